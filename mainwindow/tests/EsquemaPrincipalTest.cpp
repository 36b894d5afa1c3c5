// The main window's "Esquema de la Estructura y Cargas": the schematic window
// on the structure, and its DXF written on request.
#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "drawings/schematic/ventanas/Trazel2F.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoGrabador.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

namespace fs = std::filesystem;

namespace {

// Drives the main window without any dialog on screen: a hook takes the place of showing the
// schematic form, and each test works on that form from inside the hook while the menu command is
// still running. The first test has the form write its DXF and looks for the file afterwards. The
// second draws the form onto a recording canvas once per unit system and compares the load labels
// pair by pair. Both store their own tables folder before the window is built and open a copy of
// the example hall.
TEST(EsquemaPrincipal, LaOrdenMuestraElEsquemaYGrabaSuDXF)
{
    const fs::path obra = pruebas::CarpetaTemporal() / "obra.v1";
    fs::create_directories(obra / "tablas");
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.Graba();
    const fs::path kse = obra / "nave acero.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", kse, fs::copy_options::overwrite_existing);
    auto& cajas = static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
    // Emptied here so that the last check counts only boxes shown from the opening onwards.
    cajas.mostradas.clear();

    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(kse.string()));
    v.ActualizaAcciones();
    // A disabled QAction ignores trigger(), so the hook below would not run at all.
    ASSERT_TRUE(v.Accion("EsquemaDeLaEstructurayCargasAction")->isEnabled());
    // The window shows the schematic; its DXF goes where the user says.
    const fs::path dxf = obra / "nave aceroEsquema.dxf";
    v.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto* t = dynamic_cast<TTrazel2Formulario*>(&f);
        EXPECT_NE(t, nullptr);
        // ASSERT_NE cannot be used here, since it returns void and this lambda returns an int.
        if (!t) return 0;
        // Must be set before the trigger, which asks it for the path.
        t->EligeFicheroDXF = [&] { return dxf.string(); };
        t->DXFAction->trigger();
        return 2;
    };
    v.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    ASSERT_TRUE(fs::exists(dxf));
    EXPECT_NE(pruebas::LeeBytes(dxf).find("ENTITIES"), std::string::npos);
    EXPECT_TRUE(cajas.mostradas.empty());
}

// The text of every TextOut the canvas recorded.
std::vector<std::string> Textos(const std::string& registro)
{
    std::vector<std::string> t;
    const std::string clave = "TextOut ";
    for (size_t i = registro.find(clave); i != std::string::npos; i = registro.find(clave, i + 1)) {
        // If no opening quote is found, a + 1 wraps to 0 and the second search is harmless; the
        // check below ends the loop. Quotes at 10 and 20 give the nine characters between them.
        const size_t a = registro.find('"', i), b = registro.find('"', a + 1);
        if (a == std::string::npos || b == std::string::npos) break;
        t.push_back(registro.substr(a + 1, b - a - 1));
    }
    return t;
}

// The schematic labels its loads in the unit system the user works in, as the
// grids do: the hall's load case 1 in t/m, then in kN/m, ten times the values.
TEST(EsquemaPrincipal, LasCargasSeRotulanEnLasUnidadesDelUsuario)
{
    const fs::path obra = pruebas::CarpetaTemporal() / "obra.v2";
    fs::create_directories(obra / "tablas");
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.Graba();
    const fs::path kse = obra / "nave.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", kse, fs::copy_options::overwrite_existing);

    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(kse.string()));
    std::vector<std::string> rotulos[2];
    for (int sistema : {0, 1}) {
        v.Accion(sistema == 0 ? "SistemaTecnicoAction" : "SistemaInternacionalAction")->trigger();
        ASSERT_EQ(v.Unidades().Sistema, sistema);
        // Set anew in each round: it captures sistema by reference, which dies with the iteration.
        v.MuestraFormulario = [&](plataforma::Formulario& f) {
            auto* t = dynamic_cast<TTrazel2Formulario*>(&f);
            EXPECT_NE(t, nullptr);
            if (!t) return 0;
            t->CargasAction->trigger();
            plataforma::LienzoGrabador lienzo;
            TImagenEsquema imagen{&lienzo, 800, 600};
            t->Esquema.Dibuja(imagen);
            for (const std::string& s : Textos(lienzo.Texto()))
                if (s.find("/m") != std::string::npos) rotulos[sistema].push_back(s);
            return 2;
        };
        v.Accion("EsquemaDeLaEstructurayCargasAction")->trigger();
    }
    ASSERT_FALSE(rotulos[0].empty());
    // Labels are paired by position, so unequal lists would index past the end.
    ASSERT_EQ(rotulos[0].size(), rotulos[1].size());
    for (size_t i = 0; i < rotulos[0].size(); ++i) {
        SCOPED_TRACE(rotulos[0][i] + " | " + rotulos[1][i]);
        const std::string& t = rotulos[0][i];
        const std::string& k = rotulos[1][i];
        const size_t pt = t.find(" t/m"), pk = k.find(" kN/m");
        ASSERT_NE(pt, std::string::npos);
        ASSERT_NE(pk, std::string::npos);
        // A leading letter marks a triangular load.
        const size_t it = std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' ? 0 : 1;
        // "0.300 t/m" has pt = 5 and reads 0.3; with a letter in front, pt = 6 and reading starts
        // at 1. The offset found in the technical label serves both.
        const double qt = std::stod(t.substr(it, pt - it)), qk = std::stod(k.substr(it, pk - it));
        // Two zeros would meet the tenfold check without proving anything.
        EXPECT_NE(qt, 0);
        EXPECT_NEAR(qk, 10 * qt, 1e-4 * std::fabs(qk));
    }
}

}  // namespace
