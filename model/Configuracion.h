// Settings kept outside the structure file: the folder layout of the
// installation (registry store), the DXF drawing settings (BRISVAN.CFG) and
// the main window's settings (TRAZEL3.CFG), both files in the tables folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/TrazelRizivOZU.h"

inline constexpr char FicheroConfiguracionDXF[] = "BRISVAN.CFG";
inline constexpr char FicheroConfiguracionTrazel[] = "TRAZEL3.CFG";

// The folder layout. Each member is named by its registry text value at the
// root of the store, where the calculation engine reads and writes the same
// names. Folders end with "/" so that file names are appended directly.
class DISPBBB {
public:
    // Every member from the store (empty text, or 0, when missing).
    DISPBBB();

    // The program folder: the stored one, else the folder rule's choice
    // (the executable's folder when it may take the user's files, else the
    // user's data folder).
    const std::string& DirectorioPrograma();
    // The stored one, else the program folder + "PROYEC20/".
    const std::string& DirectorioProyectos();
    // The stored one, else the program folder + "PROYEC".
    const std::string& BaseNombreProyecto();
    const std::string& DirectorioTrabajo() const { return SUBDIR; }
    const std::string& DirectorioTablas() const { return SUBTAB; }
    // Ends SUBTAB and SUBDIR with "/" and stores SUBPRO, SUBTAB, SUBDIR,
    // SUBPOM and SUBNUM (not NUMPOR, which the engine writes).
    void Graba();

    std::string SUBPRO;  // program folder
    std::string SUBPOM;  // projects folder
    std::string SUBNUM;  // base of the project names
    std::string SUBTAB;  // tables folder (tables, MATERIAL.DAT, the .CFG files)
    std::string SUBDIR;  // work folder
    int NUMPOR = 0;      // frame number written by the engine
};

// Settings of the DXF drawings, one line of BRISVAN.CFG.
class TConfiguraDXF {
public:
    // Defaults, then the file of the tables folder when it can be read; a
    // field that is missing or not a number keeps its default.
    TConfiguraDXF();
    // The defaults alone, no file read: for readers with defaults of their own.
    struct SinFichero {};
    explicit TConfiguraDXF(SinFichero) {}
    // Writes the file; when it cannot, warns "No he podido abrir el fichero …"
    // and returns false.
    bool Graba() const;

    float AlturaTexto = 0.1f;
    float FactorCargas = 1;
    float FactorNudos = 1;
    float FactorCoacciones = 1;
    float FactorArticulaciones = 1;
    float FactorDeformaciones = 1;
    std::string CapaDibujo = "DIBUJO";
    std::string CapaRayado = "RAYADO";
    std::string CapaTexto = "TEXTO";
    std::string CapaTextoNudos = "TEXTONUDOS";
    std::string CapaTextoBarras = "TEXTOBARRAS";
    std::string CapaAcotacion = "0";
    std::string CapaNudos = "0";

    // The fields of one line of the file over those held: a missing field keeps its value.
    void LeeLinea(std::string linea);
    // The line of the file (without its end) for the fields held.
    std::string Linea() const;
};

// The main window's settings, kept in TRAZEL3.CFG; five of them are also kept
// in the registry store, whose stored value wins.
class TTrazelCFG {
public:
    struct TFuente {
        std::string Nombre = "Arial";
        int Tamano = 12;
    };

    // Defaults only (no file or store access).
    TTrazelCFG();
    // The file when it can be read (a short or damaged file keeps the values
    // it does not give), then the stored values, then the repairs.
    void Lee();
    // Writes the file, then always the stored values. False, after warning the
    // user, when the file could not be written.
    bool Graba() const;

    TTablaColores Colores{};
    std::string FuenteTexto = "Arial";
    std::string FuenteTexto2 = "Arial";
    int FuenteTamano = 8;
    std::uint8_t Conmutador1 = 0;
    int Entero1 = 0;
    std::uint8_t Conmutador2 = 0;
    std::array<std::uint8_t, 7> Conmutadores7{0, 0, 0, 0, 1, 0, 0};
    float Real1 = 1;
    int Porcentaje = 0;
    bool Arrastre = false;
    bool MostrarRejilla = false;
    float EspaciadoRejilla = 0;
    int Entero2 = 0;
    int Entero3 = 0;
    std::array<TFuente, 3> Fuentes{};
    bool SalidaPorImpresora = false;
    bool SalidaporFichero = true;
    std::uint8_t MarcaCalculo = 0;
    std::array<std::uint8_t, 3> Conmutadores3{};
    // The technical system (0), as the engine starts: the two programs agree
    // until the user chooses another.
    int SistemaUnidades = 0;
    bool RollOnDinamico = false;
    bool ListadosSinCabecera = false;

    // The file's text as Graba writes it, and the reading of such a text
    // over the current values (what Lee does with the file, before the store).
    std::string Texto() const;
    void LeeTexto(const std::string& bytes);
};
