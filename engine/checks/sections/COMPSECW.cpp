#include "engine/checks/sections/COMPSECW.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/TRADPORW.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/shell/InformeErrores.h"

#include <cmath>

namespace motor::COMPSECW {

namespace {

constexpr char kEtiqueta[] = "LongitudesEficacesPandeosColumnas";
constexpr double kRigidezRigida = 1e7;  // an out-of-plane restraint stiffer than this is rigid
// A sway column that nothing restrains has no finite buckling length: this
// factor makes its slenderness fail every check.
constexpr double kBetaSinCoaccion = 1e6;
// Free two-beam nodes: the two beams buckle together over (L1 + L2)/0.75.
constexpr double kFactorDosVigas = 0.75;
// Effective beam stiffness of DB SE-A table 6.5, as a multiple of E·I/L: a beam
// held at both ends turns in double curvature in a sway frame and in single
// curvature in a non-sway one; a beam hinged at its far end gives 0.75.
constexpr double kVigaTraslacional = 1.5;
constexpr double kVigaIntraslacional = 0.5;
constexpr double kVigaArticuladaLejos = 0.75;

// Support codes of the nodes.
constexpr int kEmpotrado = 111;
constexpr int kArticulado = 110;
constexpr int kDeslizante = 10;

struct Nudo {
    std::vector<int> vigas, pilares;
    // Σ E·I/L of the restraining beams, of those among them hinged at their far
    // end, of the columns, and of the columns across the plane (t·m).
    double Kb = 0, KbArticuladas = 0, Kc = 0, Kcy = 0;
};

// The hinge code as the system rounds it (halves to even).
int Articulacion(const RegistroBarra& b) { return static_cast<int>(std::nearbyint(b.ARTICULACION)); }
bool Anulada(const RegistroBarra& b) { return b.ANULA != 0; }
bool EsPilar(const RegistroBarra& b) { return !Anulada(b) && b.CLASE == kClasePilar; }
bool EsVigaQueCoacciona(const RegistroBarra& b) {
    return !Anulada(b) && b.CLASE == kClaseViga && Articulacion(b) != kArticulacionSinCoaccion;
}
bool CoaccionaMenor(const RegistroBarra& b) { return Articulacion(b) == 0 || Articulacion(b) == 2; }
bool CoaccionaMayor(const RegistroBarra& b) { return Articulacion(b) == 0 || Articulacion(b) == 1; }

// E·I in t·m² from E in kp/cm² and I in cm⁴.
double RigidezFlexion(double E, double I) { return 10 * E * I / 1e8; }
double Rigidez(double EI, double L) { return L > 0 ? EI / L : 0; }

// A column end: the node where its restraint is taken and whether a hinge frees it.
struct ExtremoPilar {
    int nudo;
    bool articulado;
};

// A column end at a node with no beam and no support, met by another column,
// continues into that column: the restraint is taken at its far node, with its hinge there.
ExtremoPilar Continua(ExtremoPilar x, int pilar, std::span<const RegistroBarra> barras, const std::vector<Nudo>& nudos,
                      std::span<const int> codigos) {
    const Nudo& n = nudos[x.nudo];
    if (!n.vigas.empty() || codigos[x.nudo] != 0) return x;
    for (int otro : n.pilares) {
        if (otro == pilar) continue;
        const RegistroBarra& o = barras[otro];
        const int lejano = o.MENOR == x.nudo ? o.MAYOR : o.MENOR;
        const int m = Articulacion(o);
        if (x.nudo < lejano) x.articulado = (m / 2) != 0;
        else if (lejano < x.nudo && (m == 1 || m == 3)) x.articulado = true;
        x.nudo = lejano;
        break;
    }
    return x;
}

// k = ΣKb/(ΣKb + ΣKc) at the node, then the support and the hinge override it.
// The EA-95 takes every beam at E·I/L; the code takes the effective stiffness of
// table 6.5, and k = 1 − η of DB SE-A 6.3.2.5.
double CoeficienteEnPlano(const ExtremoPilar& x, const std::vector<Nudo>& nudos, std::span<const int> codigos,
                          bool reglasCTE, bool traslacional) {
    const Nudo& n = nudos[x.nudo];
    const double Kb = reglasCTE ? (traslacional ? kVigaTraslacional : kVigaIntraslacional) * (n.Kb - n.KbArticuladas) +
                                      kVigaArticuladaLejos * n.KbArticuladas
                                : n.Kb;
    const double suma = Kb + n.Kc;
    double k = suma != 0 ? Kb / suma : 0;
    const int codigo = codigos[x.nudo];
    if (codigo == kEmpotrado) k = 1;
    if (codigo == kArticulado || codigo == kDeslizante || x.articulado) k = 0;
    return k;
}

// u = A/(A + ΣKcy) of the restraint stiffness A; a support or a rigid restraint gives 1.
double CoeficienteFueraPlano(double atado, int nudo, const std::vector<Nudo>& nudos, std::span<const int> codigos) {
    const double suma = atado + nudos[nudo].Kcy;
    double u = suma > 0 ? atado / suma : 0;
    if (codigos[nudo] != 0 || atado > kRigidezRigida) u = 1;
    return u;
}

int16_t Milesimas(double k) { return static_cast<int16_t>(std::floor(1000 * k)); }

std::string TextoBarra(int i) { return std::to_string(i); }

}  // namespace

double BetaIntraslacional(double a, double b) {
    return (3 - 1.6 * (a + b) + 0.84 * a * b) / (3 - (a + b) + 0.28 * a * b);
}

std::optional<double> BetaTraslacional(double a, double b) {
    const double den = a + b + 5.5 * a * b;
    if (den <= 0) return std::nullopt;
    return std::sqrt((1.6 + 2.4 * (a + b) + 1.1 * a * b) / den);
}

double BetaIntraslacionalCTE(double eta1, double eta2) {
    return (1 + 0.145 * (eta1 + eta2) - 0.265 * eta1 * eta2) / (2 - 0.364 * (eta1 + eta2) - 0.247 * eta1 * eta2);
}

std::optional<double> BetaTraslacionalCTE(double eta1, double eta2) {
    const double den = 1 - 0.8 * (eta1 + eta2) + 0.6 * eta1 * eta2;
    if (den <= 0) return std::nullopt;
    return std::sqrt((1 - 0.2 * (eta1 + eta2) - 0.12 * eta1 * eta2) / den);
}

namespace {

// β of the restraint coefficients k1, k2 (1 rigid, 0 free to turn) by the rules of the mode.
std::optional<double> Beta(double k1, double k2, bool traslacional, bool codigo) {
    if (codigo) return traslacional ? BetaTraslacionalCTE(1 - k1, 1 - k2) : BetaIntraslacionalCTE(1 - k1, 1 - k2);
    return traslacional ? BetaTraslacional(k1, k2) : BetaIntraslacional(k1, k2);
}

}  // namespace

void LongitudesEficacesPandeosColumnas(std::span<const RegistroBarra> barras, const EntornoPandeo& entorno,
                                       std::vector<LongitudesPandeo>& resultado) {
    const std::span<const int> codigos = entorno.codigosApoyo;
    const int N0 = static_cast<int>(barras.size());
    const int N1 = static_cast<int>(codigos.size());
    if (static_cast<int>(resultado.size()) < N0) resultado.resize(static_cast<size_t>(N0));
    std::vector<Nudo> nudos(static_cast<size_t>(N1));
    auto datoErroneo = [&](const std::string& t) {
        if (entorno.datoErroneo) entorno.datoErroneo(t);
    };

    // Own lengths, and which beams restrain which nodes.
    for (int i = 0; i < N0; ++i) {
        const RegistroBarra& b = barras[i];
        if (b.MENOR < 0 || b.MENOR >= N1 || b.MAYOR < 0 || b.MAYOR >= N1)
            throw ErrorMotor(kEtiqueta, CodigoError::FueraDeRango, 0, i);
        const double L = b.LONGITUD;
        LongitudesPandeo& r = resultado[i];
        r.eficaz = static_cast<float>(L);
        const bool viga = b.CLASE == kClaseViga;
        r.enPlano = viga || b.ELIGEPANDEOZ ? 0.0f : static_cast<float>(b.PEX * L);
        r.fueraPlano = viga ? 0.0f : static_cast<float>(b.PEY * L);
        if (EsVigaQueCoacciona(b)) {
            if (CoaccionaMenor(b)) nudos[b.MENOR].vigas.push_back(i);
            if (CoaccionaMayor(b)) nudos[b.MAYOR].vigas.push_back(i);
        }
        if (EsPilar(b)) {
            nudos[b.MENOR].pilares.push_back(i);
            nudos[b.MAYOR].pilares.push_back(i);
        }
    }
    for (int n = 0; n < N1; ++n) {
        const Nudo& nudo = nudos[n];
        if (nudo.vigas.size() != 2 || !nudo.pilares.empty() || codigos[n] != 0) continue;
        const double Le = (barras[nudo.vigas[0]].LONGITUD + barras[nudo.vigas[1]].LONGITUD) / kFactorDosVigas;
        for (int v : nudo.vigas) resultado[v].eficaz = static_cast<float>(Le);
    }

    // Stiffness sums at the nodes.
    for (int i = 0; i < N0; ++i) {
        const RegistroBarra& b = barras[i];
        const double E = b.MATERIAL.MODULOELASTICIDAD;
        if (EsPilar(b)) {
            const double Kc = Rigidez(RigidezFlexion(E, b.INERCIA), resultado[i].eficaz);
            const float Iy = entorno.inerciaDebil ? entorno.inerciaDebil(i, b) : 0.0f;
            const double Kcy = Rigidez(RigidezFlexion(E, Iy), b.LONGITUD);
            for (int n : {int(b.MENOR), int(b.MAYOR)}) {
                nudos[n].Kc += Kc;
                nudos[n].Kcy += Kcy;
            }
        }
        if (EsVigaQueCoacciona(b)) {
            const double Kb = Rigidez(RigidezFlexion(E, b.INERCIA), resultado[i].eficaz);
            // A beam that restrains one end only is hinged at the other.
            const bool articuladaLejos = !(CoaccionaMenor(b) && CoaccionaMayor(b));
            for (int n : {int(b.MENOR), int(b.MAYOR)}) {
                if (n == b.MENOR ? !CoaccionaMenor(b) : !CoaccionaMayor(b)) continue;
                nudos[n].Kb += Kb;
                if (articuladaLejos) nudos[n].KbArticuladas += Kb;
            }
        }
    }

    // The columns.
    for (int i = 0; i < N0; ++i) {
        const RegistroBarra& b = barras[i];
        if (!EsPilar(b)) continue;
        const double L = b.LONGITUD;
        LongitudesPandeo& r = resultado[i];
        const int art = Articulacion(b);
        const ExtremoPilar A = Continua({b.MENOR, art == 1 || art == 3}, i, barras, nudos, codigos);
        const ExtremoPilar B = Continua({b.MAYOR, art == 2 || art == 3}, i, barras, nudos, codigos);
        const bool traslacional = entorno.Y24 != kIntraslacional;
        const double k1 = CoeficienteEnPlano(A, nudos, codigos, entorno.codigo, traslacional);
        const double k2 = CoeficienteEnPlano(B, nudos, codigos, entorno.codigo, traslacional);

        if (b.ELIGEPANDEOZ) {
            std::optional<double> beta = Beta(k1, k2, traslacional, entorno.codigo);
            if (!beta) {
                datoErroneo("  EL PILAR " + TextoBarra(i) +
                            " ESTA MAL CONCEBIDO.DEBE UNIR RIGIDAMENTE LAS VIGAS O PROYECTAR EL PORTICO COMO "
                            "INTRASLACIONAL.");
                beta = kBetaSinCoaccion;
            }
            r.enPlano = static_cast<float>(*beta * L);
        }
        if (b.ELIGEPANDEOZ || b.ELIGEPANDEOY) {
            r.k1 = Milesimas(k1);
            r.k2 = Milesimas(k2);
        }
        if (b.ELIGEPANDEOY) {
            const double u1 = CoeficienteFueraPlano(b.ATADOI, b.MENOR, nudos, codigos);
            const double u2 = CoeficienteFueraPlano(b.ATADOD, b.MAYOR, nudos, codigos);
            std::optional<double> beta = Beta(u1, u2, entorno.Y29 == kTraslacional, entorno.codigo);
            if (!beta) {
                datoErroneo("  EL PILAR " + TextoBarra(i) +
                            " NO ESTA ARRIOSTRADO FUERA DEL PLANO DEL PORTICO EN NINGUNO DE SUS EXTREMOS.");
                beta = kBetaSinCoaccion;
            }
            r.fueraPlano = static_cast<float>(*beta * L);
            r.u1 = Milesimas(u1);
            r.u2 = Milesimas(u2);
        }
    }
}

void LongitudesEficacesPandeosColumnas(const ContextoTrabajo& c, const EstadoCalculo& e,
                                       std::span<const int> codigosApoyo, std::vector<LongitudesPandeo>& resultado) {
    const int N0 = c.generales.Barras();
    std::vector<RegistroBarra> barras(static_cast<size_t>(N0));
    for (int i = 0; i < N0; ++i) COMMESUP::Leebarra(c, static_cast<int16_t>(i), barras[i]);
    LongitudesEficacesPandeosColumnas(c, e, barras, codigosApoyo, resultado);
}

void LongitudesEficacesPandeosColumnas(const ContextoTrabajo& c, const EstadoCalculo& e,
                                       std::span<const RegistroBarra> barras, std::span<const int> codigosApoyo,
                                       std::vector<LongitudesPandeo>& resultado) {
    EntornoPandeo entorno;
    entorno.codigosApoyo = codigosApoyo;
    entorno.Y24 = static_cast<int>(std::nearbyint(c.generales.Y24));
    entorno.Y29 = static_cast<int>(std::nearbyint(c.generales.Y29));
    entorno.codigo = c.generales.MODOCALCULO > 0;
    TRADPORW::TablasDeBarras tablas(IMTE::FORTAPOM);
    entorno.inerciaDebil = [&](int, const RegistroBarra& b) {
        RegistroBarra copia = b;  // the series builder writes the residual sizes back
        const CaracteristicasPerfil& cp = tablas.De(c, DatosFuego{}, copia).cp;
        if (copia.TAMANO < 0 || copia.TAMANO >= kTamanosSerie)
            throw ErrorMotor(kEtiqueta, CodigoError::FueraDeRango, 0, copia.NUMERO);
        return cp.InerciaY[copia.TAMANO];
    };
    entorno.datoErroneo = [&](const std::string& t) { MENU1::MuestraDatoErroneo(c, e, t); };
    LongitudesEficacesPandeosColumnas(barras, entorno, resultado);
}

}  // namespace motor::COMPSECW
