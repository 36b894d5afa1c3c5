// The balloon: one label line per text line, each ending in "<BR>"; its
// place beside the point given.
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include "viewer/HintFormF.h"

// Each case checks the return value, the stored lines and the visibility together. An empty text
// still returns 1 but leaves no lines and no balloon. The second half measures one two-line
// balloon, so the order of the text lines matters there.
TEST(HintForm, LineasYLugar)
{
    THintFormFormulario h;
    const struct {
        const char* texto;
        std::vector<std::string> lineas;
    } casos[] = {
        {"Barra 3", {"Barra 3<BR>"}},
        {"Barra 3\nN = 12.5 t", {"Barra 3<BR>", "N = 12.5 t<BR>"}},
        {"", {}},
    };
    for (const auto& c : casos) {
        // Hidden first, so that a balloon left by the previous case cannot pass for this one's.
        h.hide();
        EXPECT_EQ(h.Muestra(100, 200, c.texto), 1);
        EXPECT_EQ(h.Lineas, c.lineas) << c.texto;
        EXPECT_EQ(h.isVisible(), !c.lineas.empty()) << c.texto;
    }
    h.Muestra(100, 200, "Nudo 7\nX = 4.00");
    EXPECT_EQ(h.Rectangulo.left(), 100);
    EXPECT_EQ(h.Rectangulo.top(), 200);
    EXPECT_EQ(h.geometry().top(), 180);  // 20 pixels above
    EXPECT_EQ(h.width(), h.Rectangulo.width() + 10);
    // The first line's height is truncated before the second is added. With a font height of 15,
    // 16.5 becomes 16, and 16 + 16.5 = 32.5 gives 32, not 33.
    const int alto = static_cast<int>(static_cast<int>(1.1 * h.HTMLabel->fontMetrics().height()) +
                                      1.1 * h.HTMLabel->fontMetrics().height());
    EXPECT_EQ(h.Rectangulo.height(), alto + 15);
    h.Oculta();
    EXPECT_FALSE(h.isVisible());
}
