// The typologies against hand geometry: node positions, supports, which
// nodes each bar joins; every result also goes through a KSE file and back.
#include "generators/Tipologias.h"

#include "model/Estructura.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Par = std::pair<int, int>;

// The node pairs of the bars, each pair ordered (first end, second end).
std::vector<Par> Barras(const TTodaLaEstructura& e) {
    std::vector<Par> r;
    for (const auto& b : e.Barras) r.push_back({b->NudoI->NUMERO, b->NudoJ->NUMERO});
    return r;
}

bool TieneBarra(const TTodaLaEstructura& e, int a, int b) {
    for (const auto& p : Barras(e))
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
}

void EsperaNudo(const TTodaLaEstructura& e, int i, double x, double y, double z = 0) {
    const TNudo* n = e.Nudo(i);
    ASSERT_NE(n, nullptr) << i;
    EXPECT_NEAR(n->X, x, 1e-3) << "nudo " << i;
    EXPECT_NEAR(n->Y, y, 1e-3) << "nudo " << i;
    EXPECT_NEAR(n->Z, z, 1e-3) << "nudo " << i;
}

// Written as KSE and read back: the same nodes, supports and bars.
void IdaYVuelta(TTodaLaEstructura& e, const std::string& nombre) {
    const fs::path f = fs::path(::testing::TempDir()) / (nombre + ".KSE");
    ASSERT_EQ(e.GrabaFichero(f), 0);
    TTodaLaEstructura l;
    ASSERT_EQ(l.LeeFichero(f), 0) << nombre;
    EXPECT_EQ(l.ESTRUCTURAESPACIAL, e.ESTRUCTURAESPACIAL);
    ASSERT_EQ(l.TotalNudos(), e.TotalNudos());
    ASSERT_EQ(l.TotalBarras(), e.TotalBarras());
    for (int i = 0; i < e.TotalNudos(); ++i) {
        EXPECT_NEAR(l.Nudo(i)->X, e.Nudo(i)->X, 1e-5);
        EXPECT_NEAR(l.Nudo(i)->Y, e.Nudo(i)->Y, 1e-5);
        EXPECT_NEAR(l.Nudo(i)->Z, e.Nudo(i)->Z, 1e-5);
        EXPECT_EQ(l.Nudo(i)->TIPOCOACCION, e.Nudo(i)->TIPOCOACCION);
    }
    // The file keeps the joined nodes, not which end comes first.
    auto sinSentido = [](std::vector<Par> v) {
        for (Par& p : v)
            if (p.first > p.second) std::swap(p.first, p.second);
        return v;
    };
    EXPECT_EQ(sinSentido(Barras(l)), sinSentido(Barras(e)));
    for (int i = 0; i < e.TotalBarras(); ++i) {
        const TBarra &a = *e.Barra(i), &b = *l.Barra(i);
        EXPECT_EQ(b.CLASE, a.CLASE);
        EXPECT_EQ(b.GRUPO, a.GRUPO);
        EXPECT_EQ(b.TIPO, a.TIPO);
        EXPECT_EQ(b.ARTICULACION, a.ARTICULACION);
        EXPECT_EQ(b.PFLECHATOTAL, a.PFLECHATOTAL);
        EXPECT_NEAR(b.PEX, a.PEX, 1e-5);
        EXPECT_NEAR(b.PEY, a.PEY, 1e-5);
        EXPECT_EQ(b.ELIGEPANDEOZ, a.ELIGEPANDEOZ);
        EXPECT_NEAR(b.VUELCO, a.VUELCO, 1e-4);
        EXPECT_EQ(b.ANCHO, a.ANCHO);
        EXPECT_EQ(b.CANTO, a.CANTO);
    }
    EXPECT_EQ(l.NUMERODETABLADEMATERIALGENERAL, e.NUMERODETABLADEMATERIALGENERAL);
    EXPECT_EQ(l.CLASEDESERVICIO, e.CLASEDESERVICIO);
    EXPECT_EQ(l.MODOCALCULO, e.MODOCALCULO);
    EXPECT_EQ(l.ES4, e.ES4);
}

class Tipologias : public ::testing::Test {
protected:
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
    void SetUp() override { anterior = plataforma::InstalaNotificador(&guion); }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
};

TDatosTipologia Porticos(int vanos, float luz, float altura, float pendiente, int intermedios, bool central) {
    TDatosTipologia d;
    d.NumeroVanos = vanos;
    d.Luz = luz;
    d.Altura = altura;
    d.Pendiente = pendiente;
    d.PilaresIntermedios = intermedios;
    d.PilarCentral = central;
    d.TablaPilares = 8;
    d.TablaVigas = 11;
    return d;
}

TEST_F(Tipologias, PorticoDeUnVano) {
    TTodaLaEstructura e;
    ASSERT_EQ(GeneraPorticos(Porticos(1, 20, 5, 20, 0, false), e), 0);
    // Rise 20 % of the half span: 2 m.
    ASSERT_EQ(e.TotalNudos(), 5);
    EsperaNudo(e, 0, 0, 0);
    EsperaNudo(e, 1, 20, 0);
    EsperaNudo(e, 2, 0, 5);
    EsperaNudo(e, 3, 10, 7);
    EsperaNudo(e, 4, 20, 5);
    EXPECT_EQ(Barras(e), (std::vector<Par>{{0, 2}, {1, 4}, {2, 3}, {3, 4}}));
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 111);
    EXPECT_EQ(e.Nudo(3)->TIPOCOACCION, 0);
    EXPECT_EQ(e.Barra(0)->CLASE, 1);
    EXPECT_EQ(e.Barra(0)->TIPO, 8);
    EXPECT_EQ(e.Barra(2)->CLASE, 2);
    EXPECT_EQ(e.Barra(2)->TIPO, 11);
    // DB SE 4.3.3.1: a roof without brittle partitions, appearance, l/300.
    EXPECT_EQ(e.Barra(2)->PFLECHATOTAL, 300);
    // A plate and footing under each column, the column its pattern bar, sized by the engine.
    ASSERT_EQ(e.TotalPlacasZapatas(), 2);
    for (int i = 0; i < 2; ++i) {
        const TPlacaZapata* z = e.PlacaZapata(i);
        EXPECT_EQ(z->Nudo, e.Nudo(i));
        EXPECT_EQ(z->Entero(PlacaNudo), i);
        EXPECT_EQ(z->Entero(1), i);  // pattern bar: the column on it
        EXPECT_EQ(z->Entero(PlacaAutodimension), 2);
    }
    EXPECT_FALSE(e.ESTRUCTURAESPACIAL);
    IdaYVuelta(e, "portico");
}

TEST_F(Tipologias, PorticosIntermediosCentralYVanos) {
    struct Caso {
        const char* nombre;
        int vanos, intermedios;
        bool central;
        std::vector<double> pilares;  // X of the columns
    };
    const Caso casos[] = {
        {"dos intermedios", 1, 2, false, {0, 5, 15, 20}},
        {"impar como par", 1, 3, false, {0, 5, 15, 20}},
        {"pilar central", 1, 0, true, {0, 10, 20}},
        {"dos vanos", 2, 0, false, {0, 20, 40}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TTodaLaEstructura e;
        ASSERT_EQ(GeneraPorticos(Porticos(c.vanos, 20, 5, 20, c.intermedios, c.central), e), 0);
        std::vector<double> x;
        for (const auto& b : e.Barras)
            if (b->CLASE == 1) {
                EXPECT_NEAR(b->NudoI->X, b->NudoJ->X, 1e-9);
                EXPECT_EQ(b->NudoI->Y, 0);
                x.push_back(b->NudoI->X);
            }
        ASSERT_EQ(x.size(), c.pilares.size());
        for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.pilares[i], 1e-4);
        // Every node is used and numbered by its position.
        for (int i = 0; i < e.TotalNudos(); ++i) {
            EXPECT_EQ(e.Nudo(i)->NUMERO, i);
            EXPECT_TRUE(e.NudoTieneBarras(e.Nudo(i)));
        }
        // Each ridge at mid-span, 2 m above the eaves; the eaves at 5 m.
        for (int v = 0; v < c.vanos; ++v) {
            bool cumbrera = false;
            for (const auto& n : e.Nudos)
                if (std::fabs(n->X - (20 * v + 10)) < 1e-4 && std::fabs(n->Y - 7) < 1e-4) cumbrera = true;
            EXPECT_TRUE(cumbrera);
        }
    }
    // Two spans share their middle column: 3 columns, 4 rafters, 3 + 5 nodes.
    TTodaLaEstructura e;
    GeneraPorticos(Porticos(2, 20, 5, 20, 0, false), e);
    EXPECT_EQ(e.TotalNudos(), 8);
    EXPECT_EQ(e.TotalBarras(), 7);
    IdaYVuelta(e, "porticos");
}

TEST_F(Tipologias, PorticoSinLuzAlturaOVanosSeRechaza) {
    const TDatosTipologia malos[] = {Porticos(0, 20, 5, 20, 0, false), Porticos(1, 0, 5, 20, 0, false),
                                     Porticos(1, 20, 0, 20, 0, false), Porticos(1, -4, 5, 20, 0, false)};
    for (const TDatosTipologia& d : malos) {
        TTodaLaEstructura e;
        GeneraPorticos(Porticos(1, 20, 5, 20, 0, false), e);
        EXPECT_EQ(GeneraPorticos(d, e), 1);
        EXPECT_EQ(e.TotalNudos(), 5);  // the previous structure stays
        for (const auto& n : e.Nudos) EXPECT_TRUE(std::isfinite(n->Y));
    }
}

TEST_F(Tipologias, ReticulaPlana) {
    TTodaLaEstructura e;
    TDatosTipologia d;
    d.TablaPilares = 8;
    d.TablaVigas = 11;
    ASSERT_EQ(GeneraReticula({4, 6}, {3, 2.5}, d, e), 0);
    ASSERT_EQ(e.TotalNudos(), 9);
    EsperaNudo(e, 0, 0, 0);
    EsperaNudo(e, 2, 10, 0);
    EsperaNudo(e, 4, 4, 3);
    EsperaNudo(e, 8, 10, 5.5);
    EXPECT_EQ(e.Nudo(1)->TIPOCOACCION, 111);
    EXPECT_EQ(e.Nudo(3)->TIPOCOACCION, 0);
    // (2p + 1)q = 10 bars: 6 columns, then 4 beams storey by storey.
    ASSERT_EQ(e.TotalBarras(), 10);
    EXPECT_EQ(Barras(e)[5], Par(5, 8));
    EXPECT_EQ(Barras(e)[6], Par(3, 4));
    EXPECT_EQ(Barras(e)[9], Par(7, 8));
    EXPECT_EQ(e.Barra(9)->PFLECHATOTAL, 400);
    IdaYVuelta(e, "reticula");
    // A zero storey is reported; what can be built still is.
    EXPECT_EQ(GeneraReticula({4}, {3, 0}, d, e), 1);
    EXPECT_EQ(e.TotalNudos(), 6);
}

TEST_F(Tipologias, EdificioConVigasDeAtado) {
    TDatosTipologia d;
    for (double distancia : {5.0, 5.5}) {
        SCOPED_TRACE(distancia);
        TTodaLaEstructura e;
        ASSERT_EQ(GeneraEdificio({6}, {4}, {distancia}, e, d), 0);
        EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
        ASSERT_EQ(e.TotalNudos(), 8);
        int atado = 0;
        for (const auto& n : e.Nudos) {
            EXPECT_TRUE(n->Z == 0 || std::fabs(n->Z + distancia) < 1e-5);
            // Ground nodes fixed in all six directions.
            if (n->Y == 0) {
                EXPECT_EQ(n->TIPOCOACCION, 111111);
            }
        }
        for (const auto& b : e.Barras)
            if (b->NudoI->Z != b->NudoJ->Z) {
                ++atado;
                EXPECT_EQ(b->NudoI->Y, 4);  // between the eaves only
                EXPECT_EQ(b->NudoJ->Y, 4);
                EXPECT_NEAR(b->Longitud(), distancia, 1e-5);
            }
        EXPECT_EQ(atado, 2);
        EXPECT_EQ(e.TotalBarras(), 3 + 3 + 2);
        IdaYVuelta(e, "edificio");
    }
    // No distances: the plane grid.
    TTodaLaEstructura e;
    ASSERT_EQ(GeneraEdificio({6}, {4}, {}, e, d), 0);
    EXPECT_FALSE(e.ESTRUCTURAESPACIAL);
    EXPECT_EQ(e.TotalNudos(), 4);
    // Three frames: the middle frame's tie beams reach both neighbours.
    ASSERT_EQ(GeneraEdificio({6, 6}, {4}, {5, 5}, e, d), 0);
    EXPECT_EQ(e.TotalNudos(), 18);
    EXPECT_EQ(e.TotalBarras(), 3 * 5 + 2 * 3);
}

// The sway β against the exact solution of a column whose ends are restrained
// by beams bent in double curvature (slope-deflection: G = ΣKc/ΣKg, η = G/(G + 1.5)).
TEST_F(Tipologias, BetaTraslacionalFrenteALaSolucionExacta) {
    struct Caso {
        const char* nombre;
        double eta1, eta2, exacto, tolerancia;
    };
    const Caso casos[] = {
        {"empotrado en ambos extremos", 0, 0, 1.0, 1e-9},
        {"ménsula", 0, 1, 2.0, 1e-9},
        {"empotrado abajo, G = 1 arriba", 0, 0.4, 1.1565, 0.01},
        {"G = 1 en ambos extremos", 0.4, 0.4, 1.3173, 0.025},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const double beta = BetaTraslacional(c.eta1, c.eta2);
        EXPECT_NEAR(beta, c.exacto, c.exacto * c.tolerancia);
        EXPECT_GE(beta, c.exacto - 1e-9);  // never on the unsafe side
        EXPECT_DOUBLE_EQ(BetaTraslacional(c.eta2, c.eta1), beta);
    }
    // Both ends free to turn: a mechanism, never a length of 0.
    EXPECT_EQ(BetaTraslacional(1, 1), kBetaMecanismo);
}

// A generated frame carries what the engine needs: material, service class,
// the code's mode, the listing of the checks, and the columns' sway length.
TEST_F(Tipologias, PorticoListoParaCalcular) {
    for (int material : {0, kAceroS275, kMaderaGL24h}) {
        SCOPED_TRACE(material);
        TTodaLaEstructura e;
        TDatosTipologia d = Porticos(1, 20, 5, 20, 2, false);
        d.Material = material;
        ASSERT_EQ(GeneraPorticos(d, e), 0);
        EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, material == kMaderaGL24h ? 24 : 6);
        EXPECT_EQ(e.CLASEDESERVICIO, 1);
        EXPECT_EQ(e.MODOCALCULO, 1);
        EXPECT_EQ(e.Y24, 1);  // sway in the plane
        EXPECT_EQ(e.Y29, 2);
        ASSERT_EQ(e.ES4.size(), 18u);
        EXPECT_EQ(e.ES4[11], 'S');  // the member checks
        EXPECT_EQ(e.ES4[12], 'N');  // no footings unless asked
        // The examples' footing and cost values, so that asking for footings finds none at 0.
        const TValoresCalculoPrecio& v = e.ValoresCalculoPrecio;
        const float valores[] = {v.Resistencias.HORMIGON, v.Resistencias.ACERO,  v.Resistencias.TERRENO,
                                 v.Coeficientes.HORMIGON, v.Coeficientes.ACERO,  v.Coeficientes.ROZAMIENTO,
                                 v.Coeficientes.ACCIONES, v.Coeficientes.VUELCO, v.Coeficientes.DESLIZAMIENTO,
                                 v.Precios.EXCAVACION,    v.Precios.HORMIGON,    v.Precios.ACERO,
                                 v.Precios.PORTICO,       v.Precios.CORREAS,     v.Precios.VIGACARRIL};
        const float ejemplos[] = {250, 5100, 2, 1.5f, 1.15f, 0.5f, 1.6f, 1.5f, 1.5f, 12, 90, 1.1f, 1.6f, 1.6f, 2.4f};
        for (size_t i = 0; i < std::size(valores); ++i) EXPECT_FLOAT_EQ(valores[i], ejemplos[i]) << i;
        for (const auto& b : e.Barras) {
            SCOPED_TRACE(b->NUMERO);
            EXPECT_FALSE(b->ELIGEPANDEOZ || b->ELIGEPANDEOY);
            EXPECT_EQ(b->PEX, b->CLASE == 1 ? 2.0 : 1.0);
            EXPECT_EQ(b->PEY, 1.0);
            if (material == kMaderaGL24h) {
                EXPECT_EQ(b->TIPO, 0);
                EXPECT_EQ(b->ANCHO, 160);
                EXPECT_EQ(b->CANTO, 800);  // 20 m / 25
            } else {
                EXPECT_EQ(b->TIPO, b->CLASE == 1 ? 8 : 11);
                EXPECT_EQ(b->CANTO, 0);
            }
        }
        IdaYVuelta(e, "portico_material");
    }
    // Timber depths in 40 mm laminations, wider beyond 800 mm, 320 mm at least.
    const struct {
        float luz;
        double ancho, canto;
    } maderas[] = {{25, 200, 1000}, {21, 200, 840}, {6, 160, 320}};
    for (const auto& m : maderas) {
        TTodaLaEstructura e;
        TDatosTipologia d = Porticos(1, m.luz, 5, 20, 0, false);
        d.Material = kMaderaGL24h;
        ASSERT_EQ(GeneraPorticos(d, e), 0);
        EXPECT_EQ(e.Barra(0)->ANCHO, m.ancho) << m.luz;
        EXPECT_EQ(e.Barra(0)->CANTO, m.canto) << m.luz;
    }
}

// The hall of 20 m span, 6 m eaves and a 10° roof (17.633 %): each rafter
// 10 / cos 10° = 10.154 m, or 5.077 m with a pair of intermediate columns.
// The purlins hold it across the frame and laterally at their spacing s:
// β = s / L rounded up to the hundredth, lateral-torsional length s.
TEST_F(Tipologias, JacenasArriostradasPorLasCorreas) {
    const struct {
        float s;
        int intermedios;
        double beta, vuelco;
    } casos[] = {
        {1.5f, 0, 0.15, 1.5},       // 1.5 / 10.154 = 0.1477
        {1.2f, 2, 0.24, 1.2},       // 1.2 / 5.077 = 0.2364
        {2.0f, 0, 0.20, 2.0},       // 2 / 10.154 = 0.1970
        {0.0f, 0, 1.0, 10.154},     // no purlins: the whole rafter
        {12.0f, 0, 1.0, 10.154},    // purlins farther apart than the rafter is long
    };
    for (const auto& c : casos) {
        for (int material : {kAceroS275, kMaderaGL24h}) {
            SCOPED_TRACE(testing::Message() << "s = " << c.s << ", material " << material);
            TTodaLaEstructura e;
            TDatosTipologia d = Porticos(1, 20, 6, 17.6327f, c.intermedios, false);
            d.Material = material;
            d.SeparacionCorreas = c.s;
            ASSERT_EQ(GeneraPorticos(d, e), 0);
            int jacenas = 0;
            for (const auto& b : e.Barras) {
                SCOPED_TRACE(b->NUMERO);
                if (b->CLASE == 1) {
                    // Nothing holds a column laterally between base and knee: its own length (6 m at the walls).
                    EXPECT_EQ(b->PEY, 1.0);
                    EXPECT_NEAR(b->VUELCO, b->Longitud(), 1e-5);
                    if (b->NudoI->X == 0) EXPECT_FLOAT_EQ(b->VUELCO, 6.0f);
                    continue;
                }
                ++jacenas;
                EXPECT_NEAR(b->Longitud(), c.intermedios == 0 ? 10.154 : 5.077, 1e-3);
                EXPECT_EQ(b->PEX, 1.0);
                EXPECT_NEAR(b->PEY, c.beta, 1e-9);
                EXPECT_NEAR(b->VUELCO, c.vuelco, 1e-3);
            }
            EXPECT_EQ(jacenas, c.intermedios + 2);
            EXPECT_FLOAT_EQ(e.AccionesClimaticas->SEPARACIONCORREAS, c.s > 0 ? c.s : 1.0f);
            IdaYVuelta(e, "portico_correas");
        }
    }
}

// The building's columns: β of their ends' restraint by the columns and beams
// meeting there (Kc = I/L, Kb = 1.5·I/L), by hand for small grids.
TEST_F(Tipologias, PilaresDeEdificioConSuBetaTraslacional) {
    auto pex = [](const TTodaLaEstructura& e) {
        std::vector<double> v;
        for (const auto& b : e.Barras)
            if (b->CLASE == 1) v.push_back(b->PEX);
        return v;
    };
    TDatosTipologia d;
    d.TablaPilares = 8;
    d.TablaVigas = 11;
    TTodaLaEstructura e;
    // Equal sections, 6 m bay, 4 m storey: η top = 0.25/(0.25 + 0.25) = 0.5, β = √1.5 = 1.225.
    ASSERT_EQ(GeneraEdificio({6}, {4}, {}, e, d), 0);
    EXPECT_EQ(pex(e), (std::vector<double>{1.23, 1.23}));
    for (const auto& b : e.Barras) {
        EXPECT_EQ(b->PEY, 1.0);
        EXPECT_FALSE(b->ELIGEPANDEOZ);
        if (b->CLASE == 2) EXPECT_EQ(b->PEX, 1.0);
    }
    EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, 6);
    EXPECT_EQ(e.MODOCALCULO, 1);
    // Columns twice as stiff as the beams: η = 0.5/(0.5 + 0.25) = 2/3, β = 1.363.
    d.InerciaPilares = 2000;
    d.InerciaVigas = 1000;
    ASSERT_EQ(GeneraEdificio({6}, {4}, {}, e, d), 0);
    EXPECT_EQ(pex(e), (std::vector<double>{1.37, 1.37}));
    // Two storeys of 3 m, equal sections: the middle node η = 0.667/(0.667 + 0.25) = 0.727,
    // the top one 0.333/(0.333 + 0.25) = 0.571: β 1.430 below, 1.811 above.
    d.InerciaPilares = d.InerciaVigas = 0;
    ASSERT_EQ(GeneraEdificio({6}, {3, 3}, {}, e, d), 0);
    EXPECT_EQ(pex(e), (std::vector<double>{1.43, 1.43, 1.82, 1.82}));

    // Spatial: the tie beams take the beams' section; across, η = 0.25/(0.25 + 0.3) = 0.455,
    // β = 1.195 below the frame's 1.225, which serves both ways.
    ASSERT_EQ(GeneraEdificio({6}, {4}, {5}, e, d), 0);
    for (const auto& b : e.Barras) {
        SCOPED_TRACE(b->NUMERO);
        if (b->CLASE == 1) {
            EXPECT_EQ(b->PEX, 1.23);
            EXPECT_EQ(b->PEY, 1.23);
        } else {
            EXPECT_EQ(b->CLASE, 2);
            EXPECT_EQ(b->TIPO, 11);
            EXPECT_EQ(b->PEX, 1.0);
        }
    }
    IdaYVuelta(e, "edificio_pandeo");

    // The window's default answers, 6 bays and 20 storeys: every column has a length.
    std::vector<double> vanos(6, 5.0), alturas(20, 3.0);
    ASSERT_EQ(GeneraEdificio(vanos, alturas, {}, e, d), 0);
    for (double b : pex(e)) {
        EXPECT_GE(b, 1.0);
        EXPECT_LT(b, kBetaMecanismo);
    }
}

TEST_F(Tipologias, VigaContinuaYArco) {
    TDatosTipologia d;
    d.TablaVigaContinua = 11;
    TTodaLaEstructura e;
    const std::vector<double> cinco(5, 5.0);
    ASSERT_EQ(GeneraVigaContinua(cinco, d, e), 0);
    ASSERT_EQ(e.TotalNudos(), 6);
    for (int i = 0; i < 6; ++i) EsperaNudo(e, i, 5.0 * i, 0);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(e.Nudo(i)->TIPOCOACCION, 10);
    IdaYVuelta(e, "viga");

    // Rise 3 over 25 m: R = (3 + 12.5²/3)/2 = 27.542; y(x) = yc + √(R² − (x − 12.5)²).
    d.Altura = 3;
    ASSERT_EQ(GeneraVigaContinua(cinco, d, e), 0);
    EsperaNudo(e, 0, 0, 0);
    EsperaNudo(e, 1, 5, 1.959);
    EsperaNudo(e, 2, 10, 2.886);
    EsperaNudo(e, 3, 15, 2.886);
    EsperaNudo(e, 5, 25, 0);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
    EXPECT_EQ(e.Nudo(5)->TIPOCOACCION, 10);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(e.Nudo(i)->TIPOCOACCION, 0);
    EXPECT_TRUE(guion.mostrados.empty());
    IdaYVuelta(e, "arco");

    // A semicircle (rise half the chord) keeps both ends on their supports ...
    d.Altura = 5;
    ASSERT_EQ(GeneraVigaContinua({5, 5}, d, e), 0);
    EsperaNudo(e, 0, 0, 0);
    EsperaNudo(e, 1, 5, 5);
    EsperaNudo(e, 2, 10, 0);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
    EXPECT_EQ(e.Nudo(2)->TIPOCOACCION, 10);
    EXPECT_TRUE(guion.mostrados.empty());
    // ... a higher rise would lift them off (a mechanism): refused, and said.
    d.Altura = 20;
    EXPECT_EQ(GeneraVigaContinua({10}, d, e), 1);
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_EQ(guion.mostrados[0].texto,
              "Error en la generación del arco: la flecha no puede ser mayor que la mitad de la luz.");

    EXPECT_EQ(GeneraVigaContinua({5, 0}, d, e), 1);
}

TDatosTipologia Celosia(int modulos, TipoCelosia tipo, float luz = 8, float altura = 1) {
    TDatosTipologia d;
    d.NumeroVanos = modulos;
    d.TipoCelosia = static_cast<int>(tipo);
    d.Luz = luz;
    d.Altura = altura;
    d.TablaCordones = 20;
    d.TablaMontantes = 21;
    d.TablaDiagonales = 22;
    d.PandeoSuperior = 4;
    d.PandeoInferior = 1;
    return d;
}

TEST_F(Tipologias, CelosiasDeCuatroModulos) {
    // Top node t is node 5 + t; diagonals as (bottom, top) pairs.
    struct Caso {
        TipoCelosia tipo;
        int nudos, montantes;
        std::vector<Par> diagonales;
    };
    const Caso casos[] = {
        {TipoCelosia::Pratt, 10, 5, {{1, 0}, {2, 1}, {2, 3}, {3, 4}}},
        {TipoCelosia::Howe, 10, 5, {{0, 1}, {1, 2}, {3, 2}, {4, 3}}},
        {TipoCelosia::Warren, 14, 5, {{0, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 5}, {3, 5}, {3, 7}, {4, 7}}},
        {TipoCelosia::WarrenSinMontantes, 14, 2, {{0, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 5}, {3, 5}, {3, 7}, {4, 7}}},
        {TipoCelosia::CruzSanAndres, 10, 5, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        TTodaLaEstructura e;
        ASSERT_EQ(GeneraCelosia(Celosia(4, c.tipo), e), 0);
        ASSERT_EQ(e.TotalNudos(), c.nudos);
        EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
        EXPECT_EQ(e.Nudo(4)->TIPOCOACCION, 10);
        const int superiores = c.nudos - 6;
        std::vector<Par> montantes, diagonales;
        for (const auto& b : e.Barras) {
            if (b->CLASE != 3) continue;
            const Par p{b->NudoI->NUMERO, b->NudoJ->NUMERO - 5};
            if (b->TIPO == 21) montantes.push_back(p);
            else diagonales.push_back(p);
        }
        EXPECT_EQ(diagonales, c.diagonales);
        EXPECT_EQ(static_cast<int>(montantes.size()), c.montantes);
        // Vertical web members stand upright; the end ones always exist.
        for (const auto& b : e.Barras)
            if (b->TIPO == 21) {
                EXPECT_NEAR(b->NudoI->X, b->NudoJ->X, 1e-6);
            }
        EXPECT_TRUE(TieneBarra(e, 0, 5));
        EXPECT_TRUE(TieneBarra(e, 4, 5 + superiores));
        // Chord buckling lengths as coefficients of each chord bar.
        for (const auto& b : e.Barras) {
            if (b->CLASE == 5) {
                EXPECT_NEAR(b->PEY * b->Longitud(), 1, 1e-5);
            } else if (b->CLASE == 4) {
                EXPECT_NEAR(b->PEY * b->Longitud(), 4, 1e-5);
            }
        }
        IdaYVuelta(e, "celosia");
    }
    // Hinged web members.
    TTodaLaEstructura e;
    TDatosTipologia d = Celosia(4, TipoCelosia::Pratt);
    d.Articulada = 1;
    GeneraCelosia(d, e);
    for (const auto& b : e.Barras) EXPECT_EQ(b->ARTICULACION, b->CLASE == 3 ? 3 : 0);
}

TEST_F(Tipologias, CelosiaRechazadaDejaLaEstructura) {
    const TDatosTipologia malas[] = {Celosia(3, TipoCelosia::Pratt), Celosia(4, TipoCelosia::Howe, 0, 1),
                                     Celosia(4, TipoCelosia::Howe, 8, 0), Celosia(0, TipoCelosia::Pratt)};
    for (const TDatosTipologia& d : malas) {
        TTodaLaEstructura e;
        ASSERT_EQ(GeneraCelosia(Celosia(2, TipoCelosia::Pratt), e), 0);
        const int nudos = e.TotalNudos(), barras = e.TotalBarras();
        EXPECT_EQ(GeneraCelosia(d, e), 1);
        EXPECT_EQ(e.TotalNudos(), nudos);
        EXPECT_EQ(e.TotalBarras(), barras);
    }
}

// What the engine needs of a beam, an arch, a truss and a tower, in steel and
// in GL24h: the general data, and buckling data of a member between its braced
// points (hand values below).
TEST_F(Tipologias, VigaArcoCelosiaYTorreListasParaCalcular) {
    const std::vector<double> cinco(5, 5.0);
    struct Caso {
        const char* nombre;
        bool espacial;
        int (*genera)(int material, TTodaLaEstructura&);
    };
    const Caso casos[] = {
        {"viga", false,
         [](int m, TTodaLaEstructura& e) {
             TDatosTipologia d;
             d.TablaVigaContinua = 11;
             d.Material = m;
             return GeneraVigaContinua(std::vector<double>{5, 5, 8}, d, e);
         }},
        {"arco", false,
         [](int m, TTodaLaEstructura& e) {
             TDatosTipologia d;
             d.TablaVigaContinua = 11;
             d.Altura = 3;
             d.Material = m;
             return GeneraVigaContinua(std::vector<double>(5, 5.0), d, e);
         }},
        {"celosia", false,
         [](int m, TTodaLaEstructura& e) {
             TDatosTipologia d = Celosia(4, TipoCelosia::Pratt);
             d.Material = m;
             return GeneraCelosia(d, e);
         }},
        {"torre", true,
         [](int m, TTodaLaEstructura& e) { return TTorre(e).Genera(4, 22, 1, 20, 4, 4, 8, 10, m); }},
    };
    for (const Caso& c : casos)
        for (int material : {kAceroS275, kMaderaGL24h}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(material));
            TTodaLaEstructura e;
            ASSERT_EQ(c.genera(material, e), 0);
            EXPECT_EQ(e.ESTRUCTURAESPACIAL, c.espacial);
            EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, material);
            EXPECT_EQ(e.CLASEDESERVICIO, 1);
            EXPECT_EQ(e.MODOCALCULO, 1);
            EXPECT_EQ(e.Y24, 2);  // braced: no sway
            EXPECT_EQ(e.Y29, 2);
            ASSERT_EQ(e.ES4.size(), 18u);
            EXPECT_EQ(e.ES4[11], 'S');
            for (const auto& b : e.Barras) {
                SCOPED_TRACE(b->NUMERO);
                EXPECT_TRUE(b->PEX > 0 && b->PEX < 100) << b->PEX;
                EXPECT_TRUE(b->PEY > 0 && b->PEY < 100) << b->PEY;
                EXPECT_FALSE(b->ELIGEPANDEOZ || b->ELIGEPANDEOY);
                if (material == kMaderaGL24h) {
                    EXPECT_EQ(b->TIPO, 0);
                    // Depth ≥ length / 25 in 40 mm laminations, at least 320.
                    EXPECT_GE(b->CANTO, std::max(320.0, b->Longitud() * 1000 / 25));
                    EXPECT_EQ(std::fmod(b->CANTO, 40.0), 0.0);
                    EXPECT_EQ(b->ANCHO, 160);
                } else {
                    EXPECT_GT(b->TIPO, 0);
                    EXPECT_EQ(b->CANTO, 0);
                }
            }
            IdaYVuelta(e, std::string(c.nombre) + std::to_string(material));
        }

    // Beam: each span between its supports, lateral-torsional length the span.
    TDatosTipologia d;
    TTodaLaEstructura e;
    ASSERT_EQ(GeneraVigaContinua({5, 5, 8}, d, e), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.Barra(i)->CLASE, 2);
        EXPECT_EQ(e.Barra(i)->PEX, 1.0);
        EXPECT_EQ(e.Barra(i)->PEY, 1.0);
    }
    EXPECT_FLOAT_EQ(e.Barra(0)->VUELCO, 5);
    EXPECT_FLOAT_EQ(e.Barra(2)->VUELCO, 8);

    // Arch of rise 3 over 5 × 5 m (nodes as in VigaContinuaYArco): chords
    // 5.3701, 5.0852, 5, 5.0852, 5.3701, S = 25.911 m (the circular arc is
    // 2αR = 25.949, α = asin(12.5/27.542)). Pin and roller: one member of
    // length S; the two-hinged arch would be 0.506 S (π/(2√(π² − α²))).
    d.Altura = 3;
    ASSERT_EQ(GeneraVigaContinua(cinco, d, e), 0);
    const double hechos[] = {4.8250, 5.0953, 5.1821, 5.0953, 4.8250};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TBarra& b = *e.Barra(i);
        EXPECT_NEAR(b.PEX, hechos[i], 1e-3);
        EXPECT_NEAR(b.PEY, hechos[i], 1e-3);
        EXPECT_NEAR(b.PEX * b.Longitud(), 25.911, 1e-3);
        EXPECT_NEAR(b.VUELCO, 25.911, 1e-3);
        EXPECT_EQ(b.CLASE, 1);  // compressed: checked for flexural buckling
    }

    // Truss of 4 modules over 8 m: chords of 2 m braced across every 4 m (top)
    // and 6 m (bottom) as typed, web members between their nodes.
    TDatosTipologia t = Celosia(4, TipoCelosia::Pratt);
    t.PandeoSuperior = 4;
    t.PandeoInferior = 6;
    ASSERT_EQ(GeneraCelosia(t, e), 0);
    for (const auto& b : e.Barras) {
        SCOPED_TRACE(b->NUMERO);
        EXPECT_EQ(b->PEX, 1.0);
        EXPECT_NEAR(b->PEY, b->CLASE == 4 ? 2.0 : b->CLASE == 5 ? 3.0 : 1.0, 1e-9);
    }
}

TEST_F(Tipologias, Torres) {
    struct Caso {
        int tramos, arriostramiento, nudos, barras;
    };
    for (const Caso& c : {Caso{4, 1, 20, 64}, Caso{4, 2, 36, 80}, Caso{7, 1, 32, 112}}) {
        SCOPED_TRACE(c.tramos * 10 + c.arriostramiento);
        TTodaLaEstructura e;
        TTorre torre(e);
        ASSERT_EQ(torre.Genera(c.tramos, 22, c.arriostramiento, 20, 4, 4, 8, 10), 0);
        EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
        EXPECT_EQ(e.TotalNudos(), c.nudos);
        EXPECT_EQ(e.TotalBarras(), c.barras);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(e.Nudo(i)->TIPOCOACCION, 111111);
        EsperaNudo(e, 2, 10, 0, 8);
        // The top ring at 20 m, 4 × 4, centred on the 10 × 8 base.
        std::set<std::pair<long, long>> arriba;
        for (const auto& n : e.Nudos)
            if (std::fabs(n->Y - 20) < 1e-4) arriba.insert({std::lround(n->X * 10), std::lround(n->Z * 10)});
        const std::set<std::pair<long, long>> esquinas{{30, 20}, {70, 20}, {70, 60}, {30, 60}};
        for (const auto& p : esquinas) EXPECT_TRUE(arriba.count(p));
        for (const auto& b : e.Barras) {
            EXPECT_EQ(b->TIPO, 22);
            EXPECT_GT(b->Longitud(), 0.1);
        }
        IdaYVuelta(e, "torre");
    }
    // Equal base and top: vertical legs.
    TTodaLaEstructura e;
    TTorre(e).Genera(4, 22, 1, 20, 4, 4, 4, 4);
    for (const auto& n : e.Nudos) EXPECT_TRUE((n->X == 0 || n->X == 4) && (n->Z == 0 || n->Z == 4));
    EXPECT_EQ(TTorre(e).Genera(0, 22, 1, 20, 4, 4, 4, 4), 1);
    EXPECT_EQ(e.TotalNudos(), 20);
}

}  // namespace
