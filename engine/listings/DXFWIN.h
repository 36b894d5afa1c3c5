// The engine's DXF writer (release 12, "AC1009"): one group-code line and one
// value line per item, CR LF, code page 1252. The file is gathered in memory
// and written at the close, so that the header's extents are those of what
// was drawn.
#pragma once

#include "engine/comun/GEOMET.h"

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace motor::DXFWIN {

class FicheroDXF {
public:
    explicit FicheroDXF(std::filesystem::path ruta) : ruta_(std::move(ruta)) {}
    // A line as it stands (group codes and fixed values).
    void Linea(std::string_view s);
    // A name or text value: control characters become blanks, so that a line
    // end in a title cannot start items of its own.
    void Texto(std::string_view s);
    // A point that the drawing reaches: it widens the extents.
    void Alcanza(float x, float y);
    // The next two value lines of the header hold the extents' minimum (or maximum).
    void LugarExtension(bool maximo);
    // Writes the file; a failure raises ErrorMotor with `etiqueta`.
    void Cierra(const char* etiqueta);
    const std::filesystem::path& Ruta() const { return ruta_; }
    const std::string& Contenido() const { return texto_; }

private:
    std::filesystem::path ruta_;
    std::string texto_;
    std::vector<std::string> lineas_;
    float xmin_ = std::numeric_limits<float>::max(), ymin_ = std::numeric_limits<float>::max();
    float xmax_ = std::numeric_limits<float>::lowest(), ymax_ = std::numeric_limits<float>::lowest();
    long lugarMinimo_ = -1, lugarMaximo_ = -1;
};

// "0.000000000E+00" with a point whatever the locale.
std::string FormateaNumeroDXF(float v);
// The plain form: the shortest decimal text of the single.
std::string FormateaPlano(float v);
// A text with every control character replaced by a blank.
std::string LimpiaTexto(std::string_view s);

// The name of a DXF file: an empty name is "H"; the extension of the last
// path component (not a point in a folder name) becomes ".DXF".
std::string NombreDXF(const std::string& nombre);

void GrabaCabecera(FicheroDXF& f);
// A file by NombreDXF with the header and the opening of ENTITIES.
FicheroDXF AbreDXF(const std::string& nombre);
void CierraDXF(FicheroDXF& f);

void GrabaPunto(FicheroDXF& f, float x, float y, const std::string& capa);
void GrabaCirculo(FicheroDXF& f, float x, float y, float radio, const std::string& capa);
void GrabaLinea(FicheroDXF& f, float x1, float y1, float x2, float y2, const std::string& capa);
void GrabaTexto(FicheroDXF& f, double x, double y, const std::string& texto, double altura, const std::string& capa,
                bool centrado);
// Axes through the origin with their scales on the layer "EJES".
void GrabaEjes(FicheroDXF& f, float xmin, float ymin, float xmax, float ymax, float dx, int nx, float dy, int ny);
// One scale: ticks and labels at the whole steps from `desde` to `hasta`. A
// step that rounds to 0 draws nothing.
void GrabaEscala(FicheroDXF& f, float desde, float hasta, float paso, int subdivisiones, float tamano,
                 const std::string& capa, bool horizontal);

}  // namespace motor::DXFWIN
