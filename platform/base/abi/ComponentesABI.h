// Our component ABI: in-process components made by class identifier, used
// through interfaces. An interface is a pure abstract class of single
// inheritance whose first three slots are QueryInterface, AddRef and Release;
// no exception crosses a slot or an export; results are 32-bit codes.
//
// This core is a small shared library (libcomponentesabi.so) that hosts and
// components both link, so the thread's error information and the texts
// they hand each other are one.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if defined(COMPONENTES_ABI_CONSTRUYENDO)
#define ABI_EXPORTA __attribute__((visibility("default")))
#else
#define ABI_EXPORTA
#endif

namespace componentes {

// ---------------------------------------------------------------- results

using Resultado = std::int32_t;

constexpr Resultado Codigo(std::uint32_t c) { return static_cast<Resultado>(c); }

inline constexpr Resultado S_OK = 0;
inline constexpr Resultado S_FALSE = 1;
inline constexpr Resultado E_NOTIMPL = Codigo(0x80004001);
inline constexpr Resultado E_NOINTERFACE = Codigo(0x80004002);
inline constexpr Resultado E_POINTER = Codigo(0x80004003);
inline constexpr Resultado E_FAIL = Codigo(0x80004005);
inline constexpr Resultado E_UNEXPECTED = Codigo(0x8000FFFF);
inline constexpr Resultado E_ACCESSDENIED = Codigo(0x80070005);
inline constexpr Resultado E_OUTOFMEMORY = Codigo(0x8007000E);
inline constexpr Resultado E_INVALIDARG = Codigo(0x80070057);
inline constexpr Resultado DISP_E_MEMBERNOTFOUND = Codigo(0x80020003);
inline constexpr Resultado DISP_E_PARAMNOTFOUND = Codigo(0x80020004);
inline constexpr Resultado DISP_E_TYPEMISMATCH = Codigo(0x80020005);
inline constexpr Resultado DISP_E_UNKNOWNNAME = Codigo(0x80020006);
inline constexpr Resultado DISP_E_EXCEPTION = Codigo(0x80020009);
inline constexpr Resultado DISP_E_BADPARAMCOUNT = Codigo(0x8002000E);
inline constexpr Resultado TYPE_E_LIBNOTREGISTERED = Codigo(0x8002801D);
inline constexpr Resultado CONNECT_E_NOCONNECTION = Codigo(0x80040200);
inline constexpr Resultado CONNECT_E_ADVISELIMIT = Codigo(0x80040201);
inline constexpr Resultado CLASS_E_NOAGGREGATION = Codigo(0x80040110);
inline constexpr Resultado CLASS_E_CLASSNOTAVAILABLE = Codigo(0x80040111);
inline constexpr Resultado REGDB_E_CLASSNOTREG = Codigo(0x80040154);

constexpr bool Fallo(Resultado r) { return r < 0; }

// ---------------------------------------------------------------- identifiers

struct Identificador {
    std::uint32_t d1 = 0;
    std::uint16_t d2 = 0, d3 = 0;
    std::uint8_t d4[8] = {};
    constexpr bool operator==(const Identificador&) const = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
ABI_EXPORTA std::string TextoIdentificador(const Identificador& id);
// The braced form (case ignored); nullopt for anything else.
ABI_EXPORTA std::optional<Identificador> LeeIdentificador(std::string_view texto);

inline constexpr Identificador IID_IDesconocido{0x4f247bbe, 0x8348, 0x4c41, {0x96, 0x09, 0x41, 0x14, 0x11, 0xc2, 0x42, 0xa7}};
inline constexpr Identificador IID_IFabricaClases{0xf2aba345, 0x1f3a, 0x463c, {0xa1, 0x9f, 0x4f, 0x0e, 0xe9, 0x76, 0x0d, 0xb5}};
inline constexpr Identificador IID_IDespacho{0x4042bcf7, 0x5748, 0x4392, {0x98, 0x92, 0xb0, 0xd7, 0x3e, 0x51, 0x9a, 0xb2}};
inline constexpr Identificador IID_IInfoError{0xb2717088, 0x05dd, 0x40e5, {0xbe, 0x84, 0x73, 0x83, 0x9b, 0xa6, 0xd9, 0x09}};
inline constexpr Identificador IID_ISoporteInfoError{0xe922f938, 0xa413, 0x4381, {0x8f, 0x72, 0x71, 0xfe, 0x4b, 0xde, 0x4f, 0xfe}};
inline constexpr Identificador IID_IInfoTipos{0x97794e61, 0xe386, 0x426e, {0x93, 0x3f, 0x6a, 0xec, 0x98, 0x0f, 0xf8, 0x97}};
inline constexpr Identificador IID_IInfoClase{0x66eefd71, 0xd33e, 0x472d, {0xae, 0x69, 0xb3, 0xed, 0x1c, 0x03, 0x47, 0xa0}};
inline constexpr Identificador IID_IContenedorPuntosConexion{0xd1c1acbe, 0x37a8, 0x4751, {0xbf, 0x70, 0x9a, 0x37, 0xd8, 0x8d, 0x59, 0x49}};
inline constexpr Identificador IID_IPuntoConexion{0xb1fe2210, 0x7d50, 0x423b, {0xb2, 0x60, 0xf4, 0x89, 0x62, 0x5f, 0xd8, 0x37}};
inline constexpr Identificador IID_INotificaPropiedades{0x2958ad50, 0x74ff, 0x4243, {0x98, 0x92, 0x82, 0x5d, 0xcc, 0x3b, 0x14, 0x7b}};
inline constexpr Identificador IID_IFuente{0x7c654921, 0x6e55, 0x4ab9, {0xa5, 0xbe, 0xb9, 0x37, 0x35, 0xbb, 0x56, 0x28}};
inline constexpr Identificador IID_IPersistenciaTexto{0x351bd21c, 0x2ab5, 0x4567, {0xa5, 0x11, 0x1a, 0x33, 0xd5, 0x4d, 0x2d, 0x24}};
inline constexpr Identificador IID_ISitioControl{0x2980fc0f, 0xcfeb, 0x4331, {0xa2, 0x77, 0xb4, 0x16, 0xc5, 0x89, 0x81, 0x24}};
inline constexpr Identificador IID_IControlEnLinea{0x263a1b7d, 0xda24, 0x4f63, {0x9d, 0xc4, 0x01, 0x9b, 0x2a, 0x60, 0x2e, 0xf0}};

// ---------------------------------------------------------------- texts

// A text that crosses an interface: UTF-16 with its length kept before the
// characters and a terminating zero, made and freed only here, so the side
// that receives one frees it whoever made it. Null is the empty text.
using Texto = char16_t*;
ABI_EXPORTA Texto AsignaTexto(std::u16string_view t);
ABI_EXPORTA void LiberaTexto(Texto t);
ABI_EXPORTA std::uint32_t LargoTexto(const char16_t* t);
inline std::u16string_view VistaTexto(const char16_t* t) { return t ? std::u16string_view(t, LargoTexto(t)) : std::u16string_view(); }

// Conversions at the edge: UTF-8 (file names, as the file system keeps
// them) and code page 1252 (the system's own texts). Invalid UTF-8 bytes
// become U+FFFD; characters outside code page 1252 become '?'.
ABI_EXPORTA std::u16string DeUtf8(std::string_view utf8);
ABI_EXPORTA std::string AUtf8(std::u16string_view t);
ABI_EXPORTA std::u16string De1252(std::string_view cp1252);
ABI_EXPORTA std::string A1252(std::u16string_view t);

// ---------------------------------------------------------------- base interface

class IDesconocido {
public:
    virtual Resultado QueryInterface(const Identificador& iid, void** objeto) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IDesconocido() = default;
};

// The identity and counting of an object that offers one interface (and
// IDesconocido): it starts with one reference, the creator's, and deletes
// itself with the last.
template <class Interfaz, const Identificador& Iid>
class ObjetoSimple : public Interfaz {
public:
    Resultado QueryInterface(const Identificador& iid, void** objeto) override
    {
        if (!objeto) return E_POINTER;
        *objeto = nullptr;
        if (iid != IID_IDesconocido && iid != Iid) return E_NOINTERFACE;
        this->AddRef();
        *objeto = static_cast<Interfaz*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++referencias_; }
    std::uint32_t Release() override
    {
        const std::uint32_t r = --referencias_;
        if (r == 0) delete this;
        return r;
    }

protected:
    virtual ~ObjetoSimple() = default;

private:
    std::atomic<std::uint32_t> referencias_{1};
};

class IFabricaClases : public IDesconocido {
public:
    // `exterior` is an aggregating object. The object made inside it is
    // asked for IID_IDesconocido and hands out its inner identity, which
    // the outer object keeps, releases last and asks for the inner
    // interfaces it offers; those interfaces then answer QueryInterface,
    // AddRef and Release for the outer object, and the inner one holds no
    // reference to it. CLASS_E_NOAGGREGATION when the class cannot be
    // aggregated or another interface is asked for with an outer object.
    virtual Resultado CreateInstance(IDesconocido* exterior, const Identificador& iid, void** objeto) = 0;
    virtual Resultado LockServer(std::int32_t bloquea) = 0;

protected:
    ~IFabricaClases() = default;
};

// ---------------------------------------------------------------- error information

class IInfoError : public IDesconocido {
public:
    virtual Resultado GetGUID(Identificador* iid) = 0;
    virtual Resultado GetSource(Texto* fuente) = 0;
    virtual Resultado GetDescription(Texto* descripcion) = 0;

protected:
    ~IInfoError() = default;
};

class ISoporteInfoError : public IDesconocido {
public:
    // S_OK when members of that interface set error information, else S_FALSE.
    virtual Resultado InterfaceSupportsErrorInfo(const Identificador& iid) = 0;

protected:
    ~ISoporteInfoError() = default;
};

// A new error object (one reference, the caller's).
ABI_EXPORTA IInfoError* CreaInfoError(const Identificador& iid, std::u16string_view fuente, std::u16string_view descripcion);
// The thread's error information: set replaces it (null clears); take hands
// the caller its reference and clears it (S_FALSE and null when none).
ABI_EXPORTA Resultado FijaInfoError(IInfoError* error);
ABI_EXPORTA Resultado TomaInfoError(IInfoError** error);

// ---------------------------------------------------------------- dispatch

// Value kinds of a Variante (the numbering of the automation variant types).
enum TipoVariante : std::uint16_t {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_UI4 = 19,
    VT_VOID = 24,
    VT_BYREF = 0x4000,
};

// Booleans cross as −1 (true) and 0.
using Booleano = std::int16_t;
inline constexpr Booleano VERDADERO = -1;
inline constexpr Booleano FALSO = 0;
// Colours cross as the viewer keeps them (0x00BBGGRR, system colours with the top bit).
using Color = std::uint32_t;

struct Variante {
    std::uint16_t tipo = VT_EMPTY;
    union {
        std::int32_t entero;
        std::uint32_t natural;
        float real;
        Booleano booleano;
        Texto texto;
        IDesconocido* objeto;
        Texto* refTexto;
        Booleano* refBooleano;
        IDesconocido** refObjeto;
    };
    Variante() : entero(0) {}
};

// Kinds of a dispatch call.
enum TipoLlamada : std::uint16_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

// Arguments in declaration order (first parameter first).
struct ParametrosDespacho {
    Variante* argumentos = nullptr;
    std::uint32_t cuantos = 0;
};

// Filled by Invoke when it returns DISP_E_EXCEPTION; the caller frees the texts.
struct InfoExcepcion {
    Resultado codigo = 0;
    Texto fuente = nullptr;
    Texto descripcion = nullptr;
};

// One member of an interface's type description.
struct DescripcionMiembro {
    const char* nombre;
    std::int32_t dispid;
    std::uint16_t llamada;     // TipoLlamada
    std::uint16_t ranura;      // position in the interface's table of functions
    bool oculto;
    std::uint16_t tipoValor;   // of the property, of the result or of the only parameter; VT_EMPTY none
    const char* parametros;    // names, comma-separated ("Nombre,Value")
};

// Type description of an interface, a class or an enumeration.
enum class ClaseTipo : std::uint16_t { Enumeracion = 0, Despacho = 4, Clase = 5 };
enum MarcaTipoImplementado : std::int32_t { IMPLTYPEFLAG_FDEFAULT = 1, IMPLTYPEFLAG_FSOURCE = 2 };

class IInfoTipos : public IDesconocido {
public:
    virtual Resultado GetGUID(Identificador* id) = 0;
    virtual Resultado GetName(const char** nombre) = 0;
    virtual Resultado GetKind(ClaseTipo* clase) = 0;
    virtual std::uint32_t MemberCount() = 0;
    virtual Resultado GetMember(std::uint32_t indice, const DescripcionMiembro** miembro) = 0;
    // A class's interfaces: identifier and IMPLTYPEFLAG_ marks.
    virtual std::uint32_t ImplementedCount() = 0;
    virtual Resultado GetImplemented(std::uint32_t indice, Identificador* iid, std::int32_t* marcas) = 0;

protected:
    ~IInfoTipos() = default;
};

class IDespacho : public IDesconocido {
public:
    virtual Resultado GetTypeInfoCount(std::uint32_t* cuantos) = 0;
    virtual Resultado GetTypeInfo(std::uint32_t indice, IInfoTipos** info) = 0;
    // Names in code page 1252, matched without regard to case; unknown ones give −1 and DISP_E_UNKNOWNNAME.
    virtual Resultado GetIDsOfNames(const char* const* nombres, std::uint32_t cuantos, std::int32_t* dispids) = 0;
    virtual Resultado Invoke(std::int32_t dispid, std::uint16_t llamada, ParametrosDespacho* parametros,
                             Variante* resultado, InfoExcepcion* excepcion) = 0;

protected:
    ~IDespacho() = default;
};

// The class information of a component: its class description and its default event interface.
class IInfoClase : public IDesconocido {
public:
    virtual Resultado GetClassInfo(IInfoTipos** info) = 0;
    virtual Resultado GetDefaultSource(Identificador* iid) = 0;

protected:
    ~IInfoClase() = default;
};

// ---------------------------------------------------------------- connections

class IPuntoConexion : public IDesconocido {
public:
    virtual Resultado GetConnectionInterface(Identificador* iid) = 0;
    virtual Resultado Advise(IDesconocido* receptor, std::uint32_t* cookie) = 0;
    virtual Resultado Unadvise(std::uint32_t cookie) = 0;

protected:
    ~IPuntoConexion() = default;
};

class IContenedorPuntosConexion : public IDesconocido {
public:
    virtual Resultado FindConnectionPoint(const Identificador& iid, IPuntoConexion** punto) = 0;

protected:
    ~IContenedorPuntosConexion() = default;
};

// A host's receiver of property changes: asked before and told after each.
class INotificaPropiedades : public IDesconocido {
public:
    virtual Resultado OnChanged(std::int32_t dispid) = 0;
    // S_FALSE refuses the change.
    virtual Resultado OnRequestEdit(std::int32_t dispid) = 0;

protected:
    ~INotificaPropiedades() = default;
};

// ---------------------------------------------------------------- font, persistence, host

class IFuente : public IDesconocido {
public:
    virtual Resultado get_Name(Texto* nombre) = 0;
    virtual Resultado put_Name(const char16_t* nombre) = 0;
    virtual Resultado get_Size(float* puntos) = 0;
    virtual Resultado put_Size(float puntos) = 0;
    virtual Resultado get_Bold(Booleano* negrita) = 0;
    virtual Resultado put_Bold(Booleano negrita) = 0;
    virtual Resultado get_Italic(Booleano* cursiva) = 0;
    virtual Resultado put_Italic(Booleano cursiva) = 0;

protected:
    ~IFuente() = default;
};

// A component's properties as "name=value" lines.
class IPersistenciaTexto : public IDesconocido {
public:
    virtual Resultado Save(Texto* texto) = 0;
    virtual Resultado Load(const char16_t* texto) = 0;

protected:
    ~IPersistenciaTexto() = default;
};

// Ambient properties a host offers to its components.
inline constexpr std::int32_t DISPID_AMBIENT_BACKCOLOR = -701;
inline constexpr std::int32_t DISPID_AMBIENT_FONT = -703;
inline constexpr std::int32_t DISPID_AMBIENT_FORECOLOR = -704;

class ISitioControl : public IDesconocido {
public:
    // VT_UI4 for the colours, VT_UNKNOWN (an IFuente) for the font; DISP_E_MEMBERNOTFOUND when not offered.
    virtual Resultado GetAmbientProperty(std::int32_t dispid, Variante* valor) = 0;

protected:
    ~ISitioControl() = default;
};

struct Rectangulo {
    std::int32_t izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
};

// A visual component in a host's window. The host calls go through
// platform/ui/ControlesABI.h, which passes the Qt objects as the pointers here.
class IControlEnLinea : public IDesconocido {
public:
    virtual Resultado SetSite(ISitioControl* sitio) = 0;
    virtual Resultado OnAmbientPropertyChange(std::int32_t dispid) = 0;
    // Becomes a child of the host's QWidget at the rectangle.
    virtual Resultado Attach(void* padre, const Rectangulo& r) = 0;
    virtual Resultado SetRect(const Rectangulo& r) = 0;
    // Paints its picture onto the host's QPainter, its top-left at the rectangle's.
    virtual Resultado Draw(void* pintor, const Rectangulo& r) = 0;

protected:
    ~IControlEnLinea() = default;
};

// ---------------------------------------------------------------- registration

// Classes live under "Software\Classes" of the user's registry store
// ($FERRISCA_REGISTRO, as the rest of the suite).
inline constexpr const char* ClaveClases = "Software\\Classes";

// The component palette of the suite's form designers: under
// "Software\Classes\Paleta\<page>" each value is a component's name holding
// the class identifier that makes it (a library's `Register` writes it).
inline constexpr const char* ClavePaleta = "Software\\Classes\\Paleta";

// The library registered for the class ("CLSID\{clsid}\InprocServer32"); nullopt when none.
ABI_EXPORTA std::optional<std::string> ServidorRegistrado(const Identificador& clsid);
// The class of a ProgID ("ProgID\CLSID"); nullopt when unknown.
ABI_EXPORTA std::optional<Identificador> ClaseDeProgID(std::string_view progid);
// A string value under "Software\Classes\<clave>" ("" the key's default); nullopt when missing.
ABI_EXPORTA std::optional<std::string> LeeValorClases(const std::string& clave, const std::string& nombre);
ABI_EXPORTA bool ExisteClaveClases(const std::string& clave);
// True when "TypeLib\{libid}\<version>" is registered.
ABI_EXPORTA bool BibliotecaTiposRegistrada(const Identificador& libid, std::string_view version);

// ---------------------------------------------------------------- checked loader

// Why a library path is refused (empty when it may be loaded). It may be
// loaded only when it is an absolute path to a regular file owned by this
// user or by root, not writable by others, in a folder that passes the same
// two checks, and that folder is the program's or the installed library
// folder: the one this loader library was loaded from, found at run time
// (symbolic links followed first, so the file checked is the one loaded).
ABI_EXPORTA std::string MotivoRechazoBiblioteca(const std::string& ruta);
// The folder this loader library was loaded from, without the final "/";
// empty when it cannot be told.
ABI_EXPORTA std::string CarpetaCargador();

// The class identifier of a text: a braced identifier or a registered ProgID.
ABI_EXPORTA Resultado ClaseDeNombre(const char* nombre, Identificador* clsid);
// Makes an object of a registered class: the library the store names is
// checked, loaded (and kept loaded) and asked for its class factory.
// REGDB_E_CLASSNOTREG when no library is registered, E_ACCESSDENIED when
// the path is refused (error information says why), E_FAIL when it cannot
// be loaded or lacks the entry point. Error information set on failure.
ABI_EXPORTA Resultado CreaInstancia(const Identificador& clsid, IDesconocido* exterior, const Identificador& iid,
                                    void** objeto);
// The class factory itself, by the same road.
ABI_EXPORTA Resultado DaObjetoClase(const Identificador& clsid, const Identificador& iid, void** objeto);

// Calls an entry point of a library by path ("DllRegisterServer", "DllUnregisterServer")
// after the same checks: the registration of a component. The two
// registration entry points are called only in a library that says it
// registers itself (it exports `OleSelfRegister`, the text "1"); E_FAIL with
// error information otherwise, and the entry point is not called.
ABI_EXPORTA Resultado LlamaRegistro(const std::string& ruta, const char* entrada);

// Entry points every component library exports, with C linkage.
using FuncionDllGetClassObject = Resultado (*)(const Identificador*, const Identificador*, void**);
using FuncionSinArgumentos = Resultado (*)();

}  // namespace componentes
