#include "engine/checks/sections/IMTE.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/comun/PLACMET2.h"
#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <cmath>

namespace motor::IMTE {

namespace {

constexpr double kPi = 3.141592654;
constexpr double kPi2 = 9.869604403666765;
constexpr double kEaG = 2.6;                  // E/G of steel
constexpr double kCuartoCirculo = 0.7853981635;  // π/4: a fillet is r·r less a quarter circle
constexpr double kCentroideEnjuta = 0.5756;   // centroid of the fillet's quarter circle, in r
constexpr double kModuloAceroEA95 = 2100000;  // kp/cm²
constexpr float kInfinito = 1e20f;
constexpr int16_t kErrorDivision = 11;        // division by zero
constexpr int16_t kErrorArgumento = 5;        // a value the routine cannot take
constexpr int16_t kErrorIndice = static_cast<int16_t>(CodigoError::FueraDeRango);

constexpr char kEtiquetaEstaciones[] = "ErrCalculoCaracteristicasPerfil";
constexpr char kEtiquetaVuelco[] = "CalculaCoeficienteVuelcoLateral";

// Pairs (TIREFI, TIREFD) and their reinforcement case; any other pair is 0.
struct CasoPar {
    int16_t i, j;
    int caso;
};
constexpr CasoPar kCasos[] = {
    {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
    {2, 0, 2}, {2, 2, 2}, {0, 2, 2},
    {3, 0, 3}, {0, 3, 3},
    {1, 2, 4},
    {2, 1, 5},
};

// Closed sections: their torsional stiffness leaves no lateral buckling.
bool EsSeccionCerrada(int16_t tipoSeccion) {
    switch (static_cast<TipoSeccionSerie>(tipoSeccion)) {
        case TipoSeccionSerie::HuecaLaminada: case TipoSeccionSerie::HuecaConformada:
        case TipoSeccionSerie::CajonSoldada: case TipoSeccionSerie::Circular: case TipoSeccionSerie::CajonDobleU:
            return true;
        default:
            return false;
    }
}

// Gross double-T of depth h, flanges b × tf (tf0 for the weak axis), web w × tw and root radius r (mm).
struct DobleT {
    double h, b, tf, tf0, w, tw, r;
};

// The station's values from the plate dimensions; the flanges' own inertia
// about their centroids is left out, as the series tables of the checks do.
void PropiedadesDobleT(const DobleT& s, PropiedadesEstaciones& p, int i) {
    const double K = s.w / 2;
    const double r2 = s.r * s.r;
    const double Iz = (2 * s.b * s.tf * std::pow(K + s.tf / 2, 2) + s.tw * std::pow(s.w, 3) / 12 +
                       4 * r2 * std::pow(K - s.r / 2, 2) -
                       4 * r2 * kCuartoCirculo * std::pow(K - kCentroideEnjuta * s.r, 2)) / 10000;
    const double Iy = (2 * std::pow(s.b, 3) * s.tf0 / 12 + s.w * std::pow(s.tw, 3) / 12 +
                       4 * r2 * std::pow(s.tw / 2 + s.r / 2, 2) -
                       4 * r2 * kCuartoCirculo * std::pow(s.tw / 2 - kCentroideEnjuta * s.r, 2)) / 10000;
    const double Wpz = (2 * s.b * s.tf * (K + s.tf / 2) + s.tw * K * K + 4 * r2 * (K - s.r / 2) -
                        4 * r2 * kCuartoCirculo * (K - kCentroideEnjuta * s.r)) / 1000;
    const double Wpy = (2 * s.tf0 * s.b * s.b / 4 + s.tw * s.tw * s.w / 4) / 1000;
    const double A = (2 * s.b * s.tf + s.tw * s.w + 4 * r2 - kPi * r2) / 100;
    p.h[i] = static_cast<float>(s.h);
    p.tf[i] = static_cast<float>(s.tf);
    p.A[i] = static_cast<float>(A);
    p.Iz[i] = static_cast<float>(Iz);
    p.Iy[i] = static_cast<float>(Iy);
    p.Wpz[i] = static_cast<float>(Wpz);
    p.Wpy[i] = static_cast<float>(Wpy);
    p.Wz[i] = static_cast<float>(Iz / (s.h / 20));
    p.Wy[i] = static_cast<float>(Iy / (s.b / 20));
}

}  // namespace

int CasoRefuerzo(int16_t tirefi, int16_t tirefd) {
    for (const CasoPar& c : kCasos)
        if (c.i == tirefi && c.j == tirefd) return c.caso;
    return 0;
}

PropiedadesEstaciones CalculoCaracteristicasPerfil(const RegistroBarra& b, const CaracteristicasPerfil& cp,
                                                   const DatosSeriePerfil& ds) {
    const int s = b.TAMANO;
    if (s < 0 || s >= kTamanosSerie) throw ErrorMotor(kEtiquetaEstaciones, kErrorIndice, 0, b.NUMERO);

    PropiedadesEstaciones p;
    p.h.fill(ds.CantoTotal[s] != 0 ? ds.CantoTotal[s] : cp.Canto[s]);
    p.tf.fill(ds.EspesorAla[s]);
    p.A.fill(cp.Area[s]);
    p.Iz.fill(cp.InerciaZ[s]);
    p.Iy.fill(cp.InerciaY[s]);
    p.Wpz.fill(ds.ModuloPlasticoZ[s]);
    p.Wpy.fill(ds.ModuloPlasticoY[s]);
    p.Wz.fill(cp.ModuloZ[s]);
    p.Wy.fill(cp.ModuloY[s]);

    // Equal end depths make a variable depth prismatic, as the analysis takes it.
    const float rho = b.RELACIONHMAXHMIN;
    const int16_t tirefi = (b.TIREFI == kCantoVariable && rho == 1) ? static_cast<int16_t>(kSinRefuerzo) : b.TIREFI;
    const int16_t tirefd = (b.TIREFD == kCantoVariable && rho == 1) ? static_cast<int16_t>(kSinRefuerzo) : b.TIREFD;
    const int caso = CasoRefuerzo(tirefi, tirefd);
    if (caso < 1 || ds.Orientacion != 0 || !EsSeccionDobleT(ds.TipoSeccion) || ds.NumeroPerfiles != 1) return p;

    const double bf = ds.AnchoAla[s], tf0 = ds.EspesorAla[s], tw = ds.EspesorAlma[s], r = ds.RadioAcuerdo[s];
    const double hw = ds.AlturaLibreAlma[s], h0 = ds.CantoTotal[s], L = b.LONGITUD;
    if (bf <= 0) throw ErrorMotor(kEtiquetaEstaciones, kErrorDivision, 0, b.NUMERO);
    if (caso == 3 && !(rho > 0)) throw ErrorMotor(kEtiquetaEstaciones, kErrorArgumento, 0, b.NUMERO);

    const bool platabandaI = (caso == 1 && tirefi == kPlatabanda) || caso == 4;
    const bool platabandaJ = (caso == 1 && tirefd == kPlatabanda) || caso == 5;
    const bool cartelaI = (caso == 2 && tirefi == kCartela) || caso == 5;
    const bool cartelaJ = (caso == 2 && tirefd == kCartela) || caso == 4;
    const double lI = b.LPLATABI, lJ = b.LPLATABD;  // reinforced lengths, mm

    for (int i = 0; i < kEstaciones; ++i) {
        const double xi = L * i / kIntervalosEstacion;                          // from end i, m
        const double xj = L * (kIntervalosEstacion - i) / kIntervalosEstacion;  // from end j, m
        double h = h0, tf = tf0, w = hw;
        // A cover plate's area is spread over the flange width, on both flanges.
        if (platabandaI && lI / 1000 >= xi) {
            const double e = double(b.APLATABI) * b.EPLATABI / bf;
            h += 2 * e;
            tf = tf0 + e;
        }
        if (platabandaJ && lJ / 1000 >= xj) {
            const double e = double(b.APLATABD) * b.EPLATABD / bf;
            h += 2 * e;
            tf = tf0 + e;
        }
        // A haunch deepens the web linearly to its full depth at the bar's end.
        if (cartelaI && lI / 1000 >= xi) {
            if (lI != 0) h += (lI - 1000 * xi) * b.APLATABI / lI;
            w = h - 2 * tf;
        }
        if (cartelaJ && lJ / 1000 >= xj) {
            if (lJ != 0) h += (lJ - 1000 * xj) * b.APLATABD / lJ;
            w = h - 2 * tf;
        }
        if (caso == 2) w = h - 2 * tf;
        if (caso == 3) {
            // Linear depth whose mean is the table depth: hmin = 2·h/(1 + ρ), hmax = ρ·hmin.
            const double hmin = 2 * h0 / (1 + rho), hmax = rho * hmin;
            const int m = tirefi == kCantoVariable ? kIntervalosEstacion - i : i;
            h = m * (hmax - hmin) / kIntervalosEstacion + hmin;
            w = h - 2 * tf0;
        }
        if (!(h > 0)) throw ErrorMotor(kEtiquetaEstaciones, kErrorDivision, 0, b.NUMERO);
        PropiedadesDobleT({h, bf, tf, tf0, w, tw, r}, p, i);
    }
    return p;
}

float Omega(float lambda, float sigma, float N) {
    if (N >= -0.00001f) return 1;  // no compression
    if (lambda <= 10) return 1;
    // Dutheil's form of EA-95: σc Euler's stress, ω = e + √(e² − σ/σc).
    const float sigmaC = static_cast<float>(kPi * kPi * kModuloAceroEA95 / (double(lambda) * lambda));
    const double ratio = double(sigma) / sigmaC;
    const double e = 0.5 + 0.65 * ratio;
    const double omega = e + std::sqrt(e * e - ratio);
    const float centesimas = PLACMET2::Redondea(static_cast<float>(100 * omega));
    return std::max(centesimas * 0.01f, 1.0f);
}

void CalculaCoeficienteVuelcoLateral(int16_t barra, const RegistroBarra& b, const CaracteristicasPerfil& cp,
                                     const DatosSeriePerfil& ds, const LeyesEsfuerzos& porCombinacion,
                                     const ModuloFlexionEstacion& W, ResultadosVuelco& r) {
    if (b.VUELCO == 0 || EsSeccionCerrada(ds.TipoSeccion)) {
        r.coeficientes[kRanuraChiVuelco] = 1;
        return;
    }
    const int s = b.TAMANO;
    if (s < 0 || s >= kTamanosSerie) throw ErrorMotor(kEtiquetaVuelco, kErrorIndice, 0, barra);
    const double C1 = b.COEFICIENTEC1VUELCO >= 1 ? b.COEFICIENTEC1VUELCO : 1.0;
    const double Lb = 100.0 * b.VUELCO;  // cm
    // The series' torsion constant, or the main table's where the series has none.
    const double It = ds.InerciaTorsionSerie[s] != 0 ? ds.InerciaTorsionSerie[s] : cp.InerciaTorsion[s];
    const double Mcr = MomentoCritico(C1, Lb, b.MATERIAL.MODULOELASTICIDAD, cp.InerciaY[s], It, ds.ModuloAlabeo[s]);
    // No stiffness against lateral buckling at all: the section's data are missing.
    if (!(Mcr > 0)) throw ErrorMotor(kEtiquetaVuelco, kErrorDivision, 0, barra);
    r.momentoCritico = Mcr;

    const double fy = b.MATERIAL.LIMITEELASTICO;
    const float alfa = FactorImperfeccionVuelco(ds.TipoSeccion, ds.CantoTotal[s], ds.AnchoAla[s]);
    const int T = std::min(porCombinacion.Columnas(), kColumnasCombinacion);
    float chiMinimo = 1;  // every χ is at most 1
    for (int c = 0; c < T; ++c) {
        float Mmax = 0, lambda = 0;
        for (int k = 0; k < kEstaciones; ++k) {
            Mmax = std::max(Mmax, std::fabs(porCombinacion(k, c, kMomentoPlano)));
            lambda = std::max(lambda, static_cast<float>(std::sqrt(fy * W(k, c) / Mcr)));
        }
        r.momentoMaximo[c] = Mmax;
        r.coeficientes[c] = lambda;
        chiMinimo = std::min(chiMinimo, CoeficienteReduccion(lambda, alfa));
    }
    r.coeficientes[kRanuraChiVuelco] = chiMinimo;
}

}  // namespace motor::IMTE
