#include "mainwindow/RegistroTamberlin.h"

#include "platform/base/Texto1252.h"
#include "platform/base/abi/ComponentesABI.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The description of the thread's error information, in code page 1252.
std::string DescripcionError() {
    componentes::IInfoError* e = nullptr;
    if (componentes::TomaInfoError(&e) != componentes::S_OK || !e) return {};
    componentes::Texto t = nullptr;
    std::string texto;
    if (e->GetDescription(&t) == componentes::S_OK && t) texto = componentes::A1252(t);
    if (t) componentes::LiberaTexto(t);
    e->Release();
    return texto;
}

}  // namespace

std::string RegistraTamberlin(const std::string& carpetaPrograma) {
    std::error_code ec;
    // A build or an installation without the control has nothing to register.
    const fs::path control = fs::path(carpetaPrograma) / kBibliotecaTamberlin;
    if (!fs::is_regular_file(control, ec)) return {};
    const fs::path real = fs::canonical(control, ec);
    const std::string ruta = ec ? control.string() : real.string();
    // Registered for this library already: the store is not written at every start.
    if (const auto clase = componentes::ClaseDeProgID(kProgIDTamberlin))
        if (componentes::ServidorRegistrado(*clase) == ruta) return {};
    const componentes::Resultado r = componentes::LlamaRegistro(ruta, "DllRegisterServer");
    if (r == componentes::S_OK) return {};
    const std::string motivo = DescripcionError();
    return "No se ha podido registrar el control Tamberlin " + plataforma::DeUtf8(ruta) +
           (motivo.empty() ? "." : ": " + motivo);
}
