#include "generators/CorreasCubierta.h"

#include "generators/CargasNormaCTE.h"
#include "model/CaracteristicasMaterial.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/norma/AccionesAE.h"
#include "model/norma/CarbonizacionMadera.h"
#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/FactoresMadera.h"
#include "model/norma/PesoCubierta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

std::vector<TamanoCorrea> SerieCorrea(const TTablaPerfil& tabla) {
    std::vector<TamanoCorrea> serie;
    const int n = std::min(tabla.NumeroPerfiles, std::min(25, MaximoPerfilesTabla));
    for (int i = 0; i < n; ++i) {
        TamanoCorrea t;
        t.nombre = tabla.NombrePerfil[static_cast<size_t>(i)];
        // The tables name the strong axis z and the weak one y.
        t.A = tabla.Valor(vpArea, i);
        t.Iy = tabla.Valor(vpInerciaZ, i);
        t.Wy = tabla.Valor(vpModuloZ, i);
        t.Iz = tabla.Valor(vpInerciaY, i);
        t.Wz = tabla.Valor(vpModuloY, i);
        t.It = tabla.Valor(vpInerciaTorsion, i);
        t.b = tabla.Valor(vpAncho, i);
        t.h = tabla.Valor(vpCanto, i);
        t.tanEjes = tabla.Valor(vpTangenteAlfa, i);
        t.Iw = tabla.Datos.Dimensiones[11][static_cast<size_t>(i)];
        t.tipo = tabla.Datos.TipoSeccion;
        serie.push_back(std::move(t));
    }
    return serie;
}

double DaKmod(int tipoMaterial, int claseServicio, bool fuego, int duracion) {
    if (tipoMaterial != 2 || fuego) return 1;
    // The table's two decimals, exactly.
    const double k = std::round(100.0 * norma::Kmod(claseServicio, duracion)) / 100;
    return k > 0 ? k : 1;
}

double DaKdef(int claseServicio, int tipoMaterial) {
    return tipoMaterial == 2 ? std::round(100.0 * norma::Kdef(claseServicio)) / 100 : 0;
}

double FactorTamano(int tma, double h) {
    if (h <= 0) return 1;
    double k = 1;
    if (tma == 2) k = std::min(std::pow(150 / h, 0.2), 1.3);
    else if (tma == 1) k = std::min(std::pow(600 / h, 0.1), 1.1);
    return std::max(k, 1.0);
}

double DaGammaMadera(int tma, bool fuego) { return fuego ? 1.0 : tma == 1 ? 1.25 : 1.3; }

double DaFactorFuegoMadera(int tma, bool fuego) {
    if (!fuego) return 1;
    return tma == 2 ? 1.25 : tma == 1 ? 1.15 : 1;
}

double ProfundidadCarbonizada(int minutos, int proteccion, int beta0Decimas) {
    return norma::ProfundidadEficaz(minutos, proteccion, beta0Decimas * 0.1);
}

TamanoCorrea SeccionMaderaFuego(const TamanoCorrea& t, double reduccion) {
    TamanoCorrea r;
    r.nombre = t.nombre;
    const double b = std::max(t.b - 2 * reduccion, 0.0), h = std::max(t.h - 2 * reduccion, 0.0);
    if (b <= 0 || h <= 0) return r;  // burnt through: no section, the size cannot pass
    r.b = b;
    r.h = h;
    r.A = b * h / 100;
    r.Iy = b * h * h * h / 120000;
    r.Wy = r.Iy / (0.05 * h);
    r.Wz = h * b * b * b / 120000 / (0.05 * b);
    return r;
}

namespace {

constexpr int kCombinaciones = 7;

struct Ejes {
    double y = 0, z = 0;
};
Ejes operator*(double k, Ejes e) { return {k * e.y, k * e.z}; }
Ejes operator+(Ejes a, Ejes b) { return {a.y + b.y, a.z + b.z}; }
Ejes operator-(Ejes a, Ejes b) { return {a.y - b.y, a.z - b.z}; }

bool ComprobacionTamano(const TTodaLaEstructura& e, const TAccionesClimaticas& a, const TamanoCorrea& t,
                        const TCARACTERISTICASMATERIAL& m, ResultadoCorreas& r) {
    const bool acero = m.TIPOMATERIAL == 1;
    const bool fuego = e.FUEGO != 0;
    const int tma = acero ? 0 : m.TMA;

    // Coefficients of the continuous purlin.
    double R = 0, D = 0, mDebil = 0, mFuerte = 0;
    DaCoeficientesVigaContinua(a.NUMEROVANOSCORREA, a.PORTICOINICIALTIPOFINAL, a.TIRANTILLASPORVANO, R, D, mDebil,
                               mFuerte);
    if (!acero && m.MODULOELASTICIDAD > 0) D = D * 2100000 / m.MODULOELASTICIDAD;
    const double L = a.LongitudVanoCorrea();
    const int tirantillas = a.TIRANTILLASPORVANO >= 1 && a.TIRANTILLASPORVANO <= 4 ? a.TIRANTILLASPORVANO : 0;
    const bool unVano = a.NUMEROVANOSCORREA == 1 || a.PORTICOINICIALTIPOFINAL == 0;

    // Design strength.
    double fd = 0, khy = 1, khz = 1, k = 1;
    if (acero) {
        fd = m.LIMITEELASTICO / 1.05;
    } else {
        khy = FactorTamano(tma, t.h);
        khz = FactorTamano(tma, t.b);
        fd = m.RESISTENCIACARACTERISTICAFLEXION * DaFactorFuegoMadera(tma, fuego) / DaGammaMadera(tma, fuego);
        k = 0.7;
    }
    const double densidad = norma::DensidadPesoPropio(m.DENSIDAD, m.TIPOMATERIAL, m.TMA);

    // Angles: the loads act vertically, the wind normal to the roof.
    const double alfa = std::fabs(std::atan(a.PENDIENTEFALDON / 100.0));
    const double beta = std::fabs(std::atan(t.tanEjes));
    const double v = a.POSICIONCORREAS == 1 ? -alfa : 0;
    const Ejes c{std::fabs(std::cos(alfa + beta + v)), std::fabs(std::sin(alfa + beta + v))};
    const Ejes cw{std::fabs(std::cos(std::fabs(v) + beta)), std::fabs(std::sin(std::fabs(v) + beta))};
    const double alfaGrados = alfa * 180 / std::numbers::pi;
    const double muM = norma::CoeficienteMantenimiento(alfaGrados), muS = norma::CoeficienteForma(alfaGrados);

    // Line loads, t/m.
    const double s = a.SEPARACIONCORREAS;
    const double g = norma::PesoPropioCorrea(densidad, t.A) * 0.001;
    const Ejes G = (a.PESOMATERIALCUBIERTA * s + g) * c;
    const Ejes Q = (a.CARGAMANTENIMIENTO * s * muM) * c;
    const Ejes S = (a.CARGANIEVE * s * muS) * c;
    const Ejes Wp = (a.MAYORPRESION * s) * cw;
    const Ejes Ws = (a.MAYORSUCCION * s) * cw;

    // Point maintenance load as equivalent line loads.
    const double P = a.CONCENTRADAMANTENIMIENTO;
    double py = P / L, pz = P / L, p2 = 2 * P / L, p2z = 2 * P / L;
    if (tirantillas > 0) {
        pz = (tirantillas + 1) * 1.5 * P / L;
        p2z = (tirantillas + 1) * 0.75 * 2 * P / L;
    }
    if (unVano) {
        py = 2 * P / L;
        pz = p2z;
    }
    const Ejes p{py * c.y, pz * c.z}, pp{p2 * c.y, p2z * c.z};

    // Combination factors.
    const int categoriaNieve = CategoriaNieve(a.ALTITUDNIEVE);
    float psi0s = 0, psi1s = 0, psi2s = 0, psi0w = 0, psi1w = 0, psi2w = 0;
    DaCoeficientesSimultaneidadCTE(categoriaNieve, psi0s, psi1s, psi2s);
    DaCoeficientesSimultaneidadCTE(12, psi0w, psi1w, psi2w);
    const int duraciones[kCombinaciones] = {4, 4, 4, 4, 1, 4, 3};

    // Section moduli: plastic for steel of class 1 or 2.
    const auto plastico = [&](double W, double Wpl, int clase) {
        if (acero && clase > 0 && clase < 3) return Wpl > 0 ? Wpl : 1.15 * W;
        return W;
    };
    const double Wy = plastico(t.Wy, t.Wply, t.claseY), Wz = plastico(t.Wz, t.Wplz, t.claseZ);
    const auto momentos = [&](Ejes q) {
        const double lz = L / (tirantillas + 1);
        return Ejes{mFuerte * q.y * L * L / khy, tirantillas > 0 ? mDebil * q.z * lz * lz / khz : mDebil * q.z * L * L};
    };
    const auto indice = [&](Ejes q) {  // signed, to pick the worst maintenance variant
        const Ejes M = momentos(q);
        return M.y / Wy + M.z / Wz;
    };

    // Ultimate combinations; in fire the accidental ones (DB SE 4.2.2: the
    // leading action at ψ1, the others at ψ2).
    std::array<Ejes, kCombinaciones> q{};
    r.mantenimientoUniforme = true;
    if (!fuego) {
        q[0] = 1.5 * (psi0w * Wp + psi0s * S + Q) + 1.35 * G;
        const Ejes puntual = 1.5 * (psi0w * Wp + psi0s * S + p) + 1.35 * G;
        if (indice(puntual) >= indice(q[0])) {
            q[0] = puntual;
            r.mantenimientoUniforme = false;
        }
        if (!unVano) {
            const Ejes doble = 1.5 * (0.8 * psi0w * Wp + 0.8 * psi0s * S + pp) + 1.08 * G;
            if (indice(doble) > indice(q[0])) {
                q[0] = doble;
                r.mantenimientoUniforme = false;
            }
        }
        q[1] = 1.5 * (psi0w * Wp + S) + 1.35 * G;
        q[2] = 1.5 * (psi0s * S + Wp) + 1.35 * G;
        q[3] = 0.8 * G - 1.5 * Ws;
        q[4] = 1.35 * G;
        q[5] = 1.5 * Q + 1.35 * G;
        if (a.ALTITUDNIEVE > 1000) q[6] = 1.5 * S + 1.35 * G;
    } else {
        q[0] = G + psi2w * Wp + psi2s * S;
        q[1] = G + psi2w * Wp + psi1s * S;
        q[2] = G + psi1w * Wp + psi2s * S;
        q[3] = 0.8 * G - psi1w * Ws;
        q[4] = G;
    }

    double sigma = 0;
    int gobierna = 0;
    for (int i = 0; i < kCombinaciones; ++i) {
        const double kmod = acero ? 1 : DaKmod(m.TIPOMATERIAL, e.CLASEDESERVICIO, fuego, duraciones[i]);
        const Ejes M = momentos((1 / kmod) * q[i]);
        const double sy = std::fabs(M.y) * 1e5 / Wy, sz = std::fabs(M.z) * 1e5 / Wz;
        const double si = std::max(sy + k * sz, k * sy + sz);
        if (i == 0 || si > sigma) {
            sigma = si;
            gobierna = i + 1;
            r.My = M.y, r.Mz = M.z;
            r.kmod = kmod;
            r.debilReducido = k * sy + sz > sy + k * sz;
        }
    }

    // Deflections of the span: quasi-permanent with creep, characteristic.
    const double kdef = acero ? 0 : DaKdef(e.CLASEDESERVICIO, m.TIPOMATERIAL);
    const auto flecha = [&](double qy) { return D * 0.01 * qy * L * L * L * L / t.Iy; };
    double total = 0;
    for (const Ejes& qp : {G + psi2w * Wp + psi2s * S, 0.8 * G - psi2w * Ws, G})
        total = std::max(total, std::fabs(flecha((1 + kdef) * qp.y)));
    double activa = 0;
    for (const Ejes& qc : {(psi2w * kdef + psi0w) * Wp + (psi2s * kdef + psi0s) * S + Q,
                           (psi2w * kdef + psi0w) * Wp + (psi2s * kdef + 1) * S,
                           (psi2w * kdef + 1) * Wp + (psi2s * kdef + psi0s) * S, (psi2w * kdef + 1) * Ws})
        activa = std::max(activa, std::fabs(flecha(qc.y)));

    r.flechaTotalAdmisible = a.FLECHATOTALCORREAS > 0 ? L / a.FLECHATOTALCORREAS : 0;
    r.flechaActivaAdmisible = a.FLECHAACTIVACORREAS > 0 ? L / a.FLECHAACTIVACORREAS : 0;
    r.tension = sigma;
    r.resistencia = fd;
    r.Wy = Wy, r.Wz = Wz;
    r.khy = khy;
    r.khz = tirantillas > 0 ? khz : 1;
    r.combinacion = gobierna;
    r.indiceTension = fd > 0 ? sigma / fd : 0;
    r.flechaTotal = total;
    r.flechaActiva = activa;
    r.indiceFlechaTotal = r.flechaTotalAdmisible > 0 ? total / r.flechaTotalAdmisible : 0;
    r.indiceFlechaActiva = r.flechaActivaAdmisible > 0 ? activa / r.flechaActivaAdmisible : 0;
    const double limiteTotal = r.flechaTotalAdmisible > 0 ? r.flechaTotalAdmisible : 1e10;
    const double limiteActiva = r.flechaActivaAdmisible > 0 ? r.flechaActivaAdmisible : 1e10;
    return sigma < fd && total < limiteTotal && activa < limiteActiva;
}

bool SeccionUtil(const TamanoCorrea& t) { return t.A > 0 && t.Iy > 0 && t.Wy > 0 && t.Wz > 0; }

}  // namespace

bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, const TCARACTERISTICASMATERIAL* material,
                      int tamano, ResultadoCorreas& resultado) {
    resultado = ResultadoCorreas{};
    acciones.TAMANOVALIDO = -1;
    if (!material) {
        resultado.mensaje = "El material de las correas (código " + std::to_string(acciones.MATERIALCORREAS) +
                            ") no existe en la biblioteca de materiales.";
        return false;
    }
    if (material->TIPOMATERIAL != 1 && !(material->TIPOMATERIAL == 2 && (material->TMA == 1 || material->TMA == 2))) {
        resultado.mensaje = "El material de las correas (código " + std::to_string(acciones.MATERIALCORREAS) +
                            ") no es acero ni madera aserrada o laminada encolada.";
        return false;
    }
    if (acciones.LongitudVanoCorrea() <= 0 || acciones.SEPARACIONCORREAS <= 0) {
        resultado.mensaje = "La luz del vano y la separación de las correas deben ser mayores que cero.";
        return false;
    }
    // Timber in fire is checked on what is left after charring on its four faces.
    const bool maderaFuego = material->TIPOMATERIAL == 2 && estructura.FUEGO != 0;
    const double carbonizada =
        maderaFuego ? ProfundidadCarbonizada(estructura.DURACIONFUEGO, 0, estructura.BETA0FUEGO) : 0;

    const int primero = tamano < 0 ? 0 : tamano, ultimo = tamano < 0 ? static_cast<int>(serie.size()) - 1 : tamano;
    bool vale = false;
    for (int i = primero; i <= ultimo && i < static_cast<int>(serie.size()); ++i) {
        if (serie[i].nombre.empty()) continue;
        TamanoCorrea t = serie[i];
        if (maderaFuego) {
            t = SeccionMaderaFuego(serie[i], carbonizada);
            if (SeccionUtil(t)) t.A = serie[i].A;  // the charred layer still weighs on the purlin
        }
        ResultadoCorreas r;
        r.tamano = i;
        r.vale = SeccionUtil(t) && ComprobacionTamano(estructura, acciones, t, *material, r);
        resultado = r;
        if (r.vale) {
            vale = true;
            break;
        }
    }
    if (resultado.tamano < 0) {
        resultado.mensaje = "La serie de las correas no tiene ningún perfil que comprobar.";
        return false;
    }
    if (tamano >= 0) acciones.TAMANOVALIDO = tamano;
    else if (vale) acciones.TAMANOVALIDO = resultado.tamano;
    if (!vale)
        resultado.mensaje = tamano >= 0 ? "La correa no cumple la comprobación."
                                        : "Ningún perfil de la serie cumple la comprobación de la correa.";
    return vale;
}

bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, TTodosLosMateriales& materiales, int tamano,
                      ResultadoCorreas& resultado) {
    return CompruebaCorreas(estructura, acciones, serie, materiales.MaterialPorCodigo(acciones.MATERIALCORREAS),
                            tamano, resultado);
}
