// The bar angle and reduced yield strength exports: plain calculations on
// their arguments (and the section tables for CalculaLF); no window, no state.
#include "library/FerriscaDLL8.h"

#include "model/Configuracion.h"
#include "model/Geometria.h"
#include "model/geometria/Punto.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/geometria/Geomferrisca.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGradosPorRadian = 57.29577951308232;

TPunto Unitario(TPunto p) { return p.Normaliza(); }

// Plane through the origin and two points; its normal as singles widened back.
bool NormalPlanoOrigen(const TPunto& a, const TPunto& b, TPunto& n) {
    TPlano p;
    if (!PlanoTresPuntos(TPunto(), a, b, p)) return false;
    n = TPunto::Con(static_cast<float>(p.A), static_cast<float>(p.B), static_cast<float>(p.C));
    return true;
}

float ArcoCosenoSencillo(double x) {
    const float c = std::clamp(static_cast<float>(x), -1.0f, 1.0f);
    return std::acos(c);
}

}  // namespace

extern "C" {

float CalculaBetaBarra5(float x1, float y1, float z1, float x2, float y2, float z2, float beta) {
    double angulo = 0;
    TPunto d = Unitario(TPunto::Con(static_cast<float>(x1 - x2), static_cast<float>(y1 - y2), static_cast<float>(z1 - z2)));
    TPunto P;
    if (CalculaPerpendicularEnPlanoY(P, d)) {
        TPunto normal;
        const TPunto Z = TPunto::Con(0, 0, 1);
        bool hay = NormalPlanoOrigen(Z, d, normal);
        if (!hay) {
            // A bar along Z: nudge the direction once (not normalised again).
            d.X += 0.0001;
            hay = NormalPlanoOrigen(Z, d, normal);
        }
        if (hay) {
            const TPunto n = Unitario(normal);
            TPunto m;
            NormalTresPuntos(TPunto(), n, P, m);
            m = Unitario(m);
            angulo = ArcoCosenoSencillo(ProductoEscalar(n, P));
            if (ProductoEscalar(m, d) < 0) angulo = -angulo;
        }
    }
    return static_cast<float>(beta + angulo * kGradosPorRadian);
}

float CalculaBetaBarra2(float x1, float y1, float z1, float x2, float y2, float z2, float beta) {
    TPunto v = TPunto::Con(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, static_cast<double>(z2) - z1);
    TPunto w = v;
    if (DistanciaEntrePuntos(v, TPunto::Con(0, 0, 1)) == 0) v.Z += 0.001;
    if (DistanciaEntrePuntos(w, TPunto::Con(0, 1, 0)) == 0) w.Z += 0.001;
    TPunto n1, n2;
    if (!NormalPlanoOrigen(v, TPunto::Con(0, 0, 1), n1) || !NormalPlanoOrigen(w, TPunto::Con(0, 1, 0), n2)) return beta;
    const double angulo = ArcoCosenoSencillo(ProductoEscalar(Unitario(n1), Unitario(n2))) * 180 / M_PI;
    return static_cast<float>(beta + angulo);
}

float CalculaLF(int tipo, int tabla, int indice, float valor) {
    if (tipo < 5 || tipo > 7) return valor;
    TTodasLasTablas tablas(DISPBBB().DirectorioTablas());
    tablas.BuscaTablas();
    const TTablaPerfil* t = tablas.TablaPorNumero(tabla);
    if (!t || indice < 0 || indice >= MaximoPerfilesTabla) return valor;
    // The section's plate thicknesses (mm): flange, bottom flange and web.
    const size_t i = static_cast<size_t>(indice);
    const float espesor = std::max({t->Datos.Dimensiones[3][i], t->Datos.Dimensiones[4][i], t->Datos.Dimensiones[5][i]});
    if (espesor >= 40) return valor - 200;
    if (espesor > 16) return valor - 100;
    return valor;
}

}  // extern "C"
