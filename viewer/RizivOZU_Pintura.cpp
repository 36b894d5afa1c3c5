// The viewer's painting of a structure: bars, joints, nodes, numbers, texts, title and marks.
#include "viewer/RizivOZU.h"
#include "viewer/RizivOZU_Ayudas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include <QtGui/QFontMetrics>

#include "model/Geometria.h"
#include "model/Configuracion.h"
#include "model/FicheroKSE.h"
#include "model/geometria/CargasViento.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"
#include "viewer/FiltroDinamicoF.h"

using plataforma::PuntoPixel;

using namespace ayudas_rizivozu;

// ---------------------------------------------------------------- painting

int TRizivOZU::TransformaColorHipotesis(int n)
{
    while (n > 9) n -= 9;
    // Hypotheses above 9 go round the nine colours again: 10 gives 1, 18 gives 9 and 19 gives 1.
    // Zero and negative numbers come back unchanged.
    return n;
}

// Opens a paint and must be paired with AcabaDibujo. The canvas is only borrowed through its
// address, so it has to outlive the pair.
void TRizivOZU::EmpiezaDibujo(plataforma::Lienzo& l, int ancho, int alto)
{
    lienzo = &l;
    anchoDibujo = ancho;
    altoDibujo = alto;
    // A view fills a great many slivers: the picture's own fast fill.
    if (auto* imagen = dynamic_cast<plataforma::LienzoImagen*>(&l)) imagen->RellenoRapido = true;
    // Both are built afresh for each paint from the current zoom limits, client rectangle and
    // viewpoint, so nothing from an earlier paint is carried over.
    mapa.emplace(DaLimitesZoom(), DaRectanguloCliente());
    proyeccion.emplace(PuntoDeVista);
}

void TRizivOZU::AcabaDibujo()
{
    // Comes before the resets, so that it still finds the canvas, the map and the projection in
    // place.
    VaciaTanda();
    proyeccion.reset();
    mapa.reset();
    // A null canvas means "no paint in progress": Paint then returns at once and AltoTitulo
    // measures with the view's own font.
    lienzo = nullptr;
}

void TRizivOZU::Pinta(plataforma::Lienzo& l, int ancho, int alto)
{
    EmpiezaDibujo(l, ancho, alto);
    Paint();
    AcabaDibujo();
}

void TRizivOZU::Paint()
{
    // A frozen view draws nothing, not even the background, so what the canvas already holds stays
    // as it is.
    if (Congelado || !lienzo) return;
    const TRectanguloPantalla r = DaRectanguloCliente();
    lienzo->pluma = plataforma::Pluma{Color(0), 1};
    lienzo->brocha = plataforma::Brocha{Color(0), plataforma::EstiloBrocha::Solido};
    if (!ModoDXF) lienzo->Rectangle(0, 0, r.Right, r.Bottom);
    if (!estructura) return;
    // Has to run before anything is drawn: bars, nodes and numbers all depend on the Activo marks
    // it leaves on the nodes.
    Filtra();
    DBeta();
    for (const auto& b : estructura->Barras) PintaBarra(*b);
    PintaNudos();
    // While the view is being turned, result diagrams and loads are left out; bars, nodes and
    // numbers are still drawn.
    if (!Girando) {
        if (MostrarTensiones) DTensiones(Hipotesis, FactorTension);
        if (MostrarEsfuerzos) DEsfuerzos(Combinacion, FactorEsfuerzo);
        if (MostrarEnvolventes) DEnvolventes(Hipotesis, FactorEsfuerzo);
    }
    if (Hipotesis > 0 && !Girando) {
        if (LeeCargasBarras()) DCargas(Hipotesis, LeeFactorCargas());
        if (LeeCargasNudos()) DCargasN(Hipotesis, LeeFactorCargas());
    }
    // Numbers and section texts over the loads: a bar's load hatching lies
    // where its text goes, and the text's opaque box keeps it readable.
    PintaNumeros();
    PintaTitulo();
    DibujaRejilla();
    PintaMarcas();
    if (!OcultarEjes) DibujaEjes();
    if (!ModoDXF && estructura->ESTRUCTURAESPACIAL && PuntoDeVista.Filtro.HayFiltro()) {
        // The funnel that says a filter hides part of the structure.
        const int x = r.Right - 18 - 5, y = 12;
        // The outline spans 18 pixels and ends 5 short of the right edge: with r.Right at 800 it
        // runs from x 777 to 795, and from y 12 to 32.
        const PuntoPixel embudo[] = {{x, y}, {x + 18, y}, {x + 11, y + 9}, {x + 11, y + 20}, {x + 7, y + 17}, {x + 7, y + 9}};
        lienzo->pluma = plataforma::Pluma{0x000000, 1};
        lienzo->brocha = plataforma::Brocha{0x00C0C0, plataforma::EstiloBrocha::Solido};
        lienzo->Polygon(embudo);
    }
    PuntoAuxiliar.X = -9999;
    if (MostrarEntidadesGraficas)
        for (const auto& l : estructura->EntidadesGraficas) Linea(Proy(l->Inicio), Proy(l->Fin), Color(10), 1);
}

// The view's display filter: which nodes are active (and so which bars show
// and can be picked). Three aligned plane nodes switch the plane filter off.
void TRizivOZU::Filtra()
{
    // Every node starts active. The similar-bars filter then rewrites all the marks, while the
    // coordinate and plane filters only take marks away. That order makes the filters combine as
    // an intersection; run later, the similar-bars step would bring back nodes the others had
    // removed.
    TTodaLaEstructura& E = *estructura;
    for (const auto& n : E.Nudos) n->Activo = 1;
    TFiltroPuntoDeVista& f = PuntoDeVista.Filtro;
    TPlano plano;
    bool conPlano = false;
    if (f.FILTRONUDOS) {
        const TNudo* a = E.NudoPorNumero(f.FILTRONUDO1);
        const TNudo* b = E.NudoPorNumero(f.FILTRONUDO2);
        const TNudo* c = E.NudoPorNumero(f.FILTRONUDO3);
        // If one of the three nodes is missing, the plane is skipped for this paint but
        // FILTRONUDOS stays on, unlike the aligned case.
        if (a && b && c) {
            const auto pos = [](const TNudo* n) { return TPunto::Con(n->X, n->Y, n->Z); };
            conPlano = PlanoTresPuntos(pos(a), pos(b), pos(c), plano) != 0;
            if (!conPlano) f.FILTRONUDOS = false;
        }
    }
    if (f.FILTROBARRASSEMEJANTES)
        if (const TBarra* modelo = E.BarraPorNumero(f.BARRASEMEJANTE)) {
            // Reached only when the model bar exists; with an unknown number the nodes all stay
            // active instead of the view going blank.
            const double L0 = modelo->Longitud();
            for (const auto& n : E.Nudos) n->Activo = 0;
            for (const auto& b : E.Barras) {
                if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
                const double L = b->Longitud();
                // Lengths within 3% of the model's pass: for a model of 5, from 4.85 to 5.15. The
                // marks go on the end nodes, not on the bar, and a node shared by several bars
                // needs just one match.
                if (L >= 0.97 * L0 && L <= 1.03 * L0) b->NudoI->Activo = b->NudoJ->Activo = 1;
            }
        }
    // One bit per axis: 1 for X, 2 for Y, 4 for Z. A value of 5 filters by X and Z, and a node
    // must pass both tests.
    const int xyz = f.FILTROCOORDENADASXYZ;
    if (xyz == 0 && !(f.FILTRONUDOS && conPlano)) return;
    for (const auto& n : E.Nudos) {
        // The limits are inclusive: with PLANOX 3 and DELTAPLANOX 0.5, nodes from X 2.5 to 3.5
        // stay active.
        if ((xyz & 1) && std::fabs(n->X - f.PLANOX) > f.DELTAPLANOX) n->Activo = 0;
        if ((xyz & 2) && std::fabs(n->Y - f.PLANOY) > f.DELTAPLANOY) n->Activo = 0;
        if ((xyz & 4) && std::fabs(n->Z - f.PLANOZ) > f.DELTAPLANOZ) n->Activo = 0;
        if (f.FILTRONUDOS && conPlano && DistanciaPuntoPlano(TPunto::Con(n->X, n->Y, n->Z), plano) > 0.1f) n->Activo = 0;
    }
}

void TRizivOZU::PintaBarra(TBarra& b)
{
    // Cleared before the test, so a bar that the filter has just hidden does not keep the mark of
    // an earlier paint.
    b.Visible = 0;
    if (!b.EsActiva()) return;
    b.Visible = 1;
    if (MostrarDeformaciones) return BarraDeformada(b);  // no hinge marks on a result shape
    if (MostrarPandeo || MostrarDinamico) return BarraModo(b);
    TPunto P1 = Proy(*b.NudoI), P2 = Proy(*b.NudoJ);
    switch (Ajustes.TipoVisualizacion) {
    case 14:
        // Timber of variable depth: a wedge from the shallow end to the deep one.
        if (b.TIPOCANTOMADERA != 0) {
            if (b.CANTOMAYORMADERA < b.CANTOMENORMADERA) DibujaRefuerzo(3, P1, P2);
            else if (b.CANTOMAYORMADERA > b.CANTOMENORMADERA) DibujaRefuerzo(3, P2, P1);
        }
        Linea(P1, P2, Color(10), 1);
        break;
    case 15: {
        // Must precede CantoSeccion, which is handed Tablas. Calling it for each bar is cheap, as
        // it returns at once when the tables are there.
        LeeTablas();
        const float alfa = AnguloVector(P1, P2);
        float h1 = b.CantoSeccion(Tablas), h2 = h1;
        if (b.TIPOCANTOMADERA != 0) {
            h1 = b.CANTOMENORMADERA * 0.001f;
            h2 = b.CANTOMAYORMADERA * 0.001f;
        }
        // Each edge lies half the depth to one side of the projected axis. A timber depth of 400
        // becomes 0.4, so the edge is 0.2 away; with different end depths the two edges are not
        // parallel.
        Linea(Polar(P1, alfa + 90, h1 / 2), Polar(P2, alfa + 90, h2 / 2), Color(10), 1);
        Linea(Polar(P1, alfa - 90, h1 / 2), Polar(P2, alfa - 90, h2 / 2), Color(10), 1);
        break;
    }
    default: Linea(P1, P2, Color(10), 1); break;
    }
    MarcaArticulaciones(b);
}

void TRizivOZU::MarcaArticulaciones(const TBarra& b)
{
    int codigo = b.ARTICULACION;
    int mascara = PuntoDeVista.Filtro.ComponentesArticulaciones;
    if (!estructura->ESTRUCTURAESPACIAL) {
        // Plane structures use 1 for a hinge at node I, 2 for node J and 3 for both. They are
        // turned into the spatial form, where 1000, 1 and 1001 say the same, and the full mask
        // keeps the component filter from hiding them.
        codigo = codigo == 1 ? 1000 : codigo == 2 ? 1 : codigo == 3 ? 1001 : 0;
        mascara = 7;
    }
    const int codigos[2] = {codigo / 1000, codigo % 1000};
    const TPunto I = TPunto::Con(b.NudoI->X, b.NudoI->Y, b.NudoI->Z);
    const TPunto J = TPunto::Con(b.NudoJ->X, b.NudoJ->Y, b.NudoJ->Z);
    const double L = b.Longitud();
    for (int k = 0; k < 2; ++k) {
        int c = codigos[k];
        if (c == 0) continue;
        // The hundreds, tens and units digits are three separate releases, matched with mask bits
        // 1, 2 and 4. For 110 the first two are set, so a mask of 4 draws no circle and a mask of
        // 2 does.
        const bool f1 = c >= 100;
        if (f1) c -= 100;
        const bool f2 = c >= 10;
        if (f2) c -= 10;
        const bool f3 = c >= 1;
        if (!((f1 && (mascara & 1)) || (f2 && (mascara & 2)) || (f3 && (mascara & 4)))) continue;
        // The circle sits a fifth of the length in from its own node, 1 along a bar of 5, so
        // hinges of bars meeting at one node do not pile up. The point is found in space and
        // projected afterwards.
        const TPunto M = k == 0 ? PuntoEnDireccion(I, J, 0.2 * L) : PuntoEnDireccion(J, I, 0.2 * L);
        // The inside takes the background of the paint's brush.
        lienzo->brocha.color = Color(0);
        CirculoEnPixels(Proy(M), Ajustes.TamanoArticulacionesBarras, Color(13), false);
    }
}

void TRizivOZU::PintaNudos()
{
    // Active bars per node, once: a fixed support turns with its single bar.
    std::unordered_map<const TNudo*, std::pair<int, const TBarra*>> activas;
    for (const auto& b : estructura->Barras)
        if (b->EsActiva())
            for (const TNudo* n : {b->NudoI, b->NudoJ}) {
                // The stored bar is simply the last one seen, so it means something only when the
                // count is 1.
                auto& a = activas[n];
                ++a.first;
                a.second = b.get();
            }
    for (const auto& n : estructura->Nudos) {
        if (!n->Activo) continue;
        // Symbols follow the node to where the result shape puts it.
        TNudo copia;
        // The shift is applied to a copy, so the structure's node keeps its real coordinates.
        copia.Copia(*n);
        const TPunto p = PosicionNudo(*n);
        copia.X = p.X, copia.Y = p.Y, copia.Z = p.Z;
        CirculoEnPixels(Proy(copia), static_cast<int>(0.5 * Ajustes.TamanoNudos), Color(11), true);
        const int c = n->TIPOCOACCION;
        if (c == 0) continue;
        // Codes 111 and 111111, with every digit set, get the fixed support symbol; other non-zero
        // codes get the slider.
        if (c != 111 && c != 111111) {
            Deslizadera(&copia, 90, estructura->ESTRUCTURAESPACIAL);
            continue;
        }
        float angulo = 90;
        const auto a = activas.find(n.get());
        if (a != activas.end() && a->second.first == 1) {
            const TBarra* b = a->second.second;
            TPunto E1 = Proy(*b->NudoI), E2 = Proy(*b->NudoJ);
            // Puts the supported end first, so the angle runs from the support along the bar. The
            // end is chosen by nearness because the copy may have been moved. With no active bar,
            // or several, the angle stays at 90.
            if (copia.Distancia(*b->NudoJ) < copia.Distancia(*b->NudoI)) std::swap(E1, E2);
            angulo = AnguloVector(E1, E2);
        }
        Empotramiento(&copia, angulo);
    }
}

void TRizivOZU::PintaNumeros()
{
    if (!LeeNumeraNudos()) return PintaTextosBarras();
    for (const auto& n : estructura->Nudos) {
        if (!n->Activo) continue;
        // Only the deformed shape moves the numbers.
        const TPunto p = MostrarDeformaciones ? n->PosicionDesplazada(Hipotesis, TipoDeformacion, FactorDeformacion)
                                              : TPunto::Con(n->X, n->Y, n->Z);
        Texto(Proy(p), Entero(n->NUMERO), Color(11, 2), Ajustes.TamanoNudos);
    }
    PintaTextosBarras();
}

void TRizivOZU::PintaTextosBarras()
{
    const bool grupos = LeeMostrarGruposBarras() && !MenuReducido;
    const bool secciones = LeeMostrarTextoSeccionesBarras();
    if (!LeeNumeraBarras() && !grupos && !secciones && !MostrarTensionesTexto) return;
    if (secciones) LeeTablas();
    for (const auto& b : estructura->Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ || !b->NudoI->Activo || !b->NudoJ->Activo) continue;
        std::string t;
        // The separator goes in only after existing text, so a label may read "12 - (3) - (85%) -
        // 200 x 400", or start at whichever part comes first.
        const auto separa = [&t] {
            if (!t.empty()) t += " - ";
        };
        if (LeeNumeraBarras()) t = b->Rotulo.empty() ? Entero(b->NUMERO) : b->Rotulo;
        if (grupos && b->GRUPO != 0) {
            separa();
            t += "(" + Entero(b->GRUPO) + ")";
        }
        if (MostrarTensionesTexto)
            if (const int v = b->MaximoPorcentajeTension(); v != 0) {
                separa();
                t += "(" + Entero(v) + "%)";
            }
        if (secciones) {
            // A zero in either dimension makes the product zero and sends the bar to the profile
            // tables; otherwise it is labelled by its own width and depth.
            if (b->ANCHO * b->CANTO == 0) {
                TTablaPerfil* tabla = Tablas ? Tablas->TablaPorNumero(b->TIPO) : nullptr;
                if (tabla && b->TAMANO >= 0 && b->TAMANO < static_cast<int>(tabla->NombrePerfil.size())) {
                    separa();
                    t += tabla->Datos.Descripcion + " " + tabla->NombrePerfil[static_cast<std::size_t>(b->TAMANO)];
                } else {
                    t = "Perf. no definido";
                }
            } else {
                separa();
                t += Entero(std::lround(b->ANCHO)) + " x " + Entero(std::lround(b->CANTO));
            }
        }
        TPunto m;
        m.PuntoMedio(Proy(*b->NudoI), Proy(*b->NudoJ));
        Texto(m, t, Color(10, 2), 0);
    }
}

std::string TRizivOZU::TextoTitulo() const
{
    const bool hipotesis = (MostrarNumeroHipotesis || MostrarDeformaciones) && Hipotesis > 0;
    const bool combinacion = (MostrarEsfuerzos || MostrarPandeo || MostrarDinamico) && Combinacion > 0;
    // An empty result means "no title", which AltoTitulo turns into a height of 0.
    if (!hipotesis && !combinacion && !MostrarTensiones) return "";
    const auto real = [](double v, int decimales) {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimales);
        std::string t(b, r.ptr);
        // "0.#": one decimal only when it is not zero.
        if (decimales == 1 && t.size() > 2 && t.substr(t.size() - 2) == ".0") t.resize(t.size() - 2);
        return t;
    };
    std::string t = "Hipótesis " + Entero(Hipotesis);
    // Deformed shapes are drawn for a combination (the results window's
    // deflection options), whose number `Hipotesis` then holds.
    if (MostrarDeformaciones) t = "Combinación " + Entero(Hipotesis);
    if (MostrarEsfuerzos || MostrarPandeo || MostrarDinamico) t = "Combinación " + Entero(Combinacion);
    if (MostrarDeformaciones || MostrarPandeo || MostrarDinamico) t += "     Deformación x" + real(FactorDeformacion, 1);
    if (MostrarTensiones) t = "Indices de tensiones (No se tienen en cuenta las comprobaciones singulares).";
    if (MostrarPandeo) t += ".    Coef. Crítico :" + real(estructura->CoeficienteCriticoPandeo(Combinacion), 2);
    if (MostrarDinamico) {
        t += ".    Periodo :";
        const double w = estructura->FrecuenciaNatural(Combinacion);
        t += w == 0 ? std::string("--") : real(1 / (w * 0.15915494309189535), 2) + " seg.";
    }
    t += ".      Estructura :" + estructura->Descripcion();
    const auto blanco = [](unsigned char c) { return c <= ' '; };
    while (!t.empty() && blanco(static_cast<unsigned char>(t.back()))) t.pop_back();
    std::size_t i = 0;
    while (i < t.size() && blanco(static_cast<unsigned char>(t[i]))) ++i;
    return ResultadosAnteriores ? AvisoResultadosAnteriores(t.substr(i)) : t.substr(i);
}

std::string AvisoResultadosAnteriores(const std::string& texto)
{
    return "Resultados anteriores a la última modificación: " + texto;
}

void TRizivOZU::FuenteTitulo(plataforma::Fuente& f) const
{
    if (!Ajustes.FuenteTexto.empty()) f.nombre = Ajustes.FuenteTexto;
    if (Ajustes.FuenteTamano > 0) f.tamano = Ajustes.FuenteTamano;
}

int TRizivOZU::AltoTitulo() const
{
    // Written on the canvas itself: a screen caption, never in a DXF file.
    if (ModoDXF || !MostrarTitulo || !estructura) return 0;
    const std::string t = TextoTitulo();
    if (t.empty()) return 0;
    if (lienzo) {
        const plataforma::Fuente antes = lienzo->fuente;
        FuenteTitulo(lienzo->fuente);
        const int alto = lienzo->TextHeight(t);
        lienzo->fuente = antes;
        return alto;
    }
    // Outside a paint: the view's own font metrics, as its paint measures them.
    plataforma::Fuente fuente;
    FuenteTitulo(fuente);
    QFont f(plataforma::AQString(fuente.nombre));
    f.setPointSize(std::max(fuente.tamano, 1));
    return QFontMetrics(f, const_cast<TRizivOZU*>(this)).height();
}

void TRizivOZU::PintaTitulo()
{
    if (AltoTitulo() == 0) return;
    const std::string t = TextoTitulo();
    lienzo->brocha = plataforma::Brocha{Color(0), plataforma::EstiloBrocha::Solido};
    FuenteTitulo(lienzo->fuente);
    lienzo->fuente.color = Color(TransformaColorHipotesis(Hipotesis), 2);
    lienzo->TextOut(0, 0, t);
}

void TRizivOZU::PintaMarcas()
{
    if (MostrarBarrasFueraNorma)
        for (const auto& b : estructura->Barras)
            if (b->EsActiva() && b->CODIGOFUERANORMA != 0) MarcaEntidad(b.get(), 0);
    if (!ListaSeleccion.empty()) {
        for (Base_Estructuras* e : ListaSeleccion) MarcaEntidad(e, 0);
    } else if (UltimaMarca.Marcada == 1) {
        Marca(nullptr, 0);
    }
    if (EntidadBaseCopia) MarcaEntidad(EntidadBaseCopia, 5);
    if (MarcarSeleccion && ModoSeleccion != 6 && !ModoDXF) {
        const TRectanguloPantalla r = DaRectanguloCliente();
        const int W = r.Right - r.Left, H = r.Bottom - r.Top;
        const int ancho = lienzo->pluma.ancho;
        lienzo->pluma.ancho = 4;
        lienzo->pluma.color = ModoSeleccion >= 0 ? 0xFF0000 : 0x0000FF;
        lienzo->pluma.modo = plataforma::ModoPluma::Copia;
        const PuntoPixel marco[] = {{2, 2}, {W - 2, 2}, {W - 2, H - 2}, {2, H - 2}, {2, 2}};
        lienzo->Polyline(marco);
        lienzo->pluma.ancho = ancho;
    }
}

void TRizivOZU::QuitaMostrarTodo()
{
    MostrarBarrasFueraNorma = false;
    PonMostrarBetaBarras(false);
    PonCargasBarras(false);
    PonCargasNudos(false);
    PonMostrarGruposBarras(false);
    PonNumeraBarras(false);
    PonNumeraNudos(false);
    PonMostrarTextoSeccionesBarras(false);
    MostrarNumeroHipotesis = false;
    Ajustes.EspaciadoRejilla = 0;
    Ajustes.MostrarRejilla = false;
    Ajustes.TipoVisualizacion = 13;
}

void TRizivOZU::LeeTablas()
{
    if (Tablas) return;
    tablasPropias = std::make_unique<TTodasLasTablas>(DISPBBB().DirectorioTablas());
    tablasPropias->BuscaTablas();
    Tablas = tablasPropias.get();
}
