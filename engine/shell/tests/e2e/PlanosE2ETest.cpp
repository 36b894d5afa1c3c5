// The roof and foundation plans end to end: the real engine reads PORTICOS
// and the three frame models of a hall in project 20, writes the DXF plan and
// deletes the imported work files; the plan is read back by ezdxf and GDAL
// (engine/listings/tests/lee_plano.py, run with Debian's python3).
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/HuellaFichero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;

// A pitched portal: span 20 m, eaves 6 m, ridge 7.5 m, IPE 300 throughout
// (size 10 of series 12), fixed bases with footings 2.0 × 1.6 m and plates 450 × 300 mm.
std::string Portico(int numero) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico " + std::to_string(numero)}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "4"}, {"N1", "5"}, {"H6", "1"},
                          {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}});
    const char* nudos[5][3] = {{"0", "0", "111"}, {"0", "6", "0"}, {"10", "7.5", "0"}, {"20", "6", "0"}, {"20", "0", "111"}};
    for (int i = 0; i < 5; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", nudos[i][0]}, {"Y", nudos[i][1]}, {"Z", "0"},
                          {"TIPOCOACCION", nudos[i][2]}});
    const int barras[4][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}, {3, 4, 1}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "12"}, {"TAMANO", "10"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    for (const char* n : {"0", "4"})
        m.Bloque("ZAPATA", {{"NUDO", n}, {"LZX", "2"}, {"LZY", "1.6"}, {"HZ", "0.8"}, {"BPOPLACA", "300"},
                            {"HPOPLACA", "450"}, {"EPOPLACA", "20"}});
    return m.Texto();
}

class PlanosE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
        pruebas::EscribeBytes(programa / "TABLAS" / "BRISVAN.CFG",
                              "0.25,1,1,1,1,1,\"PLANTA\",\"RAYADO\",\"TEXTOS\",\"TN\",\"TB\",\"COTAS\",\"0\"\r\n");
    }
    fs::path Proyecto() const { return programa / "PROYEC20"; }
    // Four frames 5 m apart, purlins every 1.25 m, a tie beam 40 cm wide. As
    // the main window's dialog writes it: the models first, then PORTICOS
    // with each model's size, mark and the user's name of the frame.
    void EscribeNave(bool conModelos = true) {
        std::string porticos = "18,19,20,4,5\r\n12,3,1.25\r\n40\r\n";
        pruebas::EscribeBytes(Proyecto() / "TITULO", "Nave de ensayo\r\n");
        const char* nombres[] = {"hastial", "tipo", "hastial final"};
        for (int n : {18, 19, 20}) {
            const std::string kse = Portico(n);
            if (conModelos) pruebas::EscribeBytes(Proyecto() / ("DATOS" + std::to_string(n) + ".kse"), kse);
            porticos += "MODELO," + std::to_string(n) + "," + std::to_string(kse.size()) + "," +
                        std::to_string(plataforma::HuellaContenido(kse)) + "," + nombres[n - 18] + "\r\n";
        }
        pruebas::EscribeBytes(Proyecto() / "PORTICOS", porticos);
    }
    void LeeDeVuelta(const fs::path& dxf, const char* clase) {
        const fs::path guion = fs::path(FUENTES_LIGNOVA) / "engine" / "listings" / "tests" / "lee_plano.py";
        const e2e::Salida s =
            e2e::Ejecuta("/usr/bin/python3", {guion.string(), dxf.string(), clase, "PLANTA", "TEXTOS", "COTAS"}, carpeta);
        EXPECT_EQ(s.estado, 0) << s.Todo();
        // A careful reader mends nothing in it either.
        const fs::path recupera = fs::path(FUENTES_LIGNOVA) / "cad" / "core" / "files" / "tests" / "recupera_dxf.py";
        const e2e::Salida r = e2e::Ejecuta("/usr/bin/python3", {recupera.string(), dxf.string()}, carpeta);
        EXPECT_EQ(r.estado, 0) << r.Todo();
    }
    // No work file of the three models is left in the project folder.
    void SinFicherosDeTrabajo() {
        for (const auto& e : fs::directory_iterator(Proyecto())) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "PORTICOS" || n == "TITULO" || n.ends_with(".kse") || n.starts_with("DISP") ||
                        n == "lignova.bloqueo")
                << "queda " << n;
        }
    }
};

// The two plans: the engine's switch, the file the user names, the plan's kind for the reader.
struct Plano {
    const char* orden;
    const char* fichero;
    const char* clase;
};
constexpr Plano kPlanos[] = {{"/plantacubierta", "nave-Cubierta.dxf", "cubierta"},
                             {"/plantacimentacion", "nave-Cimentacion.dxf", "cimentacion"}};

TEST_F(PlanosE2E, PlantasDeCubiertaYDeCimentacion) {
    for (const Plano& p : kPlanos) {
        SCOPED_TRACE(p.orden);
        EscribeNave();
        const fs::path dxf = Usuario(p.fichero);
        const e2e::Salida s = Lignova({p.orden, dxf.string()});
        ASSERT_EQ(s.estado, 0) << s.Todo();
        ASSERT_TRUE(fs::exists(dxf));
        LeeDeVuelta(dxf, p.clase);
        SinFicherosDeTrabajo();
    }
}

// Both plans into a folder with accents: its name is the file system's UTF-8,
// never converted again on the way to the drawing writer.
TEST_F(PlanosE2E, PlanosEnUnaCarpetaConAcentos) {
    EscribeNave();
    const fs::path obra = Usuario("P\xC3\xB3rtico") / "C\xC3\xA1lculos";
    fs::create_directories(obra);
    for (const Plano& p : kPlanos) {
        SCOPED_TRACE(p.orden);
        const e2e::Salida s = Lignova({p.orden, (obra / p.fichero).string()});
        ASSERT_EQ(s.estado, 0) << s.Todo();
        ASSERT_TRUE(fs::exists(obra / p.fichero));
        LeeDeVuelta(obra / p.fichero, p.clase);
    }
    for (const auto& e : fs::recursive_directory_iterator(Usuario("")))
        EXPECT_EQ(e.path().string().find("\xC3\x83"), std::string::npos) << e.path();
}

// Without a path the plan goes to the program folder as CUBIER<project>.DXF.
TEST_F(PlanosE2E, SinRutaEnLaCarpetaDelPrograma) {
    EscribeNave();
    ASSERT_EQ(Lignova({"/plantacubierta"}).estado, 0);
    EXPECT_TRUE(fs::exists(programa / "CUBIER20.DXF"));
}

// A missing frames file or model is named, with where it comes from; the run
// fails and no plan is written.
TEST_F(PlanosE2E, FaltaUnFicheroDeLaNave) {
    struct Caso {
        bool porticos, modelos;
        const char* falta;
    };
    for (const Caso& c : {Caso{true, false, "DATOS18.kse"}, Caso{false, false, "PORTICOS"}}) {
        SCOPED_TRACE(c.falta);
        fs::remove_all(Proyecto());
        fs::create_directories(Proyecto());
        if (c.porticos) EscribeNave(c.modelos);
        for (const char* plano : {"/plantacimentacion", "/plantacubierta"}) {
            const fs::path dxf = Usuario("nave-plano.dxf");
            const e2e::Salida s = Lignova({plano, dxf.string()});
            EXPECT_NE(s.estado, 0);
            EXPECT_FALSE(fs::exists(dxf));
            EXPECT_NE(s.Todo().find("No existe el fichero " + (Proyecto() / c.falta).string()), std::string::npos)
                << s.Todo();
            EXPECT_NE(s.Todo().find("ventana principal de Lignova2008"), std::string::npos) << s.Todo();
        }
    }
}

// Another run between the dialog and the plan: a check of an unrelated
// structure copies it into the same project folder as frame 20. The plan
// that follows refuses, naming that file as changed since the dialog, and
// writes nothing; the other two frames are not named. Written again by the
// dialog, the hall is drawn.
TEST_F(PlanosE2E, TrasOtraEjecucionSeRechazaElPorticoCambiado) {
    EscribeNave();
    pruebas::EscribeBytes(Usuario("otra.kse"), Portico(7));
    // Whatever the check finds in that structure, it leaves its copy as frame 20.
    Lignova({"/valida", Usuario("otra.kse").string()});
    ASSERT_EQ(pruebas::LeeBytes(Proyecto() / "DATOS20.kse"), Portico(7));
    const fs::path dxf = Usuario("nave-Cubierta.dxf");
    for (const Plano& p : kPlanos) {
        SCOPED_TRACE(p.orden);
        const e2e::Salida s = Lignova({p.orden, (Usuario("") / p.fichero).string()});
        EXPECT_NE(s.estado, 0);
        EXPECT_FALSE(fs::exists(Usuario("") / p.fichero));
        const std::string t = s.Todo();
        // The engine's terminal text is UTF-8.
        EXPECT_NE(t.find("El fichero " + (Proyecto() / "DATOS20.kse").string() + " (P\xC3\xB3rtico Final, hastial final) no es el que grab\xC3\xB3 el di\xC3\xA1logo de p\xC3\xB3rticos"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("P\xC3\xAD" "dalo de nuevo desde all\xC3\xAD."), std::string::npos) << t;
        EXPECT_EQ(t.find("DATOS18"), std::string::npos) << t;
        EXPECT_EQ(t.find("DATOS19"), std::string::npos) << t;
        EXPECT_EQ(t.find("FORTAPOM"), std::string::npos) << t;
    }
    EscribeNave();
    const e2e::Salida s = Lignova({"/plantacubierta", dxf.string()});
    ASSERT_EQ(s.estado, 0) << s.Todo();
    LeeDeVuelta(dxf, "cubierta");
}

// "/alzado" is no road of the engine (the node details are the main window's
// own drawings): the usage line and status 1, nothing written for it.
TEST_F(PlanosE2E, AlzadoNoEsUnCaminoDelMotor) {
    const fs::path modelo = Usuario("portico.kse");
    pruebas::EscribeBytes(modelo, Portico(1));
    const e2e::Salida s = Lignova({"/alzado", modelo.string()});
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.Todo().find("Uso: lignova /fichero"), std::string::npos) << s.Todo();
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "DATOSNUD"));
    std::vector<std::string> usuario;
    for (const auto& e : fs::directory_iterator(Usuario(""))) usuario.push_back(e.path().filename().string());
    EXPECT_EQ(usuario, std::vector<std::string>{"portico.kse"});
}

}  // namespace
