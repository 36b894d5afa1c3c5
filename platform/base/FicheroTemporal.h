// A new file beside another, to be renamed over it once written. Its name is
// unique to this call and it is created exclusively: two programs saving the
// same file never share a scratch file, and a link planted under a name that
// others could foresee (a shared folder) is never followed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

namespace plataforma {

// The descriptor of the new, empty file (write only, closed on exec), or -1
// with errno set. `temporal` receives its path: `destino` + ".~" and six
// characters. Its permissions are those of the file it will replace, so that
// a replaced file keeps its mode; for a new file, `modo` less the process's umask.
// `anterior`, when given, receives what is at `destino` now (st_mode 0: nothing),
// so that the caller need not ask again.
int CreaTemporalJunto(const std::string& destino, std::string& temporal, mode_t modo = 0666,
                      struct stat* anterior = nullptr);
// The same for a file of the program's own, whose permissions nothing keeps:
// what is at `destino` is not asked, the file takes `modo` less the umask.
int CreaTemporalPropio(const std::string& destino, std::string& temporal, mode_t modo = 0666);

// Whether `nombre` is one of the scratch names CreaTemporalJunto gives beside
// a file named `base` (the name part only): base + ".~" and six letters or digits.
bool EsTemporalDe(const std::string& nombre, const std::string& base);

// Removes the scratch files that a killed program left beside `destino`
// (its own names only, see EsTemporalDe), those that no one holds open for
// writing any more. Returns how many went.
int BorraTemporalesAbandonados(const std::string& destino);
// The same for every file of the folder `carpeta`, whatever it is beside:
// for a folder that only its own program writes in while it holds it.
int BorraTemporalesAbandonadosEn(const std::string& carpeta);

// Writes all of `bytes` at `fd`, again after an interruption: 0, or the
// system's error number (ENOSPC when the system takes no more bytes).
int EscribeTodo(int fd, std::string_view bytes);

// The last steps of a save, for a writer that keeps its scratch file open
// itself. CierraTemporal flushes the file to disk (only when `aDisco`: a work
// file the run reads back needs no flush) and closes `fd`; ColocaTemporal
// renames the closed file over `destino` in one step, so that readers see the
// old file or the new one, never a part. Each returns 0 or the system's error
// number of the step that failed, and then removes the scratch file.
int CierraTemporal(int fd, const std::string& temporal, bool aDisco = true);
int ColocaTemporal(const std::string& temporal, const std::string& destino);
// The names of the folder holding `fichero` flushed to disk: a rename is
// durable only once its folder is. One call after several renames in one
// folder covers them all. 0, or the system's error number.
int VuelcaCarpetaDe(const std::string& fichero);

// Saves a file safely: `escribe` fills a new scratch file beside `destino`
// (see CreaTemporalJunto) through its descriptor and answers 0 or an error
// number (EIO for a failure that has none); the file is flushed to disk and
// renamed over `destino` only when whole, so a save that fails leaves the old
// file as it was and no scratch file behind. 0, or the error number of the
// first step that failed.
int GrabaSeguro(const std::string& destino, const std::function<int(int fd)>& escribe, mode_t modo = 0666);
int GrabaSeguro(const std::string& destino, std::string_view bytes);

// The rest of the open file `origen` (from where it stands) after what `destino`
// holds, copied by the system where it can: no failure, or the error number of
// the side that failed.
struct FalloCopia {
    int lectura = 0, escritura = 0;
};
FalloCopia CopiaResto(int origen, int destino);

// The regular file `ruta` open for reading, what fstat says of it in `s`; or
// -1 with errno set (`noRegular` for anything but a regular file).
int AbreRegular(const char* ruta, struct stat& s, int noRegular);

// The bytes of the regular file `origen` into `destino`, created with the
// permissions of `origen` (less the umask) or emptied when it is there; the
// copy is the system's where it can. 0, or the system's error number
// (ENOTSUP for a source that is no regular file).
int CopiaFichero(const std::string& origen, const std::string& destino);

// A file whose permissions let no one write it: the user marked it read-only.
bool SoloLectura(const std::string& ruta);

}  // namespace plataforma
