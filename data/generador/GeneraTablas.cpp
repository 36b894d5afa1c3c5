// Writes the program's own section tables (numbers 1 to 30) into a tables
// folder: the catalogue names each table, its family and the file with the
// dimensions of its sizes as the product standards give them; every property
// is computed here from those dimensions and written through TTablaPerfil,
// the same code that reads the tables back.
//
//   GeneraTablas <carpeta de datos> <carpeta de tablas>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/generador/GeometriaSecciones.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Texto1252.h"

using namespace generador;

namespace {

struct FamiliaCatalogo {
    const char* clave;
    Familia familia;
    int campos;  // numbers after the name: h, b, tw, tf, r1, r2 as far as given
};
// The calculation engine reads the first 31 sizes of a series.
constexpr int kTamanosLeidos = 31;

const FamiliaCatalogo Familias[] = {
    {"DOBLET", Familia::DobleT, 5},
    {"DOBLETINCLINADA", Familia::DobleTInclinada, 6},
    {"U", Familia::U, 6},
    {"ANGULO", Familia::Angulo, 5},
    {"T", Familia::T, 5},
    {"HUECARECTLAMINADA", Familia::HuecaRectLaminada, 3},
    {"HUECARECTCONFORMADA", Familia::HuecaRectConformada, 3},
    {"HUECACIRCULAR", Familia::HuecaCircular, 2},
    {"RECTANGULAR", Familia::RectanguloMacizo, 2},
};

std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> c;
    size_t i = 0;
    for (;;) {
        const size_t p = linea.find(';', i);
        std::string campo = linea.substr(i, p == std::string::npos ? std::string::npos : p - i);
        while (!campo.empty() && (campo.back() == ' ' || campo.back() == '\r')) campo.pop_back();
        while (!campo.empty() && campo.front() == ' ') campo.erase(0, 1);
        c.push_back(campo);
        if (p == std::string::npos) return c;
        i = p + 1;
    }
}

double Numero(const std::string& texto, const std::string& donde)
{
    double v = 0;
    auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (r.ec != std::errc() || r.ptr != texto.data() + texto.size())
        throw std::runtime_error(donde + ": \"" + texto + "\" no es un número");
    return v;
}

int Entero(const std::string& texto, const std::string& donde)
{
    int v = 0;
    auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (r.ec != std::errc() || r.ptr != texto.data() + texto.size())
        throw std::runtime_error(donde + ": \"" + texto + "\" no es un entero");
    return v;
}

// The data lines of a text file: comments (#) and empty lines left out.
std::vector<std::pair<size_t, std::string>> LineasDatos(const std::string& ruta)
{
    std::vector<std::string> lineas;
    if (!LeeLineasFichero(ruta, lineas)) throw std::runtime_error("no se puede leer " + ruta);
    std::vector<std::pair<size_t, std::string>> datos;
    for (size_t i = 0; i < lineas.size(); ++i)
        if (!lineas[i].empty() && lineas[i][0] != '#') datos.emplace_back(i + 1, lineas[i]);
    return datos;
}

// Standard dimensions of one size, by family: I and U give h b tw tf r1 [r2];
// angles and tees h b t r1 r2; rectangular hollow sections h b t; circular D t;
// solid rectangles b h.
Dimensiones LeeDimensiones(const FamiliaCatalogo& f, const std::vector<std::string>& c, const std::string& donde)
{
    if (static_cast<int>(c.size()) != 1 + f.campos) throw std::runtime_error(donde + ": número de valores incorrecto");
    std::vector<double> v;
    for (size_t i = 1; i < c.size(); ++i) v.push_back(Numero(c[i], donde));
    Dimensiones d;
    d.nombre = c[0];
    switch (f.familia) {
    case Familia::DobleT: d.h = v[0], d.b = v[1], d.tw = v[2], d.tf = v[3], d.r1 = v[4]; break;
    case Familia::DobleTInclinada:
    case Familia::U: d.h = v[0], d.b = v[1], d.tw = v[2], d.tf = v[3], d.r1 = v[4], d.r2 = v[5]; break;
    case Familia::Angulo:
    case Familia::T: d.h = v[0], d.b = v[1], d.tw = d.tf = v[2], d.r1 = v[3], d.r2 = v[4]; break;
    case Familia::HuecaRectLaminada:
    case Familia::HuecaRectConformada: d.h = v[0], d.b = v[1], d.tw = d.tf = v[2]; break;
    case Familia::HuecaCircular: d.h = d.b = v[0], d.tw = d.tf = v[1]; break;
    case Familia::RectanguloMacizo: d.b = v[0], d.h = d.tf = v[1], d.tw = v[0]; break;
    }
    return d;
}

void PonFila(TTablaPerfil& t, int s, const std::string& nombre, const FilaSeccion& f)
{
    const size_t i = static_cast<size_t>(s);
    t.NombrePerfil[i] = plataforma::DeUtf8(nombre);
    const double valores[NumeroValoresPerfil] = {f.A, f.Iz, f.Wz, f.Iy, f.Wy, f.b, f.i1, f.h, f.tw, f.It, f.tanAlfa};
    for (int v = 0; v < NumeroValoresPerfil; ++v) t.Valores[static_cast<size_t>(v)][i] = static_cast<float>(valores[v]);
    auto& d = t.Datos.Dimensiones;
    const double dimensiones[16] = {f.h, f.b, f.b, f.tf, f.tf, f.tw, f.hLibre, f.r, f.sepAlmas, f.Wpz, f.Wpy, f.Iw,
                                    f.e, f.centroCortante, 0, 0};
    for (size_t k = 0; k < 16; ++k) d[k][i] = static_cast<float>(dimensiones[k]);
    t.Datos.ClaseCompresion[i] = f.claseCompresion;
    t.Datos.ClaseFlexionZ[i] = f.claseFlexionZ;
    t.Datos.ClaseFlexionY[i] = f.claseFlexionY;
}

void GeneraPrincipal(const std::vector<std::string>& c, const std::string& datos, const std::string& salida,
                     const std::string& donde)
{
    if (c.size() != 6) throw std::runtime_error(donde + ": una tabla principal tiene 6 campos");
    const int numero = Entero(c[0], donde);
    const FamiliaCatalogo* f = nullptr;
    for (const FamiliaCatalogo& k : Familias)
        if (c[1] == k.clave) f = &k;
    if (!f) throw std::runtime_error(donde + ": familia desconocida " + c[1]);

    TTablaPerfil t(salida);
    t.Datos.NumeroTabla = numero;
    t.Datos.Descripcion = plataforma::DeUtf8(c[3]);
    t.Datos.Grupo = Entero(c[4], donde);
    t.Datos.TipoSeccion = Entero(c[5], donde);
    t.Datos.TablaBase = numero;
    t.Datos.NumeroPiezas = 1;
    int s = 0;
    const std::string fichero = datos + c[2];
    // Each size once: a repeated name or outline would be read as the end of the table.
    std::set<std::string> nombres;
    std::set<std::tuple<double, double, double, double, double, double>> formas;
    for (const auto& [n, linea] : LineasDatos(fichero)) {
        const std::string aqui = c[2] + ", línea " + std::to_string(n);
        if (s == kTamanosLeidos) throw std::runtime_error(aqui + ": demasiados tamaños");
        const Dimensiones d = LeeDimensiones(*f, Campos(linea), aqui);
        if (!nombres.insert(d.nombre).second) throw std::runtime_error(aqui + ": el tamaño " + d.nombre + " ya está");
        if (!formas.insert({d.h, d.b, d.tw, d.tf, d.r1, d.r2}).second)
            throw std::runtime_error(aqui + ": " + d.nombre + " repite las medidas de otro tamaño");
        PonFila(t, s++, d.nombre, CalculaSeccion(f->familia, d));
    }
    t.NumeroPerfiles = s;
    // The designs take the first size that passes: sizes go by area.
    t.OrdenaPorArea();
    if (!t.Graba(numero)) throw std::runtime_error("no se puede escribir la tabla " + std::to_string(numero));
}

void GeneraDerivada(const std::vector<std::string>& c, const std::string& salida, const std::string& donde)
{
    if (c.size() != 8) throw std::runtime_error(donde + ": una tabla derivada tiene 8 campos");
    const int numero = Entero(c[0], donde);
    TTablaPerfil t(salida);
    t.Datos.NumeroTabla = numero;
    t.Datos.Derivada = true;
    t.Datos.TablaBase = Entero(c[2], donde);
    t.Datos.Giro = Entero(c[3], donde);
    t.Datos.NumeroPiezas = Entero(c[4], donde);
    t.Datos.Presillas = c[5];
    t.Datos.Disposicion = c[6];
    t.Datos.Descripcion = plataforma::DeUtf8(c[7]);
    if (!t.Graba(numero)) throw std::runtime_error("no se puede escribir la tabla " + std::to_string(numero));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Uso: GeneraTablas <carpeta de datos> <carpeta de tablas>\n", stderr);
        return 2;
    }
    try {
        std::string datos = argv[1], salida = argv[2];
        if (!datos.empty() && datos.back() != '/') datos += '/';
        if (!salida.empty() && salida.back() != '/') salida += '/';
        std::filesystem::create_directories(salida);
        int tablas = 0;
        for (const auto& [n, linea] : LineasDatos(datos + "Catalogo.txt")) {
            const std::string donde = "Catalogo.txt, línea " + std::to_string(n);
            const std::vector<std::string> c = Campos(linea);
            if (c.size() > 1 && c[1] == "DERIVADA") GeneraDerivada(c, salida, donde);
            else GeneraPrincipal(c, datos, salida, donde);
            ++tablas;
        }
        std::printf("GeneraTablas: %d tablas en %s\n", tablas, salida.c_str());
        return 0;
    } catch (const std::exception& e) {
        // Our texts are code page 1252; the terminal reads UTF-8.
        std::fprintf(stderr, "GeneraTablas: %s\n", plataforma::AUtf8(e.what()).c_str());
        return 1;
    }
}
