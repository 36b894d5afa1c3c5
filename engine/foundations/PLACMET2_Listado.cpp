// The listing block of one supported node in chapter "BASAS DE PILARES".
#include "engine/foundations/PLACMET2_Placas.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace motor::PLACMET2 {

namespace {

using namespace IMPRESWI;

// The column where the next character of the line goes: a column that the line
// has passed already keeps the line whole with one blank, as the value columns
// move with the width of the formula texts.
int siguiente = 1;

// Ends the printed line and puts the shared column counter back to 1. Breaking a line with
// SaltaLinea directly would leave `siguiente` at the old column, and En would take later columns
// for already passed.
void Salta() {
    SaltaLinea();
    siguiente = 1;
}

// Columns below 1 count as 1, so En(0, ...) starts at the left edge. With `siguiente` at 31,
// En(20, "x") prints a blank and then the x and leaves the counter at 33, while En(40, "x")
// tabulates and leaves it at 41.
void En(int columna, const std::string& texto) {
    const int c = std::max(columna, 1);
    if (c >= siguiente) {
        Tabula(static_cast<int16_t>(c));
        siguiente = c;
    } else if (siguiente > 1) {
        ImprimeTexto(" ");
        ++siguiente;
    }
    ImprimeTexto(texto);
    siguiente += static_cast<int>(texto.size());
}

// The results arrive as texts, so they are turned back into numbers here before they are scaled or
// compared with limits.
double Numero(std::string texto) { return MENU1::ConvierteANumero(texto); }

// The failure texts of the verdict, in the order of their bits.
constexpr std::pair<int, const char*> kTextosFallo[] = {
    {kFalloPlaca, " Tensión excesiva en la placa base."},
    {kFalloAnclajes, " Tensión excesiva en los anclajes."},
    {kFalloCartela, " Tensión excesiva en la cartela."},
    {kFalloNucleo, " Tensión excesiva en el núcleo del tornillo."},
};
// The bits that make a plate invalid, 1 + 2 + 4 + 8 + 32 = 47. The out-of-plane bit counts here
// but has no entry in kTextosFallo, as its wording comes from Mensaje. A new failure bit must be
// added here to affect PlacaValida.
constexpr int kBitsVeredicto = kFalloPlaca | kFalloAnclajes | kFalloCartela | kFalloNucleo | kFalloFueraDePlano;

constexpr char kMarca[] = "      ########## ";

// Combination indices count from 0 and are printed from 1, so index 0 reads "1".
std::string Combinacion(int c) { return Recortado(static_cast<float>(c + 1)); }
std::string Entero(double x) { return S(static_cast<float>(std::trunc(x))); }
// A strength or limit beside its stress, cut to three significant digits at least (2523 kp/cm²,
// 22.5 N/mm², not 22).
std::string Limite(double x) {
    // The scale sets the decimals by size: 2523.7 gives 2523, 22.56 gives 22.5 and 7.256 gives
    // 7.25. Cutting instead of rounding keeps a positive limit from being shown above its real
    // value.
    const double escala = std::fabs(x) >= 100 ? 1 : std::fabs(x) >= 10 ? 10 : 100;
    return S(static_cast<float>(std::trunc(x * escala) / escala));
}

// The message of a block, "" when the full block is written.
std::string Mensaje(const BloqueListado& b, const RegistroPlacaZapata& r, bool valida, bool espacial) {
    // The order of the tests below is a priority, since a later one overwrites `m`: out-of-plane
    // forces win over a plate not found, which wins over a bad position. A `motivo` bypasses them.
    // The position and out-of-plane texts do not depend on the option.
    const bool elegida = r.OPCIONPLACAZAPATA == 2;
    if (!b.motivo.empty()) return kMarca + b.motivo;
    std::string m;
    if (!valida && elegida) m = std::string(kMarca) + "No se encuentra placa";
    if (b.posicionMala)
        m = std::string(kMarca) + "La posición de la placa no es adecuada. " +
            (espacial ? "Gírela 90 grados o hágala menos alargada." : "Aplique el programa espacial.");
    if (!b.encontrada && elegida) m = std::string(kMarca) + "No se encuentra placa.";
    if (b.fallos & kFalloFueraDePlano)
        m = std::string(kMarca) + "Placa articulada con esfuerzos transversales. No es posible el cálculo";
    return m;
}

void Dimensiones(const BloqueListado& b, const RegistroPlacaZapata& r) {
    const TextosResultado& t = b.resultados;
    Media();
    En(0, r.BPOPLACA != 0 ? "DIMENSIONES Y CARACTERISTICAS DE ANCLAJES- COMPROBACION- :"
                          : "DIMENSIONES SELECCIONADAS Y CARACTERISTICAS DE ANCLAJES :");
    Salta();
    Salta();
    Pequena();
    En(5, "PLACA BASE               " + t[0] + "x" + t[1] + "x" + t[2] + "mm.");
    Salta();
    const int D = static_cast<int>(r.DESPLAZAPLACA);
    if (!b.articulada && (D == -1 || D == 1)) {
        // The offset in mm is half the plate length (L in cm, times 5) less the 100 mm short
        // overhang and half the column depth. With L = 60 and hc = 300 it is 300 − 100 − 150 = 50
        // mm.
        En(1, std::string(D == -1 ? "  desplazada -" : "  desplazada +") + Recortado(5 * b.L - 100 - b.hc / 2) +
                  " mm. en su eje y-y respecto al pilar.");
        Salta();
    }
    if (b.articulada) {
        const float m = r.BULON;  // pin diameter, mm
        const std::string diametro = Entero(11.0 * m);
        En(5, "PASADOR         " + std::string("          è de") + S(m) + " mm." + " DE CALIDAD A 4t");
        Salta();
        En(5, "CARTELAS INFERIORES(Art.)" + std::string(" 4 CARTELAS SEMICIRCULARES DE") + diametro + " mm." +
                  " de diametro y " + S(10 * r.ESPESORCARTELASPLACABASEARTICULADA) + " mm. de espesor");
        Salta();
        En(5, "CARTELAS SUPERIORES(Art.)" + std::string(" 2 CARTELAS SEMICIRCULARES DE") + diametro + " mm." +
                  " de diametro y " + S(10 * r.ESPESORCARTELASPILARARTICULADO) + " mm.,prolongadas " +
                  Entero(r.ALTURACARTELA) + " mm.");
        Salta();
        if (r.MODELOPLACA == 2) {
            En(5, "CARTELAS LONGITUDINALES  " + t[17] + "x" + t[1] + "x" + t[16] + "       mm.");
            Salta();
        }
    } else {
        En(5, "CARTELAS                 " + t[3] + "x" + t[1] + "x" + t[4] + "mm.");
        Salta();
    }
    En(5, "ANCLAJES PRINCIPALES     " + S(r.NRAOPLACA) + " è " + Recortado(r.DIAMOPLACA) + " de " +
              Recortado(r.LANCOPLACA) + " mm. en cada paramento.");
    Salta();
    if (r.NRTOPLACA != 0) {
        En(5, "ANCLAJES TRANSVERSALES   " + S(r.NRTOPLACA) + " è " + Recortado(r.DIAMOTPLACA) + " de " +
                  Recortado(r.LANCOTPLACA) + " mm. en cada paramento.");
        Salta();
    }
}

void Tensiones(const BloqueListado& b, const UnidadesPlaca& u) {
    const TextosResultado& t = b.resultados;
    const float f = u.factorTension;
    const std::string& U = u.unidadTension;
    const int w = b.anchoTextos, c = 8;  // the stress columns stand 8 further right than the heading
    Salta();
    Media();
    En(0, "TENSIONES PONDERADAS MAXIMAS DE CALCULO :");
    Salta();
    Salta();
    Pequena();
    // Result 10 is in t/m², ten times its value in kp/cm², hence the divisions by 10 below. Result
    // 11 is already in kp/cm² and result 12 is an index without unit.
    const double r10 = Numero(t[10]), r11 = Numero(t[11]), r12 = Numero(t[12]);
    if (b.articulada) {
        En(5, "åh(" + Combinacion(b.combinacionSigmaH) + ")=" + b.textoSigmaH + " =");
        // Here the rounding comes after the unit factor, while the other branch rounds in kp/cm²
        // and then multiplies. With r10 = 1234 and a factor of 1 both print 123.
        En(w + c + 14, S(RedondeaPar(static_cast<float>(f * r10 / 10))));
        En(w + c + 19, " " + U + ";");
        Salta();
        En(5, "åp(" + Combinacion(b.combinacionSigmaP) + ")=" + b.textoSigmaP + " =");
        En(w + c + 12, S(RedondeaPar(static_cast<float>(f * r11))));
        En(w + c + 19, " " + U + ";");
        Salta();
        Pequena();
        En(5, "Indice de agotamiento a la tracción de la rosca del anclaje (" + Combinacion(b.combinacionAnclaje) + ") =" +
                  TextoImpresion(r12, 15));
        Salta();
    } else {
        En(5, "åh(" + Combinacion(b.combinacionSigmaH) + ")=" + b.textoSigmaH + " =");
        En(w + c + 14, S(f * RedondeaPar(static_cast<float>(r10 / 10))) + " " + U);
        Salta();
        En(w + c - 4, "(Res. Portante = " + Limite(f * b.resistenciaPortante / 10) + " " + U + ")");
        Salta();
        En(5, "åp(" + Combinacion(b.combinacionSigmaP) + ")=" + b.textoSigmaP + " =");
        En(w + c + 12, S(Redondea(static_cast<float>(r11)) * f) + " " + U);
        Salta();
        En(w + c + 1, "(límite = " + Limite(f * b.limiteAcero) + " " + U + ")");
        Salta();
        Pequena();
        En(5, "Indice tracción anclaje (" + Combinacion(b.combinacionAnclaje) + ") = " +
                  FormateaConMascara("0.00", static_cast<float>(r12)));
        Salta();
        Pequena();
        // The stiffener stress that governs: bending (σ) or shear (τ), against its own limit.
        En(5, std::string(b.cartelaCortante ? "çcartela.(1) = " : "åfcartela.(1) = ") + S(Redondea(b.tensionCartela) * f) + " " + U);
        En(w + c + 1, "(límite = " + Limite(f * b.limiteCartela) + " " + U + ")");
        Salta();
    }
    Pequena();
    En(6, "Long. anclaje EC-3 = " + Recortado(Redondea(10 * b.longitudAnclaje)) + " mm.");
    En(w + c - 15, "(Tens. Adherencia EC-3 = " + S(Redondea(100 * f * b.adherencia) / 100) + " " + U + ")");
    Salta();
    if (b.articulada) {
        En(5, "Aplastamiento cartelas-pilar =" + b.textosArticulada[0]);
        Salta();
        En(5, "Aplastamiento cartelas-placa =" + b.textosArticulada[1]);
        Salta();
        En(5, "Comprobación bulón           =" + b.textosArticulada[2]);
        Salta();
    }
}

}  // namespace

// Failure bits decide first, then a plate without check is valid if it was found, and a checked
// one is compared with its limits. A value equal to its limit passes. The comparison uses the
// engine's own units, before the listing's factor. The stiffener stress is not compared here, so
// its failure has to arrive as its bit.
bool PlacaValida(const BloqueListado& b) {
    if ((b.fallos & kBitsVeredicto) != 0) return false;
    if (!b.comprobada) return b.encontrada;
    return !(Numero(b.resultados[11]) > b.limiteAcero || Numero(b.resultados[10]) > b.resistenciaPortante ||
             Numero(b.resultados[12]) > b.limiteAnclaje);
}

void ImpresionesPlacmet2(const BloqueListado& b, const RegistroPlacaZapata& r, const UnidadesPlaca& u, bool espacial,
                         bool ultimo, ContadoresListado& k) {
    // The counter keeps its value between calls, so each block starts it afresh.
    siguiente = 1;
    const bool valida = PlacaValida(b);
    const std::string mensaje = Mensaje(b, r, valida, espacial);
    Salta();
    Salta();
    Grande();
    En(1, "          NUDO  :" + S(static_cast<float>(b.nudo)));
    Salta();
    Media();
    Salta();
    // A support left without check, or a chosen plate that does not pass, shows only its message.
    if (!b.comprobada || (!mensaje.empty() && r.OPCIONPLACAZAPATA == 2)) {
        Salta();
        Grande();
        En(6, mensaje.empty() ? std::string(kMarca) + "No se encuentra placa." : mensaje);
        Salta();
    } else {
        Dimensiones(b, r);
        Tensiones(b, u);
        // An invalid plate gets here only when OPCIONPLACAZAPATA is not 2, because Mensaje gives a
        // chosen one a text and the branch above takes it. The block then keeps its dimensions and
        // stresses and ends with the warning.
        if (!valida) {
            std::string exceso;
            for (const auto& [bit, texto] : kTextosFallo)
                if (b.fallos & bit) exceso += texto;
            Grande();
            Salta();
            En(5, "########## Atención: La placa no vale.");
            Salta();
            En(5, exceso);
            Salta();
        }
    }
    // The counter rises before the test. From its initial 1 it reaches 3 with the second block and
    // 6 with the fifth, so the first page closes after two blocks and later ones after three,
    // unless the last support closes one sooner.
    ++k.bloque;
    if (ultimo || k.bloque % 3 == 0) {
        ++k.pagina;
        Pagina(false);
        siguiente = 1;
    }
}

}  // namespace motor::PLACMET2
