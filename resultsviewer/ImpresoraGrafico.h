// The printer a chart prints on: the size of its page in dots before any job,
// its set-up dialog, and one job per printed sheet. The system's printer is
// the one named by the setting "Impresora" (a CUPS queue, or a path ending in
// ".pdf" for a PDF file); tests put a recording printer in its place.
#pragma once

#include "platform/ui/LienzoGrabador.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace plataforma {
class DocumentoImpresion;
}

class ImpresoraGrafico {
public:
    virtual ~ImpresoraGrafico() = default;
    virtual int AnchoPagina() = 0;
    virtual int AltoPagina() = 0;
    // The printer set-up dialog; true when the user confirmed it.
    virtual bool Dialogo(QWidget* duenio) = 0;
    // A print command begins: its jobs are numbered from 1 again.
    virtual void NuevaOrden() {}
    // Opens a job of one sheet; null when the printer could not be opened
    // (the user has been told why).
    virtual plataforma::Lienzo* EmpiezaTrabajo(const std::string& titulo) = 0;
    virtual void TerminaTrabajo() = 0;
};

class ImpresoraSistema : public ImpresoraGrafico {
public:
    ImpresoraSistema();
    ~ImpresoraSistema() override;
    int AnchoPagina() override;
    int AltoPagina() override;
    bool Dialogo(QWidget* duenio) override;
    void NuevaOrden() override { trabajos = 0; }
    plataforma::Lienzo* EmpiezaTrabajo(const std::string& titulo) override;
    void TerminaTrabajo() override;
    // Where job k of a command goes: a PDF file gets "-k" before its
    // extension from the second job on, so no job overwrites another.
    static std::string DestinoTrabajo(const std::string& destino, int k);

private:
    std::string destino;
    int trabajos = 0;
    std::unique_ptr<plataforma::DocumentoImpresion> documento;
};

// Records every job on a recording canvas: for tests and for nothing else.
class ImpresoraGrabadora : public ImpresoraGrafico {
public:
    struct Trabajo {
        std::string titulo;
        std::vector<std::string> lineas;
    };
    int ancho = 4960, alto = 7016;  // A4 at 600 dots per inch
    bool respuestaDialogo = true;
    int dialogos = 0;
    std::vector<Trabajo> trabajos;

    int AnchoPagina() override { return ancho; }
    int AltoPagina() override { return alto; }
    bool Dialogo(QWidget*) override {
        ++dialogos;
        return respuestaDialogo;
    }
    plataforma::Lienzo* EmpiezaTrabajo(const std::string& titulo) override;
    void TerminaTrabajo() override;

private:
    std::unique_ptr<plataforma::LienzoGrabador> lienzo;
    std::string tituloActual;
};
