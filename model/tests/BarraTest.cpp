/*
 * Exercises a bar inside a small structure: nodes and bar are added, the bar is written as a text
 * record, and the record is read into a second structure to see what survives. The remaining tests
 * call the bar directly for its geometry, section depth, highest stress percentage, copying and
 * the buckling data that purlins give it. Writing is not a pure read, since it can alter the bar,
 * so the order of writing and checking matters.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/Clases.h"

namespace {

// Two nodes and a bar between them in a structure of their own.
struct Barra2Nudos {
    TTodaLaEstructura e;
    TBarra* barra;
    // One local node is refilled for the second end, so the bar has to be linked to the pointers
    // AnadeNudo returns and not to n. The node numbers are free, which lets a test give NudoI the
    // higher one.
    Barra2Nudos(int ni, TPunto a, int nj, TPunto b) {
        TNudo n;
        n.NUMERO = ni;
        n.AsignaCoordenadas(a);
        TNudo* A = e.AnadeNudo(&n);
        n.NUMERO = nj;
        n.AsignaCoordenadas(b);
        TNudo* B = e.AnadeNudo(&n);
        TBarra t;
        t.NUMERO = 1;
        t.NudoI = A;
        t.NudoJ = B;
        barra = e.AnadeBarra(&t);
    }
    // The record is a single text with line breaks inside, so the tests search it for runs of
    // several lines and thereby check the order of the fields too. Nothing written gives an empty
    // string.
    std::string Registro() {
        TListaTextos l;
        barra->Graba(l);
        return l.empty() ? std::string() : l.front();
    }
    // Writes the whole structure and reads it into another one. That one is static because the
    // returned pointer has to stay valid after the call.
    TBarra* Releida() {
        TListaTextos l, quejas;
        e.GrabaEnLista(l);
        static TTodaLaEstructura otra;
        otra.LeeRegistros(l, quejas);
        return otra.BarraPorNumero(barra->NUMERO);
    }
};

// Section tables with one series: table 4, size h = 100 + 10·row mm.
class TablasFicticias : public ConsultaSecciones {
public:
    bool ExisteTabla(int tipo) const override { return tipo == 4; }
    std::optional<float> CantoPerfil(int tipo, int tamano) const override {
        // Rows 0 to 25 exist. A row beyond them has no depth, which lets a test reach the default
        // of CantoSeccion.
        if (tipo != 4 || tamano < 0 || tamano > 25) return std::nullopt;
        return 100.0f + 10.0f * tamano;
    }
    std::optional<float> AnchoPerfil(int, int) const override { return std::nullopt; }
};

}  // namespace

// NudoI is node 7 at the origin and NudoJ is node 3 at (4, 3). The record runs from the lower
// number to the higher, so the direction is (-4, -3)/5: sine -0.6 and cosine -0.8, printed with
// single precision digits.
TEST(Barra, SeGrabaConElNudoMenorPrimeroYSeLeeAsi) {
    Barra2Nudos b(7, TPunto(0, 0, 0), 3, TPunto(4, 3, 0));
    const std::string r = b.Registro();
    EXPECT_NE(r.find("   MENOR,3\n   MAYOR,7\n"), std::string::npos);
    EXPECT_NE(r.find("   LONGITUD,5.00000000E+000\n   SENO,-6.00000024E-001\n   COSENO,-8.00000012E-001\n"),
              std::string::npos);
    // The original sense is not kept: the bar had node 7 at NudoI and comes back with node 3
    // there.
    EXPECT_EQ(b.Releida()->NudoI->NUMERO, 3);
}

TEST(Barra, LasFormasDeLosValores) {
    Barra2Nudos b(1, TPunto(0, 0, 0), 2, TPunto(1, 0, 0));
    TBarra& x = *b.barra;
    x.TIPO = 5;
    x.TAMANO = 3;
    // The fraction is dropped, not rounded: 100.7 is written as 100 and read back as 100.
    x.ANCHO = 100.7;
    x.CANTO = 200;
    // A coefficient of 0.8 is expected in the record as 1.
    x.COEFICIENTEC1VUELCO = 0.8f;
    x.LPLATABI = 150;
    x.PREFI = 12;
    x.ARRIOSTRAMIENTO = 2.5f;
    // The record has to be taken before x is checked, because it is the writing that sets TIPO and
    // TAMANO to 0 when the bar has a width and a depth.
    const std::string r = b.Registro();
    EXPECT_NE(r.find("   CANTO,200\n   ANCHO,100\n   TIPO,0\n"), std::string::npos);
    EXPECT_NE(r.find("   TAMANO,0\n"), std::string::npos);
    EXPECT_EQ(x.TIPO, 0);  // a timber rectangle clears the series in the bar itself
    EXPECT_EQ(x.TAMANO, 0);
    EXPECT_NE(r.find("   PREFI,1.20000000E+001\n"), std::string::npos);
    EXPECT_NE(r.find("   LPLATABI,1.50000000E+002\n"), std::string::npos);
    EXPECT_NE(r.find("   ARRIOSTRAMIENTO,2.50000000E+000\n"), std::string::npos);
    EXPECT_NE(r.find("   COEFICIENTEC1VUELCO,1.00000000E+000\n"), std::string::npos);
    EXPECT_EQ(r.find("PEX"), std::string::npos);  // zero values that are written only when not 0
    EXPECT_EQ(r.find("LUMBRIX"), std::string::npos);
    const TBarra* l = b.Releida();
    EXPECT_EQ(l->PREFI, 12);
    EXPECT_EQ(l->LPLATABI, 150);
    EXPECT_FLOAT_EQ(l->ARRIOSTRAMIENTO, 2.5f);  // read as a real, not truncated to 2
    EXPECT_EQ(l->ANCHO, 100);
}

TEST(Barra, UnRegistroSinC1LoLeeComoUno) {
    TTodaLaEstructura e;
    TListaTextos l{"NUDO", "NUMERO,1", "FIN", "NUDO", "NUMERO,2", "FIN",
                   "BARRA", "NUMERO,1", "MENOR,1", "MAYOR,2", "CANTO,200", "PFLECHA,300", "FIN"}, q;
    EXPECT_EQ(e.LeeRegistros(l, q), 0);
    EXPECT_FLOAT_EQ(e.Barra(0)->COEFICIENTEC1VUELCO, 1.0f);
    EXPECT_EQ(e.Barra(0)->CANTO, 0);  // without a width there is no rectangle
    // The key PFLECHA of the record ends up in the member PFLECHATOTAL.
    EXPECT_EQ(e.Barra(0)->PFLECHATOTAL, 300);
}

TEST(Barra, Geometria) {
    // An offset of 0.005 over a height of 1 still counts as vertical. The temporary structure
    // lives until the end of the statement, long enough for the call through its bar pointer.
    EXPECT_TRUE(Barra2Nudos(1, TPunto(0, 0, 0), 2, TPunto(0.005f, 1, 0)).barra->EsVertical());
    EXPECT_FALSE(Barra2Nudos(1, TPunto(0, 0, 0), 2, TPunto(1, 0, 0)).barra->EsVertical());
    // From NudoI to NudoJ the direction is (-2, 2), which is 135 degrees; the expected 315 is the
    // same line taken in the opposite sense.
    EXPECT_NEAR(Barra2Nudos(1, TPunto(2, 0, 0), 2, TPunto(0, 2, 0)).barra->AnguloEnPlano(), 315, 1e-4);
    Barra2Nudos b(1, TPunto(0, 0, 0), 2, TPunto(3, 4, 0));
    EXPECT_DOUBLE_EQ(b.barra->Longitud(), 5);
    EXPECT_DOUBLE_EQ(b.barra->CotaMaxima(), 4);
    const TPunto d = b.barra->VectorDirector();
    EXPECT_DOUBLE_EQ(d.X, 0.6);
    EXPECT_DOUBLE_EQ(d.Y, 0.8);
    EXPECT_TRUE(b.barra->EsActiva());
    // One inactive end node is enough to make the bar inactive.
    b.barra->NudoJ->Activo = 0;
    EXPECT_FALSE(b.barra->EsActiva());
    // A bar without nodes answers zero and inactive, so these calls need no check of the node
    // pointers beforehand.
    TBarra suelta;
    EXPECT_EQ(suelta.Longitud(), 0);
    EXPECT_EQ(suelta.Seno(), 0);
    EXPECT_FALSE(suelta.EsActiva());
}

TEST(Barra, CantoSeccion) {
    TablasFicticias tablas;
    TBarra b;
    // Dimensions are in millimetres and the result in metres. Without tables, or with a row they
    // lack, 0.3 is returned; row 2 gives 100 + 20 = 120 mm, that is 0.12.
    EXPECT_FLOAT_EQ(b.CantoSeccion(nullptr), 0.3f);
    b.TIPO = 4;
    b.TAMANO = 2;
    EXPECT_FLOAT_EQ(b.CantoSeccion(&tablas), 0.12f);
    b.TAMANO = 30;
    EXPECT_FLOAT_EQ(b.CantoSeccion(&tablas), 0.3f);
    // With TIPO 0 the depth comes from CANTO and the tables play no part: 600 mm gives 0.6.
    b.TIPO = 0;
    b.ANCHO = 160;
    b.CANTO = 600;
    EXPECT_FLOAT_EQ(b.CantoSeccion(&tablas), 0.6f);
}

TEST(Barra, MaximoPorcentajeTension) {
    TBarra b;
    EXPECT_EQ(b.MaximoPorcentajeTension(), 0);
    std::array<TPunto, EstacionesBarra> estaciones{};
    estaciones[3].Y = 0.955;
    estaciones[1].Y = 0.5;
    estaciones[25].Y = 2;  // beyond the 20 stations looked at
    b.AsignaResultados(8, 1, estaciones);
    // The ratio 0.955 is 95.5 per cent and is cut to 95. A result of 200 would mean that station
    // 25 had been included.
    EXPECT_EQ(b.MaximoPorcentajeTension(), 95);
    EXPECT_THROW(b.TablaResultados(10), std::out_of_range);
}

TEST(Barra, LaCopiaNoLlevaResultadosNiRotulo) {
    TBarra a;
    a.NUMERO = 3;
    a.Rotulo = "P1";
    a.DURACIONRECUBRIMIENTOFUEGO = 30;
    a.Material.AsignaDescripcion("Acero S-275");
    a.AsignaResultados(0, 1, {});
    TBarra b;
    b.Copia(a);
    EXPECT_EQ(b.NUMERO, 3);
    EXPECT_EQ(b.DURACIONRECUBRIMIENTOFUEGO, 30);
    EXPECT_EQ(b.Material.Descripcion(), "Acero S-275");
    EXPECT_TRUE(b.Rotulo.empty());
    // Table 0 was filled in the source bar, so an empty one here shows that results are left
    // behind.
    EXPECT_EQ(b.TablaResultados(0).Total(), 0);
    TNudo n;
    // Asigna refuses an object of another type, here a node, by returning false.
    EXPECT_FALSE(b.Asigna(n));
}

// A 10 m rafter whose purlins come at s (the hall's spacing before at s0, 0 unknown): β =
// ⌈100·s/10⌉/100 and the lateral-torsional length s, only where the bar had a default or what
// purlins gave it (the value of s0, or a pair of some spacing); what the user typed stays.
TEST(Barra, LasCorreasArriostranLaJacenaSalvoDatosDelUsuario) {
    struct Caso {
        const char* que;
        double pey;
        bool elige;
        float vuelco;
        double s, s0;
        double peyEsperado;
        float vuelcoEsperado;
        bool cambia;
    };
    // With s = 1.45 on 10 m, 14.5 is rounded up to 15 and beta is 0.15. The pair 0.2 and 2 fits
    // that formula, so it is taken as left by purlins even with s0 unknown; 0.08 with 1 does not,
    // since 1 m would give 0.10. Purlins wider than the bar, or none, return earlier purlin values
    // to beta 1 and length 10.
    const Caso casos[] = {
        {"por defecto: beta 1, sin vuelco", 1, false, 0, 1.45, 0, 0.15, 1.45f, true},
        {"beta sin dar, vuelco de toda la barra", 0, false, 10, 1.45, 0, 0.15, 1.45f, true},
        {"beta elegido por el programa", 1, true, 0, 2.5, 0, 0.25, 2.5f, true},
        {"correas anteriores a 2 m", 0.2, false, 2, 1.45, 0, 0.15, 1.45f, true},
        {"correas anteriores más juntas que las nuevas", 0.15, false, 1.5, 2.5, 0, 0.25, 2.5f, true},
        {"beta y vuelco del usuario, menores", 0.08, false, 1, 1.45, 0, 0.08, 1, false},
        {"beta del usuario mayor, vuelco de toda la barra", 2, false, 10, 1.45, 0, 2, 1.45f, true},
        {"beta del usuario, sin vuelco", 0.5, false, 0, 1.45, 0, 0.5, 1.45f, true},
        {"beta del usuario, vuelco de las correas de antes", 0.5, false, 1.2f, 2, 1.2, 0.5, 2, true},
        {"beta del usuario, vuelco del usuario", 0.5, false, 1.2f, 2, 0, 0.5, 1.2f, false},
        {"beta de las correas de antes, vuelco del usuario", 0.12, false, 3, 2, 1.2, 0.2, 3, true},
        {"correas a más de la barra: nada cambia", 1, false, 0, 12, 0, 1, 0, false},
        {"correas a más de la barra: las anteriores se devuelven", 0.15, false, 1.5, 12, 0, 1, 10, true},
        {"sin correas", 0.15, false, 1.5, 0, 0, 1, 10, true},
    };
    for (const Caso& c : casos) {
        Barra2Nudos b(1, TPunto(0, 0, 0), 2, TPunto(6, 8, 0));
        TBarra& x = *b.barra;
        x.CLASE = 2;
        x.PEX = 1;
        x.PEY = c.pey;
        x.ELIGEPANDEOY = c.elige;
        x.VUELCO = c.vuelco;
        EXPECT_EQ(ArriostraConCorreasRespetandoDatos(x, c.s, c.s0), c.cambia) << c.que;
        EXPECT_NEAR(x.PEY, c.peyEsperado, 1e-9) << c.que;
        EXPECT_NEAR(x.VUELCO, c.vuelcoEsperado, 1e-5) << c.que;
        // Any change also ends the program's own choice of beta, otherwise the value just set
        // could be chosen again.
        EXPECT_EQ(x.ELIGEPANDEOY, c.elige && !c.cambia) << c.que;
        // Purlins act on PEY alone; PEX has to keep the value set above.
        EXPECT_EQ(x.PEX, 1) << c.que;
    }
}
