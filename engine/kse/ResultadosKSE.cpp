// The results file of a frame (DATOS<frame>.RFI): the stages' result files of
// the work folder gathered into one text file beside the model file.
#include "engine/kse/EXPORTA.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/LeyesResultados.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <array>
#include <optional>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace motor::EXPORTA {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

char* PonEntero(char* p, long long v) {
    *p++ = v < 0 ? '-' : ' ';
    p = std::to_chars(p, p + 20, v < 0 ? -v : v).ptr;
    *p++ = ' ';
    return p;
}

namespace {

constexpr std::string_view kEtiqueta = "ExportaResultadosKSE2";

// FLVIGCOM: per bar 1722 singles [kind 0..1][point 0..20][combination 0..40],
// as the deflection stage keeps them: the combination varying fastest, then
// the point, then the kind; bar b from byte 6888 (b + 1) - 1.
constexpr int kPuntos = 21;
constexpr int kCombinacionesFlecha = 41;
constexpr size_t kRealesFlecha = 2 * kPuntos * kCombinacionesFlecha;
constexpr size_t kLargoFlecha = 4 * kRealesFlecha;
static_assert(kLargoFlecha == 6888);
// The longest line of bar deflections: keyword, three integers of up to 20
// characters with their separators, and 21 numbers in print form with theirs.
constexpr size_t kLargoLineaFlecha = 20 + 3 * (22 + 2) + kPuntos * (ImpresionNumeros::kLargoImpresion + 3) + 2;
// The numbers of a line of zeros: each as the print form writes 0 without its blank.
constexpr auto kLineaCeros = [] {
    std::array<char, 4 * kPuntos> t{};
    for (size_t i = 0; i < t.size(); i += 4) t[i] = '0', t[i + 1] = ';', t[i + 2] = ' ', t[i + 3] = ' ';
    return t;
}();
// The longest line of node deflections: keyword, three integers and three numbers with their separators.
constexpr size_t kLargoLineaNudo = 20 + 3 * (22 + 2) + 3 * (ImpresionNumeros::kLargoImpresion + 3) + 2;
size_t IndiceFlecha(int clase, int punto, int combinacion) {
    return static_cast<size_t>(combinacion + kCombinacionesFlecha * (punto + kPuntos * clase));
}

// Which lines (kind, combination) of a bar's deflections hold only zeros (±0).
std::array<bool, 2 * kCombinacionesFlecha> LineasDeCeros(const std::array<float, kRealesFlecha>& v) {
    std::array<bool, 2 * kCombinacionesFlecha> ceros;
    ceros.fill(true);
    // The values taken in the order they lie: a point's combinations one after another.
    for (int clase = 0; clase < 2; ++clase)
        for (int punto = 0; punto < kPuntos; ++punto)
            for (int k = 0; k < kCombinacionesFlecha; ++k)
                if (v[IndiceFlecha(clase, punto, k)] != 0) ceros[static_cast<size_t>(clase * kCombinacionesFlecha + k)] = false;
    return ceros;
}

// Integer and single forms: " 5 ", "-3 ", " .5 ". Numbers in files carry "."
// whatever the user's locale (the model's reader takes either mark).
std::string FormaEntero(long long v) {
    char b[24];
    return std::string(b, PonEntero(b, v));
}
// A short text that moves as one block of 16 bytes.
struct CampoCorto {
    char texto[16];
    size_t largo;
};
std::string FormaSencillo(float v) { return FormaImpresion(v, 7); }
// Text form: " 12.5", "-3"; without its blanks where a record asks for that.
std::string FormaTexto(float v) { return TextoImpresion(v, 7); }

// Each line of a stage's text file after the record's keyword. The file is
// read a piece at a time, through the work-file store that may hold it.
void CopiaLineas(GrabacionFichero& rfi, const fs::path& p, std::string_view palabra) {
    const std::optional<uint64_t> tamano = AlmacenTrabajo::Tamano(p);
    if (!tamano || *tamano == 0) return;
    const auto copia = [&](std::string_view linea) {
        if (linea.ends_with('\r')) linea.remove_suffix(1);
        if (linea.find_first_not_of(' ') == std::string_view::npos) return;  // a blank line
        std::string& t = rfi.Texto();
        t += palabra;
        t += linea;
        t += "\r\n";
    };
    // Pieces of up to 1 MB, each handed on as the store gives it.
    constexpr uint64_t kPieza = uint64_t{1} << 20;
    uint64_t leidos = 0;
    AlmacenTrabajo::Vista bytes;
    const auto lee = [&]() -> std::string_view {
        const auto k = static_cast<size_t>(std::min(kPieza, *tamano - leidos));
        if (k == 0) return {};
        bytes = VeBloque(p, leidos, k, {kEtiqueta});  // k bytes, or an error
        leidos += k;
        return bytes.bytes;
    };
    RecorrePiezas(lee, copia, [&rfi] {
        rfi.Vacia();
        return true;
    });
}

void DesplazamientosNudo(std::string& rfi, LectorCampos& l, std::string_view palabra, int modo, bool valido) {
    const int16_t nudo = l.Entero16();
    float v[3];
    for (float& x : v) x = l.Sencillo();
    if (palabra.empty()) return;
    rfi += palabra;
    rfi += FormaEntero(modo) + ";" + FormaEntero(nudo);
    for (float x : v) rfi += ";" + FormaSencillo(valido ? x : 0.0f);
    rfi += "\r\n";
}

}  // namespace

void BorraResultadosAnteriores(const ContextoTrabajo& c) {
    const fs::path ficheros[] = {c.Ruta(ESFUERZOS), c.Ruta(TENSIONES), c.Ruta(SINGUTENSIONES), c.Ruta(FLVIGCOM),
                                 c.Ruta(FCNLTXT), DaFicheroDinamico(c), DaFicheroPandeo(c)};
    for (const fs::path& p : ficheros) {
        AlmacenTrabajo::Borra(p);
        // A file the disk would not give up would reach this structure's results.
        if (AlmacenTrabajo::Existe(p)) throw ErrorMotor("BorraResultadosAnteriores", CodigoError::ErrorAcceso);
    }
}

void ExportaResultadosKSE2(ContextoTrabajo& c, int16_t proyecto, int16_t portico, Volcado volcado) {
    const std::string modelo = DaNombreFicheroKSE(c, proyecto, portico);
    const std::string nombre = modelo.substr(0, modelo.rfind('.')) + ".RFI";
    ContextoTrabajo frame = c;
    frame.carpetaProyecto = MENU1::DaCarpetaProyecto(c, proyecto);
    frame.FijaExtensionPortico(portico);
    COMMESUP::LEEDATOS1(frame);
    const DatosGenerales& d = frame.generales;
    try {
        auto fcnl = AbreTexto(c, FCNLTXT, {kEtiqueta});
        if (!fcnl) throw ErrorMotor(std::string(kEtiqueta), CodigoError::FicheroNoExiste);
        // Written beside its place as it is gathered, and renamed over it at the end.
        GrabacionFichero grabacion(nombre, kEtiqueta, volcado);
        std::string& rfi = grabacion.Texto();
        rfi += "\r\nRESULTADOS\r\n";
        rfi += "MODOCALCULO;" + FormaEntero(d.MODOCALCULO) + "\r\n";

        // Node deflections: one record a line of FCNL.TXT.
        while (fcnl->HayDatos()) {
            const int16_t nudo = fcnl->Entero16(), combinacion = fcnl->Entero16(), clase = fcnl->Entero16();
            float v[3];
            for (float& x : v) x = fcnl->Sencillo();
            // Composed in place as the bars' lines are: keyword, three integers, three singles.
            char linea[kLargoLineaNudo];
            constexpr std::string_view kClave = "DESPLAZAMIENTONUDO;";
            char* p = std::copy(kClave.begin(), kClave.end(), linea);
            for (const int16_t entero : {nudo, combinacion, clase}) {
                p = PonEntero(p, entero);
                std::memcpy(p, "; ", 2);
                p += 2;
            }
            for (int i = 0; i < 3; ++i) {
                if (i > 0) std::memcpy(p, "; ", 2), p += 2;
                p = ImpresionNumeros::ImprimeImpresion(p, v[i]);
                *p++ = ' ';
            }
            std::memcpy(p, "\r\n", 2);
            rfi.append(linea, static_cast<size_t>(p + 2 - linea));
            grabacion.Vacia();
        }

        // Bar deflections, only when the deflection stage left its file.
        const fs::path flechas = c.Ruta(FLVIGCOM);
        if (const std::optional<uint64_t> tamano = AlmacenTrabajo::Tamano(flechas)) {
            const int combinaciones = std::min(kCombinacionesFlecha,
                                               std::max<int>(d.T7 - 1, d.HipotesisMaxima() - 1) + 1);
            const uint64_t largo = *tamano;
            // Each line's combination and kind with their separators (" 3 ;  1 ; "), made once.
            std::array<CampoCorto, 2 * kCombinacionesFlecha> medios{};
            for (int clase = 0; clase < 2; ++clase)
                for (int k = 0; k < kCombinacionesFlecha; ++k) {
                    CampoCorto& medio = medios[static_cast<size_t>(clase * kCombinacionesFlecha + k)];
                    char* p = PonEntero(medio.texto, k + 1);
                    std::memcpy(p, "; ", 2);
                    p = PonEntero(p + 2, clase);
                    std::memcpy(p, "; ", 2);
                    medio.largo = static_cast<size_t>(p + 2 - medio.texto);
                }
            // Each value with the separator after it, printed once while the table holds it: the
            // EA-95 hall's 110 thousand printed values hold 36 thousand distinct ones (5.5 M
            // instructions against 8.7 M number by number; the bench hall 7.7 M against 10.3 M).
            const auto campos = ImpresionNumeros::TablaSencillos::Crea(ImpresionNumeros::FormaSencillo::Impresion, "", ";  ");
            // Read a piece of bars at a time: the whole file would double this step's memory.
            constexpr uint64_t kBarrasPorPieza = 152;  // about 1 MB
            AlmacenTrabajo::Vista pieza;
            int primera = 0, enPieza = 0;
            for (int b = 0; b < d.Barras(); ++b) {
                const uint64_t pos = kLargoFlecha * static_cast<uint64_t>(b + 1) - 1;
                if (pos + kLargoFlecha > largo) break;  // no record for this bar nor the later ones
                if (b >= primera + enPieza) {
                    // Only whole records: the file may end before the frame's last bar.
                    const uint64_t caben = std::min<uint64_t>((largo - pos) / kLargoFlecha, kBarrasPorPieza);
                    enPieza = static_cast<int>(std::min<uint64_t>(caben, static_cast<uint64_t>(d.Barras() - b)));
                    primera = b;
                    pieza = VeBloque(flechas, pos, kLargoFlecha * static_cast<size_t>(enPieza), {kEtiqueta, b});
                }
                std::array<float, kRealesFlecha> v;
                RealesDeBytes(pieza.bytes.substr(kLargoFlecha * static_cast<size_t>(b - primera), kLargoFlecha), v);
                // Most lines are the unused combinations' zeros: their numbers are one text
                // (the hall's results file, 10 x 25: 76.8 M instructions without it, 62.0 M with it).
                const std::array<bool, 2 * kCombinacionesFlecha> lineasCeros = LineasDeCeros(v);
                // The line's start, "DESPLAZAMIENTOBARRA;" and the bar, moved as one block.
                constexpr std::string_view kClave = "DESPLAZAMIENTOBARRA;";
                char barra[kClave.size() + 22 + 2] = {};
                char* const finBarra = PonEntero(std::copy(kClave.begin(), kClave.end(), barra), b);
                std::memcpy(finBarra, "; ", 2);
                const auto largoBarra = static_cast<size_t>(finBarra + 2 - barra);
                // The lines are composed whole in a block that goes to the text when it fills:
                // 21 numbers a line, 300,000 lines a large frame. The short pieces are stored
                // in place, not copied by a call. Blocks of 4 KB: the halls counted 5 M instructions
                // more with 16 KB, which the C library copies by a repeated string instruction.
                char bloque[4096];
                char* p = bloque;
                for (int clase = 0; clase < 2; ++clase)
                    for (int k = 0; k < combinaciones; ++k) {
                        const bool ceros = lineasCeros[static_cast<size_t>(clase * kCombinacionesFlecha + k)];
                        if (static_cast<size_t>(bloque + sizeof bloque - p) < kLargoLineaFlecha) {
                            rfi.append(bloque, static_cast<size_t>(p - bloque));
                            p = bloque;
                        }
                        std::memcpy(p, barra, sizeof barra);
                        p += largoBarra;
                        const CampoCorto& medio = medios[static_cast<size_t>(clase * kCombinacionesFlecha + k)];
                        std::memcpy(p, medio.texto, sizeof medio.texto);
                        p += medio.largo;
                        if (ceros) {
                            p = std::copy(kLineaCeros.begin(), kLineaCeros.end(), p);
                        } else {
                            for (int punto = 0; punto < kPuntos; ++punto) {
                                // The print form without its leading blank: a number that starts
                                // with one (all but the negative ones) is printed over the
                                // separator's last blank, a sign after it.
                                const float x = v[IndiceFlecha(clase, punto, k)];
                                p = campos->Imprime(x < 0 ? p : p - 1, x);
                            }
                        }
                        std::memcpy(p, "\r\n", 2);
                        p += 2;
                    }
                rfi.append(bloque, static_cast<size_t>(p - bloque));
                grabacion.Vacia();
            }
        }

        // The force laws: ESFUERZOS keeps them as numbers, a record a bar, printed here.
        {
            const fs::path esfuerzos = c.Ruta(ESFUERZOS);
            const uint64_t largo = AlmacenTrabajo::Tamano(esfuerzos).value_or(0);
            LeyesResultados::ImpresoraLeyes leyes;
            for (uint64_t pos = 0; pos < largo;) {
                int16_t barra = 0;
                int columnas = 0;
                uint32_t cuerpo = 0;
                if (largo - pos < LeyesResultados::kCabecera ||
                    !LeyesResultados::LeeCabecera(VeBloque(esfuerzos, pos, LeyesResultados::kCabecera, {kEtiqueta}).bytes, barra,
                                                  columnas, cuerpo) ||
                    largo - pos - LeyesResultados::kCabecera < cuerpo)
                    throw ErrorMotor(std::string(kEtiqueta), CodigoError::RegistroErroneo, 0, barra);
                pos += LeyesResultados::kCabecera;
                leyes.Lineas(rfi, "ESFUERZOBARRA;", barra, columnas, VeBloque(esfuerzos, pos, cuerpo, {kEtiqueta, barra}).bytes);
                pos += cuerpo;
                grabacion.Vacia();
            }
        }
        CopiaLineas(grabacion, c.Ruta(TENSIONES), "TENSIONBARRA;");
        CopiaLineas(grabacion, c.Ruta(SINGUTENSIONES), "TENSIONSINGULARBARRA;");

        // Natural modes: header, values, then groups of node records of which the first is written.
        if (auto l = LectorCampos::Abre(DaFicheroDinamico(c), {kEtiqueta})) {
            while (l->HayDatos()) {
                const int16_t modo = l->Entero16();
                const int32_t n = l->Entero32(), m = l->Entero32();
                const bool valido = l->Entero16() != 0;
                if (n < 0 || m < 0) throw ErrorMotor(std::string(kEtiqueta), CodigoError::RegistroErroneo, 0, modo);
                rfi += "FRECUENCIANATURALDINAMICO;" + FormaTexto(modo);
                for (int32_t i = 0; i < m; ++i) rfi += ";" + FormaTexto(l->Sencillo());
                rfi += "\r\n";
                for (int32_t g = 0; g < m; ++g)
                    for (int32_t i = 0; i < n; ++i)
                        DesplazamientosNudo(rfi, *l, g == 0 ? "DESPLAZAMIENTODINAMICO;" : "", modo, valido);
            }
        }

        // Buckling modes: header, the node records to report, then the further records passed over.
        if (auto l = LectorCampos::Abre(DaFicheroPandeo(c), {kEtiqueta})) {
            while (l->HayDatos()) {
                const int16_t indice = l->Entero16();
                const int32_t primeros = l->Entero32(), segundos = l->Entero32();
                const float factor = l->Sencillo();
                const bool valido = l->Entero16() != 0;
                if (primeros < 0 || segundos < 0)
                    throw ErrorMotor(std::string(kEtiqueta), CodigoError::RegistroErroneo, 0, indice);
                rfi += "COEFICIENTECRITICOPANDEO;" + FormaEntero(indice + 1) + ";" + FormaSencillo(factor) + "\r\n";
                for (int32_t i = 0; i < primeros; ++i)
                    DesplazamientosNudo(rfi, *l, "DESPLAZAMIENTOPANDEO;", indice + 1, valido);
                for (int32_t i = 0; i < segundos; ++i) DesplazamientosNudo(rfi, *l, "", indice + 1, valido);
            }
        }

        rfi += "FIN\r\n";
        grabacion.Termina();
    } catch (const ErrorMotor& x) {
        if (x.modulo == kEtiqueta) throw;
        throw ErrorMotor(std::string(kEtiqueta), x.numero, x.linea, x.barra, x.programa).ConCausaDe(x);
    }
}

}  // namespace motor::EXPORTA
