// What the passes of a member-check stage leave, gathered: the cold and the
// fire pass of a bar meet station by station, and the verdicts of both stay.
#include "engine/checks/sections/EtapaComprobacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor::COMPSECW {
namespace {

// Lines as the stages print them: the bar, then one ratio per station.
TEST(ResultadoSituaciones, CadaEstacionTomaLaMayorRazonDeLasPasadas) {
    struct Caso {
        const char* que;
        std::string frio, fuego, juntas;
    };
    const Caso casos[] = {
        {"por estaciones", " 1; .5; 1.2\r\n", " 1; .7; 1.1\r\n", " 1; .7; 1.2\r\n"},
        // 10 against 9.5 by value: as texts "9.5" would come after "10".
        {"por valor", " 4; 9.5; .25\r\n", " 4; 10; .125\r\n", " 4; 10; .25\r\n"},
        // Equal values keep the first pass's text.
        {"iguales", " 2; .3\r\n", " 2; .30\r\n", " 2; .3\r\n"},
        // A bar of one pass only is kept as it is: the first pass's order, then the second's.
        {"de una pasada", " 3; .1\r\n 1; .2\r\n", " 1; .4\r\n 2; .9\r\n", " 3; .1\r\n 1; .4\r\n 2; .9\r\n"},
        {"sin primera", "", " 5; .6\r\n", " 5; .6\r\n"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_EQ(MayorTension(k.frio, k.fuego), k.juntas);
    }
}

FicheroLineas Fichero(const std::vector<std::string>& lineas) {
    FicheroLineas f;
    for (const std::string& l : lineas) f.Linea(l);
    return f;
}

// A run with the fire check: both passes' ratios meet, both lists of bars out
// of code are kept, the fire pass's entries marked, entry 0 left empty.
TEST(ResultadoSituaciones, FrioYFuegoSeJuntanYLaListaDiceCualEsAFuego) {
    const ContextoTrabajo c;
    ResultadoSituaciones r;
    r.Anade(c, Situacion::Frio, Fichero({" 0; .8; .2", " 1; .1; .1"}), {"", "Barra 0 : tensión"}, 0);
    r.Anade(c, Situacion::Fuego, Fichero({" 0; .5; 1.3", " 1; .2; .05"}), {"", "Barra 0 : tensión", "Barra 1 : esbeltez"}, 0);
    EXPECT_EQ(r.Tensiones().Contenido(), " 0; .8; 1.3\r\n 1; .2; .1\r\n");
    EXPECT_EQ(r.FueraDeNorma(),
              (std::vector<std::string>{"", "Barra 0 : tensión", "Barra 0 : tensión (a fuego)", "Barra 1 : esbeltez (a fuego)"}));
}

// Without it the one pass's lines and list are the stage's.
TEST(ResultadoSituaciones, UnaSolaPasadaQuedaComoEs) {
    const ContextoTrabajo c;
    ResultadoSituaciones r;
    r.Anade(c, Situacion::Unica, Fichero({" 7; 1.5; .9"}), {"", "Barra 7 : tensión"}, 0);
    EXPECT_EQ(r.Tensiones().Contenido(), " 7; 1.5; .9\r\n");
    EXPECT_EQ(r.FueraDeNorma(), (std::vector<std::string>{"", "Barra 7 : tensión"}));
}

}  // namespace
}  // namespace motor::COMPSECW
