/*
 * Feeds comma-separated texts to the node, bar, plate and footing readers and checks the tables
 * they leave in a DatosNudos: units, packed fields, gaps in the numbering and the exact error
 * messages. Each test starts from its own DatosNudos, and the readers called on it add their part.
 * The last test covers the whole path, from a base-plate record through its packed line to the
 * texts of the drawn table, which a SalidaRegistrada captures.
 */
#include "drawings/nodes/LecturaNudos.h"
#include "drawings/nodes/tests/SalidaRegistrada.h"
#include "model/DatosDibujo.h"

#include <gtest/gtest.h>

using namespace DetallesNudos;
using namespace DetallesNudos::pruebas;

namespace {

// A DATOSPLA line: node, flag, then fields 3 to 12.
std::string LineaPlaca(int nudo, int flag, const std::vector<double>& v) {
    // std::to_string writes a double with six decimals, so 203 goes out as "203.000000" and the
    // reader has to accept that form even in packed integer fields.
    std::string l = std::to_string(nudo) + "," + std::to_string(flag);
    for (double x : v) l += "," + std::to_string(x);
    return l + "\r\n";
}

// EXPECT_EQ does not stop the test, so an empty table yields a default record here instead of an
// index past the end.
RegistroPlacaNudo UnaPlaca(const std::string& linea) {
    DatosNudos d;
    LeePlacasNudos(linea, d);
    EXPECT_EQ(d.placas.size(), 1u);
    return d.placas.empty() ? RegistroPlacaNudo{} : d.placas[0];
}

}  // namespace

TEST(LecturaNudos, EntradasDeExtremosYClases) {
    // Bar and end travel in one float and must come back exactly. The pairs include bar 0, end 0
    // and a four-digit bar number, which leaves the float less precision for the end.
    const struct { int barra, extremo; } casos[] = {{12, 2}, {7, 1}, {0, 1}, {4999, 2}, {3, 0}};
    for (const auto& c : casos) {
        const float v = EntradaExtremo(c.barra, c.extremo);
        EXPECT_EQ(BarraDeEntrada(v), c.barra) << v;
        EXPECT_EQ(ExtremoDeEntrada(v), c.extremo) << v;
    }
    // Classes 4 and 5 fold into 2; the other classes listed stay as they are.
    const int clases[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {6, 6}};
    for (const auto& c : clases) EXPECT_EQ(ClaseDibujoBarra(c[0]), c[1]);
}

// Packed fields of a plate line: anchors, pinned lugs and the anchor code.
TEST(LecturaNudos, CamposEmpaquetadosDeLasPlacas) {
    // Fixed plate: 203 = 2 main + 3 transverse anchors a side; 205 = 20 mm and code 5.
    RegistroPlacaNudo p = UnaPlaca(LineaPlaca(4, 0, {350, 450, 20, 150, 12, 203, 205, 600, 16, 400}));
    EXPECT_EQ(p.Nudo, 4);
    // Plate sizes come in millimetres and are kept in metres: 350 gives 0.35.
    EXPECT_FLOAT_EQ(p.Ancho, 0.35f);
    EXPECT_FLOAT_EQ(p.Largo, 0.45f);
    EXPECT_FLOAT_EQ(p.Espesor, 0.02f);
    // With flag 0 the fields 150 and 12 are plain millimetres; with flag 1 the same two positions
    // hold packed pairs.
    EXPECT_FLOAT_EQ(p.Cartela1, 0.15f);
    EXPECT_FLOAT_EQ(p.Cartela2, 0.012f);
    // The anchor counts split at 100: 203 = 2 · 100 + 3. The diameter field splits at 10 instead:
    // 205 = 20 · 10 + 5.
    EXPECT_FLOAT_EQ(p.AnclajesPrincipales, 2);
    EXPECT_FLOAT_EQ(p.AnclajesTransversales, 3);
    EXPECT_FLOAT_EQ(p.DiametroPrincipal, 0.02f);
    EXPECT_EQ(p.CodigoPrincipal, 5);
    EXPECT_FLOAT_EQ(p.LargoPrincipal, 0.6f);
    EXPECT_FLOAT_EQ(p.DiametroTransversal, 0.016f);
    EXPECT_FLOAT_EQ(p.LargoTransversal, 0.4f);
    EXPECT_EQ(p.Articulada, 0);

    // Pinned: 12004 = lug height 120 mm + 4 mm; 3015 = pin 30 mm + 15 mm.
    p = UnaPlaca(LineaPlaca(2, 1, {300, 400, 20, 12004, 3015, 200, 201, 500, 0, 0}));
    // 12004 = 120 · 100 + 4. The height is converted to metres, while the thickness stays an
    // integer in millimetres, as its name ends in Mm.
    EXPECT_FLOAT_EQ(p.Cartela1, 0.12f);
    EXPECT_EQ(p.EspesorCartelasPilarMm, 4);
    EXPECT_FLOAT_EQ(p.Cartela2, 0.03f);
    EXPECT_EQ(p.EspesorCartelasPlacaMm, 15);
    EXPECT_EQ(p.CodigoPrincipal, 1);
    EXPECT_EQ(p.Articulada, 1);
}

// The engine's form (blanks around every field) and the main window's read alike.
TEST(LecturaNudos, FormaDelMotorYDeLaVentana) {
    DatosNudos d;
    LeePlacasNudos(" 0 , 0 , 300 , 450 , 20 , 0 , 0 , 400 , 200 , 600 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 \r\n", d);
    // ASSERT ends the test here when no plate was read, before placas[0] is touched.
    ASSERT_EQ(d.placas.size(), 1u);
    EXPECT_FLOAT_EQ(d.placas[0].Largo, 0.45f);
    // 400 = 4 · 100 + 0, so there are four main anchors and no transverse ones; 200 = 20 · 10 + 0
    // gives 20 mm with code 0.
    EXPECT_FLOAT_EQ(d.placas[0].AnclajesPrincipales, 4);
    EXPECT_FLOAT_EQ(d.placas[0].DiametroPrincipal, 0.02f);
}

TEST(LecturaNudos, NudosBarrasYZapatas) {
    DatosNudos d;
    LECTURA_2("0,0,0,110\r\n3,6.5,-1e+20,0\r\n", d);
    // Doubles near 1e20 lie 16384 apart, so a tolerance of 1 accepts no value but the exact one.
    EXPECT_TRUE(Cerca(d.Punto(3), Pt(6.5, -1e20), 1));
    EXPECT_TRUE(Cerca(d.Punto(1), Pt(0, 0)));  // numbers that do not appear stay at the origin
    EXPECT_TRUE(Cerca(d.Punto(77), Pt(0, 0)));

    // Bar 9 comes before bar 2, with a blank line between them: neither the order nor the gaps in
    // the numbers may matter, and the blank line must not become a bar.
    const std::string datos =
        "9,1,2,0,4.5,6,5.25,\"IPE 300\",300,300,200,15,0,0,0,200,150,8,0.6,2,0,10.7,0,1,80,300\r\n"
        "\r\n"
        "2,2,3,6,5.25,6,0,\"HEB 200\",200,0,0,0,400,300,10,0,0,0,0,0,3,15,0,5,0,200\r\n";
    const std::string zapatas = "0,2,1.6,0.6,0.125,0.000452,0,0.0003,0\r\n";
    LECTURA4(datos, "", zapatas, d);
    // BMax is the highest bar number, not the count of two bars.
    EXPECT_EQ(d.BMax, 9);
    const RegistroBarraNudo b = d.barras.Lee(9);
    EXPECT_EQ(b.NudoI, 1);
    EXPECT_EQ(b.NudoJ, 2);
    EXPECT_TRUE(Cerca(b.Extremo[2], Pt(6, 5.25)));
    EXPECT_EQ(b.Seccion, "IPE 300");
    EXPECT_EQ(b.CantoMm, 300);
    EXPECT_FLOAT_EQ(b.LPLATAB[1], 0.3f);
    EXPECT_FLOAT_EQ(b.APLATAB[1], 0.2f);
    EXPECT_FLOAT_EQ(b.EPLATAB[1], 0.015f);
    // Not every length is scaled: this field keeps the 200 of the file and SEPPRES its 0.6, while
    // the plates above went from millimetres to metres.
    EXPECT_FLOAT_EQ(b.LARGOPRESILLA, 200);
    EXPECT_FLOAT_EQ(b.SEPPRES, 0.6f);
    EXPECT_EQ(b.TIREF[1], 2);
    EXPECT_FLOAT_EQ(b.EspesorAla, 0.0107f);
    EXPECT_EQ(b.Clase, 1);
    EXPECT_FLOAT_EQ(b.SEPPERF, 0.08f);
    // The total depth adds the separation to the section depth: 300 mm + 80 mm = 0.38 m.
    EXPECT_FLOAT_EQ(b.CantoTotal, 0.38f);
    EXPECT_EQ(d.barras.Lee(2).Clase, 2);  // a lower chord is drawn as a beam
    EXPECT_FLOAT_EQ(d.barras.Lee(2).LPLATAB[2], 0.4f);
    EXPECT_FALSE(d.barras.Existe(5));      // between written numbers: empty
    // Past BMax a read throws, whereas an unused number below it, such as 5, can be asked for with
    // Existe.
    EXPECT_THROW(d.barras.Lee(10), EErrorDibujoNudos);
    ASSERT_EQ(d.zapatas.size(), 1u);
    // Footing values are stored as written, without the millimetre conversion of the plates.
    EXPECT_FLOAT_EQ(d.zapatas[0].Largo, 2);
    EXPECT_FLOAT_EQ(d.zapatas[0].Descentramiento, 0.125f);
    EXPECT_FLOAT_EQ(d.zapatas[0].AInfTrn, 0.0003f);

    // Empty texts are valid input and leave no bars.
    DatosNudos vacio;
    LECTURA4("", "", "", vacio);
    EXPECT_EQ(vacio.BMax, 0);
    EXPECT_EQ(vacio.barras.Tamano(), 0);
}

// Bad numbers are refused with the file, the line and the field.
TEST(LecturaNudos, ErroresLocalizados) {
    // Lines and fields count from 1. "nan" and "inf" do parse as numbers, so they are refused for
    // their range and not as bad text; "7x" is refused because of what follows the digit.
    const struct {
        const char* fichero;
        std::string texto, mensaje;
    } casos[] = {
        {"DATOSNUD", "0,0,0\r\n1,abc,0\r\n", "Fichero DATOSNUD, línea 2, campo 2: \"abc\" no es un número."},
        {"DATOSNUD", "-1,0,0\r\n", "Fichero DATOSNUD, línea 1, campo 1: el número -1 no es válido."},
        {"DATOSNUD", "2000000,0,0\r\n", "Fichero DATOSNUD, línea 1, campo 1: el número 2000000 no es válido."},
        {"DATOSNUD", "1,nan,0\r\n", "Fichero DATOSNUD, línea 1, campo 2: el valor nan está fuera de los límites."},
        {"DATOS", "1,0,7x,0,0,0,0,\"IPE 100\"\r\n", "Fichero DATOS, línea 1, campo 3: \"7x\" no es un número."},
        {"DATOSPLA", "1,0,300,300,20,0,0,-5,200,500\r\n",
         "Fichero DATOSPLA, línea 1, campo 12: el número de anclajes -5 no es válido."},
        {"DATOSZAP", "1,2,2,inf\r\n", "Fichero DATOSZAP, línea 1, campo 4: el valor inf está fuera de los límites."},
    };
    for (const auto& c : casos) {
        DatosNudos d;
        try {
            const std::string f = c.fichero;
            if (f == "DATOSNUD") LECTURA_2(c.texto, d);
            else if (f == "DATOS") LeeBarrasNudos(c.texto, d);
            else if (f == "DATOSPLA") LeePlacasNudos(c.texto, d);
            else LeeZapatasNudos(c.texto, d);
            // Reached when a reader accepts a bad text; the failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << "sin error: " << c.texto;
        } catch (const EErrorDibujoNudos& e) {
            EXPECT_EQ(e.what(), c.mensaje);
        }
    }
}

// The lug thicknesses of a pinned base go from the base-plate record (cm)
// through the packed plate line to the table, each row with its own lugs.
TEST(LecturaNudos, CartelasArticuladasDeIdaYVuelta) {
    // Lug thicknesses are in centimetres here and in millimetres in the line: 1.2 becomes 12 and
    // 1.5 becomes 15, packed as 12012 with the height 120 and 3015 with the pin 30.
    PlacaDibujo r;
    r.BPOPLACA = 300, r.HPOPLACA = 400, r.EPOPLACA = 20;
    r.ALTURACARTELA = 120, r.BULON = 30;
    r.ESPESORCARTELASPILARARTICULADO = 1.2f;      // column lugs, cm
    r.ESPESORCARTELASPLACABASEARTICULADA = 1.5f;  // base-plate lugs, cm
    r.NRAOPLACA = 2, r.DIAMOPLACA = 20, r.LANCOPLACA = 500;
    // Node and pinned flag are written by hand because ElementosPlacaDibujo supplies the values
    // from field 3 on.
    std::string linea = "3,1";
    for (int v : ElementosPlacaDibujo(r, true)) linea += "," + std::to_string(v);
    DatosNudos d;
    LeePlacasNudos(linea + "\r\n", d);
    ASSERT_EQ(d.placas.size(), 1u);
    EXPECT_FLOAT_EQ(d.placas[0].Cartela1, 0.12f);
    EXPECT_FLOAT_EQ(d.placas[0].Cartela2, 0.03f);
    EXPECT_EQ(d.placas[0].EspesorCartelasPilarMm, 12);
    EXPECT_EQ(d.placas[0].EspesorCartelasPlacaMm, 15);

    // The footing and the point take the plate's node number 3, and both are in place before the
    // table is written.
    LeeZapatasNudos("3,2,1.6,0.6,0,0.0004,0,0.0004,0\r\n", d);
    d.FijaPunto(3, Pt(10, 0));
    SalidaRegistrada s;
    ContextoNudos x{s, {}, d};
    EscribeTablaBasasZapatas(x, 3, -1);
    // Thicknesses 15 and 12 must turn up in different rows, which fails if the two kinds of lug
    // are swapped on the way.
    EXPECT_TRUE(s.HayTexto("4 c.s. de 330 x 15"));
    EXPECT_TRUE(s.HayTexto("2 # de 120 x 12"));
    EXPECT_TRUE(s.HayTexto("%%c 30"));
}
