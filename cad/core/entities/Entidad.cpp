/*
 * Stores the entities of a drawing, hands out their handles and keeps the current drawing that the
 * rest of the core reaches through DibujoActual(). ALMACENA_ENTIDAD copies a template and Almacena
 * gives the copy a free handle and appends it. Block member lists and block extents are caches
 * filled on demand from array positions, so operations that move or drop entries must call
 * BloquesCambiados. The base entity supplies neutral answers that derived types override, and the
 * point helpers at the end do the geometry of edits.
 */
#include "cad/core/entities/Entidades.h"

#include "platform/base/Biblioteca.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cad {

DibujoLleno::DibujoLleno() : std::runtime_error("ALMACENA_ENTIDAD  Error : 9\nCausa : Indice fuera de rango") {}

// The font folder is set here and not in BORRA_DIBUJO, so emptying the drawing keeps it.
DIBUJO::DIBUJO() : CarpetaFuentes(plataforma::CarpetaPrograma()) {
    entidades_.resize(1);
    BORRA_DIBUJO();
}

// Defined here because the header knows BASE_ENTIDAD by name alone, and destroying the array needs
// the complete type.
DIBUJO::~DIBUJO() = default;

// Entry 0 and positions out of range answer null. The array keeps ownership, so the pointer lasts
// no longer than the entity's stay in it.
BASE_ENTIDAD* DIBUJO::operator[](int i) const {
    return i >= 1 && i < static_cast<int>(entidades_.size()) ? entidades_[static_cast<size_t>(i)].get() : nullptr;
}

namespace {
constexpr int HANDLES_BAJOS = 1 << 22;
}

// A small number past the end of the flags has not been taken yet. Negative numbers are looked up
// in the set.
bool DIBUJO::HandleTomado(int h) const {
    if (h >= 0 && h < HANDLES_BAJOS) return static_cast<size_t>(h) < handlesBajos_.size() && handlesBajos_[static_cast<size_t>(h)];
    return handlesAltos_.count(h) != 0;
}

void DIBUJO::TomaHandle(int h) {
    if (h >= 0 && h < HANDLES_BAJOS) {
        // At least doubles, so handles rising one by one do not resize each time: from 100 flags,
        // handle 100 grows them to 200 and handle 500 to 501.
        if (static_cast<size_t>(h) >= handlesBajos_.size()) handlesBajos_.resize(std::max<size_t>(static_cast<size_t>(h) + 1, handlesBajos_.size() * 2));
        handlesBajos_[static_cast<size_t>(h)] = true;
    } else {
        handlesAltos_.insert(h);
    }
}

// Skips held numbers: with the counter at 7 and 8 and 9 held, the answer is 10. The number is not
// marked as held here; Almacena and ReservaHandle do that with TomaHandle.
int DIBUJO::NuevoHandle() {
    do {
        ++CONTADOR_HANDLES;
        if (CONTADOR_HANDLES <= 0) CONTADOR_HANDLES = 1;
    } while (HandleTomado(CONTADOR_HANDLES));
    return CONTADOR_HANDLES;
}

int DIBUJO::ReservaHandle(int h) {
    if (h <= 0 || HandleTomado(h)) h = NuevoHandle();
    TomaHandle(h);
    return h;
}

void DIBUJO::Intercambia(int i, int j) {
    // Positions out of range or equal leave the array and the caches alone.
    if (i < 1 || j < 1 || i > NUMERO_ENTIDADES() || j > NUMERO_ENTIDADES() || i == j) return;
    std::swap(entidades_[static_cast<size_t>(i)], entidades_[static_cast<size_t>(j)]);
    // The members of each block are kept by position.
    BloquesCambiados();
}

int DIBUJO::Almacena(std::unique_ptr<BASE_ENTIDAD> e) {
    // Checked before anything changes, so a refusal leaves the array and the handles as they were.
    if (NUMERO_ENTIDADES() >= MAXIMO_ENTIDADES) throw DibujoLleno();
    // DXF wants every handle once: a copy of a stored entity gets its own.
    if (e->Handle == 0 || HandleTomado(e->Handle)) e->Handle = NuevoHandle();
    TomaHandle(e->Handle);
    // The member lists are not touched: the new entry lies above indiceHasta_, and MiembrosBloque
    // takes it in at its next call.
    entidades_.push_back(std::move(e));
    return NUMERO_ENTIDADES();
}

void DIBUJO::DescartaDesde(int n) {
    if (n < 0 || n >= NUMERO_ENTIDADES()) return;
    // One more than n because entry 0 counts in the size. The lists are then rebuilt, as they may
    // name positions that are gone.
    entidades_.resize(static_cast<size_t>(n) + 1);
    BloquesCambiados();
}

// Destroys the entities and prepared fonts, so pointers from operator[] and tables from
// FuenteEstilo must not be used afterwards.
void DIBUJO::BORRA_DIBUJO() {
    entidades_.clear();
    // Puts back the empty entry 0, on which NUMERO_ENTIDADES, the size less one, depends.
    entidades_.resize(1);
    entidades_.reserve(1024);
    handlesBajos_.clear();
    handlesAltos_.clear();
    BloquesCambiados();
    fuentes_.clear();
    BLOQUE_EN_LECTURA = ESPACIO_MODELO;
    CAPAS.Inicializa();
    ESTILOS.Inicializa();
    VISTAS.Inicializa();
    // A new or read drawing brings its own blocks: old definitions would keep
    // their base points under a same-named block of the new drawing.
    BLOQUES.Vacia();
    VentanaMundo = {0.0f, 0.0f, 100.0f, 100.0f};
    CAPA_ACTUAL = 0;
    FASE_MAXIMA = 1;
    // The held handles were cleared above, so numbering can start over and the next new handle is
    // 1.
    CONTADOR_HANDLES = 0;
    FASE_ACTUAL = 9999999;
}

// Reads just the entries added since the last call: with indiceHasta_ at 40 and 43 entities, it
// looks at 41 to 43. The list returned belongs to the cache: BloquesCambiados destroys it and a
// later call may lengthen it, so do not hold it while storing entities.
const std::vector<int>& DIBUJO::MiembrosBloque(int b) {
    for (int i = indiceHasta_ + 1; i <= NUMERO_ENTIDADES(); ++i) {
        const int bloque = entidades_[static_cast<size_t>(i)]->Bloque;
        if (bloque == ESPACIO_MODELO) continue;
        miembros_[bloque].push_back(i);
        // A new member may widen its block, and every block that inserts it.
        extensiones_.clear();
    }
    indiceHasta_ = NUMERO_ENTIDADES();
    // A block without members gets this shared empty list, so asking adds no entry to the map.
    static const std::vector<int> ninguno;
    const auto i = miembros_.find(b);
    return i == miembros_.end() ? ninguno : i->second;
}

EXTENSION_BLOQUE& DIBUJO::ExtensionBloque(int b) {
    // Called for its effect, not its answer: taking in new members clears the extents, which must
    // happen before a slot is handed out.
    MiembrosBloque(b);
    if (estilosExtensiones_ != ESTILOS.NumeroEstilos()) {
        extensiones_.clear();
        estilosExtensiones_ = ESTILOS.NumeroEstilos();
    }
    // New slots start as Pendiente. Growing the vector can move it, so a reference from an earlier
    // call may no longer hold once blocks are added.
    if (extensiones_.size() < static_cast<size_t>(BLOQUES.NumeroBloques()))
        extensiones_.resize(static_cast<size_t>(BLOQUES.NumeroBloques()));
    // An index without a slot, negative ones included, throws std::out_of_range.
    return extensiones_.at(static_cast<size_t>(b));
}

const fuentes::TIPO_LETRA& DIBUJO::FuenteEstilo(const std::string& nombreEstilo) {
    // The upper-case key lets "Standard" and "STANDARD" share one table. The folder is read when
    // the table is made, so changing CarpetaFuentes later does not affect fonts already prepared.
    auto& f = fuentes_[fuentes::Mayusculas(nombreEstilo)];
    if (!f) {
        f = std::make_unique<fuentes::FuenteEnUso>(CarpetaFuentes);
        f->PreparaFuente(nombreEstilo);
    }
    return f->Tabla();
}

namespace {
// Returns the pointer itself by reference, so that CambiaDibujo can swap it.
std::unique_ptr<DIBUJO>& Actual() {
    static std::unique_ptr<DIBUJO> actual;
    return actual;
}
}  // namespace

DIBUJO& DibujoActual() {
    auto& actual = Actual();
    if (!actual) actual = std::make_unique<DIBUJO>();
    return *actual;
}

std::unique_ptr<DIBUJO> CambiaDibujo(std::unique_ptr<DIBUJO> nuevo) {
    // Makes sure there is a drawing to hand back, so the result is not null even on first use.
    // References taken from the old drawing hold for as long as the caller keeps that result.
    DibujoActual();
    if (!nuevo) nuevo = std::make_unique<DIBUJO>();
    std::swap(Actual(), nuevo);
    return nuevo;
}

PUNTO_PLANO& MUNDO_A_PANTALLA(PUNTO_PLANO& p) { return MUNDO_A_PANTALLA(p, DibujoActual().VentanaMundo, EDITOR().Area); }
PUNTO_PLANO& PANTALLA_A_MUNDO(PUNTO_PLANO& p, int sinSalto) {
    return PANTALLA_A_MUNDO(p, sinSalto, DibujoActual().VentanaMundo, EDITOR().Area);
}

void AJUSTA_VENTANA(DIBUJO& d, int mantiene, float factor) {
    VENTANA_MUNDO& v = d.VentanaMundo;
    // Scales about the centre: factor 2 turns a window from 0 to 100 into 25 to 75, so a factor
    // above 1 brings the drawing closer. The factor divides, so it must not be 0.
    if (mantiene == 0 && factor != 1.0f) {
        const float w = (v.XMAX - v.XMIN) / factor, h = (v.YMAX - v.YMIN) / factor;
        const float cx = (v.XMIN + v.XMAX) * 0.5f, cy = (v.YMIN + v.YMAX) * 0.5f;
        v = {cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f};
    } else if (mantiene == 0) {
        // Starts inside out, so the first box found replaces all four sides.
        VENTANA_MUNDO e{SIN_MINIMO, SIN_MINIMO, -SIN_MINIMO, -SIN_MINIMO};
        bool alguna = false;
        for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
            BASE_ENTIDAD* ent = d[i];
            // Members of blocks are left out because their coordinates are those of the block, not
            // of the drawing.
            if (!ent || ent->Viva != 1 || ent->Bloque != ESPACIO_MODELO) continue;
            PUNTO_PLANO mn, mx;
            ent->LIMITES(mn, mx);
            if (LimitesVacios(mn, mx)) continue;
            alguna = true;
            e.XMIN = MINIMO_REAL(e.XMIN, static_cast<float>(mn.X));
            e.YMIN = MINIMO_REAL(e.YMIN, static_cast<float>(mn.Y));
            e.XMAX = MAXIMO_REAL(e.XMAX, static_cast<float>(mx.X));
            e.YMAX = MAXIMO_REAL(e.YMAX, static_cast<float>(mx.Y));
        }
        // With nothing to measure the box would still be inside out, so a fixed window takes its
        // place.
        v = alguna ? e : VENTANA_MUNDO{0.0f, 0.0f, 500.0f, 300.0f};
    }
    ENCAJA_VENTANA(v, EDITOR().Area, mantiene == 0);
}

// ---- The base entity -------------------------------------------------------

int BASE_ENTIDAD::DA_HANDLE() {
    if (Handle == 0) Handle = DibujoActual().NuevoHandle();
    return Handle;
}

// Copies the base part alone. A derived type must override this, or ALMACENA_ENTIDAD would store
// an entity stripped of its geometry.
std::unique_ptr<BASE_ENTIDAD> BASE_ENTIDAD::Copia() const { return std::make_unique<BASE_ENTIDAD>(*this); }

// The handle is copied too, so both entities carry the same number until one is stored and
// Almacena finds it held.
void BASE_ENTIDAD::ASIGNA(const BASE_ENTIDAD& e) {
    Capa = e.Capa, Viva = e.Viva, Bloque = e.Bloque, Fase = e.Fase;
    Duracion = e.Duracion, DuracionFase = e.DuracionFase, Handle = e.Handle;
}

// From here to AFIN, most defaults do nothing or answer 0, so a command can call an operation on
// an entity that does not support it.
std::string BASE_ENTIDAD::LISTA() { return {}; }
void BASE_ENTIDAD::REPRESENTA(int, SALIDA_HPGL*) {}
void BASE_ENTIDAD::MODIFICA(const BASE_ENTIDAD&) {}
void BASE_ENTIDAD::BORRA() {
    // Comes before Viva is cleared, since Visible() answers false for a dead entity. The entity
    // stays in the array, so other positions do not shift.
    Quita();
    Viva = 0;
    PON_MODO_DIBUJO(4);
}
void BASE_ENTIDAD::GIRA(const PUNTO_PLANO&, float) {}
void BASE_ENTIDAD::ESCALA(const PUNTO_PLANO&, float) {}
void BASE_ENTIDAD::PARALELA(const PUNTO_PLANO&, float) {}
void BASE_ENTIDAD::DIVIDE(int) {}
int BASE_ENTIDAD::RECORTA(const PUNTO_PLANO&, BASE_ENTIDAD&) { return 0; }
int BASE_ENTIDAD::CORTA_EN_PUNTO(const PUNTO_PLANO&, const PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::ALARGA(const PUNTO_PLANO&, BASE_ENTIDAD&) { return 0; }
void BASE_ENTIDAD::DESPLAZA(const PUNTO_PLANO&, const PUNTO_PLANO&) {}
void BASE_ENTIDAD::ESTIRA(const PUNTO_PLANO&, const PUNTO_PLANO&, const PUNTO_PLANO&, const PUNTO_PLANO&) {}
void BASE_ENTIDAD::SIMETRIA(const PUNTO_PLANO&, const PUNTO_PLANO&) {}
int BASE_ENTIDAD::PARTE() { return 0; }
int BASE_ENTIDAD::EN_VENTANA(const PUNTO_PLANO&, const PUNTO_PLANO&, int) { return 0; }
// An empty box makes AJUSTA_VENTANA pass over an entity that has no extents of its own.
void BASE_ENTIDAD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) { PonLimitesVacios(minimo, maximo); }
int BASE_ENTIDAD::PUNTO_FINAL(PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_CERCANO(PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_MEDIO(PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_INSERCION(PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_CENTRO(PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_PERPENDICULAR(const PUNTO_PLANO&, PUNTO_PLANO&) { return 0; }
int BASE_ENTIDAD::PUNTO_TANGENTE(const PUNTO_PLANO&, PUNTO_PLANO&) { return 0; }
void BASE_ENTIDAD::GRABA_DXF(int, std::string&) {}
void BASE_ENTIDAD::TRANSFORMA(const TRANSFORMACION_INSERCION&) {}
// An entity without parts yields one copy of itself, which the list owns.
void BASE_ENTIDAD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }
void BASE_ENTIDAD::AFIN(const PUNTO_PLANO[2], const PUNTO_PLANO[2]) {}

// Draws the entity again in mode 15 and leaves that mode set; the caller must put back another, as
// BORRA and Redibuja do with 4.
void BASE_ENTIDAD::Quita() {
    PON_MODO_DIBUJO(15);
    REPRESENTA(-1);
}

void BASE_ENTIDAD::Redibuja() {
    PON_MODO_DIBUJO(4);
    REPRESENTA(-1);
}

bool BASE_ENTIDAD::Visible() const { return Viva == 1 && !CAPAS().EstaApagada(Capa); }

// -1 means the layer's colour and -2 means colour 2; another value is itself the colour.
int BASE_ENTIDAD::ColorModo(int modo) const {
    if (modo == -1) return CAPAS().DaColor(Capa);
    return modo == -2 ? 2 : modo;
}

void BASE_ENTIDAD::PonPlumaCapa(int modo) const {
    PON_COLOR_PLUMA(CAPAS().DaColor(Capa));
    PON_TIPO_LINEA_PLUMA(CAPAS().DaTipoLinea(Capa));
    PON_GROSOR_PLUMA(CAPAS().DaGrosor(Capa));
    // Replaces the colour alone, so the layer's line type and width hold in a special mode too.
    if (modo != -1) PON_COLOR_PLUMA(ColorModo(modo));
}

// Replaces what texto held. The handle is written in hexadecimal: 26 appears as "1a".
void BASE_ENTIDAD::ListaCapaYHandle(std::string& texto, const std::string& primera) const {
    texto = primera + " en la capa " + CAPAS().DaNombre(Capa) + "\n";
    texto += "Handle : " + FormatoX(Handle) + "\n";
}

// Rounds the shift to 32 bits, not the point. Points moved with the same pair get the same shift,
// so a shape is not bent by the rounding.
PUNTO_PLANO Desplazamiento32(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    return {static_cast<float>(hasta.X - desde.X), static_cast<float>(hasta.Y - desde.Y)};
}

void EscalaPunto(PUNTO_PLANO& p, const PUNTO_PLANO& base, float factor) {
    // Distance and angle are taken before p is overwritten. With base (0, 0), p = (3, 4) and
    // factor 2, the distance 5 becomes 10 and p lands on (6, 8), to float precision.
    const float d = static_cast<float>(DISTANCIA_PUNTOS(base, p));
    const float a = static_cast<float>(ANGULO_PUNTOS(base, p));
    PUNTO_POLAR(base, p, 1.0f, static_cast<double>(d) * factor, a);
}

void GiraEnSitio(PUNTO_PLANO& p, const PUNTO_PLANO& centro, float angulo) {
    // p is both the source and the result of the turn, so the old value is passed as a copy.
    const PUNTO_PLANO antes = p;
    GIRA_PUNTO(p, centro, antes, angulo);
}

void DesplazaPunto(PUNTO_PLANO& p, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    const PUNTO_PLANO d = Desplazamiento32(desde, hasta);
    p = {p.X + d.X, p.Y + d.Y};
}

void EstiraPunto(PUNTO_PLANO& p, const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde,
                 const PUNTO_PLANO& hasta) {
    // Points outside the window stay put, which is what stretches a shape that has points on both
    // sides of it.
    if (PUNTO_EN_RECTANGULO(p, w1, w2)) DesplazaPunto(p, desde, hasta);
}

void PonLimitesVacios(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    minimo = {SIN_MINIMO, SIN_MINIMO};
    maximo = {-SIN_MINIMO, -SIN_MINIMO};
}

int ALMACENA_ENTIDAD(BASE_ENTIDAD& plantilla, DIBUJO& d) {
    // Tested here as well as in Almacena, so a refused arc keeps its angles and no copy is made.
    if (d.NUMERO_ENTIDADES() >= MAXIMO_ENTIDADES) throw DibujoLleno();
    if (auto* arco = dynamic_cast<ARCOD*>(&plantilla)) {
        // The template itself is changed. fmod keeps the sign: 450 becomes 90, 360 becomes 0 and
        // -90 stays -90.
        arco->AnguloInicial = std::fmod(arco->AnguloInicial, 360.0);
        arco->AnguloFinal = std::fmod(arco->AnguloFinal, 360.0);
    }
    // A new handle goes to the copy, not to the template, so the caller reaches the stored entity
    // by the index returned.
    return d.Almacena(plantilla.Copia());
}

}  // namespace cad
