// The importers' common part (the DXF records and the layer colours), the
// PCX and the HP-GL importers.
#include "cad/core/import/Importa.h"

#include "platform/base/Notificacion.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cad {

namespace fs = std::filesystem;

namespace {

void Grupo(std::string& s, const char* codigo, const std::string& valor) {
    s += codigo;
    s += "\r\n";
    s += valor;
    s += "\r\n";
}

void Aviso(const std::string& texto) {
    plataforma::Notificacion().Muestra(TITULO_QUILLAR, texto, plataforma::TipoMensaje::Aviso);
}

}  // namespace

void ESCRIBE_PUNTO_DXF(TextoImportado& t, const PUNTO_PLANO& p, const std::string& capa) {
    Grupo(t.texto, "  0", "POINT");
    Grupo(t.texto, "  8", capa);
    Grupo(t.texto, " 10", TextoExacto(p.X));
    Grupo(t.texto, " 20", TextoExacto(p.Y));
    ++t.entidades;
}

void ESCRIBE_LINEA_DXF(TextoImportado& t, const PUNTO_PLANO& a, const PUNTO_PLANO& b, const std::string& capa) {
    Grupo(t.texto, "  0", "LINE");
    Grupo(t.texto, "  8", capa);
    Grupo(t.texto, " 10", TextoExacto(a.X));
    Grupo(t.texto, " 20", TextoExacto(a.Y));
    Grupo(t.texto, " 11", TextoExacto(b.X));
    Grupo(t.texto, " 21", TextoExacto(b.Y));
    ++t.entidades;
}

int LEE_IMPORTADO(TextoImportado& t, const std::string& nombre) {
    if (t.entidades > MAXIMO_ENTIDADES) {
        Aviso("El fichero " + nombre + " daría " + std::to_string(t.entidades) + " entidades; un dibujo admite " +
              std::to_string(MAXIMO_ENTIDADES) + ".");
        return 0;
    }
    t.texto += " 0\r\nENDSEC\r\n 0\r\nEOF\r\n";
    return LEE_DIBUJO_TEXTO(t.texto, true, nombre);
}

void COLOREA_CAPAS() {
    TablaColores tabla;
    InicializaColores(tabla);
    TCAPAS& capas = CAPAS();
    for (int i = 0; i < capas.NumeroCapas(); ++i) capas.PonColor(i, static_cast<int>(DaColorIndice(tabla, i % 16)));
}

int VALOR_ABSOLUTO(int x) { return x < 0 ? -x : x; }

namespace {

// The name as given, with the extension added when it has none.
std::string ConExtension(std::string& nombre, const char* extension) {
    if (fs::path(nombre).filename().string().find('.') == std::string::npos) nombre += extension;
    return nombre;
}

bool LeeTodo(const std::string& nombre, std::string& contenido) {
    std::ifstream f(nombre, std::ios::binary);
    if (!f) return false;
    contenido.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

unsigned Campo(const std::string& c, size_t pos, int bytes) {
    unsigned v = static_cast<unsigned char>(c[pos]);
    if (bytes == 2) v |= static_cast<unsigned>(static_cast<unsigned char>(c[pos + 1])) << 8;
    return v;
}

}  // namespace

// PCX, 8 bits and one plane: run-length rows from byte 128; a byte of 192 or
// more is a run of (byte & 63) pixels of the next byte's value. Value 255
// is the background and writes nothing; row r lies at Y = −r.
int IMPORTA_PCX(std::string& nombre) {
    ConExtension(nombre, ".PCX");
    std::string c;
    return LeeTodo(nombre, c) ? ImportaPcx(c, nombre) : 0;
}

int ImportaPcx(const std::string& c, const std::string& nombre) {
    if (c.size() < 128 || c[0] != 10 || Campo(c, 3, 1) != 8 || Campo(c, 65, 1) != 1 || Campo(c, 66, 2) == 0 ||
        Campo(c, 10, 2) < Campo(c, 6, 2)) {
        Aviso("Formato no válido");
        return 0;
    }
    const unsigned filas = Campo(c, 10, 2) - Campo(c, 6, 2) + 1, ancho = Campo(c, 66, 2);
    TextoImportado t;
    size_t pos = 128;
    for (unsigned fila = 0; fila < filas; ++fila) {
        unsigned col = 0;
        while (col < ancho) {
            if (pos >= c.size() || t.entidades > MAXIMO_ENTIDADES) {
                if (t.entidades > MAXIMO_ENTIDADES) return LEE_IMPORTADO(t, nombre);
                Aviso("El fichero " + nombre + " termina antes de su última fila.");
                return 0;
            }
            const unsigned b = static_cast<unsigned char>(c[pos++]);
            const double y = -static_cast<double>(fila);
            if (b < 192) {
                if (b != 255) ESCRIBE_PUNTO_DXF(t, {static_cast<double>(col), y}, std::to_string(b));
                ++col;
                continue;
            }
            if (pos >= c.size()) continue;  // reported at the loop's head
            const unsigned n = b & 63, v = static_cast<unsigned char>(c[pos++]);
            // A run of 0 pixels draws nothing and moves nothing.
            if (n > 0 && v != 255)
                ESCRIBE_LINEA_DXF(t, {static_cast<double>(col), y}, {static_cast<double>(col + n - 1), y}, std::to_string(v));
            col += n;
        }
    }
    const int r = LEE_IMPORTADO(t, nombre);
    if (r == 1) COLOREA_CAPAS();
    return r;
}

std::vector<OrdenHPGL> LEE_ORDENES_HPGL(const std::string& contenido) {
    std::vector<OrdenHPGL> ordenes;
    size_t pos = 0;
    while (pos < contenido.size()) {
        // White space between instructions (line breaks of plot files) is skipped.
        while (pos < contenido.size() && std::isspace(static_cast<unsigned char>(contenido[pos]))) ++pos;
        if (pos >= contenido.size()) break;
        size_t fin = contenido.find(';', pos);
        if (fin == std::string::npos) fin = contenido.size();
        const std::string orden = contenido.substr(pos, fin - pos);
        pos = fin + 1;
        if (orden.empty()) continue;
        OrdenHPGL o;
        o.mnemonico = orden.substr(0, 2);
        o.parametros = orden.size() > 2 ? orden.substr(2) : std::string();
        ordenes.push_back(std::move(o));
    }
    return ordenes;
}

int BUSCA_ORDEN_HPGL(const std::string& mnemonico) {
    static const char* const ORDENES[] = {"PU", "PD", "PA", "SP"};
    for (int i = 0; i < 4; ++i)
        if (mnemonico == ORDENES[i]) return i;
    return 999;
}

namespace {

// The numbers of an instruction, separated by commas or blanks; one that is
// no number, not finite or beyond the drawing's range reads as 0.
std::vector<double> Numeros(const std::string& p) {
    std::vector<double> v;
    size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && (p[i] == ',' || std::isspace(static_cast<unsigned char>(p[i])))) ++i;
        if (i >= p.size()) break;
        size_t j = i;
        while (j < p.size() && p[j] != ',' && !std::isspace(static_cast<unsigned char>(p[j]))) ++j;
        double x = 0.0;
        const char* ini = p.data() + i;
        if (*ini == '+') ++ini;
        const auto r = std::from_chars(ini, p.data() + j, x);
        if (r.ec != std::errc() || !std::isfinite(x) || std::fabs(x) > MAXIMO_COORDENADA) x = 0.0;
        v.push_back(x);
        i = j;
    }
    return v;
}

}  // namespace

// HP-GL: PU and PD lift and lower the pen and move through the points they
// carry; PA moves through its points, drawing while the pen is down; SP picks
// the pen, whose number names the layer. Every import starts at the origin.
int IMPORTA_PLT(std::string& nombre) {
    ConExtension(nombre, ".PLT");
    std::string c;
    return LeeTodo(nombre, c) ? ImportaPlt(c, nombre) : 0;
}

int ImportaPlt(const std::string& c, const std::string& nombre) {
    TextoImportado t;
    PUNTO_PLANO actual{0.0, 0.0};
    bool bajada = false;
    std::string pluma = "0";
    std::vector<int> plumas;
    for (const OrdenHPGL& o : LEE_ORDENES_HPGL(c)) {
        const int orden = BUSCA_ORDEN_HPGL(o.mnemonico);
        const std::vector<double> n = Numeros(o.parametros);
        if (orden == 3) {
            const int p = n.empty() ? 0 : static_cast<int>(n[0]);
            pluma = std::to_string(p);
            plumas.push_back(p);
            continue;
        }
        if (orden == 0) bajada = false;
        if (orden == 1) bajada = true;
        if (orden > 2) continue;
        for (size_t k = 0; k + 1 < n.size(); k += 2) {
            const PUNTO_PLANO siguiente{n[k], n[k + 1]};
            if (bajada) ESCRIBE_LINEA_DXF(t, actual, siguiente, pluma);
            actual = siguiente;
        }
    }
    const int r = LEE_IMPORTADO(t, nombre);
    if (r == 1) {
        // A pen's layer takes the pen's colour index.
        TablaColores tabla;
        InicializaColores(tabla);
        for (int p : plumas)
            if (const int i = CAPAS().BuscaCapa(std::to_string(p)); i >= 0)
                CAPAS().PonColor(i, static_cast<int>(DaColorIndice(tabla, p)));
    }
    return r;
}

}  // namespace cad
