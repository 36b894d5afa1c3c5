/*
 * Implements the node: reset, copy, geometry, displaced positions, its text records and the two
 * readers that take those records back. Graba writes a NUDO record and, for a node with
 * imperfections, a separate IMPERFECCIONNUDO one. LeeNudos fills a scratch node per record and
 * adds a copy of it to the structure; LeeImperfeccionesNudo then finds nodes by number, so it has
 * to run after the nodes are in. Displacements sit in three stores looked up by two integers, the
 * second being 0 for the buckling and dynamic modes.
 */
#include "model/Elementos.h"

#include <cmath>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Geometria.h"
#include "platform/base/Notificacion.h"

// Of the outline only the drawn flag is cleared; whatever else Contorno holds stays until it is
// next assigned.
void Base_Estructuras::Inicializa() {
    Visible = 1;
    Etiqueta1 = 0;
    Etiqueta2 = 0;
    Contorno.Dibujado = 0;
}

// Visible is left out: a class that wants it carried over copies it itself, as
// TValoresCalculoPrecio::Asigna does.
void Base_Estructuras::CopiaBase(const Base_Estructuras& otro) {
    Contorno = otro.Contorno;
    Etiqueta1 = otro.Etiqueta1;
    Etiqueta2 = otro.Etiqueta2;
}

TNudo::TNudo() { Inicializa(); }

TNudo::~TNudo() = default;

void TNudo::Inicializa() {
    // The base method is not virtual and this one hides it, so it must be called by its full name.
    Base_Estructuras::Inicializa();
    X = Y = Z = 0;
    TIPOCOACCION = 0;
    COACCIONX = COACCIONY = COACCIONZ = COACCIONMX = COACCIONMY = COACCIONMZ = 0;
    ImperfeccionX = ImperfeccionY = ImperfeccionZ = 0;
    NUMERO = NumeroSinAsignar;
    Desplazamientos.Borra();
    DesplazamientosPandeo.Borra();
    DesplazamientosDinamicos.Borra();
    Activo = 1;
}

// The reset leaves Visible and Activo at 1, and neither is then taken from the source.
void TNudo::Copia(const TNudo& otro) {
    // Without this test a copy onto itself would be wiped by the reset before being read.
    if (&otro == this) return;
    Inicializa();
    CopiaBase(otro);
    X = otro.X;
    Y = otro.Y;
    Z = otro.Z;
    TIPOCOACCION = otro.TIPOCOACCION;
    COACCIONX = otro.COACCIONX;
    COACCIONY = otro.COACCIONY;
    COACCIONZ = otro.COACCIONZ;
    COACCIONMX = otro.COACCIONMX;
    COACCIONMY = otro.COACCIONMY;
    COACCIONMZ = otro.COACCIONMZ;
    ImperfeccionX = otro.ImperfeccionX;
    ImperfeccionY = otro.ImperfeccionY;
    ImperfeccionZ = otro.ImperfeccionZ;
    NUMERO = otro.NUMERO;
    Desplazamientos.Copia(otro.Desplazamientos);
    DesplazamientosPandeo.Copia(otro.DesplazamientosPandeo);
    DesplazamientosDinamicos.Copia(otro.DesplazamientosDinamicos);
}

// A node or a class derived from it is accepted; for anything else this node stays unchanged.
bool TNudo::Asigna(const Base_Estructuras& otro) {
    const auto* n = dynamic_cast<const TNudo*>(&otro);
    if (!n) {
        plataforma::Pitido();
        return false;
    }
    Copia(*n);
    return true;
}

void TNudo::Graba(TListaTextos& lista, bool espacial) const {
    RegistroKSE r("NUDO", Sangria());
    r.Entero("NUMERO", NUMERO);
    r.Real("X", X);
    r.Real("Y", Y);
    r.Real("Z", Z);
    // The range admits codes of one to six digits, so the padding length cannot go below zero: 111
    // has three digits, gets three zeros and is written 000111. Code 0 is written as a plain
    // integer.
    if (espacial && TIPOCOACCION > 0 && TIPOCOACCION < 100000) {
        const std::string t = std::to_string(TIPOCOACCION);
        r.Texto("TIPOCOACCION", std::string(6 - t.size(), '0') + t);
    } else {
        r.Entero("TIPOCOACCION", TIPOCOACCION);
    }
    const struct { const char* clave; float valor; } coacciones[] = {
        {"COACCIONX", COACCIONX},   {"COACCIONY", COACCIONY},   {"COACCIONZ", COACCIONZ},
        {"COACCIONMX", COACCIONMX}, {"COACCIONMY", COACCIONMY}, {"COACCIONMZ", COACCIONMZ},
    };
    // Zero values are omitted; LeeNudos resets its node at each record, so an absent key reads
    // back as 0.
    for (const auto& c : coacciones)
        if (c.valor != 0) r.Real(c.clave, c.valor);
    lista.push_back(r.Cierra());

    // One component other than zero is enough for the record, which then carries all three and the
    // number by which the reader finds the node.
    if (ImperfeccionX != 0 || ImperfeccionY != 0 || ImperfeccionZ != 0) {
        RegistroKSE i("IMPERFECCIONNUDO", "");
        i.Entero("NUMERO", NUMERO);
        i.Real("X", ImperfeccionX);
        i.Real("Y", ImperfeccionY);
        i.Real("Z", ImperfeccionZ);
        lista.push_back(i.Cierra());
    }
}

// The reference is to the member Auxiliar, refreshed on each call: keep a copy if the value must
// outlive the next call or a move of the node.
const TPunto& TNudo::Coordenadas() {
    Auxiliar = TPunto::Con(X, Y, Z);
    return Auxiliar;
}

void TNudo::AsignaCoordenadas(const TPunto& p) {
    X = p.X;
    Y = p.Y;
    Z = p.Z;
}

// The subtraction runs in double and only its result is narrowed, so two close nodes far from the
// origin do not lose their separation to rounding.
float TNudo::Distancia(const TNudo& otro) const {
    const float dx = static_cast<float>(X - otro.X);
    const float dy = static_cast<float>(Y - otro.Y);
    const float dz = static_cast<float>(Z - otro.Z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void TNudo::Gira(const TPunto& punto, const TPunto& eje, float grados) {
    // The rotation function takes two points of the axis, so the direction is added to the base
    // point to get the second one.
    TPunto segundo = punto;
    segundo += eje;
    AsignaCoordenadas(GiraPuntoAlrededorRecta(TPunto::Con(X, Y, Z), punto, segundo, grados));
}

void TNudo::GiraEjeZ(const TPunto& punto, float grados) { Gira(punto, TPunto(0, 0, 1), grados); }

void TNudo::Escala(const TPunto& centro, float fx, float fy, float fz) {
    // Each coordinate is computed and kept in single precision.
    const float cx = static_cast<float>(centro.X), cy = static_cast<float>(centro.Y), cz = static_cast<float>(centro.Z);
    // With centre 2, factor 3 and X = 5 this gives 2 + 3·(5 − 2) = 11; a coordinate equal to the
    // centre's does not move.
    X = static_cast<float>(cx + fx * (static_cast<float>(X) - cx));
    Y = static_cast<float>(cy + fy * (static_cast<float>(Y) - cy));
    Z = static_cast<float>(cz + fz * (static_cast<float>(Z) - cz));
}

void TNudo::AsignaDesplazamiento(int clave, int tipo, float x, float y, float z) {
    Desplazamientos.Asigna(clave, tipo, x, y, z);
}
void TNudo::AsignaDesplazamientoPandeo(int modo, float x, float y, float z) {
    DesplazamientosPandeo.Asigna(modo, 0, x, y, z);
}
void TNudo::AsignaDesplazamientoDinamico(int modo, float x, float y, float z) {
    DesplazamientosDinamicos.Asigna(modo, 0, x, y, z);
}
const TPunto* TNudo::DaDesplazamiento(int clave, int tipo) const { return Desplazamientos.Busca(clave, tipo); }
const TPunto* TNudo::DaDesplazamientoPandeo(int modo) const { return DesplazamientosPandeo.Busca(modo, 0); }
const TPunto* TNudo::DaDesplazamientoDinamico(int modo) const { return DesplazamientosDinamicos.Busca(modo, 0); }

TPunto TNudo::PosicionDesplazada(int clave, int tipo, float f) const {
    TPunto p = TPunto::Con(X, Y, Z);
    // When there is no result for that key and type, the undisplaced position is returned.
    if (const TPunto* d = DaDesplazamiento(clave, tipo)) p += TPunto::Con(f * d->X, f * d->Y, f * d->Z);
    return p;
}

// (X + f dx, Y + f dy, 0) of a mode vector (dx, dy, giro); the rotation is returned unscaled.
static TPunto PosicionModo(const TNudo& n, const TPunto* modo, float f, float& giro) {
    // Without that mode giro is not written, so the caller has to give it a value beforehand.
    if (!modo) return TPunto::Con(n.X, n.Y, 0);
    giro = static_cast<float>(modo->Z);
    return TPunto::Con(n.X + f * modo->X, n.Y + f * modo->Y, 0);
}

TPunto TNudo::PosicionPandeo(int modo, float f, float& giro) const {
    return PosicionModo(*this, DaDesplazamientoPandeo(modo), f, giro);
}
TPunto TNudo::PosicionDinamica(int modo, float f, float& giro) const {
    return PosicionModo(*this, DaDesplazamientoDinamico(modo), f, giro);
}

// ------------------------------------------------------------ node records

bool TTodaLaEstructura::LeeNudos(const TListaTextos& lineas, TListaTextos& quejas) {
    // One scratch node serves all the records; the reset in abre keeps values of one record from
    // leaking into the next.
    TNudo leido;
    LectorRegistro lector;
    lector.abre = [&] { leido.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        const struct { const char* clave; float TNudo::*campo; } reales[] = {
            {"COACCIONX", &TNudo::COACCIONX},   {"COACCIONY", &TNudo::COACCIONY},
            {"COACCIONZ", &TNudo::COACCIONZ},   {"COACCIONMX", &TNudo::COACCIONMX},
            {"COACCIONMY", &TNudo::COACCIONMY}, {"COACCIONMZ", &TNudo::COACCIONMZ},
        };
        if (clave == "NUMERO") leido.NUMERO = TextoAEntero(valor);
        else if (clave == "TIPOCOACCION") leido.TIPOCOACCION = TextoAEntero(valor);
        else if (clave == "X") leido.X = TextoAReal(valor);
        else if (clave == "Y") leido.Y = TextoAReal(valor);
        else if (clave == "Z") leido.Z = TextoAReal(valor);
        else if (clave == "FIN") {}
        else {
            for (const auto& r : reales)
                if (clave == r.clave) {
                    leido.*r.campo = TextoAReal(valor);
                    return true;
                }
            return false;
        }
        return true;
    };
    lector.cierra = [&] {
        // A record without NUMERO still holds -9999 and is dropped here; AnadeNudo would otherwise
        // give it a free number. Repeated numbers are not merged: each record adds its own node.
        if (leido.NUMERO >= 0) AnadeNudo(&leido);
    };
    return RecorreRegistros(lineas, "NUDO", "LeeNudos :", quejas, lector);
}

bool TTodaLaEstructura::LeeImperfeccionesNudo(const TListaTextos& lineas, TListaTextos& quejas) {
    int numero = NumeroSinAsignar;
    float x = 0, y = 0, z = 0;
    LectorRegistro lector;
    lector.abre = [&] {
        numero = NumeroSinAsignar;
        x = y = z = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "NUMERO") numero = TextoAEntero(valor);
        else if (clave == "X") x = TextoAReal(valor);
        else if (clave == "Y") y = TextoAReal(valor);
        else if (clave == "Z") z = TextoAReal(valor);
        else return clave == "FIN";
        return true;
    };
    lector.cierra = [&] {
        if (numero < 0) return;
        // A number that no node has is passed over. The values are assigned, not added, so the
        // last record for a node wins.
        if (TNudo* n = NudoPorNumero(numero)) {
            n->ImperfeccionX = x;
            n->ImperfeccionY = y;
            n->ImperfeccionZ = z;
        }
    };
    return RecorreRegistros(lineas, "IMPERFECCIONNUDO", "LeeImperfeccionesNudo :", quejas, lector);
}
