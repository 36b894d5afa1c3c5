/*
 * Helpers shared by the data forms: they filter keys, turn the text of a box into a number, report
 * a bad value, print a form, and lay out and place it. The key filter limits typing, but the
 * conversions decide what is accepted: they return nothing unless the whole text is a number, and
 * the form then calls AvisaCampoNoValido and stays open.
 */
#include "tools/formularios/FormulariosDatos.h"

#include "model/Parametros.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include <charconv>

namespace herramientas {

namespace {

// Returning false lets the event go on to the box; returning true swallows it after the beep.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* padre, bool coma) : QObject(padre), coma_(coma) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Navigation, Enter and Escape reach the box and the form as usual.
        switch (k->key()) {
            case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
            case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
            case Qt::Key_Delete:
                return false;
            default:
                break;
        }
        const QString t = k->text();
        if (t.size() == 1 && (t[0].isDigit() || (coma_ && t[0] == QChar(',')))) return false;
        // Pasted text passes unfiltered, so the box can hold letters; EnteroCompleto and
        // RealCompleto reject them on accepting.
        if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::SelectAll) || k->matches(QKeySequence::Undo))
            return false;
        plataforma::Pitido();
        return true;
    }

private:
    bool coma_;
};

std::string SinBlancos(const std::string& s) { return Recorta(s); }

}  // namespace

int MuestraModal(plataforma::Formulario& f) { return f.MuestraModal(); }

// The box is the parent of the filter, which is therefore deleted with it.
void FiltraTeclasNumero(QLineEdit* caja, bool coma) { caja->installEventFilter(new FiltroTeclas(caja, coma)); }

std::optional<int> EnteroCompleto(const std::string& texto)
{
    const std::string t = SinBlancos(texto);
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The pointer must reach the end: "12.5" stops at the point and is rejected, as is a value too
    // large for an int.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> RealCompleto(const std::string& texto)
{
    std::string t = SinBlancos(texto);
    // from_chars knows just the point as decimal mark, whatever the locale: "1,5" becomes 1.5,
    // while "1.234,5" ends up with two points and is rejected.
    for (char& c : t)
        if (c == ',') c = '.';
    double v = 0;
    // The fixed format takes no exponent, so "1e3" stops at the letter and is rejected.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

void AvisaCampoNoValido(QLineEdit* caja, const std::string& etiqueta)
{
    plataforma::Notificacion().Muestra("", "El valor de \"" + etiqueta + "\" no es un n\xFAmero v\xE1lido: " +
                                               plataforma::DeQString(caja->text()),
                                       plataforma::TipoMensaje::Informacion);
    caja->setFocus();
    caja->selectAll();
}

void ImprimeFormulario(QWidget& f, const std::string& titulo)
{
    plataforma::DocumentoImpresion doc(plataforma::ImpresoraActual().destino, titulo);
    if (!doc.Abierto()) {
        plataforma::MuestraMensaje(doc.Error(), "Imprimir");
        return;
    }
    doc.DibujaVentana(f);
    if (!doc.Termina()) plataforma::MuestraMensaje("No se ha podido terminar la impresi\xF3n.", "Imprimir");
}

QHBoxLayout* FilaBotones(std::initializer_list<QWidget*> botones)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QWidget* b : botones) fila->addWidget(b);
    return fila;
}

void CentraEnPantalla(QWidget& f)
{
    const QScreen* pantalla = f.screen() ? f.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // The usable area may not start at (0, 0), as on a second screen, hence left and top are
    // added. On 1920 x 1040 from the origin, a 600 x 400 form goes to (660, 320).
    const QRect p = pantalla->availableGeometry();
    const QSize t = f.frameGeometry().size().isValid() ? f.frameGeometry().size() : f.size();
    f.move(p.left() + (p.width() - t.width()) / 2, p.top() + (p.height() - t.height()) / 2);
}

}  // namespace herramientas
