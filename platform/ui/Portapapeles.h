// The clipboard: a picture as a bitmap or as SVG, and plain text (code page 1252 on
// our side, Unicode on the clipboard).
#pragma once

#include <optional>
#include <string>

class QImage;

namespace plataforma {

void PonImagenPortapapeles(const QImage& imagen);
void PonTextoPortapapeles(const std::string& texto);
// A vector picture (an SVG document, UTF-8) in place of everything the clipboard held.
void PonSvgPortapapeles(const std::string& documento);
// The plain text on the clipboard; none when it holds no text (a picture, nothing).
std::optional<std::string> TextoPortapapeles();

}  // namespace plataforma
