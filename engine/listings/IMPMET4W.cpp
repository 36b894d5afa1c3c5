// Chapter X of a spatial calculation: the envelopes of the bending moments,
// shears and axial force of every bar at 21 sections, two bars to a page.
#include "engine/listings/EtapasListadosEspaciales.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"

namespace motor::IMPMET4W {

using namespace LISTADOSPORTICO;
using namespace LISTADOSESPACIALES;

namespace {

constexpr int kSecciones = 21;
// Files in the order of the listing's columns; torsion is read but not listed.
constexpr FicheroTrabajo kFicheros[] = {FicheroTrabajo::MOMEN1Y, FicheroTrabajo::MOMEN1Z, FicheroTrabajo::CORTA1Y,
                                        FicheroTrabajo::CORTA1Z, FicheroTrabajo::AXILES, FicheroTrabajo::TORSORX};
// Titles run in pairs, maximum then minimum, and column k takes its values from file k / 2, so
// this order must follow kFicheros: k = 5, "Qmin.y", reads file 2, CORTA1Y.
constexpr const char* kTitulos[] = {"Mmax.y", "Mmin.y", "Mmax.z", "Mmin.z ", "Qmax.y",
                                    "Qmin.y", "Qmax.z", "Qmin.z", "AXmax.", "AXmin."};

// MarcaTitulo has to come right before the title text, because with title marks on it starts the
// page and writes the mark that the title follows.
void Cabecera(const Etapa& e, int pagina) {
    CabeceraPagina("X    -", pagina, FormaPagina::Plana, 0, 2, 2);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(10);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("       ENVOLVENTES (" + e.UnidadFuerza() + ",m" + e.UnidadFuerza() + ")");
    Saltos(1);
}

}  // namespace

std::string IMPMET4(ContextoTrabajo& c) {
    return EjecutaEtapa("IMPMET4", [&] {
        Etapa e = IniciaEtapa(c, "PROGRAMA 13", "a", true);
        const int barras = c.generales.Barras();
        if (e.opciones.Lista(11) && barras > 0) {
            std::vector<int16_t> marcas;
            // Only the returned bar number is used here, to hold back the page change after that
            // bar.
            const int ultima = COMUNMET::LeeBarraEnvolventesDoravex(c, marcas, 0);
            int pagina = 1, listadas = 0;
            Cabecera(e, pagina);
            for (int b = 0; b < barras; ++b) {
                RegistroBarra barra;
                COMMESUP::Leebarra(c, static_cast<int16_t>(b), barra);
                // Annulled bars are skipped before listadas grows, so the pages pair the bars
                // printed and not the bar numbers.
                if (barra.ANULA != 0) continue;
                Progreso(c, "IMPRIMIENDO ENVOLVENTES DE LA BARRA" + ServiciosShellListados::TextoNumero(b));
                ++listadas;
                // Record b + 1 of each file: 21 minima, then 21 maxima.
                std::array<std::array<float, 2 * kSecciones>, 6> r{};
                // Each bar takes 42 floats of 4 bytes, 168 bytes in every file, so bar 3 starts at
                // byte 504.
                for (size_t f = 0; f < 6; ++f)
                    LeeReales(c.Ruta(kFicheros[f]), static_cast<uint64_t>(b) * 4 * 2 * kSecciones, r[f], {"IMPMET4", b});
                IMPRESWI::Media();
                Saltos(1);
                TextoEn(17, "                           BARRA :" + ServiciosShellListados::TextoNumero(b));
                IMPRESWI::Pequena();
                Saltos(2);
                TextoEn(1, "SEC.");
                for (int k = 0; k < 10; ++k) TextoEn(13 + 9 * k, kTitulos[k]);
                Saltos(2);
                for (int s = 0; s < kSecciones; ++s) {
                    TextoEn(1, ServiciosShellListados::TextoNumero(s));
                    for (int k = 0; k < 10; ++k) {
                        const size_t f = static_cast<size_t>(k / 2);
                        // Even columns take the maxima in the second half of the record, odd ones
                        // the minima in the first: for s = 5, column 2 reads r[1][26] and column 3
                        // reads r[1][5].
                        const float v = r[f][static_cast<size_t>(k % 2 == 0 ? kSecciones + s : s)];
                        // One factor serves forces and moments alike, since the moments stay in
                        // metres.
                        NumeroEn(10 + 9 * k, "####0.00", v * e.FactorFuerza());
                    }
                    Saltos(1);
                }
                // With title marks on, Pagina(false) would do nothing, so neither the break nor a
                // new heading is made.
                if (b != ultima && listadas % 2 == 0 && !IMPRESWI::Entorno().marcasTitulo) {
                    IMPRESWI::Pagina(false);
                    Cabecera(e, ++pagina);
                }
            }
            IMPRESWI::Pagina(false);
        }
        // Runs also when the chapter was not asked for or there are no bars.
        IMPRESWI::CierraImpresora();
        return std::string("COSMET");
    });
}

}  // namespace motor::IMPMET4W
