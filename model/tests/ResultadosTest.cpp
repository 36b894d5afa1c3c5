/*
 * These tests write a structure file and a results file side by side, let TTodaLaEstructura read
 * them, and then look at what reached its nodes and bars. The fixture holds the bytes of one sound
 * pair; a test saves them unchanged, cut or altered under the names it needs and calls
 * LeeResultados, which reads the structure first and then the results beside it. One test skips
 * the second file and hands lines straight to LeeLineasResultados. Along the way the tests fix two
 * rules: a damaged structure leaves the model without nodes or results, while a damaged results
 * file leaves the structure whole and takes no results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "model/Clases.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

class LeeResultados : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so one test never finds the files that another
        // left behind.
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name() /
                  "Obra.Nave";  // a folder with a dot and capitals
        fs::create_directories(carpeta);
        GrabaCadenaRegistro("SUBPRO", carpeta.string() + "/");
        // The previous notifier has to be kept, because guion is a member and dies with the
        // fixture; TearDown puts the old one back before that.
        anterior = plataforma::InstalaNotificador(&guion);
        // Both files are held in memory so that a test can save them under other names or in
        // altered form without touching the test data.
        kse = pruebas::LeeBytes(pruebas::DatosPrueba("rica.kse"));
        rfi = pruebas::LeeBytes(pruebas::DatosPrueba("resultados.rfi"));
    }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }

    fs::path carpeta;
    std::string kse, rfi;
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
};

// The Y components of the first n stations of a bar table entry.
std::vector<double> Estaciones(const TBarra& b, int tipo, int clave, int n) {
    std::vector<double> v;
    const TValoresPuntosBarra* e = b.TablaResultados(tipo).Busca(clave);
    // A key that is not in the table gives an empty vector, which is why callers check the size
    // before they index. n must not exceed the stations an entry holds, since it is not checked
    // here.
    for (int i = 0; e && i < n; ++i) v.push_back(e->Valores[i].Y);
    return v;
}

}  // namespace

TEST_F(LeeResultados, ElFicheroDeResultadosLlegaANudosYBarras) {
    pruebas::EscribeBytes(carpeta / "nave.kse", kse);
    pruebas::EscribeBytes(carpeta / "nave.rfi", rfi);  // the extension in another case
    TTodaLaEstructura e;
    ASSERT_EQ(e.LeeResultados(carpeta / "nave.kse"), 0);

    EXPECT_TRUE(e.ResultadoKSESegundoOrden);
    // Lines before RESULTADOS are not results.
    EXPECT_EQ(e.NudoPorNumero(1)->TotalDesplazamientos(), 0);
    const TNudo* n3 = e.NudoPorNumero(3);
    // ASSERT rather than EXPECT, here and below: the next lines dereference the pointer, so the
    // test must stop if the entry is absent.
    ASSERT_NE(n3->DaDesplazamiento(2, 0), nullptr);
    EXPECT_FLOAT_EQ(n3->DaDesplazamiento(2, 0)->X, 0.001f);
    EXPECT_FLOAT_EQ(n3->DaDesplazamiento(2, 0)->Y, -0.002f);
    EXPECT_FLOAT_EQ(n3->DaDesplazamiento(2, 1)->Z, 0.0015f);
    EXPECT_EQ(n3->TotalDesplazamientos(), 1);  // one entry per key, both kinds
    ASSERT_NE(e.NudoPorNumero(4)->DaDesplazamientoDinamico(1), nullptr);
    EXPECT_FLOAT_EQ(e.NudoPorNumero(4)->DaDesplazamientoDinamico(1)->Y, 0.2f);
    ASSERT_NE(e.NudoPorNumero(2)->DaDesplazamientoPandeo(1), nullptr);
    EXPECT_FLOAT_EQ(e.NudoPorNumero(2)->DaDesplazamientoPandeo(1)->Y, -0.3f);
    EXPECT_DOUBLE_EQ(e.CoeficienteCriticoPandeo(1), 7.5);
    EXPECT_DOUBLE_EQ(e.CoeficienteCriticoPandeo(2), 12);
    EXPECT_DOUBLE_EQ(e.FrecuenciaNatural(1), 12.5);

    const TBarra& b2 = *e.BarraPorNumero(2);
    // The arguments are the kind of result, the key and the number of stations. Station 21 reads
    // as 0 below, so the entry can be asked for it without the vector getting shorter.
    const auto flecha = Estaciones(b2, 6, 1, 22);
    ASSERT_EQ(flecha.size(), 22u);
    EXPECT_FLOAT_EQ(flecha[10], -0.01f);
    EXPECT_EQ(flecha[21], 0);
    EXPECT_EQ(b2.TablaResultados(7).Total(), 0);  // direction 2 stores nothing
    EXPECT_EQ(Estaciones(b2, 8, 1, 3), (std::vector<double>{0.5, 0.75, 0}));
    EXPECT_EQ(b2.MaximoPorcentajeTension(), 75);

    const TBarra& b3 = *e.BarraPorNumero(3);
    // Component 1 goes to kind 3, component 4 to kind 5; component 6 is none.
    const auto esfuerzo = Estaciones(b3, 3, 1, 30);
    ASSERT_EQ(esfuerzo.size(), 30u);
    EXPECT_EQ(esfuerzo[0], 1);
    EXPECT_EQ(esfuerzo[20], 21);
    EXPECT_EQ(esfuerzo[29], 0);
    EXPECT_FLOAT_EQ(Estaciones(b3, 5, 1, 1)[0], -2.5f);
    // Adding up the entries of all the kinds also catches a record stored under a kind that the
    // checks above do not look at.
    int total = 0;
    for (int t = 0; t < TiposResultadoBarra; ++t) total += b3.TablaResultados(t).Total();
    EXPECT_EQ(total, 3);  // kinds 3, 5 and 9
    EXPECT_FLOAT_EQ(Estaciones(b3, 9, 1, 1)[0], 1.25f);
}

TEST_F(LeeResultados, ElNombreDelFicheroDeResultados) {
    const struct { const char* estructura; const char* resultados; bool lee; } casos[] = {
        {"a.kse", "a.RFI", true}, {"b.KSE", "b.rfi", true}, {"c.Kse", "c.Rfi", true},
        {"d.kse", "D.RFI", false},  // only the extension changes
        {"e.kse", "e.kse.RFI", false},
        {"f.txt", "f.RFI", false},  // not a structure file name
    };
    // The return value is 0 in every case, because results that are not found are no error.
    // Whether they were read shows in node 3, which has one displacement entry after reading and
    // none otherwise. The "d" case needs a file system that tells capitals from small letters.
    for (const auto& c : casos) {
        pruebas::EscribeBytes(carpeta / c.estructura, kse);
        pruebas::EscribeBytes(carpeta / c.resultados, rfi);
        TTodaLaEstructura e;
        EXPECT_EQ(e.LeeResultados(carpeta / c.estructura), 0) << c.estructura;
        EXPECT_EQ(e.NudoPorNumero(3)->TotalDesplazamientos() == 1, c.lee) << c.estructura;
        fs::remove(carpeta / c.resultados);
    }
}

TEST_F(LeeResultados, SinModeloLimpioNoHayResultados) {
    // The sound structure gets one more node block whose record is not valid, so the fault comes
    // after everything else has been read correctly.
    pruebas::EscribeBytes(carpeta / "x.kse", kse + "NUDO\r\nRARO,1\r\nFIN\r\n");
    pruebas::EscribeBytes(carpeta / "x.RFI", rfi);
    TTodaLaEstructura e;
    EXPECT_NE(e.LeeResultados(carpeta / "x.kse"), 0);
    // A damaged model is not read at all, nor the results beside it.
    EXPECT_EQ(e.NudoPorNumero(3), nullptr);
    EXPECT_FALSE(e.ResultadoKSESegundoOrden);
}

TEST_F(LeeResultados, LineasSueltas) {
    pruebas::EscribeBytes(carpeta / "x.kse", kse);
    TTodaLaEstructura e;
    // Only the structure is loaded here; the result lines are then passed by hand, without the
    // checks made on a whole results file.
    ASSERT_EQ(e.LeeFichero(carpeta / "x.kse"), 0);
    // Without RESULTADOS only the last line is read.
    e.LeeLineasResultados({"DESPLAZAMIENTONUDO;3;1;0;1;1;1", "DESPLAZAMIENTONUDO;3;2;0;2;2;2"});
    EXPECT_EQ(e.NudoPorNumero(3)->DaDesplazamiento(1, 0), nullptr);
    ASSERT_NE(e.NudoPorNumero(3)->DaDesplazamiento(2, 0), nullptr);
    // A bar line with more values than stations keeps the first 30.
    std::string largo = "RESULTADOS\n";
    std::string linea = "ESFUERZOBARRA;1;4;0";
    // The fields before the values are bar, combination and component. The values run from 1 to
    // 45, so station i should hold i + 1 and the last one kept, station 29, holds 30.
    for (int i = 1; i <= 45; ++i) linea += ";" + std::to_string(i);
    e.LeeLineasResultados({"RESULTADOS", linea, "TENSIONBARRA;77;1", "DESPLAZAMIENTOPANDEO;1;77;1;1;1"});
    const auto v = Estaciones(*e.BarraPorNumero(1), 0, 4, 30);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[29], 30);
    // The same key again replaces the whole entry.
    e.LeeLineasResultados({"RESULTADOS", "ESFUERZOBARRA;1;4;0;7"});
    // Station 1 held 2 after the long line. It must be 0 now, which shows that the old values are
    // cleared and not just overwritten where new ones arrive.
    EXPECT_EQ(Estaciones(*e.BarraPorNumero(1), 0, 4, 2), (std::vector<double>{7, 0}));
    EXPECT_EQ(e.BarraPorNumero(1)->TablaResultados(0).Total(), 1);
}

TEST_F(LeeResultados, UnFicheroDanadoNoVaciaLaEstructura) {
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 azar(7);
    std::string basura(50000, '\0');
    for (char& c : basura) c = static_cast<char>(azar());
    // Three kinds of damage: random bytes, readable lines with impossible values, and a file cut
    // in half. In the second, 1e39 is beyond a float and -2147483649 is one below the smallest
    // 32-bit integer.
    const std::string casos[] = {
        basura,
        "RESULTADOS\nESFUERZOBARRA;1;1;1e39;1\nDESPLAZAMIENTONUDO;1;nan;0;1;2\nTENSIONBARRA;1;" +
            std::string(100000, '9') + "\nDESPLAZAMIENTOBARRA;;;;\n;;;;\nESFUERZOBARRA;1;-2147483649;-1;1\n",
        rfi.substr(0, rfi.size() / 2),
    };
    for (const std::string& caso : casos) {
        pruebas::EscribeBytes(carpeta / "x.kse", kse);
        pruebas::EscribeBytes(carpeta / "x.RFI", caso);
        TTodaLaEstructura e;
        EXPECT_EQ(e.LeeResultados(carpeta / "x.kse"), 0);
        EXPECT_EQ(e.TotalNudos(), 5);
        EXPECT_EQ(e.TotalBarras(), 5);
    }
}

// A damaged results file beside a sound structure: the structure is read, no
// result of the damaged file reaches it, and each fault is named with its line.
TEST_F(LeeResultados, UnFicheroDeResultadosDanadoSeNombraYNoSeLee) {
    // The last FIN is the closing line. Cutting there leaves complete records but no end mark,
    // which is how a file cut between two lines looks.
    const size_t fin = rfi.rfind("FIN");
    ASSERT_NE(fin, std::string::npos);
    const std::string cuerpo = rfi.substr(0, fin);  // every record, without FIN
    const struct {
        const char* nombre;
        // This member hides the fixture's rfi only inside the struct; the initialisers below still
        // build on the fixture's bytes.
        std::string rfi;
        // A fragment to be found in the first complaint, not its full text. Accented letters are
        // single bytes written as hex escapes; such an escape swallows any hex digit that follows
        // it.
        const char* queja;
    } casos[] = {
        {"cortado", cuerpo, "falta FIN al final"},
        {"bytes binarios", "RESULTADOS\r\nMODOCALCULO;1\r\n\x01\x02\x03\r\nFIN\r\n", "l\xEDnea 3: hay bytes que no son texto"},
        {"UTF-16", std::string("\xFF\xFER\0E\0S\0", 8), "l\xEDnea 1: hay bytes que no son texto"},
        {"sin RESULTADOS", "MODOCALCULO;1\r\nFIN\r\n", "falta la l\xEDnea RESULTADOS"},
        {"registro desconocido", "\r\nRESULTADOS\r\nMODOCALCULO;1\r\nESFUERZ0BARRA;3;1;1;1\r\nFIN\r\n",
         "l\xEDnea 4: registro desconocido \"ESFUERZ0BARRA\""},
        {"valor que no es un n\xFAmero", "RESULTADOS\r\nDESPLAZAMIENTONUDO;3;2;0;,001;x2;0\r\nFIN\r\n",
         "l\xEDnea 2: DESPLAZAMIENTONUDO, valor 5 (\"x2\") no es un n\xFAmero."},
        {"nan", "RESULTADOS\r\nTENSIONBARRA;2;nan\r\nFIN\r\n", "valor 2 (\"nan\") no es un n\xFAmero."},
        {"fuera de un real", "RESULTADOS\r\nESFUERZOBARRA;3;1;1;1e39\r\nFIN\r\n", "valor 4 (\"1e39\") no es un n\xFAmero."},
        {"barra no entera", "RESULTADOS\r\nESFUERZOBARRA;3.5;1;1;1\r\nFIN\r\n", "valor 1 (\"3.5\") no es un n\xFAmero entero."},
        {"combinaci\xF3n enorme", "RESULTADOS\r\nESFUERZOBARRA;3;-2147483649;1;1\r\nFIN\r\n", "no es un n\xFAmero entero."},
        {"faltan valores", "RESULTADOS\r\nDESPLAZAMIENTONUDO;3;2;0;1\r\nFIN\r\n",
         "l\xEDnea 2: DESPLAZAMIENTONUDO con 4 valores; necesita 6."},
        {"datos tras FIN", rfi + "ESFUERZOBARRA;3;1;1;1\r\n", "despu\xE9s de FIN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::EscribeBytes(carpeta / "x.kse", kse);
        pruebas::EscribeBytes(carpeta / "x.RFI", c.rfi);
        TTodaLaEstructura e;
        // The return value speaks for the structure alone; the fault in the results is reported
        // through ResultadosDanados and QuejasResultados.
        EXPECT_EQ(e.LeeResultados(carpeta / "x.kse"), 0);
        EXPECT_EQ(e.TotalBarras(), 5);
        EXPECT_EQ(e.ResultadosDanados, carpeta / "x.RFI");
        ASSERT_FALSE(e.QuejasResultados.empty());
        EXPECT_NE(e.QuejasResultados.front().find(c.queja), std::string::npos) << e.QuejasResultados.front();
        // Nothing of it was taken, not even the sound records before the fault.
        EXPECT_EQ(e.NudoPorNumero(3)->TotalDesplazamientos(), 0);
        EXPECT_FALSE(e.ResultadoKSESegundoOrden);
    }
    // The whole file again: no complaint, and the results are read.
    pruebas::EscribeBytes(carpeta / "x.RFI", rfi);
    TTodaLaEstructura e;
    EXPECT_EQ(e.LeeResultados(carpeta / "x.kse"), 0);
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(e.QuejasResultados.empty()) << e.QuejasResultados.front();
    EXPECT_TRUE(e.ResultadosDanados.empty());
    EXPECT_EQ(e.NudoPorNumero(3)->TotalDesplazamientos(), 1);
}
