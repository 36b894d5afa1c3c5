// Palmetta's main window "Visualizador de Resultados": every listing in a
// window of its own inside the frame; open, arrange, change the font (kept
// for the next listings and the next start), search, select and edit text.
#pragma once

#include "resultsviewer/ChildWinPalmetta.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>

#include <functional>
#include <optional>
#include <string>

class QDialog;
class QLineEdit;

namespace palmetta {
// The revision the viewer's program reports, shown in its about box.
int DaVersionFerriscaDLL();
}

class TPalmettaPrincipal : public QMainWindow {
public:
    explicit TPalmettaPrincipal(QWidget* owner = nullptr);
    TPalmettaPrincipal(QWidget* owner, const std::string& fichero);
    ~TPalmettaPrincipal() override;

    std::string NombreFuenteListados;
    int TamanoFuenteListados = 0;
    std::string FicheroInicial;

    QMdiArea* Area;
    QAction *FileNew1, *FileOpen1, *FileClose1, *FileExit1, *EditCut1, *EditCopy1, *EditPaste1,
        *SeleccionarTodoAction, *BuscarAction, *CambiaFuenteAction, *WindowCascade1, *WindowTileHorizontal1,
        *WindowTileVertical1, *WindowMinimizeAll1, *WindowArrangeAll1, *HelpAbout1;
    QMenu* MenuVentana;
    QDialog* FindDialog1;
    QLineEdit* TextoBuscado;

    // Seams that tests set: whether a Shift key is held at creation, the
    // file the open dialog gives (empty: cancelled), the font the font
    // dialog gives (none: cancelled).
    static std::function<bool()> MayusculasPulsadas;
    std::function<std::string()> EligeFichero;
    std::function<std::optional<QFont>(const QFont&)> EligeFuente;

    TMDIChildPalmetta* AbreListado(const std::string& fichero);
    TMDIChildPalmetta* VentanaActiva() const;
    int VentanasAbiertas() const;

    void FileNew1Execute();
    void FileOpen1Execute();
    void CambiaFuenteActionExecute();
    void BuscarActionExecute();
    void FindDialog1Find(const std::string& texto);
    void SeleccionarTodoActionExecute();
    void HelpAbout1Execute();
    void ApilaHorizontal();
    void ApilaVertical();
    void ReubicaMinimizadas();
    void RellenaMenuVentana();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool mostrada = false;
    void Construye();
    void FormCreate();
    void FormShow();
};
