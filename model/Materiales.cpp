// The materials library and MATERIAL.DAT.
#include "model/Materiales.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/formato/ReglasTablas.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

namespace {

using Registro = TCARACTERISTICASMATERIAL;

// Keys of a MATERIAL.DAT record in writing order, with the field each carries.
enum class Forma { Entero, Real, Texto, EnteroComoReal };
// One row ties a key to the record member it fills. `forma` decides which pointer is used:
// `entero` for Entero and EnteroComoReal, `real` for Real, neither for Texto. The pointer that
// `forma` selects must not be null, since Graba and Lee follow it without a test.
struct ClaveMaterial {
    const char* clave;
    Forma forma;
    std::int32_t Registro::*entero;
    float Registro::*real;
};
// Graba writes in this order, while Lee looks each key up by name and so takes them in any order.
// A new stored field needs a row here to be both written and read. Orden and Grupo have none: they
// are not saved, and Lee sets them itself.
const ClaveMaterial ClavesMaterial[] = {
    {"CODIGO", Forma::Entero, &Registro::CODIGO, nullptr},
    {"DESCRIPCION", Forma::Texto, nullptr, nullptr},
    {"TIPOMATERIAL", Forma::Entero, &Registro::TIPOMATERIAL, nullptr},
    {"MODULOELASTICIDAD", Forma::Real, nullptr, &Registro::MODULOELASTICIDAD},
    {"COEFICIENTEDILATACION", Forma::Real, nullptr, &Registro::COEFICIENTEDILATACION},
    {"LIMITEELASTICO", Forma::Real, nullptr, &Registro::LIMITEELASTICO},
    {"TENSIONROTURA", Forma::Real, nullptr, &Registro::TENSIONROTURA},
    {"RESISTENCIACARACTERISTICAFLEXION", Forma::Real, nullptr, &Registro::RESISTENCIACARACTERISTICAFLEXION},
    {"RESISTENCIACARACTERISTICATRACCION", Forma::Real, nullptr, &Registro::RESISTENCIACARACTERISTICATRACCION},
    {"RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR", Forma::Real, nullptr,
     &Registro::RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR},
    {"RESISTENCIACARACTERISTICACOMPRESION", Forma::Real, nullptr, &Registro::RESISTENCIACARACTERISTICACOMPRESION},
    {"RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR", Forma::Real, nullptr,
     &Registro::RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR},
    {"RESISTENCIACARACTERISTICACORTANTE", Forma::Real, nullptr, &Registro::RESISTENCIACARACTERISTICACORTANTE},
    {"MODULOELASTICIDADCARACTERISTICO", Forma::Real, nullptr, &Registro::MODULOELASTICIDADCARACTERISTICO},
    {"DENSIDAD", Forma::Real, nullptr, &Registro::DENSIDAD},
    {"DENSIDADCARACTERISTICA", Forma::Real, nullptr, &Registro::DENSIDADCARACTERISTICA},
    {"TMA", Forma::EnteroComoReal, &Registro::TMA, nullptr},
};

// Built-in steels: stresses in kp/cm².
struct AceroPredefinido {
    int codigo;
    const char* descripcion;
    float fy, fu;
    int orden;
};
const AceroPredefinido Aceros[] = {
    {1, "Acero A-37", 2400, 3700, 1000},  {2, "Acero A-42", 2600, 4200, 2000},
    {3, "Acero A-44", 2800, 4400, 3000},  {4, "Acero A-52", 3600, 5200, 4000},
    {5, "Acero S-235", 2350, 3600, 5000}, {6, "Acero S-275", 2750, 4100, 6000},
    {7, "Acero S-355", 3550, 4700, 7000},
};

// Timber strength classes (EN 338, EN 1194): strengths and moduli in N/mm²,
// densities in kg/m³. C27 takes E0,mean 11.5 and E0,05 7.7 kN/mm², the values
// of the code's table; 12 and 8.0 would overstate its stiffness.
struct MaderaPredefinida {
    int codigo;
    const char* descripcion;
    int tma, orden;
    double E, fm, ft0, ft90, fc0, fc90, fv, E05, rho, rhok;
};
// The row order is not the order of the list; `orden` is. C20 with 12500 falls between C18 (12000)
// and C22 (13000), and C45 and C50 with 18500 and 18700 between C40 (18000) and D30 (19000).
const MaderaPredefinida Maderas[] = {
    {8, "C14", 2, 10000, 7000, 14, 8, 0.3, 16, 2, 1.7, 4700, 350, 290},
    {9, "C16", 2, 11000, 8000, 16, 10, 0.3, 17, 2.2, 1.8, 5400, 370, 310},
    {10, "C18", 2, 12000, 9000, 18, 11, 0.3, 18, 2.2, 2, 6000, 380, 320},
    {11, "C22", 2, 13000, 10000, 22, 13, 0.3, 20, 2.4, 2.4, 6700, 410, 340},
    {12, "C24", 2, 14000, 11000, 24, 14, 0.4, 21, 2.5, 2.5, 7400, 420, 350},
    {13, "C27", 2, 15000, 11500, 27, 16, 0.4, 22, 2.6, 2.8, 7700, 450, 370},
    {14, "C30", 2, 16000, 12000, 30, 18, 0.4, 23, 2.7, 3, 8000, 460, 380},
    {15, "C35", 2, 17000, 13000, 35, 21, 0.4, 25, 2.8, 3.4, 8700, 480, 400},
    {16, "C40", 2, 18000, 14000, 40, 24, 0.4, 26, 2.9, 3.8, 9400, 500, 420},
    {17, "D30", 2, 19000, 10000, 30, 18, 0.6, 23, 8, 3, 8000, 640, 530},
    {18, "D35", 2, 20000, 10000, 35, 21, 0.6, 25, 8.4, 3.4, 8700, 670, 560},
    {19, "D40", 2, 21000, 11000, 40, 24, 0.6, 26, 8.8, 3.8, 9400, 700, 590},
    {20, "D50", 2, 22000, 14000, 50, 30, 0.6, 29, 9.7, 4.6, 11800, 780, 650},
    {21, "D60", 2, 23000, 17000, 60, 36, 0.7, 32, 10.5, 5.3, 14300, 840, 700},
    {22, "D70", 2, 24000, 20000, 70, 42, 0.9, 34, 13.5, 6, 16800, 1080, 900},
    {23, "GL24c", 1, 25000, 11600, 24, 14, 0.35, 21, 2.4, 2.2, 9400, 400, 350},
    {24, "GL24h", 1, 26000, 11600, 24, 16.5, 0.4, 24, 2.7, 2.7, 9400, 420, 380},
    {25, "GL28c", 1, 27000, 12600, 28, 16.5, 0.4, 24, 2.7, 2.7, 10200, 460, 380},
    {26, "GL28h", 1, 28000, 12600, 28, 19.5, 0.45, 26.5, 3, 3.2, 10200, 460, 410},
    {27, "GL32c", 1, 29000, 13700, 32, 19.5, 0.45, 26.5, 3, 3.2, 11100, 490, 410},
    {28, "GL32h", 1, 30000, 13700, 32, 22.5, 0.5, 29, 3.3, 3.8, 11100, 514, 430},
    {29, "GL36c", 1, 31000, 14700, 36, 22.5, 0.5, 29, 3.3, 3.8, 11900, 520, 430},
    {30, "GL36h", 1, 32000, 14700, 36, 26, 0.6, 31, 3.6, 4.3, 11900, 546, 450},
    {31, "C20", 2, 12500, 9500, 20, 12, 0.5, 19, 2.3, 2.2, 6400, 390, 330},
    {32, "C45", 2, 18500, 15000, 45, 27, 0.6, 27, 3.1, 3.8, 10000, 520, 440},
    {33, "C50", 2, 18700, 16000, 50, 30, 0.6, 29, 3.2, 3.8, 10700, 550, 460},
};

// N/mm² to the stored kp/cm², with the program's factor.
constexpr double FactorTension = 10.0;

// Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3. Infinities and NaN give 0, and
// values beyond the range stop at its ends, so 1e10 gives 2147483647. The tests come before the
// cast because casting a float that does not fit is undefined in C++.
std::int32_t TruncaEntero(float v)
{
    if (!std::isfinite(v)) return 0;
    // Compared as double because a float cannot hold 2147483647 exactly; it would round to
    // 2147483648.
    const double t = std::trunc(static_cast<double>(v));
    if (t >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (t <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

// A higher group sorts first, and Orden decides inside a group. A-37 (group 1, order 1000) gives
// -999000 and GL36h gives -968000, while a material from the file (both 0) gives 0 and so follows
// them. This holds as long as the orders stay well under a million.
int ClaveOrden(const Registro& m) { return m.Orden - 1000000 * m.Grupo; }

}  // namespace

TTodosLosMateriales::TTodosLosMateriales(int ConMadera, std::string carpetaTablas)
    : conMadera_(ConMadera), carpetaTablas_(std::move(carpetaTablas))
{
    // Carga reads conMadera_ and carpetaTablas_, so it runs in the body, once both are set.
    Carga("");
}

// The list holds pointers, so a record stays where it is in memory when others are added or
// sorted; the pointer ends with Vacia or Carga. The position is less lasting, as each addition
// sorts again. A change of Orden or Grupo through the pointer moves nothing until Ordena runs.
TCARACTERISTICASMATERIAL* TTodosLosMateriales::Material(int i)
{
    if (i < 0 || i >= TotalMateriales()) return nullptr;
    return Lista[static_cast<size_t>(i)].get();
}

TCARACTERISTICASMATERIAL* TTodosLosMateriales::MaterialPorCodigo(int codigo)
{
    for (auto& m : Lista)
        if (m->CODIGO == codigo) return m.get();
    return nullptr;
}

// Copied field by field because the two records differ in the type of the description. When `i` is
// out of range `a` is left untouched.
int TTodosLosMateriales::CopiaMaterialAncho(int i, TCARACTERISTICASMATERIALANCHO& a) const
{
    if (i < 0 || i >= TotalMateriales()) return 0;
    const Registro& m = *Lista[static_cast<size_t>(i)];
    // The cast to unsigned char matters for accented letters: where char is signed, byte 0xF1
    // would otherwise reach the conversion as -15 instead of 241.
    for (size_t k = 0; k < 64; ++k)
        a.DESCRIPCION[k] = static_cast<char16_t>(plataforma::CodigoUnicode(static_cast<unsigned char>(m.DESCRIPCION[k])));
    // Ends the text even when all 64 places were filled, so at most 63 characters remain.
    a.DESCRIPCION[63] = 0;
    a.TIPOMATERIAL = m.TIPOMATERIAL;
    a.CODIGO = m.CODIGO;
    a.MODULOELASTICIDAD = m.MODULOELASTICIDAD;
    a.LIMITEELASTICO = m.LIMITEELASTICO;
    a.TENSIONROTURA = m.TENSIONROTURA;
    a.COEFICIENTEDILATACION = m.COEFICIENTEDILATACION;
    a.RESISTENCIACARACTERISTICAFLEXION = m.RESISTENCIACARACTERISTICAFLEXION;
    a.RESISTENCIACARACTERISTICATRACCION = m.RESISTENCIACARACTERISTICATRACCION;
    a.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR = m.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR;
    a.RESISTENCIACARACTERISTICACOMPRESION = m.RESISTENCIACARACTERISTICACOMPRESION;
    a.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR = m.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR;
    a.RESISTENCIACARACTERISTICACORTANTE = m.RESISTENCIACARACTERISTICACORTANTE;
    a.MODULOELASTICIDADCARACTERISTICO = m.MODULOELASTICIDADCARACTERISTICO;
    a.DENSIDAD = m.DENSIDAD;
    a.DENSIDADCARACTERISTICA = m.DENSIDADCARACTERISTICA;
    a.TMA = m.TMA;
    a.Orden = m.Orden;
    a.Grupo = m.Grupo;
    return 1;
}

// Replaces the whole content, so pointers got from Material before the call are no longer valid.
// The built-ins go in first, and since AnadeMaterial refuses a repeated code or description, they
// prevail over a record of the file that shares either.
void TTodosLosMateriales::Carga(const std::string& ruta)
{
    Vacia();
    CargaPredefinidos(conMadera_);
    // Kept even when the file does not exist yet, since Graba writes to this name.
    nombreFichero_ = ruta.empty() ? carpetaTablas_ + NombreFicheroMateriales : ruta;
    Lee(nombreFichero_);
}

void TTodosLosMateriales::CargaPredefinidos(int conMadera)
{
    // One work record, as the built-ins were always made: a field that a
    // row does not name keeps the value of the row before.
    Registro m;
    m.TIPOMATERIAL = 1;
    m.MODULOELASTICIDAD = 2100000;
    m.COEFICIENTEDILATACION = 0.000012f;
    m.DENSIDAD = 7850;
    // Group 1 is never changed below, so it covers steels and timbers and keeps both ahead of the
    // file's materials.
    m.Grupo = 1;
    for (const AceroPredefinido& a : Aceros) {
        m.CODIGO = a.codigo;
        m.AsignaDescripcion(a.descripcion);
        // The steel table is already in kp/cm² and needs no factor, unlike the timber one.
        m.LIMITEELASTICO = a.fy;
        m.TENSIONROTURA = a.fu;
        m.Orden = a.orden;
        AnadeMaterial(m);
    }
    if (conMadera == 0) return;
    m.TIPOMATERIAL = 2;
    // Set once before the loop, because the timber table has no column for these and the steel
    // values would otherwise carry over.
    m.LIMITEELASTICO = 1000;
    m.COEFICIENTEDILATACION = 0;
    for (const MaderaPredefinida& w : Maderas) {
        m.CODIGO = w.codigo;
        m.AsignaDescripcion(w.descripcion);
        m.TMA = w.tma;
        m.Orden = w.orden;
        // For C24 the modulus 11000 N/mm² is stored as 110000 and the bending strength 24 as 240.
        // The densities further down are not stresses and go in unscaled.
        m.MODULOELASTICIDAD = static_cast<float>(w.E * FactorTension);
        m.RESISTENCIACARACTERISTICAFLEXION = static_cast<float>(w.fm * FactorTension);
        m.RESISTENCIACARACTERISTICATRACCION = static_cast<float>(w.ft0 * FactorTension);
        m.RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR = static_cast<float>(w.ft90 * FactorTension);
        m.RESISTENCIACARACTERISTICACOMPRESION = static_cast<float>(w.fc0 * FactorTension);
        m.RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR = static_cast<float>(w.fc90 * FactorTension);
        m.RESISTENCIACARACTERISTICACORTANTE = static_cast<float>(w.fv * FactorTension);
        m.MODULOELASTICIDADCARACTERISTICO = static_cast<float>(w.E05 * FactorTension);
        m.DENSIDAD = static_cast<float>(w.rho);
        m.DENSIDADCARACTERISTICA = static_cast<float>(w.rhok);
        AnadeMaterial(m);
    }
}

// The gate through which both the built-ins and the file's records enter, which keeps codes and
// descriptions distinct at the time of adding. A refusal changes nothing and tells the user
// nothing; the caller has only the result.
bool TTodosLosMateriales::AnadeMaterial(const TCARACTERISTICASMATERIAL& m)
{
    const std::string descripcion = m.Descripcion();
    for (const auto& o : Lista)
        if (o->CODIGO == m.CODIGO || plataforma::IgualSinCaso(o->Descripcion(), descripcion)) return false;
    // The list owns its own copy, so the caller may go on changing `m`, as CargaPredefinidos does
    // with its work record.
    Lista.push_back(std::make_unique<Registro>(m));
    Ordena();
    return true;
}

// The sort is stable: records with equal keys keep the order in which they were added. The file's
// materials all have key 0, so they stay in file order.
void TTodosLosMateriales::Ordena()
{
    std::stable_sort(Lista.begin(), Lista.end(),
                     [](const auto& a, const auto& b) { return ClaveOrden(*a) < ClaveOrden(*b); });
}

// Writes each record as a line MATERIAL, one "key,value" line per row of ClavesMaterial, and a
// line FIN. The built-ins are written too; on the next Carga they are refused as already held.
bool TTodosLosMateriales::Graba() const
{
    std::vector<std::string> lineas;
    for (const auto& p : Lista) {
        const Registro& m = *p;
        // Records with a negative code live only in memory.
        if (m.CODIGO < 0) continue;
        lineas.push_back("MATERIAL");
        for (const ClaveMaterial& c : ClavesMaterial) {
            std::string valor;
            switch (c.forma) {
            case Forma::Entero: valor = EnteroATexto(m.*c.entero); break;
            // Written in the form of a real number; Lee brings it back to an integer with
            // TruncaEntero.
            case Forma::EnteroComoReal: valor = RealATexto(static_cast<float>(m.*c.entero)); break;
            case Forma::Real: valor = RealATexto(m.*c.real); break;
            case Forma::Texto:
                // A line break would end the record's line early.
                for (char ch : m.Descripcion()) valor.push_back(ch == '\r' || ch == '\n' ? ' ' : ch);
                break;
            }
            lineas.push_back(std::string(c.clave) + "," + valor);
        }
        lineas.push_back("FIN");
    }
    return GrabaLineasFichero(nombreFichero_, lineas);
}

// Adds to what the list already holds and neither empties it nor changes nombreFichero_. The outer
// loop looks for the start of a record, the inner one reads its lines up to FIN or the end of the
// file, and the record is added only after that.
bool TTodosLosMateriales::Lee(const std::string& ruta)
{
    if (!ExisteFichero(ruta)) return true;
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(ruta, lineas)) {
        plataforma::MuestraMensaje("No se puede leer el fichero de materiales " + plataforma::DeUtf8(ruta));
        return false;
    }
    // A value outside its key's rule is refused as the engine refuses it, and its material is not taken.
    std::vector<std::string> danos;
    const std::string nombre = plataforma::DeUtf8(ruta);  // for a refusal
    size_t i = 0;
    while (i < lineas.size()) {
        // Between records, anything but a bare MATERIAL line is passed over.
        if (plataforma::AMayusculas(Recorta(lineas[i++])) != "MATERIAL") continue;
        // A fresh record each time: unlike the built-ins, a field that the file leaves out does
        // not take the value of the material before.
        Registro m;
        bool danado = false;
        while (i < lineas.size()) {
            const std::string linea = lineas[i++];
            // The key ends at the first comma; the value is all the rest, so a
            // description may hold commas.
            const size_t coma = linea.find(',');
            // Without a comma `coma` is npos and substr takes the whole line, which is how a bare
            // FIN becomes a key.
            const std::string clave = plataforma::AMayusculas(Recorta(linea.substr(0, coma)));
            const std::string valor = coma == std::string::npos ? std::string() : Recorta(linea.substr(coma + 1));
            if (clave == "FIN") break;
            if (clave.empty() && valor.empty()) continue;
            // Only lines with a comma carry a value to check. `i` has already moved past the line,
            // so it is the line's number counted from 1.
            if (coma != std::string::npos)
                if (std::string dano = kse::ValorMaterialNoValido(nombre, i, clave, valor); !dano.empty()) {
                    danos.push_back(std::move(dano));
                    // Reading goes on to FIN, so that further bad values of the same record are
                    // reported as well and the outer loop resumes at the right place.
                    danado = true;
                    continue;
                }
            // Inside a record this key is another way to give TIPOMATERIAL: "MATERIAL,2" sets it
            // to 2.
            if (clave == "MATERIAL") {
                m.TIPOMATERIAL = TruncaEntero(TextoAReal(valor));
                continue;
            }
            const ClaveMaterial* c = nullptr;
            for (const ClaveMaterial& k : ClavesMaterial)
                if (clave == k.clave) c = &k;
            // An unknown key costs only its own line; the rest of the record is still read and may
            // be added.
            if (!c) {
                plataforma::Pitido();
                continue;
            }
            switch (c->forma) {
            case Forma::Texto: m.AsignaDescripcion(valor); break;
            case Forma::Real: m.*c->real = TextoAReal(valor); break;
            case Forma::Entero:
            case Forma::EnteroComoReal: m.*c->entero = TruncaEntero(TextoAReal(valor)); break;
            }
        }
        // A record needs a positive code and no refused value to enter.
        if (m.CODIGO > 0 && !danado) {
            // Both zero, which sorts it behind the built-ins of group 1.
            m.Orden = 0;
            m.Grupo = 0;
            // The result is not looked at: a record whose code or description is already held is
            // dropped without a message.
            AnadeMaterial(m);
        }
    }
    // One message for the whole file, shown after the good records are in, instead of one for each
    // bad value.
    if (!danos.empty()) {
        // The literals are split after the accented bytes because a hex escape takes in all hex
        // digits that follow: in one piece, the "ada" after \xF1 and the "d" after \xED would
        // become part of the number.
        std::string texto = "La biblioteca de materiales est\xE1 da\xF1" "ada; sus materiales da\xF1" "ados no se han le\xED" "do:";
        for (const std::string& d : danos) texto += "\n" + d;
        plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Aviso);
    }
    // Refused records do not count as failure; false is kept for a file that could not be read.
    return true;
}
