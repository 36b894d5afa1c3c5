/*
 * Formats a double through a mask, working on decimal digits held as text. Analiza turns the mask
 * into elements and counts of places, DigitosDe gives the value's 15 significant digits, and
 * FormateaNumero rounds those digits and walks the elements to write them out. Rounding the digits
 * and not the binary value makes 1.005 with "0.00" come out as 1.01. FormateaNumeroUsuario does
 * the same with a separator shared by the whole process, which is read from the environment at
 * first use and can be replaced.
 */
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <vector>

namespace plataforma {

namespace {

constexpr int kSignificativas = 15;  // what a double holds for sure

// The decimal digits of |v|: v = 0.d1d2d3... x 10^p, i.e. d[0..p) is the integer part.
struct Digitos {
    std::string d;
    // Zero or negative below 0.1: 1234.5 has digits 12345... and p = 4, while 0.05 has digits
    // 5000... and p = -1.
    int p = 0;

    // Keeps the first k digits, rounding half away from zero on the first dropped one.
    void Redondea(int k) {
        if (k >= static_cast<int>(d.size())) return;
        // The first dropped place lies before d[0] and is a 0, so nothing rounds up: 0.004 to one
        // decimal asks for k = -1 and becomes zero. With k = 0 the first digit still decides: 0.06
        // to one decimal gives 0.1.
        if (k < 0) { d.clear(); return; }
        const bool sube = d[k] >= '5';
        d.resize(k);
        if (!sube) return;
        int i = k - 1;
        // The carry runs left through the nines. If it passes the first digit, a 1 goes in front
        // and the point moves: 9.99 to two digits becomes "100" with p = 2, that is 10.0.
        for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
        if (i >= 0) ++d[i];
        else { d.insert(d.begin(), '1'); ++p; }
    }
    // Places outside the stored digits read as '0', so callers may ask for places left of the
    // first digit or past the last.
    char Digito(int i) const { return i >= 0 && i < static_cast<int>(d.size()) ? d[i] : '0'; }
    bool EsCero() const { return d.find_first_not_of('0') == std::string::npos; }
};

Digitos DigitosDe(double v) {
    char b[64];
    // The precision counts the digits after the point, hence one less than the 15 wanted.
    auto r = std::to_chars(b, b + sizeof b, std::fabs(v), std::chars_format::scientific, kSignificativas - 1);
    std::string_view s(b, r.ptr - b);  // "d.dddddddddddddde+XX"
    Digitos x;
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') x.d += c;
    int exponente = 0;
    const auto texto = s.substr(e + 1);
    // from_chars takes a minus but not a plus, so a leading plus is stepped over.
    std::from_chars(texto.data() + (texto[0] == '+'), texto.data() + texto.size(), exponente);
    // Scientific form has one digit before the point and `p` counts from 0.d1d2..., so 1.5e+03
    // gives p = 4.
    x.p = exponente + 1;
    if (x.EsCero()) x.p = 1;
    return x;
}

// One element of a mask.
struct Elemento {
    enum Tipo { Cero, Almohadilla, Punto, Exponente, Literal } tipo;
    std::string texto;       // Literal: its text; Exponente: "E" or "e"
    bool signoSiempre = false;
    int cifras = 0;           // exponent digits
};

struct Mascara {
    std::vector<Elemento> elementos;
    bool miles = false;
    int enteras = 0, enterasFijas = 0;      // integer placeholders, those from the first '0' on
    int decimales = 0, decimalesFijos = 0;  // decimal placeholders, those up to the last '0'
    bool cientifica = false;
};

Mascara Analiza(std::string_view m) {
    Mascara r;
    bool trasPunto = false, trasExponente = false;
    int primerCero = -1;
    auto literal = [&](std::string_view t) {
        if (!r.elementos.empty() && r.elementos.back().tipo == Elemento::Literal) r.elementos.back().texto += t;
        else r.elementos.push_back({Elemento::Literal, std::string(t)});
    };
    for (size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '\'' || c == '"') {
            const size_t fin = m.find(c, i + 1);
            literal(m.substr(i + 1, (fin == std::string_view::npos ? m.size() : fin) - i - 1));
            // An unclosed quote takes the rest of the mask as its text, and this index ends the
            // loop.
            i = fin == std::string_view::npos ? m.size() : fin;
        } else if ((c == '0' || c == '#') && !trasExponente) {
            r.elementos.push_back({c == '0' ? Elemento::Cero : Elemento::Almohadilla, {}});
            if (trasPunto) {
                ++r.decimales;
                // Takes the place of the latest '0', so a '#' before it is fixed too: "0.#0"
                // always shows two decimals.
                if (c == '0') r.decimalesFijos = r.decimales;
            } else {
                if (c == '0' && primerCero < 0) primerCero = r.enteras;
                ++r.enteras;
            }
        } else if (c == '.' && !trasPunto && !trasExponente) {
            trasPunto = true;
            r.elementos.push_back({Elemento::Punto, {}});
        } else if (c == ',' && !trasPunto && !trasExponente) {
            // Leaves no element behind: grouping holds for the whole integer part, wherever the
            // comma stood in it.
            r.miles = true;
        } else if ((c == 'E' || c == 'e') && !trasExponente && i + 2 < m.size() && (m[i + 1] == '+' || m[i + 1] == '-') &&
                   m[i + 2] == '0') {
            Elemento e{Elemento::Exponente, std::string(1, c), m[i + 1] == '+'};
            for (i += 2; i < m.size() && m[i] == '0'; ++i) ++e.cifras;
            // The inner loop stopped one past the last 0, and the outer loop adds one again.
            --i;
            r.elementos.push_back(e);
            r.cientifica = trasExponente = trasPunto = true;
        } else if (c == '.' || c == ',' || ((c == '0' || c == '#') && trasExponente)) {
            // a second point, a late comma or digits after the exponent: ignored
        } else {
            literal(std::string_view(&m[i], 1));
        }
    }
    // In "#,##0" the first '0' is place 3 of 4, counted from 0, which leaves one fixed digit.
    r.enterasFijas = primerCero < 0 ? 0 : r.enteras - primerCero;
    return r;
}

std::string General(double v, char decimal) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, kSignificativas);
    std::string s(b, r.ptr);
    for (char& c : s) {
        if (c == '.') c = decimal;
        if (c == 'e') c = 'E';
    }
    return s;
}

}  // namespace

std::string FormateaNumero(std::string_view mascara, double valor, char decimal, char miles) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    if (mascara.empty()) return General(valor, decimal);

    const Mascara m = Analiza(mascara);
    Digitos x = DigitosDe(valor);
    int exponente = 0;
    if (m.cientifica) {
        const int enteras = m.enteras > 0 ? m.enteras : 1;
        // Zero has no leading digit to scale by and keeps exponent 0.
        if (!x.EsCero()) {
            x.Redondea(enteras + m.decimales);
            // Rounding 9.996 for "0.00E+00" gives "1000" with p = 2; without its last digit it
            // shows as 1.00E+01.
            if (static_cast<int>(x.d.size()) > enteras + m.decimales) x.d.pop_back();  // carry: 9.99 -> 10.0
            // 12345 with one integer place has p = 5, so the exponent is 4 and the text 1.23E+04.
            exponente = x.p - enteras;
            x.p = enteras;
        }
    } else {
        x.Redondea(x.p + m.decimales);
    }

    // Integer digits (padded to the fixed places) and the decimals that show.
    std::string entero;
    for (int i = 0; i < x.p; ++i) entero += x.Digito(i);
    const size_t significativa = entero.find_first_not_of('0');
    // Drops a lone 0 too, so 0.5 shows as ".5" with "#.0"; the next step puts the 0 back for
    // "0.0".
    entero.erase(0, significativa == std::string::npos ? entero.size() : significativa);
    if (static_cast<int>(entero.size()) < m.enterasFijas) entero.insert(0, m.enterasFijas - entero.size(), '0');
    std::string fraccion;
    for (int i = 0; i < m.decimales; ++i) fraccion += x.Digito(x.p + i);
    while (static_cast<int>(fraccion.size()) > m.decimalesFijos && fraccion.back() == '0') fraccion.pop_back();

    // Judged on the digits that show: -0.001 with "0.00" gives 0.00 without a sign.
    const bool cero = (entero + fraccion).find_first_not_of('0') == std::string::npos;
    std::string r = valor < 0 && !cero ? "-" : "";
    const int L = static_cast<int>(entero.size());
    int emitidas = 0, lugar = 0;
    auto emiteEnteras = [&](int hasta) {  // integer digits [emitidas, hasta)
        for (; emitidas < hasta; ++emitidas) {
            r += entero[emitidas];
            // A mark follows a digit when a multiple of three digits remains, but not the last
            // one: 1234567 gets marks after the 1 and the 4.
            if (m.miles && emitidas < L - 1 && (L - 1 - emitidas) % 3 == 0) r += miles;
        }
    };
    bool enDecimales = false;
    int decimalVisto = 0;
    for (const Elemento& e : m.elementos) {
        switch (e.tipo) {
            case Elemento::Literal: r += e.texto; break;
            case Elemento::Cero:
            case Elemento::Almohadilla:
                if (enDecimales) {
                    if (decimalVisto < static_cast<int>(fraccion.size())) r += fraccion[decimalVisto];
                    ++decimalVisto;
                } else {
                    ++lugar;  // placeholder `lugar` of `enteras` shows digit L - enteras + lugar - 1
                    // The first placeholder also takes the digits that exceed the mask: 1234 with
                    // "00" writes 123 and then 4. With too few digits, the first placeholders
                    // write nothing.
                    emiteEnteras(std::max(0, L - m.enteras + lugar));
                }
                break;
            case Elemento::Punto:
                // Writes the integer digits that no placeholder has taken: ".00" shows 12.5 as
                // 12.50.
                emiteEnteras(L);
                enDecimales = true;
                // With no decimals left the point goes too: 3 with "0.##" is "3".
                if (!fraccion.empty()) r += decimal;
                break;
            case Elemento::Exponente: {
                emiteEnteras(L);
                enDecimales = true;
                r += e.texto;
                if (exponente < 0) r += '-';
                else if (e.signoSiempre) r += '+';
                std::string cifras = std::to_string(exponente < 0 ? -exponente : exponente);
                if (static_cast<int>(cifras.size()) < e.cifras) cifras.insert(0, e.cifras - cifras.size(), '0');
                r += cifras;
                break;
            }
        }
    }
    return r;
}

namespace {

// The locale the environment names for numbers, as the C library picks it.
std::string_view LocaleNumerico() {
    // The first variable that is set and not empty wins, in the C library's own order of
    // precedence.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* v = std::getenv(variable); v && *v) return v;
    return "C";
}

char SeparadorDelEntorno() {
    // The C locale, in any of its spellings (C.UTF-8 …), writes the point: no
    // need to ask the system's locale files, which look for it under every spelling first.
    if (const std::string_view n = LocaleNumerico(); n == "C" || n == "POSIX" || n.starts_with("C.")) return '.';
    // Builds a locale object from the environment and leaves the process's own locale as it is.
    locale_t l = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (!l) return '.';
    const char* s = nl_langinfo_l(RADIXCHAR, l);
    // A separator of more than one byte does not fit in a char and falls back to the point.
    const char c = (s && s[0] && !s[1]) ? s[0] : '.';
    freelocale(l);
    return c;
}

std::atomic<char>& Separador() {
    // Initialised once, even when several threads arrive together; later changes to the
    // environment are not seen.
    static std::atomic<char> s{SeparadorDelEntorno()};
    return s;
}

}  // namespace

char SeparadorDecimal() { return Separador().load(); }

void FijaSeparadorDecimal(char separador) { Separador().store(separador); }

std::string FormateaNumeroUsuario(std::string_view mascara, double valor) {
    // Read once, so that both marks come from the same setting even if another thread changes it
    // meanwhile.
    const char d = SeparadorDecimal();
    return FormateaNumero(mascara, valor, d, d == ',' ? '.' : ',');
}

}  // namespace plataforma
