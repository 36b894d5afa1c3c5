// The folder of a fuzz target's files: a new one per process, in memory
// (/dev/shm) where the machine has it, so that a reader that only takes a
// path costs no disk; the files go in with plain writes, never flushed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// "<folder>/" of its own, made once; `prefijo` names the target.
inline std::string CarpetaPropia(const char* prefijo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string plantilla = (base / (std::string(prefijo) + "-XXXXXX")).string();
    if (!::mkdtemp(plantilla.data())) std::abort();
    return plantilla + "/";
}

// The bytes as the whole file `ruta`.
inline void Escribe(const std::string& ruta, std::string_view bytes) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

}  // namespace fuzz
