// "Visualizador de resultados Ferrisca / Lignova": one calculation listing
// (.sim) as a report, plain (view 1: text lines in a fixed-pitch font the
// user picks, with an outline of the chapter titles) or formatted (view 2: one
// rich-text page per listing page in the converter's style fonts), shown in
// the report preview, printed and exported.
#pragma once

#include "platform/ui/Formulario.h"
#include "platform/ui/Informe.h"
#include "platform/ui/Rutinasfastreport3.h"
#include "tools/CONVERSOR_SIM_RTF.h"

#include <QtWidgets/QSpinBox>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace plataforma {
class BarraEstadoPaneles;
class VistaPreviaInforme;
}  // namespace plataforma

// The plain font's size box: a spin box whose typed text the window reads.
class CajaTamanoFuente : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    QLineEdit* Editor() const { return lineEdit(); }
};

class TPrincipalEditorTextos : public plataforma::Formulario {
public:
    static constexpr int kVistaPlana = 1, kVistaFormato = 2;
    static constexpr int kTamanoMinimo = 1, kTamanoMaximo = 1638;

    TPrincipalEditorTextos(QWidget* owner, const std::string& fichero, int vista);
    explicit TPrincipalEditorTextos(QWidget* owner);
    ~TPrincipalEditorTextos() override;

    // Menus and tool bars.
    QMenuBar* MainMenu;
    QAction *AbrirAction, *GuardarComoAction, *ImprimirAction, *SalirAction, *BuscarAction, *AcercaAction,
        *PginadeFerrisca1;
    QAction* Presets[5] = {};  // 1 GRANDE .. 4 GRIEGO
    QToolBar *ToolBarPrincipal, *ToolBar3;
    QToolButton *AbrirB, *PrintB, *ExportB, *PdfB, *EmailB, *FindB, *ZoomWholePageB, *ZoomPageWidthB, *Zoom100B, *Zoom50B,
        *ZoomToolB, *HandToolB, *FullScreenBtn, *PageSettingsB, *ThumbB, *OutlineB, *NewPageB, *DelPageB, *DesignerB,
        *FirstB, *PriorB, *NextB, *LastB, *CancelB;
    QToolButton *PlanoSpeedButton, *FormatoSpeedButton;
    QToolButton* PresetB[5] = {};
    QComboBox* ZoomCB;
    QLineEdit* PageE;
    QMenu *ExportPopup = nullptr, *RightMenu = nullptr;
    QFontComboBox* FuentesfrxFontComboBox;
    CajaTamanoFuente* TamanoFuentePlano;
    plataforma::VistaPreviaInforme* PantallaPrincipalfrxPreview;
    plataforma::BarraEstadoPaneles* BarraEstado;

    // State.
    std::string FicheroListado;
    int Vista = 0;
    CONVERSOR_SIM_RTF Conversor;
    std::vector<std::string> Lineas;
    plataforma::TablaTextosInforme Textos;
    std::string NombreFuentePlano = "Courier New";
    int TamanoPlano = 10;
    bool TamanoPlanoFijado = false;
    bool Ocupado = false;

    // Seams that tests set: the font dialog of the presets (none: cancelled),
    // the search dialog (none: cancelled), the about box (TCeltoroAbout, modal).
    std::function<std::optional<FuenteListado>(const FuenteListado&)> EligeFuente;
    std::function<std::optional<std::string>()> PideTextoBusqueda;
    std::function<void()> MuestraAcercaDe;

    bool AbreListado(const std::string& fichero);
    void PonVista(int modo);
    void ActualizaBarraVista();
    void PlanoSpeedButtonClick(int tag);
    void MuestraListado();
    void TraduceControles();
    void CreaMenus();
    std::string TextoTraducido(int id) const { return Textos.Texto(id); }
    void CambioPagina(int pagina);
    void ExportaConFiltro(int indice);
    void ImprimeClick();
    void BuscaClick();
    void ZoomCBClick();
    void PageEClick();
    void FuentesfrxFontComboBoxChange();
    void TamanoFuentePlanoChange();
    void EligeFuentePreseleccionada(int tag);
    void AbrirClick();
    void SalirClick();
    void PaginaWebClick();

    // The value of "[Elemento]" for record `registro` of the plain report;
    // `indice` receives the outline text (empty for none), `salto` whether the
    // record is a page break.
    std::string TextoPlanofrxReportGetValue(const std::string& variable, int registro, std::string& indice,
                                            bool& salto) const;
    std::string RTFfrxReportGetValue(const std::string& variable, int registro) const;
    // The two report designs.
    plataforma::DisenoInforme DisenoPlano() const;
    // `anchoTexto`: the RTF page's text width (mm); a listing on its side gets a page as wide.
    plataforma::DisenoInforme DisenoFormato(double anchoTexto = 190) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Construye();
    void FormCreate();
    void FormDestroy();
};

// Opens the report window on a listing over `owner` (its place and size),
// modally, as the main window's result commands do: "No existe fichero de
// resultados" when the file is missing. Its "Salir" closes this window only.
void MuestraFicheroResultados(QWidget* owner, int vista, const std::string& fichero,
                              const std::function<void(TPrincipalEditorTextos&)>& prepara = {});
