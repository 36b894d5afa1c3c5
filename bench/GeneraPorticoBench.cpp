// Writes the bench frame as a structure file, with the model's own KSE writer,
// so that a whole engine run (`lignova /fichero`) is measured on the same
// structure every time:
//
//   20 bays of 6 m × 100 storeys of 3 m: 2,121 nodes, 4,100 bars, fixed bases;
//   columns HEB 300, beams IPE 300, S275, CTE mode;
//   40 load cases: 1 dead load and 2 imposed load on the beams, 3..40 a lateral
//   load at every floor (a different height profile per case);
//   5 combinations: 1.35 G + 1.5 Q, and four of 1.35 G + 1.05 Q + 0.15 W, each
//   with every fourth lateral case (the import refuses a loaded case that no
//   combination uses).
//
//   GeneraPorticoBench <fichero.kse> [vanos plantas [ea95]]
//
// With bays and storeys given, the same frame of that size: 10 × 25 is the
// hall-sized frame (286 nodes, 525 bars) whose whole run is mostly fixed cost.
// With "ea95" after them, the same frame in the EA-95 mode (first order, members
// checked to the EA-95) instead of the CTE's.
#include "examples/generador/Constructor.h"
#include "bench/GrabaEstructuraBench.h"
#include "model/Clases.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

int kVanos = 20, kPlantas = 100;
int16_t kModo = 1;
constexpr double kLuz = 6, kAltura = 3;
constexpr int kEmpotrado = 111;
constexpr int kIPE = 12, kHEB = 13, kIPE300 = 10, kHEB300 = 10;
constexpr int kS275 = 6;
constexpr int kHipotesis = 40;

int NumeroNudo(int i, int j) { return j * (kVanos + 1) + i; }

void Portico(TTodaLaEstructura& e) {
    e.DESCRIPCION = "Pórtico de prueba de velocidad, " + std::to_string(kVanos) + " vanos y " +
                    std::to_string(kPlantas) + " plantas";
    e.MODOCALCULO = kModo;
    e.NUMERODETABLADEMATERIALGENERAL = kS275;
    bench::AjustesComunes(e);

    ejemplos::Constructor c(e);
    for (int j = 0; j <= kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i)
            c.Nudo(NumeroNudo(i, j), i * kLuz, j * kAltura, 0, j == 0 ? kEmpotrado : 0);
    int numero = 0;
    for (int j = 0; j < kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i)
            c.Barra(numero++, NumeroNudo(i, j), NumeroNudo(i, j + 1), 1, kHEB, kHEB300, kS275);

    const ejemplos::Caso permanente{1, "Permanente", 1, 1}, uso{2, "Sobrecarga de uso", 3, 3};
    c.Hipotesis(permanente);
    c.Hipotesis(uso);
    for (int h = 3; h <= kHipotesis; ++h) c.Hipotesis({h, "Acción lateral", 5, 12});

    for (int j = 1; j <= kPlantas; ++j)
        for (int i = 0; i < kVanos; ++i) {
            const int viga = numero++;
            c.Barra(viga, NumeroNudo(i, j), NumeroNudo(i + 1, j), 2, kIPE, kIPE300, kS275);
            c.CargaPlana(viga, permanente, 0.2, 90);
            c.CargaPlana(viga, uso, 0.1, 90);
        }
    for (int h = 3; h <= kHipotesis; ++h)
        for (int j = 1; j <= kPlantas; ++j) {
            TCargaNudo carga;
            carga.Nudo = e.NudoPorNumero(NumeroNudo(0, j));
            carga.HIPOTESIS = h;
            carga.CX = 0.05 * (1 + (h * j) % 7) / 4;
            e.AnadeCargaNudo(&carga);
        }

    auto& tabla = e.Combinaciones.Tabla;
    tabla.Coeficiente(1, 1) = 1.35f;
    tabla.Coeficiente(1, 2) = 1.5f;
    for (int k = 2; k <= 5; ++k) {
        tabla.Coeficiente(k, 1) = 1.35f;
        tabla.Coeficiente(k, 2) = 1.05f;
        for (int h = 3 + (k - 2); h <= kHipotesis; h += 4) tabla.Coeficiente(k, h) = 0.15f;
    }
    tabla.AsignaNumeroCombinaciones(5);
}

}  // namespace

int main(int argc, char** argv) {
    const auto Lee = [](const char* t, int& n) {
        const auto r = std::from_chars(t, t + std::strlen(t), n);
        return r.ec == std::errc() && *r.ptr == '\0' && n >= 1 && n <= 200;
    };
    const bool ea95 = argc == 5 && std::strcmp(argv[4], "ea95") == 0;
    if ((argc != 2 && argc != 4 && !ea95) || (argc >= 4 && !(Lee(argv[2], kVanos) && Lee(argv[3], kPlantas)))) {
        std::fprintf(stderr, "Uso: GeneraPorticoBench <fichero.kse> [vanos plantas [ea95]]\n");
        return 1;
    }
    if (ea95) kModo = 0;
    return bench::GrabaEstructura("GeneraPorticoBench", argv[1], Portico);
}
