// Text results of the exports go into the caller's buffer, whose length the
// caller passes: as much of the text as fits, always with its zero.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

namespace ferrisca {

// False (nothing written) for a null buffer or a length below 1.
inline bool CopiaABuffer(const std::string& texto, char* buffer, int largo) {
    if (!buffer || largo <= 0) return false;
    const size_t n = std::min(texto.size(), static_cast<size_t>(largo - 1));
    std::memcpy(buffer, texto.data(), n);
    buffer[n] = '\0';
    return true;
}

}  // namespace ferrisca
