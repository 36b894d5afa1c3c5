// The viewer's right-click menu: what it shows for plane and spatial
// structures and the reduced menu, what its switches do, and the 3-D dialog.
#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>

#include <vector>

#include "platform/ui/Texto.h"
#include "viewer/Giro3DF.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

// A column 6 high and a beam 10 long, with a support code on node 1 only. The nodes stay in one
// plane even when espacial is true: only the flag differs, so any change in the menu comes from
// the flag and not from the geometry.
void Portico(TTodaLaEstructura& e, bool espacial)
{
    e.ESTRUCTURAESPACIAL = espacial;
    Nudo(e, 1, 0, 0, 111);
    Nudo(e, 2, 0, 6);
    Nudo(e, 3, 10, 6);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
}

// The captions of the visible top-level items, separators as "-".
std::vector<std::string> Visibles(const TRizivOZU& v)
{
    std::vector<std::string> r;
    for (QAction* a : v.MenuEmergente->actions())
        if (a->isVisible()) r.push_back(a->isSeparator() ? "-" : plataforma::DeQString(a->text()));
    return r;
}

// Compares the whole caption, so a changed accent or space counts as not visible.
bool Visible(const TRizivOZU& v, const std::string& titulo)
{
    const auto l = Visibles(v);
    return std::find(l.begin(), l.end(), titulo) != l.end();
}

// Answers the next modal form with a result, from inside its loop.
void RespondeModal(int resultado, std::function<void(plataforma::Formulario&)> antes = {})
{
    // Must be called before the form opens: the zero timer waits in the event queue until the
    // form's own loop runs it. Both arguments are captured by value because this function has
    // returned by then.
    QTimer::singleShot(0, [resultado, antes] {
        auto* f = dynamic_cast<plataforma::Formulario*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // Runs while the form is still open, so its controls can be moved and read before the
        // result is set.
        if (antes) antes(*f);
        f->FijaResultadoModal(resultado);
    });
}

}  // namespace

TEST(MenuRizivOZU, LosElementos3DSoloEnEstructurasEspaciales)
{
    for (bool espacial : {false, true}) {
        // Declared before the viewer, which is given its address, so it is destroyed after it. The
        // other tests keep this order.
        TTodaLaEstructura e;
        Portico(e, espacial);
        TRizivOZU v;
        v.AsignaEstructura(&e);
        v.AjustaMenu();
        EXPECT_EQ(Visible(v, "Menú 3D"), espacial) << espacial;
        EXPECT_EQ(Visible(v, "Ocultar indicador Beta de Barra"), espacial) << espacial;
        EXPECT_TRUE(Visible(v, "Copiar a Archivo DXF"));
    }
}

TEST(MenuRizivOZU, ElMenuReducidoDejaLoEsencial)
{
    TTodaLaEstructura e;
    Portico(e, true);
    TRizivOZU v;
    v.AsignaEstructura(&e);
    // Set before AjustaMenu, which works out the visible items from the viewer's current state.
    v.MenuReducido = true;
    v.AjustaMenu();
    // The whole list is compared, order included. Separators stay when the items between them are
    // hidden, hence the runs of "-". "Menú 3D" is expected because this structure is spatial.
    const std::vector<std::string> esperados = {
        "Acerca ... ", "-", "Escala", "-", "Mostrar numeración de nudos", "Mostrar numeración de barras", "-", "-",
        "Menú 3D", "Ocultar ejes generales XYZ", "-", "-", "-"};
    EXPECT_EQ(Visibles(v), esperados);
}

TEST(MenuRizivOZU, LasMarcasSiguenAlVisorYLosConmutadoresLoCambian)
{
    TTodaLaEstructura e;
    Portico(e, false);
    TRizivOZU v;
    v.AsignaEstructura(&e);
    // A known starting state: item 10 depends on node loads being shown, and item 8 switches them.
    v.PonCargasNudos(false);
    v.AjustaMenu();
    // The same pointer is read again after later calls to AjustaMenu, so the menu must update its
    // actions and not build new ones.
    QAction* textosNudos = v.ElementoMenu(10);
    ASSERT_NE(textosNudos, nullptr);
    EXPECT_FALSE(textosNudos->isEnabled());  // greyed while node loads are hidden

    v.ElementoMenu(8)->trigger();
    EXPECT_TRUE(v.LeeCargasNudos());
    v.AjustaMenu();
    EXPECT_TRUE(textosNudos->isEnabled());
    EXPECT_TRUE(v.ElementoMenu(8)->isChecked());

    // Each switch turns its own state, and a second click turns it back.
    struct Caso {
        int etiqueta;
        std::function<bool(const TRizivOZU&)> estado;
    };
    // Each row pairs an item's tag with the state its check mark must follow. Row 19 is negated
    // because that item hides the beta marks: it is checked when they are not shown.
    const Caso casos[] = {
        {1, [](const TRizivOZU& x) { return x.LeeEscala(); }},
        {2, [](const TRizivOZU& x) { return x.LeeNumeraNudos(); }},
        {3, [](const TRizivOZU& x) { return x.LeeNumeraBarras(); }},
        {4, [](const TRizivOZU& x) { return x.LeeMostrarGruposBarras(); }},
        {5, [](const TRizivOZU& x) { return x.LeeMostrarTextoSeccionesBarras(); }},
        {6, [](const TRizivOZU& x) { return x.MostrarTensionesTexto; }},
        {7, [](const TRizivOZU& x) { return x.MostrarNumeroHipotesis; }},
        {9, [](const TRizivOZU& x) { return x.LeeCargasBarras(); }},
        {18, [](const TRizivOZU& x) { return x.OcultarEjes; }},
        {19, [](const TRizivOZU& x) { return !x.LeeMostrarBetaBarras(); }},
    };
    for (const Caso& c : casos) {
        // The starting value is read, not assumed, so the loop holds whatever the viewer's
        // defaults are.
        const bool antes = c.estado(v);
        v.ElementoMenu(c.etiqueta)->trigger();
        EXPECT_NE(c.estado(v), antes) << c.etiqueta;
        // The mark is compared only after AjustaMenu, which brings the items in line with the
        // viewer.
        v.AjustaMenu();
        EXPECT_EQ(v.ElementoMenu(c.etiqueta)->isChecked(), c.estado(v)) << c.etiqueta;
        v.ElementoMenu(c.etiqueta)->trigger();
        EXPECT_EQ(c.estado(v), antes) << c.etiqueta;
    }

    // Not a switch but a choice among display types, where the tag is also the type: picking 15
    // must leave 13 unchecked.
    v.ElementoMenu(15)->trigger();
    EXPECT_EQ(v.LeeMostrarTipoVisualizacion(), 15);
    v.AjustaMenu();
    EXPECT_TRUE(v.ElementoMenu(15)->isChecked());
    EXPECT_FALSE(v.ElementoMenu(13)->isChecked());
}

TEST(MenuRizivOZU, ElClicDerechoAbreElMenu)
{
    TTodaLaEstructura e;
    Portico(e, false);
    TRizivOZU v;
    v.AsignaEstructura(&e);
    v.resize(300, 200);
    v.show();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(50, 50), v.mapToGlobal(QPoint(50, 50)));
    // sendEvent delivers the click before it returns, so the next line can check the menu. This
    // also needs the menu to open without waiting for a choice, or the test would stop here.
    QApplication::sendEvent(&v, &clic);
    EXPECT_TRUE(v.MenuEmergente->isVisible());
    // An open popup would keep grabbing input, so it is closed before the test ends.
    v.MenuEmergente->hide();
}

// The menu's windows are made once the viewer has been shown and the events
// after it have run, submenus included: the first right click does not pay for them.
TEST(MenuRizivOZU, ElMenuSePreparaTrasMostrarElVisor)
{
    TTodaLaEstructura e;
    Portico(e, false);
    TRizivOZU v;
    v.AsignaEstructura(&e);
    // Qt sets this attribute once a widget has its native window. Checking that it is unset here
    // proves that the later check sees the effect of showing the viewer.
    EXPECT_FALSE(v.MenuEmergente->testAttribute(Qt::WA_WState_Created));
    v.resize(300, 200);
    v.show();
    // Runs the work queued by show(); the menu is checked only after it.
    QApplication::processEvents();
    std::vector<QMenu*> menus{v.MenuEmergente};
    for (QAction* a : v.MenuEmergente->actions())
        if (a->menu()) menus.push_back(a->menu());
    // Without at least one submenu the loop below would say nothing about submenus.
    ASSERT_GT(menus.size(), 1u);
    for (QMenu* m : menus) EXPECT_TRUE(m->testAttribute(Qt::WA_WState_Created)) << m->title().toStdString();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(50, 50), v.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&v, &clic);
    EXPECT_TRUE(v.MenuEmergente->isVisible());
    v.MenuEmergente->hide();
}

TEST(MenuRizivOZU, ElDialogo3DCambiaLaVistaSoloConAceptar)
{
    TTodaLaEstructura e;
    Portico(e, true);
    TRizivOZU v;
    v.AsignaEstructura(&e);
    // A rotation other than zero, so that the first dialog can show it is kept and the second that
    // it is taken over.
    v.PuntoDeVista.ROTX = 10;
    v.ZoomLimites(false);
    // One value from each of two opposite corners, kept to detect a change of the window after
    // Cancel.
    const float x1 = v.MinX, y2 = v.MaxY;

    // Cancel after turning: view and window as they were.
    RespondeModal(plataforma::mrCancel, [](plataforma::Formulario& f) {
        // Moves only the dialog's track bar; the viewer's own ROTY must still be 0 after Cancel.
        static_cast<TGiro3DFormulario&>(f).RotYTrackBar->setValue(90);
    });
    EXPECT_EQ(v.Menu3D(), plataforma::mrCancel);
    EXPECT_EQ(v.DaRotX(), 10);
    EXPECT_EQ(v.DaRotY(), 0);
    EXPECT_EQ(v.MinX, x1);
    EXPECT_EQ(v.MaxY, y2);

    // The dialog starts from the view; "Planta" then OK adopts 90, 0, 0.
    RespondeModal(plataforma::mrOk, [](plataforma::Formulario& f) {
        auto& g = static_cast<TGiro3DFormulario&>(f);
        // Still 10, so the cancelled 90° turn did not leak into the next dialog either.
        EXPECT_EQ(g.RotXTrackBar->value(), 10);
        g.PredefinidoClick(2);
    });
    EXPECT_EQ(v.Menu3D(), plataforma::mrOk);
    EXPECT_EQ(v.DaRotX(), 90);
    EXPECT_EQ(v.DaRotY(), 0);
    EXPECT_FALSE(v.DaCaballera());
}

TEST(MenuRizivOZU, ElDialogo3DPresentaLasVistasPredefinidas)
{
    // The dialog is never shown here: the clicks are called directly and the results read from its
    // own preview viewer.
    TPUNTODEVISTA vista;
    TGiro3DFormulario f(vista, nullptr);
    const struct {
        int etiqueta;
        float x, y;
        bool caballera;
    } casos[] = {{1, 0, 0, false}, {2, 90, 0, false}, {3, 0, 90, false}, {4, 315, 315, false}, {5, 45, 135, false}};
    for (const auto& c : casos) {
        f.PredefinidoClick(c.etiqueta);
        EXPECT_EQ(f.RizivOZU1->DaRotX(), c.x) << c.etiqueta;
        EXPECT_EQ(f.RizivOZU1->DaRotY(), c.y) << c.etiqueta;
        EXPECT_EQ(f.RizivOZU1->DaRotZ(), 0) << c.etiqueta;
    }
    // Relies on the loop ending with view 5, whose X rotation of 45 must still be there below.
    f.PredefinidoClick(6);  // cavalier keeps the rotations
    EXPECT_TRUE(f.RizivOZU1->DaCaballera());
    EXPECT_EQ(f.RizivOZU1->DaAlfa(), 45);
    EXPECT_FLOAT_EQ(f.RizivOZU1->DaReduccion(), 0.75f);
    EXPECT_EQ(f.RizivOZU1->DaRotX(), 45);
    // The loop left Z at 0, so 30 is a real change; a track bar set to the value it already has
    // sends no signal.
    f.RotZTrackBar->setValue(30);  // a track bar leaves the cavalier view
    EXPECT_FALSE(f.RizivOZU1->DaCaballera());
    EXPECT_EQ(f.RizivOZU1->DaRotZ(), 30);
}
