// Writes the built-in vector fonts as a C++ source of shape bytes: the strokes
// of each font's face (a Hershey .jhf file, or a glyph file drawn by hand on the
// 6-unit grid), the Latin-1 letters built from base letters and accents, and a
// few signs drawn by hand. The same input gives the same output at every run.
//
// GeneraFuentes <folder of the glyph files> <folder of the .jhf files> <output .cpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Punto {
    int x = 0;
    int y = 0;
};
using Trazos = std::vector<std::vector<Punto>>;

// A glyph as strokes in shape units, pen starting at (0, 0) on the base line.
struct Glifo {
    int avance = 0;
    Trazos trazos;
    std::vector<int> bytes;  // a glyph given as shape bytes as it stands
};
using Cara = std::map<int, Glifo>;

[[noreturn]] void Falla(const std::string& mensaje) {
    std::cerr << "GeneraFuentes: " << mensaje << '\n';
    std::exit(1);
}

std::vector<std::string> Lineas(const std::string& ruta) {
    std::ifstream f(ruta);
    if (!f) Falla("no se puede leer " + ruta);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lineas.push_back(l);
    }
    return lineas;
}

std::string Limpia(const std::string& l) {
    const auto almohadilla = l.find('#');
    std::string s = almohadilla == std::string::npos ? l : l.substr(0, almohadilla);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// A Hershey face: one glyph per character 32 to 127, each "nnnnnNNN" then pairs
// of letters (coordinate = letter - 'R', y downwards, base line at y = 9); the
// first pair the left and right margins, " R" lifts the pen.
Cara LeeHershey(const std::string& ruta, double escala, double inclinacion) {
    const std::vector<std::string> lineas = Lineas(ruta);
    Cara cara;
    int codigo = 32;
    for (std::size_t i = 0; i < lineas.size() && codigo <= 127; ++i) {
        std::string l = lineas[i];
        if (l.size() < 8) continue;
        const int pares = std::stoi(l.substr(5, 3));
        std::string datos = l.substr(8);
        while (static_cast<int>(datos.size()) < 2 * pares && i + 1 < lineas.size()) datos += lineas[++i];
        if (static_cast<int>(datos.size()) < 2 * pares) Falla("glifo corto en " + ruta);
        const int izquierda = datos[0] - 'R', derecha = datos[1] - 'R';
        Glifo g;
        auto X = [&](double x, double y) { return static_cast<int>(std::lround((x - izquierda) * escala + inclinacion * y)); };
        g.avance = static_cast<int>(std::lround((derecha - izquierda) * escala));
        std::vector<Punto> trazo;
        for (int k = 1; k < pares; ++k) {
            const char a = datos[2 * k], b = datos[2 * k + 1];
            if (a == ' ' && b == 'R') {
                if (trazo.size() > 1) g.trazos.push_back(trazo);
                trazo.clear();
                continue;
            }
            const double yArriba = (9 - (b - 'R')) * escala;
            trazo.push_back({X(a - 'R', yArriba), static_cast<int>(std::lround(yArriba))});
        }
        if (trazo.size() > 1) g.trazos.push_back(trazo);
        cara[codigo++] = g;
    }
    if (codigo <= 126) Falla("faltan glifos en " + ruta);
    return cara;
}

// The rest of a line as strokes: points "x,y" scaled and rounded, "|" lifts the pen.
Trazos LeeTrazos(std::istringstream& in, double escala, const std::string& linea) {
    Trazos trazos;
    std::vector<Punto> trazo;
    auto Cierra = [&] {
        if (trazo.size() > 1) trazos.push_back(trazo);
        trazo.clear();
    };
    for (std::string v; in >> v;) {
        if (v == "|") {
            Cierra();
            continue;
        }
        const auto coma = v.find(',');
        if (coma == std::string::npos) Falla("punto sin coma: " + linea);
        trazo.push_back({static_cast<int>(std::lround(std::stod(v.substr(0, coma)) * escala)),
                         static_cast<int>(std::lround(std::stod(v.substr(coma + 1)) * escala))});
    }
    Cierra();
    return trazos;
}

// Glyph files drawn by hand: "<code> trazos <advance> | x,y x,y ... | ..." or
// "<code> bytes <b> <b> ..." (signed values or 0x.. bytes). Strokes are scaled.
Cara LeeDibujados(const std::string& ruta, double escala) {
    Cara cara;
    for (const std::string& bruta : Lineas(ruta)) {
        const std::string l = Limpia(bruta);
        if (l.empty()) continue;
        std::istringstream in(l);
        int codigo = 0;
        std::string tipo;
        in >> codigo >> tipo;
        Glifo g;
        if (tipo == "bytes") {
            for (std::string v; in >> v;) g.bytes.push_back(static_cast<int>(std::stol(v, nullptr, 0)));
        } else if (tipo == "trazos") {
            in >> g.avance;
            g.avance = static_cast<int>(std::lround(g.avance * escala));
            g.trazos = LeeTrazos(in, escala, l);
        } else {
            Falla("línea sin tipo en " + ruta + ": " + l);
        }
        cara[codigo] = g;
    }
    return cara;
}

int Maximo(const Glifo& g, bool enY) {
    int m = -1000;
    for (const auto& t : g.trazos)
        for (const Punto& p : t) m = std::max(m, enY ? p.y : p.x);
    return m;
}

// The Latin-1 letters: "<code> <base code> <accent>" over accents given as
// "acento <name> | x,y ... " around (centre, top of the base letter + 2), in
// units of a 21-unit capital; "<code> <base code> mas | strokes" adds strokes.
void ComponeLatin1(const std::string& ruta, Cara& cara, double escala) {
    std::map<std::string, Trazos> acentos;
    std::vector<std::string> recetas;
    for (const std::string& bruta : Lineas(ruta)) {
        const std::string l = Limpia(bruta);
        if (l.empty()) continue;
        std::istringstream in(l);
        std::string primera;
        in >> primera;
        if (primera != "acento") {
            recetas.push_back(l);
            continue;
        }
        std::string nombre;
        in >> nombre;
        acentos[nombre] = LeeTrazos(in, 1.0, l);
    }
    auto Escala = [&](int v) { return static_cast<int>(std::lround(v * escala)); };
    for (const std::string& l : recetas) {
        std::istringstream in(l);
        int codigo = 0, base = 0;
        std::string que;
        in >> codigo >> base >> que;
        if (cara.count(codigo)) continue;  // the face drew it itself
        if (!cara.count(base)) Falla("letra base ausente: " + l);
        Glifo g = cara.at(base);
        // A base given as bytes, or a face without that letter, builds nothing:
        // a font whose codes need the letter then says it lacks its glyph.
        if (g.trazos.empty()) continue;
        g.bytes.clear();
        if (que == "mas") {
            for (auto& t : LeeTrazos(in, escala, l)) g.trazos.push_back(t);
        } else {
            if (!acentos.count(que)) Falla("acento desconocido: " + l);
            if (base == 'i') {
                // An accented i loses its dot: the strokes wholly above the others go.
                auto Bajo = [](const std::vector<Punto>& t) {
                    int m = 1000;
                    for (const Punto& p : t) m = std::min(m, p.y);
                    return m;
                };
                auto Alto = [](const std::vector<Punto>& t) {
                    int m = -1000;
                    for (const Punto& p : t) m = std::max(m, p.y);
                    return m;
                };
                int techo = -1000;
                for (const auto& t : g.trazos)
                    if (Bajo(t) <= 0) techo = std::max(techo, Alto(t));
                std::erase_if(g.trazos, [&](const std::vector<Punto>& t) { return Bajo(t) > techo; });
            }
            const bool debajo = que == "cedilla";
            const int centro = g.avance / 2;
            const int y0 = debajo ? 0 : Maximo(g, true) + std::max(1, Escala(2));
            for (auto t : acentos.at(que)) {
                for (Punto& p : t) p = {centro + Escala(p.x), y0 + Escala(p.y)};
                g.trazos.push_back(t);
            }
        }
        cara[codigo] = g;
    }
}

// Shape bytes of a glyph drawn as strokes: pen up, vector bytes for moves along
// the axes and diagonals, code 8 or a code-9 list for the others; the pen ends
// at (advance, 0). Vertical-text commands (14) frame it as the fonts expect.
std::vector<int> Codifica(const Glifo& g, int altura, const std::string& quien) {
    if (!g.bytes.empty()) return g.bytes;
    std::vector<int> b;
    std::vector<Punto> pendientes;
    auto Vacia = [&] {
        if (pendientes.size() == 1) {
            b.insert(b.end(), {8, pendientes[0].x, pendientes[0].y});
        } else if (pendientes.size() > 1) {
            b.push_back(9);
            for (const Punto& p : pendientes) b.insert(b.end(), {p.x, p.y});
            b.insert(b.end(), {0, 0});
        }
        pendientes.clear();
    };
    auto Mueve = [&](int dx, int dy) {
        if (dx == 0 && dy == 0) return;
        if (dx < -128 || dx > 127 || dy < -128 || dy > 127) Falla(quien + ": desplazamiento fuera de un byte");
        const bool exacto = dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
        if (!exacto) {
            pendientes.push_back({dx, dy});
            return;
        }
        Vacia();
        const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
        static const int DIRECCION[3][3] = {{10, 12, 14}, {8, -1, 0}, {6, 4, 2}};  // [sy+1][sx+1]
        const int d = DIRECCION[sy + 1][sx + 1];
        for (int resto = std::max(std::abs(dx), std::abs(dy)); resto > 0; resto -= 15)
            b.push_back((std::min(resto, 15) << 4) | d);
    };
    const int medio = g.avance / 2;
    b.insert(b.end(), {2, 14, 8, -medio, -altura});
    Punto pluma;
    for (const auto& t : g.trazos) {
        Mueve(t[0].x - pluma.x, t[0].y - pluma.y);
        Vacia();
        b.push_back(1);
        for (std::size_t k = 1; k < t.size(); ++k) Mueve(t[k].x - t[k - 1].x, t[k].y - t[k - 1].y);
        Vacia();
        b.push_back(2);
        pluma = t.back();
    }
    Mueve(g.avance - pluma.x, -pluma.y);
    Vacia();
    b.insert(b.end(), {14, 8, -(g.avance - medio), -(altura / 2)});
    b.push_back(0);
    return b;
}

std::vector<int> Juego(const std::string& nombre) {
    static const std::vector<int> LATIN1{161, 163, 167, 170, 171, 181, 186, 187, 188, 189, 190, 191, 196,
                                         197, 198, 199, 201, 209, 214, 215, 216, 219, 220, 223, 224, 225,
                                         226, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                                         241, 242, 243, 244, 246, 247, 248, 249, 250, 251, 252, 253, 255};
    // The rest of what a Spanish text writes in code page 1252: accented
    // capitals, ã õ, and the signs (€ … ‰ ‘ ’ “ ” • – — ¨ ° ± ² ³ ´ · ¹).
    static const std::vector<int> ESPANOL{128, 133, 137, 145, 146, 147, 148, 149, 150, 151, 168, 176, 177, 178,
                                          179, 180, 183, 185, 192, 193, 194, 195, 200, 202, 203, 204, 205,
                                          206, 207, 210, 211, 212, 213, 217, 218, 221, 227, 245};
    std::vector<int> c;
    auto Ascii = [&](int hasta) {
        for (int i = 32; i <= hasta; ++i) c.push_back(i);
    };
    if (nombre == "B") {
        c.push_back(10);
        Ascii(126);
        c.insert(c.end(), {258, 260});
    } else if (nombre == "TXT") {
        c.insert(c.end(), {2, 8, 10});
        Ascii(127);
        c.insert(c.end(), LATIN1.begin(), LATIN1.end());
        c.insert(c.end(), ESPANOL.begin(), ESPANOL.end());
        c.insert(c.end(), {258, 260});
    } else {
        if (nombre == "COMPLEX" || nombre == "ISO") c.push_back(1);
        c.push_back(10);
        Ascii(127);
        c.insert(c.end(), LATIN1.begin(), LATIN1.end());
        c.insert(c.end(), ESPANOL.begin(), ESPANOL.end());
        c.push_back(258);
        if (nombre != "COMPLEX") c.push_back(260);
    }
    std::sort(c.begin(), c.end());
    return c;
}

struct Fuente {
    std::string nombre;
    std::vector<std::pair<int, std::vector<int>>> glifos;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Falla("uso: GeneraFuentes <carpeta de glifos> <carpeta .jhf> <salida.cpp>");
    const std::string carpeta = argv[1], hershey = argv[2], salida = argv[3];
    std::vector<Fuente> fuentes;
    for (const std::string& bruta : Lineas(carpeta + "/Caras.txt")) {
        const std::string l = Limpia(bruta);
        if (l.empty()) continue;
        std::istringstream in(l);
        std::string nombre, cara, juego;
        double escala = 1, inclinacion = 0;
        int espacio = 21;
        if (!(in >> nombre >> cara >> juego >> escala >> inclinacion >> espacio)) Falla("Caras.txt: " + l);
        const bool aMano = cara == "TXT" || cara == "MONOTXT";
        const int altura = aMano ? 6 : static_cast<int>(std::lround(21 * escala));
        const double aRejilla = altura / 21.0;  // signs and accents are drawn for a 21-unit capital
        Cara glifos = aMano ? LeeDibujados(carpeta + "/TXT.txt", 1.0)
                            : LeeHershey(hershey + "/" + cara + ".jhf", escala, inclinacion);
        if (cara == "MONOTXT") {
            // The same strokes centred in a fixed advance of 6.
            for (auto& [codigo, g] : glifos) {
                if (!g.bytes.empty()) continue;
                const int corrimiento = (6 - g.avance) / 2;
                for (auto& t : g.trazos)
                    for (Punto& p : t) p.x += corrimiento;
                g.avance = 6;
            }
        }
        // Signs drawn by hand: the face's own first, then the common ones.
        for (auto& [codigo, g] : LeeDibujados(carpeta + "/Signos.txt", aRejilla)) glifos.emplace(codigo, g);
        ComponeLatin1(carpeta + "/Latin1.txt", glifos, aRejilla);
        Glifo blanco;
        blanco.bytes = {2, 8, espacio, 0, 14, 8, -espacio, -(espacio * 10 / 7), 0};
        glifos[32] = blanco;
        Glifo salto;
        salto.bytes = {2, 8, 0, -(altura * 5 / 3), 0};
        glifos.emplace(10, salto);
        Glifo vacio;
        vacio.bytes = {2, 0};
        for (int c : {1, 2, 8}) glifos.emplace(c, vacio);
        if (nombre == "ISO") glifos[1].bytes = {2, 5, 0};
        Fuente f{nombre, {}};
        for (int c : Juego(juego)) {
            if (!glifos.count(c)) Falla(nombre + ": sin glifo para el código " + std::to_string(c));
            f.glifos.emplace_back(c, Codifica(glifos.at(c), altura, nombre + " " + std::to_string(c)));
        }
        fuentes.push_back(f);
    }

    std::ostringstream o;
    o << "// Written by GeneraFuentes from the Hershey fonts and the glyph files of\n"
         "// data/generador/fuentes: do not edit.\n"
         "#include \"cad/fonts/FuentesIncorporadas.h\"\n\nnamespace fuentes {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < fuentes.size(); ++i) {
        o << "constexpr std::uint8_t BYTES_" << i << "[] = {";
        std::size_t n = 0;
        std::ostringstream indice;
        for (const auto& [codigo, bytes] : fuentes[i].glifos) {
            indice << "    {" << codigo << ", " << n << ", " << bytes.size() << "},\n";
            for (int v : bytes) {
                if (v < -128 || v > 255) Falla(fuentes[i].nombre + ": byte fuera de rango");
                o << (n % 24 == 0 ? "\n    " : " ") << (v & 0xFF) << ',';
                ++n;
            }
        }
        o << "\n};\nconstexpr GlifoIncorporado GLIFOS_" << i << "[] = {\n" << indice.str() << "};\n\n";
    }
    o << "constexpr FuenteIncorporada FUENTES[] = {\n";
    for (std::size_t i = 0; i < fuentes.size(); ++i)
        o << "    {\"" << fuentes[i].nombre << "\", GLIFOS_" << i << ", BYTES_" << i << "},\n";
    o << "};\n\n}  // namespace\n\nstd::span<const FuenteIncorporada> FUENTES_INCORPORADAS() { return FUENTES; }\n\n"
         "}  // namespace fuentes\n";
    // Written only when it changed, so that a rerun rebuilds nothing.
    std::ifstream viejo(salida, std::ios::binary);
    std::stringstream antes;
    antes << viejo.rdbuf();
    if (viejo && antes.str() == o.str()) return 0;
    viejo.close();
    std::ofstream f(salida, std::ios::binary);
    f << o.str();
    if (!f) Falla("no se puede escribir " + salida);
    return 0;
}
