// The force laws that the results file reports, kept between the member checks
// that work them out and the results file that prints them: the work file
// ESFUERZOS holds them as numbers (a bar's laws by load case, the singles as
// the checks hold them), and its lines of text are printed only into the
// results file. As text they took seven to ten times the room, held or on
// disk: the 20 × 100 frame's 27.6 MB are 3.9 MB of records, the EA-95 hall's
// 24.7 MB are 2.3 MB.
//
// A record of ESFUERZOS: the bar (2 bytes), the number of columns C (2 bytes),
// the bytes that follow (4 bytes), then one entry per column j and component m
// (j after j, m after m): 1 and one single when the 21 stations share its bits
// (a law without loads or out of the frame's plane, most of a plane frame's),
// else 0 and the 21 singles. Little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace motor::ImpresionNumeros {
class TablaSencillos;
}

namespace motor::LeyesResultados {

inline constexpr int kEstacionesLey = 21;
inline constexpr int kComponentesLey = 6;
inline constexpr size_t kCabecera = 8;
// Load cases 0 to 40 and the two end-force columns.
inline constexpr int kColumnasMaximas = 43;
// The most bytes after the header of a record of C columns.
constexpr size_t LargoMaximo(int columnas) {
    return static_cast<size_t>(columnas) * kComponentesLey * (1 + 4 * static_cast<size_t>(kEstacionesLey));
}

// The laws of one bar: value (k, j, m) at v[k·paso + j·6 + m] (paso ≥ 6·C).
struct Leyes {
    const float* v = nullptr;
    size_t paso = 0;
    float operator()(int k, int j, int m) const { return v[static_cast<size_t>(k) * paso + static_cast<size_t>(j) * kComponentesLey + static_cast<size_t>(m)]; }
};

// Appends the record of bar `barra`, columns 0 to C − 1.
void AnadeRegistro(std::string& bytes, int16_t barra, int columnas, Leyes leyes);

// The header of a record: bar, columns and the bytes after it; false when
// they cannot be those of a record.
bool LeeCabecera(std::string_view bytes, int16_t& barra, int& columnas, uint32_t& largo);

// The lines of text of one bar: for column j and component m, `prefijo`,
// "bar;j + 1;m" and the 21 station values, each number in the engine's print
// form with a blank after it and ";" between fields, CR LF at the end.
void ImprimeLineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, Leyes leyes);
// The same from the bytes of a record after its header; ErrorMotor when they
// are not those of C columns.
void ImprimeLineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, std::string_view cuerpo);

// The lines of bar after bar, as ImprimeLineas, with each distinct value's
// text made once while the printer lives: one printer for a results file.
class ImpresoraLeyes {
public:
    ImpresoraLeyes();
    ~ImpresoraLeyes();
    ImpresoraLeyes(const ImpresoraLeyes&) = delete;
    ImpresoraLeyes& operator=(const ImpresoraLeyes&) = delete;
    void Lineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, std::string_view cuerpo);

private:
    std::unique_ptr<ImpresionNumeros::TablaSencillos> tabla_;
};

}  // namespace motor::LeyesResultados
