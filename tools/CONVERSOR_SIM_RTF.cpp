#include "tools/CONVERSOR_SIM_RTF.h"

#include "model/Registro.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kEstilos = 5;
// A4 (twips) with 2 cm margins: upright, and on its side for a listing whose
// tables are wider than the upright page.
constexpr long long kAnchoPapel = 11906, kAltoPapel = 16838, kMargen = 1134, kAnchoTexto = kAnchoPapel - 2 * kMargen;
constexpr long long kAnchoTextoApaisado = kAltoPapel - 2 * kMargen;
constexpr long long kAltoTexto = kAltoPapel - 2 * kMargen, kAltoTextoApaisado = kAnchoPapel - 2 * kMargen;
// Height of a line of the fixed-pitch font, in twips per half-point of its size:
// Courier New (and Liberation Mono in its place) sets lines 1.133 em apart; a
// little more, so that rounding in a word processor never pushes the last line over.
constexpr double kAltoLineaPorMedioPunto = 11.6;
constexpr const char* kMarcaTitulo = "###MARCATITULO###";
// Widest tab column honoured: a listing line is never wider, and a damaged
// file must not make the plain text grow without bound.
constexpr int kColumnaMaxima = 1000;

// Key and default size of each style entry.
struct EstiloPorDefecto {
    const char* clave;
    int tamano;
};
constexpr EstiloPorDefecto kEstilosPorDefecto[kEstilos] = {
    {"NADA", 12}, {"GRANDE", 24}, {"MEDIA", 12}, {"PEQUENA", 8}, {"GRIEGO", 8}};

std::string Entero(long long n) {
    char cifras[24];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, n);
    return std::string(cifras, r.ptr);
}

// The integer after the first ":" of a directive (leading blanks and a sign
// allowed), 0 when there is none.
int NumeroTrasDosPuntos(std::string_view d) {
    const auto dosPuntos = d.find(':');
    if (dosPuntos == std::string_view::npos) return 0;
    d.remove_prefix(dosPuntos + 1);
    while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    long long n = 0;
    const auto r = std::from_chars(d.data(), d.data() + d.size(), n);
    if (r.ec != std::errc()) return 0;
    if (n > kColumnaMaxima) return kColumnaMaxima;
    if (n < -kColumnaMaxima) return -kColumnaMaxima;
    return static_cast<int>(n);
}

// Text as RTF: backslash and braces escaped, bytes outside printable ASCII as
// \'xx (code page 1252 under \ansi), so any listing text gives valid RTF.
// The listings write sigma as byte E5 (its place in the DOS code page, where
// 1252 has "å"): it goes out as the Unicode letter, with "s" for readers
// without Unicode.
std::string EscapaRTF(std::string_view texto) {
    static const char* hex = "0123456789abcdef";
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            r += '\\';
            r += c;
        } else if (b == 0xE5) {
            r += "\\u963s";
        } else if (b < 32 || b > 126) {
            r += "\\'";
            r += hex[b >> 4];
            r += hex[b & 15];
        } else {
            r += c;
        }
    }
    return r;
}

// Text of the Greek style (4), written for the Symbol font, where Latin
// letters stand for Greek ones: out as the Unicode letters (\uN with the
// Latin letter for readers without Unicode), since a word processor without
// that font's mapping would show the Latin letter. Other bytes as EscapaRTF.
std::string EscapaGriegoRTF(std::string_view texto) {
    // The Symbol font's letters A..Z and a..z.
    static constexpr int mayusculas[26] = {913, 914, 935, 916, 917, 934, 915, 919, 921, 977, 922, 923, 924,
                                           925, 927, 928, 920, 929, 931, 932, 933, 962, 937, 926, 936, 918};
    static constexpr int minusculas[26] = {945, 946, 967, 948, 949, 966, 947, 951, 953, 981, 954, 955, 956,
                                           957, 959, 960, 952, 961, 963, 964, 965, 982, 969, 958, 968, 950};
    std::string r;
    for (char c : texto) {
        if (c >= 'A' && c <= 'Z') r += "\\u" + std::to_string(mayusculas[c - 'A']) + c;
        else if (c >= 'a' && c <= 'z') r += "\\u" + std::to_string(minusculas[c - 'a']) + c;
        else r += EscapaRTF(std::string_view(&c, 1));
    }
    return r;
}

// The lines of a file, split at CR LF, LF or CR.
std::vector<std::string> ParteLineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    std::string linea;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(linea));
            linea.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            linea += c;
        }
    }
    if (!linea.empty()) lineas.push_back(std::move(linea));
    return lineas;
}

void BorraTodas(std::string& s, std::string_view que) {
    for (auto p = s.find(que); p != std::string::npos; p = s.find(que, p)) s.erase(p, que.size());
}

// A table row may write a later column before an earlier one (a bar's nodes
// before its first load case). Each run stands at its tab column, so the line
// is laid in column order, its line or page end kept last; a line in order is
// returned as it is.
std::string OrdenaColumnas(const std::string& linea) {
    std::vector<std::size_t> inicios;
    for (auto p = linea.find("<TABULA"); p != std::string::npos; p = linea.find("<TABULA", p + 1)) inicios.push_back(p);
    if (inicios.size() < 2) return linea;
    const auto columna = [&](std::size_t inicio) {
        const auto fin = linea.find('>', inicio);
        return NumeroTrasDosPuntos(std::string_view(linea).substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
    };
    std::vector<int> columnas;
    for (std::size_t i : inicios) columnas.push_back(columna(i));
    if (std::is_sorted(columnas.begin(), columnas.end())) return linea;
    std::size_t cola = linea.size();
    for (const char* fin : {"<LINEA>", "<PAGINA>"})
        cola = std::min(cola, std::min(linea.find(fin, inicios.back()), linea.size()));
    struct Tramo {
        int columna;
        std::string texto;
    };
    std::vector<Tramo> tramos;
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        const std::size_t fin = i + 1 < inicios.size() ? inicios[i + 1] : cola;
        tramos.push_back({columnas[i], linea.substr(inicios[i], fin - inicios[i])});
    }
    std::stable_sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.columna < b.columna; });
    std::string r = linea.substr(0, inicios.front());
    for (const Tramo& t : tramos) r += t.texto;
    return r + linea.substr(cola);
}

}  // namespace

// ---- Fuentes_RTF ---------------------------------------------------------

Fuentes_RTF::Fuentes_RTF(std::string clave) : Clave(std::move(clave)) { Lee(); }

void Fuentes_RTF::Lee() {
    if (Clave.empty()) return;
    std::string nombre;
    if (LeeConfiguracion(Clave + "NAME", nombre) == 0) Fuente.Nombre = nombre;
    std::int32_t tamano = 0;
    if (LeeValorEnteroConfiguracion(Clave + "SIZE", tamano) == 0)
        Fuente.Tamano = (tamano < 0 || tamano > 100) ? 10 : tamano;
}

void Fuentes_RTF::Graba() const {
    if (Clave.empty()) return;
    GrabaConfiguracion(Clave + "NAME", Fuente.Nombre);
    GrabaValorEnteroConfiguracion(Clave + "SIZE", Fuente.Tamano);
}

// ---- CONVERSOR_SIM_RTF ---------------------------------------------------

CONVERSOR_SIM_RTF::CONVERSOR_SIM_RTF() {
    Fuentes_RTF plantilla;
    for (int i = 0; i < kEstilos; ++i) {
        plantilla.Clave = kEstilosPorDefecto[i].clave;
        plantilla.Fuente.Tamano = kEstilosPorDefecto[i].tamano;
        PonFuente(i, plantilla);
    }
}

Fuentes_RTF& CONVERSOR_SIM_RTF::DaFuente(int indice) {
    if (indice < 0 || indice >= static_cast<int>(fuentes_.size()))
        throw std::out_of_range("Indice fuera de rango");
    return fuentes_[static_cast<std::size_t>(indice)];
}

int CONVERSOR_SIM_RTF::PonFuente(int indice, const Fuentes_RTF& plantilla) {
    if (indice < 0) throw std::out_of_range("Indice fuera de rango");
    while (static_cast<int>(fuentes_.size()) < indice + 1) fuentes_.emplace_back();
    Fuentes_RTF& f = fuentes_[static_cast<std::size_t>(indice)];
    f.Clave = plantilla.Clave;
    f.Familia = plantilla.Familia;
    f.Fuente = plantilla.Fuente;
    f.Lee();
    return indice;
}

std::string CONVERSOR_SIM_RTF::AbreFicheroSIM(const std::string& nombre) {
    // Only the file name counts: folders may hold dots.
    const fs::path ruta = nombre;
    std::string fichero = ruta.filename().string();
    fs::path entradaRuta = ruta;
    if (fichero.find('.') == std::string::npos) entradaRuta += ".SIM";
    nombreSalida_ = (ruta.parent_path() / (fichero.substr(0, fichero.find('.')) + ".RTF")).string();

    std::string bytes;
    std::error_code ec;
    if (fs::exists(entradaRuta, ec)) {
        std::ifstream f(entradaRuta, std::ios::binary);
        if (f) bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (!f || f.bad()) throw std::runtime_error("No se puede leer el listado " + entradaRuta.string());
    }
    CargaSIM(bytes);
    return nombreSalida_;
}

void CONVERSOR_SIM_RTF::CargaSIM(const std::string& bytes) {
    entrada_ = ParteLineas(bytes);
    if (!modoVisor_ && !entrada_.empty() && entrada_.front().find("<PAGINA>") != std::string::npos)
        BorraTodas(entrada_.front(), "<PAGINA>");
}

// ---- Conversion ----------------------------------------------------------

std::string CONVERSOR_SIM_RTF::EstiloRTF(int estilo) const {
    return "\\f" + Entero(estilo) + "\\fs" + Entero(MediosPuntos(estilo)) + " ";
}

int CONVERSOR_SIM_RTF::MediosPuntos(int estilo) const {
    const int tamano = fuentes_[static_cast<std::size_t>(estilo)].Fuente.Tamano;
    return std::max(2, static_cast<int>(2 * tamano * escala_ + 1e-9));
}

std::string CONVERSOR_SIM_RTF::Cabecera() const {
    std::string c = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl";
    for (int i = 0; i < kEstilos; ++i) {
        const Fuentes_RTF& f = fuentes_[static_cast<std::size_t>(i)];
        if (plataforma::AMayusculas(f.Fuente.Nombre) == "SYMBOL")
            c += "{\\f" + Entero(i) + "\\fnil\\fcharset2 Symbol;}";
        else
            c += "{\\f" + Entero(i) + "\\f" + f.Familia + (f.Familia == "modern" ? "\\fprq1" : "") + " " +
                 EscapaRTF(f.Fuente.Nombre) + " ;}";
    }
    c += "}{\\colortbl\\red0\\green0\\blue0}";
    // A4 upright; on its side when a table needs it, and wider still for a
    // table that even that would wrap: every row stays one line.
    if (anchoTexto_ <= kAnchoTexto)
        c += "\\paperw" + Entero(kAnchoPapel) + "\\paperh" + Entero(kAltoPapel);
    else
        c += "\\paperw" + Entero(anchoTexto_ + 2 * kMargen) + "\\paperh" + Entero(kAnchoPapel) + "\\landscape";
    return c + "\\margl" + Entero(kMargen) + "\\margr" + Entero(kMargen) + "\\margt1134\\margb1134\n";
}

void CONVERSOR_SIM_RTF::EmiteTexto(const std::string& texto) {
    if (texto.empty()) return;
    // A column the text already reached: a value that does not begin with a
    // blank stands one apart from the text before it.
    if (blancoPendiente_ && texto.front() != ' ') {
        if (modoTexto_) lineaTexto_ += ' ';
        else piezas_.push_back(" ");
        ++columna_;
    }
    blancoPendiente_ = false;
    columna_ += static_cast<int>(texto.size());
    blancoAlFinal_ = texto.back() == ' ';
    medioLinea_ = std::max(medioLinea_, MediosPuntos(estilo_));
    anchoTabla_ = std::max(anchoTabla_, columna_ * anchoColumna_);
    if (modoTexto_ && modoVisor_ && estilo_ == 4) lineaTexto_ += MarcaGriego + texto + FinGriego;
    else if (modoTexto_) lineaTexto_ += texto;
    else piezas_.push_back(estilo_ == 4 ? EscapaGriegoRTF(texto) : EscapaRTF(texto));
}

void CONVERSOR_SIM_RTF::EmitePlano() {
    piezas_.push_back(std::move(lineaTexto_));
    lineaTexto_.clear();
}

void CONVERSOR_SIM_RTF::EscribeTabulaciones(std::vector<int> columnas, int estilo) {
    // One character of the fixed-pitch font: 0.6 em, 6 twips per half-point.
    const long long ancho = 6LL * MediosPuntos(estilo);
    std::sort(columnas.begin(), columnas.end());
    columnas.erase(std::unique(columnas.begin(), columnas.end()), columnas.end());
    std::string p = "\\pard \\plain " + EstiloRTF(estilo);
    for (int c : columnas) {
        if (c <= 0) continue;
        // A column past the page's width (a page number far right in a large
        // font): what follows it ends at the right margin.
        if (c * ancho >= anchoTexto_) {
            p += "\\tqr\\tx" + Entero(anchoTexto_) + " ";
            break;
        }
        p += "\\tx" + Entero(c * ancho) + " ";
    }
    piezas_.push_back(std::move(p));
}

void CONVERSOR_SIM_RTF::ProcesaDirectiva(const std::string& directiva) {
    const std::string d = plataforma::AMayusculas(directiva.substr(1, directiva.size() - 2));
    if (d == "LINEA" || d == "PAGINA") {
        columna_ = 0;
        blancoAlFinal_ = blancoPendiente_ = false;
        // The page's height so far: a line as high as its largest font, its end's included.
        if (d == "LINEA" || medioLinea_ > 0)
            altoPagina_ += std::max(medioLinea_, MediosPuntos(estilo_)) * kAltoLineaPorMedioPunto;
        medioLinea_ = 0;
        if (d == "PAGINA") {
            altoMaximo_ = std::max(altoMaximo_, altoPagina_);
            altoPagina_ = 0;
        }
    }
    if (d == "LINEA") {
        if (modoTexto_) {
            lineaTexto_ += '\n';
            EmitePlano();
        } else {
            piezas_.push_back("\\par \\pard \n");
        }
    } else if (d == "PAGINA") {
        if (modoTexto_) {
            lineaTexto_ += '\n';
            EmitePlano();
            lineaTexto_ = "\f";
            EmitePlano();
        } else {
            piezas_.push_back("\\page\n");
        }
    } else if (d.find("TABULA") != std::string::npos) {
        const int n = NumeroTrasDosPuntos(d);
        if (modoTexto_) {
            if (static_cast<int>(lineaTexto_.size()) < n) lineaTexto_.resize(static_cast<std::size_t>(n), ' ');
            else if (n > 0 && !lineaTexto_.empty() && lineaTexto_.back() != ' ') blancoPendiente_ = true;
        } else if (columna_ < n) {
            piezas_.push_back("\\tab ");
            columna_ = n;
            blancoAlFinal_ = true;
        } else if (n > 0 && columna_ > 0 && !blancoAlFinal_) {
            blancoPendiente_ = true;
        }
    } else if (d.find("ESTILO") != std::string::npos) {
        const int n = NumeroTrasDosPuntos(d);
        // A style outside the five entries is ignored: the font table has no such font.
        if (n >= 0 && n < kEstilos) {
            estilo_ = n;
            if (!modoTexto_) piezas_.push_back(EstiloRTF(n));
        }
    }
    // Section brackets, section names and unknown directives print nothing.
}

void CONVERSOR_SIM_RTF::ConvierteLinea(const std::string& linea) {
    // The tab stops of the line: every "<TABULA" (upper case) up to its ">".
    std::vector<int> columnas;
    for (auto p = linea.find("<TABULA"); p != std::string::npos; p = linea.find("<TABULA", p + 1)) {
        const auto fin = linea.find('>', p);
        columnas.push_back(NumeroTrasDosPuntos(std::string_view(linea).substr(p, fin == std::string::npos ? std::string::npos : fin - p)));
    }
    if (!columnas.empty() && !modoTexto_) {
        // The stops are measured in the font the line has at its first tab.
        int estilo = estilo_;
        const auto primera = linea.find("<TABULA");
        for (auto p = linea.find("<ESTILO"); p < primera; p = linea.find("<ESTILO", p + 1)) {
            const auto fin = linea.find('>', p);
            const int n = NumeroTrasDosPuntos(std::string_view(linea).substr(p, fin == std::string::npos ? std::string::npos : fin - p));
            if (n >= 0 && n < kEstilos) estilo = n;
        }
        EscribeTabulaciones(columnas, estilo);
        // A table (two columns or more) is measured for the page's width.
        if (columnas.size() >= 2) anchoColumna_ = 6LL * MediosPuntos(estilo);
    }

    std::size_t pos = 0;
    while (pos < linea.size()) {
        const auto abre = linea.find('<', pos);
        const auto cierra = abre == std::string::npos ? std::string::npos : linea.find('>', abre);
        if (cierra == std::string::npos) {
            EmiteTexto(linea.substr(pos));
            return;
        }
        EmiteTexto(linea.substr(pos, abre - pos));
        ProcesaDirectiva(linea.substr(abre, cierra - abre + 1));
        pos = cierra + 1;
    }
}

void CONVERSOR_SIM_RTF::ConvierteTodo() {
    altoPagina_ = altoMaximo_ = 0;
    medioLinea_ = 0;
    for (const std::string& linea : entrada_) {
        if (modoTexto_) lineaTexto_.clear();
        blancoPendiente_ = false;
        // Each line of the listing starts its columns anew, as in the plain text.
        columna_ = 0;
        anchoColumna_ = 0;
        ConvierteLinea(OrdenaColumnas(linea));
    }
    altoMaximo_ = std::max(altoMaximo_, altoPagina_ + medioLinea_ * kAltoLineaPorMedioPunto);
    lineaTexto_.clear();
}

void CONVERSOR_SIM_RTF::ConvierteRTF(std::vector<std::string>& lista) {
    modoTexto_ = false;
    // A first pass measures the widest table and the tallest page, a second one
    // lays the listing on a page that holds them: a listing page is one printed
    // page, its column headings on top, so its fonts shrink as far as its lines
    // ask; a table wider than the upright page takes the page on its side.
    escala_ = 1;
    anchoTexto_ = kAnchoTexto;
    anchoTabla_ = 0;
    piezas_.clear();
    estilo_ = 1;
    ConvierteTodo();
    const auto escala = [&](long long alto) { return altoMaximo_ > alto ? alto / altoMaximo_ : 1.0; };
    escala_ = escala(kAltoTexto);
    if (anchoTabla_ * escala_ > kAnchoTexto) {
        escala_ = escala(kAltoTextoApaisado);
        anchoTexto_ = std::max(static_cast<long long>(std::ceil(anchoTabla_ * escala_)), kAnchoTextoApaisado);
    }
    piezas_.clear();
    estilo_ = 1;
    piezas_.push_back(Cabecera());
    ConvierteTodo();
    piezas_.push_back("}\n");

    lista.clear();
    std::string linea;
    for (const std::string& pieza : piezas_) {
        const auto lf = pieza.find('\n');
        if (lf == std::string::npos) {
            linea += pieza;
        } else {
            linea += pieza.substr(0, lf);
            lista.push_back(std::move(linea));
            linea.clear();
        }
    }
    if (!linea.empty()) lista.push_back(std::move(linea));
}

void CONVERSOR_SIM_RTF::ConvierteRTFPorPaginas(std::vector<std::string>& lista) {
    std::vector<std::string> lineas;
    ConvierteRTF(lineas);
    lista.clear();
    const std::string& cabecera = piezas_.front();
    std::string documento = cabecera;
    for (std::size_t i = 1; i < piezas_.size(); ++i) {
        std::string pieza = piezas_[i].substr(0, piezas_[i].find('\n'));
        if (pieza == "\\page") {
            documento += "}";
            lista.push_back(std::move(documento));
            documento = cabecera;
        } else {
            // The closing piece "}" ends the last document.
            documento += pieza;
        }
    }
    lista.push_back(std::move(documento));
}

void CONVERSOR_SIM_RTF::ConvierteALista(std::vector<std::string>& lista) {
    modoTexto_ = true;
    estilo_ = 1;
    lista.clear();
    piezas_.clear();
    ConvierteTodo();
    lista = piezas_;
}

void CONVERSOR_SIM_RTF::QuitaMarcasTitulo(std::vector<std::string>& lista) {
    for (std::string& entrada : lista) BorraTodas(entrada, kMarcaTitulo);
}
