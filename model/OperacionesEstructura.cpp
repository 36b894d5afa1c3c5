// Operations on a whole structure: plane to spatial, combinations to load
// cases, percentage positions, merging, node merging, bar division,
// renumbering, turning about Y, geometric queries and the two result lists.
#include <algorithm>
#include <cmath>
#include <charconv>

#include "model/geometria/EscritorDXF.h"
#include "model/geometria/CargasViento.h"
#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Geometria.h"
#include "platform/base/FormatoNumero.h"

// ------------------------------------------------------- plane to spatial

namespace {
// Restraint codes of a plane frame (X Y giro) and their spatial equivalents (X Y Z MX MY MZ).
constexpr struct {
    int plano, espacial;
} CoaccionEspacial[] = {
    {10, 11000}, {11, 11111}, {100, 101000}, {101, 101111}, {110, 111100}, {111, 111111},
};
}  // namespace

void TTodaLaEstructura::ConvierteAEspacial() {
    ESTRUCTURAESPACIAL = true;
    for (const auto& n : Nudos)
        for (const auto& c : CoaccionEspacial)
            if (n->TIPOCOACCION == c.plano) {
                n->TIPOCOACCION = c.espacial;
                break;
            }
    for (const auto& c : CargasBarras) {
        const float a = c->ANGULO * static_cast<float>(M_PI / 180.0);
        const float I = c->INTENSIDAD;
        if (c->EJE == 0) {
            c->CX = std::cos(-a) * I;
            c->CY = std::sin(-a) * I;
        } else if (c->EJE == 1) {
            c->CX = std::sin(a) * I;
            c->CY = std::cos(a) * I;
            c->CZ = 0;
        }
    }
}

// ------------------------------------------------ combinations to load cases

void TTodaLaEstructura::ConvierteCombinacionesEnHipotesis() {
    // The nodes and bars stay the very objects they were: a caller that holds
    // one (a selection, a runway column) still holds a bar of this structure.
    // Only the loads, the load cases and the combination table are replaced.
    const int N = TotalCombinaciones();
    TCombinacionHipotesisBasica tabla;
    tabla.Copia(Combinaciones.Tabla);
    // The factor of a load case in a combination; a case outside the table has none.
    auto coeficiente = [&](int c, int h) -> float {
        return h >= 0 && h <= MaximoHipotesis ? tabla.Coeficiente(c, h) : 0.0f;
    };
    const TListaPropia<TCargaNudo> cargasNudos = std::move(CargasNudos);
    const TListaPropia<TCargaBarra> cargasBarras = std::move(CargasBarras);
    CargasNudos.clear();
    CargasBarras.clear();
    BorraHipotesisTodas();
    Combinaciones.Inicializa();
    COEFICIENTESCOMBINACIONESPESOPROPIO.clear();

    for (int i = 1; i <= N; ++i) {
        const float porCien = coeficiente(i, 1) * 100.0f;
        COEFICIENTESCOMBINACIONESPESOPROPIO += std::to_string(TruncaAEntero(porCien)) + ";";
    }
    for (const auto& L : cargasNudos) {
        for (int b = 1; b <= N; ++b) {
            const float c = coeficiente(b, L->HIPOTESIS);
            if (c == 0) continue;
            TCargaNudo copia;
            copia.Copia(*L);
            copia.HIPOTESIS = b;
            copia.CX *= c, copia.CY *= c, copia.CZ *= c;
            copia.MOMENTOX *= c, copia.MOMENTOY *= c, copia.MOMENTOZ *= c;
            AnadeCargaNudo(&copia);
        }
    }
    for (const auto& L : cargasBarras) {
        for (int n = 1; n <= N; ++n) {
            const float d = coeficiente(n, L->HIPOTESIS);
            if (d == 0) continue;
            TCargaBarra copia;
            copia.Copia(*L);
            copia.HIPOTESIS = n;
            copia.CX *= d, copia.CY *= d, copia.CZ *= d;
            copia.INTENSIDAD *= d;
            AnadeCargaBarra(&copia);
        }
    }
    Combinaciones.Tabla.AsignaNumeroCombinaciones(N);
    for (int l = 1; l <= N; ++l) Combinaciones.Tabla.Coeficiente(l, l) = 1;
    for (int m = 1; m <= N; ++m) {
        THipotesisCarga h;
        h.NUMERO = m;
        h.DURACION = 1;
        h.CATEGORIA = 1;
        h.AsignaDescripcion("Valor " + std::to_string(m));
        AnadeHipotesis(&h);
    }
    OrdenaCargasNudos();
    OrdenaCargasBarras();
    // Results belong to the load cases that are gone.
    for (const auto& n : Nudos) {
        n->Desplazamientos.Borra();
        n->DesplazamientosPandeo.Borra();
        n->DesplazamientosDinamicos.Borra();
    }
    for (const auto& b : Barras)
        for (auto& t : b->Resultados) t.Borra();
}

void TTodaLaEstructura::ConvierteDistanciasPorcentuales() {
    for (const auto& c : CargasBarras) {
        if (!c->Barra) continue;
        const double L = c->Barra->Longitud();
        if (c->PORCENTAJEDISTANCIA != 0)
            c->DISTANCIA = static_cast<float>(L * 0.01 * c->DISTANCIA);
        if (c->PORCENTAJELAP != 0) c->LAP = static_cast<float>(L * 0.01 * c->LAP);
    }
}

// ------------------------------------------------------------- merging

namespace {
constexpr float ToleranciaFusion = 0.001f;  // m
}  // namespace

void TTodaLaEstructura::FusionaEstructura(TTodaLaEstructura& O, float dx, float dy, float dz) {
    const int base = MayorNudo() + 1;
    auto cercano = [&](const TNudo& n) -> TNudo* {
        for (const auto& m : Nudos)
            if (m->Distancia(n) < ToleranciaFusion) return m.get();
        return nullptr;
    };
    for (const auto& n : O.Nudos) {
        n->NUMERO += base;
        n->X += dx;
        n->Y += dy;
        n->Z += dz;
        if (!cercano(*n)) AnadeNudo(n.get());
    }
    auto esMio = [&](const TNudo* n) {
        return std::any_of(Nudos.begin(), Nudos.end(), [&](const auto& m) { return m.get() == n; });
    };
    for (const auto& b : O.Barras) {
        b->NUMERO = -1;
        if (b->NudoI && !esMio(b->NudoI)) b->NudoI = cercano(*b->NudoI);
        if (b->NudoJ && !esMio(b->NudoJ)) b->NudoJ = cercano(*b->NudoJ);
        if (!b->NudoI || !b->NudoJ || ExisteBarraIgual(b.get())) continue;
        AnadeBarra(b.get());
    }
    // O's bars now point at this structure's nodes: O is only good for destruction.
    for (const auto& b : O.Barras) b->NudoI = b->NudoJ = nullptr;
    RenumeraNudos();
    RenumeraBarras();
}

bool TTodaLaEstructura::SustituyeNudo(TNudo* a, TNudo* b) {
    for (const auto& barra : Barras) {
        if (barra->NudoI == a) barra->NudoI = b;
        if (barra->NudoJ == a) barra->NudoJ = b;
    }
    return BorraNudo(a);
}

void TTodaLaEstructura::UneNudosCoincidentes(float t) {
    for (bool unido = true; unido;) {
        unido = false;
        for (std::size_t i = 0; i < Nudos.size(); ++i)
            for (std::size_t j = i + 1; j < Nudos.size();) {
                if (Nudos[i]->Distancia(*Nudos[j]) < t) {
                    SustituyeNudo(Nudos[j].get(), Nudos[i].get());
                    unido = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
    }
    std::vector<const TBarra*> nulas;
    for (const auto& b : Barras)
        if (b->Longitud() == 0) nulas.push_back(b.get());
    for (const TBarra* b : nulas) BorraBarra(b);
}

// ------------------------------------------------------------ bar division

namespace {

// A bar load's start along the bar and its loaded length, in m from the first node.
struct TramoCarga {
    double inicio, largo;
};

TramoCarga PosicionCarga(const TCargaBarra& c, double L) {
    // Any flag but 0 means per cent (older files write true as -1).
    const double inicio = c.PORCENTAJEDISTANCIA != 0 ? L * 0.01 * c.DISTANCIA : c.DISTANCIA;
    const double largo = c.PORCENTAJELAP != 0 ? L * 0.01 * c.LAP : c.LAP;
    return {inicio, largo};
}

bool CargaDivisible(const TCargaBarra& c) {
    const auto t = static_cast<TipoCargaBarra>(c.TIPO);
    return t == TipoCargaBarra::Uniforme || t == TipoCargaBarra::Puntual || t == TipoCargaBarra::ParcialUniforme ||
           t == TipoCargaBarra::Momento;
}

}  // namespace

bool TTodaLaEstructura::DivideBarra(TBarra* barra, int n) {
    if (n < 2 || !barra || !barra->NudoI || !barra->NudoJ) return false;
    // A triangular load over the whole bar has no exact form on its segments.
    for (const auto& c : CargasBarras)
        if (c->Barra == barra && !CargaDivisible(*c)) return false;

    const TPunto P = TPunto::Con(barra->NudoI->X, barra->NudoI->Y, barra->NudoI->Z);
    const TPunto Q = TPunto::Con(barra->NudoJ->X, barra->NudoJ->Y, barra->NudoJ->Z);
    const double L = barra->Longitud();
    std::vector<TBarra*> tramos;  // segments in order from P; the divided bar is the last
    TNudo* anterior = barra->NudoI;
    for (int k = 1; k < n; ++k) {
        TNudo R;
        R.X = P.X + k * (Q.X - P.X) / n;
        R.Y = P.Y + k * (Q.Y - P.Y) / n;
        R.Z = P.Z + k * (Q.Z - P.Z) / n;
        TNudo* nudo = nullptr;
        for (const auto& m : Nudos)
            if (m->Distancia(R) < 0.01f) nudo = m.get();
        if (!nudo) nudo = AnadeNudo(&R);
        TBarra copia;
        copia.Copia(*barra);
        copia.NUMERO = NumeroSinAsignar;
        copia.NudoI = anterior;
        copia.NudoJ = nudo;
        tramos.push_back(AnadeBarra(&copia));
        anterior = nudo;
    }
    barra->NudoI = anterior;
    tramos.push_back(barra);

    // Each load goes to the segments it lies on, with positions measured on them.
    std::vector<TCargaBarra*> suyas;
    for (const auto& c : CargasBarras)
        if (c->Barra == barra) suyas.push_back(c.get());
    const double l = L / n;
    for (TCargaBarra* c : suyas) {
        TCargaBarra original;
        original.Copia(*c);
        const auto tipo = static_cast<TipoCargaBarra>(c->TIPO);
        const TramoCarga t = PosicionCarga(original, L);
        BorraCargaBarra(c);
        for (int k = 0; k < n; ++k) {
            const double s0 = k * l, s1 = k == n - 1 ? L : (k + 1) * l;
            TCargaBarra parte;
            parte.Copia(original);
            parte.Barra = tramos[static_cast<std::size_t>(k)];
            if (tipo == TipoCargaBarra::Uniforme) {
                AnadeCargaBarra(&parte);
                continue;
            }
            parte.PORCENTAJEDISTANCIA = 0;
            parte.PORCENTAJELAP = 0;
            if (tipo == TipoCargaBarra::ParcialUniforme) {
                const double a = std::max(t.inicio, s0), b = std::min(t.inicio + t.largo, s1);
                if (b <= a) continue;
                parte.DISTANCIA = static_cast<float>(a - s0);
                parte.LAP = static_cast<float>(b - a);
                AnadeCargaBarra(&parte);
            } else {  // point force or moment: the segment that holds the point (the first one at a node)
                const bool dentro = (t.inicio >= s0 || k == 0) && (t.inicio <= s1 || k == n - 1);
                if (!dentro) continue;
                parte.DISTANCIA = static_cast<float>(t.inicio - s0);
                AnadeCargaBarra(&parte);
                break;
            }
        }
    }
    return true;
}

void TTodaLaEstructura::RenumeraNudos() {
    for (std::size_t i = 0; i < Nudos.size(); ++i) Nudos[i]->NUMERO = static_cast<int>(i);
}

void TTodaLaEstructura::RenumeraBarras() {
    for (std::size_t i = 0; i < Barras.size(); ++i) Barras[i]->NUMERO = static_cast<int>(i);
}

// X = d cos(a + b), Z = d sin(a + b), with b and d the node's direction and distance from the Y axis.
void TTodaLaEstructura::GiraEjeY(float a) {
    const TPunto O;
    for (const auto& n : Nudos) {
        const TPunto xz = TPunto::Con(n->X, n->Z, 0);
        const float b = AnguloDireccion(O, xz);
        const float d = static_cast<float>(DistanciaPuntos(O, xz));
        const TPunto r = PuntoPolarEsquema(O, a + b, d);
        n->X = r.X;
        n->Z = r.Y;
    }
}

// ---------------------------------------------------------------- queries

bool TTodaLaEstructura::NudoTieneBarras(const TNudo* nudo) const {
    return std::any_of(Barras.begin(), Barras.end(), [&](const auto& b) { return b->NudoI == nudo || b->NudoJ == nudo; });
}

int TTodaLaEstructura::BarrasDelNudo(const TNudo* nudo, std::vector<TBarra*>& lista) const {
    lista.clear();
    for (const auto& b : Barras)
        if (b->ANULA == 0 && (b->NudoI == nudo || b->NudoJ == nudo)) lista.push_back(b.get());
    return static_cast<int>(lista.size());
}

bool TTodaLaEstructura::ExisteBarraIgual(const TBarra* barra) const {
    return std::any_of(Barras.begin(), Barras.end(), [&](const auto& b) {
        return (b->NudoI == barra->NudoI && b->NudoJ == barra->NudoJ) ||
               (b->NudoI == barra->NudoJ && b->NudoJ == barra->NudoI);
    });
}

bool TTodaLaEstructura::EsPilarIzquierdo(const TBarra* barra) {
    if (!barra || !barra->NudoI || !barra->NudoJ) return false;
    const double m = (MinX() + MaxX()) * 0.5;
    return barra->CLASE == 1 && barra->NudoI->X < m && barra->NudoJ->X < m;
}

int TTodaLaEstructura::MayorGrupo() const {
    int mayor = 0;
    for (const auto& b : Barras) mayor = std::max(mayor, b->GRUPO);
    return mayor;
}

float TTodaLaEstructura::LongitudTramo(const TBarra* B, TDatosTramo& R) const {
    R = TDatosTramo{};
    if (!B || !B->NudoI || !B->NudoJ) return 0;
    const double xMenor = std::min(B->NudoI->X, B->NudoJ->X);
    const double xMayor = std::max(B->NudoI->X, B->NudoJ->X);
    double m = xMenor, total = 0;
    R.XInicioBarra = xMenor;
    R.XFinBarra = xMayor;
    R.XFinTramo = xMayor;
    if (B->Etiqueta1 != 0) {
        R.XFinTramo = -1e20;
        for (const auto& P : Barras) {
            if (P->Etiqueta1 != B->Etiqueta1 || !P->NudoI || !P->NudoJ) continue;
            const double a = P->NudoI->X, b = P->NudoJ->X;
            m = std::min({m, a, b});
            R.XFinTramo = std::max({R.XFinTramo, a, b});
            if (P.get() != B && std::max(a, b) <= xMenor) R.LongitudAnterior += P->Longitud();
            total += P->Longitud();
        }
    } else {
        total = B->Longitud();  // a bar of no stretch is a stretch of its own
    }
    R.LongitudHasta = B->Longitud() + R.LongitudAnterior;
    R.LongitudTotalTramo = total;
    R.XFinTramo -= m;
    R.XInicioBarra -= m;
    R.XFinBarra -= m;
    return static_cast<float>(total);
}

// ------------------------------------------------------------ result lists

namespace {

// The line of a mode in a "modo;valor" list; none when there is none.
std::string* LineaModo(TListaTextos& lista, int modo) {
    for (std::string& l : lista) {
        const std::size_t p = l.find(';');
        if (p != std::string::npos && TextoAEntero(l.substr(0, p)) == modo) return &l;
    }
    return nullptr;
}

void AnadeValorModo(TListaTextos& lista, int modo, float valor, const char* mascara = "0.00") {
    const std::string linea = std::to_string(modo) + ";" + plataforma::FormateaNumeroUsuario(mascara, valor);
    if (std::string* l = LineaModo(lista, modo)) *l = linea;
    else lista.push_back(linea);
}

double ValorModo(const TListaTextos& lista, int modo) {
    std::string* l = LineaModo(const_cast<TListaTextos&>(lista), modo);
    return l ? TextoAReal(l->substr(l->find(';') + 1)) : 0.0;
}

}  // namespace

void TTodaLaEstructura::AnadeCoeficienteCriticoPandeo(int modo, float valor) {
    // The factor as the engine gave it: whether it is below 10 is decided on it, not on its hundredths.
    AnadeValorModo(CoeficientesCriticosPandeo, modo, valor, "0.000####");
}
double TTodaLaEstructura::CoeficienteCriticoPandeo(int modo) const { return ValorModo(CoeficientesCriticosPandeo, modo); }
void TTodaLaEstructura::AnadeFrecuenciaNatural(int modo, float valor) { AnadeValorModo(FrecuenciasNaturales, modo, valor); }
double TTodaLaEstructura::FrecuenciaNatural(int modo) const { return ValorModo(FrecuenciasNaturales, modo); }
