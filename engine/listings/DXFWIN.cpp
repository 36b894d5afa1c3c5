/*
 * Builds a DXF drawing in memory as a list of lines and writes it to disk only when it is closed.
 * AbreDXF writes the header and opens the ENTITIES section, the Graba functions append entities
 * and widen the extents, and CierraDXF ends the section and saves. A DXF file alternates group
 * codes and values, one per line, so each addition must keep the lines in pairs. The header's
 * extents are placeholders until Cierra knows the real ones.
 */
#include "engine/listings/DXFWIN.h"

#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/FicheroTemporal.h"

#include <cerrno>
#include <charconv>
#include <cmath>

namespace motor::DXFWIN {

void FicheroDXF::Linea(std::string_view s) { lineas_.emplace_back(s); }

void FicheroDXF::Texto(std::string_view s) { lineas_.push_back(LimpiaTexto(s)); }

void FicheroDXF::Alcanza(float x, float y) {
    xmin_ = std::min(xmin_, x), ymin_ = std::min(ymin_, y);
    xmax_ = std::max(xmax_, x), ymax_ = std::max(ymax_, y);
}

void FicheroDXF::LugarExtension(bool maximo) { (maximo ? lugarMaximo_ : lugarMinimo_) = static_cast<long>(lineas_.size()) + 1; }

void FicheroDXF::Cierra(const char* etiqueta) {
    // Nothing drawn: the extents stay those of an empty sheet.
    const bool dibujado = xmin_ <= xmax_;
    // A negative place means that LugarExtension was not called for that corner, so there is
    // nothing to fill in.
    if (lugarMinimo_ >= 0 && lugarMaximo_ >= 0) {
        lineas_[lugarMinimo_] = dibujado ? FormateaPlano(xmin_) : "0";
        lineas_[lugarMinimo_ + 2] = dibujado ? FormateaPlano(ymin_) : "0";
        lineas_[lugarMaximo_] = dibujado ? FormateaPlano(xmax_) : "100";
        lineas_[lugarMaximo_ + 2] = dibujado ? FormateaPlano(ymax_) : "100";
    }
    texto_.clear();
    for (const std::string& l : lineas_) texto_ += l + "\r\n";
    // Written beside and renamed over the old drawing when whole: a full disk
    // leaves the user's previous drawing as it was.
    if (const int error = plataforma::GrabaSeguro(ruta_, texto_))
        throw ErrorMotor(etiqueta, error == ENOSPC ? CodigoError::DiscoLleno : CodigoDeSistema(error, true));
}

std::string FormateaNumeroDXF(float v) {
    char t[48];
    // Nine decimals give ten significant digits, enough to read the same float back, and to_chars
    // ignores the locale, so the separator stays a point. 1.5 becomes 1.500000000E+00.
    const auto r = std::to_chars(t, t + sizeof t, static_cast<double>(v), std::chars_format::scientific, 9);
    std::string s(t, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string FormateaPlano(float v) { return EXPORTA::FormateaReal(v); }

std::string LimpiaTexto(std::string_view s) {
    std::string r(s);
    // A line break inside a text would split it in two and shift all the code and value pairs
    // after it. The cast to unsigned keeps accented bytes above 127, which a signed char would
    // hold as negative numbers and so turn into blanks.
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return r;
}

// Cuts the name at the first point after the last separator, so points in folder names do no harm:
// "planos.v1/viga.a.txt" gives "planos.v1/viga.DXF".
std::string NombreDXF(const std::string& nombre) {
    if (nombre.empty()) return "H.DXF";
    const size_t barra = nombre.find_last_of("/\\");
    const size_t inicio = barra == std::string::npos ? 0 : barra + 1;
    const size_t punto = nombre.find('.', inicio);
    return nombre.substr(0, punto == std::string::npos ? nombre.size() : punto) + ".DXF";
}

void GrabaCabecera(FicheroDXF& f) {
    // The code page of the texts' bytes, so that readers show their accents.
    for (const char* l : {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9", "$DWGCODEPAGE",
                          "  3", "ANSI_1252", "  9", "$INSBASE",
                          " 10", "0.0", " 20", "0.0", " 30", "0.0", "  9", "$EXTMIN"})
        f.Linea(l);
    // Must stand directly before the loop that adds the coordinates, since it records a place
    // relative to the next line; the same holds for the maximum below.
    f.LugarExtension(false);
    for (const char* l : {" 10", "0", " 20", "0", "  9", "$EXTMAX"}) f.Linea(l);
    f.LugarExtension(true);
    for (const char* l : {" 10", "100", " 20", "100", "  0", "ENDSEC"}) f.Linea(l);
}

FicheroDXF AbreDXF(const std::string& nombre) {
    FicheroDXF f(NombreDXF(nombre));
    GrabaCabecera(f);
    for (const char* l : {"  0", "SECTION", "  2", "ENTITIES"}) f.Linea(l);
    return f;
}

void CierraDXF(FicheroDXF& f) {
    for (const char* l : {"  0", "ENDSEC", "  0", "EOF"}) f.Linea(l);
    f.Cierra("CierraDXF");
}

void GrabaPunto(FicheroDXF& f, float x, float y, const std::string& capa) {
    f.Linea("  0"), f.Linea("POINT"), f.Linea("  8"), f.Texto(capa);
    f.Linea("  10"), f.Linea(FormateaNumeroDXF(x)), f.Linea("  20"), f.Linea(FormateaNumeroDXF(y));
    f.Alcanza(x, y);
}

void GrabaCirculo(FicheroDXF& f, float x, float y, float radio, const std::string& capa) {
    f.Linea("0"), f.Linea("CIRCLE"), f.Linea("8"), f.Texto(capa);
    f.Linea("10"), f.Linea(FormateaNumeroDXF(x)), f.Linea("20"), f.Linea(FormateaNumeroDXF(y));
    f.Linea("40"), f.Linea(FormateaNumeroDXF(radio));
    // Two opposite corners of the bounding square are enough: centre (5, 5) and radius 2 reach (3,
    // 3) and (7, 7).
    f.Alcanza(x - radio, y - radio), f.Alcanza(x + radio, y + radio);
}

void GrabaLinea(FicheroDXF& f, float x1, float y1, float x2, float y2, const std::string& capa) {
    // The layer name is trimmed of blanks; one made only of blanks must be caught below, because
    // substr would throw on npos.
    const size_t a = capa.find_first_not_of(' '), b = capa.find_last_not_of(' ');
    f.Linea("  0"), f.Linea("LINE"), f.Linea("  8"), f.Texto(a == std::string::npos ? "" : capa.substr(a, b - a + 1));
    f.Linea(" 10"), f.Linea(FormateaNumeroDXF(x1)), f.Linea(" 20"), f.Linea(FormateaNumeroDXF(y1));
    f.Linea(" 11"), f.Linea(FormateaNumeroDXF(x2)), f.Linea(" 21"), f.Linea(FormateaNumeroDXF(y2));
    f.Alcanza(x1, y1), f.Alcanza(x2, y2);
}

void GrabaTexto(FicheroDXF& f, double x, double y, const std::string& texto, double altura, const std::string& capa,
                bool centrado) {
    const float xs = static_cast<float>(x), ys = static_cast<float>(y), h = static_cast<float>(altura);
    // Every character counts as a square of the text height.
    const float x0 = centrado ? xs - h / 2 * static_cast<float>(texto.size()) : xs;
    // Centring moves the start back by half the estimated width: at x = 10, height 2 and "ABCD",
    // x0 is 10 - 1 * 4 = 6.
    const float y0 = centrado ? ys - h / 2 : ys;
    f.Linea("0"), f.Linea("TEXT"), f.Linea("8"), f.Texto(capa);
    f.Linea("10"), f.Linea(FormateaNumeroDXF(x0)), f.Linea("20"), f.Linea(FormateaNumeroDXF(y0));
    f.Linea("40"), f.Linea(FormateaNumeroDXF(h)), f.Linea("1"), f.Texto(texto);
    // Group 72 with value 1 asks for horizontal centring, and the alignment point then goes in 11
    // and 21, which is why these take the unshifted xs and ys.
    if (centrado) {
        f.Linea("72"), f.Linea("  1"), f.Linea("11"), f.Linea(FormateaNumeroDXF(xs)), f.Linea("21"),
            f.Linea(FormateaNumeroDXF(ys));
    }
    f.Alcanza(x0, y0);
}

void GrabaEjes(FicheroDXF& f, float xmin, float ymin, float xmax, float ymax, float dx, int nx, float dy, int ny) {
    // A step of 0 means a tenth of the range, and fewer than one subdivision counts as one.
    if (dx == 0) dx = (xmax - xmin) / 10;
    if (nx < 1) nx = 1;
    if (dy == 0) dy = (ymax - ymin) / 10;
    if (ny < 1) ny = 1;
    // Mark sizes come from the range across the axis: marks on the x axis run vertically, so they
    // use the y range. A y range of 100 gives 5.
    const float tx = (xmax - xmin) / 20, ty = (ymax - ymin) / 20;
    GrabaLinea(f, xmin, 0, xmax, 0, "EJES");
    GrabaLinea(f, 0, ymin, 0, ymax, "EJES");
    // Each half axis is scaled outwards from 0, the lower one with a negative step. If xmin is
    // above 0, the loop in GrabaEscala ends before its first mark.
    GrabaEscala(f, 0, xmin, -dx, nx, ty, "EJES", true);
    GrabaEscala(f, 0, xmax, dx, nx, ty, "EJES", true);
    GrabaEscala(f, 0, ymin, -dy, ny, tx, "EJES", false);
    GrabaEscala(f, 0, ymax, dy, ny, tx, "EJES", false);
}

void GrabaEscala(FicheroDXF& f, float desde, float hasta, float paso, int subdivisiones, float tamano,
                 const std::string& capa, bool horizontal) {
    const long inicio = std::lrint(desde), fin = std::lrint(hasta), k0 = std::lrint(paso);
    if (k0 == 0) return;  // a step below one half would never reach the end
    const float separacion = std::fabs(paso) / static_cast<float>(std::max(subdivisiones, 1));
    const float signo = paso > 0 ? 1.0f : -1.0f;
    // The sign of the step picks the end test, so one loop counts up or down.
    for (long k = inicio; k0 > 0 ? k <= fin : k >= fin; k += k0) {
        const float v = static_cast<float>(k);
        const std::string etiqueta = std::to_string(k);
        if (horizontal) {
            GrabaLinea(f, v, 0, v, -tamano, capa);
            GrabaTexto(f, v, -2 * tamano, etiqueta, tamano, capa, true);
        } else {
            GrabaLinea(f, -tamano / 2, v, tamano / 2, v, capa);
            GrabaTexto(f, -2 * tamano, v, etiqueta, tamano, capa, true);
        }
        // Starts at 1 because the labelled mark already stands at v. With step 5, 5 subdivisions
        // and an end of 12, the mark at 10 is followed by 11 and 12, while 13 and 14 are dropped.
        for (int r = 1; r < subdivisiones; ++r) {
            const float t = v + static_cast<float>(r) * signo * separacion;
            // Comparing absolute values lets one test serve both directions, which relies on the
            // scale running away from 0 as GrabaEjes calls it.
            if (std::fabs(t) > std::fabs(hasta)) continue;
            if (horizontal) GrabaLinea(f, t, 0, t, -tamano / 2, capa);
            else GrabaLinea(f, -tamano / 4, t, tamano / 4, t, capa);
        }
    }
}

}  // namespace motor::DXFWIN
