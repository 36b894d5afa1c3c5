// What a file was when it was read: missing, or its device, inode, size and
// modification time. A copy kept in memory is used again only while the file
// keeps its mark: saving it (a new file renamed over the old one) or editing
// it in place changes the mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace plataforma {

struct HuellaFichero {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inodo = 0;
    off_t tamano = 0;
    long long segundos = 0, nanos = 0;
    bool operator==(const HuellaFichero&) const = default;
};

inline HuellaFichero HuellaDe(const struct stat& s) {
    return {true, s.st_dev, s.st_ino, s.st_size, static_cast<long long>(s.st_mtim.tv_sec),
            static_cast<long long>(s.st_mtim.tv_nsec)};
}

inline HuellaFichero HuellaDe(const std::string& ruta) {
    struct stat s {};
    if (::stat(ruta.c_str(), &s) != 0) return {};
    return HuellaDe(s);
}

// A mark of a file's bytes that survives a copy (FNV-1a, 64 bits): two
// programs that hand files over through a folder tell by it whether the file
// is still the one that was written.
inline std::uint64_t HuellaContenido(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace plataforma
