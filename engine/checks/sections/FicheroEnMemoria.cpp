/*
 * Serves reads and writes of a work file from a memory image while one is alive, and from the disk
 * otherwise. An image loads the file when constructed and enters a shared list of live images,
 * where the two free functions look it up by path. Writes change the image and mark it, and saving
 * puts the whole image back on disk if it is marked. The list holds plain pointers, so an image
 * takes itself off it when destroyed.
 */
#include "engine/checks/sections/FicheroEnMemoria.h"

#include "engine/shell/AlmacenTrabajo.h"
#include "engine/shell/ErrorMotor.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace motor {

namespace {
// The images alive now, the latest last (a stage holds a few at most).
std::vector<FicheroEnMemoria*>& Activos() {
    static std::vector<FicheroEnMemoria*> activos;
    return activos;
}
}  // namespace

FicheroEnMemoria::FicheroEnMemoria(std::filesystem::path fichero) : ruta_(std::move(fichero)) {
    if (const auto largo = AlmacenTrabajo::Tamano(ruta_)) {
        existe_ = true;
        if (*largo > 0) bytes_ = LeeBloque(ruta_, 0, static_cast<size_t>(*largo), {"FicheroEnMemoria"});
    }
    // Registered last: if the read above throws, the destructor does not run and the list would
    // keep a dangling pointer.
    Activos().push_back(this);
}

FicheroEnMemoria::~FicheroEnMemoria() {
    auto& a = Activos();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    try {
        Guarda();
    } catch (...) {
        // Only on an error's way out (the stage saves on its normal end): that error is the one reported.
    }
}

std::string FicheroEnMemoria::Lee(uint64_t pos, size_t n, Etiqueta e) const {
    if (!existe_) return LeeBloque(ruta_, pos, n, e);  // no file: fails as it would
    // Comparing with the bytes left avoids overflow in pos + n. With 10 bytes, 4 read at 8 fail
    // because 2 are left, while 0 read at 10 give an empty string.
    if (pos <= bytes_.size() && n <= bytes_.size() - pos) return bytes_.substr(static_cast<size_t>(pos), n);
    throw ErrorMotor(std::string(e.modulo), CodigoError::LecturaTrasElFinal, 0, e.barra);
}

void FicheroEnMemoria::Escribe(uint64_t pos, std::string_view b) {
    const size_t fin = static_cast<size_t>(pos) + b.size();
    if (fin > bytes_.size()) bytes_.resize(fin, '\0');
    std::copy(b.begin(), b.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
    // From here on reads are served from the image even if the file is not on disk yet.
    existe_ = cambiado_ = true;
}

void FicheroEnMemoria::Guarda() {
    if (!cambiado_) return;
    EscribeBloque(ruta_, 0, bytes_, {"FicheroEnMemoria"});
    // Cleared after the write, so a save that throws leaves the mark and the destructor tries
    // again.
    cambiado_ = false;
}

FicheroEnMemoria* FicheroEnMemoria::De(const std::filesystem::path& fichero) {
    auto& a = Activos();
    // Searched from the newest, so the latest of two images of one path answers. Paths are
    // compared as written: another spelling of the same file finds no image.
    for (auto i = a.rbegin(); i != a.rend(); ++i)
        if ((*i)->ruta_ == fichero) return *i;
    return nullptr;
}

std::string LeeBloqueEtapa(const std::filesystem::path& f, uint64_t pos, size_t n, Etiqueta e) {
    if (const FicheroEnMemoria* m = FicheroEnMemoria::De(f)) return m->Lee(pos, n, e);
    return LeeBloque(f, pos, n, e);
}

void EscribeBloqueEtapa(const std::filesystem::path& f, uint64_t pos, std::string_view b, Etiqueta e) {
    if (FicheroEnMemoria* m = FicheroEnMemoria::De(f)) return m->Escribe(pos, b);
    EscribeBloque(f, pos, b, e);
}

}  // namespace motor
