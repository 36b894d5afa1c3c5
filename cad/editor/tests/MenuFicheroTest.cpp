// The file menu with its dialogs answered by script: saving, opening and
// importing, the recent files and the settings kept between runs, and the
// two clipboard copies.
#include "cad/editor/nucleo/Registro.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/ui/DialogoFichero.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace cad;
using namespace pruebas;
using plataforma::AlmacenRegistro;
using plataforma::DialogoFichero;
using plataforma::Respuesta;

namespace {

// Registered as "CAMBIA", the smallest real edit a test can type. The entity count sets the height
// of the line's end, so runs in one drawing store different lines: with none stored it ends at
// (10, 0), with one stored at (10, 1).
int OrdenCambia() {
    LINEAD l({0.0, 0.0}, {10.0, double(NUMERO_ENTIDADES())});
    ALMACENA_ENTIDAD(l);
    return 1;
}

class MenuFichero : public ::testing::Test {
protected:
    // Runs before the test body, so the command is known by the time the body builds its
    // ArnesQuillar and types "cambia".
    void SetUp() override { RegistraOrden("CAMBIA", "", OrdenCambia, true); }
};

// The tests save over and delete drawings, so they work on a copy and leave the data file alone.
// The parent folders are made first because the name may hold one, as in "X.BMP/plano.dxf", and
// copy_file creates no folders.
fs::path Copia(const ArnesQuillar& a, const std::string& nombre) {
    const fs::path destino = a.carpeta / nombre;
    fs::create_directories(destino.parent_path());
    fs::copy_file(DatosPrueba("plano.dxf"), destino, fs::copy_options::overwrite_existing);
    return destino;
}

// Texts of the recent-file items as the user would see them, in menu order. Hidden items are
// skipped, so a position in the result matches the index in Ultimo only while the visible items
// come first.
std::vector<std::string> Visibles(const TPrincipal1& v) {
    std::vector<std::string> r;
    for (QAction* a : v.Ultimo)
        if (a->isVisible()) r.push_back(plataforma::DeUtf8(a->text().toStdString()));
    return r;
}

}  // namespace

TEST_F(MenuFichero, SalvaComoEscribeDxfYNombraElDibujo) {
    ArnesQuillar a;
    a.Escribe("cambia\r");
    // The change must be counted first, or the 0 expected after the save would prove nothing.
    ASSERT_EQ(QUILLAR().NivelRevoca, 1);
    const std::string plano = (a.carpeta / "PLANO.DXF").string();
    // The answer is queued before the trigger, since the dialog takes it while the action runs. An
    // empty queue afterwards shows that the dialog was really asked.
    DialogoFichero::Responde({plano});
    a.ventana->SalvaComo1->trigger();
    EXPECT_FALSE(DialogoFichero::QuedanRespuestas());
    const std::string texto = LeeBytes(plano);
    EXPECT_NE(texto.find("LINE"), std::string::npos);
    EXPECT_EQ(texto.find("\n510\r\n"), std::string::npos);  // plain DXF: no phases
    EXPECT_EQ(a.Titulo(), "Quillar - " + plano);
    EXPECT_EQ(QUILLAR().NombreDibujo, plano);
    EXPECT_EQ(Visibles(*a.ventana), std::vector<std::string>{"PLANO"});
    EXPECT_TRUE(a.ventana->Separador->isVisible());
    // A successful save sets the undo level back to 0; a cancelled or failed one leaves it at 1,
    // as the next two tests check.
    EXPECT_EQ(QUILLAR().NivelRevoca, 0);
    // "&Salva" on a named drawing writes at once; the close then asks nothing.
    fs::remove(plano);
    // With the file just removed and a new change made, finding the file again can only come from
    // this save.
    a.Escribe("cambia\r");
    a.ventana->Salva1->trigger();
    EXPECT_TRUE(fs::exists(plano));
    // Earlier messages are dropped so that the check below sees only what the close itself shows.
    a.notificador.mostrados.clear();
    a.ventana->close();
    EXPECT_TRUE(a.notificador.mostrados.empty());
}

TEST_F(MenuFichero, SalvaSinNombrePideElNombreYSinExtensionGrabaQxf) {
    ArnesQuillar a;
    a.Escribe("cambia\r");
    const fs::path sinExtension = a.carpeta / "nave";
    DialogoFichero::Responde({""});  // cancelled: nothing written, nothing changes
    a.ventana->Salva1->trigger();
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    EXPECT_TRUE(QUILLAR().NombreDibujo.empty());
    // The same action asks again because the cancelled attempt left the drawing without a name.
    // "nave" becomes "nave.QXF", and that full name, not the typed one, goes to the drawing and to
    // the recent list.
    DialogoFichero::Responde({sinExtension.string()});
    a.ventana->Salva1->trigger();
    ASSERT_TRUE(fs::exists(sinExtension.string() + ".QXF"));
    // The same mark that must be missing from the plain DXF in the test above.
    EXPECT_NE(LeeBytes(sinExtension.string() + ".QXF").find("\n510\r\n"), std::string::npos);
    EXPECT_EQ(QUILLAR().NombreDibujo, sinExtension.string() + ".QXF");
    // DaUltimo counts from 1, unlike the Ultimo array of menu items, which counts from 0.
    EXPECT_EQ(DaUltimo(UltimosFicheros(), 1), sinExtension.string() + ".QXF");
}

TEST_F(MenuFichero, UnaGrabacionFallidaNoCuentaComoGuardada) {
    ArnesQuillar a;
    a.Escribe("cambia\r");
    // The folder "no-existe" is never made, and the save does not create it, so the write has to
    // fail.
    const std::string imposible = (a.carpeta / "no-existe" / "PLANO.DXF").string();
    DialogoFichero::Responde({imposible});
    a.ventana->SalvaComo1->trigger();
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    EXPECT_EQ(UltimosFicheros().Numero(), 0);
    // One message, naming the file and why.
    ASSERT_EQ(a.notificador.mostrados.size(), 1u);
    EXPECT_EQ(a.notificador.mostrados.back().texto, "El fichero " + imposible + " no pudo guardarse: su carpeta no existe");
    // So the close still asks.
    a.notificador.respuestas = {Respuesta::No};
    a.ventana->close();
    // No at the close keeps the window open. With "Nuevo" and the recent items, No goes on without
    // saving.
    EXPECT_TRUE(a.ventana->isVisible());
}

TEST_F(MenuFichero, AbreLeeOImportaSegunLaExtensionDelFichero) {
    ArnesQuillar a;
    // A folder whose name looks like a picture holds a drawing: it is read as one.
    const fs::path plano = Copia(a, "X.BMP/plano.dxf");
    DialogoFichero::Responde({plano.string()});
    a.ventana->Abre1->trigger();
    EXPECT_EQ(QUILLAR().NombreDibujo, plano.string());
    EXPECT_EQ(a.Titulo(), "Quillar - " + plano.string());
    EXPECT_GT(NUMERO_ENTIDADES(), 0);
    EXPECT_GT(a.ventana->ListaCapas->count(), 1);
    EXPECT_EQ(Visibles(*a.ventana), std::vector<std::string>{"plano"});
    // A plot is imported: the drawing is untitled and "&Salva" asks for a name.
    const fs::path plt = a.carpeta / "NAVE.PLT";
    // The pen goes down at (0, 0) and draws to (1000, 0) and then (1000, 1000), so the import has
    // two strokes to turn into entities.
    EscribeBytes(plt, "IN;SP1;PU0,0;PD1000,0,1000,1000;PU;");
    DialogoFichero::Responde({plt.string()});
    a.ventana->Abre1->trigger();
    EXPECT_TRUE(QUILLAR().NombreDibujo.empty());
    EXPECT_EQ(a.Titulo(), "Quillar - ");
    EXPECT_GT(NUMERO_ENTIDADES(), 0);
    DialogoFichero::Responde({""});
    a.ventana->Salva1->trigger();
    // The cancelled answer was used up, which shows that the save opened the dialog and did not
    // write over the plot.
    EXPECT_FALSE(DialogoFichero::QuedanRespuestas());
}

TEST_F(MenuFichero, UnFicheroQueNoSeLeeNoDaNombreAlDibujo) {
    ArnesQuillar a;
    const fs::path plano = Copia(a, "plano.dxf");
    DialogoFichero::Responde({plano.string()});
    a.ventana->Abre1->trigger();
    const int entidades = NUMERO_ENTIDADES();
    // Not a drawing: the one on screen stays, with its own name, so that a
    // later "&Salva" cannot write it over the other file.
    const fs::path otro = a.carpeta / "notas.dxf";
    EscribeBytes(otro, "esto no es un dibujo\n");
    DialogoFichero::Responde({otro.string()});
    a.ventana->Abre1->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), entidades);
    EXPECT_EQ(QUILLAR().NombreDibujo, plano.string());
    EXPECT_EQ(a.Titulo(), "Quillar - " + plano.string());
    // The rejected file is only read; its bytes stay as they were.
    EXPECT_EQ(LeeBytes(otro), "esto no es un dibujo\n");
}

TEST_F(MenuFichero, FicherosRecientes) {
    ArnesQuillar a;
    std::vector<fs::path> planos;
    for (const char* n : {"uno.dxf", "dos.dxf", "tres.dxf"}) planos.push_back(Copia(a, n));
    // Each opening puts its file at the front, so the menu ends in the reverse of this order.
    for (const fs::path& p : planos) {
        DialogoFichero::Responde({p.string()});
        a.ventana->Abre1->trigger();
    }
    EXPECT_EQ(Visibles(*a.ventana), (std::vector<std::string>{"tres", "dos", "uno"}));
    // The third item comes first; no question without changes.
    a.ventana->Ultimo[2]->trigger();
    EXPECT_EQ(QUILLAR().NombreDibujo, planos[0].string());
    // Opening "uno" again moves it to the front and adds no second entry; the other two keep their
    // order.
    EXPECT_EQ(Visibles(*a.ventana), (std::vector<std::string>{"uno", "tres", "dos"}));
    EXPECT_TRUE(a.notificador.mostrados.empty());
    // With changes, Cancel leaves everything as it was.
    a.Escribe("cambia\r");
    const int entidades = NUMERO_ENTIDADES();
    a.notificador.respuestas = {Respuesta::Cancelar};
    // After the reordering, item 1 is "tres". Cancel stops before the file is opened, so the
    // drawing keeps its name and the unsaved line.
    a.ventana->Ultimo[1]->trigger();
    EXPECT_EQ(a.notificador.mostrados.back().texto, "Desea guardar los cambios");
    EXPECT_EQ(NUMERO_ENTIDADES(), entidades);
    EXPECT_EQ(QUILLAR().NombreDibujo, planos[0].string());
    // A deleted file: "Fichero no existente", the item leaves, the drawing stays.
    fs::remove(planos[1]);
    a.notificador.respuestas = {Respuesta::No};
    // Item 2 is "dos", the file just removed. No passes the question about changes, and only then
    // is the file found missing; the count below shows that the drawing was not emptied before
    // that.
    a.ventana->Ultimo[2]->trigger();
    EXPECT_EQ(a.Etiqueta(1), "Fichero no existente");
    EXPECT_EQ(Visibles(*a.ventana), (std::vector<std::string>{"uno", "tres"}));
    EXPECT_EQ(NUMERO_ENTIDADES(), entidades);
}

TEST_F(MenuFichero, RecienteConUnDibujoSinNombreModificadoPasaPorElDialogo) {
    ArnesQuillar a;
    const fs::path plano = Copia(a, "plano.dxf");
    UltimosFicheros().Nombres = {plano.string()};
    // The list was filled directly, without opening a file, so the menu items have to be brought
    // up to date by hand before one can be triggered.
    a.ventana->AjustaMenu();
    a.Escribe("cambia\r");
    // Yes, then the save dialog cancelled: nothing is lost, nothing opened.
    a.notificador.respuestas = {Respuesta::Si};
    DialogoFichero::Responde({""});
    a.ventana->Ultimo[0]->trigger();
    // The one entity is the line from "cambia"; the drawing in the recent file would bring more.
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_TRUE(QUILLAR().NombreDibujo.empty());
    // Yes and a name: saved there, then the recent file opens.
    const fs::path guardado = a.carpeta / "guardado.dxf";
    a.notificador.respuestas = {Respuesta::Si};
    DialogoFichero::Responde({guardado.string()});
    a.ventana->Ultimo[0]->trigger();
    EXPECT_TRUE(fs::exists(guardado));
    // The name given in the save dialog serves the old drawing only; the drawing now open carries
    // the recent file's name.
    EXPECT_EQ(QUILLAR().NombreDibujo, plano.string());
    EXPECT_GT(NUMERO_ENTIDADES(), 1);
}

TEST_F(MenuFichero, NuevoPreguntaSiHayCambiosYVaciaElDibujo) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    a.Escribe("cambia\r");
    a.notificador.respuestas = {Respuesta::No};
    a.ventana->Nuevo1->trigger();
    // The text is in a single-byte encoding, where \xBF is the inverted question mark. The recent
    // items ask the same thing without the marks.
    EXPECT_EQ(a.notificador.mostrados.back().texto, "\xBF Desea guardar los cambios ?");
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    EXPECT_TRUE(QUILLAR().NombreDibujo.empty());
    EXPECT_EQ(a.Titulo(), "Quillar - ");
    EXPECT_EQ(a.ventana->ListaCapas->count(), 2);  // layer 0 and "Nueva capa"
}

TEST(Registro, ListaDeRecientes) {
    AlmacenRegistro r;
    r.EscribeTexto(CLAVE_ULTIMOS, "Fichero1", "C:\\A.DXF");
    r.EscribeTexto(CLAVE_ULTIMOS, "Fichero2", "c:\\a.dxf");
    r.EscribeTexto(CLAVE_ULTIMOS, "Fichero3", "");
    r.EscribeTexto(CLAVE_ULTIMOS, "Fichero4", "D:\\B.QXF");
    ULTIMAS lista;
    lista.Nombres = {"viejo"};
    // Four values give two names: the second repeats the first in another case and the third is
    // empty. The reading replaces the list, so "viejo" is gone.
    EXPECT_EQ(LeeUltimos(lista), 2);
    EXPECT_EQ(lista.Nombres, (std::vector<std::string>{"C:\\A.DXF", "D:\\B.QXF"}));
    // Seven names: five are kept, the rest written empty after fewer.
    for (int i = 7; i >= 1; --i) AnadeAUltimos(lista, "/p/" + std::to_string(i) + ".dxf");
    // Names went in from 7 down to 1, each at the front, so 1 to 5 remain and 6 and 7 have fallen
    // off the end.
    GrabaUltimos(lista);
    ULTIMAS leida;
    EXPECT_EQ(LeeUltimos(leida), 5);
    EXPECT_EQ(leida.Nombres.front(), "/p/1.dxf");
    EXPECT_EQ(leida.Nombres.back(), "/p/5.dxf");
    // A shorter list must blank the slots it no longer fills, or "/p/2.dxf" from the previous
    // write would come back at the next reading.
    GrabaUltimos(ULTIMAS{{"/p/solo.dxf"}});
    EXPECT_EQ(r.LeeTexto(CLAVE_ULTIMOS, "Fichero2"), "");
    // A value of another kind ends the reading where it stands.
    r.EscribeEntero(CLAVE_ULTIMOS, "Fichero2", 3);
    r.EscribeTexto(CLAVE_ULTIMOS, "Fichero3", "/p/tres.dxf");
    // Only "Fichero1" is read: the integer in "Fichero2" stops the reading before "Fichero3". An
    // empty text, as in the first part of this test, is skipped instead.
    EXPECT_EQ(LeeUltimos(leida), 1);
}

TEST(Registro, AjustesDeAnimacion) {
    struct Caso {
        // An empty optional means that the value is not written at all, which is a different case
        // from a stored 0.
        std::optional<int> pasoAPaso, partes;
        float esperado;
    };
    // The stored 40 counts only in the first case. In the second it is there too, but the step
    // value is missing and the result is 25.
    for (const Caso& c : {Caso{1, 40, 40.0f}, Caso{std::nullopt, 40, 25.0f}, Caso{0, std::nullopt, 25.0f}}) {
        AlmacenRegistro r;
        // The store outlives each turn of the loop, so without this a value from the case before
        // would stand in for a missing one.
        r.BorraClave(CLAVE_QUILLAR);
        if (c.pasoAPaso) r.EscribeEntero(CLAVE_QUILLAR, "DIBUJOPASOAPASO", *c.pasoAPaso);
        if (c.partes) r.EscribeEntero(CLAVE_QUILLAR, "PARTESANIMACION", *c.partes);
        ReiniciaQuillar();
        // Set to true so that the check below shows the reading switching it off. That holds even
        // in the first case, where a 1 is stored.
        EDITOR().DibujoPasoAPaso = true;
        LeeAjustesAnimacion();
        EXPECT_FALSE(EDITOR().DibujoPasoAPaso);
        EXPECT_EQ(EDITOR().PartesAnimacion, c.esperado);
    }
    EDITOR().PartesAnimacion = 25.7f;
    EDITOR().DibujoPasoAPaso = true;
    GrabaAjustesAnimacion();
    // The fraction is cut, not rounded: 25.7 is stored as 25. A fresh AlmacenRegistro sees the
    // value, so it does not live in the object that wrote it.
    EXPECT_EQ(AlmacenRegistro().LeeEntero(CLAVE_QUILLAR, "PARTESANIMACION"), 25);
    EXPECT_EQ(AlmacenRegistro().LeeEntero(CLAVE_QUILLAR, "DIBUJOPASOAPASO"), 1);
}

TEST_F(MenuFichero, AlCerrarSeGuardanLosAjustesYAlAbrirSeLeen) {
    // The path is made outside the harness because the first window stores it and the second must
    // show it after the first is gone.
    const fs::path plano = CarpetaTemporal() / "ajustes" / "plano.dxf";
    fs::create_directories(plano.parent_path());
    fs::copy_file(DatosPrueba("plano.dxf"), plano, fs::copy_options::overwrite_existing);
    {
        // This harness lives only in the inner block. The second one is built after it has ended,
        // so what it shows comes from the stored settings.
        ArnesQuillar a;
        DialogoFichero::Responde({plano.string()});
        a.ventana->Abre1->trigger();
        EDITOR().PartesAnimacion = 25.7f;
        a.ventana->resize(700, 500);
        a.ventana->close();
        EXPECT_FALSE(a.ventana->isVisible());
    }
    AlmacenRegistro r;
    EXPECT_EQ(r.LeeTexto(CLAVE_ULTIMOS, "Fichero1"), plano.string());
    EXPECT_EQ(r.LeeEntero(CLAVE_QUILLAR, "PARTESANIMACION"), 25);
    EXPECT_EQ(r.LeeEntero(CLAVE_QUILLAR, "DIBUJOPASOAPASO"), 0);
    EXPECT_TRUE(r.LeeEntero(CLAVE_QUILLAR, "QuillarAncho").has_value());
    EXPECT_TRUE(r.LeeEntero(CLAVE_QUILLAR, "QuillarAlto").has_value());
    EXPECT_TRUE(r.LeeBinario(CLAVE_QUILLAR, "PosicionBarras").has_value());
    ArnesQuillar b;
    EXPECT_EQ(Visibles(*b.ventana), std::vector<std::string>{"plano"});
    // The 25.7 set in the first run comes back as 25, since the store keeps a whole number.
    EXPECT_EQ(EDITOR().PartesAnimacion, 25.0f);
}

TEST_F(MenuFichero, PortapapelesImagenSinCursorYVectores) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()}, 640, 480);
    // The crosshair is on the area: the copy leaves it out.
    a.Raton(QEvent::MouseMove, {200, 150}, Qt::NoButton);
    // Without a visible crosshair here, its absence from the copy would prove nothing.
    ASSERT_EQ(QUILLAR().CursorDibujo.Mostrado, 1);
    a.ventana->Copiaralportapapeles1->trigger();
    // Taken as an image of its own, because the vector copy further down replaces the clipboard
    // and its width is still needed there.
    const QImage imagen = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.width(), a.ventana->AreaDibujo->Ancho());
    EXPECT_EQ(imagen.height(), a.ventana->AreaDibujo->Alto());
    int fila = 0;
    // Row 150 is the pointer's row, where the crosshair's horizontal line would colour nearly
    // every pixel. Half the width leaves room for the drawing's own lines to cross it.
    for (int x = 0; x < imagen.width(); ++x) fila += imagen.pixel(x, 150) != qRgb(255, 255, 255);
    EXPECT_LT(fila, imagen.width() / 2);  // no full-width line through the pointer
    int tinta = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) tinta += imagen.pixel(x, y) != qRgb(255, 255, 255);
    // Guards against a blank copy, which would pass the crosshair check as well.
    EXPECT_GT(tinta, 0);
    EXPECT_EQ(QUILLAR().CursorDibujo.Mostrado, 1);
    // The copy must hand the editor back its on-screen canvas; otherwise later drawing would not
    // reach the area.
    EXPECT_EQ(EDITOR().Lienzo, &a.ventana->AreaDibujo->LienzoArea());
    // "Copiar Vectores" replaces the picture with an SVG of the same view.
    a.ventana->GenerarWMF1->trigger();
    // Fetched after the second copy, since the clipboard owns this object and replaces it when its
    // contents change.
    const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(datos, nullptr);
    EXPECT_FALSE(datos->hasImage());
    const QByteArray svg = datos->data("image/svg+xml");
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_NE(svg.indexOf("<line"), -1);
    EXPECT_NE(svg.indexOf("width=\"" + QByteArray::number(imagen.width()) + "\""), -1);
}
