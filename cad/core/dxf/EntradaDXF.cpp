/*
 * Looks at the raw bytes of a DXF before its records are read: sorts them into empty, binary or
 * text, checks the closing pair, and finds the version that decides the encoding of the texts.
 * These checks work on views of the caller's buffer and keep no state. The counter of record types
 * is the one part with state: it adds up the types handed to it, and its text then becomes the
 * body of the message on what was omitted.
 */
#include "cad/core/dxf/EntradaDXF.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

// NUL and Ctrl-Z count as blanks, so padding or an old DOS end mark after EOF does not hide it.
bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a' || c == '\0'; }

std::string_view Recorta(std::string_view s) {
    while (!s.empty() && Blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blanco(s.back())) s.remove_suffix(1);
    return s;
}

// The last line that holds anything before position 'fin'; fin moves to its start.
std::string_view UltimaLineaLlena(std::string_view t, size_t& fin) {
    // The search starts at fin - 1, so the newline left at fin is not found again. With "0\nEOF\n"
    // the first call returns "EOF" and leaves fin at 1, the second returns "0" and leaves it at 0.
    while (fin > 0) {
        const size_t ini = t.rfind('\n', fin - 1);
        const size_t desde = ini == std::string_view::npos ? 0 : ini + 1;
        const std::string_view l = Recorta(t.substr(desde, fin - desde));
        fin = ini == std::string_view::npos ? 0 : ini;
        if (!l.empty()) return l;
    }
    return {};
}

}  // namespace

ClaseDXF ClaseFicheroDXF(std::string_view t) {
    if (t.substr(0, 18) == "AutoCAD Binary DXF") return ClaseDXF::Binario;
    return Recorta(t).empty() ? ClaseDXF::Vacio : ClaseDXF::Texto;
}

bool TerminaEnEOF(std::string_view t) {
    size_t fin = t.size();
    // The scan runs backwards, so the value comes out first and its group code second.
    const std::string_view valor = UltimaLineaLlena(t, fin);
    const std::string_view codigo = UltimaLineaLlena(t, fin);
    return valor == "EOF" && (codigo == "0" || codigo == "+0" || codigo == "00" || codigo == "000");
}

std::string VersionDXF(std::string_view t) {
    // Only the header is looked at: $ACADVER comes near the start.
    const size_t fin = std::min(t.find("ENDSEC"), t.size());
    // Without an ENDSEC the minimum above is the size, and the whole text is searched.
    const size_t p = t.substr(0, fin).find("$ACADVER");
    if (p == std::string_view::npos) return {};
    // The variable's name line, its group code line (1), then the value line.
    size_t linea = t.find('\n', p);
    // Pass 0 steps over the group code, pass 1 cuts out the value: "$ACADVER\n1\nAC1021\n" gives
    // "AC1021". A text that stops before the value line falls through to the empty result.
    for (int i = 0; i < 2 && linea != std::string_view::npos; ++i) {
        const size_t siguiente = t.find('\n', linea + 1);
        if (i == 1) {
            const size_t hasta = siguiente == std::string_view::npos ? t.size() : siguiente;
            return std::string(Recorta(t.substr(linea + 1, hasta - linea - 1)));
        }
        linea = siguiente;
    }
    return {};
}

bool TextosEnUtf8(std::string_view version) {
    // "AC" and four digits; later versions count up.
    if (version.size() != 6 || version.substr(0, 2) != "AC") return false;
    // Comparing characters agrees with comparing numbers because both sides have four digits:
    // "1018" < "1021" < "1032".
    return version.substr(2) >= "1021";
}

void RecuentoTipos::Anade(std::string_view tipo, int n) {
    const std::string_view t = Recorta(tipo);
    // Types that share their first 40 bytes are added to one count.
    const std::string nombre = t.empty() ? std::string("(sin tipo)") : std::string(t.substr(0, 40));
    cuenta_[nombre] += n;
}

int RecuentoTipos::Total() const {
    int n = 0;
    for (const auto& [tipo, c] : cuenta_) n += c;
    return n;
}

int RecuentoTipos::Cuenta(std::string_view tipo) const {
    const auto i = cuenta_.find(tipo);
    return i == cuenta_.end() ? 0 : i->second;
}

std::string RecuentoTipos::Texto() const {
    std::vector<std::pair<std::string, int>> v(cuenta_.begin(), cuenta_.end());
    // The map delivers the names in order, and the stable sort keeps that order among equal
    // counts.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string t;
    for (const auto& [tipo, c] : v) t += (t.empty() ? "" : ", ") + std::to_string(c) + " " + tipo;
    return t;
}

bool EsRegistroDeEstructura(std::string_view tipo) {
    static constexpr std::string_view estructura[] = {"VERTEX", "SEQEND", "BLOCK", "ENDBLK", "SECTION", "ENDSEC", "EOF"};
    const std::string_view t = Recorta(tipo);
    return std::find(std::begin(estructura), std::end(estructura), t) != std::end(estructura);
}

std::string TextoOmitidos(const RecuentoTipos& omitidos) { return "Se han omitido: " + omitidos.Texto(); }

std::string TextoClase(ClaseDXF clase) {
    switch (clase) {
        case ClaseDXF::Vacio: return "está vacío";
        case ClaseDXF::Binario: return "es un DXF binario; guárdelo como DXF de texto (ASCII) para abrirlo";
        case ClaseDXF::Texto: break;
    }
    return {};
}

}  // namespace cad
