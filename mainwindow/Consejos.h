// The tip of the day (its form and the component that keeps the user's
// choice in the registry store) and the main program's about box.
#pragma once

#include "platform/ui/Formulario.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTimer;

class TTipFormulario : public plataforma::Formulario {
public:
    TTipFormulario(QWidget* propietario, std::vector<std::string> consejos);
    QLabel *Header, *TipHelp, *TipText;
    QCheckBox* ShowAtStart;
    plataforma::Boton *Next, *CloseBtn;
    int Mostrado = -1;  // index of the tip shown
    void NextClick();

private:
    std::vector<std::string> consejos_;
    std::mt19937 azar_{std::random_device{}()};
};

class TTips {
public:
    std::string AppName, Header, TipHelp, Title;
    std::string SaveKey;  // registry key of the choice
    std::vector<std::string> Tips;
    bool ShowAtStart = true;
    bool SaveShowAtStart = true;
    // How the form is shown (tests answer it); the default shows it modally.
    std::function<int(TTipFormulario&)> Muestra = [](TTipFormulario& f) { return f.MuestraModal(); };

    int TipsCount() const { return static_cast<int>(Tips.size()); }
    void Clear() { Tips.clear(); }
    void AnadeTip(const std::string& t) { Tips.push_back(t); }
    bool Execute(QWidget* propietario = nullptr);
    void SaveToRegistry(bool mostrar);
    bool LoadFromRegistry();
    bool DaShowAtStartRegistro() { return LoadFromRegistry(); }
};

// The nine tips of the main program, in their order.
const std::vector<std::string>& ConsejosLignova();

// "Acerca Lignova ...": name, revision and the machine's memory.
class TAcercaFerriscaFormulario : public plataforma::Formulario {
public:
    explicit TAcercaFerriscaFormulario(QWidget* propietario);
    QLabel *NameLbl, *VersionLabel;
    QPlainTextEdit* SistemaMemo;
    QTimer* Timer1;
    plataforma::Boton* OKButton;
    void RefrescaSistema();
};
