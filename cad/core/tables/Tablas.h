// The drawing's named tables: layers, text styles, block definitions and named
// views. Records are found by their index from 0, which stays valid while the
// table is not emptied (records are only appended or redefined in place).
// Layer, style and view names compare after code-page-1252 upper-casing
// (accented letters fold too); block names ignore the case of ASCII letters only.
#pragma once

#include "cad/core/geometry/Geometria.h"

#include <string>
#include <vector>

namespace cad {

struct CAPA_BASICA {
    std::string Nombre;
    int Color = 0;        // RGB colour value the pen takes; never negative
    int TipoLinea = 1;    // 1 continuous, 2 dashed, 3 dash-dot
    int Grosor = 1;       // pen width on the screen, pixels
    int GrosorImpresion = 1;
    bool Apagada = false;
};

struct ESTILO_BASICO {
    std::string Nombre;  // also chooses the vector font
    std::string Fuente;  // the font text of the file's STYLE table
};

struct BLOQUE_BASICO {
    std::string Nombre;
    PUNTO_PLANO PuntoBase;
    int Capa = 0;
};

struct VISTA_BASICA {
    std::string Nombre;
    float CentroX = 0.0f, CentroY = 0.0f, MitadAncho = 0.0f, MitadAlto = 0.0f;
};

// Caption of the CAD program's message boxes.
inline constexpr const char* TITULO_QUILLAR = "Quillar";

class TCAPAS {
public:
    int NumeroCapas() const { return static_cast<int>(capas_.size()); }
    const CAPA_BASICA* DaCapa(int i) const;
    CAPA_BASICA* DaCapa(int i);
    // Readers of a layer index that names no layer answer as layer 0 would
    // ("0", colour 0, solid, width 1, on), so a damaged index draws and lists.
    const std::string& DaNombre(int i) const;
    int DaColor(int i) const;
    int DaTipoLinea(int i) const;
    int DaGrosor(int i) const;
    int DaGrosorImpresion(int i) const;
    bool EstaApagada(int i) const;
    const std::string& PonNombre(int i, const std::string& nombre);
    void PonColor(int i, int valor);
    void PonTipoLinea(int i, int codigo);
    void PonGrosor(int i, int ancho);
    void PonGrosorImpresion(int i, int peso);
    void PonApagada(int i, bool apagada);
    // Adds or redefines the layer; a negative colour switches it off. -1 and a
    // message for an empty name.
    int AnadeCapa(const std::string& nombre, int color, int tipoLinea, int grosor, int grosorImpresion);
    int BuscaOAnadeCapa(const std::string& nombre, int anade);
    int BuscaCapa(const std::string& nombre) const;
    const CAPA_BASICA* BuscaCapaPorNombre(const std::string& nombre) const;
    void Copia(const TCAPAS& otra);
    // One layer "0", colour 0, continuous, widths 1, on. The caller resets the
    // current layer.
    void Inicializa();
    void Vacia() { capas_.clear(); }

private:
    std::vector<CAPA_BASICA> capas_;
};

class TESTILOS {
public:
    int NumeroEstilos() const { return static_cast<int>(estilos_.size()); }
    const ESTILO_BASICO* DaEstilo(int i) const;
    const std::string& DaNombre(int i) const;
    const std::string& DaFuente(int i) const;
    // An empty name means "STANDARD"; an empty font text keeps the record's.
    int AnadeEstilo(const std::string& nombre, const std::string& fuente);
    int BuscaOAnadeEstilo(const std::string& nombre, int anade);
    int BuscaEstilo(const std::string& nombre) const;
    void Inicializa();
    void Vacia() { estilos_.clear(); }

private:
    std::vector<ESTILO_BASICO> estilos_;
};

class TBLOQUES {
public:
    int NumeroBloques() const { return static_cast<int>(bloques_.size()); }
    const BLOQUE_BASICO* DaBloque(int i) const;
    const std::string& DaNombre(int i) const;
    // The BLOQUE command moves the base point of a block it redefines here.
    PUNTO_PLANO& DaPuntoBase(int i);
    const PUNTO_PLANO& DaPuntoBase(int i) const;
    // The index of the block of that name; an existing block keeps its base
    // point and layer. An empty name makes "BLOQUE<n>".
    int AnadeBloque(const PUNTO_PLANO& base, const std::string& nombre, int capa);
    int BuscaBloque(const std::string& nombre) const;
    void Vacia() { bloques_.clear(); }

private:
    std::vector<BLOQUE_BASICO> bloques_;
};

class TVISTAS {
public:
    int NumeroVistas() const { return static_cast<int>(vistas_.size()); }
    const VISTA_BASICA* DaVista(int i) const;
    int AnadeVista(const VISTA_BASICA& vista);
    int BuscaVista(const std::string& nombre) const;
    const VISTA_BASICA* BuscaVistaPorNombre(const std::string& nombre) const;
    void Inicializa() { vistas_.clear(); }
    void Vacia() { vistas_.clear(); }

private:
    std::vector<VISTA_BASICA> vistas_;
};

}  // namespace cad
