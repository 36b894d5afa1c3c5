// The core's side of the window part: found beside this library, loaded once
// and never unloaded (its windows and Qt application live until the process
// ends), and the forms passed on to it by name.
#include "library/ParteVentanas.h"

#include "platform/base/Biblioteca.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace ferrisca {

// The core's own revision, compared in Carga with the one the window part reports.
int Revision();

namespace {

// Console mode can be set before the window part exists; Carga hands it over on loading. It is
// atomic, as is cargada, so that both can be read while another thread changes them.
std::atomic<bool> consola = false;
// Set only when the part is ready for use, so reading it tells whether windows are available
// without causing a load.
std::atomic<const TablaVentanas*> cargada = nullptr;

void Falla(const std::string& texto) {
    std::fprintf(stderr, "FerriscaDLL8: %s\n", texto.c_str());
    std::fflush(stderr);
}

// The folder of this library, whoever loaded it from wherever.
std::filesystem::path RutaParte() {
    // The address of a function in this library identifies the module it was loaded from, which
    // may be in a different folder from the program. If the path is unknown, the bare file name is
    // used.
    const std::string ruta = plataforma::RutaModuloDe(reinterpret_cast<const void*>(&RutaParte));
    if (ruta.empty()) return kNombreParteVentanas;
    return std::filesystem::path(ruta).parent_path() / kNombreParteVentanas;
}

// A failed load leaves both members null, so testing tabla is enough before using biblioteca.
struct Parte {
    plataforma::Biblioteca* biblioteca = nullptr;
    const TablaVentanas* tabla = nullptr;
};

// Fetches the part's table, checks its revision, gives it the core's functions and the console
// mode, and only then publishes it. A failure in the lookup or the check is reported and returns
// an empty Parte.
Parte Carga() {
    Parte p;
    // Deliberately not deleted: the table and the form pointers cached by the exports point into
    // this library until the process ends.
    p.biblioteca = new plataforma::Biblioteca(RutaParte());
    try {
        using DaTabla = const TablaVentanas* (*)();
        p.tabla = reinterpret_cast<DaTabla>(p.biblioteca->Simbolo("FerriscaTablaVentanas"))();
    } catch (const std::exception& x) {
        Falla(plataforma::AUtf8("no se pueden mostrar ventanas ni formularios: ") + x.what());
        return {};
    }
    // This must come before any call through the table, whose layout can be relied on only when
    // revisions match. A part of revision 41 under a core of 42 is refused; a null table is
    // reported as revision 0.
    if (!p.tabla || p.tabla->revision != Revision()) {
        Falla(plataforma::AUtf8("no se pueden mostrar ventanas ni formularios: ") + p.biblioteca->Ruta().string() +
              plataforma::AUtf8(" es de la revisión ") + std::to_string(p.tabla ? p.tabla->revision : 0) +
              plataforma::AUtf8(" y esta librería de la ") + std::to_string(Revision()));
        return {};
    }
    // Static, because the part receives it by reference and may keep it. The entries follow the
    // field order of TablaNucleo; muestraProgreso and ocultaProgreso have the same type, so
    // swapping them would still compile.
    static constexpr TablaNucleo kNucleo{&::MuestraProgreso, &::MuestraTituloProyecto, &::MuestraMensajeProceso,
                                         &::OcultaProgreso, &::MuestraMensajeFerrisca};
    p.tabla->conoceNucleo(kNucleo);
    p.tabla->fijaConsola(consola);
    cargada = p.tabla;
    return p;
}

const Parte& LaParte() {
    // The static runs Carga once, even with several threads arriving together. An empty result is
    // kept too, so a failed load is neither retried nor reported again.
    static const Parte p = Carga();
    return p;
}

}  // namespace

bool Consola() { return consola; }

void CambiaConsola(bool c) {
    // Stored first, so a part loaded later picks it up in Carga; one already loaded is told
    // directly. Changing the mode does not itself load the part.
    consola = c;
    if (const TablaVentanas* t = cargada) t->fijaConsola(c);
}

const TablaVentanas* Ventanas() { return LaParte().tabla; }
const TablaVentanas* VentanasCargadas() { return cargada; }

const TablaVentanas* VentanasVisibles() {
    // Tested before Ventanas so that console mode does not load the window part, and Qt with it,
    // just to learn that no window is wanted.
    if (consola) return nullptr;
    const TablaVentanas* t = Ventanas();
    return t && t->hayVentanas() ? t : nullptr;
}

// A missing export is reported and gives null for that name alone; the part and its other forms
// stay usable.
void* FuncionVentanas(const char* nombre) {
    const Parte& p = LaParte();
    if (!p.tabla) return nullptr;
    try {
        return p.biblioteca->Simbolo(nombre);
    } catch (const std::exception& x) {
        Falla(x.what());
        return nullptr;
    }
}

}  // namespace ferrisca

// Each form is the window part's export of the same name; the result given
// when the part cannot be used is the form's own "not accepted".
#define FERRISCA_PASA(nombre, fallo, ...)                                                              \
    static const auto f = reinterpret_cast<decltype(&::nombre)>(ferrisca::FuncionVentanas(#nombre)); \
    return f ? f(__VA_ARGS__) : fallo

extern "C" {

// The macro looks the export up on the first call and keeps the pointer in a static of this
// function, null included. Its type comes from the declaration of the same name, so both parts
// must be built from the same header.
int ExpandeTablas(const char* cabinet) { FERRISCA_PASA(ExpandeTablas, 0, cabinet); }
void ImprimeKSE(SuperficieFerrisca* superficie, const char* fichero, int vista, int tamano) {
    // void() as the failure value gives both branches of the conditional the type void.
    FERRISCA_PASA(ImprimeKSE, void(), superficie, fichero, vista, tamano);
}
int ImprimeKSECompleto(const char* fichero, int vista, int tamano) {
    FERRISCA_PASA(ImprimeKSECompleto, 0, fichero, vista, tamano);
}
int Trazel2(const char* opciones) { FERRISCA_PASA(Trazel2, 0, opciones); }
int Gecaporm(const char* fichero, RegistroNaveFerrisca* registro, int tipoMaterial) {
    // When the part cannot be used, the 0 comes back with the caller's record untouched.
    FERRISCA_PASA(Gecaporm, 0, fichero, registro, tipoMaterial);
}
int PancarFormulario(float factor, const char* unidad, const char* fichero, RegistroCorreasFerrisca* registro) {
    FERRISCA_PASA(PancarFormulario, 0, factor, unidad, fichero, registro);
}
int PideSeparacionPorticos(float* separacion) { FERRISCA_PASA(PideSeparacionPorticos, 0, separacion); }
int PideNudosPlano(int ultimo, int* nudo1, int* nudo2, int* nudo3) {
    FERRISCA_PASA(PideNudosPlano, 0, ultimo, nudo1, nudo2, nudo3);
}
int CalculaCaracteristicasMecanicas(char* descripcion, int largo, float* h, float* b, float* A, float* Iz, float* Wz,
                                    float* Iy, float* Wy, float* i1, float* It, float* Wpz, float* Wpy) {
    // The eleven float pointers share one type, so the compiler would not notice two of them
    // exchanged; the order must follow the declaration.
    FERRISCA_PASA(CalculaCaracteristicasMecanicas, 0, descripcion, largo, h, b, A, Iz, Wz, Iy, Wy, i1, It, Wpz, Wpy);
}
int EditaCaracteristicasMaterial(int tipos, TCARACTERISTICASMATERIALANCHO* filas, int* total, int capacidad,
                                 float factor, const char* unidad) {
    FERRISCA_PASA(EditaCaracteristicasMaterial, 0, tipos, filas, total, capacidad, factor, unidad);
}
// Its result is 1 whatever came of the form, shown or not.
int MuestraDuracionCarga(RegistroHipotesisFerrisca* tabla) { FERRISCA_PASA(MuestraDuracionCarga, tabla ? 1 : 0, tabla); }
int PideFicheroKSE(char* fichero, int largo, const char* carpeta, const char* patron) {
    FERRISCA_PASA(PideFicheroKSE, 0, fichero, largo, carpeta, patron);
}
int PideFicheroKSEGuarda(char* fichero, int largo, const char* noUsado1, const char* noUsado2) {
    FERRISCA_PASA(PideFicheroKSEGuarda, 0, fichero, largo, noUsado1, noUsado2);
}
// With nothing after the failure value the macro's argument list is empty and the call becomes
// f().
int Actualiza() { FERRISCA_PASA(Actualiza, 0); }
int CompositorEstructuras() { FERRISCA_PASA(CompositorEstructuras, 0); }
int GeneradorDeTipologias() { FERRISCA_PASA(GeneradorDeTipologias, 0); }
int ModeladorDeEstructuras(const char* fichero) { FERRISCA_PASA(ModeladorDeEstructuras, 0, fichero); }
// The untyped pointer is handed on unread; what it points to is a matter between the caller and
// the form.
int MuestraZapataPantalla(void* zapata) { FERRISCA_PASA(MuestraZapataPantalla, 0, zapata); }
int MuestraPiezaMadera(void* pieza, float* separacion, float* distancia) {
    FERRISCA_PASA(MuestraPiezaMadera, 0, pieza, separacion, distancia);
}
int MuestraCantoVariableMadera(void* canto) { FERRISCA_PASA(MuestraCantoVariableMadera, 0, canto); }
int MuestraVerticeMadera(void* vertice) { FERRISCA_PASA(MuestraVerticeMadera, 0, vertice); }
int MuestraFuegoMadera(int* fuego) { FERRISCA_PASA(MuestraFuegoMadera, 0, fuego); }

}  // extern "C"
