#include "tools/ExportaAcis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "model/Estructura.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

TNudo* Nudo(TTodaLaEstructura& s, int numero, double x, double y, double z)
{
    TNudo* n = s.AnadeNudo();
    n->NUMERO = numero;
    n->X = x;
    n->Y = y;
    n->Z = z;
    return n;
}

TBarra* Barra(TTodaLaEstructura& s, int numero, TNudo* i, TNudo* j, double ancho, double canto, double beta = 0)
{
    TBarra* b = s.AnadeBarra();
    b->NUMERO = numero;
    b->NudoI = i;
    b->NudoJ = j;
    b->ANCHO = ancho;
    b->CANTO = canto;
    b->BETA = beta;
    return b;
}

// The numbers of a record: the words after "-e name $-1 -1 $-1" up to the first that is not one.
std::vector<double> NumerosRegistro(const std::string& linea)
{
    std::istringstream in(linea);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    std::vector<double> v;
    for (std::size_t i = 5; i < w.size(); ++i) {
        char* fin = nullptr;
        const double d = std::strtod(w[i].c_str(), &fin);
        if (fin == w[i].c_str() || *fin != 0) break;
        v.push_back(d);
    }
    return v;
}

// The line of entity e.
const std::string& Entidad(const std::vector<std::string>& l, int e) { return l.at(static_cast<std::size_t>(3 + e)); }

}  // namespace

TEST(ExportaAcis, SinBarrasCuatroLineas)
{
    TTodaLaEstructura s;
    const auto l = LineasAcis(s, 0);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "700 0 0 0");
    EXPECT_EQ(l[2], "1 9.9999999999999995e-007 1e-010");
    EXPECT_EQ(l[3], "End-of-ACIS-data");
}

// The product line: the date in English with its length in front.
TEST(ExportaAcis, LineaDeProductoYFecha)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FechaAcis(0), "Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(FechaAcis(1797327670), "Tue Dec 15 09:41:10 2026");
    TTodaLaEstructura s;
    EXPECT_EQ(LineasAcis(s, 1797327670)[1], "12 Lignova 2007 17 ASM 6.0.4.7009 NT 24 Tue Dec 15 09:41:10 2026");
}

// Two bars: bodies, lumps and shells first, then each bar's 100 records.
TEST(ExportaAcis, NumeracionDeDosBarras)
{
    TTodaLaEstructura s;
    TNudo* a = Nudo(s, 0, 0, 0, 0);
    TNudo* b = Nudo(s, 1, 4, 0, 0);
    TNudo* c = Nudo(s, 2, 4, 3, 0);
    Barra(s, 0, a, b, 100, 200);
    Barra(s, 1, b, c, 100, 200);
    const auto l = LineasAcis(s, 0);
    ASSERT_EQ(l.size(), 3u + 2 * 103 + 1);
    EXPECT_EQ(l[0], "700 0 2 0");
    EXPECT_EQ(Entidad(l, 1), "-1 body $-1 -1 $-1 $3 $-1 $-1 #");
    EXPECT_EQ(Entidad(l, 3), "-3 lump $-1 -1 $-1 $-1 $5 $1 #");
    EXPECT_EQ(Entidad(l, 5), "-5 shell $-1 -1 $-1 $-1 $-1 $106 $-1 $3 #");
    EXPECT_EQ(Entidad(l, 106), "-106 face $107 -1 $-1 $108 $109 $5 $-1 $110 forward single #");
    EXPECT_EQ(Entidad(l, 205).rfind("-205 point $-1 -1 $-1 ", 0), 0u) << Entidad(l, 205);
    EXPECT_EQ(l.back(), "End-of-ACIS-data");
    // Bar 0's first face follows the six header entities.
    EXPECT_EQ(Entidad(l, 4), "-4 shell $-1 -1 $-1 $-1 $-1 $6 $-1 $2 #");
    EXPECT_EQ(Entidad(l, 6).rfind("-6 face $7 ", 0), 0u);
}

// The corners of a 200 x 400 bar along X turned by beta 30: worked by hand
// (right-handed turns: about Y by 90, then about the bar by -30).
TEST(ExportaAcis, EsquinasConBeta30)
{
    TTodaLaEstructura s;
    TBarra* b = Barra(s, 0, Nudo(s, 0, 0, 0, 0), Nudo(s, 1, 4, 0, 0), 200, 400, 30);
    TEsquinasCaja C{};
    ASSERT_TRUE(EsquinasCajaBarra(C, *b));
    const double esperado[4][3] = {{0, -0.12320508, 0.18660254},
                                   {0, -0.22320508, 0.01339746},
                                   {0, 0.12320508, -0.18660254},
                                   {0, 0.22320508, -0.01339746}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(C[k].X, esperado[k][0], 1e-7) << k;
        EXPECT_NEAR(C[k].Y, esperado[k][1], 1e-7) << k;
        EXPECT_NEAR(C[k].Z, esperado[k][2], 1e-7) << k;
        EXPECT_NEAR(C[k + 4].X, 4, 1e-7) << k;
        EXPECT_NEAR(C[k + 4].Y, esperado[k][1], 1e-7) << k;
        EXPECT_NEAR(C[k + 4].Z, esperado[k][2], 1e-7) << k;
    }
    // A bar without size gets a 0.1 m square.
    b->ANCHO = b->CANTO = 0;
    b->BETA = 0;
    ASSERT_TRUE(EsquinasCajaBarra(C, *b));
    EXPECT_NEAR((C[1] - C[0]).Modulo(), 0.1, 1e-9);
    EXPECT_NEAR((C[2] - C[1]).Modulo(), 0.1, 1e-9);
}

// Annulled bars have no box of their own: no body for them.
TEST(ExportaAcis, BarraAnuladaNoSeEscribe)
{
    TTodaLaEstructura s;
    TNudo* a = Nudo(s, 0, 0, 0, 0);
    TNudo* b = Nudo(s, 1, 0, 3, 0);
    TNudo* c = Nudo(s, 2, 5, 3, 0);
    Barra(s, 0, a, b, 100, 100);
    Barra(s, 1, b, c, 100, 100)->ANULA = 1;
    Barra(s, 2, a, c, 100, 100);
    const auto l = LineasAcis(s, 0);
    EXPECT_EQ(l[0], "700 0 2 0");
    EXPECT_EQ(l.size(), 3u + 2 * 103 + 1);
    // The second body's first point (C2 of bar 2, record 72) is off the first bar.
    const std::string& p = Entidad(l, 3 * 2 + 100 + 72 - 3);
    ASSERT_EQ(p.rfind("-175 point", 0), 0u) << p;
    const auto v = NumerosRegistro(p);
    ASSERT_EQ(v.size(), 3u) << p;
    EXPECT_LT(std::hypot(v[0], v[1], v[2]), 0.1) << p;
}

// Millimetres far from the origin, and every plane normal of unit length.
TEST(ExportaAcis, PrecisionYNormales)
{
    TTodaLaEstructura s;
    Barra(s, 0, Nudo(s, 0, 1234.567, 0, 0), Nudo(s, 1, 1234.567, 3.5, 0), 100, 300);
    const auto l = LineasAcis(s, 0);
    // C0 is record 99: every millimetre of it survives the writing.
    TEsquinasCaja C{};
    ASSERT_TRUE(EsquinasCajaBarra(C, *s.Barra(0)));
    const auto v = NumerosRegistro(Entidad(l, 99));
    ASSERT_EQ(v.size(), 3u) << Entidad(l, 99);
    EXPECT_NEAR(v[0], C[0].X, 1e-9);
    EXPECT_NEAR(v[1], C[0].Y, 1e-9);
    EXPECT_NEAR(v[2], C[0].Z, 1e-9);
    EXPECT_GT(std::fabs(C[0].X - 1234.567), 0.01);  // the box is off the node, so the check means something
    for (int k : {7, 11, 16, 25, 46, 75}) {
        const std::string& linea = Entidad(l, 3 + k - 3);
        ASSERT_NE(linea.find("plane-surface"), std::string::npos) << linea;
        // root, normal, u-direction
        const auto n = NumerosRegistro(linea);
        ASSERT_EQ(n.size(), 9u) << linea;
        EXPECT_NEAR(std::hypot(n[3], n[4], n[5]), 1, 1e-12) << linea;
    }
}

// The format's readers take it: ezdxf's ACIS loader finds a closed box per bar.
TEST(ExportaAcis, EzdxfLeeElFichero)
{
    TTodaLaEstructura s;
    TNudo* a = Nudo(s, 0, 0, 0, 0);
    TNudo* b = Nudo(s, 1, 0, 3, 0);
    TNudo* c = Nudo(s, 2, 5, 4, 2);
    Barra(s, 0, a, b, 100, 200, 30);
    Barra(s, 1, b, c, 150, 300);
    const fs::path f = pruebas::CarpetaTemporal() / "barras.sat";
    ASSERT_TRUE(ExportaAcis(f.string(), s));
    const std::string bytes = pruebas::LeeBytes(f);
    EXPECT_NE(bytes.find("#\r\n-1 body"), std::string::npos);
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const fs::path salida = pruebas::CarpetaTemporal() / "sat.txt";
    const auto r = plataforma::Ejecuta({"/bin/sh", "-c", "\"$0\" \"$1\" \"$2\" > \"$3\"", python,
                                        pruebas::DatosPrueba("lee_sat.py").string(), f.string(), salida.string()});
    if (r.estado == 3) GTEST_SKIP() << "ezdxf is not installed";
    ASSERT_TRUE(r.Correcto()) << "lector de SAT: estado " << r.estado;
    EXPECT_EQ(pruebas::LeeBytes(salida), "cuerpos 2\nvertices 8 caras 6\nvertices 8 caras 6\n");
}
