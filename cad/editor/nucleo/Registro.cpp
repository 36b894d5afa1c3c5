/*
 * Saves and restores the recent names, a window's size and two replay settings through
 * AlmacenRegistro. Each pair of routines shares its key and value names, so a name changed in one
 * must change in the other. The readers throw ErrorRegistro themselves for a missing size or
 * setting, so an absent value and a store failure end in the same catch. Values applied before the
 * throw stay applied.
 */
#include "cad/editor/nucleo/Registro.h"

#include "cad/core/entities/Editor.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QWidget>

namespace cad {

using plataforma::AlmacenRegistro;
using plataforma::ErrorRegistro;

namespace {

std::string NombreFichero(int i) { return "Fichero" + std::to_string(i); }

std::string Titulo(const QWidget& ventana) { return plataforma::DeQString(ventana.windowTitle()); }

}  // namespace

int LeeUltimos(ULTIMAS& lista) {
    // Emptied before the store is opened, so a failure there leaves an empty list and a count of
    // 0.
    lista.Nombres.clear();
    try {
        AlmacenRegistro registro;
        registro.CreaClave(CLAVE_ULTIMOS);
        for (int j = 1; j <= ULTIMOS_GRABADOS; ++j) {
            const std::string nombre = registro.LeeTexto(CLAVE_ULTIMOS, NombreFichero(j)).value_or("");
            // Gaps close up: "a", "", "a", "b" in the first four slots give the list "a", "b".
            if (!nombre.empty() && BuscaEnUltimos(lista, nombre) == 0) lista.Nombres.push_back(nombre);
        }
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
    return lista.Numero();
}

int GrabaUltimos(const ULTIMAS& lista) {
    try {
        AlmacenRegistro registro;
        // All five slots are written even for a shorter list, otherwise names from a longer
        // earlier list would come back on the next read.
        for (int i = 1; i <= ULTIMOS_GRABADOS; ++i)
            registro.EscribeTexto(CLAVE_ULTIMOS, NombreFichero(i), DaUltimo(lista, i));
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
    return 1;
}

int LeeTamanoVentana(QWidget& ventana) {
    try {
        const AlmacenRegistro registro;
        const std::string titulo = Titulo(ventana);
        const auto ancho = registro.LeeEntero(CLAVE_QUILLAR, titulo + "Ancho");
        if (!ancho) throw ErrorRegistro("sin ancho");
        // The width is applied before the height is looked up, so a missing height leaves the
        // stored width with the current height.
        ventana.resize(*ancho, ventana.height());
        const auto alto = registro.LeeEntero(CLAVE_QUILLAR, titulo + "Alto");
        if (!alto) throw ErrorRegistro("sin alto");
        ventana.resize(ventana.width(), *alto);
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
    return 1;
}

int GrabaTamanoVentana(const QWidget& ventana) {
    try {
        AlmacenRegistro registro;
        const std::string titulo = Titulo(ventana);
        registro.EscribeEntero(CLAVE_QUILLAR, titulo + "Ancho", ventana.width());
        registro.EscribeEntero(CLAVE_QUILLAR, titulo + "Alto", ventana.height());
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
    return 1;
}

void LeeAjustesAnimacion() {
    try {
        const AlmacenRegistro registro;
        const auto pasoAPaso = registro.LeeEntero(CLAVE_QUILLAR, "DIBUJOPASOAPASO");
        // The replay always starts off, whatever was stored.
        EDITOR().DibujoPasoAPaso = false;
        // Only the presence of this value matters; its number is not used.
        if (!pasoAPaso) throw ErrorRegistro("sin DIBUJOPASOAPASO");
        const auto partes = registro.LeeEntero(CLAVE_QUILLAR, "PARTESANIMACION");
        if (!partes) throw ErrorRegistro("sin PARTESANIMACION");
        EDITOR().PartesAnimacion = static_cast<float>(*partes);
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
}

void GrabaAjustesAnimacion() {
    try {
        AlmacenRegistro registro;
        registro.EscribeEntero(CLAVE_QUILLAR, "DIBUJOPASOAPASO", EDITOR().DibujoPasoAPaso ? 1 : 0);
        // The fraction is lost: 2.75 is stored as 2.
        registro.EscribeEntero(CLAVE_QUILLAR, "PARTESANIMACION", static_cast<std::int32_t>(EDITOR().PartesAnimacion));
    } catch (const ErrorRegistro&) {
        plataforma::Pitido();
    }
}

}  // namespace cad
