// Writes the bundled example structures with the model's own KSE writer:
//
//   nave_acero.kse      steel portal-frame hall, plane, CTE mode, fixed bases,
//                       permanent, snow and two wind cases, footings and plates,
//                       and its hall data for the code loads
//   cercha_acero.kse    steel Pratt truss on a pin and a roller
//   portico_madera.kse  glued-laminated timber portal, pinned bases
//   edificio_3d.kse     small spatial building frame (calculated with /3D)
//
//   GeneraEjemplos <carpeta>
//
// Units of the files: metres, tonnes (t, t/m), kp/cm² for strengths.
// 1 kN = 0.10197 t; the loads below are worked out from the code's values
// in kN/m² and rounded to the tonne figures written.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "examples/generador/Constructor.h"
#include "model/Clases.h"

namespace fs = std::filesystem;

namespace {

using ejemplos::Caso;
using ejemplos::Constructor;


// Plane and spatial restraint codes (one digit per restrained movement).
constexpr int kEmpotrado = 111, kArticulado = 110, kApoyoDeslizante = 10;
constexpr int kEmpotrado3D = 111111;
constexpr int kArticuladoAmbos = 3;  // hinges at both ends of a bar

// Section tables of the program (number, and size as its row from 0).
constexpr int kIPE = 12, kHEB = 13, kAnguloDoble = 19;
enum : int { IPE200 = 6, IPE240 = 8, IPE270 = 9, IPE300 = 10, IPE360 = 12, IPE400 = 13 };
enum : int { HEB100 = 0, HEB180 = 4 };
enum : int { L50x5 = 9 };

// Materials of MATERIAL.DAT.
constexpr int kS275 = 6, kGL24h = 24;

constexpr Caso kPermanente{1, "Permanente: cubierta y peso propio", 1, 1};
constexpr Caso kNieve{2, "Nieve (CTE DB SE-AE 3.5)", 4, 11};
constexpr Caso kVientoIzquierda{3, "Viento lateral desde la izquierda", 5, 12};
constexpr Caso kVientoDerecha{4, "Viento lateral desde la derecha", 5, 12};
constexpr Caso kUso{2, "Sobrecarga de uso", 3, 3};


void Generales(TTodaLaEstructura& e, const char* descripcion, int modo, int material) {
    e.DESCRIPCION = descripcion;
    e.MODOCALCULO = modo;
    e.NUMERODETABLADEMATERIALGENERAL = material;
    e.CLASEDESERVICIO = 1;
    e.Y24 = 1;  // in-plane buckling: sway frame
    e.Y29 = 2;  // out-of-plane buckling: braced
    e.PESOPROPIO = false;  // the self weight is in the permanent case, by hand
    e.Fecha = {1, 3, 2025};
    // Listings: every chapter but measurements and buckling modes.
    e.ES4 = "SSSSSSSSSSSSSSSNNN";
    // Footing and plate design values (concrete HA-25, steel B 500 S, soil 2 kp/cm²) and prices.
    e.ValoresCalculoPrecio.Resistencias = {250, 5100, 2};
    e.ValoresCalculoPrecio.Coeficientes = {1.5f, 1.15f, 0.5f, 1.6f, 1.5f, 1.5f};
    e.ValoresCalculoPrecio.Precios = {12, 90, 1.1f, 1.6f, 1.6f, 2.4f};
}

// Steel portal-frame hall: span 20 m, eaves 6 m, ridge 7.5 m, frames every 5 m.
// Columns IPE 400, rafters IPE 360, S275, fixed bases. An inner frame:
//   permanent: sandwich roof 0.15 + purlins 0.10 kN/m², times 5 m = 1.25 kN/m,
//              plus the rafter's own 0.56 kN/m (IPE 360, 57.1 kg/m): 1.81 kN/m = 0.18 t/m
//   snow (3.5.1): sk = 0.6 kN/m² (Madrid, 667 m, zone 4), μ = 1 (pitch 8.5° ≤ 30°):
//              0.6 × 5 = 3.0 kN/m on plan = 0.31 t/m, 0.30 t/m along the slope
//   wind (3.3): qb = 0.42 kN/m² (zone A), ce = 1.6 (terrain IV, 7.5 m):
//              qb·ce = 0.672 kN/m²; windward wall cp +0.7: 2.35 kN/m = 0.24 t/m,
//              leeward wall cp −0.3: 1.01 kN/m = 0.10 t/m (both towards leeward),
//              roof cp −0.5 (both slopes, suction): 1.68 kN/m = 0.17 t/m upwards
//   combinations (ULS, 4.2.2 of DB SE, ψ0 snow 0.5, wind 0.6):
//              1.35 G + 1.5 S;  1.35 G + 1.5 S + 0.9 W;  1.35 G + 1.5 W + 0.75 S;
//              0.8 G + 1.5 W (uplift), each wind from both sides.
// By hand, 1.35 G + 1.5 S: w = 1.35·0.18 + 1.5·0.30 = 0.693 t/m along the two
// rafters of 10.11 m: 14.02 t, 7.01 t up at each base (the listing: 7.008).
void NaveAcero(TTodaLaEstructura& e) {
    Generales(e, "Nave de acero 20 x 6 m, pórtico interior", 1, kS275);
    Constructor c(e);
    c.Nudo(0, 0, 0, 0, kEmpotrado);
    c.Nudo(1, 0, 6);
    c.Nudo(2, 10, 7.5);
    c.Nudo(3, 20, 6);
    c.Nudo(4, 20, 0, 0, kEmpotrado);
    // In-plane buckling of the columns of the sway frame by DB SE-A 6.3.2.5: a
    // fixed base (η1 = 0) and the knee held by the two rafters (IPE 360, 16270 cm⁴),
    // which buckle together over (10.11 + 10.11)/0.75 = 26.97 m, against the column
    // (IPE 400, 23130 cm⁴, 6 m): η2 = (23130/6)/(23130/6 + 1.5·16270/26.97) = 0.810,
    // β = 1.543, taken as 1.55 (the program gives the same when it chooses).
    // Across the plane they are braced at both ends.
    constexpr double kBetaPilaresNave = 1.55;
    c.Barra(0, 0, 1, 1, kIPE, IPE400, kS275)->PEX = kBetaPilaresNave;
    c.Barra(1, 1, 2, 2, kIPE, IPE360, kS275);
    c.Barra(2, 2, 3, 2, kIPE, IPE360, kS275);
    c.Barra(3, 3, 4, 1, kIPE, IPE400, kS275)->PEX = kBetaPilaresNave;
    for (const Caso* k : {&kPermanente, &kNieve, &kVientoIzquierda, &kVientoDerecha}) c.Hipotesis(*k);
    for (int b : {1, 2}) {
        c.CargaPlana(b, kPermanente, 0.18, 90);
        c.CargaPlana(b, kNieve, 0.30, 90);
        c.CargaPlana(b, kVientoIzquierda, 0.17, 270);
        c.CargaPlana(b, kVientoDerecha, 0.17, 270);
    }
    c.CargaPlana(0, kVientoIzquierda, 0.24, 0);
    c.CargaPlana(3, kVientoIzquierda, 0.10, 0);
    c.CargaPlana(3, kVientoDerecha, 0.24, 180);
    c.CargaPlana(0, kVientoDerecha, 0.10, 180);
    c.Combinacion(1, {{&kPermanente, 1.35f}, {&kNieve, 1.5f}});
    c.Combinacion(2, {{&kPermanente, 1.35f}, {&kNieve, 1.5f}, {&kVientoIzquierda, 0.9f}});
    c.Combinacion(3, {{&kPermanente, 1.35f}, {&kNieve, 1.5f}, {&kVientoDerecha, 0.9f}});
    c.Combinacion(4, {{&kPermanente, 1.35f}, {&kNieve, 0.75f}, {&kVientoIzquierda, 1.5f}});
    c.Combinacion(5, {{&kPermanente, 1.35f}, {&kNieve, 0.75f}, {&kVientoDerecha, 1.5f}});
    c.Combinacion(6, {{&kPermanente, 0.8f}, {&kVientoIzquierda, 1.5f}});
    c.Combinacion(7, {{&kPermanente, 0.8f}, {&kVientoDerecha, 1.5f}});
    // The hall as the code loads read it (lignova /carganorma): an inner frame
    // of six 5 m bays, IPE purlins every 1.5 m at span/250, zone A, terrain IV,
    // Madrid's snow, few openings, roof 0.15 kN/m² = 0.015 t/m².
    TDatosNaves& nave = e.DatosNaves;
    nave.TIPOSECCION = kIPE;
    nave.SEPARACION = 1.5f;
    nave.LUZAPOYOS = 5;
    nave.FLECHACORREA = 250;
    nave.VANOS = 6;
    nave.ALTURACUMBRERA = 7.5f;
    nave.ANGULOFALDONES = 8.53f;  // atan(1.5 / 10)
    nave.ALTURAPAREDES = 6;
    nave.LUZ = 20;
    nave.PESOMATERIALCUBIERTA = 0.015f;
    nave.ALTITUD = 667;
    nave.ZONAEOLICA = "A";
    nave.SITUACION = "N";
    nave.HUECOS = "P";
    nave.POSICION = "T";
    nave.MATERIALCORREA = kS275;
    nave.GRADOASPEREZA = "IV";
    nave.ZONANIEVE = "Madrid";
    // A footing under each column, sized with its base plate by the engine
    // (column bar as the pattern, square footing).
    constexpr int kBarraPatron = 1, kRelacionLargoAncho = 43, kDimensionaPlacaYZapata = 2;
    for (auto [nudo, barra] : {std::pair{0, 0}, std::pair{4, 3}}) {
        TPlacaZapata* z = e.AnadePlacaZapata();
        z->Nudo = e.NudoPorNumero(nudo);
        z->Entero(PlacaNudo) = nudo;
        z->Entero(kBarraPatron) = barra;
        z->Real(kRelacionLargoAncho) = 1;
        z->Entero(PlacaAutodimension) = kDimensionaPlacaYZapata;
    }
}

// Pratt truss, span 12 m, depth 1.5 m, six 2 m panels; pin at the left end,
// roller at the right. Chords HEB 100 continuous, posts and diagonals 2 L 50.5
// back to back, pinned at both ends. Roof load on the top chord, trusses every 5 m:
//   permanent 0.40 kN/m² × 5 = 2.0 kN/m = 0.20 t/m; roof maintenance load
//   (category G1, 0.4 kN/m²) × 5 = 2.0 kN/m = 0.20 t/m.
// By hand, each load case gives 0.20 · 12 / 2 = 1.20 t at each support (the
// listing, by load case in this mode: 1.200); 1.35·0.20 + 1.5·0.20 = 0.57 t/m
// puts the bottom chord at mid-span at M/d = 0.57·12²/8 / 1.5 = 6.84 t in tension.
void CerchaAcero(TTodaLaEstructura& e) {
    Generales(e, "Cercha Pratt de acero de 12 m", 0, kS275);
    Constructor c(e);
    // Bottom chord nodes 0 to 6, top chord nodes 7 to 13.
    for (int i = 0; i <= 6; ++i) c.Nudo(i, 2.0 * i, 0, 0, i == 0 ? kArticulado : i == 6 ? kApoyoDeslizante : 0);
    for (int i = 0; i <= 6; ++i) c.Nudo(7 + i, 2.0 * i, 1.5);
    int n = 0;
    for (int i = 0; i < 6; ++i) c.Barra(n++, i, i + 1, 2, kHEB, HEB100, kS275);          // bottom chord: bars 0-5
    for (int i = 0; i < 6; ++i) c.Barra(n++, 7 + i, 8 + i, 2, kHEB, HEB100, kS275);      // top chord: bars 6-11
    auto celosia = [&](int i, int j) { c.Barra(n++, i, j, 3, kAnguloDoble, L50x5, kS275)->ARTICULACION = kArticuladoAmbos; };
    for (int i = 0; i <= 6; ++i) celosia(i, 7 + i);  // posts: bars 12-18
    // Diagonals falling towards mid-span, in tension under gravity: bars 19-24.
    for (int i = 0; i < 3; ++i) celosia(7 + i, i + 1);
    for (int i = 3; i < 6; ++i) celosia(8 + i, i);
    c.Hipotesis(kPermanente);
    c.Hipotesis({2, "Sobrecarga de uso de cubierta (G1)", 3, 3});
    for (int b = 6; b <= 11; ++b) {
        c.CargaPlana(b, kPermanente, 0.20, 90);
        c.CargaPlana(b, kUso, 0.20, 90);
    }
    c.Combinacion(1, {{&kPermanente, 1.35f}, {&kUso, 1.5f}});
    c.Combinacion(2, {{&kPermanente, 1.0f}, {&kUso, 1.0f}});
}

// Glued-laminated timber portal (GL24h): span 10 m, eaves 4 m, flat beam;
// columns 160 × 400 mm and beam 160 × 600 mm, pinned bases and a rigid knee.
// Frames every 4 m: permanent 0.5 kN/m² × 4 = 2.0 kN/m = 0.20 t/m (with the
// beam's own 0.4 kN/m); snow 0.6 kN/m² × 4 = 2.4 kN/m = 0.24 t/m.
// By hand, 1.35·0.20 + 1.5·0.24 = 0.63 t/m on 10 m: 3.15 t up at each base.
void PorticoMadera(TTodaLaEstructura& e) {
    Generales(e, "Pórtico de madera laminada GL24h", 1, kGL24h);
    e.CLASEDESERVICIO = 1;
    Constructor c(e);
    c.Nudo(0, 0, 0, 0, kArticulado);
    c.Nudo(1, 0, 4);
    c.Nudo(2, 10, 4);
    c.Nudo(3, 10, 0, 0, kArticulado);
    struct Pieza {
        int numero, i, j, clase;
        double ancho, canto;
    };
    for (const Pieza& p : {Pieza{0, 0, 1, 1, 160, 400}, Pieza{1, 1, 2, 2, 160, 600}, Pieza{2, 2, 3, 1, 160, 400}}) {
        TBarra* b = c.Barra(p.numero, p.i, p.j, p.clase, 0, 0, kGL24h);
        b->ANCHO = p.ancho;
        b->CANTO = p.canto;
        // A column on a pinned base of a sway frame buckles in the plane over
        // more than twice its height: the program takes β from the beam's
        // stiffness (DB SE-A 6.3.2.5), 2.28.
        if (p.clase == 1) b->ELIGEPANDEOZ = true;
    }
    c.Hipotesis(kPermanente);
    c.Hipotesis(kNieve);
    c.CargaPlana(1, kPermanente, 0.20, 90);
    c.CargaPlana(1, kNieve, 0.24, 90);
    c.Combinacion(1, {{&kPermanente, 1.35f}, {&kNieve, 1.5f}});
    c.Combinacion(2, {{&kPermanente, 1.0f}, {&kNieve, 1.0f}});
}

// A one-bay, two-storey steel building frame, 6 × 5 m on plan, 3.5 m storeys,
// fixed bases. Columns HEB 180, beams IPE 300 both ways, S275. Floors 5 kN/m²
// permanent and 3 kN/m² imposed (office, B), on the 6 m beams with 2.5 m of
// slab each: permanent 12.5 kN/m = 1.27 t/m, imposed 7.5 kN/m = 0.76 t/m.
// By hand, 1.35·1.27 + 1.5·0.76 = 2.85 t/m on four 6 m beams: 68.4 t, 17.1 t
// down each base.
void Edificio3D(TTodaLaEstructura& e) {
    Generales(e, "Edificio de dos plantas, estructura espacial", 0, kS275);
    e.ESTRUCTURAESPACIAL = true;
    Constructor c(e);
    // Y up; the plan in X (6 m) and Z (5 m).
    const double x[2] = {0, 6}, z[2] = {0, 5};
    auto numero = [](int planta, int i, int k) { return planta * 4 + i * 2 + k; };
    for (int planta = 0; planta <= 2; ++planta)
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k)
                c.Nudo(numero(planta, i, k), x[i], 3.5 * planta, z[k], planta == 0 ? kEmpotrado3D : 0);
    // The frame sways both ways. Buckling factors of the columns by DB SE-A
    // 6.3.2.5 for sway frames, η = ΣKc/(ΣKc + 1.5·ΣKb) with K = I/L: the strong
    // axis (I 3831 cm⁴) bends in the XY plane against the IPE 300 beams
    // (8356 cm⁴, 6 m), the weak axis (1363 cm⁴) in the YZ plane against the
    // IPE 240 (3892 cm⁴, 5 m). Ground floor: η1 = 0 (fixed), η2 = 0.512 and
    // 0.400, β = 1.233 and 1.163; upper floor: η1 = 0.512 and 0.400, η2 = 0.344
    // and 0.250, β = 1.385 and 1.261; taken rounded up.
    const double betaZ[2] = {1.24, 1.39}, betaY[2] = {1.17, 1.27};
    int n = 0;
    for (int planta = 0; planta < 2; ++planta)
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k) {
                TBarra* b = c.Barra(n++, numero(planta, i, k), numero(planta + 1, i, k), 1, kHEB, HEB180, kS275);
                b->PEX = betaZ[planta];
                b->PEY = betaY[planta];
            }
    std::vector<int> vigasX;
    for (int planta = 1; planta <= 2; ++planta) {
        for (int k = 0; k < 2; ++k) {
            vigasX.push_back(n);
            c.Barra(n++, numero(planta, 0, k), numero(planta, 1, k), 2, kIPE, IPE300, kS275);
        }
        for (int i = 0; i < 2; ++i) c.Barra(n++, numero(planta, i, 0), numero(planta, i, 1), 2, kIPE, IPE240, kS275);
    }
    c.Hipotesis(kPermanente);
    c.Hipotesis({2, "Sobrecarga de uso (oficinas, B)", 3, 3});
    for (int b : vigasX) {
        c.CargaEspacial(b, kPermanente, 0, -1.27, 0);
        c.CargaEspacial(b, kUso, 0, -0.76, 0);
    }
    c.Combinacion(1, {{&kPermanente, 1.35f}, {&kUso, 1.5f}});
    c.Combinacion(2, {{&kPermanente, 1.0f}, {&kUso, 1.0f}});
}

struct Ejemplo {
    const char* fichero;
    std::function<void(TTodaLaEstructura&)> construye;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: GeneraEjemplos <carpeta>\n");
        return 1;
    }
    const Ejemplo ejemplos[] = {
        {"nave_acero.kse", NaveAcero},
        {"cercha_acero.kse", CerchaAcero},
        {"portico_madera.kse", PorticoMadera},
        {"edificio_3d.kse", Edificio3D},
    };
    try {
        fs::create_directories(argv[1]);
        for (const Ejemplo& ej : ejemplos) {
            TTodaLaEstructura e;
            ej.construye(e);
            if (e.GrabaFichero(fs::path(argv[1]) / ej.fichero) != 0) {
                std::fprintf(stderr, "GeneraEjemplos: no se pudo escribir %s\n", ej.fichero);
                return 1;
            }
        }
    } catch (const std::exception& x) {
        std::fprintf(stderr, "GeneraEjemplos: %s\n", x.what());
        return 1;
    }
    return 0;
}
