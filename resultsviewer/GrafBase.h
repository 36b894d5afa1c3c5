// The 2-D chart control: lines, texts (and, in the labelled-rectangle chart,
// rectangles) drawn in world coordinates on a world window mapped onto the
// control, kept in a display list so that the chart paints, prints, previews
// and moves them again. It draws only through the platform canvas: its own
// picture while on screen, a printer page or the preview's page surface.
#pragma once

#include "platform/ui/Lienzo.h"

#include <QtWidgets/QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plataforma {
class LienzoImagen;
}

class ImpresoraGrafico;

struct PUNTO_GRAFBASE {
    double x = 0, y = 0;
    void Mueve(const PUNTO_GRAFBASE& d) {
        x += d.x;
        y += d.y;
    }
};

enum class AlineacionGrafico : int { Izquierda, Derecha, Centro };

// One set of drawing settings: pen, brush and font, text height and alignment.
class TCanvasCompleto {
public:
    struct Ajustes {
        plataforma::Pluma pluma;
        plataforma::Brocha brocha;
        plataforma::Fuente fuente;
    } Canvas;
    // Above 0 in world units of the y axis; below in points.
    float AlturaTexto = 0;
    AlineacionGrafico Alignment = AlineacionGrafico::Izquierda;

    void Asigna(const TCanvasCompleto& origen) {
        Canvas = origen.Canvas;
        AlturaTexto = origen.AlturaTexto;
        Alignment = origen.Alignment;
    }
};

class ENTIDAD_BASICA_GRAFBASE {
public:
    explicit ENTIDAD_BASICA_GRAFBASE(const TCanvasCompleto& ajustes) { CanvasObjeto.Asigna(ajustes); }
    virtual ~ENTIDAD_BASICA_GRAFBASE() = default;
    TCanvasCompleto CanvasObjeto;
};

class LINEA_GRAFBASE : public ENTIDAD_BASICA_GRAFBASE {
public:
    LINEA_GRAFBASE(const TCanvasCompleto& c, PUNTO_GRAFBASE a, PUNTO_GRAFBASE b)
        : ENTIDAD_BASICA_GRAFBASE(c), Inicio(a), Fin(b) {}
    PUNTO_GRAFBASE Inicio, Fin;
};

class TEXTO_GRAFBASE : public ENTIDAD_BASICA_GRAFBASE {
public:
    TEXTO_GRAFBASE(const TCanvasCompleto& c, PUNTO_GRAFBASE p, std::string t)
        : ENTIDAD_BASICA_GRAFBASE(c), Punto(p), Texto(std::move(t)) {}
    PUNTO_GRAFBASE Punto;
    std::string Texto;  // code page 1252
};

class TGraficoBase : public QWidget {
public:
    explicit TGraficoBase(QWidget* owner = nullptr);
    ~TGraficoBase() override;

    bool Fantasma = false;
    bool FantasmaGuardado = false;
    double MinX = 0, MinY = 0, MaxX = 100, MaxY = 100;
    // The canvas drawn on; null means the control's own picture.
    plataforma::Lienzo* CanvasDibujo = nullptr;
    TCanvasCompleto CanvasTrabajo, CanvasGuardado;
    int AnchoDibujo = 100, AltoDibujo = 100;
    bool AjustaAlControl = true;
    bool EstoyEnImpresion = false;
    float FactorTextoImpresion = 1;
    PUNTO_GRAFBASE PuntoActual;
    int NivelPreserva = 0;
    // The display list: each entity under its 1-based position as decimal text.
    std::vector<std::pair<std::string, std::unique_ptr<ENTIDAD_BASICA_GRAFBASE>>> Entidades;
    plataforma::TColor Color = 0xFFFFFF;

    bool Escala() const { return escala; }
    void SetEscala(bool valor);
    void SetMinX(double x);
    void SetMinY(double y);
    void SetMaxX(double x);
    void SetMaxY(double y);

    int GetGrosor() const { return CanvasTrabajo.Canvas.pluma.ancho; }
    void SetGrosor(int g) { CanvasTrabajo.Canvas.pluma.ancho = g; }
    plataforma::EstiloPluma GetEstiloPluma() const { return CanvasTrabajo.Canvas.pluma.estilo; }
    void SetEstiloPluma(plataforma::EstiloPluma e) { CanvasTrabajo.Canvas.pluma.estilo = e; }
    plataforma::ModoPluma GetModoPluma() const { return CanvasTrabajo.Canvas.pluma.modo; }
    void SetModoPluma(plataforma::ModoPluma m) { CanvasTrabajo.Canvas.pluma.modo = m; }
    plataforma::TColor GetColorPluma() const { return CanvasTrabajo.Canvas.pluma.color; }
    void SetColorPluma(plataforma::TColor c) { CanvasTrabajo.Canvas.pluma.color = c; }
    plataforma::TColor GetColorBrocha() const { return CanvasTrabajo.Canvas.brocha.color; }
    void SetColorBrocha(plataforma::TColor c) { CanvasTrabajo.Canvas.brocha.color = c; }
    plataforma::EstiloBrocha GetEstiloBrocha() const { return CanvasTrabajo.Canvas.brocha.estilo; }
    void SetEstiloBrocha(plataforma::EstiloBrocha e) { CanvasTrabajo.Canvas.brocha.estilo = e; }
    float GetAlturaTexto() const { return CanvasTrabajo.AlturaTexto; }
    void SetAlturaTexto(float h) { CanvasTrabajo.AlturaTexto = h; }
    float GetFactorTexto() const { return FactorTextoImpresion; }
    void SetFactorTexto(float f) { FactorTextoImpresion = f; }
    AlineacionGrafico GetAlignment() const { return CanvasTrabajo.Alignment; }
    void SetAlignment(AlineacionGrafico a) { CanvasTrabajo.Alignment = a; }
    std::string GetFuenteTexto() const { return CanvasTrabajo.Canvas.fuente.nombre; }
    void SetFuenteTexto(const std::string& nombre);
    plataforma::TColor GetColorTexto() const { return CanvasTrabajo.Canvas.fuente.color; }
    void SetColorTexto(plataforma::TColor c) { CanvasTrabajo.Canvas.fuente.color = c; }

    void AsignaDimensiones();
    // World to pixels and back, in place; the point is also returned. With a
    // drawing area of no width or height nothing maps: the point stays.
    PUNTO_GRAFBASE& Convierte(PUNTO_GRAFBASE& p) const;
    PUNTO_GRAFBASE& ConviertePantallaGeneral(PUNTO_GRAFBASE& p) const;
    bool AreaVacia() const { return AnchoDibujo <= 0 || AltoDibujo <= 0; }

    void Preserva();
    void Restaura();

    // The chart's paint: draws every entity of the display list on the canvas drawn on.
    virtual void Paint() = 0;
    virtual void Representa(ENTIDAD_BASICA_GRAFBASE& entidad) { (void)entidad; }
    virtual void Desplaza(ENTIDAD_BASICA_GRAFBASE& entidad, const PUNTO_GRAFBASE& d) {
        (void)entidad;
        (void)d;
    }

    // The canvas drawn on now: the one set, or the control's own picture.
    plataforma::Lienzo& Dibujo();
    // Paints again: the control's picture is cleared and every entity drawn.
    void Invalida();
    // Brings the control's picture up to date (cleared and painted when it
    // was invalidated or resized), without showing it.
    void ActualizaImagen();
    // The control's own picture as it stands (for the clipboard and tests).
    QImage Imagen() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool escala = false;
    bool sucio = true;
    std::unique_ptr<plataforma::LienzoImagen> propio;
    void AseguraPropio();
};

class TGrafico : public TGraficoBase {
    Q_OBJECT

public:
    explicit TGrafico(QWidget* owner = nullptr);
    ~TGrafico() override;

    int NivelZoom = 0;
    std::array<PUNTO_GRAFBASE, 20> ZoomMinimos{}, ZoomMaximos{};

    void MoveTo(double x, double y) { PuntoActual = {x, y}; }
    void LineTo(double x, double y) { Linea(PuntoActual.x, PuntoActual.y, x, y); }
    void Line(double x1, double y1, double x2, double y2) { Linea(x1, y1, x2, y2); }
    void Linea(double x1, double y1, double x2, double y2);
    void Texto(double x, double y, const std::string& texto);

    void Paint() override;
    void Representa(ENTIDAD_BASICA_GRAFBASE& entidad) override;
    void Desplaza(ENTIDAD_BASICA_GRAFBASE& entidad, const PUNTO_GRAFBASE& d) override;

    virtual void Imprime();
    virtual void ImprimeConPrevisualizacion();
    virtual void Cls();
    virtual void ZoomLimites() {}
    virtual int Zoom(PUNTO_GRAFBASE a, PUNTO_GRAFBASE b);
    virtual int ZoomX(double factor);
    virtual int ZoomAnterior();
    virtual void CopiaPortapapeles();
    void AjustaNivelZoom();

    void ImprimeHoja(const std::string& titulo);
    void ImprimeMultiple(int n, bool confirma);

    // The printer the chart prints on (not owned); the system's when none is set.
    void PonImpresora(ImpresoraGrafico* i) { impresora = i; }
    ImpresoraGrafico& Impresora();

protected:
    // Records a drawn entity unless in ghost mode.
    void Registra(std::unique_ptr<ENTIDAD_BASICA_GRAFBASE> e);

private:
    ImpresoraGrafico* impresora = nullptr;
    std::unique_ptr<ImpresoraGrafico> impresoraSistema;
};
