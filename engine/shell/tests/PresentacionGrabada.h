// The dispatcher's outward effects as a test sees them: no window, the
// notices and the progress steps kept in order, the listings closed and the
// model exports counted.
#pragma once

#include "engine/shell/Despachador.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pruebas_motor {

class PresentacionGrabada : public motor::PresentacionDespacho {
public:
    PresentacionGrabada() = default;
    // `cierra` closes the listings as the engine does when a chain ends (the
    // listing tests give the printer's close, so that the files are whole).
    explicit PresentacionGrabada(std::function<void()> cierra) : cierra_(std::move(cierra)) {}

    std::vector<std::string> avisos;
    // Percentage and title of each step of the progress window.
    std::vector<std::pair<int, std::string>> progreso;
    int listadosCerrados = 0, exportaciones = 0;

    // The titles of the progress steps, in order.
    std::vector<std::string> Titulos() const {
        std::vector<std::string> t;
        for (const auto& [porcentaje, titulo] : progreso) t.push_back(titulo);
        return t;
    }
    // The notices one a line, for a failing test's message.
    std::string TextoAvisos() const {
        std::string t;
        for (const std::string& a : avisos) t += a + "\n";
        return t;
    }

    void AbreProgreso() override {}
    void OcultaProgreso() override {}
    void Progreso(int16_t porcentaje, const std::string& titulo) override { progreso.emplace_back(porcentaje, titulo); }
    void Aviso(const std::string& texto, bool) override { avisos.push_back(texto); }
    void CierraListados() override {
        ++listadosCerrados;
        if (cierra_) cierra_();
    }
    void ExportaModelo(motor::ContextoTrabajo&) override { ++exportaciones; }

private:
    std::function<void()> cierra_;
};

}  // namespace pruebas_motor
