/*
 * Lists the purlin chapter of the calculation and names the stage that follows. IMPRCOR wraps
 * Capitulo, which reads the hall data, prepares material and series, loads the stored purlin
 * record, having it designed first if it holds no permanent load, and hands the result to the
 * steel or the timber listing. Those two repeat the check on the stored loads and size and print
 * its terms. The printer is shared state: the text follows the order of the calls, and the printer
 * is closed both at the normal end and on a data error. The last functions register the stage and
 * the data checks.
 */
#include "engine/loads/purlins/IMPRCOW.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/Despachador.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>
#include <cstdio>

namespace motor {

namespace IMPRCOW {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

namespace {

// The same number opens and closes the chapter, so the two calls have to stay paired.
constexpr int16_t kApartado = 14;
constexpr char kTitulo[] = "PROGRAMA 16. IMPRESION Y CALCULO DE CORREAS.";

// R rounds to a given number of decimals, three by default, while P prints the number without
// rounding it first. Values that need fewer figures under P go through Trunca beforehand.
std::string R(float x, int decimales = 3) { return CALCULO::RedondeaATexto(x, static_cast<int16_t>(decimales)); }
std::string P(float x) { return TextoNumero(x); }
std::string Entero(double x) { return ServiciosShellListados::TextoEntero(x); }
// Cuts towards zero instead of rounding: with two decimals 12.349 gives 12.34 and -12.349 gives
// -12.34.
float Trunca(float x, int decimales) {
    const float e = std::pow(10.0f, static_cast<float>(decimales));
    return std::trunc(x * e) / e;
}

// A row: label at `tabEtiqueta`, value at `tabValor`, unit at `tabUnidad`.
void Fila(int tabEtiqueta, const std::string& etiqueta, int tabValor, const std::string& valor, int tabUnidad,
          const std::string& unidad) {
    TextoEn(tabEtiqueta, etiqueta);
    TextoEn(tabValor, valor);
    if (!unidad.empty()) TextoEn(tabUnidad, unidad);
    IMPRESWI::SaltaLinea();
}

std::string SinBlancos(const std::string& t) { return Recorta(t); }

// A force per length of the listing: kp/m → t/m or kN/m.
float Fuerza(const Etapa& e, float kp) { return 0.001f * e.FactorFuerza() * kp; }

}  // namespace

// The value 2 sends the listing to the null device, so the stage runs as usual and its text is
// discarded.
std::string DispositivoListado(float cxz, const std::string& dispositivo) { return cxz == 2 ? "nul" : dispositivo; }

std::string SiguienteEtapa(const ContextoTrabajo& c, const CORREAS::DatosNave& d, const OpcionesListado& opciones) {
    // A crane girder goes to its own load stage if the fifth value of its record is not zero. With
    // a zero there, or without a crane, option 15 decides between the two frame stages.
    if (d.puenteGrua) {
        DatosCDatos5 viga;
        SIMPLIF::LEE_C_DATOS5(c, viga);
        if (viga.REALES1[4] != 0) return "GENCARVC";  // value 5: the smaller wheel load
    }
    return opciones.EsLetra(15, 'S') ? "ESQPORM" : "MEDIPORM";
}

// Prints the counter plus one and then advances it. Both listings start it at 0, so their heading
// carries number 1.
void CabeceraCorreas(int& contador) {
    IMPRESWI::Media();
    TextoEn(70, "XV -" + TextoNumero(contador + 1));
    Saltos(2);
    IMPRESWI::Pequena();
    TextoEn(11, IMPRESWI::Entorno().tituloProyecto);
    Saltos(3);
    IMPRESWI::Grande();
    TextoEn(12, "CORREAS         ");
    Saltos(1);
    IMPRESWI::Media();
    Saltos(2);
    TextoEn(0, "DATOS DE CARGA");
    Saltos(3);
    ++contador;
}

namespace {
// One purlin for the whole roof: which zones' wind it was checked with.
void VientoBordes(const CORREAS::DatosNave& d) {
    TextoEn(18, "Correa £nica para toda la cubierta: se comprueba con el mayor viento de sus zonas,");
    IMPRESWI::SaltaLinea();
    TextoEn(18, "bordes y esquinas incluidos (presi¢n: zona " + d.bordes.zonaPresion + "; succi¢n: zona " +
                    d.bordes.zonaSuccion + ").");
    IMPRESWI::SaltaLinea();
}
}  // namespace

// ---------------------------------------------------------------- steel

void ImpresionCorreasAcero(const Etapa& e, const DatosCapitulo& k) {
    // Prints the loads first, then runs the check once and takes the moments, deflection, stress
    // and buckling lines from that one result, so they belong to the same calculation.
    const CORREAS::DatosNave& d = k.nave;
    const DatosCorreas& v = k.correas;
    const std::string& F = e.UnidadFuerza();
    const float factor = e.FactorFuerza();
    auto valor = [&](float x) { return R(Fuerza(e, x)); };

    int contador = 0;
    CabeceraCorreas(contador);
    IMPRESWI::Pequena();
    const std::string porFaldon = F + "/mý de faldon";
    Fila(18, "CARGA PERMANENTE    : MATERIAL CUB.  ", 75, valor(v.CARGA1), 85, porFaldon);
    Fila(18, "TAMA¥O SELECCIONADO PARA LAS CORREAS ", 75, ServiciosShellListados::TextoEntero(v.TAMANOCORREA), 85, "");
    Fila(18, "NIEVE               : PESO        ", 75, valor(v.CARGA3), 85, porFaldon);
    Fila(18, "VIENTO PAREDES      : PRESION        ", 75, valor(v.CARGAVIENTOPAREDES), 85, "id.");
    // Each roof value named by its sign (the leeward one of A may be a pressure); a 0 by its place.
    auto nombre = [](float x, bool presion) { return x > 0 || (x == 0 && presion) ? "PRESION" : "SUCCION"; };
    auto faldon = [&](const char* caso, float x, bool presion) {
        Fila(18, std::string("VIENTO FALDONES -") + caso + "- : " + nombre(x, presion) + "        ", 75, valor(x), 85,
             "id.");
    };
    // The flag settles the name just for a zero. A first value of -8 prints as SUCCION and a
    // second one of +5 as PRESION.
    faldon("A", v.PRESIONVIENTOABARLOVENTO, true);
    faldon("A", v.SUCCIONVIENTOABARLOVENTO, false);
    faldon("B", v.PRESIONVIENTOBBARLOVENTO, true);
    faldon("B", v.SUCCIONVIENTOBBARLOVENTO, false);

    const CORREAS::CargasLinea q = CORREAS::CargasEnCorrea(d, CORREAS::CargasDeFichero(v));
    // The cast drops nothing, because Capitulo has had TamanoGuardado refuse fractions and sizes
    // outside the series.
    const int tamano = static_cast<int>(v.TAMANOCORREA);
    const CORREAS::SeccionCorrea s = CORREAS::Seccion(k.cp, k.ds, tamano);
    // The check is made again from the stored loads, including a permanent load the user may have
    // raised above the designed one. The outcome can therefore differ from that of the design.
    const CORREAS::ComprobacionAcero r = CORREAS::CompruebaAcero(d, q, s, k.material);

    Saltos(2);
    // The line load is cut to two decimals in kp/m before it is converted: 123.468 becomes 123.46
    // and, with a force factor of 1, prints as 0.1235.
    auto linea = [&](const std::string& etiqueta, float kp, const std::string& unidad) {
        Fila(18, etiqueta, 75, R(Fuerza(e, Trunca(kp, 2)), 4), 85, unidad);
    };
    linea("CARGA PERMANENTE X", q.gn, F + "/m");
    linea("CARGA PERMANENTE Y", q.gt, "id.");
    linea("CARGA NIEVE X", q.sn, "id. ");
    linea("CARGA NIEVE Y", q.st, "id.");
    auto viento = [&](const char* caso, float w, bool presion) {
        linea(std::string(nombre(w, presion)) + " VIENTO " + caso, w, "id.");
    };
    viento("A", q.w[0], true);
    viento("A", q.w[1], false);
    // Case B is left out of the line loads when both of its stored values are 0, although its
    // surface loads above are printed as zeros.
    if (v.PRESIONVIENTOBBARLOVENTO != 0 || v.SUCCIONVIENTOBBARLOVENTO != 0) {
        viento("B", q.w[2], true);
        viento("B", q.w[3], false);
    }
    if (d.bordes.hay) {
        // The edge wind is a pressure, so the purlin spacing turns it into a line load: 80 kp/m²
        // at 1.5 m is 120 kp/m.
        linea("PRESION VIENTO BORDES", d.a * d.bordes.presion, "id.");
        linea("SUCCION VIENTO BORDES", d.a * d.bordes.succion, "id.");
        VientoBordes(d);
    }

    IMPRESWI::Media();
    Saltos(2);
    TextoEn(12, "PERFIL SELECCIONADO Y SUS CARACTERISTICAS MECANICAS ");
    Saltos(2);
    IMPRESWI::Pequena();
    TextoEn(17, "Perfil :" + SinBlancos(k.ds.Descripcion) + "  Material:" + SinBlancos(k.material.DESCRIPCION));
    IMPRESWI::SaltaLinea();
    TextoEn(17, "Tama¤o :" + s.nombre);
    TextoEn(32, "A(cmý) :" + P(s.A));
    // The listing calls x the axis that the check calls y. Ix and Wx therefore print Iy and Wy of
    // the section, and the listing's Wy prints Wz.
    TextoEn(52, "Ix(cm4) :" + P(s.Iy));
    TextoEn(72, "Wx(cm3) :" + P(s.Wy));
    TextoEn(92, "Wy(cm3)  :" + P(s.Wz));
    Saltos(2);

    IMPRESWI::Media();
    TextoEn(12, "MOMENTOS MAXIMOS MAYORADOS (" + F + "m.) y FLECHA :");
    Saltos(2);
    IMPRESWI::Pequena();
    auto x = [&](float kp) { return R(Fuerza(e, Trunca(kp, 2))); };
    // Each combination with its own pair of moments: the gravity one of larger σ, the suction one
    // (the governing one, or the suction alone on the favourable permanent load) when there is
    // suction, and the weak-axis moment of the one that governs.
    const auto termino = [&](float c, float kp) { return R(c) + "x" + x(kp); };
    const CORREAS::CombinacionAcero& g = r.combinaciones[static_cast<size_t>(r.gravedad)];
    // The factored loads are summed and multiplied by the moment coefficient and the squared span.
    // With 1.35x40 + 1.5x60 + 0.9x20 = 162 kp/m, a coefficient of 0.125 and 5 m, the moment is
    // 0.125x162x25 = 506 kp·m.
    TextoEn(17, "Mx=" + R(r.fuerte.kM) + "x(" + termino(g.cG, q.gn) + "+" + termino(g.cS, q.sn) + "+" +
                    termino(g.cW, q.wmax) + ")x" + P(d.L) + "ý");
    // The check's moments are already in t·m, so the force factor alone converts them, without the
    // 0.001 that Fuerza applies to loads. The result is the check's own and may differ in the last
    // figure from the product of the printed terms.
    TextoEn(80, "= " + R(factor * r.M1) + " " + F + "m.");
    IMPRESWI::SaltaLinea();
    const CORREAS::CombinacionAcero& c = r.combinaciones[static_cast<size_t>(r.gobierna)];
    // The suction line appears when there is net suction and it either governs the stress or gives
    // a moment at least as large as the gravity one.
    if (q.wmin < 0 && (r.succionGobierna || std::abs(r.M1) <= std::abs(r.M2))) {
        // When suction governs, the governing combination is the one to show; otherwise the entry
        // at index 2 is taken, so the order of the check's combinations matters here.
        const CORREAS::CombinacionAcero& u = r.succionGobierna ? c : r.combinaciones[2];
        IMPRESWI::SaltaLinea();
        TextoEn(17, "Mx=" + R(r.fuerte.kM) + "x(" + termino(u.cG, q.gn) + (u.cS != 0 ? "+" + termino(u.cS, q.sn) : "") +
                        "+" + termino(u.cW, q.wmin) + ")x" + P(d.L) + "ý");
        TextoEn(80, "=" + R(factor * u.Mx) + " " + F + "m. - cg. perm. + viento (succion) mayorado- ");
        Saltos(2);
    }
    IMPRESWI::SaltaLinea();
    // The weak axis takes the components along the slope, permanent load and snow; wind acts
    // normal to the roof and has no term. Its length is lz, not the full span L.
    TextoEn(17, "My=" + R(r.kz) + "x(" + termino(c.cG, q.gt) + (c.cS != 0 || !r.succionGobierna ? "+" + termino(c.cS, q.st) : "") +
                    ")x" + R(r.lz) + "ý");
    TextoEn(80, "= " + R(factor * r.Mz) + " " + F + "m." +
                    (r.succionGobierna ? " - con el Mx de la succi¢n, que gobierna la tensi¢n-" : ""));
    Saltos(2);
    // f = kf·q·L⁴/(E·I): the coefficient printed takes E and the units (q in the force unit per m, f in m).
    const float coeficiente = r.fuerte.kf * 1e6f / (r.E * factor);
    TextoEn(17, "Flecha =" + P(coeficiente) + "x(" + P(factor * q.gn) + "+" + P(factor * q.sn) + ")x" + P(d.L) +
                    "^4" + "/" + P(s.Iy));
    // The deflection is printed in mm and as a fraction of the span: 0.02 m on 6 m gives 20 mm and
    // l/300, to be read against the admissible l/N. A deflection that is not positive prints l/0
    // instead of dividing.
    TextoEn(80, "=" + P(Trunca(1000 * r.f, 1)) + " mm." + "  m\xA0xima, en el primer vano." + " (l/" +
                    Entero(r.f > 0 ? d.L / r.f : 0) + "; admisible l/" + Entero(d.N) + ")");
    Saltos(2);

    IMPRESWI::Media();
    TextoEn(12, "TENSION PONDERADA MAXIMA :");
    Saltos(2);
    IMPRESWI::Pequena();
    const float fy = k.material.LIMITEELASTICO;
    if (e.salida.SistemaUnidades == 0) {
        // The factor 100000 takes t·m to kp·cm: 0.5 t·m is 50000 kp·cm, and over 50 cm³ it gives
        // 1000 kp/cm².
        TextoEn(17, "å=" + Entero(std::abs(100000 * r.My)) + "/" + P(Trunca(s.Wy, 1)) + "+" +
                        Entero(std::abs(100000 * r.Mz)) + "/" + P(s.Wz));
        TextoEn(80, "=" + Entero(r.sigma) + " kp/cmý");
        IMPRESWI::SaltaLinea();
        // The 1.05 is fixed text while fyd comes from the check, so a change of the partial factor
        // there has to be repeated here and in the other unit system's line.
        TextoEn(17, "L¡mite: fy/çM0=" + Entero(fy) + "/1.05");
        TextoEn(80, "=" + Entero(r.fyd) + " kp/cmý");
    } else if (e.salida.SistemaUnidades == 1) {
        TextoEn(17, "å= 10x(" + R(std::abs(factor * r.My)) + "x100/" + P(Trunca(s.Wy, 1)) + "+" +
                        R(std::abs(factor * r.Mz)) + "x100/" + P(s.Wz) + ")");
        TextoEn(80, " = " + R(0.1f * r.sigma, 0) + " " + e.UnidadTension());
        IMPRESWI::SaltaLinea();
        TextoEn(17, "L¡mite: fy/çM0=" + R(0.1f * fy, 0) + "/1.05");
        TextoEn(80, " = " + R(0.1f * r.fyd, 0) + " " + e.UnidadTension());
    }
    IMPRESWI::SaltaLinea();
    using Vuelco = CORREAS::ComprobacionAcero::Vuelco;
    // The lateral buckling state has its own text for checked and for not checked; in another
    // state nothing is printed.
    if (r.vuelco == Vuelco::Comprobado) {
        IMPRESWI::SaltaLinea();
        TextoEn(17, "Vuelco lateral bajo succi¢n (ala inferior libre en l=" + R(d.L) + " m): Mcr=" + R(factor * r.Mcr) +
                        " " + F + "m.  esbeltez=" + R(r.esbeltez, 2) + "  reducci¢n=" + R(r.chi));
        IMPRESWI::SaltaLinea();
        // The weak-axis moment here is the one that acts together with the suction, not the r.Mz
        // printed above. With 0.4/0.8 + 0.05/0.2 the index is 0.75.
        TextoEn(17, "Mx/Mb,Rd+My/My,Rd=" + R(factor * std::abs(r.M2)) + "/" + R(factor * r.MbRd) + "+" +
                        R(factor * std::abs(r.MzSuccion)) + "/" + R(factor * r.MzRd));
        TextoEn(80, "=" + R(r.indiceVuelco));
        IMPRESWI::SaltaLinea();
    } else if (r.vuelco == Vuelco::NoComprobado) {
        IMPRESWI::SaltaLinea();
        TextoEn(17, "No se comprueba el vuelco lateral del ala inferior comprimida bajo la succi¢n del viento.");
        IMPRESWI::SaltaLinea();
    }
    // A failing purlin is reported in the listing and raises no error, so the calculation goes on
    // to the next stage.
    if (!r.Vale()) {
        TextoEn(12, "################# Atención la correa no vale.");
        IMPRESWI::Pagina(false);
    }
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pagina(false);
}

// ---------------------------------------------------------------- timber

void ImpresionCorreasMadera(const Etapa& e, const DatosCapitulo& k) {
    const CORREAS::DatosNave& d = k.nave;
    const DatosCorreas& v = k.correas;
    const std::string& F = e.UnidadFuerza();
    const int tamano = static_cast<int>(v.TAMANOCORREA);
    const CORREAS::SeccionCorrea s = CORREAS::Seccion(k.cp, k.ds, tamano);
    // As for steel, the line loads derive from the stored record, and the same q feeds both the
    // printed rows and the check.
    const CORREAS::CargasLinea q = CORREAS::CargasEnCorrea(d, CORREAS::CargasDeFichero(v));

    int contador = 0;
    CabeceraCorreas(contador);
    IMPRESWI::Media();
    TextoEn(18, "TAMA¥O SELECCIONADO PARA LAS CORREAS  ");
    TextoEn(65, SinBlancos(k.ds.Descripcion) + " " + s.nombre);
    IMPRESWI::SaltaLinea();
    TextoEn(18, "MATERIAL CORREAS                      ");
    TextoEn(65, SinBlancos(k.material.DESCRIPCION));
    Saltos(3);
    // In fire the chapter ends here, before the loads and the check. Printing results would
    // suggest a verification that was not made.
    if (k.fuego) {
        TextoEn(18, "Comprobaci¢n de correas de madera en situaci¢n de incendio no disponible:");
        IMPRESWI::SaltaLinea();
        TextoEn(18, "las correas no se han comprobado.");
        Saltos(2);
        IMPRESWI::Pagina(false);
        return;
    }
    IMPRESWI::ImprimeTexto("                                    CARGAS");
    Saltos(2);
    auto valor = [&](float kp) { return R(Fuerza(e, kp)); };
    const std::string porFaldon = F + "/mý de faldon";
    Fila(18, "CARG. PERMANENTE     : MATERIAL CUB.  ", 65, valor(v.CARGA1), 75, porFaldon);
    Fila(18, "NIEVE                : PESO           ", 65, valor(v.CARGA3), 75, porFaldon);
    Fila(18, "VIENTO PAREDES       : PRESION        ", 65, valor(v.CARGAVIENTOPAREDES), 75, "id.");
    Fila(18, "VIENTO               : BARLOVENTO-A   ", 65, valor(v.PRESIONVIENTOABARLOVENTO), 75, "id.");
    Fila(18, "VIENTO               : SOTAVENTO -A   ", 65, valor(v.SUCCIONVIENTOABARLOVENTO), 75, "id.");
    Fila(18, "VIENTO               : BARLOVENTO-B   ", 65, valor(v.PRESIONVIENTOBBARLOVENTO), 75, "id.");
    Fila(18, "VIENTO               : SOTAVENTO -B   ", 65, valor(v.SUCCIONVIENTOBBARLOVENTO), 75, "id.");
    IMPRESWI::SaltaLinea();
    const std::string porCorrea = F + "/m de correa";
    Fila(18, "CARG. PERMANENTE  Cpx:                ", 65, valor(q.gn), 75, porCorrea);
    Fila(18, "CARG. PERMANENTE  Cpy:                ", 65, valor(q.gt), 75, porCorrea);
    Fila(18, "NIEVE             Cnx:                ", 65, valor(q.sn), 75, porCorrea);
    Fila(18, "NIEVE             Cny:                ", 65, valor(q.st), 75, porCorrea);
    IMPRESWI::SaltaLinea();
    Fila(18, "VIENTO           cwxa: BARLOVENTO-A  ", 65, valor(q.w[0]), 75, porCorrea);
    Fila(18, "VIENTO           cwxa: SOTAVENTO -A  ", 65, valor(q.w[1]), 75, porCorrea);
    Fila(18, "VIENTO           cwxb: BARLOVENTO-B  ", 65, valor(q.w[2]), 75, porCorrea);
    Fila(18, "VIENTO           cwxb: SOTAVENTO -B  ", 65, valor(q.w[3]), 75, porCorrea);
    if (d.bordes.hay) {
        // Spacing times pressure gives the load per metre of purlin, in the same unit as the rows
        // above.
        Fila(18, "VIENTO           cwxm: BORDES PRES.  ", 65, valor(d.a * d.bordes.presion), 75, porCorrea);
        Fila(18, "VIENTO           cwxm: BORDES SUCC.  ", 65, valor(d.a * d.bordes.succion), 75, porCorrea);
    }
    IMPRESWI::SaltaLinea();
    // The wind acts normal to the roof: nothing of it along the slope.
    Fila(18, "VIENTO           cwya: BARLOVENTO-A  ", 65, valor(0), 75, porCorrea);
    Fila(18, "VIENTO           cwya: SOTAVENTO -A  ", 65, valor(0), 75, porCorrea);
    Fila(18, "VIENTO           cwyb: BARLOVENTO-B  ", 65, valor(0), 75, porCorrea);
    Fila(18, "VIENTO           cwyb: SOTAVENTO -B  ", 65, valor(0), 75, porCorrea);
    if (d.bordes.hay) VientoBordes(d);

    // Takes the service class on which kmod and kdef depend. The fire flag is false by now, since
    // a fire run has already returned.
    const CORREAS::ComprobacionMadera r = CORREAS::CompruebaMadera(d, q, s, k.material, k.claseServicio, k.fuego);

    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("                                 DEFORMACIONES");
    Saltos(2);
    TextoEn(10, "CRITERIO");
    TextoEn(27, "DIRECCION x");
    TextoEn(57, "DIRECCION y");
    TextoEn(80, "ADMISIBLE");
    IMPRESWI::SaltaLinea();
    // Instantaneous, active (what follows the cladding) and quasi-permanent final, and the
    // final deflection they come from (DB SE-M 2.2.3, limits of DB SE 4.3.3).
    const char* const criterios[] = {"1 instant\xA0nea", "2 activa", "3 casi permanente"};
    for (size_t c = 0; c < 3; ++c) {
        // The ratios as checked: the quasi-permanent one net of the camber.
        TextoEn(8, criterios[c]);
        // Here fy and fz are deflections in cm, not stresses, and ry and rz are their span ratios.
        // The listing's direction x again shows the check's y.
        TextoEn(30, P(Trunca(r.fy[c], 2)) + " cm;  l/" + SinBlancos(Entero(r.ry[c])));
        TextoEn(60, P(Trunca(r.fz[c], 2)) + " cm;   l/" + SinBlancos(Entero(r.rz[c])));
        TextoEn(80, "l/" + R(r.limites[c], 0));
        IMPRESWI::SaltaLinea();
    }
    // The span is in m and the deflection in cm, hence the 100: 5 m over 2 cm gives 250. Without
    // deflection 99999 is printed in place of an infinite ratio.
    auto razon = [](float luz, float f) { return SinBlancos(Entero(f > 0 ? 100 * luz / f : 99999)); };
    TextoEn(8, "  final");
    TextoEn(30, P(Trunca(r.finY, 2)) + " cm;  l/" + razon(d.L, r.finY));
    // The weak direction is measured against its own length lz, the strong one against L.
    TextoEn(60, P(Trunca(r.finZ, 2)) + " cm;   l/" + razon(r.lz, r.finZ));
    IMPRESWI::SaltaLinea();
    TextoEn(8, "(caracter\xA1sticas, E0,medio, kdef=" + R(r.kdef, 2) +
                   "; activa = final - u_G; casi perm. = (G + psi2 Q)(1+kdef) - contraflecha)");
    IMPRESWI::SaltaLinea();

    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("                                 TENSIONES");
    Saltos(2);
    // Each index as the quotients it is made of: moment / (strength x modulus) and
    // the shear stress over its strength, in the listing's units (kp.cm, kp/cm2, cm3,
    // kp, cm2; or N.mm, N/mm2, mm3, N, mm2), so that every quotient is the check's.
    const bool si = e.salida.SistemaUnidades == 1;
    // These factors take the numbers from kp and cm to N and mm with 1 kp as 10 N: a moment in
    // kp·cm times 10x10, a modulus times 1000, a force times 10 and an area times 100. Outside the
    // SI listing they are 1.
    const float ft = e.FactorTension(), fM = si ? 100.0f : 1.0f, fW = si ? 1000.0f : 1.0f;
    const float fV = si ? 10.0f : 1.0f, fA = si ? 100.0f : 1.0f;
    // The governing combinations are numbered from 1, as they are printed, so 1 is taken off to
    // index the array. The steel result counts from 0.
    const std::array<const CORREAS::IndicesMadera*, 3> gob = {
        &r.combinaciones[static_cast<size_t>(r.gobierna[0] - 1)], &r.combinaciones[static_cast<size_t>(r.gobierna[1] - 1)],
        &r.combinaciones[static_cast<size_t>(r.gobierna[2] - 1)]};
    const auto entero = [](float x) { return SinBlancos(Entero(x)); };
    // Biaxial bending is tested twice, with the 0.7 on one axis and then on the other. Quotients
    // of 0.6 on the strong axis and 0.3 on the weak one give 0.6 + 0.21 = 0.81 in the first form
    // and 0.42 + 0.3 = 0.72 in the second.
    const auto flexion = [&](const CORREAS::IndicesMadera& c, bool reduceFuerte) {
        const std::string fuerte =
            entero(std::abs(100 * fM * c.My)) + "/(" + R(ft * c.fmyd, 2) + "x" + SinBlancos(P(fW * s.Wy)) + ")";
        // Timber moments arrive in kp·m, unlike the steel ones in t·m, so 100 is enough to reach
        // kp·cm: 150 kp·m prints as 15000.
        const std::string debil = entero(std::abs(100 * fM * c.Mz)) + "/(" + R(ft * c.fmzd, 2) + "x" + entero(fW * s.Wz) + ")";
        return reduceFuerte ? ".7x" + fuerte + " + " + debil : fuerte + " + .7x" + debil;
    };
    IMPRESWI::ImprimeTexto("       Indice de flexi¢n(1): " + flexion(*gob[0], false) + " = " + P(r.indice[0]) + "  combin:" +
                           TextoNumero(r.gobierna[0]));
    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("       Indice de flexi¢n(2): " + flexion(*gob[1], true) + " = " + P(r.indice[1]) + "  combin:" +
                           TextoNumero(r.gobierna[1]));
    IMPRESWI::SaltaLinea();
    {
        const auto& c = *gob[2];
        const std::string area = entero(fA * s.A);
        // The two shear forces combine as a vector over the area, with 1.5 for the parabolic
        // distribution in a rectangle. Forces of 300 and 400 kp on 100 cm² give 3 and 4, hence 5;
        // times 1.5 that is 7.5 kp/cm², and over a strength of 15 the index is 0.5.
        IMPRESWI::ImprimeTexto("       Indice de cortante  : 1.5 x û((" + entero(std::abs(fV * c.Vy)) + "/" + area + ")ý + (" +
                               entero(std::abs(fV * c.Vz)) + "/" + area + ")ý)/" + R(ft * c.fvd, 2) + "      = " +
                               P(r.indice[2]) + "  combin:" + TextoNumero(r.gobierna[2]));
        IMPRESWI::SaltaLinea();
    }
    TextoEn(8, "(resistencias en " + e.UnidadTension() +
                   (si ? ", momentos en N.mm, m¢dulos en mm3, cortantes en N, \xA0rea en mm2"
                       : ", momentos en kp.cm, m¢dulos en cm3, cortantes en kp, \xA0rea en cm2") +
                   "; kh,y=" + R(r.khy) + " kh,z=" + R(r.khz) + " çM=" + R(r.gammaM, 2) + ")");
    IMPRESWI::SaltaLinea();

    if (!r.Vale()) {
        // Both faults are tested first. After that a failed stress leaves the deflection
        // fulfilled, and the last branch can be the deflection alone.
        const std::string motivo = !r.valeFlecha && !r.valeTension ? "DEFORMACION y TENSION"
                                   : !r.valeTension                ? "TENSION"
                                                                   : "DEFORMACION";
        IMPRESWI::SaltaLinea();
        IMPRESWI::ImprimeTexto("          ############  ATENCION CORREA FUERA DE NORMA POR " + motivo + " ############ ");
        IMPRESWI::SaltaLinea();
    }

    IMPRESWI::SaltaLinea();
    IMPRESWI::ImprimeTexto("                           COMBINACIONES DE HIPOTESIS");
    Saltos(2);
    // The list is built from the altitude again, and its positions must match those of
    // r.combinaciones, from which the kmod of the same row is taken.
    const auto combinaciones = CORREAS::CombinacionesMadera(d.altitud);
    for (size_t c = 0; c < combinaciones.size(); ++c) {
        const auto& k2 = combinaciones[c];
        char t[16];
        // The buffer is shared by the calls within a row, so each result is copied into a string
        // before the next one overwrites it.
        auto dos = [&](float f) {
            std::snprintf(t, sizeof t, "%.2f", static_cast<double>(f));
            return std::string(t);
        };
        std::string texto = "                  Combinaci¢n(" + std::to_string(c + 1) + "): " + dos(k2.g) + " x cp ";
        // The leading variable load first, then the accompanying one.
        const bool vientoPrimero = k2.w > k2.s;
        const std::string nieve = k2.s != 0 ? " + " + dos(k2.s) + " x cn" : "";
        const std::string viento = k2.w != 0 ? " + " + dos(k2.w) + (k2.succion ? " x cwmin" : " x cwmax") : "";
        // The load with the larger factor leads: with 0.75 on snow and 1.5 on wind, the wind term
        // comes first. On equal factors snow does. A load with factor 0 is left out.
        texto += vientoPrimero ? viento + nieve : nieve + viento;
        if (k2.p != 0) texto += " + " + dos(k2.p) + " x cpuntual";
        IMPRESWI::ImprimeTexto(texto);
        TextoEn(75, "kmod=" + R(r.combinaciones[c].kmod, 2));
        IMPRESWI::SaltaLinea();
    }
    IMPRESWI::Pagina(false);
}

// ---------------------------------------------------------------- stage

namespace {
// The stage's body; a data error closes the listing before it reaches the entry point.
std::string Capitulo(ContextoTrabajo& c);
}  // namespace

std::string IMPRCOR(ContextoTrabajo& c) {
    // The data error is rethrown unchanged after the printer is closed, so the caller still
    // receives its text and the listing is not left open.
    try {
        return Capitulo(c);
    } catch (const ErrorArranque&) {
        IMPRESWI::CierraImpresora();
        throw;
    }
}

namespace {
std::string Capitulo(ContextoTrabajo& c) {
    // The text returned by the lambda is the name of the next stage.
    return EjecutaEtapa("IMPRCOR", [&]() -> std::string {
        Etapa e = IniciaEtapa(c, kTitulo, "a");
        // The printer is opened again, in append mode, just when the listing has to go somewhere
        // other than the current device.
        const std::string dispositivo = DispositivoListado(c.generales.CXZ, FERRISWIN::Disposicion().DISP);
        if (dispositivo != FERRISWIN::Disposicion().DISP) {
            int16_t impresora = 0;
            IMPRESWI::AbreImpresora(dispositivo, "a", impresora);
        }
        // The hall data choose the next stage whether the chapter is listed or not.
        float cubierta = 0;
        SIMPLIF::TextosNave celdas;
        SIMPLIF::LeeNAVTIP(c, cubierta, celdas);
        DatosCapitulo k;
        k.nave = CORREAS::LeeDatosNave(celdas);
        // An option decides whether the chapter is printed. Without it neither material nor stored
        // purlin is examined, and the stage just passes control on.
        if (e.opciones.Lista(14)) {
            IMPRESWI::AbreApartado(kApartado);
            // With no purlin series the chapter is still opened and closed, with an empty page
            // between.
            if (k.nave.serie == 0) {
                IMPRESWI::Pagina(false);
            } else {
                // Comes before the stored record is read, so that a fault in the hall data or the
                // material is raised before a design is attempted.
                CORREAS::SerieCorrea serie = CORREAS::PreparaCorrea(c, k.nave);
                SIMPLIF::LeeCORREAS(c, k.correas);
                // No purlin weighs nothing: a structure whose purlins were never designed (its
                // code loads not generated) holds zeros. They are designed now from the hall's
                // data, as the code loads do, and the chapter lists that design.
                if (!(k.correas.CARGA1 > 0)) {
                    CORREAS::CalculaCorreas(c);
                    // CalculaCorreas leaves its result in the stored record and returns nothing,
                    // so the record has to be read again.
                    SIMPLIF::LeeCORREAS(c, k.correas);
                }
                // Called for its refusal, not for its value: both listings cast the stored size to
                // an index without testing it.
                CORREAS::TamanoGuardado(k.correas, k.nave, serie);
                k.fuego = serie.fuego;
                k.claseServicio = c.generales.CLASEDESERVICIO;
                k.material = serie.material;
                // The section tables are moved out of serie, so this has to follow TamanoGuardado,
                // which still reads their number of sizes.
                k.cp = std::move(serie.cp);
                k.ds = std::move(serie.ds);
                if (k.material.TIPOMATERIAL == 2) ImpresionCorreasMadera(e, k);
                else ImpresionCorreasAcero(e, k);
            }
            IMPRESWI::CierraApartado(kApartado);
        }
        IMPRESWI::CierraImpresora();
        // The crane flag in the hall data and the listing options pick the stage, after the
        // printer is closed.
        return SiguienteEtapa(c, k.nave, e.opciones);
    });
}
}  // namespace

}  // namespace IMPRCOW

// The name is the key under which the stage is found, and it matches the one given to
// EjecutaEtapa.
void RegistraEtapasCorreas(TablaEtapas& tabla) { tabla.Registra("IMPRCOR", IMPRCOW::IMPRCOR); }

void RegistraComprobacionDatos(ServiciosMotor& s) {
    s.comprobacion.FORTAPOM = IMTE::FORTAPOM;
    // The plane data check builds every bar's series: the tables' files looked at once a check.
    s.TRADPORM = [](ContextoTrabajo& c, const TRADPORW::EntornoComprobacion& en, std::string& siguiente) {
        // The object has to be a named local: it lives until TRADPORM returns, while a temporary
        // would be destroyed before the call began.
        const IMTE::TablasFijas tablas(c);
        return TRADPORW::TRADPORM(c, en, siguiente);
    };
    // Puts the purlin check among the data checks, so that a missing material or a stored load
    // that is too low is reported there with the same texts as in the design.
    s.datosCorreas = CORREAS::CompruebaDatos;
}

}  // namespace motor
