// What a structure file keeps from an earlier run, through the real engine:
// the hall's purlin loads that the code loads stored, against the roof
// weight the hall data state now; and bar loads marked as the program's own
// self weight, which no road takes. The listing never states a roof other
// than the one designed, and a skipped load is named as skipped.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

std::string Utf8(const std::string& t) { return plataforma::AUtf8(t); }

// Where the value of the line "   clave,…" of the first record `registro` starts and ends.
std::pair<size_t, size_t> ValorEnRegistro(const std::string& texto, const std::string& registro,
                                          const std::string& clave) {
    const size_t r = texto.find("\n" + registro + "\r\n");
    const size_t p = r == std::string::npos ? r : texto.find("\n   " + clave + ",", r);
    EXPECT_NE(p, std::string::npos) << registro << " " << clave;
    if (p == std::string::npos) return {texto.size(), texto.size()};
    const size_t inicio = p + 5 + clave.size();
    return {inicio, texto.find('\r', inicio)};
}

// The value of the line "   clave,…" of the first record `registro` replaced by `valor`.
std::string CambiaEnRegistro(std::string texto, const std::string& registro, const std::string& clave,
                             const std::string& valor) {
    const auto [inicio, fin] = ValorEnRegistro(texto, registro, clave);
    if (inicio < texto.size()) texto.replace(inicio, fin - inicio, valor);
    return texto;
}

// The number at the start of `texto` from `desde` on (NaN when there is none).
double NumeroEn(const std::string& texto, size_t desde) {
    double v = std::nan("");
    if (desde < texto.size()) std::from_chars(texto.data() + desde, texto.data() + texto.size(), v);
    return v;
}

// The number written after the first `antes` in `texto`.
double NumeroTras(const std::string& texto, const std::string& antes) {
    const size_t p = texto.find(antes);
    EXPECT_NE(p, std::string::npos) << antes;
    return p == std::string::npos ? std::nan("") : NumeroEn(texto, p + antes.size());
}

std::vector<std::string> Argumentos(const std::vector<std::string>& camino, const fs::path& fichero) {
    std::vector<std::string> a{camino.front(), fichero.string()};
    a.insert(a.end(), camino.begin() + 1, camino.end());
    return a;
}

class CargasGuardadasE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
        nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    }
    // The hall after its code loads: purlins designed, their loads stored.
    std::string ConCargasDeNorma() {
        pruebas::EscribeBytes(Usuario("nave.kse"), nave);
        const Salida s = Lignova({"/carganorma", Usuario("nave.kse").string()});
        EXPECT_EQ(s.estado, 0) << s.Todo();
        return pruebas::LeeBytes(Usuario("nave.kse"));
    }
    std::string nave;
};

// The roof weight the code loads store, from public figures: the hall's purlins
// are IPE 140 (series 12, size 3), 12.9 kg/m in EN 10365, every a = 1.5 m on
// the 10 m half span, under 15 kp/m² of cladding (PESOMATERIALCUBIERTA 0.015
// t/m²). The bare purlins weigh 12.9 / 1.5 = 8.6 kp/m² of slope; the program
// adds 5 % for joints and fittings and spreads the 1 + ⌊10/1.5⌋ = 7 purlins of a
// slope, eaves and ridge in full, over its 6 spacings:
//   purlins  1.05 · 12.9 · 7 / (6 · 1.5) = 10.535 kp/m²   (above the bare 8.6)
//   CARGA1   15 + 10.535 = 25.535 kp/m²
// 12.9 kg/m is given to 0.05 kg/m: ± 0.05 · 1.05 · 7/9 = ± 0.04 kp/m².
constexpr double kCorreasIPE140 = 1.05 * 12.9 * 7 / (6 * 1.5), kHolguraIPE140 = 0.05 * 1.05 * 7 / 9;

// The stored permanent load (cladding 15 kp/m² and the purlins' own weight)
// came from a cladding of 0.015 t/m². A heavier cladding
// stated afterwards would be listed while the purlins and the frame are
// checked for the lighter one: refused on the roads that take the stored
// loads, naming both and what to do; the code loads take it and store the new
// loads. A lighter cladding, or a permanent load raised by hand, errs on the safe side.
TEST_F(CargasGuardadasE2E, UnPesoDeCubiertaMayorQueElDeLasCargasGuardadasSeRechaza) {
    const std::string generada = ConCargasDeNorma();
    const auto tamano = ValorEnRegistro(generada, "GENERACIONDATOSNAVES", "TAMANOCORREA");
    ASSERT_EQ(NumeroEn(generada, tamano.first), 3) << "la nave ha cambiado: ya no lleva correas IPE 140";
    const auto carga1 = ValorEnRegistro(generada, "GENERACIONDATOSNAVES", "CARGA1");
    EXPECT_NEAR(NumeroEn(generada, carga1.first), 15 + kCorreasIPE140, kHolguraIPE140);
    const std::string pesada = CambiaEnRegistro(generada, "DATOS DE LA NAVE", "PESOMATERIALCUBIERTA", "0.1");
    // What the refusal says around its two figures: the stored 15 + 10.535 kp/m²
    // and the 100 + 10.535 kp/m² that 100 kp/m² of cladding gives.
    const std::string mensaje[] = {
        "Datos de las correas: la carga permanente guardada de las correas (GENERACIONDATOSNAVES, CARGA1 ",
        " kp/m²) es menor que la que dan los datos de la nave: el material de cubierta (PESOMATERIALCUBIERTA 0.1 t/m²) "
        "con el peso propio de la correa guardada (tamaño 3 de la serie 12) da ",
        " kp/m². Las cargas de la nave se generaron con otros datos y el cálculo comprobaría las correas y el pórtico "
        "con aquellas. Genere de nuevo las cargas de norma de la nave (lignova /carganorma) antes de calcular."};
    for (const std::vector<std::string>& camino : {std::vector<std::string>{"/fichero"}, {"/valida"}}) {
        SCOPED_TRACE(camino.front());
        fs::remove(programa / "RESULTAD.20");
        pruebas::EscribeBytes(Usuario("nave.kse"), pesada);
        const Salida s = Lignova(Argumentos(camino, Usuario("nave.kse")));
        EXPECT_EQ(s.estado, 1) << s.Todo();
        for (const std::string& trozo : mensaje) EXPECT_NE(s.errores.find(Utf8(trozo)), std::string::npos) << s.errores;
        EXPECT_NEAR(NumeroTras(s.errores, Utf8(mensaje[0])), 15 + kCorreasIPE140, kHolguraIPE140) << s.errores;
        EXPECT_NEAR(NumeroTras(s.errores, Utf8(mensaje[1])), 100 + kCorreasIPE140, kHolguraIPE140) << s.errores;
        EXPECT_FALSE(fs::exists(programa / "RESULTAD.20"));
        EXPECT_EQ(pruebas::LeeBytes(Usuario("nave.kse")), pesada);
    }
    {
        SCOPED_TRACE("las cargas de norma otra vez");
        pruebas::EscribeBytes(Usuario("nave.kse"), pesada);
        const Salida s = Lignova({"/carganorma", Usuario("nave.kse").string()});
        EXPECT_EQ(s.estado, 0) << s.Todo();
        const Salida c = Lignova({"/fichero", Usuario("nave.kse").string()});
        EXPECT_EQ(c.estado, 0) << c.Todo();
    }
    struct Caso {
        const char* nombre;
        std::string modelo;
    };
    const Caso seguros[] = {
        {"las cargas como se generaron", generada},
        {"una cubierta más ligera", CambiaEnRegistro(generada, "DATOS DE LA NAVE", "PESOMATERIALCUBIERTA", "0.01")},
        {"una carga permanente mayor, dada a mano", CambiaEnRegistro(generada, "GENERACIONDATOSNAVES", "CARGA1", "40")},
    };
    for (const Caso& k : seguros) {
        SCOPED_TRACE(k.nombre);
        pruebas::EscribeBytes(Usuario("nave.kse"), k.modelo);
        const Salida s = Lignova({"/fichero", Usuario("nave.kse").string()});
        EXPECT_EQ(s.estado, 0) << s.Todo();
    }
}

// A bar load of the user's file with PROCEDENCIA 2 is skipped by every road,
// as the mark of the self weight the program makes: each road names it with
// its line and bar and goes on; the load stays in the user's file. (The hall is
// plane: the spatial road refuses it before any load is read.)
TEST_F(CargasGuardadasE2E, UnaCargaConLaMarcaDelPesoPropioSeNombraComoNoTomada) {
    const std::string carga = "CARGA\r\n   BARRA,2\r\n   HIPOTESIS,1\r\n   TIPO,0\r\n   INTENSIDAD,1\r\n"
                              "   ANGULO,90\r\n   DISTANCIA,0\r\n   LAP,0\r\n   EJE,0\r\n   PROCEDENCIA,2\r\nFIN\r\n";
    std::string modelo = nave;
    const size_t p = modelo.find("\nCARGA\r\n") + 1;
    modelo.insert(p, carga);
    const size_t linea = 1 + static_cast<size_t>(std::count(modelo.begin(), modelo.begin() + static_cast<long>(p), '\n'));
    const std::string mensaje = "El fichero " + Usuario("nave.kse").string() +
                                " tiene 1 carga en barra con PROCEDENCIA 2 (línea " + std::to_string(linea) +
                                ", barra 2), la marca del peso propio que el programa genera en cada cálculo: el "
                                "cálculo no la toma ni la lista. Si es una carga suya, póngale PROCEDENCIA 1";
    for (const std::vector<std::string>& camino :
         {std::vector<std::string>{"/fichero"}, {"/valida"}, {"/carganorma"}}) {
        SCOPED_TRACE(camino.front() + (camino.size() > 1 ? " " + camino[1] : std::string()));
        pruebas::EscribeBytes(Usuario("nave.kse"), modelo);
        const Salida s = Lignova(Argumentos(camino, Usuario("nave.kse")));
        EXPECT_EQ(s.estado, 0) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(mensaje)), std::string::npos) << s.errores;
        // As written, or as the delivery writes whole numbers.
        const std::string entregado = pruebas::LeeBytes(Usuario("nave.kse"));
        EXPECT_TRUE(entregado.find("   PROCEDENCIA,2\r\n") != std::string::npos ||
                    entregado.find("PROCEDENCIA, 2 \r\n") != std::string::npos);
    }
    // Without such a load nothing is said.
    pruebas::EscribeBytes(Usuario("nave.kse"), nave);
    const Salida s = Lignova({"/valida", Usuario("nave.kse").string()});
    EXPECT_EQ(s.estado, 0) << s.Todo();
    EXPECT_EQ(s.errores.find("PROCEDENCIA"), std::string::npos) << s.errores;
}

}  // namespace
