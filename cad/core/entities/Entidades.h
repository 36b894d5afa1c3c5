// The entities of a drawing: the common base BASE_ENTIDAD with the operations
// through which the editor and the files handle every entity without knowing
// its class, and the ten classes. A point argument is in world units; "point
// out" operations write their answer into the point given. Editing operations
// answer 1 when done and 0 when not, without a message.
#pragma once

#include "cad/core/entities/Dibujo.h"
#include "cad/core/entities/Editor.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

using ListaEntidades = std::vector<std::unique_ptr<BASE_ENTIDAD>>;

class BASE_ENTIDAD {
public:
    int Capa = 0;
    int Viva = 1;
    int Seleccionada = 0;
    int Bloque = ESPACIO_MODELO;
    int Fase = 1;
    int Duracion = 0;
    int DuracionFase = 0;
    int Handle = 0;

    BASE_ENTIDAD() = default;
    BASE_ENTIDAD(const BASE_ENTIDAD&) = default;
    BASE_ENTIDAD& operator=(const BASE_ENTIDAD&) = delete;
    virtual ~BASE_ENTIDAD() = default;

    // A new object of the same class, a copy of this one (its handle included).
    virtual std::unique_ptr<BASE_ENTIDAD> Copia() const;

    // The base copy: every base field but `Seleccionada`.
    virtual void ASIGNA(const BASE_ENTIDAD& e);
    virtual BASE_ENTIDAD* ENTIDAD() { return this; }
    virtual std::string LISTA();
    // Mode -1 the layer's colour, -2 highlight (colour value 2), else that colour
    // value; with an output the entity writes HP-GL instead.
    virtual void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr);
    virtual void MODIFICA(const BASE_ENTIDAD& e);
    virtual void BORRA();
    virtual void GIRA(const PUNTO_PLANO& centro, float angulo);
    virtual void ESCALA(const PUNTO_PLANO& base, float factor);
    virtual void PARALELA(const PUNTO_PLANO& lado, float distancia);
    virtual void DIVIDE(int n);
    virtual int RECORTA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera);
    virtual int CORTA_EN_PUNTO(const PUNTO_PLANO& designacion, const PUNTO_PLANO& corte);
    virtual int ALARGA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera);
    virtual int TIPO() const { return 0; }
    virtual void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta);
    virtual void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta);
    virtual void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b);
    virtual int PARTE();
    virtual int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce);
    virtual void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo);
    virtual int PUNTO_FINAL(PUNTO_PLANO& p);
    virtual int PUNTO_CERCANO(PUNTO_PLANO& p);
    virtual int PUNTO_MEDIO(PUNTO_PLANO& p);
    virtual int PUNTO_INSERCION(PUNTO_PLANO& p);
    virtual int PUNTO_CENTRO(PUNTO_PLANO& p);
    virtual int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p);
    virtual int PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p);
    // Appends the entity's records of a drawing file (propio 1: QXF, with the
    // phase groups), or nothing when the entity cannot be written (a line of
    // length 0 and the like). The base class writes nothing.
    virtual void GRABA_DXF(int propio, std::string& salida);
    virtual std::string NOMBRE() const { return {}; }
    virtual int BLOQUE() const { return 0; }
    virtual void TRANSFORMA(const TRANSFORMACION_INSERCION& t);
    virtual void DESCOMPONE(ListaEntidades& lista);
    virtual void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]);

    int DA_HANDLE();

protected:
    // Erasing on the screen: draw again in the XOR drawing mode; and drawing in
    // the normal mode afterwards.
    void Quita();
    void Redibuja();
    // Erase, change, then draw again in the normal mode.
    template <typename F>
    void CambiaEnPantalla(const F& cambio) {
        Quita();
        cambio();
        Redibuja();
    }
    // Whether the entity draws: live and on a layer that is on.
    bool Visible() const;
    // The pen colour of the mode: the layer's for -1, 2 for -2, else the mode.
    int ColorModo(int modo) const;
    // Pen from the layer (colour, linetype, width), then the mode's colour.
    void PonPlumaCapa(int modo) const;
    void ListaCapaYHandle(std::string& texto, const std::string& primera) const;
};

// The vector to − from with each component rounded to a 32-bit real.
PUNTO_PLANO Desplazamiento32(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta);
// p moved along its direction from the base to distance × factor (distance and
// direction held as 32-bit reals).
void EscalaPunto(PUNTO_PLANO& p, const PUNTO_PLANO& base, float factor);
// p turned about the centre; moved by to − from (32-bit); moved only when it
// lies in the window w1–w2.
void GiraEnSitio(PUNTO_PLANO& p, const PUNTO_PLANO& centro, float angulo);
void DesplazaPunto(PUNTO_PLANO& p, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta);
void EstiraPunto(PUNTO_PLANO& p, const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde,
                 const PUNTO_PLANO& hasta);
// An empty extent (nothing to measure) is min above max.
inline bool LimitesVacios(const PUNTO_PLANO& minimo, const PUNTO_PLANO& maximo) {
    return minimo.X > maximo.X || minimo.Y > maximo.Y;
}
void PonLimitesVacios(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo);
// HP-GL strokes through pixel points: "PU;PA" to the first, "PD" through the
// others, then "PU;".
void EscribeTrazosHPGL(SALIDA_HPGL& f, const std::vector<PUNTO_PLANO>& puntos);

template <typename T>
class ENTIDAD_DE : public BASE_ENTIDAD {
public:
    std::unique_ptr<BASE_ENTIDAD> Copia() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

class LINEAD : public ENTIDAD_DE<LINEAD> {
public:
    PUNTO_PLANO Punto1, Punto2;
    // The heights of the ends, as a file gave them: the drawing works in plan
    // and keeps them, so that a 3-D line drawing is written back whole.
    double Z1 = 0.0, Z2 = 0.0;
    LINEAD() { DA_HANDLE(); }
    LINEAD(const PUNTO_PLANO& a, const PUNTO_PLANO& b) : Punto1(a), Punto2(b) { DA_HANDLE(); }
    LINEAD(const LINEAD&) = default;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void BORRA() override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    void PARALELA(const PUNTO_PLANO& lado, float distancia) override;
    void DIVIDE(int n) override;
    int RECORTA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) override;
    int CORTA_EN_PUNTO(const PUNTO_PLANO& designacion, const PUNTO_PLANO& corte) override;
    int ALARGA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) override;
    int TIPO() const override { return 1; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int PARTE() override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_FINAL(PUNTO_PLANO& p) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_MEDIO(PUNTO_PLANO& p) override;
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "LINEA"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;
};

class ARCOD : public ENTIDAD_DE<ARCOD> {
public:
    PUNTO_PLANO Centro;
    double Radio = 0.0;
    double AnguloInicial = 0.0;
    double AnguloFinal = 0.0;
    bool Antihorario = true;
    ARCOD() { DA_HANDLE(); }
    ARCOD(const ARCOD&) = default;
    // The start point S and end point E, whatever the direction.
    PUNTO_PLANO PuntoInicial() const;
    PUNTO_PLANO PuntoFinal() const;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void BORRA() override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    void PARALELA(const PUNTO_PLANO& lado, float distancia) override;
    void DIVIDE(int n) override;
    int RECORTA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) override;
    int ALARGA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) override;
    int TIPO() const override { return 5; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int PARTE() override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_FINAL(PUNTO_PLANO& p) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_MEDIO(PUNTO_PLANO& p) override;
    int PUNTO_CENTRO(PUNTO_PLANO& p) override;
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    int PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "ARCO"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;
    // Both angles to their remainder by 360, the sign kept.
    void ReduceAngulos();
};

int PUNTO_EN_ARCOD(const PUNTO_PLANO& p, const ARCOD& arco);
// The arc through three points; 0 with the arc unchanged when they lie on one line.
int ARCO_TRES_PUNTOS(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, ARCOD& arco);

class CIRCULOD : public ENTIDAD_DE<CIRCULOD> {
public:
    PUNTO_PLANO Centro;
    double Radio = 0.0;
    CIRCULOD() { DA_HANDLE(); }
    CIRCULOD(const CIRCULOD&) = default;
    // The equivalent arc 0–360, counter-clockwise, with the circle's layer and life.
    void ComoArco(ARCOD& arco) const;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void BORRA() override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    void PARALELA(const PUNTO_PLANO& lado, float distancia) override;
    void DIVIDE(int n) override;
    int TIPO() const override { return 4; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int PARTE() override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_CENTRO(PUNTO_PLANO& p) override;
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    int PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "CIRCULO"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;
};

class PUNTOD : public ENTIDAD_DE<PUNTOD> {
public:
    PUNTO_PLANO Posicion;
    double Z = 0.0;  // the height a file gave, kept for writing
    PUNTOD() { DA_HANDLE(); }
    explicit PUNTOD(const PUNTO_PLANO& p) : Posicion(p) { DA_HANDLE(); }
    PUNTOD(const PUNTOD&) = default;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    int TIPO() const override { return 3; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "PUNTO"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;
};

// Stores a new point with default base fields; the index stored.
int ALMACENA_PUNTO(const PUNTO_PLANO& p);

// A presentation (slide show) or picture placed at a point: a marker normally,
// its replay while the editor draws step by step.
class MEDIO_EN_PUNTO : public BASE_ENTIDAD {
public:
    PUNTO_PLANO Punto;
    std::string Fichero;
    int Indice = 0;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;

protected:
    virtual void Reproduce() = 0;
    virtual const char* Titulo() const = 0;
};

class PRESENTACIOND : public MEDIO_EN_PUNTO {
public:
    PRESENTACIOND() { DA_HANDLE(); }
    PRESENTACIOND(const PRESENTACIOND&) = default;
    std::unique_ptr<BASE_ENTIDAD> Copia() const override { return std::make_unique<PRESENTACIOND>(*this); }
    int TIPO() const override { return 12; }
    std::string NOMBRE() const override { return "PRESENTACION"; }

protected:
    void Reproduce() override;
    const char* Titulo() const override { return "Presentacion"; }
};

class IMAGEND : public MEDIO_EN_PUNTO {
public:
    IMAGEND() { DA_HANDLE(); }
    IMAGEND(const IMAGEND&) = default;
    std::unique_ptr<BASE_ENTIDAD> Copia() const override { return std::make_unique<IMAGEND>(*this); }
    int TIPO() const override { return 13; }
    std::string NOMBRE() const override { return "IMAGEN"; }

protected:
    void Reproduce() override;
    const char* Titulo() const override { return "Imagen"; }
};

class SOLIDOD : public ENTIDAD_DE<SOLIDOD> {
public:
    PUNTO_PLANO Esquinas[4];
    SOLIDOD() { DA_HANDLE(); }
    SOLIDOD(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d);
    // A copy turns the crossing order of drawing files into outline order.
    SOLIDOD(const SOLIDOD& s);
    // The closed outline in lista[1..5]; 5.
    int DaContorno(PUNTO_PLANO lista[6]) const;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    int TIPO() const override { return 6; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_FINAL(PUNTO_PLANO& p) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_MEDIO(PUNTO_PLANO& p) override;
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "SOLIDO"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;

private:
    void OrdenaEsquinas();
};

class TEXTOD : public ENTIDAD_DE<TEXTOD> {
public:
    PUNTO_PLANO Insercion;
    PUNTO_PLANO SegundoPunto;
    int Estilo = 1;
    float Altura = 1.0f;
    float Angulo = 0.0f;
    float FactorAncho = 1.0f;
    TEXTOD();
    TEXTOD(const TEXTOD&) = default;
    // The 8-bit text stored as unsigned codes; its length.
    int AsignaMensaje(const std::string& texto);
    void AsignaMensaje(const std::vector<int>& codigos);
    int LongitudMensaje() const { return static_cast<int>(mensaje_.size()); }
    const std::vector<int>& Codigos() const { return mensaje_; }
    // One byte per code; "?" for codes of 256 and above.
    std::string DaMensaje() const;
    // The glyph table of the text's style (an index outside the table counts as 0).
    const fuentes::TIPO_LETRA& PreparaFuente() const;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    int TIPO() const override { return 2; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_INSERCION(PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "TEXTO"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    int EstiloEfectivo() const;
    // How far from the insertion point the farthest stroke of the text reaches
    // (0 without strokes): every stroke lies in that circle, however the text
    // is turned.
    double AlcanceTrazos() const;

private:
    std::vector<int> mensaje_;
    template <typename F>
    void RecorreTrazos(const F& trazo) const;
};

class POLILINEAD : public ENTIDAD_DE<POLILINEAD> {
public:
    ListaEntidades Segmentos;
    int Cerrada = 0;
    PUNTO_PLANO Inicio, Fin;
    // The handle of an open polyline's end vertex in its file (0: none yet, the
    // writer gives one), kept so that a read file is written with the same handles.
    int HandleFinal = 0;
    POLILINEAD() { DA_HANDLE(); }
    POLILINEAD(const POLILINEAD& p);
    void BorraSegmentos() { Segmentos.clear(); }
    BASE_ENTIDAD& DaSegmento(int i) const { return *Segmentos.at(static_cast<size_t>(i)); }
    int NumeroSegmentos() const { return static_cast<int>(Segmentos.size()); }
    // A copy of a line or an arc; anything else is ignored.
    void AnadeSegmento(const BASE_ENTIDAD& e);
    void DaExtremosSegmento(int i, PUNTO_PLANO& a, PUNTO_PLANO& b) const;
    void CalculaExtremos();
    void DaExtremoInicial(PUNTO_PLANO& p);
    void DaExtremoFinal(PUNTO_PLANO& p);
    // The vertex after p along the segments: 1 with it in siguiente, else 0.
    int SiguienteVertice(const PUNTO_PLANO& p, PUNTO_PLANO& siguiente);
    int SegmentoMasCercano(PUNTO_PLANO& p) const;
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    void PARALELA(const PUNTO_PLANO& lado, float distancia) override;
    int TIPO() const override { return 8; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int PARTE() override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_FINAL(PUNTO_PLANO& p) override;
    int PUNTO_CERCANO(PUNTO_PLANO& p) override;
    int PUNTO_MEDIO(PUNTO_PLANO& p) override;
    int PUNTO_CENTRO(PUNTO_PLANO& p) override;
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    int PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override;
    std::string NOMBRE() const override { return "POLILINEA"; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
    void AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) override;
};

// Replaces the polyline by a tangent chain of arcs through its vertices: 1, or
// 0 with the drawing unchanged when it has fewer than three vertices, its first
// three lie on a line, or a vertex lies on the tangent of the arc before it.
int REDONDEA_POLILINEA(POLILINEAD& s);

class INSERTD : public ENTIDAD_DE<INSERTD> {
public:
    PUNTO_PLANO PuntoInsercion;
    int BloqueInsertado = -1;
    int TipoOrigen = 9;
    float EscalaX = 1.0f;
    float EscalaY = 1.0f;
    float Rotacion = 0.0f;
    INSERTD() { DA_HANDLE(); }
    INSERTD(const INSERTD&) = default;
    // Whether the insert names a block of the table.
    bool Resuelto() const;
    TRANSFORMACION_INSERCION Transformacion() const;
    // Object snap over the members: 0 end, 1 middle, 3 perpendicular, 4 nearest,
    // 5 centre, 6 tangent.
    int REFERENCIA_MIEMBROS(const PUNTO_PLANO& referencia, PUNTO_PLANO& p, int clase);
    void ASIGNA(const BASE_ENTIDAD& e) override;
    std::string LISTA() override;
    void REPRESENTA(int modo, SALIDA_HPGL* salida = nullptr) override;
    void MODIFICA(const BASE_ENTIDAD& e) override;
    void GIRA(const PUNTO_PLANO& centro, float angulo) override;
    void ESCALA(const PUNTO_PLANO& base, float factor) override;
    int TIPO() const override { return 9; }
    void DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) override;
    void SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) override;
    int EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) override;
    void LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) override;
    int PUNTO_FINAL(PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(p, p, 0); }
    int PUNTO_CERCANO(PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(p, p, 4); }
    int PUNTO_MEDIO(PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(p, p, 1); }
    int PUNTO_INSERCION(PUNTO_PLANO& p) override;
    int PUNTO_CENTRO(PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(p, p, 5); }
    int PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(desde, p, 3); }
    int PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) override { return REFERENCIA_MIEMBROS(desde, p, 6); }
    std::string NOMBRE() const override { return "INSERT"; }
    int BLOQUE() const override { return BloqueInsertado; }
    void GRABA_DXF(int propio, std::string& salida) override;
    void TRANSFORMA(const TRANSFORMACION_INSERCION& t) override;
    void DESCOMPONE(ListaEntidades& lista) override;
};

// Nesting deeper than this is not followed (a block that inserts itself, or a
// chain too long to be meant).
inline constexpr int PROFUNDIDAD_MAXIMA_BLOQUES = 32;

// Stores a copy of the template (an arc's template has its angles reduced
// first); the index. A full array raises DibujoLleno and stores nothing.
int ALMACENA_ENTIDAD(BASE_ENTIDAD& plantilla, DIBUJO& d = ENTIDADES());

// Intersections of a line entity with an arc entity (0 to 3); points not
// counted are set to (1e20, 1e20).
int INTERSECCION_LINEA_ARCO(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const LINEAD& linea, const ARCOD& arco,
                            int recta);
// Where the arc meets a line, circle or arc boundary, nearest the pick: 1 or 0.
int INTERSECCION_ARCO_ENTIDAD(const ARCOD& arco, const BASE_ENTIDAD& frontera, const PUNTO_PLANO& designacion,
                              PUNTO_PLANO& resultado);

}  // namespace cad
