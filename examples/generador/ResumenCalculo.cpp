// What a person wants to know after a calculation, printed by `make calcula`:
// where the calculated model, its results file and the listings are, the
// listing converted to RTF, and the verdicts in the main window's own words
// (the same summary, read from the calculated model and its results). When
// the engine stopped at a stage this version does not have yet (exit 3), it
// says where the chain stopped and what the run left.
//
//   resumen_calculo <estructura.kse> <estado de salida del motor> [mensajes del motor]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/ResumenCalculo.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/FicherosMotor.h"
#include "platform/base/Texto1252.h"
#include "tools/CONVERSOR_SIM_RTF.h"

namespace fs = std::filesystem;

namespace {

void Linea(const std::string& texto) { std::printf("%s\n", plataforma::AUtf8(texto).c_str()); }

std::string Ruta(const fs::path& p) { return plataforma::DeUtf8(p.string()); }

// The listing converted to RTF beside it; the RTF's path, or nothing when the listing is missing.
std::optional<fs::path> ConvierteRTF(const fs::path& sim) {
    if (!fs::exists(sim)) return std::nullopt;
    CONVERSOR_SIM_RTF conversor;
    const std::string rtf = conversor.AbreFicheroSIM(Ruta(sim));
    std::vector<std::string> lineas;
    conversor.ConvierteRTF(lineas);
    if (!GrabaLineasFichero(rtf, lineas)) return std::nullopt;
    return fs::path(plataforma::AUtf8(rtf));
}

// The stage named by the engine's stop message ("La etapa X todavía no está disponible …").
std::string EtapaDetenida(const fs::path& mensajes) {
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(Ruta(mensajes), lineas)) return {};
    for (const std::string& l : lineas) {
        const std::string t = plataforma::DeUtf8(l);
        const size_t p = t.find("La etapa ");
        if (p == std::string::npos) continue;
        const size_t fin = t.find(' ', p + 9);
        return t.substr(p + 9, fin == std::string::npos ? std::string::npos : fin - p - 9);
    }
    return {};
}

void Muestra(const char* que, const fs::path& p) {
    if (fs::exists(p)) Linea(std::string("  ") + que + Ruta(p));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "Uso: resumen_calculo <estructura.kse> <estado de salida del motor> [mensajes del motor]\n");
        return 1;
    }
    try {
        const fs::path modelo = argv[1];
        const int estado = std::atoi(argv[2]);
        DISPBBB disposicion;
        const fs::path programa = plataforma::AUtf8(disposicion.DirectorioPrograma());
        auto beside = [&](const char* extension) { return fs::path(modelo).replace_extension(extension); };

        if (estado == 0) {
            TTodaLaEstructura calculada;
            const bool leida = calculada.LeeResultados(modelo) == 0;
            TTodosLosMateriales materiales(1, disposicion.DirectorioTablas());
            TTodasLasTablas tablas(disposicion.DirectorioTablas());
            tablas.BuscaTablas();
            const std::vector<std::string> frases = ResumenCalculo(calculada, &materiales, &tablas).Frases();
            Linea(frases.front());
            Muestra("Modelo calculado:      ", modelo);
            Muestra("Resultados (.RFI):     ", beside(".RFI"));
            Muestra("Listado de texto:      ", beside(".rtd"));
            Muestra("Listado (.sim):        ", beside(".sim"));
            if (const auto rtf = ConvierteRTF(beside(".sim"))) Muestra("Listado en RTF:        ", *rtf);
            if (!leida) Linea("  No he podido leer el modelo calculado ni sus resultados: " + Ruta(modelo));
            for (size_t i = 1; i < frases.size(); ++i) Linea("  " + frases[i]);
            if (leida && frases.size() == 1) Linea("  El listado no trae comprobación de barras.");
            return leida ? 0 : 1;
        }
        if (estado == 3) {
            const std::string etapa = argc == 4 ? EtapaDetenida(argv[3]) : std::string();
            Linea("El motor se detuvo en la etapa " + (etapa.empty() ? std::string("?") : etapa) +
                  ", que esta versión todavía no tiene.");
            Linea("  El fichero del usuario no se ha cambiado: " + Ruta(modelo));
            Linea("  Lo calculado hasta ahí queda en la carpeta del programa:");
            Muestra("Listado de texto:      ", programa / "RESULTAD.20");
            Muestra("Listado (.sim):        ", programa / "RESULT20.SIM");
            if (const auto rtf = ConvierteRTF(programa / "RESULT20.SIM")) Muestra("Listado en RTF:        ", *rtf);
            return 0;
        }
        // Only what this run left is named: a failure report exists after a
        // failure, not after a refusal of the data.
        std::string donde = "el mensaje del motor está arriba";
        if (argc == 4 && fs::exists(argv[3])) donde += " y en " + Ruta(argv[3]);
        const fs::path informe = programa / plataforma::kFicheroErroresMotor;
        std::error_code ec;
        if (fs::exists(informe, ec) && fs::last_write_time(informe, ec) >= fs::last_write_time(modelo, ec))
            donde += "; el informe del fallo, en " + Ruta(informe);
        Linea("El cálculo no terminó (estado " + std::to_string(estado) + "); " + donde + ".");
        return 0;
    } catch (const std::exception& x) {
        std::fprintf(stderr, "resumen_calculo: %s\n", x.what());
        return 1;
    }
}
