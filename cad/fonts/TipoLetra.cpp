#include "cad/fonts/TipoLetra.h"

#include <cstdio>
#include <cstdlib>

namespace fuentes {

namespace {

[[noreturn]] void TerminaPrograma(const std::string& rutina, int codigo, const std::string& causa) {
    std::fprintf(stderr, "%s  Error : %d\nCausa : %s\n", rutina.c_str(), codigo, causa.c_str());
    std::fflush(stderr);
    std::exit(1);
}

ManejadorErrorFatal manejador_ = nullptr;

void ListaDemasiadoLarga() { ERROR_FATAL("TIPO_LETRA::Asigna", 9, "Indice fuera de rango"); }

}  // namespace

void PonManejadorErrorFatal(ManejadorErrorFatal manejador) { manejador_ = manejador; }

void ERROR_FATAL(const std::string& rutina, int codigo, const std::string& causa) {
    if (manejador_) manejador_(rutina, codigo, causa);
    // A host's hook that came back: the program still cannot go on.
    TerminaPrograma(rutina, codigo, causa);
}

int TIPO_LETRA::Asigna(int codigo, std::span<const int> valores) {
    if (codigo < 1 || codigo >= NUMERO_RANURAS) return 0;
    std::size_t n = 0;
    while (n < valores.size() && valores[n] != FIN_LISTA) ++n;
    if (n > static_cast<std::size_t>(MAXIMO_BYTES_GLIFO)) ListaDemasiadoLarga();
    std::uint8_t* ranura = bytes_.data() + static_cast<std::size_t>(codigo) * TAMANO_RANURA;
    for (std::size_t k = 0; k < n; ++k) ranura[k + 1] = static_cast<std::uint8_t>(valores[k] & 0xFF);
    return 1;
}

int TIPO_LETRA::Asigna(int codigo, std::span<const std::uint8_t> bytes) {
    if (codigo < 1 || codigo >= NUMERO_RANURAS) return 0;
    if (bytes.size() > static_cast<std::size_t>(MAXIMO_BYTES_GLIFO)) ListaDemasiadoLarga();
    std::uint8_t* ranura = bytes_.data() + static_cast<std::size_t>(codigo) * TAMANO_RANURA;
    for (std::size_t k = 0; k < bytes.size(); ++k) ranura[k + 1] = bytes[k];
    return 1;
}

}  // namespace fuentes
