/*
 * Keeps each table as a vector of records that is searched from the front by name. Adding looks
 * the name up first: a known layer, style or view is overwritten in its place, a known block is
 * returned untouched, and an unknown name is appended. Searches answer -1 for no match, and the
 * record getters turn that index into a null pointer, so the two can be chained. Empty layer and
 * view names are refused with a message, while styles and blocks get a substitute name.
 */
#include "cad/core/tables/Tablas.h"

#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

namespace cad {

namespace {

// Static, so that DaNombre can return a reference into it. Its values match the layer that
// TCAPAS::Inicializa creates and must change together with it.
const CAPA_BASICA& CapaPorDefecto() {
    static const CAPA_BASICA capa{"0", 0, 1, 1, 1, false};
    return capa;
}

const std::string& TextoVacio() {
    static const std::string vacio;
    return vacio;
}

// "nueva\nresto" becomes "nueva"; a name without a line break comes back whole.
std::string CortaEnSaltoDeLinea(const std::string& nombre) {
    const auto salto = nombre.find('\n');
    return salto == std::string::npos ? nombre : nombre.substr(0, salto);
}

// The length test settles most comparisons without building two upper-cased copies.
bool MismoNombre(const std::string& a, const std::string& b) {
    return a.size() == b.size() && plataforma::AMayusculas(a) == plataforma::AMayusculas(b);
}

// 'a' (97) becomes 'A' (65). Bytes outside a to z, including those of accented letters, pass
// unchanged whatever the locale.
char MayusculaAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool MismoNombreAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (MayusculaAscii(a[i]) != MayusculaAscii(b[i])) return false;
    return true;
}

// The sign is tested before the cast, which would turn -1 into a huge index. The pointer leads
// into the vector, so an append that reallocates or a clear leaves it dangling.
template <typename T>
const T* Registro(const std::vector<T>& lista, int i) {
    return i >= 0 && i < static_cast<int>(lista.size()) ? &lista[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const CAPA_BASICA* TCAPAS::DaCapa(int i) const { return Registro(capas_, i); }
// Removing const is allowed here because this overload runs on a non-const table, whose records
// are not const either.
CAPA_BASICA* TCAPAS::DaCapa(int i) { return const_cast<CAPA_BASICA*>(Registro(capas_, i)); }

const std::string& TCAPAS::DaNombre(int i) const {
    const auto* c = DaCapa(i);
    return c ? c->Nombre : CapaPorDefecto().Nombre;
}
int TCAPAS::DaColor(int i) const { const auto* c = DaCapa(i); return (c ? c : &CapaPorDefecto())->Color; }
int TCAPAS::DaTipoLinea(int i) const { const auto* c = DaCapa(i); return (c ? c : &CapaPorDefecto())->TipoLinea; }
int TCAPAS::DaGrosor(int i) const { const auto* c = DaCapa(i); return (c ? c : &CapaPorDefecto())->Grosor; }
int TCAPAS::DaGrosorImpresion(int i) const {
    const auto* c = DaCapa(i);
    return (c ? c : &CapaPorDefecto())->GrosorImpresion;
}
bool TCAPAS::EstaApagada(int i) const { const auto* c = DaCapa(i); return c ? c->Apagada : false; }

// The reference returned is to the argument, not to the stored name, so it lasts no longer than
// the caller's string.
const std::string& TCAPAS::PonNombre(int i, const std::string& nombre) {
    if (auto* c = DaCapa(i)) c->Nombre = nombre;
    return nombre;
}
// Like the other setters, this ignores an index that names no layer. The value is stored as given;
// reading a negative colour as "off" belongs to AnadeCapa.
void TCAPAS::PonColor(int i, int valor) { if (auto* c = DaCapa(i)) c->Color = valor; }
void TCAPAS::PonTipoLinea(int i, int codigo) { if (auto* c = DaCapa(i)) c->TipoLinea = codigo; }
void TCAPAS::PonGrosor(int i, int ancho) { if (auto* c = DaCapa(i)) c->Grosor = ancho; }
void TCAPAS::PonGrosorImpresion(int i, int peso) { if (auto* c = DaCapa(i)) c->GrosorImpresion = peso; }
void TCAPAS::PonApagada(int i, bool apagada) { if (auto* c = DaCapa(i)) c->Apagada = apagada; }

int TCAPAS::AnadeCapa(const std::string& nombre, int color, int tipoLinea, int grosor, int grosorImpresion) {
    if (nombre.empty()) {
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, "Nombre de capa no válido", plataforma::TipoMensaje::Aviso);
        return -1;
    }
    int i = BuscaCapa(nombre);
    if (i < 0) {
        capas_.emplace_back();
        i = NumeroCapas() - 1;
    }
    // Taken after the append, which may have moved the records.
    CAPA_BASICA& c = capas_[static_cast<size_t>(i)];
    // A redefinition also takes the new spelling: "ejes" followed by "EJES" leaves "EJES".
    c.Nombre = nombre;
    // -5 gives an off layer of colour 5. A colour of 0 or more switches a redefined layer on
    // again.
    c.Apagada = color < 0;
    c.Color = color < 0 ? -color : color;
    c.TipoLinea = tipoLinea;
    c.Grosor = grosor;
    c.GrosorImpresion = grosorImpresion;
    return i;
}

// A missing layer is created just for anade equal to 1; other values make this a plain search that
// may give -1.
int TCAPAS::BuscaOAnadeCapa(const std::string& nombre, int anade) {
    const std::string n = CortaEnSaltoDeLinea(nombre);
    const int i = BuscaCapa(n);
    if (i >= 0 || anade != 1) return i;
    return AnadeCapa(n, 0, 1, 1, 1);
}

int TCAPAS::BuscaCapa(const std::string& nombre) const {
    for (int i = 0; i < NumeroCapas(); ++i)
        if (MismoNombre(capas_[static_cast<size_t>(i)].Nombre, nombre)) return i;
    return -1;
}

const CAPA_BASICA* TCAPAS::BuscaCapaPorNombre(const std::string& nombre) const { return DaCapa(BuscaCapa(nombre)); }

// The records themselves are copied, so indices carry over and later changes to one table do not
// reach the other.
void TCAPAS::Copia(const TCAPAS& otra) {
    if (&otra != this) capas_ = otra.capas_;
}

// Clearing first guarantees that layer "0" gets index 0.
void TCAPAS::Inicializa() {
    capas_.clear();
    AnadeCapa("0", 0, 1, 1, 1);
}

const ESTILO_BASICO* TESTILOS::DaEstilo(int i) const { return Registro(estilos_, i); }
const std::string& TESTILOS::DaNombre(int i) const {
    const auto* e = DaEstilo(i);
    return e ? e->Nombre : TextoVacio();
}
const std::string& TESTILOS::DaFuente(int i) const {
    const auto* e = DaEstilo(i);
    return e ? e->Fuente : TextoVacio();
}

int TESTILOS::AnadeEstilo(const std::string& nombre, const std::string& fuente) {
    const std::string n = nombre.empty() ? std::string("STANDARD") : nombre;
    int i = BuscaEstilo(n);
    if (i < 0) {
        estilos_.emplace_back();
        i = NumeroEstilos() - 1;
    }
    ESTILO_BASICO& e = estilos_[static_cast<size_t>(i)];
    e.Nombre = n;
    // The font is replaced only by a non-empty text, so BuscaOAnadeEstilo, which passes "",
    // creates a style with no font.
    if (!fuente.empty()) e.Fuente = fuente;
    return i;
}

// The search does not read an empty name as "STANDARD"; AnadeEstilo does. So "" gives -1 unless
// anade is 1, and then the index of "STANDARD".
int TESTILOS::BuscaOAnadeEstilo(const std::string& nombre, int anade) {
    const std::string n = CortaEnSaltoDeLinea(nombre);
    const int i = BuscaEstilo(n);
    if (i >= 0 || anade != 1) return i;
    return AnadeEstilo(n, "");
}

int TESTILOS::BuscaEstilo(const std::string& nombre) const {
    for (int i = 0; i < NumeroEstilos(); ++i)
        if (MismoNombre(estilos_[static_cast<size_t>(i)].Nombre, nombre)) return i;
    return -1;
}

void TESTILOS::Inicializa() {
    estilos_.clear();
    AnadeEstilo("STANDARD", "");
}

const BLOQUE_BASICO* TBLOQUES::DaBloque(int i) const { return Registro(bloques_, i); }
const std::string& TBLOQUES::DaNombre(int i) const {
    const auto* b = DaBloque(i);
    return b ? b->Nombre : TextoVacio();
}
// There is no default point to lend for writing, so a bad index throws std::out_of_range; a
// negative one becomes huge in the cast and throws too.
PUNTO_PLANO& TBLOQUES::DaPuntoBase(int i) { return bloques_.at(static_cast<size_t>(i)).PuntoBase; }
const PUNTO_PLANO& TBLOQUES::DaPuntoBase(int i) const { return bloques_.at(static_cast<size_t>(i)).PuntoBase; }

int TBLOQUES::AnadeBloque(const PUNTO_PLANO& base, const std::string& nombre, int capa) {
    if (const int i = BuscaBloque(nombre); i >= 0) return i;
    BLOQUE_BASICO b;
    // The number is the count plus one: with two blocks in the table, the nameless third is
    // "BLOQUE3".
    b.Nombre = nombre.empty() ? "BLOQUE" + std::to_string(NumeroBloques() + 1) : nombre;
    b.PuntoBase = base;
    b.Capa = capa;
    bloques_.push_back(std::move(b));
    return NumeroBloques() - 1;
}

int TBLOQUES::BuscaBloque(const std::string& nombre) const {
    for (int i = 0; i < NumeroBloques(); ++i)
        if (MismoNombreAscii(bloques_[static_cast<size_t>(i)].Nombre, nombre)) return i;
    return -1;
}

const VISTA_BASICA* TVISTAS::DaVista(int i) const { return Registro(vistas_, i); }

int TVISTAS::AnadeVista(const VISTA_BASICA& vista) {
    if (vista.Nombre.empty()) {
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, "Nombre de vista no válido", plataforma::TipoMensaje::Aviso);
        return -1;
    }
    int i = BuscaVista(vista.Nombre);
    if (i < 0) {
        vistas_.push_back(vista);
        return NumeroVistas() - 1;
    }
    // The whole record is replaced, the spelling of the name included.
    vistas_[static_cast<size_t>(i)] = vista;
    return i;
}

int TVISTAS::BuscaVista(const std::string& nombre) const {
    for (int i = 0; i < NumeroVistas(); ++i)
        if (MismoNombre(vistas_[static_cast<size_t>(i)].Nombre, nombre)) return i;
    return -1;
}

const VISTA_BASICA* TVISTAS::BuscaVistaPorNombre(const std::string& nombre) const { return DaVista(BuscaVista(nombre)); }

}  // namespace cad
