// Renders a structure file (with its .RFI results when present) as the
// viewer draws it, into a PNG picture, without a display.
//   vista_png <fichero.kse> <salida.png> [/ancho=N] [/alto=N] [/rotx=G] [/roty=G] [/rotz=G]
//             [/caballera] [/hipotesis=N] [/combinacion=N] [/cargas] [/numeros] [/sinejes] [/sintitulo]
//             [/resultado=deformada|tensiones|esfuerzos|envolventes] [/factor=F]
//             [/tipo=13|14|15] [/beta] [/rejilla=G] [/sinvalores]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/Aplicacion.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/RizivOZU.h"

namespace {

// Turns command-line arguments into the viewer's settings and saves one painted frame. main fills
// Opciones first, using Valor for the options that carry a number and plain comparisons for the
// rest, and checks it before the application object or the viewer exists. It then copies the
// options into the viewer, has it read the structure, paints onto an image and writes the PNG.
// Wrong usage ends with status 2 through Uso, a file that cannot be read or written with 1.
struct Opciones {
    std::string fichero, salida;
    int ancho = 800, alto = 600, hipotesis = 0, combinacion = 0;
    float rotx = 0, roty = 0, rotz = 0, factor = 1;
    bool caballera = false, numeros = false, sinEjes = false, cargas = false, sinTitulo = false, beta = false,
         sinValores = false;
    int tipo = 13;
    float rejilla = 0;
    std::string resultado;
};

// Tells whether arg is the option clave, which includes the equals sign, and reads the rest into
// v. The result says only that the key matched: a bad number also returns true, with error set, so
// the caller must look at error before using v.
template <class T>
bool Valor(std::string_view arg, std::string_view clave, T& v, bool& error)
{
    if (arg.size() < clave.size() || arg.substr(0, clave.size()) != clave) return false;
    const std::string_view t = arg.substr(clave.size());
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The number must fill the whole text. With "/ancho=80x" the parse stops at the x and error is
    // set; an empty value fails too.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) error = true;
    return true;
}

// Returns the exit status, so that main can print the reason and leave in one statement.
int Uso(const char* motivo)
{
    std::fprintf(stderr, "%s\nUso: vista_png <fichero.kse> <salida.png> [/ancho=N] [/alto=N] [/rotx=G] [/roty=G] "
                         "[/rotz=G] [/caballera] [/hipotesis=N] [/combinacion=N] [/cargas] [/numeros] [/sinejes] [/sintitulo] "
                         "[/resultado=deformada|tensiones|esfuerzos|envolventes] [/factor=F] [/tipo=13|14|15] [/beta] [/rejilla=G] [/sinvalores]\n", motivo);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // A picture needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        bool error = false;
        // The chain stops at the first key that matches. If none does, error is still false and
        // the argument goes on to the switches and file names below.
        if (Valor(a, "/ancho=", o.ancho, error) || Valor(a, "/alto=", o.alto, error) ||
            Valor(a, "/rotx=", o.rotx, error) || Valor(a, "/roty=", o.roty, error) ||
            Valor(a, "/rotz=", o.rotz, error) || Valor(a, "/hipotesis=", o.hipotesis, error) ||
            Valor(a, "/combinacion=", o.combinacion, error) || Valor(a, "/factor=", o.factor, error) ||
            Valor(a, "/tipo=", o.tipo, error) || Valor(a, "/rejilla=", o.rejilla, error)) {
            if (error) return Uso("Valor no válido en la opción.");
        } else if (a == "/caballera") {
            o.caballera = true;
        } else if (a == "/cargas") {
            o.cargas = true;
        } else if (a.rfind("/resultado=", 0) == 0) {
            // 11 is the length of "/resultado=".
            o.resultado = a.substr(11);
            if (o.resultado != "deformada" && o.resultado != "tensiones" && o.resultado != "esfuerzos" &&
                o.resultado != "envolventes")
                return Uso("Resultado desconocido: deformada, tensiones, esfuerzos o envolventes.");
        } else if (a == "/numeros") {
            o.numeros = true;
        } else if (a == "/sinejes") {
            o.sinEjes = true;
        } else if (a == "/sintitulo") {
            o.sinTitulo = true;
        } else if (a == "/sinvalores") {
            o.sinValores = true;
        } else if (a == "/beta") {
            o.beta = true;
        } else if (o.fichero.empty()) {
            // Whatever matched no option is a path, the first one read and the second one written.
            // A leading slash cannot rule it out, since absolute paths start with one.
            o.fichero = a;
        } else if (o.salida.empty()) {
            o.salida = a;
        } else {
            return Uso("Sobra un argumento.");
        }
    }
    if (o.fichero.empty() || o.salida.empty()) return Uso("Faltan el fichero de la estructura o el de salida.");
    // Checked before the image is created with these sizes.
    if (o.ancho < 1 || o.alto < 1 || o.ancho > 20000 || o.alto > 20000) return Uso("Tamaño de imagen no válido.");

    // Must exist before the viewer, because Qt widgets need an application object.
    plataforma::Aplicacion aplicacion(argc, argv, "vista_png");
    TRizivOZU visor;
    visor.PuntoDeVista.ROTX = o.rotx;
    visor.PuntoDeVista.ROTY = o.roty;
    visor.PuntoDeVista.ROTZ = o.rotz;
    visor.PuntoDeVista.CABALLERA = o.caballera;
    visor.Hipotesis = o.hipotesis;
    visor.Combinacion = o.combinacion;
    visor.PonCargasBarras(o.cargas);
    visor.PonCargasNudos(o.cargas);
    // The load texts need both /cargas and the absence of /sinvalores; the loads themselves need
    // only /cargas.
    visor.PonMostrarTextosCargasBarras(o.cargas && !o.sinValores);
    visor.PonMostrarTextosCargasNudos(o.cargas && !o.sinValores);
    // At most one of these four is true, as they compare the same string; without /resultado none
    // is.
    visor.MostrarDeformaciones = o.resultado == "deformada";
    visor.MostrarTensiones = o.resultado == "tensiones";
    visor.MostrarEsfuerzos = o.resultado == "esfuerzos";
    visor.MostrarEnvolventes = o.resultado == "envolventes";
    // One factor serves the three scales.
    visor.FactorDeformacion = visor.FactorTension = visor.FactorEsfuerzo = o.factor;
    visor.MostrarValoresResultados = !o.sinValores;
    visor.PonNumeraNudos(o.numeros);
    visor.PonNumeraBarras(o.numeros);
    visor.OcultarEjes = o.sinEjes;
    visor.MostrarTitulo = !o.sinTitulo;
    // The picture shows what its options ask, not the display settings kept
    // for the user's windows.
    visor.PonMostrarBetaBarras(o.beta);
    visor.PonMostrarTipoVisualizacion(o.tipo);
    // The default spacing of 0 leaves the grid off.
    visor.Ajustes.MostrarRejilla = o.rejilla > 0;
    visor.Ajustes.EspaciadoRejilla = o.rejilla;
    if (!std::filesystem::is_regular_file(o.fichero)) {
        std::fprintf(stderr, "No existe el fichero %s\n", o.fichero.c_str());
        return 1;
    }
    // A bare name is a file of the current folder, as the shell means it
    // (the model's reader would look for it in the program folder).
    const int lectura = visor.AsignaNombreFichero(std::filesystem::absolute(o.fichero));
    // Failure is judged by the missing nodes and not by lectura, which can be non-zero for a model
    // that still draws.
    if (visor.Estructura()->TotalNudos() == 0) {
        std::fprintf(stderr, "No he podido leer la estructura de %s\n", o.fichero.c_str());
        return 1;
    }
    // A model read with complaints still draws; the results are then left out.
    if (lectura != 0) std::fprintf(stderr, "La lectura de %s dio avisos: se dibuja sin resultados.\n", o.fichero.c_str());
    // The image and Pinta get the same size, so the drawing fills the picture.
    plataforma::LienzoImagen lienzo(o.ancho, o.alto, 0xFFFFFF);
    visor.Pinta(lienzo, o.ancho, o.alto);
    if (!lienzo.GuardaPNG(o.salida)) {
        std::fprintf(stderr, "No he podido escribir %s\n", o.salida.c_str());
        return 1;
    }
    return 0;
}
