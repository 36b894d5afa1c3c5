/*
 * Turns a section table into purlin sizes, supplies the timber factors and the charred section,
 * and designs or checks the purlin of a hall. Both CompruebaCorreas overloads lead to
 * DisenaCorreaNave, which copies the climatic record into DatosNave, asks MotivoSinComprobar
 * whether a check is possible, and then runs the steel or timber routine of norma::correa on the
 * sizes. Resultado translates that outcome into the figures to be shown. Forces go to
 * norma::correa in kp and come back to the caller in t, so the factors of 1000 belong to this
 * boundary.
 */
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
    // The smallest of the three limits keeps i inside the table's own count and its fixed arrays.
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
    // A zero from the table becomes 1, so a caller may multiply or divide by the result.
    return k > 0 ? k : 1;
}

double DaKdef(int claseServicio, int tipoMaterial) {
    return tipoMaterial == 2 ? std::round(100.0 * norma::Kdef(claseServicio)) / 100 : 0;
}

// A solid depth of 100 mm gives (150/100)^0.2 = 1.08 and a laminated one of 300 mm gives
// (600/300)^0.1 = 1.07. The caps take over below about 40 mm and 231 mm.
double FactorTamano(int tma, double h) {
    // Keeps a missing dimension out of the division and the power.
    if (h <= 0) return 1;
    double k = 1;
    if (tma == 2) k = std::min(std::pow(150 / h, 0.2), 1.3);
    else if (tma == 1) k = std::min(std::pow(600 / h, 0.1), 1.1);
    // Solid pieces deeper than 150 mm and laminated ones deeper than 600 mm would otherwise fall
    // below 1.
    return std::max(k, 1.0);
}

double DaGammaMadera(int tma, bool fuego) { return fuego ? 1.0 : tma == 1 ? 1.25 : 1.3; }

double DaFactorFuegoMadera(int tma, bool fuego) {
    if (!fuego) return 1;
    return tma == 2 ? 1.25 : tma == 1 ? 1.15 : 1;
}

double ProfundidadCarbonizada(int minutos, int proteccion, int beta0Decimas) {
    return norma::correa::ProfundidadCarbonizada(minutos, proteccion, beta0Decimas);
}

// Both faces of each dimension recede by `reduccion`: 100 × 200 mm with 30 mm leaves 40 × 140 mm,
// A = 56 cm², Iy = 914.7 cm⁴ and Wy = 130.7 cm³. Torsion, warping, plastic moduli and section kind
// stay at their zero defaults.
TamanoCorrea SeccionMaderaFuego(const TamanoCorrea& t, double reduccion) {
    TamanoCorrea r;
    r.nombre = t.nombre;
    const double b = std::max(t.b - 2 * reduccion, 0.0), h = std::max(t.h - 2 * reduccion, 0.0);
    if (b <= 0 || h <= 0) return r;  // burnt through: no section, the size cannot pass
    r.b = b;
    r.h = h;
    r.A = b * h / 100;
    // The sides are in mm: 120000 is the 12 of bh³/12 times the 10⁴ that turns mm⁴ into cm⁴.
    // Likewise 0.05·h is half the depth in cm.
    r.Iy = b * h * h * h / 120000;
    r.Wy = r.Iy / (0.05 * h);
    r.Iz = h * b * b * b / 120000;
    r.Wz = r.Iz / (0.05 * b);
    return r;
}

namespace {

std::string Codigo(const TAccionesClimaticas& a) { return "(código " + std::to_string(a.MATERIALCORREAS) + ")"; }

// Why the purlin of the record cannot be checked with `m`; empty when it can.
std::string MotivoSinComprobar(const TTodaLaEstructura& e, const TAccionesClimaticas& a,
                               const TCARACTERISTICASMATERIAL* m, const norma::correa::DatosNave& d) {
    // Must come first, because the tests below read through `m`.
    if (!m) return "el material de las correas " + Codigo(a) + " no está en la biblioteca de materiales.";
    const bool madera = m->TIPOMATERIAL == 2;
    if (m->TIPOMATERIAL != 1 && !madera)
        return "el material de las correas " + Codigo(a) + " no es acero ni madera.";
    if (madera && m->TMA != 1 && m->TMA != 2)
        return "la madera de las correas " + Codigo(a) + " no dice si es laminada encolada o aserrada.";
    if (madera && (e.CLASEDESERVICIO < 1 || e.CLASEDESERVICIO > 3))
        return "falta la clase de servicio de la estructura (1, 2 o 3), que la madera de las correas necesita.";
    // Written as a negated conjunction so that a NaN is refused as well as zero and negative
    // values.
    if (!(d.a > 0 && d.L > 0 && d.N > 0 && d.vanos >= 1))
        return "la separación, la luz, la flecha admisible y los vanos de las correas deben ser mayores que cero.";
    return norma::RechazoCorreasFaldon(d.luzNave / 2, d.a, madera);
}

// The values are matched by position, so their order must follow the members of SeccionCorrea. The
// plastic moduli, the classes and tanEjes are not handed over.
norma::correa::SeccionCorrea Seccion(const TamanoCorrea& t) {
    return {t.nombre,
            static_cast<float>(t.A),
            static_cast<float>(t.Iy),
            static_cast<float>(t.Wy),
            static_cast<float>(t.Iz),
            static_cast<float>(t.Wz),
            static_cast<float>(t.b),
            static_cast<float>(t.h),
            static_cast<float>(t.It),
            static_cast<float>(t.Iw),
            static_cast<int16_t>(t.tipo)};
}

}  // namespace

CorreaNave DisenaCorreaNave(const TTodaLaEstructura& E, const TAccionesClimaticas& a,
                            const std::vector<TamanoCorrea>& serie, const TCARACTERISTICASMATERIAL* m, float nieve,
                            const std::array<float, 4>& viento, const norma::correa::DatosNave::VientoCubierta& bordes,
                            int tamano) {
    CorreaNave r;
    // A reference into the result, so the hall data filled in here reach the caller even when the
    // check is refused.
    norma::correa::DatosNave& d = r.nave;
    d.a = static_cast<float>(a.SEPARACIONCORREAS);
    d.L = static_cast<float>(a.LongitudVanoCorrea());
    d.N = static_cast<float>(a.FLECHATOTALCORREAS);
    d.tirantillas = norma::correa::TirantillasCorrea(a.TIRANTILLASPORVANO);
    d.vanos = a.NUMEROVANOSCORREA;
    // The slope is a percentage whose sign is dropped: 10 and −10 both give atan(0.1) = 5.71°.
    d.alfaGrados = static_cast<float>(std::atan(std::fabs(a.PENDIENTEFALDON) / 100.0) * 180 / std::numbers::pi);
    d.luzNave = static_cast<float>(a.LUZTRANSVERSAL);
    d.altitud = static_cast<float>(a.ALTITUDNIEVE);
    d.bordes = bordes;
    r.motivo = MotivoSinComprobar(E, a, m, d);
    // `m` may be null up to this point; everything after it relies on this return. The result
    // leaves with tamano −1.
    if (!r.motivo.empty()) return r;
    r.madera = m->TIPOMATERIAL == 2;
    // Timber in fire as the engine reads it: the strengths raised by kfi, on the charred section.
    const bool fuego = E.FUEGO != 0;
    const float densidad = static_cast<float>(norma::DensidadPesoPropio(m->DENSIDAD, m->TIPOMATERIAL, m->TMA));
    const float kfi = static_cast<float>(DaFactorFuegoMadera(m->TMA, fuego));
    // Only the bending and shear strengths take kfi; the elastic modulus goes in unchanged.
    const norma::correa::MaderaCorrea tabla{m->TMA, m->MODULOELASTICIDAD, kfi * m->RESISTENCIACARACTERISTICAFLEXION,
                                            kfi * m->RESISTENCIACARACTERISTICACORTANTE};
    const float cubierta = static_cast<float>(1000 * a.PESOMATERIALCUBIERTA);
    const float carbonizada =
        fuego && r.madera ? norma::correa::ProfundidadCarbonizada(E.DURACIONFUEGO, 0, E.BETA0FUEGO) : 0;
    // The lightest size that passes (the series need not grow by weight); none: the last one tried.
    const int n = static_cast<int>(serie.size());
    // The trial starts as a copy of `r`, so it already holds the hall data and the material kind
    // when it replaces `r` whole.
    CorreaNave prueba = r;
    // A negative `tamano` visits the entire series without stopping at the first pass; any other
    // value visits just that index, or nothing when it is beyond the end.
    for (int i = tamano < 0 ? 0 : tamano; i < n && (tamano < 0 || i == tamano); ++i) {
        const TamanoCorrea& t = serie[static_cast<size_t>(i)];
        if (t.nombre.empty()) continue;
        const norma::correa::SeccionCorrea s = Seccion(t);
        if (prueba.madera) {
            prueba.maderas = norma::correa::PruebaCorreaMadera(d, cubierta, nieve, viento, s, tabla, densidad,
                                                                E.CLASEDESERVICIO, fuego, carbonizada);
            prueba.permanente = prueba.maderas.permanente;
            prueba.vale = prueba.maderas.r.Vale();
        } else {
            prueba.acero = norma::correa::PruebaCorreaAcero(d, cubierta, nieve, viento, s, m->LIMITEELASTICO,
                                                             m->MODULOELASTICIDAD, densidad);
            prueba.permanente = prueba.acero.permanente;
            prueba.vale = prueba.acero.r.Vale();
        }
        prueba.tamano = i;
        // Uses the full section's area, also in fire: the charring depth is passed to the timber
        // check separately.
        prueba.pesoPropio = static_cast<float>(norma::PesoPropioCorrea(densidad, s.A));
        // Until some size passes, each trial replaces `r`, so a failed search ends on the last one
        // tried. After that only a passing size of smaller area does: with areas 20 (fails), 30,
        // 28 and 40 (all pass), the 28 stays. Equal areas keep the earlier size.
        if (r.vale && !(prueba.vale && t.A < serie[static_cast<size_t>(r.tamano)].A)) continue;
        r = prueba;
    }
    // Reached with an empty series, with nothing but unnamed sizes, or with an index outside the
    // series. A caller that finds `motivo` empty can therefore index the series with `tamano`.
    if (r.tamano < 0) r.motivo = "la serie de las correas no tiene ningún perfil que comprobar.";
    return r;
}

namespace {

// The design's checks as the form and the listing show them.
void Resultado(const CorreaNave& c, const TamanoCorrea& t, ResultadoCorreas& r) {
    r.tamano = c.tamano;
    r.vale = c.vale;
    const double L = c.nave.L;
    if (!c.madera) {
        const norma::correa::ComprobacionAcero& k = c.acero.r;
        r.tension = k.sigma;
        r.resistencia = k.fyd;
        r.indiceTension = k.fyd > 0 ? k.sigma / k.fyd : 0;
        // The buckling index counts only when that check was actually made; it can then exceed the
        // stress ratio and become the index shown.
        if (k.vuelco == norma::correa::ComprobacionAcero::Vuelco::Comprobado)
            r.indiceTension = std::max(r.indiceTension, static_cast<double>(k.indiceVuelco));
        // Steel combinations are numbered from 0 inside the check and from 1 in the result; the
        // timber ones below already arrive numbered from 1.
        r.combinacion = k.gobierna + 1;
        r.My = k.My;
        r.Mz = k.Mz;
        r.Wy = t.Wy;
        r.Wz = t.Wz;
        r.flechaTotal = r.flechaActiva = k.f;
        r.flechaTotalAdmisible = r.flechaActivaAdmisible = k.fAdmisible;
    } else {
        const norma::correa::ComprobacionMadera& k = c.maderas.r;
        r.indiceTension = *std::max_element(k.indice.begin(), k.indice.end());
        // The bending index of the governing combination, each axis's moment over its kmod and kh.
        const bool segunda = k.indice[1] > k.indice[0];
        r.combinacion = k.gobierna[segunda ? 1 : 0];
        // The lower bound of 1 keeps the index at 0 when no combination governs.
        const norma::correa::IndicesMadera& x = k.combinaciones[static_cast<size_t>(std::max(r.combinacion, 1) - 1)];
        r.mantenimiento = r.combinacion == norma::correa::kCombinacionesMadera;
        r.debilReducido = segunda;
        r.kmod = x.kmod;
        r.khy = k.khy;
        r.khz = x.Mz != 0 ? k.khz : 1;  // held by the roof: nothing on the weak axis to divide
        // Strength and moments are divided by the same kmod and size factor, so their ratio still
        // gives the strong axis's index. The 0.001 takes the moments from kp·m to t·m.
        r.resistencia = x.kmod * k.khy > 0 ? x.fmyd / (x.kmod * k.khy) : 0;
        r.My = x.kmod * k.khy > 0 ? 0.001 * x.My / (x.kmod * k.khy) : 0;
        r.Mz = x.kmod * k.khz > 0 ? 0.001 * x.Mz / (x.kmod * k.khz) : 0;
        r.Wy = t.Wy;
        r.Wz = t.Wz;
        // Worked back from the index, so tension over resistencia reproduces it even when shear,
        // not bending, is the largest.
        r.tension = r.indiceTension * r.resistencia;
        // Each criterion's index, the worse axis: its deflection (m) and the limit on the span.
        const auto criterio = [&](size_t i, double& f, double& admisible) {
            // ry and rz are span over deflection: a limit of 300 against an actual 400 gives
            // 300/400 = 0.75. A zero ratio counts as no deflection.
            const double iy = k.ry[i] > 0 ? k.limites[i] / k.ry[i] : 0, iz = k.rz[i] > 0 ? k.limites[i] / k.rz[i] : 0;
            const bool y = iy >= iz;
            f = (y ? k.fy[i] : k.fz[i]) / 100;
            // Each axis has its own span: L for the strong one, lz for the weak one.
            admisible = k.limites[i] > 0 ? (y ? L : k.lz) / k.limites[i] : 0;
            return std::max(iy, iz);
        };
        double f0 = 0, a0 = 0, f2 = 0, a2 = 0;
        const double i0 = criterio(0, f0, a0), i2 = criterio(2, f2, a2);
        r.indiceFlechaTotal = std::max(i0, i2);
        // Deflection and limit come from the same criterion as the larger index, so the three
        // figures shown agree; a tie goes to the instantaneous one.
        r.flechaTotal = i0 >= i2 ? f0 : f2;
        r.flechaTotalAdmisible = i0 >= i2 ? a0 : a2;
        r.indiceFlechaActiva = criterio(1, r.flechaActiva, r.flechaActivaAdmisible);
        // Timber has its own active index, which the steel lines below would overwrite with the
        // total one.
        return;
    }
    r.indiceFlechaTotal = r.flechaTotalAdmisible > 0 ? r.flechaTotal / r.flechaTotalAdmisible : 0;
    r.indiceFlechaActiva = r.indiceFlechaTotal;
}

}  // namespace

bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, const TCARACTERISTICASMATERIAL* material,
                      int tamano, ResultadoCorreas& resultado) {
    resultado = ResultadoCorreas{};
    // Cleared before anything can fail, so a refused check or a fruitless search leaves no earlier
    // size in the record.
    acciones.TAMANOVALIDO = -1;
    // The record's snow per m² of plan (t/m²) on the slope, and its largest roof winds (t/m²).
    const double alfa = std::atan(std::fabs(acciones.PENDIENTEFALDON) / 100.0) * 180 / std::numbers::pi;
    // CARGANIEVE goes from t/m² to kp/m² and then to kN/m², the unit NieveFaldon takes.
    const float nieve = static_cast<float>(norma::NieveFaldon(1000 * acciones.CARGANIEVE / norma::kKpPorKN, alfa));
    // The absolute value makes suction negative whichever sign the record holds.
    const std::array<float, 4> viento = {1000 * acciones.MAYORPRESION, -1000 * std::fabs(acciones.MAYORSUCCION), 0, 0};
    // No edge strips are passed: after a load generation, AjustaCargasNormaCTE has already
    // included them in the record's largest pressure and suction.
    const CorreaNave c = DisenaCorreaNave(estructura, acciones, serie, material, nieve, viento, {}, tamano);
    if (!c.motivo.empty()) {
        resultado.mensaje = "No se comprueban las correas: " + c.motivo;
        return false;
    }
    Resultado(c, serie[static_cast<size_t>(c.tamano)], resultado);
    // A size given by the caller is recorded even if it fails; the return value and the message
    // tell the difference.
    if (tamano >= 0) acciones.TAMANOVALIDO = tamano;
    else if (c.vale) acciones.TAMANOVALIDO = c.tamano;
    if (!c.vale)
        resultado.mensaje = tamano >= 0 ? "La correa no cumple la comprobación."
                                        : "Ningún perfil de la serie cumple la comprobación de la correa.";
    return c.vale;
}

bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, TTodosLosMateriales& materiales, int tamano,
                      ResultadoCorreas& resultado) {
    // A null material from the library needs no test here, since MotivoSinComprobar turns it into
    // the message.
    return CompruebaCorreas(estructura, acciones, serie, materiales.MaterialPorCodigo(acciones.MATERIALCORREAS),
                            tamano, resultado);
}
