/*
 * Builds the line-type picker and fills the layer and font combos. Each sample reports its click
 * to CClick, which stores the code in TipoElegido and repaints through FormPaint; showing the form
 * repaints as well, so a code set before showing appears framed. The two combo fillers are
 * independent of the form and read the layer table and the built-in fonts.
 */
#include "cad/editor/dialogos/TipoLinF.h"
#include "cad/editor/dialogos/Botones.h"

#include "cad/core/entities/Dibujo.h"
#include "cad/core/entities/Editor.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace cad {

using plataforma::AQString;

TTipoLineaForma::TTipoLineaForma(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("TipoLineaForma");
    FijaTitulo("L\xEDneas");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* columna = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(AQString("Tipos de l\xEDnea"), this);
    auto* columnaMuestras = new QVBoxLayout(GroupBox1);
    // The pairs hold the addresses of the member pointers, so the loop fills the fields
    // themselves.
    const std::pair<Muestra**, const char*> muestras[] = {{&Continua, "Continua"}, {&Dash, "Dash"}, {&Dashdot, "Dashdot"}};
    for (auto [campo, nombre] : muestras) {
        *campo = new Muestra(280, 32, GroupBox1);
        (*campo)->setObjectName(nombre);
        Muestra* m = *campo;
        m->AlPulsar = [this, m] { CClick(m); };
        columnaMuestras->addWidget(m);
    }
    columna->addWidget(GroupBox1);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2));
}

void TTipoLineaForma::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    FormPaint();
}

void TTipoLineaForma::CClick(Muestra* imagen) {
    // An image that is neither Continua nor Dash counts as 3.
    TipoElegido = imagen == Continua ? 1 : imagen == Dash ? 2 : 3;
    FormPaint();
}

void TTipoLineaForma::FormPaint() {
    // All three samples are painted each time, so the frame of the earlier choice goes when
    // another is clicked.
    const std::pair<Muestra*, int> muestras[] = {{Continua, 1}, {Dash, 2}, {Dashdot, 3}};
    for (auto [m, codigo] : muestras) {
        plataforma::Lienzo& l = m->Lienzo();
        const int w = m->width(), h = m->height();
        l.brocha = {0xFFFFFF, plataforma::EstiloBrocha::Solido};
        l.pluma = {0x000000, codigo == TipoElegido ? 5 : 1, plataforma::EstiloPluma::Solido, plataforma::ModoPluma::Copia};
        l.Rectangle(0, 0, w, h);
        // The frame may have used width 5; without this the chosen sample's line would be as
        // thick.
        l.pluma.ancho = 1;
        l.pluma.estilo = codigo == 2 ? plataforma::EstiloPluma::Rayas
                         : codigo == 3 ? plataforma::EstiloPluma::RayaPunto
                                       : plataforma::EstiloPluma::Solido;
        // The line leaves a tenth free at each side: a width of 280 gives 28 to 252.
        l.MoveTo(w / 10, h / 2);
        l.LineTo(w * 9 / 10, h / 2);
        m->Refresca();
    }
}

int NumeroFuentes() { return 28; }

void LlenaComboCapas(QComboBox* combo, int capa) {
    combo->clear();
    const TCAPAS& capas = CAPAS();
    for (int i = 0; i < capas.NumeroCapas(); ++i) combo->addItem(AQString(capas.DaNombre(i)));
    // A layer number outside the table selects nothing instead of a wrong layer.
    combo->setCurrentIndex(capa >= 0 && capa < capas.NumeroCapas() ? capa : -1);
}

void LlenaComboFuentes(QComboBox* combo, int estilo) {
    combo->clear();
    for (int i = 1; i <= NumeroFuentes(); ++i) combo->addItem(AQString(fuentes::DA_NOMBRE_FUENTE(i)));
    const std::string nombre = plataforma::AMayusculas(ESTILOS().DaNombre(estilo));
    combo->setCurrentIndex(-1);
    // Fonts count from 1 and combo rows from 0, so font 3 is row 2. The search does not stop at a
    // match: with equal names the last one stays selected.
    for (int i = 1; i <= NumeroFuentes(); ++i)
        if (plataforma::AMayusculas(fuentes::DA_NOMBRE_FUENTE(i)) == nombre) combo->setCurrentIndex(i - 1);
}

}  // namespace cad
