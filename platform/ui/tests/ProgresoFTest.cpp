/*
 * Drives the progress window by direct calls and checks its labels, bar and timer. Each test
 * builds a new window, so the counter and texts start fresh. Timer ticks are made by calling the
 * handler by hand, which keeps the tests from waiting for the real interval.
 */
#include "platform/ui/ProgresoF.h"

#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>

TEST(TProgreso_F, UnaVentanaNuevaEstaVaciaYSinCajaDeCierre) {
    TProgreso_F f;
    EXPECT_EQ(f.Titulo(), "Progreso");
    EXPECT_TRUE(f.ProgramaPanel->text().isEmpty());
    EXPECT_TRUE(f.ElMensaje->text().isEmpty());
    EXPECT_TRUE(f.ElTituloProyecto->text().isEmpty());
    EXPECT_EQ(f.Progreso1->value(), 0);
    EXPECT_EQ(f.Progreso1->minimum(), 0);
    EXPECT_EQ(f.Progreso1->maximum(), 100);
    EXPECT_FALSE(f.ProgresoTimer->isActive());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.size(), QSize(692, 196));
    EXPECT_TRUE(f.ProgramaPanel->font().bold());
}

TEST(TProgreso_F, ElUsuarioNoPuedeCerrarla) {
    TProgreso_F f;
    f.show();
    // A refused close event makes close() return false and leaves the window visible.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is tried as well, since a dialog normally takes it as a request to leave. sendEvent
    // delivers at once, so the next check already sees the result.
    QApplication::sendEvent(&f, &escape);
    EXPECT_TRUE(f.isVisible());
}

TEST(TProgreso_F, TextosYBarra) {
    TProgreso_F f;
    f.PonProgreso(100, "Generando :TABLAF1");
    EXPECT_EQ(f.Progreso1->value(), 100);
    EXPECT_EQ(plataforma::DeQString(f.ElMensaje->text()), "Generando :TABLAF1");
    f.PonProgreso(0, "");
    EXPECT_EQ(f.Progreso1->value(), 0);
    // Outside 0..100 the bar keeps to its range.
    f.PonProgreso(250, "x");
    EXPECT_EQ(f.Progreso1->value(), 100);
    f.PonProgreso(-5, "x");
    EXPECT_EQ(f.Progreso1->value(), 0);

    f.MuestraTitulo(40, "Cálculo de esfuerzos", "Estructura : Nave ñ");
    EXPECT_EQ(plataforma::DeQString(f.ProgramaPanel->text()), "Cálculo de esfuerzos");
    EXPECT_EQ(plataforma::DeQString(f.ElTituloProyecto->text()), "Estructura : Nave ñ");
    EXPECT_EQ(f.Progreso1->value(), 40);
}

TEST(TProgreso_F, LaBarraAutomaticaDaLaVueltaEn101Pasos) {
    TProgreso_F f;
    f.MuestraTitulo(70, "P", "");
    f.ActivaAuto();
    EXPECT_TRUE(f.ProgresoTimer->isActive());
    EXPECT_EQ(f.ProgresoTimer->interval(), 500);
    // The cycle runs from the counter, not from the position set before.
    f.ProgresoTimerTimer();
    EXPECT_EQ(f.Progreso1->value(), 1);
    // Together with the first tick this makes 100, taking the counter from 0 to 100. Tick 101
    // wraps it to 0, so both ends of the bar are shown.
    for (int i = 2; i <= 100; ++i) f.ProgresoTimerTimer();
    EXPECT_EQ(f.Progreso1->value(), 100);
    f.ProgresoTimerTimer();
    EXPECT_EQ(f.Progreso1->value(), 0);
    EXPECT_EQ(f.contador, 0);
}

TEST(TProgreso_F, LosControlesSeEstiranConLaVentana) {
    TProgreso_F f;
    f.show();
    // right() is x + width - 1, but the extra pixel is in both measurements and cancels out. Going
    // from 692 to 900 wide must move the right edge by 208 while the left stays at 16, so the
    // label itself widens.
    const int margenMensaje = f.width() - f.ElMensaje->geometry().right();
    f.resize(900, 196);
    EXPECT_EQ(f.width() - f.ElMensaje->geometry().right(), margenMensaje);
    EXPECT_EQ(f.ElMensaje->x(), 16);
}
