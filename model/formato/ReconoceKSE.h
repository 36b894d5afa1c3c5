// What makes bytes a structure file, for every reader of one: the main
// window before it opens a file and the engine before it reads one. Kept
// inline and free of the model's types so the engine takes it without
// linking the model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The first control byte a structure file never holds (all below the blank
// but tab, CR, LF, FF and the end-of-file mark 0x1A): UTF-16 and binary
// files have them.
struct ControlEnTexto {
    std::size_t linea;   // 1-based
    unsigned char codigo;
};
inline std::optional<ControlEnTexto> PrimerControlAjeno(std::string_view bytes) {
    // Every structure file is scanned before it is read, so the lines are
    // counted only for the byte found: counting on the way takes 4.4 million
    // instructions of the EA-95 hall's run (0.6 %), a byte at a time 2.6
    // million, sixteen at a time 1.0 million; the block with a foreign byte
    // is looked at a byte at a time below.
    std::size_t i = 0;
#if defined(__GNUC__)
    using Bloque = unsigned char __attribute__((vector_size(16)));
    for (; i + sizeof(Bloque) <= bytes.size(); i += sizeof(Bloque)) {
        Bloque b;
        std::memcpy(&b, bytes.data() + i, sizeof b);
        const auto ajeno = (b < ' ') & (b != '\t') & (b != '\r') & (b != '\n') & (b != '\f') & (b != 0x1A);
        std::uint64_t mitades[2];
        std::memcpy(mitades, &ajeno, sizeof mitades);
        if ((mitades[0] | mitades[1]) != 0) break;
    }
#endif
    for (; i < bytes.size(); ++i) {
        const auto u = static_cast<unsigned char>(bytes[i]);
        if (u >= ' ') [[likely]]
            continue;
        if (u != '\t' && u != '\r' && u != '\n' && u != '\f' && u != 0x1A) {
            const auto antes = bytes.substr(0, i);
            return ControlEnTexto{1 + static_cast<std::size_t>(std::count(antes.begin(), antes.end(), '\n')), u};
        }
    }
    return std::nullopt;
}

// A line without its leading and trailing blanks and control bytes.
inline std::string_view RecortaLineaKSE(std::string_view l) {
    while (!l.empty() && static_cast<unsigned char>(l.back()) <= ' ') l.remove_suffix(1);
    while (!l.empty() && static_cast<unsigned char>(l.front()) <= ' ') l.remove_prefix(1);
    return l;
}

// A trimmed line that opens a record only a structure file has: variables, nodes or bars.
inline bool AbreRegistroDeEstructura(std::string_view linea) {
    return linea == "VARIABLE" || linea == "NUDO" || linea == "BARRA";
}

// Text without foreign control bytes holding at least one such record. An empty file is none.
inline bool EsTextoDeEstructura(std::string_view bytes) {
    if (PrimerControlAjeno(bytes)) return false;
    while (!bytes.empty()) {
        const std::size_t fin = bytes.find('\n');
        if (AbreRegistroDeEstructura(RecortaLineaKSE(bytes.substr(0, fin)))) return true;
        if (fin == std::string_view::npos) break;
        bytes.remove_prefix(fin + 1);
    }
    return false;
}

// A piece of the file as a message quotes it (a value, a key, a line): whole
// when short; a long one (a value of a megabyte) by its start and its length,
// so that no message echoes the file nor grows past the screen.
inline std::string CitaDelFichero(std::string_view t) {
    constexpr std::size_t kEntera = 80, kInicio = 40;
    if (t.size() <= kEntera) return std::string(t);
    return std::string(t.substr(0, kInicio)) + "… (" + std::to_string(t.size()) + " caracteres)";
}
