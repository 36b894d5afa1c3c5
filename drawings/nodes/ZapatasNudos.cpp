// Footings: the section of every footing under its node, and the table of
// plate and footing data under each support that has both.
#include "drawings/nodes/DetallesNudos.h"

#include "model/geometria/EscritorDXF.h"
#include "model/norma/ArmaduraZapata.h"

#include <cmath>

namespace DetallesNudos {

namespace {
using P = TPunto;
P Pol(P a, float angulo, float r) { return PuntoPolarNudo(a, angulo, r); }
}  // namespace

// Outline, the bottom longitudinal bars (one line of their diameter, 50 mm
// cover, legs bent up 0.2 m) and the bottom transverse bars they carry, cut
// by the section: the bars that give the areas of the table
// (norma::EligeBarrasZapata), the same the listing states.
void DibujaZapatas(ContextoNudos& x) {
    SalidaNudos& s = x.salida;
    for (const RegistroZapataNudo& z : x.datos.zapatas) {
        // A footing the stage could not size (no soil data) has no section to draw.
        if (!(z.Largo > 0 && z.Canto > 0)) continue;
        const float a = z.Largo, h = z.Canto;
        const P Pz = Pol(x.datos.Punto(z.Nudo), 0, -z.Descentramiento);
        const P O1 = Pol(Pz, 180, a / 2), O2 = Pol(O1, -90, h), O3 = Pol(Pz, 0, a / 2), O4 = Pol(O3, -90, h);
        DibujaLineaNudo(s, O2, O1);
        DibujaLineaNudo(s, O4, O2);
        DibujaLineaNudo(s, O3, O4);
        DibujaLineaNudo(s, O1, O3);
        const norma::BarrasZapata lon = norma::EligeBarrasZapata(z.AInfLon, z.Ancho);
        const norma::BarrasZapata trn = norma::EligeBarrasZapata(z.AInfTrn, z.Largo);
        const float r0 = static_cast<float>(norma::kRetranqueoBarrasZapata);
        const float dl = lon.diametro * 0.001f, dt = trn.diametro * 0.001f;
        const P B1 = Pol(Pol(O2, 90, 0.05f), 0, r0), B2 = Pol(Pol(O4, 90, 0.05f), 180, r0);
        const P B3 = Pol(B1, 90, dl), B4 = Pol(B2, 90, dl);
        if (lon.numero > 0) {
            DibujaLineaNudo(s, B2, B1);
            DibujaLineaNudo(s, B4, B3);
            const P C1 = Pol(B1, 90, 0.05f), C2 = Pol(B2, 90, 0.05f);
            const P J[5] = {P{}, Pol(C1, 180, 0.05f), Pol(C1, 180, 0.05f - dl), Pol(C2, 0, 0.05f - dl),
                            Pol(C2, 0, 0.05f)};
            DibujaArcoNudo(s, B1, J[1], C1);
            DibujaArcoNudo(s, B3, J[2], C1);
            DibujaArcoNudo(s, J[3], B4, C2);
            DibujaArcoNudo(s, J[4], B2, C2);
            P T[5];
            for (int i = 1; i <= 4; ++i) T[i] = Pol(J[i], 90, 0.2f);
            DibujaLineaNudo(s, T[1], J[1]);
            DibujaLineaNudo(s, T[2], J[2]);
            DibujaLineaNudo(s, T[2], T[1]);
            DibujaLineaNudo(s, T[3], J[3]);
            DibujaLineaNudo(s, T[4], J[4]);
            DibujaLineaNudo(s, T[4], T[3]);
        }
        // The transverse bars rest on the longitudinal ones, the outer ones at the bars' set-back.
        const P X1 = Pol(B3, 90, dt / 2);
        for (int i = 0; i < trn.numero; ++i)
            DibujaCirculoNudo(s, dt / 2, Pol(X1, 0, static_cast<float>(i * trn.separacion)));
    }
}

std::string RotuloPilar(const DatosNudos& d, int nudo) {
    // The column by the numbers the user sees in the grids: its bar and the support node.
    for (int b = 0; b < d.barras.Tamano(); ++b) {
        const RegistroBarraNudo& r = d.barras.Registro(b);
        if (!r.Seccion.empty() && r.Clase == 1 && (r.NudoI == nudo || r.NudoJ == nudo))
            return "pilar : barra " + std::to_string(b) + ", nudo " + std::to_string(nudo);
    }
    return "pilar : nudo " + std::to_string(nudo);
}

void EscribeTablaBasasZapatas(ContextoNudos& x, int nudoMaximo, float yMinimo) {
    SalidaNudos& s = x.salida;
    const float th = x.alturaTexto;
    const std::string& capa = x.capas.CapaTextoDibujo;
    auto Regla = [&](P a, P b) { DibujaLineaCapa(s, capa, b, a); };
    auto En = [](P a, float dx, float dy) { return TPunto::Con(a.X + dx, a.Y + dy, 0); };
    auto R = [](float v) { return NumeroTexto(v, 9, 0); };
    auto F = [](float v, int decimales) { return NumeroTexto(v, 9, decimales); };

    for (int i = 0; i <= nudoMaximo; ++i) {
        const RegistroPlacaNudo* p = nullptr;
        const RegistroZapataNudo* z = nullptr;
        for (const RegistroPlacaNudo& q : x.datos.placas)
            if (q.Nudo == i) p = &q;
        for (const RegistroZapataNudo& q : x.datos.zapatas)
            if (q.Nudo == i && q.Largo > 0) z = &q;
        if (!p || !z) continue;

        // Tables of neighbouring node numbers in two bands.
        P Pt = TPunto::Con(x.datos.Punto(i).X, yMinimo - 6 * th, 0);
        if (EsImpar(i)) Pt.Y -= 19.5 * th;
        // Wide enough for "2.500x2.500x0.700" in its cell.
        const P TL = En(Pt, -40 * th, 0), TR = En(Pt, 40 * th, 0);
        const P L1 = En(TL, 0, -3.5f * th), L2 = En(TR, 0, -3.5f * th), Mc = PuntoMedio(L1, L2);
        Regla(TL, TR);
        Regla(L1, L2);
        EscribeTextoCentradoNudo(s, RotuloPilar(x.datos, i), x.capas, 0, En(Mc, 0, 1.5f * th));

        // A column of rows: heading, then label, unit, ":", rule and value.
        struct Fila {
            std::string etiqueta, unidad, valor;
        };
        auto Columna = [&](float x0, float y0, const char* titulo, const std::vector<Fila>& filas, float aUnidad,
                           float aDos) {
            float y = y0 - 2 * th;
            const P r0 = TPunto::Con(x0, y, 0), r1 = En(r0, 39 * th, 0);
            Regla(r0, r1);
            EscribeTextoCentradoNudo(s, titulo, x.capas, 0, En(PuntoMedio(r0, r1), 0, 0.5f * th));
            for (const Fila& f : filas) {
                y -= 2 * th;
                const float yb = y + 0.5f * th;
                const float xe = x0 + th, xu = xe + aUnidad * th, xd = xu + aDos * th;
                EscribeTextoNudo(s, f.etiqueta, x.capas, 0, TPunto::Con(xe, yb, 0));
                EscribeTextoNudo(s, f.unidad, x.capas, 0, TPunto::Con(xu, yb, 0));
                EscribeTextoNudo(s, ":", x.capas, 0, TPunto::Con(xd, yb, 0));
                Regla(TPunto::Con(x0, y, 0), TPunto::Con(x0 + 39 * th, y, 0));
                EscribeTextoNudo(s, f.valor, x.capas, 0, TPunto::Con(xd + 2 * th, yb, 0));
            }
        };

        std::vector<Fila> basa;
        basa.push_back({"placa base", "(mm.)", R(1000 * p->Largo) + "x" + R(1000 * p->Ancho) + "x" + R(1000 * p->Espesor)});
        std::string princ = R(2 * p->AnclajesPrincipales) + kSignoDiametro + R(1000 * p->DiametroPrincipal) + " " +
                            R(1000 * p->LargoPrincipal);
        if (p->CodigoPrincipal == 1) princ += " + a. 80.8";
        basa.push_back({"anc. princp.", "(mm.)", princ});
        basa.push_back({"anc. transv.", "(mm.)",
                        p->DiametroTransversal * p->LargoTransversal == 0
                            ? "-"
                            : R(2 * p->AnclajesTransversales) + kSignoDiametro + R(1000 * p->DiametroTransversal) + " " +
                                  R(1000 * p->LargoTransversal)});
        if (p->Articulada == 0) {
            basa.push_back({"cartelas  ", "(mm.)",
                            R(1000 * p->Largo) + "x" + R(1000 * p->Cartela1) + "x" + R(1000 * p->Cartela2)});
        } else {
            // Each lug row with its own lugs' thickness.
            basa.push_back({"cart. inf.", "(mm.)",
                            "4 c.s. de " + R(11000 * p->Cartela2) + " x " + R(static_cast<float>(p->EspesorCartelasPlacaMm))});
            basa.push_back({"cart. sup.", "(mm.)",
                            "2 # de " + R(1000 * p->Cartela1) + " x " + R(static_cast<float>(p->EspesorCartelasPilarMm))});
            basa.push_back({"bulon.", "(mm.)", std::string(kSignoDiametro) + " " + R(1000 * p->Cartela2)});
        }
        Columna(L1.X, L1.Y, "basa", basa, 11, 4);

        // The bars drawn and their area, as the listing gives them.
        auto Armado = [&](float a, float ancho) {
            const norma::BarrasZapata b = norma::EligeBarrasZapata(a, ancho);
            return b.numero == 0 ? std::string("-")
                                 : norma::TextoBarrasZapata(b, kSignoDiametro) + " (" + F(static_cast<float>(b.Area() * 10000), 2) + ")";
        };
        const std::vector<Fila> zapata = {
            {"dimensiones", "(m.)", F(z->Largo, 3) + "x" + F(z->Ancho, 3) + "x" + F(z->Canto, 3)},
            {"descentram.", "(m.)", F(z->Descentramiento, 3)},
            {"arm. inf. lon.", "(cm2)", Armado(z->AInfLon, z->Ancho)},
            {"arm. inf. trn.", "(cm2)", Armado(z->AInfTrn, z->Largo)},
            {"arm. sup. lon.", "(cm2)", Armado(z->ASupLon, z->Ancho)},
            {"arm. sup. trn.", "(cm2)", Armado(z->ASupTrn, z->Largo)},
        };
        Columna(Pt.X + th, Mc.Y, "zapata", zapata, 13, 5);

        const P BL = En(TL, 0, -17.5f * th), BR = En(TR, 0, -17.5f * th);
        Regla(TL, BL);
        Regla(BL, BR);
        Regla(Mc, PuntoMedio(BL, BR));
        Regla(TR, BR);
        for (float lado : {1.0f, -1.0f}) {
            const P a = En(Mc, lado * th, -2 * th);
            Regla(a, En(a, 0, -12 * th));
        }
    }
}

}  // namespace DetallesNudos
