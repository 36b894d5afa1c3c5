// The common base of the structure's elements and the node.
#pragma once

#include <string>
#include <vector>

#include "model/geometria/Punto.h"
#include "model/Resultados.h"

// Lines of a text file or of one record, in order (code page 1252 bytes).
using TListaTextos = std::vector<std::string>;

// Base of every element: a polymorphic copy, the display flag and the outline
// that the viewer last drew of it.
class Base_Estructuras {
public:
    int Etiqueta1 = 0;
    int Etiqueta2 = 0;
    unsigned char Visible = 1;
    TCuadrilatero Contorno{};

    Base_Estructuras() = default;
    Base_Estructuras(const Base_Estructuras&) = delete;
    Base_Estructuras& operator=(const Base_Estructuras&) = delete;
    virtual ~Base_Estructuras() = default;

    // Copies from `otro` when it is of the same class; reports whether it did.
    virtual bool Asigna(const Base_Estructuras& otro) = 0;
    // Visible 1, both tags 0, the outline no longer drawn.
    void Inicializa();

protected:
    // The two tags and the outline, as most element copies take them.
    void CopiaBase(const Base_Estructuras& otro);
};

// Restraint codes: decimal digits 1 restrained / 0 free, X Y giro (plane)
// or X Y Z MX MY MZ (spatial).
enum class TipoCoaccion : int {
    NudoLibre = 0,
    EmpotramientoPlano = 111,
    ArticulacionPlano = 110,
    DeslizaderaHorizontal = 10,
    DeslizaderaVertical = 100,
    EmpotramientoEspacial = 111111,
    ArticulacionEspacial = 111000,
};

constexpr int NumeroSinAsignar = -9999;

class TNudo : public Base_Estructuras {
public:
    TDeformacionesNudos Desplazamientos;
    TDeformacionesNudos DesplazamientosPandeo;
    TDeformacionesNudos DesplazamientosDinamicos;
    TPunto Auxiliar;
    int NUMERO = NumeroSinAsignar;
    double X = 0, Y = 0, Z = 0;  // m; Y vertical en pórticos planos
    int TIPOCOACCION = 0;
    float COACCIONX = 0, COACCIONY = 0, COACCIONZ = 0;
    float COACCIONMX = 0, COACCIONMY = 0, COACCIONMZ = 0;
    float ImperfeccionX = 0, ImperfeccionY = 0, ImperfeccionZ = 0;
    unsigned char Activo = 1;

    TNudo();
    ~TNudo() override;

    void Inicializa();
    void Copia(const TNudo& otro);
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends the NUDO record and, when the node has an imperfection, the IMPERFECCIONNUDO record.
    virtual void Graba(TListaTextos& lista) const { Graba(lista, false); }
    // In a spatial structure the restraint code keeps its six digits (000111,
    // not 111, which reads as a plane code).
    void Graba(TListaTextos& lista, bool espacial) const;

    const TPunto& Coordenadas();
    void AsignaCoordenadas(const TPunto& p);
    float Distancia(const TNudo& otro) const;
    void Gira(const TPunto& punto, const TPunto& eje, float grados);
    void GiraEjeZ(const TPunto& punto, float grados);
    void Escala(const TPunto& centro, float fx, float fy, float fz);

    int TotalDesplazamientos() const { return Desplazamientos.Total(); }
    int TotalDesplazamientosPandeo() const { return DesplazamientosPandeo.Total(); }
    int TotalDesplazamientosDinamicos() const { return DesplazamientosDinamicos.Total(); }
    void AsignaDesplazamiento(int clave, int tipo, float x, float y, float z);
    void AsignaDesplazamientoPandeo(int modo, float x, float y, float z);
    void AsignaDesplazamientoDinamico(int modo, float x, float y, float z);
    const TPunto* DaDesplazamiento(int clave, int tipo) const;
    const TPunto* DaDesplazamientoPandeo(int modo) const;
    const TPunto* DaDesplazamientoDinamico(int modo) const;
    TPunto PosicionDesplazada(int clave, int tipo, float f) const;
    TPunto PosicionPandeo(int modo, float f, float& giro) const;
    TPunto PosicionDinamica(int modo, float f, float& giro) const;
};
