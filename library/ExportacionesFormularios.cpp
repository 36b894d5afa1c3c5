// The form exports of the model's and the library's own forms: the
// section-properties generator, the material editor, the load-duration form,
// the structure-file dialogs; and the update request, which downloads nothing.
#include "library/BufferTexto.h"
#include "library/DuracionCarga.h"
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"
#include "library/ParteVentanas.h"

#include "model/Materiales.h"
#include "model/formularios/GeneradorCaracteristicasF.h"
#include "model/formularios/TablaMaterialesF.h"
#include "platform/ui/Texto.h"
#include "viewer/DialogosKSE.h"


#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include <string>

static_assert(sizeof(RegistroHipotesisFerrisca) == 116 && offsetof(RegistroHipotesisFerrisca, duracion) == 4 &&
              offsetof(RegistroHipotesisFerrisca, categoria) == 8);
static_assert(sizeof(TCARACTERISTICASMATERIALANCHO) == 200 && offsetof(TCARACTERISTICASMATERIALANCHO, TIPOMATERIAL) == 128);

namespace {

std::string Texto(const char* t) { return t ? std::string(t) : std::string(); }

// The structure-file dialog with its preview; the chosen path, or nothing
// when cancelled. A filter pattern replaces the dialog's own filter.
std::optional<std::string> PideFichero(bool guarda, const std::string& carpeta, const std::string& patron) {
    std::unique_ptr<TOpenKSEDialog> d;
    if (guarda) d = std::make_unique<TSaveKSEDialog>();
    else d = std::make_unique<TOpenKSEDialog>();
    d->setObjectName(guarda ? "TSaveKSEDialog" : "TOpenKSEDialog");
    d->FijaTitulo(guarda ? "Guardar estructura" : "Abrir estructura");
    if (!carpeta.empty()) d->FijaCarpeta(carpeta);
    if (!patron.empty()) d->FijaFiltro("Ficheros de librer\xED" "a|" + patron);
    if (!d->Execute()) return std::nullopt;
    // The file system's own name (bytes), which the caller opens as it stands.
    std::string ruta = d->Fichero();
    const auto barra = ruta.find_last_of('/');
    if (guarda && ruta.find('.', barra == std::string::npos ? 0 : barra) == std::string::npos) ruta += ".kse";
    return ruta;
}

}  // namespace

extern "C" {

int CalculaCaracteristicasMecanicas(char* descripcion, int largo, float* h, float* b, float* A, float* Iz, float* Wz,
                                    float* Iy, float* Wy, float* i1, float* It, float* Wpz, float* Wpy) {
    if (!ferrisca::PuedeMostrarFormulario("Generador de Características Mecánicas")) return 0;
    std::string texto;
    CaracteristicasSeccion c;
    if (::CalculaCaracteristicasMecanicas(texto, c) != 1) return 0;
    ferrisca::CopiaABuffer(texto, descripcion, largo);
    const std::pair<float*, float> salidas[] = {{h, c.h},   {b, c.b},   {A, c.A},   {Iz, c.Iz}, {Wz, c.Wz},  {Iy, c.Iy},
                                                {Wy, c.Wy}, {i1, c.i1}, {It, c.It}, {Wpz, c.Wpz}, {Wpy, c.Wpy}};
    for (const auto& [p, v] : salidas)
        if (p) *p = v;
    return 1;
}

int Actualiza() {
    // Nothing is downloaded or run from here: the program is updated with the
    // rest of the system, by its package manager.
    ferrisca::Nucleo().mensaje("Las actualizaciones de Lignova llegan con los paquetes del sistema: "
                           "actualícelo con el gestor de paquetes de su distribución.",
                           "Actualización del Ferrisca/Lignova", 0);
    return 1;
}

int PideFicheroKSE(char* fichero, int largo, const char* carpeta, const char* patron) {
    ferrisca::CopiaABuffer("", fichero, largo);
    if (!ferrisca::PuedeMostrarFormulario("Abrir estructura")) return 0;
    const auto r = PideFichero(false, Texto(carpeta), Texto(patron));
    if (!r) return 0;
    ferrisca::CopiaABuffer(*r, fichero, largo);
    return 1;
}

int PideFicheroKSEGuarda(char* fichero, int largo, const char*, const char*) {
    if (!ferrisca::PuedeMostrarFormulario("Guardar estructura")) return 0;
    const auto r = PideFichero(true, {}, {});
    if (!r) return 0;
    ferrisca::CopiaABuffer(*r, fichero, largo);
    return 1;
}

int MuestraDuracionCarga(RegistroHipotesisFerrisca* tabla) {
    if (!tabla) return 0;
    // Like a form the user closed: the table as it was, and 1 all the same.
    if (!ferrisca::PuedeMostrarFormulario("Duración de las cargas y categoría de éstas")) return 1;
    ferrisca::TDuracionDeCargaF f(tabla);
    f.MuestraModal();
    return 1;
}

int EditaCaracteristicasMaterial(int tipos, TCARACTERISTICASMATERIALANCHO* filas, int* total, int capacidad,
                                 float factor, const char* unidad) {
    if (!filas || !total || capacidad < 1 || !ferrisca::PuedeMostrarFormulario("Editor de materiales")) return 0;
    const std::string u = Texto(unidad);
    TTablaMaterialesFormulario f(nullptr, tipos, u.empty() ? "kp/cm²" : u, factor, filas, *total, capacidad);
    if (f.MuestraModal() != plataforma::mrOk) return 0;
    *total = f.TotalFilas;
    return 1;
}

}  // extern "C"
