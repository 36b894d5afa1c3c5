// The control's type description, compiled in: the library's attributes,
// the members of IRizivOZUX (name, dispid, kind, slot, hidden, value type,
// parameters), the events, the class and the mouse-button enumeration. It
// is what name lookup, Invoke and the class information read.
#pragma once

#include "axcontrol/TamberlinABI.h"

#include <array>

namespace tamberlin {

struct AtributosBiblioteca {
    const char* nombre;
    const char* ayuda;
    int mayor, menor;
    int idioma;
    bool control;
};
inline constexpr AtributosBiblioteca BibliotecaTamberlin{"Tamberlin", "Tamberlin Library", 1, 0, 0x0409, true};

inline constexpr const char* DescripcionRizivOZUX = "RizivOZUX Control";
inline constexpr const char* AyudaIRizivOZUX = "Dispatch interface for RizivOZUX Control";
inline constexpr const char* AyudaEventos = "Events interface for RizivOZUX Control";

inline constexpr std::int32_t DISPID_ENABLED = -514;
inline constexpr std::int32_t DISPID_FONT = -512;
inline constexpr std::int32_t DISPID_ABOUTBOX = -552;

namespace detalle {
using namespace componentes;
constexpr std::uint16_t M = DISPATCH_METHOD, G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT,
                        R = DISPATCH_PROPERTYPUTREF;
#define FILA(nombre, dispid, llamada, funcion, oculto, tipo, parametros) \
    DescripcionMiembro{nombre, dispid, llamada, IRizivOZUX::ranura_##funcion, oculto, tipo, parametros}
#define PROPIEDAD(nombre, dispid, tipo)                              \
    FILA(#nombre, dispid, G, get_##nombre, false, tipo, "Value"),    \
    FILA(#nombre, dispid, P, put_##nombre, false, tipo, "")
inline constexpr std::array<DescripcionMiembro, 66> MiembrosIRizivOZUX{
    FILA("Limites", 1, M, Limites, false, VT_EMPTY, ""),
    FILA("IniciaZoom", 2, M, IniciaZoom, false, VT_EMPTY, ""),
    FILA("GestionaZoom", 3, M, GestionaZoom, false, VT_EMPTY, ""),
    FILA("FinalizaZoom", 4, M, FinalizaZoom, false, VT_EMPTY, ""),
    FILA("LoadFromFile", 5, M, LoadFromFile, false, VT_BOOL, "Nombre,Value"),
    PROPIEDAD(NombreFichero, 6, VT_BSTR),
    PROPIEDAD(TamNudos, 7, VT_I4),
    PROPIEDAD(Escala, 8, VT_BOOL),
    PROPIEDAD(ColorFondo, 9, VT_UI4),
    PROPIEDAD(ColorBarras, 10, VT_UI4),
    PROPIEDAD(ColorArticulaciones, 11, VT_UI4),
    PROPIEDAD(ColorNudos, 12, VT_UI4),
    PROPIEDAD(ColorTextoNudos, 13, VT_UI4),
    PROPIEDAD(ColorTextoBarras, 14, VT_UI4),
    PROPIEDAD(MinX, 15, VT_R4),
    PROPIEDAD(MinY, 16, VT_R4),
    PROPIEDAD(MaxX, 17, VT_R4),
    FILA("Version", 18, G, get_Version, false, VT_R4, "Value"),
    PROPIEDAD(MaxY, 19, VT_R4),
    PROPIEDAD(RotX, 20, VT_R4),
    PROPIEDAD(RotY, 21, VT_R4),
    PROPIEDAD(RotZ, 22, VT_R4),
    PROPIEDAD(Alfa, 23, VT_R4),
    PROPIEDAD(Reduccion, 24, VT_R4),
    PROPIEDAD(Caballera, 25, VT_BOOL),
    PROPIEDAD(MostrarNumeracionNudos, 26, VT_BOOL),
    PROPIEDAD(MostrarNumeracionBarras, 27, VT_BOOL),
    PROPIEDAD(Enabled, DISPID_ENABLED, VT_BOOL),
    FILA("Font", DISPID_FONT, G, get_Font, false, VT_UNKNOWN, "Value"),
    FILA("Font", DISPID_FONT, P, put_Font, false, VT_UNKNOWN, ""),
    FILA("Font", DISPID_FONT, R, putref_Font, false, VT_UNKNOWN, ""),
    PROPIEDAD(Visible, 28, VT_BOOL),
    FILA("DoubleBuffered", 29, G, get_DoubleBuffered, true, VT_BOOL, "Value"),
    FILA("DoubleBuffered", 29, P, put_DoubleBuffered, true, VT_BOOL, ""),
    FILA("AlignDisabled", 30, G, get_AlignDisabled, true, VT_BOOL, "Value"),
    FILA("VisibleDockClientCount", 31, G, get_VisibleDockClientCount, true, VT_I4, "Value"),
    FILA("DrawTextBiDiModeFlagsReadingOnly", 33, M, DrawTextBiDiModeFlagsReadingOnly, false, VT_I4, "Value"),
    FILA("InitiateAction", 34, M, InitiateAction, false, VT_EMPTY, ""),
    FILA("IsRightToLeft", 35, M, IsRightToLeft, false, VT_BOOL, "Value"),
    FILA("UseRightToLeftReading", 38, M, UseRightToLeftReading, false, VT_BOOL, "Value"),
    FILA("UseRightToLeftScrollBar", 39, M, UseRightToLeftScrollBar, false, VT_BOOL, "Value"),
    FILA("SetSubComponent", 41, M, SetSubComponent, false, VT_BOOL, "IsSubComponent"),
    FILA("AboutBox", DISPID_ABOUTBOX, M, AboutBox, false, VT_EMPTY, ""),
};
#undef PROPIEDAD
#undef FILA

// The rows follow the table of functions one by one, to the last slot.
constexpr bool RanurasEnOrden()
{
    for (std::size_t i = 0; i < MiembrosIRizivOZUX.size(); ++i)
        if (MiembrosIRizivOZUX[i].ranura != 7 + i) return false;
    return MiembrosIRizivOZUX.back().ranura == IRizivOZUX::ultimaRanura;
}
static_assert(RanurasEnOrden(), "la tabla de miembros no sigue la tabla de funciones de IRizivOZUX");

inline constexpr std::array<DescripcionMiembro, 2> MiembrosEventos{
    DescripcionMiembro{"OnClick", DISPID_OnClick, M, 0, false, VT_EMPTY, ""},
    DescripcionMiembro{"OnDblClick", DISPID_OnDblClick, M, 0, false, VT_EMPTY, ""},
};
// The enumeration's constants carry their value as the dispid.
inline constexpr std::array<DescripcionMiembro, 3> ConstantesTxMouseButton{
    DescripcionMiembro{"mbLeft", 0, 0, 0, false, VT_I4, ""},
    DescripcionMiembro{"mbRight", 1, 0, 0, false, VT_I4, ""},
    DescripcionMiembro{"mbMiddle", 2, 0, 0, false, VT_I4, ""},
};
}  // namespace detalle

using detalle::ConstantesTxMouseButton;
using detalle::MiembrosEventos;
using detalle::MiembrosIRizivOZUX;

// The row of a dispid and call kind; null when none.
const componentes::DescripcionMiembro* BuscaMiembro(std::int32_t dispid, std::uint16_t llamada);
// The dispid of a name (case ignored); nullopt when unknown.
std::optional<std::int32_t> DispidDeNombre(std::string_view nombre);

// Type descriptions as objects (one reference, the caller's): 0 IRizivOZUX,
// 1 IRizivOZUXEvents, 2 the class RizivOZUX, 3 TxMouseButton.
componentes::IInfoTipos* CreaInfoTipos(int indice);

}  // namespace tamberlin
