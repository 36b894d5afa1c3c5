// The viewer's right-click menu and the view commands behind it.
#include "viewer/RizivOZU.h"

#include "platform/ui/Texto.h"
#include "viewer/AcercaRizivOZUF.h"
#include "viewer/Giro3DF.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

#include <vector>

using plataforma::AQString;

namespace {

// One row per item, top to bottom; "-" is a separator. Tags identify the
// items for AjustaMenu (27 shares tag 20 with the clipboard picture).
struct ElementoMenuFila {
    const char* titulo;
    int etiqueta;
    // Null marks a separator row: the loop in CreaMenu tests this pointer, not the title.
    void (TRizivOZU::*orden)();
};

}  // namespace

// Builds the items for the viewer's variant and stores each tag as the action's data, the key by
// which AjustaMenu and ElementoMenu find it again. No check mark is set here; AjustaMenu reads
// them from the view before the menu opens.
void TRizivOZU::CreaMenu()
{
    MenuEmergente = new QMenu(this);
    // Gives the action back so that the caller can make it checkable in the same statement.
    const auto anade = [this](QMenu* menu, const char* titulo, int etiqueta, auto&& orden) {
        QAction* a = menu->addAction(AQString(titulo));
        a->setData(etiqueta);
        connect(a, &QAction::triggered, this, orden);
        return a;
    };
    // Separators share tag 0 with "Acerca ... ", which is why ElementoMenu has to skip them by
    // kind.
    const auto separador = [this] { MenuEmergente->addSeparator()->setData(0); };
    QMenu* m = MenuEmergente;
    if (Variante == VarianteVisor::Control) {
        // The control's build: the view switches and the two copies.
        anade(m, "Acerca ... ", 0, [this] { MuestraAcerca(); });
        separador();
        anade(m, "Escala", 1, [this] { CambiaEscala(); })->setCheckable(true);
        separador();
        anade(m, "Mostrar numeración de nudos", 2, [this] { CambiaNumeracionNudos(); })->setCheckable(true);
        anade(m, "Mostrar numeración de barras", 3, [this] { CambiaNumeracionBarras(); })->setCheckable(true);
        separador();
        anade(m, "Mostrar cargas de nudos", 8, [this] { CambiaMostrarCargasNudos(); })->setCheckable(true);
        anade(m, "Mostrar cargas de barras", 9, [this] { CambiaMostrarCargasBarras(); })->setCheckable(true);
        separador();
        anade(m, "Copiar al portapapeles", 20, [this] { CopiarPortapapeles(); });
        anade(m, "Copiar a impresora", 21, [this] { CopiarPrinter(); });
        return;
    }
    anade(m, "Acerca ... ", 0, [this] { MuestraAcerca(); });
    separador();
    anade(m, "Escala", 1, [this] { CambiaEscala(); })->setCheckable(true);
    QMenu* visualizacion = m->addMenu(AQString("Visualización"));
    // The tag sits on the submenu's own action in the parent menu, so AjustaMenu meets it in its
    // top-level walk and reaches the submenu through it.
    visualizacion->menuAction()->setData(12);
    anade(visualizacion, "Alámbrica", 13, [this] { CambiaMostrarVisualizacionTipoBarras(13); })->setCheckable(true);
    anade(visualizacion, "Grosores", 15, [this] { CambiaMostrarVisualizacionTipoBarras(15); })->setCheckable(true);
    separador();
    const ElementoMenuFila conmutadores[] = {
        {"Mostrar numeración de nudos", 2, &TRizivOZU::CambiaNumeracionNudos},
        {"Mostrar numeración de barras", 3, &TRizivOZU::CambiaNumeracionBarras},
        {"Mostrar grupos de barras", 4, &TRizivOZU::CambiaMostrarGruposBarras},
        {"Mostrar textos secciones de barras", 5, &TRizivOZU::CambiaNumeracionTextoBarras},
        {"Mostrar textos aprovechamiento de barras", 6, &TRizivOZU::CambiaTextosTensionesBarras},
        {"-", 0, nullptr},
        {"Mostrar hipótesis actual", 7, &TRizivOZU::CambiaMostrarHipotesisActual},
        {"Mostrar cargas de nudos", 8, &TRizivOZU::CambiaMostrarCargasNudos},
        {"Mostrar textos cargas de nudos", 10, &TRizivOZU::CambiaTextosCargasNudos},
        {"Mostrar cargas de barras", 9, &TRizivOZU::CambiaMostrarCargasBarras},
        {"Mostrar textos cargas de barras", 11, &TRizivOZU::CambiaTextosCargasBarras},
        {"-", 0, nullptr},
    };
    for (const ElementoMenuFila& f : conmutadores) {
        if (!f.orden) {
            separador();
            continue;
        }
        // The connected lambda outlives this local table, so it holds its own copy of the member
        // pointer instead of a reference to the row.
        auto orden = f.orden;
        anade(m, f.titulo, f.etiqueta, [this, orden] { (this->*orden)(); })->setCheckable(true);
    }
    anade(m, "Menú 3D", 17, [this] { Menu3D(); });
    anade(m, "Ocultar ejes generales XYZ", 18, [this] { CambiaMuestraEjesGenerales(); })->setCheckable(true);
    anade(m, "Ocultar indicador Beta de Barra", 19, [this] { CambiaMuestraIndicadorBetaBarras(); })->setCheckable(true);
    separador();
    anade(m, "Copiar al portapapeles", 20, [this] { CopiarPortapapeles(); });
    anade(m, "Copiar a impresora", 21, [this] { CopiarPrinter(); });
    anade(m, "Copiar a Archivo DXF", 22, [this] { CopiarDXF(); });
    anade(m, "Copiar a Metaarchivo EMF", 23, [this] { CopiarMetaFile(); });
    separador();
    anade(m, "Copiar KSE a portapapeles", 20, [this] { CopiarKSEPortapapeles(); });
    separador();
    anade(m, "Configurar...", 16, [this] { Configura(); });
}

// Searches the menu and then its submenus for the first action with the tag; an empty title
// matches whatever the text is. Tag 20 alone therefore gives the picture copy, which is added
// first, and the KSE copy needs its title too. Null if nothing matches or there is no menu yet.
QAction* TRizivOZU::ElementoMenu(int etiqueta, const std::string& titulo) const
{
    if (!MenuEmergente) return nullptr;
    std::vector<QMenu*> menus{MenuEmergente};
    // Goes by index because the list grows inside the loop: a submenu found on the way is appended
    // and searched later, and growth would invalidate iterators.
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            if (a->data().toInt() == etiqueta && !a->isSeparator() &&
                (titulo.empty() || plataforma::DeQString(a->text()) == titulo))
                return a;
            if (a->menu()) menus.push_back(a->menu());
        }
    return nullptr;
}

// Brings marks, enabled states and visibility into line with the view. Qt flips a checkable
// action's mark by itself on a click, so the marks are overwritten here with the view's real
// values. CreaMenu must have run before, since the menu pointer is used unchecked.
void TRizivOZU::AjustaMenu()
{
    const bool espacial = estructura && estructura->ESTRUCTURAESPACIAL;
    // Hides only: an item hidden for the reduced menu stays hidden.
    const auto reducido = [this](QAction* a) {
        if (MenuReducido) a->setVisible(false);
    };
    for (QAction* a : MenuEmergente->actions()) {
        switch (a->data().toInt()) {
        case 1: a->setChecked(LeeEscala()); break;
        case 2: a->setChecked(LeeNumeraNudos()); break;
        case 3: a->setChecked(LeeNumeraBarras()); break;
        case 18: a->setChecked(OcultarEjes); break;
        case 4: a->setChecked(LeeMostrarGruposBarras()), reducido(a); break;
        case 5: a->setChecked(LeeMostrarTextoSeccionesBarras()), reducido(a); break;
        case 6: a->setChecked(MostrarTensionesTexto), reducido(a); break;
        case 7: a->setChecked(MostrarNumeroHipotesis), reducido(a); break;
        case 8: a->setChecked(LeeCargasNudos()), reducido(a); break;
        case 9: a->setChecked(LeeCargasBarras()), reducido(a); break;
        case 10:
            a->setChecked(LeeMostrarTextosCargasNudos());
            // The load texts can be chosen only while the loads themselves are shown; tag 11
            // follows the same rule for bars.
            a->setEnabled(LeeCargasNudos());
            reducido(a);
            break;
        case 11:
            a->setChecked(LeeMostrarTextosCargasBarras());
            a->setEnabled(LeeCargasBarras());
            reducido(a);
            break;
        case 12:
            reducido(a);
            for (QAction* s : a->menu()->actions()) {
                const int t = s->data().toInt();
                // One type is current, so at most one item of the submenu ends up marked: with
                // type 15, 13 is cleared and 15 set.
                if (t >= 13 && t <= 15) s->setChecked(t == LeeMostrarTipoVisualizacion());
            }
            break;
        case 16: case 20: case 21: case 22: case 23: reducido(a); break;
        // The 3D dialog is offered for spatial structures only, and the reduced menu does not hide
        // it.
        case 17: a->setVisible(espacial); break;
        case 19:
            // The title says "Ocultar", so the mark is the inverse of the getter; tag 18 needs no
            // inversion because its field already means hidden.
            a->setChecked(!LeeMostrarBetaBarras());
            a->setVisible(espacial);
            // Has to follow the setVisible above, which would otherwise show the item again in a
            // reduced menu.
            reducido(a);
            break;
        default: break;
        }
    }
}

void TRizivOZU::contextMenuEvent(QContextMenuEvent* e)
{
    AjustaMenu();
    // popup, not exec: the menu stays open without a loop of its own.
    MenuEmergente->popup(e->globalPos());
    e->accept();
}

void TRizivOZU::showEvent(QShowEvent* e)
{
    plataforma::ControlLienzo::showEvent(e);
    // Later shows stop here; the flag goes up before the work, so a show arriving meanwhile does
    // not start it again.
    if (menuPreparado_) return;
    menuPreparado_ = true;
    // Making the menu's windows is most of a first opening's own work
    // (bench/VisorBench): done once, when the viewer is first shown.
    PreparaMenu();
}

void TRizivOZU::PreparaMenu()
{
    // Set here as well, so that a direct call before the first show spares showEvent the same
    // work.
    menuPreparado_ = true;
    std::vector<QMenu*> menus{MenuEmergente};
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions())
            if (a->menu()) menus.push_back(a->menu());
    for (QMenu* m : menus) {
        // Style, size and native window are made now instead of at the first right click. winId is
        // called for its side effect, creating the window, and its value is dropped.
        m->ensurePolished();
        m->adjustSize();
        (void)m->winId();
    }
}

void TRizivOZU::enterEvent(QEnterEvent* e)
{
    // Follows the mouse pointer, not the keyboard focus, and is set before the callback so that
    // the callback already sees the new state.
    ConFoco = true;
    if (OnMouseEnter) OnMouseEnter(*this);
    plataforma::ControlLienzo::enterEvent(e);
}

void TRizivOZU::leaveEvent(QEvent* e)
{
    ConFoco = false;
    if (OnMouseLeave) OnMouseLeave(*this);
    plataforma::ControlLienzo::leaveEvent(e);
}

// ---------------------------------------------------------------- commands

void TRizivOZU::CambiaEscala() { PonEscala(!LeeEscala()); }

// Takes the menu tag as the display type itself. Choosing the current type again keeps it instead
// of switching it off, and just repaints.
void TRizivOZU::CambiaMostrarVisualizacionTipoBarras(int etiqueta)
{
    if (etiqueta != LeeMostrarTipoVisualizacion()) PonMostrarTipoVisualizacion(etiqueta);
    Invalida();
}

// These switches invert the view's own state, not the menu action's mark, so they give the same
// result when called without the menu.
void TRizivOZU::CambiaNumeracionNudos() { PonNumeraNudos(!LeeNumeraNudos()), Invalida(); }
void TRizivOZU::CambiaNumeracionBarras() { PonNumeraBarras(!LeeNumeraBarras()), Invalida(); }
void TRizivOZU::CambiaMostrarGruposBarras() { PonMostrarGruposBarras(!LeeMostrarGruposBarras()), Invalida(); }
void TRizivOZU::CambiaNumeracionTextoBarras()
{
    PonMostrarTextoSeccionesBarras(!LeeMostrarTextoSeccionesBarras());
    Invalida();
}
void TRizivOZU::CambiaTextosTensionesBarras() { PonMostrarTensionesTexto(!MostrarTensionesTexto), Invalida(); }
// Flips the field directly, with no setter between, so the repaint has to be asked for here.
void TRizivOZU::CambiaMostrarHipotesisActual() { MostrarNumeroHipotesis = !MostrarNumeroHipotesis, Invalida(); }
void TRizivOZU::CambiaMostrarCargasNudos() { PonCargasNudos(!LeeCargasNudos()), Invalida(); }
void TRizivOZU::CambiaMostrarCargasBarras() { PonCargasBarras(!LeeCargasBarras()), Invalida(); }
void TRizivOZU::CambiaTextosCargasNudos()
{
    PonMostrarTextosCargasNudos(!LeeMostrarTextosCargasNudos());
    Invalida();
}
void TRizivOZU::CambiaTextosCargasBarras()
{
    PonMostrarTextosCargasBarras(!LeeMostrarTextosCargasBarras());
    Invalida();
}
void TRizivOZU::CambiaMuestraEjesGenerales() { OcultarEjes = !OcultarEjes, Invalida(); }
void TRizivOZU::CambiaMuestraIndicadorBetaBarras() { PonMostrarBetaBarras(!LeeMostrarBetaBarras()), Invalida(); }

void TRizivOZU::CambiaCaballera()
{
    // The view is fitted again after the switch, since the limits found for the previous
    // projection need not suit the new one.
    PonCaballera(!DaCaballera());
    ZoomLimites(false);
}

// Lets the user turn the view in a modal dialog and returns its result. The dialog's viewer gets
// this one's settings and view first, so it opens on the same picture, and its switches are
// changed without touching those of this viewer.
int TRizivOZU::Menu3D()
{
    TGiro3DFormulario f(PuntoDeVista, nullptr);
    TRizivOZU& v = *f.RizivOZU1;
    v.AsignaEstructura(estructura);
    v.Ajustes = Ajustes;
    v.PuntoDeVista = PuntoDeVista;
    v.ZoomLimites(false);
    // A plain picture to turn: no loads, numbers, marks or results.
    v.PonCargasBarras(false);
    v.PonCargasNudos(false);
    v.PonNumeraBarras(false);
    v.PonNumeraNudos(false);
    v.MostrarBarrasFueraNorma = false;
    v.PonMostrarGruposBarras(false);
    v.PonMostrarDeformaciones(false);
    v.MostrarNumeroHipotesis = false;
    // 13 is the tag of "Alámbrica" in the menu, used here as the display type.
    v.PonMostrarTipoVisualizacion(13);
    v.PonMostrarBetaBarras(false);
    const int r = f.MuestraModal();
    if (r == plataforma::mrOk) {
        // Only the point of view comes back. It was fitted to the dialog's viewer, so it is fitted
        // again to this window; any other result leaves the view as it was.
        PuntoDeVista = v.PuntoDeVista;
        ZoomLimites(false);
    }
    Invalida();
    return r;
}

void TRizivOZU::MuestraAcerca()
{
    TRizivOZUXAbout f(nullptr, DaVersion());
    f.MuestraModal();
}
