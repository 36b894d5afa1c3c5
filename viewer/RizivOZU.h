// The structure viewer control: draws a structure projected for a point of
// view, fits, zooms, pans and turns it. All drawing goes through the canvas
// (Lienzo), so the screen, an image or a recording canvas get the same paint.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Clases.h"
#include "model/TrazelRizivOZU.h"
#include "model/Unidades.h"
#include "platform/ui/ControlLienzo.h"
#include "tools/FiltroDinamico.h"

class TRizivOZU : public plataforma::ControlLienzo {
public:
    explicit TRizivOZU(QWidget* padre = nullptr);
    ~TRizivOZU() override;

    // ---- structure
    // Draws a structure of its owner (never freed here); refits the window.
    void AsignaEstructura(TTodaLaEstructura* e);
    // Reads a KSE file (with the .RFI beside it when there is one) into a
    // structure of its own; returns the reader's result (0 read cleanly).
    int AsignaNombreFichero(const std::filesystem::path& nombre);
    TTodaLaEstructura* Estructura() const { return estructura; }

    // ---- projection, scaling and zoom
    TPUNTODEVISTA PuntoDeVista;
    TTrazelRizivOZU Ajustes;
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool ConZoomDinamico = true;
    bool Congelado = false;

    // Fits the window to the structure; no repaint.
    void Limites();
    TLIMITESZOOM DaLimitesZoom() const;
    TLIMITESZOOM& AjustaEscala(TLIMITESZOOM& w) const;
    void InicializaZooms() { ListaZooms.clear(); }
    // Pushes v, or a copy of the point of view carrying the live window.
    void AlmacenaZoom(std::unique_ptr<TPUNTODEVISTA> v = nullptr);
    void ZoomAnterior();
    void ZoomLimites(bool almacena);
    void ZoomX(float factor);
    int DaNivelZoom() const { return static_cast<int>(ListaZooms.size()); }
    void Arrastre(TPunto d);
    // Client pixels of p to drawing coordinates, in place.
    TPunto& DaCoordenadasPantalla(TPunto& p) const;
    // The drawing rectangle: the control, or the picture of an output.
    TRectanguloPantalla DaRectanguloCliente() const;

    // ---- painting
    int Hipotesis = 0;
    bool MostrarNumeracionNudos = false;
    bool MostrarNumeracionBarras = false;
    bool MostrarEntidadesGraficas = true;
    bool OcultarEjes = false;
    bool Girando = false;

    void Pinta(plataforma::Lienzo& lienzo, int ancho, int alto) override;
    void Paint();
    // Load case n drawn with colour entry n reduced by 9 until it is 9 or less.
    static int TransformaColorHipotesis(int n);

    // ---- drawing primitives (drawing-space points)
    bool ModoDXF = false;
    std::vector<std::string> LineasDXF;

    void Linea(TPunto a, TPunto b, TColor color, int ancho);
    void Trapecio(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color);
    void CirculoEnPixels(TPunto centro, int radio, TColor color, bool relleno);
    void TextoPixels(plataforma::PuntoPixel p, const std::string& texto, TColor color, int separacion);
    void Texto(TPunto p, const std::string& texto, TColor color, int separacion);
    void Flecha(TPunto a, TPunto b, TColor color);
    void PuntaFlecha(TPunto punta, float angulo, float longitud, TColor color);
    void Flecha(TPunto punta, float angulo, float longitud, TColor color);
    void Rectangulo(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color);
    void Rectangulo(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void TrianguloI(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void TrianguloD(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void Arco(TPunto centro, float radio, float inicio, float fin, TColor color);
    void Circulo(TPunto centro, float radio, TColor color);

    // ---- results (ResultadosRizivOZU.cpp)
    bool MostrarDeformaciones = false;
    bool MostrarTensiones = false;
    bool MostrarEsfuerzos = false;
    bool MostrarEnvolventes = false;
    int Combinacion = 0;
    int TipoDeformacion = 0;
    int AxilCortanteFlector = 4;
    float FactorDeformacion = 1;
    float FactorTension = 1;
    float FactorEsfuerzo = 1;

    void DTensiones(int, float factor);
    void DibujoEscalaColoresTensiones();
    void DEsfuerzos(int combinacion, float factor);
    void DEnvolventes(int, float factor);
    // Where a node stands in the drawing: displaced in the deformed shape.
    TPunto PosicionNudo(const TNudo& n) const;

    // ---- loads (CargasRizivOZU.cpp)
    bool MostrarCargasBarras = false;
    bool MostrarCargasNudos = false;
    bool MostrarTextosCargasBarras = false;
    bool MostrarTextosCargasNudos = false;
    int SistemaUnidades = 0;  // 1: SI, load values shown times 10

    float LeeFactorCargas() const { return Ajustes.FactorCargas > 0 ? Ajustes.FactorCargas : 1.0f; }
    float DaValorCarga(float v) const { return SistemaUnidades == 1 ? v * 10 : v; }
    void DCargas(int hipotesis, float factor);
    void DCargasN(int hipotesis, float factor);
    void DibujaCargaNudo(TCargaNudo* c);
    // Plane figures: origin (projected bar start), value, direction, start and
    // length along the bar, load case, bar angle, outline, texts.
    void Uniforme(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void TriangularI(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void TriangularD(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void Puntual(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void Momento(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    // Spatial figures from model points.
    void Uniforme_Triangular(TPunto a, TPunto b, TCargaBarra* C, TCuadrilatero& c, bool textos);
    void Puntual(TPunto punta, TPunto cola, TCargaBase* C, TCuadrilatero& c, bool textos);
    void Momento(TPunto P, TCargaBase* C, TCuadrilatero& c, bool textos);

    // ---- symbols
    void Empotramiento(const TNudo* nudo, float angulo);
    void Deslizadera(const TNudo* nudo, float angulo, bool espacial);
    void DibujaEjes();

protected:
    void RatonPulsado(plataforma::BotonRaton boton, int teclas, int x, int y) override;
    void RatonMovido(int teclas, int x, int y) override;
    void RatonSoltado(plataforma::BotonRaton boton, int teclas, int x, int y) override;
    bool Rueda(int teclas, int delta) override;

private:
    TTodaLaEstructura* estructura = nullptr;
    std::unique_ptr<TTodaLaEstructura> propia;
    std::vector<std::unique_ptr<TPUNTODEVISTA>> ListaZooms;
    plataforma::Lienzo* lienzo = nullptr;
    int anchoDibujo = 0, altoDibujo = 0;
    int InicioGiroX = 0, InicioGiroY = 0;
    float RotXInicial = 0, RotYInicial = 0, RotZInicial = 0;

    TColor Color(int entrada, int cual = 1) const;
    plataforma::PuntoPixel Pixel(TPunto p) const;
    void LineaDXF(TPunto a, TPunto b, TColor color);
    void AnadeDXF(std::initializer_list<std::string> lineas);
    void PintaBarras();
    void PintaNudos();
    void PintaNumeros();
    void MarcaArticulaciones(const TBarra& b);
    void Triangular(bool creciente, TPunto O, float q, float d, float s, float l, int h, float theta,
                    TCuadrilatero& c, bool textos);
    std::string TextoCarga(const char* prefijo, float v) const;
    void BarraDeformada(const TBarra& b);
    // The force values of a bar for a combination, stations 0 to 20.
    std::array<double, 21> ValoresCombinacion(const TBarra& b, int combinacion) const;
    void Banda(const TBarra& b, const std::array<double, 21>& desde, const std::array<double, 21>& hasta, float factor,
               TColor color);
};
