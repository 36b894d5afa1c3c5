// Registry exports: the settings routines of the structure model, with the
// library's text conventions (zero-terminated texts, a caller's buffer and
// its size). They never raise errors to the caller: every failure is 1.
#include "library/FerriscaDLL8.h"
#include "library/BufferTexto.h"

#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Null becomes an empty text, so the exports that write a text store an empty one for a null
// argument instead of failing.
std::string Texto(const char* t) { return t ? std::string(t) : std::string(); }

// Lies below the configurations key, so BorraLasConfiguracionesDeVentanas removes the column
// entries along with it.
std::string ClaveVentanas() { return ClaveConfiguraciones() + "\\Ventanas"; }

using ferrisca::CopiaABuffer;

// At least one byte is required because LeeEnBuffer writes the closing zero before it does
// anything else.
bool BufferValido(const char* buffer, int largo) { return buffer != nullptr && largo > 0; }

// A reader of the model's routines, into the caller's buffer: emptied first,
// left empty on failure.
template <class Lector>
int LeeEnBuffer(const char* nombre, char* buffer, int largo, Lector lee) {
    if (!BufferValido(buffer, largo)) return 1;
    buffer[0] = '\0';
    // Checked after the emptying, so a null name still leaves the caller a valid empty text.
    if (!nombre) return 1;
    try {
        std::string valor;
        // The reader returns 0 for success; whatever it put in valor before failing never reaches
        // the caller.
        if (lee(std::string(nombre), valor) != 0) return 1;
        // A text too long for the buffer is cut and still counts as read: with largo 5, at most 4
        // characters and the zero fit.
        CopiaABuffer(valor, buffer, largo);
        return 0;
    } catch (...) {
        // No exception may cross into the caller through the C interface, so each one becomes the
        // failure code.
        return 1;
    }
}

// Runs one write for a non-null name and reduces its outcome to 0 or 1: any non-zero code or
// exception gives 1.
template <class Escritor>
int Graba(const char* nombre, Escritor escribe) {
    if (!nombre) return 1;
    try {
        return escribe(std::string(nombre)) == 0 ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

// A date value is stored as the model stores it: the double's 8 bytes, little-endian.
std::string BytesFecha(double fecha) {
    const auto bits = std::bit_cast<std::uint64_t>(fecha);
    std::string b(8, '\0');
    // Shifting fixes the byte order whatever the machine's own. For 36412.0 the bits are
    // 40E1C78000000000 in hexadecimal, stored as 00 00 00 00 80 C7 E1 40.
    for (int i = 0; i < 8; ++i) b[static_cast<size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return b;
}

// 9 September 1999, the date a failed read gives.
constexpr double kFechaPorDefecto = 36412.0;

}  // namespace

extern "C" {

int GrabaCadenaRegistro(const char* nombre, const char* texto) {
    // The std::string argument selects the model's overload; passing a const char* name here would
    // call this export again without end.
    return Graba(nombre, [&](const std::string& n) { return ::GrabaCadenaRegistro(n, Texto(texto)); });
}

int LeeCadenaRegistro(const char* nombre, char* texto, int largo) {
    return LeeEnBuffer(nombre, texto, largo,
                       [](const std::string& n, std::string& v) { return ::LeeCadenaRegistro(n, v); });
}

int GrabaConfiguracion(const char* nombre, const char* texto) {
    return Graba(nombre, [&](const std::string& n) { return ::GrabaConfiguracion(n, Texto(texto)); });
}

int LeeConfiguracion(const char* nombre, char* texto, int largo) {
    return LeeEnBuffer(nombre, texto, largo,
                       [](const std::string& n, std::string& v) { return ::LeeConfiguracion(n, v); });
}

int GrabaValorEnteroConfiguracion(const char* nombre, int valor) {
    return Graba(nombre, [&](const std::string& n) { return ::GrabaValorEnteroConfiguracion(n, valor); });
}

int LeeValorEnteroConfiguracion(const char* nombre, int* valor) {
    if (!valor) return 1;
    *valor = 0;
    if (!nombre) return 1;
    try {
        // If the reader throws, the caller keeps the 0 set above; if it returns a failure code,
        // the caller gets whatever it left in v.
        std::int32_t v = 0;
        const int r = ::LeeValorEnteroConfiguracion(std::string(nombre), v);
        *valor = v;
        return r == 0 ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

int GrabaTamanoColumnaVentana(const char* nombre, const char* texto) {
    return Graba(nombre, [&](const std::string& n) { return GrabaValorRegistro(ClaveVentanas(), n, Texto(texto)); });
}

int LeeTamanoColumnaVentana(const char* nombre, char* texto, int largo) {
    return LeeEnBuffer(nombre, texto, largo, [](const std::string& n, std::string& v) {
        return LeeValorRegistro(ClaveVentanas(), n, v);
    });
}

int GrabaFechaRegistro(const char* nombre, const double* fecha) {
    if (!nombre || !fecha) return 1;
    try {
        plataforma::AlmacenRegistro almacen;
        almacen.EscribeBinario(ClaveFerrisca, nombre, BytesFecha(*fecha));
        return 0;
    } catch (...) {
        return 1;
    }
}

int LeeFechaRegistro(const char* nombre, double* fecha) {
    if (!fecha) return 1;
    *fecha = kFechaPorDefecto;
    if (!nombre) return 1;
    try {
        const plataforma::AlmacenRegistro almacen;
        const auto b = almacen.LeeBinario(ClaveFerrisca, nombre);
        // A value that is absent or not exactly 8 bytes long leaves the default date in place.
        if (!b || b->size() != 8) return 1;
        std::uint64_t bits = 0;
        // Undoes BytesFecha by starting from the last, most significant byte. The unsigned cast
        // matters: a negative char such as E1 would otherwise extend its sign over the bits
        // already gathered.
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>((*b)[static_cast<size_t>(i)]);
        *fecha = std::bit_cast<double>(bits);
        return 0;
    } catch (...) {
        return 1;
    }
}

int BorraLasConfiguracionesDeVentanas() {
    try {
        plataforma::AlmacenRegistro almacen;
        almacen.BorraClave(ClaveConfiguraciones());
    } catch (...) {
    }
    // Reached after an exception too, so the result does not tell whether the key was deleted.
    return 0;
}

// The result runs opposite to the read and write exports: 1 means deleted, and 0 covers a null
// name, a value not deleted and an exception.
int BorraEntradaRegistro(const char* nombre) {
    if (!nombre) return 0;
    try {
        plataforma::AlmacenRegistro almacen;
        almacen.CreaClave(ClaveFerrisca);
        return almacen.BorraValor(ClaveFerrisca, nombre) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int GrabaConfiguracionTextoRegistro(const char* nombre, const char* texto, int tamano) {
    return Graba(nombre,
                 [&](const std::string& n) { return ::GrabaConfiguracionTextoRegistro(n, Texto(texto), tamano); });
}

int LeeConfiguracionTextoRegistro(const char* nombre, char* texto, int largo, int* tamano) {
    if (!tamano) return 1;
    return LeeEnBuffer(nombre, texto, largo, [&](const std::string& n, std::string& v) {
        // The caller's size goes in as the starting value and comes back even when the reader
        // reports failure. It stays untouched if the reader throws, or if LeeEnBuffer rejects the
        // buffer or name first.
        int t = *tamano;
        const int r = ::LeeConfiguracionTextoRegistro(n, v, t);
        *tamano = t;
        return r;
    });
}

}  // extern "C"
