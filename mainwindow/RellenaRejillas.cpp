// Structure to grids: every grid and general control written from the structure.
#include "mainwindow/ColumnasRejillas.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>

#include <charconv>
#include <cmath>

using plataforma::AQString;
using plataforma::Rejilla;

namespace {

// Load-case colours (blue-green-red values as the system gives them), 1 to 10; 11 to 20 repeat them.
constexpr unsigned kPaletaHipotesis[10] = {0xFFFFFF, 0xF060DD, 0xF0DD40, 0x40F0DD, 0x00FF00,
                                           0xC0DCC0, 0xF0CAA6, 0x808000, 0xC0C0C0, 0x008000};

// The lowest byte is red, the reverse of the usual RRGGBB order: 0xF060DD gives red 0xDD, green
// 0x60, blue 0xF0.
QColor ColorBGR(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

const QColor kColorMuelle = ColorBGR(0xC0DCC0);
// Read as blue-green-red, 0x00FFFF is yellow, and 0xFFFF00 on the next line is cyan.
const QColor kAmarillo = ColorBGR(0x00FFFF);
const QColor kPiezaDoble = ColorBGR(0xFFFF00);

std::string Entero(long long v) { return std::to_string(v); }

// The shortest text that reads back as the same single (the hidden timber columns).
std::string G(float v) {
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr. Its
    // decimal sign is a point whatever the locale, unlike the cells written through Numero.
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// Signals are held back so that filling the form does not look like a choice of the user. A code
// the list does not hold gives index -1, which leaves the combo with nothing chosen.
void SeleccionaCodigo(QComboBox* combo, int codigo) {
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(combo->findData(codigo));
}

// An id without a button leaves the group as it was. Signals are not blocked here: setChecked
// emits toggled when the state changes, but not clicked.
void MarcaBoton(QButtonGroup* grupo, int id) {
    if (QAbstractButton* b = grupo->button(id)) b->setChecked(true);
}

// One zero dimension makes the whole plate count as none, so 200, 0, 10 gives "0x0x0". The product
// is widened first because 2000 x 2000 x 2000 no longer fits in a 32-bit int.
std::string TextoRefuerzo(int l, int a, int e) {
    if (static_cast<long long>(l) * a * e == 0) return "0x0x0";
    return Entero(l) + "x" + Entero(a) + "x" + Entero(e);
}

// Writes the four numbers as stored, zeros included: 100, 50, 8 and 400 give "100x50x8-400". A
// caller that wants one fixed text for "no battens" has to test for it first, as BarraAFila does.
std::string TextoPresillas(const TBarra& b) {
    return Entero(b.LARGOPRESILLA) + "x" + Entero(b.ALTOPRESILLA) + "x" + Entero(b.ESPESORPRESILLA) + "-" +
           Entero(b.SEPPRES);
}

}  // namespace

// The cell gets the scaled and rounded text together with the unscaled value and its factor, so
// the rounding of the text does not reach the number handed over. With factor 1 and pattern
// "0.##", 12.3456 is shown to two decimals while 12.3456 itself goes along.
void TFerriscaPrincipalFormulario::PonNumero(Rejilla* r, int c, int f, double v, double factor, const char* patron) const {
    r->FijaCeldaNumero(c, f, Numero(v * factor, patron), v, factor);
}

std::string TFerriscaPrincipalFormulario::Numero(double v, const char* patron) const {
    return plataforma::FormateaNumeroUsuario(patron, v);
}

// Works only on the load-case columns of the two load grids and ignores other cells. The number is
// read back from the cell's text, so the cell must be written before this is called.
void TFerriscaPrincipalFormulario::ColorHipotesisCelda(Rejilla* r, int columna, int fila) {
    if (!((r == RejillaCargasNudos && columna == 2) || (r == RejillaCargasBarras && columna == 3))) return;
    const int n = static_cast<int>(std::lround(TextoAReal(r->Celda(columna, fila))));
    // Case 13 takes index (13 - 1) % 10 = 2, the colour of case 3. Numbers outside 1 to 20 get an
    // invalid QColor, which stands for no colour of its own.
    r->FijaColorCelda(columna, fila, n >= 1 && n <= 20 ? ColorBGR(kPaletaHipotesis[(n - 1) % 10]) : QColor());
}

// Fills the pick lists whose codes the structure refers to: table numbers in column 10 of the
// bars, material codes in column 25 and in the general combo. It has to run before
// EstructuraARejillas, since SeleccionaCodigo can only find a material that is already in the
// combo.
void TFerriscaPrincipalFormulario::InicializaCombosRejillas() {
    plataforma::ListaCodigos tablas;
    for (int i = 0; i < tablas_->TotalTablas(); ++i) {
        const TTablaPerfil* t = tablas_->Tabla(i);
        tablas.push_back({t->Datos.NumeroTabla, std::to_string(t->Datos.NumeroTabla) + " - " + t->Datos.Descripcion});
    }
    RejillaBarras->Columna(10).Lista = std::move(tablas);
    // Code 0 is offered in the grid only; the general combo, filled in the same loop, gets just
    // the real materials.
    plataforma::ListaCodigos materiales{{0, "Material menú"}};
    MaterialwwDBComboBox->clear();
    for (int i = 0; i < materiales_->TotalMateriales(); ++i) {
        const TCARACTERISTICASMATERIAL* m = materiales_->Material(i);
        materiales.push_back({m->CODIGO, m->Descripcion()});
        MaterialwwDBComboBox->addItem(AQString(m->Descripcion()), m->CODIGO);
    }
    RejillaBarras->Columna(25).Lista = std::move(materiales);
}

// The sizes depend on the bar's table, so the list belongs to the one cell in column 11 and not to
// the column. The code of a size is its position from 0, the same count as TAMANO. An unknown
// table number leaves the list empty.
void TFerriscaPrincipalFormulario::RellenaComboTamanos(int fila, int tabla) {
    plataforma::ListaCodigos tamanos;
    if (TTablaPerfil* t = tablas_->TablaPorNumero(tabla))
        for (int i = 0; i < t->NumeroPerfiles; ++i)
            tamanos.push_back({i, Recorta(t->NombrePerfil[static_cast<size_t>(i)])});
    RejillaBarras->FijaListaCelda(11, fila, std::move(tamanos));
}

// Drops the rows with the grid events off, and turns them on again whatever they were before, so
// it must not be called from a stretch that still needs them off. The calculation values and the
// prices are left out: their rows are fixed and EstructuraARejillas only rewrites their cells.
void TFerriscaPrincipalFormulario::VaciaRejillas() {
    EventosRejillaActivos = false;
    for (Rejilla* r : {RejillaNudos, RejillaBarras, RejillaHipotesisCarga, RejillaCargasNudos, RejillaCargasBarras,
                       RejillaCombinaciones, RejillaZapatas, RejillaEsfuerzosTransversales, RejillaFlechas})
        r->FijaFilas(0);
    EventosRejillaActivos = true;
}

// Shows the columns that fit a plane or a spatial structure. Where both kinds need the same datum
// with different choices there are two columns, of which one is visible: 5 and 6 for the
// restraints of nodes, 6 and 7 for the articulation of bars, 6 and 7 for the direction of
// deflections. The row fillers write both, so a switch of kind needs no refill.
void TFerriscaPrincipalFormulario::AjustaRejillasPlanoEspacial() {
    const bool e = Estructura().ESTRUCTURAESPACIAL;
    auto muestra = [](Rejilla* r, std::initializer_list<int> cols, bool si) {
        for (int c : cols) r->FijaVisible(c, si);
    };
    muestra(RejillaNudos, {4, 6, 9, 10, 11}, e);
    muestra(RejillaNudos, {5}, !e);
    // Hidden for both kinds, yet NudoAFila still fills them with the imperfections.
    muestra(RejillaNudos, {13, 14, 15}, false);
    muestra(RejillaBarras, {2, 7, 26}, e);
    muestra(RejillaBarras, {6, 28, 29, 30}, !e);
    // Hidden for both kinds; except for 18, BarraAFila and DatosMaderaAFila still write them, so
    // they carry bar data that has no visible column.
    muestra(RejillaBarras, {12, 18, 20, 21, 22, 23, 24, 32, 33, 34, 35, 36, 37, 38}, false);
    muestra(RejillaCargasNudos, {5, 6, 7}, e);
    // A spatial load is given by its three components, a plane one by its intensity and angle in
    // columns 6 and 10.
    muestra(RejillaCargasBarras, {7, 8, 9}, e);
    muestra(RejillaCargasBarras, {6, 10}, !e);
    muestra(RejillaCargasBarras, {13}, false);
    muestra(RejillaCombinaciones, {22, 23}, !e);
    muestra(RejillaZapatas, {11, 12}, e);
    muestra(RejillaFlechas, {3, 7}, e);
    muestra(RejillaFlechas, {6}, !e);
    PageControl1->setTabVisible(pEsfuerzosTransversales, !e);
    PageControl1->setTabText(pCombinaciones, AQString(e ? "Combinaciones" : "Combinaciones / Pandeo / Dinámico"));
}

// Rewrites the whole form from the structure. The timer is stopped and the grid events are off
// from start to end, so that half-filled grids are not taken for edits; a return added in between
// would have to restore both. The general data and the column layout come first, then the grids,
// and the actions are refreshed once everything is in place.
void TFerriscaPrincipalFormulario::EstructuraARejillas() {
    Temporizador->stop();
    EventosRejillaActivos = false;
    TTodaLaEstructura& s = Estructura();
    const bool espacial = s.ESTRUCTURAESPACIAL;
    RellenaGenerales();
    AjustaRejillasPlanoEspacial();
    RellenaRejillaVigaCarril();

    // Fills one grid inside a single update. Grid rows count from 1 and the structure's lists from
    // 0, hence the i - 1 in the callers.
    auto lista = [](Rejilla* r, int n, auto fila) {
        r->IniciaActualizacion();
        // Rows start empty: a row its filler leaves alone (a footing without node) shows nothing old.
        r->FijaFilas(0);
        r->FijaFilas(n);
        for (int i = 1; i <= n; ++i) fila(i);
        r->FinActualizacion();
    };
    lista(RejillaNudos, s.TotalNudos(), [&](int i) { NudoAFila(i, *s.Nudo(i - 1), espacial); });
    lista(RejillaBarras, s.TotalBarras(), [&](int i) { BarraAFila(i, *s.Barra(i - 1), espacial); });
    lista(RejillaHipotesisCarga, s.TotalHipotesis(), [&](int i) {
        const THipotesisCarga& h = *s.Hipotesis(i - 1);
        RejillaHipotesisCarga->FijaCelda(1, i, Entero(h.NUMERO));
        RejillaHipotesisCarga->FijaCelda(2, i, h.DESCRIPCION);
        RejillaHipotesisCarga->FijaCeldaCodigo(3, i, h.DURACION);
        RejillaHipotesisCarga->FijaCeldaCodigo(4, i, h.CATEGORIA);
    });
    lista(RejillaCargasNudos, s.TotalCargasNudos(), [&](int i) { CargaNudoAFila(i, *s.CargaNudo(i - 1)); });
    lista(RejillaCargasBarras, s.TotalCargasBarras(),
          [&](int i) { CargaBarraAFila(i, *s.CargaBarra(i - 1), espacial); });
    const TCombinacionHipotesisBasica& t = s.Combinaciones.Tabla;
    lista(RejillaCombinaciones, t.NumeroCombinaciones, [&](int i) {
        RejillaCombinaciones->FijaCelda(1, i, Entero(i));
        // Column 1 holds the combination's number, so case j goes to column j + 1: case 20 ends in
        // column 21, just before the two selection marks.
        for (int j = 1; j <= 20; ++j) PonNumero(RejillaCombinaciones, j + 1, i, t.Coeficiente(i, j), 1, "0.##");
        RejillaCombinaciones->FijaCelda(22, i, t.SeleccionPandeo[i] ? "1" : "0");
        RejillaCombinaciones->FijaCelda(23, i, t.SeleccionDinamico[i] ? "1" : "0");
    });
    // Dragged rows start again in their own order.
    RejillaCombinaciones->verticalHeader()->reset();

    lista(RejillaZapatas, s.TotalPlacasZapatas(), [&](int i) { ZapataAFila(i, *s.PlacaZapata(i - 1)); });
    const TValoresCalculoPrecio& v = s.ValoresCalculoPrecio;
    const float fs = unidades_.Factor(2);
    // The order is that of the grid's fixed rows; moving a value here moves it to another row.
    const double valores[9] = {v.Resistencias.HORMIGON, v.Coeficientes.HORMIGON, v.Resistencias.ACERO,
                               v.Coeficientes.ACERO,    v.Resistencias.TERRENO,  v.Coeficientes.ROZAMIENTO,
                               v.Coeficientes.ACCIONES, v.Coeficientes.VUELCO,   v.Coeficientes.DESLIZAMIENTO};
    // Strengths (odd rows up to the fifth) to a tenth in the user's units; coefficients to a
    // hundredth so that 1.35 survives the round trip.
    for (int f = 1; f <= 9; ++f) {
        // Row 7 is odd as well but holds a coefficient, which is why the limit of five is needed.
        const bool resistencia = f % 2 == 1 && f <= 5;
        PonNumero(RejillaValoresCalculo, 2, f, valores[f - 1], resistencia ? fs : 1, resistencia ? "0.#" : "0.##");
    }
    lista(RejillaEsfuerzosTransversales, s.TotalEsfuerzosTransversales(), [&](int i) {
        const TEsfuerzoTransversal& e = *s.EsfuerzoTransversal(i - 1);
        const float ff = unidades_.Factor(1);
        RejillaEsfuerzosTransversales->FijaCelda(1, i, e.Barra ? Entero(e.Barra->NUMERO) : "");
        RejillaEsfuerzosTransversales->FijaCelda(2, i, Entero(e.HIPOTESIS));
        PonNumero(RejillaEsfuerzosTransversales, 3, i, e.AXIL, ff);
        PonNumero(RejillaEsfuerzosTransversales, 4, i, e.MENOR, ff);
        PonNumero(RejillaEsfuerzosTransversales, 5, i, e.MAYOR, ff);
    });
    // Also in the order of the grid's fixed rows.
    const float precios[6] = {v.Precios.EXCAVACION, v.Precios.HORMIGON, v.Precios.ACERO,
                              v.Precios.PORTICO,    v.Precios.CORREAS,  v.Precios.VIGACARRIL};
    for (int f = 1; f <= 6; ++f) PonNumero(RejillaPrecios, 2, f, precios[f - 1], 1, "0.##");
    lista(RejillaFlechas, s.TotalFlechasNudosLibres(), [&](int i) {
        const TTipoFlecha& fl = *s.FlechaNudoLibre(i - 1);
        Rejilla* r = RejillaFlechas;
        r->FijaCelda(1, i, fl.Nudo ? Entero(fl.Nudo->NUMERO) : "");
        // The node's number is kept as the cell's code too, with -1 when the deflection has no
        // node.
        r->FijaCodigo(1, i, fl.Nudo ? fl.Nudo->NUMERO : -1);
        PonNumero(r, 2, i, fl.DESPLAZAMIENTO, 1, "0.##");
        PonNumero(r, 3, i, fl.DESPLAZAMIENTOVARIABLE, 1, "0.##");
        PonNumero(r, 4, i, fl.CONTRAFLECHA, 1, "0.##");
        r->FijaCeldaCodigo(5, i, fl.CRITERIO);
        // The same direction goes to the plane column (6) and the spatial one (7).
        r->FijaCeldaCodigo(6, i, fl.DIRECCION);
        r->FijaCeldaCodigo(7, i, fl.DIRECCION);
        r->FijaCelda(8, i, fl.NudoMenor ? Entero(fl.NudoMenor->NUMERO) : "");
        r->FijaCelda(9, i, fl.NudoMayor ? Entero(fl.NudoMayor->NUMERO) : "");
        r->FijaCelda(10, i, fl.Barra ? Entero(fl.Barra->NUMERO) : "");
    });
    RellenaDatosCorreas();
    RefrescaVentanaHipotesis();

    Temporizador->start();
    EventosRejillaActivos = true;
    ActualizaAcciones();
}

// Fills the general controls. Those set through SeleccionaCodigo and the spatial box are changed
// without signals; the other controls do emit theirs.
void TFerriscaPrincipalFormulario::RellenaGenerales() {
    const TTodaLaEstructura& s = Estructura();
    TituloEdit->setText(AQString(s.Descripcion()));
    const QDate fecha(s.Fecha.FECHAANO, s.Fecha.FECHAMES, s.Fecha.FECHADIA);
    // A stored date that does not exist, such as 0/0/0, is shown as today.
    FechaDateTimePicker->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    {
        // The box changes silently because EstructuraARejillas adapts the columns itself right
        // after this.
        const QSignalBlocker b(EspacialwwCheckBox);
        EspacialwwCheckBox->setChecked(s.ESTRUCTURAESPACIAL);
    }
    PesoPropioCheckBox->setChecked(s.PESOPROPIO);
    APICheckBox->setChecked(s.API);
    SeleccionaCodigo(ModoCalculowwDBComboBox, s.MODOCALCULO);
    SeleccionaCodigo(MaterialwwDBComboBox, s.NUMERODETABLADEMATERIALGENERAL);
    MarcaBoton(OpcionRadioGroup, 0);
    // Stored from 1, while the button ids count from 0: a 1 marks button 0.
    MarcaBoton(PandeoPlanoRadioGroup, s.Y24 - 1);
    MarcaBoton(NormalFuegoRadioGroup, s.FUEGO);
    MuestraPanelFuego(s.FUEGO == 1);
    SeleccionaCodigo(TiempoFuegowwDBComboBox, s.DURACIONFUEGO);
    SeleccionaCodigo(Beta0wwDBComboBox, s.BETA0FUEGO);
    if (s.CLASEDESERVICIO >= 1 && s.CLASEDESERVICIO <= 3) MarcaBoton(ClaseDeServicioRadioGroup, s.CLASEDESERVICIO - 1);
    else if (QAbstractButton* b = ClaseDeServicioRadioGroup->checkedButton()) {
        // No class stored: none chosen.
        ClaseDeServicioRadioGroup->setExclusive(false);
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // for this one step.
        b->setChecked(false);
        ClaseDeServicioRadioGroup->setExclusive(true);
    }
}

void TFerriscaPrincipalFormulario::NudoAFila(int f, const TNudo& n, bool /*espacial*/) {
    Rejilla* r = RejillaNudos;
    const float ff = unidades_.Factor(1);
    r->FijaCelda(1, f, Entero(n.NUMERO));
    r->FijaCodigo(1, f, n.NUMERO);
    PonNumero(r, 2, f, n.X);
    PonNumero(r, 3, f, n.Y);
    PonNumero(r, 4, f, n.Z);
    // Both restraint columns keep the code, so that switching the structure's kind keeps it.
    r->FijaCeldaCodigo(5, f, n.TIPOCOACCION);
    r->FijaCeldaCodigo(6, f, n.TIPOCOACCION);
    // In column order, 7 to 12. A plane structure shows only X, Y and the moment about Z (7, 8 and
    // 12), but all six are written.
    const float muelles[6] = {n.COACCIONX, n.COACCIONY, n.COACCIONZ, n.COACCIONMX, n.COACCIONMY, n.COACCIONMZ};
    for (int k = 0; k < 6; ++k) {
        PonNumero(r, 7 + k, f, muelles[k], ff);
        // Any spring other than zero is coloured, negative ones included.
        r->FijaColorCelda(7 + k, f, muelles[k] != 0 ? kColorMuelle : QColor());
    }
    PonNumero(r, 13, f, n.ImperfeccionX);
    PonNumero(r, 14, f, n.ImperfeccionY);
    PonNumero(r, 15, f, n.ImperfeccionZ);
}

// Writes one bar. Later steps overwrite cells of earlier ones (columns 10 and 11 for b×h, column
// 24 for double timber pieces), so their order matters.
void TFerriscaPrincipalFormulario::BarraAFila(int f, const TBarra& b, bool /*espacial*/) {
    Rejilla* r = RejillaBarras;
    r->FijaCelda(1, f, Entero(b.NUMERO));
    r->FijaCodigo(1, f, b.NUMERO);
    const int i = b.NudoI ? b.NudoI->NUMERO : -1, j = b.NudoJ ? b.NudoJ->NUMERO : -1;
    // The lower node number goes first whatever the bar's direction: I = 7 and J = 3 show 3 and 7.
    // If either end is missing both cells stay blank, so the -1 is never seen.
    r->FijaCelda(3, f, b.NudoI && b.NudoJ ? Entero(std::min(i, j)) : "");
    r->FijaCelda(4, f, b.NudoI && b.NudoJ ? Entero(std::max(i, j)) : "");
    r->FijaCelda(5, f, b.ANULA != 0 ? "1" : "0");
    r->FijaCeldaCodigo(6, f, b.ARTICULACION);
    r->FijaCeldaCodigo(7, f, b.ARTICULACION);
    r->FijaCeldaCodigo(8, f, b.CLASE);
    r->FijaCeldaCodigo(10, f, b.TIPO);
    // The list goes in before the size's code, because that code is a position in this row's list.
    RellenaComboTamanos(f, b.TIPO);
    r->FijaCeldaCodigo(11, f, b.TAMANO);
    // The box shows tables or b×h; the bar's own fixed-size flag stays behind
    // it until the box is changed.
    if (b.ANCHO == 0) {
        r->FijaCeldaNumero(9, f, "1", b.BARRATAMANOFIJO, 1);
    } else {
        r->FijaCeldaNumero(9, f, "0", b.BARRATAMANOFIJO, 1);
        // Width and depth replace the table and size just written in these two columns, so this
        // has to come after them.
        PonNumero(r, 10, f, b.ANCHO);
        PonNumero(r, 11, f, b.CANTO);
    }
    // Looks for the stiffener pair of both ends among the eleven models. A pair that is not there
    // falls back to model 0; if two entries were equal the last would win, as the loop does not
    // stop.
    int modelo = 0;
    for (int k = 0; k < 11; ++k)
        if (columnas::ParesModelo[k].I == b.TIREFI && columnas::ParesModelo[k].D == b.TIREFD) modelo = k;
    r->FijaCeldaCodigo(12, f, modelo);
    r->FijaCelda(13, f, Entero(b.GRUPO));
    // "?": the program chooses the buckling factor; the one stored stays behind the mark.
    const auto pandeo = [&](int c, bool elige, double factor) {
        if (elige) r->FijaCeldaNumero(c, f, "?", factor, 1);
        else r->FijaCelda(c, f, Numero(factor));
    };
    pandeo(14, b.ELIGEPANDEOZ, b.PEX);
    pandeo(15, b.ELIGEPANDEOY, b.PEY);
    r->FijaCelda(16, f, Entero(b.PFLECHAVARIABLE));
    r->FijaCelda(17, f, Entero(b.PFLECHATOTAL));
    r->FijaCelda(19, f, Entero(b.PCONTRAFLECHA));
    r->FijaCelda(20, f, Entero(b.SEPPERF));
    r->FijaCelda(21, f, TextoRefuerzo(b.LPLATABI, b.APLATABI, b.EPLATABI));
    r->FijaCelda(22, f, TextoRefuerzo(b.LPLATABD, b.APLATABD, b.EPLATABD));
    PonNumero(r, 23, f, b.RELACIONHMAXHMIN);
    // One zero among the four numbers means no battens. The product is widened because 300 x 300 x
    // 50 x 1000 = 4,500,000,000 exceeds a 32-bit int.
    const long long presillas =
        static_cast<long long>(b.LARGOPRESILLA) * b.ALTOPRESILLA * b.ESPESORPRESILLA * b.SEPPRES;
    r->FijaCelda(24, f, presillas == 0 ? "0x0x0-0" : TextoPresillas(b));
    r->FijaCeldaCodigo(25, f, b.Material.CODIGO);
    PonNumero(r, 26, f, b.BETA, 1, "0.#####");
    PonNumero(r, 27, f, b.VUELCO, 1, "0.##");
    // A stored coefficient below 1, such as the 0 of a bar that has none, is put in the cell as 1.
    PonNumero(r, 37, f, std::max(b.COEFICIENTEC1VUELCO, 1.0f), 1, "0.##");
    // Must stay after column 24 is written, since it writes that cell again for double pieces.
    DatosMaderaAFila(f, b);
}

// Timber data of the bar: readable words in columns 28 to 31 and the full data, packed as text, in
// the hidden ones. Bar numbers are yellow, and cyan for a double piece.
void TFerriscaPrincipalFormulario::DatosMaderaAFila(int f, const TBarra& b) {
    Rejilla* r = RejillaBarras;
    r->FijaColorCelda(1, f, kAmarillo);
    if (b.PIEZADOBLEMADERA != 0) {
        // Replaces BarraAFila's text with the numbers as stored: 0, 0, 0 and 400 read "0x0x0-0"
        // there and "0x0x0-400" here.
        r->FijaCelda(24, f, TextoPresillas(b));
        r->FijaCelda(28, f, "Doble");
        r->FijaColorCelda(1, f, kPiezaDoble);
    } else {
        r->FijaCelda(28, f, "Simple");
    }
    r->FijaCelda(29, f, b.TIPOCANTOMADERA != 0 ? "Variable" : "Constante");
    r->FijaCelda(30, f, b.TIPOVERTICEMADERA != 0 ? "Sí" : "No");
    r->FijaCelda(31, f, b.CARASAFECTADASFUEGO != 0 ? "Sí" : "No");
    // Joins the fields with semicolons: 1, 2 and 0 give "1;2;0". The separator is left out while
    // the text is empty, so the first field must not be empty; the numbers passed here never are.
    auto une = [](std::initializer_list<std::string> campos) {
        std::string t;
        for (const std::string& c : campos) t += (t.empty() ? "" : ";") + c;
        return t;
    };
    // The fields carry no names and are told apart only by position, here and in the next three
    // columns, so their order and count are part of the format.
    r->FijaCelda(32, f, une({Entero(b.PIEZADOBLEMADERA), Entero(b.TIPOCONECTORMADERA), Entero(b.UNIONCONECTORESMADERA),
                             Entero(b.LONGITUDCONECTORESMADERA), Entero(b.ALTURACONECTORESMADERA),
                             Entero(b.ESPESORCONECTORESMADERA)}));
    // Reals go through G rather than Numero, so no decimals are lost: 0.1f is written "0.1" and
    // reads back as the same single.
    r->FijaCelda(33, f, une({Entero(b.TIPOCANTOMADERA), G(b.CANTOMAYORMADERA), G(b.CANTOMENORMADERA),
                             Entero(b.BORDETRACCIONADOMADERA)}));
    r->FijaCelda(34, f, une({Entero(b.TIPOVERTICEMADERA), G(b.RADIOINTERIORMADERA), G(b.RealInternoVertice),
                             G(b.ESPESORLAMINAMADERA), G(b.ANGULOVERTICEMADERA), Entero(b.NUDOVERTICEMADERA),
                             G(b.VOLUMENVERTICEMADERA), Entero(b.CLASECURVATURAMADERA)}));
    r->FijaCelda(35, f, une({Entero(b.CARASAFECTADASFUEGO), Entero(b.DURACIONRECUBRIMIENTOFUEGO)}));
    r->FijaCelda(36, f, b.LUMBRIX);
    r->FijaCelda(38, f, Entero(b.CODIGOFUERANORMA));
}

void TFerriscaPrincipalFormulario::CargaNudoAFila(int f, const TCargaNudo& c) {
    Rejilla* r = RejillaCargasNudos;
    const float ff = unidades_.Factor(1);
    r->FijaCelda(1, f, c.Nudo ? Entero(c.Nudo->NUMERO) : "");
    r->FijaCodigo(1, f, c.Nudo ? c.Nudo->NUMERO : -1);
    r->FijaCelda(2, f, Entero(c.HIPOTESIS));
    // After the cell is written, because the colour is taken from its text.
    ColorHipotesisCelda(r, 2, f);
    const double v[6] = {c.CX, c.CY, c.CZ, c.MOMENTOX, c.MOMENTOY, c.MOMENTOZ};
    for (int k = 0; k < 6; ++k) PonNumero(r, 3 + k, f, v[k], ff);
}

// Writes both descriptions of the load, intensity with angle and the three components;
// AjustaRejillasPlanoEspacial decides which is seen.
void TFerriscaPrincipalFormulario::CargaBarraAFila(int f, const TCargaBarra& c, bool /*espacial*/) {
    Rejilla* r = RejillaCargasBarras;
    const float ff = unidades_.Factor(1);
    r->FijaCelda(1, f, c.Barra ? Entero(c.Barra->NUMERO) : "");
    r->FijaCodigo(1, f, c.Barra ? c.Barra->NUMERO : -1);
    r->FijaCelda(3, f, Entero(c.HIPOTESIS));
    ColorHipotesisCelda(r, 3, f);
    r->FijaCeldaCodigo(4, f, c.EJE);
    r->FijaCeldaCodigo(5, f, c.TIPO);
    PonNumero(r, 6, f, c.INTENSIDAD, ff);
    PonNumero(r, 7, f, c.CX, ff);
    PonNumero(r, 8, f, c.CY, ff);
    PonNumero(r, 9, f, c.CZ, ff);
    PonNumero(r, 10, f, c.ANGULO, 1, "0.##");
    // The percent sign is the only mark in the cell of how the distance is measured: 50 reads
    // "50%" when relative and "50" when not. The cell is plain text, so it holds two decimals at
    // most.
    r->FijaCelda(11, f, Numero(c.DISTANCIA, "0.##") + (c.PORCENTAJEDISTANCIA ? "%" : ""));
    r->FijaCelda(12, f, Numero(c.LAP, "0.##") + (c.PORCENTAJELAP ? "%" : ""));
    r->FijaCelda(13, f, Entero(c.PROCEDENCIA));
}

void TFerriscaPrincipalFormulario::ZapataAFila(int f, const TPlacaZapata& z) {
    // Without a linked node, the footing's own node number is looked up in the structure. If that
    // fails too, the row stays empty but keeps its place, so that row i still stands for footing i
    // - 1.
    const TNudo* nudo = z.Nudo ? z.Nudo : Estructura().NudoPorNumero(z.Entero(PlacaNudo));
    if (!nudo) return;
    Rejilla* r = RejillaZapatas;
    r->FijaCelda(1, f, Entero(nudo->NUMERO));
    r->FijaCodigo(1, f, nudo->NUMERO);
    r->FijaCeldaCodigo(3, f, z.Entero(PlacaAutodimension));
    r->FijaCelda(4, f, Entero(z.Entero(1)));
    r->FijaCelda(5, f, Entero(z.Entero(PlacaGrupoZapata)));
    int columna = 6;
    // Columns 6 to 10 in turn; the indices are not consecutive, so 44 lands in column 9 and 37 in
    // column 10.
    for (int indice : {34, 35, 36, 44, 37}) PonNumero(r, columna++, f, z.Real(indice), 1, "0.##");
    const int desplaza = z.Entero(8);
    r->FijaCeldaCodigo(13, f, desplaza);
    // Choice 2 shows the displacement itself in place of the list's text, so it is written over
    // the code's cell.
    if (desplaza == 2) r->FijaCelda(13, f, Numero(z.Real(PlacaDesplazamiento), "0.##"));
    PonNumero(r, 14, f, z.Real(43), 1, "0.##");
    PonNumero(r, 15, f, z.Real(39), unidades_.Factor(1), "0.##");
    PonNumero(r, 16, f, z.Real(40), 1, "0.##");
    // Eleven whole numbers, fields 10 to 20, go to columns 17 to 27.
    for (int k = 0; k < 11; ++k) r->FijaCelda(17 + k, f, Entero(z.Entero(10 + k)));
    r->FijaCeldaCodigo(28, f, z.Entero(4));
}

// Purlin data come from the structure's climatic actions. The panel is enabled only when there are
// purlins, but its values are filled in either case.
void TFerriscaPrincipalFormulario::RellenaDatosCorreas() {
    const TAccionesClimaticas& a = *Estructura().AccionesClimaticas;
    HayCorreaswwCheckBox->setChecked(a.EXISTECORREA);
    CorreasPanel->setEnabled(a.EXISTECORREA);
    // Set as edited text and not by code, so a value outside the combo's list can be shown as
    // well.
    FlechaTotalCorreawwDBComboBox->setEditText(QString::number(a.FLECHATOTALCORREAS));
    FlechaActivaCorreawwDBComboBox->setEditText(QString::number(a.FLECHAACTIVACORREAS));
    SeleccionaCodigo(PosicionPorticoCorreawwDBComboBox, a.PORTICOINICIALTIPOFINAL);
    NumeroVanosCorreawwDBComboBox->setEditText(QString::number(a.NUMEROVANOSCORREA));
    LuzLongitudinalEdit->setText(AQString(Numero(a.LUZLONGITUDINAL, "0.##")));
    PendienteFaldonEdit->setText(AQString(Numero(a.PENDIENTEFALDON, "0.##")));
}
