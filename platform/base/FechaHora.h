// Date-times as the system keeps them: a double of days since 30 December 1899,
// the fraction being the time of day (before that day the integer part counts
// back and the fraction still runs forward: -1.25 is 29 Dec 1899, 06:00).
#pragma once

#include <string>

namespace plataforma {

using FechaHora = double;

struct Fecha {
    int anio = 0, mes = 0, dia = 0;
};
struct Hora {
    int hora = 0, minuto = 0, segundo = 0, milisegundo = 0;
};

// The day (year 1 to 9999); false and `fecha` untouched when the date does not exist.
bool CodificaFecha(int anio, int mes, int dia, FechaHora& fecha);
// The time of day as a fraction; false when a field is out of range.
bool CodificaHora(int hora, int minuto, int segundo, int milisegundo, FechaHora& fraccion);
// Date and time of a date-time; false when it is not a number or lies outside years 1 to 9999.
bool DecodificaFechaHora(FechaHora fh, Fecha& fecha, Hora& hora);
// Now, in local time, to the millisecond.
FechaHora Ahora();
// "dd/mm/yyyy" and "hh:mm:ss"; empty text for a date-time that does not decode.
std::string TextoFecha(FechaHora fh);
std::string TextoHora(FechaHora fh);

}  // namespace plataforma
