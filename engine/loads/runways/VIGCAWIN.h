// What every crane runway stage shares: the runway record CDATOS5 as named
// values, the control cells VCDATOS1 and the other VC work files (one value a
// line, an unset value an empty line), the start of a stage, the size tables
// of the built-up girder, the plate buckling table TENSIO0, the page heading
// of the runway chapter and the stage that follows the runway chain.
// Units: t, m, t·m; plates in cm and mm as each table says; stresses kp/cm².
#pragma once

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/shell/Etapas.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace motor {

// Registers "GENCARVC", "VECVC", "TIPVC13", "TIPVC45" and "TIPVC6".
void RegistraEtapasVigaCarril(TablaEtapas& tabla);

namespace VIGCAWIN {

// A value of a VC file that no stage set: written as an empty line, read as 0.
inline constexpr double kSinValor = std::numeric_limits<double>::quiet_NaN();
using Valores = std::vector<double>;
inline double V(const Valores& v, size_t i) { return i < v.size() && !std::isnan(v[i]) ? v[i] : 0.0; }

// Sizes of the VC files (values per file).
inline constexpr size_t kCeldasVC = 261, kValoresNudos = 81, kValoresBarras = 84, kValoresBarra = 7,
                        kValoresCargas = 501, kHipotesisVC = 33, kGradosVC = 79, kSeccionesVC = 11;
inline constexpr int kBarrasVC = 12, kCargasVC = 100;
// Cells of VCDATOS1: the first span's largest factored |M| (t·m) and |V| (t) over
// every place of the wheel pair, which the girder's sizing takes beside the sections'.
inline constexpr size_t kCeldaMomentoExtremo = 112, kCeldaCortanteExtremo = 113;

// File `f` numbered k ("VCDATOS1.0", "VCBAR1.3"): exactly `n` values; a
// missing file is error 53 under the label, a short one error 62.
Valores Lee(const ContextoTrabajo& c, FicheroTrabajo f, int k, size_t n, const char* etiqueta);
void Graba(const ContextoTrabajo& c, FicheroTrabajo f, int k, const Valores& v, const char* etiqueta);

// The runway record CDATOS5 by the numbers of its 26 values.
struct DatosViga {
    DatosCDatos5 r;
    int Vanos() const { return static_cast<int>(r.REALES1[0]); }
    float Luz() const { return r.REALES1[1]; }
    float N() const { return r.REALES1[2]; }
    float Pmax() const { return r.REALES1[3]; }
    float Pmin() const { return r.REALES1[4]; }
    float Distancia() const { return r.REALES1[5]; }
    float Empuje() const { return r.REALES1[6]; }
    int Material() const { return r.ENTEROS1[0]; }
    int Hipotesis() const { return r.ENTEROS1[1]; }
    float ImpactoPuente() const { return r.REALES2[0]; }
    float Impacto() const { return r.REALES2[1]; }
    float Desequilibrio() const { return r.REALES2[2]; }
    int Tipo() const { return static_cast<int>(r.REALES2[3]); }
    float Peso() const { return r.REALES2[4]; }
    const std::string& Designacion() const { return r.TEXTOS2[2]; }
};
DatosViga LeeDatosViga(const ContextoTrabajo& c);
void GrabaDatosViga(const ContextoTrabajo& c, const DatosViga& d);

// Stores a girder in CDATOS5 for the measurements when it is lighter than the
// one stored by an earlier girder stage of this calculation (weight 0: none);
// true when stored.
bool GuardaViga(ContextoTrabajo& c, DatosViga& d, float pesoMetro, const std::string& designacion);

// The girder steel: row `numero` of the materials library; a row outside the
// table or without a yield stress is a data error of the runway.
RegistroMaterial MaterialViga(const ContextoTrabajo& c, int numero);

// Start of a runway stage: folders, frame, general data and unit system; the
// progress text; the listing opened for appending ("nul" when CXZ is 2).
LISTADOSPORTICO::Etapa Inicia(ContextoTrabajo& c, const std::string& progreso);

// The runway's data errors: the run ends with the text.
[[noreturn]] void ErrorDato(const std::string& texto);

// Size tables of the built-up girder.
struct TablasArmada {
    std::array<float, 33> almas{};     // web heights (cm)
    std::array<float, 10> espesores{}; // plate thicknesses (mm)
    std::array<float, 30> platabandas{};  // flange plates coded t.b: t mm, b cm
    std::array<float, 12> angulos{};   // equal-leg angles coded a.e: a mm, e mm
};
TablasArmada TablasVigaArmada();
// Rounded areas (cm²) of a flange plate and of an angle code as the ranges use them.
float AreaPlatabanda(float codigo);
float AreaAngulo(float codigo);

// The yield stresses (kp/cm²) of the six result columns of TENSIO0:
// S235, A42, S275, S355, S420, S460.
inline constexpr std::array<float, 7> kAcerosTENSIO0{0, 2350, 2600, 2750, 3550, 4200, 4600};

// TENSIO0: 32 rows of the ideal comparison stress σvki (kp/cm²) and the
// reduced critical stress of each of the six steels.
struct TablaTensiones {
    static constexpr int kFilas = 32, kColumnas = 7;
    std::array<std::array<float, kColumnas>, kFilas> v{};
    std::array<float, kColumnas> fy{};  // column k (1..6): the yield stress it was made for
};
// The abscissa σvki of row i, and the whole file as the installation ships it
// (one row a line, seven values).
float FilaTENSIO0(int i);
std::string TextoTENSIO0();
TablaTensiones LeeTENSIO0(const ContextoTrabajo& c);
// The reduced critical stress of σvki for a steel of yield stress fy: the
// column of the greatest tabulated fy not above it, interpolated linearly,
// never above fy nor above σvki.
float TensionCriticaReducida(const TablaTensiones& t, float sigmaVki, float fy);
// The elastic-plastic transition the table is made from (Ostenfeld–Bleich,
// proportional limit 0.8·fy): σcr = σvki up to 0.8·fy, then fy·(1 − 0.16·fy/σvki).
float TransicionOstenfeldBleich(float sigmaVki, float fy);

// Which girder stage is the last of the chain for the type flags (cells 71 to 76).
std::string UltimaEtapa(const Valores& celdas);
// The stage after the runway chain: "ESQPORM" when letter 15 of ES4 is "S", else "MEDIPORM".
std::string EtapaTrasViga(const ContextoTrabajo& c);
// Removes the chain's own work files (VCDATOS1.0 … VCMOMENT.1, one per bar) from
// the project folder; nothing else, and no link is followed.
void BorraFicherosVC(const ContextoTrabajo& c);

// The page heading of the runway chapter: "XV - n", the project lines and the title.
void Cabecera(ContextoTrabajo& c, int pagina, bool continuacion);

// The chapter's section in the markup listing.
inline constexpr int16_t kApartado = -14;

// Plain number text of the listings (" 5", "-.5").
std::string Str(double v);

// A row of six texts at the tab columns, then a line end.
void Fila(const std::array<int, 6>& tabs, const std::array<std::string, 6>& textos);

// Runs a runway stage: a data error closes the listing before it reaches the
// entry point, any other failure as every stage's does.
template <class F> std::string EjecutaEtapaViga(const char* nombre, F cuerpo) {
    return LISTADOSPORTICO::EjecutaEtapa(nombre, [&]() -> std::string {
        try {
            return cuerpo();
        } catch (const ErrorArranque&) {
            IMPRESWI::CierraImpresora();
            throw;
        }
    });
}

}  // namespace VIGCAWIN
}  // namespace motor
