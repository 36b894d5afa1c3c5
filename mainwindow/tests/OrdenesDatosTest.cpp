// The main window's data commands and the import-and-merge editor, driven as a
// user would: file dialogs, forms and messages answered by script.
#include "mainwindow/tests/CarpetaPrueba.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FusionadorF.h"
#include "mainwindow/OrdenesPendientes.h"
#include "model/Configuracion.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"
#include "tools/formularios/MaderaF.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

plataforma::NotificadorQt& Cajas() { return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion()); }

std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (const auto& m : Cajas().mostradas) t.push_back(plataforma::DeQString(m.texto));
    return t;
}

using pruebas_ventana::Captura;

// A flat portal frame: two columns and two rafters, as LINE entities.
std::string Portico() {
    std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    const double l[4][4] = {{0, 0, 0, 6}, {20, 0, 20, 6}, {0, 6, 10, 8}, {10, 8, 20, 6}};
    for (const auto& t : l)
        s += "0\r\nLINE\r\n8\r\n0\r\n10\r\n" + std::to_string(t[0]) + "\r\n20\r\n" + std::to_string(t[1]) +
             "\r\n11\r\n" + std::to_string(t[2]) + "\r\n21\r\n" + std::to_string(t[3]) + "\r\n";
    return s + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// A frame in space: three columns and two beams from the corner at the top,
// no coordinate the same for every node.
std::string PorticoEspacial() {
    std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    const double l[5][6] = {{0, 0, 0, 0, 0, 3}, {4, 0, 0, 4, 0, 3}, {0, 5, 0, 0, 5, 3}, {0, 0, 3, 4, 0, 3}, {0, 0, 3, 0, 5, 3}};
    for (const auto& t : l) {
        s += "0\r\nLINE\r\n8\r\n0\r\n";
        for (int k = 0; k < 6; ++k) s += std::to_string(10 + (k % 3) * 10 + k / 3) + "\r\n" + std::to_string(t[k]) + "\r\n";
    }
    return s + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

class OrdenesDatos : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas_ventana::CarpetaDeTrabajo("datos" + std::to_string(++n));
        pruebas::EscribeBytes(carpeta / "portico.dxf", Portico());
    }
    fs::path carpeta;
};

}  // namespace

// The four commands have left the pending table and reach their work from the menus.
TEST_F(OrdenesDatos, YaNoEstanPendientes) {
    for (const char* a : {"DXFAction", "ExportaAcisAction", "ConfiguracionFicherosDXFAction", "ConfiguraDirectoriosAction"})
        EXPECT_EQ(OrdenPendienteDe(a), nullptr) << a;
    TFerriscaPrincipalFormulario v;
    std::vector<std::string> titulos;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        titulos.push_back(f.Titulo());
        return static_cast<int>(plataforma::mrCancel);
    };
    v.Accion("ConfiguracionFicherosDXFAction")->trigger();
    v.Accion("ConfiguraDirectoriosAction")->setEnabled(true);
    v.Accion("ConfiguraDirectoriosAction")->trigger();
    EXPECT_EQ(titulos, (std::vector<std::string>{"Configuraci\xF3n de los par\xE1metros en ficheros DXF",
                                                 "Configurar directorios"}));
    EXPECT_TRUE(Textos().empty());
}

// Another tables folder accepted in "Configurar directorios": the open window reads its
// tables (the bar grid's series list, the viewer's sections) and its materials at once.
TEST_F(OrdenesDatos, OtraCarpetaDeTablasSeLeeAlMomento) {
    const fs::path otra = carpeta / "otras tablas";
    fs::create_directories(otra);
    for (const char* f : {"TABLAF10", "TABLAF12", "TABLAE12", "MATERIAL.DAT"})
        fs::copy_file(fs::path(TABLAS_PROGRAMA) / f, otra / f);
    TFerriscaPrincipalFormulario v;
    ASSERT_GT(v.RejillaBarras->Columna(10).Lista.size(), 2u);
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        f.findChild<QLineEdit*>("TablasEdit")->setText(plataforma::AQString(otra.string()));
        f.findChild<QLineEdit*>("TemporalesEdit")->setText(plataforma::AQString(carpeta.string()));
        f.findChild<QAbstractButton*>("OKBtn")->click();
        return f.Resultado();
    };
    v.Accion("ConfiguraDirectoriosAction")->setEnabled(true);
    v.Accion("ConfiguraDirectoriosAction")->trigger();
    EXPECT_TRUE(Textos().empty()) << Textos().front();
    const auto& series = v.RejillaBarras->Columna(10).Lista;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].Codigo, 10);
    EXPECT_EQ(series[1].Codigo, 12);
    ASSERT_NE(v.RizivOZU1->Tablas, nullptr);
    EXPECT_EQ(v.RizivOZU1->Tablas->TotalTablas(), 2);
    // Cancelling keeps the folder in use.
    v.MuestraFormulario = [](plataforma::Formulario&) { return static_cast<int>(plataforma::mrCancel); };
    v.Accion("ConfiguraDirectoriosAction")->trigger();
    EXPECT_EQ(v.RejillaBarras->Columna(10).Lista.size(), 2u);
}

// "Importar DXF" then "Exportar como Acis/SAT": a plane frame of four bars, and
// one body per bar in a file named exactly as typed.
TEST_F(OrdenesDatos, ImportaDXFYExportaSAT) {
    TFerriscaPrincipalFormulario v;
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("DXFAction")->isEnabled());
    std::string titulo;
    v.PideFicheroAbrir = [&](const std::string& t, const std::string&, const std::string&) {
        titulo = t;
        return (carpeta / "portico.dxf").string();
    };
    v.Accion("DXFAction")->trigger();
    EXPECT_EQ(titulo, "Importar DXF");
    ASSERT_EQ(v.Estructura().TotalBarras(), 4) << (Textos().empty() ? "" : Textos().back());
    EXPECT_EQ(v.Estructura().TotalNudos(), 5);
    EXPECT_FALSE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_EQ(v.RejillaBarras->Filas(), 4);

    v.PideFicheroGuardar = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "solidos").string(); };
    v.ActualizaAcciones();
    v.Accion("ExportaAcisAction")->trigger();
    ASSERT_TRUE(fs::exists(carpeta / "solidos"));
    const std::string sat = pruebas::LeeBytes(carpeta / "solidos");
    EXPECT_EQ(sat.rfind("700 0 4 0\r\n", 0), 0u) << sat.substr(0, 40);

    // An unreadable drawing is an error and the model stays.
    v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "falta.dxf").string(); };
    Cajas().mostradas.clear();
    v.Accion("DXFAction")->setEnabled(true);  // the menu offers it only without a model
    v.Accion("DXFAction")->trigger();
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_TRUE(Textos()[0].starts_with("No he podido leer el fichero")) << Textos()[0];
    EXPECT_EQ(v.Estructura().TotalBarras(), 4);
    // A binary drawing is refused with its reason.
    pruebas::EscribeBytes(carpeta / "binario.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
    v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "binario.dxf").string(); };
    Cajas().mostradas.clear();
    v.Accion("DXFAction")->trigger();
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_EQ(Textos()[0], "No he podido leer el fichero " + (carpeta / "binario.dxf").string() +
                               ": es un DXF binario; guárdelo como DXF de texto (ASCII) para abrirlo");
    EXPECT_EQ(v.Estructura().TotalBarras(), 4);
}

// An imported drawing in space is shown in cavalier projection, a plane one
// face on, whatever the view of the structure before.
TEST_F(OrdenesDatos, UnDXFEnElEspacioSeMuestraEnCaballera) {
    pruebas::EscribeBytes(carpeta / "espacial.dxf", PorticoEspacial());
    TFerriscaPrincipalFormulario v;
    const struct {
        const char* dibujo;
        bool espacial;
    } kCasos[] = {{"espacial.dxf", true}, {"portico.dxf", false}, {"espacial.dxf", true}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.dibujo);
        v.RizivOZU1->PonCaballera(!c.espacial);
        v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / c.dibujo).string(); };
        Cajas().mostradas.clear();
        // "¿ Cambiar -y- por -z- ?" (in space), then "¿Guardar la estructura actual?" over the drawing before.
        Cajas().respuestas = {plataforma::Respuesta::No, plataforma::Respuesta::No};
        v.Accion("DXFAction")->setEnabled(true);
        v.Accion("DXFAction")->trigger();
        ASSERT_EQ(v.Estructura().TotalBarras(), c.espacial ? 5 : 4) << ::testing::PrintToString(Textos());
        EXPECT_EQ(v.Estructura().ESTRUCTURAESPACIAL, c.espacial);
        EXPECT_EQ(v.RizivOZU1->DaCaballera(), c.espacial);
    }
}

// The bar grid's timber buttons open their forms on the row's bar; what the
// form confirms is in the grid and, at the next transfer, in the structure.
TEST_F(OrdenesDatos, BotonesMaderaDeLaRejillaDeBarras) {
    TFerriscaPrincipalFormulario v;
    v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return (carpeta / "portico.dxf").string(); };
    v.Accion("DXFAction")->trigger();
    ASSERT_EQ(v.RejillaBarras->Filas(), 4);
    std::vector<std::string> titulos;
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        titulos.push_back(f.Titulo());
        if (auto* p = dynamic_cast<TfrmPieza*>(&f)) {
            p->rbDoble->click();
            p->txtSeparacion->setText("30");
            p->btnAceptar->click();
        } else if (auto* c = dynamic_cast<TFuegoFormulario*>(&f)) {
            c->CaraExpuestaCheckBox[2]->click();
            c->btnAceptar->click();
        } else {
            f.FijaResultadoModal(plataforma::mrCancel);
        }
        return f.Resultado();
    };
    emit v.RejillaBarras->BotonPulsado(28, 2);
    emit v.RejillaBarras->BotonPulsado(29, 2);
    emit v.RejillaBarras->BotonPulsado(30, 2);
    emit v.RejillaBarras->BotonPulsado(31, 2);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Pieza", "Canto variable", "Zona de v\xE9rtice", "Fuego"}));
    EXPECT_EQ(v.RejillaBarras->Celda(28, 2), "Doble");
    EXPECT_EQ(v.RejillaBarras->Celda(31, 2), "S\xED");
    ASSERT_TRUE(v.RejillasAEstructura());
    const TBarra* b = v.Estructura().BarraPorNumero(static_cast<int>(v.RejillaBarras->Codigo(1, 2)));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->PIEZADOBLEMADERA, 1);
    EXPECT_EQ(b->SEPPERF, 30);
    EXPECT_EQ(b->CARASAFECTADASFUEGO, 4);
    EXPECT_EQ(v.Estructura().Barra(0)->PIEZADOBLEMADERA, 0);
    // A row that holds no bar: no form, and the message says so.
    titulos.clear();
    Cajas().mostradas.clear();
    v.RejillaBarras->AnadeFila();
    const int sinBarra = v.RejillaBarras->Filas() - 1;
    v.RejillaBarras->FijaCodigo(1, sinBarra, -1);
    for (int c : {28, 29, 30, 31}) emit v.RejillaBarras->BotonPulsado(c, sinBarra);
    EXPECT_TRUE(titulos.empty());
    EXPECT_EQ(Textos(), std::vector<std::string>(4, "Error en la asignaci\xF3n"));
    // A column without a form still says so.
    Cajas().mostradas.clear();
    emit v.RejillaBarras->BotonPulsado(2, 1);
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_TRUE(Textos()[0].ends_with("no est\xE1 disponible en esta versi\xF3n."));
}

// The footing grid's "..." opens the base plate and footing form on the row.
TEST_F(OrdenesDatos, BotonDeLaRejillaDeZapatas) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero((fs::path(EJEMPLOS) / "nave_acero.kse").string()));
    ASSERT_GT(v.RejillaZapatas->Filas(), 0);
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        EXPECT_EQ(f.Titulo(), "Datos de la Placa de Anclaje y Zapata");
        f.findChild<QLineEdit*>("AnchoPlacaBaseEdit")->setText("455");
        f.findChild<QAbstractButton*>("CerrarBoton")->click();
        return f.Resultado();
    };
    emit v.RejillaZapatas->BotonPulsado(2, 1);
    EXPECT_EQ(v.RejillaZapatas->Celda(17, 1), "455");
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_EQ(v.Estructura().PlacaZapata(0)->Entero(10), 455);
}

// ================================================================ merge editor

namespace {

// Two 4 m bars crossing at mid-length, each end a node of its own.
std::unique_ptr<TTodaLaEstructura> Cruce() {
    auto s = std::make_unique<TTodaLaEstructura>();
    const double t[2][4] = {{0, 0, 4, 0}, {2, -2, 2, 2}};
    int n = 0;
    for (int b = 0; b < 2; ++b) {
        TNudo* i = s->AnadeNudo();
        i->NUMERO = n++;
        i->X = t[b][0];
        i->Y = t[b][1];
        TNudo* j = s->AnadeNudo();
        j->NUMERO = n++;
        j->X = t[b][2];
        j->Y = t[b][3];
        TBarra* barra = s->AnadeBarra();
        barra->NUMERO = b;
        barra->NudoI = i;
        barra->NudoJ = j;
    }
    return s;
}

std::string Texto(QLabel* l) { return plataforma::DeQString(l->text()); }

}  // namespace

TEST_F(OrdenesDatos, FusionadorFusionaYDeshace) {
    auto s = Cruce();
    TFusionadorFormulario f(s.get(), nullptr, nullptr, QRect(0, 0, 900, 600));
    EXPECT_EQ(f.Titulo(), "Fusionador de nudos y barras");
    EXPECT_EQ(Texto(f.NudosLabel), "Nudos  : 4");
    EXPECT_EQ(Texto(f.BarrasLabel), "Barras : 2");
    EXPECT_EQ(f.NudoswwDBSpinEdit->value(), 40);
    EXPECT_FALSE(f.DeshacerAction->isEnabled());
    f.FusionarAction->trigger();
    EXPECT_EQ(f.Visor().TotalBarras(), 4);
    EXPECT_EQ(f.Visor().TotalNudos(), 5);
    EXPECT_EQ(Texto(f.ActualNudos), "Nudos  : 5");
    EXPECT_EQ(Texto(f.ActualBarras), "Barras : 4");
    Captura(f, "fusionador.png");
    EXPECT_TRUE(f.DeshacerAction->isEnabled());
    f.DeshacerAction->trigger();
    EXPECT_EQ(f.Visor().TotalBarras(), 2);
    EXPECT_FALSE(f.DeshacerAction->isEnabled());
    // A tolerance that is not a number joins and splits nothing.
    f.NudoswwDBSpinEdit->setValue(0);
    f.BarraswwDBSpinEdit->setValue(0);
    f.FusionarAction->trigger();
    EXPECT_EQ(f.Visor().TotalBarras(), 2);
    // Accepting hands the view's structure over; the given one is untouched.
    f.BarraswwDBSpinEdit->setValue(40);
    f.FusionarAction->trigger();
    f.AdvToolButton10->click();
    EXPECT_EQ(f.Resultado().TotalBarras(), 4);
    EXPECT_EQ(s->TotalBarras(), 2);
}

// A picking tool waits for Enter with scripted picks; Escape ends it without
// running and leaves its undo step; closing the editor ends a waiting request first.
TEST_F(OrdenesDatos, FusionadorHerramientasDeSeleccion) {
    auto s = Cruce();
    TFusionadorFormulario f(s.get(), nullptr, nullptr, QRect());
    TTodaLaEstructura& e = f.Visor();
    f.UnirAction->trigger();
    ASSERT_TRUE(f.PeticionEnCurso());
    EXPECT_TRUE(f.PanelPeticion->isVisibleTo(&f));
    EXPECT_EQ(Texto(f.MensajePeticionLabel),
              "Seleccione los nudos a unir. Primero el de referencia (<Escape> = Anula orden)");
    f.AlineaNudosAction->trigger();  // busy: refused
    EXPECT_EQ(f.TotalDeshacer(), 1);
    f.Elige(e.Nudo(1), nullptr);
    f.Elige(e.Nudo(2), nullptr, Qt::ControlModifier);  // ignored with Ctrl
    f.Elige(e.Nudo(3), nullptr);
    EXPECT_EQ(f.RizivOZU1->DaTotalListaSeleccion(), 2);
    EXPECT_TRUE(f.Tecla(Qt::Key_Return));
    EXPECT_FALSE(f.PeticionEnCurso());
    EXPECT_FALSE(f.PanelPeticion->isVisibleTo(&f));
    EXPECT_EQ(e.TotalNudos(), 3);
    EXPECT_EQ(e.Barra(0)->NudoJ, e.Barra(1)->NudoJ);

    // Escape: nothing runs, undo is there.
    f.UnirBarrasAction->trigger();
    f.Elige(nullptr, e.Barra(0));
    f.Elige(nullptr, e.Barra(1));
    EXPECT_TRUE(f.Tecla(Qt::Key_Escape));
    EXPECT_EQ(e.TotalBarras(), 2);
    EXPECT_EQ(f.TotalDeshacer(), 2);
    EXPECT_TRUE(f.DeshacerAction->isEnabled());
    f.DeshacerAction->trigger();
    f.DeshacerAction->trigger();
    EXPECT_EQ(f.Visor().TotalNudos(), 4);

    // Nodes at crossings on scripted picks: the base bar first.
    f.PonerNudoAction->trigger();
    f.Elige(nullptr, f.Visor().Barra(0));
    f.Elige(nullptr, f.Visor().Barra(1));
    f.Tecla(Qt::Key_Enter);
    EXPECT_EQ(f.Visor().TotalBarras(), 4);

    f.AlineaNudosAction->trigger();
    ASSERT_TRUE(f.PeticionEnCurso());
    f.reject();
    EXPECT_FALSE(f.PeticionEnCurso());
    EXPECT_EQ(f.Resultado().TotalBarras(), 2);  // closed without accepting: as imported
}
