// Vector fonts: 10,000 texts of 20 characters, alternating two built-in styles
// and a font-file style, each text preparing its style's font and drawing its
// characters as strokes handed to a callback (the strokes are counted, not
// drawn: the drawing canvas belongs to the CAD core). A plain timed program,
// never run as a test.
#include "cad/fonts/Fuentes.h"
#include "cad/fonts/Interprete.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace fuentes;

int main() {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::temp_directory_path() / ("lignova_bench_fuentes_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    {
        // The font file: the glyphs of "SIMPLEX" saved as a table image.
        auto tabla = std::make_unique<TIPO_LETRA>();
        CARGA_FUENTE("SIMPLEX", *tabla);
        std::ofstream f(carpeta / "PLANO.QLF", std::ios::binary);
        f.write(reinterpret_cast<const char*>(tabla->Bloque().data()), TAMANO_TABLA);
    }
    const std::string estilos[3] = {"ROMANS", "GOTHICG", "PLANO"};
    const std::string texto = "Seccion HEB-200 x 12";

    FuenteEnUso fuente(carpeta);
    std::vector<Trazo> trazos;
    trazos.reserve(512);
    long numeroTrazos = 0;
    double suma = 0;
    const DibujaTrazo dibuja = [&](const Trazo& t) {
        ++numeroTrazos;
        suma += t.fin.x - t.inicio.x;
    };
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i) {
        fuente.PreparaFuente(estilos[i % 3]);
        DatosTexto datos;
        datos.altura = 2.5f;
        datos.angulo = 30.0f;
        datos.factorAncho = 0.8f;
        datos.indiceEstilo = 1 + i % 3;
        datos.insercion = {static_cast<double>(i % 100) * 19.2, static_cast<double>(i / 100) * 10.8};
        PuntoPlano pluma = datos.insercion;
        for (unsigned char c : texto) DIBUJA_LETRA(fuente.Tabla(), datos, pluma, c, trazos, dibuja);
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("10000 textos de 20 caracteres, 3 estilos alternos: %.3f s, %ld trazos, %d fichero(s) de fuente leido(s) (%g)\n",
                segundos, numeroTrazos, fuente.FicherosLeidos(), suma);
    fs::remove_all(carpeta);
    return 0;
}
