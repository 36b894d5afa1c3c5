/*
 * Converts between values and comma-separated text in both directions. Written fields gather in
 * one string that goes to GuardaBytes whole, or in batches that go either to that string or to a
 * new file on disk. The reader keeps one position over a view of the bytes: each read steps past
 * blanks, takes a field, then steps past its comma or line end and notes whether the line ended
 * there, which SaltaLinea depends on. Numbers try a quick plain form first and fall back to a
 * general one. Failures surface as ErrorMotor carrying the caller's label.
 */
#include "engine/trabajo/TextoTrabajo.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "platform/base/NumeroLlano.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace motor {

namespace fs = std::filesystem;

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The plain form with blanks only around it.
[[gnu::always_inline]] inline bool LeeNumeroEntreBlancos(std::string_view t, double& v) {
    const char* p = t.data();
    const char* const fin = p + t.size();
    while (p < fin && EsBlanco(*p)) ++p;
    p = plataforma::LeeNumeroLlano(p, fin, v);
    if (!p) return false;
    while (p < fin && EsBlanco(*p)) ++p;
    return p == fin;  // no blanks inside, nothing after it
}

}  // namespace

double LeeNumero(std::string_view t) {
    double v;
    if (LeeNumeroEntreBlancos(t, v)) return v;
    return LeeNumeroGeneral(t);
}

// Builds in `limpio` a form that from_chars accepts, leaving out blanks and turning any exponent
// letter into "e". " - 1 2.5D+3x" becomes "-012.5e+3", which reads as -12500; the "x" ends the
// reading.
double LeeNumeroGeneral(std::string_view t) {
    std::string limpio;
    size_t i = 0;
    auto salta = [&] {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
    };
    auto digitos = [&] {
        size_t n = 0;
        for (salta(); i < t.size() && t[i] >= '0' && t[i] <= '9'; salta()) limpio += t[i++], ++n;
        return n;
    };
    salta();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // A plus is passed over but not copied, since from_chars accepts no leading plus.
        if (t[i] == '-') limpio += '-';
        ++i;
    }
    limpio += '0';  // so that ".5" reads as "0.5"
    size_t n = digitos();
    salta();
    if (i < t.size() && t[i] == '.') {
        limpio += '.';
        ++i;
        n += digitos();
    }
    // The added "0" is not counted in `n`, so "-", "." or "E5" end here as 0.
    if (n == 0) return 0.0;
    salta();
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t vuelta = i, largo = limpio.size();
        ++i;
        salta();
        std::string exponente = "e";
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponente += t[i++];
        limpio += exponente;
        if (digitos() == 0) {  // a letter without digits is not an exponent
            limpio.resize(largo);
            i = vuelta;
        }
    }
    double v = 0;
    auto [p, ec] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), v);
    (void)p;
    // from_chars gives this one error for values too large and too small and leaves `v` untouched,
    // so the text itself has to tell them apart.
    if (ec == std::errc::result_out_of_range) {
        bool negativo = limpio[0] == '-';
        if (plataforma::BajoElMinimo(limpio)) return negativo ? -0.0 : 0.0;
        return negativo ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return v;
}

void AnadeImpresion(std::string& d, double v, int digitos) {
    char t[ImpresionNumeros::kLargoImpresion];
    d.append(t, static_cast<size_t>(ImpresionNumeros::ImprimeImpresion(t, v, digitos) - t));
}

std::string TextoImpresion(double v, int digitos) {
    std::string s;
    AnadeImpresion(s, v, digitos);
    return s;
}

std::string TextoFichero(float v) {
    char buf[ImpresionNumeros::kLargoSencillo];
    return std::string(buf, ImpresionNumeros::ImprimeSencillo(buf, v));
}

std::string TextoFichero(double v) {
    char buf[ImpresionNumeros::kLargoDoble];
    return std::string(buf, ImpresionNumeros::ImprimeDoble(buf, v));
}

namespace {
// Halves go to the even neighbour: 2.5 has the even floor 2 and stays there, 3.5 goes up to 4, and
// -2.5 has the odd floor -3 and goes up to -2.
double RedondeaPar(double v) {
    double f = std::floor(v), d = v - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    return f;
}
template <class T> T AEntero(double v, Etiqueta e) {
    double r = std::isfinite(v) ? RedondeaPar(v) : v;
    // Checked after rounding: for 16 bits 32767.4 fits, while 32767.5 rounds to 32768 and throws.
    // The negated form also catches NaN, for which both comparisons are false.
    if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max()))
        throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, e.barra);
    return static_cast<T>(r);
}
}  // namespace

int16_t AEntero16(double v, Etiqueta e) { return AEntero<int16_t>(v, e); }
int32_t AEntero32(double v, Etiqueta e) { return AEntero<int32_t>(v, e); }

void FallaDesbordamiento(Etiqueta e) { throw ErrorMotor(std::string(e.modulo), CodigoError::Desbordamiento, 0, e.barra); }

// Trims spaces alone, so tabs stay; a text of nothing but spaces gives an empty one.
std::string Recorta(std::string_view t) {
    size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = t.find_last_not_of(' ');
    return std::string(t.substr(a, b - a + 1));
}

// ---- writer ----

EscritorTexto& EscritorTexto::Campo(std::string_view t) {
    // The comma goes before a field, not after it, so no line ends in a stray one.
    if (enLinea_) texto_ += ',';
    texto_ += t;
    enLinea_ = true;
    return *this;
}

EscritorTexto& EscritorTexto::Entero(long long v) { return Campo(std::to_string(v)); }

EscritorTexto& EscritorTexto::Texto(std::string_view t) {
    std::string q = "\"";
    for (char c : t) q += (c == '"') ? '\'' : c;
    return Campo(q + "\"");
}

EscritorTexto& EscritorTexto::FinLinea() {
    texto_ += "\r\n";
    enLinea_ = false;
    return *this;
}

void EscritorTexto::Guarda(const fs::path& f, Etiqueta e) && { GuardaBytes(f, std::move(texto_), e); }

void EscritorTexto::Guarda(const fs::path& f, Etiqueta e) const& { GuardaBytes(f, std::string_view(texto_), e); }

namespace {
[[noreturn]] void FallaEscritura(int err, Etiqueta e) {
    throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(err, true), 0, e.barra);
}
}  // namespace

EscritorEnTandas::EscritorEnTandas(fs::path fichero, uint64_t previsto, Etiqueta e, size_t tanda)
    : ruta_(std::move(fichero)), e_(e) {
    // No larger than the file foreseen: a small file does not clear a whole batch.
    tanda_.resize(std::clamp<uint64_t>(previsto, 1, std::max<size_t>(tanda, 1)));
    if (AlmacenTrabajo::Preve(ruta_, previsto)) texto_.reserve(static_cast<size_t>(previsto));
    else if (const int err = nuevo_.Abre(ruta_)) FallaEscritura(err, e_);
}

EscritorEnTandas::~EscritorEnTandas() = default;

// `n` is the room wanted afterwards, not the amount written. `hecho` views the batch, so it must
// be used up before the resize, which may also move the buffer and void pointers got earlier from
// Espacio.
void EscritorEnTandas::Vacia(size_t n) {
    const std::string_view hecho(tanda_.data(), usado_);
    if (nuevo_.Abierto()) {
        if (const int err = nuevo_.Anade(hecho)) FallaEscritura(err, e_);
    } else {
        texto_.append(hecho);
    }
    usado_ = 0;
    if (tanda_.size() < n) tanda_.resize(n);
}

void EscritorEnTandas::Termina() {
    const bool enDisco = nuevo_.Abierto();
    // The last, partly filled batch must go out before the text is handed over or the file closed,
    // or its bytes would be missing.
    Vacia(0);
    if (!enDisco) {
        EscritorTexto::DeLineas(std::move(texto_)).Guarda(ruta_, e_);
        return;
    }
    if (const int err = nuevo_.Cierra()) FallaEscritura(err, e_);
}

// ---- reader ----

std::optional<LectorCampos> LectorCampos::Abre(const fs::path& f, Etiqueta e) {
    AlmacenTrabajo::Vista b;
    const int err = AlmacenTrabajo::LeeVistaEntera(f, b);
    if (err == ENOENT) return std::nullopt;
    if (err != 0) throw ErrorMotor(std::string(e.modulo), CodigoDeSistema(err, false), 0, e.barra);
    return LectorCampos(std::move(b), e);
}

std::string_view LectorCampos::Campo(bool& entreComillas) {
    // HayDatos also moves `pos_` to the field's first byte, so the reads of b[pos_] below depend
    // on this call.
    if (!HayDatos()) throw ErrorMotor(std::string(e_.modulo), CodigoError::LecturaTrasElFinal, 0, e_.barra);
    const char* const b = b_.data();
    const size_t n = b_.size();
    auto finDeLinea = [&](size_t i) { return i >= n || b[i] == '\r' || b[i] == '\n'; };
    std::string_view campo;
    entreComillas = b[pos_] == '"';
    if (entreComillas) {
        // The search stops at the line end too, so an unclosed quote cannot swallow the following
        // lines.
        size_t cierre = pos_ + 1;
        while (!finDeLinea(cierre) && b[cierre] != '"') ++cierre;
        campo = std::string_view(b + pos_ + 1, cierre - pos_ - 1);
        pos_ = (cierre < n && b[cierre] == '"') ? cierre + 1 : cierre;
        while (!finDeLinea(pos_) && b[pos_] != ',') ++pos_;  // anything after the closing quote
    } else {
        // Up to the comma or line end, without the blanks around it and then the tabs at its end.
        size_t fin = pos_;
        while (!finDeLinea(fin) && b[fin] != ',') ++fin;
        // The order shows in the result: "5" followed by a tab and a space gives "5", but "5"
        // followed by a space and a tab keeps the space.
        size_t i = pos_, j = fin;
        while (i < j && b[i] == ' ') ++i;
        while (j > i && b[j - 1] == ' ') --j;
        while (j > i && b[j - 1] == '\t') --j;
        campo = std::string_view(b + i, j - i);
        pos_ = fin;
    }
    PasaFinCampo();
    return campo;
}

std::string LectorCampos::Texto() {
    bool entreComillas;
    return std::string(Campo(entreComillas));
}

// `pos_` moves only on success; after false the same field can still be read through Campo.
[[gnu::always_inline]] inline bool LectorCampos::Llano(size_t i, double& v) {
    const char* const b = b_.data();
    const char* const fin = b + b_.size();
    if (i == b_.size() || b[i] == '"') return false;
    const char* p = plataforma::LeeNumeroLlano(b + i, fin, v);
    if (!p) return false;
    // Mostly the line end or the comma right after it.
    if (p != fin && *p != '\r' && *p != ',' && *p != '\n') {
        while (p < fin && (*p == ' ' || *p == '\t')) ++p;
        // More text after the blanks, as in "12 7", is left to the general road, which joins the
        // digits into 127.
        if (p != fin && *p != ',' && *p != '\r' && *p != '\n') return false;
    }
    pos_ = static_cast<size_t>(p - b);
    PasaFinCampo();
    return true;
}

double LectorCampos::Numero() {
    const char* const b = b_.data();
    const size_t n = b_.size();
    size_t i = pos_;
    while (i < n && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
    pos_ = i;
    // The plain number up to its comma or line end, read as it is passed over
    // (here and in Numeros): 22.7 M instructions less of the bench hall's
    // 0.628 G run (3.6 %).
    double v;
    if (Llano(i, v)) return v;
    bool entreComillas;
    // With no data left, Campo raises the read-past-the-end error.
    const std::string_view campo = Campo(entreComillas);
    // Only a quoted field can hold a comma: its first one is the decimal mark.
    if (!entreComillas || campo.find(',') == std::string_view::npos) return LeeNumero(campo);
    std::string t(campo);
    // Only the first comma changes: a quoted "1,234,5" becomes "1.234,5" and reads as 1.234.
    t[t.find(',')] = '.';
    return LeeNumero(t);
}

size_t LectorCampos::Numeros(double* v, size_t n) {
    size_t i = 0;
    // A plain number read from its bytes without a call.
    for (; i < n; ++i) {
        if (!HayDatos()) break;
        // Numero starts again from the same `pos_`, so a refused field is neither lost nor read
        // twice.
        if (!Llano(pos_, v[i])) v[i] = Numero();
    }
    return i;
}

void LectorCampos::SaltaLinea() {
    // The last field already took its line end with it; going on would drop the whole next line.
    if (finLinea_) return;
    while (pos_ < b_.size() && b_[pos_] != '\r' && b_[pos_] != '\n') ++pos_;
    if (pos_ < b_.size() && b_[pos_] == '\r') ++pos_;
    if (pos_ < b_.size() && b_[pos_] == '\n') ++pos_;
    finLinea_ = true;
}

// ---- visitors ----

void EscribeCampos::Texto(std::string_view, const std::string& t, size_t) { e_.Texto(recorta_ ? Recorta(t) : t); }

void LeeCampos::Texto(std::string_view, std::string& t, size_t c) {
    // After an overflow the remaining fields keep their old values until Linea() is called.
    if (terminado_ || saltando_) return;
    if (paraEnElFinal_ && !l_.HayDatos()) {
        terminado_ = true;
        return;
    }
    t = l_.Texto();
    if (c > 0) {
        // With a width of 4, "abcdef" is cut to "abcd" and "ab" gets two blanks; width 0 leaves
        // the text as read.
        t = Recorta(t).substr(0, c);
        t.resize(c, ' ');
    }
}

}  // namespace motor
