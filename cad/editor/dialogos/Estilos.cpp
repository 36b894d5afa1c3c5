/*
 * Draws one page of font samples at a time and keeps the number of the font picked. MuestraPagina
 * borrows the editor's global canvas, drawing area and world window for each sample and gives them
 * back at the end. Every picture carries its font number in Tag, which the click handlers copy
 * into Seleccionada. Marcada remembers which sample has the black frame, so that it can be painted
 * over in white when another is chosen.
 */
#include "cad/editor/dialogos/Estilos.h"

#include "cad/core/entities/Entidades.h"
#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/dialogos/TipoLinF.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"

namespace cad {

using plataforma::AQString;

namespace {

// The templates of the name labels and of the samples.
constexpr int kEtiquetaX = 9, kEtiquetaY = 32, kEtiquetaAncho = 88, kEtiquetaAlto = 41;
constexpr int kImagenX = 112, kImagenAncho = 177, kImagenAlto = 41;

// Pages count from 1: page 2 holds fonts 13 to 24. The starting Marcada of 9999 falls on none of
// the three pages, so it stands for no frame.
bool EnPagina(int fuente, int pagina) {
    return fuente > FUENTES_POR_PAGINA * (pagina - 1) && fuente <= FUENTES_POR_PAGINA * pagina;
}

}  // namespace

TEstilosF::TEstilosF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("EstilosF");
    FijaTitulo("Estilos");
    setFixedSize(614, 442);
    PaginaEstilos = 1;
    // Slots count from 1, which is why the arrays have one element more and element 0 stays null.
    // Odd slots go left and even ones right: 1 and 2 share row 0, 11 and 12 share row 5.
    for (int i = 1; i <= FUENTES_POR_PAGINA; ++i) {
        const int fila = (i - 1) / 2;
        const bool izquierda = i % 2 == 1;
        auto* etiqueta = new QLabel(this);
        // Rows are 1.15 label heights apart, 47.15 pixels. Row 5 starts at 235.75 + 32, cut to
        // 267, and ends at 308, clear of the buttons at 400.
        const int arriba = static_cast<int>(fila * 1.15 * kEtiquetaAlto + kEtiquetaY);
        const int x = izquierda ? kEtiquetaX : kImagenX + kImagenAncho + 20;
        etiqueta->setGeometry(x, arriba, kEtiquetaAncho, kEtiquetaAlto);
        auto* imagen = new Muestra(kImagenAncho, kImagenAlto, this);
        // The right column keeps the left one's distance of 103 from label to picture: its label
        // is at 309 and its picture at 412.
        imagen->move(izquierda ? kImagenX : x + kEtiquetaAncho + kImagenX - kEtiquetaX - kEtiquetaAncho, arriba);
        imagen->AlPulsar = [this, imagen] { Panel1Click(imagen); };
        imagen->AlPulsarDoble = [this, imagen] { Panel1DblClick(imagen); };
        Etiquetas[static_cast<size_t>(i)] = etiqueta;
        Imagenes[static_cast<size_t>(i)] = imagen;
    }
    auto Boton = [&](const char* texto, int resultado, int x) {
        auto* b = new plataforma::Boton(texto, this, resultado);
        b->setGeometry(x, 400, 100, 27);
        return b;
    };
    Button4 = Boton("< Anterior", plataforma::mrNone, 100);
    Button3 = Boton("Siguiente >", plataforma::mrNone, 205);
    Aceptar = Boton("Aceptar", plataforma::mrOk, 400);
    Cancelar = Boton("Cancelar", plataforma::mrCancel, 505);
    Button4->setObjectName("Button4");
    Button3->setObjectName("Button3");
    Aceptar->setDefault(true);
    Button4->setEnabled(false);
    connect(Button3, &plataforma::Boton::Click, this, [this] { Button3Click(); });
    connect(Button4, &plataforma::Boton::Click, this, [this] { Button4Click(); });
    Marcada = 9999;
    // The first choice is the font named like the current text style (none
    // when the style names no built-in font): a font number, as every later
    // choice is.
    Seleccionada = 0;
    // Both names are put in upper case, so the match ignores case. The loop does not stop at a
    // match, so the last one would count.
    const std::string estilo = plataforma::AMayusculas(ESTILOS().DaNombre(DibujoActual().ESTILO_ACTUAL));
    for (int n = 1; n <= NumeroFuentes(); ++n)
        if (plataforma::AMayusculas(fuentes::DA_NOMBRE_FUENTE(n)) == estilo) Seleccionada = n;
    MuestraPagina(1);
}

// Draws a frame along the picture's edge; five points are needed to close the rectangle. The
// canvas pen is saved and put back because the samples are drawn on this same canvas.
void TEstilosF::MarcaImagen(Muestra* imagen, plataforma::TColor color, int ancho) {
    plataforma::Lienzo& l = imagen->Lienzo();
    const plataforma::Pluma pluma = l.pluma;
    l.pluma = {color, ancho, plataforma::EstiloPluma::Solido, plataforma::ModoPluma::Copia};
    const int w = imagen->width() - 1, h = imagen->height() - 1;
    const plataforma::PuntoPixel esquinas[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    l.Polyline(esquinas);
    l.pluma = pluma;
    imagen->Refresca();
}

void TEstilosF::MuestraPagina(int pagina) {
    TEXTOD muestra;
    muestra.AsignaMensaje("ABCDEFG");
    muestra.Insercion = {0.0, 2.0};
    muestra.Capa = 0;
    muestra.Altura = 16.0f;
    // The view state is the samples' while they are drawn.
    struct Vista {
        plataforma::Lienzo* lienzo = EDITOR().Lienzo;
        VENTANA_MUNDO ventana = DibujoActual().VentanaMundo;
        AREA_DIBUJO area = EDITOR().Area;
        ~Vista() {
            EDITOR().Lienzo = lienzo;
            DibujoActual().VentanaMundo = ventana;
            EDITOR().Area = area;
        }
    } vista;
    // A reference to the editor's own area: the sizes set through it in the loop are what the text
    // renderer sees.
    AREA_DIBUJO& a = EDITOR().Area;
    a.margenIzquierdo = a.margenSuperior = a.margenDerecho = a.margenInferior = 0;
    // In a window 20 units high the text of height 16 starts at 2 and ends at 18, leaving equal
    // room above and below.
    DibujoActual().VentanaMundo = {0.0f, 0.0f, 100.0f, 20.0f};
    for (int q = 1; q <= FUENTES_POR_PAGINA; ++q) {
        // Slot 4 of page 3 is font 12 * 2 + 4 = 28. Slots beyond the last font are wiped, lose
        // their label and stay hidden.
        const int n = FUENTES_POR_PAGINA * (pagina - 1) + q;
        Muestra* imagen = Imagenes[static_cast<size_t>(q)];
        plataforma::Lienzo& l = imagen->Lienzo();
        l.brocha = {0xFFFFFF, plataforma::EstiloBrocha::Solido};
        l.FillRect({0, 0, imagen->width(), imagen->height()});
        Etiquetas[static_cast<size_t>(q)]->setText("");
        imagen->hide();
        imagen->Tag = n;
        if (n <= NumeroFuentes()) {
            imagen->show();
            const std::string nombre = fuentes::DA_NOMBRE_FUENTE(n);
            Etiquetas[static_cast<size_t>(q)]->setText(AQString(nombre));
            muestra.Estilo = ESTILOS().BuscaOAnadeEstilo(nombre, 1);
            EDITOR().Lienzo = &l;
            a.ancho = static_cast<float>(imagen->width());
            a.alto = static_cast<float>(imagen->height());
            muestra.REPRESENTA(0);
        }
        imagen->Refresca();
    }
    EDITOR().Lienzo = vista.lienzo;
    // The old frame is whitened before the new one is drawn. In the other order, a sample that is
    // both framed and chosen would lose its black frame.
    if (EnPagina(Marcada, pagina)) MarcaImagen(Imagenes[static_cast<size_t>(Marcada - FUENTES_POR_PAGINA * (pagina - 1))], 0xFFFFFF, 5);
    if (EnPagina(Seleccionada, pagina)) {
        MarcaImagen(Imagenes[static_cast<size_t>(Seleccionada - FUENTES_POR_PAGINA * (pagina - 1))], 0x000000, 5);
        Marcada = Seleccionada;
    }
}

void TEstilosF::Button3Click() {
    ++PaginaEstilos;
    Button4->setEnabled(true);
    // 28 fonts at twelve to a page make three pages; this number must change if either of them
    // does.
    if (PaginaEstilos == 3) Button3->setEnabled(false);
    MuestraPagina(PaginaEstilos);
}

void TEstilosF::Button4Click() {
    --PaginaEstilos;
    Button3->setEnabled(true);
    if (PaginaEstilos == 1) Button4->setEnabled(false);
    MuestraPagina(PaginaEstilos);
}

void TEstilosF::Panel1Click(Muestra* imagen) {
    // The framed sample may be on another page. Without the test, Marcada = 20 seen from page 1
    // would give slot 20 of a 13 element array.
    if (EnPagina(Marcada, PaginaEstilos))
        MarcaImagen(Imagenes[static_cast<size_t>(Marcada - FUENTES_POR_PAGINA * (PaginaEstilos - 1))], 0xFFFFFF, 5);
    MarcaImagen(imagen, 0x000000, 5);
    Seleccionada = Marcada = imagen->Tag;
}

void TEstilosF::Panel1DblClick(Muestra* imagen) {
    // No frame is drawn, as the choice is stored and the form ends with mrOk at once.
    Seleccionada = imagen->Tag;
    FijaResultadoModal(plataforma::mrOk);
}

}  // namespace cad
