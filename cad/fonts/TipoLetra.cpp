/*
 * Fills glyph slots and raises fatal errors. Both Asigna overloads test the code first, then the
 * length, and copy last, so a refused code or an overlong list leaves the table untouched. An
 * overlong list ends in ERROR_FATAL, which tells the hook, if one is set, and then throws.
 */
#include "cad/fonts/TipoLetra.h"

#include <string>

namespace fuentes {

namespace {

std::string TextoError(const std::string& rutina, int codigo, const std::string& causa) {
    return rutina + "  Error : " + std::to_string(codigo) + "\nCausa : " + causa;
}

ManejadorErrorFatal manejador_ = nullptr;

void ListaDemasiadoLarga() { ERROR_FATAL("TIPO_LETRA::Asigna", 9, "Indice fuera de rango"); }

}  // namespace

void PonManejadorErrorFatal(ManejadorErrorFatal manejador) { manejador_ = manejador; }

ErrorFatal::ErrorFatal(const std::string& rutina, int codigo, const std::string& causa)
    : std::runtime_error(TextoError(rutina, codigo, causa)), codigo(codigo) {}

void ERROR_FATAL(const std::string& rutina, int codigo, const std::string& causa) {
    if (manejador_) manejador_(rutina, codigo, causa);
    // The hook may return, so the throw stands outside the condition and keeps the noreturn
    // promise.
    throw ErrorFatal(rutina, codigo, causa);
}

int TIPO_LETRA::Asigna(int codigo, std::span<const int> valores) {
    if (codigo < 1 || codigo >= NUMERO_RANURAS) return 0;
    std::size_t n = 0;
    while (n < valores.size() && valores[n] != FIN_LISTA) ++n;
    if (n > static_cast<std::size_t>(MAXIMO_BYTES_GLIFO)) ListaDemasiadoLarga();
    std::uint8_t* ranura = bytes_.data() + static_cast<std::size_t>(codigo) * TAMANO_RANURA;
    // Byte 0 of the slot is skipped and no end byte is added, so the list must bring its own 0. A
    // value of -21 is stored as 235.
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
