// The code's wind and snow values against the tables of DB SE-AE, typed into
// a file of their own, and hand figures worked from them.
#include "model/norma/AccionesAE.h"
#include "model/norma/CoeficientesSimultaneidad.h"
#include "platform/base/Texto1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

using namespace norma;

// Every row of the typed tables against what the library gives. Differences
// kept on purpose, and so not in the file:
// - Table 3.4 rounds ce; the library uses its expression (row I up to 0.084 below the table).
// - Between pitches the library interpolates each sign on its own (EN 1991-1-4 7.2.5): zone J
//   at 11.31° gives −0.852 and +0.074, not −0.557 from +0.2 at 5° and −1.0 at 15°.
// - Zone F of D.6 (b) is the same at both corners; D.5 (b) tells its high and low corners apart.
// - Walls between the tabulated areas 1, 2, 5 and 10 m² take the logarithm of the area between
//   the two rows around it (the code gives no rule for walls; roofs blend cpe,1 and cpe,10 so).
TEST(AccionesAE, TablasTecleadas) {
    std::ifstream f(TABLAS_TECLEADAS);
    ASSERT_TRUE(f) << TABLAS_TECLEADAS;
    auto numero = [](const std::string& t) { return t == "-" ? std::nan("") : std::stod(t); };
    int filas = 0;
    for (std::string linea; std::getline(f, linea);) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream in(plataforma::DeUtf8(linea));
        std::vector<std::string> c;
        for (std::string t; in >> t;) c.push_back(t);
        ASSERT_GE(c.size(), 3u) << linea;
        // "name@A": the row holds the values for a loaded area of A m² (10 without it).
        const std::string tabla = c[0].substr(0, c[0].find('@'));
        const double area = c[0].find('@') == std::string::npos ? 10 : numero(c[0].substr(c[0].find('@') + 1));
        const char zona = c[1][0];
        ++filas;
        SCOPED_TRACE(linea);
        constexpr double e = 1e-3;
        if (tabla == "qb") {
            EXPECT_NEAR(ZonaEolica(zona)->qb, numero(c[2]), 1e-12);
        } else if (tabla == "ce") {
            EXPECT_NEAR(CoeficienteExposicion(*GradoAspereza(c[1]), numero(c[2])), numero(c[3]), 5e-4);
        } else if (tabla == "pared") {
            const Paredes p = CoeficientesParedes(numero(c[1]), area);
            EXPECT_NEAR(c[2] == "D" ? p.barlovento : p.sotavento, numero(c[3]), 5e-5);
        } else if (tabla == "paralela") {
            // A wall 100 m long, e = 20 m: A to 4 m, B to 20 m, C beyond.
            EXPECT_NEAR(ParedParalela(zona == 'A' ? 1 : zona == 'B' ? 10 : 50, 20), numero(c[2]), 1e-12);
        } else if (tabla == "plana") {
            const double alfa = 2;
            const ParCoeficientes p = zona == 'F'   ? EsquinaBarlovento(alfa, area)
                                      : zona == 'G' ? BordeBarlovento(alfa, area)
                                      : zona == 'H' ? FaldonBarlovento(alfa, area)
                                                    : FaldonSotavento(alfa, area);
            EXPECT_NEAR(p.minimo, numero(c[2]), 5e-5);
            EXPECT_NEAR(p.maximo, numero(c[3]), 5e-5);
            // The wind on the high side of a monopitch roof meets the same flat roof.
            const ParCoeficientes q = zona == 'F'   ? EsquinaOpuesta(alfa, area)
                                      : zona == 'G' ? BordeOpuesto(alfa, area)
                                      : zona == 'H' ? FaldonOpuesto(alfa, area)
                                                    : p;
            EXPECT_NEAR(q.minimo, p.minimo, 1e-12);
            if (area != 10) continue;  // along the ridge the frames take cpe,10
            const Cubierta90 n = CubiertaLongitudinal(alfa, false);
            const double v = zona == 'F' ? n.Falto : zona == 'G' ? n.G : zona == 'H' ? n.H : n.I.minimo;
            EXPECT_NEAR(v, numero(c[2]), 1e-12);
        } else if (tabla == "dosaguas0") {
            const double alfa = numero(c[2]);
            const ParCoeficientes p = zona == 'F'   ? EsquinaBarlovento(alfa, area)
                                      : zona == 'G' ? BordeBarlovento(alfa, area)
                                      : zona == 'H' ? FaldonBarlovento(alfa, area)
                                      : zona == 'I' ? FaldonSotavento(alfa, area)
                                                    : BordeSotavento(alfa, area);
            EXPECT_NEAR(p.minimo, numero(c[3]), e);
            EXPECT_NEAR(p.maximo, numero(c[4]), e);
        } else if (tabla == "dosaguas90" || tabla == "unagua90") {
            const Cubierta90 n = CubiertaLongitudinal(numero(c[2]), tabla == "unagua90");
            const double v = c[1] == "Fbajo" ? n.Fbajo
                             : zona == 'F'   ? n.Falto
                             : zona == 'G'   ? n.G
                             : zona == 'H'   ? n.H
                                             : n.I.minimo;
            EXPECT_NEAR(v, numero(c[3]), 1e-12);
            if (zona == 'I') {
                EXPECT_NEAR(n.I.maximo, numero(c[3]), 1e-12);
            }
        } else if (tabla == "unagua180") {
            const double alfa = numero(c[2]);
            const ParCoeficientes p = zona == 'F'   ? EsquinaOpuesta(alfa, area)
                                      : zona == 'G' ? BordeOpuesto(alfa, area)
                                                    : FaldonOpuesto(alfa, area);
            EXPECT_NEAR(p.minimo, numero(c[3]), 5e-5);
            EXPECT_EQ(p.maximo, p.minimo);
        } else if (tabla == "marquesina1" || tabla == "marquesina2") {
            const bool unAgua = tabla == "marquesina1";
            const double alfa = numero(c[2]);
            const auto m = c[1] == "max" ? MarquesinaMaxima(alfa, unAgua) : MarquesinaMinima(alfa, unAgua, numero(c[1]));
            ASSERT_TRUE(m);
            ASSERT_EQ(c.size(), unAgua ? 6u : 7u);
            EXPECT_NEAR(m->A, numero(c[3]), 1e-9);
            EXPECT_NEAR(m->B, numero(c[4]), 1e-9);
            EXPECT_NEAR(m->C, numero(c[5]), 1e-9);
            EXPECT_NEAR(m->D, unAgua ? 0 : numero(c[6]), 1e-9);
        } else if (tabla == "interior") {
            const auto p = PresionInterior(zona, numero(c[2]));
            ASSERT_TRUE(p);
            EXPECT_NEAR(p->maximo, numero(c[3]), 1e-12);
            EXPECT_NEAR(p->minimo, numero(c[4]), 1e-12);
        } else if (tabla == "nieve") {
            ASSERT_EQ(c.size(), 9u);
            for (int z = 1; z <= 7; ++z) {
                const double sk = numero(c[1 + static_cast<size_t>(z)]);
                const auto n = NieveTerreno(std::to_string(z), numero(c[1]));
                if (std::isnan(sk)) {
                    if (c[1] != "660" && c[1] != "1500") {
                        EXPECT_FALSE(n) << "zona " << z;
                    }
                } else {
                    ASSERT_TRUE(n) << "zona " << z;
                    EXPECT_NEAR(n->sk, sk, 1e-9) << "zona " << z;
                }
            }
        } else if (tabla == "capital") {
            const auto n = NieveTerreno(c[1], 0);
            ASSERT_TRUE(n);
            EXPECT_NEAR(n->sk, numero(c[2]), 1e-12);
        } else if (tabla == "forma") {
            EXPECT_NEAR(CoeficienteForma(numero(c[1])), numero(c[2]), 1e-12);
        } else if (tabla == "psi") {
            CoeficientesSimultaneidad psi{-1, -1, -1};
            ASSERT_TRUE(DaCoeficientesSimultaneidadCTE(std::stoi(c[1]), psi));
            EXPECT_NEAR(psi.psi0, numero(c[2]), 1e-6);
            EXPECT_NEAR(psi.psi1, numero(c[3]), 1e-6);
            EXPECT_NEAR(psi.psi2, numero(c[4]), 1e-6);
        } else {
            ADD_FAILURE() << "tabla desconocida";
        }
    }
    EXPECT_GT(filas, 0);
}

// The whole roof's worst values, by hand from the rows above. Duopitch 15°: largest +0.2 (F, G, H at
// 0°), smallest −1.3 (F, G at 90°; F at 90° found first); 5°: +0.2 (J), −1.7 (F at 0°); 30°: +0.7 (F at 0°),
// −1.4 (G at 90°). Monopitch 15°: −2.5, F at 180°. Flat: −1.8 and +0.2.
TEST(AccionesAE, EnvolventeDeCubierta) {
    struct Caso {
        double alfa;
        bool unAgua;
        double maximo, minimo;
        const char* zonaMinimo;
    } casos[] = {{15, false, 0.2, -1.3, "F, viento a 90 grados"}, {5, false, 0.2, -1.7, "F, viento a 0 grados"},
                 {30, false, 0.7, -1.4, "G, viento a 90 grados"}, {15, true, 0.2, -2.5, "F, viento a 180 grados"},
                 {2, false, 0.2, -1.8, "F, viento a 0 grados"}};
    for (const Caso& k : casos) {
        const Envolvente e = EnvolventeCubierta(k.alfa, k.unAgua);
        EXPECT_NEAR(e.maximo, k.maximo, 1e-12) << k.alfa;
        EXPECT_NEAR(e.minimo, k.minimo, 1e-12) << k.alfa;
        EXPECT_EQ(e.zonaMinimo, k.zonaMinimo) << k.alfa;
    }
}

// A purlin of a 10° duopitch roof, 1.5 m apart on frames 5 m apart, loads 7.5 m²: every zone at that
// area. Zone F at 90° governs: cpe,1 −2.1 and cpe,10 −1.45 at 10° (D.6, between 5° and 15°),
// −2.1 + 0.65·log10 7.5 = −1.5312; at 1 m² and from 10 m² the table's own values.
TEST(AccionesAE, EnvolventeDeCubiertaPorAreaCargada) {
    struct Caso {
        double area, minimo;
        const char* zona;
    } casos[] = {{7.5, -1.53121, "F, viento a 90 grados"}, {1, -2.25, "F, viento a 0 grados"},
                 {10, -1.45, "F, viento a 90 grados"}, {40, -1.45, "F, viento a 90 grados"}};
    for (const Caso& k : casos) {
        const Envolvente e = EnvolventeCubierta(10, false, k.area);
        EXPECT_NEAR(e.minimo, k.minimo, 1e-5) << k.area;
        EXPECT_EQ(e.zonaMinimo, k.zona) << k.area;
    }
    // The 90° zones at 1 m² (D.6 and D.5, 15°): F −2.0, G −2.0, H −1.2; monopitch F high −2.9, low −2.4.
    const Cubierta90 d = CubiertaLongitudinal(15, false, 1, 1), m = CubiertaLongitudinal(15, true, 1, 1);
    EXPECT_NEAR(d.Falto, -2.0, 1e-12);
    EXPECT_NEAR(d.G, -2.0, 1e-12);
    EXPECT_NEAR(d.H, -1.2, 1e-12);
    EXPECT_NEAR(m.Falto, -2.9, 1e-12);
    EXPECT_NEAR(m.Fbajo, -2.4, 1e-12);
}

// The purlins of a 16 × 32 m hall, eaves 5 m, 12°, zone B, roughness IV, 1.5 m apart on frames 6.4 m apart
// (9.6 m²), by hand from the code's tables: qb 0.45 kN/m² (D.1, zone B); ridge 5 + 8·tan 12° = 6.7005 m;
// ce (D.2, IV: k 0.22, L 0.3 m, Z 5 m) = F·(F + 7k), F = 0.22·ln(6.7005/0.3) = 0.68335: 1.51933; qe = 68.370
// kp/m². D.6 at 12° (between 5° and 15°): F at 90° cpe,10 −1.6 + 0.7·0.3 = −1.39, cpe,1 −2.2 + 0.7·0.2 = −2.06,
// at 9.6 m² −2.06 + 0.67·log10 9.6 = −1.40188, the roof's least; the most, F, G, H at 0°, +0.0 + 0.7·0.2 = 0.14.
// Suction qe·(cpe − cpi,max), pressure qe·(cpe − cpi,min).
TEST(AccionesAE, VientoDeLasCorreasDeUnaNave) {
    const Zona b = *ZonaEolica('B');
    EXPECT_NEAR(b.qb, 0.45, 1e-12);
    const double cumbrera = 5 + 8 * std::tan(12 * std::numbers::pi / 180);
    EXPECT_NEAR(CoeficienteExposicion(4, cumbrera), 1.51933, 1e-5);
    EXPECT_NEAR(PresionEstatica(b, 4, cumbrera), 68.370, 1e-3);
    const Envolvente e = EnvolventeCubierta(12, false, 1.5 * 6.4);
    EXPECT_NEAR(e.minimo, -1.40188, 1e-5);
    EXPECT_EQ(e.zonaMinimo, "F, viento a 90 grados");
    EXPECT_NEAR(e.maximo, 0.14, 1e-12);
    struct Caso {
        ParCoeficientes cpi;
        double presion, succion;
    } casos[] = {{{0, 0}, 68.370 * 0.14, -95.846}, {{0.2, -0.3}, 30.083, -109.520}};
    for (const Caso& k : casos) {
        const VientoCorreas v = VientoCorreasCubierta(b, 4, k.cpi, cumbrera, 12, false, 1.5 * 6.4);
        EXPECT_NEAR(v.presion, k.presion, 2e-3) << k.cpi.maximo;
        EXPECT_NEAR(v.succion, k.succion, 2e-3) << k.cpi.maximo;
        EXPECT_EQ(v.zonaSuccion, "F, viento a 90 grados");
    }
}

// Beyond the tables: snow above the last row with a value, a zone of none, the zone-A wall strip.
TEST(AccionesAE, FueraDeLasTablas) {
    EXPECT_FALSE(NieveTerreno("1", 1700));
    EXPECT_FALSE(NieveTerreno("4", 1700));
    EXPECT_FALSE(PresionInterior('X', 1));
    // A frame's strip 2.5 m to 7.5 m from the gable, e = 16 m: 0.7 m of A (to 3.2 m), 4.3 m of B.
    EXPECT_NEAR(ParedParalelaMedia(2.5, 7.5, 16), (0.7 * -1.2 + 4.3 * -0.8) / 5, 1e-12);
    EXPECT_NEAR(ParedParalelaMedia(0, 2.5, 16), -1.2, 1e-12);
    EXPECT_NEAR(ParedParalelaMedia(10, 30, 16), (6 * -0.8 + 14 * -0.5) / 20, 1e-12);
    // Canopies outside their pitches give no value rather than zeros; an
    // obstruction beyond 0..1 is held to it.
    EXPECT_FALSE(MarquesinaMaxima(31, true));
    EXPECT_FALSE(MarquesinaMinima(-31, true, 0));
    EXPECT_FALSE(MarquesinaMaxima(-21, false));
    EXPECT_FALSE(MarquesinaMinima(31, false, 1));
    EXPECT_FALSE(MarquesinaMinima(10, false, std::nan("")));
    EXPECT_NEAR(MarquesinaMinima(15, true, 2)->B, -2.9, 1e-12);
    EXPECT_NEAR(MarquesinaMinima(15, true, -1)->B, -2.4, 1e-12);
}

TEST(AccionesAE, ZonasEolicas) {
    struct Caso {
        char letra, zona, anterior;
        double qb;
    } casos[] = {{'A', 'A', 0, 0.42}, {'B', 'B', 0, 0.45}, {'C', 'C', 0, 0.52},
                 {'W', 'A', 'W', 0.42}, {'X', 'B', 'X', 0.45}, {'Y', 'C', 'Y', 0.52}, {'Z', 'C', 'Z', 0.52}};
    for (const Caso& k : casos) {
        const auto z = ZonaEolica(k.letra);
        ASSERT_TRUE(z) << k.letra;
        EXPECT_EQ(z->letra, k.zona);
        EXPECT_EQ(z->anterior, k.anterior);
        EXPECT_DOUBLE_EQ(z->qb, k.qb);
    }
    EXPECT_FALSE(ZonaEolica('D'));
    EXPECT_FALSE(ZonaEolica(0));
}

TEST(AccionesAE, GradosDeAspereza) {
    EXPECT_EQ(GradoAspereza("III"), 3);
    EXPECT_EQ(GradoAspereza(" iv "), 4);
    EXPECT_EQ(GradoAspereza("1"), 1);
    EXPECT_EQ(GradoAspereza("V"), 5);
    EXPECT_FALSE(GradoAspereza(""));
    EXPECT_FALSE(GradoAspereza("VI"));
    EXPECT_FALSE(GradoAspereza("6"));
    EXPECT_EQ(NombreGrado(2), "II");
}

// Hand values of F·(F + 7k), F = k·ln(max(z, Z)/L) with Table D.2:
//   IV at 6 m: F = 0.22·ln(20) = 0.659061, ce = 0.659061·2.199061 = 1.449316
//   III at 6 m: F = 0.19·ln(120) = 0.909623, ce = 2.037212; at 8 m: F = 0.19·ln(160) = 0.964283, ce = 2.212342
//   IV at 3 m takes Z = 5 m: F = 0.22·ln(16.67) = 0.618950, ce = 1.336283
//   V at 40 m: F = 0.24·ln(40) = 0.885330, ce = 0.885330·2.565330 = 2.271163
//   I at 6 m: F = 0.156·ln(2000) = 1.185741, ce = 2.700810 (Table 3.4: 2.7); I at 9 m: 2.924 (Table 3.4: 3.0)
TEST(AccionesAE, CoeficienteDeExposicion) {
    struct Caso {
        int grado;
        double z, ce;
    } casos[] = {{4, 6, 1.449316}, {3, 6, 2.037212}, {3, 8, 2.212342}, {4, 3, 1.336283},
                 {5, 40, 2.271163}, {1, 6, 2.700810}, {1, 9, 2.923885}, {5, 6, 1.233792}};
    for (const Caso& k : casos) EXPECT_NEAR(CoeficienteExposicion(k.grado, k.z), k.ce, 1e-5) << k.grado << " " << k.z;
    // Table 3.4 gives the expression's values rounded: rows II to V within 0.05 at every height; row I
    // lies up to 0.084 above it (3.3 against 3.216 at 15 m), an inconsistency of the table itself.
    const double tabla[5][8] = {{2.4, 2.7, 3.0, 3.1, 3.3, 3.4, 3.5, 3.7}, {2.1, 2.5, 2.7, 2.9, 3.0, 3.1, 3.3, 3.5},
                                {1.6, 2.0, 2.3, 2.5, 2.6, 2.7, 2.9, 3.1}, {1.3, 1.4, 1.7, 1.9, 2.1, 2.2, 2.4, 2.6},
                                {1.2, 1.2, 1.2, 1.4, 1.5, 1.6, 1.9, 2.0}};
    const double z[8] = {3, 6, 9, 12, 15, 18, 24, 30};
    for (int g = 1; g <= 5; ++g)
        for (int i = 0; i < 8; ++i) {
            const double ce = CoeficienteExposicion(g, z[i]);
            EXPECT_NEAR(ce, tabla[g - 1][i], g == 1 ? 0.085 : 0.05) << g << " " << z[i];
        }
}

// Walls, Annex D.3 (10 m²): D 0.7/0.8/0.8 and E −0.3/−0.5/−0.7 at h/d 0.25/1/5.
TEST(AccionesAE, CoeficientesDeParedes) {
    struct Caso {
        double hd, D, E;
    } casos[] = {{0.1, 0.7, -0.3}, {0.25, 0.7, -0.3}, {0.4, 0.72, -0.34}, {0.625, 0.75, -0.4},
                 {1, 0.8, -0.5},   {3, 0.8, -0.6},    {5, 0.8, -0.7},     {8, 0.8, -0.7}};
    for (const Caso& k : casos) {
        const Paredes p = CoeficientesParedes(k.hd);
        EXPECT_NEAR(p.barlovento, k.D, 1e-12) << k.hd;
        EXPECT_NEAR(p.sotavento, k.E, 1e-12) << k.hd;
    }
}

// Roofs, wind across the ridge (10 m²) between the tabulated pitches: D.6 zones H and I, D.5 θ = 180° zone H, D.4 below 5°.
TEST(AccionesAE, CoeficientesDeCubierta) {
    struct Caso {
        double alfa, Hmax, Hmin, Imax, Imin, opuesto;
    } casos[] = {
        {0, -0.7, -0.7, 0.2, -0.2, -0.7},     {4.9, -0.7, -0.7, 0.2, -0.2, -0.7},
        {5, 0.0, -0.6, -0.6, -0.6, -0.8},     {10, 0.1, -0.45, -0.3, -0.5, -0.85},
        {15, 0.2, -0.3, 0.0, -0.4, -0.9},     {20, 0.2 + 0.2 / 3, -0.3 + 0.1 / 3, 0.0, -0.4, -0.9 + 0.1 / 3},
        {60, 0.7, 0.7, -0.2, -0.2, -0.5},     {80, 0.8, 0.8, -0.2, -0.2, -0.5},
    };
    for (const Caso& k : casos) {
        const ParCoeficientes H = FaldonBarlovento(k.alfa), I = FaldonSotavento(k.alfa), O = FaldonOpuesto(k.alfa);
        EXPECT_NEAR(H.maximo, k.Hmax, 1e-12) << k.alfa;
        EXPECT_NEAR(H.minimo, k.Hmin, 1e-12) << k.alfa;
        EXPECT_NEAR(I.maximo, k.Imax, 1e-12) << k.alfa;
        EXPECT_NEAR(I.minimo, k.Imin, 1e-12) << k.alfa;
        EXPECT_NEAR(O.maximo, k.opuesto, 1e-12) << k.alfa;
        EXPECT_NEAR(O.minimo, k.opuesto, 1e-12) << k.alfa;
    }
    // Along the ridge at 15° the code gives its own values, not those across it: H −0.6 against −0.3,
    // I −0.5 against −0.4.
    EXPECT_NEAR(CubiertaLongitudinal(15, false).H, -0.6, 1e-12);
    EXPECT_NEAR(CubiertaLongitudinal(15, false).I.minimo, -0.5, 1e-12);
    EXPECT_NEAR(CubiertaLongitudinal(22.5, false).G, -1.35, 1e-12);
}

// Edge strips between the tabulated pitches: G of D.6 (θ = 0°), J of D.6, G of D.5 (θ = 180°).
TEST(AccionesAE, FranjasDeBorde) {
    struct Caso {
        double alfa, Gmax, Gmin, Jmax, Jmin, opuesto;
    } casos[] = {{0, -1.2, -1.2, 0.2, -0.2, -1.2}, {22.5, 0.45, -0.65, 0.0, -0.75, -1.05}, {10, 0.1, -1.0, 0.1, -0.8, -1.3}};
    for (const Caso& k : casos) {
        EXPECT_NEAR(BordeBarlovento(k.alfa).maximo, k.Gmax, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeBarlovento(k.alfa).minimo, k.Gmin, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeSotavento(k.alfa).maximo, k.Jmax, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeSotavento(k.alfa).minimo, k.Jmin, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeOpuesto(k.alfa).minimo, k.opuesto, 1e-12) << k.alfa;
    }
}

// Snow, Table E.2 and Table 3.8:
//   León (capital) 1.2 kN/m²; Madrid 0.6; zone 1 at 820 m: 1.2 + 0.2·20/100 = 1.24;
//   zone 4 at 660 m: 0.5 + 0.1·0.6 = 0.56; zone 3 at 1000 m 0.7 (a row); zone 7 everywhere up to 1800 m 0.2;
//   zone 1 at 1700 m has no value (E.2 stops at 1600 m there); no zone at 700 m: the largest, zone 1 or 2, 1.0.
TEST(AccionesAE, NieveEnElTerreno) {
    struct Caso {
        const char* zona;
        double h, sk;
        int numero;
    } casos[] = {{"León", 0, 1.2, 0},  {"LEON", 0, 1.2, 0}, {"madrid", 0, 0.6, 0}, {"1", 820, 1.24, 1},
                 {"4", 660, 0.56, 4}, {"3", 1000, 0.7, 3}, {"7", 1750, 0.2, 7},  {"2", 2000, 6.3, 2},
                 {"1", -10, 0.3, 1}};
    for (const Caso& k : casos) {
        const auto n = NieveTerreno(k.zona, k.h);
        ASSERT_TRUE(n) << k.zona << " " << k.h;
        EXPECT_NEAR(n->sk, k.sk, 1e-9) << k.zona << " " << k.h;
        EXPECT_EQ(n->zona, k.numero) << k.zona;
        EXPECT_FALSE(n->supuesta);
    }
    EXPECT_EQ(NieveTerreno("León", 0)->capital, "León");
    EXPECT_EQ(NieveTerreno("León", 0)->altitud, 820);
    EXPECT_FALSE(NieveTerreno("1", 1700));
    EXPECT_FALSE(NieveTerreno("8", 100));
    EXPECT_FALSE(NieveTerreno("Atlántida", 100));
    const auto s = NieveTerreno("", 700);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->supuesta);
    EXPECT_NEAR(s->sk, 1.0, 1e-9);
    EXPECT_NEAR(NieveTerreno("", 1500)->sk, 4.4, 1e-9);  // zone 6: (3.3 + 5.5)/2
}

// μ by pitch and the load per m² of slope: μ·sk·cos α.
TEST(AccionesAE, CoeficienteDeFormaYNieveEnFaldon) {
    EXPECT_EQ(CoeficienteForma(0), 1);
    EXPECT_EQ(CoeficienteForma(30), 1);
    EXPECT_NEAR(CoeficienteForma(45), 0.5, 1e-12);
    EXPECT_EQ(CoeficienteForma(60), 0);
    EXPECT_EQ(CoeficienteForma(75), 0);
    // León on an 11.31° slope: 1.2 kN/m² = 120 kp/m² of plan (1 t = 10 kN), 120·cos 11.31° = 117.67 per m² of
    // slope; the table value shows as the table gives it: 0.56 kN/m² is 56 kp/m².
    EXPECT_NEAR(NieveFaldon(1.2, 11.31), 117.67, 0.01);
    EXPECT_NEAR(NieveFaldon(1.0, 45), 0.5 * 100 * std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(NieveFaldon(0.56, 0), 56, 1e-12);
}

}  // namespace
