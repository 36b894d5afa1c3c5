// The layer bar and its dialog, the style picker, the entity editors, the
// named views, the aperture and snap mode, the phase menu and its dialogs,
// and the about box; modal forms are answered from the message loop.
#include "cad/editor/nucleo/Powerpoint.h"
#include "cad/editor/ordenes/Vistas.h"
#include "cad/editor/dialogos/Acerca.h"
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/CapasF.h"
#include "cad/editor/dialogos/EdEntidad.h"
#include "cad/editor/dialogos/Estilos.h"
#include "cad/editor/dialogos/Reestructura.h"
#include "cad/editor/dialogos/TipoLinF.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "cad/editor/nucleo/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <cstdlib>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using namespace cad;
using namespace pruebas;
using plataforma::Respuesta;

namespace {

// Runs 'accion' on the modal form of class T that the next call opens.
template <typename T, typename F>
void AlAbrir(F accion, bool* visto = nullptr) {
    // A zero timer fires on the next turn of an event loop, which here is the loop the modal form
    // runs while it blocks its caller. AlAbrir must therefore be called just before the call that
    // opens the form, and one call serves one form. The action is copied into the timer, but
    // whatever it captures by reference has to live until the form has closed.
    QTimer::singleShot(0, [accion, visto] {
        auto* f = dynamic_cast<T*>(QApplication::activeModalWidget());
        // A fatal assertion returns from the enclosing function, so it ends this callback and not
        // the test that queued it.
        ASSERT_NE(f, nullptr);
        if (visto) *visto = true;
        accion(*f);
    });
}

std::string Texto(const QString& s) { return plataforma::DeQString(s); }

// Plain counters at file level, set to zero by the constructor of OrdenesFaseContadas. The comma
// expression counts the call and then yields 0 as the command's result.
int AvanzadasPrueba = 0, RetrocedidasPrueba = 0;
int AvanzaPrueba() { return ++AvanzadasPrueba, 0; }
int RetrocedePrueba() { return ++RetrocedidasPrueba, 0; }

}  // namespace

TEST(BarraDeCapas, NuevaCapaElegirYCancelar) {
    ArnesQuillar a;
    QComboBox* lista = a.ventana->ListaCapas;
    // The list holds one entry for each layer, at the layer's own index, and "Nueva capa" behind
    // them. With one layer that entry is at 1; once MUROS exists it moves to 2. Passing its index
    // to ListaCapasChange opens the dialog.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(Texto(lista->itemText(1)), "Nueva capa");
    AlAbrir<TCapasForma>([](TCapasForma& f) {
        EXPECT_TRUE(f.Nombre->text().isEmpty());
        f.Nombre->setText("MUROS");
        // Colours keep red in the low byte, so 0x0000FF is red and the swatch's style sheet below
        // reads rgb(255,0,0).
        f.ColorElegido = 0x0000FF;
        // The line thickness of a new layer starts at 1, so one step up stores 2. The printing
        // thickness is a separate value and stays 1.
        f.CSpinButton1UpClick();
        f.Button1->click();
    });
    a.ventana->ListaCapasChange(1);
    const TCAPAS& capas = CAPAS();
    ASSERT_EQ(capas.NumeroCapas(), 2);
    EXPECT_EQ(capas.DaNombre(1), "MUROS");
    EXPECT_EQ(capas.DaColor(1), 0x0000FF);
    EXPECT_EQ(capas.DaGrosor(1), 2);
    EXPECT_EQ(capas.DaGrosorImpresion(1), 1);
    EXPECT_EQ(DibujoActual().CAPA_ACTUAL, 1);
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(Texto(lista->itemText(1)), "MUROS");
    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_NE(a.ventana->ColorCapa->styleSheet().indexOf("rgb(255,0,0)"), -1);
    // Cancelled, or an empty name: the layer chosen last stays.
    a.ventana->ListaCapasChange(0);
    AlAbrir<TCapasForma>([](TCapasForma& f) { f.Button2->click(); });
    a.ventana->ListaCapasChange(2);
    AlAbrir<TCapasForma>([](TCapasForma& f) { f.Button1->click(); });
    a.ventana->ListaCapasChange(2);
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_EQ(DibujoActual().CAPA_ACTUAL, 0);
    // A name the drawing has: that layer, redefined and selected; no entry naming nothing.
    AlAbrir<TCapasForma>([](TCapasForma& f) {
        // Layer names are matched without regard to case: "muros" finds MUROS, so the drawing
        // keeps two layers and the list three entries.
        f.Nombre->setText("muros");
        f.Button1->click();
    });
    a.ventana->ListaCapasChange(2);
    EXPECT_EQ(capas.NumeroCapas(), 2);
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_EQ(DibujoActual().CAPA_ACTUAL, 1);
}

TEST(BarraDeCapas, EditarLaCapaActual) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    ASSERT_GE(CAPAS().NumeroCapas(), 2);
    a.ventana->ListaCapasChange(1);
    ASSERT_EQ(DibujoActual().CAPA_ACTUAL, 1);
    // The index is kept in a local because accepting the dialog sets the current layer back to 0.
    // The colour and thickness checks after it would otherwise read layer 0 instead of the edited
    // one.
    const int capa = DibujoActual().CAPA_ACTUAL;
    // A layer may hold a negative thickness. The dialog shows its magnitude, 3, and accepting the
    // form writes that positive value back.
    CAPAS().PonGrosor(capa, -3);
    AlAbrir<TCapasForma>([](TCapasForma& f) {
        EXPECT_EQ(f.Espesor->text(), "3");
        f.ColorElegido = 0x00FF00;
        f.Button1->click();
    });
    a.ventana->ColorCapaClick();
    EXPECT_EQ(CAPAS().DaColor(capa), 0x00FF00);
    EXPECT_EQ(CAPAS().DaGrosor(capa), 3);
    EXPECT_EQ(DibujoActual().CAPA_ACTUAL, 0);
    EXPECT_EQ(a.ventana->ListaCapas->currentIndex(), 0);
    EXPECT_NE(a.ventana->ColorCapa->styleSheet().indexOf("rgb(0,255,0)"), -1);
}

TEST(DialogoDeCapas, EspesorTamanoYColor) {
    ArnesQuillar a;
    TCapasForma f(a.ventana.get());
    // The thickness is held between 1 and 10: a step down from 1 has no effect, and twelve steps
    // up from there stop at 10 instead of reaching 13.
    f.CSpinButton1DownClick();
    EXPECT_EQ(f.Espesor->text(), "1");
    for (int i = 0; i < 12; ++i) f.CSpinButton1UpClick();
    EXPECT_EQ(f.Espesor->text(), "10");
    // The dash length changes at once, kept after "&Cancelar".
    f.TamanowwDBSpinEdit->setValue(25);
    f.Button2->click();
    EXPECT_EQ(DibujoActual().TamanoTrazo, 25);
    // The colour selector: Cancel keeps the colour, a cell and "Aceptar" take it.
    f.ColorElegido = 0x123456;
    AlAbrir<TColoresForma>([](TColoresForma& c) {
        // Clicking a cell only marks a choice inside the selector. The caller's colour changes
        // when the selector is accepted, so after Cancel it is still 0x123456.
        c.Celdas[16]->click();
        c.Cancelar->click();
    });
    f.ImageColorDblClick();
    EXPECT_EQ(f.ColorElegido, 0x123456u);
    AlAbrir<TColoresForma>([](TColoresForma& c) {
        c.Celdas[16]->click();  // #FF0000
        c.Aceptar->click();
    });
    f.ImageColorDblClick();
    EXPECT_EQ(f.ColorElegido, 0x0000FFu);
    EXPECT_EQ(f.ImageColor->Imagen().pixel(5, 5), qRgb(255, 0, 0));
    // The line type: a solid swatch for 0; the picker's choice.
    AlAbrir<TTipoLineaForma>([](TTipoLineaForma& t) {
        EXPECT_EQ(t.TipoElegido, 0);
        t.CClick(t.Dash);
        t.Button1->click();
    });
    f.ImageLineaDblClick();
    EXPECT_EQ(f.TipoLineaElegido, 2);
    const QImage linea = f.ImageLinea->Imagen();
    // Counts the white pixels along the middle row of the swatch. The gaps of a dashed line let
    // the white ground through, where a solid line would cover it.
    int blancos = 0;
    for (int x = 0; x < linea.width(); ++x) blancos += linea.pixel(x, linea.height() / 2) == qRgb(255, 255, 255);
    EXPECT_GT(blancos, 10);  // dashed
}

TEST(SelectorDeEstilos, PaginasYEleccion) {
    ArnesQuillar a;
    ASSERT_EQ(ESTILOS().NumeroEstilos(), 1);
    TEstilosF f(a.ventana.get());
    EXPECT_EQ(f.Seleccionada, 21);  // STANDARD, as the current style is named
    // The picker opens on its first page, with the way back disabled, even though the selected
    // font, number 21, lies on a later page.
    EXPECT_FALSE(f.Button4->isEnabled());
    f.Button3->click();
    f.Button3->click();
    EXPECT_FALSE(f.Button3->isEnabled());
    int visibles = 0;
    // The form is never shown in this test, so isVisible() would be false for every sample.
    // isVisibleTo(&f) tells instead whether the sample would appear if the form did.
    for (int q = 1; q <= FUENTES_POR_PAGINA; ++q) visibles += f.Imagenes[static_cast<size_t>(q)]->isVisibleTo(&f);
    EXPECT_EQ(visibles, 4);
    EXPECT_EQ(Texto(f.Etiquetas[1]->text()), "SYMETEO");
    EXPECT_EQ(Texto(f.Etiquetas[4]->text()), "ARIAL");
    EXPECT_TRUE(f.Etiquetas[5]->text().isEmpty());
    // The drawing began with a single style, and paging to the end of the picker has brought it to
    // 28, the 24 fonts of the earlier pages plus the 4 on this one.
    EXPECT_EQ(ESTILOS().NumeroEstilos(), 28);
    // The sample is drawn (TXT; ARIAL has no vector glyphs of its own).
    const QImage muestra = f.Imagenes[3]->Imagen();
    int tinta = 0;
    for (int y = 0; y < muestra.height(); ++y)
        for (int x = 0; x < muestra.width(); ++x) tinta += muestra.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(tinta, 20);
    // Samples are numbered from 1 within the page, while Seleccionada counts through all pages.
    // With 24 fonts before this page, sample 3 is 24 + 3 = 27 and sample 2 is 26. A single click
    // selects; a double click also accepts the form.
    f.Panel1Click(f.Imagenes[3]);
    EXPECT_EQ(f.Seleccionada, 27);
    f.Panel1DblClick(f.Imagenes[2]);
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(f.Seleccionada, 26);
    // From the menu: the chosen font's style becomes current.
    AlAbrir<TEstilosF>([](TEstilosF& e) {
        e.Panel1DblClick(e.Imagenes[9]);  // ISO
    });
    a.ventana->Acciones["Estilo1"]->trigger();
    EXPECT_EQ(ESTILOS().DaNombre(DibujoActual().ESTILO_ACTUAL), "ISO");
}

TEST(Editores, EntidadFaseYHandle) {
    ArnesQuillar a;
    LINEAD l({0.0, 0.0}, {1.0, 1.0});
    l.Handle = 255;
    l.Fase = 3;
    const int i = ALMACENA_ENTIDAD(l);
    // A phase below 1 or one that is not a number is stored as 1, so the three inputs give the
    // same result. The duration accepts a leading blank.
    for (const char* fase : {"0", "-4", "x"}) {
        AlAbrir<TEditaEntidadF>([fase](TEditaEntidadF& f) {
            EXPECT_EQ(Texto(f.Label2->text()), "Handle :255");
            EXPECT_EQ(f.FaseEdit->text(), "3");
            f.FaseEdit->setText(fase);
            f.DuracionEdit->setText(" 40");
            f.Aceptar->click();
        });
        EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[i]), 1);
        EXPECT_EQ(DibujoActual()[i]->Fase, 1) << fase;
        EXPECT_EQ(DibujoActual()[i]->Duracion, 40);
        // Puts the phase back to 3, because the form of the next round is expected to show 3
        // again.
        DibujoActual()[i]->Fase = 3;
    }
    // Cancel changes nothing; an insert has no editor.
    AlAbrir<TEditaEntidadF>([](TEditaEntidadF& f) {
        f.FaseEdit->setText("9");
        f.Cancelar->click();
    });
    // The editor returns 1 when the entity was changed and 0 when the form was cancelled or there
    // is nothing to edit. No AlAbrir is queued for the insert and the null pointer, since a form
    // opened there would wait with nobody to answer it.
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[i]), 0);
    EXPECT_EQ(DibujoActual()[i]->Fase, 3);
    INSERTD insercion;
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(&insercion), 0);
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(nullptr), 0);
}

// EDENTIDAD picks one entity and opens the editor that fits it; an empty pick
// changes nothing.
TEST(Editores, EdentidadAbreElEditorDeLaEntidadDesignada) {
    ArnesQuillar a({}, 1000, 700);
    // Sets the world window so that the line lies in view; the pick at (30, 10) then falls on the
    // line, which runs from x = 10 to x = 60 at y = 10.
    PON_VENTANA({0, 0}, {100, 70});
    LINEAD linea({10, 10}, {60, 10});
    const int i = ALMACENA_ENTIDAD(linea);
    REDIBUJA_DIBUJO(0);
    // The editor opens only once the pick is made: wait for it.
    auto* reloj = new QTimer;
    // A repeating timer is used because a single shot would fire in the loop that waits for the
    // pick, before the form exists. It stops itself at the first match, ahead of the click, so
    // that it acts once. deleteLater is needed since the timer is still emitting its own signal
    // here.
    QObject::connect(reloj, &QTimer::timeout, [reloj] {
        if (auto* f = dynamic_cast<TEditaEntidadF*>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            f->FaseEdit->setText("5");
            f->Aceptar->click();
        }
    });
    reloj->start(5);
    // The pick is supplied before the command is typed: Escribe runs the command through to its
    // end, so whatever the command asks for must already be waiting. The same order holds for
    // Teclas in the tests below.
    a.Designa(30, 10);
    a.Escribe("edentidad\r");
    EXPECT_EQ(DibujoActual()[i]->Fase, 5);
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    // This is the empty pick. The phase stays 5 and the undo level stays 1, because a command that
    // changed nothing leaves no new level behind.
    a.Teclas("\xFF");
    a.Escribe("edentidad\r");
    EXPECT_EQ(DibujoActual()[i]->Fase, 5);
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
}

TEST(Editores, TextoConComaDecimalYCancelar) {
    ArnesQuillar a;
    // The decimal separator is shared by the whole process. The test keeps the old one and puts it
    // back at the end, so that later tests read and write numbers as before.
    const char separador = plataforma::SeparadorDecimal();
    plataforma::FijaSeparadorDecimal(',');
    TEXTOD t;
    t.AsignaMensaje("HOLA");
    t.Altura = 2.5f;
    // The combo lists fonts, not styles. A style called RARO has no font of that name, so nothing
    // is selected, and accepting the form in that state gives the text the STANDARD style.
    t.Estilo = ESTILOS().AnadeEstilo("RARO", "");
    const int i = ALMACENA_ENTIDAD(t);
    AlAbrir<TEditaTextoF>([](TEditaTextoF& f) {
        EXPECT_EQ(f.Altura->text(), "2,5");
        EXPECT_EQ(f.EstilosCombo->currentIndex(), -1);  // no font is named RARO
        f.Edit1->setText("ADIOS");
        f.Altura->setText("1,5");
        f.Aceptar->click();
    });
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[i]), 1);
    auto* texto = static_cast<TEXTOD*>(DibujoActual()[i]);
    EXPECT_EQ(texto->DaMensaje(), "ADIOS");
    EXPECT_EQ(texto->Altura, 1.5f);
    EXPECT_EQ(ESTILOS().DaNombre(texto->Estilo), "STANDARD");
    // Bad text: "&Aceptar" keeps the form open; "&Cancelar" reads nothing.
    bool abierta = false;
    AlAbrir<TEditaTextoF>([&abierta](TEditaTextoF& f) {
        f.Altura->setText("abc");
        // The number is checked on accepting, and a bad one shows a message and leaves the form
        // open. The second click, on Cancelar, is what lets the modal call return, now with 0 and
        // the entity unchanged.
        f.Aceptar->click();
        abierta = f.isVisible();
        f.Cancelar->click();
    });
    EXPECT_EQ(EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[i]), 0);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(texto->Altura, 1.5f);
    EXPECT_EQ(a.notificador.mostrados.back().texto, "'abc' no es un n\xFAmero v\xE1lido");
    plataforma::FijaSeparadorDecimal(separador);
}

TEST(Vistas, AlmacenarRedefinirYElegir) {
    ArnesQuillar a;
    // A view is stored as a centre and half sizes. From 0 to 100 by 0 to 50 the centre is (50,
    // 25), half the width is 50 and half the height 25.
    DibujoActual().VentanaMundo = {0.0f, 0.0f, 100.0f, 50.0f};
    a.Teclas("Planta\r");
    a.Escribe("av\r");
    ASSERT_EQ(VISTAS().NumeroVistas(), 1);
    const VISTA_BASICA* v = VISTAS().DaVista(0);
    EXPECT_EQ(v->Nombre, "Planta");
    EXPECT_EQ(v->CentroX, 50.0f);
    EXPECT_EQ(v->CentroY, 25.0f);
    EXPECT_EQ(v->MitadAncho, 50.0f);
    EXPECT_EQ(v->MitadAlto, 25.0f);
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    // A different window is set first, so that a redefinition would show: its centre would be 5.
    // Names are matched without regard to case, so "PLANTA" raises the question, and the answer
    // "No" keeps 50.
    DibujoActual().VentanaMundo = {0.0f, 0.0f, 10.0f, 10.0f};
    a.notificador.respuestas = {Respuesta::No};
    a.Teclas("PLANTA\r");
    a.Escribe("av\r");
    EXPECT_EQ(a.notificador.mostrados.back().texto, "La vista existe, redefinir");
    EXPECT_EQ(VISTAS().DaVista(0)->CentroX, 50.0f);
    // The dialog: "Almacenar" follows the name; choosing a view zooms to it.
    AlAbrir<TVistasF>([](TVistasF& f) {
        EXPECT_EQ(f.ComboBox1->count(), 1);
        EXPECT_FALSE(f.Button3->isEnabled());
        f.Edit1->setText("Alzado");
        EXPECT_TRUE(f.Button3->isEnabled());
        f.Edit1->clear();
        EXPECT_FALSE(f.Button3->isEnabled());
        f.ComboBox1->setCurrentIndex(0);
        // Setting the index from code does not emit the signal Qt sends for a user's choice, so
        // the handler is called directly. It also closes the form, as nothing else in this
        // callback does.
        f.ComboBox1Change();
    });
    a.Escribe("vista\r");
    // The view's window, from its lower-left corner, widened to the area's shape.
    const VENTANA_MUNDO& w = DibujoActual().VentanaMundo;
    EXPECT_EQ(w.XMIN, 0.0f);
    EXPECT_EQ(w.YMIN, 0.0f);
    EXPECT_GE(w.XMAX, 100.0f);
    EXPECT_GE(w.YMAX, 50.0f);
    // Only one side grows to fit the area's shape, so one of the two upper limits stays exact. In
    // an area of 4 by 3, for instance, a view of 100 by 50 would become 100 by 75.
    EXPECT_TRUE(w.XMAX == 100.0f || w.YMAX == 50.0f);
}

TEST(Ajustes, AperturaYModoDeDesignacion) {
    ArnesQuillar a;
    struct Caso {
        const char* respuesta;
        int esperado;
    };
    // The cases build on each other. 1 and 51 lie outside the accepted range of 2 to 50 and leave
    // the initial 10 in place; the two limits are accepted; an empty answer keeps the value of the
    // case before it, 50.
    for (const Caso& c : {Caso{"1", 10}, Caso{"51", 10}, Caso{"2", 2}, Caso{"50", 50}, Caso{"", 50}}) {
        a.Teclas(std::string(c.respuesta) + " ");
        a.Escribe("apertura\r");
        EXPECT_EQ(EDITOR().AnchoApertura, c.esperado) << c.respuesta;
        EXPECT_EQ(EDITOR().AltoApertura, c.esperado) << c.respuesta;
    }
    EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    // Option n of the form stands for bit n - 1, and option 0 for no mode. The value 1 | 4 | 128
    // has bits 0, 2 and 7 set, and the form shows the highest, 7 + 1 = 8. Accepting stores that
    // bit alone, 128, and drops the other two.
    DibujoActual().MODO_REFERENCIA = 1 | 4 | 128;
    AlAbrir<TRefentF>([](TRefentF& f) {
        EXPECT_EQ(f.Elegido(), 8);  // Perpendicular, the highest bit
        f.Button1->click();
    });
    a.Escribe("refent\r");
    EXPECT_EQ(DibujoActual().MODO_REFERENCIA, 128);
    AlAbrir<TRefentF>([](TRefentF& f) {
        f.Elige(0);
        f.Button1->click();
    });
    a.Escribe("refent\r");
    EXPECT_EQ(DibujoActual().MODO_REFERENCIA, 0);
    AlAbrir<TRefentF>([](TRefentF& f) {
        // Option 3 would store 4 if accepted. The mode is 0 before this form opens, so a cancel
        // that still wrote its choice would be noticed.
        f.Elige(3);
        f.Button2->click();
    });
    a.Escribe("refent\r");
    EXPECT_EQ(DibujoActual().MODO_REFERENCIA, 0);
}

TEST(Ajustes, VelocidadYEstiloDelPunto) {
    struct Caso {
        int valor, esperado;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{25, 20, "Valor :20"}, Caso{35, 35, "Valor :35"}, Caso{0, 0, "Valor :0"}}) {
        TVelAnima_F f(c.valor, nullptr);
        EXPECT_EQ(f.Valor, c.esperado);
        EXPECT_EQ(Texto(f.Mensaje->text()), c.mensaje);
    }
    // The bar counts in tens: position 100 reads 1000, and position 4 further down is stored as
    // 40.
    TVelAnima_F f(0, nullptr);
    f.TrackBar1->setValue(100);
    EXPECT_EQ(Texto(f.Mensaje->text()), "Valor :1000");
    TEstiloPuntoFormulario p(nullptr);
    // The point size is held between 1 and 50, so 80 becomes 50 and 0 becomes 1.
    p.UpDown1->setValue(80);
    EXPECT_EQ(p.UpDown1->value(), 50);
    p.UpDown1->setValue(0);
    EXPECT_EQ(p.UpDown1->value(), 1);
    ArnesQuillar a;
    DibujoActual().EstiloPunto = 34, DibujoActual().MedidaPunto = 2;
    AlAbrir<TEstiloPuntoFormulario>([](TEstiloPuntoFormulario& e) {
        EXPECT_TRUE(e.CheckBox1->isChecked());
        EXPECT_EQ(e.UpDown1->value(), 2);
        e.CheckBox1->setChecked(false);
        e.UpDown1->setValue(7);
        e.Button1->click();
    });
    a.ventana->Acciones["Tamaodelpunto1"]->trigger();
    EXPECT_EQ(DibujoActual().EstiloPunto, 0);
    EXPECT_EQ(DibujoActual().MedidaPunto, 7);
    // The speed from the hidden phase menu: a whole number in, the dialog's value back.
    EDITOR().PartesAnimacion = 25.7f;
    AlAbrir<TVelAnima_F>([](TVelAnima_F& v) {
        EXPECT_EQ(v.Valor, 20);
        v.TrackBar1->setValue(4);
        v.Button1->click();
    });
    a.ventana->Acciones["Ajustaranimacin1"]->trigger();
    EXPECT_EQ(EDITOR().PartesAnimacion, 40.0f);
}

// The phase commands counted by the test while it lasts; the program's own
// routines are put back at its end, however it ends, for the tests after it.
struct OrdenesFaseContadas {
    OrdenesFaseContadas() {
        AvanzadasPrueba = RetrocedidasPrueba = 0;
        RegistraOrden("AVANZAFASE", "", AvanzaPrueba, false);
        RegistraOrden("RETROCEDEFASE", "", RetrocedePrueba, false);
    }
    ~OrdenesFaseContadas() {
        RegistraOrden("AVANZAFASE", "", AVANZA_FASE, false);
        RegistraOrden("RETROCEDEFASE", "", RETROCEDE_FASE, false);
    }
};

TEST(Fases, AtajosConElMenuOcultoEInsertarFase) {
    ArnesQuillar a;
    // Declared after the harness, so it is destroyed first and the program's own routines are back
    // in place before the window goes.
    const OrdenesFaseContadas contadas;
    QWidget* menuFases = nullptr;
    for (QAction* m : a.ventana->menuBar()->actions())
        if (m->menu() && m->menu()->objectName() == "Fases2") {
            menuFases = m->menu();
            EXPECT_FALSE(m->isVisible());
        }
    ASSERT_NE(menuFases, nullptr);
    // Qt delivers a window's shortcuts only while that window is active, so it is activated before
    // the keys are sent.
    a.ventana->activateWindow();
    QTest::keyClick(a.ventana.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(a.ventana.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(AvanzadasPrueba, 1);
    EXPECT_EQ(RetrocedidasPrueba, 1);

    struct Caso {
        const char* texto;
        std::vector<int> esperado;
    };
    // The phase given is the one to insert before: with "3", phases 1 and 2 stay while 3 and 4
    // become 4 and 5. A blank answer inserts nothing. Zero or a text that is not a number counts
    // as 1 and moves every phase up by one.
    const Caso casos[] = {{"3", {1, 2, 4, 5}}, {"", {1, 2, 3, 4}}, {"  ", {1, 2, 3, 4}},
                          {"0", {2, 3, 4, 5}}, {"x", {2, 3, 4, 5}}};
    for (const Caso& c : casos) {
        // Each case starts from an emptied drawing, because the previous one has shifted the
        // phases of its points.
        BORRA_DIBUJO();
        for (int fase = 1; fase <= 4; ++fase) {
            PUNTOD p;
            p.Fase = fase;
            ALMACENA_ENTIDAD(p);
        }
        DibujoActual().FASE_MAXIMA = 4;
        AlAbrir<TInsertarFasesF>([&c](TInsertarFasesF& f) {
            EXPECT_EQ(f.FasesActualesEdit->text(), "4");
            f.InsertarAntesFaseEdit->setText(c.texto);
            f.Button1->click();
        });
        a.ventana->Acciones["Insertarfase1"]->trigger();
        std::vector<int> fases;
        for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) fases.push_back(DibujoActual()[i]->Fase);
        EXPECT_EQ(fases, c.esperado) << c.texto;
    }
    AlAbrir<TInsertarFasesF>([](TInsertarFasesF& f) {
        f.InsertarAntesFaseEdit->setText("1");
        f.Button2->click();
    });
    a.ventana->Acciones["Insertarfase1"]->trigger();
    // The last case of the loop left the phases at 2, 3, 4 and 5. If the cancelled form had still
    // inserted a phase before 1, the first entity would now have 3.
    EXPECT_EQ(DibujoActual()[1]->Fase, 2);
}

TEST(Fases, SecuenciaSubirBajarYArrastrar) {
    ArnesQuillar a;
    // Rows 10 to 13 of phase 1, with an entity of phase 2 among them.
    for (int n : {10, 11, 99, 12, 13}) {
        LINEAD l({0.0, double(n)}, {5.0, double(n)});
        l.Handle = n;
        l.Fase = n == 99 ? 2 : 1;
        ALMACENA_ENTIDAD(l);
    }
    DibujoActual().FASE_ACTUAL = 1;
    DibujoActual().FASE_MAXIMA = 2;
    TReestructura_F f(a.ventana.get());
    using V = std::vector<int>;
    // The rows show the handles of the current phase's entities in their order in the drawing. The
    // entity with handle 99 belongs to phase 2 and is left out.
    ASSERT_EQ(f.Numeros(), (V{10, 11, 12, 13}));
    EXPECT_EQ(f.PanelFase->text(), "1");
    auto Elige = [&](int fila) {
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(fila));
        f.ListView1->topLevelItem(fila)->setSelected(true);
    };
    // Plays a drag through the form's own handlers: the press notes the selected row, and the drop
    // finds its target from the centre of that row's rectangle.
    auto Suelta = [&](int desde, int hasta) {
        Elige(desde);
        f.ListView1MouseDown(0);
        const QRect r = f.ListView1->visualItemRect(f.ListView1->topLevelItem(hasta));
        f.ListView1DragDrop(r.center().x(), r.center().y());
    };
    // The dragged row takes the target's place and the rows between close the gap: 10 goes from
    // row 0 to row 2, and 11 and 12 move up. Dragging upwards works the same way in reverse, and a
    // drop on the row itself changes nothing.
    Suelta(0, 2);
    EXPECT_EQ(f.Numeros(), (V{11, 12, 10, 13}));
    Suelta(3, 0);
    EXPECT_EQ(f.Numeros(), (V{13, 11, 12, 10}));
    Suelta(1, 1);
    EXPECT_EQ(f.Numeros(), (V{13, 11, 12, 10}));
    // The entity of phase 2 keeps its place in the array.
    EXPECT_EQ(DibujoActual()[3]->Handle, 99);
    // Button2 moves the selected row up one place, so 11 passes 13. Moving the top row up, or the
    // bottom row down with Button3, leaves the order as it is.
    Elige(1);
    f.Button2->click();
    EXPECT_EQ(f.Numeros(), (V{11, 13, 12, 10}));
    Elige(0);
    f.Button2->click();
    Elige(3);
    f.Button3->click();
    EXPECT_EQ(f.Numeros(), (V{11, 13, 12, 10}));
    // One real drag with the mouse: row 0 onto row 2.
    QWidget* vista = f.ListView1->viewport();
    // The form is sized and shown before the positions are taken, because the mouse events that
    // follow use the real layout of the rows.
    f.resize(519, 473);
    f.show();
    const QPoint p0 = f.ListView1->visualItemRect(f.ListView1->topLevelItem(0)).center();
    const QPoint p2 = f.ListView1->visualItemRect(f.ListView1->topLevelItem(2)).center();
    QTest::mousePress(vista, Qt::LeftButton, {}, p0);
    // QTest::mouseMove has no parameter for a held button, so the move event is built by hand with
    // the left button down, as in a real drag. Row 0, with 11, then lands in row 2: 13, 12, 11,
    // 10.
    QMouseEvent mover(QEvent::MouseMove, QPointF(p2), vista->mapToGlobal(QPointF(p2)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(vista, &mover);
    QTest::mouseRelease(vista, Qt::LeftButton, {}, p2);
    EXPECT_EQ(f.Numeros(), (V{13, 12, 11, 10}));
    // The phase arrows stop at the ends.
    f.Button5->click();
    EXPECT_EQ(DibujoActual().FASE_ACTUAL, 1);
    f.Button6->click();
    EXPECT_EQ(f.Numeros(), (V{99}));
    // FASE_MAXIMA is 2, so a second step forward stays on phase 2, just as the step back from
    // phase 1 stayed on 1.
    f.Button6->click();
    EXPECT_EQ(DibujoActual().FASE_ACTUAL, 2);
    f.hide();
}

TEST(Acerca, CorreoDeSugerencias) {
    ArnesQuillar a;
    // A stand-in xdg-open first on PATH records its argument and answers as told.
    const fs::path bin = a.carpeta / "bin";
    fs::create_directories(bin);
    const fs::path registro = a.carpeta / "xdg.txt";
    EscribeBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + registro.string() + "'\nexit ${XDG_SALIDA:-0}\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the pointer from getenv may no longer hold the old value after
    // setenv. The original is needed at the end to restore PATH.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    TAcercaBox f(a.ventana.get());
    EXPECT_EQ(Texto(f.Label5->text()), "sugerencias@quillar.invalid");
    f.Label5Click();
    // The record is read straight after the click, which works only because the click waits for
    // the started program to end. Its exit code is needed as well, to tell success from failure.
    EXPECT_EQ(LeeBytes(registro), "mailto:sugerencias@quillar.invalid?subject=Quillar");
    EXPECT_TRUE(a.notificador.mostrados.empty());
    // An address setting stays one address, and a failure is said.
    plataforma::AlmacenRegistro().EscribeTexto(CLAVE_QUILLAR, "DireccionSugerencias", "a@b.c?body=x y");
    setenv("XDG_SALIDA", "3", 1);
    TAcercaBox g(a.ventana.get());
    g.Label5Click();
    EXPECT_EQ(LeeBytes(registro), "mailto:a@b.c%3Fbody=x%20y?subject=Quillar");
    ASSERT_FALSE(a.notificador.mostrados.empty());
    EXPECT_EQ(a.notificador.mostrados.back().texto, "No se ha podido enviar el mensaje");
    // Environment variables belong to the whole process, so both are put back for the tests that
    // run later.
    unsetenv("XDG_SALIDA");
    setenv("PATH", path.c_str(), 1);
}

// The box shows the program's picture at 65 × 57, the window carries it too.
TEST(Acerca, ElDibujoDelPrograma) {
    ArnesQuillar a;
    TAcercaBox f(a.ventana.get());
    const auto* icono = f.findChild<QLabel*>("ProgramIcon");
    ASSERT_NE(icono, nullptr);
    const QImage imagen = icono->pixmap().toImage();
    ASSERT_EQ(imagen.size(), QSize(65, 57));
    int pintados = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) pintados += qAlpha(imagen.pixel(x, y)) > 0;
    // More than 1852 of the 3705 pixels must have some opacity, so an empty or nearly transparent
    // picture of the right size does not pass.
    EXPECT_GT(pintados, 65 * 57 / 2);
    EXPECT_FALSE(a.ventana->windowIcon().isNull());
}

TEST(Rellenos, CapasYFuentes) {
    ArnesQuillar a;
    QComboBox combo;
    // Unlike the list on the layer bar, this combo has no "Nueva capa" entry, so one layer gives
    // one item.
    LlenaComboCapas(&combo, 0);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentIndex(), 0);
    LlenaComboFuentes(&combo, 0);
    EXPECT_EQ(combo.count(), NumeroFuentes());
    EXPECT_EQ(Texto(combo.currentText()), "STANDARD");
    // The second argument is a style number, and the item selected is the font with that style's
    // name. Style 0 is STANDARD; OTRO matches no font and leaves the combo without a selection.
    LlenaComboFuentes(&combo, ESTILOS().AnadeEstilo("OTRO", ""));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(Reproduccion, ImagenAlPuntoYFicherosQueNoLoSon) {
    ReiniciaQuillar();
    plataforma::LienzoImagen lienzo(40, 40);
    // The editor keeps a plain pointer to this local canvas, which is why it is set to null before
    // the test ends and the canvas is destroyed.
    EDITOR().Lienzo = &lienzo;
    EDITOR().Area.ancho = 40, EDITOR().Area.alto = 40;
    // Forty units over forty pixels make one unit one pixel. World y grows upwards and image y
    // downwards, so the point (10, 30) falls on row 40 - 30 = 10.
    DibujoActual().VentanaMundo = {0.0f, 0.0f, 40.0f, 40.0f};
    QImage foto(3, 2, QImage::Format_RGB32);
    foto.fill(qRgb(255, 0, 0));
    // One blue corner in a red picture shows a flip or a shift, which a single colour would hide.
    // Drawn at (10, 10), the 3 by 2 picture covers columns 10 to 12 and rows 10 and 11; the pixels
    // just beyond must stay white.
    foto.setPixel(0, 0, qRgb(0, 0, 255));
    const fs::path png = CarpetaTemporal() / "foto.png";
    ASSERT_TRUE(foto.save(QString::fromStdString(png.string())));
    MuestraImagen(png.string(), {10.0, 30.0});  // pixel (10, 10), unscaled
    const QImage r = lienzo.Imagen();
    EXPECT_EQ(r.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(r.pixel(12, 11), qRgb(255, 0, 0));
    EXPECT_EQ(r.pixel(13, 10), qRgb(255, 255, 255));
    EXPECT_EQ(r.pixel(10, 12), qRgb(255, 255, 255));
    // Not a picture, or a header claiming a huge one: said, nothing drawn, nothing thrown.
    const fs::path texto = CarpetaTemporal() / "nota.png";
    EscribeBytes(texto, "no soy una imagen");
    std::string bmp = "BM";
    // Appends a number low byte first, as the BMP format stores it: 54 in four bytes gives 36 00
    // 00 00 in hexadecimal.
    auto Entero = [&bmp](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // A BMP header with no pixels behind it. It claims 100000 by 100000 at 24 bits, about 30 GB,
    // so a reader that trusted these sizes would try to reserve that much memory.
    Entero(54, 4), Entero(0, 4), Entero(54, 4), Entero(40, 4), Entero(100000, 4), Entero(100000, 4), Entero(1, 2),
        Entero(24, 2), Entero(0, 24);
    const fs::path enorme = CarpetaTemporal() / "enorme.bmp";
    EscribeBytes(enorme, bmp);
    for (const fs::path& malo : {texto, enorme, CarpetaTemporal() / "falta.png"}) {
        // Cleared in each round so that the message checked below comes from this file and not
        // from the one before.
        QUILLAR().Etiqueta[1].clear();
        EXPECT_NO_THROW(MuestraImagen(malo.string(), {30.0, 30.0}));
        EXPECT_EQ(QUILLAR().Etiqueta[1], "Imagen no v\xE1lida: " + malo.string());
    }
    // The bad files were aimed at (30, 30), which is pixel (30, 10), well away from the good
    // picture, so a mark here could only come from them.
    EXPECT_EQ(lienzo.Imagen().pixel(30, 10), qRgb(255, 255, 255));
    EXPECT_EQ(MuestraPresentacion("charla.ppt", 2), 0);
    EXPECT_EQ(QUILLAR().Etiqueta[1], "Presentaci\xF3n no reproducida (no hay programa de presentaciones): charla.ppt");
    EDITOR().Lienzo = nullptr;
}

// Every caption of the menus, submenus included, keeps its accents.
TEST(Menus, LosTextosLlevanSusAcentos) {
    ArnesQuillar a;
    QStringList textos;
    // A std::function rather than auto, because the lambda calls itself by name to go down into
    // submenus.
    std::function<void(const QList<QAction*>&)> recorre = [&](const QList<QAction*>& acciones) {
        for (QAction* x : acciones) {
            textos << x->text();
            if (x->menu()) recorre(x->menu()->actions());
        }
    };
    recorre(a.ventana->menuBar()->actions());
    EXPECT_TRUE(textos.contains(plataforma::AQString("&Edici\xF3n"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains("&Edicion"));
}

// Each menu's items in order, "|" for a separator and a hidden item in
// brackets, and the "A&yuda" items reach their boxes.
TEST(Menus, ElementosEnSuOrden) {
    ArnesQuillar a;
    std::map<std::string, std::string> menus;
    std::function<void(const std::string&, QMenu*)> recorre = [&](const std::string& titulo, QMenu* m) {
        // The reference stays valid while the recursion adds other titles, since inserting into a
        // std::map does not move its existing elements. A submenu is recorded under its own title,
        // besides appearing as an item of its parent.
        std::string& t = menus[titulo];
        for (QAction* x : m->actions()) {
            std::string e = x->isSeparator() ? "|" : plataforma::DeQString(x->text());
            if (!x->isVisible()) e = "[" + e + "]";
            t += (t.empty() ? "" : ",") + e;
            if (x->menu()) recorre(plataforma::DeQString(x->text()), x->menu());
        }
    };
    for (QAction* m : a.ventana->menuBar()->actions())
        if (m->menu()) recorre(plataforma::DeQString(m->text()), m->menu());
    const std::pair<const char*, const char*> esperados[] = {
        {"&Dibujo", "&Arco,&L\xEDnea,&C\xEDrculo,&Flecha,&Insert,P&olilinea,&Punto,&Texto,&Solido,|,&DobleTangente"},
        {"&Bloques", "&Insertar bloque,&Crear bloque,|,Insertar Presentaci\xF3n,Insertar imagen"},
        {"&Edici\xF3n", "&Alarga,&Borra,&Copia,&Desplaza,&Empalme,Esca&la,Es&tira,&Gira,&Matriz,Matriz Rec&tangular,"
                        "&Paralela,Parte,&Recorta,&Simetria,&List,|,&Crear bloque,|,Editar Entidad,"
                        "Redondear polil\xEDnea,|,Des&hacer,Rehacer"},
        {"&Asiste", "&Estilo,Tama\xF1o del punto,|,&Rejilla,&Orto,&Forzcoor,|,&Definir Salto"},
        {"&Visualiza", "&Redibuja,Zoom &Limites,Zoom &Anterior,&Encuadre,Zoom &X,|,Almacena  &Vista"},
        {"A&yuda", "[Condiciones],[|],&Acerca ..."},
    };
    for (const auto& [menu, elementos] : esperados) EXPECT_EQ(menus[menu], elementos) << menu;
    // These menus are looked up by object name, which is separate from the caption, so a name has
    // to stay even when its text changes.
    for (const char* nombre : {"Dibujo1", "Edicion11", "Zoom1", "Designacion1", "Vistas1", "Fases1"})
        EXPECT_NE(a.ventana->findChild<QAction*>(nombre), nullptr) << nombre;

    // Each item opens its box modally.
    for (const auto& [accion, titulo] : {std::pair{"Acerca1", "Acerca"}, std::pair{"Condiciones1", "Condiciones"}}) {
        std::string abierta;
        // Any form is accepted here, not one given type, because the title tells which box opened.
        // Setting the modal result ends the form's loop without needing a button, and trigger()
        // then returns. If no form opens, the title stays empty and the check fails.
        QTimer::singleShot(0, [&] {
            if (auto* f = qobject_cast<plataforma::Formulario*>(QApplication::activeModalWidget())) {
                abierta = f->Titulo();
                f->FijaResultadoModal(plataforma::mrOk);
            }
        });
        // The "Condiciones" item is hidden in its menu, but its action can still be triggered and
        // opens the box.
        a.ventana->Acciones[accion]->trigger();
        EXPECT_EQ(abierta, titulo) << accion;
    }
}
