// The structure viewer control: projection, zoom, painting and symbols.
#include "viewer/RizivOZU.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "model/Geometria.h"
#include "model/geometria/CargasViento.h"

using plataforma::PuntoPixel;

namespace {

TPunto P(const TNudo& n, const TPUNTODEVISTA& v)
{
    TPunto s;
    ProyectaNudo(&n, s, v);
    return s;
}

TPunto PP(const TPunto& p, const TPUNTODEVISTA& v)
{
    TPunto s;
    ProyectaPunto(p, s, v);
    return s;
}

// A drawing-space point at distance d from p in the direction a (degrees).
TPunto Polar(const TPunto& p, float a, double d) { return PuntoPolar(p, d, a); }

TPunto SinZ(TPunto p)
{
    p.Z = 0.0;
    return p;
}

// DXF reals: six decimals and a point whatever the locale ("%f").
std::string RealDXF(double v)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

std::string Entero(long long v) { return std::to_string(v); }

}  // namespace

TRizivOZU::TRizivOZU(QWidget* padre) : plataforma::ControlLienzo(padre) { Limites(); }

TRizivOZU::~TRizivOZU() = default;

// ---------------------------------------------------------------- structure

void TRizivOZU::AsignaEstructura(TTodaLaEstructura* e)
{
    propia.reset();
    estructura = e;
    InicializaZooms();
    Limites();
    Invalida();
}

int TRizivOZU::AsignaNombreFichero(const std::filesystem::path& nombre)
{
    auto nueva = std::make_unique<TTodaLaEstructura>();
    const int r = nueva->LeeResultados(nombre);
    estructura = nueva.get();
    propia = std::move(nueva);
    InicializaZooms();
    Limites();
    Invalida();
    return r;
}

// ---------------------------------------------------------------- projection

void TRizivOZU::Limites()
{
    double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
    const auto amplia = [&](const TPunto& p) {
        x1 = std::min(x1, p.X);
        y1 = std::min(y1, p.Y);
        x2 = std::max(x2, p.X);
        y2 = std::max(y2, p.Y);
    };
    TTodaLaEstructura* E = estructura;
    if (E && MostrarEntidadesGraficas)
        for (const auto& l : E->EntidadesGraficas) {
            amplia(PP(l->Inicio, PuntoDeVista));
            amplia(PP(l->Fin, PuntoDeVista));
        }
    if (!E || E->TotalNudos() == 0) {
        x1 = -1, y1 = -1, x2 = 50, y2 = 20;
    } else {
        for (const auto& n : E->Nudos) n->Activo = 0;
        for (const auto& b : E->Barras)
            if (b->ANULA == 0) {
                if (b->NudoI) b->NudoI->Activo = 1;
                if (b->NudoJ) b->NudoJ->Activo = 1;
            }
        const bool hayActivo = std::any_of(E->Nudos.begin(), E->Nudos.end(), [](const auto& n) { return n->Activo; });
        for (const auto& n : E->Nudos)
            if (n->Activo || !hayActivo) amplia(P(*n, PuntoDeVista));
    }
    const double dx = (x2 - x1) * 0.1, dy = (y2 - y1) * 0.1;
    MinX = static_cast<float>(x1 - dx);
    MinY = static_cast<float>(y1 - dy);
    MaxX = static_cast<float>(x2 + dx);
    MaxY = static_cast<float>(y2 + dy);
}

TLIMITESZOOM& TRizivOZU::AjustaEscala(TLIMITESZOOM& w) const
{
    const TRectanguloPantalla r = DaRectanguloCliente();
    const double W = r.Right - r.Left, H = r.Bottom - r.Top;
    double a = w.MAXX - w.MINX;
    if (a == 0.0) a = 1.0;
    double c = w.MAXY - w.MINY;
    if (c == 0.0) c = 1.0;
    double sx = W / a, sy = H / c;
    if (sx == 0.0) sx = 1.0;
    if (sy == 0.0) sy = 1.0;
    const double s = std::min(sx, sy);
    const double cx = (w.MINX + w.MAXX) / 2.0, cy = (w.MINY + w.MAXY) / 2.0;
    const double medioAlto = (sy * c / s) / 2.0, medioAncho = (sx * a / s) / 2.0;
    w.MINY = static_cast<float>(cy - medioAlto);
    w.MAXY = static_cast<float>(cy + medioAlto);
    w.MINX = static_cast<float>(cx - medioAncho);
    w.MAXX = static_cast<float>(cx + medioAncho);
    return w;
}

TLIMITESZOOM TRizivOZU::DaLimitesZoom() const
{
    TLIMITESZOOM w{MinX, MinY, MaxX, MaxY, Ajustes.Escala};
    if (Ajustes.Escala) AjustaEscala(w);
    if (w.MINX == w.MAXX) w.MAXX = w.MINX + 1;
    if (w.MINY == w.MAXY) w.MAXY = w.MINY + 1;
    return w;
}

void TRizivOZU::AlmacenaZoom(std::unique_ptr<TPUNTODEVISTA> v)
{
    if (!v) {
        v = std::make_unique<TPUNTODEVISTA>(PuntoDeVista);
        v->Ventana = TLIMITESZOOM{MinX, MinY, MaxX, MaxY, Ajustes.Escala};
    }
    ListaZooms.push_back(std::move(v));
}

void TRizivOZU::ZoomAnterior()
{
    if (ListaZooms.empty()) return;
    PuntoDeVista = *ListaZooms.back();
    MinX = PuntoDeVista.Ventana.MINX;
    MinY = PuntoDeVista.Ventana.MINY;
    MaxX = PuntoDeVista.Ventana.MAXX;
    MaxY = PuntoDeVista.Ventana.MAXY;
    ListaZooms.pop_back();
    Invalida();
}

void TRizivOZU::ZoomLimites(bool almacena)
{
    if (almacena) AlmacenaZoom();
    Limites();
    Invalida();
}

void TRizivOZU::ZoomX(float factor)
{
    if (factor == 0.0f) return;
    AlmacenaZoom();
    const float cx = (MinX + MaxX) / 2, cy = (MinY + MaxY) / 2;
    const float medioAncho = (MaxX - MinX) / factor / 2, medioAlto = (MaxY - MinY) / factor / 2;
    MinX = cx - medioAncho;
    MaxX = cx + medioAncho;
    MinY = cy - medioAlto;
    MaxY = cy + medioAlto;
    Invalida();
}

void TRizivOZU::Arrastre(TPunto d)
{
    MinX += static_cast<float>(d.X);
    MaxX += static_cast<float>(d.X);
    MinY += static_cast<float>(d.Y);
    MaxY += static_cast<float>(d.Y);
}

TPunto& TRizivOZU::DaCoordenadasPantalla(TPunto& p) const
{
    TPunto s;
    ConviertePantallaAPunto(DaLimitesZoom(), p, &PuntoDeVista, s, DaRectanguloCliente());
    return p;
}

TRectanguloPantalla TRizivOZU::DaRectanguloCliente() const
{
    if (lienzo) return {0, 0, anchoDibujo, altoDibujo};
    return {0, 0, width(), height()};
}

// ---------------------------------------------------------------- mouse

void TRizivOZU::RatonPulsado(plataforma::BotonRaton, int teclas, int x, int y)
{
    const int ctrlAlt = plataforma::TeclaControl | plataforma::TeclaAlt;
    if (estructura && estructura->TotalNudos() > 0 && estructura->ESTRUCTURAESPACIAL && (teclas & ctrlAlt) == ctrlAlt) {
        InicioGiroX = x;
        InicioGiroY = y;
        Girando = true;
        RotXInicial = PuntoDeVista.ROTX;
        RotYInicial = PuntoDeVista.ROTY;
        RotZInicial = PuntoDeVista.ROTZ;
    }
}

void TRizivOZU::RatonMovido(int, int x, int y)
{
    if (Girando) {
        // One degree per pixel.
        PuntoDeVista.ROTX = RotXInicial - static_cast<float>(y - InicioGiroY);
        PuntoDeVista.ROTY = RotYInicial + static_cast<float>(x - InicioGiroX);
        PuntoDeVista.ROTZ = RotZInicial;
        PuntoDeVista.CABALLERA = false;
        ZoomLimites(false);
        return;
    }
    // The wheel reaches only the control that has the focus.
    if (ConZoomDinamico && !TieneFoco()) TomaFoco();
}

void TRizivOZU::RatonSoltado(plataforma::BotonRaton, int, int, int)
{
    if (!Girando) return;
    Girando = false;
    Invalida();
}

bool TRizivOZU::Rueda(int, int delta)
{
    if (!ConZoomDinamico) return false;
    if (!estructura || estructura->TotalNudos() == 0 || delta == 0) return true;
    // One step per wheel message, whatever its size.
    ZoomX(delta > 0 ? 1.1f : 1.0f / 1.1f);
    Invalida();
    return true;
}

// ---------------------------------------------------------------- primitives

TColor TRizivOZU::Color(int entrada, int cual) const
{
    const TParColores& c = Ajustes.Colores[static_cast<std::size_t>(entrada)];
    return cual == 1 ? c.Color1 : c.Color2;
}

PuntoPixel TRizivOZU::Pixel(TPunto p) const
{
    TPunto s;
    ConviertePuntoAPantalla(DaLimitesZoom(), p, s, DaRectanguloCliente());
    // Truncated toward zero, never rounded.
    return {static_cast<int>(p.X), static_cast<int>(p.Y)};
}

void TRizivOZU::AnadeDXF(std::initializer_list<std::string> lineas)
{
    LineasDXF.insert(LineasDXF.end(), lineas.begin(), lineas.end());
}

void TRizivOZU::LineaDXF(TPunto a, TPunto b, TColor color)
{
    AnadeDXF({"  0", "LINE", "  8", "CAPACOLOR" + Entero(color), " 10", RealDXF(a.X), " 20", RealDXF(a.Y), " 11",
              RealDXF(b.X), " 21", RealDXF(b.Y)});
}

void TRizivOZU::Linea(TPunto a, TPunto b, TColor color, int ancho)
{
    if (ModoDXF) return LineaDXF(a, b, color);
    lienzo->pluma.color = color;
    lienzo->pluma.ancho = ancho;
    const PuntoPixel pa = Pixel(a), pb = Pixel(b);
    lienzo->MoveTo(pa.x, pa.y);
    lienzo->LineTo(pb.x, pb.y);
}

void TRizivOZU::Trapecio(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    if (ModoDXF) {
        AnadeDXF({"  0", "SOLID", "  8", "TRAPECIO", " 10", RealDXF(p1.X), " 20", RealDXF(p1.Y), " 11", RealDXF(p2.X),
                  " 21", RealDXF(p2.Y), " 12", RealDXF(p3.X), " 22", RealDXF(p3.Y), " 13", RealDXF(p4.X), " 23",
                  RealDXF(p4.Y)});
        return;
    }
    lienzo->pluma.color = color;
    lienzo->brocha.color = color;
    lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
    const PuntoPixel v[4] = {Pixel(p1), Pixel(p2), Pixel(p4), Pixel(p3)};
    lienzo->Polygon(v);
}

void TRizivOZU::CirculoEnPixels(TPunto centro, int radio, TColor color, bool relleno)
{
    if (ModoDXF) return;
    if (radio == 0) radio = 1;
    lienzo->pluma.color = color;
    if (relleno) lienzo->brocha.color = color;
    const PuntoPixel c = Pixel(centro);
    lienzo->Ellipse(c.x - radio, c.y - radio, c.x + radio, c.y + radio);
}

void TRizivOZU::TextoPixels(PuntoPixel p, const std::string& texto, TColor color, int separacion)
{
    // Opaque text on the background colour, centred above the point.
    lienzo->brocha.color = Color(0);
    lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
    if (!Ajustes.FuenteTexto.empty()) lienzo->fuente.nombre = Ajustes.FuenteTexto;
    if (Ajustes.FuenteTamano > 0) lienzo->fuente.tamano = Ajustes.FuenteTamano;
    lienzo->fuente.color = color;
    const int x = static_cast<int>(p.x - 0.5 * lienzo->TextWidth(texto));
    const int y = p.y - (lienzo->TextHeight(texto) + separacion / 2 + 1);
    lienzo->TextOut(x, y, texto);
}

void TRizivOZU::Texto(TPunto p, const std::string& texto, TColor color, int separacion)
{
    if (ModoDXF) {
        AnadeDXF({"  0", "TEXT", "  8", "TEXTOS", " 10", RealDXF(p.X), " 20", RealDXF(p.Y), " 40", RealDXF(0.3),
                  " 50", RealDXF(0.0), "  1", texto});
        return;
    }
    TextoPixels(Pixel(p), texto, color, separacion);
}

void TRizivOZU::Flecha(TPunto a, TPunto b, TColor color)
{
    const float angulo = AnguloVector(a, b);
    const float L = DistanciaEntrePuntos(a, b);
    a = SinZ(a);
    Linea(a, Polar(a, angulo, L), color, 1);
    Linea(a, Polar(a, angulo + 11.25f, L / 4), color, 1);
    Linea(a, Polar(a, angulo - 11.25f, L / 4), color, 1);
}

void TRizivOZU::PuntaFlecha(TPunto punta, float angulo, float longitud, TColor color)
{
    Linea(punta, Polar(punta, angulo + 90 + 11.25f, longitud / 4), color, 1);
    Linea(punta, Polar(punta, angulo + 90 - 11.25f, longitud / 4), color, 1);
}

void TRizivOZU::Flecha(TPunto punta, float angulo, float longitud, TColor color)
{
    punta = SinZ(punta);
    const TPunto cola = Polar(punta, angulo + 90, longitud);
    PuntaFlecha(punta, angulo, longitud, color);
    Linea(punta, cola, color, 1);
}

void TRizivOZU::Rectangulo(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    Linea(p1, p2, color, 1);
    Linea(p2, p3, color, 1);
    Linea(p3, p4, color, 1);
    Linea(p4, p1, color, 1);
}

namespace {
// Corners A, B, C, D of the shapes built from an origin, an angle, a length,
// a width and a tilt; 'forma' 0 rectangle, 1 rising triangle, 2 falling one.
void Esquinas(int forma, TPunto o, float alfa, float L, float W, float beta, TPunto v[4])
{
    const TPunto A = SinZ(o), B = Polar(A, alfa, L);
    const float gamma = alfa + 90 - beta;
    v[0] = A;
    v[1] = B;
    v[2] = forma == 2 ? B : Polar(B, gamma, W);
    v[3] = forma == 1 ? A : Polar(A, gamma, W);
}
}  // namespace

void TRizivOZU::Rectangulo(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    TPunto v[4];
    Esquinas(0, o, angulo, longitud, ancho, inclinacion, v);
    Rectangulo(v[0], v[1], v[2], v[3], color);
    contorno.Tipo = 0;
    for (int i = 0; i < 4; ++i) contorno.Vertices[i + 1] = v[i];
}

namespace {
// Lines A–B, B–C, D–C, D–A of a triangle (one side of zero length) and its outline.
template <class Visor>
void Triangulo(Visor& v, int forma, TPunto o, float angulo, float longitud, float ancho, TColor color,
               float inclinacion, TCuadrilatero& contorno)
{
    TPunto e[4];
    Esquinas(forma, o, angulo, longitud, ancho, inclinacion, e);
    v.Linea(e[0], e[1], color, 1);
    v.Linea(e[1], e[2], color, 1);
    v.Linea(e[3], e[2], color, 1);
    v.Linea(e[3], e[0], color, 1);
    contorno.Tipo = 0;
    for (int i = 0; i < 4; ++i) contorno.Vertices[i + 1] = e[i];
}
}  // namespace

void TRizivOZU::TrianguloI(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    Triangulo(*this, 1, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::TrianguloD(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    Triangulo(*this, 2, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::Arco(TPunto centro, float radio, float inicio, float fin, TColor color)
{
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    const PuntoPixel s = Pixel(Polar(centro, inicio, 10.0 * radio));
    const PuntoPixel e = Pixel(Polar(centro, fin, 10.0 * radio));
    lienzo->pluma.color = color;
    lienzo->Arc(a.x, b.y, b.x, a.y, s.x, s.y, e.x, e.y);
}

void TRizivOZU::Circulo(TPunto centro, float radio, TColor color)
{
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    lienzo->brocha.color = Color(0);
    lienzo->pluma.color = color;
    lienzo->Ellipse(a.x, b.y, b.x, a.y);
}

// ---------------------------------------------------------------- symbols

void TRizivOZU::Empotramiento(const TNudo* nudo, float angulo)
{
    const float F = Ajustes.FactorCoacciones;
    const TColor c = Color(14);
    const TPunto p = P(*nudo, PuntoDeVista);
    Linea(GiraPuntoAlrededorDe(Polar(p, 90, 0.5 * F), p, angulo), GiraPuntoAlrededorDe(Polar(p, -90, 0.5 * F), p, angulo),
          c, 1);
    // Three hatch strokes at −0.3 F, 0 and 0.3 F along the wall.
    for (float s = -0.3f * F; s <= 0.31f * F; s += 0.3f * F) {
        const TPunto Q = Polar(p, s >= 0 ? 90 : -90, std::fabs(s));
        const TPunto R = Polar(Q, 135, 0.2 * F);
        Linea(GiraPuntoAlrededorDe(Q, p, angulo), GiraPuntoAlrededorDe(R, p, angulo), c, 1);
    }
}

void TRizivOZU::Deslizadera(const TNudo* nudo, float angulo, bool espacial)
{
    int c = nudo->TIPOCOACCION;
    const float F = Ajustes.FactorCoacciones;
    const TColor color = Color(14);
    const float q = 0.04f * F;
    const TPunto p = P(*nudo, PuntoDeVista);
    float d = 0;
    if (c == 100 || c == 101) d = 90;
    if (c == 2) {
        d = 45;
        c = 100;
    }
    const double e = q + 0.433;
    const float phi = static_cast<float>(std::atan(0.15 / e) * 180.0 / std::numbers::pi);
    const auto gira = [&](const TPunto& x) { return GiraPuntoAlrededorDe(x, p, angulo); };
    const TPunto A = gira(Polar(p, d + 210, 0.5 * F)), B = gira(Polar(p, d + 150, 0.5 * F));
    const double r = F * e / std::cos(phi * std::numbers::pi / 180.0);
    const TPunto R1 = gira(Polar(p, d + 180 - phi, r)), R2 = gira(Polar(p, d + 180, F * e)),
                 R3 = gira(Polar(p, d + 180 + phi, r));
    Linea(p, A, color, 1);
    Linea(A, B, color, 1);
    Linea(B, p, color, 1);
    const bool articulado = espacial ? c / 1000 == 111 : c == 110;
    if (!articulado) {
        Circulo(R1, F * q, color);
        Circulo(R2, F * q, color);
        Circulo(R3, F * q, color);
    }
    if (c == 10 || c == 100) Circulo(p, F * q, color);
}

void TRizivOZU::DibujaEjes()
{
    const TRectanguloPantalla r = DaRectanguloCliente();
    const TPunto cero = TPunto::Con(0, 0, 0);
    const PuntoPixel o = Pixel(PP(cero, PuntoDeVista));
    double e2 = 0;
    for (const TPunto u : {TPunto::Con(1, 0, 0), TPunto::Con(0, 1, 0), TPunto::Con(0, 0, 1)}) {
        const PuntoPixel q = Pixel(PP(u, PuntoDeVista));
        e2 += double(q.x - o.x) * (q.x - o.x) + double(q.y - o.y) * (q.y - o.y);
    }
    const double e = std::sqrt(e2);
    const double L = e == 0.0 ? 1.0 : 50.0 / e;
    TPunto O = TPunto::Con(50, r.Bottom - r.Top - 40, 0);
    DaCoordenadasPantalla(O);
    const auto en = [&](double x, double y, double z) {
        TPunto q = PP(TPunto::Con(x, y, z), PuntoDeVista);
        q.X += O.X;
        q.Y += O.Y;
        return q;
    };
    const bool espacial = estructura && estructura->ESTRUCTURAESPACIAL;
    struct Eje {
        double x, y, z;
        const char* letra;
    };
    for (const Eje& k : {Eje{1, 0, 0, "X"}, Eje{0, 1, 0, "Y"}, Eje{0, 0, 1, "Z"}}) {
        if (k.z != 0 && !espacial) break;
        Linea(en(0, 0, 0), en(k.x * L, k.y * L, k.z * L), Color(11), 1);
        Texto(en(1.2 * k.x * L, 1.2 * k.y * L, 1.2 * k.z * L), k.letra, Color(11, 2), 0);
    }
}

// ---------------------------------------------------------------- painting

int TRizivOZU::TransformaColorHipotesis(int n)
{
    while (n > 9) n -= 9;
    return n;
}

void TRizivOZU::Pinta(plataforma::Lienzo& l, int ancho, int alto)
{
    lienzo = &l;
    anchoDibujo = ancho;
    altoDibujo = alto;
    Paint();
    lienzo = nullptr;
}

void TRizivOZU::Paint()
{
    if (Congelado || !lienzo) return;
    const TRectanguloPantalla r = DaRectanguloCliente();
    lienzo->pluma = plataforma::Pluma{Color(0), 1};
    lienzo->brocha = plataforma::Brocha{Color(0), plataforma::EstiloBrocha::Solido};
    if (!ModoDXF) lienzo->Rectangle(0, 0, r.Right, r.Bottom);
    if (!estructura) return;
    for (const auto& n : estructura->Nudos) n->Activo = 1;
    PintaBarras();
    PintaNudos();
    if (!Girando) {
        if (MostrarTensiones) DTensiones(Hipotesis, FactorTension);
        if (MostrarEsfuerzos) DEsfuerzos(Combinacion, FactorEsfuerzo);
        if (MostrarEnvolventes) DEnvolventes(Hipotesis, FactorEsfuerzo);
    }
    PintaNumeros();
    if (Hipotesis > 0 && !Girando) {
        if (MostrarCargasBarras) DCargas(Hipotesis, LeeFactorCargas());
        if (MostrarCargasNudos) DCargasN(Hipotesis, LeeFactorCargas());
    }
    if (!OcultarEjes) DibujaEjes();
    if (MostrarEntidadesGraficas)
        for (const auto& l : estructura->EntidadesGraficas)
            Linea(PP(l->Inicio, PuntoDeVista), PP(l->Fin, PuntoDeVista), Color(10), 1);
}

void TRizivOZU::PintaBarras()
{
    for (const auto& b : estructura->Barras) {
        b->Visible = 0;
        if (!b->EsActiva() || !b->NudoI->Activo || !b->NudoJ->Activo) continue;
        b->Visible = 1;
        if (MostrarDeformaciones) {
            BarraDeformada(*b);
            continue;  // no hinge marks on a result shape
        }
        Linea(P(*b->NudoI, PuntoDeVista), P(*b->NudoJ, PuntoDeVista), Color(10), 1);
        MarcaArticulaciones(*b);
    }
}

void TRizivOZU::MarcaArticulaciones(const TBarra& b)
{
    int codigo = b.ARTICULACION;
    int mascara = PuntoDeVista.Filtro.ComponentesArticulaciones;
    if (!estructura->ESTRUCTURAESPACIAL) {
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
        const bool f1 = c >= 100;
        if (f1) c -= 100;
        const bool f2 = c >= 10;
        if (f2) c -= 10;
        const bool f3 = c >= 1;
        if (!((f1 && (mascara & 1)) || (f2 && (mascara & 2)) || (f3 && (mascara & 4)))) continue;
        const TPunto M = k == 0 ? PuntoEnDireccion(I, J, 0.2 * L) : PuntoEnDireccion(J, I, 0.2 * L);
        CirculoEnPixels(PP(M, PuntoDeVista), Ajustes.TamanoArticulacionesBarras, Color(13), false);
    }
}

void TRizivOZU::PintaNudos()
{
    for (const auto& n : estructura->Nudos) {
        if (!n->Activo) continue;
        // Symbols follow the node to where the result shape puts it.
        TNudo copia;
        copia.Copia(*n);
        const TPunto p = PosicionNudo(*n);
        copia.X = p.X, copia.Y = p.Y, copia.Z = p.Z;
        CirculoEnPixels(P(copia, PuntoDeVista), static_cast<int>(0.5 * Ajustes.TamanoNudos), Color(11), true);
        const int c = n->TIPOCOACCION;
        if (c == 0) continue;
        if (c != 111 && c != 111111) {
            Deslizadera(&copia, 90, estructura->ESTRUCTURAESPACIAL);
            continue;
        }
        float angulo = 90;
        // A single active bar at the node turns the wall across it.
        std::vector<const TBarra*> activas;
        for (int i : BarrasDelNudo(*n, *estructura))
            if (estructura->Barra(i)->EsActiva()) activas.push_back(estructura->Barra(i));
        if (activas.size() == 1) {
            const TBarra* b = activas[0];
            TPunto E1 = P(*b->NudoI, PuntoDeVista), E2 = P(*b->NudoJ, PuntoDeVista);
            if (n->Distancia(*b->NudoJ) < n->Distancia(*b->NudoI)) std::swap(E1, E2);
            angulo = AnguloVector(E1, E2);
        }
        Empotramiento(&copia, angulo);
    }
}

void TRizivOZU::PintaNumeros()
{
    if (MostrarNumeracionNudos)
        for (const auto& n : estructura->Nudos)
            if (n->Activo) Texto(PP(PosicionNudo(*n), PuntoDeVista), Entero(n->NUMERO), Color(11, 2), Ajustes.TamanoNudos);
    if (!MostrarNumeracionBarras) return;
    for (const auto& b : estructura->Barras) {
        if (b->ANULA != 0 || !b->NudoI || !b->NudoJ || !b->NudoI->Activo || !b->NudoJ->Activo) continue;
        TPunto m;
        m.PuntoMedio(P(*b->NudoI, PuntoDeVista), P(*b->NudoJ, PuntoDeVista));
        Texto(m, b->Rotulo.empty() ? Entero(b->NUMERO) : b->Rotulo, Color(10, 2), 0);
    }
}
