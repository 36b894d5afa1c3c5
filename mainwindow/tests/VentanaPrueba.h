// A stand-in main window for the file commands and the runs: it records what
// they asked of it, answers the save dialog from a queue, and keeps a
// "typed" cell that only an ended edit and a grid transfer put in the model.
#pragma once

#include "mainwindow/VentanaEstructura.h"
#include "model/Estructura.h"
#include "platform/base/Notificacion.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pruebas_ventana {

// An edit takes two steps to reach the model: TerminaEdicionRejillas moves the typed text to
// celdaTerminada, then RejillasAEstructura writes it as the description. Code under test that
// skips the first call, or makes the two in the wrong order, leaves the old description, which a
// test can see. The other overrides count calls or keep their arguments.
class VentanaPrueba : public VentanaEstructura {
public:
    TTodaLaEstructura estructura;
    // A description typed in a cell that is still being edited.
    std::optional<std::string> celdaEnEdicion;
    // Not cleared by a transfer, so each later RejillasAEstructura writes the same text again.
    std::string celdaTerminada;
    int leidas = 0, esperas = 0, vistasRecordadas = 0, vistasRestauradas = 0;
    std::string caption;
    std::vector<std::pair<std::string, std::vector<std::string>>> listas;
    std::vector<std::string> panelesListas;
    std::deque<std::optional<std::string>> nombresGuardar;
    std::vector<std::string> propuestos;

    TTodaLaEstructura& Estructura() override { return estructura; }
    void TerminaEdicionRejillas() override {
        if (celdaEnEdicion) celdaTerminada = *celdaEnEdicion;
        celdaEnEdicion.reset();
    }
    void RejillasAEstructura() override {
        // Empty stands for no ended edit, so a cell ended with empty text leaves the description
        // as it was.
        if (!celdaTerminada.empty()) estructura.AsignaDescripcion(celdaTerminada);
    }
    void MuestraEstructuraLeida() override { ++leidas; }
    void PonTituloVentana(const std::string& t) override { caption = t; }
    void RecuerdaVista() override { ++vistasRecordadas; }
    void RestauraVista() override { ++vistasRestauradas; }
    void MuestraListaErrores(const std::string& titulo, const std::string& panel,
                             const std::vector<std::string>& l) override {
        listas.emplace_back(titulo, l);
        // Pushed together with listas, so the same index in both belongs to one call as long as
        // neither is cleared alone.
        panelesListas.push_back(panel);
    }
    std::optional<std::string> PideNombreGuardar(const std::string& propuesto) override {
        propuestos.push_back(propuesto);
        // With the queue used up the answer is no name, the same as a queued nullopt; the proposal
        // is recorded by then in either case.
        if (nombresGuardar.empty()) return std::nullopt;
        auto n = nombresGuardar.front();
        nombresGuardar.pop_front();
        return n;
    }
    void MientrasEspera() override { ++esperas; }
};

// Scripted answers and the texts shown, for one test.
class Guion {
public:
    // The notifier replaced here is put back by the destructor, so nested scripts must end in
    // reverse order.
    Guion() { anterior_ = plataforma::InstalaNotificador(&n); }
    ~Guion() { plataforma::InstalaNotificador(anterior_); }
    bool Mostrado(const std::string& texto) const {
        for (const auto& e : n.mostrados)
            if (e.texto == texto) return true;
        return false;
    }
    int Veces(const std::string& texto) const {
        int k = 0;
        for (const auto& e : n.mostrados) k += e.texto == texto;
        return k;
    }
    std::string Todo() const {
        std::string t;
        for (const auto& e : n.mostrados) t += e.texto + "\n";
        return t;
    }
    plataforma::NotificadorGuion n;

private:
    plataforma::Notificador* anterior_ = nullptr;
};

inline TNudo* Nudo(TTodaLaEstructura& e, double x, double y, double z = 0, int coaccion = 0) {
    TNudo* n = e.AnadeNudo();
    // Read after the node is added, so numbering starts at 0: with two nodes present the third
    // gets 2.
    n->NUMERO = e.TotalNudos() - 1;
    n->X = x;
    n->Y = y;
    n->Z = z;
    n->TIPOCOACCION = coaccion;
    return n;
}

inline TBarra* Barra(TTodaLaEstructura& e, TNudo* i, TNudo* j, int articulacion = 0) {
    TBarra* b = e.AnadeBarra();
    b->NUMERO = e.TotalBarras() - 1;
    b->NudoI = i;
    b->NudoJ = j;
    b->ARTICULACION = articulacion;
    return b;
}

inline THipotesisCarga* Hipotesis(TTodaLaEstructura& e, int numero, int categoria) {
    THipotesisCarga* h = e.AnadeHipotesis();
    // Chosen by the caller, unlike node and bar numbers, and not checked for duplicates.
    h->NUMERO = numero;
    h->CATEGORIA = categoria;
    // The escape is the single Latin-1 byte of the accented o; it ends at the "t", which is no hex
    // digit.
    h->DESCRIPCION = "Hip\xF3tesis " + std::to_string(numero);
    return h;
}

}  // namespace pruebas_ventana
