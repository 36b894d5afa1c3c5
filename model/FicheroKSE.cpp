// The KSE structure file: record framing, the header and price records, the
// writer's record order, the readers' order and the error log.
#include "model/FicheroKSE.h"
#include "model/Parametros.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Registro.h"
#include "model/Utilidades.h"
#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReglasKSE.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

// ------------------------------------------------------------- framing

RegistroKSE::RegistroKSE(std::string_view palabra, std::string sangria, std::string separador)
    : texto_(palabra), sangria_(std::move(sangria)), separador_(std::move(separador)) {
    // The keyword line carries no indent, because RecorreRegistros finds a record by comparing a
    // whole line with the keyword.
    texto_ += '\n';
}

// Builds one line as indent, key, separator and value: with ", " as separator, VERSION and 1 give
// "VERSION, 1". The value goes in as it is, so it must hold no line break; Texto takes care of
// that for free text.
void RegistroKSE::Linea(std::string_view clave, std::string_view valor) {
    texto_ += sangria_;
    texto_ += clave;
    texto_ += separador_;
    texto_ += valor;
    texto_ += '\n';
}

void RegistroKSE::Entero(std::string_view clave, int valor) { Linea(clave, std::to_string(valor)); }

// The value is narrowed to float before it is formatted, so a double keeps no more than float
// precision in the file.
void RegistroKSE::Real(std::string_view clave, double valor) {
    Linea(clave, RealATexto(static_cast<float>(valor)));
}

// Writes a whole number in the format of a real. Passing through float keeps integers exact up to
// 16777216; 16777217 would be written as 16777216.
void RegistroKSE::RealEntero(std::string_view clave, int valor) {
    Linea(clave, RealATexto(static_cast<float>(valor)));
}

// Free text may hold line breaks, and GrabaEnLista cuts records at '\n': a break left inside would
// turn the rest of the value into a line of its own.
void RegistroKSE::Texto(std::string_view clave, std::string_view valor) { Linea(clave, TextoEnUnaLinea(valor)); }

// Adds FIN to the stored text and returns a copy, so it is called once, after the last key. A
// second call would return a text with two FIN lines.
std::string RegistroKSE::Cierra() {
    texto_ += "FIN\n";
    return texto_;
}

// Puts a blank in place of each CR or LF, one for one, so the length does not change and "\r\n"
// becomes two blanks.
std::string TextoEnUnaLinea(std::string_view texto) {
    std::string t(texto);
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return t;
}

// Drops the fraction towards zero (2.9 gives 2, -2.9 gives -2). Converting a NaN or an
// out-of-range float to int is undefined in C++, so those cases are settled before the cast: NaN
// gives 0 and the rest stop at the limits of int.
int TruncaAEntero(float valor) {
    if (std::isnan(valor)) return 0;
    // As a float, 2147483647 rounds up to 2147483648, the first value an int cannot hold. The test
    // must therefore be >=; the next float below, 2147483520, still converts.
    if (valor >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (valor <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(valor);
}

// Finds the records headed by `palabra` and hands their lines, split into key and value, to
// lector.clave. A key it refuses adds prefix and key to `quejas` but does not stop the record.
// Returns true when there was a complaint, the opposite of a success flag. lector.clave must be
// set; abre and cierra may be empty.
bool RecorreRegistros(const TListaTextos& lineas, std::string_view palabra, std::string_view prefijo,
                      TListaTextos& quejas, const LectorRegistro& lector) {
    bool queja = false;
    const std::size_t total = lineas.size();
    for (std::size_t i = 0; i < total; ++i) {
        // The match is on the whole line, so a blank or '\r' left around the keyword would hide
        // the record.
        if (lineas[i] != palabra) continue;
        if (lector.abre) lector.abre();
        std::size_t j = i + 1;
        // Lines up to FIN belong to this record, so a keyword met inside it is passed on as a key
        // and opens nothing.
        for (; j < total; ++j) {
            std::string valor = lineas[j];
            const std::string clave = ExtraeClave(valor);
            if (!lector.clave(clave, valor)) {
                quejas.push_back(std::string(prefijo) + clave);
                queja = true;
            }
            // Tested after lector.clave has seen the line: a reader has to accept FIN too, or a
            // well-closed record would raise a complaint.
            if (clave == "FIN") break;
        }
        // Also runs when the lines end without FIN, so what was read of an unclosed record is
        // still handed over.
        if (lector.cierra) lector.cierra();
        // With the keyword at 4 and FIN at 9, i becomes 9 and the loop's ++i resumes at 10.
        // Without FIN, i becomes `total` and the scan ends.
        i = j < total ? j : total;  // the scan goes on after the record
    }
    return queja;
}

// ------------------------------------------------- strengths and prices

void TValoresCalculoPrecio::Graba(TListaTextos& lista) const {
    // The groups written are joined in a single list item; GrabaEnLista later cuts it into lines.
    std::string texto;
    auto grupo = [&](const char* palabra, std::initializer_list<std::pair<const char*, float>> valores) {
        RegistroKSE r(palabra, Sangria(), ", ");
        for (const auto& [clave, valor] : valores) r.Real(clave, valor);
        texto += r.Cierra();
    };
    const auto& R = Resistencias;
    const auto& C = Coeficientes;
    const auto& P = Precios;
    // Absolute values keep a positive and a negative strength from cancelling out and hiding the
    // group.
    if (std::fabs(R.HORMIGON) + std::fabs(R.ACERO) + std::fabs(R.TERRENO) != 0)
        grupo("RESISTENCIAS", {{"HORMIGON", R.HORMIGON}, {"ACERO", R.ACERO}, {"TERRENO", R.TERRENO}});
    if (C.HORMIGON + C.ACERO + C.ROZAMIENTO + C.ACCIONES + C.VUELCO + C.DESLIZAMIENTO != 0)
        grupo("COEFICIENTES", {{"HORMIGON", C.HORMIGON}, {"ACERO", C.ACERO}, {"ROZAMIENTO", C.ROZAMIENTO},
                               {"ACCIONES", C.ACCIONES}, {"VUELCO", C.VUELCO}, {"DESLIZAMIENTO", C.DESLIZAMIENTO}});
    if (P.EXCAVACION + P.HORMIGON + P.ACERO + P.PORTICO + P.CORREAS + P.VIGACARRIL != 0)
        grupo("PRECIOS", {{"EXCAVACION", P.EXCAVACION}, {"HORMIGON", P.HORMIGON}, {"ACERO", P.ACERO},
                          {"PORTICO", P.PORTICO}, {"CORREAS", P.CORREAS}, {"VIGACARRIL", P.VIGACARRIL}});
    // With no group written, no item is added, so the list gets no empty record.
    if (!texto.empty()) lista.push_back(texto);
}

// Reads into a local copy, and each group's `copia` moves its values to the structure when a
// record closes. A group absent from the text leaves the structure's values alone; a key absent
// from a record that is present gives 0, or the value of an earlier record of the same group.
bool TTodaLaEstructura::LeeCoeficientesResistenciasPrecios(const TListaTextos& lineas, TListaTextos& quejas) {
    TValoresCalculoPrecio leido;
    auto& C = leido.Coeficientes;
    auto& R = leido.Resistencias;
    auto& P = leido.Precios;
    struct Grupo {
        const char* palabra;
        const char* prefijo;
        std::vector<std::pair<const char*, float*>> claves;
        std::function<void()> copia;
    };
    // One row per record: keyword, complaint prefix, the field for each key, and the step that
    // stores the group. The lines are scanned once per row, so the order of the groups in the text
    // does not matter.
    const Grupo grupos[] = {
        {"COEFICIENTES", "LeeCoeficientes :",
         {{"HORMIGON", &C.HORMIGON}, {"ACERO", &C.ACERO}, {"ROZAMIENTO", &C.ROZAMIENTO},
          {"ACCIONES", &C.ACCIONES}, {"VUELCO", &C.VUELCO}, {"DESLIZAMIENTO", &C.DESLIZAMIENTO}},
         [&] { ValoresCalculoPrecio.Coeficientes = C; }},
        {"RESISTENCIAS", "LeeResistencias :",
         {{"HORMIGON", &R.HORMIGON}, {"ACERO", &R.ACERO}, {"TERRENO", &R.TERRENO}},
         [&] { ValoresCalculoPrecio.Resistencias = R; }},
        {"PRECIOS", "LeePrecios :",
         {{"HORMIGON", &P.HORMIGON}, {"ACERO", &P.ACERO}, {"PORTICO", &P.PORTICO}, {"CORREAS", &P.CORREAS},
          {"EXCAVACION", &P.EXCAVACION}, {"VIGACARRIL", &P.VIGACARRIL}},
         [&] { ValoresCalculoPrecio.Precios = P; }},
    };
    bool queja = false;
    for (const Grupo& g : grupos) {
        LectorRegistro lector;
        lector.clave = [&](const std::string& clave, const std::string& valor) {
            for (const auto& [nombre, campo] : g.claves)
                if (clave == nombre) { *campo = TextoAReal(valor); return true; }
            return clave == "FIN";
        };
        lector.cierra = g.copia;
        // The call stands to the left of ||. The other way round, a complaint in one group would
        // short-circuit the expression and the following groups would not be read.
        queja = RecorreRegistros(lineas, g.palabra, g.prefijo, quejas, lector) || queja;
    }
    return queja;
}

// --------------------------------------------------------------- header

static constexpr std::string_view ProgramaQueGraba = kse::kEscritorVentana.programa;

// Adds one item with REVISION, TITULO, VARIABLE and ERRORES, then the price records. It also
// changes the structure, since CC6 is set to 1 whatever was read before.
void TTodaLaEstructura::GrabaCabecera(TListaTextos& lista) {
    CC6 = 1;
    // N0 has to agree with the bars that follow, and a bar lacking an end is not written: 3 bars,
    // one of them without NudoJ, give N0 = 2.
    int barrasGrabables = 0;
    for (const auto& b : Barras)
        if (b->NudoI && b->NudoJ) ++barrasGrabables;

    std::string t = "REVISION," + std::to_string(DaVersionFerriscaDLL()) + "\n";
    t += "TITULO\n";
    t += "DESCRIPCION," + TextoEnUnaLinea(DESCRIPCION) + "\n";
    // The name written is that of the writing program, not the PROGRAMA member, which keeps what
    // was read from the file.
    t += "PROGRAMA," + std::string(ProgramaQueGraba) + "\n";
    t += "FIN\n";

    RegistroKSE v("VARIABLE", Sangria(), ", ");
    v.Entero("VERSION", 1);
    v.Entero("ESTRUCTURAESPACIAL", BooleanoAEntero(ESTRUCTURAESPACIAL));
    v.Entero("N0", barrasGrabables);
    v.Entero("N1", TotalNudos());
    v.Entero("CC6", CC6);
    v.Entero("Y24", Y24);
    v.Entero("Y29", Y29);
    v.Entero("PESOPROPIO", BooleanoAEntero(PESOPROPIO));
    v.Entero("API", BooleanoAEntero(API));
    // The engine takes the calculation method from this key: write the structure's own.
    v.Entero("MODOCALCULO", MODOCALCULO);
    v.Entero("NUMERODETABLADEMATERIALGENERAL", NUMERODETABLADEMATERIALGENERAL);
    v.Entero("CLASEDESERVICIO", CLASEDESERVICIO);
    v.Entero("FECHADIA", Fecha.FECHADIA);
    v.Entero("FECHAMES", Fecha.FECHAMES);
    v.Entero("FECHAANO", Fecha.FECHAANO);
    std::string variables = v.Cierra();
    // 4 is the length of "FIN\n", the ending Cierra has just added. The two must change together,
    // or the cut would leave part of FIN or eat into FECHAANO.
    variables.erase(variables.size() - 4);  // the keys below go before FIN, without the blank
    const std::string& s = Sangria();
    variables += s + "ES4," + TextoEnUnaLinea(ES4) + "\n";
    variables += s + "FUEGO," + std::to_string(FUEGO) + "\n";
    variables += s + "DURACIONFUEGO," + std::to_string(DURACIONFUEGO) + "\n";
    variables += s + "BETA0FUEGO," + std::to_string(BETA0FUEGO) + "\n";
    variables += s + "COEFICIENTESCOMBINACIONESPESOPROPIO," + TextoEnUnaLinea(COEFICIENTESCOMBINACIONESPESOPROPIO) + "\n";
    variables += "FIN\n";
    t += variables;

    // These three values are fixed text and do not depend on the structure.
    t += "ERRORES\n";
    t += s + "X, 0.01\n";
    t += s + "Y, 0.01\n";
    t += s + "MOMENTO, 0.01\n";
    t += "FIN\n";
    lista.push_back(t);
    ValoresCalculoPrecio.Graba(lista);
}

// PROGRAMA gets its default before the scan, so a text without that key still ends with a name.
// NOMBRE is accepted and its value dropped; other unknown keys become complaints.
bool TTodaLaEstructura::LeeGeneralKSE(const TListaTextos& lineas, TListaTextos& quejas) {
    PROGRAMA = "Ferrisca";
    LectorRegistro lector;
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "DESCRIPCION") DESCRIPCION = valor;
        else if (clave == "PROGRAMA") PROGRAMA = valor;
        else return clave == "NOMBRE" || clave == "FIN";
        return true;
    };
    return RecorreRegistros(lineas, "TITULO", "LeeGeneralKSE :", quejas, lector);
}

// Engine variables of older files that the model accepts and passes over.
static bool VariableIgnorada(const std::string& clave) {
    // FIN is listed so that the closing line of the record is not reported as an unknown variable.
    static const char* const sueltas[] = {"N0", "N1", "H3", "H1", "N7", "T1", "C8", "C9", "D", "D1", "T7", "N5",
                                          "Y20", "Y21", "Y22", "Y23", "Y18", "Y28", "Y30", "Y90", "Y920", "Y26",
                                          "Y919", "CXZ", "FIN"};
    for (const char* c : sueltas)
        if (clave == c) return true;
    // RES1..RES9, ES1..ES9 but ES4, DD1..DD9, CC1..CC9 but CC6.
    static const struct { const char* base; char salvo; } series[] = {
        {"RES", 0}, {"ES", '4'}, {"DD", 0}, {"CC", '6'}};
    // A key matches when it is the base plus one digit from 1 to 9 other than `salvo`; a `salvo`
    // of 0 excludes no digit. "DD7" passes, while "CC0" and "RES10" do not and end as complaints.
    for (const auto& s : series) {
        const std::string base = s.base;
        if (clave.size() == base.size() + 1 && clave.compare(0, base.size(), base) == 0) {
            const char d = clave.back();
            if (d >= '1' && d <= '9' && d != s.salvo) return true;
        }
    }
    return false;
}

// Looks each key up in the tables of integers, flags and texts, then among the ignored variables;
// a key found in none is a complaint. Fields whose key is missing keep their value, which is why
// LeeRegistros calls Inicializa first.
bool TTodaLaEstructura::LeeVariables(const TListaTextos& lineas, TListaTextos& quejas) {
    // Two spellings lead to the same material table field because the comparison distinguishes
    // upper and lower case. If both appear, the later line wins.
    const struct { const char* clave; int* campo; } enteros[] = {
        {"VERSION", &VERSION},
        {"NumeroDeTablaDeMaterialGeneral", &NUMERODETABLADEMATERIALGENERAL},
        {"NUMERODETABLADEMATERIALGENERAL", &NUMERODETABLADEMATERIALGENERAL},
        {"H6", &H6}, {"CC6", &CC6},
        {"CLASEDESERVICIO", &CLASEDESERVICIO}, {"Y24", &Y24}, {"Y29", &Y29},
        {"FECHADIA", &Fecha.FECHADIA}, {"FECHAMES", &Fecha.FECHAMES}, {"FECHAANO", &Fecha.FECHAANO},
        {"FUEGO", &FUEGO}, {"DURACIONFUEGO", &DURACIONFUEGO}, {"BETA0FUEGO", &BETA0FUEGO},
    };
    // A flag is true for any integer other than 0, not just for 1.
    const struct { const char* clave; bool* campo; } booleanos[] = {
        {"ESTRUCTURAESPACIAL", &ESTRUCTURAESPACIAL}, {"PESOPROPIO", &PESOPROPIO}, {"API", &API},
    };
    const struct { const char* clave; std::string* campo; } textos[] = {
        {"ES4", &ES4}, {"COEFICIENTESCOMBINACIONESPESOPROPIO", &COEFICIENTESCOMBINACIONESPESOPROPIO},
    };
    // The calculation method: MODOCALCULO, or the older SEGUNDOORDEN where a file has only that.
    std::optional<int> modo, segundoOrden;
    LectorRegistro lector;
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // Both keys are held back until the record has been scanned, so their order in the text
        // does not decide which one counts.
        if (clave == "MODOCALCULO" || clave == "SEGUNDOORDEN") {
            (clave == "MODOCALCULO" ? modo : segundoOrden) = TextoAEntero(valor);
            return true;
        }
        for (const auto& c : enteros)
            if (clave == c.clave) { *c.campo = TextoAEntero(valor); return true; }
        for (const auto& c : booleanos)
            if (clave == c.clave) { *c.campo = TextoAEntero(valor) != 0; return true; }
        for (const auto& c : textos)
            if (clave == c.clave) { *c.campo = valor; return true; }
        return VariableIgnorada(clave);
    };
    const bool queja = RecorreRegistros(lineas, "VARIABLE", "LeeVariables :", quejas, lector);
    // An optional tells a written 0 from a missing key: MODOCALCULO 0 with SEGUNDOORDEN 2 gives 0.
    // SEGUNDOORDEN counts when it stands alone, and with neither key MODOCALCULO is left as it
    // was.
    if (modo || segundoOrden) MODOCALCULO = modo ? *modo : *segundoOrden;
    return queja;
}

// ------------------------------------------------------------- writing

void TTodaLaEstructura::GrabaEnLista(TListaTextos& lista, TListaTextos* quejas) {
    // The runway and the building share the span between frames.
    if (VigaCarril.EXISTE) DatosNaves.LUZAPOYOS = VigaCarril.LONGITUDVANO;
    else VigaCarril.LONGITUDVANO = DatosNaves.LUZAPOYOS;
    // Like the span above, this is stored in the structure itself, so saving can change the model.
    // A count of 0 takes the building's: VANOS 5 gives 5, and VANOS 0 gives 2.
    if (VigaCarril.NUMEROVANOS == 0) VigaCarril.NUMEROVANOS = DatosNaves.VANOS != 0 ? DatosNaves.VANOS : 2;

    // Records are gathered here as items of several lines; `lista` is not touched until they are
    // complete.
    TListaTextos W;
    GrabaCabecera(W);
    for (const auto& n : Nudos) n->Graba(W, ESTRUCTURAESPACIAL);
    for (const auto& b : Barras)
        if (!b->Graba(W) && quejas)
            quejas->push_back("GrabaBarras :barra " + std::to_string(b->NUMERO) + " sin nudo inicial o final, no grabada");
    for (const auto& h : ListaHipotesis) h->Graba(W);
    Combinaciones.Graba(W);
    for (const auto& c : CargasNudos) c->Graba(W);
    // An annulled bar keeps its loads: it is left out of the calculation, not deleted.
    for (const auto& c : CargasBarras)
        if (c->Barra) c->Graba(W, ESTRUCTURAESPACIAL);
    // `quejas` may be null; the element is then left out without a word.
    auto queja = [&](const std::string& texto) {
        if (quejas) quejas->push_back(texto);
    };
    // A footing is written through its node, so one without a node is skipped and reported, and
    // the writing goes on.
    for (const auto& p : PlacasZapatas) {
        if (p->Nudo) p->Graba(W);
        else queja("GrabaPlacaZapata :zapata sin nudo, no grabada");
    }
    for (const auto& e : EsfuerzosTransversales) {
        if (e->Barra) e->Graba(W);
        else queja("GrabaEsfuerzoTransversal :esfuerzo sin barra, no grabado");
    }
    // The records below cannot carry every value the model holds: say what is left out.
    for (const auto& f : FlechasNudosLibres)
        if (!f->Graba(W))
            queja("GrabaFlechasNudos :límite de flecha del nudo " + std::to_string(f->Nudo ? f->Nudo->NUMERO : NumeroSinAsignar) +
                  (f->DESPLAZAMIENTO == 0 ? " con desplazamiento total 0" : " sin nudos o barra de referencia") +
                  ", no grabado");
    DatosNaves.Graba(W);
    CoeficientesCorreas.Graba(W);
    GeneracionDatosNaves.Graba(W);
    for (int i = 0; i < CargasCorreas.Total(); ++i) CargasCorreas.CargaCorrea(i)->Graba(W);
    if (!VigaCarril.Graba(W)) queja("GrabaVigaCarril :viga carril sin pilar izquierdo o derecho, no grabada");
    // AccionesClimaticas is used without a null test: the pointer must hold an object before a
    // structure is written.
    AccionesClimaticas->Graba(W);
    Temperatura.Graba(W);
    for (const auto& v : PuntosDeVista) v->Graba(W);

    // Replaces whatever the caller had in `lista` with one line per item. "A\nB\n" gives "A" and
    // "B" with no empty line at the end, and a last piece without '\n' is kept as well.
    lista.clear();
    for (const std::string& item : W) {
        std::size_t inicio = 0;
        for (std::size_t fin; (fin = item.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
            lista.push_back(item.substr(inicio, fin - inicio));
        if (inicio < item.size()) lista.push_back(item.substr(inicio));
    }
}

// Complaints do not alter the result: a file saved without some elements still returns 0, and
// error.log tells which. The complaints are logged before the write, so they are recorded even if
// it fails. With no complaints the log is not touched.
int TTodaLaEstructura::GrabaFichero(const std::filesystem::path& nombre) {
    TListaTextos lineas, quejas;
    GrabaEnLista(lineas, &quejas);
    std::string bytes;
    for (const auto& l : lineas) bytes += l + "\r\n";
    if (!quejas.empty()) GrabaRegistroErrores(quejas);
    return GrabaFicheroSeguro(nombre.string(), bytes) ? 0 : 1;
}

// ------------------------------------------------------------- reading

static const char FicheroErrores[] = "error.log";

// The log lives in the program's folder, not beside the structure file.
static std::filesystem::path RutaRegistroErrores() {
    return std::filesystem::path(DISPBBB().DirectorioPrograma()) / FicheroErrores;
}

// Each complaint is flattened to a single line. The result of the write is ignored, so a log that
// cannot be written does not disturb the read or save that called for it.
void GrabaRegistroErrores(const TListaTextos& quejas) {
    std::string bytes;
    for (const auto& q : quejas) bytes += TextoEnUnaLinea(q) + "\r\n";
    GrabaFicheroSeguro(RutaRegistroErrores().string(), bytes);
}

// Reads in binary mode, so the bytes reach the format check unchanged. On a false return `bytes`
// may hold part of the file and must not be used.
static bool LeeBytes(const std::filesystem::path& nombre, std::string& bytes) {
    std::FILE* f = std::fopen(nombre.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and has
    // to be asked before the file is closed.
    const bool bien = !std::ferror(f);
    std::fclose(f);
    return bien;
}

// Goes from bytes to format check, to trimmed lines, to LeeRegistros. Returns 1 when the file
// cannot be read, 2 when the check refuses it, and otherwise the readers' result. The name must
// include a folder: a bare "obra.kse" has an empty parent path and gives 1.
int TTodaLaEstructura::LeeFichero(const std::filesystem::path& nombre) {
    std::error_code ec;
    const std::filesystem::path carpeta = nombre.parent_path();
    std::string bytes;
    // A file that is not there, or cannot be read, is a failed read: the structure stays as it was.
    if (carpeta.empty() || !std::filesystem::is_directory(carpeta, ec) ||
        !std::filesystem::is_regular_file(nombre, ec) || !LeeBytes(nombre, bytes)) {
        // This failure is announced by sound alone; nothing is written to error.log.
        plataforma::Pitido();
        return 1;
    }
    // A damaged file would be read as another structure: it is not read at
    // all, the structure stays as it was, and error.log says where it stands.
    if (const auto r = kse::CompruebaKSE(bytes, {.edicion = true})) {
        GrabaRegistroErrores({"LeeFichero :" + r->Texto(plataforma::DeUtf8(nombre.string()))});
        return 2;
    }
    TListaTextos lineas;
    std::size_t inicio = 0;
    // With <=, a text ending in '\n' makes one more turn at inicio == size, which yields an empty
    // line that is dropped. Setting `fin` to the size for the last line makes `inicio` size + 1
    // and ends the loop.
    while (inicio <= bytes.size()) {
        std::size_t fin = bytes.find('\n', inicio);
        if (fin == std::string::npos) fin = bytes.size();
        // Cutting at '\n' leaves the '\r' that GrabaFichero writes. It has to go here, because the
        // records are found by comparing whole lines.
        std::string l = Recorta(std::string_view(bytes).substr(inicio, fin - inicio));
        if (!l.empty()) lineas.push_back(std::move(l));
        inicio = fin + 1;
    }
    // The old log is removed once the text has passed the check, so complaints of an earlier read
    // are not taken for this one's. `ec` absorbs a failed removal.
    std::filesystem::remove(RutaRegistroErrores(), ec);
    TListaTextos quejas;
    const int resultado = LeeRegistros(lineas, quejas);
    if (!quejas.empty()) GrabaRegistroErrores(quejas);
    return resultado;
}

// Clipboard text may hold several lines in one item: one line an item.
static TListaTextos UnaLineaPorElemento(const TListaTextos& entrada) {
    TListaTextos lineas;
    for (const std::string& item : entrada) {
        std::size_t inicio = 0;
        while (inicio < item.size()) {
            std::size_t fin = item.find("\r\n", inicio);
            // `salto` is the length of the break to step over: 2 for "\r\n", 1 for a lone '\n'.
            std::size_t salto = 2;
            const std::size_t lf = item.find('\n', inicio);
            // Takes whichever break comes first. In "A\nB\r\nC" the "\r\n" is at 3 and the first
            // '\n' at 1, so the cut is at 1. At a true "\r\n" the '\n' lies one further on and the
            // pair is kept together.
            if (fin == std::string::npos || lf < fin) {
                fin = lf;
                salto = 1;
            }
            // No break is left: the rest of the item is its last line.
            if (fin == std::string::npos) {
                lineas.push_back(item.substr(inicio));
                break;
            }
            lineas.push_back(item.substr(inicio, fin - inicio));
            inicio = fin + salto;
        }
    }
    return lineas;
}

// Splits the items first, so that the check sees the line division the readers will work with. A
// refusal returns before LeeRegistros, and so before Inicializa clears the structure.
unsigned char TTodaLaEstructura::LeeLineas(const TListaTextos& entrada, TListaTextos& quejas) {
    const TListaTextos lineas = UnaLineaPorElemento(entrada);
    // The rule of a file: damaged text would be read as another structure.
    std::string bytes;
    for (const std::string& l : lineas) bytes += l + "\r\n";
    if (const auto r = kse::CompruebaKSE(bytes, {.edicion = true})) {
        quejas.push_back(r->Texto(kTextoPegado));
        return 2;
    }
    // The text is split again there, which changes nothing for items of one line except that empty
    // ones disappear.
    return LeeRegistros(lineas, quejas);
}

// Empties the structure and runs the readers one after another over the same full list of lines;
// each picks out its own records. Returns 1 if any reader complained or an exception cut the read
// short, otherwise 0.
unsigned char TTodaLaEstructura::LeeRegistros(const TListaTextos& entrada, TListaTextos& quejas) {
    const TListaTextos lineas = UnaLineaPorElemento(entrada);
    // From here the former contents are gone, whatever the readers find, so text that might be
    // refused has to be checked before this call.
    Inicializa();
    using Lector = bool (TTodaLaEstructura::*)(const TListaTextos&, TListaTextos&);
    // The order of the tables is the order of reading: nodes come before the bars, which hold
    // pointers to them, and both before the loads and design records that refer to them.
    static const Lector geometria[] = {
        &TTodaLaEstructura::LeeGeneralKSE, &TTodaLaEstructura::LeeVariables,
        &TTodaLaEstructura::LeeNudos, &TTodaLaEstructura::LeeBarras,
    };
    static const Lector cargas[] = {
        &TTodaLaEstructura::LeeImperfeccionesNudo, &TTodaLaEstructura::LeeCargasNudo,
        &TTodaLaEstructura::LeeCargasBarra, &TTodaLaEstructura::LeeHipotesisCarga,
        &TTodaLaEstructura::LeeCombinaciones, &TTodaLaEstructura::LeePandeo, &TTodaLaEstructura::LeeDinamico,
    };
    static const Lector diseno[] = {
        &TTodaLaEstructura::LeePlacaZapata, &TTodaLaEstructura::LeeEsfuerzoTransversal,
        &TTodaLaEstructura::LeeCoeficientesResistenciasPrecios, &TTodaLaEstructura::LeeFlechasNudosLibres,
        &TTodaLaEstructura::LeeTemperatura, &TTodaLaEstructura::LeeVigaCarril, &TTodaLaEstructura::LeeDatosNaves,
        &TTodaLaEstructura::LeeAccionesClimaticas, &TTodaLaEstructura::LeeCoeficientesCorreas,
        &TTodaLaEstructura::LeeGeneracionDatosNaves, &TTodaLaEstructura::LeePuntosDeVista,
    };
    unsigned char resultado = 0;
    try {
        // A complaint marks the result but does not stop the loop, so one pass gathers the
        // complaints of the readers that follow too.
        for (Lector l : geometria)
            if ((this->*l)(lineas, quejas)) resultado = 1;
        // With SoloGeometria set, the read ends after the bars, and the load and design records in
        // the text are neither read nor complained about.
        if (SoloGeometria) return resultado;
        for (Lector l : cargas)
            if ((this->*l)(lineas, quejas)) resultado = 1;
        for (Lector l : diseno)
            if ((this->*l)(lineas, quejas)) resultado = 1;
    } catch (const std::exception& e) {
        // The structure keeps what was read before; the log says why the read stopped.
        quejas.push_back(std::string("LeeLineas :") + e.what());
        return 1;
    }
    return resultado;
}
