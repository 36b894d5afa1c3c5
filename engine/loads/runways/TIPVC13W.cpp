/*
 * Chooses the lightest crane runway girder of three families, IPN with a UPN channel on top, IPE
 * with a UPN, and bare HEB, and prints a page for each family requested. The stage reads the
 * stored moments, shears and transverse moments into one Esfuerzos. Elige then combines table rows
 * into composite properties and tests them against stress and deflection, and ListaTipo reworks
 * the chosen pair to print it and offer it for saving. Lengths of sections are in cm, moments in
 * tm and stresses in kp/cm², hence the factors 100000 and 1000. Row indices tie everything
 * together: 0 to 14 are IPN, 15 to 26 IPE, 27 to 49 HEB and 50 to 60 UPN.
 */
#include "engine/loads/runways/TIPVC13W.h"

#include "engine/checks/sections/IMTE.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/CALCULO.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>

namespace motor {
namespace TIPVC13W {

using namespace VIGCAWIN;
using namespace LISTADOSPORTICO;

// Digits of h, b (mm), tw, tf (0.1 mm), A (0.01 cm²), Ix (cm⁴); for a UPN hc, b
// (mm), tw, e (0.1 mm), A (0.1 cm²), Ix (cm⁴), Iy (0.1 cm⁴). Areas and second
// moments as EN 10365 tabulates them (IPN 200 33.4 cm², HEB 280 131.4 cm²).
const std::array<const char*, kFilasLaminados>& Filas() {
    // Canales, Canal and Elige hold row numbers of this table, so inserting or reordering a row
    // means changing their limits too. Within the HEB and UPN rows the area rises with the index,
    // and the search relies on that to stop early.
    static const std::array<const char*, kFilasLaminados> filas{
        "20009007511303340002140", "22009808112203950003060", "24010608713104610004250", "26011309414105330005740",
        "28011910115206100007590", "30012510816206900009800", "32013111517307770012510", "34013712218308670015700",
        "36014313019509700019610", "38014913720510700024010", "40015514421611800029210", "45017016224314700045850",
        "50018518027017900068740", "55020019030021200099180", "60021521632425400139000",
        "20010005608502850001940", "22011005909203340002770", "24012006209803910003890", "27013506610204590005790",
        "30015007110705380008360", "33016007511506260011770", "36017008012707270016270", "40018008613508450023130",
        "45019009414609880033740", "50020010216011600048200", "55021011117213400067120", "60022012019015600092080",
        "10010006010002600000450", "12012006511003400000864", "14014007012004300001509", "16016008013005430002492",
        "18018008514006530003831", "20020009015007810005696", "22022009516009100008091", "24024010017010600011259",
        "26026010017511840014919", "28028010518013140019270", "30030011019014910025166", "32030011520516110030820",
        "34030012021517110036660", "36030012522518110043190", "40030013524019810057680", "45030014026021810079890",
        "50030014528023910107200", "55030015029025410136700", "60030015530027010171000", "65030016031028610210600",
        "70030017032030610256900", "80030017533033410359100", "90030018535037110494100",
        "10005006015513502060293", "12005507016017003640432", "14006007017520406050627", "16006507518424009250853",
        "18007008019228013501140", "20007508520132219101480", "22008009021437426901970", "24008509522342336002480",
        "26009010023648348203170", "28009510025353362803990", "30010010027058880304950"};
    return filas;
}

namespace {
// Positions count from 1 and both ends are included, so 4 to 6 takes the fourth to sixth
// characters.
double Campo(const char* fila, int desde, int hasta) {
    return LeeNumero(std::string_view(fila + desde - 1, static_cast<size_t>(hasta - desde + 1)));
}
}  // namespace

// Scales the digits to cm: row 0 gives h 20, b 9, tw 0.75, tf 1.13, A 33.4 and Ix 2140.
PerfilI Perfil(int i) {
    const char* f = Filas()[static_cast<size_t>(i)];
    return {Campo(f, 1, 3) / 10, Campo(f, 4, 6) / 10, Campo(f, 7, 9) / 100, Campo(f, 10, 12) / 100,
            Campo(f, 13, 17) / 100, Campo(f, 18, 23)};
}

// Takes a row index from 50 up, not a channel size. Row 54 gives hc 18, web 0.8, centroid distance
// 1.92, area 28, Ixc 1350 and Iyc 114; the flange width in digits 4 to 6 is not read.
PerfilU Upn(int k) {
    const char* f = Filas()[static_cast<size_t>(k)];
    return {Campo(f, 1, 3) / 10, Campo(f, 7, 9) / 100, Campo(f, 10, 12) / 100,
            Campo(f, 13, 15) / 10, Campo(f, 16, 19), Campo(f, 20, 23) / 10};
}

// Cell 6 gives the number of combinations, and each has values at 11 sections, the tenths of the
// span. Throws ErrorMotor when that count, the span or the deflection divisor is out of range.
Esfuerzos LeeEsfuerzos(const ContextoTrabajo& c, const Valores& celdas, const char* etiqueta) {
    Esfuerzos E;
    E.NC = static_cast<int>(V(celdas, 6));
    // The stored blocks have room for kHipotesisVC combinations, so a larger count would read
    // moments from the shear block.
    if (E.NC < 0 || E.NC > static_cast<int>(kHipotesisVC)) throw ErrorMotor(etiqueta, CodigoError::FueraDeRango, 6);
    const Valores mom = Lee(c, FicheroTrabajo::VCMOMEN1, 0, 2 * kHipotesisVC * 11, etiqueta);
    const Valores mt = Lee(c, FicheroTrabajo::VCMOMENT, 0, 2 * kHipotesisVC * 11, etiqueta);
    const Valores barra = Lee(c, FicheroTrabajo::VCBAR1, 0, kValoresBarra, etiqueta);
    E.M.assign(static_cast<size_t>(E.NC), {});
    E.V = E.Mt = E.M;
    // Shears start after the full kHipotesisVC rows of moments, however few combinations are in
    // use; the offset must not be built from NC.
    const size_t bloque = kHipotesisVC * 11;
    for (int k = 0; k < E.NC; ++k)
        for (int j = 0; j < 11; ++j) {
            E.M[k][j] = V(mom, k * 11 + j);
            E.V[k][j] = V(mom, bloque + k * 11 + j);
            E.Mt[k][j] = V(mt, k * 11 + j);
            E.Mmax = std::max(E.Mmax, std::fabs(E.M[k][j]));
            E.Vmax = std::max(E.Vmax, std::fabs(E.V[k][j]));
        }
    // A wheel between two sections bends the girder more than either section shows.
    E.Mmax = std::max(E.Mmax, std::fabs(V(celdas, kCeldaMomentoExtremo)));
    E.Vmax = std::max(E.Vmax, std::fabs(V(celdas, kCeldaCortanteExtremo)));
    for (int k = 0; k < E.NC; ++k)
        for (int j = 0; j < 11; ++j) {
            // Trimmed only after the maxima are taken, so those keep the exact values. A moment of
            // -0.004 becomes 0 and then counts as compressing the top chord in CompruebaTensiones.
            if (std::fabs(E.M[k][j]) < 0.01) E.M[k][j] = 0;
            if (std::fabs(E.V[k][j]) < 0.01) E.V[k][j] = 0;
        }
    E.EI = V(barra, 2);
    E.L = V(barra, 3);
    E.delta = V(celdas, 110);
    E.N = V(celdas, 79);
    // Written as negated comparisons so that a NaN is rejected as well as zero and negatives; N
    // later divides the span to give the deflection limit.
    if (!(E.L > 0) || !(E.N > 0)) throw ErrorMotor(etiqueta, CodigoError::FueraDeRango, 79);
    return E;
}

// The combinations carry 1.5 on the own weight and the crane (VIGCAR::Coeficiente);
// the top chord under the transverse thrust takes the factor of crane actions,
// γQ = 1.35 (EN 1991-3, annex A), on the vertical and the horizontal moments alike.
constexpr double kGammaGrua = 1.35;
// Works out at 0.9: it takes the 1.5 already in the stored moments out and puts 1.35 in.
constexpr double kFactorGrua = kGammaGrua / 1.5;

// Works in two modes. Without m it returns false at the first stress 2 to 5 above fy; T1 is not
// compared here, because PasaViga has already tested it with the largest moment. With m it stores
// the largest value of each stress at each section and returns true whatever they are.
bool CompruebaTensiones(const Esfuerzos& E, const Seccion& s, float fy, Maximos* m) {
    // Slenderness of the top chord with the buckling length 0.7·L.
    const double lambda = std::floor(1 + 70 * E.L / std::sqrt(s.Ic / s.Ac));
    // The slenderness is raised to the next whole number before the lookup: with L = 5 m and a
    // chord radius of gyration of 5 cm, 70·5/5 = 70 gives 71.
    const double omega = IMTE::Omega(static_cast<float>(lambda), fy, -1000);
    for (int j = 0; j < 11; ++j) {
        if (m) m->T1[j] = m->T2[j] = m->T3[j] = m->T4[j] = m->T5[j] = 0;
        for (int k = 0; k < E.NC; ++k) {
            const double M = std::fabs(E.M[k][j]), Vk = std::fabs(E.V[k][j]), Mt = std::fabs(E.Mt[k][j]);
            const double T1 = 100000 * M / s.Wi;
            const double s1 = 100000 * M * s.yInf / s.I, t1 = 1000 * Vk * s.Si / (s.I * s.tw);
            // Normal and shear stress at the same edge of the web are joined as √(σ² + 3τ²), once
            // for the lower edge and once for the upper.
            const double T2 = std::sqrt(s1 * s1 + 3 * t1 * t1);
            const double s2 = 100000 * M * s.ySup / s.I, t2 = 1000 * Vk * s.Ss / (s.I * s.tw);
            const double T3 = std::sqrt(s2 * s2 + 3 * t2 * t2);
            const double T4 = kFactorGrua * 100000 * M / s.Ws + kFactorGrua * 100000 * Mt / s.Wc;
            double T5 = 0;
            const bool cabezaComprimida = E.M[k][j] >= 0;
            if (cabezaComprimida) {
                // Force in the top chord, the bending stress summed over channel and flange
                // through their first moment. Omega then magnifies it for lateral buckling, so a
                // moment that puts the chord in tension leaves T5 at 0.
                const double Nc = 100000 * kFactorGrua * M * s.Ss / s.I;
                T5 = omega * Nc / s.Ac + kFactorGrua * 100000 * Mt / s.Wc;
            }
            if (m) {
                m->T1[j] = std::max(m->T1[j], T1);
                m->T2[j] = std::max(m->T2[j], T2);
                m->T3[j] = std::max(m->T3[j], T3);
                m->T4[j] = std::max(m->T4[j], T4);
                if (cabezaComprimida) m->T5[j] = std::max(m->T5[j], T5);
            } else if (T2 > fy || T3 > fy || T4 > fy || T5 > fy) {
                return false;
            }
        }
    }
    return true;
}

PropiedadesU Propiedades(const PerfilI& p, const PerfilU& u) {
    PropiedadesU r;
    r.At = p.A + u.Ac;
    const double d = p.h / 2 + u.twc - u.e;  // channel centroid above the I section's
    r.z = u.Ac * d / r.At;
    Seccion& s = r.s;
    s.I = p.Ix + u.Iyc + p.A * r.z * r.z + u.Ac * (d - r.z) * (d - r.z);
    s.Wi = s.I / (p.h / 2 + r.z);
    s.Ws = s.I / (p.h / 2 + u.twc - r.z);
    // First moments about the composite centroid: the top one takes channel and flange, the bottom
    // one the flange alone. The web is left out of both.
    s.Ss = u.Ac * (d - r.z) + p.b * p.tf * (p.h / 2 - p.tf / 2 - r.z);
    s.Si = p.b * p.tf * (p.h / 2 - p.tf / 2 + r.z);
    // The top chord is the channel and the upper flange only; web and lower flange give no lateral
    // stiffness here.
    s.Ic = u.Ixc + p.tf * p.b * p.b * p.b / 12;
    r.B = u.hc > 0 ? u.hc : p.b;
    s.Wc = 2 * s.Ic / r.B;
    s.Ac = u.Ac + p.b * p.tf;
    s.tw = p.tw;
    s.yInf = p.h / 2 - p.tf + r.z;
    s.ySup = p.h / 2 - p.tf - r.z;
    return r;
}

// Prints one row per tenth of the span with a gap after the middle one. Stresses are scaled by s
// and cut down to whole units; extra, when not empty, goes on the first row only.
void FilasTensiones(const std::array<int, 6>& tabs, const Maximos& T, double s, bool recortado, int tabExtra,
                    const std::string& extra) {
    for (int j = 0; j < 11; ++j) {
        TextoEn(tabs[0], Str(j / 10.0));
        const double v[5] = {T.T1[j], T.T2[j], T.T3[j], T.T4[j], T.T5[j]};
        for (int n = 0; n < 5; ++n) {
            const double x = std::floor(v[n] * s);
            TextoEn(tabs[n + 1], recortado ? CALCULO::RedondeaATexto(static_cast<float>(x), 0) : Str(x));
        }
        if (j == 0 && !extra.empty()) TextoEn(tabExtra, extra);
        IMPRESWI::SaltaLinea();
        if (j == 5) IMPRESWI::SaltaLinea();
    }
}

// The accented letters are DOS code page bytes. The last literal is split after its escape because
// the following "a" would otherwise be read as another hexadecimal digit.
void Leyenda(const std::string& g) {
    for (const char* t : {"TENS. 1 ; Tensi\xA2n en el borde del ala inferior.",
                          "TENS. 2 ; Tensi\xA2n de comparaci\xA2n en el borde inferior del alma.",
                          "TENS. 3 ; Tensi\xA2n de comparaci\xA2n en el borde superior del alma.",
                          "TENS. 4 ; Tensi\xA2n normal m\xA0xima en la cabeza superior, considerando el empuje transversal.",
                          "TENS. 5 ; Tensi\xA2n normal m\xA0xima en la cabeza superior, considerando el empuje transversal y el vuelco lateral.",
                          "TENS. 1 a 3 con el coeficiente 1.5 de las combinaciones; TENS. 4 y 5 con 1.35, el de las acciones de la gr\xA3" "a (EN 1991-3)."}) {
        IMPRESWI::ImprimeTexto(g + t);
        IMPRESWI::SaltaLinea();
    }
}

void LineaMedicion(bool guardada, const DatosViga& d) {
    IMPRESWI::Pequena();
    TextoEn(20, guardada ? "Es la viga carril m\xA0s ligera de las calculadas: la toma la medici\xA2n."
                         : "La medici\xA2n toma la viga carril m\xA0s ligera ya calculada:" + d.Designacion() + " (" +
                               Recorta(Str(d.Peso())) + " kg/m).");
    IMPRESWI::SaltaLinea();
}

namespace {

// Channels tried with each I section (first and last index), -1: an HEB without channel.
std::pair<int, int> Canales(int i) {
    // The pair is inclusive and indexes the UPN rows: IPN 200 to 280 are tried with UPN 180 to
    // 260.
    if (i <= 4) return {54, 58};
    if (i <= 7) return {56, 60};
    if (i <= 11) return {58, 60};
    if (i <= 14) return {60, 60};
    if (i <= 17) return {55, 60};
    if (i <= 20) return {57, 60};
    if (i <= 23) return {59, 60};
    if (i <= 26) return {60, 60};
    return {-1, -1};
}

// The channel on the top flange of a girder of series `tipo`; none for an HEB.
PerfilU Canal(int tipo, int k) { return k >= 50 && tipo < 2 ? Upn(k) : PerfilU{0, 0, 0, 0, 0, 0}; }

bool PasaViga(const Esfuerzos& E, const PropiedadesU& p, float fy, Maximos* m = nullptr) {
    // Quick rejection before the section by section check: Mmax includes the peak between
    // sections, and the inertia must reach the one the deflection limit needs. Skipped when m is
    // given, since the girder being listed has already passed.
    if (!m && (100000 * E.Mmax / p.s.Wi > fy || p.s.I < E.Ireq())) return false;
    return CompruebaTensiones(E, p.s, fy, m);
}

constexpr const char* kMensajes[3] = {" NO EXISTE SECCION TABULADA CON DOBLE T PN  + UPN",
                                      " NO EXISTE SECCION TABULADA CON DOBLE T PE  + UPN",
                                      " NO EXISTE SECCION TABULADA CON PERFIL HEB"};

void ListaTipo(ContextoTrabajo& c, const Etapa& e, DatosViga& d, const RegistroMaterial& material, const Esfuerzos& E,
               int tipo, std::optional<std::pair<int, int>> elegido, float fy) {
    Cabecera(c, 3, true);
    // No girder of this family passed: the page carries only the message and nothing is offered
    // for saving.
    if (!elegido) {
        IMPRESWI::Media();
        IMPRESWI::ImprimeTexto(kMensajes[tipo]);
        if (tipo == 2) IMPRESWI::SaltaLinea();
        IMPRESWI::Pagina(false);
        return;
    }
    const auto [i, k] = *elegido;
    const PerfilI p = Perfil(i);
    const PerfilU u = Canal(tipo, k);
    const PropiedadesU q = Propiedades(p, u);
    Maximos T;
    PasaViga(E, q, fy, &T);
    // Deflection in cm, scaled from the limit: a girder with exactly the required inertia bends
    // 100·L/N, and one with twice that inertia half as much.
    const double f = E.Ireq() / q.s.I * 100 * E.L / E.N;
    const double G = PesoMetro(tipo, *elegido);
    const char* serie[3] = {"IPN", "IPE", "HEB"};
    const std::string guardada = tipo < 2 ? serie[tipo] + Str(10 * p.h) + "+ UPN" + Str(10 * u.hc)
                                          : std::string("HEB ") + Str(10 * p.h);
    const std::string listada = tipo < 2 ? std::string(" ") + serie[tipo] + " " + Str(10 * p.h) + " + UPN" + Str(10 * u.hc)
                                          : std::string(" HEB ") + Str(10 * p.h);
    IMPRESWI::SaltaLinea();
    IMPRESWI::Media();
    std::string descripcion = material.DESCRIPCION;
    // Pads or cuts the description to its fixed width.
    descripcion.resize(kLargoDescripcionMaterial, ' ');
    IMPRESWI::ImprimeTexto("     CARACTERISTICAS VIGA SELECCIONADA:" + listada + "  Material :" + descripcion);
    Saltos(2);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabs{2, 18, 34, 50, 66, 82}, tabs2{2, 18, 34, 50, 66, 84};
    Fila(tabs, {"At(cm2)", "Ac(cm2)", "Ix(cm4)", "Iy,c(cm4)", "Ds(cm)", "Di(cm)"});
    Fila(tabs, {Str(std::nearbyint(q.At)), Str(std::nearbyint(q.s.Ac)), Str(std::floor(q.s.I)), Str(std::floor(q.s.Ic)),
                Str(std::nearbyint(100 * (p.h / 2 + u.twc - q.z)) / 100), Str(std::nearbyint(100 * (p.h / 2 + q.z)) / 100)});
    IMPRESWI::SaltaLinea();
    Fila(tabs2, {"Wmax(cm3)", "Wmin(cm3)", "Wc,t(cm3)", "Si(cm3)", "Ss(cm3)", "ii,c(cm)"});
    Fila(tabs2, {Str(std::floor(q.s.Ws)), Str(std::floor(q.s.Wi)), Str(std::floor(q.s.Wc)), Str(std::floor(q.s.Si)),
                 Str(std::floor(q.s.Ss)), Str(std::floor(10 * std::sqrt(q.s.Ic / q.s.Ac)) / 10)});
    Saltos(3);
    IMPRESWI::Media();
    TextoEn(20, "   TENSIONES EN EL PRIMER VANO (" + e.UnidadTension() + ")");
    Saltos(2);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabsT{1, 21, 36, 51, 66, 81};
    Fila(tabsT, {"SECCION", "TENS. 1", "TENS. 2", "TENS. 3", "TENS. 4", "TENS. 5"});
    IMPRESWI::SaltaLinea();
    FilasTensiones(tabsT, T, e.FactorTension(), false);
    Saltos(2);
    Leyenda("");
    Saltos(3);
    IMPRESWI::Media();
    TextoEn(20, "FLECHA =" + Str(std::floor(100 * f) / 100) + "cm.");
    TextoEn(55, "PESO = " + Str(G) + " kg/m");
    IMPRESWI::SaltaLinea();
    // LineaMedicion holds d by reference, so its text is built from d as it stands after
    // GuardaViga has run.
    LineaMedicion(GuardaViga(c, d, static_cast<float>(G), guardada), d);
    IMPRESWI::Pagina(false);
}

}  // namespace

// A family with no passing girder stays empty in the result, which ListaTipo turns into its
// message.
Elegidos Elige(const Esfuerzos& E, float fy) {
    // Lightest passing girder of each series: the area bound of IPN and IPE
    // keeps a later section only when it is not heavier; the first passing HEB.
    Elegidos elegido;
    double cotas[2] = {100000, 100000};
    for (int i = 0; i < 50; ++i) {
        const PerfilI p = Perfil(i);
        // Mean shear in the web between flanges. For row 0 it is 17.74·0.75 = 13.3 cm², so at fy =
        // 2750 a shear above about 21.1 t discards the section with all its channels.
        if (1000 * E.Vmax / ((p.h - 2 * p.tf) * p.tw) > fy / std::sqrt(3.0)) continue;
        const int serie = i <= 14 ? 0 : i <= 26 ? 1 : 2;
        const auto [k0, k1] = Canales(i);
        bool fin = false;
        // For an HEB both limits are -1, so the body runs once and Canal supplies the empty
        // channel.
        for (int k = k0; k <= k1 && !fin; ++k) {
            const PropiedadesU q = Propiedades(p, Canal(serie, k));
            // Channel areas grow with k, so once one pair exceeds the bound the remaining ones do
            // too.
            if (serie < 2 && q.At > cotas[serie]) break;
            if (!PasaViga(E, q, fy)) continue;
            elegido[serie] = std::pair{i, k};
            // The search goes on through the family because a deeper section may need a smaller
            // channel: IPN 200 with UPN 260 has 81.7 cm², IPN 220 with UPN 180 only 67.5.
            if (serie < 2) cotas[serie] = q.At;
            fin = true;
        }
        if (fin && serie == 2) break;
    }
    return elegido;
}

double PesoMetro(int tipo, std::pair<int, int> elegido) {
    return std::floor(Propiedades(Perfil(elegido.first), Canal(tipo, elegido.second)).At) * 0.785;
}

// Cells 71 to 73 request the IPN, IPE and HEB pages, and cells 74 to 76 decide which stage is
// returned as the next one.
std::string TIP13VC(ContextoTrabajo& c) {
    return EjecutaEtapaViga("TIP13VC", [&]() -> std::string {
        Etapa e = Inicia(c, "Vigas carril. Programa 7");
        DatosViga d = LeeDatosViga(c);
        const RegistroMaterial material = MaterialViga(c, d.Material());
        const float fy = material.LIMITEELASTICO;
        Valores celdas = Lee(c, FicheroTrabajo::VCDATOS1, 0, kCeldasVC, "TIP13VC");
        // Worked out while the request flags are still set, since they are cleared further down.
        const std::string ultima = UltimaEtapa(celdas);
        celdas[64] = fy;
        const Esfuerzos E = LeeEsfuerzos(c, celdas, "TIP13VC");

        const Elegidos elegido = Elige(E, fy);
        for (int t = 0; t < 3; ++t)
            if (V(celdas, 71 + t) == 1) ListaTipo(c, e, d, material, E, t, elegido[t], fy);

        // Marks these three requests as done in the cells that the next runway stage receives.
        for (int t = 71; t <= 73; ++t) celdas[t] = 0;
        std::string siguiente;
        if (V(celdas, 74) != 0 || V(celdas, 75) != 0) siguiente = "TIPVC45";
        else if (V(celdas, 76) != 0) siguiente = "TIPVC6";
        // The cells, with fy in 64 and the cleared flags, are written back only when another
        // runway stage follows.
        if (!siguiente.empty()) Graba(c, FicheroTrabajo::VCDATOS1, 0, celdas, "TIP13VC");
        else siguiente = EtapaTrasViga(c);
        // The section has to be closed while the printer is still open, and only if this is the
        // last runway stage to print.
        if (ultima == "TIPVC13") IMPRESWI::CierraApartado(kApartado);
        IMPRESWI::CierraImpresora();
        return siguiente;
    });
}

}  // namespace TIPVC13W
}  // namespace motor
