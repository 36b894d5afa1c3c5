// The section readers of the model import: each takes the lines of a KSE
// structure file and fills the working tables of one import. Keys they do not
// know become complaint lines ("label" + key) that the import appends to
// Error.log; a record beyond its table or a file that ends inside a record is
// an ErrorMotor with the reader's label.
#pragma once

#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/trabajo/RegistrosTrabajo.h"
#include "engine/comun/SIMPLIF.h"
#include "model/formato/CompruebaKSE.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor::EXPORTA {

// The lines of a model file, blanks trimmed, either line end.
struct FicheroKSE {
    std::vector<std::string_view> lineas;  // views of the bytes
    // By line, where its first comma stands (npos: none), found as the file
    // is cut: the check and the readers look for it no more. Looked for by
    // each, the bench hall's import took 1.5 million instructions more of its 0.65 G run.
    std::vector<size_t> comas;
    std::string nombre;     // the path for the findings
    std::string_view bytes; // the file as read, for the check of the whole file
    // The lines (0-based) of each text that stands alone on its line, without
    // a comma: where the records of each keyword open, noted as the file is
    // cut into lines so that each section's reader goes straight to its records.
    std::map<std::string_view, std::vector<size_t>, std::less<>> aperturas;
    // By line, the number the check read its value as (NaN: none), which the
    // readers take instead of reading it again.
    mutable std::vector<double> cifras;

    // The number the check read for the value `escrito` of line `linea`
    // (1-based), when it read that text: a value trimmed of blanks alone is
    // the one the check trimmed of every control byte when its ends are neither.
    bool CifraLeida(size_t linea, std::string_view escrito, double& v) const {
        if (linea == 0 || linea > cifras.size() || escrito.empty() || static_cast<unsigned char>(escrito.front()) <= ' ' ||
            static_cast<unsigned char>(escrito.back()) <= ' ' || cifras[linea - 1] != cifras[linea - 1])
            return false;
        v = cifras[linea - 1];
        return true;
    }

    static FicheroKSE DeTexto(std::string_view bytes);
    // Nothing when no file has the path.
    static std::optional<FicheroKSE> Lee(const std::filesystem::path& ruta);

private:
    // The bytes the views point into, in one place however the file is moved or copied.
    std::shared_ptr<const std::string> texto_;
};

using Quejas = std::vector<std::string>;

// A structure file that cannot be read as written (a value that is not a
// number, a file cut short, not a structure file at all): the run stops
// before any stage with where it stands. The text names the file; a caller
// that imported a copy names the user's file instead with ConNombre.
class ErrorFicheroKSE : public ErrorArranque {
public:
    ErrorFicheroKSE(std::string antes, std::string fichero, std::string despues)
        : ErrorArranque(antes + fichero + despues), antes_(std::move(antes)), despues_(std::move(despues)) {}
    ErrorFicheroKSE ConNombre(const std::string& fichero) const { return {antes_, fichero, despues_}; }

private:
    std::string antes_, despues_;
};

// Before any section is read, the whole file against the table of what each
// record needs (model/formato), the same check the structure model makes:
// the first damage stops the import with the file, line, record and key.
// A drawing of the CAD program need not name the calculation method. With
// the program's tables, a bar's material is checked against its section.
void CompruebaEstructura(const FicheroKSE& f, Quejas& q, bool dibujo = false,
                         const kse::CatalogoKSE* catalogo = nullptr);

// The records of a structure file that the suite writes and the engine
// neither reads nor writes (the main window's views, the climatic actions),
// byte for byte: each from its keyword line to its FIN line and that line's
// end. The calculated model delivered to the user carries them on.
std::string RegistrosAjenos(std::string_view bytes);

// Table bounds of one import (inclusive).
inline constexpr int kUltimoNudo = 2500;
inline constexpr int kUltimaBarra = 5000;
inline constexpr int kUltimaCargaBarra = 10000;
inline constexpr int kMaximoEsfuerzosTransversales = 15000;
inline constexpr int kUltimaHipotesis = 40;
inline constexpr int kMaximoCargasCorreas = 20;
inline constexpr int kUltimaVigaCarril = 2;
// The hall text that keeps the runway's NUMERO (texts 21 to 29 hold the runway).
inline constexpr int kTextoNumeroVigaCarril = 30;
inline constexpr int kMaximoZapatas = 2500;

// Bounds of what a structure can be. Coordinates (m): single precision keeps
// a millimetre up to 10 km, beyond any building. Section dimensions (mm): ten
// metres, beyond any real piece, and the section's properties stay finite in
// single precision.
inline constexpr double kCoordenadaMaxima = 10000;
inline constexpr double kDimensionMaxima = 10000;

// How the node and bar readers treat plane codes: a plane file calculated in space.
struct ModoLectura {
    bool motorEspacial = false;
    bool ficheroEspacial = false;
    bool Traduce() const { return motorEspacial && !ficheroEspacial; }
};

struct NudoImportado {
    float X = 0, Y = 0, Z = 0;
    int32_t TIPOCOACCION = 0;
    std::array<float, 6> muelles{};  // COACCIONX, Y, Z, MX, MY, MZ
};

// The per-run values of VARIABLE that the work files do not carry.
struct VariablesModelo {
    int16_t VERSION = 0;
    int16_t ESTRUCTURAESPACIAL = 0;
    int16_t FUEGO = 0, DURACIONFUEGO = 0, BETA0FUEGO = 0;
    bool encontrado = false;
};

// Texts 0..50 of the footing and price values; 0..55 of the hall data.
using TextosDiseno = std::array<std::string, 51>;
using TextosNaveImport = std::array<std::string, 56>;

// Crane-runway tables, runways 0..10.
struct TablasVigaCarril {
    std::array<std::array<int16_t, 2>, 11> enteros{};     // quality, load case
    std::array<std::array<float, 8>, 11> valores{};       // wheel loads, distance, factors, deflection, type
};

// Reading of one whole section: each returns what the structure file holds.
VariablesModelo LeeVariables(const FicheroKSE& f, DatosGenerales& d, Quejas& q);
struct Titulo {
    std::string titulo, programa = "Ferrisca";
    int16_t espacial = 0;
    size_t lineaEspacial = 0;  // of ESTRUCTURAESPACIAL, 0 when not given
};
Titulo LeeTituloImport(const FicheroKSE& f);

void LeeResistencias(const FicheroKSE& f, TextosDiseno& t, Quejas& q);
void LeeCoeficientes(const FicheroKSE& f, TextosDiseno& t, Quejas& q);
void LeePrecios(const FicheroKSE& f, TextosDiseno& t, Quejas& q);
void LeeObsoleto(const FicheroKSE& f, TextosDiseno& t, Quejas& q);
std::array<float, 3> LeeErrores(const FicheroKSE& f, Quejas& q);
RegistroTemperatura LeeImportTemperatura(const FicheroKSE& f, Quejas& q);

int LeeNudosCAD(const FicheroKSE& f, ModoLectura m, std::vector<NudoImportado>& nudos, Quejas& q);
void LeeCoaccionesCAD(const FicheroKSE& f, int cuantos, std::vector<NudoImportado>& nudos, Quejas& q);
// Node loads: one record per node, entry HIPOTESIS (0..100) of each component.
// A load that no node of the frame can take goes to `hallazgos` for the data check.
void LeeCargaNudoCAD(const FicheroKSE& f, int cuantos, const std::vector<NudoImportado>& nudos,
                     std::vector<RegistroCargasNudo>& cargas, Quejas& q, Quejas& hallazgos);
// The bars asking the program to choose their buckling across the plane go to
// `pandeoTransversal`; their records keep ELIGEPANDEOY off.
int LeeBarraKSE(const FicheroKSE& f, ModoLectura m, std::vector<RegistroBarra>& barras, Quejas& q,
                std::vector<int16_t>* pandeoTransversal = nullptr);
// Index of the last load stored, -1 when none. A distance given in per cent of
// its bar is turned into metres with `longitudes` (by bar) when given.
int32_t LeeCargaCAD(const FicheroKSE& f, std::vector<RegistroCargaBarra>& cargas, Quejas& q,
                    std::span<const double> longitudes = {});
std::vector<EsfuerzoTransversal> LeeEsftranCAD(const FicheroKSE& f, Quejas& q);
void LeeHipotesisCargaKSE(const FicheroKSE& f, SIMPLIF::TablaHipotesis& t, Quejas& q);
// The records of COMBINACIONHIPOTESIS (mode 0) or COMBINACIONSEGUNDOORDEN; the highest combination with a factor.
int16_t LeeCombiCad(const FicheroKSE& f, int16_t modo, TablaCombinaciones& t, Quejas& q);
void LeePandeoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q);
void LeeDinamicoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q);
std::vector<RegistroPlacaZapata> LeeZapataCAD(const FicheroKSE& f, Quejas& q);
std::vector<FlechaNudoLibre> LeeDefnupgImport(const FicheroKSE& f, Quejas& q);
// Entries 0..cuantos, each with its node number.
std::vector<ImperfeccionNudo> LeeDefectoNudosImport(const FicheroKSE& f, int cuantos, Quejas& q);
// Hall texts and the roof-material weight.
void LeeImportNavtip(const FicheroKSE& f, TextosNaveImport& t, float& pesoCubierta, Quejas& q);
std::array<float, 8> LeeCoeficImport(const FicheroKSE& f, Quejas& q);
DatosCorreas LeecorreasImport(const FicheroKSE& f, Quejas& q);
std::vector<CargaCorrea> CargasCorreasKSE(const FicheroKSE& f, Quejas& q);
void LeeVigaCarrilKSE(const FicheroKSE& f, TextosNaveImport& nave, TablasVigaCarril& grua, Quejas& q);

inline bool DaLogico(int16_t v) { return v != 0; }
inline int16_t DaEnteroLogico(int16_t bandera) { return bandera == -1 ? 1 : 0; }

}  // namespace motor::EXPORTA
