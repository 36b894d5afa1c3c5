// What the data-check tests share: the folders of one test, the lines of the
// error file and the bar loads written as the import leaves them.
#pragma once

#include "engine/comun/TRADPORW.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/trabajo/tests/ContextoPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace motor::pruebas_comprobacion {

// Project, work and tables folders of the running test, frame 20.
inline void PreparaCarpetas(ContextoTrabajo& c) {
    namespace fs = std::filesystem;
    const ContextoTrabajo nuevo = pruebas_trabajo::Contexto(::testing::UnitTest::GetInstance()->current_test_info()->name(), 20);
    c.carpetaProyecto = nuevo.carpetaProyecto;
    c.carpetaTrabajo = nuevo.carpetaTrabajo;
    c.carpetaTablas = nuevo.carpetaTablas;
    c.carpetaPrograma = c.carpetaTablas;
    c.FijaExtensionPortico(20);
}

// The lines of "ErroresTradpor.txt"; none when the file does not exist.
inline std::vector<std::string> LineasErrores(const ContextoTrabajo& c) {
    const std::filesystem::path f = c.carpetaTrabajo + kFicheroErroresTradpor;
    std::vector<std::string> lineas;
    if (!std::filesystem::exists(f)) return lineas;
    const std::string texto = pruebas::LeeBytes(f);
    for (size_t a = 0, b; (b = texto.find("\r\n", a)) != std::string::npos; a = b + 2) lineas.push_back(texto.substr(a, b - a));
    return lineas;
}

// CARBA1 as the import writes it, a load on a missing bar included.
inline void EscribeCargas(const ContextoTrabajo& c, std::vector<RegistroCargaBarra> cargas) {
    EscritorTexto w;
    EscribeCampos campos(w, false);
    for (RegistroCargaBarra& q : cargas) Recorre(campos, q);
    w.Guarda(c.Ruta(FicheroTrabajo::CARBA1), {"prueba"});
}

}  // namespace motor::pruebas_comprobacion
