// The "&Fases" menu (hidden, as is the phase tool bar: only its two stepping
// shortcuts are reached) and the "A&yuda" menu.
#include "cad/editor/Principal.h"

#include "cad/editor/dialogos/Acerca.h"
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/Reestructura.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>

namespace cad {

using plataforma::AQString;

// Needs the tool bars to exist already, since it takes the show/hide action of HerramientaFase and
// adds it to the given menu.
void TPrincipal1::CreaMenuFases(QMenu* ventanas) {
    QMenu* fases = menuBar()->addMenu(AQString("&Fases"));
    fases->setObjectName("Fases2");
    QAction* avanza = Accion("Avanza1", "&Avanza", "AVANZAFASE");
    QAction* retrocede = Accion("Retrocede1", "&Retrocede", "RETROCEDEFASE");
    // Ctrl+S steps a phase forward here and does not save. The window's key filter turns only
    // Ctrl+C into a command character, so this combination is left to Qt.
    avanza->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    retrocede->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The menu is hidden: the window itself carries the two shortcuts.
    addAction(avanza);
    addAction(retrocede);
    // An empty command word makes Accion connect nothing, so this item and the ones below get
    // their own handler.
    QAction* paso = Accion("Pasoapaso1", "&Paso a paso", "");
    paso->setCheckable(true);
    connect(paso, &QAction::triggered, this, [this] { Pasoapaso1Click(); });
    QAction* velocidad = Accion("Ajustaranimacin1", "A&justar velocidad animaci\xF3n", "");
    connect(velocidad, &QAction::triggered, this, [this] { Ajustaranimacin1Click(); });
    QAction* secuencia = Accion("Cambiarsecuenciadeaparicin1", "Cambiar secuencia de aparici\xF3n", "");
    connect(secuencia, &QAction::triggered, this, [this] { Cambiarsecuenciadeaparicin1Click(); });
    QAction* insertar = Accion("Insertarfase1", "Insertar fase", "");
    connect(insertar, &QAction::triggered, this, [this] { Insertarfase1Click(); });
    fases->addActions({avanza, retrocede, paso, velocidad, secuencia, insertar});
    fases->menuAction()->setVisible(false);
    QAction* barra = HerramientaFase->toggleViewAction();
    barra->setText(AQString("&Fases"));
    barra->setObjectName("Fases1");
    ventanas->addAction(barra);
    // Hides the menu entry that would bring the phase bar back; the bar itself is hidden by the
    // window's constructor.
    barra->setVisible(false);

    QMenu* ayuda = menuBar()->addMenu(AQString("A&yuda"));
    QAction* condiciones = Accion("Condiciones1", "Condiciones", "");
    connect(condiciones, &QAction::triggered, this, [this] { Condiciones1Click(); });
    ayuda->addAction(condiciones);
    QAction* separador = ayuda->addSeparator();
    // The item and its separator are hidden together, or the menu would open with a stray line
    // above "&Acerca ...".
    condiciones->setVisible(false);
    separador->setVisible(false);
    QAction* acerca = Accion("Acerca1", "&Acerca ...", "");
    connect(acerca, &QAction::triggered, this, [this] { Acerca1Click(); });
    ayuda->addAction(acerca);
}

void TPrincipal1::Acerca1Click() {
    TAcercaBox a(this);
    a.MuestraModal();
}

void TPrincipal1::Condiciones1Click() {
    TCondiciones c(this);
    c.MuestraModal();
}

// The name must match the one given in CreaMenuFases: operator[] on the map would insert a null
// action for an unknown name, and the call would go through it.
void TPrincipal1::Pasoapaso1Click() {
    // The item checks itself when triggered.
    EDITOR().DibujoPasoAPaso = Acciones["Pasoapaso1"]->isChecked();
}

void TPrincipal1::Ajustaranimacin1Click() {
    Entrada([&] {
        // The dialog works on a whole number, so a fraction is dropped on the way in: 2.7 is
        // offered as 2. The setting is replaced only when the dialog is accepted.
        TVelAnima_F velocidad(static_cast<int>(EDITOR().PartesAnimacion), this);
        if (velocidad.MuestraModal() == plataforma::mrOk) EDITOR().PartesAnimacion = static_cast<float>(velocidad.Valor);
    });
}

void TPrincipal1::Cambiarsecuenciadeaparicin1Click() {
    Entrada([&] {
        // Declared before the dialog, so it is destroyed after it and spans the dialog's whole
        // life. Keep this order.
        TPreservaFases fases;
        TReestructura_F secuencia(this);
        secuencia.MuestraModal();
    });
}

void TPrincipal1::Insertarfase1Click() {
    Entrada([&] {
        TInsertarFasesF insertar(this);
        // Shows the highest phase of the drawing next to the box where the user types the phase to
        // insert before.
        insertar.FasesActualesEdit->setText(QString::number(DibujoActual().FASE_MAXIMA));
        if (insertar.MuestraModal() != plataforma::mrOk) return;
        const std::string texto = plataforma::DeQString(insertar.InsertarAntesFaseEdit->text().trimmed());
        // An empty or blank box inserts nothing, even when the dialog was accepted.
        if (!texto.empty()) InsertaFase(EnteroInicial(texto));
    });
}

}  // namespace cad
