// Load cases, node loads and bar loads.
#pragma once

#include <string>

#include "model/Elementos.h"

class TBarra;
class TPUNTODEVISTA;

// Load-duration classes and use categories are stored as numbers only.
enum class TipoCargaBarra : int {
    Uniforme = 0,
    Puntual = 1,
    ParcialUniforme = 2,
    TriangularNudoMenor = 3,
    TriangularNudoMayor = 4,
    Momento = 5,
};

constexpr std::size_t LargoDescripcionHipotesis = 51;

class THipotesisCarga : public Base_Estructuras {
public:
    int NUMERO = 0;
    int VALOR = 0;
    int DURACION = 0;   // 0 Anula .. 5 Instantánea
    int CATEGORIA = 0;  // 0 "--" .. 14 Mantenimiento
    std::string DESCRIPCION;  // at most 51 characters

    THipotesisCarga() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    virtual void Inicializa();
    // Appends the HIPOTESISCARGA record unless the case is empty; sets VALOR to 1 when it writes.
    virtual void Graba(TListaTextos& lista);
    void AsignaDescripcion(const std::string& texto);
};

class TCargaBase : public Base_Estructuras {
public:
    int HIPOTESIS = 0;
    double CX = 0, CY = 0, CZ = 0;

    float Modulo() const;
    // Zeroes each component whose bit (1 X, 2 Y, 4 Z) the view's load mask lacks.
    void FiltraComponentes(const TPUNTODEVISTA& vista);
};

class TCargaNudo : public TCargaBase {
public:
    TNudo* Nudo = nullptr;  // not owned
    double MOMENTOX = 0, MOMENTOY = 0, MOMENTOZ = 0;
    std::string Texto;

    TCargaNudo() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    void Inicializa();
    void Copia(const TCargaNudo& otra);
    void Suma(const TCargaNudo& otra);
    // Appends the CARGANUDO record unless all six components are 0.
    void Graba(TListaTextos& lista) const;
};

class TCargaBarra : public TCargaBase {
public:
    float ANGULO = 0;  // degrees, kept in 0..360
    TPunto Globales;
    TBarra* Barra = nullptr;  // not owned
    int TIPO = 0;
    int PROCEDENCIA = 1;  // 1 usuario, 3 generador de cargas por norma; 2 no se lee
    int EJE = 0;          // 0 generales, 1 principales de barra
    int PORCENTAJELAP = 0;
    int PORCENTAJEDISTANCIA = 0;
    float INTENSIDAD = 0;
    float LAP = 0;
    float DISTANCIA = 0;
    float ANGULOLOCAL = 0;

    TCargaBarra() { Inicializa(); }
    ~TCargaBarra() override = default;
    bool Asigna(const Base_Estructuras& otro) override;
    virtual void Inicializa();
    void Copia(const TCargaBarra& otra);
    void AsignaAngulo(float grados);
    // The load's components in global axes (stored in Globales too): with EJE 1
    // CX, CY, CZ lie along the bar's principal axes, turned by its BETA.
    TPunto ComponentesGlobales();
    // Appends the CARGA record unless the load is null.
    void Graba(TListaTextos& lista, bool espacial) const;
};

bool CargasBarraIguales(const TCargaBarra& a, const TCargaBarra& b);
