/*
 * Loads a whole work file into memory and prints it as text in the layout its catalogue entry
 * calls for. The name picks the entry, and the entry picks one of three printers: structured
 * records, rows of singles, or text fields. Structured records are decoded into a struct, and
 * Recorre then hands its fields to a visitor that writes one line for each. Read failures are
 * printed to the same stream as the dump, so a caller learns of them from that text and the false
 * result.
 */
#include "engine/trabajo/Volcado.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <cstdio>

namespace motor {

namespace {
// Prints every field of a decoded record as "name = value".
class Imprime {
public:
    explicit Imprime(std::ostream& o) : o_(o) {}
    void operator()(std::string_view n, int16_t v) { Linea(n, std::to_string(v)); }
    void operator()(std::string_view n, int32_t v) { Linea(n, std::to_string(v)); }
    void operator()(std::string_view n, float v) { Linea(n, TextoFichero(v)); }
    void operator()(std::string_view n, double v) { Linea(n, TextoFichero(v)); }
    void Texto(std::string_view n, const std::string& t, size_t) { Linea(n, "\"" + t + "\""); }
    // Two hex digits a byte with no separator: bytes 10 and 255 print as 0AFF.
    void Bytes(std::string_view n, const uint8_t* p, size_t c) {
        std::string h;
        for (size_t i = 0; i < c; ++i) {
            char b[4];
            std::snprintf(b, sizeof b, "%02X", p[i]);
            h += b;
        }
        Linea(n, h);
    }
    // Prints nothing, since each field has already ended its own line.
    void Linea() {}

private:
    void Linea(std::string_view n, const std::string& v) { o_ << "  " << n << " = " << v << "\n"; }
    std::ostream& o_;
};

// `paso` is the distance between record starts and `largo` the bytes decoded from each, so a slot
// may be longer than its record. `paso` must not be zero, or the loop would not advance.
template <class R> void VuelcaRegistros(const std::string& b, uint64_t inicio, size_t paso, size_t largo,
                                        std::string_view titulo, std::ostream& o) {
    int n = 1;
    // Tests `largo`, not `paso`: a last record without its slot's padding is still printed, while
    // a shorter tail is left out.
    for (uint64_t p = inicio; p + largo <= b.size(); p += paso, ++n) {
        R r{};
        binario::DeBytes(std::string_view(b).substr(p, largo), r);
        o << titulo << " " << n << " (byte " << p << ")\n";
        Imprime v(o);
        Recorre(v, r);
    }
}

// Consecutive singles from a position, `porRegistro` to a record.
void VuelcaReales(const std::string& b, uint64_t inicio, size_t porRegistro, size_t paso, std::ostream& o) {
    int n = 1;
    for (uint64_t p = inicio; p + 4 * porRegistro <= b.size(); p += paso, ++n) {
        binario::Decodifica d(std::string_view(b).substr(p, 4 * porRegistro));
        o << "registro " << n << " (byte " << p << "):";
        for (size_t i = 0; i < porRegistro; ++i) {
            float x;
            d("", x);
            // Breaks the row every 41 values: 246 give six rows, with breaks before indexes 41,
            // 82, 123, 164 and 205. Index 0 stays beside the heading.
            o << (i % 41 == 0 && i > 0 ? "\n   " : "") << " " << TextoFichero(x);
        }
        o << "\n";
    }
}

void VuelcaTexto(const std::string& b, std::ostream& o) {
    LectorCampos l(b, {"Volcado"});
    // Counts fields through the whole file, not restarting at each line.
    int campo = 0;
    while (l.HayDatos()) o << ++campo << ": " << l.Texto() << "\n";
}
}  // namespace

bool VuelcaFichero(const std::filesystem::path& f, std::ostream& o) {
    std::string b;
    try {
        std::error_code ec;
        auto tam = std::filesystem::file_size(f, ec);
        // Thrown inside the try so that a failed size query and a failed read end in the same
        // catch.
        if (ec) throw ErrorMotor(f.string(), CodigoError::FicheroNoExiste);
        b = LeeBloque(f, 0, static_cast<size_t>(tam), {"Volcado"});
    } catch (const ErrorMotor& e) {
        o << e.what() << "\n";
        return false;
    }
    // Only the last part of the path is looked up; the folder plays no part.
    auto ficha = FichaDeNombre(f.filename().string());
    if (!ficha) {
        o << "Fichero fuera del catálogo; " << b.size() << " bytes\n";
        VuelcaTexto(b, o);
        return false;
    }
    o << ficha->nombre << ": " << ficha->contenido << "; " << b.size() << " bytes\n";
    using enum FicheroTrabajo;
    switch (ficha->fichero) {
        case BARRAS: case BARRASNumerado:
            VuelcaRegistros<RegistroBarra>(b, posicion::Barra(0), kLargoRanuraBarra, kLargoRegistroBarra, "barra", o);
            break;
        case CARGASNUDOS: case NUDCA:
            VuelcaRegistros<RegistroCargasNudo>(b, 0, kLargoCargasNudo, kLargoCargasNudo, "registro", o);
            break;
        case NUDCA1:
            VuelcaRegistros<RegistroCargasNudoAntiguo>(b, 0, kLargoNudca1, kLargoNudca1, "registro", o);
            break;
        case CARNU1: case CARNU2: VuelcaReales(b, posicion::Vector(1, 0), 41, kLargoVector, o); break;
        case CARNU11: case FUAPO1: case ZFUAPO1: VuelcaReales(b, 0, 246, kLargoComponentes, o); break;
        case ESFUE1: case ESFUE2: case ESFUENumerado: case ESFUE1Base: VuelcaReales(b, 0, 6, kLargoEsfuerzos, o); break;
        case BARVIE: VuelcaReales(b, 0, 5, kLargoViento, o); break;
        default:
            // Reached by catalogued files with no case above; the result is still true, even when
            // only the record size can be told.
            if (ficha->clase == ClaseFichero::Texto) VuelcaTexto(b, o);
            else o << "(registros de " << ficha->largoRegistro << " bytes sin disposición en el motor)\n";
    }
    return true;
}

}  // namespace motor
