// Damaged input through the real engine: a value that is not a number, a
// record no reader knows, a file that is no structure or is cut short, a
// solution the solver refuses, and two engines on one layout. Each is a
// clear Spanish refusal with a non-zero status, never a silent result, and
// nothing is delivered beside the user's file.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/formato/tests/DanosKSE.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

// The message as the engine prints it (code page 1252 in the sources, UTF-8 on the terminal).
std::string Utf8(const std::string& t) { return plataforma::AUtf8(t); }

// The 1-based line of the first line of `texto` equal to `linea`.
size_t LineaDe(const std::string& texto, const std::string& linea) {
    const size_t p = texto.find("\r\n" + linea + "\r\n");
    EXPECT_NE(p, std::string::npos) << linea;
    size_t n = 2;
    for (size_t i = 0; i < p; ++i) n += texto[i] == '\n';
    return n;
}

class EntradaDanadaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        // The test's steel, and the glulam under the code and name the program's library gives it:
        // the table of damages gives it to a steel profile.
        std::string madera = e2e::kMaderaGL24h;
        for (const auto& [de, a] : {std::pair{"CODIGO,2\r\n", "CODIGO,24\r\n"}, {"DESCRIPCION,Madera GL24h", "DESCRIPCION,GL24h"}})
            madera.replace(madera.find(de), std::string(de).size(), a);
        PreparaTablas(e2e::kAceroS275 + madera);
    }
    // The user's folder holds the user's file only, byte for byte as written.
    void NadaJuntoAlFichero(const std::string& modelo) {
        EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
        for (const auto& e : fs::directory_iterator(programa / "usuario"))
            EXPECT_EQ(e.path().filename(), "portico.kse") << "entregado: " << e.path();
    }
    // No stage ran: the chain's log and the listings are not there.
    void NingunaEtapa(const Salida& s) {
        EXPECT_FALSE(fs::exists(programa / "RESULTAD.20")) << s.Todo();
        EXPECT_FALSE(fs::exists(programa / "RESULT20.SIM")) << s.Todo();
    }
};

struct CasoNumero {
    const char* linea;  // the line of the portal as written
    const char* clave;
    const char* registro;
    const char* valor;  // what the damaged file holds instead
    const char* motivo;
};

// Every value that is not a finite number within single precision, in the
// sections that one record routine reads. "1,5": the comma separates the
// fields of a key line and no writer of the suite puts one in a number.
const CasoNumero kNumeros[] = {
    {"   TAMANO,10", "TAMANO", "BARRA", "", "está vacío"},
    {"   TAMANO,10", "TAMANO", "BARRA", "diez", "no es un número"},
    {"   TAMANO,10", "TAMANO", "BARRA", "2O0", "no es un número"},
    {"   TAMANO,10", "TAMANO", "BARRA", "1,5", "no es un número"},
    {"   TAMANO,10", "TAMANO", "BARRA", "3.0.0", "no es un número"},
    {"   X,6", "X", "NUDO", "NaN", "no es un número"},
    {"   X,6", "X", "NUDO", "inf", "no es un número"},
    {"   X,6", "X", "NUDO", "-inf", "no es un número"},
    {"   X,6", "X", "NUDO", "1e400", "excede el rango de los números del programa"},
    {"   N1,4", "N1", "VARIABLE", "4 nudos", "no es un número"},
    {"   COEFICIENTE,1.35", "COEFICIENTE", "COMBINACIONHIPOTESIS", "1,35", "no es un número"},
    {"   INTENSIDAD,2", "INTENSIDAD", "CARGA", "2t", "no es un número"},
    {"   HORMIGON,250", "HORMIGON", "RESISTENCIAS", "2S0", "no es un número"},
};

// The 1-based line where `fragmento` starts in `texto`.
size_t LineaDelFragmento(const std::string& texto, const std::string& fragmento) {
    const size_t p = texto.find(fragmento);
    EXPECT_NE(p, std::string::npos) << fragmento;
    return 1 + static_cast<size_t>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(std::min(p, texto.size())), '\n'));
}

std::string Cambia(std::string modelo, const std::string& de, const std::string& a) {
    const size_t p = modelo.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) modelo.replace(p, de.size(), a);
    return modelo;
}

TEST_F(EntradaDanadaE2E, UnValorQueNoEsUnNumeroParaLaImportacionConSuSitio) {
    const std::string bueno = e2e::PorticoAcero("1");
    for (const CasoNumero& k : kNumeros) {
        SCOPED_TRACE(std::string(k.clave) + "," + k.valor);
        std::string modelo = bueno;
        const size_t p = modelo.find(std::string("\r\n") + k.linea + "\r\n");
        ASSERT_NE(p, std::string::npos);
        modelo.replace(p + 2, std::string(k.linea).size(), std::string("   ") + k.clave + "," + k.valor);
        const size_t linea = LineaDe(bueno, k.linea);
        fs::remove(programa / "RESULTAD.20");
        const Salida s = Calcula("portico.kse", modelo);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        const std::string esperado = "Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                                     std::to_string(linea) + ", registro " + k.registro + ", clave " + k.clave +
                                     ": el valor \"" + k.valor + "\" " + k.motivo + ".";
        EXPECT_NE(s.errores.find(Utf8(esperado)), std::string::npos) << s.errores << "\nse esperaba: " << Utf8(esperado);
        NingunaEtapa(s);
        NadaJuntoAlFichero(modelo);
    }
}

// The roads of the engine that read a structure file: each refuses what the others refuse.
const std::vector<std::vector<std::string>> kCaminos = {{"/fichero"}, {"/fichero", "/3D"}, {"/valida"}, {"/carganorma"}};

std::string Camino(const std::vector<std::string>& c) {
    std::string t;
    for (const std::string& p : c) t += p + " ";
    return t;
}

// Every damage of the shared table (the main window refuses the same files),
// on every road: refused with its place, nothing calculated, no load written,
// the user's file as it was.
TEST_F(EntradaDanadaE2E, CadaDanoDeLaTablaSeRechazaConSuSitioEnCadaCamino) {
    for (const pruebas_kse::Dano& d : pruebas_kse::Danos()) {
        std::string modelo = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / d.ejemplo);
        std::erase(modelo, '\r');
        const size_t p = d.aplica(modelo);
        ASSERT_NE(p, std::string::npos) << d.que;
        for (const std::vector<std::string>& camino : kCaminos) {
            SCOPED_TRACE(Camino(camino) + d.que);
            pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
            std::vector<std::string> argumentos{camino.front(), Usuario("portico.kse").string()};
            argumentos.insert(argumentos.end(), camino.begin() + 1, camino.end());
            const Salida s = Lignova(argumentos);
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(s.errores.find(Utf8(d.fragmento)), std::string::npos) << s.errores;
            EXPECT_NE(s.errores.find(Usuario("portico.kse").string()), std::string::npos) << s.errores;
            if (const size_t linea = pruebas_kse::LineaEsperada(d, modelo, p); linea != 0)
                EXPECT_NE(s.errores.find(Utf8("línea " + std::to_string(linea))), std::string::npos) << s.errores;
            NingunaEtapa(s);
            NadaJuntoAlFichero(modelo);
            // Nor an import's error list in the program folder: the refusal says it all.
            EXPECT_FALSE(fs::exists(programa / "Error.log")) << pruebas::LeeBytes(programa / "Error.log");
            fs::remove(programa / "Error.log");
        }
    }
}

// What only the frame's data check finds (a load on a load case that is not
// there, a purlin series with no table): the calculation, the check alone and
// the code loads refuse the file alike, and the code loads write nothing into it.
TEST_F(EntradaDanadaE2E, LaComprobacionDeDatosEsLaMismaEnCadaCamino) {
    // The hall in the test's one steel, its purlins too.
    std::string nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    for (std::string p : {"   NUMERODETABLADEMATERIALGENERAL, 6\r\n", "   CODIGOMATERIAL,6\r\n", "   MATERIALCORREA,6\r\n"})
        for (size_t i; (i = nave.find(p)) != std::string::npos;) nave.replace(p.size() - 3 + i, 1, "1");
    const std::pair<std::string, std::string> casos[] = {
        {Cambia(nave, "   BARRA,1\r\n   HIPOTESIS,1\r\n", "   BARRA,1\r\n   HIPOTESIS,9\r\n"),
         "hipótesis 9"},
        {Cambia(nave, "   TIPOSECCION,12\r\n", "   TIPOSECCION,999\r\n"),
         "Datos de las correas: la serie de perfiles 999 de las correas no tiene secciones"},
    };
    for (const auto& [modelo, texto] : casos) {
        for (const char* camino : {"/fichero", "/valida", "/carganorma"}) {
            SCOPED_TRACE(std::string(camino) + " " + texto);
            pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
            fs::remove(programa / "RESULTAD.20");
            const Salida s = Lignova({camino, Usuario("portico.kse").string()});
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(s.errores.find(Utf8(texto)), std::string::npos) << s.errores;
            NingunaEtapa(s);
            NadaJuntoAlFichero(modelo);
        }
    }
}

// A hall whose purlins have no series (the main window wrote TIPOSECCION 0 for
// one): the code loads weigh the purlins, so "/carganorma" refuses the file with
// the line of its series, in the hall data or, when the road takes the hall
// from them, in the climatic actions; the words are those of the main window's
// road and its hall data form. The calculation designs no purlins for it and
// accepts it.
std::string SinRegistros(std::string modelo, const std::string& nombre);

TEST_F(EntradaDanadaE2E, UnaNaveSinSerieDeCorreasNoTieneCargasDeNorma) {
    std::string nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    for (std::string p : {"   NUMERODETABLADEMATERIALGENERAL, 6\r\n", "   CODIGOMATERIAL,6\r\n", "   MATERIALCORREA,6\r\n"})
        for (size_t i; (i = nave.find(p)) != std::string::npos;) nave.replace(p.size() - 3 + i, 1, "1");
    const std::string delaNave = Cambia(nave, "   TIPOSECCION,12\r\n", "   TIPOSECCION,0\r\n");
    const std::string deAcciones =
        Cambia(Cambia(SinRegistros(nave, "DATOS DE LA NAVE"), "   EXISTECORREA,0\r\n", "   EXISTECORREA,1\r\n"),
               "   TIPOSECCIONCORREAS,60\r\n", "   TIPOSECCIONCORREAS,0\r\n");
    const struct {
        const std::string& modelo;
        const char* linea;
        const char* donde;
    } casos[] = {
        {delaNave, "   TIPOSECCION,0", "registro DATOS DE LA NAVE, clave TIPOSECCION"},
        {deAcciones, "   TIPOSECCIONCORREAS,0", "registro ACCIONESCLIMATICAS, clave TIPOSECCIONCORREAS"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.donde);
        pruebas::EscribeBytes(Usuario("portico.kse"), k.modelo);
        const Salida s = Lignova({"/carganorma", Usuario("portico.kse").string()});
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8("Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                                      std::to_string(LineaDe(k.modelo, k.linea)) + ", " + k.donde +
                                      ": la nave no tiene elegida la serie de perfiles de sus correas (Tipo Sección de "
                                      "Correa, en los Datos de la Nave), y las cargas de la norma llevan el peso de las "
                                      "correas. Elija la serie de las correas.")),
                  std::string::npos)
            << s.errores;
        NadaJuntoAlFichero(k.modelo);
    }
    pruebas::EscribeBytes(Usuario("portico.kse"), delaNave);
    const Salida valida = Lignova({"/valida", Usuario("portico.kse").string()});
    EXPECT_EQ(valida.estado, 0) << valida.Todo();
}

// A column 1 mm out of plumb in 6 m (0.01°) is still the hall's column: the
// eaves, and with them the frame's 8.53° roof, are read from it. Every road
// takes the leaning hall as the plain one: the calculation and the check
// alone accept it, and the code loads give it the plain hall's loads.
TEST_F(EntradaDanadaE2E, UnPilarDesplomadoUnMilimetroEsLaMismaNave) {
    std::string nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    for (std::string p : {"   NUMERODETABLADEMATERIALGENERAL, 6\r\n", "   CODIGOMATERIAL,6\r\n", "   MATERIALCORREA,6\r\n"})
        for (size_t i; (i = nave.find(p)) != std::string::npos;) nave.replace(p.size() - 3 + i, 1, "1");
    // The intensities of the loads the code loads wrote into the file, in file order.
    const auto intensidades = [](const std::string& t) {
        std::vector<double> v;
        for (size_t i = t.find("INTENSIDAD,"); i != std::string::npos; i = t.find("INTENSIDAD,", i + 1))
            v.push_back(std::stod(t.substr(i + 11)));
        return v;
    };
    const auto cargas = [&](const std::string& modelo) {
        pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
        const Salida s = Lignova({"/carganorma", Usuario("portico.kse").string()});
        EXPECT_EQ(s.estado, 0) << s.Todo();
        return intensidades(pruebas::LeeBytes(Usuario("portico.kse")));
    };
    const std::vector<double> recta = cargas(nave);
    ASSERT_GT(recta.size(), 4u);
    const std::string nudo = "   NUMERO,1\r\n   X,0\r\n";
    // The eaves node moved either way, then the base node under it.
    const std::pair<std::string, std::string> desplomes[] = {
        {nudo, "   NUMERO,1\r\n   X,0.001\r\n"},
        {nudo, "   NUMERO,1\r\n   X,-0.001\r\n"},
        {"   NUMERO,0\r\n   X,0\r\n", "   NUMERO,0\r\n   X,0.001\r\n"},
        {"   NUMERO,0\r\n   X,0\r\n", "   NUMERO,0\r\n   X,-0.001\r\n"},
    };
    for (const auto& [de, a] : desplomes) {
        const std::string desplomada = Cambia(nave, de, a);
        ASSERT_NE(desplomada, nave);
        for (const char* camino : {"/fichero", "/valida"}) {
            SCOPED_TRACE(std::string(camino) + " " + a);
            pruebas::EscribeBytes(Usuario("portico.kse"), desplomada);
            const Salida s = Lignova({camino, Usuario("portico.kse").string()});
            EXPECT_EQ(s.estado, 0) << s.Todo();
            EXPECT_EQ(s.Todo().find("faldones"), std::string::npos) << s.Todo();
        }
        SCOPED_TRACE("/carganorma " + a);
        const std::vector<double> v = cargas(desplomada);
        ASSERT_EQ(v.size(), recta.size());
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], recta[i], 1e-3 * std::fabs(recta[i]) + 1e-6) << i;
    }
}

// The damaged structures the fuzz targets start from, one of each kind of
// damage (hall data out of their codes, a bar on one node, two nodes on one
// point, two footings on one node, a plane file marked spatial, files cut
// after the bars, second order without that mode's combinations, plane and
// spatial, values the frame's check refuses …), with the program's own
// tables. The calculation and the check alone end alike, a refusal in the same
// words naming the file and the user's file as it was; the code loads refuse
// with the same words, or write their loads only into a file the calculation
// then takes.
class SemillasDanadas : public EntradaDanadaE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
    }
    // The user's folder holding the model alone, through one road.
    Salida Corre(const std::string& modelo, std::vector<std::string> camino) {
        for (const auto& e : fs::directory_iterator(programa / "usuario")) fs::remove_all(e.path());
        pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
        for (const char* listado : {"RESULTAD.20", "RESULT20.SIM"}) fs::remove(programa / listado);
        camino.insert(camino.begin() + 1, Usuario("portico.kse").string());
        return Lignova(camino);
    }
};

TEST_F(SemillasDanadas, CadaCaminoTerminaIgualConCadaSemilla) {
    const fs::path semillas = fs::path(FUENTES_LIGNOVA) / "model" / "fuzz" / "semillas" / "estructuras_danadas";
    std::vector<fs::path> ficheros;
    for (const auto& e : fs::directory_iterator(semillas)) ficheros.push_back(e.path());
    std::sort(ficheros.begin(), ficheros.end());
    ASSERT_GE(ficheros.size(), 20u);
    // What the damage is not: a number below the smallest one reads as 0, a long text is a text,
    // a point load at 50 % of its bar is at its middle, a combination numbered 40 leaves room below it.
    const std::vector<std::string> sanas = {"numero_bajo_el_minimo.kse", "valor_largo.kse",
                                            "carga_puntual_al_50_por_ciento.kse", "combinacion_numerada_40.kse"};
    for (const fs::path& f : ficheros) {
        SCOPED_TRACE(f.filename().string());
        const std::string modelo = pruebas::LeeBytes(f);
        const bool sana = std::find(sanas.begin(), sanas.end(), f.filename()) != sanas.end();
        // The spatial ones on the spatial road.
        const std::vector<std::string> espacial =
            f.filename().string().starts_with("espacial_") ? std::vector<std::string>{"/3D"} : std::vector<std::string>{};
        std::vector<std::string> fichero{"/fichero"}, valida{"/valida"};
        fichero.insert(fichero.end(), espacial.begin(), espacial.end());
        valida.insert(valida.end(), espacial.begin(), espacial.end());
        const Salida calculo = Corre(modelo, fichero);
        EXPECT_EQ(calculo.estado, sana ? 0 : 1) << calculo.Todo();
        // The refusal as the calculation says it: its first line past the data check's heading.
        std::string motivo;
        for (std::istringstream lineas(calculo.errores); motivo.empty() && std::getline(lineas, motivo);)
            if (motivo.starts_with("Se encontraron errores en los datos")) motivo.clear();
        if (calculo.estado != 0) {
            EXPECT_FALSE(motivo.empty()) << calculo.errores;
            EXPECT_NE(calculo.errores.find(Usuario("portico.kse").string()), std::string::npos) << calculo.errores;
            NingunaEtapa(calculo);
            NadaJuntoAlFichero(modelo);
        }
        const Salida comprobacion = Corre(modelo, valida);
        EXPECT_EQ(comprobacion.estado, calculo.estado) << comprobacion.Todo();
        if (calculo.estado != 0) {
            EXPECT_NE(comprobacion.errores.find(motivo), std::string::npos) << comprobacion.errores << "\nse esperaba: " << motivo;
            NadaJuntoAlFichero(modelo);
        }
        if (!espacial.empty()) continue;
        const Salida cargas = Corre(modelo, {"/carganorma"});
        if (cargas.estado != 0) {
            EXPECT_NE(calculo.estado, 0) << cargas.Todo();
            EXPECT_NE(cargas.errores.find(motivo), std::string::npos) << cargas.errores << "\nse esperaba: " << motivo;
            NadaJuntoAlFichero(modelo);
        } else {
            const Salida despues = Lignova({"/fichero", Usuario("portico.kse").string()});
            EXPECT_EQ(despues.estado, 0) << despues.Todo();
        }
    }
}

// What the format lets a user write in another form is the same structure:
// a load by its global components (X across, Y up: 90 degrees is down), a
// point load at a per cent of its bar, a crane runway numbered 2. Each is
// calculated as its plain form, and the runway is written back with its number.
TEST_F(SemillasDanadas, CadaFormaValidaSeCalculaComoSuFormaLlana) {
    const std::string nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    const std::string primera = "   TIPO,0\r\n   INTENSIDAD,1.80000007E-001\r\n";
    const auto puntual = [&](const std::string& distancia) {
        return Cambia(Cambia(nave, primera, "   TIPO,1\r\n   INTENSIDAD,1.80000007E-001\r\n"),
                      "   DISTANCIA,0\r\n   LAP,0\r\n   EJE,0\r\n   PROCEDENCIA,1\r\n   PORCENTAJELAP,0\r\n   PORCENTAJEDISTANCIA,0\r\n",
                      distancia);
    };
    const auto viga = [&](const char* numero) {
        return Cambia(nave, "ACCIONESCLIMATICAS\r\n",
                      std::string("VIGACARRIL\r\n   NUMERO,") + numero +
                          "\r\n   EXISTE,1\r\n   LUZ,18\r\n   POTENCIA,5\r\n   LONGITUDVANO,5\r\n   NUMEROVANOS,6\r\n"
                          "   PILARI,0\r\n   DISTANCIAI,5\r\n   PILARJ,3\r\n   DISTANCIAJ,1\r\n   CLASE,1\r\n"
                          "   CARGAMAYOR,3.2\r\n   CARGAMENOR,1.1\r\n   DISTANCIARUEDAS,2.5\r\n   COEFICIENTEIMPACTO,1.25\r\n"
                          "   COEFICIENTEEMPUJE,0.1\r\n   FLECHA,750\r\n   TIPO,1\r\n   CALIDAD,6\r\n"
                          "   HIPOTESISCARGAVIGACARRIL,1\r\nFIN\r\nACCIONESCLIMATICAS\r\n");
    };
    // The half of bar 1, from (0, 6) to (10, 7.5), in single precision.
    const std::string mitad = "   DISTANCIA,5.0559371\r\n   LAP,0\r\n   EJE,0\r\n   PROCEDENCIA,1\r\n";
    const std::string porCiento = "   DISTANCIA,50\r\n   LAP,0\r\n   EJE,0\r\n   PROCEDENCIA,1\r\n   PORCENTAJEDISTANCIA,1\r\n";
    struct Par {
        const char* que;
        std::string llana, variante;
    };
    const Par pares[] = {
        {"por componentes",
         nave,
         Cambia(Cambia(nave, "   INTENSIDAD,1.80000007E-001\r\n   ANGULO,9.00000000E+001\r\n   ANGULOLOCAL,0\r\n",
                       "   CX,0\r\n   CY,-1.80000007E-001\r\n"),
                "   INTENSIDAD,1.70000002E-001\r\n   ANGULO,2.70000000E+002\r\n   ANGULOLOCAL,0\r\n",
                "   CX,0\r\n   CY,1.70000002E-001\r\n")},
        {"en tanto por ciento", puntual(mitad), puntual(porCiento)},
        {"viga carril número 2", viga("0"), viga("2")},
    };
    for (const Par& p : pares) {
        SCOPED_TRACE(p.que);
        const Salida llana = Corre(p.llana, {"/fichero"});
        ASSERT_TRUE(e2e::TerminaOParaEn(llana, "MEDIPORM"));
        const std::string resultados = pruebas::LeeBytes(Usuario("portico.RFI"));
        const std::string calculada = pruebas::LeeBytes(Usuario("portico.kse"));
        const Salida variante = Corre(p.variante, {"/fichero"});
        ASSERT_TRUE(e2e::TerminaOParaEn(variante, "MEDIPORM"));
        EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.RFI")), resultados);
        if (std::string(p.que).starts_with("viga")) {
            EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")),
                      Cambia(calculada, "VIGACARRIL\r\nNUMERO, 0 \r\n", "VIGACARRIL\r\nNUMERO, 2 \r\n"));
        }
    }
}

// A spatial structure on the plane road would be calculated flat and
// delivered as plane: the engine says which road takes it.
TEST_F(EntradaDanadaE2E, UnaEstructuraEspacialEnElCaminoPlanoDiceQueCaminoUsar) {
    const std::string edificio = e2e::EdificioEspacial(0);
    std::string plano = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    plano = Cambia(plano, "   ESTRUCTURAESPACIAL, 0\r\n", "   ESTRUCTURAESPACIAL, 1\r\n");
    const std::string camino = "Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                               std::to_string(pruebas_kse::LineaDe(edificio, edificio.find("ESTRUCTURAESPACIAL", edificio.find("\nVARIABLE\r\n")))) +
                               ", registro VARIABLE, clave ESTRUCTURAESPACIAL: el fichero es de una estructura "
                               "espacial y se ha pedido el cálculo de un pórtico plano. Calcúlelo en el espacio "
                               "(lignova /fichero fichero.kse /3D)";
    // A plane frame marked spatial shows it first by its supports' plane codes.
    const std::string codigos = "Dato no válido en el fichero " + Usuario("portico.kse").string() +
                                ", línea 59, registro NUDO, clave TIPOCOACCION: el código de coacción 111 tiene las "
                                "cifras de un pórtico plano, y en una estructura espacial se lee con seis, 000111: sólo los giros "
                                "impedidos. Escriba las seis cifras (desplazamientos X, Y, Z y giros X, Y, Z): quizá quiso "
                                "decir 111000; si quiere impedir sólo los giros, escriba 000111. Si la estructura es plana, "
                                "ponga ESTRUCTURAESPACIAL a 0.";
    for (const auto& [modelo, esperado] : {std::pair{edificio, camino}, std::pair{plano, codigos}}) {
        for (const char* road : {"/fichero", "/valida"}) {
            SCOPED_TRACE(road);
            pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
            const Salida s = Lignova({road, Usuario("portico.kse").string()});
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(s.errores.find(Utf8(esperado)), std::string::npos) << s.errores;
            NingunaEtapa(s);
            NadaJuntoAlFichero(modelo);
        }
    }
}

// The other way round: a plane frame on the spatial road would take its roof loads
// in another plane, sway sideways under symmetric gravity and come back spatial,
// past the plane road's checks of its hall data. Refused, the file untouched.
TEST_F(EntradaDanadaE2E, UnPorticoPlanoEnElCaminoEspacialDiceQueCaminoUsar) {
    const std::string plano = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
    const std::string esperado = "Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                                 std::to_string(pruebas_kse::LineaDe(plano, plano.find("ESTRUCTURAESPACIAL", plano.find("\nVARIABLE\r\n")))) +
                                 ", registro VARIABLE, clave ESTRUCTURAESPACIAL: el fichero es de un pórtico plano y se ha "
                                 "pedido el cálculo de una estructura espacial (/3D).";
    for (const char* road : {"/fichero", "/valida"}) {
        SCOPED_TRACE(road);
        pruebas::EscribeBytes(Usuario("portico.kse"), plano);
        const Salida s = Lignova({road, Usuario("portico.kse").string(), "/3D"});
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(esperado)), std::string::npos) << s.errores;
        NingunaEtapa(s);
        NadaJuntoAlFichero(plano);
        EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), plano);
    }
}

// Two node-load records of one node and load case add up, as the model adds a load to
// the one already there: the results are those of one record holding their sum.
TEST_F(EntradaDanadaE2E, DosCargasDeUnNudoEnUnaHipotesisSeSuman) {
    const std::string una = Cambia(e2e::PorticoAcero("1"), "   CX,0.5\r\n   CY,0\r\n", "   CX,0.5\r\n   CY,-3\r\n");
    e2e::ModeloKSE otra;
    otra.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "1"}, {"CX", "0"}, {"CY", "-3"}, {"CZ", "0"},
                              {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    const std::string dos = e2e::PorticoAcero("1") + otra.Texto();
    const Salida s1 = Calcula("portico.kse", una);
    ASSERT_TRUE(e2e::TerminaOParaEn(s1, "MEDIPORM"));
    const std::string resultados = pruebas::LeeBytes(Usuario("portico.RFI"));
    const Salida s2 = Calcula("portico.kse", dos);
    ASSERT_TRUE(e2e::TerminaOParaEn(s2, "MEDIPORM"));
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.RFI")), resultados);
}

TEST_F(EntradaDanadaE2E, LosNumerosQueEscribeElProgramaSeLeen) {
    // Signs, leading points, exponents in either letter, blanks around the value.
    std::string modelo = e2e::PorticoAcero("1");
    for (auto [de, a] : {std::pair{"   X,6\r\n", "   X,+6.\r\n"}, std::pair{"   Y,4\r\n", "   Y, 4.0E0 \r\n"},
                         std::pair{"   COEFICIENTE,0.8\r\n", "   COEFICIENTE,.8\r\n"},
                         std::pair{"   INTENSIDAD,2\r\n", "   INTENSIDAD,2D0\r\n"}}) {
        const size_t p = modelo.find(de);
        ASSERT_NE(p, std::string::npos) << de;
        modelo.replace(p, std::string(de).size(), a);
    }
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
    EXPECT_EQ(s.errores.find(Utf8("Dato no válido")), std::string::npos) << s.errores;
}

// A record no reader knows would drop its data (a support, a load) and the
// run would deliver results without it: refused with its line, nothing
// calculated, the user's file untouched.
TEST_F(EntradaDanadaE2E, UnRegistroOUnaClaveDesconocidosSeRechazan) {
    e2e::ModeloKSE nudo;
    nudo.Bloque("NUD0", {{"NUMERO", "4"}, {"X", "3"}, {"Y", "6"}});
    const std::string conRegistro = e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSNNN", nudo.Texto());
    const std::string conClave = Cambia(e2e::PorticoAcero("1"), "   INTENSIDAD,2\r\n", "   INTENSIDAX,2\r\n");
    const std::pair<std::string, std::string> casos[] = {
        {conRegistro, "Registro desconocido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                          std::to_string(LineaDe(conRegistro, "NUD0")) + ": NUD0."},
        {conClave, "Dato no válido en el fichero " + Usuario("portico.kse").string() + ", línea " +
                       std::to_string(LineaDelFragmento(conClave, "   INTENSIDAX,2")) +
                       ", registro CARGA, clave INTENSIDAX: el programa no conoce esta clave"},
    };
    for (const auto& [modelo, mensaje] : casos) {
        SCOPED_TRACE(mensaje);
        const Salida s = Calcula("portico.kse", modelo);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(mensaje)), std::string::npos) << s.errores;
        NingunaEtapa(s);
        NadaJuntoAlFichero(modelo);
    }
}

// A UTF-16 copy of a text (little-endian with its mark), as some editors save.
std::string Utf16(const std::string& t) {
    std::string r = "\xFF\xFE";
    for (char ch : t) r += ch, r += '\0';
    return r;
}

TEST_F(EntradaDanadaE2E, LoQueNoEsUnFicheroDeEstructuraSeRechazaConUnMensaje) {
    std::string azar;
    unsigned semilla = 12345;
    for (int i = 0; i < 4000; ++i) azar += static_cast<char>((semilla = semilla * 1103515245u + 12345u) >> 16);
    e2e::ModeloKSE cabecera;
    cabecera.Linea("REVISION,81").Bloque("TITULO", {{"DESCRIPCION", "Solo la cabecera"}});
    const std::pair<const char*, std::string> casos[] = {
        {"UTF-16", Utf16(e2e::PorticoAcero("1"))},
        {"bytes al azar", azar},
        {"vacío", ""},
        {"solo la cabecera", cabecera.Texto()},
        {"texto cualquiera", "Querido cliente:\r\nadjunto el presupuesto.\r\n"},
    };
    for (const auto& [nombre, modelo] : casos) {
        SCOPED_TRACE(nombre);
        const Salida s = Calcula("portico.kse", modelo);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        const std::string esperado = Usuario("portico.kse").string() + " no es un fichero de estructura.";
        EXPECT_NE(s.errores.find(Utf8(esperado)), std::string::npos) << s.errores;
        // One message, not the data check's list of missing data.
        EXPECT_FALSE(fs::exists(programa / "TEMP" / "ErroresTradpor.txt")) << s.Todo();
        NingunaEtapa(s);
        NadaJuntoAlFichero(modelo);
    }
}

TEST_F(EntradaDanadaE2E, UnFicheroCortadoDiceDondeTermina) {
    const std::string entero = e2e::PorticoAcero("1");
    // Cut inside the second bar, after its size.
    const size_t barra = entero.find("BARRA\r\n", entero.find("BARRA\r\n") + 1);
    const std::string modelo = entero.substr(0, entero.find("   TAMANO,10\r\n", barra));
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_EQ(s.estado, 1) << s.Todo();
    size_t linea = 1;
    for (size_t i = 0; i < barra; ++i) linea += entero[i] == '\n';
    const std::string esperado = "El fichero termina dentro del registro BARRA, línea " + std::to_string(linea) +
                                 ", sin su FIN: " + Usuario("portico.kse").string() + ".";
    EXPECT_NE(s.errores.find(Utf8(esperado)), std::string::npos) << s.errores;
    EXPECT_EQ(s.errores.find("Error : 62"), std::string::npos) << s.errores;
    NingunaEtapa(s);
    NadaJuntoAlFichero(modelo);
}

// A settings file that is a folder: the run stops naming the file and why,
// and leaves the model, and the folder, as they were.
TEST_F(EntradaDanadaE2E, UnFicheroDeConfiguracionQueNoSePuedeUsarSeNombra) {
    const std::string modelo = e2e::PorticoAcero("1");
    pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
    const pruebas::EntornoGuardado registro{"FERRISCA_REGISTRO"};
    const fs::path enCarpeta = carpeta / "registro_carpeta";
    fs::create_directories(enCarpeta);
    setenv("FERRISCA_REGISTRO", enCarpeta.c_str(), 1);
    const Salida s = Lignova({"/fichero", Usuario("portico.kse").string()});
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(Utf8("No se puede usar el fichero de configuración " + enCarpeta.string() +
                                  ": es una carpeta.")),
              std::string::npos)
        << s.errores;
    EXPECT_EQ(s.errores.find("Error : 75"), std::string::npos) << s.errores;
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
    EXPECT_TRUE(fs::is_empty(enCarpeta));
}

TEST_F(EntradaDanadaE2E, UnFicheroSinPermisoDeLecturaLoDice) {
    const std::string modelo = e2e::PorticoAcero("1");
    pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
    Salida s;
    if (geteuid() == 0) {
        // The administrator reads any file: the engine runs as an ordinary
        // user who owns the test's folder and a registry store in it, but not
        // the file. The process's folder and store are as they were afterwards.
        const pruebas::PermisosGuardados temporal(pruebas::CarpetaTemporal());
        const pruebas::EntornoGuardado registro{"FERRISCA_REGISTRO"};
        setenv("FERRISCA_REGISTRO", (carpeta / "registro").c_str(), 1);
        GrabaDisposicion();
        fs::permissions(pruebas::CarpetaTemporal(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        e2e::Propietario(carpeta, e2e::kNadie);
        e2e::Propietario(Usuario("portico.kse"), 0);
        fs::permissions(Usuario("portico.kse"), fs::perms::owner_read | fs::perms::owner_write);
        s = e2e::EjecutaComoNadie(LIGNOVA, {"/fichero", Usuario("portico.kse").string()}, programa / "actual");
    } else {
        fs::permissions(Usuario("portico.kse"), fs::perms::none);
        s = Lignova({"/fichero", Usuario("portico.kse").string()});
        fs::permissions(Usuario("portico.kse"), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(Utf8("No tiene permiso para leer el fichero " + Usuario("portico.kse").string())),
              std::string::npos)
        << s.errores;
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
}

// A settings file the user may not read: said in Spanish, with what to do.
TEST_F(EntradaDanadaE2E, UnFicheroDeConfiguracionSinPermisoDeLecturaLoDice) {
    const std::string modelo = e2e::PorticoAcero("1");
    pruebas::EscribeBytes(Usuario("portico.kse"), modelo);
    const pruebas::EntornoGuardado entorno{"FERRISCA_REGISTRO", "HOME", "XDG_DATA_HOME"};
    const fs::path registro = carpeta / "registro";
    setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    GrabaDisposicion();
    // A home of the test's own, which the ordinary user below may write.
    fs::create_directories(carpeta / "casa");
    setenv("HOME", (carpeta / "casa").c_str(), 1);
    setenv("XDG_DATA_HOME", (carpeta / "casa" / ".local" / "share").c_str(), 1);
    Salida s;
    if (geteuid() == 0) {
        // The administrator reads any file: the engine runs as an ordinary user
        // who owns the test's folder, but not the settings file.
        const pruebas::PermisosGuardados temporal(pruebas::CarpetaTemporal());
        fs::permissions(pruebas::CarpetaTemporal(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        e2e::Propietario(carpeta, e2e::kNadie);
        e2e::Propietario(registro, 0);
        fs::permissions(registro, fs::perms::owner_read | fs::perms::owner_write);
        s = e2e::EjecutaComoNadie(LIGNOVA, {"/fichero", Usuario("portico.kse").string()}, programa / "actual");
        e2e::Propietario(carpeta, 0);
    } else {
        fs::permissions(registro, fs::perms::none);
        s = Lignova({"/fichero", Usuario("portico.kse").string()});
        fs::permissions(registro, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(Utf8("No se puede usar el fichero de configuración " + registro.string() +
                                  ": no tiene permiso para leerlo. Corríjalo o indique otro en la variable "
                                  "FERRISCA_REGISTRO.")),
              std::string::npos)
        << s.errores;
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
}

// The model without any record `nombre`.
std::string SinRegistros(std::string modelo, const std::string& nombre) {
    for (size_t p; (p = modelo.find("\r\n" + nombre + "\r\n")) != std::string::npos;)
        modelo.erase(p + 2, modelo.find("\r\nFIN\r\n", p) + 5 - p);
    // The general data count them: a structure that has none says 0.
    const std::string cuenta = nombre == "BARRA" ? "   N0," : nombre == "NUDO" ? "   N1," : "";
    if (const size_t p = cuenta.empty() ? std::string::npos : modelo.find(cuenta); p != std::string::npos)
        modelo.replace(p + cuenta.size(), modelo.find("\r\n", p) - p - cuenta.size(), "0");
    return modelo;
}

// What the frame does not have is a finding of the data check, plane and
// spatial: a load on a load case no record defines and no combination uses
// (it would vanish from every result), a frame without bars or without nodes.
TEST_F(EntradaDanadaE2E, LoQueLaEstructuraNoTieneEsUnHallazgoDeLaComprobacion) {
    const std::string portico = e2e::PorticoAcero("1"), edificio = e2e::EdificioEspacial(0);
    const std::string cargaNudo = "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,1\r\n";
    struct Caso {
        const char* nombre;
        bool espacial;
        std::string modelo;
        std::string hallazgo;
    };
    const Caso casos[] = {
        {"carga de barra en una hipótesis que no hay", false,
         Cambia(portico, "   BARRA,1\r\n   HIPOTESIS,1\r\n", "   BARRA,1\r\n   HIPOTESIS,7\r\n"),
         " La carga de intensidad : 2 que afecta a la barra: 1 corresponde a la hipótesis 7, que no está definida. "
         "Revísela."},
        {"carga de nudo en una hipótesis que no hay", false,
         Cambia(portico, cargaNudo, "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,4\r\n"),
         "La carga del nudo 1 está en la hipótesis 5, que no está definida (registro CARGANUDO con HIPOTESIS 4: esa "
         "clave cuenta las hipótesis desde 0). Defina la hipótesis 5 o corrija la carga."},
        {"sin barras", false, SinRegistros(portico, "BARRA"), "La estructura no tiene barras. Revísela."},
        {"sin nudos", false, SinRegistros(portico, "NUDO"), "La estructura no tiene nudos. Revísela."},
        {"espacial: carga de barra en una hipótesis que no hay", true,
         Cambia(edificio, "   BARRA,4\r\n   HIPOTESIS,1\r\n", "   BARRA,4\r\n   HIPOTESIS,7\r\n"),
         " La carga de intensidad : 1 que afecta a la barra: 4 corresponde a la hipótesis 7, que no está definida. "
         "Revísela."},
        {"espacial: sin barras", true, SinRegistros(edificio, "BARRA"), "La estructura no tiene barras. Revísela."},
        // A load on a bar or a node the structure lacks is refused by the file's check, located (the table of damages).
    };
    // The calculation, the check alone and (plane) the code loads find the same.
    for (const Caso& k : casos) {
        for (const char* camino : {"/fichero", "/valida", "/carganorma"}) {
            if (k.espacial && std::string_view(camino) == "/carganorma") continue;
            SCOPED_TRACE(std::string(camino) + " " + k.nombre);
            fs::remove(programa / "TEMP" / "ErroresTradpor.txt");
            pruebas::EscribeBytes(Usuario("portico.kse"), k.modelo);
            std::vector<std::string> argumentos{camino, Usuario("portico.kse").string()};
            if (k.espacial) argumentos.push_back("/3D");
            const Salida s = Lignova(argumentos);
            EXPECT_EQ(s.estado, 1) << s.Todo();
            const fs::path errores = programa / "TEMP" / "ErroresTradpor.txt";
            ASSERT_TRUE(fs::exists(errores)) << s.Todo();
            EXPECT_NE(pruebas::LeeBytes(errores).find(k.hallazgo + "\r\n"), std::string::npos) << Contenido();
            EXPECT_NE(s.errores.find(Utf8(k.hallazgo)), std::string::npos) << s.errores;
            NadaJuntoAlFichero(k.modelo);
        }
    }
}

// A steel the analysis and the checks would divide by zero with is a finding,
// named with what it lacks, before any stage uses it.
TEST_F(EntradaDanadaE2E, UnAceroSinRigidezOResistenciaEsUnHallazgo) {
    const std::pair<std::string, std::string> casos[] = {
        {"   MODULOELASTICIDAD,2100000\r\n", "módulo de elasticidad"},
        {"   LIMITEELASTICO,2750\r\n", "límite elástico"},
        {"   TENSIONROTURA,4300\r\n", "tensión de rotura"},
    };
    for (const auto& [clave, nombre] : casos) {
        SCOPED_TRACE(nombre);
        std::string material = e2e::kAceroS275;
        const std::string cero = clave.substr(0, clave.find(',') + 1) + "0\r\n";
        material.replace(material.find(clave), clave.size(), cero);
        pruebas::EscribeBytes(programa / "TABLAS" / "MATERIAL.DAT", material);
        const std::string modelo = e2e::PorticoAcero("1");
        const Salida s = Calcula("portico.kse", modelo);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        const std::string hallazgo = "El material de acero Acero S275 de la barra 0 no tiene definido: " + nombre + ". Revíselo";
        EXPECT_NE(s.errores.find(Utf8(hallazgo)), std::string::npos) << s.errores;
        NadaJuntoAlFichero(modelo);
    }
}

// The calculated model replaces the user's file: the records of the main
// window that the engine does not own stay as the user's file had them, and
// calculating the calculated model gives it back unchanged.
TEST_F(EntradaDanadaE2E, ElModeloCalculadoConservaLosRegistrosDelUsuarioYEsUnPuntoFijo) {
    const std::string vista = "VISTA\r\n   DESCRIPCION,Alzado, norte\r\n   ROTX,  30\r\n   MINX,-1.5\r\nFIN\r\n";
    const std::string climaticas = "ACCIONESCLIMATICAS\r\n   ALTITUD,1250\r\n   VELOCIDADVIENTO,2\r\nFIN\r\n";
    std::string modelo = e2e::PorticoAcero("1");
    const size_t nudo = modelo.find("\r\nNUDO\r\n");
    ASSERT_NE(nudo, std::string::npos);
    modelo.insert(nudo + 2, vista);
    modelo += climaticas;
    const Salida s = Calcula("portico.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
    const std::string calculado = pruebas::LeeBytes(Usuario("portico.kse"));
    EXPECT_NE(calculado.find("\r\n" + vista), std::string::npos) << calculado;
    EXPECT_NE(calculado.find("\r\n" + climaticas), std::string::npos) << calculado;

    const Salida otra = Lignova({"/fichero", Usuario("portico.kse").string(), "/SistemaUnidades=0"});
    ASSERT_TRUE(e2e::TerminaOParaEn(otra, "MEDIPORM"));
    EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), calculado);
}

TEST_F(EntradaDanadaE2E, UnMecanismoNoEntregaNada) {
    // Both bases on rollers that only hold vertically: the frame sways freely.
    std::string modelo = e2e::PorticoAcero("1");
    for (size_t p; (p = modelo.find("   TIPOCOACCION,111\r\n")) != std::string::npos;)
        modelo.replace(p, 21, "   TIPOCOACCION,010\r\n");
    const Salida s = Calcula("portico.kse", modelo);
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find("SEA UN MECANISMO"), std::string::npos) << s.errores;
    NadaJuntoAlFichero(modelo);
    // Run for a web page (/INTERNET): the message goes to the message file as well.
    const Salida internet = Lignova({"/fichero", Usuario("portico.kse").string(), "/INTERNET"});
    EXPECT_EQ(internet.estado, 1) << internet.Todo();
    EXPECT_NE(pruebas::LeeBytes(programa / "TEMP" / "MensajeInternet.txt").find("SEA UN MECANISMO"), std::string::npos)
        << internet.Todo();
    NadaJuntoAlFichero(modelo);
}

// ---------------------------------------------------------------- refusals that name the cause

// Each refusal names what is at fault, where it is and what to do, in Spanish:
// never a message about something else (a category for a case that has no
// record, an index error for a size past its table, "no existente" for a folder).
TEST_F(EntradaDanadaE2E, CadaRechazoNombraSuCausa) {
    const std::string portico = e2e::PorticoAcero("1"), edificio = e2e::EdificioEspacial(0);
    const std::string tablas = (programa / "TABLAS").string() + "/";
    // Plane or spatial: the spatial road makes the second-order combinations
    // from the first-order ones, yet the file must have its own.
    const std::string sinSegundoOrden =
        "No ha definido las combinaciones de hipótesis del modo de cálculo 2 (C.T.E. en Segundo Orden): el fichero no "
        "tiene ningún registro COMBINACIONSEGUNDOORDEN. Genere las combinaciones de ese modo o elija otro modo de "
        "cálculo (MODOCALCULO).";
    struct Caso {
        const char* nombre;
        std::string modelo;
        std::vector<std::string> argumentos;  // after "/fichero" and the file
        std::string mensaje;
    };
    const Caso casos[] = {
        {"carga de nudo en la hipótesis 9 del fichero",
         Cambia(portico, "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,1\r\n", "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,9\r\n"),
         {},
         "La carga del nudo 1 está en la hipótesis 10, que no está definida (registro CARGANUDO con HIPOTESIS 9: esa "
         "clave cuenta las hipótesis desde 0). Defina la hipótesis 10 o corrija la carga."},
        {"combinación con una hipótesis sin registro",
         Cambia(portico, "   COMBINACION,2\r\n   HIPOTESIS,2\r\n", "   COMBINACION,2\r\n   HIPOTESIS,7\r\n"), {},
         "La combinación 2 usa la hipótesis 7, que no está definida: el fichero no tiene el registro HIPOTESISCARGA con "
         "NUMERO 7. Defina esa hipótesis o quítela de la combinación."},
        {"material general que la biblioteca no tiene",
         Cambia(portico, "   NUMERODETABLADEMATERIALGENERAL,1\r\n", "   NUMERODETABLADEMATERIALGENERAL,999\r\n"), {},
         "El material general de la estructura (NUMERODETABLADEMATERIALGENERAL 999) no está en la biblioteca de "
         "materiales " + tablas + "MATERIAL.DAT. Elija un material de la biblioteca o añádalo a ella."},
        {"segundo orden sin sus combinaciones", Cambia(portico, "   MODOCALCULO,0\r\n", "   MODOCALCULO,2\r\n"), {},
         sinSegundoOrden},
        {"espacial: segundo orden sin sus combinaciones", Cambia(edificio, "   MODOCALCULO,0\r\n", "   MODOCALCULO,2\r\n"),
         {"/3D"}, sinSegundoOrden},
        {"tamaño que su tabla no tiene", Cambia(portico, "   TAMANO,10\r\n", "   TAMANO,60\r\n"), {},
         "La barra 0 tiene el tamaño 60, que no está en la tabla de perfiles 12 (IPE): sus tamaños van del 0 al 17. "
         "Elija un tamaño de la tabla."},
        {"espacial: tamaño que su tabla no tiene", Cambia(edificio, "   TAMANO,10\r\n", "   TAMANO,60\r\n"), {"/3D"},
         "La barra 0 tiene el tamaño 60, que no está en la tabla de perfiles 12 (IPE): sus tamaños van del 0 al 17. "
         "Elija un tamaño de la tabla."},
        {"un número de un megabyte",
         Cambia(portico, "   X,6\r\n", "   X," + std::string(size_t{1} << 20, '9') + "\r\n"), {},
         "clave X: el valor \"" + std::string(40, '9') + "… (1048576 caracteres)\" excede el rango de los números del "
         "programa."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        pruebas::EscribeBytes(Usuario("portico.kse"), k.modelo);
        std::vector<std::string> argumentos{"/fichero", Usuario("portico.kse").string()};
        argumentos.insert(argumentos.end(), k.argumentos.begin(), k.argumentos.end());
        const Salida s = Lignova(argumentos);
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(k.mensaje)), std::string::npos) << s.errores.substr(0, 2000);
        // A value of the file is quoted, never echoed whole.
        EXPECT_LT(s.errores.size(), 4000u);
        NadaJuntoAlFichero(k.modelo);
    }
}

// What is no file to read is named for what it is, and nothing is read from
// it (a pipe or a device would be read without end).
TEST_F(EntradaDanadaE2E, LoQueNoEsUnFicheroSeNombraPorLoQueEs) {
    const fs::path carpetaKse = programa / "usuario" / "carpeta.kse", tuberia = programa / "usuario" / "tuberia.kse";
    fs::create_directories(carpetaKse);
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    const std::pair<fs::path, const char*> casos[] = {
        {carpetaKse, "una carpeta"}, {tuberia, "una tubería"}, {"/dev/zero", "un dispositivo"}};
    for (const char* camino : {"/fichero", "/valida", "/carganorma"})
        for (const auto& [ruta, que] : casos) {
            SCOPED_TRACE(std::string(camino) + " " + ruta.string());
            const Salida s = Lignova({camino, ruta.string()});
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(s.errores.find(Utf8(ruta.string() + " es " + que + ", no un fichero: no se ha leído. Indique el "
                                          "fichero que quiere usar.")),
                      std::string::npos)
                << s.errores;
        }
}

// A value too small for any number the program holds is 0, as 1e-50 is in
// single precision; only one too large is refused (above, "1e400").
TEST_F(EntradaDanadaE2E, UnValorBajoElMinimoSeLeeComoCero) {
    const Salida cero = Calcula("portico.kse", e2e::PorticoAcero("1"));
    ASSERT_TRUE(e2e::TerminaOParaEn(cero, "MEDIPORM"));
    const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
    const std::string modelo = Cambia(e2e::PorticoAcero("1"), "   X,0\r\n", "   X,1e-400\r\n");
    const Salida s = Calcula("portico.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
    EXPECT_EQ(s.errores.find(Utf8("Dato no válido")), std::string::npos) << s.errores;
    // The same frame: the reactions as with the node at 0.
    for (int apoyo : {0, 3}) EXPECT_EQ(e2e::Reaccion(pruebas::LeeBytes(programa / "RESULTAD.20"), apoyo, 1),
                                       e2e::Reaccion(listado, apoyo, 1));
}

// A file the run cannot write in the program folder: its name and folder, why
// and what to do, never a routine's name and a code alone.
TEST_F(EntradaDanadaE2E, UnListadoQueNoSePuedeGrabarSeNombra) {
    const std::string prog = programa.string() + "/";
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"una carpeta con el nombre del listado", [&] { fs::create_directories(programa / "RESULTAD.20"); },
         "No se ha podido grabar el fichero " + prog + "RESULTAD.20: hay una carpeta con ese nombre. Quite esa carpeta "
         "o cámbiele el nombre y vuelva a calcular."},
        // /dev/full answers every write with a full disk, as a full folder does.
        {"el disco lleno", [&] { fs::create_symlink("/dev/full", programa / "RESULTAD.20"); },
         "No se ha podido grabar el fichero " + prog + "RESULTAD.20: el disco está lleno. Libere espacio en la carpeta " +
             prog + " y vuelva a calcular."},
    };
    const std::string modelo = e2e::PorticoAcero("1");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        fs::remove_all(programa / "RESULTAD.20");
        k.prepara();
        const Salida s = Calcula("portico.kse", modelo);
        fs::remove_all(programa / "RESULTAD.20");
        EXPECT_EQ(s.estado, 1) << s.Todo();
        EXPECT_NE(s.errores.find(Utf8(k.mensaje)), std::string::npos) << s.errores;
        NadaJuntoAlFichero(modelo);
    }
}

// A killed run leaves its scratch copies where it was writing them (a large
// frame's results are tens of MB): the next run removes them, and only those
// no one is writing.
TEST_F(EntradaDanadaE2E, LoQueDejaUnCalculoMuertoSeBorraEnElSiguiente) {
    const fs::path abandonados[] = {programa / "PROYEC20" / "DATOS20.RFI.~a1B2c3", programa / "TEMP" / "DATOS1.20.~Zz9Yy8",
                                    programa / "RESULTAD.20.~q7W8e9"};
    for (const fs::path& p : abandonados) pruebas::EscribeBytes(p, std::string(4096, 'x'));
    // One another program is writing still holds its lock.
    const fs::path vivo = programa / "PROYEC20" / "DATOS20.kse.~v1V2v3";
    pruebas::EscribeBytes(vivo, "escribiendo");
    const int fd = ::open(vivo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const Salida s = Calcula("portico.kse", e2e::PorticoAcero("1"));
    ::close(fd);
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
    for (const fs::path& p : abandonados) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(vivo));
}

// ---------------------------------------------------------------- one calculation at a time

using e2e::Arrancado;
using e2e::Espera;

Arrancado Arranca(const std::vector<std::string>& argumentos, const fs::path& carpeta) {
    return e2e::Arranca(LIGNOVA, argumentos, carpeta);
}

// Whether another process holds the lock of `carpeta`.
bool Bloqueada(const fs::path& fichero) {
    const int fd = ::open(fichero.c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool ocupada = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return ocupada;
}

class UnCalculoALaVez : public EntradaDanadaE2E {
protected:
    // Starts a calculation of the portal and stops it once it holds its folders.
    Arrancado ArrancaYDetiene(const fs::path& actual, const std::string& nombre) {
        pruebas::EscribeBytes(Usuario(nombre), e2e::PorticoAcero("1"));
        const char* registro = std::getenv("FERRISCA_REGISTRO");
        if (registro == nullptr) {
            ADD_FAILURE() << "sin almacén de registro propio";
            return {};
        }
        for (int intento = 0; intento < 20; ++intento) {
            const Arrancado a = Arranca({"/fichero", Usuario(nombre).string()}, actual);
            for (int i = 0; i < 20000; ++i) {
                if (Bloqueada(programa / "TEMP" / "lignova.bloqueo")) {
                    // A stopped engine must not hold the registry store's lock
                    // too, or the second engine would wait on it for ever.
                    kill(a.pid, SIGSTOP);
                    int st = 0;
                    if (waitpid(a.pid, &st, WUNTRACED) != a.pid || !WIFSTOPPED(st)) break;
                    if (!Bloqueada(fs::path(registro) += ".bloqueo")) return a;
                    kill(a.pid, SIGCONT);
                    continue;
                }
                int st = 0;
                if (waitpid(a.pid, &st, WNOHANG) == a.pid) break;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            waitpid(a.pid, nullptr, 0);
        }
        ADD_FAILURE() << "el primer cálculo nunca tuvo las carpetas";
        return {};
    }
};

TEST_F(UnCalculoALaVez, DosMotoresEnLasMismasCarpetasUnoCalculaYElOtroSeNiega) {
    const fs::path otra = carpeta / "otra_actual";
    fs::create_directories(otra);
    const Arrancado primero = ArrancaYDetiene(programa / "actual", "primero.kse");
    ASSERT_NE(primero.pid, 0);
    pruebas::EscribeBytes(Usuario("segundo.kse"), e2e::PorticoAcero("1"));
    const Salida segundo = Espera(Arranca({"/fichero", Usuario("segundo.kse").string()}, otra));
    kill(primero.pid, SIGCONT);
    const Salida s1 = Espera(primero);

    EXPECT_EQ(segundo.estado, 1) << segundo.Todo();
    EXPECT_NE(segundo.errores.find(Utf8("Otro cálculo está usando la carpeta ")), std::string::npos) << segundo.errores;
    EXPECT_NE(segundo.errores.find(fs::weakly_canonical(programa).string()), std::string::npos) << segundo.errores;
    EXPECT_FALSE(fs::exists(Usuario("segundo.RFI")));
    EXPECT_TRUE(e2e::TerminaOParaEn(s1, "MEDIPORM"));
    // The lock went with the process: the next run calculates.
    const Salida tercero = Espera(Arranca({"/fichero", Usuario("segundo.kse").string()}, otra));
    EXPECT_TRUE(e2e::TerminaOParaEn(tercero, "MEDIPORM"));
}

TEST_F(UnCalculoALaVez, UnMotorMuertoNoDejaLasCarpetasBloqueadas) {
    const Arrancado primero = ArrancaYDetiene(programa / "actual", "primero.kse");
    ASSERT_NE(primero.pid, 0);
    kill(primero.pid, SIGKILL);
    waitpid(primero.pid, nullptr, 0);
    const Salida s = Calcula("portico.kse", e2e::PorticoAcero("1"));
    EXPECT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM"));
}

TEST_F(UnCalculoALaVez, DosMotoresEnDisposicionesDistintasSobreUnFicheroUnoSeNiega) {
    // A batch run with its own layout beside another run on the same user's file.
    const Arrancado primero = ArrancaYDetiene(programa / "actual", "primero.kse");
    ASSERT_NE(primero.pid, 0);
    const fs::path otro = carpeta / "otro";
    for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "actual"}) fs::create_directories(otro / sub);
    fs::copy(programa / "TABLAS", otro / "TABLAS", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string registro = std::getenv("FERRISCA_REGISTRO");
    setenv("FERRISCA_REGISTRO", (carpeta / "registro_otro").c_str(), 1);
    pruebas_motor::GrabaDisposicionPrueba(otro.string() + "/", "20");
    const Salida segundo = Espera(Arranca({"/fichero", Usuario("primero.kse").string()}, otro / "actual"));
    setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    kill(primero.pid, SIGCONT);
    const Salida s1 = Espera(primero);
    EXPECT_EQ(segundo.estado, 1) << segundo.Todo();
    EXPECT_NE(segundo.errores.find(Utf8("Otro cálculo está usando el fichero ") +
                                   fs::weakly_canonical(Usuario("primero.kse")).string()),
              std::string::npos)
        << segundo.errores;
    EXPECT_TRUE(e2e::TerminaOParaEn(s1, "MEDIPORM"));
    // The first run's results are whole.
    EXPECT_TRUE(pruebas::LeeBytes(Usuario("primero.RFI")).ends_with("FIN\r\n"));
    EXPECT_GT(fs::file_size(Usuario("primero.sim")), 0u);
}

TEST_F(UnCalculoALaVez, DosMotoresEnDisposicionesDistintasCalculanALaVez) {
    const Arrancado primero = ArrancaYDetiene(programa / "actual", "primero.kse");
    ASSERT_NE(primero.pid, 0);
    // A second layout of folders of its own, in a registry store of its own.
    const fs::path otro = carpeta / "otro";
    for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "usuario", "actual"}) fs::create_directories(otro / sub);
    fs::copy(programa / "TABLAS", otro / "TABLAS", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string registro = std::getenv("FERRISCA_REGISTRO");
    setenv("FERRISCA_REGISTRO", (carpeta / "registro_otro").c_str(), 1);
    pruebas_motor::GrabaDisposicionPrueba(otro.string() + "/", "20");
    pruebas::EscribeBytes(otro / "usuario" / "portico.kse", e2e::PorticoAcero("1"));
    const Arrancado segundo = Arranca({"/fichero", (otro / "usuario" / "portico.kse").string()}, otro / "actual");
    setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    const Salida s2 = Espera(segundo);
    kill(primero.pid, SIGCONT);
    const Salida s1 = Espera(primero);
    EXPECT_TRUE(e2e::TerminaOParaEn(s2, "MEDIPORM"));
    EXPECT_TRUE(e2e::TerminaOParaEn(s1, "MEDIPORM"));
}

}  // namespace
