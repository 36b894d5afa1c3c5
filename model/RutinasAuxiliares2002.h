// Section tables: one series of cross-sections per table (TTablaPerfil), the
// set of tables found in the tables folder (TTodasLasTablas), their files
// TABLAF/TABLAE, and a few small routines that live beside them.
//
// Files: TABLAF<n> holds the header line and one line per size (name and
// eleven properties); TABLAE<n> the section kind and eighteen extra values
// per size; a derived table's TABLAF holds one line of eight fields naming
// its base table. Both are padded to 26 lines by repeating the last line;
// the calculation engine reads the same files, so the padding is recognised
// the way it does: by a size name equal to the one before.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ConsultaSecciones.h"

class TNudo;

constexpr int MaximoPerfilesTabla = 40;
constexpr int LineasMinimasTabla = 26;
// Tables numbered up to this belong to the program; user tables are 101..999.
constexpr int UltimaTablaPrograma = 30;

// Kind of file of a table: 1 main file, 2 extra file.
enum class TipoFicheroTabla : int { Principal = 1, Extra = 2 };

// Path of a table file: the tables folder, "TABLAF" or "TABLAE", and the
// number, preceded by "." when it has more than two digits (TABLAF7,
// TABLAF12, TABLAF.105). The folder ends with '/' or is empty.
std::string NombreFicheroTabla(const std::string& carpetaTablas, int numero, TipoFicheroTabla tipo);

// Section kinds of the extra file's first line, with the editor's captions.
enum class TipoSeccionPerfil : int {
    DobleTLaminada = 1, DobleTSoldada = 2, HuecaLaminada = 3, HuecaConformada = 4,
    CajonSoldada = 5, SeccionU = 6, Angulo = 7, Circular = 8, RectangularMaciza = 9,
    SeccionT = 10, CajonDobleU = 11, Otras = 99
};
// Caption of a section kind; empty for an unknown code.
std::string TextoTipoSeccion(int tipo);

// Header and extra values of a table.
struct TDatosTablaPerfil {
    int NumeroTabla = 0;
    std::string Presillas;    // "X", "Y" o "C"
    std::string Disposicion;  // "E", "A" o "S"
    int TipoSeccion = 0;
    bool Derivada = false;
    int TablaBase = 0;
    int Giro = 0;          // 90: girada respecto al perfil base
    int NumeroPiezas = 0;  // 1 o 2
    float DatoReal1 = 0, DatoReal2 = 0;
    std::string Descripcion;
    int Grupo = 0;
    std::array<int, MaximoPerfilesTabla> ClaseCompresion{}, ClaseFlexionZ{}, ClaseFlexionY{};
    // d1..d16, indexed from 0: d1 canto total, d2 ancho ala, d3 ancho ala
    // inferior, d4 espesor ala, d5 espesor ala inferior, d6 espesor alma,
    // d7 distancia libre entre alas, d8 radio de acuerdo, d9 separación de
    // almas (mm); d10 Wpz, d11 Wpy (cm³); d12 módulo de alabeo (cm⁶);
    // d13 posición del eje y, d14 posición del centro de esfuerzos cortantes (cm).
    std::array<std::array<float, MaximoPerfilesTabla>, 16> Dimensiones{};

    void Inicializa() { *this = TDatosTablaPerfil(); }
};

// The eleven main values of a size, in file order.
enum ValorPerfil : int {
    vpArea = 0,      // A (cm²)
    vpInerciaZ,      // Iz, eje fuerte (cm⁴)
    vpModuloZ,       // Wz (cm³)
    vpInerciaY,      // Iy, eje débil (cm⁴)
    vpModuloY,       // Wy (cm³)
    vpAncho,         // b (mm)
    vpRadioGiro,     // i1, radio de giro mínimo (cm)
    vpCanto,         // h (mm)
    vpNoveno,        // el motor lo lee como espesor del alma (mm)
    vpInerciaTorsion,  // It (cm⁴)
    vpTangenteAlfa,  // tan α de los ejes principales (angulares)
    NumeroValoresPerfil
};

class TTablaPerfil {
public:
    int NumeroPerfiles = 0;
    bool Completa = false;
    std::array<std::string, MaximoPerfilesTabla> NombrePerfil;
    std::array<std::array<float, MaximoPerfilesTabla>, NumeroValoresPerfil> Valores{};
    TDatosTablaPerfil Datos;
    // Complaints of the last read: file, line and what was wrong.
    std::vector<std::string> Quejas;

    explicit TTablaPerfil(std::string carpetaTablas = {});

    const std::string& CarpetaTablas() const { return carpeta_; }
    float Valor(ValorPerfil v, int perfil) const { return Valores[v][static_cast<size_t>(perfil)]; }

    // Reads table `numero`; modo 1 also reads the extra file. 1 when the
    // table's own main file exists, else 0 (Datos reset, sizes unchanged).
    int Lee(int numero, int modo);
    // Lee with the extra file, telling the user what is damaged in it; true
    // when the table's own main file exists.
    bool LeeCompleta(int numero);
    // Writes the table under `numero`: true when every file was written.
    bool Graba(int numero) const;
    // Deletes both files of `numero`; 1 when nothing is left of them.
    int Borra(int numero) const;
    // Ascending by area up to the first size of area 0 (none: nothing sorted).
    void OrdenaPorArea();

private:
    std::string carpeta_;
    void IntercambiaPerfiles(int a, int b);
    void LeeExtra(int fuente);
};

// Every table of the tables folder, ascending by number.
class TTodasLasTablas : public ConsultaSecciones {
public:
    explicit TTodasLasTablas(std::string carpetaTablas);
    ~TTodasLasTablas() override { Vacia(); }
    TTodasLasTablas(const TTodasLasTablas&) = delete;
    TTodasLasTablas& operator=(const TTodasLasTablas&) = delete;

    // Rebuilds the set from the folder; the number of tables. Damaged files
    // are read as far as they go and listed in Quejas and in one message.
    int BuscaTablas();
    // The table with that number, completed with its extra file on first use.
    TTablaPerfil* TablaPorNumero(int numero);
    TTablaPerfil* Tabla(int i);
    int TotalTablas() const { return static_cast<int>(Lista.size()); }
    void Vacia() { Lista.clear(); }
    // TablaPorNumero, or else a new empty table with that number at the end.
    TTablaPerfil* TablaNueva(int numero);

    const std::string& CarpetaTablas() const { return carpeta_; }
    std::vector<std::string> Quejas;

    // ConsultaSecciones
    bool ExisteTabla(int tipo) const override;
    std::optional<float> CantoPerfil(int tipo, int tamano) const override;
    std::optional<float> AnchoPerfil(int tipo, int tamano) const override;

private:
    std::string carpeta_;
    std::vector<std::unique_ptr<TTablaPerfil>> Lista;
    const TTablaPerfil* Completada(int numero) const;
};

// Copies into the user's tables folder every table file, MATERIAL.DAT and
// the configuration files (TRAZEL2.CFG, TRAZEL3.CFG, BRISVAN.CFG) of the
// installed folder that the user's folder lacks (the installed copy is
// read-only; the user's tables must be writable). Existing files are kept.
// Returns the number of files copied, or -1 when the user's folder could not
// be created or a copy failed (the files copied so far stay).
int SiembraCarpetaTablas(const std::string& carpetaInstalada, const std::string& carpetaUsuario);

// Moves a node by (x − xr, y − yr, z − zr) when `relativo`, else to (x, y, z).
void MueveNudo(TNudo& nudo, bool relativo, double x, double y, double z, double xr, double yr, double zr);

// Index of the first combo item ("text<TAB>code") whose code equals `codigo`
// (the whole item when it has no tab; leading digits, 0 when none); -1 when none.
int SeleccionaCodigoEnCombo(const std::vector<std::string>& elementos, int codigo);

// Text files as the system keeps them (code page 1252 bytes; paths are the file system's own).
// Reads every line, either line end; false when the file cannot be read.
bool LeeLineasFichero(const std::string& ruta, std::vector<std::string>& lineas);
// Writes the lines with CR LF into a temporary file beside `ruta` and renames
// it over `ruta` only when everything was written; false on any failure.
bool GrabaLineasFichero(const std::string& ruta, const std::vector<std::string>& lineas);
bool ExisteFichero(const std::string& ruta);
