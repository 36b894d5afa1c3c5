// Writes the spatial bench building as a structure file, with the model's own
// KSE writer, for a whole engine run (`lignova /fichero edificio.kse /3D`):
//
//   6 bays of 6 m in X × 5 bays of 5 m in Z × 44 storeys of 3.5 m:
//   1,890 nodes, 4,972 bars, fixed bases; columns HEB 300, beams in X IPE 300,
//   beams in Z IPE 240, S275; first order (EA-95 mode), turned by 0.0001°
//   about Y as the main program writes a spatial model for the engine;
//   3 load cases: dead and imposed load on the beams in X (2.5 m of slab on
//   each side: 1.27 and 0.76 t/m), wind in +X at every node of the windward face;
//   3 combinations: 1.35 G + 1.5 Q, 1.35 G + 1.05 Q + 1.5 W, 0.8 G + 1.5 W.
//
//   GeneraEdificioBench <fichero.kse>
#include "examples/generador/Constructor.h"
#include "bench/GrabaEstructuraBench.h"
#include "model/Clases.h"

#include <cstdio>

namespace {

constexpr int kVanosX = 6, kVanosZ = 5, kPlantas = 44;
constexpr double kLuzX = 6, kLuzZ = 5, kAltura = 3.5;
constexpr int kEmpotrado3D = 111111;
constexpr int kIPE = 12, kHEB = 13, kIPE240 = 8, kIPE300 = 10, kHEB300 = 10;
constexpr int kS275 = 6;

int NumeroNudo(int i, int k, int planta) { return (planta * (kVanosZ + 1) + k) * (kVanosX + 1) + i; }

void Edificio(TTodaLaEstructura& e) {
    e.DESCRIPCION = "Edificio espacial de prueba de velocidad, 6 x 5 vanos y 44 plantas";
    e.MODOCALCULO = 0;
    e.ESTRUCTURAESPACIAL = true;
    e.NUMERODETABLADEMATERIALGENERAL = kS275;
    bench::AjustesComunes(e);

    ejemplos::Constructor c(e);
    for (int planta = 0; planta <= kPlantas; ++planta)
        for (int k = 0; k <= kVanosZ; ++k)
            for (int i = 0; i <= kVanosX; ++i)
                c.Nudo(NumeroNudo(i, k, planta), i * kLuzX, planta * kAltura, k * kLuzZ, planta == 0 ? kEmpotrado3D : 0);
    // The engine's copy of a spatial model is turned a little about Y, so that no bar lies exactly along an axis.
    for (const auto& n : e.Nudos) n->Gira(TPunto(0, 0, 0), TPunto(0, 1, 0), 0.0001f);

    int numero = 0;
    for (int planta = 0; planta < kPlantas; ++planta)
        for (int k = 0; k <= kVanosZ; ++k)
            for (int i = 0; i <= kVanosX; ++i)
                c.Barra(numero++, NumeroNudo(i, k, planta), NumeroNudo(i, k, planta + 1), 1, kHEB, kHEB300, kS275);

    const ejemplos::Caso permanente{1, "Permanente", 1, 1}, uso{2, "Sobrecarga de uso", 3, 3},
        viento{3, "Viento en X", 5, 12};
    c.Hipotesis(permanente);
    c.Hipotesis(uso);
    c.Hipotesis(viento);
    for (int planta = 1; planta <= kPlantas; ++planta) {
        for (int k = 0; k <= kVanosZ; ++k)
            for (int i = 0; i < kVanosX; ++i) {
                const int viga = numero++;
                c.Barra(viga, NumeroNudo(i, k, planta), NumeroNudo(i + 1, k, planta), 2, kIPE, kIPE300, kS275);
                // Edge beams carry one side of slab.
                const double ancho = k == 0 || k == kVanosZ ? 0.5 : 1;
                c.CargaEspacial(viga, permanente, 0, -1.27 * ancho, 0);
                c.CargaEspacial(viga, uso, 0, -0.76 * ancho, 0);
            }
        for (int k = 0; k < kVanosZ; ++k)
            for (int i = 0; i <= kVanosX; ++i)
                c.Barra(numero++, NumeroNudo(i, k, planta), NumeroNudo(i, k + 1, planta), 2, kIPE, kIPE240, kS275);
        // Wind on the face x = 0: 0.07 t/m² on 5 m × 3.5 m at an inner node, half at the corners and the roof.
        for (int k = 0; k <= kVanosZ; ++k) {
            TCargaNudo carga;
            carga.Nudo = e.NudoPorNumero(NumeroNudo(0, k, planta));
            carga.HIPOTESIS = viento.numero;
            carga.CX = 0.07 * kLuzZ * kAltura * (k == 0 || k == kVanosZ ? 0.5 : 1) * (planta == kPlantas ? 0.5 : 1);
            e.AnadeCargaNudo(&carga);
        }
    }
    c.Combinacion(1, {{&permanente, 1.35f}, {&uso, 1.5f}});
    c.Combinacion(2, {{&permanente, 1.35f}, {&uso, 1.05f}, {&viento, 1.5f}});
    c.Combinacion(3, {{&permanente, 0.8f}, {&viento, 1.5f}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: GeneraEdificioBench <fichero.kse>\n");
        return 1;
    }
    return bench::GrabaEstructura("GeneraEdificioBench", argv[1], Edificio);
}
