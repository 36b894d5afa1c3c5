/*
 * Converts between calendar dates, times of day and a day count held in a double. Encoding checks
 * the fields and then counts days with integer arithmetic; decoding splits the number into whole
 * days and milliseconds and runs the inverse calculation. The text functions go through decoding,
 * so a value it rejects gives empty text.
 */
#include "platform/base/FechaHora.h"

#include <cmath>
#include <ctime>

namespace plataforma {

namespace {

constexpr long long kMsDia = 86'400'000;
constexpr long long kDia1 = -693'593;         // 1 Jan 0001 counted from 30 Dec 1899
constexpr long long kDia9999 = 2'958'465;     // 31 Dec 9999

bool Bisiesto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

int DiasMes(int a, int m) {
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Bisiesto(a) ? 29 : dias[m - 1];
}

// Days from 30 Dec 1899 of a civil date (proleptic Gregorian; H. Hinnant's days_from_civil).
long long DiasDesdeOrigen(int a, int m, int d) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // days before each month. For 1 Jan 1900: y = 1899, era = 4, yoe = 299, doy = 306, doe =
    // 109513, and the result is 2, two days after 30 Dec 1899.
    const long long y = a - (m <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;  // 719468: 1 Mar 0000 to 1 Jan 1970; 25569: 30 Dec 1899 to 1 Jan 1970
}

Fecha FechaDeDias(long long n) {
    const long long z = n - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // doe = 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give
    // year 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Fecha f;
    f.dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.anio = static_cast<int>(yoe + era * 400 + (f.mes <= 2));
    return f;
}

// Keeps the last two digits of `n`, which must not be negative.
std::string DosCifras(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

}  // namespace

bool CodificaFecha(int anio, int mes, int dia, FechaHora& fecha) {
    // The month is checked before DiasMes, which uses it as an index into its table.
    if (anio < 1 || anio > 9999 || mes < 1 || mes > 12 || dia < 1 || dia > DiasMes(anio, mes)) return false;
    fecha = static_cast<FechaHora>(DiasDesdeOrigen(anio, mes, dia));
    return true;
}

bool CodificaHora(int hora, int minuto, int segundo, int milisegundo, FechaHora& fraccion) {
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milisegundo < 0 ||
        milisegundo > 999)
        return false;
    // Noon is 43,200,000 ms of 86,400,000, so 0.5.
    fraccion = ((hora * 3600LL + minuto * 60LL + segundo) * 1000 + milisegundo) / static_cast<double>(kMsDia);
    return true;
}

bool DecodificaFechaHora(FechaHora fh, Fecha& fecha, Hora& hora) {
    // A coarse limit with a day to spare at both ends, which also keeps the conversion to integer
    // in range; the exact limits are tested after rounding.
    if (!std::isfinite(fh) || fh < kDia1 - 1 || fh > kDia9999 + 1) return false;
    long long dias = static_cast<long long>(std::trunc(fh));
    // The fraction counts forward whatever the sign, hence fabs: -1.25 gives day -1 and 0.25 of a
    // day, 21,600,000 ms, or 06:00.
    long long ms = std::llround(std::fabs(fh - static_cast<double>(dias)) * kMsDia);
    if (ms >= kMsDia) {  // rounds to the next midnight
        ms -= kMsDia;
        ++dias;
    }
    if (dias < kDia1 || dias > kDia9999) return false;
    fecha = FechaDeDias(dias);
    hora.milisegundo = static_cast<int>(ms % 1000);
    hora.segundo = static_cast<int>(ms / 1000 % 60);
    hora.minuto = static_cast<int>(ms / 60'000 % 60);
    hora.hora = static_cast<int>(ms / 3'600'000);
    return true;
}

FechaHora Ahora() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::tm l{};
    localtime_r(&t.tv_sec, &l);
    FechaHora f = 0, h = 0;
    CodificaFecha(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, f);
    // a leap second shows as 59
    CodificaHora(l.tm_hour, l.tm_min, l.tm_sec > 59 ? 59 : l.tm_sec, static_cast<int>(t.tv_nsec / 1'000'000), h);
    // Adding the fraction suits day numbers from 0 up; for a negative day it would have to be
    // subtracted.
    return f + h;
}

std::string TextoFecha(FechaHora fh) {
    Fecha f;
    Hora h;
    if (!DecodificaFechaHora(fh, f, h)) return {};
    // The year is written in two halves: 2024 gives "20" from 2024 / 100 and "24" from its last
    // two digits.
    return DosCifras(f.dia) + "/" + DosCifras(f.mes) + "/" + DosCifras(f.anio / 100) + DosCifras(f.anio);
}

std::string TextoHora(FechaHora fh) {
    Fecha f;
    Hora h;
    if (!DecodificaFechaHora(fh, f, h)) return {};
    return DosCifras(h.hora) + ":" + DosCifras(h.minuto) + ":" + DosCifras(h.segundo);
}

}  // namespace plataforma
