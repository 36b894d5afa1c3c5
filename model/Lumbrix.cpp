// The text exchange file of the partner timber-CAD program: one bar a line,
// its two end points in mm (X, Z, Y) and its section width, depth and angle.
#include <algorithm>
#include "model/Parametros.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/Utilidades.h"
#include "platform/base/FormatoNumero.h"

namespace {

// 5e-05 m is 0.05 mm, half the 0.1 mm step that ExportaLumbrix writes, so ends written alike meet
// in one node and ends written one step apart stay two.
constexpr float ToleranciaNudoLumbrix = 5e-05f;  // m

// The end points of a parsed line, in m, as X, Y, Z.
void ExtremosLumbrix(const double v[9], TPunto& P1, TPunto& P2) {
    // The file puts the height second: "1000;3000;0" in mm becomes X = 1, Y = 0, Z = 3 in m.
    P1 = TPunto::Con(v[0] * 0.001, v[2] * 0.001, v[1] * 0.001);
    P2 = TPunto::Con(v[3] * 0.001, v[5] * 0.001, v[4] * 0.001);
}

// The last node within the tolerance of P, or a new one there.
TNudo* NudoEn(TTodaLaEstructura& e, const TPunto& P) {
    TNudo buscado;
    buscado.X = P.X, buscado.Y = P.Y, buscado.Z = P.Z;
    TNudo* hallado = nullptr;
    // The search runs to the end without a break, so of several nodes in range the last one is
    // kept.
    for (int i = 0; i < e.TotalNudos(); ++i)
        if (e.Nudo(i)->Distancia(buscado) < ToleranciaNudoLumbrix) hallado = e.Nudo(i);
    return hallado ? hallado : e.AnadeNudo(&buscado);
}

// The decimal point is fixed here because the file must not follow the user's number format.
std::string Milimetros(double v) { return plataforma::FormateaNumero("0.0", v, '.'); }

}  // namespace

// Splits one line into v: 0 to 2 the first end, 3 to 5 the second, 6 and 7 the section, 8 the
// angle. Import and export both read through it, so the defaults set first, zeros and a 100 x 100
// section, hold for both.
void TTodaLaEstructura::LeeLineaLumbrix(const std::string& linea, double v[9]) {
    for (int i = 0; i < 9; ++i) v[i] = 0;
    v[6] = v[7] = 100;
    std::string resto = linea;
    for (int i = 0; i < 8; ++i) {
        const std::size_t p = resto.find(';');
        if (p == std::string::npos) break;
        v[i] = TextoAReal(resto.substr(0, p));
        resto = resto.substr(p + 1);
    }
    // After eight cuts what is left is the ninth field, which has no semicolon behind it.
    v[8] = TruncaAEntero(TextoAReal(resto));
    v[6] = TruncaAEntero(static_cast<float>(v[6]));
    v[7] = TruncaAEntero(static_cast<float>(v[7]));
}

// Returns false with the reason added to `quejas`, which may be null. One bad line refuses the
// whole file.
bool TTodaLaEstructura::ImportaLumbrix(const std::filesystem::path& nombre, TListaTextos* quejas) {
    auto queja = [&](const std::string& texto) {
        if (quejas) quejas->push_back("ImportaLumbrix :" + texto);
        return false;
    };
    std::ifstream f(nombre, std::ios::binary);
    if (!f) return queja("no se puede leer el fichero " + nombre.string());
    std::ostringstream bytes;
    bytes << f.rdbuf();
    if (f.bad()) return queja("no se puede leer el fichero " + nombre.string());

    // Built apart and taken only whole: a damaged file leaves this structure as it was.
    try {
        TTodaLaEstructura nueva;
        const TListaTextos lineas = LineasDeTexto(bytes.str());
        // Starts at 1 to pass over the heading line; n + 1 in the complaint then counts lines from
        // 1.
        for (std::size_t n = 1; n < lineas.size(); ++n) {
            const std::string linea = Recorta(lineas[n]);
            if (linea.empty()) continue;
            const std::string donde = "línea " + std::to_string(n + 1) + ": ";
            if (linea.find(';') == std::string::npos) return queja(donde + "no es una barra");
            double v[9];
            LeeLineaLumbrix(linea, v);
            for (double x : v)
                if (!std::isfinite(x)) return queja(donde + "valor fuera de rango");
            TPunto P1, P2;
            ExtremosLumbrix(v, P1, P2);
            TNudo* i = NudoEn(nueva, P1);
            TNudo* j = NudoEn(nueva, P2);
            // Ends closer than the tolerance resolve to the same node, which would leave a bar
            // without length or direction.
            if (i == j) return queja(donde + "barra de longitud nula");
            TBarra b;
            b.NudoI = i;
            b.NudoJ = j;
            b.ANULA = 0;
            b.CLASE = 2;
            // Each bar gets a group of its own: MayorGrupo gives 0 while there are no bars, so the
            // groups run 1, 2, 3.
            b.GRUPO = nueva.MayorGrupo() + 1;
            b.ANCHO = v[6];
            b.CANTO = v[7];
            b.BETA = v[8];
            // The source line stays with the bar so that ExportaLumbrix can give back its original
            // end points.
            b.LUMBRIX = linea;
            nueva.AnadeBarra(&b);
        }
        nueva.RenumeraNudos();
        nueva.RenumeraBarras();
        // Emptied only now, with every line read. Nodes and bars must be taken over together,
        // since the bars point at those nodes.
        Inicializa();
        Nudos = std::move(nueva.Nudos);
        Barras = std::move(nueva.Barras);
        ESTRUCTURAESPACIAL = true;
        CalculaLimites();
    } catch (const std::exception& e) {
        return queja(e.what());
    }
    return true;
}

// Writes the bars with ANULA 0. A bar that kept its imported line goes out with that line's end
// points, unless `ignoraGeometria` asks for those of its nodes.
bool TTodaLaEstructura::ExportaLumbrix(const std::filesystem::path& nombre, bool ignoraGeometria) {
    std::string salida = "mm\r\n";
    TListaTextos usados;
    for (const auto& b : Barras) {
        if (b->ANULA != 0) continue;
        TPunto P1, P2;
        if (!b->LUMBRIX.empty() && !ignoraGeometria) {
            // Bars that carry the same imported line stand for one bar of the file, so it is
            // written once.
            if (std::find(usados.begin(), usados.end(), b->LUMBRIX) != usados.end()) continue;
            usados.push_back(b->LUMBRIX);
            double v[9];
            // Only the end points are taken from v; section and angle come from the bar as it is
            // now.
            LeeLineaLumbrix(b->LUMBRIX, v);
            ExtremosLumbrix(v, P1, P2);
        } else {
            if (!b->NudoI || !b->NudoJ) continue;
            P1 = TPunto::Con(b->NudoI->X, b->NudoI->Y, b->NudoI->Z);
            P2 = TPunto::Con(b->NudoJ->X, b->NudoJ->Y, b->NudoJ->Z);
        }
        std::string linea;
        for (double c : {P1.X, P1.Z, P1.Y, P2.X, P2.Z, P2.Y}) linea += Milimetros(c * 1000) + ";";
        // One zero side is enough to drop both: 120 x 0 goes out as 100 x 100.
        const bool seccion = b->ANCHO * b->CANTO != 0;
        linea += Milimetros(seccion ? std::trunc(b->ANCHO) : 100) + ";";
        linea += Milimetros(seccion ? std::trunc(b->CANTO) : 100) + ";";
        linea += Milimetros(std::trunc(b->BETA));
        salida += linea + "\r\n";
    }
    return GrabaFicheroSeguro(nombre.string(), salida);
}
