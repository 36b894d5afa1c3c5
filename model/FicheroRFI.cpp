// The .RFI results file that the calculation writes beside a structure file:
// finding it and reading its records into the nodes, bars and result lists.
#include <algorithm>
#include <filesystem>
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

// The results file of a structure file: its name with ".RFI" in place of
// ".KSE", the extension in any case; the folder and the name are taken as
// they are. Empty when the name has no KSE extension or there is no such file.
std::filesystem::path FicheroResultados(const std::filesystem::path& estructura) {
    if (!MismaExtension(estructura.extension().string(), ".KSE")) return {};
    std::filesystem::path rfi = estructura;
    rfi.replace_extension(".RFI");
    std::error_code ec;
    if (std::filesystem::is_regular_file(rfi, ec)) return rfi;
    const std::string buscado = rfi.filename().string();
    const std::filesystem::path carpeta = estructura.has_parent_path() ? estructura.parent_path() : ".";
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() != buscado.size() || !it->is_regular_file(ec)) continue;
        const std::size_t punto = buscado.size() - 4;
        if (nombre.compare(0, punto, buscado, 0, punto) == 0 &&
            MismaExtension(nombre.substr(punto), buscado.substr(punto)))
            return it->path();
    }
    return {};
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

int TTodaLaEstructura::LeeResultados(const std::filesystem::path& nombre) {
    const int resultado = LeeFichero(nombre);
    // Results belong to a model read whole: a read with complaints gets none.
    if (resultado != 0) return resultado;
    const std::filesystem::path rfi = FicheroResultados(nombre);
    if (rfi.empty()) return 0;
    // The path as the file system gave it: no text conversion.
    std::ifstream f(rfi, std::ios::binary);
    std::ostringstream bytes;
    bytes << f.rdbuf();
    if (!f.good() && !f.eof()) return 0;
    LeeLineasResultados(LineasDeTexto(bytes.str()));
    return 0;
}
