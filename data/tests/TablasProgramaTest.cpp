// The program's section tables as the build generates them, checked against
// the values that the product standards tabulate, and the section geometry
// against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/generador/GeometriaSecciones.h"
#include "model/RutinasAuxiliares2002.h"

using namespace generador;

namespace {

// The folder the build generated the tables into.
std::string CarpetaTablasPrograma() { return CARPETA_TABLAS_PROGRAMA; }

// Tabulated value v: the computed one agrees within the tolerance (relative)
// or within half a unit of the table's last digit.
void Cerca(double calculado, double tabulado, double unidad, double tolerancia, const std::string& que)
{
    const double margen = std::max(tolerancia * std::abs(tabulado), unidad / 2);
    EXPECT_NEAR(calculado, tabulado, margen) << que;
}

struct Referencia {
    int tabla;
    const char* perfil;
    // A (cm²), Iy strong axis (cm⁴), Wel,y (cm³), Wpl,y (cm³), It (cm⁴); 0 = not checked.
    double A, I, Wel, Wpl, It, tolIt;
    // Tapered flanges are drawn from their nominal thickness: a little more slack.
    double tol = 0.004;
};

// Values of EN 10365, EN 10056-1 and EN 10210-2 (catalogue rounding).
const Referencia Referencias[] = {
    {12, "200", 28.48, 1943, 194.3, 220.6, 6.98, 0.015},
    {12, "300", 53.81, 8356, 557.1, 628.4, 20.12, 0.015},
    {11, "200", 53.83, 3692, 388.6, 429.5, 20.98, 0.015},
    {13, "200", 78.08, 5696, 569.6, 642.5, 59.28, 0.015},
    {13, "300", 149.1, 25170, 1678, 1869, 185.0, 0.025},
    {17, "200", 131.3, 10640, 967.4, 1135, 259.4, 0.015},
    {9, "200", 33.4, 2140, 214, 250, 0, 0, 0.006},
    {10, "100", 13.5, 206, 41.2, 49.0, 2.81, 0.02},
    {10, "200", 32.2, 1910, 191, 228, 11.9, 0.02},
    {25, "100x10", 19.2, 177, 24.6, 0, 0, 0},
    {25, "50x5", 4.80, 11.0, 3.05, 0, 0, 0},
    {21, "100x100x5", 18.7, 279, 55.9, 66.4, 0, 0},
    {21, "200x200x10", 74.9, 4471, 447, 531, 0, 0},
    {24, "168.3x8", 40.3, 1297, 154, 206, 2595, 0.005},
    // Solid rectangles: bh, bh³/12, bh²/6, bh²/4; It = β·h·b³, β 0.229 for h/b = 2 (Saint-Venant).
    {23, "100x200", 200, 6666.7, 666.67, 1000, 4580, 0.002},
    {27, "120x240", 288, 13824, 1152, 1728, 9497, 0.002},
};

int Perfil(const TTablaPerfil& t, const std::string& nombre)
{
    for (int i = 0; i < t.NumeroPerfiles; ++i)
        if (t.NombrePerfil[static_cast<size_t>(i)] == nombre) return i;
    return -1;
}

TEST(TablasPrograma, TodasSeLeenEnOrden)
{
    TTodasLasTablas todas(CarpetaTablasPrograma());
    EXPECT_TRUE(todas.Quejas.empty());
    ASSERT_EQ(todas.TotalTablas(), 30);
    std::map<int, TTablaPerfil*> porNumero;
    for (int i = 0; i < todas.TotalTablas(); ++i) porNumero[todas.Tabla(i)->Datos.NumeroTabla] = todas.Tabla(i);
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(porNumero.count(n), 1u) << "tabla " << n;

    for (auto& [n, t] : porNumero) {
        TTablaPerfil* c = todas.TablaPorNumero(n);
        ASSERT_NE(c, nullptr);
        // The calculation reads at most 31 sizes of a series.
        EXPECT_GT(c->NumeroPerfiles, 0) << n;
        EXPECT_LE(c->NumeroPerfiles, 31) << n;
        for (int s = 1; s < c->NumeroPerfiles; ++s)
            EXPECT_LE(c->Valor(vpArea, s - 1), c->Valor(vpArea, s)) << "tabla " << n << " perfil " << s;
        if (c->Datos.Derivada) {
            EXPECT_EQ(c->Datos.NumeroPiezas, 2) << n;
            EXPECT_NE(todas.TablaPorNumero(c->Datos.TablaBase), nullptr) << n;
            EXPECT_FALSE(todas.TablaPorNumero(c->Datos.TablaBase)->Datos.Derivada) << n;
        }
        for (int s = 0; s < c->NumeroPerfiles; ++s) {
            const size_t i = static_cast<size_t>(s);
            EXPECT_GT(c->Valores[vpInerciaTorsion][i], 0) << n << " " << c->NombrePerfil[i];
            EXPECT_GE(c->Datos.ClaseCompresion[i], 1);
            EXPECT_LE(c->Datos.ClaseCompresion[i], 4);
            // The least radius of gyration is not above either axis radius.
            const double A = c->Valores[vpArea][i];
            EXPECT_LE(c->Valores[vpRadioGiro][i], std::sqrt(c->Valores[vpInerciaY][i] / A) * 1.0001);
            EXPECT_LE(c->Valores[vpRadioGiro][i], std::sqrt(c->Valores[vpInerciaZ][i] / A) * 1.0001);
            // Plastic moduli are never below the elastic ones.
            EXPECT_GE(c->Datos.Dimensiones[9][i], c->Valores[vpModuloZ][i]);
            EXPECT_GE(c->Datos.Dimensiones[10][i], c->Valores[vpModuloY][i] * 0.9999);
        }
    }
    EXPECT_EQ(porNumero[12]->Datos.Descripcion, "IPE");
    EXPECT_EQ(porNumero[12]->Datos.TipoSeccion, 1);
    EXPECT_EQ(porNumero[10]->Datos.TipoSeccion, 6);
    EXPECT_EQ(porNumero[1]->Datos.TablaBase, 10);
    // Timber: solid rectangles, sawn (23) and glued laminated (27).
    EXPECT_EQ(porNumero[23]->Datos.Descripcion, "Madera aserrada");
    EXPECT_EQ(porNumero[27]->Datos.Descripcion, "Madera laminada encolada");
    for (int n : {23, 27}) EXPECT_EQ(porNumero[n]->Datos.TipoSeccion, 9) << n;
    EXPECT_EQ(porNumero[3]->Datos.Giro, 90);
}

TEST(TablasPrograma, ValoresDeLasNormas)
{
    TTodasLasTablas todas(CarpetaTablasPrograma());
    for (const Referencia& r : Referencias) {
        TTablaPerfil* t = todas.TablaPorNumero(r.tabla);
        ASSERT_NE(t, nullptr) << r.tabla;
        const int s = Perfil(*t, r.perfil);
        ASSERT_GE(s, 0) << r.tabla << " " << r.perfil;
        const size_t i = static_cast<size_t>(s);
        const std::string que = std::to_string(r.tabla) + " " + r.perfil;
        Cerca(t->Valores[vpArea][i], r.A, r.A < 10 ? 0.01 : 0.1, r.tol, que + " A");
        Cerca(t->Valores[vpInerciaZ][i], r.I, r.I < 100 ? 0.1 : 1, r.tol, que + " I");
        Cerca(t->Valores[vpModuloZ][i], r.Wel, r.Wel < 100 ? 0.01 : 0.1, r.tol, que + " Wel");
        if (r.Wpl > 0) Cerca(t->Datos.Dimensiones[9][i], r.Wpl, r.Wpl < 100 ? 0.1 : 1, r.tol, que + " Wpl");
        if (r.It > 0) Cerca(t->Valores[vpInerciaTorsion][i], r.It, 0, r.tolIt, que + " It");
    }
    // IPE 300: Iz 603.8 cm⁴, Iw 125.9·10³ cm⁶; the centroid of UPN 200 lies 2.01 cm from the web's back.
    TTablaPerfil* ipe = todas.TablaPorNumero(12);
    const size_t i = static_cast<size_t>(Perfil(*ipe, "300"));
    Cerca(ipe->Valores[vpInerciaY][i], 603.8, 0.1, 0.004, "IPE 300 Iz");
    Cerca(ipe->Datos.Dimensiones[11][i], 125.9e3, 100, 0.004, "IPE 300 Iw");
    Cerca(ipe->Valor(vpNoveno, static_cast<int>(i)), 7.1, 0, 1e-6, "IPE 300 tw");
    TTablaPerfil* upn = todas.TablaPorNumero(10);
    Cerca(upn->Datos.Dimensiones[12][static_cast<size_t>(Perfil(*upn, "200"))], 2.01, 0.01, 0, "UPN 200 e");
    // L 100x10: e 2.82 cm, iv 1.95 cm; equal legs: principal axes at 45°.
    TTablaPerfil* l = todas.TablaPorNumero(25);
    const size_t j = static_cast<size_t>(Perfil(*l, "100x10"));
    Cerca(l->Datos.Dimensiones[12][j], 2.82, 0.01, 0, "L 100x10 e");
    Cerca(l->Valores[vpRadioGiro][j], 1.95, 0.01, 0, "L 100x10 iv");
    Cerca(l->Valores[vpTangenteAlfa][j], 1, 0, 1e-4, "L 100x10 tan");
}

// Glued laminated timber: every production width from 80 to 240 mm at 2, 4
// and 8 times its depth, to 2000 mm deep; each size once, none a repeat of
// the last (the readers take a repeated line for the end of the table). By
// hand, b × h in cm: A = b·h, Iy = b·h³/12, Wy = b·h²/6, Iz = h·b³/12.
TEST(TablasPrograma, MaderaLaminadaHastaDosMetrosDeCanto)
{
    TTodasLasTablas todas(CarpetaTablasPrograma());
    TTablaPerfil* t = todas.TablaPorNumero(27);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->NumeroPerfiles, 28);
    std::map<std::string, int> nombres;
    double cantoMayor = 0;
    for (int s = 0; s < t->NumeroPerfiles; ++s) {
        const size_t i = static_cast<size_t>(s);
        EXPECT_EQ(++nombres[t->NombrePerfil[i]], 1) << t->NombrePerfil[i];
        cantoMayor = std::max(cantoMayor, static_cast<double>(t->Valores[vpCanto][i]));
    }
    EXPECT_EQ(cantoMayor, 2000);
    for (int b = 80; b <= 240; b += 20)
        for (int k : {2, 4, 8}) EXPECT_EQ(nombres.count(std::to_string(b) + "x" + std::to_string(k * b)), 1u) << b << " " << k;
    struct Mano {
        const char* perfil;
        double A, Iy, Wy, Iz;
    } casos[] = {
        {"80x160", 128, 2730.667, 341.3333, 682.6667},
        {"160x640", 1024, 349525.3, 10922.67, 21845.33},
        {"240x2000", 4800, 16000000, 160000, 230400},
    };
    for (const Mano& m : casos) {
        const int s = Perfil(*t, m.perfil);
        ASSERT_GE(s, 0) << m.perfil;
        const size_t i = static_cast<size_t>(s);
        EXPECT_NEAR(t->Valores[vpArea][i], m.A, m.A * 1e-6) << m.perfil;
        EXPECT_NEAR(t->Valores[vpInerciaZ][i], m.Iy, m.Iy * 1e-6) << m.perfil;
        EXPECT_NEAR(t->Valores[vpModuloZ][i], m.Wy, m.Wy * 1e-6) << m.perfil;
        EXPECT_NEAR(t->Valores[vpInerciaY][i], m.Iz, m.Iz * 1e-6) << m.perfil;
    }
}

TEST(GeometriaSecciones, FormasCerradas)
{
    // Rectangle b × h: A = bh, I = bh³/12, Wpl = bh²/4.
    const PropiedadesPlanas r = Integra({Redondea({{0, 0, 0}, {100, 0, 0}, {100, 200, 0}, {0, 200, 0}})});
    EXPECT_NEAR(r.A, 20000, 1e-6);
    EXPECT_NEAR(r.Ix, 100.0 * 200 * 200 * 200 / 12, 1e-3);
    EXPECT_NEAR(r.Iy, 200.0 * 100 * 100 * 100 / 12, 1e-3);
    EXPECT_NEAR(r.Wplx, 100.0 * 200 * 200 / 4, 1e-3);
    EXPECT_NEAR(r.Wply, 200.0 * 100 * 100 / 4, 1e-3);
    EXPECT_NEAR(r.yc, 100, 1e-9);
    // A square rounded with half its side is a circle: A = πR², I = πR⁴/4.
    const PropiedadesPlanas c = Integra({Redondea({{-50, -50, 50}, {50, -50, 50}, {50, 50, 50}, {-50, 50, 50}}, 720)});
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(c.A, pi * 2500, pi * 2500 * 1e-5);
    EXPECT_NEAR(c.Ix, pi * std::pow(50, 4) / 4, pi * std::pow(50, 4) / 4 * 1e-4);
    // A hole turns the other way and is subtracted; an L has the product of inertia.
    Contorno hueco = Redondea({{25, 50, 0}, {25, 150, 0}, {75, 150, 0}, {75, 50, 0}});
    const PropiedadesPlanas h = Integra({Redondea({{0, 0, 0}, {100, 0, 0}, {100, 200, 0}, {0, 200, 0}}), hueco});
    EXPECT_NEAR(h.A, 20000 - 5000, 1e-6);
    EXPECT_NEAR(h.Ix, 100.0 * 8e6 / 12 - 50.0 * 1e6 / 12, 1e-2);
    EXPECT_THROW(CalculaSeccion(Familia::DobleT, {"mal", 100, 50, 5, 60, 5, 0}), std::invalid_argument);
}

}  // namespace
