/*
 * Maps upper-cased stage names to their procedures; registering and finding must fold case
 * identically, or lookups miss.
 */
#include "engine/shell/Etapas.h"

#include "platform/base/Texto1252.h"

namespace motor {

void TablaEtapas::Registra(const std::string& nombre, ProcedimientoEtapa procedimiento) {
    // Assignment through the index, unlike emplace, lets a later registration win.
    etapas_[plataforma::AMayusculas(nombre)] = procedimiento;
}

ProcedimientoEtapa TablaEtapas::Busca(const std::string& nombre) const {
    auto i = etapas_.find(plataforma::AMayusculas(nombre));
    return i == etapas_.end() ? nullptr : i->second;
}

}  // namespace motor
