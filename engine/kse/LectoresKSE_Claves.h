// What the structure-file readers share: a key line cut at its commas, the
// sections and their records, the checks of numbers and repeated keys, and
// the readers of keys that go straight to a place. For the readers only.
#pragma once

#include "engine/kse/LectoresKSE.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/kse/EXPORTA.h"
#include "engine/comun/MENU1.h"
#include "model/formato/ReconoceKSE.h"
#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReglasKSE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <span>
#include <unordered_map>

namespace motor::EXPORTA::lectura {

// Blanks trimmed on both sides, as a view of the same text.
inline std::string_view SinBlancos(std::string_view t) {
    size_t a = 0, z = t.size();
    while (a < z && t[a] == ' ') ++a;
    while (z > a && t[z - 1] == ' ') --z;
    return t.substr(a, z - a);
}

// One key line cut at its commas: field 1 the key, field 2 the value (as text
// and, when the key is numeric, as the single it reads as), and the whole text
// after the first comma for the text keys, so that a text holding a comma
// stays whole. Where it stands in the file goes with it for the findings.
// The texts are views of the line, valid while the reader has the line in hand.
struct LineaClave {
    std::string_view clave;
    std::string_view resto;
    std::string_view escrito;        // the value exactly as written, trimmed
    const FicheroKSE* fichero = nullptr;
    size_t linea = 0;                // 1-based
    std::string_view registro;
    bool conComa = false;            // the line has a comma: it holds a key, not a keyword

    // The value up to a second comma, trimmed: a code written before a note.
    std::string_view Texto() const {
        const size_t otra = escrito.find(',');
        return otra == std::string_view::npos ? escrito : SinBlancos(escrito.substr(0, otra));
    }

    // The value of a numeric key; a value that is not a finite number within
    // single precision stops the import with where it stands.
    float Numero() const {
        if (!fichero) return 0;
        if (escrito.empty()) Rechaza("está vacío");
        double v;
        if (!fichero->CifraLeida(linea, escrito, v)) {
            if (!kse::EsNumeroEscrito(escrito)) Rechaza("no es un número");
            v = LeeNumero(escrito);
        }
        if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) Rechaza("excede el rango de los números del programa");
        return static_cast<float>(v);
    }
    // The same, within the bounds that make sense for the key.
    float Entre(double minimo, double maximo) const {
        const float v = Numero();
        if (fichero && (v < minimo || v > maximo))
            Rechaza("está fuera de los límites admisibles (de " + std::to_string(std::lround(minimo)) + " a " +
                    std::to_string(std::lround(maximo)) + ")");
        return v;
    }
    // Stops the import: the value as written and why it cannot be used.
    [[noreturn]] void Rechaza(const std::string& motivo) const {
        RechazaClave("el valor \"" + CitaDelFichero(escrito) + "\" " + motivo);
    }
    // Stops the import at this key for a reason that is not its value.
    [[noreturn]] void RechazaClave(const std::string& motivo) const {
        throw ErrorFicheroKSE("Dato no válido en el fichero ", fichero ? fichero->nombre : std::string(),
                              ", línea " + std::to_string(linea) + ", registro " + std::string(registro) +
                                  ", clave " + CitaDelFichero(clave) + ": " + motivo + ".");
    }
    // A whole number within the bounds the table of the key allows.
    int32_t Entero(int32_t minimo, int32_t maximo) const {
        // Rounded to the nearest, ties to even, as the work files take them.
        const double v = std::nearbyint(static_cast<double>(Numero()));
        if (!fichero) return 0;
        if (v < minimo || v > maximo)
            Rechaza("está fuera de los límites admisibles (de " + std::to_string(minimo) + " a " +
                    std::to_string(maximo) + ")");
        return static_cast<int32_t>(v);
    }
};

// Where a record opens, for what is wrong with the record as a whole.
struct SitioRegistro {
    const FicheroKSE* fichero = nullptr;
    size_t linea = 0;  // 1-based, the line of its keyword
    std::string_view registro;

    [[noreturn]] void Rechaza(const std::string& motivo) const {
        throw ErrorFicheroKSE("Registro no válido en el fichero ", fichero ? fichero->nombre : std::string(),
                              ", línea " + std::to_string(linea) + ", registro " + std::string(registro) + ": " +
                                  motivo + ".");
    }
};

// Numbers that name an element once each (nodes, bars, load cases): a second
// record with the same number would silently replace the first.
class NumerosUnicos {
public:
    // `que` with its article: "el nudo", "la barra".
    NumerosUnicos(std::string_view que, std::string_view clave) : que_(que), clave_(clave) {}
    void Anota(const SitioRegistro& r, int numero) {
        const auto [p, nuevo] = lineas_.emplace(numero, r.linea);
        if (!nuevo)
            r.Rechaza(std::string(que_) + " " + std::to_string(numero) + " ya está en el registro de la línea " +
                      std::to_string(p->second) + " (" + std::string(clave_) + " repetido)");
    }
    // Every number from 0 to the highest has its record: a missing one would
    // be made up with no data at all.
    void SinHuecos(const FicheroKSE& f, std::string_view registro) const {
        int esperado = 0;
        for (const auto& [n, linea] : lineas_) {
            if (n != esperado)
                throw ErrorFicheroKSE("Falta el registro " + std::string(registro) + " con " + std::string(clave_) + " " +
                                          std::to_string(esperado) + " en el fichero ",
                                      f.nombre, ": se numeran desde 0 sin huecos y el siguiente, " + std::string(clave_) +
                                                    " " + std::to_string(n) + ", está en la línea " +
                                                    std::to_string(linea) + ".");
            ++esperado;
        }
    }

private:
    std::string_view que_, clave_;
    std::map<int, size_t> lineas_;
};


inline std::string_view SinComillas(std::string_view t) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
    return t;
}

// A line of the file (trimmed as it was cut) cut at its commas, `c` its first
// comma (npos: none); every part is a view of `linea`.
inline LineaClave Divide(std::string_view linea, size_t c) {
    LineaClave l;
    const std::string_view t = linea;
    if (c == std::string_view::npos) {
        l.clave = t;
        return l;
    }
    l.conComa = true;
    l.clave = SinBlancos(t.substr(0, c));
    const std::string_view valor = t.substr(c + 1);
    l.escrito = SinBlancos(valor);
    l.resto = SinComillas(l.escrito);
    return l;
}

// "FIN" ends a record however it is written: blanks or lower case around it
// would otherwise swallow the records that follow into this one.
inline bool EsFin(std::string_view clave) {
    clave = SinBlancos(clave);
    return clave.size() == 3 && plataforma::IgualSinCaso(clave, "FIN");
}

inline ErrorFicheroKSE FinDentroDeRegistro(const FicheroKSE& f, std::string_view registro, size_t inicio) {
    return ErrorFicheroKSE("El fichero termina dentro del registro " + std::string(registro) + ", línea " +
                               std::to_string(inicio + 1) + ", sin su FIN: ",
                           f.nombre, ".");
}

// Every record the suite writes, read by the engine or not.
inline constexpr std::string_view kRegistrosConocidos[] = {
    "TITULO", "VARIABLE", "RESISTENCIAS", "COEFICIENTES", "PRECIOS", "OBSOLETO", "ERRORES", "TEMPERATURA", "NUDO",
    "COACCION", "CARGANUDO", "BARRA", "CARGA", "ESFUERZOTRANSVERSAL", "HIPOTESISCARGA", "COMBINACIONHIPOTESIS",
    "COMBINACIONSEGUNDOORDEN", "COMBINACIONPANDEO", "COMBINACIONDINAMICO", "ZAPATA", "FLECHASNUDOS",
    "IMPERFECCIONNUDO", "DATOS DE LA NAVE", "COEFICIENTESCORREAS", "GENERACIONDATOSNAVES", "CARGACORREA",
    "VIGACARRIL", "ACCIONESCLIMATICAS", "VISTA"};
// Of those, the records that belong to other parts of the suite: the engine
// passes them over on reading and its export does not write them.
inline constexpr std::string_view kRegistrosAjenos[] = {"ACCIONESCLIMATICAS", "VISTA"};
// A structure has at least one of these.
struct Seccion {
    std::string_view palabra;
    std::string_view queja;     // complaint label, the key follows it
    std::string_view etiqueta;  // failure label
    bool mayusculas = false;    // keys matched upper-cased, whatever their case in the file
    bool soloPrimero = false;   // the first record only
};

// The reading scheme shared by every section: a line equal to the keyword
// opens a record; `abre` sets its defaults; each key line goes to `clave`
// (false: an unknown key, one complaint); "FIN" ends it and `cierra` stores it.
// The lines are trimmed and no keyword has a comma, so the lines that open a
// record are those the file noted under the keyword.
inline bool EsRegistroConocido(std::string_view palabra) {
    return std::find(std::begin(kRegistrosConocidos), std::end(kRegistrosConocidos), palabra) !=
           std::end(kRegistrosConocidos);
}

using CierraRegistro = std::function<void(const SitioRegistro&)>;

// Keys that the suite's own writers give twice in one record: the engine's
// export writes Y24 of VARIABLE first with the first pass's value, then with
// the final one, which is the value read.
struct ClaveRepetible {
    std::string_view registro, clave;
};
inline constexpr ClaveRepetible kClavesRepetibles[] = {{"VARIABLE", "Y24"}};

inline bool PuedeRepetirse(std::string_view registro, std::string_view clave) {
    for (const ClaveRepetible& r : kClavesRepetibles)
        if (r.registro == registro && r.clave == clave) return true;
    return false;
}

// The keys one record has given, each with its line. A record has a few dozen
// keys: they are searched in order; past kEnLista keys (a title that carries
// other programs' keys) an index takes over the search.
// A key is kept as a view of its line of the file, which outlives the reading.
class ClavesVistas {
public:
    explicit ClavesVistas(bool sinCaso) : sinCaso_(sinCaso) {}
    void Limpia() {
        lista_.clear();
        indice_.clear();
    }
    // The line that gave `clave` before, or 0 when none did and it is noted as
    // given at `linea`. `clave` as the reader compares it (upper-cased in a
    // record whose keys are), `escrita` as the line has it.
    size_t Anota(std::string_view clave, std::string_view escrita, size_t linea) {
        if (lista_.size() < kEnLista) {
            for (const Vista& v : lista_)
                if (sinCaso_ ? plataforma::IgualSinCaso(v.escrita, clave) : v.escrita == clave) return v.linea;
            lista_.push_back({escrita, linea});
            return 0;
        }
        if (indice_.empty())
            for (const Vista& v : lista_)
                indice_.emplace(sinCaso_ ? plataforma::AMayusculas(v.escrita) : std::string(v.escrita), v.linea);
        const auto [p, nueva] = indice_.emplace(std::string(clave), linea);
        return nueva ? 0 : p->second;
    }

private:
    static constexpr size_t kEnLista = 64;
    struct Vista {
        std::string_view escrita;
        size_t linea = 0;
    };
    bool sinCaso_;
    std::vector<Vista> lista_;
    std::unordered_map<std::string, size_t> indice_;
};

// Each record is read whole or the file is refused where it goes wrong: a key
// that no reader takes, a key given twice (the second value would silently
// win), a record that runs into the next one for a lost FIN, a record that
// must be one and is there twice. `clave` takes each key line (false: a key
// the reader does not know) and the closing FIN; `abre` and `cierra`, when
// given, start and store each record.
template <class Clave>
void RecorreSeccion(const FicheroKSE& f, const Seccion& s, Quejas&, const std::function<void()>& abre, Clave&& clave,
                    const CierraRegistro& cierra) {
    const auto& L = f.lineas;
    const auto abren = f.aperturas.find(s.palabra);
    if (abren == f.aperturas.end()) return;
    const bool mayusculas = s.mayusculas;
    std::string claveMayusculas;
    ClavesVistas vistas(mayusculas);
    std::optional<size_t> primero;
    size_t leidas = 0;  // the lines before this one belong to a record already read
    for (const size_t i : abren->second) {
        if (i < leidas) continue;
        const SitioRegistro sitio{&f, i + 1, s.palabra};
        if (s.soloPrimero && primero)
            sitio.Rechaza("el fichero ya tiene este registro en la línea " + std::to_string(*primero) +
                          " y sólo puede tener uno");
        primero = i + 1;
        if (abre) abre();
        vistas.Limpia();
        size_t j = i + 1;
        for (;; ++j) {
            if (j >= L.size()) throw FinDentroDeRegistro(f, s.palabra, i);
            if (L[j].empty()) continue;
            LineaClave l = Divide(L[j], f.comas[j]);
            const std::string_view escrita = l.clave;
            if (mayusculas) {
                claveMayusculas.assign(l.clave);
                for (char& c : claveMayusculas) c = plataforma::Mayuscula(c);
                l.clave = claveMayusculas;
            }
            l.fichero = &f;
            l.linea = j + 1;
            l.registro = s.palabra;
            if (EsFin(l.clave)) {
                LineaClave fin;
                fin.clave = "FIN";
                clave(fin);
                break;
            }
            if (!l.conComa && EsRegistroConocido(L[j]))
                sitio.Rechaza("no tiene FIN: la línea " + std::to_string(j + 1) + " abre el registro " + std::string(L[j]) +
                              " dentro de él");
            if (const size_t antes = vistas.Anota(l.clave, escrita, j + 1); antes != 0 && !PuedeRepetirse(s.palabra, l.clave))
                l.RechazaClave("está repetida (la línea " + std::to_string(antes) + " ya le da valor)");
            if (!clave(l)) l.RechazaClave("el programa no conoce esta clave y su dato no se tendría en cuenta");
        }
        if (cierra) cierra(sitio);
        leidas = j + 1;
    }
}

// The first row of `clave` in a reader's table of keys; none when the table has none.
template <class Fila> const Fila* BuscaClave(std::span<const Fila> tabla, std::string_view clave) {
    for (const Fila& g : tabla)
        if (g.clave == clave) return &g;
    return nullptr;
}

// Whole-number keys: a value beyond the field is refused where it stands.
inline int16_t E16(const LineaClave& l, std::string_view) {
    return static_cast<int16_t>(l.Entero(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
inline int32_t E32(const LineaClave& l, std::string_view) {
    return l.Entero(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// The text form of a single as the design and hall tables keep it: " 250", "-.5".
inline std::string TextoSencillo(float v) { return TextoImpresion(v, 7); }

// Readers whose keys go straight to a place, one row per key.
template <class T> struct ClaveA {
    std::string_view clave;
    T* destino;
};

inline void LeeTextosDiseno(const FicheroKSE& f, const Seccion& s, std::initializer_list<ClaveA<std::string>> claves,
                     Quejas& q) {
    RecorreSeccion(f, s, q, {}, [&](const LineaClave& l) {
        if (l.clave == "FIN") return true;
        for (const auto& c : claves)
            if (l.clave == c.clave) {
                *c.destino = TextoSencillo(l.Numero());
                return true;
            }
        return false;
    }, {});
}

inline void LeeReales(const FicheroKSE& f, const Seccion& s, std::initializer_list<ClaveA<float>> claves, Quejas& q) {
    RecorreSeccion(f, s, q, {}, [&](const LineaClave& l) {
        if (l.clave == "FIN") return true;
        for (const auto& c : claves)
            if (l.clave == c.clave) {
                *c.destino = l.Numero();
                return true;
            }
        return false;
    }, {});
}

}  // namespace motor::EXPORTA::lectura
