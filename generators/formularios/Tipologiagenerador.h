// "Generador de estructuras": the user picks a typology (frames, building,
// continuous beam or arch, truss, tower), types a few values and sees the
// structure at once in a preview. With a target (the main window) it fills
// the structure it was given; stand-alone (the library) it keeps its own and
// saves it as TEMP.KSE in the work folder when it closes.
#pragma once

#include "generators/Tipologias.h"
#include "platform/ui/Formulario.h"

#include <QtGui/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TTodaLaEstructura;
class TTodasLasTablas;
class TRizivOZU;
namespace plataforma {
class Rejilla;
}

class TGeneradorTipologias : public plataforma::Formulario {
    Q_OBJECT
public:
    // Stand-alone: an own structure and section tables from the tables folder.
    explicit TGeneradorTipologias(QWidget* propietario);
    // With a target: fills `destino`; the caller's viewer lends its display settings.
    TGeneradorTipologias(TTodaLaEstructura& destino, QWidget* propietario, const TRizivOZU* visor,
                         TTodasLasTablas& tablas);
    ~TGeneradorTipologias() override;

    // The pages of the bottom control, by tag.
    enum Pagina { pPorticos, pEdificios, pViga, pCelosia, pTorre };

    TRizivOZU* RizivOZU1;
    QTabWidget* PageControl;        // bottom pages
    QStackedWidget* PaginasIzquierda;  // left pages, tabs hidden
    QLabel *NudosPanel, *BarrasPanel;
    QCheckBox *NudosCheckBox, *BarrasCheckBox;
    plataforma::Boton* TerminarButton;
    QAction *CancelarAction, *TerminarAction;
    QStatusBar* StatusBar1;

    QSpinBox* PorticoVanosEdit;
    plataforma::Rejilla* PorticosGrid;
    QCheckBox* PilarCentralCheckBox;
    QSpinBox* PilaresIntermediosSpin;
    QComboBox *PilaresPorticoComboBox, *VigasPorticoComboBox;
    // Steel S-275 or glulam GL24h, one per page but the building's (steel).
    QComboBox *MaterialPorticoComboBox, *MaterialVigaComboBox, *MaterialCelosiaComboBox, *MaterialTorreComboBox;

    QSpinBox *Edit1, *Edit2, *Edit3;
    plataforma::Rejilla *VanosGrid, *AlturasGrid, *PorticosEdificioGrid;
    QComboBox *ComboBoxPilares, *ComboBoxVigas;

    QSpinBox* VigaVanosEdit;
    plataforma::Rejilla* VigaContinuaGrid;
    QComboBox* ComboBoxVigaContinua;
    QDoubleSpinBox* FlechaSpinEdit;

    QSpinBox* VanosCelosiaEdit;
    QLineEdit *LuzCelosiaEdit, *AlturaCelosiaEdit, *PandeoSuperiorEdit, *PandeoInferiorEdit;
    QSpinBox* UpDown6;
    QButtonGroup* TipoRadioGroup;
    QCheckBox* ArticuladaCheckBox;
    QComboBox *CordonesComboBox, *MontantesComboBox, *DiagonalesComboBox;

    QLineEdit *LargoBaseEdit, *AnchoBaseEdit, *LargoSuperiorEdit, *AnchoSuperiorEdit, *AlturaTorreEdit;
    QSpinBox* TramosTorreEdit;
    QButtonGroup* TriangulacionRadioGroup;
    QComboBox* TorreComboBox;

    // Regenerates the structure of the active page; the result of the routine.
    int Genera();
    void RedibujaEstructura();
    bool Valido() const { return valido_; }
    bool Autonomo() const { return autonomo_; }
    TTodaLaEstructura& Estructura() { return *estructura_; }
    // Closing: refused stand-alone while the values are invalid; then a last
    // generation and, stand-alone, the structure saved as TEMP.KSE.
    bool FormCloseQuery() const;
    void FormClose();
    // The table number of a section combo's choice (its leading integer).
    static int TablaDe(const QComboBox* combo);

    void done(int r) override;

private:
    bool autonomo_;
    TTodaLaEstructura* estructura_;
    std::unique_ptr<TTodaLaEstructura> propia_;
    std::unique_ptr<TTodasLasTablas> tablasPropias_;
    TTodasLasTablas* tablas_;
    std::unique_ptr<TDatosTipologia> datos_;
    bool valido_ = false;
    bool iniciando_ = true;
    bool cerrado_ = false;

    void FormCreate(const TRizivOZU* visor);
    void CreaPaginas();
    void LeePorticos();
    void LeeEdificios();
    void LeeVigaContinua();
    void LeeCelosia();
    int LeeTorre();
    // Iz (or Iy) of the first size of the combo's series; 0 when unknown.
    float Inercia(const QComboBox* combo, bool debil) const;
    QComboBox* ComboMaterial(QWidget* padre, const char* nombre, const char* pista,
                             std::initializer_list<QComboBox*> series);
    void UpDown6Click();
    void CambiaPagina(int indice);
    void Regenera();
};
