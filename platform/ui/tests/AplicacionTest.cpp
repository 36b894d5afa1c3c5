#include "platform/ui/Aplicacion.h"
#include "platform/ui/NotificadorQt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the life of the object.
class VariableTemporal {
public:
    VariableTemporal(const char* nombre, const char* valor) : nombre(nombre) {
        if (const char* v = std::getenv(nombre)) previo = v;
        valor ? setenv(nombre, valor, 1) : unsetenv(nombre);
    }
    ~VariableTemporal() { previo ? setenv(nombre, previo->c_str(), 1) : unsetenv(nombre); }

private:
    const char* nombre;
    std::optional<std::string> previo;
};

TEST(Aplicacion, HayPantallaSegunElEntorno) {
    struct Caso {
        const char *plataforma, *display, *wayland;
        bool esperado;
    };
    const Caso casos[] = {
        {"offscreen", nullptr, nullptr, true},
        {"offscreen:fontengine=freetype", nullptr, nullptr, true},
        {nullptr, ":0", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {"xcb", "", nullptr, false},  // an empty DISPLAY is no display
        {nullptr, nullptr, nullptr, false},
        {"offscreenx", nullptr, nullptr, false},
    };
    for (const auto& c : casos) {
        VariableTemporal p("QT_QPA_PLATFORM", c.plataforma), d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(plataforma::HayPantalla(), c.esperado)
            << (c.plataforma ? c.plataforma : "-") << " " << (c.display ? c.display : "-");
    }
}

TEST(Aplicacion, SinPantallaNoTerminaElProceso) {
    VariableTemporal p("QT_QPA_PLATFORM", nullptr), d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr);
    int argc = 1;
    char nombre[] = "prueba";
    char* argv[] = {nombre, nullptr};
    EXPECT_THROW(plataforma::Aplicacion(argc, argv, "Lignova"), std::runtime_error);
}

// The test entry point started the application: the message boxes are the
// notifier in force and numbers keep the point whatever the user's locale.
TEST(Aplicacion, ArranqueInstalaLasCajasYElLocaleNumerico) {
    EXPECT_NE(dynamic_cast<plataforma::NotificadorQt*>(&plataforma::Notificacion()), nullptr);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
