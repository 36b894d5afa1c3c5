// A small plan for the entity commands: the real window on the offscreen
// platform with the world window 0-100 × 0-75 (so a pick box is about one
// unit), entities stored directly, and readers of the store.
#pragma once

#include "cad/editor/dialogos/ListBloq.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

namespace pruebas {

inline int Vivas() {
    int n = 0;
    for (int i = 1; i <= cad::NUMERO_ENTIDADES(); ++i) n += cad::ENTIDADES()[i]->Viva == 1;
    return n;
}

template <typename T>
T& Entidad(int i) {
    auto* e = dynamic_cast<T*>(cad::ENTIDADES()[i]);
    if (!e) throw std::runtime_error("la entidad " + std::to_string(i) + " no es de la clase esperada");
    return *e;
}

inline cad::LINEAD& Linea(int i) { return Entidad<cad::LINEAD>(i); }

#define EXPECT_PUNTO(p, x, y)              \
    do {                                   \
        EXPECT_NEAR((p).X, (x), 1e-3) << #p; \
        EXPECT_NEAR((p).Y, (y), 1e-3) << #p; \
    } while (0)

class Plano : public ArnesQuillar {
public:
    Plano() {
        cad::PON_VENTANA({0, 0}, {100, 75});
        cad::REDIBUJA_DIBUJO(0);
    }
    // An empty drawing in the same window, for the next case.
    void Limpia() {
        cad::BORRA_DIBUJO();
        cad::PON_VENTANA({0, 0}, {100, 75});
        cad::REDIBUJA_DIBUJO(0);
    }
    int Linea(double x1, double y1, double x2, double y2, int capa = 0) {
        cad::LINEAD l({x1, y1}, {x2, y2});
        l.Capa = capa;
        return Guarda(l);
    }
    int Circulo(double x, double y, double r) {
        cad::CIRCULOD c;
        c.Centro = {x, y}, c.Radio = r;
        return Guarda(c);
    }
    int Arco(double x, double y, double r, double a1, double a2) {
        cad::ARCOD a;
        a.Centro = {x, y}, a.Radio = r, a.AnguloInicial = a1, a.AnguloFinal = a2;
        return Guarda(a);
    }
    int Texto(double x, double y, const std::string& t, float altura = 2.0f) {
        cad::TEXTOD e;
        e.Insercion = {x, y}, e.Altura = altura;
        e.AsignaMensaje(t);
        return Guarda(e);
    }
    int Guarda(cad::BASE_ENTIDAD& e) {
        const int i = cad::ALMACENA_ENTIDAD(e);
        cad::ENTIDADES()[i]->REPRESENTA(-1);
        return i;
    }
    // Runs the word as typed at the idle command line (echo, snapshot and all).
    // 1 when it reported a change: a new undo snapshot (past ten, the tenth rewritten).
    int Ejecuta(const std::string& palabra) {
        const int antes = cad::QUILLAR().NivelRevoca;
        const fs::path decima = cad::NOMBRE_COPIA_REVOCA(10);
        const std::string copia = antes == 10 ? LeeBytes(decima) : std::string();
        Orden(palabra);
        EXPECT_TRUE(guion.empty()) << palabra << ": quedan " << guion.size() << " pasos del guion";
        guion.clear();
        if (antes == 10) return LeeBytes(decima) != copia ? 1 : 0;
        return cad::QUILLAR().NivelRevoca - antes;
    }
    // Typed keys, one prompt each.
    Plano& T(std::initializer_list<const char*> respuestas) {
        for (const char* r : respuestas) Teclas(r);
        return *this;
    }
    Plano& P(double x, double y) {
        Designa(x, y);
        return *this;
    }
};

// The block chooser answers with the named block (or cancels with an empty name).
inline void EligeBloque(const std::string& nombre) {
    cad::MuestraDialogoOrden() = [nombre](plataforma::Formulario& f) {
        auto& b = dynamic_cast<cad::TBloqueF&>(f);
        if (nombre.empty()) return static_cast<int>(plataforma::mrCancel);
        for (int i = 0; i < b.ListBox1->count(); ++i)
            if (plataforma::DeQString(b.ListBox1->item(i)->text()) == nombre) b.ListBox1->setCurrentRow(i);
        b.ListBox1DblClick();
        return b.Resultado();
    };
}

struct RestauraDialogos {
    ~RestauraDialogos() {
        cad::MuestraDialogoOrden() = [](plataforma::Formulario& f) { return f.MuestraModal(); };
    }
};

}  // namespace pruebas
