// The input box: a caption, a prompt and one line of text.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace plataforma {

// Shows the box with `texto` as its starting text (code page 1252); true with
// the new text when it was confirmed. A scripted answer, when one waits, is
// taken instead of showing the box.
bool PideTextoCaja(QWidget* duenio, const std::string& titulo, const std::string& pregunta, std::string& texto);
// Answers for the next boxes, in turn (tests): a text confirms it, nullopt cancels.
void RespondeCajaEntrada(std::vector<std::optional<std::string>> respuestas);
bool QuedanRespuestasCajaEntrada();

}  // namespace plataforma
