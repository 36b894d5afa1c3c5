// Pictures of the real window under a virtual X display, for a person to look
// at: a drawing, a rubber line from the first point of DIST, and the rectangle
// of a zoom window. Written to the test's own folder (RutaCaptura).
#include "cad/editor/dialogos/CapasF.h"
#include "cad/editor/dialogos/EdEntidad.h"
#include "cad/editor/dialogos/EdPresentacionF.h"
#include "cad/editor/dialogos/Estilos.h"
#include "cad/editor/dialogos/Impresor.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "platform/base/Ejecutor.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Impresora.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using namespace cad;
using namespace pruebas;

namespace {

void Captura(QWidget* w, const std::string& nombre) {
    QCoreApplication::processEvents();
    const QPixmap imagen = w->grab();
    EXPECT_FALSE(imagen.isNull());
    EXPECT_TRUE(imagen.save(QString::fromStdString(RutaCaptura(nombre).string())));
}

}  // namespace

TEST(Capturas, DibujoBandaElasticaYVentanaDeZoom) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()}, 1000, 700);
    Captura(a.ventana.get(), "quillar_dibujo.png");
    // The pointer moved to (75, 35) while "Hasta :" waits: a rubber line from (20, 20).
    auto MueveA = [&](double x, double y) {
        return [&a, x, y] { a.Raton(QEvent::MouseMove, ArnesQuillar::Pixel({x, y}), Qt::NoButton); };
    };
    a.Teclas("20,20 ").Hace(MueveA(75, 35)).Hace([&] { Captura(a.ventana.get(), "quillar_banda.png"); }).Teclas("\xFF");
    a.Escribe("dist\r");
    a.Teclas("15,60 ").Hace(MueveA(60, 25)).Hace([&] { Captura(a.ventana.get(), "quillar_zoom.png"); }).Teclas("\xFF");
    a.Escribe("zoom\r");
    EXPECT_TRUE(a.guion.empty());
}

// The drawings the main program writes (schematic, node details, plans), when
// their DXF files stand in the folder LIGNOVA_CAPTURAS names (where the main
// program's tests copy them): each opened as its argument.
TEST(Capturas, DibujosDelProgramaPrincipal) {
    const char* carpeta = std::getenv("LIGNOVA_CAPTURAS");
    if (!carpeta) GTEST_SKIP() << "sin LIGNOVA_CAPTURAS";
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (e.path().extension() != ".dxf") continue;
        SCOPED_TRACE(e.path().string());
        ArnesQuillar a({e.path().string()}, 1000, 700);
        EXPECT_GT(NUMERO_ENTIDADES(), 0);
        EXPECT_EQ(a.Titulo(), "Quillar - " + e.path().string());
        Captura(a.ventana.get(), "quillar_" + e.path().stem().string() + ".png");
    }
}

// A plan with a fillet made at one corner and a selection in progress: the
// picked entities drawn in the highlight colour (colour value 2, nearly black)
// over the coloured layers while ERASE waits for more.
TEST(Capturas, EmpalmeYSeleccionResaltada) {
    ArnesQuillar a({}, 1000, 700);
    const int muros = CAPAS().AnadeCapa("MUROS", 0x0000FF, 1, 2, 1);
    const int huecos = CAPAS().AnadeCapa("HUECOS", 0xFF0000, 1, 2, 1);
    PON_VENTANA({0, 0}, {100, 70});
    for (const auto& l : {std::array<double, 4>{10, 10, 60, 10}, {60, 10, 60, 50}, {60, 50, 10, 50}, {10, 50, 10, 10}}) {
        LINEAD linea({l[0], l[1]}, {l[2], l[3]});
        linea.Capa = muros;
        ALMACENA_ENTIDAD(linea);
    }
    CIRCULOD c;
    c.Centro = {35, 30}, c.Radio = 8, c.Capa = huecos;
    ALMACENA_ENTIDAD(c);
    REDIBUJA_DIBUJO(0);
    a.Designa(40, 10).Designa(60, 30).Teclas("6 ");
    a.Escribe("empalme\r");
    Captura(a.ventana.get(), "quillar_empalme.png");
    a.Designa(35, 38).Designa(10, 30).Hace([&] { Captura(a.ventana.get(), "quillar_empalme_seleccion.png"); }).Teclas("\xFF");
    a.Escribe("borra\r");
    EXPECT_TRUE(a.guion.empty());
    EXPECT_EQ(NUMERO_ENTIDADES(), 6);  // the fillet's arc
}

// The print preview at 1:1 on an A4 page, the layer dialog with its colour
// selector, and the style picker, each opened from its menu or bar.
TEST(Capturas, VistaPreliminarCapasYEstilos) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()}, 1000, 700);
    plataforma::FijaMetricasImpresora(plataforma::MetricasPagina{4960, 7014, 600, 600});
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TImpresoraForma*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->EligeEscala(2);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        Captura(f, "quillar_preliminar.png");
        f->Button2->click();
    });
    a.ventana->Imprimir1->trigger();
    plataforma::FijaMetricasImpresora(std::nullopt);

    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TCapasForma*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        Captura(f, "quillar_capas.png");
        QTimer::singleShot(0, [] {
            auto* c = dynamic_cast<TColoresForma*>(QApplication::activeModalWidget());
            ASSERT_NE(c, nullptr);
            c->Celdas[16]->click();
            Captura(c, "quillar_colores.png");
            c->Aceptar->click();
        });
        f->ImageColorDblClick();
        f->Button2->click();
    });
    a.ventana->ColorCapaClick();

    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TEstilosF*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        Captura(f, "quillar_estilos.png");
        f->Button3->click();
        f->Button3->click();
        Captura(f, "quillar_estilos3.png");
        f->Cancelar->click();
    });
    a.ventana->Acciones["Estilo1"]->trigger();
}

// On the real window under the virtual display: a drawing opened, given a new
// layer, saved under another name, reopened from the recent files and printed
// into a PDF file that qpdf accepts.
TEST(Capturas, AbrirEditarGuardarReabrirEImprimir) {
    ArnesQuillar a({}, 1000, 700);
    const fs::path plano = a.carpeta / "plano.dxf", copia = a.carpeta / "copia.dxf", pdf = a.carpeta / "copia.pdf";
    fs::copy_file(DatosPrueba("plano.dxf"), plano);
    plataforma::DialogoFichero::Responde({plano.string()});
    a.ventana->Abre1->trigger();
    const int entidades = NUMERO_ENTIDADES();
    ASSERT_GT(entidades, 0);
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TCapasForma*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Nombre->setText("MUROS");
        f->Button1->click();
    });
    a.ventana->ListaCapasChange(a.ventana->ListaCapas->count() - 1);
    plataforma::DialogoFichero::Responde({copia.string()});
    a.ventana->SalvaComo1->trigger();
    a.ventana->Nuevo1->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    a.ventana->Ultimo[0]->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), entidades);
    EXPECT_GE(CAPAS().BuscaCapa("MUROS"), 0);
    EXPECT_EQ(a.Titulo(), "Quillar - " + copia.string());
    plataforma::ImpresoraActual().destino = pdf.string();
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TImpresoraForma*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Button1->click();
        f->Button2->click();
    });
    a.ventana->Imprimir1->trigger();
    plataforma::ImpresoraActual().destino.clear();
    EXPECT_TRUE(plataforma::Ejecuta({"qpdf", "--check", pdf.string()}).Correcto());
    Captura(a.ventana.get(), "quillar_reabierto.png");
}

// The entity editors that "Editar Entidad" opens: a line's and a presentation's.
TEST(Capturas, EditoresDeEntidad) {
    ArnesQuillar a({}, 1000, 700);
    LINEAD linea({10, 10}, {60, 10});
    const int l = ALMACENA_ENTIDAD(linea);
    PRESENTACIOND presentacion;
    presentacion.Punto = {20, 30};
    presentacion.Indice = 2;
    const int p = ALMACENA_ENTIDAD(presentacion);
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TEditaEntidadF*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        Captura(f, "quillar_editor_entidad.png");
        f->Cancelar->click();
    });
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[l]), 0);
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<TEditaPresentacionF*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Indice->text(), "2");
        Captura(f, "quillar_editor_presentacion.png");
        f->Button2->click();
    });
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[p]), 0);
}
