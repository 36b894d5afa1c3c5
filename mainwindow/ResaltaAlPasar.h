// The hover look of a check box that reads as a link: blue and underlined
// while the mouse is over it, the window-text colour without underline after.
#pragma once

class QAbstractButton;

void ResaltaAlPasar(QAbstractButton* casilla);
