// Stage "COSMET2": the one-line-per-bar table "COMPROBACION DE TENSIONES" of
// a spatial frame, from the rows of BREVE that the member check wrote.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"

namespace motor {

namespace COSMET2W {

// Stores one fixed-length BREVE record per bar and prints those records as a paged stress table.
// Recorre is the single description of the record, and the order and widths of its visits are the
// layout on disk, so the writer and the reader cannot drift apart. COSMET2 walks the bars by
// index, fetches each row with LeeBreve and shares a line count with Cabecera, which resets it on
// each new page. The rows must have been written with GrabaBreve before the listing runs.
template <class V, class R> requires EsRegistro<R, RegistroBreve> constexpr void Recorre(V& v, R& r) {
    v("BARRA", r.BARRA);
    v.Texto("SECCION", r.SECCION, 25);
    v.Texto("FORMULA", r.FORMULA, 80);
    v("ESBELTEZ", r.ESBELTEZ);
}
// Two 16-bit numbers and the two texts: 2 + 25 + 80 + 2 = 109 bytes. A changed width stops the
// build here instead of shifting every later bar in the file.
static_assert(LargoBinario<RegistroBreve>() == kLargoBreve);

// Records count from 1 and bars from 0, hence the + 1: bar 2 is record 3, at byte 2 x 109 = 218.
void GrabaBreve(const ContextoTrabajo& c, int16_t barra, const RegistroBreve& r) {
    GrabaRegistro(c.Ruta(FicheroTrabajo::BREVE), posicion::Registro(int64_t{barra} + 1, kLargoBreve, {"GrabaBreve"}), r,
                  {"GrabaBreve", barra});
}

RegistroBreve LeeBreve(const ContextoTrabajo& c, int16_t barra) {
    RegistroBreve r;
    LeeRegistro(c.Ruta(FicheroTrabajo::BREVE), posicion::Registro(int64_t{barra} + 1, kLargoBreve, {"LeeBreve"}),
                kLargoBreve, r, {"LeeBreve", barra});
    return r;
}

namespace {

void Cabecera(int pagina, int& lineas) {
    using namespace IMPRESWI;
    Media();
    Tabula(70);
    ImprimeTexto("XI -" + std::to_string(pagina));
    SaltaLinea();
    SaltaLinea();
    Pequena();
    Tabula(4);
    ImprimeTexto(Entorno().tituloProyecto);
    for (int k = 0; k < 3; ++k) SaltaLinea();
    Grande();
    Tabula(12);
    ImprimeTexto("COMPROBACION DE TENSIONES");
    SaltaLinea();
    SaltaLinea();
    Pequena();
    SaltaLinea();
    const std::pair<int16_t, const char*> cabezas[] = {{8, "bar."}, {14, "  Seccion"}, {40, "        Tension"}, {126, "Esb."}};
    for (const auto& [columna, texto] : cabezas) {
        Tabula(columna);
        ImprimeTexto(texto);
    }
    SaltaLinea();
    SaltaLinea();
    // Restarts the caller's count, so the page break in COSMET2 measures from here.
    lineas = 12;
}

}  // namespace

std::string COSMET2(ContextoTrabajo& c) {
    return LISTADOSPORTICO::EjecutaEtapa("COSMET2", [&]() -> std::string {
        LISTADOSPORTICO::Etapa etapa = LISTADOSPORTICO::IniciaEtapa(c, "PROGRAMA 14.2", "a");
        const int n0 = c.generales.Barras();
        int pagina = 1, lineas = 0;
        Cabecera(pagina, lineas);
        for (int i = 0; i < n0; ++i) {
            RegistroBarra b;
            COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
            // An annulled bar keeps its index, so later bars still find their own record.
            if (b.ANULA != 0) continue;
            const RegistroBreve r = LeeBreve(c, static_cast<int16_t>(i));
            IMPRESWI::Pequena();
            // Same columns as the headings in Cabecera; change both together. The widths fit: 14 +
            // 25 = 39 and 40 + 80 = 120, short of 126.
            const std::pair<int16_t, std::string> campos[] = {
                {8, std::to_string(r.BARRA)}, {14, r.SECCION}, {40, r.FORMULA}, {126, std::to_string(r.ESBELTEZ)}};
            for (const auto& [columna, texto] : campos) {
                IMPRESWI::Tabula(columna);
                IMPRESWI::ImprimeTexto(texto);
            }
            IMPRESWI::SaltaLinea();
            ++lineas;
            // Groups go by bar index, not by rows printed: the gap follows indexes 9, 19, 29.
            if ((i + 1) % 10 == 0) {
                IMPRESWI::SaltaLinea();
                ++lineas;
            }
            if (lineas > etapa.lineasPorPagina) {
                IMPRESWI::Pagina(false);
                Cabecera(++pagina, lineas);
            }
        }
        IMPRESWI::Pagina(false);
        IMPRESWI::CierraImpresora();
        return std::string("PLACMET");
    });
}

}  // namespace COSMET2W

void RegistraEtapasComprobacionEspacial(TablaEtapas& tabla) {
    tabla.Registra("COSMET", COSMETW::COSMET);
    tabla.Registra("COSMET2", COSMET2W::COSMET2);
    tabla.Registra("COSMETSEGUNDOORDEN", COMPSECW2::COMPSECSegundoOrdenEspacial);
}

}  // namespace motor
