// "Editar materiales" and "Editar tablas de perfiles" from the main window's
// menu: the editors open on the program's library and tables, and what the
// user adds lands in the tables folder that the engine reads.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <filesystem>
#include <functional>

#include "mainwindow/FerriscaPrincipal.h"
#include "model/Configuracion.h"
#include "model/Materiales.h"
#include "model/formularios/PeticionTablasF.h"
#include "model/formularios/TablaMaterialesF.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// Runs `accion` on the first shown top-level window of type F, then stops.
template <class F> void AlMostrarse(std::function<void(F&)> accion) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<F*>(w); f && f->isVisible()) {
                t->stop();
                t->deleteLater();
                accion(*f);
                return;
            }
    });
    t->start();
}

TEST(OrdenesTablasMateriales, LosEditoresSeAbrenDesdeElMenuYGrabanEnLaCarpetaDeTablas) {
    const fs::path tablas = pruebas::CarpetaTemporal() / "tablas_menu";
    // A material added by an earlier run would be refused as a repeat, the editor left open.
    fs::remove_all(tablas);
    fs::create_directories(tablas);
    DISPBBB d;
    d.SUBTAB = tablas.string() + "/";
    d.Graba();

    TFerriscaPrincipalFormulario v;
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("EditaMaterialesAction")->isEnabled());
    bool visto = false;
    // The yield stress typed in the unit shown (N/mm² in the international system).
    const std::string fy = std::to_string(static_cast<int>(4600 * v.Unidades().Factor(2) + 0.5f));
    AlMostrarse<TTablaMaterialesFormulario>([&](TTablaMaterialesFormulario& f) {
        visto = true;
        f.AnadirMaterialButtonClick();
        f.MaterialestsGrid->FijaCelda(3, f.TotalFilas, "Acero S-460");
        f.MaterialestsGrid->FijaCelda(5, f.TotalFilas, fy);
        f.AceptarButton->click();
    });
    v.Accion("EditaMaterialesAction")->trigger();
    EXPECT_TRUE(visto);
    TTodosLosMateriales leidos(1, tablas.string() + "/");
    const TCARACTERISTICASMATERIAL* m = leidos.MaterialPorCodigo(100);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Descripcion(), "Acero S-460");
    EXPECT_NEAR(m->LIMITEELASTICO, 4600, 0.5);

    bool seleccion = false;
    AlMostrarse<TPeticionTablasFormulario>([&](TPeticionTablasFormulario& f) {
        seleccion = true;
        f.SalirButton->click();
    });
    ASSERT_TRUE(v.Accion("EditaTablasAction")->isEnabled());
    v.Accion("EditaTablasAction")->trigger();
    EXPECT_TRUE(seleccion);
}

}  // namespace
