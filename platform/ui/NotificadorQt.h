// Messages and yes/no questions shown as Qt message boxes. In scripted mode
// (tests) the box is built exactly as it would be shown, recorded instead of
// shown, and questions take their answers from a queue.
#pragma once

#include "platform/base/Notificacion.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMessageBox>

#include <deque>
#include <memory>
#include <vector>

namespace plataforma {

class NotificadorQt : public Notificador {
public:
    // One box as it was built: the texts the user would read.
    struct CajaMostrada {
        QString titulo, texto;
        QMessageBox::Icon icono;
        QStringList botones;  // in the order they were added
        QString botonPorDefecto;
    };

    // From here on no box is shown: questions are answered from `respuestas`
    // (the default answer when it is empty) and every box goes to `mostradas`.
    void ActivaGuion() { guion = true; }
    bool EnGuion() const { return guion; }
    std::deque<Respuesta> respuestas;
    // When set, every box of the program bears this title, whatever title
    // its caller gave ("Lignova 2008" in the main program).
    std::string TituloFijo;
    std::vector<CajaMostrada> mostradas;
    int pitidos = 0;

    void Pita() override;
    void Muestra(const std::string& titulo, const std::string& texto, TipoMensaje tipo) override;
    Respuesta Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) override;
    Respuesta PreguntaSiNoCancela(const std::string& titulo, const std::string& texto, Respuesta porDefecto) override;

private:
    bool guion = false;
    void Anota(const QMessageBox& caja);
    Respuesta PreguntaCon(const std::string& titulo, const std::string& texto, Respuesta porDefecto, bool cancelar);
};

}  // namespace plataforma
