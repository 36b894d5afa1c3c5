// The results text viewer's about box: "Editor de texto RTF y TXT." with the
// machine's physical memory and how much of it is in use.
#pragma once

#include "platform/ui/Formulario.h"

#include <string>

class QLabel;

// A value of /proc/meminfo in kB; -1 when it cannot be read.
long long MemoriaKB(const std::string& campo);

class TCeltoroAbout : public plataforma::Formulario {
public:
    explicit TCeltoroAbout(QWidget* owner);
    QLabel* ProductName;
    QLabel* PhysMem;  // total physical memory, "#,### KB"
    QLabel* FreeRes;  // memory in use, per cent
    plataforma::Boton* OKButton;
};
