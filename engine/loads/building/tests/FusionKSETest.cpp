// The merge of generated loads into a structure file: only the bar loads, the
// hall records and C9 change; a second merge of the same loads changes nothing.
#include "engine/loads/building/CANTE2.h"
#include "engine/loads/building/FusionKSE.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace motor;

// A user's file as the main program writes it, with an earlier run's load
// (PROCEDENCIA 3) between two of the user's, a node load and a view after them.
const std::string kOriginal =
    "REVISION,81\r\nTITULO\r\nDESCRIPCION,Nave\r\nFIN\r\nVARIABLE\r\n   VERSION, 1\r\n   N0, 2\r\nFIN\r\n"
    "BARRA\r\n   NUMERO,0\r\nFIN\r\nBARRA\r\n   NUMERO,1\r\nFIN\r\n"
    "CARGA\r\n   BARRA,1\r\n   HIPOTESIS,5\r\n   TIPO,0\r\n   INTENSIDAD,1.00000000E+000\r\n   PROCEDENCIA,1\r\n"
    "   PORCENTAJELAP,50\r\nFIN\r\n"
    "CARGA\r\n   BARRA,0\r\n   HIPOTESIS,3\r\n   TIPO,0\r\n   INTENSIDAD,9.00000000E+000\r\n   PROCEDENCIA,3\r\nFIN\r\n"
    "CARGANUDO\r\n   NUDO,1\r\nFIN\r\n"
    "CARGA\r\n   BARRA,0\r\n   HIPOTESIS,1\r\n   TIPO,1\r\n   INTENSIDAD,2.00000000E+000\r\n   PROCEDENCIA,1\r\nFIN\r\n"
    "DATOS DE LA NAVE\r\n   LUZ,0\r\nFIN\r\nHIPOTESISCARGA\r\n   NUMERO,1\r\nFIN\r\nHIPOTESISCARGA\r\n   NUMERO,3\r\nFIN\r\n"
    "VISTA\r\n   NOMBRE,Alzado\r\nFIN";

FusionKSE::Cambios Cambios() {
    FusionKSE::Cambios c;
    RegistroCargaBarra q;
    q.BARRA = 0, q.HIPOTESIS = 1, q.TIPO = 0, q.INTENSIDAD = 0.092f, q.ANGULO = q.ANGULOLOCAL = 11.31f, q.EJE = 1;
    q.PROCEDENCIA = 3;
    c.generadas.push_back(q);
    q.BARRA = 1, q.HIPOTESIS = 3, q.INTENSIDAD = -0.0687f, q.ANGULO = q.ANGULOLOCAL = 0;
    c.generadas.push_back(q);
    c.celdas[9] = "20";  // LUZ
    c.celdas[12] = "X";
    c.pesoCubierta = 0.01f;
    c.correas.CARGA1 = 18.46f;
    return c;
}

size_t Cuenta(const std::string& t, const std::string& que) {
    size_t n = 0;
    for (size_t p = t.find(que); p != std::string::npos; p = t.find(que, p + 1)) ++n;
    return n;
}

TEST(FusionKSE, SoloCambianCargasDatosDeNaveYC9) {
    const std::string r = FusionKSE::Fusiona(kOriginal, Cambios());
    // The earlier run's load is gone; the user's stay as written (keys the engine does not carry included).
    EXPECT_EQ(r.find("INTENSIDAD,9.0"), std::string::npos);
    EXPECT_NE(r.find("   INTENSIDAD,1.00000000E+000\r\n   PROCEDENCIA,1\r\n   PORCENTAJELAP,50\r\nFIN\r\n"),
              std::string::npos);
    EXPECT_EQ(Cuenta(r, "\nCARGA\r\n"), 4u);
    EXPECT_EQ(Cuenta(r, "PROCEDENCIA,3"), 2u);
    // Sorted by load case, bar and type, where the first load stood (before the node load).
    const size_t usuario1 = r.find("TIPO,1"), generada1 = r.find("INTENSIDAD,9.2"), generada3 = r.find("-6.87"),
                 usuario5 = r.find("PORCENTAJELAP,50"), nudo = r.find("CARGANUDO");
    ASSERT_NE(generada1, std::string::npos);
    ASSERT_NE(generada3, std::string::npos);
    EXPECT_LT(generada1, usuario1);  // load case 1, bar 0: type 0 before type 1
    EXPECT_LT(usuario1, generada3);
    EXPECT_LT(generada3, usuario5);
    EXPECT_LT(usuario5, nudo);
    // Hall data replaced in place, purlin values added after them, C9 in VARIABLE.
    EXPECT_NE(r.find("DATOS DE LA NAVE\r\n"), std::string::npos);
    EXPECT_NE(r.find("   LUZ,2.00000000E+001\r\n"), std::string::npos);
    EXPECT_NE(r.find("   ZONAEOLICA,X\r\n"), std::string::npos);
    EXPECT_LT(r.find("DATOS DE LA NAVE"), r.find("GENERACIONDATOSNAVES"));
    EXPECT_NE(r.find("   CARGA1,1.84"), std::string::npos);
    EXPECT_NE(r.find("   N0, 2\r\n   C9,SI\r\nFIN\r\n"), std::string::npos);
    // The main program's climatic actions say the same hall, after the hall data: span 20 m, zone X (the
    // code's B), the road's purlin designed.
    const std::string acciones = r.substr(r.find("ACCIONESCLIMATICAS\r\n"));
    ASSERT_LT(r.find("DATOS DE LA NAVE"), r.find("ACCIONESCLIMATICAS"));
    EXPECT_LT(acciones.find("   LUZTRANSVERSAL,2.00000000E+001\r\n"), acciones.find("FIN"));
    EXPECT_LT(acciones.find("   VELOCIDADVIENTO,1\r\n"), acciones.find("FIN"));
    EXPECT_LT(acciones.find("   EXISTECORREA,"), acciones.find("FIN"));
    EXPECT_EQ(Cuenta(r, "ACCIONESCLIMATICAS"), 1u);
    // Everything else byte for byte: the head and the tail, still without a last line end.
    std::string cabeza = kOriginal.substr(0, kOriginal.find("CARGA\r\n"));
    cabeza.insert(cabeza.find("   N0, 2\r\n") + 10, "   C9,SI\r\n");
    EXPECT_EQ(r.substr(0, r.find("CARGA\r\n")), cabeza);
    // The file had no combinations: those of its two cases come after everything, in both kinds. The
    // road's permanent load and wind A are in them, so they combine as those actions whatever the
    // file's records say: the hall's rows 1.35·G + 1.5·W and 0.80·G + 1.5·W, then the permanent load
    // alone.
    const std::string cola = "FIN\r\nVISTA\r\n   NOMBRE,Alzado\r\nFIN\r\nCOMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n";
    EXPECT_NE(r.find(cola), std::string::npos);
    EXPECT_EQ(Cuenta(r, "COMBINACIONHIPOTESIS\r\n"), 5u);
    EXPECT_EQ(Cuenta(r, "COMBINACIONSEGUNDOORDEN\r\n"), 5u);
    EXPECT_TRUE(r.ends_with("   COMBINACION,3\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1.35000002E+000\r\nFIN"));
    // A second run with the same loads gives the same bytes.
    EXPECT_EQ(FusionKSE::Fusiona(r, Cambios()), r);
}

// A file whose hall data came from the main program's road (its climatic actions, DATOS DE LA NAVE
// without a wind zone): the engine's road starts from them; "Sujeta" (1000) is its held purlin (6).
TEST(FusionKSE, DatosDeNaveDeLasAccionesClimaticas) {
    const std::filesystem::path f = pruebas::CarpetaTemporal() / "acciones.kse";
    std::filesystem::create_directories(f.parent_path());
    pruebas::EscribeBytes(f, "DATOS DE LA NAVE\r\n   LUZ,0\r\nFIN\r\nACCIONESCLIMATICAS\r\n   EXISTECORREA,1\r\n"
                             "   LUZTRANSVERSAL,16\r\n   LUZLONGITUDINAL,32\r\n   NUMEROVANOSCORREA,5\r\n"
                             "   PENDIENTEFALDON,21.2557\r\n   ALTURAPAREDES,5\r\n   ALTURACUMBRERA,6.7\r\n"
                             "   TIRANTILLASPORVANO,1000\r\n   VELOCIDADVIENTO,1\r\n   GRADOASPEREZA,4\r\n"
                             "   ZONANIEVE,4\r\n   ALTITUDNIEVE,700\r\n   TIPOHUECOS,0\r\n   MATERIALCORREAS,24\r\n"
                             "   TIPOSECCIONCORREAS,27\r\n   SEPARACIONCORREAS,1.5\r\n   PESOMATERIALCUBIERTA,0.02\r\n"
                             "FIN\r\n");
    CeldasNave::Celdas c;
    float peso = 0;
    ASSERT_TRUE(FusionKSE::CeldasDeAcciones(f.string(), c, peso));
    EXPECT_FLOAT_EQ(peso, 0.02f);
    EXPECT_EQ(CeldasNave::Letra(c, CeldasNave::kZona), 'B');
    EXPECT_EQ(CeldasNave::Letra(c, CeldasNave::kHuecos), 'S');
    EXPECT_EQ(CeldasNave::Letra(c, CeldasNave::kPosicion), 'T');
    EXPECT_EQ(CeldasNave::Celda(c, CeldasNave::kAspereza), "IV");
    EXPECT_EQ(CeldasNave::Celda(c, CeldasNave::kZonaNieve), "4");
    for (const auto& [k, v] : {std::pair{CeldasNave::kLuz, 16.0f}, {CeldasNave::kLuzApoyos, 6.4f},
                               {CeldasNave::kVanos, 5.0f}, {CeldasNave::kTirantillas, 6.0f},
                               {CeldasNave::kAltitud, 700.0f}, {CeldasNave::kTipoSeccion, 27.0f},
                               {CeldasNave::kMaterial, 24.0f}, {CeldasNave::kSeparacion, 1.5f}})
        EXPECT_NEAR(CeldasNave::Numero(c, k), v, 1e-4) << k;
    EXPECT_NEAR(CeldasNave::Numero(c, CeldasNave::kAngulo), 12, 1e-3);
    // The hall form's record reads the held purlin as its own choice.
    EXPECT_EQ(CeldasNave::Registro(c, peso).tirantillas, 6);

    // Without the main program's road (no EXISTECORREA) nothing is taken.
    pruebas::EscribeBytes(f, "ACCIONESCLIMATICAS\r\n   LUZTRANSVERSAL,16\r\nFIN\r\n");
    CeldasNave::Celdas vacias;
    EXPECT_FALSE(FusionKSE::CeldasDeAcciones(f.string(), vacias, peso));
    EXPECT_EQ(CeldasNave::Letra(vacias, CeldasNave::kZona), 0);
}

TEST(FusionKSE, SinCargasNiDatosDeNave) {
    // Line feeds only; loads go after the last bar, the hall records at the end, C9 replaced where it stood.
    const std::string original =
        "VARIABLE\n   C9,NO\n   N0, 2\nFIN\nBARRA\n   NUMERO,0\nFIN\nBARRA\n   NUMERO,1\nFIN\nHIPOTESISCARGA\n"
        "   NUMERO,1\nFIN\n";
    const std::string r = FusionKSE::Fusiona(original, Cambios());
    EXPECT_EQ(r.find('\r'), std::string::npos);
    EXPECT_TRUE(r.starts_with("VARIABLE\n   C9,SI\n   N0, 2\nFIN\nBARRA\n   NUMERO,0\nFIN\nBARRA\n   NUMERO,1\nFIN\n"
                              "CARGA\n   BARRA,0\n"));
    EXPECT_LT(r.find("PROCEDENCIA,3"), r.find("HIPOTESISCARGA"));
    EXPECT_GT(r.find("DATOS DE LA NAVE"), r.find("HIPOTESISCARGA"));
    EXPECT_TRUE(r.ends_with("FIN\n"));
    EXPECT_EQ(FusionKSE::Fusiona(r, Cambios()), r);
    // With no generated load and no earlier one, the user's loads and their order stay.
    const std::string sinNuevas = FusionKSE::Fusiona(kOriginal, FusionKSE::Cambios{});
    EXPECT_EQ(Cuenta(sinNuevas, "\nCARGA\r\n"), 2u);
}

// The wind along the ridge: its two load cases added after the file's last one, named; the
// combinations of all the file's cases by their categories that the file lacks, after the last of each
// kind; a second merge adds nothing; a file that already names one of them keeps its number.
TEST(FusionKSE, Viento90ConSusHipotesisYCombinaciones) {
    // Wind is short-term (DB SE-M, class 4).
    auto hipotesis = [](int n, const char* nombre, int categoria = 12, int duracion = 4) {
        return "HIPOTESISCARGA\r\n   NUMERO," + std::to_string(n) + "\r\n   DESCRIPCION," + nombre +
               "\r\n   VALOR,1\r\n   DURACION," + std::to_string(duracion) + "\r\n   CATEGORIA," +
               std::to_string(categoria) + "\r\nFIN\r\n";
    };
    auto combinacion = [](const char* palabra, int c, int h, const char* k) {
        return std::string(palabra) + "\r\n   COMBINACION," + std::to_string(c) + "\r\n   HIPOTESIS," +
               std::to_string(h) + "\r\n   COEFICIENTE," + k + "\r\nFIN\r\n";
    };
    const std::string base = "VARIABLE\r\n   N0, 2\r\n   MODOCALCULO, 1\r\nFIN\r\nBARRA\r\n   NUMERO,0\r\nFIN\r\n" +
                             hipotesis(1, "Permanente", 1, 1) + hipotesis(2, "Nieve", 11) + hipotesis(3, "Viento A") +
                             combinacion("COMBINACIONHIPOTESIS", 1, 1, "1.35") +
                             combinacion("COMBINACIONSEGUNDOORDEN", 1, 1, "1.35") + "VISTA\r\nFIN\r\n";
    FusionKSE::Cambios c = Cambios();
    RegistroCargaBarra q = c.generadas.front();
    for (int16_t h : {CANTE2::kViento90A, CANTE2::kViento90B}) {
        q.HIPOTESIS = h;
        c.generadas.push_back(q);
    }
    const std::string r = FusionKSE::Fusiona(base, c);
    // By hand, cases 1 G, 2 S, 3, 5, 6 wind, no maintenance, s = 0.75 (no altitude given): 1 the
    // file's 1.35·G; the hall's rows: 2 the snow leading, 3 to 5 with each wind at 0.9, 6 to 8 each
    // wind leading with the snow at 0.75, 9 to 11 each wind with 0.8·G; then DB SE 4.2.2's others:
    // 12 to 14 each wind leading alone, 15 the snow with 0.8·G. Never two winds.
    const char *g = "1.35000002E+000", *f = "8.00000012E-001", *p = "1.50000000E+000", *w = "8.99999976E-001",
               *s = "7.50000000E-001";
    const std::string esperado =
        hipotesis(3, "Viento A") + hipotesis(5, "Viento 90º A") + hipotesis(6, "Viento 90º B") +
        combinacion("COMBINACIONHIPOTESIS", 1, 1, "1.35") + combinacion("COMBINACIONHIPOTESIS", 2, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 2, 2, p) + combinacion("COMBINACIONHIPOTESIS", 3, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 3, 2, p) + combinacion("COMBINACIONHIPOTESIS", 3, 3, w) +
        combinacion("COMBINACIONHIPOTESIS", 4, 1, g) + combinacion("COMBINACIONHIPOTESIS", 4, 2, p) +
        combinacion("COMBINACIONHIPOTESIS", 4, 5, w) + combinacion("COMBINACIONHIPOTESIS", 5, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 5, 2, p) + combinacion("COMBINACIONHIPOTESIS", 5, 6, w) +
        combinacion("COMBINACIONHIPOTESIS", 6, 1, g) + combinacion("COMBINACIONHIPOTESIS", 6, 2, s) +
        combinacion("COMBINACIONHIPOTESIS", 6, 3, p) + combinacion("COMBINACIONHIPOTESIS", 7, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 7, 2, s) + combinacion("COMBINACIONHIPOTESIS", 7, 5, p) +
        combinacion("COMBINACIONHIPOTESIS", 8, 1, g) + combinacion("COMBINACIONHIPOTESIS", 8, 2, s) +
        combinacion("COMBINACIONHIPOTESIS", 8, 6, p) + combinacion("COMBINACIONHIPOTESIS", 9, 1, f) +
        combinacion("COMBINACIONHIPOTESIS", 9, 3, p) + combinacion("COMBINACIONHIPOTESIS", 10, 1, f) +
        combinacion("COMBINACIONHIPOTESIS", 10, 5, p) + combinacion("COMBINACIONHIPOTESIS", 11, 1, f) +
        combinacion("COMBINACIONHIPOTESIS", 11, 6, p) + combinacion("COMBINACIONHIPOTESIS", 12, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 12, 3, p) + combinacion("COMBINACIONHIPOTESIS", 13, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 13, 5, p) + combinacion("COMBINACIONHIPOTESIS", 14, 1, g) +
        combinacion("COMBINACIONHIPOTESIS", 14, 6, p) + combinacion("COMBINACIONHIPOTESIS", 15, 1, f) +
        combinacion("COMBINACIONHIPOTESIS", 15, 2, p) + combinacion("COMBINACIONSEGUNDOORDEN", 1, 1, "1.35") +
        combinacion("COMBINACIONSEGUNDOORDEN", 2, 1, g);
    EXPECT_NE(r.find(esperado), std::string::npos) << r;
    EXPECT_NE(r.find("CARGA\r\n   BARRA,0\r\n   HIPOTESIS,6\r\n"), std::string::npos);
    EXPECT_EQ(Cuenta(r, "COMBINACIONSEGUNDOORDEN\r\n"), 35u);
    EXPECT_EQ(FusionKSE::Fusiona(r, c), r);

    const std::string conNombre = base + hipotesis(9, "Viento 90º B");
    const FusionKSE::HipotesisNave v = FusionKSE::HipotesisGeneradas(conNombre);
    EXPECT_EQ(v.Numero(CANTE2::kViento90A), 10);
    EXPECT_TRUE(v.caso[CANTE2::kViento90A].nuevo);
    EXPECT_EQ(v.Numero(CANTE2::kViento90B), 9);
    EXPECT_FALSE(v.caso[CANTE2::kViento90B].nuevo);
    EXPECT_EQ(v.Numero(CANTE2::kMantenimiento), 11);
    EXPECT_EQ(v.Numero(CANTE2::kVientoOpuesto), 12);
}

// A file with fewer load cases than the loads need (only the permanent one here): the merge makes
// the missing cases 2 to 4 with the code's categories and load-duration classes (snow at 1200 m:
// medium-term, category 10; wind short-term) and their combinations, so that the file calculates.
TEST(FusionKSE, HipotesisQueFaltanSeCrean) {
    const std::string base = "VARIABLE\r\n   N0, 2\r\nFIN\r\nBARRA\r\n   NUMERO,0\r\nFIN\r\nHIPOTESISCARGA\r\n"
                             "   NUMERO,1\r\n   DESCRIPCION,Peso\r\nFIN\r\nCOMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n"
                             "   HIPOTESIS,1\r\n   COEFICIENTE,1.35\r\nFIN\r\n";
    FusionKSE::Cambios c = Cambios();
    c.celdas[11] = "1200";  // altitude
    RegistroCargaBarra q = c.generadas.front();
    for (int16_t h : {CANTE2::kNieve, CANTE2::kVientoB}) {
        q.HIPOTESIS = h;
        c.generadas.push_back(q);
    }
    const std::string r = FusionKSE::Fusiona(base, c);
    struct Caso {
        int numero;
        const char *nombre, *duracion, *categoria;
    };
    for (const Caso& k : {Caso{2, "Nieve", "3", "10"}, Caso{3, "Viento transversal A", "4", "12"},
                          Caso{4, "Viento transversal B", "4", "12"}})
        EXPECT_NE(r.find("HIPOTESISCARGA\r\n   NUMERO," + std::to_string(k.numero) + "\r\n   DESCRIPCION," + k.nombre +
                         "\r\n   VALOR,1\r\n   DURACION," + k.duracion + "\r\n   CATEGORIA," + k.categoria + "\r\n"),
                  std::string::npos)
            << k.nombre << "\n" << r;
    // The permanent case was there, now the road's permanent load. At 1200 m s = 1.05: the hall's rows
    // 2 to 8 (the snow leading, alone and with each wind at 0.9; each wind leading with the snow at
    // 1.05; each wind with 0.8·G); then the EA-95 mode's others (no ψ: 1.05 for every accompanying
    // case): 9 and 10 each wind alone, 11 and 12 the snow leading with each wind at 1.05 (11:
    // 1.35·G + 1.5·S + 1.05·W A), 13 the snow with 0.8·G: 13 combinations, the file's first one
    // (1.35·G) kept, all 13 also in the kind the code modes read.
    EXPECT_EQ(Cuenta(r, "HIPOTESISCARGA\r\n"), 4u);
    EXPECT_EQ(Cuenta(r, "   COMBINACION,13\r\n"), 4u);
    EXPECT_EQ(Cuenta(r, "   COMBINACION,14\r\n"), 0u);
    EXPECT_NE(r.find("COMBINACIONSEGUNDOORDEN\r\n   COMBINACION,11\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1.35000002E+000\r\n"
                     "FIN\r\nCOMBINACIONSEGUNDOORDEN\r\n   COMBINACION,11\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1.50000000E+000\r\n"
                     "FIN\r\nCOMBINACIONSEGUNDOORDEN\r\n   COMBINACION,11\r\n   HIPOTESIS,3\r\n   COEFICIENTE,1.04999995E+000\r\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(FusionKSE::Fusiona(r, c), r);
}

}  // namespace

namespace {

// The road's snow case combines as the snow at the hall's altitude: at 1200 m ψ0 0.7 (1.5·0.7 =
// 1.05 accompanying the wind), though the file's record of case 2 still says category 11.
TEST(FusionKSE, NieveDeLaAltitudDeLaNave) {
    const std::string base =
        "VARIABLE\r\n   N0, 2\r\n   MODOCALCULO, 1\r\nFIN\r\nBARRA\r\n   NUMERO,0\r\nFIN\r\n"
        "HIPOTESISCARGA\r\n   NUMERO,1\r\n   CATEGORIA,1\r\nFIN\r\nHIPOTESISCARGA\r\n   NUMERO,2\r\n   CATEGORIA,11\r\nFIN\r\n"
        "HIPOTESISCARGA\r\n   NUMERO,3\r\n   CATEGORIA,12\r\nFIN\r\n";
    FusionKSE::Cambios c = Cambios();
    c.celdas[11] = "1200";
    RegistroCargaBarra q = c.generadas.front();
    q.HIPOTESIS = CANTE2::kNieve;
    c.generadas.push_back(q);
    const std::string r = FusionKSE::Fusiona(base, c);
    // The hall's rows: 1 the snow leading, 2 with the wind; 3 the wind leading with the snow at 1.05.
    EXPECT_NE(r.find("COMBINACIONHIPOTESIS\r\n   COMBINACION,3\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1.04999995E+000\r\n"),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("   NUMERO,2\r\n   CATEGORIA,11\r\n"), std::string::npos);
}

}  // namespace

// The braced bars take the purlins' β and lateral-torsional length where their keys stand, or
// before their FIN where missing, and lose the choice left to the program; the other bar and every
// other line stay as written, LF ends included; merging the result again changes nothing.
TEST(FusionKSE, BarrasArriostradasPorLasCorreas) {
    const std::string original =
        "REVISION,81\nBARRA\n   NUMERO,0\n   CLASE,1\n   PEY,1\nFIN\n"
        "BARRA\n  NUMERO,1\n  CLASE,2\n  ELIGEPANDEOY,1\n  PEY,1\n  CODIGOMATERIAL,1\nFIN\n"
        "BARRA\n   NUMERO,2\n   CLASE,2\n   PEY,1.00000000E+000\n   VUELCO,0\n   COEFICIENTEC1VUELCO,1\nFIN\n";
    FusionKSE::Cambios c;
    c.arriostradas = {{1, 0.15, 1.5f}, {2, 0.2, 2}};
    const std::string r = FusionKSE::Fusiona(original, c);
    EXPECT_NE(r.find("BARRA\n   NUMERO,0\n   CLASE,1\n   PEY,1\nFIN\n"), std::string::npos) << r;
    EXPECT_NE(r.find("BARRA\n  NUMERO,1\n  CLASE,2\n  PEY,1.50000006E-001\n  CODIGOMATERIAL,1\n"
                     "  VUELCO,1.50000000E+000\nFIN\n"),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("BARRA\n   NUMERO,2\n   CLASE,2\n   PEY,2.00000003E-001\n   VUELCO,2.00000000E+000\n"
                     "   COEFICIENTEC1VUELCO,1\nFIN\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(r.find("ELIGEPANDEOY"), std::string::npos);
    EXPECT_EQ(r.find('\r'), std::string::npos);
    EXPECT_EQ(FusionKSE::Fusiona(r, c), r);

    // A column takes its lateral-torsional length alone: its β and the choice left to the program stay.
    const std::string pilar = "REVISION,81\nBARRA\n   NUMERO,0\n   CLASE,1\n   ELIGEPANDEOY,1\n   PEY,0.7\nFIN\n";
    FusionKSE::Cambios p;
    p.arriostradas = {{0, 1, 6, true}};
    const std::string fusionado = FusionKSE::Fusiona(pilar, p);
    EXPECT_NE(fusionado.find("BARRA\n   NUMERO,0\n   CLASE,1\n   ELIGEPANDEOY,1\n   PEY,0.7\n   VUELCO,6.00000000E+000\nFIN\n"),
              std::string::npos)
        << fusionado;
}
