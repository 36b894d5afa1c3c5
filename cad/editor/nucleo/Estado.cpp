/*
 * Holds the editor's single state object and links it to the drawing core and the main window. The
 * core calls back through ServiciosQuillar, whose methods forward to the editor's routines.
 * ReiniciaQuillar replaces the state object, so a reference taken from QUILLAR() before it must
 * not be used afterwards.
 */
#include "cad/editor/nucleo/Estado.h"

#include "cad/core/files/Ultimas.h"
#include "cad/editor/nucleo/Powerpoint.h"
#include "cad/editor/nucleo/Quillar.h"

namespace cad {

namespace {

// What the drawing core asks of the editor: its point requests go through the
// point input, its messages to the command-line labels.
class ServiciosQuillar : public ServiciosEditor {
public:
    int PidePunto(const std::string& pregunta, PUNTO_PLANO& p, const PUNTO_PLANO* base) override {
        return PIDE_PUNTO(pregunta, p, base, 1);
    }
    void PonEtiqueta(int etiqueta, const std::string& texto) override { PON_ETIQUETA(etiqueta, texto); }
    std::string DaEtiqueta(int etiqueta) const override {
        return etiqueta >= 0 && etiqueta < 5 ? QUILLAR().Etiqueta[etiqueta] : std::string();
    }
    // The cad:: prefix is needed: the method hides the free function of the same name and would
    // otherwise call itself.
    int MuestraPresentacion(const std::string& fichero, int indice) override {
        return cad::MuestraPresentacion(fichero, indice);
    }
    void MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto) override {
        cad::MuestraImagen(fichero, punto);
    }
};

ServiciosQuillar servicios;
std::unique_ptr<ESTADO_QUILLAR> estado = std::make_unique<ESTADO_QUILLAR>();

}  // namespace

bool COLA_TECLAS::Mete(const std::string& texto) {
    // The size is checked before anything is stored, so a refused text leaves the queue as it was.
    if (Numero + static_cast<int>(texto.size()) > CAPACIDAD_COLA) return false;
    // Slot 0 stays unused. "AB" puts B in slot 1 and A in slot 2, and Saca then returns A first.
    for (auto c = texto.rbegin(); c != texto.rend(); ++c) Teclas[static_cast<size_t>(++Numero)] = static_cast<unsigned char>(*c);
    return true;
}

ESTADO_QUILLAR& QUILLAR() { return *estado; }

void ReiniciaQuillar() {
    // The new state has no Ventana and no Bombeo: both must be set again before BOMBEA has
    // anything to run.
    estado = std::make_unique<ESTADO_QUILLAR>();
    ESTADO_EDITOR& e = EDITOR();
    e.Lienzo = nullptr;
    e.Area = AREA_DIBUJO{};
    e.ColorPluma = 0;
    e.ModoDibujo = 0;
    e.PartesAnimacion = 25.0f;
    e.DibujoPasoAPaso = false;
    e.AnchoApertura = e.AltoApertura = 10;
    e.Espera = nullptr;
    e.Servicios = &servicios;
    e.Mensaje.clear();
    UltimosFicheros().Nombres.clear();
    CambiaDibujo(std::make_unique<DIBUJO>());
}

void BOMBEA(bool espera) {
    ESTADO_QUILLAR& q = QUILLAR();
    // Pendiente is not cleared here, so later waits throw too and nested commands cannot go on by
    // catching one throw. The second check catches what was noted during the pumping itself.
    if (q.Pendiente) std::rethrow_exception(q.Pendiente);
    if (q.Bombeo) q.Bombeo(espera);
    else if (q.Ventana) q.Ventana->Bombea(espera);
    if (q.Pendiente) std::rethrow_exception(q.Pendiente);
}

void NotaExcepcion(std::exception_ptr e) {
    // The first exception is kept; later ones are dropped.
    if (!QUILLAR().Pendiente) QUILLAR().Pendiente = e;
}

void PON_ETIQUETA(int etiqueta, const std::string& texto) {
    if (etiqueta < 0 || etiqueta >= 5) return;
    // The text is stored even without a window, so DaEtiqueta can read it back.
    QUILLAR().Etiqueta[etiqueta] = texto;
    if (QUILLAR().Ventana) QUILLAR().Ventana->MuestraEtiqueta(etiqueta, texto);
}

}  // namespace cad
