// Transform commands: move, copy, rotate, scale, stretch, mirror and affine
// transform of the selection, and the polar and rectangular arrays. The
// entities do their own geometry; these gather the selection and the values.
//
// Presentations and pictures cannot be copied: the commands that copy leave
// them where they are (COPIA does not move them either), so no copy index is
// ever taken for them.
#include "cad/editor/ordenes/Ordenes.h"

#include <cmath>

namespace cad {

namespace {

// The selection in the standard prompt, as ListaSeleccion (highest index first); its number.
int Seleccion() {
    if (SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0) < 1) return 0;
    return LISTA_SELECCIONADAS();
}

bool Copiable(const BASE_ENTIDAD& e) {
    const int t = e.TIPO();
    return t != 12 && t != 13;
}

// The first number of a typed reply, truncated toward zero (0 when none).
int PideNumero(const std::string& pregunta) {
    std::string respuesta;
    PIDE_TEXTO(respuesta, pregunta, 0);
    return static_cast<int>(EXTRAE_REAL(respuesta));
}

bool HayCirculo(const std::vector<int>& lista) {
    for (int i : lista)
        if (ENTIDADES()[i]->TIPO() == 4) return true;
    return false;
}

}  // namespace

int DESPLAZA_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO a, b;
    if (PIDE_PUNTO("Del punto :", a, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", b, &a, 1) != 1) return 0;
    CursorOculto cursor;
    for (int i : ListaSeleccion()) {
        BASE_ENTIDAD& e = *ENTIDADES()[i];
        e.Seleccionada = 0;
        e.DESPLAZA(a, b);
    }
    return 1;
}

int COPIA_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO a, b;
    if (PIDE_PUNTO("Del punto :", a, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", b, &a, 1) != 1) return 0;
    // The copy stays in place with a new index; the entity itself moves.
    CursorOculto cursor;
    for (int i : std::vector<int>(ListaSeleccion())) {
        BASE_ENTIDAD& e = *ENTIDADES()[i];
        e.Seleccionada = 0;
        if (!Copiable(e)) continue;
        ALMACENA_COPIA(e);
        ENTIDADES()[i]->DESPLAZA(a, b);
    }
    REDIBUJA_DIBUJO(0);
    return 1;
}

int GIRA_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO c;
    if (PIDE_PUNTO("Punto de referencia :", c, nullptr, 1) != 1) return 0;
    float angulo = 0.0f;
    if (PIDE_DISTANCIA_ANGULO(angulo, &c, 2, 0.0f, nullptr)) return 0;
    CursorOculto cursor;
    for (int i : ListaSeleccion()) ENTIDADES()[i]->GIRA(c, angulo);
    REDIBUJA_DIBUJO(0);
    return 1;
}

int ESCALA_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO c;
    if (PIDE_PUNTO("Punto de referencia :", c, nullptr, 1) != 1) return 0;
    VALORES_ORDENES& v = ValoresOrdenes();
    const std::string pregunta = "Factor de escala :";
    float f = 0.0f;
    while (f == 0.0f)
        if (PIDE_DISTANCIA_ANGULO(f, &c, 1, v.FactorEscala, &pregunta)) return 0;
    v.FactorEscala = f;
    CursorOculto cursor;
    for (int i : ListaSeleccion()) ENTIDADES()[i]->ESCALA(c, f);
    if (HayCirculo(ListaSeleccion())) REDIBUJA_DIBUJO(0);
    return 1;
}

// Stretches what lies in the window, in model space only: members of block
// definitions are left alone, since moving them would silently change every
// insert of the block. Erased entities and those of hidden phases are
// stretched as before, so that undoing an erase or showing the phase finds them
// where the rest of the drawing went.
int ESTIRA_ENTIDADES() {
    PUNTO_PLANO w1, w2, a, b;
    if (PIDE_PUNTO("Desde :", w1, nullptr, 1) != 1) return 0;
    CURSOR_PANTALLA& cursor = QUILLAR().CursorDibujo;
    OCULTA_CURSOR(cursor);
    const int dado = PIDE_PUNTO("Hasta :", w2, &w1, 2);
    MUESTRA_CURSOR(cursor);
    if (dado != 1) return 0;
    if (PIDE_PUNTO("Del punto :", a, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", b, &a, 1) != 1) return 0;
    DIBUJO& d = DibujoActual();
    CursorOculto sinCursor;
    bool circulo = false;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD& e = *d[i];
        e.Seleccionada = 0;
        if (e.Bloque != ESPACIO_MODELO) continue;
        e.ESTIRA(w1, w2, a, b);
        circulo = circulo || e.TIPO() == 4;
    }
    if (circulo) REDIBUJA_DIBUJO(0);
    return 1;
}

int SIMETRIA_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    int hecho = 0;
    PUNTO_PLANO m1, m2;
    if (PIDE_PUNTO("Primer punto del eje de simetr\xED" "a :", m1, nullptr, 1) == 1 &&
        PIDE_PUNTO("Segundo punto del eje de simetr\xED" "a  :", m2, &m1, 1) == 1) {
        std::string r;
        for (;;) {
            r.clear();
            PIDE_TEXTO(r, "Borrar las entidades (S/N) :", 0);
            if (r == "SI" || r == "NO" || r == "S" || r == "N") break;
            MENSAJE_ORDEN("Indique s\xED o no", 1);
        }
        const bool conserva = r == "NO" || r == "N";
        CursorOculto cursor;
        for (int i : std::vector<int>(ListaSeleccion())) {
            if (conserva && !Copiable(*ENTIDADES()[i])) continue;
            const int copia = conserva ? ALMACENA_COPIA(*ENTIDADES()[i]) : 0;
            ENTIDADES()[i]->SIMETRIA(m1, m2);
            if (copia > 0) DibujaEntidad(*ENTIDADES()[copia]);
        }
        hecho = 1;
    }
    REDIBUJA_DIBUJO(0);
    return hecho;
}

int AFIN_ENTIDADES() {
    if (Seleccion() == 0) return 0;
    int hecho = 0;
    PUNTO_PLANO eje[2], par[2];
    if (PIDE_PUNTO("Primer punto del eje de afinidad :", eje[0], nullptr, 1) == 1 &&
        PIDE_PUNTO("Segundo punto del eje de afinidad :", eje[1], &eje[0], 1) == 1 &&
        PIDE_PUNTO("Punto 1 :", par[0], nullptr, 1) == 1 && PIDE_PUNTO("Punto afin de 1 :", par[1], &par[0], 1) == 1) {
        CursorOculto cursor;
        for (int i : std::vector<int>(ListaSeleccion())) {
            if (!Copiable(*ENTIDADES()[i])) continue;
            const int copia = ALMACENA_COPIA(*ENTIDADES()[i]);
            ENTIDADES()[i]->AFIN(eje, par);
            DibujaEntidad(*ENTIDADES()[copia]);
        }
        hecho = 1;
    }
    REDIBUJA_DIBUJO(0);
    return hecho;
}

int MATRIZ_POLAR() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO c;
    if (PIDE_PUNTO("Punto Base :", c, nullptr, 1) != 1) return 0;
    float total = 360.0f;
    if (PIDE_DISTANCIA_ANGULO(total, &c, 2, 360.0f, nullptr)) return 0;
    if (total == 0.0f) total = 360.0f;
    const int n = PideNumero("N\xA3mero de elementos :");
    int hecho = 0;
    for (int k = 2; k <= n; ++k) {
        const float phi = total / static_cast<float>(n) * static_cast<float>(k - 1);
        for (int i : ListaSeleccion()) {
            BASE_ENTIDAD& e = *ENTIDADES()[i];
            e.Seleccionada = 0;
            if (!Copiable(e)) continue;
            ENTIDADES()[ALMACENA_COPIA(e)]->GIRA(c, phi);
            hecho = 1;
        }
    }
    REDIBUJA_DIBUJO(0);
    return hecho;
}

int MATRIZ_RECTANGULAR() {
    if (Seleccion() == 0) return 0;
    PUNTO_PLANO b0, b1;
    if (PIDE_PUNTO("Punto Base :", b0, nullptr, 2) != 1) return 0;
    if (PIDE_PUNTO("Punto Base :", b1, &b0, 2) != 1) return 0;
    const float dx = static_cast<float>(b1.X - b0.X), dy = static_cast<float>(b1.Y - b0.Y);
    const int filas = PideNumero("N\xA3mero de filas :");
    if (filas <= 0) return 0;
    const int columnas = PideNumero("N\xA3mero de columnas :");
    int hecho = 0;
    for (int f = 1; f <= filas; ++f)
        for (int k = 1; k <= columnas; ++k) {
            if (f == 1 && k == 1) continue;
            const PUNTO_PLANO destino{b0.X + (f - 1) * dx, b0.Y + (k - 1) * dy};
            for (int i : ListaSeleccion()) {
                const BASE_ENTIDAD& e = *ENTIDADES()[i];
                if (!Copiable(e)) continue;
                ENTIDADES()[ALMACENA_COPIA(e)]->DESPLAZA(b0, destino);
                hecho = 1;
            }
        }
    REDIBUJA_DIBUJO(0);
    return hecho;
}

}  // namespace cad
