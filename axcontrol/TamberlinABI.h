// What a host needs of Tamberlin, the structure viewer control: its
// identifiers, the control's interface IRizivOZUX and the dispids of its
// events. Every identifier of the control is here and nowhere else.
#pragma once

#include "platform/base/abi/ComponentesABI.h"

namespace tamberlin {

using componentes::Booleano;
using componentes::Color;
using componentes::Identificador;
using componentes::Resultado;
using componentes::Texto;

// Hosts find the library, its interfaces, its class and its enumeration by these values, so a
// changed value cuts off hosts built with the old one. CreaInfoTipos reports the last four through
// GetGUID.
inline constexpr Identificador LIBID_Tamberlin{0x39396bb5, 0x8f88, 0x4088, {0x98, 0x92, 0x82, 0x5d, 0xcc, 0x3b, 0x14, 0x7c}};
inline constexpr Identificador IID_IRizivOZUX{0xb7c8cd43, 0xb184, 0x49f6, {0xa9, 0x6b, 0x2a, 0x33, 0x8f, 0x88, 0x3f, 0xa5}};
inline constexpr Identificador DIID_IRizivOZUXEvents{0x5e0a6a12, 0x3b0e, 0x4c55, {0x8d, 0x1f, 0x2c, 0x6e, 0x7a, 0x44, 0x91, 0x03}};
inline constexpr Identificador CLSID_RizivOZUX{0x8c1d3f57, 0x6a2b, 0x4e0d, {0xb4, 0x39, 0x71, 0x5a, 0x0e, 0xc2, 0x9d, 0x64}};
inline constexpr Identificador GUID_TxMouseButton{0x1f9e4b2c, 0x07d6, 0x4a83, {0x9c, 0x25, 0x63, 0xe8, 0xb1, 0x0d, 0x5f, 0x7a}};

// The readable name a host can turn into CLSID_RizivOZUX; error information from the control
// carries the same text as its source.
inline constexpr const char* ProgIDRizivOZUX = "Tamberlin.RizivOZUX";
// Must agree with the 1 and 0 held as major and minor in BibliotecaTamberlin; no compile-time
// check ties the two together.
inline constexpr const char* VersionBibliotecaTipos = "1.0";

// Events of IRizivOZUXEvents, raised through the sink's Invoke.
inline constexpr std::int32_t DISPID_OnClick = 1;
// The event numbers 1 and 2 are also the dispids of Limites and IniciaZoom. They do not clash,
// because events go to the sink's Invoke and have a table of their own, MiembrosEventos.
inline constexpr std::int32_t DISPID_OnDblClick = 2;

// Declares the function of one slot of the table of functions (after the
// three of IDesconocido and the four of IDespacho), and checks at compile
// time that the slot is the next one: the order is the type table's and
// every host's.
#define TAMBERLIN_RANURA(n, nombre, parametros)                                                 \
    static constexpr int ranura_##nombre = n;                                                  \
    static_assert(__COUNTER__ - contadorInicial_ == (n) - 6, "IRizivOZUX: ranura fuera de orden"); \
    virtual Resultado nombre parametros = 0

// The order of the virtual functions is the binary contract: a host calls by slot, so inserting,
// removing or swapping one shifts the calls after it. A new function goes at the end, with its row
// in MiembrosIRizivOZUX and a higher `ultimaRanura`.
class IRizivOZUX : public componentes::IDespacho {
public:
    // Start of the slot check. Each TAMBERLIN_RANURA takes the next counter value, so slot 7 must
    // lie 1 above this (7 - 6) and slot 72 must lie 66 above it. Any other use of __COUNTER__
    // between here and the last slot would break the assertions.
    static constexpr int contadorInicial_ = __COUNTER__;
    TAMBERLIN_RANURA(7, Limites, ());
    TAMBERLIN_RANURA(8, IniciaZoom, ());
    TAMBERLIN_RANURA(9, GestionaZoom, ());
    TAMBERLIN_RANURA(10, FinalizaZoom, ());
    // Nombre in and out; Value −1 when the loaded structure has nodes.
    TAMBERLIN_RANURA(11, LoadFromFile, (Texto* Nombre, Booleano* Value));
    TAMBERLIN_RANURA(12, get_NombreFichero, (Texto* Value));
    TAMBERLIN_RANURA(13, put_NombreFichero, (const char16_t* Value));
    TAMBERLIN_RANURA(14, get_TamNudos, (std::int32_t* Value));
    TAMBERLIN_RANURA(15, put_TamNudos, (std::int32_t Value));
    TAMBERLIN_RANURA(16, get_Escala, (Booleano* Value));
    TAMBERLIN_RANURA(17, put_Escala, (Booleano Value));
    // Colours are 0x00BBGGRR, with red in the low byte: 255 is red and 16711680 (0xFF0000) is
    // blue.
    TAMBERLIN_RANURA(18, get_ColorFondo, (Color* Value));
    TAMBERLIN_RANURA(19, put_ColorFondo, (Color Value));
    TAMBERLIN_RANURA(20, get_ColorBarras, (Color* Value));
    TAMBERLIN_RANURA(21, put_ColorBarras, (Color Value));
    TAMBERLIN_RANURA(22, get_ColorArticulaciones, (Color* Value));
    TAMBERLIN_RANURA(23, put_ColorArticulaciones, (Color Value));
    TAMBERLIN_RANURA(24, get_ColorNudos, (Color* Value));
    TAMBERLIN_RANURA(25, put_ColorNudos, (Color Value));
    TAMBERLIN_RANURA(26, get_ColorTextoNudos, (Color* Value));
    TAMBERLIN_RANURA(27, put_ColorTextoNudos, (Color Value));
    TAMBERLIN_RANURA(28, get_ColorTextoBarras, (Color* Value));
    TAMBERLIN_RANURA(29, put_ColorTextoBarras, (Color Value));
    TAMBERLIN_RANURA(30, get_MinX, (float* Value));
    TAMBERLIN_RANURA(31, put_MinX, (float Value));
    TAMBERLIN_RANURA(32, get_MinY, (float* Value));
    TAMBERLIN_RANURA(33, put_MinY, (float Value));
    TAMBERLIN_RANURA(34, get_MaxX, (float* Value));
    TAMBERLIN_RANURA(35, put_MaxX, (float Value));
    // Version has no put, so it takes a single slot, and it stands between MaxX (34, 35) and MaxY
    // (37, 38). The four window bounds are therefore not one unbroken run of slots.
    TAMBERLIN_RANURA(36, get_Version, (float* Value));
    TAMBERLIN_RANURA(37, get_MaxY, (float* Value));
    TAMBERLIN_RANURA(38, put_MaxY, (float Value));
    TAMBERLIN_RANURA(39, get_RotX, (float* Value));
    TAMBERLIN_RANURA(40, put_RotX, (float Value));
    TAMBERLIN_RANURA(41, get_RotY, (float* Value));
    TAMBERLIN_RANURA(42, put_RotY, (float Value));
    TAMBERLIN_RANURA(43, get_RotZ, (float* Value));
    TAMBERLIN_RANURA(44, put_RotZ, (float Value));
    TAMBERLIN_RANURA(45, get_Alfa, (float* Value));
    TAMBERLIN_RANURA(46, put_Alfa, (float Value));
    TAMBERLIN_RANURA(47, get_Reduccion, (float* Value));
    TAMBERLIN_RANURA(48, put_Reduccion, (float Value));
    TAMBERLIN_RANURA(49, get_Caballera, (Booleano* Value));
    TAMBERLIN_RANURA(50, put_Caballera, (Booleano Value));
    TAMBERLIN_RANURA(51, get_MostrarNumeracionNudos, (Booleano* Value));
    TAMBERLIN_RANURA(52, put_MostrarNumeracionNudos, (Booleano Value));
    TAMBERLIN_RANURA(53, get_MostrarNumeracionBarras, (Booleano* Value));
    TAMBERLIN_RANURA(54, put_MostrarNumeracionBarras, (Booleano Value));
    TAMBERLIN_RANURA(55, get_Enabled, (Booleano* Value));
    TAMBERLIN_RANURA(56, put_Enabled, (Booleano Value));
    // The font has three slots under one dispid: get, put by interface pointer, and putref by the
    // address of an interface pointer. Invoke tells them apart by call kind.
    TAMBERLIN_RANURA(57, get_Font, (componentes::IFuente** Value));
    TAMBERLIN_RANURA(58, put_Font, (componentes::IFuente* Value));
    TAMBERLIN_RANURA(59, putref_Font, (componentes::IFuente** Value));
    TAMBERLIN_RANURA(60, get_Visible, (Booleano* Value));
    TAMBERLIN_RANURA(61, put_Visible, (Booleano Value));
    TAMBERLIN_RANURA(62, get_DoubleBuffered, (Booleano* Value));
    TAMBERLIN_RANURA(63, put_DoubleBuffered, (Booleano Value));
    // AlignDisabled and VisibleDockClientCount can only be read, so neither has a put slot after
    // it.
    TAMBERLIN_RANURA(64, get_AlignDisabled, (Booleano* Value));
    TAMBERLIN_RANURA(65, get_VisibleDockClientCount, (std::int32_t* Value));
    TAMBERLIN_RANURA(66, DrawTextBiDiModeFlagsReadingOnly, (std::int32_t* Value));
    TAMBERLIN_RANURA(67, InitiateAction, ());
    TAMBERLIN_RANURA(68, IsRightToLeft, (Booleano* Value));
    TAMBERLIN_RANURA(69, UseRightToLeftReading, (Booleano* Value));
    TAMBERLIN_RANURA(70, UseRightToLeftScrollBar, (Booleano* Value));
    // A method in the type table, not a property write, though it takes one value and returns
    // none.
    TAMBERLIN_RANURA(71, SetSubComponent, (Booleano IsSubComponent));
    TAMBERLIN_RANURA(72, AboutBox, ());
    // RanurasEnOrden compares this with the last row of MiembrosIRizivOZUX. Slots 7 to 72 make 66
    // functions, the size of that array.
    static constexpr int ultimaRanura = 72;

protected:
    // Protected and not virtual: a host cannot delete the control through this interface and must
    // give it back with Release.
    ~IRizivOZUX() = default;
};

#undef TAMBERLIN_RANURA

}  // namespace tamberlin
