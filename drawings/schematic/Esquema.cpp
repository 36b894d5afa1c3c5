// The schematic's preparation pass and its drawing of the structure, loads
// and deformed shape.
#include "drawings/schematic/Esquema.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/Barra.h"
#include "model/Cargas.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/Notificacion.h"

using EscritorDXF::FormatoG;

// Peels the decimal digits off from the units up, with peso as the place value. Code 212 gives 1,
// then 10, then 100, so 111. A digit other than 2 passes through unchanged. Zero and negative
// codes both give 0, which DibujaEstructura takes as a node with no symbol.
int NormalizaCoaccion(int codigo)
{
    if (codigo < 0) return 0;
    int resultado = 0, peso = 1;
    for (int c = codigo; c > 0; c /= 10, peso *= 10) resultado += (c % 10 == 2 ? 1 : c % 10) * peso;
    return resultado;
}

// Expects a code that has already been through NormalizaCoaccion. A raw 222 would fall to the
// default and give 0, while its normalised form 111 gives 90.
float AnguloCoaccion(int codigo)
{
    switch (codigo) {
    case 111: return 90;
    case 10:
    case 11: return 180;
    default: return 0;
    }
}

TEsquema::TEsquema() : Estructura(std::make_unique<TTodaLaEstructura>()) {}
// Defined here and not in the header because the header just forward declares TTodaLaEstructura,
// and unique_ptr needs the complete type to delete it.
TEsquema::~TEsquema() = default;

// ------------------------------------------------------------ preparation

void TEsquema::Prepara(const CADENAS& palabras)
{
    // The structure file: the first word that holds the key (upper case only).
    std::string nombre;
    // Words are numbered from 1, and the loop is held both by the count of words and by the
    // capacity of the table.
    for (int i = 1; i <= palabras.Cuenta && i < CADENAS::Capacidad; ++i) {
        const std::string& w = palabras.Texto(i);
        const std::size_t p = w.find("NOMBREKSE=");
        if (p == std::string::npos) continue;
        // The key is 10 characters long. It may stand anywhere in the word, and what comes before
        // it is ignored.
        nombre = w.substr(p + 10);
        LimpiaLinea(nombre, 0);
        break;
    }
    // The new structure is read into a local pointer and moved in afterwards, so an exception
    // while reading leaves the previous Estructura in place.
    auto e = std::make_unique<TTodaLaEstructura>();
    // An unreadable or missing file leaves the structure empty: an empty drawing.
    if (!nombre.empty()) e->LeeFichero(nombre);
    Estructura = std::move(e);
    NombreKSE = nombre;
    PreparaComun(palabras);
}

// Ownership passes to the schematic. The pointer must not be null, since PreparaComun reads the
// counts through it at once.
void TEsquema::Prepara(const CADENAS& palabras, std::unique_ptr<TTodaLaEstructura> estructura,
                       const std::string& nombreKSE)
{
    Estructura = std::move(estructura);
    NombreKSE = nombreKSE;
    PreparaComun(palabras);
}

// The order of the steps matters: the counts size the tables, the tables settle the number of load
// cases, the words are read with that number, and the limits come last because they need the nodes
// marked as in use.
void TEsquema::PreparaComun(const CADENAS& palabras)
{
    GiroX = GiroY = GiroZ = 0;
    Ajustes = AjustesDibujo{};
    TamanoArticulacion = 0.2f;
    HipotesisActual = 1;
    // These three options outlive the reset below, so a second preparation starts from the values
    // the schematic already had. The other options return to their defaults.
    const std::uint8_t escalaIgual = Opciones.EscalaIgual, bloques = Opciones.BloquesBarras;
    const TUnidades unidades = Opciones.Unidades;
    Opciones = ParametrosEstructura{};
    Opciones.EscalaIgual = escalaIgual;
    Opciones.BloquesBarras = bloques;
    Opciones.Unidades = unidades;
    Resultado = ResultadoParametros{};
    Resultado.NombreDibujo = "H.DXF";
    NumeroBloquesCarga = 0;
    BloquesCarga.assign(1, {});
    FactorAspecto = 1;
    Titulo = "Trazel - " + NombreKSE;

    NumeroBarras = Estructura->TotalBarras();
    NumeroNudos = Estructura->TotalNudos();
    NumeroHipotesis = std::max(0, Estructura->H6);

    // Must run before the words are read, because a load in a high case can raise NumeroHipotesis,
    // which is passed on to LeeParametrosDibujo.
    CargaDatosEsquema();

    LeeParametrosDibujo(palabras, NumeroHipotesis, Resultado, Ajustes, Opciones);
    // A DXF file without one panel per load case gets bar blocks whatever value was carried over
    // or read.
    if (Opciones.SalidaDXF && !Opciones.PorHipotesis) Opciones.BloquesBarras = 1;
    DISPBBB disposicion;
    ColoresEsquema = LeeColoresEsquema(disposicion.DirectorioTablas());
    LeeDeformadas(disposicion.DirectorioProyectos(), disposicion.NUMPOR);

    // A zero or negative scale or text height would make symbols and texts vanish or turn over, so
    // both fall back to a usable size before AplicaEstado passes them on.
    if (Ajustes.EscalaCargas <= 0) Ajustes.EscalaCargas = 1;
    if (Ajustes.AlturaTexto <= 0) Ajustes.AlturaTexto = 0.1f;
    if (Opciones.SalidaDXF) Opciones.Numeracion = 1;

    // Bars in use mark their nodes; an annulled bar (factor 1e-20) is hidden.
    for (RegistroBarraEsquema& r : TablaBarras) {
        // The limit lies between the two values that CargaDatosEsquema writes, 1e-20 and 1, so no
        // exact float comparison with 1e-20 is needed. A node shared with a visible bar is still
        // marked by that bar. One that touches hidden bars alone keeps EnUso at 0 and does not
        // widen the limits.
        if (r.Factor < 1e-15f && r.Factor != 0) {
            r.Dibujada = 0;
            continue;
        }
        TablaNudos[static_cast<std::size_t>(r.NudoMenor)].EnUso = 1;
        TablaNudos[static_cast<std::size_t>(r.NudoMayor)].EnUso = 1;
        r.Dibujada = 1;
    }
    AplicaEstado();
    CalculaLimites();
}

// Copies the structure into flat tables that the drawing passes index by number. The structure
// links its parts by pointer, so the two maps turn the address of a node or bar into its table
// position. Nodes must come first, then bars, then loads, as each step looks up the ones before.
void TEsquema::CargaDatosEsquema()
{
    const TTodaLaEstructura& E = *Estructura;
    std::map<const TNudo*, int> indiceNudo;
    std::map<const TBarra*, int> indiceBarra;

    TablaNudos.assign(static_cast<std::size_t>(NumeroNudos), {});
    for (int i = 0; i < NumeroNudos; ++i) {
        const TNudo& n = *E.Nudo(i);
        TablaNudos[static_cast<std::size_t>(i)] = {n.X, n.Y, 0, n.TIPOCOACCION, 0};
        indiceNudo[&n] = i;
    }
    // Bars: the node positions are checked here, once, so that no drawing
    // pass ever indexes past the node table.
    TablaBarras.assign(static_cast<std::size_t>(NumeroBarras), {});
    for (int k = 0; k < NumeroBarras; ++k) {
        const TBarra& b = *E.Barra(k);
        indiceBarra[&b] = k;
        const auto i1 = indiceNudo.find(b.NudoI), i2 = indiceNudo.find(b.NudoJ);
        // A bar end with a null pointer is not in the map either, so it ends here as well. The
        // exception leaves Prepara, and GeneraEsquema turns it into a message.
        if (i1 == indiceNudo.end() || i2 == indiceNudo.end())
            throw EErrorEsquema("La barra " + std::to_string(k) + " no tiene sus dos nudos en la estructura.");
        RegistroBarraEsquema& r = TablaBarras[static_cast<std::size_t>(k)];
        r.NudoMenor = r.NudoMenor2 = i1->second;
        r.NudoMayor = i2->second;
        r.Articulacion = b.ARTICULACION;
        r.Clase = b.CLASE;
        r.Tipo = b.TIPO;
        r.SepPerf = b.SEPPERF;
        r.Grupo = b.GRUPO;
        r.Tamano = b.TAMANO;
        r.Factor = r.Factor2 = b.ANULA ? 1e-20f : 1.0f;
    }
    Acumulador.assign(static_cast<std::size_t>(NumeroBarras) + 5, 0.0f);

    // Load records: bar loads that are not zero, then node loads by component.
    Cargas.assign(1, {});
    NumeroCargasBarras = NumeroCargasNudos = 0;
    int mayorHipotesis = NumeroHipotesis;
    std::vector<int> conCargas(1, 1);
    // Notes that a case has loads, growing the list as needed. With one entry, a load in case 5
    // makes it six long, with cases 1 to 4 left at 0 until they get a load of their own.
    const auto marca = [&](int h) {
        if (h >= static_cast<int>(conCargas.size())) conCargas.resize(static_cast<std::size_t>(h) + 1, 0);
        conCargas[static_cast<std::size_t>(h)] = 1;
        mayorHipotesis = std::max(mayorHipotesis, h);
    };
    for (int i = 0; i < E.TotalCargasBarras(); ++i) {
        const TCargaBarra& c = *E.CargaBarra(i);
        const auto b = indiceBarra.find(c.Barra);
        if (b == indiceBarra.end() || c.HIPOTESIS < 1) continue;
        // Absolute values are added so that opposite components, such as 5 and -5, do not cancel
        // out and drop a real load.
        if (std::fabs(c.CX) + std::fabs(c.CY) + std::fabs(c.CZ) == 0 && c.INTENSIDAD == 0) continue;
        RegistroCargaEsquema r;
        r.Barra = b->second;
        r.Hipotesis = c.HIPOTESIS;
        r.Tipo = c.TIPO;
        r.Eje = c.EJE;
        r.Procedencia = c.PROCEDENCIA;
        r.Angulo = c.ANGULO;
        r.AnguloLocal = c.ANGULOLOCAL;
        r.Intensidad = c.INTENSIDAD;
        r.CX = static_cast<float>(c.CX);
        r.CY = static_cast<float>(c.CY);
        r.CZ = static_cast<float>(c.CZ);
        r.Distancia = c.DISTANCIA;
        r.Longitud = c.LAP;
        Cargas.push_back(r);
        ++NumeroCargasBarras;
        marca(c.HIPOTESIS);
    }
    for (int i = 0; i < E.TotalCargasNudos(); ++i) {
        const TCargaNudo& c = *E.CargaNudo(i);
        const auto n = indiceNudo.find(c.Nudo);
        if (n == indiceNudo.end() || c.HIPOTESIS < 1) continue;
        // A component beyond 1e10 in size counts as absent, and the zero it becomes is skipped in
        // the loop below.
        const auto util = [](double v) { return std::fabs(v) > 1e10 ? 0.0f : static_cast<float>(v); };
        const float cx = util(c.CX), cy = util(c.CY), m = util(c.MOMENTOZ);
        // One node load is split into up to three records. For forces the intensity is made
        // positive and the sign moves into the angle: CX = 5 gives 5 at 270, CX = -5 gives 5 at
        // 450. The moment keeps its sign and has angle 0. Types 1 and 5 select the point load and
        // moment symbols in DibujaCargas.
        const struct {
            float valor;
            int tipo;
            float intensidad, angulo;
        } componentes[] = {
            {cx, 1, std::fabs(cx), cx > 0 ? 270.0f : 450.0f},
            {cy, 1, std::fabs(cy), cy > 0 ? 180.0f : 360.0f},
            {m, 5, m, 0.0f},
        };
        for (const auto& k : componentes) {
            if (k.valor == 0) continue;
            RegistroCargaEsquema r;
            // For node loads the field Barra holds a node index. It must not be used to look into
            // TablaBarras or Acumulador.
            r.Barra = n->second;
            r.Hipotesis = c.HIPOTESIS;
            r.Tipo = k.tipo;
            r.AnguloLocal = k.angulo;
            r.Intensidad = k.intensidad;
            Cargas.push_back(r);
            // Counts records, not loads of the structure: a node load with CX, CY and a moment
            // adds three.
            ++NumeroCargasNudos;
            marca(c.HIPOTESIS);
        }
    }
    // Every load case with loads gets its layer and panel, even beyond the
    // structure's own count.
    NumeroHipotesis = mayorHipotesis;
    // The table reaches at least case 9. With 3 cases and no higher load it has 10 entries; with a
    // load in case 12 it has 13. That also makes it long enough for the copy from conCargas below,
    // and UltimaHipotesis takes its answer from this size.
    HipotesisConCargas.assign(static_cast<std::size_t>(std::max(NumeroHipotesis, 9)) + 1, 0);
    for (std::size_t h = 0; h < conCargas.size(); ++h) HipotesisConCargas[h] = conCargas[h];
    HipotesisConCargas[0] = 1;
    // Same length as the case table, so one case number indexes both. An entry stays at 29999
    // until DibujaCargas writes a DXF block for that case.
    UltimaCargaHipotesis.assign(HipotesisConCargas.size(), 29999);
}

void TEsquema::LeeDeformadas(const std::string& carpetaProyectos, int portico)
{
    // Cleared first, so that a missing file leaves no results from an earlier preparation.
    // HayDeformada needs both tables filled.
    desplazamientos_.clear();
    deformadas_.clear();
    const std::string extension = "." + std::to_string(portico);
    std::vector<std::string> lineas;

    // DEFORMA.: groups of a "bar,case" line and 21 deflections. A group for a
    // bar or load case outside the structure (a file of another structure) is passed over.
    if (LeeLineasFichero(carpetaProyectos + "DEFORMA" + extension, lineas)) {
        std::vector<std::vector<std::vector<float>>> d;
        for (std::size_t i = 0; i < lineas.size();) {
            std::string l = lineas[i++];
            LimpiaLinea(l, 0);
            if (l.empty()) continue;
            const int b = static_cast<int>(ExtraeReal(l));
            const int h = static_cast<int>(ExtraeReal(l));
            std::vector<float> v(21, 0.0f);
            // The 21 lines are consumed before the group is checked, so a rejected group still
            // leaves the reading at the start of the next one. If the file ends early, the
            // remaining deflections stay at 0.
            for (int k = 0; k < 21 && i < lineas.size(); ++k, ++i) {
                std::string n = lineas[i];
                v[static_cast<std::size_t>(k)] = static_cast<float>(ExtraeReal(n));
            }
            if (b < 0 || b >= NumeroBarras || h < 1 || h > 1000) continue;
            // The table is indexed by case and then by bar. Bars without a group keep an empty
            // list, which DibujaDeformadaBarra replaces with zeros. If a bar and case appear
            // twice, the later group wins.
            if (static_cast<int>(d.size()) <= h) d.resize(static_cast<std::size_t>(h) + 1);
            d[static_cast<std::size_t>(h)].resize(static_cast<std::size_t>(NumeroBarras));
            d[static_cast<std::size_t>(h)][static_cast<std::size_t>(b)] = std::move(v);
        }
        deformadas_ = std::move(d);
    }
    // DESPNUDO.: n, then per node n X, n Y and n rotations.
    if (LeeLineasFichero(carpetaProyectos + "DESPNUDO" + extension, lineas) && !lineas.empty()) {
        std::size_t i = 0;
        const auto siguiente = [&]() -> float {
            // A file that is too short yields zeros for the missing values instead of stopping the
            // read.
            if (i >= lineas.size()) return 0.0f;
            std::string l = lineas[i++];
            return static_cast<float>(ExtraeReal(l));
        };
        const int n = static_cast<int>(siguiente());
        if (n >= 1 && n <= 1000) {
            desplazamientos_.assign(static_cast<std::size_t>(NumeroNudos),
                                    std::vector<std::array<float, 3>>(static_cast<std::size_t>(n) + 1));
            // The values come by node, then component, then case. With n = 2, node 0 takes values
            // 1 and 2 as X, 3 and 4 as Y, 5 and 6 as rotations, and node 1 starts at value 7.
            // Swapping the inner loops would mix cases with components.
            for (auto& nudo : desplazamientos_)
                for (int c = 0; c < 3; ++c)
                    for (int h = 1; h <= n; ++h) nudo[static_cast<std::size_t>(h)][static_cast<std::size_t>(c)] = siguiente();
        }
    }
}

void TEsquema::AplicaEstado() const
{
    // The change is made on a copy, so Ajustes keeps its empty layer names. The values set here
    // are shared by the drawing functions, which is why Dibuja calls this again before each
    // redraw.
    AjustesDibujo a = Ajustes;
    // No entity goes on a layer without a name.
    for (std::string* capa : {&a.CapaLineas, &a.CapaTextos, &a.CapaPuntos, &a.CapaBloques})
        if (capa->empty()) *capa = "0";
    AplicaAjustesDibujo(a);
    DibujoEsquema::TamanoArticulacion = TamanoArticulacion;
}

// ------------------------------------------------------------- geometry

TPunto TEsquema::ProyectaPuntoEsquema(double x, double y, double z) const
{
    // Turns the point about Z, then Y, then X, and drops the depth. The order cannot be changed
    // without changing the view. With GiroZ = 90 alone, the point (1, 0, 0) lands on (0, -1), and
    // with no rotation X and Y come back unchanged.
    const double cc = CosenoGradosEsquema(GiroZ), sc = SenoGradosEsquema(GiroZ);
    const double cb = CosenoGradosEsquema(GiroY), sb = SenoGradosEsquema(GiroY);
    const double ca = CosenoGradosEsquema(GiroX), sa = SenoGradosEsquema(GiroX);
    const double x1 = x * cc + y * sc, y1 = y * cc - x * sc;
    const double X = x1 * cb - z * sb, z2 = x1 * sb + z * cb;
    const double Y = y1 * ca - z2 * sa;
    return TPunto::Con(X, Y, 0);
}

TPunto TEsquema::PuntoNudo(int j) const
{
    const NudoEsquema& n = TablaNudos[static_cast<std::size_t>(j)];
    return ProyectaPuntoEsquema(n.X, n.Y, n.Z);
}

// The displacement is added after the projection, along the axes of the drawing, multiplied by
// EscalaDeformada: 0.02 at a scale of 100 moves the node 2 units. A case below 1, or a node or
// case with no results, gives the undisplaced point.
TPunto TEsquema::PuntoDesplazado(int j, int h) const
{
    TPunto P = PuntoNudo(j);
    if (h < 1 || static_cast<std::size_t>(j) >= desplazamientos_.size()) return P;
    const auto& nudo = desplazamientos_[static_cast<std::size_t>(j)];
    if (static_cast<std::size_t>(h) >= nudo.size()) return P;
    P.X += DibujoEsquema::EscalaDeformada * nudo[static_cast<std::size_t>(h)][0];
    P.Y += DibujoEsquema::EscalaDeformada * nudo[static_cast<std::size_t>(h)][1];
    return P;
}

void TEsquema::CalculaLimites()
{
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    if (!TablaNudos.empty() && TablaNudos[0].EnUso == 1) {
        const TPunto p = PuntoNudo(0);
        xmin = xmax = static_cast<float>(p.X);
        ymin = ymax = static_cast<float>(p.Y);
    }
    for (int i = 1; i < NumeroNudos; ++i) {
        if (TablaNudos[static_cast<std::size_t>(i)].EnUso != 1) continue;
        const TPunto p = PuntoNudo(i);
        const float x = static_cast<float>(p.X), y = static_cast<float>(p.Y);
        if (x > xmax) xmax = x;
        else if (x < xmin) xmin = x;
        if (y > ymax) ymax = y;
        else if (y < ymin) ymin = y;
    }
    // A horizontal beam has no height and an empty structure has no size at all. One unit is added
    // so that the window can be divided by.
    if (xmax - xmin == 0) xmax += 1;
    if (ymax - ymin == 0) ymax += 1;
    float dx = xmax - xmin, dy = ymax - ymin;
    // Equal scale stretches the shorter side from its minimum until the window is square: 10 by 4
    // becomes 10 by 10.
    if (Opciones.EscalaIgual) {
        if (dx > dy)
            ymax = ymin + dx;
        else
            xmax = xmin + dy;
        dx = xmax - xmin;
        dy = ymax - ymin;
    }
    // The unit of margin is a tenth of the larger side, with the height weighted by FactorAspecto.
    // For 10 by 4 from the origin, without equal scale and with factor 1, m is 1, and the window
    // runs from -2 to 12 in X and from -1.5 to 7 in Y.
    const float m = dx > dy * FactorAspecto ? 0.1f * dx : FactorAspecto * 0.1f * dy;
    EscritorDXF::XMaximo = xmax + 2 * m;
    EscritorDXF::XMinimo = xmin - 2 * m;
    EscritorDXF::YMaximo = ymax + 3 * m;
    EscritorDXF::YMinimo = ymin - 1.5f * m;
}

// -------------------------------------------------------------- drawing

void TEsquema::Dibuja(TImagenEsquema& imagen)
{
    // The redraw must go to the picture even when the words asked for a DXF file, so SalidaDXF is
    // turned off for the pass and the saved options are put back afterwards.
    ParametrosEstructura guardadas = Opciones;
    Opciones.SalidaDXF = 0;
    AplicaEstado();
    DibujaEstructura(&imagen, nullptr, HipotesisActual);
    if (Opciones.Cargas && !Opciones.Deformada && HipotesisActual >= 1) DibujaCargas(&imagen, nullptr, HipotesisActual);
    Opciones = guardadas;
}

void TEsquema::DibujaEstructura(TImagenEsquema* imagen, TFicheroDXF* f, int h)
{
    const ParametrosEstructura& op = Opciones;
    const bool dxf = op.SalidaDXF;
    const float ancho = EscritorDXF::XMaximo - EscritorDXF::XMinimo;
    const float alto = EscritorDXF::YMaximo - EscritorDXF::YMinimo;
    if (imagen) {
        // Pixels per world unit, taken from the current limits: 700 pixels over a window 14 wide
        // give 50. CalculaLimites must have run before, and a window of zero size is divided by 1.
        DibujoEsquema::EscalaPixelX = static_cast<float>(imagen->Ancho) / (ancho != 0 ? ancho : 1);
        DibujoEsquema::EscalaPixelY = static_cast<float>(imagen->Alto) / (alto != 0 ? alto : 1);
    }
    // Without results, or for case 0, the bars are drawn undeformed even if the option is on.
    const bool deformada = op.Deformada && h > 0 && HayDeformada();
    if (!dxf && imagen) {
        DibujoEsquema::BorraImagen(*imagen);
        std::string titulo = "Hipotesis : " + FormatoG(h) + "  ";
        if (op.Deformada) titulo += "   Deformacion X" + FormatoG(DibujoEsquema::EscalaDeformada);
        DibujoEsquema::DibujaTextoEsquema(imagen, f, EscritorDXF::XMinimo, EscritorDXF::YMaximo, titulo, 15, "", op);
    }
    // In a DXF file each case has its own panel, moved right by whole window widths rounded down:
    // with a width of 14.5, case 2 starts at 29 and case 3 at 43. On the picture all cases share
    // the same place.
    const double D = dxf ? std::floor(static_cast<double>(ancho) * h) : 0.0;
    const auto desplaza = [&](TPunto P) {
        P.X += D;
        return P;
    };
    const auto punto = [&](int j) { return deformada ? PuntoDesplazado(j, h) : PuntoNudo(j); };
    // In a DXF file the numbers go into panel 0 and are not repeated in the panel of each case.
    const bool numera = op.Numeracion && (!dxf || h == 0);
    const ParColores barras = ColoresEsquema[10];

    if (!op.SoloNudos) {
        for (int i = 0; i < NumeroBarras; ++i) {
            const RegistroBarraEsquema& r = TablaBarras[static_cast<std::size_t>(i)];
            if (r.Dibujada != 1 && !op.DibujaTodo) continue;
            const bool discontinua = r.Dibujada != 1;
            const TPunto P1 = desplaza(punto(r.NudoMenor)), P2 = desplaza(punto(r.NudoMayor));
            // Three ways to draw a bar: the deformed shape as short segments, a plain line on the
            // picture or for a hidden bar shown by DibujaTodo, and a block insert for a visible
            // bar in a DXF file.
            if (deformada)
                DibujaDeformadaBarra(imagen, f, i, h, P1, P2, barras.Primero, discontinua);
            else if (!dxf || discontinua)
                DibujoEsquema::DibujaLineaEsquema(imagen, f, discontinua, op, barras.Primero, P1, P2);
            else if (f)
                EscritorDXF::InsertaBloqueBarraDXF(*f, i, r, P1, P2, op);
            if (numera) {
                const TPunto M = PuntoMedioEsquema(P1, P2);
                std::string t = FormatoG(i);
                DibujoEsquema::DibujaTextoEsquema(imagen, f, static_cast<float>(M.X), static_cast<float>(M.Y), t,
                                                  barras.Segundo, "", op);
            }
        }
    }

    if (numera || op.SoloNudos) {
        for (int i = 0; i < NumeroNudos; ++i) {
            if (TablaNudos[static_cast<std::size_t>(i)].EnUso != 1 && !op.DibujaTodo && !op.SoloNudos) continue;
            const TPunto P = punto(i);
            std::string t = FormatoG(i);
            DibujoEsquema::DibujaTextoEsquema(imagen, f, static_cast<float>(P.X), static_cast<float>(P.Y), t,
                                              ColoresEsquema[11].Segundo, "", op);
            if (dxf && f) EscritorDXF::InsertaBloqueNudoDXF(*f, i, P);
        }
    }

    const auto apoyo = [&](int j, TPunto P) {
        const int codigo = NormalizaCoaccion(TablaNudos[static_cast<std::size_t>(j)].Coaccion);
        if (codigo == 0) return;
        const float angulo = AnguloCoaccion(codigo);
        if (dxf) {
            // Only the codes whose blocks the file defines.
            static constexpr int conBloque[] = {1, 10, 11, 100, 101, 110, 111};
            if (f && std::find(std::begin(conBloque), std::end(conBloque), codigo) != std::end(conBloque))
                EscritorDXF::InsertaBloqueCoaccionDXF(*f, P, codigo, angulo);
        } else {
            DibujoEsquema::DibujaCoaccion(imagen, f, P, angulo, codigo, ColoresEsquema, op);
        }
    };
    if (!op.SoloNudos) {
        for (const RegistroBarraEsquema& r : TablaBarras) {
            if (r.Dibujada != 1) continue;
            apoyo(r.NudoMenor, desplaza(punto(r.NudoMenor)));
            apoyo(r.NudoMayor, desplaza(punto(r.NudoMayor)));
        }
    } else {
        for (int j = 0; j < NumeroNudos; ++j) apoyo(j, PuntoNudo(j));
    }

    // Hinges are placed on the undisplaced nodes and with no panel shift, so they fit the
    // undeformed drawing and, in a DXF file, panel 0.
    if ((h == 0 || !dxf) && !op.Deformada) DibujaArticulaciones(imagen, f);
}

void TEsquema::DibujaArticulaciones(TImagenEsquema* imagen, TFicheroDXF* f)
{
    const bool dxf = Opciones.SalidaDXF;
    const int color = ColoresEsquema[13].Primero;
    // The centre lies 1.5 radii from A towards B, so the circle sits on the bar clear of the node:
    // with radius 0.2 the centre is at 0.3 and the gap is 0.1.
    const auto articulacion = [&](TPunto A, TPunto B, int n1, int n2) {
        const float a = AnguloSegmento(A, B);
        if (dxf) {
            if (f)
                EscritorDXF::InsertaBloqueArticulacionDXF(*f, PuntoPolarEsquema(A, a, 1.5f * EscritorDXF::EscalaArticulacion),
                                                          n1, n2);
        } else {
            DibujoEsquema::DibujaCirculoEsquema(imagen, f, PuntoPolarEsquema(A, a, 1.5f * TamanoArticulacion),
                                                TamanoArticulacion, color, Opciones);
        }
    };
    for (const RegistroBarraEsquema& r : TablaBarras) {
        if (r.Dibujada != 1) continue;
        const TPunto P1 = PuntoNudo(r.NudoMenor), P2 = PuntoNudo(r.NudoMayor);
        // Code 1 is a hinge at NudoMenor, 2 at NudoMayor and 3 at both. The second call swaps the
        // points so that the offset runs inwards from the far end, while the node numbers keep
        // their order.
        if (r.Articulacion == 1 || r.Articulacion == 3) articulacion(P1, P2, r.NudoMenor, r.NudoMayor);
        if (r.Articulacion == 2 || r.Articulacion == 3) articulacion(P2, P1, r.NudoMenor, r.NudoMayor);
    }
}

void TEsquema::DibujaDeformadaBarra(TImagenEsquema* imagen, TFicheroDXF* f, int b, int h, TPunto P1, TPunto P2,
                                    int color, bool discontinua)
{
    // Stands in when the bar has no 21 values for this case, so the bar is drawn straight between
    // its displaced ends. It is static because d may point to it.
    static const std::vector<float> ceros(21, 0.0f);
    const std::vector<float>* d = &ceros;
    if (static_cast<std::size_t>(h) < deformadas_.size()) {
        const auto& caso = deformadas_[static_cast<std::size_t>(h)];
        if (static_cast<std::size_t>(b) < caso.size() && caso[static_cast<std::size_t>(b)].size() == 21)
            d = &caso[static_cast<std::size_t>(b)];
    }
    const float s = static_cast<float>(DistanciaPuntos(P1, P2) * 0.05);
    const float a = AnguloDireccion(P1, P2);
    const float escala = DibujoEsquema::EscalaDeformada;
    // Point k lies k twentieths along the line between the displaced ends, then moves sideways by
    // the scaled deflection: towards a - 90 when positive, a + 90 when negative. For a bar 10
    // long, k = 10 starts at 5, and a deflection of 0.01 at scale 100 moves it 1 unit. The nodes'
    // own movement is already in P1 and P2.
    const auto punto = [&](int k) {
        const float dk = (*d)[static_cast<std::size_t>(k)];
        const TPunto Q = PuntoPolarEsquema(P1, a, static_cast<float>(k) * s);
        return PuntoPolarEsquema(Q, a - static_cast<float>(Signo(dk)) * 90, std::fabs(dk) * escala);
    };
    for (int k = 0; k < 20; ++k)
        DibujoEsquema::DibujaLineaEsquema(imagen, f, discontinua, Opciones, color, punto(k), punto(k + 1));
}

void TEsquema::DibujaCargas(TImagenEsquema* imagen, TFicheroDXF* f, int h)
{
    const bool dxf = Opciones.SalidaDXF && f;
    // The stacking heights belong to one case and one pass, so they start again at zero on each
    // call.
    std::fill(Acumulador.begin(), Acumulador.end(), 0.0f);
    // Block numbers go on from the previous call, so that the names stay unique when several cases
    // are written to the same file. The last number is stored back at the end.
    int k = NumeroBloquesCarga;
    for (std::size_t n = 1; n < Cargas.size(); ++n) {
        const RegistroCargaEsquema& c = Cargas[n];
        const bool deBarra = n <= static_cast<std::size_t>(NumeroCargasBarras);
        TPunto P1, P2;
        float angulo = 0;
        int nudo1, nudo2;
        if (deBarra) {
            const RegistroBarraEsquema& r = TablaBarras[static_cast<std::size_t>(c.Barra)];
            nudo1 = r.NudoMenor;
            nudo2 = r.NudoMayor;
            P1 = PuntoNudo(nudo1);
            P2 = PuntoNudo(nudo2);
            angulo = AnguloSegmento(P1, P2);
            // Loads other than type 1 start above those already drawn on the same bar, shifted at
            // right angles to it by the accumulated height.
            if (c.Tipo != 1) {
                const float apilado = Acumulador[static_cast<std::size_t>(c.Barra)];
                P1 = PuntoPolarEsquema(P1, angulo + 90, apilado);
                P2 = PuntoPolarEsquema(P2, angulo + 90, apilado);
            }
        } else {
            nudo1 = nudo2 = c.Barra;
            P1 = P2 = PuntoNudo(c.Barra);
        }
        if (c.Hipotesis != h) continue;
        if (c.Tipo < 0 || c.Tipo > 5) continue;  // a type without symbol draws nothing
        if (dxf) {
            ++k;
            UltimaCargaHipotesis[static_cast<std::size_t>(h)] = k;
            // The block is opened before the symbol is drawn, so the symbol's entities fall inside
            // it. Its base point is the origin, which means the symbol keeps its world coordinates
            // and an insert at (0, 0) puts it in its true place.
            f->Grupo("  0", "BLOCK");
            f->Grupo("  8", "0");
            f->Grupo("  2", "CARGA" + FormatoG(k));
            f->Grupo(" 70", "0");
            f->Grupo(" 10", "0.0");
            f->Grupo(" 20", "0.0");
        }
        // Type 0 covers the whole bar, so its length is measured between the ends. The other types
        // use the length stored with the load.
        const float L = c.Tipo == 0 ? static_cast<float>(DistanciaPuntos(P1, P2)) : c.Longitud;
        const DibujoEsquema::CargaDibujo carga{P1, c.Intensidad, c.AnguloLocal, c.Distancia, L, h, angulo};
        switch (c.Tipo) {
        case 0:
        case 2: DibujoEsquema::DibujaCargaRepartida(imagen, f, carga, ColoresEsquema, Opciones); break;
        case 1: DibujoEsquema::DibujaCargaPuntual(imagen, f, carga, ColoresEsquema, Opciones); break;
        case 3: DibujoEsquema::DibujaCargaCreciente(imagen, f, carga, ColoresEsquema, Opciones); break;
        case 4: DibujoEsquema::DibujaCargaDecreciente(imagen, f, carga, ColoresEsquema, Opciones); break;
        case 5: DibujoEsquema::DibujaMomento(imagen, f, carga, ColoresEsquema, Opciones); break;
        }
        // Raises the base for the next load on this bar. At a scale of 0.5, loads of 4 and 6 leave
        // 2 and then 5. Types 1 and 5 add no height, so they do not push later loads away.
        if (deBarra && c.Tipo != 1 && c.Tipo != 5)
            Acumulador[static_cast<std::size_t>(c.Barra)] += EscritorDXF::EscalaCargas * c.Intensidad;
        if (dxf) {
            BloqueCargaEsquema b;
            b.Nudo1 = nudo1;
            b.Nudo2 = nudo2;
            b.Barra = deBarra ? c.Barra : -9999;
            b.Tipo = c.Tipo;
            b.Hipotesis = h;
            b.Intensidad = c.Intensidad;
            // Turns the symbol's angle into a direction, with negative results brought up to zero
            // or more. For node loads angulo is 0, so CX > 0 gives 0, CX < 0 gives 180, CY > 0
            // gives 90 and CY < 0 gives 270.
            b.Angulo = angulo - c.AnguloLocal + 270;
            while (b.Angulo < 0) b.Angulo += 360;
            b.Distancia = c.Distancia;
            b.Longitud = c.Longitud;
            // Slot k matches the block named CARGA plus k, so the record can be found from the
            // number in the name.
            BloquesCarga.resize(static_cast<std::size_t>(k) + 1);
            BloquesCarga[static_cast<std::size_t>(k)] = b;
            // The attribute definitions must be written before ENDBLK, or they would fall outside
            // the block.
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Barra", static_cast<float>(b.Barra), 1);
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Tipo", static_cast<float>(b.Tipo), 1);
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Intensidad", b.Intensidad, 0);
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Angulo", b.Angulo, 1);
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Distancia", b.Distancia, 1);
            EscritorDXF::EscribeDefinicionAtributoDXF(*f, "Lap", b.Longitud, 1);
            f->Grupo("  0", "ENDBLK");
            f->Grupo("8", FormatoG(h));
        }
    }
    if (dxf) NumeroBloquesCarga = k;
}

// ------------------------------------------------------------- entries

// The structure file without its extension (only the last component's: folders may hold dots).
static std::string SinExtension(const std::string& rutaKSE)
{
    // The search for the dot starts after the last slash: "/a.b/viga.v2.kse" gives "/a.b/viga",
    // cut at the first dot of the name. With no dot, find returns npos and the whole path is kept.
    const std::size_t barra = rutaKSE.find_last_of('/');
    return rutaKSE.substr(0, rutaKSE.find('.', barra == std::string::npos ? 0 : barra + 1));
}

std::string FicheroEsquemaEstructura(const std::string& rutaKSE) { return SinExtension(rutaKSE) + "Esquema.dxf"; }

std::string OpcionesEsquemaEstructura(const std::string& rutaKSE)
{
    std::string base = SinExtension(rutaKSE);
    // Just the drawing's name has its blanks replaced. The structure path keeps them and stands in
    // quotes: "/obras/nave 1.kse" gives NP/obras/nave|1Esquema and NOMBREKSE="/obras/nave 1.kse".
    for (char& c : base)
        if (c == ' ') c = '|';
    return "HIP DXF IC  NP" + base + "Esquema  NOMBREKSE=\"" + rutaKSE + "\"";
}

// EErrorEsquema derives from std::exception, so its handler has to come first; otherwise its text
// would be shown with "Error: " in front. After a false result the schematic may hold a partly
// finished preparation, so it should be prepared again before it is drawn.
bool GeneraEsquema(TEsquema& esquema, const std::string& opciones)
{
    try {
        esquema.Prepara(CADENAS::DePalabras(opciones));
        if (esquema.Opciones.SalidaDXF) esquema.GrabaDXF(esquema.RutaDXF());
        return true;
    } catch (const EErrorEsquema& e) {
        plataforma::MuestraMensaje(e.what(), "Esquema de la Estructura y Cargas");
    } catch (const std::exception& e) {
        plataforma::MuestraMensaje(std::string("Error: ") + e.what(), "Esquema de la Estructura y Cargas");
    }
    return false;
}
