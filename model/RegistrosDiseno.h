// Design records that the structure holds besides its elements: base plates
// and footings, transverse efforts, deflection limits, temperature, crane
// runway, building and climatic data, purlin coefficients, generation values
// and purlin loads, each with its KSE record writer. Their readers are
// operations of TTodaLaEstructura (RegistrosDiseno.cpp), because they look up
// the structure's nodes and bars.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Elementos.h"

class TBarra;

// ------------------------------------------------------------ footings

// One value of a footing's block: an int or a single-precision real, by index.
union TValorPlaca {
    std::int32_t Entero;
    float Real;
};

constexpr int ValoresPlacaZapata = 50;

// Indices of the footing block that the structure itself uses.
enum IndicePlaca : int {
    PlacaNudo = 0,
    PlacaGrupoPlaca = 2,
    PlacaAutodimension = 9,
    PlacaDesplazamiento = 38,
    PlacaGrupoZapata = 42,
};

class TPlacaZapata : public Base_Estructuras {
public:
    std::unique_ptr<std::array<TValorPlaca, ValoresPlacaZapata>> Valores;
    TNudo* Nudo = nullptr;  // the support node (not owned)
    TListaTextos Lineas;    // kept with the footing, not in the file

    TPlacaZapata();
    bool Asigna(const Base_Estructuras& otro) override;
    void Inicializa();

    std::int32_t& Entero(int i) { return (*Valores)[static_cast<std::size_t>(i)].Entero; }
    float& Real(int i) { return (*Valores)[static_cast<std::size_t>(i)].Real; }
    std::int32_t Entero(int i) const { return (*Valores)[static_cast<std::size_t>(i)].Entero; }
    float Real(int i) const { return (*Valores)[static_cast<std::size_t>(i)].Real; }

    // Appends the ZAPATA record; GRUPOPLACA takes GRUPOZAPATA first, in the footing too.
    void Graba(TListaTextos& lista);
};

// ------------------------------------------------------- design records

class TEsfuerzoTransversal : public Base_Estructuras {
public:
    int HIPOTESIS = 0;
    TBarra* Barra = nullptr;  // not owned
    float AXIL = 0, MENOR = 0, MAYOR = 0;

    TEsfuerzoTransversal() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    void Inicializa();
    void Graba(TListaTextos& lista) const;
};

class TTipoFlecha : public Base_Estructuras {
public:
    TNudo* Nudo = nullptr;  // all four references not owned
    float DESPLAZAMIENTO = 0, DESPLAZAMIENTOVARIABLE = 0, CONTRAFLECHA = 0;
    int CRITERIO = 0;   // 1 activa, 2 total, 3 neta
    int DIRECCION = 0;  // 1 X, 2 Y, 3 Z
    TNudo* NudoMenor = nullptr;
    TNudo* NudoMayor = nullptr;
    TBarra* Barra = nullptr;

    TTipoFlecha() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    void Inicializa();
    // Appends FLECHASNUDOS when DESPLAZAMIENTO is not 0 and every reference is set;
    // false when the limit holds data that the record cannot carry.
    bool Graba(TListaTextos& lista) const;
};

class TTemperatura : public Base_Estructuras {
public:
    float GRADOS = 0;
    int HIPOTESIS = 0;

    TTemperatura() { Inicializa(); }
    void Inicializa() { GRADOS = 0; HIPOTESIS = 0; }
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends TEMPERATURA when |GRADOS| + HIPOTESIS is not 0.
    virtual void Graba(TListaTextos& lista) const;
};

class TVigaCarril : public Base_Estructuras {
public:
    int NUMERO = 0;
    bool EXISTE = false;
    float LUZ = 10, POTENCIA = 1, LONGITUDVANO = 10;
    int NUMEROVANOS = 5;
    TBarra* PilarI = nullptr;  // columns, not owned
    TBarra* PilarJ = nullptr;
    float DISTANCIAI = 0, DESCENTRAMIENTOI = 0, DISTANCIAJ = 0, DESCENTRAMIENTOJ = 0;
    int CLASE = 0;  // 1 monorrail, 2 birrail
    float CARGAMAYOR = 0, CARGAMENOR = 0, DISTANCIARUEDAS = 0;
    float COEFICIENTEIMPACTO = 1.25f, COEFICIENTEEMPUJE = 0.1f;
    int FLECHA = 750;
    int TIPO = 0;
    int CALIDAD = 0;
    int HIPOTESISCARGAVIGACARRIL = 5;

    TVigaCarril() { Inicializa(); }
    void Inicializa();
    // Copies the data; the columns are copied as they are (the structure relinks them).
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends VIGACARRIL when both columns are set; false when a runway that
    // exists could not be written for want of a column.
    virtual bool Graba(TListaTextos& lista) const;
};

// ---------------------------------------------- building and climatic data

class TAccionesClimaticas {
public:
    bool EXISTECORREA = false;
    int ClaseServicio = 0;   // not in the file
    int CodigoMaterial = 0;  // not in the file
    float LUZTRANSVERSAL = 20, LUZLONGITUDINAL = 40, ALTURAPAREDES = 5, ALTURACUMBRERA = 7;
    float PENDIENTEFALDON = 10;  // %
    int NUMEROVANOSCORREA = 8;
    signed char PORTICOINICIALTIPOFINAL = 1;
    int TIPOHUECOS = 0;
    float PORCENTAJEHUECOSBARLOVENTO = 0, PORCENTAJEHUECOSSOTAVENTO = 0, PORCENTAJEHUECOSFRONTAL = 0;
    float FACTOROBSTRUCCION = 0;
    float PESOMATERIALCUBIERTA = 0.015f, CARGANIEVE = 0.06f, CARGAMANTENIMIENTO = 0.04f;
    float MAYORPRESION = 0.01f, MAYORSUCCION = 0.04f, CONCENTRADAMANTENIMIENTO = 0.2f;
    int MATERIALCORREAS = 24;
    float SEPARACIONCORREAS = 1;
    int TIRANTILLASPORVANO = 1000;  // 0 sin tirantillas, 1..4, 1000 sujeta
    int FLECHATOTALCORREAS = 300, FLECHAACTIVACORREAS = 300;
    int TIPOSECCIONCORREAS = 60;
    int POSICIONCORREAS = 0;
    int ZONANIEVE = 4, ALTITUDNIEVE = 660, GRADOASPEREZA = 4;
    int VELOCIDADVIENTO = 1;
    int TAMANOVALIDO = 0;

    TAccionesClimaticas() = default;
    TAccionesClimaticas(const TAccionesClimaticas&) = default;
    TAccionesClimaticas& operator=(const TAccionesClimaticas&) = default;
    virtual ~TAccionesClimaticas() = default;

    virtual void Graba(TListaTextos& lista) const;
    void Inicializa() { *this = TAccionesClimaticas(); }
    void Copia(const TAccionesClimaticas& otra) { *this = otra; }

    // atan(PENDIENTEFALDON × 0.01), radians.
    float AnguloFaldon() const;
    // LUZLONGITUDINAL / NUMEROVANOSCORREA; 5 without bays.
    float LongitudVanoCorrea() const;
    // ALTURACUMBRERA / LUZTRANSVERSAL; 0 without span.
    float RelacionAlturaLuz() const;
    // Basic wind pressure of the wind zone, t/m².
    float PresionBasicaViento() const;
};

class TDatosNaves : public Base_Estructuras {
public:
    int TIPOSECCION = 0;
    float SEPARACION = 0, LUZAPOYOS = 0;
    int FLECHACORREA = 0, TIRANTILLAS = 0, VANOS = 0;
    float ALTURACUMBRERA = 0, ANGULOFALDONES = 0, ALTURAPAREDES = 0, LUZ = 0, PESOMATERIALCUBIERTA = 0;
    int ALTITUD = 0;
    std::string ZONAEOLICA, SITUACION, HUECOS, POSICION;
    int MATERIALCORREA = 0;
    // The code's terrain roughness degree and snow zone (or capital); written only when given.
    std::string GRADOASPEREZA, ZONANIEVE;

    TDatosNaves() { Inicializa(); }
    void Inicializa();
    bool Asigna(const Base_Estructuras& otro) override;
    virtual void Graba(TListaTextos& lista) const;
};

constexpr int ValoresCoeficientesCorreas = 20;

class TCoeficientesCorreas : public Base_Estructuras {
public:
    // 1..9 are COEFICIENTE1..COEFICIENTE9; the others are kept but not in the file.
    std::array<float, ValoresCoeficientesCorreas> Valores{};

    void Inicializa() { Valores.fill(0); }
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends COEFICIENTESCORREAS unless the nine coefficients are all 0.
    virtual void Graba(TListaTextos& lista) const;
};

class TGeneracionDatosNaves : public Base_Estructuras {
public:
    float CARGAVIENTOPAREDES = 0;
    float PRESIONVIENTOABARLOVENTO = 0, SUCCIONVIENTOABARLOVENTO = 0;
    float PRESIONVIENTOBBARLOVENTO = 0, SUCCIONVIENTOBBARLOVENTO = 0;
    float CARGA1 = 0, CARGA2 = 0, CARGA3 = 0;
    int TAMANOCORREA = 0;
    float CPERMA = 0, PVIGA = 0, CN = 0;

    void Inicializa();
    bool Asigna(const Base_Estructuras& otro) override;
    virtual void Graba(TListaTextos& lista) const;
};

// ------------------------------------------------------------ purlin loads

class TCargasCorreas : public Base_Estructuras {
public:
    int HIPOTESIS = 0;
    float INTENSIDAD = 0;
    float ANGULO = 0;  // degrees
    int BARRA = -1;    // NUMERO of the roof bar; -1 none

    bool Asigna(const Base_Estructuras& otro) override;
    void Graba(TListaTextos& lista) const;
};

// The purlin loads: one per load case and whole degree of direction, the greatest.
class TTodasLasCargasCorreas {
public:
    int Total() const { return static_cast<int>(Cargas.size()); }
    TCargasCorreas* CargaCorrea(int i) const;
    void Vacia() { Cargas.clear(); }
    void Borra() { Vacia(); }
    // Merges a copy: a load of the same case and floor(ANGULO) is replaced only by a greater one.
    void Anade(const TCargasCorreas& carga);
    TTodasLasCargasCorreas& Copia(const TTodasLasCargasCorreas& otra);

private:
    std::vector<std::unique_ptr<TCargasCorreas>> Cargas;
};

double DaMinimoDeTres(double a, double b, double c);
double DaMaximoDeTres(double a, double b, double c);
