// The one conversion between the system's text (code page 1252 bytes) and
// Qt's text (UTF-16), used wherever text enters or leaves a Qt widget.
#pragma once

#include <QtCore/QString>

#include <string>

namespace plataforma {

// Each byte becomes its code page 1252 character; the five bytes that the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to themselves.
QString AQString(const std::string& cp1252);
// Each UTF-16 character becomes its code page 1252 byte; a character outside
// the code page (a surrogate pair counts as one) becomes '?'.
std::string DeQString(const QString& texto);

}  // namespace plataforma
