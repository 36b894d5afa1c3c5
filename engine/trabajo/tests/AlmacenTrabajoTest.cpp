// The work-file store: what the stages write is read back from memory, reaches
// the disk once with the same bytes, and is there after an error; the switch
// writes through, the bound leaves the largest file on disk, and the other
// file calls (exists, size, remove, copy, rename) see the store.
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace motor;
namespace fs = std::filesystem;

namespace {

class AlmacenTrabajoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = pruebas::CarpetaTemporal() / ("almacen_" + std::string(info->name()));
        fs::remove_all(carpeta);
        fs::create_directories(carpeta / "TEMP");
        fs::create_directories(carpeta / "otra");
        trabajo = (carpeta / "TEMP").string() + "/";
        unsetenv(AlmacenTrabajo::kVariableEscrituraDirecta);
        unsetenv(AlmacenTrabajo::kVariablePresupuesto);
    }
    void TearDown() override {
        unsetenv(AlmacenTrabajo::kVariableEscrituraDirecta);
        unsetenv(AlmacenTrabajo::kVariablePresupuesto);
    }
    fs::path T(const char* nombre) const { return carpeta / "TEMP" / nombre; }
    bool EnDisco(const fs::path& f) const { return fs::exists(f); }

    fs::path carpeta;
    std::string trabajo;
};

int CodigoAlLeer(const fs::path& f, uint64_t pos, size_t n) {
    try {
        LeeBloque(f, pos, n, {"prueba"});
    } catch (const ErrorMotor& x) {
        return x.numero;
    }
    return 0;
}

}  // namespace

TEST_F(AlmacenTrabajoTest, LoEscritoSeLeeDeMemoriaYLlegaAlDiscoUnaVezConLosMismosBytes) {
    const std::string gap(8, '\0');
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EscribeBloque(T("ESFUE1"), 8, "abcd", {"prueba"});
        EscribeBloque(T("ESFUE1"), 2, "xy", {"prueba"});
        EscritorTexto t;
        t.Entero(7).Numero(1.5).FinLinea();
        t.Guarda(T("HIPOTE.20"), {"prueba"});
        {
            FicheroAbierto a(T("CARNU11"), {"prueba"});
            ASSERT_TRUE(a.Abierto());
            a.Escribe(4, "zz", {"prueba"});
            EXPECT_EQ(a.Lee(0, 6, {"prueba"}), std::string("\0\0\0\0zz", 6));
        }

        EXPECT_FALSE(EnDisco(T("ESFUE1")));
        EXPECT_FALSE(EnDisco(T("HIPOTE.20")));
        EXPECT_FALSE(EnDisco(T("CARNU11")));
        EXPECT_EQ(LeeBloque(T("ESFUE1"), 0, 12, {"prueba"}), std::string("\0\0xy\0\0\0\0abcd", 12));
        EXPECT_EQ(FicheroLeido(T("ESFUE1")).Lee(8, 4, {"prueba"}), "abcd");
        auto l = LectorCampos::Abre(T("HIPOTE.20"), {"prueba"});
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Entero16(), 7);
        EXPECT_EQ(l->Doble(), 1.5);
        // Names match without case, as on disk.
        EXPECT_EQ(LeeBloque(T("esfue1"), 8, 4, {"prueba"}), "abcd");
        EXPECT_TRUE(AlmacenTrabajo::Existe(T("ESFUE1")));
        EXPECT_EQ(AlmacenTrabajo::Tamano(T("ESFUE1")), 12u);
        s.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1")), std::string("\0\0xy\0\0\0\0abcd", 12));
    EXPECT_EQ(pruebas::LeeBytes(T("HIPOTE.20")), "7,1.5\r\n");
    EXPECT_EQ(pruebas::LeeBytes(T("CARNU11")), std::string("\0\0\0\0zz", 6));
    EXPECT_FALSE(EnDisco(T("esfue1")));  // one file, in the spelling it was written with
}

// Readers after the first take the numbers of the same bytes as it took them:
// the same values and the same places after them, whatever each reads between
// (texts, lines passed over, blanks); bytes written again are read anew.
TEST_F(AlmacenTrabajoTest, LosLectoresDeLosMismosBytesLeenLoMismoYLosBytesNuevosSeLeenDeNuevo) {
    AlmacenTrabajo::Sesion s({trabajo});
    const fs::path f = T("CARBA1.20");
    EscritorTexto::DeLineas("1.5,2,  3\r\n\"x\",4e2\r\n  5 ,-6.25\r\n").Guarda(f, {"prueba"});
    auto primero = LectorCampos::Abre(f, {"prueba"});
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero->Doble(), 1.5);
    EXPECT_EQ(primero->Doble(), 2);
    EXPECT_EQ(primero->Doble(), 3);
    EXPECT_EQ(primero->Texto(), "x");
    EXPECT_EQ(primero->Doble(), 400);
    EXPECT_EQ(primero->Doble(), 5);
    EXPECT_EQ(primero->Doble(), -6.25);
    EXPECT_FALSE(primero->HayDatos());

    auto segundo = LectorCampos::Abre(f, {"prueba"});
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->Doble(), 1.5);
    EXPECT_EQ(segundo->Texto(), "2");
    EXPECT_EQ(segundo->Doble(), 3);
    segundo->SaltaLinea();  // the 3 ended its line: nothing passed over
    EXPECT_EQ(segundo->Texto(), "x");
    segundo->SaltaLinea();
    EXPECT_TRUE(segundo->HayDatos());
    EXPECT_EQ(segundo->Doble(), 5);
    EXPECT_EQ(segundo->Doble(), -6.25);
    EXPECT_FALSE(segundo->HayDatos());

    // Written in place, then replaced whole.
    EscribeBloque(f, 0, "7", {"prueba"});
    auto tercero = LectorCampos::Abre(f, {"prueba"});
    ASSERT_TRUE(tercero);
    EXPECT_EQ(tercero->Doble(), 7.5);
    EXPECT_EQ(tercero->Doble(), 2);
    EscritorTexto::DeLineas("8,9\r\n").Guarda(f, {"prueba"});
    auto cuarto = LectorCampos::Abre(f, {"prueba"});
    ASSERT_TRUE(cuarto);
    EXPECT_EQ(cuarto->Doble(), 8);
    EXPECT_EQ(cuarto->Doble(), 9);
    EXPECT_FALSE(cuarto->HayDatos());
    // The reader opened before keeps the bytes it was opened on.
    EXPECT_EQ(tercero->Doble(), 3);
}

// Numbers taken in a block read as the same numbers taken one at a time do,
// first from the bytes and then as kept by an earlier reader, whatever stands
// among them (blanks, a quoted number with a comma, an empty field, a text
// read between two blocks); the block stops where the data end, and the
// reading goes on from where it left it.
TEST_F(AlmacenTrabajoTest, UnBloqueDeNumerosLeeLoQueLeenLosNumerosUnoAUno) {
    AlmacenTrabajo::Sesion s({trabajo});
    const fs::path f = T("DESPNUDO.20");
    const std::string bytes =
        "-0.0003387172\r\n5.961195e-19\r\n  7 ,\"2,5\",,1D2\r\n\"x\",12345678901234567890,.5\r\n3\r\n\x1A" "9";
    EscritorTexto::DeLineas(bytes).Guarda(f, {"prueba"});
    // One at a time, without the store: the reference.
    LectorCampos uno(bytes, {"prueba"});
    std::vector<double> esperados;
    for (int k = 0; k < 6; ++k) esperados.push_back(uno.Numero());
    EXPECT_EQ(uno.Texto(), "x");
    while (uno.HayDatos()) esperados.push_back(uno.Numero());
    ASSERT_EQ(esperados.size(), 9u);
    for (int lectura = 0; lectura < 3; ++lectura) {
        auto l = LectorCampos::Abre(f, {"prueba"});
        ASSERT_TRUE(l);
        std::vector<double> v(20, -1.0);
        // The third reader reads the first number alone, the block after it.
        const size_t antes = lectura == 2 ? 1 : 0;
        if (antes) v[0] = l->Numero();
        ASSERT_EQ(l->Numeros(v.data() + antes, 6 - antes), 6 - antes) << lectura;
        EXPECT_EQ(l->Texto(), "x") << lectura;
        EXPECT_EQ(l->Numeros(v.data() + 6, 14), 3u) << lectura;
        EXPECT_FALSE(l->HayDatos());
        for (size_t k = 0; k < esperados.size(); ++k)
            EXPECT_EQ(std::bit_cast<uint64_t>(v[k]), std::bit_cast<uint64_t>(esperados[k])) << lectura << " " << k;
    }
}

TEST_F(AlmacenTrabajoTest, UnFicheroQueYaEstabaSeLeeYSeCompletaSinPerderSusBytes) {
    pruebas::EscribeBytes(T("NUDOS1.20"), "0123456789");
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EXPECT_EQ(LeeBloque(T("NUDOS1.20"), 3, 4, {"prueba"}), "3456");
        EscribeBloque(T("NUDOS1.20"), 12, "AB", {"prueba"});
        EXPECT_EQ(pruebas::LeeBytes(T("NUDOS1.20")), "0123456789");  // not yet
    }
    EXPECT_EQ(pruebas::LeeBytes(T("NUDOS1.20")), std::string("0123456789\0\0AB", 14));
}

// A view is the store's own bytes, not a copy: it keeps them as they were
// while the file is written in place, at its end or replaced whole, and the
// file's readers see the new bytes. Outside a session it views what the disk
// gave; the errors are those of the copying reads.
TEST_F(AlmacenTrabajoTest, UnaVistaConservaLosBytesLeidosAunqueElFicheroCambie) {
    pruebas::EscribeBytes(T("NUDOS1.20"), "0123456789");
    {
        AlmacenTrabajo::Sesion s({trabajo});
        AlmacenTrabajo::Vista entera, trozo, hasta;
        ASSERT_EQ(AlmacenTrabajo::LeeVistaEntera(T("NUDOS1.20"), entera), 0);
        ASSERT_EQ(AlmacenTrabajo::LeeVista(T("NUDOS1.20"), 3, 4, trozo), 0);
        ASSERT_EQ(AlmacenTrabajo::LeeVistaHasta(T("NUDOS1.20"), 8, 10, hasta), 0);
        EXPECT_EQ(entera.bytes, "0123456789");
        EXPECT_EQ(trozo.bytes, "3456");
        EXPECT_EQ(hasta.bytes, "89");
        AlmacenTrabajo::Vista enMedio;
        ASSERT_EQ(AlmacenTrabajo::LeeVistaEntera(T("NUDOS1.20"), enMedio), 0);
        EscribeBloque(T("NUDOS1.20"), 4, "xy", {"prueba"});
        AlmacenTrabajo::Vista alFinal;
        ASSERT_EQ(AlmacenTrabajo::LeeVistaEntera(T("NUDOS1.20"), alFinal), 0);
        EscribeBloque(T("NUDOS1.20"), 10, "AB", {"prueba"});
        AlmacenTrabajo::Vista antesDeGuardar;
        ASSERT_EQ(AlmacenTrabajo::LeeVistaEntera(T("NUDOS1.20"), antesDeGuardar), 0);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("NUDOS1.20"), std::string_view("nuevo")), 0);
        EXPECT_EQ(entera.bytes, "0123456789");
        EXPECT_EQ(trozo.bytes, "3456");
        EXPECT_EQ(enMedio.bytes, "0123456789");
        EXPECT_EQ(alFinal.bytes, "0123xy6789");
        EXPECT_EQ(antesDeGuardar.bytes, "0123xy6789AB");
        EXPECT_EQ(LeeBloque(T("NUDOS1.20"), 0, 5, {"prueba"}), "nuevo");
        // A reader of fields takes the view too.
        auto l = LectorCampos::Abre(T("NUDOS1.20"), {"prueba"});
        ASSERT_TRUE(l);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("NUDOS1.20"), std::string_view("otro")), 0);
        EXPECT_EQ(l->Texto(), "nuevo");
        AlmacenTrabajo::Vista corta;
        EXPECT_EQ(AlmacenTrabajo::LeeVista(T("NUDOS1.20"), 2, 5, corta), AlmacenTrabajo::kCorto);
        EXPECT_EQ(AlmacenTrabajo::LeeVistaEntera(T("FALTA.20"), corta), ENOENT);
        s.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(T("NUDOS1.20")), "otro");
    AlmacenTrabajo::Vista disco;
    ASSERT_EQ(AlmacenTrabajo::LeeVista(T("NUDOS1.20"), 1, 2, disco), 0);
    EXPECT_EQ(disco.bytes, "tr");
    EXPECT_EQ(AlmacenTrabajo::LeeVista(T("NUDOS1.20"), 2, 5, disco), AlmacenTrabajo::kCorto);
    ASSERT_EQ(AlmacenTrabajo::LeeVistaHasta(T("NUDOS1.20"), 2, 5, disco), 0);
    EXPECT_EQ(disco.bytes, "ro");
    EXPECT_EQ(AlmacenTrabajo::LeeVistaEntera(T("FALTA.20"), disco), ENOENT);
}

// A stage that reads a file and writes it back unchanged (whole, or a record
// at a time) leaves nothing to write: the disk is not touched at the end. What
// it writes different still reaches the disk. (The disk's bytes are changed
// behind the store's back to see which files it writes.)
TEST_F(AlmacenTrabajoTest, LoReescritoConLosMismosBytesNoVuelveAlDisco) {
    pruebas::EscribeBytes(T("BARRAS.20"), "0123456789");
    pruebas::EscribeBytes(T("NUDOS.20"), "0,1\r\n");
    pruebas::EscribeBytes(T("CARBA1.20"), "7,8\r\n");
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EXPECT_EQ(LeeBloque(T("BARRAS.20"), 0, 10, {"prueba"}), "0123456789");
        EscribeBloque(T("BARRAS.20"), 2, "23", {"prueba"});
        EscribeBloque(T("BARRAS.20"), 8, "89", {"prueba"});
        std::string nudos;
        ASSERT_EQ(AlmacenTrabajo::LeeEntero(T("NUDOS.20"), nudos), 0);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("NUDOS.20"), std::string_view(nudos)), 0);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("NUDOS.20"), std::string(nudos)), 0);
        std::string cargas;
        ASSERT_EQ(AlmacenTrabajo::LeeEntero(T("CARBA1.20"), cargas), 0);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("CARBA1.20"), std::string_view("7,9\r\n")), 0);
        ASSERT_EQ(AlmacenTrabajo::Guarda(T("CARBA1.20"), std::string_view(cargas)), 0);  // changed, then back
        for (const char* f : {"BARRAS.20", "NUDOS.20", "CARBA1.20"}) pruebas::EscribeBytes(T(f), "otro");
    }
    EXPECT_EQ(pruebas::LeeBytes(T("BARRAS.20")), "otro");
    EXPECT_EQ(pruebas::LeeBytes(T("NUDOS.20")), "otro");
    EXPECT_EQ(pruebas::LeeBytes(T("CARBA1.20")), "7,8\r\n");

    // One record different among the same ones: the whole file is written.
    pruebas::EscribeBytes(T("BARRAS.20"), "0123456789");
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EXPECT_EQ(LeeBloque(T("BARRAS.20"), 0, 10, {"prueba"}), "0123456789");
        EscribeBloque(T("BARRAS.20"), 0, "01", {"prueba"});
        EscribeBloque(T("BARRAS.20"), 4, "X", {"prueba"});
        EscribeBloque(T("BARRAS.20"), 8, "89", {"prueba"});
        pruebas::EscribeBytes(T("BARRAS.20"), "otro");
    }
    EXPECT_EQ(pruebas::LeeBytes(T("BARRAS.20")), "0123X56789");
}

TEST_F(AlmacenTrabajoTest, LosErroresDeLecturaSonLosDelDiscoConYSinAlmacen) {
    for (bool conAlmacen : {false, true}) {
        fs::remove(T("CORTO"));
        std::optional<AlmacenTrabajo::Sesion> s;
        if (conAlmacen) s.emplace(std::vector<std::string>{trabajo});
        EscribeBloque(T("CORTO"), 0, "abc", {"prueba"});
        EXPECT_EQ(CodigoAlLeer(T("FALTA"), 0, 4), static_cast<int>(CodigoError::FicheroNoExiste)) << conAlmacen;
        EXPECT_EQ(CodigoAlLeer(T("CORTO"), 2, 4), static_cast<int>(CodigoError::LecturaTrasElFinal)) << conAlmacen;
        EXPECT_EQ(CodigoAlLeer(T("CORTO"), 9, 1), static_cast<int>(CodigoError::LecturaTrasElFinal)) << conAlmacen;
        EXPECT_EQ(CodigoAlLeer(T("CORTO"), 0, 3), 0) << conAlmacen;
        EXPECT_FALSE(LectorCampos::Abre(T("FALTA"), {"prueba"})) << conAlmacen;
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("FALTA"))) << conAlmacen;
        EXPECT_FALSE(AlmacenTrabajo::Tamano(T("FALTA"))) << conAlmacen;
    }
}

TEST_F(AlmacenTrabajoTest, FueraDeLasCarpetasDelCalculoTodoVaAlDisco) {
    AlmacenTrabajo::Sesion s({trabajo});
    const fs::path usuario = carpeta / "otra" / "ESFUE1";
    EscribeBloque(usuario, 0, "abc", {"prueba"});
    EscritorTexto().Entero(1).Guarda(carpeta / "otra" / "TABLA", {"prueba"});
    EXPECT_EQ(pruebas::LeeBytes(usuario), "abc");
    EXPECT_TRUE(EnDisco(carpeta / "otra" / "TABLA"));
    EXPECT_EQ(AlmacenTrabajo::BytesRetenidos(), 0u);
}

// A frame's deflections (DEFORMA.<frame>), which only the drawings read after
// the calculation, reach the disk as they are written, in any case of their
// name; the frame's other files stay held, and a name that merely begins like
// it is held as well.
TEST_F(AlmacenTrabajoTest, LaDeformadaVaAlDiscoAlMomento) {
    AlmacenTrabajo::Sesion s({trabajo});
    for (const char* nombre : {"DEFORMA.20", "deforma.3"}) {
        SCOPED_TRACE(nombre);
        EscritorTexto().Entero(1).FinLinea().Guarda(T(nombre), {"prueba"});
        EXPECT_EQ(pruebas::LeeBytes(T(nombre)), "1\r\n");
    }
    for (const char* nombre : {"REACIO.20", "DEFORMADA.20", "DEFORMA"}) {
        SCOPED_TRACE(nombre);
        EscritorTexto().Entero(2).FinLinea().Guarda(T(nombre), {"prueba"});
        EXPECT_FALSE(EnDisco(T(nombre)));
    }
    s.Termina();
    EXPECT_EQ(pruebas::LeeBytes(T("REACIO.20")), "2\r\n");
}

// A file that stays after the run and is written whole is held only while it
// is small; a calculation copy of the work folder, whatever its size; a file
// written a record at a time, which a stage may write again, as well. A copy's
// name in the project folder is another file (BARRAS.20 is the frame's bars
// there, cycle 20's copy in the work folder). The bytes on disk are those written.
TEST_F(AlmacenTrabajoTest, UnFicheroEnteroQueQuedaTrasElCalculoPasadoElTamanoVaAlDiscoYUnaCopiaNo) {
    fs::create_directories(carpeta / "PROYEC20");
    const std::string proyecto = (carpeta / "PROYEC20").string() + "/";
    const fs::path P = carpeta / "PROYEC20";
    const size_t grande = AlmacenTrabajo::kMayorPermanente + 1000;
    std::string bytes(grande, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    struct Caso {
        fs::path fichero;
        bool entero;   // written whole, else a record at a time
        bool enDisco;  // during the session, once past the size
    };
    const Caso casos[] = {
        {T("ESFUE1"), true, false},         {T("esfuerzos.tmp"), true, false}, {T("BARRAS.20"), true, false},
        {T("ZFUAPO1.20"), false, false},    {T("TENSIONES"), true, true},      {P / "BARRAS.20", true, true},
        {P / "ESFUE1", true, true},         {P / "DESPNUDO.20", true, true},   {P / "BARRAS.20", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero.string() + (c.entero ? " entero" : " por registros"));
        fs::remove(c.fichero);
        AlmacenTrabajo::Sesion s({trabajo, proyecto});
        // Small, every file is held.
        EscribeBloque(c.fichero, 0, "abc", {"prueba"});
        EXPECT_FALSE(EnDisco(c.fichero));
        if (c.entero) {
            ASSERT_EQ(AlmacenTrabajo::Guarda(c.fichero, bytes), 0);
        } else {
            for (size_t pos = 0; pos < grande; pos += 65536)
                EscribeBloque(c.fichero, pos, std::string_view(bytes).substr(pos, 65536), {"prueba"});
        }
        EXPECT_EQ(EnDisco(c.fichero), c.enDisco);
        EXPECT_EQ(LeeBloque(c.fichero, grande - 5, 5, {"prueba"}), bytes.substr(grande - 5));
        s.Termina();
        EXPECT_EQ(pruebas::LeeBytes(c.fichero), bytes);
    }
}

// Removing a file that is nowhere answers false and leaves nothing behind, held or on disk.
TEST_F(AlmacenTrabajoTest, BorrarLoQueNoHayNoHaceNada) {
    for (const bool sesion : {false, true}) {
        SCOPED_TRACE(sesion ? "con almacén" : "sin almacén");
        std::optional<AlmacenTrabajo::Sesion> s;
        if (sesion) s.emplace(std::vector<std::string>{trabajo});
        EXPECT_FALSE(AlmacenTrabajo::Borra(T("ESFUE7")));
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("ESFUE7")));
        EXPECT_FALSE(AlmacenTrabajo::Tamano(T("ESFUE7")));
        std::string bytes;
        EXPECT_EQ(AlmacenTrabajo::LeeEntero(T("ESFUE7"), bytes), ENOENT);
        EscribeBloque(T("Esfue7"), 0, "x", {"prueba"});
        EXPECT_TRUE(AlmacenTrabajo::Borra(T("ESFUE7")));  // in another case
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("esfue7")));
        if (s) s->Termina();
        EXPECT_TRUE(fs::is_empty(carpeta / "TEMP"));
    }
}

// Which files a session keeps is its own folders' business: a path one session
// kept goes straight to disk in the next, which keeps another folder.
TEST_F(AlmacenTrabajoTest, CadaSesionGuardaSoloSusCarpetas) {
    const fs::path fuera = carpeta / "otra" / "ESFUE1";
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EscribeBloque(T("ESFUE1"), 0, "uno", {"prueba"});
        EscribeBloque(fuera, 0, "fuera", {"prueba"});
        EXPECT_FALSE(EnDisco(T("ESFUE1")));
        EXPECT_EQ(pruebas::LeeBytes(fuera), "fuera");
    }
    {
        AlmacenTrabajo::Sesion s({(carpeta / "otra").string() + "/"});
        EscribeBloque(T("ESFUE1"), 0, "dos", {"prueba"});
        EscribeBloque(fuera, 0, "dentro", {"prueba"});
        EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1")), "dos");
        EXPECT_EQ(pruebas::LeeBytes(fuera), "fuera");
        EXPECT_EQ(LeeBloque(fuera, 0, 6, {"prueba"}), "dentro");
    }
    EXPECT_EQ(pruebas::LeeBytes(fuera), "dentro");
}

// A writer's last use hands its text over: kept by the store it is the same
// bytes; a file the store does not keep still gets the whole text on disk.
TEST_F(AlmacenTrabajoTest, UnTextoEntregadoSinCopiaLlegaEntero) {
    const std::string lineas = "1,2.5\r\n3,4\r\n";
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EscritorTexto::DeLineas(lineas).Guarda(T("DEFORMA"), {"prueba"});
        EscritorTexto::DeLineas(lineas).Guarda(carpeta / "otra" / "DEFORMA", {"prueba"});
        EXPECT_FALSE(EnDisco(T("DEFORMA")));
        EXPECT_EQ(AlmacenTrabajo::BytesRetenidos(), lineas.size());
        EXPECT_EQ(pruebas::LeeBytes(carpeta / "otra" / "DEFORMA"), lineas);
        s.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(T("DEFORMA")), lineas);
    // Past the bound the file goes to disk: the text must not have been taken before.
    setenv(AlmacenTrabajo::kVariablePresupuesto, "0", 1);
    const std::string grande(200000, 'x');
    AlmacenTrabajo::Sesion s({trabajo});
    EscritorTexto::DeLineas(grande).Guarda(T("DEFORMA"), {"prueba"});
    EXPECT_EQ(pruebas::LeeBytes(T("DEFORMA")), grande);
}

TEST_F(AlmacenTrabajoTest, BorrarCopiarYRenombrarVenLoQueGuardaElAlmacen) {
    pruebas::EscribeBytes(T("VIEJO"), "en disco");
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EscribeBloque(T("ESFUE1"), 0, "uno", {"prueba"});
        // A copy and a rename of files that are only in memory.
        EXPECT_EQ(AlmacenTrabajo::Copia(T("ESFUE1"), T("ESFUE1.0")), 0);
        EXPECT_EQ(AlmacenTrabajo::Renombra(T("ESFUE1"), T("ESFUE.1")), 0);
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("ESFUE1")));
        EXPECT_EQ(LeeBloque(T("ESFUE.1"), 0, 3, {"prueba"}), "uno");
        EXPECT_EQ(LeeBloque(T("ESFUE1.0"), 0, 3, {"prueba"}), "uno");
        // Removing a file that is on disk and held: gone from both, and it does not come back at the end.
        EXPECT_EQ(LeeBloque(T("VIEJO"), 0, 2, {"prueba"}), "en");
        EXPECT_TRUE(AlmacenTrabajo::Borra(T("VIEJO")));
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("VIEJO")));
        EXPECT_FALSE(EnDisco(T("VIEJO")));
        EXPECT_EQ(CodigoAlLeer(T("VIEJO"), 0, 1), static_cast<int>(CodigoError::FicheroNoExiste));
        // A missing source is said as the disk says it.
        EXPECT_EQ(AlmacenTrabajo::Copia(T("FALTA"), T("OTRO")), ENOENT);
        EXPECT_FALSE(AlmacenTrabajo::Existe(T("OTRO")));
        // Removed while held, then written again: a new file.
        EXPECT_TRUE(AlmacenTrabajo::Borra(T("ESFUE1.0")));
        EscribeBloque(T("ESFUE1.0"), 0, "z", {"prueba"});
    }
    EXPECT_FALSE(EnDisco(T("VIEJO")));
    EXPECT_FALSE(EnDisco(T("ESFUE1")));
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUE.1")), "uno");
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1.0")), "z");
}

// A copy of a held file and its source go their own ways: a write to either,
// in place or at the end, and a replacement, leave the other as it was, in
// memory and on disk.
TEST_F(AlmacenTrabajoTest, UnaCopiaYSuOrigenCambianCadaUnoPorSuLado) {
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EscribeBloque(T("ORIGEN"), 0, "abcdef", {"prueba"});
        ASSERT_EQ(AlmacenTrabajo::Copia(T("ORIGEN"), T("COPIA1")), 0);
        ASSERT_EQ(AlmacenTrabajo::Copia(T("ORIGEN"), T("COPIA2")), 0);
        EscribeBloque(T("ORIGEN"), 1, "X", {"prueba"});
        EscribeBloque(T("COPIA1"), 6, "gh", {"prueba"});
        EXPECT_EQ(AlmacenTrabajo::Guarda(T("COPIA2"), std::string_view("nuevo")), 0);
        EXPECT_EQ(LeeBloque(T("ORIGEN"), 0, 6, {"prueba"}), "aXcdef");
        EXPECT_EQ(LeeBloque(T("COPIA1"), 0, 8, {"prueba"}), "abcdefgh");
        EXPECT_EQ(LeeBloque(T("COPIA2"), 0, 5, {"prueba"}), "nuevo");
        s.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(T("ORIGEN")), "aXcdef");
    EXPECT_EQ(pruebas::LeeBytes(T("COPIA1")), "abcdefgh");
    EXPECT_EQ(pruebas::LeeBytes(T("COPIA2")), "nuevo");
}

// A held file's version changes with every write, replacement, copy over it or
// rename onto it, even when the bytes come out the same, and never comes back;
// a file not held (before its first use, removed, outside a session) has none.
TEST_F(AlmacenTrabajoTest, LaVersionCambiaConCadaCambioYNoSeRepite) {
    pruebas::EscribeBytes(T("DISCO"), "abc");
    std::vector<uint64_t> vistas;
    auto nueva = [&](const fs::path& f) {
        const std::optional<uint64_t> v = AlmacenTrabajo::Version(f);
        EXPECT_TRUE(v.has_value());
        if (!v) return;
        for (uint64_t w : vistas) EXPECT_NE(*v, w);
        vistas.push_back(*v);
    };
    EXPECT_FALSE(AlmacenTrabajo::Version(T("DISCO")));
    {
        AlmacenTrabajo::Sesion s({trabajo});
        EXPECT_FALSE(AlmacenTrabajo::Version(T("DISCO")));  // not read yet
        EXPECT_EQ(LeeBloque(T("DISCO"), 0, 3, {"prueba"}), "abc");
        nueva(T("DISCO"));
        const auto leida = AlmacenTrabajo::Version(T("DISCO"));
        EXPECT_EQ(LeeBloque(T("DISCO"), 1, 2, {"prueba"}), "bc");
        AlmacenTrabajo::Preve(T("DISCO"), 100);
        EXPECT_EQ(AlmacenTrabajo::Version(T("disco")), leida);  // reading and making room change nothing
        EscribeBloque(T("DISCO"), 0, "a", {"prueba"});  // the same byte again
        nueva(T("DISCO"));
        EXPECT_EQ(AlmacenTrabajo::Guarda(T("DISCO"), std::string_view("xyz")), 0);
        nueva(T("DISCO"));
        EXPECT_EQ(AlmacenTrabajo::Guarda(T("DISCO"), std::string("xyz")), 0);
        nueva(T("DISCO"));
        EXPECT_EQ(AlmacenTrabajo::Copia(T("DISCO"), T("COPIA")), 0);
        nueva(T("COPIA"));
        EXPECT_EQ(AlmacenTrabajo::Renombra(T("COPIA"), T("NUEVO")), 0);
        EXPECT_FALSE(AlmacenTrabajo::Version(T("COPIA")));
        nueva(T("NUEVO"));
        EXPECT_TRUE(AlmacenTrabajo::Borra(T("NUEVO")));
        EXPECT_FALSE(AlmacenTrabajo::Version(T("NUEVO")));
        EXPECT_FALSE(AlmacenTrabajo::Version(carpeta / "otra" / "FUERA"));
    }
    EXPECT_FALSE(AlmacenTrabajo::Version(T("DISCO")));
    // The same file in a later session: read again, a version not seen before.
    AlmacenTrabajo::Sesion s({trabajo});
    EXPECT_EQ(LeeBloque(T("DISCO"), 0, 3, {"prueba"}), "xyz");
    nueva(T("DISCO"));
}

TEST_F(AlmacenTrabajoTest, ConElInterruptorCadaFicheroLlegaAlDiscoAlMomento) {
    setenv(AlmacenTrabajo::kVariableEscrituraDirecta, "1", 1);
    AlmacenTrabajo::Sesion s({trabajo});
    EXPECT_FALSE(AlmacenTrabajo::Activo());
    EscribeBloque(T("ESFUE1"), 0, "abc", {"prueba"});
    EscritorTexto().Entero(3).Guarda(T("HIPOTE.20"), {"prueba"});
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1")), "abc");
    EXPECT_EQ(pruebas::LeeBytes(T("HIPOTE.20")), "3");
    EXPECT_EQ(AlmacenTrabajo::BytesRetenidos(), 0u);
}

TEST_F(AlmacenTrabajoTest, UnErrorDejaEnDiscoLoQueElCalculoHabiaEscrito) {
    try {
        AlmacenTrabajo::Sesion s({trabajo});
        EscribeBloque(T("ESFUE1"), 0, "antes del error", {"prueba"});
        EscritorTexto().Entero(5).Guarda(T("ERROR1.20"), {"prueba"});
        EXPECT_FALSE(EnDisco(T("ESFUE1")));
        throw ErrorMotor("prueba", CodigoError::FueraDeRango);
    } catch (const ErrorMotor&) {
    }
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1")), "antes del error");
    EXPECT_EQ(pruebas::LeeBytes(T("ERROR1.20")), "5");
    EXPECT_FALSE(AlmacenTrabajo::Activo());
}

TEST_F(AlmacenTrabajoTest, PasadoElLimiteElFicheroMayorQuedaEnDiscoYSigueAhi) {
    setenv(AlmacenTrabajo::kVariablePresupuesto, "1", 1);
    AlmacenTrabajo::Sesion s({trabajo});
    EscribeBloque(T("PEQUENO"), 0, "p", {"prueba"});
    const std::string grande(1500000, 'g');
    EscribeBloque(T("INFOBAR"), 0, grande, {"prueba"});
    // The large file went to disk whole; the small one stays in memory.
    EXPECT_EQ(pruebas::LeeBytes(T("INFOBAR")), grande);
    EXPECT_FALSE(EnDisco(T("PEQUENO")));
    EXPECT_LE(AlmacenTrabajo::BytesRetenidos(), size_t{1} << 20);
    // And is written in place from then on.
    EscribeBloque(T("INFOBAR"), 0, "h", {"prueba"});
    EXPECT_EQ(pruebas::LeeBytes(T("INFOBAR")).substr(0, 2), "hg");
    EXPECT_EQ(LeeBloque(T("INFOBAR"), 0, 2, {"prueba"}), "hg");
    // A file larger than the bound, written beside its name and renamed over a held one.
    EscribeBloque(T("ESFUERZOS"), 0, "viejo", {"prueba"});
    EscribeBloque(T("ESFUERZOS.tmp"), 0, grande, {"prueba"});
    EXPECT_EQ(AlmacenTrabajo::Renombra(T("ESFUERZOS.tmp"), T("ESFUERZOS")), 0);
    EXPECT_FALSE(AlmacenTrabajo::Existe(T("ESFUERZOS.tmp")));
    EXPECT_EQ(AlmacenTrabajo::Tamano(T("ESFUERZOS")), grande.size());
    EXPECT_EQ(LeeBloque(T("ESFUERZOS"), 0, 3, {"prueba"}), "ggg");
    EXPECT_LE(AlmacenTrabajo::BytesRetenidos(), size_t{1} << 20);
    s.Termina();
    EXPECT_EQ(pruebas::LeeBytes(T("PEQUENO")), "p");
    EXPECT_EQ(pruebas::LeeBytes(T("ESFUERZOS")), grande);
    EXPECT_FALSE(EnDisco(T("ESFUERZOS.tmp")));
}

// A file announced past the bound is on disk from then on, with what was held
// of it; one announced within it stays held, and announcing creates nothing
// (a file announced before it exists holds what is written to it, no more).
TEST_F(AlmacenTrabajoTest, UnFicheroPrevistoMayorQueElLimiteVaAlDiscoDesdeElPrincipio) {
    setenv(AlmacenTrabajo::kVariablePresupuesto, "1", 1);
    AlmacenTrabajo::Sesion s({trabajo});
    EscribeBloque(T("INFOBAR"), 0, "abc", {"prueba"});
    EscribeBloque(T("FLVIGCOM"), 0, "xyz", {"prueba"});
    AlmacenTrabajo::Preve(T("INFOBAR"), 2 << 20);
    AlmacenTrabajo::Preve(T("FLVIGCOM"), 1000);
    AlmacenTrabajo::Preve(T("FLSEGORD"), 1000);
    AlmacenTrabajo::Preve(T("ESFUERZOS.tmp"), 2 << 20);
    EXPECT_EQ(pruebas::LeeBytes(T("INFOBAR")), "abc");
    EscribeBloque(T("INFOBAR"), 3, "def", {"prueba"});
    EXPECT_EQ(pruebas::LeeBytes(T("INFOBAR")), "abcdef");
    EXPECT_FALSE(EnDisco(T("FLVIGCOM")));
    EXPECT_FALSE(AlmacenTrabajo::Existe(T("FLSEGORD")));
    EXPECT_FALSE(AlmacenTrabajo::Existe(T("ESFUERZOS.tmp")));
    EXPECT_EQ(AlmacenTrabajo::BytesRetenidos(), 3u);
    // Written after it was announced: its bytes are those written, no more.
    EscribeBloque(T("FLSEGORD"), 0, "uno", {"prueba"});
    EscribeBloque(T("FLSEGORD"), 5, "dos", {"prueba"});
    EXPECT_EQ(AlmacenTrabajo::Tamano(T("FLSEGORD")), 8u);
    EXPECT_EQ(AlmacenTrabajo::BytesRetenidos(), 11u);
    s.Termina();
    EXPECT_EQ(pruebas::LeeBytes(T("FLVIGCOM")), "xyz");
    EXPECT_EQ(pruebas::LeeBytes(T("FLSEGORD")), std::string("uno\0\0dos", 8));
}

TEST_F(AlmacenTrabajoTest, UnaEtapaQueVaAlDiscoLoEncuentraTodoYSusCambiosSeVenDespues) {
    AlmacenTrabajo::Sesion s({trabajo});
    EscribeBloque(T("ESFUE1"), 0, "memoria", {"prueba"});
    {
        const AlmacenTrabajo::Suspension enDisco;
        EXPECT_EQ(pruebas::LeeBytes(T("ESFUE1")), "memoria");
        // What such a stage does on disk by itself.
        pruebas::EscribeBytes(T("ESFUE1"), "disco");
        fs::remove(T("HIPOTE.20"));
        EscribeBloque(T("CARNU11"), 0, "c", {"prueba"});
        EXPECT_EQ(pruebas::LeeBytes(T("CARNU11")), "c");
    }
    EXPECT_EQ(LeeBloque(T("ESFUE1"), 0, 5, {"prueba"}), "disco");
    EXPECT_EQ(AlmacenTrabajo::Tamano(T("ESFUE1")), 5u);
}

// A text written a batch at a time ends as the whole text written at once: held
// by the store when foreseen within the bound; on disk past it, with the old file
// in place until the text is complete; without a store, on disk. Unfinished, it
// leaves the old file as it was and nothing beside it. Batches smaller than the
// room asked for grow.
TEST_F(AlmacenTrabajoTest, UnTextoEnTandasQuedaComoEscritoDeUnaVez) {
    auto escribe = [&](const fs::path& f, uint64_t previsto, bool termina, const std::function<void()>& aMitad = {}) {
        EscritorEnTandas t(f, previsto, {"prueba"}, 64);
        std::string todo;
        for (int i = 0; i < 300; ++i) {
            const std::string linea = std::to_string(i * 7919) + std::string(static_cast<size_t>(i % 90), 'x') + "\r\n";
            char* p = t.Espacio(linea.size() + 8);
            std::memcpy(p, linea.data(), linea.size());
            std::memset(p + linea.size(), '#', 8);  // past the end: not part of the text
            t.Avanza(p + linea.size());
            todo += linea;
            if (i == 150 && aMitad) aMitad();
        }
        if (termina) t.Termina();
        return todo;
    };
    pruebas::EscribeBytes(T("DEFORMA"), "anterior");
    {
        setenv(AlmacenTrabajo::kVariablePresupuesto, "0.05", 1);  // about 50 KB
        AlmacenTrabajo::Sesion s({trabajo});
        const std::string dentro = escribe(T("PEQUENO"), 20000, true);
        EXPECT_FALSE(EnDisco(T("PEQUENO")));
        std::string retenido;
        ASSERT_EQ(AlmacenTrabajo::LeeEntero(T("PEQUENO"), retenido), 0);
        EXPECT_EQ(retenido, dentro);
        const std::string fuera = escribe(T("DEFORMA"), 60000, true, [&] {
            EXPECT_EQ(pruebas::LeeBytes(T("DEFORMA")), "anterior");
        });
        EXPECT_EQ(pruebas::LeeBytes(T("DEFORMA")), fuera);
        EXPECT_FALSE(EnDisco(T("DEFORMA.nuevo~")));
        escribe(T("DEFORMA"), 60000, false);
        EXPECT_EQ(pruebas::LeeBytes(T("DEFORMA")), fuera);
        EXPECT_FALSE(EnDisco(T("DEFORMA.nuevo~")));
        s.Termina();
        EXPECT_EQ(pruebas::LeeBytes(T("PEQUENO")), dentro);
    }
    const std::string sinAlmacen = escribe(T("OTRO"), 100, true);
    EXPECT_EQ(pruebas::LeeBytes(T("OTRO")), sinAlmacen);
}

// A work file the disk cannot take: the message names the file, its folder
// and what to do, with the routine and code behind it for a report.
// /dev/full answers every write as a full disk does.
TEST_F(AlmacenTrabajoTest, UnDiscoLlenoNombraElFicheroSuCarpetaYQueHacer) {
    fs::create_symlink("/dev/full", T("HIPOTE.20"));
    std::string texto;
    try {
        AlmacenTrabajo::Sesion s({trabajo});
        EscritorTexto t;
        t.Entero(7).FinLinea();
        t.Guarda(T("HIPOTE.20"), {"prueba"});
        s.Termina();
    } catch (const ErrorMotor& x) {
        EXPECT_TRUE(x.Es(CodigoError::DiscoLleno)) << x.what();
        texto = x.what();
    }
    EXPECT_EQ(texto, "No se ha podido grabar el fichero " + T("HIPOTE.20").string() +
                         ": el disco está lleno. Libere espacio en la carpeta " + trabajo +
                         " y vuelva a calcular. (Módulo AlmacenTrabajo . Error : 61 (Disco lleno))");
}

// A routine that reports a failure under its own label keeps the cause found below it.
TEST(ErrorMotorCausa, QuienReetiquetaUnFalloConservaSuCausa) {
    const ErrorMotor abajo = FalloEnRuta("AbreImpresora", "/p/RESULTAD.20", EISDIR, true);
    const ErrorMotor arriba = ErrorMotor(abajo.modulo, abajo.numero, 0, 3, "LISPORM1").ConCausaDe(abajo);
    EXPECT_EQ(std::string(arriba.what()),
              "No se ha podido grabar el fichero /p/RESULTAD.20: hay una carpeta con ese nombre. Quite esa carpeta o "
              "cámbiele el nombre y vuelva a calcular. (Programa : LISPORM1 Módulo AbreImpresora . Error : 75 (Error de "
              "acceso al fichero). Barra : 3)");
    EXPECT_EQ(std::string(ErrorMotor("Leebarra", CodigoError::FicheroNoExiste, 0, 7).ConCausaDe(ErrorMotor("x", 6)).what()),
              "Módulo Leebarra . Error : 53 (Fichero no existe). Barra : 7");
}
