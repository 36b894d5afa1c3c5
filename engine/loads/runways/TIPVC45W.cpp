#include "engine/loads/runways/TIPVC45W.h"

#include "engine/impresion/IMPRESWI.h"

#include <cmath>

namespace motor {
namespace TIPVC45W {

using namespace VIGCAWIN;
using namespace TIPVC13W;
using namespace LISTADOSPORTICO;

PropiedadesL Propiedades(const PerfilI& p, int angulo) {
    const double codigo = kAngulos[static_cast<size_t>(angulo)];
    const double entero = std::floor(codigo + 1e-4);
    const double a = entero / 10, t = std::round(100 * (codigo - entero)) / 10;  // cm
    const double hw = p.h - 2 * p.tf;
    const double AI = 2 * p.tf * p.b + p.tw * hw;
    const double II = 2 * p.tf * p.b * std::pow((hw + p.tf) / 2, 2) + p.tw * hw * hw * hw / 12;
    const double AL = 2 * t * (2 * a - t);
    // For 75.08 this is 0.5 · 61.61 / 14.2 = 2.17 cm.
    const double e = 0.5 * (a * a + a * t - t * t) / (2 * a - t);  // centroid from the back of each leg
    PropiedadesL r;
    r.h = p.h;
    r.At = AI + AL;
    const double IL = (t * a / 12) * (a * a + t * t) + a * t * (std::pow(a / 2 - e, 2) + std::pow(e - t / 2, 2));
    r.B = p.b + 2 * a;
    const double ILz = 2 * (IL + (2 * a - t) * t * std::pow(p.b / 2 + a - e, 2));
    // The angles sit flush with the top face, so the neutral axis rises by z above mid-height. The
    // bottom fibre is then the farther one and Wi the smaller modulus.
    r.z = (p.h / 2 - e) * AL / r.At;
    Seccion& s = r.s;
    s.I = II + 2 * IL + AI * r.z * r.z + AL * std::pow(p.h / 2 - e - r.z, 2);
    s.Wi = s.I / (p.h / 2 + r.z);
    s.Ws = s.I / (p.h / 2 - r.z);
    s.Ss = AL * (p.h / 2 - e - r.z) + p.b * p.tf * (p.h / 2 - p.tf / 2 - r.z);
    s.Si = p.b * p.tf * (p.h / 2 - p.tf / 2 + r.z);
    // Only the top chord, flange plus angles, counts about the vertical axis. The angle backs face
    // outwards, which puts each centroid at b/2 + a − e from the web.
    s.Ic = ILz + p.tf * p.b * p.b * p.b / 12;
    s.Wc = 2 * s.Ic / r.B;
    s.Ac = AL + p.b * p.tf;
    s.tw = p.tw;
    s.yInf = p.h / 2 - p.tf + r.z;
    s.ySup = p.h / 2 - p.tf - r.z;
    return r;
}

// W is the best weight so far, in kg/m; 0.785 is the weight of 1 cm² of steel over one metre. Each
// row stops at its first passing angle, which is its lightest because kAngulos rises in area. Keep
// that order if the table changes, since both breaks depend on it.
std::optional<Eleccion> Busca(const Esfuerzos& E, float fy, int primera, int ultima) {
    std::optional<Eleccion> r;
    double W = 100000;
    for (int i = primera; i <= ultima; ++i) {
        const PerfilI p = Perfil(i);
        const double AI = 2 * p.tf * p.b + p.tw * (p.h - 2 * p.tf);
        if ((AI + 10) * 0.785 > W) continue;
        for (int k = 0; k < static_cast<int>(kAngulos.size()); ++k) {
            const PropiedadesL q = Propiedades(p, k);
            // The cheap deflection and bottom fibre tests come before the full stress check. The
            // factor 100000 turns t·m into kp·cm.
            if (q.s.I < E.Ireq() || 100000 * E.Mmax / q.s.Wi > fy) continue;
            if (q.At * 0.785 > W) break;
            if (!CompruebaTensiones(E, q.s, fy)) continue;
            W = q.At * 0.785;
            r = Eleccion{i, k, W};
            break;
        }
    }
    return r;
}

// 83.21 is listed as 84, and a whole 84.00 as 85.
double PesoListado(const Eleccion& x) { return std::floor(std::floor(100 * x.peso) / 100 + 1); }

namespace {

constexpr const char* kMensajes[2] = {"    NO EXISTE SECCION TABULADA CON DOBLE T PN + ANGULOS",
                                      "    NO EXISTE SECCION TABULADA CON DOBLE T PE + ANGULOS"};

void Titulo(ContextoTrabajo& c) {
    CabeceraPagina("XV -", 3, 3, 3, 11, 69);
    IMPRESWI::Grande();
    IMPRESWI::Tabula(4);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto("   VIGA CARRIL");
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto(" (Continuaci\xA2n)");
    Saltos(2);
    (void)c;
}

void Mensaje(ContextoTrabajo& c, int serie) {
    Titulo(c);
    Saltos(2);
    IMPRESWI::Media();
    IMPRESWI::ImprimeTexto(kMensajes[serie]);
    IMPRESWI::Pagina(false);
}

void Lista(ContextoTrabajo& c, const Etapa& e, DatosViga& d, const RegistroMaterial& material, const Esfuerzos& E,
           const Eleccion& x, float fy) {
    const PerfilI p = Perfil(x.seccion);
    const PropiedadesL q = Propiedades(p, x.angulo);
    // Passing T makes the check collect the largest stresses instead of stopping at a failure.
    Maximos T;
    CompruebaTensiones(E, q.s, fy, &T);
    // The limit L/N scaled by required over actual second moment: a 6 m span with N = 500 and a
    // ratio of 0.8 gives 0.96 cm.
    const double f = E.Ireq() / q.s.I * 100 * E.L / E.N;
    const double peso = PesoListado(x);
    const std::string designacion = std::string(x.seccion <= 14 ? "IPN" : "IPE") + Str(std::floor(10 * p.h + 0.01)) +
                                    " + ANG." + Str(kAngulos[static_cast<size_t>(x.angulo)]);
    Titulo(c);
    Saltos(2);
    IMPRESWI::Media();
    std::string descripcion = material.DESCRIPCION;
    descripcion.resize(kLargoDescripcionMaterial, ' ');
    IMPRESWI::ImprimeTexto("      CARACTERISTICAS VIGA SELECCIONADA:" + designacion + "  Material :" + descripcion);
    Saltos(3);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabs{16, 32, 48, 64, 80, 96};
    // Undoes Wc = 2·Ic/B to get back the chord's second moment.
    const double Icl = std::floor(q.s.Wc * q.B / 2);
    Fila(tabs, {"At(cm2)", "Ac(cm2)", "Ix(cm4)", "Iy,c(cm4)", "Ds(cm)", "Di(cm)"});
    Fila(tabs, {Str(std::nearbyint(q.At)), Str(std::nearbyint(q.s.Ac)), Str(std::floor(q.s.I)), Str(Icl),
                Str(std::floor(100 * (p.h / 2 - q.z)) / 100), Str(std::floor(100 * (p.h / 2 + q.z)) / 100)});
    IMPRESWI::SaltaLinea();
    Fila(tabs, {"Wmax(cm3)", "Wmin(cm3)", "Wc,t(cm3)", "Si(cm3)", "Ss(cm3)", "ii,c(cm)"});
    Fila(tabs, {Str(std::floor(q.s.Ws)), Str(std::floor(q.s.Wi)), Str(std::floor(q.s.Wc)), Str(std::floor(q.s.Si)),
                Str(std::floor(q.s.Ss)), Str(std::floor(10 * std::sqrt(Icl / q.s.Ac)) / 10)});
    IMPRESWI::SaltaLinea();
    IMPRESWI::Media();
    TextoEn(20, "   TENSIONES EN EL PRIMER VANO (" + e.UnidadTension() + ")");
    Saltos(2);
    IMPRESWI::Pequena();
    const std::array<int, 6> tabsT{20, 40, 55, 70, 85, 100};
    Fila(tabsT, {"SECCION", "TENS. 1", "TENS. 2", "TENS. 3", "TENS. 4", "TENS. 5"});
    IMPRESWI::SaltaLinea();
    FilasTensiones(tabsT, T, e.FactorTension(), true);
    Saltos(2);
    Leyenda("        ");
    IMPRESWI::SaltaLinea();
    IMPRESWI::Media();
    TextoEn(20, "FLECHA =" + Str(std::floor(100 * f) / 100) + "cm.");
    IMPRESWI::SaltaLinea();
    TextoEn(55, "PESO = " + Str(peso) + " kg/m");
    IMPRESWI::SaltaLinea();
    LineaMedicion(GuardaViga(c, d, static_cast<float>(peso), designacion), d);
    IMPRESWI::Pagina(false);
}

}  // namespace

std::string TIP45VC(ContextoTrabajo& c) {
    return EjecutaEtapaViga("TIP45VC", [&]() -> std::string {
        Etapa e = Inicia(c, "Vigas carril. Programa 8");
        DatosViga d = LeeDatosViga(c);
        const RegistroMaterial material = MaterialViga(c, d.Material());
        const float fy = material.LIMITEELASTICO;
        Valores celdas = Lee(c, FicheroTrabajo::VCDATOS1, 0, kCeldasVC, "TIP45VC");
        const std::string ultima = UltimaEtapa(celdas);
        celdas[64] = fy;
        const Esfuerzos E = LeeEsfuerzos(c, celdas, "TIP45VC");
        // Each series on its own: an IPE girder is sought even when no IPN passes.
        const std::optional<Eleccion> ipn = Busca(E, fy, 0, 14);
        if (!ipn) Mensaje(c, 0);
        else if (V(celdas, 74) == 1) Lista(c, e, d, material, E, *ipn, fy);
        const std::optional<Eleccion> ipe = Busca(E, fy, 15, 26);
        if (!ipe) Mensaje(c, 1);
        else if (V(celdas, 75) == 1) Lista(c, e, d, material, E, *ipe, fy);

        const bool armada = V(celdas, 76) == 1;
        // Cell 76 is left as it was, while the cells that asked for these two listings are cleared
        // before the record is written.
        celdas[74] = celdas[75] = celdas[36] = 0;
        Graba(c, FicheroTrabajo::VCDATOS1, 0, celdas, "TIP45VC");
        if (ultima == "TIPVC45") IMPRESWI::CierraApartado(kApartado);
        IMPRESWI::CierraImpresora();
        // TIPVC6 still reads VCDATOS1 and the first-span forces, so this return must stay ahead of
        // BorraFicherosVC.
        if (armada) return std::string("TIPVC6");
        BorraFicherosVC(c);
        return EtapaTrasViga(c);
    });
}

}  // namespace TIPVC45W
}  // namespace motor
