/*
 * Reads a structure file made of keyword records into the tables of the import. FicheroKSE::Lee
 * loads the bytes and DeTexto cuts them into lines and notes where each line without a comma
 * stands; RecorreSeccion uses those notes to find the records of one keyword and hands their keys
 * to the callbacks of the reader that called it. Bad data mostly ends in an exception that names
 * the file, the line and the record, so a caller gets a whole table or none. The nodes have to be
 * read first, because supports and loads given by position are matched against them. Hall data
 * come before the crane runways, which write into the same array of texts.
 */
#include "engine/shell/LectoresKSE.h"

#include "engine/shell/AccesoTrabajo.h"
#include "engine/shell/Binario.h"
#include "engine/shell/EXPORTA.h"
#include "engine/shell/MENU1.h"
#include "model/ReconoceKSE.h"
#include "model/formato/CompruebaKSE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

namespace motor::EXPORTA {

// ---------------------------------------------------------------- lines and keys

FicheroKSE FicheroKSE::DeTexto(std::string_view b) {
    // Cuts the text into lines and builds the index by which records are found. "NUDO",
    // "NUMERO,0", "FIN" gives three lines and two index entries, NUDO at 0 and FIN at 2;
    // "NUMERO,0" has a comma and is left out of the index.
    FicheroKSE f;
    f.bytes = b;
    size_t inicio = 0;
    while (inicio < b.size()) {
        size_t fin = b.find('\n', inicio);
        // The last line may lack its newline: it then runs to the end of the text.
        if (fin == std::string_view::npos) fin = b.size();
        const std::string_view l = RecortaLineaKSE(b.substr(inicio, fin - inicio));
        // A keyword has no comma, so key lines are kept out of the index and a lookup touches just
        // the few lines that can open a record.
        if (!l.empty() && l.find(',') == std::string_view::npos) {
            auto a = f.aperturas.find(l);
            if (a == f.aperturas.end()) a = f.aperturas.emplace(std::string(l), std::vector<size_t>()).first;
            // Noted before the line itself is added, so the current size of lineas is the index
            // this line is about to get.
            a->second.push_back(f.lineas.size());
        }
        // Blank lines are kept too: the messages give index + 1 as the line number, which holds
        // just while no line is dropped.
        f.lineas.emplace_back(l);
        inicio = fin + 1;
    }
    return f;
}

namespace {

// Records of a kind beyond what one import can hold: the file is refused
// when the count passes, before the rest of a huge file is read.
struct LimiteRegistros {
    // Compared with the whole trimmed line, so a key line such as "NUDO,3" of a load is not
    // counted as a node record.
    std::string_view registro;
    // The count that is still accepted; the record after it raises the error.
    int maximo;
    const char* nombre;
};
// Elements are numbered from 0, so the last number plus one is how many fit.
constexpr LimiteRegistros kLimites[] = {{"NUDO", kUltimoNudo + 1, "nudos"}, {"BARRA", kUltimaBarra + 1, "barras"}};

// Counts records while the file is still being read. It looks at single lines and knows nothing of
// record bounds or FIN, which is enough to stop a file that is far too large; the exact checks
// come later in the readers.
class CuentaRegistros {
public:
    explicit CuentaRegistros(std::string nombre) : nombre_(std::move(nombre)) {}
    void Linea(std::string_view l) {
        // Counted before the test, so the number in the message is 1-based like those of the
        // readers.
        ++linea_;
        while (!l.empty() && static_cast<unsigned char>(l.back()) <= ' ') l.remove_suffix(1);
        while (!l.empty() && static_cast<unsigned char>(l.front()) <= ' ') l.remove_prefix(1);
        for (size_t k = 0; k < std::size(kLimites); ++k)
            if (l == kLimites[k].registro && ++cuenta_[k] > kLimites[k].maximo)
                throw ErrorFicheroKSE("El fichero ", nombre_,
                                      " tiene más de " + std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre +
                                          " (el registro " + std::string(kLimites[k].registro) + " de la línea " +
                                          std::to_string(linea_) + "): el programa calcula estructuras de hasta " +
                                          std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre + ".");
    }

private:
    std::string nombre_;
    size_t linea_ = 0;
    // One counter for each row of kLimites, at the same index.
    std::array<int, std::size(kLimites)> cuenta_{};
};

}  // namespace

// Returns nothing when the path is no regular file, which leaves that case to the caller. A file
// that is there but cannot be opened or read raises ErrorMotor, and one with too many records
// raises ErrorFicheroKSE before the rest is read.
std::optional<FicheroKSE> FicheroKSE::Lee(const std::filesystem::path& ruta) {
    // Passing the error code keeps is_regular_file from throwing: a path that cannot be examined
    // counts as no file.
    std::error_code ec;
    const std::filesystem::path real = BuscaSinCaso(ruta);
    if (!std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    // Binary mode hands over the bytes as they are, line ends included.
    std::FILE* a = std::fopen(real.c_str(), "rb");
    // errno is read at once, before another library call can change it.
    if (!a) throw ErrorMotor("ImportaKSE", CodigoDeSistema(errno, false));
    std::string bytes;
    CuentaRegistros cuenta(real.string());
    char bloque[65536];
    // The count may throw in the middle of the file, and append may run out of memory; the handle
    // is a plain FILE, so it has to be closed by hand before the exception goes on.
    try {
        // Start of the first line not yet counted. It outlives the block loop, so a line split
        // between two blocks of 65536 bytes waits for its newline and is counted once, whole.
        size_t inicio = 0;
        for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, a)) > 0;) {
            bytes.append(bloque, n);
            // Only lines that end in a newline are counted here. A last line without one cannot
            // hold a complete record, since nothing follows it.
            for (size_t fin; (fin = bytes.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
                cuenta.Linea(std::string_view(bytes).substr(inicio, fin - inicio));
        }
    } catch (...) {
        std::fclose(a);
        throw;
    }
    // The error flag must be asked for before fclose, after which the handle is no longer valid.
    // fread returns 0 both at the end and on failure, and this flag tells them apart.
    const bool bien = !std::ferror(a);
    std::fclose(a);
    if (!bien) throw ErrorMotor("ImportaKSE", CodigoError::ErrorAcceso);
    FicheroKSE f = DeTexto(bytes);
    // DeTexto knows the text alone; the name is added here because the refusals of the readers
    // quote it.
    f.nombre = real.string();
    return f;
}

// Upper-cases the key and leaves the value alone: "numero,Abc" becomes "NUMERO,Abc". A line
// without a comma comes back trimmed in its own case, so "fin" stays "fin" and is recognised by
// EsFin instead.
std::string NormalizaLinea(std::string_view linea) {
    std::string t = Recorta(linea);
    const size_t coma = t.find(',');
    if (coma == std::string::npos) return t;
    return plataforma::AMayusculas(t.substr(0, coma)) + t.substr(coma);
}

namespace {

// One key line cut at its commas: field 1 the key, field 2 the value (as text
// and, when the key is numeric, as the single it reads as), and the whole text
// after the first comma for the text keys, so that a text holding a comma
// stays whole. Where it stands in the file goes with it for the findings.
struct LineaClave {
    // For the line DESCRIPCION,"a,b" the parts are: clave DESCRIPCION, escrito "a,b" with its
    // quotes, resto a,b without them, and texto "a, cut at the second comma.
    std::string clave;
    std::string texto;
    std::string resto;
    std::string escrito;             // the value exactly as written, trimmed
    // Null marks a line that does not come from a file, as the FIN that RecorreSeccion makes up.
    // Numero and Entero then give 0 instead of refusing an empty value.
    const FicheroKSE* fichero = nullptr;
    size_t linea = 0;                // 1-based
    std::string_view registro;

    // The value of a numeric key; a value that is not a finite number within
    // single precision stops the import with where it stands.
    float Numero() const {
        // A made-up line has no value to check.
        if (!fichero) return 0;
        // The empty value is tested first so that it gets its own message and not "no es un
        // número".
        if (escrito.empty()) Rechaza("está vacío");
        if (!kse::EsNumeroEscrito(escrito)) Rechaza("no es un número");
        const double v = LeeNumero(escrito);
        // The bound is the largest finite single. It is tested on the double, because converting a
        // larger one to float would not give a usable number.
        if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) Rechaza("excede el rango de los números del programa");
        return static_cast<float>(v);
    }
    // The same, within the bounds that make sense for the key.
    float Entre(double minimo, double maximo) const {
        // Both bounds are admitted. Numero has already refused text and overflow, so just the
        // range is left to test.
        const float v = Numero();
        if (fichero && (v < minimo || v > maximo))
            Rechaza("está fuera de los límites admisibles (de " + std::to_string(std::lround(minimo)) + " a " +
                    std::to_string(std::lround(maximo)) + ")");
        return v;
    }
    // Stops the import: the value as written and why it cannot be used.
    [[noreturn]] void Rechaza(const std::string& motivo) const {
        RechazaClave("el valor \"" + escrito + "\" " + motivo);
    }
    // Stops the import at this key for a reason that is not its value.
    [[noreturn]] void RechazaClave(const std::string& motivo) const {
        // Every refusal of a key ends here, Rechaza included, so file, line, record and key are
        // worded in one place. The file may be null, hence the guard.
        throw ErrorFicheroKSE("Dato no válido en el fichero ", fichero ? fichero->nombre : std::string(),
                              ", línea " + std::to_string(linea) + ", registro " + std::string(registro) +
                                  ", clave " + clave + ": " + motivo + ".");
    }
    // A whole number within the bounds the table of the key allows.
    int32_t Entero(int32_t minimo, int32_t maximo) const {
        // Rounded to the nearest, ties to even, as the work files take them.
        const double v = std::nearbyint(static_cast<double>(Numero()));
        if (!fichero) return 0;
        // Compared as double, before the cast: a value outside int32_t must not reach static_cast,
        // where the result would be undefined.
        if (v < minimo || v > maximo)
            Rechaza("está fuera de los límites admisibles (de " + std::to_string(minimo) + " a " +
                    std::to_string(maximo) + ")");
        return static_cast<int32_t>(v);
    }
};

// Where a record opens, for what is wrong with the record as a whole.
struct SitioRegistro {
    // Made by RecorreSeccion for each record and handed to the closing callback, which by then has
    // no key line left to point at.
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
    // emplace leaves an existing entry untouched, so on a repeat p still holds the line of the
    // first record and the message can name both places.
    void Anota(const SitioRegistro& r, int numero) {
        const auto [p, nuevo] = lineas_.emplace(numero, r.linea);
        if (!nuevo)
            r.Rechaza(std::string(que_) + " " + std::to_string(numero) + " ya está en el registro de la línea " +
                      std::to_string(p->second) + " (" + std::string(clave_) + " repetido)");
    }
    // Every number from 0 to the highest has its record: a missing one would
    // be made up with no data at all.
    void SinHuecos(const FicheroKSE& f, std::string_view registro) const {
        // The map runs in ascending order, so the first number that differs from the counter shows
        // the first gap. With 0, 1 and 3, the counter is 2 when 3 comes up and record 2 is
        // reported as missing. With no records there is nothing to refuse.
        int esperado = 0;
        for (const auto& [n, linea] : lineas_) {
            // This relies on the readers having refused negative numbers before Anota; a negative
            // one would be taken for a gap at 0.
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
    // Views, not strings: what is passed to the constructor has to outlive the object. The readers
    // pass literals.
    std::string_view que_, clave_;
    // Number to the line where its record opens. The order of the map matters to SinHuecos,
    // whatever order the file has.
    std::map<int, size_t> lineas_;
};

// Takes off one pair of quotes, and that when both ends have one. The length test keeps a single
// quote character, which is first and last at once, from being cut as a pair.
std::string SinComillas(std::string t) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
    return t;
}

// Cuts a line at its first comma for the key and at its second for texto. "X, 1.5, m" gives the
// key X, escrito "1.5, m" and texto "1.5". The file, line number and record are filled in by
// RecorreSeccion.
LineaClave Divide(std::string_view linea, bool mayusculas) {
    LineaClave l;
    const std::string t = Recorta(linea);
    const size_t coma = t.find(',');
    l.clave = Recorta(std::string_view(t).substr(0, coma));
    if (mayusculas) l.clave = plataforma::AMayusculas(l.clave);
    // A line without a comma is all key. Its value stays empty, so a numeric key written that way
    // is refused by Numero as empty.
    if (coma == std::string::npos) return l;
    l.escrito = Recorta(std::string_view(t).substr(coma + 1));
    l.resto = SinComillas(l.escrito);
    const size_t otra = t.find(',', coma + 1);
    // Without a second comma the length is npos, that is, the rest of the line.
    l.texto = Recorta(std::string_view(t).substr(coma + 1, otra == std::string::npos ? std::string::npos : otra - coma - 1));
    return l;
}

// "FIN" ends a record however it is written: blanks or lower case around it
// would otherwise swallow the records that follow into this one.
bool EsFin(std::string_view clave) { return plataforma::IgualSinCaso(Recorta(clave), "FIN"); }

// Builds the error and leaves the throw to the caller. inicio is the index of the opening line,
// counted from 0, hence the + 1.
ErrorFicheroKSE FinDentroDeRegistro(const FicheroKSE& f, std::string_view registro, size_t inicio) {
    return ErrorFicheroKSE("El fichero termina dentro del registro " + std::string(registro) + ", línea " +
                               std::to_string(inicio + 1) + ", sin su FIN: ",
                           f.nombre, ".");
}

// Every record the suite writes, read by the engine or not.
constexpr std::string_view kRegistrosConocidos[] = {
    "TITULO", "VARIABLE", "RESISTENCIAS", "COEFICIENTES", "PRECIOS", "OBSOLETO", "ERRORES", "TEMPERATURA", "NUDO",
    "COACCION", "CARGANUDO", "BARRA", "CARGA", "ESFUERZOTRANSVERSAL", "HIPOTESISCARGA", "COMBINACIONHIPOTESIS",
    "COMBINACIONSEGUNDOORDEN", "COMBINACIONPANDEO", "COMBINACIONDINAMICO", "ZAPATA", "FLECHASNUDOS",
    "IMPERFECCIONNUDO", "DATOS DE LA NAVE", "COEFICIENTESCORREAS", "GENERACIONDATOSNAVES", "CARGACORREA",
    "VIGACARRIL", "ACCIONESCLIMATICAS", "VISTA"};
// Of those, the records that belong to other parts of the suite: the engine
// passes them over on reading and its export does not write them.
constexpr std::string_view kRegistrosAjenos[] = {"ACCIONESCLIMATICAS", "VISTA"};
// A structure has at least one of these.
struct Seccion {
    // Looked up as it stands, so the keyword in the file must match it in case as well; the two
    // flags below act on key lines, not on this one.
    std::string_view palabra;
    std::string_view queja;     // complaint label, the key follows it
    std::string_view etiqueta;  // failure label
    bool mayusculas = false;    // keys upper-cased
    bool normaliza = false;     // every line through NormalizaLinea
    bool soloPrimero = false;   // the first record only
};

// The reading scheme shared by every section: a line equal to the keyword
// opens a record; `abre` sets its defaults; each key line goes to `clave`
// (false: an unknown key, one complaint); "FIN" ends it and `cierra` stores it.
// The lines are trimmed and no keyword has a comma, so the lines that open a
// record are those the file noted under the keyword, with or without
// NormalizaLinea.
bool EsRegistroConocido(std::string_view palabra) {
    // Exact comparison with the list. RecorreSeccion uses it to tell a record that opens too early
    // from a key nobody knows.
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
// A pair listed here is exempt from the refusal of repeated keys, and the last value in the file
// stands. Add one just when a writer really repeats the key.
constexpr ClaveRepetible kClavesRepetibles[] = {{"VARIABLE", "Y24"}};

bool PuedeRepetirse(std::string_view registro, std::string_view clave) {
    for (const ClaveRepetible& r : kClavesRepetibles)
        if (r.registro == registro && r.clave == clave) return true;
    return false;
}

// Each record is read whole or the file is refused where it goes wrong: a key
// that no reader takes, a key given twice (the second value would silently
// win), a record that runs into the next one for a lost FIN, a record that
// must be one and is there twice.
void RecorreSeccion(const FicheroKSE& f, const Seccion& s, Quejas&, const std::function<void()>& abre,
                    const std::function<bool(const LineaClave&)>& clave, const CierraRegistro& cierra) {
    const auto& L = f.lineas;
    const auto abren = f.aperturas.find(s.palabra);
    // A section that is not in the file is no error: no callback runs, and the caller's values
    // stay as they were set before the call.
    if (abren == f.aperturas.end()) return;
    std::optional<size_t> primero;
    size_t leidas = 0;  // the lines before this one belong to a record already read
    for (const size_t i : abren->second) {
        if (i < leidas) continue;
        const SitioRegistro sitio{&f, i + 1, s.palabra};
        // With this flag a second record is refused, not skipped. The test comes before `abre`, so
        // the values already read are not reset on the way out.
        if (s.soloPrimero && primero)
            sitio.Rechaza("el fichero ya tiene este registro en la línea " + std::to_string(*primero) +
                          " y sólo puede tener uno");
        primero = i + 1;
        // The readers of single records pass {} for a callback they do not need, which makes an
        // empty std::function; calling it would throw, hence the tests here and before `cierra`.
        if (abre) abre();
        // Made anew for each record: a key may come back in the next record, but not twice in this
        // one. It keeps the line of the first appearance for the message.
        std::map<std::string, size_t, std::less<>> vistas;
        size_t j = i + 1;
        for (;; ++j) {
            // Running out of lines means the FIN is missing. Nothing has gone to `cierra` yet, so
            // the cut record is not stored by it.
            if (j >= L.size()) throw FinDentroDeRegistro(f, s.palabra, i);
            // Blank lines inside a record are allowed, and j still counts them, so the line
            // numbers stay right.
            if (L[j].empty()) continue;
            // Both flags end in upper-case keys when there is a comma; on a line without one, just
            // mayusculas changes the case.
            LineaClave l = Divide(s.normaliza ? NormalizaLinea(L[j]) : L[j], s.mayusculas);
            // From here on the line can say where it stands; a fichero that is not null also turns
            // on the checks in Numero and Entero.
            l.fichero = &f;
            l.linea = j + 1;
            l.registro = s.palabra;
            // Tested before the keyword and repeat checks. The readers get a fresh line whose key
            // is exactly "FIN", however the file wrote it, so they can compare plainly; their
            // answer to it is not used.
            if (EsFin(l.clave)) {
                LineaClave fin;
                fin.clave = "FIN";
                clave(fin);
                break;
            }
            if (L[j].find(',') == std::string::npos && EsRegistroConocido(L[j]))
                sitio.Rechaza("no tiene FIN: la línea " + std::to_string(j + 1) + " abre el registro " + L[j] +
                              " dentro de él");
            // Comes before `clave`, so the second value does not reach its field. A repeat that
            // PuedeRepetirse admits goes on and overwrites the first.
            if (const auto [p, nueva] = vistas.emplace(l.clave, j + 1); !nueva && !PuedeRepetirse(s.palabra, l.clave))
                l.RechazaClave("está repetida (la línea " + std::to_string(p->second) + " ya le da valor)");
            // A reader that gets a new key must answer true for it, or files that carry the key
            // stop being importable.
            if (!clave(l)) l.RechazaClave("el programa no conoce esta clave y su dato no se tendría en cuenta");
        }
        // Reached after FIN alone, so what is stored here is a complete record. Checks that need
        // several keys belong in this callback, since the keys may come in any order.
        if (cierra) cierra(sitio);
        // j is the line of FIN, so the next record may open on the line right after it.
        leidas = j + 1;
    }
}

// Whole-number keys: a value beyond the field is refused where it stands.
int16_t E16(const LineaClave& l, std::string_view) {
    // Refuses what lies outside -32768 to 32767 before the cast, which would otherwise wrap.
    // Fractions are rounded by Entero: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int16_t>(l.Entero(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
int32_t E32(const LineaClave& l, std::string_view) {
    return l.Entero(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// The text form of a single as the design and hall tables keep it: " 250", "-.5".
std::string TextoSencillo(float v) { return TextoImpresion(v, 7); }

// Readers whose keys go straight to a place, one row per key.
template <class T> struct ClaveA {
    std::string_view clave;
    // Belongs to the caller and is written through during the walk, so it has to live until
    // RecorreSeccion returns.
    T* destino;
};

// Reads number keys into slots of a text table. Each value is checked as a number and written back
// in the program's own form, so the slot does not keep the user's spelling. A slot whose key is
// missing keeps the text it had.
void LeeTextosDiseno(const FicheroKSE& f, const Seccion& s, std::initializer_list<ClaveA<std::string>> claves,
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

// The same scheme for plain singles: the value goes straight into its field, and a field without
// its key keeps what the caller put there.
void LeeReales(const FicheroKSE& f, const Seccion& s, std::initializer_list<ClaveA<float>> claves, Quejas& q) {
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

}  // namespace

// Runs the structure check over the whole text, not over the cut lines. A result means a finding,
// whose two halves are set around the file name; no result lets the import go on.
void CompruebaEstructura(const FicheroKSE& f, Quejas&, bool dibujo) {
    if (const auto r = kse::CompruebaKSE(f.bytes, {dibujo})) throw ErrorFicheroKSE(r->antes, f.nombre, r->despues);
}

// Collects, byte for byte, the records of the file that the engine does not handle. From "VISTA",
// "A,1", "FIN", "NUDO" and so on it returns the first three lines with their line ends and nothing
// of NUDO. It works on the raw text because lineas has lost its blanks and line ends.
std::string RegistrosAjenos(std::string_view b) {
    std::string r;
    std::optional<size_t> abierto;  // where the record being passed began
    bool ajeno = false;
    for (size_t inicio = 0; inicio < b.size();) {
        size_t fin = b.find('\n', inicio);
        // Moved past the newline, so that a copied record includes the line end of its FIN.
        fin = fin == std::string_view::npos ? b.size() : fin + 1;
        std::string_view t = b.substr(inicio, fin - inicio);
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
        if (abierto) {
            // The text before a comma is compared, the same reading of FIN that RecorreSeccion
            // gets through Divide.
            if (EsFin(t.substr(0, t.find(',')))) {
                // Copied once its FIN is found; a record still open at the end of the text adds
                // nothing.
                if (ajeno) r.append(b.substr(*abierto, fin - *abierto));
                abierto.reset();
            }
        } else if (!t.empty() && t.find(',') == std::string_view::npos && !EsFin(t)) {
            // Any line without a comma opens a record here, known keyword or not. Records of no
            // interest must be followed to their FIN as well, or a line inside them could pass for
            // an opening.
            abierto = inicio;
            ajeno = std::find(std::begin(kRegistrosAjenos), std::end(kRegistrosAjenos), t) != std::end(kRegistrosAjenos);
        }
        inicio = fin;
    }
    return r;
}

// ---------------------------------------------------------------- header and general data

VariablesModelo LeeVariables(const FicheroKSE& f, DatosGenerales& d, Quejas& q) {
    // Fills the general data through a table from key name to a small function that stores the
    // value. The functions hold references to d, r and the locals, so the table must not outlive
    // this call. Apart from H6, a field whose key is missing keeps the value it came with.
    VariablesModelo r;
    r.encontrado = true;
    // Zero stands for "not given" until the record is read; see the last lines of the function.
    d.H6 = 0;
    constexpr std::string_view et = "LeeVariables";
    std::map<std::string, std::function<void(const LineaClave&)>, std::less<>> claves;
    auto real = [&](std::string_view k, float& campo) { claves[std::string(k)] = [&campo](const LineaClave& l) { campo = l.Numero(); }; };
    auto entero = [&](std::string_view k, int16_t& campo) { claves[std::string(k)] = [&campo, et](const LineaClave& l) { campo = E16(l, et); }; };
    auto texto = [&](std::string_view k, std::string& campo) { claves[std::string(k)] = [&campo](const LineaClave& l) { campo = l.resto; }; };
    // Accepts a key and drops its value. Without an entry the key would be unknown and the whole
    // file refused.
    auto acepta = [&](std::string_view k) { claves[std::string(k)] = [](const LineaClave&) {}; };
    entero("VERSION", r.VERSION);
    entero("ESTRUCTURAESPACIAL", r.ESTRUCTURAESPACIAL);
    real("N0", d.N0); real("N1", d.N1); real("N5", d.N5); real("H6", d.H6); real("H3", d.H3); real("H1", d.H1);
    claves["N7"] = [&d, et](const LineaClave& l) { d.N7 = E32(l, et); };
    real("T1", d.T1); texto("C8", d.C8); texto("C9", d.C9); real("D", d.D); real("D1", d.D1);
    entero("T7", d.T7);
    real("Y20", d.Y20); real("Y21", d.Y21); real("Y22", d.Y22); real("Y23", d.Y23); real("Y24", d.Y24);
    // Stored through E32 because the helper above is for int16_t fields.
    entero("NumeroDeTablaDeMaterialGeneral", d.NUMERODETABLADEMATERIALGENERAL);
    // The keys of this record are compared in the case they are written in, so both spellings need
    // an entry. They share a field, and as different keys they do not count as a repeat.
    entero("NUMERODETABLADEMATERIALGENERAL", d.NUMERODETABLADEMATERIALGENERAL);
    real("Y18", d.Y18); acepta("Y26"); real("Y28", d.Y28); real("Y29", d.Y29); real("Y30", d.Y30);
    acepta("Y919"); real("Y90", d.Y90); real("Y920", d.Y920); real("CXZ", d.CXZ);
    texto("CC1", d.CC1); texto("CC2", d.CC2); texto("CC3", d.CC3); real("CC4", d.CC4); real("CC5", d.CC5);
    entero("CC6", d.CC6); real("CC7", d.CC7); real("CC8", d.CC8); real("CC9", d.CC9);
    // The keys are numbered from 1 and the arrays from 0: number 1 goes to DD[0] and number 9 to
    // DD[8].
    for (int i = 0; i < 9; ++i) {
        real(Nombre("DD", i + 1), d.DD[i]);
        texto(Nombre("ES", i + 1), d.ES[i]);
        texto(Nombre("RES", i + 1), d.RES[i]);
    }
    entero("PESOPROPIO", d.PESOPROPIO);
    // Whatever whole number the file has is reduced to -1 for true or 0 for false.
    claves["API"] = [&d, et](const LineaClave& l) { d.API = DaLogico(E16(l, et)) ? -1 : 0; };
    // The calculation method: MODOCALCULO, or the older SEGUNDOORDEN where a file has only that.
    std::optional<int16_t> modo, segundoOrden;
    claves["SEGUNDOORDEN"] = [&segundoOrden, et](const LineaClave& l) { segundoOrden = E16(l, et); };
    claves["MODOCALCULO"] = [&modo, et](const LineaClave& l) { modo = E16(l, et); };
    entero("CLASEDESERVICIO", d.CLASEDESERVICIO);
    entero("FECHADIA", d.FECHADIA); entero("FECHAMES", d.FECHAMES); entero("FECHAANO", d.FECHAANO);
    entero("FUEGO", r.FUEGO); entero("DURACIONFUEGO", r.DURACIONFUEGO); entero("BETA0FUEGO", r.BETA0FUEGO);
    texto("COEFICIENTESCOMBINACIONESPESOPROPIO", d.COEFICIENTESCOMBINACIONESPESOPROPIO);
    claves["FIN"] = [](const LineaClave&) {};

    RecorreSeccion(f, {"VARIABLE", "LeeVariables : ", et, false, false, true}, q, {}, [&](const LineaClave& l) {
        // One lookup decides both whether the key is known and what is done with it; false makes
        // RecorreSeccion refuse the key.
        auto c = claves.find(l.clave);
        if (c == claves.end()) return false;
        c->second(l);
        return true;
    }, {});
    // Covers a missing H6 and one written as 0 alike: both end as 1.
    if (d.H6 == 0) d.H6 = 1;
    // Decided after the whole record, so the order of the two keys does not matter. With
    // SEGUNDOORDEN 1 and MODOCALCULO 2 the result is 2; with neither, the field keeps its earlier
    // value.
    if (modo || segundoOrden) d.MODOCALCULO = modo ? *modo : *segundoOrden;
    return r;
}

// Takes the heading out of two records, without touching the general data. Both passes answer true
// to every key, so an unknown key does not stop it, though a repeated key, a lost FIN or a second
// record still does.
Titulo LeeTituloImport(const FicheroKSE& f) {
    Titulo t;
    Quejas ninguna;
    RecorreSeccion(f, {"TITULO", "", "LeeTituloImport", false, false, true}, ninguna, {}, [&](const LineaClave& l) {
        // Two names for one field; if a file has both, the later line stands.
        if (l.clave == "NOMBRE" || l.clave == "DESCRIPCION") t.titulo = l.resto;
        else if (l.clave == "PROGRAMA") t.programa = l.resto;
        return true;
    }, {});
    // This goes over the same record as LeeVariables but picks out a single key; it is cheap,
    // because the index leads straight to the record.
    RecorreSeccion(f, {"VARIABLE", "", "LeeTituloImport", false, false, true}, ninguna, {}, [&](const LineaClave& l) {
        if (l.clave == "ESTRUCTURAESPACIAL") t.espacial = E16(l, "LeeTituloImport");
        return true;
    }, {});
    return t;
}

// ---------------------------------------------------------------- design values

void LeeResistencias(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    // The strengths go to odd slots and the first coefficients to the even ones beside them, so
    // the slot numbers here and in the next readers have to be kept in step. HORMIGON is slot 1
    // here, 2 in COEFICIENTES and 11 in PRECIOS.
    LeeTextosDiseno(f, {"RESISTENCIAS", "LeeResistencias : ", "LeeResistencias", false, false, true},
                    {{"HORMIGON", &t[1]}, {"ACERO", &t[3]}, {"TERRENO", &t[5]}}, q);
}

void LeeCoeficientes(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"COEFICIENTES", "LeeCoeficientes : ", "LeeCoeficientes", false, false, true},
                    {{"HORMIGON", &t[2]}, {"ACERO", &t[4]}, {"ROZAMIENTO", &t[6]}, {"ACCIONES", &t[7]},
                     {"VUELCO", &t[8]}, {"DESLIZAMIENTO", &t[9]}}, q);
}

void LeePrecios(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"PRECIOS", "LeePrecios : ", "LeePrecios", false, false, true},
                    {{"EXCAVACION", &t[10]}, {"HORMIGON", &t[11]}, {"ACERO", &t[12]}, {"PORTICO", &t[13]},
                     {"CORREAS", &t[14]}, {"VIGACARRIL", &t[15]}}, q);
}

void LeeObsoleto(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"OBSOLETO", "LeeObsoleto : ", "LeeObsoleto", false, false, true},
                    {{"OPCIONGENERALZAPATAS", &t[16]}}, q);
}

std::array<float, 3> LeeErrores(const FicheroKSE& f, Quejas& q) {
    // Starts at zero, so a missing record or key gives 0 for that value.
    std::array<float, 3> t{};
    LeeReales(f, {"ERRORES", "LeeErrores : ", "LeeErrores", false, false, true},
              {{"X", &t[0]}, {"Y", &t[1]}, {"MOMENTO", &t[2]}}, q);
    return t;
}

RegistroTemperatura LeeImportTemperatura(const FicheroKSE& f, Quejas& q) {
    RegistroTemperatura t;
    RecorreSeccion(f, {"TEMPERATURA", "LeeImportTemperatura : ", "ImportaKSE", false, false, true}, q, {},
                   [&](const LineaClave& l) {
        // COEFICIENTE is accepted but its value is not read; the final branch lets it and FIN pass
        // and reports anything else as unknown.
        if (l.clave == "GRADOS") t.VALOR = l.Numero();
        else if (l.clave == "HIPOTESIS") t.HIPOTESIS = E16(l, "ImportaKSE");
        else return l.clave == "COEFICIENTE" || l.clave == "FIN";
        return true;
    }, {});
    return t;
}

// ---------------------------------------------------------------- nodes

namespace {
// Plane restraint codes in their spatial form.
int32_t CodigoEspacial(int32_t c) {
    // Each listed code maps to a fixed six-digit or five-digit one, for example 110 to 111000. A
    // code that is not in the list goes through unchanged.
    switch (c) {
        case 111: return 111111;
        case 110: return 111000;
        case 100: return 100000;
        case 10: return 10000;
        default: return c;
    }
}
// An absolute tolerance for each coordinate: 2.000004 matches 2, 2.00002 does not. Coordinates
// read from text and stored as singles need not be equal to the last digit.
bool Coinciden(float a, float b) { return std::fabs(a - b) < 1e-5f; }
// Linear search by position. Of several nodes at one point the lowest number is returned, and -1
// when there is none. It stops at the shorter of the given count and the table.
int BuscaNudo(const std::vector<NudoImportado>& nudos, int cuantos, float x, float y, float z) {
    for (int n = 0; n < cuantos && n < static_cast<int>(nudos.size()); ++n)
        if (Coinciden(nudos[n].X, x) && Coinciden(nudos[n].Y, y) && Coinciden(nudos[n].Z, z)) return n;
    return -1;
}
}  // namespace

// Fills the table by node number and returns how many nodes there are. Records may come in any
// order; because gaps and repeats are refused, the count equals the number of records.
int LeeNudosCAD(const FicheroKSE& f, ModoLectura m, std::vector<NudoImportado>& nudos, Quejas& q) {
    constexpr std::string_view et = "LeeNudosCAD";
    // Grown to the highest number read, not to the table's bound: filling
    // the whole table on every import cost more than reading a small frame.
    nudos.clear();
    int mayor = -1;
    // -1 means that NUMERO has not been read yet. It is reset for each record, or a record without
    // the key would take the number of the one before.
    int numero = -1;
    NumerosUnicos numeros("el nudo", "NUMERO");
    NudoImportado n;
    static constexpr std::array<std::string_view, 6> kMuelles{"COACCIONX", "COACCIONY", "COACCIONZ",
                                                              "COACCIONMX", "COACCIONMY", "COACCIONMZ"};
    RecorreSeccion(f, {"NUDO", "LeeNudos :", et, true}, q, [&] { n = {}; numero = -1; }, [&](const LineaClave& l) {
        if (l.clave == "NUMERO") {
            numero = E16(l, et);
            if (numero > kUltimoNudo)
                l.Rechaza("pasa del último nudo que el programa calcula (" + std::to_string(kUltimoNudo) + ")");
            if (numero < 0) l.Rechaza("no es un número de nudo (van desde 0)");
        }
        else if (l.clave == "X") n.X = l.Entre(-kCoordenadaMaxima, kCoordenadaMaxima);
        else if (l.clave == "Y") n.Y = l.Entre(-kCoordenadaMaxima, kCoordenadaMaxima);
        else if (l.clave == "Z") n.Z = l.Entre(-kCoordenadaMaxima, kCoordenadaMaxima);
        else if (l.clave == "TIPOCOACCION") n.TIPOCOACCION = E32(l, et);
        else if (l.clave == "FIN") return true;
        else {
            // The position of the key in kMuelles is also the index in muelles, so the order of
            // that list must not change.
            for (size_t k = 0; k < kMuelles.size(); ++k)
                if (l.clave == kMuelles[k]) {
                    n.muelles[k] = l.Numero();
                    return true;
                }
            return false;
        }
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del nudo");
        numeros.Anota(sitio, numero);
        // Translated at the close, when the code has been read wherever it stood in the record.
        if (m.Traduce()) n.TIPOCOACCION = CodigoEspacial(n.TIPOCOACCION);
        // Grows just as far as this number needs. Entries skipped over stay at their defaults
        // until their record comes, or until SinHuecos refuses the file.
        if (static_cast<size_t>(numero) >= nudos.size()) nudos.resize(static_cast<size_t>(numero) + 1);
        nudos[numero] = n;
        mayor = std::max<int>(mayor, numero);
    });
    // Can be judged only after the last record, since a lower number may come later in the file.
    // The table must not be used before this has passed.
    numeros.SinHuecos(f, "NUDO");
    return mayor + 1;
}

// Puts the support codes of separate records on nodes already read, found by position. It has to
// run after LeeNudosCAD and with its count. A coordinate left out counts as 0.
void LeeCoaccionesCAD(const FicheroKSE& f, int cuantos, std::vector<NudoImportado>& nudos, Quejas& q) {
    int16_t tipo = 0;
    float x = 0, y = 0, z = 0;
    RecorreSeccion(f, {"COACCION", "LeeCoaccion :", "ImportaKSE"}, q, [&] { tipo = 0; x = y = z = 0; },
                   [&](const LineaClave& l) {
        if (l.clave == "TIPO") tipo = E16(l, "ImportaKSE");
        else if (l.clave == "X") x = l.Numero();
        else if (l.clave == "Y") y = l.Numero();
        else if (l.clave == "Z") z = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        const int n = BuscaNudo(nudos, cuantos, x, y, z);
        // A support on no node would vanish from the structure.
        if (n < 0)
            sitio.Rechaza("no hay ningún nudo en el punto (" + Recorta(TextoImpresion(x, 7)) + ", " +
                          Recorta(TextoImpresion(y, 7)) + ", " + Recorta(TextoImpresion(z, 7)) + ") de la coacción");
        nudos[n].TIPOCOACCION = tipo;
    });
}

// Builds one load record for each node, loaded or not, and fills in the loads by load case. Unlike
// the other readers, a load that cannot be placed does not stop the import: it is left out and
// told in hallazgos. The nodes must have been read.
void LeeCargaNudoCAD(const FicheroKSE& f, int cuantos, const std::vector<NudoImportado>& nudos,
                     std::vector<RegistroCargasNudo>& cargas, Quejas& q, Quejas& hallazgos) {
    constexpr std::string_view et = "LeeCargaNudoCAD";
    // The clamp keeps a negative or excessive count from reaching the allocation.
    cargas.assign(static_cast<size_t>(std::clamp(cuantos, 0, kUltimoNudo + 1)), {});
    for (size_t n = 0; n < cargas.size(); ++n) cargas[n].NUDO = static_cast<int16_t>(n);
    struct Valores {
        // -9999 means that the record names no node and the position decides. An explicit negative
        // number is thus still told apart from a missing key.
        int16_t nudo = -9999, hipotesis = 0;
        // A position far from any sensible structure: were the default 0, a load without node or
        // coordinates would land on a node at the origin.
        float x = -1e10f, y = -1e10f, z = -1e10f;
        float cx = 0, cy = 0, cz = 0, intensidad = 0, angulo = 0, momento = 0, mx = 0, my = 0, mz = 0;
    } v;
    RecorreSeccion(f, {"CARGANUDO", "LeeCargaNudo :", et}, q, [&] { v = {}; }, [&](const LineaClave& l) {
        // Built for each line, but just a list of addresses inside v; v is reset in place, so the
        // addresses stay good.
        const ClaveA<float> reales[] = {{"X", &v.x}, {"Y", &v.y}, {"Z", &v.z}, {"CX", &v.cx}, {"CY", &v.cy},
                                        {"CZ", &v.cz}, {"INTENSIDAD", &v.intensidad}, {"ANGULO", &v.angulo},
                                        {"MOMENTO", &v.momento}, {"MOMENTOX", &v.mx}, {"MOMENTOY", &v.my},
                                        {"MOMENTOZ", &v.mz}};
        if (l.clave == "NUDO") { v.nudo = E16(l, et); return true; }
        if (l.clave == "HIPOTESIS") { v.hipotesis = E16(l, et); return true; }
        if (l.clave == "FIN") return true;
        for (const auto& r : reales)
            if (l.clave == r.clave) { *r.destino = l.Numero(); return true; }
        return false;
    }, [&](const SitioRegistro& sitio) {
        int n = v.nudo;
        // The number has priority; the coordinates are used when there is no NUDO key.
        if (n == -9999) n = BuscaNudo(nudos, cuantos, v.x, v.y, v.z);
        // An intensity other than 0 replaces CX, CY and CZ, even if the record gives them.
        // Intensity 10 at 90 degrees gives CX 0 and CY 10.
        if (v.intensidad != 0) {
            // Degrees to radians, with the constant given to nine significant figures.
            const double a = v.angulo * 0.0174532925;
            v.cx = static_cast<float>(v.intensidad * std::cos(a));
            v.cy = static_cast<float>(v.intensidad * std::sin(a));
            // The cosine of 90 degrees does not come out as exactly 0; with intensity 10 it leaves
            // about 0.00000002, which would pass as a real load in the test for all zeros and in
            // the results.
            if (std::fabs(v.cx) < 1e-5f) v.cx = 0;
            if (std::fabs(v.cy) < 1e-5f) v.cy = 0;
            v.cz = 0;
        }
        // The order of the components is that of the first index of CARGAS. MOMENTO and MOMENTOZ
        // act about the same axis and are added: 5 and 2 give 7.
        const float c[kComponentes] = {v.cx, v.cy, v.cz, v.mx, v.my, v.momento + v.mz};
        // A load of nothing is dropped without a notice, before its node is checked: there is
        // nothing to lose.
        if (std::all_of(std::begin(c), std::end(c), [](float x) { return x == 0; })) return;
        // The file counts load cases from 0 here; the user knows them from 1.
        const std::string cual = " en la hipótesis " + std::to_string(v.hipotesis + 1) + " (registro CARGANUDO, línea " +
                                 std::to_string(sitio.linea) + ")";
        // A load that no node takes would vanish from the results without a word.
        if (n < 0 && v.nudo == -9999) {
            hallazgos.push_back("La carga" + cual + " no está sobre ningún nudo de la estructura. Revísela.");
            return;
        }
        // Both limits matter: the table's bound and the real number of nodes, as n is used as an
        // index into cargas below.
        if (n < 0 || n > kUltimoNudo || n >= cuantos) {
            q.push_back("LeeCargaNudo :NUDO " + std::to_string(n) + " no existe, carga no importada");
            hallazgos.push_back("La carga del nudo " + std::to_string(n) + cual +
                                " no es posible, ya que la estructura no tiene ese nudo. Revísela.");
            return;
        }
        // Load cases count from 0 here, so the number is an index as it stands, unlike in the bar
        // loads, where they start at 1.
        if (v.hipotesis < 0 || v.hipotesis >= kRanurasCargasNudo) {
            hallazgos.push_back("La carga del nudo " + std::to_string(n) + cual + " no es posible: las hipótesis van de 1 a " +
                                std::to_string(kHipotesis) + ". Revísela.");
            return;
        }
        RegistroCargasNudo& r = cargas[n];
        r.NUDO = static_cast<int16_t>(n);
        // First index the component, second the load case.
        for (int j = 0; j < kComponentes; ++j) r.CARGAS[j][v.hipotesis] = c[j];
    });
}

// ---------------------------------------------------------------- bars

namespace {

// One BARRA key: the field it fills, converted by the field's own type.
using PonBarra = void (*)(RegistroBarra&, const LineaClave&);
// One function per field, made by the compiler from the pointer to the member. The field's own
// type chooses the check, so a field changed from int16_t to int32_t in the record gets the wider
// range without a change in the table.
template <auto Campo> void Pon(RegistroBarra& b, const LineaClave& l) {
    auto& campo = b.*Campo;
    using T = std::remove_reference_t<decltype(campo)>;
    if constexpr (std::is_same_v<T, int16_t>) campo = E16(l, "LeeBarraKSE");
    else if constexpr (std::is_same_v<T, int32_t>) campo = E32(l, "LeeBarraKSE");
    else campo = static_cast<T>(l.Numero());
}
// Flags are kept as -1 or 0, whatever whole number the file uses for true.
template <auto Campo> void PonBandera(RegistroBarra& b, const LineaClave& l) {
    b.*Campo = DaLogico(E16(l, "LeeBarraKSE")) ? -1 : 0;
}
// A section dimension (mm): no piece is negative or deeper than the bound.
template <auto Campo> void PonDimension(RegistroBarra& b, const LineaClave& l) {
    b.*Campo = l.Entre(0, kDimensionMaxima);
}
// For keys that are accepted but not kept: the value is not even checked as a number.
void Nada(RegistroBarra&, const LineaClave&) {}

struct ClaveBarra {
    std::string_view clave;
    PonBarra pon;
};
using B = RegistroBarra;
// A key not handled in LeeBarraKSE itself has to be here, or the file is refused. Some rows share
// a field or fill two: PFLECHA and PFLECHATOTAL both set the total, and REFUERZO sets PREFI and
// PREFD, so the later line of the file stands. ELIGEPANDEOY ends as 0 whatever is written.
const ClaveBarra kClavesBarra[] = {
    {"MENOR", Pon<&B::MENOR>}, {"MAYOR", Pon<&B::MAYOR>}, {"ANULA", PonBandera<&B::ANULA>},
    {"ARTICULACION", Pon<&B::ARTICULACION>}, {"GRUPO", Pon<&B::GRUPO>}, {"SEPPERF", Pon<&B::SEPPERF>},
    {"TIPO", Pon<&B::TIPO>}, {"TAMANO", Pon<&B::TAMANO>},
    {"REFUERZO", [](B& b, const LineaClave& l) { b.PREFI = b.PREFD = E16(l, "LeeBarraKSE"); }},
    {"SEPPRES", Pon<&B::SEPPRES>}, {"LARGOPRESILLA", Pon<&B::LARGOPRESILLA>},
    {"ALTOPRESILLA", Pon<&B::ALTOPRESILLA>}, {"ESPESORPRESILLA", Pon<&B::ESPESORPRESILLA>},
    {"PREFI", Pon<&B::PREFI>}, {"PREFD", Pon<&B::PREFD>}, {"TIREFI", Pon<&B::TIREFI>}, {"TIREFD", Pon<&B::TIREFD>},
    {"PEX", Pon<&B::PEX>}, {"PEY", Pon<&B::PEY>},
    {"LPLATABI", Pon<&B::LPLATABI>}, {"APLATABI", Pon<&B::APLATABI>}, {"EPLATABI", Pon<&B::EPLATABI>},
    {"LPLATABD", Pon<&B::LPLATABD>}, {"APLATABD", Pon<&B::APLATABD>}, {"EPLATABD", Pon<&B::EPLATABD>},
    {"ATADOI", Pon<&B::ATADOI>}, {"ATADOD", Pon<&B::ATADOD>},
    {"PFLECHA", Pon<&B::PFLECHATOTAL>}, {"PFLECHATOTAL", Pon<&B::PFLECHATOTAL>},
    {"PFLECHAVARIABLE", Pon<&B::PFLECHAVARIABLE>}, {"PCONTRAFLECHA", Pon<&B::PCONTRAFLECHA>},
    {"BETA", Pon<&B::BETA>}, {"CEPIVI", Nada}, {"BAYONE", Nada}, {"PUNETFIN", Nada}, {"FLECHANETA", Nada},
    {"PUFIN", Nada},
    {"AREA", Pon<&B::AREA>}, {"INERCIA", Pon<&B::INERCIA>}, {"LONGITUD", Pon<&B::LONGITUD>},
    {"SENO", Pon<&B::SENO>}, {"COSENO", Pon<&B::COSENO>},
    {"CODIGOMATERIAL", [](B& b, const LineaClave& l) { b.MATERIAL.CODIGOMATERIAL = E16(l, "LeeBarraKSE"); }},
    {"RELACIONHMAXHMIN", Pon<&B::RELACIONHMAXHMIN>}, {"BARRATAMANOFIJO", PonBandera<&B::BARRATAMANOFIJO>},
    {"ELIGEPANDEOZ", PonBandera<&B::ELIGEPANDEOZ>},
    {"ELIGEPANDEOY", [](B& b, const LineaClave&) { b.ELIGEPANDEOY = 0; }},
    {"CODIGOFUERANORMA", Pon<&B::CODIGOFUERANORMA>}, {"CANTO", PonDimension<&B::CANTO>}, {"ANCHO", PonDimension<&B::ANCHO>},
    {"ARRIOSTRAMIENTO", Pon<&B::ARRIOSTRAMIENTO>}, {"VUELCO", Pon<&B::VUELCO>},
    {"COEFICIENTEC1VUELCO", Pon<&B::COEFICIENTEC1VUELCO>}, {"PIEZADOBLEMADERA", Pon<&B::PIEZADOBLEMADERA>},
    {"TIPOCONECTORMADERA", Pon<&B::TIPOCONECTORMADERA>}, {"UNIONCONECTORESMADERA", Pon<&B::UNIONCONECTORESMADERA>},
    {"LONGITUDCONECTORESMADERA", Pon<&B::LONGITUDCONECTORESMADERA>},
    {"ALTURACONECTORESMADERA", Pon<&B::ALTURACONECTORESMADERA>},
    {"ESPESORCONECTORESMADERA", Pon<&B::ESPESORCONECTORESMADERA>}, {"TIPOCANTOMADERA", Pon<&B::TIPOCANTOMADERA>},
    {"CANTOMAYORMADERA", PonDimension<&B::CANTOMAYORMADERA>}, {"CANTOMENORMADERA", PonDimension<&B::CANTOMENORMADERA>},
    {"BORDETRACCIONADOMADERA", Pon<&B::BORDETRACCIONADOMADERA>}, {"TIPOVERTICEMADERA", Pon<&B::TIPOVERTICEMADERA>},
    {"RADIOINTERIORMADERA", Pon<&B::RADIOINTERIORMADERA>}, {"ESPESORLAMINAMADERA", Pon<&B::ESPESORLAMINAMADERA>},
    {"ANGULOVERTICEMADERA", Pon<&B::ANGULOVERTICEMADERA>}, {"NUDOVERTICEMADERA", Pon<&B::NUDOVERTICEMADERA>},
    {"CLASECURVATURAMADERA", Pon<&B::CLASECURVATURAMADERA>}, {"VOLUMENVERTICEMADERA", Pon<&B::VOLUMENVERTICEMADERA>},
    {"CARASAFECTADASFUEGO", Pon<&B::CARASAFECTADASFUEGO>},
    {"DURACIONRECUBRIMIENTOFUEGO", Pon<&B::DURACIONRECUBRIMIENTOFUEGO>},
};

// The words a file may use for CLASE and the number each stands for.
struct ClaseBarra {
    std::string_view palabra;
    int16_t clase;
};
constexpr ClaseBarra kClases[] = {{"PILAR", 1}, {"VIGA", 2}, {"C.ALMA", 3}, {"C.SUP", 4}, {"C.INF", 5}};

// 3 is both ends of the pair together: 10000 for 1 plus 10 for 2 gives 10010. Other values, 0
// included, pass unchanged. Comparing singles with == is exact here because small whole numbers
// have no rounding.
float ArticulacionEspacial(float a) {
    if (a == 1) return 10000;
    if (a == 2) return 10;
    if (a == 3) return 10010;
    return a;
}

}  // namespace

// Fills the table by bar number and returns the count, under the same rules as the nodes: any
// order, no repeats, no gaps. The record is gathered in b and moved to its place at FIN.
int LeeBarraKSE(const FicheroKSE& f, ModoLectura m, std::vector<RegistroBarra>& barras, Quejas& q) {
    constexpr std::string_view et = "LeeBarraKSE";
    barras.clear();  // grown to the highest number read
    int mayor = -1;
    int32_t numero = -9999;
    NumerosUnicos numeros("la barra", "NUMERO");
    RegistroBarra b;
    RecorreSeccion(f, {"BARRA", "LeeBarraCAD :", et}, q, [&] {
        numero = -9999;
        b = {};
        // These two are 1 when the file has no key for them; the rest of the record starts from
        // the defaults of its type.
        b.COEFICIENTEC1VUELCO = 1;
        b.RELACIONHMAXHMIN = 1;
    }, [&](const LineaClave& l) {
        if (l.clave == "FIN") return true;
        if (l.clave == "NUMERO") {
            numero = E16(l, et);
            if (numero > kUltimaBarra)
                l.Rechaza("pasa de la última barra que el programa calcula (" + std::to_string(kUltimaBarra) + ")");
            if (numero < 0) l.Rechaza("no es un número de barra (van desde 0)");
            return true;
        }
        // Cut at 100 bytes; a longer text is shortened, not refused.
        if (l.clave == "LUMBRIX") { b.LUMBRIX = l.resto.substr(0, 100); return true; }
        // The words are compared first. Anything else must be a number, so a misspelt word is
        // refused as not being one; 0 leaves the class at its default.
        if (l.clave == "CLASE") {
            // The class is written as its word or as its number.
            for (const ClaseBarra& c : kClases)
                if (l.texto == c.palabra) {
                    b.CLASE = c.clase;
                    return true;
                }
            if (l.Numero() != 0) b.CLASE = E16(l, et);
            return true;
        }
        for (const ClaveBarra& c : kClavesBarra)
            if (l.clave == c.clave) {
                c.pon(b, l);
                return true;
            }
        return false;
    }, [&](const SitioRegistro& sitio) {
        // From here on MENOR is not greater than MAYOR, in whichever order the file names the two
        // nodes.
        if (b.MAYOR < b.MENOR) std::swap(b.MENOR, b.MAYOR);
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO de la barra");
        numeros.Anota(sitio, numero);
        if (static_cast<size_t>(numero) >= barras.size()) barras.resize(static_cast<size_t>(numero) + 1);
        RegistroBarra& r = barras[numero];
        // Sets up the place first, so that `anterior` holds the initial values of the fields the
        // file cannot give. The assignment of b then overwrites everything, and those fields are
        // put back one by one. A new field without a key in the file has to be added to that list.
        InicializaBarra(r);
        const RegistroBarra anterior = r;
        r = b;
        // What the record carries no key for stays as it was.
        r.TRABAJO6 = anterior.TRABAJO6;
        r.TRABAJO44 = anterior.TRABAJO44;
        r.TRABAJO96 = anterior.TRABAJO96;
        r.TRABAJO124 = anterior.TRABAJO124;
        r.TRABAJO128 = anterior.TRABAJO128;
        r.TRABAJO166 = anterior.TRABAJO166;
        r.TRABAJO170 = anterior.TRABAJO170;
        r.TRABAJO234 = anterior.TRABAJO234;
        // Of the material the file gives just the code. It is set aside so that the rest of
        // MATERIAL can come from the initialised record.
        const int32_t codigo = b.MATERIAL.CODIGOMATERIAL;
        r.MATERIAL = anterior.MATERIAL;
        r.MATERIAL.CODIGOMATERIAL = codigo;
        r.NUMERO = static_cast<int16_t>(numero);
        // Done on the stored copy, after the whole record is known.
        if (m.Traduce()) r.ARTICULACION = ArticulacionEspacial(r.ARTICULACION);
        mayor = std::max<int>(mayor, numero);
    });
    numeros.SinHuecos(f, "BARRA");
    return mayor + 1;
}

// ---------------------------------------------------------------- loads

int32_t LeeCargaCAD(const FicheroKSE& f, std::vector<RegistroCargaBarra>& cargas, Quejas& q) {
    // Appends the loads in file order and returns the index of the last one, not the count: three
    // loads give 2 and none gives -1.
    constexpr std::string_view et = "LeeCargaCAD";
    cargas.clear();
    int32_t ultima = -1;
    RegistroCargaBarra c;
    // Kept apart from the record until FIN, where it is copied to ANGULO before the components are
    // worked out.
    float angulo = 0;
    // Each record from its own defaults: a key it lacks never takes the previous record's value.
    RecorreSeccion(f, {"CARGA", "LeeCarga :", et}, q, [&] { c = {}; c.BARRA = -9999; angulo = 0; }, [&](const LineaClave& l) {
        if (l.clave == "BARRA") {
            c.BARRA = E16(l, et);
            if (c.BARRA < 0) l.Rechaza("no es un número de barra (van desde 0)");
        } else if (l.clave == "HIPOTESIS") {
            // A load on no load case would be dropped from every combination.
            c.HIPOTESIS = static_cast<int16_t>(l.Entero(1, kHipotesis));
        } else if (l.clave == "TIPO") c.TIPO = E16(l, et);
        else if (l.clave == "INTENSIDAD") c.INTENSIDAD = l.Numero();
        else if (l.clave == "ANGULO") angulo = l.Numero();
        else if (l.clave == "DISTANCIA") c.DISTANCIA = l.Numero();
        else if (l.clave == "LAP") c.LAP = l.Numero();
        else if (l.clave == "EJE") c.EJE = E16(l, et);
        else if (l.clave == "PROCEDENCIA") c.PROCEDENCIA = E16(l, et);
        else if (l.clave == "CX") c.CX = l.Numero();
        else if (l.clave == "CY") c.CY = l.Numero();
        else if (l.clave == "CZ") c.CZ = l.Numero();
        else if (l.clave == "PORCENTAJEDISTANCIA" || l.clave == "PORCENTAJELAP") E16(l, et);
        else return l.clave == "ANGULOLOCAL" || l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        // -9999 from the defaults and a negative number can both be caught as "less than 0", and
        // the second was refused at its own line already.
        if (c.BARRA < 0) sitio.Rechaza("falta la clave BARRA de la carga");
        // The key admits values from 1 up, so 0 here can only mean that it was missing.
        if (c.HIPOTESIS == 0) sitio.Rechaza("falta la clave HIPOTESIS de la carga");
        // ultima + 1 is the index this load would get, compared with the last index there is.
        if (ultima + 1 > kUltimaCargaBarra)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kUltimaCargaBarra + 1) + " cargas en barras");
        c.ANGULO = angulo;
        constexpr double kGrado = std::numbers::pi / 180;
        // Components win over intensity and angle when at least one is not 0. Magnitudes are added
        // so that opposite signs do not cancel: 5 and -5 give 10, not 0.
        if (std::fabs(c.CX) + std::fabs(c.CY) + std::fabs(c.CZ) == 0) {
            c.CX = static_cast<float>(c.INTENSIDAD * std::sin(c.ANGULO * kGrado));
            c.CY = static_cast<float>(c.INTENSIDAD * std::cos(c.ANGULO * kGrado));
        } else {
            c.INTENSIDAD = std::sqrt(c.CX * c.CX + c.CY * c.CY);
            c.ANGULO = static_cast<float>(std::atan2(c.CY, c.CX) / kGrado);
        }
        cargas.push_back(c);
        ++ultima;
    });
    return ultima;
}

// Returns the records in file order. Only the bar is required; the load case is not checked
// against a range here.
std::vector<EsfuerzoTransversal> LeeEsftranCAD(const FicheroKSE& f, Quejas& q) {
    std::vector<EsfuerzoTransversal> t;
    EsfuerzoTransversal e;
    RecorreSeccion(f, {"ESFUERZOTRANSVERSAL", "LeeEsftranCAD : ", "ImportaKSE"}, q, [&] { e = {}; e.BARRA = -9999; },
                   [&](const LineaClave& l) {
        if (l.clave == "BARRA") e.BARRA = E16(l, "ImportaKSE");
        else if (l.clave == "HIPOTESIS") e.HIPOTESIS = E16(l, "ImportaKSE");
        else if (l.clave == "AXIL") e.AXIL = l.Numero();
        else if (l.clave == "MENOR") e.MENOR = l.Numero();
        else if (l.clave == "MAYOR") e.MAYOR = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (e.BARRA < 0) sitio.Rechaza("falta la clave BARRA del esfuerzo");
        // Tested before the append, so the list can reach the maximum but not pass it.
        if (static_cast<int>(t.size()) >= kMaximoEsfuerzosTransversales)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoEsfuerzosTransversales) +
                          " esfuerzos transversales");
        t.push_back(e);
    });
    return t;
}

// Empties the table and fills it by load case number. Repeats are refused, but gaps are allowed: a
// number without its record keeps the blank entry.
void LeeHipotesisCargaKSE(const FicheroKSE& f, SIMPLIF::TablaHipotesis& t, Quejas& q) {
    constexpr std::string_view et = "LeeHipotesisCargaKSE";
    t = {};
    int numero = -1;
    NumerosUnicos numeros("el caso de carga", "NUMERO");
    RegistroHipotesis h;
    RecorreSeccion(f, {"HIPOTESISCARGA", "LeeHipotesisCargaKSE :", et, false, true}, q, [&] { numero = -1; h = {}; },
                   [&](const LineaClave& l) {
        if (l.clave == "NUMERO") numero = l.Entero(0, kUltimaHipotesis);
        else if (l.clave == "DESCRIPCION") h.DESCRIPCION = l.resto;
        else if (l.clave == "VALOR") h.VALOR = E16(l, et);
        else if (l.clave == "DURACION") h.DURACION = E16(l, et);
        else if (l.clave == "CATEGORIA") h.CATEGORIA = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del caso de carga");
        numeros.Anota(sitio, numero);
        // The description has a fixed length: a shorter one is filled with blanks and a longer one
        // is cut.
        h.DESCRIPCION.resize(kLargoDescripcionHipotesis, ' ');
        t[numero] = h;
    });
}

// Reads the factors of first-order or second-order combinations, chosen by modo, one factor per
// record. It returns the highest combination that has a factor other than 0, or 0 if there is
// none. The table is not cleared here, so factors without a record stay as the caller left them.
int16_t LeeCombiCad(const FicheroKSE& f, int16_t modo, TablaCombinaciones& t, Quejas& q) {
    constexpr std::string_view et = "ErrLeeCombiCad";
    int16_t combinacion = 0, hipotesis = 0, mayor = 0;
    float coeficiente = 0;
    std::map<std::pair<int, int>, size_t> vistas;  // a factor given twice: the second would silently win
    RecorreSeccion(f, {modo == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN", "LeeCombiCAD : ", et}, q,
                   [&] { combinacion = hipotesis = 0; coeficiente = 0; }, [&](const LineaClave& l) {
        // Starts at 1, which leaves 0 free to mean "key missing" at the close.
        if (l.clave == "COMBINACION") combinacion = static_cast<int16_t>(l.Entero(1, kHipotesis));
        else if (l.clave == "HIPOTESIS") hipotesis = static_cast<int16_t>(l.Entero(1, kHipotesis));
        else if (l.clave == "COEFICIENTE") coeficiente = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (combinacion == 0) sitio.Rechaza("falta la clave COMBINACION");
        if (hipotesis == 0) sitio.Rechaza("falta la clave HIPOTESIS");
        // Keyed by combination and load case together, since either number alone repeats in a
        // normal file.
        if (const auto [p, nueva] = vistas.emplace(std::pair{combinacion, hipotesis}, sitio.linea); !nueva)
            sitio.Rechaza("la combinación " + std::to_string(combinacion) + " ya da un coeficiente a la hipótesis " +
                          std::to_string(hipotesis) + " en la línea " + std::to_string(p->second));
        // Row by load case, column by combination, both moved from 1-based to 0-based: combination
        // 2 with load case 1 goes to [0][1].
        t.COEFICIENTES[hipotesis - 1][combinacion - 1] = coeficiente;
        // A combination whose factors are all 0 does not raise the result.
        if (coeficiente != 0) mayor = std::max(mayor, combinacion);
    });
    return mayor;
}

namespace {
// Shared by the buckling and dynamic selections: each record names one combination, which is
// marked with 1 in the row. Marks are set but not cleared, so the row must come in with the state
// wanted for the rest.
void LeeSeleccion(const FicheroKSE& f, std::string_view palabra, std::string_view queja, std::string_view et,
                  std::array<int32_t, kRanurasHipotesis>& fila, Quejas& q) {
    int16_t combinacion = 0;
    RecorreSeccion(f, {palabra, queja, et}, q, [&] { combinacion = 0; }, [&](const LineaClave& l) {
        if (l.clave == "COMBINACION") combinacion = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        // A record with 0, or without the key, selects nothing and is passed over; other numbers
        // outside the range are refused.
        if (combinacion == 0) return;
        if (combinacion < 1 || combinacion > kHipotesis)
            sitio.Rechaza("la combinación " + std::to_string(combinacion) + " no existe: van de 1 a " +
                          std::to_string(kHipotesis));
        fila[combinacion - 1] = 1;
    });
}
}  // namespace

void LeePandeoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q) {
    LeeSeleccion(f, "COMBINACIONPANDEO", "LeePandeoKSE : ", "LeePandeoKSE", t.PANDEO, q);
}

void LeeDinamicoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q) {
    LeeSeleccion(f, "COMBINACIONDINAMICO", "LeeDinamicoKSE : ", "LeeDinamicoKSE", t.DINAMICO, q);
}

// ---------------------------------------------------------------- footings, deflections, imperfections

std::vector<RegistroPlacaZapata> LeeZapataCAD(const FicheroKSE& f, Quejas& q) {
    constexpr std::string_view et = "ImportaKSE";
    std::vector<RegistroPlacaZapata> t;
    RegistroPlacaZapata p;
    int16_t nudo = -9999;
    float depe = 0;
    using P = RegistroPlacaZapata;
    // A row ties a key to the member it fills. All these members are float, so whether the key
    // needs a whole number cannot be seen from the type and is told by `entero`.
    struct ClaveZapata {
        std::string_view clave;
        float P::*campo;
        bool entero;
    };
    static const ClaveZapata kClaves[] = {
        {"LZX", &P::LZX, false}, {"LZY", &P::LZY, false}, {"HZ", &P::HZ, false}, {"HTIERRA", &P::HTIERRA, false},
        {"DEP", &P::DEP, false}, {"P1", &P::P1, false}, {"DP1", &P::DP1, false}, {"BULON", &P::BULON, false},
        {"AUTODIMENSIONANULAPLACA", &P::OPCIONPLACAZAPATA, true},
        {"BARRAPATRON", &P::BARRAPATRON, true}, {"GRUPOPLACA", &P::GRUPOPLACA, true},
        {"POSICIONPLACA", &P::POSICIONPLACA, true}, {"GIRAEJESPLACAPILAR", &P::GIRAEJESPLACAPILAR, true},
        {"DESPLAZAPLACA", &P::DESPLAZAPLACA, true}, {"BPOPLACA", &P::BPOPLACA, true},
        {"HPOPLACA", &P::HPOPLACA, true}, {"EPOPLACA", &P::EPOPLACA, true}, {"NRAOPLACA", &P::NRAOPLACA, true},
        {"DIAMOPLACA", &P::DIAMOPLACA, true}, {"LANCOPLACA", &P::LANCOPLACA, true}, {"ECPLACA", &P::ECPLACA, true},
        {"ALTURACARTELA", &P::ALTURACARTELA, true}, {"NRTOPLACA", &P::NRTOPLACA, true},
        {"DIAMOTPLACA", &P::DIAMOTPLACA, true}, {"LANCOTPLACA", &P::LANCOTPLACA, true},
        {"ARTICULACIONPLACA", &P::ARTICULACIONPLACA, true}, {"MODELOPLACA", &P::MODELOPLACA, true},
        {"OPCIONZAPATA", &P::OPCIONZAPATA, true}, {"GRUPOZAPATA", &P::GRUPOZAPATA, true},
        {"RELACIONLARGOANCHOZAPATA", &P::RELACIONLARGOANCHOZAPATA, false},
        {"ALTURAMINIMAZAPATA", &P::ALTURAMINIMAZAPATA, false}, {"DIMENSIONYPILAR", &P::DIMENSIONYPILAR, false},
        {"DIMENSIONZPILAR", &P::DIMENSIONZPILAR, false}, {"DISTANCIAROTULA", &P::DISTANCIAROTULA, false},
        {"PESOPLACA", &P::PESOPLACA, false}, {"PESOCARTELAS", &P::PESOCARTELAS, false},
        {"PESOANCLAJESPRINCIPALES", &P::PESOANCLAJESPRINCIPALES, false},
        {"PESOANCLAJESTRANSVERSALES", &P::PESOANCLAJESTRANSVERSALES, false},
        {"AIE", &P::AIE, false}, {"ASSE", &P::ASSE, false}, {"AYIE", &P::AYIE, false}, {"AYSE", &P::AYSE, false},
        {"ESPESORCARTELASPLACABASEARTICULADA", &P::ESPESORCARTELASPLACABASEARTICULADA, false},
        {"ESPESORCARTELASPILARARTICULADO", &P::ESPESORCARTELASPILARARTICULADO, false},
        {"DIAMETROCARTELASPLACABASEARTICULADA", &P::DIAMETROCARTELASPLACABASEARTICULADA, false},
        {"DIAMETROCARTELASPILARARTICULADO", &P::DIAMETROCARTELASPILARARTICULADO, false},
        {"PROLONGACIONCARTELASPLACABASEARTICULADA", &P::PROLONGACIONCARTELASPLACABASEARTICULADA, false},
        {"PROLONGACIONCARTELASPILARARTICULADO", &P::PROLONGACIONCARTELASPILARARTICULADO, false},
    };
    // Each record from its own defaults: a key it lacks never takes the previous record's value.
    RecorreSeccion(f, {"ZAPATA", "LeeZapataCAD :", et, true}, q, [&] {
        nudo = -9999;
        p = {};
        // Values for a record that lacks the keys AUTODIMENSIONANULAPLACA and
        // RELACIONLARGOANCHOZAPATA; the other fields start from the defaults of the type.
        p.OPCIONPLACAZAPATA = 2;
        p.RELACIONLARGOANCHOZAPATA = 1;
        depe = 0;
    }, [&](const LineaClave& l) {
        if (l.clave == "NUDO") { nudo = E16(l, et); return true; }
        if (l.clave == "DESPLAZAMIENTOPLACAZAPATA") return true;  // the field is DEPE's
        if (l.clave == "DEPE") { depe = l.Numero(); return true; }
        // Passed over: the plate option is AUTODIMENSIONANULAPLACA's; the rest, keys of older files.
        for (const char* k : {"CX", "CY", "OPCIONPLACAZAPATA", "LCPLACA", "CARTELASPLACABASEARTICULADA",
                              "PLACASSUPERIORESBASEARTICULADA", "FIN"})
            if (l.clave == k) return true;
        for (const ClaveZapata& c : kClaves)
            if (l.clave == c.clave) {
                // A whole-number key goes through E16 even though the field is float, so 2.4 is
                // stored as 2 and a value beyond 16 bits is refused.
                p.*c.campo = c.entero ? E16(l, et) : l.Numero();
                return true;
            }
        return false;
    }, [&](const SitioRegistro& sitio) {
        if (nudo < 0) sitio.Rechaza("falta la clave NUDO de la zapata");
        if (static_cast<int>(t.size()) >= kMaximoZapatas)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoZapatas) + " zapatas");
        // The node and DEPE are held outside p while reading and put into it here, just before the
        // copy is appended.
        p.NUDO = nudo;
        p.DESPLAZAMIENTOPLACAZAPATA = depe;
        t.push_back(p);
    });
    return t;
}

// Returns the deflection limits of nodes in file order. Only NUDO is required.
std::vector<FlechaNudoLibre> LeeDefnupgImport(const FicheroKSE& f, Quejas& q) {
    constexpr std::string_view et = "LeeDefnupgImport";
    std::vector<FlechaNudoLibre> t;
    FlechaNudoLibre r;
    float contraflecha = 0;
    RecorreSeccion(f, {"FLECHASNUDOS", "LeeDefnupg :", et}, q, [&] {
        r = {};
        r.NUDO = -9999;
        // 3 stands for any direction that is not written as X or Y, so a missing key and another
        // letter give the same result.
        r.DIRECCION = 3;
        contraflecha = 0;
    }, [&](const LineaClave& l) {
        if (l.clave == "NUDO") r.NUDO = E16(l, et);
        else if (l.clave == "DESPLAZAMIENTO") r.DESPLAZAMIENTO = l.Numero();
        else if (l.clave == "DESPLAZAMIENTOVARIABLE") r.DESPLAZAMIENTOVARIABLE = l.Numero();
        else if (l.clave == "DIRECCION") r.DIRECCION = l.texto == "X" ? 1 : l.texto == "Y" ? 2 : 3;
        else if (l.clave == "MENOR") r.MENOR = E16(l, et);
        else if (l.clave == "MAYOR") r.MAYOR = E16(l, et);
        else if (l.clave == "BARRA") r.BARRA = E16(l, et);
        else if (l.clave == "CONTRAFLECHA") contraflecha = l.Numero();
        else if (l.clave == "CRITERIO") r.CRITERIO = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (r.NUDO < 0) sitio.Rechaza("falta la clave NUDO del límite de flecha");
        // Read as a number with decimals but stored whole, so the conversion is made once, at the
        // close.
        r.CONTRAFLECHA = AEntero32(contraflecha, {et});
        t.push_back(r);
    });
    return t;
}

// Returns a table by node number with an entry for each node, its imperfection zero or given. It
// has one entry more than the count, so even a structure without nodes yields a table that is not
// empty.
std::vector<ImperfeccionNudo> LeeDefectoNudosImport(const FicheroKSE& f, int cuantos, Quejas& q) {
    constexpr std::string_view et = "LeeDefectoNudosImport";
    std::vector<ImperfeccionNudo> t(static_cast<size_t>(std::max(cuantos, 0)) + 1);
    for (size_t n = 0; n < t.size(); ++n) t[n].NUDO = static_cast<int16_t>(n);
    int16_t numero = -1;
    ImperfeccionNudo r;
    RecorreSeccion(f, {"IMPERFECCIONNUDO", "LeeDefectosNudos :", et, true}, q, [&] { r = {}; numero = -1; },
                   [&](const LineaClave& l) {
        // The first limit is the program's; whether this structure has the node is checked at the
        // close.
        if (l.clave == "NUMERO") numero = static_cast<int16_t>(l.Entero(0, kUltimoNudo));
        else if (l.clave == "X") r.DX = l.Numero();
        else if (l.clave == "Y") r.DY = l.Numero();
        else if (l.clave == "Z") r.DZ = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del nudo");
        // This keeps the index below inside the table.
        if (numero >= cuantos) sitio.Rechaza("la estructura no tiene el nudo " + std::to_string(numero));
        r.NUDO = numero;
        t[numero] = r;
    });
    return t;
}

// ---------------------------------------------------------------- hall, purlins, crane runway

void LeeImportNavtip(const FicheroKSE& f, TextosNaveImport& t, float& pesoCubierta, Quejas& q) {
    // Slots 1 to 50 are emptied even when the file has no hall record. LeeVigaCarrilKSE writes
    // slots 3, 6, 17 and those from 21 up in an array of the same type, so on a shared array it
    // has to run after this reader, or its values would be wiped.
    for (int i = 1; i <= 50; ++i) t[i].clear();
    // Key and slot of the texts. These are numbers and go through TextoSencillo; those of the next
    // table are kept as written, without their quotes.
    static constexpr std::pair<std::string_view, int> kNumeros[] = {
        {"TIPOSECCION", 1}, {"SEPARACION", 2}, {"LUZAPOYOS", 3}, {"FLECHACORREA", 4}, {"TIRANTILLAS", 5},
        {"VANOS", 6}, {"ALTURACUMBRERA", 7}, {"ANGULOFALDONES", 8}, {"ALTURAPAREDES", 9}, {"LUZ", 10},
        {"PESOMATERIALCUBIERTA", 11}, {"ALTITUD", 12}};
    static constexpr std::pair<std::string_view, int> kTextos[] = {
        {"ZONAEOLICA", 13}, {"SITUACION", 14}, {"HUECOS", 15}, {"POSICION", 16}, {"GRADOASPEREZA", 18},
        {"ZONANIEVE", 19}, {"MATERIALCORREA", 54}};
    RecorreSeccion(f, {"DATOS DE LA NAVE", "ImportNavtip  : ", "LeeImportNavtip", false, false, true}, q, {},
                   [&](const LineaClave& l) {
        if (l.clave == "FIN") return true;
        if (l.clave == "MATERIAL") {  // older files: the roof material's weight
            t[11] = TextoSencillo(l.Numero());
            // Kept twice, as text in slot 11 and as a number for the caller; PESOMATERIALCUBIERTA
            // does the same below.
            pesoCubierta = l.Numero();
            return true;
        }
        // Whole numbers of the hall: a value no whole number field holds would come back as 0.
        static constexpr std::string_view kEnteros[] = {"TIPOSECCION", "FLECHACORREA", "TIRANTILLAS", "VANOS",
                                                        "ALTITUD"};
        for (const auto& [clave, i] : kNumeros)
            if (l.clave == clave) {
                // The export writes the altitude as the user's text: none given is an empty value.
                if (clave == "ALTITUD" && l.escrito.empty()) {
                    t[i].clear();
                    return true;
                }
                // Called for its refusal alone: the result is dropped, and the text comes from the
                // number as read.
                if (std::find(std::begin(kEnteros), std::end(kEnteros), clave) != std::end(kEnteros)) E16(l, "");
                t[i] = TextoSencillo(l.Numero());
                if (i == 11) pesoCubierta = l.Numero();
                return true;
            }
        for (const auto& [clave, i] : kTextos)
            if (l.clave == clave) {
                t[i] = l.resto;
                return true;
            }
        return false;
    }, {});
}

std::array<float, 8> LeeCoeficImport(const FicheroKSE& f, Quejas& q) {
    // Indexed by the number in the key, so slot 0 stays free. The ninth coefficient is accepted
    // and checked but not returned: the result takes numbers 1 to 8 into places 0 to 7.
    std::array<float, 21> c{};
    RecorreSeccion(f, {"COEFICIENTESCORREAS", "LeeCoeficImport  : ", "LeeCoeficImport", false, false, true}, q, {},
                   [&](const LineaClave& l) {
        for (int i = 1; i <= 9; ++i)
            if (l.clave == Nombre("COEFICIENTE", i)) {
                c[i] = l.Numero();
                return true;
            }
        return l.clave == "FIN";
    }, {});
    std::array<float, 8> r{};
    for (int i = 0; i < 8; ++i) r[i] = c[i + 1];
    return r;
}

// Each key goes straight into its field; without the record the structure comes back with its
// defaults.
DatosCorreas LeecorreasImport(const FicheroKSE& f, Quejas& q) {
    DatosCorreas d;
    LeeReales(f, {"GENERACIONDATOSNAVES", "LeecorreasImport : ", "LeecorreasImport", false, false, true},
              {{"CARGAVIENTOPAREDES", &d.CARGAVIENTOPAREDES}, {"PRESIONVIENTOABARLOVENTO", &d.PRESIONVIENTOABARLOVENTO},
               {"SUCCIONVIENTOABARLOVENTO", &d.SUCCIONVIENTOABARLOVENTO},
               {"PRESIONVIENTOBBARLOVENTO", &d.PRESIONVIENTOBBARLOVENTO},
               {"SUCCIONVIENTOBBARLOVENTO", &d.SUCCIONVIENTOBBARLOVENTO}, {"CARGA1", &d.CARGA1},
               {"CARGA2", &d.CARGA2}, {"CARGA3", &d.CARGA3}, {"TAMANOCORREA", &d.TAMANOCORREA},
               {"CPERMA", &d.CPERMA}, {"PVIGA", &d.PVIGA}, {"CN", &d.CN}},
              q);
    return d;
}

// Returns the purlin loads in file order, up to the maximum. No key is required: one that is
// missing keeps the default of the type.
std::vector<CargaCorrea> CargasCorreasKSE(const FicheroKSE& f, Quejas& q) {
    constexpr std::string_view et = "CargasCorreasKSE";
    std::vector<CargaCorrea> t;
    CargaCorrea c;
    RecorreSeccion(f, {"CARGACORREA", "LeeCargasCorreasKSE :", et, false, true}, q, [&] { c = {}; }, [&](const LineaClave& l) {
        if (l.clave == "HIPOTESIS") c.HIPOTESIS = E16(l, et);
        else if (l.clave == "BARRA") c.BARRA = E16(l, et);
        else if (l.clave == "INTENSIDAD") c.INTENSIDAD = l.Numero();
        else if (l.clave == "ANGULO") c.ANGULO = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (static_cast<int>(t.size()) >= kMaximoCargasCorreas)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoCargasCorreas) + " cargas de correas");
        t.push_back(c);
    });
    return t;
}

// Spreads each runway record over two places: texts in the hall's array and numbers in grua.
// NUMERO should come first in the record, because guarda runs after each line and numero is 0
// until that key is read.
void LeeVigaCarrilKSE(const FicheroKSE& f, TextosNaveImport& nave, TablasVigaCarril& grua, Quejas& q) {
    constexpr std::string_view et = "LeeVigaCarrilKSE";
    // Each record from its own defaults; after every line the whole record is stored.
    int16_t numero = 0, existe = 0, vanos = 0, clase = 0, tipo = 0, calidad = 0, hipotesis = 0;
    float luz = 0, potencia = 0, longitudVano = 0, pilarI = 0, distanciaI = 0, descentramientoI = 0;
    float pilarJ = 0, distanciaJ = 0, descentramientoJ = 0;
    std::array<float, 6> valores{};  // wheel loads, distance, impact, thrust, deflection
    // Runs when a record opens; without it, a key missing from the second runway would take the
    // value of the first.
    const auto inicia = [&] {
        numero = existe = vanos = clase = tipo = calidad = hipotesis = 0;
        luz = potencia = longitudVano = pilarI = distanciaI = descentramientoI = 0;
        pilarJ = distanciaJ = descentramientoJ = 0;
        valores = {};
    };
    static constexpr std::array<std::string_view, 6> kValores{"CARGAMAYOR", "CARGAMENOR", "DISTANCIARUEDAS",
                                                              "COEFICIENTEIMPACTO", "COEFICIENTEEMPUJE", "FLECHA"};
    auto guarda = [&] {
        // numero is used as an index in both tables, so it is tested before anything is written.
        if (numero < 0 || numero > kUltimaVigaCarril)
            throw ErrorMotor(std::string(et), CodigoError::FueraDeRango, 0, numero);
        // Ten slots for each runway, starting at 21: runway 0 uses 21 to 29 and runway 1 uses 31
        // to 39.
        const int b = 10 * numero;
        nave[17] = existe != 0 ? "S" : "N";
        nave[b + 21] = TextoSencillo(luz);
        nave[b + 22] = TextoSencillo(potencia);
        // Slots 3 and 6 are shared with the hall's own data. A runway that does not exist must
        // leave them alone, or its zeros would replace the hall's values.
        if (existe != 0) {
            nave[3] = TextoSencillo(longitudVano);
            nave[6] = TextoSencillo(vanos);
        }
        nave[b + 23] = TextoSencillo(pilarI);
        nave[b + 24] = TextoSencillo(distanciaI);
        nave[b + 25] = TextoSencillo(descentramientoI);
        nave[b + 26] = TextoSencillo(pilarJ);
        nave[b + 27] = TextoSencillo(distanciaJ);
        nave[b + 28] = TextoSencillo(descentramientoJ);
        // Class 2 unless 1; a runway that is not there keeps its unset class, so
        // that its record reads back as written (the calculated model is a fixed point).
        nave[b + 29] = clase == 1 ? "1" : clase == 0 && existe == 0 ? "0" : "2";
        for (size_t i = 0; i < valores.size(); ++i) grua.valores[numero][i] = valores[i];
        // The seventh place of the row, after the six values in the order of kValores.
        grua.valores[numero][6] = tipo;
        grua.enteros[numero] = {calidad, hipotesis};
    };
    RecorreSeccion(f, {"VIGACARRIL", "LeeVigaCarril :", et}, q, inicia, [&](const LineaClave& l) {
        const ClaveA<float> reales[] = {{"LUZ", &luz}, {"POTENCIA", &potencia}, {"LONGITUDVANO", &longitudVano},
                                        {"PILARI", &pilarI}, {"DISTANCIAI", &distanciaI},
                                        {"DESCENTRAMIENTOI", &descentramientoI}, {"PILARJ", &pilarJ},
                                        {"DISTANCIAJ", &distanciaJ}, {"DESCENTRAMIENTOJ", &descentramientoJ}};
        const ClaveA<int16_t> enteros[] = {{"EXISTE", &existe}, {"NUMEROVANOS", &vanos},
                                           {"CLASE", &clase}, {"TIPO", &tipo}, {"CALIDAD", &calidad},
                                           {"HIPOTESISCARGAVIGACARRIL", &hipotesis}};
        // The supports of the runway's columns are the main window's.
        bool conocida = l.clave == "FIN" || l.clave.starts_with("COACCION");
        // Checked against the range at the line itself, so a bad number is refused with its place
        // in the file before guarda sees it.
        if (l.clave == "NUMERO") {
            numero = static_cast<int16_t>(l.Entero(0, kUltimaVigaCarril));
            conocida = true;
        }
        for (const auto& r : reales)
            if (l.clave == r.clave) { *r.destino = l.Numero(); conocida = true; }
        for (const auto& e : enteros)
            if (l.clave == e.clave) { *e.destino = E16(l, et); conocida = true; }
        for (size_t i = 0; i < kValores.size(); ++i)
            if (l.clave == kValores[i]) { valores[i] = l.Numero(); conocida = true; }
        // Also runs for FIN, so a record without any key is stored with its defaults.
        guarda();
        return conocida;
    }, {});
}

}  // namespace motor::EXPORTA
