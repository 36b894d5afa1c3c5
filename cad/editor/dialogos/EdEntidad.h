// The entity property editors: the common fields of lines, points, circles,
// arcs, solids and polylines (layer, phase, pause, phase duration), and the
// text editor (message, point, height, angle, style). Each edits a working
// copy held by the form; the opener applies it after "&Aceptar". "&Cancelar"
// reads nothing back.
#pragma once

#include "cad/core/entities/Entidades.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <optional>

namespace cad {

// A number as a person types it in a form: the user's decimal separator (a
// point is read too), blanks around it allowed; none when the text is no number.
std::optional<double> RealDelUsuario(const std::string& texto);
// "%.15g" with the user's decimal separator.
std::string RealParaUsuario(double valor);
// The phase typed: its leading integer, at least 1.
int FaseTecleada(const std::string& texto);

class TEditaEntidadF : public plataforma::Formulario {
public:
    explicit TEditaEntidadF(QWidget* propietario);
    // Copies a line, point, circle, arc, solid or polyline into its working
    // copy; any other entity leaves Entidad none.
    void AsignaEntidad(const BASE_ENTIDAD& e);
    void FormShow();
    // Reads the fields into the working copy (after "&Aceptar").
    void FormClose();

    int TipoEntidad = 0;
    BASE_ENTIDAD* Entidad = nullptr;
    LINEAD Linea;
    ARCOD Arco;
    CIRCULOD Circulo;
    PUNTOD Punto;
    POLILINEAD Polilinea;
    SOLIDOD Solido;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CapasCombo = nullptr;
    QLineEdit* FaseEdit = nullptr;
    QLineEdit* DuracionFaseEdit = nullptr;
    QLineEdit* DuracionEdit = nullptr;
    QLineEdit* X = nullptr;
    QLineEdit* Y = nullptr;
    plataforma::Boton* Aceptar = nullptr;
    plataforma::Boton* Cancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

class TEditaTextoF : public plataforma::Formulario {
public:
    explicit TEditaTextoF(QWidget* propietario);
    void FormShow();
    // Reads the fields into the working text; false, with the conversion
    // message shown, when a number field holds no number (the form stays open).
    bool FormClose();

    TEXTOD Texto;

    QLineEdit* Edit1 = nullptr;
    QLineEdit* X = nullptr;
    QLineEdit* Y = nullptr;
    QLineEdit* Altura = nullptr;
    QLineEdit* Alfa = nullptr;
    QComboBox* CapasCombo = nullptr;
    QComboBox* EstilosCombo = nullptr;
    QLineEdit* FaseEdit = nullptr;
    QLineEdit* DuracionFaseEdit = nullptr;
    plataforma::Boton* Aceptar = nullptr;
    plataforma::Boton* Cancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

// The editor that fits the entity, shown modally; 1 when the entity took the
// edited copy. Presentations and pictures have their own editor.
int EDITA_PROPIEDADES_ENTIDAD(BASE_ENTIDAD* e);

}  // namespace cad
