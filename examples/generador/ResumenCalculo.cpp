// What a person wants to know after a calculation, printed by `make calcula`:
// where the calculated model, its results file and the listings are, the
// listing converted to RTF, and the largest check ratio with its bar. When
// the engine stopped at a stage this version does not have yet (exit 3), it
// says where the chain stopped and what the run left.
//
//   resumen_calculo <estructura.kse> <estado de salida del motor> [mensajes del motor]
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Configuracion.h"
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

struct Aprovechamiento {
    int porcentaje = -1;
    std::string barra;
};

// The largest "Aprovechamiento : N%" of the member checks in a plain listing,
// with the bar of its block (the "Barra=N" line that opens it). A code mode
// lists a first-order pass first: only the checks after its own results count.
Aprovechamiento MayorAprovechamiento(const fs::path& listado) {
    Aprovechamiento mayor;
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(Ruta(listado), lineas)) return mayor;
    std::string barra;
    for (const std::string& l : lineas) {
        if (l.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS") != std::string::npos) mayor = {};
        // The steel checks open a bar's block with "Barra=N", the timber check with "Barra  N".
        if (const size_t b = l.find("Barra"); b != std::string::npos && (b == 0 || l[b + 5] == '=')) {
            size_t desde = b + 5;
            while (desde < l.size() && (l[desde] == '=' || l[desde] == ' ')) ++desde;
            size_t fin = desde;
            while (fin < l.size() && std::isdigit(static_cast<unsigned char>(l[fin]))) ++fin;
            if (fin > desde) barra = l.substr(desde, fin - desde);
        }
        // The timber check gives each verification as an index: "… = 0.389/1".
        if (const size_t i = l.rfind("/1"); i != std::string::npos && l.find_first_not_of(' ', i + 2) == std::string::npos) {
            const size_t igual = l.rfind("= ", i);
            if (igual != std::string::npos) {
                const int v = static_cast<int>(std::lround(100 * std::atof(l.substr(igual + 2, i - igual - 2).c_str())));
                if (v > mayor.porcentaje) mayor = {v, barra};
            }
            continue;
        }
        // "Aprovechamiento : 85%" (the EA-95 check); the code checks may write the
        // word in capitals, with "=" or with decimals.
        const std::string t = plataforma::AMayusculas(l);
        size_t p = t.find("APROVECHAMIENTO");
        if (p == std::string::npos) continue;
        p = t.find_first_of("0123456789", p);
        if (p == std::string::npos) continue;
        std::string numero = t.substr(p, t.find_first_not_of("0123456789.,", p) - p);
        for (char& c : numero)
            if (c == ',') c = '.';
        const int v = static_cast<int>(std::lround(std::atof(numero.c_str())));
        if (v > mayor.porcentaje) mayor = {v, barra};
    }
    return mayor;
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
            Linea("Cálculo terminado.");
            Muestra("Modelo calculado:      ", modelo);
            Muestra("Resultados (.RFI):     ", beside(".RFI"));
            Muestra("Listado de texto:      ", beside(".rtd"));
            Muestra("Listado (.sim):        ", beside(".sim"));
            if (const auto rtf = ConvierteRTF(beside(".sim"))) Muestra("Listado en RTF:        ", *rtf);
            const Aprovechamiento a = MayorAprovechamiento(beside(".rtd"));
            if (a.porcentaje >= 0)
                Linea("  Mayor aprovechamiento: " + std::to_string(a.porcentaje) + " % en la barra " +
                      (a.barra.empty() ? std::string("?") : a.barra) + (a.porcentaje > 100 ? " (NO CUMPLE)" : ""));
            else
                Linea("  El listado no trae comprobación de barras.");
            return 0;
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
            const Aprovechamiento a = MayorAprovechamiento(programa / "RESULTAD.20");
            if (a.porcentaje >= 0)
                Linea("  Mayor aprovechamiento hasta ahí: " + std::to_string(a.porcentaje) + " % en la barra " + a.barra);
            else
                Linea("  La comprobación de barras todavía no ha llegado al listado.");
            return 0;
        }
        Linea("El cálculo no terminó (estado " + std::to_string(estado) + "); el mensaje del motor está arriba y en " +
              Ruta(programa / plataforma::kFicheroErroresMotor) + ".");
        return 0;
    } catch (const std::exception& x) {
        std::fprintf(stderr, "resumen_calculo: %s\n", x.what());
        return 1;
    }
}
