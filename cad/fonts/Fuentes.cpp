/*
 * Fills one glyph table with the font of a text style. FuenteEnUso::PreparaFuente first has
 * CARGA_FUENTE write a built-in font, or "TXT" when the name is not listed; in that second case it
 * lays a .QLF file from the fonts folder over the result. The table holds just the style prepared
 * last, so a style must be prepared before its glyphs are read. File contents stay cached by
 * upper-case name until Olvida.
 */
#include "cad/fonts/Fuentes.h"

#include "cad/fonts/FuentesIncorporadas.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fuentes {

namespace {

constexpr std::array<const char*, NUMERO_NOMBRES_FUENTE> NOMBRES{
    "",        "COMPLEX", "CYRILLIC", "CYRILTLC", "GOTHICE", "GOTHICG", "GOTHICI", "GREEKC",
    "GREEKS",  "ISO",     "ITALIC",   "ITALICC",  "ITALICT", "MONOTXT", "ROMANC",  "ROMAND",
    "ROMANS",  "ROMANT",  "SCRIPTC",  "SCRIPTS",  "SIMPLEX", "STANDARD", "SYASTRO", "SYMAP",
    "SYMATH",  "SYMETEO", "SYMUSIC",  "TXT",      "ARIAL",   "ULTIMO__"};

// Position of "TXT" in NOMBRES (the fourth row starts at 24 with "SYMATH"); a name inserted before
// it shifts this value.
constexpr int ENTRADA_TXT = 27;

void EscribeGlifos(std::string_view nombre, TIPO_LETRA& tabla) {
    if (nombre == "STANDARD") nombre = "TXT";
    for (const FuenteIncorporada& fuente : FUENTES_INCORPORADAS()) {
        if (fuente.nombre != nombre) continue;
        for (const GlifoIncorporado& g : fuente.glifos)
            tabla.Asigna(g.codigo, fuente.bytes.subspan(g.inicio, g.longitud));
        return;
    }
}

}  // namespace

std::string DA_NOMBRE_FUENTE(int i) {
    if (i < 0 || i >= NUMERO_NOMBRES_FUENTE) return {};
    return NOMBRES[static_cast<std::size_t>(i)];
}

// The match is exact, so callers pass upper case. The search starts at 1: an empty name never
// matches entry 0 but gets the "TXT" glyphs and a return of 0.
int CARGA_FUENTE(const std::string& nombre, TIPO_LETRA& tabla) {
    int entrada = ENTRADA_TXT;
    int encontrada = 0;
    for (int i = 1; i < NUMERO_NOMBRES_FUENTE; ++i) {
        if (nombre == NOMBRES[static_cast<std::size_t>(i)]) {
            entrada = i;
            encontrada = 1;
            break;
        }
    }
    // "ARIAL" and the end mark have no glyphs: the table stays as it was.
    EscribeGlifos(NOMBRES[static_cast<std::size_t>(entrada)], tabla);
    return encontrada;
}

// Changes ASCII letters only, whatever the locale; accented bytes pass through unchanged.
std::string Mayusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

std::optional<std::filesystem::path> BuscaFicheroFuente(const std::filesystem::path& carpeta,
                                                        const std::string& nombre) {
    // A style name comes from the drawing: it names a file of the fonts folder, never a path.
    if (nombre.empty() || nombre.find_first_of("/\\") != std::string::npos || nombre.find("..") != std::string::npos ||
        nombre.find('\0') != std::string::npos)
        return std::nullopt;
    const std::string buscado = Mayusculas(nombre + ".QLF");
    std::error_code ec;
    // The folder is scanned so that "romans.qlf" answers to "Romans" even where file names are
    // case-sensitive. A missing folder sets ec and ends in nullopt, not an exception.
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (Mayusculas(it->path().filename().string()) != buscado) continue;
        std::error_code ecTipo;
        if (it->is_regular_file(ecTipo)) return it->path();
    }
    return std::nullopt;
}

FuenteEnUso::FuenteEnUso(std::filesystem::path carpetaFuentes)
    : carpeta_(std::move(carpetaFuentes)), tabla_(std::make_unique<TIPO_LETRA>()) {}

void FuenteEnUso::Olvida() {
    estiloCargado_.reset();
    ficheros_.clear();
    ficherosLeidos_ = 0;
}

const std::vector<std::uint8_t>* FuenteEnUso::ContenidoFichero(const std::string& nombre) {
    const std::string clave = Mayusculas(nombre);
    auto hallado = ficheros_.find(clave);
    if (hallado != ficheros_.end()) return hallado->second.empty() ? nullptr : &hallado->second;
    // The entry is made before the search, so a missing file stays as an empty vector and the
    // folder is not scanned for it again.
    std::vector<std::uint8_t>& contenido = ficheros_[clave];
    if (const auto ruta = BuscaFicheroFuente(carpeta_, nombre)) {
        std::ifstream entrada(*ruta, std::ios::binary);
        if (entrada) {
            contenido.resize(TAMANO_TABLA);
            entrada.read(reinterpret_cast<char*>(contenido.data()), TAMANO_TABLA);
            // A shorter file is taken as far as it goes.
            contenido.resize(static_cast<std::size_t>(std::max<std::streamsize>(entrada.gcount(), 0)));
            ++ficherosLeidos_;
        }
    }
    return contenido.empty() ? nullptr : &contenido;
}

void FuenteEnUso::PreparaFuente(const std::string& nombreEstilo) {
    // Compares the name as spelled: "Romans" after "ROMANS" loads again.
    if (estiloCargado_ && *estiloCargado_ == nombreEstilo) return;
    std::string nombre = Mayusculas(nombreEstilo);
    if (nombre == "STANDARD") nombre = "TXT";
    if (CARGA_FUENTE(nombre, *tabla_) != 1) {
        // Not built in: the style's font file, else the file "TXT.QLF"; without
        // either the glyphs of "TXT" just written stay.
        const std::vector<std::uint8_t>* contenido = ContenidoFichero(nombre);
        if (!contenido) contenido = ContenidoFichero("TXT");
        // A file shorter than the table replaces only its first bytes; the rest keeps the "TXT"
        // data written above.
        if (contenido) std::copy(contenido->begin(), contenido->end(), tabla_->Bloque().begin());
    }
    estiloCargado_ = nombreEstilo;
}

}  // namespace fuentes
