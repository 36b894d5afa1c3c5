/*
 * Shows a modal dialog with one tab per section shape, reads its dimensions in millimetres and has
 * CalculaSeccion turn them into section properties. The constructor builds the four pages from a
 * table, each with a sketch and its edits, and the visible tab decides which shape and which edits
 * count. On accepting, Button1Click stores the description and the result in the form, or keeps
 * the dialog from being accepted when the calculation gives nothing.
 * CalculaCaracteristicasMecanicas wraps the whole exchange and hands both values to the caller
 * only after an accepted dialog.
 */
#include "model/formularios/GeneradorCaracteristicasF.h"

#include "model/Parametros.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <utility>

using plataforma::AQString;

namespace {

// A sketch of the section with its dimension names, on the page beside the edits.
class DibujoSeccion : public QWidget {
public:
    // The size is fixed because paintEvent works in constant pixel coordinates: the shape ends at
    // x = 135 and y = 140, and the labels around it reach x = 169 and y = 160.
    DibujoSeccion(FormaSeccion forma, QWidget* padre) : QWidget(padre), forma_(forma) { setFixedSize(170, 170); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(0xC8, 0xD7, 0xE8));
        const int x0 = 45, y0 = 20, b = 90, h = 120, tf = 16, tw = 14;
        QPainterPath s;
        switch (forma_) {
        case FormaSeccion::Rectangular: s.addRect(x0 + 20, y0, b - 40, h); break;
        case FormaSeccion::Circular: s.addEllipse(x0, y0 + 15, b, b); break;
        case FormaSeccion::T:
            s.addRect(x0, y0, b, tf);
            // The web is centred under the flange: x = 45 + (90 - 14) / 2 = 83, from y = 36 down
            // 104 pixels to y = 140.
            s.addRect(x0 + (b - tw) / 2, y0 + tf, tw, h - tf);
            break;
        case FormaSeccion::DobleT:
            s.addRect(x0, y0, b, tf);
            // Two flanges are taken off the height, 120 - 2 * 16 = 88, so the web ends at y = 124,
            // where the lower flange starts.
            s.addRect(x0 + (b - tw) / 2, y0 + tf, tw, h - 2 * tf);
            s.addRect(x0, y0 + h - tf, b, tf);
            break;
        }
        // Merging the rectangles into one outline keeps the pen from drawing lines where web and
        // flange meet.
        p.drawPath(s.simplified());
        p.setPen(Qt::darkBlue);
        if (forma_ == FormaSeccion::Circular) {
            p.drawText(QRect(x0, y0 + 15 + b + 4, b, 16), Qt::AlignCenter, "D");
            return;
        }
        // The rectangle is drawn 20 pixels further in and 40 narrower than the other shapes, so
        // its "b" label has to move with it.
        const int izq = forma_ == FormaSeccion::Rectangular ? x0 + 20 : x0;
        p.drawText(QRect(izq, y0 + h + 4, forma_ == FormaSeccion::Rectangular ? b - 40 : b, 16), Qt::AlignCenter, "b");
        p.drawText(QRect(5, y0, 30, h), Qt::AlignCenter, "h");
        if (forma_ == FormaSeccion::Rectangular) return;
        p.drawText(QRect(x0 + b + 4, y0, 30, tf), Qt::AlignVCenter, "tf");
        // The label starts at x = 45 + 45 + 14 = 104, 7 pixels to the right of the web's edge at
        // 97.
        p.drawText(QRect(x0 + b / 2 + tw, y0 + h / 2 - 8, 30, 16), Qt::AlignVCenter, "tw");
    }

private:
    FormaSeccion forma_;
};

// One to four digits, as the form's edits take them.
QLineEdit* EditMilimetros(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    // The pattern admits no sign or decimal point, so typed values are whole millimetres from 0 to
    // 9999. The edit owns the validator, which is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,4}"), e));
    e->setMaximumWidth(80);
    return e;
}

double Milimetros(const QLineEdit* e) {
    const std::string t = Recorta(plataforma::DeQString(e->text()));
    // An empty edit is no dimension: it reads as 0 and is refused with the rest.
    return t.empty() ? 0.0 : TextoAReal(t);
}

}  // namespace

TGeneradorCaracteristicasMecanicasFormulario::TGeneradorCaracteristicasMecanicasFormulario(QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("TGeneradorCaracteristicasMecanicasFormulario");
    FijaTitulo("Generador de Características Mecánicas");
    DescripcionEdit = new QLineEdit(this);
    DescripcionEdit->setObjectName("DescripcionEdit");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    // Each edit is given as the address of the form's member, so that the loop below can create
    // the widget and store it there.
    struct Pagina {
        const char* titulo;
        FormaSeccion forma;
        std::vector<std::pair<const char*, QLineEdit**>> edits;
    };
    // The order of the pages must match the values of FormaSeccion, since Button1Click casts the
    // tab index to it. Within a page the edits must follow the order of kRotulos, which is indexed
    // by position and has four entries.
    const Pagina paginas[] = {
        {"Sección Rectangular", FormaSeccion::Rectangular,
         {{"AnchoRectangular", &AnchoRectangular}, {"CantoRectangular", &CantoRectangular}}},
        {"Sección Circular", FormaSeccion::Circular, {{"DiametroCircular", &DiametroCircular}}},
        {"Sección en T", FormaSeccion::T,
         {{"AlaT", &AlaT}, {"CantoT", &CantoT}, {"EspesorAlaT", &EspesorAlaT}, {"EspesorAlmaT", &EspesorAlmaT}}},
        {"Sección en doble T", FormaSeccion::DobleT,
         {{"AlaDobleT", &AlaDobleT}, {"CantoDobleT", &CantoDobleT}, {"EspedorAlaDobleT", &EspedorAlaDobleT},
          {"EspesorAlmaDobleT", &EspesorAlmaDobleT}}},
    };
    static const std::array<const char*, 4> kRotulos{"b (ancho)", "h (canto)", "tf (espesor ala)", "tw (espesor alma)"};
    for (const Pagina& p : paginas) {
        // Created without a parent: addTab below hands the page, with its sketch and edits, to the
        // tab control.
        auto* hoja = new QWidget;
        auto* fila = new QHBoxLayout(hoja);
        fila->addWidget(new DibujoSeccion(p.forma, hoja));
        auto* campos = new QFormLayout;
        for (size_t i = 0; i < p.edits.size(); ++i) {
            *p.edits[i].second = EditMilimetros(hoja, p.edits[i].first);
            const char* rotulo = p.forma == FormaSeccion::Circular ? "D (diámetro)" : kRotulos[i];
            campos->addRow(AQString(rotulo), *p.edits[i].second);
        }
        fila->addLayout(campos);
        PageControl1->addTab(hoja, AQString(p.titulo));
    }

    AceptarBoton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    AceptarBoton->setObjectName("AceptarBoton");
    AceptarBoton->setDefault(true);
    CancelarBoton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelarBoton->setObjectName("CancelarBoton");
    connect(AceptarBoton, &plataforma::Boton::Click, this, [this] { Button1Click(); });

    auto* descripcion = new QHBoxLayout;
    descripcion->addWidget(new QLabel(AQString("Descripción "), this));
    descripcion->addWidget(DescripcionEdit);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(AceptarBoton);
    botones->addWidget(CancelarBoton);
    auto* l = new QVBoxLayout(this);
    l->addLayout(descripcion);
    l->addWidget(new QLabel(AQString("Dimensiones en mm."), this));
    l->addWidget(PageControl1);
    l->addLayout(botones);
    setMinimumWidth(600);
}

// Each showing starts on the rectangular page, whatever tab was left open; text already typed in
// the edits stays.
void TGeneradorCaracteristicasMecanicasFormulario::showEvent(QShowEvent* e) {
    PageControl1->setCurrentIndex(0);
    Formulario::showEvent(e);
}

void TGeneradorCaracteristicasMecanicasFormulario::Button1Click() {
    // Only the visible page counts; values typed on the other tabs are ignored.
    const auto forma = static_cast<FormaSeccion>(PageControl1->currentIndex());
    DimensionesSeccion d;
    // The slots are width, height, flange thickness and web thickness. A circle puts its diameter
    // in the first and zeros in the rest, so a diameter of 300 gives {300, 0, 0, 0}.
    switch (forma) {
    case FormaSeccion::Rectangular: d = {Milimetros(AnchoRectangular), Milimetros(CantoRectangular), 0, 0}; break;
    case FormaSeccion::Circular: d = {Milimetros(DiametroCircular), 0, 0, 0}; break;
    case FormaSeccion::T: d = {Milimetros(AlaT), Milimetros(CantoT), Milimetros(EspesorAlaT), Milimetros(EspesorAlmaT)}; break;
    case FormaSeccion::DobleT:
        d = {Milimetros(AlaDobleT), Milimetros(CantoDobleT), Milimetros(EspedorAlaDobleT), Milimetros(EspesorAlmaDobleT)};
        break;
    }
    const auto r = CalculaSeccion(forma, d);
    if (!r) {
        // The button carries mrOk, so the result is set back to mrNone: a refused section must not
        // reach the caller as accepted, and the user can correct the values.
        FijaResultadoModal(plataforma::mrNone);
        plataforma::MuestraMensaje("Algun valor es erróneo. Revíselo", "");
        return;
    }
    // Both outputs are written only once the calculation has succeeded. The description is taken
    // as typed and may be empty.
    DescripcionGenerada = plataforma::DeQString(DescripcionEdit->text());
    Resultado = *r;
    FijaResultadoModal(plataforma::mrOk);
}

// Returns 1 when accepted and 0 otherwise, leaving both arguments untouched in that case. The
// values are copied out because the form is local and goes away on return.
int CalculaCaracteristicasMecanicas(std::string& descripcion, CaracteristicasSeccion& valores, QWidget* propietario) {
    TGeneradorCaracteristicasMecanicasFormulario f(propietario);
    if (f.MuestraModal() != plataforma::mrOk) return 0;
    descripcion = f.DescripcionGenerada;
    valores = f.Resultado;
    return 1;
}
