// The model's forms driven as a user would, without an event loop: the
// material editor, the section-table editors and the table selection dialog.
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/formularios/EditaTablasF.h"
#include "model/formularios/GeneradorCaracteristicasF.h"
#include "model/formularios/PeticionTablasF.h"
#include "model/formularios/TablaMaterialesF.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VistaPreviaInforme.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plataforma::Respuesta;

// Messages and questions answered by script for the test's life.
class ConGuion : public ::testing::Test {
protected:
    // Handed out by address in SetUp, so TearDown must take it out before this fixture is
    // destroyed.
    plataforma::NotificadorGuion guion;
    // The notifier in force before the test; putting it back keeps the next test from calling
    // through a pointer to a dead member.
    plataforma::Notificador* anterior = nullptr;
    void SetUp() override { anterior = plataforma::InstalaNotificador(&guion); }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }
    // Looks for a fragment among the messages gathered since the test began, not just the last
    // one, so a text shown earlier also satisfies a later check.
    bool Dijo(const std::string& texto) const {
        for (const auto& m : guion.mostrados)
            if (m.texto.find(texto) != std::string::npos) return true;
        return false;
    }
};

// ---------------------------------------------------------------- materials

class EditorMateriales : public ConGuion {
protected:
    std::vector<TCARACTERISTICASMATERIALANCHO> filas;
    int total = 0;
    // Builds the caller's array the way the form wants it: the library counts from 0 and the rows
    // from 1, so material i goes to row i + 1. With 33 materials and 300 spare rows the array has
    // 334 records, and record 0 stays empty.
    void Carga(TTodosLosMateriales& m, int extra = 300) {
        filas.assign(static_cast<size_t>(m.TotalMateriales() + 1 + extra), {});
        // Clears the records byte by byte, padding included, so the spare rows are plain zeros
        // before a form adds to them.
        for (auto& f : filas) std::memset(&f, 0, sizeof f);
        total = m.TotalMateriales();
        for (int i = 0; i < total; ++i) m.CopiaMaterialAncho(i, filas[static_cast<size_t>(i + 1)]);
    }
};

// The two new rows land at 34 and 35, right after the 33 loaded, with consecutive codes. Sharing
// the default name is what makes the first "Aceptar" fail.
TEST_F(EditorMateriales, AnadirDaCodigosDesde100YDosNuevosDelMismoNombreSeAvisan) {
    TTodosLosMateriales m(1, pruebas::CarpetaTemporal().string() + "/sin_tablas/");
    ASSERT_EQ(m.TotalMateriales(), 33);
    Carga(m);
    // The mask has one bit per page, bit 0 for the first tab, so 15 shows the first four; the test
    // with mask 2 shows what a single bit does.
    TTablaMaterialesFormulario f(nullptr, 15, "kp/cm²", 1, filas.data(), total, static_cast<int>(filas.size()));
    f.AnadirMaterialButtonClick();
    f.AnadirMaterialButtonClick();
    EXPECT_EQ(f.TotalFilas, 35);
    EXPECT_EQ(filas[34].CODIGO, 100);
    EXPECT_EQ(filas[35].CODIGO, 101);
    EXPECT_EQ(DescripcionAncha(filas[35]), "<Nuevo material>");
    // Both left as "<Nuevo material>": the library would drop the second, so "Aceptar" warns and stays.
    f.AceptarButtonClick();
    EXPECT_NE(f.Resultado(), plataforma::mrOk);
    EXPECT_TRUE(Dijo("<Nuevo material>"));
    // Cells are addressed as column, row, both from 1: column 3 is the description and row 35 the
    // second new material. With the names now different, the same button goes through.
    f.MaterialestsGrid->FijaCelda(3, 35, "Acero inoxidable");
    f.AceptarButtonClick();
    EXPECT_EQ(f.Resultado(), plataforma::mrOk);
}

// Whether a row may be edited or deleted depends on where the material comes from: the seven
// loaded here are protected, the one added in the editor is not.
TEST_F(EditorMateriales, LosDelProgramaNoSeBorranNiEditanYLosPropiosSi) {
    TTodosLosMateriales m(0, pruebas::CarpetaTemporal().string() + "/sin_tablas/");
    Carga(m);
    TTablaMaterialesFormulario f(nullptr, 15, "kp/cm²", 1, filas.data(), total, static_cast<int>(filas.size()));
    auto* modelo = f.MaterialestsGrid->model();
    // The Qt model counts from 0 and takes the row first, so index (0, 2) is the cell that the
    // grid calls column 3, row 1.
    EXPECT_FALSE(modelo->flags(modelo->index(0, 2)) & Qt::ItemIsEditable);
    f.MaterialestsGrid->SeleccionaFila(1);
    f.BorrarMaterialButtonClick();
    EXPECT_TRUE(Dijo("Este material no se puede borrar"));
    // The refusal must leave the count as it was; seven is also what makes the added material row
    // 8 below.
    EXPECT_EQ(f.TotalFilas, 7);
    f.AnadirMaterialButtonClick();
    EXPECT_TRUE(modelo->flags(modelo->index(7, 2)) & Qt::ItemIsEditable);
    // Deleting an own material asks first. The answer has to be queued before the click, since the
    // question is put and answered inside it.
    guion.respuestas = {Respuesta::Si};
    f.MaterialestsGrid->SeleccionaFila(8);
    f.BorrarMaterialButtonClick();
    EXPECT_EQ(f.TotalFilas, 7);
}

TEST_F(EditorMateriales, MoverFilasDaSuPosicionComoOrdenYLaMascaraEligePaginas) {
    TTodosLosMateriales m(1, pruebas::CarpetaTemporal().string() + "/sin_tablas/");
    Carga(m);
    // Mask 2 sets bit 1 alone, so the second tab is the one shown. The factor 0.1 is applied to
    // what the cells show, while the records stay in kp/cm².
    TTablaMaterialesFormulario f(nullptr, 2, "N/mm²", 0.1f, filas.data(), total, static_cast<int>(filas.size()));
    EXPECT_FALSE(f.PageControl1->isTabVisible(0));
    EXPECT_TRUE(f.PageControl1->isTabVisible(1));
    // Kinds count from 1 and tabs from 0: tab 1 is kind 2. The form has to leave its default kind
    // 1 because that page is hidden.
    EXPECT_EQ(f.TipoActual, 2);
    EXPECT_TRUE(f.MaterialestsGrid->isRowHidden(0));   // a steel
    EXPECT_FALSE(f.MaterialestsGrid->isRowHidden(7));  // C14
    // C14 shown in N/mm²: E 70000 kp/cm² × 0.1.
    EXPECT_EQ(f.MaterialestsGrid->Celda(4, 8), "7000");
    // Row 8 (C14) dragged to the top: it becomes row 1 with Orden 1, the steels follow.
    QHeaderView* v = f.MaterialestsGrid->verticalHeader();
    // Moves the header section only: the model keeps its order and the view changes. LeeRejilla
    // must therefore go by visual position when it writes the rows back, or this drag would be
    // lost.
    v->moveSection(7, 0);
    f.LeeRejilla();
    EXPECT_EQ(DescripcionAncha(filas[1]), "C14");
    EXPECT_EQ(filas[1].Orden, 1);
    EXPECT_EQ(DescripcionAncha(filas[2]), "Acero A-37");
    EXPECT_EQ(filas[2].Orden, 2);
    // The cell shows 7000, yet the record must hold 70000 after being read back; a missed
    // conversion would shrink the modulus tenfold at each pass through the editor.
    EXPECT_FLOAT_EQ(filas[1].MODULOELASTICIDAD, 70000);
}

// Runs the whole path from the dialog to the disk: load the file, add a material, accept, then
// read the result with a second library. A stream opened before the save checks that earlier
// readers are not disturbed.
TEST_F(EditorMateriales, EditaMaterialesGrabaLoQueElEngineLee) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "tablas_materiales";
    fs::create_directories(carpeta);
    TTodosLosMateriales m(1, carpeta.string() + "/");
    // A calculation that opened the old file keeps reading it whole.
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the library loads it.
        std::ofstream(carpeta / "MATERIAL.DAT") << "MATERIAL\r\nCODIGO,150\r\nDESCRIPCION,Viejo\r\nFIN\r\n";
    }
    // The library was built before the file existed, so it has to load it now; otherwise code 150
    // would be unknown and the new material would not get 151.
    m.Carga("");
    // Opened before the save and read after it. It can still give the old text only if saving puts
    // a new file in place of the old one instead of overwriting its contents.
    std::ifstream abierto(carpeta / "MATERIAL.DAT", std::ios::binary);
    ASSERT_TRUE(abierto);
    // Scripted: the editor is accepted at once (built-in and file materials unchanged).
    TTablaMaterialesFormulario* mostrado = nullptr;
    // EditaMateriales does not return until its dialog closes, so the user's part has to come from
    // a timer that fires while the dialog waits.
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        // The dialog is created inside the call and the test holds no pointer to it, so it is
        // searched for among the visible top-level windows at each tick.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TTablaMaterialesFormulario*>(w); f && f->isVisible() && !mostrado) {
                mostrado = f;
                // Stopped before acting, so that a further tick cannot add a second material.
                reloj.stop();
                f->AnadirMaterialButtonClick();
                f->MaterialestsGrid->FijaCelda(3, f->TotalFilas, "Madera local");
                // Goes through the button itself, so its connection to the handler is tested along
                // with the handler.
                f->AceptarButton->click();
            }
    });
    // Must be running before the next call, which blocks until the dialog is accepted.
    reloj.start();
    EXPECT_EQ(EditaMateriales(15, m, 1, "kp/cm²"), 1);
    ASSERT_NE(mostrado, nullptr);
    // The file brought code 150, so the new material takes the next one, 151, and not 100 as in a
    // library without own materials.
    ASSERT_NE(m.MaterialPorCodigo(151), nullptr);
    // A second library on the same folder sees what reached the disk, not what the first one holds
    // in memory.
    TTodosLosMateriales leido(1, carpeta.string() + "/");
    ASSERT_NE(leido.MaterialPorCodigo(151), nullptr);
    EXPECT_EQ(leido.MaterialPorCodigo(151)->Descripcion(), "Madera local");
    EXPECT_EQ(leido.MaterialPorCodigo(6)->LIMITEELASTICO, 2750);
    // First read of the stream opened before the save: the old description must be there and the
    // new one must not.
    const std::string viejo((std::istreambuf_iterator<char>(abierto)), {});
    EXPECT_NE(viejo.find("Viejo"), std::string::npos);
    EXPECT_EQ(viejo.find("Madera local"), std::string::npos);
}

// ---------------------------------------------------------------- section tables

class EditoresTablas : public ConGuion {
protected:
    // Ends in a slash, because file names are appended to it directly, as in carpeta + "TABLAF31".
    std::string carpeta;
    // The base SetUp goes first, so that the scripted notifier is already in place while the
    // tables are written.
    void SetUp() override {
        ConGuion::SetUp();
        // One folder per test name: the tests count the tables found and save new ones, so a
        // shared folder would let one test change the result of another.
        carpeta = (pruebas::CarpetaTemporal() / ("tablas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string() + "/";
        fs::create_directories(carpeta);
        // The numbers sit on both sides of the limit of 30, up to which a table belongs to the
        // program: 12, 29 and 30 are protected, 31 is the user's.
        for (int n : {12, 29, 30, 31}) Tabla(n, TipoSeccionPerfil::DobleTLaminada, {{"IPE 100", 10.3f}, {"IPE 120", 13.2f}});
    }
    // Writes a table with recognisable values: the ninth value is 4.1 for the first section and
    // 5.1 for the second, and the first dimension is 99. Later checks use them to tell a kept
    // value from a recalculated one.
    void Tabla(int n, TipoSeccionPerfil tipo, std::vector<std::pair<const char*, float>> perfiles) {
        TTablaPerfil t(carpeta);
        t.Datos.NumeroTabla = n;
        t.Datos.Descripcion = "Tabla " + std::to_string(n);
        t.Datos.TipoSeccion = static_cast<int>(tipo);
        t.NumeroPerfiles = static_cast<int>(perfiles.size());
        for (size_t i = 0; i < perfiles.size(); ++i) {
            t.NombrePerfil[i] = perfiles[i].first;
            t.Valores[vpArea][i] = perfiles[i].second;
            t.Valores[vpNoveno][i] = 4.1f + static_cast<float>(i);
            t.Datos.Dimensiones[0][i] = 99;
        }
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(t.Graba(n));
    }
};

TEST_F(EditoresTablas, GuardarEnSuSitioSoloPorEncimaDe30YGuardarComoEntre101y999) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    // Tries the limit from both sides: 30 is still locked and 31 is the first number that can be
    // saved in place.
    for (auto [n, permitido] : {std::pair{29, false}, {30, false}, {31, true}}) {
        TEditaTablasFormulario f(nullptr, n, tablas);
        EXPECT_EQ(f.GuardarButton->isEnabled(), permitido) << n;
    }
    // The editor works on a table already in the collection, so an entry numbered -1 stands for
    // the one that has no number yet.
    tablas.TablaNueva(-1);
    TEditaTablasFormulario f(nullptr, -1, tablas);
    EXPECT_EQ(f.NumTablaLabel->text(), "Sin definir");
    EXPECT_FALSE(f.GuardarButton->isEnabled());
    f.OrdenarButtonClick();
    EXPECT_TRUE(Dijo("Debe dar un número a la tabla"));
    // 100 and 1000 are the nearest values outside the accepted range 101 to 999, and "abc" is not
    // a number. After each refusal the table must still be -1.
    for (const char* n : {"100", "1000", "abc"}) {
        // Stands in for what the user would type when asked for the number.
        f.RespuestaNumero = n;
        f.GuardarComoButtonClick();
        EXPECT_EQ(f.NumeroTablaEditada, -1) << n;
    }
    EXPECT_TRUE(Dijo("Valor de tabla no válido"));
    f.DescripcionEdit->setText("Mis perfiles");
    // The new table has no sections, so a row must be added before its cells can be filled.
    f.AnadirButtonClick();
    f.EditaTablatsGrid->FijaCelda(1, 1, "Mio 1");
    // A decimal comma is accepted: "12,5" must come back from the file as 12.5.
    f.EditaTablatsGrid->FijaCelda(2, 1, "12,5");
    f.RespuestaNumero = "101";
    f.GuardarComoButtonClick();
    EXPECT_EQ(f.NumeroTablaEditada, 101);
    EXPECT_TRUE(f.GuardarButton->isEnabled());
    TTablaPerfil leida(carpeta);
    ASSERT_EQ(leida.Lee(101, 1), 1);
    EXPECT_EQ(leida.Datos.Descripcion, "Mis perfiles");
    ASSERT_EQ(leida.NumeroPerfiles, 1);
    EXPECT_FLOAT_EQ(leida.Valores[vpArea][0], 12.5f);
}

TEST_F(EditoresTablas, CeldasDeLaRejillaALaTabla) {
    Tabla(40, TipoSeccionPerfil::SeccionT, {{"T 50", 5.7f}});
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    for (int n : {31, 40}) {
        TEditaTablasFormulario f(nullptr, n, tablas);
        plataforma::Rejilla& g = *f.EditaTablatsGrid;
        // One cell carries two values: the part before the "x" goes to the width, 100, and the
        // part after it to the depth, 200.
        g.FijaCelda(7, 1, "100x200");
        g.FijaCelda(12, 1, "5,7");   // t.ala
        g.FijaCelda(13, 1, "88.6");  // clear height between flanges
        if (g.Filas() >= 2) g.FijaCelda(7, 2, "100");  // no "x": b and h stay
        g.FijaCelda(4, 1, "100");
        // Answer to the coefficient asked by the heading click: with 100 in column 4 and 1.1 here,
        // column 16 ends up at 110.0.
        f.RespuestaCoeficiente = "1,1";
        f.EditaTablatsGridHeadingClick(16);
        EXPECT_EQ(g.Celda(16, 1), "110.0");
        ASSERT_TRUE(f.GuardaTabla(n));
        TTablaPerfil t(carpeta);
        ASSERT_EQ(t.Lee(n, 1), 1);
        EXPECT_FLOAT_EQ(t.Valores[vpAncho][0], 100);
        EXPECT_FLOAT_EQ(t.Valores[vpCanto][0], 200);
        EXPECT_NEAR(t.Datos.Dimensiones[9][0], 110, 1e-4);
        // d1 = 2·tf + clear height only where d7 lies between two flanges; the T keeps its own.
        EXPECT_NEAR(t.Datos.Dimensiones[0][0], n == 31 ? 100 : 99, 1e-4) << n;
        // The ninth value, not shown, is kept.
        EXPECT_FLOAT_EQ(t.Valores[vpNoveno][0], 4.1f);
    }
}

TEST_F(EditoresTablas, GuardarComoLlevaLosValoresQueLaRejillaNoMuestra) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    // Table 12 cannot be saved in place, but it can be the source of a copy under a user number.
    TEditaTablasFormulario f(nullptr, 12, tablas);
    f.RespuestaNumero = "205";
    f.GuardarComoButtonClick();
    TTablaPerfil t(carpeta);
    ASSERT_EQ(t.Lee(205, 1), 1);
    // Second section of the copy: 4.1 + 1 = 5.1, a value that has to travel with the table because
    // the grid has no column for it.
    EXPECT_FLOAT_EQ(t.Valores[vpNoveno][1], 5.1f);
}

TEST_F(EditoresTablas, AnadirNoPasaDe40Perfiles) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    TEditaTablasFormulario f(nullptr, 31, tablas);
    while (f.EditaTablatsGrid->Filas() < 40) f.AnadirButtonClick();
    // The table starts with two sections and the loop fills it up to 40, so this is the 41st: it
    // must give the message and add no row.
    f.AnadirButtonClick();
    EXPECT_EQ(f.EditaTablatsGrid->Filas(), 40);
    EXPECT_TRUE(Dijo("más de 40 perfiles"));
    f.BorrarButtonClick();  // the selection is empty at first
    EXPECT_TRUE(Dijo("Debe seleccionar una o varias líneas"));
}

TEST_F(EditoresTablas, ImpresionDeLaTablaEnA4Apaisado) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    TEditaTablasFormulario f(nullptr, 31, tablas);
    // Report rows count from 0, so 1 is the second section. The fields are asked for by name, here
    // once in lower and once in upper case.
    EXPECT_EQ(f.ImprimeTablafrReportGetValue("descripcion", 1), "IPE 120");
    EXPECT_EQ(f.ImprimeTablafrReportGetValue("AREA", 0), "10.3");
    // The end is reached when the index equals the number of sections: with two, row 1 still
    // prints and row 2 does not.
    EXPECT_FALSE(f.TablasfrxUserDataSetCheckEOF(1));
    EXPECT_TRUE(f.TablasfrxUserDataSetCheckEOF(2));
    const std::string pdf = carpeta + "tabla31.pdf";
    ASSERT_TRUE(f.ImprimeTabla(pdf));
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // A4 landscape: the media box is 842 × 595 points.
    EXPECT_NE(bytes.find("842"), std::string::npos);
}

// "Imprimir" shows the table's report in the preview: landscape A4, the page
// header with the table's name and number, one line a section, every second
// line on a coloured ground.
TEST_F(EditoresTablas, VistaPreviaDeLaTablaConSuNombreYNumero) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    TEditaTablasFormulario f(nullptr, 31, tablas);
    // Typed but not saved: the page header must show the name as it stands in the editor.
    f.DescripcionEdit->setText("Perfiles de prueba");
    bool mostrada = false;
    // Takes the place of showing the window, so the report can be examined without a user. The
    // flag proves that it ran, since the checks inside would otherwise be skipped in silence.
    f.MuestraVistaPrevia = [&](plataforma::VentanaVistaPreviaInforme& v) {
        mostrada = true;
        const plataforma::Informe& inf = v.Vista->InformeActual();
        EXPECT_EQ(inf.Diseno().AnchoPapel, 297);
        ASSERT_EQ(inf.Paginas(), 1);
        const auto lineas = inf.LineasPagina(0);
        ASSERT_GE(lineas.size(), 4u);
        // The report holds single-byte text, so the accented letters are written as byte escapes.
        // Searching backwards from position 0 asks whether the line starts with this text.
        EXPECT_EQ(lineas[0].rfind("Tabla : Perfiles de prueba N\xFAmero : 31", 0), 0u) << lineas[0];
        EXPECT_EQ(lineas[1].rfind("Descripci\xF3n Area (cm2)", 0), 0u) << lineas[1];
        EXPECT_EQ(lineas[3].rfind("IPE 120", 0), 0u) << lineas[3];
        int fondos = 0;
        // Adds one for each object with a coloured ground; with two sections only one line may
        // have it.
        for (const auto& o : inf.Pagina(0)) fondos += o.Memo.ConFondo;
        EXPECT_EQ(fondos, 1);
    };
    f.ImprimirButton->click();
    EXPECT_TRUE(mostrada);
}

TEST_F(EditoresTablas, TablaDerivada) {
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    // Marked as derived before the editor is built on it.
    tablas.TablaNueva(-1)->Datos.Derivada = true;
    TEditaTablas2Formulario f(nullptr, -1, tablas);
    // The position of the battens has a meaning only with more than one piece, so the list opens
    // up when the second button sets two.
    EXPECT_FALSE(f.PosicionPresillaswwDBComboBox->isEnabled());
    f.NumeroPiezasRadioGroup->button(1)->click();
    EXPECT_TRUE(f.PosicionPresillaswwDBComboBox->isEnabled());
    // Looks the base up by its table number, kept as the entry's data, and not by its place in the
    // list.
    f.PerfilBasewwDBComboBox->setCurrentIndex(f.PerfilBasewwDBComboBox->findData(12));
    f.RotadoCheckBox->setChecked(true);
    f.DescripcionEdit->setText("2 IPE en cajón");
    f.PosicionPresillaswwDBComboBox->setCurrentIndex(2);
    f.RespuestaNumero = "150";
    f.GuardarComoButtonClick();
    TTablaPerfil t(carpeta);
    ASSERT_EQ(t.Lee(150, 1), 1);
    EXPECT_TRUE(t.Datos.Derivada);
    EXPECT_EQ(t.Datos.TablaBase, 12);
    EXPECT_EQ(t.Datos.Giro, 90);
    EXPECT_EQ(t.Datos.NumeroPiezas, 2);
    // Third entry of the list, index 2, stored as a letter.
    EXPECT_EQ(t.Datos.Presillas, "C");
    EXPECT_EQ(t.NumeroPerfiles, 2);  // the sizes of table 12
}

TEST_F(EditoresTablas, SeleccionDeTablas) {
    // Derived table 160 on base 77, which does not exist.
    {
        TTablaPerfil d(carpeta);
        d.Datos.Derivada = true;
        d.Datos.TablaBase = 77;
        d.Datos.NumeroPiezas = 2;
        d.Datos.Descripcion = "Huérfana";
        ASSERT_TRUE(d.Graba(160));
    }
    TTodasLasTablas tablas(carpeta);
    tablas.BuscaTablas();
    TPeticionTablasFormulario f(nullptr, tablas);
    QTreeWidget& v = *f.PeticionTablasListView;
    // Four tables from SetUp plus the orphan 160: a missing base must not keep a table out of the
    // list.
    ASSERT_EQ(v.topLevelItemCount(), 5);
    // Finds a row by the number in its first column, so the checks do not depend on the order of
    // the list; null when the number is not there.
    auto fila = [&](int numero) -> QTreeWidgetItem* {
        for (int i = 0; i < v.topLevelItemCount(); ++i)
            if (v.topLevelItem(i)->text(0).toInt() == numero) return v.topLevelItem(i);
        return nullptr;
    };
    // The asterisk marks the program's own tables, up to 30; the same limit decides below which
    // ones can be deleted.
    EXPECT_EQ(fila(30)->text(3), "*");
    EXPECT_EQ(fila(31)->text(3), "");
    EXPECT_EQ(plataforma::DeQString(fila(160)->text(2)), "77    !!!!! Desconocido");

    // Nothing is selected yet, so the button must warn instead of opening an editor.
    f.EditarTablaButtonClick();
    EXPECT_TRUE(Dijo("Debe seleccionar una tabla"));
    v.setCurrentItem(fila(30));
    f.BorrarTablaButtonClick();
    EXPECT_TRUE(Dijo("No se pueden borrar las tablas del programa"));
    guion.respuestas = {Respuesta::Si};
    v.setCurrentItem(fila(31));
    f.BorrarTablaButtonClick();
    EXPECT_EQ(v.topLevelItemCount(), 4);
    // The table must go from the disk as well as from the list, or the next search would bring it
    // back.
    EXPECT_FALSE(fs::exists(carpeta + "TABLAF31"));

    // "Crear Tabla": the kind asked first, then the editor of table -1.
    std::vector<std::string> mostrados;
    // Takes the place of showing each dialog: it notes the name, acts as the user would and
    // returns the result that the dialog would have given.
    f.MuestraFormulario = [&](plataforma::Formulario& g) {
        mostrados.push_back(g.objectName().toStdString());
        if (auto* p = dynamic_cast<TPeticionPrincipalDerivadaFormulario*>(&g)) {
            p->RadioGroup1->button(1)->setChecked(true);
            return int(plataforma::mrOk);
        }
        if (auto* d = dynamic_cast<TEditaTablas2Formulario*>(&g)) {
            d->RespuestaNumero = "170";
            d->GuardarComoButtonClick();
        }
        // The editor ends as cancelled even after saving as 170, so the caller must list the new
        // table because it was saved and not because of this result.
        return int(plataforma::mrCancel);
    };
    f.CrearTablaButtonClick();
    EXPECT_EQ(mostrados, (std::vector<std::string>{"TPeticionPrincipalDerivadaFormulario", "TEditaTablas2Formulario"}));
    EXPECT_NE(fila(170), nullptr);
    // The provisional entry -1 must be gone once the editor closes.
    EXPECT_EQ(fila(-1), nullptr);
}

TEST(PeticionTipoTabla, PrincipalElegidaAlEmpezar) {
    TPeticionPrincipalDerivadaFormulario f;
    EXPECT_EQ(f.Titulo(), "Petición tipo de tabla");
    EXPECT_EQ(f.ItemIndex(), 0);
}

// ---------------------------------------------------------------- pictures

// Pictures of the four windows for a person to look at (under Xvfb they are
// drawn by a real X server); saved in the test's own folder (pruebas::RutaCaptura).
TEST_F(EditoresTablas, Capturas) {
    // The program's own tables when the build made them.
    const std::string programa = fs::exists(TABLAS_PROGRAMA "/TABLAF1") ? TABLAS_PROGRAMA "/" : carpeta;
    TTodasLasTablas tablas(programa);
    tablas.BuscaTablas();
    // Opens the first table found, or 31, which SetUp wrote, when there is none.
    const int numero = tablas.TotalTablas() > 0 ? tablas.Tabla(0)->Datos.NumeroTabla : 31;
    TTodosLosMateriales m(1, carpeta);
    // Record 0, the materials and 300 spare rows.
    std::vector<TCARACTERISTICASMATERIALANCHO> filas(m.TotalMateriales() + 301);
    for (int i = 0; i < m.TotalMateriales(); ++i) m.CopiaMaterialAncho(i, filas[static_cast<size_t>(i + 1)]);
    TTablaMaterialesFormulario materiales(nullptr, 15, "kp/cm²", 1, filas.data(), m.TotalMateriales(),
                                          static_cast<int>(filas.size()));
    TEditaTablasFormulario editor(nullptr, numero, tablas);
    editor.resize(1100, 520);
    TPeticionTablasFormulario seleccion(nullptr, tablas);
    TGeneradorCaracteristicasMecanicasFormulario generador;
    generador.DescripcionEdit->setText("Armado 200");
    generador.AlaDobleT->setText("100");
    generador.CantoDobleT->setText("200");
    generador.EspedorAlaDobleT->setText("10");
    generador.EspesorAlmaDobleT->setText("6");
    const std::pair<QWidget*, const char*> kVentanas[] = {{&materiales, "editor_materiales.png"},
                                                          {&editor, "editor_tablas.png"},
                                                          {&seleccion, "seleccion_tablas.png"},
                                                          {&generador, "generador_caracteristicas.png"}};
    for (const auto& [w, fichero] : kVentanas) {
        w->show();
        // The generator opens on its first page; the picture shows the I.
        if (w == &generador) generador.PageControl1->setCurrentIndex(3);
        // Lets the window lay itself out and paint before its picture is taken.
        QApplication::processEvents();
        const QPixmap p = w->grab();
        EXPECT_GT(p.width(), 300) << fichero;
        EXPECT_TRUE(p.save(QString::fromStdString(pruebas::RutaCaptura(fichero).string()))) << fichero;
        w->hide();
    }
}

}  // namespace
