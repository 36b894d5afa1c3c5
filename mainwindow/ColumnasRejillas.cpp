/*
 * Builds the column definitions of the data grids: title, editor, input pattern, choice list,
 * visibility and width. The grid functions assemble their columns from small private helpers, the
 * shared patterns and the code lists. The fixed code lists are built once, on first use, and
 * handed out by reference; a column takes its own copy, so changing a column's choices leaves the
 * shared list alone. Every grid function returns a new vector, and a column's place in it is its
 * index, so inserting or moving one shifts those after it. Nothing has to be called first.
 */
#include "mainwindow/ColumnasRejillas.h"

using plataforma::ColumnaRejilla;
using plataforma::EditorColumna;
using plataforma::ListaCodigos;

namespace columnas {

// Takes comma or point as decimal mark. Every part is optional, so half-typed text such as "-" or
// "12," matches as well as "-12,345", and so does an empty cell: code that converts the text must
// cope with these. Eight whole digits or a fourth decimal do not match.
const char* const Numero = R"(-?\d{0,7}([.,]\d{0,3})?)";
const char* const Numero2Decimal = R"(-?\d{0,7}([.,]\d{0,2})?)";
const char* const Numero3Decimal = R"(-?\d{0,7}([.,]\d{0,3})?)";
// Unsigned, 0 to 9999 or empty; a minus sign needs EnteroConSigno.
const char* const Entero = R"(\d{0,4})";
const char* const EnteroConSigno = R"(-?\d{0,4})";
const char* const Entero1a9 = R"([1-9]?)";
// Depends on being matched against the whole text: for "15" the first alternative takes just the
// "1", and the match has to go on to 1\d. "0", "05" and "21" are refused. "2" matches by itself,
// so "20" can be typed digit by digit.
const char* const Entero1a20 = R"(([1-9]|1\d|20)?)";
// Either a lone "?" or an unsigned number with up to three digits on both sides of the mark.
// "0,75" matches; "1?" and "-1" do not.
const char* const Pandeo = R"((\?|\d{0,3}([.,]\d{0,3})?))";
// The percent sign is optional and stays in the text: "50" and "50%" both match, so a reader of
// the cell must accept both forms.
const char* const PorcentajeNumero2Decimal = R"(-?\d{0,7}([.,]\d{0,2})?%?)";

// The code is a decimal number whose digits are flags, 1 for held: X, Y, turn. So 110 holds both
// displacements and leaves the turn free, and 10 stands for 0-1-0, Y held and sliding in X.
// Leading zeros must stay out of the source, since C++ reads 010 as octal 8.
const ListaCodigos& CoaccionPlana() {
    static const ListaCodigos l{{0, "Nudo Libre"}, {111, "Empotramiento"}, {110, "Articulación"},
                                {10, "Deslizadera en X"}, {100, "Deslizadera en Y"}};
    return l;
}
// Same scheme with six digits: displacements X, Y, Z, then turns X, Y, Z. 111100 holds the three
// displacements and the turn about X; 11000 stands for 011000, Y and Z held, which leaves the
// slide along X.
const ListaCodigos& CoaccionEspacial() {
    static const ListaCodigos l{
        {0, "Nudo libre"},
        {111111, "Empotramiento"},
        {111000, "Rótula espacial"},
        {111100, "Rótula. Aconsejada para barras paralelas al eje X    (111100)"},
        {111010, "Rótula. Aconsejada para barras paralelas al eje Y    (111010)"},
        {111001, "Rótula. Aconsejada para barras paralelas al eje Z    (111001)"},
        {100000, "Deslizadera en un plano paralelo al plano YZ"},
        {10000, "Deslizadera en un plano paralelo al plano XZ"},
        {1000, "Deslizadera en un plano paralelo al plano XY"},
        {11000, "Deslizadera paralela al eje X"},
        {101000, "Deslizadera paralela al eje Y"},
        {110000, "Deslizadera según el eje Z"}};
    return l;
}
// The codes add up: 1 for the minor node plus 2 for the major gives 3, both ends.
const ListaCodigos& ArticulacionPlana() {
    static const ListaCodigos l{{0, "Sin Articular"}, {1, "Art. Nudo Menor"}, {2, "Art. Nudo Mayor"},
                                {3, "Biarticulada"}};
    return l;
}
// Not the coding of the plane list: here decimal digits are flags. Units and tens are Zp and Yp at
// the major node, thousands and ten-thousands Zp and Yp at the minor one; hundreds stay 0. 1001 is
// therefore 1000 + 1, Zp at both ends. Code 1 means the minor node in the plane list but the major
// node here, so a code cannot be carried from one list to the other.
const ListaCodigos& ArticulacionEspacial() {
    static const ListaCodigos l{{0, "Sin enlaces articulados"},        {1, "Articulada Zp en nudo mayor"},
                                {10, "Articulada Yp en nudo mayor"},    {11, "Articulada Zp e Yp en nudo mayor"},
                                {1000, "Articulada Zp en nudo menor"},  {1001, "Biarticulada en Zp"},
                                {10000, "Articulada en Yp en nudo menor"}, {10010, "Biarticulada en Yp"},
                                {11000, "Articulada Zp e Yp en nudo menor"}, {11011, "Biarticulada en Zp e Yp"}};
    return l;
}
// Codes start at 1, so a zero finds no entry here; the same holds for CriterioFlecha and both
// direction lists.
const ListaCodigos& ClaseBarra() {
    static const ListaCodigos l{{1, "Pilar"}, {2, "Viga"}, {3, "C.Alma"}, {4, "C.Sup."}, {5, "C.Inf."}};
    return l;
}
// The code is also the index into ParesModelo: the two must keep the same order and length.
const ListaCodigos& ModeloSeccion() {
    static const ListaCodigos l{{0, "Sec. Constante"},           {1, "Platabanda - Nada"},
                                {2, "Cuchillo - Nada"},          {3, "Nada - Platabanda"},
                                {4, "Nada - Cuchillo"},          {5, "Platabanda - Platabanda"},
                                {6, "Platabanda - Cuchillo"},    {7, "Cuchillo - Platabanda"},
                                {8, "Cuchillo - Cuchillo"},      {9, "Sec. Var. Menor"},
                                {10, "Sec. Var. Mayor"}};
    return l;
}
// Splits a ModeloSeccion code into its minor and major end: 0 nothing, 1 "Platabanda", 2
// "Cuchillo", 3 variable section. Code 6, "Platabanda - Cuchillo", gives {1, 2}; code 10 gives {0,
// 3}. An index outside 0 to 10 reads past the array, so check the code before using it.
const ParRefuerzos ParesModelo[11] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1},
                                      {1, 2}, {2, 1}, {2, 2}, {3, 0}, {0, 3}};

const ListaCodigos& DuracionHipotesis() {
    static const ListaCodigos l{{0, "Anula"}, {1, "Permanente"}, {2, "Larga"},
                                {3, "Media"}, {4, "Corta"},      {5, "Instantánea"}};
    return l;
}
// Codes run from 0 to 14 without gaps. An altitude of exactly 1.000 m belongs to code 10, not 11.
const ListaCodigos& CategoriaHipotesis() {
    static const ListaCodigos l{
        {0, "--"},
        {1, "Permanente"},
        {2, "Categoría A: Sobrecarga de uso en Viviendas"},
        {3, "Categoría B: Sobrecarga de uso en Oficinas"},
        {4, "Categoría C: Sobrecarga de uso en Locales de Reunión"},
        {5, "Categoría D: Sobrecarga de uso en Areas Comerciales"},
        {6, "Categoría E: Areas de Almacenamiento"},
        {7, "Categoría F: Area de tráfico de vehículos. Peso <= 30 kN."},
        {8, "Categoría G: Area de tráfico de vehículos. Peso > 30 kN y menor que 160 kN."},
        {9, "Categoría H: Cubiertas"},
        {10, "Nieve : Altitud >= 1.000 m sobre el nivel del mar"},
        {11, "Nieve : Altitud < 1.000 m sobre el nivel del mar"},
        {12, "Viento: Cargas en edificación"},
        {13, "Temperatura (no incendio) en edificación."},
        {14, "Mantenimiento"}};
    return l;
}
const ListaCodigos& EjesCarga() {
    static const ListaCodigos l{{0, "Ejes Generales"}, {1, "Ejes Principales de Barra"}};
    return l;
}
const ListaCodigos& TipoCargaBarra() {
    static const ListaCodigos l{{0, "Uniforme"},           {1, "Puntual"},
                                {2, "Parcial Uniforme"},   {3, "Triangular N. Menor"},
                                {4, "Triangular N. Mayor"}, {5, "Momento"}};
    return l;
}
const ListaCodigos& AnulaComprueba() {
    static const ListaCodigos l{{0, "Anula"}, {1, "Comprueba"}, {2, "Autodimensiona"}};
    return l;
}
// Code and position differ: -1 is the third entry and 2 the fourth. Look entries up by code, never
// by index.
const ListaCodigos& DesplazamientoPlaca() {
    static const ListaCodigos l{{0, "Centrada"}, {1, "Med. Izda."}, {-1, "Med. Dcha"}, {2, "0.0"}};
    return l;
}
// Zero means yes here, so the code must not be read as a truth value.
const ListaCodigos& CoincidenciaEjes() {
    static const ListaCodigos l{{0, "Sí"}, {1, "No"}};
    return l;
}
const ListaCodigos& CriterioFlecha() {
    static const ListaCodigos l{{1, "Flecha Activa"}, {2, "Flecha Total"}, {3, "Flecha Neta"}};
    return l;
}
const ListaCodigos& DireccionPlana() {
    static const ListaCodigos l{{1, "X"}, {2, "Y"}};
    return l;
}
// Extends the plane list without changing it: 1 and 2 mean the same in both, so a plane code stays
// valid here.
const ListaCodigos& DireccionEspacial() {
    static const ListaCodigos l{{1, "X"}, {2, "Y"}, {3, "Z"}};
    return l;
}

namespace {

// The braces fill the members by position, so this order has to follow the declaration of
// ColumnaRejilla. The list comes by value and is moved in: a shared list is copied once, a
// temporary one not at all.
ColumnaRejilla Col(const char* titulo, EditorColumna editor = EditorColumna::Texto, const char* patron = "",
                   ListaCodigos lista = {}, bool visible = true, int ancho = 80) {
    return ColumnaRejilla{titulo, editor, patron, std::move(lista), visible, ancho};
}
ColumnaRejilla Texto(const char* titulo, const char* patron, int ancho = 80) {
    return Col(titulo, EditorColumna::Texto, patron, {}, true, ancho);
}
// For cells chosen from a code list, hence no pattern. An empty list may be passed when the
// choices are not fixed here, as for "Material" in Barras.
ColumnaRejilla Lista(const char* titulo, const ListaCodigos& lista, int ancho = 120) {
    return Col(titulo, EditorColumna::Lista, "", lista, true, ancho);
}
// Works on its own copy and changes just the visibility. The column stays in the vector, so hiding
// it does not move the index of the others.
ColumnaRejilla Oculta(ColumnaRejilla c) {
    c.Visible = false;
    return c;
}

// Buckling coefficients: the value is what the cell receives.
ListaCodigos ListaPandeo() {
    return {{0, "0", "No hay pandeo o es viga"},
            {0, "0.5", "Biempotrado instranslacional"},
            {0, "0.7", "Empotrado-Articulado Translacional"},
            {0, "1", "Biarticulado e Intranslacional"},
            {0, "1", "Biempotrado Translacional"},
            {0, "2", "Empotrado Libre"}};
}
// The cell receives the divisor, the description shows the ratio: 300 appears beside "1/300".
ListaCodigos ListaFlechas() {
    ListaCodigos l;
    for (int v : {200, 300, 400, 500, 750, 1000}) l.push_back({v, std::to_string(v), "1/" + std::to_string(v)});
    return l;
}
// Written with a decimal point and at most two decimals, so that they satisfy Numero2Decimal, the
// pattern of the columns that use them.
ListaCodigos ListaCoeficientes() {
    ListaCodigos l;
    for (const char* v : {"0", "0.8", "1", "1.05", "1.33", "1.35", "1.5", "-0.8", "-1", "-1.05", "-1.33", "-1.35", "-1.5"})
        l.push_back({0, v, ""});
    return l;
}
ListaCodigos ListaC1() {
    ListaCodigos l{{0, "1", "Más desfavorable"}};
    for (const char* v : {"1.15", "1.3", "1.5", "1.75", "2", "2.25", "2.5", "2.75", "3"}) l.push_back({0, v, ""});
    return l;
}
// Numbered from 1 in the order written, "Permanente" 1 to "Mantenimiento" 13. These numbers are
// not CategoriaHipotesis codes: "Nieve" is 5 here, but 10 or 11 there.
ListaCodigos ListaDescripciones() {
    ListaCodigos l;
    long long i = 1;
    for (const char* t : {"Permanente", "Sobrecarga uso", "Sobrecarga alternada 1", "Sobrecarga alternada 2", "Nieve",
                          "Viento Transversal A", "Viento Transversal B", "Viento Longitudinal", "Puente Grúa",
                          "Sismo Transversal", "Sismo Longitudinal", "Temperatura", "Mantenimiento"})
        l.push_back({i++, t, ""});
    return l;
}

}  // namespace

// Carries the plane and the spatial "Coacción" side by side, at indexes 4 and 5, both visible:
// choosing between them is left to whoever uses the columns. The last three, 12 to 14, are hidden.
std::vector<ColumnaRejilla> Nudos() {
    return {Col("Nudo", EditorColumna::SoloLectura, "", {}, true, 50),
            Texto("Coord. X (m.)", Numero),
            Texto("Coord. Y (m.)", Numero),
            Texto("Coord. Z (m.)", Numero),
            Lista("Coacción", CoaccionPlana()),
            Lista("Coacción (3D)", CoaccionEspacial(), 180),
            Texto("Coac.X", Numero),
            Texto("Coac.Y", Numero),
            Texto("Coac.Z", Numero),
            Texto("Coac.Giro X", Numero),
            Texto("Coac.Giro Y", Numero),
            Texto("Coac.Giro Z", Numero),
            Oculta(Texto("Imperf.X (cm.)", Numero2Decimal)),
            Oculta(Texto("Imperf.Y (cm.)", Numero2Decimal)),
            Oculta(Texto("Imperf.Z (cm.)", Numero2Decimal))};
}

// Plane and spatial joint lists both appear, at indexes 5 and 6, with their different codings. The
// two section size columns and "Material" start with empty lists. "CPz" accepts "?" through
// Pandeo, while "CPy" uses Numero3Decimal, which refuses it. Hidden columns sit among the visible
// ones, so the index of a column is not its position on screen: "Grupo" is 12, though "Modelo"
// before it is not shown.
std::vector<ColumnaRejilla> Barras() {
    return {Col("Barra", EditorColumna::SoloLectura, "", {}, true, 50),
            Col("Editor", EditorColumna::Boton, "", {}, true, 40),
            Texto("Menor", Entero, 50),
            Texto("Mayor", Entero, 50),
            Col("Anula", EditorColumna::Casilla, "", {}, true, 45),
            Lista("Enlace extremos de barras", ArticulacionPlana()),
            Lista("Enlace extremos de barras (3D)", ArticulacionEspacial(), 180),
            Lista("Clase", ClaseBarra(), 70),
            Col("Tablas", EditorColumna::Casilla, "", {}, true, 50),
            Lista("Ancho (mm.)/Tabla", {}, 150),
            Lista("Alto (mm.)/Dimensión", {}, 110),
            Oculta(Lista("Modelo", ModeloSeccion())),
            Texto("Grupo", Entero, 50),
            Col("CPz (Coef. Pandeo ß Plano Estructura)", EditorColumna::ListaValores, Pandeo, ListaPandeo()),
            Col("CPy (Coef. Pandeo ß Plano Perpendicular Estructura)", EditorColumna::ListaValores, Numero3Decimal,
                ListaPandeo()),
            Col("Flecha Activa", EditorColumna::ListaValores, Entero, ListaFlechas()),
            Col("Flecha Total / Neta", EditorColumna::ListaValores, Entero, ListaFlechas()),
            Oculta(Col("Flecha Neta", EditorColumna::ListaValores, Entero, ListaFlechas())),
            Texto("Contraflecha (mm.)", Entero),
            Oculta(Texto("S.Perf (mm.)", Entero)),
            Oculta(Col("Ref. Menor", EditorColumna::Boton)),
            Oculta(Col("Ref. Mayor", EditorColumna::Boton)),
            Oculta(Texto("B.Sec.Variable Rel. Alt. Mayor/Alt. Menor", Numero)),
            Oculta(Col("Presillas", EditorColumna::Boton)),
            Lista("Material", {}, 150),
            Texto("Beta (Angulo posición eje Yp Barra)", Numero),
            Texto("Long.Ef.Vuelco (m.)", Numero2Decimal),
            Col("Pieza", EditorColumna::Boton, "", {}, true, 60),
            Col("Geometría Barra", EditorColumna::Boton, "", {}, true, 70),
            Col("Vértice", EditorColumna::Boton, "", {}, true, 50),
            Col("Fuego", EditorColumna::Boton, "", {}, true, 50),
            Oculta(Texto("Oculto_Pieza", "")),
            Oculta(Texto("Oculto_Canto", "")),
            Oculta(Texto("Oculto_Vertice", "")),
            Oculta(Texto("Oculto_Fuego", "")),
            Oculta(Texto("Oculto_Lumbrix", "")),
            Oculta(Col("Coef C1 Vuelco", EditorColumna::ListaValores, Numero2Decimal, ListaC1())),
            Oculta(Texto("Oculto_Propio", ""))};
}

// Load case numbers are held to 1 to 20, the same range as the coefficient columns of
// Combinaciones; widening one calls for widening the other.
std::vector<ColumnaRejilla> Hipotesis() {
    return {Texto("Hipótesis", Entero1a20, 70),
            Col("Descripción", EditorColumna::ListaValores, "", ListaDescripciones(), true, 200),
            Lista("Duración", DuracionHipotesis()),
            Lista("Categoría", CategoriaHipotesis(), 300)};
}

std::vector<ColumnaRejilla> CargasNudos() {
    return {Texto("Nudo", Entero, 50),        Texto("Hipótesis", Entero1a20, 70), Texto("Comp. X", Numero3Decimal),
            Texto("Comp. Y", Numero3Decimal), Texto("Comp. Z", Numero3Decimal),   Texto("Mx", Numero3Decimal),
            Texto("My", Numero3Decimal),      Texto("Mz", Numero3Decimal)};
}

// "Distancia" and "L.Ap." may hold a trailing percent sign, which the other numeric columns
// refuse.
std::vector<ColumnaRejilla> CargasBarras() {
    return {Texto("Barra", Entero, 50),
            Col("...", EditorColumna::Boton, "", {}, true, 30),
            Texto("Hipótesis", Entero1a20, 70),
            Lista("Ejes", EjesCarga(), 150),
            Lista("Tipo", TipoCargaBarra(), 130),
            Texto("Intensidad", Numero3Decimal),
            Texto("Comp. X", Numero3Decimal),
            Texto("Comp. Y", Numero3Decimal),
            Texto("Comp. Z", Numero3Decimal),
            Texto("Angulo", Numero2Decimal),
            Texto("Distancia (%)", PorcentajeNumero2Decimal),
            Texto("L.Ap. (%)", PorcentajeNumero2Decimal),
            Oculta(Texto("Procedencia", Entero))};
}

// With the read-only column at index 0, load case j has its coefficient at index j: case 7 is
// column 7. "Pandeo" and "Dinámico" follow at 21 and 22, and would move if the number of load
// cases changed.
std::vector<ColumnaRejilla> Combinaciones() {
    std::vector<ColumnaRejilla> c{Col("Combinación", EditorColumna::SoloLectura, "", {}, true, 90)};
    for (int j = 1; j <= 20; ++j) {
        ColumnaRejilla h = Col("", EditorColumna::ListaValores, Numero2Decimal, ListaCoeficientes(), true, 80);
        // Set afterwards because Col takes plain C text, while this title is joined with its
        // number at run time.
        h.Titulo = "Hipótesis " + std::to_string(j);
        c.push_back(std::move(h));
    }
    c.push_back(Col("Pandeo", EditorColumna::Casilla, "", {}, true, 60));
    c.push_back(Col("Dinámico", EditorColumna::Casilla, "", {}, true, 60));
    return c;
}

// Twenty-eight columns: sixteen written out, eleven added by the loop at indexes 16 to 26, and the
// axes list at 27. A title added to the loop pushes that last list along.
std::vector<ColumnaRejilla> Zapatas() {
    std::vector<ColumnaRejilla> c{Texto("Nudo", Entero, 50),
                                  Col("...", EditorColumna::Boton, "", {}, true, 30),
                                  Lista("A/D/C", AnulaComprueba(), 110),
                                  Texto("B.Pat.", Numero, 50),
                                  Texto("Grupo", "", 50),
                                  Texto("LY (m.)", "", 60),
                                  Texto("LZ (m.)", "", 60),
                                  Texto("Hx (m.)", "", 60),
                                  Texto("H.Min (m.)", "", 70),
                                  Texto("H.Tierra (m.)", "", 80),
                                  Texto("Pos.Placa", ""),
                                  Texto("Ejes Placa Pilar", ""),
                                  Lista("Delta (m.)", DesplazamientoPlaca(), 90),
                                  Texto("LY/LZ máx.", Numero, 70),
                                  Texto("C.Fachada", Numero),
                                  Texto("D.C.Fachada (m.)", Numero, 100)};
    for (const char* t : {"Bpl.(mm.)", "Hpl(mm.)", "E.p.(mm.)", "Nºr.pl.", "Øp (mm.)", "L.Anc.P. (mm.)", "E.c. (mm.)",
                          "Alt.c (mm.)", "Nºrt", "Øt (mm.)", "L.Anc.t (mm.)"})
        c.push_back(Texto(t, "", 70));
    c.push_back(Lista("Coincidencia ejes Placa-Pilar", CoincidenciaEjes(), 160));
    return c;
}

// Identified by position alone. Removing a label without lowering the size would leave a null
// pointer at the end.
const char* const EtiquetasValoresCalculo[9] = {
    "Resistencia característica del hormigón",
    "Coeficiente de minoración de la resistencia del hormigón",
    "Límite elástico característico del acero",
    "Coeficiente de minoración de la resistencia del acero",
    "Tensión admisible del terreno",
    "Coeficiente de rozamiento zapata terreno",
    "Coeficiente de mayoración de las acciones",
    "Coeficiente de seguridad al vuelco",
    "Coeficiente de seguridad al deslizamiento"};

const char* const EtiquetasPrecios[6] = {"Excavación  (Euros/m³)",         "Hormigón  (Euros/m³.)",
                                         "Acero Cimentación  (Euros/kg.)", "Acero Estructura  (Euros/kg.)",
                                         "Acero Correas  (Euros/kg.)",     "Acero Viga carril  (Euros/kg.)"};

// Label and value, both without a title. The label is read-only; the value takes up to two
// decimals, so "0,55" fits and "0,555" does not.
std::vector<ColumnaRejilla> ValoresCalculo() {
    return {Col("", EditorColumna::SoloLectura, "", {}, true, 420), Texto("", Numero2Decimal, 100)};
}

std::vector<ColumnaRejilla> Precios() {
    return {Col("", EditorColumna::SoloLectura, "", {}, true, 300), Texto("", Numero2Decimal, 100)};
}

// Load cases stop at 9 here, through Entero1a9, whereas the load grids go up to 20.
std::vector<ColumnaRejilla> EsfuerzosTransversales() {
    return {Texto("Barra", Entero, 50),          Texto("Hipótesis", Entero1a9, 70),
            Texto("Axil", Numero3Decimal),        Texto("M.N.Menor", Numero3Decimal),
            Texto("M.N.Mayor", Numero3Decimal),   Col("Generar Momentos", EditorColumna::Boton, "", {}, true, 120)};
}

// Displacements and "Contraflecha" are whole millimetres with an optional sign; in Barras
// "Contraflecha" takes no sign. The plane and spatial direction columns are both present, at
// indexes 5 and 6.
std::vector<ColumnaRejilla> Flechas() {
    return {Texto("Nudo", Entero, 50),
            Texto("Desp. Total (mm.)", EnteroConSigno, 100),
            Texto("Desp.Variable (mm.)", EnteroConSigno, 110),
            Texto("Contraflecha (mm.)", EnteroConSigno, 110),
            Lista("Exigencias", CriterioFlecha()),
            Lista("Dirección", DireccionPlana(), 70),
            Lista("Dirección (3D)", DireccionEspacial(), 90),
            Texto("N.Ref. i", Entero, 60),
            Texto("N.Ref. j", Entero, 60),
            Texto("Barra", Entero, 60)};
}

}  // namespace columnas
