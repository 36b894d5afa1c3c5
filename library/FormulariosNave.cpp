/*
 * Shows the data of a portal-frame hall in Qt dialogs and offers them to callers as C functions
 * that return 1 when accepted and 0 otherwise. The two grid forms work on the caller's own record:
 * the constructor builds the widgets and code lists, RegistroAFormulario fills them, and done()
 * calls FormularioARegistro before the dialog closes. Between those two steps, mostrado_ and
 * textos_ hold the record and texts as shown, so a number nobody edits returns unrounded. The two
 * smaller dialogs touch no record; their C functions read the widgets after acceptance. Printing
 * draws the dialog window itself on a page.
 */
#include "library/FormulariosNave.h"

#include "library/ImprimeKSE.h"
#include "library/MapaZonas.h"
#include "library/PantallaFerrisca.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Geometria.h"
#include "model/Materiales.h"
#include "model/Parametros.h"
#include "model/Registro.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolButton>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace ferrisca {

using plataforma::AQString;
using plataforma::ElementoLista;
using plataforma::ListaCodigos;

namespace {

// Gives the tables folder with its closing slash, so that callers can append file names. The
// fallback to TABLAS/ under the program folder comes before back(), which must not be called on an
// empty string.
std::string CarpetaTablas() {
    std::string c = DISPBBB().DirectorioTablas();
    if (c.empty()) c = plataforma::CarpetaPrograma() + "TABLAS/";
    if (c.back() != '/') c += '/';
    return c;
}

// Two decimals are for display only: 12.346 is shown rounded to 12.35. Code that must keep the
// full value compares texts instead of parsing this one back.
std::string Real(float v) { return plataforma::FormateaNumero("0.00", v); }

// The three-column grid of both forms without heading: titles, a second column, the values.
plataforma::Rejilla* NuevaRejilla(QWidget* padre, plataforma::EditorColumna segunda, std::array<int, 3> anchos,
                                  int fijas, int filas) {
    auto* r = new plataforma::Rejilla(padre);
    r->setObjectName("Rejilla");
    r->FijaColumnas({{"", plataforma::EditorColumna::SoloLectura, "", {}, true, anchos[0]},
                     {"", segunda, "", {}, true, anchos[1]},
                     {"", plataforma::EditorColumna::Texto, "", {}, true, anchos[2]}});
    // The first fijas columns are the fixed ones: one in the hall form, two in the purlin form,
    // where the second column holds captions.
    r->FijaColumnasFijas(fijas);
    r->FijaFilas(filas);
    r->horizontalHeader()->hide();
    // As tall as its rows: the forms are no taller than their data.
    r->setFixedHeight(r->verticalHeader()->defaultSectionSize() * filas + 2 * r->frameWidth() + 6);
    return r;
}

// "Aceptar" and "Cancelar" at the right of a row.
QHBoxLayout* BotonesAceptarCancelar(QWidget* padre, plataforma::Boton*& aceptar, plataforma::Boton*& cancelar) {
    // Both buttons are handed back through the references, so the form's members are valid only
    // after this call. The form owns the buttons; the returned row still has to be added to a
    // layout by the caller.
    aceptar = new plataforma::Boton("Aceptar", padre, plataforma::mrOk);
    aceptar->setObjectName("AceptarBoton");
    aceptar->setDefault(true);
    cancelar = new plataforma::Boton("Cancelar", padre, plataforma::mrCancel);
    cancelar->setObjectName("CancelarBoton");
    auto* fila = new QHBoxLayout;
    // The stretch takes the free width and pushes the buttons right. BotonImprimir later inserts
    // its button at index 0, before the stretch, which is what leaves it at the left.
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    return fila;
}

// "&Imprimir" at the left of the button row; a click prints the form and keeps it open.
plataforma::Boton* BotonImprimir(plataforma::Formulario* f, QHBoxLayout* fila, std::function<void()> imprime) {
    auto* b = new plataforma::Boton("&Imprimir", f);
    b->setObjectName("ImprimirBoton");
    // Qt lets a focused auto-default button answer Enter; turning that off leaves Enter to
    // "Aceptar".
    b->setAutoDefault(false);
    // The form is the context object of the connection, so Qt drops the callback, which holds a
    // pointer to the form, when the form is destroyed.
    QObject::connect(b, &plataforma::Boton::Click, f, std::move(imprime));
    fila->insertWidget(0, b);
    return b;
}

// A form on one page, scaled to it, on the destination or else the printer of the settings.
bool ImprimeFormulario(QWidget& f, std::string destino, const std::string& titulo) {
    // The destination is a copy, so filling it from the settings does not change the caller's
    // string.
    if (destino.empty()) ::LeeConfiguracion("Impresora", destino);
    plataforma::DocumentoImpresion doc(destino, titulo);
    if (!doc.Abierto()) {
        plataforma::MuestraMensaje(doc.Error(), "Imprimir");
        return false;
    }
    doc.DibujaVentana(f);
    // A page counts as printed only once Termina succeeds. Failing to open and failing to finish
    // both show a message and return false.
    if (doc.Termina()) return true;
    plataforma::MuestraMensaje("No se ha podido terminar la impresión.", "Imprimir");
    return false;
}

// Titles and fixed lists of the hall-data grid, row by row (an empty list: filled from the tables).
struct FilaNave {
    const char* titulo;
    ListaCodigos lista;
};
// Rows count from 1, as in the grid: DatosFila(1) gives "Material correas". The argument must stay
// within 1 to 10, and the order of the entries must match the row constants. The table is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const FilaNave& DatosFila(int f) {
    static const FilaNave filas[] = {
        {"Material correas", {}},
        {"Tipo Sección Correas", {}},
        {"Flecha admisible Correas", {{200, "1/200", ""}, {250, "1/250", ""}, {300, "1/300", ""}}},
        {"Peso Material Cubierta", [] {
             // Each code is the weight in thousandths of the record's value: a pesoCubierta of
             // 0.015 selects code 15, "Chapa (15)". RegistroAFormulario and FormularioARegistro
             // convert in each direction.
             ListaCodigos l;
             for (int p : {5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250})
                 l.push_back({p, "Chapa (" + std::to_string(p) + ")", ""});
             return l;
         }()},
        {"Nieve. Altitud Topográfica", {}},
        {"Viento. Zona eólica", {{5, "A", ""}, {6, "B", ""}, {7, "C", ""}}},
        {"Viento. Grado de aspereza",
         {{1, "I - Borde del mar o de un lago", ""},
          {2, "II - Terreno rural llano sin obstáculos", ""},
          {3, "III - Zona rural con algunos obstáculos", ""},
          {4, "IV - Zona urbana, industrial o forestal", ""},
          {5, "V - Centro de ciudad con edificios altos", ""}}},
        // 0: what the file holds (a capital, or no zone: the largest of the table at the altitude).
        {"Nieve. Zona climática", {{0, "La del fichero", ""}, {1, "1", ""}, {2, "2", ""}, {3, "3", ""}, {4, "4", ""}, {5, "5", ""},
                                   {6, "6", ""}, {7, "7", ""}}},
        {"Viento. Huecos edificación", {{1, "Sin Huecos", ""}, {2, "Pocos (< 33%)", ""}, {3, "Muchos (> 33 %)", ""}}},
        {"Posición Pórtico", {{1, "Inicial", ""}, {2, "Tipo", ""}, {3, "Final", ""}}},
    };
    return filas[f - 1];
}

// The letters of the older wind zones, still shown when a record holds one.
constexpr const char* kZonasAnteriores[] = {"W", "X", "Y", "Z"};

// A plain sketch of a portal-frame hall: the frame, the roof, the purlins and the next frames behind.
QPixmap DibujaNave(int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // All positions are fractions of the picture, and y grows downwards, so the negative dy moves
    // the frames behind up. At 360 by 220 the columns stand at x 54 and 234, the base at y 187,
    // the eaves at 99 and the ridge at 55.
    const double x0 = ancho * 0.15, x1 = ancho * 0.65, yb = alto * 0.85, ye = alto * 0.45, yc = alto * 0.25;
    const double dx = ancho * 0.25, dy = -alto * 0.18;
    auto portico = [&](double ox, double oy, const QColor& c, double w) {
        g.setPen(QPen(c, w));
        const QPointF pts[] = {{x0 + ox, yb + oy}, {x0 + ox, ye + oy}, {(x0 + x1) / 2 + ox, yc + oy},
                               {x1 + ox, ye + oy}, {x1 + ox, yb + oy}};
        g.drawPolyline(pts, 5);
    };
    // The farthest frame goes first so that nearer ones are painted over it. At 360 by 220 the
    // offsets are (90, -39.6) and then (45, -19.8).
    for (int k = 2; k >= 1; --k) portico(dx * k / 2, dy * k / 2, QColor(150, 150, 150), 2);
    g.setPen(QPen(QColor(120, 120, 120), 1));
    // Purlins start at quarters of each slope, from the eave at t = 0 to the ridge at t = 1, and
    // run back to the farthest frame. At 360 by 220 the middle one on the left starts at (99, 77).
    // Both slopes meet at t = 1 and draw the same ridge line.
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        for (double xe : {x0, x1}) {
            const QPointF a(xe + ((x0 + x1) / 2 - xe) * t, ye + (yc - ye) * t);
            g.drawLine(a, a + QPointF(dx, dy));
        }
    }
    // The front frame is drawn after the purlins so that its thicker line covers their ends.
    portico(0, 0, QColor(30, 30, 160), 3);
    g.setPen(Qt::black);
    g.drawLine(QPointF(x0 - 20, yb), QPointF(x1 + dx + 20, yb));
    return p;
}

}  // namespace

// ---------------------------------------------------------------- hall data

TDatosNaveFormulario::TDatosNaveFormulario(std::string fichero, RegistroNaveFerrisca* registro, int tipoMaterial,
                                           QWidget* propietario)
    : Formulario(propietario), fichero_(std::move(fichero)), registro_(registro) {
    // The form keeps a pointer to the record, not a copy: it must not be null, since the
    // constructor already reads it, and it must outlive the form.
    setObjectName("TDatosNaveFormulario");
    FijaTitulo("Datos de la Nave");
    setWindowFlags(Qt::Tool);

    auto edit = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setMaximumWidth(80);
        return e;
    };
    SeparacionCorreasEdit = edit("SeparacionCorreasEdit");
    SeparacionPorticosEdit = edit("SeparacionPorticosEdit");
    NumeroVanosEdit = edit("NumeroVanosEdit");
    AlturaCumbreraEdit = edit("AlturaCumbreraEdit");
    AnguloCubiertaEdit = edit("AnguloCubiertaEdit");
    AlturaEdit = edit("AlturaEdit");
    LuzPorticoEdit = edit("LuzPorticoEdit");
    NumeroTirantillasEdit = new QComboBox(this);
    NumeroTirantillasEdit->setObjectName("NumeroTirantillasEdit");
    // Each choice carries its code as item data, and both directions of the transfer use that
    // data, not the position or the text. Code 6 is the extra choice after the plain counts 0 to
    // 5.
    for (int i = 0; i <= 5; ++i) NumeroTirantillasEdit->addItem(QString::number(i), i);
    NumeroTirantillasEdit->addItem("Correa sujeta", 6);

    // Column 1 holds the titles, the narrow column 2 is there for the map button and column 3
    // holds the values.
    Rejilla = NuevaRejilla(this, plataforma::EditorColumna::SoloLectura, {200, 28, 260}, 1, NumeroFilas);

    // The materials of the kind and the section tables of the tables folder, in their libraries' order.
    const std::string carpeta = CarpetaTablas();
    // The lists are filled with copies inside a block, so the table libraries are released before
    // the grid is built up and nothing in it points into them.
    ListaCodigos materiales, tablas;
    {
        // The description is read up to 64 characters at most, because a fixed-size field that is
        // full need not end in a zero. Positions that yield a null entry are skipped.
        TTodosLosMateriales m(tipoMaterial, carpeta);
        for (int i = 0; i < m.TotalMateriales(); ++i)
            if (const TCARACTERISTICASMATERIAL* x = m.Material(i))
                materiales.push_back({x->CODIGO, std::string(x->DESCRIPCION, strnlen(x->DESCRIPCION, 64)), ""});
        TTodasLasTablas t(carpeta);
        t.BuscaTablas();
        for (int i = 0; i < t.TotalTablas(); ++i)
            if (TTablaPerfil* x = t.Tabla(i))
                tablas.push_back({x->Datos.NumeroTabla,
                                  std::to_string(x->Datos.NumeroTabla) + " - " + x->Datos.Descripcion, ""});
    }
    for (int f = 1; f <= NumeroFilas; ++f) {
        Rejilla->FijaCelda(1, f, DatosFila(f).titulo);
        // The material and section rows take their lists from the tables; the others use the fixed
        // list of DatosFila.
        ListaCodigos l = f == fMaterial ? materiales : DatosFila(f).lista;
        if (f == fSeccion) l = tablas;
        // Codes 1 to 4 are not in the fixed list, which starts at 5, so the record's own one is
        // added in front. A record with zone 2 gets "X" as an extra first choice; one with zone 6
        // gets none.
        if (f == fZona && registro_->zona >= 1 && registro_->zona <= 4)
            l.insert(l.begin(), {registro_->zona, kZonasAnteriores[registro_->zona - 1], ""});
        // A row without a list, such as the altitude, stays a plain text cell.
        if (!l.empty()) Rejilla->FijaListaCelda(3, f, std::move(l));
    }
    // Only the wind-zone row has the map's button, a small picture of the map.
    MapaBoton = new QToolButton(Rejilla);
    MapaBoton->setObjectName("MapaBoton");
    MapaBoton->setIcon(QIcon(QPixmap::fromImage(DibujaMapaZonas(22, 16))));
    MapaBoton->setToolTip(AQString("Mapa de zonas eólicas"));
    // The Qt model counts from 0 while the grid's own calls count from 1, so row fZona, column 2
    // becomes index (fZona - 1, 1).
    Rejilla->setIndexWidget(Rejilla->model()->index(fZona - 1, 1), MapaBoton);
    connect(MapaBoton, &QToolButton::clicked, this, [this] { AbreMapa(); });
    Rejilla->horizontalHeader()->setStretchLastSection(true);


    // The picture of the hall with the dimensions around it.
    auto* dibujo = new QLabel(this);
    dibujo->setPixmap(DibujaNave(360, 220));
    auto* medidas = new QGridLayout;
    const std::pair<const char*, QWidget*> etiquetas[] = {
        {"Separación correas (m)", SeparacionCorreasEdit}, {"Separación pórticos (m)", SeparacionPorticosEdit},
        {"Número de vanos", NumeroVanosEdit},               {"Tirantillas", NumeroTirantillasEdit},
        {"Altura cumbrera (m)", AlturaCumbreraEdit},        {"Ángulo cubierta (grados)", AnguloCubiertaEdit},
        {"Altura (m)", AlturaEdit},                          {"Luz pórtico (m)", LuzPorticoEdit},
    };
    // After the loop n is 8, the first free row, where the geometry button is placed below across
    // both columns.
    int n = 0;
    for (const auto& [texto, control] : etiquetas) {
        medidas->addWidget(new QLabel(AQString(texto), this), n, 0);
        medidas->addWidget(control, n++, 1);
    }
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(dibujo);
    arriba->addLayout(medidas);
    QHBoxLayout* botones = BotonesAceptarCancelar(this, AceptarBoton, CancelarBoton);
    ImprimirBoton = BotonImprimir(this, botones, [this] { Imprime(); });
    GenerarDatosGeometriaBoton = new plataforma::Boton("Generar Datos Geometría", this);
    GenerarDatosGeometriaBoton->setObjectName("GenerarDatosGeometriaBoton");
    GenerarDatosGeometriaBoton->setAutoDefault(false);
    connect(GenerarDatosGeometriaBoton, &plataforma::Boton::Click, this, [this] { GeneraDatosGeometria(); });
    medidas->addWidget(GenerarDatosGeometriaBoton, n, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(Rejilla);
    l->addLayout(botones);
    resize(720, minimumSizeHint().height());
    // Filling comes last because it needs the widgets and cell lists to exist. It also sets the
    // reference values that FormularioARegistro compares against.
    RegistroAFormulario();
}

// Besides filling the widgets, this restarts the comparison: what is shown now becomes the
// "unchanged" state. It must run again whenever the record is changed behind the form, as
// GeneraDatosGeometria does.
void TDatosNaveFormulario::RegistroAFormulario() {
    const RegistroNaveFerrisca& r = *registro_;
    const std::pair<QLineEdit*, float> reales[] = {
        {SeparacionCorreasEdit, r.separacionCorreas}, {SeparacionPorticosEdit, r.separacionPorticos},
        {AlturaCumbreraEdit, r.alturaCumbrera},       {AnguloCubiertaEdit, r.angulo},
        {AlturaEdit, r.altura},                       {LuzPorticoEdit, r.luz},
    };
    mostrado_ = r;
    textos_.clear();
    for (const auto& [e, v] : reales) {
        e->setText(AQString(Real(v)));
        // The text is read back from the control so that a later comparison is with what it really
        // holds. The order of this list must match the one in FormularioARegistro, which pairs the
        // texts by index.
        textos_.push_back(e->text());
    }
    NumeroVanosEdit->setText(QString::number(r.vanos));
    // findData gives -1 for a value that is not offered, which leaves the box without a selection;
    // FormularioARegistro then does not touch the field.
    NumeroTirantillasEdit->setCurrentIndex(NumeroTirantillasEdit->findData(r.tirantillas));
    // The weight becomes a whole code by flooring, with 0.005 added against float error: 0.01 held
    // as a float gives 9.9999998 after the product, which would floor to 9, but 10.005 floors to
    // 10.
    const std::pair<int, int> codigos[] = {
        {fMaterial, r.material},  {fSeccion, r.tabla},         {fFlecha, r.flecha},
        {fZona, r.zona},          {fAspereza, r.aspereza},     {fZonaNieve, r.zonaNieve},
        {fHuecos, r.huecos},      {fPosicion, r.posicion},
        {fPeso, static_cast<int>(std::floor(r.pesoCubierta * 1000.0 + 0.005))},
    };
    for (const auto& [f, v] : codigos) Rejilla->FijaCeldaCodigo(3, f, v);
    // Read back through the same call FormularioARegistro uses, so an untouched cell compares
    // equal even if the weight is not in the list.
    pesoMostrado_ = static_cast<int>(Rejilla->Codigo(3, fPeso));
    Rejilla->FijaCelda(3, fAltitud, std::to_string(r.altitud));
}

// The reverse of RegistroAFormulario, which must have run before so that there is something to
// compare with. It writes straight into the caller's record and rejects nothing that was typed.
void TDatosNaveFormulario::FormularioARegistro() {
    RegistroNaveFerrisca& r = *registro_;
    // A real left as shown keeps the value it came with, not its rounded text.
    const std::pair<QLineEdit*, float RegistroNaveFerrisca::*> reales[] = {
        {SeparacionCorreasEdit, &RegistroNaveFerrisca::separacionCorreas},
        {SeparacionPorticosEdit, &RegistroNaveFerrisca::separacionPorticos},
        {AlturaCumbreraEdit, &RegistroNaveFerrisca::alturaCumbrera},
        {AnguloCubiertaEdit, &RegistroNaveFerrisca::angulo},
        {AlturaEdit, &RegistroNaveFerrisca::altura},
        {LuzPorticoEdit, &RegistroNaveFerrisca::luz},
    };
    // Text equal to what was shown restores the stored value: 12.346 shown as 12.35 and left alone
    // goes back as 12.346. Only edited text is parsed. The size check makes a field without a
    // remembered text count as edited.
    for (size_t k = 0; k < std::size(reales); ++k) {
        const auto& [e, campo] = reales[k];
        r.*campo = k < textos_.size() && e->text() == textos_[k] ? mostrado_.*campo
                                                                 : TextoAReal(plataforma::DeQString(e->text()));
    }
    auto real = [](QLineEdit* e) { return TextoAReal(plataforma::DeQString(e->text())); };
    // The cast drops decimals, so a parsed 3.7 gives 3 spans.
    r.vanos = static_cast<int>(real(NumeroVanosEdit));
    // A record value that is not among the choices stays as it came.
    if (NumeroTirantillasEdit->currentIndex() >= 0) r.tirantillas = NumeroTirantillasEdit->currentData().toInt();
    r.altitud = TextoAEntero(Rejilla->Celda(3, fAltitud));
    const std::pair<int, int*> codigos[] = {
        {fMaterial, &r.material}, {fSeccion, &r.tabla},         {fFlecha, &r.flecha},
        {fZona, &r.zona},         {fAspereza, &r.aspereza},     {fZonaNieve, &r.zonaNieve},
        {fHuecos, &r.huecos},     {fPosicion, &r.posicion},
    };
    // These codes go back exactly as the grid gives them. The weight is left out because it needs
    // its scale undone.
    for (const auto& [f, p] : codigos) *p = static_cast<int>(Rejilla->Codigo(3, f));
    const int peso = static_cast<int>(Rejilla->Codigo(3, fPeso));
    // A newly chosen code 15 gives 0.015; an unchanged code restores the original weight, with the
    // decimals the code cannot express.
    r.pesoCubierta = peso == pesoMostrado_ ? mostrado_.pesoCubierta : static_cast<float>(peso) * 0.001f;
}

// Record and cell are set together. Setting the record alone would not last, because
// FormularioARegistro later overwrites the zone with the code in the cell.
void TDatosNaveFormulario::FijaZona(int zona) {
    registro_->zona = zona;
    Rejilla->FijaCeldaCodigo(3, fZona, zona);
}

// The map dialog is only asked for its zone after acceptance; closing it otherwise leaves the zone
// as it was.
void TDatosNaveFormulario::AbreMapa() {
    TMapaFormulario mapa(this);
    if (mapa.MuestraModal() == plataforma::mrOk) FijaZona(mapa.Zona);
}

// Replaces the four main dimensions with those worked out from the structure file. The form is
// saved to the record first, because the refresh at the end would otherwise discard edits not yet
// stored.
void TDatosNaveFormulario::GeneraDatosGeometria() {
    FormularioARegistro();
    TTodaLaEstructura E;
    // LeeFichero returns 0 on success. On failure the form keeps what was typed, and the record
    // already holds it.
    if (E.LeeFichero(fichero_) != 0) {
        plataforma::MuestraMensaje("No se ha podido leer la estructura " + fichero_ +
                                       ": los datos de geometría no cambian.",
                                   "Generar Datos Geometría");
        return;
    }
    TGeometriaNave g;
    // If no hall geometry can be derived, the four dimensions stay as they were and the form is
    // still refreshed.
    if (DaGeometriaNave(E, g)) {
        registro_->alturaCumbrera = g.AlturaCumbrera;
        registro_->angulo = g.Angulo;
        registro_->altura = g.AlturaParedes;
        registro_->luz = g.Luz;
    }
    RegistroAFormulario();
}

// Prints the window as it stands, with edits not yet stored, and does not touch the record.
bool TDatosNaveFormulario::Imprime(const std::string& destino) {
    return ImprimeFormulario(*this, destino, "Datos de la Nave");
}

// Qt ends a dialog through done() on acceptance and rejection alike, so cancelling also stores the
// typed values; only the result code differs.
void TDatosNaveFormulario::done(int r) {
    // Whatever closes the form, the caller's record holds what it showed.
    FormularioARegistro();
    Formulario::done(r);
}

// ---------------------------------------------------------------- purlin loads

namespace {

// The loads of the grid's rows 2 to 8 in the record.
float RegistroCorreasFerrisca::*const kCargas[] = {
    &RegistroCorreasFerrisca::permanente,       &RegistroCorreasFerrisca::nieve,
    &RegistroCorreasFerrisca::vientoParedes,    &RegistroCorreasFerrisca::vientoABarlovento,
    &RegistroCorreasFerrisca::vientoASotavento, &RegistroCorreasFerrisca::vientoBBarlovento,
    &RegistroCorreasFerrisca::vientoBSotavento,
};

}  // namespace

TDatosNave2Formulario::TDatosNave2Formulario(float factor, std::string unidad, std::string fichero,
                                             RegistroCorreasFerrisca* registro, QWidget* propietario)
    : Formulario(propietario), factor_(factor), registro_(registro) {
    // The factor turns the record's loads into the unit shown, while unidad only appears in the
    // captions. The two must therefore agree, and the record must not be null and must outlive the
    // form.
    setObjectName("TDatosNave2Formulario");
    FijaTitulo("Datos de la Nave");
    setWindowFlags(Qt::Tool);

    // The structure of the file as lines and nodes, without loads or numbers.
    Vista = new QLabel(this);
    Vista->setObjectName("Vista");
    Vista->setAlignment(Qt::AlignCenter);
    {
        QPixmap p(520, 260);
        p.fill(Qt::white);
        QPainter g(&p);
        plataforma::LienzoQt lienzo(g);
        SuperficieFerrisca s{&lienzo, p.width(), p.height()};
        DibujaKSE(s, fichero.c_str(), 0, 3, false);  // lines and nodes only
        // The painter has to finish before the pixmap is handed to the label, since Qt does not
        // want a pixmap copied or used while it is still being painted on.
        g.end();
        Vista->setPixmap(p);
    }

    Rejilla = NuevaRejilla(this, plataforma::EditorColumna::SoloLectura, {140, 240, 160}, 2, 8);
    Rejilla->horizontalHeader()->setStretchLastSection(true);
    // Row 1 is the section and rows 2 to 8 the loads, so titles are indexed by f - 1 and load
    // captions by f - 2. An empty title marks the leeward row that belongs to the windward row
    // above it.
    const char* titulos[] = {"Correas", "Carga Permanente", "Nieve", "Viento Paredes", "Viento A Faldones", "",
                             "Viento B Faldones", ""};
    const char* cargas[] = {"Peso Material + Correas (", "Peso (", "Presión (", "Presión Barlovento (",
                            "Presión Sotavento (", "Presión Barlovento (", "Presión Sotavento ("};
    for (int f = 1; f <= 8; ++f) Rejilla->FijaCelda(1, f, titulos[f - 1]);
    // The unit closes the caption: with "kp", row 3 reads "Peso (kp/m²)".
    for (int f = 2; f <= 8; ++f) Rejilla->FijaCelda(2, f, cargas[f - 2] + unidad + "/m²)");

    // The sizes of the record's section table; a missing table leaves the row without a list and says so.
    TTodasLasTablas tablas(CarpetaTablas());
    tablas.BuscaTablas();
    if (TTablaPerfil* t = tablas.TablaPorNumero(registro_->tabla)) {
        ListaCodigos l;
        // The code of each size is its position in the table, counted from 0, and this is what
        // filaSeccion stores. Reordering or filtering the list must keep these codes.
        for (int i = 0; i < t->NumeroPerfiles; ++i) l.push_back({i, Recorta(t->NombrePerfil[static_cast<size_t>(i)]), ""});
        Rejilla->FijaListaCelda(3, 1, std::move(l));
        Rejilla->FijaCelda(2, 1, "Perfil : " + t->Datos.Descripcion);
    } else {
        Rejilla->FijaCelda(2, 1, "Perfil : no existe la tabla " + std::to_string(registro_->tabla));
    }

    QHBoxLayout* botones = BotonesAceptarCancelar(this, AceptarBoton, CancelarBoton);
    ImprimirBoton = BotonImprimir(this, botones, [this] { Imprime(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(Vista);
    l->addWidget(Rejilla);
    l->addLayout(botones);
    resize(600, minimumSizeHint().height());
    // The section list has to be in place before this call, which selects filaSeccion in it by
    // code.
    RegistroAFormulario();
}

void TDatosNave2Formulario::RegistroAFormulario() {
    // Row 1 holds a code and is always written back from the grid, so no text is remembered for
    // it.
    Rejilla->FijaCeldaCodigo(3, 1, registro_->filaSeccion);
    mostrado_ = *registro_;
    textos_.clear();
    // Grid row f matches kCargas[f - 2], so row 2 is the permanent load. With a factor of 1, a
    // stored 15 is shown as 0.015.
    for (int f = 2; f <= 8; ++f) {
        // The load in the unit of its caption, rounded to four decimals (0.1 kp/m² in t/m²), without padding.
        const double v = registro_->*kCargas[f - 2] * factor_ * 0.001;
        Rejilla->FijaCelda(3, f, plataforma::FormateaNumero("0.####", v));
        // Remembered as the grid returns it, so that an untouched cell matches in
        // FormularioARegistro.
        textos_.push_back(Rejilla->Celda(3, f));
    }
}

void TDatosNave2Formulario::FormularioARegistro() {
    registro_->filaSeccion = static_cast<int>(Rejilla->Codigo(3, 1));
    // The inverse of the scale used for display: with a factor of 1 the divisor is 0.001, and a
    // typed 0.02 is stored as 20.
    const float divisor = factor_ * 0.001f;
    // A load left as shown keeps the value it came with, not its rounded text.
    for (int f = 2; f <= 8; ++f) {
        const size_t k = static_cast<size_t>(f - 2);
        if (k < textos_.size() && Rejilla->Celda(3, f) == textos_[k]) registro_->*kCargas[k] = mostrado_.*kCargas[k];
        else if (divisor != 0) registro_->*kCargas[k] = TextoAReal(Rejilla->Celda(3, f)) / divisor;
    }
    // Cleared each time the form is written back, even if no load was edited.
    registro_->marca = 0;
}

bool TDatosNave2Formulario::Imprime(const std::string& destino) {
    return ImprimeFormulario(*this, destino, "Datos de la Nave");
}

// As in the hall form, the loads are stored before the base class ends the dialog, whatever the
// result code.
void TDatosNave2Formulario::done(int r) {
    FormularioARegistro();
    Formulario::done(r);
}

// ---------------------------------------------------------------- frame spacing

TSeparacionPorticosFormulario::TSeparacionPorticosFormulario(float separacion, QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("TSeparacionPorticosFormulario");
    // An input box without a title: the question says it all (the runway
    // beam's supports are the frames).
    FijaTitulo("");
    auto* texto = new QLabel(AQString("Introduzca la separación entre apoyos de la viga carril"), this);
    SeparacionEdit = new QLineEdit(AQString(Real(separacion)), this);
    SeparacionEdit->setObjectName("SeparacionEdit");
    // With the text selected, the first key typed replaces the suggested value.
    SeparacionEdit->selectAll();
    QHBoxLayout* botones = BotonesAceptarCancelar(this, AceptarBoton, CancelarBoton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(SeparacionEdit);
    l->addLayout(botones);
}

// Parses the current text, so the result has the precision shown there. The form stores nothing
// itself; PideSeparacionPorticos asks for this after acceptance.
float TSeparacionPorticosFormulario::Separacion() const {
    return TextoAReal(plataforma::DeQString(SeparacionEdit->text()));
}

// ---------------------------------------------------------------- drawing plane

TPideNudosPlanoFormulario::TPideNudosPlanoFormulario(int ultimo, const int (&nudos)[3], QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("TPideNudosPlanoFormulario");
    FijaTitulo("Plano del alzado");
    auto* ultimoLabel = new QLabel(AQString("Número del último nudo : " + std::to_string(ultimo)), this);
    ultimoLabel->setObjectName("UltimoNudoLabel");
    auto* campos = new QFormLayout;
    const char* const kNombres[3] = {"Nudo1Edit", "Nudo2Edit", "Nudo3Edit"};
    const char* const kTitulos[3] = {"Primer nudo", "Segundo nudo", "Tercer nudo"};
    // Addresses of the three public members, so that one loop can create the fields and leave each
    // in its own member.
    QSpinBox** const kCampos[3] = {&Nudo1Edit, &Nudo2Edit, &Nudo3Edit};
    for (int k = 0; k < 3; ++k) {
        // Only nodes of the frame can be typed.
        auto* campo = new QSpinBox(this);
        campo->setObjectName(kNombres[k]);
        // With ultimo at 0 or below, the upper limit becomes 1, which keeps the range valid.
        campo->setRange(1, std::max(1, ultimo));
        // Must follow setRange: a spin box clamps its value to the current range, and Qt's default
        // ends at 99, so node 150 would be cut if set earlier. A node outside 1 to ultimo is moved
        // to the nearest limit.
        campo->setValue(nudos[k]);
        campos->addRow(AQString(kTitulos[k]), campo);
        *kCampos[k] = campo;
    }
    QHBoxLayout* botones = BotonesAceptarCancelar(this, AceptarBoton, CancelarBoton);
    // This mark is how PideNudosPlano recognises acceptance; it checks Auxgeneral and not the
    // modal result, so both places must use the same number.
    connect(AceptarBoton, &plataforma::Boton::Click, this, [this] { Auxgeneral = 999; });
    auto* l = new QVBoxLayout(this);
    l->addWidget(ultimoLabel);
    l->addLayout(campos);
    l->addLayout(botones);
}

}  // namespace ferrisca

// ---------------------------------------------------------------- exports

extern "C" {

// Edits the hall record in a modal form. A null record, or HayVentanas giving false, returns 0
// without opening anything, and a null file name becomes an empty one. Because done() always
// stores the form, a 0 after the dialog does not mean the record is unchanged.
int Gecaporm(const char* fichero, RegistroNaveFerrisca* registro, int tipoMaterial) {
    if (!registro || !ferrisca::HayVentanas()) return 0;
    ferrisca::TDatosNaveFormulario f(fichero ? fichero : "", registro, tipoMaterial);
    return f.MuestraModal() == plataforma::mrOk ? 1 : 0;
}

// The value serves as the suggestion and as the result. It is written only after "Aceptar", so a
// return of 0 leaves it as it was.
int PideSeparacionPorticos(float* separacion) {
    if (!separacion || !ferrisca::HayVentanas()) return 0;
    ferrisca::TSeparacionPorticosFormulario f(*separacion);
    if (f.MuestraModal() != plataforma::mrOk) return 0;
    *separacion = f.Separacion();
    return 1;
}

// All three pointers are required, as each gives a starting node and receives the chosen one. They
// are written only on acceptance.
int PideNudosPlano(int ultimo, int* nudo1, int* nudo2, int* nudo3) {
    if (!nudo1 || !nudo2 || !nudo3 || !ferrisca::HayVentanas()) return 0;
    // The arrow while the dialog waits, whatever the engine showed before.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    ferrisca::TPideNudosPlanoFormulario f(ultimo, {*nudo1, *nudo2, *nudo3});
    f.MuestraModal();
    // Qt keeps override cursors on a stack, so each one set needs its restore. It comes before the
    // acceptance check so that the cancelled path also gets the earlier cursor back.
    QGuiApplication::restoreOverrideCursor();
    if (f.Auxgeneral != 999) return 0;
    *nudo1 = f.Nudo1Edit->value();
    *nudo2 = f.Nudo2Edit->value();
    *nudo3 = f.Nudo3Edit->value();
    return 1;
}

// Edits the purlin loads under the same rules as Gecaporm: 0 for a null record or no windows, null
// texts taken as empty, and the record stored even when the user cancels.
int PancarFormulario(float factor, const char* unidad, const char* fichero, RegistroCorreasFerrisca* registro) {
    if (!registro || !ferrisca::HayVentanas()) return 0;
    ferrisca::TDatosNave2Formulario f(factor, unidad ? unidad : "", fichero ? fichero : "", registro);
    return f.MuestraModal() == plataforma::mrOk ? 1 : 0;
}

}  // extern "C"
