// Window placements in the registry store.
#include "platform/ui/VentanasRegistro.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <optional>

#include "platform/base/AlmacenRegistro.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

namespace {

constexpr char ClaveVentanas[] = "\\Software\\Ferrisca\\Configuraciones\\Ventanas\\";
constexpr char SubVentanas[] = "SubVentanas\\";

// The four values of a placement, in writing order.
enum class Lado { Izquierda, Arriba, Ancho, Alto };
constexpr const char* NombresLados[] = {"Izquierda", "Arriba", "Ancho", "Alto"};

std::string Nombre(const QObject* o) { return plataforma::DeQString(o->objectName()); }

std::string Clave(const QWidget* formulario) { return ClaveVentanas + Nombre(formulario) + "\\"; }

// One accessor per routine, as every routine of the store opens its own.
class Valores {
public:
    explicit Valores(std::string clave) : clave_(std::move(clave))
    {
        try {
            almacen_.emplace();
        } catch (const plataforma::ErrorRegistro&) {
            // no store (neither HOME nor XDG_CONFIG_HOME): nothing is kept
        }
    }

    void Escribe(const std::string& nombre, const std::string& texto)
    {
        if (!almacen_) return;
        try {
            almacen_->EscribeTexto(clave_, nombre, texto);
        } catch (const plataforma::ErrorRegistro&) {
            // a value that cannot be written is skipped
        }
    }
    std::optional<std::string> Lee(const std::string& nombre) const
    {
        if (!almacen_) return std::nullopt;
        try {
            return almacen_->LeeTexto(clave_, nombre);
        } catch (const plataforma::ErrorRegistro&) {
            return std::nullopt;
        }
    }
    std::optional<int> LeeEntero(Lado l) const
    {
        const auto t = Lee(NombresLados[static_cast<int>(l)]);
        if (!t) return std::nullopt;
        return EnteroInicial(*t);
    }

    void EscribeGeometria(const QWidget* w)
    {
        const int v[] = {w->x(), w->y(), w->width(), w->height()};
        for (int i = 0; i < 4; ++i) Escribe(NombresLados[i], std::to_string(v[i]));
    }
    // Each stored value sets its property; a missing one leaves it.
    void RestauraGeometria(QWidget* w) const
    {
        if (const auto x = LeeEntero(Lado::Izquierda)) w->move(*x, w->y());
        if (const auto y = LeeEntero(Lado::Arriba)) w->move(w->x(), *y);
        if (const auto a = LeeEntero(Lado::Ancho)) w->resize(*a, w->height());
        if (const auto h = LeeEntero(Lado::Alto)) w->resize(w->width(), *h);
    }

private:
    std::string clave_;
    std::optional<plataforma::AlmacenRegistro> almacen_;
};

// Named controls of the form, in creation order; Qt's own inner widgets
// ("qt_…" or unnamed) are not the form's controls.
QList<QWidget*> Controles(QWidget* formulario)
{
    QList<QWidget*> controles;
    for (QWidget* w : formulario->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_"))) continue;
        if (FiltraBarrasHerramientas(w)) controles.append(w);
    }
    return controles;
}

// The dock site that holds a dock widget: the main window it is docked in.
QMainWindow* SitioAnclaje(QDockWidget* d) { return qobject_cast<QMainWindow*>(d->parentWidget()); }

}  // namespace

void GrabaPosicionVentana(QWidget* formulario, bool sinSubventanas)
{
    if (!formulario) return;
    const std::string clave = Clave(formulario);
    Valores valores(clave);
    valores.EscribeGeometria(formulario);

    if (auto* d = qobject_cast<QDockWidget*>(formulario)) {
        QMainWindow* sitio = SitioAnclaje(d);
        if (d->isFloating() || !sitio || !sitio->parentWidget()) {
            valores.Escribe("Flotando", "SI");
        } else {
            valores.Escribe("Flotando", "NO");
            valores.Escribe("VentanaAncla", Nombre(sitio->window()));
            valores.Escribe("ControlAncla", Nombre(sitio));
        }
    }

    if (sinSubventanas) return;
    for (QWidget* c : Controles(formulario)) Valores(clave + SubVentanas + Nombre(c)).EscribeGeometria(c);
}

void RestauraPosicionVentana(QWidget* formulario)
{
    if (!formulario) return;
    const std::string clave = Clave(formulario);
    const Valores valores(clave);
    const auto izquierda = valores.LeeEntero(Lado::Izquierda);
    if (!izquierda) return;
    formulario->move(*izquierda, formulario->y());

    if (auto* d = qobject_cast<QDockWidget*>(formulario)) {
        const auto ventana = valores.Lee("VentanaAncla");
        const auto control = valores.Lee("ControlAncla");
        if (valores.Lee("Flotando") == std::optional<std::string>("NO") && ventana && control) {
            if (QWidget* ancla = BuscaControlAplicacion(*ventana)) {
                // Qt nests controls in layout containers, so the site is looked for below the window.
                auto* sitio = ancla->findChild<QMainWindow*>(plataforma::AQString(*control));
                if (sitio) {
                    sitio->addDockWidget(Qt::LeftDockWidgetArea, d);
                    d->setFloating(false);
                }
            }
        }
    }

    valores.RestauraGeometria(formulario);
    for (QWidget* c : Controles(formulario)) Valores(clave + SubVentanas + Nombre(c)).RestauraGeometria(c);
}

QWidget* FiltraBarrasHerramientas(QWidget* control)
{
    if (qobject_cast<QToolBar*>(control) || qobject_cast<QToolButton*>(control)) return nullptr;
    return control;
}

QWidget* BuscaControlAplicacion(const std::string& nombre)
{
    const QString n = plataforma::AQString(nombre);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == n) return w;
    return nullptr;
}
