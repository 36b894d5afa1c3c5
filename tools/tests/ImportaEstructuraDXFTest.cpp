#include "tools/ImportaEstructuraDXF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/Estructura.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

std::string Datos(const char* nombre) { return pruebas::DatosPrueba(nombre).string(); }

// A DXF text of LINE entities given as six numbers each (drawing axes).
std::string DXF(std::initializer_list<std::array<double, 6>> lineas, const char* extra = "", bool conFin = true)
{
    std::string s = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (const auto& l : lineas) {
        s += "  0\r\nLINE\r\n  8\r\n0\r\n";
        const char* codigos[] = {" 10", " 20", " 30", " 11", " 21", " 31"};
        for (int i = 0; i < 6; ++i) s += std::string(codigos[i]) + "\r\n" + std::to_string(l[i]) + "\r\n";
    }
    s += extra;
    if (conFin) s += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return s;
}

struct Nudo {
    double x, y, z;
};

void EsperaNudos(const TTodaLaEstructura& s, std::initializer_list<Nudo> nudos)
{
    ASSERT_EQ(s.TotalNudos(), static_cast<int>(nudos.size()));
    int i = 0;
    for (const Nudo& n : nudos) {
        const TNudo* m = s.Nudo(i);
        EXPECT_EQ(m->NUMERO, i);
        EXPECT_NEAR(m->X, n.x, 1e-6) << "nudo " << i;
        EXPECT_NEAR(m->Y, n.y, 1e-6) << "nudo " << i;
        EXPECT_NEAR(m->Z, n.z, 1e-6) << "nudo " << i;
        ++i;
    }
}

}  // namespace

// A flat portal frame drawn with ezdxf: plane, Y up, nodes from the lowest
// upwards and left to right; ends 0.0009 apart meet, 0.002 apart do not;
// the column drawn downwards starts at its foot; other entities are ignored.
TEST(ImportaEstructuraDXF, PorticoPlanoDeEzdxf)
{
    TTodaLaEstructura s;
    ASSERT_EQ(ImportaEstructuraDXF(Datos("portico_plano.dxf"), s), 1);
    EsperaNudos(s, {{0, 0, 0}, {20, 0, 0}, {0, 6, 0}, {20, 6, 0}, {20.002, 6, 0}, {9.9991, 8, 0}});
    ASSERT_EQ(s.TotalBarras(), 4);
    const auto extremos = [&](int b) { return std::pair(s.Barra(b)->NudoI->NUMERO, s.Barra(b)->NudoJ->NUMERO); };
    EXPECT_EQ(extremos(0), std::pair(0, 2));
    EXPECT_EQ(extremos(1), std::pair(1, 3));  // drawn from the top: runs upwards
    EXPECT_EQ(extremos(2), std::pair(2, 5));
    EXPECT_EQ(extremos(3), std::pair(4, 5));  // 0.0009 from the ridge: the ridge node
    for (int b = 0; b < 4; ++b) {
        const TBarra* barra = s.Barra(b);
        EXPECT_EQ(barra->NUMERO, b);
        EXPECT_EQ(barra->CLASE, 2);
        EXPECT_EQ(barra->TIPO, 12);
        EXPECT_EQ(barra->GRUPO, 0);
        EXPECT_EQ(barra->ARTICULACION, 0);
        EXPECT_EQ(barra->BETA, 0);
    }
}

// The three kinds of drawing: the DXF Z is the model's vertical Y.
TEST(ImportaEstructuraDXF, PlanoXZyEspacial)
{
    TTodaLaEstructura xz;
    EXPECT_EQ(ImportaEstructuraDXF(Datos("portico_xz.dxf"), xz), 0);
    EsperaNudos(xz, {{0, 0, 0}, {6, 0, 0}, {0, 5, 0}, {6, 5, 0}});
    EXPECT_EQ(xz.TotalBarras(), 3);

    TTodaLaEstructura mesa;
    EXPECT_EQ(ImportaEstructuraDXF(Datos("mesa_3d.dxf"), mesa), 0);
    // Sorted by (Y, Z, X): DXF Y became the model's Z.
    EsperaNudos(mesa, {{0, 0, 0}, {4, 0, 0}, {0, 0, 5}, {4, 0, 5}, {0, 3, 0}, {4, 3, 0}, {0, 3, 5}, {4, 3, 5}});
    EXPECT_EQ(mesa.TotalBarras(), 8);
}

// Distances between ends, at the tolerance of 0.001.
TEST(ImportaEstructuraDXF, ExtremosQueSeUnen)
{
    struct Caso {
        double separacion;
        int nudos;
    } casos[] = {{0, 3}, {0.0009, 3}, {0.002, 4}, {0.01, 4}};
    for (const Caso& c : casos) {
        const fs::path f = pruebas::CarpetaTemporal() / "separacion.dxf";
        pruebas::EscribeBytes(f, DXF({{0, 0, 0, 4, 0, 0}, {4 + c.separacion, 0, 0, 4, 3, 0}}));
        TTodaLaEstructura s;
        ImportaEstructuraDXF(f.string(), s);
        EXPECT_EQ(s.TotalNudos(), c.nudos) << c.separacion;
        EXPECT_EQ(s.TotalBarras(), 2) << c.separacion;
    }
}

// Large drawings are imported whole: no fixed table of lines or points.
TEST(ImportaEstructuraDXF, DibujosGrandesCompletos)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    const int lineas = 10500;  // 21000 distinct ends
    for (int i = 0; i < lineas; ++i)
        s += "0\nLINE\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n1\n";
    s += "0\nENDSEC\n";
    const fs::path f = pruebas::CarpetaTemporal() / "grande.dxf";
    pruebas::EscribeBytes(f, s);
    TTodaLaEstructura e;
    EXPECT_EQ(ImportaEstructuraDXF(f.string(), e), 1);
    EXPECT_EQ(e.TotalBarras(), lineas);
    EXPECT_EQ(e.TotalNudos(), 2 * lineas);
}

// Reading faults: an unreadable file is an error and the model stays; an
// empty drawing empties it; the extension goes only on a bare file name.
TEST(ImportaEstructuraDXF, FicherosYNombres)
{
    TTodaLaEstructura s;
    s.AnadeNudo()->NUMERO = 7;
    EXPECT_EQ(ImportaEstructuraDXF((pruebas::CarpetaTemporal() / "no_existe.dxf").string(), s), -1);
    EXPECT_EQ(s.TotalNudos(), 1);

    const fs::path carpeta = pruebas::CarpetaTemporal() / "obra.v2";
    fs::create_directories(carpeta);
    pruebas::EscribeBytes(carpeta / "marco.dxf", DXF({{0, 0, 0, 0, 3, 0}}));
    // The folder's dot does not count as the file's extension.
    EXPECT_EQ(ImportaEstructuraDXF((carpeta / "marco").string(), s), 1);
    EXPECT_EQ(s.TotalBarras(), 1);
    pruebas::EscribeBytes(carpeta / "marco.txt", DXF({{0, 0, 0, 0, 3, 0}, {0, 3, 0, 2, 3, 0}}));
    EXPECT_EQ(ImportaEstructuraDXF((carpeta / "marco.txt").string(), s), 1);
    EXPECT_EQ(s.TotalBarras(), 2);

    pruebas::EscribeBytes(carpeta / "vacio.dxf", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
    EXPECT_EQ(ImportaEstructuraDXF((carpeta / "vacio.dxf").string(), s), 1);
    EXPECT_EQ(s.TotalNudos(), 0);
    EXPECT_EQ(s.TotalBarras(), 0);
}

// One file per row: the result, the bars, and the one message of the import
// (what it passed over, a file cut short, ends left apart closer than 0.1 m)
// or the reason of a refusal.
TEST(ImportaEstructuraDXF, LoQueLaImportacionDice)
{
    struct Caso {
        const char* nombre;
        std::string bytes;
        int resultado, barras;
        std::string mensaje, motivo;
    };
    const std::string lineaSuelta = "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n0\r\n 21\r\n3\r\n";
    // A number as the user reads it.
    const auto U = [](std::string n) {
        std::replace(n.begin(), n.end(), '.', plataforma::SeparadorDecimal());
        return n;
    };
    const std::vector<Caso> casos = {
        // 0.05 at the eaves and 0.0995 at the ridge are said, each pair by its
        // nodes and where they are; 0.1005 is not, nor the two ends of one short bar.
        {"cercanos.dxf",
         DXF({{0, 0, 0, 4, 0, 0}, {4.05, 0, 0, 4.05, 3, 0}, {0, 3, 0, 0, 6, 0}, {0, 6.0995, 0, 2, 8, 0},
              {10, 0, 0, 10, 3, 0}, {10, 3.1005, 0, 12, 3, 0}, {20, 0, 0, 20.05, 0, 0}}),
         1, 7,
         "En el fichero @:\n2 pares de extremos de líneas quedan a menos de 0,1 m sin unirse: pueden ser un mismo nudo"
         "\n  nudos 1 (4; 0; 0) y 2 (" + U("4.05") + "; 0; 0), a " + U("0.05") + " m"
         "\n  nudos 11 (0; 6; 0) y 12 (0; " + U("6.0995") + "; 0), a " + U("0.0995") + " m",
         ""},
        {"omitidos.dxf",
         DXF({{0, 0, 0, 0, 3, 0}},
             "  0\r\nTEXT\r\n  1\r\nA\r\n  0\r\nLWPOLYLINE\r\n 90\r\n0\r\n  0\r\nTEXT\r\n  1\r\nB\r\n"
             "  0\r\nINSERT\r\n  2\r\nX\r\n 66\r\n1\r\n  0\r\nATTRIB\r\n  1\r\nC\r\n  0\r\nSEQEND\r\n"),
         1, 1, "En el fichero @:\nSe han omitido: 2 TEXT, 1 ATTRIB, 1 INSERT, 1 LWPOLYLINE", ""},
        {"cortado.dxf", DXF({{0, 0, 0, 0, 3, 0}}, "", false) + lineaSuelta, 1, 2,
         "En el fichero @:\nel fichero está cortado (le falta el final EOF): se muestra lo leído", ""},
        // A line of no length, or one shorter than the tolerance, has both ends on one node.
        {"nulas.dxf", DXF({{0, 0, 0, 0, 3, 0}, {0, 3, 0, 0, 3, 0}, {5, 5, 0, 5, 5.0005, 0}}), 1, 1,
         "En el fichero @:\nError asignando nudos: 2 líneas tienen sus dos extremos en un mismo nudo y no se han "
         "importado",
         ""},
        {"nula.dxf", DXF({{0, 0, 0, 0, 3, 0}, {0, 3, 0, 0, 3, 0}}), 1, 1,
         "En el fichero @:\nError asignando nudos: 1 línea tiene sus dos extremos en un mismo nudo y no se ha importado",
         ""},
        {"vacio.dxf", "", -1, 0, "", "está vacío"},
        {"binario.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\x01\x02", 24), -1, 0, "",
         "es un DXF binario; guárdelo como DXF de texto (ASCII) para abrirlo"},
    };
    plataforma::NotificadorGuion avisos;
    struct Instalado {
        plataforma::Notificador* previo;
        ~Instalado() { plataforma::InstalaNotificador(previo); }
    } instalado{plataforma::InstalaNotificador(&avisos)};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.mostrados.clear();
        const fs::path f = pruebas::CarpetaTemporal() / c.nombre;
        pruebas::EscribeBytes(f, c.bytes);
        TTodaLaEstructura s;
        std::string motivo;
        EXPECT_EQ(ImportaEstructuraDXF(f.string(), s, &motivo), c.resultado);
        EXPECT_EQ(s.TotalBarras(), c.barras);
        EXPECT_EQ(motivo, c.motivo);
        std::string esperado = c.mensaje;
        if (const std::size_t p = esperado.find('@'); p != std::string::npos) esperado.replace(p, 1, f.string());
        if (esperado.empty()) {
            EXPECT_TRUE(avisos.mostrados.empty());
        } else {
            ASSERT_EQ(avisos.mostrados.size(), 1u);
            EXPECT_EQ(avisos.mostrados[0].texto, esperado);
        }
    }
}

// A line of no length leaves neither a bar from a node to itself nor a node of its own.
TEST(ImportaEstructuraDXF, LineaSinLongitudNoDejaBarraNiNudo)
{
    plataforma::NotificadorGuion avisos;
    struct Instalado {
        plataforma::Notificador* previo;
        ~Instalado() { plataforma::InstalaNotificador(previo); }
    } instalado{plataforma::InstalaNotificador(&avisos)};
    const fs::path f = pruebas::CarpetaTemporal() / "punto.dxf";
    pruebas::EscribeBytes(f, DXF({{0, 0, 0, 4, 0, 0}, {9, 9, 0, 9, 9, 0}}));
    TTodaLaEstructura s;
    EXPECT_EQ(ImportaEstructuraDXF(f.string(), s), 1);
    EsperaNudos(s, {{0, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(s.TotalBarras(), 1);
    EXPECT_NE(s.Barra(0)->NudoI, s.Barra(0)->NudoJ);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_NE(avisos.mostrados[0].texto.find("Error asignando nudos"), std::string::npos);
}

TEST(ImportaEstructuraDXF, OrdenDePuntos)
{
    // Q precedes P by Y, then Z, then X.
    EXPECT_TRUE(PuntoPrecede(TPunto(0, 1, 0), TPunto(5, 0, 9)));
    EXPECT_TRUE(PuntoPrecede(TPunto(0, 1, 1), TPunto(5, 1, 0)));
    EXPECT_TRUE(PuntoPrecede(TPunto(1, 1, 1), TPunto(0, 1, 1)));
    EXPECT_FALSE(PuntoPrecede(TPunto(1, 1, 1), TPunto(1, 1, 1)));
    EXPECT_FALSE(PuntoPrecede(TPunto(0, 0, 0), TPunto(0, 1, 0)));
}
