// The structure file commands of the main window: the current file name and
// the window caption, opening a structure with its results (asking before a
// file of another program is taken over), saving, saving under another name,
// the recent-file list and the project title file TITULO.
#pragma once

// EsTextoDeEstructura: whether bytes are a structure file the model can read.
#include "model/formato/ReconoceKSE.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VentanaEstructura;

// The name part of a structure that was never saved.
inline constexpr char kSinNombre[] = "Sin Nombre.kse";
inline constexpr int kMaximoRecientes = 5;

class FicherosEstructura {
public:
    explicit FicherosEstructura(VentanaEstructura& ventana);

    // The current name as given, and its full form: a name without a folder
    // goes into the program folder.
    const std::string& NombreFichero() const { return nombre_; }
    std::string NombreCompletoFichero() const;
    // The structure was never saved ("Sin Nombre.kse").
    bool SinNombre() const;
    // Sets the current name and the caption "Lignova 2008 - " + the name cut before ".KSE".
    void PonNombreFichero(const std::string& nombre);

    // Opens a structure with its results; the command line and "Abrir" both
    // come here. A relative name is taken from the current folder. The file is
    // read apart first: a file that is no structure is refused with a message,
    // and when it was written by another program and the user does not take
    // it over, the window keeps its structure, grids and name. A read with
    // complaints opens and shows them. True when it was taken over.
    bool AbreFichero(const std::string& nombre);
    // "Guardar Fichero": save as for a never-saved structure; true when saved.
    bool Guardar();
    // "Guardar como ...": true when saved under the chosen name.
    bool GuardarComo();
    // Writes the project title between double quotes (297 characters at
    // most) as TITULO of the calculation project, where the engine takes it;
    // beside `fichero` only over a TITULO the user keeps there. A failure is
    // reported; false then.
    bool GrabaTituloProyecto(const std::string& fichero);

    // Recent files, most recent first, no duplicates, five at most.
    const std::vector<std::string>& Recientes() const { return recientes_; }
    void AnadeFicheroReciente(const std::string& nombre);
    // The k-th entry (from 0) moved to the head and opened.
    bool AbreReciente(int k);
    // Captions of the menu entries ("&1 nave.kse").
    std::vector<std::string> TextosRecientes() const;
    // MRU_LIGNOVA1 … MRU_LIGNOVA5 under \Software\Ferrisca\Configuraciones.
    void LeeRecientes();
    void GrabaRecientes() const;

    // True when `completo` may be written: it is not the file opened or saved
    // last, or it is unchanged on disk since then, or the user says to
    // overwrite the change made by someone else.
    bool PuedeSobrescribir(const std::string& completo);
    // The program's own road (the engine run from this window) rewrote
    // `completo` and the window took the result over: what the disk holds now
    // is this window's, not a change made by someone else.
    void TomaFicheroEscrito(const std::string& completo) { RecuerdaHuella(completo); }

private:
    // What the disk held of the file when it was opened or saved last.
    struct Huella {
        std::string fichero;
        std::filesystem::file_time_type instante{};
        std::uintmax_t tamano = 0;
    };
    static std::optional<Huella> HuellaDe(const std::string& fichero);
    void RecuerdaHuella(const std::string& fichero) { huella_ = HuellaDe(fichero); }
    // Ends the cell edits and writes the grids into the structure, then saves
    // it to `completo`; reports a failure.
    bool GrabaEstructura(const std::string& completo);
    VentanaEstructura& ventana_;
    std::string nombre_ = kSinNombre;
    std::vector<std::string> recientes_;
    std::optional<Huella> huella_;
};

// The file name without its folder.
std::string ParteNombre(const std::string& ruta);
// The name the window's caption shows: without its folder, cut before its first ".KSE" in any case.
std::string NombreMostrado(const std::string& ruta);
// The folder of a path, ending with "/"; empty for a bare name.
std::string CarpetaDe(const std::string& ruta);

