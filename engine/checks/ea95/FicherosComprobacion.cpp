// Check-ratio files, fire coefficients and the out-of-code list.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/listings/IMPRESWI.h"
#include "engine/listings/ServiciosShellListados.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <filesystem>

namespace motor {

std::optional<std::array<float, 3>> CoeficientesSimultaneidad(int categoria) {
    // The shell's routine leaves its outputs alone for an unknown category.
    std::array<float, 3> psi{-1, -1, -1};
    MENU1::DaCoeficientesSimultaneidad(categoria, psi[0], psi[1], psi[2]);
    if (psi[0] < 0) return std::nullopt;
    return psi;
}

namespace COMPSEC2 {

void EncabezadoPaginaComprobacion(int16_t p, int16_t pagina, bool espacial, bool sinCabecera,
                                  const std::string& tituloProyecto) {
    using namespace IMPRESWI;
    if (sinCabecera) return;
    Media();
    Tabula(static_cast<int16_t>(p + 70));
    ImprimeTexto((espacial ? "XI -" : "XIII -") + std::to_string(pagina));
    SaltaLinea();
    SaltaLinea();
    Pequena();
    Tabula(static_cast<int16_t>(p + 4));
    ImprimeTexto(tituloProyecto);
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
}

void CabeceraComprobacionTensiones(int16_t p, int16_t pagina, int16_t& lineas, bool espacial, bool sinCabecera,
                                   const std::string& tituloProyecto) {
    using namespace IMPRESWI;
    EncabezadoPaginaComprobacion(p, pagina, espacial, sinCabecera, tituloProyecto);
    Grande();
    Tabula(12);
    MarcaTitulo();
    ImprimeTexto(espacial ? "COMPROBACION DE TENSIONES" : "COMPROBACION DE BARRAS");
    if (!espacial) SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Pequena();
    SaltaLinea();
    lineas = espacial ? 7 : 11;
}

}  // namespace COMPSEC2

namespace COMPSECW {

void FicheroLineas::Guarda(const std::filesystem::path& f, Etiqueta e) const {
    AlmacenTrabajo::Borra(f);
    EscribeBloque(f, 0, contenido_, e);
}

void AlmacenaTensionBarra(int16_t barra, float f, int T, const TensionesBarra& S, int ranuras, FicheroLineas& fichero) {
    if (f == 0) f = 1;
    // The numbers are printed straight into the line.
    std::string linea;
    linea.reserve((kEstaciones + 1) * 16);
    AnadeImpresion(linea, barra, 7);
    for (int i = 0; i < kEstaciones; ++i) {
        float x = 0;
        for (int c = 0; c < T && c < kRanurasHipotesis; ++c)
            for (int k = 0; k < ranuras && k < 6; ++k)
                if (std::fabs(S[i][c][k]) > x) x = std::fabs(S[i][c][k]);
        linea += ';';
        AnadeImpresion(linea, x / f, 7);
    }
    fichero.Linea(linea);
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
// The fields of a TENSIONES line, blanks and all.
std::vector<std::string_view> Campos(std::string_view linea) {
    std::vector<std::string_view> r;
    for (size_t i = 0;;) {
        const size_t j = linea.find(';', i);
        r.push_back(linea.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) return r;
        i = j + 1;
    }
}

double ValorCampo(std::string_view campo) {
    while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
    while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
    double v = 0;
    std::from_chars(campo.data(), campo.data() + campo.size(), v);
    return v;
}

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
    if (s == Situacion::Unica) {
        tensiones_ = tensiones;
        fueraDeNorma_ = fueraDeNorma;
        return;
    }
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
        const int codigo = b.CODIGOFUERANORMA | codigos_[static_cast<size_t>(j)];
        if (codigo != b.CODIGOFUERANORMA) {
            b.CODIGOFUERANORMA = codigo;
            COMMESUP::Grababarra(c, static_cast<int16_t>(j), b);
        }
        codigos_[static_cast<size_t>(j)] = codigo;
    }
}

void AplicaCoeficientesFuego(bool fuego, int T7, int H6, const SIMPLIF::TablaHipotesis& hipotesis,
                             TablaCombinaciones& tabla) {
    if (fuego) MENU1::CombinacionesFuego(T7, H6, hipotesis, tabla);
}

void ImprimeBarraFueraDeNorma(int16_t barra, RegistroBarra& b, const BanderasBarra& banderas,
                              std::vector<std::string>& lista, int16_t& lineas, const std::string& comprobacion) {
    b.CODIGOFUERANORMA = 0;
    std::string w1, w2, w3;
    if (banderas[0] == 1) {
        w1 = comprobacion.empty() ? " tensi\xA2n" : " " + comprobacion;
        b.CODIGOFUERANORMA += 1;
    }
    if (banderas[1] == 1) {
        w2 = " esbeltez";
        b.CODIGOFUERANORMA += 2;
    }
    if (banderas[2] > 0) {
        w3 = " flecha";
        b.CODIGOFUERANORMA += 4;
    }
    if (!w1.empty() && !w2.empty()) w2 = " - " + w2;
    if (!w3.empty() && (!w1.empty() || !w2.empty())) w3 = " - " + w3;
    if (w1.empty() && w2.empty() && w3.empty()) return;
    if (lista.empty()) lista.emplace_back();
    lista.push_back("Barra :" + ServiciosShellListados::TextoNumero(barra) + " fuera de norma por:" + w1 + w2 + w3);
    IMPRESWI::ImprimeTexto("########## Atenci\xA2n barra fuera de norma por:" + w1 + w2 + w3);
    IMPRESWI::SaltaLinea();
    ++lineas;
}

namespace {
void CabeceraRelacionBarrasFueraDeNorma(int16_t pagina, int16_t& lineas, int16_t r, bool sinCabecera,
                                        const std::string& tituloProyecto, const std::string& numeral) {
    using namespace IMPRESWI;
    if (!sinCabecera) {
        Media();
        Tabula(static_cast<int16_t>(r + 70));
        ImprimeTexto(numeral + std::to_string(pagina));
        SaltaLinea();
        SaltaLinea();
        Pequena();
        Tabula(static_cast<int16_t>(r + 4));
        ImprimeTexto(tituloProyecto);
        SaltaLinea();
        SaltaLinea();
        SaltaLinea();
    }
    Grande();
    Tabula(static_cast<int16_t>(r + 12));
    MarcaTitulo();
    ImprimeTexto("RELACION DE BARRAS FUERA DE NORMA O MUY ESBELTAS");
    SaltaLinea();
    Media();
    Tabula(static_cast<int16_t>(r + 12));
    ImprimeTexto("En este apartado no se tienen en cuenta las comprobaciones singulares");
    SaltaLinea();
    SaltaLinea();
    SaltaLinea();
    Media();
    SaltaLinea();
    lineas = 10;
}
}  // namespace

void ImprimeRelacionBarrasFueraDeNorma(const std::vector<std::string>& lista, int16_t& lineas, int16_t& pagina,
                                       int16_t r, int lineasPorPagina, bool sinCabecera,
                                       const std::string& tituloProyecto, const std::string& numeral) {
    using namespace IMPRESWI;
    CabeceraRelacionBarrasFueraDeNorma(pagina, lineas, r, sinCabecera, tituloProyecto, numeral);
    const int cuantas = lista.empty() ? 0 : static_cast<int>(lista.size()) - 1;
    if (cuantas <= 0) {
        Tabula(static_cast<int16_t>(r + 14));
        ImprimeTexto("Todas las barras cumplen");
        SaltaLinea();
    } else {
        for (int i = 0; i <= cuantas; ++i) {
            Tabula(static_cast<int16_t>(r + 14));
            ImprimeTexto(lista[i]);
            SaltaLinea();
            ++lineas;
            if (i % 5 == 0) {
                SaltaLinea();
                ++lineas;
            }
            if (lineas >= lineasPorPagina) {
                Pagina(false);
                ++pagina;
                CabeceraRelacionBarrasFueraDeNorma(pagina, lineas, r, sinCabecera, tituloProyecto, numeral);
            }
        }
    }
    Pagina(false);
}

}  // namespace COMPSECW
}  // namespace motor
