// The common file dialog: Qt's own (not the desktop's), so that a panel of
// the caller's can sit beside the file list and follow every change of the
// selected file. Filters are written as the system writes them:
// "Ficheros KSE|*.KSE|Todos|*.*", matched without regard to case.
#pragma once

#include <QtWidgets/QFileDialog>

#include <functional>
#include <string>
#include <vector>

namespace plataforma {

class DialogoFichero : public QFileDialog {
public:
    enum class Tipo { Abrir, Guardar };
    explicit DialogoFichero(Tipo tipo, QWidget* padre = nullptr);

    // Texts in code page 1252; names and folders are the file system's bytes.
    void FijaFiltro(const std::string& filtro);
    void FijaTitulo(const std::string& titulo);
    void FijaNombre(const std::string& nombre);
    void FijaCarpeta(const std::string& carpeta);
    // Asks before a chosen file is written over (save dialogs).
    void ConfirmaSobreescribir(bool si);
    // The caller's panel, placed to the right of the file list.
    void PonPanelLateral(QWidget* panel);
    // Called with the selected path (the file system's bytes) on every selection change.
    std::function<void(const std::string&)> AlCambiarSeleccion;

    // Runs the dialog; true when the user confirmed a file. A scripted
    // answer, when one waits, is taken instead of showing the dialog.
    bool Ejecuta();
    // The chosen path (the file system's bytes).
    std::string Fichero() const { return fichero; }
    Tipo Clase() const { return tipo; }

    // Answers for the next dialogs, in turn (tests): a path confirms it, an
    // empty text cancels. `antes`, when given, sees each dialog before its
    // answer is taken (to set a control of its side panel). The answers are
    // kept by the application object, so that a library loaded by path, with
    // its own copy of this layer, takes them too.
    static void Responde(std::vector<std::string> respuestas,
                         std::function<void(DialogoFichero&)> antes = {});
    static bool QuedanRespuestas();

private:
    Tipo tipo;
    std::string fichero;
    QString ultimaAvisada;
    void Avisa(const QString& ruta);
};

}  // namespace plataforma
