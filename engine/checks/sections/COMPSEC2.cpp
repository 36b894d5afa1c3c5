/*
 * Fills a caller's table with one bar's forces at its ends i and j, one column per load case. The
 * plane reader fetches the bar's H records in one run, then adds axial, out-of-plane shear and
 * moment taken from the transverse table through DeRanura and Transversal. The spatial reader
 * takes no transverse efforts and reads one record per end and case. Both reject a negative bar or
 * H before touching the table.
 */
#include "engine/checks/sections/COMPSEC2.h"

#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/ErrorMotor.h"

#include <vector>

namespace motor::COMPSEC2 {

namespace {

// Transverse effort k (0 axial, 1 MENOR end, 2 MAYOR end) of a bar in a load-case
// slot; a slot or bar the table does not hold has none.
float Transversal(const TablaEsfuerzosTransversales& t, int ranura, int barra, int k) {
    if (ranura < 0 || ranura >= kRanurasHipotesis) return 0;
    // Three values per bar: bar 4 with k = 2 is entry 14, which reads as 0 in a slot of 12 values.
    const size_t i = 3 * static_cast<size_t>(barra) + k;
    return i < t[ranura].size() ? t[ranura][i] : 0.0f;
}

struct Transversales {
    float t0, t1, t2, cortante;
};

Transversales DeRanura(const TablaEsfuerzosTransversales& t, int ranura, int barra, double L) {
    Transversales r{Transversal(t, ranura, barra, 0), Transversal(t, ranura, barra, 1),
                    Transversal(t, ranura, barra, 2), 0};
    // The out-of-plane shear of two end moments; a bar without length has none.
    if (L > 0) r.cortante = static_cast<float>((r.t1 - r.t2) / L);
    return r;
}

}  // namespace

void Leesfuescompsec(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& b, int H,
                     const TablaEsfuerzosTransversales& transversales, EsfuerzosExtremos& extremos,
                     std::string_view fichero) {
    if (H < 0 || barra < 0) throw ErrorMotor("Leesfuescompsec", CodigoError::FueraDeRango, 0, barra);
    // Replacing a narrow table drops its contents; one already wide enough is reused, so
    // components not written below keep their earlier values.
    if (extremos.Columnas() < ColumnasPorHipotesis(H)) extremos = EsfuerzosExtremos(ColumnasPorHipotesis(H));
    const bool plano = !c.espacial;
    std::vector<RegistroEsfuerzosBarra> leidos(static_cast<size_t>(H));
    // Records count from 1: with H = 3, bar 2 owns records 7 to 9.
    COMUNPOM::LeeEsfue1Seguidos(c, static_cast<int32_t>(barra) * H + 1, leidos, fichero);
    for (int k = 0; k < H; ++k) {
        const RegistroEsfuerzosBarra& r = leidos[static_cast<size_t>(k)];
        const Transversales t = DeRanura(transversales, k, barra, b.LONGITUD);
        ComponentesEsfuerzo& i = extremos.i[k];
        i[kAxil] = r[0] + t.t0; i[kCortantePlano] = r[1]; i[kMomentoPlano] = r[2];
        // In a spatial frame only three components of end i are set, and end j is left untouched.
        if (!plano) continue;
        i[kCortanteFuera] = t.cortante; i[kMomentoFuera] = t.t1;
        ComponentesEsfuerzo& j = extremos.j[k];
        j[kAxil] = r[3] + t.t0; j[kCortantePlano] = r[4]; j[kMomentoPlano] = r[5];
        j[kCortanteFuera] = t.cortante; j[kMomentoFuera] = t.t2;
    }
    if (!plano) return;
    // Columns H and H + 1: the transverse efforts of their slots alone.
    for (int k = H; k < H + 2; ++k) {
        // With H = 0 these are columns 0 and 1, still filled although no record was read.
        const Transversales t = DeRanura(transversales, k, barra, b.LONGITUD);
        extremos.i[k][kAxil] = t.t0; extremos.i[k][kCortanteFuera] = t.cortante; extremos.i[k][kMomentoFuera] = t.t1;
        extremos.j[k][kAxil] = t.t0; extremos.j[k][kCortanteFuera] = t.cortante; extremos.j[k][kMomentoFuera] = t.t2;
    }
}

void LeeEsfuerzosExtremosEspacial(const ContextoTrabajo& c, int16_t barra, int H, EsfuerzosExtremos& extremos) {
    if (H < 0 || barra < 0) throw ErrorMotor("leesfuescompsecEspacial", CodigoError::FueraDeRango, 0, barra);
    if (extremos.Columnas() < ColumnasPorHipotesis(H)) extremos = EsfuerzosExtremos(ColumnasPorHipotesis(H));
    for (int k = 0; k < H; ++k) {
        // The same record number serves both files, one for each end.
        const int32_t registro = static_cast<int32_t>(barra) * H + k + 1;
        COMUNMET::LeeEsfue1Doravex(c, registro, extremos.i[k]);
        COMUNMET::LeeEsfue2Doravex(c, registro, extremos.j[k]);
    }
}

}  // namespace motor::COMPSEC2
