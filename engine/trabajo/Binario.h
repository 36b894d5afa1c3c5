// Byte layout of the binary and random work files: values in Intel order,
// no gaps, fixed texts padded with blanks; and whole-record access at a
// 64-bit position of a file, through the work-file store (AlmacenTrabajo),
// which alone holds the bytes and reaches the disk.
//
// A record type describes itself once, field by field, through a visitor
// (`Recorre(v, registro)`); the same description encodes, decodes, lists the
// field offsets for the tests and prints the record in the dump program.
#pragma once

#include "engine/trabajo/AlmacenTrabajo.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace motor {

// Where the failure of a file access is reported: routine label and bar/record.
struct Etiqueta {
    std::string_view modulo;
    int32_t barra = -1;
};

namespace binario {

// UTF-16 text of the library's records ("wide" descriptions) and back; a
// character outside code page 1252 becomes '?'.
std::string AAncho(std::string_view cp1252, size_t caracteres);
std::string DeAncho(std::string_view utf16le);

// Encodes a record: each field appended at the next offset.
class Codifica {
public:
    explicit Codifica(bool textoAncho = false) : ancho_(textoAncho) {}
    void operator()(std::string_view, int16_t v) { Pon(&v, 2); }
    void operator()(std::string_view, int32_t v) { Pon(&v, 4); }
    void operator()(std::string_view, float v) { Pon(&v, 4); }
    void operator()(std::string_view, double v) { Pon(&v, 8); }
    void Texto(std::string_view, const std::string& t, size_t caracteres);
    void Bytes(std::string_view, const uint8_t* p, size_t n) { bytes.append(reinterpret_cast<const char*>(p), n); }
    void Linea() {}
    std::string bytes;

private:
    // Records are encoded by the hundred thousand: a number field is one append.
    void Pon(const void* p, size_t n) {
        if constexpr (std::endian::native == std::endian::little) bytes.append(static_cast<const char*>(p), n);
        else PonInvertido(p, n);
    }
    void PonInvertido(const void* p, size_t n);
    bool ancho_;
};

// Decodes a record from bytes; the caller gives exactly the record's length.
class Decodifica {
public:
    explicit Decodifica(std::string_view bytes, bool textoAncho = false) : b_(bytes), ancho_(textoAncho) {}
    void operator()(std::string_view, int16_t& v) { TomaValor(v); }
    void operator()(std::string_view, int32_t& v) { TomaValor(v); }
    void operator()(std::string_view, float& v) { TomaValor(v); }
    void operator()(std::string_view, double& v) { TomaValor(v); }
    void Texto(std::string_view, std::string& t, size_t caracteres);
    void Bytes(std::string_view, uint8_t* p, size_t n) { Toma(p, n); }
    void Linea() {}
    size_t Posicion() const { return pos_; }

private:
    void Toma(void* p, size_t n);
    // A number field, decoded in place: records are decoded by the hundred
    // thousand, a field a few instructions. Through Toma (a byte copy and the
    // host-order swap) the bench hall's run took 77 M instructions more of its
    // 0.628 G (12 %). The value is stored as a T, not
    // copied byte-wise into the record: a byte copy could be writing over this
    // decoder's own position, which the compiler must then read back at every field.
    template <class T> void TomaValor(T& v) {
        if constexpr (std::endian::native != std::endian::little) {
            Toma(&v, sizeof v);
        } else {
            if (sizeof v > b_.size() - pos_) [[unlikely]]
                Toma(&v, sizeof v);  // raises the short-record error
            T x;
            std::memcpy(&x, b_.data() + pos_, sizeof x);
            v = x;
            pos_ += sizeof v;
        }
    }
    std::string_view b_;
    size_t pos_ = 0;
    bool ancho_;
};

// Lists every field with its offset and width (tests, dump program).
struct CampoBinario {
    std::string nombre;
    size_t desplazamiento;
    size_t ancho;
    char tipo;  // 'h' 16-bit, 'i' 32-bit, 'f' single, 'd' double, 't' text, 'b' bytes
};
class Disposicion {
public:
    explicit Disposicion(bool textoAncho = false) : ancho_(textoAncho) {}
    template <class T> void operator()(std::string_view n, const T&) { Anota(n, sizeof(T), Tipo<T>()); }
    void Texto(std::string_view n, const std::string&, size_t c) { Anota(n, ancho_ ? 2 * c : c, 't'); }
    void Bytes(std::string_view n, const uint8_t*, size_t c) { Anota(n, c, 'b'); }
    void Linea() {}
    std::vector<CampoBinario> campos;
    size_t longitud = 0;

private:
    template <class T> static constexpr char Tipo() {
        if constexpr (std::is_same_v<T, int16_t>) return 'h';
        else if constexpr (std::is_same_v<T, int32_t>) return 'i';
        else if constexpr (std::is_same_v<T, float>) return 'f';
        else return 'd';
    }
    void Anota(std::string_view n, size_t w, char t) {
        campos.push_back({std::string(n), longitud, w, t});
        longitud += w;
    }
    bool ancho_;
};

}  // namespace binario

// Byte length of a record's fields, known at compile time.
struct MideLargo {
    size_t n = 0;
    bool ancho = false;
    template <class T> constexpr void operator()(std::string_view, const T&) { n += sizeof(T); }
    constexpr void Texto(std::string_view, const std::string&, size_t c) { n += ancho ? 2 * c : c; }
    constexpr void Bytes(std::string_view, const uint8_t*, size_t c) { n += c; }
    constexpr void Linea() {}
};
template <class R> constexpr size_t LargoBinario(bool textoAncho = false) {
    R r{};
    MideLargo m{0, textoAncho};
    Recorre(m, r);
    return m.n;
}

namespace binario {

// A record's length in its file, measured once per record type.
template <class R> size_t Largo(bool textoAncho = false) {
    static const size_t kLargo[2] = {LargoBinario<R>(false), LargoBinario<R>(true)};
    return kLargo[textoAncho ? 1 : 0];
}

// Writes a record's bytes at `destino`, which has room for all of them.
template <class R> void CodificaEn(char* destino, const R& r, bool textoAncho = false) {
    Codifica c(textoAncho);
    Recorre(c, r);
    std::memcpy(destino, c.bytes.data(), c.bytes.size());
}

// One record's bytes, encoded and decoded through its description.
template <class R> std::string Bytes(const R& r, bool textoAncho = false) {
    std::string b(Largo<R>(textoAncho), '\0');
    CodificaEn(b.data(), r, textoAncho);
    return b;
}
template <class R> void DeBytes(std::string_view b, R& r, bool textoAncho = false) {
    Decodifica d(b, textoAncho);  // a short record fails at the field it lacks
    Recorre(d, r);
}

// Whether two records encode to the same bytes: each number field with the
// same bits (the sign of a zero and a NaN's payload count), each text the same.
// A record's description names its own fields, so each field of `a` lies at
// the same offset in `b`.
class ComparaBytes {
public:
    ComparaBytes(const void* a, const void* b) : a_(static_cast<const char*>(a)), b_(static_cast<const char*>(b)) {}
    template <class T> void operator()(std::string_view, const T& x) {
        iguales = iguales && std::memcmp(&x, En(&x), sizeof x) == 0;
    }
    void Texto(std::string_view, const std::string& t, size_t) {
        iguales = iguales && t == *static_cast<const std::string*>(En(&t));
    }
    void Bytes(std::string_view, const uint8_t* p, size_t n) { iguales = iguales && std::memcmp(p, En(p), n) == 0; }
    void Linea() {}
    bool iguales = true;

private:
    const void* En(const void* campo) const { return b_ + (static_cast<const char*>(campo) - a_); }
    const char* a_;
    const char* b_;
};

template <class R> bool MismosBytes(const R& a, const R& b) {
    ComparaBytes v(&a, &b);
    Recorre(v, a);
    return v.iguales;
}

}  // namespace binario

// Reads `longitud` bytes at `posicion` (from 0). A missing file is error 53,
// a file that ends before the record is error 62: the stages never read a
// record that was not written.
std::string LeeBloque(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, Etiqueta e);
// The same as a view of the bytes, without a copy (AlmacenTrabajo::LeeVista).
AlmacenTrabajo::Vista VeBloque(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, Etiqueta e);
// Writes the bytes at `posicion` of the file, created when missing; the rest of
// the file stays as it was, and a gap before the position reads as zeros.
void EscribeBloque(const std::filesystem::path& fichero, uint64_t posicion, std::string_view bytes, Etiqueta e);
// The whole file replaced: held by the store, or on disk through a new file
// renamed over the old one. A failure is the engine's error under the label.
void GuardaBytes(const std::filesystem::path& fichero, std::string_view bytes, Etiqueta e);
void GuardaBytes(const std::filesystem::path& fichero, std::string&& bytes, Etiqueta e);
// A work file's bytes as the store holds them at one moment
// (AlmacenTrabajo::Version): while they are unchanged, what a stage made of
// them (records decoded from them, or the records it wrote there) still stands
// for them, and the next reader need not read and decode the file again.
class MarcaVersion {
public:
    // Marks the file's bytes as they are now; false, and no mark, when the store does not hold them.
    bool Marca(const std::filesystem::path& fichero);
    // Whether `fichero` is the file marked and its bytes are still those.
    bool Vigente(const std::filesystem::path& fichero) const;
    const std::filesystem::path& Ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
    std::optional<uint64_t> version_;
};

// A binary file kept open across many record accesses (the spatial node-load file).
class FicheroAbierto {
public:
    FicheroAbierto() = default;
    FicheroAbierto(const std::filesystem::path& fichero, Etiqueta e);
    bool Abierto() const { return disco_.Abierto(); }
    std::string Lee(uint64_t posicion, size_t longitud, Etiqueta e) const;
    void Escribe(uint64_t posicion, std::string_view bytes, Etiqueta e) const;

private:
    std::filesystem::path ruta_;
    AlmacenTrabajo::FicheroAbiertoEnDisco disco_;
};

// A binary work file read whole, once, for a stage that reads many of its
// records and writes none of them meanwhile (a record per open costs more than
// the record). A record beyond what was read (a short or missing file) is read
// from the file itself, and fails as it would have.
class FicheroLeido {
public:
    FicheroLeido() = default;
    explicit FicheroLeido(const std::filesystem::path& fichero);
    std::string Lee(uint64_t posicion, size_t longitud, Etiqueta e) const;
    // The same bytes as a view of those read, without a copy; nothing when
    // they are not all there (Lee then reads them, or fails, as it would).
    std::optional<std::string_view> Ve(uint64_t posicion, size_t longitud) const {
        const std::string_view b = bytes_.bytes;
        if (posicion > b.size() || longitud > b.size() - posicion) return std::nullopt;
        return b.substr(static_cast<size_t>(posicion), longitud);
    }
    const std::filesystem::path& Ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
    AlmacenTrabajo::Vista bytes_;
};

// A binary work file whose records a stage reads and writes bar after bar,
// its path resolved once: each record goes through the store, which holds the
// file's bytes (a window or gathered writes here would be a second copy of
// them, which every other reader of the file would have to find first).
class FicheroRegistros {
public:
    explicit FicheroRegistros(std::filesystem::path fichero) : ruta_(std::move(fichero)) {}
    const std::filesystem::path& Ruta() const { return ruta_; }
    // As LeeBloque and EscribeBloque.
    std::string Lee(uint64_t posicion, size_t longitud, Etiqueta e) const { return LeeBloque(ruta_, posicion, longitud, e); }
    void Escribe(uint64_t posicion, std::string_view bytes, Etiqueta e) const { EscribeBloque(ruta_, posicion, bytes, e); }

private:
    std::filesystem::path ruta_;
};

}  // namespace motor
