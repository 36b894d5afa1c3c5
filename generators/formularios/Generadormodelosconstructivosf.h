// "Generador de Modelos Constructivos": the three-step wizard to a ready
// calculation model of a timber element (floor joist, rafter, duo-pitch beam,
// curved beam, Spanish truss, purlin): the kind, its geometry, its general
// data and loads (with the code's snow and wind by "Generador"), then the build.
#pragma once

#include "generators/ClasesGeneradorModelosConstructivos.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TTodaLaEstructura;
class TTodosLosMateriales;
class TAccionesClimaticas;
class TUnidades;
class TComboValores;
namespace plataforma {
class Rejilla;
}

class TGeneradorModelosConstructivosFormulario : public plataforma::Formulario {
    Q_OBJECT
public:
    enum Tipo { tForjado = 1, tParecillo, tVigaADosAguas, tVigaCurva, tCerchaEspanola, tCorrea };

    TGeneradorModelosConstructivosFormulario(QWidget* propietario, std::string texto, const TUnidades& unidades,
                                             std::string carpetaTablas);
    ~TGeneradorModelosConstructivosFormulario() override;

    QStackedWidget* PageControl1;
    QButtonGroup* TipoRadioGroup;
    QStackedWidget* ImagenesPageControl;
    TComboValores* MaterialwwDBComboBox;
    QComboBox *ClaseServicioComboBox, *FlechaActivaComboBox, *FlechaPermanenteComboBox;
    QLineEdit *PandeoPlanoEdit, *PandeoTransversalEdit, *VuelcoEdit;
    plataforma::Rejilla* CargasAdvColumnGrid;
    plataforma::Boton *GeneradorAccionesClimaticas, *SiguienteButton, *AnteriorButton;

    // The edits of a model page by their field name ("Luz", "Canto", …).
    QLineEdit* EditModelo(int tipo, const std::string& campo) const;
    QComboBox* PosicionCorreaComboBox;

    void SiguienteButtonClick();
    void AnteriorButtonClick();
    void GeneradorAccionesClimaticasClick();

    TTodaLaEstructura& Estructura() { return *estructura_; }
    TAccionesClimaticas& Acciones() { return *acciones_; }
    int TipoModelo() const { return tipo_; }
    double FactorUnidades() const { return f_; }
    // The climatic-actions form; replaced by tests. Returns the form's modal result.
    std::function<int(TTodaLaEstructura&)> MuestraAccionesClimaticas;

private:
    std::string texto_;
    std::string carpetaTablas_;
    const TUnidades& unidades_;
    int tipo_ = tForjado;
    double f_ = 1000;
    std::vector<int> historial_;
    float permanente_ = 0.07f, mantenimiento_ = 0.1f;
    std::unique_ptr<TTodosLosMateriales> materiales_;
    std::unique_ptr<TAccionesClimaticas> acciones_;
    std::unique_ptr<TTodaLaEstructura> estructura_;
    std::unique_ptr<TForjado> forjado_;
    std::unique_ptr<TParecillo> parecillo_;
    std::unique_ptr<TVigaADosAguas> dosAguas_;
    std::unique_ptr<TVigaCurva> curva_;
    std::unique_ptr<TCerchaEspanola> cercha_;
    std::unique_ptr<TCorrea> correa_;
    std::map<std::pair<int, std::string>, QLineEdit*> edits_;

    TClaseBasicaModelosConstructivos& Modelo(int tipo) const;
    void CreaPaginaTipo();
    void CreaPaginaGeneral();
    void CreaPaginasModelos();
    void MuestraPagina(int pagina);
    void Prepara();
    void MuestraGenerales(const TDatosGeneralesGenerador& g);
    void LeeGenerales(TDatosGeneralesGenerador& g) const;
    void LlenaPagina();
    // The page's values into the shared record and the model; false (with a message) when unbuildable.
    bool LeePagina();
    void Construye();
    float Intensidad(int fila) const;  // t/m²
    // A surface load in t/m² as the grid shows it: kg/m² with two decimals, kN/m² with three.
    std::string TextoIntensidad(float tm2) const;
    void FijaIntensidad(int fila, float tm2);
};
