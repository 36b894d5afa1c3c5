/*
 * Checks how the design records of a structure are read from text and written back, and the
 * conversions and small calculations that go with them. A test builds a structure by hand or by
 * reading records placed after a small base of nodes and bars, then looks at its fields, at the
 * text it writes or at the complaints gathered. Records point to nodes and bars, so the base has
 * to be read before these can be looked up by number. The cases fix the defaults, which records
 * are dropped and whether that is reported, and the exact layout of the written lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>

#include "model/Clases.h"
#include "model/DatosNaveCTE.h"
#include "model/FicheroKSE.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"

namespace fs = std::filesystem;

namespace {

// Two nodes and a bar between them: enough for every design record to name.
const char* const Base =
    "NUDO\nNUMERO,1\nFIN\nNUDO\nNUMERO,2\nX,1\nFIN\nNUDO\nNUMERO,3\nX,2\nFIN\n"
    "BARRA\nNUMERO,7\nMENOR,1\nMAYOR,2\nFIN\nBARRA\nNUMERO,8\nMENOR,2\nMAYOR,3\nFIN\n";

// Gives each test a folder of its own and a scripted notifier, and holds the list of complaints
// that the tests inspect. Lee puts the base structure before the records under test; Texto and
// Registro turn a structure into text and cut one record out of it.
class RegistrosDiseno : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(carpeta);
        // The stored path ends in a slash, which carpeta itself does not have.
        GrabaCadenaRegistro("SUBPRO", carpeta.string() + "/");
        // The notifier in place before is kept so that TearDown can put it back; guion dies with
        // the fixture and must not stay installed after it.
        anterior = plataforma::InstalaNotificador(&guion);
    }
    void TearDown() override { plataforma::InstalaNotificador(anterior); }

    // Reads the text (LF lines) after the base structure; returns the reader's result.
    int Lee(TTodaLaEstructura& e, const std::string& registros) {
        // The whole text goes in as a single list element with its line feeds inside, so the
        // reader has to split it into lines itself.
        TListaTextos l{std::string(Base) + registros};
        // Complaints of an earlier read are removed, so after Lee the list speaks of this read
        // alone. Tests that call LeeRegistros directly skip this step.
        quejas.clear();
        return e.LeeRegistros(l, quejas);
    }
    static std::string Texto(TTodaLaEstructura& e, TListaTextos* q = nullptr) {
        TListaTextos l;
        e.GrabaEnLista(l, q);
        std::string t;
        // Every written line gets its line feed back, which lets Registro search for whole keyword
        // lines and lets the text be read again.
        for (const auto& s : l) t += s + "\n";
        return t;
    }
    // The record that starts with the keyword line, up to its FIN; empty when absent.
    static std::string Registro(const std::string& texto, const std::string& palabra) {
        const std::size_t i = texto.find(palabra + "\n");
        if (i == std::string::npos) return {};
        // The 4 is the length of "FIN\n", so the closing line is part of the result. Only the
        // first record of its kind is returned.
        return texto.substr(i, texto.find("FIN\n", i) + 4 - i);
    }

    fs::path carpeta;
    TListaTextos quejas;
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = nullptr;
};

}  // namespace

TEST_F(RegistrosDiseno, LaZapataGrabaElGrupoDeLaZapataComoGrupoDePlaca) {
    TTodaLaEstructura e;
    // Reading no extra records still creates nodes 1 to 3 and bars 7 and 8, which the lookups
    // below need.
    Lee(e, "");
    TPlacaZapata p;
    p.Nudo = e.NudoPorNumero(1);
    p.Entero(PlacaGrupoPlaca) = 1;
    p.Entero(PlacaGrupoZapata) = 3;
    p.Entero(10) = 350;  // BPOPLACA
    e.AnadePlacaZapata(&p);
    const std::string t = Texto(e);
    // The plate group was set to 1, yet after adding and writing the stored plate holds 3, the
    // footing's group. The change is in the structure and not just in the text.
    EXPECT_EQ(e.PlacaZapata(0)->Entero(PlacaGrupoPlaca), 3);
    const std::string z = Registro(t, "ZAPATA");
    // The same 3 is written in two layouts: plain for GRUPOPLACA, and with eight decimals and a
    // three-digit exponent for GRUPOZAPATA.
    EXPECT_NE(z.find("   GRUPOPLACA,3\n"), std::string::npos);
    EXPECT_NE(z.find("   BPOPLACA,3.50000000E+002\n"), std::string::npos);
    EXPECT_NE(z.find("   GRUPOZAPATA,3.00000000E+000\n"), std::string::npos);

    TTodaLaEstructura leida;
    ASSERT_EQ(leida.LeeRegistros({t}, quejas), 0);
    ASSERT_EQ(leida.TotalPlacasZapatas(), 1);
    // The node must be the one of the structure just read, not a pointer into the first; the
    // PlacaNudo slot holds its number as well.
    EXPECT_EQ(leida.PlacaZapata(0)->Nudo, leida.NudoPorNumero(1));
    EXPECT_EQ(leida.PlacaZapata(0)->Entero(PlacaNudo), 1);
    EXPECT_EQ(leida.PlacaZapata(0)->Entero(10), 350);
    EXPECT_EQ(leida.PlacaZapata(0)->Entero(PlacaGrupoZapata), 3);
}

TEST_F(RegistrosDiseno, LecturaDeZapatas) {
    // Autodimension is 2 unless AUTODIMENSIONANULAPLACA gives another value. In the last case only
    // the first comma separates key and value: "DEPE,0,25" is DEPE with 0,25, a decimal comma, and
    // reads as 0.25.
    struct Caso {
        const char* registro;
        int autodimension;
        float desplazamiento;
    } casos[] = {
        {"ZAPATA\nNUDO,2\nFIN\n", 2, 0},
        {"ZAPATA\nNUDO,2\nOPCIONPLACAZAPATA,1\nFIN\n", 2, 0},  // the value comes from AUTODIMENSIONANULAPLACA
        {"ZAPATA\nNUDO,2\nAUTODIMENSIONANULAPLACA,0\nFIN\n", 0, 0},
        {"ZAPATA\nNUDO,2\nDESPLAZAMIENTOPLACAZAPATA,0.5\nFIN\n", 2, 0},  // DEPE wins, absent: 0
        {"ZAPATA\nNUDO,2\nDEPE,0,25\nDESPLAZAMIENTOPLACAZAPATA,0.5\nFIN\n", 2, 0.25f},
    };
    for (const Caso& c : casos) {
        TTodaLaEstructura e;
        EXPECT_EQ(Lee(e, c.registro), 0) << c.registro;
        ASSERT_EQ(e.TotalPlacasZapatas(), 1) << c.registro;
        EXPECT_EQ(e.PlacaZapata(0)->Entero(PlacaAutodimension), c.autodimension) << c.registro;
        EXPECT_FLOAT_EQ(e.PlacaZapata(0)->Real(PlacaDesplazamiento), c.desplazamiento) << c.registro;
    }
    // Blocks for no node, or a missing one, are dropped without a word.
    TTodaLaEstructura e;
    EXPECT_EQ(Lee(e, "ZAPATA\nNUDO,99\nFIN\nZAPATA\nLZX,1\nFIN\nZAPATA\nNUDO,-1\nFIN\n"), 0);
    EXPECT_EQ(e.TotalPlacasZapatas(), 0);
    EXPECT_TRUE(quejas.empty());
    // An unknown key, unlike an unknown node, makes the result non-zero and leaves a complaint
    // made of the reader's name and the key.
    EXPECT_NE(Lee(e, "ZAPATA\nNUDO,1\nCOSA,1\nFIN\n"), 0);
    EXPECT_EQ(quejas, TListaTextos{"LeePlacaZapata :COSA"});
}

TEST_F(RegistrosDiseno, LaCopiaDeUnaZapataSustituyeSusLineas) {
    TPlacaZapata a, b;
    a.Lineas = {"uno", "dos"};
    a.Real(34) = 2.5f;
    // The target starts with a line of its own: copying must replace the list, and appending would
    // leave three lines.
    b.Lineas = {"viejo"};
    ASSERT_TRUE(b.Asigna(a));
    EXPECT_EQ(b.Lineas, a.Lineas);
    EXPECT_FLOAT_EQ(b.Real(34), 2.5f);
    TEsfuerzoTransversal otro;
    // A record of another class is refused through the return value.
    EXPECT_FALSE(b.Asigna(otro));
}

TEST_F(RegistrosDiseno, EsfuerzoTransversalIdaYVuelta) {
    TTodaLaEstructura e;
    // Bar 9 is not in the base and the third record names no bar. Both are dropped while the
    // result stays 0, so one of the three remains.
    EXPECT_EQ(Lee(e, "ESFUERZOTRANSVERSAL\nBARRA,8\nHIPOTESIS,2\nAXIL,1.5\nMENOR,-2\nMAYOR,3\nFIN\n"
                     "ESFUERZOTRANSVERSAL\nBARRA,9\nFIN\nESFUERZOTRANSVERSAL\nAXIL,1\nFIN\n"), 0);
    ASSERT_EQ(e.TotalEsfuerzosTransversales(), 1);
    const TEsfuerzoTransversal* t = e.EsfuerzoTransversal(0);
    EXPECT_EQ(t->Barra, e.BarraPorNumero(8));
    EXPECT_EQ(t->HIPOTESIS, 2);
    EXPECT_FLOAT_EQ(t->MENOR, -2);
    // Whole numbers are written plain and reals in exponent form, in a fixed order, each line
    // indented by three spaces.
    EXPECT_EQ(Registro(Texto(e), "ESFUERZOTRANSVERSAL"),
              "ESFUERZOTRANSVERSAL\n   BARRA,8\n   HIPOTESIS,2\n   AXIL,1.50000000E+000\n"
              "   MENOR,-2.00000000E+000\n   MAYOR,3.00000000E+000\nFIN\n");
}

TEST_F(RegistrosDiseno, LimitesDeFlecha) {
    TTodaLaEstructura e;
    Lee(e, "");
    TTipoFlecha f;
    f.Nudo = e.NudoPorNumero(2);
    f.NudoMenor = e.NudoPorNumero(1);
    f.NudoMayor = e.NudoPorNumero(3);
    f.Barra = e.BarraPorNumero(7);
    f.DESPLAZAMIENTO = 20;
    f.DIRECCION = 0;  // written as X, read back as 1
    e.AnadeFlechaNudoLibre(&f);
    // The same object is changed and added again. The first record is still written with 20 below,
    // so the structure keeps its own copy of what it is given.
    f.DESPLAZAMIENTO = 0;  // not written: the record has nothing to say without it...
    f.DESPLAZAMIENTOVARIABLE = 15;
    e.AnadeFlechaNudoLibre(&f);
    TListaTextos q;
    const std::string t = Texto(e, &q);
    // A real that is zero is written as a bare 0, not in exponent form, as DESPLAZAMIENTOVARIABLE
    // shows.
    EXPECT_EQ(Registro(t, "FLECHASNUDOS"),
              "FLECHASNUDOS\n   NUDO,2\n   DESPLAZAMIENTO,2.00000000E+001\n   DESPLAZAMIENTOVARIABLE,0\n"
              "   DIRECCION,X\n   MENOR,1\n   MAYOR,3\n   BARRA,7\nFIN\n");
    // The search starts one character past the first match, so it would find a second record if
    // there were one.
    EXPECT_EQ(t.find("FLECHASNUDOS", t.find("FLECHASNUDOS") + 1), std::string::npos);
    // ... but the variable limit it drops is reported.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].find("GrabaFlechasNudos :"), std::string::npos);

    TTodaLaEstructura leida;
    leida.LeeRegistros({t}, quejas);
    ASSERT_EQ(leida.TotalFlechasNudosLibres(), 1);
    // Direction does not survive the round trip unchanged: 0 goes out as X and X comes in as 1.
    EXPECT_EQ(leida.FlechaNudoLibre(0)->DIRECCION, 1);
    EXPECT_EQ(leida.FlechaNudoLibre(0)->NudoMayor, leida.NudoPorNumero(3));

    // Y gives 2, and Z or a letter that is not known gives 3; with no DIRECCION line the value
    // stays 0. CRITERIO 2.7 is cut to 2, not rounded to 3.
    const struct { const char* texto; int direccion; int criterio; } lecturas[] = {
        {"DIRECCION,Y\nCRITERIO,2.7\n", 2, 2}, {"DIRECCION,Z\n", 3, 0}, {"DIRECCION,W\n", 3, 0}, {"", 0, 0},
    };
    for (const auto& l : lecturas) {
        TTodaLaEstructura x;
        Lee(x, std::string("FLECHASNUDOS\nNUDO,2\nMENOR,1\nMAYOR,3\nBARRA,7\nDESPLAZAMIENTO,1\n") + l.texto + "FIN\n");
        ASSERT_EQ(x.TotalFlechasNudosLibres(), 1) << l.texto;
        EXPECT_EQ(x.FlechaNudoLibre(0)->DIRECCION, l.direccion) << l.texto;
        EXPECT_EQ(x.FlechaNudoLibre(0)->CRITERIO, l.criterio) << l.texto;
    }
    TTodaLaEstructura x;
    // Node 9 does not exist, and one missing reference is enough to drop the whole record, with
    // the result still 0.
    EXPECT_EQ(Lee(x, "FLECHASNUDOS\nNUDO,2\nMENOR,1\nMAYOR,9\nBARRA,7\nDESPLAZAMIENTO,1\nFIN\n"), 0);
    EXPECT_EQ(x.TotalFlechasNudosLibres(), 0);
}

TEST_F(RegistrosDiseno, Temperatura) {
    TTodaLaEstructura e;
    e.Temperatura.HIPOTESIS = 4;  // written, but a read without degrees keeps nothing
    std::string t = Texto(e);
    EXPECT_EQ(Registro(t, "TEMPERATURA"), "TEMPERATURA\n   GRADOS,0\n   HIPOTESIS,4\nFIN\n");
    TTodaLaEstructura leida;
    leida.LeeRegistros({t}, quejas);
    EXPECT_EQ(leida.Temperatura.HIPOTESIS, 0);
    e.Temperatura.HIPOTESIS = 0;
    // With degrees and load case both 0 there is nothing to write, so the record is left out
    // entirely.
    EXPECT_EQ(Registro(Texto(e), "TEMPERATURA"), "");
    // Here too the second comma is a decimal one: 12,5 reads as 12.5.
    Lee(leida, "TEMPERATURA\nGRADOS,12,5\nHIPOTESIS,2\nFIN\n");
    EXPECT_FLOAT_EQ(leida.Temperatura.GRADOS, 12.5f);
    EXPECT_EQ(leida.Temperatura.HIPOTESIS, 2);
}

TEST_F(RegistrosDiseno, VigaCarril) {
    TTodaLaEstructura e;
    Lee(e, "");
    e.VigaCarril.EXISTE = true;
    // Only the left column is set; the right one stays null, which is what stops the writer.
    e.VigaCarril.PilarI = e.BarraPorNumero(7);
    TListaTextos q;
    // A runway that exists but lacks a column cannot be written: said, not dropped silently.
    EXPECT_EQ(Registro(Texto(e, &q), "VIGACARRIL"), "");
    EXPECT_EQ(q, TListaTextos{"GrabaVigaCarril :viga carril sin pilar izquierdo o derecho, no grabada"});

    TTodaLaEstructura x;
    EXPECT_EQ(Lee(x, "VIGACARRIL\nLUZ,0\nPOTENCIA,9\nPILARI,7\nPILARJ,8\nFIN\n"), 0);
    EXPECT_FLOAT_EQ(x.VigaCarril.POTENCIA, 1);  // LUZ 0: nothing taken
    EXPECT_EQ(x.VigaCarril.PilarI, nullptr);
    // The first block has no LUZ and is ignored, so its FLECHA of 10 is lost and 750 stays. The
    // second is taken, and the fields it does not name keep their defaults. "2.0" is accepted for
    // the whole number CLASE.
    EXPECT_EQ(Lee(x, "VIGACARRIL\nFLECHA,10\nFIN\nVIGACARRIL\nLUZ,12\nPILARI,7\nPILARJ,8\nCLASE,2.0\nFIN\n"), 0);
    EXPECT_FLOAT_EQ(x.VigaCarril.LUZ, 12);
    EXPECT_FLOAT_EQ(x.VigaCarril.COEFICIENTEIMPACTO, 1.25f);
    EXPECT_EQ(x.VigaCarril.FLECHA, 750);
    EXPECT_EQ(x.VigaCarril.HIPOTESISCARGAVIGACARRIL, 5);
    EXPECT_EQ(x.VigaCarril.CLASE, 2);
    EXPECT_EQ(x.VigaCarril.PilarJ, x.BarraPorNumero(8));

    // Without a runway the span between frames comes from the building data.
    x.VigaCarril.EXISTE = false;
    x.DatosNaves.LUZAPOYOS = 6;
    // Zero bays are not written as such: the record says 2, while the bay length is the 6 taken
    // from LUZAPOYOS.
    x.VigaCarril.NUMEROVANOS = 0;
    const std::string v = Registro(Texto(x), "VIGACARRIL");
    EXPECT_NE(v.find("   LONGITUDVANO,6.00000000E+000\n"), std::string::npos);
    EXPECT_NE(v.find("   NUMEROVANOS,2\n"), std::string::npos);
    // An unknown key is an error even in a block with a valid LUZ.
    EXPECT_NE(Lee(x, "VIGACARRIL\nLUZ,12\nPILAR,7\nFIN\n"), 0);
    EXPECT_EQ(quejas, TListaTextos{"LeeVigaCarril :PILAR"});
}

TEST_F(RegistrosDiseno, AccionesClimaticas) {
    TTodaLaEstructura e;
    // Set to 1 beforehand to show that the read starts from the defaults: the record names only
    // ALTITUD, yet the snow load goes back to 0.06.
    e.AccionesClimaticas->CARGANIEVE = 1;
    EXPECT_EQ(Lee(e, "ACCIONESCLIMATICAS\nALTITUD,900\nFIN\n"), 0);
    // This reference is used again after the next Lee, so reading has to refill the same object
    // instead of putting another in its place.
    const TAccionesClimaticas& a = *e.AccionesClimaticas;
    EXPECT_EQ(a.ALTITUDNIEVE, 900);
    EXPECT_FLOAT_EQ(a.CARGANIEVE, 0.06f);  // the block's record replaces the whole one
    EXPECT_EQ(a.FLECHATOTALCORREAS, 300);
    // 2.9 rods are cut to 2, and a flag takes any non-zero number as true, here 5.
    Lee(e, "ACCIONESCLIMATICAS\nTIRANTILLASPORVANO,2.9\nEXISTECORREA,5\nPORTICOINICIALTIPOFINAL,0\nFIN\n");
    EXPECT_EQ(a.TIRANTILLASPORVANO, 2);
    EXPECT_TRUE(a.EXISTECORREA);
    EXPECT_EQ(a.PORTICOINICIALTIPOFINAL, 0);

    TAccionesClimaticas c;
    // A fresh object has a slope of 10 per cent, so the angle is atan(0.1), about 5.7 degrees.
    EXPECT_FLOAT_EQ(c.AnguloFaldon(), std::atan(0.1f));
    c.LUZLONGITUDINAL = 40;
    c.NUMEROVANOSCORREA = 8;
    // 40 m over 8 bays is 5 m. With 0 bays there is nothing to divide by and 5 is returned again.
    EXPECT_FLOAT_EQ(c.LongitudVanoCorrea(), 5);
    c.NUMEROVANOSCORREA = 0;
    EXPECT_FLOAT_EQ(c.LongitudVanoCorrea(), 5);
    // The defaults give a height of 7 over a span of 20, that is 0.35; a span of 0 yields 0
    // instead of a division by zero.
    EXPECT_FLOAT_EQ(c.RelacionAlturaLuz(), 7.0f / 20.0f);
    c.LUZTRANSVERSAL = 0;
    EXPECT_FLOAT_EQ(c.RelacionAlturaLuz(), 0);
    // DB SE-AE Annex D: zones A, B, C 0.42, 0.45, 0.52 kN/m² (1 t = 10 kN); no zone 3.
    const struct { int zona; float presion; } zonas[] = {
        {0, 0.042f}, {1, 0.045f}, {2, 0.052f}, {3, 0.05f}, {-1, 0.05f}};
    for (const auto& z : zonas) {
        // Despite its name the field holds the zone's index, 0 to 2 for A to C. Indices outside
        // that range, such as 3 and -1, get 0.05.
        c.VELOCIDADVIENTO = z.zona;
        EXPECT_NEAR(c.PresionBasicaViento(), z.presion, 1e-6) << z.zona;
    }
}

TEST_F(RegistrosDiseno, DatosDeLaNaveCoeficientesYGeneracion) {
    TTodaLaEstructura e;
    // The weight is read under the key MATERIAL but written below as PESOMATERIALCUBIERTA. In the
    // zone text the comma belongs to the value and is kept.
    EXPECT_EQ(Lee(e, "DATOS DE LA NAVE\nMATERIAL,0.25\nZONAEOLICA,Zona X, expuesta\nFIN\n"), 0);
    EXPECT_FLOAT_EQ(e.DatosNaves.PESOMATERIALCUBIERTA, 0.25f);
    EXPECT_EQ(e.DatosNaves.ZONAEOLICA, "Zona X, expuesta");
    const std::string t = Texto(e);
    EXPECT_NE(Registro(t, "DATOS DE LA NAVE").find("   PESOMATERIALCUBIERTA,2.50000000E-001\n"), std::string::npos);
    // Coefficients all 0: no record; reading none leaves them 0.
    EXPECT_EQ(Registro(t, "COEFICIENTESCORREAS"), "");
    e.CoeficientesCorreas.Valores[0] = 3;   // not in the file
    e.CoeficientesCorreas.Valores[12] = 3;  // not in the file
    EXPECT_EQ(Registro(Texto(e), "COEFICIENTESCORREAS"), "");
    // Slot 9 is written, while slots 0 and 12 above did not even bring the record out. On reading,
    // COEFICIENTE10 is refused as an unknown key.
    e.CoeficientesCorreas.Valores[9] = -1;
    EXPECT_NE(Registro(Texto(e), "COEFICIENTESCORREAS").find("   COEFICIENTE9,-1.00000000E+000\n"), std::string::npos);

    TTodaLaEstructura x;
    EXPECT_EQ(Lee(x, "COEFICIENTESCORREAS\nCOEFICIENTE3,2\nFIN\nGENERACIONDATOSNAVES\nTAMANOCORREA,4\nCN,0.5\nFIN\n"), 0);
    EXPECT_FLOAT_EQ(x.CoeficientesCorreas.Valores[3], 2);
    EXPECT_EQ(x.GeneracionDatosNaves.TAMANOCORREA, 4);
    EXPECT_FLOAT_EQ(x.GeneracionDatosNaves.CN, 0.5f);
    EXPECT_NE(Lee(x, "COEFICIENTESCORREAS\nCOEFICIENTE10,2\nFIN\nGENERACIONDATOSNAVES\nX,1\nFIN\n"
                     "DATOS DE LA NAVE\nY,1\nFIN\nACCIONESCLIMATICAS\nZ,1\nFIN\nTEMPERATURA\nW,1\nFIN\n"
                     "ESFUERZOTRANSVERSAL\nV,1\nFIN\nFLECHASNUDOS\nU,1\nFIN\n"), 0);
    // The complaints do not follow the order of the text, where the coefficients come first and
    // the deflection limits last. They come out kind by kind, so a change in the order in which
    // the reader takes the kinds changes this list.
    EXPECT_EQ(quejas, (TListaTextos{"LeeEsfuerzoTransversal :V", "LeeFlechasNudosLibres :U", "LeeTemperatura :W",
                                    "LeeDatosNaves :Y", "LeeAccionesClimaticas :Z", "LeeCoeficientesCorreas :COEFICIENTE10",
                                    "LeeGeneracionDatosNaves :X"}));
}

// One set of hall data: the engine's hall data into the main program's climatic actions and back say
// the same hall (16 × 32 m in 5 bays of 6.40 m, eaves 5 m, 12°, 700 m, zone B, IV, snow zone 4, no
// openings, a typical frame, GL24h purlins of the glulam series every 1.5 m). The held purlin is 6 in one
// and 1000 ("Sujeta") in the other; an older zone letter is the code's zone.
TEST_F(RegistrosDiseno, UnSoloJuegoDeDatosDeLaNave) {
    TDatosNaves n;
    // Freshly built hall data does not count as filled in; the assignments below are what make it
    // so.
    EXPECT_FALSE(NaveRellena(n));
    n.TIPOSECCION = 27;
    n.MATERIALCORREA = 24;
    n.SEPARACION = 1.5f;
    n.LUZAPOYOS = 6.4f;
    n.FLECHACORREA = 300;
    n.TIRANTILLAS = 6;
    n.VANOS = 5;
    n.ALTURAPAREDES = 5;
    n.ANGULOFALDONES = 12;
    // The ridge lies over the middle of the 16 m span: 5 + 8·tan 12° is about 6.70 m.
    n.ALTURACUMBRERA = static_cast<float>(5 + 8 * std::tan(12 * 3.14159265358979 / 180));
    n.LUZ = 16;
    n.PESOMATERIALCUBIERTA = 0.02f;
    n.ALTITUD = 700;
    n.ZONAEOLICA = "B";
    n.SITUACION = "E";
    n.HUECOS = "S";
    n.POSICION = "T";
    n.GRADOASPEREZA = "IV";
    n.ZONANIEVE = "4";
    ASSERT_TRUE(NaveRellena(n));

    TAccionesClimaticas a;
    EXPECT_FALSE(AccionesRellenas(a));
    AccionesDesdeNave(n, a);
    EXPECT_EQ(a.TIPOSECCIONCORREAS, 27);
    EXPECT_EQ(a.MATERIALCORREAS, 24);
    EXPECT_FLOAT_EQ(a.SEPARACIONCORREAS, 1.5f);
    // The hall's length is not a field of the source data; it comes from 5 bays of 6.4 m, and
    // dividing it by the bays gives 6.4 back.
    EXPECT_FLOAT_EQ(a.LUZLONGITUDINAL, 32);
    EXPECT_EQ(a.NUMEROVANOSCORREA, 5);
    EXPECT_FLOAT_EQ(a.LongitudVanoCorrea(), 6.4f);
    EXPECT_EQ(a.TIRANTILLASPORVANO, 1000);
    EXPECT_EQ(a.FLECHATOTALCORREAS, 300);
    EXPECT_NEAR(a.PENDIENTEFALDON, 21.2557, 1e-3);  // 100·tan 12°
    EXPECT_FLOAT_EQ(a.LUZTRANSVERSAL, 16);
    EXPECT_FLOAT_EQ(a.ALTURAPAREDES, 5);
    EXPECT_FLOAT_EQ(a.PESOMATERIALCUBIERTA, 0.02f);
    EXPECT_EQ(a.ALTITUDNIEVE, 700);
    // Letters and Roman numerals become numbers: zone B is index 1, counting from 0, whereas
    // roughness IV is 4.
    EXPECT_EQ(a.VELOCIDADVIENTO, 1);
    EXPECT_EQ(a.GRADOASPEREZA, 4);
    EXPECT_EQ(a.ZONANIEVE, 4);
    EXPECT_EQ(a.TIPOHUECOS, 0);
    EXPECT_EQ(a.PORTICOINICIALTIPOFINAL, 1);

    // And back: the same hall, the topographic situation kept.
    a.EXISTECORREA = true;
    ASSERT_TRUE(AccionesRellenas(a));
    TDatosNaves v;
    // The climatic actions have no place for the situation, so it is set beforehand and the
    // conversion must leave it alone.
    v.SITUACION = "E";
    NaveDesdeAcciones(a, v);
    EXPECT_EQ(v.TIRANTILLAS, 6);
    // The angle went out as a percentage in single precision and comes back through the
    // arctangent, so it is compared within a tolerance and not exactly.
    EXPECT_NEAR(v.ANGULOFALDONES, 12, 1e-4);
    EXPECT_NEAR(v.LUZAPOYOS, 6.4, 1e-5);
    for (const auto& [campo, aqui, alli] :
         std::initializer_list<std::tuple<const char*, std::string, std::string>>{
             {"ZONAEOLICA", v.ZONAEOLICA, "B"}, {"GRADOASPEREZA", v.GRADOASPEREZA, "IV"},
             {"ZONANIEVE", v.ZONANIEVE, "4"},   {"HUECOS", v.HUECOS, "S"},
             {"POSICION", v.POSICION, "T"},     {"SITUACION", v.SITUACION, "E"}})
        EXPECT_EQ(aqui, alli) << campo;
    EXPECT_EQ(v.TIPOSECCION, 27);
    EXPECT_EQ(v.VANOS, 5);
    EXPECT_EQ(v.ALTITUD, 700);

    // An end frame stays the end it was; tie rods by number pass as they are; an older zone letter.
    a.PORTICOINICIALTIPOFINAL = 0;
    a.TIRANTILLASPORVANO = 2;
    // The frame type 0 says only that this is an end frame, so the letter already held has to
    // survive the conversion.
    v.POSICION = "F";
    NaveDesdeAcciones(a, v);
    EXPECT_EQ(v.POSICION, "F");
    EXPECT_EQ(v.TIRANTILLAS, 2);
    // A lower-case letter is accepted, and y gives index 2, the same as zone C.
    n.ZONAEOLICA = "y";
    AccionesDesdeNave(n, a);
    EXPECT_EQ(a.VELOCIDADVIENTO, 2);
}

TEST_F(RegistrosDiseno, CargasDeCorreas) {
    // Builds one purlin load; the bar is -1 unless given. The temporary is destroyed at the end of
    // each Anade statement, so the list has to hold a copy of it.
    auto carga = [](int h, float angulo, float intensidad, int barra = -1) {
        auto c = std::make_unique<TCargasCorreas>();
        c->HIPOTESIS = h;
        c->ANGULO = angulo;
        c->INTENSIDAD = intensidad;
        c->BARRA = barra;
        return c;
    };
    TTodasLasCargasCorreas l;
    // Loads of the same case and whole degree share one entry, and the greater intensity wins.
    // 90.7 and 90.2 both fall in degree 90, and since 3 beats 1 the second load replaces the first
    // completely, angle and bar included.
    l.Anade(*carga(2, 90.7f, 1));
    l.Anade(*carga(2, 90.2f, 3, 4));
    ASSERT_EQ(l.Total(), 1);
    EXPECT_FLOAT_EQ(l.CargaCorrea(0)->ANGULO, 90.2f);
    EXPECT_FLOAT_EQ(l.CargaCorrea(0)->INTENSIDAD, 3);
    EXPECT_EQ(l.CargaCorrea(0)->BARRA, 4);
    // Degree 90 again, but 2 is less than the 3 held, so the entry does not change.
    l.Anade(*carga(2, 90.9f, 2));
    EXPECT_FLOAT_EQ(l.CargaCorrea(0)->INTENSIDAD, 3);
    l.Anade(*carga(2, 89.9f, 1));  // whole degree 89
    l.Anade(*carga(1, 90.2f, 1));  // another case
    // The degree is rounded down, not cut towards zero: -0.5 gives -1 and 0.5 gives 0. Cutting
    // would make both 0 and merge them, leaving four entries instead of five.
    l.Anade(*carga(1, -0.5f, 1));  // whole degree -1
    l.Anade(*carga(1, 0.5f, 1));   // whole degree 0
    EXPECT_EQ(l.Total(), 5);
    EXPECT_EQ(l.CargaCorrea(-1), nullptr);
    EXPECT_EQ(l.CargaCorrea(l.Total()), nullptr);

    TTodaLaEstructura e;
    // The three loads share angle and intensity and differ only in their case, 1 to 3, which is
    // what keeps them from merging.
    for (int i = 0; i < 3; ++i) e.CargasCorreas.Anade(*carga(i + 1, 270, 0.5f, 7));
    TTodaLaEstructura copia;
    copia.Copia(e);
    EXPECT_EQ(copia.CargasCorreas.Total(), 3);
    std::string t = Texto(e);
    std::size_t n = 0;
    for (std::size_t p = t.find("CARGACORREA\n"); p != std::string::npos; p = t.find("CARGACORREA\n", p + 1)) ++n;
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(Registro(t, "CARGACORREA"),
              "CARGACORREA\n   HIPOTESIS,1\n   BARRA,7\n   INTENSIDAD,5.00000000E-001\n   ANGULO,2.70000000E+002\nFIN\n");
    // Written for the calculation only: reading keeps no purlin load and does not complain.
    EXPECT_EQ(copia.LeeRegistros({t}, quejas), 0);
    // The copy held three loads before this read, so reading also clears those already there.
    EXPECT_EQ(copia.CargasCorreas.Total(), 0);

    EXPECT_EQ(DaMinimoDeTres(3, 1, 2), 1);
    EXPECT_EQ(DaMaximoDeTres(3, 1, 2), 3);
}
