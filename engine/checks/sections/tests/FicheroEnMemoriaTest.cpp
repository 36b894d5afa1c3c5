#include "engine/checks/sections/FicheroEnMemoria.h"
#include "engine/shell/ErrorMotor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace motor;
namespace fs = std::filesystem;

fs::path Carpeta() {
    const fs::path c = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

// The error code a read gives, or nothing when it reads.
template <class F> std::optional<int16_t> Error(F lee) {
    try {
        lee();
    } catch (const ErrorMotor& e) {
        return e.numero;
    }
    return std::nullopt;
}

// The same writes through the stage image and record by record on a twin file
// give the same bytes, from an existing file and from none; until Guarda the
// file is as it was; reads of the image give what was written and fail with
// the codes of the file (missing 53, short 62); paths without an image go to the file.
TEST(FicheroEnMemoria, ComoRegistroARegistro) {
    const fs::path carpeta = Carpeta();
    for (const bool existia : {true, false}) {
        SCOPED_TRACE(existia ? "fichero previo" : "sin fichero");
        const fs::path f = carpeta / "INFOBAR", gemelo = carpeta / "GEMELO", otro = carpeta / "OTRO";
        fs::remove(f);
        fs::remove(gemelo);
        if (existia) {
            pruebas::EscribeBytes(f, std::string(40, 'a'));
            pruebas::EscribeBytes(gemelo, std::string(40, 'a'));
        }
        const Etiqueta e{"prueba"};
        EXPECT_EQ(Error([&] { LeeBloque(gemelo, 50, 4, e); }),
                  existia ? std::optional<int16_t>(62) : std::optional<int16_t>(53));
        {
            FicheroEnMemoria m(f);
            EXPECT_EQ(Error([&] { m.Lee(50, 4, e); }), Error([&] { LeeBloque(gemelo, 50, 4, e); }));
            // A record past the end (a gap of zeros before it), one over the old bytes, one overlapping both.
            const std::pair<uint64_t, std::string> escrituras[] = {{60, "1234"}, {10, "xyz"}, {38, "BCDEFG"}};
            for (const auto& [pos, bytes] : escrituras) {
                EscribeBloqueEtapa(f, pos, bytes, e);
                EscribeBloque(gemelo, pos, bytes, e);
            }
            EXPECT_EQ(LeeBloqueEtapa(f, 36, 8, e), LeeBloque(gemelo, 36, 8, e));
            EXPECT_EQ(LeeBloqueEtapa(f, 56, 8, e), std::string("\0\0\0\0" "1234", 8));
            EXPECT_EQ(Error([&] { LeeBloqueEtapa(f, 62, 4, e); }), std::optional<int16_t>(62));
            EXPECT_EQ(fs::exists(f), existia);
            if (existia) EXPECT_EQ(pruebas::LeeBytes(f), std::string(40, 'a'));
            EscribeBloqueEtapa(otro, 0, "directo", e);
            EXPECT_EQ(pruebas::LeeBytes(otro), "directo");
            m.Guarda();
        }
        EXPECT_EQ(pruebas::LeeBytes(f), pruebas::LeeBytes(gemelo));
    }
}

// A stage that stops on an error leaves the records written up to there, as
// it would have record by record; an image nothing was written to writes nothing.
TEST(FicheroEnMemoria, ErrorEnLaEtapa) {
    const fs::path carpeta = Carpeta();
    const fs::path f = carpeta / "FLVIGCOM", intacto = carpeta / "INTACTO";
    try {
        FicheroEnMemoria m(f), n(intacto);
        EscribeBloqueEtapa(f, 3, "abc", {"prueba"});
        throw std::runtime_error("parada");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pruebas::LeeBytes(f), std::string("\0\0\0abc", 6));
    EXPECT_FALSE(fs::exists(intacto));
}

}  // namespace
