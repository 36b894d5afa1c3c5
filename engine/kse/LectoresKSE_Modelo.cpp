// The structure file's header, general data, design values, nodes and bars.
#include "engine/kse/LectoresKSE.h"
#include "engine/kse/LectoresKSE_Claves.h"

namespace motor::EXPORTA {

using namespace lectura;

// ---------------------------------------------------------------- header and general data

VariablesModelo LeeVariables(const FicheroKSE& f, DatosGenerales& d, Quejas& q) {
    // Fields of d whose key does not appear keep what the caller put there, except H6, which is
    // reset below. The values that belong to the file and not to d go into r.
    VariablesModelo r;
    r.encontrado = true;
    // Zero marks H6 as not given, so a value left over from an earlier model cannot pass for one
    // read here. The last steps of this method turn a remaining 0 into 1.
    d.H6 = 0;
    constexpr std::string_view et = "LeeVariables";
    // One setter per key, filled in below and looked up for each line of the section. The setters
    // hold references to d, r and the two optionals, so the map must not outlive this call. The
    // transparent std::less<> lets the lookup take a string_view.
    std::map<std::string, std::function<void(const LineaClave&)>, std::less<>> claves;
    // The capture binds to the field passed in, not to the helper's own parameter, so the setter
    // is still valid after the helper has returned.
    auto real = [&](std::string_view k, float& campo) { claves[std::string(k)] = [&campo](const LineaClave& l) { campo = l.Numero(); }; };
    // E16 takes the label et along with the line; real needs no label because Numero takes none.
    auto entero = [&](std::string_view k, int16_t& campo) { claves[std::string(k)] = [&campo, et](const LineaClave& l) { campo = E16(l, et); }; };
    auto texto = [&](std::string_view k, std::string& campo) { claves[std::string(k)] = [&campo](const LineaClave& l) { campo = l.resto; }; };
    // Registers a key whose value is dropped. Without an entry the key would count as unknown,
    // since the lookup below would return false.
    auto acepta = [&](std::string_view k) { claves[std::string(k)] = [](const LineaClave&) {}; };
    entero("VERSION", r.VERSION);
    entero("ESTRUCTURAESPACIAL", r.ESTRUCTURAESPACIAL);
    real("N0", d.N0); real("N1", d.N1); real("N5", d.N5); real("H6", d.H6); real("H3", d.H3); real("H1", d.H1);
    // N7 is converted by E32 instead of E16, so it needs its own setter and cannot go through
    // entero.
    claves["N7"] = [&d, et](const LineaClave& l) { d.N7 = E32(l, et); };
    real("T1", d.T1); texto("C8", d.C8); texto("C9", d.C9); real("D", d.D); real("D1", d.D1);
    entero("T7", d.T7);
    real("Y20", d.Y20); real("Y21", d.Y21); real("Y22", d.Y22); real("Y23", d.Y23); real("Y24", d.Y24);
    // Both spellings of this key fill the same field; if a file has both, the one that comes later
    // in it wins.
    entero("NumeroDeTablaDeMaterialGeneral", d.NUMERODETABLADEMATERIALGENERAL);
    entero("NUMERODETABLADEMATERIALGENERAL", d.NUMERODETABLADEMATERIALGENERAL);
    real("Y18", d.Y18); acepta("Y26"); real("Y28", d.Y28); real("Y29", d.Y29); real("Y30", d.Y30);
    acepta("Y919"); real("Y90", d.Y90); real("Y920", d.Y920); real("CXZ", d.CXZ);
    texto("CC1", d.CC1); texto("CC2", d.CC2); texto("CC3", d.CC3); real("CC4", d.CC4); real("CC5", d.CC5);
    entero("CC6", d.CC6); real("CC7", d.CC7); real("CC8", d.CC8); real("CC9", d.CC9);
    // The numbers in the keys start at 1 and the arrays at 0: the key built with 1 fills slot 0,
    // the one built with 9 fills slot 8.
    for (int i = 0; i < 9; ++i) {
        real(Nombre("DD", i + 1), d.DD[i]);
        texto(Nombre("ES", i + 1), d.ES[i]);
        texto(Nombre("RES", i + 1), d.RES[i]);
    }
    entero("PESOPROPIO", d.PESOPROPIO);
    // Truth is stored as -1 and falsehood as 0, whatever number the file used for true.
    claves["API"] = [&d, et](const LineaClave& l) { d.API = DaLogico(E16(l, et)) ? -1 : 0; };
    // The calculation method: MODOCALCULO, or the older SEGUNDOORDEN where a file has only that.
    std::optional<int16_t> modo, segundoOrden;
    // Both keys are held back in optionals and settled after the section, so their order in the
    // file does not matter.
    claves["SEGUNDOORDEN"] = [&segundoOrden, et](const LineaClave& l) { segundoOrden = E16(l, et); };
    claves["MODOCALCULO"] = [&modo, et](const LineaClave& l) { modo = E16(l, et); };
    entero("CLASEDESERVICIO", d.CLASEDESERVICIO);
    entero("FECHADIA", d.FECHADIA); entero("FECHAMES", d.FECHAMES); entero("FECHAANO", d.FECHAANO);
    entero("FUEGO", r.FUEGO); entero("DURACIONFUEGO", r.DURACIONFUEGO); entero("BETA0FUEGO", r.BETA0FUEGO);
    texto("COEFICIENTESCOMBINACIONESPESOPROPIO", d.COEFICIENTESCOMBINACIONESPESOPROPIO);
    // The end mark carries no value but needs an entry, or it would be taken for an unknown key.
    claves["FIN"] = [](const LineaClave&) {};

    // The lambda returns false for a key that is not in the map and leaves it to RecorreSeccion to
    // deal with. The two empty arguments mean there is nothing to do at the start or the end of a
    // record.
    RecorreSeccion(f, {"VARIABLE", "LeeVariables : ", et, false, true}, q, {}, [&](const LineaClave& l) {
        auto c = claves.find(l.clave);
        if (c == claves.end()) return false;
        c->second(l);
        return true;
    }, {});
    // A file that writes H6 as 0 ends up with 1 too, the same as a file without the key.
    if (d.H6 == 0) d.H6 = 1;
    // With SEGUNDOORDEN 1 and MODOCALCULO 3 the result is 3, in whichever order they stand. With
    // neither key, d keeps the calculation method it came in with.
    if (modo || segundoOrden) d.MODOCALCULO = modo ? *modo : *segundoOrden;
    return r;
}

// Reads just the title, the program and the spatial flag, in two passes over two sections.
// Complaints go into a local list that is dropped on return, so the caller gets none from here.
Titulo LeeTituloImport(const FicheroKSE& f) {
    Titulo t;
    Quejas ninguna;
    RecorreSeccion(f, {"TITULO", "", "LeeTituloImport", false, true}, ninguna, {}, [&](const LineaClave& l) {
        // NOMBRE and DESCRIPCION share one field, so the later of the two in the file is the title
        // returned.
        if (l.clave == "NOMBRE" || l.clave == "DESCRIPCION") t.titulo = l.resto;
        else if (l.clave == "PROGRAMA") t.programa = l.resto;
        // Unknown keys are accepted as well, because this reader picks out a few values and does
        // not judge the section.
        return true;
    }, {});
    RecorreSeccion(f, {"VARIABLE", "", "LeeTituloImport", false, true}, ninguna, {}, [&](const LineaClave& l) {
        // The comma joins both assignments under the one if. The line number is kept with the
        // value so that a caller can point to where the flag was written.
        if (l.clave == "ESTRUCTURAESPACIAL") t.espacial = E16(l, "LeeTituloImport"), t.lineaEspacial = l.linea;
        return true;
    }, {});
    return t;
}

// ---------------------------------------------------------------- design values

void LeeResistencias(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    // The slots of t are shared out among the four readers that follow each other here. This one
    // fills 1, 3 and 5; a changed index must not land on a slot that another reader fills.
    LeeTextosDiseno(f, {"RESISTENCIAS", "LeeResistencias : ", "LeeResistencias", false, true},
                    {{"HORMIGON", &t[1]}, {"ACERO", &t[3]}, {"TERRENO", &t[5]}}, q);
}

// HORMIGON and ACERO are also keys of RESISTENCIAS and PRECIOS. The section decides the slot:
// HORMIGON goes to 1 there, to 2 here and to 11 among the prices.
void LeeCoeficientes(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"COEFICIENTES", "LeeCoeficientes : ", "LeeCoeficientes", false, true},
                    {{"HORMIGON", &t[2]}, {"ACERO", &t[4]}, {"ROZAMIENTO", &t[6]}, {"ACCIONES", &t[7]},
                     {"VUELCO", &t[8]}, {"DESLIZAMIENTO", &t[9]}}, q);
}

// Takes slots 10 to 15, straight after the last one used by LeeCoeficientes.
void LeePrecios(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"PRECIOS", "LeePrecios : ", "LeePrecios", false, true},
                    {{"EXCAVACION", &t[10]}, {"HORMIGON", &t[11]}, {"ACERO", &t[12]}, {"PORTICO", &t[13]},
                     {"CORREAS", &t[14]}, {"VIGACARRIL", &t[15]}}, q);
}

// Its single key fills slot 16, the highest that these readers write, so t must have at least 17
// entries.
void LeeObsoleto(const FicheroKSE& f, TextosDiseno& t, Quejas& q) {
    LeeTextosDiseno(f, {"OBSOLETO", "LeeObsoleto : ", "LeeObsoleto", false, true},
                    {{"OPCIONGENERALZAPATAS", &t[16]}}, q);
}

std::array<float, 3> LeeErrores(const FicheroKSE& f, Quejas& q) {
    // The braces set all three values to zero, so a key missing from the section gives 0 and not
    // an undefined number.
    std::array<float, 3> t{};
    LeeReales(f, {"ERRORES", "LeeErrores : ", "LeeErrores", false, true},
              {{"X", &t[0]}, {"Y", &t[1]}, {"MOMENTO", &t[2]}}, q);
    return t;
}

RegistroTemperatura LeeImportTemperatura(const FicheroKSE& f, Quejas& q) {
    RegistroTemperatura t;
    RecorreSeccion(f, {"TEMPERATURA", "LeeImportTemperatura : ", "ImportaKSE", false, true}, q, {},
                   [&](const LineaClave& l) {
        // GRADOS and HIPOTESIS are stored. COEFICIENTE and FIN are accepted without effect, and
        // any other key makes the lambda return false.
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
    // The codes are decimal digits used as flags: 110 in the plane becomes 111000 in space. A code
    // not listed comes back unchanged, so 0 or an already spatial 111000 passes through.
    switch (c) {
        case 111: return 111111;
        case 110: return 111000;
        case 100: return 100000;
        case 10: return 10000;
        default: return c;
    }
}
// The tolerance is absolute. From 128 upwards neighbouring floats lie more than 1e-5 apart, so
// there the test comes down to equality.
bool Coinciden(float a, float b) { return std::fabs(a - b) < 1e-5f; }
// Linear search in which the lowest-numbered match wins. The loop stops at the smaller of cuantos
// and the size of the vector, so a count larger than the vector does no harm. The result is -1
// when no node matches, and callers must test it before using it as an index.
int BuscaNudo(const std::vector<NudoImportado>& nudos, int cuantos, float x, float y, float z) {
    for (int n = 0; n < cuantos && n < static_cast<int>(nudos.size()); ++n)
        if (Coinciden(nudos[n].X, x) && Coinciden(nudos[n].Y, y) && Coinciden(nudos[n].Z, z)) return n;
    return -1;
}
}  // namespace

// Returns the highest node number plus one, which is the count the other readers take as cuantos.
// Numbers start at 0, so nodes 0 to 4 give 5, and a file without nodes gives 0.
int LeeNudosCAD(const FicheroKSE& f, ModoLectura m, std::vector<NudoImportado>& nudos, Quejas& q) {
    constexpr std::string_view et = "LeeNudosCAD";
    // Grown to the highest number read, not to the table's bound: filling
    // the whole table on every import cost more than reading a small frame.
    nudos.clear();
    int mayor = -1;
    int numero = -1;
    NumerosUnicos numeros("el nudo", "NUMERO");
    NudoImportado n;
    static constexpr std::array<std::string_view, 6> kMuelles{"COACCIONX", "COACCIONY", "COACCIONZ",
                                                              "COACCIONMX", "COACCIONMY", "COACCIONMZ"};
    // The record being read lives outside the lambdas because all three share it. It is cleared at
    // the start of each NUDO, or a key left out would inherit the value of the node before.
    RecorreSeccion(f, {"NUDO", "LeeNudos :", et, true}, q, [&] { n = {}; numero = -1; }, [&](const LineaClave& l) {
        if (l.clave == "NUMERO") {
            // The number later sizes the vector and indexes it, so both bounds are checked here,
            // where the message can refer to the line of the key.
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
            for (size_t k = 0; k < kMuelles.size(); ++k)
                if (l.clave == kMuelles[k]) {
                    // The place of the key in kMuelles is also the place in n.muelles: COACCIONMX,
                    // fourth in the list, fills slot 3. Reordering the list would move the springs
                    // to other directions.
                    n.muelles[k] = l.Numero();
                    return true;
                }
            return false;
        }
        return true;
    }, [&](const SitioRegistro& sitio) {
        // Keys may come in any order, so a missing NUMERO shows only at the end of the record, by
        // the -1 set at its start. The code below depends on Rechaza not returning: cast to
        // size_t, -1 would be a huge number.
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del nudo");
        numeros.Anota(sitio, numero);
        // Done on the finished record, so that the code is translated once, wherever its key
        // stood.
        if (m.Traduce()) n.TIPOCOACCION = CodigoEspacial(n.TIPOCOACCION);
        // Records need not come in order. If node 4 arrives when the vector holds two, it grows to
        // five, and 2 and 3 stay at their defaults until their own records are read.
        if (static_cast<size_t>(numero) >= nudos.size()) nudos.resize(static_cast<size_t>(numero) + 1);
        nudos[numero] = n;
        mayor = std::max<int>(mayor, numero);
    });
    // Has to wait for the end of the section, since a number absent so far may still come in a
    // later record.
    numeros.SinHuecos(f, "NUDO");
    return mayor + 1;
}

// Supports are given by position, not by node number, so LeeNudosCAD must have filled nudos before
// this runs, and cuantos should be its result.
void LeeCoaccionesCAD(const FicheroKSE& f, int cuantos, std::vector<NudoImportado>& nudos, Quejas& q) {
    int16_t tipo = 0;
    float x = 0, y = 0, z = 0;
    // A coordinate left out counts as 0, so a record without Z refers to a node in the plane Z =
    // 0.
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
        // Replaces the code read with the node itself; of two supports at the same point, the
        // later one stays. The code is stored as written, without passing through CodigoEspacial.
        nudos[n].TIPOCOACCION = tipo;
    });
}

void LeeCargaNudoCAD(const FicheroKSE& f, int cuantos, const std::vector<NudoImportado>& nudos,
                     std::vector<RegistroCargasNudo>& cargas, Quejas& q, Quejas& hallazgos) {
    constexpr std::string_view et = "LeeCargaNudoCAD";
    // One entry per node, so that the node number is the index. The clamp turns a negative count
    // into an empty table and stops it from growing past the last node allowed.
    cargas.assign(static_cast<size_t>(std::clamp(cuantos, 0, kUltimoNudo + 1)), {});
    for (size_t n = 0; n < cargas.size(); ++n) cargas[n].NUDO = static_cast<int16_t>(n);
    struct Valores {
        // The defaults mark what is absent: -9999 means no NUDO key was read. The far-off
        // coordinates keep a record that lacks one of them from matching a node at 0.
        int16_t nudo = -9999, hipotesis = 0;
        float x = -1e10f, y = -1e10f, z = -1e10f;
        float cx = 0, cy = 0, cz = 0, intensidad = 0, angulo = 0, momento = 0, mx = 0, my = 0, mz = 0;
    } v;
    struct Real {
        std::string_view clave;
        float Valores::*campo;
    };
    // Each plain real key is tied to its member by a pointer to member, so a new one needs a line
    // here and no new branch in the reader.
    static constexpr Real kReales[] = {{"X", &Valores::x}, {"Y", &Valores::y}, {"Z", &Valores::z},
                                       {"CX", &Valores::cx}, {"CY", &Valores::cy}, {"CZ", &Valores::cz},
                                       {"INTENSIDAD", &Valores::intensidad}, {"ANGULO", &Valores::angulo},
                                       {"MOMENTO", &Valores::momento}, {"MOMENTOX", &Valores::mx},
                                       {"MOMENTOY", &Valores::my}, {"MOMENTOZ", &Valores::mz}};
    RecorreSeccion(f, {"CARGANUDO", "LeeCargaNudo :", et}, q, [&] { v = {}; }, [&](const LineaClave& l) {
        if (l.clave == "NUDO") { v.nudo = E16(l, et); return true; }
        if (l.clave == "HIPOTESIS") { v.hipotesis = E16(l, et); return true; }
        if (l.clave == "FIN") return true;
        if (const Real* r = BuscaClave<Real>(kReales, l.clave)) { v.*(r->campo) = l.Numero(); return true; }
        return false;
    }, [&](const SitioRegistro& sitio) {
        int n = v.nudo;
        // The position counts only when the record names no node; if both are given, NUDO decides
        // and the coordinates are ignored.
        if (n == -9999) n = BuscaNudo(nudos, cuantos, v.x, v.y, v.z);
        // A load given by intensity and angle in degrees replaces CX and CY and clears CZ.
        // Intensity 10 at 90 degrees gives a cx of about 2e-8, which the cut below 1e-5 makes
        // exactly 0, and a cy of 10.
        if (v.intensidad != 0) {
            const double a = v.angulo * 0.0174532925;
            v.cx = static_cast<float>(v.intensidad * std::cos(a));
            v.cy = static_cast<float>(v.intensidad * std::sin(a));
            if (std::fabs(v.cx) < 1e-5f) v.cx = 0;
            if (std::fabs(v.cy) < 1e-5f) v.cy = 0;
            v.cz = 0;
        }
        // MOMENTO and MOMENTOZ act about the same axis and are added: 5 and 2 give 7. The order of
        // this array is the order of the components in CARGAS.
        const float c[kComponentes] = {v.cx, v.cy, v.cz, v.mx, v.my, v.momento + v.mz};
        // Leaves before the node and load case are checked, so a load of zero raises no finding
        // even if its node does not exist.
        if (std::all_of(std::begin(c), std::end(c), [](float x) { return x == 0; })) return;
        // The file counts load cases from 0 here; the user knows them from 1.
        // Said only for a finding: every load of the EA-95 hall would spend
        // 1.0 million instructions of its run (0.1 %) on it.
        const auto cual = [&] {
            return " en la hipótesis " + std::to_string(v.hipotesis + 1) + " (registro CARGANUDO, línea " +
                   std::to_string(sitio.linea) + ")";
        };
        // A load that no node takes would vanish from the results without a word.
        if (n < 0 && v.nudo == -9999) {
            // The record named no node, so there is no number to quote: this case goes to the
            // findings alone, while a wrong NUDO below also goes to the complaints.
            hallazgos.push_back("La carga" + cual() + " no está sobre ningún nudo de la estructura. Revísela.");
            return;
        }
        // Guards the index into cargas, whose size comes from the same two limits.
        if (n < 0 || n > kUltimoNudo || n >= cuantos) {
            q.push_back("LeeCargaNudo :NUDO " + std::to_string(n) + " no existe, carga no importada");
            hallazgos.push_back("La carga del nudo " + std::to_string(n) + cual() +
                                " no es posible, ya que la estructura no tiene ese nudo. Revísela.");
            return;
        }
        // The load case is the second index of CARGAS, so it must be within its slots before the
        // sum below.
        if (v.hipotesis < 0 || v.hipotesis >= kRanurasCargasNudo) {
            hallazgos.push_back("La carga del nudo " + std::to_string(n) + cual() + " no es posible: las hipótesis van de 1 a " +
                                std::to_string(kHipotesis) + ". Revísela.");
            return;
        }
        // Two loads of one node and load case act together, as the model adds them.
        RegistroCargasNudo& r = cargas[n];
        r.NUDO = static_cast<int16_t>(n);
        for (int j = 0; j < kComponentes; ++j) r.CARGAS[j][v.hipotesis] += c[j];
    });
}

// ---------------------------------------------------------------- bars

namespace {

// One BARRA key: the field it fills, converted by the field's own type.
using PonBarra = void (*)(RegistroBarra&, const LineaClave&);
// The member is a template argument, so each instance is a plain function that fits PonBarra. The
// conversion follows the type of the member: changing it in RegistroBarra changes how its key is
// read, and any type but the two integers goes through Numero and a cast.
template <auto Campo> void Pon(RegistroBarra& b, const LineaClave& l) {
    auto& campo = b.*Campo;
    using T = std::remove_reference_t<decltype(campo)>;
    if constexpr (std::is_same_v<T, int16_t>) campo = E16(l, "LeeBarraKSE");
    else if constexpr (std::is_same_v<T, int32_t>) campo = E32(l, "LeeBarraKSE");
    else campo = static_cast<T>(l.Numero());
}
// For members that hold a yes or no as -1 or 0, whatever number the file has for yes.
template <auto Campo> void PonBandera(RegistroBarra& b, const LineaClave& l) {
    b.*Campo = DaLogico(E16(l, "LeeBarraKSE")) ? -1 : 0;
}
// A section dimension (mm): no piece is negative or deeper than the bound.
template <auto Campo> void PonDimension(RegistroBarra& b, const LineaClave& l) {
    b.*Campo = l.Entre(0, kDimensionMaxima);
}
// Lets a key be recognised while its value is ignored; without it the key would be unknown to the
// reader.
void Nada(RegistroBarra&, const LineaClave&) {}

struct ClaveBarra {
    std::string_view clave;
    PonBarra pon;
};
using B = RegistroBarra;
// REFUERZO sets both PREFI and PREFD, and a later key for one of them overrides that one alone.
// PFLECHA and PFLECHATOTAL fill the same member. NUMERO, LUMBRIX, CLASE and FIN are missing
// because the reader handles them before it searches this table.
constexpr ClaveBarra kClavesBarra[] = {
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
    {"ELIGEPANDEOY", PonBandera<&B::ELIGEPANDEOY>},  // taken off the record below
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

struct ClaseBarra {
    std::string_view palabra;
    int16_t clase;
};
constexpr ClaseBarra kClases[] = {{"PILAR", 1}, {"VIGA", 2}, {"C.ALMA", 3}, {"C.SUP", 4}, {"C.INF", 5}};

// The third code is the first two together: 10000 + 10 = 10010. Other values, 0 included, return
// unchanged. Comparing floats with == is exact here, as small whole numbers have no rounding.
float ArticulacionEspacial(float a) {
    if (a == 1) return 10000;
    if (a == 2) return 10;
    if (a == 3) return 10010;
    return a;
}

}  // namespace

// Returns the highest bar number plus one, or 0 without bars. pandeoTransversal may be null, and
// then the requests for buckling across the plane are not collected.
int LeeBarraKSE(const FicheroKSE& f, ModoLectura m, std::vector<RegistroBarra>& barras, Quejas& q,
                std::vector<int16_t>* pandeoTransversal) {
    constexpr std::string_view et = "LeeBarraKSE";
    barras.clear();  // grown to the highest number read
    int mayor = -1;
    int32_t numero = -9999;
    NumerosUnicos numeros("la barra", "NUMERO");
    RegistroBarra b;
    // Each record starts from defaults, so nothing carries over from the bar before. Two factors
    // start at 1 instead of 0, the value they keep when their keys are absent.
    RecorreSeccion(f, {"BARRA", "LeeBarraCAD :", et}, q, [&] {
        numero = -9999;
        b = {};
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
        // At most 100 characters are kept; a shorter text is taken whole.
        if (l.clave == "LUMBRIX") { b.LUMBRIX = l.resto.substr(0, 100); return true; }
        if (l.clave == "CLASE") {
            // The class is written as its word or as its number.
            for (const ClaseBarra& c : kClases)
                if (l.Texto() == c.palabra) {
                    b.CLASE = c.clase;
                    return true;
                }
            // Reached when no word matched. VIGA and 2 both give class 2, while 0 leaves CLASE at
            // the default of the record.
            if (l.Numero() != 0) b.CLASE = E16(l, et);
            return true;
        }
        if (const ClaveBarra* c = BuscaClave<ClaveBarra>(kClavesBarra, l.clave)) {
            c->pon(b, l);
            return true;
        }
        return false;
    }, [&](const SitioRegistro& sitio) {
        // The ends are put in order once both are known: MENOR 7 with MAYOR 3 is stored as 3 and
        // 7.
        if (b.MAYOR < b.MENOR) std::swap(b.MENOR, b.MAYOR);
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO de la barra");
        numeros.Anota(sitio, numero);
        if (static_cast<size_t>(numero) >= barras.size()) barras.resize(static_cast<size_t>(numero) + 1);
        // Taken after the resize, which may move the elements and would leave an earlier reference
        // dangling.
        RegistroBarra& r = barras[numero];
        InicializaBarra(r);
        // The copy holds the state InicializaBarra has just set. The next line overwrites the
        // whole record with b, and the members that no key fills are then put back from this copy.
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
        // The file gives just the code of the material. The rest of MATERIAL comes from the
        // initialised record, so the code is saved first and written back over it.
        const int32_t codigo = b.MATERIAL.CODIGOMATERIAL;
        r.MATERIAL = anterior.MATERIAL;
        r.MATERIAL.CODIGOMATERIAL = codigo;
        r.NUMERO = static_cast<int16_t>(numero);
        // The engine does not choose the buckling across the plane: the record keeps
        // it off, and the request goes to the data check.
        if (r.ELIGEPANDEOY != 0 && pandeoTransversal) pandeoTransversal->push_back(r.NUMERO);
        r.ELIGEPANDEOY = 0;
        // Applied to the stored record once it is complete, under the same condition as the
        // support codes of the nodes.
        if (m.Traduce()) r.ARTICULACION = ArticulacionEspacial(r.ARTICULACION);
        mayor = std::max<int>(mayor, numero);
    });
    numeros.SinHuecos(f, "BARRA");
    return mayor + 1;
}

}  // namespace motor::EXPORTA
