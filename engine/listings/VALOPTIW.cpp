/*
 * Prints the cost appendix of a building's alternatives, one page for each number of frames that
 * has a type frame. Valoracion switches the context to frame 0, loads the alternatives and the
 * price table, turns row numbers into Fila records, and prints the total from TotalMiles followed
 * by a block for each kind of frame present. At the end it writes the general data, returns to the
 * caller's frame and reads that frame's data again, so the switch and the restore must stay
 * paired.
 */
#include "engine/listings/VALOPTIW.h"

#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/listings/MEDIPORW.h"
#include "engine/impresion/ServiciosShellListados.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/shell/VentanasMotor.h"

#include <cmath>

namespace motor::VALOPTIW {

namespace {

using namespace LISTADOSPORTICO;
using ServiciosShellListados::TextoNumero;

// Money in thousands of Euros, weights cut to two decimals.
long long Miles(double x) { return static_cast<long long>(std::trunc(x / 1000)); }
float Peso(double w) { return static_cast<float>(std::trunc(w * 100) / 100); }
// The cast picks the integer overload; where std::int64_t is not long long, the bare call could be
// ambiguous with the float one.
std::string Num(long long v) { return TextoNumero(static_cast<std::int64_t>(v)); }

// One row of the price table: W, Wc and Wv are weights in kg, F, S, C and V are prices in Euros,
// and K adds the prices alone.
struct Fila {
    double F, W, S, Wc, C, Wv, V;
    double K() const { return F + S + C + V; }
};

Fila DeTabla(const TablaPrecios& t, int f) {
    // Row 0 passes and is read even for a frame that is absent; Valoracion keeps it out of the
    // total and the blocks.
    if (f < 0 || f >= kFilasPrecios) throw ErrorMotor("VALOPTIM", CodigoError::FueraDeRango, 0, f);
    return {t[3][f], t[4][f], t[5][f], t[6][f], t[7][f], t[8][f], t[9][f]};
}

void Linea(const std::string& texto, int saltos) {
    IMPRESWI::ImprimeTexto(texto);
    Saltos(saltos);
}

void TituloPortico(const std::string& palabra, int f) {
    IMPRESWI::Media();
    Linea("     P\xA2rtico " + palabra + ":" + TextoNumero(f), 1);
    IMPRESWI::Pequena();
    IMPRESWI::SaltaLinea();
}

// Each amount is cut by itself, so the lines need not add up to the total: two prices of 1600
// print as 1 and 1, while their sum of 3200 prints as 3.
void BloqueUnico(const Fila& r, int f, const std::string& palabra) {
    TituloPortico(palabra, f);
    Linea("        Precio cimentaci\xA2n ....................................................... =" + Num(Miles(r.F)) + "  miles de Euros.", 2);
    Linea("        Peso P\xA2rtico =" + TextoNumero(Peso(r.W)) + " kg.", 1);
    Linea("        Precio P\xA2rtico ............................................................=" + Num(Miles(r.S)) + "  miles de Euros.", 2);
    Linea("        Peso Correas =" + TextoNumero(Peso(r.Wc)) + " kg.", 1);
    Linea("        Precio Correas ........................................................... =" + Num(Miles(r.C)) + "  miles de Euros.", 2);
    Linea("        Peso V.Carril=" + TextoNumero(Peso(r.Wv)) + " kg.", 1);
    Linea("        Precio V.Carril  ......................................................... =" + Num(Miles(r.V)) + "  miles de Euros.", 2);
    // The literal is split after \xA2 because the d of "dulo" is a hexadecimal digit and would be
    // taken into the escape.
    Linea("        Costo total M\xA2" "dulo " + palabra + "      ...........................................=" + Num(Miles(r.K())) + "  miles de Euros.", 1);
}

// The type frames: n = i − 2 of them, every line on that count.
void BloqueTipo(const Fila& r, int f, int n) {
    const std::string tipo = "Tipo   ";
    const std::string modulos = "(" + TextoNumero(n) + " m\xA2" "dulos)";
    TituloPortico(tipo, f);
    // The product is formed before the cut: 1500 Euros for 3 frames gives 4, where cutting first
    // would give 3.
    Linea("        Precio cimentaci\xA2n " + modulos + ".......................................... =" + Num(Miles(r.F * n)) + "  miles de Euros.", 2);
    Linea("        Peso P\xA2rticos =" + TextoNumero(Peso(r.W * n)) + " kg.", 1);
    Linea("        Precio P\xA2rticos (" + TextoNumero(n) + " unidades)  ...........................................=" + Num(Miles(r.S * n)) + "  miles de Euros.", 2);
    Linea("        Peso Correas =" + TextoNumero(Peso(r.Wc * n)) + " kg.", 1);
    Linea("        Precio Correas " + modulos + "     ......................................... =" + Num(Miles(r.C * n)) + "  miles de Euros.", 2);
    Linea("        Peso V.Carril=" + TextoNumero(Peso(r.Wv * n)) + " kg.", 1);
    Linea("        Precio V.Carril" + modulos + "     ......................................... =" + Num(Miles(r.V * n)) + "  miles de Euros.", 2);
    Linea("        Costo total de " + TextoNumero(n) + " m\xA2" "dulos de P\xA2rticos " + tipo + "  ...........................=" + Num(Miles(r.K() * n)) + " miles de Euros.", 1);
}

std::string Valoracion(ContextoTrabajo& c) {
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::LeePornumBBB(c);
    // The valuation reads and writes frame 0 only: the run's own frame comes
    // back at the end, for whatever the run does after this chain.
    const int16_t portico = c.numeroPortico;
    c.FijaExtensionPortico(0);
    COMMESUP::LEEDATOS1(c);
    MEDIPORW::AbreListado(c, "COSTOS GENERALES DE NAVE ");
    DatosPorticos alternativas;
    SIMPLIF::LeePorticos(c, alternativas);
    TablaPrecios precios{};
    SIMPLIF::LeePRECIOS(c, precios);
    const std::string titulo = FERRISWIN::LeetituloProyec(c, FERRISWIN::Disposicion().NUMPRO);
    c.generales.ES[2] = "valornaves ";
    int pagina = 0;
    // i is both the number of frames and the index of the alternative; a first value below 0 or
    // above kPorticos ends the loop before it is used as an index.
    for (int i = alternativas.PRIMERO; i <= alternativas.ULTIMO && i >= 0 && i <= kPorticos; ++i) {
        const int a = static_cast<int>(alternativas.VALORES[0][i]);
        const int t = static_cast<int>(alternativas.VALORES[1][i]);
        const int z = static_cast<int>(alternativas.VALORES[2][i]);
        // Skipped before the page number rises, so the appendix numbers have no gaps.
        if (t == 0) continue;
        const Fila ra = DeTabla(precios, a), rt = DeTabla(precios, t), rz = DeTabla(precios, z);
        const int n = std::max(i - 2, 0);
        IMPRESWI::Media();
        TextoEn(65, "Apendice -" + TextoNumero(++pagina));
        Saltos(2);
        IMPRESWI::Pequena();
        TextoEn(11, "PROYECTO : " + titulo);
        Saltos(3);
        IMPRESWI::Grande();
        TextoEn(12, "OPTIMIZACION:VALORACIONES");
        IMPRESWI::Pequena();
        IMPRESWI::ImprimeTexto("( x 1000 Euros)");
        IMPRESWI::SaltaLinea();
        Saltos(2);
        IMPRESWI::Media();
        const long long total = TotalMiles(a ? ra.K() : 0, rt.K(), z ? rz.K() : 0, i);
        Linea("          Propuesta:" + TextoNumero(i) + " Porticos      " + Num(total) + "  miles de Euros.", 1);
        IMPRESWI::Pequena();
        Saltos(2);
        if (a != 0) BloqueUnico(ra, a, "Inicial");
        if (z != 0) {
            Saltos(2);
            BloqueUnico(rz, z, "Final  ");
        }
        Saltos(2);
        BloqueTipo(rt, t, n);
        IMPRESWI::Pagina(false);
    }
    IMPRESWI::CierraImpresora();
    COMMESUP::GrabaDatos1(c);
    c.FijaExtensionPortico(portico);
    COMMESUP::LEEDATOS1(c);
    return std::string("MENU");
}

}  // namespace

long long TotalMiles(double inicial, double tipo, double final, int porticos) {
    // Each term is cut to whole Euros and only the sum to thousands: 1500.9 initial, 2000.6 type
    // and 1500 final with 5 frames give 1500 + 1500 + 6001 = 9001, so 9, though the blocks show 1,
    // 1 and 6. With two frames or fewer the type term is 0.
    const double suma = std::trunc(inicial) + std::trunc(final) + std::trunc(tipo * std::max(porticos - 2, 0));
    return static_cast<long long>(std::trunc(suma / 1000));
}

std::string VALOPTIM(ContextoTrabajo& c) { return EjecutaEtapa("VALOPTIM", [&] { return Valoracion(c); }); }

}  // namespace motor::VALOPTIW
