// The materials library: the built-in steels and timber classes and the
// user's materials of MATERIAL.DAT, kept sorted, looked up by position or code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CaracteristicasMaterial.h"

// The material record with its description as UTF-16, as the material
// editor's rows hold it.
struct TCARACTERISTICASMATERIALANCHO {
    char16_t DESCRIPCION[64];
    std::int32_t TIPOMATERIAL, CODIGO;
    float MODULOELASTICIDAD, LIMITEELASTICO, TENSIONROTURA, COEFICIENTEDILATACION;
    float RESISTENCIACARACTERISTICAFLEXION, RESISTENCIACARACTERISTICATRACCION;
    float RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR, RESISTENCIACARACTERISTICACOMPRESION;
    float RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR, RESISTENCIACARACTERISTICACORTANTE;
    float MODULOELASTICIDADCARACTERISTICO, DENSIDAD, DENSIDADCARACTERISTICA;
    std::int32_t TMA, Orden, Grupo;
};

// The file name the library keeps in the tables folder.
inline const char* const NombreFicheroMateriales = "MATERIAL.DAT";

class TTodosLosMateriales {
public:
    // Loads at once: the built-in materials, then MATERIAL.DAT of the tables
    // folder (ending with '/'); `ConMadera` non-zero adds the timber classes.
    TTodosLosMateriales(int ConMadera, std::string carpetaTablas);
    ~TTodosLosMateriales() { Vacia(); }
    TTodosLosMateriales(const TTodosLosMateriales&) = delete;
    TTodosLosMateriales& operator=(const TTodosLosMateriales&) = delete;

    int TotalMateriales() const { return static_cast<int>(Lista.size()); }
    // Record at position i (from 0), owned by the library; nullptr out of range.
    TCARACTERISTICASMATERIAL* Material(int i);
    // First record with that code; nullptr when none.
    TCARACTERISTICASMATERIAL* MaterialPorCodigo(int codigo);
    // Copies record i into `ancho`: 1, or 0 when i is out of range.
    int CopiaMaterialAncho(int i, TCARACTERISTICASMATERIALANCHO& ancho) const;
    void Vacia() { Lista.clear(); }
    // Built-ins, then the file at `ruta` (empty: MATERIAL.DAT of the tables folder).
    void Carga(const std::string& ruta);
    void CargaPredefinidos(int conMadera);
    // Adds a copy unless a material with the same description (regardless of
    // case) or code is held; true when added.
    bool AnadeMaterial(const TCARACTERISTICASMATERIAL& m);
    void Ordena();
    // Writes MATERIAL.DAT to NombreFichero; false when it could not be written
    // (the previous file is then left as it was).
    bool Graba() const;
    // Reads the records of a MATERIAL.DAT file; false when it exists but
    // cannot be read. A missing file adds nothing and is no failure.
    bool Lee(const std::string& ruta);

    const std::string& NombreFichero() const { return nombreFichero_; }

private:
    std::vector<std::unique_ptr<TCARACTERISTICASMATERIAL>> Lista;
    std::string nombreFichero_;
    int conMadera_;
    std::string carpetaTablas_;
};
