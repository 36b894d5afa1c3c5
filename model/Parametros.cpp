// Text records of the structure files.
#include "model/Parametros.h"

#include <charconv>
#include <optional>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/base/FormatoNumero.h"

namespace {

bool EsBlancoC(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Every byte with a code up to 32 removed at both ends.
// A field: trimmed, a leading and a trailing double quote turned into blanks, trimmed again.
std::string LimpiaCampo(std::string_view s)
{
    std::string c = Recorta(s);
    if (c.empty()) return c;
    if (c.front() == '"') c.front() = ' ';
    if (c.back() == '"') c.back() = ' ';
    return Recorta(c);
}

// Tabs to blanks, blanks off both ends, then a final line feed off.
std::string LimpiaLinea(std::string_view s)
{
    std::string c(s);
    for (char& ch : c)
        if (ch == '\t') ch = ' ';
    size_t i = c.find_first_not_of(' ');
    if (i == std::string::npos) return {};
    size_t j = c.find_last_not_of(' ');
    c = c.substr(i, j - i + 1);
    if (!c.empty() && c.back() == '\n') c.pop_back();
    return c;
}

// The longest prefix of s (from position i) that forms a decimal number:
// sign, digits, an optional fraction, an optional exponent. Returns the value
// and sets 'fin' past the number; fin == inicio when there is none.
double LeeNumeroDecimal(std::string_view s, size_t inicio, size_t& fin)
{
    size_t i = inicio;
    bool negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
    const size_t mantisa = i;
    size_t enteros = 0, decimales = 0;
    while (i < s.size() && EsDigito(s[i])) ++i, ++enteros;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && EsDigito(s[i])) ++i, ++decimales;
    }
    if (enteros + decimales == 0) {
        fin = inicio;
        return 0.0;
    }
    long long exponente = 0;
    size_t finMantisa = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        bool expNegativo = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) expNegativo = s[k++] == '-';
        if (k < s.size() && EsDigito(s[k])) {
            while (k < s.size() && EsDigito(s[k])) {
                if (exponente < 100000) exponente = exponente * 10 + (s[k] - '0');
                ++k;
            }
            if (expNegativo) exponente = -exponente;
            i = k;
        }
    }
    fin = i;

    double valor = 0.0;
    const auto r = std::from_chars(s.data() + mantisa, s.data() + i, valor, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Magnitude beyond double: overflow gives infinity, underflow zero, as atof does.
        size_t k = mantisa;
        while (k < finMantisa && (s[k] == '0' || s[k] == '.')) ++k;
        long long cifrasEnteras = 0;
        for (size_t m = k; m < finMantisa && EsDigito(s[m]); ++m) ++cifrasEnteras;
        valor = (cifrasEnteras + exponente > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negativo ? -valor : valor;
}

}  // namespace

std::optional<double> PrefijoNumero(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && EsBlancoC(s[i])) ++i;
    size_t fin = i;
    const double v = LeeNumeroDecimal(s, i, fin);
    if (fin == i) return std::nullopt;
    return v;
}

namespace {

// atof: blanks skipped, then the longest numeric prefix; 0 when there is none.
double PrefijoReal(std::string_view s) { return PrefijoNumero(s).value_or(0.0); }

}  // namespace

// ---------------------------------------------------------------- TParametros

int TParametros::Separa(const std::string& linea, const std::string& separador)
{
    Campos.clear();
    std::string s = linea;
    for (char& c : s)
        if (static_cast<unsigned char>(c) == 0xFF) c = ' ';
    if (separador.empty()) {
        // Nothing to cut at: the whole line is one field (an empty separator would never advance).
        if (!s.empty()) Campos.push_back(LimpiaCampo(s));
        return Total();
    }
    std::string_view resto = s;
    while (!resto.empty()) {
        const size_t p = resto.find(separador);
        if (p == std::string_view::npos) {
            Campos.push_back(LimpiaCampo(resto));
            break;
        }
        Campos.push_back(p == 0 ? std::string() : LimpiaCampo(resto.substr(0, p)));
        resto.remove_prefix(p + separador.size());
    }
    return Total();
}

std::string TParametros::Parametro(int i) const
{
    if (i <= 0 || i > Total()) return {};
    return Campos[static_cast<size_t>(i - 1)];
}

float TParametros::ParametroReal(int i) const { return TextoAReal(Parametro(i)); }

// ---------------------------------------------------------------- key lines

std::string ExtraeClave(std::string& linea)
{
    std::string s = LimpiaLinea(linea);
    std::string clave, valor;
    if (!s.empty() && s.front() == '"') {
        s.erase(0, 1);
        const size_t fin = s.find('"');
        if (fin == std::string::npos) {
            // An unclosed quote: the rest of the line is both the key and the value.
            clave = s;
            valor = s;
        } else {
            clave = s.substr(0, fin);
            valor = s.substr(fin + 1);
        }
    } else {
        size_t fin = s.find(',');
        if (fin == std::string::npos) {
            s += ',';
            fin = s.size() - 1;
        }
        clave = s.substr(0, fin);
        valor = s.substr(fin + 1);
    }
    valor = LimpiaLinea(valor);
    if (!valor.empty() && valor.front() == ',') valor.erase(0, 1);

    // Whatever quoting is left in the key goes; blanks ahead of the comma stay.
    if (size_t q = clave.find('"'); q != std::string::npos) clave.erase(0, q + 1);
    if (size_t q = clave.find('"'); q != std::string::npos) clave.erase(q);
    if (size_t q = clave.find('\n'); q != std::string::npos) clave.erase(q);

    linea = std::move(valor);
    return clave;
}

// ---------------------------------------------------------------- numbers

std::string RealATexto(float x)
{
    if (x == 0.0f) return "0";
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";

    // Pattern "0.00000000E+000" on the value widened to double: the digits
    // show the single-precision rounding (0.1 -> 1.00000001E-001).
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::scientific, 8);
    const std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = t.find('e');
    std::string texto(t.substr(0, e));
    texto += 'E';
    texto += t[e + 1];  // to_chars always writes the exponent's sign
    std::string_view cifras = t.substr(e + 2);
    for (size_t n = cifras.size(); n < 3; ++n) texto += '0';
    texto += cifras;
    return texto;
}

int TextoAEntero(const std::string& texto)
{
    size_t i = 0;
    while (i < texto.size() && EsBlancoC(texto[i])) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    // Saturates at the 32-bit limits, as the 32-bit atol did.
    constexpr long long limite = static_cast<long long>(std::numeric_limits<int32_t>::max()) + 1;
    long long v = 0;
    while (i < texto.size() && EsDigito(texto[i])) {
        if (v < limite) v = v * 10 + (texto[i] - '0');
        ++i;
    }
    if (negativo) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(v);
}

float TextoAReal(const std::string& texto)
{
    std::string s = texto;
    for (char& c : s)
        if (c == ',') c = '.';
    return static_cast<float>(PrefijoReal(s));
}

bool TextoABooleano(const std::string& texto) { return TextoAEntero(texto) != 0; }

const std::string& Sangria()
{
    static const std::string sangria = "   ";
    return sangria;
}

std::string AjustaSeparadorDecimal(const std::string& texto)
{
    const char separador = plataforma::SeparadorDecimal();
    std::string s = texto;
    if (size_t p = s.find('.'); p != std::string::npos && separador == ',') s[p] = ',';
    if (size_t p = s.find(','); p != std::string::npos && separador == '.') s[p] = '.';
    return s;
}

float TextoARealLocal(const std::string& texto)
{
    const char separador = plataforma::SeparadorDecimal();
    std::string s = Recorta(AjustaSeparadorDecimal(texto));
    // In the user's form a point is no decimal mark unless it is the separator.
    if (separador != '.') {
        if (s.find('.') != std::string::npos) return 0.0f;
        for (char& c : s)
            if (c == separador) c = '.';
    }
    size_t fin = 0;
    const double v = LeeNumeroDecimal(s, 0, fin);
    if (s.empty() || fin != s.size()) return 0.0f;
    return static_cast<float>(v);
}

void IntercambiaReales(double& a, double& b) { std::swap(a, b); }

std::string Recorta(std::string_view s)
{
    size_t i = 0, j = s.size();
    while (i < j && static_cast<unsigned char>(s[i]) <= 32) ++i;
    while (j > i && static_cast<unsigned char>(s[j - 1]) <= 32) --j;
    return std::string(s.substr(i, j - i));
}

std::string EnteroATexto(long long v)
{
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}
