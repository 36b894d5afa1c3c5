// DXF entity writer: every group line is written as the readers of these
// drawings expect it, leading blanks included (they differ between entities).
#include "drawings/schematic/EscritorDXF.h"

#include <charconv>
#include <cmath>

#include "drawings/schematic/ParametrosDibujo.h"
#include "drawings/schematic/RegistrosEsquema.h"
#include "model/Utilidades.h"

// The text is taken as it comes, so it must hold no line break: a reader counts lines in pairs,
// and one extra line would shift every group after it.
void TFicheroDXF::Linea(std::string_view texto)
{
    texto_.append(texto);
    texto_.append("\r\n");
}

// Neither string is padded or trimmed here; callers pass the code with the blanks it is to have in
// the file.
void TFicheroDXF::Grupo(std::string_view codigo, std::string_view valor)
{
    Linea(codigo);
    Linea(valor);
}

bool TFicheroDXF::Graba(const std::string& ruta) const { return GrabaFicheroSeguro(ruta, texto_); }

namespace EscritorDXF {

// These values outlive a drawing: what one driver sets stays in force for the next, so each driver
// has to set whatever its entities read. "0" is the layer that DXF drawings always have.
std::string CapaLineas = "0";
std::string CapaTextos = "0";
std::string CapaPuntos = "0";
std::string CapaBloques = "0";
float AlturaTexto = 0.1f;
float EscalaNudo = 1;
float EscalaArticulacion = 1;
float EscalaCargas = 1;
float XMinimo = 0, YMinimo = 0, XMaximo = 1, YMaximo = 1;

namespace {

// std::to_chars ignores the locale, which keeps the decimal separator a point. The buffer holds
// any finite float in fixed form: at most 39 integer digits, sign, point and six decimals, 47
// characters. The error code is not looked at, so a double must stay below 1e56 in magnitude.
std::string Formato(double v, std::chars_format forma, int precision)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, forma, precision);
    return std::string(buffer, r.ptr);
}

std::string G(float v) { return FormatoG(v); }
std::string F(double v) { return FormatoF(v); }
// Integers share the real format: up to 999999 they come out as plain digits, while 1234567 would
// give 1.23457e+06.
std::string G(int v) { return FormatoG(static_cast<float>(v)); }

// Class texts of the CLASE attribute; é is written in code page 850 (0x82).
const char* const TextosClase[] = {"Barra gen\x82rica", "PILAR", "VIGA", "C.ALMA", "C.SUP", "C.INF"};

}  // namespace

std::string FormatoF(double v) { return Formato(v, std::chars_format::fixed, 6); }
// Trailing zeros are dropped, so 0.1f gives "0.1" where FormatoF gives "0.100000"; magnitudes
// under 0.0001 also take the exponent form, 0.00001 giving "1e-05".
std::string FormatoG(double v) { return Formato(v, std::chars_format::general, 6); }
void FormateaRealG(float v, std::string& buffer) { buffer = FormatoG(v); }

std::string NombreBloqueCoaccion(int codigo)
{
    // An int cannot keep the leading zero of a code such as 011, so it is put back here. An INSERT
    // finds its block by name, so the block definition must carry exactly this spelling.
    std::string numero = G(codigo);
    if (numero.size() < 3) numero.insert(0, 3 - numero.size(), '0');
    return "COAC" + numero;
}

std::string NombreBloqueBarra(int articulacion)
{
    return articulacion != 0 ? "BARRA" + std::to_string(articulacion) : "BARRA";
}

// Lines and their variants: the line type, when given, between layer and points.
static void Linea(TFicheroDXF& f, TPunto P1, TPunto P2, const std::string& capa, const std::string* tipo)
{
    f.Grupo("  0", "LINE");
    f.Grupo("  8", capa);
    // Without group 6 the entity takes the line type of its layer.
    if (tipo) f.Grupo("  6", *tipo);
    // Coordinates are narrowed to float before printing, so the six decimals carry float precision
    // only: 1234567.89 is written as 1234567.875000.
    f.Grupo(" 10", F(static_cast<float>(P1.X)));
    f.Grupo(" 20", F(static_cast<float>(P1.Y)));
    f.Grupo(" 11", F(static_cast<float>(P2.X)));
    f.Grupo(" 21", F(static_cast<float>(P2.Y)));
}

void EscribeCabeceraCapasDXF(TFicheroDXF& f, const std::vector<std::string>& capas)
{
    // The first pair alone spells out its type, which the braced pairs after it take on, so it has
    // to stay explicit. The list ends with the LAYER table still open, ready for its count and
    // entries.
    for (const auto& [codigo, valor] : {std::pair{"  0", "SECTION"}, {"  2", "HEADER"}, {"  9", "$ACADVER"},
                                        {"  1", "AC1009"}, {"  9", "$DWGCODEPAGE"}, {"  3", "ANSI_1252"},
                                        {"  0", "ENDSEC"}, {"  0", "SECTION"}, {"  2", "TABLES"},
                                        {"  0", "TABLE"}, {"  2", "LTYPE"}, {" 70", "1"}, {"  0", "LTYPE"},
                                        {"  2", "CONTINUOUS"}, {" 70", "0"}, {"  3", "Solid line"}, {" 72", "65"},
                                        {" 73", "0"}, {" 40", "0.0"}, {"  0", "ENDTAB"}, {"  0", "TABLE"},
                                        {"  2", "LAYER"}})
        f.Grupo(codigo, valor);
    f.Grupo(" 70", std::to_string(capas.size()));
    int color = 0;
    for (const std::string& c : capas) {
        f.Grupo("  0", "LAYER");
        f.Grupo("  2", c);
        f.Grupo(" 70", "0");
        // Layer "0" does not use up a number: for the names "0", "A", "B" the colours are 7, 1, 2.
        f.Grupo(" 62", c == "0" ? "7" : std::to_string(++color));
        f.Grupo("  6", "CONTINUOUS");
    }
    // Closes the LAYER table, then the TABLES section; the caller's next section can follow
    // directly.
    f.Grupo("  0", "ENDTAB");
    f.Grupo("  0", "ENDSEC");
}

void EscribeLineaDXF(TFicheroDXF& f, TPunto P1, TPunto P2) { Linea(f, P1, P2, CapaLineas, nullptr); }

void EscribeLineaTipoDXF(TFicheroDXF& f, TPunto P1, TPunto P2, const std::string& tipoLinea)
{
    Linea(f, P1, P2, CapaLineas, &tipoLinea);
}

void EscribeLineaCapaDXF(TFicheroDXF& f, TPunto P1, TPunto P2, const std::string& capa)
{
    Linea(f, P1, P2, capa, nullptr);
}

// Writes the groups that CIRCLE and ARC have in common, radius last, so that an arc only has to
// append its two angles.
static void Circular(TFicheroDXF& f, const char* entidad, TPunto c, float r)
{
    f.Grupo("  0", entidad);
    f.Grupo("  8", CapaLineas);
    f.Grupo(" 10", F(static_cast<float>(c.X)));
    f.Grupo(" 20", F(static_cast<float>(c.Y)));
    f.Grupo(" 40", F(r));
}

void EscribeCirculoDXF(TFicheroDXF& f, TPunto centro, float radio) { Circular(f, "CIRCLE", centro, radio); }

// DXF angles are in degrees and the arc runs counterclockwise from the first to the second; they
// are written as given, without being brought into 0 to 360.
void EscribeArcoDXF(TFicheroDXF& f, TPunto centro, float radio, float anguloInicial, float anguloFinal)
{
    Circular(f, "ARC", centro, radio);
    f.Grupo(" 50", F(anguloInicial));
    f.Grupo(" 51", F(anguloFinal));
}

void EscribePuntoDXF(TFicheroDXF& f, TPunto P)
{
    f.Grupo("  0", "POINT");
    f.Grupo("  8", CapaPuntos);
    f.Grupo(" 10", F(static_cast<float>(P.X)));
    f.Grupo(" 20", F(static_cast<float>(P.Y)));
}

static void Texto(TFicheroDXF& f, TPunto P, float angulo, const std::string& texto, const std::string& capa)
{
    f.Grupo("  0", "TEXT");
    f.Grupo("  8", capa);
    f.Grupo(" 10", F(static_cast<float>(P.X)));
    f.Grupo(" 20", F(static_cast<float>(P.Y)));
    f.Grupo(" 40", F(AlturaTexto));
    f.Grupo(" 50", F(angulo));
    f.Grupo("  1", texto);
}

void EscribeTextoDXF(TFicheroDXF& f, TPunto P, float angulo, const std::string& texto, const std::string& capa)
{
    Texto(f, P, angulo, texto, capa);
}

void EscribeTextoSinBlancosDXF(TFicheroDXF& f, TPunto P, float angulo, std::string& texto, const std::string& capa)
{
    // A text made only of blanks becomes empty; without the npos case the erase would still clear
    // it, but the intent is explicit. Tabs are kept.
    texto.erase(0, texto.find_first_not_of(' ') == std::string::npos ? texto.size() : texto.find_first_not_of(' '));
    Texto(f, P, angulo, texto, capa);
}

void EscribeTextoCentradoDXF(TFicheroDXF& f, TPunto P, float angulo, const std::string& texto,
                             const std::string& capa)
{
    const std::string& c = capa.empty() ? CapaTextos : capa;
    const float n = static_cast<float>(texto.size());
    // The width is estimated at one text height per byte: ten characters of height 0.1 start 0.5
    // behind P, and the alignment point lies 0.05 ahead of it.
    const TPunto Pi = PuntoPolarEsquema(P, angulo + 180, n * 0.5f * AlturaTexto);
    const TPunto Pa = PuntoPolarEsquema(P, angulo, 0.5f * AlturaTexto);
    Texto(f, Pi, angulo, texto, c);
    // These groups still belong to the TEXT just written, since an entity lasts until the next
    // group 0; nothing may be written in between. With 72 set to 1, readers centre the text on
    // point 11/21.
    f.Grupo(" 72", "     1");
    f.Grupo(" 11", F(static_cast<float>(Pa.X)));
    f.Grupo(" 21", F(static_cast<float>(Pa.Y)));
}

void EscribeDefinicionAtributoDXF(TFicheroDXF& f, const std::string& etiqueta, float valorDefecto, int indicadores)
{
    f.Grupo("  0", "ATTDEF");
    f.Grupo("  8", "0");
    f.Grupo(" 10", "0.0");
    f.Grupo(" 20", "0.0");
    f.Grupo(" 40", "0.1");
    // The default value passes through the six-digit format, so 0 becomes "0". The label serves
    // both as prompt (3) and as tag (2), and bit 1 of the flags in group 70 makes the attribute
    // invisible.
    f.Grupo(" 1", G(valorDefecto));
    f.Grupo("  3", etiqueta);
    f.Grupo("  2", etiqueta);
    f.Grupo(" 70", std::to_string(indicadores));
}

// Valid only after an INSERT that announces attributes and before its SEQEND. Coordinates have six
// significant digits here, not six decimals: 1234.567 is written as 1234.57.
void EscribeAtributoDXF(TFicheroDXF& f, const std::string& etiqueta, const std::string& valor, int capa, TPunto P,
                        int indicadores)
{
    f.Grupo("  0", "ATTRIB");
    f.Grupo(" 8", G(capa));
    f.Grupo(" 10", G(static_cast<float>(P.X)));
    f.Grupo(" 20", G(static_cast<float>(P.Y)));
    f.Grupo(" 40", G(AlturaTexto));
    f.Grupo(" 1", valor);
    f.Grupo("  2", etiqueta);
    f.Grupo(" 70", std::to_string(indicadores));
}

static void FinSecuencia(TFicheroDXF& f)
{
    f.Grupo(" 0", "SEQEND");
    f.Grupo(" 8", "0");
}

// INSERT of a block with attributes, scaled alike in X and Y.
static void InsercionConAtributos(TFicheroDXF& f, const char* bloque, TPunto P, float escala)
{
    f.Grupo(" 0", "INSERT");
    f.Grupo(" 8", CapaBloques);
    // Group 66 announces that ATTRIB entities follow, so every caller must write them next and end
    // with FinSecuencia.
    f.Grupo(" 66", "  1");
    f.Grupo("  2", bloque);
    f.Grupo(" 10", G(static_cast<float>(P.X)));
    f.Grupo(" 20", G(static_cast<float>(P.Y)));
    f.Grupo(" 41", G(escala));
    f.Grupo(" 42", G(escala));
}

void InsertaBloqueNudoDXF(TFicheroDXF& f, int nudo, TPunto P)
{
    InsercionConAtributos(f, "NUDO", P, EscalaNudo);
    EscribeAtributoDXF(f, "NUDO", G(nudo), 0, P, 1);
    FinSecuencia(f);
}

void InsertaBloqueBarraDXF(TFicheroDXF& f, int barra, const RegistroBarraEsquema& r, TPunto P1, TPunto P2,
                           const ParametrosEstructura& opciones)
{
    // In this mode the bar's number, nodes, class and other data do not reach the file, only its
    // geometry.
    if (!opciones.BloquesBarras) {
        EscribeLineaDXF(f, P1, P2);
        return;
    }
    // The length serves as both scales, so a block drawn one unit long on its X axis reaches from
    // P1 to P2. A bar of length 5 gets 5 in X and Y, and its symbols grow alike.
    const float L = static_cast<float>(DistanciaPuntos(P1, P2));
    const float A = AnguloDireccion(P1, P2);
    f.Grupo(" 0", "INSERT");
    f.Grupo(" 8", CapaLineas);
    f.Grupo(" 66", "  1");
    f.Grupo("  2", NombreBloqueBarra(r.Articulacion));
    f.Grupo(" 10", F(static_cast<float>(P1.X)));
    f.Grupo(" 20", F(static_cast<float>(P1.Y)));
    f.Grupo(" 41", F(L));
    f.Grupo(" 42", F(L));
    f.Grupo(" 50", F(A));
    // Guards the table index: class 3 gives "C.ALMA", while 0, 9 or a negative class falls back to
    // entry 0, the generic bar.
    const bool claseConocida = r.Clase >= 1 && r.Clase <= 5;
    const struct {
        const char* etiqueta;
        std::string valor;
    } atributos[] = {
        {"CLASE", TextosClase[claseConocida ? r.Clase : 0]},
        {"BARRA", G(barra)},
        {"MENOR", G(r.NudoMenor)},
        {"MAYOR", G(r.NudoMayor)},
        {"TIPO", G(r.Tipo)},
        {"Sep.Perf", G(r.SepPerf)},
        {"Grupo", G(r.Grupo)},
        {"Tamano", G(r.Tamano)},
        {"REFU", "0"},
    };
    for (const auto& a : atributos) EscribeAtributoDXF(f, a.etiqueta, a.valor, 0, P1, 1);
    FinSecuencia(f);
}

// This insert has no attributes, hence neither group 66 nor a closing SEQEND. Its size follows
// EscalaCargas, which must be set beforehand.
void InsertaBloqueCoaccionDXF(TFicheroDXF& f, TPunto P, int codigo, float angulo)
{
    f.Grupo("  0", "INSERT");
    f.Grupo("  8", "0");
    f.Grupo("  2", NombreBloqueCoaccion(codigo));
    f.Grupo("  10", G(static_cast<float>(P.X)));
    f.Grupo("  20", G(static_cast<float>(P.Y)));
    f.Grupo("  41", G(EscalaCargas));
    f.Grupo("  42", G(EscalaCargas));
    f.Grupo("  50", G(angulo));
}

// The hinge carries the numbers of two nodes as attributes, both placed at P; insert, attributes
// and SEQEND must stay in this order.
void InsertaBloqueArticulacionDXF(TFicheroDXF& f, TPunto P, int nudo1, int nudo2)
{
    InsercionConAtributos(f, "ARTI", P, EscalaArticulacion);
    EscribeAtributoDXF(f, "N1", G(nudo1), 0, P, 1);
    EscribeAtributoDXF(f, "N2", G(nudo2), 0, P, 1);
    FinSecuencia(f);
}

}  // namespace EscritorDXF
