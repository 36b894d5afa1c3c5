// The text style picker: the built-in vector fonts, twelve to a page, each
// as its name and a sample drawn by the program's own text renderer. A style
// is named after its font, so choosing a font chooses its style.
#pragma once

#include "cad/editor/dialogos/Muestra.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QLabel>

#include <array>

namespace cad {

inline constexpr int FUENTES_POR_PAGINA = 12;

class TEstilosF : public plataforma::Formulario {
public:
    explicit TEstilosF(QWidget* propietario);

    void MuestraPagina(int pagina);
    void Button3Click();
    void Button4Click();
    void Panel1Click(Muestra* imagen);
    void Panel1DblClick(Muestra* imagen);
    static void MarcaImagen(Muestra* imagen, plataforma::TColor color, int ancho);

    std::array<QLabel*, FUENTES_POR_PAGINA + 1> Etiquetas{};
    std::array<Muestra*, FUENTES_POR_PAGINA + 1> Imagenes{};
    // Font numbers (1 to 28): the framed sample and the chosen font.
    int Marcada = 9999;
    int Seleccionada = 0;
    int PaginaEstilos = 1;

    plataforma::Boton* Aceptar = nullptr;
    plataforma::Boton* Cancelar = nullptr;
    plataforma::Boton* Button3 = nullptr;
    plataforma::Boton* Button4 = nullptr;
};

}  // namespace cad
