/*
 * Checks the writing and reading of KSE text through files, pasted text and loose records. The
 * rich structure is written and compared with the reference rica.kse, which is then read and
 * written again, so writer and reader are held to the same bytes. LeeFichero and LeeLineas check
 * the whole text first and leave the structure untouched when it is damaged; the fixture's Lee
 * skips that check, to reach the record readers with incomplete or odd input. Complaints go to
 * error.log in the test's own folder, where several tests compare their exact text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "model/Clases.h"
#include "model/FicheroKSE.h"
#include "model/Registro.h"
#include "model/tests/EstructuraPrueba.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder named after it and a scripted notifier, so files and beeps of one test
// do not mix with those of another. The helpers work on text: Lee reads it, Texto writes it and
// RegistroErrores returns the log.
class FicheroKSE : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(carpeta / "programa");
        // error.log goes to the program folder of the folder layout.
        GrabaCadenaRegistro("SUBPRO", (carpeta / "programa").string() + "/");
        // The notifier replaced here is kept and must be put back in TearDown, as guion dies with
        // the fixture.
        anterior = plataforma::InstalaNotificador(&guion);
    }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }

    fs::path Fichero(const std::string& nombre) const { return carpeta / nombre; }
    std::string RegistroErrores() const {
        const fs::path p = carpeta / "programa" / "error.log";
        return fs::exists(p) ? pruebas::LeeBytes(p) : std::string();
    }
    // Reads KSE text through the record readers alone, as pasted text is read
    // (a file goes through the check of the whole file first), leaving the
    // complaints in error.log as a file read does.
    int Lee(TTodaLaEstructura& e, const std::string& texto) {
        fs::remove(carpeta / "programa" / "error.log");
        TListaTextos lineas;
        // Cuts at LF and trims, so CR LF and LF may be mixed, as when LF records follow Cabecera.
        // A last line without LF ends with the text: in "A\nB" the second pass finds none, takes
        // fin as 3, and i becomes 4, which ends the loop. Blank lines are left out.
        for (size_t i = 0; i < texto.size();) {
            size_t fin = texto.find('\n', i);
            if (fin == std::string::npos) fin = texto.size();
            std::string l = Recorta(std::string_view(texto).substr(i, fin - i));
            if (!l.empty()) lineas.push_back(std::move(l));
            i = fin + 1;
        }
        TListaTextos quejas;
        const int r = e.LeeRegistros(lineas, quejas);
        // No complaints, no log: a missing error.log tells that the reader had nothing to say.
        if (!quejas.empty()) GrabaRegistroErrores(quejas);
        return r;
    }
    static std::string Texto(const TTodaLaEstructura& e) {
        TListaTextos l;
        const_cast<TTodaLaEstructura&>(e).GrabaEnLista(l);
        std::string t;
        for (const auto& s : l) t += s + "\n";
        return t;
    }

    fs::path carpeta;
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
};

// A short start for loose records: node 1 without coordinates and node 2 at X = 1. The check of
// the whole file refuses a node without X, so this text suits Lee and not LeeFichero.
const char* const Cabecera =
    "REVISION,81\r\nTITULO\r\nDESCRIPCION,x\r\nFIN\r\nNUDO\r\nNUMERO,1\r\nFIN\r\nNUDO\r\nNUMERO,2\r\nX,1\r\nFIN\r\n";

}  // namespace

// The reference pins the order of records, the spacing, the number format and the line ends of the
// writer.
TEST_F(FicheroKSE, LaEstructuraRicaSeGrabaComoLaReferencia) {
    TTodaLaEstructura e;
    pruebas::LlenaEstructuraRica(e);
    ASSERT_EQ(e.GrabaFichero(Fichero("rica.kse")), 0);
    const std::string grabado = pruebas::LeeBytes(Fichero("rica.kse"));
    EXPECT_EQ(grabado, pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse")));
    // Every line ends with CR LF; no bare line feed.
    EXPECT_EQ(std::count(grabado.begin(), grabado.end(), '\n'), std::count(grabado.begin(), grabado.end(), '\r'));
}

// A key that the reader skipped or altered would be missing or different in the second file, so
// this finds losses in reading without naming fields.
TEST_F(FicheroKSE, LeerYGrabarLaReferenciaDaLosMismosBytes) {
    TTodaLaEstructura e;
    ASSERT_EQ(e.LeeFichero(pruebas::DatosPrueba("rica.kse")), 0) << RegistroErrores();
    EXPECT_TRUE(RegistroErrores().empty());
    ASSERT_EQ(e.GrabaFichero(Fichero("otra.kse")), 0);
    EXPECT_EQ(pruebas::LeeBytes(Fichero("otra.kse")), pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse")));
}

// Checks fields by name, for mistakes that reading and writing could make in the same way and so
// hide from the byte comparison. The expected values come from LlenaEstructuraRica, with
// exceptions that show what the file changes or leaves out.
TEST_F(FicheroKSE, LoLeidoEsLoGrabado) {
    TTodaLaEstructura e;
    ASSERT_EQ(e.LeeFichero(pruebas::DatosPrueba("rica.kse")), 0);
    EXPECT_EQ(e.DESCRIPCION, "Nave de prueba con acentos: pórtico ñ");
    EXPECT_EQ(e.PROGRAMA, "Lignova 2008 Rev.1");
    EXPECT_EQ(e.MODOCALCULO, 2);  // the method travels to the engine
    EXPECT_TRUE(e.API);
    EXPECT_EQ(e.ES4, "NSNNNNNNNNNNNNNNNS");
    EXPECT_EQ(e.DURACIONFUEGO, 60);
    EXPECT_EQ(e.Fecha.FECHAANO, 2008);
    EXPECT_FLOAT_EQ(e.ValoresCalculoPrecio.Precios.ACERO, 1.1f);
    ASSERT_EQ(e.TotalNudos(), 5);
    EXPECT_FLOAT_EQ(e.NudoPorNumero(5)->COACCIONMZ, 2.5f);
    EXPECT_FLOAT_EQ(e.NudoPorNumero(3)->ImperfeccionZ, 0.002f);
    EXPECT_EQ(e.NudoPorNumero(3)->Y, static_cast<double>(7.25f));
    ASSERT_EQ(e.TotalBarras(), 5);
    const TBarra* dintel = e.BarraPorNumero(2);
    EXPECT_EQ(dintel->NudoI->NUMERO, 2);  // written MENOR first
    EXPECT_FLOAT_EQ(dintel->ARRIOSTRAMIENTO, 2.5f);
    EXPECT_FLOAT_EQ(dintel->COEFICIENTEC1VUELCO, 1.13f);
    EXPECT_TRUE(dintel->BARRATAMANOFIJO);
    const TBarra* madera = e.BarraPorNumero(3);
    EXPECT_EQ(madera->ANCHO, 160);
    // The filler gave TIPO 4; it does not come back for this bar, which has ANCHO and CANTO
    // instead.
    EXPECT_EQ(madera->TIPO, 0);
    EXPECT_FLOAT_EQ(madera->CANTOMAYORMADERA, 600.5f);
    EXPECT_FLOAT_EQ(madera->CANTOMENORMADERA, 400.25f);
    EXPECT_EQ(madera->DURACIONRECUBRIMIENTOFUEGO, 30);
    EXPECT_EQ(madera->Material.CODIGO, 110);
    EXPECT_EQ(madera->LUMBRIX, "PIEZA;3;160;600");
    EXPECT_DOUBLE_EQ(e.BarraPorNumero(1)->ATADOI, 1.5);
    EXPECT_DOUBLE_EQ(e.BarraPorNumero(4)->ATADOD, 0.5);
    EXPECT_EQ(e.BarraPorNumero(5)->ANULA, 1);
    ASSERT_EQ(e.TotalHipotesis(), 3);
    EXPECT_EQ(e.Hipotesis(1)->DESCRIPCION, "Sobrecarga de nieve");
    EXPECT_EQ(e.Hipotesis(1)->VALOR, 1);
    EXPECT_EQ(e.TotalCombinaciones(), 2);
    EXPECT_FLOAT_EQ(e.Combinaciones.Tabla.Coeficiente(2, 3), 1.5f);
    EXPECT_EQ(e.Combinaciones.Tabla.SeleccionPandeo[1], 1);
    EXPECT_EQ(e.Combinaciones.Tabla.SeleccionDinamico[2], 1);
    EXPECT_EQ(e.Combinaciones.Tabla.SeleccionPandeo[2], 0);
    ASSERT_EQ(e.TotalCargasNudos(), 1);
    EXPECT_EQ(e.CargaNudo(0)->HIPOTESIS, 3);
    // MOMENTOZ is a double but passes through the file with float precision, so the exact
    // comparison is with -0.4f widened, not with -0.4.
    EXPECT_DOUBLE_EQ(e.CargaNudo(0)->MOMENTOZ, static_cast<double>(-0.4f));
    ASSERT_EQ(e.TotalCargasBarras(), 3);  // the load on the annulled bar is kept
    EXPECT_EQ(e.CargaBarra(2)->Barra->NUMERO, 5);
    EXPECT_FLOAT_EQ(e.CargaBarra(0)->ANGULO, 270);
    EXPECT_EQ(e.CargaBarra(1)->PROCEDENCIA, 3);
    ASSERT_EQ(e.TotalPuntosDeVista(), 2);
    const TPUNTODEVISTA* v = e.PuntoDeVista(0);
    EXPECT_TRUE(v->CABALLERA);
    EXPECT_FLOAT_EQ(v->Ventana.MAXY, 12);
    EXPECT_FALSE(v->Ventana.EscalaIgual);  // the flag is not in the file
    EXPECT_FLOAT_EQ(v->Filtro.DELTAPLANOZ, 0.3f);
    EXPECT_EQ(v->Filtro.BARRASEMEJANTE, 2);
    EXPECT_FLOAT_EQ(e.PuntoDeVista(1)->ALFA, 45);
    // Design records.
    ASSERT_EQ(e.TotalPlacasZapatas(), 2);
    EXPECT_EQ(e.PlacaZapata(1)->Nudo, e.NudoPorNumero(5));
    // From the filler's formula for field 10 and node 5: 100 + 10 * 10 + 5.
    EXPECT_EQ(e.PlacaZapata(1)->Entero(10), 205);
    // The filler put 1 here; writing replaced it with GRUPOZAPATA, 12.
    EXPECT_EQ(e.PlacaZapata(1)->Entero(PlacaGrupoPlaca), 12);
    EXPECT_TRUE(e.PlacaZapata(1)->Lineas.empty());  // not in the file
    ASSERT_EQ(e.TotalEsfuerzosTransversales(), 1);
    EXPECT_FLOAT_EQ(e.EsfuerzoTransversal(0)->MAYOR, 2.25f);
    ASSERT_EQ(e.TotalFlechasNudosLibres(), 1);
    EXPECT_EQ(e.FlechaNudoLibre(0)->NudoMayor, e.NudoPorNumero(4));
    EXPECT_EQ(e.FlechaNudoLibre(0)->CRITERIO, 2);
    EXPECT_FLOAT_EQ(e.Temperatura.GRADOS, -15);
    EXPECT_EQ(e.VigaCarril.PilarJ, e.BarraPorNumero(4));
    EXPECT_EQ(e.VigaCarril.TIPO, 3);
    EXPECT_FLOAT_EQ(e.DatosNaves.LUZAPOYOS, 6);  // the runway's span between frames
    EXPECT_EQ(e.DatosNaves.HUECOS, "Sin huecos");
    EXPECT_FLOAT_EQ(e.CoeficientesCorreas.Valores[9], 4.5f);
    EXPECT_FLOAT_EQ(e.CoeficientesCorreas.Valores[10], 0);  // not in the file
    EXPECT_EQ(e.GeneracionDatosNaves.TAMANOCORREA, 7);
    EXPECT_EQ(e.AccionesClimaticas->FLECHAACTIVACORREAS, 200);
    EXPECT_EQ(e.AccionesClimaticas->PORTICOINICIALTIPOFINAL, 0);
}

TEST_F(FicheroKSE, LaCabeceraDeUnaEstructuraVacia) {
    TTodaLaEstructura e;
    e.MODOCALCULO = 1;
    const std::string t = Texto(e);
    // The text is fixed down to the blanks: some VARIABLE keys have one after the comma and others
    // none. The values with an E are floats printed with eight decimals and a three-digit
    // exponent, so 0.015 appears as 1.49999997E-002, its nearest float. Nodes, bars, loads and
    // views leave no trace, as there are none.
    EXPECT_EQ(t,
              "REVISION,81\nTITULO\nDESCRIPCION,\nPROGRAMA,Lignova 2008 Rev.1\nFIN\nVARIABLE\n"
              "   VERSION, 1\n   ESTRUCTURAESPACIAL, 0\n   N0, 0\n   N1, 0\n   CC6, 1\n   Y24, 1\n"
              "   Y29, 2\n   PESOPROPIO, 1\n   API, 0\n   MODOCALCULO, 1\n"
              "   NUMERODETABLADEMATERIALGENERAL, 0\n   CLASEDESERVICIO, 0\n   FECHADIA, 0\n"
              "   FECHAMES, 0\n   FECHAANO, 0\n   ES4,NNNNNNNNNNNNNNNNNN\n   FUEGO,0\n"
              "   DURACIONFUEGO,0\n   BETA0FUEGO,0\n   COEFICIENTESCOMBINACIONESPESOPROPIO,\nFIN\n"
              "ERRORES\n   X, 0.01\n   Y, 0.01\n   MOMENTO, 0.01\nFIN\n"
              // The building, generation and climatic records are always written.
              "DATOS DE LA NAVE\n   TIPOSECCION,0\n   SEPARACION,0\n   LUZAPOYOS,0\n   FLECHACORREA,0\n"
              "   TIRANTILLAS,0\n   VANOS,0\n   ALTURACUMBRERA,0\n   ANGULOFALDONES,0\n   ALTURAPAREDES,0\n"
              "   LUZ,0\n   PESOMATERIALCUBIERTA,0\n   ALTITUD,0\n   ZONAEOLICA,\n   SITUACION,\n   HUECOS,\n"
              "   POSICION,\n   MATERIALCORREA,0\nFIN\n"
              "GENERACIONDATOSNAVES\n   CARGAVIENTOPAREDES,0\n   PRESIONVIENTOABARLOVENTO,0\n"
              "   SUCCIONVIENTOABARLOVENTO,0\n   PRESIONVIENTOBBARLOVENTO,0\n   SUCCIONVIENTOBBARLOVENTO,0\n"
              "   CARGA1,0\n   CARGA2,0\n   CARGA3,0\n   TAMANOCORREA,0\n   CPERMA,0\n   PVIGA,0\n   CN,0\nFIN\n"
              "ACCIONESCLIMATICAS\n   EXISTECORREA,0\n   PENDIENTEFALDON,1.00000000E+001\n"
              "   ALTURACUMBRERA,7.00000000E+000\n   ALTURAPAREDES,5.00000000E+000\n   LUZTRANSVERSAL,2.00000000E+001\n"
              "   LUZLONGITUDINAL,4.00000000E+001\n   NUMEROVANOSCORREA,8\n   PESOMATERIALCUBIERTA,1.49999997E-002\n"
              "   CARGANIEVE,5.99999987E-002\n   CARGAMANTENIMIENTO,3.99999991E-002\n   MAYORPRESION,9.99999978E-003\n"
              "   MAYORSUCCION,3.99999991E-002\n   CONCENTRADAMANTENIMIENTO,2.00000003E-001\n   MATERIALCORREAS,24\n"
              "   SEPARACIONCORREAS,1.00000000E+000\n   TIRANTILLASPORVANO,1000\n   FLECHATOTALCORREAS,300\n"
              "   FLECHAACTIVACORREAS,300\n   TIPOSECCIONCORREAS,60\n   POSICIONCORREAS,0\n   TAMANOVALIDO,0\n"
              "   TIPOHUECOS,0\n   PORCENTAJEHUECOSBARLOVENTO,0\n   PORCENTAJEHUECOSSOTAVENTO,0\n"
              "   PORCENTAJEHUECOSFRONTAL,0\n   ALTITUDNIEVE,660\n   ZONANIEVE,4\n   GRADOASPEREZA,4\n"
              "   VELOCIDADVIENTO,1\n   FACTOROBSTRUCCION,0\n   PORTICOINICIALTIPOFINAL,1\nFIN\n");
    EXPECT_EQ(e.MODOCALCULO, 1);  // writing leaves the method alone
}

TEST_F(FicheroKSE, UnSaltoDeLineaEnUnTextoNoRompeElFichero) {
    TTodaLaEstructura e;
    // CR and LF are replaced one by one, so this pair becomes two blanks in the text read back.
    // Left as they are, they would split the value, and "Segunda" would stand as a line with no
    // key.
    e.DESCRIPCION = "Primera\r\nSegunda";
    THipotesisCarga h;
    h.NUMERO = 1;
    h.DESCRIPCION = "uno\ndos";
    e.AnadeHipotesis(&h);
    TPUNTODEVISTA v;
    v.DESCRIPCION = "a\rb";
    e.AnadePuntoDeVista(&v);
    ASSERT_EQ(e.GrabaFichero(Fichero("saltos.kse")), 0);
    TTodaLaEstructura l;
    EXPECT_EQ(l.LeeFichero(Fichero("saltos.kse")), 0) << RegistroErrores();
    EXPECT_EQ(l.DESCRIPCION, "Primera  Segunda");
    EXPECT_EQ(l.Hipotesis(0)->DESCRIPCION, "uno dos");
    EXPECT_EQ(l.PuntoDeVista(0)->DESCRIPCION, "a b");
}

TEST_F(FicheroKSE, LasClavesDesconocidasSeQuejanYLaLecturaSigue) {
    TTodaLaEstructura e;
    // Keys are matched without regard to case, so the first one is accepted; the misspelt one with
    // 4 is only logged, and 3 stays. Y920 passes in silence, Y921 does not. An unknown key costs
    // its own line and not the record: bar 7 still gets its ATADOI.
    const int r = Lee(e,
                      "TITULO\nDESCRIPCION,Nave\nFIN\nVARIABLE\nNumeroDeTablaDeMaterialGeneral, 3\nY920, 5\nY921, 5\n"
                      "numerodetablademateriageneral,4\nFIN\nNUDO\nNUMERO,1\nCOTA,3\nFIN\nNUDO\nNUMERO,2\nX,2,5\nFIN\n"
                      "BARRA\nNUMERO,7\nMENOR,1\nMAYOR,2\nCOLOR,3\nATADOI,1.25\nFIN\n"
                      "VISTA\nDESCRIPCION,v\nZOOM,2\nFIN\n");
    EXPECT_NE(r, 0);
    // One line per unknown key, in the order of the text, with the name of the reader and the key
    // as it was typed.
    EXPECT_EQ(RegistroErrores(),
              "LeeVariables :Y921\r\nLeeVariables :numerodetablademateriageneral\r\nLeeNudos :COTA\r\n"
              "LeeBarras :COLOR\r\nLeePuntosDeVista :ZOOM\r\n");
    EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, 3);
    EXPECT_EQ(e.PROGRAMA, "Ferrisca");  // no PROGRAMA line
    ASSERT_EQ(e.TotalNudos(), 2);
    EXPECT_DOUBLE_EQ(e.NudoPorNumero(2)->X, 2.5);  // "," as decimal mark
    ASSERT_EQ(e.TotalBarras(), 1);
    EXPECT_DOUBLE_EQ(e.Barra(0)->ATADOI, 1.25);
    EXPECT_EQ(e.TotalPuntosDeVista(), 1);

    // A clean read of a file removes the old log.
    TTodaLaEstructura limpia;
    EXPECT_EQ(limpia.LeeFichero(pruebas::DatosPrueba("rica.kse")), 0);
    EXPECT_FALSE(fs::exists(carpeta / "programa" / "error.log"));
}

// A file goes through the check of the whole file first: a damaged one is not
// read at all, the structure stays as it was and the located message is kept
// and logged; its older forms (SEGUNDOORDEN for MODOCALCULO) still read.
TEST_F(FicheroKSE, UnFicheroDanadoNoSeLeeYDiceDonde) {
    std::string rica = pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse"));
    TTodaLaEstructura e;
    // Filled beforehand, with a marker in DESCRIPCION, so that a refused read that had cleared or
    // overwritten the structure would show.
    pruebas::LlenaEstructuraRica(e);
    e.DESCRIPCION = "antes";
    std::string danada = rica;
    // 19 is the length of the line with its CR LF. Were the line not in rica.kse, find would give
    // npos and replace would throw, so the test cannot go on with undamaged text.
    danada.replace(danada.find("   MODOCALCULO, 2\r\n"), 19, "");
    pruebas::EscribeBytes(Fichero("danada.kse"), danada);
    EXPECT_EQ(e.LeeFichero(Fichero("danada.kse")), 2);
    EXPECT_EQ(e.DESCRIPCION, "antes");
    EXPECT_TRUE(RegistroErrores().starts_with("LeeFichero :Registro no válido en el fichero " +
                                              Fichero("danada.kse").string() + ", línea 6, registro VARIABLE: "
                                              "falta la clave MODOCALCULO (o SEGUNDOORDEN)"))
        << RegistroErrores();

    // The older key alone gives the method; the newer wins over it, before or after it.
    const std::pair<const char*, int> casos[] = {{"   SEGUNDOORDEN, 1\r\n", 1},
                                                 {"   MODOCALCULO, 2\r\n   SEGUNDOORDEN, 1\r\n", 2},
                                                 {"   SEGUNDOORDEN, 1\r\n   MODOCALCULO, 2\r\n", 2}};
    for (const auto& [lineas, modo] : casos) {
        std::string t = rica;
        t.replace(t.find("   MODOCALCULO, 2\r\n"), 19, lineas);
        pruebas::EscribeBytes(Fichero("antigua.kse"), t);
        TTodaLaEstructura a;
        EXPECT_EQ(a.LeeFichero(Fichero("antigua.kse")), 0) << RegistroErrores();
        EXPECT_EQ(a.MODOCALCULO, modo) << lineas;
    }
}

TEST_F(FicheroKSE, LosRegistrosQueNombranUnElementoAusenteSeDescartan) {
    TTodaLaEstructura e;
    // Bar 1 is dropped because node 9 does not exist, and the load on bar 1 then falls with it.
    // The loads with PROCEDENCIA 2 or without BARRA are left out too, and so is the case numbered
    // -1. None of this counts as an error: the result is 0.
    const int r = Lee(e, std::string(Cabecera) +
                             "BARRA\r\nNUMERO,1\r\nMENOR,1\r\nMAYOR,9\r\nFIN\r\n"
                             "BARRA\r\nNUMERO,2\r\nMENOR,1\r\nMAYOR,2\r\nFIN\r\n"
                             "IMPERFECCIONNUDO\r\nNUMERO,8\r\nZ,1\r\nFIN\r\n"
                             "CARGANUDO\r\nNUDO,8\r\nHIPOTESIS,0\r\nCX,1\r\nFIN\r\n"
                             "CARGA\r\nBARRA,1\r\nHIPOTESIS,1\r\nINTENSIDAD,1\r\nFIN\r\n"
                             "CARGA\r\nBARRA,2\r\nHIPOTESIS,1\r\nINTENSIDAD,1\r\nPROCEDENCIA,2\r\nFIN\r\n"
                             "CARGA\r\nHIPOTESIS,1\r\nINTENSIDAD,1\r\nFIN\r\n"
                             "HIPOTESISCARGA\r\nNUMERO,-1\r\nDURACION,1\r\nFIN\r\n");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(e.TotalBarras(), 1);
    EXPECT_EQ(e.TotalCargasNudos(), 0);
    EXPECT_EQ(e.TotalCargasBarras(), 0);
    EXPECT_EQ(e.TotalHipotesis(), 0);
}

TEST_F(FicheroKSE, LasCargasSeLeenComoDiceCadaForma) {
    TTodaLaEstructura e;
    ASSERT_EQ(Lee(e, std::string(Cabecera) +
                         "BARRA\nNUMERO,1\nMENOR,1\nMAYOR,2\nFIN\n"
                         // two blocks of one node and case are summed; legacy placement by coordinates
                         "CARGANUDO\nNUDO,1\nHIPOTESIS,2\nCX,5\nFIN\nCARGANUDO\nNUDO,1\nHIPOTESIS,2\nCX,5\nFIN\n"
                         "CARGANUDO\nX,1\nY,0\nZ,0\nINTENSIDAD,10\nANGULO,90\nMOMENTO,5\nMOMENTOZ,2\nFIN\n"
                         "CARGA\nBARRA,1\nHIPOTESIS,1\nINTENSIDAD,10\nANGULO,90\nFIN\n"
                         "CARGA\nBARRA,1\nHIPOTESIS,1\nCX,0\nCY,-10\nFIN\n"
                         "CARGA\nBARRA,1\nHIPOTESIS,1\nINTENSIDAD,1\nANGULO,-30\nFIN\n"),
              0);
    ASSERT_EQ(e.TotalCargasNudos(), 2);
    // The CARGANUDO record counts cases from 0, so its 2 is case 3 here. The two blocks add up to
    // 5 + 5.
    EXPECT_EQ(e.CargaNudo(0)->HIPOTESIS, 3);
    EXPECT_DOUBLE_EQ(e.CargaNudo(0)->CX, 10);
    const TCargaNudo* legado = e.CargaNudo(1);
    // Found by its coordinates: Cabecera puts node 2 at X = 1.
    EXPECT_EQ(legado->Nudo->NUMERO, 2);
    // Intensity 10 at 90 degrees lies wholly along Y. CX is compared exactly, so the tiny residue
    // that a cosine of 90 degrees leaves would fail. MOMENTO 5 and MOMENTOZ 2 are added.
    EXPECT_EQ(legado->CX, 0);
    EXPECT_NEAR(legado->CY, 10, 1e-5);
    EXPECT_DOUBLE_EQ(legado->MOMENTOZ, 7);
    ASSERT_EQ(e.TotalCargasBarras(), 3);
    // For a bar load the angle 90 gives CX, not CY as for the node load above.
    EXPECT_NEAR(e.CargaBarra(0)->CX, 10, 1e-5);
    EXPECT_NEAR(e.CargaBarra(0)->CY, 0, 1e-5);
    EXPECT_FLOAT_EQ(e.CargaBarra(1)->INTENSIDAD, 10);
    EXPECT_FLOAT_EQ(e.CargaBarra(1)->ANGULO, 90);
    // A negative angle is brought into one turn: -30 + 360.
    EXPECT_FLOAT_EQ(e.CargaBarra(2)->ANGULO, 330);
}

TEST_F(FicheroKSE, UnFicheroAusenteEsUnFallo) {
    TTodaLaEstructura e;
    pruebas::LlenaEstructuraRica(e);
    // A missing file, a missing folder and a bare name without folder give one beep each.
    EXPECT_NE(e.LeeFichero(Fichero("no-existe.kse")), 0);
    EXPECT_NE(e.LeeFichero(carpeta / "sin-carpeta" / "a.kse"), 0);
    EXPECT_NE(e.LeeFichero("a.kse"), 0);
    EXPECT_EQ(guion.pitidos, 3);
    EXPECT_EQ(e.TotalNudos(), 5);  // left as it was
}

TEST_F(FicheroKSE, UnaCombinacionFueraDeLaTablaNoEscribeFuera) {
    TTodaLaEstructura e;
    // The table ends at 100: 150 and 101 are logged and skipped, 100 is stored, and a record
    // without COMBINACION marks nothing and raises no complaint.
    const int r = Lee(e, std::string(Cabecera) +
                             "COMBINACIONPANDEO\nCOMBINACION,150\nFIN\nCOMBINACIONDINAMICO\nCOMBINACION,101\nFIN\n"
                             "COMBINACIONPANDEO\nCOMBINACION,100\nFIN\nCOMBINACIONPANDEO\nFIN\n");
    EXPECT_NE(r, 0);
    EXPECT_EQ(RegistroErrores(),
              "LeePandeo :COMBINACION 150 fuera de rango\r\nLeeDinamico :COMBINACION 101 fuera de rango\r\n");
    EXPECT_EQ(e.Combinaciones.Tabla.SeleccionPandeo[100], 1);
    EXPECT_EQ(std::count(std::begin(e.Combinaciones.Tabla.SeleccionPandeo),
                         std::end(e.Combinaciones.Tabla.SeleccionPandeo), 1), 1);

    // A coefficient beyond the table stops the read; what came before stays.
    TTodaLaEstructura f;
    // Coefficients are stricter than selections: case 101 ends the read with 1, and the VISTA
    // after it is not read. The earlier record stays, and its combination 7 alone makes the count
    // 7.
    EXPECT_EQ(Lee(f, std::string(Cabecera) +
                         "COMBINACIONHIPOTESIS\nCOMBINACION,7\nHIPOTESIS,1\nCOEFICIENTE,1.35\nFIN\n"
                         "COMBINACIONHIPOTESIS\nCOMBINACION,3\nHIPOTESIS,101\nCOEFICIENTE,1\nFIN\n"
                         "VISTA\nFIN\n"),
              1);
    EXPECT_EQ(f.TotalNudos(), 2);
    EXPECT_EQ(f.TotalCombinaciones(), 7);
    EXPECT_EQ(f.TotalPuntosDeVista(), 0);
    EXPECT_NE(RegistroErrores().find("Error en hipótesis básicas"), std::string::npos);
}

TEST_F(FicheroKSE, UnaBarraSinNudoNoSeGrabaYSeQueja) {
    TTodaLaEstructura e;
    TNudo n;
    n.NUMERO = 1;
    TBarra b;
    b.NUMERO = 4;
    b.NudoI = e.AnadeNudo(&n);
    e.AnadeBarra(&b);
    // Leaving a bar out is a complaint, not a failure: the result is still 0 and the file is
    // written.
    ASSERT_EQ(e.GrabaFichero(Fichero("suelta.kse")), 0);
    const std::string t = pruebas::LeeBytes(Fichero("suelta.kse"));
    EXPECT_EQ(t.find("BARRA"), std::string::npos);
    // The bar left out is not counted either, so the file does not announce a bar that it lacks.
    EXPECT_NE(t.find("   N0, 0\r\n"), std::string::npos);
    EXPECT_EQ(RegistroErrores(), "GrabaBarras :barra 4 sin nudo inicial o final, no grabada\r\n");
}

TEST_F(FicheroKSE, SoloGeometriaLeeNudosYBarras) {
    TTodaLaEstructura e;
    // Must be set before the read. Node and bar records are taken and the others passed over,
    // including the one that holds ImperfeccionZ.
    e.SoloGeometria = true;
    EXPECT_EQ(e.LeeFichero(pruebas::DatosPrueba("rica.kse")), 0);
    EXPECT_EQ(e.TotalNudos(), 5);
    EXPECT_EQ(e.TotalBarras(), 5);
    EXPECT_EQ(e.TotalHipotesis(), 0);
    EXPECT_EQ(e.TotalCargasBarras(), 0);
    EXPECT_EQ(e.TotalPuntosDeVista(), 0);
    EXPECT_FLOAT_EQ(e.NudoPorNumero(3)->ImperfeccionZ, 0);
}

// Pasted text is read as a file is: items may hold several lines; damaged
// text is refused with where it stands, and the structure stays as it was.
TEST_F(FicheroKSE, ElTextoPegadoSeLeeConLaReglaDeUnFichero) {
    const std::string rica = pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse"));
    // The first NUDO heading splits the text into two items, one with CR LF and one with LF, to
    // show that both are read as one text.
    const size_t mitad = rica.find("NUDO\r\n");
    std::string conLf = rica.substr(mitad);
    for (size_t p; (p = conLf.find("\r\n")) != std::string::npos;) conLf.replace(p, 2, "\n");
    TTodaLaEstructura e;
    TListaTextos quejas;
    EXPECT_EQ(e.LeeLineas({rica.substr(0, mitad), conLf}, quejas), 0);
    EXPECT_EQ(e.TotalNudos(), 5);

    std::string danada = rica;
    const size_t x = danada.find("   X,0\r\n", mitad);
    // Eight characters: the X line of the first node with its CR LF. The search starts at mitad,
    // so an equal line before the nodes is not taken.
    danada.erase(x, 8);
    TTodaLaEstructura d;
    pruebas::LlenaEstructuraRica(d);
    d.DESCRIPCION = "antes";
    quejas.clear();
    EXPECT_EQ(d.LeeLineas({danada}, quejas), 2);
    EXPECT_EQ(d.DESCRIPCION, "antes");
    // The message gives the line of the record's heading: the line feeds before the first NUDO,
    // plus 1.
    const size_t linea = static_cast<size_t>(std::count(rica.begin(), rica.begin() + static_cast<long>(mitad), '\n')) + 1;
    ASSERT_EQ(quejas.size(), 1u);
    // The complaint carries its accents as single Latin-1 bytes, so they are written as escapes.
    EXPECT_EQ(quejas[0], "Registro no v\xE1lido en el fichero del portapapeles, l\xEDnea " + std::to_string(linea) +
                             ", registro NUDO: falta la clave X, que el registro necesita: un n\xFAmero de -10000 a 10000.");
}

// Damaged files: the read ends (with complaints or not) and the structure stays usable.
TEST_F(FicheroKSE, LaEntradaDanadaNoRompeNada) {
    const std::string rica = pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse"));
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 azar(12345);
    std::string aleatorio(20000, '\0');
    for (char& c : aleatorio) c = static_cast<char>(azar());
    std::string enorme = std::string(Cabecera) + "BARRA\r\nNUMERO,3\r\nLUMBRIX," + std::string(1 << 20, 'x') +
                         "\r\n" + std::string(400000, 'Y') + "\r\nFIN\r\n";
    // Noise, the reference cut at two places, an oversized text, values that are no numbers or do
    // not fit, and zero bytes. 1e30 and 99999999999 exceed a 32-bit int, and a bare conversion of
    // such a float is undefined; with inf or 1e38, taking off 360 until the angle fits would never
    // end. The last case gives its length, since a string built from the pointer alone would stop
    // at the first zero byte.
    const std::string casos[] = {
        aleatorio,
        rica.substr(0, rica.size() / 2),
        rica.substr(0, rica.size() / 3 + 7),
        enorme,
        std::string(Cabecera) + "NUDO\nNUMERO,abc\nX,uno\nFIN\nBARRA\nNUMERO,1\nMENOR,1\nMAYOR,2\nPREFI,1e30\n"
                                "ARRIOSTRAMIENTO,nan\nTAMANO,99999999999\nFIN\nCARGA\nBARRA,1\nINTENSIDAD,1\n"
                                "ANGULO,1e38\nFIN\nCARGA\nBARRA,1\nINTENSIDAD,1\nANGULO,inf\nFIN\n",
        std::string("\0\0\0NUDO\0\n", 10),
    };
    for (const std::string& caso : casos) {
        TTodaLaEstructura e;
        Lee(e, caso);
        TListaTextos l;
        // Writing and copying walk over the elements and their links, so a half-read record with a
        // bad pointer would come to light here.
        e.GrabaEnLista(l);
        EXPECT_FALSE(l.empty());
        TTodaLaEstructura copia;
        copia.Copia(e);
        EXPECT_EQ(copia.TotalBarras(), e.TotalBarras());
    }
}
