// A host's calls to a visual component of our ABI: place it in one of the
// host's widgets, move it, and have it paint onto the host's painter. Only
// Qt and the ABI's core are needed, so any Qt program can host components.
#pragma once

#include "platform/base/abi/ComponentesABI.h"

#include <QtCore/QRect>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace plataforma {

inline componentes::Rectangulo RectanguloABI(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Runs f on the component's IControlEnLinea; E_NOINTERFACE when it has none.
template <class F>
componentes::Resultado ConControlEnLinea(componentes::IDesconocido* control, F&& f)
{
    if (!control) return componentes::E_POINTER;
    void* p = nullptr;
    const componentes::Resultado r = control->QueryInterface(componentes::IID_IControlEnLinea, &p);
    if (r != componentes::S_OK || !p) return r == componentes::S_OK ? componentes::E_NOINTERFACE : r;
    auto* c = static_cast<componentes::IControlEnLinea*>(p);
    const componentes::Resultado x = f(*c);
    c->Release();
    return x;
}

// The component becomes a child of `padre`, shown at `r` (the parent's coordinates).
inline componentes::Resultado AdjuntaControl(componentes::IDesconocido* control, QWidget& padre, const QRect& r)
{
    return ConControlEnLinea(control, [&](componentes::IControlEnLinea& c) { return c.Attach(&padre, RectanguloABI(r)); });
}

inline componentes::Resultado ColocaControl(componentes::IDesconocido* control, const QRect& r)
{
    return ConControlEnLinea(control, [&](componentes::IControlEnLinea& c) { return c.SetRect(RectanguloABI(r)); });
}

// The component's picture painted at `r` with the host's painter (printing, a picture of the form).
inline componentes::Resultado DibujaControl(componentes::IDesconocido* control, QPainter& pintor, const QRect& r)
{
    return ConControlEnLinea(control, [&](componentes::IControlEnLinea& c) { return c.Draw(&pintor, RectanguloABI(r)); });
}

}  // namespace plataforma
