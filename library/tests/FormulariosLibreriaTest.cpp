// The form exports through the loaded library, answered by script: the
// generator, the material editor (its rows written by the engine's codec),
// the load-duration form, the file dialogs, the update request, the typology
// generator and the composer.
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/RegistrosTrabajo.h"
#include "library/FerriscaDLL8.h"
#include "library/tests/BibliotecaPrueba.h"
#include "library/tests/GuionFormularios.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/PanelOpenGL.h"
#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pruebas::AlMostrarse;
using pruebas::CierraCaja;

// The child must exist under that exact object name, since the pointer is used unchecked. click()
// runs the connected slots before it returns, so a handler that opens a modal box holds this call
// until the box is closed.
void Pulsa(QWidget* f, const char* boton) { f->findChild<QPushButton*>(boton)->click(); }
// Replaces the whole text of the field. Qt emits textChanged for setText but not textEdited or
// editingFinished, so a form tested this way has to read the field on accepting or listen to
// textChanged.
void Escribe(QWidget* f, const char* edit, const char* texto) { f->findChild<QLineEdit*>(edit)->setText(texto); }

class FormulariosLibreria : public ::testing::Test {
protected:
    // Mode 0 lets the forms open as windows; the last test of the fixture switches to 1 and gets
    // messages on stderr instead. A failed assertion here makes gtest skip the test body, so no
    // script waits for a form without an application object.
    void SetUp() override {
        EXPORTADA(FijaModoConsola)(0);
        EXPORTADA(MuestraProgreso)();
        EXPORTADA(OcultaProgreso)();
        ASSERT_NE(QCoreApplication::instance(), nullptr);
    }
};

// Holds the outputs of one call to the section generator. The eleven floats go by address in index
// order, so v[i] is the export's i-th numeric output, and the 64 passed as length must stay equal
// to the size of descripcion.
struct Salidas {
    std::array<char, 64> descripcion{};
    std::array<float, 11> v{};
    int Llama() {
        auto& x = v;
        return EXPORTADA(CalculaCaracteristicasMecanicas)(descripcion.data(), 64, &x[0], &x[1], &x[2], &x[3], &x[4],
                                                          &x[5], &x[6], &x[7], &x[8], &x[9], &x[10]);
    }
};

// The same Salidas serves both calls. Filled with '#' and -7 beforehand, it shows that a cancelled
// form returns 0 and writes neither the text nor a single number; the second call then overwrites
// those marks.
TEST_F(FormulariosLibreria, GeneradorDevuelveLaDobleTYCancelarNoEscribeNada) {
    Salidas s;
    s.descripcion.fill('#');
    s.v.fill(-7);
    // The script is set before the export is called, because the export returns only once the form
    // has been closed and nothing after it could press a button.
    AlMostrarse("TGeneradorCaracteristicasMecanicasFormulario", [](QWidget* f) { Pulsa(f, "CancelarBoton"); });
    EXPECT_EQ(s.Llama(), 0);
    EXPECT_EQ(s.descripcion[0], '#');
    for (float x : s.v) EXPECT_EQ(x, -7);

    // A flange that fills the depth is refused and the form stays open; then the I.
    QString aviso;
    AlMostrarse("TGeneradorCaracteristicasMecanicasFormulario", [&](QWidget* f) {
        EXPECT_EQ(f->findChild<QTabWidget*>("PageControl1")->currentIndex(), 0);
        f->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);
        Escribe(f, "DescripcionEdit", "Armado 200");
        Escribe(f, "AlaDobleT", "100");
        Escribe(f, "CantoDobleT", "200");
        // Two flanges of 100 take up the whole depth of 200 and leave no height for the web, which
        // is what the form must refuse.
        Escribe(f, "EspedorAlaDobleT", "100");
        Escribe(f, "EspesorAlmaDobleT", "6");
        // Armed before the press: the warning opens inside the click, and the script could not go
        // on to correct the value unless something closed it.
        CierraCaja(aviso);
        Pulsa(f, "AceptarBoton");
        EXPECT_TRUE(f->isVisible());
        // With flanges of 10 the web is 200 - 2*10 = 180 high, so the second press is accepted and
        // closes the form.
        Escribe(f, "EspedorAlaDobleT", "10");
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(s.Llama(), 1);
    EXPECT_EQ(aviso, plataforma::AQString("Algun valor es erróneo. Revíselo"));
    EXPECT_STREQ(s.descripcion.data(), "Armado 200");
    EXPECT_FLOAT_EQ(s.v[0], 200);   // h mm
    EXPECT_FLOAT_EQ(s.v[1], 100);   // b mm
    // Area in cm²: two flanges of 100*10 and a web of 180*6 give 2000 + 1080 = 3080 mm², that is
    // 30.8.
    EXPECT_NEAR(s.v[2], 30.8, 1e-4);
    // Second moment of area in cm⁴, the full rectangle less the two side gaps: (100*200³ -
    // 94*180³)/12 = 20982667 mm⁴, that is 2098.27.
    EXPECT_NEAR(s.v[3], 2098.27, 0.01);
    // Plastic modulus in cm³: flanges 100*10*190 = 190000 plus web 6*180²/4 = 48600 give 238600
    // mm³, that is 238.6.
    EXPECT_NEAR(s.v[9], 238.6, 1e-3);
    EXPECT_NEAR(s.v[10], 50, 1e-4);
}

// Load cases as the engine keeps them, encoded by its own codec.
std::string TablaHipotesis(const std::vector<std::pair<int, int>>& duracionCategoria) {
    std::string bytes;
    for (int k = 0; k < 12; ++k) {
        motor::RegistroHipotesis h;
        h.VALOR = 1;
        h.DESCRIPCION = "Hip " + std::to_string(k);
        // Pair 0 goes to record 1, as record 0 is not one the form edits. With the nine pairs of
        // the test, records 1 to 9 take their values from the list and 0, 10 and 11 get 77.
        if (k >= 1 && k <= static_cast<int>(duracionCategoria.size()))
            std::tie(h.DURACION, h.CATEGORIA) = duracionCategoria[static_cast<size_t>(k - 1)];
        else
            h.DURACION = h.CATEGORIA = 77;  // off every list: must come back as it went
        bytes += motor::binario::Bytes(h, true);
    }
    return bytes;
}

TEST_F(FormulariosLibreria, DuracionDeCargaTocaSoloLosDesplazamientos4y8DeLosRegistros1a9) {
    std::vector<std::pair<int, int>> dc(9, {1, 1});
    dc[2] = {7, 7};    // an index off the duration list: shown empty, -1 on accepting
    dc[4] = {-1, 14};  // both off their lists
    const std::string antes = TablaHipotesis(dc);
    std::string tabla = antes;
    std::vector<QString> mostradas;
    AlMostrarse("TDuracionDeCargaF", [&](QWidget* f) {
        // Read before anything is changed. The vector counts from 0 and the combo boxes from 1, so
        // mostradas[2] is what record 3 shows and mostradas[4] what record 5 shows.
        for (int k = 1; k <= 9; ++k)
            mostradas.push_back(f->findChild<QComboBox*>(QString("DuracionComboBox%1").arg(k))->currentText());
        f->findChild<QComboBox*>("DuracionComboBox1")->setCurrentIndex(5);
        f->findChild<QComboBox*>("CategoriaComboBox9")->setCurrentIndex(13);
        Pulsa(f, "AceptarBoton");
    });
    // The export receives a bare pointer and no length, so the table must have its twelve records
    // of 116 bytes before the cast; a change in the codec's record size stops the test here.
    ASSERT_EQ(tabla.size(), 12u * 116u);
    EXPECT_EQ(EXPORTADA(MuestraDuracionCarga)(reinterpret_cast<RegistroHipotesisFerrisca*>(tabla.data())), 1);
    EXPECT_EQ(mostradas[0], "Permanente");
    EXPECT_EQ(mostradas[2], "");
    EXPECT_EQ(mostradas[4], "");
    for (int k = 0; k < 12; ++k) {
        motor::RegistroHipotesis h;
        motor::binario::DeBytes(std::string_view(tabla).substr(116u * k, 116), h, true);
        SCOPED_TRACE(k);
        EXPECT_EQ(h.VALOR, 1);
        // Records outside 1 to 9 are compared byte by byte, which also covers fields that the
        // decoded record would not show as changed.
        if (k == 0 || k >= 10) {
            EXPECT_EQ(tabla.substr(116u * k, 116), antes.substr(116u * k, 116));
            continue;
        }
        // Record 1 has the 5 chosen in the script; records 3 and 5 held 7 and -1, neither on the
        // duration list, and come back as -1. The others keep their 1.
        const int duracion = k == 1 ? 5 : k == 3 || k == 5 ? -1 : 1;
        // The two lists differ in length: 7 is off the durations but is a valid category, so
        // record 3 keeps it. Category 13 can be chosen for record 9, while the 14 of record 5 is
        // off the list and becomes -1.
        const int categoria = k == 9 ? 13 : k == 3 ? 7 : k == 5 ? -1 : 1;
        EXPECT_EQ(h.DURACION, duracion);
        EXPECT_EQ(h.CATEGORIA, categoria);
        // The first 12 bytes are three 4-byte values, the last two being duration and category.
        // From offset 12 the remaining 104 bytes of the 116 must be as they were.
        EXPECT_EQ(tabla.substr(116u * k + 12, 104), antes.substr(116u * k + 12, 104)) << "descripción intacta";
    }

    // Closed by its frame: nothing written.
    tabla = antes;
    // A combo box is changed before closing, so an edit written at once to the table would show.
    // The result is 1 here as well, so a caller cannot tell from it whether the form was accepted.
    AlMostrarse("TDuracionDeCargaF", [](QWidget* f) {
        f->findChild<QComboBox*>("DuracionComboBox1")->setCurrentIndex(4);
        f->close();
    });
    EXPECT_EQ(EXPORTADA(MuestraDuracionCarga)(reinterpret_cast<RegistroHipotesisFerrisca*>(tabla.data())), 1);
    EXPECT_EQ(tabla, antes);
}

// Fields not set here keep the defaults of the record. fy is in kp/cm², the unit the table is
// stored in, whatever unit the editor shows.
motor::RegistroMaterial Material(const char* descripcion, int tipo, int codigo, float fy) {
    motor::RegistroMaterial m;
    m.DESCRIPCION = descripcion;
    m.TIPOMATERIAL = tipo;
    m.CODIGOMATERIAL = codigo;
    m.MODULOELASTICIDAD = 2100000;
    m.LIMITEELASTICO = fy;
    return m;
}

QTableView* Rejilla(QWidget* f) { return f->findChild<QTableView*>("MaterialestsGrid"); }

TEST_F(FormulariosLibreria, EditorDeMaterialesNoEscribeMasAllaDeLaCapacidad) {
    // Capacity 4: record 0 and three rows; two are in use.
    std::string filas = motor::binario::Bytes(motor::RegistroMaterial{}, true);
    filas += motor::binario::Bytes(Material("Acero S-275", 1, 6, 2750), true);
    filas += motor::binario::Bytes(Material("Acero propio", 1, 120, 3000), true);
    filas += motor::binario::Bytes(motor::RegistroMaterial{}, true);
    // As long as one record, so a row written at index 4, the first past the capacity, would land
    // wholly on these bytes and change them.
    const std::string guarda(200, '\xAB');
    filas += guarda;  // past the capacity: never touched
    // Counts the rows in use without record 0, whereas the capacity of 4 passed to the export
    // includes it: at most three materials fit.
    int total = 2;
    QString aviso;
    AlMostrarse("TTablaMaterialesFormulario", [&](QWidget* f) {
        // Takes the last free row, record 3. Its code is one more than the highest in the table,
        // 120.
        Pulsa(f, "AnadirMaterialButton");  // code 121
        CierraCaja(aviso);
        Pulsa(f, "AnadirMaterialButton");  // no room
        // Grid row 2 is record 3 of the buffer, because the grid leaves out record 0. The model is
        // fetched after the rows are added, so that row exists.
        auto* m = Rejilla(f)->model();
        // The stress typed in N/mm² (factor 0.1) comes back in kp/cm².
        m->setData(m->index(2, 2), "Acero nuevo", Qt::EditRole);
        // Shown values are stored values times the factor, so 300 goes back as 300 / 0.1 = 3000.
        m->setData(m->index(2, 4), "300", Qt::EditRole);
        Pulsa(f, "AceptarButton");
    });
    auto* datos = reinterpret_cast<TCARACTERISTICASMATERIALANCHO*>(filas.data());
    EXPECT_EQ(EXPORTADA(EditaCaracteristicasMaterial)(1, datos, &total, 4, 0.1f, "N/mm\xB2"), 1);
    EXPECT_TRUE(aviso.contains(plataforma::AQString("No caben más materiales")));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(filas.substr(4 * 200), guarda);
    motor::RegistroMaterial n;
    motor::binario::DeBytes(std::string_view(filas).substr(3 * 200, 200), n, true);
    // The text is followed by padding in the fixed-width field, so only its 11 letters and the
    // first blank after them are compared.
    EXPECT_EQ(n.DESCRIPCION.substr(0, 12), "Acero nuevo ");
    EXPECT_EQ(n.CODIGOMATERIAL, 121);
    EXPECT_EQ(n.TIPOMATERIAL, 1);
    EXPECT_NEAR(n.LIMITEELASTICO, 3000, 1e-2);
    motor::RegistroMaterial s275;
    motor::binario::DeBytes(std::string_view(filas).substr(200, 200), s275, true);
    EXPECT_EQ(s275.CODIGOMATERIAL, 6);
    // A row nobody edited must keep its stress: the display factor may not leak into the stored
    // value. The tolerance allows for a trip through the shown unit.
    EXPECT_NEAR(s275.LIMITEELASTICO, 2750, 1e-2);
}

TEST_F(FormulariosLibreria, FicherosKSE) {
    const std::string carpeta = pruebas::CarpetaTemporal().string();
    std::array<char, 256> b{};
    std::strcpy(b.data(), "antes");
    AlMostrarse("TOpenKSEDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        EXPECT_EQ(d->directory().absolutePath().toStdString(), carpeta);
        EXPECT_EQ(d->nameFilters().front(), plataforma::AQString("Ficheros de librería (*.lib)"));
        d->reject();
    });
    EXPECT_EQ(EXPORTADA(PideFicheroKSE)(b.data(), 256, carpeta.c_str(), "*.lib"), 0);
    // Cancelling differs between the two dialogs: opening empties the caller's buffer, while
    // saving leaves the earlier text in it. Both return 0.
    EXPECT_STREQ(b.data(), "");

    std::strcpy(b.data(), "antes");
    AlMostrarse("TSaveKSEDialog", [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); });
    EXPECT_EQ(EXPORTADA(PideFicheroKSEGuarda)(b.data(), 256, "", ""), 0);
    EXPECT_STREQ(b.data(), "antes");
}

// A chosen name, answered through the platform's scripted answers (which
// the library's dialogs take although it was loaded by path): the open
// dialog writes it whole, the save dialog adds the extension to a bare name,
// and both cut it to the buffer's length.
TEST_F(FormulariosLibreria, FicherosKSEElegido) {
    const std::string carpeta = pruebas::CarpetaTemporal().string();
    std::array<char, 256> b{};
    plataforma::DialogoFichero::Responde({carpeta + "/nave.kse"});
    EXPECT_EQ(EXPORTADA(PideFicheroKSE)(b.data(), 256, carpeta.c_str(), ""), 1);
    EXPECT_EQ(std::string(b.data()), carpeta + "/nave.kse");

    plataforma::DialogoFichero::Responde({carpeta + "/portico"});
    EXPECT_EQ(EXPORTADA(PideFicheroKSEGuarda)(b.data(), 256, "", ""), 1);
    EXPECT_EQ(std::string(b.data()), carpeta + "/portico.kse");

    plataforma::DialogoFichero::Responde({carpeta + "/nave.kse"});
    // A length of 8 leaves room for 7 characters and the closing zero. The cut name still counts
    // as chosen, so the result is 1.
    EXPECT_EQ(EXPORTADA(PideFicheroKSEGuarda)(b.data(), 8, "", ""), 1);
    EXPECT_EQ(std::string(b.data()), (carpeta + "/nave.kse").substr(0, 7));

    // A cancel of the save dialog leaves the buffer as it was.
    std::strcpy(b.data(), "antes");
    // An empty scripted answer stands for a cancelled dialog.
    plataforma::DialogoFichero::Responde({""});
    EXPECT_EQ(EXPORTADA(PideFicheroKSEGuarda)(b.data(), 256, "", ""), 0);
    EXPECT_STREQ(b.data(), "antes");
    // Each dialog must have used exactly one answer; one left in the queue would be given to the
    // next dialog opened by another test.
    EXPECT_FALSE(plataforma::DialogoFichero::QuedanRespuestas());
}

TEST_F(FormulariosLibreria, ActualizaNoDescargaNadaYLoDice) {
    QString texto;
    CierraCaja(texto);
    EXPECT_EQ(EXPORTADA(Actualiza)(), 1);
    EXPECT_TRUE(texto.contains("paquetes del sistema"));
}

// The typology generator and the composer open without an owner and answer
// 1 once closed; the generator leaves its structure as TEMP.KSE in the work folder.
TEST_F(FormulariosLibreria, GeneradorDeTipologiasYCompositorSinPropietario) {
    const std::filesystem::path trabajo = pruebas::CarpetaTemporal() / "trabajo_generadores";
    std::filesystem::create_directories(trabajo);
    DISPBBB d;
    d.SUBDIR = trabajo.string();
    // Stored before the generator is opened, since the library has to find the work folder in the
    // saved configuration; the test then reads TEMP.KSE from it.
    d.Graba();
    bool generador = false, compositor = false;
    AlMostrarse("TGeneradorTipologias", [&](QWidget* w) {
        // The owner is checked inside the script, while the form is alive. The flag starts as
        // false, so a form that never appears fails the test too.
        generador = w->parentWidget() == nullptr;
        w->findChild<QTabWidget*>("PageControl")->setCurrentIndex(3);  // a truss of 2 modules
        Pulsa(w, "TerminarButton");
    });
    EXPECT_EQ(EXPORTADA(GeneradorDeTipologias)(), 1);
    EXPECT_TRUE(generador);
    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeFichero(trabajo / "TEMP.KSE"), 0);
    EXPECT_EQ(leida.TotalNudos(), 6);
    AlMostrarse("TCompositorPrincipalFormulario", [&](QWidget* w) {
        compositor = w->parentWidget() == nullptr;
        w->close();
    });
    EXPECT_EQ(EXPORTADA(CompositorEstructuras)(), 1);
    EXPECT_TRUE(compositor);
}

// The modeller opens modally on the stored structure, with its view choice,
// and the export answers 1 once it is closed; a missing file opens it empty.
TEST_F(FormulariosLibreria, ModeladorSobreElFicheroGuardado) {
    for (const std::string fichero : {std::string(FUENTES_LIGNOVA) + "/examples/nave_acero.kse", std::string("no_existe.kse")}) {
        SCOPED_TRACE(fichero);
        bool mostrado = false, realista = false;
        // The library shows its messages through its own notifier: a box.
        const bool hayContexto = plataforma::TOpenGLPanel::HayContexto();
        QString caja;
        // Only one of the two scripts is armed, according to what the platform can do, so none
        // stays waiting for a window that will not come.
        if (hayContexto)
            pruebas::AlMostrarse("ModeladorEstructurasFormulario", [&](QWidget* w) {
                mostrado = true;
                for (QRadioButton* r : w->findChildren<QRadioButton*>()) realista |= r->text() == "Realista";
                w->close();
            });
        else
            pruebas::CierraCaja(caja);
        const int r = EXPORTADA(ModeladorDeEstructuras)(fichero.c_str());
        if (hayContexto) {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(mostrado);
            EXPECT_TRUE(realista);
        } else {
            // Where no OpenGL context can be made the modeller refuses, and says why.
            EXPECT_EQ(r, 0);
            EXPECT_FALSE(mostrado);
            EXPECT_TRUE(caja.contains("esta pantalla no ofrece OpenGL")) << caja.toStdString();
        }
    }
}

// The data forms of a bar open on the caller's record and write it only when confirmed.
TEST_F(FormulariosLibreria, FormulariosDeDatosDeBarraSobreElRegistro) {
    // The first word is a bit mask of exposed faces: 1 + 4 marks the first and third. Clicking the
    // second box adds 2, giving 7, and the second word goes through unchanged.
    int fuego[2] = {1 + 4, 3};
    pruebas::AlMostrarse("FuegoFormulario", [](QWidget* w) {
        w->findChild<QCheckBox*>("CaraExpuestaCheckBox2")->click();
        w->findChild<QPushButton*>("btnAceptar")->click();
    });
    EXPECT_EQ(EXPORTADA(MuestraFuegoMadera)(fuego), 1);
    EXPECT_EQ(fuego[0], 1 + 2 + 4);
    EXPECT_EQ(fuego[1], 3);

    std::int32_t vertice[8] = {2, 0, 77, 0, 0, 5, 0, 1};
    float ri = 6000;
    // Word 1 of this integer record holds the bits of a float, so it is copied in and out with
    // memcpy; an assignment would convert 6000 to an integer.
    std::memcpy(&vertice[1], &ri, 4);
    pruebas::AlMostrarse("frmVertice", [](QWidget* w) {
        w->findChild<QLineEdit*>("txtRi")->setText("6500");
        w->findChild<QPushButton*>("Button1")->click();  // cancelled
    });
    // The export answers 1 for a cancelled form too, so only the unchanged record shows that
    // nothing was accepted.
    EXPECT_EQ(EXPORTADA(MuestraVerticeMadera)(vertice), 1);
    std::memcpy(&ri, &vertice[1], 4);
    EXPECT_EQ(ri, 6000);
    pruebas::AlMostrarse("frmVertice", [](QWidget* w) {
        w->findChild<QLineEdit*>("txtRi")->setText("6500");
        // In this form btnCerrar is the button that confirms: the 6500 typed just before must
        // reach the record.
        w->findChild<QPushButton*>("btnCerrar")->click();
    });
    EXPECT_EQ(EXPORTADA(MuestraVerticeMadera)(vertice), 1);
    std::memcpy(&ri, &vertice[1], 4);
    EXPECT_EQ(ri, 6500);
    EXPECT_EQ(vertice[2], 77);  // the word the form does not use

    std::int32_t pieza[6] = {0, 1, 2, 11, 22, 33};
    float separacion = 0, distancia = 0;
    pruebas::AlMostrarse("frmPieza", [](QWidget* w) {
        w->findChild<QRadioButton*>("rbDoble")->click();
        w->findChild<QLineEdit*>("txtSeparacion")->setText("30");
        w->findChild<QLineEdit*>("txtDistancia")->setText("400");
        w->findChild<QPushButton*>("btnAceptar")->click();
    });
    // The two distances come back through their own pointers and not in the record, where choosing
    // the double piece sets word 0 to 1 and word 3 keeps its 11.
    EXPECT_EQ(EXPORTADA(MuestraPiezaMadera)(pieza, &separacion, &distancia), 1);
    EXPECT_EQ(pieza[0], 1);
    EXPECT_EQ(pieza[3], 11);
    EXPECT_EQ(separacion, 30);
    EXPECT_EQ(distancia, 400);

    std::int32_t zapata[50] = {};
    zapata[10] = 250;
    pruebas::AlMostrarse("frmZapata", [](QWidget* w) {
        w->findChild<QLineEdit*>("AnchoPlacaBaseEdit")->setText("300");
        w->findChild<QPushButton*>("CerrarBoton")->click();
    });
    EXPECT_EQ(EXPORTADA(MuestraZapataPantalla)(zapata), 1);
    EXPECT_EQ(zapata[10], 300);
    // No record, no form.
    EXPECT_EQ(EXPORTADA(MuestraZapataPantalla)(nullptr), 0);
    EXPECT_EQ(EXPORTADA(MuestraCantoVariableMadera)(nullptr), 0);
}

// Without a display each form says so; a form whose result is "not accepted"
// gives 0, the load-duration form its 1 of every ending, its table untouched.
TEST_F(FormulariosLibreria, SinPantallaLosFormulariosLoDicen) {
    EXPORTADA(FijaModoConsola)(1);
    std::array<char, 16> b{};
    RegistroHipotesisFerrisca h[10]{};
    // Neither 7 nor 3 is a default, and 7 is off the duration list: a form that went through its
    // accepting step would turn it into -1.
    for (int k = 0; k < 10; ++k) h[k].duracion = 7, h[k].categoria = 3;
    int total = 0;
    const struct {
        const char* que;
        int resultado;
        std::function<int()> llama;
    } kCasos[] = {
        {"generador", 0, [] { Salidas s; return s.Llama(); }},
        {"duración", 1, [&] { return EXPORTADA(MuestraDuracionCarga)(h); }},
        {"materiales", 0, [&] { return EXPORTADA(EditaCaracteristicasMaterial)(15, nullptr, &total, 1, 1, ""); }},
        {"abrir", 0, [&] { return EXPORTADA(PideFicheroKSE)(b.data(), 16, "", ""); }},
    };
    for (const auto& c : kCasos) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.llama(), c.resultado) << c.que;
        const std::string err = testing::internal::GetCapturedStderr();
        // The materials case passes a null table and is held only to its result of 0; the other
        // three must also explain themselves on stderr.
        if (std::string(c.que) != "materiales") EXPECT_NE(err.find("no hay pantalla"), std::string::npos) << c.que;
    }
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(h[k].duracion == 7 && h[k].categoria == 3) << k;
    // The mode belongs to the loaded library and outlasts the test, so it is put back for whatever
    // runs next in the process.
    EXPORTADA(FijaModoConsola)(0);
}

}  // namespace

namespace {

// Every function the system's table of exports names is there by name.
TEST(ExportacionesDelSistema, TodasSeEncuentranPorSuNombre) {
    // Kept by hand: an export missing from this list is not checked here, even if other tests call
    // it, as with FijaModoConsola or MuestraEstado.
    const char* const kNombres[] = {
        "CompositorEstructuras", "GeneradorDeTipologias", "ModeladorDeEstructuras", "Trazel2",
        "MuestraZapataPantalla", "MuestraProgreso", "MuestraTituloProyecto", "MuestraMensajeProceso",
        "ActivaProgresoAuto", "OcultaProgreso", "ExpandeTablas", "CalculaCaracteristicasMecanicas",
        "CompruebaActualizaciones", "Gecaporm", "PancarFormulario", "Actualiza", "CalculaBetaBarra2",
        "CalculaBetaBarra5", "WideReemplazaExtension", "ImprimeKSE", "ImprimeKSECompleto", "PideFicheroKSE",
        "PideFicheroKSEGuarda", "MuestraHint", "OcultaHint", "MuestraPiezaMadera", "MuestraCantoVariableMadera",
        "MuestraVerticeMadera", "MuestraFuegoMadera", "MuestraDuracionCarga", "EditaCaracteristicasMaterial",
        "GrabaCadenaRegistro", "LeeCadenaRegistro", "GrabaFechaRegistro", "LeeFechaRegistro", "GrabaConfiguracion",
        "LeeConfiguracion", "GrabaValorEnteroConfiguracion", "LeeValorEnteroConfiguracion",
        "GrabaTamanoColumnaVentana", "LeeTamanoColumnaVentana", "BorraLasConfiguracionesDeVentanas",
        "BorraEntradaRegistro", "GrabaConfiguracionTextoRegistro", "LeeConfiguracionTextoRegistro",
        "DaVersionFerriscaDLL", "CalculaLF"};
    for (const char* n : kNombres) {
        void* f = nullptr;
        // A failed lookup throws. Catching it leaves f null, so the loop goes on and one run
        // reports every absent name instead of stopping at the first.
        try {
            f = pruebas::Libreria().Simbolo(n);
        } catch (const std::exception&) {
        }
        EXPECT_NE(f, nullptr) << n;
    }
}

}  // namespace
