#include "engine/loads/building/CANTE2.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/loads/building/CANTE1.h"
#include "engine/loads/building/CeldasNave.h"
#include "engine/loads/building/cubierta.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/EstadoCalculo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::CANTE2 {

using namespace CeldasNave;

namespace {

// What the generator needs of a bar.
struct Barra {
    RegistroBarra r;
    float direccion = 0;  // first end → second end, degrees 0..360, cut to hundredths
    int pendiente = 0;    // lower end → upper end, whole degrees, negative rising to the left
    bool primeroAbajo = true;
    double xMin = 0, yAbajo = 0, yArriba = 0;
    int lado = 0;         // 1 left wall, -1 right wall
};

float Escala(float v, float confirmado, float calculado) {
    if (confirmado == calculado) return v;
    return calculado != 0 ? v * confirmado / calculado : confirmado;
}

RegistroCargaBarra Carga(int barra, int16_t hipotesis, double intensidad, float angulo) {
    RegistroCargaBarra q;
    q.BARRA = static_cast<int16_t>(barra);
    q.TIPO = 0;
    q.HIPOTESIS = hipotesis;
    q.INTENSIDAD = static_cast<float>(intensidad);
    q.ANGULO = q.ANGULOLOCAL = angulo;
    q.EJE = 1;
    q.PROCEDENCIA = kProcedenciaNorma;
    return q;
}

// The inclination of a bar for snow, from its direction: 0 to 90 degrees whichever way it is drawn.
double Inclinacion(float direccion) {
    if (direccion <= 90) return direccion;
    if (direccion >= 270) return 360 - direccion;
    return std::fabs(180 - direccion);
}

}  // namespace

double Corta(double x, double paso) {
    const double n = x / paso;
    const double guarda = 1e-6 * std::max(1.0, std::fabs(n));
    return std::trunc(n >= 0 ? n + guarda : n - guarda) * paso;
}

std::vector<RegistroCargaBarra> Cantepm2(ContextoTrabajo& c, const std::vector<double>& xy, const ValoresNave& v) {
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    DatosCorreas correas;
    SIMPLIF::LeeCORREAS(c, correas);
    const float L = Numero(celdas, kLuzApoyos);
    if (!(L > 0)) throw ErrorArranque("La separación entre pórticos (celda 3) debe ser mayor que 0.");
    const float vanos = Numero(celdas, kVanos);
    if (!(vanos >= 1 && std::floor(vanos) == vanos))
        throw ErrorArranque("El número de vanos de la nave (celda 6) debe ser un número entero mayor o igual que 1.");
    const CORREAS::DatosNave nave = CORREAS::LeeDatosNave(celdas);
    const bool tipo = Letra(celdas, kPosicion) == 'T';
    const double factorCubierta = tipo ? 1 : 0.55;
    const double factorParedes = !tipo || vanos == 1 ? 0.55 : 1;

    // Bars and their wind pressures.
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos();
    CALCULO::TablasViento p;
    for (auto& t : p) t.assign(static_cast<size_t>(std::max(n0, 1)), 0.0f);
    std::vector<Barra> barras(static_cast<size_t>(std::max(n0, 0)));
    auto X = [&](int n) { return xy[3 * static_cast<size_t>(n)]; };
    auto Y = [&](int n) { return xy[3 * static_cast<size_t>(n) + 1]; };
    for (int i = 0; i < n0; ++i) {
        Barra& b = barras[static_cast<size_t>(i)];
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b.r);
        CALCULO::LeeBARVIE(c, static_cast<int16_t>(i), p);
        if (b.r.MENOR < 0 || b.r.MAYOR < 0 || b.r.MENOR >= n1 || b.r.MAYOR >= n1)
            throw ErrorMotor("Cante2", CodigoError::FueraDeRango, 0, i, "Cantepm2");
        if (!CANTE1::FijaDireccion(b.r, xy) && b.r.ANULA == 0)
            throw ErrorArranque("La barra " + std::to_string(i) + " tiene longitud nula.");
        b.direccion = static_cast<float>(Corta(VECPORW::AnguloBarra(b.r.SENO, b.r.COSENO), 0.01));
        const int m = b.r.MENOR, M = b.r.MAYOR;
        b.primeroAbajo = Y(m) <= Y(M);
        const int abajo = b.primeroAbajo ? m : M, arriba = b.primeroAbajo ? M : m;
        b.yAbajo = Y(abajo);
        b.yArriba = Y(arriba);
        b.xMin = std::min(X(m), X(M));
        double dx = X(arriba) - X(abajo);
        if (dx == 0) dx = 1e-18;
        b.pendiente = static_cast<int>(std::nearbyint(std::atan((Y(arriba) - Y(abajo)) / dx) * 180 / std::numbers::pi));
    }

    // The wall columns: columns on the roof contour, each on the side of the hall it closes.
    int cuantas = -1;
    std::vector<int16_t> contorno;
    cubierta::DETERMINACUBIERTA(c, cuantas, contorno, n0, n1, xy, 0);
    if (cuantas < 0)
        throw ErrorArranque("No se generan cargas: sin el contorno de la cubierta no se sabe qué pilares reciben el "
                            "viento de las paredes.");
    std::vector<int> pilares;
    for (int i = 0; i < n0; ++i)
        if (barras[static_cast<size_t>(i)].r.CLASE == 1 &&
            std::find(contorno.begin() + 1, contorno.begin() + 1 + cuantas, static_cast<int16_t>(i)) !=
                contorno.begin() + 1 + cuantas)
            pilares.push_back(i);
    auto B = [&](int i) -> Barra& { return barras[static_cast<size_t>(i)]; };
    for (size_t i = 0; i < pilares.size(); ++i)
        for (size_t j = i + 1; j < pilares.size(); ++j)
            if (B(pilares[j]).xMin < B(pilares[i]).xMin) std::swap(pilares[i], pilares[j]);
    // Left wall from the left, right wall from the right: a column standing on
    // the one below it, or reaching the floor that one left, belongs to that wall.
    auto Lados = [&](auto inicio, auto fin, int lado) {
        double nivel = -100, suelo = 100;
        for (auto k = inicio; k != fin; ++k) {
            Barra& b = B(*k);
            if (b.lado != 0) continue;
            if (b.yArriba >= nivel && b.yAbajo >= nivel) {
                b.lado = lado;
                nivel = b.yArriba;
                if (lado == -1 || b.yAbajo <= suelo) suelo = b.yAbajo;
            }
            if (b.lado == 0 && b.yArriba >= suelo && suelo != 0) {
                b.lado = lado;
                suelo = b.yAbajo;
            }
        }
    };
    Lados(pilares.begin(), pilares.end(), 1);
    Lados(pilares.rbegin(), pilares.rend(), -1);
    for (int k : pilares) {
        Barra& b = B(k);
        if (b.lado != 0) continue;
        const int nudo = b.primeroAbajo ? b.r.MAYOR : b.r.MENOR;
        for (int i = 0; i < n0; ++i) {
            const RegistroBarra& o = B(i).r;
            if (o.CLASE == 1 || (o.MENOR != nudo && o.MAYOR != nudo)) continue;
            const int otro = o.MENOR == nudo ? o.MAYOR : o.MENOR;
            b.lado = X(otro) > X(nudo) ? 1 : -1;
        }
    }

    const std::vector<VIENTO::Longitudinal> longitudinal = CANTE1::Cante90(c, xy);
    std::vector<RegistroCargaBarra> cargas;
    // Wall wind in both hypotheses: the windward wall pushed, the leeward one pulled, net of the internal pressure.
    const float paredCalculada = v.calculados.CARGAVIENTOPAREDES, paredConfirmada = v.confirmados.CARGAVIENTOPAREDES;
    for (int16_t h : {kVientoA, kVientoB}) {
        for (int k : pilares) {
            const Barra& b = B(k);
            if (b.lado == 0) continue;
            const size_t campo = (h == kVientoA ? 1 : 3) + (b.lado == 1 ? 0 : 1);
            const double presion = Escala(p[campo][static_cast<size_t>(k)], paredConfirmada, paredCalculada);
            const double q = Corta(presion * L, 1) * factorParedes / 1000;
            const double intensidad = Corta(q, 0.001);
            if (intensidad != 0) cargas.push_back(Carga(k, h, b.primeroAbajo ? intensidad : -intensidad, 0));
        }
    }

    // Wind along the ridge: both walls drawn outwards (the right wall's value turned into +x).
    for (int16_t h : {kViento90A, kViento90B})
        for (int k : pilares) {
            const Barra& b = B(k);
            if (b.lado == 0) continue;
            const VIENTO::Longitudinal& w = longitudinal[static_cast<size_t>(k)];
            const double presion = (h == kViento90A ? w.A : w.B) * b.lado;
            const double intensidad = Corta(Corta(presion * L, 1) * factorParedes / 1000, 0.001);
            if (intensidad != 0) cargas.push_back(Carga(k, h, b.primeroAbajo ? intensidad : -intensidad, 0));
        }

    // Roof: every rafter and top chord that is not annulled.
    const float nieveCalculada = v.calculados.CARGA3, nieveConfirmada = v.confirmados.CARGA3;
    for (int16_t h = kPermanente; h <= kViento90B; ++h)
        for (int i = 0; i < n0; ++i) {
            const Barra& b = B(i);
            if (b.r.ANULA != 0 || (b.r.CLASE != 2 && b.r.CLASE != 4)) continue;
            const size_t k = static_cast<size_t>(i);
            if (h == kPermanente || h == kNieve) {
                double q = 0;
                if (h == kPermanente) {
                    q = Corta((correas.CARGA2 + factorCubierta * correas.CARGA1) * L, 1) / 1000;
                } else {
                    const float S = CORREAS::DaCargaNieve(nave, static_cast<float>(Inclinacion(b.direccion)));
                    q = Corta(factorCubierta * L * Escala(S, nieveConfirmada, nieveCalculada), 1) / 1000;
                }
                const double intensidad = Corta(q, 0.001);
                if (intensidad != 0) cargas.push_back(Carga(i, h, intensidad, b.direccion));
                continue;
            }
            double valor = 0;
            if (h == kViento90A || h == kViento90B) {
                valor = (h == kViento90A ? longitudinal[k].A : longitudinal[k].B) / 1000;
            } else {
                // Wind on the slope rising to the right takes the windward value, the other the leeward one.
                const size_t campo = b.pendiente < 1 ? (h == kVientoA ? 2 : 4) : (h == kVientoA ? 1 : 3);
                const float calculado[] = {0, v.calculados.PRESIONVIENTOABARLOVENTO,
                                           v.calculados.SUCCIONVIENTOABARLOVENTO,
                                           v.calculados.PRESIONVIENTOBBARLOVENTO,
                                           v.calculados.SUCCIONVIENTOBBARLOVENTO};
                const float confirmado[] = {0, v.confirmados.PRESIONVIENTOABARLOVENTO,
                                            v.confirmados.SUCCIONVIENTOABARLOVENTO,
                                            v.confirmados.PRESIONVIENTOBBARLOVENTO,
                                            v.confirmados.SUCCIONVIENTOBBARLOVENTO};
                valor = Escala(p[campo][k], confirmado[campo], calculado[campo]) / 1000;
            }
            double q = Corta(factorCubierta * L * valor, 0.0001);
            if (q == 0) continue;
            // A bar drawn against its rising direction gets the opposite sign.
            const double giro = std::fabs(std::nearbyint(b.direccion) - b.pendiente) / 180;
            if (giro > 0.98 && giro < 1.02) q = -q;
            cargas.push_back(Carga(i, h, q, 0));
        }

    COMMESUP::GrabaCarba1(c, static_cast<int32_t>(cargas.size()) - 1, cargas);
    c.generales.C9 = "SI";
    COMMESUP::GrabaDatos1(c);
    return cargas;
}

}  // namespace motor::CANTE2
