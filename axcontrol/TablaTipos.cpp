// Look-ups in the control's type description and its description objects.
#include "axcontrol/TablaTipos.h"

#include "platform/base/Texto1252.h"

#include <atomic>
#include <new>
#include <span>

namespace tamberlin {

using namespace componentes;

// A property has one row for each call kind under the same dispid, so `llamada` must equal a
// single kind: dispid 25 with DISPATCH_PROPERTYGET finds the get row of Caballera, dispid 18 with
// DISPATCH_PROPERTYPUT finds nothing because Version has no put row, and two kinds joined in one
// value match no row.
const DescripcionMiembro* BuscaMiembro(std::int32_t dispid, std::uint16_t llamada)
{
    for (const DescripcionMiembro& m : MiembrosIRizivOZUX)
        if (m.dispid == dispid && m.llamada == llamada) return &m;
    return nullptr;
}

// The first match is enough, since rows that share a name share the dispid: the three rows of
// "Font" all carry -512. Event and enumeration names are not searched.
std::optional<std::int32_t> DispidDeNombre(std::string_view nombre)
{
    for (const DescripcionMiembro& m : MiembrosIRizivOZUX)
        if (plataforma::IgualSinCaso(m.nombre, nombre)) return m.dispid;
    return std::nullopt;
}

namespace {

// What one description object answers from. `miembros` only views a table, so that table must
// outlive the object; the constant tables of TablaTipos.h do.
struct Tipo {
    Identificador id;
    const char* nombre;
    ClaseTipo clase;
    std::span<const DescripcionMiembro> miembros;
};

class InfoTipos final : public ObjetoSimple<IInfoTipos, IID_IInfoTipos> {
public:
    explicit InfoTipos(const Tipo& t) : tipo_(t) {}
    Resultado GetGUID(Identificador* id) override
    {
        if (!id) return E_POINTER;
        *id = tipo_.id;
        return S_OK;
    }
    Resultado GetName(const char** nombre) override
    {
        if (!nombre) return E_POINTER;
        *nombre = tipo_.nombre;
        return S_OK;
    }
    Resultado GetKind(ClaseTipo* clase) override
    {
        if (!clase) return E_POINTER;
        *clase = tipo_.clase;
        return S_OK;
    }
    std::uint32_t MemberCount() override { return static_cast<std::uint32_t>(tipo_.miembros.size()); }
    // Hands out a pointer into the constant table, which the caller must not free. `*m` is nulled
    // before the index check, so a bad index leaves null and not an old value.
    Resultado GetMember(std::uint32_t i, const DescripcionMiembro** m) override
    {
        if (!m) return E_POINTER;
        *m = nullptr;
        if (i >= tipo_.miembros.size()) return E_INVALIDARG;
        *m = &tipo_.miembros[i];
        return S_OK;
    }
    // Only the class implements interfaces: IRizivOZUX (default) and the
    // events (default, source).
    std::uint32_t ImplementedCount() override { return tipo_.clase == ClaseTipo::Clase ? 2 : 0; }
    Resultado GetImplemented(std::uint32_t i, Identificador* iid, std::int32_t* marcas) override
    {
        if (!iid || !marcas) return E_POINTER;
        if (i >= ImplementedCount()) return E_INVALIDARG;
        *iid = i == 0 ? IID_IRizivOZUX : DIID_IRizivOZUXEvents;
        *marcas = i == 0 ? IMPLTYPEFLAG_FDEFAULT : IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
        return S_OK;
    }

private:
    Tipo tipo_;
};

}  // namespace

// Null stands for a bad index and for failed memory alike. The array's order is the meaning of
// `indice`, and the literal 4 must grow with it.
IInfoTipos* CreaInfoTipos(int indice)
{
    static const Tipo tipos[] = {
        {IID_IRizivOZUX, "IRizivOZUX", ClaseTipo::Despacho, MiembrosIRizivOZUX},
        {DIID_IRizivOZUXEvents, "IRizivOZUXEvents", ClaseTipo::Despacho, MiembrosEventos},
        {CLSID_RizivOZUX, "RizivOZUX", ClaseTipo::Clase, {}},
        {GUID_TxMouseButton, "TxMouseButton", ClaseTipo::Enumeracion, ConstantesTxMouseButton},
    };
    if (indice < 0 || indice >= 4) return nullptr;
    return new (std::nothrow) InfoTipos(tipos[indice]);
}

}  // namespace tamberlin
