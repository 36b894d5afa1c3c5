// The base of every form: a QDialog that answers with the system's modal
// results, and the push button whose click gives its form a result (the
// class library's ModalResult property). Concrete forms hold their controls
// as members named as the system names them and connect their handlers in code.
#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <string>

namespace plataforma {

// The system's modal results.
enum ResultadoModal : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

class Formulario : public QDialog {
    Q_OBJECT
public:
    explicit Formulario(QWidget* propietario = nullptr);

    // Shows the form modally and returns the result that closed it.
    int MuestraModal();
    int Resultado() const { return resultado; }
    // Sets the result; any result other than mrNone closes the form (ends
    // MuestraModal, or hides a form shown without it). Works without a loop.
    void FijaResultadoModal(int r);

    // Caption and client size, as the system gives them (caption in code page 1252).
    void FijaTitulo(const std::string& titulo);
    std::string Titulo() const;
    void FijaTamanoCliente(int ancho, int alto);

    // Closing from the window frame or with Escape gives mrCancel.
    void reject() override;
    void accept() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class Boton;
    int resultado = mrNone;
};

// A push button with a modal result. On a click the form's result is set to
// the button's, then the Click signal runs the form's handler (which may put
// mrNone back to keep the form open), then a result other than mrNone closes
// the form. Handlers connect to Click, not to clicked, so that they run
// between the two steps.
class Boton : public QPushButton {
    Q_OBJECT
public:
    explicit Boton(const std::string& texto, QWidget* padre = nullptr, int resultadoModal = mrNone);
    void FijaResultadoModal(int r) { resultadoModal = r; }
    int ResultadoModal() const { return resultadoModal; }
    void FijaTexto(const std::string& texto);

signals:
    void Click();

private:
    int resultadoModal;
    void Pulsado();
};

}  // namespace plataforma
