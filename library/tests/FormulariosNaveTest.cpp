// The hall forms through the loaded library, as the engine opens them: the
// form is driven from a timer while it is shown modally (offscreen platform),
// through Qt's own classes; the map form is looked at directly.
#include "library/FerriscaDLL8.h"
#include "library/MapaZonas.h"
#include "library/tests/BibliotecaPrueba.h"
#include "library/tests/GuionFormularios.h"
#include "model/Clases.h"
#include "model/Estructura.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/Impresora.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtGui/QMouseEvent>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

using pruebas::AlMostrarse;
using pruebas::Ventana;

QString Celda(QWidget* f, int fila, int columna) {
    auto* m = f->findChild<QTableView*>("Rejilla")->model();
    return m->data(m->index(fila - 1, columna - 1), Qt::DisplayRole).toString();
}
void Escribe(QWidget* f, int fila, int columna, const QString& texto) {
    auto* m = f->findChild<QTableView*>("Rejilla")->model();
    ASSERT_TRUE(m->setData(m->index(fila - 1, columna - 1), texto, Qt::EditRole));
}
void Pulsa(QWidget* f, const char* boton) { f->findChild<QPushButton*>(boton)->click(); }
QString Texto(QWidget* f, const char* edit) { return f->findChild<QLineEdit*>(edit)->text(); }

using pruebas::CierraCaja;

// A plane frame of nodes (x, y) and bars (first node, second node, class, annulled), the
// first and last nodes supported, written as a structure file.
fs::path Marco(const std::string& nombre, const std::vector<std::pair<double, double>>& nudos,
               const std::vector<std::tuple<int, int, int, int>>& barras) {
    TTodaLaEstructura e;
    int numero = 0;
    for (const auto& [x, y] : nudos) {
        TNudo n;
        n.NUMERO = ++numero, n.X = x, n.Y = y;
        n.TIPOCOACCION = numero == 1 || numero == static_cast<int>(nudos.size()) ? 111 : 0;
        e.AnadeNudo(&n);
    }
    numero = 0;
    for (const auto& [i, j, clase, anula] : barras) {
        TBarra b;
        b.NUMERO = ++numero;
        b.NudoI = e.NudoPorNumero(i);
        b.NudoJ = e.NudoPorNumero(j);
        b.CLASE = clase;
        b.ANULA = anula;
        e.AnadeBarra(&b);
    }
    const fs::path f = pruebas::CarpetaTemporal() / nombre;
    EXPECT_EQ(e.GrabaFichero(f), 0);
    return f;
}

class FormulariosNave : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object comes with the library's first window.
        EXPORTADA(MuestraProgreso)();
        EXPORTADA(OcultaProgreso)();
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        const fs::path tablas = pruebas::CarpetaTemporal() / "TABLAS_NAVE";
        fs::create_directories(tablas);
        for (const char* f : {"TABLAF.101", "TABLAE.101"})
            fs::copy_file(pruebas::DatosPrueba("TABLAS") / f, tablas / f, fs::copy_options::overwrite_existing);
        ASSERT_EQ(EXPORTADA(GrabaCadenaRegistro)("SUBTAB", (tablas.string() + "/").c_str()), 0);
    }
};

RegistroNaveFerrisca Nave() {
    RegistroNaveFerrisca r{};
    r.material = 1;
    r.tabla = 101;
    r.separacionCorreas = 1.5f;
    r.separacionPorticos = 5;
    r.flecha = 250;
    r.aspereza = 3;
    r.zonaNieve = 4;
    r.tirantillas = 1;
    r.vanos = 6;
    r.alturaCumbrera = 7.5f;
    r.angulo = 8.53f;
    r.altura = 6;
    r.luz = 20;
    r.pesoCubierta = 0.025f;
    r.altitud = 650;
    r.zona = 6;
    r.situacion = 1;
    r.huecos = 2;
    r.posicion = 2;
    return r;
}

}  // namespace

TEST_F(FormulariosNave, NaveMuestraElRegistroYCancelarLoDevuelveEditado) {
    RegistroNaveFerrisca r = Nave();
    r.material = 9999;  // not in the materials library
    std::map<int, QString> vistas;
    QString separacion;
    AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
        for (int fila = 1; fila <= 10; ++fila) vistas[fila] = Celda(f, fila, 3);
        separacion = f->findChild<QLineEdit*>("SeparacionCorreasEdit")->text();
        f->findChild<QLineEdit*>("SeparacionCorreasEdit")->setText("1,75");
        f->findChild<QLineEdit*>("NumeroVanosEdit")->setText("7.9");
        Escribe(f, 10, 3, "Final");
        Pulsa(f, "CancelarBoton");
    });
    EXPECT_EQ(EXPORTADA(Gecaporm)("nave.kse", &r, 0), 0);
    EXPECT_EQ(separacion, "1.50");
    EXPECT_EQ(vistas[1], "");                       // unknown material: empty
    EXPECT_TRUE(vistas[2].startsWith("101 - "));    // the table's number and name
    EXPECT_EQ(vistas[3], "1/250");
    EXPECT_EQ(vistas[4], "Chapa (25)");             // 0.025 t/m² shown times 1000
    EXPECT_EQ(vistas[5], "650");
    EXPECT_EQ(vistas[6], "B");
    EXPECT_TRUE(vistas[7].startsWith("III - "));
    EXPECT_EQ(vistas[8], "4");
    EXPECT_EQ(vistas[9], "Pocos (< 33%)");
    EXPECT_EQ(vistas[10], "Tipo");
    // Cancelled, yet the record holds what the form showed when it closed.
    EXPECT_FLOAT_EQ(r.separacionCorreas, 1.75f);
    EXPECT_EQ(r.vanos, 7);
    EXPECT_EQ(r.posicion, 3);
    EXPECT_EQ(r.material, 9999);
    EXPECT_FLOAT_EQ(r.pesoCubierta, 0.025f);
    EXPECT_EQ(r.situacion, 1);  // not shown, kept
    EXPECT_EQ(r.aspereza, 3);
    EXPECT_EQ(r.zonaNieve, 4);
}

TEST_F(FormulariosNave, NaveAceptarGuardaLasElecciones) {
    RegistroNaveFerrisca r = Nave();
    r.zona = 2;  // an older zone letter still shows
    QString zona;
    AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
        zona = Celda(f, 6, 3);
        Escribe(f, 4, 3, "Chapa (100)");
        Escribe(f, 6, 3, "C");
        Escribe(f, 7, 3, "I - Borde del mar o de un lago");
        Escribe(f, 8, 3, "7");
        f->findChild<QComboBox*>("NumeroTirantillasEdit")->setCurrentIndex(6);
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(Gecaporm)("nave.kse", &r, 0), 1);
    EXPECT_EQ(zona, "X");
    EXPECT_FLOAT_EQ(r.pesoCubierta, 0.1f);
    EXPECT_EQ(r.zona, 7);
    EXPECT_EQ(r.aspereza, 1);
    EXPECT_EQ(r.zonaNieve, 7);
    EXPECT_EQ(r.tirantillas, 6);  // "Correa sujeta"
}

// The wind-zone row's button opens the map; a press on zone C's colour puts C in the row,
// and a cancelled map leaves the zone as it was.
TEST_F(FormulariosNave, BotonDelMapaEligeLaZona) {
    for (bool elige : {true, false}) {
        RegistroNaveFerrisca r = Nave();  // zone B
        QString zona;
        int botones = 0;
        AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
            botones = static_cast<int>(f->findChildren<QToolButton*>("MapaBoton").size());
            AlMostrarse("TMapaFormulario", [&](QWidget* m) {
                if (!elige) return Pulsa(m, "CancelarBoton");
                auto* imagen = m->findChild<QLabel*>("Imagen");
                const QImage im = imagen->pixmap().toImage();
                for (int y = 0; y < im.height(); ++y)
                    for (int x = 0; x < im.width(); ++x)
                        if (ferrisca::ZonaDeColor(im.pixel(x, y)) == 7) {
                            QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), imagen->mapToGlobal(QPointF(x, y)),
                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                            QApplication::sendEvent(imagen, &e);
                            return;
                        }
                ADD_FAILURE() << "sin zona C en el mapa";
                Pulsa(m, "CancelarBoton");
            });
            f->findChild<QToolButton*>("MapaBoton")->click();
            zona = Celda(f, 6, 3);
            Pulsa(f, "AceptarBoton");
        });
        EXPECT_EQ(EXPORTADA(Gecaporm)("nave.kse", &r, 0), 1);
        EXPECT_EQ(botones, 1);
        EXPECT_EQ(zona, elige ? "C" : "B");
        EXPECT_EQ(r.zona, elige ? 7 : 6);
    }
}

// The purlin loads show in their unit (t/m² here) to 4 decimals, unpadded; a load left as shown keeps the
// value it came with, bit for bit, so that the engine finds nothing changed and rescales nothing;
// a load typed over takes the typed value.
TEST_F(FormulariosNave, CorreasAceptadasSinCambiosConservanSuValor) {
    RegistroCorreasFerrisca r{};
    r.tabla = 101;
    r.filaSeccion = 1;
    r.permanente = 0.0253f;
    r.nieve = 0.04f;
    r.vientoABarlovento = 0.0123456f;
    r.vientoBSotavento = -0.0312f;
    r.marca = 5;
    const RegistroCorreasFerrisca antes = r;
    std::map<int, QString> vistas;
    QString perfil, titulo;
    AlMostrarse("TDatosNave2Formulario", [&](QWidget* f) {
        for (int fila = 2; fila <= 8; ++fila) vistas[fila] = Celda(f, fila, 3);
        perfil = Celda(f, 1, 2);
        titulo = Celda(f, 2, 2);
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(PancarFormulario)(1000, "t", "nave.kse", &r), 1);
    EXPECT_EQ(vistas[2], "0.0253");
    EXPECT_EQ(vistas[3], "0.04");
    EXPECT_EQ(vistas[8], "-0.0312");
    EXPECT_EQ(titulo, QString("Peso Material + Correas (t/m") + QChar(0xB2) + ")");
    EXPECT_TRUE(perfil.startsWith("Perfil : "));
    for (float RegistroCorreasFerrisca::*campo :
         {&RegistroCorreasFerrisca::permanente, &RegistroCorreasFerrisca::nieve,
          &RegistroCorreasFerrisca::vientoABarlovento, &RegistroCorreasFerrisca::vientoBSotavento})
        EXPECT_EQ(r.*campo, antes.*campo);
    EXPECT_EQ(r.filaSeccion, 1);
    EXPECT_EQ(r.marca, 0);

    AlMostrarse("TDatosNave2Formulario", [&](QWidget* f) {
        Escribe(f, 3, 3, "0.0500");
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(PancarFormulario)(1000, "t", "nave.kse", &r), 1);
    EXPECT_FLOAT_EQ(r.nieve, 0.05f);
    EXPECT_EQ(r.permanente, antes.permanente);
}

// The engine's road hands the loads in kp/m² with the technical system's
// factor 1 and unit "t": 96.59 kp/m² is 0.0966 t/m² (not cut to 0.0960), and
// in the international system (factor 10) 0.9659 kN/m².
TEST_F(FormulariosNave, CargasDeCorreasEnSuUnidad) {
    const struct {
        float factor;
        const char* unidad;
        float permanente;
        const char* visto;
    } kCasos[] = {{1, "t", 96.59f, "0.0966"}, {10, "kN", 96.59f, "0.9659"}, {1, "t", 40, "0.04"}, {1, "t", -31.24f, "-0.0312"}};
    for (const auto& k : kCasos) {
        SCOPED_TRACE(k.visto);
        RegistroCorreasFerrisca r{};
        r.tabla = 101;
        r.permanente = k.permanente;
        QString visto, titulo;
        AlMostrarse("TDatosNave2Formulario", [&](QWidget* f) {
            visto = Celda(f, 2, 3);
            titulo = Celda(f, 2, 2);
            // The form as the user sees it, for a look at its numbers (96.59 kp/m² in each unit).
            if (k.permanente == 96.59f) {
                f->grab().save(QString::fromStdString(
                    pruebas::RutaCaptura(std::string("cargas_correas_") + k.unidad + ".png").string()));
            }
            Pulsa(f, "AceptarBoton");
        });
        EXPECT_EQ(EXPORTADA(PancarFormulario)(k.factor, k.unidad, "nave.kse", &r), 1);
        EXPECT_EQ(visto, k.visto);
        EXPECT_TRUE(titulo.contains(QString(k.unidad) + "/m")) << titulo.toStdString();
        EXPECT_EQ(r.permanente, k.permanente);
    }
}

// The hall data shown to two decimals: accepted as shown, the record comes back byte for byte
// (a ridge of 8.7633 m, a pitch of 5.7106°, 15.3 kp/m² of cladding); a value typed over is taken.
TEST_F(FormulariosNave, NaveAceptadaSinCambiosConservaElRegistro) {
    RegistroNaveFerrisca r = Nave();
    r.alturaCumbrera = 8.7633f;
    r.angulo = 5.7106f;
    r.separacionCorreas = 1.3333f;
    r.pesoCubierta = 0.0153f;
    const RegistroNaveFerrisca antes = r;
    AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) { Pulsa(f, "AceptarBoton"); });
    EXPECT_EQ(EXPORTADA(Gecaporm)("nave.kse", &r, 0), 1);
    EXPECT_EQ(std::memcmp(&r, &antes, sizeof r), 0);

    AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
        f->findChild<QLineEdit*>("AnguloCubiertaEdit")->setText("6");
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(Gecaporm)("nave.kse", &r, 0), 1);
    EXPECT_EQ(r.angulo, 6.0f);
    EXPECT_EQ(r.alturaCumbrera, 8.7633f);
}

// ---------------------------------------------------------------- the map, in this process

TEST(MapaZonas, ColoresPurosYPuntosNoValidos) {
    EXPORTADA(MuestraProgreso)();  // the application object
    EXPORTADA(OcultaProgreso)();
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&guion);
    {
        ferrisca::TMapaFormulario mapa;
        const QImage im = mapa.Imagen->pixmap().toImage();
        // Each zone painted in its exact colour, and the first point of each picks it.
        std::map<int, QPoint> punto;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (const int z = ferrisca::ZonaDeColor(im.pixel(x, y)); z && !punto.count(z)) punto[z] = {x, y};
        ASSERT_EQ(punto.size(), 3u);
        EXPECT_EQ(ferrisca::ZonaDeColor(qRgb(255, 0, 0)), 0);     // pure red is no zone's colour
        EXPECT_EQ(ferrisca::ZonaDeColor(qRgb(254, 255, 0)), 0);   // near a colour is not the colour

        mapa.PulsaImagen(0, 0);  // white sea
        EXPECT_EQ(guion.pitidos, 1);
        ASSERT_EQ(guion.mostrados.size(), 1u);
        EXPECT_EQ(guion.mostrados[0].texto, "Debe seleccionar un punto válido");
        EXPECT_EQ(guion.mostrados[0].titulo, "");
        EXPECT_EQ(mapa.Zona, -1);
        EXPECT_EQ(mapa.Resultado(), plataforma::mrNone);  // still open
        mapa.PulsaImagen(9999, 5);  // outside the picture
        EXPECT_EQ(guion.mostrados.size(), 2u);

        for (const auto& [zona, p] : punto) {
            ferrisca::TMapaFormulario otro;
            otro.PulsaImagen(p.x(), p.y());
            EXPECT_EQ(otro.Zona, zona);
            EXPECT_EQ(otro.Resultado(), plataforma::mrOk);
        }
    }
    plataforma::InstalaNotificador(previo);
}

// ---------------------------------------------------------------- hall geometry from the structure

// Duopitch portal: columns 6 m, ridge 8 m, span 20 m: pitch atan(2/10) = 11.31°.
TEST_F(FormulariosNave, GeometriaDesdeLaEstructura) {
    const fs::path kse = Marco("portico_nave.kse", {{0, 0}, {0, 6}, {10, 8}, {20, 6}, {20, 0}},
                               {{1, 2, 1, 0}, {2, 3, 2, 0}, {3, 4, 2, 0}, {4, 5, 1, 0}});
    RegistroNaveFerrisca r = Nave();
    std::vector<QString> medidas;
    AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
        f->findChild<QLineEdit*>("SeparacionCorreasEdit")->setText("1,75");
        Pulsa(f, "GenerarDatosGeometriaBoton");
        for (const char* e : {"AlturaCumbreraEdit", "AnguloCubiertaEdit", "AlturaEdit", "LuzPorticoEdit",
                              "SeparacionCorreasEdit"})
            medidas.push_back(Texto(f, e));
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(Gecaporm)(kse.c_str(), &r, 0), 1);
    EXPECT_EQ(medidas, (std::vector<QString>{"8.00", "11.31", "6.00", "20.00", "1.75"}));
    EXPECT_FLOAT_EQ(r.alturaCumbrera, 8);
    EXPECT_NEAR(r.angulo, 11.3099, 1e-3);
    EXPECT_FLOAT_EQ(r.altura, 6);
    EXPECT_FLOAT_EQ(r.luz, 20);
    EXPECT_FLOAT_EQ(r.separacionCorreas, 1.75f);  // what was typed before is kept
}

// A file that cannot be read, or a frame without a roof outline: the user is told and
// the geometry stays as it was.
TEST_F(FormulariosNave, GeometriaSinEstructuraNoCambia) {
    const fs::path anulado = Marco("anulado.kse", {{0, 0}, {0, 6}, {20, 6}},
                                   {{1, 2, 1, 1}, {2, 3, 2, 1}});
    const std::pair<fs::path, const char*> casos[] = {
        {pruebas::CarpetaTemporal() / "noexiste.kse", "No se ha podido leer la estructura"},
        {anulado, "Incapaz de determinar el contorno de la cubierta"},
    };
    for (const auto& [kse, mensaje] : casos) {
        RegistroNaveFerrisca r = Nave();
        QString caja;
        std::vector<QString> medidas;
        AlMostrarse("TDatosNaveFormulario", [&](QWidget* f) {
            CierraCaja(caja);
            Pulsa(f, "GenerarDatosGeometriaBoton");
            for (const char* e : {"AlturaCumbreraEdit", "AnguloCubiertaEdit", "AlturaEdit", "LuzPorticoEdit"})
                medidas.push_back(Texto(f, e));
            Pulsa(f, "CancelarBoton");
        });
        EXPECT_EQ(EXPORTADA(Gecaporm)(kse.c_str(), &r, 0), 0);
        EXPECT_TRUE(caja.startsWith(mensaje)) << kse << ": " << caja.toStdString();
        EXPECT_EQ(medidas, (std::vector<QString>{"7.50", "8.53", "6.00", "20.00"})) << kse;
        EXPECT_FLOAT_EQ(r.alturaCumbrera, 7.5f);
        EXPECT_FLOAT_EQ(r.luz, 20);
    }
}

// ---------------------------------------------------------------- printing

// "&Imprimir" puts the whole form on one page of the printer of the settings (here a PDF)
// and leaves it open; drawn on a page the form fills its width with its proportions kept.
TEST_F(FormulariosNave, ImprimirPoneElFormularioEnUnaPagina) {
    const char* formularios[] = {"TDatosNaveFormulario", "TDatosNave2Formulario"};
    for (const char* nombre : formularios) {
        const fs::path pdf = pruebas::CarpetaTemporal() / (std::string(nombre) + ".pdf");
        fs::remove(pdf);
        EXPORTADA(GrabaConfiguracion)("Impresora", pdf.c_str());
        QImage pagina(800, 1130, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QSize tamano;
        bool abierto = false;
        AlMostrarse(nombre, [&](QWidget* f) {
            tamano = f->size();
            {
                QPainter p(&pagina);
                plataforma::PintaVentana(*f, p, pagina.rect());
            }
            Pulsa(f, "ImprimirBoton");
            abierto = f->isVisible();
            Pulsa(f, "CancelarBoton");
        });
        if (std::string(nombre) == "TDatosNaveFormulario") {
            RegistroNaveFerrisca r = Nave();
            EXPORTADA(Gecaporm)("nave.kse", &r, 0);
        } else {
            RegistroCorreasFerrisca r{};
            r.tabla = 101;
            EXPORTADA(PancarFormulario)(1, "t", "nave.kse", &r);
        }
        EXPECT_TRUE(abierto) << nombre;
        const std::string b = pruebas::LeeBytes(pdf);
        ASSERT_GT(b.size(), 2000u) << nombre;
        EXPECT_EQ(b.substr(0, 5), "%PDF-");
        size_t paginas = 0;
        for (size_t p = b.find("/Type /Page"); p != std::string::npos; p = b.find("/Type /Page", p + 1))
            if (b.compare(p, 12, "/Type /Pages") != 0) ++paginas;
        EXPECT_EQ(paginas, 1u) << nombre;

        // The form's background reaches the page's width; below its scaled height the page is blank.
        ASSERT_GT(tamano.width(), 0);
        const int alto = 800 * tamano.height() / tamano.width();
        ASSERT_LT(alto, 1100);
        EXPECT_NE(pagina.pixel(798, alto / 2), qRgb(255, 255, 255)) << nombre;
        EXPECT_EQ(pagina.pixel(400, alto + 5), qRgb(255, 255, 255)) << nombre;
        int tinta = 0;  // dark pixels of text and lines
        for (int y = 0; y < alto; y += 2)
            for (int x = 0; x < 800; x += 2) tinta += qGray(pagina.pixel(x, y)) < 96;
        EXPECT_GT(tinta, 500) << nombre;
    }
    EXPORTADA(GrabaConfiguracion)("Impresora", "");
}

// ---------------------------------------------------------------- frame spacing

TEST_F(FormulariosNave, SeparacionEntrePorticos) {
    float s = 0;
    QString pregunta, inicial, titulo;
    AlMostrarse("TSeparacionPorticosFormulario", [&](QWidget* f) {
        for (auto* l : f->findChildren<QLabel*>()) pregunta += l->text();
        titulo = f->windowTitle();
        inicial = Texto(f, "SeparacionEdit");
        f->findChild<QLineEdit*>("SeparacionEdit")->setText("5,5");
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(PideSeparacionPorticos)(&s), 1);
    EXPECT_FLOAT_EQ(s, 5.5f);
    EXPECT_EQ(inicial, "0.00");
    EXPECT_EQ(pregunta, QString::fromUtf16(u"Introduzca la separación entre apoyos de la viga carril"));
    EXPECT_EQ(titulo, QString());

    AlMostrarse("TSeparacionPorticosFormulario", [&](QWidget* f) {
        f->findChild<QLineEdit*>("SeparacionEdit")->setText("7");
        Pulsa(f, "CancelarBoton");
    });
    EXPECT_EQ(EXPORTADA(PideSeparacionPorticos)(&s), 0);
    EXPECT_FLOAT_EQ(s, 5.5f);  // a cancel gives nothing

    EXPORTADA(FijaModoConsola)(1);  // nobody at a display: no question
    EXPECT_EQ(EXPORTADA(PideSeparacionPorticos)(&s), 0);
    EXPORTADA(FijaModoConsola)(0);
    EXPECT_FLOAT_EQ(s, 5.5f);
}

// ---------------------------------------------------------------- drawing plane

// The elevation's plane: the last node shown, the numbers given in the
// fields, only the frame's nodes typed, and nothing back unless accepted.
TEST_F(FormulariosNave, NudosDelPlanoDeDibujo) {
    int n[3] = {1, 2, 3};
    QString linea;
    std::vector<int> iniciales;
    Qt::CursorShape cursor = Qt::BlankCursor;
    AlMostrarse("TPideNudosPlanoFormulario", [&](QWidget* f) {
        for (auto* l : f->findChildren<QLabel*>()) linea += l->text() + "|";
        if (const QCursor* c = QGuiApplication::overrideCursor()) cursor = c->shape();
        for (const char* nombre : {"Nudo1Edit", "Nudo2Edit", "Nudo3Edit"}) iniciales.push_back(f->findChild<QSpinBox*>(nombre)->value());
        f->findChild<QSpinBox*>("Nudo1Edit")->setValue(4);
        f->findChild<QSpinBox*>("Nudo2Edit")->setValue(99);  // beyond the last node: the last
        f->findChild<QSpinBox*>("Nudo3Edit")->setValue(0);   // before the first: the first
        Pulsa(f, "AceptarBoton");
    });
    EXPECT_EQ(EXPORTADA(PideNudosPlano)(5, &n[0], &n[1], &n[2]), 1);
    EXPECT_TRUE(linea.contains(QString::fromUtf16(u"Número del último nudo : 5"))) << linea.toStdString();
    EXPECT_EQ(iniciales, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cursor, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // put back
    EXPECT_EQ(n[0], 4);
    EXPECT_EQ(n[1], 5);
    EXPECT_EQ(n[2], 1);

    AlMostrarse("TPideNudosPlanoFormulario", [&](QWidget* f) {
        f->findChild<QSpinBox*>("Nudo1Edit")->setValue(2);
        Pulsa(f, "CancelarBoton");
    });
    EXPECT_EQ(EXPORTADA(PideNudosPlano)(5, &n[0], &n[1], &n[2]), 0);
    EXPECT_EQ(n[0], 4);  // a cancel gives nothing

    EXPORTADA(FijaModoConsola)(1);  // nobody at a display: no question
    EXPECT_EQ(EXPORTADA(PideNudosPlano)(5, &n[0], &n[1], &n[2]), 0);
    EXPORTADA(FijaModoConsola)(0);
    EXPECT_EQ(n[0], 4);
}
