// The bar angle and reduced yield strength exports: plain calculations on
// their arguments (and the section tables for CalculaLF); no window. The only
// state is CalculaLF's copy of the plate thicknesses, kept while the table
// files it came from stay as they were.
#include "library/FerriscaDLL8.h"

#include "model/Configuracion.h"
#include "model/Geometria.h"
#include "model/geometria/Punto.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/geometria/Geomferrisca.h"
#include "platform/base/HuellaFichero.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <vector>


namespace {

constexpr double kGradosPorRadian = 57.29577951308232;

TPunto Unitario(TPunto p) { return p.Normaliza(); }

// Plane through the origin and two points; its normal as singles widened back.
bool NormalPlanoOrigen(const TPunto& a, const TPunto& b, TPunto& n) {
    TPlano p;
    if (!PlanoTresPuntos(TPunto(), a, b, p)) return false;
    n = TPunto::Con(static_cast<float>(p.A), static_cast<float>(p.B), static_cast<float>(p.C));
    return true;
}

float ArcoCosenoSencillo(double x) {
    const float c = std::clamp(static_cast<float>(x), -1.0f, 1.0f);
    return std::acos(c);
}

// The thickest plate (mm) of each size of one table, and the marks of the files
// it was read from: the table's own two, and those of the table it derives
// from. No table: no thicknesses.
struct EspesoresTabla {
    std::optional<std::array<float, MaximoPerfilesTabla>> espesor;
    std::vector<std::pair<std::string, plataforma::HuellaFichero>> ficheros;
};

std::mutex cerrojoEspesores;
// Per tables folder, the tables asked for so far.
std::map<std::string, std::map<int, EspesoresTabla>> espesoresPorCarpeta;

EspesoresTabla LeeEspesores(const std::string& carpeta, int numero) {
    EspesoresTabla r;
    // Marked before reading, so that a save during the reading is found by the next call.
    auto marca = [&](int tabla) {
        for (TipoFicheroTabla tipo : {TipoFicheroTabla::Principal, TipoFicheroTabla::Extra}) {
            const std::string f = NombreFicheroTabla(carpeta, tabla, tipo);
            r.ficheros.emplace_back(f, plataforma::HuellaDe(f));
        }
    };
    marca(numero);
    // Only the table asked for (and the one it derives from): reading every
    // table of the folder for it cost some 6 M instructions a table.
    TTablaPerfil t(carpeta);
    if (numero <= 0 || !t.LeeCompleta(numero)) return r;
    // A derived table takes its sizes from the table it names.
    if (t.Datos.TablaBase != numero) marca(t.Datos.TablaBase);
    std::array<float, MaximoPerfilesTabla> e{};
    for (size_t i = 0; i < e.size(); ++i)
        e[i] = std::max({t.Datos.Dimensiones[3][i], t.Datos.Dimensiones[4][i], t.Datos.Dimensiones[5][i]});
    r.espesor = e;
    return r;
}

bool Vigente(const EspesoresTabla& t) {
    for (const auto& [f, h] : t.ficheros)
        if (plataforma::HuellaDe(f) != h) return false;
    return true;
}

// The thickest plate of a size (mm); nothing when there is no such table.
// The engine asks once per bar: the tables are read again only when a file
// the answer came from was changed, added or removed.
std::optional<float> EspesorMaximo(int tabla, size_t indice) {
    const std::string carpeta = DISPBBB().DirectorioTablas();
    std::lock_guard<std::mutex> cierra(cerrojoEspesores);
    std::map<int, EspesoresTabla>& tablas = espesoresPorCarpeta[carpeta];
    auto it = tablas.find(tabla);
    if (it == tablas.end() || !Vigente(it->second)) it = tablas.insert_or_assign(tabla, LeeEspesores(carpeta, tabla)).first;
    if (!it->second.espesor) return std::nullopt;
    return (*it->second.espesor)[indice];
}

}  // namespace

extern "C" {

float CalculaBetaBarra5(float x1, float y1, float z1, float x2, float y2, float z2, float beta) {
    double angulo = 0;
    TPunto d = Unitario(TPunto::Con(static_cast<float>(x1 - x2), static_cast<float>(y1 - y2), static_cast<float>(z1 - z2)));
    TPunto P;
    if (CalculaPerpendicularEnPlanoY(P, d)) {
        TPunto normal;
        const TPunto Z = TPunto::Con(0, 0, 1);
        bool hay = NormalPlanoOrigen(Z, d, normal);
        if (!hay) {
            // A bar along Z: nudge the direction once (not normalised again).
            d.X += 0.0001;
            hay = NormalPlanoOrigen(Z, d, normal);
        }
        if (hay) {
            const TPunto n = Unitario(normal);
            TPunto m;
            NormalTresPuntos(TPunto(), n, P, m);
            m = Unitario(m);
            angulo = ArcoCosenoSencillo(ProductoEscalar(n, P));
            if (ProductoEscalar(m, d) < 0) angulo = -angulo;
        }
    }
    return static_cast<float>(beta + angulo * kGradosPorRadian);
}

float CalculaBetaBarra2(float x1, float y1, float z1, float x2, float y2, float z2, float beta) {
    TPunto v = TPunto::Con(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, static_cast<double>(z2) - z1);
    TPunto w = v;
    if (DistanciaEntrePuntos(v, TPunto::Con(0, 0, 1)) == 0) v.Z += 0.001;
    if (DistanciaEntrePuntos(w, TPunto::Con(0, 1, 0)) == 0) w.Z += 0.001;
    TPunto n1, n2;
    if (!NormalPlanoOrigen(v, TPunto::Con(0, 0, 1), n1) || !NormalPlanoOrigen(w, TPunto::Con(0, 1, 0), n2)) return beta;
    const double angulo = ArcoCosenoSencillo(ProductoEscalar(Unitario(n1), Unitario(n2))) * 180 / M_PI;
    return static_cast<float>(beta + angulo);
}

float CalculaLF(int tipo, int tabla, int indice, float valor) {
    if (tipo < 5 || tipo > 7) return valor;
    if (indice < 0 || indice >= MaximoPerfilesTabla) return valor;
    // The section's plate thicknesses (mm): flange, bottom flange and web.
    const std::optional<float> e = EspesorMaximo(tabla, static_cast<size_t>(indice));
    if (!e) return valor;
    const float espesor = *e;
    if (espesor >= 40) return valor - 200;
    if (espesor > 16) return valor - 100;
    return valor;
}

}  // extern "C"
