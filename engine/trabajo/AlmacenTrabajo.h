// The work files of a calculation kept in memory, and the only road to their
// bytes on disk. The stages read and write them through Binario and
// TextoTrabajo; each file keeps its exact bytes and reaches the disk once:
// when the chain ends (before the results are delivered), when a file goes to
// another program, or when the run stops on an error, so that the error
// report and a person can still look at it. Only the
// run's work folders are kept (the work folder and the project folder); user
// files, tables and settings always go straight to disk.
//
// What it holds: the calculation copies (EsCopiaDeCalculo), which the run
// removes before it ends, whatever their size, so that they never reach the
// disk; the files that the stages write a record at a time, which they may
// write again; and the other files that stay after the run while they are
// small (kMayorPermanente). A larger file that stays and is written whole (or
// was on disk before) goes to disk as it is written: held, it would only be
// copied, faulted in and written out at the end all the same. So do a frame's
// deflections (DEFORMA), which no stage reads back.
//
// What it buys, against LIGNOVA_ESCRITURA_DIRECTA=1: bench/ObjetivosMotor.sh
// runs every bench model both ways in interleaved pairs and prints each side
// (wall, user + system, peak, bytes written) and the ratio, which must stay at
// most 1. The store saves the stages' record-by-record opening of files and
// the writing of the copies that the chain removes before its end (on the
// bench hall 43 MB written without it against 30 MB with it, for 27 MB
// delivered); it costs the memory of what it holds, faulted in page by page.
//
// A held file that a stage writes back with the bytes it already has on disk
// (data read and saved again unchanged) is not written again.
//
// LIGNOVA_ESCRITURA_DIRECTA=1 keeps nothing: every access goes to the disk at
// once, for following a run file by file. LIGNOVA_ALMACEN_MB bounds the bytes
// held (88 MB unless set; decimals allowed): past it the largest file is
// written out and left on disk for the rest of the calculation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor::AlmacenTrabajo {

inline constexpr char kVariableEscrituraDirecta[] = "LIGNOVA_ESCRITURA_DIRECTA";
inline constexpr char kVariablePresupuesto[] = "LIGNOVA_ALMACEN_MB";
// 88 MB: the 20 × 100 frame (4,100 bars) holds its calculation copies, its
// force laws and its bars' deflections (27 MB) to the results file, and none
// of them reaches the disk: it writes 1.14 times what it delivers, peak 108 MB
// (150 MB allowed); with a bound below them the largest go to disk. The halls
// hold far less.
inline constexpr size_t kPresupuestoPorDefecto = size_t{88} << 20;
// The largest file written whole that the store holds when it stays after
// the run (any but the calculation copies): the halls' are all below it, the
// 20 × 100 frame's node deflections (3.5 MB) above it.
inline constexpr size_t kMayorPermanente = size_t{1} << 20;

// The store of one calculation: keeps the files of `carpetas` (folders ending
// with "/": the work folder first, then the project folder, where it tells
// the calculation copies by their names) until Termina or the end of the object. A session inside another
// one changes nothing; with the write-through switch set it keeps nothing.
class Sesion {
public:
    explicit Sesion(const std::vector<std::string>& carpetas);
    // An exception on the way: what is held still goes to disk (a failure of
    // that is not reported over the error that is already on its way).
    ~Sesion();
    // Writes every held file to disk and stops keeping; a failed write raises ErrorMotor.
    void Termina();
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

private:
    bool propia_ = false;
};

// A stage that still reads or writes work files by itself, on disk: what is
// held is written out and forgotten first, and nothing is kept while it lasts.
class Suspension {
public:
    Suspension();
    ~Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
};

// True while a session keeps files (not suspended, switch not set).
bool Activo();
// Writes every changed file; the copies stay held. Before anything outside
// the store (another program, a routine that reads the disk) reads work files.
void Vuelca();
// Bytes held in memory now (the bound's measure).
size_t BytesRetenidos();

// The bytes of work files, held or on disk: the codec (Binario) and the texts
// (TextoTrabajo) reach files only through these. A file the store does not
// keep (no session, another folder, or left on disk) is read and written on
// disk here. Each answers 0, ENOENT (no such file), kCorto (the file ends
// before the bytes asked for) or the system's error number.
inline constexpr int kCorto = -1;
// `longitud` bytes at `posicion`.
int LeeBytes(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, std::string& bytes);
// Up to `longitud` bytes at `posicion`: fewer (none past the end) when the file ends before; never kCorto.
int LeeHasta(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, std::string& bytes);
// The whole file.
int LeeEntero(const std::filesystem::path& fichero, std::string& bytes);
// The same three without a copy: a view of the bytes that the store holds (or
// of those read from disk), which stay as they were while `dueno` lives,
// whatever is written to the file meanwhile. For a reader of many records or
// of a whole file: the bench hall's run spent 59 M instructions in memcpy
// with the readers' copies, and spends 37 M with views and its node-load
// records copied whole (a writer copies a file's bytes only while a view of
// them is still held).
struct Vista {
    std::shared_ptr<const std::string> dueno;
    std::string_view bytes;
};
int LeeVista(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, Vista& v);
int LeeVistaHasta(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, Vista& v);
int LeeVistaEntera(const std::filesystem::path& fichero, Vista& v);
// Bytes at a position (file created when missing, a gap reads as zeros).
int EscribeBytes(const std::filesystem::path& fichero, uint64_t posicion, std::string_view bytes);
// The whole file replaced; on disk through a new file renamed over it, so that
// a failure leaves the old one as it was.
int Guarda(const std::filesystem::path& fichero, std::string_view bytes);
// The same, taking the bytes over instead of copying them (a large text built
// for one file); when it goes to disk, `bytes` is left as it was.
int Guarda(const std::filesystem::path& fichero, std::string&& bytes);

// A large file written in batches on disk, beside its place, and renamed over
// it at Cierra; removed when it is dropped before. For a file the store does
// not keep (Preve answered false).
class FicheroNuevo {
public:
    FicheroNuevo() = default;
    ~FicheroNuevo();
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;
    int Abre(const std::filesystem::path& fichero);
    bool Abierto() const { return fd_ >= 0; }
    // On a failure the new file is closed and removed.
    int Anade(std::string_view bytes);
    int Cierra();

private:
    void Abandona();
    int fd_ = -1;
    std::filesystem::path destino_, temporal_;
};

// A binary file for many record accesses, created when missing: the store
// keeps it (Retenido; its records go through LeeBytes and EscribeBytes), or it
// is held open on disk until the end of the object.
class FicheroAbiertoEnDisco {
public:
    FicheroAbiertoEnDisco() = default;
    FicheroAbiertoEnDisco(FicheroAbiertoEnDisco&& o) noexcept : fd_(std::exchange(o.fd_, -1)), retenido_(std::exchange(o.retenido_, false)) {}
    FicheroAbiertoEnDisco& operator=(FicheroAbiertoEnDisco&& o) noexcept;
    FicheroAbiertoEnDisco(const FicheroAbiertoEnDisco&) = delete;
    FicheroAbiertoEnDisco& operator=(const FicheroAbiertoEnDisco&) = delete;
    ~FicheroAbiertoEnDisco();
    int Abre(const std::filesystem::path& fichero);
    bool Abierto() const { return fd_ >= 0 || retenido_; }
    bool Retenido() const { return retenido_; }
    // On disk: as LeeBytes and EscribeBytes.
    int Lee(uint64_t posicion, size_t longitud, std::string& bytes) const;
    int Escribe(uint64_t posicion, std::string_view bytes) const;

private:
    int fd_ = -1;
    bool retenido_ = false;
};

// A file about to be written up to at least `tamano` bytes: past the bound it
// goes to disk now (what is held of it written out), instead of filling the
// store first and being written out then; within it, its held copy makes room
// at once (a file not written yet, when it is first written), so that it does
// not grow by copies. The bytes that reach the disk are the same either way. True when the
// store keeps the file; false when it goes to the disk (no session, another
// folder, or left on disk).
bool Preve(const std::filesystem::path& fichero, uint64_t tamano);

// What the engine asks of a work file besides its bytes, seen through the
// store (a file written to it but not yet to disk exists; a removed one does
// not); any other path goes to the disk as it stands. Names match without case:
// a name missing on disk is looked for in another case in its folder.
bool Existe(const std::filesystem::path& fichero);
// Size in bytes; nothing when the file does not exist.
std::optional<uint64_t> Tamano(const std::filesystem::path& fichero);
// A number given to a held file's bytes each time they change: while it is the
// same, so are the bytes. Nothing when the store does not hold the file now.
std::optional<uint64_t> Version(const std::filesystem::path& fichero);
// The names a folder holds, on disk (files and folders alike: the listing asks
// nothing more of each) or held (in the spelling of each); none when the
// folder cannot be listed.
std::vector<std::string> Nombres(const std::filesystem::path& carpeta);
// Starts writing a whole file on disk to the disk itself, without waiting:
// for a file that the run will deliver and flush (a listing, a results file),
// so that its bytes travel while the run goes on and the flush at the
// delivery waits only for what is left. Nothing for a held or missing file.
void AdelantaVolcado(const std::filesystem::path& fichero);
// Removes the file from the store and the disk; true when there was one.
bool Borra(const std::filesystem::path& fichero);
// The same for a name as a listing of its folder gives it (Nombres): the disk
// file of that very name, with no look for it in another case, and nothing
// that is not a file (a folder stays).
bool BorraTalCual(const std::filesystem::path& fichero);
// Copies a file over another (created or replaced): 0, or the system's error
// number (ENOENT: no source).
int Copia(const std::filesystem::path& origen, const std::filesystem::path& destino);
// Renames a file over another: 0, or the system's error number.
int Renombra(const std::filesystem::path& origen, const std::filesystem::path& destino);

}  // namespace motor::AlmacenTrabajo

namespace motor {
// The file as it is on disk, or, when it is missing, a file of the same name in
// another case in the same folder (the system compares work-file names without case).
std::filesystem::path BuscaSinCaso(const std::filesystem::path& fichero);
}  // namespace motor
