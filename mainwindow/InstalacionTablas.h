// The installation step of the main program's start: the program's TABLAS
// and TEMP folders and the projects folder made when missing, and a
// delivered cabinet of section tables ("TABLAS4.CAB" in the current
// folder) installed once through the library's ExpandeTablas, then kept as
// "TABLAS4.SEG".
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QWidget;
class TProgreso_F;

inline constexpr char kCabinetTablas[] = "TABLAS4.CAB";
inline constexpr char kCabinetInstalado[] = "TABLAS4.SEG";

struct InstalacionTablas {
    std::string carpetaPrograma;    // ends with "/"
    std::string carpetaProyectos;   // ends with "/"
    std::string bibliotecaFerrisca; // the library's file (beside the program by default)
    std::function<void()> configuraDirectorios;  // the folder settings form
};
// The layout of the registry store and the library beside the running program.
InstalacionTablas InstalacionPorDefecto();

// Returns false when a cabinet was there and could not be installed whole:
// said to the user, and the cabinet stays for the next start.
bool InstalaTablas(const InstalacionTablas& i);

// The settings store of this run, made first at start-up. When the user's
// cannot be used (no HOME, the file a folder or unreadable, its folder not
// writable) the user is told once, naming the file and the reason, and the
// run works on the defaults in a store of its own in a temporary folder,
// which the programs it starts read too and which goes with the run: nothing
// falls back on a relative path into the folder the program runs in.
class AlmacenSesion {
public:
    AlmacenSesion();
    ~AlmacenSesion();
    AlmacenSesion(const AlmacenSesion&) = delete;
    AlmacenSesion& operator=(const AlmacenSesion&) = delete;

private:
    std::filesystem::path temporal_;
};

// The start-up step of the main program, before anything is written: the
// folder layout of the store completed and stored. A stored program folder
// that can no longer take the user's files is replaced (with a message); an
// empty one takes the folder rule's choice (the program's folder in a build,
// the user's data folder for an installation), and the tables, work and
// project folders their defaults below it. The folders are created, and the
// tables installed beside the program (`carpetaInstalada`) that the tables
// folder lacks copied into it, the user's own never touched. False, said to
// the user, when a folder could not be made or the tables not copied.
// The section tables come first from the installation's cabinet (`cabinet`,
// when there): the entries the tables folder lacks are unpacked into it under
// the progress window, the user's own tables kept.
bool PreparaDisposicionArranque(const std::string& carpetaInstalada, const std::string& cabinet = {});

// The progress window of a cabinet's installation while this lives: made and
// shown at the first entry, with "Generando :" and the entry's name over the
// share of the entries done. Each entry is painted and stays 50 ms, so that
// the window is read even at a program's first start, before any other window.
class ProgresoCabinet {
public:
    explicit ProgresoCabinet(QWidget* propietario = nullptr);
    ~ProgresoCabinet();
    ProgresoCabinet(const ProgresoCabinet&) = delete;
    ProgresoCabinet& operator=(const ProgresoCabinet&) = delete;
    void operator()(int porcentaje, const std::string& entrada);

private:
    QWidget* propietario_;
    std::unique_ptr<TProgreso_F> ventana_;
};

// One line of the start-up log "a2008.log" in the program folder of the
// layout; `trunca` starts the log anew. "Error en la apertura del log" when it
// cannot be written.
inline constexpr char kLogArranque[] = "a2008.log";
void GrabaLogArranque(const std::string& texto, bool trunca = false);
