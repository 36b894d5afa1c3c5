// The dynamic filter form and the viewer's double click and presses that
// drive it: the form opens on a bar with its extent, picks plane nodes from
// the viewer, and only "Aceptar" changes what the viewer shows. The viewer
// does not wait for the form in a loop of its own, so it may go first.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <string>

#include "model/Geometria.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/Texto.h"
#include "viewer/FiltroDinamicoF.h"
#include "viewer/RizivOZU.h"
#include "viewer/TrazelCFGF.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace {

using plataforma::BotonRaton;
using F = TFiltroDinamicoFormulario;

struct Visor : TRizivOZU {
    using TRizivOZU::DobleClic;
    using TRizivOZU::RatonPulsado;
};

// Three bars in space: 0 from (0,0,0) to (4,2,0), 1 on to (8,2,0), 2 up to (8,6,2).
void Marco(TTodaLaEstructura& e)
{
    Nudo(e, 0, 0, 0);
    Nudo(e, 1, 4, 2);
    Nudo(e, 2, 8, 2);
    Nudo(e, 3, 8, 6, 0, 2);
    Barra(e, 0, 0, 1);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    e.ESTRUCTURAESPACIAL = true;
}

std::string T(const QLineEdit* e) { return F::Texto(e); }
std::string T(const QLabel* l) { return F::Texto(l); }

// The pixel where the viewer draws a model point.
plataforma::PuntoPixel Pixel(const TRizivOZU& v, double x, double y, double z)
{
    TPunto p = TPunto::Con(x, y, z), proyectado, px;
    ProyectaPunto(p, proyectado, v.PuntoDeVista);
    ConviertePuntoAPantalla(v.DaLimitesZoom(), proyectado, px, v.DaRectanguloCliente());
    return {static_cast<int>(px.X), static_cast<int>(px.Y)};
}

// The bar's line as the recording canvas writes it.
std::string Trazo(const TRizivOZU& v, const TBarra& b)
{
    const auto a = Pixel(v, b.NudoI->X, b.NudoI->Y, b.NudoI->Z), c = Pixel(v, b.NudoJ->X, b.NudoJ->Y, b.NudoJ->Z);
    return "MoveTo " + std::to_string(a.x) + "," + std::to_string(a.y) + "\nLineTo " + std::to_string(c.x) + "," +
           std::to_string(c.y);
}

std::string Dibujo(TRizivOZU& v)
{
    plataforma::LienzoGrabador g;
    v.Pinta(g, v.width(), v.height());
    std::string todo;
    // The calls alone, without the pen, brush and font changes between them.
    for (const auto& l : g.Lineas())
        if (l.rfind("Pluma", 0) != 0 && l.rfind("Brocha", 0) != 0 && l.rfind("Fuente", 0) != 0) todo += l + "\n";
    return todo;
}

bool Dibuja(const std::string& dibujo, const std::string& trazo) { return dibujo.find(trazo) != std::string::npos; }

void BorraPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A viewer on the frame, sized, with the presses it passes on counted.
struct Montaje {
    TTodaLaEstructura e;
    Visor v;
    int pulsaciones = 0, doblesClics = 0;
    Montaje()
    {
        Marco(e);
        v.resize(400, 300);
        v.Ajustes.Escala = false;
        v.OcultarEjes = true;
        v.MostrarTitulo = false;
        v.PonMostrarBetaBarras(false);
        v.AsignaEstructura(&e);
        v.OnMouseDown = [this](TRizivOZU&, BotonRaton, int, int, int) { ++pulsaciones; };
        v.OnDblClick = [this](TRizivOZU&) { ++doblesClics; };
    }
    void Pulsa(double x, double y, double z)
    {
        const auto p = Pixel(v, x, y, z);
        v.RatonPulsado(BotonRaton::Izquierdo, 0, p.x, p.y);
    }
    // A double click halfway along bar 0.
    void DobleClicEnBarra0()
    {
        Pulsa(2, 1, 0);
        v.DobleClic();
    }
};

}  // namespace

TEST(FiltroDinamicoF, AbiertoSobreUnaBarraMuestraSuExtension)
{
    TTodaLaEstructura e;
    Marco(e);
    TPUNTODEVISTA vista;
    vista.Filtro.FILTROCOORDENADASXYZ = 4;
    F f(vista, nullptr, e.BarraPorNumero(0));
    EXPECT_EQ(f.Titulo(), "Filtro Dinámico");
    // Centres (a + b)/2 and half-widths |b − a|/2 + 0.01.
    EXPECT_EQ(T(f.X1wwDBEdit), "2.00");
    EXPECT_EQ(T(f.Y1wwDBEdit), "1.00");
    EXPECT_EQ(T(f.Z1wwDBEdit), "0.00");
    EXPECT_EQ(T(f.DeltaX1wwDBEdit), "2.01");
    EXPECT_EQ(T(f.DeltaY1wwDBEdit), "1.01");
    EXPECT_EQ(T(f.DeltaZ1wwDBEdit), "0.01");
    // The switches start as the view has them.
    EXPECT_FALSE(f.FXCheckBox->isChecked());
    EXPECT_FALSE(f.FYCheckBox->isChecked());
    EXPECT_TRUE(f.FZCheckBox->isChecked());
    EXPECT_EQ(T(f.Nudo1Label), "---");
    EXPECT_EQ(T(f.Nudo2Label), "----");
    EXPECT_EQ(T(f.Nudo3Label), "---");
    EXPECT_TRUE(f.Seleccionando);
    EXPECT_EQ(f.ContadorNudos, -1);
    EXPECT_TRUE(f.SelButton->isHidden());
    EXPECT_EQ(plataforma::DeQString(f.CancelarButton->text()), "Cancelar");

    // Without a bar the edits stay empty.
    F sinBarra(vista, nullptr, nullptr);
    EXPECT_EQ(T(sinBarra.X1wwDBEdit), "");
}

TEST(FiltroDinamicoF, NudosDelPlanoEnTurnoYSel)
{
    TTodaLaEstructura e;
    Marco(e);
    F f(TPUNTODEVISTA(), nullptr, nullptr);
    for (int n : {3, 1, 2, 0}) f.AsignaNudo(e.NudoPorNumero(n));
    // The fourth goes to "Nudo 1:" again.
    EXPECT_EQ(T(f.Nudo1Label), "0");
    EXPECT_EQ(T(f.Nudo2Label), "1");
    EXPECT_EQ(T(f.Nudo3Label), "2");
    f.AsignaNudo(nullptr);  // nothing under the cursor: no turn used
    EXPECT_EQ(f.ContadorNudos, 0);
    f.AsignaNudo(e.NudoPorNumero(3));
    EXPECT_EQ(T(f.Nudo2Label), "3");
    // "Sel." starts again from "Nudo 1:".
    f.SelButton->click();
    EXPECT_TRUE(f.Seleccionando);
    f.AsignaNudo(e.NudoPorNumero(1));
    EXPECT_EQ(T(f.Nudo1Label), "1");
    EXPECT_EQ(f.Resultado(), plataforma::mrNone);  // "Sel." does not close the form
}

TEST(FiltroDinamicoF, AceptarEscribeElFiltroDeSuVista)
{
    const struct {
        const char *n1, *n2, *n3;
        int a, b, c;
        bool plano;
    } casos[] = {
        {"3", "4", "5", 3, 4, 5, true},
        {"3", "3", "5", 3, 3, 5, false},  // not three distinct nodes
        {"5", "3", "5", 5, 3, 5, false},
        {"0", "4", "5", 0, 4, 5, true},   // node 0 is a node like any other
        {"---", "4", "5", 0, 4, 5, false}, // an unpicked node is not node 0
        {"---", "----", "---", 0, 0, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.n1) + " " + c.n2 + " " + c.n3);
        TPUNTODEVISTA vista;
        vista.ROTX = 30;
        vista.Filtro.BARRASEMEJANTE = 7;
        vista.Filtro.FILTROBARRASSEMEJANTES = true;
        F f(vista, nullptr, nullptr);
        f.Nudo1Label->setText(plataforma::AQString(c.n1));
        f.Nudo2Label->setText(plataforma::AQString(c.n2));
        f.Nudo3Label->setText(plataforma::AQString(c.n3));
        f.FXCheckBox->setChecked(true);
        f.FZCheckBox->setChecked(true);
        f.X1wwDBEdit->setText("1.5");
        f.DeltaX1wwDBEdit->setText("0,25");  // typed with a decimal comma
        f.Z1wwDBEdit->setText("-3");
        f.DeltaZ1wwDBEdit->setText("abc");
        f.AceptarButton->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrOk);
        const TFiltroPuntoDeVista& r = f.PuntoDeVista.Filtro;
        EXPECT_EQ(r.FILTROCOORDENADASXYZ, 1 | 4);
        EXPECT_FLOAT_EQ(r.PLANOX, 1.5f);
        EXPECT_FLOAT_EQ(r.DELTAPLANOX, 0.25f);
        EXPECT_FLOAT_EQ(r.PLANOY, 0);
        EXPECT_FLOAT_EQ(r.PLANOZ, -3);
        EXPECT_FLOAT_EQ(r.DELTAPLANOZ, 0);
        EXPECT_EQ(r.FILTRONUDO1, c.a);
        EXPECT_EQ(r.FILTRONUDO2, c.b);
        EXPECT_EQ(r.FILTRONUDO3, c.c);
        EXPECT_EQ(r.FILTRONUDOS, c.plano);
        // The rest of the view is the copy's.
        EXPECT_FLOAT_EQ(f.PuntoDeVista.ROTX, 30);
        EXPECT_EQ(r.BARRASEMEJANTE, 7);
        EXPECT_TRUE(r.FILTROBARRASSEMEJANTES);
    }
}

TEST(FiltroDinamicoF, ExtensionConComaDecimal)
{
    TTodaLaEstructura e;
    Marco(e);
    plataforma::FijaSeparadorDecimal(',');
    F f(TPUNTODEVISTA(), nullptr, e.BarraPorNumero(0));
    plataforma::FijaSeparadorDecimal('.');
    EXPECT_EQ(T(f.DeltaX1wwDBEdit), "2,01");
    f.FXCheckBox->setChecked(true);
    f.AceptarButton->click();
    // What the form shows reads back as the same number.
    EXPECT_FLOAT_EQ(f.PuntoDeVista.Filtro.PLANOX, 2.0f);
    EXPECT_FLOAT_EQ(f.PuntoDeVista.Filtro.DELTAPLANOX, 2.01f);
}

TEST(FiltroDinamicoVisor, DobleClicAbreElFormularioYAceptarFiltra)
{
    Montaje m;
    Visor& v = m.v;
    const std::string antes = Dibujo(v);
    for (int b = 0; b < 3; ++b) ASSERT_TRUE(Dibuja(antes, Trazo(v, *m.e.BarraPorNumero(b)))) << b;

    m.DobleClicEnBarra0();
    EXPECT_EQ(m.doblesClics, 0);  // a spatial structure opens the form instead
    ASSERT_TRUE(v.FiltroDinamico);
    F* f = v.FiltroDinamico;
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    const auto p = Pixel(v, 2, 1, 0);
    EXPECT_EQ(f->pos(), v.mapToGlobal(QPoint(p.x, p.y)) + QPoint(10, 10));
    EXPECT_EQ(T(f->X1wwDBEdit), "2.00");
    EXPECT_EQ(T(f->DeltaY1wwDBEdit), "1.01");

    // A second double click does not open another form.
    v.DobleClic();
    EXPECT_EQ(v.FiltroDinamico, f);

    // Presses now pick the plane nodes and do not reach the host.
    m.pulsaciones = 0;
    m.Pulsa(4.1, 2.1, 0);
    m.Pulsa(8, 2, 0);
    m.Pulsa(8, 6, 2);
    EXPECT_EQ(m.pulsaciones, 0);
    EXPECT_EQ(T(f->Nudo1Label), "1");
    EXPECT_EQ(T(f->Nudo2Label), "2");
    EXPECT_EQ(T(f->Nudo3Label), "3");
    EXPECT_FALSE(v.PuntoDeVista.Filtro.FILTRONUDOS);  // nothing adopted before "Aceptar"

    // A turn made while the form is open stays.
    v.PuntoDeVista.ROTY = 20;
    QPointer<F> forma = f;
    f->AceptarButton->click();
    EXPECT_EQ(v.FiltroDinamico, nullptr);
    const TFiltroPuntoDeVista& r = v.PuntoDeVista.Filtro;
    EXPECT_TRUE(r.FILTRONUDOS);
    EXPECT_EQ(r.FILTRONUDO1, 1);
    EXPECT_EQ(r.FILTRONUDO3, 3);
    EXPECT_EQ(r.FILTROCOORDENADASXYZ, 0);
    EXPECT_FLOAT_EQ(v.PuntoDeVista.ROTY, 20);
    BorraPendientes();
    EXPECT_TRUE(forma.isNull());

    // Node 0 lies off the plane through 1, 2, 3: bar 0 is no longer drawn.
    v.PuntoDeVista.ROTY = 0;
    const std::string despues = Dibujo(v);
    EXPECT_FALSE(Dibuja(despues, Trazo(v, *m.e.BarraPorNumero(0))));
    EXPECT_TRUE(Dibuja(despues, Trazo(v, *m.e.BarraPorNumero(1))));
    EXPECT_TRUE(Dibuja(despues, Trazo(v, *m.e.BarraPorNumero(2))));

    // With the form gone the presses reach the host again.
    m.Pulsa(8, 2, 0);
    EXPECT_EQ(m.pulsaciones, 1);
}

TEST(FiltroDinamicoVisor, BandaDeLaBarraDejaSoloEsaBarra)
{
    Montaje m;
    m.DobleClicEnBarra0();
    ASSERT_TRUE(m.v.FiltroDinamico);
    m.v.FiltroDinamico->FXCheckBox->setChecked(true);
    m.v.FiltroDinamico->FYCheckBox->setChecked(true);
    m.v.FiltroDinamico->AceptarButton->click();
    EXPECT_EQ(m.v.PuntoDeVista.Filtro.FILTROCOORDENADASXYZ, 3);
    const std::string d = Dibujo(m.v);
    EXPECT_TRUE(Dibuja(d, Trazo(m.v, *m.e.BarraPorNumero(0))));
    EXPECT_FALSE(Dibuja(d, Trazo(m.v, *m.e.BarraPorNumero(1))));
    EXPECT_FALSE(Dibuja(d, Trazo(m.v, *m.e.BarraPorNumero(2))));
}

TEST(FiltroDinamicoVisor, CancelarOCerrarNoCambianLaVista)
{
    for (bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "cerrado" : "Cancelar");
        Montaje m;
        const std::string antes = Dibujo(m.v);
        m.DobleClicEnBarra0();
        ASSERT_TRUE(m.v.FiltroDinamico);
        F* f = m.v.FiltroDinamico;
        f->FXCheckBox->setChecked(true);
        m.Pulsa(8, 2, 0);
        if (cerrar) f->close();
        else f->CancelarButton->click();
        EXPECT_EQ(f->Resultado(), plataforma::mrCancel);
        EXPECT_EQ(m.v.FiltroDinamico, nullptr);
        EXPECT_EQ(m.v.PuntoDeVista.Filtro.FILTROCOORDENADASXYZ, 0);
        EXPECT_EQ(Dibujo(m.v), antes);
        BorraPendientes();
    }
}

TEST(FiltroDinamicoVisor, DobleClicSinFormulario)
{
    // Plane structure, no nodes: the host's double click. Spatial, off every bar: nothing.
    {
        Montaje m;
        m.e.ESTRUCTURAESPACIAL = false;
        m.DobleClicEnBarra0();
        EXPECT_EQ(m.doblesClics, 1);
        EXPECT_EQ(m.v.FiltroDinamico, nullptr);
    }
    {
        Visor v;
        int dobles = 0;
        v.OnDblClick = [&](TRizivOZU& quien) {
            EXPECT_EQ(&quien, &v);
            ++dobles;
        };
        v.DobleClic();
        EXPECT_EQ(dobles, 1);
        v.OnDblClick = nullptr;
        v.DobleClic();  // no host event set
    }
    {
        Montaje m;
        m.Pulsa(-0.7, -0.5, 0);  // beyond the ends of every bar
        m.v.DobleClic();
        EXPECT_EQ(m.doblesClics, 0);
        EXPECT_EQ(m.v.FiltroDinamico, nullptr);
    }
}

TEST(FiltroDinamicoVisor, ElVisorPuedeIrseConElFormularioAbierto)
{
    // Destroyed while the form is open: the form goes with it.
    {
        auto* m = new Montaje;
        m->DobleClicEnBarra0();
        QPointer<F> f = m->v.FiltroDinamico;
        ASSERT_FALSE(f.isNull());
        delete m;
        EXPECT_TRUE(f.isNull());
        BorraPendientes();
    }
    // Destroyed after the form finished but before the form was let go.
    {
        auto* m = new Montaje;
        m->DobleClicEnBarra0();
        QPointer<F> f = m->v.FiltroDinamico;
        f->AceptarButton->click();
        delete m;
        BorraPendientes();
        EXPECT_TRUE(f.isNull());
    }
    // A form destroyed by someone else is forgotten; the next double click opens a new one.
    {
        Montaje m;
        m.DobleClicEnBarra0();
        delete m.v.FiltroDinamico;
        EXPECT_EQ(m.v.FiltroDinamico, nullptr);
        m.DobleClicEnBarra0();
        EXPECT_NE(m.v.FiltroDinamico, nullptr);
    }
}

TEST(FiltroDinamicoVisor, ConfiguraGrabaSoloConAceptar)
{
    for (bool aceptar : {false, true}) {
        SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
        TRizivOZU visor;
        visor.Ajustes.TamanoNudos = 4;
        visor.Ajustes.Graba();
        // The dialog is modal: answer it from the loop it runs.
        QTimer::singleShot(0, &visor, [&] {
            auto* f = visor.findChild<TTrazelCFGFormulario*>();
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->isModal());
            f->TamNudosScrollBar->setValue(10);
            (aceptar ? f->Aceptar : f->Cancelar)->click();
        });
        EXPECT_EQ(visor.Configura(), aceptar ? plataforma::mrOk : plataforma::mrCancel);
        EXPECT_EQ(visor.findChild<TTrazelCFGFormulario*>(), nullptr);  // freed in every case
        EXPECT_EQ(visor.Ajustes.TamanoNudos, aceptar ? 10 : 4);
        EXPECT_EQ(TTrazelRizivOZU().TamanoNudos, aceptar ? 10 : 4);  // what the store holds
    }
}
