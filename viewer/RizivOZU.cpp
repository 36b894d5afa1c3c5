// The structure viewer control: projection, zoom, painting and symbols.
#include "viewer/RizivOZU.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "model/Geometria.h"
#include "model/Configuracion.h"
#include "model/FicheroKSE.h"
#include "model/geometria/CargasViento.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/FiltroDinamicoF.h"

using plataforma::PuntoPixel;

namespace {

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

TRizivOZU::TRizivOZU(QWidget* padre, VarianteVisor variante)
    : plataforma::ControlLienzo(padre),
      Variante(variante),
      Ajustes(variante == VarianteVisor::Control ? TTrazelRizivOZU(TTrazelRizivOZU::SinRegistro{}) : TTrazelRizivOZU())
{
    CreaMenu();
    if (Variante == VarianteVisor::Programa) {
        Limites();
        return;
    }
    // The control's build starts from fixed settings and an empty window.
    Ajustes.TamanoNudos = 4;
    Ajustes.TamanoArticulacionesBarras = 4;
    Ajustes.Colores[0].Color1 = 16777215;
    Ajustes.Colores[10] = {16711680, 0};
    Ajustes.Colores[11] = {255, 0};
    Ajustes.Colores[13].Color1 = 0;
    Ajustes.Colores[14].Color1 = 255;
    Ajustes.FactorCoacciones = 1;
    Ajustes.FactorCargas = 5;
}

TRizivOZU::~TRizivOZU()
{
    // An open filter form goes with the control, without reporting back to it.
    if (FiltroDinamico) {
        FiltroDinamico->disconnect(this);
        delete FiltroDinamico;
    }
}

// ---------------------------------------------------------------- structure

void TRizivOZU::AsignaEstructura(TTodaLaEstructura* e)
{
    // Null lets go of the owner's structure (its windows do so before they
    // free it): an empty structure of the viewer's own takes its place, so
    // that nothing freed is ever drawn. The previous views stay.
    if (!e) {
        if (propia) return;
        propia = std::make_unique<TTodaLaEstructura>();
        estructura = propia.get();
        Limites();
        Invalida();
        return;
    }
    propia.reset();
    estructura = e;
    Limites();
    Invalida();
}

namespace {

// A results name ("obra.RFI", the extension in any case) stands for the
// structure file beside it, read with its results.
bool EsNombreResultados(const std::filesystem::path& nombre)
{
    return plataforma::AMayusculas(nombre.extension().string()) == ".RFI";
}

}  // namespace

int TRizivOZU::AsignaNombreFichero(const std::filesystem::path& nombre)
{
    // A name that names no file changes nothing; nor does a results file
    // without its structure beside it.
    std::error_code ec;
    if (!nombre.empty() && !std::filesystem::is_regular_file(nombre, ec)) return 1;
    const bool resultados = !nombre.empty() && EsNombreResultados(nombre);
    const std::filesystem::path fichero = resultados ? FicheroConExtension(nombre, ".kse") : nombre;
    if (resultados && fichero.empty()) return 1;
    if (!nombre.empty()) NombreFichero = fichero.string();
    auto nueva = std::make_unique<TTodaLaEstructura>();
    nueva->SoloGeometria = SoloGeometria;
    // The control's build reads a structure name alone; the program's reads
    // the results beside it too.
    const bool conResultados = resultados || Variante == VarianteVisor::Programa;
    const int r = fichero.empty() ? 0 : conResultados ? nueva->LeeResultados(fichero) : nueva->LeeFichero(fichero);
    nueva->SoloGeometria = false;
    estructura = nueva.get();
    propia = std::move(nueva);
    InicializaZooms();
    Limites();
    Invalida();
    return r;
}

bool TRizivOZU::LoadFromFile(const std::string& nombre)
{
    SoloGeometria = true;
    bool conNudos = false;
    try {
        AsignaNombreFichero(std::filesystem::path(nombre));
        // A results name keeps the structure name it stood for.
        if (!EsNombreResultados(std::filesystem::path(nombre))) NombreFichero = nombre;
        conNudos = estructura && estructura->TotalNudos() > 0;
    } catch (...) {
        conNudos = false;
    }
    SoloGeometria = false;
    return conNudos;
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
    // The control's build fits every node and no graphic entity.
    const bool control = Variante == VarianteVisor::Control;
    if (E && MostrarEntidadesGraficas && !control)
        for (const auto& l : E->EntidadesGraficas) {
            amplia(Proy(l->Inicio));
            amplia(Proy(l->Fin));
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
            if (n->Activo || !hayActivo || control) {
                const TPunto p = Proy(*n);
                amplia(p);
                // A footing is drawn 1 deep under its support, up to 1.55 to either side.
                if ((n->TIPOCOACCION == 111 || n->TIPOCOACCION == 110) && ZapataDe(*n)) {
                    amplia(Polar(Polar(p, 270, 1), 180, 1.55));
                    amplia(Polar(p, 0, 1.55));
                }
            }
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

void TRizivOZU::RatonPulsado(plataforma::BotonRaton boton, int teclas, int x, int y)
{
    RatonX = x;
    RatonY = y;
    const int ctrlAlt = plataforma::TeclaControl | plataforma::TeclaAlt;
    if (estructura && estructura->TotalNudos() > 0 && estructura->ESTRUCTURAESPACIAL && (teclas & ctrlAlt) == ctrlAlt) {
        InicioGiroX = x;
        InicioGiroY = y;
        Girando = true;
        RotXInicial = PuntoDeVista.ROTX;
        RotYInicial = PuntoDeVista.ROTY;
        RotZInicial = PuntoDeVista.ROTZ;
    }
    if (!FiltroDinamico) {
        if (OnMouseDown) OnMouseDown(*this, boton, teclas, x, y);
        return;
    }
    // While the filter form is open the presses pick its plane nodes.
    if (FiltroDinamico->Seleccionando)
        if (TNudo* n = NudoPorCoordenadas(x, y)) FiltroDinamico->AsignaNudo(n);
}

void TRizivOZU::DobleClic()
{
    if (Variante == VarianteVisor::Control || !estructura || estructura->TotalNudos() == 0 ||
        !estructura->ESTRUCTURAESPACIAL) {
        if (OnDblClick) OnDblClick(*this);
        return;
    }
    if (FiltroDinamico) return;
    int posicion = 0;
    const TBarra* barra = BarraPorCoordenadas(RatonX, RatonY, posicion);
    if (!barra) return;
    // No nested loop waits for the form: its end calls TerminaFiltro, so the
    // control may be closed or destroyed while the form is open.
    FiltroDinamico = new TFiltroDinamicoFormulario(PuntoDeVista, this, barra);
    connect(FiltroDinamico, &QDialog::finished, this, [this](int r) { TerminaFiltro(r); });
    connect(FiltroDinamico, &QObject::destroyed, this, [this](QObject* f) {
        if (f == FiltroDinamico) FiltroDinamico = nullptr;
    });
    const QPoint cursor = mapToGlobal(QPoint(RatonX, RatonY));
    FiltroDinamico->MuestraJuntoA(cursor.x(), cursor.y());
}

void TRizivOZU::TerminaFiltro(int resultado)
{
    TFiltroDinamicoFormulario* f = FiltroDinamico;
    if (!f) return;
    FiltroDinamico = nullptr;
    // Only the filter is the form's: a turn or zoom made meanwhile stays.
    if (resultado == plataforma::mrOk) {
        PuntoDeVista.Filtro = f->PuntoDeVista.Filtro;
        Invalida();
    }
    // The form is still inside its button's click: it goes once that returns.
    f->disconnect(this);
    f->deleteLater();
}

void TRizivOZU::RatonMovido(int, int x, int y)
{
    RatonX = x;
    RatonY = y;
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

void TRizivOZU::RatonSoltado(plataforma::BotonRaton boton, int, int x, int y)
{
    if (boton == plataforma::BotonRaton::Izquierdo && x >= 0 && y >= 0 && x < width() && y < height() && OnClick)
        OnClick(*this);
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
    const PuntoPixel pa = Pixel(a), pb = Pixel(b);
    if (tandasAbiertas > 0 && ancho == 1) return LineaEnTanda(pa, pb, color);
    VaciaTanda();
    lienzo->pluma.color = color;
    lienzo->pluma.ancho = ancho;
    lienzo->MoveTo(pa.x, pa.y);
    lienzo->LineTo(pb.x, pb.y);
}

void TRizivOZU::LineaEnTanda(PuntoPixel a, PuntoPixel b, TColor color)
{
    PreparaTanda(color);
    tanda.push_back(a);
    tanda.push_back(b);
}

void TRizivOZU::PreparaTanda(TColor color)
{
    if (!tanda.empty() && (color != colorTanda || tanda.size() >= kTandaMaxima)) VaciaTanda();
    colorTanda = color;
}

void TRizivOZU::VaciaTanda()
{
    if (tanda.empty()) return;
    lienzo->pluma.color = colorTanda;
    lienzo->pluma.ancho = 1;
    lienzo->Segmentos(tanda);
    tanda.clear();
}

void TRizivOZU::Trapecio(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    if (ModoDXF) {
        AnadeDXF({"  0", "SOLID", "  8", "TRAPECIO", " 10", RealDXF(p1.X), " 20", RealDXF(p1.Y), " 11", RealDXF(p2.X),
                  " 21", RealDXF(p2.Y), " 12", RealDXF(p3.X), " 22", RealDXF(p3.Y), " 13", RealDXF(p4.X), " 23",
                  RealDXF(p4.Y)});
        return;
    }
    const PuntoPixel v[4] = {Pixel(p1), Pixel(p2), Pixel(p4), Pixel(p3)};
    TrapecioPixeles(v, color);
}

void TRizivOZU::TrapecioPixeles(const PuntoPixel (&v)[4], TColor color)
{
    VaciaTanda();
    lienzo->pluma.color = color;
    lienzo->brocha.color = color;
    lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
    lienzo->Polygon(v);
}

void TRizivOZU::CirculoEnPixels(TPunto centro, int radio, TColor color, bool relleno)
{
    if (ModoDXF) return;
    VaciaTanda();
    if (radio == 0) radio = 1;
    lienzo->pluma.color = color;
    if (relleno) lienzo->brocha.color = color;
    const PuntoPixel c = Pixel(centro);
    lienzo->Ellipse(c.x - radio, c.y - radio, c.x + radio, c.y + radio);
}

void TRizivOZU::TextoPixels(PuntoPixel p, const std::string& texto, TColor color, int separacion)
{
    // Opaque text on the background colour, centred above the point.
    VaciaTanda();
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

// The direction of the arrow a→b, as AnguloVector sees it (its
// single-precision run and rise). The arrows of one load are parallel: the
// direction mostly repeats, and with it the angle, its sines and the barbs'
// directions, which are kept.
const TRizivOZU::DireccionFlecha& TRizivOZU::DireccionDe(const TPunto& a, const TPunto& b)
{
    DireccionFlecha& previa = direccionFlecha;
    const float dx = static_cast<float>(b.X - a.X), dy = static_cast<float>(b.Y - a.Y);
    if (dx != previa.dx || dy != previa.dy) {
        previa.dx = dx;
        previa.dy = dy;
        const float angulo = AnguloVector(a, b);
        const double ca = CosenoGrados(angulo), sa = SenoGrados(angulo);
        // The barbs at ±11.25° by turning the shaft's direction (an arrow is
        // drawn many times a paint: two sines instead of six).
        static const double c = CosenoGrados(11.25f), s = SenoGrados(11.25f);
        previa.eje = ParReales{ca, sa};
        previa.barba1 = ParReales{ca * c - sa * s, sa * c + ca * s};
        previa.barba2 = ParReales{ca * c + sa * s, sa * c - ca * s};
    }
    return previa;
}

// The three pairs of an arrow's lines on the picture: from a, length L, the
// shaft and the barbs, in the batch of their colour (a new colour first
// sends the old one's). The points go in one by one: a list of them built
// first would be read back before its stores had settled.
void TRizivOZU::PuntasEnTanda(const TPunto& a, double L, const ParReales (&d)[3], TColor color)
{
    // a + d (cos, sin), x and y as one pair.
    const ParReales origen{a.X, a.Y};
    const PuntoPixel pa = Pixel(origen), p0 = Pixel(origen + L * d[0]), p1 = Pixel(origen + L / 4 * d[1]),
                     p2 = Pixel(origen + L / 4 * d[2]);
    PreparaTanda(color);
    tanda.push_back(pa);
    tanda.push_back(p0);
    tanda.push_back(pa);
    tanda.push_back(p1);
    tanda.push_back(pa);
    tanda.push_back(p2);
}

void TRizivOZU::Flecha(TPunto a, TPunto b, TColor color)
{
    const TTandaLineas lote(*this);
    const DireccionFlecha& d = DireccionDe(a, b);
    const double L = DistanciaEntrePuntos(a, b);
    if (ModoDXF) {
        a = SinZ(a);
        const ParReales origen{a.X, a.Y};
        for (const ParReales p : {origen + L * d.eje, origen + L / 4 * d.barba1, origen + L / 4 * d.barba2})
            Linea(a, TPunto::Con(p[0], p[1], 0.0), color, 1);
        return;
    }
    PuntasEnTanda(a, L, {d.eje, d.barba1, d.barba2}, color);
}

void TRizivOZU::Flechas(std::span<const TPunto> desde, std::span<const TPunto> hacia, TColor color)
{
    const std::size_t n = std::min(desde.size(), hacia.size());
    if (ModoDXF) {
        for (std::size_t i = 0; i < n; ++i) Flecha(desde[i], hacia[i], color);
        return;
    }
    // Flecha of each, in steps over a few dozen at a time: each arrow's
    // chain of square root, divisions and truncations is long, and the
    // arrows of one step do not wait on each other.
    const TTandaLineas lote(*this);
    constexpr std::size_t kTramo = 32;
    ParReales direcciones[kTramo][3];
    double L[kTramo];
    for (std::size_t i0 = 0; i0 < n; i0 += kTramo) {
        const std::size_t m = std::min(kTramo, n - i0);
        for (std::size_t i = 0; i < m; ++i) {
            const DireccionFlecha& d = DireccionDe(desde[i0 + i], hacia[i0 + i]);
            direcciones[i][0] = d.eje;
            direcciones[i][1] = d.barba1;
            direcciones[i][2] = d.barba2;
        }
        for (std::size_t i = 0; i < m; ++i) L[i] = DistanciaEntrePuntos(desde[i0 + i], hacia[i0 + i]);
        for (std::size_t i = 0; i < m; ++i) PuntasEnTanda(desde[i0 + i], L[i], direcciones[i], color);
    }
}

void TRizivOZU::PuntaFlecha(TPunto punta, float angulo, float longitud, TColor color)
{
    const TTandaLineas lote(*this);
    Linea(punta, Polar(punta, angulo + 90 + 11.25f, longitud / 4), color, 1);
    Linea(punta, Polar(punta, angulo + 90 - 11.25f, longitud / 4), color, 1);
}

void TRizivOZU::Flecha(TPunto punta, float angulo, float longitud, TColor color)
{
    const TTandaLineas lote(*this);
    punta = SinZ(punta);
    const TPunto cola = Polar(punta, angulo + 90, longitud);
    PuntaFlecha(punta, angulo, longitud, color);
    Linea(punta, cola, color, 1);
}

void TRizivOZU::Rectangulo(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    const TTandaLineas lote(*this);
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
    const TTandaLineas lote(*this);
    Triangulo(*this, 1, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::TrianguloD(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    const TTandaLineas lote(*this);
    Triangulo(*this, 2, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::Arco(TPunto centro, float radio, float inicio, float fin, TColor color)
{
    VaciaTanda();
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    const PuntoPixel s = Pixel(Polar(centro, inicio, 10.0 * radio));
    const PuntoPixel e = Pixel(Polar(centro, fin, 10.0 * radio));
    lienzo->pluma.color = color;
    lienzo->Arc(a.x, b.y, b.x, a.y, s.x, s.y, e.x, e.y);
}

void TRizivOZU::Circulo(TPunto centro, float radio, TColor color)
{
    VaciaTanda();
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    lienzo->brocha.color = Color(0);
    lienzo->pluma.color = color;
    lienzo->Ellipse(a.x, b.y, b.x, a.y);
}

// ---------------------------------------------------------------- painting

int TRizivOZU::TransformaColorHipotesis(int n)
{
    while (n > 9) n -= 9;
    return n;
}

void TRizivOZU::EmpiezaDibujo(plataforma::Lienzo& l, int ancho, int alto)
{
    lienzo = &l;
    anchoDibujo = ancho;
    altoDibujo = alto;
    // A view fills a great many slivers: the picture's own fast fill.
    if (auto* imagen = dynamic_cast<plataforma::LienzoImagen*>(&l)) imagen->RellenoRapido = true;
    mapa.emplace(DaLimitesZoom(), DaRectanguloCliente());
    proyeccion.emplace(PuntoDeVista);
}

void TRizivOZU::AcabaDibujo()
{
    VaciaTanda();
    proyeccion.reset();
    mapa.reset();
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
    if (Congelado || !lienzo) return;
    const TRectanguloPantalla r = DaRectanguloCliente();
    lienzo->pluma = plataforma::Pluma{Color(0), 1};
    lienzo->brocha = plataforma::Brocha{Color(0), plataforma::EstiloBrocha::Solido};
    if (!ModoDXF) lienzo->Rectangle(0, 0, r.Right, r.Bottom);
    if (!estructura) return;
    Filtra();
    DBeta();
    for (const auto& b : estructura->Barras) PintaBarra(*b);
    PintaNudos();
    if (!Girando) {
        if (MostrarTensiones) DTensiones(Hipotesis, FactorTension);
        if (MostrarEsfuerzos) DEsfuerzos(Combinacion, FactorEsfuerzo);
        if (MostrarEnvolventes) DEnvolventes(Hipotesis, FactorEsfuerzo);
    }
    PintaNumeros();
    if (Hipotesis > 0 && !Girando) {
        if (LeeCargasBarras()) DCargas(Hipotesis, LeeFactorCargas());
        if (LeeCargasNudos()) DCargasN(Hipotesis, LeeFactorCargas());
    }
    PintaTitulo();
    DibujaRejilla();
    PintaMarcas();
    if (!OcultarEjes) DibujaEjes();
    if (!ModoDXF && estructura->ESTRUCTURAESPACIAL && PuntoDeVista.Filtro.HayFiltro()) {
        // The funnel that says a filter hides part of the structure.
        const int x = r.Right - 18 - 5, y = 12;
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
    TTodaLaEstructura& E = *estructura;
    for (const auto& n : E.Nudos) n->Activo = 1;
    TFiltroPuntoDeVista& f = PuntoDeVista.Filtro;
    TPlano plano;
    bool conPlano = false;
    if (f.FILTRONUDOS) {
        const TNudo* a = E.NudoPorNumero(f.FILTRONUDO1);
        const TNudo* b = E.NudoPorNumero(f.FILTRONUDO2);
        const TNudo* c = E.NudoPorNumero(f.FILTRONUDO3);
        if (a && b && c) {
            const auto pos = [](const TNudo* n) { return TPunto::Con(n->X, n->Y, n->Z); };
            conPlano = PlanoTresPuntos(pos(a), pos(b), pos(c), plano) != 0;
            if (!conPlano) f.FILTRONUDOS = false;
        }
    }
    if (f.FILTROBARRASSEMEJANTES)
        if (const TBarra* modelo = E.BarraPorNumero(f.BARRASEMEJANTE)) {
            const double L0 = modelo->Longitud();
            for (const auto& n : E.Nudos) n->Activo = 0;
            for (const auto& b : E.Barras) {
                if (b->ANULA != 0 || !b->NudoI || !b->NudoJ) continue;
                const double L = b->Longitud();
                if (L >= 0.97 * L0 && L <= 1.03 * L0) b->NudoI->Activo = b->NudoJ->Activo = 1;
            }
        }
    const int xyz = f.FILTROCOORDENADASXYZ;
    if (xyz == 0 && !(f.FILTRONUDOS && conPlano)) return;
    for (const auto& n : E.Nudos) {
        if ((xyz & 1) && std::fabs(n->X - f.PLANOX) > f.DELTAPLANOX) n->Activo = 0;
        if ((xyz & 2) && std::fabs(n->Y - f.PLANOY) > f.DELTAPLANOY) n->Activo = 0;
        if ((xyz & 4) && std::fabs(n->Z - f.PLANOZ) > f.DELTAPLANOZ) n->Activo = 0;
        if (f.FILTRONUDOS && conPlano && DistanciaPuntoPlano(TPunto::Con(n->X, n->Y, n->Z), plano) > 0.1f) n->Activo = 0;
    }
}

void TRizivOZU::PintaBarra(TBarra& b)
{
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
        LeeTablas();
        const float alfa = AnguloVector(P1, P2);
        float h1 = b.CantoSeccion(Tablas), h2 = h1;
        if (b.TIPOCANTOMADERA != 0) {
            h1 = b.CANTOMENORMADERA * 0.001f;
            h2 = b.CANTOMAYORMADERA * 0.001f;
        }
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
                auto& a = activas[n];
                ++a.first;
                a.second = b.get();
            }
    for (const auto& n : estructura->Nudos) {
        if (!n->Activo) continue;
        // Symbols follow the node to where the result shape puts it.
        TNudo copia;
        copia.Copia(*n);
        const TPunto p = PosicionNudo(*n);
        copia.X = p.X, copia.Y = p.Y, copia.Z = p.Z;
        CirculoEnPixels(Proy(copia), static_cast<int>(0.5 * Ajustes.TamanoNudos), Color(11), true);
        const int c = n->TIPOCOACCION;
        if (c == 0) continue;
        if (c != 111 && c != 111111) {
            Deslizadera(&copia, 90, estructura->ESTRUCTURAESPACIAL);
            continue;
        }
        float angulo = 90;
        const auto a = activas.find(n.get());
        if (a != activas.end() && a->second.first == 1) {
            const TBarra* b = a->second.second;
            TPunto E1 = Proy(*b->NudoI), E2 = Proy(*b->NudoJ);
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
    return t.substr(i);
}

void TRizivOZU::PintaTitulo()
{
    // Written on the canvas itself: a screen caption, never in a DXF file.
    if (ModoDXF || !MostrarTitulo) return;
    const std::string t = TextoTitulo();
    if (t.empty()) return;
    lienzo->brocha = plataforma::Brocha{Color(0), plataforma::EstiloBrocha::Solido};
    if (!Ajustes.FuenteTexto.empty()) lienzo->fuente.nombre = Ajustes.FuenteTexto;
    if (Ajustes.FuenteTamano > 0) lienzo->fuente.tamano = Ajustes.FuenteTamano;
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

// ---------------------------------------------------------------- settings

void TRizivOZU::PonFactorCoacciones(float v)
{
    if (!(v > 0)) {
        plataforma::Pitido();
        return;
    }
    Ajustes.FactorCoacciones = v;
    Invalida();
}

void TRizivOZU::PonFactorCargas(float v)
{
    if (Ajustes.FactorCargas == v) return;
    Ajustes.FactorCargas = v;
    Desmarca();
}

void TRizivOZU::AnulaMostrarTodo()
{
    MostrarDeformaciones = MostrarTensiones = MostrarEnvolventes = MostrarEsfuerzos = false;
    MostrarPandeo = MostrarDinamico = MostrarTensionesTexto = false;
}

void TRizivOZU::CambiaModo(bool& modo, bool v)
{
    if (modo == v) return;
    AnulaMostrarTodo();
    modo = v;
    Invalida();
}

void TRizivOZU::AlmacenaHipotesisActual(int h)
{
    Hipotesis = h;
    Desmarca();
}
