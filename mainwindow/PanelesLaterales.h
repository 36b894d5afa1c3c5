// The side tool panels of the main window: one per grid page, each with the
// commands of that page, on the window's left edge. Changing page shows the
// page's panel and hides the others. With "Ventanas Dinámicas" on, the panel
// is not pinned: it stays folded to its title strip and opens while the
// mouse is over it; off, it stays open.
#pragma once

#include <QtCore/QObject>

#include <vector>

class QDockWidget;
class QAction;
class TFerriscaPrincipalFormulario;

class TPanelesLaterales : public QObject {
public:
    explicit TPanelesLaterales(TFerriscaPrincipalFormulario& ventana);

    // One per grid page, in page order; each panel's "tag" property is its page.
    std::vector<QDockWidget*> Paneles;
    QAction* VentanasDinamicasAction = nullptr;

    // Every pinned panel unpinned, and all hidden.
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
    void CreaPanel(int pagina, const std::vector<const char*>& acciones);
    void Despliega(QDockWidget* panel, bool abierto);
};
