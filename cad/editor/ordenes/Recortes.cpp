// Trim, extend, part, divide and offset: the commands pick the entities and
// the values; the geometry is each entity's own.
#include "cad/editor/ordenes/Ordenes.h"

namespace cad {

namespace {

// One entity picked with the prompt: its index (0 when none) and pick point.
int DesignaUna(const std::string& pregunta, PUNTO_PLANO& designacion) {
    if (SELECCIONA_ENTIDADES(1, &pregunta, &designacion, 0) < 1) return 0;
    std::vector<int> lista;
    return LISTA_SELECCIONADAS(&lista) > 0 ? lista.front() : 0;
}

// Trims or extends picked entities against a set chosen first, the set's
// highest index first, until a pick chooses nothing. 1 when one changed.
template <typename F>
int ContraConjunto(const std::string& conjunto, const std::string& cada, const F& opera) {
    if (SELECCIONA_ENTIDADES(0, &conjunto, nullptr, 0) < 1) return 0;
    LISTA_SELECCIONADAS();
    const std::vector<int> fronteras = ListaSeleccion();
    int hecho = 0;
    for (;;) {
        PUNTO_PLANO p;
        const int i = DesignaUna(cada, p);
        if (i == 0) break;
        CursorOculto cursor;
        for (int k : fronteras)
            if (opera(*ENTIDADES()[i], p, *ENTIDADES()[k]) == 1) {
                hecho = 1;
                break;
            }
    }
    return hecho;
}

}  // namespace

int RECORTA_ENTIDADES() {
    const int hecho = ContraConjunto("Seleccione entidades cortantes", "Seleccione entidad a recortar :",
                                     [](BASE_ENTIDAD& e, const PUNTO_PLANO& p, BASE_ENTIDAD& k) {
                                         return e.RECORTA(p, k);
                                     });
    if (hecho) REDIBUJA_DIBUJO(0);
    return hecho;
}

int ALARGA_ENTIDADES() {
    return ContraConjunto("Seleccione entidades hasta la que se alarga", "Seleccione entidad a alargar :",
                          [](BASE_ENTIDAD& e, const PUNTO_PLANO& p, BASE_ENTIDAD& k) { return e.ALARGA(p, k); });
}

int PARTE_ENTIDAD() {
    PUNTO_PLANO p;
    const int i = DesignaUna("Seleccione entidad a partir", p);
    if (i == 0) return 0;
    const int r = ENTIDADES()[i]->PARTE();
    if (r == 1 && ENTIDADES()[i]->TIPO() == 4) REDIBUJA_DIBUJO(0);
    return r == 1 ? 1 : 0;
}

int DIVIDE_ENTIDAD() {
    PUNTO_PLANO p;
    const int i = DesignaUna("Seleccione la entidad a dividir :", p);
    if (i == 0) return 0;
    std::string respuesta;
    PIDE_TEXTO(respuesta, "N\xA3mero de elementos :", 0);
    const int n = static_cast<int>(EXTRAE_REAL(respuesta));
    if (n <= 1) return 0;
    ENTIDADES()[i]->DIVIDE(n);
    return 1;
}

// A cancelled "Lado :" ends the command; the copies made before it stay.
int PARALELA_ENTIDADES() {
    VALORES_ORDENES& v = ValoresOrdenes();
    const std::string pregunta = "Valor de la distancia :";
    float distancia = v.DistanciaParalela;
    if (PIDE_DISTANCIA_ANGULO(distancia, nullptr, 1, v.DistanciaParalela, &pregunta)) return 0;
    v.DistanciaParalela = distancia;
    int hecho = 0;
    for (;;) {
        PUNTO_PLANO p, lado;
        const int i = DesignaUna("Seleccione entidad", p);
        if (i == 0) break;
        if (PIDE_PUNTO("Lado :", lado, nullptr, 1) != 1) break;
        const int t = ENTIDADES()[i]->TIPO();
        if (t != 1 && t != 4 && t != 5 && t != 8) continue;
        CursorOculto cursor;
        const int copia = ALMACENA_COPIA(*ENTIDADES()[i]);
        ENTIDADES()[copia]->PARALELA(lado, distancia);
        DibujaEntidad(*ENTIDADES()[i]);
        hecho = 1;
    }
    return hecho;
}

}  // namespace cad
