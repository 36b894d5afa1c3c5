/*
 * Two modal editors of section tables: one shows every section of a table as a grid row, the other
 * defines a derived table by its base table, number of pieces and arrangement. In the first,
 * kColumnasTabla drives the building of the grid, its filling in MuestraTabla and its reading back
 * in GuardaTabla, so edits live as cell text until a save. The buttons that add, delete or
 * generate rows touch just the grid, and the printed report is also made from it. Both forms share
 * the templates GuardaComo and GuardaEnSuSitio, which rely on members of the same name in each
 * form.
 */
#include "model/formularios/EditaTablasF.h"

#include "model/Parametros.h"
#include "model/Registro.h"
#include "model/formularios/GeneradorCaracteristicasF.h"
#include "platform/base/FechaHora.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Rutinasfastreport3.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cctype>

using plataforma::AQString;
using plataforma::EditorColumna;

// Both limits are excluded: 101 and 999 pass, 100 and 1000 do not.
bool NumeroTablaUsuario(int n) { return n > 100 && n < 1000; }

namespace {

// Grid columns count from 1, so column c is described by kColumnasTabla[c - 1]. Other code here
// names columns by number (7 for b x h, 10 for the separator, 16 and 17 for the plastic moduli, 22
// for the warping column), so inserting or moving an entry means revising those numbers as well.
constexpr int kColumnas = 27;

// What a grid column holds: one of the eleven values, one of d1..d16 (index
// from 0), a class, or something of its own (name, b x h, separator).
enum class Campo { Nombre, Valor, Dimension, BxH, Separador, ClaseCompresion, ClaseZ, ClaseY };
struct ColumnaTabla {
    const char* titulo;
    Campo campo;
    // An index into Valores when campo is Valor and into Datos.Dimensiones when it is Dimension,
    // counted from 0 in both; the other kinds do not read it.
    int indice;
    const char* patron;
    // A hidden column is still filled by MuestraTabla and read back by GuardaTabla, so its values
    // survive an edit.
    bool visible = true;
};
// An optional minus, up to seven digits, then a point or comma with at most one decimal: -12,5
// matches and 12.55 does not. An empty cell matches too. The single decimal goes with the format
// used by Uno.
const char* const kDecimal = "-?\\d{0,7}([.,]\\d?)?";
const ColumnaTabla kColumnasTabla[kColumnas] = {
    {"Denominación", Campo::Nombre, 0, ""},
    {"A(cm2)", Campo::Valor, vpArea, kDecimal},
    {"Iz(cm4)", Campo::Valor, vpInerciaZ, kDecimal},
    {"Wz(cm3)", Campo::Valor, vpModuloZ, kDecimal},
    {"Iy(cm4)", Campo::Valor, vpInerciaY, kDecimal},
    {"Wy(cm3)", Campo::Valor, vpModuloY, kDecimal},
    {"bxh(mm)", Campo::BxH, 0, "\\d{0,4}(x\\d{0,4})?"},
    {"i1(cm)", Campo::Valor, vpRadioGiro, kDecimal},
    {"It(cm4)", Campo::Valor, vpInerciaTorsion, kDecimal},
    {"", Campo::Separador, 0, ""},
    {"b ala (mm.)", Campo::Dimension, 1, kDecimal},
    {"t.ala (mm.)", Campo::Dimension, 3, kDecimal},
    {"Dist. Libre entre Alas (mm.)", Campo::Dimension, 6, kDecimal},
    {"t alma (mm.)", Campo::Dimension, 5, kDecimal},
    {"r(mm.)", Campo::Dimension, 7, kDecimal},
    {"Wpz(cm3)", Campo::Dimension, 9, kDecimal},
    {"Wpy(cm3)", Campo::Dimension, 10, kDecimal},
    {"Clasificación (Comp. Axial)", Campo::ClaseCompresion, 0, "[1-9]?"},
    {"Sep. Almas (mm.)", Campo::Dimension, 8, kDecimal, false},
    {"Ancho Ala Inferior (mm.)", Campo::Dimension, 2, kDecimal, false},
    {"Espesor Ala inferior (mm.)", Campo::Dimension, 4, kDecimal, false},
    {"Mod. Alabeo (mm.)", Campo::Dimension, 11, kDecimal, false},
    {"C. zz (Flex. Simple)", Campo::ClaseZ, 0, "\\d{0,4}"},
    {"C yy (Flex. Simple)", Campo::ClaseY, 0, "\\d{0,4}"},
    {"Pos. Esf. Cortantaes", Campo::Dimension, 13, kDecimal, false},
    {"Pos. Eje y", Campo::Dimension, 12, kDecimal},
    {"Tan(alfa)", Campo::Valor, vpTangenteAlfa, ""},
};

// Kinds whose d7 is the clear height between two flanges, so that d1 = 2·d4 + d7.
bool DosAlas(int tipo) {
    // GuardaTabla asks this to decide whether the first dimension, which has no column in the
    // grid, is to be worked out from two that do.
    switch (static_cast<TipoSeccionPerfil>(tipo)) {
    case TipoSeccionPerfil::DobleTLaminada:
    case TipoSeccionPerfil::DobleTSoldada:
    case TipoSeccionPerfil::CajonSoldada:
    case TipoSeccionPerfil::SeccionU:
    case TipoSeccionPerfil::CajonDobleU: return true;
    default: return false;
    }
}

// The text made here is what GuardaTabla later parses, so the grid text and not the table's old
// number decides what is stored.
std::string Uno(float v) { return plataforma::FormateaNumero("0.#", v); }

// Asks for a table number: 101 to 999, else "Valor de tabla no válido"; nothing when cancelled.
std::optional<int> NumeroValido(const std::optional<std::string>& texto) {
    // Cancelling ends without a message, while a number out of range is reported; the caller sees
    // the same empty result for both.
    if (!texto) return std::nullopt;
    const int n = TextoAEntero(*texto);
    if (NumeroTablaUsuario(n)) return n;
    plataforma::MuestraMensaje("Valor de tabla no válido", "");
    return std::nullopt;
}

std::optional<std::string> Pregunta(QWidget* padre, std::optional<std::string>& guion, const char* titulo,
                                    const char* texto, const char* porDefecto) {
    // A scripted answer replaces the dialog and is used up by it: exchange leaves guion empty, so
    // the next question is put to the user again.
    if (guion) return std::exchange(guion, std::nullopt);
    bool ok = false;
    const QString r = QInputDialog::getText(padre, AQString(titulo), AQString(texto), QLineEdit::Normal,
                                            AQString(porDefecto), &ok);
    // Cancelling gives no value, whereas accepting an empty box gives an empty string; callers can
    // tell the two apart.
    if (!ok) return std::nullopt;
    return plataforma::DeQString(r);
}

// "Guardar como..." of both editors: a number from 101 to 999, the table
// saved under it, and the form from then on editing that number.
template <class F> void GuardaComo(F& f) {
    // Works for any form with RespuestaNumero, GuardaTabla, NumeroTablaEditada, NumTablaLabel,
    // GuardarPermitido and GuardarButton, and needs access to them.
    const auto n = NumeroValido(Pregunta(&f, f.RespuestaNumero, "Guardar con otro número de tabla", "Guardar en la tabla :", ""));
    if (!n || !f.GuardaTabla(*n)) return;
    // The number changes only after the save has succeeded. The main editor's GuardaTabla uses the
    // old number to find the table to copy from, and after a failure the form must go on editing
    // the old one.
    f.NumeroTablaEditada = *n;
    f.NumTablaLabel->setText(QString::number(*n));
    // Saving a program table under a user number is what makes the save button available, so the
    // permission is worked out again for the new number.
    f.GuardarPermitido = *n > UltimaTablaPrograma;
    f.GuardarButton->setEnabled(f.GuardarPermitido);
}

// "Guardar": in place, closing the form; the program's tables are never
// written in place, whatever the button's state.
template <class F> void GuardaEnSuSitio(F& f) {
    // The button carries mrOk, which would close the form; putting mrNone back keeps it open, and
    // the edits with it, when saving is not allowed or fails. The permission is tested first, so
    // GuardaTabla is not even called without it.
    if (!f.GuardarPermitido || !f.GuardaTabla(f.NumeroTablaEditada)) f.FijaResultadoModal(plataforma::mrNone);
}

// Not a continuous range: 99 sits at list position 11. The kind therefore travels as item data,
// and the position in the list is never taken for it.
const int kTiposSeccion[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99};

// With the default result a click runs its handler and leaves the form open; only the cancel and
// save buttons pass a result of their own. The object name lets the button be found by name.
plataforma::Boton* NuevoBoton(QWidget* f, const char* texto, const char* nombre, int resultado = plataforma::mrNone) {
    auto* b = new plataforma::Boton(texto, f, resultado);
    b->setObjectName(nombre);
    return b;
}

}  // namespace

std::optional<std::string> TEditaTablasFormulario::Pide(std::optional<std::string>& guion, const char* titulo,
                                                        const char* texto, const char* porDefecto) {
    return Pregunta(this, guion, titulo, texto, porDefecto);
}

// ---------------------------------------------------------------- main tables

TEditaTablasFormulario::TEditaTablasFormulario(QWidget* propietario, int numero, TTodasLasTablas& tablas)
    : Formulario(propietario),
      NumeroTablaEditada(numero),
      ConjuntoTablas(tablas),
      GuardarPermitido(numero > UltimaTablaPrograma) {
    setObjectName("TEditaTablasFormulario");
    FijaTitulo("Edición de tablas de perfiles");
    DescripcionEdit = new QLineEdit(this);
    DescripcionEdit->setObjectName("DescripcionEdit");
    NumTablaLabel = new QLabel(this);
    NumTablaLabel->setObjectName("NumTablaLabel");
    TipoSeccionwwDBComboBox = new QComboBox(this);
    TipoSeccionwwDBComboBox->setObjectName("TipoSeccionwwDBComboBox");
    for (int t : kTiposSeccion) TipoSeccionwwDBComboBox->addItem(AQString(TextoTipoSeccion(t)), t);
    GrupowwDBEdit = new QLineEdit(this);
    GrupowwDBEdit->setObjectName("GrupowwDBEdit");
    // Up to three digits, and an empty box is accepted as well.
    GrupowwDBEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,3}"), GrupowwDBEdit));
    GrupowwDBEdit->setMaximumWidth(60);

    EditaTablatsGrid = new plataforma::Rejilla(this);
    EditaTablatsGrid->setObjectName("EditaTablatsGrid");
    std::vector<plataforma::ColumnaRejilla> columnas;
    // One grid column for each entry and in the same order, which MuestraTabla and GuardaTabla
    // count on. The separator is read-only and 8 wide, the name 130, the others 70.
    for (const ColumnaTabla& c : kColumnasTabla)
        columnas.push_back({c.titulo, c.campo == Campo::Separador ? EditorColumna::SoloLectura : EditorColumna::Texto,
                            c.patron, {}, c.visible, c.campo == Campo::Separador ? 8 : c.campo == Campo::Nombre ? 130 : 70});
    EditaTablatsGrid->FijaColumnas(std::move(columnas));
    EditaTablatsGrid->FijaColumnasFijas(1);
    // The name stays editable: only its colour marks it, as a fixed column would.
    EditaTablatsGrid->Columna(1).Editor = EditorColumna::Texto;
    EditaTablatsGrid->FijaColumnasFijas(0);
    EditaTablatsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(EditaTablatsGrid, &plataforma::Rejilla::CabeceraPulsada, this,
            [this](int c) { EditaTablatsGridHeadingClick(c); });
    // Qt numbers header sections from 0 and the grid its columns from 1: a click on section 15 is
    // column 16, Wpz.
    connect(EditaTablatsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { EditaTablatsGridHeadingClick(c + 1); });

    AnadirButton = NuevoBoton(this, "Añadir", "AnadirButton");
    BorrarButton = NuevoBoton(this, "Borrar", "BorrarButton");
    GenerarButton = NuevoBoton(this, "Generar", "GenerarButton");
    OrdenarButton = NuevoBoton(this, "Ordenar", "OrdenarButton");
    GuardarComoButton = NuevoBoton(this, "Guardar como...", "GuardarComoButton");
    ImprimirButton = NuevoBoton(this, "Imprimir", "ImprimirButton");
    CancelarButton = NuevoBoton(this, "Cancelar", "CancelarButton", plataforma::mrCancel);
    GuardarButton = NuevoBoton(this, "Guardar y Salir", "GuardarButton", plataforma::mrOk);
    connect(AnadirButton, &plataforma::Boton::Click, this, [this] { AnadirButtonClick(); });
    connect(BorrarButton, &plataforma::Boton::Click, this, [this] { BorrarButtonClick(); });
    connect(GenerarButton, &plataforma::Boton::Click, this, [this] { GenerarButtonClick(); });
    connect(OrdenarButton, &plataforma::Boton::Click, this, [this] { OrdenarButtonClick(); });
    connect(GuardarComoButton, &plataforma::Boton::Click, this, [this] { GuardarComoButtonClick(); });
    connect(GuardarButton, &plataforma::Boton::Click, this, [this] { GuardarButtonClick(); });
    connect(ImprimirButton, &plataforma::Boton::Click, this, [this] { ImprimirTablaActionExecute(); });

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(AQString("Tabla :"), this));
    cabecera->addWidget(NumTablaLabel);
    cabecera->addWidget(new QLabel(AQString("Descripción :"), this));
    cabecera->addWidget(DescripcionEdit, 1);
    cabecera->addWidget(new QLabel(AQString("Tipo de sección :"), this));
    cabecera->addWidget(TipoSeccionwwDBComboBox);
    cabecera->addWidget(new QLabel(AQString("Grupo :"), this));
    cabecera->addWidget(GrupowwDBEdit);
    auto* botones = new QHBoxLayout;
    for (plataforma::Boton* b : {AnadirButton, BorrarButton, GenerarButton, OrdenarButton, ImprimirButton})
        botones->addWidget(b);
    botones->addStretch();
    for (plataforma::Boton* b : {GuardarComoButton, CancelarButton, GuardarButton}) botones->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cabecera);
    l->addWidget(EditaTablatsGrid, 1);
    l->addLayout(botones);

    if (propietario) {
        // The form takes the size of the owner's window and is centred on it. With an owner of
        // 1000 x 600 at (100, 50) the centres are (599, 349) and (499, 299), so the form lands at
        // (100, 50) and covers it. The resize must come first, because rect() is read for the
        // move.
        resize(propietario->window()->size());
        move(propietario->window()->geometry().center() - rect().center());
    } else {
        resize(1100, 600);
    }
    GuardarButton->setEnabled(GuardarPermitido);
    // Comes last because it fills the label, the fields and the grid created above.
    MuestraTabla(NumeroTablaEditada);
}

// Loads the table numbered n into the fields and the grid, replacing the rows there. When no such
// table exists the grid ends up empty and the fields keep their text.
void TEditaTablasFormulario::MuestraTabla(int n) {
    NumTablaLabel->setText(n < 1 ? AQString("Sin definir") : QString::number(n));
    const TTablaPerfil* t = ConjuntoTablas.TablaPorNumero(n);
    plataforma::Rejilla& g = *EditaTablatsGrid;
    // Paired with FinActualizacion at the end; an early return added between them would leave the
    // update open.
    g.IniciaActualizacion();
    g.FijaFilas(0);
    if (t) {
        DescripcionEdit->setText(AQString(t->Datos.Descripcion));
        // findData gives -1 for a kind that is not in kTiposSeccion, and the list is then left
        // without a selection.
        TipoSeccionwwDBComboBox->setCurrentIndex(TipoSeccionwwDBComboBox->findData(t->Datos.TipoSeccion));
        GrupowwDBEdit->setText(QString::number(t->Datos.Grupo));
        if (n >= 1) g.FijaFilas(t->NumeroPerfiles);
        for (int f = 1; f <= g.Filas(); ++f) {
            // Grid rows count from 1 and the table's arrays from 0: row 1 shows section 0.
            const size_t i = static_cast<size_t>(f - 1);
            for (int c = 1; c <= kColumnas; ++c) {
                const ColumnaTabla& k = kColumnasTabla[c - 1];
                std::string texto;
                switch (k.campo) {
                case Campo::Nombre: texto = Recorta(t->NombrePerfil[i]); break;
                case Campo::Valor:
                    // A tangent is a small number, so it gets three decimals: 0.438 would be cut
                    // to 0.4 by the format of the other columns.
                    texto = plataforma::FormateaNumero(k.indice == vpTangenteAlfa ? "0.###" : "0.#", t->Valores[k.indice][i]);
                    break;
                case Campo::Dimension: texto = Uno(t->Datos.Dimensiones[k.indice][i]); break;
                // Two values share this cell, width first: 100 and 200 are shown as 100x200.
                // GuardaTabla splits them again at the x.
                case Campo::BxH: texto = Uno(t->Valores[vpAncho][i]) + "x" + Uno(t->Valores[vpCanto][i]); break;
                case Campo::Separador: break;
                case Campo::ClaseCompresion: texto = std::to_string(t->Datos.ClaseCompresion[i]); break;
                case Campo::ClaseZ: texto = std::to_string(t->Datos.ClaseFlexionZ[i]); break;
                case Campo::ClaseY: texto = std::to_string(t->Datos.ClaseFlexionY[i]); break;
                }
                g.FijaCelda(c, f, texto);
            }
        }
    }
    // Colours are set once the rows exist: yellow for the name column, green for the separator in
    // column 10.
    for (int f = 1; f <= g.Filas(); ++f) {
        g.FijaColorCelda(1, f, QColor(0xFF, 0xFF, 0x00));
        g.FijaColorCelda(10, f, QColor(0x00, 0xC0, 0x00));
    }
    g.FinActualizacion();
}

// Writes the form into the table numbered n, creating it when needed, and saves it with Graba. The
// header comes first, then each grid row column by column, then the cleared entry that ends the
// table. Returns false, after a message, when Graba fails; the table in memory has been changed by
// then.
bool TEditaTablasFormulario::GuardaTabla(int n) {
    TTablaPerfil* t = ConjuntoTablas.TablaPorNumero(n);
    if (!t) {
        // A new number starts as a copy of the table edited, so that the values
        // the grid does not show (the engine's web thickness among them) go with it.
        const TTablaPerfil* fuente = ConjuntoTablas.TablaPorNumero(NumeroTablaEditada);
        t = ConjuntoTablas.TablaNueva(n);
        if (fuente && fuente != t) {
            *t = *fuente;
            // The copy brought the source's number along, so the new one has to be set again.
            t->Datos.NumeroTabla = n;
        }
    }
    plataforma::Rejilla& g = *EditaTablatsGrid;
    // What this form saves is a table in its own right: not derived, based on itself and of one
    // piece. That also overrides what a copied source may have held in these fields.
    t->Datos.Derivada = false;
    t->Datos.TablaBase = n;
    t->Datos.NumeroPiezas = 1;
    t->Datos.Descripcion = plataforma::DeQString(DescripcionEdit->text());
    // Without a selection the kind is stored as 0, which is not one of the kinds offered.
    t->Datos.TipoSeccion = TipoSeccionwwDBComboBox->currentIndex() >= 0 ? TipoSeccionwwDBComboBox->currentData().toInt() : 0;
    t->Datos.Grupo = TextoAEntero(plataforma::DeQString(GrupowwDBEdit->text()));
    // The table's arrays hold MaximoPerfilesTabla sections, so rows beyond that are not written.
    const int r = std::min(g.Filas(), MaximoPerfilesTabla);
    t->NumeroPerfiles = r;
    for (int f = 1; f <= r; ++f) {
        const size_t i = static_cast<size_t>(f - 1);
        for (int c = 1; c <= kColumnas; ++c) {
            const ColumnaTabla& k = kColumnasTabla[c - 1];
            const std::string& texto = g.Celda(c, f);
            switch (k.campo) {
            case Campo::Nombre: t->NombrePerfil[i] = texto; break;
            case Campo::Valor: t->Valores[k.indice][i] = TextoAReal(texto); break;
            case Campo::Dimension: t->Datos.Dimensiones[k.indice][i] = TextoAReal(texto); break;
            case Campo::BxH:
                // For 100x200 the x is at position 3, giving width 100 and depth 200. The column's
                // pattern also admits a number without an x; both values then stay as the table
                // had them.
                if (const size_t x = texto.find('x'); x != std::string::npos) {
                    t->Valores[vpAncho][i] = TextoAReal(texto.substr(0, x));
                    t->Valores[vpCanto][i] = TextoAReal(texto.substr(x + 1));
                }
                break;
            case Campo::Separador: break;
            case Campo::ClaseCompresion: t->Datos.ClaseCompresion[i] = TextoAEntero(texto); break;
            case Campo::ClaseZ: t->Datos.ClaseFlexionZ[i] = TextoAEntero(texto); break;
            case Campo::ClaseY: t->Datos.ClaseFlexionY[i] = TextoAEntero(texto); break;
            }
        }
        // Must follow the column loop, since it needs this row's new flange thickness and clear
        // height: 8.5 and 183 give 2 * 8.5 + 183 = 200. For other kinds the first dimension is
        // left as it was.
        if (DosAlas(t->Datos.TipoSeccion))
            t->Datos.Dimensiones[0][i] = 2 * t->Datos.Dimensiones[3][i] + t->Datos.Dimensiones[6][i];
    }
    if (r < MaximoPerfilesTabla) {
        // A zero area ends the table for the sort by area.
        const size_t i = static_cast<size_t>(r);
        t->NombrePerfil[i].clear();
        for (auto& v : t->Valores) v[i] = 0;
        for (auto& d : t->Datos.Dimensiones) d[i] = 0;
        t->Datos.ClaseCompresion[i] = t->Datos.ClaseFlexionZ[i] = t->Datos.ClaseFlexionY[i] = 0;
    }
    if (t->Graba(n)) return true;
    plataforma::MuestraMensaje("No se ha podido grabar la tabla " + std::to_string(n) + ".", "");
    return false;
}

void TEditaTablasFormulario::AnadirButtonClick() {
    if (EditaTablatsGrid->Filas() >= MaximoPerfilesTabla) {
        plataforma::MuestraMensaje("Una tabla no admite más de " + std::to_string(MaximoPerfilesTabla) + " perfiles.", "");
        return;
    }
    // The new row goes at the end, so Filas() is its number in the next line. GenerarButtonClick
    // relies on the same thing.
    EditaTablatsGrid->AnadeFila();
    EditaTablatsGrid->FijaColorCelda(1, EditaTablatsGrid->Filas(), QColor(0xFF, 0xFF, 0x00));
}

void TEditaTablasFormulario::BorrarButtonClick() {
    // Only grid rows are deleted here; the table itself shrinks when GuardaTabla next counts the
    // rows.
    const std::vector<int> filas = EditaTablatsGrid->FilasSeleccionadas();
    if (filas.empty()) {
        plataforma::MuestraMensaje("Debe seleccionar una o varias líneas", "");
        return;
    }
    if (plataforma::PreguntaSiNo("¿Seguro que quiere borrar las filas seleccionadas?", false, ""))
        EditaTablatsGrid->BorraFilas(filas);
}

void TEditaTablasFormulario::GenerarButtonClick() {
    // Checked before the calculation form opens, so that nobody fills it in for nothing. It also
    // guarantees that AnadirButtonClick below does add a row; if it refused, f would point at the
    // last existing section and its values would be overwritten.
    if (EditaTablatsGrid->Filas() >= MaximoPerfilesTabla) {
        plataforma::MuestraMensaje("Una tabla no admite más de " + std::to_string(MaximoPerfilesTabla) + " perfiles.", "");
        return;
    }
    std::string descripcion;
    CaracteristicasSeccion s;
    // Any result other than 1 leaves the grid untouched, without an empty row.
    if (CalculaCaracteristicasMecanicas(descripcion, s, this) != 1) return;
    AnadirButtonClick();
    const int f = EditaTablatsGrid->Filas();
    // Pairs of grid column and computed value. The numbers follow the order of kColumnasTabla,
    // counted from 1: 2 is the area, 16 and 17 are the plastic moduli.
    const std::pair<int, float> valores[] = {{2, s.A}, {3, s.Iz}, {4, s.Wz}, {5, s.Iy}, {6, s.Wy},
                                             {8, s.i1}, {9, s.It}, {16, s.Wpz}, {17, s.Wpy}};
    EditaTablatsGrid->FijaCelda(1, f, descripcion);
    for (const auto& [c, v] : valores) EditaTablatsGrid->FijaCelda(c, f, Uno(v));
    EditaTablatsGrid->FijaCelda(7, f, Uno(s.b) + "x" + Uno(s.h));
    // Column 22 is the hidden warping one, for which the calculation supplies nothing here.
    EditaTablatsGrid->FijaCelda(22, f, "0");
}

void TEditaTablasFormulario::OrdenarButtonClick() {
    if (NumeroTablaEditada <= 0) {
        plataforma::MuestraMensaje("Debe dar un número a la tabla", "");
        return;
    }
    if (!plataforma::PreguntaSiNo("¿ Ordenar las tablas por área ?", false, "Ordenación de tablas")) return;
    // OrdenaPorArea works on the table and not on the grid, so the edits have to be written into
    // it first; without this step the reload below would discard them. If saving fails, nothing is
    // sorted and the grid stays as it is.
    if (!GuardaTabla(NumeroTablaEditada)) return;
    if (TTablaPerfil* t = ConjuntoTablas.TablaPorNumero(NumeroTablaEditada)) t->OrdenaPorArea();
    // Reloads the grid, which still shows the rows in their old order.
    MuestraTabla(NumeroTablaEditada);
}

void TEditaTablasFormulario::GuardarComoButtonClick() { GuardaComo(*this); }

void TEditaTablasFormulario::GuardarButtonClick() { GuardaEnSuSitio(*this); }

// Fills a whole plastic modulus column by multiplying the elastic modulus of each row by one
// coefficient. Whatever the column held is replaced, though only in the grid until the table is
// saved.
void TEditaTablasFormulario::EditaTablatsGridHeadingClick(int columna) {
    const auto t = Pide(RespuestaCoeficiente, "Generación de módulos plásticos", "Indique el coeficiente", "1");
    if (!t || (columna != 16 && columna != 17)) return;
    const float c = TextoAReal(*t);
    // Wpz in column 16 comes from Wz in column 4, and Wpy in column 17 from Wy in column 6. A
    // coefficient of 1.1 and a Wz of 200 give 220, written with one decimal.
    const int elastico = columna == 16 ? 4 : 6;
    for (int f = 1; f <= EditaTablatsGrid->Filas(); ++f)
        EditaTablatsGrid->FijaCelda(columna, f,
                                    plataforma::FormateaNumero("0.0", c * TextoAReal(EditaTablatsGrid->Celda(elastico, f))));
}

// Supplies the report with the text of one field. Records count from 0 and grid rows from 1, so
// AREA of record 0 is the cell in column 2, row 1. The name is compared in capitals; an unknown
// name or a record out of range gives an empty text.
std::string TEditaTablasFormulario::ImprimeTablafrReportGetValue(const std::string& variable, int registro) const {
    // Report field names against grid columns; IZY is the torsion column, 9. InformeTabla lists
    // the same names, and one missing here would print as a blank column.
    static const std::pair<const char*, int> kVariables[] = {
        {"DESCRIPCION", 1}, {"AREA", 2}, {"IZ", 3}, {"WZ", 4}, {"IY", 5}, {"WY", 6},
        {"BH", 7}, {"R1", 8}, {"IZY", 9}, {"WPZ", 16}, {"WPY", 17}};
    const std::string v = plataforma::AMayusculas(variable);
    for (const auto& [nombre, columna] : kVariables)
        if (v == nombre && registro >= 0 && registro < EditaTablatsGrid->Filas())
            return EditaTablatsGrid->Celda(columna, registro + 1);
    return {};
}

bool TEditaTablasFormulario::TablasfrxUserDataSetCheckEOF(int registro) const {
    // True from the first record without a row: with 12 rows, record 11 is still data and record
    // 12 is the end.
    return EditaTablatsGrid->Filas() < registro + 1;
}

// Lays out the report from what the form shows at that moment, so edits not yet saved are printed
// too. The page header is built first, then one band for each record.
plataforma::Informe TEditaTablasFormulario::InformeTabla() const {
    // Runs parallel to kVariables below: entry k of both belongs to the printed column that x(k)
    // and ancho(k) place. The loops count up to 11, the length of both lists.
    static const char* const kTitulos[] = {"Descripción", "Area (cm2)", "Iz (cm4)", "Wz (cm3)", "Iy (cm4)", "Wy (cm3)",
                                           "b x h (mm)",  "i1 (cm.)",   "It (cm4)", "Wpz (cm3)", "Wpy (cm3)"};
    static const char* const kVariables[] = {"DESCRIPCION", "AREA", "IZ", "WZ", "IY", "WY", "BH", "R1", "IZY", "WPZ", "WPY"};
    // Landscape A4 with 10 mm margins: 277 mm of line, the description 57 mm, ten columns of 22 mm.
    auto x = [](int k) { return k == 0 ? 0.0 : 57.0 + (k - 1) * 22.0; };
    // Column 3 starts at 57 + 2 * 22 = 101 mm. The last one, 10, starts at 255 and ends at 277,
    // exactly the width of the line.
    auto ancho = [](int k) { return k == 0 ? 57.0 : 22.0; };
    const plataforma::FuenteInforme fuente{"Arial", 9, false}, negrita{"Arial", 9, true};
    plataforma::DisenoInforme d;
    d.AnchoPapel = 297;
    d.AltoPapel = 210;
    d.Titulo = "Tabla " + plataforma::DeQString(NumTablaLabel->text());
    d.AltoCabecera = 18;
    auto memo = [](const char* nombre, double x, double y, double w, std::string texto, plataforma::FuenteInforme f,
                   plataforma::AlineacionInforme a = plataforma::AlineacionInforme::Izquierda) {
        plataforma::MemoInforme m;
        m.Nombre = nombre;
        m.X = x, m.Y = y, m.Ancho = w, m.Alto = 5;
        m.Texto = std::move(texto);
        m.Fuente = f;
        m.Alineacion = a;
        return m;
    };
    // NOMBRETABLA and NUMEROTABLA start empty and are filled in further down by name, so the names
    // must match in both places.
    d.Cabecera = {memo("Memo1", 0, 0, 20, "Tabla :", negrita), memo("NOMBRETABLA", 20, 0, 150, "", negrita),
                  memo("Memo3", 175, 0, 22, "Número :", negrita), memo("NUMEROTABLA", 197, 0, 20, "", negrita),
                  memo("Fecha", 217, 0, 60, plataforma::TextoFecha(plataforma::Ahora()), fuente,
                       plataforma::AlineacionInforme::Derecha)};
    // The titles stand at 10 mm and are 5 mm high, which leaves 3 mm of the 18 mm header before
    // the first record.
    for (int k = 0; k < 11; ++k)
        d.Cabecera.push_back(memo("", x(k), 10, ancho(k), kTitulos[k], negrita, plataforma::AlineacionInforme::Centro));
    plataforma::PonTextoMemoInforme(d, "NOMBRETABLA", plataforma::DeQString(DescripcionEdit->text()));
    plataforma::PonTextoMemoInforme(d, "NUMEROTABLA", plataforma::DeQString(NumTablaLabel->text()));
    // Counts records until the end test holds, which gives the number of grid rows.
    int registros = 0;
    while (!TablasfrxUserDataSetCheckEOF(registros)) ++registros;
    return plataforma::Informe::Prepara(d, registros, [&](int r) {
        plataforma::BandaInforme b;
        b.Alto = 5.5;
        for (int k = 0; k < 11; ++k) {
            // Each text is inset 1 mm on both sides of its column. Placed at 0.5 mm and 5 mm high,
            // it ends at the band's 5.5 mm.
            plataforma::MemoInforme m = memo("", x(k) + 1, 0.5, ancho(k) - 2, ImprimeTablafrReportGetValue(kVariables[k], r),
                                             fuente, k == 0 ? plataforma::AlineacionInforme::Izquierda
                                                            : plataforma::AlineacionInforme::Derecha);
            b.Memos.push_back(std::move(m));
        }
        // Every second line highlighted (colour 8454143: light yellow).
        if ((r + 1) % 2 == 0) {
            plataforma::MemoInforme fondo = memo("", 0, 0, 277, "", fuente);
            fondo.Alto = 5.5;
            fondo.ConFondo = true;
            // The colour named above is 0x80FFFF with blue in the high byte; here red comes first,
            // so the bytes are reversed.
            fondo.Fondo = 0xFFFF80;
            // Goes ahead of the texts, since a background has to be drawn before what stands on
            // it.
            b.Memos.insert(b.Memos.begin(), fondo);
        }
        return b;
    });
}

// Prints without a preview. An empty destination is replaced by the printer kept in the
// configuration; a failure is shown to the user and returned as false.
bool TEditaTablasFormulario::ImprimeTabla(const std::string& destinoDado) {
    std::string destino = destinoDado;
    if (destino.empty()) ::LeeConfiguracion("Impresora", destino);
    std::string error;
    if (plataforma::ImprimeInforme(InformeTabla(), destino, error)) return true;
    plataforma::MuestraMensaje(error, "Imprimir");
    return false;
}

void TEditaTablasFormulario::ImprimirTablaActionExecute() {
    std::string destino;
    ::LeeConfiguracion("Impresora", destino);
    plataforma::VentanaVistaPreviaInforme vista(this, InformeTabla(), destino);
    // When set, this callback receives the preview in place of the modal display. The window is a
    // local object, so the callback must not keep the reference after it returns.
    if (MuestraVistaPrevia) MuestraVistaPrevia(vista);
    else vista.MuestraModal();
}

// ---------------------------------------------------------------- derived tables

TEditaTablas2Formulario::TEditaTablas2Formulario(QWidget* propietario, int numero, TTodasLasTablas& tablas)
    : Formulario(propietario),
      NumeroTablaEditada(numero),
      ConjuntoTablas(tablas),
      GuardarPermitido(numero > UltimaTablaPrograma) {
    setObjectName("TEditaTablas2Formulario");
    FijaTitulo("Edición de tablas derivadas");
    DescripcionEdit = new QLineEdit(this);
    DescripcionEdit->setObjectName("DescripcionEdit");
    NumTablaLabel = new QLabel(this);
    NumTablaLabel->setObjectName("NumTablaLabel");
    PerfilBasewwDBComboBox = new QComboBox(this);
    PerfilBasewwDBComboBox->setObjectName("PerfilBasewwDBComboBox");
    // Derived tables are left out, so the list does not offer one derived table as the base of
    // another. The table number goes along as item data, because the position in the list says
    // nothing about it.
    for (int i = 0; i < ConjuntoTablas.TotalTablas(); ++i)
        if (const TTablaPerfil* t = ConjuntoTablas.Tabla(i); t && !t->Datos.Derivada)
            PerfilBasewwDBComboBox->addItem(AQString(std::to_string(t->Datos.NumeroTabla) + "  " + t->Datos.Descripcion),
                                            t->Datos.NumeroTabla);
    // Builds a box of radio buttons and hands the new group back through g. The ids run from 0 in
    // the order of the texts; GuardaTabla turns them into stored values, so reordering the texts
    // would change their meaning.
    auto grupo = [this](const char* titulo, std::initializer_list<const char*> items, QButtonGroup*& g) {
        auto* caja = new QGroupBox(AQString(titulo), this);
        auto* l = new QHBoxLayout(caja);
        g = new QButtonGroup(this);
        int i = 0;
        for (const char* t : items) {
            auto* r = new QRadioButton(AQString(t), caja);
            g->addButton(r, i++);
            l->addWidget(r);
        }
        // One button is checked from the start, so the group has an answer even for a table that
        // does not exist yet.
        g->button(0)->setChecked(true);
        return caja;
    };
    QGroupBox* piezas = grupo("Número de Piezas", {"1", "2"}, NumeroPiezasRadioGroup);
    QGroupBox* disposicion = grupo("Disposición", {"Enfrentado", "Abierto", "Resto"}, DisposicionRadioGroup);
    disposicion->setObjectName("DisposicionRadioGroup");
    RotadoCheckBox = new QCheckBox(AQString("Rotado 90 grados respecto perfil base"), this);
    RotadoCheckBox->setObjectName("RotadoCheckBox");
    PosicionPresillaswwDBComboBox = new QComboBox(this);
    PosicionPresillaswwDBComboBox->setObjectName("PosicionPresillaswwDBComboBox");
    // The order must match kPresillas in GuardaTabla, which picks the stored letter by position:
    // X, Y, C.
    for (const char* t : {"X : Las presillas cortan al eje X", "Y : Las presillas cortan al eje Y",
                          "C : Seccion en cajón sin presillas"})
        PosicionPresillaswwDBComboBox->addItem(AQString(t));
    GuardarComoButton = NuevoBoton(this, "Guardar como...", "GuardarComoButton");
    CancelarButton = NuevoBoton(this, "Cancelar", "CancelarButton", plataforma::mrCancel);
    GuardarButton = NuevoBoton(this, "Guardar", "GuardarButton", plataforma::mrOk);
    connect(GuardarComoButton, &plataforma::Boton::Click, this, [this] { GuardarComoButtonClick(); });
    connect(GuardarButton, &plataforma::Boton::Click, this, [this] { GuardarButtonClick(); });
    connect(NumeroPiezasRadioGroup, &QButtonGroup::idClicked, this, [this](int) { NumeroPiezasRadioGroupClick(); });

    auto* campos = new QFormLayout;
    campos->addRow(AQString("Tabla :"), NumTablaLabel);
    campos->addRow(AQString("Descripción :"), DescripcionEdit);
    campos->addRow(AQString("Perfil base :"), PerfilBasewwDBComboBox);
    campos->addRow(piezas);
    campos->addRow(RotadoCheckBox);
    campos->addRow(AQString("Pos. presillas"), PosicionPresillaswwDBComboBox);
    campos->addRow(disposicion);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (plataforma::Boton* b : {GuardarComoButton, CancelarButton, GuardarButton}) botones->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(botones);

    GuardarButton->setEnabled(GuardarPermitido);
    NumTablaLabel->setText(numero < 1 ? AQString("Sin definir") : QString::number(numero));
    // Without a table of this number the controls keep their initial choices, which describe one
    // piece, not rotated.
    if (const TTablaPerfil* t = ConjuntoTablas.TablaPorNumero(numero)) {
        const TDatosTablaPerfil& d = t->Datos;
        DescripcionEdit->setText(AQString(d.Descripcion));
        // If the base table is not in the list, findData gives -1 and no base is selected.
        PerfilBasewwDBComboBox->setCurrentIndex(PerfilBasewwDBComboBox->findData(d.TablaBase));
        // Ids are one less than the number of pieces: 2 pieces check button 1. A stored count
        // outside 1 to 2 leaves the first button checked.
        if (d.NumeroPiezas > 0 && d.NumeroPiezas <= 2) NumeroPiezasRadioGroup->button(d.NumeroPiezas - 1)->setChecked(true);
        RotadoCheckBox->setChecked(d.Giro != 0);
        // The reverse of kDisposicion in GuardaTabla: A is button 1, S is button 2, and anything
        // else, E included, is button 0. The next line does the same for the letters of
        // kPresillas.
        DisposicionRadioGroup->button(d.Disposicion == "A" ? 1 : d.Disposicion == "S" ? 2 : 0)->setChecked(true);
        PosicionPresillaswwDBComboBox->setCurrentIndex(d.Presillas == "Y" ? 1 : d.Presillas == "C" ? 2 : 0);
    }
    // idClicked is emitted for clicks by the user and not for setChecked, so the enabled state has
    // to be set here once for the loaded table.
    NumeroPiezasRadioGroupClick();
}

// Stores only the definition of a derived table: its base, pieces, rotation and arrangement. No
// section values are written here. Returns false, after a message, when Graba fails.
bool TEditaTablas2Formulario::GuardaTabla(int n) {
    TTablaPerfil* t = ConjuntoTablas.TablaNueva(n);
    TDatosTablaPerfil& d = t->Datos;
    d.NumeroTabla = n;
    d.Derivada = true;
    d.Descripcion = plataforma::DeQString(DescripcionEdit->text());
    // Without a selected base the number stored is 0.
    d.TablaBase = PerfilBasewwDBComboBox->currentIndex() >= 0 ? PerfilBasewwDBComboBox->currentData().toInt() : 0;
    // The id is one less than the count, so id 1 means 2 pieces. With no button checked the id is
    // -1, which gives 0 and is raised to 1.
    d.NumeroPiezas = std::max(NumeroPiezasRadioGroup->checkedId() + 1, 1);
    d.Giro = RotadoCheckBox->isChecked() ? 90 : 0;
    static const char* const kDisposicion[] = {"E", "A", "S"};
    static const char* const kPresillas[] = {"X", "Y", "C"};
    // checkedId and currentIndex return -1 when nothing is chosen; clamp turns that into 0, so E
    // and X are the defaults and the arrays are not read out of range.
    d.Disposicion = kDisposicion[std::clamp(DisposicionRadioGroup->checkedId(), 0, 2)];
    d.Presillas = kPresillas[std::clamp(PosicionPresillaswwDBComboBox->currentIndex(), 0, 2)];
    if (t->Graba(n)) return true;
    plataforma::MuestraMensaje("No se ha podido grabar la tabla " + std::to_string(n) + ".", "");
    return false;
}

void TEditaTablas2Formulario::GuardarComoButtonClick() { GuardaComo(*this); }

void TEditaTablas2Formulario::GuardarButtonClick() { GuardaEnSuSitio(*this); }

void TEditaTablas2Formulario::NumeroPiezasRadioGroupClick() {
    // Id 1 is the button for two pieces; battens and arrangement describe how two pieces stand to
    // each other. Disabled controls keep their choice, and GuardaTabla still stores it for a
    // single piece.
    const bool dos = NumeroPiezasRadioGroup->checkedId() == 1;
    PosicionPresillaswwDBComboBox->setEnabled(dos);
    for (QAbstractButton* b : DisposicionRadioGroup->buttons()) b->setEnabled(dos);
}
