// The option dialogs of the editing commands: which data to copy from a
// pattern bar, which from a reference node, and the wind data for the
// transverse moments on columns. Each keeps its choice for the caller to
// read after "Aceptar".
#pragma once

#include "platform/ui/Formulario.h"

#include <array>
#include <string>

class QCheckBox;
class QTableWidget;
class TTodaLaEstructura;

// "Igualar Barras": twelve boxes, box with tag t is bit t − 1 of the mask. The
// mask is kept in the registry (value IgualaBarra) from one opening to the next.
class TIgualaBarraLignovaFormulario : public plataforma::Formulario {
public:
    explicit TIgualaBarraLignovaFormulario(QWidget* propietario = nullptr);
    static constexpr int NumeroCasillas = 12;
    static const std::array<const char*, NumeroCasillas> Textos;
    std::array<QCheckBox*, NumeroCasillas> Casillas{};
    plataforma::Boton *SiATodosButton, *NoATodosButton, *AceptarButton, *CancelarButton;
    int Mascara() const;
    void PonMascara(int mascara);
};

// "Igualar Nudos": the restraint and the coordinates to copy; Z only for a spatial structure.
class TIgualarNudosFormulario : public plataforma::Formulario {
public:
    TIgualarNudosFormulario(const TTodaLaEstructura& estructura, QWidget* propietario = nullptr);
    QCheckBox *IgualarCoaccionCheckBox, *IgualarComponenteXCheckBox, *IgualarComponenteYCheckBox,
        *IgualarComponenteZCheckBox;
    plataforma::Boton *AceptarButton, *CancelarButton;
};

// "Generación de Momentos Transversales": local wind pressure on the wall and the loaded width.
class TGenerarMomentosTransversalesFormulario : public plataforma::Formulario {
public:
    TGenerarMomentosTransversalesFormulario(const std::string& unidadFuerza, QWidget* propietario = nullptr);
    QTableWidget* Rejilla;
    plataforma::Boton *AceptarButton, *CancelarButton;
    // Column 2 as typed (the caller reads the numbers).
    std::string PresionViento() const;
    std::string AnchoCarga() const;
};
