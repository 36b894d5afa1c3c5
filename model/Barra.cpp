/*
 * Models one bar of the structure between two nodes: its data, its geometry, its calculated
 * results and its BARRA text record. Lengths and angles are worked out from the two nodes on each
 * call, so moving a node needs no update here. Results sit in tables picked by type and then by
 * key, and the stress figures are read from them. Graba writes the record and LeeBarras reads it
 * back through a table of keys, starting each bar from Inicializa, whose defaults stand in for the
 * keys that were left out. The last functions set the lateral buckling factor and the
 * lateral-torsional length from the purlin spacing, and need the nodes in place.
 */
#include "model/Barra.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Geometria.h"

TBarra::TBarra() { Inicializa(); }

// Puts every field back to its default and clears the result tables. LeeBarras reuses one bar for
// all records, so a field forgotten here would carry its value from one bar into the next.
void TBarra::Inicializa() {
    Base_Estructuras::Inicializa();
    for (auto& t : Resultados) t.Borra();
    NUMERO = NumeroSinAsignar;
    NudoI = NudoJ = nullptr;
    Rotulo.clear();
    ARTICULACION = ANULA = GRUPO = CLASE = TIPO = TAMANO = SEPPERF = 0;
    LARGOPRESILLA = ALTOPRESILLA = ESPESORPRESILLA = SEPPRES = 0;
    PEX = PEY = 0;
    PREFI = PREFD = 0;
    PFLECHATOTAL = PFLECHAVARIABLE = PCONTRAFLECHA = 0;
    BETA = ATADOI = ATADOD = AREA = INERCIA = 0;
    TIREFI = TIREFD = 0;
    LPLATABI = APLATABI = EPLATABI = LPLATABD = APLATABD = EPLATABD = 0;
    RELACIONHMAXHMIN = 0;
    ELIGEPANDEOY = ELIGEPANDEOZ = BARRATAMANOFIJO = false;
    ANCHO = CANTO = 0;
    ARRIOSTRAMIENTO = VUELCO = 0;
    // The neutral factor, and also the least value Graba writes.
    COEFICIENTEC1VUELCO = 1.0f;
    PIEZADOBLEMADERA = TIPOCONECTORMADERA = UNIONCONECTORESMADERA = 0;
    LONGITUDCONECTORESMADERA = ALTURACONECTORESMADERA = ESPESORCONECTORESMADERA = 0;
    TIPOCANTOMADERA = 0;
    CANTOMAYORMADERA = CANTOMENORMADERA = 0;
    BORDETRACCIONADOMADERA = 0;
    TIPOVERTICEMADERA = 0;
    RADIOINTERIORMADERA = ESPESORLAMINAMADERA = ANGULOVERTICEMADERA = VOLUMENVERTICEMADERA = 0;
    NUDOVERTICEMADERA = CLASECURVATURAMADERA = 0;
    Material.Inicializa();
    CARASAFECTADASFUEGO = DURACIONRECUBRIMIENTOFUEGO = CODIGOFUERANORMA = 0;
    LUMBRIX.clear();
    EnterosInternos.fill(0);
    RealesInternos.fill(0);
    RealInternoVertice = 0;
}

// Copies field by field, so a new field has to be added here as well as in Inicializa, Graba and
// CamposBarra. The nodes are copied as pointers: both bars then hang from the same two nodes. The
// result tables are not copied, and the target keeps its own.
void TBarra::Copia(const TBarra& o) {
    if (&o == this) return;
    Etiqueta1 = o.Etiqueta1;
    Etiqueta2 = o.Etiqueta2;
    NUMERO = o.NUMERO;
    NudoI = o.NudoI;
    NudoJ = o.NudoJ;
    ARTICULACION = o.ARTICULACION;
    ANULA = o.ANULA;
    GRUPO = o.GRUPO;
    CLASE = o.CLASE;
    TIPO = o.TIPO;
    TAMANO = o.TAMANO;
    SEPPERF = o.SEPPERF;
    LARGOPRESILLA = o.LARGOPRESILLA;
    ALTOPRESILLA = o.ALTOPRESILLA;
    ESPESORPRESILLA = o.ESPESORPRESILLA;
    SEPPRES = o.SEPPRES;
    PEX = o.PEX;
    PEY = o.PEY;
    PREFI = o.PREFI;
    PREFD = o.PREFD;
    PFLECHATOTAL = o.PFLECHATOTAL;
    PFLECHAVARIABLE = o.PFLECHAVARIABLE;
    PCONTRAFLECHA = o.PCONTRAFLECHA;
    BETA = o.BETA;
    ATADOI = o.ATADOI;
    ATADOD = o.ATADOD;
    AREA = o.AREA;
    INERCIA = o.INERCIA;
    TIREFI = o.TIREFI;
    TIREFD = o.TIREFD;
    LPLATABI = o.LPLATABI;
    APLATABI = o.APLATABI;
    EPLATABI = o.EPLATABI;
    LPLATABD = o.LPLATABD;
    APLATABD = o.APLATABD;
    EPLATABD = o.EPLATABD;
    RELACIONHMAXHMIN = o.RELACIONHMAXHMIN;
    ELIGEPANDEOY = o.ELIGEPANDEOY;
    ELIGEPANDEOZ = o.ELIGEPANDEOZ;
    BARRATAMANOFIJO = o.BARRATAMANOFIJO;
    ANCHO = o.ANCHO;
    CANTO = o.CANTO;
    ARRIOSTRAMIENTO = o.ARRIOSTRAMIENTO;
    VUELCO = o.VUELCO;
    COEFICIENTEC1VUELCO = o.COEFICIENTEC1VUELCO;
    PIEZADOBLEMADERA = o.PIEZADOBLEMADERA;
    TIPOCONECTORMADERA = o.TIPOCONECTORMADERA;
    UNIONCONECTORESMADERA = o.UNIONCONECTORESMADERA;
    LONGITUDCONECTORESMADERA = o.LONGITUDCONECTORESMADERA;
    ALTURACONECTORESMADERA = o.ALTURACONECTORESMADERA;
    ESPESORCONECTORESMADERA = o.ESPESORCONECTORESMADERA;
    TIPOCANTOMADERA = o.TIPOCANTOMADERA;
    CANTOMAYORMADERA = o.CANTOMAYORMADERA;
    CANTOMENORMADERA = o.CANTOMENORMADERA;
    BORDETRACCIONADOMADERA = o.BORDETRACCIONADOMADERA;
    TIPOVERTICEMADERA = o.TIPOVERTICEMADERA;
    RADIOINTERIORMADERA = o.RADIOINTERIORMADERA;
    RealInternoVertice = o.RealInternoVertice;
    ESPESORLAMINAMADERA = o.ESPESORLAMINAMADERA;
    ANGULOVERTICEMADERA = o.ANGULOVERTICEMADERA;
    NUDOVERTICEMADERA = o.NUDOVERTICEMADERA;
    VOLUMENVERTICEMADERA = o.VOLUMENVERTICEMADERA;
    CLASECURVATURAMADERA = o.CLASECURVATURAMADERA;
    Material = o.Material;
    CARASAFECTADASFUEGO = o.CARASAFECTADASFUEGO;
    DURACIONRECUBRIMIENTOFUEGO = o.DURACIONRECUBRIMIENTOFUEGO;
    CODIGOFUERANORMA = o.CODIGOFUERANORMA;
    LUMBRIX = o.LUMBRIX;
    EnterosInternos = o.EnterosInternos;
    RealesInternos = o.RealesInternos;
}

bool TBarra::Asigna(const Base_Estructuras& otro) {
    const auto* b = dynamic_cast<const TBarra*>(&otro);
    // An object of another class is refused before anything is touched, so the bar stays as it
    // was.
    if (!b) return false;
    Copia(*b);
    return true;
}

// ---------------------------------------------------------------- geometry

double TBarra::Longitud() const {
    // A bar with a missing end has length 0, which the callers below take as "no direction".
    if (!NudoI || !NudoJ) return 0;
    const double dx = NudoJ->X - NudoI->X, dy = NudoJ->Y - NudoI->Y, dz = NudoJ->Z - NudoI->Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double TBarra::Seno() const {
    const double L = Longitud();
    // Written as !(L > 0) so that a NaN length is turned away along with zero, before the
    // division.
    if (!NudoI || !NudoJ || !(L > 0)) return 0;
    return (NudoI->Y - NudoJ->Y) / L;
}

// Same sense as Seno, J towards I. The length includes Z, so for a bar that leaves the XY plane
// the squares of sine and cosine add up to less than 1.
double TBarra::Coseno() const {
    const double L = Longitud();
    if (!NudoI || !NudoJ || !(L > 0)) return 0;
    return (NudoI->X - NudoJ->X) / L;
}

double TBarra::AnguloEnPlano() const {
    if (!NudoI || !NudoJ) return 0;
    const TPunto A = TPunto::Con(NudoI->X, NudoI->Y, NudoI->Z);
    const TPunto B = TPunto::Con(NudoJ->X, NudoJ->Y, NudoJ->Z);
    const bool desdeA = (A.X != B.X) ? A.X < B.X : A.Y < B.Y;
    return desdeA ? AnguloVector(A, B) : AnguloVector(B, A);
}

bool TBarra::EsVertical() const {
    if (!NudoI || !NudoJ) return false;
    const double dy = NudoI->Y - NudoJ->Y;
    // A horizontal bar leaves here, which also keeps the division below away from zero.
    if (dy == 0) return false;
    // The lean allowed is one in a hundred: a column 6 m high still counts as vertical with its
    // head less than 6 cm aside. Only X and Y are looked at, not Z.
    return std::fabs((NudoI->X - NudoJ->X) / dy) < 0.01;
}

double TBarra::CotaMaxima() const {
    // With a single node its height is the answer; with none, 0.
    if (!NudoI || !NudoJ) return NudoI ? NudoI->Y : (NudoJ ? NudoJ->Y : 0);
    return NudoI->Y > NudoJ->Y ? NudoI->Y : NudoJ->Y;
}

bool TBarra::EsActiva() const {
    return NudoI && NudoJ && ANULA == 0 && NudoI->Activo && NudoJ->Activo;
}

TPunto TBarra::VectorDirector() {
    if (!NudoI || !NudoJ) {
        Auxiliar = TPunto();
        return Auxiliar;
    }
    Auxiliar = TPunto::Con(NudoJ->X - NudoI->X, NudoJ->Y - NudoI->Y, NudoJ->Z - NudoI->Z);
    Auxiliar.Normaliza();
    return Auxiliar;
}

// Section depth in metres. The profile table goes first and the bar's own CANTO is used only when
// TIPO has no table; both are scaled by 0.001, so a depth of 80 gives 0.08.
float TBarra::CantoSeccion(const ConsultaSecciones* tablas) const {
    constexpr float porDefecto = 0.3f;  // m, when the depth cannot be known
    if (!tablas) return porDefecto;
    if (tablas->ExisteTabla(TIPO)) {
        // Sizes outside 0 to 25 are not looked up, and the default depth is returned.
        if (TAMANO < 0 || TAMANO > 25) return porDefecto;
        const auto h = tablas->CantoPerfil(TIPO, TAMANO);
        return h ? *h * 0.001f : porDefecto;
    }
    // A rectangle counts only with both sides given; CANTO alone falls through to the default.
    if (ANCHO * CANTO != 0) return static_cast<float>(CANTO * 0.001);
    return porDefecto;
}

// Direction of the bar as two angles in degrees: a in plan, between the Z axis and the bar's X-Z
// projection, and b the slope between that projection and the bar itself. It goes through
// VectorDirector, so Auxiliar changes too.
void TBarra::AngulosDireccion(float& a, float& b) {
    constexpr double gradosPorRadian = 57.29577951308232;
    const TPunto d = VectorDirector();
    TPunto n;
    // The normal of the plane holding the Y axis and the bar vanishes when the bar is parallel to
    // Y. There is then no projection in plan to measure from, and both angles are set to 90.
    NormalTresPuntos(TPunto(0, 0, 0), TPunto(0, 1, 0), d, n);
    if (n.Modulo() == 0) {
        a = b = 90;
        return;
    }
    const TPunto O;
    a = static_cast<float>(AnguloEnVertice(TPunto::Con(d.Z, d.X, 0), O, TPunto(1, 0, 0)) * gradosPorRadian);
    if (d.X < 0) a = -a;
    const double h = static_cast<float>(std::sqrt(d.Z * d.Z + d.X * d.X));
    b = static_cast<float>(AnguloEnVertice(TPunto::Con(h, d.Y, 0), O, TPunto::Con(h, 0, 0)) * gradosPorRadian);
    if (d.Y >= 0 && d.Z >= 0) b = -b;
}

// ----------------------------------------------------------------- results

TDeformacionesBarrasTensionesEnvolventes& TBarra::TablaResultados(int tipo) {
    // Checked before the cast below: a negative type would turn into a huge index.
    if (tipo < 0 || tipo >= TiposResultadoBarra) throw std::out_of_range("Tipo de resultado de barra fuera de rango");
    return Resultados[static_cast<std::size_t>(tipo)];
}

const TDeformacionesBarrasTensionesEnvolventes& TBarra::TablaResultados(int tipo) const {
    if (tipo < 0 || tipo >= TiposResultadoBarra) throw std::out_of_range("Tipo de resultado de barra fuera de rango");
    return Resultados[static_cast<std::size_t>(tipo)];
}

void TBarra::AsignaResultados(int tipo, int clave, const std::array<TPunto, EstacionesBarra>& estaciones) {
    TablaResultados(tipo).Asigna(clave, estaciones);
}

// Gives a scaled copy of the stations stored under the key, leaving the table untouched. A key
// that is not found is no error and returns the default values, while a type out of range throws
// from TablaResultados.
TValoresPuntosBarra TBarra::ValoresEnPuntos(int tipo, int clave, float f) const {
    TValoresPuntosBarra v;
    if (const TValoresPuntosBarra* e = TablaResultados(tipo).Busca(clave))
        for (int i = 0; i < EstacionesBarra; ++i)
            v.Valores[i] = TPunto::Con(f * e->Valores[i].X, f * e->Valores[i].Y, f * e->Valores[i].Z);
    // The copy does not carry the table's key, since its values may have been scaled by f.
    v.Clave = 0;
    return v;
}

// Largest ratio of table 8, key 1, held in the Y component, as a whole per cent. Ratios of zero or
// less leave the result at 0.
int TBarra::MaximoPorcentajeTension() const {
    const TValoresPuntosBarra t = ValoresEnPuntos(8, 1, 1.0f);
    int m = 0;
    for (int i = 0; i < 20; ++i) {  // the first 20 stations only
        const float v = static_cast<float>(t.Valores[i].Y) * 100.0f;
        // The running maximum is kept truncated: 0.879 gives 87, and a later 0.875 passes the test
        // again but also gives 87, so the result never goes down.
        if (m < v) m = TruncaAEntero(v);
    }
    return m;
}

// Station by station, the larger ratio of tables 8 and 9: 0.8 in one and 1.04 in the other gives
// 1.04. If neither table has key 1 the result is empty, which tells "not calculated" from "all
// zero". Unlike MaximoPorcentajeTension it covers 21 stations.
std::optional<std::array<double, 21>> TBarra::IndicesAprovechamiento() const {
    std::optional<std::array<double, 21>> r;
    for (const int tipo : {8, 9}) {
        const TValoresPuntosBarra* v = TablaResultados(tipo).Busca(1);
        if (!v) continue;
        // Created at the first table found, with all its stations at zero, so a negative ratio
        // comes out as 0.
        if (!r) r.emplace();
        for (size_t i = 0; i < r->size(); ++i) (*r)[i] = std::max((*r)[i], v->Valores[i].Y);
    }
    return r;
}

// --------------------------------------------------------------- BARRA record

bool TBarra::Graba(TListaTextos& lista) {
    // The record names the bar by its two nodes, so without both nothing is added to the list.
    if (!NudoI || !NudoJ) return false;
    const bool rectangulo = ANCHO != 0 && CANTO != 0;
    // Writing can change the bar: with its own width and depth it is a rectangle, and any profile
    // type and size are dropped.
    if (rectangulo) TIPO = TAMANO = 0;

    RegistroKSE r("BARRA", Sangria());
    // Zero values are left out to keep the record short. Nothing is lost for a field that
    // Inicializa sets to 0, because the reader starts from there; a field with another default
    // must be written always.
    auto siNoCero = [&](const char* clave, int v) { if (v != 0) r.Entero(clave, v); };
    auto realSiNoCero = [&](const char* clave, double v) { if (v != 0) r.Real(clave, v); };
    auto realEnteroSiNoCero = [&](const char* clave, int v) { if (v != 0) r.RealEntero(clave, v); };

    r.Entero("NUMERO", NUMERO);
    r.Entero("MENOR", DaMinimoEntero(NudoI->NUMERO, NudoJ->NUMERO));
    r.Entero("MAYOR", DaMaximoEntero(NudoI->NUMERO, NudoJ->NUMERO));
    r.Entero("ANULA", ANULA);
    r.Real("AREA", AREA);
    r.Real("INERCIA", INERCIA);
    // Length, sine and cosine are derived from the nodes; the reader passes over them and they are
    // worked out again.
    r.Real("LONGITUD", Longitud());
    r.Real("SENO", Seno());
    r.Real("COSENO", Coseno());
    r.Entero("CLASE", CLASE);
    if (rectangulo) {
        r.Entero("CANTO", TruncaAEntero(static_cast<float>(CANTO)));
        r.Entero("ANCHO", TruncaAEntero(static_cast<float>(ANCHO)));
    }
    r.Entero("TIPO", TIPO);
    realSiNoCero("PEX", PEX);
    realSiNoCero("PEY", PEY);
    siNoCero("SEPPERF", SEPPERF);
    siNoCero("GRUPO", GRUPO);
    siNoCero("ARTICULACION", ARTICULACION);
    realEnteroSiNoCero("PREFI", PREFI);
    realEnteroSiNoCero("PREFD", PREFD);
    realEnteroSiNoCero("TIREFI", TIREFI);
    realEnteroSiNoCero("TIREFD", TIREFD);
    r.Entero("TAMANO", TAMANO);
    realEnteroSiNoCero("LPLATABI", LPLATABI);
    realEnteroSiNoCero("APLATABI", APLATABI);
    realEnteroSiNoCero("EPLATABI", EPLATABI);
    realEnteroSiNoCero("LPLATABD", LPLATABD);
    realEnteroSiNoCero("APLATABD", APLATABD);
    realEnteroSiNoCero("EPLATABD", EPLATABD);
    siNoCero("SEPPRES", SEPPRES);
    siNoCero("LARGOPRESILLA", LARGOPRESILLA);
    siNoCero("ALTOPRESILLA", ALTOPRESILLA);
    siNoCero("ESPESORPRESILLA", ESPESORPRESILLA);
    realSiNoCero("ATADOI", ATADOI);
    realSiNoCero("ATADOD", ATADOD);
    realEnteroSiNoCero("PFLECHATOTAL", PFLECHATOTAL);
    realEnteroSiNoCero("PFLECHAVARIABLE", PFLECHAVARIABLE);
    realEnteroSiNoCero("PCONTRAFLECHA", PCONTRAFLECHA);
    realSiNoCero("BETA", BETA);
    realSiNoCero("RELACIONHMAXHMIN", RELACIONHMAXHMIN);
    siNoCero("CODIGOMATERIAL", Material.CODIGO);
    if (ELIGEPANDEOZ) r.Entero("ELIGEPANDEOZ", 1);
    if (ELIGEPANDEOY) r.Entero("ELIGEPANDEOY", 1);
    r.Entero("BARRATAMANOFIJO", BooleanoAEntero(BARRATAMANOFIJO));
    r.Entero("CODIGOFUERANORMA", CODIGOFUERANORMA);
    r.Real("ARRIOSTRAMIENTO", ARRIOSTRAMIENTO);
    r.Real("VUELCO", VUELCO);
    // Held at 1 or more: 0.9 is written as 1, while 1.13 stays as it is.
    r.Real("COEFICIENTEC1VUELCO", COEFICIENTEC1VUELCO > 1.0f ? COEFICIENTEC1VUELCO : 1.0f);
    r.Entero("PIEZADOBLEMADERA", PIEZADOBLEMADERA);
    // The connector data go out only for a double piece, as the depth and apex data below do only
    // when their own type is not zero. Values left in the fields of an unused group are therefore
    // back at their defaults after saving and reading.
    if (PIEZADOBLEMADERA != 0) {
        r.Entero("TIPOCONECTORMADERA", TIPOCONECTORMADERA);
        r.Entero("UNIONCONECTORESMADERA", UNIONCONECTORESMADERA);
        r.RealEntero("LONGITUDCONECTORESMADERA", LONGITUDCONECTORESMADERA);
        r.RealEntero("ALTURACONECTORESMADERA", ALTURACONECTORESMADERA);
        r.RealEntero("ESPESORCONECTORESMADERA", ESPESORCONECTORESMADERA);
    }
    r.RealEntero("TIPOCANTOMADERA", TIPOCANTOMADERA);
    if (TIPOCANTOMADERA != 0) {
        r.Real("CANTOMAYORMADERA", CANTOMAYORMADERA);
        r.Real("CANTOMENORMADERA", CANTOMENORMADERA);
        r.RealEntero("BORDETRACCIONADOMADERA", BORDETRACCIONADOMADERA);
    }
    r.RealEntero("TIPOVERTICEMADERA", TIPOVERTICEMADERA);
    if (TIPOVERTICEMADERA != 0) {
        r.Real("RADIOINTERIORMADERA", RADIOINTERIORMADERA);
        r.Real("ESPESORLAMINAMADERA", ESPESORLAMINAMADERA);
        r.Real("ANGULOVERTICEMADERA", ANGULOVERTICEMADERA);
        r.RealEntero("NUDOVERTICEMADERA", NUDOVERTICEMADERA);
        r.RealEntero("CLASECURVATURAMADERA", CLASECURVATURAMADERA);
        r.Real("VOLUMENVERTICEMADERA", VOLUMENVERTICEMADERA);
    }
    siNoCero("CARASAFECTADASFUEGO", CARASAFECTADASFUEGO);
    // The engine takes the protection's duration from the file: keep it.
    siNoCero("DURACIONRECUBRIMIENTOFUEGO", DURACIONRECUBRIMIENTOFUEGO);
    if (!LUMBRIX.empty()) r.Texto("LUMBRIX", LUMBRIX);
    lista.push_back(r.Cierra());
    return true;
}

// How a key's text becomes the field's value.
enum class FormaCampo { Entero, Real, RealEntero, Booleano };

// One row of the key table: the key, how its text is converted, and the member that receives it.
// The variant lets a single table hold members of four types, so a plain numeric key needs just a
// new row and no code.
struct CampoBarra {
    const char* clave;
    FormaCampo forma;
    std::variant<int TBarra::*, double TBarra::*, float TBarra::*, bool TBarra::*> campo;
};

// The keys of the BARRA record that go straight into one field.
static const CampoBarra CamposBarra[] = {
    {"NUMERO", FormaCampo::Entero, &TBarra::NUMERO},
    {"ANULA", FormaCampo::Booleano, &TBarra::ANULA},
    {"GRUPO", FormaCampo::Entero, &TBarra::GRUPO},
    {"ARTICULACION", FormaCampo::Entero, &TBarra::ARTICULACION},
    {"CLASE", FormaCampo::Entero, &TBarra::CLASE},
    {"TIPO", FormaCampo::Entero, &TBarra::TIPO},
    {"TAMANO", FormaCampo::Entero, &TBarra::TAMANO},
    {"BARRATAMANOFIJO", FormaCampo::Booleano, &TBarra::BARRATAMANOFIJO},
    {"ELIGEPANDEOZ", FormaCampo::Booleano, &TBarra::ELIGEPANDEOZ},
    {"ELIGEPANDEOY", FormaCampo::Booleano, &TBarra::ELIGEPANDEOY},
    {"SEPPERF", FormaCampo::Entero, &TBarra::SEPPERF},
    {"PIEZADOBLEMADERA", FormaCampo::Entero, &TBarra::PIEZADOBLEMADERA},
    {"TIPOCONECTORMADERA", FormaCampo::Entero, &TBarra::TIPOCONECTORMADERA},
    {"UNIONCONECTORESMADERA", FormaCampo::Entero, &TBarra::UNIONCONECTORESMADERA},
    {"CANTO", FormaCampo::Entero, &TBarra::CANTO},
    {"ANCHO", FormaCampo::Entero, &TBarra::ANCHO},
    {"CODIGOFUERANORMA", FormaCampo::Entero, &TBarra::CODIGOFUERANORMA},
    {"CARASAFECTADASFUEGO", FormaCampo::Entero, &TBarra::CARASAFECTADASFUEGO},
    {"DURACIONRECUBRIMIENTOFUEGO", FormaCampo::Entero, &TBarra::DURACIONRECUBRIMIENTOFUEGO},
    {"AREA", FormaCampo::Real, &TBarra::AREA},
    {"INERCIA", FormaCampo::Real, &TBarra::INERCIA},
    {"BETA", FormaCampo::Real, &TBarra::BETA},
    {"RELACIONHMAXHMIN", FormaCampo::Real, &TBarra::RELACIONHMAXHMIN},
    {"PEX", FormaCampo::Real, &TBarra::PEX},
    {"PEY", FormaCampo::Real, &TBarra::PEY},
    {"VUELCO", FormaCampo::Real, &TBarra::VUELCO},
    {"COEFICIENTEC1VUELCO", FormaCampo::Real, &TBarra::COEFICIENTEC1VUELCO},
    {"RADIOINTERIORMADERA", FormaCampo::Real, &TBarra::RADIOINTERIORMADERA},
    {"ESPESORLAMINAMADERA", FormaCampo::Real, &TBarra::ESPESORLAMINAMADERA},
    {"ANGULOVERTICEMADERA", FormaCampo::Real, &TBarra::ANGULOVERTICEMADERA},
    {"VOLUMENVERTICEMADERA", FormaCampo::Real, &TBarra::VOLUMENVERTICEMADERA},
    // Written as reals and read as reals, so 2.5 stays 2.5.
    {"ARRIOSTRAMIENTO", FormaCampo::Real, &TBarra::ARRIOSTRAMIENTO},
    {"CANTOMAYORMADERA", FormaCampo::Real, &TBarra::CANTOMAYORMADERA},
    {"CANTOMENORMADERA", FormaCampo::Real, &TBarra::CANTOMENORMADERA},
    {"ATADOI", FormaCampo::Real, &TBarra::ATADOI},
    {"ATADOD", FormaCampo::Real, &TBarra::ATADOD},
    {"PREFI", FormaCampo::RealEntero, &TBarra::PREFI},
    {"PREFD", FormaCampo::RealEntero, &TBarra::PREFD},
    {"SEPPRES", FormaCampo::RealEntero, &TBarra::SEPPRES},
    {"LARGOPRESILLA", FormaCampo::RealEntero, &TBarra::LARGOPRESILLA},
    {"ALTOPRESILLA", FormaCampo::RealEntero, &TBarra::ALTOPRESILLA},
    {"ESPESORPRESILLA", FormaCampo::RealEntero, &TBarra::ESPESORPRESILLA},
    {"TIREFI", FormaCampo::RealEntero, &TBarra::TIREFI},
    {"TIREFD", FormaCampo::RealEntero, &TBarra::TIREFD},
    {"LPLATABI", FormaCampo::RealEntero, &TBarra::LPLATABI},
    {"APLATABI", FormaCampo::RealEntero, &TBarra::APLATABI},
    {"EPLATABI", FormaCampo::RealEntero, &TBarra::EPLATABI},
    {"LPLATABD", FormaCampo::RealEntero, &TBarra::LPLATABD},
    {"APLATABD", FormaCampo::RealEntero, &TBarra::APLATABD},
    {"EPLATABD", FormaCampo::RealEntero, &TBarra::EPLATABD},
    {"PFLECHATOTAL", FormaCampo::RealEntero, &TBarra::PFLECHATOTAL},
    {"PFLECHA", FormaCampo::RealEntero, &TBarra::PFLECHATOTAL},  // older files
    {"PFLECHAVARIABLE", FormaCampo::RealEntero, &TBarra::PFLECHAVARIABLE},
    {"PCONTRAFLECHA", FormaCampo::RealEntero, &TBarra::PCONTRAFLECHA},
    {"LONGITUDCONECTORESMADERA", FormaCampo::RealEntero, &TBarra::LONGITUDCONECTORESMADERA},
    {"ALTURACONECTORESMADERA", FormaCampo::RealEntero, &TBarra::ALTURACONECTORESMADERA},
    {"ESPESORCONECTORESMADERA", FormaCampo::RealEntero, &TBarra::ESPESORCONECTORESMADERA},
    {"TIPOCANTOMADERA", FormaCampo::RealEntero, &TBarra::TIPOCANTOMADERA},
    {"BORDETRACCIONADOMADERA", FormaCampo::RealEntero, &TBarra::BORDETRACCIONADOMADERA},
    {"TIPOVERTICEMADERA", FormaCampo::RealEntero, &TBarra::TIPOVERTICEMADERA},
    {"NUDOVERTICEMADERA", FormaCampo::RealEntero, &TBarra::NUDOVERTICEMADERA},
    {"CLASECURVATURAMADERA", FormaCampo::RealEntero, &TBarra::CLASECURVATURAMADERA},
};

// Keys accepted and passed over: derived values and older engine keys.
static const char* const ClavesBarraIgnoradas[] = {
    "LONGITUD", "SENO", "COSENO", "PUNETFIN", "FLECHANETA", "PUFIN", "BAYONE", "FIN",
};

// Every form travels as a double, which holds any int exactly. "2.7" gives 2.7 as Real and 2 as
// RealEntero, and a Booleano turns any number other than zero into 1.
static double ValorCampo(FormaCampo forma, const std::string& texto) {
    switch (forma) {
        case FormaCampo::Entero: return TextoAEntero(texto);
        case FormaCampo::Real: return TextoAReal(texto);
        case FormaCampo::RealEntero: return TruncaAEntero(TextoAReal(texto));
        case FormaCampo::Booleano: return TextoAEntero(texto) != 0 ? 1 : 0;
    }
    return 0;
}

// Reads the BARRA records into one working bar: abre resets it, clave fills it key by key and
// cierra adds it to the structure. The nodes must have been read before, because the bars look
// them up by number.
bool TTodaLaEstructura::LeeBarras(const TListaTextos& lineas, TListaTextos& quejas) {
    TBarra leida;
    int menor = 0, mayor = 0;
    LectorRegistro lector;
    lector.abre = [&] {
        leida.Inicializa();
        // Without this, a record lacking MENOR or MAYOR would take the node of the previous bar.
        menor = mayor = 0;
    };
    // Returns whether the key is known. The ones handled by hand do not fit the table: the node
    // numbers wait until the record closes, the material code lies inside another object, and
    // LUMBRIX is text.
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "MENOR") { menor = TextoAEntero(valor); return true; }
        if (clave == "MAYOR") { mayor = TextoAEntero(valor); return true; }
        if (clave == "CODIGOMATERIAL") { leida.Material.CODIGO = TextoAEntero(valor); return true; }
        if (clave == "LUMBRIX") { leida.LUMBRIX = valor; return true; }
        for (const CampoBarra& c : CamposBarra) {
            if (clave != c.clave) continue;
            const double v = ValorCampo(c.forma, valor);
            // The variant calls the lambda with the member pointer's real type, so the conversion
            // to int, float, double or bool is chosen at compile time.
            std::visit([&](auto campo) {
                using T = std::remove_reference_t<decltype(leida.*campo)>;
                if constexpr (std::is_same_v<T, bool>) leida.*campo = v != 0;
                else leida.*campo = static_cast<T>(v);
            }, c.campo);
            return true;
        }
        for (const char* c : ClavesBarraIgnoradas)
            if (clave == c) return true;
        return false;
    };
    lector.cierra = [&] {
        if (leida.NUMERO < 0) return;
        leida.NudoI = NudoPorNumero(menor);
        leida.NudoJ = NudoPorNumero(mayor);
        // Half a rectangle is no rectangle: 200 by 0 becomes 0 by 0, in line with the test in
        // Graba.
        if (leida.ANCHO == 0 || leida.CANTO == 0) leida.ANCHO = leida.CANTO = 0;
        // A bar is added only if both nodes exist. The next record overwrites this same object, so
        // what is handed over here must not be kept by its address.
        if (leida.NudoI && leida.NudoJ) AnadeBarra(&leida);
    };
    return RecorreRegistros(lineas, "BARRA", "LeeBarras :", quejas, lector);
}

// Rounds up to the next hundredth, so the buckling length never comes out shorter than the real
// one: 0.1477 gives 0.15. The small allowance absorbs floating-point noise, as 0.14 * 100 lands
// just above 14 and would otherwise become 0.15.
double BetaEnCentesimas(double beta) { return std::ceil(beta * 100 - 1e-6) / 100; }

// Purlins every s metres hold the bar sideways: with L = 10 and s = 1.5, PEY is 0.15 and VUELCO
// 1.5. A spacing of zero or less, or not shorter than the bar, means no support between ends:
// factor 1 and the whole length.
void ArriostraConCorreas(TBarra& b, double s) {
    const double L = b.Longitud();
    const bool conCorreas = s > 0 && s < L;
    b.PEY = conCorreas ? BetaEnCentesimas(s / L) : 1.0;
    b.VUELCO = static_cast<float>(conCorreas ? s : L);
}

// Applies the spacing s only to values that came from purlins or are still at their default; any
// other value counts as given data and stays. anterior is the spacing used before, and 0 or less
// when there was none. Returns whether something changed.
bool ArriostraConCorreasRespetandoDatos(TBarra& b, double s, double anterior) {
    const double L = b.Longitud();
    if (!(L > 0)) return false;
    // Files keep these in single precision: a millimetre, and far less than a hundredth of β.
    constexpr double kLongitud = 1e-3, kBeta = 1e-4;
    const double v = b.VUELCO;
    // The two values betray their origin when they agree: VUELCO 1.5 and PEY 0.15 on a 10 m bar
    // come from the same spacing, even if anterior is unknown.
    const bool parCorreas = !b.ELIGEPANDEOY && v > 0 && v < L - kLongitud &&
                            std::fabs(b.PEY - BetaEnCentesimas(v / L)) < kBeta;
    const bool antes = anterior > 0 && anterior < L - kLongitud;
    // The earlier spacing recognises each value by itself. With L = 10 and anterior = 2, a PEY of
    // 0.20 beside a VUELCO of 3 follows the purlins, while the 3 is kept as given.
    const bool betaCorreas = parCorreas || (antes && !b.ELIGEPANDEOY &&
                                            std::fabs(b.PEY - BetaEnCentesimas(anterior / L)) < kBeta);
    const bool vuelcoCorreas = parCorreas || (antes && std::fabs(v - anterior) < kLongitud);
    // With ELIGEPANDEOY set, the stored PEY is not taken as given data, whatever its value.
    const bool betaPorDefecto = b.ELIGEPANDEOY || b.PEY <= 0 || std::fabs(b.PEY - 1) < 1e-6;
    const bool vuelcoPorDefecto = v <= 0 || std::fabs(v - L) < kLongitud;
    // Outside this range the purlins give no support. Values that came from purlins then return to
    // 1 and L, but defaults are left alone.
    const bool dentro = s > 0 && s < L;
    // A scratch bar on the same nodes, and so of the same length, gets both new values; each one
    // is then taken over or not on its own.
    TBarra correas;
    correas.NudoI = b.NudoI;
    correas.NudoJ = b.NudoJ;
    ArriostraConCorreas(correas, s);
    bool cambia = false;
    if (betaCorreas || (betaPorDefecto && dentro)) {
        // Compared before the assignments below, which would hide the difference.
        cambia = cambia || b.PEY != correas.PEY || b.ELIGEPANDEOY;
        b.PEY = correas.PEY;
        // Cleared so that the new factor counts as set; otherwise the next call would take it for
        // a default.
        b.ELIGEPANDEOY = false;
    }
    // Decided apart from the factor: a bar of L = 6 with VUELCO 6 is at its default and takes s,
    // even if its PEY was given and stays.
    if (vuelcoCorreas || (vuelcoPorDefecto && dentro)) {
        cambia = cambia || b.VUELCO != correas.VUELCO;
        b.VUELCO = correas.VUELCO;
    }
    return cambia;
}
