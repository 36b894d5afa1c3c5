// The control in a host's window: made by class identifier or ProgID, given
// a KSE file, fitted and drawn; its property protocol with the host's sinks,
// its events, its errors, its persistence and its type description.
#include "axcontrol/tests/Host.h"
#include "platform/base/tests/Entorno.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <cmath>
#include <thread>

using namespace host;

namespace {

const char* const Portico = "portico_nudo_suelto.kse";

// Gives each test a new control in `c`, which the helpers below read and write. A test that wants
// them to work on another control swaps it into `c`.
class Control : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes first, because the control is then made through its class. The fatal
        // assertion on `c` keeps the test body from running without a control.
        RegistraTamberlin();
        c = CreaControl();
        ASSERT_TRUE(c);
    }
    // Writes NombreFichero through the interface.
    Resultado Abre(const std::string& ruta)
    {
        TextoABI t(DeUtf8(ruta));
        return c->put_NombreFichero(t.get());
    }
    std::string NombreFichero()
    {
        TextoABI t;
        EXPECT_EQ(c->get_NombreFichero(t.Salida()), S_OK);
        return t.Utf8();
    }
    // The order is MinX, MinY, MaxX, MaxY, so v[0] and v[2] are the horizontal bounds and v[1] and
    // v[3] the vertical ones. The four return codes are not looked at.
    std::array<float, 4> Ventana()
    {
        std::array<float, 4> v{};
        c->get_MinX(&v[0]);
        c->get_MinY(&v[1]);
        c->get_MaxX(&v[2]);
        c->get_MaxY(&v[3]);
        return v;
    }
    // The control placed in a host window of its own.
    QWidget* Adjunta(QWidget& ventana, QRect r = QRect(10, 10, 400, 240))
    {
        // QRect::right() is the last pixel inside, so the default rectangle gives 10 + 400 - 1 =
        // 409 and a window 429 wide; the height is 249 + 20 = 269.
        ventana.resize(r.right() + 20, r.bottom() + 20);
        EXPECT_EQ(plataforma::AdjuntaControl(c.get(), ventana, r), S_OK);
        ventana.show();
        // Direct children only, so the widgets inside the viewer are left out. The first child is
        // taken as the viewer, which holds while the host window has no other child.
        const auto hijos = ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return hijos.isEmpty() ? nullptr : hijos.front();
    }
    // Outlives the windows declared in a test body. Such a window deletes the viewer in it as its
    // child, so the control is often released after its viewer is gone.
    Ref<IRizivOZUX> c;
};

// Texts with letters beyond ASCII, whatever the narrow literals' code page.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Compares without the alpha byte and needs one pixel of exactly this colour; a shade blended at a
// line's edge does not count.
bool HayColor(const QImage& im, QRgb color)
{
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    return false;
}

}  // namespace

// Covers the whole path of a host: place the control, name a file, fit the window, then see the
// drawing both on screen and through the host's painter.
TEST_F(Control, ElHostDibujaUnKSEEnUnControlHechoPorSuClase)
{
    QWidget ventana;
    ventana.setWindowTitle(U(u"Tamberlin en un programa anfitri\u00f3n"));
    QWidget* visor = Adjunta(ventana);
    ASSERT_TRUE(visor);
    EXPECT_EQ(visor->geometry(), QRect(10, 10, 400, 240));

    ASSERT_EQ(Abre(DatosPrueba(Portico)), S_OK);
    EXPECT_EQ(NombreFichero(), DatosPrueba(Portico));
    ASSERT_EQ(c->Limites(), S_OK);
    // Every node counts, the free node (20, 8) too, and the support symbol at
    // (0, 0) reaching 0.6 from its node: x −0.6 … 20, y −0.6 … 8; plus 10 %
    // on each side (2.06 across, 0.86 up and down).
    const auto v = Ventana();
    // The extent is 20.6 by 8.6, so the margins give -0.6 - 2.06 = -2.66 and 20 + 2.06 = 22.06
    // across, and -0.6 - 0.86 = -1.46 and 8 + 0.86 = 8.86 upwards.
    EXPECT_NEAR(v[0], -2.66f, 1e-4);
    EXPECT_NEAR(v[1], -1.46f, 1e-4);
    EXPECT_NEAR(v[2], 22.06f, 1e-4);
    EXPECT_NEAR(v[3], 8.86f, 1e-4);

    // The real window: white background, bars in the bar colour (0x00BBGGRR 0xFF0000, blue).
    QApplication::processEvents();
    const QImage im = ventana.grab().toImage();
    im.save(QString::fromStdString(pruebas::RutaCaptura("tamberlin_anfitrion.png").string()));
    // Cut to the control's rectangle, so that the host window's own background cannot supply the
    // white pixel looked for.
    const QImage dentro = im.copy(10, 10, 400, 240);
    EXPECT_TRUE(HayColor(dentro, qRgb(255, 255, 255)));
    EXPECT_TRUE(HayColor(dentro, qRgb(0, 0, 255)));

    // The same picture painted onto the host's painter.
    QImage lienzo(300, 200, QImage::Format_RGB32);
    // Black is neither of the colours looked for, so it shows where the control has painted and
    // where it has not.
    lienzo.fill(Qt::black);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&lienzo);
        EXPECT_EQ(plataforma::DibujaControl(c.get(), p, QRect(50, 40, 200, 120)), S_OK);
    }
    EXPECT_EQ(lienzo.pixel(10, 10) & 0xFFFFFF, 0u);                      // outside: untouched
    EXPECT_TRUE(HayColor(lienzo.copy(50, 40, 200, 120), qRgb(255, 255, 255)));
    EXPECT_TRUE(HayColor(lienzo.copy(50, 40, 200, 120), qRgb(0, 0, 255)));
}

TEST_F(Control, PorProgIDYLosValoresDeSuVersion)
{
    Identificador clase;
    // The ProgID must lead to the same class identifier that the header declares.
    ASSERT_EQ(ClaseDeNombre("Tamberlin.RizivOZUX", &clase), S_OK);
    EXPECT_EQ(clase, tamberlin::CLSID_RizivOZUX);
    Ref<IRizivOZUX> otro;
    ASSERT_EQ(CreaInstancia(clase, nullptr, IID_IDespacho, otro.Salida()), S_OK);

    float version = 0;
    EXPECT_EQ(otro->get_Version(&version), S_OK);
    EXPECT_FLOAT_EQ(version, 1.19f);
    // The component's build starts with its own settings and an empty window.
    Color color = 0;
    otro->get_ColorFondo(&color);
    // As 0x00BBGGRR, 16777215 is white; the bars below are 16711680, blue, the nodes 255, red, and
    // the joints 0, black.
    EXPECT_EQ(color, 16777215u);
    otro->get_ColorBarras(&color);
    EXPECT_EQ(color, 16711680u);
    otro->get_ColorNudos(&color);
    EXPECT_EQ(color, 255u);
    otro->get_ColorArticulaciones(&color);
    EXPECT_EQ(color, 0u);
    std::int32_t tam = 0;
    otro->get_TamNudos(&tam);
    EXPECT_EQ(tam, 4);
    // Ventana and Adjunta work on `c`, so the control made by ProgID takes its place. The first
    // control is released with `otro`.
    std::swap(c, otro);
    EXPECT_EQ(Ventana(), (std::array<float, 4>{0, 0, 0, 0}));

    // Its popup menu is the short one.
    QWidget ventana;
    QWidget* visor = Adjunta(ventana);
    ASSERT_TRUE(visor);
    QMenu* menu = visor->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    QStringList titulos;
    for (QAction* a : menu->actions()) titulos << (a->isSeparator() ? "-" : a->text());
    // The texts must match to the letter, including the blank at the end of the first one; "-"
    // stands for a separator.
    EXPECT_EQ(titulos, (QStringList{"Acerca ... ", "-", "Escala", "-", U(u"Mostrar numeraci\u00f3n de nudos"),
                                    U(u"Mostrar numeraci\u00f3n de barras"), "-", "Mostrar cargas de nudos",
                                    "Mostrar cargas de barras", "-", "Copiar al portapapeles", "Copiar a impresora"}));
}

// Follows the write protocol: all sinks are asked, the value is set if none refuses, and then all
// are told. It also covers the calls that leave the asking out.
TEST_F(Control, UnSumideroQueRechazaImpideElCambioYNadieEsAvisado)
{
    // Without sinks a write changes the viewer.
    EXPECT_EQ(c->put_MinX(3.5f), S_OK);
    EXPECT_FLOAT_EQ(Ventana()[0], 3.5f);

    auto* primero = new Notificaciones;
    auto* segundo = new Notificaciones;
    // This sink will refuse dispid 6, NombreFichero, and accept the rest.
    segundo->rechaza = {6};
    std::uint32_t k1 = 0, k2 = 0;
    ASSERT_EQ(Conecta(c.get(), IID_INotificaPropiedades, primero, k1), S_OK);
    ASSERT_EQ(Conecta(c.get(), IID_INotificaPropiedades, segundo, k2), S_OK);

    // S_FALSE is not a failure code, so a host that tests only for failure does not notice the
    // refusal.
    EXPECT_EQ(Abre(DatosPrueba(Portico)), S_FALSE);
    EXPECT_EQ(NombreFichero(), "");  // nothing loaded
    // The first sink agreed and still hears of no change, because the second one refused. Being
    // asked is no promise that the value will change.
    EXPECT_EQ(primero->pedidas, std::vector<std::int32_t>{6});
    EXPECT_EQ(segundo->pedidas, std::vector<std::int32_t>{6});
    EXPECT_TRUE(primero->cambiadas.empty());
    EXPECT_TRUE(segundo->cambiadas.empty());

    // Another property goes through and both are told.
    EXPECT_EQ(c->put_Caballera(2), S_OK);
    Booleano b = 0;
    EXPECT_EQ(c->get_Caballera(&b), S_OK);
    EXPECT_EQ(b, VERDADERO);
    EXPECT_EQ(primero->cambiadas, std::vector<std::int32_t>{25});
    EXPECT_EQ(segundo->cambiadas, std::vector<std::int32_t>{25});

    // The sub-component mark asks nobody, whatever they would answer.
    segundo->rechaza = {41, 25};
    // Only the number of questions matters here. The sink would refuse 41, so S_OK with an
    // unchanged count shows that it was not asked.
    const auto pedidas = segundo->pedidas.size();
    EXPECT_EQ(c->SetSubComponent(VERDADERO), S_OK);
    EXPECT_EQ(segundo->pedidas.size(), pedidas);

    // A file that is not there: told, S_OK, the drawing as it was.
    segundo->rechaza.clear();
    const auto antes = Ventana();
    // A missing file is no error on this path. The host sees S_OK and a change notice for dispid 6
    // and has to look at the drawing to tell.
    EXPECT_EQ(Abre(DatosPrueba("no_existe.kse")), S_OK);
    EXPECT_EQ(primero->cambiadas.back(), 6);
    EXPECT_EQ(Ventana(), antes);

    // LoadFromFile loads through the viewer and asks no sink.
    segundo->rechaza = {5, 6};
    const auto pedidasAntes = primero->pedidas.size();
    TextoABI nombre(DeUtf8(DatosPrueba(Portico)));
    // LoadFromFile takes the address of the text pointer, so a copy of the pointer is passed while
    // `nombre` stays the owner. The check below that the pointer is unchanged matters for that: a
    // replaced text would have to be freed separately.
    Texto puntero = nombre.get();
    Booleano conNudos = 0;
    EXPECT_EQ(c->LoadFromFile(&puntero, &conNudos), S_OK);
    EXPECT_EQ(conNudos, VERDADERO);
    EXPECT_EQ(puntero, nombre.get());
    EXPECT_EQ(nombre.Utf8(), DatosPrueba(Portico));
    EXPECT_EQ(primero->pedidas.size(), pedidasAntes);
    // Loading has also fitted the window to the structure, without a call to Limites.
    EXPECT_NE(Ventana(), antes);

    EXPECT_EQ(Desconecta(c.get(), IID_INotificaPropiedades, k1), S_OK);
    // A cookie is good for one disconnection; the second try finds no connection.
    EXPECT_EQ(Desconecta(c.get(), IID_INotificaPropiedades, k1), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(Desconecta(c.get(), IID_INotificaPropiedades, k2), S_OK);
    // Gives up the test's own reference, the one that came with `new`; the connections have
    // already been ended.
    primero->Release();
    segundo->Release();
}

// A host that names the results file of a calculation ("nave.RFI") sees the
// structure beside it ("nave.kse"): its name comes back, the window fits it.
TEST_F(Control, UnFicheroDeResultadosAbreSuEstructura)
{
    // The sample is copied under the results file's base name, since the structure is looked for
    // beside it with the .kse extension.
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal();
    std::filesystem::copy_file(std::string(EJEMPLOS) + "/nave_acero.kse", carpeta / "nave.kse");
    pruebas::EscribeBytes(carpeta / "nave.RFI", "RESULTADOS\r\nFIN\r\n");
    QWidget ventana;
    ventana.setWindowTitle(U(u"Tamberlin: nave.RFI"));
    ASSERT_TRUE(Adjunta(ventana, QRect(10, 10, 480, 300)));

    ASSERT_EQ(Abre((carpeta / "nave.RFI").string()), S_OK);
    // The name read back is not the one written: nave.RFI goes in and nave.kse comes out.
    EXPECT_EQ(NombreFichero(), (carpeta / "nave.kse").string());
    const auto v = Ventana();
    EXPECT_LT(v[0], v[2]);
    EXPECT_LT(v[1], v[3]);
    // The same window as the structure file gives by its own name.
    auto otro = CreaControl();
    TextoABI kse(DeUtf8((carpeta / "nave.kse").string()));
    // A second control opens the structure by its own name. MaxX and MinY are compared, one bound
    // from each axis.
    ASSERT_EQ(otro->put_NombreFichero(kse.get()), S_OK);
    float x = 0;
    otro->get_MaxX(&x);
    EXPECT_FLOAT_EQ(x, v[2]);
    otro->get_MinY(&x);
    EXPECT_FLOAT_EQ(x, v[1]);

    QApplication::processEvents();
    const QImage im = ventana.grab().toImage();
    im.save(QString::fromStdString(pruebas::RutaCaptura("tamberlin_rfi.png").string()));
    EXPECT_TRUE(HayColor(im.copy(10, 10, 480, 300), qRgb(0, 0, 255)));  // bars drawn
}

// A load without nodes is reported through the Value argument and not through the return code.
TEST_F(Control, LoadFromFileSinNudosDaFalso)
{
    TextoABI nombre(DeUtf8(DatosPrueba("no_existe.kse")));
    Texto puntero = nombre.get();
    // Starts as true, so that false afterwards proves the call wrote it.
    Booleano conNudos = VERDADERO;
    EXPECT_EQ(c->LoadFromFile(&puntero, &conNudos), S_OK);
    EXPECT_EQ(conNudos, FALSO);
    EXPECT_EQ(c->LoadFromFile(nullptr, &conNudos), E_POINTER);
    EXPECT_EQ(c->LoadFromFile(&puntero, nullptr), E_POINTER);
}

// Checks the limit of MaximoEventos, the reuse of a freed entry and the order in which the sinks
// are called.
TEST_F(Control, CincoSumiderosDeEventosEnSuOrdenYElSextoSobra)
{
    QWidget ventana;
    QWidget* visor = Adjunta(ventana);
    ASSERT_TRUE(visor);
    std::vector<std::string> registro;
    // All six sinks are kept, though `cookies` gets only the five accepted ones. Each sink writes
    // into the shared `registro`, which therefore shows the order of the calls.
    std::vector<Eventos*> sumideros;
    std::vector<std::uint32_t> cookies;
    for (int i = 1; i <= 6; ++i) {
        sumideros.push_back(new Eventos("s" + std::to_string(i), registro));
        std::uint32_t k = 0;
        const Resultado r = Conecta(c.get(), tamberlin::DIID_IRizivOZUXEvents, sumideros.back(), k);
        if (i <= 5) {
            EXPECT_EQ(r, S_OK);
            cookies.push_back(k);
        } else {
            // Refused because all five entries are taken; the sink itself stays usable and is
            // connected later.
            EXPECT_EQ(r, CONNECT_E_ADVISELIMIT);
        }
    }
    // The third entry is freed and taken by the sixth sink.
    ASSERT_EQ(Desconecta(c.get(), tamberlin::DIID_IRizivOZUXEvents, cookies[2]), S_OK);
    std::uint32_t k6 = 0;
    ASSERT_EQ(Conecta(c.get(), tamberlin::DIID_IRizivOZUXEvents, sumideros[5], k6), S_OK);
    // The cookie belongs to the entry and not to the sink, so the freed third cookie is given out
    // again. A host that kept the old cookie would now be naming the sixth sink.
    EXPECT_EQ(k6, cookies[2]);

    QTest::mouseClick(visor, Qt::LeftButton, {}, QPoint(50, 50));
    // Sinks are called in the order of their entries: s6 joined last but holds the third entry, so
    // it comes between s2 and s4. The ":1" is DISPID_OnClick.
    EXPECT_EQ(registro, (std::vector<std::string>{"s1:1", "s2:1", "s6:1", "s4:1", "s5:1"}));
    registro.clear();
    // A right click is no click; a release outside the viewer neither.
    QTest::mouseClick(visor, Qt::RightButton, {}, QPoint(50, 50));
    // The viewer is 400 pixels wide, so x = 500 lies outside it.
    QTest::mouseRelease(visor, Qt::LeftButton, {}, QPoint(500, 50));
    EXPECT_TRUE(registro.empty());
    // Every double click is the host's, on any structure.
    ASSERT_EQ(Abre(DatosPrueba(Portico)), S_OK);
    QTest::mouseDClick(visor, Qt::LeftButton, {}, QPoint(60, 60));
    // Counted and not compared with a whole list, because the presses and releases of a double
    // click may add single clicks to the record.
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "s1:2"), 1);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "s5:2"), 1);

    for (Eventos* s : sumideros) s->Release();
}

// Failures must reach a host in two ways, as error information after a direct call and as the
// exception record of Invoke.
TEST_F(Control, LosFallosLleganComoExcepcionConSuOrigen)
{
    auto persistencia = Pide<IPersistenciaTexto>(c.get(), IID_IPersistenciaTexto);
    ASSERT_TRUE(persistencia);
    TextoABI malo(u"MinX=uno\n");
    EXPECT_EQ(persistencia->Load(malo.get()), DISP_E_EXCEPTION);
    auto e = TomaError();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->iid, tamberlin::IID_IRizivOZUX);
    EXPECT_EQ(e->fuente, "Tamberlin.RizivOZUX");
    // The description names the key whose value could not be read.
    EXPECT_NE(e->descripcion.find("MinX"), std::string::npos);

    auto soporte = Pide<ISoporteInfoError>(c.get(), IID_ISoporteInfoError);
    EXPECT_EQ(soporte->InterfaceSupportsErrorInfo(tamberlin::IID_IRizivOZUX), S_OK);
    EXPECT_EQ(soporte->InterfaceSupportsErrorInfo(IID_IFabricaClases), S_FALSE);

    // Through Invoke the exception record carries it too.
    InfoExcepcion x;
    // One real argument for dispid 15, MinX, which Invoke is to write.
    Variante argumento;
    argumento.tipo = VT_R4;
    argumento.real = 1;
    ParametrosDespacho p{&argumento, 1};
    {
        // The host destroys its window, and the viewer in it, before releasing the control.
        auto* ventana = new QWidget;
        Adjunta(*ventana);
        // Deletes the viewer as a child of the window, while `c` is still held. From here on the
        // control has no viewer to work with.
        delete ventana;
    }
    EXPECT_EQ(c->Invoke(15, DISPATCH_PROPERTYPUT, &p, nullptr, &x), DISP_E_EXCEPTION);
    EXPECT_EQ(AUtf8(VistaTexto(x.fuente)), "Tamberlin.RizivOZUX");
    EXPECT_NE(AUtf8(VistaTexto(x.descripcion)).find("visor"), std::string::npos);
    // The texts of the exception record belong to the caller, who must free them.
    LiberaTexto(x.fuente);
    LiberaTexto(x.descripcion);
    TomaError();

    // Null result pointers.
    float real;
    Booleano b;
    // The viewer is already gone, yet a null pointer gives E_POINTER: the argument is checked
    // before the viewer. With a good pointer the same kind of call, get_MaxY below, gives
    // DISP_E_EXCEPTION.
    EXPECT_EQ(c->get_MinX(nullptr), E_POINTER);
    EXPECT_EQ(c->get_Escala(nullptr), E_POINTER);
    EXPECT_EQ(c->get_NombreFichero(nullptr), E_POINTER);
    EXPECT_EQ(c->get_Font(nullptr), E_POINTER);
    EXPECT_EQ(c->IsRightToLeft(nullptr), E_POINTER);
    EXPECT_EQ(c->get_MaxY(&real), DISP_E_EXCEPTION);
    EXPECT_EQ(c->get_Visible(&b), DISP_E_EXCEPTION);
    TomaError();
}

TEST_F(Control, LaCreacionFueraDelHiloDeLaAplicacionFallaConSuError)
{
    Resultado r = S_OK;
    std::optional<Error> e;
    // Starts as a non-null address, so that null afterwards proves the failed creation cleared it.
    void* objeto = &objeto;
    std::thread([&] {
        r = CreaInstancia(tamberlin::CLSID_RizivOZUX, nullptr, tamberlin::IID_IRizivOZUX, &objeto);
        // Taken on the thread where the creation failed and before that thread ends. The results
        // are read after join, so the two threads do not use them at once.
        e = TomaError();
    }).join();
    EXPECT_EQ(r, DISP_E_EXCEPTION);
    EXPECT_EQ(objeto, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fuente, "Tamberlin.RizivOZUX");
}

// Each value written differs from the one a new control starts with, so finding it in the second
// control shows that it came from the text.
TEST_F(Control, LasPropiedadesGuardadasVuelven)
{
    ASSERT_EQ(Abre(DatosPrueba(Portico)), S_OK);
    // Written after the file is opened, because opening fits the window and would replace the
    // bounds. Load has the same duty: the file first, then the stored bounds.
    c->put_MinX(-7.25f);
    c->put_MaxY(13.5f);
    c->put_ColorBarras(0x00123456);
    c->put_Caballera(VERDADERO);
    c->put_TamNudos(9);
    c->put_MostrarNumeracionNudos(VERDADERO);
    auto guarda = Pide<IPersistenciaTexto>(c.get(), IID_IPersistenciaTexto);
    TextoABI texto;
    ASSERT_EQ(guarda->Save(texto.Salida()), S_OK);

    Ref<IRizivOZUX> otro = CreaControl();
    auto carga = Pide<IPersistenciaTexto>(otro.get(), IID_IPersistenciaTexto);
    ASSERT_EQ(carga->Load(texto.get()), S_OK);
    // The helpers now read the loaded control, while `carga` still points to that same control and
    // serves for the second Save.
    std::swap(c, otro);
    EXPECT_EQ(NombreFichero(), DatosPrueba(Portico));  // the file is loaded again
    const auto v = Ventana();
    EXPECT_FLOAT_EQ(v[0], -7.25f);
    EXPECT_FLOAT_EQ(v[3], 13.5f);
    Color color = 0;
    c->get_ColorBarras(&color);
    EXPECT_EQ(color, 0x00123456u);
    Booleano b = 0;
    c->get_Caballera(&b);
    EXPECT_EQ(b, VERDADERO);
    c->get_MostrarNumeracionNudos(&b);
    EXPECT_EQ(b, VERDADERO);
    std::int32_t tam = 0;
    c->get_TamNudos(&tam);
    EXPECT_EQ(tam, 9);
    // And saved again, the same text.
    TextoABI otraVez;
    ASSERT_EQ(carga->Save(otraVez.Salida()), S_OK);
    // Saving what was loaded must give the same text, so nothing is lost or reworded on the way.
    EXPECT_EQ(otraVez.Utf8(), texto.Utf8());
}

// The font object is an adapter on the viewer's font, so a size set through one reference is seen
// through another.
TEST_F(Control, LaFuenteDelVisor)
{
    Ref<IFuente> f;
    ASSERT_EQ(c->get_Font(f.Direccion()), S_OK);
    ASSERT_EQ(f->put_Size(17), S_OK);
    Ref<IFuente> otra;
    ASSERT_EQ(c->get_Font(otra.Direccion()), S_OK);
    EXPECT_EQ(f.get(), otra.get());  // one adapter, kept
    float puntos = 0;
    otra->get_Size(&puntos);
    EXPECT_FLOAT_EQ(puntos, 17);

    auto* sumidero = new Notificaciones;
    std::uint32_t k = 0;
    Conecta(c.get(), IID_INotificaPropiedades, sumidero, k);
    // The control is handed its own adapter, so source and destination are the same font.
    EXPECT_EQ(c->put_Font(f.get()), S_OK);
    IFuente* p = f.get();
    EXPECT_EQ(c->putref_Font(&p), S_OK);
    // put and putref are both reported under DISPID_FONT, -512, so a sink cannot tell them apart.
    EXPECT_EQ(sumidero->cambiadas, (std::vector<std::int32_t>{-512, -512}));
    EXPECT_EQ(c->putref_Font(nullptr), E_POINTER);
    Desconecta(c.get(), IID_INotificaPropiedades, k);
    sumidero->Release();
}

TEST_F(Control, ElAcercaDeMuestraSuVersion)
{
    QStringList textos;
    // AboutBox blocks until its dialog closes, so the look at the dialog is queued beforehand and
    // runs in the dialog's own event loop. Closing it there is what lets AboutBox return.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        for (QLabel* l : w->findChildren<QLabel*>()) textos << l->text();
        w->grab().save(QString::fromStdString(pruebas::RutaCaptura("tamberlin_acerca.png").string()));
        w->close();
    });
    EXPECT_EQ(c->AboutBox(), S_OK);
    EXPECT_TRUE(textos.contains(U(u"Versi\u00f3n 1.19"))) << textos.join("|").toStdString();
}

TEST_F(Control, LaBandaHaceLaVentanaSalvoEnModoRayo)
{
    QWidget ventana;
    QWidget* visor = Adjunta(ventana);  // 400 × 240 pixels
    ASSERT_TRUE(visor);
    ASSERT_EQ(Abre(DatosPrueba(Portico)), S_OK);
    // The zoom calls take no coordinates, so the mouse must be moved to each corner before the
    // call that uses it. The order is start, follow, finish.
    const auto banda = [&] {
        QTest::mouseMove(visor, QPoint(100, 60));
        EXPECT_EQ(c->IniciaZoom(), S_OK);
        QTest::mouseMove(visor, QPoint(300, 180));
        EXPECT_EQ(c->GestionaZoom(), S_OK);
        EXPECT_EQ(c->FinalizaZoom(), S_OK);
    };
    banda();
    // The window (−2.66, −1.46)–(22.06, 8.86) seen in 400 × 240 pixels: the
    // band's corners are a quarter in from each side (24.72 / 4, 10.32 / 4).
    const auto v = Ventana();
    // A quarter of the width is 6.18, so -2.66 + 6.18 = 3.52 and 22.06 - 6.18 = 15.88; a quarter
    // of the height is 2.58, giving 1.12 and 6.28. The tolerance of 0.1 is under two pixels
    // across, at 24.72 / 400 = 0.0618 each.
    EXPECT_NEAR(v[0], 3.52f, 0.1f);
    EXPECT_NEAR(v[1], 1.12f, 0.1f);
    EXPECT_NEAR(v[2], 15.88f, 0.1f);
    EXPECT_NEAR(v[3], 6.28f, 0.1f);

    // In line mode the band leaves the window as it is.
    auto p = Pide<IPersistenciaTexto>(c.get(), IID_IPersistenciaTexto);
    TextoABI rayo(u"Rayo=1\n");
    // The text holds one key only; the window bounds it does not mention must stay as they are for
    // the comparison below to hold.
    ASSERT_EQ(p->Load(rayo.get()), S_OK);
    banda();
    EXPECT_EQ(Ventana(), v);
}

namespace {

// A host site that offers its back and fore colours (0x00BBGGRR).
class Sitio : public ObjetoSimple<ISitioControl, IID_ISitioControl> {
public:
    // Answers for two properties; any other id is reported as not found, as from a host that does
    // not offer it.
    Resultado GetAmbientProperty(std::int32_t id, Variante* v) override
    {
        if (id != DISPID_AMBIENT_BACKCOLOR && id != DISPID_AMBIENT_FORECOLOR) return DISP_E_MEMBERNOTFOUND;
        v->tipo = VT_UI4;
        // With red in the low byte, 0x00332211 is QColor(0x11, 0x22, 0x33) and 0x00665544 is
        // QColor(0x44, 0x55, 0x66).
        v->natural = id == DISPID_AMBIENT_BACKCOLOR ? 0x00332211u : 0x00665544u;
        return S_OK;
    }
};

}  // namespace

TEST_F(Control, LosColoresDelAnfitrionLleganAlVisor)
{
    QWidget ventana;
    QWidget* visor = Adjunta(ventana);
    ASSERT_TRUE(visor);
    auto enLinea = Pide<IControlEnLinea>(c.get(), IID_IControlEnLinea);
    ASSERT_TRUE(enLinea);
    const QColor antes = visor->palette().color(QPalette::Window);
    EXPECT_EQ(enLinea->OnAmbientPropertyChange(0), S_OK);  // no site yet: nothing
    EXPECT_EQ(visor->palette().color(QPalette::Window), antes);

    auto* sitio = new Sitio;
    ASSERT_EQ(enLinea->SetSite(sitio), S_OK);
    // The control goes on using the site after this, so SetSite must have taken a reference of its
    // own.
    sitio->Release();
    EXPECT_EQ(enLinea->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR), S_OK);
    EXPECT_EQ(visor->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    // A notice for the back colour alone must not bring in the fore colour.
    EXPECT_NE(visor->palette().color(QPalette::WindowText), QColor(0x44, 0x55, 0x66));
    // Dispid 0 names no single property, and the control then reads the fore colour too.
    EXPECT_EQ(enLinea->OnAmbientPropertyChange(0), S_OK);
    EXPECT_EQ(visor->palette().color(QPalette::WindowText), QColor(0x44, 0x55, 0x66));
    // A null site ends the link, so the control lets go of the site before the test is over.
    enLinea->SetSite(nullptr);
}
