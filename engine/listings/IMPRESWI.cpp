/*
 * Writes a listing to two files at once: a plain text one, laid out with spaces, and a symbolic
 * one, with directives for style, column, line and page. All the functions share one static state
 * holding the environment, both files, the style in force and the columns. FijaEntorno has to come
 * before AbreImpresora, which takes the folder and file names from it, and CierraImpresora ends
 * the listing. ImprimeTexto cuts the text at its break marks and sends each piece to
 * ImprimeLineaImpresora, which feeds both files. When the device is NUL, the text, style, column,
 * line and page calls return without writing.
 */
#include "engine/listings/IMPRESWI.h"

#include "engine/listings/ServiciosShellListados.h"
#include "engine/shell/ErrorMotor.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string_view>

namespace IMPRESWI {

using motor::CodigoError;
using motor::ErrorMotor;

namespace {

// Greek letter codes of the listing texts and the character that stands for
// each in the markup's Greek style (the Symbol font's code).
constexpr std::array<std::pair<unsigned char, char>, 8> kLetrasGriegas{{
    {224, 'a'},  // alpha
    {0xDF, 'b'}, // beta ("ß")
    {229, 's'},  // sigma
    {231, 'g'},  // gamma
    {232, 'f'},  // phi
    {235, 'd'},  // delta
    {0xFE, 't'}, // tau ("þ")
    {251, '\xD6'},  // square root ("û" in the DOS code page)
}};

// Run-time code of a "[" after a break mark with no "]" behind it.
constexpr std::int16_t kLlamadaNoValida = 5;

constexpr std::string_view kFinLinea = "\r\n";
constexpr std::string_view kMarcaTitulo = "###MARCATITULO###";

// Holds a bare handle with no destructor, so only Cierra closes the file.
struct Fichero {
    std::FILE* f = nullptr;
    bool Abierto() const { return f != nullptr; }
};

// Module state, for the life of the engine process.
struct Estado {
    EntornoListado entorno;
    bool salidaNula = false;
    // False until the first AbreImpresora and true from then on, so CierraImpresora does nothing
    // if no listing was ever opened.
    bool salidaFichero = false;
    // Kept so that the style can be restored after a Greek letter.
    std::int16_t estilo = 0;
    // The last column asked for explicitly, to which Tabula(-1) returns.
    std::int16_t ultimaColumna = 0;
    Fichero texto, simbolico;
    std::size_t columnaTexto = 0;  // characters already on the plain file's current line
};

Estado& Est() {
    static Estado estado;
    return estado;
}

// The check for an open file comes before the one for empty text, so even an empty write to a
// closed file is an error.
void Escribe(Fichero& fichero, std::string_view bytes, const char* etiqueta) {
    if (!fichero.Abierto()) throw ErrorMotor(etiqueta, CodigoError::FicheroNoAbierto);
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), fichero.f) != bytes.size())
        throw ErrorMotor(etiqueta, motor::CodigoDeSistema(errno, true));
}

// Writes to the plain file and follows its column.
void EscribeTexto(std::string_view bytes, const char* etiqueta) {
    Estado& e = Est();
    Escribe(e.texto, bytes, etiqueta);
    // Either character of a line end sets the column back to 0. A form feed counts as a character,
    // but Pagina writes a line end right after it.
    for (char c : bytes) e.columnaTexto = (c == '\n' || c == '\r') ? 0 : e.columnaTexto + 1;
}

// The handle is cleared before a failed close is raised, because it is no longer valid after
// fclose and a later call must not close it again.
void Cierra(Fichero& fichero, const char* etiqueta) {
    if (!fichero.Abierto()) return;
    const int r = std::fclose(fichero.f);
    fichero.f = nullptr;
    if (r != 0) throw ErrorMotor(etiqueta, motor::CodigoDeSistema(errno, true));
}

// An unknown mode shows the message and returns with the file closed; it is the next Escribe on it
// that fails. The files are opened as binary so that the line ends go out exactly as written.
void Abre(Fichero& fichero, const std::filesystem::path& ruta, const std::string& modo, const char* aviso) {
    const std::string m = plataforma::AMayusculas(modo);
    if (m != "W" && m != "A") {
        plataforma::MuestraMensaje(aviso);
        return;
    }
    fichero.f = std::fopen(ruta.c_str(), m == "W" ? "wb" : "ab");
    if (!fichero.f) throw ErrorMotor("AbreImpresora", motor::CodigoDeSistema(errno, true));
}

std::string Directiva(std::string_view nombre, std::int16_t n) {
    // The longest value, -32768, takes six characters, so the conversion cannot run out of room.
    char cifras[8];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, n);
    return "<" + std::string(nombre) + std::string(cifras, r.ptr) + ">";
}

// Only the symbolic file learns of the style, as plain text has none.
void FijaEstilo(std::int16_t n, const char* etiqueta) {
    Estado& e = Est();
    if (e.salidaNula) return;
    e.estilo = n;
    Escribe(e.simbolico, Directiva("ESTILO:", n), etiqueta);
}

// One piece of text without break marks.
void ImprimeLineaImpresora(std::string pieza) {
    Estado& e = Est();
    if (e.salidaNula || pieza.empty()) return;
    // Done before the Greek letters are looked up, so the codes are compared with the converted
    // bytes, the same ones the plain file receives.
    ServiciosShellListados::ConvierteAcentosDOS(pieza);
    if (e.simbolico.Abierto()) {
        std::string marcado;
        for (char c : pieza) {
            const auto codigo = static_cast<unsigned char>(c);
            bool griega = false;
            for (const auto& [cod, letra] : kLetrasGriegas) {
                if (cod == codigo) {
                    marcado += "<ESTILO:4>";
                    marcado += letra;
                    // Goes back to the style in force: under style 2, code 224 becomes a change to
                    // style 4, the letter a, and a change to style 2.
                    marcado += Directiva("ESTILO:", e.estilo);
                    griega = true;
                    break;
                }
            }
            if (!griega) marcado += c;
        }
        Escribe(e.simbolico, marcado, "ImprimeLineaImpresora");
    }
    if (e.salidaFichero) EscribeTexto(pieza, "ImprimeLineaImpresora");
}

// The column k of a break mark's "[k]": its leading integer, 0 when it has none.
std::int16_t LeeColumna(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long k = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), k);
    if (r.ec == std::errc::invalid_argument) return 0;
    // A column such as 40000 raises an overflow error instead of being cut to 16 bits.
    if (r.ec == std::errc::result_out_of_range || k < std::numeric_limits<std::int16_t>::min() ||
        k > std::numeric_limits<std::int16_t>::max())
        throw ErrorMotor("ImprimeTexto", CodigoError::Desbordamiento);
    return static_cast<std::int16_t>(k);
}

}  // namespace

void FijaEntorno(const EntornoListado& entorno) { Est().entorno = entorno; }
const EntornoListado& Entorno() { return Est().entorno; }

std::filesystem::path DaFicheroResultado(const std::string& extensionPortico) {
    // Drops the extension's first character, the dot: ".3" gives RESULT3.SIM here, while
    // DaFicheroTexto keeps it and gives RESULTAD.3. The test for empty is needed because substr(1)
    // throws on an empty string.
    const std::string numero = extensionPortico.empty() ? std::string() : extensionPortico.substr(1);
    return Est().entorno.carpetaPrograma / ("RESULT" + numero + ".SIM");
}

std::filesystem::path DaFicheroTexto(const std::string& extensionPortico) {
    return Est().entorno.carpetaPrograma / ("RESULTAD" + extensionPortico);
}

void AbreImpresora(const std::string& dispositivo, const std::string& modo, std::int16_t& salidaPorImpresora) {
    Estado& e = Est();
    e.salidaNula = plataforma::AMayusculas(dispositivo) == "NUL";
    salidaPorImpresora = 0;
    e.salidaFichero = true;
    // A stage that ended by an error may have left them open.
    Cierra(e.texto, "AbreImpresora");
    Cierra(e.simbolico, "AbreImpresora");
    // Also applies when appending: the existing text is taken to end with a complete line.
    e.columnaTexto = 0;
    Abre(e.texto, DaFicheroTexto(e.entorno.extensionPortico), modo, "Modo de apertura no contemplado");
    Abre(e.simbolico, DaFicheroResultado(e.entorno.extensionPortico), modo,
         "Modo de apertura no contemplado <SIMBOLICO>");
}

void CierraImpresora() {
    Estado& e = Est();
    if (!e.salidaFichero) return;
    Cierra(e.texto, "CierraImpresora");
    Cierra(e.simbolico, "CierraImpresora");
}

void CierraRTF() {}

void Grande() { FijaEstilo(1, "Grande"); }
void Media() { FijaEstilo(2, "Media"); }
void Pequena() { FijaEstilo(3, "ErrPequena"); }

void Tabula(std::int16_t n) {
    Estado& e = Est();
    if (e.salidaNula) return;
    if (n == -1) {
        n = e.ultimaColumna;
    } else {
        e.ultimaColumna = n;
    }
    if (e.salidaFichero) {
        // Columns count from 1, and anything lower is taken as 1, which keeps the subtraction
        // below from wrapping round.
        const std::size_t objetivo = n < 1 ? 1 : static_cast<std::size_t>(n);
        // The next character stands at column columnaTexto + 1.
        if (e.columnaTexto + 1 > objetivo) EscribeTexto(kFinLinea, "Tabula");
        // If the text had already passed the column, the line end just written reset columnaTexto.
        // After 4 characters, Tabula(10) adds 5 spaces; after 24, it starts a line and adds 9.
        EscribeTexto(std::string(objetivo - 1 - e.columnaTexto, ' '), "Tabula");
    }
    Escribe(e.simbolico, Directiva("TABULA:", n), "Tabula");
}

void SaltaLinea() {
    Estado& e = Est();
    if (e.salidaNula) return;
    if (e.salidaFichero) EscribeTexto(kFinLinea, "SaltaLinea");
    Escribe(e.simbolico, "<LINEA>\r\n", "SaltaLinea");
}

void Pagina(bool forzada) {
    Estado& e = Est();
    if (e.salidaNula) return;
    // With title marks on, ordinary page changes are ignored and only forced ones, such as that of
    // MarcaTitulo, go out.
    if (!forzada && e.entorno.marcasTitulo) return;
    if (e.salidaFichero) EscribeTexto("\f\r\n", "Pagina");
    Escribe(e.simbolico, "<PAGINA>\r\n", "Pagina");
}

// The break mark is a backslash and an n as two characters in the text, not a newline byte, and
// may carry a column in brackets. "Axil", a mark with [20] and "Flect." print the first word, end
// the line, move to column 20 and print the second.
void ImprimeTexto(const std::string& texto) {
    std::string t = texto;
    for (char& c : t)
        if (c == '\0') c = ' ';
    std::size_t pos = 0;
    while (pos < t.size()) {
        const std::size_t marca = t.find("\\n", pos);
        if (marca == std::string::npos) {
            ImprimeLineaImpresora(t.substr(pos));
            return;
        }
        std::string pieza = t.substr(pos, marca - pos);
        pos = marca + 2;
        std::int16_t columna = 0;
        if (pos < t.size() && t[pos] == '[') {
            const std::size_t cierre = t.find(']', pos);
            // Raised before the piece in front of the mark is printed, though earlier pieces are
            // already out.
            if (cierre == std::string::npos)
                throw ErrorMotor("ImprimeTexto", kLlamadaNoValida);
            columna = LeeColumna(std::string_view(t).substr(pos + 1, cierre - pos - 1));
            pos = cierre + 1;
        }
        ImprimeLineaImpresora(std::move(pieza));
        SaltaLinea();
        // Zero means no column was given, while [-1] reaches Tabula(-1) and returns to the last
        // column set.
        if (columna != 0) Tabula(columna);
    }
}

// Spaces around the mask are kept and only its core is formatted. A leading plus is taken off
// first and put back only on values above 0. Short results are padded on the left to the core's
// width without the plus; longer ones are not cut. A mask of nothing but spaces comes back
// unchanged.
std::string FormateaConMascara(const std::string& mascara, float valor) {
    const std::size_t ini = mascara.find_first_not_of(' ');
    if (ini == std::string::npos) return mascara;
    const std::size_t fin = mascara.find_last_not_of(' ') + 1;
    std::string nucleo = mascara.substr(ini, fin - ini);
    const bool conSigno = nucleo.front() == '+';
    if (conSigno) nucleo.erase(0, 1);

    const char decimal = plataforma::SeparadorDecimal();
    std::string r = plataforma::FormateaNumero(nucleo, static_cast<double>(valor), decimal,
                                               decimal == ',' ? '.' : ',');
    if (conSigno && valor > 0) r.insert(0, 1, '+');
    if (r.size() < nucleo.size()) r.insert(0, nucleo.size() - r.size(), ' ');
    return mascara.substr(0, ini) + r + mascara.substr(fin);
}

void ImprimeNumero(const std::string& mascara, float valor) {
    if (Est().salidaNula) return;
    ImprimeTexto(FormateaConMascara(mascara, valor));
}

void MarcaTitulo() {
    if (!Est().entorno.marcasTitulo) return;
    // Must be forced, since an ordinary page change is ignored precisely when title marks are on.
    Pagina(true);
    ImprimeTexto(std::string(kMarcaTitulo));
}

// Section marks go to the symbolic file alone, and are skipped without error when it is closed.
void AbreApartado(std::int16_t n) {
    Estado& e = Est();
    if (e.simbolico.Abierto()) Escribe(e.simbolico, Directiva("ABRE_APARTADO_", n) + "\r\n", "AbreApartado");
}

void CierraApartado(std::int16_t n) {
    Estado& e = Est();
    if (e.simbolico.Abierto())
        Escribe(e.simbolico, Directiva("CIERRA_APARTADO_", n) + "\r\n", "CierraApartado");
}

}  // namespace IMPRESWI
