// The skeleton of a member-check stage: its passes, one per design situation,
// and what they leave, gathered.
#include "engine/checks/sections/EtapaComprobacion.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace motor::COMPSECW {

// The first pass is cold and the second is fire. CompruebaEnCadaSituacion keeps this order, and
// Anade relies on it when it merges each pass into what the earlier one left.
std::vector<Situacion> SituacionesComprobacion(const ContextoTrabajo& c) {
    if (COMMESUP::LeeDatosFuego(c).FUEGO == 0) return {Situacion::Unica};
    return {Situacion::Frio, Situacion::Fuego};
}

ResultadoSituaciones CompruebaEnCadaSituacion(ContextoTrabajo& c, const PasadaComprobacion& pasada) {
    ResultadoSituaciones resultados;
    // Each pass gets a fresh ratio file and list, so nothing of the cold pass is gathered twice.
    // Anade must run right after its pass, because it reads the bar records that the pass has just
    // written and the next pass may overwrite them.
    for (const Situacion situacion : SituacionesComprobacion(c)) {
        FicheroLineas tensiones;
        std::vector<std::string> fueraDeNorma;
        pasada(situacion, tensiones, fueraDeNorma);
        resultados.Anade(c, situacion, tensiones, fueraDeNorma, c.generales.Barras());
    }
    return resultados;
}

// The old file is removed first because the block is written from offset 0: a shorter text would
// otherwise leave the tail of a longer earlier one.
void FicheroLineas::Guarda(const std::filesystem::path& f, Etiqueta e) const {
    AlmacenTrabajo::Borra(f);
    EscribeBloque(f, 0, contenido_, e);
}

void AlmacenaTensionSingularBarra(int16_t barra, const std::array<float, kEstaciones>& valores, FicheroLineas& fichero) {
    std::string linea;
    AnadeImpresion(linea, barra, 7);
    for (float v : valores) {
        linea += ';';
        AnadeImpresion(linea, v, 7);
    }
    fichero.Linea(linea);
}

namespace {
// The fields of a line of ratios, blanks and all.
std::vector<std::string_view> Campos(std::string_view linea) {
    std::vector<std::string_view> r;
    for (size_t i = 0;;) {
        const size_t j = linea.find(';', i);
        // The last field runs to the end of the line. Even an empty line yields one field, which
        // is why MayorTension can read field 0 without a check.
        r.push_back(linea.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) return r;
        i = j + 1;
    }
}

// Blanks are stripped because from_chars accepts none in front. A field that holds no number
// counts as 0.
double ValorCampo(std::string_view campo) {
    while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
    while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
    double v = 0;
    std::from_chars(campo.data(), campo.data() + campo.size(), v);
    return v;
}

// The pieces are views into the text, which must outlive them. Empty lines are dropped, and a last
// line without its line end is kept.
std::vector<std::string_view> Lineas(std::string_view texto) {
    std::vector<std::string_view> r;
    for (size_t i = 0; i < texto.size();) {
        size_t j = texto.find("\r\n", i);
        if (j == std::string_view::npos) j = texto.size();
        if (j > i) r.push_back(texto.substr(i, j - i));
        i = j + 2;
    }
    return r;
}
}  // namespace

// Magnitudes are compared but the printed text is copied, so sign and format survive: "3;0.5;-0.9"
// with "3;0.7;0.2" gives "3;0.7;-0.9". On a tie the field of the first text stays.
std::string MayorTension(const std::string& a, const std::string& b) {
    std::map<long, std::vector<std::string_view>> deB;
    for (const std::string_view l : Lineas(b)) {
        const auto campos = Campos(l);
        deB.emplace(std::lround(ValorCampo(campos[0])), campos);
    }
    std::string r;
    for (const std::string_view l : Lineas(a)) {
        auto campos = Campos(l);
        const auto otra = deB.find(std::lround(ValorCampo(campos[0])));
        if (otra != deB.end()) {
            for (size_t i = 1; i < campos.size() && i < otra->second.size(); ++i)
                if (std::fabs(ValorCampo(otra->second[i])) > std::fabs(ValorCampo(campos[i]))) campos[i] = otra->second[i];
            // Matched bars leave the map, so what remains in it at the end are the bars found in
            // the second text alone.
            deB.erase(otra);
        }
        for (size_t i = 0; i < campos.size(); ++i) (r += i ? ";" : "") += campos[i];
        r += "\r\n";
    }
    // Bars that only the second pass checked, in its order.
    for (const std::string_view l : Lineas(b))
        if (deB.count(std::lround(ValorCampo(Campos(l)[0])))) (r += l) += "\r\n";
    return r;
}

void ResultadoSituaciones::Anade(const ContextoTrabajo& c, Situacion s, const FicheroLineas& tensiones,
                                 const std::vector<std::string>& fueraDeNorma, int barras) {
    // With a single situation there is nothing to merge, and the bar records already hold their
    // final codes.
    if (s == Situacion::Unica) {
        tensiones_ = tensiones;
        fueraDeNorma_ = fueraDeNorma;
        return;
    }
    // On the cold pass the gathered text is still empty, so the merge returns the cold lines as
    // they are. The string is named because the views taken from it below need it alive.
    const std::string juntas = MayorTension(tensiones_.Contenido(), tensiones.Contenido());
    tensiones_ = FicheroLineas{};
    for (const std::string_view l : Lineas(juntas)) tensiones_.Linea(std::string(l));
    // Entry 0 of a list stays empty.
    for (size_t i = 1; i < fueraDeNorma.size(); ++i) {
        if (fueraDeNorma_.empty()) fueraDeNorma_.emplace_back();
        fueraDeNorma_.push_back(s == Situacion::Fuego ? fueraDeNorma[i] + " (a fuego)" : fueraDeNorma[i]);
    }
    codigos_.resize(static_cast<size_t>(std::max(barras, 0)), 0);
    for (int j = 0; j < barras; ++j) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(j), b);
        // The codes are joined bit by bit: a cold code 4 and a fire code 1 give 5. The record is
        // rewritten when the earlier passes add a bit that this one did not leave, so the cold
        // pass, which starts from zeros, writes nothing back.
        const int codigo = b.CODIGOFUERANORMA | codigos_[static_cast<size_t>(j)];
        if (codigo != b.CODIGOFUERANORMA) {
            b.CODIGOFUERANORMA = codigo;
            COMMESUP::Grababarra(c, static_cast<int16_t>(j), b);
        }
        codigos_[static_cast<size_t>(j)] = codigo;
    }
}

}  // namespace motor::COMPSECW
