// What the test host's tests share: the library registered in this test's
// store, smart references, a control made by class identifier, recording sinks.
#pragma once

#include "axcontrol/TamberlinABI.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/ControlesABI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace host {

using namespace componentes;
using tamberlin::IRizivOZUX;

// A reference that releases itself.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o) {
            Suelta();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Suelta(); }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void** Salida()
    {
        Suelta();
        return reinterpret_cast<void**>(&p_);
    }
    T** Direccion()
    {
        Suelta();
        return &p_;
    }
    void Suelta()
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

template <class T>
Ref<T> Pide(IDesconocido* o, const Identificador& iid)
{
    Ref<T> r;
    if (o) o->QueryInterface(iid, r.Salida());
    return r;
}

// The library as built, in the program folder beside the test host.
inline std::string RutaTamberlin() { return TAMBERLIN_SO; }

// Registers the library in this test's store (each test has its own).
inline void RegistraTamberlin() { ASSERT_EQ(LlamaRegistro(RutaTamberlin(), "DllRegisterServer"), S_OK); }

inline Ref<IRizivOZUX> CreaControl()
{
    Ref<IRizivOZUX> c;
    EXPECT_EQ(CreaInstancia(tamberlin::CLSID_RizivOZUX, nullptr, tamberlin::IID_IRizivOZUX, c.Salida()), S_OK);
    return c;
}

// A UTF-16 text of the ABI, freed with the object.
class TextoABI {
public:
    explicit TextoABI(std::u16string_view t = {}) : t_(AsignaTexto(t)) {}
    ~TextoABI() { LiberaTexto(t_); }
    TextoABI(const TextoABI&) = delete;
    TextoABI& operator=(const TextoABI&) = delete;
    Texto* Salida()
    {
        LiberaTexto(t_);
        t_ = nullptr;
        return &t_;
    }
    Texto get() const { return t_; }
    std::string Utf8() const { return AUtf8(VistaTexto(t_)); }

private:
    Texto t_ = nullptr;
};

inline std::string DatosPrueba(const std::string& n) { return std::filesystem::absolute(pruebas::DatosPrueba(n)).string(); }

// A property-notification sink that records what it is asked and told and
// refuses the dispids it is given.
class Notificaciones : public ObjetoSimple<INotificaPropiedades, IID_INotificaPropiedades> {
public:
    std::vector<std::int32_t> pedidas, cambiadas, rechaza;
    Resultado OnRequestEdit(std::int32_t d) override
    {
        pedidas.push_back(d);
        for (std::int32_t r : rechaza)
            if (r == d) return S_FALSE;
        return S_OK;
    }
    Resultado OnChanged(std::int32_t d) override
    {
        cambiadas.push_back(d);
        return S_OK;
    }
};

// An event sink: every Invoke goes to the shared log as "<name>:<dispid>".
class Eventos : public ObjetoSimple<IDespacho, tamberlin::DIID_IRizivOZUXEvents> {
public:
    Eventos(std::string nombre, std::vector<std::string>& registro)
        : nombre_(std::move(nombre)), registro_(registro)
    {
    }
    Resultado GetTypeInfoCount(std::uint32_t* n) override
    {
        *n = 0;
        return S_OK;
    }
    Resultado GetTypeInfo(std::uint32_t, IInfoTipos**) override { return E_NOTIMPL; }
    Resultado GetIDsOfNames(const char* const*, std::uint32_t, std::int32_t*) override { return E_NOTIMPL; }
    Resultado Invoke(std::int32_t dispid, std::uint16_t llamada, ParametrosDespacho* p, Variante*, InfoExcepcion*) override
    {
        EXPECT_EQ(llamada, DISPATCH_METHOD);
        EXPECT_TRUE(p && p->cuantos == 0);
        registro_.push_back(nombre_ + ":" + std::to_string(dispid));
        return E_FAIL;  // answers are ignored
    }

private:
    std::string nombre_;
    std::vector<std::string>& registro_;
};

// Connects a sink to a point of the control; the cookie, 0 on failure.
inline Resultado Conecta(IDesconocido* control, const Identificador& punto, IDesconocido* receptor, std::uint32_t& cookie)
{
    auto c = Pide<IContenedorPuntosConexion>(control, IID_IContenedorPuntosConexion);
    Ref<IPuntoConexion> p;
    const Resultado r = c->FindConnectionPoint(punto, p.Direccion());
    if (r != S_OK) return r;
    return p->Advise(receptor, &cookie);
}

inline Resultado Desconecta(IDesconocido* control, const Identificador& punto, std::uint32_t cookie)
{
    auto c = Pide<IContenedorPuntosConexion>(control, IID_IContenedorPuntosConexion);
    Ref<IPuntoConexion> p;
    const Resultado r = c->FindConnectionPoint(punto, p.Direccion());
    if (r != S_OK) return r;
    return p->Unadvise(cookie);
}

// The thread's error information as (source, description) in UTF-8.
struct Error {
    Identificador iid;
    std::string fuente, descripcion;
};
inline std::optional<Error> TomaError()
{
    Ref<IInfoError> e;
    if (TomaInfoError(e.Direccion()) != S_OK) return std::nullopt;
    Error x;
    e->GetGUID(&x.iid);
    TextoABI f, d;
    e->GetSource(f.Salida());
    e->GetDescription(d.Salida());
    x.fuente = f.Utf8();
    x.descripcion = d.Utf8();
    return x;
}

}  // namespace host
