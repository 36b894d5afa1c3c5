// Drawing files: golden QXF and DXF, byte-stable saves and round trips, the
// format's edge cases, damaged files, the colour index table and the
// recent-files list; and ezdxf and GDAL reading the DXF we write.
#include "cad/core/files/Ficheros.h"
#include "cad/core/files/tests/DibujoPrueba.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace cad::pruebas {
namespace {

namespace fs = std::filesystem;

std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Escribe(const fs::path& p, const std::string& t) {
    std::ofstream f(p, std::ios::binary);
    f << t;
}

struct Ficheros : DibujoEnPrueba {
    // Saves the current drawing and answers the file's text.
    std::string Graba(const std::string& nombre) {
        EXPECT_EQ(SALVA_DIBUJO((carpeta / nombre).string()), 1);
        return Lee(NombreGrabacion((carpeta / nombre).string()));
    }
    int Abre(const std::string& nombre) {
        std::string n = (carpeta / nombre).string();
        return LEE_DIBUJO(n);
    }
    int AbreTexto(const std::string& nombre, const std::string& texto) {
        Escribe(carpeta / nombre, texto);
        return Abre(nombre);
    }
    template <typename T>
    std::vector<T*> DeClase() {
        std::vector<T*> r;
        for (int i = 1; i <= NUMERO_ENTIDADES(); ++i)
            if (auto* e = dynamic_cast<T*>(ENTIDADES()[i])) r.push_back(e);
        return r;
    }
};

void ComparaConReferencia(const std::string& texto, const std::string& nombre) {
    const fs::path ref = fs::path(CAD_FICHEROS_DATOS) / nombre;
    if (std::getenv("LIGNOVA_REGENERA")) {
        Escribe(ref, texto);
        return;
    }
    EXPECT_EQ(texto, Lee(ref)) << "distinto de " << ref;
}

// Every line ends in CR LF.
bool SoloCRLF(const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) return false;
    return !t.empty() && t.back() == '\n';
}

TEST_F(Ficheros, ReferenciasEstablesYVueltaCompleta) {
    const std::string vacio = Graba("vacio");
    EXPECT_TRUE(fs::exists(carpeta / "vacio.QXF"));
    ComparaConReferencia(vacio, "vacio.qxf");

    DibujoCompleto();
    const std::string qxf = Graba("completo.qxf"), dxf = Graba("completo.dxf");
    ComparaConReferencia(qxf, "completo.qxf");
    ComparaConReferencia(dxf, "completo.dxf");
    EXPECT_TRUE(SoloCRLF(qxf) && SoloCRLF(dxf));
    EXPECT_EQ(Graba("otra.qxf"), qxf) << "una segunda grabación da otros bytes";

    // QXF: write → read → write gives the same bytes; so does DXF.
    ASSERT_EQ(Abre("completo.qxf"), 1);
    EXPECT_EQ(Graba("vuelta.qxf"), qxf);
    EXPECT_EQ(NUMERO_ENTIDADES(), 18);  // the deleted line and block member are gone
    ASSERT_EQ(Abre("completo.dxf"), 1);
    EXPECT_EQ(Graba("vuelta.dxf"), dxf);
    EXPECT_TRUE(avisos.mostrados.empty());

    // What the QXF keeps: phases, colours, off state, widths, views, handles.
    ASSERT_EQ(Abre("completo.qxf"), 1);
    const DIBUJO& d = DibujoActual();
    const CAPA_BASICA* cotas = d.CAPAS.BuscaCapaPorNombre("COTAS");
    ASSERT_TRUE(cotas);
    EXPECT_TRUE(cotas->Apagada);
    EXPECT_EQ(cotas->Color, 65280);
    EXPECT_EQ(cotas->TipoLinea, 2);
    EXPECT_EQ(cotas->GrosorImpresion, 2);
    EXPECT_EQ(d.CAPAS.BuscaCapaPorNombre("EJES")->Color, 0xAA5500);
    ASSERT_EQ(d.VISTAS.NumeroVistas(), 2);
    EXPECT_EQ(d.VISTAS.DaVista(0)->MitadAlto, 25.0f);
    EXPECT_EQ(DeClase<LINEAD>().at(2)->Fase, 3);
    EXPECT_EQ(DeClase<ARCOD>().at(0)->Duracion, 250);
    const auto textos = DeClase<TEXTOD>();
    EXPECT_EQ(textos.at(0)->DaMensaje(), "Sección");
    EXPECT_EQ(textos.at(1)->Codigos(), (std::vector<int>{258, '5', '0'}));
    const auto ins = DeClase<INSERTD>();
    ASSERT_EQ(ins.size(), 3u);
    EXPECT_EQ(d.BLOQUES.DaNombre(ins.at(0)->BloqueInsertado), "TORNILLO");
    EXPECT_EQ(d.BLOQUES.DaNombre(ins.at(1)->BloqueInsertado), "PLACA");
    EXPECT_EQ(d.VentanaMundo.XMAX, 45.0f);

    // DXF: colours become indices and come back as the index's RGB.
    ASSERT_EQ(Abre("completo.dxf"), 1);
    EXPECT_EQ(DibujoActual().CAPAS.BuscaCapaPorNombre("PILARES")->Color, 255);
    EXPECT_EQ(DibujoActual().CAPAS.BuscaCapaPorNombre("0")->Color, 0xFFFFFF);  // black is written as 7
}

TEST_F(Ficheros, NombresYFormato) {
    struct Caso {
        const char* nombre;
        const char* fichero;
        bool qxf;
    } casos[] = {
        {"planos/nave", "planos/nave.QXF", true},
        {"planos/nave.dxf", "planos/nave.dxf", false},
        {"planos/nave.qxf.txt", "planos/nave.qxf.txt", true},
        {"obras.b/nave", "obras.b/nave.QXF", true},  // a dotted folder is not an extension
        {"obras.b/nave.DXF", "obras.b/nave.DXF", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NombreGrabacion(c.nombre), c.fichero) << c.nombre;
        EXPECT_EQ(EsNombreQXF(NombreGrabacion(c.nombre)), c.qxf) << c.nombre;
    }
    struct Numero {
        double x;
        const char* exacto;
    } numeros[] = {{100.0, "100"}, {0.5, "0.5"}, {1.0 / 3.0, "0.3333333333333333"}, {123456.789, "123456.789"}, {-0.1, "-0.1"}};
    for (const auto& n : numeros) EXPECT_EQ(TextoExacto(n.x), n.exacto);
    EXPECT_EQ(TextoFijo(12.5), "12.500000");
}

TEST_F(Ficheros, CondicionesDeEscrituraYGrupos) {
    LINEAD nula({1, 1}, {1, 1});
    ALMACENA_ENTIDAD(nula);
    CIRCULOD c0;
    ALMACENA_ENTIDAD(c0);
    ARCOD igual;
    igual.Radio = 1, igual.AnguloInicial = igual.AnguloFinal = 40;
    ALMACENA_ENTIDAD(igual);
    SOLIDOD s({2, 2}, {2, 2}, {3, 3}, {4, 4});
    ALMACENA_ENTIDAD(s);
    TEXTOD t0;
    t0.Altura = 0.0f;
    ALMACENA_ENTIDAD(t0);
    INSERTD huerfano;  // names no block
    ALMACENA_ENTIDAD(huerfano);
    const std::string vacio = Graba("nada.dxf");
    EXPECT_EQ(vacio.find("  0\r\nLINE"), std::string::npos);
    const auto entidades = vacio.substr(vacio.find("ENTITIES"));
    EXPECT_EQ(entidades, "ENTITIES\r\n 0\r\nENDSEC\r\n 0\r\nEOF\r\n");

    BORRA_DIBUJO();
    ARCOD h;  // clockwise 0–90: written 90 → 0
    h.Radio = 1, h.AnguloInicial = 0, h.AnguloFinal = 90, h.Antihorario = false;
    ALMACENA_ENTIDAD(h);
    CAPAS().AnadeCapa("APAGADA", -255, 1, 1, 1);
    LINEAD l({0, 0}, {1, 0});
    l.Fase = 3;
    ALMACENA_ENTIDAD(l);
    const std::string q = Graba("g.qxf"), d = Graba("g.dxf");
    EXPECT_NE(q.find(" 50\r\n90.000000\r\n 51\r\n0.000000\r\n"), std::string::npos);
    EXPECT_NE(q.find(" 62\r\n-255\r\n"), std::string::npos);
    EXPECT_NE(d.find(" 62\r\n-1\r\n"), std::string::npos);  // red, off
    EXPECT_NE(q.find(" 21\r\n0.000000\r\n510\r\n 3\r\n514\r\n 0\r\n515\r\n 0\r\n"), std::string::npos);
    EXPECT_NE(d.find(" 21\r\n0.000000\r\n 0\r\nENDSEC"), std::string::npos);
    EXPECT_NE(q.find("511\r\n1\r\n512\r\n1\r\n"), std::string::npos);
    EXPECT_EQ(d.find("511"), std::string::npos);
}

TEST_F(Ficheros, PolilineasVerticesYCurvaturas) {
    // Written: open A-B-C, closed triangle, a lone ccw quarter arc.
    POLILINEAD abierta;
    abierta.AnadeSegmento(LINEAD({0, 0}, {1, 0}));
    abierta.AnadeSegmento(LINEAD({1, 0}, {1, 1}));
    ALMACENA_ENTIDAD(abierta);
    POLILINEAD arco;
    ARCOD a;
    a.Radio = 1, a.AnguloInicial = 0, a.AnguloFinal = 90;
    arco.AnadeSegmento(a);
    ALMACENA_ENTIDAD(arco);
    const std::string t = Graba("p.dxf");
    EXPECT_NE(t.find(" 10\r\n0\r\n 20\r\n0\r\n  0\r\nVERTEX\r\n"), std::string::npos);
    EXPECT_NE(t.find(" 10\r\n1\r\n 20\r\n0\r\n 42\r\n0.414213562373\r\n"), std::string::npos);

    // Read: bulge 1 below the chord, -1 above; explicit 0 straight; closed.
    const std::string cabeza = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n0\n66\n1\n70\n";
    auto Vertice = [](double x, double y, const char* b) {
        return std::string("0\nVERTEX\n8\n0\n10\n") + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n42\n" + b + "\n";
    };
    struct Caso {
        const char* curvatura;
        double inicio, fin;
    } casos[] = {{"1", 180.0, 360.0}, {"-1", 0.0, 180.0}, {"0", -1.0, -1.0}};
    for (const auto& c : casos) {
        const std::string f = cabeza + "0\n" + Vertice(0, 0, "0") + Vertice(2, 0, c.curvatura) + Vertice(4, 0, "0") +
                              "0\nSEQEND\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
        ASSERT_EQ(AbreTexto("b.dxf", f), 1) << c.curvatura;
        ASSERT_EQ(NUMERO_ENTIDADES(), 2) << "the line after the polyline";
        auto& p = dynamic_cast<POLILINEAD&>(*ENTIDADES()[1]);
        ASSERT_EQ(p.NumeroSegmentos(), 2);
        auto* arc = dynamic_cast<ARCOD*>(&p.DaSegmento(1));
        if (c.inicio < 0) {
            EXPECT_TRUE(dynamic_cast<LINEAD*>(&p.DaSegmento(1)));
            continue;
        }
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->Centro.X, 3.0, 1e-12);
        EXPECT_NEAR(arc->Centro.Y, 0.0, 1e-12);
        EXPECT_NEAR(arc->Radio, 1.0, 1e-12);
        EXPECT_NEAR(arc->AnguloInicial, c.inicio, 1e-9);
        EXPECT_NEAR(arc->AnguloFinal, c.fin, 1e-9);
    }
    const std::string cerrada = cabeza + "1\n" + Vertice(0, 0, "0") + Vertice(4, 0, "0") + Vertice(2, 3, "0") +
                                "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(AbreTexto("c.dxf", cerrada), 1);
    EXPECT_EQ(dynamic_cast<POLILINEAD&>(*ENTIDADES()[1]).NumeroSegmentos(), 3);
}

// The handles (group 5) of a file in order, and its $HANDSEED.
std::pair<std::vector<int>, int> Handles(const std::string& t) {
    std::vector<std::string> l;
    for (size_t i = 0, j; i < t.size(); i = j + 2) {
        j = t.find("\r\n", i);
        if (j == std::string::npos) break;
        l.push_back(t.substr(i, j - i));
    }
    std::vector<int> h;
    int semilla = -1;
    for (size_t i = 0; i + 1 < l.size(); i += 2) {
        if (l[i].find_first_not_of(' ') == std::string::npos || l[i].substr(l[i].find_first_not_of(' ')) != "5") continue;
        const int v = std::stoi(l[i + 1], nullptr, 16);
        if (i >= 2 && l[i - 1] == "$HANDSEED") semilla = v;
        else h.push_back(v);
    }
    return {h, semilla};
}

// Every record has its own handle: the end vertex of an open polyline and the
// segments of a polyline stored twice from one template (a copy keeps its
// segments' handles) get new ones above the drawing's, and the seed passes
// them all. Saving changes nothing in the drawing, and a file read back is
// written with the same handles.
TEST_F(Ficheros, CadaHandleUnaVezEnElFichero) {
    POLILINEAD abierta;
    abierta.AnadeSegmento(LINEAD({0, 0}, {1, 0}));
    abierta.AnadeSegmento(LINEAD({1, 0}, {1, 1}));
    ALMACENA_ENTIDAD(abierta);
    ALMACENA_ENTIDAD(abierta);
    LINEAD linea({5, 5}, {6, 6});
    ALMACENA_ENTIDAD(linea);
    const int contador = DibujoActual().CONTADOR_HANDLES;
    for (const char* nombre : {"h.dxf", "h.qxf"}) {
        const std::string t = Graba(nombre);
        EXPECT_EQ(DibujoActual().CONTADOR_HANDLES, contador);
        const auto [h, semilla] = Handles(t);
        ASSERT_EQ(h.size(), 2u * 4 + 1) << "two polylines of a record and three vertices, one line";
        EXPECT_EQ(std::set<int>(h.begin(), h.end()).size(), h.size()) << t;
        EXPECT_GT(semilla, *std::max_element(h.begin(), h.end()));
        EXPECT_EQ(Graba(std::string("otra") + nombre), t);
    }
    for (const char* nombre : {"h.dxf", "h.qxf"}) {
        ASSERT_EQ(Abre(nombre), 1);
        const std::string t = Lee(carpeta / nombre);
        EXPECT_EQ(Graba(std::string("vuelta") + nombre), t) << nombre;
    }
}

TEST_F(Ficheros, ColorDeCapaSegunExtensionYTextos) {
    const std::string f =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n62\n1\n0\nLAYER\n2\nB\n62\n-1\n0\nLAYER\n2\nC\n62\n11\n"
        "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\nA\n10\n0\n20\n0\n40\n1\n1\n%%c50 y %%d %%P0,5 %%C %%%\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(AbreTexto("colores.dxf", f), 1);
    EXPECT_EQ(CAPAS().BuscaCapaPorNombre("A")->Color, 255);
    EXPECT_TRUE(CAPAS().BuscaCapaPorNombre("B")->Apagada);
    EXPECT_EQ(CAPAS().BuscaCapaPorNombre("B")->Color, 255);
    EXPECT_EQ(CAPAS().BuscaCapaPorNombre("C")->Color, 255 | 170 << 8 | 170 << 16);
    const auto& t = dynamic_cast<TEXTOD&>(*ENTIDADES()[1]);
    // The control codes: diameter, degree, plus-minus, in either case, and the percent sign.
    EXPECT_EQ(t.Codigos(), (std::vector<int>{258, '5', '0', ' ', 'y', ' ', 0xB0, ' ', 0xB1, '0', ',', '5', ' ', 258, ' ', '%'}));
    ASSERT_EQ(AbreTexto("colores.qxf", f), 1);
    EXPECT_EQ(CAPAS().BuscaCapaPorNombre("A")->Color, 1);
    EXPECT_EQ(CAPAS().BuscaCapaPorNombre("C")->Color, 11);
}

TEST_F(Ficheros, FicherosDanadosYHechosAMano) {
    DibujoCompleto();
    const int antes = NUMERO_ENTIDADES();
    // Not a drawing: the old drawing stays, a message says why.
    EXPECT_EQ(AbreTexto("roto.dxf", "0\nSECTION\n2\nENTITIES\nLINE\n8\n0\n"), 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), antes);
    ASSERT_FALSE(avisos.mostrados.empty());
    EXPECT_NE(avisos.mostrados.back().texto.find("no es un código de grupo"), std::string::npos);
    // Missing: "Fichero no existente", out of the recent files.
    UltimosFicheros().Nombres = {(carpeta / "falta.dxf").string()};
    EXPECT_EQ(Abre("falta"), 0);
    EXPECT_EQ(UltimosFicheros().Numero(), 0);
    EXPECT_EQ(servicios.DaEtiqueta(4) + servicios.DaEtiqueta(1), "Fichero no existente");
    EXPECT_EQ(NUMERO_ENTIDADES(), antes);
    avisos.mostrados.clear();

    // Bad numbers skip their entity and say where; handles never repeat; the
    // counter ends above them all; a polyline ends at any record but VERTEX;
    // an insert finds a block defined after it; entities after ENDBLK are the
    // drawing's; long names are kept whole; no header, no tables, unpadded
    // codes, LF ends, R2000 groups and LWPOLYLINE.
    const std::string largo(60, 'N');
    const std::string f =
        "0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n5\n2\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nUNO\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nDOS\n10\n1\n20\n1\n0\nENDBLK\n"
        "0\nLINE\n5\n1F\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n"
        "0\nBLOCK\n2\nDOS\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n1F\n100\nAcDbLine\n8\n" + largo + "\n10\nnan\n20\n0\n11\n1\n21\n1\n"
        "0\nLINE\n5\n1F\n8\n" + largo + "\n10\n1e300\n20\n0\n11\n1\n21\n1\n"
        "0\nLINE\n5\n1F\n8\n" + largo + "\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n2\n"
        "0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n3\n20\n0\n"
        "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n2\n0\nVERTEX\n10\n9\n20\n9\n"
        "0\nLWPOLYLINE\n100\nAcDbPolyline\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n42\n1\n10\n1\n20\n1\n"
        "0\n3DFACE\n8\n0\n10\n0\n20\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(AbreTexto("hecho.dxf", f), 1);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    const std::string aviso = avisos.mostrados[0].texto;
    EXPECT_NE(aviso.find("Entidad LINE de la línea"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("\"nan\""), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("\"1e300\""), std::string::npos) << aviso;

    const DIBUJO& d = DibujoActual();
    std::vector<int> handles;
    int modelo = 0;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        handles.push_back(d[i]->Handle);
        if (d[i]->Bloque == ESPACIO_MODELO) ++modelo;
    }
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end()) << "a handle repeats";
    EXPECT_GT(d.CONTADOR_HANDLES, handles.back() - 1);
    EXPECT_GE(d.CONTADOR_HANDLES, 0x1F);
    // model space: the line after ENDBLK, one good line, the plain line, the
    // polyline, the circle, the light polyline
    EXPECT_EQ(modelo, 6);
    EXPECT_EQ(d.CAPAS.BuscaCapa(largo) >= 0, true);
    const auto ins = DeClase<INSERTD>();
    ASSERT_EQ(ins.size(), 1u);
    EXPECT_EQ(d.BLOQUES.DaNombre(ins[0]->BloqueInsertado), "DOS");
    const auto pl = DeClase<POLILINEAD>();
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_EQ(pl[0]->NumeroSegmentos(), 1) << "the polyline swallowed what follows it";
    EXPECT_EQ(pl[1]->NumeroSegmentos(), 3);
    EXPECT_TRUE(dynamic_cast<ARCOD*>(&pl[1]->DaSegmento(1)));
    EXPECT_EQ(DeClase<CIRCULOD>().size(), 2u);
}

TEST_F(Ficheros, GrabacionFallidaDejaElFicheroAnterior) {
    LINEAD l({0, 0}, {1, 1});
    ALMACENA_ENTIDAD(l);
    // The message names the file and the reason.
    EXPECT_EQ(SALVA_DIBUJO((carpeta / "no" / "existe" / "x.dxf").string()), 0);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto,
              "El fichero " + (carpeta / "no" / "existe" / "x.dxf").string() + " no pudo guardarse: su carpeta no existe");
    // A folder in the file's place cannot be replaced: the folder stays.
    fs::create_directories(carpeta / "d.dxf");
    EXPECT_EQ(SALVA_DIBUJO((carpeta / "d.dxf").string()), 0);
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[1].texto,
              "El fichero " + (carpeta / "d.dxf").string() + " no pudo guardarse: hay una carpeta con ese nombre");
    EXPECT_TRUE(fs::is_directory(carpeta / "d.dxf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1) << "a scratch file was left";
}

// In a shared folder another user links the scratch name a save could be
// expected to take to a file of the victim's: the save never writes through it.
TEST_F(Ficheros, GrabarNoSigueUnEnlacePlantadoJuntoAlFichero) {
    LINEAD l({0, 0}, {1, 1});
    ALMACENA_ENTIDAD(l);
    { std::ofstream(carpeta / "ajeno", std::ios::binary) << "no se toca"; }
    fs::create_symlink(carpeta / "ajeno", carpeta / ("x.dxf.tmp" + std::to_string(getpid())));
    EXPECT_EQ(SALVA_DIBUJO((carpeta / "x.dxf").string()), 1);
    std::ifstream ajeno(carpeta / "ajeno", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ajeno), {}), "no se toca");
    EXPECT_FALSE(fs::is_symlink(carpeta / "x.dxf"));
    EXPECT_GT(fs::file_size(carpeta / "x.dxf"), 0u);
}

TEST(ColoresIndice, TablaYMasCercano) {
    TablaColores t;
    InicializaColores(t);
    struct Caso {
        int indice;
        std::uint32_t rgb;
    } casos[] = {{1, 255u}, {7, 0xFFFFFFu}, {255, 0xFFFFFFu}, {256, 0u}, {-3, 0u}, {10, 255u},
                 {11, 255u | 170u << 8 | 170u << 16}, {250, 0x333333u}, {171, 170u | 170u << 8 | 255u << 16}};
    for (const auto& c : casos) EXPECT_EQ(DaColorIndice(t, c.indice), c.rgb) << c.indice;
    EXPECT_EQ(IndiceDeColor(0), 7);
    EXPECT_EQ(IndiceDeColor(255), 1);
    EXPECT_EQ(IndiceDeColor(0xFFFFFF), 7);
    for (int i = 1; i <= 255; ++i) EXPECT_EQ(DaColorIndice(t, IndiceDeColor(DaColorIndice(t, i))), DaColorIndice(t, i)) << i;
}

TEST(UltimosFicheros, AnadirQuitarYCopiasDeRevocar) {
    ULTIMAS u;
    for (const char* n : {"/d/4.dxf", "/d/3.dxf", "/d/2.dxf", "/d/1.dxf"}) AnadeAUltimos(u, n);
    EXPECT_EQ(AnadeAUltimos(u, "/D/3.DXF"), 4);
    EXPECT_EQ(u.Nombres, (std::vector<std::string>{"/D/3.DXF", "/d/1.dxf", "/d/2.dxf", "/d/4.dxf"}));
    EXPECT_EQ(QuitaDeUltimos(u, "/d/otro.dxf"), 4);
    EXPECT_EQ(QuitaDeUltimos(u, "/d/2.DXF"), 3);
    EXPECT_EQ(DaUltimo(u, 3), "/d/4.dxf");
    EXPECT_EQ(AnadeAUltimos(u, BaseCopiasRevoca() + "5.QXF"), 3);
    for (int i = 0; i < 20; ++i) AnadeAUltimos(u, "/n/" + std::to_string(i));
    EXPECT_EQ(u.Numero(), ULTIMAS::CAPACIDAD);
    EXPECT_EQ(DaUltimo(u, 1), "/n/19");
}

// ezdxf and GDAL open the DXF we write and find what we wrote.
TEST_F(Ficheros, OtrosProgramasLeenNuestroDXF) {
    DibujoCompleto();
    Graba("interop.dxf");
    const fs::path guion = fs::path(FUENTES_LIGNOVA) / "cad" / "core" / "files" / "tests" / "lee_dibujo.py";
    const fs::path salida = carpeta / "lectura.txt";
    const std::string orden = "/usr/bin/python3 '" + guion.string() + "' '" + (carpeta / "interop.dxf").string() + "' > '" +
                              salida.string() + "' 2>&1";
    const int r = std::system(orden.c_str());
    const std::string t = Lee(salida);
    ASSERT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0) << t;
    const char* esperadas[] = {
        "LINE PILARES 0.000000 0.000000 10.000000 0.100000",
        "ARC 0 5.000000 5.000000 2.000000 30.000000 120.000000",
        "ARC 0 12.000000 5.000000 1.500000 0.000000 90.000000",
        "CIRCLE EJES 20.000000 5.000000 3.000000",
        "POINT 0 0.333333 7.250000",
        "SOLID 0 30.000000 0.000000 34.000000 0.000000 30.000000 3.000000 34.000000 3.000000",
        "TEXT 0 0.000000 20.000000 2.500000 15.000000 ROMANS 0.800000 Sección",
        "POLYLINE EJES abierta 0.000000,10.000000,0.000000 2.000000,10.000000,1.000000 4.000000,10.000000,0.000000",
        "POLYLINE 0 cerrada 10.000000,10.000000,0.000000 14.000000,10.000000,0.000000 12.000000,13.000000,0.000000",
        "INSERT 0 PLACA 10.000000 2.000000 2.000000 1.500000 30.000000",
        "LAYER PILARES 1 CONTINUOUS encendida",
        "LAYER COTAS -3 TRAZOS apagada",
        "LAYER EJES",
        "VIEW PLANTA 20.000000 12.500000 50.000000 30.000000",
        "BLOCK PLACA LINE INSERT",
        "BLOCK TORNILLO CIRCLE",
        "LTYPES",
        "OGR Layer (String) = PILARES",
        "OGR LINESTRING (0 0,10.0 0.1)",
        "OGR POLYGON ((30 0,34 0,34 3,30 3,30 0))",
        "OGR LINESTRING (10 10,14 10,12 13,10 10)",
        "OGR LINESTRING (10 0,10 2)",  // the member point (2, 1) of EJEMPLO lands on (10, 2)
        "INSERT 0 EJEMPLO 10.000000 0.000000 2.000000 3.000000 90.000000",
    };
    // The script prints UTF-8; our literals are code page 1252.
    std::string texto = t;
    const std::string seccionUtf8 = "Secci\xC3\xB3n";
    for (size_t p; (p = texto.find(seccionUtf8)) != std::string::npos;) texto.replace(p, seccionUtf8.size(), "Sección");
    for (const char* e : esperadas) EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << t;
    // PLACA's insert explodes its edge and the nested bolt with it.
    EXPECT_NE(texto.find("OGR MULTILINESTRING ((8.64294919243112 0.350480947161671,12.1070508075689 2.35048094716167)"),
              std::string::npos)
        << t;
}

// The reviewed DXF references of every writer that keeps one (the CAD core,
// the schematic, the node details) read by ezdxf.recover without a fix, with
// each handle once and below $HANDSEED, and opened by GDAL.
TEST(ReferenciasDXF, OtrosLectoresNoTienenQueArreglarNada) {
    const fs::path fuentes(FUENTES_LIGNOVA);
    const fs::path guion = fuentes / "cad" / "core" / "files" / "tests" / "recupera_dxf.py";
    std::string orden = "/usr/bin/python3 '" + guion.string() + "'";
    for (const char* f : {"cad/core/files/tests/data/completo.dxf", "cad/core/fuzz/semillas/fuzz_lee_dibujo/completo.dxf",
                          "drawings/schematic/tests/data/portico_esquema.dxf",
                          "drawings/nodes/tests/data/portico/portico.dxf"}) {
        ASSERT_TRUE(fs::exists(fuentes / f)) << f;
        orden += " '" + (fuentes / f).string() + "'";
    }
    const fs::path salida = fs::temp_directory_path() / ("recupera_dxf_" + std::to_string(::getpid()) + ".txt");
    orden += " > '" + salida.string() + "' 2>&1";
    const int r = std::system(orden.c_str());
    const std::string t = Lee(salida);
    fs::remove(salida);
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0) << t;
}

// Inputs the fuzzer found: read, written, read again and written again (as DXF
// and as QXF) they give the same tables and bytes.
TEST_F(Ficheros, RegresionesDelFuzzer) {
    int vistos = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CAD_FICHEROS_DATOS) / "regresion")) {
        const std::string texto = Lee(e.path());
        for (bool dxf : {true, false}) {
            if (LEE_DIBUJO_TEXTO(texto, dxf, e.path().string()) != 1) continue;
            const std::string primero = TextoDibujo(dxf ? 0 : 1);
            ASSERT_EQ(LEE_DIBUJO_TEXTO(primero, dxf, "primero"), 1) << e.path();
            EXPECT_EQ(TextoDibujo(dxf ? 0 : 1), primero) << e.path() << (dxf ? " DXF" : " QXF");
        }
        ++vistos;
    }
    EXPECT_GT(vistos, 0);
}

// LibreCAD prints our DXF to a PDF page that is not blank, within a minute.
TEST_F(Ficheros, LibreCADImprimeNuestroDXF) {
    DibujoCompleto();
    Graba("impreso.dxf");
    const std::string c = carpeta.string();
    const std::string orden = "cd '" + c + "' && QT_QPA_PLATFORM=offscreen timeout 60 librecad dxf2pdf -o impreso.pdf impreso.dxf"
                              " > librecad.txt 2>&1 && pdftoppm -r 30 -gray -singlefile impreso.pdf pagina > /dev/null 2>&1";
    const int r = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0) << Lee(carpeta / "librecad.txt");
    // A binary grey map: header "P5", width, height, 255, then one byte a pixel.
    const std::string pgm = Lee(carpeta / "pagina.pgm");
    std::istringstream cabecera(pgm);
    std::string magia;
    int ancho = 0, alto = 0, maximo = 0;
    cabecera >> magia >> ancho >> alto >> maximo;
    ASSERT_EQ(magia, "P5");
    const size_t inicio = static_cast<size_t>(cabecera.tellg()) + 1;
    ASSERT_EQ(pgm.size() - inicio, static_cast<size_t>(ancho) * static_cast<size_t>(alto));
    size_t oscuros = 0;
    for (size_t i = inicio; i < pgm.size(); ++i) oscuros += static_cast<unsigned char>(pgm[i]) < 160;
    EXPECT_GT(oscuros, 20u) << "the page is blank";
}

}  // namespace
}  // namespace cad::pruebas
