#include "engine/comun/TRADPORW.h"
#include "engine/comun/tests/CarpetasComprobacion.h"

#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace motor {
namespace {

namespace fs = std::filesystem;

// Series 9 to 13 are double-T with sizes 0 to 5: h = 100 + 20 s mm, A = 10 + s cm², Iz = 100 + 10 s cm⁴;
// series 1 is a box of two profiles 60 mm wide each. Any other series has no table.
void SeriesPrueba(const ContextoTrabajo&, const DatosFuego&, RegistroBarra& b, CaracteristicasPerfil& cp,
                  DatosSeriePerfil& ds) {
    cp = {};
    ds = {};
    const bool conocida = (b.TIPO >= 9 && b.TIPO <= 13) || b.TIPO == 1;
    if (!conocida && b.TIPO > 0) return;
    ds.TipoSeccion = b.TIPO == 1 ? 6 : 1;
    ds.NumeroPerfiles = b.TIPO == 1 ? 2 : 1;
    for (int s = 0; s < 6; ++s) {
        const size_t i = static_cast<size_t>(s);
        cp.Area[i] = 10.0f + static_cast<float>(s);
        cp.InerciaZ[i] = 100.0f + 10.0f * static_cast<float>(s);
        ds.CantoTotal[i] = 100.0f + 20.0f * static_cast<float>(s);
        ds.AnchoAla[i] = 60;
        ds.EspesorAla[i] = 10;
        ds.EspesorAlma[i] = 6;
        ds.ClaseCompresion[i] = 1;
    }
}

struct Portico {
    DatosGenerales g;
    TablasNudos nudos;
    std::vector<RegistroBarra> barras;
    std::vector<RegistroCargaBarra> cargas;
    std::vector<FlechaNudoLibre> flechas;
    std::string materiales;
};

// A clean portal frame: two columns fixed at their feet and a beam, IPE-like series 12 size 3.
Portico PorticoLimpio() {
    Portico p;
    p.g.N0 = 3;
    p.g.N1 = 4;
    p.g.H6 = 1;
    p.g.N7 = 0;
    p.g.T7 = 1;
    p.g.NUMERODETABLADEMATERIALGENERAL = 1;
    p.g.CC6 = 1;
    p.g.CLASEDESERVICIO = 1;
    p.g.ES[3] = "SSSSSSSSSSSSNSSSSS";  // footings are not designed
    const double xyCodigo[4][3] = {{0, 0, 111}, {0, 4, 0}, {6, 4, 0}, {6, 0, 111}};
    p.nudos.coordenadas.assign(3 * 4, 0);
    p.nudos.muelles.assign(4, {});
    for (int n = 0; n < 4; ++n)
        for (int k = 0; k < 3; ++k) p.nudos.coordenadas[3 * static_cast<size_t>(n) + static_cast<size_t>(k)] = xyCodigo[n][k];
    const int extremos[3][3] = {{0, 1, 1}, {1, 2, 2}, {3, 2, 1}};
    for (int i = 0; i < 3; ++i) {
        RegistroBarra b;
        b.NUMERO = static_cast<int16_t>(i);
        b.MENOR = static_cast<int16_t>(extremos[i][0]);
        b.MAYOR = static_cast<int16_t>(extremos[i][1]);
        b.CLASE = static_cast<int16_t>(extremos[i][2]);
        b.TIPO = 12;
        b.TAMANO = 3;
        b.MATERIAL.CODIGOMATERIAL = 1;
        p.barras.push_back(b);
    }
    RegistroCargaBarra q;
    q.BARRA = 1;
    q.TIPO = 1;
    q.HIPOTESIS = 1;
    q.INTENSIDAD = 2;
    p.cargas.push_back(q);
    p.materiales = "MATERIAL\r\nDESCRIPCION,S275\r\nCODIGO,1\r\nTIPOMATERIAL,1\r\nMODULOELASTICIDAD,2100000\r\nLIMITEELASTICO,2750\r\nTENSIONROTURA,4300\r\nFIN\r\n";
    return p;
}

class ComprobacionPlana : public ::testing::Test {
protected:
    ContextoTrabajo c;
    TRADPORW::EntornoComprobacion en;
    std::vector<std::string> avisos;

    void SetUp() override {
        pruebas_comprobacion::PreparaCarpetas(c);
        en.FORTAPOM = SeriesPrueba;
        en.datoErroneo = [this](const std::string& t) { avisos.push_back(t); };
    }

    // Writes the frame's work files, runs the check and returns the error file's lines.
    std::vector<std::string> Comprueba(const Portico& p, int16_t* resultado = nullptr) {
        for (const auto& e : fs::directory_iterator(c.carpetaProyecto)) fs::remove(e.path());
        avisos.clear();
        c.generales = p.g;
        COMMESUP::GrabaDatos1(c);
        FERRISWIN::Grabanudos1(c, p.nudos);
        for (size_t i = 0; i < p.barras.size(); ++i) COMMESUP::Grababarra(c, static_cast<int16_t>(i), p.barras[i]);
        pruebas_comprobacion::EscribeCargas(c, p.cargas);
        TablaCombinaciones t;
        t.COEFICIENTES[0][0] = 1.35f;
        COMMESUP::Grabacombi1(c, 1, t);
        SIMPLIF::TablaHipotesis h{};
        h[1] = {1, 1, 1, "Permanente"};
        SIMPLIF::GrabaHipote(c, h);
        COMUNPOM::GrabaFlechasNudosLibres(c, static_cast<int>(p.flechas.size()), p.flechas);
        pruebas::EscribeBytes(c.carpetaTablas + FicheroMateriales(), p.materiales);

        std::string siguiente;
        const int16_t r = TRADPORW::TRADPORM(c, en, siguiente);
        EXPECT_EQ(siguiente, "LISPORM1");
        if (resultado) *resultado = r;
        const std::vector<std::string> lineas = pruebas_comprobacion::LineasErrores(c);
        if (!lineas.empty()) {
            EXPECT_EQ(r, -1);
        }
        return lineas;
    }
    RegistroBarra Barra(int i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        return b;
    }
};

TEST_F(ComprobacionPlana, ModeloLimpioNoDejaFicheroDeErrores) {
    pruebas::EscribeBytes(c.carpetaTrabajo + kFicheroErroresTradpor, "de una comprobacion anterior\r\n");
    int16_t r = 9;
    EXPECT_TRUE(Comprueba(PorticoLimpio(), &r).empty());
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(fs::exists(c.carpetaTrabajo + kFicheroErroresTradpor));
    // The bars leave with their geometry, properties and material completed.
    const RegistroBarra viga = Barra(1);
    EXPECT_DOUBLE_EQ(viga.LONGITUD, 6);
    EXPECT_DOUBLE_EQ(viga.COSENO, -1);
    EXPECT_FLOAT_EQ(viga.AREA, 13);
    EXPECT_FLOAT_EQ(viga.INERCIA, 130);
    EXPECT_EQ(viga.PREFI, 100);
    EXPECT_FLOAT_EQ(viga.MATERIAL.MODULOELASTICIDAD, 2100000);
    COMMESUP::LEEDATOS1(c);
    EXPECT_EQ(c.generales.CC6, 1);
    EXPECT_FLOAT_EQ(c.generales.DD[7], 11);
}

// One fixture per group of findings: the exact lines of the error file.
// The findings are a work file: within a calculation the store holds them
// (a list of an earlier run on disk does not show through) and they reach the
// disk with the other work files; the messages file starts anew the same way.
TEST_F(ComprobacionPlana, HallazgosYMensajesPorElAlmacen) {
    const fs::path lista = c.Ruta(FicheroTrabajo::ERRORESTRADPOR), mensajes = c.Ruta(FicheroTrabajo::MENSAJEINTERNET);
    Portico p = PorticoLimpio();
    p.barras[2].MATERIAL.CODIGOMATERIAL = 7;
    for (const bool hallazgo : {true, false}) {
        SCOPED_TRACE(hallazgo);
        Portico q = hallazgo ? p : PorticoLimpio();
        pruebas::EscribeBytes(lista, "de una comprobacion anterior\r\n");
        pruebas::EscribeBytes(mensajes, "\"mensaje anterior\"\r\n");
        AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo, c.carpetaProyecto});
        Comprueba(q);
        std::string enAlmacen;
        EXPECT_EQ(AlmacenTrabajo::LeeEntero(lista, enAlmacen), hallazgo ? 0 : ENOENT);
        EXPECT_EQ(enAlmacen, hallazgo ? " Para la barra: 2 No esta definido el material.\r\n" : "");
        std::string mensajesEnAlmacen = "?";
        EXPECT_EQ(AlmacenTrabajo::LeeEntero(mensajes, mensajesEnAlmacen), 0);
        EXPECT_EQ(mensajesEnAlmacen, "");
        // Held, not yet written: the disk keeps what it had until the store writes it out.
        if (hallazgo) {
            EXPECT_EQ(pruebas::LeeBytes(lista), "de una comprobacion anterior\r\n");
        }
        EXPECT_EQ(pruebas::LeeBytes(mensajes), "\"mensaje anterior\"\r\n");
        almacen.Termina();
        EXPECT_EQ(fs::exists(lista), hallazgo);
        if (hallazgo) {
            EXPECT_EQ(pruebas::LeeBytes(lista), enAlmacen);
        }
        EXPECT_EQ(pruebas::LeeBytes(mensajes), "");
    }
}

TEST_F(ComprobacionPlana, HallazgosPorGrupo) {
    struct Caso {
        const char* grupo;
        std::function<void(Portico&)> cambia;
        std::vector<std::string> lineas;
    };
    const std::vector<Caso> casos = {
        {"coacciones", [](Portico& p) { p.nudos.coordenadas[2] = 993; p.nudos.coordenadas[11] = 120; },
         {"La coacción del nudo 0 es errónea. Revísela", "La coacción del nudo 0 es errónea. Revísela",
          "La coacción del nudo 0 es errónea. Revísela"}},
        {"material", [](Portico& p) { p.barras[2].MATERIAL.CODIGOMATERIAL = 7; },
         {" Para la barra: 2 No esta definido el material."}},
        {"material general", [](Portico& p) { p.g.NUMERODETABLADEMATERIALGENERAL = 5; },
         {"El material general de la estructura (NUMERODETABLADEMATERIALGENERAL 5) no está en la biblioteca de "
          "materiales " + c.carpetaTablas + "MATERIAL.DAT. Elija un material de la biblioteca o añádalo a ella."}},
        {"tabla", [](Portico& p) { p.barras[0].TIPO = 40; },
         {"No está la tabla de perfiles 40 que usa la barra 0 en la carpeta de tablas " + c.carpetaTablas +
          ". Elija otra tabla para la barra o instale esa."}},
        {"longitud nula",
         [](Portico& p) { p.nudos.coordenadas[6] = 0; p.nudos.coordenadas[7] = 4; },
         {"LA BARRA: 1 ES DE LONGITUD NULA.CORRIJALA"}},
        {"nudos",
         [](Portico& p) { p.barras[1].MAYOR = 9; },
         {"EL NUDO= 9DE LA BARRA: 1 ES SUPERIOR AL TOPE ESPECIFICADO.CORRIJALO."}},
        {"clase", [](Portico& p) { p.barras[0].CLASE = 6; }, {" NO HA DEFINIDO CORRECTAMENTE LA CLASE DE LA BARRA: 0.CORRIJALO."}},
        {"refuerzo",
         [](Portico& p) { p.barras[1].TIPO = 10; p.barras[1].TIREFI = 1; },
         {"El refuerzo de la la barra: 1no es compatible con el tipo de secci\xA2n.C\xA0mbielo"}},
        {"seccion variable",
         [](Portico& p) { p.barras[1].TIREFI = 3; p.barras[1].TIREFD = 3; },
         {" La barra: 1 que es de sección variable está mal definida por poner el valor 3 para sus dos extremos y "
          "sólo corresponde al extremo de mayor sección , para el otro es 0.    Corrijalo",
          "Para la Barra 1 no ha definido correctamente la relación HMax/HMin"}},
        {"madera sin dimensiones",
         [](Portico& p) { p.barras[2].TIPO = 0; },
         {"La barra : 2 no tiene definida sus dimensiones. Cámbielo"}},
        {"separacion de perfiles",
         [](Portico& p) { p.barras[1].TIPO = 1; p.barras[1].SEPPERF = 100; },
         {" NO HA DEFINIDO TODAS LAS DIMENSIONES DE LAS PRESILLAS DE LA BARRA: 1.CORRIJALO.",
          " Para la barra: 1  ha adoptado una separación total de perfiles inferior a la suma de las         "
          "longitudes de las alas.Corrijalo."}},
        {"cargas",
         [](Portico& p) {
             RegistroCargaBarra q = p.cargas[0];
             q.HIPOTESIS = 25;
             p.cargas.push_back(q);
             q.HIPOTESIS = 1;
             q.BARRA = 8;
             p.cargas.push_back(q);
             q.BARRA = 0;
             q.TIPO = 2;
             q.DISTANCIA = 3;
             q.LAP = 2;
             p.cargas.push_back(q);
             q.LAP = 0;
             q.DISTANCIA = 1;
             p.cargas.push_back(q);
             p.g.N7 = 4;
         },
         {" La carga cuya intensidad : 2 que afecta a la barra: 1 corresponde a la hipotesis 25 lo cual no es posible. Revisela.",
          " La carga de intensidad : 2 en la hipótesis  1 que afecta a barra: 8 no es posible, ya que supera al número "
          "total de barras. Revísela.",
          " La longitud de aplicación de la carga de intensidad : 2 en la hipótesis  1 que afecta a la barra: 0 es "
          "superior a la longitud de la barra, lo que no es posible. Revísela.",
          " La longitud de aplicación de la carga de intensidad : 2 en la hipótesis  1 que afecta a la barra: 0 es 0, lo "
          "que no es posible, según el tipo de cargas. Revísela."}},
        {"flechas",
         [](Portico& p) {
             FlechaNudoLibre f;
             f.NUDO = 7;
             f.MENOR = 0;
             f.MAYOR = 9;
             f.BARRA = 3;
             f.DESPLAZAMIENTO = 1;
             p.flechas.push_back(f);
         },
         {"La numeración del nudo libre para el cálculo flechas no es correcta para el nudo 7. Revísela",
          "La numeración de los nudos de referencia para el cálculo flechas no es correcta para el nudo 7. Revísela",
          "La numeración de la barra para el cálculo flechas no es correcta para el nudo 7. Revísela"}},
        {"servicio y temperatura", [](Portico& p) { p.g.CLASEDESERVICIO = 0; }, {"No ha definido la clase de servicio. Revísela."}},
        {"pandeo",
         [](Portico& p) {
             p.g.Y24 = 1;
             p.barras[0].ELIGEPANDEOY = 1;
             p.barras[2].ELIGEPANDEOZ = 1;
             p.barras[1].ARTICULACION = 3;
         },
         {"Para la barra :  0 el programa no puede elegir el pandeo en sentido transversal.",
          "Para el pilar: 2 no se han definido sus coeficientes de pandeo en el plano de la estructura.  "}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.grupo);
        Portico p = PorticoLimpio();
        k.cambia(p);
        EXPECT_EQ(Comprueba(p), k.lineas);
    }
}

// The structure file asks the program to choose the buckling across the plane (the
// bar records keep it off): a column is refused whether or not the program chooses
// in the plane; a beam keeps the choice for the check, with β = 1, and a brace
// takes β = 1 between its nodes, in place of the factors left behind.
TEST_F(ComprobacionPlana, PandeoTransversalPedidoPorElFichero) {
    Portico p = PorticoLimpio();
    c.pandeoTransversalPedido = {0};
    EXPECT_EQ(Comprueba(p), (std::vector<std::string>{
                                "Para la barra :  0 el programa no puede elegir el pandeo en sentido transversal."}));

    p.barras[1].PEY = 2;
    p.barras[2].CLASE = 3;
    c.pandeoTransversalPedido = {1, 2};
    EXPECT_TRUE(Comprueba(p).empty());
    EXPECT_NE(Barra(1).ELIGEPANDEOY, 0);
    EXPECT_FLOAT_EQ(Barra(1).PEY, 1);
    EXPECT_EQ(Barra(2).ELIGEPANDEOY, 0);
    EXPECT_FLOAT_EQ(Barra(2).PEY, 1);
    EXPECT_FLOAT_EQ(Barra(0).PEY, 0);  // a bar that did not ask keeps its factor
}

TEST_F(ComprobacionPlana, DuracionYCategoriaVanALaCajaDeDatos) {
    Portico p = PorticoLimpio();
    Comprueba(p);
    EXPECT_TRUE(avisos.empty());
    // Load case 1 without category nor duration: two boxes and no line.
    c.generales = p.g;
    SIMPLIF::TablaHipotesis h{};
    h[1].VALOR = 1;
    SIMPLIF::GrabaHipote(c, h);
    int16_t r = 0;
    TRADPORW::CompruebaDuracionCargas(c, en, r);
    EXPECT_EQ(r, -1);
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0], "Para la hipótesis 1 no está definida la categoría de las cargas. Pulse el botón de duración "
                         "de las cargas en el cuadro de Hipótesis de Carga");
    // Without any record of its own the case has no category to set: the combination that uses it names it.
    avisos.clear();
    TablaCombinaciones t;
    t.COEFICIENTES[0][0] = 1.35f;
    t.COEFICIENTES[2][0] = 1.5f;
    COMMESUP::Grabacombi1(c, 1, t);
    SIMPLIF::TablaHipotesis soloLaPrimera{};
    soloLaPrimera[1].DURACION = 1;
    soloLaPrimera[1].CATEGORIA = 1;
    SIMPLIF::GrabaHipote(c, soloLaPrimera);
    r = 0;
    TRADPORW::CompruebaDuracionCargas(c, en, r);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(avisos, std::vector<std::string>{"La combinación 1 usa la hipótesis 3, que no está definida: el fichero no "
                                               "tiene el registro HIPOTESISCARGA con NUMERO 3. Defina esa hipótesis o "
                                               "quítela de la combinación."});
}

TEST_F(ComprobacionPlana, HallazgoTempranoNoCambiaLaTablaDeLasBarrasSiguientes) {
    // Bar 0 has no table; bars 1 and 2 still get their own properties and no finding.
    Portico p = PorticoLimpio();
    p.barras[0].TIPO = 40;
    EXPECT_EQ(Comprueba(p).size(), 1u);
    EXPECT_FLOAT_EQ(Barra(1).AREA, 13);
    EXPECT_FLOAT_EQ(Barra(2).AREA, 13);
}

TEST_F(ComprobacionPlana, NudosEnElOrigenYArticulaciones) {
    Portico p = PorticoLimpio();
    // A node without bars at the origin: it gets the code 111; with two of them, two lines.
    p.g.N1 = 6;
    p.nudos.coordenadas.resize(18, 0);
    p.nudos.muelles.resize(6);
    p.nudos.coordenadas[0] = 1;  // node 0 leaves the origin
    EXPECT_EQ(Comprueba(p), (std::vector<std::string>{"Los Nudos:   4 tienen coordenadas nulas. Revíselos.",
                                                      "Los Nudos:   5 tienen coordenadas nulas. Revíselos."}));

    // Three bars hinged at one unsupported node: the last in bar order keeps its end rigid.
    p = PorticoLimpio();
    p.g.N0 = 4;
    p.g.N1 = 5;
    p.nudos.coordenadas.insert(p.nudos.coordenadas.end(), {3, 8, 0});
    p.nudos.muelles.resize(5);
    RegistroBarra tirante = p.barras[1];
    tirante.MENOR = 4;
    tirante.MAYOR = 1;
    p.barras.push_back(tirante);
    p.barras[0].ARTICULACION = 2;  // hinged at node 1 (its MAYOR)
    p.barras[1].ARTICULACION = 1;  // hinged at node 1 (its MENOR)
    p.barras[3].ARTICULACION = 2;  // hinged at node 1 (its MAYOR)
    EXPECT_TRUE(Comprueba(p).empty());
    EXPECT_FLOAT_EQ(Barra(0).ARTICULACION, 2);
    EXPECT_FLOAT_EQ(Barra(1).ARTICULACION, 1);
    EXPECT_FLOAT_EQ(Barra(3).ARTICULACION, 0);  // the last of them loses its hinge at node 1
}

TEST_F(ComprobacionPlana, TamanoYRefuerzos) {
    // Design mode 2 without a fixed size: the bar leaves with size 0 and its properties.
    Portico p = PorticoLimpio();
    p.g.CC6 = 2;
    EXPECT_TRUE(Comprueba(p).empty());
    EXPECT_EQ(Barra(0).TAMANO, 0);
    EXPECT_FLOAT_EQ(Barra(0).AREA, 10);

    // A haunch 3 at the start, depth ratio 2, table depth 160 mm at mid-length:
    // hmin = 10.67 cm, the start station (k = 3) at 17/20 of the way to 21.33 cm.
    p = PorticoLimpio();
    p.barras[1].TIREFI = 3;
    p.barras[1].RELACIONHMAXHMIN = 2;
    EXPECT_TRUE(Comprueba(p).empty());
    const RegistroBarra b = Barra(1);
    const float hmin = 16.0f * 6 / (6 + 3), hmax = 2 * hmin;
    auto I = [&](float d) { return 6 * 1.0f * (d - 1) * (d - 1) / 2 + 0.6f * std::pow(d - 2, 3.0f) / 12; };
    auto A = [&](float d) { return 2 * 6 * 1.0f + 0.6f * (d - 2); };
    const float d3 = 17 * (hmax - hmin) / 20 + hmin, d10 = 10 * (hmax - hmin) / 20 + hmin;
    EXPECT_EQ(TRADPORW::RefuerzoInicio(b).longitud, 30);
    EXPECT_EQ(TRADPORW::RefuerzoInicio(b).inercia, static_cast<int16_t>(100 * I(d3) / I(d10)));
    EXPECT_EQ(TRADPORW::RefuerzoInicio(b).area, static_cast<int16_t>(100 * A(d3) / A(d10)));

    // With a finding the fixed ratios of a variable section stay.
    p.barras[0].CLASE = 0;
    EXPECT_EQ(Comprueba(p).size(), 1u);
    EXPECT_EQ(TRADPORW::RefuerzoInicio(Barra(1)).inercia, 225);
    EXPECT_EQ(TRADPORW::RefuerzoFin(Barra(1)).area, 80);

    // Cover plates 120 x 10 mm over 600 mm at the start: I = I0 + a·t·(h + t)²/2.
    p = PorticoLimpio();
    p.barras[1].TIREFI = 1;
    p.barras[1].LPLATABI = 600;
    p.barras[1].APLATABI = 120;
    p.barras[1].EPLATABI = 10;
    EXPECT_TRUE(Comprueba(p).empty());
    const TRADPORW::RelacionesRefuerzo r = TRADPORW::RefuerzoInicio(Barra(1));
    EXPECT_EQ(r.longitud, 10);
    EXPECT_EQ(r.inercia, static_cast<int16_t>(100 * (130 + 12 * 1 * 17 * 17 / 2.0f) / 130));
    EXPECT_EQ(r.area, static_cast<int16_t>(100 * (13 + 2 * 12 * 1) / 13.0f));
    EXPECT_EQ(TRADPORW::RefuerzoFin(Barra(1)).inercia, 0);
}

TEST(CodigosApoyo, PlanoYEspacial) {
    TablasNudos t;
    t.coordenadas = {0, 0, 110, 0, 0, 1, 0, 0, 0};
    t.muelles.assign(3, {});
    t.muelles[2][5] = 0.5f;  // an imposed rotation restrains it
    EXPECT_EQ(TRADPORW::DaCodigoApoyoNudo(0, t), 110);
    EXPECT_EQ(TRADPORW::DaCodigoApoyoNudo(1, t), 1);
    EXPECT_EQ(TRADPORW::DaCodigoApoyoNudo(2, t), 1);
    TablasNudos e;
    e.coordenadas = {0, 0, 0, 111001, 0, 0, 0, 10};
    e.muelles.assign(2, {});
    e.muelles[1][0] = 1;
    EXPECT_EQ(TRADPORW::DaCodigoApoyoNudoEspacial(0, e), 111001);
    EXPECT_EQ(TRADPORW::DaCodigoApoyoNudoEspacial(1, e), 100010);
    const TRADPORW::ArticulacionEspacial a = TRADPORW::DaArticulacionBarraEspacial(TRADPORW::CodigoArticulacionEspacial(111, 11));
    EXPECT_EQ(a.inicio, 111);
    EXPECT_EQ(a.fin, 11);
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

class DatosDiseno : public ::testing::Test {
protected:
    ContextoTrabajo c;
    void SetUp() override {
        pruebas_comprobacion::PreparaCarpetas(c);
        c.generales = PorticoLimpio().g;
    }
    std::vector<std::string> Ejecuta(const std::function<void(int16_t&, TRADPORW::FicheroErrores&)>& comprobacion,
                                     int16_t* resultado = nullptr) {
        int16_t r = 0;
        {
            TRADPORW::FicheroErrores f(c);
            comprobacion(r, f);
            f.Cierra();
        }
        if (resultado) *resultado = r;
        return pruebas_comprobacion::LineasErrores(c);
    }
};

TEST_F(DatosDiseno, ValoresDeZapatas) {
    COMMESUP::TextosZapata z;
    for (auto& t : z) t = "0";
    COMMESUP::GrabaZapata(c, z);
    RegistroPlacaZapata placa;
    placa.NUDO = 3;
    placa.OPCIONPLACAZAPATA = 1;
    std::vector<RegistroPlacaZapata> placas{placa};
    COMMESUP::GrabaDatosPLACAZAPATA(c, 1, placas);
    auto zapatas = [this](int16_t& r, TRADPORW::FicheroErrores& f) { TRADPORW::TradporZapatas(c, r, f); };
    // Footings not designed: nothing is tested.
    EXPECT_TRUE(Ejecuta(zapatas).empty());
    c.generales.ES[3] = "SSSSSSSSSSSSSSSSSS";
    const std::vector<std::string> lineas = Ejecuta(zapatas);
    ASSERT_EQ(lineas.size(), 11u);
    EXPECT_EQ(lineas[0], " El número de anclajes principales de la zapata en el nudo 3 es cero. Revíselo.");
    EXPECT_EQ(lineas[1], " La resistencia asignada al hórmigon de la zapata es cero. Revisela.");
    EXPECT_EQ(lineas[6], "El coeficiente de rozamiento zapata-terreno es cero. Reviselo");
    EXPECT_EQ(lineas[10], " Alguno de los precios es cero. Reviselos.");
}

TEST_F(DatosDiseno, ZapatasPorApoyoYBarraPatron) {
    Portico p = PorticoLimpio();
    c.generales = p.g;
    FERRISWIN::Grabanudos1(c, p.nudos);
    for (size_t i = 0; i < p.barras.size(); ++i) COMMESUP::Grababarra(c, static_cast<int16_t>(i), p.barras[i]);
    std::vector<RegistroPlacaZapata> placas(3);
    for (RegistroPlacaZapata& pl : placas) pl.OPCIONPLACAZAPATA = 1;
    placas[0].NUDO = 0;
    placas[0].BARRAPATRON = 2;  // one bar at node 0: corrected silently
    placas[1].NUDO = 3;
    placas[1].BARRAPATRON = 2;
    placas[1].GRUPOPLACA = 1;
    placas[2].NUDO = 1;  // a node with no support and two bars, neither of them the reference
    placas[2].BARRAPATRON = 2;
    placas[2].OPCIONPLACAZAPATA = 2;
    placas[2].RELACIONLARGOANCHOZAPATA = 0.5f;
    COMMESUP::GrabaDatosPLACAZAPATA(c, 3, placas);
    int16_t r = 0;
    const std::vector<std::string> lineas =
        Ejecuta([this](int16_t& res, TRADPORW::FicheroErrores& f) { TRADPORW::TradporZapatas2(c, res, f); }, &r);
    EXPECT_EQ(lineas, (std::vector<std::string>{
                          "El nudo 1 no tiene bien definido el tipo de coacción. Revíselo.",
                          "La relacion Largo/Ancho en la zapata del nudo 1 es menor que 1. Revísela",
                          "La zapata del nudo 1 no tiene correctamente la barra patrón.",
                      }));
    EXPECT_EQ(r, -1);
    const std::vector<RegistroPlacaZapata> leidas = COMMESUP::LeeDatosPlacaZapata(c);
    EXPECT_FLOAT_EQ(leidas[0].BARRAPATRON, 0);

    // A grouped pinned footing is a warning: a line but no error.
    p.nudos.coordenadas[3 * 3 + 2] = 110;
    FERRISWIN::Grabanudos1(c, p.nudos);
    placas.resize(2);
    COMMESUP::GrabaDatosPLACAZAPATA(c, 2, placas);
    r = 0;
    EXPECT_EQ(Ejecuta([this](int16_t& res, TRADPORW::FicheroErrores& f) { TRADPORW::TradporZapatas2(c, res, f); }, &r),
              (std::vector<std::string>{"La zapata del nudo 3 está articulada y agrupada. Dicho agrupamiento sólo afecta a la zapata"}));
    EXPECT_EQ(r, 0);
}

TEST_F(DatosDiseno, TemperaturaYClaseDeServicio) {
    RegistroTemperatura t{20, 0};
    FERRISWIN::GrabaTEMPER(c, t);
    c.generales.CLASEDESERVICIO = 0;
    EXPECT_EQ(Ejecuta([this](int16_t& r, TRADPORW::FicheroErrores& f) {
                  TRADPORW::ErrTradporTemperatura(c, r, f);
                  TRADPORW::TradporLignova(c, r, f);
              }),
              (std::vector<std::string>{"La hipótesis de variación uniforme de temperatura no está definida. Revísela",
                                        "No ha definido la clase de servicio. Revísela."}));
}

TEST_F(DatosDiseno, PlacaEspacialArticulada) {
    // A vertical column over a support restrained only in rotation about z (r = 1).
    c.espacial = true;
    c.generales.N0 = 1;
    c.generales.N1 = 2;
    TablasNudos t;
    t.coordenadas = {0, 0, 0, 111001, 0, 3, 0, 0};
    t.muelles.assign(2, {});
    RegistroBarra b;
    b.MENOR = 0;
    b.MAYOR = 1;
    b.SENO = -1;
    RegistroPlacaZapata placa;
    struct Caso {
        float beta;
        bool articulada, consistente;
        std::string mensaje;
    };
    const Caso casos[] = {
        {0, false, false, "La barra patrón número 0 no está articulada en su eje z. Corríjalo."},
        {90, true, true, ""},
    };
    for (const Caso& k : casos) {
        b.BETA = k.beta;
        COMMESUP::Grababarra(c, 0, b);
        bool consistente = true;
        std::string mensaje;
        EXPECT_EQ(TRADPORW::DaArticulacionPlacaZapata(c, placa, t, consistente, mensaje), k.articulada) << k.beta;
        EXPECT_EQ(consistente, k.consistente) << k.beta;
        EXPECT_EQ(mensaje, k.mensaje) << k.beta;
    }
}

// Each plain series is built once and serves every bar of it; a compound
// arrangement, a timber pairing and a solid section depend on the bar and
// are built for each. Every bar gets what the builder gives it.
int construidas = 0;
void SeriesContadas(const ContextoTrabajo& c, const DatosFuego& f, RegistroBarra& b, CaracteristicasPerfil& cp,
                    DatosSeriePerfil& ds) {
    ++construidas;
    SeriesPrueba(c, f, b, cp, ds);
    if (b.TIPO == 1) ds.Compuesta = -1;
    cp.Area[0] += static_cast<float>(b.SEPPERF + b.PIEZADOBLEMADERA) + b.ANCHO;  // what a bar of its own changes
}

// Every bar gets the tables its own construction gives, whatever the bar before it.
TEST(TablasDeBarras, CadaBarraTomaLasTablasQueLeDaSuConstruccion) {
    ContextoTrabajo c;
    struct Caso {
        int16_t tipo;
        int16_t sepperf;
        int32_t pareja;
        float ancho;
    };
    const Caso casos[] = {
        {12, 0, 0, 0},   {9, 0, 0, 0},    {12, 40, 0, 0},  {9, 0, 0, 0},  // plain series
        {1, 100, 0, 0},  {1, 200, 0, 0},                                  // compound
        {12, 0, 1, 0},   {12, 0, 2, 0},                                   // timber pairing
        {0, 0, 0, 120},  {0, 0, 0, 160},  {12, 0, 0, 0},                  // solid, then a series again
    };
    construidas = 0;
    TRADPORW::TablasDeBarras tablas(SeriesContadas);
    for (size_t k = 0; k < std::size(casos); ++k) {
        RegistroBarra b;
        b.TIPO = casos[k].tipo;
        b.SEPPERF = casos[k].sepperf;
        b.PIEZADOBLEMADERA = casos[k].pareja;
        b.ANCHO = casos[k].ancho;
        RegistroBarra propia = b;
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        const int antes = construidas;
        SeriesContadas(c, DatosFuego{}, propia, cp, ds);
        construidas = antes;
        const TRADPORW::TablasDeBarras::Tablas& t = tablas.De(c, DatosFuego{}, b);
        EXPECT_EQ(construidas, static_cast<int>(k) + 1) << k;
        EXPECT_EQ(t.cp.Area[0], cp.Area[0]) << k;
        EXPECT_EQ(t.cp.InerciaZ[3], cp.InerciaZ[3]) << k;
        EXPECT_EQ(t.ds.CantoTotal[5], ds.CantoTotal[5]) << k;
        EXPECT_EQ(t.ds.Compuesta, ds.Compuesta) << k;
    }
}

}  // namespace
}  // namespace motor
