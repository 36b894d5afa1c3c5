/*
 * Checks a timber bar against its axial force, bending, lateral buckling, shear and torsion at a
 * row of stations for each load combination, in normal conditions or in fire.
 * FactoresCombinaciones gives kmod and the longest load duration per combination, and
 * FactoresBarra the size, buckling and lateral buckling factors of a section. Comsemad works on a
 * copy of the bar record, settles the section left to resist, divides stresses by design strengths
 * and keeps the governing case of each check in a Calculo. Flags and the overall ratio go into the
 * returned ResultadoMadera, and the listing is written last, from the finished figures.
 */
#include "engine/checks/timber/ComseMAD.h"

#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/FlechasNudosLibres.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/checks/timber/Madera.h"
#include "engine/checks/timber/PiezaDobleMadera.h"
#include "engine/checks/timber/TextosMadera.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace motor::ComseMAD {

namespace {

// Axial force is negative in compression. Forces between this value and zero take the tension
// formulas, so numerical noise does not bring in the buckling factors.
constexpr double kCompresion = -0.001;  // t
// Applies only to bars that some combination puts in compression; going over it sets banderas[1]
// and leaves the ratios alone.
constexpr double kEsbeltezLimite = 170;

// Design strengths of one combination at one station, kp/cm².
struct Resistencias {
    // Copied in this order into Estado::R, so the shear and torsion checks find fv as R[4].
    // Reordering the fields means changing that copy too.
    double fmz = 0, fmy = 0, ft0 = 0, fc0 = 0, fv = 0;
};

// Demand over strength without dividing by zero: 3 over 0 gives 1e10, an evident failure, while 0
// over 0 gives 0, since nothing is asked of the missing strength.
double Cociente(double a, double b) { return b > 0 ? a / b : (a > 0 ? 1e10 : 0); }

}  // namespace

// Joins two trimmed texts with a literal backslash, an n and [20]. The backslash is escaped, so no
// real line break enters the string.
std::string AnadeLineaListado(const std::string& texto, const std::string& segundo) {
    return Recorta(texto) + "\\n[20]" + Recorta(segundo);
}

// Takes area and inertias in cm² and cm⁴, but width and depth in mm. LONGITUD is in metres, hence
// the 100 in the slenderness: a 10 x 20 cm section has iz = sqrt(6667 / 200) = 5.77 cm, so 3 m
// with PEX 1 give lambdaZ = 300 / 5.77 = 52.
ValoresMadera FactoresBarra(const RegistroBarra& b, const RegistroMaterial& m, double area, double Iz, double Iy,
                            double ancho, double canto) {
    ValoresMadera v;
    // Any type other than laminated is treated as sawn timber.
    const int tma = m.TMA == Madera::kLaminada ? Madera::kLaminada : Madera::kAserrada;
    const bool redonda = Madera::SeccionRedonda(static_cast<float>(ancho), static_cast<float>(canto), static_cast<float>(area));
    v.kh = redonda ? 1 : Madera::FactorTamano(tma, canto);
    v.khb = redonda ? 1 : Madera::FactorTamano(tma, ancho);
    const double fc0k = m.RESISTENCIACARACTERISTICACOMPRESION, E005 = m.MODULOELASTICIDADCARACTERISTICO;
    // A null area or inertia ends in a zero slenderness instead of a division by zero.
    const double iz = area > 0 ? std::sqrt(Iz / area) : 0, iy = area > 0 ? std::sqrt(Iy / area) : 0;
    v.lambdaZ = iz > 0 ? 100 * b.LONGITUD * b.PEX / iz : 0;
    v.lambdaY = iy > 0 ? 100 * b.LONGITUD * b.PEY / iy : 0;
    v.kcz = Madera::FactorPandeo(Madera::EsbeltezRelativa(v.lambdaZ, fc0k, E005), tma);
    v.kcy = Madera::FactorPandeo(Madera::EsbeltezRelativa(v.lambdaY, fc0k, E005), tma);
    // The bending strength enters already raised by kh, so kh must be set before this step. Sides
    // go from mm to m.
    v.kcrit = redonda ? 1
                      : Madera::FactorVuelco(Madera::EsbeltezRelativaVuelco(
                            v.kh * m.RESISTENCIACARACTERISTICAFLEXION, canto / 1000, b.VUELCO, ancho / 1000, E005));
    return v;
}

// For each combination, returns its kmod and the longest DURACION among the hypotheses it uses.
// The vector has T entries, none if no combination is read.
FactoresCombinacion FactoresCombinaciones(ContextoTrabajo& c, bool fuego) {
    const int16_t modo = c.generales.MODOCALCULO;
    SIMPLIF::TablaHipotesis hipotesis{};
    TablaCombinaciones tabla{};
    // LEEHIPOTE runs with the calculation mode at 0. The caller's mode is put back before the
    // combinations are read, because c is the shared context and not a copy.
    c.generales.MODOCALCULO = 0;
    SIMPLIF::LEEHIPOTE(c, hipotesis);
    c.generales.MODOCALCULO = modo;
    const int T = std::clamp<int>(COMMESUP::Leecombi(c, tabla), 0, kRanurasHipotesis);
    // One below the table size, because hypothesis h of the combinations is read from hipotesis[h
    // + 1].
    const int H = std::clamp<int>(c.generales.HipotesisMaxima(), 0, kRanurasHipotesis - 1);
    MENU1::FactoresMadera f;
    MENU1::CalculaCoeficientesMadera(static_cast<int16_t>(T), static_cast<int16_t>(H), c.generales.CLASEDESERVICIO, fuego,
                                     hipotesis, tabla, f);
    FactoresCombinacion r{f.kmod, std::vector<int>(static_cast<size_t>(T), 0)};
    // Only hypotheses with a non-zero coefficient count: with durations 1 and 3 in use and a 4
    // multiplied by zero, the result is 3. A combination that uses none keeps 0.
    for (int m = 0; m < T; ++m)
        for (int h = 0; h < H; ++h)
            if (tabla.COEFICIENTES[h][m] != 0) r.duracion[m] = std::max<int>(r.duracion[m], hipotesis[h + 1].DURACION);
    return r;
}

ResultadoMadera Comsemad(const ContextoTrabajo& c, const DatosMadera& d, BarraMadera& x, PaginaListado& p,
                         std::vector<std::string>& fueraDeNorma) {
    ResultadoMadera r;
    RegistroBarra& b = x.b;  // saved with its results only
    if (b.ANULA != 0) return r;
    r.comprobada = true;
    const int16_t barra = x.barra;
    const RegistroMaterial& mat = x.material;
    // The laws are read below by combination column, so they need at least d.T of them.
    if (!x.leyes || x.leyes->Columnas() < d.T) throw ErrorMotor("Comsemad", CodigoError::FueraDeRango, 0, barra);
    const LeyesEsfuerzos& F = *x.leyes;
    const int T = std::clamp(d.T, 0, kColumnasCombinacion);
    const bool fuego = d.fuego.FUEGO != 0;

    // The class is normalised in memory only: the user's data keep theirs.
    RegistroBarra w = b;
    // Buckling factors supplied with the bar replace those of the record in the working copy only.
    if (x.PEX) w.PEX = *x.PEX;
    if (x.PEY) w.PEY = *x.PEY;
    // Must come before CLASE is read, as the call works on w and may settle its class.
    const bool vigaColumna = Madera::ClasificaBarraMadera(w);
    const bool vigaPura = w.CLASE == 2 && !vigaColumna;
    const bool conVuelco = w.CLASE == 2 || vigaColumna;
    // The gamma routine receives just the bar and the fire flag, so the material has to travel
    // inside w.
    w.MATERIAL = mat;
    const double gM = CALCULO::DaGammaMaterialMadera(w, fuego);
    const int tma = mat.TMA == Madera::kLaminada ? Madera::kLaminada : Madera::kAserrada;
    const double fmk = mat.RESISTENCIACARACTERISTICAFLEXION, ft0k = mat.RESISTENCIACARACTERISTICATRACCION;
    const double fc0k = mat.RESISTENCIACARACTERISTICACOMPRESION, fvk = mat.RESISTENCIACARACTERISTICACORTANTE;
    const double E005 = mat.MODULOELASTICIDADCARACTERISTICO;
    // Written as "not greater than zero" so that a NaN is rejected too.
    if (!(fmk > 0) || !(ft0k > 0) || !(fc0k > 0) || !(fvk > 0) || !(E005 > 0) || !(gM > 0))
        throw ErrorMotor("Comsemad", CodigoError::Desbordamiento, 0, barra);

    // A missing kmod would make all strengths of the combination zero and its ratios 1e10.
    // Stopping here tells the user which data to complete.
    for (int m = 0; m < T; ++m)
        if (!(m < static_cast<int>(d.kmod.size()) && d.kmod[m] > 0))
            throw ErrorArranque("La combinación " + std::to_string(m + 1) + " no tiene factor de modificación kmod para la barra " +
                                std::to_string(barra) +
                                " de madera: defina la duración de las cargas de sus hipótesis y la clase de servicio.");

    TextosMadera::Contexto tx{c, d, x, p, fueraDeNorma};

    // Section: the charred one in fire; a section that burns away fails the fire check.
    const IMTE::PerdidaFuego perdida = IMTE::PerdidaSeccionFuego(w, d.fuego);
    if (w.TIPO < 1) {
        // A tapered bar is judged by its shallower end, and an end without a positive depth falls
        // back to CANTO. With ends of 160 and 240 and a loss of 170, the bar counts as burnt away.
        const double canto = w.TIPOCANTOMADERA != 0 ? std::min(w.CANTOMENORMADERA > 0 ? w.CANTOMENORMADERA : w.CANTO,
                                                               w.CANTOMAYORMADERA > 0 ? w.CANTOMAYORMADERA : w.CANTO)
                                                    : w.CANTO;
        // Leaves before any section is computed, since there is none to divide by. The ratio of
        // 1e4 marks the failure, and the bar gets its own listing in place of ListaBarra.
        if (fuego && (canto - perdida.canto <= 0 || w.ANCHO - perdida.ancho <= 0)) {
            r.banderas[0] = 1;
            r.aprovechamiento = 1e4f;
            std::fill(r.estaciones.begin(), r.estaciones.end(), 1e4f);
            TextosMadera::SeccionCarbonizada(tx, r);
            return r;
        }
    }
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, d.fuego, w, cp, ds);
    // FORTAPOM was given the copy, so the residual sides are carried over to the record that is
    // saved.
    IMTE::AnchoResidual(b) = IMTE::AnchoResidual(w);
    IMTE::CantoResidual(b) = IMTE::CantoResidual(w);
    const int s = w.TAMANO;
    // The size indexes the profile tables, and the area divides every axial stress below, so both
    // are checked before use.
    if (s < 0 || s >= kTamanosSerie || !(cp.Area[static_cast<size_t>(s)] > 0))
        throw ErrorMotor("Comsemad", CodigoError::FueraDeRango, 0, barra);
    const size_t t = static_cast<size_t>(s);
    const bool variable = w.TIPOCANTOMADERA != 0;
    const bool doble = w.PIEZADOBLEMADERA == 1 || w.PIEZADOBLEMADERA == 2;

    Calculo k;
    k.vigaPura = vigaPura;
    k.conVuelco = conVuelco;
    k.variable = variable;
    k.doble = doble;
    for (int i = 0; i < kEstaciones; ++i) {
        k.A[i] = cp.Area[t];
        k.Wz[i] = cp.ModuloZ[t];
        k.Wy[i] = cp.ModuloY[t];
        k.h[i] = cp.Canto[t];
    }
    // The profile width of a double piece includes the gap: 220 mm overall with a separation of 60
    // leaves (220 - 60) / 2 = 80 mm per piece.
    double anchoPieza = doble ? (cp.Ancho[t] - w.SEPPERF) / 2 : cp.Ancho[t];  // mm
    if (variable) {
        k.seccion = Madera::CaracteristicasPiezasSeccionVariableMadera(w, cp, perdida);
        // Replaces the uniform values set above. The tapered section comes in cm, and depths and
        // width are kept in mm, hence the factor 10.
        for (int i = 0; i < kEstaciones; ++i) {
            k.A[i] = k.seccion.A[i];
            k.Wz[i] = k.seccion.Wz[i];
            k.Wy[i] = k.seccion.Wy[i];
            k.h[i] = 10 * k.seccion.h[i];
        }
        anchoPieza = 10 * k.seccion.b;
    }
    k.redonda = !variable && Madera::SeccionRedonda(cp.Ancho[t], cp.Canto[t], cp.Area[t]);

    // Size factors (the mean net depth of a variable bar), buckling and lateral buckling.
    k.v = FactoresBarra(w, mat, cp.Area[t], cp.InerciaZ[t], cp.InerciaY[t], anchoPieza, variable ? 10 * k.seccion.hm : cp.Canto[t]);
    // Roundness is decided here on the whole profile, while FactoresBarra sees the width of one
    // piece; the size factors follow this decision.
    if (k.redonda) k.v.kh = k.v.khb = 1;
    // In a tapered bar the depth changes along the span, so size and lateral buckling factors are
    // taken station by station. Other bars repeat one value.
    for (int i = 0; i < kEstaciones; ++i) {
        k.kh[i] = variable ? Madera::FactorTamano(tma, k.h[i]) : k.v.kh;
        k.kcrit[i] = variable ? Madera::FactorVuelco(Madera::EsbeltezRelativaVuelco(k.kh[i] * fmk, k.h[i] / 1000, w.VUELCO,
                                                                                   anchoPieza / 1000, E005))
                              : k.v.kcrit;
    }

    // Least axial force of each combination.
    std::vector<float> menorAxil(static_cast<size_t>(T), 0.0f);
    bool comprimida = false;
    for (int m = 0; m < T; ++m) {
        // Starts from 0, so the result is never positive: axial forces of 2, -3 and -1 give -3,
        // and a combination always in tension gives 0.
        for (int i = 0; i < kEstaciones; ++i) menorAxil[m] = std::min(menorAxil[m], F(i, m, kAxil));
        comprimida = comprimida || menorAxil[m] < kCompresion;
    }

    // Spaced two-piece columns: effective slenderness and kc per combination about the spaced axis.
    k.kcz.assign(static_cast<size_t>(T), k.v.kcz);
    k.kcy.assign(static_cast<size_t>(T), k.v.kcy);
    // Comes after the general factors because it replaces the slendernesses and, about one axis,
    // the kc of each combination.
    if (doble) {
        Madera::DatosPiezaDoble pd;
        pd.L = w.LONGITUD;
        pd.area = cp.Area[t];
        pd.Iz = cp.InerciaZ[t];
        pd.Iy = cp.InerciaY[t];
        pd.radioGiroMinimo = cp.RadioGiroMinimo[t];
        pd.ancho = anchoPieza;
        pd.canto = variable ? 10 * k.seccion.hm : cp.Canto[t];
        pd.fc0k = fc0k;
        pd.E005 = E005;
        pd.tma = tma;
        pd.menorAxil = menorAxil;
        pd.duracion = d.duracion;
        // Durations missing from the input count as 0, so there is one per combination.
        pd.duracion.resize(static_cast<size_t>(T), 0);
        if (variable)
            pd.longitudPacks = std::to_string(std::lround(10 * k.seccion.h0)) + "/" + std::to_string(std::lround(10 * k.seccion.h1));
        // It reads the buckling factors from the record it completes: those taken above, for the call.
        const float pex = b.PEX, pey = b.PEY;
        b.PEX = w.PEX;
        b.PEY = w.PEY;
        k.dobles = Madera::CalculaPiezaDoble(b, pd);
        // The record is saved with its results, so its own factors return once the call is over.
        b.PEX = pex;
        b.PEY = pey;
        k.v.lambdaZ = k.dobles.lambdaZ;
        k.v.lambdaY = k.dobles.lambdaY;
        // Type 2 has its spaced axis in z and type 1 in y; the other axis keeps the kc of
        // FactoresBarra.
        auto& kc = w.PIEZADOBLEMADERA == 2 ? k.kcz : k.kcy;
        for (int m = 0; m < T; ++m) kc[m] = k.dobles.kc[m];
    }
    // Rounded before the comparison, so 170.4 stays within the limit and 170.6 becomes 171 and
    // exceeds it.
    r.esbeltez = std::nearbyint(std::max(k.v.lambdaZ, k.v.lambdaY));
    if (comprimida && r.esbeltez > kEsbeltezLimite) r.banderas[1] = 1;

    // Design strengths per combination and station.
    const auto resistencias = [&](int m, int i) {
        // Common factor kmod / gamma: with 0.8 and 1.3, a characteristic 240 kp/cm² and kh 1 give
        // 147.7.
        const double f = (m < static_cast<int>(d.kmod.size()) ? d.kmod[m] : 0) / gM;
        Resistencias R;
        R.fmz = k.kh[i] * fmk * f;
        R.fmy = k.v.khb * fmk * f;
        // In tension kh is that of the largest side (EN 3.2(3), 3.3(3)): a flat piece has it across.
        R.ft0 = (k.redonda ? 1 : Madera::FactorTamano(tma, std::max(k.h[i], anchoPieza))) * ft0k * f;
        R.fc0 = fc0k * f;
        R.fv = fvk * f;
        return R;
    };

    // Ratios of a station in a combination: 0, 1 compression about z and y, 2, 3 tension, 4 lateral buckling.
    const double km = Madera::FactorMomentos(k.redonda);
    // Fills e from scratch for one station and combination. Forces go from t to kp and moments
    // from t·m to kp·cm: 2 t·m over 1000 cm³ are 200 kp/cm². The pair of ratios that does not
    // apply stays at the default of Estado.
    const auto cocientes = [&](int i, int m, Estado& e) {
        const double N = F(i, m, kAxil), Mz = F(i, m, kMomentoPlano), My = F(i, m, kMomentoFuera);
        const Resistencias R = resistencias(m, i);
        e = Estado{};
        e.sN = std::fabs(1000 * N) / k.A[i];
        e.smz = std::fabs(100000 * Mz) / k.Wz[i];
        e.smy = std::fabs(100000 * My) / k.Wy[i];
        e.R = {R.fmz, R.fmy, R.ft0, R.fc0, R.fv};
        e.compresion = N <= kCompresion;
        const double mz = Cociente(e.smz, R.fmz), my = Cociente(e.smy, R.fmy);
        if (e.compresion) {
            // km reduces the bending about the other axis. With an axial ratio of 0.3, mz 0.5, my
            // 0.2 and km 0.7, r[0] is 0.94 and r[1] is 0.85, so both are needed to find the worse.
            e.r[0] = Cociente(e.sN, k.kcz[m] * R.fc0) + mz + km * my;
            e.r[1] = Cociente(e.sN, k.kcy[m] * R.fc0) + km * mz + my;
        } else {
            e.r[2] = Cociente(e.sN, R.ft0) + mz + km * my;
            e.r[3] = Cociente(e.sN, R.ft0) + km * mz + my;
        }
        e.r[4] = Cociente(e.smz, k.kcrit[i] * R.fmz);
        // With compression the bending ratio is squared and the axial one added: 0.8 and 0.3 give
        // 0.64 + 0.3 = 0.94. Without it the ratio stays linear.
        if (N < kCompresion) e.r[4] = e.r[4] * e.r[4] + Cociente(e.sN, k.kcy[m] * R.fc0);
    };

    // End checks: station 0, then station 20.
    for (int pasada = 0; pasada < 2; ++pasada) {
        const int i = pasada == 0 ? 0 : 20;
        Gobierno& g = k.extremo[pasada];
        for (int m = 0; m < T; ++m) {
            Estado e;
            cocientes(i, m, e);
            for (int q = 0; q < 4; ++q) {
                const double v = e.r[q];
                // The strict comparison keeps the first combination and formula on a tie. The
                // whole state is copied so the listing can show the figures behind the ratio.
                if (v > g.valor) g = {v, i, m, q, e};
            }
        }
        if (g.valor > 1) r.banderas[0] = 1;
    }

    // Torsion of one piece at a station: its sides (cm, h the longer) and its share of the torque. Each
    // of two spaced pieces takes half by its own torsion (the packs' couple left aside: the most its
    // torsional shear can be); a tapered bar is taken at the station's depth, a charred one on its residue.
    const auto torsion = [&](int i, int m, Estado& e) {
        const double hc = k.h[i] / 10, bc = k.redonda ? cp.Ancho[t] / 10.0 : anchoPieza / 10;
        // The sides are ordered by length, not by direction: 60 mm deep by 100 wide gives hT 10
        // and bT 6.
        e.hT = std::max(hc, bc);
        e.bT = std::min(hc, bc);
        e.T = F(i, m, kTorsor);
        e.kforma = Madera::FactorFormaTorsion(e.hT, e.bT, k.redonda);
        e.tauT = Madera::TensionTorsion(doble ? e.T / 2 : e.T, e.hT, e.bT, k.redonda);
        e.rT = Cociente(e.tauT, e.kforma * e.R[4]);
    };

    // Station checks, lateral buckling, shear and torsion.
    for (int i = 0; i < kEstaciones; ++i) {
        float mayor = 0;
        for (int m = 0; m < T; ++m) {
            Estado e;
            cocientes(i, m, e);
            // The checks the listing gives: lateral buckling only of a bar it is checked for.
            for (int q = 0; q < (conVuelco ? 5 : 4); ++q) mayor = std::max(mayor, static_cast<float>(e.r[q]));
            // These copies are taken before shear and torsion are computed, so those fields are
            // not filled in k.estacion or k.vuelco.
            for (int q = 0; q < 4; ++q)
                if (e.r[q] > k.estacion.valor) k.estacion = {e.r[q], i, m, q, e};
            if (conVuelco && e.r[4] > k.vuelco.valor) k.vuelco = {e.r[4], i, m, 4, e};
            // Shear: the resultant of both shears, whose stresses peak together at the centroid.
            e.V = std::hypot(F(i, m, kCortantePlano), F(i, m, kCortanteFuera));
            // Shears of 3 t and 4 t act as a single one of 5 t.
            e.tau = Madera::TensionCortante(e.V, k.A[i], k.redonda);
            e.rV = Cociente(e.tau, e.R[4]);
            mayor = std::max(mayor, static_cast<float>(e.rV));
            if (e.rV > k.cortante.valor) k.cortante = {e.rV, i, m, 5, e};
            // Torsion alone (EN 6.1.8), and with shear as τtor/(kshape·fv) + (τv/fv)² (the German
            // annex's rule, which EN 1995-1-1 leaves open: both stresses peak on the same faces).
            torsion(i, m, e);
            // With a torsion ratio of 0.5 and a shear ratio of 0.6 this gives 0.5 + 0.36 = 0.86.
            // It counts only where there is torsion, as shear alone is already judged by rV.
            const double rTV = e.rT + e.rV * e.rV;
            mayor = std::max({mayor, static_cast<float>(e.rT), static_cast<float>(e.rT > 0 ? rTV : 0)});
            if (e.rT > k.torsion.valor) k.torsion = {e.rT, i, m, 6, e};
            if (e.rT > 0 && rTV > k.cortanteTorsion.valor) k.cortanteTorsion = {rTV, i, m, 7, e};
        }
        r.estaciones[i] = mayor;
    }
    // Every verdict on the ratio itself: the listing's three decimals never pass a bar (1.0004 fails).
    if (k.estacion.valor > 1 || k.vuelco.valor > 1) r.banderas[0] = 1;
    // Shear and torsion have flags of their own; axial force, bending and lateral buckling share
    // banderas[0] with the end checks.
    if (k.cortante.valor > 1) r.banderas[4] = 1;
    if (k.torsion.valor > 1 || k.cortanteTorsion.valor > 1) r.banderas[3] = 1;
    r.aprovechamiento = static_cast<float>(std::max({k.estacion.valor, k.extremo[0].valor, k.extremo[1].valor, k.vuelco.valor,
                                                     k.cortante.valor, k.torsion.valor, k.cortanteTorsion.valor}));

    // Span deflection by the stage's routine, and the free nodes listed under this bar.
    if (d.flecha) {
        // Deflection uses the mean modulus of the material record, not E005, and for a tapered bar
        // the inertia of each station.
        SeccionFlecha sf;
        sf.L = w.LONGITUD;
        sf.E = mat.MODULOELASTICIDAD;
        sf.Iz = cp.InerciaZ[t];
        for (int i = 0; i < kEstaciones; ++i) sf.IzEstaciones[i] = variable ? k.seccion.Iz[i] : cp.InerciaZ[t];
        int16_t bandera = 0;
        k.conFlecha = d.flecha(barra, w, sf, x.info, bandera);
        if (bandera != 0) r.banderas[2] = static_cast<int16_t>(r.banderas[2] | 1);
    }
    if (AlmacenTrabajo::Existe(FlechasNudosLibres::DaNombreFicheroFNL(c))) {
        std::array<int16_t, 3> bn{};
        FlechasNudosLibres::ImprimeFlechasDesplazamientosNudosLibres(barra, FlechasNudosLibres::LeeResultadosFlechasNudosLibres(c),
                                                                     d.modoCalculo, x.info, bn);
        // Bit 1 marks the span deflection and bit 2 the free nodes, joined with OR so that 3 means
        // both.
        if (bn[2] != 0) r.banderas[2] = static_cast<int16_t>(r.banderas[2] | 2);
    } else {
        // Without a results file the count is cleared, so no node lines left in x.info are taken
        // as this bar's.
        x.info.NumeroLineasFlechasNudos = 0;
    }

    // These point to locals of this function, so k is valid for the listing below and must not be
    // kept after the return.
    k.cp = &cp;
    k.ds = &ds;
    k.w = &w;
    TextosMadera::ListaBarra(tx, k, r);
    return r;
}

}  // namespace motor::ComseMAD
