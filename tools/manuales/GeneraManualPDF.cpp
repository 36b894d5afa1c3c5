// Writes a user manual as a PDF from its text in the repository, at build time.
//
//   GeneraManualPDF manual.txt salida.pdf
//
// The text is UTF-8 with a small markup, one block per line group:
//   "# Título"      the manual's title (first line; also the document's title)
//   "## Capítulo"   a chapter heading;  "### Apartado"  a section heading
//   "- texto"       a bullet item;      "1. texto"      a numbered item
//   other lines     a paragraph; a blank line ends a paragraph or an item,
//                   and a line that begins with two blanks continues an item.
// The pages are A4, set in the PDF standard fonts Helvetica and Helvetica-Bold
// in their Windows code page 1252 encoding, which holds every Spanish
// character as the suite's text does; lines are broken at blanks by the fonts'
// own widths. The file carries no date, so the same text gives the same bytes.
#include "platform/base/Texto1252.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Advance widths (1/1000 em) of the code page 1252 characters 32 to 255.
const short kAnchoNormal[224] = {
#include "AnchosHelvetica.inc"
};
const short kAnchoNegrita[224] = {
#include "AnchosHelveticaNegrita.inc"
};

constexpr double kAnchoPagina = 595.28, kAltoPagina = 841.89;
constexpr double kMargenIzquierdo = 64, kMargenDerecho = 64, kMargenSuperior = 72, kMargenInferior = 72;
constexpr double kAnchoTexto = kAnchoPagina - kMargenIzquierdo - kMargenDerecho;
constexpr double kSangria = 16;

struct Estilo {
    bool negrita;
    double cuerpo;     // font size, points
    double interlinea; // baseline to baseline, points
    double antes;      // space above the block
};
const Estilo kTitulo{true, 20, 26, 0};
const Estilo kCapitulo{true, 14, 19, 14};
const Estilo kApartado{true, 11.5, 15, 10};
const Estilo kTexto{false, 10.5, 14.5, 6};

double AnchoTexto(const std::string& t, const Estilo& e) {
    const short* tabla = e.negrita ? kAnchoNegrita : kAnchoNormal;
    double w = 0;
    for (unsigned char c : t) w += c >= 32 ? tabla[c - 32] : 0;
    return w * e.cuerpo / 1000.0;
}

// Words into lines no wider than `ancho`; a word longer than a line stands alone.
std::vector<std::string> Parte(const std::string& texto, const Estilo& e, double ancho) {
    std::vector<std::string> lineas;
    std::istringstream s(texto);
    std::string palabra, linea;
    while (s >> palabra) {
        const std::string prueba = linea.empty() ? palabra : linea + ' ' + palabra;
        if (!linea.empty() && AnchoTexto(prueba, e) > ancho) {
            lineas.push_back(linea);
            linea = palabra;
        } else {
            linea = prueba;
        }
    }
    if (!linea.empty()) lineas.push_back(linea);
    return lineas;
}

std::string Literal(const std::string& t) {
    std::string r = "(";
    for (unsigned char c : t) {
        if (c == '(' || c == ')' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char o[8];
            std::snprintf(o, sizeof o, "\\%03o", c);
            r += o;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + ")";
}

// Points as the content stream writes them: at most two decimals, a point whatever the locale.
std::string Pt(double v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2);
    std::string t(b, r.ptr);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

struct Bloque {
    enum Tipo { Titulo, Capitulo, Apartado, Parrafo, Elemento } tipo;
    std::string etiqueta;  // the bullet or number of an item
    std::string texto;
};

std::vector<Bloque> LeeBloques(std::istream& entrada) {
    std::vector<Bloque> bloques;
    bool abierto = false;  // a paragraph or item takes the next lines
    std::string linea;
    while (std::getline(entrada, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        linea = plataforma::DeUtf8(linea);
        const auto empieza = [&](const char* p) { return linea.rfind(p, 0) == 0; };
        if (linea.find_first_not_of(' ') == std::string::npos) {
            abierto = false;
        } else if (empieza("### ")) {
            bloques.push_back({Bloque::Apartado, "", linea.substr(4)});
            abierto = false;
        } else if (empieza("## ")) {
            bloques.push_back({Bloque::Capitulo, "", linea.substr(3)});
            abierto = false;
        } else if (empieza("# ")) {
            bloques.push_back({Bloque::Titulo, "", linea.substr(2)});
            abierto = false;
        } else if (empieza("- ")) {
            bloques.push_back({Bloque::Elemento, "\x95", linea.substr(2)});
            abierto = true;
        } else if (const auto p = linea.find(". "); p != std::string::npos && p > 0 && p <= 2 &&
                                                    linea.find_first_not_of("0123456789") == p) {
            bloques.push_back({Bloque::Elemento, linea.substr(0, p + 1), linea.substr(p + 2)});
            abierto = true;
        } else if (abierto) {
            bloques.back().texto += ' ' + linea.substr(linea.find_first_not_of(' '));
        } else {
            bloques.push_back({Bloque::Parrafo, "", linea});
            abierto = true;
        }
    }
    return bloques;
}

// One page's content stream, built line by line.
struct Pagina {
    std::string contenido;
};

class Maquetador {
public:
    std::vector<Pagina> paginas;
    std::string titulo;

    void Compone(const std::vector<Bloque>& bloques) {
        NuevaPagina();
        for (size_t i = 0; i < bloques.size(); ++i) {
            const Bloque& b = bloques[i];
            switch (b.tipo) {
            case Bloque::Titulo:
                titulo = b.texto;
                for (const std::string& l : Parte(b.texto, kTitulo, kAnchoTexto)) {
                    Espacio(kTitulo.interlinea);
                    Escribe(l, kTitulo, kMargenIzquierdo + (kAnchoTexto - AnchoTexto(l, kTitulo)) / 2);
                }
                y_ -= 10;
                break;
            case Bloque::Capitulo:
            case Bloque::Apartado: {
                const Estilo& e = b.tipo == Bloque::Capitulo ? kCapitulo : kApartado;
                const auto lineas = Parte(b.texto, e, kAnchoTexto);
                // A heading never ends a page: it goes with three lines of what follows.
                if (y_ - e.antes - e.interlinea * (lineas.size() + 3) < kMargenInferior) NuevaPagina();
                else y_ -= e.antes;
                for (const std::string& l : lineas) {
                    Espacio(e.interlinea);
                    Escribe(l, e, kMargenIzquierdo);
                }
                break;
            }
            case Bloque::Parrafo:
            case Bloque::Elemento: {
                const bool elemento = b.tipo == Bloque::Elemento;
                const double x = kMargenIzquierdo + (elemento ? kSangria + 6 : 0);
                const auto lineas = Parte(b.texto, kTexto, kAnchoPagina - kMargenDerecho - x);
                y_ -= elemento ? kTexto.antes / 2 : kTexto.antes;
                for (size_t k = 0; k < lineas.size(); ++k) {
                    Espacio(kTexto.interlinea);
                    if (k == 0 && elemento)
                        Escribe(b.etiqueta, kTexto, x - 4 - AnchoTexto(b.etiqueta, kTexto));
                    Escribe(lineas[k], kTexto, x);
                }
                break;
            }
            }
        }
    }

private:
    double y_ = 0;

    void NuevaPagina() {
        paginas.emplace_back();
        y_ = kAltoPagina - kMargenSuperior;
    }
    // Room for one more line, on a new page when this one is full.
    void Espacio(double interlinea) {
        if (y_ - interlinea < kMargenInferior) NuevaPagina();
        y_ -= interlinea;
    }
    void Escribe(const std::string& t, const Estilo& e, double x) {
        paginas.back().contenido += "BT /" + std::string(e.negrita ? "F2 " : "F1 ") + Pt(e.cuerpo) + " Tf " + Pt(x) +
                                    " " + Pt(y_) + " Td " + Literal(t) + " Tj ET\n";
    }
};

std::string Documento(const Maquetador& m) {
    std::vector<std::string> objetos;  // object n is objetos[n - 1]
    const size_t n = m.paginas.size();
    // 1 catalogue, 2 page tree, 3 and 4 fonts, 5 information, then page and content pairs.
    std::string hijos;
    for (size_t i = 0; i < n; ++i) hijos += std::to_string(6 + 2 * i) + " 0 R ";
    objetos.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objetos.push_back("<< /Type /Pages /Kids [" + hijos + "] /Count " + std::to_string(n) + " >>");
    objetos.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objetos.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    objetos.push_back("<< /Title " + Literal(m.titulo) + " /Producer (Lignova) >>");
    for (size_t i = 0; i < n; ++i) {
        const std::string pie = m.titulo + "  \x96  P\xE1gina " + std::to_string(i + 1) + " de " + std::to_string(n);
        const Estilo pequeno{false, 8.5, 10, 0};
        const std::string contenido = m.paginas[i].contenido + "BT /F1 8.5 Tf " +
                                      Pt(kMargenIzquierdo + (kAnchoTexto - AnchoTexto(pie, pequeno)) / 2) + " " +
                                      Pt(kMargenInferior - 30) + " Td " + Literal(pie) + " Tj ET\n";
        objetos.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Pt(kAnchoPagina) + " " + Pt(kAltoPagina) +
                          "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + std::to_string(7 + 2 * i) +
                          " 0 R >>");
        objetos.push_back("<< /Length " + std::to_string(contenido.size()) + " >>\nstream\n" + contenido + "endstream");
    }
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> posiciones;
    for (size_t i = 0; i < objetos.size(); ++i) {
        posiciones.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posiciones) {
        char e[24];
        std::snprintf(e, sizeof e, "%010zu 00000 n \n", p);
        pdf += e;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Uso: GeneraManualPDF manual.txt salida.pdf\n";
        return 2;
    }
    std::ifstream entrada(argv[1], std::ios::binary);
    if (!entrada) {
        std::cerr << "No puedo leer " << argv[1] << "\n";
        return 1;
    }
    Maquetador m;
    m.Compone(LeeBloques(entrada));
    const std::string destino = argv[2], temporal = destino + ".tmp";
    {
        std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
        salida << Documento(m);
        if (!salida.flush()) {
            std::cerr << "No puedo escribir " << temporal << "\n";
            return 1;
        }
    }
    if (std::rename(temporal.c_str(), destino.c_str()) != 0) {
        std::cerr << "No puedo escribir " << destino << "\n";
        return 1;
    }
    return 0;
}
