// The open and save-as commands of the data-table files on their grid pages:
// combination coefficients (.cmb), design values (.vc), unit prices (.pr)
// and load cases (.hip). The files' formats are FicherosTablasDatos'; here
// the dialogs, the grids and the structure around them.
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/FicherosTablasDatos.h"
#include "model/Parametros.h"
#include "viewer/RizivOZU.h"

using plataforma::Rejilla;

namespace {

struct TablaDatos {
    const char* titulo;
    const char* filtro;
    const char* extension;
};
const TablaDatos kCombinaciones{"Combinaciones", "Ficheros de combinaciones (*.cmb)|*.cmb|Todos los ficheros (*.*)|*.*", ".cmb"};
const TablaDatos kValoresCalculo{"Valores de c\xE1lculo",
                                 "Ficheros de valores de c\xE1lculo (*.vc)|*.vc|Todos los ficheros (*.*)|*.*", ".vc"};
const TablaDatos kPrecios{"Precios", "Ficheros de precios (*.pr)|*.pr|Todos los ficheros (*.*)|*.*", ".pr"};
const TablaDatos kHipotesis{"Hip\xF3tesis", "Ficheros de hip\xF3tesis (*.hip)|*.hip|Todos los ficheros (*.*)|*.*", ".hip"};

// Column 2 of every row, as typed.
std::vector<std::string> Columna2(const Rejilla* r) {
    std::vector<std::string> t;
    for (int f = 1; f <= r->Filas(); ++f) t.push_back(r->Celda(2, f));
    return t;
}

void AColumna2(Rejilla* r, const std::vector<std::string>& t) {
    for (int f = 1; f <= r->Filas() && f <= static_cast<int>(t.size()); ++f) r->FijaCelda(2, f, t[static_cast<size_t>(f - 1)]);
}

}  // namespace

void TFerriscaPrincipalFormulario::ConectaOrdenesTablasDatos() {
    using T = TFerriscaPrincipalFormulario;
    const std::pair<const char*, void (T::*)()> ordenes[] = {
        {"CombinacionFileOpen", &T::CombinacionFileOpenAccept},
        {"CombinacionFileSaveAs", &T::CombinacionFileSaveAsAccept},
        {"ValoresCalculoFileOpen", &T::ValoresCalculoFileOpenAccept},
        {"ValoresCalculoFileSaveAs", &T::ValoresCalculoFileSaveAsAccept},
        {"PreciosFileOpen", &T::PreciosFileOpenAccept},
        {"PreciosFileSaveAs", &T::PreciosFileSaveAsAccept},
        {"HipotesisLee", &T::HipotesisLeeAccept},
        {"HipotesisGraba", &T::HipotesisGrabaAccept},
    };
    for (const auto& [nombre, metodo] : ordenes)
        connect(Accion(nombre), &QAction::triggered, this, [this, metodo] {
            // Not in the middle of another command: the grids may hold its rows.
            if (!OrdenEnCurso) (this->*metodo)();
        });
}

namespace {

// The chosen file, with the kind's extension when the name has none; empty: cancelled.
std::string Elegido(const TFerriscaPrincipalFormulario::DialogoFicheros& dialogo, const TablaDatos& t) {
    std::string ruta = dialogo(t.titulo, t.filtro, "");
    if (!ruta.empty() && ParteNombre(ruta).find('.') == std::string::npos) ruta += t.extension;
    return ruta;
}

}  // namespace

void TFerriscaPrincipalFormulario::CombinacionFileSaveAsAccept() {
    const std::string ruta = Elegido(PideFicheroGuardar, kCombinaciones);
    if (ruta.empty()) return;
    std::vector<std::vector<std::string>> filas;
    for (int f = 1; f <= RejillaCombinaciones->Filas(); ++f) {
        std::vector<std::string> fila;
        for (int c = 2; c <= 1 + kColumnasCombinaciones; ++c) fila.push_back(RejillaCombinaciones->Celda(c, f));
        filas.push_back(std::move(fila));
    }
    GrabaCombinaciones(ruta, filas);
}

void TFerriscaPrincipalFormulario::CombinacionFileOpenAccept() {
    const std::string ruta = Elegido(PideFicheroAbrir, kCombinaciones);
    if (ruta.empty() || !RejillasAEstructura()) return;
    // What was read before an overflow stays, as the message says.
    LeeCombinaciones(ruta, Estructura());
    EstructuraARejillas();
    GuardaEstadoDeshacer();
}

void TFerriscaPrincipalFormulario::ValoresCalculoFileSaveAsAccept() {
    const std::string ruta = Elegido(PideFicheroGuardar, kValoresCalculo);
    if (!ruta.empty()) GrabaValoresCalculo(ruta, Columna2(RejillaValoresCalculo), unidades_.Factor(2));
}

void TFerriscaPrincipalFormulario::ValoresCalculoFileOpenAccept() {
    const std::string ruta = Elegido(PideFicheroAbrir, kValoresCalculo);
    if (ruta.empty()) return;
    // A shorter file leaves the rows it does not reach as they are.
    std::vector<std::string> filas = Columna2(RejillaValoresCalculo);
    if (!LeeValoresCalculo(ruta, filas, unidades_.Factor(2))) return;
    // Numbers as the grid shows them, in the user's decimal separator.
    for (std::string& t : filas) t = AjustaSeparadorDecimal(t);
    AColumna2(RejillaValoresCalculo, filas);
}

void TFerriscaPrincipalFormulario::PreciosFileSaveAsAccept() {
    const std::string ruta = Elegido(PideFicheroGuardar, kPrecios);
    if (!ruta.empty()) GrabaPrecios(ruta, Columna2(RejillaPrecios));
}

void TFerriscaPrincipalFormulario::PreciosFileOpenAccept() {
    const std::string ruta = Elegido(PideFicheroAbrir, kPrecios);
    if (ruta.empty()) return;
    std::vector<std::string> filas = Columna2(RejillaPrecios);
    if (LeePrecios(ruta, filas)) AColumna2(RejillaPrecios, filas);
}

void TFerriscaPrincipalFormulario::HipotesisGrabaAccept() {
    const std::string ruta = Elegido(PideFicheroGuardar, kHipotesis);
    if (ruta.empty() || !RejillasAEstructura()) return;
    GrabaHipotesis(ruta, Estructura());
}

void TFerriscaPrincipalFormulario::HipotesisLeeAccept() {
    const std::string ruta = Elegido(PideFicheroAbrir, kHipotesis);
    if (ruta.empty() || !RejillasAEstructura()) return;
    if (!LeeHipotesis(ruta, Estructura())) return;
    EstructuraARejillas();
    GuardaEstadoDeshacer();
    RizivOZU1->Invalida();
}
