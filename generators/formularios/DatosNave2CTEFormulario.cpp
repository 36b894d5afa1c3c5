/*
 * Shows a hall's roof loads, purlin options and purlin results in one grid, and rechecks the
 * purlin after each cell the user edits. The data goes from the working copy to the grid through
 * RegistroARejilla and back through RejillaARegistro. Comprueba then runs the check on the copy
 * and the loaded size series, and MuestraResultados writes the outcome into the last column. The
 * list codes of the size cell are indexes into that series, so the two have to be replaced
 * together. The caller's record is written in one place, at the end of Acepta.
 */
#include "generators/formularios/DatosNave2CTEFormulario.h"

#include "generators/formularios/DibujoNave.h"
#include "model/Registro.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Unidades.h"
#include "model/norma/CorreaAcero.h"
#include "model/norma/PesoCubierta.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QHBoxLayout>
#include <QtGui/QCursor>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <cstring>

using plataforma::AQString;
using plataforma::ColumnaRejilla;
using plataforma::EditorColumna;
using plataforma::ListaCodigos;

namespace {
// Serves as window title, print document name and heading of the refusal notification.
constexpr char kTitulo[] = "Datos de la Nave";
const QColor kRojo(255, 0, 0), kNegro(0, 0, 0);
}  // namespace

// The structure, the units and the caller's record are held by reference, so they must outlive the
// form. The record is also copied here, and every edit works on that copy.
TDatosNave2CTEFormulario::TDatosNave2CTEFormulario(QWidget* propietario, const TTodaLaEstructura& estructura,
                                                   const TUnidades& unidades, TAccionesClimaticas& acciones,
                                                   std::string carpetaTablas)
    : Formulario(propietario),
      estructura_(estructura),
      unidades_(unidades),
      acciones_(acciones),
      copia_(acciones),
      carpetaTablas_(std::move(carpetaTablas)) {
    setObjectName("TDatosNave2CTEFormulario");
    FijaTitulo(kTitulo);

    // The sketch is fixed: it takes no values from the record and does not change with the edits.
    auto* dibujo = new TDibujoNave(this);
    DatosNavestsGrid = new plataforma::Rejilla(this);
    DatosNavestsGrid->setObjectName("DatosNavestsGrid");
    // Three blocks of caption and value, parted by two 8-wide gaps: captions in columns 1, 4 and
    // 7, values in 2, 5 and 8. The pattern of column 2 takes an optional minus and either decimal
    // mark, so "12,5", "-0.3" and even an empty text or a lone "-" pass; RejillaARegistro has to
    // cope with those.
    DatosNavestsGrid->FijaColumnas({{"", EditorColumna::SoloLectura, "", {}, true, 235},
                                    {"", EditorColumna::Texto, "^-?[0-9]*([.,][0-9]*)?$", {}, true, 60},
                                    {"", EditorColumna::SoloLectura, "", {}, true, 8},
                                    {"", EditorColumna::SoloLectura, "", {}, true, 200},
                                    {"", EditorColumna::Lista, "", {}, true, 150},
                                    {"", EditorColumna::SoloLectura, "", {}, true, 8},
                                    {"", EditorColumna::SoloLectura, "", {}, true, 100},
                                    {"", EditorColumna::Lista, "", {}, true, 120}});
    // Six rows because the load column needs them all; the options fill five and the results four.
    DatosNavestsGrid->FijaFilas(6);
    DatosNavestsGrid->horizontalHeader()->hide();
    DatosNavestsGrid->verticalHeader()->hide();
    DatosNavestsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DatosNavestsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall and wide as its cells: the whole table at once.
    DatosNavestsGrid->setFixedHeight(DatosNavestsGrid->verticalHeader()->length() + 2 * DatosNavestsGrid->frameWidth());
    DatosNavestsGrid->setMinimumWidth(DatosNavestsGrid->horizontalHeader()->length() + 2 * DatosNavestsGrid->frameWidth());

    const std::string s = unidades_.UnidadCargaSuperficial, f = unidades_.UnidadFuerza;
    const char* titulos1[] = {"Peso Material (", "(*) Peso Mantenimiento (", "(*) Peso Nieve (", "Mayor Presión (",
                              "Mayor succión ("};
    const char* finales1[] = {"/Cub)", "/ph)", "/ph)", "/Cub)", "/Cub)"};
    // Each caption is put together from three pieces, with the unit of surface load in the middle.
    // The arrays follow the row order of the enum, which starts at 1, hence i + 1.
    for (int i = 0; i < 5; ++i) DatosNavestsGrid->FijaCelda(1, i + 1, std::string(titulos1[i]) + s + finales1[i]);
    DatosNavestsGrid->FijaCelda(1, fConcentrada, "Carga concentrada mto. (" + f + ")");
    const char* titulos4[] = {"Material Correa", "Tipo Sección de Correa", "Separación correas (cm.)",
                              "Posición (Vertical/Normal)", "Número de Tirantillas / Puntales"};
    for (int i = 0; i < 5; ++i) DatosNavestsGrid->FijaCelda(4, i + 1, titulos4[i]);
    const char* titulos7[] = {"Tamaño", "Indice Res.", "Indice Fl. Tot.", "Indice Fl. Act."};
    for (int i = 0; i < 4; ++i) DatosNavestsGrid->FijaCelda(7, i + 1, titulos7[i]);

    // The lists: materials (steels and the library's own), section tables, position, tie rods.
    {
        ListaCodigos materiales, tablas;
        TTodosLosMateriales m(0, carpetaTablas_);
        // Entries that come back null are left out. The description is read up to 64 characters at
        // most, so a text filling its whole field needs no terminator.
        for (int i = 0; i < m.TotalMateriales(); ++i)
            if (const TCARACTERISTICASMATERIAL* x = m.Material(i))
                materiales.push_back({x->CODIGO, std::string(x->DESCRIPCION, strnlen(x->DESCRIPCION, 64)), ""});
        TTodasLasTablas t(carpetaTablas_);
        t.BuscaTablas();
        for (int i = 0; i < t.TotalTablas(); ++i)
            if (const TTablaPerfil* x = t.Tabla(i))
                tablas.push_back({x->Datos.NumeroTabla,
                                  std::to_string(x->Datos.NumeroTabla) + " - " + x->Datos.Descripcion, ""});
        DatosNavestsGrid->FijaListaCelda(cOpciones, fMaterial, std::move(materiales));
        DatosNavestsGrid->FijaListaCelda(cOpciones, fSeccion, std::move(tablas));
    }
    // The number of each entry is what gets stored in POSICIONCORREAS, so the codes matter and not
    // the order of the list.
    DatosNavestsGrid->FijaListaCelda(cOpciones, fPosicion, {{0, "Normal", ""}, {1, "Vertical", ""}});
    ListaCodigos tirantillas;
    for (const norma::correa::OpcionTirantillas& o : norma::correa::kOpcionesTirantillas)
        tirantillas.push_back({o.valor, o.texto, ""});
    DatosNavestsGrid->FijaListaCelda(cOpciones, fTirantillas, std::move(tirantillas));
    DatosNavestsGrid->FijaColorCelda(cResultados, fTamano, QColor(255, 255, 0));

    AutodimensionarBoton = new plataforma::Boton("Tamaño [...]", DatosNavestsGrid);
    AutodimensionarBoton->setObjectName("AutodimensionarBoton");
    AutodimensionarBoton->setAutoDefault(false);
    AutodimensionarBoton->setToolTip(AQString("Pulse [...] para autodimensionar"));
    // The model counts from 0 while the grid's own calls count from 1: index (0, 6) is row 1,
    // column 7, so the button lies over the "Tamaño" caption.
    DatosNavestsGrid->setIndexWidget(DatosNavestsGrid->model()->index(fTamano - 1, 6), AutodimensionarBoton);
    connect(AutodimensionarBoton, &plataforma::Boton::Click, this, [this] { Autodimensiona(); });
    DatosNavestsGrid->setToolTip(AQString(AyudaCelda(0, 0)));
    // The hint follows the mouse from cell to cell.
    DatosNavestsGrid->setMouseTracking(true);
    // The index comes from 0 and is raised by one to match the numbering AyudaCelda expects.
    connect(DatosNavestsGrid, &QAbstractItemView::entered, this,
            [this](const QModelIndex& i) { RatonSobreCelda(i.column() + 1, i.row() + 1); });

    MensajeLabel = new QLabel(this);
    MensajeLabel->setObjectName("MensajeLabel");
    MensajeLabel->setStyleSheet("color: #c00000;");
    MensajeLabel->setWordWrap(true);
    auto* nota = new QLabel(
        AQString("* : Estos valores nominales se modifican internamente en función de la pendiente del faldón"), this);

    ImprimirBoton = new plataforma::Boton("&Imprimir pantalla", this);
    ImprimirBoton->setObjectName("ImprimirBoton");
    ImprimirBoton->setAutoDefault(false);
    connect(ImprimirBoton, &plataforma::Boton::Click, this, [this] { Imprime(); });
    AceptarBoton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    AceptarBoton->setObjectName("AceptarBoton");
    AceptarBoton->setDefault(true);
    // The button already carries mrOk; Acepta takes it back when it refuses the data.
    connect(AceptarBoton, &plataforma::Boton::Click, this, [this] { Acepta(); });
    CancelarBoton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelarBoton->setObjectName("CancelarBoton");
    auto* botones = new QHBoxLayout;
    botones->addWidget(ImprimirBoton);
    botones->addStretch();
    botones->addWidget(AceptarBoton);
    botones->addWidget(CancelarBoton);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(dibujo, 0, Qt::AlignHCenter);
    todo->addWidget(DatosNavestsGrid);
    todo->addWidget(nota);
    todo->addWidget(MensajeLabel);
    todo->addLayout(botones);
    resize(940, 500);

    connect(DatosNavestsGrid, &plataforma::Rejilla::CeldaEditada, this,
            [this](int c, int f) { CeldaEditada(c, f); });
    // This has to come before the check, because it loads the series that the stored size is
    // measured against. In a series of 12 sizes a stored 11 is kept, while 12 or a negative number
    // turns into -1, which asks for a search. With no series loaded the result is -1 too.
    RegistroARejilla();
    Comprueba(copia_.TAMANOVALIDO >= 0 && copia_.TAMANOVALIDO < static_cast<int>(serie_.size()) ? copia_.TAMANOVALIDO
                                                                                                : -1);
}

// The two cells of the size row are tested first, and any cell outside them and the load columns
// gets the general text. The constructor relies on that by asking for cell (0, 0), which does not
// exist.
std::string TDatosNave2CTEFormulario::AyudaCelda(int columna, int fila) {
    if (fila == fTamano && columna == cResultados - 1) return "Pulse [...] para autodimensionar";
    if (fila == fTamano && columna == cResultados) return "Comprobación manual de la correa";
    if (columna == cValores - 1 || columna == cValores)
        return "La modificación de estos valores afectará proporcionalmente a las cargas de igual procedencia";
    return "Datos para el cálculo de cargas";
}

void TDatosNave2CTEFormulario::RatonSobreCelda(int columna, int fila) {
    const QString ayuda = AQString(AyudaCelda(columna, fila));
    // Moving within cells that share a hint changes nothing, so the tooltip is left alone.
    if (DatosNavestsGrid->toolTip() == ayuda) return;
    DatosNavestsGrid->setToolTip(ayuda);
    // A hint already shown changes in place, as it follows the mouse.
    if (QToolTip::isVisible()) QToolTip::showText(QCursor::pos(), ayuda, DatosNavestsGrid);
}

// Three decimals in unit system 1 and two in the others: 0.25 gives "0.250" or "0.25".
// RejillaARegistro compares against this same text to find out what was edited, so both directions
// must format through here.
std::string TDatosNave2CTEFormulario::Real(double v) const {
    return plataforma::FormateaNumero(unidades_.Sistema == 1 ? "0.000" : "0.00", v);
}

// Loads the sizes of the section type held in the copy. An empty series leaves the list, serie_
// and serieLeida_ untouched, so serieLeida_ names the last series really loaded.
void TDatosNave2CTEFormulario::LlenaTamanos() {
    SeriePerfilBarra s = SerieCorreas(carpetaTablas_, copia_.TIPOSECCIONCORREAS);
    if (s.tamanos.empty()) return;  // no such table: the list stays
    serie_ = std::move(s.tamanos);
    serieLeida_ = copia_.TIPOSECCIONCORREAS;
    ListaCodigos tamanos;
    for (size_t i = 0; i < serie_.size(); ++i)
        tamanos.push_back({static_cast<long long>(i), Recorta(serie_[i].nombre), ""});
    DatosNavestsGrid->FijaListaCelda(cResultados, fTamano, std::move(tamanos));
}

// Loads are multiplied by the unit factors on the way to the grid, and RejillaARegistro divides by
// the same ones. The results column is not filled here; that is left to MuestraResultados.
void TDatosNave2CTEFormulario::RegistroARejilla() {
    const double sup = 1000.0 * unidades_.Factor(6), fuerza = unidades_.Factor(1);
    const float valores[] = {copia_.PESOMATERIALCUBIERTA, copia_.CARGAMANTENIMIENTO, copia_.CARGANIEVE,
                             copia_.MAYORPRESION, copia_.MAYORSUCCION};
    for (int i = 0; i < 5; ++i) DatosNavestsGrid->FijaCelda(cValores, i + 1, Real(valores[i] * sup));
    DatosNavestsGrid->FijaCelda(cValores, fConcentrada, Real(copia_.CONCENTRADAMANTENIMIENTO * fuerza));
    DatosNavestsGrid->FijaCeldaCodigo(cOpciones, fMaterial, copia_.MATERIALCORREAS);
    DatosNavestsGrid->FijaCeldaCodigo(cOpciones, fSeccion, copia_.TIPOSECCIONCORREAS);
    // Metres in the record, whole centimetres in the grid: 1.5 is shown as 150.
    DatosNavestsGrid->FijaCelda(cOpciones, fSeparacion, plataforma::FormateaNumero("0", copia_.SEPARACIONCORREAS * 100));
    DatosNavestsGrid->FijaCeldaCodigo(cOpciones, fPosicion, copia_.POSICIONCORREAS);
    DatosNavestsGrid->FijaCeldaCodigo(cOpciones, fTirantillas, copia_.TIRANTILLASPORVANO);
    LlenaTamanos();
}

void TDatosNave2CTEFormulario::RejillaARegistro() {
    const double sup = 1000.0 * unidades_.Factor(6), fuerza = unidades_.Factor(1);
    // Texts that are not numbers read as 0.
    auto valor = [&](int c, int f) { return TextoAReal(DatosNavestsGrid->Celda(c, f)); };
    float* campos[] = {&copia_.PESOMATERIALCUBIERTA, &copia_.CARGAMANTENIMIENTO, &copia_.CARGANIEVE,
                       &copia_.MAYORPRESION, &copia_.MAYORSUCCION};
    for (int i = 0; i < 5; ++i) {
        // Built exactly as RegistroARejilla built it, so an untouched cell matches character by
        // character. With sup at 1000, a stored 0.0012346 shows as "1.23" with two decimals;
        // reading that back would store 0.00123 and lose a little on every pass. Typing "1.50"
        // differs, and stores 0.0015.
        const std::string mostrado = Real(*campos[i] * sup);
        // A value left as shown keeps its stored precision.
        if (DatosNavestsGrid->Celda(cValores, i + 1) != mostrado)
            *campos[i] = static_cast<float>(valor(cValores, i + 1) / sup);
    }
    if (DatosNavestsGrid->Celda(cValores, fConcentrada) != Real(copia_.CONCENTRADAMANTENIMIENTO * fuerza))
        copia_.CONCENTRADAMANTENIMIENTO = static_cast<float>(valor(cValores, fConcentrada) / fuerza);
    copia_.MATERIALCORREAS = static_cast<int>(DatosNavestsGrid->Codigo(cOpciones, fMaterial));
    copia_.TIPOSECCIONCORREAS = static_cast<int>(DatosNavestsGrid->Codigo(cOpciones, fSeccion));
    // Back from centimetres to metres: "150" becomes 1.5.
    copia_.SEPARACIONCORREAS = static_cast<float>(valor(cOpciones, fSeparacion) * 0.01);
    copia_.POSICIONCORREAS = static_cast<int>(DatosNavestsGrid->Codigo(cOpciones, fPosicion));
    copia_.TIRANTILLASPORVANO = static_cast<int>(DatosNavestsGrid->Codigo(cOpciones, fTirantillas));
}

// The grid is read back first, since the test for a new series compares the section now in the
// copy with the one last loaded. Only an edit of the size cell passes on a chosen size. Any other
// edit, a load for instance, leaves -1, so a size picked by hand earlier gives way to a new
// search.
void TDatosNave2CTEFormulario::CeldaEditada(int columna, int fila) {
    RejillaARegistro();
    int tamano = -1;
    // A series chosen clears the mark of one refused.
    if (columna == cOpciones && fila == fSeccion) DatosNavestsGrid->FijaColorCelda(cOpciones, fSeccion, QColor());
    if (columna == cOpciones && fila == fSeccion && copia_.TIPOSECCIONCORREAS != serieLeida_) {
        LlenaTamanos();
        // The old index would point at an unrelated size in the new series, so both code and text
        // are cleared before the check.
        DatosNavestsGrid->FijaCeldaCodigo(cResultados, fTamano, -1);
        DatosNavestsGrid->FijaCelda(cResultados, fTamano, "");
    } else if (columna == cResultados && fila == fTamano) {
        tamano = static_cast<int>(DatosNavestsGrid->Codigo(cResultados, fTamano));
    }
    Comprueba(tamano);
}

// Reads the grid first so that the search uses what is on screen, then passes -1, meaning that no
// size is imposed.
void TDatosNave2CTEFormulario::Autodimensiona() {
    RejillaARegistro();
    Comprueba(-1);
}

// Takes an index into serie_, or -1 to have the size searched. The outcome goes into resultado_,
// which MuestraResultados reads, so the two calls keep this order.
void TDatosNave2CTEFormulario::Comprueba(int tamano) {
    TTodosLosMateriales materiales(0, carpetaTablas_);
    CompruebaCorreas(estructura_, copia_, serie_, materiales, tamano, resultado_);
    MuestraResultados();
}

void TDatosNave2CTEFormulario::MuestraResultados() {
    const ResultadoCorreas& r = resultado_;
    // A result index outside the series means there is no size to name: the cell is left blank
    // with code -1, while the indices and the message are still shown.
    const bool hay = r.tamano >= 0 && r.tamano < static_cast<int>(serie_.size());
    DatosNavestsGrid->FijaCodigo(cResultados, fTamano, hay ? r.tamano : -1);
    DatosNavestsGrid->FijaCelda(cResultados, fTamano, hay ? Recorta(serie_[static_cast<size_t>(r.tamano)].nombre) : "");
    auto indice = [](double i) { return plataforma::FormateaNumero("0.00", i); };
    // Deflections come in metres and are shown in millimetres beside their index: 0.85 with 0.012
    // gives "0.85 (12 mm)".
    auto flecha = [&](double i, double m) { return indice(i) + " (" + plataforma::FormateaNumero("0", m * 1000) + " mm)"; };
    DatosNavestsGrid->FijaCelda(cResultados, fIndice, indice(r.indiceTension));
    DatosNavestsGrid->FijaCelda(cResultados, fFlechaTotal, flecha(r.indiceFlechaTotal, r.flechaTotal));
    DatosNavestsGrid->FijaCelda(cResultados, fFlechaActiva, flecha(r.indiceFlechaActiva, r.flechaActiva));
    const double indices[] = {r.indiceTension, r.indiceFlechaTotal, r.indiceFlechaActiva};
    // Counts on the three index rows being consecutive and in the order of the array. The colour
    // follows the unrounded value: exactly 1 stays black, while 1.004 reads "1.00" in red.
    for (int i = 0; i < 3; ++i) DatosNavestsGrid->FijaColorTextoCelda(cResultados, fIndice + i, indices[i] > 1 ? kRojo : kNegro);
    MensajeLabel->setText(AQString(r.mensaje));
}

// Returns true only when the document both opened and finished; either failure shows a message and
// returns false.
bool TDatosNave2CTEFormulario::Imprime(const std::string& destino) {
    std::string d = destino;
    if (d.empty()) ::LeeConfiguracion("Impresora", d);
    plataforma::DocumentoImpresion doc(d, kTitulo);
    if (!doc.Abierto()) {
        plataforma::MuestraMensaje(doc.Error(), "Imprimir");
        return false;
    }
    doc.DibujaVentana(*this);
    if (doc.Termina()) return true;
    plataforma::MuestraMensaje("No se ha podido terminar la impresión.", "Imprimir");
    return false;
}

// Committing is the last step, reached only after the series check; a refusal leaves the caller's
// record as it was.
void TDatosNave2CTEFormulario::Acepta() {
    // Only "Aceptar" reaches the caller's record: the generator scales its loads by what was accepted.
    RejillaARegistro();
    // A hall whose purlins have no series is not accepted: its code loads weigh them (the
    // engine's road refuses such a file alike). The form stays open on the field to choose.
    const int serie = copia_.TIPOSECCIONCORREAS;
    // A section number below 1 counts as zero sizes without looking up any table. An empty text
    // means the series is accepted; otherwise it holds the reason, which goes into the message.
    const std::string sinSerie =
        norma::RechazoSerieCorreas(serie, serie < 1 ? 0 : SerieCorreas(carpetaTablas_, serie).tamanos.size());
    if (!sinSerie.empty()) {
        const std::string texto = "No se pueden aceptar los datos de la nave: " + sinSerie + ".";
        // This text stays until the next check, when MuestraResultados overwrites the label.
        MensajeLabel->setText(AQString(texto));
        // The red mark lasts until the user edits this cell again, when CeldaEditada removes it.
        DatosNavestsGrid->FijaColorCelda(cOpciones, fSeccion, kRojo);
        // Without this the mrOk of the button would stand and the form would close on refused
        // data.
        FijaResultadoModal(plataforma::mrNone);
        plataforma::Notificacion().Muestra(kTitulo, texto, plataforma::TipoMensaje::Error);
        return;
    }
    // The whole record is assigned, including fields the grid does not show.
    acciones_ = copia_;
}
