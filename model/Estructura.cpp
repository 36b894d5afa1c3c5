/*
 * Owns the lists that make up a structure and keeps the plain pointers between their elements
 * valid. Additions copy a template into a new owned element and return its address. Deleting a
 * single node or bar first removes or clears whatever refers to it, while emptying a whole list
 * leaves the dependents with null pointers. Copia rebuilds each link by element number, which is
 * why nodes are copied first, then bars, and only then the loads and the other data that name
 * them.
 */
#include "model/Estructura.h"

#include <algorithm>

// ------------------------------------------------- strengths and prices

void TValoresCalculoPrecio::Inicializa() {
    Resistencias = {};
    Coeficientes = {};
    Precios = {};
}

// Takes Visible as well, which CopiaBase leaves out. An object of another class is refused before
// anything changes.
bool TValoresCalculoPrecio::Asigna(const Base_Estructuras& otro) {
    const auto* v = dynamic_cast<const TValoresCalculoPrecio*>(&otro);
    if (!v) return false;
    CopiaBase(*v);
    Visible = v->Visible;
    Resistencias = v->Resistencias;
    Coeficientes = v->Coeficientes;
    Precios = v->Precios;
    return true;
}

// ------------------------------------------------------------ lifecycle

TTodaLaEstructura::TTodaLaEstructura() : AccionesClimaticas(std::make_unique<TAccionesClimaticas>()) {
    // Inicializa dereferences AccionesClimaticas, so that object is created in the initialiser
    // list, before this call.
    Inicializa();
}

TTodaLaEstructura::~TTodaLaEstructura() {
    // Loads refer to bars and nodes: free them first.
    CargasBarras.clear();
    CargasNudos.clear();
}

void TTodaLaEstructura::Inicializa() {
    DESCRIPCION.clear();
    PROGRAMA.clear();
    ESTRUCTURAESPACIAL = false;
    CC6 = 1;
    PESOPROPIO = true;
    MODOCALCULO = 0;
    Y24 = 1;
    Y29 = 2;
    ES4 = "NNNNNNNNNNNNNNNNNN";
    ResultadoKSESegundoOrden = false;
    API = false;
    FUEGO = 0;
    DURACIONFUEGO = 0;
    BETA0FUEGO = 0;
    COEFICIENTESCOMBINACIONESPESOPROPIO.clear();
    BorraCargasNudos();
    BorraCargasBarras();
    // The loads are already gone; the bars, plates and deflection limits still held get null node
    // pointers from BorraNudos until their own lists are emptied below.
    BorraNudos();
    BorraBarras();
    BorraHipotesisTodas();
    Combinaciones.Inicializa();
    VigaCarril.Inicializa();
    AccionesClimaticas->Inicializa();
    PlacasZapatas.clear();
    Temperatura.Inicializa();
    DatosNaves.Inicializa();
    ValoresCalculoPrecio.Inicializa();
    CargasCorreas.Borra();
    EsfuerzosTransversales.clear();
    FlechasNudosLibres.clear();
    BorraPuntosDeVista();
    BorraEntidadesGraficas();
    CoeficientesCriticosPandeo.clear();
    FrecuenciasNaturales.clear();
    // Runs after the nodes are deleted, so it sets the extents of an empty structure.
    CalculaLimites();
}

// Gives -1 when there are no nodes, so that one more than the result is 0 for the first node.
int TTodaLaEstructura::MayorNudo() const {
    int mayor = -1;
    for (const auto& n : Nudos) mayor = std::max(mayor, n->NUMERO);
    return mayor;
}

int TTodaLaEstructura::MayorBarra() const {
    int mayor = -1;
    for (const auto& b : Barras) mayor = std::max(mayor, b->NUMERO);
    return mayor;
}

// The limits are stored, not computed on demand. Adding, moving or deleting a node does not
// refresh them, so this must be called after such changes.
void TTodaLaEstructura::CalculaLimites() {
    if (Nudos.empty()) {
        // An empty structure gets a box with real width and height; without this return the limits
        // would keep the inverted start values, 1e20 and -1e20.
        MinX_ = -1, MinY_ = -1, MaxX_ = 50, MaxY_ = 20, MinZ_ = 0, MaxZ_ = 0;
        return;
    }
    double minX = 1e20, minY = 1e20, minZ = 1e20, maxX = -1e20, maxY = -1e20, maxZ = -1e20;
    for (const auto& n : Nudos) {
        if (n->X > maxX) maxX = n->X;
        if (n->Y > maxY) maxY = n->Y;
        if (n->Z > maxZ) maxZ = n->Z;
        // The negated test differs from a plain "less than" only for NaN: a NaN coordinate enters
        // the minimum until the next node replaces it, whereas the maxima ignore it.
        if (!(n->X >= minX)) minX = n->X;
        if (!(n->Y >= minY)) minY = n->Y;
        if (!(n->Z >= minZ)) minZ = n->Z;
    }
    MinX_ = static_cast<float>(minX), MinY_ = static_cast<float>(minY), MinZ_ = static_cast<float>(minZ);
    MaxX_ = static_cast<float>(maxX), MaxY_ = static_cast<float>(maxY), MaxZ_ = static_cast<float>(maxZ);
}

// -------------------------------------------------------------- lookups

template <class T>
static T* EnPosicion(const TListaPropia<T>& lista, int i) {
    // Without the test for negatives, -1 would pass the size comparison and turn into a huge index
    // in the conversion below.
    if (i < 0 || i >= static_cast<int>(lista.size())) return nullptr;
    return lista[static_cast<std::size_t>(i)].get();
}

// The index is the position in the list, not NUMERO. Sorting and deleting change positions, but
// the address returned stays good while its element remains in the list.
TNudo* TTodaLaEstructura::Nudo(int i) const { return EnPosicion(Nudos, i); }
TBarra* TTodaLaEstructura::Barra(int i) const { return EnPosicion(Barras, i); }
TPlacaZapata* TTodaLaEstructura::PlacaZapata(int i) const { return EnPosicion(PlacasZapatas, i); }
TCargaNudo* TTodaLaEstructura::CargaNudo(int i) const { return EnPosicion(CargasNudos, i); }
TCargaBarra* TTodaLaEstructura::CargaBarra(int i) const { return EnPosicion(CargasBarras, i); }
THipotesisCarga* TTodaLaEstructura::Hipotesis(int i) const { return EnPosicion(ListaHipotesis, i); }
TEsfuerzoTransversal* TTodaLaEstructura::EsfuerzoTransversal(int i) const { return EnPosicion(EsfuerzosTransversales, i); }
TTipoFlecha* TTodaLaEstructura::FlechaNudoLibre(int i) const { return EnPosicion(FlechasNudosLibres, i); }
TPUNTODEVISTA* TTodaLaEstructura::PuntoDeVista(int i) const { return EnPosicion(PuntosDeVista, i); }
TLinea* TTodaLaEstructura::EntidadGrafica(int i) const { return EnPosicion(EntidadesGraficas, i); }

// Linear search that returns the first match. Nothing in AnadeNudo prevents repeated numbers, and
// with them the order of the list decides which node is found.
TNudo* TTodaLaEstructura::NudoPorNumero(int numero) const {
    for (const auto& n : Nudos)
        if (n->NUMERO == numero) return n.get();
    return nullptr;
}

TBarra* TTodaLaEstructura::BarraPorNumero(int numero) const {
    for (const auto& b : Barras)
        if (b->NUMERO == numero) return b.get();
    return nullptr;
}

// Compares node numbers and not addresses, so the number may come from a node of another
// structure. Loads without a node are skipped.
TCargaNudo* TTodaLaEstructura::CargaNudoPorNudoEHipotesis(int nudo, int hipotesis) const {
    for (const auto& c : CargasNudos)
        if (c->Nudo && c->Nudo->NUMERO == nudo && c->HIPOTESIS == hipotesis) return c.get();
    return nullptr;
}

TCargaBarra* TTodaLaEstructura::BuscaCargaBarra(int barra, int hipotesis, int eje, int tipo, float intensidad,
                                                float angulo, float distancia, float lap) const {
    // A sample load is filled in so that CargasBarraIguales alone decides what counts as equal.
    // Fields that are not parameters keep the values of a new load, and an unknown bar number
    // leaves the sample without a bar.
    TCargaBarra buscada;
    buscada.Barra = BarraPorNumero(barra);
    buscada.HIPOTESIS = hipotesis;
    buscada.EJE = eje;
    buscada.TIPO = tipo;
    buscada.INTENSIDAD = intensidad;
    buscada.AsignaAngulo(angulo);
    buscada.DISTANCIA = distancia;
    buscada.LAP = lap;
    for (const auto& c : CargasBarras)
        if (CargasBarraIguales(*c, buscada)) return c.get();
    return nullptr;
}

// ------------------------------------------------------------ additions

// The number a new element takes when it has none: the count when no element
// holds it yet, else one above the largest (a deletion may have left the count in use).
template <class T>
static int NumeroLibre(const TListaPropia<T>& lista) {
    // Elements 0, 1 and 2 give 3. If 0 was deleted and 1 and 2 remain, the count 2 is in use, so
    // the result is 2 + 1 = 3. Elements 0 and 5 give 2, which is free.
    const int cuenta = static_cast<int>(lista.size());
    int mayor = -1;
    bool ocupado = false;
    for (const auto& e : lista) {
        mayor = std::max(mayor, e->NUMERO);
        ocupado = ocupado || e->NUMERO == cuenta;
    }
    return ocupado ? mayor + 1 : cuenta;
}

TNudo* TTodaLaEstructura::AnadeNudo(const TNudo* plantilla) {
    auto n = std::make_unique<TNudo>();
    if (plantilla) n->Copia(*plantilla);
    // Any negative number means unassigned; one from 0 up is kept without looking for duplicates.
    // The number is chosen before the insertion, so the count does not include the new node.
    if (n->NUMERO < 0) n->NUMERO = NumeroLibre(Nudos);
    Nudos.push_back(std::move(n));
    return Nudos.back().get();
}

// The ends of the template must be nodes of this structure, since they are not translated here;
// Copia replaces them before calling.
TBarra* TTodaLaEstructura::AnadeBarra(const TBarra* plantilla) {
    auto b = std::make_unique<TBarra>();
    if (plantilla) b->Copia(*plantilla);
    if (b->NUMERO < 0) b->NUMERO = NumeroLibre(Barras);
    Barras.push_back(std::move(b));
    return Barras.back().get();
}

TCargaNudo* TTodaLaEstructura::AnadeCargaNudo(const TCargaNudo* plantilla) {
    if (plantilla && plantilla->Nudo) {
        // A second load for the same node and load case is summed into the first, and the caller
        // receives the existing element instead of a new one. A template without a node skips this
        // and is added separately.
        if (TCargaNudo* existente = CargaNudoPorNudoEHipotesis(plantilla->Nudo->NUMERO, plantilla->HIPOTESIS)) {
            existente->Suma(*plantilla);
            return existente;
        }
    }
    auto c = std::make_unique<TCargaNudo>();
    if (plantilla) c->Copia(*plantilla);
    CargasNudos.push_back(std::move(c));
    return CargasNudos.back().get();
}

// Bar loads are not merged: two equal ones stay as two entries, and BuscaCargaBarra returns the
// first.
TCargaBarra* TTodaLaEstructura::AnadeCargaBarra(const TCargaBarra* plantilla) {
    auto c = std::make_unique<TCargaBarra>();
    if (plantilla) c->Copia(*plantilla);
    CargasBarras.push_back(std::move(c));
    return CargasBarras.back().get();
}

// New element of a list, assigned from the template through its virtual copy.
template <class T>
static T* AnadeCopia(TListaPropia<T>& lista, const T* plantilla) {
    auto e = std::make_unique<T>();
    if (plantilla) e->Asigna(*plantilla);
    lista.push_back(std::move(e));
    return lista.back().get();
}

TPlacaZapata* TTodaLaEstructura::AnadePlacaZapata(const TPlacaZapata* p) { return AnadeCopia(PlacasZapatas, p); }
THipotesisCarga* TTodaLaEstructura::AnadeHipotesis(const THipotesisCarga* p) { return AnadeCopia(ListaHipotesis, p); }
TEsfuerzoTransversal* TTodaLaEstructura::AnadeEsfuerzoTransversal(const TEsfuerzoTransversal* p) {
    return AnadeCopia(EsfuerzosTransversales, p);
}
TTipoFlecha* TTodaLaEstructura::AnadeFlechaNudoLibre(const TTipoFlecha* p) { return AnadeCopia(FlechasNudosLibres, p); }

TPUNTODEVISTA* TTodaLaEstructura::AnadePuntoDeVista(const TPUNTODEVISTA* plantilla) {
    auto v = std::make_unique<TPUNTODEVISTA>();
    if (plantilla) *v = *plantilla;
    PuntosDeVista.push_back(std::move(v));
    return PuntosDeVista.back().get();
}

TLinea* TTodaLaEstructura::AnadeEntidadGrafica(const TLinea* plantilla) {
    auto l = std::make_unique<TLinea>();
    if (plantilla) {
        // Only the two end points are taken from the template; anything else in the line keeps its
        // default.
        l->Inicio = plantilla->Inicio;
        l->Fin = plantilla->Fin;
    }
    EntidadesGraficas.push_back(std::move(l));
    return EntidadesGraficas.back().get();
}

// ------------------------------------------------------------ deletions

// Removes the element held at that address; false when the list does not hold it.
template <class T>
static bool QuitaDeLista(TListaPropia<T>& lista, const T* e) {
    // The search compares addresses and does not read through the pointer received.
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.get() == e; });
    if (it == lista.end()) return false;
    lista.erase(it);
    return true;
}

// The condition receives the element itself and must not alter the list, which is being compacted
// while it runs.
template <class T, class P>
static void QuitaSi(TListaPropia<T>& lista, P condicion) {
    std::erase_if(lista, [&](const auto& p) { return condicion(*p); });
}

// Bars that end at the node are not handled here; BorraNudo deletes them beforehand.
void TTodaLaEstructura::SueltaReferencias(const TNudo* nudo) {
    // A deflection limit needs all its nodes: one that names the node goes with it.
    QuitaSi(FlechasNudosLibres, [&](const TTipoFlecha& f) {
        return f.Nudo == nudo || f.NudoMenor == nudo || f.NudoMayor == nudo;
    });
    QuitaSi(CargasNudos, [&](const TCargaNudo& c) { return c.Nudo == nudo; });
    QuitaSi(PlacasZapatas, [&](const TPlacaZapata& p) { return p.Nudo == nudo; });
}

void TTodaLaEstructura::SueltaReferencias(const TBarra* barra) {
    QuitaSi(CargasBarras, [&](const TCargaBarra& c) { return c.Barra == barra; });
    QuitaSi(EsfuerzosTransversales, [&](const TEsfuerzoTransversal& e) { return e.Barra == barra; });
    QuitaSi(FlechasNudosLibres, [&](const TTipoFlecha& f) { return f.Barra == barra; });
    // VigaCarril is a single member and not a list element, so it stays and only loses the pointer
    // to the bar.
    if (VigaCarril.PilarI == barra) VigaCarril.PilarI = nullptr;
    if (VigaCarril.PilarJ == barra) VigaCarril.PilarJ = nullptr;
}

bool TTodaLaEstructura::BorraNudo(const TNudo* nudo) {
    // The node is looked for by address before anything is touched, so a null pointer or a node of
    // another structure changes nothing.
    if (!nudo || std::none_of(Nudos.begin(), Nudos.end(), [&](const auto& n) { return n.get() == nudo; }))
        return false;
    // The bars are gathered first because BorraBarra erases from Barras, which would invalidate a
    // loop running over that list. Each call also removes the loads, transverse forces and
    // deflection limits of its bar.
    std::vector<const TBarra*> suyas;
    for (const auto& b : Barras)
        if (b->NudoI == nudo || b->NudoJ == nudo) suyas.push_back(b.get());
    for (const TBarra* b : suyas) BorraBarra(b);
    SueltaReferencias(nudo);
    return QuitaDeLista(Nudos, nudo);
}

bool TTodaLaEstructura::BorraBarra(const TBarra* barra) {
    if (!barra || std::none_of(Barras.begin(), Barras.end(), [&](const auto& b) { return b.get() == barra; }))
        return false;
    // References go while the bar still exists; once it is erased, its address could be reused by
    // another element and match wrongly.
    SueltaReferencias(barra);
    return QuitaDeLista(Barras, barra);
}

bool TTodaLaEstructura::BorraCargaNudo(const TCargaNudo* c) { return QuitaDeLista(CargasNudos, c); }
bool TTodaLaEstructura::BorraCargaBarra(const TCargaBarra* c) { return QuitaDeLista(CargasBarras, c); }

// Loads of the bar with any other PROCEDENCIA stay. A null bar selects the loads that have no bar.
void TTodaLaEstructura::BorraCargasProcedenciaBarra(const TBarra* barra) {
    QuitaSi(CargasBarras, [&](const TCargaBarra& c) { return c.Barra == barra && c.PROCEDENCIA == 1; });
}

bool TTodaLaEstructura::BorraHipotesis(const THipotesisCarga* hipotesis) {
    // A load case that is not (or no longer) in the list is not read: it may be gone.
    if (!hipotesis || std::none_of(ListaHipotesis.begin(), ListaHipotesis.end(),
                                   [&](const auto& h) { return h.get() == hipotesis; }))
        return false;
    // The number is saved because the next line frees the load case, and the loads, combinations
    // and temperature data refer to it by number.
    const int numero = hipotesis->NUMERO;
    QuitaDeLista(ListaHipotesis, hipotesis);
    QuitaSi(CargasNudos, [&](const TCargaNudo& c) { return c.HIPOTESIS == numero; });
    QuitaSi(CargasBarras, [&](const TCargaBarra& c) { return c.HIPOTESIS == numero; });
    // The check keeps the column inside the coefficient table; combinations count from 1. The
    // other load cases keep their numbers, so no column has to move.
    if (numero >= 0 && numero <= MaximoHipotesis)
        for (int c = 1; c <= TotalCombinaciones(); ++c) Combinaciones.Tabla.Coeficiente(c, numero) = 0;
    // The degrees are cleared together with the number because 0 is itself a possible load case:
    // resetting HIPOTESIS alone would move the temperature change to that case.
    if (Temperatura.HIPOTESIS == numero) {
        Temperatura.GRADOS = 0;
        Temperatura.HIPOTESIS = 0;
    }
    return true;
}

// Unlike BorraNudo, this keeps the bars, loads, plates and limits, now without nodes. Code that
// goes through them afterwards has to allow for null, as OrdenaCargasNudos does.
void TTodaLaEstructura::BorraNudos() {
    // Nothing may keep pointing at the nodes that go.
    for (const auto& b : Barras) b->NudoI = b->NudoJ = nullptr;
    for (const auto& c : CargasNudos) c->Nudo = nullptr;
    for (const auto& p : PlacasZapatas) p->Nudo = nullptr;
    for (const auto& f : FlechasNudosLibres) f->Nudo = f->NudoMenor = f->NudoMayor = nullptr;
    Nudos.clear();
}

// The loads, transverse forces and limits also stay here, with a null bar, whereas BorraBarra
// removes them.
void TTodaLaEstructura::BorraBarras() {
    for (const auto& c : CargasBarras) c->Barra = nullptr;
    for (const auto& e : EsfuerzosTransversales) e->Barra = nullptr;
    for (const auto& f : FlechasNudosLibres) f->Barra = nullptr;
    VigaCarril.PilarI = VigaCarril.PilarJ = nullptr;
    Barras.clear();
}

void TTodaLaEstructura::BorraCargasNudos() { CargasNudos.clear(); }
void TTodaLaEstructura::BorraCargasBarras() { CargasBarras.clear(); }
// Loads and combination coefficients are not touched, unlike in BorraHipotesis, so the caller must
// replace or clear them if they no longer apply.
void TTodaLaEstructura::BorraHipotesisTodas() { ListaHipotesis.clear(); }
void TTodaLaEstructura::BorraPuntosDeVista() { PuntosDeVista.clear(); }
void TTodaLaEstructura::BorraEntidadesGraficas() { EntidadesGraficas.clear(); }

void TTodaLaEstructura::EliminaCargasNudosNulas() {
    // The comparison with zero is exact: components that cancel out only approximately keep the
    // load in the list.
    QuitaSi(CargasNudos, [](const TCargaNudo& c) {
        return c.CX == 0 && c.CY == 0 && c.CZ == 0 && c.MOMENTOX == 0 && c.MOMENTOY == 0 && c.MOMENTOZ == 0;
    });
}

void TTodaLaEstructura::EliminaCargasBarrasNulas() {
    // A load with INTENSIDAD 0 is kept as long as one of CX, CY or CZ is not 0.
    QuitaSi(CargasBarras, [](const TCargaBarra& c) { return c.INTENSIDAD == 0 && c.CX == 0 && c.CY == 0 && c.CZ == 0; });
}

// -------------------------------------------------------------- sorting

void TTodaLaEstructura::OrdenaNudos() {
    // The sort moves the owning pointers and not the nodes, so pointers from bars and loads remain
    // valid; only the positions used by Nudo(i) change.
    std::sort(Nudos.begin(), Nudos.end(), [](const auto& a, const auto& b) { return a->NUMERO < b->NUMERO; });
}

void TTodaLaEstructura::OrdenaBarras() {
    std::sort(Barras.begin(), Barras.end(), [](const auto& a, const auto& b) { return a->NUMERO < b->NUMERO; });
}

void TTodaLaEstructura::OrdenaCargasNudos() {
    // This deletes elements, so a pointer to a null load held by the caller is no longer valid
    // after sorting.
    EliminaCargasNudosNulas();
    // A load without a node counts as -9999 and comes before the numbered ones of its load case.
    auto numero = [](const TCargaNudo& c) { return c.Nudo ? c.Nudo->NUMERO : NumeroSinAsignar; };
    // Load case first, node second: the pairs (2, 1), (1, 7) and (1, 3) end as (1, 3), (1, 7), (2,
    // 1).
    std::sort(CargasNudos.begin(), CargasNudos.end(), [&](const auto& a, const auto& b) {
        if (a->HIPOTESIS != b->HIPOTESIS) return a->HIPOTESIS < b->HIPOTESIS;
        return numero(*a) < numero(*b);
    });
}

void TTodaLaEstructura::OrdenaCargasBarras() {
    EliminaCargasBarrasNulas();
    auto numero = [](const TCargaBarra& c) { return c.Barra ? c.Barra->NUMERO : NumeroSinAsignar; };
    // std::sort is not stable, so several loads of the same bar and load case may change their
    // order among themselves.
    std::sort(CargasBarras.begin(), CargasBarras.end(), [&](const auto& a, const auto& b) {
        if (a->HIPOTESIS != b->HIPOTESIS) return a->HIPOTESIS < b->HIPOTESIS;
        return numero(*a) < numero(*b);
    });
}

// ------------------------------------------------------------ deep copy

// This structure's element of the same number as `e` of the other one; none for none.
static TNudo* Homologo(const TTodaLaEstructura& s, const TNudo* e) { return e ? s.NudoPorNumero(e->NUMERO) : nullptr; }
static TBarra* Homologo(const TTodaLaEstructura& s, const TBarra* e) { return e ? s.BarraPorNumero(e->NUMERO) : nullptr; }

// All former elements of this structure are destroyed, so pointers to them must not be used
// afterwards. Links are resolved by number among what has been copied so far, and with repeated
// numbers they go to the first match.
void TTodaLaEstructura::Copia(const TTodaLaEstructura& s) {
    // The reset below would empty the source if it were this same structure.
    if (&s == this) return;
    Inicializa();
    DESCRIPCION = s.DESCRIPCION;
    PROGRAMA = s.PROGRAMA;
    API = s.API;
    Fecha = s.Fecha;
    PESOPROPIO = s.PESOPROPIO;
    CC6 = s.CC6;
    MODOCALCULO = s.MODOCALCULO;
    ESTRUCTURAESPACIAL = s.ESTRUCTURAESPACIAL;
    NUMERODETABLADEMATERIALGENERAL = s.NUMERODETABLADEMATERIALGENERAL;
    Y24 = s.Y24;
    Y29 = s.Y29;
    ES4 = s.ES4;
    CLASEDESERVICIO = s.CLASEDESERVICIO;
    FUEGO = s.FUEGO;
    DURACIONFUEGO = s.DURACIONFUEGO;
    BETA0FUEGO = s.BETA0FUEGO;
    COEFICIENTESCOMBINACIONESPESOPROPIO = s.COEFICIENTESCOMBINACIONESPESOPROPIO;

    // AnadeNudo keeps numbers from 0 up, which is what lets Homologo find the copied nodes later.
    for (const auto& n : s.Nudos) {
        TNudo* copia = AnadeNudo(n.get());
        // Results are not copied with the structure.
        copia->Desplazamientos.Borra();
        copia->DesplazamientosPandeo.Borra();
        copia->DesplazamientosDinamicos.Borra();
    }
    for (const auto& b : s.Barras) {
        // The ends are corrected in a local bar so that the list never receives one pointing at
        // nodes of the other structure.
        TBarra copia;
        copia.Copia(*b);
        // A missing end stays missing; it is never taken for node 0.
        copia.NudoI = Homologo(*this, b->NudoI);
        copia.NudoJ = Homologo(*this, b->NudoJ);
        AnadeBarra(&copia);
    }
    CopiaHipotesis(s);
    CopiaCargasNudos(s);
    CopiaCargasBarras(s);
    CopiaCombinaciones(s);

    for (const auto& p : s.PlacasZapatas) {
        // A plate is copied only if its node is found here. Transverse forces and deflection
        // limits, further down, are kept even when a link ends up null.
        if (!p->Nudo) continue;
        TPlacaZapata copia;
        copia.Asigna(*p);
        copia.Nudo = Homologo(*this, p->Nudo);
        if (copia.Nudo) AnadePlacaZapata(&copia);
    }
    ValoresCalculoPrecio.Asigna(s.ValoresCalculoPrecio);
    for (const auto& e : s.EsfuerzosTransversales) {
        TEsfuerzoTransversal copia;
        copia.Asigna(*e);
        copia.Barra = Homologo(*this, e->Barra);
        AnadeEsfuerzoTransversal(&copia);
    }
    for (const auto& f : s.FlechasNudosLibres) {
        TTipoFlecha copia;
        copia.Asigna(*f);
        copia.Nudo = Homologo(*this, f->Nudo);
        copia.NudoMenor = Homologo(*this, f->NudoMenor);
        copia.NudoMayor = Homologo(*this, f->NudoMayor);
        copia.Barra = Homologo(*this, f->Barra);
        AnadeFlechaNudoLibre(&copia);
    }
    Temperatura.Asigna(s.Temperatura);
    VigaCarril.Asigna(s.VigaCarril);
    // Whatever Asigna leaves in these two pointers is replaced, so that neither refers to a bar of
    // the other structure.
    VigaCarril.PilarI = Homologo(*this, s.VigaCarril.PilarI);
    VigaCarril.PilarJ = Homologo(*this, s.VigaCarril.PilarJ);
    DatosNaves.Asigna(s.DatosNaves);
    // The contents are copied, not the pointer: each structure owns its own object.
    AccionesClimaticas->Copia(*s.AccionesClimaticas);
    CargasCorreas.Copia(s.CargasCorreas);
    CoeficientesCorreas.Asigna(s.CoeficientesCorreas);
    GeneracionDatosNaves.Asigna(s.GeneracionDatosNaves);
    // These two lists do travel with the copy, unlike the node displacements cleared above.
    CoeficientesCriticosPandeo = s.CoeficientesCriticosPandeo;
    FrecuenciasNaturales = s.FrecuenciasNaturales;
    CopiaPuntosDeVista(s);
    CopiaEntidadesGraficas(s);
}

// The source must be a different structure: the list is emptied before the other one is read. The
// same holds for the copies below that start by clearing their list.
void TTodaLaEstructura::CopiaHipotesis(const TTodaLaEstructura& s) {
    BorraHipotesisTodas();
    for (const auto& h : s.ListaHipotesis) AnadeHipotesis(h.get());
}

// The nodes must already be in this structure. A load whose node number does not exist here is
// still added, with a null node.
void TTodaLaEstructura::CopiaCargasNudos(const TTodaLaEstructura& s) {
    BorraCargasNudos();
    for (const auto& c : s.CargasNudos) {
        TCargaNudo copia;
        copia.Copia(*c);
        copia.Nudo = Homologo(*this, c->Nudo);
        // Goes through the merging addition, so repeated loads of the source for one node and load
        // case arrive as a single summed load.
        AnadeCargaNudo(&copia);
    }
}

void TTodaLaEstructura::CopiaCargasBarras(const TTodaLaEstructura& s) {
    BorraCargasBarras();
    for (const auto& c : s.CargasBarras) {
        TCargaBarra copia;
        copia.Copia(*c);
        // Needs the bars in place; a load whose bar has no counterpart is kept with a null
        // pointer.
        copia.Barra = Homologo(*this, c->Barra);
        AnadeCargaBarra(&copia);
    }
}

void TTodaLaEstructura::CopiaCombinaciones(const TTodaLaEstructura& s) { Combinaciones.Asigna(s.Combinaciones); }

void TTodaLaEstructura::CopiaPuntosDeVista(const TTodaLaEstructura& s) {
    BorraPuntosDeVista();
    for (const auto& v : s.PuntosDeVista) AnadePuntoDeVista(v.get());
}

void TTodaLaEstructura::CopiaEntidadesGraficas(const TTodaLaEstructura& s) {
    BorraEntidadesGraficas();
    for (const auto& l : s.EntidadesGraficas) AnadeEntidadGrafica(l.get());
}

// Replaces the loading and keeps this structure's nodes and bars, to which the new loads are
// attached by number. The temperature data are not part of it.
void TTodaLaEstructura::CopiaCargas(const TTodaLaEstructura& s) {
    CopiaHipotesis(s);
    CopiaCargasNudos(s);
    CopiaCargasBarras(s);
    CopiaCombinaciones(s);
}
