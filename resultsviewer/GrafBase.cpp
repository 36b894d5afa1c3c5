/*
 * Draws lines and texts given in world coordinates on an area of pixels, and keeps them so that
 * they can be drawn again. Registra draws a new entity through Representa and stores it, and Paint
 * repeats the stored ones. Output goes to CanvasDibujo when it is set, as in printing, and
 * otherwise to an own image that paintEvent renews while sucio is set. The window from MinX, MinY
 * to MaxX, MaxY and the size AnchoDibujo by AltoDibujo fix the mapping in Convierte, so zooming
 * and printing change these and then repaint.
 */
#include "resultsviewer/GrafBase.h"

#include "platform/base/Notificacion.h"
#include "platform/ui/LienzoQt.h"
#include "resultsviewer/ImpresoraGrafico.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using plataforma::Lienzo;

// ---------------------------------------------------------------- base

TGraficoBase::TGraficoBase(QWidget* owner) : QWidget(owner) {
    // Fresh working and saved settings: black solid pen of width 1 in copy
    // mode, white solid brush, the default font, height 0, left alignment.
    CanvasGuardado = CanvasTrabajo;
    SetGrosor(1);
    SetAlturaTexto(5.0f);
    resize(100, 100);
    // Copies the widget's size, so it has to follow the resize.
    AsignaDimensiones();
}

TGraficoBase::~TGraficoBase() = default;

void TGraficoBase::SetEscala(bool valor) {
    escala = valor;
    Invalida();
}

// Only equality is corrected: the window is then one unit wide.
void TGraficoBase::SetMinX(double x) {
    // With MaxX at 5, a minimum of 5 moves MaxX to 6, which keeps Convierte from dividing by zero.
    // The four setters do not ask for a repaint; that is left to the caller.
    MinX = x;
    if (x == MaxX) MaxX = MaxX + 1;
}
void TGraficoBase::SetMinY(double y) {
    MinY = y;
    if (y == MaxY) MaxY = MaxY + 1;
}
void TGraficoBase::SetMaxX(double x) {
    // Here too the maximum gives way, so the minimum stays as it was set.
    MaxX = x;
    if (x == MinX) MaxX = x + 1;
}
void TGraficoBase::SetMaxY(double y) {
    MaxY = y;
    if (y == MinY) MaxY = y + 1;
}

void TGraficoBase::SetFuenteTexto(const std::string& nombre) {
    CanvasTrabajo.Canvas.fuente.nombre = nombre.empty() ? "Arial" : nombre;
}

void TGraficoBase::AsignaDimensiones() {
    AnchoDibujo = width();
    AltoDibujo = height();
}

namespace {

// The window's effective maxima in equal-scale mode: both axes take the larger
// world-units-per-pixel ratio, keeping the lower-left corner.
void MaximosEscala(double minX, double minY, double maxX, double maxY, int W, int H, double& ex, double& ey) {
    // A window of 10 by 10 units on 200 by 100 pixels has ratios 0.05 and 0.1; the larger one
    // applies, so ex becomes 20, ey stays 10 and a unit takes 10 pixels on both axes.
    const double dx = maxX - minX, dy = maxY - minY;
    double sx = dx / W, sy = dy / H;
    if (sx == 0) sx = 1;
    if (sy == 0) sy = 1;
    const double s = sx > sy ? sx : sy;
    ex = minX + dx * s / sx;
    ey = minY + dy * s / sy;
}

}  // namespace

// Overwrites the point it is given, so callers pass a copy when the world coordinates are still
// needed.
PUNTO_GRAFBASE& TGraficoBase::Convierte(PUNTO_GRAFBASE& p) const {
    if (AreaVacia()) return p;
    const double W = AnchoDibujo, H = AltoDibujo;
    double maxX = MaxX, maxY = MaxY;
    if (escala) {
        MaximosEscala(MinX, MinY, MaxX, MaxY, AnchoDibujo, AltoDibujo, maxX, maxY);
        if (maxX == MinX) maxX += 1;
        if (maxY == MinY) maxY += 1;
    }
    p.x = (p.x - MinX) * W / (maxX - MinX);
    // Pixel rows grow downwards, so the axis is turned over: in a window from 0 to 10 on 100
    // pixels, y = 2 lands on row 80.
    p.y = H - (p.y - MinY) * H / (maxY - MinY);
    return p;
}

// The way back from pixels to world units: row 80 of 100 in a window from 0 to 10 gives y = 2
// again.
PUNTO_GRAFBASE& TGraficoBase::ConviertePantallaGeneral(PUNTO_GRAFBASE& p) const {
    if (AreaVacia()) return p;
    const double W = AnchoDibujo, H = AltoDibujo;
    double maxX = MaxX, maxY = MaxY;
    if (escala) MaximosEscala(MinX, MinY, MaxX, MaxY, AnchoDibujo, AltoDibujo, maxX, maxY);
    p.x = MinX + (maxX - MinX) * p.x / W;
    p.y = MinY + (maxY - MinY) * (H - p.y) / H;
    return p;
}

void TGraficoBase::Preserva() {
    // Only the outermost call saves and nested ones just count, so one saved copy is enough. Each
    // call needs its own Restaura, and changes made inside a nested pair last until the outermost
    // one.
    if (NivelPreserva == 0) {
        CanvasGuardado.Asigna(CanvasTrabajo);
        FantasmaGuardado = Fantasma;
    }
    ++NivelPreserva;
}

void TGraficoBase::Restaura() {
    --NivelPreserva;
    if (NivelPreserva == 0) {
        CanvasTrabajo.Asigna(CanvasGuardado);
        Fantasma = FantasmaGuardado;
    }
}

void TGraficoBase::AseguraPropio() {
    // At least one pixel each way, so there is an image even for a widget without size.
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    if (propio && propio->Ancho() == w && propio->Alto() == h) return;
    propio = std::make_unique<plataforma::LienzoImagen>(w, h, Color);
    // A new image holds no entities yet, so it has to be painted in full.
    sucio = true;
}

Lienzo& TGraficoBase::Dibujo() {
    if (CanvasDibujo) return *CanvasDibujo;
    AseguraPropio();
    return *propio;
}

void TGraficoBase::ActualizaImagen() {
    AseguraPropio();
    if (!sucio) return;
    sucio = false;
    // The background in the control's colour, then every entity.
    propio->brocha = {Color, plataforma::EstiloBrocha::Solido};
    propio->FillRect({0, 0, propio->Ancho(), propio->Alto()});
    if (CanvasDibujo == nullptr) Paint();
}

void TGraficoBase::Invalida() {
    sucio = true;
    update();
}

QImage TGraficoBase::Imagen() const { return propio ? propio->Imagen() : QImage(); }

void TGraficoBase::paintEvent(QPaintEvent*) {
    ActualizaImagen();
    QPainter p(this);
    p.drawImage(0, 0, propio->Imagen());
}

void TGraficoBase::resizeEvent(QResizeEvent*) { sucio = true; }

// ---------------------------------------------------------------- chart

TGrafico::TGrafico(QWidget* owner) : TGraficoBase(owner) {}

TGrafico::~TGrafico() = default;

void TGrafico::Registra(std::unique_ptr<ENTIDAD_BASICA_GRAFBASE> e) {
    // Drawn while e still owns the entity; the move into the list below leaves e empty.
    Representa(*e);
    if (Fantasma) return;  // drawn, not kept
    // The keys are the texts "1", "2" and so on, and start again at "1" once Cls has emptied the
    // list.
    Entidades.emplace_back(std::to_string(Entidades.size() + 1), std::move(e));
    update();
}

void TGrafico::Linea(double x1, double y1, double x2, double y2) {
    Registra(std::make_unique<LINEA_GRAFBASE>(CanvasTrabajo, PUNTO_GRAFBASE{x1, y1}, PUNTO_GRAFBASE{x2, y2}));
    // Moves on to the end of the line even when Fantasma kept the line out of the list.
    PuntoActual = {x2, y2};
}

void TGrafico::Texto(double x, double y, const std::string& texto) {
    Registra(std::make_unique<TEXTO_GRAFBASE>(CanvasTrabajo, PUNTO_GRAFBASE{x, y}, texto));
}

void TGrafico::Paint() {
    // With AjustaAlControl off, the area keeps the size it was given, which printing relies on.
    if (AjustaAlControl) {
        AnchoDibujo = width();
        AltoDibujo = height();
    }
    for (auto& [clave, e] : Entidades) Representa(*e);
}

namespace {

// Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
int Trunca(double v) { return static_cast<int>(std::trunc(v)); }

void TomaAjustes(Lienzo& l, const ENTIDAD_BASICA_GRAFBASE& e) {
    l.pluma = e.CanvasObjeto.Canvas.pluma;
    l.brocha = e.CanvasObjeto.Canvas.brocha;
    l.fuente = e.CanvasObjeto.Canvas.fuente;
}

}  // namespace

void TGrafico::Representa(ENTIDAD_BASICA_GRAFBASE& entidad) {
    // A drawing area of no width or height shows nothing.
    if (AreaVacia()) return;
    Lienzo& l = Dibujo();
    if (auto* linea = dynamic_cast<LINEA_GRAFBASE*>(&entidad)) {
        // Converting copies keeps the entity in world units, ready for another window or page
        // size.
        PUNTO_GRAFBASE a = linea->Inicio, b = linea->Fin;
        Convierte(a);
        Convierte(b);
        // The settings stored with the entity apply, not the present working ones, so a repaint
        // looks the same after the working pen has changed.
        TomaAjustes(l, entidad);
        l.MoveTo(Trunca(a.x), Trunca(a.y));
        l.LineTo(Trunca(b.x), Trunca(b.y));
    } else if (auto* texto = dynamic_cast<TEXTO_GRAFBASE*>(&entidad)) {
        PUNTO_GRAFBASE p = texto->Punto;
        Convierte(p);
        TomaAjustes(l, entidad);
        // A height of 5 in a window 100 units high on 400 pixels gives 20 pixels; a height of -10
        // at 96 pixels per inch gives 13.3, cut to 13.
        double h = entidad.CanvasObjeto.AlturaTexto;
        if (EstoyEnImpresion) h = FactorTextoImpresion * h;
        // Above 0 in world units of the y axis, otherwise in points.
        h = h > 0 ? AltoDibujo * h / (MaxY - MinY) : -h * l.PixelesPorPulgada() / 72.0;
        // Text of one pixel or less is left out; written this way the test also rejects a height
        // that is not a number.
        if (!(h > 1)) return;
        // The height must be set before the text is measured, since both measures below depend on
        // the font.
        l.fuente.alturaPixeles = Trunca(h);
        const int th = l.TextHeight("I");
        const int ancho = l.TextWidth(texto->Texto);
        // The shift is in pixels: a text 31 wide moves by -31 when right aligned and by -15 when
        // centred.
        int dx = 0;
        if (entidad.CanvasObjeto.Alignment == AlineacionGrafico::Derecha) dx = -ancho;
        if (entidad.CanvasObjeto.Alignment == AlineacionGrafico::Centro) dx = Trunca(-0.5 * ancho);
        // The text stands on its point.
        l.TextOut(Trunca(p.x + dx), Trunca(p.y - th), texto->Texto);
    }
}

// The shift d is in world units and changes the stored points, so later repaints show the entity
// in its new place.
void TGrafico::Desplaza(ENTIDAD_BASICA_GRAFBASE& entidad, const PUNTO_GRAFBASE& d) {
    if (auto* linea = dynamic_cast<LINEA_GRAFBASE*>(&entidad)) {
        Representa(entidad);
        linea->Inicio.Mueve(d);
        linea->Fin.Mueve(d);
        Representa(entidad);
    } else if (auto* texto = dynamic_cast<TEXTO_GRAFBASE*>(&entidad)) {
        Representa(entidad);
        texto->Punto.Mueve(d);
        Representa(entidad);
    }
    update();
}

void TGrafico::Cls() {
    SetGrosor(1);
    SetColorPluma(0x000000);
    SetEstiloBrocha(plataforma::EstiloBrocha::Solido);
    Lienzo& l = Dibujo();
    l.Rectangle(0, 0, AnchoDibujo, AltoDibujo);
    // The list must go along with the pixels, or the next Paint would bring the entities back.
    Entidades.clear();
    update();
}

void TGrafico::AjustaNivelZoom() {
    // Ten levels are kept above level 0. At the eleventh, levels 2 to 10 move down by one, the
    // oldest is lost and Zoom fills level 10; level 0 stays, so the first window can still be
    // reached.
    if (NivelZoom <= 10) return;
    NivelZoom = 10;
    for (int i = 1; i <= 9; ++i) {
        ZoomMinimos[i] = ZoomMinimos[i + 1];
        ZoomMaximos[i] = ZoomMaximos[i + 1];
    }
}

int TGrafico::Zoom(PUNTO_GRAFBASE a, PUNTO_GRAFBASE b) {
    // The window the first zoom leaves is kept at level 0, so that stepping
    // all the way back returns to it.
    if (NivelZoom == 0) {
        ZoomMinimos[0] = {MinX, MinY};
        ZoomMaximos[0] = {MaxX, MaxY};
    }
    // The corners may come in any order. Minimum goes before maximum: going from 0..10 to -5..0,
    // setting the maximum first would meet the old minimum 0 and become 1.
    SetMinX(std::min(a.x, b.x));
    SetMinY(std::min(a.y, b.y));
    SetMaxX(std::max(a.x, b.x));
    SetMaxY(std::max(a.y, b.y));
    Invalida();
    ++NivelZoom;
    AjustaNivelZoom();
    // Stored after the setters, so a window widened from zero size is kept as widened.
    ZoomMinimos[NivelZoom] = {MinX, MinY};
    ZoomMaximos[NivelZoom] = {MaxX, MaxY};
    return NivelZoom;
}

int TGrafico::ZoomX(double factor) {
    if (!(factor > 0)) return NivelZoom;  // no window comes of it
    // A factor of 2 halves the window around its centre: 0..10 becomes 2.5..7.5. A factor below 1
    // widens it.
    const float f = static_cast<float>(1 / factor);
    const double cx = (MinX + MaxX) / 2, cy = (MinY + MaxY) / 2;
    const double hx = 0.5 * f * std::fabs(MaxX - MinX), hy = 0.5 * f * std::fabs(MaxY - MinY);
    return Zoom({cx - hx, cy - hy}, {cx + hx, cy + hy});
}

int TGrafico::ZoomAnterior() {
    // At level 0 there is nothing to go back to.
    if (NivelZoom <= 0) return NivelZoom;
    --NivelZoom;
    const PUNTO_GRAFBASE a = ZoomMinimos[NivelZoom], b = ZoomMaximos[NivelZoom];
    SetMinX(std::min(a.x, b.x));
    SetMinY(std::min(a.y, b.y));
    SetMaxX(std::max(a.x, b.x));
    SetMaxY(std::max(a.y, b.y));
    Invalida();
    return NivelZoom;
}

void TGrafico::CopiaPortapapeles() {
    // The client area only: w × h pixels.
    ActualizaImagen();
    // The image can be larger than the widget when a side is zero, hence the cut; a null image
    // stays null and takes the error path.
    const QImage imagen = Imagen().copy(0, 0, width(), height());
    if (imagen.isNull()) {
        plataforma::Pitido();
        plataforma::Notificacion().Muestra("Error en el portapaleles", "El fichero no se pudo copiar al portapapeles",
                                           plataforma::TipoMensaje::Error);
        return;
    }
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(imagen);
}

ImpresoraGrafico& TGrafico::Impresora() {
    // A printer that has been set takes precedence; the system one is created on first use and
    // then kept.
    if (impresora) return *impresora;
    if (!impresoraSistema) impresoraSistema = std::make_unique<ImpresoraSistema>();
    return *impresoraSistema;
}

void TGrafico::ImprimeHoja(const std::string& titulo) {
    // Everything changed for the page is saved here and put back at the end, whether or not the
    // job started.
    const bool ajusta = AjustaAlControl;
    Lienzo* lienzo = CanvasDibujo;
    const int ancho = AnchoDibujo, alto = AltoDibujo;
    ImpresoraGrafico& i = Impresora();
    const int anchoPagina = i.AnchoPagina(), altoPagina = i.AltoPagina();
    if (Lienzo* pagina = i.EmpiezaTrabajo(titulo)) {
        CanvasDibujo = pagina;
        // Otherwise Paint would replace the page size with the size of the widget.
        AjustaAlControl = false;
        EstoyEnImpresion = true;
        AnchoDibujo = anchoPagina;
        AltoDibujo = altoPagina;
        Paint();
        i.TerminaTrabajo();
    }
    EstoyEnImpresion = false;
    AjustaAlControl = ajusta;
    CanvasDibujo = lienzo;
    AnchoDibujo = ancho;
    AltoDibujo = alto;
}

void TGrafico::Imprime() {
    Impresora().NuevaOrden();
    if (Impresora().Dialogo(nullptr)) ImprimeHoja("Grafico Control");
    Invalida();
}

void TGrafico::ImprimeMultiple(int n, bool confirma) {
    // Splits the visible window into n by n parts and prints each on a page of its own, column by
    // column: with n = 2, i = 2 and j = 1 is page 3 of 4.
    Impresora().NuevaOrden();
    const double minX = MinX, minY = MinY, maxX = MaxX, maxY = MaxY;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // Neighbouring parts share their edge, so rounding leaves no gap: a width of 101 in
            // two gives 0..50 and 50..101.
            const int x0 = (i - 1) * AnchoDibujo / n, x1 = i * AnchoDibujo / n;
            const int y0 = (j - 1) * AltoDibujo / n, y1 = j * AltoDibujo / n;
            // The conversion below reads the window, so the full one has to be back first, or each
            // part would be cut out of the previous one.
            MinX = minX;
            MinY = minY;
            MaxX = maxX;
            MaxY = maxY;
            PUNTO_GRAFBASE a{double(x0), double(y0)}, b{double(x1), double(y1)};
            ConviertePantallaGeneral(a);
            ConviertePantallaGeneral(b);
            SetMinX(a.x);
            // The lower edge in pixels, b, holds the smaller world y, so the minimum comes from b
            // and the maximum from a.
            SetMinY(b.y);
            SetMaxX(b.x);
            SetMaxY(a.y);
            if (confirma) {
                const std::string pregunta = "Imprimir la página x=" + std::to_string(i) + "/" + std::to_string(n) +
                                             " y=" + std::to_string(j) + "/" + std::to_string(n);
                // Any answer but yes skips this page only; the numbers of the others do not
                // change.
                if (plataforma::Notificacion().Pregunta("", pregunta, plataforma::Respuesta::No) !=
                    plataforma::Respuesta::Si)
                    continue;
            }
            ImprimeHoja("GrafBase. Pagina " + std::to_string((i - 1) * n + j) + " de " + std::to_string(n * n));
        }
    // Exactly the window of before, bit for bit.
    MinX = minX;
    MinY = minY;
    MaxX = maxX;
    MaxY = maxY;
    Invalida();
}
