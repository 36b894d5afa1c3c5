// Damaged structure files are never read as another structure without a word:
// each is refused where it goes wrong, with the file, line, record and key.
#include "engine/trabajo/ErrorMotor.h"
#include "engine/kse/LectoresKSE.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace motor;
using namespace motor::EXPORTA;

// A portal of three nodes and two bars with a load and two load cases,
// every key as the suite writes it.
const char kPortico[] =
    "REVISION,81\n"
    "VARIABLE\nMODOCALCULO,0\nFIN\n"
    "NUDO\nNUMERO,0\nX,0\nY,0\nTIPOCOACCION,111\nFIN\n"
    "NUDO\nNUMERO,1\nX,0\nY,4\nFIN\n"
    "NUDO\nNUMERO,2\nX,6\nY,4\nTIPOCOACCION,111\nFIN\n"
    "BARRA\nNUMERO,0\nMENOR,0\nMAYOR,1\nTIPO,1\nTAMANO,10\nFIN\n"
    "BARRA\nNUMERO,1\nMENOR,1\nMAYOR,2\nTIPO,1\nTAMANO,10\nFIN\n"
    "CARGA\nBARRA,1\nHIPOTESIS,1\nTIPO,0\nINTENSIDAD,0.18\nANGULO,180\nANGULOLOCAL,0\nFIN\n"
    "HIPOTESISCARGA\nNUMERO,1\nDESCRIPCION,Peso propio\nFIN\n"
    "HIPOTESISCARGA\nNUMERO,2\nDESCRIPCION,Nieve\nFIN\n"
    "COMBINACIONHIPOTESIS\nCOMBINACION,1\nHIPOTESIS,1\nCOEFICIENTE,1.35\nFIN\n"
    "VISTA\nDESCRIPCION,Alzado\nROTX,0\nFIN\n"
    "ACCIONESCLIMATICAS\nALTITUD,600\nFIN\n";

// Every reader of the import, in its order, as the import calls them.
void LeeTodo(const FicheroKSE& f) {
    Quejas q, hallazgos;
    CompruebaEstructura(f, q);
    DatosGenerales d;
    LeeVariables(f, d, q);
    std::vector<NudoImportado> nudos;
    const int cuantos = LeeNudosCAD(f, {}, nudos, q);
    LeeCoaccionesCAD(f, cuantos, nudos, q);
    std::vector<RegistroCargasNudo> cargasNudo;
    LeeCargaNudoCAD(f, cuantos, nudos, cargasNudo, q, hallazgos);
    std::vector<RegistroBarra> barras;
    LeeBarraKSE(f, {}, barras, q);
    std::vector<RegistroCargaBarra> cargas;
    LeeCargaCAD(f, cargas, q);
    SIMPLIF::TablaHipotesis h{};
    LeeHipotesisCargaKSE(f, h, q);
    TablaCombinaciones t;
    LeeCombiCad(f, 0, t, q);
    LeeDefectoNudosImport(f, cuantos, q);
}

// The portal with `de` replaced by `a` (the first time it stands).
std::string Cambia(const std::string& de, const std::string& a) {
    std::string t = kPortico;
    const size_t p = t.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) t.replace(p, de.size(), a);
    return t;
}

FicheroKSE Fichero(const std::string& texto) {
    FicheroKSE f = FicheroKSE::DeTexto(texto);
    f.nombre = "/obra/nave.kse";
    return f;
}

TEST(LecturaEstricta, ElPorticoBienEscritoSeLee) {
    EXPECT_NO_THROW(LeeTodo(Fichero(kPortico)));
    // Blank lines inside a record carry nothing and are passed over.
    EXPECT_NO_THROW(LeeTodo(Fichero(Cambia("X,6\n", "X,6\n\n"))));
}

TEST(LecturaEstricta, LoQueDaraOtraEstructuraSeRechazaConSuSitio) {
    struct Caso {
        const char* que;
        std::string texto;
        std::string mensaje;  // the whole text after the file's name
    };
    const Caso casos[] = {
        {"falta un nudo", Cambia("NUDO\nNUMERO,0\nX,0\nY,0\nTIPOCOACCION,111\nFIN\n", ""),
         "Falta el registro NUDO con NUMERO 0 en el fichero /obra/nave.kse: se numeran desde 0 sin huecos y el "
         "siguiente, NUMERO 1, está en la línea 5."},
        {"nudo sin NUMERO", Cambia("NUMERO,1\nX,0\nY,4\n", "X,0\nY,4\n"),
         "Registro no válido en el fichero /obra/nave.kse, línea 11, registro NUDO: falta la clave NUMERO, que el "
         "registro necesita: un número entero de 0 a 2500."},
        {"nudo repetido", Cambia("NUMERO,1\nX,0\nY,4\n", "NUMERO,0\nX,0\nY,4\n"),
         "Registro no válido en el fichero /obra/nave.kse, línea 11, registro NUDO: el nudo 0 ya está en el registro "
         "de la línea 5 (NUMERO repetido)."},
        {"barra repetida", Cambia("NUMERO,1\nMENOR,1", "NUMERO,0\nMENOR,1"),
         "Registro no válido en el fichero /obra/nave.kse, línea 29, registro BARRA: la barra 0 ya está en el registro "
         "de la línea 22 (NUMERO repetido)."},
        {"caso de carga repetido", Cambia("NUMERO,2\nDESCRIPCION,Nieve", "NUMERO,1\nDESCRIPCION,Nieve"),
         "Registro no válido en el fichero /obra/nave.kse, línea 48, registro HIPOTESISCARGA: el caso de carga 1 ya "
         "está en el registro de la línea 44 (NUMERO repetido)."},
        {"carga en la hipótesis 0", Cambia("HIPOTESIS,1\nTIPO,0", "HIPOTESIS,0\nTIPO,0"),
         "Dato no válido en el fichero /obra/nave.kse, línea 38, registro CARGA, clave HIPOTESIS: el valor \"0\" está "
         "fuera de los límites admisibles (de 1 a 40)."},
        {"carga sin hipótesis", Cambia("HIPOTESIS,1\nTIPO,0", "TIPO,0"),
         "Registro no válido en el fichero /obra/nave.kse, línea 36, registro CARGA: falta la clave HIPOTESIS, que el "
         "registro necesita: un número entero de 1 a 40."},
        {"clave repetida", Cambia("INTENSIDAD,0.18\n", "INTENSIDAD,0.18\nINTENSIDAD,-5\n"),
         "Dato no válido en el fichero /obra/nave.kse, línea 41, registro CARGA, clave INTENSIDAD: está repetida (la "
         "línea 40 ya le da valor)."},
        {"clave desconocida", Cambia("INTENSIDAD,0.18", "INTENSIDAX,0.18"),
         "Dato no válido en el fichero /obra/nave.kse, línea 40, registro CARGA, clave INTENSIDAX: el programa no "
         "conoce esta clave y su dato no se tendría en cuenta."},
        {"coacción desconocida", Cambia("TIPOCOACCION,111\nFIN\nNUDO\nNUMERO,1", "TIPOCOACCIOM,111\nFIN\nNUDO\nNUMERO,1"),
         "Dato no válido en el fichero /obra/nave.kse, línea 9, registro NUDO, clave TIPOCOACCIOM: el programa no "
         "conoce esta clave y su dato no se tendría en cuenta."},
        {"registro desconocido", Cambia("NUDO\nNUMERO,2", "NUD0\nNUMERO,2"),
         "Registro desconocido en el fichero /obra/nave.kse, línea 16: NUD0. El programa no lo conoce y sus datos no "
         "se tendrían en cuenta; corríjalo."},
        {"combinación desconocida", Cambia("COMBINACIONHIPOTESIS", "COMBINPCIONHIPOTESIS"),
         "Registro desconocido en el fichero /obra/nave.kse, línea 52: COMBINPCIONHIPOTESIS. El programa no lo conoce "
         "y sus datos no se tendrían en cuenta; corríjalo."},
        {"FIN perdido", Cambia("Y,4\nFIN\nNUDO\nNUMERO,2", "Y,4\nNUDO\nNUMERO,2"),
         "Registro no válido en el fichero /obra/nave.kse, línea 11, registro NUDO: no tiene FIN: la línea 15 abre el "
         "registro NUDO dentro de él."},
        {"dos registros VARIABLE", Cambia("VARIABLE\nMODOCALCULO,0\nFIN\n", "VARIABLE\nMODOCALCULO,0\nFIN\nVARIABLE\nH6,2\nFIN\n"),
         "Registro no válido en el fichero /obra/nave.kse, línea 5, registro VARIABLE: el fichero ya tiene este "
         "registro en la línea 2 y sólo puede tener uno."},
        {"entero enorme", Cambia("TAMANO,10\nFIN\nBARRA", "TAMANO,99999999999\nFIN\nBARRA"),
         "Dato no válido en el fichero /obra/nave.kse, línea 27, registro BARRA, clave TAMANO: el valor "
         "\"99999999999\" está fuera de los límites admisibles (de 0 a 32767)."},
        {"coacción enorme", Cambia("TIPOCOACCION,111", "TIPOCOACCION,1e30"),
         "Dato no válido en el fichero /obra/nave.kse, línea 9, registro NUDO, clave TIPOCOACCION: el valor \"1e30\" "
         "no es un código de coacción de cifras 0 y 1, seis a lo más."},
        {"combinación repetida", Cambia("COEFICIENTE,1.35\nFIN\n", "COEFICIENTE,1.35\nFIN\nCOMBINACIONHIPOTESIS\n"
                                                                    "COMBINACION,1\nHIPOTESIS,1\nCOEFICIENTE,0.8\nFIN\n"),
         "Registro no válido en el fichero /obra/nave.kse, línea 57, registro COMBINACIONHIPOTESIS: la combinación 1 "
         "ya da un coeficiente a la hipótesis 1 en la línea 52."},
        {"altitud enorme", Cambia("VISTA\n", "DATOS DE LA NAVE\nALTITUD,1e30\nFIN\nVISTA\n"),
         "Dato no válido en el fichero /obra/nave.kse, línea 58, registro DATOS DE LA NAVE, clave ALTITUD: el valor "
         "\"1e30\" está fuera de los límites admisibles (de -1000 a 9999)."},
        {"un byte dañado", Cambia("Y,4\nFIN\nNUDO\nNUMERO,2", std::string("Y,4\nFIN\nNUDO\nNUM\0RO,2", 21)),
         "Dato no válido en el fichero /obra/nave.kse, línea 17: tiene un carácter de control (código 0) que ningún "
         "fichero de estructura lleva."},
        {"apoyo sin nudo", Cambia("VISTA\n", "COACCION\nTIPO,111\nX,9\nY,9\nFIN\nVISTA\n"),
         "Registro no válido en el fichero /obra/nave.kse, línea 57, registro COACCION: no hay ningún nudo en el punto "
         "(9, 9, 0) de la coacción."},
    };
    Quejas q;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        try {
            LeeTodo(Fichero(k.texto));
            TextosNaveImport nave{};
            float peso = 0;
            LeeImportNavtip(Fichero(k.texto), nave, peso, q);
            ADD_FAILURE() << "se aceptó";
        } catch (const ErrorFicheroKSE& x) {
            EXPECT_EQ(std::string(x.what()), k.mensaje);
        }
    }
}

// The check of the whole file reads most values before the readers do: they
// read the same values with it as without it, and a value the check reads
// only once trimmed of a tab is still the reader's value as written.
TEST(LecturaEstricta, LosValoresSonLosMismosTrasLaComprobacion) {
    const std::string texto = Cambia("X,6\n", "X,6.25000000E+000\n");
    Quejas q;
    std::vector<NudoImportado> sin, con;
    LeeNudosCAD(Fichero(texto), {}, sin, q);
    const FicheroKSE f = Fichero(texto);
    CompruebaEstructura(f, q);
    LeeNudosCAD(f, {}, con, q);
    ASSERT_EQ(con.size(), 3u);
    ASSERT_EQ(sin.size(), 3u);
    EXPECT_EQ(con[2].X, 6.25f);
    for (size_t n = 0; n < 3; ++n) EXPECT_TRUE(con[n].X == sin[n].X && con[n].Y == sin[n].Y) << n;
    // The number the check keeps for the reader is the reader's own, bit for
    // bit (a zero's sign included), in every form a number may be written.
    for (const char* x : {"1.8D-1", "+0.18", ".18", "5.", "-0", "-1E-400", "1e-310", "-1.5e-3",
                          "0.1800000000000000055511151231257827", "  7.5  "}) {
        SCOPED_TRACE(x);
        const std::string otro = Cambia("INTENSIDAD,0.18\n", std::string("INTENSIDAD,") + x + "\n");
        std::vector<RegistroCargaBarra> a, b;
        LeeCargaCAD(Fichero(otro), a, q);
        const FicheroKSE g = Fichero(otro);
        CompruebaEstructura(g, q);
        LeeCargaCAD(g, b, q);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(std::bit_cast<uint32_t>(a[0].INTENSIDAD), std::bit_cast<uint32_t>(b[0].INTENSIDAD))
            << a[0].INTENSIDAD << " " << b[0].INTENSIDAD;
    }
    const FicheroKSE tab = Fichero(Cambia("Y,4\n", "Y,\t4\n"));
    CompruebaEstructura(tab, q);
    try {
        LeeNudosCAD(tab, {}, con, q);
        ADD_FAILURE() << "se aceptó";
    } catch (const ErrorFicheroKSE& x) {
        EXPECT_EQ(std::string(x.what()), "Dato no válido en el fichero /obra/nave.kse, línea 14, registro NUDO, clave Y: "
                                         "el valor \"\t4\" no es un número.");
    }
}

// The records the engine passes over go on with the calculated model exactly
// as the user's file holds them; nothing of the engine's own goes with them.
TEST(LecturaEstricta, LosRegistrosAjenosSeConservanTalCual) {
    const std::string vista = "VISTA\r\n   DESCRIPCION,Alzado, norte\r\n   ROTX,  0.5\r\nFIN\r\n";
    const std::string climaticas = "ACCIONESCLIMATICAS\n  ALTITUD,600\n fin \n";
    const std::string texto = "REVISION,81\r\nNUDO\r\nNUMERO,0\r\nFIN\r\n" + vista +
                              "BARRA\r\nNUMERO,0\r\nLUMBRIX,VISTA\r\nFIN\r\n" + climaticas + "VISTA\r\nROTY,1\r\nFIN";
    EXPECT_EQ(RegistrosAjenos(texto), vista + climaticas + "VISTA\r\nROTY,1\r\nFIN");
    EXPECT_EQ(RegistrosAjenos(kPortico), "VISTA\nDESCRIPCION,Alzado\nROTX,0\nFIN\nACCIONESCLIMATICAS\nALTITUD,600\nFIN\n");
    // The calculated model with them appended gives the same records again: a fixed point.
    const std::string entregado = std::string("NUDO\r\nNUMERO,0\r\nFIN") + "\r\n" + RegistrosAjenos(texto);
    EXPECT_EQ(RegistrosAjenos(entregado), RegistrosAjenos(texto));
}

}  // namespace

// A key given twice is refused at its second line whatever its case in a
// record whose keys are matched so, and however many keys the record holds
// (a title carries other programs' keys, as many as they like).
TEST(LecturaEstricta, LaClaveRepetidaSeRechazaEnCualquierCasoYCantidad) {
    Quejas q;
    std::vector<NudoImportado> nudos;
    try {
        LeeNudosCAD(Fichero("NUDO\nNUMERO,0\nX,0\nY,0\nx,1\nFIN\n"), {}, nudos, q);
        ADD_FAILURE() << "se aceptó";
    } catch (const ErrorFicheroKSE& x) {
        EXPECT_EQ(std::string(x.what()), "Dato no válido en el fichero /obra/nave.kse, línea 5, registro NUDO, clave X: "
                                         "está repetida (la línea 3 ya le da valor).");
    }
    std::string titulo = "TITULO\n";
    for (int k = 0; k < 70; ++k) titulo += "CLAVE" + std::to_string(k) + ",texto\n";
    EXPECT_NO_THROW(LeeTituloImport(Fichero(titulo + "FIN\n")));
    try {
        LeeTituloImport(Fichero(titulo + "CLAVE3,otro\nFIN\n"));
        ADD_FAILURE() << "se aceptó";
    } catch (const ErrorFicheroKSE& x) {
        EXPECT_EQ(std::string(x.what()), "Dato no válido en el fichero /obra/nave.kse, línea 72, registro TITULO, clave "
                                         "CLAVE3: está repetida (la línea 5 ya le da valor).");
    }
}
