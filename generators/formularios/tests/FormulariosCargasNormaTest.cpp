// The code-load forms offscreen, their controls set by name and their
// messages answered by a script: the climatic actions wizard and the hall data
// form with its purlin check; the dimension line and the value-mapped combo.
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/ComboValores.h"
#include "generators/formularios/DatosNave2CTEFormulario.h"
#include "generators/formularios/LineaInclinada.h"
#include "generators/tests/NavesPrueba.h"
#include "generators/CorreasCubierta.h"
#include "generators/ListadosNave.h"
#include "model/norma/CorreaAcero.h"
#include "tools/ClaseListado.h"
#include "model/Estructura.h"
#include "model/Unidades.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "platform/base/tests/Entorno.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using plataforma::AQString;
using plataforma::DeQString;

const std::string kTablas = TABLAS_PROGRAMA "/";

template <class T>
T* Control(QWidget& f, const char* nombre) {
    T* c = f.findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

std::string Texto(QWidget& f, const char* nombre) { return DeQString(Control<QLineEdit>(f, nombre)->text()); }

struct Guion {
    plataforma::NotificadorGuion n;
    plataforma::Notificador* antes = plataforma::InstalaNotificador(&n);
    ~Guion() { plataforma::InstalaNotificador(antes); }
};

TEST(AccionesClimaticasFormulario, CamposDelRegistroYAceptar) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    TAccionesClimaticas& a = *e.AccionesClimaticas;
    naves::DatosNave(a);
    a.PENDIENTEFALDON = 10;
    a.VELOCIDADVIENTO = 2;
    const TUnidades u(0);
    TAccionesClimaticasFormulario f(nullptr, e, u, kTablas);
    EXPECT_EQ(f.Titulo(), "Acciones Climáticas");
    EXPECT_EQ(Texto(f, "LuzTransversalEdit"), "20");
    EXPECT_EQ(Texto(f, "LuzLongitudinalEdit"), "40");
    EXPECT_EQ(Texto(f, "AltitudNieveEdit"), "660");
    EXPECT_EQ(f.ZonaNievewwDBComboBox->currentText(), "Zona 4");
    EXPECT_EQ(f.GradoAsperezawwDBComboBox->currentText(), "Grado IV");
    EXPECT_EQ(f.VelocidadVientowwDBComboBox->currentText(), "Zona C");
    EXPECT_EQ(DeQString(f.PesoMaterialCubiertawwDBComboBox->currentText()), "15 kg/m²");
    // 10 % is 5.7 sexagesimal degrees.
    EXPECT_EQ(DeQString(f.PendienteFaldonEdit->toolTip()), "5.7 º sex.");
    // A structure with nodes shows the load-case box, checked.
    EXPECT_FALSE(f.GenerarHipotesisCheckBox->isHidden());
    EXPECT_TRUE(f.GenerarHipotesisCheckBox->isChecked());

    // The wizard's button toggles the two pages.
    f.SiguienteButton->click();
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_EQ(DeQString(f.SiguienteButton->text()), "Anterior");
    f.SiguienteButton->click();
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(DeQString(f.SiguienteButton->text()), "Siguiente");

    f.VelocidadVientowwDBComboBox->setCurrentIndex(0);  // "Zona A"
    f.ZonaNievewwDBComboBox->setCurrentIndex(3);        // "Zona 4"
    f.LuzLongitudinalEdit->setText("45,5");
    f.PesoMaterialCubiertawwDBComboBox->setEditText("25 kg/m²");
    f.NumeroVanoswwDBComboBox->setCurrentIndex(6);
    f.PosicionPorticowwDBComboBox->setCurrentIndex(1);
    Control<QLineEdit>(f, "AltitudNieveEdit")->setText("1200");
    f.AceptarButton->click();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
    EXPECT_EQ(a.VELOCIDADVIENTO, 0);
    EXPECT_EQ(a.ZONANIEVE, 4);
    EXPECT_FLOAT_EQ(a.LUZLONGITUDINAL, 45.5f);
    EXPECT_FLOAT_EQ(a.PESOMATERIALCUBIERTA, 0.025f);
    EXPECT_EQ(a.NUMEROVANOSCORREA, 7);
    EXPECT_EQ(a.PORTICOINICIALTIPOFINAL, 1);
    // The code's seven load cases and the hall's combinations were written, at the altitude given:
    // the first row 1.35·G + 1.5·M + 1.05·S above 1000 m. The structure is in the EA-95 mode: to the
    // hall's 26 the general rule adds the snow leading with each wind at 1.05.
    EXPECT_EQ(e.TotalHipotesis(), 7);
    EXPECT_EQ(e.TotalCombinaciones(), 30);
    const float primera[] = {1.35f, 1.5f, 1.05f, 0, 0, 0, 0};
    for (int h = 1; h <= 7; ++h) EXPECT_FLOAT_EQ(e.Combinaciones.Tabla.Coeficiente(1, h), primera[h - 1]) << h;
}

TEST(AccionesClimaticasFormulario, GeometriaDeLaNaveDesdeElPortico) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    const TUnidades u(0);
    TAccionesClimaticasFormulario f(nullptr, e, u, kTablas);
    f.GenerarDatosGeometriaButton->click();
    EXPECT_EQ(Texto(f, "AlturaCumbreraEdit"), "8");
    EXPECT_EQ(Texto(f, "AlturaParedEdit"), "6");
    EXPECT_EQ(Texto(f, "LuzTransversalEdit"), "20");
    EXPECT_EQ(Texto(f, "PendienteFaldonEdit"), "20");
    EXPECT_EQ(DeQString(f.PendienteFaldonEdit->toolTip()), "11.3 º sex.");

    // Two spans of 24 m at 10 %: ridges 1.2 m above the eaves; the pitch is the rafters' 10 %, not
    // the rise over half the whole width (1.2/24 = 5 %).
    TTodaLaEstructura dos;
    const double puntos[][2] = {{0, 0}, {0, 6}, {12, 7.2}, {24, 6}, {36, 7.2}, {48, 6}, {48, 0}, {24, 0}};
    for (int i = 0; i < 8; ++i) naves::Nudo(dos, i, puntos[i][0], puntos[i][1], i == 0 || i == 6 || i == 7 ? 111 : 0);
    const int barras[][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 2}, {4, 5, 2}, {5, 6, 1}, {7, 3, 1}};
    for (int i = 0; i < 7; ++i) naves::Barra(dos, i, barras[i][0], barras[i][1], barras[i][2]);
    TAccionesClimaticasFormulario g(nullptr, dos, u, kTablas);
    g.GenerarDatosGeometriaButton->click();
    EXPECT_EQ(Texto(g, "PendienteFaldonEdit"), "10");
    EXPECT_EQ(Texto(g, "LuzTransversalEdit"), "48");
}

TEST(AccionesClimaticasFormulario, MantenimientoSeMuestraYSeConserva) {
    struct Caso {
        float antes;
        int marcado;  // the choice shown, -1 none
        int elige;    // the user's pick, -1 none
        float despues;
    };
    const Caso casos[] = {
        {0.04f, 1, -1, 0.04f},  // a light roof stays light: no 0.04 forced or replaced
        {0.06f, -1, -1, 0.06f}, // a load of the user's own is kept
        {0.04f, 1, 2, 0.10f},   // "Otras Cubiertas": 1 kN/m²
        {0.10f, 2, 0, 0.0f},    // "Sin mantenimiento"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        TTodaLaEstructura e;
        e.AccionesClimaticas->CARGAMANTENIMIENTO = c.antes;
        const TUnidades u(0);
        TAccionesClimaticasFormulario f(nullptr, e, u, kTablas);
        EXPECT_FALSE(f.MantenimientoGroupBox->isHidden());
        EXPECT_EQ(f.MantenimientoRadioGroup->checkedId(), c.marcado);
        if (c.elige >= 0) f.MantenimientoRadioGroup->button(c.elige)->click();
        f.AceptarButton->click();
        EXPECT_FLOAT_EQ(e.AccionesClimaticas->CARGAMANTENIMIENTO, c.despues);
    }
}

TEST(AccionesClimaticasFormulario, NumerosErroneosNoSeGuardan) {
    struct Caso {
        const char* control;
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"LuzTransversalEdit", "abc", "Luz"},
        {"LuzLongitudinalEdit", "0", "Luz Long."},
        {"AltitudNieveEdit", "-5", "Altitud"},
        {"AlturaCumbreraEdit", "4", "cumbrera"},  // below the walls' 6 m
        {"PendienteFaldonEdit", "12x", "Pendiente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control);
        Guion g;
        TTodaLaEstructura e;  // no nodes: the box stays hidden and checked
        naves::DatosNave(*e.AccionesClimaticas);
        const TAccionesClimaticas antes = *e.AccionesClimaticas;
        const TUnidades u(0);
        TAccionesClimaticasFormulario f(nullptr, e, u, kTablas);
        EXPECT_TRUE(f.GenerarHipotesisCheckBox->isHidden());
        EXPECT_TRUE(f.GenerarHipotesisCheckBox->isChecked());
        Control<QLineEdit>(f, c.control)->setText(AQString(c.texto));
        f.AceptarButton->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrNone);
        ASSERT_EQ(g.n.mostrados.size(), 1u);
        EXPECT_NE(g.n.mostrados[0].texto.find(c.mensaje), std::string::npos) << g.n.mostrados[0].texto;
        EXPECT_EQ(e.AccionesClimaticas->LUZTRANSVERSAL, antes.LUZTRANSVERSAL);
        EXPECT_EQ(e.AccionesClimaticas->ALTITUDNIEVE, antes.ALTITUDNIEVE);
        EXPECT_EQ(e.TotalHipotesis(), 0);
    }
}

// ---------------------------------------------------------------- hall data form

TAccionesClimaticas NaveConCorreas() {
    TAccionesClimaticas a;
    naves::DatosNave(a);
    a.PORTICOINICIALTIPOFINAL = 1;
    a.SEPARACIONCORREAS = 1.5f;
    a.CARGANIEVE = 0.056f;  // 0.56 kN/m² of DB SE-AE, 1 t = 10 kN
    a.MAYORPRESION = a.MAYORSUCCION = 0;
    a.CONCENTRADAMANTENIMIENTO = 0;
    a.TIPOSECCIONCORREAS = 12;
    a.MATERIALCORREAS = 6;  // S275 of the library
    a.TAMANOVALIDO = -1;
    return a;
}

TEST(DatosNave2CTEFormulario, ConversionesYCancelarNoGuarda) {
    TTodaLaEstructura e;
    TAccionesClimaticas a = NaveConCorreas();
    a.PESOMATERIALCUBIERTA = 0.025f;
    const TUnidades si(1);
    {
        TDatosNave2CTEFormulario f(nullptr, e, si, a, kTablas);
        EXPECT_EQ(f.Titulo(), "Datos de la Nave");
        plataforma::Rejilla& g = *f.DatosNavestsGrid;
        // SI: 0.025 t/m² shows as 0.250 kN/m².
        EXPECT_EQ(g.Celda(2, 1), "0.250");
        EXPECT_EQ(g.Celda(1, 1), "Peso Material (kN/m²/Cub)");
        EXPECT_EQ(g.Celda(5, 3), "150");
        g.EditaCelda(5, 3, "120");
        g.EditaCelda(5, 5, "Sujeta");
        EXPECT_FLOAT_EQ(f.Acciones().SEPARACIONCORREAS, 1.2f);
        EXPECT_EQ(f.Acciones().TIRANTILLASPORVANO, 1000);
        // The unedited value is stored back unchanged.
        EXPECT_EQ(f.Acciones().PESOMATERIALCUBIERTA, 0.025f);
        f.CancelarBoton->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrCancel);
    }
    EXPECT_FLOAT_EQ(a.SEPARACIONCORREAS, 1.5f);
    {
        TDatosNave2CTEFormulario f(nullptr, e, si, a, kTablas);
        f.DatosNavestsGrid->EditaCelda(5, 3, "150");
        f.DatosNavestsGrid->EditaCelda(5, 5, "2");
        f.AceptarBoton->click();
    }
    EXPECT_FLOAT_EQ(a.SEPARACIONCORREAS, 1.5f);
    EXPECT_EQ(a.TIRANTILLASPORVANO, 2);
    EXPECT_EQ(a.PESOMATERIALCUBIERTA, 0.025f);
}

TEST(DatosNave2CTEFormulario, LaCorreaSeCompruebaTrasCadaCambio) {
    TTodaLaEstructura e;
    TAccionesClimaticas a = NaveConCorreas();
    const TUnidades u(0);
    TDatosNave2CTEFormulario f(nullptr, e, u, a, kTablas);
    plataforma::Rejilla& g = *f.DatosNavestsGrid;
    ASSERT_FALSE(g.ListaDe(8, 1).empty()) << "sin la serie 12 en " << kTablas;
    // The opening check searched the series: the size cell holds the first that passes.
    const int elegido = f.ResultadoCorrea().tamano;
    ASSERT_GE(elegido, 1);
    EXPECT_TRUE(f.ResultadoCorrea().vale);
    EXPECT_EQ(g.Codigo(8, 1), elegido);
    EXPECT_EQ(g.ColorTextoCelda(8, 2), QColor(0, 0, 0));
    // Picking the size below checks exactly that one: it fails, in red.
    g.EditaCelda(8, 1, g.ListaDe(8, 1)[static_cast<size_t>(elegido - 1)].Texto);
    EXPECT_EQ(f.ResultadoCorrea().tamano, elegido - 1);
    EXPECT_FALSE(f.ResultadoCorrea().vale);
    const bool rojo = g.ColorTextoCelda(8, 2) == QColor(255, 0, 0) || g.ColorTextoCelda(8, 3) == QColor(255, 0, 0) ||
                      g.ColorTextoCelda(8, 4) == QColor(255, 0, 0);
    EXPECT_TRUE(rojo);
    // Twice the snow: the autosize picks a larger size again.
    g.EditaCelda(2, 3, "114.22");
    EXPECT_GT(f.ResultadoCorrea().tamano, elegido - 1);
    const int conNieve = f.ResultadoCorrea().tamano;
    EXPECT_GE(conNieve, elegido);
    // Another series empties the size cell; the check chooses in the new series.
    const auto& series = g.ListaDe(5, 2);
    ASSERT_GE(series.size(), 2u);
    const auto otra = std::find_if(series.begin(), series.end(), [](const auto& s) { return s.Codigo != 12; });
    g.EditaCelda(5, 2, otra->Texto);
    EXPECT_EQ(f.Acciones().TIPOSECCIONCORREAS, otra->Codigo);
}

// The purlin listing names the tie rods as the form offered them, choice by
// choice: a count as that count, "Sin tirantillas" for none, "Sujeta" for the
// purlin held by the cladding alone.
TEST(DatosNave2CTEFormulario, ElListadoNombraLasTirantillasComoElFormulario) {
    TTodaLaEstructura e;
    TAccionesClimaticas a = NaveConCorreas();
    const TUnidades u(0);
    TDatosNave2CTEFormulario f(nullptr, e, u, a, kTablas);
    plataforma::Rejilla& g = *f.DatosNavestsGrid;
    const plataforma::ListaCodigos opciones = g.ListaDe(5, 5);
    ASSERT_EQ(opciones.size(), 6u);
    const TCARACTERISTICASMATERIAL material{};
    for (const plataforma::ElementoLista& o : opciones) {
        SCOPED_TRACE(o.Texto);
        g.EditaCelda(5, 5, o.Texto);
        ASSERT_EQ(f.Acciones().TIRANTILLASPORVANO, o.Codigo);
        TClaseListado l;
        ListaCorreas(l, f.Acciones(), material, "IPE", nullptr, ResultadoCorreas{}, u);
        std::string linea;
        for (const std::string& x : l.Lineas())
            if (x.find("NUMERO TIRANTILLAS POR VANO") != std::string::npos) linea = x;
        ASSERT_FALSE(linea.empty());
        // The value stands after the label's tab, alone up to the line's end.
        const size_t fin = linea.rfind("<LINEA>");
        ASSERT_NE(fin, std::string::npos) << linea;
        const size_t inicio = linea.rfind('>', fin - 1) + 1;
        EXPECT_EQ(linea.substr(inicio, fin - inicio), o.Texto) << linea;
    }
    // The values of the form, and the one a file may hold beyond them (five rods).
    const struct {
        int valor;
        const char* texto;
    } kValores[] = {{0, "Sin tirantillas"}, {1, "1"}, {4, "4"}, {5, "5"}, {6, "Sujeta"}, {1000, "Sujeta"}};
    for (const auto& k : kValores) EXPECT_EQ(norma::correa::TextoTirantillas(k.valor), k.texto) << k.valor;
}

// A hall whose purlins have no series (none chosen, or a table the folder lacks) is not
// accepted: the code loads weigh the purlins. The form stays open, says why naming its
// field, and the caller's record is as it was; with a series chosen it is accepted.
TEST(DatosNave2CTEFormulario, SinSerieDeCorreasNoSeAcepta) {
    const struct {
        int serie;
        const char* dicho;
    } casos[] = {
        {0, "la nave no tiene elegida la serie de perfiles de sus correas (Tipo Sección de Correa, en los Datos de "
            "la Nave), y las cargas de la norma llevan el peso de las correas. Elija la serie de las correas."},
        {60, "la serie de perfiles 60 de las correas (Tipo Sección de Correa, en los Datos de la Nave) no tiene "
             "secciones (falta su tabla o está vacía)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.serie);
        TTodaLaEstructura e;
        TAccionesClimaticas a = NaveConCorreas();
        a.TIPOSECCIONCORREAS = k.serie;
        const TUnidades u(0);
        TDatosNave2CTEFormulario f(nullptr, e, u, a, kTablas);
        Guion g;
        f.AceptarBoton->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrNone);
        ASSERT_EQ(g.n.mostrados.size(), 1u);
        const std::string esperado = "No se pueden aceptar los datos de la nave: " + std::string(k.dicho);
        EXPECT_NE(g.n.mostrados[0].texto.find(esperado), std::string::npos) << g.n.mostrados[0].texto;
        EXPECT_NE(DeQString(f.MensajeLabel->text()).find(esperado), std::string::npos);
        EXPECT_EQ(a.TIPOSECCIONCORREAS, k.serie);
        if (k.serie == 0) {
            f.resize(940, 500);
            f.grab().save(QString::fromStdString(pruebas::RutaCaptura("datos_nave_sin_serie_de_correas.png").string()));
        }
        // The IPE series chosen in its cell: accepted.
        plataforma::Rejilla& r = *f.DatosNavestsGrid;
        const auto& series = r.ListaDe(TDatosNave2CTEFormulario::cOpciones, TDatosNave2CTEFormulario::fSeccion);
        const auto ipe = std::find_if(series.begin(), series.end(), [](const auto& s) { return s.Codigo == 12; });
        ASSERT_NE(ipe, series.end());
        r.EditaCelda(TDatosNave2CTEFormulario::cOpciones, TDatosNave2CTEFormulario::fSeccion, ipe->Texto);
        f.AceptarBoton->click();
        EXPECT_EQ(f.Resultado(), plataforma::mrOk);
        EXPECT_EQ(a.TIPOSECCIONCORREAS, 12);
    }
}

// The grid's hint follows the mouse: the view's own "entered" signal, as mouse tracking raises it.
TEST(DatosNave2CTEFormulario, AyudaSigueAlRaton) {
    TTodaLaEstructura e;
    TAccionesClimaticas a = NaveConCorreas();
    const TUnidades u(0);
    TDatosNave2CTEFormulario f(nullptr, e, u, a, kTablas);
    plataforma::Rejilla& g = *f.DatosNavestsGrid;
    EXPECT_TRUE(g.hasMouseTracking());
    const std::string proporcional =
        "La modificación de estos valores afectará proporcionalmente a las cargas de igual procedencia";
    const struct {
        int columna, fila;
        std::string ayuda;
    } casos[] = {
        {7, 1, "Pulse [...] para autodimensionar"}, {8, 1, "Comprobación manual de la correa"},
        {1, 3, proporcional},                       {2, 6, proporcional},
        {5, 2, "Datos para el cálculo de cargas"},  {8, 2, "Datos para el cálculo de cargas"},
    };
    for (const auto& c : casos) {
        emit g.entered(g.model()->index(c.fila - 1, c.columna - 1));
        EXPECT_EQ(DeQString(g.toolTip()), c.ayuda) << c.columna << "," << c.fila;
    }
}

// ---------------------------------------------------------------- controls

TEST(LineaInclinada, ExtremosYPuntaDeFlecha) {
    TLineaInclinada l;
    l.resize(40, 20);
    QPoint a, b;
    struct Caso {
        TLineaInclinada::Tipos t;
        TLineaInclinada::Direcciones d;
        QPoint desde, hasta;
    };
    using T = TLineaInclinada::Tipos;
    using D = TLineaInclinada::Direcciones;
    for (const Caso& c : {Caso{T::Vertical, D::ArribaAbajo, {20, 0}, {20, 20}},
                          Caso{T::Horizontal, D::ArribaAbajo, {0, 10}, {40, 10}},
                          Caso{T::Oblicua, D::ArribaAbajo, {0, 0}, {40, 20}},
                          Caso{T::Oblicua, D::AbajoArriba, {40, 0}, {0, 20}}}) {
        l.CambiaTipo(c.t);
        l.CambiaDireccion(c.d);
        l.Extremos(a, b);
        EXPECT_EQ(a, c.desde);
        EXPECT_EQ(b, c.hasta);
    }
    // A head pointing right at (100, 50): its corners lie back towards the far
    // end at 190° and 170°, (90.15, 48.26) and (90.15, 51.74), cut to pixels.
    QPoint e[3];
    TLineaInclinada::EsquinasFlecha({0, 50}, {100, 50}, 10, 10, e);
    EXPECT_EQ(e[0], QPoint(100, 50));
    EXPECT_EQ(e[1], QPoint(90, 48));
    EXPECT_EQ(e[2], QPoint(90, 51));
    // Both ends at one point: direction 0, the corners ahead of the tip.
    TLineaInclinada::EsquinasFlecha({5, 5}, {5, 5}, 10, 0, e);
    EXPECT_EQ(e[1], QPoint(15, 5));
}

TEST(ComboValores, MuestraElTextoYGuardaElValor) {
    TComboValores c;
    c.FijaElementos({"Acero S275\t24", "Madera C24\t60", "Sin tabulador"});
    EXPECT_EQ(c.Valor(), "");
    EXPECT_TRUE(c.FijaValor("60"));
    EXPECT_EQ(DeQString(c.currentText()), "Madera C24");
    EXPECT_EQ(c.Valor(), "60");
    EXPECT_FALSE(c.FijaValor("99"));
    EXPECT_EQ(c.Valor(), "60");
    EXPECT_EQ(c.TextoDeValor("Sin tabulador"), "Sin tabulador");
    c.FijaElementos({});
    EXPECT_EQ(c.count(), 0);
}

// Pictures of both forms for a person to look at (under Xvfb they are drawn
// by a real X server); saved in the test's own folder (pruebas::RutaCaptura).
TEST(FormulariosCargasNorma, Capturas) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    TAccionesClimaticas& a = *e.AccionesClimaticas;
    a = NaveConCorreas();
    a.MAYORPRESION = 0.0032f;
    a.MAYORSUCCION = 0.0081f;
    const TUnidades u(0);
    TAccionesClimaticasFormulario climaticas(nullptr, e, u, kTablas);
    TDatosNave2CTEFormulario nave(nullptr, e, u, a, kTablas);
    TAccionesClimaticasFormulario segunda(nullptr, e, u, kTablas);
    segunda.SiguienteButton->click();
    const std::pair<QWidget*, const char*> kVentanas[] = {{&climaticas, "acciones_climaticas.png"},
                                                          {&segunda, "acciones_climaticas_correas.png"},
                                                          {&nave, "datos_nave.png"}};
    for (const auto& [w, fichero] : kVentanas) {
        w->show();
        QApplication::processEvents();
        const QPixmap p = w->grab();
        EXPECT_GT(p.width(), 300) << fichero;
        EXPECT_TRUE(p.save(QString::fromStdString(pruebas::RutaCaptura(fichero).string()))) << fichero;
        w->hide();
    }
}

}  // namespace
