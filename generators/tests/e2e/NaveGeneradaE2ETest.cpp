// A hall made by the typology generator, calculated by the real engine: a
// glued-laminated and a steel gable frame of 20 m span, 6 m eaves and a 10°
// roof, purlins every 1.5 m; the code loads of a hall 40 m long with frames
// every 5 m at 900 m ("/carganorma"), then "/fichero". The rafters are
// checked with the purlin spacing, and the listing says which lengths it used.
#include "generators/Tipologias.h"

#include "examples/generador/Constructor.h"

#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/Estructura.h"
#include "model/ResumenCalculo.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs of blanks as one: listings pad their numbers.
std::string UnBlanco(const std::string& t) { return std::regex_replace(t, std::regex(" +"), " "); }

int Cuenta(const std::string& texto, const std::string& palabra) {
    int n = 0;
    for (size_t i = texto.find(palabra); i != std::string::npos; i = texto.find(palabra, i + 1)) ++n;
    return n;
}

// The text of bar `barra`'s check, from its heading ("Barra 2 " in timber,
// "Barra=2 " in steel) to the next bar's or the end of the chapter.
std::string Barra(const std::string& listado, int barra) {
    const size_t capitulo = listado.find("COMPROBACION DE BARRAS");
    if (capitulo == std::string::npos) return {};
    const auto cabecera = [&](int n, size_t desde) {
        return std::min(listado.find("Barra " + std::to_string(n) + " ", desde),
                        listado.find("Barra=" + std::to_string(n) + " ", desde));
    };
    const size_t i = cabecera(barra, capitulo);
    if (i == std::string::npos) return {};
    const size_t fin = std::min(cabecera(barra + 1, i + 1), listado.find("RELACION DE BARRAS", i + 1));
    return listado.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
}

class NaveGeneradaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
    }

    // The frame as the generator makes it, with the hall data of the code-load form.
    std::string Nave(int material) {
        TDatosTipologia d;
        d.NumeroVanos = 1;
        d.Luz = 20;
        d.Altura = 6;
        d.Pendiente = static_cast<float>(100 * std::tan(10 * std::numbers::pi / 180));
        d.SeparacionCorreas = 1.5f;
        d.Material = material;
        d.TablaPilares = d.TablaVigas = 12;  // IPE
        TTodaLaEstructura e;
        EXPECT_EQ(GeneraPorticos(d, e), 0);
        // Steel: IPE 450 (size 14 of the series) throughout.
        if (material == kAceroS275)
            for (const auto& b : e.Barras) b->TAMANO = 14;
        TDatosNaves& n = e.DatosNaves;
        n.TIPOSECCION = 12;
        n.SEPARACION = 1.5f;
        n.LUZAPOYOS = 5;
        n.FLECHACORREA = 250;
        n.VANOS = 8;
        n.LUZ = 20;
        n.ALTURAPAREDES = 6;
        n.ANGULOFALDONES = 10;
        n.ALTURACUMBRERA = static_cast<float>(6 + 10 * std::tan(10 * std::numbers::pi / 180));
        n.PESOMATERIALCUBIERTA = 0.015f;
        n.ALTITUD = 900;
        n.ZONAEOLICA = "B";
        n.SITUACION = "N";
        n.HUECOS = "P";
        n.POSICION = "T";
        n.MATERIALCORREA = 6;
        n.GRADOASPEREZA = "III";
        n.ZONANIEVE = "4";
        const fs::path f = Usuario("nave.kse");
        EXPECT_EQ(e.GrabaFichero(f), 0);
        return f.string();
    }

    // The code loads ("/carganorma"), the file opened and saved as the main
    // window does before it calculates (the model writes its combinations for
    // both the first- and second-order roads), "/fichero"; the listing.
    void CargasYCalculo(const std::string& f, std::string& listado) {
        const e2e::Salida cargas = Lignova({"/carganorma", f});
        ASSERT_EQ(cargas.estado, 0) << cargas.Todo() << Contenido();
        TTodaLaEstructura cargada;
        ASSERT_EQ(cargada.LeeFichero(f), 0);
        ASSERT_EQ(cargada.GrabaFichero(f), 0);
        const e2e::Salida calculo = Lignova({"/fichero", f});
        ASSERT_EQ(calculo.estado, 0) << calculo.Todo() << Contenido();
        listado = UnBlanco(pruebas::LeeBytes(programa / "RESULTAD.20"));
    }
};

// Rafter 10 / cos 10° = 10.154 m held every 1.5 m: β across the frame
// 1.5 / 10.154 = 0.148, to 0.15; lateral-torsional length 1.5 m. GL24h
// 160 × 800: iy = 160/√12 = 46.19 mm, ly = 0.15 · 10154 / 46.19 = 33 (219.8
// with the whole rafter, kc 0.077). Columns: nothing holds them laterally in
// the model, and the listing says the check is not made.
TEST_F(NaveGeneradaE2E, JacenasConLaSeparacionDeCorreas) {
    for (const int material : {kMaderaGL24h, kAceroS275}) {
        SCOPED_TRACE(material);
        const std::string f = Nave(material);
        std::string listado;
        ASSERT_NO_FATAL_FAILURE(CargasYCalculo(f, listado));
        const bool madera = material == kMaderaGL24h;
        const std::string borde = madera ? "el borde comprimido" : "el ala comprimida";
        const std::string inferior = madera ? "Borde inferior comprimido" : "Ala inferior comprimida";
        for (const int jacena : {2, 3}) {
            SCOPED_TRACE(jacena);
            const std::string t = Barra(listado, jacena);
            ASSERT_FALSE(t.empty()) << listado;
            EXPECT_NE(t.find("Longitud de vuelco : 1.50 m entre puntos que arriostran " + borde), std::string::npos) << t;
            // The note names what compresses the bottom edge in the combination that governs the check:
            // suction only where that combination is wind on the favourable permanent load (0.80).
            std::smatch m;
            ASSERT_TRUE(std::regex_search(t, m, std::regex(inferior + " \\((.*); combinaci\xF3n \\d+: ([^)]*)\\): "
                                                                      "precisa tornapuntas en esos puntos; sin ellos, "
                                                                      "longitud de vuelco 10\\.15 m \\(la barra\\)")))
                << t;
            const bool viento = m[2].str().find("Viento") != std::string::npos;
            const bool succion = viento && m[2].str().find("0.80 Permanente") != std::string::npos;
            EXPECT_EQ(m[1].str(), succion  ? "succi\xF3n de viento, flector negativo"
                                  : viento ? "flector negativo"
                                           : "flector negativo de las cargas gravitatorias junto a los nudos")
                << m[2].str();
            if (madera) EXPECT_NE(t.find("ly = 33"), std::string::npos) << t;
            else EXPECT_NE(t.find("beta y =0.15"), std::string::npos) << t;
        }
        // Columns: nothing holds them laterally between base and knee, so they are checked over their 6 m.
        for (const int pilar : {0, 1}) {
            const std::string t = Barra(listado, pilar);
            ASSERT_FALSE(t.empty()) << listado;
            EXPECT_EQ(t.find("no se comprueba, barra arriostrada"), std::string::npos) << t;
            EXPECT_NE(t.find("Longitud de vuelco : 6.00 m"), std::string::npos) << t;
        }
    }
}

// The hall of the typology generator as the window makes it, calculated with
// the options the user turns on: the plates and footings (the generator
// writes the examples' footing and cost values, so the data check finds none
// at 0) and, on pinned bases, its sway: HEA 200 throughout on 110 supports,
// αcr well below 10 under the code loads, which the listing, the results file
// and the end-of-run lines give without any stability option.
TEST_F(NaveGeneradaE2E, PlacasZapatasYCoeficienteCritico) {
    const struct {
        const char* que;
        bool articulada;
        const char* opciones;
    } casos[] = {
        {"placas y zapatas", false, "SSSSSSSSSSSSSNNNNN"},
        {"apoyos articulados", true, "SSSSSSSSSSSSNNNNNN"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const std::string f = Nave(kAceroS275);
        {
            TTodaLaEstructura e;
            ASSERT_EQ(e.LeeFichero(f), 0);
            e.ES4 = k.opciones;
            for (const auto& b : e.Barras) b->TIPO = 11, b->TAMANO = 5;  // HEA 200
            if (k.articulada)
                for (int i = 0; i < e.TotalNudos(); ++i)
                    if (e.Nudo(i)->TIPOCOACCION == kEmpotramiento) e.Nudo(i)->TIPOCOACCION = kArticulacion;
            ASSERT_EQ(e.GrabaFichero(f), 0);
        }
        std::string listado;
        ASSERT_NO_FATAL_FAILURE(CargasYCalculo(f, listado));
        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeResultados(f), 0);
        const std::string resumen = ResumenCalculo(e).Texto();
        if (!k.articulada) {
            // A plate and a footing under each of the two columns.
            EXPECT_EQ(Cuenta(listado, "PLACA BASE "), 2) << listado;
            EXPECT_NE(listado.find(" ZAPATAS"), std::string::npos);
            continue;
        }
        // A sway portal on pins: every combination of the code loads well under 10.
        double menor = 1e30;
        for (int p = 1; p <= 40; ++p)
            if (const double a = e.CoeficienteCriticoPandeo(p); a > 0) menor = std::min(menor, a);
        EXPECT_LT(menor, 4);
        EXPECT_GT(menor, 1);
        EXPECT_NE(listado.find("COEFICIENTES CRITICOS DE PANDEO"), std::string::npos);
        EXPECT_NE(listado.find("Atenci\xF3n: coeficiente cr\xEDtico menor que 10"), std::string::npos);
        EXPECT_EQ(listado.find("DATOS DE PANDEO"), std::string::npos);
        EXPECT_NE(resumen.find("coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n"), std::string::npos)
            << resumen;
    }
}

}  // namespace

// A generated hall of 24 m span and 7 m eaves, HEA 340 columns (series 11,
// size 12) and IPE 400 rafters (series 12, size 13), purlins every 1.5 m, the
// roof load (0.72 t/m, times 1.35) giving 42 t·m at the knees. Nothing holds a column between base
// and knee, so its lateral-torsional length is its 7 m and the check makes
// it: with C1 = 2.5, HEA 340 (Iz 7436 cm⁴, It 127.2 cm⁴, Iw 1 824 000 cm⁶,
// Wpl 1850 cm³) gives Mcr = C1·π²EIz/L²·√(Iw/Iz + L²GIt/(π²EIz)) = 2.5 ·
// 314 540 kp · 23.94 cm = 188.2 t·m, λ̄LT = √(Wpl·fy/Mcr) = 0.510 and χLT =
// 0.921 (curve a, αLT 0.21; fy 2650 kp/cm² beyond 16 mm: the check's λ̄LT on
// 2750, 0.518 and χLT 0.919, is on the safe side). The column, 93 %
// when taken as braced (no length: the check says it does not look), fails
// at 101 % once χLT enters its interaction. The end-of-run lines name the
// columns only in the second case.
TEST_F(NaveGeneradaE2E, PilaresConPandeoLateral) {
    const double E = 2.1e6, G = 0.81e6, Iz = 7436, It = 127.2, Iw = 1824000, L = 700, C1 = 2.5;
    const double Ncr = std::numbers::pi * std::numbers::pi * E * Iz / (L * L);
    const double Mcr = C1 * Ncr * std::sqrt(Iw / Iz + L * L * G * It / (std::numbers::pi * std::numbers::pi * E * Iz));
    EXPECT_NEAR(Mcr / 1e5, 188.2, 0.05);
    const double lambda = std::sqrt(1850 * 2650 / Mcr), phi = 0.5 * (1 + 0.21 * (lambda - 0.2) + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    EXPECT_NEAR(chi, 0.921, 0.001);
    const struct {
        bool vuelco;  // the generator's length, or none (braced by the user's word)
        int desde, hasta;
        bool cumple;
    } casos[] = {{true, 100, 103, false}, {false, 90, 96, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.vuelco);
        TDatosTipologia d;
        d.NumeroVanos = 1;
        d.Luz = 24;
        d.Altura = 7;
        d.Pendiente = 10;
        d.SeparacionCorreas = 1.5f;
        d.Material = kAceroS275;
        d.TablaPilares = 11;
        d.TablaVigas = 12;
        TTodaLaEstructura e;
        ASSERT_EQ(GeneraPorticos(d, e), 0);
        for (const auto& b : e.Barras) {
            b->TAMANO = b->CLASE == 1 ? 12 : 13;
            if (b->CLASE != 1) continue;
            b->COEFICIENTEC1VUELCO = static_cast<float>(C1);
            EXPECT_FLOAT_EQ(b->VUELCO, 7);
            if (!k.vuelco) b->VUELCO = 0;
        }
        ejemplos::Constructor c(e);
        const ejemplos::Caso permanente{1, "Permanente", 1, 1};
        c.Hipotesis(permanente);
        for (const auto& b : e.Barras)
            if (b->CLASE == 2) c.CargaPlana(b->NUMERO, permanente, 0.72, 90);
        c.Combinacion(1, {{&permanente, 1.35f}});
        const fs::path f = Usuario("nave24.kse");
        ASSERT_EQ(e.GrabaFichero(f), 0);
        const e2e::Salida calculo = Lignova({"/fichero", f.string()});
        ASSERT_EQ(calculo.estado, 0) << calculo.Todo() << Contenido();
        const std::string listado = UnBlanco(pruebas::LeeBytes(programa / "RESULTAD.20"));
        for (const int pilar : {0, 1}) {
            SCOPED_TRACE(pilar);
            const std::string t = Barra(listado, pilar);
            ASSERT_FALSE(t.empty()) << listado;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(t, m, std::regex("Aprovechamiento : (\\d+)%"))) << t;
            EXPECT_GE(std::stoi(m[1]), k.desde) << t;
            EXPECT_LE(std::stoi(m[1]), k.hasta) << t;
            EXPECT_EQ(t.find("NO CUMPLE") == std::string::npos, k.cumple) << t;
            if (!k.vuelco) {
                EXPECT_NE(t.find("Pandeo lateral : no se comprueba, barra arriostrada (sin longitud de vuelco)"),
                          std::string::npos)
                    << t;
                continue;
            }
            EXPECT_NE(t.find("Longitud de vuelco : 7.00 m"), std::string::npos) << t;
            ASSERT_TRUE(std::regex_search(t, m, std::regex("Pandeo lateral : Mcr =([0-9.]+) t\\S*m lambda LT =([0-9.]+) "
                                                           "chi LT =([0-9.]+)")))
                << t;
            EXPECT_NEAR(std::stod(m[1]), Mcr / 1e5, 0.01 * Mcr / 1e5);
            EXPECT_NEAR(std::stod(m[2]), lambda, 0.01);
            EXPECT_NEAR(std::stod(m[3]), chi, 0.003);
            EXPECT_LE(std::stod(m[3]), chi + 0.0005);  // never above the hand χLT
        }
        TTodaLaEstructura calculada;
        ASSERT_EQ(calculada.LeeResultados(f), 0);
        TTodasLasTablas tablas(TABLAS_PROGRAMA);
        tablas.BuscaTablas();
        const std::string resumen = ResumenCalculo(calculada, nullptr, &tablas).Texto();
        EXPECT_EQ(resumen.find("Barras 0 y 1 sin comprobar a pandeo lateral (sin longitud de vuelco, tomadas como "
                               "arriostradas).") != std::string::npos,
                  !k.vuelco)
            << resumen;
    }
}
