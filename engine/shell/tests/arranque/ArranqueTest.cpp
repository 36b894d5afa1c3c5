// Start-up pieces of the engine: command line, folder layout, failure report,
// captions, clean-up of a frame, window places and output settings. They use
// the real library for the registry and the messages (on the terminal).
#include "engine/shell/tests/DisposicionPrueba.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/VentanasMotor.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace motor;

const std::string kClave = "\\Software\\Ferrisca";

class Motor : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        // No window may wait for an answer in a test.
        FerriscaDLL8::FijaModoConsola(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / info->name()).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20"}) fs::create_directories(carpeta + sub);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
    }
    void GrabaDisposicion() { pruebas_motor::GrabaDisposicionPrueba(carpeta); }
    std::string carpeta;
    ContextoTrabajo c;
};

TEST(LineaOrdenes, PalabrasYRutas) {
    struct Caso {
        std::vector<std::string> a;
        Camino camino;
        std::string ruta;
        bool espacial, internet;
        int16_t sistema;
    };
    const Caso casos[] = {
        {{}, Camino::Ninguno, "", false, false, 0},
        {{"/fichero/Obras/Nave.KSE", "/SistemaUnidades=1", "/3D"}, Camino::Fichero, "/Obras/Nave.KSE", true, false, 1},
        {{"/3d", "/FICHERO", "/obras/nave.kse", "/sistemaunidades=0,5"}, Camino::Fichero, "/obras/nave.kse", true, false, 0},
        {{"/VALIDA", "/a b/x.kse", "/SistemaUnidades=1,5"}, Camino::Valida, "/a b/x.kse", false, false, 2},
        {{"/valida /a.kse"}, Camino::Valida, " /a.kse", false, false, 0},
        {{"/Internet", "/fichero", "/x.kse", "/VL"}, Camino::Fichero, "/x.kse", false, true, 0},
        {{"/carganorma/x.kse"}, Camino::CargaNorma, "/x.kse", false, false, 0},
        {{"/plantacubierta", "/d/plano"}, Camino::PlantaCubierta, "/d/plano", false, false, 0},
        {{"/PlantaCimentacion/d/plano.dxf"}, Camino::PlantaCimentacion, "/d/plano.dxf", false, false, 0},
        {{"/EntradaGrafica", "/cad/ESTRU.DAT"}, Camino::EntradaGrafica, "/cad/ESTRU.DAT", false, false, 0},
        // The elevation for an outside drawing program is no road of this engine.
        {{"/alzado", "/d/portico.kse"}, Camino::Ninguno, "", false, false, 0},
        // "/3D" is a whole word: inside a path it is part of the path.
        {{"/fichero", "/obras/3D/x.kse"}, Camino::Fichero, "/obras/3D/x.kse", false, false, 0},
        {{"/fichero", "/x/3D"}, Camino::Fichero, "/x/3D", false, false, 0},
        {{"/nada", "/3DX"}, Camino::Ninguno, "", false, false, 0},
    };
    for (const Caso& k : casos) {
        const LineaOrdenes l = LeeLineaOrdenes(k.a);
        const std::string t = k.a.empty() ? "(vacía)" : k.a[0];
        EXPECT_EQ(l.camino, k.camino) << t;
        EXPECT_EQ(l.ruta, k.ruta) << t;
        EXPECT_EQ(l.espacial, k.espacial) << t;
        EXPECT_EQ(l.internet, k.internet) << t;
        EXPECT_EQ(l.sistemaUnidades, k.sistema) << t;
    }
}

TEST_F(Motor, InformeDeErroresEnPantallaYEnFerriscaErr) {
    GrabaDisposicion();
    FERRISWIN::LEEDISPBBB(c);
    struct Caso {
        const char *programa, *modulo;
        int16_t numero;
        int32_t linea, barra;
        const char* texto;
    };
    const Caso casos[] = {
        {"", "Dispatch", 61, 850, -1, "Módulo Dispatch . Error : 61 (Disco lleno). Línea del error : 850"},
        {"", "", 6, 0, 0, ". Error : 6 (Un número no cabe en su campo)"},
        {"", "Leebarra", 53, 0, 12, "Módulo Leebarra . Error : 53 (Fichero no existe). Barra : 12"},
        {"LeeConfig", "Estado", 70, 3, -1, "Programa : LeeConfig Módulo Estado . Error : 70 (Permiso denegado o fichero bloqueado). Línea del error : 3"},
        {"Módulo X", "Y", 75, 0, -1, "Programa : Módulo X Y . Error : 75 (Error de acceso al fichero)"},
        {"M\xA2" "dulo X", "Y", -2, 0, -1, "Programa : M\xA2" "dulo X Y . Error :-2"},
        {"", "Módulo Z", 62, 0, -1, "Módulo Módulo Z . Error : 62 (Lectura más allá del final del fichero)"},
    };
    std::string esperado;
    for (const Caso& k : casos) {
        EstadoCalculo e;
        try {
            MENU1::TerminaConError(k.programa, k.modulo, k.numero, k.linea, k.barra);
        } catch (const ErrorMotor& x) {
            EXPECT_EQ(std::string(x.what()), k.texto);
            MENU1::InformaError(c, e, x);
        }
        esperado += std::string("\r\n") + k.texto + "\r\n";
    }
    const std::string err = pruebas::LeeBytes(carpeta + kFicheroErrores);
    // Every report: a line "Fecha=mm-dd-aaaa", then the text.
    std::string sinFechas;
    for (size_t p = 0; (p = err.find("Fecha=", p)) != std::string::npos;) {
        EXPECT_EQ(err[p + 8], '-');
        EXPECT_EQ(err[p + 11], '-');
        const size_t fin = err.find("\r\n", p);
        ASSERT_EQ(fin - p, 16u);
        sinFechas += err.substr(fin, err.find("Fecha=", fin) - fin);
        p = fin;
    }
    EXPECT_EQ(sinFechas, esperado);
    EXPECT_EQ(MENU1::LineaFecha(2025, 3, 7), "Fecha=03-07-2025");
}

TEST_F(Motor, EnModoInternetElInformeVaAlFicheroDeMensajes) {
    GrabaDisposicion();
    FERRISWIN::LEEDISPBBB(c);
    EstadoCalculo e;
    e.ModoInternet = true;
    MENU1::InformaError(c, e, ErrorMotor("CalculaNuevo", 76, 100, -1));
    MENU1::MuestraDatoErroneo(c, e, "Barra 3 sin secci\xA2n");
    EXPECT_EQ(pruebas::LeeBytes(carpeta + "TEMP/" + kFicheroMensajeInternet),
              "\"Módulo CalculaNuevo . Error : 76 (Ruta no encontrada). Línea del error : 100\"\r\n\"Barra 3 sin sección\"\r\n");
    EXPECT_TRUE(fs::exists(carpeta + kFicheroErrores));
    CALCULO::CalculoLog(c, "RODPORM");
    CALCULO::CalculoLog(c, "VECPORM");
    EXPECT_EQ(pruebas::LeeBytes(carpeta + FicheroCalculoLog()), "VECPORM\r\n");
    // Written over the old name: a shorter one leaves nothing of it behind.
    CALCULO::CalculoLog(c, "COMPSEC2");
    CALCULO::CalculoLog(c, "MENU");
    EXPECT_EQ(pruebas::LeeBytes(carpeta + FicheroCalculoLog()), "MENU\r\n");
}

TEST_F(Motor, DisposicionSinDefinirTomaLoQueFaltaPorDefectoYCreaSusCarpetas) {
    // The main program stored its program and tables folders but never the marker.
    plataforma::AlmacenRegistro r;
    r.EscribeTexto(kClave, "SUBPRO", carpeta);
    r.EscribeTexto(kClave, "SUBTAB", carpeta + "TABLAS/");
    fs::remove_all(carpeta + "TEMP");
    c.numeroPortico = 25;
    FERRISWIN::LEEDISPBBB(c);
    EXPECT_EQ(r.LeeTexto(kClave, "Definido"), "Definido");
    EXPECT_EQ(r.LeeTexto(kClave, "SUBPRO"), carpeta);
    EXPECT_EQ(r.LeeTexto(kClave, "SUBTAB"), carpeta + "TABLAS/");
    EXPECT_EQ(r.LeeTexto(kClave, "SUBNUM"), carpeta + "PROYEC");
    EXPECT_EQ(r.LeeTexto(kClave, "SUBDIR"), carpeta + "TEMP/");
    EXPECT_EQ(r.LeeTexto(kClave, "NUMPRO"), "1");
    EXPECT_EQ(r.LeeTexto(kClave, "NUMPOR"), "1");
    EXPECT_EQ(c.carpetaProyecto, carpeta + "PROYEC1/");
    EXPECT_EQ(c.carpetaTablas, carpeta + "TABLAS/");
    // What took a default was created; the stored tables folder was left as it was.
    EXPECT_TRUE(fs::is_directory(carpeta + "TEMP"));
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(fs::is_directory(carpeta + "PROYEC" + std::to_string(n))) << n;
    EXPECT_TRUE(fs::is_empty(carpeta + "TABLAS"));
}

TEST_F(Motor, UnaCarpetaDelProgramaGuardadaQueNoExisteNoSeCrea) {
    plataforma::AlmacenRegistro r;
    r.EscribeTexto(kClave, "SUBPRO", carpeta + "no_hay/");
    FERRISWIN::LEEDISPBBB(c);
    EXPECT_EQ(r.LeeTexto(kClave, "SUBDIR"), carpeta + "no_hay/TEMP/");
    EXPECT_FALSE(fs::exists(carpeta + "no_hay"));
    FERRISWIN::FijaProyectoPortico(c, 20, 20);
    try {
        FERRISWIN::CompruebaCarpetas(c);
        ADD_FAILURE() << "sin error";
    } catch (const ErrorArranque& x) {
        EXPECT_EQ(std::string(x.what()), "No existe la carpeta del programa " + carpeta + "no_hay/.");
    }
}

TEST_F(Motor, NumerosDeProyectoYPortico) {
    struct Caso {
        const char *numpro, *numpor;
        int16_t proyecto, portico;
    };
    const Caso casos[] = {{"0", "20", 1, 20}, {"21", "21", 1, 1}, {"obra", "", 1, 1}, {"3,0", "2,6", 3, 3}};
    for (const Caso& k : casos) {
        GrabaDisposicion();
        plataforma::AlmacenRegistro r;
        r.EscribeTexto(kClave, "NUMPRO", k.numpro);
        r.EscribeTexto(kClave, "NUMPOR", k.numpor);
        FERRISWIN::LEEDISPBBB(c);
        EXPECT_EQ(FERRISWIN::Disposicion().NUMPRO, k.proyecto) << k.numpro;
        EXPECT_EQ(c.numeroPortico, k.portico) << k.numpor;
        EXPECT_EQ(c.carpetaProyecto, carpeta + "PROYEC" + std::to_string(k.proyecto) + "/");
    }
    // A value of 256 characters is cut by the 256-byte buffer and reads as empty text.
    GrabaDisposicion();
    plataforma::AlmacenRegistro().EscribeTexto(kClave, "SUBTAB", std::string(256, 'a'));
    EXPECT_THROW(FERRISWIN::LEEDISPBBB(c), ErrorArranque);
}

TEST_F(Motor, TituloDelProyectoYLineaDeProgreso) {
    GrabaDisposicion();
    pruebas::EscribeBytes(carpeta + "PROYEC20/TITULO", "\"Nave, almacén\",x\r\n");
    pruebas::EscribeBytes(carpeta + "PROYEC20/../PROYEC7", "");
    FERRISWIN::LEEDISPBBB(c);
    EXPECT_EQ(FERRISWIN::LeetituloProyec(c, 20), "Nave, almacén");
    EXPECT_EQ(FERRISWIN::LeetituloProyec(c, 3), "");

    const std::string treinta(30, 't'), treintayuno(31, 'u');
    EXPECT_EQ(MENU1::ComponeLineaProyecto(0, "Obra", "Nave", "20"), "");
    EXPECT_EQ(MENU1::ComponeLineaProyecto(20, " Obra ", "Nave", "20"), " Proyecto :20  Obra.   Estructura :20  Nave ");
    EXPECT_EQ(MENU1::ComponeLineaProyecto(3, "Obra.", "", ""), " Proyecto :3  Obra.   Estructura :Sin elegir  Sin título ");
    const std::string l = MENU1::ComponeLineaProyecto(20, treinta, treintayuno, "20");
    EXPECT_EQ(l.substr(0, 15 + 31), " Proyecto :20  " + treinta + ".");
    EXPECT_EQ(l.size(), 78u);
    EXPECT_EQ(MENU1::ComponeLineaProyecto(20, "a", treintayuno, "20"),
              " Proyecto :20  a.   Estructura :20  " + std::string(27, 'u') + "... ");
}

TEST(Parametros, CamposSoloEnLasComas) {
    struct Caso {
        const char* linea;
        int16_t cuenta;
        std::vector<std::string> textos;
        std::vector<float> numeros;
    };
    const Caso casos[] = {
        {"NUDO, 12", 2, {"NUDO", "12"}, {0, 12}},
        {",5,", 2, {"", "5"}, {0, 5}},
        {"  X , 1,5 ,, 2 3  ", 5, {"X", "1", "5", "", "2 3"}, {0, 1, 5, 0, 23}},  // blanks inside a number are skipped
        {"", 0, {}, {}},
    };
    for (const Caso& k : casos) {
        std::string linea = k.linea;
        std::vector<float> n;
        std::vector<std::string> t;
        EXPECT_EQ(FERRISWIN::Parametros(linea, n, t), k.cuenta) << k.linea;
        EXPECT_TRUE(linea.empty());
        ASSERT_GE(t.size(), 11u);
        for (size_t i = 0; i < k.textos.size(); ++i) {
            EXPECT_EQ(t[i + 1], k.textos[i]) << k.linea;
            EXPECT_EQ(n[i + 1], k.numeros[i]) << k.linea;
        }
        EXPECT_EQ(t[static_cast<size_t>(k.cuenta) + 1], "");
    }
}

TEST_F(Motor, BorraElPorticoSoloBorraFicherosDeTrabajoDelPortico) {
    GrabaDisposicion();
    const std::string p = carpeta + "PROYEC20/";
    const std::vector<std::string> deTrabajo = {"DATOS1.20", "barras.20", "NUDOS5.20", "CARBA1.20"};
    const std::vector<std::string> resultados = {"AXILES.20", "DESPNUDO.20"};
    const std::vector<std::string> ajenos = {"DATOS1.2", "DATOS1.19", "notas.20", "TITULO", "PRECIOS.0", "DATOS19.kse",
                                             "Nave.kse"};
    const std::vector<std::string> modelo = {"DATOS20.kse", "DATOS20.RFI"};
    auto crea = [&] {
        for (const auto* grupo : {&deTrabajo, &resultados, &ajenos, &modelo})
            for (const std::string& f : *grupo) pruebas::EscribeBytes(p + f, "x");
    };
    crea();
    MENU1::BorraElPortico(c, 20, 20, false);
    for (const std::string& f : deTrabajo) EXPECT_FALSE(fs::exists(p + f)) << f;
    for (const auto* grupo : {&resultados, &ajenos, &modelo})
        for (const std::string& f : *grupo) EXPECT_TRUE(fs::exists(p + f)) << f;
    crea();
    MENU1::BorraElPortico(c, 20, 20, true);
    for (const auto* grupo : {&deTrabajo, &resultados, &modelo})
        for (const std::string& f : *grupo) EXPECT_FALSE(fs::exists(p + f)) << f;
    for (const std::string& f : ajenos) EXPECT_TRUE(fs::exists(p + f)) << f;
    // A project folder that does not exist is refused.
    EXPECT_THROW(MENU1::BorraElPortico(c, 5, 20, true), ErrorArranque);
}

// The start of a calculation empties the work folder of the files the store
// reaches, those it holds and has not written yet included; the files of other
// programs, the user's copies and files the catalogue does not name stay.
TEST_F(Motor, BorraTrabajoAnteriorPorElAlmacen) {
    c.carpetaTrabajo = carpeta + "TEMP/";
    const std::vector<std::string> deTrabajo = {"DATOS", "ESFUE.3", "ErroresTradpor.txt", "fnl.txt", "TOTAL.$B"};
    const std::vector<std::string> quedan = {"ESTRU.DAT", "CALCULADO.kse", "notas.txt", "lignova.bloqueo"};
    for (const auto* grupo : {&deTrabajo, &quedan})
        for (const std::string& f : *grupo) pruebas::EscribeBytes(c.carpetaTrabajo + f, "x");
    AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo});
    const std::string retenido = c.carpetaTrabajo + "PANDEOD";
    ASSERT_EQ(AlmacenTrabajo::Guarda(retenido, std::string_view("x")), 0);
    ASSERT_FALSE(fs::exists(retenido));
    MENU1::BorraTrabajoAnterior(c);
    EXPECT_FALSE(AlmacenTrabajo::Existe(retenido));
    for (const std::string& f : deTrabajo) EXPECT_FALSE(AlmacenTrabajo::Existe(c.carpetaTrabajo + f)) << f;
    for (const std::string& f : quedan) EXPECT_TRUE(fs::exists(c.carpetaTrabajo + f)) << f;
    almacen.Termina();
    EXPECT_FALSE(fs::exists(retenido));
}

// A file added to a replacement after other bytes, from a file (copied by the
// system), a pipe (read and written) and a source that cannot be read.
TEST_F(Motor, GrabacionAnadeUnFicheroTrasLoEscrito) {
    const std::string cuerpo = std::string(3 << 20, 'k') + "fin";
    const std::string fuente = carpeta + "fuente", destino = carpeta + "destino";
    pruebas::EscribeBytes(fuente, cuerpo);
    pruebas::EscribeBytes(destino, "antiguo");
    {
        const int fd = ::open(fuente.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPORTA::GrabacionFichero g(destino, "prueba");
        g.Anade("cabecera;");
        ASSERT_TRUE(g.AnadeFichero(fd));
        g.Anade(";cola");
        ::close(fd);
        EXPECT_EQ(pruebas::LeeBytes(destino), "antiguo");  // not in its place until it ends
        g.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(destino), "cabecera;" + cuerpo + ";cola");
    {
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        ASSERT_EQ(::write(tubo[1], "por tubo", 8), 8);
        ::close(tubo[1]);
        EXPORTA::GrabacionFichero g(destino, "prueba");
        EXPECT_TRUE(g.AnadeFichero(tubo[0]));
        ::close(tubo[0]);
        g.Termina();
    }
    EXPECT_EQ(pruebas::LeeBytes(destino), "por tubo");
    {
        const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        EXPORTA::GrabacionFichero g(destino, "prueba");
        EXPECT_FALSE(g.AnadeFichero(fd));
        ::close(fd);
    }
    // Left unfinished: the file stays as it was and nothing is left beside it.
    EXPECT_EQ(pruebas::LeeBytes(destino), "por tubo");
    EXPECT_FALSE(fs::exists(destino + ".nuevo~"));
}

// A replacement that becomes a second name of its source: the place gets the
// source's bytes and file, nothing is left beside it; where no second name can
// be made (a missing source, the place being the source itself) the object
// stays as new and copies.
TEST_F(Motor, GrabacionEnlazaOCopia) {
    const std::string fuente = carpeta + "fuente", destino = carpeta + "destino";
    const auto inodo = [](const std::string& f) {
        struct stat s {};
        return ::stat(f.c_str(), &s) == 0 ? s.st_ino : ino_t{0};
    };
    pruebas::EscribeBytes(fuente, "resultados");
    pruebas::EscribeBytes(destino, "antiguo");
    struct Caso {
        const char* que;
        std::string origen, lugar;
        bool enlaza;
    };
    const Caso casos[] = {{"enlace", fuente, destino, true},
                          {"origen perdido", carpeta + "no_existe", destino, false},
                          {"el lugar es el origen", fuente, fuente, false}};
    for (const Caso& k : casos) {
        const int fd = ::open(fuente.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        {
            EXPORTA::GrabacionFichero g(k.lugar, "prueba");
            EXPECT_EQ(g.Enlaza(k.origen, fd), k.enlaza) << k.que;
            if (!k.enlaza) {
                ASSERT_TRUE(g.AnadeFichero(fd)) << k.que;
            }
            g.Cierra();
            EXPECT_EQ(pruebas::LeeBytes(k.lugar), k.lugar == fuente ? "resultados" : "antiguo") << k.que;
            g.Coloca();
        }
        ::close(fd);
        EXPECT_EQ(pruebas::LeeBytes(k.lugar), "resultados") << k.que;
        EXPECT_EQ(inodo(k.lugar) == inodo(fuente), k.enlaza || k.lugar == fuente) << k.que;
        EXPECT_FALSE(fs::exists(k.lugar + ".nuevo~")) << k.que;
        EXPECT_EQ(pruebas::LeeBytes(fuente), "resultados") << k.que;
        fs::remove(destino);  // written in place, a second name would change the source too
        pruebas::EscribeBytes(destino, "antiguo");
    }
}

TEST_F(Motor, LugarDeLaVentanaEnConfigCfg) {
    GrabaDisposicion();
    FERRISWIN::LEEDISPBBB(c);
    EXPECT_FALSE(MENU1::LeeConfig(c, "Estado"));
    pruebas::EscribeBytes(carpeta + "TABLAS/CONFIG.CFG", "\"Otra\",1,2,3,4\r\n");
    MENU1::GrabaConfig(c, "Estado", {795, 6840, 1575, 4035});
    MENU1::GrabaConfig(c, "Estado", {795, 6840, 1500, 4000});
    EXPECT_EQ(pruebas::LeeBytes(carpeta + "TABLAS/CONFIG.CFG"), "\"Otra\",1,2,3,4\r\n\"Estado\",795,6840,1500,4000\r\n");
    const auto p = MENU1::LeeConfig(c, MENU1::DaCaptionFormulario(" Es ta do "));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->izquierda, 1500);
    EXPECT_EQ(p->arriba, 4000);
    // A record cut short ends the reading without a failure.
    pruebas::EscribeBytes(carpeta + "TABLAS/CONFIG.CFG", "\"Estado\",795,6840\r\n");
    EXPECT_FALSE(MENU1::LeeConfig(c, "Estado"));
}

TEST_F(Motor, ConfiguracionDeSalida) {
    GrabaDisposicion();
    FERRISWIN::LEEDISPBBB(c);
    plataforma::AlmacenRegistro r;
    // A unit system other than 0 and 1 keeps the factors and texts of 0.
    ConfiguracionSalida s;
    MENU1::AplicaSistemaUnidades(s, 2);
    EXPECT_EQ(s.SistemaUnidades, 2);
    EXPECT_EQ(s.FactoresUnidades[0], 1.0f);
    EXPECT_EQ(s.UnidadFuerza, "t");
    MENU1::AplicaSistemaUnidades(s, 1);
    EXPECT_EQ(s.FactoresUnidades[0], 10.0f);
    EXPECT_EQ(s.FactoresUnidades[1], 0.1f);
    EXPECT_EQ(s.UnidadTension, "N/mm2");
    EXPECT_EQ(s.UnidadFuerza, "kN");

    // The installation's file, then the stored values over it.
    pruebas::EscribeBytes(carpeta + "TABLAS/TRAZEL2.CFG", MENU1::TextoTrazelCFG(ConfiguracionSalida{}));
    r.EscribeTexto(kClave, "SistemaUnidades", "1,0");
    r.EscribeTexto(kClave + "\\Configuraciones\\Textos", "Mediana", "Courier");
    r.EscribeTexto(kClave + "\\Configuraciones\\Textos", "MedianaTamano", "0");
    ConfiguracionSalida leida;
    MENU1::LeeTrazelCFG(c, leida);
    EXPECT_EQ(leida.SistemaUnidades, 1);
    EXPECT_EQ(leida.estilos[1].fuente, "Courier");
    EXPECT_EQ(leida.estilos[1].tamano, 12.0f);  // 0 becomes 12
    EXPECT_FLOAT_EQ(leida.escala, 5.0f);  // saved as 50000

    // A scale written as 1000 reads back as 0.1.
    std::string cfg = pruebas::LeeBytes(carpeta + "TABLAS/TRAZEL2.CFG");
    const size_t fin = cfg.rfind("\r\n", cfg.size() - 3);
    const size_t inicio = cfg.rfind("\r\n", fin - 1);
    cfg.replace(inicio + 2, fin - inicio - 2, "1000");
    pruebas::EscribeBytes(carpeta + "TABLAS/TRAZEL2.CFG", cfg);
    ConfiguracionSalida otra;
    MENU1::LeeTrazelCFG(c, otra);
    EXPECT_FLOAT_EQ(otra.escala, 0.1f);
    EXPECT_EQ(MENU1::DaLineasPorPagina(c), 60);
}

// The inode of the store's file: a write replaces the file, so a new one means it was written.
ino_t NodoDelRegistro() {
    struct stat st {};
    ::stat(plataforma::AlmacenRegistro::RutaPorDefecto().c_str(), &st);
    return st.st_ino;
}

TEST_F(Motor, RegistroEnMemoriaLeeCadaValorUnaVezYGrabaSoloLoQueCambia) {
    GrabaDisposicion();
    plataforma::AlmacenRegistro r;
    const std::string textos = kClave + "\\Configuraciones\\Textos";
    // Without it every read goes to the store.
    EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("SUBDIR"), carpeta + "TEMP/");
    r.EscribeTexto(kClave, "SUBDIR", carpeta + "OTRA/");
    EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("subdir"), carpeta + "OTRA/");
    {
        const FerriscaDLL8::RegistroEnMemoria memoria;
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("SUBDIR"), carpeta + "OTRA/");
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("NoGuardado"), std::nullopt);
        r.EscribeTexto(kClave, "NoGuardado", "x");
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("noguardado"), std::nullopt);  // missing is remembered too
        // A change reaches the store at once, whatever the case of the name; the same value again is not written.
        EXPECT_TRUE(FerriscaDLL8::GrabaCadenaRegistro("SubDir", carpeta + "TEMP/"));
        EXPECT_EQ(r.LeeTexto(kClave, "SUBDIR"), carpeta + "TEMP/");
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("SUBDIR"), carpeta + "TEMP/");
        const ino_t antes = NodoDelRegistro();
        EXPECT_TRUE(FerriscaDLL8::GrabaCadenaRegistro("SUBDIR", carpeta + "TEMP/"));
        EXPECT_EQ(NodoDelRegistro(), antes);
        // The sized texts likewise: read once, then answered from memory.
        std::string fuente;
        int tamano = 7;
        r.EscribeTexto(textos, "Grande", "Arial");
        r.EscribeTexto(textos, "GrandeTamano", "16");
        EXPECT_TRUE(FerriscaDLL8::LeeConfiguracionTextoRegistro("Grande", fuente, tamano));
        EXPECT_EQ(fuente, "Arial");
        EXPECT_EQ(tamano, 16);
        r.EscribeTexto(textos, "GrandeTamano", "18");
        EXPECT_TRUE(FerriscaDLL8::LeeConfiguracionTextoRegistro("Grande", fuente, tamano));
        EXPECT_EQ(tamano, 16);
        // After another program ran, what it may have changed is read again.
        FerriscaDLL8::OlvidaRegistro();
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("NoGuardado"), "x");
        EXPECT_TRUE(FerriscaDLL8::LeeConfiguracionTextoRegistro("Grande", fuente, tamano));
        EXPECT_EQ(tamano, 18);
    }
    r.EscribeTexto(kClave, "SUBDIR", carpeta + "TERCERA/");
    EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("SUBDIR"), carpeta + "TERCERA/");
}

// A text of any length is read whole, though the library's exports cut a text
// to the caller's buffer: around the first buffer's 256 bytes and far past it.
TEST_F(Motor, UnTextoDelRegistroSeLeeEnteroSeaCualSeaSuLargo) {
    plataforma::AlmacenRegistro r;
    const std::string textos = kClave + "\\Configuraciones\\Textos";
    for (const size_t largo : {size_t{0}, size_t{254}, size_t{255}, size_t{256}, size_t{257}, size_t{300}, size_t{5000}}) {
        SCOPED_TRACE(largo);
        std::string texto(largo, 'c');
        for (size_t i = 0; i < largo; i += 7) texto[i] = '/';
        r.EscribeTexto(kClave, "SUBPRO", texto);
        EXPECT_EQ(FerriscaDLL8::LeeCadenaRegistro("SUBPRO"), texto);
        r.EscribeTexto(textos, "Fuente", texto);
        r.EscribeTexto(textos, "FuenteTamano", "12");
        std::string leido;
        int tamano = 0;
        EXPECT_TRUE(FerriscaDLL8::LeeConfiguracionTextoRegistro("Fuente", leido, tamano));
        EXPECT_EQ(leido, texto);
        EXPECT_EQ(tamano, 12);
    }
}

}  // namespace
