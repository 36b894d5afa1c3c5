// One line of characters drawn as strokes of the vector font of its style.
#include "cad/core/entities/Entidades.h"

#include "cad/fonts/Interprete.h"

#include <algorithm>
#include <cmath>

namespace cad {

TEXTOD::TEXTOD() {
    AsignaMensaje(std::string("QUILLAR"));
    DA_HANDLE();
}

int TEXTOD::AsignaMensaje(const std::string& texto) {
    mensaje_.assign(texto.size(), 0);
    for (size_t i = 0; i < texto.size(); ++i) mensaje_[i] = static_cast<unsigned char>(texto[i]);
    return static_cast<int>(texto.size());
}

void TEXTOD::AsignaMensaje(const std::vector<int>& codigos) {
    mensaje_.clear();
    for (int c : codigos) {
        if (c == 0) break;
        mensaje_.push_back(c);
    }
}

std::string TEXTOD::DaMensaje() const {
    std::string t;
    t.reserve(mensaje_.size());
    for (int c : mensaje_) t += c >= 0 && c < 256 ? static_cast<char>(c) : '?';
    return t;
}

// A new text's style index 1 names no style while the table holds only
// "STANDARD": an index outside the table counts as the first style.
int TEXTOD::EstiloEfectivo() const { return Estilo >= 0 && Estilo < ESTILOS().NumeroEstilos() ? Estilo : 0; }

const fuentes::TIPO_LETRA& TEXTOD::PreparaFuente() const {
    return DibujoActual().FuenteEstilo(ESTILOS().DaNombre(EstiloEfectivo()));
}

template <typename F>
void TEXTOD::RecorreTrazos(const F& trazo) const {
    const fuentes::TIPO_LETRA& tabla = PreparaFuente();
    fuentes::DatosTexto datos;
    datos.altura = Altura;
    datos.factorAncho = FactorAncho;
    datos.angulo = Angulo;
    datos.insercion = {Insercion.X, Insercion.Y};
    datos.indiceEstilo = EstiloEfectivo();
    fuentes::PuntoPlano pluma = datos.insercion;
    std::vector<fuentes::Trazo> trazos;
    for (int codigo : mensaje_) {
        fuentes::DIBUJA_LETRA(tabla, datos, pluma, codigo, trazos, nullptr, 0);
        for (const auto& t : trazos)
            if (!trazo(PUNTO_PLANO{t.inicio.x, t.inicio.y}, PUNTO_PLANO{t.fin.x, t.fin.y})) return;
    }
}

void TEXTOD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* t = dynamic_cast<const TEXTOD*>(&e);
    if (!t) return;
    BASE_ENTIDAD::ASIGNA(e);
    Insercion = t->Insercion, SegundoPunto = t->SegundoPunto;
    Estilo = t->Estilo, Altura = t->Altura, Angulo = t->Angulo, FactorAncho = t->FactorAncho;
    mensaje_ = t->mensaje_;
}

std::string TEXTOD::LISTA() {
    return "Texto en el punto : (" + FormatoG(Insercion.X) + "," + FormatoG(Insercion.Y) + ") de Altura " +
           FormatoG(Altura) + " y angulo " + FormatoG(Angulo) + " en la capa " + CAPAS().DaNombre(Capa) +
           ". Nombre del Estilo " + ESTILOS().DaNombre(EstiloEfectivo()) + "\nHandle : " + FormatoX(Handle) + "\n";
}

void TEXTOD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (Altura == 0.0f || !Visible()) return;
    // A text appears at once even while the drawing is replayed step by step.
    bool& pasoAPaso = EDITOR().DibujoPasoAPaso;
    const bool guardado = pasoAPaso;
    pasoAPaso = false;
    LINEAD linea;
    linea.Capa = Capa;
    RecorreTrazos([&](const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
        linea.Punto1 = a, linea.Punto2 = b;
        linea.REPRESENTA(modo, salida);
        return true;
    });
    pasoAPaso = guardado;
}

void TEXTOD::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] { ASIGNA(e); });
}

void TEXTOD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] {
        GiraEnSitio(Insercion, centro, angulo);
        GiraEnSitio(SegundoPunto, centro, angulo);
        Angulo += angulo;
    });
}

void TEXTOD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] {
        EscalaPunto(Insercion, base, factor);
        EscalaPunto(SegundoPunto, base, factor);
        Altura *= factor;
    });
}

void TEXTOD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(Insercion, desde, hasta); });
}

void TEXTOD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] {
        if (!PUNTO_EN_RECTANGULO(Insercion, w1, w2)) return;
        DesplazaPunto(Insercion, desde, hasta);
        DesplazaPunto(SegundoPunto, desde, hasta);
    });
}

void TEXTOD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    TEXTOD c(*this);
    if (!PUNTO_SIMETRICO(c.Insercion, Insercion, a, b)) return;
    MODIFICA(c);
}

int TEXTOD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    int respuesta = 0;
    bool dentro = true;
    if (cruce && Altura != 0.0f && Viva == 1) {
        // No glyph reaches farther from the insertion point than a few cells per
        // character: a window clear of that square meets no stroke.
        const double r = (LongitudMensaje() + 2.0) * std::fabs(Altura) * std::max(1.0f, std::fabs(FactorAncho)) * 2.0;
        const double xmin = std::min(w1.X, w2.X), xmax = std::max(w1.X, w2.X);
        const double ymin = std::min(w1.Y, w2.Y), ymax = std::max(w1.Y, w2.Y);
        if (xmax < Insercion.X - r || xmin > Insercion.X + r || ymax < Insercion.Y - r || ymin > Insercion.Y + r)
            return 0;
    }
    if (Altura != 0.0f && Viva == 1) {
        RecorreTrazos([&](const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
            const int da = PUNTO_EN_RECTANGULO(a, w1, w2), db = PUNTO_EN_RECTANGULO(b, w1, w2);
            if (cruce) {
                PUNTO_PLANO x1, x2;
                if (da || db || INTERSECCION_SEGMENTO_RECTANGULO(a, b, w1, w2, x1, x2)) {
                    respuesta = 1;
                    return false;
                }
            } else if (!da || !db) {
                dentro = false;
            }
            return true;
        });
    }
    return cruce ? respuesta : (dentro ? 1 : 0);
}

// Each character counts as a cell as high as the text and as wide as the
// height times the width factor; the row of cells turns with the text about
// its insertion point (a turned or narrowed text has extents of its own shape,
// which the zoom to the limits and the insert's extents rely on).
void TEXTOD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    const double largo = LongitudMensaje() * static_cast<double>(Altura) * FactorAncho;
    const double alto = Altura;
    const double c = COSENO_GRADOS(Angulo), s = SENO_GRADOS(Angulo);
    const PUNTO_PLANO esquinas[4] = {{0.0, 0.0}, {largo, 0.0}, {largo, alto}, {0.0, alto}};
    for (int i = 0; i < 4; ++i) {
        const PUNTO_PLANO& e = esquinas[i];
        const float x = static_cast<float>(Insercion.X + c * e.X - s * e.Y);
        const float y = static_cast<float>(Insercion.Y + s * e.X + c * e.Y);
        if (i == 0) {
            minimo = maximo = {x, y};
            continue;
        }
        minimo = {MINIMO_REAL(static_cast<float>(minimo.X), x), MINIMO_REAL(static_cast<float>(minimo.Y), y)};
        maximo = {MAXIMO_REAL(static_cast<float>(maximo.X), x), MAXIMO_REAL(static_cast<float>(maximo.Y), y)};
    }
}

double TEXTOD::AlcanceTrazos() const {
    double r2 = 0.0;
    if (Altura == 0.0f) return 0.0;
    RecorreTrazos([&](const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
        for (const PUNTO_PLANO& p : {a, b}) {
            const double dx = p.X - Insercion.X, dy = p.Y - Insercion.Y;
            // A stroke that is not a number makes the reach one too.
            if (!(dx * dx + dy * dy <= r2)) r2 = dx * dx + dy * dy;
        }
        return true;
    });
    return std::sqrt(r2);
}

int TEXTOD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    p = Insercion;
    return 1;
}

int TEXTOD::PUNTO_INSERCION(PUNTO_PLANO& p) {
    p = Insercion;
    return 1;
}

void TEXTOD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    TRANSFORMA_PUNTO(Insercion, Insercion, t);
    TRANSFORMA_PUNTO(SegundoPunto, SegundoPunto, t);
    Altura *= t.escalaX;
    Angulo += t.rotacion;
}

void TEXTOD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }

}  // namespace cad
