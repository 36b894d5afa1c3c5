// QuillarW's outputs on the large drawing (DibujoGrandeCad.h): a repaint of
// the print preview's sheet, printing the page into a PDF file, the plot
// file of IMPRIME and the two clipboard copies. A plain timed program, never
// run as a test; processor time, best of three. Run it offscreen.
#include "bench/DibujoGrandeCad.h"
#include "bench/TiempoBench.h"
#include "cad/core/files/Ficheros.h"
#include "cad/editor/Principal.h"
#include "cad/editor/Trazado.h"
#include "cad/editor/dialogos/Impresor.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Impresora.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

using namespace cad;
using bench::Mejor;
using bench::TiempoProceso;


int main(int argc, char** argv) {
    plataforma::Aplicacion aplicacion(argc, argv, "bench_quillar_impresion");
    ReiniciaQuillar();
    const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "bench_quillar_impresion";
    std::filesystem::create_directories(carpeta);
    TPrincipal1 v({}, carpeta / "estado");
    v.setGeometry(0, 0, 1280, 900);
    v.show();
    QCoreApplication::processEvents();
    GeneraDibujo(DibujoActual());
    ZOOM_LIMITES(1);
    QCoreApplication::processEvents();
    std::printf("%d entidades, area %.0f x %.0f\n", NUMERO_ENTIDADES(), EDITOR().Area.ancho, EDITOR().Area.alto);

    const double sPortapapeles = Mejor(3, [&] { v.Copiaralportapapeles1Click(v.Copiaralportapapeles1); });
    std::printf("copia al portapapeles (imagen): %.1f ms\n", sPortapapeles * 1e3);
    const double sVectores = Mejor(3, [&] { v.Copiaralportapapeles1Click(v.GenerarWMF1); });
    std::printf("copia de vectores (SVG): %.1f ms\n", sVectores * 1e3);

    // As IMPRIME writes it: in pieces into the file.
    std::string error;
    const std::string plt = (carpeta / "grande.plt").string();
    const double sTrazado = Mejor(3, [&] {
        GrabaFicheroPorPartes(plt, [&](const EscritorPartes& e) { return TRAZA_DIBUJO(DibujoActual(), e, error); });
    });
    std::printf("fichero de trazado (%ju bytes): %.1f ms\n", static_cast<uintmax_t>(std::filesystem::file_size(plt)),
                sTrazado * 1e3);

    // The preview as "&Imprimir" opens it: margins 0, its sheet as the canvas.
    plataforma::ImpresoraActual().destino = (carpeta / "grande.pdf").string();
    plataforma::Lienzo* lienzo = EDITOR().Lienzo;
    const VENTANA_MUNDO ventana = DibujoActual().VentanaMundo;
    const AREA_DIBUJO area = EDITOR().Area;
    {
        TImpresoraForma f(&v);
        const double sHoja = Mejor(3, [&] { f.FormPaint(); });
        std::printf("repintado de la hoja de la vista preliminar: %.1f ms\n", sHoja * 1e3);
        const double sPdf = Mejor(3, [&] { f.Button1Click(); });
        std::printf("impresion en PDF (%ju bytes): %.3f s\n",
                    static_cast<uintmax_t>(std::filesystem::file_size(carpeta / "grande.pdf")), sPdf);
    }
    EDITOR().Lienzo = lienzo, DibujoActual().VentanaMundo = ventana, EDITOR().Area = area;
    return 0;
}
