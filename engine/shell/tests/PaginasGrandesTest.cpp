// The engine's restart on huge pages: the environment it restarts with, and
// the restart itself (this test program starts the same way as the engine).
#include "engine/shell/PaginasGrandes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

LIGNOVA_PAGINAS_GRANDES_AL_ARRANCAR();

using namespace motor;

namespace {

// The environment ComponeEntorno makes of `entrada`; empty when it declines.
std::vector<std::string> Compone(std::vector<std::string> entrada, size_t capacidadTexto = 4096,
                                 size_t capacidadSalida = 64) {
    std::vector<char*> punteros;
    for (auto& e : entrada) punteros.push_back(e.data());
    punteros.push_back(nullptr);
    std::vector<char> texto(capacidadTexto);
    std::vector<char*> salida(capacidadSalida, nullptr);
    if (!PaginasGrandes::ComponeEntorno(punteros.data(), texto.data(), texto.size(), salida.data(), salida.size()))
        return {};
    std::vector<std::string> r;
    for (char** s = salida.data(); *s; ++s) r.emplace_back(*s);
    return r;
}

}  // namespace

TEST(PaginasGrandes, EntornoDelReinicio) {
    struct Caso {
        std::vector<std::string> entrada, esperado;  // esperado empty: no restart
    };
    const Caso casos[] = {
        {{"HOME=/root", "A=1"}, {"HOME=/root", "A=1", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
        {{}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
        // Other settings are kept, in their place.
        {{"GLIBC_TUNABLES=glibc.malloc.arena_max=2", "X=y"},
         {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "X=y"}},
        {{"A=1", "GLIBC_TUNABLES="}, {"A=1", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
        // A second variable of the same name is left as it was; the first takes it.
        {{"GLIBC_TUNABLES=a=1", "GLIBC_TUNABLES=b=2"}, {"GLIBC_TUNABLES=a=1:glibc.malloc.hugetlb=1", "GLIBC_TUNABLES=b=2"}},
        // Names that only look alike.
        {{"GLIBC_TUNABLES_X=glibc.malloc.hugetlb=0", "GLIBC_TUNABLES=glibc.malloc.hugetlbx=0"},
         {"GLIBC_TUNABLES_X=glibc.malloc.hugetlb=0", "GLIBC_TUNABLES=glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"}},
        // The user's own choice, whatever its value and wherever it stands: no restart.
        {{"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, {}},
        {{"GLIBC_TUNABLES=a=1:glibc.malloc.hugetlb=1:b=2"}, {}},
        {{"GLIBC_TUNABLES=a=1", "GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, {}},
    };
    for (const auto& c : casos) {
        std::string nombre;
        for (const auto& e : c.entrada) nombre += e + " ";
        EXPECT_EQ(Compone(c.entrada), c.esperado) << nombre;
    }
    // Buffers too small: no restart rather than a cut environment.
    EXPECT_TRUE(Compone({"GLIBC_TUNABLES=glibc.malloc.arena_max=2"}, 30).empty());
    EXPECT_EQ(Compone({"GLIBC_TUNABLES=a"}, std::strlen("GLIBC_TUNABLES=a:glibc.malloc.hugetlb=1") + 1).size(), 1u);
    EXPECT_TRUE(Compone({"A=1", "B=2"}, 4096, 3).empty());
    EXPECT_EQ(Compone({"A=1", "B=2"}, 4096, 4).size(), 3u);
}

TEST(PaginasGrandes, ElProgramaArrancaConElAjuste) {
    if (!LIGNOVA_PAGINAS_GRANDES_ACTIVAS) GTEST_SKIP() << "sanitizer: its own allocator";
    if (const char* p = std::getenv("LD_PRELOAD"); p && std::strstr(p, "vgpreload")) GTEST_SKIP() << "valgrind";
    std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string linea;
    std::getline(thp, linea);
    if (linea.find("[never]") != std::string::npos) GTEST_SKIP() << "huge pages off in this kernel";
    // Restarted with the setting, or started with the user's own.
    const char* ajustes = std::getenv("GLIBC_TUNABLES");
    ASSERT_NE(ajustes, nullptr);
    EXPECT_NE(std::string(ajustes).find("glibc.malloc.hugetlb="), std::string::npos) << ajustes;
}
