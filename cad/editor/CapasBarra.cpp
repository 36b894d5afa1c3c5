// The layer bar (the list of layers with "Nueva capa" last, the colour panel
// that edits the current layer) and the "&Estilo" and "Tamaño del punto"
// items of "&Asiste".
#include "cad/editor/Principal.h"

#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/CapasF.h"
#include "cad/editor/dialogos/Estilos.h"
#include "cad/editor/dialogos/TipoLinF.h"
#include "cad/fonts/Fuentes.h"
#include "platform/ui/Texto.h"

#include <cstdlib>

namespace cad {

namespace {

// Handlers of this bar keep the drawing busy and the crosshair hidden.
struct Ocupado {
    // The two steps pair with the destructor, so declaring one local at the top of a handler
    // covers the whole body, including its early returns.
    Ocupado() {
        QUILLAR().DibujoLibre = false;
        OCULTA_CURSOR(QUILLAR().CursorDibujo);
    }
    ~Ocupado() {
        // The flag goes to true, not back to its earlier value, so two of these must not be
        // nested: the inner one would free the drawing while the outer handler is still working.
        QUILLAR().DibujoLibre = true;
        MUESTRA_CURSOR(QUILLAR().CursorDibujo);
    }
};

}  // namespace

// The colour keeps red in its lowest byte, then green, then blue. 0xFF8000 gives red 0x00, green
// 0x80 and blue 0xFF, painted as rgb(0,128,255).
void TPrincipal1::PintaColorCapa(int color) {
    const unsigned c = static_cast<unsigned>(color);
    ColorCapa->setStyleSheet(QString("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
                                 .arg(c & 0xFF)
                                 .arg((c >> 8) & 0xFF)
                                 .arg((c >> 16) & 0xFF));
}

// Row i of the list is layer i, and the last row is "Nueva capa". With three layers the count is
// 4: rows 0 to 2 switch the current layer, and row 3 opens the dialog.
void TPrincipal1::ListaCapasChange(int i) {
    Entrada([&] {
        Ocupado ocupado;
        TCAPAS& capas = CAPAS();
        if (i >= 0 && i < ListaCapas->count() - 1) {
            UltimaCapaElegida = i;
            DibujoActual().CAPA_ACTUAL = i;
            PintaColorCapa(capas.DaColor(i));
            return;
        }
        TCapasForma forma(this);
        forma.Nombre->setEnabled(true);
        forma.Nombre->clear();
        const bool aceptada = forma.MuestraModal() == plataforma::mrOk && !forma.Nombre->text().isEmpty();
        if (!aceptada) {
            // The list already shows "Nueva capa" as chosen, so the previous row is put back.
            // Setting the index from code does not emit the activated signal, so this handler is
            // not entered again.
            ListaCapas->setCurrentIndex(UltimaCapaElegida);
            return;
        }
        const std::string nombre = plataforma::DeQString(forma.Nombre->text());
        // Asked before AnadeCapa, because once the layer is added the name would be found in
        // either case.
        const int existente = capas.BuscaCapa(nombre);
        const int capa = capas.AnadeCapa(nombre, static_cast<int>(forma.ColorElegido), forma.TipoLineaElegido,
                                         forma.LeeEspesor(), 1);
        if (capa < 0) {
            ListaCapas->setCurrentIndex(UltimaCapaElegida);
            return;
        }
        // A name the drawing already has redefines that layer: the list keeps
        // one entry per layer and selects it.
        if (existente < 0) ListaCapas->insertItem(capa, plataforma::AQString(capas.DaNombre(capa)));
        ListaCapas->setCurrentIndex(capa);
        UltimaCapaElegida = DibujoActual().CAPA_ACTUAL = capa;
        PintaColorCapa(capas.DaColor(capa));
    });
}

void TPrincipal1::ColorCapaClick() {
    Entrada([&] {
        {
            Ocupado ocupado;
            TCapasForma forma(this);
            TCAPAS& capas = CAPAS();
            const int i = DibujoActual().CAPA_ACTUAL;
            const std::string nombre = capas.DaNombre(i);
            // The thickness is compared by its size alone: a stored -5 is shown as 5, and leaving
            // 5 in the box counts as no change.
            const int color = capas.DaColor(i), tipo = capas.DaTipoLinea(i), espesor = std::abs(capas.DaGrosor(i));
            const bool apagada = capas.EstaApagada(i);
            forma.ColorElegido = static_cast<plataforma::TColor>(color);
            forma.TipoLineaElegido = tipo;
            forma.Espesor->setText(QString::number(espesor));
            forma.Desactiva->setChecked(apagada);
            forma.Nombre->setText(plataforma::AQString(nombre));
            if (forma.MuestraModal() == plataforma::mrOk) {
                const std::string nuevo = plataforma::DeQString(forma.Nombre->text());
                // Accepting the dialog with nothing altered writes nothing to the layer.
                if (nuevo != nombre || static_cast<int>(forma.ColorElegido) != color || forma.TipoLineaElegido != tipo ||
                    forma.LeeEspesor() != espesor || forma.Desactiva->isChecked() != apagada) {
                    capas.PonNombre(i, nuevo);
                    capas.PonTipoLinea(i, forma.TipoLineaElegido);
                    capas.PonColor(i, static_cast<int>(forma.ColorElegido));
                    capas.PonGrosor(i, forma.LeeEspesor());
                    capas.PonApagada(i, forma.Desactiva->isChecked());
                    PintaColorCapa(static_cast<int>(forma.ColorElegido));
                    REDIBUJA_DIBUJO(0);
                }
            }
        }
        // The inner block has ended here, so the dialog is gone and the drawing is free again
        // before the list is rebuilt.
        LlenaListaCapas();
        REDIBUJA_DIBUJO(0);
    });
}

void TPrincipal1::Estilo1Click() {
    Entrada([&] {
        Ocupado ocupado;
        TEstilosF estilos(this);
        // Fonts are numbered from 1, so both ends are checked before the number is turned into a
        // name; otherwise the current style stays.
        if (estilos.MuestraModal() == plataforma::mrOk && estilos.Seleccionada >= 1 &&
            estilos.Seleccionada <= NumeroFuentes())
            DibujoActual().ESTILO_ACTUAL = ESTILOS().BuscaOAnadeEstilo(fuentes::DA_NOMBRE_FUENTE(estilos.Seleccionada), 1);
    });
}

void TPrincipal1::Tamaodelpunto1Click() {
    Entrada([&] {
        Ocupado ocupado;
        DIBUJO& d = DibujoActual();
        if (EligeEstiloPunto(this, d.EstiloPunto, d.MedidaPunto)) REDIBUJA_DIBUJO(0);
    });
}

}  // namespace cad
