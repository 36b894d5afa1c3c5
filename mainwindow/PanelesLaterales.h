// The side tool panels of the main window: one per grid page, each with the
// commands of that page, in one dock on the window's left edge. Changing page
// shows the page's panel in it and hides the others; the dock keeps its width,
// so the view beside it does not move. With "Ventanas Dinámicas" on, the
// panel is not pinned: the dock stays folded to its title strip and opens
// while the mouse is over it; off, it stays open.
#pragma once

#include <QtCore/QObject>

#include <vector>

class QDockWidget;
class QAction;
class QStackedWidget;
class QWidget;
class TFerriscaPrincipalFormulario;

class TPanelesLaterales : public QObject {
public:
    explicit TPanelesLaterales(TFerriscaPrincipalFormulario& ventana);

    // The dock (PageControlesControl) and, in it, one panel per grid page in
    // page order, each with its page in the "tag" property.
    QDockWidget* PageControlesControl = nullptr;
    std::vector<QWidget*> Paneles;
    QAction* VentanasDinamicasAction = nullptr;

    // The panel unpinned, and hidden.
    void RecogePanelesLaterales();
    void AnchoPanelesLaterales(int ancho);
    // The page's panel shown (pinned open unless dynamic), every other hidden.
    void MuestraPanelLateral(int pagina, bool dinamico);
    // Open: pinned, or unpinned with the mouse over it.
    bool Abierto(int pagina) const;
    bool Fijado(int pagina) const;
    void VentanasDinamicasActionExecute();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TFerriscaPrincipalFormulario& v;
    int ancho_ = 300;
    QStackedWidget* pila_ = nullptr;
    bool fijado_ = false;
    void CreaPanel(int pagina, const std::vector<const char*>& acciones);
    void Despliega(bool abierto);
};
