/*
 * Checks the text of a structure file and returns the first fault found as a Rechazo worded for
 * the user, or nothing. CompruebaKSE looks at the raw bytes first, for control characters and
 * UTF-8, and then gives the trimmed lines to Comprobacion. That class walks them once, holding
 * each key against the rules of the open record, and when a record closes it stores what the
 * checks on the whole file need. Those checks run only after a walk without faults. Lines and
 * values are views, so the bytes must outlive the check.
 */
#include "model/formato/CompruebaKSE.h"

#include "model/formato/ReglasKSE.h"
#include "model/formato/ReconoceKSE.h"
#include "model/formato/RelacionesKSE.h"
#include "model/norma/AccionesAE.h"
#include "platform/base/NumeroLlano.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace kse {

namespace {
// Where the exponent's letter of a number as written stands (npos: none);
// nothing when the text is not a number.
std::optional<size_t> Exponente(std::string_view t) {
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers and "."
    // is not. "1.5E3" gives 3, the place of its letter, and "1.5E" gives nothing because an
    // exponent needs a digit.
    size_t i = 0, digitos = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digitos;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digitos;
    if (digitos == 0) return std::nullopt;
    if (i == t.size()) return std::string_view::npos;
    if (t[i] != 'E' && t[i] != 'e' && t[i] != 'D' && t[i] != 'd') return std::nullopt;
    const size_t letra = i++;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponente = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++exponente;
    if (exponente == 0 || i != t.size()) return std::nullopt;
    return letra;
}
}  // namespace

bool EsNumeroEscrito(std::string_view t) { return Exponente(t).has_value(); }

std::optional<double> LeeNumeroEscrito(std::string_view t) {
    const std::optional<size_t> letra = Exponente(t);
    if (!letra) return std::nullopt;
    // from_chars takes no "+" and no "D" exponent.
    std::string copia;
    // The text is a view of the caller's bytes, so the letter is changed in a copy: "1D3" is read
    // as "1E3", 1000. The copy is declared outside this block because `t` goes on pointing into
    // it.
    if (*letra != std::string_view::npos && (t[*letra] == 'D' || t[*letra] == 'd')) {
        copia.assign(t);
        copia[*letra] = 'E';
        t = copia;
    }
    // Exponente has required a digit, so there is a first character to look at.
    if (t.front() == '+') t.remove_prefix(1);
    double v = 0;
    // This result counts only when the whole text was consumed; otherwise from_chars decides.
    if (plataforma::LeeNumeroLlano(t.data(), t.data() + t.size(), v) == t.data() + t.size()) return v;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // Beyond a double the value is out of every range: infinity says so; below it, it is 0.
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars gives the same error for a number too large and one too small and leaves the
        // value untouched, so the text itself is asked. "1e999" becomes infinity, which Motivo
        // then refuses, and "1e-999" becomes 0.
        const double v = plataforma::BajoElMinimo(t) ? 0.0 : HUGE_VAL;
        return t.front() == '-' ? -v : v;
    }
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

// One sequence that is not valid UTF-8 settles the whole file as code page 1252. The line returned
// is that of the first character beyond ASCII, or 1 when there is a byte order mark.
std::optional<MarcaUtf8> DetectaUtf8(std::string_view b) {
    if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") return MarcaUtf8{true, 1};
    std::optional<size_t> primera;
    size_t linea = 1;
    for (size_t i = 0; i < b.size(); ++i) {
        const auto u = static_cast<unsigned char>(b[i]);
        if (u == '\n') ++linea;
        if (u < 0x80) continue;
        // The first byte tells the length of the sequence. An ñ in UTF-8 is C3 B1: C3 asks for two
        // bytes and B1 is a continuation. In code page 1252 it is F1, which asks for four, and a
        // plain letter after it fails the test below.
        const size_t largo = u >= 0xC2 && u <= 0xDF ? 2 : u >= 0xE0 && u <= 0xEF ? 3 : u >= 0xF0 && u <= 0xF4 ? 4 : 0;
        if (largo == 0 || i + largo > b.size()) return std::nullopt;  // a byte of code page 1252
        for (size_t k = 1; k < largo; ++k)
            if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return std::nullopt;
        if (!primera) primera = linea;
        // The loop's own step adds the last one.
        i += largo - 1;
    }
    if (!primera) return std::nullopt;  // plain ASCII reads the same either way
    return MarcaUtf8{false, *primera};
}

namespace {

std::string_view Recorta(std::string_view l) { return RecortaLineaKSE(l); }

// "FIN" ends a record however it is written: blanks or lower case around it
// would otherwise swallow the records that follow into this one.
bool EsFin(std::string_view clave) {
    clave = Recorta(clave);
    return clave.size() == 3 && plataforma::IgualSinCaso(clave, "FIN");
}

std::string TextoNumero(double v) {
    // Whole numbers are written without point or exponent, 6 and not 6.0. The bound is tested
    // before the conversion and keeps it within a long long.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::array<char, 32> b{};
    // Without a format this is the shortest text that reads back as the same double, which fits in
    // 32 characters.
    const auto r = std::to_chars(b.data(), b.data() + b.size(), v);
    return std::string(b.data(), r.ptr);
}

std::string Rango(const Regla& g) { return "de " + TextoNumero(g.minimo) + " a " + TextoNumero(g.maximo); }

std::string Codigos(const Regla& g) {
    std::string t;
    for (const int c : g.codigos) t += (t.empty() ? "" : ", ") + std::to_string(c);
    return t;
}

// What a key expects, for the refusal of a missing or wrong value.
std::string Espera(const Regla& g) {
    switch (g.forma) {
        case Forma::Texto: return "un texto";
        case Forma::Real: return "un número " + Rango(g);
        case Forma::Entero: return "un número entero " + Rango(g);
        case Forma::Codigo: return "uno de los códigos " + Codigos(g);
        case Forma::Articulacion:
            return "un código de articulación: 0, 1, 2, 3 o 5 en el plano; en el espacio 1000 por el del inicio más el "
                   "del final, de cifras 0 y 1";
        case Forma::Coaccion: return "un código de coacción de cifras 0 y 1, seis a lo más";
    }
    return {};
}

// 1011 passes with a maximum of 6 and fails with 3, having four digits; 120 fails at its 2. Zero
// has no digits for the loop to count and passes with any maximum not below 0.
bool CifrasBinarias(long long v, int maximo) {
    if (v < 0) return false;
    int cifras = 0;
    for (; v > 0; v /= 10, ++cifras)
        if (v % 10 > 1) return false;
    return cifras <= maximo;
}

// Why a value does not fit its key; empty when it does. A number key's value
// as read goes to `leido` (nothing when empty).
std::string Motivo(const Regla& g, std::string_view escrito, std::optional<double>& leido) {
    // An empty text passes here even when the rule restricts what it admits.
    if (g.forma == Forma::Texto)
        return g.admite && !escrito.empty() && !g.admite(escrito) ? "no es " + std::string(g.admitidos) : std::string();
    // A permitted empty value leaves `leido` without a number, and the walk then stores 0 for it.
    if (escrito.empty()) return g.vacio ? std::string() : "está vacío";
    const std::optional<double> numero = LeeNumeroEscrito(escrito);
    if (!numero) return "no es un número";
    leido = numero;
    const double v = *numero;
    // The limit is the largest single precision number. It also turns away the infinities of
    // LeeNumeroEscrito before the conversions to integer below.
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return "excede el rango de los números del programa";
    const bool entero = g.forma != Forma::Real && v == std::floor(v);  // a real key needs no whole number
    switch (g.forma) {
        case Forma::Real:
            if (v < g.minimo || v > g.maximo) return "está fuera de los límites admisibles (" + Rango(g) + ")";
            return {};
        case Forma::Entero:
            if (!entero) return "no es un número entero, como pide la clave";
            if (v < g.minimo || v > g.maximo) return "está fuera de los límites admisibles (" + Rango(g) + ")";
            return {};
        case Forma::Codigo:
            // The bound has to come before the conversion: a double outside the range of int has
            // no defined result there.
            if (!entero || std::fabs(v) > 2e9 || std::find(g.codigos.begin(), g.codigos.end(), static_cast<int>(v)) == g.codigos.end())
                return "no es uno de los códigos admitidos (" + Codigos(g) + ")";
            return {};
        case Forma::Articulacion: {
            // Two notations are accepted. In the plane the code is one of five numbers. In space
            // the thousands are one end and the rest the other: 101011 splits into 101 and 11 and
            // passes, while 12001 gives 12, whose 2 is refused.
            const bool plano = v == 0 || v == 1 || v == 2 || v == 3 || v == 5;
            const bool espacial = entero && v > 0 && v < 1e6 &&
                                  CifrasBinarias(static_cast<long long>(v) / 1000, 3) &&
                                  CifrasBinarias(static_cast<long long>(v) % 1000, 3);
            if (!plano && !espacial) return "no es " + Espera(g);
            return {};
        }
        case Forma::Coaccion:
            // 111000 passes and 200 does not. The range is tested before the conversion and
            // already limits the code to six digits.
            if (!entero || !(v >= 0 && v <= 111111) || !CifrasBinarias(static_cast<long long>(v), 6))
                return "no es " + Espera(g);
            return {};
        case Forma::Texto: break;
    }
    return {};
}

// The walk over the lines: the record open, its keys seen, the numbers given.
class Comprobacion {
public:
    // The two optional spans are used only when they have one entry per line. With another size
    // they count as not given, so that an index by line number always fits.
    Comprobacion(std::span<const std::string_view> lineas, OpcionesKSE opciones, std::span<const size_t> comas,
                 std::span<double> cifras)
        : lineas_(lineas), comas_(comas.size() == lineas.size() ? comas : std::span<const size_t>()),
          cifrasLineas_(cifras.size() == lineas.size() ? cifras : std::span<double>()), opciones_(opciones) {}

    std::optional<Rechazo> Ejecuta() {
        for (size_t n = 1; n <= lineas_.size(); ++n) {
            Linea(lineas_[n - 1], n);
            // A fault alone does not end the walk: it goes on until some line proves this to be a
            // structure file. Otherwise a file of another kind would be blamed for its first odd
            // line instead of being called what it is.
            if (dano_ && estructura_) break;
        }
        // Has to be asked before the stored fault, which means nothing in a file that holds no
        // structure.
        if (!estructura_) return Rechazo{"", " no es un fichero de estructura."};
        if (dano_) return dano_;
        // Only reached without faults, so the open record is a known one and its name can be
        // quoted.
        if (abierto_)
            return Rechazo{"El fichero termina dentro del registro " + std::string(abierto_->palabra) + ", línea " +
                               std::to_string(lineaAbierto_) + ", sin su FIN: ",
                           ".", lineaAbierto_};
        // From here on the checks need the complete file, since a support may come before its node
        // and the counts before the records counted.
        for (const auto& [registro, numeros] : numeros_)
            if (const auto r = SinHuecos(*registro, numeros)) return r;
        if (const auto r = ApoyosSinNudo()) return r;
        if (const auto r = NudosEnUnPunto()) return r;
        if (const auto r = Cuentas()) return r;
        if (const auto r = Cortado()) return r;
        return CompruebaRelaciones(leidos_, opciones_.edicion, opciones_.catalogo);
    }

private:
    using Numeros = std::map<long long, size_t>;

    // Only the first fault is kept, so a caller may go on after reporting one without hiding it.
    void Dano(std::string antes, std::string despues, size_t linea) {
        if (!dano_) dano_ = Rechazo{std::move(antes), std::move(despues), linea};
    }
    void DanoRegistro(size_t linea, std::string_view registro, const std::string& motivo) {
        Dano("Registro no válido en el fichero ",
             ", línea " + std::to_string(linea) + ", registro " + std::string(registro) + ": " + motivo + ".", linea);
    }
    // Names the open record and so needs one. Once Cierra has cleared it, faults of a key go
    // through DanoEn.
    void DanoClave(size_t linea, std::string_view clave, const std::string& motivo) {
        Dano("Dato no válido en el fichero ", ", línea " + std::to_string(linea) + ", registro " +
                                                  std::string(abierto_->palabra) + ", clave " + CitaDelFichero(clave) +
                                                  ": " + motivo + ".",
             linea);
    }

    // Lines are numbered from 1, as the messages show them. An empty line is passed over, also
    // within a record.
    void Linea(std::string_view l, size_t n) {
        if (l.empty()) return;
        // A position from the caller refers to the trimmed line and is npos when there is no
        // comma; then the whole line is the key.
        const size_t coma = comas_.empty() ? l.find(',') : comas_[n - 1];
        const std::string_view antes = Recorta(l.substr(0, coma));
        if (abierto_) return DentroDeRegistro(l, n, coma, antes);
        if (coma == std::string_view::npos) {
            if (EsFin(l)) return;  // a stray end carries nothing
            return Abre(l, n);
        }
        // Outside a record only the format's revision stands on its own.
        if (antes == "REVISION") return;
        if (const DescripcionRegistro* r = BuscaRegistro(antes)) {
            // The damaged line still proves the kind of file, so the user is told of this line and
            // not that the file is something else.
            estructura_ = estructura_ || EsDeEstructura(r->palabra);
            return DanoRegistro(n, r->palabra,
                                "la línea \"" + CitaDelFichero(l) + "\" lleva algo tras el nombre del registro, que va "
                                "solo en su línea, y el registro se perdería");
        }
        Dano("Línea fuera de registro en el fichero ",
             ", línea " + std::to_string(n) + ": \"" + CitaDelFichero(l) +
                 "\" no pertenece a ningún registro y se perdería al guardar; bórrela o póngala dentro de su registro.",
             n);
    }

    static bool EsDeEstructura(std::string_view p) { return AbreRegistroDeEstructura(p); }

    void Abre(std::string_view l, size_t n) {
        const DescripcionRegistro* r = BuscaRegistro(l);
        if (!r) {
            // What no reader knows would be dropped with its data: a support, a load.
            Dano("Registro desconocido en el fichero ",
                 ", línea " + std::to_string(n) + ": " + CitaDelFichero(l) +
                     ". El programa no lo conoce y sus datos no se tendrían en cuenta; corríjalo.",
                 n);
            // Its lines are passed over as a record's, so the rest is still told apart.
            static constexpr DescripcionRegistro kDesconocido{"", {}};
            // The empty name marks the unknown record: DentroDeRegistro skips its lines and Cierra
            // stores nothing of it. The description is static because the pointer outlives this
            // call.
            abierto_ = &kDesconocido;
            lineaAbierto_ = n;
            vistas_.clear();
            return;
        }
        estructura_ = estructura_ || EsDeEstructura(r->palabra);
        if (r->unico) {
            // A second record leaves the first one's line in the map, and the message points to
            // it.
            const auto [p, nuevo] = unicos_.emplace(r, n);
            if (!nuevo)
                DanoRegistro(n, r->palabra,
                             "el fichero ya tiene este registro en la línea " + std::to_string(p->second) +
                                 " y sólo puede tener uno");
        }
        // Also opened when it is a repeated one, so that its keys are not taken for lines outside
        // a record.
        abierto_ = r;
        lineaAbierto_ = n;
        // These three run parallel to the rules of the record: the position of a rule in `claves`
        // is the index in each of them. They are refilled here and not at the close, because
        // Cierra still reads them.
        vistas_.assign(r->claves.size(), 0);
        valores_.assign(r->claves.size(), {});
        cifras_.assign(r->claves.size(), 0);
        // Counted at the opening; a record that never closes is refused before anyone compares the
        // counts.
        ++cuenta_[r->palabra];
    }

    void DentroDeRegistro(std::string_view l, size_t n, size_t coma, std::string_view clave) {
        // Only what stands before the comma is looked at, so an end with something after a comma
        // closes the record too.
        if (EsFin(clave)) return Cierra();
        if (abierto_->palabra.empty()) return;  // an unknown record, already told
        // A lost FIN would merge the next record into this one and lose it.
        if (coma == std::string_view::npos && BuscaRegistro(l))
            return DanoRegistro(lineaAbierto_, abierto_->palabra,
                                "no tiene FIN: la línea " + std::to_string(n) + " abre el registro " + std::string(l) +
                                    " dentro de él");
        const Regla* g = BuscaRegla(*abierto_, clave);
        // A record that admits other keys lets them pass without checking or storing them.
        if (!g && abierto_->otrasClaves) return;
        if (!g) return DanoClave(n, clave, "el programa no conoce esta clave y su dato no se tendría en cuenta");
        // The rule found lies inside the record's own array, so the distance from its start is its
        // index.
        const size_t k = static_cast<size_t>(g - abierto_->claves.data());
        // The engine's export writes Y24 twice, the later line with the value to keep.
        if (vistas_[k] != 0 && !(abierto_->palabra == "VARIABLE" && g->clave == "Y24"))
            return DanoClave(n, clave, "está repetida (la línea " + std::to_string(vistas_[k]) + " ya le da valor)");
        vistas_[k] = n;
        // A key without a comma counts as given with an empty value, and Motivo decides whether
        // that will do.
        const std::string_view escrito = coma == std::string_view::npos ? std::string_view() : Recorta(l.substr(coma + 1));
        std::optional<double> leido;
        if (const std::string m = Motivo(*g, escrito, leido); !m.empty())
            return DanoClave(n, clave, "el valor \"" + CitaDelFichero(escrito) + "\" " + m);
        // A text that happens to read as a number is kept as one too, for Valor and for the
        // caller's list.
        if (g->forma == Forma::Texto) leido = LeeNumeroEscrito(escrito);
        valores_[k] = escrito;
        cifras_[k] = leido.value_or(0);
        // Entries of lines that give no number are not touched and keep what the caller put there.
        if (leido && !cifrasLineas_.empty()) cifrasLineas_[n - 1] = *leido;
    }

    // The keys the record cannot do without, its number, and what it says of the file.
    void Cierra() {
        const DescripcionRegistro& r = *abierto_;
        // Cleared first, so every way out of this method leaves no record open. The description is
        // still reachable through the reference.
        abierto_ = nullptr;
        // After a fault nothing more is gathered, since the checks that would use it will not run.
        if (r.palabra.empty() || dano_) return;
        const Regla* alternativa = r.alternativa.empty() ? nullptr : BuscaRegla(r, r.alternativa);
        // What counts is that the alternative key was written, even with an empty value.
        const bool conAlternativa = alternativa && vistas_[static_cast<size_t>(alternativa - r.claves.data())] != 0;
        for (size_t k = 0; k < r.claves.size(); ++k) {
            const Regla& g = r.claves[k];
            if (vistas_[k] != 0 || g.necesidad == Necesidad::Opcional) continue;
            if (g.necesidad == Necesidad::SalvoAlternativa && conAlternativa) continue;
            // For a drawing the calculation mode may be missing.
            if (opciones_.dibujo && r.palabra == "VARIABLE" && g.clave == "MODOCALCULO") continue;
            if (r.palabra == "BARRA" && g.clave == "TAMANO" && RectanguloSinTabla(r)) continue;
            std::string falta = "falta la clave " + std::string(g.clave);
            if (g.necesidad == Necesidad::SalvoAlternativa) falta += " (o " + std::string(r.alternativa) + ")";
            return DanoRegistro(lineaAbierto_, r.palabra, falta + ", que el registro necesita: " + Espera(g));
        }
        if (!r.numerada.empty()) {
            // The key that numbers the record must be among its rules, as the result is used
            // without a test.
            const Regla* g = BuscaRegla(r, r.numerada);
            const long long numero = std::llround(cifras_[static_cast<size_t>(g - r.claves.data())]);
            // Numbers are kept apart for each kind of record: bar 3 and node 3 do not clash, but
            // two nodes 3 do. The map keeps the first one's line for the message.
            const auto [p, nuevo] = numeros_[&r].emplace(numero, lineaAbierto_);
            if (!nuevo)
                DanoRegistro(lineaAbierto_, r.palabra,
                             std::string(r.palabra == "NUDO"     ? "el nudo "
                                         : r.palabra == "BARRA"  ? "la barra "
                                         : r.palabra == "ZAPATA" ? "la zapata del nudo "
                                                                 : "el caso de carga ") +
                                 std::to_string(numero) + " ya está en el registro de la línea " +
                                 std::to_string(p->second) + " (" + std::string(r.numerada) + " repetido)");
        }
        // A factor given twice: the second would silently win.
        if (r.palabra == "COMBINACIONHIPOTESIS" || r.palabra == "COMBINACIONSEGUNDOORDEN") {
            // The kind of record is part of the key, so the same combination and hypothesis may
            // appear once in each of the two kinds.
            const long long combinacion = std::llround(Valor(r, "COMBINACION")), hipotesis = std::llround(Valor(r, "HIPOTESIS"));
            const auto [p, nueva] = combinaciones_.emplace(std::tuple{&r, combinacion, hipotesis}, lineaAbierto_);
            if (!nueva)
                DanoRegistro(lineaAbierto_, r.palabra,
                             "la combinación " + std::to_string(combinacion) + " ya da un coeficiente a la hipótesis " +
                                 std::to_string(hipotesis) + " en la línea " + std::to_string(p->second));
        }
        if (r.palabra == "DATOS DE LA NAVE" || r.palabra == "ACCIONESCLIMATICAS") CompruebaNave(r);
        // The values are views of the file's bytes and are read again at the very end, by
        // CompruebaRelaciones.
        if (EntraEnRelaciones(r.palabra)) leidos_.push_back({&r, lineaAbierto_, valores_, vistas_, cifras_});
        // Remembers who signed the file and on which line, for Cortado. A PROGRAMA that matches
        // none of the known writers leaves no signature.
        if (r.palabra == "TITULO")
            for (const Escritor& e : kEscritores)
                if (Escrito(r, "PROGRAMA") == e.programa) escritor_ = {&e, Visto(r, "PROGRAMA")};
        // Compared as numbers, so 3 and 3.0 are the same node.
        if (r.palabra == "BARRA" && Valor(r, "MENOR") == Valor(r, "MAYOR"))
            DanoRegistro(lineaAbierto_, r.palabra,
                         "la barra " + Escrito(r, "NUMERO") + " empieza y termina en el nudo " + Escrito(r, "MENOR") +
                             " y su longitud es nula; una barra une dos nudos distintos: corrija su MENOR o su MAYOR");
        // A support stands on a node by its point: one on no node would vanish from the structure.
        if (r.palabra == "NUDO") nudos_.push_back({Punto(r), lineaAbierto_, Escrito(r, "NUMERO")});
        if (r.palabra == "COACCION") {
            Apoyo a{Punto(r), {}, lineaAbierto_};
            for (size_t k = 0; k < 3; ++k) {
                const Regla* g = BuscaRegla(r, std::array{"X", "Y", "Z"}[k]);
                const std::string_view v = valores_[static_cast<size_t>(g - r.claves.data())];
                // A coordinate missing or empty is taken as 0 in the point, so the message shows
                // the 0 that was looked for.
                a.escrito[k] = v.empty() ? "0" : std::string(v);
            }
            apoyos_.push_back(std::move(a));
        }
        if (r.palabra == "VARIABLE")
            for (const char* c : {"N0", "N1"})
                if (const Regla* g = BuscaRegla(r, c); vistas_[static_cast<size_t>(g - r.claves.data())] != 0) {
                    const size_t k = static_cast<size_t>(g - r.claves.data());
                    // Kept for Cuentas, because records may still follow this one. N0 declares the
                    // bars and N1 the nodes.
                    declarados_.push_back({c, std::llround(cifras_[k]), vistas_[k]});
                }
    }

    std::optional<Rechazo> SinHuecos(const DescripcionRegistro& r, const Numeros& numeros) const {
        // The map runs in ascending order whatever the order in the file. With 0, 1 and 3 the
        // third number meets an expected 2, so 2 is reported missing with the line of 3. Repeated
        // numbers were refused before.
        if (!r.consecutivos) return std::nullopt;
        long long esperado = 0;
        for (const auto& [n, linea] : numeros) {
            if (n != esperado)
                return Rechazo{"Falta el registro " + std::string(r.palabra) + " con " + std::string(r.numerada) + " " +
                                   std::to_string(esperado) + " en el fichero ",
                               ": se numeran desde 0 sin huecos y el siguiente, " + std::string(r.numerada) + " " +
                                   std::to_string(n) + ", está en la línea " + std::to_string(linea) + ".",
                               linea};
            ++esperado;
        }
        return std::nullopt;
    }

    // The hall's geometry and, where its purlins are designed, what they need.
    void CompruebaNave(const DescripcionRegistro& r) {
        // Asked of both kinds of record. Equal heights pass, and a height not given counts as 0.
        if (Valor(r, "ALTURACUMBRERA") < Valor(r, "ALTURAPAREDES"))
            return DanoEn(Visto(r, "ALTURACUMBRERA"), r.palabra, "ALTURACUMBRERA",
                          "la cumbrera (" + Escrito(r, "ALTURACUMBRERA") + " m) está por debajo de las paredes (ALTURAPAREDES " +
                              Escrito(r, "ALTURAPAREDES") + " m), y ninguna nave tiene el alero sobre la cumbrera");
        // The rest concerns the purlins, which a TIPOSECCION of 0 leaves out.
        if (r.palabra != "DATOS DE LA NAVE" || Valor(r, "TIPOSECCION") == 0) return;
        const std::string porque = ", que las correas necesitan (TIPOSECCION " + Escrito(r, "TIPOSECCION") +
                                   " pide su cálculo; 0 si la nave no lleva correas)";
        for (const Regla& c : ReglasConCorreas()) {
            // Two rules for one key are at work: `c` has the limits that apply with purlins, while
            // `g` is the record's own rule and gives the index and the description. Each key in
            // that list must therefore exist in the record.
            const Regla& g = *BuscaRegla(r, c.clave);
            const size_t k = static_cast<size_t>(&g - r.claves.data());
            if (vistas_[k] == 0)
                return DanoRegistro(lineaAbierto_, r.palabra,
                                    "falta la clave " + std::string(c.clave) + ", " + std::string(g.admitidos) + porque);
            if (valores_[k].empty())
                return DanoEn(vistas_[k], r.palabra, c.clave, "está vacía y debe dar " + std::string(g.admitidos) + porque);
            // A text only has to be present and not empty at this point.
            if (c.forma == Forma::Texto) continue;
            const double v = Valor(r, c.clave);
            if (v < c.minimo || v > c.maximo)
                return DanoEn(vistas_[k], r.palabra, c.clave,
                              "el valor \"" + std::string(valores_[k]) + "\" está fuera de los límites " + Rango(c) + porque);
        }
        const std::string nieve(Escrito(r, "ZONANIEVE"));
        // Zone and altitude are looked up together, because whether the table has a value depends
        // on the pair. The message quotes both as written.
        if (!norma::NieveTerreno(nieve, Valor(r, "ALTITUD")))
            DanoEn(Visto(r, "ZONANIEVE"), r.palabra, "ZONANIEVE",
                   "la tabla de nieve del DB SE-AE no da valor para la zona " + (nieve.empty() ? std::string("(ninguna dada)") : nieve) +
                       " a " + Escrito(r, "ALTITUD") + " m de altitud (ALTITUD)" + porque);
    }

    void DanoEn(size_t linea, std::string_view registro, std::string_view clave, const std::string& motivo) {
        Dano("Dato no válido en el fichero ", ", línea " + std::to_string(linea) + ", registro " + std::string(registro) +
                                                  ", clave " + std::string(clave) + ": " + motivo + ".",
             linea);
    }
    // The line of key `clave` of the record just closed; the record's own when not given.
    size_t Visto(const DescripcionRegistro& r, std::string_view clave) const {
        // Cierra leaves the three lists as they were, so Visto, Escrito and Valor answer for the
        // closed record until Abre refills them.
        const Regla* g = BuscaRegla(r, clave);
        const size_t v = g ? vistas_[static_cast<size_t>(g - r.claves.data())] : 0;
        return v != 0 ? v : lineaAbierto_;
    }
    // The value of key `clave` of the record just closed as written; empty when not given.
    std::string Escrito(const DescripcionRegistro& r, std::string_view clave) const {
        const Regla* g = BuscaRegla(r, clave);
        return g ? std::string(valores_[static_cast<size_t>(g - r.claves.data())]) : std::string();
    }

    // The value of key `clave` of the record just closed, 0 when not given.
    double Valor(const DescripcionRegistro& r, std::string_view clave) const {
        // A 0 returned here may be a written 0, an empty value or a missing key; where the
        // difference matters, `vistas_` has to be asked.
        const Regla* g = BuscaRegla(r, clave);
        return g ? cifras_[static_cast<size_t>(g - r.claves.data())] : 0;
    }
    // A bar whose section is its own rectangle (TIPO 0, ANCHO and CANTO in mm)
    // reads no size from a table: TAMANO means nothing for it.
    bool RectanguloSinTabla(const DescripcionRegistro& r) const {
        // A TIPO that was not given reads as 0 too, so ANCHO and CANTO then decide.
        return Valor(r, "TIPO") == 0 && Valor(r, "ANCHO") > 0 && Valor(r, "CANTO") > 0;
    }
    // Its point X, Y, Z in single precision, as the readers keep it.
    std::array<float, 3> Punto(const DescripcionRegistro& r) const {
        return {static_cast<float>(Valor(r, "X")), static_cast<float>(Valor(r, "Y")), static_cast<float>(Valor(r, "Z"))};
    }

    std::optional<Rechazo> ApoyosSinNudo() const {
        for (const Apoyo& a : apoyos_) {
            // All the nodes are searched, including those written after the support.
            const bool hay = std::any_of(nudos_.begin(), nudos_.end(),
                                         [&](const Nudo& n) { return MismoPunto(n.punto, a.punto); });
            if (!hay)
                return Rechazo{"Registro no válido en el fichero ",
                               ", línea " + std::to_string(a.linea) + ", registro COACCION: no hay ningún nudo en el punto (" +
                                   a.escrito[0] + ", " + a.escrito[1] + ", " + a.escrito[2] + ") de la coacción.",
                               a.linea};
        }
        return std::nullopt;
    }

    static bool MismoPunto(const std::array<float, 3>& a, const std::array<float, 3>& b) {
        // The tolerance holds for each axis and not for the distance. Coordinates 0.000005 apart
        // match, and 0.00002 apart on a single axis is enough to differ.
        for (size_t k = 0; k < 3; ++k)
            if (!(std::fabs(a[k] - b[k]) < 1e-5f)) return false;
        return true;
    }

    // Two nodes on one point: a bar between them has no length, and a loose
    // one there would be taken for a support of the other.
    std::optional<Rechazo> NudosEnUnPunto() const {
        std::vector<const Nudo*> orden;
        for (const Nudo& n : nudos_) orden.push_back(&n);
        // Sorting by X lets each node be compared only with those that follow within the
        // tolerance: with X at 0, 0 and 5 the first meets the second and stops at the third.
        // Pointers are sorted, so the nodes keep their file order.
        std::sort(orden.begin(), orden.end(), [](const Nudo* a, const Nudo* b) { return a->punto[0] < b->punto[0]; });
        std::optional<std::pair<const Nudo*, const Nudo*>> primero;  // the pair whose later record comes first
        for (size_t i = 0; i < orden.size(); ++i)
            for (size_t j = i + 1; j < orden.size() && orden[j]->punto[0] - orden[i]->punto[0] < 1e-5f; ++j) {
                if (!MismoPunto(orden[i]->punto, orden[j]->punto)) continue;
                // Puts the earlier record first. The pair refers to elements of `orden`, which
                // does not change after the sort, and storing it in `primero` copies the pointers.
                auto par = std::minmax(orden[i], orden[j], [](const Nudo* a, const Nudo* b) { return a->linea < b->linea; });
                if (!primero || par.second->linea < primero->second->linea) primero = par;
            }
        if (!primero) return std::nullopt;
        const auto [a, b] = *primero;
        return Rechazo{"Registro no válido en el fichero ",
                       ", línea " + std::to_string(b->linea) + ", registro NUDO: el nudo " + b->numero +
                           " está en el mismo punto que el nudo " + a->numero + " (línea " + std::to_string(a->linea) +
                           "); dos nudos no pueden coincidir: una barra entre ellos no tendría longitud. Una las barras "
                           "en uno de los dos y borre el otro, o mueva uno de ellos.",
                       b->linea};
    }

    // A file one of the suite's writers signed holds the record it always writes last.
    std::optional<Rechazo> Cortado() const {
        // Nothing to say of a file without a known signature, nor of one that has the closing
        // record anywhere in it.
        if (!escritor_.first || cuenta_.count(escritor_.first->ultimo)) return std::nullopt;
        const Escritor& e = *escritor_.first;
        return Rechazo{"El fichero ",
                       " está incompleto, quizá cortado: lo grabó " + std::string(e.programa) + " (línea " +
                           std::to_string(escritor_.second) + ", registro TITULO, clave PROGRAMA), que siempre graba el "
                           "registro " + std::string(e.ultimo) + " tras las barras, las cargas, las combinaciones, las "
                           "zapatas y los datos de la nave, y el fichero no lo tiene: le pueden faltar datos. Recupere "
                           "el fichero entero o vuelva a grabar la estructura.",
                       escritor_.second};
    }

    // The counts of VARIABLE against the records read: a file cut at a record's end is caught here.
    std::optional<Rechazo> Cuentas() const {
        for (const Declarado& d : declarados_) {
            const bool barras = d.clave == std::string_view("N0");
            const auto c = cuenta_.find(barras ? "BARRA" : "NUDO");
            // A kind that never appeared has no entry and counts as 0, so N0 at 0 agrees with a
            // file without bars. An N0 of 12 with 11 BARRA records is refused.
            const long long leidos = c == cuenta_.end() ? 0 : c->second;
            if (leidos == d.valor) continue;
            return Rechazo{"Dato no válido en el fichero ",
                           ", línea " + std::to_string(d.linea) + ", registro VARIABLE, clave " + d.clave + ": dice " +
                               std::to_string(d.valor) + (barras ? " barras" : " nudos") + " y el fichero tiene " +
                               std::to_string(leidos) + " registros " + (barras ? "BARRA" : "NUDO") +
                               " (al fichero le faltan registros, quizá porque está cortado, o le sobran).",
                           d.linea};
        }
        return std::nullopt;
    }

    // The number is kept as written, since it only goes into messages.
    struct Nudo {
        std::array<float, 3> punto;
        size_t linea;
        std::string numero;
    };
    // The point serves to find the node, and the written coordinates serve the message, so the
    // user sees the figures of the file and not their rounded form.
    struct Apoyo {
        std::array<float, 3> punto;
        std::array<std::string, 3> escrito;
        size_t linea;
    };
    struct Declarado {
        // Points to a literal in Cierra, so it needs no owner.
        const char* clave;
        long long valor;
        size_t linea;
    };

    std::span<const std::string_view> lineas_;
    std::span<const size_t> comas_;  // where each line's first comma stands, when given
    std::span<double> cifrasLineas_;  // the number each key line's value reads as, when asked for
    OpcionesKSE opciones_;
    // Once true it stays true for the rest of the walk.
    bool estructura_ = false;
    std::optional<Rechazo> dano_;
    // Null between records; this is what tells Linea whether a line opens a record or belongs to
    // one.
    const DescripcionRegistro* abierto_ = nullptr;
    size_t lineaAbierto_ = 0;
    std::vector<size_t> vistas_;        // per key of the open record: the line that gave it, 0 none
    std::vector<std::string_view> valores_;  // and its value as written (a view of the bytes)
    std::vector<double> cifras_;             // and as a number, 0 when it is none
    std::map<const DescripcionRegistro*, size_t> unicos_;
    std::map<const DescripcionRegistro*, Numeros> numeros_;
    // Kept by name and not by description, because Cuentas and Cortado ask for records by their
    // words.
    std::map<std::string_view, long long> cuenta_;
    std::vector<Declarado> declarados_;
    std::map<std::tuple<const DescripcionRegistro*, long long, long long>, size_t> combinaciones_;
    std::vector<Nudo> nudos_;
    std::pair<const Escritor*, size_t> escritor_{};  // the writer that signed the file, and the line
    std::vector<Apoyo> apoyos_;
    std::vector<RegistroLeido> leidos_;  // the records the rules between records look at
};

}  // namespace

// Applies to a single value the same rule as the file check and drops the number read. Blanks
// around a number make it fail, so the value must come trimmed.
std::string MotivoValor(const Regla& g, std::string_view escrito) {
    std::optional<double> leido;
    return Motivo(g, escrito, leido);
}

// Empty lines keep their place in the list, since the position of a line is the number shown in
// the messages.
std::optional<Rechazo> CompruebaKSE(std::string_view bytes, OpcionesKSE opciones) {
    std::vector<std::string_view> lineas;
    for (size_t inicio = 0; inicio < bytes.size();) {
        size_t fin = bytes.find('\n', inicio);
        if (fin == std::string_view::npos) fin = bytes.size();
        lineas.push_back(Recorta(bytes.substr(inicio, fin - inicio)));
        inicio = fin + 1;
    }
    return CompruebaKSE(bytes, lineas, opciones);
}

// The lines must be those of these same bytes, trimmed and with the empty ones included, or the
// line numbers and the two optional lists would not match the file.
std::optional<Rechazo> CompruebaKSE(std::string_view bytes, std::span<const std::string_view> lineas,
                                    OpcionesKSE opciones, std::span<const size_t> comas, std::span<double> cifras) {
    if (const auto c = PrimerControlAjeno(bytes)) {
        // A structure file with a damaged line is told where, not called something else.
        bool registros = false;
        // Stops at the first line that opens a structure record; one is enough to blame the
        // damaged line rather than the kind of file.
        for (size_t inicio = 0; inicio < bytes.size() && !registros;) {
            size_t fin = bytes.find('\n', inicio);
            if (fin == std::string_view::npos) fin = bytes.size();
            const std::string_view l = Recorta(bytes.substr(inicio, fin - inicio));
            registros = AbreRegistroDeEstructura(l);
            inicio = fin + 1;
        }
        if (!registros) return Rechazo{"", " no es un fichero de estructura."};
        return Rechazo{"Dato no válido en el fichero ",
                       ", línea " + std::to_string(c->linea) + ": tiene un carácter de control (código " +
                           std::to_string(c->codigo) + ") que ningún fichero de estructura lleva.",
                       c->linea};
    }
    // Asked before the walk because accents in UTF-8 would not stop it: each would simply be read
    // as two or more wrong characters. A file in plain ASCII gives nothing here and goes on.
    if (const auto u = DetectaUtf8(bytes))
        return Rechazo{"El fichero ",
                       std::string(" está guardado en UTF-8") + (u->conMarca ? " con marca de orden de bytes" : "") +
                           " (línea " + std::to_string(u->linea) +
                           ") y los ficheros de estructura van en Windows-1252 (ANSI): sus acentos se leerían mal y "
                           "se grabarían a medio convertir. Guárdelo en Windows-1252 (ANSI) y vuelva a abrirlo.",
                       u->linea};
    return Comprobacion(lineas, opciones, comas, cifras).Ejecuta();
}

}  // namespace kse
