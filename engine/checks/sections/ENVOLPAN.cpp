#include "engine/checks/sections/ENVOLPAN.h"

#include "engine/comun/IMTE_Series.h"
#include "engine/comun/LeyesResultados.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace motor {

namespace {

constexpr double kGradoARadian = 0.0174532925;
constexpr int16_t kErrorIndice = static_cast<int16_t>(CodigoError::FueraDeRango);

enum TipoCargaBarra : int16_t {
    kUniforme = 0,            // "Uniformemente repartida"
    kPuntual = 1,             // "Puntual"
    kUniformeParcial = 2,     // "Uniforme parcialmente repartida"
    kTriangularMenor = 3,     // "Triangular con vertice hacia el nudo menor": 0 at a, q at a + c
    kTriangularMayor = 4,     // "Triangular con vertice hacia el nudo mayor": q at a, 0 at a + c
    kMomentoPuntual = 5,      // "Momento flector aplicado puntualmente"
};

// Effects of the loads to the left of a station: Ml, Vl, Nl.
struct EfectoCargas {
    double M = 0, V = 0, N = 0;
};

// Adds the effect of one load at station x (the load starts at a, covers c).
// w and n are the transverse and axial intensities, m0 a point moment.
void AnadeCarga(int16_t tipo, double x, float a, float c, double w, double n, double m0, EfectoCargas& e) {
    // A station exactly at the start of the load receives nothing from it;
    // the comparisons are those of single-precision values, as the data.
    if (!(a < static_cast<float>(x))) return;
    const double d = x - a;
    const bool mas = static_cast<float>(x) > a + c;  // beyond the loaded length
    switch (tipo) {
        case kUniforme:
            e.M -= w * x * x / 2; e.V += w * x; e.N += n * x;
            break;
        case kPuntual:
            e.M -= w * d; e.V += w; e.N += n;
            break;
        case kUniformeParcial:
            if (mas) { e.M -= w * c * (d - c / 2.0); e.V += w * c; e.N += n * c; }
            else { e.M -= w * d * d / 2; e.V += w * d; e.N += n * d; }
            break;
        case kTriangularMenor:
            if (mas || c <= 0) { e.M -= (w * c / 2) * (d - 2.0 * c / 3); e.V += w * c / 2; e.N += n * c / 2; }
            else { e.M -= w * d * d * d / (6 * c); e.V += w * d * d / (2 * c); e.N += n * d * d / (2 * c); }
            break;
        case kTriangularMayor:
            if (mas || c <= 0) {
                e.M -= w * c * (d - c / 2.0) - (w * c / 2) * (d - 2.0 * c / 3);
                e.V += w * c / 2; e.N += n * c / 2;
            } else {
                e.M -= w * d * d / 2 - w * d * d * d / (6 * c);
                e.V += w * d - w * d * d / (2 * c);
                e.N += n * d - n * d * d / (2 * c);
            }
            break;
        case kMomentoPuntual:
            e.M -= m0;
            break;
        default:  // other kinds (temperature) add nothing to the laws
            break;
    }
}

double Estacion(double L, int k) { return L * k / kIntervalosEstacion; }

// The laws of one column at the 21 stations (`paso` floats apart) from its
// end-i forces E and the loads' effects `e` (none: an unloaded column, whose
// effects are zero).
// `kTodas`: every component, or the in-plane moment alone.
template <bool kTodas>
void LeyesDeColumna(float* columna, size_t paso, const ComponentesEsfuerzo& E,
                    const std::array<double, kEstaciones>& x, const EfectoCargas* e) {
    static constexpr EfectoCargas kSinCargas{};
    // The end forces read once: the laws written below could be them, for all the compiler knows.
    const double N = E[kAxil], V = E[kCortantePlano], M = E[kMomentoPlano];
    const float Vfuera = E[kCortanteFuera];
    const double Mfuera = E[kMomentoFuera];
    for (int k = 0; k < kEstaciones; ++k) {
        float* const fila = columna + static_cast<size_t>(k) * paso;
        const EfectoCargas& ek = e ? e[k] : kSinCargas;
        fila[kMomentoPlano] = static_cast<float>(M + x[k] * V - ek.M);
        if constexpr (!kTodas) continue;
        fila[kAxil] = static_cast<float>(N + ek.N);
        fila[kCortantePlano] = static_cast<float>(V + ek.V);
        fila[kCortanteFuera] = Vfuera;
        fila[kTorsor] = 0;
        fila[kMomentoFuera] = static_cast<float>(Mfuera - x[k] * Vfuera);
    }
}

}  // namespace

void LeyesEsfuerzos::Dimensiona(int columnas) {
    columnas_ = std::max(columnas, 0);
    v_.assign(static_cast<size_t>(kEstaciones) * columnas_ * kComponentes, 0.0f);
}

void LeyesEsfuerzos::DimensionaParaLlenar(int columnas) {
    columnas_ = std::max(columnas, 0);
    v_.resize(static_cast<size_t>(kEstaciones) * columnas_ * kComponentes);
}

void LeyesEsfuerzos::FueraDeRango() { throw ErrorMotor("LeyesEsfuerzos", CodigoError::FueraDeRango); }

float CoeficienteCombinacion(const TablaCombinaciones& t, int columna, int combinacion) {
    if (columna < 0 || columna >= kRanurasHipotesis || combinacion < 0 || combinacion >= kRanurasHipotesis) return 0;
    return t.COEFICIENTES[columna][combinacion];
}

namespace ENVOLPAN {

void Envolesfues(int16_t barra, double L, int H, int32_t ultimaCarga, std::span<const RegistroCargaBarra> cargas,
                 LeyesEsfuerzos& leyes, const EsfuerzosExtremos& extremos, FicheroEsfuerzos* esfuerzos) {
    const size_t n = std::min(cargas.size(), static_cast<size_t>(std::max<int32_t>(ultimaCarga + 1, 0)));
    std::vector<uint32_t> propias;
    for (size_t r = 0; r < n; ++r)
        if (cargas[r].BARRA == barra) propias.push_back(static_cast<uint32_t>(r));
    Envolesfues(barra, L, H, cargas, propias, leyes, extremos, esfuerzos);
}

CargasPorBarra::CargasPorBarra(std::span<const RegistroCargaBarra> cargas, int32_t ultimaCarga) {
    const size_t n = std::min(cargas.size(), static_cast<size_t>(std::max<int32_t>(ultimaCarga + 1, 0)));
    int barras = 0;
    for (size_t r = 0; r < n; ++r) barras = std::max(barras, cargas[r].BARRA + 1);
    // Counted, then placed: each bar's loads stay in the frame's order.
    inicio_.assign(static_cast<size_t>(barras) + 1, 0);
    for (size_t r = 0; r < n; ++r)
        if (cargas[r].BARRA >= 0) ++inicio_[static_cast<size_t>(cargas[r].BARRA) + 1];
    for (size_t b = 1; b < inicio_.size(); ++b) inicio_[b] += inicio_[b - 1];
    posiciones_.resize(inicio_.back());
    std::vector<size_t> siguiente(inicio_.begin(), inicio_.end() - 1);
    for (size_t r = 0; r < n; ++r)
        if (cargas[r].BARRA >= 0) posiciones_[siguiente[static_cast<size_t>(cargas[r].BARRA)]++] = static_cast<uint32_t>(r);
}

std::span<const uint32_t> CargasPorBarra::De(int16_t barra) const {
    if (barra < 0 || static_cast<size_t>(barra) + 1 >= inicio_.size()) return {};
    const size_t b = static_cast<size_t>(barra);
    return std::span<const uint32_t>(posiciones_).subspan(inicio_[b], inicio_[b + 1] - inicio_[b]);
}

void Envolesfues(int16_t barra, double L, int H, std::span<const RegistroCargaBarra> cargas,
                 std::span<const uint32_t> propias, LeyesEsfuerzos& leyes, const EsfuerzosExtremos& extremos,
                 FicheroEsfuerzos* esfuerzos, ComponentesLeyes componentes,
                 const std::vector<std::array<double, kEstaciones>>* segundoOrden) {
    if (H < 0) throw ErrorMotor("Envolesfues", kErrorIndice, 0, barra);
    const int columnas = ColumnasPorHipotesis(H);
    // Every value is written below.
    leyes.DimensionaParaLlenar(columnas);
    // Effects of the loads per station, only for the load cases the bar is loaded in;
    // the others add a zero effect (columns H and H + 1 carry none).
    std::vector<int> ranura(static_cast<size_t>(columnas), -1);
    int cargadas = 0;
    for (const uint32_t r : propias) {
        const int h = cargas[r].HIPOTESIS;
        if (h >= 1 && h <= H && ranura[h - 1] < 0) ranura[h - 1] = cargadas++;
    }
    std::vector<std::array<EfectoCargas, kEstaciones>> efecto(static_cast<size_t>(cargadas));

    // Each load case adds the bar's loads in the frame's order.
    for (int h = 1; h <= H; ++h) {
        if (ranura[h - 1] < 0) continue;
        auto& efectoCaso = efecto[static_cast<size_t>(ranura[h - 1])];
        for (const uint32_t r : propias) {
            const RegistroCargaBarra& q = cargas[r];
            if (q.HIPOTESIS != h) continue;
            // The angle across the bar: the local one, which for loads in the
            // bar's axes is the given angle and for loads in global axes the
            // angle turned to the bar.
            const double alfa = q.ANGULOLOCAL * kGradoARadian;
            const double w = q.INTENSIDAD * std::cos(alfa);
            const double nx = q.INTENSIDAD * std::sin(alfa);
            const float a = q.DISTANCIA;
            float c = q.LAP;
            // A triangle without length runs to the bar's far end.
            if ((q.TIPO == kTriangularMenor || q.TIPO == kTriangularMayor) && c == 0)
                c = std::max(static_cast<float>(L) - a, 0.0f);
            for (int k = 0; k < kEstaciones; ++k) AnadeCarga(q.TIPO, Estacion(L, k), a, c, w, nx, q.INTENSIDAD, efectoCaso[k]);
        }
    }

    std::array<double, kEstaciones> x;
    for (int k = 0; k < kEstaciones; ++k) x[k] = Estacion(L, k);
    const int conExtremos = std::min(columnas, extremos.Columnas());
    // Column by column: its end forces and whether it is loaded are the same
    // at every station (the hall 10 × 25 in the EA-95 mode: 9 M instructions
    // less of 0.64 G than station by station).
    float* const leyes0 = &leyes(0, 0, 0);
    const size_t paso = static_cast<size_t>(columnas) * kComponentes;  // one station's row
    for (int j = 0; j < columnas; ++j) {
        const ComponentesEsfuerzo E = j < conExtremos ? extremos.i[j] : ComponentesEsfuerzo{};
        float* const columna = leyes0 + static_cast<size_t>(j) * kComponentes;
        const EfectoCargas* const e = ranura[j] >= 0 ? efecto[static_cast<size_t>(ranura[j])].data() : nullptr;
        if (componentes == ComponentesLeyes::Todas) {
            if (e) LeyesDeColumna<true>(columna, paso, E, x, e);
            else LeyesDeColumna<true>(columna, paso, E, x, nullptr);
        } else {
            if (e) LeyesDeColumna<false>(columna, paso, E, x, e);
            else LeyesDeColumna<false>(columna, paso, E, x, nullptr);
        }
    }
    // The analysis' moment law is this one's turned: its gain is taken off.
    if (segundoOrden)
        for (int j = 0; j < std::min(columnas, static_cast<int>(segundoOrden->size())); ++j)
            for (int k = 0; k < kEstaciones; ++k)
                leyes(k, j, kMomentoPlano) = static_cast<float>(leyes(k, j, kMomentoPlano) - (*segundoOrden)[j][k]);
    if (esfuerzos) esfuerzos->Anade(barra, H, leyes);
}

TerminosCombinacion::TerminosCombinacion(const TablaCombinaciones& t, int H, int T, int columnas)
    : H_(H), T_(T), columnas_(std::max(columnas, 0)) {
    if (T < 0 || T > kColumnasCombinacion) throw ErrorMotor("Combenvol", kErrorIndice);
    desde_.assign(static_cast<size_t>(T) + 1, 0);
    for (int c = 0; c < T; ++c) {
        for (int d = 0; d < columnas_; ++d)
            if (const float f = CoeficienteCombinacion(t, d, c); f != 0) terminos_.push_back({d, f});
        desde_[static_cast<size_t>(c) + 1] = static_cast<int>(terminos_.size());
    }
}

void Combenvol(const TablaCombinaciones& t, int H, int T, const LeyesEsfuerzos& porHipotesis,
               LeyesEsfuerzos& porCombinacion) {
    Combenvol(TerminosCombinacion(t, H, T, std::min(ColumnasPorHipotesis(H), porHipotesis.Columnas())), porHipotesis,
              porCombinacion);
}

void Combenvol(const TerminosCombinacion& terminos, const LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& porCombinacion) {
    const int T = terminos.T_, columnas = terminos.columnas_;
    if (porHipotesis.Columnas() < columnas) throw ErrorMotor("Combenvol", kErrorIndice);
    porCombinacion.DimensionaParaLlenar(T);
    // Each sum starts at 0 and takes its terms in column order, as one would by hand.
    for (int k = 0; k < kEstaciones && T > 0; ++k) {
        const float* const fila = columnas > 0 ? &porHipotesis(k, 0, 0) : nullptr;
        float* suma = &porCombinacion(k, 0, 0);
        for (int c = 0; c < T; ++c, suma += kComponentes) {
            // Components 0-3 and 4-5 apart: loops of four and of two that
            // the compiler does as one vector operation each (the EA-95 hall:
            // 2.7 M instructions of its 0.49 G run, 0.6 %, against one loop of six).
            float s[4] = {}, s2[2] = {};
            for (int r = terminos.desde_[static_cast<size_t>(c)]; r < terminos.desde_[static_cast<size_t>(c) + 1]; ++r) {
                const auto& termino = terminos.terminos_[static_cast<size_t>(r)];
                const float* const ley = fila + static_cast<size_t>(termino.columna) * kComponentes;
                for (int m = 0; m < 4; ++m) s[m] += termino.f * ley[m];
                for (int m = 0; m < 2; ++m) s2[m] += termino.f * ley[4 + m];
            }
            for (int m = 0; m < 4; ++m) suma[m] = s[m];
            for (int m = 0; m < 2; ++m) suma[4 + m] = s2[m];
        }
    }
}

void CombinaEsfuerzosExtremos(int T, int H, const EsfuerzosExtremos& porHipotesis, EsfuerzosExtremos& porCombinacion,
                              const TablaCombinaciones& t) {
    if (T < 0 || T > kColumnasCombinacion) throw ErrorMotor("CombinaEsfuerzosExtremos", kErrorIndice);
    porCombinacion = EsfuerzosExtremos(T);
    const int columnas = std::min(ColumnasPorHipotesis(H), porHipotesis.Columnas());
    for (int c = 0; c < T; ++c)
        for (int d = 0; d < columnas; ++d) {
            const float f = CoeficienteCombinacion(t, d, c);
            for (int m = 0; m < kComponentes; ++m) {
                porCombinacion.i[c][m] += f * porHipotesis.i[d][m];
                porCombinacion.j[c][m] += f * porHipotesis.j[d][m];
            }
        }
}

namespace {
// A block of the records held: small beside the file, large enough to be few.
constexpr size_t kBloqueEsfuerzos = size_t{1} << 20;
static_assert(kRanurasHipotesis + 2 == LeyesResultados::kColumnasMaximas);
static_assert(kEstaciones == LeyesResultados::kEstacionesLey && kComponentes == LeyesResultados::kComponentesLey);
}  // namespace

FicheroEsfuerzos::FicheroEsfuerzos(const ContextoTrabajo& c)
    : fichero_(c.Ruta(FicheroTrabajo::ESFUERZOS)), temporal_(c.Ruta(FicheroTrabajo::ESFUERZOSNuevo)) {}

void FicheroEsfuerzos::Anade(int16_t barra, int H, const LeyesEsfuerzos& leyes) {
    const int columnas = ColumnasPorHipotesis(H);
    if (H < 0 || leyes.Columnas() < columnas) throw ErrorMotor("GrabaEsfuerzoBarraAscii", kErrorIndice, 0, barra);
    if (bloques_.empty() || bloques_.back().size() >= kBloqueEsfuerzos) {
        bloques_.emplace_back();
        bloques_.back().reserve(kBloqueEsfuerzos + LeyesResultados::kCabecera + LeyesResultados::LargoMaximo(columnas));
    }
    LeyesResultados::AnadeRegistro(bloques_.back(), barra, columnas,
                                   {&leyes(0, 0, 0), static_cast<size_t>(leyes.Columnas()) * kComponentes});
}

void FicheroEsfuerzos::Guarda() {
    // Written beside it and renamed over it: a reader never sees half a file,
    // and a failure on the way leaves the previous one.
    const std::filesystem::path& temporal = temporal_;
    struct Quita {
        const std::filesystem::path& f;
        bool hecho = false;
        ~Quita() {
            if (hecho) return;
            try {
                AlmacenTrabajo::Borra(f);
            } catch (...) {
                // An error is already on its way out; a stray file beside ESFUERZOS is the lesser harm.
            }
        }
    } quita{temporal};
    AlmacenTrabajo::Borra(temporal);
    uint64_t total = 0;
    for (const std::string& b : bloques_) total += b.size();
    // Known whole: the store takes its room at once, or it goes to the disk past the bound.
    AlmacenTrabajo::Preve(temporal, total);
    uint64_t escritos = 0;
    // Always one write: a frame without bars still leaves an empty ESFUERZOS.
    EscribeBloque(temporal, 0, {}, {"GrabaEsfuerzoBarraAscii"});
    for (std::string& b : bloques_) {
        EscribeBloque(temporal, escritos, b, {"GrabaEsfuerzoBarraAscii"});
        escritos += b.size();
        std::string().swap(b);
    }
    bloques_.clear();
    if (const int err = AlmacenTrabajo::Renombra(temporal, fichero_); err != 0)
        throw ErrorMotor("GrabaEsfuerzoBarraAscii", CodigoDeSistema(err, true));
    quita.hecho = true;
}

double TensionCortanteAlma(const DatosSeriePerfil& ds, int s, float V) {
    if (s < 0 || s >= kTamanosSerie) return 0;
    const double areaAlma = 0.01 * ds.EspesorAlma[s] * ds.AlturaLibreAlma[s];  // cm²
    // 1.15·V·1000 / A_alma: t to kp, the web alone carrying the shear.
    return areaAlma != 0 ? std::fabs(1150.0 * V / areaAlma) : 0;
}

MayorCortante CalculoMayorCortanteyTension(const DatosSeriePerfil& ds, int s, int T, const LeyesEsfuerzos& leyes) {
    if (s < 0 || s >= kTamanosSerie) throw ErrorMotor("CalculoMayorCortanteyTension", kErrorIndice);
    const bool dobleT = EsSeccionDobleT(ds.TipoSeccion) && ds.NumeroPerfiles == 1 && ds.Orientacion == 0;
    MayorCortante r;
    const int combinaciones = std::min(T, leyes.Columnas());
    for (int k = 0; k < kEstaciones; ++k)
        for (int c = 0; c < combinaciones; ++c) {
            const float V = std::fabs(leyes(k, c, kCortantePlano));
            r.cortante = std::max(r.cortante, V);
            if (dobleT) r.tension = std::max(r.tension, static_cast<float>(TensionCortanteAlma(ds, s, V)));
        }
    return r;
}

MayorCortante CalculoMayorCortanteyTension(const ContextoTrabajo& c, const DatosFuego& fuego, RegistroBarra& b, int T,
                                           const LeyesEsfuerzos& leyes) {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, fuego, b, cp, ds);
    try {
        return CalculoMayorCortanteyTension(ds, b.TAMANO, T, leyes);
    } catch (const ErrorMotor& e) {
        throw ErrorMotor("CalculoMayorCortanteyTension", e.numero, 0, b.NUMERO).ConCausaDe(e);
    }
}

}  // namespace ENVOLPAN
}  // namespace motor
