/*
 * Keeps a most-recent-first list of names without repeats: adding a name finds an equal entry,
 * erases it, inserts the new spelling at the front and cuts the tail. Positions passed in and out
 * count from 1, which leaves 0 free to mean not found.
 */
#include "cad/core/files/Ultimas.h"

#include "platform/base/Biblioteca.h"
#include "platform/base/Texto1252.h"

namespace cad {

int BuscaEnUltimos(const ULTIMAS& lista, const std::string& nombre) {
    if (nombre.empty()) return 0;
    const std::string buscado = plataforma::AMayusculas(nombre);
    for (int i = 0; i < lista.Numero(); ++i)
        if (plataforma::AMayusculas(lista.Nombres[static_cast<size_t>(i)]) == buscado) return i + 1;
    return 0;
}

int QuitaDeUltimos(ULTIMAS& lista, const std::string& nombre) {
    if (const int k = BuscaEnUltimos(lista, nombre); k > 0) lista.Nombres.erase(lista.Nombres.begin() + (k - 1));
    return lista.Numero();
}

int AnadeAUltimos(ULTIMAS& lista, const std::string& nombre) {
    if (nombre.empty() || nombre.find(BaseCopiasRevoca()) != std::string::npos) return lista.Numero();
    // Done before the insertion, so re-adding a name to a full list of 14 pushes no other entry
    // out.
    QuitaDeUltimos(lista, nombre);
    lista.Nombres.insert(lista.Nombres.begin(), nombre);
    if (lista.Numero() > ULTIMAS::CAPACIDAD) lista.Nombres.resize(ULTIMAS::CAPACIDAD);
    return lista.Numero();
}

std::string DaUltimo(const ULTIMAS& lista, int k) {
    return k >= 1 && k <= lista.Numero() ? lista.Nombres[static_cast<size_t>(k - 1)] : std::string();
}

ULTIMAS& UltimosFicheros() {
    static ULTIMAS lista;
    return lista;
}

std::string& BaseCopiasRevoca() {
    // Worked out at the first call only; later assignments through the reference change what
    // AnadeAUltimos refuses.
    static std::string base = plataforma::CarpetaPrograma() + "$TEMP";
    return base;
}

}  // namespace cad
