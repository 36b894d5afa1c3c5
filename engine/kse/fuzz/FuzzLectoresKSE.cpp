// Feeds arbitrary bytes to the engine's model import readers as a structure
// file: each either reads it or refuses it with its message; nothing may
// crash, hang or touch memory it does not own.
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/kse/LectoresKSE.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace motor;
using namespace motor::EXPORTA;

namespace {

// Each call gets its own try block, so a reader that refuses the input ends only its own step and
// the next one still runs. Only the engine's two error types count as a refusal; any other
// exception leaves the entry function and the fuzzer reports it as a crash.
template <class F> void Intenta(F&& lee) {
    try {
        lee();
    } catch (const ErrorArranque&) {
    } catch (const ErrorMotor&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    // The view carries its length, so zero bytes inside the input stay part of the text instead of
    // ending it.
    FicheroKSE f = FicheroKSE::DeTexto(std::string_view(reinterpret_cast<const char*>(datos), largo));
    f.nombre = "fuzz.kse";
    Quejas q, hallazgos;
    // A file refused here still goes to the readers below, so they also meet structures that the
    // check turns down.
    Intenta([&] { CompruebaEstructura(f, q); });
    DatosGenerales d;
    Intenta([&] { LeeVariables(f, d, q); });
    Intenta([&] { LeeTituloImport(f); });
    TextosDiseno diseno{};
    Intenta([&] { LeeResistencias(f, diseno, q); });
    Intenta([&] { LeeCoeficientes(f, diseno, q); });
    Intenta([&] { LeePrecios(f, diseno, q); });
    Intenta([&] { LeeErrores(f, q); });
    Intenta([&] { LeeImportTemperatura(f, q); });
    std::vector<NudoImportado> nudos;
    // Stays 0 when the node reader throws, so the later readers that take the count then run with
    // no nodes announced, whatever nudos holds by then.
    int cuantos = 0;
    Intenta([&] { cuantos = LeeNudosCAD(f, {true, false}, nudos, q); });
    Intenta([&] { LeeCoaccionesCAD(f, cuantos, nudos, q); });
    std::vector<RegistroCargasNudo> cargasNudo;
    Intenta([&] { LeeCargaNudoCAD(f, cuantos, nudos, cargasNudo, q, hallazgos); });
    std::vector<RegistroBarra> barras;
    Intenta([&] { LeeBarraKSE(f, {true, false}, barras, q); });
    std::vector<RegistroCargaBarra> cargas;
    Intenta([&] { LeeCargaCAD(f, cargas, q); });
    Intenta([&] { LeeEsftranCAD(f, q); });
    SIMPLIF::TablaHipotesis hipotesis{};
    Intenta([&] { LeeHipotesisCargaKSE(f, hipotesis, q); });
    // Each mode starts from a fresh table, which the buckling and dynamic readers then take as the
    // combination reader left it, even if that one stopped halfway.
    for (int16_t modo : {0, 1}) {
        TablaCombinaciones t;
        Intenta([&] { LeeCombiCad(f, modo, t, q); });
        Intenta([&] { LeePandeoKSE(f, t, q); });
        Intenta([&] { LeeDinamicoKSE(f, t, q); });
    }
    Intenta([&] { LeeZapataCAD(f, q); });
    Intenta([&] { LeeDefnupgImport(f, q); });
    Intenta([&] { LeeDefectoNudosImport(f, cuantos, q); });
    // Value-initialised because the crane girder reader further down takes it too, even when
    // LeeImportNavtip throws before filling it.
    TextosNaveImport nave{};
    float peso = 0;
    Intenta([&] { LeeImportNavtip(f, nave, peso, q); });
    Intenta([&] { LeeCoeficImport(f, q); });
    Intenta([&] { LeecorreasImport(f, q); });
    Intenta([&] { CargasCorreasKSE(f, q); });
    TablasVigaCarril grua;
    Intenta([&] { LeeVigaCarrilKSE(f, nave, grua, q); });
    // Zero also for refused input: libFuzzer may then keep it in the corpus, whereas -1 would bar
    // it.
    return 0;
}
