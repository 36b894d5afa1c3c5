// The viewer's outputs, read back by independent readers: DXF by ezdxf and
// GDAL, EMF by emf2svg, WMF by libwmf, the printed page by poppler; the
// clipboard picture and the KSE text round trip.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Portapapeles.h"
#include "viewer/RizivOZU.h"
#include "viewer/tests/EstructuraPrueba.h"

namespace fs = std::filesystem;

namespace {

// The shared portal frame: bars 1 and 3 are the columns, bar 2 the beam, and both feet (nodes 1
// and 4) carry code 111. Other tests lean on its numbers: 10 wide by 6 high makes the landscape
// page, three bars the minimum of DXF lines, and the pasted copy must have 4 nodes, 3 bars and
// node 3 at X = 10.
void Portico(TTodaLaEstructura& e)
{
    Nudo(e, 1, 0, 0, 111);
    Nudo(e, 2, 0, 6);
    Nudo(e, 3, 10, 6);
    Nudo(e, 4, 10, 0, 111);
    Barra(e, 1, 1, 2);
    Barra(e, 2, 2, 3);
    Barra(e, 3, 3, 4);
}

fs::path Temporal(const std::string& nombre) { return pruebas::CarpetaTemporal() / nombre; }

// Runs a command (an argument vector is not needed: every word is ours) and
// returns its standard output; the exit status in `estado`.
std::string Ejecuta(const std::string& orden, int& estado)
{
    // One fixed file serves every call: each command overwrites it and it is read back before
    // returning, so two calls must not run at once. Error output goes into the same text, which
    // lets a failed check print the tool's own complaint.
    const fs::path salida = Temporal("salida-orden.txt");
    estado = std::system((orden + " > '" + salida.string() + "' 2>&1").c_str());
    std::ifstream f(salida);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The shell itself looks the program up, without running it; a status of 0 means it was found.
bool Hay(const std::string& programa) { return std::system(("command -v " + programa + " >/dev/null 2>&1").c_str()) == 0; }

std::string Lee(const fs::path& p)
{
    // Binary mode keeps the bytes as written, which the CRLF comparison and the metafile header
    // checks depend on.
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Messages recorded instead of shown, for the life of the object.
struct Guion {
    // Must stay declared before `previo`, whose initialiser installs the address of this member.
    // The destructor body puts the earlier notifier back while this one still exists.
    plataforma::NotificadorGuion n;
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&n);
    ~Guion() { plataforma::InstalaNotificador(previo); }
    std::vector<std::string> Mensajes() const
    {
        std::vector<std::string> r;
        for (const auto& m : n.mostrados) r.push_back(m.texto);
        return r;
    }
};

struct Salidas : ::testing::Test {
    // Declared before the viewer, so it is destroyed after it: the viewer is given a pointer to
    // this structure.
    TTodaLaEstructura e;
    TRizivOZU v;
    void SetUp() override
    {
        Portico(e);
        // The clipboard test expects a picture of exactly this size.
        v.resize(400, 300);
        v.AsignaEstructura(&e);
    }
};

}  // namespace

TEST(NombresSalidas, ExtensionesQueSeCompletan)
{
    const struct {
        const char* elegido;
        const char* dxf;
        const char* meta;
        bool wmf;
    } casos[] = {
        {"plano", "plano.dxf", "plano.emf", false},
        {" plano ", "plano.dxf", "plano.emf", false},
        {"plano.DXF", "plano.DXF", "plano.DXF", false},
        {"plano.wmf", "plano.wmf", "plano.wmf", true},  // any case is the plain metafile
        {"plano.WMF", "plano.WMF", "plano.WMF", true},
        {"plano.Wmf", "plano.Wmf", "plano.Wmf", true},
        {"plano.emf", "plano.emf", "plano.emf", false},
        {"obra.v2/plano", "obra.v2/plano.dxf", "obra.v2/plano.emf", false},  // a dotted folder is no extension
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TRizivOZU::NombreDXF(c.elegido), c.dxf) << c.elegido;
        // Starts as the opposite of the expected answer, so the call must really set it, to false
        // as well as to true.
        bool wmf = !c.wmf;
        EXPECT_EQ(TRizivOZU::NombreMetaarchivo(c.elegido, wmf), c.meta) << c.elegido;
        EXPECT_EQ(wmf, c.wmf) << c.elegido;
    }
}

TEST_F(Salidas, DXFConSusOchoLineasDeMarcoQueLeenEzdxfYGdal)
{
    // An empty structure still gives the section frame and nothing else.
    TTodaLaEstructura vacia;
    TRizivOZU solo;
    solo.resize(200, 100);
    solo.AsignaEstructura(&vacia);
    // With the axes left on, their lines could enter the file and the exact comparison below would
    // fail.
    solo.OcultarEjes = true;
    std::string error;
    // The name is given without an extension and read back as vacia.dxf, so this also checks that
    // writing completes it.
    ASSERT_TRUE(solo.EscribeDXF(Temporal("vacia").string(), error)) << error;
    EXPECT_EQ(Lee(Temporal("vacia.dxf")), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

    ASSERT_TRUE(v.EscribeDXF(Temporal("portico.dxf").string(), error)) << error;
    // ModoDXF sends the drawing into LineasDXF instead of to the canvas; both must be back at rest
    // after writing, or the next paint would go on filling the list.
    EXPECT_FALSE(v.ModoDXF);
    EXPECT_TRUE(v.LineasDXF.empty());
    int estado = 0;
    // The script travels inside double quotes on the shell's command line, so it may use only
    // single quotes itself.
    const std::string py = "import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                           "print(sum(1 for x in d.modelspace() if x.dxftype()=='LINE'))";
    const std::string lineas =
        Ejecuta("/usr/bin/python3 -c \"" + py + "\" '" + Temporal("portico.dxf").string() + "'", estado);
    // Has to stop the test here: on failure the text is an error message, and std::stoi would
    // throw on it.
    ASSERT_EQ(estado, 0) << lineas;
    EXPECT_GE(std::stoi(lineas), 3);  // the three bars at least
    // The GDAL reading is optional: without ogrinfo it is left out silently, whereas the metafile
    // test fails when its converters are missing.
    if (Hay("ogrinfo")) {
        const std::string gdal = Ejecuta("ogrinfo -ro -al -so '" + Temporal("portico.dxf").string() + "'", estado);
        EXPECT_EQ(estado, 0) << gdal;
        EXPECT_NE(gdal.find("Feature Count"), std::string::npos) << gdal;
    }
}

TEST_F(Salidas, UnDXFQueNoSePuedeEscribirSeDiceYNoDejaNada)
{
    std::string error;
    // The parent folder does not exist, so the file cannot be opened; the writer must not create
    // the folder either.
    const fs::path ruta = Temporal("no-existe") / "plano.dxf";
    EXPECT_FALSE(v.EscribeDXF(ruta.string(), error));
    EXPECT_NE(error.find("No he podido escribir"), std::string::npos);
    EXPECT_FALSE(fs::exists(ruta));
    // The drawing mode has to be reset on the failure path too.
    EXPECT_FALSE(v.ModoDXF);

    // Through the menu's command the user is told.
    Guion cola;
    plataforma::DialogoFichero::Responde({ruta.string()});
    EXPECT_FALSE(v.CopiarDXF());
    ASSERT_EQ(cola.Mensajes().size(), 1u);
    EXPECT_NE(cola.Mensajes()[0].find("DXF"), std::string::npos);

    // A cancelled dialog writes nothing and says nothing.
    plataforma::DialogoFichero::Responde({""});
    // The empty answer stands for the cancelled dialog. The count below is still 1 because the
    // recorder keeps the message of the failed attempt above.
    EXPECT_FALSE(v.CopiarDXF());
    EXPECT_EQ(cola.Mensajes().size(), 1u);
}

TEST_F(Salidas, MetaarchivosQueLeenLectoresIndependientes)
{
    v.PonNumeraNudos(true);  // texts too
    std::string error;
    // The extension picks the format: "portico" becomes portico.emf, while portico.wmf gives the
    // plain metafile.
    ASSERT_TRUE(v.EscribeMetaarchivo(Temporal("portico").string(), error)) << error;
    ASSERT_TRUE(v.EscribeMetaarchivo(Temporal("portico.wmf").string(), error)) << error;
    EXPECT_FALSE(v.ModoMetaarchivo);
    const std::string emf = Lee(Temporal("portico.emf"));
    // 108 bytes is the full extended EMF header; the signature sits at offset 40 inside it, so
    // this check also protects the substr below.
    ASSERT_GT(emf.size(), 108u);
    EXPECT_EQ(emf.substr(40, 4), std::string(" EMF"));
    const std::string wmf = Lee(Temporal("portico.wmf"));
    ASSERT_GT(wmf.size(), 40u);
    // The first byte of the placeable key 0x9AC6CDD7, stored low byte first. Without the cast a
    // signed char would compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(wmf[0]), 0xD7u);  // placeable header

    int estado = 0;
    if (Hay("emf2svg-conv")) {
        const std::string r = Ejecuta("emf2svg-conv -i '" + Temporal("portico.emf").string() + "' -o '" +
                                          Temporal("portico-emf.svg").string() + "'",
                                      estado);
        EXPECT_EQ(estado, 0) << r;
        const std::string svg = Lee(Temporal("portico-emf.svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find("path"), std::string::npos) << svg.substr(0, 2000);
    } else {
        ADD_FAILURE() << "falta emf2svg-conv (paquete emf2svg): make deps";
    }
    if (Hay("wmf2svg")) {
        const std::string r = Ejecuta("wmf2svg -o '" + Temporal("portico-wmf.svg").string() + "' '" +
                                          Temporal("portico.wmf").string() + "'",
                                      estado);
        EXPECT_EQ(estado, 0) << r;
        const std::string svg = Lee(Temporal("portico-wmf.svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos) << r;
        EXPECT_NE(svg.find("line"), std::string::npos) << svg.substr(0, 2000);
    } else {
        ADD_FAILURE() << "falta wmf2svg (paquete libwmf-bin): make deps";
    }
}

TEST_F(Salidas, UnMetaarchivoQueNoSePuedeEscribirSeDice)
{
    Guion cola;
    const fs::path ruta = Temporal("no-existe") / "plano.emf";
    plataforma::DialogoFichero::Responde({ruta.string()});
    EXPECT_FALSE(v.CopiarMetaFile());
    ASSERT_EQ(cola.Mensajes().size(), 1u);
    EXPECT_NE(cola.Mensajes()[0].find("metaarchivo"), std::string::npos);
    EXPECT_FALSE(fs::exists(ruta));
    EXPECT_FALSE(v.ModoMetaarchivo);
}

TEST_F(Salidas, ImpresoraApaisadaParaUnaVentanaAnchaYLuegoComoEstaba)
{
    if (!Hay("pdfinfo")) GTEST_SKIP() << "falta pdfinfo (poppler-utils)";
    plataforma::ImpresoraPrograma& imp = plataforma::ImpresoraActual();
    // A copy, since plain auto drops the reference; `imp` itself is the shared printer, and the
    // last line puts these settings back.
    const auto anterior = imp;
    const auto tamano = [](const fs::path& pdf) {
        int estado = 0;
        const std::string r = Ejecuta("pdfinfo '" + pdf.string() + "'", estado);
        const auto i = r.find("Page size:");
        // If pdfinfo reports no size both stay 0, and neither the landscape nor the portrait
        // comparison can pass.
        double an = 0, al = 0;
        if (i != std::string::npos) std::sscanf(r.c_str() + i, "Page size: %lf x %lf", &an, &al);
        return std::pair{an, al};
    };
    // The portal's window is wider than tall: landscape.
    imp.destino = Temporal("ancha.pdf").string();
    // Starting from portrait shows that the landscape page comes from CopiarPrinter, which must
    // then restore this value.
    imp.orientacion = plataforma::OrientacionPapel::Vertical;
    ASSERT_TRUE(v.CopiarPrinter());
    auto [an, al] = tamano(Temporal("ancha.pdf"));
    EXPECT_GT(an, al);
    EXPECT_EQ(imp.orientacion, plataforma::OrientacionPapel::Vertical);
    EXPECT_FALSE(v.ModoImpresora);

    // A window taller than wide keeps the printer's portrait.
    v.MinX = 0, v.MaxX = 5, v.MinY = 0, v.MaxY = 20;
    imp.destino = Temporal("alta.pdf").string();
    ASSERT_TRUE(v.CopiarPrinter());
    std::tie(an, al) = tamano(Temporal("alta.pdf"));
    EXPECT_LT(an, al);
    imp = anterior;
}

TEST_F(Salidas, PortapapelesConLaImagenDelVisor)
{
    // Colours hold red in the low byte: 0x00FFFF is red 255, green 255, blue 0. The bar colour
    // below is unpacked in the same order.
    v.PonColorDeFondo(0x00FFFF);  // yellow
    v.CopiarPortapapeles();
    const QImage img = QGuiApplication::clipboard()->image();
    ASSERT_EQ(img.size(), QSize(400, 300));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 255, 0));
    // Some bar pixel in the bars' colour.
    const QColor barras(v.LeeColorBarras() & 0xFF, (v.LeeColorBarras() >> 8) & 0xFF, (v.LeeColorBarras() >> 16) & 0xFF);
    bool hay = false;
    // Stops at the first exact match; a pixel blended with the background would not count.
    for (int y = 0; y < img.height() && !hay; ++y)
        for (int x = 0; x < img.width() && !hay; ++x) hay = img.pixelColor(x, y) == barras;
    EXPECT_TRUE(hay);
}

TEST_F(Salidas, KSEAlPortapapelesYDeVuelta)
{
    e.ESTRUCTURAESPACIAL = false;
    v.CopiarKSEPortapapeles();
    const auto texto = plataforma::TextoPortapapeles();
    ASSERT_TRUE(texto);
    EXPECT_NE(texto->find("NUDO"), std::string::npos);

    TTodaLaEstructura otra;
    // Node 7 is there to be replaced: after the paste the total is 4, not 5, so pasting does not
    // add to what was there.
    Nudo(otra, 7, 1, 1);
    TRizivOZU destino;
    destino.AsignaEstructura(&otra);
    // Selects a node that the paste is about to remove, to check that the selection is emptied
    // with it.
    destino.InicializaSeleccion(1);
    destino.AnadeSeleccion(otra.NudoPorNumero(7));
    ASSERT_TRUE(destino.PegarKSEPortapapeles());
    EXPECT_EQ(otra.TotalNudos(), 4);
    EXPECT_EQ(otra.TotalBarras(), 3);
    EXPECT_EQ(otra.NudoPorNumero(3)->X, 10);
    EXPECT_EQ(destino.DaTotalListaSeleccion(), 0);  // nothing points at the old nodes

    // A picture, or text that is no structure, pastes nothing.
    QGuiApplication::clipboard()->setImage(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_FALSE(destino.PegarKSEPortapapeles());
    // The text contains a section word, NUDOS, and must still be refused. The 4 nodes counted
    // below are those of the earlier paste, left untouched by both failed ones.
    plataforma::PonTextoPortapapeles("Esto no es una estructura\r\nNUDOS\r\n");
    EXPECT_FALSE(destino.PegarKSEPortapapeles());
    EXPECT_EQ(otra.TotalNudos(), 4);
}
