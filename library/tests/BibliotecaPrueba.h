// The library loaded by path, as the engine loads it, and its exports bound by
// name with the signatures of FerriscaDLL8.h: EXPORTADA(DaVersionFerriscaDLL)().
#pragma once

#include "library/FerriscaDLL8.h"
#include "platform/base/Biblioteca.h"

namespace pruebas {

inline plataforma::Biblioteca& Libreria() {
    static plataforma::Biblioteca b(FERRISCA_DLL8);
    return b;
}
template <class F> F* Funcion(const char* nombre) { return reinterpret_cast<F*>(Libreria().Simbolo(nombre)); }

}  // namespace pruebas

#define EXPORTADA(n) ::pruebas::Funcion<decltype(::n)>(#n)
