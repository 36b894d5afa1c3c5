/*
 * Runs four small commands that ask for something by prompt or dialog and write the answer into
 * the shared editor or drawing state. Entity editing goes through the common selection and reads
 * its result from the Seleccionada flags. The aperture set here is the one the selection uses to
 * build the box around a click.
 */
#include "cad/editor/ordenes/Vistas.h"

#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/EdEntidad.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "platform/base/Notificacion.h"

#include <QtWidgets/QApplication>

#include <cmath>

namespace cad {

namespace {

QWidget* Dueno() { return dynamic_cast<QWidget*>(QUILLAR().Ventana); }

}  // namespace

int EDITA_ENTIDAD() {
    const std::string pregunta = "Seleccione la entidad a editar";
    if (SELECCIONA_ENTIDADES(1, &pregunta, nullptr, 0) < 1) return 0;
    DIBUJO& d = DibujoActual();
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada == 1) return EDITA_PROPIEDADES_ENTIDAD(d[i]);
    return 0;
}

int ANADE_VISTA() {
    std::string nombre;
    if (PIDE_TEXTO(nombre, "Nombre de la vista :", 1)) return 0;
    // BuscaVista gives -1 for a free name, so the question is put only when the name is taken.
    if (VISTAS().BuscaVista(nombre) != -1 && PREGUNTA_REDEFINIR_VISTA() != static_cast<int>(plataforma::Respuesta::Si))
        return 0;
    DEFINE_VISTA(nombre);
    return 1;
}

int CAMBIA_APERTURA() {
    std::string respuesta;
    if (PIDE_TEXTO(respuesta,
                   "Valor de la ventana de selecci\xA2n (2-50) <" + std::to_string(EDITOR().AnchoApertura) + "> :", 0))
        return 0;
    // Decimals are dropped before the range test: 50.9 is accepted as 50, while 1.9 becomes 1 and
    // leaves the size as it was.
    const double a = std::trunc(EXTRAE_REAL(respuesta));
    if (a < 2 || a > 50) return 0;
    EDITOR().AnchoApertura = EDITOR().AltoApertura = static_cast<int>(a);
    return 1;
}

int CAMBIA_MODO_DESIGNACION() {
    ESTADO_QUILLAR& q = QUILLAR();
    OCULTA_CURSOR(q.CursorDibujo);
    {
        TRefentF refent(Dueno());
        refent.Elige(ItemModoDesignacion(DibujoActual().MODO_REFERENCIA));
        if (refent.MuestraModal() == plataforma::mrOk)
            DibujoActual().MODO_REFERENCIA = ValorModoDesignacion(refent.Elegido());
    }
    MUESTRA_CURSOR(q.CursorDibujo);
    return 0;
}

}  // namespace cad
