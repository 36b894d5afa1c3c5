// The frames of a hall for its roof and foundation plans: the initial, typical
// and final frame structures, the number and spacing of the frames, the purlin
// section and spacing and the tie-beam width. On "Aceptar" the answers are kept
// in the registry store and written where the engine's plan stage reads them:
// the frames file PORTICOS and the three frame models in the projects folder.
#pragma once

#include "platform/ui/Formulario.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class TRizivOZU;
class TTodasLasTablas;
namespace plataforma {
class Rejilla;
}

// The frames file and the frame models, spelt as the engine's plan stage looks
// for them ("DATOS" + frame number + ".kse"; frames 18, 19 and 20).
inline constexpr char kFicheroPorticos[] = "PORTICOS";
inline constexpr std::array<int, 3> kModelosPorticos{18, 19, 20};
std::string NombreModeloPortico(int portico);

// The answers of the dialog.
struct DatosPorticosPlanta {
    std::array<std::string, 3> porticos;  // initial, typical, final frame files
    int numeroPorticos = 0;
    float separacionPorticos = 0;
    int tablaCorreas = 0;   // section table number
    int tamanoCorreas = 0;  // position in the table, from 0
    float separacionCorreas = 0;
    int anchoVigaAtado = 0;  // cm
};
// What a structure's hall data say of its frames and purlins (the climatic
// actions when given, else the engine's hall data, which name no purlin
// size: −1); none without hall data.
// The tie beam is not among them (its width stays 0).
class TTodaLaEstructura;
std::optional<DatosPorticosPlanta> DatosNave(const TTodaLaEstructura& e);
// The three lines of PORTICOS (without line ends).
std::vector<std::string> LineasFicheroPorticos(const DatosPorticosPlanta& d);
// The line that follows them for each frame model written with it:
// "MODELO,<model>,<size>,<content mark>,<the user's name of the frame>", by
// which the plan refuses a model that another run changed since.
std::string LineaModeloPortico(int modelo, const std::string& bytes, const std::string& nombre);

class TPeticionPorticosPlantaCubiertaFormulario : public plataforma::Formulario {
public:
    // `abierta`: the window's structure file. The dialog starts from the
    // answers last given for it; for another structure (or a stored frame that
    // is gone) from the open structure as every frame, with its hall data.
    TPeticionPorticosPlantaCubiertaFormulario(TTodasLasTablas& tablas, QWidget* propietario, TRizivOZU* visor,
                                              std::string abierta = {});

    std::array<QLineEdit*, 3> PorticoEdit{};  // Portico1Edit .. Portico3Edit
    std::array<TRizivOZU*, 3> RizivOZU{};     // RizivOZU1 .. RizivOZU3
    plataforma::Rejilla* RejillaPorticosPlantaCubierta;
    plataforma::Boton *OKBtn, *CancelBtn;

    // The open dialog of a "..." button (tests set it); empty: cancelled.
    std::function<std::string(int tag)> EligeFicheroKSE;

    void FormCreate();
    // A "..." button (tags 1 to 3).
    void Button1Click(int tag);
    // Frame `tag` (1 to 3) taken from a file: edit and viewer.
    void AsignaPortico(int tag, const std::string& ruta);
    // A choice in a pick list of the grid.
    void RejillaPorticosPlantaCubiertaComboRollUp(int columna, int fila);
    void OKBtnClick();

    // The answers as typed; false, with the message, when they cannot make a plan.
    bool LeeDatos(DatosPorticosPlanta& d) const;

private:
    TTodasLasTablas& tablas_;
    std::string abierta_;
    long long tablaTamanos_ = -1;  // the table whose sizes row 4 offers
    // A pick-list row (3 or 4) whose text the list holds; false, with the
    // message, when it does not (the text is then left as typed).
    bool EnLista(int fila) const;
    void RellenaTamanos(int tabla);
};

// Shows the dialog on the window's tables, viewer and structure file; its modal result.
int PidePorticosPlanta(TTodasLasTablas& tablas, QWidget* propietario, TRizivOZU* visor, const std::string& abierta);
