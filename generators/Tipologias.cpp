#include "generators/Tipologias.h"

#include "model/Estructura.h"
#include "platform/base/Notificacion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

TNudo* Nudo(TTodaLaEstructura& e, double x, double y, double z, int coaccion) {
    TNudo* n = e.AnadeNudo();
    n->NUMERO = e.TotalNudos() - 1;
    n->X = x;
    n->Y = y;
    n->Z = z;
    n->TIPOCOACCION = coaccion;
    return n;
}

// A bar from the template's data between nodes i and j (list positions);
// skipped with `aviso` (a beep when empty) when either is missing.
TBarra* Barra(TTodaLaEstructura& e, const TBarra& plantilla, int i, int j, const char* aviso = "") {
    TNudo* a = e.Nudo(i);
    TNudo* b = e.Nudo(j);
    if (!a || !b) {
        if (*aviso) plataforma::Notificacion().Muestra("", aviso, plataforma::TipoMensaje::Informacion);
        else plataforma::Pitido();
        return nullptr;
    }
    TBarra* barra = e.AnadeBarra(&plantilla);
    barra->NudoI = a;
    barra->NudoJ = b;
    barra->NUMERO = e.TotalBarras() - 1;
    return barra;
}

void Renumera(TTodaLaEstructura& e) {
    for (int i = 0; i < e.TotalNudos(); ++i) e.Nudo(i)->NUMERO = i;
    for (int i = 0; i < e.TotalBarras(); ++i) e.Barra(i)->NUMERO = i;
}

constexpr int kClasePilar = 1, kClaseViga = 2;
// Sway in the plane of the frames, braced across it.
constexpr int kTraslacional = 1, kIntraslacional = 2;

// What the engine needs of a generated structure besides its bars. Frames and
// buildings sway in their plane; beams, arches, trusses and towers are braced.
void DatosGenerales(int material, TTodaLaEstructura& e, bool traslacional) {
    e.NUMERODETABLADEMATERIALGENERAL = material != 0 ? material : kAceroS275;
    e.CLASEDESERVICIO = 1;
    e.MODOCALCULO = 1;  // the code's first order
    e.Y24 = traslacional ? kTraslacional : kIntraslacional;
    e.Y29 = kIntraslacional;
    // Data, results, envelopes and the member checks; not the footings (they
    // need data a generator cannot know), purlins, drawing, quantities,
    // buckling or dynamic analysis.
    e.ES4 = "SSSSSSSSSSSSNNNNNN";
    ValoresCimentacionPorDefecto(e.ValoresCalculoPrecio);
}

// A base plate and footing under each column that stands on a support, sized
// by the engine with the column as the pattern bar and a square footing, as
// the examples have them: listed when the user turns the plates and footings on.
void PlacasBajoPilares(TTodaLaEstructura& e) {
    constexpr int kBarraPatron = 1, kRelacionLargoAncho = 43, kDimensionaPlacaYZapata = 2;
    for (const auto& b : e.Barras) {
        if (b->CLASE != kClasePilar) continue;
        TNudo* base = b->NudoI->Y <= b->NudoJ->Y ? b->NudoI : b->NudoJ;
        if (base->TIPOCOACCION == kNudoLibre) continue;
        TPlacaZapata* z = e.AnadePlacaZapata();
        z->Nudo = base;
        z->Entero(PlacaNudo) = base->NUMERO;
        z->Entero(kBarraPatron) = b->NUMERO;
        z->Real(kRelacionLargoAncho) = 1;
        z->Entero(PlacaAutodimension) = kDimensionaPlacaYZapata;
    }
}

// A GL24h rectangle for a span L (m): depth L/25 up in 40 mm laminations, at least 320 mm.
void RectanguloMadera(double L, TBarra& b) {
    const double canto = std::max(320.0, 40.0 * std::ceil(L * 1000 / 25 / 40 - 1e-9));
    b.TIPO = 0;
    b.TAMANO = 0;
    b.CANTO = canto;
    b.ANCHO = canto > 800 ? 200 : 160;
}

// In GL24h every bar of a beam, arch, truss or tower is a rectangle sized from its own length.
void RectangulosMadera(int material, TTodaLaEstructura& e) {
    if (material != kMaderaGL24h) return;
    for (const auto& b : e.Barras) RectanguloMadera(b->Longitud(), *b);
}

bool EsApoyoFijo(int codigo) { return codigo == kEmpotramiento || codigo == kEmpotramientoEspacial; }

// The sway coefficients of the building's columns: β of each column from the
// distribution factors of its ends, Kc = I/L of the columns and Kb = 1.5·I/L
// of the beams meeting there (a beam of a sway frame bent in double curvature,
// DB SE-A table 6.5). `direccion` picks the beams of one direction: their
// projection on X (the frames) or on Z (the tie beams).
std::vector<double> BetasPilares(const TTodaLaEstructura& e, double Ic, double Ib, bool direccionZ) {
    std::vector<double> Kc(static_cast<size_t>(e.TotalNudos()), 0.0), Kb(Kc);
    auto indice = [&](const TNudo* n) { return static_cast<size_t>(n->NUMERO); };
    for (const auto& b : e.Barras) {
        const double L = b->Longitud();
        if (!(L > 0)) continue;
        if (b->CLASE == kClasePilar) {
            Kc[indice(b->NudoI)] += Ic / L;
            Kc[indice(b->NudoJ)] += Ic / L;
        } else if (b->CLASE == kClaseViga) {
            const double dz = std::fabs(b->NudoI->Z - b->NudoJ->Z), dx = std::fabs(b->NudoI->X - b->NudoJ->X);
            if ((direccionZ ? dz : dx) < 1e-6) continue;
            Kb[indice(b->NudoI)] += 1.5 * Ib / L;
            Kb[indice(b->NudoJ)] += 1.5 * Ib / L;
        }
    }
    auto eta = [&](const TNudo* n) {
        if (EsApoyoFijo(n->TIPOCOACCION)) return 0.0;
        const double c = Kc[indice(n)], suma = c + Kb[indice(n)];
        return suma > 0 ? c / suma : 1.0;
    };
    std::vector<double> beta(static_cast<size_t>(e.TotalBarras()), 0.0);
    for (int i = 0; i < e.TotalBarras(); ++i) {
        const TBarra* b = e.Barras[static_cast<size_t>(i)].get();
        if (b->CLASE == kClasePilar) beta[static_cast<size_t>(i)] = BetaTraslacional(eta(b->NudoI), eta(b->NudoJ));
    }
    return beta;
}

}  // namespace

// The footing and cost values the examples carry, so that turning the plates
// and footings on leaves nothing at 0 (the engine refuses a 0): concrete 250
// and reinforcement 5100 kp/cm², soil 2 kp/cm²; γc 1.5, γs 1.15, friction 0.5,
// actions 1.6, overturning and sliding 1.5; prices 12, 90, 1.1, 1.6, 1.6, 2.4.
// Each only where it is 0.
void ValoresCimentacionPorDefecto(TValoresCalculoPrecio& v) {
    const auto fija = [](float& x, float valor) {
        if (x == 0) x = valor;
    };
    fija(v.Resistencias.HORMIGON, 250), fija(v.Resistencias.ACERO, 5100), fija(v.Resistencias.TERRENO, 2);
    fija(v.Coeficientes.HORMIGON, 1.5f), fija(v.Coeficientes.ACERO, 1.15f), fija(v.Coeficientes.ROZAMIENTO, 0.5f);
    fija(v.Coeficientes.ACCIONES, 1.6f), fija(v.Coeficientes.VUELCO, 1.5f), fija(v.Coeficientes.DESLIZAMIENTO, 1.5f);
    fija(v.Precios.EXCAVACION, 12), fija(v.Precios.HORMIGON, 90), fija(v.Precios.ACERO, 1.1f);
    fija(v.Precios.PORTICO, 1.6f), fija(v.Precios.CORREAS, 1.6f), fija(v.Precios.VIGACARRIL, 2.4f);
}

double BetaTraslacional(double eta1, double eta2) {
    const double num = 1 - 0.2 * (eta1 + eta2) - 0.12 * eta1 * eta2;
    const double den = 1 - 0.8 * (eta1 + eta2) + 0.6 * eta1 * eta2;
    if (!(den > 1e-9)) return kBetaMecanismo;
    return std::min(kBetaMecanismo, std::sqrt(num / den));
}

// Gable frames: P = 2k + 3 points per span, the ridge at mid-span, rise f = L·p/200.
int GeneraPorticos(const TDatosTipologia& d, TTodaLaEstructura& e) {
    const int N = d.NumeroVanos;
    const double L = d.Luz, h = d.Altura;
    // The eaves heights divide by half the span: a frame without span or walls is refused.
    if (N < 1 || !(L > 0) || !(h > 0)) return 1;
    const int k = std::max(0, d.PilaresIntermedios / 2);
    const int P = 2 * k + 3;
    const double f = L * 0.5 * 0.01 * d.Pendiente, mitad = L / 2;

    e.Inicializa();
    for (int pasada = 0; pasada < 2; ++pasada)
        for (int j = 1; j <= N; ++j)
            for (int i = (j > 1 ? 1 : 0); i < P; ++i) {
                const double x = L * i / (P - 1), X = (j - 1) * L + x;
                if (pasada == 0) Nudo(e, X, 0, 0, kEmpotramiento);
                else if (i <= P / 2) Nudo(e, X, h + f * x / mitad, 0, kNudoLibre);
                else Nudo(e, X, h + (1 - (x - mitad) / mitad) * f, 0, kNudoLibre);
            }
    const int B = N * (P - 1) + 1;

    const bool madera = d.Material == kMaderaGL24h;
    TBarra pilar;
    pilar.CLASE = kClasePilar;
    pilar.GRUPO = 1;
    pilar.TIPO = d.TablaPilares;
    // A column fixed at its base whose top sways: β = 2 with no restraint at the
    // top, less with any; 2 holds whatever sections the user gives later.
    pilar.PEX = 2.0;
    pilar.PEY = 1.0;
    if (madera) RectanguloMadera(L, pilar);
    for (int s = 0; s < B; ++s) {
        const bool central = s % (P - 1) == (P - 1) / 2;
        if (central && d.PilarCentral != 1) continue;
        // Nothing in the model holds a column laterally between its base and the knee.
        if (TBarra* b = Barra(e, pilar, s, s + B)) b->VUELCO = static_cast<float>(b->Longitud());
    }
    TBarra jacena;
    jacena.CLASE = kClaseViga;
    jacena.GRUPO = 2;
    jacena.TIPO = d.TablaVigas;
    // DB SE 4.3.3.1: appearance under the quasi-permanent combination, l/300.
    jacena.PFLECHATOTAL = 300;
    // Between its nodes in the plane; across it and laterally between the purlins.
    jacena.PEX = jacena.PEY = 1.0;
    if (madera) RectanguloMadera(L, jacena);
    for (int j = 1; j <= N; ++j)
        for (int i = 0; i < P - 1; ++i) {
            const int a = B + (j - 1) * (P - 1) + i;
            if (TBarra* b = Barra(e, jacena, a, a + 1)) ArriostraConCorreas(*b, d.SeparacionCorreas);
        }

    // The ground points under the ridges when they carry no column.
    for (int i = 0; i < e.TotalNudos();)
        if (!e.NudoTieneBarras(e.Nudo(i))) e.BorraNudo(e.Nudo(i));
        else ++i;
    Renumera(e);
    DatosGenerales(d.Material, e, true);
    if (d.SeparacionCorreas > 0) e.AccionesClimaticas->SEPARACIONCORREAS = d.SeparacionCorreas;
    PlacasBajoPilares(e);
    return 0;
}

int GeneraReticula(const std::vector<double>& vanos, const std::vector<double>& alturas, const TDatosTipologia& d,
                   TTodaLaEstructura& e) {
    int resultado = 0;
    for (double v : vanos)
        if (!(v > 0)) resultado = 1;
    for (double v : alturas)
        if (!(v > 0)) resultado = 1;
    try {
        e.Inicializa();
        const int p = static_cast<int>(vanos.size()), q = static_cast<int>(alturas.size());
        double Y = 0;
        for (int j = 0; j <= q; ++j) {
            if (j > 0) Y += alturas[j - 1];
            double X = 0;
            for (int i = 0; i <= p; ++i) {
                if (i > 0) X += vanos[i - 1];
                Nudo(e, X, Y, 0, j == 0 ? kEmpotramiento : kNudoLibre);
            }
        }
        TBarra pilar;
        pilar.CLASE = kClasePilar;
        pilar.TIPO = d.TablaPilares;
        pilar.PEY = 1.0;
        for (int c = 0; c < (p + 1) * q; ++c) Barra(e, pilar, c, c + p + 1);
        TBarra viga;
        viga.CLASE = kClaseViga;
        viga.TIPO = d.TablaVigas;
        viga.PFLECHATOTAL = 400;
        viga.PEX = viga.PEY = 1.0;
        for (int u = 1; u <= q; ++u)
            for (int i = 1; i <= p; ++i) Barra(e, viga, u * (p + 1) + i - 1, u * (p + 1) + i);
        Renumera(e);
    } catch (const std::exception&) {
        resultado = 1;
    }
    return resultado;
}

int GeneraEdificio(const std::vector<double>& vanos, const std::vector<double>& alturas,
                   const std::vector<double>& distancias, TTodaLaEstructura& e, const TDatosTipologia& d) {
    e.Inicializa();
    int resultado = GeneraReticula(vanos, alturas, d, e);
    auto auxiliar = std::make_unique<TTodaLaEstructura>();
    double desplazamiento = 0;
    for (double distancia : distancias) {
        desplazamiento -= distancia;
        if (resultado != 0) break;
        resultado = GeneraReticula(vanos, alturas, d, *auxiliar);
        e.FusionaEstructura(*auxiliar, 0, 0, static_cast<float>(desplazamiento));
    }
    e.ESTRUCTURAESPACIAL = false;
    const bool espacial = !distancias.empty();
    if (espacial) {
        // A plane code read as six digits would free the ground nodes' translations.
        e.ConvierteAEspacial();
        TBarra atado;
        atado.CLASE = kClaseViga;
        atado.TIPO = d.TablaVigas;
        atado.PFLECHATOTAL = 400;
        atado.PEX = atado.PEY = 1.0;
        GeneraVigasAtado(e, atado);
    }
    Renumera(e);
    DatosGenerales(d.Material, e, true);
    // Columns and beams taken as equally stiff when the sections are not known.
    const double Ic = d.InerciaPilares > 0 ? d.InerciaPilares : 1.0;
    const double Ib = d.InerciaVigas > 0 ? d.InerciaVigas : 1.0;
    const double Icy = d.InerciaPilaresDebil > 0 ? d.InerciaPilaresDebil : Ic;
    const std::vector<double> enPlano = BetasPilares(e, Ic, Ib, false);
    const std::vector<double> transversal = espacial ? BetasPilares(e, Icy, Ib, true) : enPlano;
    for (int i = 0; i < e.TotalBarras(); ++i) {
        TBarra* b = e.Barra(i);
        if (b->CLASE != kClasePilar) continue;
        const auto k = static_cast<size_t>(i);
        // Spatial, the axes of a column are not tied to the frames: both ways the larger β.
        if (espacial) b->PEX = b->PEY = BetaEnCentesimas(std::max(enPlano[k], transversal[k]));
        else b->PEX = BetaEnCentesimas(enPlano[k]);
    }
    return resultado;
}

void GeneraVigasAtado(TTodaLaEstructura& e, const TBarra& plantilla) {
    std::vector<double> niveles;
    for (const auto& n : e.Nudos)
        if (std::find(niveles.begin(), niveles.end(), n->Z) == niveles.end()) niveles.push_back(n->Z);
    std::sort(niveles.begin(), niveles.end());
    for (size_t k = 1; k < niveles.size(); ++k) {
        const int total = e.TotalNudos();
        for (int i = 0; i < total; ++i) {
            TNudo* n = e.Nudo(i);
            if (n->Z != niveles[k] || n->TIPOCOACCION != kNudoLibre) continue;
            TNudo* cercano = nullptr;
            double menor = 1e20;
            for (int j = 0; j < total; ++j) {
                TNudo* m = e.Nudo(j);
                if (m->Z != niveles[k - 1]) continue;
                const double dist = n->Distancia(*m);
                if (dist < menor) {
                    menor = dist;
                    cercano = m;
                }
            }
            if (!cercano) continue;
            TBarra* b = e.AnadeBarra(&plantilla);
            b->NudoI = n;
            b->NudoJ = cercano;
            b->NUMERO = e.TotalBarras() - 1;
        }
    }
}

// The arch: the circle through both ends with rise f over the chord S,
// R = (f + a²/f)/2 with a = S/2, centre (a, f − R).
int GeneraVigaContinua(const std::vector<double>& tramos, const TDatosTipologia& d, TTodaLaEstructura& e) {
    int resultado = 0;
    for (double l : tramos)
        if (!(l > 0)) resultado = 1;
    try {
        e.Inicializa();
        const int n = static_cast<int>(tramos.size());
        double X = 0;
        for (int i = 0; i <= n; ++i) {
            if (i > 0) X += tramos[i - 1];
            Nudo(e, X, 0, 0, i == 0 ? kArticulacion : kDeslizaderaHorizontal);
        }
        TBarra viga;
        viga.CLASE = kClaseViga;
        viga.TIPO = d.TablaVigaContinua;
        for (int i = 0; i < n; ++i) Barra(e, viga, i, i + 1);
        const double f = d.Altura;
        // Above half the chord the circle's centre lies above the ends, which
        // would rise off their supports: a mechanism, not an arch.
        if (f > X / 2 && n > 0 && X > 0) {
            plataforma::Notificacion().Muestra(
                "", "Error en la generación del arco: la flecha no puede ser mayor que la mitad de la luz.",
                plataforma::TipoMensaje::Informacion);
            return 1;
        }
        if (f > 0 && n > 0 && X > 0) {
            const double a = X / 2, R = (f + a * a / f) / 2, yc = -(R - f);
            for (const auto& nudo : e.Nudos) {
                const double dx = nudo->X - a;
                if (std::fabs(dx) > R) {
                    plataforma::Notificacion().Muestra("", "Error en la generación del arco",
                                                      plataforma::TipoMensaje::Informacion);
                    continue;
                }
                nudo->Y = yc + std::sqrt(R * R - dx * dx);
                if (std::fabs(nudo->Y) >= 0.001) nudo->TIPOCOACCION = kNudoLibre;
            }
        }
        // An arch buckles as a whole: its developed length S between the
        // supports, in and out of its plane and for lateral-torsional buckling,
        // each bar taking β = S / its length. Its bars are compressed members
        // (class 1: the steel check gives a beam's class no flexural buckling).
        // A beam: each span between its supports, which hold it laterally.
        double S = 0;
        for (const auto& b : e.Barras) S += b->Longitud();
        const bool arco = f > 0;
        for (const auto& b : e.Barras) {
            const double L = b->Longitud();
            if (!(L > 0)) continue;
            if (arco) b->CLASE = kClasePilar;
            b->PEX = b->PEY = arco ? S / L : 1.0;
            b->VUELCO = static_cast<float>(arco ? S : L);
        }
        RectangulosMadera(d.Material, e);
        DatosGenerales(d.Material, e, false);
    } catch (const std::exception&) {
        resultado = 1;
    }
    return resultado;
}

int GeneraCelosia(const TDatosTipologia& d, TTodaLaEstructura& e) {
    const int n = d.NumeroVanos;
    const double L = d.Luz, H = d.Altura;
    if (!(L > 0) || !(H > 0) || n < 2 || n % 2 != 0) return 1;
    const auto tipo = static_cast<TipoCelosia>(d.TipoCelosia);
    const bool warren = tipo == TipoCelosia::Warren || tipo == TipoCelosia::WarrenSinMontantes;
    const int w = d.Articulada == 1 ? 3 : 0;

    e.Inicializa();
    for (int i = 0; i <= n; ++i)
        Nudo(e, L * i / n, 0, 0, i == 0 ? kArticulacion : i == n ? kDeslizaderaHorizontal : kNudoLibre);
    const int superiores = warren ? 2 * n : n;
    for (int i = 0; i <= superiores; ++i) Nudo(e, L * i / superiores, H, 0, kNudoLibre);
    auto top = [n](int t) { return n + 1 + t; };

    const char* errorCordon = warren ? "Error en la generación de la celosía -VI" : "Error en la generación de la celosía";
    TBarra inferior;
    inferior.CLASE = 5;
    inferior.GRUPO = 1;
    inferior.TIPO = d.TablaCordones;
    inferior.PEX = 1.0;
    for (int i = 0; i < n; ++i)
        if (TBarra* b = Barra(e, inferior, i, i + 1, errorCordon)) b->PEY = d.PandeoInferior / b->Longitud();
    TBarra superior;
    superior.Copia(inferior);
    superior.CLASE = 4;
    superior.GRUPO = 2;
    const char* errorSuperior = warren ? "Error en la generación de la celosía -VII" : errorCordon;
    for (int t = 0; t < superiores; ++t)
        if (TBarra* b = Barra(e, superior, top(t), top(t + 1), errorSuperior)) b->PEY = d.PandeoSuperior / b->Longitud();

    TBarra montante;
    montante.CLASE = 3;
    montante.GRUPO = 3;
    montante.TIPO = d.TablaMontantes;
    montante.ARTICULACION = w;
    montante.PEX = montante.PEY = 1.0;
    for (int i = 0; i <= n; ++i) {
        if (!warren) Barra(e, montante, i, top(i), "Error en la generación de la celosía -II");
        else if (tipo == TipoCelosia::Warren || i == 0 || i == n)
            Barra(e, montante, i, top(2 * i), "Error en la generación de la celosía -VIII");
    }

    TBarra diagonal;
    diagonal.Copia(montante);
    diagonal.TIPO = d.TablaDiagonales;
    switch (tipo) {
    case TipoCelosia::Pratt:
        diagonal.GRUPO = 4;
        for (int i = 1; i <= n - 1; ++i) {
            Barra(e, diagonal, i, top(i <= n / 2 ? i - 1 : i + 1), "");
            if (i == n / 2) Barra(e, diagonal, i, top(i + 1), "");
        }
        break;
    case TipoCelosia::Howe:
        for (int i = 0; i <= n; ++i)
            if (i != n / 2)
                Barra(e, diagonal, i, top(i < n / 2 ? i + 1 : i - 1), "Error en la generación de la celosía -IV");
        break;
    case TipoCelosia::Warren:
    case TipoCelosia::WarrenSinMontantes:
        diagonal.GRUPO = 4;
        for (int i = 0; i <= n; ++i) {
            if (i > 0) Barra(e, diagonal, i, top(2 * i - 1), "Error en la generación de la celosía -IX");
            if (i < n) Barra(e, diagonal, i, top(2 * i + 1), "Error en la generación de la celosía -X");
        }
        break;
    case TipoCelosia::CruzSanAndres:
        for (int i = 0; i < n; ++i) {
            Barra(e, diagonal, i, top(i + 1), "Error en la generación de la celosía -V");
            Barra(e, diagonal, i + 1, top(i), "Error en la generación de la celosía -V");
        }
        break;
    }
    RectangulosMadera(d.Material, e);
    DatosGenerales(d.Material, e, false);
    return 0;
}

int TTorre::Genera(int n, int tabla, int arriostramiento, float H, float Ws, float Ls, float Wb, float Lb,
                   int material) {
    if (n <= 0) return 1;
    TTodaLaEstructura& e = estructura_;
    const double dx = (Lb - Ls) * 0.5 / n, dz = (Wb - Ws) * 0.5 / n, h = static_cast<double>(H) / n;
    e.Inicializa();
    e.ESTRUCTURAESPACIAL = true;
    struct P {
        double x, y, z;
        int i;
    };
    auto nuevo = [&](double x, double y, double z, int coaccion) {
        return P{x, y, z, Nudo(e, x, y, z, coaccion)->NUMERO};
    };
    P A = nuevo(0, 0, 0, kEmpotramientoEspacial), B = nuevo(Lb, 0, 0, kEmpotramientoEspacial),
      C = nuevo(Lb, 0, Wb, kEmpotramientoEspacial), D = nuevo(0, 0, Wb, kEmpotramientoEspacial);
    TBarra plantilla;
    plantilla.TIPO = tabla;
    plantilla.TAMANO = 0;
    // Legs between rings, ring bars and diagonals between their ends (crossing
    // diagonals are not joined where they cross): β = 1 both ways.
    plantilla.PEX = plantilla.PEY = 1.0;
    auto barra = [&](const P& a, const P& b) { Barra(e, plantilla, a.i, b.i); };
    for (int k = 1; k <= n; ++k) {
        const P A2 = nuevo(A.x + dx, A.y + h, A.z + dz, kNudoLibre), B2 = nuevo(B.x - dx, B.y + h, B.z + dz, kNudoLibre),
                C2 = nuevo(C.x - dx, C.y + h, C.z - dz, kNudoLibre), D2 = nuevo(D.x + dx, D.y + h, D.z - dz, kNudoLibre);
        if (arriostramiento == 2) {
            auto medio = [&](const P& a, const P& b) { return nuevo((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2, kNudoLibre); };
            const P M1 = medio(A2, B2), M2 = medio(B2, C2), M3 = medio(C2, D2), M4 = medio(D2, A2);
            barra(A2, M1), barra(B2, M1), barra(B2, M2), barra(C2, M2);
            barra(C2, M3), barra(D2, M3), barra(D2, M4), barra(A2, M4);
            barra(A, A2), barra(B, B2), barra(C, C2), barra(D, D2);
            barra(A, M1), barra(B, M1), barra(B, M2), barra(C, M2);
            barra(C, M3), barra(D, M3), barra(D, M4), barra(A, M4);
        } else {
            barra(A2, B2), barra(B2, C2), barra(C2, D2), barra(D2, A2);
            barra(A, A2), barra(B, B2), barra(C, C2), barra(D, D2);
            barra(A, B2), barra(B, A2), barra(B, C2), barra(C, B2);
            barra(C, D2), barra(D, C2), barra(D, A2), barra(D2, A);
        }
        A = A2, B = B2, C = C2, D = D2;
    }
    RectangulosMadera(material, e);
    DatosGenerales(material, e, false);
    return 0;
}
