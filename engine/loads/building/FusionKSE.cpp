/*
 * Merges generated bar loads, hall data and the records that go with them into the text of a
 * structure file. The text is cut into lines that remember their own ending, and those into
 * keyword-to-FIN records that cover the file without gaps, so an untouched record can be copied
 * back as it was. Fusiona first settles what depends on the whole file (case numbers, annulled
 * bars, combinations still lacking), then walks the records once, replacing or inserting in place,
 * and finally appends what found no place. New records are built by filling the model's own
 * objects and letting them write themselves, then given the file's line ending.
 */
#include "engine/loads/building/FusionKSE.h"

#include "engine/loads/building/CANTE2.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/Barra.h"
#include "model/Cargas.h"
#include "model/DatosNaveCTE.h"
#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Parametros.h"
#include "model/RegistrosDiseno.h"
#include "model/norma/CargasPortico.h"
#include "model/norma/CombinacionesCTE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace motor::FusionKSE {

namespace {

using namespace CeldasNave;

struct Linea {
    std::string texto, fin;  // fin: the line's own end ("\r\n", "\n" or none)
};

// Splits on '\n' and keeps the ending apart from the text: "A\r\nB" gives {"A", "\r\n"} and {"B",
// ""}. A text that ends in a line break gives no extra empty line, and an empty text gives no
// lines.
std::vector<Linea> Lineas(const std::string& t) {
    std::vector<Linea> r;
    size_t i = 0;
    while (i < t.size()) {
        const size_t p = t.find('\n', i);
        if (p == std::string::npos) {
            r.push_back({t.substr(i), ""});
            break;
        }
        // The test p > i keeps the look-back inside this line; for a text that begins with '\n' it
        // would otherwise read before its start.
        const bool cr = p > i && t[p - 1] == '\r';
        r.push_back({t.substr(i, p - i - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        i = p + 1;
    }
    return r;
}

// Trims as well as upper-cases, so keywords and keys match whatever their indentation or case.
std::string Mayusculas(std::string_view t) { return plataforma::AMayusculas(Recorta(t)); }

// A record: its keyword line to its "FIN"; a loose line outside records has no name.
struct Bloque {
    std::string nombre;
    size_t desde = 0, hasta = 0;  // lines [desde, hasta)
};

// The ranges follow one another and leave no line out, which is what lets Fusiona rebuild the file
// block by block. For "BARRA", "NUMERO,3", "FIN" the result is one block named BARRA over [0, 3).
std::vector<Bloque> Bloques(const std::vector<Linea>& l) {
    std::vector<Bloque> r;
    for (size_t i = 0; i < l.size();) {
        const std::string t = Mayusculas(l[i].texto);
        // A blank line, a FIN with no record open or a key line outside a record becomes a
        // nameless block of one line, which Fusiona copies through unchanged.
        if (t.empty() || t == "FIN" || t.find(',') != std::string::npos) {
            r.push_back({"", i, i + 1});
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < l.size() && Mayusculas(l[j].texto) != "FIN") ++j;
        // Without a closing FIN, j stops at l.size() and the record runs to the end of the file;
        // the min keeps hasta inside the list.
        r.push_back({t, i, std::min(j + 1, l.size())});
        i = j + 1;
    }
    return r;
}

// Key and value of a key line ("   KEY,value").
std::pair<std::string, std::string> Clave(const std::string& linea) {
    // Only the key is trimmed and upper-cased; the value comes back raw, so callers trim it before
    // converting. A line with no comma comes back whole as the key, so code about to rewrite a
    // value must check for the comma itself.
    const size_t p = linea.find(',');
    if (p == std::string::npos) return {Mayusculas(linea), ""};
    return {Mayusculas(linea.substr(0, p)), linea.substr(p + 1)};
}

// One bar load of the merged list with its sort key and its lines.
struct Carga {
    // These hold the file's own case number, not the generator's, so that user and generated loads
    // sort together.
    int hipotesis = 0, barra = 0, tipo = 0;
    std::vector<Linea> lineas;
};

// Drops whatever endings the record's text had and gives its lines the file's ending. An empty
// record gives no lines.
std::vector<Linea> LineasNuevas(const std::string& registro, const std::string& fin) {
    std::vector<Linea> r;
    for (Linea& l : Lineas(registro)) r.push_back({std::move(l.texto), fin});
    return r;
}

// TCargaBarra refers to its bar by pointer, so a local bar holding just the number stands in for
// the real one; it has to outlive the call to Graba.
std::string RegistroCarga(const RegistroCargaBarra& q) {
    TBarra barra;
    barra.NUMERO = q.BARRA;
    TCargaBarra c;
    c.Barra = &barra;
    c.HIPOTESIS = q.HIPOTESIS;
    c.TIPO = q.TIPO;
    c.INTENSIDAD = q.INTENSIDAD;
    c.ANGULO = q.ANGULO;
    c.ANGULOLOCAL = q.ANGULOLOCAL;
    c.DISTANCIA = q.DISTANCIA;
    c.LAP = q.LAP;
    c.EJE = q.EJE;
    c.PROCEDENCIA = q.PROCEDENCIA;
    TListaTextos t;
    c.Graba(t, false);
    return t.empty() ? std::string() : t.front();
}

int Entero(const Celdas& c, int k) { return TextoAEntero(Recorta(Celda(c, k))); }
float Real(const Celdas& c, int k) { return Numero(c, k); }

// The roof weight comes from the parameter, not from its cell, so the caller's number is used
// without a round trip through text. CeldasDeNave is the reverse and has to cover the same fields.
void NaveDeCeldas(const Celdas& c, float peso, TDatosNaves& d) {
    d.TIPOSECCION = Entero(c, kTipoSeccion);
    d.SEPARACION = Real(c, kSeparacion);
    d.LUZAPOYOS = Real(c, kLuzApoyos);
    d.FLECHACORREA = Entero(c, kFlecha);
    d.TIRANTILLAS = Entero(c, kTirantillas);
    d.VANOS = Entero(c, kVanos);
    d.ALTURACUMBRERA = Real(c, kAlturaCumbrera);
    d.ANGULOFALDONES = Real(c, kAngulo);
    d.ALTURAPAREDES = Real(c, kAlturaParedes);
    d.LUZ = Real(c, kLuz);
    d.PESOMATERIALCUBIERTA = peso;
    d.ALTITUD = Entero(c, kAltitud);
    d.ZONAEOLICA = Recorta(Celda(c, kZona));
    d.SITUACION = Recorta(Celda(c, kSituacion));
    d.HUECOS = Recorta(Celda(c, kHuecos));
    d.POSICION = Recorta(Celda(c, kPosicion));
    d.MATERIALCORREA = Entero(c, kMaterial);
    d.GRADOASPEREZA = Recorta(Celda(c, kAspereza));
    d.ZONANIEVE = Recorta(Celda(c, kZonaNieve));
}

std::string RegistroNave(const Celdas& c, float peso) {
    TDatosNaves d;
    NaveDeCeldas(c, peso, d);
    TListaTextos t;
    d.Graba(t);
    // The whole record is taken from the first text Graba adds, so this relies on Graba adding at
    // least one.
    return t.front();
}

// The file's climatic actions, those of the main program's road.
TAccionesClimaticas AccionesDelFichero(const std::vector<Linea>& l) {
    // The structure's own reader does the parsing, so the line endings are left off first. What it
    // puts in quejas is dropped here.
    TListaTextos textos, quejas;
    for (const Linea& x : l) textos.push_back(x.texto);
    TTodaLaEstructura e;
    e.LeeAccionesClimaticas(textos, quejas);
    // Returned by value, because the structure that holds the actions ends with this function.
    return *e.AccionesClimaticas;
}

void CeldasDeNave(const TDatosNaves& d, Celdas& c, float& peso) {
    // Whole numbers go through float to share TextoNumero with the real ones; that is exact up to
    // 16,777,216.
    const auto entero = [&](int k, int v) { Celda(c, k) = TextoNumero(static_cast<float>(v)); };
    const auto real = [&](int k, float v) { Celda(c, k) = TextoNumero(v); };
    entero(kTipoSeccion, d.TIPOSECCION);
    real(kSeparacion, d.SEPARACION);
    real(kLuzApoyos, d.LUZAPOYOS);
    entero(kFlecha, d.FLECHACORREA);
    entero(kTirantillas, d.TIRANTILLAS);
    entero(kVanos, d.VANOS);
    real(kAlturaCumbrera, d.ALTURACUMBRERA);
    real(kAngulo, d.ANGULOFALDONES);
    real(kAlturaParedes, d.ALTURAPAREDES);
    real(kLuz, d.LUZ);
    // The weight goes out twice, as the number and as its cell, so that both say the same.
    peso = d.PESOMATERIALCUBIERTA;
    real(kPesoCubierta, peso);
    entero(kAltitud, d.ALTITUD);
    Celda(c, kZona) = d.ZONAEOLICA;
    Celda(c, kSituacion) = d.SITUACION;
    Celda(c, kHuecos) = d.HUECOS;
    Celda(c, kPosicion) = d.POSICION;
    entero(kMaterial, d.MATERIALCORREA);
    Celda(c, kAspereza) = d.GRADOASPEREZA;
    Celda(c, kZonaNieve) = d.ZONANIEVE;
}

// The main program's climatic actions saying what the engine's hall data say, the
// purlin size the road took among them; what the hall data do not hold stays as the file had it.
std::string RegistroAcciones(const std::vector<Linea>& l, const Cambios& cambios) {
    // Starting from the file's own actions is what preserves the fields the hall data lack; a
    // fresh object would write its defaults over them.
    TAccionesClimaticas a = AccionesDelFichero(l);
    TDatosNaves n;
    NaveDeCeldas(cambios.celdas, cambios.pesoCubierta, n);
    AccionesDesdeNave(n, a);
    // Set after AccionesDesdeNave, so that the confirmed purlin size is the one that is written.
    a.EXISTECORREA = true;
    a.TAMANOVALIDO = static_cast<int>(cambios.correas.TAMANOCORREA);
    TListaTextos t;
    a.Graba(t);
    return t.front();
}

std::string RegistroCorreas(const DatosCorreas& x) {
    // Copied field by field into the model's object so that its Graba decides the record's layout;
    // a value added to DatosCorreas reaches the file only if it is copied here too.
    TGeneracionDatosNaves g;
    g.CARGAVIENTOPAREDES = x.CARGAVIENTOPAREDES;
    g.PRESIONVIENTOABARLOVENTO = x.PRESIONVIENTOABARLOVENTO;
    g.SUCCIONVIENTOABARLOVENTO = x.SUCCIONVIENTOABARLOVENTO;
    g.PRESIONVIENTOBBARLOVENTO = x.PRESIONVIENTOBBARLOVENTO;
    g.SUCCIONVIENTOBBARLOVENTO = x.SUCCIONVIENTOBBARLOVENTO;
    g.CARGA1 = x.CARGA1;
    g.CARGA2 = x.CARGA2;
    g.CARGA3 = x.CARGA3;
    g.TAMANOCORREA = x.TAMANOCORREA;
    g.CPERMA = x.CPERMA;
    g.PVIGA = x.PVIGA;
    g.CN = x.CN;
    TListaTextos t;
    g.Graba(t);
    return t.front();
}

void anadeLineas(std::vector<Linea>& a, const std::vector<Linea>& b) { a.insert(a.end(), b.begin(), b.end()); }

// What a case made by the merge is: its name, and wind or not.
struct CasoNuevo {
    const char* nombre;
    bool viento;
};
// Indexed by the generator's case number, so the order has to follow the CANTE2 constants. Entry 0
// is a filler, as the cases begin at 1.
constexpr CasoNuevo kCasos[9] = {{"", false},
                                 {"Permanente", false},
                                 {"Nieve", false},
                                 {"Viento transversal A", true},
                                 {"Viento transversal B", true},
                                 {kNombreViento90A, true},
                                 {kNombreViento90B, true},
                                 {kNombreVientoOpuesto, true},
                                 {kNombreMantenimiento, false}};
// The cases found by name, numbered in this order when new.
constexpr int kPorNombre[] = {CANTE2::kViento90A, CANTE2::kViento90B, CANTE2::kMantenimiento, CANTE2::kVientoOpuesto};
// What the main program's road names a case (its own numbers differ): a file made there keeps its cases.
const char* NombreDelPrograma(int generada) {
    // Only the two winds along the ridge differ; the other cases return the table's name, so
    // HipotesisGeneradas just compares the same name twice.
    switch (generada) {
        case CANTE2::kViento90A: return "Viento longitudinal A";
        case CANTE2::kViento90B: return "Viento longitudinal B";
        default: return kCasos[generada].nombre;
    }
}

norma::CasoNave CasoGenerador(int generada) {
    switch (generada) {
        case CANTE2::kPermanente: return norma::CasoNave::Permanente;
        case CANTE2::kNieve: return norma::CasoNave::Nieve;
        case CANTE2::kVientoA: return norma::CasoNave::VientoA;
        case CANTE2::kVientoB: return norma::CasoNave::VientoB;
        case CANTE2::kViento90A: return norma::CasoNave::Viento90A;
        case CANTE2::kViento90B: return norma::CasoNave::Viento90B;
        case CANTE2::kMantenimiento: return norma::CasoNave::Mantenimiento;
        // The opposite wind has no label of its own, so any number not listed above is taken as
        // that case as well.
        default: return norma::CasoNave::VientoOpuesto;
    }
}

int Categoria(int generada, double altitud) {
    // Whatever is not permanent, snow or maintenance counts as wind, which covers the five wind
    // cases. Only the snow's category depends on the altitude.
    if (generada == CANTE2::kPermanente) return norma::kCategoriaPermanente;
    if (generada == CANTE2::kNieve) return norma::CategoriaNieve(altitud);
    if (generada == CANTE2::kMantenimiento) return norma::kCategoriaMantenimiento;
    return norma::kCategoriaViento;
}

std::string RegistroHipotesis(int numero, int generada, double altitud) {
    THipotesisCarga h;
    h.NUMERO = numero;
    // The same name HipotesisGeneradas looks for, so that a later merge can find this case again
    // instead of making another.
    h.AsignaDescripcion(kCasos[generada].nombre);
    h.DURACION = norma::DuracionCaso(CasoGenerador(generada), altitud);
    h.CATEGORIA = Categoria(generada, altitud);
    TListaTextos t;
    h.Graba(t);
    return t.front();
}

// Writes one factor, not a whole combination: a combination of three cases is three records
// sharing the same COMBINACION number.
std::string RegistroCombinacion(const char* palabra, int combinacion, int hipotesis, float coeficiente) {
    RegistroKSE r(palabra, Sangria());
    r.Entero("COMBINACION", combinacion);
    r.Entero("HIPOTESIS", hipotesis);
    r.Real("COEFICIENTE", coeficiente);
    return r.Cierra();
}

// The combinations of one kind: number → (load case → factor).
using Combinaciones = std::map<int, std::map<int, float>>;

// Gathers the one-factor records back into whole combinations, to be compared with the rule's.
Combinaciones LeeCombinaciones(const std::vector<Linea>& l, const std::vector<Bloque>& bloques, const char* palabra) {
    Combinaciones r;
    for (const Bloque& b : bloques) {
        if (b.nombre != palabra) continue;
        int c = 0, h = 0;
        float k = 0;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "COMBINACION") c = TextoAEntero(Recorta(valor));
            else if (clave == "HIPOTESIS") h = TextoAEntero(Recorta(valor));
            else if (clave == "COEFICIENTE") k = TextoAReal(Recorta(valor));
        }
        // A repeated pair of combination and case keeps the last factor read. A zero factor is
        // stored too, so its combination's number still counts as taken.
        r[c][h] = k;
    }
    return r;
}

// The file's load cases in the file's order, with their categories.
std::vector<norma::CasoCombinable> CasosDelFichero(const std::vector<Linea>& l, const std::vector<Bloque>& bloques) {
    // Cases are kept even when two share a number, and one without a CATEGORIA line keeps the
    // default of CasoCombinable.
    std::vector<norma::CasoCombinable> r;
    for (const Bloque& b : bloques) {
        if (b.nombre != "HIPOTESISCARGA") continue;
        norma::CasoCombinable c;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "NUMERO") c.numero = TextoAEntero(Recorta(valor));
            else if (clave == "CATEGORIA") c.categoria = TextoAEntero(Recorta(valor));
        }
        r.push_back(c);
    }
    return r;
}

// MODOCALCULO of VARIABLE: 0 the EA-95, 1 and 2 the code's.
int ModoCalculo(const std::vector<Linea>& l, const std::vector<Bloque>& bloques) {
    // The first VARIABLE record that has the key decides; without one the result is 0, the EA-95
    // mode.
    for (const Bloque& b : bloques) {
        if (b.nombre != "VARIABLE") continue;
        for (size_t i = b.desde; i < b.hasta; ++i)
            if (const auto [clave, valor] = Clave(l[i].texto); clave == "MODOCALCULO") return TextoAEntero(Recorta(valor));
    }
    return 0;
}

// A BARRA record with the purlins' bracing when its bar is braced: PEY and VUELCO take their new
// values where they stand (before FIN, indented as the line before it, where they are missing) and
// ELIGEPANDEOY goes; a column's record takes VUELCO alone; every other line as it was.
std::vector<Linea> Arriostrada(const std::vector<Linea>& l, const Bloque& b,
                               const std::map<int, BarraArriostrada>& arriostradas, const std::string& fin) {
    std::vector<Linea> r(l.begin() + static_cast<std::ptrdiff_t>(b.desde),
                         l.begin() + static_cast<std::ptrdiff_t>(b.hasta));
    // The comma is required because Clave gives a line without one back as a key, and the code
    // below cuts the text at the comma.
    auto conValor = [](const Linea& x, std::string_view clave) {
        return x.texto.find(',') != std::string::npos && Clave(x.texto).first == clave;
    };
    // A record without NUMERO keeps -1, matches no braced bar and is returned unchanged.
    int numero = -1;
    for (const Linea& x : r)
        if (conValor(x, "NUMERO")) numero = TextoAEntero(Recorta(Clave(x.texto).second));
    const auto a = arriostradas.find(numero);
    if (a == arriostradas.end()) return r;
    // Lines are erased before any iterator into r is taken, since erasing would invalidate it. A
    // column keeps its ELIGEPANDEOY line.
    if (!a->second.soloVuelco) std::erase_if(r, [&](const Linea& x) { return conValor(x, "ELIGEPANDEOY"); });
    // PEY is narrowed to float so that it is compared below at the same precision as the value
    // read from the file.
    const std::pair<const char*, float> valores[] = {{"PEY", static_cast<float>(a->second.PEY)},
                                                     {"VUELCO", a->second.VUELCO}};
    for (const auto& [clave, nuevo] : valores) {
        if (a->second.soloVuelco && std::string_view(clave) == "PEY") continue;
        // The comparison is by number, not by text: with a new value of 1, a line "PEY,1.0" stays
        // as it is, while "PEY,0.7" keeps its key and indentation and has only the part after the
        // comma replaced.
        const std::string valor = RealATexto(nuevo);
        const auto i = std::find_if(r.begin(), r.end(), [&](const Linea& x) { return conValor(x, clave); });
        // A value that stays keeps the user's own writing.
        if (i != r.end() && TextoAReal(Recorta(Clave(i->texto).second)) != nuevo)
            i->texto = i->texto.substr(0, i->texto.find(',') + 1) + valor;
        if (i != r.end()) continue;
        // The search starts after the keyword line. If the record has no FIN, final is r.end() and
        // the new line goes last.
        const auto final =
            std::find_if(r.begin() + 1, r.end(), [](const Linea& x) { return Mayusculas(x.texto) == "FIN"; });
        const std::string& previa = std::prev(final)->texto;
        // With only the keyword line before FIN there is no key line to copy the indentation from,
        // so the default is used. It is copied into its own string because the insert below can
        // invalidate previa.
        const std::string sangria =
            final - r.begin() > 1 ? previa.substr(0, previa.find_first_not_of(" \t")) : Sangria();
        r.insert(final, {sangria + clave + "," + valor, fin});
    }
    return r;
}

}  // namespace

// Decides which case number of the file each generated case uses. It depends on the text alone, so
// Fusiona and GrabaFusion get the same answer from the same original.
HipotesisNave HipotesisGeneradas(const std::string& original) {
    const std::vector<Linea> l = Lineas(original);
    // Starting at the fourth case keeps the numbers handed out below at 5 or more, even for a file
    // with few cases or none.
    int ultima = CANTE2::kVientoB;
    HipotesisNave v;
    std::set<int> numeros;
    for (const Bloque& b : Bloques(l)) {
        if (b.nombre != "HIPOTESISCARGA") continue;
        int numero = 0;
        std::string nombre;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "NUMERO") numero = TextoAEntero(Recorta(valor));
            else if (clave == "DESCRIPCION") nombre = Recorta(valor);
        }
        ultima = std::max(ultima, numero);
        numeros.insert(numero);
        // The first case in the file with a matching name wins; later ones of the same name are
        // passed over because the number is no longer 0.
        for (int g = CANTE2::kPermanente; g <= CANTE2::kMantenimiento; ++g)
            if (v.caso[g].numero == 0 && (nombre == kCasos[g].nombre || nombre == NombreDelPrograma(g)))
                v.caso[g].numero = numero;
    }
    // The first four keep their numbers unless the file names them elsewhere.
    for (int g = CANTE2::kPermanente; g <= CANTE2::kVientoB; ++g)
        if (v.caso[g].numero == 0) v.caso[g] = {g, !numeros.contains(g)};
    // In a file whose last case is 6, with none of these names, they become 7, 8, 9 and 10 in the
    // order of kPorNombre. Numbers are given out even to cases without loads, which Fusiona does
    // not write, so the file's numbering can have gaps.
    for (int g : kPorNombre)
        if ((v.caso[g].nuevo = v.caso[g].numero == 0)) v.caso[g].numero = ++ultima;
    return v;
}

std::string Fusiona(const std::string& original, const Cambios& cambios) {
    const std::vector<Linea> l = Lineas(original);
    // The first line decides the ending for new lines; an empty file, or one whose single line has
    // no ending, gets "\r\n".
    const std::string fin = !l.empty() && l.front().fin == "\n" ? "\n" : "\r\n";
    const std::vector<Bloque> bloques = Bloques(l);
    const HipotesisNave casos = HipotesisGeneradas(original);
    const double altitud = Numero(cambios.celdas, kAltitud);

    // An annulled bar carries no load, whoever wrote it.
    std::set<int> anuladas;
    // Collected before the loads are read, because a CARGA record may come before its BARRA in the
    // file.
    for (const Bloque& b : bloques) {
        if (b.nombre != "BARRA") continue;
        int numero = -1, anula = 0;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "NUMERO") numero = TextoAEntero(Recorta(valor));
            else if (clave == "ANULA") anula = TextoAEntero(Recorta(valor));
        }
        if (anula != 0) anuladas.insert(numero);
    }

    // The user's loads as written, then the generated ones; sorted, each kept in its order among equals.
    std::vector<Carga> cargas;
    for (const Bloque& b : bloques) {
        if (b.nombre != "CARGA") continue;
        Carga q;
        int procedencia = 0;
        for (size_t i = b.desde; i < b.hasta; ++i) {
            const auto [clave, valor] = Clave(l[i].texto);
            if (clave == "HIPOTESIS") q.hipotesis = TextoAEntero(Recorta(valor));
            else if (clave == "BARRA") q.barra = TextoAEntero(Recorta(valor));
            else if (clave == "TIPO") q.tipo = TextoAEntero(Recorta(valor));
            else if (clave == "PROCEDENCIA") procedencia = TextoAEntero(Recorta(valor));
            q.lineas.push_back(l[i]);
        }
        // Origin 3 marks the loads of an earlier merge; dropping them here keeps repeated runs
        // from piling up loads. The user's own loads go only when their bar is annulled.
        if (procedencia != 3 && !anuladas.contains(q.barra)) cargas.push_back(std::move(q));
    }
    // Taken by copy, because the case is renumbered for the file while cambios.generadas must keep
    // the generator's numbers, which conCargas compares below.
    for (RegistroCargaBarra g : cambios.generadas) {
        if (anuladas.contains(g.BARRA)) continue;
        g.HIPOTESIS = static_cast<int16_t>(casos.Numero(g.HIPOTESIS));
        cargas.push_back({g.HIPOTESIS, g.BARRA, g.TIPO, LineasNuevas(RegistroCarga(g), fin)});
    }
    // Stability matters: the user's loads were added first, so among equal case, bar and type they
    // stay ahead of the generated ones and in their written order.
    std::stable_sort(cargas.begin(), cargas.end(), [](const Carga& a, const Carga& b) {
        return std::tie(a.hipotesis, a.barra, a.tipo) < std::tie(b.hipotesis, b.barra, b.tipo);
    });

    // The new load cases after the file's last one (only the cases that carry loads); then the
    // combinations of all the file's cases that the file lacks, after the last of each kind.
    auto conCargas = [&](int16_t h) {
        return std::any_of(cambios.generadas.begin(), cambios.generadas.end(),
                           [h](const RegistroCargaBarra& g) { return g.HIPOTESIS == h; });
    };
    std::vector<norma::CasoCombinable> todos = CasosDelFichero(l, bloques);
    // A case the road puts its loads in combines as the hall's action (the snow as the snow at the
    // hall's altitude), whatever category the file's record of that case gives.
    for (norma::CasoCombinable& k : todos)
        for (int g = CANTE2::kPermanente; g <= CANTE2::kMantenimiento; ++g)
            if (k.numero == casos.Numero(g) && conCargas(static_cast<int16_t>(g))) k.categoria = Categoria(g, altitud);
    std::vector<Linea> hipotesis;
    for (int g = CANTE2::kPermanente; g <= CANTE2::kMantenimiento; ++g) {
        const CasoFichero& k = casos.caso[static_cast<size_t>(g)];
        if (!k.nuevo || !conCargas(static_cast<int16_t>(g))) continue;
        // Checked only for cases about to be written, so a number reserved for a case without
        // loads cannot stop the merge.
        if (k.numero > kHipotesis)
            throw ErrorArranque("La estructura tiene demasiadas hipótesis de carga: no caben las de las cargas de "
                                "norma (hasta " + std::to_string(kHipotesis) + ").");
        anadeLineas(hipotesis, LineasNuevas(RegistroHipotesis(k.numero, g, altitud), fin));
        // The new case joins the list before the rule is applied, so the combinations below
        // include it.
        todos.push_back({k.numero, Categoria(g, altitud)});
    }
    const std::vector<norma::Combinacion> regla = norma::CombinacionesNave(todos, altitud, ModoCalculo(l, bloques) > 0);
    std::map<std::string, std::vector<Linea>> combinaciones;
    // Both kinds get the same rule but are compared and numbered separately, since the file may
    // hold different combinations in each.
    for (const char* palabra : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"}) {
        const Combinaciones c = LeeCombinaciones(l, bloques, palabra);
        // The new ones take the numbers the file leaves free: one numbered 40
        // still leaves room below it.
        int siguiente = 0;
        // With 1, 2 and 40 in the file the new ones are 3, 4 and so on to 39, then 41. The counter
        // only moves forward, so a number is not given twice although c is not updated.
        const auto libre = [&] {
            do ++siguiente;
            while (c.count(siguiente));
            return siguiente;
        };
        for (const norma::Combinacion& buscada : regla) {
            // Two combinations are the same when they have equally many nonzero factors and these
            // agree case by case within 0.001; the number does not matter. A file combination {1:
            // 1.35, 2: 1.5, 3: 0} matches a wanted {1: 1.35, 2: 1.5}, because the zero is not
            // counted.
            const bool hay = std::any_of(c.begin(), c.end(), [&](const auto& k) {
                size_t conFactor = 0;
                for (const auto& [hh, kk] : k.second) conFactor += kk != 0;
                if (conFactor != buscada.size()) return false;
                for (const norma::FactorCaso& f : buscada) {
                    const auto i = k.second.find(f.numero);
                    if (i == k.second.end() || std::fabs(i->second - f.factor) > 0.001f) return false;
                }
                return true;
            });
            if (hay) continue;
            const int numero = libre();
            if (numero > kHipotesis)
                throw ErrorArranque("La estructura tiene demasiadas combinaciones: no caben las de las cargas de "
                                    "norma (hasta " + std::to_string(kHipotesis) + ").");
            for (const norma::FactorCaso& f : buscada)
                anadeLineas(combinaciones[palabra],
                            LineasNuevas(RegistroCombinacion(palabra, numero, f.numero, f.factor), fin));
        }
    }

    const std::vector<Linea> nave = LineasNuevas(RegistroNave(cambios.celdas, cambios.pesoCubierta), fin);
    const std::vector<Linea> correas = LineasNuevas(RegistroCorreas(cambios.correas), fin);
    const std::vector<Linea> acciones = LineasNuevas(RegistroAcciones(l, cambios), fin);

    std::map<int, BarraArriostrada> arriostradas;
    // If a bar is listed twice, the last entry holds.
    for (const BarraArriostrada& a : cambios.arriostradas) arriostradas[a.barra] = a;

    std::vector<Linea> r;
    auto anade = [&](const std::vector<Linea>& v) { r.insert(r.end(), v.begin(), v.end()); };
    auto anadeCargas = [&] {
        for (const Carga& q : cargas) anade(q.lineas);
    };
    bool cargasPuestas = false, navePuesta = false, correasPuestas = false, accionesPuestas = false;
    // The block count stands for "no bar": no index in the loop reaches it, so the loads are then
    // left for the end.
    size_t ultimaBarra = bloques.size();
    for (size_t k = 0; k < bloques.size(); ++k)
        if (bloques[k].nombre == "BARRA") ultimaBarra = k;
    auto hay = [&](const char* nombre) {
        return std::any_of(bloques.begin(), bloques.end(), [&](const Bloque& b) { return b.nombre == nombre; });
    };
    const bool hayCargas = hay("CARGA"), hayCorreas = hay("GENERACIONDATOSNAVES"),
               hayAcciones = hay("ACCIONESCLIMATICAS");
    // The last record of each name, found in one pass: looked up per record, not searched again.
    std::map<std::string, size_t, std::less<>> ultimos;
    // Going forward, later indexes overwrite earlier ones, which leaves the last record of each
    // name.
    for (size_t k = 0; k < bloques.size(); ++k) ultimos[bloques[k].nombre] = k;
    auto ultimo = [&](std::string_view nombre) {
        const auto u = ultimos.find(nombre);
        return u == ultimos.end() ? bloques.size() : u->second;
    };

    for (size_t k = 0; k < bloques.size(); ++k) {
        const Bloque& b = bloques[k];
        if (b.nombre == "CARGA") {
            // The first CARGA record gives way to the whole sorted list and the others vanish,
            // their loads already being in it unless they were dropped.
            if (!cargasPuestas) anadeCargas();
            cargasPuestas = true;
        } else if (b.nombre == "DATOS DE LA NAVE") {
            // The three tests need navePuesta as it was before this record, so it is set after
            // them. Purlin values and climatic actions go here only when the file has no record of
            // their own; otherwise they wait for that record. A second hall record is left out.
            if (!navePuesta) anade(nave);
            if (!navePuesta && !hayCorreas) anade(correas);
            if (!navePuesta && !hayAcciones) anade(acciones);
            navePuesta = true;
            correasPuestas = correasPuestas || !hayCorreas;
            accionesPuestas = accionesPuestas || !hayAcciones;
        } else if (b.nombre == "GENERACIONDATOSNAVES") {
            if (!correasPuestas) anade(correas);
            correasPuestas = true;
        } else if (b.nombre == "ACCIONESCLIMATICAS") {
            if (!accionesPuestas) anade(acciones);
            accionesPuestas = true;
        } else if (b.nombre == "BARRA" && !arriostradas.empty()) {
            anade(Arriostrada(l, b, arriostradas, fin));
        } else if (b.nombre == "VARIABLE") {
            bool puesto = false;
            for (size_t i = b.desde; i < b.hasta; ++i) {
                Linea x = l[i];
                const std::string t = Mayusculas(x.texto);
                // The comma is needed to know where the value begins; the key keeps the user's
                // writing and only what follows the comma changes.
                if (Clave(x.texto).first == "C9" && x.texto.find(',') != std::string::npos) {
                    x.texto = x.texto.substr(0, x.texto.find(',') + 1) + "SI";
                    puesto = true;
                } else if (t == "FIN" && !puesto) {
                    // Indented as the key line before it.
                    const std::string& previa = l[i - 1].texto;
                    const std::string sangria =
                        i - 1 > b.desde ? previa.substr(0, previa.find_first_not_of(" \t")) : Sangria();
                    r.push_back({sangria + "C9,SI", fin});
                    puesto = true;
                }
                r.push_back(x);
            }
        } else {
            for (size_t i = b.desde; i < b.hasta; ++i) r.push_back(l[i]);
        }
        // Comes after the bar itself has been copied, so the loads follow the last bar.
        if (k == ultimaBarra && !hayCargas) {
            anadeCargas();
            cargasPuestas = true;
        }
        // New cases go right after the file's last one, and the missing combinations likewise
        // after the last of their kind; the map holds just the kinds that lack some.
        if (k == ultimo("HIPOTESISCARGA")) anade(hipotesis);
        for (auto& [palabra, lineas] : combinaciones)
            if (k == ultimo(palabra)) anade(lineas);
    }
    // From here on come the records whose anchor the file did not have. The flags and the block
    // count used as "not found" keep anything already placed from being written twice.
    if (!cargasPuestas) anadeCargas();
    if (ultimo("HIPOTESISCARGA") == bloques.size()) anade(hipotesis);
    for (auto& [palabra, lineas] : combinaciones)
        if (ultimo(palabra) == bloques.size()) anade(lineas);
    if (!navePuesta) anade(nave);
    if (!correasPuestas) anade(correas);
    if (!accionesPuestas) anade(acciones);

    // Every line but the last ends; the last one ends as the file's last line did.
    const bool terminaba = l.empty() || !l.back().fin.empty();
    std::string t;
    for (size_t i = 0; i < r.size(); ++i) {
        t += r[i].texto;
        // The file's old last line may have had no ending and now be followed by added records; it
        // takes the file's ending here, or the next record would run on in the same line.
        if (i + 1 < r.size()) t += r[i].fin.empty() ? fin : r[i].fin;
        else if (terminaba) t += r[i].fin.empty() ? fin : r[i].fin;
    }
    return t;
}

bool CeldasDeAcciones(const std::string& ruta, Celdas& c, float& pesoCubierta) {
    const TAccionesClimaticas a = AccionesDelFichero(Lineas(EXPORTA::LeeFicheroEntero(ruta, "CeldasDeAcciones")));
    // Leaves before c or pesoCubierta is touched, so a false result changes nothing.
    if (!AccionesRellenas(a)) return false;
    TDatosNaves n;
    // The current cells are loaded first so that fields NaveDesdeAcciones does not set come back
    // with the values they had; without this, CeldasDeNave would write defaults over them.
    NaveDeCeldas(c, pesoCubierta, n);
    NaveDesdeAcciones(a, n);
    CeldasDeNave(n, c, pesoCubierta);
    return true;
}

HipotesisNave GrabaFusion(const std::string& ruta, const Cambios& cambios) {
    const std::string original = EXPORTA::LeeFicheroEntero(ruta, "GrabaFusion");
    // Fusiona finishes before the writing starts, so if it throws for too many cases or
    // combinations the file stays as it was.
    EXPORTA::GrabaFicheroEntero(ruta, Fusiona(original, cambios), "GrabaFusion");
    // Asked of the original text on purpose: in the merged one the added cases would be found as
    // existing, and `nuevo` would no longer tell them apart.
    return HipotesisGeneradas(original);
}

}  // namespace motor::FusionKSE
