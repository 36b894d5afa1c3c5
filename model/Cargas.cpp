/*
 * Keeps load cases, node loads and bar loads, and carries them to and from the text records of the
 * structure's file. The Graba methods skip loads that amount to nothing and append one record for
 * each of the others. The three readers work alike: they hand RecorreRegistros a set of callbacks
 * that reset shared local variables, store one key at a time, and at the end of a record build the
 * object and add it to the structure. Node and bar records refer to their node or bar by number,
 * so nodes and bars have to be in the structure before their loads are read. ComponentesGlobales
 * turns a bar load given in the bar's axes into global components.
 */
#include "model/Cargas.h"

#include <cmath>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Geometria.h"
#include "model/geometria/Geomferrisca.h"

// ------------------------------------------------------------- load cases

bool THipotesisCarga::Asigna(const Base_Estructuras& otro) {
    // An object of another type gives a null pointer here, and the case is left as it was.
    const auto* h = dynamic_cast<const THipotesisCarga*>(&otro);
    if (!h) return false;
    NUMERO = h->NUMERO;
    VALOR = h->VALOR;
    DURACION = h->DURACION;
    CATEGORIA = h->CATEGORIA;
    DESCRIPCION = h->DESCRIPCION;
    return true;
}

void THipotesisCarga::Inicializa() {
    Base_Estructuras::Inicializa();
    NUMERO = VALOR = DURACION = CATEGORIA = 0;
    DESCRIPCION.clear();
}

void THipotesisCarga::AsignaDescripcion(const std::string& texto) {
    DESCRIPCION = texto.substr(0, LargoDescripcionHipotesis);
}

void THipotesisCarga::Graba(TListaTextos& lista) {
    // A number alone does not earn a record.
    if (VALOR == 0 && DURACION == 0 && CATEGORIA == 0 && DESCRIPCION.empty()) return;
    // This changes the case itself, not just the record: one that has only a description is marked
    // with VALOR 1 from here on.
    VALOR = 1;
    RegistroKSE r("HIPOTESISCARGA", Sangria());
    r.Entero("NUMERO", NUMERO);
    r.Texto("DESCRIPCION", DESCRIPCION);
    r.Entero("VALOR", VALOR);
    r.Entero("DURACION", DURACION);
    r.Entero("CATEGORIA", CATEGORIA);
    lista.push_back(r.Cierra());
}

// ------------------------------------------------------------------ loads

float TCargaBase::Modulo() const {
    const float x = static_cast<float>(CX), y = static_cast<float>(CY), z = static_cast<float>(CZ);
    return std::sqrt(x * x + y * y + z * z);
}

// Bits 1, 2 and 4 of the mask keep CX, CY and CZ; a mask of 5 clears only CY. The load itself
// loses the values, so a caller that still needs them must filter a copy. Moments are not touched.
void TCargaBase::FiltraComponentes(const TPUNTODEVISTA& vista) {
    const int mascara = vista.Filtro.ComponentesCargas;
    if (!(mascara & 1)) CX = 0;
    if (!(mascara & 2)) CY = 0;
    if (!(mascara & 4)) CZ = 0;
}

bool TCargaNudo::Asigna(const Base_Estructuras& otro) {
    const auto* c = dynamic_cast<const TCargaNudo*>(&otro);
    if (!c) return false;
    Copia(*c);
    return true;
}

void TCargaNudo::Inicializa() {
    Base_Estructuras::Inicializa();
    HIPOTESIS = 0;
    Nudo = nullptr;
    CX = CY = CZ = 0;
    MOMENTOX = MOMENTOY = MOMENTOZ = 0;
    Texto.clear();
}

// The copy points to the same node as the source; the node is not duplicated.
void TCargaNudo::Copia(const TCargaNudo& o) {
    Contorno = o.Contorno;
    HIPOTESIS = o.HIPOTESIS;
    Nudo = o.Nudo;
    CX = o.CX;
    CY = o.CY;
    CZ = o.CZ;
    MOMENTOX = o.MOMENTOX;
    MOMENTOY = o.MOMENTOY;
    MOMENTOZ = o.MOMENTOZ;
    Texto = o.Texto;
}

// Adds forces and moments only. Node and load case stay those of this load, so the sum has a
// meaning only when both loads share them, which the caller has to ensure.
void TCargaNudo::Suma(const TCargaNudo& o) {
    CX += o.CX;
    CY += o.CY;
    CZ += o.CZ;
    MOMENTOX += o.MOMENTOX;
    MOMENTOY += o.MOMENTOY;
    MOMENTOZ += o.MOMENTOZ;
}

void TCargaNudo::Graba(TListaTextos& lista) const {
    if (!Nudo) return;
    // Absolute values keep opposite components from cancelling: CX 5 and CY -5 add up to 10, and
    // the load is written.
    const double suma = std::fabs(CX) + std::fabs(CY) + std::fabs(CZ) + std::fabs(MOMENTOX) +
                        std::fabs(MOMENTOY) + std::fabs(MOMENTOZ);
    if (suma == 0) return;
    RegistroKSE r("CARGANUDO", Sangria());
    r.Entero("NUDO", Nudo->NUMERO);
    r.Entero("HIPOTESIS", HIPOTESIS - 1);  // the file counts load cases from 0
    r.Real("CX", CX);
    r.Real("CY", CY);
    r.Real("CZ", CZ);
    r.Real("MOMENTOX", MOMENTOX);
    r.Real("MOMENTOY", MOMENTOY);
    r.Real("MOMENTOZ", MOMENTOZ);
    lista.push_back(r.Cierra());
}

bool TCargaBarra::Asigna(const Base_Estructuras& otro) {
    const auto* c = dynamic_cast<const TCargaBarra*>(&otro);
    if (!c) return false;
    Copia(*c);
    return true;
}

void TCargaBarra::Inicializa() {
    Base_Estructuras::Inicializa();
    HIPOTESIS = 0;
    Barra = nullptr;
    TIPO = 0;
    INTENSIDAD = 0;
    EJE = 0;
    CX = CY = CZ = 0;
    ANGULO = 0;
    // A new load starts with 1, whereas a record read without this key gives 0.
    PROCEDENCIA = 1;
    LAP = DISTANCIA = ANGULOLOCAL = 0;
    PORCENTAJELAP = PORCENTAJEDISTANCIA = 0;
}

void TCargaBarra::Copia(const TCargaBarra& o) {
    Contorno = o.Contorno;
    HIPOTESIS = o.HIPOTESIS;
    Barra = o.Barra;
    TIPO = o.TIPO;
    INTENSIDAD = o.INTENSIDAD;
    EJE = o.EJE;
    CX = o.CX;
    CY = o.CY;
    CZ = o.CZ;
    // Going through AsignaAngulo brings the copy's angle into range even if the source's was set
    // directly. Globales is not copied, as ComponentesGlobales works it out again at each call.
    AsignaAngulo(o.ANGULO);
    PROCEDENCIA = o.PROCEDENCIA;
    LAP = o.LAP;
    DISTANCIA = o.DISTANCIA;
    ANGULOLOCAL = o.ANGULOLOCAL;
    PORCENTAJELAP = o.PORCENTAJELAP;
    PORCENTAJEDISTANCIA = o.PORCENTAJEDISTANCIA;
}

void TCargaBarra::AsignaAngulo(float grados) {
    // Into (0, 360] from above and [0, 360) from below, as repeated steps of
    // 360 would give, without looping on huge values.
    if (!std::isfinite(grados)) grados = 0;
    // 450 becomes 90, while 720 leaves no remainder and becomes 360. Exactly 360 and exactly 0
    // both stay as they are.
    if (grados > 360) {
        grados = std::fmod(grados, 360.0f);
        if (grados == 0) grados = 360;
    } else if (grados < 0) {
        // fmod keeps the sign, so -450 gives -90 and then 270; -360 leaves no remainder and stays
        // at zero.
        grados = std::fmod(grados, 360.0f);
        if (grados < 0) grados += 360;
    }
    ANGULO = grados;
}

void TCargaBarra::Graba(TListaTextos& lista, bool espacial) const {
    if (!Barra) return;
    const double modulo = std::sqrt(CX * CX + CY * CY + CZ * CZ);
    if (INTENSIDAD == 0 && modulo == 0) return;
    RegistroKSE r("CARGA", Sangria());
    r.Entero("BARRA", Barra->NUMERO);
    // Written as held, without the shift by one that node loads have; LeeCargasBarra reads it back
    // unshifted too.
    r.Entero("HIPOTESIS", HIPOTESIS);
    r.Entero("TIPO", TIPO);
    if (espacial) {
        r.Real("CX", CX);
        r.Real("CY", CY);
        r.Real("CZ", CZ);
    } else {
        // A load that holds only components still gets an intensity: CX 3 and CY 4 are written as
        // 5.
        r.Real("INTENSIDAD", INTENSIDAD != 0 ? INTENSIDAD : modulo);
        r.Real("ANGULO", ANGULO);
        r.Real("ANGULOLOCAL", ANGULOLOCAL);
    }
    r.Real("DISTANCIA", DISTANCIA);
    r.Real("LAP", LAP);
    r.Entero("EJE", EJE);
    r.Entero("PROCEDENCIA", PROCEDENCIA);
    r.Entero("PORCENTAJELAP", PORCENTAJELAP);
    r.Entero("PORCENTAJEDISTANCIA", PORCENTAJEDISTANCIA);
    lista.push_back(r.Cierra());
}

bool CargasBarraIguales(const TCargaBarra& a, const TCargaBarra& b) {
    constexpr double tolerancia = 0.0001;
    // Bars are compared by number rather than by address, so loads on two copies of a bar can
    // match. Two loads without a bar agree on this point.
    const int na = a.Barra ? a.Barra->NUMERO : NumeroSinAsignar;
    const int nb = b.Barra ? b.Barra->NUMERO : NumeroSinAsignar;
    return na == nb && a.HIPOTESIS == b.HIPOTESIS && a.EJE == b.EJE && a.TIPO == b.TIPO &&
           std::fabs(a.INTENSIDAD - b.INTENSIDAD) < tolerancia &&
           std::fabs(a.DISTANCIA - b.DISTANCIA) < tolerancia && std::fabs(a.LAP - b.LAP) < tolerancia &&
           std::fabs(a.ANGULO - b.ANGULO) < tolerancia;
}

// ---------------------------------------------------------------- readers

bool TTodaLaEstructura::LeeHipotesisCarga(const TListaTextos& lineas, TListaTextos& quejas) {
    THipotesisCarga h;
    LectorRegistro lector;
    // The same object serves all the records, so it must be emptied at each start or a missing key
    // would keep the value of the record before.
    lector.abre = [&] { h.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "NUMERO") h.NUMERO = TextoAEntero(valor);
        else if (clave == "VALOR") h.VALOR = TextoAEntero(valor);
        else if (clave == "DURACION") h.DURACION = TextoAEntero(valor);
        else if (clave == "CATEGORIA") h.CATEGORIA = TextoAEntero(valor);
        else if (clave == "DESCRIPCION") h.AsignaDescripcion(valor);
        else return clave == "FIN";
        return true;
    };
    lector.cierra = [&] {
        // A record without NUMERO counts as case 0 and is added; a negative number is dropped.
        if (h.NUMERO >= 0) AnadeHipotesis(&h);
    };
    return RecorreRegistros(lineas, "HIPOTESISCARGA", "LeeHipotesisCarga :", quejas, lector);
}

bool TTodaLaEstructura::LeeCargasNudo(const TListaTextos& lineas, TListaTextos& quejas) {
    int nudo = NumeroSinAsignar, hipotesis = 0;
    float X = 0, Y = 0, Z = 0, CX = 0, CY = 0, CZ = 0, INTENSIDAD = 0, ANGULO = 0;
    float MOMENTO = 0, MOMENTOX = 0, MOMENTOY = 0, MOMENTOZ = 0;
    // Ties each key to its variable, so a new real key needs an entry here and a reset in abre.
    const struct { const char* clave; float* campo; } reales[] = {
        {"X", &X}, {"Y", &Y}, {"Z", &Z}, {"CX", &CX}, {"CY", &CY}, {"CZ", &CZ},
        {"INTENSIDAD", &INTENSIDAD}, {"ANGULO", &ANGULO}, {"MOMENTO", &MOMENTO},
        {"MOMENTOX", &MOMENTOX}, {"MOMENTOY", &MOMENTOY}, {"MOMENTOZ", &MOMENTOZ},
    };
    LectorRegistro lector;
    lector.abre = [&] {
        nudo = NumeroSinAsignar;
        hipotesis = 0;
        // A position far from any real node, so that a record lacking a coordinate does not match
        // a node at the origin by mistake.
        X = Y = Z = -1e10f;
        CX = CY = CZ = INTENSIDAD = ANGULO = MOMENTO = MOMENTOX = MOMENTOY = MOMENTOZ = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "NUDO") { nudo = TextoAEntero(valor); return true; }
        if (clave == "HIPOTESIS") { hipotesis = TextoAEntero(valor); return true; }
        for (const auto& c : reales)
            if (clave == c.clave) { *c.campo = TextoAReal(valor); return true; }
        // FIN is accepted with nothing to store; any other key that gets this far is reported as
        // unknown by the false result.
        return clave == "FIN";
    };
    lector.cierra = [&] {
        // Coordinates count only when the record has no node number; the first node within
        // tolerance on all three axes is taken.
        if (nudo == NumeroSinAsignar) {
            // Older files place the load by the node's coordinates.
            constexpr double tolerancia = 0.00001;
            for (const auto& n : Nudos)
                if (std::fabs(n->X - X) < tolerancia && std::fabs(n->Y - Y) < tolerancia &&
                    std::fabs(n->Z - Z) < tolerancia) {
                    nudo = n->NUMERO;
                    break;
                }
        }
        // A non-zero intensity replaces whatever CX, CY and CZ the record gave. With 10 at 90
        // degrees, CY is 10 and CX a tiny rounding remainder, which the limits below turn into a
        // clean 0.
        if (INTENSIDAD != 0) {
            // Intensity and angle in the X-Y plane.
            constexpr float radianesPorGrado = 0.01745329f;
            CX = std::cos(ANGULO * radianesPorGrado) * INTENSIDAD;
            CY = std::sin(ANGULO * radianesPorGrado) * INTENSIDAD;
            CZ = 0;
            if (std::fabs(CX) < 0.00001f) CX = 0;
            if (std::fabs(CY) < 0.00001f) CY = 0;
        }
        // A negative number, or one that no node has, drops the load without adding a complaint
        // here.
        if (nudo < 0) return;
        TNudo* n = NudoPorNumero(nudo);
        if (!n) return;
        TCargaNudo c;
        c.Nudo = n;
        // Undoes the shift made by TCargaNudo::Graba: case 3 is written as 2 and read back as 3.
        c.HIPOTESIS = hipotesis + 1;
        c.CX = CX;
        c.CY = CY;
        c.CZ = CZ;
        c.MOMENTOX = MOMENTOX;
        c.MOMENTOY = MOMENTOY;
        // MOMENTO is a moment about Z under another key, so the two add up if a record has both: 2
        // and 3 give 5.
        c.MOMENTOZ = static_cast<double>(MOMENTO) + MOMENTOZ;
        AnadeCargaNudo(&c);
    };
    return RecorreRegistros(lineas, "CARGANUDO", "LeeCargasNudo :", quejas, lector);
}

bool TTodaLaEstructura::LeeCargasBarra(const TListaTextos& lineas, TListaTextos& quejas) {
    int barra = NumeroSinAsignar, hipotesis = 0, tipo = 0, eje = 0, procedencia = 0, porLap = 0, porDistancia = 0;
    float INTENSIDAD = 0, ANGULO = 0, ANGULOLOCAL = 0, DISTANCIA = 0, LAP = 0, CX = 0, CY = 0, CZ = 0;
    const struct { const char* clave; int* campo; } enteros[] = {
        {"BARRA", &barra}, {"TIPO", &tipo}, {"HIPOTESIS", &hipotesis}, {"EJE", &eje},
        {"PROCEDENCIA", &procedencia}, {"PORCENTAJELAP", &porLap}, {"PORCENTAJEDISTANCIA", &porDistancia},
    };
    const struct { const char* clave; float* campo; } reales[] = {
        {"INTENSIDAD", &INTENSIDAD}, {"ANGULO", &ANGULO}, {"ANGULOLOCAL", &ANGULOLOCAL},
        {"DISTANCIA", &DISTANCIA}, {"LAP", &LAP}, {"CX", &CX}, {"CY", &CY}, {"CZ", &CZ},
    };
    LectorRegistro lector;
    lector.abre = [&] {
        // These variables outlive each record; without the reset, a key absent from one load would
        // be inherited from the previous one.
        barra = NumeroSinAsignar;
        hipotesis = tipo = eje = procedencia = porLap = porDistancia = 0;
        INTENSIDAD = ANGULO = ANGULOLOCAL = DISTANCIA = LAP = CX = CY = CZ = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        for (const auto& c : enteros)
            if (clave == c.clave) { *c.campo = TextoAEntero(valor); return true; }
        for (const auto& c : reales)
            if (clave == c.clave) { *c.campo = TextoAReal(valor); return true; }
        return clave == "FIN";
    };
    lector.cierra = [&] {
        // Records with PROCEDENCIA 2 are not loaded, even though Graba writes that value like any
        // other.
        if (procedencia == 2 || barra < 0) return;
        TBarra* b = BarraPorNumero(barra);
        if (!b) return;
        TCargaBarra c;
        c.Barra = b;
        c.HIPOTESIS = hipotesis;
        c.TIPO = tipo;
        c.INTENSIDAD = INTENSIDAD;
        c.AsignaAngulo(ANGULO);
        c.DISTANCIA = DISTANCIA;
        c.LAP = LAP;
        c.EJE = eje;
        c.PROCEDENCIA = procedencia;
        c.CX = CX;
        c.CY = CY;
        c.CZ = CZ;
        c.ANGULOLOCAL = ANGULOLOCAL;
        c.PORCENTAJELAP = porLap;
        c.PORCENTAJEDISTANCIA = porDistancia;
        constexpr double radianesPorGrado = 3.14159265358979323846 / 180.0;
        // Three zero components mark a plane record, the form Graba writes when espacial is false,
        // and CX and CY are then derived. Otherwise the components stay as read and the plane
        // values come from them: CX 0 and CY -10 give intensity 10 at 90 degrees. CZ does not
        // enter that intensity.
        if (std::fabs(CX) + std::fabs(CY) + std::fabs(CZ) == 0) {
            // A plane record: intensity and angle.
            c.CX = std::sin(c.ANGULO * radianesPorGrado) * INTENSIDAD;
            c.CY = std::cos(c.ANGULO * radianesPorGrado) * INTENSIDAD;
        } else {
            // A spatial record: the plane intensity and angle follow from CX, CY.
            c.INTENSIDAD = static_cast<float>(std::sqrt(static_cast<double>(CX) * CX + static_cast<double>(CY) * CY));
            // Global components, Y up; the angle runs clockwise from X (90: down), as the engine's.
            c.AsignaAngulo(static_cast<float>(std::atan2(-static_cast<double>(CY), static_cast<double>(CX)) /
                                              radianesPorGrado));
        }
        AnadeCargaBarra(&c);
    };
    return RecorreRegistros(lineas, "CARGA", "LeeCargasBarra :", quejas, lector);
}

// G = CX·x + R(β)·(CY·y + CZ·z), with x along the bar, y square to it in the
// plane of x and global Y, z = x × y, and R(β) the turn about x by the bar's BETA.
TPunto TCargaBarra::ComponentesGlobales() {
    Globales = TPunto::Con(CX, CY, CZ);
    // Only EJE 1 means components along the bar's own axes. For other values, or without a bar,
    // they are already global and are returned unchanged.
    if (EJE != 1 || !Barra) return Globales;
    const TPunto O;
    const TPunto x = Barra->VectorDirector();
    TPunto y, z;  // null for a bar along Y: no principal axes there
    if (CalculaPerpendicularEnPlanoY(y, x)) NormalTresPuntos(O, x, y, z);
    // Measured from the origin, each resulting point doubles as a vector: the component's share
    // along its axis.
    const TPunto a = PuntoEnDireccion(O, x, CX);
    TPunto b = PuntoEnDireccion(O, y, CY);
    TPunto c = PuntoEnDireccion(O, z, CZ);
    // BETA turns only the two transverse shares; a turn about x would leave the one along the bar
    // where it is.
    b = GiraPuntoAlrededorEje(b, x, Barra->BETA);
    c = GiraPuntoAlrededorEje(c, x, Barra->BETA);
    // The result is kept in Globales as well as returned, so a later change to the components, EJE
    // or the bar calls for a new call.
    Globales = TPunto::Con(a.X + b.X + c.X, a.Y + b.Y + c.Y, a.Z + b.Z + c.Z);
    return Globales;
}
