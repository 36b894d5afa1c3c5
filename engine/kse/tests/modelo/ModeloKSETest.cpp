// The engine's model import and export: the section readers, the import into
// work files, the export read back by the import and by the structure model,
// the results file and the older plate file.
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/kse/Antiguo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/InformeErrores.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/LeyesResultados.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/comun/PROVIS.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/Estructura.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

#include "model/Utilidades.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace motor;
using namespace motor::EXPORTA;

// A model with a record of every kind the import reads.
const char kModelo[] =
    "REVISION, 81\r\n"
    "TITULO\r\nDESCRIPCION, Nave, con coma\r\nPROGRAMA,Lignova\r\nFIN\r\n"
    "VARIABLE\r\nVERSION, 1\r\nESTRUCTURAESPACIAL, 0\r\nH6, 3\r\nMODOCALCULO, 1\r\nFUEGO, 1\r\nDURACIONFUEGO, 30\r\n"
    "BETA0FUEGO, 7\r\nES4,texto, con coma\r\nAPI, 1\r\nFIN\r\n"
    "ERRORES\r\nX, 0.02\r\nY, 0.03\r\nMOMENTO, 0.04\r\nFIN\r\n"
    "RESISTENCIAS\r\nHORMIGON, 25\r\nACERO, 400\r\nTERRENO, 2\r\nFIN\r\n"
    "PRECIOS\r\nEXCAVACION, 12.5\r\nFIN\r\n"
    "NUDO\r\nNUMERO, 0\r\nX, 0\r\nY, 0\r\nTIPOCOACCION, 111\r\nFIN\r\n"
    "NUDO\r\nNUMERO, 1\r\nx, 2.5\r\nY, 4\r\nFIN\r\n"
    "NUDO\r\nNUMERO, 2\r\nX, 5\r\nY, 0\r\nTIPOCOACCION, 110\r\nCOACCIONMZ, 1000\r\n fin \r\n"
    "COACCION\r\nTIPO, 110\r\nX, 5\r\nY, 0\r\nZ, 0\r\nFIN\r\n"
    "BARRA\r\nNUMERO, 0\r\nMENOR, 1\r\nMAYOR, 0\r\nTIPO, 12\r\nTAMANO, 3\r\nCLASE, PILAR\r\nPFLECHATOTAL, 300\r\n"
    "LUMBRIX, linea, de, socio\r\nFIN\r\n"
    "BARRA\r\nNUMERO, 1\r\nMENOR, 1\r\nMAYOR, 2\r\nTIPO, 12\r\nTAMANO, 5\r\nCLASE, 2\r\nARTICULACION, 3\r\n"
    "COEFICIENTEC1VUELCO, 1.3\r\nVUELCO, 4\r\nFIN\r\n"
    "CARGANUDO\r\nNUDO, 1\r\nHIPOTESIS, 0\r\nINTENSIDAD, 10\r\nANGULO, 90\r\nFIN\r\n"
    "CARGA\r\nBARRA, 1\r\nHIPOTESIS, 2\r\nTIPO, 0\r\nINTENSIDAD, 10\r\nANGULO, 90\r\nFIN\r\n"
    "TEMPERATURA\r\nGRADOS, 20\r\nHIPOTESIS, 3\r\nFIN\r\n"
    "ESFUERZOTRANSVERSAL\r\nBARRA, 1\r\nHIPOTESIS, 2\r\nAXIL, 5\r\nMENOR, 1\r\nMAYOR, 2\r\nFIN\r\n"
    " HIPOTESISCARGA \r\nnumero, 1\r\nDESCRIPCION, Peso propio, permanente\r\nVALOR, 1\r\nFIN\r\n"
    "HIPOTESISCARGA\r\nNUMERO, 2\r\nDESCRIPCION, Viento\r\nVALOR, 1\r\nDURACION, 3\r\nFIN\r\n"
    "HIPOTESISCARGA\r\nNUMERO, 3\r\nDESCRIPCION, Temperatura\r\nVALOR, 1\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\nCOMBINACION, 1\r\nHIPOTESIS, 1\r\nCOEFICIENTE, 1.35\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\nCOMBINACION, 3\r\nHIPOTESIS, 2\r\nCOEFICIENTE, 1.5\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\nCOMBINACION, 3\r\nHIPOTESIS, 3\r\nCOEFICIENTE, 1\r\nFIN\r\n"
    "COMBINACIONSEGUNDOORDEN\r\nCOMBINACION, 2\r\nHIPOTESIS, 1\r\nCOEFICIENTE, 1\r\nFIN\r\n"
    "COMBINACIONPANDEO\r\nCOMBINACION, 1\r\nFIN\r\n"
    "ZAPATA\r\nNUDO, 0\r\nLZX, 1.5\r\nBPOPLACA, 300\r\nAUTODIMENSIONANULAPLACA, 1\r\nDEPE, 2\r\nFIN\r\n"
    "ZAPATA\r\nNUDO, 2\r\nAUTODIMENSIONANULAPLACA, 1\r\nFIN\r\n"
    "FLECHASNUDOS\r\nNUDO, 1\r\nDESPLAZAMIENTO, 250\r\nDIRECCION, Y\r\nMENOR, 0\r\nMAYOR, 2\r\nFIN\r\n"
    "DATOS DE LA NAVE\r\nTIPOSECCION, 1\r\nSEPARACION, 2\r\nLUZAPOYOS, 6\r\nFLECHACORREA, 200\r\n"
    "TIRANTILLAS, 0\r\nVANOS, 4\r\nALTURACUMBRERA, 4\r\nANGULOFALDONES, 58\r\nALTURAPAREDES, 0\r\nLUZ, 5\r\nALTITUD, 600\r\nPESOMATERIALCUBIERTA, 0.15\r\nZONAEOLICA, W, norte\r\n"
    "SITUACION, N\r\nHUECOS, P\r\nPOSICION, T\r\nGRADOASPEREZA, IV\r\nFIN\r\n"
    "COEFICIENTESCORREAS\r\nCOEFICIENTE1, 1.2\r\nFIN\r\n"
    "GENERACIONDATOSNAVES\r\nCARGA1, 0.5\r\nCN, 2\r\nFIN\r\n"
    "IMPERFECCIONNUDO\r\nNUMERO, 1\r\nX, 0.01\r\nY, 0\r\nFIN\r\n"
    "VIGACARRIL\r\nNUMERO, 0\r\nEXISTE, 1\r\nLUZ, 20\r\nLONGITUDVANO, 6\r\nNUMEROVANOS, 4\r\nCARGAMAYOR, 50\r\nCALIDAD, 3\r\nFIN\r\n"
    "CARGACORREA\r\nHIPOTESIS, 2\r\nBARRA, 1\r\nINTENSIDAD, 3\r\nANGULO, 90\r\nFIN\r\n"
    "CARGACORREA \r\nbarra, 0\r\nintensidad, 1\r\nangulo, 0\r\nhipotesis, 1\r\nFIN\r\n";

// A load on node 7, which the model lacks: the file's check refuses it before
// any import; the reader alone still reports it.
const std::string kCargaEnNudoQueNoHay = "CARGANUDO\r\nNUDO, 7\r\nHIPOTESIS, 0\r\nCX, 1\r\nFIN\r\n";

class ModeloKSE : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / info->name()).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC1", "PROYEC2", "PROYEC20"}) fs::create_directories(carpeta + sub);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta);
        FERRISWIN::LEEDISPBBB(c);
    }
    // Imports `texto` as the model of project p, frame 1.
    void Importa(const std::string& texto, int16_t p) {
        pruebas::EscribeBytes(carpeta + "PROYEC" + std::to_string(p) + "/DATOS1.kse", texto);
        ASSERT_TRUE(LeePorticoKSE(c, p, 1));
    }
    std::map<std::string, std::string> Ficheros(int16_t p) {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(carpeta + "PROYEC" + std::to_string(p)))
            if (e.path().extension() == ".1") m[e.path().filename().string()] = pruebas::LeeBytes(e.path());
        return m;
    }
    std::string carpeta;
    ContextoTrabajo c;
};

// A bar asking the program to choose its buckling across the plane: the record keeps
// the choice off, the bar's number goes to the data check.
TEST(LectoresKSE, PandeoTransversalElegidoVaALaComprobacion) {
    const FicheroKSE f = FicheroKSE::DeTexto(
        "BARRA\r\nNUMERO, 0\r\nMENOR, 0\r\nMAYOR, 1\r\nPEY, 1.5\r\nFIN\r\n"
        "BARRA\r\nNUMERO, 1\r\nMENOR, 1\r\nMAYOR, 2\r\nELIGEPANDEOY, 1\r\nELIGEPANDEOZ, 1\r\nFIN\r\n"
        "BARRA\r\nNUMERO, 2\r\nMENOR, 2\r\nMAYOR, 3\r\nELIGEPANDEOY, 0\r\nFIN\r\n");
    Quejas q;
    std::vector<RegistroBarra> barras;
    std::vector<int16_t> pedidas;
    ASSERT_EQ(LeeBarraKSE(f, {false, false}, barras, q, &pedidas), 3);
    EXPECT_EQ(pedidas, std::vector<int16_t>{1});
    for (const RegistroBarra& b : barras) EXPECT_EQ(b.ELIGEPANDEOY, 0) << b.NUMERO;
    EXPECT_NE(barras[1].ELIGEPANDEOZ, 0);
    EXPECT_FLOAT_EQ(barras[0].PEY, 1.5f);
}

TEST(LectoresKSE, ClavesYValoresPorSeccion) {
    std::string texto = kModelo;
    texto.insert(texto.find("CARGA\r\nBARRA, 1"), kCargaEnNudoQueNoHay);
    const FicheroKSE f = FicheroKSE::DeTexto(texto);
    Quejas q;
    std::vector<NudoImportado> nudos;
    EXPECT_EQ(LeeNudosCAD(f, {false, false}, nudos, q), 3);
    EXPECT_FLOAT_EQ(nudos[1].X, 2.5f);         // keys upper-cased in NUDO
    EXPECT_FLOAT_EQ(nudos[2].muelles[5], 1000);  // " fin " ends its record
    EXPECT_TRUE(q.empty());
    LeeCoaccionesCAD(f, 3, nudos, q);
    EXPECT_EQ(nudos[2].TIPOCOACCION, 110);
    std::vector<NudoImportado> espacial;
    LeeNudosCAD(f, {true, false}, espacial, q);
    EXPECT_EQ(espacial[0].TIPOCOACCION, 111111);

    std::vector<RegistroCargasNudo> cargas;
    q.clear();
    Quejas hallazgos;
    LeeCargaNudoCAD(f, 3, nudos, cargas, q, hallazgos);
    EXPECT_FLOAT_EQ(cargas[1].CARGAS[0][0], 0);
    EXPECT_FLOAT_EQ(cargas[1].CARGAS[1][0], 10);
    ASSERT_EQ(q.size(), 1u);  // the load on node 7 is reported, not dropped silently
    EXPECT_TRUE(q[0].starts_with("LeeCargaNudo :NUDO 7"));
    // ... and the data check refuses it.
    ASSERT_EQ(hallazgos.size(), 1u);
    EXPECT_TRUE(hallazgos[0].starts_with("La carga del nudo 7 en la hipótesis 1 (registro CARGANUDO")) << hallazgos[0];

    std::vector<RegistroBarra> barras;
    EXPECT_EQ(LeeBarraKSE(f, {true, false}, barras, q), 2);
    EXPECT_EQ(barras[0].MENOR, 0);
    EXPECT_EQ(barras[0].MAYOR, 1);
    EXPECT_EQ(barras[0].CLASE, 1);
    EXPECT_EQ(barras[0].PFLECHATOTAL, 300);
    EXPECT_FLOAT_EQ(barras[0].COEFICIENTEC1VUELCO, 1);
    EXPECT_EQ(barras[0].LUMBRIX, "linea, de, socio");  // a text keeps its commas
    EXPECT_EQ(barras[1].CLASE, 2);
    EXPECT_FLOAT_EQ(barras[1].ARTICULACION, 10010);

    std::vector<RegistroCargaBarra> cb;
    ASSERT_EQ(LeeCargaCAD(f, cb, q), 0);
    EXPECT_NEAR(cb[0].CX, 10, 1e-5);
    EXPECT_NEAR(cb[0].CY, 0, 1e-5);

    SIMPLIF::TablaHipotesis h;
    LeeHipotesisCargaKSE(f, h, q);
    EXPECT_EQ(motor::Recorta(h[1].DESCRIPCION), "Peso propio, permanente");
    EXPECT_EQ(h[1].DESCRIPCION.size(), kLargoDescripcionHipotesis);
    TablaCombinaciones t;
    EXPECT_EQ(LeeCombiCad(f, 0, t, q), 3);
    EXPECT_FLOAT_EQ(t.COEFICIENTES[1][2], 1.5f);
    TablaCombinaciones t2;
    EXPECT_EQ(LeeCombiCad(f, 1, t2, q), 2);

    const auto zapatas = LeeZapataCAD(f, q);
    ASSERT_EQ(zapatas.size(), 2u);
    // Each record from its own defaults: nothing of the record before.
    EXPECT_FLOAT_EQ(zapatas[1].BPOPLACA, 0);
    EXPECT_FLOAT_EQ(zapatas[1].LZX, 0);
    EXPECT_FLOAT_EQ(zapatas[1].DESPLAZAMIENTOPLACAZAPATA, 0);
    EXPECT_FLOAT_EQ(zapatas[0].DESPLAZAMIENTOPLACAZAPATA, 2);

    TextosNaveImport nave{};
    float peso = 0;
    LeeImportNavtip(f, nave, peso, q);
    EXPECT_EQ(nave[13], "W, norte");
    EXPECT_FLOAT_EQ(peso, 0.15f);
    TablasVigaCarril grua;
    LeeVigaCarrilKSE(f, nave, grua, q);
    EXPECT_EQ(nave[17], "S");
    EXPECT_EQ(nave[21], " 20");
    EXPECT_FLOAT_EQ(grua.valores[0][0], 50);
    const auto correas = CargasCorreasKSE(f, q);
    ASSERT_EQ(correas.size(), 2u);
    EXPECT_EQ(correas[1].HIPOTESIS, 1);  // its own, keys in any case
    EXPECT_FLOAT_EQ(correas[1].ANGULO, 0);

    DatosGenerales d;
    const VariablesModelo v = LeeVariables(f, d, q);
    EXPECT_EQ(d.MODOCALCULO, 1);
    EXPECT_EQ(d.H6, 3);
    EXPECT_EQ(v.DURACIONFUEGO, 30);
    EXPECT_EQ(d.ES[3], "texto, con coma");
    EXPECT_EQ(LeeTituloImport(f).titulo, "Nave, con coma");
}

// Each reader finds every record of its kind wherever it stands: between
// records of other kinds, its keyword among blanks, either line end.
TEST(LectoresKSE, RegistrosDeUnaClaseEntreOtros) {
    const FicheroKSE f = FicheroKSE::DeTexto(
        "NUDO\nNUMERO,0\nX,0\nY,0\nFIN\n"
        "BARRA\r\nNUMERO,0\r\nMENOR,0\r\nMAYOR,1\r\nTIPO,12\r\nTAMANO,3\r\nFIN\r\n"
        "\tNUDO \r\nNUMERO,1\nX,3\nY,4\nFIN\n"
        "CARGANUDO\nNUDO,1\nHIPOTESIS,0\nCX,2\nFIN\n"
        "NUDO\nNUMERO,2\nX,6\nY,0\nFIN");
    Quejas q;
    std::vector<NudoImportado> nudos;
    ASSERT_EQ(LeeNudosCAD(f, {false, false}, nudos, q), 3);
    EXPECT_FLOAT_EQ(nudos[1].X, 3);
    EXPECT_FLOAT_EQ(nudos[1].Y, 4);
    EXPECT_FLOAT_EQ(nudos[2].X, 6);
    std::vector<RegistroBarra> barras;
    ASSERT_EQ(LeeBarraKSE(f, {false, false}, barras, q), 1);
    EXPECT_EQ(barras[0].MAYOR, 1);
    std::vector<RegistroCargasNudo> cargas;
    Quejas hallazgos;
    LeeCargaNudoCAD(f, 3, nudos, cargas, q, hallazgos);
    EXPECT_FLOAT_EQ(cargas[1].CARGAS[0][0], 2);
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(hallazgos.empty());
    // A file with none of a kind reads as none.
    EXPECT_TRUE(LeeZapataCAD(f, q).empty());
}

TEST(LectoresKSE, FallosDeLectura) {
    Quejas q;
    std::vector<RegistroBarra> b;
    EXPECT_THROW(LeeBarraKSE(FicheroKSE::DeTexto("BARRA\nNUMERO, 1\n"), {}, b, q), motor::ErrorArranque);
    EXPECT_THROW(LeeBarraKSE(FicheroKSE::DeTexto("BARRA\nNUMERO, 5001\nFIN\n"), {}, b, q), motor::ErrorArranque);
    TextosNaveImport nave{};
    TablasVigaCarril g;
    EXPECT_THROW(LeeVigaCarrilKSE(FicheroKSE::DeTexto("VIGACARRIL\nNUMERO, 3\nFIN\n"), nave, g, q), motor::ErrorArranque);
    // VARIABLE keeps its keys as written: a spelling of its own is no key of the record.
    DatosGenerales d;
    EXPECT_THROW(LeeVariables(FicheroKSE::DeTexto("VARIABLE\nnumerodetablaDeMaterialGeneral, 3\nFIN\n"), d, q),
                 ErrorFicheroKSE);
    LeeVariables(FicheroKSE::DeTexto("VARIABLE\nNumeroDeTablaDeMaterialGeneral, 3\nFIN\n"), d, q);
    EXPECT_EQ(d.NUMERODETABLADEMATERIALGENERAL, 3);
    EXPECT_EQ(d.H6, 1);
}

// What no structure can be is refused where it is written: coordinates
// beyond 10 km, section dimensions below 0 or beyond 10 m, node and bar
// numbers beyond the tables.
TEST(LectoresKSE, LimitesDeLoQueUnaEstructuraPuedeSer) {
    struct Caso {
        const char* texto;
        bool barra;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"NUDO\nNUMERO,1\nX,10000.5\nFIN\n", false,
         "línea 3, registro NUDO, clave X: el valor \"10000.5\" está fuera de los límites admisibles (de -10000 a 10000)."},
        {"NUDO\nNUMERO,1\nZ,-2E4\nFIN\n", false, "clave Z: el valor \"-2E4\" está fuera de los límites admisibles"},
        {"NUDO\nNUMERO,2501\nFIN\n", false,
         "línea 2, registro NUDO, clave NUMERO: el valor \"2501\" pasa del último nudo que el programa calcula (2500)."},
        {"BARRA\nNUMERO,0\nCANTO,-30\nFIN\n", true,
         "clave CANTO: el valor \"-30\" está fuera de los límites admisibles (de 0 a 10000)."},
        {"BARRA\nNUMERO,0\nANCHO,1e5\nFIN\n", true, "clave ANCHO: el valor \"1e5\" está fuera de los límites admisibles"},
        {"BARRA\nNUMERO,0\nCANTOMAYORMADERA,12000\nFIN\n", true, "clave CANTOMAYORMADERA: el valor \"12000\""},
        {"BARRA\nNUMERO,5001\nFIN\n", true, "el valor \"5001\" pasa de la última barra que el programa calcula (5000)."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        FicheroKSE f = FicheroKSE::DeTexto(k.texto);
        f.nombre = "estructura.kse";
        Quejas q;
        std::vector<NudoImportado> nudos;
        std::vector<RegistroBarra> barras;
        try {
            if (k.barra) LeeBarraKSE(f, {}, barras, q);
            else LeeNudosCAD(f, {}, nudos, q);
            ADD_FAILURE() << "se aceptó";
        } catch (const ErrorFicheroKSE& x) {
            EXPECT_NE(std::string(x.what()).find(std::string("Dato no válido en el fichero estructura.kse, ")),
                      std::string::npos) << x.what();
            EXPECT_NE(std::string(x.what()).find(k.mensaje), std::string::npos) << x.what();
        }
    }
    // The bounds themselves and a dimension of 0 (no section of its own) are
    // read, the numbers before them all there.
    Quejas q;
    std::string texto;
    for (int n = 0; n < 2500; ++n) texto += "NUDO\nNUMERO," + std::to_string(n) + "\nFIN\n";
    std::vector<NudoImportado> nudos;
    LeeNudosCAD(FicheroKSE::DeTexto(texto + "NUDO\nNUMERO,2500\nX,-10000\nY,10000\nFIN\n"), {}, nudos, q);
    EXPECT_FLOAT_EQ(nudos[2500].X, -10000);
    texto.clear();
    for (int n = 0; n < 5000; ++n) texto += "BARRA\nNUMERO," + std::to_string(n) + "\nFIN\n";
    std::vector<RegistroBarra> barras;
    LeeBarraKSE(FicheroKSE::DeTexto(texto + "BARRA\nNUMERO,5000\nCANTO,10000\nANCHO,0\nFIN\n"), {}, barras, q);
    EXPECT_FLOAT_EQ(barras[5000].CANTO, 10000);
}

// A file with more nodes than the tables hold is refused at the record that
// passes the limit, while it is read, not after reading all of it.
TEST(LectoresKSE, MasNudosDeLosQueCabenSeRechazanAlLeer) {
    std::string texto = "REVISION,81\r\n";
    for (int n = 0; n <= 2501; ++n) texto += "NUDO\r\n   NUMERO," + std::to_string(n) + "\r\nFIN\r\n";
    texto += std::string(200000, 'x') + "\r\n";
    const fs::path ruta = pruebas::CarpetaTemporal() / "grande.kse";
    pruebas::EscribeBytes(ruta, texto);
    try {
        FicheroKSE::Lee(ruta);
        ADD_FAILURE() << "se leyó";
    } catch (const ErrorFicheroKSE& x) {
        EXPECT_EQ(std::string(x.what()),
                  "El fichero " + ruta.string() + " tiene más de 2501 nudos (el registro NUDO de la línea " +
                      std::to_string(2 + 3 * 2501) +
                      "): el programa calcula estructuras de hasta 2501 nudos.");
    }
}

TEST(FormasKSE, RealesDelModelo) {
    const std::pair<float, const char*> casos[] = {
        {0.25f, "0.25"}, {-0.25f, "-.25"}, {1e-8f, "1E-08"}, {1234.5678f, "1234.568"}, {3, "3"}, {0, "0"}};
    for (const auto& [v, t] : casos) EXPECT_EQ(FormateaReal(v), t) << v;
}

TEST_F(ModeloKSE, ImportaExportaImportaDaLosMismosFicheros) {
    // A load on a node the frame does not have is refused by the file's check,
    // located, before anything is imported; no error list is left behind.
    {
        std::string conCarga = kModelo;
        conCarga.insert(conCarga.find("CARGA\r\nBARRA, 1"), kCargaEnNudoQueNoHay);
        pruebas::EscribeBytes(carpeta + "PROYEC1/DATOS1.kse", conCarga);
        try {
            LeePorticoKSE(c, 1, 1);
            ADD_FAILURE() << "se importó";
        } catch (const std::exception& x) {
            EXPECT_NE(std::string(x.what()).find("registro CARGANUDO, clave NUDO: la carga está en el nudo 7, que la "
                                                 "estructura no tiene"),
                      std::string::npos)
                << x.what();
        }
        EXPECT_FALSE(fs::exists(carpeta + "Error.log"));
    }
    // The import shows nothing itself: a notice goes up to the caller, who shows it once.
    testing::internal::CaptureStderr();
    Importa(kModelo, 1);
    const std::string alImportar = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alImportar.find("Se han producido errores"), std::string::npos) << alImportar;
    EXPECT_FALSE(fs::exists(carpeta + "Error.log"));
    EXPECT_TRUE(c.avisoImportacion.empty()) << c.avisoImportacion;
    c.avisoImportacion = "Se han producido errores de importación.";
    testing::internal::CaptureStderr();
    MENU1::MuestraAvisoImportacion(c);
    MENU1::MuestraAvisoImportacion(c);
    const std::string mostrado = testing::internal::GetCapturedStderr();
    EXPECT_NE(mostrado.find("Se han producido errores"), std::string::npos);
    EXPECT_EQ(mostrado.find("Se han producido errores"), mostrado.rfind("Se han producido errores")) << mostrado;
    EXPECT_TRUE(c.avisoImportacion.empty());
    EXPECT_EQ(c.extension, ".1");
    const auto primera = Ficheros(1);
    EXPECT_TRUE(primera.count("BARRAS.1") && primera.count("NUDOS1.1") && primera.count("DATPLAC1.1"));

    ExportaPorticoKSE(c, 1, 1, carpeta + "PROYEC2/DATOS1.kse");
    const std::string exportado = pruebas::LeeBytes(carpeta + "PROYEC2/DATOS1.kse");
    EXPECT_TRUE(exportado.ends_with("\r\nFIN"));
    EXPECT_NE(exportado.find("DESCRIPCION,Nave, con coma\r\n"), std::string::npos);
    // Combination 2 of the first-order table is empty: combination 3 is still written.
    EXPECT_NE(exportado.find("COMBINACIONHIPOTESIS\r\nCOMBINACION, 3 \r\n"), std::string::npos);
    EXPECT_EQ(exportado.find("H6, 3,"), std::string::npos);

    c.avisoImportacion = "de antes";
    ASSERT_TRUE(LeePorticoKSE(c, 2, 1));
    const auto segunda = Ficheros(2);
    for (const auto& [nombre, bytes] : primera) EXPECT_EQ(segunda.at(nombre), bytes) << nombre;
    EXPECT_FALSE(fs::exists(carpeta + "Error.log"));
    EXPECT_TRUE(c.avisoImportacion.empty()) << c.avisoImportacion;
}

TEST_F(ModeloKSE, ElModeloLeeLoQueElMotorExportaYAlReves) {
    // The model's writer → the engine's import.
    TTodaLaEstructura e;
    TListaTextos desconocidas;
    ASSERT_EQ(e.LeeLineas({kModelo}, desconocidas), 1);  // its design records are not all its own yet
    TListaTextos lineas;
    e.GrabaEnLista(lineas);
    std::string texto;
    for (const auto& l : lineas) texto += l + "\r\n";
    Importa(texto, 1);
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.Nudos(), 3);
    EXPECT_EQ(c.generales.Barras(), e.TotalBarras());

    // The engine's export → the model's reader: nothing it does not know but the records it keeps aside.
    ExportaPorticoKSE(c, 1, 1, "");
    TTodaLaEstructura leida;
    TListaTextos quejas;
    leida.LeeLineas({pruebas::LeeBytes(carpeta + "PROYEC1/DATOS1.kse")}, quejas);
    for (const auto& q : quejas) EXPECT_NE(q.find("guardado sin interpretar"), std::string::npos) << q;
    EXPECT_EQ(leida.TotalNudos(), 3);
    EXPECT_EQ(leida.TotalBarras(), e.TotalBarras());
    EXPECT_EQ(leida.MODOCALCULO, 1);
}

// The frame's work copy of its model is written only when its bytes change:
// a spatial run exports it when its chain ends and again after its results.
TEST_F(ModeloKSE, LaCopiaDeTrabajoDelModeloSinCambiosNoSeGrabaOtraVez) {
    Importa(kModelo, 1);
    const std::string ruta = carpeta + "PROYEC1/DATOS1.kse";
    const auto inodo = [&] {
        struct stat s {};
        EXPECT_EQ(::stat(ruta.c_str(), &s), 0);
        return s.st_ino;
    };
    ExportaPorticoKSE(c, 1, 1, "");
    const std::string primera = pruebas::LeeBytes(ruta);
    const auto escrito = inodo();
    ExportaPorticoKSE(c, 1, 1, "");
    EXPECT_EQ(inodo(), escrito);
    EXPECT_EQ(pruebas::LeeBytes(ruta), primera);

    fs::remove(carpeta + "PROYEC1/FUEGO.1");  // the frame's data change
    ExportaPorticoKSE(c, 1, 1, "");
    EXPECT_NE(inodo(), escrito);
    EXPECT_NE(pruebas::LeeBytes(ruta), primera);
}

// The fire data belong to the frame: importing another frame later does not
// change what the first one's checks and export see.
TEST_F(ModeloKSE, LosDatosDeFuegoSonDelPortico) {
    Importa(kModelo, 1);
    std::string sinFuego = kModelo;
    sinFuego.replace(sinFuego.find("FUEGO, 1"), 8, "FUEGO, 0");
    Importa(sinFuego, 2);

    FERRISWIN::FijaProyectoPortico(c, 1, 1);
    const DatosFuego f = COMMESUP::LeeDatosFuego(c);
    EXPECT_EQ(f.FUEGO, 1);
    EXPECT_EQ(f.DURACIONFUEGO, 30);
    EXPECT_EQ(f.BETA0FUEGO, 7);
    ExportaPorticoKSE(c, 1, 1, carpeta + "PROYEC2/DATOS1.kse");
    const std::string exportado = pruebas::LeeBytes(carpeta + "PROYEC2/DATOS1.kse");
    EXPECT_NE(exportado.find("\r\nFUEGO, 1 \r\nDURACIONFUEGO, 30 \r\nBETA0FUEGO, 7 \r\n"), std::string::npos);

    // A frame without the file (imported before it existed) has no fire check.
    fs::remove(carpeta + "PROYEC1/FUEGO.1");
    const DatosFuego ninguno = COMMESUP::LeeDatosFuego(c);
    EXPECT_EQ(ninguno.FUEGO, 0);
    EXPECT_EQ(ninguno.DURACIONFUEGO, 0);
}

TEST_F(ModeloKSE, FicheroDeResultados) {
    Importa(kModelo, 20);
    pruebas::EscribeBytes(carpeta + "TEMP/ESFUERZOS", "ANTIGUO\r\n");
    BorraResultadosAnteriores(c);
    EXPECT_FALSE(fs::exists(carpeta + "TEMP/ESFUERZOS"));  // a stale result never reaches this file
    EXPECT_THROW(ExportaResultadosKSE2(c, 20, 1), motor::ErrorMotor);  // FCNL.TXT is required
    pruebas::EscribeBytes(carpeta + "TEMP/FCNL.TXT", "1,2,0,0.5,-0.25,3\r\n");
    pruebas::EscribeBytes(carpeta + "TEMP/TENSIONES", " 1 ; .5 \r\n");
    pruebas::EscribeBytes(carpeta + "TEMP/DINAMICOD", "1,2,2,0\r\n12.5,3.25\r\n0,1,1,1\r\n1,1,1,1\r\n0,2,2,2\r\n1,2,2,2\r\n");
    ExportaResultadosKSE2(c, 20, 1);
    const std::string rfi = pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI");
    EXPECT_EQ(rfi,
              "\r\nRESULTADOS\r\nMODOCALCULO; 1 \r\n"
              "DESPLAZAMIENTONUDO; 1 ;  2 ;  0 ;  .5 ; -.25 ;  3 \r\n"
              "TENSIONBARRA; 1 ; .5 \r\n"
              "FRECUENCIANATURALDINAMICO; 1; 12.5; 3.25\r\n"
              "DESPLAZAMIENTODINAMICO; 1 ; 0 ; 0 ; 0 ; 0 \r\n"
              "DESPLAZAMIENTODINAMICO; 1 ; 1 ; 0 ; 0 ; 0 \r\n"
              "FIN\r\n");

    // The main program reads it: mode 1 (one second-order pass) marks a second-order result.
    TTodaLaEstructura e;
    e.LeeLineasResultados(LineasDeTexto(rfi));
    EXPECT_TRUE(e.ResultadoKSESegundoOrden);
}

// The bars' deflections: a line with numbers (the print form without its
// blank, a sign in its place, -0 as 0) and the unused combinations' lines of
// zeros, which are written as one text, must read alike.
TEST_F(ModeloKSE, FlechasDeBarrasEnElFicheroDeResultados) {
    Importa(kModelo, 20);
    pruebas::EscribeBytes(carpeta + "TEMP/FCNL.TXT", "1,2,0,0.5,-0.25,3\r\n");
    // Bar 0's record from byte 6887: [kind][point][combination], the combination fastest.
    std::string flechas(6887 + 6888, '\0');
    const auto pon = [&](int clase, int punto, int k, float v) {
        std::memcpy(flechas.data() + 6887 + 4 * (k + 41 * (punto + 21 * clase)), &v, 4);
    };
    pon(0, 0, 0, -0.0f), pon(0, 1, 0, 1.5f), pon(0, 2, 0, -2.25f), pon(0, 20, 0, 1e-5f);
    pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::FLVIGCOM).string(), flechas);
    ExportaResultadosKSE2(c, 20, 1);
    const std::string rfi = pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI");
    std::string ceros;
    for (int i = 0; i < 21; ++i) ceros += "0;  ";
    std::string numeros = "0;  1.5;  -2.25;  ";
    for (int i = 3; i < 20; ++i) numeros += "0;  ";
    numeros += "1E-05;  ";
    EXPECT_NE(rfi.find("\r\nDESPLAZAMIENTOBARRA; 0 ;  1 ;  0 ; " + numeros + "\r\n"), std::string::npos) << rfi;
    EXPECT_NE(rfi.find("\r\nDESPLAZAMIENTOBARRA; 0 ;  2 ;  0 ; " + ceros + "\r\n"), std::string::npos) << rfi;
    EXPECT_NE(rfi.find("\r\nDESPLAZAMIENTOBARRA; 0 ;  1 ;  1 ; " + ceros + "\r\n"), std::string::npos) << rfi;
}

// The results file is gathered a piece at a time: lines of the stages' texts
// that straddle a piece (a line end split between pieces too), blank lines,
// a last line without its end, all come out as a whole reading gives them.
TEST_F(ModeloKSE, FicheroDeResultadosGrandeSeCopiaLineaALinea) {
    Importa(kModelo, 20);
    pruebas::EscribeBytes(carpeta + "TEMP/FCNL.TXT", "1,2,0,0.5,-0.25,3\r\n");
    std::string tensiones;
    for (int i = 0; tensiones.size() < 3 * (size_t{1} << 20) + 100; ++i) {
        tensiones += " " + std::to_string(i) + " ; " + std::string(static_cast<size_t>(i % 97), 'x') + " ;";
        tensiones += i % 5 == 0 ? "\n" : "\r\n";
        if (i % 11 == 0) tensiones += "   \r\n";  // blank: left out
    }
    // A line end split across the first piece's end, and a last line with no end.
    const size_t corte = (size_t{1} << 20) - 1;
    const size_t inicioLinea = tensiones.rfind('\n', corte - 1) + 1;
    tensiones.replace(inicioLinea, tensiones.find('\n', inicioLinea) + 1 - inicioLinea, std::string(corte - inicioLinea, 'y') + "\r\n");
    // What the whole text gives, line by line.
    std::string esperado;
    for (size_t a = 0; a < tensiones.size();) {
        size_t b = tensiones.find('\n', a);
        std::string linea = tensiones.substr(a, b - a);
        a = b + 1;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.find_first_not_of(' ') != std::string::npos) esperado += "TENSIONBARRA;" + linea + "\r\n";
    }
    ASSERT_EQ(tensiones[corte], '\r');  // the last byte of the first piece
    ASSERT_EQ(tensiones[corte + 1], '\n');
    tensiones += " ultima ; 1";
    esperado += "TENSIONBARRA; ultima ; 1\r\n";
    pruebas::EscribeBytes(carpeta + "TEMP/TENSIONES", tensiones);

    ExportaResultadosKSE2(c, 20, 1);
    const std::string rfi = pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI");
    const std::string cabecera = "\r\nRESULTADOS\r\nMODOCALCULO; 1 \r\nDESPLAZAMIENTONUDO; 1 ;  2 ;  0 ;  .5 ; -.25 ;  3 \r\n";
    EXPECT_TRUE(rfi == cabecera + esperado + "FIN\r\n") << "sizes " << rfi.size() << " and "
                                                         << (cabecera + esperado + "FIN\r\n").size();

    // A failure once the file is under way (a modes record with a negative
    // count, after the forces) leaves the earlier results file as it was, and nothing beside it.
    pruebas::EscribeBytes(carpeta + "TEMP/DINAMICOD", "1,-2,2,0\r\n");
    EXPECT_THROW(ExportaResultadosKSE2(c, 20, 1), motor::ErrorMotor);
    EXPECT_TRUE(pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI") == rfi);
    EXPECT_FALSE(fs::exists(carpeta + "PROYEC20/DATOS1.RFI.nuevo~"));
}

// The force laws that ESFUERZOS keeps as numbers come out as lines of the
// results file, bar after bar; a damaged record stops the results file with
// an error and leaves the earlier one as it was.
TEST_F(ModeloKSE, LeyesDeEsfuerzosEnElFicheroDeResultados) {
    Importa(kModelo, 20);
    pruebas::EscribeBytes(carpeta + "TEMP/FCNL.TXT", "");
    namespace L = LeyesResultados;
    std::vector<float> v(L::kEstacionesLey * 3 * L::kComponentesLey);
    for (size_t i = 0; i < v.size(); ++i) v[i] = i % 7 == 0 ? 0.0f : 0.25f * static_cast<float>(i);
    std::string registros, esperado;
    for (const int16_t barra : {0, 1}) {
        L::AnadeRegistro(registros, barra, 3, {v.data(), 3 * L::kComponentesLey});
        L::ImprimeLineas(esperado, "ESFUERZOBARRA;", barra, 3, L::Leyes{v.data(), 3 * L::kComponentesLey});
    }
    ASSERT_EQ(std::count(esperado.begin(), esperado.end(), '\n'), 2 * 3 * 6);
    // Column 1, axial force: stations k = 0, 1, 2 at v[18 k] = 0, 4.5, 9.
    EXPECT_EQ(esperado.substr(0, 40), "ESFUERZOBARRA; 0 ; 1 ; 0 ; 0 ; 4.5 ; 9 ;");
    pruebas::EscribeBytes(carpeta + "TEMP/ESFUERZOS", registros);
    ExportaResultadosKSE2(c, 20, 1);
    const std::string rfi = pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI");
    EXPECT_EQ(rfi, "\r\nRESULTADOS\r\nMODOCALCULO; 1 \r\n" + esperado + "FIN\r\n");

    // Cut short, its last bar is not printed as other values: the earlier results file stays.
    pruebas::EscribeBytes(carpeta + "TEMP/ESFUERZOS", registros.substr(0, registros.size() - 3));
    EXPECT_THROW(ExportaResultadosKSE2(c, 20, 1), motor::ErrorMotor);
    EXPECT_EQ(pruebas::LeeBytes(carpeta + "PROYEC20/DATOS1.RFI"), rfi);
}

TEST_F(ModeloKSE, PlacasAntiguas) {
    c.generales.N1 = 2;
    pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::PLACAS), "0,200,300,10,150,8,400,200,30\r\n1,0\r\n");
    Antiguo::TablaPlacas t;
    Antiguo::LEEPLACAS(c, t);
    EXPECT_EQ(t[1][0], 300);
    Antiguo::TotalesPlacas tot;
    Antiguo::MidePlacasAnclajes(c, {1, 1}, COMUNPOM::DaTablasMedicionPlacas(), tot);
    EXPECT_NEAR(tot.pesoPorEspesor[2], 7.85e-6 * 200 * 300 * 10, 1e-4);       // 10 mm plate: 4.71 kg
    EXPECT_NEAR(tot.pesoPorEspesor[1], 2 * 7.85e-6 * 300 * 150 * 8, 1e-4);    // two 8 mm stiffeners
    EXPECT_EQ(tot.numeroAnclajes[3], 4);                                       // four 20 mm anchors
    EXPECT_NEAR(tot.longitudAnclajes[3], 4 * (10 + 50 + 12 * 20 + 30), 1e-3);
    pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::PLACAS), "9,1\r\n");
    EXPECT_THROW(Antiguo::LEEPLACAS(c, t), motor::ErrorMotor);
}

}  // namespace
