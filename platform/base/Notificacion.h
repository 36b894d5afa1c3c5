// The one entry point through which Qt-free code speaks to the user:
// beeps, information boxes and yes/no questions. The program installs the
// implementation that fits: a Qt message box (platform/ui), standard error
// with the default answer (the engine in batch), or scripted answers (tests).
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace plataforma {

enum class Respuesta : int { Si = 6, No = 7, Aceptar = 1, Cancelar = 2 };

enum class TipoMensaje : int { Informacion, Aviso, Error, Pregunta };

class Notificador {
public:
    virtual ~Notificador() = default;
    virtual void Pita() = 0;
    // Texts are code page 1252, as everywhere inside the system.
    virtual void Muestra(const std::string& titulo, const std::string& texto, TipoMensaje tipo) = 0;
    // Asks a yes/no question; `porDefecto` is the answer taken when nobody can answer.
    virtual Respuesta Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) = 0;
    // Yes, No or Cancel (closing a program with unsaved work). Where no Cancel
    // can be offered it is the yes/no question.
    virtual Respuesta PreguntaSiNoCancela(const std::string& titulo, const std::string& texto, Respuesta porDefecto) {
        return Pregunta(titulo, texto, porDefecto);
    }
};

// Without a GUI: texts go to standard error (as UTF-8), questions take the default.
class NotificadorConsola : public Notificador {
public:
    void Pita() override;
    void Muestra(const std::string& titulo, const std::string& texto, TipoMensaje tipo) override;
    Respuesta Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) override;
};

// For tests: records every text shown and answers questions from a queue
// (the default answer when the queue is empty).
class NotificadorGuion : public Notificador {
public:
    struct Entrada {
        std::string titulo, texto;
        TipoMensaje tipo;
    };
    std::deque<Respuesta> respuestas;
    std::vector<Entrada> mostrados;
    int pitidos = 0;

    void Pita() override { ++pitidos; }
    void Muestra(const std::string& titulo, const std::string& texto, TipoMensaje tipo) override {
        mostrados.push_back({titulo, texto, tipo});
    }
    Respuesta Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) override {
        mostrados.push_back({titulo, texto, TipoMensaje::Pregunta});
        if (respuestas.empty()) return porDefecto;
        Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

// The notifier in force (a console notifier until one is installed).
Notificador& Notificacion();
// Installs n (not owned; nullptr restores the console notifier); returns the previous one.
Notificador* InstalaNotificador(Notificador* n);

// Short forms used throughout the code.
inline void Pitido() { Notificacion().Pita(); }
inline void MuestraMensaje(const std::string& texto, const std::string& titulo = "Lignova") {
    Notificacion().Muestra(titulo, texto, TipoMensaje::Informacion);
}
inline bool PreguntaSiNo(const std::string& texto, bool porDefecto, const std::string& titulo = "Lignova") {
    return Notificacion().Pregunta(titulo, texto, porDefecto ? Respuesta::Si : Respuesta::No) == Respuesta::Si;
}

}  // namespace plataforma
