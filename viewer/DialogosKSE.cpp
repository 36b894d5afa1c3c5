/*
 * Provides an open dialog with a drawing of the selected structure beside the file list, and a
 * save dialog with one extra option. Selecting a file loads it into a small viewer and fills in
 * the labels; the preview button or a double click on the drawing loads the same file again into a
 * larger modal window. Both dialogs build their side panel in the constructor and hand it to the
 * base class at the end.
 */
#include "viewer/DialogosKSE.h"

#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QFile>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>

using plataforma::AQString;

namespace {

// Esc closes the preview window.
class TPreviewForm : public plataforma::Formulario {
public:
    using plataforma::Formulario::Formulario;
};

std::string NombreSinCarpeta(const std::string& ruta)
{
    // "a/b/c.KSE" gives "c.KSE"; a name without a slash is returned whole.
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

}  // namespace

TOpenKSEDialog::TOpenKSEDialog(QWidget* propietario, Tipo tipo) : plataforma::DialogoFichero(tipo, propietario)
{
    FijaFiltro("Ficheros KSE|*.KSE");
    PanelPrincipalCompleto = new QFrame(this);
    PanelPrincipalCompleto->setFixedWidth(169);
    PanelPrincipalCompleto->setMinimumHeight(200);
    auto* l = new QVBoxLayout(PanelPrincipalCompleto);
    l->setContentsMargins(6, 6, 6, 6);

    auto* cabecera = new QHBoxLayout;
    PictureLabel = new QLabel(AQString("Estructura"), PanelPrincipalCompleto);
    PreviewButton = new QToolButton(PanelPrincipalCompleto);
    PreviewButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PreviewButton->setFixedSize(23, 22);
    // Stays off until a file is selected, since the preview reads the file name held by the small
    // viewer.
    PreviewButton->setEnabled(false);
    PreviewButton->setToolTip(AQString("Previsualización"));
    connect(PreviewButton, &QToolButton::clicked, this, [this] { PreviewClick(); });
    cabecera->addWidget(PictureLabel, 1);
    cabecera->addWidget(PreviewButton);
    l->addLayout(cabecera);

    PaintPanel = new QFrame(PanelPrincipalCompleto);
    PaintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PaintPanel->setMinimumSize(157, 145);
    auto* lp = new QVBoxLayout(PaintPanel);
    lp->setContentsMargins(2, 2, 2, 2);
    RizivOZU = new TRizivOZU(PaintPanel);
    lp->addWidget(RizivOZU);
    l->addWidget(PaintPanel, 1);

    DescripcionLabel = new QLabel(AQString("Titulo"), PanelPrincipalCompleto);
    DescripcionLabel->setWordWrap(true);
    CheckBox = new QCheckBox("3D", PanelPrincipalCompleto);
    CheckBox->setEnabled(false);
    connect(CheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    ProgramaLabel = new QLabel(AQString("Programa"), PanelPrincipalCompleto);
    l->addWidget(DescripcionLabel);
    l->addWidget(CheckBox);
    l->addWidget(ProgramaLabel);

    // A small picture: no numbers, loads, grid or marks; wire-frame.
    TRizivOZU& v = *RizivOZU;
    v.MenuReducido = true;
    v.Ajustes.Escala = true;
    v.Ajustes.MostrarRejilla = false;
    v.Ajustes.EspaciadoRejilla = 0;
    v.Ajustes.TamanoNudos = 4;
    v.Ajustes.TipoVisualizacion = 13;
    v.Ajustes.NumeracionNudos = v.Ajustes.NumeracionBarras = false;
    v.Ajustes.MostrarTextoSeccionesBarras = false;
    v.Ajustes.DibujoCargas = v.Ajustes.DibujaCargasNudos = false;
    v.Ajustes.TamanoArticulacionesBarras = 2;
    v.ConZoomDinamico = false;
    v.PonMostrarBetaBarras(false);
    v.QuitaMostrarTodo();
    v.PonEscala(true);
    // A double click on the drawing does the same as the preview button.
    v.OnDblClick = [this](TRizivOZU&) { PreviewClick(); };

    PonPanelLateral(PanelPrincipalCompleto);
    // Connected last, when the viewer and all the labels that DoSelectionChange uses already
    // exist.
    AlCambiarSeleccion = [this](const std::string& nombre) { DoSelectionChange(nombre); };
}

void TOpenKSEDialog::DoSelectionChange(const std::string& nombre)
{
    // With an error code the check does not throw for a path that cannot be read; it counts as no
    // file, and the labels and button are reset.
    std::error_code ec;
    // A folder does not count: only a file of that name is previewed.
    if (nombre.empty() || !std::filesystem::is_regular_file(nombre, ec)) {
        PictureLabel->setText(AQString("Estructura :"));
        PreviewButton->setEnabled(false);
        return;
    }
    try {
        if (RizivOZU->LoadFromFile(nombre)) {
            TTodaLaEstructura& e = *RizivOZU->DaEstructura();
            // The projection follows the structure just loaded, so it is set before the zoom is
            // fitted to its limits.
            RizivOZU->PonCaballera(e.ESTRUCTURAESPACIAL);
            RizivOZU->ZoomLimites(false);
            RizivOZU->show();
            DescripcionLabel->setText(AQString(e.Descripcion()));
            ProgramaLabel->setText(AQString(e.PROGRAMA));
            CheckBox->setEnabled(true);
            CheckBox->setChecked(e.ESTRUCTURAESPACIAL);
        } else {
            // A file that does not load hides the drawing, so the previous structure is not taken
            // for this one. The name and the preview button below are set all the same.
            RizivOZU->hide();
        }
        PictureLabel->setText(QFile::decodeName(NombreSinCarpeta(nombre).c_str()));
        PreviewButton->setEnabled(true);
    } catch (...) {
        // An exception while loading ends here and leaves the panel as if no file were selected,
        // so the user can go on choosing.
        PictureLabel->setText(AQString("Estructura :"));
        PreviewButton->setEnabled(false);
    }
}

void TOpenKSEDialog::CheckBoxClick()
{
    const TTodaLaEstructura* e = RizivOZU->DaEstructura();
    // The click has already switched the box; this puts it back to what the structure is. The box
    // only informs, and is cleared when there is no structure.
    CheckBox->setChecked(e && e->ESTRUCTURAESPACIAL);
}

plataforma::Formulario* TOpenKSEDialog::CreaPreview()
{
    // The caller owns the form returned; its widgets are its children and go with it.
    auto* f = new TPreviewForm(this);
    f->setObjectName("PreviewForm");
    f->FijaTitulo("Visualización preliminar");
    f->setWindowFlag(Qt::Tool, true);
    auto* l = new QVBoxLayout(f);
    auto* panel = new QFrame(f);
    panel->setObjectName("Panel");
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    auto* v = new TRizivOZU(f);
    v->setObjectName("RizivOZU");
    v->PonEscala(true);
    v->MenuReducido = true;
    l->addWidget(panel);
    l->addWidget(v);
    // The large viewer reads the file again for itself and shares nothing with the small one. If
    // that fails, the empty panel takes its place in the window.
    const bool leido = v->LoadFromFile(RizivOZU->DaNombreFichero());
    panel->setVisible(!leido);
    v->setVisible(leido);
    f->resize(640, 480);
    return f;
}

void TOpenKSEDialog::PreviewClick()
{
    // The form is destroyed as soon as the modal window closes; otherwise each preview would live
    // on as a child of the dialog until that is closed.
    std::unique_ptr<plataforma::Formulario> f(CreaPreview());
    f->MuestraModal();
}

TSaveLumbrixDialog::TSaveLumbrixDialog(QWidget* propietario)
    : plataforma::DialogoFichero(Tipo::Guardar, propietario)
{
    FijaTitulo("Exportar a Lumbrix ...");
    FijaFiltro("Ficheros Lumbrix|lignova_imp.txt|Ficheros de texto (*.txt)|*.txt");
    // The suggested name is the one in the first filter, so it shows up in the list if the folder
    // already has it.
    FijaNombre("lignova_imp.txt");
    PanelPrincipalCompleto = new QFrame(this);
    auto* l = new QVBoxLayout(PanelPrincipalCompleto);
    l->setContentsMargins(6, 20, 6, 6);
    Imagen = new QLabel(PanelPrincipalCompleto);
    Imagen->setFixedSize(175, 165);
    CheckBox = new QCheckBox(AQString("Ignorar geometría"), PanelPrincipalCompleto);
    // Ignoring the geometry is the default; the user has to clear the box to have it taken into
    // account.
    CheckBox->setChecked(true);
    CheckBox->setToolTip(AQString("No se tiene en cuenta la información inicial de Lumbrix"));
    l->addWidget(Imagen);
    l->addSpacing(20);
    l->addWidget(CheckBox);
    l->addStretch();
    PonPanelLateral(PanelPrincipalCompleto);
}

// Reads the box itself, so it must be called while the dialog still exists.
bool TSaveLumbrixDialog::DaIgnorarGeometria() const { return CheckBox->isChecked(); }
