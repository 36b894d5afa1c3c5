// Design records that the structure holds besides its elements: footings,
// transverse efforts, deflection limits, temperature, crane runway, building
// and climatic data, purlin coefficients and loads. Declared here with the
// fields that the structure itself uses (references to nodes and bars, the
// runway and building values it keeps in agreement); their remaining data,
// records and readers are added with their own unit.
#pragma once

#include "model/Elementos.h"

class TBarra;

class TPlacaZapata : public Base_Estructuras {
public:
    TNudo* Nudo = nullptr;  // the support node (not owned)
    TListaTextos Lineas;    // kept with the footing, not in the file

    bool Asigna(const Base_Estructuras& otro) override;
};

class TEsfuerzoTransversal : public Base_Estructuras {
public:
    int HIPOTESIS = 0;
    TBarra* Barra = nullptr;  // not owned
    float AXIL = 0, MENOR = 0, MAYOR = 0;

    bool Asigna(const Base_Estructuras& otro) override;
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

    bool Asigna(const Base_Estructuras& otro) override;
};

class TTemperatura : public Base_Estructuras {
public:
    float GRADOS = 0;
    int HIPOTESIS = 0;

    void Inicializa() { GRADOS = 0; HIPOTESIS = 0; }
    bool Asigna(const Base_Estructuras& otro) override;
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
    int CLASE = 0;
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
};

class TDatosNaves : public Base_Estructuras {
public:
    float LUZAPOYOS = 0;
    int VANOS = 0;

    void Inicializa() { LUZAPOYOS = 0; VANOS = 0; }
    bool Asigna(const Base_Estructuras& otro) override;
};

class TCoeficientesCorreas : public Base_Estructuras {
public:
    bool Asigna(const Base_Estructuras& otro) override;
};

class TGeneracionDatosNaves : public Base_Estructuras {
public:
    bool Asigna(const Base_Estructuras& otro) override;
};

class TAccionesClimaticas : public Base_Estructuras {
public:
    void Inicializa() {}
    bool Asigna(const Base_Estructuras& otro) override;
};

class TTodasLasCargasCorreas {
public:
    void Borra() {}
    int Total() const { return 0; }
};
