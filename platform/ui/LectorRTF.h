// A reader of the RTF that the listing converter writes (and of plain RTF of
// the same kind): font and colour tables, fonts and sizes, bold, italic and
// underline, paragraphs, tabs and tab stops, code page 1252 bytes and Unicode
// letters. Text in a font declared with the symbol character set, and in the
// fonts the caller names, is read as Greek letters, as the symbol font draws
// them. Pictures, fields and other destinations are skipped.
#pragma once

#include <string>
#include <vector>

class QTextDocument;

namespace plataforma {

struct OpcionesLectorRTF {
    // Font numbers whose text is Greek written with Latin letters.
    std::vector<int> FuentesGriegas;
};

// Fills `documento` (emptied first) with the RTF text; false when the text is
// not RTF (no "{\rtf" at its start), leaving the document empty.
bool LeeRTF(const std::string& rtf, QTextDocument& documento, const OpcionesLectorRTF& opciones = {});

// The Greek letter that the symbol font draws for a Latin letter; the
// character itself for any other.
char16_t LetraGriega(char c);
// The reverse: the Latin letter of a Greek one, the code page 1252 byte of
// any other character ('?' outside the code page).
char LetraLatina(char16_t c);

}  // namespace plataforma
