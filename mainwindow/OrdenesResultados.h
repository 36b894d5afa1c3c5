// The result and listing commands of the main window: the listing names of
// a structure file and the listing selection dialog.
#pragma once

#include "platform/ui/Formulario.h"

#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class TTodaLaEstructura;

// The engine's listing beside the structure file: its extension replaced by ".sim".
std::string FicheroListadoSinFormato(const std::string& fichero);
// The formatted report: the full name cut before its first "." (anywhere in
// the path, folders included) followed by ".sim".
std::string FicheroListadoConFormato(const std::string& fichero);

// "Selección de Listados": one check box per listing section, "S" in the
// selection text for each chosen one; the sections a spatial structure has
// not are hidden and keep their letter. `Seleccion` holds the new text after OK.
class TPeticionListadosFormulario : public plataforma::Formulario {
public:
    TPeticionListadosFormulario(QWidget* propietario, const std::string& seleccion, const TTodaLaEstructura& e);
    std::string Seleccion;
    std::vector<QCheckBox*> Casillas;
    QPushButton *SiTodos, *NoTodos;
    void SiTodosButtonClick(bool si);
    void OKBtnClick();
};
