// The completion of a calculation's listing: sections replaced between their
// brackets, a section left open kept whole, the purlin section of a CTE run
// against golden listings in t and in kN.
#include "generators/ListadosNave.h"

#include "generators/tests/NavesPrueba.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/Unidades.h"
#include "model/Utilidades.h"
#include "platform/base/tests/Entorno.h"
#include "tools/ClaseListado.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
const std::string kTablas = TABLAS_PROGRAMA "/";

std::string Datos(const std::string& nombre) { return pruebas::DatosPrueba(nombre).string(); }

std::string Lee(const std::string& ruta) {
    std::string b;
    LeeBytesFichero(ruta, b);
    return b;
}

// A golden comparison: on a mismatch the output is written beside the golden file.
void ComparaConReferencia(const std::string& obtenido, const std::string& referencia) {
    const std::string esperado = Lee(Datos(referencia));
    if (obtenido != esperado) {
        std::ofstream(fs::temp_directory_path() / (referencia + ".out"), std::ios::binary) << obtenido;
        ADD_FAILURE() << "difiere de " << referencia << "; obtenido en " << (fs::temp_directory_path() / referencia)
                      << ".out";
    }
}

TClaseListado Seccion(int n, const char* texto) {
    TClaseListado l;
    l.Lineas() = {"<ABRE_APARTADO_" + std::to_string(n) + ">", texto, "<CIERRA_APARTADO_" + std::to_string(n) + ">"};
    return l;
}

TEST(ListadosNave, ReemplazaApartadoEntreSusMarcas) {
    struct Caso {
        const char* que;
        std::vector<std::string> antes, despues;
        bool hecho;
        bool aviso;
    };
    const Caso casos[] = {
        {"reemplazado",
         {"a", "<ABRE_APARTADO_1>", "viejo", "<CIERRA_APARTADO_1>", "b"},
         {"a", "<ABRE_APARTADO_1>", "nuevo", "<CIERRA_APARTADO_1>", "b"},
         true,
         false},
        {"sin apartado", {"a", "<ABRE_APARTADO_14>", "x", "<CIERRA_APARTADO_14>"},
         {"a", "<ABRE_APARTADO_14>", "x", "<CIERRA_APARTADO_14>"}, false, false},
        // An open bracket without its close: the rest of the listing is kept, and the user told.
        {"sin cierre", {"a", "<ABRE_APARTADO_1>", "viejo", "<ABRE_APARTADO_14>", "resto"},
         {"a", "<ABRE_APARTADO_1>", "viejo", "<ABRE_APARTADO_14>", "resto"}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::string> l = c.antes;
        std::string aviso;
        EXPECT_EQ(TListados::ReemplazaApartado(1, l, Seccion(1, "nuevo"), &aviso), c.hecho);
        EXPECT_EQ(l, c.despues);
        EXPECT_EQ(!aviso.empty(), c.aviso) << aviso;
    }
    EXPECT_EQ(TListados::LineaDato("Número de nudos ", "5", "<LINEA>"),
              "Número de nudos " + std::string(34, '.') + ": <TABULA:52>5<LINEA>");
}

// The hall of the purlin hand check: IPE purlins (series 12) of S275 held by the roof.
void NaveCalculada(TTodaLaEstructura& e) {
    naves::PorticoDosAguas(e);
    e.DESCRIPCION = "Nave 20 x 6 m";
    e.Fecha = {5, 3, 2024};
    e.NUMERODETABLADEMATERIALGENERAL = 6;
    e.MODOCALCULO = 1;
    e.Y24 = 1;
    e.Y29 = 2;
    THipotesisCarga h;
    h.NUMERO = 1;
    h.AsignaDescripcion("Permanente");
    e.AnadeHipotesis(&h);
    TAccionesClimaticas& a = *e.AccionesClimaticas;
    naves::DatosNave(a);
    a.EXISTECORREA = true;
    a.PORTICOINICIALTIPOFINAL = 1;
    a.SEPARACIONCORREAS = 1.5f;
    // The ground snow as the code loads store it: 0.56 kN/m² of zone 4 at 660 m (Table E.2), 0.056 t/m²
    // (1 t = 10 kN), which both listings show as the table gives it.
    a.CARGANIEVE = 0.056f;
    a.MAYORPRESION = a.MAYORSUCCION = 0;
    a.CONCENTRADAMANTENIMIENTO = 0;
    a.TIPOSECCIONCORREAS = 12;
    a.MATERIALCORREAS = 6;  // S275 of the library
    a.TAMANOVALIDO = -1;
}

TEST(ListadosNave, CompletaElListadoTrasElCalculo) {
    TTodaLaEstructura e;
    NaveCalculada(e);
    TTodosLosMateriales m(1, kTablas);
    const TUnidades u(0);
    const fs::path carpeta = pruebas::CarpetaTemporal() / "completa";
    fs::create_directories(carpeta);
    const std::string kse = (carpeta / "nave.kse").string(), sim = (carpeta / "nave.sim").string();
    struct Caso {
        const char* que;
        int modo;
        bool correas;
        const char* referencia;
    };
    const Caso casos[] = {
        {"CTE: secciones 1 y 14", 1, true, "nave_cte.sim"},
        {"EA-95: la 14 queda como estaba", 0, true, "nave_ea95.sim"},
        {"sin acciones climáticas: la 14 desaparece", 2, false, "nave_sin_correas.sim"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        fs::copy_file(Datos("nave_motor.sim"), sim, fs::copy_options::overwrite_existing);
        e.MODOCALCULO = c.modo;
        e.AccionesClimaticas->EXISTECORREA = c.correas;
        TListados l(e, m, u, kTablas);
        EXPECT_EQ(l.CompletaListado(kse), "");
        ComparaConReferencia(Lee(sim), c.referencia);
        // Completing again gives the same file: the new sections keep their brackets.
        TListados(e, m, u, kTablas).CompletaListado(kse);
        ComparaConReferencia(Lee(sim), c.referencia);
    }
    // No listing: nothing is written.
    fs::remove(sim);
    EXPECT_EQ(TListados(e, m, u, kTablas).CompletaListado(kse), "");
    EXPECT_FALSE(fs::exists(sim));
    // A listing whose section 14 never closes is kept whole, and the user is told.
    const std::string roto = "<ABRE_APARTADO_14>\r\nresto del motor\r\n";
    GrabaFicheroSeguro(sim, roto);
    EXPECT_NE(TListados(e, m, u, kTablas).CompletaListado(kse).find("no est\xE1 cerrado"), std::string::npos);
    EXPECT_EQ(Lee(sim), roto);
}

// The page heading's project line names the project the window's title went
// to (the calculation project's TITULO); a TITULO the user keeps beside the
// structure names it instead, as the engine's own listing does.
TEST(ListadosNave, LaCabeceraNombraElProyecto) {
    TTodaLaEstructura e;
    NaveCalculada(e);
    e.MODOCALCULO = 1;
    TTodosLosMateriales m(1, kTablas);
    const TUnidades u(0);
    const fs::path carpeta = pruebas::CarpetaTemporal() / "cabecera";
    fs::create_directories(carpeta / "PROYEC20");
    DISPBBB d;
    d.SUBNUM = (carpeta / "PROYEC").string();
    d.Graba();
    GrabaFicheroSeguro((carpeta / "PROYEC20" / "TITULO").string(), "\"Nave de Le\xF3n\"\r\n");
    const std::string kse = (carpeta / "nave.kse").string(), sim = (carpeta / "nave.sim").string();
    const struct {
        bool alLado;
        const char* linea;
    } casos[] = {{false, "<ESTILO:3><TABULA:11>Proyecto :Nave de Le\xF3n<LINEA>"},
                 {true, "<ESTILO:3><TABULA:11>Proyecto :Obra junto a la estructura<LINEA>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alLado);
        if (c.alLado) GrabaFicheroSeguro((carpeta / "TITULO").string(), "\"Obra junto a la estructura\"\r\n");
        fs::copy_file(Datos("nave_motor.sim"), sim, fs::copy_options::overwrite_existing);
        ASSERT_EQ(TListados(e, m, u, kTablas).CompletaListado(kse), "");
        const std::string listado = Lee(sim);
        EXPECT_NE(listado.find(c.linea), std::string::npos) << listado.substr(0, 400);
        EXPECT_EQ(listado.find("Proyecto :<LINEA>"), std::string::npos);
    }
}

// The heading of the general data says what the engine's page headings of the
// same listing say: their project title and the whole year of the date.
TEST(ListadosNave, LaCabeceraDiceLoQueDiceElListado) {
    TTodaLaEstructura e;
    NaveCalculada(e);
    e.MODOCALCULO = 0;
    e.Fecha.FECHADIA = 1, e.Fecha.FECHAMES = 3, e.Fecha.FECHAANO = 2025;
    TTodosLosMateriales m(1, kTablas);
    const TUnidades u(0);
    const fs::path carpeta = pruebas::CarpetaTemporal() / "cabecera_listado";
    fs::create_directories(carpeta);
    DISPBBB d;
    d.SUBNUM = (carpeta / "PROYEC").string();  // no TITULO in the calculation project
    d.Graba();
    const std::string kse = (carpeta / "nave.kse").string(), sim = (carpeta / "nave.sim").string();
    GrabaFicheroSeguro(sim, "<ABRE_APARTADO_1>\r\n<CIERRA_APARTADO_1>\r\n"
                            "<ESTILO:2><TABULA:70>IX - 1<LINEA>\r\n<LINEA>\r\n"
                            "<ESTILO:3><TABULA:17>Proyecto :Nave de ensayo<LINEA>\r\n"
                            "Estructura :Nave   Fecha :1-3-2025<LINEA>\r\n");
    ASSERT_EQ(TListados(e, m, u, kTablas).CompletaListado(kse), "");
    const std::string listado = Lee(sim);
    const size_t fin = listado.find("<CIERRA_APARTADO_1>");
    ASSERT_NE(fin, std::string::npos);
    const std::string cabecera = listado.substr(0, fin);
    EXPECT_NE(cabecera.find("<TABULA:11>Proyecto :Nave de ensayo<LINEA>"), std::string::npos) << cabecera;
    EXPECT_NE(cabecera.find("   Fecha :1-3-2025<LINEA>"), std::string::npos) << cabecera;
}

TEST(ListadosNave, CorreasEnToneladasYEnKilonewtons) {
    TTodaLaEstructura e;
    NaveCalculada(e);
    TTodosLosMateriales m(1, kTablas);
    for (int sistema : {0, 1}) {
        SCOPED_TRACE(sistema);
        const TUnidades u(sistema);
        TListados l(e, m, u, kTablas);
        TClaseListado b;
        l.ListadoCorreas(b);
        std::string texto;
        for (const std::string& linea : b.Lineas()) texto += linea + "\r\n";
        ComparaConReferencia(texto, sistema == 0 ? "correas_t.sim" : "correas_kN.sim");
    }
}

}  // namespace
