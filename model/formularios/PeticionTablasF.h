// The table selection dialog "Selección de Tablas" (open, create, delete a
// section table), the request of a new table's kind, and the overwrite
// question of the tables installation.
#pragma once

#include "model/RutinasAuxiliares2002.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <optional>

// "Petición tipo de tabla": 0 "Principal" (chosen at first), 1 "Derivada".
class TPeticionPrincipalDerivadaFormulario : public plataforma::Formulario {
public:
    explicit TPeticionPrincipalDerivadaFormulario(QWidget* propietario = nullptr);
    QButtonGroup* RadioGroup1;
    int ItemIndex() const { return RadioGroup1->checkedId(); }
};

class TPeticionTablasFormulario : public plataforma::Formulario {
public:
    TPeticionTablasFormulario(QWidget* propietario, TTodasLasTablas& tablas);
    ~TPeticionTablasFormulario() override;

    TTodasLasTablas& Tablas;
    QTreeWidget* PeticionTablasListView;
    plataforma::Boton *EditarTablaButton, *CrearTablaButton, *BorrarTablaButton, *SalirButton;

    void RellenaLista();
    void PeticionTablasListViewColumnClick(int columna);
    void EditarTablaButtonClick();
    void CrearTablaButtonClick();
    void BorrarTablaButtonClick();

    // How an editor or the kind request is shown (tests replace it): the form
    // shown modally, its result returned.
    std::function<int(plataforma::Formulario&)> MuestraFormulario = [](plataforma::Formulario& f) {
        return f.MuestraModal();
    };

private:
    void AbreEditor(int numero);
    // The number of the selected row; without one, says so and gives nothing.
    std::optional<int> NumeroSeleccionado() const;
};

// The overwrite question of the installation, with its five answers.
class TSiNoNuevoFormulario : public plataforma::Formulario {
public:
    enum Respuesta : int { Si = 6, SiATodo = 10, No = 7, NoATodo = 9, SoloNuevo = 4 };
    explicit TSiNoNuevoFormulario(const std::string& pregunta, QWidget* propietario = nullptr);
    QLabel* Label1;
};
