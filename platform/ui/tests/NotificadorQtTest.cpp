/*
 * Runs the message-box notifier in scripted mode, where questions take their answers from a queue
 * and the boxes shown are recorded. The fixture installs its own notifier as the current one, so
 * PreguntaSiNo, Notificacion and Pitido reach it, and the tests then read back titles, texts,
 * icons, buttons and beeps.
 */
#include "platform/ui/NotificadorQt.h"

#include <gtest/gtest.h>

namespace {

using namespace plataforma;

class NotificadorQtPrueba : public ::testing::Test {
protected:
    NotificadorQt notificador;
    Notificador* previo = nullptr;
    void SetUp() override {
        // Scripted mode goes on before the notifier is installed, so no question can reach it
        // while it would still open a real box.
        notificador.ActivaGuion();
        previo = InstalaNotificador(&notificador);
    }
    // The earlier notifier must return before the fixture is destroyed, or the installed pointer
    // would dangle.
    void TearDown() override { InstalaNotificador(previo); }
};

TEST_F(NotificadorQtPrueba, PreguntaConRespuestaDelGuionYTextoAcentuado) {
    // Answers are used up in order: No, then Sí. The third question finds the queue empty and gets
    // its own default, true.
    notificador.respuestas = {Respuesta::No, Respuesta::Si};
    EXPECT_FALSE(PreguntaSiNo("¿Desea guardar los cambios de la estructura?", true, "Atención"));
    EXPECT_TRUE(PreguntaSiNo("¿Sobrescribir «NAVE.KSE»?", false));
    EXPECT_TRUE(PreguntaSiNo("Sin respuesta en el guion: la de por defecto", true));

    ASSERT_EQ(notificador.mostradas.size(), 3u);
    const auto& c = notificador.mostradas[0];
    EXPECT_EQ(c.titulo, QString::fromUtf16(u"Atención"));
    EXPECT_EQ(c.texto, QString::fromUtf16(u"¿Desea guardar los cambios de la estructura?"));
    EXPECT_EQ(c.icono, QMessageBox::Question);
    EXPECT_EQ(c.botones, (QStringList{QString::fromUtf16(u"&Sí"), "&No"}));
    EXPECT_EQ(c.botonPorDefecto, QString::fromUtf16(u"&Sí"));
    EXPECT_EQ(notificador.mostradas[1].texto, QString::fromUtf16(u"¿Sobrescribir «NAVE.KSE»?"));
    EXPECT_EQ(notificador.mostradas[1].titulo, QString("Lignova"));
    EXPECT_EQ(notificador.mostradas[1].botonPorDefecto, QString("&No"));
    EXPECT_TRUE(notificador.respuestas.empty());
}

TEST_F(NotificadorQtPrueba, MensajesConSuIconoYUnBotonAceptar) {
    struct Caso {
        TipoMensaje tipo;
        QMessageBox::Icon icono;
    };
    const Caso casos[] = {{TipoMensaje::Informacion, QMessageBox::Information},
                          {TipoMensaje::Aviso, QMessageBox::Warning},
                          {TipoMensaje::Error, QMessageBox::Critical}};
    // Byte 0x80 is the euro sign in code page 1252, so the recorded text must end in €.
    for (const auto& c : casos) Notificacion().Muestra("Lignova", "Cálculo terminado: 12 barras \x80", c.tipo);
    ASSERT_EQ(notificador.mostradas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notificador.mostradas[i].icono, casos[i].icono);
        EXPECT_EQ(notificador.mostradas[i].texto, QString::fromUtf16(u"Cálculo terminado: 12 barras €"));
        EXPECT_EQ(notificador.mostradas[i].botones, QStringList{"Aceptar"});
    }
    Pitido();
    EXPECT_EQ(notificador.pitidos, 1);
}

}  // namespace
