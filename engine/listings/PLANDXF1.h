// The roof and foundation plans of a hall of equal plane portal frames, drawn
// from the frames file PORTICOS and the three frame models (first,
// intermediate and last frame) of the project folder.
#pragma once

#include "engine/listings/DXFWIN.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace motor::PLANDXF1 {

// A frame model as the main window's frames dialog wrote it: the file's
// size and content mark, and the name the user knows the frame by (its
// structure file's name).
struct ModeloPedido {
    int16_t modelo = 0;
    std::uint64_t tamano = 0, huella = 0;
    std::string nombre;
};

// The hall as PORTICOS describes it.
struct Nave {
    std::array<int16_t, 3> modelos{};  // first, intermediate and last frame
    int porticos = 0;
    float separacion = 0;               // between frames (m)
    int16_t serieCorreas = 0, tamanoCorreas = 0;
    float separacionCorreas = 0;        // along the slope (m)
    float anchoVigaAtado = 0;           // tie beam width (cm)
    // Per frame 1..N: model number and plan position.
    std::vector<int16_t> modelo;
    std::vector<PuntoPlano> posicion;
    // The "MODELO" lines after the three of numbers; none in a file written by hand.
    std::vector<ModeloPedido> pedidos;

    // The user's name of frame i (1..N): "Pórtico i", with its structure's name when known.
    std::string Rotulo(int i) const;
};

// Reads PORTICOS of the project folder; a missing file raises "Determina".
Nave Determina(const ContextoTrabajo& c);
// The same from the file's text.
Nave DeterminaTexto(const std::string& texto);

// The three models are those the dialog wrote with PORTICOS: a missing one,
// or one changed since (another run writes frame files into the same
// folder), is refused with a message that names each such file.
void CompruebaModelos(ContextoTrabajo& c, const Nave& n);

// Plan texts: the setting's height on a drawing up to kLadoReferenciaTexto
// across, in proportion on larger ones, so that they read alike whatever the
// hall's size when the whole plan is shown.
inline constexpr float kLadoReferenciaTexto = 6.0f;
float AlturaTextoPlano(float alturaAjustes, float ancho, float alto);

// The output path: the given one, or the plan of the project in the program
// folder (PLANOCUBIERTA, PLANOCIMENTACION: "CUBIER20.DXF").
std::string RutaPlano(const ContextoTrabajo& c, const std::string& ruta, FicheroTrabajo plano);

void GrabaLineaPlano(DXFWIN::FicheroDXF& f, PuntoPlano p1, PuntoPlano p2, std::string& capa);
void LineaSi(DXFWIN::FicheroDXF& f, PuntoPlano p1, PuntoPlano p2, std::string& capa, bool si);
void GrabaTextoPlano(DXFWIN::FicheroDXF& f, PuntoPlano p, float angulo, const std::string& texto, float altura,
                     std::string capa, bool si);

// A dimension label: " 5.00", " 2.56", " .50".
std::string FormateaCota(float d);

// Purlin positions along one roof segment (start and end in elevation: x,
// height), from its lower end: n = 1 + int((l − 0.3) / s) spaces.
std::vector<float> PosicionesCorreas(float x1, float z1, float x2, float z2, float s);

// The plans; both delete the imported work files of the three models.
void Plancubierta(ContextoTrabajo& c, const std::string& ruta);
void Plancimen(ContextoTrabajo& c, const std::string& ruta);

}  // namespace motor::PLANDXF1
