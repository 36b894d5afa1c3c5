// Page "Viga Carril": the crane runway of the structure as label-value
// pairs in three column pairs of a seven-row grid, and the box "Hay viga
// carril" that enables the page and the crane-load command.
#include "mainwindow/FerriscaPrincipal.h"

#include "model/Parametros.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;
using plataforma::Rejilla;

namespace {

// The labels of columns 1, 3 and 5 by row; a force unit goes after "(F)".
constexpr const char* kEtiquetas[7][3] = {
    {"Luz del Puente Gr\xFA" "a  (m.)", "Potencia (F)", "Separaci\xF3n entre p\xF3rticos"},
    {"Pilar Izquierdo", "Distancia al nudo menor (m.)", "Descentramiento (cm.)"},
    {"Pilar Derecho", "Distancia al nudo menor (m.)", "Descentramiento (cm.)"},
    {"Gr\xFA" "as Puente", "Secci\xF3n de la viga carril", "Calidad"},
    {"Coeficiente Impacto", "Coeficiente Empuje transversal", "Porcentaje flecha"},
    {"Carga Mayor en Ruedas (F)", "Carga Menor en Ruedas (F)", "Separaci\xF3n de ruedas (m.)"},
    {"Hip\xF3tesis de carga", "", ""},
};

// The real cells: column, row, field, and whether it is a force (shown in the user's unit).
struct CeldaReal {
    // Both count from 1, as the grid does. The odd columns hold labels, so c is one of the value
    // columns 2, 4 or 6.
    int c, f;
    float TVigaCarril::*campo;
    bool fuerza;
};
// This one table drives both the fill and the read back, so a cell added here travels in both
// directions. Its cells must not overlap those of kEnteras, the codes of row 4 or the bar numbers
// in column 2 of rows 2 and 3, which are handled apart.
constexpr CeldaReal kReales[] = {
    {2, 1, &TVigaCarril::LUZ, false},
    {4, 1, &TVigaCarril::POTENCIA, true},
    {6, 1, &TVigaCarril::LONGITUDVANO, false},
    {4, 2, &TVigaCarril::DISTANCIAI, false},
    {6, 2, &TVigaCarril::DESCENTRAMIENTOI, false},
    {4, 3, &TVigaCarril::DISTANCIAJ, false},
    {6, 3, &TVigaCarril::DESCENTRAMIENTOJ, false},
    {2, 5, &TVigaCarril::COEFICIENTEIMPACTO, false},
    {4, 5, &TVigaCarril::COEFICIENTEEMPUJE, false},
    {2, 6, &TVigaCarril::CARGAMAYOR, true},
    {4, 6, &TVigaCarril::CARGAMENOR, true},
    {6, 6, &TVigaCarril::DISTANCIARUEDAS, false},
};
// Whole-number cells carry no unit: no factor is applied to them in either direction.
struct CeldaEntera {
    int c, f;
    int TVigaCarril::*campo;
};
constexpr CeldaEntera kEnteras[] = {{6, 5, &TVigaCarril::FLECHA}, {2, 7, &TVigaCarril::HIPOTESISCARGAVIGACARRIL}};
// The drop-down cells of row 4 keep a code.
struct CeldaCodigo {
    // The row is not kept: the fill and the read both pass 4 as a constant.
    int c;
    int TVigaCarril::*campo;
};
// The structure stores the code and not the text: "Birrail" chosen in column 2 puts 2 in CLASE.
constexpr CeldaCodigo kCodigos[] = {{2, &TVigaCarril::CLASE}, {4, &TVigaCarril::TIPO}, {6, &TVigaCarril::CALIDAD}};

}  // namespace

// Builds the page with an empty grid. Labels, values and the quality list wait for
// RellenaRejillaVigaCarril, because they depend on the units, the structure and the materials
// library. The page is returned without a parent, so the caller has to place it in a container
// that will own it.
QWidget* TFerriscaPrincipalFormulario::CreaPaginaVigaCarril() {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    VigaCarrilwwCheckBox = new QCheckBox(AQString("Hay viga carril"));
    VigaCarrilwwCheckBox->setObjectName("VigaCarrilwwCheckBox");
    l->addWidget(VigaCarrilwwCheckBox);
    VigaCarrilPanel = new QWidget;
    VigaCarrilPanel->setObjectName("VigaCarrilPanel");
    auto* lp = new QVBoxLayout(VigaCarrilPanel);
    lp->setContentsMargins(0, 0, 0, 0);
    RejillaVigaCarril = new Rejilla;
    RejillaVigaCarril->setObjectName("RejillaVigaCarril");
    using plataforma::EditorColumna;
    // An optional minus, digits and at most one decimal sign: the pattern covers "-3,5" and ".5"
    // but not "1e3". The empty text matches too, so a value can be cleared.
    const std::string numero = "-?[0-9]*([.,][0-9]*)?";
    std::vector<plataforma::ColumnaRejilla> columnas;
    for (int par = 0; par < 3; ++par) {
        columnas.push_back({"", EditorColumna::SoloLectura, "", {}, true, 230});
        columnas.push_back({"", EditorColumna::Texto, numero, {}, true, 110});
    }
    RejillaVigaCarril->FijaColumnas(std::move(columnas));
    RejillaVigaCarril->horizontalHeader()->hide();
    RejillaVigaCarril->FijaFilas(7);
    // Cell (6, 4) gets its list at each fill instead, since the qualities can change with the
    // library.
    RejillaVigaCarril->FijaListaCelda(2, 4, {{1, "Monorrail", {}}, {2, "Birrail", {}}});
    RejillaVigaCarril->FijaListaCelda(4, 4, {{1, "I PN + U PN", {}}, {2, "I PE + U PN", {}}, {3, "HEB", {}},
                                             {4, "I PN + 2L", {}}, {5, "I PE + 2L", {}}, {6, "Viga Armada", {}}});
    // FilasAVigaCarril reads row 4 through the codes, so a cell's code has to agree with its text
    // once its list has closed.
    connect(RejillaVigaCarril, &Rejilla::ListaCerrada, this,
            [this](int c, int f) { RejillaVigaCarril->SincronizaCodigoCelda(c, f); });
    lp->addWidget(RejillaVigaCarril);
    l->addWidget(VigaCarrilPanel, 1);
    // The box starts unchecked and toggled fires only on a change, so without this line the panel
    // would be enabled until the first click.
    VigaCarrilPanel->setEnabled(false);
    connect(VigaCarrilwwCheckBox, &QCheckBox::toggled, VigaCarrilPanel, &QWidget::setEnabled);
    return pagina;
}

// Copies the structure's runway into the grid, the reverse of FilasAVigaCarril. Forces are
// multiplied by Factor(1) here and divided by it there: with a factor of 10, a stored 250 shows as
// 2500 and is read back as 250.
void TFerriscaPrincipalFormulario::RellenaRejillaVigaCarril() {
    const TVigaCarril& v = Estructura().VigaCarril;
    Rejilla* r = RejillaVigaCarril;
    const float ff = unidades_.Factor(1);
    const std::string unidad = "(" + unidades_.UnidadFuerza + ")";
    r->IniciaActualizacion();
    for (int f = 1; f <= 7; ++f)
        for (int k = 0; k < 3; ++k) {
            std::string etiqueta = kEtiquetas[f - 1][k];
            // With "kN" as the force unit, "Potencia (F)" becomes "Potencia (kN)". The text starts
            // from kEtiquetas at each fill, so a change of unit replaces the old one.
            if (const auto u = etiqueta.find("(F)"); u != std::string::npos) etiqueta.replace(u, 3, unidad);
            r->FijaCelda(2 * k + 1, f, etiqueta);
            if (f == 7 && k > 0) r->FijaCelda(2 * k + 2, f, "");
        }
    // The quality list is the materials library's.
    plataforma::ListaCodigos calidades;
    // The code is the material's own CODIGO and not its index, so CALIDAD does not depend on the
    // library's order. Null entries are skipped.
    for (int i = 0; i < materiales_->TotalMateriales(); ++i)
        if (const TCARACTERISTICASMATERIAL* m = materiales_->Material(i)) calidades.push_back({m->CODIGO, m->Descripcion(), {}});
    r->FijaListaCelda(6, 4, std::move(calidades));
    for (const CeldaReal& c : kReales) r->FijaCelda(c.c, c.f, Numero(v.*c.campo * (c.fuerza ? ff : 1), "0.##"));
    for (const CeldaEntera& c : kEnteras) r->FijaCelda(c.c, c.f, std::to_string(v.*c.campo));
    for (const CeldaCodigo& c : kCodigos) r->FijaCeldaCodigo(c.c, 4, v.*c.campo);
    // The runway points to its bars; the grid shows their numbers, and an empty cell stands for no
    // bar.
    r->FijaCelda(2, 2, v.PilarI ? std::to_string(v.PilarI->NUMERO) : "");
    r->FijaCelda(2, 3, v.PilarJ ? std::to_string(v.PilarJ->NUMERO) : "");
    r->FinActualizacion();
    // Both columns are needed for the box to be ticked. A change of the box also enables or
    // disables the panel, through toggled.
    VigaCarrilwwCheckBox->setChecked(v.PilarI && v.PilarJ);
}

// The two arguments stand in for a blank column cell and are stored as they come, so they must be
// bars of the structure as it is now, or null.
void TFerriscaPrincipalFormulario::FilasAVigaCarril(TBarra* pilarI, TBarra* pilarJ) {
    TVigaCarril& v = Estructura().VigaCarril;
    const Rejilla* r = RejillaVigaCarril;
    const float ff = unidades_.Factor(1);
    for (const CeldaReal& c : kReales) {
        const float x = TextoAReal(r->Celda(c.c, c.f));
        // With a factor of 10, a typed 2500 is stored as 250; a factor of 0 leaves the number
        // undivided.
        v.*c.campo = c.fuerza && ff != 0 ? x / ff : x;
    }
    for (const CeldaEntera& c : kEnteras) v.*c.campo = TextoAEntero(r->Celda(c.c, c.f));
    for (const CeldaCodigo& c : kCodigos) v.*c.campo = static_cast<int>(r->Codigo(c.c, 4));
    // A column cell left empty keeps the runway's column as it was.
    const auto pilar = [&](int fila, TBarra* anterior) {
        // Spaces alone count as empty. Other text is read as a bar number and looked up among the
        // structure's bars.
        const std::string& t = r->Celda(2, fila);
        return t.find_first_not_of(' ') == std::string::npos ? anterior : Estructura().BarraPorNumero(TextoAEntero(t));
    };
    v.PilarI = pilar(2, pilarI);
    v.PilarJ = pilar(3, pilarJ);
    // No runway is active after a transfer: its loads come from the command.
    v.EXISTE = false;
}
