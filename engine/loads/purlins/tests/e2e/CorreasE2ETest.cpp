// The purlins on three small halls from real work files: the real engine
// imports each hall (a steel portal with its building data) and runs its chain
// until the stage it lacks; the purlin design then sizes the purlins on those
// files, and the real dispatcher runs from "IMPRCOR" on: chapter XV of the
// listing, the purlin file left as the design wrote it, and the next stage.
#include "engine/listings/EtapasListados.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/loads/purlins/IMPRCOW.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/shell/Despachador.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/tests/PresentacionGrabada.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace motor;

// Steel S275 (code 1) for the frames and the steel purlins, timber C24 (code 2); densities in kg/m³.
const std::string kMateriales =
    "MATERIAL\r\n   DESCRIPCION,Acero S275\r\n   TIPOMATERIAL,1\r\n   CODIGO,1\r\n   MODULOELASTICIDAD,2100000\r\n"
    "   LIMITEELASTICO,2750\r\n   TENSIONROTURA,4300\r\n   COEFICIENTEDILATACION,0.000012\r\n   DENSIDAD,7850\r\nFIN\r\n"
    "MATERIAL\r\n   DESCRIPCION,Madera aserrada C24\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n"
    "   MODULOELASTICIDAD,110000\r\n   LIMITEELASTICO,1000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,25\r\n   DENSIDAD,420\r\n   TMA,2\r\nFIN\r\n"
    "MATERIAL\r\n   DESCRIPCION,Madera laminada GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,3\r\n"
    "   MODULOELASTICIDAD,116000\r\n   LIMITEELASTICO,1000\r\n   RESISTENCIACARACTERISTICAFLEXION,240\r\n"
    "   RESISTENCIACARACTERISTICACORTANTE,27\r\n   DENSIDAD,420\r\n   TMA,1\r\nFIN\r\n";

// The hall's building data: series, spacing, span, limit, sag rods, spans,
// slope, hall span, altitude, cladding (t/m²), purlin material.
struct Nave {
    const char *serie, *separacion, *luz, *flecha, *tirantillas, *vanos, *angulo, *luzNave, *altitud, *cubierta,
        *material;
};
// Wind of CORREAPM: walls, A windward, A leeward, B windward, B leeward (kp/m²).
struct Viento {
    const char *paredes = "0", *a1 = "0", *a2 = "0", *b1 = "0", *b2 = "0";
};

// The eaves of a hall with its ridge at 5 m: its two slopes rise at the hall's angle.
double Paredes(const Nave& n) { return 5 - std::stod(n.luzNave) / 2 * std::tan(std::stod(n.angulo) * 0.017453292519943295); }

std::string BloquesNave(const Nave& n, const Viento& v, bool grua) {
    e2e::ModeloKSE m;
    m.Bloque("DATOS DE LA NAVE",
             {{"TIPOSECCION", n.serie}, {"SEPARACION", n.separacion}, {"LUZAPOYOS", n.luz}, {"FLECHACORREA", n.flecha},
              {"TIRANTILLAS", n.tirantillas}, {"VANOS", n.vanos}, {"ALTURACUMBRERA", "5"}, {"ANGULOFALDONES", n.angulo},
              {"ALTURAPAREDES", std::to_string(Paredes(n))}, {"LUZ", n.luzNave}, {"PESOMATERIALCUBIERTA", n.cubierta}, {"ALTITUD", n.altitud},
              {"ZONAEOLICA", "X"}, {"SITUACION", "N"}, {"HUECOS", "S"}, {"POSICION", "T"}, {"MATERIALCORREA", n.material},
              {"ZONANIEVE", "4"}, {"GRADOASPEREZA", "IV"}});
    m.Bloque("GENERACIONDATOSNAVES",
             {{"CARGAVIENTOPAREDES", v.paredes}, {"PRESIONVIENTOABARLOVENTO", v.a1}, {"SUCCIONVIENTOABARLOVENTO", v.a2},
              {"PRESIONVIENTOBBARLOVENTO", v.b1}, {"SUCCIONVIENTOBBARLOVENTO", v.b2}, {"CARGA1", "0"}, {"CARGA2", "0"},
              {"CARGA3", "0"}, {"TAMANOCORREA", "0"}, {"CPERMA", "0"}, {"PVIGA", "0"}, {"CN", "0"}});
    if (grua)
        m.Bloque("VIGACARRIL",
                 {{"NUMERO", "0"}, {"EXISTE", "1"}, {"LUZ", "5.5"}, {"POTENCIA", "5"}, {"LONGITUDVANO", n.luz},
                  {"NUMEROVANOS", n.vanos}, {"CARGAMAYOR", "3.2"}, {"CARGAMENOR", "1.1"}, {"DISTANCIARUEDAS", "2.5"},
                  {"COEFICIENTEIMPACTO", "1.25"}, {"COEFICIENTEEMPUJE", "0.1"}, {"FLECHA", "750"}, {"CLASE", "1"},
                  {"TIPO", "1"}, {"CALIDAD", "1"}, {"HIPOTESISCARGAVIGACARRIL", "5"}});
    return m.Texto();
}

// The steel hall of the worked example: IPE purlins at 1.2 m over 5 spans of 5 m,
// one sag rod, 20°, 800 m, cladding 10 kp/m²; suction on the leeward slope.
const Nave kNaveAcero{"12", "1.2", "5", "200", "1", "5", "20", "20", "800", "0.01", "1"};
// The timber hall: C24 purlins at 1 m over 4 spans of 4 m, 15°, 600 m, cladding 15 kp/m².
const Nave kNaveMadera{"23", "1", "4", "300", "0", "4", "15", "12", "600", "0.015", "2"};

// The glulam hall: GL24h purlins (series 27) at 1.2 m over 6 spans of 5 m, 15°, 20 m, zone 4 at
// 660 m, cladding 15 kp/m².
const Nave kNaveLaminada{"27", "1.2", "5", "300", "0", "6", "15", "20", "660", "0.015", "3"};

// The data check of the real run already passed: the chain starts at the purlins.
int16_t DesdeImprcor(ContextoTrabajo&, const TRADPORW::EntornoComprobacion&, std::string& siguiente) {
    siguiente = "IMPRCOR";
    return 0;
}

// The harness's portal made the hall's frame: two columns to the eaves, two
// rafters to the ridge at mid span, the hall data being those of its frame.
std::string PorticoDeLaNave(std::string modelo, const Nave& n) {
    const double L = std::stod(n.luzNave), h = Paredes(n);
    e2e::ModeloKSE m;
    const double nudos[5][3] = {{0, 0, 111}, {0, h, 0}, {L / 2, 5, 0}, {L, h, 0}, {L, 0, 111}};
    for (int i = 0; i < 5; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"},
                          {"TIPOCOACCION", std::to_string(static_cast<int>(nudos[i][2]))}});
    const int barras[4][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"},
                           {"ARTICULACION", "0"}});
    const size_t desde = modelo.find("NUDO\r\n"), hasta = modelo.find("HIPOTESISCARGA\r\n");
    modelo.replace(desde, hasta - desde, m.Texto());
    for (const auto& [de, a] : {std::pair{"   N0,3\r\n", "   N0,4\r\n"}, std::pair{"   N1,4\r\n", "   N1,5\r\n"}})
        modelo.replace(modelo.find(de), std::string(de).size(), a);
    return modelo;
}

class CorreasE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    // The real import and chain of the hall: it runs to its end or to the first stage this build lacks.
    void Importa(const Nave& n, const Viento& v, const std::string& opciones, int sistema, bool grua = false,
                 int claseServicio = 1) {
        std::string modelo = PorticoDeLaNave(e2e::PorticoAcero("1", opciones, BloquesNave(n, v, grua)), n);
        const std::string clase = "   CLASEDESERVICIO,1\r\n";
        modelo.replace(modelo.find(clase), clase.size(), "   CLASEDESERVICIO," + std::to_string(claseServicio) + "\r\n");
        const e2e::Salida s = Calcula("nave.kse", modelo, sistema);
        ASSERT_TRUE(s.estado == 0 || s.estado == e2e::kSalidaEtapaNoDisponible) << s.Todo() << Contenido();
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(20);
        c.sistemaUnidades = sistema;  // the run's unit system reaches the stages through its context
    }

    // The dispatcher from "IMPRCOR"; the chapter is what it added to the listing.
    FinCadena DesdeCorreas() {
        const fs::path listado = programa / "RESULTAD.20", marcado = programa / "RESULT20.SIM";
        const size_t antes = fs::exists(listado) ? fs::file_size(listado) : 0;
        const size_t antesMarcado = fs::exists(marcado) ? fs::file_size(marcado) : 0;
        ServiciosMotor s;
        RegistraEtapasListados(s.etapas);
        RegistraEtapasCorreas(s.etapas);
        s.TRADPORM = DesdeImprcor;
        EstadoCalculo e;
        const FinCadena f = CALCULO::Dispatch(c, e, s, p);
        capitulo = pruebas::LeeBytes(listado).substr(antes);
        capituloMarcado = pruebas::LeeBytes(marcado).substr(antesMarcado);
        return f;
    }

    std::string Correapm() const { return pruebas::LeeBytes(programa / "PROYEC20" / "CORREAPM.20"); }

    ContextoTrabajo c;
    pruebas_motor::PresentacionGrabada p{IMPRESWI::CierraImpresora};
    std::string capitulo, capituloMarcado;
};

fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "loads" / "purlins" / "tests" / "data" / nombre;
}

// LIGNOVA_REGENERA=1 writes the chapter as the reference, to be reviewed by hand.
void Compara(const std::string& nombre, const std::string& capitulo) {
    const fs::path p = Referencia(nombre);
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(p, capitulo);
    if (!fs::exists(p)) {
        ADD_FAILURE() << "Falta el capítulo revisado " << nombre << ": genérelo con LIGNOVA_REGENERA=1 y revíselo";
        return;
    }
    EXPECT_EQ(pruebas::LeeBytes(p), capitulo) << nombre;
}

std::string NoDisponible(const std::string& etapa) {
    return "La etapa " + etapa + " todav\xED" "a no est\xE1 disponible en esta versi\xF3n del motor de c\xE1lculo.";
}

}  // namespace

TEST_F(CorreasE2E, NaveDeAceroIPEEnToneladas) {
    Importa(kNaveAcero, {"40", "10", "-35", "0", "0"}, "SSSSSSSSSSSSSSNNNN", 0);
    CORREAS::CalculaCorreas(c);
    // IPE 120 (size 2 of the series by area): the IPE 100 buckles laterally under the
    // suction at the roof's edges (zone G, wind at 90°: qe = 0.45 kN/m² · ce(5 m, IV) 1.336
    // = 60.1 kp/m², cpe at 6 m² −1.481, 1.2 m of roof: −106.9 kp/m; Mx = 0.107·25·(1.5·0.1069
    // − 0.8·0.0203) = 0.386 tm against its Mb,Rd of 0.291 tm). The snow of 800 m on 20°, the wind as imported.
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    EXPECT_EQ(d.TAMANOCORREA, 2);
    EXPECT_NEAR(d.CARGA3, 75.175f, 0.01f);  // DB SE-AE zone 4 at 800 m: 0.8 kN/m² · cos 20°, 10 kp per kN
    EXPECT_EQ(d.CN, d.CARGA3);
    EXPECT_EQ(d.CARGAVIENTOPAREDES, 40);
    EXPECT_EQ(d.SUCCIONVIENTOABARLOVENTO, -35);
    const std::string correapm = Correapm();

    const FinCadena f = DesdeCorreas();
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    ASSERT_EQ(p.avisos.size(), 1u);
    EXPECT_EQ(p.avisos[0], NoDisponible("MEDIPORM"));
    EXPECT_EQ(Correapm(), correapm);  // the chapter changes no work file
    EXPECT_NE(capitulo.find("XV - 1"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("no vale"), std::string::npos) << capitulo;
    EXPECT_NE(capituloMarcado.find("<ABRE_APARTADO_14>"), std::string::npos);
    EXPECT_NE(capituloMarcado.find("<CIERRA_APARTADO_14>"), std::string::npos);
    Compara("nave_acero_t.rtd", capitulo);
}

TEST_F(CorreasE2E, NaveDeAceroIPEEnKilonewtonsYEsquema) {
    Importa(kNaveAcero, {"40", "10", "-35", "0", "0"}, "SSSSSSSSSSSSSSSNNN", 1);
    CORREAS::CalculaCorreas(c);
    const FinCadena f = DesdeCorreas();
    // Letter 15 asks for the scheme stage, which ends the chain when nothing follows it.
    EXPECT_EQ(f.salida, kSalidaCorrecta) << (p.avisos.empty() ? "" : p.avisos[0]);
    EXPECT_EQ(f.ultima, "MENU");
    EXPECT_NE(capitulo.find("kNm."), std::string::npos) << capitulo;
    Compara("nave_acero_kN.rtd", capitulo);
}

TEST_F(CorreasE2E, NaveDeMaderaC24EnToneladas) {
    Importa(kNaveMadera, {}, "SSSSSSSSSSSSSSNNNN", 0, false, 2);
    CORREAS::CalculaCorreas(c);
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    EXPECT_NEAR(d.CARGA3, 0.5 * 100 * std::cos(15 * 0.0174532925f), 0.01f);  // zone 4 at 600 m: 0.5 kN/m², 1 t = 10 kN
    const std::string correapm = Correapm();

    const FinCadena f = DesdeCorreas();
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    EXPECT_EQ(p.avisos.at(0), NoDisponible("MEDIPORM"));
    EXPECT_EQ(Correapm(), correapm);
    EXPECT_NE(capitulo.find("Madera aserrada C24"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("FUERA DE NORMA"), std::string::npos) << capitulo;
    // The square root of the shear index in the Greek style (Symbol's radical, 214); the plain listing keeps the code.
    EXPECT_NE(capituloMarcado.find("de cortante  : 1.5 x <ESTILO:4>\xD6<ESTILO:2>(("), std::string::npos) << capituloMarcado;
    EXPECT_NE(capitulo.find("de cortante  : 1.5 x \xFB(("), std::string::npos);
    Compara("nave_madera_t.rtd", capitulo);
}

TEST_F(CorreasE2E, NaveDeMaderaC24EnKilonewtons) {
    Importa(kNaveMadera, {"30", "20", "-45", "15", "-25"}, "SSSSSSSSSSSSSSNNNN", 1, false, 2);
    CORREAS::CalculaCorreas(c);
    const FinCadena f = DesdeCorreas();
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    EXPECT_NE(capitulo.find("N/mm2"), std::string::npos) << capitulo;
    Compara("nave_madera_kN.rtd", capitulo);
}

// The glulam hall in service class 1: the series' 80 × 160 bends 2.47 cm at once (5·q·L⁴/384EI
// with q = G 25.9 + S 62.7 kp/m normal to the slope: l/202); its 80 × 320 and 100 × 200 pass
// (100 × 200: u_inst = 0.010523·(25.906 + 62.698 + 0.6·W) cm, u_fin adds 0.6·u_G = 0.164 cm),
// and the lighter 100 × 200 (200 cm² against 256) is the purlin.
TEST_F(CorreasE2E, NaveDeMaderaLaminadaTomaLaMasLigeraQueCumple) {
    Importa(kNaveLaminada, {}, "SSSSSSSSSSSSSSNNNN", 0, false, 1);
    CORREAS::CalculaCorreas(c);
    DesdeCorreas();
    EXPECT_NE(capitulo.find("Madera laminada encolada 100x200"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("FUERA DE NORMA"), std::string::npos) << capitulo;
    // The final deflection is the instantaneous one and the creep of the permanent load.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(capitulo, m, std::regex("1 instant.nea +([0-9.]+) cm"))) << capitulo;
    const double inst = std::stod(m[1]);
    ASSERT_TRUE(std::regex_search(capitulo, m, std::regex("  final +([0-9.]+) cm"))) << capitulo;
    EXPECT_NEAR(std::stod(m[1]) - inst, 0.6 * 0.010523 * 25.906, 0.015);
}

// A hall whose purlins were never designed (its code loads not generated: zeros
// in the file) has them designed by the chapter, as the code loads would: IPE 120
// (the suction at the roof's edges buckles an IPE 100 laterally), the snow of zone 4 at 800 m on 20° (0.8 kN/m² · cos 20° = 0.075 t/m²), the
// cladding 10 kp/m² with the purlins' own weight; and the work file keeps that design.
// Each moment line gives the value of its own formula.
TEST_F(CorreasE2E, NaveSinCorreasCalculadasLasCalculaElCapitulo) {
    Importa(kNaveAcero, {}, "SSSSSSSSSSSSSSNNNN", 0);
    DatosCorreas antes;
    SIMPLIF::LeeCORREAS(c, antes);
    antes.CARGA1 = antes.CARGA3 = antes.CN = antes.CPERMA = antes.TAMANOCORREA = 0;  // as the file holds them
    SIMPLIF::GrabaCorreas(c, antes);
    DesdeCorreas();
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    EXPECT_EQ(d.TAMANOCORREA, 2);
    EXPECT_NEAR(d.CARGA3, 75.175f, 0.01f);
    EXPECT_GT(d.CARGA1, 10);
    EXPECT_NE(capitulo.find("NIEVE               : PESO                               0.075"), std::string::npos)
        << capitulo;
    EXPECT_NE(capitulo.find("o :120    A(cm"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("no vale"), std::string::npos) << capitulo;
    // "Mx=k x(1.35xg+cSxs+cWxw)x L²   = M tm." and "Mx=k x(0.8xg+1.5xw)x L²   =M tm.".
    for (size_t i = capitulo.find("Mx="); i != std::string::npos; i = capitulo.find("Mx=", i + 3)) {
        const std::string linea = capitulo.substr(i, capitulo.find("\r\n", i) - i);
        auto cifra = [&](size_t j) { return j < linea.size() && linea[j] >= '0' && linea[j] <= '9'; };
        std::vector<double> v;
        for (size_t j = 3; j < linea.size();) {
            if (cifra(j) || ((linea[j] == '-' || linea[j] == '.') && (cifra(j + 1) || (j + 1 < linea.size() && linea[j + 1] == '.' && cifra(j + 2))))) {
                size_t fin = j + 1;
                while (cifra(fin) || linea[fin] == '.') ++fin;
                v.push_back(std::atof(linea.substr(j, fin - j).c_str()));
                j = fin;
            } else {
                ++j;
            }
        }
        SCOPED_TRACE(linea);
        double M = 0;
        if (v.size() == 9)  // k, 1.35, g, cS, s, cW, w, L, M
            M = v[0] * (v[1] * v[2] + v[3] * v[4] + v[5] * v[6]) * v[7] * v[7];
        else if (v.size() == 7)  // k, 0.8, g, 1.5, w, L, M
            M = v[0] * (v[1] * v[2] + v[3] * v[4]) * v[5] * v[5];
        else
            ADD_FAILURE() << v.size();
        EXPECT_NEAR(v.back(), M, 0.003);
    }
}

// Letter 14 "N": no chapter, and the crane runway still follows.
TEST_F(CorreasE2E, CapituloSuprimidoConVigaCarril) {
    Importa(kNaveAcero, {}, "SSSSSSSSSSSSSNSNNN", 0, true);
    EXPECT_TRUE(fs::exists(programa / "PROYEC20" / "CDATOS5.20")) << Contenido();
    const FinCadena f = DesdeCorreas();
    EXPECT_EQ(f.salida, kSalidaNoDisponible);
    EXPECT_EQ(p.avisos.at(0), NoDisponible("GENCARVC"));
    EXPECT_EQ(capitulo, "");
    EXPECT_EQ(capituloMarcado.find("APARTADO_14"), std::string::npos);
}

// A purlin that fails is reported in the chapter, never replaced.
TEST_F(CorreasE2E, CorreaQueNoValeSeSenalaEnElCapitulo) {
    Importa(kNaveAcero, {}, "SSSSSSSSSSSSSSNNNN", 0);
    CORREAS::CalculaCorreas(c);
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    d.TAMANOCORREA = 0;  // IPE 80: 2850 > 2619 kp/cm²
    SIMPLIF::GrabaCorreas(c, d);
    const std::string correapm = Correapm();
    DesdeCorreas();
    EXPECT_NE(capitulo.find("Atención la correa no vale."), std::string::npos) << capitulo;
    EXPECT_EQ(Correapm(), correapm);
}

// Faulty stored data end the run with a Spanish message, not a division by zero.
TEST_F(CorreasE2E, DatosErroneosTerminanConMensaje) {
    Importa(kNaveAcero, {}, "SSSSSSSSSSSSSSNNNN", 0);
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    d.TAMANOCORREA = 40;
    SIMPLIF::GrabaCorreas(c, d);
    try {
        DesdeCorreas();
        ADD_FAILURE() << "Un tamaño de correa fuera de la serie debe rechazarse";
    } catch (const ErrorArranque& x) {
        EXPECT_NE(std::string(x.what()).find("tamaño de correa guardado (40)"), std::string::npos) << x.what();
    }
}
