// The system's one progress window: a bold program line, a message line, a
// bar from 0 to 100 and a project line. It never blocks its caller and never
// takes input; every change repaints the changed control at once, so a caller
// that does not pump messages still sees the texts and the bar move.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <string>

class TProgreso_F : public plataforma::Formulario {
    Q_OBJECT
public:
    explicit TProgreso_F(QWidget* propietario = nullptr);

    void PonProgreso(int posicion, const std::string& mensaje);
    void MuestraTitulo(int posicion, const std::string& programa, const std::string& lineaProyecto);
    void MuestraMensaje(const std::string& mensaje);
    // The bar advances by itself every 500 ms from 1 to 100 and wraps to 0.
    void ActivaAuto();

    // Controls, named as the system names them.
    QLabel* ProgramaPanel;
    QLabel* ElMensaje;
    QProgressBar* Progreso1;
    QLabel* ElTituloProyecto;
    QTimer* ProgresoTimer;

    int contador = 0;

    // Handlers.
    void FormCreate();
    void ProgresoTimerTimer();

protected:
    // No close box, no Escape: only the creator closes the window.
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PonPosicion(int posicion);
};
