// The unit system in which values are shown and typed, and the saved point
// of view (rotations, cavalier projection, window and display filter).
#pragma once

#include <array>
#include <string>

#include "model/Elementos.h"

class TUnidades {
public:
    int Sistema = 0;  // 0 técnico, 1 internacional
    // A value in the model's units times the factor is the value shown.
    std::array<float, 6> Factores{1, 1, 1, 1, 1, 1};
    std::string UnidadTension;
    std::string UnidadFuerza;
    std::string UnidadCargaSuperficial;

    explicit TUnidades(int sistema = 0);
    // 0 and 1 set factors and labels; any other number changes only Sistema.
    void AsignaSistema(int sistema);
    // A distributed load (per metre) and a moment (force times metre): "t/m", "kNm".
    std::string UnidadRepartida() const { return UnidadFuerza + "/m"; }
    std::string UnidadMomento() const { return UnidadFuerza + "m"; }
    // The unit of a bar load's intensity by its type: 1 point, 5 moment, the others per metre.
    std::string UnidadCargaBarra(int tipo) const {
        return tipo == 1 ? UnidadFuerza : tipo == 5 ? UnidadMomento() : UnidadRepartida();
    }
    float Factor(int i) const { return (i >= 1 && i <= 6) ? Factores[static_cast<std::size_t>(i - 1)] : 1.0f; }
    // The value with at most two decimals, no trailing zeros, the user's decimal mark.
    static std::string TextoValor(float valor);
};

// Visible window of a drawing and its equal-scale flag.
struct TLIMITESZOOM {
    float MINX = 0, MINY = 0, MAXX = 0, MAXY = 0;
    bool EscalaIgual = false;
};

struct TFiltroPuntoDeVista {
    int FILTRONUDO1 = 0, FILTRONUDO2 = 0, FILTRONUDO3 = 0;
    bool FILTRONUDOS = false;
    float PLANOX = 0, DELTAPLANOX = 0;
    float PLANOY = 0, DELTAPLANOY = 0;
    float PLANOZ = 0, DELTAPLANOZ = 0;
    int FILTROCOORDENADASXYZ = 0;  // bits: 1 X, 2 Y, 4 Z
    int BARRASEMEJANTE = 0;
    bool FILTROBARRASSEMEJANTES = false;
    int ComponentesCargas = 7;         // not in the VISTA record
    int ComponentesArticulaciones = 7; // not in the VISTA record

    void Inicializa() { *this = TFiltroPuntoDeVista{}; }
    bool HayFiltro() const { return FILTRONUDOS || FILTROCOORDENADASXYZ != 0 || FILTROBARRASSEMEJANTES; }
};

class TPUNTODEVISTA {
public:
    float ROTX = 0, ROTY = 0, ROTZ = 0;  // degrees
    float ALFA = 45;                      // receding axis of the cavalier projection, degrees
    float REDUCCION = 0.75f;
    bool CABALLERA = false;
    TLIMITESZOOM Ventana;
    TFiltroPuntoDeVista Filtro;
    std::string DESCRIPCION;

    TPUNTODEVISTA() { Inicializa(); }
    // Leaves the window as it is.
    void Inicializa();
    // Appends the VISTA record.
    void Graba(TListaTextos& lista) const;
};
