/*
 * Turns one hall frame into bar loads and stores them in the working files. The hall cells and the
 * confirmed purlin values become the generator's input, the roof contour gives it the bars, and
 * its results are scaled by what the user changed before they become load records. Three lists
 * filled side by side tie each contour position to its bar number and bar record. The loads leave
 * sorted by load case, and DATOS1 is written after them with its mark set.
 */
#include "engine/loads/building/CANTE2.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/loads/building/CANTE1.h"
#include "engine/loads/building/CeldasNave.h"
#include "engine/contorno/cubierta.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/shell/CALCULO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "model/norma/CargasPortico.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::CANTE2 {

using namespace CeldasNave;

namespace {

RegistroCargaBarra Carga(int barra, const RegistroBarra& r, int16_t hipotesis, const norma::CargaPortico& g, double escala) {
    const double v = g.valor * escala;
    double angulo = std::fmod(v < 0 ? g.angulo + 180 : g.angulo, 360.0);
    if (angulo < 0) angulo += 360;
    RegistroCargaBarra q;
    q.BARRA = static_cast<int16_t>(barra);
    q.TIPO = g.parcial ? 2 : 0;
    q.HIPOTESIS = hipotesis;
    q.INTENSIDAD = static_cast<float>(std::fabs(v));
    q.ANGULO = static_cast<float>(angulo);
    double local = std::fmod(angulo - 90 + VECPORW::AnguloBarra(r.SENO, r.COSENO), 360.0);
    if (local < 0) local += 360;
    q.ANGULOLOCAL = static_cast<float>(local);
    q.DISTANCIA = static_cast<float>(g.distancia);
    q.LAP = static_cast<float>(g.lap);
    q.EJE = 0;
    q.PROCEDENCIA = kProcedenciaNorma;
    return q;
}

// confirmed ÷ computed when the user changed the value, else 1 (a computed 0 is replaced below).
double Razon(float confirmado, float calculado) {
    // With 40 computed and 60 confirmed the ratio is 1.5. Equal values give exactly 1, so an
    // untouched value leaves its loads as generated.
    return confirmado != calculado && calculado != 0 ? static_cast<double>(confirmado) / calculado : 1.0;
}

int16_t Hipotesis(norma::CasoNave caso) {
    switch (caso) {
        case norma::CasoNave::Permanente: return kPermanente;
        case norma::CasoNave::Nieve: return kNieve;
        case norma::CasoNave::VientoA: return kVientoA;
        case norma::CasoNave::VientoB: return kVientoB;
        case norma::CasoNave::Viento90A: return kViento90A;
        case norma::CasoNave::Viento90B: return kViento90B;
        case norma::CasoNave::VientoOpuesto: return kVientoOpuesto;
        case norma::CasoNave::Mantenimiento: return kMantenimiento;
    }
    // Reached only by a value outside the cases above; Cantepm2 skips loads whose case is 0.
    return 0;
}

}  // namespace

double Corta(double x, double paso) {
    const double n = x / paso;
    // The guard grows with the quotient, as rounding noise does. For 0.22299999 and a step of
    // 0.001 the quotient is 222.99999 and the guard 0.000223, so the sum passes 223 and is cut to
    // 223 steps. The step must not be 0.
    const double guarda = 1e-6 * std::max(1.0, std::fabs(n));
    return std::trunc(n >= 0 ? n + guarda : n - guarda) * paso;
}

norma::DatosNavePortico DatosNave(const Celdas& celdas, const DatosCorreas& confirmados, double esbeltez) {
    const float L = Numero(celdas, kLuzApoyos);
    if (!(L > 0)) throw ErrorArranque("La separación entre pórticos (celda 3) debe ser mayor que 0.");
    const float vanos = Numero(celdas, kVanos);
    if (!(vanos >= 1 && std::floor(vanos) == vanos))
        throw ErrorArranque("El número de vanos de la nave (celda 6) debe ser un número entero mayor o igual que 1.");
    const VIENTO::Base base = VIENTO::LeeBase(celdas, esbeltez);
    const CORREAS::DatosNave correas = CORREAS::LeeDatosNave(celdas);
    const auto nieve = norma::NieveTerreno(correas.zonaNieve, correas.altitud);
    // Called for its refusal, not its result: nieve->sk is read further down and needs a value.
    if (!nieve) CORREAS::DaCargaNieve(correas, 0);  // refuses with the purlin check's own words
    norma::DatosNavePortico n;
    n.zona = base.zona;
    n.grado = base.grado;
    n.cpi = base.cpi;
    n.vanos = static_cast<int>(vanos);
    // Five spans of 6 m make a hall 30 m long.
    n.longitud = vanos * L;
    n.continuas = true;
    n.extremo = Letra(celdas, kPosicion) != 'T';
    // CARGA1 is in kp/m2 and the generator works in tonnes, so 15 becomes 0.015.
    n.peso = confirmados.CARGA1 / 1000.0;
    // The hall data hold no maintenance load: a hall roofed on purlins is the code's light roof.
    n.mantenimiento = norma::kMantenimientoCubiertaLigera;
    n.sk = nieve->sk;
    return n;
}

std::vector<RegistroCargaBarra> Cantepm2(ContextoTrabajo& c, const std::vector<double>& xy, const ValoresNave& v) {
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos();
    const CANTE1::Dimensiones dim = CANTE1::DimensionesPortico(c, xy);
    // The slenderness is height over width, 7.5 / 20 = 0.375 for example; a frame without width
    // takes 5 instead of dividing by zero.
    const norma::DatosNavePortico nave =
        DatosNave(celdas, v.confirmados, dim.anchura > 0 ? dim.altura / dim.anchura : 5.0);

    // The frame's outline, columns included, in walking order.
    int cuantas = -1;
    std::vector<int16_t> lista;
    cubierta::DETERMINACUBIERTA(c, cuantas, lista, n0, n1, xy, 0);
    // cuantas starts at -1 and is still negative when no contour was found.
    if (cuantas < 0)
        throw ErrorArranque("No se generan cargas: sin el contorno de la cubierta no se sabe qué barras reciben el "
                            "viento y la nieve.");
    // These three lists grow together, once per bar kept, so one index serves all. The generator's
    // q.barra is that index, not a bar number: with contour bars 0, 1, 2, 3 and bar 1 annulled,
    // index 1 means bar 2.
    std::vector<int> barras;
    std::vector<RegistroBarra> registros;
    std::vector<norma::BarraPortico> contorno;
    auto X = [&](int n) { return xy[3 * static_cast<size_t>(n)]; };
    auto Y = [&](int n) { return xy[3 * static_cast<size_t>(n) + 1]; };
    // The contour list is read from position 1 up to cuantas inclusive.
    for (int k = 1; k <= cuantas; ++k) {
        const int i = lista[static_cast<size_t>(k)];
        RegistroBarra r;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), r);
        if (r.ANULA != 0) continue;
        if (r.MENOR < 0 || r.MAYOR < 0 || r.MENOR >= n1 || r.MAYOR >= n1)
            throw ErrorMotor("Cante2", CodigoError::FueraDeRango, 0, i, "Cantepm2");
        // Replaces the stored sine and cosine by those of the nodes, which Carga needs for the
        // local angle.
        if (!CANTE1::FijaDireccion(r, xy)) throw ErrorArranque("La barra " + std::to_string(i) + " tiene longitud nula.");
        barras.push_back(i);
        registros.push_back(r);
        contorno.push_back({X(r.MENOR), Y(r.MENOR), X(r.MAYOR), Y(r.MAYOR), r.CLASE});
    }
    const norma::ResultadoPortico g = norma::CargasPortico(contorno, nave);
    if (!g.error.empty()) throw ErrorArranque(g.error);

    // What the user changed in the purlin values scales the loads of its kind: snow, and the wind
    // across on the walls and on the slope rising to the right (windward) or the other one.
    const DatosCorreas &k = v.calculados, &u = v.confirmados;
    const double nieve = Razon(u.CARGA3, k.CARGA3), pared = Razon(u.CARGAVIENTOPAREDES, k.CARGAVIENTOPAREDES);
    const double barloventoA = Razon(u.PRESIONVIENTOABARLOVENTO, k.PRESIONVIENTOABARLOVENTO);
    const double sotaventoA = Razon(u.SUCCIONVIENTOABARLOVENTO, k.SUCCIONVIENTOABARLOVENTO);
    const double barloventoB = Razon(u.PRESIONVIENTOBBARLOVENTO, k.PRESIONVIENTOBBARLOVENTO);
    const double sotaventoB = Razon(u.SUCCIONVIENTOBBARLOVENTO, k.SUCCIONVIENTOBBARLOVENTO);
    std::vector<RegistroCargaBarra> cargas;
    for (const norma::CargaPortico& q : g.cargas) {
        const int16_t h = Hipotesis(q.caso);
        if (h == 0) continue;
        const norma::BarraPortico& b = contorno[q.barra];
        // Permanent load stays at 1 because the confirmed CARGA1 already went in through
        // DatosNave; scaling it again would count the change twice.
        double escala = 1;
        if (h == kNieve) escala = nieve;
        else if (h == kVientoA || h == kVientoB) {
            // The product is positive for a bar rising to the right whichever end comes first; a
            // level bar gives 0 and takes the leeward ratio.
            const bool barlovento = (b.xj - b.xi) * (b.yj - b.yi) > 0;
            if (b.clase == 1) escala = pared;
            else if (h == kVientoA) escala = barlovento ? barloventoA : sotaventoA;
            else escala = barlovento ? barloventoB : sotaventoB;
        }
        const RegistroCargaBarra r = Carga(barras[q.barra], registros[q.barra], h, q, escala);
        // A value the user set to 0 gives a ratio of 0, and its loads are dropped here.
        if (r.INTENSIDAD != 0) cargas.push_back(r);
    }
    // A slope value the design worked out as 0 and the user gave: the slope takes it as it stands,
    // over the frame's loaded width, in place of what the generator put there.
    struct Campo {
        int16_t h;
        bool barlovento;
        float calculado, confirmado;
    };
    // Turns a load per square metre into a line load: with a factor of 1.1 and frames 6 m apart
    // the width is 6.6 m, and 50 kp/m2 gives 0.33 t/m.
    const double ancho = g.factor * g.separacion;
    // Inside this loop c is the slope value being handled and hides the work context, which is c
    // again after it.
    for (const Campo& c : {Campo{kVientoA, true, k.PRESIONVIENTOABARLOVENTO, u.PRESIONVIENTOABARLOVENTO},
                           Campo{kVientoA, false, k.SUCCIONVIENTOABARLOVENTO, u.SUCCIONVIENTOABARLOVENTO},
                           Campo{kVientoB, true, k.PRESIONVIENTOBBARLOVENTO, u.PRESIONVIENTOBBARLOVENTO},
                           Campo{kVientoB, false, k.SUCCIONVIENTOBBARLOVENTO, u.SUCCIONVIENTOBBARLOVENTO}}) {
        if (c.calculado != 0 || c.confirmado == 0) continue;
        for (size_t i = 0; i < contorno.size(); ++i) {
            const norma::BarraPortico& b = contorno[i];
            if (b.clase != 2 && b.clase != 4) continue;
            const double dx = b.xj - b.xi, dy = b.yj - b.yi;
            if (((dx * dy) > 0) != c.barlovento) continue;
            // Removes the bar's generated loads of this case, partial ones included, before the
            // single new one is added; otherwise both would act together.
            std::erase_if(cargas, [&](const RegistroCargaBarra& q) { return q.HIPOTESIS == c.h && q.BARRA == barras[i]; });
            norma::CargaPortico q;
            q.valor = c.confirmado / 1000.0 * ancho;
            // Perpendicular to the bar: a rise of 1.5 over 10 is 8.53 degrees, so the angle is
            // 81.47. Carga turns it round for a negative value.
            q.angulo = 90 - std::atan(dx != 0 ? dy / dx : 0) * 180 / std::numbers::pi;
            cargas.push_back(Carga(barras[i], registros[i], c.h, q, 1));
        }
    }
    // The stable sort keeps the order of the loads within a case.
    std::stable_sort(cargas.begin(), cargas.end(), [](const RegistroCargaBarra& a, const RegistroCargaBarra& b) {
        return a.HIPOTESIS < b.HIPOTESIS;
    });

    // The count passed is the index of the last load, so -1 stands for an empty list.
    COMMESUP::GrabaCarba1(c, static_cast<int32_t>(cargas.size()) - 1, cargas);
    c.generales.C9 = "SI";
    COMMESUP::GrabaDatos1(c);
    return cargas;
}

}  // namespace motor::CANTE2
