// The skeleton every member-check stage runs: one pass over the bars of the
// frame per design situation of the run, each checked bar leaving its line
// of ratios per station and its out-of-code verdict, and what the passes
// left gathered: at every station the larger ratio of the passes, every
// verdict. The stages give only what differs: how a pass reads the frame and
// how it checks a bar.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace motor::COMPSECW {

// The design situation a pass of a member-check stage checks. With the fire
// check on a stage checks every bar twice: first in the persistent situation
// (cold: the project's combinations, the cold materials and whole sections),
// then in fire; the listing keeps both and the results the larger ratio.
enum class Situacion { Unica, Frio, Fuego };
// The passes of a stage of the run: {Unica}, or {Frio, Fuego} with the fire check on.
std::vector<Situacion> SituacionesComprobacion(const ContextoTrabajo& c);

// A text work file written whole at the end (created anew).
class FicheroLineas {
public:
    void Linea(const std::string& texto) { contenido_.append(texto).append("\r\n"); }
    void Guarda(const std::filesystem::path& f, Etiqueta e) const;
    const std::string& Contenido() const { return contenido_; }

private:
    std::string contenido_;
};

// A bar's line of ratios: the bar, then per station ";" and its value.
void AlmacenaTensionSingularBarra(int16_t barra, const std::array<float, kEstaciones>& valores, FicheroLineas& fichero);

// What the passes of a stage leave, gathered: the ratio lines with the larger
// ratio of the passes at every station of a bar, the out-of-code list of every
// pass (the fire pass's entries say so), and each bar's out-of-code code, that
// the last pass writes, with the codes of the passes before it.
class ResultadoSituaciones {
public:
    // After pass `s` of a stage: its ratio lines and out-of-code list; the bar
    // records' codes as the pass left them are read back (bars 0 … barras − 1).
    void Anade(const ContextoTrabajo& c, Situacion s, const FicheroLineas& tensiones,
               const std::vector<std::string>& fueraDeNorma, int barras);
    const FicheroLineas& Tensiones() const { return tensiones_; }
    const std::vector<std::string>& FueraDeNorma() const { return fueraDeNorma_; }

private:
    FicheroLineas tensiones_;
    std::vector<std::string> fueraDeNorma_;
    std::vector<int> codigos_;
};
// Ratio lines (bar;ratio;…) of two passes: per bar and station the larger
// ratio, as printed; bars of one pass only kept as they are.
std::string MayorTension(const std::string& a, const std::string& b);

// One pass of a member-check stage: every bar checked in situation `s`, each
// leaving its line of ratios in `tensiones` and its out-of-code entries in `fueraDeNorma`.
using PasadaComprobacion =
    std::function<void(Situacion s, FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma)>;
// The passes of a stage, one per situation of the run (SituacionesComprobacion:
// cold, then fire, with the fire check on), and what they left, gathered.
ResultadoSituaciones CompruebaEnCadaSituacion(ContextoTrabajo& c, const PasadaComprobacion& pasada);

}  // namespace motor::COMPSECW
