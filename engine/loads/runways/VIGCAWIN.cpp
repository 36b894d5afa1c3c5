/*
 * Gives the runway stages their file access, size tables, plate buckling stress and listing
 * helpers. Stages hand results to one another through files: Graba writes values by position, Lee
 * reads them back by the same position, and BorraFicherosVC deletes them at the end of the chain.
 * TextoTENSIO0 generates the buckling table from FilaTENSIO0 and TransicionOstenfeldBleich; that
 * text must be on disk before LeeTENSIO0 loads it for TensionCriticaReducida. GuardaViga keeps the
 * lightest girder in the runway record, so the order in which girder stages run matters only
 * between equal weights.
 */
#include "engine/loads/runways/VIGCAWIN.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/loads/purlins/IMPRCOW.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/CALCULO.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace motor {
namespace VIGCAWIN {

namespace fs = std::filesystem;
using namespace LISTADOSPORTICO;

// ---------------------------------------------------------------- VC files

Valores Lee(const ContextoTrabajo& c, FicheroTrabajo f, int k, size_t n, const char* etiqueta) {
    std::string bytes;
    // Any nonzero result of the read is reported as a missing file, whatever its cause.
    if (AlmacenTrabajo::LeeEntero(c.Ruta(f, k), bytes) != 0) throw ErrorMotor(etiqueta, CodigoError::FicheroNoExiste);
    Valores v;
    v.reserve(n);
    size_t pos = 0;
    // Stops after n values, so further lines are ignored. A last line without a line end still
    // counts, because its end is taken as the end of the text.
    while (v.size() < n) {
        if (pos >= bytes.size()) throw ErrorMotor(etiqueta, CodigoError::LecturaTrasElFinal);
        size_t fin = bytes.find('\n', pos);
        if (fin == std::string::npos) fin = bytes.size();
        std::string linea = bytes.substr(pos, fin - pos);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        // A decimal comma is accepted: "2,5" reads as 2.5.
        std::replace(linea.begin(), linea.end(), ',', '.');
        // An empty line is a value never set; it reads as 0.
        const double x = Recorta(linea).empty() ? 0.0 : LeeNumero(linea);
        // Infinities and NaN are refused, so kSinValor never comes back from a file; after a round
        // trip an unset value is an ordinary 0.
        if (!std::isfinite(x)) throw ErrorMotor(etiqueta, CodigoError::Desbordamiento);
        v.push_back(x);
        pos = fin + 1;
    }
    return v;
}

void Graba(const ContextoTrabajo& c, FicheroTrabajo f, int k, const Valores& v, const char* etiqueta) {
    EscritorTexto t;
    for (double x : v) {
        // The line end is written even for an unset value; without it every later value would move
        // up one position.
        if (!std::isnan(x)) t.Numero(x);
        t.FinLinea();
    }
    t.Guarda(c.Ruta(f, k), {etiqueta});
}

// ---------------------------------------------------------------- runway record

DatosViga LeeDatosViga(const ContextoTrabajo& c) {
    DatosViga d;
    SIMPLIF::LEE_C_DATOS5(c, d.r);
    return d;
}

void GrabaDatosViga(const ContextoTrabajo& c, const DatosViga& d) { SIMPLIF::Grabacdatos5(c, d.r); }

bool GuardaViga(ContextoTrabajo& c, DatosViga& d, float pesoMetro, const std::string& designacion) {
    // Read afresh from disk, because the caller's d may predate a girder stored by another stage.
    const DatosViga guardada = LeeDatosViga(c);
    d.r.ENTERO2 = static_cast<int16_t>(MENU1::DaLineasPorPagina(c));
    // On equal weight the girder already stored stays. With 155 stored, a new 155 or 160 is turned
    // down and a 140 replaces it.
    if (guardada.Peso() > 0 && guardada.Peso() <= pesoMetro) {
        // The stored girder is copied into d before saving, since the record is written in this
        // branch too and d would otherwise overwrite it.
        d.r.REALES2[4] = guardada.Peso();
        d.r.TEXTOS2[2] = guardada.Designacion();
        GrabaDatosViga(c, d);
        return false;
    }
    d.r.REALES2[4] = pesoMetro;
    d.r.TEXTOS2[2] = designacion;
    GrabaDatosViga(c, d);
    return true;
}

RegistroMaterial MaterialViga(const ContextoTrabajo& c, int numero) {
    TablaMateriales tabla;
    const int16_t cuantos = MENU1::LeeMateriales(c, false, tabla);
    // Rows count from 1. The size test also guards the indexing should the count read exceed the
    // table.
    if (numero < 1 || numero > cuantos || static_cast<size_t>(numero) >= tabla.size())
        ErrorDato("el material número " + std::to_string(numero) + " de la viga carril no está en la tabla de materiales (" +
                  std::to_string(cuantos) + " materiales).");
    const RegistroMaterial& m = tabla[static_cast<size_t>(numero)];
    // Written as a negation so that a NaN yield stress is refused along with zero and negative
    // ones.
    if (m.TIPOMATERIAL == 2 || !(m.LIMITEELASTICO > 0))
        ErrorDato("el material número " + std::to_string(numero) + " (" + Recorta(m.DESCRIPCION) +
                  ") no es un acero con límite elástico.");
    return m;
}

// ErrorArranque is the type EjecutaEtapaViga catches to close the listing before passing the error
// on.
void ErrorDato(const std::string& texto) { throw ErrorArranque("Datos de la viga carril: " + texto); }

Etapa Inicia(ContextoTrabajo& c, const std::string& progreso) {
    Etapa e = IniciaEtapa(c, progreso, "a");
    const std::string dispositivo = IMPRCOW::DispositivoListado(c.generales.CXZ, FERRISWIN::Disposicion().DISP);
    if (dispositivo != FERRISWIN::Disposicion().DISP) {
        int16_t impresora = 0;
        IMPRESWI::AbreImpresora(dispositivo, "a", impresora);
    }
    return e;
}

// ---------------------------------------------------------------- built-up girder tables

TablasArmada TablasVigaArmada() {
    TablasArmada t;
    // 33 heights from 40 to 200 cm; index 17 is 40 + 5·17 = 125 cm. The girder ranges in the
    // control cells are indices into these tables, so order matters.
    for (size_t i = 0; i < t.almas.size(); ++i) t.almas[i] = 40.0f + 5.0f * static_cast<float>(i);
    t.espesores = {7, 8, 10, 12, 15, 18, 20, 22, 25, 30};
    t.platabandas = {7.1f,   7.15f,  7.2f,   8.2f,   10.2f,  10.25f, 12.25f, 12.3f,  12.35f, 15.25f,
                     15.3f,  15.35f, 15.4f,  18.35f, 18.4f,  18.45f, 20.45f, 20.5f,  20.55f, 25.45f,
                     25.5f,  25.55f, 25.6f,  25.65f, 25.7f,  30.6f,  30.65f, 30.7f,  30.75f, 30.8f};
    t.angulos = {60.06f, 65.07f, 70.07f, 75.08f, 80.08f, 90.09f, 100.1f, 110.1f, 120.11f, 130.12f, 140.13f, 150.14f};
    return t;
}

namespace {
// Whole part and hundredths of a coded size ("18.45": 18 and 45).
std::pair<float, float> Partes(float codigo) {
    // The small offset keeps a code held just under a whole number from dropping to the one below.
    // Rounding the hundredths clears the binary error, so 18.4 gives 18 and 40.
    const float entero = std::floor(codigo + 1e-4f);
    return {entero, std::round(100.0f * (codigo - entero))};
}
}  // namespace

float AreaPlatabanda(float codigo) {
    const auto [t, b] = Partes(codigo);
    // t/10 turns mm into cm. The area is cut to tenths, and the 0.01 keeps an exact tenth from
    // falling to the one below: 18.45 gives 1.8·45 = 81.01, then 81.0.
    return std::floor((0.01f + t / 10 * b) * 10) / 10;
}

float AreaAngulo(float codigo) {
    const auto [a, e] = Partes(codigo);
    return std::floor((0.005f + (2 * a - e / 100) * e / 100) * 10) / 10;
}

// ---------------------------------------------------------------- TENSIO0

float TransicionOstenfeldBleich(float sigmaVki, float fy) {
    // σcr = σvki below the proportional limit pr·fy; above it fy·(1 − pr(1 − pr)·fy/σvki), pr = 0.8
    // (F. Bleich, Buckling Strength of Metal Structures, 1952, the Ostenfeld–Bleich parabola).
    if (sigmaVki <= 0.8f * fy) return sigmaVki;
    // Both branches meet at the limit: for σvki = 0.8·fy this gives fy·(1 − 0.2). With fy 2750 and
    // σvki 3000 it gives 2346.7.
    return fy * (1 - 0.16f * fy / sigmaVki);
}

TablaTensiones LeeTENSIO0(const ContextoTrabajo& c) {
    TablaTensiones t;
    // The yield stresses are not in the file, so its columns must follow the order of
    // kAcerosTENSIO0.
    t.fy = kAcerosTENSIO0;
    auto l = LectorCampos::Abre(c.Ruta(FicheroTrabajo::TENSIO0), {"LeeTENSIO0"});
    if (!l) throw ErrorMotor("LeeTENSIO0", CodigoError::FicheroNoExiste);
    for (auto& fila : t.v)
        for (float& x : fila) x = l->Sencillo();
    // The abscissas must rise strictly, because the interpolation divides by the difference of
    // neighbouring rows.
    for (int i = 1; i < TablaTensiones::kFilas; ++i)
        if (!(t.v[i][0] > t.v[i - 1][0])) throw ErrorMotor("LeeTENSIO0", CodigoError::FueraDeRango, i);
    return t;
}

float TensionCriticaReducida(const TablaTensiones& t, float sigmaVki, float fy) {
    // A steel weaker than the first column still uses column 1; the final minimum then holds the
    // result to its own fy. A steel of 2800 takes the 2750 column.
    int k = 1;
    for (int j = 1; j < TablaTensiones::kColumnas; ++j)
        if (t.fy[j] <= fy) k = j;
    // Kept when σvki lies below the first row, 1800. That is elastic for every tabulated steel, as
    // the lowest limit is 0.8·2350 = 1880.
    float s = sigmaVki;
    int i = 0;
    while (i < TablaTensiones::kFilas && t.v[i][0] <= sigmaVki) ++i;
    if (i == TablaTensiones::kFilas) s = t.v[i - 1][k];  // beyond the table: its last (lower) value
    else if (i > 0) {
        const auto& a = t.v[i - 1];
        const auto& b = t.v[i];
        // For σvki 3100 and fy 2750 the rows 3000 and 3200 hold 2347 and 2372, which gives 2359.5.
        s = a[k] + (b[k] - a[k]) * (sigmaVki - a[0]) / (b[0] - a[0]);
    }
    return std::min({s, fy, sigmaVki});
}

std::string TextoTENSIO0() {
    std::string texto;
    for (int i = 0; i < TablaTensiones::kFilas; ++i) {
        const float s = FilaTENSIO0(i);
        texto += TextoFichero(s);
        for (int k = 1; k < TablaTensiones::kColumnas; ++k)
            texto += "," + TextoFichero(std::round(TransicionOstenfeldBleich(s, kAcerosTENSIO0[k])));
        texto += "\r\n";
    }
    return texto;
}

// Rows 0 to 15 run from 1800 to 4800 in steps of 200, rows 16 to 31 from 5000 to 12500 in steps of
// 500.
float FilaTENSIO0(int i) { return i < 16 ? 1800.0f + 200.0f * i : 5000.0f + 500.0f * (i - 16); }

// ---------------------------------------------------------------- chain

std::string UltimaEtapa(const Valores& celdas) {
    // Tested from the end of the chain backwards, so the latest stage with a flag set wins; with
    // no flag set the chain ends at VECVC.
    if (V(celdas, 76) == 1) return "TIPVC6";
    if (V(celdas, 74) == 1 || V(celdas, 75) == 1) return "TIPVC45";
    if (V(celdas, 71) == 1 || V(celdas, 72) == 1 || V(celdas, 73) == 1) return "TIPVC13";
    return "VECVC";
}

std::string EtapaTrasViga(const ContextoTrabajo& c) {
    OpcionesListado o{c.generales.ES[3]};
    return o.EsLetra(15, 'S') ? "ESQPORM" : "MEDIPORM";
}

void BorraFicherosVC(const ContextoTrabajo& c) {
    using enum FicheroTrabajo;
    // The names come from fixed number ranges, not from a search of the folder, so a user's file
    // such as VCNOTAS.TXT is never matched.
    std::vector<fs::path> rutas;
    for (FicheroTrabajo f : {VCDATOS1, VCNUDOS1, VCCARBA1, VCCARNU1}) rutas.push_back(c.Ruta(f, 0));
    for (int b = 0; b < kBarrasVC; ++b)
        for (FicheroTrabajo f : {VCBAR1, VCESFUE1}) rutas.push_back(c.Ruta(f, b));
    for (int b = 0; b < 2; ++b)
        for (FicheroTrabajo f : {VCMOMEN1, VCMOMENT}) rutas.push_back(c.Ruta(f, b));
    std::error_code ec;
    // A link is removed as a link; what it points to is left alone.
    for (const fs::path& r : rutas)
        if (!fs::is_symlink(r, ec)) AlmacenTrabajo::Borra(r);
}

// ---------------------------------------------------------------- listing

void Cabecera(ContextoTrabajo& c, int pagina, bool continuacion) {
    CabeceraPagina("XV -", pagina, 2, 3, 11, 69);
    (void)c;
    IMPRESWI::Grande();
    IMPRESWI::Tabula(continuacion ? 4 : 16);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto(continuacion ? "   VIGA CARRIL" : "VIGA CARRIL:");
    if (continuacion) {
        IMPRESWI::Pequena();
        // Byte A2 is "ó" in DOS code pages 437 and 850.
        IMPRESWI::ImprimeTexto(" (Continuaci\xA2n)");
        Saltos(3);
    } else {
        IMPRESWI::SaltaLinea();
        IMPRESWI::Media();
        Saltos(2);
    }
}

// Narrowed to single precision first, so digits beyond about the seventh are lost.
std::string Str(double v) { return ServiciosShellListados::TextoNumero(static_cast<float>(v)); }

void Fila(const std::array<int, 6>& tabs, const std::array<std::string, 6>& textos) {
    for (size_t n = 0; n < tabs.size(); ++n) TextoEn(tabs[n], textos[n]);
    IMPRESWI::SaltaLinea();
}

}  // namespace VIGCAWIN
}  // namespace motor
