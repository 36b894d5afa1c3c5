/*
 * Lets the user turn a preview of the structure with three sliders or six preset buttons, starting
 * from a given view. Each change goes straight to the embedded viewer control, which holds the
 * view being edited; the view passed in is constant and stays untouched. Sliders and presets both
 * choose between rotated and cavalier projection, so each path sets that switch as well as its own
 * values.
 */
#include "viewer/Giro3DF.h"

#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;

namespace {
// Rotations are in degrees. There is none for Z because PredefinidoClick always sets it to 0, and
// a row with caballera set has its rotations ignored.
struct Predefinido {
    const char* titulo;
    float rotX, rotY;
    bool caballera;
};
// Tag k is row k - 1; the cavalier preset keeps the rotations.
constexpr Predefinido kPredefinidos[6] = {
    {"Alzado", 0, 0, false},        {"Planta", 90, 0, false},         {"V.Lateral", 0, 90, false},
    {"Isométrica", 315, 315, false}, {"Isométrica(2)", 45, 135, false}, {"Caballera", 0, 0, true},
};
}  // namespace

TGiro3DFormulario::TGiro3DFormulario(const TPUNTODEVISTA& vista, QWidget* propietario)
    : plataforma::Formulario(propietario)
{
    FijaTitulo("Visualización 3D");
    setMinimumSize(480, 340);
    RizivOZU1 = new TRizivOZU(this);
    RizivOZU1->ConZoomDinamico = false;
    RizivOZU1->PuntoDeVista = vista;
    RizivOZU1->PonMostrarBetaBarras(false);

    auto* barras = new QGridLayout;
    const char* titulos[3] = {"Rot. X", "Rot. Y", "Rot. Z"};
    // Addresses of the members, so that one loop can create and store all three sliders and their
    // value labels.
    QSlider** pistas[3] = {&RotXTrackBar, &RotYTrackBar, &RotZTrackBar};
    QLabel** valores[3] = {&RotXLabel, &RotYLabel, &RotZLabel};
    for (int i = 0; i < 3; ++i) {
        auto* s = new QSlider(Qt::Vertical, this);
        s->setRange(0, 360);
        s->setSingleStep(1);
        *pistas[i] = s;
        *valores[i] = new QLabel("0", this);
        barras->addWidget(new QLabel(AQString(titulos[i]), this), 0, i);
        barras->addWidget(s, 1, i);
        barras->addWidget(*valores[i], 2, i);
    }
    // A cavalier view leaves the sliders and labels at 0. Otherwise they take whole degrees: 37.6
    // shows as 37, while the view keeps 37.6 until a slider moves.
    if (!vista.CABALLERA) {
        RotXTrackBar->setValue(static_cast<int>(vista.ROTX));
        RotYTrackBar->setValue(static_cast<int>(vista.ROTY));
        RotZTrackBar->setValue(static_cast<int>(vista.ROTZ));
        RotXLabel->setText(QString::number(RotXTrackBar->value()));
        RotYLabel->setText(QString::number(RotYTrackBar->value()));
        RotZLabel->setText(QString::number(RotZTrackBar->value()));
    }
    // Connected after the first positions, which leave the view as given.
    for (QSlider* s : {RotXTrackBar, RotYTrackBar, RotZTrackBar})
        connect(s, &QSlider::valueChanged, this, [this] { TrackBarChange(); });

    auto* botones = new QVBoxLayout;
    for (int k = 0; k < 6; ++k) {
        Predefinidos[k] = new plataforma::Boton(kPredefinidos[k].titulo, this);
        // k is captured by value because the loop variable no longer exists when the button is
        // clicked.
        connect(Predefinidos[k], &plataforma::Boton::Click, this, [this, k] { PredefinidoClick(k + 1); });
        botones->addWidget(Predefinidos[k]);
    }
    botones->addStretch();
    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    CancelarButton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    botones->addWidget(AceptarButton);
    botones->addWidget(CancelarButton);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(RizivOZU1, 1);
    principal->addLayout(barras);
    principal->addLayout(botones);
    resize(560, 380);
}

// Runs for a change in any slider and sends all three angles, so the rotation always matches the
// sliders afterwards.
void TGiro3DFormulario::TrackBarChange()
{
    RizivOZU1->PonRotX(static_cast<float>(RotXTrackBar->value()));
    RizivOZU1->PonRotY(static_cast<float>(RotYTrackBar->value()));
    RizivOZU1->PonRotZ(static_cast<float>(RotZTrackBar->value()));
    // Moving a slider leaves the cavalier projection.
    RizivOZU1->PonCaballera(false);
    RizivOZU1->Invalida();
    RotXLabel->setText(QString::number(RotXTrackBar->value()));
    RotYLabel->setText(QString::number(RotYTrackBar->value()));
    RotZLabel->setText(QString::number(RotZTrackBar->value()));
}

void TGiro3DFormulario::PredefinidoClick(int etiqueta)
{
    // Guards the table index. Tag 4, for example, reads row 3, the isometric view with 315 and
    // 315.
    if (etiqueta < 1 || etiqueta > 6) return;
    const Predefinido& p = kPredefinidos[etiqueta - 1];
    if (p.caballera) {
        RizivOZU1->PonAlfa(45);
        RizivOZU1->PonReduccion(0.75f);
        RizivOZU1->PonCaballera(true);
    } else {
        RizivOZU1->PonRotX(p.rotX);
        RizivOZU1->PonRotY(p.rotY);
        // Clears a Z turn left by the slider, which would otherwise tilt the preset.
        RizivOZU1->PonRotZ(0);
        // Without this, a preset chosen after the cavalier one would remain in that projection.
        RizivOZU1->PonCaballera(false);
    }
    // Comes last in both cases, when the projection is settled.
    RizivOZU1->ZoomLimites(false);
}
