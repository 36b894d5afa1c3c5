// What every end-to-end test of the engine shares: the real build/bin/lignova
// started with an argument vector in a folder of the test's own, a program
// folder with its folder layout in the test's registry store, a project 20
// folder and a folder for the user's files; and a small writer of model files.
#pragma once

#include "engine/shell/tests/DisposicionPrueba.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

struct Salida {
    int estado = -1;
    std::string salida, errores;
    std::string Todo() const { return salida + errores; }
};

// The environment of the engine: the test's own, without a display of any
// kind (ctest sets Qt's offscreen platform for every test), so that the
// engine speaks to the terminal and never waits on a box.
inline std::vector<std::string> EntornoSinPantalla() {
    std::vector<std::string> e;
    for (char** v = environ; *v; ++v) {
        const std::string_view d(*v);
        if (d.starts_with("DISPLAY=") || d.starts_with("WAYLAND_DISPLAY=") || d.starts_with("QT_QPA_PLATFORM="))
            continue;
        e.emplace_back(d);
    }
    return e;
}

// A program started in the background in `carpeta`, its standard output and
// error kept in files there; Espera gives what it said.
struct Arrancado {
    pid_t pid = 0;
    fs::path carpeta;
};

// `anadidas` ("NAME=value") are added to the environment without a display.
inline Arrancado Arranca(const fs::path& programa, const std::vector<std::string>& argumentos, const fs::path& carpeta,
                         const std::vector<std::string>& anadidas = {}) {
    const fs::path fSalida = carpeta / "salida.txt", fErrores = carpeta / "errores.txt";
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, fSalida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, fErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    std::vector<std::string> todos{programa.string()};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& a : todos) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entorno = EntornoSinPantalla();
    entorno.insert(entorno.end(), anadidas.begin(), anadidas.end());
    std::vector<char*> envp;
    for (std::string& v : entorno) envp.push_back(v.data());
    envp.push_back(nullptr);
    Arrancado a{0, carpeta};
    if (posix_spawn(&a.pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data()) != 0) a.pid = 0;
    posix_spawn_file_actions_destroy(&acciones);
    return a;
}

inline Salida Espera(const Arrancado& a) {
    Salida s;
    if (a.pid > 0) {
        int st = 0;
        waitpid(a.pid, &st, 0);
        s.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    s.salida = pruebas::LeeBytes(a.carpeta / "salida.txt");
    s.errores = pruebas::LeeBytes(a.carpeta / "errores.txt");
    return s;
}

// Runs a program in `carpeta` to its end.
inline Salida Ejecuta(const fs::path& programa, const std::vector<std::string>& argumentos, const fs::path& carpeta,
                      const std::vector<std::string>& anadidas = {}) {
    return Espera(Arranca(programa, argumentos, carpeta, anadidas));
}

// The unprivileged user that a test run as root runs the engine as, where
// the administrator's rights would hide what an ordinary user meets.
inline constexpr int kNadie = 65534;

// `p` and, for a folder, everything in it, owned by `uid`.
inline void Propietario(const fs::path& p, int uid) {
    if (::chown(p.c_str(), uid, uid) != 0) ADD_FAILURE() << "chown " << p;
    if (fs::is_directory(p))
        for (const auto& e : fs::recursive_directory_iterator(p))
            if (::lchown(e.path().c_str(), uid, uid) != 0) ADD_FAILURE() << "chown " << e.path();
}

// Every folder above `p` lets other users through: else what a program run
// as kNadie meets is the test's own folder, not the case under test (a
// TMPDIR of mode 0700, say).
inline ::testing::AssertionResult OtrosPuedenLlegar(const fs::path& p) {
    for (fs::path c = fs::absolute(p).parent_path();; c = c.parent_path()) {
        std::error_code ec;
        const fs::perms m = fs::status(c, ec).permissions();
        if (ec || (m & fs::perms::others_exec) == fs::perms::none)
            return ::testing::AssertionFailure() << "otro usuario no puede atravesar la carpeta " << c
                                                 << ": hace falta el permiso de paso (o+x), o bien otra TMPDIR";
        if (c == c.parent_path()) return ::testing::AssertionSuccess();
    }
}

// Runs a program as kNadie (the test runs as root) through setpriv.
inline Salida EjecutaComoNadie(const fs::path& programa, const std::vector<std::string>& argumentos,
                               const fs::path& carpeta) {
    EXPECT_TRUE(OtrosPuedenLlegar(carpeta));
    std::vector<std::string> a{"--reuid=" + std::to_string(kNadie), "--regid=" + std::to_string(kNadie),
                               "--clear-groups", "--", programa.string()};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    return Ejecuta("/usr/bin/setpriv", a, carpeta);
}

// A model file written record by record: a keyword line, "   KEY,value" lines, "FIN".
class ModeloKSE {
public:
    using Campos = std::initializer_list<std::pair<const char*, std::string>>;
    ModeloKSE& Linea(const std::string& t) {
        texto_ += t + "\r\n";
        return *this;
    }
    ModeloKSE& Bloque(const char* nombre, Campos campos) {
        Linea(nombre);
        for (const auto& [k, v] : campos) Linea(std::string("   ") + k + "," + v);
        return Linea("FIN");
    }
    // Tolerances, footing strengths and factors and prices that the data check asks for.
    ModeloKSE& DatosDiseno() {
        Bloque("ERRORES", {{"X", "0.01"}, {"Y", "0.01"}, {"MOMENTO", "0.01"}});
        Bloque("RESISTENCIAS", {{"HORMIGON", "250"}, {"ACERO", "5100"}, {"TERRENO", "2"}});
        Bloque("COEFICIENTES", {{"HORMIGON", "1.5"}, {"ACERO", "1.15"}, {"ROZAMIENTO", "0.5"}, {"ACCIONES", "1.6"},
                                {"VUELCO", "1.5"}, {"DESLIZAMIENTO", "1.5"}});
        return Bloque("PRECIOS", {{"EXCAVACION", "12"}, {"HORMIGON", "90"}, {"ACERO", "1.1"}, {"PORTICO", "0.8"},
                                  {"CORREAS", "0.9"}, {"VIGACARRIL", "1.2"}});
    }
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
};

// A reviewed reference file of the sources that an output must equal byte for
// byte; LIGNOVA_REGENERA=1 writes the output as the reference, to be reviewed by hand.
inline void ComparaConReferencia(const fs::path& referencia, const std::string& salida) {
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(referencia, salida);
    if (!fs::exists(referencia)) {
        ADD_FAILURE() << "Falta la referencia revisada " << referencia.filename()
                      << ": genérela con LIGNOVA_REGENERA=1 y revísela";
        return;
    }
    EXPECT_EQ(pruebas::LeeBytes(referencia), salida) << referencia.filename();
}

// The reaction (x, y) of a support for a combination or load case in a plain listing (t).
// A code mode lists a first-order pass first: its reactions come after the code mode's results.
inline std::optional<std::array<double, 2>> Reaccion(const std::string& listado, int apoyo, int clave) {
    const size_t modo = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
    std::istringstream lineas(listado.substr(modo == std::string::npos ? 0 : modo));
    bool enReacciones = false, enApoyo = false;
    for (std::string l; std::getline(lineas, l);) {
        if (l.find("REACCIONES") != std::string::npos) enReacciones = true;
        if (!enReacciones) continue;
        std::istringstream campos(l);
        std::string primero;
        campos >> primero;
        if (primero == "APOYO") {
            int n = -1;
            campos >> n;
            enApoyo = n == apoyo;
            continue;
        }
        if (!enApoyo || primero != std::to_string(clave)) continue;
        std::string x, y;
        campos >> x >> y;
        return std::array<double, 2>{std::stod(x), std::stod(y)};
    }
    return std::nullopt;
}

// The 21 values of a bar's deflection line in the results file (bar, combination, kind).
inline std::vector<double> FlechaBarra(const std::string& rfi, int barra, int combinacion, int clase) {
    for (size_t i = rfi.find("DESPLAZAMIENTOBARRA;"); i != std::string::npos; i = rfi.find("DESPLAZAMIENTOBARRA;", i + 1)) {
        std::istringstream linea(rfi.substr(i + 20, rfi.find('\n', i) - i - 20));
        std::vector<double> v;
        for (std::string campo; std::getline(linea, campo, ';');)
            if (campo.find_first_not_of(" \r") != std::string::npos) v.push_back(std::stod(campo));
        if (v.size() == 24 && v[0] == barra && v[1] == combinacion && v[2] == clase) return {v.begin() + 3, v.end()};
    }
    return {};
}

// The exit status of a chain that reached a stage this build does not have
// yet: what the road does after the chain cannot be seen end to end.
inline constexpr int kSalidaEtapaNoDisponible = 3;

// Hall data of a steel portal with a crane runway: after the purlins the plane
// chain goes to the runway stages. The hall is the portal's: 6 m wide, flat at 4 m.
inline std::string NaveConVigaCarril() {
    ModeloKSE m;
    m.Bloque("DATOS DE LA NAVE",
             {{"TIPOSECCION", "12"}, {"SEPARACION", "1.2"}, {"LUZAPOYOS", "5"}, {"FLECHACORREA", "200"},
              {"TIRANTILLAS", "1"}, {"VANOS", "5"}, {"ALTURACUMBRERA", "4"}, {"ANGULOFALDONES", "0"},
              {"ALTURAPAREDES", "4"}, {"LUZ", "6"}, {"PESOMATERIALCUBIERTA", "0.01"}, {"ALTITUD", "800"},
              {"ZONAEOLICA", "X"}, {"SITUACION", "N"}, {"HUECOS", "S"}, {"POSICION", "T"}, {"MATERIALCORREA", "1"},
              {"GRADOASPEREZA", "IV"}});
    m.Bloque("VIGACARRIL",
             {{"NUMERO", "0"}, {"EXISTE", "1"}, {"LUZ", "5.5"}, {"POTENCIA", "5"}, {"LONGITUDVANO", "5"},
              {"NUMEROVANOS", "5"}, {"CARGAMAYOR", "3.2"}, {"CARGAMENOR", "1.1"}, {"DISTANCIARUEDAS", "2.5"},
              {"COEFICIENTEIMPACTO", "1.25"}, {"COEFICIENTEEMPUJE", "0.1"}, {"FLECHA", "750"}, {"CLASE", "1"},
              {"TIPO", "1"}, {"CALIDAD", "2"}, {"HIPOTESISCARGAVIGACARRIL", "5"}});
    return m.Texto();
}

// The chain ran to its end: exit 0. Every stage of the chain exists, so a
// stage "not available" is a failure like any other; `etapa` names the last
// stage of that road for the message.
inline ::testing::AssertionResult TerminaOParaEn(const Salida& s, const std::string& etapa) {
    if (s.estado == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "salida " << s.estado << ", se esperaba 0 (hasta la etapa " << etapa
                                         << "):\n" << s.Todo();
}

// Load case 1 permanent, 2 wind (short term); combinations 1.35 G + 1.5 W and 0.8 G + 1.5 W.
inline void PermanenteYViento(ModeloKSE& m) {
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Viento"}, {"VALOR", "1"}, {"DURACION", "4"},
                                {"CATEGORIA", "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    for (const auto& k : combinaciones)
        m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
}

// The nodes and bars of the one-bay portal: IPE columns 4 m high at x = 0 and
// 6 m on fixed bases (nodes 0 and 3), a 6 m IPE beam (bar 1, material `materialViga`).
inline void NudosYBarrasPortico(ModeloKSE& m, const std::string& tamano, const char* materialViga = "1") {
    const int nudos[4][3] = {{0, 0, 111}, {0, 4, 0}, {6, 4, 0}, {6, 0, 111}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    const int barras[3][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}};
    for (int i = 0; i < 3; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", tamano}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", i == 1 ? materialViga : "1"}, {"ARTICULACION", "0"}});
}

// Bar `barra` of a model made here asks the program to choose its buckling across
// the plane ("?" in the main window), `pey` being the factor left behind.
inline std::string PidePandeoTransversal(std::string modelo, int barra, const std::string& pey) {
    const size_t i = modelo.find("   NUMERO," + std::to_string(barra) + "\r\n   MENOR,");
    const size_t p = i == std::string::npos ? i : modelo.find("   PEY,1\r\n", i);
    if (p == std::string::npos) throw std::invalid_argument("la barra no tiene PEY");
    modelo.replace(p, 10, "   ELIGEPANDEOY,1\r\n   PEY," + pey + "\r\n");
    return modelo;
}

// A one-bay steel portal frame: IPE columns 4 m high at x = 0 and 6 m on fixed
// bases (nodes 0 and 3), a 6 m IPE beam (bar 1, material `materialViga`) with
// 2 t/m down in load case 1 (global angle 90 on a bar running in +x: the
// direction of the self weight), 0.5 t of wind at the left top (node 1) in
// load case 2; combinations 1.35 G + 1.5 W and 0.8 G + 1.5 W; every listing
// but the measurements and buckling (letters 16 and 17). Further records
// (`anadidos`) go before the loads.
inline std::string PorticoAcero(const char* materialViga, const std::string& opciones = "SSSSSSSSSSSSSSSNNN",
                                const std::string& anadidos = {}) {
    ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico de acero"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", opciones}});
    m.DatosDiseno();
    NudosYBarrasPortico(m, "10", materialViga);
    PermanenteYViento(m);
    std::string texto = m.Texto() + anadidos;
    ModeloKSE cargas;
    // Node loads count load cases from 0, bar loads from 1.
    cargas.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "1"}, {"CX", "0.5"}, {"CY", "0"}, {"CZ", "0"},
                                {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    cargas.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "2"}, {"ANGULO", "90"},
                            {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return texto + cargas.Texto();
}

// PorticoAcero with a timber beam: bar 1 a glued laminated piece of 200 × 800 mm
// (TIPO 0) of the timber material `materialViga`, as a timber beam is; a
// timber material on the IPE would be refused as a profile of steel.
inline std::string PorticoVigaMadera(const char* materialViga, const std::string& opciones = "SSSSSSSSSSSSSSSNNN",
                                     const std::string& anadidos = {}) {
    std::string modelo = PorticoAcero(materialViga, opciones, anadidos);
    const std::string ipe = "   TIPO,12\r\n   TAMANO,10\r\n";
    const size_t i = modelo.find("   NUMERO,1\r\n   MENOR,1\r\n   MAYOR,2\r\n");
    const size_t p = i == std::string::npos ? i : modelo.find(ipe, i);
    if (p == std::string::npos) throw std::invalid_argument("la viga no es un IPE");
    modelo.replace(p, ipe.size(), "   TIPO,0\r\n   TAMANO,0\r\n   CANTO,800\r\n   ANCHO,200\r\n");
    return modelo;
}

// The start of a one-bar plane model of two nodes titled `titulo` in the calculation mode
// `modo`, without self weight, every listing but the measurements and buckling; its
// nodes, bar, load cases and loads follow.
inline void CabeceraViga(ModeloKSE& m, const char* titulo, int modo) {
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", titulo}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "1"}, {"N1", "2"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
}

// The fire keys of the general data, put behind the calculation mode.
inline std::string ConFuego(std::string modelo, int minutos, int beta0) {
    const size_t i = modelo.find("   MODOCALCULO,");
    const size_t fin = i == std::string::npos ? i : modelo.find("\r\n", i);
    if (fin == std::string::npos) return modelo;
    modelo.insert(fin + 2, "   FUEGO,1\r\n   DURACIONFUEGO," + std::to_string(minutos) + "\r\n   BETA0FUEGO," +
                                        std::to_string(beta0) + "\r\n");
    return modelo;
}

// One storey of 1 × 1 bays (4 m along X, 3 m along Z, 3 m high): four IPE
// columns on fixed bases, four beams with 1 t/m down in load case 1 and a
// horizontal 0.5 t at a top corner in load case 2; two combinations. In a CTE
// mode each combination is a load case of its own, as the main program writes it.
// `opciones`: the listing options ES4.
inline std::string EdificioEspacial(int modo, const std::string& opciones = "SSSSSSSSSSSSSSSNNN") {
    ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Edificio espacial"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", "8"}, {"N1", "8"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", opciones}});
    m.DatosDiseno();
    const int planta[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            m.Bloque("NUDO", {{"NUMERO", std::to_string(4 * j + i)}, {"X", std::to_string(planta[i][0])},
                              {"Y", std::to_string(3 * j)}, {"Z", std::to_string(planta[i][1])},
                              {"TIPOCOACCION", j == 0 ? "111111" : "0"}});
    int b = 0;
    auto barra = [&](int menor, int mayor, int clase) {
        m.Bloque("BARRA", {{"NUMERO", std::to_string(b++)}, {"MENOR", std::to_string(menor)},
                           {"MAYOR", std::to_string(mayor)}, {"ANULA", "0"}, {"CLASE", std::to_string(clase)},
                           {"TIPO", "12"}, {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"},
                           {"ARTICULACION", "0"}, {"BETA", "0"}});
    };
    for (int i = 0; i < 4; ++i) barra(i, 4 + i, 1);
    for (int i = 0; i < 4; ++i) barra(4 + i, 4 + (i + 1) % 4, 2);
    for (int h = 1; h <= 2; ++h)
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", std::to_string(h)}, {"DESCRIPCION", h == 1 ? "Permanente" : "Viento"},
                                    {"VALOR", "1"}, {"DURACION", h == 1 ? "1" : "4"}, {"CATEGORIA", h == 1 ? "1" : "12"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    const char* bloque = modo == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN";
    if (modo == 0) {
        for (const auto& k : combinaciones)
            m.Bloque(bloque, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    } else {
        for (const char* k : {"1", "2"})
            m.Bloque(bloque, {{"COMBINACION", k}, {"HIPOTESIS", k}, {"COEFICIENTE", "1"}});
    }
    // Case 1 (combination 1 in a CTE mode): beams down, the corner pushed along X;
    // case 2: beams down less, the corner pushed along Z.
    for (int h = 1; h <= 2; ++h) {
        const std::string q = modo == 0 ? (h == 1 ? "-1" : "0") : (h == 1 ? "-1.35" : "-0.8");
        for (int v = 4; v < 8; ++v)
            if (q != "0")
                m.Bloque("CARGA", {{"BARRA", std::to_string(v)}, {"HIPOTESIS", std::to_string(h)}, {"TIPO", "0"},
                                   {"CX", "0"}, {"CY", q}, {"CZ", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                                   {"PROCEDENCIA", "1"}});
        m.Bloque("CARGANUDO", {{"NUDO", "6"}, {"HIPOTESIS", std::to_string(h - 1)}, {"CX", h == 1 ? "0" : "0.5"},
                               {"CY", "0"}, {"CZ", h == 1 ? "0.5" : "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"},
                               {"MOMENTOZ", "0"}});
    }
    return m.Texto();
}

// A structural steel of code 1, as MATERIAL.DAT holds it.
inline constexpr char kAceroS275[] =
    "MATERIAL\r\n   DESCRIPCION,Acero S275\r\n   TIPOMATERIAL,1\r\n   CODIGO,1\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2750\r\n   TENSIONROTURA,4300\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7.85\r\nFIN\r\n";

// A glued-laminated timber GL24h of code 2 (kp/cm²), as MATERIAL.DAT holds it.
inline constexpr char kMaderaGL24h[] =
    "MATERIAL\r\n   DESCRIPCION,Madera GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n   MODULOELASTICIDAD,116000\r\n"
    "   MODULOELASTICIDADCARACTERISTICO,94000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICATRACCION,165\r\n   RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR,4\r\n"
    "   RESISTENCIACARACTERISTICACOMPRESION,240\r\n   RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR,27\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,27\r\n   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n";

// The folders of one test: carpeta/programa holds TABLAS, TEMP (work folder),
// PROYEC20, "usuario" (the user's files) and "actual" (the engine's current folder).
class MotorE2E : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = pruebas::CarpetaTemporal() / (std::string("e2e_") + info->name());
        fs::remove_all(carpeta);
        programa = carpeta / "programa";
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "usuario", "actual"})
            fs::create_directories(programa / sub);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        GrabaDisposicion();
    }

    // The folder layout of the program folder in the registry store.
    void GrabaDisposicion() { pruebas_motor::GrabaDisposicionPrueba(programa.string() + "/", "20"); }

    // The tables folder as the build generated it: section tables,
    // materials library and configuration files.
    void PreparaTablas() {
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The same with the materials given.
    void PreparaTablas(const std::string& materiales) {
        PreparaTablas();
        pruebas::EscribeBytes(programa / "TABLAS" / "MATERIAL.DAT", materiales);
    }

    Salida Lignova(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno = {}) {
        return Ejecuta(LIGNOVA, argumentos, programa / "actual", entorno);
    }

    // "/fichero" on the user's file `nombre` holding `modelo`.
    Salida Calcula(const std::string& nombre, const std::string& modelo, int sistemaUnidades = 0) {
        const fs::path f = Usuario(nombre);
        pruebas::EscribeBytes(f, modelo);
        return Lignova({"/fichero", f.string(), "/SistemaUnidades=" + std::to_string(sistemaUnidades)});
    }

    fs::path Usuario(const std::string& nombre) const { return programa / "usuario" / nombre; }
    std::string Trabajo(const char* nombre) const { return pruebas::LeeBytes(programa / "TEMP" / nombre); }
    // The records of one kind of the results file `nombre`, without their
    // keyword: "ESFUERZOBARRA;" gives the force laws as the checks wrote them.
    std::string Resultados(const std::string& nombre, std::string_view palabra) const {
        const std::string rfi = pruebas::LeeBytes(Usuario(nombre));
        std::string t;
        for (size_t i = rfi.find(palabra); i != std::string::npos; i = rfi.find(palabra, i)) {
            if (i > 0 && rfi[i - 1] != '\n') {
                i += palabra.size();
                continue;
            }
            i += palabra.size();
            const size_t fin = rfi.find('\n', i);
            t += rfi.substr(i, fin == std::string::npos ? std::string::npos : fin + 1 - i);
        }
        return t;
    }

    // What a run left in the program, project and work folders, for a failure's message.
    std::string Contenido() const {
        std::string t;
        const fs::path carpetas[] = {programa, programa / "PROYEC20", programa / "TEMP", programa / "usuario"};
        for (const fs::path& d : carpetas)
            for (const auto& e : fs::directory_iterator(d)) t += e.path().filename().string() + " ";
        for (const fs::path& d : carpetas)
            for (const char* f : {"ErroresTradpor.txt", "MensajeInternet.txt", "FERRISCA.ERR", "Error.log"})
                if (fs::exists(d / f)) t += std::string("\n") + f + ":\n" + pruebas::LeeBytes(d / f);
        return t;
    }

    fs::path carpeta, programa;
};

}  // namespace e2e
