// The control object around the component's viewer.
#include "axcontrol/RizivOZUImpl.h"

#include "axcontrol/TablaTipos.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/AcercaRizivOZUF.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QPainter>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>

#include <charconv>
#include <exception>
#include <type_traits>
#include <new>

namespace tamberlin {

using namespace componentes;

namespace {

// Each control adds one in its constructor and takes one off in its destructor, through
// SumaBloqueo and RestaBloqueo, so the count cannot fall to 0 while a control is alive. Being
// atomic, it needs no lock around it.
std::atomic<int> bloqueos{0};

// Gives the interface's own Boolean constants. In the other direction the put members test against
// 0, so any non-zero value counts as true.
Booleano ABooleano(bool v) { return v ? VERDADERO : FALSO; }

// The parking window: the parent of every viewer that no host has placed
// yet, so that none is a window of its own. One per process, never shown.
QWidget* VentanaAparcamiento()
{
    // A QPointer becomes null when its widget is destroyed, so if the window goes away the next
    // call makes a new one instead of returning a dangling pointer. Destroying the window also
    // destroys the viewers still parented to it, as Qt does with child widgets.
    static QPointer<QWidget> ventana;
    if (!ventana) {
        ventana = new QWidget(nullptr, Qt::Tool);
        ventana->setObjectName("DAXParkingWindow");
        ventana->resize(0, 0);
    }
    return ventana;
}

}  // namespace

void SumaBloqueo() { ++bloqueos; }
void RestaBloqueo() { --bloqueos; }
int Bloqueos() { return bloqueos.load(); }

// Turns a message in Windows-1252 bytes into the error description a caller can fetch, and returns
// DISP_E_EXCEPTION whether or not that succeeds. The catch-all inside matters because Protege
// calls this from its handlers and is noexcept: an exception leaving here would end the program.
Resultado ErrorDeExcepcion(const std::string& mensaje1252)
{
    // Runs inside a handler: without memory the result stands without its description.
    try {
        // A null result only means that no description is set. The reference obtained here is
        // given back after FijaInfoError.
        if (IInfoError* e = CreaInfoError(IID_IRizivOZUX, DeUtf8(ProgIDRizivOZUX), De1252(mensaje1252))) {
            FijaInfoError(e);
            e->Release();
        }
    } catch (...) {
    }
    return DISP_E_EXCEPTION;
}

namespace {

// Every member runs inside this: an exception of any kind becomes
// DISP_E_EXCEPTION with its message, and never crosses the slot.
template <class F>
Resultado Protege(F&& f) noexcept
{
    // std::bad_alloc derives from std::exception, so its handler must stand first or the general
    // one would take it. The result of f passes through unchanged, including S_FALSE and other
    // codes that are not exceptions.
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return ErrorDeExcepcion("Memoria insuficiente");
    } catch (const std::exception& e) {
        return ErrorDeExcepcion(e.what());
    } catch (...) {
        // The byte F3 is the accented o of Windows-1252, the encoding that ErrorDeExcepcion
        // converts from. Literals passed to it must keep that encoding, not UTF-8.
        return ErrorDeExcepcion("Excepci\xF3n desconocida");
    }
}

// ---------------------------------------------------------------- font

}  // namespace

// The viewer window's font as an IFuente: made at the first read and kept
// with the control; what is set through it changes the viewer's font.
class FuenteVisor final : public ObjetoSimple<IFuente, IID_IFuente> {
public:
    // Only a weak pointer to the viewer is kept, and no reference to the control. A host may
    // therefore hold the font after the control is gone: the members that reach the viewer then
    // answer DISP_E_EXCEPTION, by way of the throw in Fuente.
    explicit FuenteVisor(TRizivOZU* v) : visor_(v) {}
    Resultado get_Name(Texto* nombre) override
    {
        if (!nombre) return E_POINTER;
        return Protege([&] {
            *nombre = AsignaTexto(Fuente().family().toStdU16String());
            return S_OK;
        });
    }
    Resultado put_Name(const char16_t* nombre) override
    {
        return Cambia([&](QFont& f) { f.setFamily(QString::fromStdU16String(std::u16string(VistaTexto(nombre)))); });
    }
    Resultado get_Size(float* puntos) override
    {
        if (!puntos) return E_POINTER;
        // Qt reports -1 as the point size of a font whose size was set in pixels, and that value
        // is passed on as it is. CopiaFuente accepts only sizes above 0 for this reason.
        return Protege([&] {
            *puntos = static_cast<float>(Fuente().pointSizeF());
            return S_OK;
        });
    }
    Resultado put_Size(float puntos) override
    {
        // Written as a negated comparison so that NaN is refused too: 0, -1 and NaN all fail
        // puntos > 0 and give E_INVALIDARG before the viewer is touched.
        if (!(puntos > 0)) return E_INVALIDARG;
        return Cambia([&](QFont& f) { f.setPointSizeF(puntos); });
    }
    Resultado get_Bold(Booleano* v) override
    {
        if (!v) return E_POINTER;
        return Protege([&] {
            *v = ABooleano(Fuente().bold());
            return S_OK;
        });
    }
    Resultado put_Bold(Booleano v) override { return Cambia([&](QFont& f) { f.setBold(v != 0); }); }
    Resultado get_Italic(Booleano* v) override
    {
        if (!v) return E_POINTER;
        return Protege([&] {
            *v = ABooleano(Fuente().italic());
            return S_OK;
        });
    }
    Resultado put_Italic(Booleano v) override { return Cambia([&](QFont& f) { f.setItalic(v != 0); }); }

private:
    // Returns a copy, so changing the result has no effect on the viewer until setFont is called
    // with it, as Cambia does.
    QFont Fuente() const
    {
        if (!visor_) throw std::runtime_error("El visor del control ya no existe");
        return visor_->font();
    }
    // Reads the whole font, lets the caller change one attribute of the copy and sets it back, so
    // the other attributes survive. This path does not go through Escribe: a change made through
    // the font object neither asks nor tells the property sinks, unlike put_Font.
    template <class F>
    Resultado Cambia(F&& cambia)
    {
        return Protege([&] {
            // Fuente throws when the viewer is gone, so the setFont below is reached only with a
            // live viewer.
            QFont f = Fuente();
            cambia(f);
            visor_->setFont(f);
            return S_OK;
        });
    }
    QPointer<TRizivOZU> visor_;
};

namespace {

// ---------------------------------------------------------------- connection points

class PuntoConexion final : public IPuntoConexion {
public:
    // One class serves both points. The flag chooses the interface that is reported and the sink
    // table that Conecta and Desconecta work on: false for property notifications, true for
    // events.
    PuntoConexion(TRizivOZUXImpl& control, bool eventos) : control_(control), eventos_(eventos) {}
    Resultado QueryInterface(const Identificador& iid, void** objeto) override
    {
        if (!objeto) return E_POINTER;
        *objeto = nullptr;
        // Only the point's own two interfaces are answered. The control's interfaces cannot be
        // reached from here, because a connection point is a separate object with its own
        // identity.
        if (iid != IID_IDesconocido && iid != IID_IPuntoConexion) return E_NOINTERFACE;
        AddRef();
        *objeto = static_cast<IPuntoConexion*>(this);
        return S_OK;
    }
    // A point lives as long as its control and keeps it alive.
    std::uint32_t AddRef() override { return control_.AddRef(); }
    // There is no count in the point itself, so this never deletes it. The control's destructor
    // does that, and this call may be the one that sets the destructor off.
    std::uint32_t Release() override { return control_.Release(); }
    Resultado GetConnectionInterface(Identificador* iid) override
    {
        if (!iid) return E_POINTER;
        *iid = eventos_ ? DIID_IRizivOZUXEvents : IID_INotificaPropiedades;
        return S_OK;
    }
    Resultado Advise(IDesconocido* receptor, std::uint32_t* cookie) override
    {
        return control_.Conecta(eventos_, receptor, cookie);
    }
    Resultado Unadvise(std::uint32_t cookie) override { return control_.Desconecta(eventos_, cookie); }

private:
    TRizivOZUXImpl& control_;
    bool eventos_;
};

}  // namespace

// ---------------------------------------------------------------- life

TRizivOZUXImpl::TRizivOZUXImpl(IDesconocido* exterior) : exterior_(exterior), interior_(*this)
{
    // No reference is taken on the outer object here: it owns the control, and a reference back
    // would keep both alive for ever. The viewer starts as a child of the parking window until
    // Attach moves it into a host's window.
    visor_ = new TRizivOZU(VentanaAparcamiento(), VarianteVisor::Control);
    // The handlers capture a bare this. That holds because the destructor deletes the viewer, so
    // it cannot call them after the control has gone.
    visor_->OnClick = [this](TRizivOZU&) { Dispara(DISPID_OnClick); };
    visor_->OnDblClick = [this](TRizivOZU&) { Dispara(DISPID_OnDblClick); };
    puntoNotificaciones_ = new PuntoConexion(*this, false);
    puntoEventos_ = new PuntoConexion(*this, true);
    // Comes last so that a constructor that throws earlier leaves the count alone; the destructor,
    // which takes it off, does not run in that case.
    SumaBloqueo();
}

// Gives back one reference for each sink still connected, then those on the font object and the
// site. A host need not disconnect its sinks first.
TRizivOZUXImpl::~TRizivOZUXImpl()
{
    for (const Notificacion& n : notificaciones_) n.receptor->Release();
    for (IDespacho* e : eventos_)
        if (e) e->Release();
    if (fuente_) fuente_->Release();
    if (sitio_) sitio_->Release();
    // The points carry no count of their own, so they are deleted outright and not released; a
    // Release here would go back to the control being destroyed.
    delete static_cast<PuntoConexion*>(puntoNotificaciones_);
    delete static_cast<PuntoConexion*>(puntoEventos_);
    // A host that destroyed its window has taken the viewer with it.
    delete visor_.data();
    RestaBloqueo();
}

// Makes a control and hands out its first interface. All the conditions on the application and the
// thread are checked before anything is built, and a failure there reaches the caller as
// DISP_E_EXCEPTION with its message.
Resultado TRizivOZUXImpl::Crea(IDesconocido* exterior, const Identificador& iid, void** objeto)
{
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    // An aggregate asks for the inner identity, the only one it may keep.
    if (exterior && iid != IID_IDesconocido) return CLASS_E_NOAGGREGATION;
    return Protege([&] {
        // The viewer is a Qt window: it needs the application object, and
        // every call comes on the application's thread.
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app)
            throw std::runtime_error("No se puede crear el visor: el programa no tiene objeto de aplicaci\xF3n Qt");
        if (app->thread() != QThread::currentThread())
            throw std::runtime_error("No se puede crear el visor fuera del hilo de la aplicaci\xF3n");
        auto* c = new TRizivOZUXImpl(exterior);
        if (exterior) {
            // The creation's reference becomes the outer object's.
            *objeto = &c->interior_;
            return S_OK;
        }
        // The query adds the caller's reference and the Release below takes off the creation's, so
        // the caller ends up as sole owner. When iid is not supported, that same Release drops the
        // count to 0 and destroys the control, and the error code is returned with a null pointer.
        const Resultado r = c->QueryInterface(iid, objeto);
        c->Release();
        return r;
    });
}

// The single way to the viewer for the members below. It throws instead of returning null, so it
// must be called inside Protege; the exception then becomes DISP_E_EXCEPTION.
TRizivOZU& TRizivOZUXImpl::Visor() const
{
    if (!visor_) throw std::runtime_error("El visor del control ya no existe");
    return *visor_;
}

// ---------------------------------------------------------------- identity

// Alone, the control is its own identity. Aggregated, every interface but
// the inner identity answers for the outer object, as one object.
Resultado TRizivOZUXImpl::QueryInterface(const Identificador& iid, void** objeto)
{
    if (exterior_) return exterior_->QueryInterface(iid, objeto);
    return InterfazPropia(iid, objeto);
}

// In an aggregate the outer object's count governs the lifetime, and the control's own count moves
// only through SumaReferencia and RestaReferencia.
std::uint32_t TRizivOZUXImpl::AddRef() { return exterior_ ? exterior_->AddRef() : SumaReferencia(); }

std::uint32_t TRizivOZUXImpl::Release() { return exterior_ ? exterior_->Release() : RestaReferencia(); }

// Answers from the control's own interfaces without asking the outer object. A new interface needs
// a branch here and an entry in the list of InterfaceSupportsErrorInfo, which names the same
// eight.
Resultado TRizivOZUXImpl::InterfazPropia(const Identificador& iid, void** objeto)
{
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    // Each base interface has its own address within the object, so every branch casts to the
    // exact type before the pointer becomes void*. IDesconocido and IDespacho share the IRizivOZUX
    // pointer: callers compare IDesconocido pointers to tell objects apart, so that answer must
    // stay the same at every query.
    if (iid == IID_IDesconocido && exterior_)
        *objeto = &interior_;
    else if (iid == IID_IDesconocido || iid == IID_IDespacho || iid == IID_IRizivOZUX)
        *objeto = static_cast<IRizivOZUX*>(this);
    else if (iid == IID_IContenedorPuntosConexion)
        *objeto = static_cast<IContenedorPuntosConexion*>(this);
    else if (iid == IID_ISoporteInfoError)
        *objeto = static_cast<ISoporteInfoError*>(this);
    else if (iid == IID_IInfoClase)
        *objeto = static_cast<IInfoClase*>(this);
    else if (iid == IID_IPersistenciaTexto)
        *objeto = static_cast<IPersistenciaTexto*>(this);
    else if (iid == IID_IControlEnLinea)
        *objeto = static_cast<IControlEnLinea*>(this);
    else
        return E_NOINTERFACE;
    // The inner identity counts on the control; the others, aggregated, on the outer object.
    if (*objeto == &interior_) SumaReferencia();
    else AddRef();
    return S_OK;
}

std::uint32_t TRizivOZUXImpl::SumaReferencia() { return ++referencias_; }

std::uint32_t TRizivOZUXImpl::RestaReferencia()
{
    // The count is copied first because the object, and referencias_ with it, no longer exists
    // after the delete.
    const std::uint32_t r = --referencias_;
    if (r == 0) delete this;
    return r;
}

Resultado TRizivOZUXImpl::InterfaceSupportsErrorInfo(const Identificador& iid)
{
    const Identificador propias[] = {IID_IDesconocido,  IID_IDespacho,       IID_IRizivOZUX,
                                     IID_IContenedorPuntosConexion, IID_ISoporteInfoError, IID_IInfoClase,
                                     IID_IPersistenciaTexto,        IID_IControlEnLinea};
    for (const Identificador& p : propias)
        if (p == iid) return S_OK;
    return S_FALSE;
}

// ---------------------------------------------------------------- property protocol

Resultado TRizivOZUXImpl::PideEdicion(std::int32_t dispid)
{
    // A sink may disconnect while it is asked: the round works on a copy.
    std::vector<IDesconocido*> receptores;
    // Each copied sink is given a reference of its own, so one that disconnects during the round
    // is still a live object when its turn comes. Every such reference is given back at the end of
    // the loop below.
    for (const Notificacion& n : notificaciones_) {
        n.receptor->AddRef();
        receptores.push_back(n.receptor);
    }
    Resultado respuesta = S_OK;
    for (IDesconocido* r : receptores) {
        void* p = nullptr;
        // Once a sink has answered S_FALSE the rest are not asked, only released. A sink that does
        // not offer the notification interface counts as consenting, and so does any answer other
        // than S_FALSE; with no sinks the result is S_OK.
        if (respuesta == S_OK && r->QueryInterface(IID_INotificaPropiedades, &p) == S_OK && p) {
            auto* s = static_cast<INotificaPropiedades*>(p);
            if (s->OnRequestEdit(dispid) == S_FALSE) respuesta = S_FALSE;
            s->Release();
        }
        r->Release();
    }
    return respuesta;
}

// Tells every sink connected when the round starts, with the same copy and references as
// PideEdicion. A sink that disconnects during the round may still be told.
void TRizivOZUXImpl::AvisaCambio(std::int32_t dispid)
{
    std::vector<IDesconocido*> receptores;
    for (const Notificacion& n : notificaciones_) {
        n.receptor->AddRef();
        receptores.push_back(n.receptor);
    }
    for (IDesconocido* r : receptores) {
        void* p = nullptr;
        if (r->QueryInterface(IID_INotificaPropiedades, &p) == S_OK && p) {
            auto* s = static_cast<INotificaPropiedades*>(p);
            s->OnChanged(dispid);
            s->Release();
        }
        r->Release();
    }
}

// The path of the property writes: ask the sinks, change, then tell them. The order matters, since
// a sink must be able to refuse before the change and to read the new value after it. Nothing is
// compared with the old value, so writing the same value again is announced again.
template <class F>
Resultado TRizivOZUXImpl::Escribe(std::int32_t dispid, F&& pon)
{
    return Protege([&] {
        // A refusal goes to the caller as S_FALSE, which is not an error code, with the property
        // unchanged and no sink told.
        if (PideEdicion(dispid) == S_FALSE) return S_FALSE;
        // If the viewer is gone or the write throws, AvisaCambio is skipped, so no sink hears of a
        // change that did not complete.
        pon(Visor());
        AvisaCambio(dispid);
        return S_OK;
    });
}

// The path of the property reads. The value is worked out in full before it is assigned, so when
// the viewer is gone or valor throws, the caller's variable keeps what it had.
template <class T, class F>
Resultado TRizivOZUXImpl::Lee(T* destino, F&& valor)
{
    if (!destino) return E_POINTER;
    return Protege([&] {
        *destino = valor(Visor());
        return S_OK;
    });
}

// ---------------------------------------------------------------- methods

Resultado TRizivOZUXImpl::Limites()
{
    return Protege([&] {
        Visor().Limites();
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::IniciaZoom()
{
    return Protege([&] {
        Visor().IniciaZoom();
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::GestionaZoom()
{
    return Protege([&] {
        Visor().GestionaZoom();
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::FinalizaZoom()
{
    return Protege([&] {
        // The viewer's method fills in two points, but this member has no parameters to return
        // them in, so they stay local.
        TPunto p1, p2;
        Visor().FinalizaZoom(p1, p2);
        return S_OK;
    });
}

// Loads through the viewer's own LoadFromFile; the name comes back as given.
Resultado TRizivOZUXImpl::LoadFromFile(Texto* Nombre, Booleano* Value)
{
    // Two results are kept apart: the viewer's own yes or no arrives in Value with S_OK, while an
    // exception gives DISP_E_EXCEPTION and leaves Value alone. No sink is asked or told, as this
    // does not go through Escribe.
    if (!Nombre || !Value) return E_POINTER;
    return Protege([&] {
        *Value = ABooleano(Visor().LoadFromFile(AUtf8(VistaTexto(*Nombre))));
        return S_OK;
    });
}

// File names cross as UTF-16 and are the file system's bytes (UTF-8) inside.
Resultado TRizivOZUXImpl::get_NombreFichero(Texto* Value)
{
    return Lee(Value, [](TRizivOZU& v) {
        Texto t = AsignaTexto(DeUtf8(v.DaNombreFichero()));
        // A null text is taken as lack of memory. Throwing from here, inside Lee, turns it into
        // the usual error result and leaves the caller's variable unassigned.
        if (!t) throw std::bad_alloc();
        return t;
    });
}

Resultado TRizivOZUXImpl::put_NombreFichero(const char16_t* Value)
{
    // The number given to Escribe is the dispid that the sinks receive in OnRequestEdit and
    // OnChanged, so it must be the one this property has in the interface.
    return Escribe(6, [&](TRizivOZU& v) { v.AsignaNombreFichero(std::filesystem::path(AUtf8(VistaTexto(Value)))); });
}

// The component's viewer only stores the node size: no repaint.
Resultado TRizivOZUXImpl::get_TamNudos(std::int32_t* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeTamNudos(); }); }
Resultado TRizivOZUXImpl::put_TamNudos(std::int32_t Value) { return Escribe(7, [&](TRizivOZU& v) { v.Ajustes.TamanoNudos = Value; }); }

// The component's viewer repaints at every write of the switches.
Resultado TRizivOZUXImpl::get_Escala(Booleano* Value) { return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.LeeEscala()); }); }
Resultado TRizivOZUXImpl::put_Escala(Booleano Value)
{
    return Escribe(8, [&](TRizivOZU& v) {
        v.Ajustes.Escala = Value != 0;
        v.Invalida();
    });
}

Resultado TRizivOZUXImpl::get_ColorFondo(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorDeFondo(); }); }
Resultado TRizivOZUXImpl::put_ColorFondo(Color Value) { return Escribe(9, [&](TRizivOZU& v) { v.PonColorDeFondo(Value); }); }
Resultado TRizivOZUXImpl::get_ColorBarras(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorBarras(); }); }
Resultado TRizivOZUXImpl::put_ColorBarras(Color Value) { return Escribe(10, [&](TRizivOZU& v) { v.PonColorBarras(Value); }); }
Resultado TRizivOZUXImpl::get_ColorArticulaciones(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorArticulaciones(); }); }
Resultado TRizivOZUXImpl::put_ColorArticulaciones(Color Value) { return Escribe(11, [&](TRizivOZU& v) { v.PonColorArticulaciones(Value); }); }
Resultado TRizivOZUXImpl::get_ColorNudos(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorNudos(); }); }
Resultado TRizivOZUXImpl::put_ColorNudos(Color Value) { return Escribe(12, [&](TRizivOZU& v) { v.PonColorNudos(Value); }); }
Resultado TRizivOZUXImpl::get_ColorTextoNudos(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorTextoNudos(); }); }
Resultado TRizivOZUXImpl::put_ColorTextoNudos(Color Value) { return Escribe(13, [&](TRizivOZU& v) { v.PonColorTextoNudos(Value); }); }
Resultado TRizivOZUXImpl::get_ColorTextoBarras(Color* Value) { return Lee(Value, [](TRizivOZU& v) { return v.LeeColorTextoBarras(); }); }
Resultado TRizivOZUXImpl::put_ColorTextoBarras(Color Value) { return Escribe(14, [&](TRizivOZU& v) { v.PonColorTextoBarras(Value); }); }

Resultado TRizivOZUXImpl::get_MinX(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.MinX; }); }
// The four limits are plain fields of the viewer. Writing one stores the value without asking for
// a repaint, and no order between minimum and maximum is checked.
Resultado TRizivOZUXImpl::put_MinX(float Value) { return Escribe(15, [&](TRizivOZU& v) { v.MinX = Value; }); }
Resultado TRizivOZUXImpl::get_MinY(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.MinY; }); }
Resultado TRizivOZUXImpl::put_MinY(float Value) { return Escribe(16, [&](TRizivOZU& v) { v.MinY = Value; }); }
Resultado TRizivOZUXImpl::get_MaxX(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.MaxX; }); }
Resultado TRizivOZUXImpl::put_MaxX(float Value) { return Escribe(17, [&](TRizivOZU& v) { v.MaxX = Value; }); }
Resultado TRizivOZUXImpl::get_Version(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaVersion(); }); }
Resultado TRizivOZUXImpl::get_MaxY(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.MaxY; }); }
// The dispids do not run on here: MaxX is 17 and MaxY is 19.
Resultado TRizivOZUXImpl::put_MaxY(float Value) { return Escribe(19, [&](TRizivOZU& v) { v.MaxY = Value; }); }
Resultado TRizivOZUXImpl::get_RotX(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaRotX(); }); }
Resultado TRizivOZUXImpl::put_RotX(float Value) { return Escribe(20, [&](TRizivOZU& v) { v.PonRotX(Value); }); }
Resultado TRizivOZUXImpl::get_RotY(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaRotY(); }); }
Resultado TRizivOZUXImpl::put_RotY(float Value) { return Escribe(21, [&](TRizivOZU& v) { v.PonRotY(Value); }); }
Resultado TRizivOZUXImpl::get_RotZ(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaRotZ(); }); }
Resultado TRizivOZUXImpl::put_RotZ(float Value) { return Escribe(22, [&](TRizivOZU& v) { v.PonRotZ(Value); }); }
Resultado TRizivOZUXImpl::get_Alfa(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaAlfa(); }); }
Resultado TRizivOZUXImpl::put_Alfa(float Value) { return Escribe(23, [&](TRizivOZU& v) { v.PonAlfa(Value); }); }
Resultado TRizivOZUXImpl::get_Reduccion(float* Value) { return Lee(Value, [](TRizivOZU& v) { return v.DaReduccion(); }); }
Resultado TRizivOZUXImpl::put_Reduccion(float Value) { return Escribe(24, [&](TRizivOZU& v) { v.PonReduccion(Value); }); }
Resultado TRizivOZUXImpl::get_Caballera(Booleano* Value) { return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.DaCaballera()); }); }
Resultado TRizivOZUXImpl::put_Caballera(Booleano Value) { return Escribe(25, [&](TRizivOZU& v) { v.PonCaballera(Value != 0); }); }

Resultado TRizivOZUXImpl::get_MostrarNumeracionNudos(Booleano* Value)
{
    return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.LeeNumeraNudos()); });
}
Resultado TRizivOZUXImpl::put_MostrarNumeracionNudos(Booleano Value)
{
    return Escribe(26, [&](TRizivOZU& v) {
        v.Ajustes.NumeracionNudos = Value != 0;
        v.Invalida();
    });
}
Resultado TRizivOZUXImpl::get_MostrarNumeracionBarras(Booleano* Value)
{
    return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.LeeNumeraBarras()); });
}
Resultado TRizivOZUXImpl::put_MostrarNumeracionBarras(Booleano Value)
{
    return Escribe(27, [&](TRizivOZU& v) {
        v.Ajustes.NumeracionBarras = Value != 0;
        v.Invalida();
    });
}

// ---------------------------------------------------------------- members of the window

Resultado TRizivOZUXImpl::get_Enabled(Booleano* Value) { return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.isEnabled()); }); }
// Qt's isEnabled also depends on the parents, so get_Enabled can answer false after true was
// written here if the host's window is disabled.
Resultado TRizivOZUXImpl::put_Enabled(Booleano Value) { return Escribe(DISPID_ENABLED, [&](TRizivOZU& v) { v.setEnabled(Value != 0); }); }
// Shown unless hidden by the host: the parking window is never shown itself.
Resultado TRizivOZUXImpl::get_Visible(Booleano* Value) { return Lee(Value, [](TRizivOZU& v) { return ABooleano(!v.isHidden()); }); }
// Setting the viewer visible inside a hidden parent puts nothing on the screen, but it does clear
// the hidden mark that get_Visible reads.
Resultado TRizivOZUXImpl::put_Visible(Booleano Value) { return Escribe(28, [&](TRizivOZU& v) { v.setVisible(Value != 0); }); }
// The viewer always paints through its own picture; the switch is kept for the host.
Resultado TRizivOZUXImpl::get_DoubleBuffered(Booleano* Value) { return Lee(Value, [&](TRizivOZU&) { return ABooleano(dobleBuffer_); }); }
Resultado TRizivOZUXImpl::put_DoubleBuffered(Booleano Value) { return Escribe(29, [&](TRizivOZU&) { dobleBuffer_ = Value != 0; }); }
// A constant answer that still passes through Lee, so a null pointer and a missing viewer are
// reported as for the other properties.
Resultado TRizivOZUXImpl::get_AlignDisabled(Booleano* Value) { return Lee(Value, [](TRizivOZU&) { return FALSO; }); }
Resultado TRizivOZUXImpl::get_VisibleDockClientCount(std::int32_t* Value) { return Lee(Value, [](TRizivOZU&) { return std::int32_t{0}; }); }

Resultado TRizivOZUXImpl::DrawTextBiDiModeFlagsReadingOnly(std::int32_t* Value)
{
    // 0 for left-to-right reading; the right-to-left reading flag otherwise.
    return Lee(Value, [](TRizivOZU& v) { return std::int32_t{v.layoutDirection() == Qt::RightToLeft ? 0x20000 : 0}; });
}

Resultado TRizivOZUXImpl::InitiateAction()
{
    return Protege([&] {
        // Called only for its check: the answer is S_OK while the viewer exists and
        // DISP_E_EXCEPTION once it is gone.
        Visor();
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::IsRightToLeft(Booleano* Value)
{
    return Lee(Value, [](TRizivOZU& v) { return ABooleano(v.layoutDirection() == Qt::RightToLeft); });
}
Resultado TRizivOZUXImpl::UseRightToLeftReading(Booleano* Value) { return IsRightToLeft(Value); }
Resultado TRizivOZUXImpl::UseRightToLeftScrollBar(Booleano* Value) { return IsRightToLeft(Value); }

// A mark of the host's; no sink is asked or told.
Resultado TRizivOZUXImpl::SetSubComponent(Booleano IsSubComponent)
{
    // Only a flag of the control is written, without the viewer, so this succeeds even after the
    // host has destroyed the viewer's window.
    subcomponente_ = IsSubComponent != 0;
    return S_OK;
}

Resultado TRizivOZUXImpl::AboutBox()
{
    return Protege([&] {
        TRizivOZUXAbout acerca(nullptr, Visor().DaVersion());
        acerca.MuestraModal();
        return S_OK;
    });
}

// ---------------------------------------------------------------- font

Resultado TRizivOZUXImpl::get_Font(IFuente** Value)
{
    if (!Value) return E_POINTER;
    *Value = nullptr;
    return Protege([&] {
        // Every read returns the same object. The control keeps the creation's reference until its
        // destructor, and the AddRef below is the caller's own, which the caller must release.
        if (!fuente_) fuente_ = new FuenteVisor(&Visor());
        fuente_->AddRef();
        *Value = fuente_;
        return S_OK;
    });
}

// Copies the attributes once and keeps no hold on origen, so later changes to that object do not
// reach the viewer. An attribute that cannot be read leaves the viewer's present one in place. It
// can throw, so callers must run it inside Protege, as Escribe and OnAmbientPropertyChange do.
void TRizivOZUXImpl::CopiaFuente(IFuente& origen)
{
    QFont f = Visor().font();
    Texto nombre = nullptr;
    if (origen.get_Name(&nombre) == S_OK) f.setFamily(QString::fromStdU16String(std::u16string(VistaTexto(nombre))));
    LiberaTexto(nombre);
    float puntos = 0;
    if (origen.get_Size(&puntos) == S_OK && puntos > 0) f.setPointSizeF(puntos);
    Booleano b = 0;
    if (origen.get_Bold(&b) == S_OK) f.setBold(b != 0);
    if (origen.get_Italic(&b) == S_OK) f.setItalic(b != 0);
    // Set once with everything gathered, so the viewer goes from the old font to the new one
    // without passing through half-changed ones.
    Visor().setFont(f);
}

Resultado TRizivOZUXImpl::put_Font(IFuente* Value)
{
    if (!Value) return E_POINTER;
    return Escribe(DISPID_FONT, [&](TRizivOZU&) { CopiaFuente(*Value); });
}

Resultado TRizivOZUXImpl::putref_Font(IFuente** Value)
{
    if (!Value || !*Value) return E_POINTER;
    // Does the same as put_Font although the font arrives by reference: its attributes are copied
    // and the object itself is not adopted.
    return Escribe(DISPID_FONT, [&](TRizivOZU&) { CopiaFuente(**Value); });
}

// ---------------------------------------------------------------- events

Resultado TRizivOZUXImpl::FindConnectionPoint(const Identificador& iid, IPuntoConexion** punto)
{
    if (!punto) return E_POINTER;
    *punto = nullptr;
    if (iid == IID_INotificaPropiedades)
        *punto = puntoNotificaciones_;
    else if (iid == DIID_IRizivOZUXEvents)
        *punto = puntoEventos_;
    else
        return CONNECT_E_NOCONNECTION;
    (*punto)->AddRef();
    return S_OK;
}

// The two tables differ. Notification sinks are unlimited, are stored as they come and get cookies
// from a running counter; event sinks are asked at once for the event interface and take one of a
// fixed number of entries.
Resultado TRizivOZUXImpl::Conecta(bool eventos, IDesconocido* receptor, std::uint32_t* cookie)
{
    if (!receptor || !cookie) return E_POINTER;
    *cookie = 0;
    if (!eventos) {
        try {
            // The entry is added before the reference is taken, so a failed allocation leaves no
            // reference to undo.
            notificaciones_.push_back({siguienteCookie_, receptor});
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        receptor->AddRef();
        *cookie = siguienteCookie_++;
        return S_OK;
    }
    // The first free entry of five; the cookie names the entry.
    for (std::size_t i = 0; i < eventos_.size(); ++i) {
        // Freed entries are used again, and their cookies with them: after Unadvise(1) empties
        // entry 0, the next sink goes there and receives cookie 1.
        if (eventos_[i]) continue;
        void* p = nullptr;
        if (receptor->QueryInterface(DIID_IRizivOZUXEvents, &p) != S_OK || !p) return Codigo(0x80040202);  // CONNECT_E_CANNOTCONNECT
        // The reference that QueryInterface added is the one the table keeps, so there is no
        // further AddRef. Desconecta or the destructor gives it back.
        eventos_[i] = static_cast<IDespacho*>(p);
        *cookie = static_cast<std::uint32_t>(i + 1);
        return S_OK;
    }
    return CONNECT_E_ADVISELIMIT;
}

Resultado TRizivOZUXImpl::Desconecta(bool eventos, std::uint32_t cookie)
{
    if (eventos) {
        // Event cookies are the entry's index plus 1, so 0 is never valid. The range is tested
        // before the entry is read, and an entry already emptied gives the same error as an
        // unknown cookie.
        if (cookie == 0 || cookie > eventos_.size() || !eventos_[cookie - 1]) return CONNECT_E_NOCONNECTION;
        IDespacho* e = eventos_[cookie - 1];
        // Emptied before the Release, because releasing may run the sink's code, and a call back
        // into the control must not find the old pointer here.
        eventos_[cookie - 1] = nullptr;
        e->Release();
        return S_OK;
    }
    for (auto i = notificaciones_.begin(); i != notificaciones_.end(); ++i)
        if (i->cookie == cookie) {
            // The pointer is taken out first, since erase invalidates the iterator. The Release
            // comes last, when the table is already consistent again.
            IDesconocido* r = i->receptor;
            notificaciones_.erase(i);
            r->Release();
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

// Every sink of the table in entry order, each answer ignored.
void TRizivOZUXImpl::Dispara(std::int32_t dispid)
{
    AddRef();  // a sink may release the control
    // The round works on a copy with references of its own, so a sink that connects or disconnects
    // meanwhile changes eventos_ but not this round. One disconnected during the round still
    // receives this event.
    std::array<IDespacho*, MaximoEventos> receptores = eventos_;
    for (IDespacho* e : receptores)
        if (e) e->AddRef();
    for (IDespacho* e : receptores) {
        if (!e) continue;
        ParametrosDespacho sinArgumentos;
        e->Invoke(dispid, DISPATCH_METHOD, &sinArgumentos, nullptr, nullptr);
        e->Release();
    }
    // May destroy the control if a sink gave up the last outside reference, so nothing after this
    // line may touch a member.
    Release();
}

// ---------------------------------------------------------------- class information

Resultado TRizivOZUXImpl::GetClassInfo(IInfoTipos** info)
{
    if (!info) return E_POINTER;
    *info = nullptr;
    if (!TiposRegistrados()) return TYPE_E_LIBNOTREGISTERED;
    *info = CreaInfoTipos(2);
    // A null result is reported as lack of memory; a library that is not registered has already
    // been answered with its own code above.
    return *info ? S_OK : E_OUTOFMEMORY;
}

Resultado TRizivOZUXImpl::GetDefaultSource(Identificador* iid)
{
    if (!iid) return E_POINTER;
    *iid = DIID_IRizivOZUXEvents;
    // This is the interface for which FindConnectionPoint returns the event point, so a host can
    // pass the identifier straight on to it.
    return S_OK;
}

// ---------------------------------------------------------------- host

Resultado TRizivOZUXImpl::SetSite(ISitioControl* sitio)
{
    // The new site gains its reference before the old one loses its own. With the order reversed,
    // setting the same site again could destroy it in between. A null site simply detaches the
    // control.
    if (sitio) sitio->AddRef();
    if (sitio_) sitio_->Release();
    sitio_ = sitio;
    return S_OK;
}

// Takes over colours and font from the host. A dispid of 0 refreshes all three, and a dispid not
// handled here changes nothing. The values go straight to the viewer without Escribe, so no
// property sink is asked or told.
Resultado TRizivOZUXImpl::OnAmbientPropertyChange(std::int32_t dispid)
{
    return Protege([&] {
        if (!sitio_ || !visor_) return S_OK;
        TRizivOZU& v = Visor();
        // A colour the host offers goes into one role of the viewer's palette.
        const auto colorAmbiente = [&](std::int32_t id, QPalette::ColorRole papel) {
            Variante c;
            // When the host does not offer the colour, or gives it in another type, the palette
            // stays as it is.
            if (sitio_->GetAmbientProperty(id, &c) != S_OK || (c.tipo != VT_UI4 && c.tipo != VT_I4)) return;
            QPalette p = v.palette();
            // The red component is in the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and
            // blue 0xFF.
            p.setColor(papel, QColor(c.natural & 0xFF, (c.natural >> 8) & 0xFF, (c.natural >> 16) & 0xFF));
            v.setPalette(p);
        };
        if (dispid == DISPID_AMBIENT_BACKCOLOR || dispid == 0) colorAmbiente(DISPID_AMBIENT_BACKCOLOR, QPalette::Window);
        // Font and text colour are refreshed together, whichever of the two changed.
        if (dispid == DISPID_AMBIENT_FONT || dispid == DISPID_AMBIENT_FORECOLOR || dispid == 0) {
            Variante f;
            if (sitio_->GetAmbientProperty(DISPID_AMBIENT_FONT, &f) == S_OK && f.tipo == VT_UNKNOWN && f.objeto) {
                void* p = nullptr;
                if (f.objeto->QueryInterface(IID_IFuente, &p) == S_OK && p) {
                    CopiaFuente(*static_cast<IFuente*>(p));
                    static_cast<IFuente*>(p)->Release();
                }
                // Gives back the reference that came with the value. The one added by
                // QueryInterface is released separately above.
                f.objeto->Release();
            }
            colorAmbiente(DISPID_AMBIENT_FORECOLOR, QPalette::WindowText);
        }
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::Attach(void* padre, const Rectangulo& r)
{
    if (!padre) return E_POINTER;
    return Protege([&] {
        TRizivOZU& v = Visor();
        // The pointer must really be a QWidget, since nothing can check a void*. From here on the
        // host's window owns the viewer as its child and destroys it with itself; visor_ then
        // turns null and Visor throws.
        v.setParent(static_cast<QWidget*>(padre));
        // Placed after setParent, which moves a widget to 0,0 of its new parent. The rectangle
        // gives edges, while Qt wants a size: from 10 to 110 is a width of 100.
        v.setGeometry(r.izquierda, r.arriba, r.derecha - r.izquierda, r.abajo - r.arriba);
        // setParent hides the widget even if it was visible before, so it has to be shown again.
        v.show();
        return S_OK;
    });
}

Resultado TRizivOZUXImpl::SetRect(const Rectangulo& r)
{
    return Protege([&] {
        Visor().setGeometry(r.izquierda, r.arriba, r.derecha - r.izquierda, r.abajo - r.arriba);
        return S_OK;
    });
}

// The viewer's picture at the rectangle's size, its top-left at the rectangle's.
Resultado TRizivOZUXImpl::Draw(void* pintor, const Rectangulo& r)
{
    if (!pintor) return E_POINTER;
    const int ancho = r.derecha - r.izquierda, alto = r.abajo - r.arriba;
    // An empty or inverted rectangle is refused before the painter is touched.
    if (ancho <= 0 || alto <= 0) return E_INVALIDARG;
    return Protege([&] {
        QPainter& p = *static_cast<QPainter*>(pintor);
        // The painter belongs to the caller, so its state is saved here and put back after the
        // drawing.
        p.save();
        p.translate(r.izquierda, r.arriba);
        // Set after the translation, so the clip is in the moved coordinates: for a rectangle from
        // 10,20 to 110,70 it covers 100 by 50 starting at the painter's 10,20. Nothing is painted
        // outside the host's rectangle.
        p.setClipRect(0, 0, ancho, alto);
        {
            // The inner block ends the canvas before the painter's state is restored, so whatever
            // it does on destruction still happens within the saved state.
            plataforma::LienzoQt lienzo(p);
            Visor().Pinta(lienzo, ancho, alto);
        }
        p.restore();
        return S_OK;
    });
}

}  // namespace tamberlin
