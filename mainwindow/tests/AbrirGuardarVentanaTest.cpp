// The main window's open and save road on real files: the command line opens
// as "Abrir" does, a file that is no structure is refused, a read with
// complaints shows them, and a file changed on disk since it was opened is
// not overwritten without asking.
#include "generators/formularios/Compositorprincipal.h"
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/MostrarErroresImportacionF.h"
#include "mainwindow/OrdenesGeneradores.h"

#include "model/Configuracion.h"
#include "model/Geometria.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"
#include "viewer/DialogosKSE.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace fs = std::filesystem;
using plataforma::Respuesta;

namespace {

plataforma::NotificadorQt& Cajas() {
    return static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
}

class AbrirGuardar : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        DISPBBB d;
        d.SUBTAB = carpeta.string() + "/";
        d.SUBNUM = (carpeta / "PROYEC").string();  // the project title a save writes
        d.Graba();
        nave = carpeta / "nave.kse";
        fs::copy_file(std::string(EJEMPLOS) + "/nave_acero.kse", nave);
        Cajas().mostradas.clear();
        Cajas().respuestas.clear();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& c : Cajas().mostradas) t.push_back(plataforma::DeQString(c.texto));
        return t;
    }
    // Someone else writes the file: other bytes and a later time.
    void CambiaEnDisco(const std::string& bytes) {
        const auto antes = fs::last_write_time(nave);
        pruebas::EscribeBytes(nave, bytes);
        fs::last_write_time(nave, antes + std::chrono::seconds(5));
    }
    fs::path carpeta, nave;
};

// How many records of each kind a structure file holds: a record starts at a
// keyword alone on its line ("NUDO", "DATOS DE LA NAVE"), its keys indented.
std::map<std::string, int> CuentaRegistros(const std::string& kse) {
    std::map<std::string, int> n;
    size_t i = 0;
    while (i < kse.size()) {
        size_t fin = kse.find('\n', i);
        if (fin == std::string::npos) fin = kse.size();
        std::string linea = kse.substr(i, fin - i);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea[0] != ' ' && linea.find(',') == std::string::npos && linea != "FIN") ++n[linea];
        i = fin + 1;
    }
    return n;
}

// Runs `accion` on the first modal window the code under test opens.
void AlAbrirseModal(QObject* contexto, std::function<void(QWidget*)> accion) {
    auto* t = new QTimer(contexto);
    QObject::connect(t, &QTimer::timeout, contexto, [t, accion] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            accion(w);
        }
    });
    t->start(10);
}

}  // namespace

// "lignova2008 nave.kse" from the structure's folder opens it as "./nave.kse"
// does, under its full name.
TEST_F(AbrirGuardar, UnNombreRelativoSeAbreDesdeLaCarpetaActual) {
    const fs::path anterior = fs::current_path();
    fs::create_directories(carpeta / "otra");
    fs::current_path(carpeta);
    for (const char* dado : {"nave.kse", "./nave.kse", "otra/../nave.kse"}) {
        SCOPED_TRACE(dado);
        TFerriscaPrincipalFormulario v;
        Cajas().mostradas.clear();
        EXPECT_TRUE(v.AbreFichero(dado)) << ::testing::PrintToString(Textos());
        EXPECT_EQ(v.NombreFichero(), (fs::current_path() / "nave.kse").string());
        EXPECT_GT(v.Estructura().TotalBarras(), 0);
        EXPECT_EQ(v.RejillaBarras->Filas(), v.Estructura().TotalBarras());
        EXPECT_EQ(plataforma::DeQString(v.windowTitle()), "Lignova 2008 - nave");
        EXPECT_TRUE(Cajas().mostradas.empty()) << ::testing::PrintToString(Textos());
    }
    fs::current_path(anterior);
}

// The view a structure opens in, whatever the view of the one shown before:
// a structure in space in cavalier projection, where a depth along Z shows,
// a plane one face on with its three rotations 0; either zoomed to its nodes.
TEST_F(AbrirGuardar, UnaEstructuraEspacialSeAbreEnCaballera) {
    const fs::path edificio = carpeta / "edificio.kse";
    fs::copy_file(std::string(EJEMPLOS) + "/edificio_3d.kse", edificio);
    TFerriscaPrincipalFormulario v;
    const struct {
        fs::path fichero;
        bool caballera;
    } kCasos[] = {{edificio, true}, {nave, false}, {edificio, true}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.fichero.filename().string());
        // The user turned the view of the structure before.
        v.RizivOZU1->PonCaballera(!c.caballera);
        v.RizivOZU1->PonRotX(30), v.RizivOZU1->PonRotY(40), v.RizivOZU1->PonRotZ(10);
        ASSERT_TRUE(v.AbreFichero(c.fichero.string())) << ::testing::PrintToString(Textos());
        const TPUNTODEVISTA& vista = v.RizivOZU1->PuntoDeVista;
        EXPECT_EQ(vista.CABALLERA, c.caballera);
        EXPECT_EQ(vista.ROTX, 0);
        EXPECT_EQ(vista.ROTY, 0);
        EXPECT_EQ(vista.ROTZ, 0);
        TPunto abajo, arriba;
        ProyectaPunto(TPunto::Con(0, 0, 0), abajo, vista);
        ProyectaPunto(TPunto::Con(0, 0, 5), arriba, vista);
        EXPECT_EQ(abajo.X != arriba.X || abajo.Y != arriba.Y, c.caballera) << "una profundidad en Z se ve";
        const TLIMITESZOOM z = v.RizivOZU1->DaLimitesZoom();
        for (const auto& n : v.Estructura().Nudos) {
            TPunto p;
            ProyectaPunto(TPunto::Con(n->X, n->Y, n->Z), p, vista);
            EXPECT_TRUE(p.X >= z.MINX && p.X <= z.MAXX && p.Y >= z.MINY && p.Y <= z.MAXY) << n->NUMERO;
        }
    }
}

// Bytes the model's reader cannot read never become an empty structure under
// the file's name: the window says so and keeps what it showed.
TEST_F(AbrirGuardar, UnFicheroQueNoEsEstructuraSeRechaza) {
    const std::string texto = pruebas::LeeBytes(nave);
    std::string utf16 = "\xFF\xFE";
    for (char c : texto) utf16 += std::string{c, '\0'};
    std::mt19937 azar(51);
    std::string basura(4096, '\0');
    for (char& c : basura) c = static_cast<char>(azar() & 0xFF);
    const struct { const char* nombre; std::string bytes; } casos[] = {
        {"vacio.kse", ""},
        {"utf16.kse", utf16},
        {"azar.kse", basura},
        {"texto.kse", "Lista de la compra\r\nPan\r\n"},
        {"solo_titulo.kse", "TITULO\r\nDESCRIPCION,x\r\nFIN\r\n"},
    };
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    const int barras = v.Estructura().TotalBarras();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path p = carpeta / c.nombre;
        pruebas::EscribeBytes(p, c.bytes);
        Cajas().mostradas.clear();
        EXPECT_FALSE(v.AbreFichero(p.string()));
        EXPECT_EQ(Textos(), std::vector<std::string>{"El fichero " + p.string() +
                                                     " no es un fichero de estructura y no se ha abierto."});
        EXPECT_EQ(v.NombreFichero(), nave.string());
        EXPECT_EQ(v.Estructura().TotalBarras(), barras);
        EXPECT_EQ(v.RejillaBarras->Filas(), barras);
        EXPECT_EQ(plataforma::DeQString(v.windowTitle()), "Lignova 2008 - nave");
        EXPECT_EQ(pruebas::LeeBytes(p), c.bytes) << "rehusar no toca el fichero";
    }
    EXPECT_EQ(v.FicherosRecientes.front(), nave.string());
}

// A key that no record of its kind has is refused with its line, record and
// key before anything of the window changes, and the file is left as it was.
TEST_F(AbrirGuardar, UnaClaveAjenaSeRechazaConSuLinea) {
    std::string texto = pruebas::LeeBytes(nave);
    const size_t nudo = texto.find("\nNUDO");
    ASSERT_NE(nudo, std::string::npos);
    texto.insert(texto.find('\n', nudo + 1) + 1, "RAREZA,1\r\n");
    const fs::path danado = carpeta / "danado.kse";
    pruebas::EscribeBytes(danado, texto);

    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    const int nudos = v.Estructura().TotalNudos();
    Cajas().mostradas.clear();
    EXPECT_FALSE(v.AbreFichero(danado.string()));
    const std::vector<std::string> t = Textos();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NE(t[0].find(danado.string()), std::string::npos) << t[0];
    EXPECT_NE(t[0].find("registro NUDO"), std::string::npos) << t[0];
    EXPECT_NE(t[0].find("RAREZA"), std::string::npos) << t[0];
    EXPECT_EQ(v.NombreFichero(), nave.string());
    EXPECT_EQ(v.Estructura().TotalNudos(), nudos);
    EXPECT_EQ(pruebas::LeeBytes(danado), texto);
}

// A structure with a damaged line is told as the engine tells it: the line
// and what is wrong there, a long value by its start and its length, in a
// box of a few lines; the file stays as it was.
TEST_F(AbrirGuardar, UnaLineaDanadaSeNombraComoLaNombraElMotor) {
    const std::string texto = pruebas::LeeBytes(nave);
    const size_t x = texto.find("\n   X,", texto.find("\nNUDO"));
    ASSERT_NE(x, std::string::npos);
    size_t linea = 2;
    for (size_t i = 0; i < x; ++i) linea += texto[i] == '\n';
    const size_t valor = x + 6, fin = texto.find('\r', valor);
    const struct {
        const char* nombre;
        std::string bytes, mensaje;
    } casos[] = {
        {"nulo.kse", texto.substr(0, valor) + '\0' + texto.substr(valor),
         ", línea " + std::to_string(linea) + ": tiene un carácter de control (código 0) que ningún fichero de "
         "estructura lleva."},
        {"mega.kse", texto.substr(0, valor) + std::string(size_t{1} << 20, '9') + texto.substr(fin),
         ", línea " + std::to_string(linea) + ", registro NUDO, clave X: el valor \"" + std::string(40, '9') +
             "… (1048576 caracteres)\" excede el rango de los números del programa."},
    };
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path p = carpeta / c.nombre;
        pruebas::EscribeBytes(p, c.bytes);
        Cajas().mostradas.clear();
        EXPECT_FALSE(v.AbreFichero(p.string()));
        EXPECT_EQ(Textos(), std::vector<std::string>{"Dato no válido en el fichero " + p.string() + c.mensaje +
                                                     "\nEl fichero no se ha abierto y sigue como estaba."});
        EXPECT_EQ(v.NombreFichero(), nave.string());
        EXPECT_EQ(pruebas::LeeBytes(p), c.bytes);
    }
}

// What is no file is named for what it is, and never read: a pipe would hold the window for ever.
TEST_F(AbrirGuardar, LoQueNoEsUnFicheroSeNombraPorLoQueEs) {
    const fs::path enCarpeta = carpeta / "carpeta.kse", tuberia = carpeta / "tuberia.kse";
    fs::create_directories(enCarpeta);
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    for (const auto& [ruta, que] : {std::pair{enCarpeta, "una carpeta"}, std::pair{tuberia, "una tubería"}}) {
        SCOPED_TRACE(ruta.string());
        Cajas().mostradas.clear();
        EXPECT_FALSE(v.AbreFichero(ruta.string()));
        EXPECT_EQ(Textos(), std::vector<std::string>{ruta.string() + " es " + que +
                                                     ", no un fichero de estructura: no se ha abierto."});
        EXPECT_EQ(v.NombreFichero(), nave.string());
    }
}

// Another window saved the file after this one opened it: "Guardar" asks,
// and "No" keeps the other window's file; "Sí" writes; a save with nothing
// changed on disk asks nothing. Closing with "Guardar" answered, but the
// overwrite refused, keeps the window open with the user's work.
TEST_F(AbrirGuardar, GuardarSobreUnCambioEnDiscoPreguntaAntes) {
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    v.RejillaNudos->EditaCelda(3, 2, "9");
    v.RejillaNudos->TerminaEdicionFila();
    std::string ajeno = pruebas::LeeBytes(nave);
    ajeno.replace(ajeno.find("Nave de acero"), 13, "Nave de otros");
    CambiaEnDisco(ajeno);
    const std::string pregunta = "El fichero " + nave.string() +
                                 " ha cambiado en el disco desde que se abri\xF3 o se guard\xF3 en esta ventana "
                                 "(quiz\xE1 desde otra ventana o programa).\n\xBFSobrescribirlo con la estructura "
                                 "de esta ventana?";

    Cajas().respuestas = {Respuesta::Si, Respuesta::No};  // save on closing, do not overwrite
    QCloseEvent cierre;
    QApplication::sendEvent(&v, &cierre);
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_EQ(Textos().back(), pregunta);
    EXPECT_EQ(pruebas::LeeBytes(nave), ajeno);

    Cajas().respuestas = {Respuesta::No};
    v.Accion("GuardarFicheroAction")->trigger();
    EXPECT_EQ(Textos().back(), pregunta);
    EXPECT_EQ(pruebas::LeeBytes(nave), ajeno);

    Cajas().respuestas = {Respuesta::Si};
    Cajas().mostradas.clear();
    v.Accion("GuardarFicheroAction")->trigger();
    EXPECT_EQ(Textos(), std::vector<std::string>{pregunta});
    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeFichero(nave), 0);
    EXPECT_FLOAT_EQ(leida.NudoPorNumero(1)->Y, 9);

    // Saved here last: the next save asks nothing.
    v.RejillaNudos->EditaCelda(3, 2, "8");
    v.RejillaNudos->TerminaEdicionFila();
    Cajas().mostradas.clear();
    v.Accion("GuardarFicheroAction")->trigger();
    EXPECT_TRUE(Cajas().mostradas.empty()) << ::testing::PrintToString(Textos());
    ASSERT_EQ(leida.LeeFichero(nave), 0);
    EXPECT_FLOAT_EQ(leida.NudoPorNumero(1)->Y, 8);
}

// Opening a structure and saving it without an edit writes back every record as
// read: the loads of an annulled bar stay for the day it is used again, and the
// factors of load cases past the grid's twenty columns stay in their combinations
// (the engine would then refuse a case with loads that no combination uses).
TEST_F(AbrirGuardar, GuardarSinEditarDevuelveCadaRegistroLeido) {
    const std::string nave0 = pruebas::LeeBytes(nave);
    std::string anulada = nave0;
    const std::string barra1 = "   NUMERO,1\r\n   MENOR,1\r\n   MAYOR,2\r\n   ANULA,0\r\n";
    ASSERT_NE(anulada.find(barra1), std::string::npos);
    anulada.replace(anulada.find(barra1), barra1.size(), "   NUMERO,1\r\n   MENOR,1\r\n   MAYOR,2\r\n   ANULA,1\r\n");
    // Load cases 5 to 25, each with a small load on node 1, all in combination 1.
    std::string casos = nave0, hipotesis, combinaciones, cargas;
    for (int h = 5; h <= 25; ++h) {
        const std::string H = std::to_string(h);
        hipotesis += "HIPOTESISCARGA\r\n   NUMERO," + H + "\r\n   DESCRIPCION,Caso " + H +
                     "\r\n   VALOR,1\r\n   DURACION,1\r\n   CATEGORIA,1\r\nFIN\r\n";
        combinaciones += "COMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n   HIPOTESIS," + H + "\r\n   COEFICIENTE,1\r\nFIN\r\n";
        cargas += "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS," + std::to_string(h - 1) +
                  "\r\n   CX,0.01\r\n   CY,0\r\n   CZ,0\r\n   MOMENTOX,0\r\n   MOMENTOY,0\r\n   MOMENTOZ,0\r\nFIN\r\n";
    }
    casos.insert(casos.find("COMBINACIONHIPOTESIS\r\n"), hipotesis + combinaciones);
    casos.insert(casos.find("\r\nCARGA\r\n") + 2, cargas);
    struct Caso {
        const char* que;
        std::string texto;
    };
    std::vector<Caso> casosPrueba = {{"barra anulada con cargas", anulada}, {"casos de carga 5 a 25", casos}};
    for (const char* e : {"nave_acero.kse", "cercha_acero.kse", "portico_madera.kse", "edificio_3d.kse"})
        casosPrueba.push_back({e, pruebas::LeeBytes(fs::path(EJEMPLOS) / e)});
    for (const Caso& c : casosPrueba) {
        SCOPED_TRACE(c.que);
        pruebas::EscribeBytes(nave, c.texto);
        TTodaLaEstructura leida;
        ASSERT_EQ(leida.LeeFichero(nave), 0) << "el modelo no lee el fichero de la prueba";
        TFerriscaPrincipalFormulario v;
        ASSERT_TRUE(v.AbreFichero(nave.string()));
        v.Accion("GuardarFicheroAction")->trigger();
        const std::string guardado = pruebas::LeeBytes(nave);
        const std::map<std::string, int> antes = CuentaRegistros(c.texto), despues = CuentaRegistros(guardado);
        for (const char* r : {"NUDO", "BARRA", "CARGA", "CARGANUDO", "HIPOTESISCARGA", "COMBINACIONHIPOTESIS", "ZAPATA"})
            EXPECT_EQ(despues.count(r) ? despues.at(r) : 0, antes.count(r) ? antes.at(r) : 0) << r;
        TTodaLaEstructura releida;
        ASSERT_EQ(releida.LeeFichero(nave), 0);
        EXPECT_EQ(releida.TotalCargasBarras(), leida.TotalCargasBarras());
        for (int k = 1; k <= leida.TotalCombinaciones(); ++k)
            for (int h = 1; h <= MaximoHipotesis; ++h)
                EXPECT_FLOAT_EQ(releida.Combinaciones.Tabla.Coeficiente(k, h), leida.Combinaciones.Tabla.Coeficiente(k, h))
                    << "combinación " << k << ", caso " << h;
    }
}

// After "Nueva Estructura" the structure has no file: saving it asks for a
// name and never writes over the file that was open before.
TEST_F(AbrirGuardar, TrasNuevaEstructuraGuardarNoEscribeEnElFicheroAnterior) {
    const std::string antes = pruebas::LeeBytes(nave);
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(nave.string()));
    v.NuevaEstructura();
    bool dialogo = false;
    AlAbrirseModal(&v, [&](QWidget* w) {
        dialogo = true;
        static_cast<QDialog*>(w)->reject();
    });
    v.GuardarFicheroActionExecute();
    EXPECT_TRUE(dialogo) << "una estructura nueva se guarda con otro nombre";
    EXPECT_EQ(pruebas::LeeBytes(nave), antes);
    EXPECT_EQ(v.NombreFichero(), NombreSinNombre);
}

// "Abrir" and "Guardar como ..." run the structure dialogs with their
// preview, answered here through the platform's scripted answers: the save
// dialog starts at the current file, refuses "Sin Nombre.kse" and comes
// back, and gives a bare name the structure's extension.
TEST_F(AbrirGuardar, AbrirYGuardarComoPorLosDialogosDeEstructura) {
    TFerriscaPrincipalFormulario v;
    std::vector<std::string> dialogos;
    const auto anota = [&](plataforma::DialogoFichero& d) {
        const char* clase = dynamic_cast<TSaveKSEDialog*>(&d)  ? "guardar"
                            : dynamic_cast<TOpenKSEDialog*>(&d) ? "abrir"
                                                                : "otro";
        dialogos.push_back(std::string(clase) + " " + plataforma::DeQString(d.selectedFiles().value(0)));
    };
    plataforma::DialogoFichero::Responde({nave.string()}, anota);
    v.Accion("AbrirFicheroAction")->trigger();
    ASSERT_EQ(v.NombreFichero(), nave.string());
    EXPECT_EQ(dialogos.size(), 1u);
    EXPECT_TRUE(dialogos[0].starts_with("abrir ")) << dialogos[0];

    dialogos.clear();
    Cajas().mostradas.clear();
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("GuardarComoAction")->isEnabled());
    plataforma::DialogoFichero::Responde({(carpeta / "Sin Nombre.kse").string(), (carpeta / "copia").string()}, anota);
    v.Accion("GuardarComoAction")->trigger();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Nombre no v\xE1lido"});
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[0], "guardar " + nave.string());
    EXPECT_EQ(v.NombreFichero(), (carpeta / "copia.kse").string());
    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeFichero(carpeta / "copia.kse"), 0);
    EXPECT_EQ(leida.TotalBarras(), v.Estructura().TotalBarras());
    EXPECT_FALSE(fs::exists(carpeta / "Sin Nombre.kse"));
    EXPECT_FALSE(plataforma::DialogoFichero::QuedanRespuestas());
}

namespace {

// The timber portal with the depth of its bar 1 typed from 600 to 720 mm
// ("Alto", Return only: the row is not left).
void AbreYTecleaAlto(TFerriscaPrincipalFormulario& v, const fs::path& portico) {
    ASSERT_TRUE(v.AbreFichero(portico.string()));
    plataforma::Rejilla* r = v.RejillaBarras;
    for (int f = 1; f <= r->Filas(); ++f)
        if (r->Celda(1, f) == "1") {
            ASSERT_EQ(r->Celda(11, f), "600");
            r->EditaCelda(11, f, "720");
            return;
        }
    FAIL() << "sin barra 1";
}

double CantoEnFichero(const fs::path& f) {
    TTodaLaEstructura leida;
    EXPECT_EQ(leida.LeeFichero(f), 0);
    const TBarra* b = leida.BarraPorNumero(1);
    return b ? b->CANTO : -1;
}

}  // namespace

// Every road that replaces the structure asks what closing asks before it
// does (after its own questions), once something the user did is unsaved:
// "Cancelar" keeps the structure with the typed value and leaves the file as
// it was; "Sí" saves it, then the road goes on. An untouched structure is
// replaced without the question.
TEST_F(AbrirGuardar, CadaCaminoQueSustituyeLaEstructuraPreguntaAntesDeGuardar) {
    const fs::path portico = carpeta / "portico.kse";
    const fs::path dibujo = carpeta / "viga.dxf";
    pruebas::EscribeBytes(dibujo, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n5\r\n"
                                  "21\r\n0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    const std::string pregunta = "\xBFGuardar la estructura actual?";
    struct Camino {
        const char* nombre;
        std::vector<Respuesta> propias;  // the road's own questions, before the save question
        std::function<void(TFerriscaPrincipalFormulario&)> recorre;
        std::function<bool(TFerriscaPrincipalFormulario&)> sustituida;
    };
    const auto otraAbierta = [&](TFerriscaPrincipalFormulario& v) { return v.NombreFichero() == nave.string(); };
    const Camino caminos[] = {
        {"Abrir", {},
         [&](TFerriscaPrincipalFormulario& v) {
             plataforma::DialogoFichero::Responde({nave.string()});
             v.Accion("AbrirFicheroAction")->trigger();
         },
         otraAbierta},
        {"fichero reciente", {},
         [&](TFerriscaPrincipalFormulario& v) {
             v.AnadeFicheroReciente(nave.string());
             v.Archivo1Click();
             v.Accion("MRU1")->trigger();
         },
         otraAbierta},
        {"l\xEDnea de \xF3rdenes", {}, [&](TFerriscaPrincipalFormulario& v) { v.AbreFichero(nave.string()); }, otraAbierta},
        {"Nueva Estructura", {Respuesta::Si},
         [&](TFerriscaPrincipalFormulario& v) {
             v.MuestraFormulario = [&](plataforma::Formulario& f) {
                 auto& n = dynamic_cast<TNuevaEstructuraFormulario&>(f);
                 n.DirectorioTrabajoEdit->setText(QString::fromStdString(carpeta.string()));
                 n.OKBtn->click();
                 return n.Resultado();
             };
             v.Accion("NuevaEstructuraAction")->trigger();
         },
         [](TFerriscaPrincipalFormulario& v) { return v.Estructura().TotalNudos() == 0; }},
        {"Importar DXF", {},
         [&](TFerriscaPrincipalFormulario& v) {
             v.PideFicheroAbrir = [&](const std::string&, const std::string&, const std::string&) { return dibujo.string(); };
             v.DXFActionExecute();
         },
         [](TFerriscaPrincipalFormulario& v) { return v.Estructura().TotalBarras() == 1; }},
        {"Compositor de Estructuras", {Respuesta::Si},
         [&](TFerriscaPrincipalFormulario& v) {
             v.MuestraFormulario = [](plataforma::Formulario&) { return TCompositorPrincipalFormulario::mrCopiarSalir; };
             CompositorEstructurasActionExecute(v);
         },
         [](TFerriscaPrincipalFormulario& v) { return v.Estructura().TotalNudos() == 0; }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        fs::copy_file(std::string(EJEMPLOS) + "/portico_madera.kse", portico, fs::copy_options::overwrite_existing);
        const std::string antes = pruebas::LeeBytes(portico);
        {
            TFerriscaPrincipalFormulario v;
            AbreYTecleaAlto(v, portico);
            // "Cancelar": the typed depth stays, in the grid and the structure; nothing is written.
            Cajas().mostradas.clear();
            Cajas().respuestas.assign(c.propias.begin(), c.propias.end());
            Cajas().respuestas.push_back(Respuesta::Cancelar);
            c.recorre(v);
            ASSERT_EQ(Textos().size(), c.propias.size() + 1) << ::testing::PrintToString(Textos());
            EXPECT_EQ(Textos().back(), pregunta);
            EXPECT_EQ(v.NombreFichero(), portico.string());
            ASSERT_NE(v.Estructura().BarraPorNumero(1), nullptr);
            EXPECT_EQ(v.Estructura().BarraPorNumero(1)->CANTO, 720);
            EXPECT_EQ(pruebas::LeeBytes(portico), antes);
            // "Sí": saved with the depth, then replaced.
            Cajas().mostradas.clear();
            Cajas().respuestas.assign(c.propias.begin(), c.propias.end());
            Cajas().respuestas.push_back(Respuesta::Si);
            c.recorre(v);
            ASSERT_GT(Textos().size(), c.propias.size());
            EXPECT_EQ(Textos()[c.propias.size()], pregunta);
            EXPECT_EQ(CantoEnFichero(portico), 720);
            EXPECT_TRUE(c.sustituida(v)) << ::testing::PrintToString(Textos());
        }
        {
            // Untouched: replaced without the question.
            TFerriscaPrincipalFormulario v;
            ASSERT_TRUE(v.AbreFichero(portico.string()));
            Cajas().mostradas.clear();
            Cajas().respuestas.assign(c.propias.begin(), c.propias.end());
            c.recorre(v);
            for (const std::string& t : Textos()) EXPECT_NE(t, pregunta);
            EXPECT_TRUE(c.sustituida(v));
        }
    }
}

// What else the user does counts as typing does: a section chosen for a bar
// and the fire situation switched on are asked about before another file opens.
TEST_F(AbrirGuardar, UnaSeccionElegidaOElFuegoSePreguntanAlAbrirOtro) {
    const struct {
        const char* nombre;
        std::function<void(TFerriscaPrincipalFormulario&)> cambia;
    } kCambios[] = {
        {"secci\xF3n",
         [](TFerriscaPrincipalFormulario& v) {
             plataforma::Rejilla* r = v.RejillaBarras;
             const plataforma::ListaCodigos& tamanos = r->ListaDe(11, 1);
             ASSERT_GT(tamanos.size(), 2u);
             r->EditaCelda(11, 1, r->Celda(11, 1) == tamanos[1].Texto ? tamanos[2].Texto : tamanos[1].Texto);
         }},
        {"fuego", [](TFerriscaPrincipalFormulario& v) { v.NormalFuegoRadioGroup->button(1)->click(); }},
    };
    const fs::path otra = carpeta / "otra.kse";
    fs::copy_file(std::string(EJEMPLOS) + "/cercha_acero.kse", otra);
    // The section tables, for the bar grid's size lists.
    fs::copy(fs::path(TABLAS_PROGRAMA), carpeta, fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (const auto& c : kCambios) {
        SCOPED_TRACE(c.nombre);
        TFerriscaPrincipalFormulario v;
        ASSERT_TRUE(v.AbreFichero(nave.string()));
        c.cambia(v);
        Cajas().mostradas.clear();
        Cajas().respuestas = {Respuesta::Cancelar};
        EXPECT_FALSE(v.AbreFichero(otra.string()));
        EXPECT_EQ(Textos(), std::vector<std::string>{"\xBFGuardar la estructura actual?"});
        EXPECT_EQ(v.NombreFichero(), nave.string());
    }
}
