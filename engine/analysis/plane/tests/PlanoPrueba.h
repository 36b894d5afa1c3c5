// A test of the plane analysis chain: its own folder and data-error texts, the
// chain from the work files to the envelopes, and the results it reads back.
#pragma once

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pruebas_plano {

class PlanoPrueba : public ::testing::Test {
protected:
    // Each test's folder: `prefijo` and a running number.
    explicit PlanoPrueba(std::string prefijo) : prefijo_(std::move(prefijo)) {}
    void SetUp() override {
        static int n = 0;
        c = ContextoEn(pruebas::CarpetaTemporal() / (prefijo_ + std::to_string(++n)));
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { avisos.push_back(t); });
    }
    void TearDown() override { analisis_plano::FijaAvisoDatoErroneo(nullptr); }

    // The chain from the work files to the envelopes; returns the last next-stage name.
    std::string Calcula(PorticoPrueba& p) {
        p.Escribe(c);
        std::string siguiente = Tradpor2::GestionSegundoOrden(c);
        if (siguiente == "ESFPORM2") siguiente = ESFPORW2::ESFPOR2(c);
        if (siguiente == "ENVOPORM") siguiente = ENVOPORW::ENVOPORM(c);
        return siguiente;
    }
    std::vector<RegistroEsfuerzosBarra> Esfuerzos() {
        Tradpor2::LEEDATOS1Calculo(c);
        return analisis_plano::LeeEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE1),
                                                 size_t(c.generales.Barras()) * c.generales.HipotesisMaxima(), {"prueba"});
    }
    // DESPNUDO: the count, then [node][x, y, rotation][case].
    std::vector<float> Despnudo(int& casos) {
        auto l = AbreTexto(c, FicheroTrabajo::DESPNUDO, {"prueba"});
        std::vector<float> v;
        casos = l->Entero16();
        while (l->HayDatos()) v.push_back(l->Sencillo());
        return v;
    }
    // Envelope record of a bar: minima at sections 0..20, then maxima.
    std::array<float, 42> Envolvente(FicheroTrabajo f, int barra) {
        std::array<float, 42> v{};
        LeeReales(c.Ruta(f), posicion::Registro(barra + 1, 168), v, {"prueba"});
        return v;
    }
    ContextoTrabajo c;
    std::vector<std::string> avisos;

private:
    std::string prefijo_;
};

}  // namespace pruebas_plano
