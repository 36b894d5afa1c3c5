/*
 * Asks for a line of text with Qt's input dialog, or takes the next answer from a queue filled
 * beforehand; either way a cancel leaves the caller's text as it was.
 */
#include "platform/ui/CajaEntrada.h"

#include "platform/ui/Texto.h"

#include <QtWidgets/QInputDialog>

#include <deque>

namespace plataforma {

namespace {
std::deque<std::optional<std::string>>& Respuestas() {
    static std::deque<std::optional<std::string>> r;
    return r;
}
}  // namespace

void RespondeCajaEntrada(std::vector<std::optional<std::string>> respuestas) {
    // New answers join those still waiting instead of replacing them.
    for (auto& r : respuestas) Respuestas().push_back(std::move(r));
}

bool QuedanRespuestasCajaEntrada() { return !Respuestas().empty(); }

bool PideTextoCaja(QWidget* duenio, const std::string& titulo, const std::string& pregunta, std::string& texto) {
    if (!Respuestas().empty()) {
        // A copy, since pop_front destroys the element; a cancelling answer is used up as well.
        const std::optional<std::string> r = Respuestas().front();
        Respuestas().pop_front();
        if (!r) return false;
        texto = *r;
        return true;
    }
    bool aceptado = false;
    const QString nuevo = QInputDialog::getText(duenio, AQString(titulo), AQString(pregunta), QLineEdit::Normal,
                                                AQString(texto), &aceptado);
    if (aceptado) texto = DeQString(nuevo);
    return aceptado;
}

}  // namespace plataforma
