// What each value of the tables read beside a structure may hold: the keys of
// the materials library MATERIAL.DAT and the columns of the section tables
// (TABLAF, TABLAE), one rule each, as the structure file's keys have theirs
// (ReglasKSE.h). A value outside its rule is refused where it stands, never
// calculated with: a yield stress of 1e30 or -2750, an area below zero.
#pragma once

#include "model/formato/ReglasKSE.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kse {

// The rule of a key of a MATERIAL record, the key in upper case; none for a
// key the library does not have (its readers pass those over).
const Regla* ReglaMaterial(std::string_view clave);

// The columns of a size line of a section table's main file, values (1) to
// (11) (fields 2 to 12), and of its extra file (fields 1 to 18), in file
// order; each rule's key names the value for the user.
std::span<const Regla> ColumnasTablaPerfiles();
std::span<const Regla> ColumnasTablaExtra();

// The refusal of a value of a table, as the structure file's are worded:
// "Dato no válido en el fichero F, línea N, <donde>: el valor "v" <motivo>.
// <cola>", `donde` being "registro MATERIAL, clave LIMITEELASTICO" or
// "tamaño IPE 200, columna 2 (área)".
std::string DatoNoValidoEnTabla(std::string_view fichero, std::size_t linea, std::string_view donde,
                                std::string_view escrito, std::string_view motivo, std::string_view cola);

// The refusal of the value `valor` of key `clave` (upper case) on line `linea`
// of the materials library `fichero`; empty when the key has no rule or the value fits it.
std::string ValorMaterialNoValido(std::string_view fichero, std::size_t linea, std::string_view clave,
                                  std::string_view valor);
// The refusal of the value `escrito` of field `campo` (from 1) on line `linea`
// of the section table `fichero`, whose rule is `columna`; `tamano` names the
// size (its number from 0). Empty when it fits.
std::string ValorTablaNoValido(std::string_view fichero, std::size_t linea, std::string_view tamano, int campo,
                               const Regla& columna, std::string_view escrito);

}  // namespace kse
