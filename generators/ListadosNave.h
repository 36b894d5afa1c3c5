// The main program's own sections of a calculation's markup listing: after
// each calculation section 1 (general data) and section 14 (roof purlins,
// checked here) are rebuilt from the model and put in place of the lines
// between the brackets the engine wrote. No Qt.
#pragma once

#include <string>
#include <vector>

class TTodaLaEstructura;
class TTodosLosMateriales;
class TUnidades;
class TClaseListado;
class TAccionesClimaticas;
struct TCARACTERISTICASMATERIAL;
struct TamanoCorrea;
struct ResultadoCorreas;

class TListados {
public:
    // The structure, the materials, the units and the tables folder are the caller's.
    TListados(const TTodaLaEstructura& estructura, TTodosLosMateriales& materiales, const TUnidades& unidades,
              std::string carpetaTablas);

    bool ConCabeceras = false;

    // Completes the .sim listing beside the structure file `fichero`: section 1
    // always, section 14 in a CTE calculation. No listing: nothing is done.
    // The file is replaced whole through a temporary file. Returns the
    // warnings for the user (a section opened and never closed is left as it
    // was); empty when there were none.
    std::string CompletaListado(const std::string& fichero);
    void ListadoDatosGenerales(TClaseListado& listado);
    // Empty when the climatic actions are not applied (the section then goes).
    void ListadoCorreas(TClaseListado& listado);
    void CabeceraListado(TClaseListado& listado, const std::string& numeral);

    // Puts the builder's lines in place of section n (its open line up to and
    // including its close line). False, the lines unchanged, when the section
    // is not there or is not closed (`aviso` then says which).
    static bool ReemplazaApartado(int n, std::vector<std::string>& lineas, const TClaseListado& listado,
                                  std::string* aviso = nullptr);
    // The label padded with points to 50 characters, ": ", the value's tab, the value and the ending.
    static std::string LineaDato(const std::string& etiqueta, const std::string& valor, const std::string& final);

private:
    const TTodaLaEstructura& estructura_;
    TTodosLosMateriales& materiales_;
    const TUnidades& unidades_;
    std::string carpetaTablas_;
    std::string nombre_;
    std::string proyectoListado_;  // the project title of the listing's own page headings
};

// The purlin check of one size as listing lines: the hall data, the governing
// combination's stress, the deflections and each failed limit, in the unit
// system shown. `serie` names the section table.
void ListaCorreas(TClaseListado& l, const TAccionesClimaticas& a, const TCARACTERISTICASMATERIAL& material,
                  const std::string& serie, const TamanoCorrea* tamano, const ResultadoCorreas& r,
                  const TUnidades& u);
