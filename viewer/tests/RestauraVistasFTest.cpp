// "Gestor de vistas": listing, preview, rename check, order, deletion and
// what "Aceptar" and "Cancelar" leave in the structure.
#include <gtest/gtest.h>

#include <QtWidgets/QHeaderView>

#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "viewer/RestauraVistasF.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

// Each test opens the view-list form on a structure with four saved views, drives it by calling
// its handlers directly, and then reads both the grid and the structure's own list. Renames,
// deletions and reordering stay in the form until AceptarButtonClick writes them to the structure,
// so the final names are checked after that call. Guion installs a notifier that records messages
// for as long as it lives and then puts the previous one back.
struct Guion {
    plataforma::NotificadorGuion n;
    // Must stay declared after n: members are initialised in order, and this initialiser installs
    // n as the notifier.
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&n);
    ~Guion() { plataforma::InstalaNotificador(previo); }
};

TPUNTODEVISTA* Vista(TTodaLaEstructura& e, const std::string& nombre, float rotX, int n1 = 0, bool filtro = false)
{
    TPUNTODEVISTA v;
    v.DESCRIPCION = nombre;
    v.ROTX = rotX;
    // The preview test expects these corners back as MinX 1 and MaxY 4.
    v.Ventana = {1, 2, 3, 4, false};
    v.Filtro.FILTRONUDO1 = n1;
    v.Filtro.FILTRONUDOS = filtro;
    return e.AnadePuntoDeVista(&v);
}

std::vector<std::string> Nombres(const TTodaLaEstructura& e)
{
    std::vector<std::string> r;
    for (const auto& v : e.PuntosDeVista) r.push_back(v->DESCRIPCION);
    return r;
}

// Node numbering from 1: a view without a plane filter names nodes 0, 0, 0.
struct Vistas : ::testing::Test {
    TTodaLaEstructura e;
    void SetUp() override
    {
        Nudo(e, 1, 0, 0);
        Nudo(e, 2, 5, 0);
        Barra(e, 1, 1, 2);
        Vista(e, "Alzado", 0);
        Vista(e, "Planta", 90);
        Vista(e, "Lateral", 45);
        Vista(e, "Plano perdido", 30, 77, true);  // filters by nodes the structure lacks
    }
};

}  // namespace

TEST_F(Vistas, ListaLasVistasYConservaLasQueNoPuedeMostrar)
{
    TRestauraVistasFormulario f(&e);
    plataforma::Rejilla& g = *f.RestauraVistaListView;
    ASSERT_EQ(g.Filas(), 3);  // no node filter: listed although no node 0 exists
    EXPECT_EQ(g.Celda(1, 1), "Alzado");
    EXPECT_EQ(g.Celda(1, 3), "Lateral");
    f.AceptarButtonClick();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    // The view the user never saw is not deleted.
    EXPECT_EQ(Nombres(e), (std::vector<std::string>{"Alzado", "Planta", "Lateral", "Plano perdido"}));
    EXPECT_EQ(f.VistaElegida.ROTX, 0);  // nothing chosen: a default view
    EXPECT_EQ(f.VistaElegida.ALFA, 45);
}

TEST_F(Vistas, ElegirPrevisualizaYDobleClicAcepta)
{
    TRestauraVistasFormulario f(&e);
    // Rows count from 1, so 2 is "Planta", the view with ROTX 90.
    EXPECT_TRUE(f.EligeVista(2));
    EXPECT_EQ(f.FilaElegida, 2);
    EXPECT_EQ(f.VistaElegida.ROTX, 90);
    EXPECT_EQ(f.RizivOZU1->DaRotX(), 90);
    EXPECT_EQ(f.RizivOZU1->MinX, 1);
    EXPECT_EQ(f.RizivOZU1->MaxY, 4);
    // With three rows listed, row 9 is refused by the return value.
    EXPECT_FALSE(f.EligeVista(9));

    // The double click replaces the earlier choice as well as accepting: ROTX goes from 90 to 45.
    f.RestauraVistaListViewDblClickCell(3);
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(f.VistaElegida.ROTX, 45);
}

TEST_F(Vistas, RenombrarSinRepetirNombresEnNingunaCaja)
{
    Guion guion;
    TRestauraVistasFormulario f(&e);
    plataforma::Rejilla& g = *f.RestauraVistaListView;
    // The cases run in order on the same cell, each starting from what the last one left. "Planta"
    // clashes with row 2 whatever its case, while "Alzado" is admitted because it is the row's own
    // name.
    const struct {
        const char* nuevo;
        bool admitido;
    } casos[] = {{"Planta", false}, {"PLANTA", false}, {"planta", false}, {"Alzado", true},
                 {"Alzado frontal", true}, {"", true}};
    for (const auto& c : casos) {
        // Read afresh on each pass, since an admitted name changes what a later refusal would have
        // to restore.
        const std::string antes = g.Celda(1, 1);
        const std::size_t mensajes = guion.n.mostrados.size();
        g.EditaCelda(1, 1, c.nuevo);
        EXPECT_EQ(g.Celda(1, 1), c.admitido ? std::string(c.nuevo) : antes) << c.nuevo;
        EXPECT_EQ(guion.n.mostrados.size(), mensajes + (c.admitido ? 0 : 1)) << c.nuevo;
    }
    EXPECT_EQ(guion.n.mostrados.front().texto, "Nombre existente. No se puede renombrar");
    // An emptied cell keeps the view's old name.
    g.EditaCelda(1, 2, "Cubierta");
    // Row 1 is empty by now, and the name that returns is the stored "Alzado", not the
    // intermediate "Alzado frontal".
    f.AceptarButtonClick();
    EXPECT_EQ(Nombres(e), (std::vector<std::string>{"Alzado", "Cubierta", "Lateral", "Plano perdido"}));
}

TEST_F(Vistas, BorrarLaElegidaNoLaDevuelveYCancelarNoCambiaNada)
{
    {
        // The inner scope destroys the cancelled form before a second one opens on the same
        // structure.
        TRestauraVistasFormulario f(&e);
        f.EligeVista(2);
        f.BorrarVistaAction1Execute();
        EXPECT_EQ(f.RestauraVistaListView->Filas(), 2);
        EXPECT_EQ(f.FilaElegida, -1);
        f.FijaResultadoModal(plataforma::mrCancel);
    }
    EXPECT_EQ(Nombres(e).size(), 4u);  // cancelled: untouched

    TRestauraVistasFormulario f(&e);
    f.EligeVista(2);
    f.BorrarVistaAction1Execute();
    f.AceptarButtonClick();
    EXPECT_EQ(Nombres(e), (std::vector<std::string>{"Alzado", "Lateral", "Plano perdido"}));
    EXPECT_EQ(f.VistaElegida.ROTX, 0);  // the deleted view is not handed back
    EXPECT_EQ(f.VistaElegida.DESCRIPCION, "");
}

TEST_F(Vistas, RestaurarLasInicialesYElOrdenArrastrado)
{
    TRestauraVistasFormulario f(&e);
    plataforma::Rejilla& g = *f.RestauraVistaListView;
    g.EditaCelda(1, 1, "Otra");
    f.EligeVista(3);
    f.BorrarVistaAction1Execute();
    f.RestaurarVistasInicialesActionExecute();
    ASSERT_EQ(g.Filas(), 3);
    EXPECT_EQ(g.Celda(1, 1), "Alzado");
    EXPECT_EQ(g.Celda(1, 3), "Lateral");

    // Drag the third row to the top: OK writes them in the order shown.
    g.verticalHeader()->moveSection(2, 0);
    // moveSection counts visual positions from 0, so (2, 0) turns Alzado, Planta, Lateral into
    // Lateral, Alzado, Planta. The unlisted view stays last.
    f.AceptarButtonClick();
    EXPECT_EQ(Nombres(e), (std::vector<std::string>{"Lateral", "Alzado", "Planta", "Plano perdido"}));
}
