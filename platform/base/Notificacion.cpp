/*
 * Holds the notifier in force, at first one that writes to standard error, and lets a program swap
 * it.
 */
#include "platform/base/Notificacion.h"

#include "platform/base/Texto1252.h"

#include <cstdio>

namespace plataforma {

namespace {
NotificadorConsola consola;
Notificador* actual = &consola;
}  // namespace

Notificador& Notificacion() { return *actual; }

// The result is never null: before any installation it is the console notifier, so a caller can
// hand it back later to undo its own change.
Notificador* InstalaNotificador(Notificador* n) {
    Notificador* previo = actual;
    actual = n ? n : &consola;
    return previo;
}

void NotificadorConsola::Pita() { std::fputc('\a', stderr); }

void NotificadorConsola::Muestra(const std::string& titulo, const std::string& texto, TipoMensaje) {
    std::fprintf(stderr, "%s: %s\n", AUtf8(titulo).c_str(), AUtf8(texto).c_str());
}

Respuesta NotificadorConsola::Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) {
    Muestra(titulo, texto, TipoMensaje::Pregunta);
    return porDefecto;
}

}  // namespace plataforma
