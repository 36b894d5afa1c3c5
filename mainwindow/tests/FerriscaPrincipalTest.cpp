#include "mainwindow/FerriscaPrincipal.h"

#include "mainwindow/DialogosVentana.h"

#include "model/Configuracion.h"
#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"
#include "tools/informes/VisorFastReport.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using plataforma::Rejilla;

namespace {

plataforma::NotificadorQt& Cajas() {
    return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
}

// Every test gets its own tables folder (where the layout files go) and a clean box record.
class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas::CarpetaTemporal() / ("tablas" + std::to_string(++n));
        fs::create_directories(carpeta);
        DISPBBB d;
        d.SUBTAB = carpeta.string() + "/";
        d.SUBNUM = (carpeta / "PROYEC").string();  // the project title a save writes
        d.Graba();
        plataforma::FijaSeparadorDecimal(',');
        Cajas().mostradas.clear();
        Cajas().respuestas.clear();
    }
    void TearDown() override { plataforma::FijaSeparadorDecimal('.'); }

    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& c : Cajas().mostradas) t.push_back(plataforma::DeQString(c.texto));
        return t;
    }

    fs::path carpeta;
};

// Accepts the new-structure form with the test's folder.
std::function<int(plataforma::Formulario&)> AceptaNueva(const fs::path& carpeta) {
    return [carpeta](plataforma::Formulario& f) {
        auto& n = dynamic_cast<TNuevaEstructuraFormulario&>(f);
        n.DirectorioTrabajoEdit->setText(QString::fromStdString(carpeta.string()));
        n.OKBtn->click();
        return n.Resultado();
    };
}

TNudo* Nudo(TTodaLaEstructura& s, int numero, double x, double y, int coaccion = 0) {
    TNudo n;
    n.NUMERO = numero;
    n.X = x;
    n.Y = y;
    n.TIPOCOACCION = coaccion;
    return s.AnadeNudo(&n);
}

TBarra* Barra(TTodaLaEstructura& s, int numero, int i, int j) {
    TBarra b;
    b.NUMERO = numero;
    b.NudoI = s.NudoPorNumero(i);
    b.NudoJ = s.NudoPorNumero(j);
    b.CLASE = 1;
    return s.AnadeBarra(&b);
}

// A portal with one of each row kind, every value one the grids show exactly.
void Portico(TTodaLaEstructura& s) {
    s.DESCRIPCION = "Pórtico de prueba";
    s.Fecha = {15, 6, 2008};
    s.PESOPROPIO = true;
    s.CLASEDESERVICIO = 2;
    s.FUEGO = 1;
    s.DURACIONFUEGO = 60;
    s.BETA0FUEGO = 7;
    s.Y24 = 2;
    s.Y29 = 1;
    s.NUMERODETABLADEMATERIALGENERAL = 0;
    Nudo(s, 0, 0, 0, 111);
    Nudo(s, 1, 0, 6);
    Nudo(s, 2, 10.5, 7.25);
    Nudo(s, 3, 21, 6);
    Nudo(s, 4, 21, 0, 110)->COACCIONX = 2;
    TBarra* pilar = Barra(s, 0, 0, 1);
    pilar->ANCHO = 120;
    pilar->CANTO = 240;
    pilar->PEX = 2;
    pilar->ELIGEPANDEOY = true;
    pilar->GRUPO = 3;
    pilar->PIEZADOBLEMADERA = 1;
    pilar->TIPOCONECTORMADERA = 2;
    pilar->LARGOPRESILLA = 100;
    pilar->ALTOPRESILLA = 50;
    pilar->ESPESORPRESILLA = 8;
    pilar->SEPPRES = 400;
    pilar->TIPOCANTOMADERA = 1;
    pilar->CANTOMAYORMADERA = 600.5f;
    pilar->CANTOMENORMADERA = 300;
    pilar->CARASAFECTADASFUEGO = 3;
    pilar->DURACIONRECUBRIMIENTOFUEGO = 30;
    Barra(s, 1, 2, 1)->ARTICULACION = 1;
    Barra(s, 2, 2, 3)->PFLECHATOTAL = 300;
    Barra(s, 3, 3, 4)->TIPO = 4;
    THipotesisCarga h;
    h.NUMERO = 1;
    h.DESCRIPCION = "Permanente";
    h.DURACION = 1;
    h.CATEGORIA = 1;
    s.AnadeHipotesis(&h);
    h.NUMERO = 2;
    h.DESCRIPCION = "Nieve";
    h.DURACION = 4;
    h.CATEGORIA = 11;
    s.AnadeHipotesis(&h);
    TCargaNudo cn;
    cn.Nudo = s.NudoPorNumero(2);
    cn.HIPOTESIS = 12;
    cn.CX = 1.5;
    s.AnadeCargaNudo(&cn);
    TCargaBarra cb;
    cb.Barra = s.BarraPorNumero(1);
    cb.HIPOTESIS = 2;
    cb.TIPO = 2;
    cb.INTENSIDAD = 0.45f;
    cb.ANGULO = 270;
    cb.DISTANCIA = 25;
    cb.PORCENTAJEDISTANCIA = 1;
    cb.LAP = 50;
    cb.PORCENTAJELAP = 1;
    s.AnadeCargaBarra(&cb);
    s.Combinaciones.Tabla.AsignaNumeroCombinaciones(2);
    s.Combinaciones.Tabla.Coeficiente(1, 1) = 1.35f;
    s.Combinaciones.Tabla.Coeficiente(1, 2) = 1.5f;
    s.Combinaciones.Tabla.Coeficiente(2, 1) = 0.8f;
    s.Combinaciones.Tabla.SeleccionPandeo[2] = 1;
    TPlacaZapata z;
    z.Nudo = s.NudoPorNumero(4);
    z.Entero(PlacaAutodimension) = 2;
    z.Entero(8) = 2;
    z.Real(PlacaDesplazamiento) = 0.35f;
    z.Real(34) = 1.6f;
    z.Real(39) = 3;
    z.Entero(10) = 450;
    s.AnadePlacaZapata(&z);
    TPlacaZapata z2;
    z2.Nudo = s.NudoPorNumero(0);
    z2.Entero(8) = -1;
    z2.Real(PlacaDesplazamiento) = -1;
    s.AnadePlacaZapata(&z2);
    s.ValoresCalculoPrecio.Resistencias = {250, 5100, 2};
    s.ValoresCalculoPrecio.Coeficientes = {1.5f, 1.15f, 0.5f, 1.35f, 1.5f, 1.5f};
    s.ValoresCalculoPrecio.Precios = {12, 90, 1.1f, 0.8f, 0.9f, 1.2f};
    TEsfuerzoTransversal e;
    e.Barra = s.BarraPorNumero(2);
    e.HIPOTESIS = 3;
    e.MENOR = 1.25f;
    s.AnadeEsfuerzoTransversal(&e);
    TTipoFlecha f;
    f.Nudo = s.NudoPorNumero(2);
    f.NudoMenor = s.NudoPorNumero(1);
    f.NudoMayor = s.NudoPorNumero(3);
    f.Barra = s.BarraPorNumero(1);
    f.DESPLAZAMIENTO = 25;
    f.CRITERIO = 2;
    f.DIRECCION = 2;
    s.AnadeFlechaNudoLibre(&f);
    s.AccionesClimaticas->EXISTECORREA = true;
    s.AccionesClimaticas->FLECHATOTALCORREAS = 250;
    s.AccionesClimaticas->PENDIENTEFALDON = 12.5f;
    s.CoeficientesCorreas.Valores[1] = 0.7f;
}

std::string TextoKSE(TTodaLaEstructura& s) {
    TListaTextos l;
    s.GrabaEnLista(l);
    std::string t;
    for (const std::string& x : l) t += x + "\n";
    return t;
}

void Carga(TFerriscaPrincipalFormulario& v, void (*llena)(TTodaLaEstructura&)) {
    TTodaLaEstructura s;
    llena(s);
    v.Estructura().Copia(s);
    v.ListaDeshacer.Vacia();
    v.AsignaSistemaUnidades(0);
    v.EstructuraARejillas();
}

}  // namespace

TEST_F(VentanaPrincipal, LasRejillasMuestranLaEstructuraConSusCodigosYUnidades) {
    TFerriscaPrincipalFormulario v;
    // Without stored settings the units are the technical ones, as the status bar says.
    EXPECT_EQ(v.BarraEstado->TextoPanel(1), "Sist. T\xE9" "cnico");
    Carga(v, Portico);
    const Rejilla* n = v.RejillaNudos;
    ASSERT_EQ(n->Filas(), 5);
    EXPECT_EQ(n->Celda(3, 3), "7,25");
    EXPECT_EQ(n->Celda(5, 1), "Empotramiento");
    EXPECT_EQ(n->Codigo(5, 1), 111);
    EXPECT_EQ(n->Codigo(1, 3), 2) << "la fila se refiere a su nudo por número";
    // A spring of 2 t/m: 2 under t/m, painted; a zero spring keeps the default colour.
    EXPECT_EQ(plataforma::DeQString(n->model()->headerData(6, Qt::Horizontal).toString()), "Coac.X (t/m)");
    EXPECT_EQ(n->Celda(7, 5), "2");
    EXPECT_EQ(n->ColorCelda(7, 5), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_FALSE(n->ColorCelda(7, 4).isValid());

    const Rejilla* b = v.RejillaBarras;
    ASSERT_EQ(b->Filas(), 4);
    // Explicit 120 x 240: not by tables, the two dimensions in the table and size columns.
    EXPECT_EQ(b->Celda(9, 1), "0");
    EXPECT_EQ(b->Celda(10, 1), "120");
    EXPECT_EQ(b->Celda(11, 1), "240");
    // Ends stored as (2, 1) show 1 under "Menor" and 2 under "Mayor".
    EXPECT_EQ(b->Celda(3, 2), "1");
    EXPECT_EQ(b->Celda(4, 2), "2");
    EXPECT_EQ(b->Celda(6, 2), "Art. Nudo Menor");
    EXPECT_EQ(b->Celda(15, 1), "?");
    EXPECT_EQ(b->Celda(14, 1), "2");
    EXPECT_EQ(b->Celda(28, 1), "Doble");
    EXPECT_EQ(b->Celda(24, 1), "100x50x8-400");
    EXPECT_EQ(b->ColorCelda(1, 1), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(b->Celda(29, 1), "Variable");
    EXPECT_EQ(b->Celda(33, 1), "1;600.5;300;0");

    const Rejilla* cn = v.RejillaCargasNudos;
    EXPECT_EQ(cn->Celda(3, 1), "1,5");
    // Load case 12 is painted as load case 2.
    EXPECT_EQ(cn->ColorCelda(2, 1), QColor(0xDD, 0x60, 0xF0));
    EXPECT_EQ(v.RejillaCargasBarras->Celda(11, 1), "25%");
    EXPECT_EQ(v.RejillaCargasBarras->Celda(5, 1), "Parcial Uniforme");
    EXPECT_EQ(v.RejillaCombinaciones->Filas(), 2);
    EXPECT_EQ(v.RejillaCombinaciones->Celda(2, 1), "1,35");
    EXPECT_EQ(v.RejillaCombinaciones->Celda(21, 2), "0") << "20 coeficientes aunque haya menos hipótesis";
    EXPECT_EQ(v.RejillaZapatas->Celda(13, 1), "0,35");
    EXPECT_EQ(v.RejillaZapatas->Celda(13, 2), "Med. Dcha");
    EXPECT_EQ(v.RejillaValoresCalculo->Celda(2, 1), "250");
    EXPECT_EQ(v.RejillaValoresCalculo->Celda(2, 7), "1,35");

    // International units: the same spring is 20 kN/m, the load 15 kN, the concrete 25 N/mm².
    v.AsignaSistemaUnidades(1);
    v.EstructuraARejillas();
    EXPECT_EQ(plataforma::DeQString(n->model()->headerData(6, Qt::Horizontal).toString()), "Coac.X (kN/m)");
    EXPECT_EQ(n->Celda(7, 5), "20");
    EXPECT_EQ(plataforma::DeQString(cn->model()->headerData(2, Qt::Horizontal).toString()), "Comp.X (kN)");
    EXPECT_EQ(cn->Celda(3, 1), "15");
    EXPECT_EQ(v.RejillaValoresCalculo->Celda(2, 1), "25");
    EXPECT_EQ(v.RejillaValoresCalculo->Celda(1, 1), "Resistencia característica del hormigón (N/mm²)");
}

// A bar load's intensity is per metre, a force or a moment by its type: the
// heading of the intensity and its components says which for the row the user is on.
TEST_F(VentanaPrincipal, LaCabeceraDeLaIntensidadLlevaLaUnidadDelTipoDeCarga) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    Rejilla* r = v.RejillaCargasBarras;
    const auto titulo = [r](int c) { return plataforma::DeQString(r->model()->headerData(c - 1, Qt::Horizontal).toString()); };
    const struct {
        int sistema;
        const char* tipo;
        const char* unidad;
    } casos[] = {{1, "Parcial Uniforme", "kN/m"}, {1, "Puntual", "kN"},  {1, "Momento", "kNm"},
                 {0, "Uniforme", "t/m"},          {0, "Puntual", "t"},   {0, "Triangular N. Mayor", "t/m"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        v.AsignaSistemaUnidades(c.sistema);
        v.EstructuraARejillas();
        ASSERT_GE(r->Filas(), 1);
        r->SeleccionaFila(1);
        r->EditaCelda(5, 1, c.tipo);
        EXPECT_EQ(titulo(6), std::string("Intensidad (") + c.unidad + ")");
        EXPECT_EQ(titulo(8), std::string("Comp.Y (") + c.unidad + ")");
    }
}

// The combinations grid has one coefficient column per load case 1 to 20,
// then the buckling and dynamic switches.
TEST_F(VentanaPrincipal, LasCombinacionesTienenVeinteHipotesis) {
    TFerriscaPrincipalFormulario v;
    Rejilla* r = v.RejillaCombinaciones;
    const auto titulo = [r](int c) { return plataforma::DeQString(r->model()->headerData(c - 1, Qt::Horizontal).toString()); };
    ASSERT_EQ(r->model()->columnCount(), 23);
    EXPECT_EQ(titulo(1), "Combinación");
    for (int j = 1; j <= 20; ++j) EXPECT_EQ(titulo(j + 1), "Hipótesis " + std::to_string(j));
    EXPECT_EQ(titulo(22), "Pandeo");
    EXPECT_EQ(titulo(23), "Dinámico");
}

TEST_F(VentanaPrincipal, LaEstructuraSaleDeLasRejillasComoEntro) {
    // What the grids show comes back unchanged, in either unit system; what they
    // do not show (purlin coefficients, Y29) travels across the rebuild.
    for (int sistema : {0, 1}) {
        TFerriscaPrincipalFormulario v;
        Carga(v, Portico);
        // The grids give a bar its ends in ascending order, and a bar of
        // explicit dimensions a fixed size: the reference says so already.
        TBarra* b = v.Estructura().BarraPorNumero(1);
        std::swap(b->NudoI, b->NudoJ);
        v.Estructura().BarraPorNumero(0)->BARRATAMANOFIJO = true;
        const std::string antes = TextoKSE(v.Estructura());
        v.AsignaSistemaUnidades(sistema);
        v.EstructuraARejillas();
        ASSERT_TRUE(v.RejillasAEstructura());
        EXPECT_EQ(TextoKSE(v.Estructura()), antes) << "sistema " << sistema;
    }
}

TEST_F(VentanaPrincipal, LoEscritoEnLasCeldasLlegaALaEstructura) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    Rejilla* n = v.RejillaNudos;
    // "2,5" and "2.5" read alike; the row's end takes the edit into the structure.
    n->EditaCelda(2, 2, "2,5");
    n->EditaCelda(3, 2, "2.5");
    n->TerminaEdicionFila();
    EXPECT_DOUBLE_EQ(v.Estructura().NudoPorNumero(1)->X, 2.5);
    EXPECT_DOUBLE_EQ(v.Estructura().NudoPorNumero(1)->Y, 2.5);
    // A coordinate keeps single precision.
    n->EditaCelda(2, 3, "12.345");
    n->TerminaEdicionFila();
    EXPECT_DOUBLE_EQ(v.Estructura().NudoPorNumero(2)->X, static_cast<double>(12.345f));

    // A picked list entry stores its code; a text that matches none keeps the code.
    n->EditaCelda(5, 2, "Articulación");
    n->TerminaEdicionFila();
    EXPECT_EQ(v.Estructura().NudoPorNumero(1)->TIPOCOACCION, 110);
    n->EditaCelda(5, 2, "Nada de esto");
    EXPECT_EQ(n->Codigo(5, 2), 110);

    // A bar cell reaches the structure at the end of the cell edit.
    v.RejillaBarras->EditaCelda(13, 3, "7");
    EXPECT_EQ(v.Estructura().BarraPorNumero(2)->GRUPO, 7);
    // Typed under international units, stored in tonnes.
    v.AsignaSistemaUnidades(1);
    v.EstructuraARejillas();
    v.RejillaCargasNudos->EditaCelda(3, 1, "20");
    EXPECT_DOUBLE_EQ(v.Estructura().CargaNudo(0)->CX, 2.0);
    // A bar whose "Mayor" names no node goes, with the loads typed for it.
    v.RejillaBarras->EditaCelda(4, 2, "99");
    v.RejillaBarras->TerminaEdicionFila();
    EXPECT_EQ(v.Estructura().TotalBarras(), 3);
    EXPECT_EQ(v.Estructura().TotalCargasBarras(), 0);
    EXPECT_EQ(v.RejillaBarras->Filas(), 3);
}

TEST_F(VentanaPrincipal, LasFilasLeidasSiguenLasReglasDeLasColumnas) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    struct Caso {
        const char* que;
        Rejilla* r;
        int columna, fila;
        const char* texto;
    };
    // Two node loads on one node and load case merge; a partial load with no loaded
    // length on a bar of length L gets L - 0.01; "?" chooses the buckling length.
    v.RejillaCargasNudos->AnadeFila();
    v.RejillaCargasNudos->EditaCelda(1, 2, "2");
    v.RejillaCargasNudos->EditaCelda(2, 2, "12");
    v.RejillaCargasNudos->EditaCelda(3, 2, "2");
    EXPECT_EQ(v.Estructura().TotalCargasNudos(), 1);
    EXPECT_DOUBLE_EQ(v.Estructura().CargaNudo(0)->CX, 3.5);
    v.RejillaCargasBarras->EditaCelda(12, 1, "0");
    const TCargaBarra* c = v.Estructura().CargaBarra(0);
    EXPECT_FLOAT_EQ(c->LAP, static_cast<float>(c->Barra->Longitud()) - 0.01f);
    EXPECT_EQ(c->PORCENTAJELAP, 0);
    v.RejillaBarras->EditaCelda(14, 2, "?");
    EXPECT_TRUE(v.Estructura().BarraPorNumero(1)->ELIGEPANDEOZ);
    EXPECT_EQ(v.Estructura().BarraPorNumero(1)->PEX, 0);
    // "Med. Dcha" picked: -1 and -1.
    v.RejillaZapatas->EditaCelda(13, 1, "Med. Dcha");
    v.RejillaZapatas->TerminaEdicionFila();
    const TPlacaZapata* z = v.Estructura().PlacaZapata(0);
    EXPECT_EQ(z->Entero(8), -1);
    EXPECT_FLOAT_EQ(z->Real(PlacaDesplazamiento), -1);
}

TEST_F(VentanaPrincipal, AnadirYBorrarFilasRenumera) {
    TFerriscaPrincipalFormulario v;
    // Empty pages: the first node and the first bar are number 0, the bar 100 x 100.
    v.AnadirNudoAction();
    EXPECT_EQ(v.RejillaNudos->Celda(1, 1), "0");
    EXPECT_TRUE(v.NudoPendiente);
    v.BarrasAnadirAction();
    EXPECT_EQ(v.RejillaBarras->Celda(1, 1), "0");
    EXPECT_EQ(v.RejillaBarras->Celda(10, 1), "100");
    EXPECT_EQ(v.RejillaBarras->Celda(11, 1), "100");
    // Until its two ends are given the next transfer drops it.
    v.Refresca();
    EXPECT_EQ(v.Estructura().TotalBarras(), 0);
    EXPECT_EQ(v.Estructura().TotalNudos(), 1);

    Carga(v, Portico);
    // Deleting node 2 of 0..4 takes its bars and loads and renumbers what stays.
    v.RejillaNudos->SeleccionaFila(3);
    Cajas().respuestas = {plataforma::Respuesta::Si};
    v.BorrarNudoAction();
    const TTodaLaEstructura& s = v.Estructura();
    ASSERT_EQ(s.TotalNudos(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Nudo(i)->NUMERO, i);
    ASSERT_EQ(s.TotalBarras(), 2);
    EXPECT_EQ(s.Barra(0)->NUMERO, 0);
    EXPECT_EQ(s.Barra(1)->NUMERO, 1);
    EXPECT_EQ(s.Barra(1)->NudoI->NUMERO, 2) << "la barra 3-4 es ahora 2-3";
    EXPECT_EQ(s.TotalCargasNudos(), 0);
    EXPECT_EQ(s.TotalCargasBarras(), 0);
    EXPECT_EQ(s.TotalFlechasNudosLibres(), 0);
    EXPECT_EQ(v.RejillaNudos->Filas(), 4);
    EXPECT_EQ(v.RejillaNudos->Celda(1, 4), "3");

    // Without a selection: the message, nothing deleted.
    v.RejillaCombinaciones->clearSelection();
    v.BorrarCombinacion();
    EXPECT_EQ(Textos().back(), "Debe seleccionar una o varias combinaciones");
    EXPECT_EQ(v.Estructura().TotalCombinaciones(), 2);
    // Answering No keeps the load case.
    v.RejillaHipotesisCarga->SeleccionaFila(2);
    Cajas().respuestas = {plataforma::Respuesta::No};
    v.BorrarHipotesisAction();
    EXPECT_EQ(Textos().back(), "¿Seguro que desea borrar la hipótesis 2 ?");
    EXPECT_EQ(v.Estructura().TotalHipotesis(), 2);
}

TEST_F(VentanaPrincipal, MasDeCienCombinacionesNoVacianLaEstructura) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    const std::string antes = TextoKSE(v.Estructura());
    for (int i = 0; i < 100; ++i) v.AnadirCombinacionAction();
    EXPECT_FALSE(v.RejillasAEstructura());
    EXPECT_EQ(Textos().back(), "No puede haber más de 100 combinaciones. Borre las que sobran antes de continuar.");
    EXPECT_EQ(TextoKSE(v.Estructura()), antes);
    EXPECT_EQ(v.Estructura().TotalNudos(), 5);
}

TEST_F(VentanaPrincipal, LasFilasArrastradasCambianDeCombinacion) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    v.RejillaCombinaciones->verticalHeader()->moveSection(1, 0);
    ASSERT_TRUE(v.RejillasAEstructura());
    const TCombinacionHipotesisBasica& t = v.Estructura().Combinaciones.Tabla;
    EXPECT_FLOAT_EQ(t.Coeficiente(1, 1), 0.8f);
    EXPECT_EQ(t.SeleccionPandeo[1], 1);
    EXPECT_FLOAT_EQ(t.Coeficiente(2, 1), 1.35f);
}

TEST_F(VentanaPrincipal, DeshacerYRehacer) {
    TFerriscaPrincipalFormulario v;
    EXPECT_FALSE(v.Accion("DeshacerAction")->isEnabled());
    EXPECT_FALSE(v.Accion("RehacerAction")->isEnabled());
    v.DeshacerActionExecute();  // nothing to undo: nothing happens
    Carga(v, Portico);
    auto x = [&] { return v.Estructura().NudoPorNumero(1)->X; };
    auto edita = [&](const char* t) {
        v.RejillaNudos->EditaCelda(2, 2, t);
        v.RejillaNudos->TerminaEdicionFila();
    };
    edita("1");  // snapshot 0: x 1
    edita("2");  // snapshot 1: x 2
    edita("3");  // snapshot 2: x 3
    EXPECT_EQ(v.ListaDeshacer.Total(), 3);
    v.ActualizaAcciones();
    EXPECT_TRUE(v.Accion("DeshacerAction")->isEnabled());
    EXPECT_FALSE(v.Accion("RehacerAction")->isEnabled());
    // Each undo takes one edit back, the grid with it.
    v.DeshacerActionExecute();
    EXPECT_EQ(x(), 2);
    EXPECT_EQ(v.RejillaNudos->Celda(2, 2), "2");
    v.DeshacerActionExecute();
    EXPECT_EQ(x(), 1);
    v.DeshacerActionExecute();  // the first state: nothing before it
    EXPECT_EQ(x(), 1);
    v.ActualizaAcciones();
    EXPECT_TRUE(v.Accion("RehacerAction")->isEnabled());
    // Redo gives back the edits the undos took.
    v.RehacerActionExecute();
    EXPECT_EQ(x(), 2);
    v.RehacerActionExecute();
    EXPECT_EQ(x(), 3);
    v.ActualizaAcciones();
    EXPECT_FALSE(v.Accion("RehacerAction")->isEnabled());
    v.RehacerActionExecute();
    EXPECT_EQ(x(), 3);
    // An edit after two undos starts a history of its own: x 3 is not redone over it.
    v.DeshacerActionExecute();
    v.DeshacerActionExecute();
    edita("5");
    EXPECT_EQ(v.ListaDeshacer.Total(), 2);
    v.RehacerActionExecute();
    EXPECT_EQ(x(), 5);
    v.DeshacerActionExecute();
    EXPECT_EQ(x(), 1);

    // Another structure starts with a list of its own first state alone.
    v.NuevaEstructura();
    EXPECT_EQ(v.ListaDeshacer.Total(), 1);
    v.DeshacerActionExecute();
    EXPECT_EQ(v.Estructura().TotalNudos(), 0);
    EXPECT_EQ(v.NombreFichero(), "Sin Nombre.kse");
}

TEST(ListaDeshacer, GuardaComoMuchoElLimiteYOlvidaLoMasViejo) {
    TListaDeshacer l(3);
    TTodaLaEstructura s;
    for (int i = 0; i < 5; ++i) {
        Nudo(s, i, i, 0);
        l.Guarda(s);
    }
    EXPECT_EQ(l.Total(), 3);
    EXPECT_EQ(l.Actual, 2);
    ASSERT_TRUE(l.Deshace(s));
    EXPECT_EQ(s.TotalNudos(), 4);
    ASSERT_TRUE(l.Deshace(s));
    EXPECT_EQ(s.TotalNudos(), 3) << "las dos instantáneas más viejas se fueron";
    EXPECT_FALSE(l.Deshace(s));
    EXPECT_EQ(s.TotalNudos(), 3);
}

TEST_F(VentanaPrincipal, AbrirUnFicheroLoMuestraYVaciaDeshacer) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    v.RejillaNudos->EditaCelda(2, 2, "1");
    v.RejillaNudos->TerminaEdicionFila();
    ASSERT_GT(v.ListaDeshacer.Total(), 0);
    const std::string ejemplo = std::string(EJEMPLOS) + "/nave_acero.kse";
    Cajas().respuestas = {plataforma::Respuesta::No};  // "¿Guardar la estructura actual?"
    ASSERT_TRUE(v.AbreFichero(ejemplo));
    // The list starts again with the structure as opened.
    EXPECT_EQ(v.ListaDeshacer.Total(), 1);
    EXPECT_EQ(v.NombreFichero(), ejemplo);
    EXPECT_EQ(v.RejillaNudos->Filas(), v.Estructura().TotalNudos());
    EXPECT_EQ(v.RejillaBarras->Filas(), v.Estructura().TotalBarras());
    EXPECT_GT(v.RejillaNudos->Filas(), 0);
    EXPECT_EQ(v.FicherosRecientes.front(), ejemplo);
    EXPECT_FALSE(v.AbreFichero((carpeta / "no_existe.kse").string()));
    EXPECT_EQ(Textos().back(), "Fichero no existente");
    EXPECT_EQ(v.NombreFichero(), ejemplo);

    // A picture of the bars page with the example, to be looked at with the screen captures.
    v.resize(1366, 768);
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pBarras);
    v.show();
    QApplication::processEvents();
    // Shown, the window keeps the size it was given: nothing in it asks for more.
    EXPECT_EQ(v.width(), 1366);
    EXPECT_LE(v.minimumSizeHint().width(), 1366);
    v.grab().save(QString::fromStdString(pruebas::RutaCaptura("ventana_principal_barras.png").string()));
    v.hide();
}

// The user's road: open, change a node's Y, repaint, undo. Two Ctrl+Z bring
// the old value back, "Redibuja" is no step of its own, and no number of
// Ctrl+Z brings back the structure shown before the file was opened.
TEST_F(VentanaPrincipal, DeshacerTrasAbrirDevuelveElValorAntiguoYNadaDeOtraEstructura) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    v.RejillaNudos->EditaCelda(2, 2, "1");
    v.RejillaNudos->TerminaEdicionFila();
    Cajas().respuestas = {plataforma::Respuesta::No};  // "¿Guardar la estructura actual?"
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    const int nudos = v.Estructura().TotalNudos();
    auto y1 = [&] { return v.Estructura().NudoPorNumero(1)->Y; };
    const double antes = y1();
    const int fila = 2;  // node 1
    ASSERT_EQ(v.RejillaNudos->Celda(1, fila), "1");
    v.RejillaNudos->EditaCelda(3, fila, "9");
    v.RejillaNudos->TerminaEdicionFila();
    ASSERT_FLOAT_EQ(y1(), 9);
    const int estados = v.ListaDeshacer.Total();
    v.Accion("RedibujaAction")->trigger();
    EXPECT_EQ(v.ListaDeshacer.Total(), estados) << "Redibuja no es un paso que deshacer";
    v.Accion("DeshacerAction")->trigger();
    v.Accion("DeshacerAction")->trigger();
    EXPECT_FLOAT_EQ(y1(), antes);
    EXPECT_NE(v.RejillaNudos->Celda(3, fila), "9");
    for (int i = 0; i < 5; ++i) v.DeshacerActionExecute();
    EXPECT_EQ(v.Estructura().TotalNudos(), nudos);
    EXPECT_FLOAT_EQ(y1(), antes);
}

// A node moved far out of the window comes back into view on "Redibuja",
// and on the Return that typed it; a view with everything inside keeps the
// window the user chose.
TEST_F(VentanaPrincipal, RedibujaReencuadraUnNudoQueSalioDeLaVista) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    v.RizivOZU1->ZoomLimites(false);
    v.RizivOZU1->ZoomX(0.5f);  // room around the hall
    const float ancho = v.RizivOZU1->MaxX - v.RizivOZU1->MinX;
    v.Accion("RedibujaAction")->trigger();
    EXPECT_FLOAT_EQ(v.RizivOZU1->MaxX - v.RizivOZU1->MinX, ancho);
    v.RejillaNudos->EditaCelda(2, 3, "200");  // node 2 to x = 200 m
    EXPECT_TRUE(v.RizivOZU1->TodoALaVista());
    EXPECT_GT(v.RizivOZU1->MaxX - v.RizivOZU1->MinX, 200);
    v.RizivOZU1->ZoomX(4);  // into the middle: the ends leave the window
    ASSERT_FALSE(v.RizivOZU1->TodoALaVista());
    v.Accion("RedibujaAction")->trigger();
    EXPECT_TRUE(v.RizivOZU1->TodoALaVista());
}

// Node 2's Y typed as 8 and Return, the row not left: the structure and the
// drawing take it at once, and the view refits around the raised apex, which
// stands clear of the top edge (by more than a twentieth of the window).
TEST_F(VentanaPrincipal, ReturnLlevaElValorTecleadoAlDibujo) {
    TFerriscaPrincipalFormulario v;
    v.resize(1280, 1000);
    v.show();
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
    QApplication::processEvents();
    v.RizivOZU1->ZoomLimites(false);
    int fila = 0;
    for (int f = 1; f <= v.RejillaNudos->Filas(); ++f)
        if (v.RejillaNudos->Celda(1, f) == "2") fila = f;
    ASSERT_GT(fila, 0);
    ASSERT_FLOAT_EQ(v.Estructura().NudoPorNumero(2)->Y, 7.5);
    const int estados = v.ListaDeshacer.Total();
    const float arriba = v.RizivOZU1->MaxY;
    v.RejillaNudos->EditaCelda(3, fila, "8");
    EXPECT_FLOAT_EQ(v.Estructura().NudoPorNumero(2)->Y, 8);
    EXPECT_GT(v.RizivOZU1->MaxY, arriba) << "la vista sin zoom del usuario se reencuadra";
    EXPECT_EQ(v.ListaDeshacer.Total(), estados + 1);
    int reservado = 0;
    const TLIMITESZOOM w = v.RizivOZU1->VentanaBajoTitulo(reservado);
    EXPECT_GT((w.MAXY - 8) / (w.MAXY - w.MINY), 0.05);
    // Leaving the row afterwards adds nothing.
    v.RejillaNudos->TerminaEdicionFila();
    EXPECT_EQ(v.ListaDeshacer.Total(), estados + 1);
}

// The hall's loads as the view draws them: each load case of the box its
// own loads, in its own colour; the numbers of nodes and bars on request.
TEST_F(VentanaPrincipal, LaVistaDibujaLasCargasDeLaHipotesisElegida) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    const auto pinta = [&] {
        plataforma::LienzoGrabador l;
        v.RizivOZU1->Pinta(l, 800, 500);
        return l.Texto();
    };
    const auto dibujo = [&](int h) {
        v.HipotesiswwDBSpinEdit1->setValue(h);
        return pinta();
    };
    const std::string sinCargas = dibujo(9);  // a load case without loads
    const std::string nieve = dibujo(2), viento = dibujo(3);
    EXPECT_GT(nieve.size(), sinCargas.size());
    EXPECT_GT(viento.size(), sinCargas.size());
    EXPECT_NE(nieve, viento);
    v.Accion("MostrarCargasBarrasAction")->trigger();
    v.Accion("MostrarCargasNudosAction")->trigger();
    const std::string oculta = pinta();
    EXPECT_LT(oculta.size(), viento.size()) << "las cargas se ocultan";
    v.Accion("MostrarNumeracionBarrasAction")->trigger();
    EXPECT_GT(pinta().size(), oculta.size());
}

// The load values are switched from the "Vista" menu: the view then writes
// each load's value (the snow's 0.3 t/m), and the choice is stored with the
// viewer's display settings, so that the next start keeps it.
TEST_F(VentanaPrincipal, LosValoresDeLasCargasSeMuestranDesdeElMenuVista) {
    // Without tables the engine would not calculate the hall: the window's word on it is answered.
    Cajas().ActivaGuion();
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    v.HipotesiswwDBSpinEdit1->setValue(2);
    const auto pinta = [&] {
        plataforma::LienzoGrabador l;
        v.RizivOZU1->Pinta(l, 800, 500);
        return l.Texto();
    };
    QAction* valores = nullptr;
    for (QAction* a : v.findChild<QMenu*>("VistaMenu")->actions())
        if (plataforma::DeQString(a->text()) == "Valores de las cargas") valores = a;
    ASSERT_NE(valores, nullptr);
    ASSERT_TRUE(valores->isCheckable());
    const bool antes = valores->isChecked();
    if (antes) valores->trigger();  // from a known state: off
    EXPECT_EQ(pinta().find("\"0.300 t/m\""), std::string::npos);
    valores->trigger();
    EXPECT_TRUE(valores->isChecked());
    EXPECT_NE(pinta().find("\"0.300 t/m\""), std::string::npos);
    EXPECT_TRUE(TTrazelRizivOZU().NumeracionCargas);
    EXPECT_TRUE(TTrazelRizivOZU().NumeracionCargasNudos);
    valores->trigger();
    EXPECT_EQ(pinta().find("\"0.300 t/m\""), std::string::npos);
    EXPECT_FALSE(TTrazelRizivOZU().NumeracionCargas);
}

TEST_F(VentanaPrincipal, LasAccionesSiguenElEstadoDelModelo) {
    TFerriscaPrincipalFormulario v;
    v.ActualizaAcciones();
    EXPECT_FALSE(v.Accion("CalcularAction")->isEnabled());
    EXPECT_FALSE(v.Accion("GuardarFicheroAction")->isEnabled());
    EXPECT_TRUE(v.Accion("DXFAction")->isEnabled());
    EXPECT_TRUE(v.Accion("GeneradorTipologiasAction")->isEnabled());
    Carga(v, Portico);
    v.ActualizaAcciones();
    EXPECT_TRUE(v.Accion("CalcularAction")->isEnabled());
    EXPECT_FALSE(v.Accion("DXFAction")->isEnabled());
    // While the prompt waits, the commands that start work and undo are off.
    v.PeticionPendiente = true;
    v.ActualizaAcciones();
    EXPECT_FALSE(v.Accion("CalcularAction")->isEnabled());
    EXPECT_FALSE(v.Accion("AbrirFicheroAction")->isEnabled());
    // Enter ends the wait; Escape ends it and marks the command cancelled.
    QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&v, &intro);
    EXPECT_FALSE(v.PeticionPendiente);
    EXPECT_FALSE(v.OrdenAnulada);
    v.PeticionPendiente = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&v, &escape);
    EXPECT_FALSE(v.PeticionPendiente);
    EXPECT_TRUE(v.OrdenAnulada);
    v.PeticionPendiente = false;
    v.ActualizaAcciones();
    // "Calcular" is there and runs: a structure never saved is refused by name.
    v.Accion("CalcularAction")->trigger();
    EXPECT_EQ(Textos().back(), "Debe guardar la estructura con un nombre");
}

TEST_F(VentanaPrincipal, LaPaginaDeCombinacionesTitulaLasHipotesisDe1A20) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    v.RejillaHipotesisCarga->FijaCelda(1, 2, "21");
    v.PageControl1Change(TFerriscaPrincipalFormulario::pCombinaciones);
    EXPECT_TRUE(v.RejillaCombinaciones->Visible(2));
    EXPECT_EQ(v.RejillaCombinaciones->Columna(2).Titulo, "Permanente");
    EXPECT_FALSE(v.RejillaCombinaciones->Visible(3));
    for (int c = 3; c <= 21; ++c) EXPECT_FALSE(v.RejillaCombinaciones->Visible(c));
}

TEST_F(VentanaPrincipal, LaDisposicionDeVentanasVaYVuelve) {
    {
        TFerriscaPrincipalFormulario v;
        v.setGeometry(30, 40, 1100, 700);
        v.RejillaBarras->setColumnWidth(2, 133);
        v.RejillaFlechas->setColumnWidth(0, 77);
        v.GrabaDisposicionVentanas();
    }
    const std::string rejillas = pruebas::LeeBytes(carpeta / "NudosE.ini");
    ASSERT_GE(rejillas.size(), 4u);
    EXPECT_EQ(rejillas.substr(0, 4), std::string("\x18\0\0\0", 4));
    const std::string ventana = pruebas::LeeBytes(carpeta / "Lignova2008.ini");
    EXPECT_EQ(ventana.substr(0, ventana.find('\r')), "FerriscaPrincipalFormulario,30,40,1100,700");
    {
        TFerriscaPrincipalFormulario v;
        EXPECT_EQ(v.RejillaBarras->columnWidth(2), 133);
        EXPECT_EQ(v.RejillaFlechas->columnWidth(0), 77);
        EXPECT_EQ(v.geometry(), QRect(30, 40, 1100, 700));
    }
    // Another version number: the file is skipped, the design widths stay.
    std::string otra = rejillas;
    otra[0] = 23;
    pruebas::EscribeBytes(carpeta / "NudosE.ini", otra);
    {
        TFerriscaPrincipalFormulario v;
        EXPECT_NE(v.RejillaBarras->columnWidth(2), 133);
    }
    // Shift held at start: our two layout files go (and only those), nothing is read.
    pruebas::EscribeBytes(carpeta / "Ventanas.ini", "ajeno");
    pruebas::EscribeBytes(fs::current_path() / "Ventanas.ini", "ajeno");
    {
        TFerriscaPrincipalFormulario v(true);
        EXPECT_NE(v.geometry(), QRect(30, 40, 1100, 700));
        EXPECT_EQ(Textos().back(), "Configuración inicial borrada");
    }
    EXPECT_FALSE(fs::exists(carpeta / "NudosE.ini"));
    EXPECT_FALSE(fs::exists(carpeta / "Lignova2008.ini"));
    EXPECT_TRUE(fs::exists(carpeta / "Ventanas.ini"));
    EXPECT_TRUE(fs::exists(fs::current_path() / "Ventanas.ini"));
}

// The drawing area comes back at the height it was left, start after start:
// the stored layout is the window's as the user left it.
TEST_F(VentanaPrincipal, LaVistaVuelveConSuAlturaEnCadaArranque) {
    const auto arranca = [](TFerriscaPrincipalFormulario& v) {
        v.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    int alto = 0;
    {
        TFerriscaPrincipalFormulario v;
        arranca(v);
        const QList<int> partes = v.Divisor->sizes();
        v.Divisor->setSizes({420, partes[0] + partes[1] - 420});
        QApplication::processEvents();
        alto = v.RizivOZU1->height();
        ASSERT_GT(alto, 300);
        v.close();
    }
    for (int arranque = 2; arranque <= 6; ++arranque) {
        TFerriscaPrincipalFormulario v;
        arranca(v);
        EXPECT_EQ(v.RizivOZU1->height(), alto) << "arranque " << arranque;
        v.close();
    }
}

TEST_F(VentanaPrincipal, CerrarPreguntaYNoCierraDuranteUnaOrden) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    // A command running is cancelled first (nothing of it applied); the closing goes on.
    v.OrdenEnCurso = v.PeticionPendiente = true;
    Cajas().respuestas = {plataforma::Respuesta::Cancelar};
    QCloseEvent e1;
    QApplication::sendEvent(&v, &e1);
    EXPECT_FALSE(e1.isAccepted());
    EXPECT_FALSE(v.OrdenEnCurso);
    EXPECT_FALSE(v.PeticionPendiente);
    EXPECT_EQ(Textos().back(), "¿Guardar la estructura actual?");
    // Cancel keeps the program open and writes no layout files.
    Cajas().respuestas = {plataforma::Respuesta::Cancelar};
    QCloseEvent e2;
    QApplication::sendEvent(&v, &e2);
    EXPECT_FALSE(e2.isAccepted());
    EXPECT_EQ(Textos().back(), "¿Guardar la estructura actual?");
    EXPECT_EQ(plataforma::DeQString(Cajas().mostradas.back().titulo), "Salir del programa");
    EXPECT_EQ(Cajas().mostradas.back().botones.size(), 3);
    EXPECT_FALSE(fs::exists(carpeta / "NudosE.ini"));
    // No: closes, with the layout written.
    Cajas().respuestas = {plataforma::Respuesta::No};
    QCloseEvent e3;
    QApplication::sendEvent(&v, &e3);
    EXPECT_TRUE(e3.isAccepted());
    EXPECT_TRUE(fs::exists(carpeta / "NudosE.ini"));
}

// Right after the structure was opened (or saved) closing asks nothing;
// once a cell changed it, it asks.
TEST_F(VentanaPrincipal, TrasAbrirSinCambiosNoSePreguntaAlCerrar) {
    for (const char* ejemplo : {"nave_acero.kse", "cercha_acero.kse", "portico_madera.kse", "edificio_3d.kse"}) {
        SCOPED_TRACE(ejemplo);
        const fs::path f = carpeta / ejemplo;
        fs::copy_file(std::string(EJEMPLOS) + "/" + ejemplo, f);
        TFerriscaPrincipalFormulario v;
        ASSERT_TRUE(v.AbreFichero(f.string()));
        const size_t cajas = Cajas().mostradas.size();
        QCloseEvent e;
        QApplication::sendEvent(&v, &e);
        EXPECT_TRUE(e.isAccepted());
        EXPECT_EQ(Cajas().mostradas.size(), cajas);
    }
    const fs::path nave = carpeta / "nave_acero.kse";
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    v.RejillaNudos->EditaCelda(3, 2, "9");
    v.RejillaNudos->TerminaEdicionFila();
    Cajas().respuestas = {plataforma::Respuesta::Cancelar};
    QCloseEvent e;
    QApplication::sendEvent(&v, &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_EQ(Textos().back(), "¿Guardar la estructura actual?");
}

// A value typed into a cell is an edit for the closing question, whether
// Return wrote it into its grid (the row not left) or its editor is still
// open; "Sí" saves it.
TEST_F(VentanaPrincipal, LoTecleadoEnUnaCeldaSePreguntaYSeGuardaAlSalir) {
    for (const bool editorAbierto : {false, true}) {
        SCOPED_TRACE(editorAbierto ? "editor abierto" : "celda escrita");
        const fs::path nave = carpeta / (editorAbierto ? "abierto.kse" : "escrita.kse");
        fs::copy_file(std::string(EJEMPLOS) + "/nave_acero.kse", nave, fs::copy_options::overwrite_existing);
        TFerriscaPrincipalFormulario v;
        v.show();
        QApplication::processEvents();
        ASSERT_TRUE(v.AbreFichero(nave.string()));
        v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
        QApplication::processEvents();
        Rejilla* r = v.RejillaNudos;
        ASSERT_EQ(r->Celda(1, 3), "2");
        if (editorAbierto) {
            const QModelIndex celda = r->model()->index(2, 2);
            r->setCurrentIndex(celda);
            r->setFocus();
            r->edit(celda);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->setText("8");
        } else {
            r->EditaCelda(3, 3, "8");
        }
        Cajas().mostradas.clear();
        Cajas().respuestas = {plataforma::Respuesta::Si};
        v.Accion("CerrarAction")->trigger();
        EXPECT_FALSE(v.isVisible());
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_EQ(Textos().back(), "¿Guardar la estructura actual?");
        TTodaLaEstructura leida;
        ASSERT_EQ(leida.LeeFichero(nave), 0);
        EXPECT_DOUBLE_EQ(leida.NudoPorNumero(2)->Y, 8);
    }
}

// "Salir" of the listing window closes that window alone: the main window
// stays, asking nothing, with the value still typed in its cell.
TEST_F(VentanaPrincipal, SalirDelListadoCierraSoloElListado) {
    const fs::path nave = carpeta / "listado.kse";
    fs::copy_file(std::string(EJEMPLOS) + "/nave_acero.kse", nave, fs::copy_options::overwrite_existing);
    pruebas::EscribeBytes(carpeta / "listado.sim", "<ESTILO:1>Listado de prueba<LINEA>\r\n");
    TFerriscaPrincipalFormulario v;
    v.show();
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    v.RejillaNudos->EditaCelda(3, 3, "8");
    v.ActualizaAcciones();
    Cajas().mostradas.clear();
    bool salido = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* l = dynamic_cast<TPrincipalEditorTextos*>(QApplication::activeModalWidget());
        if (!l || salido) return;
        salido = true;
        l->SalirAction->trigger();
    });
    espera.start();
    v.Accion("VisualizaResultadosSinFormatoAction")->trigger();
    espera.stop();
    ASSERT_TRUE(salido);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(Textos().empty()) << Textos().front();
    EXPECT_EQ(v.RejillaNudos->Celda(3, 3), "8");
}

// Each file dialog of the import, export and data-table commands offers its
// kind of file first and every file second.
TEST_F(VentanaPrincipal, LosDialogosDeFicheroOfrecenSuTipo) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    using T = TFerriscaPrincipalFormulario;
    const struct {
        void (T::*orden)();
        const char* patron;
    } casos[] = {
        {&T::DXFActionExecute, "*.dxf"},          {&T::ExportaAcisActionExecute, "*.sat"},
        {&T::CombinacionFileOpenAccept, "*.cmb"}, {&T::CombinacionFileSaveAsAccept, "*.cmb"},
        {&T::ValoresCalculoFileOpenAccept, "*.vc"}, {&T::ValoresCalculoFileSaveAsAccept, "*.vc"},
        {&T::PreciosFileOpenAccept, "*.pr"},      {&T::PreciosFileSaveAsAccept, "*.pr"},
        {&T::HipotesisLeeAccept, "*.hip"},        {&T::HipotesisGrabaAccept, "*.hip"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.patron);
        QStringList filtros;
        bool visto = false;
        plataforma::DialogoFichero::Responde({""}, [&](plataforma::DialogoFichero& d) {
            filtros = d.nameFilters();
            visto = true;
        });
        (v.*c.orden)();
        ASSERT_TRUE(visto);
        ASSERT_EQ(filtros.size(), 2) << filtros.join('|').toStdString();
        EXPECT_TRUE(filtros[0].contains(c.patron)) << filtros[0].toStdString();
        EXPECT_TRUE(filtros[1].startsWith("Todos los ficheros")) << filtros[1].toStdString();
    }
}

// With nothing stored the window starts in the technical system, as the
// engine does, whether the tables folder holds the installation's settings
// file or none; closing it stores that system and nothing else.
TEST_F(VentanaPrincipal, SinAjustesGuardadosEmpiezaEnElSistemaTecnico) {
    for (const bool conFichero : {false, true}) {
        fs::remove(carpeta / "TRAZEL3.CFG");
        if (conFichero) fs::copy_file(fs::path(TABLAS_PROGRAMA) / "TRAZEL3.CFG", carpeta / "TRAZEL3.CFG");
        plataforma::AlmacenRegistro().BorraValor(ClaveFerrisca, "SistemaUnidades");
        {
            TFerriscaPrincipalFormulario v;
            EXPECT_EQ(v.Unidades().Sistema, 0) << conFichero;
            EXPECT_TRUE(v.Accion("SistemaTecnicoAction")->isChecked()) << conFichero;
            EXPECT_FALSE(v.Accion("SistemaInternacionalAction")->isChecked()) << conFichero;
            QCloseEvent e;
            QApplication::sendEvent(&v, &e);
            EXPECT_TRUE(e.isAccepted());
        }
        EXPECT_EQ(plataforma::AlmacenRegistro().LeeTexto(ClaveFerrisca, "SistemaUnidades"), "0") << conFichero;
        TTrazelCFG guardados;
        guardados.Lee();
        EXPECT_EQ(guardados.SistemaUnidades, 0) << conFichero;
    }
}

TEST_F(VentanaPrincipal, FicherosRecientesSinVaciosNiRepetidos) {
    plataforma::AlmacenRegistro r;
    const char* clave = "Software\\Ferrisca\\Configuraciones";
    const char* valores[] = {"a.kse", "", "b.kse", "A.KSE", ""};
    for (int i = 0; i < 5; ++i) r.EscribeTexto(clave, "MRU_LIGNOVA" + std::to_string(i + 1), valores[i]);
    TFerriscaPrincipalFormulario v;
    EXPECT_EQ(v.FicherosRecientes, (std::vector<std::string>{"a.kse", "b.kse"}));
    v.AnadeFicheroReciente("c.kse");
    v.GrabaFicherosRecientes();
    EXPECT_EQ(r.LeeTexto(clave, "MRU_LIGNOVA1"), "c.kse");
    EXPECT_EQ(r.LeeTexto(clave, "MRU_LIGNOVA3"), "b.kse");
    EXPECT_EQ(r.LeeTexto(clave, "MRU_LIGNOVA4"), "");
}

// A click on "Espacial" (answered Yes) converts the plane frame: the grids
// show the spatial columns and the restraint becomes its spatial code; the
// box never makes it plane again; undo gives back the plane frame whole.
TEST_F(VentanaPrincipal, PlanaAEspacialCambiaLasColumnasYConvierteLaCoaccion) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    using V = TFerriscaPrincipalFormulario;
    EXPECT_FALSE(v.RejillaNudos->Visible(4));
    EXPECT_TRUE(v.RejillaNudos->Visible(5));
    EXPECT_TRUE(v.PageControl1->isTabVisible(V::pEsfuerzosTransversales));
    Cajas().respuestas = {plataforma::Respuesta::Si};
    v.EspacialwwCheckBox->click();
    EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
    for (int c : {4, 6, 9, 10, 11}) EXPECT_TRUE(v.RejillaNudos->Visible(c)) << c;
    EXPECT_FALSE(v.RejillaNudos->Visible(5));
    EXPECT_TRUE(v.RejillaCargasBarras->Visible(7));
    EXPECT_FALSE(v.RejillaCargasBarras->Visible(6));
    EXPECT_FALSE(v.PageControl1->isTabVisible(V::pEsfuerzosTransversales));
    EXPECT_EQ(plataforma::DeQString(v.PageControl1->tabText(V::pCombinaciones)), "Combinaciones");
    EXPECT_EQ(v.Estructura().NudoPorNumero(0)->TIPOCOACCION, 111111);
    v.EspacialwwCheckBox->click();
    EXPECT_TRUE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_TRUE(v.EspacialwwCheckBox->isChecked());
    v.DeshacerActionExecute();
    EXPECT_FALSE(v.Estructura().ESTRUCTURAESPACIAL);
    EXPECT_FALSE(v.RejillaNudos->Visible(4));
    EXPECT_FALSE(v.RejillaCargasNudos->Visible(6));
    EXPECT_TRUE(v.PageControl1->isTabVisible(V::pEsfuerzosTransversales));
    EXPECT_EQ(v.Estructura().NudoPorNumero(0)->TIPOCOACCION, 111);
    EXPECT_EQ(v.RejillaNudos->Celda(5, 1), "Empotramiento");
}

TEST_F(VentanaPrincipal, UnaSeccionDadaAUnaBarraVaATodoSuGrupo) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    v.Estructura().BarraPorNumero(3)->GRUPO = 3;
    v.EstructuraARejillas();
    // Bar 0 (group 3) gets other dimensions: bar 3 of the same group follows.
    v.RejillaBarras->EditaCelda(10, 1, "150");
    EXPECT_EQ(v.Estructura().BarraPorNumero(3)->ANCHO, 150);
    EXPECT_EQ(v.Estructura().BarraPorNumero(3)->CANTO, 240);
    EXPECT_EQ(v.Estructura().BarraPorNumero(1)->ANCHO, 0);
    EXPECT_EQ(v.RejillaBarras->Celda(10, 4), "150");
}

TEST_F(VentanaPrincipal, LaHipotesisDeLaVistaDaLaVueltaYSigueAlDobleClic) {
    TFerriscaPrincipalFormulario v;
    Carga(v, Portico);
    EXPECT_EQ(v.HipotesiswwDBSpinEdit1->value(), 1);  // the view starts on load case 1
    v.HipotesiswwDBSpinEdit1->setValue(5);
    EXPECT_EQ(v.RizivOZU1->Hipotesis, 5);
    // Choosing a load case shows the loads.
    EXPECT_TRUE(v.RizivOZU1->LeeCargasBarras());
    EXPECT_TRUE(v.Accion("MostrarCargasNudosAction")->isChecked());
    v.HipotesiswwDBSpinEdit1->setValue(0);
    EXPECT_EQ(v.RizivOZU1->Hipotesis, 20);
    EXPECT_EQ(v.HipotesiswwDBSpinEdit1->value(), 20);
    v.HipotesiswwDBSpinEdit1->setValue(21);
    EXPECT_EQ(v.RizivOZU1->Hipotesis, 1);
    // Double-clicking a load-case cell showing 2 makes load case 2 the view's.
    emit v.RejillaCargasBarras->DobleClicCelda(3, 1);
    EXPECT_EQ(v.RizivOZU1->Hipotesis, 2);
    EXPECT_EQ(v.HipotesiswwDBSpinEdit1->value(), 2);
    // A node load added takes the view's load case.
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pCargasNudos);
    v.Accion("AnadirAction")->trigger();
    EXPECT_EQ(v.RejillaCargasNudos->Celda(2, 2), "2");
    EXPECT_TRUE(v.CargaNudoPendiente);
}

// "Añadir" and "Borrar" act on the page in front and say so: their caption and
// hint follow the page; pages without rows of their own leave the plain words.
TEST_F(VentanaPrincipal, AnadirYBorrarDicenQueHacenEnCadaPagina) {
    TFerriscaPrincipalFormulario v;
    using P = TFerriscaPrincipalFormulario;
    struct Caso {
        int pagina;
        const char *anadir, *pistaAnadir, *pistaBorrar;
    } casos[] = {
        {P::pNudos, "Añadir", "Añadir nudo", ""},
        {P::pBarras, "Añadir", "Añadir Barra", ""},
        {P::pHipotesis, "Añadir", "", ""},
        {P::pCargasNudos, "Añadir", "Añadir carga en nudo", ""},
        {P::pCargasBarras, "Añadir", "Añadir carga en barra", ""},
        {P::pCombinaciones, "Añadir", "Añadir combinación de hipótesis", ""},
        {P::pZapatas, "Añadir Zap", "Añadir zapata", ""},
        {P::pEsfuerzosTransversales, "Añadir", "Añadir esfuerzo transversal", ""},
        {P::pFlechas, "Añadir", "Añadir flecha nudo libre", "Suprimir flecha nudo libre"},
        {P::pGeneral, "Añadir", "", ""},
        {P::pPrecios, "Añadir", "", ""},
    };
    QAction* anadir = v.Accion("AnadirAction");
    QAction* borrar = v.Accion("BorrarAction");
    for (const Caso& c : casos) {
        v.PageControl1->setCurrentIndex(c.pagina);
        SCOPED_TRACE(c.pagina);
        EXPECT_EQ(plataforma::DeQString(anadir->text()), c.anadir);
        EXPECT_EQ(plataforma::DeQString(anadir->statusTip()), c.pistaAnadir);
        EXPECT_EQ(plataforma::DeQString(anadir->toolTip()), *c.pistaAnadir ? c.pistaAnadir : c.anadir);
        EXPECT_EQ(plataforma::DeQString(borrar->text()), "Borrar");
        EXPECT_EQ(plataforma::DeQString(borrar->statusTip()), c.pistaBorrar);
        EXPECT_EQ(plataforma::DeQString(borrar->toolTip()), *c.pistaBorrar ? c.pistaBorrar : "Borrar");
    }
}

// The general page shows the calculation mode; a new structure starts in the
// CTE's first order, a file keeps the mode it stores, and the user's choice
// reaches the structure.
TEST_F(VentanaPrincipal, ElModoDeCalculoSeVeYLasNuevasEmpiezanEnCTE) {
    TFerriscaPrincipalFormulario v;
    v.show();
    v.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pGeneral);
    EXPECT_TRUE(v.ModoCalculowwDBComboBox->isVisible());
    auto* etiqueta = v.findChild<QLabel*>("CalculoLabel");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_TRUE(etiqueta->isVisible());
    EXPECT_TRUE(v.ProyectoEdit->isVisible());
    v.MuestraFormulario = AceptaNueva(carpeta);
    v.Accion("NuevaEstructuraAction")->trigger();
    EXPECT_EQ(v.Estructura().MODOCALCULO, 1);
    EXPECT_EQ(plataforma::DeQString(v.ModoCalculowwDBComboBox->currentText()), "C.T.E. en Primer Orden");

    std::string kse = pruebas::LeeBytes(fs::path(EJEMPLOS) / "nave_acero.kse");
    const auto p = kse.find("MODOCALCULO, 1");
    ASSERT_NE(p, std::string::npos);
    kse.replace(p, 14, "MODOCALCULO, 0");
    const std::string ea95 = (carpeta / "ea95.kse").string();
    pruebas::EscribeBytes(ea95, kse);
    ASSERT_TRUE(v.AbreFichero(ea95));
    EXPECT_EQ(plataforma::DeQString(v.ModoCalculowwDBComboBox->currentText()), "EA-95");
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_EQ(v.Estructura().MODOCALCULO, 0);
    v.ModoCalculowwDBComboBox->setCurrentIndex(2);
    ASSERT_TRUE(v.RejillasAEstructura());
    EXPECT_EQ(v.Estructura().MODOCALCULO, 2);
    v.hide();
}

// "Visualizar Resultados en Wordpad" writes the listing as RTF beside the
// structure, Greek letters as Unicode, and hands it to the desktop's word
// processor through xdg-open (here a stand-in that notes what it was given).
TEST_F(VentanaPrincipal, ElListadoRTFSeAbreConXdgOpen) {
    const fs::path falso = carpeta / "bin";
    fs::create_directories(falso);
    const fs::path dado = carpeta / "abierto.txt";
    pruebas::EscribeBytes(falso / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + dado.string() + ".tmp\"\nmv \"" +
                                                  dado.string() + ".tmp\" \"" + dado.string() + "\"\n");
    fs::permissions(falso / "xdg-open", fs::perms::owner_all);
    const std::string camino = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (falso.string() + ":" + camino).c_str(), 1);

    TFerriscaPrincipalFormulario v;
    const fs::path kse = carpeta / "nave.kse";
    fs::copy_file(std::string(EJEMPLOS) + "/nave_acero.kse", kse);
    ASSERT_TRUE(v.AbreFichero(kse.string()));
    pruebas::EscribeBytes(carpeta / "nave.sim", "<ESTILO:4>s<ESTILO:2> = 12 kp/cm2<LINEA>\r\n");
    v.ActualizaAcciones();
    QAction* a = v.Accion("PalmettaBlockAction");
    EXPECT_EQ(plataforma::DeQString(a->text()), "Visualizar Resultados en Wordpad");
    a->trigger();
    // The stand-in runs apart; the events turn until it has written.
    for (int i = 0; i < 400 && !fs::exists(dado); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        QApplication::processEvents();
    }
    setenv("PATH", camino.c_str(), 1);
    ASSERT_TRUE(fs::exists(dado)) << a->isEnabled() << fs::exists(carpeta / "nave.rtf") << " "
                                  << (Textos().empty() ? "" : Textos().back());
    EXPECT_EQ(pruebas::LeeBytes(dado), (carpeta / "nave.rtf").string());
    const std::string rtf = pruebas::LeeBytes(carpeta / "nave.rtf");
    EXPECT_NE(rtf.find("\\u963s"), std::string::npos) << rtf;
    EXPECT_TRUE(Textos().empty()) << Textos().back();

    // A desktop with no program for RTF files: said, with the listing's path.
    pruebas::EscribeBytes(falso / "xdg-open", "#!/bin/sh\nexit 3\n");
    fs::permissions(falso / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (falso.string() + ":" + camino).c_str(), 1);
    a->trigger();
    setenv("PATH", camino.c_str(), 1);
    ASSERT_FALSE(Textos().empty());
    EXPECT_NE(Textos().back().find("ning\xFAn programa"), std::string::npos) << Textos().back();
    EXPECT_TRUE(Textos().back().ends_with("Fichero: " + (carpeta / "nave.rtf").string())) << Textos().back();

    // Without xdg-open the user is told what is missing.
    setenv("PATH", carpeta.string().c_str(), 1);
    a->trigger();
    setenv("PATH", camino.c_str(), 1);
    ASSERT_FALSE(Textos().empty());
    EXPECT_NE(Textos().back().find("xdg-open"), std::string::npos) << Textos().back();
}

// What the window showed of one structure is not carried to the next file:
// the turned view point, the calculation summary in the status bar.
TEST_F(VentanaPrincipal, OtroFicheroEmpiezaConSuPropiaVista) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/edificio_3d.kse"));
    v.RizivOZU1->PonRotX(25);
    v.RizivOZU1->PonRotY(40);
    v.BarraEstado->FijaTextoPanel(0, "C\xE1lculo terminado. Mayor aprovechamiento: 72 % en la barra 1");
    ASSERT_TRUE(v.AbreFichero(std::string(EJEMPLOS) + "/nave_acero.kse"));
    EXPECT_EQ(v.RizivOZU1->DaRotX(), 0);
    EXPECT_EQ(v.RizivOZU1->DaRotY(), 0);
    EXPECT_EQ(v.BarraEstado->TextoPanel(0), "");
    v.BarraEstado->FijaTextoPanel(0, "C\xE1lculo terminado.");
    Cajas().respuestas = {plataforma::Respuesta::Si};
    v.MuestraFormulario = AceptaNueva(carpeta);
    v.Accion("NuevaEstructuraAction")->trigger();
    EXPECT_EQ(v.BarraEstado->TextoPanel(0), "");
}
