// The model export: the frame's work files written back as a KSE structure
// file, record after record in a fixed order.
#include "engine/kse/EXPORTA.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/AnguloCarga.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/LectoresKSE.h"
#include "model/formato/ReglasKSE.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <vector>

namespace motor::EXPORTA {

namespace fs = std::filesystem;

namespace {
// The library's revision, given from above (FijaRevisionBiblioteca).
int (*revisionBiblioteca)() = nullptr;
}  // namespace

// The pointer is only stored here and called anew on each export. It has to be set before the
// first ComponeModelo, because REVISION is the first line of the model and RevisionBiblioteca
// throws while the pointer is null.
void FijaRevisionBiblioteca(int (*revision)()) { revisionBiblioteca = revision; }

// ---------------------------------------------------------------- value forms

namespace {
// FormateaReal's text written at p (room for ImpresionNumeros::kLargoImpresion
// + 1 bytes): the print form without its blank, "0" before a leading point.
char* ImprimeReal(char* p, float v) {
    char b[ImpresionNumeros::kLargoImpresion];
    const char* fin = ImpresionNumeros::ImprimeImpresion(b, static_cast<double>(v), 7);
    // The skipped blank stands where a minus would be. A printed " .25" therefore becomes "0.25",
    // while "-.25" starts with its sign, fails the test for the point and keeps its form.
    const char* t = b[0] == ' ' ? b + 1 : b;
    if (*t == '.') *p++ = '0';
    // The length is counted from t, not from b, so the dropped blank is not copied. No terminating
    // zero is written: callers get the end pointer and must take the length from it.
    const size_t n = static_cast<size_t>(fin - t);
    std::memcpy(p, t, n);
    return p + n;
}
}  // namespace

std::string FormateaReal(float v) {
    // The extra byte is for the "0" that ImprimeReal may put before a text that already fills the
    // print form.
    char b[ImpresionNumeros::kLargoImpresion + 1];
    return std::string(b, ImprimeReal(b, v));
}

namespace {

// One record: the keyword line, "KEY," + value lines, "FIN".
class Escritor {
public:
    // Every line gets its CR LF here or in Clave, so a record never has to care whether it is the
    // last one. Cierra takes the surplus pair off at the end.
    void Linea(std::string_view t) {
        texto_ += t;
        texto_ += "\r\n";
    }
    // The values go straight into the text: a model of 525 bars writes some
    // 14,000 of them (the bench hall's run: 4 M instructions less of 0.83 G
    // than through a text each).
    // Form N: " 5 ", "-3 ".
    void N(std::string_view k, long long v) {
        // 24 bytes hold any 64-bit value: at most 19 digits, a sign or blank before them and the
        // blank after, 21 in all. PonEntero returns the end of what it wrote, and the difference
        // is the length.
        char b[24];
        Clave(k, std::string_view(b, static_cast<size_t>(PonEntero(b, v) - b)));
    }
    // Form D: the number writer of the text files with "." whatever the locale,
    // so that a decimal comma never splits the value of a key line.
    void D(std::string_view k, float v) {
        char b[ImpresionNumeros::kLargoImpresion + 1];
        // The print form keeps its leading blank here and gets one more behind, which is what the
        // extra byte of b is for. R writes the same seven digits without either blank, so changing
        // a key from D to R changes the bytes of the file.
        char* p = ImpresionNumeros::ImprimeImpresion(b, static_cast<double>(v), 7);
        *p++ = ' ';
        Clave(k, std::string_view(b, static_cast<size_t>(p - b)));
    }
    void R(std::string_view k, float v) {
        char b[ImpresionNumeros::kLargoImpresion + 1];
        Clave(k, std::string_view(b, static_cast<size_t>(ImprimeReal(b, v) - b)));
    }
    void RSiNoCero(std::string_view k, float v) {
        // Both zeros compare equal to 0, so a -0 leaves the key out as well. The key is then
        // missing altogether, not written as empty.
        if (v != 0) R(k, v);
    }
    // The flag passes through DaEnteroLogico first and then takes form N, blanks included.
    void B(std::string_view k, int16_t bandera) { N(k, DaEnteroLogico(bandera)); }
    void T(std::string_view k, std::string_view v) { Clave(k, v); }
    void Clave(std::string_view k, std::string_view v) {
        texto_ += k;
        texto_ += ',';
        texto_ += v;
        texto_ += "\r\n";
    }
    // The file ends without a line end after its last line.
    std::string Cierra() {
        // Call this once and last: the text is moved out of the writer. A model ending in
        // "FIN\r\n" comes back ending in "FIN"; an empty text has no pair to remove and stays
        // empty.
        if (texto_.ends_with("\r\n")) texto_.resize(texto_.size() - 2);
        return std::move(texto_);
    }

private:
    std::string texto_;
};

std::string Recortado(const std::string& t) { return Recorta(t); }

int RevisionBiblioteca() {
    // The throw comes while the model is still being composed in memory, before Exporta has opened
    // any target, so an existing model file is left as it was.
    if (!revisionBiblioteca)
        throw ErrorArranque("La exportación del modelo no conoce la revisión de la biblioteca FerriscaDLL8.");
    return revisionBiblioteca();
}

// Writes the general data as one record whose key order is fixed by the statements below. Reals go
// in form D and integers in form N, unlike the bar and footing records, which use R for their
// reals.
void GrabaVariablesKSE(Escritor& w, const DatosGenerales& d, bool espacial, const DatosFuego& m) {
    w.Linea("VARIABLE");
    w.D("VERSION", d.VERSION);
    // The bool is turned into -1 or 0 before B, the same convention as the export flags, where -1
    // means yes.
    w.B("ESTRUCTURAESPACIAL", espacial ? -1 : 0);
    w.D("N0", d.N0); w.D("N1", d.N1); w.D("H6", d.H6); w.D("H3", d.H3); w.D("H1", d.H1);
    w.N("N7", d.N7);
    w.D("T1", d.T1); w.T("C8", d.C8); w.T("C9", d.C9); w.D("D", d.D); w.D("D1", d.D1);
    w.N("T7", d.T7); w.D("N5", d.N5);
    // The key Y24 occurs twice in this record: here with Y24PRIMERO and two lines further down
    // with d.Y24. Only the order tells the two apart, so these lines must not be swapped or
    // merged.
    w.D("Y20", d.Y20); w.D("Y21", d.Y21); w.D("Y22", d.Y22); w.D("Y23", d.Y23); w.D("Y24", d.Y24PRIMERO);
    w.N("NumeroDeTablaDeMaterialGeneral", d.NUMERODETABLADEMATERIALGENERAL);
    w.D("Y18", d.Y18); w.D("Y24", d.Y24); w.D("Y28", d.Y28); w.D("Y29", d.Y29); w.D("Y30", d.Y30);
    w.D("Y90", d.Y90); w.D("Y920", d.Y920); w.D("CXZ", d.CXZ);
    w.T("CC1", d.CC1); w.T("CC2", d.CC2); w.T("CC3", d.CC3);
    w.D("CC4", d.CC4); w.D("CC5", d.CC5); w.N("CC6", d.CC6); w.D("CC7", d.CC7); w.D("CC8", d.CC8); w.D("CC9", d.CC9);
    // The arrays count from 0 and the keys from 1: d.DD[0] is written under number 1 and d.DD[8]
    // under number 9. The two text loops below follow the same rule.
    for (int i = 0; i < 9; ++i) w.D(Nombre("DD", i + 1), d.DD[i]);
    for (int i = 0; i < 9; ++i) w.T(Nombre("ES", i + 1), d.ES[i]);
    for (int i = 0; i < 9; ++i) w.T(Nombre("RES", i + 1), d.RES[i]);
    w.N("PESOPROPIO", d.PESOPROPIO);
    w.B("API", d.API);
    w.N("MODOCALCULO", d.MODOCALCULO);
    w.N("CLASEDESERVICIO", d.CLASEDESERVICIO);
    w.N("FECHADIA", d.FECHADIA); w.N("FECHAMES", d.FECHAMES); w.N("FECHAANO", d.FECHAANO);
    // The three fire values come from m, which ComponeModelo reads separately through
    // LeeDatosFuego, though they are written into the same record as the general data.
    w.N("FUEGO", m.FUEGO); w.N("DURACIONFUEGO", m.DURACIONFUEGO); w.N("BETA0FUEGO", m.BETA0FUEGO);
    w.T("COEFICIENTESCOMBINACIONESPESOPROPIO", d.COEFICIENTESCOMBINACIONESPESOPROPIO);
    w.Linea("FIN");
}

void GrabaCoeficientesKSE(Escritor& w, const COMMESUP::TextosZapata& z) {
    auto v = [&](int i) {
        // The text is copied before the conversion, so the caller's table stays as read. The index
        // counts from 1: v(1) takes z[0].
        std::string t = z[i - 1];
        return static_cast<float>(MENU1::ConvierteANumero(t));
    };
    struct Grupo {
        std::string_view palabra;
        std::initializer_list<std::pair<std::string_view, int>> claves;
    };
    // The numbers are positions in the footing texts, counted from 1, and the four groups together
    // use 1 to 16 once each. HORMIGON and ACERO recur in three groups with different positions
    // (HORMIGON is 1, 2 and 11), so only the record's keyword says which value is meant.
    const Grupo grupos[] = {
        {"RESISTENCIAS", {{"HORMIGON", 1}, {"ACERO", 3}, {"TERRENO", 5}}},
        {"COEFICIENTES", {{"HORMIGON", 2}, {"ACERO", 4}, {"ROZAMIENTO", 6}, {"ACCIONES", 7}, {"VUELCO", 8},
                          {"DESLIZAMIENTO", 9}}},
        {"PRECIOS", {{"EXCAVACION", 10}, {"HORMIGON", 11}, {"ACERO", 12}, {"PORTICO", 13}, {"CORREAS", 14},
                     {"VIGACARRIL", 15}}},
        {"OBSOLETO", {{"OPCIONGENERALZAPATAS", 16}}},
    };
    for (const Grupo& g : grupos) {
        w.Linea(g.palabra);
        for (const auto& [clave, i] : g.claves) w.R(clave, v(i));
        w.Linea("FIN");
    }
}

// Three rules decide what a bar record holds: some keys are always written, some only when not
// zero, and some blocks only when the key that leads them is not zero. A new field has to be put
// under one of these rules, and its place in the order is part of the format.
void GrabaBarraKSE(Escritor& w, int16_t numero, const RegistroBarra& b) {
    w.Linea("BARRA");
    w.N("NUMERO", numero);
    w.N("MENOR", b.MENOR); w.N("MAYOR", b.MAYOR); w.N("ANULA", b.ANULA);
    w.R("AREA", b.AREA); w.R("INERCIA", b.INERCIA); w.R("LONGITUD", static_cast<float>(b.LONGITUD));
    w.R("SENO", static_cast<float>(b.SENO)); w.R("COSENO", static_cast<float>(b.COSENO));
    w.N("CLASE", b.CLASE); w.N("TIPO", b.TIPO);
    w.RSiNoCero("PEX", b.PEX); w.RSiNoCero("PEY", b.PEY);
    w.RSiNoCero("SEPPERF", b.SEPPERF);
    // GRUPO has its own test because RSiNoCero would write it in form R; N keeps the blanks around
    // the integer. CODIGOMATERIAL below is treated the same way.
    if (b.GRUPO != 0) w.N("GRUPO", b.GRUPO);
    w.RSiNoCero("ARTICULACION", b.ARTICULACION);
    w.RSiNoCero("PREFI", b.PREFI); w.RSiNoCero("PREFD", b.PREFD);
    w.RSiNoCero("TIREFI", b.TIREFI); w.RSiNoCero("TIREFD", b.TIREFD);
    w.R("TAMANO", b.TAMANO);
    w.RSiNoCero("LPLATABI", b.LPLATABI); w.RSiNoCero("APLATABI", b.APLATABI); w.RSiNoCero("EPLATABI", b.EPLATABI);
    w.RSiNoCero("LPLATABD", b.LPLATABD); w.RSiNoCero("APLATABD", b.APLATABD); w.RSiNoCero("EPLATABD", b.EPLATABD);
    w.RSiNoCero("SEPPRES", b.SEPPRES); w.RSiNoCero("LARGOPRESILLA", b.LARGOPRESILLA);
    w.RSiNoCero("ALTOPRESILLA", b.ALTOPRESILLA); w.RSiNoCero("ESPESORPRESILLA", b.ESPESORPRESILLA);
    w.RSiNoCero("ATADOI", b.ATADOI); w.RSiNoCero("ATADOD", b.ATADOD);
    w.RSiNoCero("PFLECHATOTAL", b.PFLECHATOTAL); w.RSiNoCero("PFLECHAVARIABLE", b.PFLECHAVARIABLE);
    w.RSiNoCero("PCONTRAFLECHA", b.PCONTRAFLECHA);
    w.RSiNoCero("BETA", b.BETA); w.RSiNoCero("RELACIONHMAXHMIN", b.RELACIONHMAXHMIN);
    if (b.MATERIAL.CODIGOMATERIAL != 0) w.N("CODIGOMATERIAL", b.MATERIAL.CODIGOMATERIAL);
    if (b.ELIGEPANDEOZ != 0) w.B("ELIGEPANDEOZ", b.ELIGEPANDEOZ);
    if (b.ELIGEPANDEOY != 0) w.B("ELIGEPANDEOY", b.ELIGEPANDEOY);
    w.B("BARRATAMANOFIJO", b.BARRATAMANOFIJO);
    w.N("CODIGOFUERANORMA", b.CODIGOFUERANORMA);
    // The C1 coefficient depends on VUELCO, not on its own value: with VUELCO set it is written
    // even when it is 0, and without VUELCO it is left out even when it is not.
    if (b.VUELCO != 0) {
        w.R("VUELCO", b.VUELCO);
        w.R("COEFICIENTEC1VUELCO", b.COEFICIENTEC1VUELCO);
    }
    w.RSiNoCero("CANTO", b.CANTO); w.RSiNoCero("ANCHO", b.ANCHO);
    w.R("ARRIOSTRAMIENTO", b.ARRIOSTRAMIENTO);
    // The leading key is written even at 0, and the five connector keys follow only when it is not
    // 0. They then appear complete, zeros included. The edge and apex blocks below are built the
    // same way.
    w.R("PIEZADOBLEMADERA", static_cast<float>(b.PIEZADOBLEMADERA));
    if (b.PIEZADOBLEMADERA != 0) {
        w.R("TIPOCONECTORMADERA", static_cast<float>(b.TIPOCONECTORMADERA));
        w.R("UNIONCONECTORESMADERA", static_cast<float>(b.UNIONCONECTORESMADERA));
        w.R("LONGITUDCONECTORESMADERA", static_cast<float>(b.LONGITUDCONECTORESMADERA));
        w.R("ALTURACONECTORESMADERA", static_cast<float>(b.ALTURACONECTORESMADERA));
        w.R("ESPESORCONECTORESMADERA", static_cast<float>(b.ESPESORCONECTORESMADERA));
    }
    w.R("TIPOCANTOMADERA", static_cast<float>(b.TIPOCANTOMADERA));
    if (b.TIPOCANTOMADERA != 0) {
        w.R("CANTOMAYORMADERA", b.CANTOMAYORMADERA);
        w.R("CANTOMENORMADERA", b.CANTOMENORMADERA);
        w.R("BORDETRACCIONADOMADERA", static_cast<float>(b.BORDETRACCIONADOMADERA));
    }
    w.R("TIPOVERTICEMADERA", static_cast<float>(b.TIPOVERTICEMADERA));
    if (b.TIPOVERTICEMADERA != 0) {
        w.R("RADIOINTERIORMADERA", b.RADIOINTERIORMADERA);
        w.R("ESPESORLAMINAMADERA", b.ESPESORLAMINAMADERA);
        w.R("ANGULOVERTICEMADERA", b.ANGULOVERTICEMADERA);
        w.R("NUDOVERTICEMADERA", static_cast<float>(b.NUDOVERTICEMADERA));
        w.R("CLASECURVATURAMADERA", static_cast<float>(b.CLASECURVATURAMADERA));
        w.R("VOLUMENVERTICEMADERA", b.VOLUMENVERTICEMADERA);
    }
    if (b.CARASAFECTADASFUEGO != 0) {
        // This value has a form of its own: a blank in front as in N, but none behind. The value 3
        // gives "CARASAFECTADASFUEGO, 3", which neither N nor R would produce.
        w.Clave("CARASAFECTADASFUEGO", " " + FormateaReal(static_cast<float>(b.CARASAFECTADASFUEGO)));
        w.R("DURACIONRECUBRIMIENTOFUEGO", static_cast<float>(b.DURACIONRECUBRIMIENTOFUEGO));
    }
    // The text is trimmed before the test, so a field holding only blanks leaves the key out, and
    // what is written carries no padding.
    if (const std::string l = Recortado(b.LUMBRIX); !l.empty()) w.T("LUMBRIX", l);
    w.Linea("FIN");
}

void GrabaZapataKSE(Escritor& w, const RegistroPlacaZapata& p) {
    w.Linea("ZAPATA");
    // These footing fields are stored as floats but written as integers. lround goes to the
    // nearest whole number, so 4.9999 is written as 5, where a plain cast would give 4.
    auto n = [&](std::string_view k, float v) { w.N(k, static_cast<long long>(std::lround(v))); };
    n("NUDO", p.NUDO);
    w.R("LZX", p.LZX); w.R("LZY", p.LZY); w.R("HZ", p.HZ); w.R("HTIERRA", p.HTIERRA); w.R("DEP", p.DEP);
    w.R("P1", p.P1); w.R("DP1", p.DP1);
    n("BARRAPATRON", p.BARRAPATRON); n("GRUPOPLACA", p.GRUPOPLACA);
    w.R("POSICIONPLACA", p.POSICIONPLACA);
    w.R("GIRAEJESPLACAPILAR", p.GIRAEJESPLACAPILAR); w.R("DESPLAZAPLACA", p.DESPLAZAPLACA);
    w.R("BPOPLACA", p.BPOPLACA); w.R("HPOPLACA", p.HPOPLACA); w.R("EPOPLACA", p.EPOPLACA);
    w.R("NRAOPLACA", p.NRAOPLACA); w.R("DIAMOPLACA", p.DIAMOPLACA); w.R("LANCOPLACA", p.LANCOPLACA);
    w.R("ECPLACA", p.ECPLACA); w.R("ALTURACARTELA", p.ALTURACARTELA); w.R("NRTOPLACA", p.NRTOPLACA);
    w.R("DIAMOTPLACA", p.DIAMOTPLACA); w.R("LANCOTPLACA", p.LANCOTPLACA);
    w.R("RELACIONLARGOANCHOZAPATA", p.RELACIONLARGOANCHOZAPATA); w.R("ALTURAMINIMAZAPATA", p.ALTURAMINIMAZAPATA);
    w.R("ARTICULACIONPLACA", p.ARTICULACIONPLACA);
    w.R("DIMENSIONYPILAR", p.DIMENSIONYPILAR); w.R("DIMENSIONZPILAR", p.DIMENSIONZPILAR);
    w.R("AUTODIMENSIONANULAPLACA", p.OPCIONPLACAZAPATA); w.R("MODELOPLACA", p.MODELOPLACA);
    w.R("DISTANCIAROTULA", p.DISTANCIAROTULA); w.R("PESOPLACA", p.PESOPLACA); w.R("PESOCARTELAS", p.PESOCARTELAS);
    w.R("PESOANCLAJESPRINCIPALES", p.PESOANCLAJESPRINCIPALES);
    w.R("PESOANCLAJESTRANSVERSALES", p.PESOANCLAJESTRANSVERSALES);
    w.R("DESPLAZAMIENTOPLACAZAPATA", p.DESPLAZAMIENTOPLACAZAPATA);
    w.R("OPCIONZAPATA", p.OPCIONZAPATA); w.R("GRUPOZAPATA", p.GRUPOZAPATA);
    w.R("DEPE", p.DESPLAZAMIENTOPLACAZAPATA);
    w.R("AIE", p.AIE); w.R("ASSE", p.ASSE); w.R("AYIE", p.AYIE); w.R("AYSE", p.AYSE);
    w.R("OPCIONPLACAZAPATA", p.OPCIONPLACAZAPATA);
    w.R("BULON", p.BULON);
    w.R("ESPESORCARTELASPLACABASEARTICULADA", p.ESPESORCARTELASPLACABASEARTICULADA);
    w.R("ESPESORCARTELASPILARARTICULADO", p.ESPESORCARTELASPILARARTICULADO);
    w.R("DIAMETROCARTELASPLACABASEARTICULADA", p.DIAMETROCARTELASPLACABASEARTICULADA);
    w.R("DIAMETROCARTELASPILARARTICULADO", p.DIAMETROCARTELASPILARARTICULADO);
    w.R("PROLONGACIONCARTELASPLACABASEARTICULADA", p.PROLONGACIONCARTELASPLACABASEARTICULADA);
    w.R("PROLONGACIONCARTELASPILARARTICULADO", p.PROLONGACIONCARTELASPILARARTICULADO);
    w.Linea("FIN");
}

float NumeroDeTexto(const std::string& t) { return static_cast<float>(MENU1::DaValorNumerico(t)); }

// Writes three records from three separate reads: the hall texts with the roof weight, the purlin
// coefficients, and the generated wind and load values. Each read is finished before its record is
// begun, so a failing read leaves no half record of its own in the text.
void GrabaEdificioKSE(Escritor& w, const ContextoTrabajo& c) {
    float peso = 0;
    SIMPLIF::TextosNave nave;
    SIMPLIF::LeeNAVTIP(c, peso, nave);
    // Texts are numbered from 1 here, so texto(12) is nave[11]. The lambda returns a reference
    // into nave, which stays alive until the function ends.
    auto texto = [&](int i) -> const std::string& { return nave[i - 1]; };
    w.Linea("DATOS DE LA NAVE");
    static constexpr std::string_view kNumeros[] = {"TIPOSECCION", "SEPARACION", "LUZAPOYOS", "FLECHACORREA",
                                                   "TIRANTILLAS", "VANOS", "ALTURACUMBRERA", "ANGULOFALDONES",
                                                   "ALTURAPAREDES", "LUZ"};
    // Texts 1 to 10 match kNumeros in order, so the position in that list is the link between key
    // and value. They are converted to numbers and printed again, so the file shows R's form and
    // not the spelling of the hall data.
    for (int i = 0; i < 10; ++i) w.R(kNumeros[i], NumeroDeTexto(texto(i + 1)));
    w.R("PESOMATERIALCUBIERTA", peso);
    static constexpr std::pair<std::string_view, int> kTextos[] = {
        {"ALTITUD", 12}, {"ZONAEOLICA", 13}, {"SITUACION", 14}, {"HUECOS", 15}, {"POSICION", 16}, {"MATERIALCORREA", 54}};
    // These six go out as they stand, without trimming or conversion, so any blanks in the hall
    // data reach the model file.
    for (const auto& [clave, i] : kTextos) w.T(clave, texto(i));
    // The code's roughness and snow zone, only where the hall data carry them (older files have neither).
    for (const auto& [clave, i] : {std::pair<std::string_view, int>{"GRADOASPEREZA", 18}, {"ZONANIEVE", 19}})
        if (!Recorta(texto(i)).empty()) w.T(clave, texto(i));
    w.Linea("FIN");

    std::array<float, 8> coeficientes{};
    SIMPLIF::LeeCoefic(c, coeficientes);
    w.Linea("COEFICIENTESCORREAS");
    for (int i = 0; i < 8; ++i) w.R(Nombre("COEFICIENTE", i + 1), coeficientes[i]);
    // LeeCoefic fills eight values but the record has nine keys; the ninth is always written as 0.
    w.R("COEFICIENTE9", 0);
    w.Linea("FIN");

    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    w.Linea("GENERACIONDATOSNAVES");
    w.R("CARGAVIENTOPAREDES", d.CARGAVIENTOPAREDES); w.R("PRESIONVIENTOABARLOVENTO", d.PRESIONVIENTOABARLOVENTO);
    w.R("SUCCIONVIENTOABARLOVENTO", d.SUCCIONVIENTOABARLOVENTO);
    w.R("PRESIONVIENTOBBARLOVENTO", d.PRESIONVIENTOBBARLOVENTO);
    w.R("SUCCIONVIENTOBBARLOVENTO", d.SUCCIONVIENTOBBARLOVENTO);
    w.R("CARGA1", d.CARGA1); w.R("CARGA2", d.CARGA2); w.R("CARGA3", d.CARGA3);
    w.R("TAMANOCORREA", d.TAMANOCORREA); w.R("CPERMA", d.CPERMA); w.R("PVIGA", d.PVIGA); w.R("CN", d.CN);
    w.Linea("FIN");
}

void GrabaVigaCarrilKSE(Escritor& w, const ContextoTrabajo& c) {
    float peso = 0;
    SIMPLIF::TextosNave nave;
    SIMPLIF::LeeNAVTIP(c, peso, nave);
    DatosGruaCarril g;
    SIMPLIF::LeeDatosGruaCarril(c, g);
    auto numero = [&](int i) { return NumeroDeTexto(nave[i - 1]); };
    w.Linea("VIGACARRIL");
    w.N("NUMERO", std::lround(numero(kTextoNumeroVigaCarril)));
    // nave[16] is text 17 in the numbering that numero uses. Only a trimmed capital "S" gives 1;
    // an empty text, or a small "s", gives 0.
    w.N("EXISTE", Recortado(nave[16]) == "S" ? 1 : 0);
    // The numbers are again text positions from 1. Texts 3 and 6 are the same ones that
    // GrabaEdificioKSE writes as LUZAPOYOS and VANOS, so a change to them shows in both records.
    static constexpr std::pair<std::string_view, int> kTextos[] = {
        {"LUZ", 21}, {"POTENCIA", 22}, {"LONGITUDVANO", 3}, {"NUMEROVANOS", 6}, {"PILARI", 23}, {"DISTANCIAI", 24},
        {"DESCENTRAMIENTOI", 25}, {"PILARJ", 26}, {"DISTANCIAJ", 27}, {"DESCENTRAMIENTOJ", 28}, {"CLASE", 29}};
    for (const auto& [clave, i] : kTextos) w.R(clave, numero(i));
    static constexpr std::string_view kValores[] = {"CARGAMAYOR", "CARGAMENOR", "DISTANCIARUEDAS",
                                                    "COEFICIENTEIMPACTO", "COEFICIENTEEMPUJE", "FLECHA", "TIPO"};
    for (int i = 0; i < 7; ++i) w.R(kValores[i], g.VALORES[i]);
    w.R("CALIDAD", g.PAREJA[0]);
    w.R("HIPOTESISCARGAVIGACARRIL", g.PAREJA[1]);
    w.Linea("FIN");
}

// Writes the combinations in two passes, setting MODOCALCULO before each Leecombi: pass 0 under
// COMBINACIONHIPOTESIS, pass 1 under COMBINACIONSEGUNDOORDEN. The mode is left at 1 on return, so
// the caller has to save it before and put it back after, as ComponeModelo does.
void GrabaCombinaciones(Escritor& w, ContextoTrabajo& c) {
    for (int16_t pasada = 0; pasada < 2; ++pasada) {
        c.generales.MODOCALCULO = pasada;
        TablaCombinaciones t;
        COMMESUP::Leecombi(c, t);
        if (c.muestraProgreso) c.muestraProgreso("Grabando combinaciones de hipotesis");
        for (int k = 0; k < kRanurasHipotesis; ++k) {
            float suma = 0;
            // Absolute values are added so that factors of opposite sign, such as 1.5 and -1.5, do
            // not cancel and make a used combination look empty.
            for (int s = 0; s < kRanurasHipotesis; ++s) suma += std::fabs(t.COEFICIENTES[s][k]);
            // An empty combination is passed over; the ones after it are still written.
            if (suma == 0) continue;
            for (int s = 0; s < kRanurasHipotesis; ++s) {
                // Each non-zero factor becomes a record of its own, with both numbers counted from
                // 1. A factor of 1.35 at COEFICIENTES[0][2] gives COMBINACION 3, HIPOTESIS 1 and
                // COEFICIENTE 1.35.
                if (t.COEFICIENTES[s][k] == 0) continue;
                w.Linea(pasada == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN");
                w.N("COMBINACION", k + 1);
                w.N("HIPOTESIS", s + 1);
                w.R("COEFICIENTE", t.COEFICIENTES[s][k]);
                w.Linea("FIN");
            }
        }
        // The buckling and dynamic marks are taken from the first pass only, so they appear once
        // in the file, between the records of the two passes. They do not depend on the sum above:
        // a marked combination is written even if all its factors are 0.
        if (pasada == 0)
            for (int k = 0; k < kRanurasHipotesis; ++k) {
                if (t.PANDEO[k] != 0) {
                    w.Linea("COMBINACIONPANDEO");
                    w.N("COMBINACION", k + 1);
                    w.Linea("FIN");
                }
                if (t.DINAMICO[k] != 0) {
                    w.Linea("COMBINACIONDINAMICO");
                    w.N("COMBINACION", k + 1);
                    w.Linea("FIN");
                }
            }
    }
}

// `texto` gives the message, built only when it is shown: the model of a
// calculation is written without them.
template <class Texto> void Progreso(const ContextoTrabajo& c, bool conProgreso, Texto&& texto) {
    if (!conProgreso || !c.muestraProgreso) return;
    // A callable is run only here, after both conditions have passed, so its string is not built
    // for a silent export. A plain text is handed on as it is.
    if constexpr (std::is_invocable_v<Texto>) c.muestraProgreso(texto());
    else c.muestraProgreso(texto);
}

std::string S(long long v) { return std::to_string(v); }

// Composes the whole model in memory and returns it; nothing is written to disk here. The caller
// must have filled c.generales first, since the node and bar counts come from it. Header, nodes
// and bars are always written, and the sections from node loads on appear only where their flag in
// b is -1.
std::string ComponeModelo(ContextoTrabajo& c, const Banderas& b, bool conProgreso) {
    DatosGenerales& d = c.generales;
    Escritor w;
    // 1 to 4: header, general data, tolerances, footing and price values.
    w.Clave("REVISION", TextoImpresion(RevisionBiblioteca(), 7));
    w.Linea("TITULO");
    // The description is the second of the ES texts, which GrabaVariablesKSE also writes under its
    // number 2.
    w.T("DESCRIPCION", d.ES[1]);
    w.T("PROGRAMA", kse::kEscritorMotor.programa);
    w.Linea("FIN");
    GrabaVariablesKSE(w, d, c.espacial, COMMESUP::LeeDatosFuego(c));
    std::array<float, 3> tolerancias{};
    COMMESUP::LEE_ERROR1(c, tolerancias);
    w.Linea("ERRORES");
    w.R("X", tolerancias[0]); w.R("Y", tolerancias[1]); w.R("MOMENTO", tolerancias[2]);
    w.Linea("FIN");
    Progreso(c, conProgreso, "Grabando Precios");
    COMMESUP::TextosZapata zapata;
    COMMESUP::LeeZapata(c, zapata);
    GrabaCoeficientesKSE(w, zapata);

    // 5: nodes.
    TablasNudos nudos;
    // The table is sized for the wider spatial layout of four doubles per node, which also leaves
    // room for the plane layout of three.
    nudos.coordenadas.assign(4 * (kUltimoNudo + 1), 0.0);
    nudos.muelles.assign(kUltimoNudo + 1, {});
    if (c.espacial) COMUNMET::Leenudos1Doravex(c, nudos);
    else FERRISWIN::Leenudos1(c, nudos);
    const int n1 = d.Nudos();
    for (int n = 0; n < n1; ++n) {
        Progreso(c, conProgreso, [&] { return "Grabando nudo " + S(n + 1) + " de " + S(n1); });
        const int por = c.espacial ? 4 : 3;
        // The nodes lie end to end, three doubles each in a plane model and four in a spatial one:
        // node 2 begins at index 6 or 8. The last double of each group is the support code, x[2]
        // or x[3].
        const double* x = &nudos.coordenadas[static_cast<size_t>(por) * n];
        w.Linea("NUDO");
        w.N("NUMERO", n);
        w.R("X", static_cast<float>(x[0]));
        w.R("Y", static_cast<float>(x[1]));
        // In a plane model x[2] is the support code and not a height, so Z must be a fixed 0
        // there.
        w.R("Z", c.espacial ? static_cast<float>(x[2]) : 0.0f);
        // A spatial code keeps its six digits: 111 would read as a plane code.
        const long long codigo = std::llround(x[por - 1]);
        if (c.espacial && codigo > 0 && codigo < 100000) {
            // With codigo 111 the text becomes " 000111 ", padded to six digits and set between
            // blanks as N would do. The bound of 100000 leaves at most five digits, so the count
            // of zeros is at least one and cannot wrap round; 0, negative and six-digit codes go
            // through N unchanged.
            const std::string t = std::to_string(codigo);
            w.T("TIPOCOACCION", " " + std::string(6 - t.size(), '0') + t + " ");
        } else {
            w.N("TIPOCOACCION", codigo);
        }
        static constexpr std::string_view kMuelles[] = {"COACCIONX", "COACCIONY", "COACCIONZ",
                                                        "COACCIONMX", "COACCIONMY", "COACCIONMZ"};
        for (int k = 0; k < 6; ++k) w.RSiNoCero(kMuelles[k], nudos.muelles[n][k]);
        w.Linea("FIN");
    }

    // 6: bars.
    // Kept for the angles of the bar loads, rather than each read again
    // (the bench hall: 0.8 million instructions of its 0.65 G run).
    const int n0 = d.Barras();
    // All bars stay in memory because the load section below looks them up by index. A negative
    // count gives an empty vector, and the loop then does not run.
    std::vector<RegistroBarra> barras(static_cast<size_t>(std::max(n0, 0)));
    for (int16_t i = 0; i < n0; ++i) {
        COMMESUP::Leebarra(c, i, barras[i]);
        Progreso(c, conProgreso, [&] { return "Grabando barra " + S(i + 1) + " de " + S(n0); });
        GrabaBarraKSE(w, i, barras[i]);
    }

    // 7: node loads.
    if (b[3] == -1) {
        std::vector<RegistroCargasNudo> cargas;
        COMMESUP::LeeNUDCA1(c, cargas);
        for (int n = 0; n < n1; ++n) {
            Progreso(c, conProgreso, [&] { return "Grabando carga en nudo " + S(n + 1) + " de" + S(n1); });
            const auto conCarga = COMMESUP::RanurasConCarga(cargas[n]);
            for (int k = 0; k < kRanurasHipotesis; ++k) {
                // The slot is written as k, counted from 0, unlike the combination records, which
                // write s + 1. The node number comes from the record's own NUDO field, not from
                // the loop index n.
                if (!conCarga[static_cast<size_t>(k)]) continue;
                const auto& C = cargas[n].CARGAS;
                w.Linea("CARGANUDO");
                w.N("NUDO", cargas[n].NUDO);
                w.N("HIPOTESIS", k);
                w.R("CX", C[0][k]); w.R("CY", C[1][k]); w.R("CZ", C[2][k]);
                w.R("MOMENTOX", C[3][k]); w.R("MOMENTOY", C[4][k]); w.R("MOMENTOZ", C[5][k]);
                w.Linea("FIN");
            }
        }
    }

    // 8: bar loads and temperature.
    if (b[4] == -1) {
        std::vector<RegistroCargaBarra> cargas;
        // Leecarba1 returns the index of the last load, not the count, which is why the loop
        // includes ultima. A result of -1 means there are no loads and the loop is skipped.
        const int32_t ultima = COMMESUP::Leecarba1(c, cargas);
        for (int32_t l = 0; l <= ultima; ++l) {
            Progreso(c, conProgreso, [&] { return "Grabando carga en barra " + S(l) + " de " + S(ultima + 1); });
            const RegistroCargaBarra& r = cargas[l];
            // The test looks at INTENSIDAD in both kinds of model. In a spatial one the record
            // shows only CX, CY and CZ, yet a load is still passed over when its INTENSIDAD is 0.
            if (r.INTENSIDAD == 0) continue;
            w.Linea("CARGA");
            w.N("BARRA", r.BARRA); w.N("HIPOTESIS", r.HIPOTESIS); w.N("TIPO", r.TIPO);
            if (c.espacial) {
                w.R("CX", r.CX); w.R("CY", r.CY); w.R("CZ", r.CZ);
            } else {
                // From the bar as calculated: the import's angle was taken before the bar had its
                // direction, and the file would change on every calculation.
                float local = r.ANGULOLOCAL;
                // A load whose bar number lies outside the table keeps the angle stored with it;
                // the check also keeps the index within barras.
                if (r.BARRA >= 0 && r.BARRA < n0) local = COMMESUP::AnguloLocalCarga(r, barras[r.BARRA]);
                w.R("INTENSIDAD", r.INTENSIDAD); w.R("ANGULO", r.ANGULO); w.R("ANGULOLOCAL", local);
            }
            w.R("DISTANCIA", r.DISTANCIA); w.R("LAP", r.LAP);
            w.N("EJE", r.EJE); w.N("PROCEDENCIA", r.PROCEDENCIA);
            w.Linea("FIN");
        }
        // The temperature shares the flag of the bar loads and is written even when its value is
        // 0, so this section always ends with one TEMPERATURA record.
        RegistroTemperatura t;
        FERRISWIN::LeeTEMPER(c, t);
        w.Linea("TEMPERATURA");
        w.R("GRADOS", t.VALOR);
        w.R("HIPOTESIS", t.HIPOTESIS);
        w.Linea("FIN");
    }

    // 9: load cases and combinations, read in first-order mode.
    if (b[5] == -1) {
        const int16_t modo = d.MODOCALCULO;
        // The mode is set to 0 before the load cases are read, and GrabaCombinaciones then changes
        // it twice more. The saved value goes back only after both, so the rest of the export sees
        // the calculation's own mode.
        d.MODOCALCULO = 0;
        SIMPLIF::TablaHipotesis h;
        SIMPLIF::LEEHIPOTE(c, h);
        for (int k = 1; k <= kHipotesis; ++k) {
            const std::string descripcion = Recortado(h[k].DESCRIPCION);
            // Numbers start at 1 and slot 0 is never written. A case is left out only when all
            // four of its fields are empty, so one with just a description is kept; its number
            // stays k, and gaps are not closed up.
            if (h[k].VALOR == 0 && h[k].DURACION == 0 && h[k].CATEGORIA == 0 && descripcion.empty()) continue;
            w.Linea("HIPOTESISCARGA");
            w.N("NUMERO", k);
            w.T("DESCRIPCION", descripcion);
            w.N("VALOR", h[k].VALOR); w.N("DURACION", h[k].DURACION); w.N("CATEGORIA", h[k].CATEGORIA);
            w.Linea("FIN");
        }
        GrabaCombinaciones(w, c);
        d.MODOCALCULO = modo;
    }

    // 10: base plates and footings.
    if (b[6] == -1) {
        const auto zapatas = COMMESUP::LeeDatosPlacaZapata(c);
        for (size_t k = 0; k < zapatas.size(); ++k) {
            Progreso(c, conProgreso, [&] { return "Grabando zapata " + S(k + 1) + " de " + S(zapatas.size()); });
            GrabaZapataKSE(w, zapatas[k]);
        }
    }

    // 11: transverse efforts.
    if (b[7] == -1)
        for (const EsfuerzoTransversal& e : COMUNPOM::Leeesftranwin(c)) {
            w.Linea("ESFUERZOTRANSVERSAL");
            w.N("BARRA", e.BARRA); w.N("HIPOTESIS", e.HIPOTESIS);
            w.R("AXIL", e.AXIL); w.R("MENOR", e.MENOR); w.R("MAYOR", e.MAYOR);
            w.Linea("FIN");
        }

    // 12: deflection limits of free nodes.
    if (b[8] == -1) {
        std::vector<FlechaNudoLibre> t;
        // The count returned by the reader, not the size of t, sets how many entries are valid.
        const int cuantas = COMUNPOM::LeeFlechasNudosLibres(c, t);
        for (int k = 0; k < cuantas; ++k) {
            const FlechaNudoLibre& f = t[k];
            if (f.DESPLAZAMIENTO == 0) continue;
            w.Linea("FLECHASNUDOS");
            w.N("NUDO", f.NUDO);
            w.R("DESPLAZAMIENTO", f.DESPLAZAMIENTO); w.R("DESPLAZAMIENTOVARIABLE", f.DESPLAZAMIENTOVARIABLE);
            // 2 stands for Y and 3 for Z; 1, 0 and any other number fall to X.
            w.T("DIRECCION", f.DIRECCION == 2 ? "Y" : f.DIRECCION == 3 ? "Z" : "X");
            w.N("MENOR", f.MENOR); w.N("MAYOR", f.MAYOR); w.N("BARRA", f.BARRA);
            w.RSiNoCero("CONTRAFLECHA", static_cast<float>(f.CONTRAFLECHA));
            w.RSiNoCero("CRITERIO", f.CRITERIO);
            w.Linea("FIN");
        }
    }

    // 13: the building records, and the purlin loads, which the import reads
    // and which would otherwise be lost when the model file is replaced.
    if (b[9] == -1) {
        GrabaEdificioKSE(w, c);
        for (const CargaCorrea& k : SIMPLIF::LeeDatosCargasCorreas(c)) {
            w.Linea("CARGACORREA");
            w.N("HIPOTESIS", k.HIPOTESIS); w.N("BARRA", k.BARRA);
            w.R("INTENSIDAD", k.INTENSIDAD); w.R("ANGULO", k.ANGULO);
            w.Linea("FIN");
        }
    }

    // 14: node imperfections.
    if (b[10] == -1) {
        std::vector<ImperfeccionNudo> t;
        FERRISWIN::LeeImperfeccionesNudos(c, t);
        for (const ImperfeccionNudo& i : t) {
            if (i.DX == 0 && i.DY == 0 && i.DZ == 0) continue;
            w.Linea("IMPERFECCIONNUDO");
            w.N("NUMERO", i.NUDO);
            w.R("X", i.DX); w.R("Y", i.DY); w.R("Z", i.DZ);
            w.Linea("FIN");
        }
    }

    // 15: the crane runway.
    if (b[11] == -1) {
        try {
            GrabaVigaCarrilKSE(w, c);
        } catch (const ErrorMotor& x) {
            // The new error names the routine that failed, keeps the number, line, bar and program
            // of the first one and carries it along as its cause.
            throw ErrorMotor("GrabaVigaCarrilKSE", x.numero, x.linea, x.barra, x.programa).ConCausaDe(x);
        }
    }
    return w.Cierra();
}

}  // namespace

namespace {
// 1,048,576 bytes: smaller pieces are gathered up to this size before a write, and a piece of at
// least this size is written directly.
constexpr size_t kBloqueGrabacion = size_t{1} << 20;

// The report names the file and why it could not be written, not only the routine.
ErrorMotor FalloGrabacion(const std::string& etiqueta, const std::string& destino, int error) {
    return FalloEnRuta(etiqueta, destino, error, true);
}
}  // namespace

// The scratch file is opened at once, so a folder that cannot be written to is reported before any
// content is added. The reserve lets a piece of up to 65,536 bytes join a nearly full block
// without moving the buffer.
GrabacionFichero::GrabacionFichero(const std::string& ruta, std::string_view etiqueta, Volcado volcado)
    : destino_(ruta), etiqueta_(etiqueta), volcado_(volcado) {
    AbreTemporal();
    pendiente_.reserve(kBloqueGrabacion + 65536);
}

void GrabacionFichero::AbreTemporal() {
    // A name of its own: two runs delivering beside the same file never write into one scratch file.
    // The run's own work file keeps no permissions of its own: its place is not asked.
    fd_ = volcado_ != Volcado::ADisco ? plataforma::CreaTemporalPropio(destino_, temporal_)
                                       : plataforma::CreaTemporalJunto(destino_, temporal_, 0666, lugar_);
    if (fd_ < 0) throw FalloGrabacion(etiqueta_, destino_, errno);
}

// Clears up after a delivery that was broken off. An open descriptor, or a file closed but not yet
// placed, means the scratch file still exists and has to go. After Coloca both conditions are
// false, so the delivered file is left alone.
GrabacionFichero::~GrabacionFichero() {
    if (fd_ >= 0) plataforma::CierraDescriptor(fd_);
    if (fd_ >= 0 || cerrado_) plataforma::BorraNombre(temporal_);
}

void GrabacionFichero::Anade(std::string_view bytes) {
    if (bytes.size() < kBloqueGrabacion) {
        pendiente_ += bytes;
        // With pieces of 300 KB, three leave 921,600 bytes waiting; the fourth brings 1,228,800,
        // passes the block size and all of it is written in one go.
        Vacia();
        return;
    }
    // A large piece goes as it stands, after what was waiting.
    Vacia(false);
    Escribe(bytes);
    if (volcado_ == Volcado::Entrega) plataforma::AdelantaVolcado(fd_);
}

void GrabacionFichero::Escribe(std::string_view b) {
    size_t hecho = 0;
    while (hecho < b.size()) {
        // A write may take only part of the bytes, so the loop goes on from hecho until nothing is
        // left. An interrupted call is repeated. A result of 0 sets no errno and would loop for
        // ever, so it is reported as a full disk.
        const auto k = plataforma::EscribeDescriptor(fd_, b.data() + hecho, b.size() - hecho);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) throw FalloGrabacion(etiqueta_, destino_, k < 0 ? errno : ENOSPC);
        hecho += static_cast<size_t>(k);
    }
}

// Copies from the current position of origen to its end, after flushing the waiting bytes so that
// the order holds. The two kinds of failure part here: a write error throws with the target's
// name, while a read error returns false and leaves the report to the caller.
bool GrabacionFichero::AnadeFichero(int origen) {
    Vacia(false);
    const plataforma::FalloCopia f = plataforma::CopiaResto(origen, fd_);
    if (f.escritura) throw FalloGrabacion(etiqueta_, destino_, f.escritura);
    return f.lectura == 0;
}

// Tries to make the scratch name a second name of the source instead of copying its bytes. On true
// the content is already in place. On false a scratch file is still open wherever one was before,
// so the caller can go on and copy into it.
bool GrabacionFichero::Enlaza(const std::string& origen, int fdOrigen) {
    plataforma::EstadoFichero fuente, lugar;
    if (fd_ < 0 || !pendiente_.empty() || !plataforma::EstadoDe(fdOrigen, fuente)) return false;
    // A place that already is the source: its copy beside it is a copy.
    if (lugar_.existe && lugar_.MismoFichero(fuente)) return false;
    const auto comoNuevo = [this] {
        AbreTemporal();
        return false;
    };
    // The empty scratch file has to give up its name first, because the link cannot be made onto a
    // name that exists. From here on each way out either opens a new scratch file or leaves the
    // linked one open.
    plataforma::CierraDescriptor(fd_);
    fd_ = -1;
    plataforma::BorraNombre(temporal_);
    // A second name never follows a link at the new name: it fails if anything took the name meanwhile.
    if (plataforma::EnlazaNombre(origen, temporal_) != 0) return comoNuevo();
    // Held open for the flush; the name must still lead to the file that was opened.
    namespace ap = plataforma::apertura;
    fd_ = plataforma::AbreDescriptor(temporal_, ap::Lectura | ap::SinEnlace);
    // The link was made by name, and that name may have led to another file since fdOrigen was
    // opened. Comparing the identity of both open files settles it; on a mismatch the link is
    // dropped and a fresh scratch file takes its place.
    if (fd_ < 0 || !plataforma::EstadoDe(fd_, lugar) || !lugar.MismoFichero(fuente)) {
        if (fd_ >= 0) plataforma::CierraDescriptor(fd_);
        plataforma::BorraNombre(temporal_);
        return comoNuevo();
    }
    // fd_ is now open for reading only and shares its content with the source, so nothing may be
    // added before Termina.
    return true;
}

void GrabacionFichero::Vacia(bool siGrande) {
    // With siGrande the buffer waits for a full block; without it, whatever is there goes out.
    // Once Cierra has set fd_ to -1 the call does nothing.
    if (fd_ < 0 || (siGrande && pendiente_.size() < kBloqueGrabacion)) return;
    Escribe(pendiente_);
    pendiente_.clear();
    if (volcado_ == Volcado::Entrega) plataforma::AdelantaVolcado(fd_);
}

// The order matters: the content is flushed and closed first, then the scratch file takes the
// target's name. Until that step the target still holds its old content, so a failure while
// writing or closing does not touch it.
void GrabacionFichero::Termina() {
    Cierra();
    Coloca();
    // A user's file is the user's once its new name is on disk too.
    if (volcado_ == Volcado::ADisco)
        if (const int error = plataforma::VuelcaCarpetaDe(destino_)) throw FalloGrabacion(etiqueta_, destino_, error);
}

void GrabacionFichero::IniciaVolcado() {
    Vacia(false);
    // Only a hint: Cierra's flush reports what fails.
    if (volcado_ == Volcado::ADisco) plataforma::AdelantaVolcado(fd_);
}

void GrabacionFichero::Cierra() {
    Vacia(false);
    const int error = plataforma::CierraTemporal(fd_, temporal_, volcado_ == Volcado::ADisco);
    // Reset before the error check, so that after a failed close the destructor does not close the
    // same descriptor again.
    fd_ = -1;
    if (error != 0) throw FalloGrabacion(etiqueta_, destino_, error);
    cerrado_ = true;
}

void GrabacionFichero::Coloca() {
    // Cleared before the move, because from here on the destructor must no longer delete the
    // scratch name.
    cerrado_ = false;
    if (const int error = plataforma::ColocaTemporal(temporal_, destino_)) throw FalloGrabacion(etiqueta_, destino_, error);
}

void GrabaFicheroEntero(const std::string& ruta, std::string_view bytes, std::string_view etiqueta, Volcado volcado) {
    // If Anade or Termina throws, the destructor of g takes the unfinished scratch file away.
    GrabacionFichero g(ruta, etiqueta, volcado);
    g.Anade(bytes);
    g.Termina();
}

std::string LeeFicheroEntero(const std::string& ruta, std::string_view etiqueta) {
    std::FILE* a = std::fopen(ruta.c_str(), "rb");
    if (!a) throw ErrorMotor(std::string(etiqueta), CodigoDeSistema(errno, false));
    std::string bytes;
    char bloque[65536];
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart, and it
    // must be asked before fclose ends the stream. The binary mode keeps the CR LF pairs that
    // MismosBytesEnDisco compares.
    for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, a)) > 0;) bytes.append(bloque, n);
    const bool bien = !std::ferror(a);
    std::fclose(a);
    if (!bien) throw ErrorMotor(std::string(etiqueta), CodigoError::ErrorAcceso);
    return bytes;
}

namespace {
// True when the file at `ruta` holds exactly `bytes`.
bool MismosBytesEnDisco(const std::string& ruta, std::string_view bytes) {
    std::error_code ec;
    const auto tamano = fs::file_size(ruta, ec);
    // A missing file or a different size settles the matter without reading the content.
    if (ec || tamano != bytes.size()) return false;
    try {
        return LeeFicheroEntero(ruta, "Exporta") == bytes;
    } catch (const ErrorMotor&) {
        // A file that cannot be read counts as different, so Exporta goes on to write it and any
        // lasting trouble is reported from there.
        return false;
    }
}
}  // namespace

void Exporta(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& ruta, const Banderas& b,
             bool conProgreso, Volcado volcado) {
    try {
        FERRISWIN::LEEDISPBBB(c);
        FERRISWIN::FijaProyectoPortico(c, proyecto, portico);
        std::string modelo;
        {
            // Each work file read once, not a bar or node at a time on disk
            // (inside a calculation's store this one changes nothing).
            AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo, c.carpetaProyecto});
            // LEEDATOS1 has to come before ComponeModelo, which takes the general data and the
            // node and bar counts from c.generales.
            COMMESUP::LEEDATOS1(c);
            modelo = ComponeModelo(c, b, conProgreso);
            almacen.Termina();
        }
        // The frame's work copy: a spatial chain exports it when it ends and the
        // run again after its results; unchanged, it is not written twice.
        if (volcado == Volcado::Trabajo && MismosBytesEnDisco(ruta, modelo)) return;
        GrabaFicheroEntero(ruta, modelo, "Exporta", volcado);
    } catch (const ErrorMotor& x) {
        // The routine's name is added only where the error has none yet; an error already named
        // further down passes through unchanged.
        if (x.modulo.empty()) throw ErrorMotor("Exporta", x.numero, x.linea, x.barra, x.programa).ConCausaDe(x);
        throw;
    }
}

void ExportaPorticoKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, std::string ruta) {
    // The frame's own model is a work copy; any other path may be the user's.
    const Volcado volcado = ruta.empty() ? Volcado::Trabajo : Volcado::ADisco;
    if (ruta.empty()) ruta = DaNombreFicheroKSE(c, proyecto, portico);
    Exporta(c, proyecto, portico, ruta, kTodasLasBanderas, false, volcado);
}

// Delivers the model file already on disk by copying its bytes; nothing is composed anew, so
// changes since the last Exporta are not in the copy. The source name is looked up without regard
// to case.
void ExportaKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& destino) {
    const std::string origen = BuscaSinCaso(DaNombreFicheroKSE(c, proyecto, portico)).string();
    // The copy replaces the target in one step: there is never a moment without it.
    const int fd = plataforma::AbreDescriptor(origen, plataforma::apertura::Lectura);
    if (fd < 0) throw ErrorMotor(" ExportaKSE", CodigoDeSistema(errno, false));
    try {
        GrabacionFichero g(destino, " ExportaKSE");
        const bool leido = g.AnadeFichero(fd);
        // errno is saved at once, before any further call can overwrite it.
        const int error = errno;
        if (!leido) throw ErrorMotor(" ExportaKSE", CodigoDeSistema(error, false));
        g.Termina();
    } catch (...) {
        // By this point g has been destroyed and its scratch file removed; only the source
        // descriptor, which no object owns, is left to close by hand.
        plataforma::CierraDescriptor(fd);
        throw;
    }
    plataforma::CierraDescriptor(fd);
}

}  // namespace motor::EXPORTA
