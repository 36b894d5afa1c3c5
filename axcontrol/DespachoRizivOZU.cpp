// The control's dispatch side: name lookup, type information and Invoke,
// all read from the compiled-in type table and refused while the type
// library is not registered (calls through the table of functions work).
#include "axcontrol/RizivOZUImpl.h"
#include "axcontrol/TablaTipos.h"

#include <type_traits>

namespace tamberlin {

using namespace componentes;

namespace {

// ---------------------------------------------------------------- values in variants

void Pon(Variante& v, std::int32_t x) { v.tipo = VT_I4, v.entero = x; }
void Pon(Variante& v, Booleano x) { v.tipo = VT_BOOL, v.booleano = x; }
void Pon(Variante& v, Color x) { v.tipo = VT_UI4, v.natural = x; }
void Pon(Variante& v, float x) { v.tipo = VT_R4, v.real = x; }
// The pointer is stored without a copy, so the text now belongs to whoever receives the variant.
void Pon(Variante& v, Texto x) { v.tipo = VT_BSTR, v.texto = x; }
// No AddRef: the reference the getter handed out passes to the variant.
void Pon(Variante& v, IFuente* x) { v.tipo = VT_UNKNOWN, v.objeto = x; }

// The Toma overloads read one argument into the type the member wants. They return false and leave
// x alone when the variant's type does not fit, which Asigna reports as DISP_E_TYPEMISMATCH.
bool Toma(const Variante& v, std::int32_t& x)
{
    if (v.tipo != VT_I4 && v.tipo != VT_UI4) return false;
    x = v.entero;
    return true;
}
// Any non-zero value is true.
bool Toma(const Variante& v, Booleano& x)
{
    // A VT_BOOL is passed on as it came, while an integer is reduced to VERDADERO or FALSO, so 5
    // becomes VERDADERO.
    if (v.tipo == VT_BOOL) x = v.booleano;
    else if (v.tipo == VT_I4 || v.tipo == VT_UI4) x = v.entero != 0 ? VERDADERO : FALSO;
    else return false;
    return true;
}
bool Toma(const Variante& v, Color& x)
{
    if (v.tipo != VT_I4 && v.tipo != VT_UI4) return false;
    x = v.natural;
    return true;
}
// Whole numbers are accepted as well, but only signed ones. Above 16777216 a float cannot hold
// every integer: 16777217 arrives as 16777216.
bool Toma(const Variante& v, float& x)
{
    if (v.tipo == VT_R4) x = v.real;
    else if (v.tipo == VT_I4) x = static_cast<float>(v.entero);
    else return false;
    return true;
}
// x points into the caller's argument, so it is valid only while that argument lives and must not
// be freed here.
bool Toma(const Variante& v, const char16_t*& x)
{
    if (v.tipo != VT_BSTR) return false;
    x = v.texto;
    return true;
}

// ---------------------------------------------------------------- calls by slot

using Llamada = Resultado (*)(IRizivOZUX&, const ParametrosDespacho&, Variante*);

// The member is a template argument, so each one gets its own function with the common Llamada
// signature and can stand in the table.
template <Resultado (IRizivOZUX::*F)()>
Resultado Metodo(IRizivOZUX& o, const ParametrosDespacho& a, Variante*)
{
    if (a.cuantos != 0) return DISP_E_BADPARAMCOUNT;
    return (o.*F)();
}

// Calls a getter and moves its value into resultado. Only S_OK fills resultado; with another code
// it stays as the caller left it.
template <class T, Resultado (IRizivOZUX::*F)(T*)>
Resultado Obten(IRizivOZUX& o, const ParametrosDespacho& a, Variante* resultado)
{
    if (a.cuantos != 0) return DISP_E_BADPARAMCOUNT;
    T v{};
    const Resultado r = (o.*F)(&v);
    if (r == S_OK) {
        // When the caller wants no result, nobody else would free the text or release the font, so
        // it is done here. Numbers need nothing.
        if (resultado) Pon(*resultado, v);
        else if constexpr (std::is_same_v<T, Texto>) LiberaTexto(v);
        else if constexpr (std::is_same_v<T, IFuente*>) v->Release();
    }
    return r;
}

// Calls a setter with exactly one argument, converted by the Toma overload that T selects.
template <class T, Resultado (IRizivOZUX::*F)(T)>
Resultado Asigna(IRizivOZUX& o, const ParametrosDespacho& a, Variante*)
{
    if (a.cuantos != 1 || !a.argumentos) return DISP_E_BADPARAMCOUNT;
    T v{};
    if (!Toma(a.argumentos[0], v)) return DISP_E_TYPEMISMATCH;
    return (o.*F)(v);
}

// Written out by hand because LoadFromFile takes its name by reference and also gives back a
// Booleano, which none of the templates covers.
Resultado CargaFichero(IRizivOZUX& o, const ParametrosDespacho& a, Variante* resultado)
{
    if (a.cuantos != 1 || !a.argumentos) return DISP_E_BADPARAMCOUNT;
    const Variante& n = a.argumentos[0];
    // The type must be exactly a text by reference; a plain VT_BSTR is refused.
    if (n.tipo != (VT_BSTR | VT_BYREF) || !n.refTexto) return DISP_E_TYPEMISMATCH;
    Booleano v = FALSO;
    const Resultado r = o.LoadFromFile(n.refTexto, &v);
    if (r == S_OK && resultado) Pon(*resultado, v);
    return r;
}

// Gets the font interface out of an argument that holds an object directly or by reference. On
// S_OK the caller owns one reference in f and must release it; on failure f is not written.
Resultado FuenteObjeto(const Variante& v, IFuente** f)
{
    IDesconocido* u = v.tipo == VT_UNKNOWN || v.tipo == VT_DISPATCH ? v.objeto
                    : v.tipo == (VT_UNKNOWN | VT_BYREF) || v.tipo == (VT_DISPATCH | VT_BYREF) ? (v.refObjeto ? *v.refObjeto : nullptr)
                                                                                             : nullptr;
    // A null object ends here too, so the font cannot be cleared through Invoke.
    if (!u) return DISP_E_TYPEMISMATCH;
    void* p = nullptr;
    if (u->QueryInterface(IID_IFuente, &p) != S_OK || !p) return DISP_E_TYPEMISMATCH;
    *f = static_cast<IFuente*>(p);
    return S_OK;
}

Resultado PonFuente(IRizivOZUX& o, const ParametrosDespacho& a, Variante*)
{
    if (a.cuantos != 1 || !a.argumentos) return DISP_E_BADPARAMCOUNT;
    IFuente* f = nullptr;
    if (const Resultado r = FuenteObjeto(a.argumentos[0], &f); r != S_OK) return r;
    const Resultado r = o.put_Font(f);
    // Gives back the reference that QueryInterface added in FuenteObjeto, whether or not the
    // member accepted the font.
    f->Release();
    return r;
}

// Differs from PonFuente in that the member takes the address of the pointer.
Resultado PonFuentePorReferencia(IRizivOZUX& o, const ParametrosDespacho& a, Variante*)
{
    if (a.cuantos != 1 || !a.argumentos) return DISP_E_BADPARAMCOUNT;
    IFuente* f = nullptr;
    if (const Resultado r = FuenteObjeto(a.argumentos[0], &f); r != S_OK) return r;
    const Resultado r = o.putref_Font(&f);
    f->Release();
    return r;
}

// One row of Llamadas. Invoke uses only llamada; ranura is there for the check at compile time.
struct Entrada {
    int ranura;
    Llamada llamada;
};

// Slot and function are both built from the one name, so a row cannot pair the slot of one member
// with the call of another.
#define METODO(f) Entrada{IRizivOZUX::ranura_##f, &Metodo<&IRizivOZUX::f>}
#define OBTEN(t, f) Entrada{IRizivOZUX::ranura_##f, &Obten<t, &IRizivOZUX::f>}
#define ASIGNA(t, f) Entrada{IRizivOZUX::ranura_##f, &Asigna<t, &IRizivOZUX::f>}
// Gives two rows, the read before the write, so it fits only where the type table lists them side
// by side in that order.
#define PROPIEDAD(t, p) OBTEN(t, get_##p), ASIGNA(t, put_##p)

// One entry per row of the type table, in its order.
constexpr std::array<Entrada, MiembrosIRizivOZUX.size()> Llamadas{
    METODO(Limites),
    METODO(IniciaZoom),
    METODO(GestionaZoom),
    METODO(FinalizaZoom),
    Entrada{IRizivOZUX::ranura_LoadFromFile, &CargaFichero},
    OBTEN(Texto, get_NombreFichero),
    ASIGNA(const char16_t*, put_NombreFichero),
    PROPIEDAD(std::int32_t, TamNudos),
    PROPIEDAD(Booleano, Escala),
    PROPIEDAD(Color, ColorFondo),
    PROPIEDAD(Color, ColorBarras),
    PROPIEDAD(Color, ColorArticulaciones),
    PROPIEDAD(Color, ColorNudos),
    PROPIEDAD(Color, ColorTextoNudos),
    PROPIEDAD(Color, ColorTextoBarras),
    PROPIEDAD(float, MinX),
    PROPIEDAD(float, MinY),
    PROPIEDAD(float, MaxX),
    OBTEN(float, get_Version),
    PROPIEDAD(float, MaxY),
    PROPIEDAD(float, RotX),
    PROPIEDAD(float, RotY),
    PROPIEDAD(float, RotZ),
    PROPIEDAD(float, Alfa),
    PROPIEDAD(float, Reduccion),
    PROPIEDAD(Booleano, Caballera),
    PROPIEDAD(Booleano, MostrarNumeracionNudos),
    PROPIEDAD(Booleano, MostrarNumeracionBarras),
    PROPIEDAD(Booleano, Enabled),
    OBTEN(IFuente*, get_Font),
    Entrada{IRizivOZUX::ranura_put_Font, &PonFuente},
    Entrada{IRizivOZUX::ranura_putref_Font, &PonFuentePorReferencia},
    PROPIEDAD(Booleano, Visible),
    PROPIEDAD(Booleano, DoubleBuffered),
    OBTEN(Booleano, get_AlignDisabled),
    OBTEN(std::int32_t, get_VisibleDockClientCount),
    OBTEN(std::int32_t, DrawTextBiDiModeFlagsReadingOnly),
    METODO(InitiateAction),
    OBTEN(Booleano, IsRightToLeft),
    OBTEN(Booleano, UseRightToLeftReading),
    OBTEN(Booleano, UseRightToLeftScrollBar),
    ASIGNA(Booleano, SetSubComponent),
    METODO(AboutBox),
};
#undef PROPIEDAD
#undef ASIGNA
#undef OBTEN
#undef METODO

// Compares the slots row by row, as Invoke takes a row by position and would otherwise call the
// wrong member.
constexpr bool LlamadasEnOrden()
{
    for (std::size_t i = 0; i < Llamadas.size(); ++i)
        if (Llamadas[i].ranura != MiembrosIRizivOZUX[i].ranura) return false;
    return true;
}
// A swapped or forgotten row stops the build here. Too few rows leave the last ones with slot 0,
// which does not match either.
static_assert(LlamadasEnOrden(), "las llamadas de Invoke no siguen la tabla de miembros");

}  // namespace

bool TRizivOZUXImpl::TiposRegistrados()
{
    // Only a yes is remembered. While the answer is no, each call asks again, so registering the
    // library later takes effect without a new object.
    if (!tiposRegistrados_) tiposRegistrados_ = BibliotecaTiposRegistrada(LIBID_Tamberlin, VersionBibliotecaTipos);
    if (!tiposRegistrados_) ErrorDeExcepcion("La biblioteca de tipos de Tamberlin no est\xE1 registrada");
    return tiposRegistrados_;
}

Resultado TRizivOZUXImpl::GetTypeInfoCount(std::uint32_t* cuantos)
{
    if (!cuantos) return E_POINTER;
    *cuantos = 1;
    return S_OK;
}

Resultado TRizivOZUXImpl::GetTypeInfo(std::uint32_t indice, IInfoTipos** info)
{
    if (!info) return E_POINTER;
    *info = nullptr;
    // There is a single type description, number 0, matching the count given by GetTypeInfoCount.
    if (indice != 0) return DISP_E_BADPARAMCOUNT;
    if (!TiposRegistrados()) return TYPE_E_LIBNOTREGISTERED;
    *info = CreaInfoTipos(0);
    return *info ? S_OK : E_OUTOFMEMORY;
}

// Looks up each name as a member of its own. One unknown name does not stop the others: for "RotX"
// and "Foo" the first gets its number, the second -1, and the result is DISP_E_UNKNOWNNAME.
Resultado TRizivOZUXImpl::GetIDsOfNames(const char* const* nombres, std::uint32_t cuantos, std::int32_t* dispids)
{
    if (!nombres || !dispids) return E_POINTER;
    if (!TiposRegistrados()) return TYPE_E_LIBNOTREGISTERED;
    Resultado r = S_OK;
    for (std::uint32_t i = 0; i < cuantos; ++i) {
        const auto d = nombres[i] ? DispidDeNombre(nombres[i]) : std::nullopt;
        dispids[i] = d ? *d : -1;
        if (!d) r = DISP_E_UNKNOWNNAME;
    }
    return r;
}

Resultado TRizivOZUXImpl::Invoke(std::int32_t dispid, std::uint16_t llamada, ParametrosDespacho* parametros,
                                 Variante* resultado, InfoExcepcion* excepcion)
{
    if (!TiposRegistrados()) return TYPE_E_LIBNOTREGISTERED;
    // A read may come as a method call, and a method as a read.
    const DescripcionMiembro* m = nullptr;
    // The kinds are tried in this order and the first hit stays. A call flagged as both method and
    // read finds a method first and a property read if there is no such method.
    for (const std::uint16_t k : {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF})
        if ((llamada & k) && !m) m = BuscaMiembro(dispid, k);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    const ParametrosDespacho ninguno;
    // The members start at slot 7, after the three basic methods and the four of dispatch, so slot
    // 7 is row 0 and slot 9 is row 2. This needs slots without gaps in table order.
    const Resultado r = Llamadas[m->ranura - 7u].llamada(*this, parametros ? *parametros : ninguno, resultado);
    if (r == DISP_E_EXCEPTION && excepcion) {
        // The member's error information goes into the exception record as well.
        excepcion->codigo = r;
        IInfoError* e = nullptr;
        if (TomaInfoError(&e) == S_OK && e) {
            e->GetSource(&excepcion->fuente);
            e->GetDescription(&excepcion->descripcion);
            // Set again after being taken, so that a caller who asks for the error object instead
            // of reading excepcion still finds it.
            FijaInfoError(e);
            e->Release();
        }
    }
    return r;
}

}  // namespace tamberlin
