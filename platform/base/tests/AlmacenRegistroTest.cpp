/*
 * Exercises the registry store, a text file of keys and typed values, through its accessor, and
 * looks at the file's own bytes and permissions where those matter. The fixture gives each of its
 * tests an empty place for the file, and a second accessor on the same path must see what the
 * first one wrote. Forked children act as competing or killed writers on that file, and their exit
 * status carries the result back to the parent. The last tests leave the fixture and change the
 * environment variables that choose the default file, so the order of their steps matters.
 */
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace plataforma;
namespace fs = std::filesystem;

namespace {

// The leading backslash is optional: other tests reach the same keys with and without it.
const std::string kClave = "\\Software\\Ferrisca\\Configuraciones";

// Each test its own store file in the process's temporary folder.
class Registro : public ::testing::Test {
protected:
    // The test's own name makes the folder, so tests do not share a file. Whatever an earlier run
    // left is removed and the folder is not made again, so the first write has to create it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fichero = pruebas::CarpetaTemporal() / "almacenes" / info->name() / "registro";
        fs::remove_all(fichero.parent_path());
    }
    fs::path fichero;
    AlmacenRegistro Almacen() const { return AlmacenRegistro(fichero); }
};

// Runs `trabajo` in a child process; the child's exit status.
template <class F>
pid_t EnHijo(F trabajo) {
    // The child's status is 0 when the work returns true, 1 when it returns false and 2 when it
    // throws. The exception must be caught here, or it would unwind into the parent's test code
    // copied by the fork.
    const pid_t pid = fork();
    if (pid == 0) {
        int r = 1;
        try {
            r = trabajo() ? 0 : 1;
        } catch (...) {
            r = 2;
        }
        // _exit skips the exit handlers and the flushing of stdio buffers inherited from the
        // parent, which would otherwise run or print twice.
        _exit(r);
    }
    return pid;
}

// Gives the child's exit status, or 100 plus the signal that ended it, so SIGKILL (9) comes back
// as 109 and cannot be mistaken for the 0 to 2 of EnHijo. It gives -1 when waiting itself fails.
int EsperaHijo(pid_t pid) {
    int estado = 0;
    // A signal may interrupt the wait without the child having ended, so EINTR means trying again.
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 100 + WTERMSIG(estado);
}

}  // namespace

TEST_F(Registro, TypedValuesRoundTripAnyBytes) {
    AlmacenRegistro r = Almacen();
    std::string todos;
    for (int c = 0; c < 256; ++c) todos += static_cast<char>(c);
    // Holds the characters that could upset the file's lines: blanks, line ends and the percent
    // sign that starts an escape. The literal "%20" must come back as three characters and not as
    // a blank.
    const std::string texto = "Cálculo ñ € \\ % 50%20 con\r\nlíneas\tý blancos ";
    r.EscribeTexto(kClave, "Texto", texto);
    r.EscribeTexto(kClave, "", "valor sin nombre");
    r.EscribeTexto(kClave, "Vacío", "");
    r.EscribeBinario(kClave, "Bytes", todos);
    // Both lengths are given because the name and the value hold zero bytes; the name has 6
    // letters, the zero, and 16 more characters, 23 in all.
    r.EscribeBinario(kClave, std::string("nombre\0con nulo\\y barra", 23), std::string("\0\0\x01", 3));
    r.EscribeEntero(kClave, "Minimo", INT32_MIN);
    r.EscribeEntero(kClave, "Maximo", INT32_MAX);
    r.EscribeEntero(kClave, "Cero", 0);

    AlmacenRegistro otra(fichero);  // a second accessor reads the same file
    EXPECT_EQ(otra.LeeTexto(kClave, "Texto"), texto);
    EXPECT_EQ(otra.LeeTexto(kClave, ""), "valor sin nombre");
    // An empty text is a stored value, distinct from the nullopt of a missing one.
    EXPECT_EQ(otra.LeeTexto(kClave, "Vacío"), "");
    EXPECT_EQ(otra.LeeBinario(kClave, "Bytes"), todos);
    EXPECT_EQ(otra.LeeBinario(kClave, std::string("nombre\0con nulo\\y barra", 23)), std::string("\0\0\x01", 3));
    EXPECT_EQ(otra.LeeEntero(kClave, "Minimo"), INT32_MIN);
    EXPECT_EQ(otra.LeeEntero(kClave, "Maximo"), INT32_MAX);
    EXPECT_EQ(otra.LeeEntero(kClave, "Cero"), 0);
    EXPECT_EQ(otra.TipoValor(kClave, "Bytes"), TipoValorRegistro::Binario);
    EXPECT_EQ(otra.TipoValor(kClave, "Cero"), TipoValorRegistro::Entero);
    EXPECT_EQ(otra.TipoValor(kClave, "Texto"), TipoValorRegistro::Texto);
    EXPECT_FALSE(otra.Danado());

    // one line per key and value: nothing a value holds can break a line
    const std::string bytes = pruebas::LeeBytes(fichero);
    EXPECT_EQ(bytes.substr(0, 21), "FERRISCA-REGISTRO 1\r\n");
    // Both the text and the 256-byte value contain a line feed, so writing either one raw would
    // push the count above 13.
    size_t lineas = 0;
    for (char c : bytes) lineas += c == '\n';
    EXPECT_EQ(lineas, 1u + 4u + 8u);  // header, root and three keys, eight values

    // a value rewritten with another kind takes the new kind
    r.EscribeEntero(kClave, "Texto", 5);
    // LeeEntero throws on a value of another kind, so this read also proves that the old text kind
    // is gone.
    EXPECT_EQ(r.LeeEntero(kClave, "Texto"), 5);
}

TEST_F(Registro, MissingAndWrongKind) {
    AlmacenRegistro r = Almacen();
    EXPECT_EQ(r.LeeTexto(kClave, "Nada"), std::nullopt);  // no file yet
    EXPECT_FALSE(r.ExisteClave(kClave));
    EXPECT_TRUE(r.NombresValores(kClave).empty());
    EXPECT_FALSE(fs::exists(fichero));  // reading creates nothing

    r.EscribeTexto(kClave, "Izquierda", "120");
    r.EscribeEntero(kClave, "Ancho", 300);
    EXPECT_EQ(r.LeeTexto(kClave, "Nada"), std::nullopt);
    EXPECT_EQ(r.LeeEntero("\\Software\\Otra", "Ancho"), std::nullopt);
    EXPECT_EQ(r.TipoValor(kClave, "Nada"), std::nullopt);
    // A missing value gives nullopt, but one of the wrong kind throws. The text "120" is not
    // converted, although it looks like a number.
    EXPECT_THROW(r.LeeEntero(kClave, "Izquierda"), ErrorRegistro);
    EXPECT_THROW(r.LeeTexto(kClave, "Ancho"), ErrorRegistro);
    EXPECT_THROW(r.LeeBinario(kClave, "Izquierda"), ErrorRegistro);
}

TEST_F(Registro, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    AlmacenRegistro r = Almacen();
    // The second write differs in case, in the accented letters too, and in the outer backslashes,
    // yet it must land on the same key and value: the data becomes "dos" while the listed names
    // stay as first written.
    r.EscribeTexto("\\Software\\Ferrisca\\Configuraciones\\Ventanas\\Diseño\\", "Título", "uno");
    r.EscribeTexto("software\\FERRISCA\\configuraciones\\VENTANAS\\DISEÑO", "TÍTULO", "dos");
    EXPECT_EQ(r.LeeTexto("SOFTWARE\\ferrisca\\Configuraciones\\ventanas\\diseño", "título"), "dos");
    EXPECT_EQ(r.SubClaves("\\Software\\Ferrisca\\Configuraciones\\Ventanas"), std::vector<std::string>{"Diseño"});
    EXPECT_EQ(r.NombresValores(kClave + "\\Ventanas\\Diseño"), std::vector<std::string>{"Título"});
    EXPECT_TRUE(r.ExisteClave("\\SOFTWARE"));
    EXPECT_TRUE(r.ExisteValor(kClave + "\\Ventanas\\DISEÑO", "TÍTULO"));
}

TEST_F(Registro, DeleteAndEnumerate) {
    AlmacenRegistro r = Almacen();
    for (const char* n : {"Zeta", "Alfa", "Medio"}) r.EscribeTexto(kClave, n, n);
    r.EscribeTexto(kClave, "alfa", "otra vez");  // keeps its place
    // Names are listed in the order they were first written, not alphabetically, and rewriting
    // "Alfa" as "alfa" changes its data without moving or renaming it.
    EXPECT_EQ(r.NombresValores(kClave), (std::vector<std::string>{"Zeta", "Alfa", "Medio"}));
    // The third path also needs the keys between "Ventanas" and "Boton", which the write makes on
    // its way; "Ventanas" is still listed once, in its first place.
    for (const char* k : {"\\Ventanas", "\\Textos", "\\Ventanas\\F\\SubVentanas\\Boton"})
        r.EscribeEntero(kClave + k, "N", 1);
    r.CreaClave(kClave + "\\Vacia");
    EXPECT_TRUE(r.ExisteClave(kClave + "\\Vacia"));
    EXPECT_EQ(r.SubClaves(kClave), (std::vector<std::string>{"Ventanas", "Textos", "Vacia"}));

    EXPECT_TRUE(r.BorraValor(kClave, "ALFA"));
    // Deleting something already gone, or under a key that does not exist, answers false and does
    // not throw.
    EXPECT_FALSE(r.BorraValor(kClave, "Alfa"));
    EXPECT_FALSE(r.BorraValor("\\No\\Existe", "Alfa"));
    EXPECT_EQ(r.NombresValores(kClave), (std::vector<std::string>{"Zeta", "Medio"}));

    EXPECT_TRUE(r.BorraClave(kClave + "\\ventanas"));  // with its subkeys
    EXPECT_FALSE(r.ExisteClave(kClave + "\\Ventanas\\F"));
    EXPECT_FALSE(r.BorraClave(kClave + "\\Ventanas"));
    EXPECT_FALSE(r.BorraClave("\\"));  // the root stays
    EXPECT_EQ(r.SubClaves(kClave), (std::vector<std::string>{"Textos", "Vacia"}));
    // Deleting a subkey leaves the values of its parent alone.
    EXPECT_EQ(r.LeeTexto(kClave, "Zeta"), "Zeta");
}

TEST_F(Registro, ProcessesWritingInTurnLoseNothing) {
    // Four children make 25 rounds of two writes, 200 writes in all. One value goes to the child's
    // own key and one to the key they share, so a writer that saved a stale copy of the file would
    // wipe out a sibling's values.
    constexpr int kHijos = 4, kVeces = 25;
    AlmacenRegistro(fichero).EscribeTexto(kClave, "Previo", "sigue");
    std::vector<pid_t> hijos;
    for (int h = 0; h < kHijos; ++h)
        hijos.push_back(EnHijo([&, h] {
            AlmacenRegistro r(fichero);
            const std::string clave = kClave + "\\Hijo" + std::to_string(h);
            for (int i = 0; i < kVeces; ++i) {
                r.EscribeEntero(clave, "V" + std::to_string(i), i);
                r.EscribeEntero(kClave, "Ultimo" + std::to_string(h), i);
            }
            return true;
        }));
    // The children are all started before the first wait, so their writes can overlap.
    for (pid_t p : hijos) EXPECT_EQ(EsperaHijo(p), 0);

    AlmacenRegistro r(fichero);
    EXPECT_FALSE(r.Danado());
    EXPECT_EQ(r.LeeTexto(kClave, "Previo"), "sigue");
    for (int h = 0; h < kHijos; ++h) {
        const std::string clave = kClave + "\\Hijo" + std::to_string(h);
        ASSERT_EQ(r.NombresValores(clave).size(), static_cast<size_t>(kVeces)) << clave;
        for (int i = 0; i < kVeces; ++i) EXPECT_EQ(r.LeeEntero(clave, "V" + std::to_string(i)), i);
        // The shared key keeps each child's last round, which is 24.
        EXPECT_EQ(r.LeeEntero(kClave, "Ultimo" + std::to_string(h)), kVeces - 1);
    }
}

TEST_F(Registro, AKilledWriterLeavesAConsistentFile) {
    // Written before the fork, so "Primero" exists whenever the child is stopped.
    AlmacenRegistro(fichero).EscribeEntero(kClave, "Primero", 0);
    const pid_t hijo = EnHijo([&] {
        AlmacenRegistro r(fichero);
        for (int i = 1;; ++i) {  // two values written in turn: "Primero" is always "Segundo" or one ahead
            r.EscribeEntero(kClave, "Primero", i);
            r.EscribeEntero(kClave, "Segundo", i);
        }
        // The loop never ends; this return gives the lambda its bool result, which EnHijo needs to
        // compile.
        return true;
    });
    // The parent polls the file while the child writes it, and kills the child only after
    // "Segundo" reaches 20, so the signal lands amid continuous writing. Until the first "Segundo"
    // is stored, the missing value counts as 0.
    AlmacenRegistro r(fichero);
    while (r.LeeEntero(kClave, "Segundo").value_or(0) < 20) usleep(1000);
    kill(hijo, SIGKILL);
    EXPECT_EQ(EsperaHijo(hijo), 100 + SIGKILL);

    EXPECT_FALSE(r.Danado());
    const int primero = r.LeeEntero(kClave, "Primero").value();
    const int segundo = r.LeeEntero(kClave, "Segundo").value();
    // For example, 21 and 20 means the kill fell between the two writes. 20 and 21 would mean that
    // a finished write was lost.
    EXPECT_TRUE(primero == segundo || primero == segundo + 1) << primero << " " << segundo;
    // the store goes on working, whatever the writer left beside the file
    r.EscribeTexto(kClave, "Despues", "sí");
    EXPECT_EQ(r.LeeTexto(kClave, "Despues"), "sí");
    EXPECT_EQ(r.LeeEntero(kClave, "Primero"), primero);
}

TEST_F(Registro, LeftoverTemporaryFileIsIgnored) {
    AlmacenRegistro r = Almacen();
    r.EscribeTexto(kClave, "A", "1");
    // Appending to the path adds no separator, so this is a sibling named "registro.nuevo". Its
    // contents stop in the middle of a value for "A", as an interrupted save would.
    fs::path temporal = fichero;
    temporal += ".nuevo";
    pruebas::EscribeBytes(temporal, "FERRISCA-REGISTRO 1\r\nK Software\r\nV 1 A a medi");
    EXPECT_EQ(r.LeeTexto(kClave, "A"), "1");
    // The next save must succeed with the leftover in place, and "A" must keep "1" and not take
    // the half-written text.
    r.EscribeTexto(kClave, "B", "2");
    EXPECT_EQ(r.LeeTexto(kClave, "A"), "1");
    EXPECT_EQ(r.LeeTexto(kClave, "B"), "2");
    EXPECT_FALSE(r.Danado());
}

TEST_F(Registro, DamagedFileKeepsWhatParsesAndIsSavedAside) {
    fs::create_directories(fichero.parent_path());
    // Two values are good, "Bueno" and "N". The others fail one by one: a kind 4 value that is no
    // number, an unknown kind, a bad escape, a shapeless line, a key with a bad escape and the
    // value beneath it, and a last line with no line end. Lines ending in LF and in CRLF are mixed
    // on purpose.
    const std::string danado =
        "FERRISCA-REGISTRO 1\n"
        "K Software\\Ferrisca\n"
        "V 1 Bueno valor%20bueno\n"
        "V 4 Entero no-es-numero\n"
        "V 9 TipoRaro x\n"
        "V 1 Roto %Z1\n"
        "basura sin forma\n"
        "K Software\\%ZZ\n"
        "V 1 Perdido bajo-clave-rota\n"
        "K Software\\Ferrisca\\Sub\n"
        "V 4 N -12\r\n"
        "V 1 Tru";
    pruebas::EscribeBytes(fichero, danado);
    AlmacenRegistro r = Almacen();
    EXPECT_TRUE(r.Danado());
    EXPECT_EQ(r.LeeTexto("Software\\Ferrisca", "Bueno"), "valor bueno");
    EXPECT_EQ(r.LeeEntero("Software\\Ferrisca\\Sub", "N"), -12);
    // "Perdido" must be dropped with its broken key. Attaching it to the last good key would make
    // it show up here.
    EXPECT_EQ(r.NombresValores("Software\\Ferrisca"), std::vector<std::string>{"Bueno"});
    EXPECT_EQ(r.SubClaves("Software"), std::vector<std::string>{"Ferrisca"});

    // The scripted notifier records messages in place of the installed one. It is a local object,
    // so the previous one must be put back before the test ends.
    NotificadorGuion guion;
    Notificador* anterior = InstalaNotificador(&guion);
    // The first write copies the damaged file aside and replaces it with what could be read. The
    // second finds a sound file, so there is just one notice.
    r.EscribeTexto("Software\\Ferrisca", "Nuevo", "x");
    r.EscribeTexto("Software\\Ferrisca", "Otro", "y");
    InstalaNotificador(anterior);
    fs::path aparte = fichero;
    aparte += ".danado";
    // The copy holds the original bytes, including the lines that could not be read.
    EXPECT_EQ(pruebas::LeeBytes(aparte), danado);
    EXPECT_FALSE(r.Danado());
    // Said once, naming both files.
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_NE(guion.mostrados[0].texto.find(DeUtf8(aparte.string())), std::string::npos) << guion.mostrados[0].texto;
    EXPECT_NE(guion.mostrados[0].texto.find("estaba dañado"), std::string::npos) << guion.mostrados[0].texto;
    EXPECT_EQ(r.LeeTexto("Software\\Ferrisca", "Bueno"), "valor bueno");

    // a file that is not a store at all: nothing read, no crash
    pruebas::EscribeBytes(fichero, std::string("\x7F" "ELF\0\0\xFF\n\n\r", 10));
    // The literal is split after \x7F because the E of ELF is a hexadecimal digit and would join
    // the escape; the length 10 keeps the zero bytes.
    EXPECT_TRUE(r.Danado());
    EXPECT_TRUE(r.SubClaves("").empty());
}

TEST_F(Registro, FileAndFolderAreCreatedOnFirstWrite) {
    // Two folder levels above the file are missing as well, and creating an empty key is enough to
    // make them and the file.
    fichero = fichero.parent_path() / "a" / "b" / "registro";
    AlmacenRegistro r = Almacen();
    r.CreaClave("\\Software\\Ferrisca");
    EXPECT_TRUE(fs::is_regular_file(fichero));
    EXPECT_TRUE(r.ExisteClave("Software\\Ferrisca"));
    // No permission bit for group or others may be set: a mode of 0600 passes and 0644 does not.
    EXPECT_EQ(fs::status(fichero).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(Registro, UnreadableFileIsAnError) {
    fs::create_directories(fichero);  // a folder where the file should be
    AlmacenRegistro r = Almacen();
    // A missing file reads as an empty store, but one that is there and cannot be read must throw,
    // so that the caller does not take its settings for absent.
    EXPECT_THROW(r.LeeTexto(kClave, "A"), ErrorRegistro);
    EXPECT_THROW(r.EscribeTexto(kClave, "A", "1"), ErrorRegistro);
}

TEST(RegistroRuta, EnvironmentChoosesTheFile) {
    const pruebas::EntornoGuardado entorno{"FERRISCA_REGISTRO", "XDG_CONFIG_HOME", "HOME"};
    // FERRISCA_REGISTRO and XDG_CONFIG_HOME must already be set when this test starts, since a
    // std::string cannot be built from a null getenv result.
    const std::string propio = std::getenv("FERRISCA_REGISTRO");
    EXPECT_EQ(AlmacenRegistro::RutaPorDefecto(), fs::path(propio));
    EXPECT_EQ(AlmacenRegistro().Fichero(), fs::path(propio));

    unsetenv("FERRISCA_REGISTRO");
    const std::string xdg = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AlmacenRegistro::RutaPorDefecto(), fs::path(xdg) / "ferrisca" / "registro");
    // An empty XDG_CONFIG_HOME counts as unset, and so does a relative one below; both fall back
    // to ".config" under HOME.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(AlmacenRegistro::RutaPorDefecto(), fs::path(std::getenv("HOME")) / ".config" / "ferrisca" / "registro");
    setenv("XDG_CONFIG_HOME", "relativa", 1);
    EXPECT_EQ(AlmacenRegistro::RutaPorDefecto(), fs::path(std::getenv("HOME")) / ".config" / "ferrisca" / "registro");

    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    AlmacenRegistro porDefecto;
    porDefecto.EscribeEntero("Software\\Ferrisca", "N", 7);
    EXPECT_EQ(AlmacenRegistro(fs::path(xdg) / "ferrisca" / "registro").LeeEntero("\\Software\\Ferrisca", "N"), 7);
    setenv("FERRISCA_REGISTRO", propio.c_str(), 1);
    // With the variable back, a new accessor goes to the other file, where "N" was never written;
    // finding 7 here would mean that the default had not followed the environment.
    EXPECT_EQ(AlmacenRegistro().LeeEntero("\\Software\\Ferrisca", "N"), std::nullopt);
}

// Why the store cannot be used, as the main window tells it at start-up:
// the file named with the reason; a file still to be made is usable where
// the nearest existing folder above it can take it.
TEST(RegistroRuta, MotivoNoUtilizableNombraElFicheroYLaCausa) {
    const pruebas::EntornoGuardado entorno{"FERRISCA_REGISTRO", "XDG_CONFIG_HOME", "HOME"};
    const fs::path base = pruebas::CarpetaTemporal() / "motivo";
    // Starts from nothing, so "nuevo" is sure to be missing for the second case.
    fs::remove_all(base);
    fs::create_directories(base / "carpeta");
    pruebas::EscribeBytes(base / "fichero", "x");
    pruebas::EscribeBytes(base / "registro", "FERRISCA-REGISTRO 1\r\n");
    const std::string b = base.string();
    struct Caso {
        std::string ruta, motivo;  // motivo empty: usable
    };
    // The shared ending of the refusals that name a file. Accented letters are written as single
    // code page 1252 bytes, so the comparison does not depend on how this source is encoded.
    const std::string haga = ". Corr\xEDjalo o indique otro en la variable FERRISCA_REGISTRO.";
    // In the second case neither "nuevo" nor "a" exists, so the answer rests on the base folder.
    // In the fourth, "fichero" is a regular file standing where a folder is needed.
    const Caso casos[] = {
        {b + "/registro", ""},
        {b + "/nuevo/a/registro", ""},
        {b + "/carpeta", "No se puede usar el fichero de configuraci\xF3n " + b + "/carpeta: es una carpeta" + haga},
        {b + "/fichero/registro", "No se puede usar el fichero de configuraci\xF3n " + b +
                                      "/fichero/registro: una parte de la ruta no es una carpeta" + haga},
        {"/dev/null", "No se puede usar el fichero de configuraci\xF3n /dev/null: no es un fichero normal" + haga},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        // The reason must be worked out from the environment at each call; an answer kept from the
        // usable cases would fail at the third.
        setenv("FERRISCA_REGISTRO", c.ruta.c_str(), 1);
        EXPECT_EQ(AlmacenRegistro::MotivoNoUtilizable(), c.motivo);
    }
    // All three must go, because each one left set could still provide a path and the message
    // would differ.
    unsetenv("FERRISCA_REGISTRO");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(AlmacenRegistro::MotivoNoUtilizable(),
              "No hay fichero de configuraci\xF3n: ni FERRISCA_REGISTRO, ni XDG_CONFIG_HOME ni HOME dicen d\xF3nde est\xE1.");
}
