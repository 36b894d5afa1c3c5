// A fresh drawing on a recording canvas of 800 × 600 pixels whose world window
// is 0,0–800,600, so a world point (x, y) is the pixel (x, 600 − y); scripted
// editor services and a clock that only notes the pauses.
#pragma once

#include "cad/core/entities/Entidades.h"
#include "platform/ui/LienzoGrabador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cad::pruebas {

struct Escena : ::testing::Test {
    plataforma::LienzoGrabador lienzo;
    ServiciosGuion servicios;
    std::vector<float> esperas;
    std::unique_ptr<DIBUJO> anterior;
    ESTADO_EDITOR guardado;

    void SetUp() override {
        anterior = CambiaDibujo(std::make_unique<DIBUJO>());
        guardado = EDITOR();
        EDITOR() = ESTADO_EDITOR{};
        EDITOR().Lienzo = &lienzo;
        EDITOR().Servicios = &servicios;
        EDITOR().Area.ancho = 800.0f;
        EDITOR().Area.alto = 600.0f;
        EDITOR().Espera = [this](float ms) { esperas.push_back(ms); };
        DibujoActual().VentanaMundo = {0.0f, 0.0f, 800.0f, 600.0f};
    }
    void TearDown() override {
        EDITOR() = guardado;
        CambiaDibujo(std::move(anterior));
    }

    // The canvas calls whose text starts with the prefix.
    std::vector<std::string> Llamadas(const std::string& prefijo) const {
        std::vector<std::string> r;
        for (const auto& l : lienzo.Lineas())
            if (l.rfind(prefijo, 0) == 0) r.push_back(l);
        return r;
    }
    template <typename T>
    T& Almacenada(int i) {
        return dynamic_cast<T&>(*ENTIDADES()[i]);
    }
};

inline void EsperaPunto(const PUNTO_PLANO& p, double x, double y, double tol = 1e-6) {
    EXPECT_NEAR(p.X, x, tol) << "y = " << p.Y;
    EXPECT_NEAR(p.Y, y, tol) << "x = " << p.X;
}

inline PUNTO_PLANO EnAngulo(const PUNTO_PLANO& c, double r, double grados) {
    const double a = grados * 3.14159265358979323846 / 180.0;
    return {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
}

}  // namespace cad::pruebas
