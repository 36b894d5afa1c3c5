// The .RFI results file that the calculation writes beside a structure file:
// finding it and reading its records into the nodes, bars and result lists.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <fstream>
#include <sstream>
#include <system_error>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Utilidades.h"
#include "platform/base/Texto1252.h"

namespace {

// The extension compared without regard to case (code page 1252 folding).
bool MismaExtension(const std::string& a, const std::string& b) {
    return plataforma::AMayusculas(a) == plataforma::AMayusculas(b);
}

}  // namespace

std::filesystem::path FicheroConExtension(const std::filesystem::path& fichero, const std::string& extension) {
    std::filesystem::path otro = fichero;
    otro.replace_extension(extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(otro, ec)) return otro;
    const std::string buscado = otro.filename().string();
    const std::size_t punto = buscado.size() - extension.size();
    const std::filesystem::path carpeta = fichero.has_parent_path() ? fichero.parent_path() : ".";
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() != buscado.size() || !it->is_regular_file(ec)) continue;
        if (nombre.compare(0, punto, buscado, 0, punto) == 0 &&
            MismaExtension(nombre.substr(punto), buscado.substr(punto)))
            return it->path();
    }
    return {};
}

namespace {

// The results file of a structure file: its name with ".RFI" in place of
// ".KSE", the extension in any case; the folder and the name are taken as
// they are. Empty when the name has no KSE extension or there is no such file.
std::filesystem::path FicheroResultados(const std::filesystem::path& estructura) {
    if (!MismaExtension(estructura.extension().string(), ".KSE")) return {};
    return FicheroConExtension(estructura, ".RFI");
}

// The records the engine writes into a results file, with the fields each
// needs (its name counted) and how many of them, after the name, are whole
// numbers (node, bar, combination, mode).
struct RegistroResultados {
    std::string_view nombre;
    int campos;
    int enteros;
};
constexpr RegistroResultados kRegistrosResultados[] = {
    {"MODOCALCULO", 2, 1},          {"SEGUNDOORDEN", 2, 1},
    {"DESPLAZAMIENTONUDO", 7, 3},   {"DESPLAZAMIENTOPANDEO", 6, 2},
    {"DESPLAZAMIENTODINAMICO", 6, 2}, {"COEFICIENTECRITICOPANDEO", 3, 1},
    {"FRECUENCIANATURALDINAMICO", 2, 1}, {"DESPLAZAMIENTOBARRA", 5, 3},
    {"TENSIONBARRA", 2, 1},         {"TENSIONSINGULARBARRA", 2, 1},
    {"ESFUERZOBARRA", 5, 3},
};

// A whole field that is a finite number a 4-byte real holds ("," or "." as decimal mark).
std::optional<double> NumeroDeCampo(std::string t) {
    if (const size_t coma = t.find(','); coma != std::string::npos) t[coma] = '.';
    std::string_view v = t;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.front())) || v.front() == '.' || v.front() == '-'))
        return std::nullopt;  // from_chars would also take "nan" and "inf"
    double x = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(std::fabs(x) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return x;
}

// Bar result kinds by the engine's force component 0..5.
constexpr int TipoPorComponente[] = {0, 3, 2, 1, 5, 4};

// Values from field `desde` to the last, as stations 0, 1, ... of a bar sample
// (Y components); a line with more stations than the table holds keeps the first ones.
std::array<TPunto, EstacionesBarra> Estaciones(const TParametros& p, int desde) {
    std::array<TPunto, EstacionesBarra> e{};
    for (int i = desde, k = 0; i <= p.Total() && k < EstacionesBarra; ++i, ++k)
        e[static_cast<std::size_t>(k)].Y = p.ParametroReal(i);
    return e;
}

}  // namespace

void TTodaLaEstructura::LeeLineasResultados(const TListaTextos& entrada) {
    TListaTextos lineas = entrada;
    QuitaBlancosLista(lineas);
    if (lineas.empty()) return;
    std::size_t inicio = 0;
    while (inicio + 1 < lineas.size() && lineas[inicio] != "RESULTADOS") ++inicio;

    TParametros p;
    for (std::size_t n = inicio; n < lineas.size(); ++n) {
        p.Separa(lineas[n], ";");
        const std::string registro = p.Parametro(1);
        auto entero = [&](int i) { return TruncaAEntero(p.ParametroReal(i)); };
        auto real = [&](int i) { return p.ParametroReal(i); };

        if (registro == "SEGUNDOORDEN" || registro == "MODOCALCULO") {
            // The engine writes its calculation mode: 1 (one pass) and 2 (iterated) are second order.
            ResultadoKSESegundoOrden = entero(2) != 0;
        } else if (registro == "DESPLAZAMIENTONUDO") {
            float x = 0, y = 0, z = 0;
            for (int k = 5; k < p.Total(); k += 3) x = real(k), y = real(k + 1), z = real(k + 2);
            if (TNudo* nudo = NudoPorNumero(entero(2))) nudo->AsignaDesplazamiento(entero(3), entero(4), x, y, z);
        } else if (registro == "DESPLAZAMIENTOPANDEO") {
            if (TNudo* nudo = NudoPorNumero(entero(3)))
                nudo->AsignaDesplazamientoPandeo(entero(2), real(4), real(5), real(6));
        } else if (registro == "DESPLAZAMIENTODINAMICO") {
            if (TNudo* nudo = NudoPorNumero(entero(3)))
                nudo->AsignaDesplazamientoDinamico(entero(2), real(4), real(5), real(6));
        } else if (registro == "COEFICIENTECRITICOPANDEO") {
            AnadeCoeficienteCriticoPandeo(entero(2), real(3));
        } else if (registro == "FRECUENCIANATURALDINAMICO") {
            AnadeFrecuenciaNatural(entero(2), real(3));
        } else if (registro == "DESPLAZAMIENTOBARRA") {
            TBarra* barra = BarraPorNumero(entero(2));
            const int direccion = entero(4);
            if (barra && (direccion == 0 || direccion == 1))
                barra->AsignaResultados(direccion == 0 ? 6 : 7, entero(3), Estaciones(p, 5));
        } else if (registro == "TENSIONBARRA" || registro == "TENSIONSINGULARBARRA") {
            if (TBarra* barra = BarraPorNumero(entero(2)))
                barra->AsignaResultados(registro == "TENSIONBARRA" ? 8 : 9, 1, Estaciones(p, 3));
        } else if (registro == "ESFUERZOBARRA") {
            TBarra* barra = BarraPorNumero(entero(2));
            const int componente = entero(4);
            if (barra && componente >= 0 && componente <= 5)
                barra->AsignaResultados(TipoPorComponente[componente], entero(3), Estaciones(p, 5));
        }
    }
}

std::vector<std::string> TTodaLaEstructura::QuejasLineasResultados(const TListaTextos& entrada) {
    std::vector<std::string> quejas;
    auto queja = [&](std::size_t n, const std::string& texto) {
        quejas.push_back("l\xEDnea " + std::to_string(n + 1) + ": " + texto);
    };
    for (std::size_t n = 0; n < entrada.size(); ++n)
        for (const char c : entrada[n]) {
            const auto u = static_cast<unsigned char>(c);
            if (u < ' ' && u != '\t' && u != '\r' && u != 0x1A) {
                queja(n, "hay bytes que no son texto; no es un fichero de resultados.");
                return quejas;
            }
        }
    TListaTextos lineas = entrada;
    QuitaBlancosLista(lineas);
    const auto inicio = std::find(lineas.begin(), lineas.end(), "RESULTADOS");
    if (inicio == lineas.end()) return {"falta la l\xEDnea RESULTADOS; no es un fichero de resultados."};
    bool fin = false;
    TParametros p;
    for (std::size_t n = static_cast<std::size_t>(inicio - lineas.begin()) + 1; n < lineas.size() && quejas.size() < 20; ++n) {
        if (lineas[n].empty()) continue;
        if (fin) {
            queja(n, "hay datos despu\xE9s de FIN.");
            break;
        }
        if (lineas[n] == "FIN") {
            fin = true;
            continue;
        }
        p.Separa(lineas[n], ";");
        const std::string registro = p.Parametro(1);
        const auto r = std::find_if(std::begin(kRegistrosResultados), std::end(kRegistrosResultados),
                                    [&](const RegistroResultados& k) { return k.nombre == registro; });
        if (r == std::end(kRegistrosResultados)) {
            queja(n, "registro desconocido \"" + registro.substr(0, 40) + "\".");
            continue;
        }
        // A line of stations ends with a separator: its empty last field is no value.
        int total = p.Total();
        if (total > r->campos && p.Parametro(total).empty()) --total;
        if (total < r->campos) {
            queja(n, registro + " con " + std::to_string(total - 1) + " valores; necesita " +
                         std::to_string(r->campos - 1) + ".");
            continue;
        }
        for (int i = 2; i <= total; ++i) {
            const std::optional<double> v = NumeroDeCampo(p.Parametro(i));
            const bool entero = i <= 1 + r->enteros;
            if (!v || (entero && (*v != std::trunc(*v) || std::fabs(*v) > std::numeric_limits<int32_t>::max()))) {
                queja(n, registro + ", valor " + std::to_string(i - 1) + " (\"" + p.Parametro(i).substr(0, 40) +
                             "\") no es " + (entero ? "un n\xFAmero entero." : "un n\xFAmero."));
                break;
            }
        }
    }
    if (!fin && quejas.empty()) quejas.push_back("falta FIN al final: el fichero est\xE1 incompleto.");
    return quejas;
}

int TTodaLaEstructura::LeeResultados(const std::filesystem::path& nombre) {
    ResultadosDanados.clear();
    QuejasResultados.clear();
    const int resultado = LeeFichero(nombre);
    // Results belong to a model read whole: a read with complaints gets none.
    if (resultado != 0) return resultado;
    const std::filesystem::path rfi = FicheroResultados(nombre);
    if (rfi.empty()) return 0;
    // The path as the file system gave it: no text conversion.
    std::ifstream f(rfi, std::ios::binary);
    std::ostringstream bytes;
    bytes << f.rdbuf();
    const TListaTextos lineas = LineasDeTexto(bytes.str());
    QuejasResultados = (!f.good() && !f.eof()) ? std::vector<std::string>{"no se ha podido leer."}
                                                : QuejasLineasResultados(lineas);
    // Results of a damaged file would be shown as if whole: none are read.
    if (!QuejasResultados.empty()) {
        ResultadosDanados = rfi;
        return 0;
    }
    LeeLineasResultados(lineas);
    return 0;
}
