// What the main window's runs with the real engine need, for one test: a
// program folder of its own (TEMP, PROYEC20 and the build's tables) with its
// folder layout in the test's registry store, and the user's files apart.
// LIGNOVA names the build's engine.
#pragma once

#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pruebas_ventana {

struct InstalacionPrueba {
    std::filesystem::path carpeta, programa, usuario;

    // `nombre`: the test's folder (the running test's name when empty);
    // `usuarioNombre` and `programaNombre`: the user's and the program's folders inside it.
    explicit InstalacionPrueba(const std::string& usuarioNombre = "usuario", std::string nombre = "",
                               const std::string& programaNombre = "programa") {
        namespace fs = std::filesystem;
        if (nombre.empty()) nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        carpeta = pruebas::CarpetaTemporal() / nombre;
        fs::remove_all(carpeta);
        programa = carpeta / programaNombre;
        usuario = carpeta / usuarioNombre;
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::create_directories(usuario);
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS", fs::copy_options::recursive);
        plataforma::AlmacenRegistro r;
        const std::string k = "\\Software\\Ferrisca", p = Programa();
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", p + "TABLAS/");
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        r.EscribeTexto(k, "SUBPOM", p + "PROYEC20/");
    }

    // The program folder, ending with "/".
    std::string Programa() const { return programa.string() + "/"; }
    // The folder of the build's engine, ending with "/": where the window looks for it.
    static std::string CarpetaMotor() { return std::filesystem::path(LIGNOVA).parent_path().string() + "/"; }
};

// A text file's lines, with either line end.
inline std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> r;
    std::istringstream s(bytes);
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

}  // namespace pruebas_ventana
