// DXF entities, byte for byte.
#include <gtest/gtest.h>

#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "drawings/schematic/RegistrosEsquema.h"

using namespace EscritorDXF;

namespace {

// Compares the exact text that the DXF writers append to a TFicheroDXF, from number formats and
// single entities up to block insertions with attributes. The writers take layers, text height and
// scales from shared variables, which the fixture assigns before each test. Lineas then turns the
// written text into one readable string for the comparison. Blanks before a group code are part of
// the expected text, and they differ between writers. Assigning {} to f starts a new run; without
// it, entities follow one another in call order.
TPunto P(double x, double y) { return TPunto::Con(x, y, 0); }

// The group lines and values of a written run, joined by "|".
std::string Lineas(const TFicheroDXF& f)
{
    std::string s = f.Texto();
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            r += '|';
            // Skips the line feed of the pair, so the check below meets only a bare one. For
            // example, "  0\r\nLINE\r\n" becomes "  0|LINE|".
            ++i;
        } else {
            EXPECT_NE(s[i], '\n') << "line feed without carriage return";
            r += s[i];
        }
    }
    return r;
}

class EscritorDXFTest : public ::testing::Test {
protected:
    // The layers and the scales each have a different value, so the expected text shows which one
    // a writer used: 0.5 for nodes, 0.25 for hinges, 2 for restraints.
    void SetUp() override
    {
        CapaLineas = "DIBUJO";
        CapaTextos = "TEXTO";
        CapaPuntos = "PUNTOS";
        CapaBloques = "SIMBOLOS";
        AlturaTexto = 0.2f;
        EscalaNudo = 0.5f;
        EscalaArticulacion = 0.25f;
        EscalaCargas = 2;
    }
    TFicheroDXF f;
};

TEST_F(EscritorDXFTest, Formatos)
{
    EXPECT_EQ(FormatoF(1.5), "1.500000");
    EXPECT_EQ(FormatoF(-0.1f), "-0.100000");
    // The G form keeps six significant digits: 999999 fits, while 1000000 needs seven and turns to
    // an exponent. The same limit hides the rounding error of 0.2f.
    EXPECT_EQ(FormatoG(1000000), "1e+06");
    EXPECT_EQ(FormatoG(999999), "999999");
    EXPECT_EQ(FormatoG(0.2f), "0.2");
    EXPECT_EQ(FormatoG(-9999), "-9999");
    std::string b;
    FormateaRealG(12.5f, b);
    EXPECT_EQ(b, "12.5");
}

TEST_F(EscritorDXFTest, LineasCirculosArcosPuntos)
{
    EscribeLineaDXF(f, P(0, 0), P(8, 5.25));
    EXPECT_EQ(Lineas(f), "  0|LINE|  8|DIBUJO| 10|0.000000| 20|0.000000| 11|8.000000| 21|5.250000|");
    f = {};
    EscribeLineaTipoDXF(f, P(1, 2), P(3, 4), "DOT");
    EXPECT_EQ(Lineas(f), "  0|LINE|  8|DIBUJO|  6|DOT| 10|1.000000| 20|2.000000| 11|3.000000| 21|4.000000|");
    f = {};
    EscribeLineaCapaDXF(f, P(1, 2), P(3, 4), "1");
    EXPECT_EQ(Lineas(f), "  0|LINE|  8|1| 10|1.000000| 20|2.000000| 11|3.000000| 21|4.000000|");
    f = {};
    EscribeCirculoDXF(f, P(1, -1), 0.5f);
    EscribeArcoDXF(f, P(0, 0), 2, 0, 270);
    // The three calls share one file without emptying it, which also checks that entities are
    // appended in order. The point goes on its own layer, not the drawing layer.
    EscribePuntoDXF(f, P(3, 4));
    EXPECT_EQ(Lineas(f),
              "  0|CIRCLE|  8|DIBUJO| 10|1.000000| 20|-1.000000| 40|0.500000|"
              "  0|ARC|  8|DIBUJO| 10|0.000000| 20|0.000000| 40|2.000000| 50|0.000000| 51|270.000000|"
              "  0|POINT|  8|PUNTOS| 10|3.000000| 20|4.000000|");
}

TEST_F(EscritorDXFTest, Textos)
{
    EscribeTextoDXF(f, P(1, 2), 90, "U2 tm/m", "1");
    EXPECT_EQ(Lineas(f), "  0|TEXT|  8|1| 10|1.000000| 20|2.000000| 40|0.200000| 50|90.000000|  1|U2 tm/m|");

    // Centred, empty layer: CapaTextos; insertion back by n·h/2 along the
    // text, alignment forward by h/2.
    f = {};
    // Three characters of height 0.2: 10 − 3 × 0.2 / 2 = 9.7 for the insertion and 10 + 0.2 / 2 =
    // 10.1 for the alignment. At angle 0 only X moves. Group 72 with value 1 asks for horizontal
    // centring, which uses the point in groups 11 and 21.
    EscribeTextoCentradoDXF(f, P(10, 0), 0, "123", "");
    EXPECT_EQ(Lineas(f), "  0|TEXT|  8|TEXTO| 10|9.700000| 20|0.000000| 40|0.200000| 50|0.000000|  1|123|"
                         " 72|     1| 11|10.100000| 21|0.000000|");

    std::string blancos = "   ";
    f = {};
    // A text of blanks only still writes its entity, with an empty value in group 1. The caller's
    // string is changed as well.
    EscribeTextoSinBlancosDXF(f, P(0, 0), 0, blancos, "T");
    EXPECT_EQ(blancos, "");
    EXPECT_EQ(Lineas(f), "  0|TEXT|  8|T| 10|0.000000| 20|0.000000| 40|0.200000| 50|0.000000|  1||");
    std::string conBlancos = "  7";
    f = {};
    EscribeTextoSinBlancosDXF(f, P(0, 0), 0, conBlancos, "T");
    EXPECT_EQ(conBlancos, "7");
}

TEST_F(EscritorDXFTest, AtributosYBloques)
{
    // Position and height are fixed text here: the height reads 0.1 although AlturaTexto is 0.2.
    // The name serves as both prompt (group 3) and tag (group 2).
    EscribeDefinicionAtributoDXF(f, "NUDO", 0, 1);
    EXPECT_EQ(Lineas(f), "  0|ATTDEF|  8|0| 10|0.0| 20|0.0| 40|0.1| 1|0|  3|NUDO|  2|NUDO| 70|1|");

    f = {};
    // The node number passes through the six-digit G form, hence 1e+06. Group 66 with value 1
    // announces attributes after the INSERT, so a SEQEND has to close them.
    InsertaBloqueNudoDXF(f, 1000000, P(0, 5));
    EXPECT_EQ(Lineas(f), " 0|INSERT| 8|SIMBOLOS| 66|  1|  2|NUDO| 10|0| 20|5| 41|0.5| 42|0.5|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|1e+06|  2|NUDO| 70|1|"
                         " 0|SEQEND| 8|0|");

    f = {};
    // One insertion carries two attributes, N1 and N2, at the same point, and a single SEQEND ends
    // both.
    InsertaBloqueArticulacionDXF(f, P(1.5, 2), 3, 4);
    EXPECT_EQ(Lineas(f), " 0|INSERT| 8|SIMBOLOS| 66|  1|  2|ARTI| 10|1.5| 20|2| 41|0.25| 42|0.25|"
                         "  0|ATTRIB| 8|0| 10|1.5| 20|2| 40|0.2| 1|3|  2|N1| 70|1|"
                         "  0|ATTRIB| 8|0| 10|1.5| 20|2| 40|0.2| 1|4|  2|N2| 70|1|"
                         " 0|SEQEND| 8|0|");
}

TEST_F(EscritorDXFTest, InsercionDeCoacciones)
{
    const struct {
        int codigo;
        const char* bloque;
    } casos[] = {{0, "COAC000"}, {1, "COAC001"}, {11, "COAC011"}, {110, "COAC110"}, {111, "COAC111"}, {1110, "COAC1110"}};
    // The code is padded with zeros to three digits, so 1 gives COAC001; a longer one such as 1110
    // keeps all its digits.
    for (const auto& c : casos) EXPECT_EQ(NombreBloqueCoaccion(c.codigo), c.bloque);
    InsertaBloqueCoaccionDXF(f, P(8, 0), 110, 0);
    EXPECT_EQ(Lineas(f), "  0|INSERT|  8|0|  2|COAC110|  10|8|  20|0|  41|2|  42|2|  50|0|");
}

TEST_F(EscritorDXFTest, InsercionDeBarras)
{
    RegistroBarraEsquema r;
    r.NudoMenor = 1;
    r.NudoMayor = 2;
    // Hinge value 3 selects the block BARRA3, and class 2 below becomes the text VIGA in the CLASE
    // attribute.
    r.Articulacion = 3;
    r.Clase = 2;
    r.Tipo = 7;
    r.SepPerf = 0;
    r.Grupo = 4;
    r.Tamano = 12;
    ParametrosEstructura op;
    op.BloquesBarras = 1;
    // The bar runs from (0, 5) to (8, 5), so its length 8 becomes both scales and its angle is 0.
    // The test sets nothing for REFU, which reads 0.
    InsertaBloqueBarraDXF(f, 1, r, P(0, 5), P(8, 5), op);
    EXPECT_EQ(Lineas(f), " 0|INSERT| 8|DIBUJO| 66|  1|  2|BARRA3| 10|0.000000| 20|5.000000| 41|8.000000| 42|8.000000|"
                         " 50|0.000000|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|VIGA|  2|CLASE| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|1|  2|BARRA| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|1|  2|MENOR| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|2|  2|MAYOR| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|7|  2|TIPO| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|0|  2|Sep.Perf| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|4|  2|Grupo| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|12|  2|Tamano| 70|1|"
                         "  0|ATTRIB| 8|0| 10|0| 20|5| 40|0.2| 1|0|  2|REFU| 70|1|"
                         " 0|SEQEND| 8|0|");

    // Zero length: scales 0, angle 0, no hinge: plain BARRA; unknown class:
    // the generic text in code page 850.
    f = {};
    r.Articulacion = 0;
    r.Clase = 9;
    // Equal ends leave no length to scale by and no direction to measure, yet the insertion must
    // still hold plain numbers.
    InsertaBloqueBarraDXF(f, 0, r, P(2, 2), P(2, 2), op);
    const std::string s = Lineas(f);
    EXPECT_NE(s.find("  2|BARRA| 10|2.000000| 20|2.000000| 41|0.000000| 42|0.000000| 50|0.000000|"), std::string::npos);
    // \x82 is é in code page 850, a single byte in the file.
    EXPECT_NE(s.find(" 1|Barra gen\x82rica|  2|CLASE|"), std::string::npos);

    // Without bar blocks: a line on the drawing layer, nothing else.
    f = {};
    op.BloquesBarras = 0;
    // The record still holds class 9 from the case above, but a plain line carries no attributes,
    // so it does not matter.
    InsertaBloqueBarraDXF(f, 0, r, P(0, 0), P(0, 5), op);
    EXPECT_EQ(Lineas(f), "  0|LINE|  8|DIBUJO| 10|0.000000| 20|0.000000| 11|0.000000| 21|5.000000|");
}

}  // namespace
