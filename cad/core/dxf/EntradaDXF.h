// What the readers of DXF files share before and around their own reading:
// whether the bytes are a text file at all (empty, binary), whether it ends
// with its end marker, the encoding its version gives its texts, and the
// record types a reader passes over, counted per type for its one message.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cad {

enum class ClaseDXF : int { Texto = 0, Vacio = 1, Binario = 2 };

// Empty: no byte but blanks and line ends. Binary: the binary DXF sentinel.
ClaseDXF ClaseFicheroDXF(std::string_view contenido);

// Whether the last two lines that hold anything are the pair (0, EOF).
bool TerminaEnEOF(std::string_view contenido);

// $ACADVER of the HEADER ("AC1009" …), or "" when the file does not say.
std::string VersionDXF(std::string_view contenido);

// Files of R2007 (AC1021) and later hold their texts in UTF-8.
bool TextosEnUtf8(std::string_view version);

// The counts of record types, kept in the order of the largest count first
// (then by name): "473 MTEXT, 12 HATCH".
class RecuentoTipos {
public:
    void Anade(std::string_view tipo, int n = 1);
    bool Vacio() const { return cuenta_.empty(); }
    int Total() const;
    int Cuenta(std::string_view tipo) const;
    std::string Texto() const;

private:
    std::map<std::string, int, std::less<>> cuenta_;
};

// Whether a record type is part of another record (vertices and the ends of
// sequences, blocks and sections), never an entity of its own to count.
bool EsRegistroDeEstructura(std::string_view tipo);

// The note of a file's passed-over types: "Se han omitido: 473 MTEXT, 12 HATCH".
std::string TextoOmitidos(const RecuentoTipos& omitidos);

// The note of a file that ends without its end marker.
inline constexpr const char* TEXTO_CORTADO = "el fichero está cortado (le falta el final EOF): se muestra lo leído";

// Why a file is no drawing to read, for a class that is not text.
std::string TextoClase(ClaseDXF clase);

}  // namespace cad
