// A two-bay portal built from an empty structure with the mouse on the real
// window: nodes by clicks with snap, bars between them, supports and the load
// case, load and combination picked or typed in their grid rows; then saved
// and calculated by the engine as "lignova /fichero" does from a shell.
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Rejilla.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using P = TFerriscaPrincipalFormulario;

TEST(PorticoRaton, SeConstruyeConElRatonYSeCalcula) {
    plataforma::NotificadorGuion notas;
    plataforma::Notificador* anterior = plataforma::InstalaNotificador(&notas);
    const pruebas_ventana::InstalacionPrueba instalacion("usuario", "portico_raton");
    const fs::path programa = instalacion.programa, usuario = instalacion.usuario;

    // The installation's materials library, as the program ships it.
    ASSERT_TRUE(TTodosLosMateriales(1, (programa / "TABLAS").string() + "/").Graba());

    P w;
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    TRizivOZU& v = *w.RizivOZU1;
    TEdicion& e = *w.Edicion;
    // 50 pixels per metre, the origin 1 m in from the bottom-left corner.
    v.Ajustes.Escala = false;
    const int H = v.height();
    v.MinX = -1, v.MinY = -1, v.MaxX = v.width() / 50.0f - 1, v.MaxY = H / 50.0f - 1;
    auto px = [&](double x, double y) {
        return QPoint(static_cast<int>(std::lround((x + 1) * 50)), static_cast<int>(std::lround(H - (y + 1) * 50)));
    };
    auto clic = [&](double x, double y) {
        const QPoint p = px(x, y);
        QMouseEvent a(QEvent::MouseButtonPress, QPointF(p), QPointF(v.mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&v, &a);
        QMouseEvent b(QEvent::MouseButtonRelease, QPointF(p), QPointF(v.mapToGlobal(p)), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&v, &b);
    };
    auto anadir = [&](int pagina) {
        w.PageControl1->setCurrentIndex(pagina);
        w.Accion("AnadirAction")->trigger();
    };

    // Loads in tonnes, as typed below.
    w.Accion("SistemaTecnicoAction")->trigger();
    // Snap to half a metre; the clicks land a little off the points.
    e.SnapwwDBEdit->setText("0.5");
    emit e.SnapwwDBEdit->editingFinished();
    const double puntos[6][2] = {{0, 0}, {0, 4}, {6, 5}, {12, 4}, {12, 0}, {6, 0}};
    for (const auto& p : puntos) {
        anadir(P::pNudos);
        clic(p[0] + 0.15, p[1] - 0.2);
    }
    // Columns 0-1, 5-2, 4-3 and the two rafters 1-2, 2-3.
    const int barras[5][2] = {{0, 1}, {5, 2}, {4, 3}, {1, 2}, {2, 3}};
    for (const auto& b : barras) {
        anadir(P::pBarras);
        clic(puntos[b[0]][0], puntos[b[0]][1]);
        clic(puntos[b[1]][0], puntos[b[1]][1]);
    }
    // Supports and the load case, picked from the rows' drop-down lists.
    for (int f : {1, 5, 6}) w.RejillaNudos->FijaCeldaCodigo(5, f, 111);
    anadir(P::pHipotesis);
    w.RejillaHipotesisCarga->FijaCelda(2, 1, "Permanente");
    w.RejillaHipotesisCarga->FijaCeldaCodigo(3, 1, 1);
    w.RejillaHipotesisCarga->FijaCeldaCodigo(4, 1, 1);
    // A load on the ridge node: its row completed by a click, its value typed.
    w.FijaHipotesisVista(1);
    anadir(P::pCargasNudos);
    clic(6, 5);
    w.RejillaCargasNudos->FijaCelda(4, w.RejillaCargasNudos->Filas(), "-2");
    anadir(P::pCombinaciones);
    w.RejillaCombinaciones->FijaCelda(2, 1, "1.35");
    // The general page: the structure's material (a steel) and the service class.
    w.PageControl1->setCurrentIndex(P::pGeneral);
    int acero = w.MaterialwwDBComboBox->findText("S275", Qt::MatchContains);
    w.MaterialwwDBComboBox->setCurrentIndex(acero >= 0 ? acero : 0);
    w.ClaseDeServicioRadioGroup->button(0)->click();
    ASSERT_TRUE(w.RejillasAEstructura());

    TTodaLaEstructura& s = w.Estructura();
    ASSERT_EQ(s.TotalNudos(), 6) << notas.mostrados.size();
    ASSERT_EQ(s.TotalBarras(), 5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(s.NudoPorNumero(i)->X, puntos[i][0]) << i;
        EXPECT_DOUBLE_EQ(s.NudoPorNumero(i)->Y, puntos[i][1]) << i;
    }
    for (int i = 0; i < 5; ++i) {
        const TBarra* b = s.BarraPorNumero(i);
        ASSERT_TRUE(b && b->NudoI && b->NudoJ) << i;
        EXPECT_EQ(b->NudoI->NUMERO, std::min(barras[i][0], barras[i][1])) << i;
        EXPECT_EQ(b->NudoJ->NUMERO, std::max(barras[i][0], barras[i][1])) << i;
    }
    ASSERT_EQ(s.TotalCargasNudos(), 1);
    EXPECT_EQ(s.CargaNudo(0)->Nudo->NUMERO, 2);
    EXPECT_DOUBLE_EQ(s.CargaNudo(0)->CY, -2);

    // A steel frame: its bars of the IPE table (a new bar is a b×h piece, which is timber).
    for (const auto& b : s.Barras) {
        b->TIPO = 12;
        b->TAMANO = 10;
        b->ANCHO = b->CANTO = 0;
    }
    const fs::path fichero = usuario / "portico.kse";
    ASSERT_EQ(s.GrabaFichero(fichero), 0);
    const plataforma::ResultadoEjecucion r = plataforma::Ejecuta({LIGNOVA, "/fichero", fichero.string()}, usuario);
    std::string errores;
    if (std::ifstream f(programa / "TEMP" / "ErroresTradpor.txt"); f) errores.assign(std::istreambuf_iterator<char>(f), {});
    EXPECT_TRUE(r.Correcto()) << r.estado << " " << errores;
    EXPECT_TRUE(fs::exists(fs::path(fichero).replace_extension(".RFI")));
    plataforma::InstalaNotificador(anterior);
}

}  // namespace
