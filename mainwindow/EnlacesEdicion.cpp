#include "mainwindow/EnlacesEdicion.h"

#include "platform/base/Notificacion.h"

namespace {

bool Falta(const char* que, std::string& mensaje) {
    mensaje = std::string(que) + " todavía no está disponible en esta versión.";
    return false;
}

}  // namespace

bool AlineaNudosVisor(TRizivOZU&, std::string& mensaje) { return Falta("La alineación de nudos del visor", mensaje); }

bool MergeNudosVisor(TRizivOZU&, std::string& mensaje) { return Falta("La unión de nudos del visor", mensaje); }

bool LlevarNudosAPlanoVisor(TRizivOZU&, std::string& mensaje) {
    return Falta("Llevar nudos a un plano en el visor", mensaje);
}

int PideCoaccionNudos(TTodaLaEstructura&, QWidget*) {
    std::string m;
    Falta("El diálogo de petición de coacciones", m);
    plataforma::MuestraMensaje(m, "");
    return -1;
}

bool RestauraVistaVisor(TRizivOZU&, TTodaLaEstructura&) {
    std::string m;
    Falta("El diálogo de vistas almacenadas", m);
    plataforma::MuestraMensaje(m, "");
    return false;
}
