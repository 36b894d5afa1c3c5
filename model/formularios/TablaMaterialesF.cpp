/*
 * Edits the material library in one grid, with a tab for each kind of material. EditaMateriales
 * copies the library into an array whose rows count from 1, lends it to the form, and on
 * acceptance empties the library, refills it from the array and writes it. Inside the form
 * RellenaRejilla carries the array to the grid and LeeRejilla carries it back, so whatever changes
 * the array must read the grid first or typed edits are lost. The grid holds the rows of all kinds
 * at once; MuestraTipo merely hides those of the other pages.
 */
#include "model/formularios/TablaMaterialesF.h"

#include "model/Parametros.h"
#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VentanasRegistro.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

using plataforma::AQString;
using plataforma::EditorColumna;

namespace {

constexpr char kDisposicion[] = "EditorTablaMateriales";
// Must equal the number of entries in Columnas, as the loops over headings and visibility run up
// to it.
constexpr int kColumnas = 17;
// Materials with codes below this cannot be edited or deleted, and new codes start here.
constexpr int kPrimerCodigoUsuario = 100;

// Columns 4 to 13: the stresses and moduli, shown times the unit factor.
using CampoReal = float TCARACTERISTICASMATERIALANCHO::*;
// The position in this list ties a field to its column: entry k belongs to column k + 4, for
// instance entry 1, LIMITEELASTICO, to column 5. RellenaRejilla and LeeRejilla both rely on it, so
// the order here and in Columnas must change together.
constexpr CampoReal kConFactor[] = {
    &TCARACTERISTICASMATERIALANCHO::MODULOELASTICIDAD,
    &TCARACTERISTICASMATERIALANCHO::LIMITEELASTICO,
    &TCARACTERISTICASMATERIALANCHO::TENSIONROTURA,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICAFLEXION,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICATRACCION,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICACOMPRESION,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR,
    &TCARACTERISTICASMATERIALANCHO::RESISTENCIACARACTERISTICACORTANTE,
    &TCARACTERISTICASMATERIALANCHO::MODULOELASTICIDADCARACTERISTICO,
};

// Describes the columns in the order of their numbers, which count from 1. The pattern for real
// numbers takes up to ten digits and, after a comma or point, up to two more; it takes no sign and
// lets the cell be empty. The unit in brackets is only a placeholder that the form's constructor
// replaces.
std::vector<plataforma::ColumnaRejilla> Columnas() {
    const std::string real = "\\d{0,10}([.,]\\d{0,2})?";
    auto num = [&](const char* t) { return plataforma::ColumnaRejilla{t, EditorColumna::Texto, real, {}, true, 150}; };
    return {
        {"Tipo Material", EditorColumna::SoloLectura, "", {}, false, 40},
        {"Código", EditorColumna::SoloLectura, "", {}, false, 50},
        {"Descripción", EditorColumna::Texto, "", {}, true, 190},
        num("Módulo de Elasticidad (kp/cm²)"),
        num("Límite elástico (kp/cm²)"),
        num("Tensión de rotura (kp/cm²)"),
        num("Resist.Flexión (kp/cm²)"),
        num("Resist.Tracción (kp/cm²)"),
        num("ResTrac.Perpendicular (kp/cm²)"),
        num("Res.Compresión (kp/cm²)"),
        num("Res.Compres.Perpendicular (kp/cm²)"),
        num("Resist. Cortante (kp/cm²)"),
        num("Módulo Elasticidad Característico (kp/cm²)"),
        num("Densidad kg/m³"),
        num("Densidad característica kg/m³"),
        {"Tipo Madera", EditorColumna::Texto, "\\d{0,2}", {}, true, 60},
        {"Coef. Dilatación", EditorColumna::Texto, "[-+0-9.,eE]*", {}, true, 110},
    };
}

// Writes two decimals and an exponent, so 0.000012 becomes "1.20e-05" where a short fixed format
// would show zero. The decimal sign is a point whatever the locale. No terminating null is
// written, so the string is built up to the returned end.
std::string Exponencial(float v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(v), std::chars_format::scientific, 2);
    return std::string(b, r.ptr);
}

// Kind 2 is wood. It hides columns 5 and 6 and alone shows 7 to 13, 15 and 16; the remaining
// columns suit every kind. So column 7 is shown for kind 2 and hidden for kinds 1, 3 and 4.
bool Visible(int tipo, int columna) {
    const bool madera = tipo == 2;
    if (columna == 5 || columna == 6) return !madera;
    if ((columna >= 7 && columna <= 13) || columna == 15 || columna == 16) return madera;
    return true;
}

}  // namespace

// Stops at the first null or at the end of the array, because AsignaDescripcionAncha fills the
// array with blanks and adds no terminating null.
std::string DescripcionAncha(const TCARACTERISTICASMATERIALANCHO& r) {
    size_t n = 0;
    while (n < std::size(r.DESCRIPCION) && r.DESCRIPCION[n] != 0) ++n;
    const QString q = QString::fromUtf16(r.DESCRIPCION, static_cast<qsizetype>(n));
    return Recorta(plataforma::DeQString(q));
}

// Each byte of the text becomes one 16-bit unit, so cutting by bytes cannot split a character. The
// text is cut to one less than the array's size, and the rest is filled with blanks, which leaves
// the last place blank at all times.
void AsignaDescripcionAncha(TCARACTERISTICASMATERIALANCHO& r, const std::string& texto) {
    const std::string t = texto.substr(0, std::size(r.DESCRIPCION) - 1);
    for (size_t i = 0; i < std::size(r.DESCRIPCION); ++i)
        r.DESCRIPCION[i] = i < t.size() ? static_cast<char16_t>(plataforma::CodigoUnicode(static_cast<unsigned char>(t[i])))
                                        : u' ';
}

// Filas is borrowed: the caller's array must outlive the form and hold capacidad elements. Element
// 0 is not used, so at most capacidad - 1 rows fit: with a capacity of 301, a total of 400 is cut
// to 300. The factor and the unit text must belong together, since one scales the values and the
// other only labels them.
TTablaMaterialesFormulario::TTablaMaterialesFormulario(QWidget* propietario, int mascaraTipos, std::string unidad,
                                                       float factor, TCARACTERISTICASMATERIALANCHO* filas, int total,
                                                       int capacidad)
    : Formulario(propietario),
      FactorUnidades(factor),
      TextoUnidades(std::move(unidad)),
      Filas(filas),
      TotalFilas(std::clamp(total, 0, std::max(capacidad - 1, 0))),
      Capacidad(capacidad),
      MascaraTipos(mascaraTipos) {
    setObjectName("TTablaMaterialesFormulario");
    FijaTitulo("Editor de materiales");
    resize(1000, 480);

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName("PageControl1");
    // The order of the tabs fixes the kinds: TIPOMATERIAL is the tab's index plus 1, so "Madera"
    // is 2, the number Visible tests for.
    for (const char* p : {"Acero", "Madera", "Hormigón", "Otros"}) PageControl1->addTab(AQString(p));
    // Bit i of the mask shows tab i: a mask of 2 leaves only "Madera", and 15 shows all four. A
    // hidden tab keeps its index, so the kinds keep their numbers.
    for (int i = 0; i < 4; ++i) PageControl1->setTabVisible(i, (MascaraTipos & (1 << i)) != 0);

    MaterialestsGrid = new plataforma::Rejilla(this);
    MaterialestsGrid->setObjectName("MaterialestsGrid");
    MaterialestsGrid->FijaColumnas(Columnas());
    MaterialestsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MaterialestsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order into which the user drags the rows is taken over by LeeRejilla and becomes the
    // order of the library.
    MaterialestsGrid->PermiteMoverFilas(true);
    // The program's own materials (codes below 100) are shown, not edited.
    MaterialestsGrid->FilaSoloLectura = [this](int f) {
        return MaterialestsGrid->Codigo(2, f) < kPrimerCodigoUsuario;
    };

    AnadirMaterialButton = new plataforma::Boton("Añadir", this);
    AnadirMaterialButton->setObjectName("AnadirMaterialButton");
    BorrarMaterialButton = new plataforma::Boton("Borrar", this);
    BorrarMaterialButton->setObjectName("BorrarMaterialButton");
    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    AceptarButton->setObjectName("AceptarButton");
    CancelarButton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelarButton->setObjectName("CancelarButton");
    connect(AnadirMaterialButton, &plataforma::Boton::Click, this, [this] { AnadirMaterialButtonClick(); });
    connect(BorrarMaterialButton, &plataforma::Boton::Click, this, [this] { BorrarMaterialButtonClick(); });
    connect(AceptarButton, &plataforma::Boton::Click, this, [this] { AceptarButtonClick(); });
    // Connected only now because adding and hiding tabs can already change the current one, and
    // the handler needs the grid to exist.
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int) { PageControl1Change(); });

    auto* botones = new QHBoxLayout;
    botones->addWidget(AnadirMaterialButton);
    botones->addWidget(BorrarMaterialButton);
    botones->addStretch();
    botones->addWidget(AceptarButton);
    botones->addWidget(CancelarButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1);
    l->addWidget(MaterialestsGrid, 1);
    l->addLayout(botones);

    // FormCreate: the stored place and layout, then the headings with the unit.
    RestauraPosicionVentana(this);
    try {
        if (const auto d = plataforma::AlmacenRegistro().LeeBinario(ClaveConfiguraciones(), kDisposicion))
            MaterialestsGrid->RestauraDisposicion(*d);
    } catch (const std::exception&) {
        // An unreadable store leaves the grid's own layout.
    }
    // Keeps each heading up to its opening bracket and puts the caller's unit after it: with
    // "MPa", "Límite elástico (kp/cm²)" becomes "Límite elástico (MPa)". Headings without a
    // bracket, such as the densities, stay as they are, and their values are not scaled either.
    for (int c = 1; c <= kColumnas; ++c) {
        std::string t = MaterialestsGrid->Columna(c).Titulo;
        if (const size_t p = t.find('('); p != std::string::npos)
            MaterialestsGrid->FijaTitulo(c, t.substr(0, p + 1) + TextoUnidades + ")");
    }
    RellenaRejilla();
    // The first page shown: the first kind the mask offers.
    TipoActual = 1;
    // The lowest bit set wins: a mask of 6 gives kind 2. A mask with none of the four bits leaves
    // kind 1.
    for (int i = 0; i < 4; ++i)
        if (MascaraTipos & (1 << i)) {
            TipoActual = i + 1;
            break;
        }
    PageControl1->setCurrentIndex(TipoActual - 1);
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the rows would then stay unfiltered.
    MuestraTipo();
    // The layout is kept after "Cancelar" too; only the edits to the materials are dropped.
    connect(this, &QDialog::finished, this, [this](int) { GuardaDisposicion(); });
}

TTablaMaterialesFormulario::~TTablaMaterialesFormulario() = default;

// The window's place is written outside the try block, so a failure to store the grid's layout
// does not prevent it.
void TTablaMaterialesFormulario::GuardaDisposicion() {
    try {
        plataforma::AlmacenRegistro().EscribeBinario(ClaveConfiguraciones(), kDisposicion,
                                                     MaterialestsGrid->GuardaDisposicion());
    } catch (const std::exception&) {
        // A layout that cannot be kept is no reason to bother the user.
    }
    GrabaPosicionVentana(this, true);
}

// Writes array row r into stored grid row r, which is right only while no row is displaced;
// LeeRejilla sees to that before calling it. The grid grows here but does not shrink, as a deleted
// row is taken out of the grid before the array is read back.
void TTablaMaterialesFormulario::RellenaRejilla() {
    plataforma::Rejilla& g = *MaterialestsGrid;
    g.IniciaActualizacion();
    if (g.Filas() < TotalFilas) g.FijaFilas(TotalFilas);
    for (int r = 1; r <= TotalFilas; ++r) {
        const TCARACTERISTICASMATERIALANCHO& m = Filas[r];
        g.FijaCelda(1, r, std::to_string(m.TIPOMATERIAL));
        // The kind and the code are stored as numbers beside the cell text, and it is these
        // numbers that filtering, the read-only rule and LeeRejilla use.
        g.FijaCodigo(1, r, m.TIPOMATERIAL);
        g.FijaCelda(2, r, std::to_string(m.CODIGO));
        g.FijaCodigo(2, r, m.CODIGO);
        g.FijaCelda(3, r, DescripcionAncha(m));
        g.FijaColorCelda(3, r, QColor(0xFF, 0xFF, 0x80));
        for (size_t k = 0; k < std::size(kConFactor); ++k)
            g.FijaCelda(static_cast<int>(k) + 4, r, plataforma::FormateaNumero("0.#", m.*kConFactor[k] * FactorUnidades));
        g.FijaCelda(14, r, plataforma::FormateaNumero("0.#", m.DENSIDAD));
        g.FijaCelda(15, r, plataforma::FormateaNumero("0.#", m.DENSIDADCARACTERISTICA));
        g.FijaCelda(16, r, std::to_string(m.TMA));
        g.FijaCelda(17, r, Exponencial(m.COEFICIENTEDILATACION));
    }
    g.FinActualizacion();
}

// Filters rows by kind and columns by Visible without touching any value. The table's own
// setRowHidden counts rows from 0, while the grid's other calls here count from 1.
void TTablaMaterialesFormulario::MuestraTipo() {
    plataforma::Rejilla& g = *MaterialestsGrid;
    for (int r = 1; r <= g.Filas(); ++r) g.setRowHidden(r - 1, g.Codigo(1, r) != TipoActual);
    // Columns 14 and 17 suit every kind, so they are skipped and keep the visibility they have.
    for (int c = 5; c <= kColumnas; ++c)
        if (c != 14 && c != 17) g.FijaVisible(c, Visible(TipoActual, c));
    g.FijaVisible(1, false);
    g.FijaVisible(2, false);
}

// No reading back is needed on a change of page, since the cells of the hidden rows keep their
// edits in the grid.
void TTablaMaterialesFormulario::PageControl1Change() {
    TipoActual = PageControl1->currentIndex() + 1;
    MuestraTipo();
}

// Brings the grid into the array in the order shown, hidden rows included, then renumbers and
// refills the grid. Afterwards Filas, TotalFilas and the grid agree, row r of one being row r of
// the other, which the callers rely on.
void TTablaMaterialesFormulario::LeeRejilla() {
    plataforma::Rejilla& g = *MaterialestsGrid;
    const int n = std::min(g.Filas(), Capacidad - 1);
    // Undoes the scaling of RellenaRejilla: with a factor of 0.5 a stored 2600 is shown as 1300
    // and read back as 2600. A factor of zero is replaced by 1 to avoid dividing by zero.
    const float divisor = FactorUnidades != 0 ? FactorUnidades : 1.0f;
    // Read in the order shown (the user may have moved rows) into a copy, so
    // that no row is overwritten before it is read.
    std::vector<TCARACTERISTICASMATERIALANCHO> leidas(static_cast<size_t>(std::max(n, 0)));
    for (int r = 1; r <= n; ++r) {
        // Turns the position shown into the stored row. If row 3 of three was dragged to the top,
        // positions 1, 2 and 3 give rows 3, 1 and 2, and the former row 3 gets Orden 1.
        const int f = g.FilaAlmacenada(r);
        TCARACTERISTICASMATERIALANCHO& m = leidas[static_cast<size_t>(r - 1)];
        // Clearing by bytes requires the record to remain plain data, with no member that has a
        // constructor.
        std::memset(&m, 0, sizeof m);
        m.TIPOMATERIAL = static_cast<std::int32_t>(g.Codigo(1, f));
        m.CODIGO = static_cast<std::int32_t>(g.Codigo(2, f));
        AsignaDescripcionAncha(m, Recorta(g.Celda(3, f)));
        for (size_t k = 0; k < std::size(kConFactor); ++k)
            m.*kConFactor[k] = TextoAReal(g.Celda(static_cast<int>(k) + 4, f)) / divisor;
        m.DENSIDAD = TextoAReal(g.Celda(14, f));
        m.DENSIDADCARACTERISTICA = TextoAReal(g.Celda(15, f));
        m.TMA = TextoAEntero(g.Celda(16, f));
        m.COEFICIENTEDILATACION = TextoAReal(g.Celda(17, f));
        m.Orden = r;
        // Grupo has no column: each position keeps the one it held.
        m.Grupo = Filas[r].Grupo;
    }
    for (int r = 1; r <= n; ++r) Filas[r] = leidas[static_cast<size_t>(r - 1)];
    TotalFilas = n;
    // The grid now holds the rows in array order.
    QHeaderView* v = g.verticalHeader();
    // Puts every row back in its own place, or the next reading would apply the user's moves a
    // second time. Going upwards leaves the rows already placed alone: from the order 2, 0, 1, row
    // 0 moves first to give 0, 2, 1, then row 1 to give 0, 1, 2.
    for (int i = 0; i < g.Filas(); ++i) v->moveSection(v->visualIndex(i), i);
    RellenaRejilla();
    MuestraTipo();
}

// Reads the grid first, so that refilling it later does not wipe what the user has typed. The new
// material goes at the end with the kind of the page in front.
void TTablaMaterialesFormulario::AnadirMaterialButtonClick() {
    LeeRejilla();
    // Row numbers must stay below Capacidad: with 301, row 300 can still be added and the next one
    // is refused.
    if (TotalFilas + 1 >= Capacidad) {
        plataforma::MuestraMensaje("No caben más materiales en la tabla (" + std::to_string(Capacidad - 1) + ").", "");
        return;
    }
    // Takes one more than the highest code of any kind, starting from 99: with program materials
    // only the first code is 100, and after 104 comes 105.
    int codigo = kPrimerCodigoUsuario - 1;
    for (int r = 1; r <= TotalFilas; ++r) codigo = std::max(codigo, static_cast<int>(Filas[r].CODIGO));
    ++codigo;
    const int r = ++TotalFilas;
    TCARACTERISTICASMATERIALANCHO& m = Filas[r];
    // Orden and Grupo belong to the position in the array, so they are carried over the clearing.
    const std::int32_t orden = m.Orden, grupo = m.Grupo;
    std::memset(&m, 0, sizeof m);
    m.CODIGO = codigo;
    m.TIPOMATERIAL = TipoActual;
    AsignaDescripcionAncha(m, "<Nuevo material>");
    m.Orden = orden;
    m.Grupo = grupo;
    RellenaRejilla();
    MuestraTipo();
    MaterialestsGrid->SeleccionaFila(r);
    // The model counts from 0, so column 2 here is the description, column 3 elsewhere.
    MaterialestsGrid->scrollTo(MaterialestsGrid->model()->index(r - 1, 2));
}

void TTablaMaterialesFormulario::BorrarMaterialButtonClick() {
    const int f = MaterialestsGrid->FilaActual();
    // The current row can belong to another page and be hidden; deleting it would remove a
    // material the user does not see.
    if (f < 1 || MaterialestsGrid->isRowHidden(f - 1)) return;
    if (MaterialestsGrid->Codigo(2, f) < kPrimerCodigoUsuario) {
        plataforma::Notificacion().Muestra("", "Este material no se puede borrar", plataforma::TipoMensaje::Aviso);
        return;
    }
    if (!plataforma::PreguntaSiNo("¿Borrar este material?", false, "")) return;
    MaterialestsGrid->BorraFilas({f});
    // The row is already out of the grid, so this reading closes the gap in the array and lowers
    // TotalFilas.
    LeeRejilla();
}

// Compares each pair of rows once, across all kinds, and stops at the first with equal
// descriptions, ignoring case, or equal codes. The result mrNone then keeps the form open. If both
// agree, the message speaks of the description.
void TTablaMaterialesFormulario::AceptarButtonClick() {
    LeeRejilla();
    for (int i = 1; i <= TotalFilas; ++i)
        for (int j = i + 1; j <= TotalFilas; ++j) {
            const std::string a = DescripcionAncha(Filas[i]), b = DescripcionAncha(Filas[j]);
            const bool mismoNombre = plataforma::IgualSinCaso(a, b);
            if (!mismoNombre && Filas[i].CODIGO != Filas[j].CODIGO) continue;
            FijaResultadoModal(plataforma::mrNone);
            plataforma::Notificacion().Muestra(
                "",
                mismoNombre ? "Hay dos materiales con la descripción \"" + b +
                                  "\": sólo se guardaría el primero. Cambie la descripción de uno de ellos."
                            : "Hay dos materiales con el código " + std::to_string(Filas[j].CODIGO) +
                                  ": sólo se guardaría el primero.",
                plataforma::TipoMensaje::Aviso);
            // The page comes first, because the row stays hidden until its kind is shown. The
            // array index j serves as the grid row because LeeRejilla has just aligned the two.
            PageControl1->setCurrentIndex(Filas[j].TIPOMATERIAL - 1);
            MaterialestsGrid->SeleccionaFila(j);
            return;
        }
    FijaResultadoModal(plataforma::mrOk);
}

// Returns 1 only when the user accepted and the file was written. Cancelling returns 0 before the
// library is touched. The argument modo is the mask of the kinds offered.
int EditaMateriales(int modo, TTodosLosMateriales& materiales, float factor, const std::string& unidad,
                    QWidget* propietario) {
    const int total = materiales.TotalMateriales();
    // Room for the library and 300 more, from row 1.
    std::vector<TCARACTERISTICASMATERIALANCHO> filas(static_cast<size_t>(total + 301));
    for (auto& f : filas) std::memset(&f, 0, sizeof f);
    for (int i = 0; i < total; ++i) materiales.CopiaMaterialAncho(i, filas[static_cast<size_t>(i + 1)]);
    TTablaMaterialesFormulario f(propietario, modo, unidad, factor, filas.data(), total, static_cast<int>(filas.size()));
    if (f.MuestraModal() != plataforma::mrOk) return 0;
    // Emptying loses no material of the kinds left out by the mask, since their rows went through
    // the grid hidden and are still in the array.
    materiales.Vacia();
    for (int r = 1; r <= f.TotalFilas; ++r) {
        const TCARACTERISTICASMATERIALANCHO& a = filas[static_cast<size_t>(r)];
        TCARACTERISTICASMATERIAL m;
        // The two record types differ, so the fields are copied one by one; a field added to both
        // must be added here too, or accepting would lose it.
        m.AsignaDescripcion(DescripcionAncha(a));
        m.TIPOMATERIAL = a.TIPOMATERIAL;
        m.CODIGO = a.CODIGO;
        m.MODULOELASTICIDAD = a.MODULOELASTICIDAD;
        m.LIMITEELASTICO = a.LIMITEELASTICO;
        m.TENSIONROTURA = a.TENSIONROTURA;
        m.COEFICIENTEDILATACION = a.COEFICIENTEDILATACION;
        m.RESISTENCIACARACTERISTICAFLEXION = a.RESISTENCIACARACTERISTICAFLEXION;
        m.RESISTENCIACARACTERISTICATRACCION = a.RESISTENCIACARACTERISTICATRACCION;
        m.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR = a.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR;
        m.RESISTENCIACARACTERISTICACOMPRESION = a.RESISTENCIACARACTERISTICACOMPRESION;
        m.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR = a.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR;
        m.RESISTENCIACARACTERISTICACORTANTE = a.RESISTENCIACARACTERISTICACORTANTE;
        m.MODULOELASTICIDADCARACTERISTICO = a.MODULOELASTICIDADCARACTERISTICO;
        m.DENSIDAD = a.DENSIDAD;
        m.DENSIDADCARACTERISTICA = a.DENSIDADCARACTERISTICA;
        m.TMA = a.TMA;
        m.Orden = a.Orden;
        m.Grupo = a.Grupo;
        // Adding in array order gives the library the order the user saw.
        materiales.AnadeMaterial(m);
    }
    if (materiales.Graba()) return 1;
    plataforma::MuestraMensaje("No se ha podido grabar el fichero de materiales " + materiales.NombreFichero() + ".", "");
    return 0;
}
