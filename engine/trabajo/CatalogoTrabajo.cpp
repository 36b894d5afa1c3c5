/*
 * Keeps a table of the files the engine works with, one row per FicheroTrabajo value, and turns
 * those values into paths and file names back into rows. From a value, Ficha indexes the table
 * directly; from a name, Busca scans it by naming rule. ContextoTrabajo joins a row to its own
 * folders and frame extension in Ruta, which remembers the paths it has resolved. The project
 * folder and the frame number therefore have to be set before Ruta is asked for a file that
 * depends on them. Opening a project folder also converts its NUDCA1 files to CARGASNUDOS, and the
 * calculation copies listed for deletion are removed through the same Ruta.
 */
#include "engine/trabajo/CatalogoTrabajo.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FicherosMotor.h"
#include "platform/base/Texto1252.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace motor {

namespace {
using enum FicheroTrabajo;
// One-letter aliases keep a row of the table on one line. A row's folder both selects the
// context's folder string in Ruta and narrows a lookup made for one folder.
constexpr Carpeta P = Carpeta::Proyecto, W = Carpeta::Trabajo, T = Carpeta::Tablas, R = Carpeta::Programa,
                  U = Carpeta::Usuario;
// The naming rule decides how a name is built in Ruta and recognised in Busca. X appends the frame
// extension, F is the whole name as it stands, K appends a dot and a number, KX puts an optional
// number before the frame extension, and FM is a pattern with a part in angle brackets that
// NombreDeForma fills in.
constexpr Nombrado X = Nombrado::ConExtension, F = Nombrado::Fijo, K = Nombrado::Numerado,
                   KX = Nombrado::NumeroYExtension, FM = Nombrado::Forma;
// Written only in the rows of the last block; the rows above leave this member out and get its
// default.
constexpr Via D = Via::Disco;
// In the rows, each AL file carries a nonzero length and each TX file 0, while BI files have
// either. Keep the length in step with the record type that is read or written.
constexpr ClaseFichero TX = ClaseFichero::Texto, BI = ClaseFichero::Binario, AL = ClaseFichero::Aleatorio;

// In the order of FicheroTrabajo.
constexpr std::array kCatalogo{
    FichaFichero{DATOS1, "DATOS1", P, X, TX, 0, "datos generales del pórtico (14 líneas)"},
    FichaFichero{HIPOTE, "HIPOTE", P, X, TX, 0, "las 40 hipótesis de carga"},
    FichaFichero{COMBI1, "COMBI1", P, X, TX, 0, "combinaciones de primer orden"},
    FichaFichero{COMBI1E, "COMBI1E", P, X, TX, 0, "combinaciones de segundo orden"},
    FichaFichero{ERROR1, "ERROR1", P, X, TX, 0, "tres tolerancias"},
    FichaFichero{TEMPER, "TEMPER", P, X, TX, 0, "temperatura e hipótesis"},
    FichaFichero{NUDOS1, "NUDOS1", P, X, TX, 0, "nudos planos"},
    FichaFichero{NUDOS, "NUDOS", P, KX, TX, 0, "nudos espaciales"},
    FichaFichero{DEFECNU, "DEFECNU", P, X, TX, 0, "imperfecciones de nudos"},
    FichaFichero{BARRAS, "BARRAS", P, X, BI, kLargoRanuraBarra, "barras, 506 bytes por barra"},
    FichaFichero{DEFNUPG, "DEFNUPG", P, X, TX, 0, "flechas de nudos libres"},
    FichaFichero{BARRA2, "BARRA2", P, X, TX, 0, "barras con envolventes"},
    FichaFichero{REFUE, "REFUE", P, X, TX, 0, "dos grupos de tres valores por barra"},
    FichaFichero{CARGASNUDOS, "CARGASNUDOS", P, X, AL, kLargoCargasNudo, "cargas de un nudo por hipótesis"},
    FichaFichero{NUDCA1, "NUDCA1", P, X, AL, kLargoNudca1, "cargas en nudos antiguas"},
    FichaFichero{CARBA1, "CARBA1", P, X, TX, 0, "cargas en barras"},
    FichaFichero{ESFTRNPG, "ESFTRNPG", P, X, TX, 0, "esfuerzos transversales por hipótesis"},
    FichaFichero{CARNU2, "CARNU2", P, X, BI, kLargoVector, "vector de cargas espacial, 41 reales"},
    FichaFichero{CARNU11, "CARNU11", P, X, BI, kLargoComponentes, "cargas espaciales en nudos, 6 x 41 reales"},
    FichaFichero{CARNU1Resultados, "CARNU1", P, X, TX, 0, "desplazamientos de versiones anteriores: hoy solo DESPNUDO; se borra"},
    FichaFichero{NAVTIP, "NAVTIP", P, X, TX, 0, "datos del tipo de nave"},
    FichaFichero{CDATOS5, "CDATOS5", P, X, TX, 0, "nave industrial y grúa, 26 campos"},
    FichaFichero{CORREAPM, "CORREAPM", P, X, TX, 0, "datos de correas"},
    FichaFichero{CARGACORREA, "CARGACORREA", P, X, TX, 0, "cargas de correas"},
    FichaFichero{GRUA, "GRUA", P, X, TX, 0, "viga carril"},
    FichaFichero{COEFIC, "COEFIC", P, X, TX, 0, "coeficientes de correas"},
    FichaFichero{ZAPATA, "ZAPATA", P, X, TX, 0, "valores de cálculo de zapatas"},
    FichaFichero{DATPLAC1, "DATPLAC1", P, X, TX, 0, "placas y zapatas, 15 líneas por apoyo"},
    FichaFichero{PORTICOS, "PORTICOS", P, X, TX, 0, "pórticos de una nave"},
    FichaFichero{PLACAS, "PLACAS", P, X, TX, 0, "placas antiguas"},
    FichaFichero{NUDCA2, "NUDCA2", P, X, TX, 0, "cargas de articulaciones espaciales"},
    FichaFichero{DESPNUDO, "DESPNUDO", P, X, TX, 0, "desplazamientos de nudos: número de casos y un valor por línea"},
    FichaFichero{DEFORMA, "DEFORMA", P, X, TX, 0, "deformada"},
    FichaFichero{MOMEN1, "MOMEN1", P, X, AL, 168, "diagrama de momentos"},
    FichaFichero{CORTA1, "CORTA1", P, X, AL, 168, "diagrama de cortantes"},
    FichaFichero{AXILES, "AXILES", P, X, AL, 168, "diagrama de axiles"},
    FichaFichero{REACIO, "REACIO", P, X, TX, 0, "reacciones"},
    FichaFichero{RESULZAP, "RESULZAP", P, X, TX, 0, "resultados de zapatas"},
    FichaFichero{BARVIE, "BARVIE", P, X, AL, kLargoViento, "viento de una barra, cinco reales"},
    FichaFichero{VCDATOS1, "VCDATOS1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCNUDOS1, "VCNUDOS1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCBAR1, "VCBAR1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCCARBA1, "VCCARBA1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCESFUE1, "VCESFUE1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCCARNU1, "VCCARNU1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCMATRI3, "VCMATRI3", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCMOMEN1, "VCMOMEN1", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCMOMENT, "VCMOMENT", P, K, TX, 0, "viga carril, .0 o número de vano"},
    FichaFichero{VCCOVICA, "VCCOVICA", P, X, TX, 0, "viga carril"},
    FichaFichero{VCTENSIO, "VCTENSIO", P, X, TX, 0, "viga carril"},
    FichaFichero{VCBART, "VCBART", P, X, TX, 0, "viga carril"},
    FichaFichero{VCBAR10, "VCBAR10", P, X, TX, 0, "viga carril"},
    FichaFichero{VTIPVC13, "VTIPVC13", P, X, TX, 0, "viga carril"},
    FichaFichero{TITULO, "TITULO", P, F, TX, 0, "título del proyecto"},
    FichaFichero{PRECIOS, "PRECIOS.0", P, F, TX, 0, "precios unitarios, 101 filas de 4 líneas"},
    FichaFichero{PORTICOSPlanos, "PORTICOS", P, F, TX, 0, "pórticos de la planta de cubierta"},
    FichaFichero{CARNU1Base, "CARNU1.-1", P, F, TX, 0, "copia de primer orden de versiones anteriores; se borra"},
    FichaFichero{CARNU1, "CARNU1", W, F, BI, kLargoVector, "vector de cargas plano, 41 reales"},
    FichaFichero{ESFUE1, "ESFUE1", W, F, AL, kLargoEsfuerzos, "esfuerzos en extremos de barra"},
    FichaFichero{ESFUE2, "ESFUE2", W, F, AL, kLargoEsfuerzos, "segundo juego de esfuerzos (espacial)"},
    FichaFichero{ESFUENumerado, "ESFUE", W, K, AL, kLargoEsfuerzos, "copia de ESFUE1 de un ciclo"},
    FichaFichero{ESFUE1Base, "ESFUE1.-1", W, F, AL, kLargoEsfuerzos, "copia de ESFUE1 de primer orden"},
    FichaFichero{FUAPO1, "FUAPO1", W, X, BI, kLargoComponentes, "reacciones, 6 x 41 reales por nudo"},
    FichaFichero{ZFUAPO1, "ZFUAPO1", W, X, BI, kLargoComponentes, "copia guardada de las reacciones"},
    FichaFichero{INFOBAR, "INFOBAR", W, F, BI, kLargoInfoBarra, "comprobación por barra de versiones anteriores; se borra"},
    FichaFichero{DATOS, "DATOS", W, F, TX, 0, "copia de cálculo de los datos generales; las barras del alzado para el programa de dibujo"},
    FichaFichero{COMBI, "COMBI", W, F, TX, 0, "copia de cálculo de las combinaciones"},
    FichaFichero{CARBA, "CARBA", W, F, TX, 0, "copia de cálculo de las cargas en barras"},
    FichaFichero{NUDCA, "NUDCA", W, F, AL, kLargoCargasNudo, "copia de cálculo de las cargas en nudos"},
    FichaFichero{ESFTRAN, "ESFTRAN", W, F, TX, 0, "copia de cálculo de los esfuerzos transversales"},
    FichaFichero{DESPLAZ, "DESPLAZ", W, K, TX, 0, "desplazamientos de un ciclo"},
    FichaFichero{NUDOSNumerado, "NUDOS", W, K, TX, 0, "nudos de un ciclo"},
    FichaFichero{BARRASNumerado, "BARRAS", W, K, BI, kLargoRanuraBarra, "barras de un ciclo"},
    FichaFichero{DESPNUD2, "DESPNUD2", W, K, TX, 0, "desplazamientos de un ciclo"},
    FichaFichero{CICLOS, "CICLOS", W, F, TX, 0, "contadores de ciclos"},
    FichaFichero{CICLOSTXT, "CICLOS.TXT", W, F, TX, 0, "contadores de ciclos"},
    FichaFichero{MATK, "MATK", W, F, BI, 0, "bloques de la matriz de rigidez"},
    FichaFichero{NBAK, "N.BAK", W, F, TX, 0, "bloques de la matriz de rigidez"},
    FichaFichero{ESFMAX, "ESFMAX", W, F, AL, 28, "esfuerzos extremos"},
    FichaFichero{COMMAX, "COMMAX", W, F, AL, 28, "esfuerzos extremos"},
    FichaFichero{SECMAX, "SECMAX", W, F, AL, 28, "esfuerzos extremos"},
    FichaFichero{FLSEGORD, "FLSEGORD", W, F, BI, 0, "flechas para comprobaciones"},
    FichaFichero{FLVIGCOM, "FLVIGCOM", W, F, BI, 0, "flechas para comprobaciones"},
    FichaFichero{BREVE, "BREVE", W, F, AL, 109, "resumen de comprobación"},
    FichaFichero{ESFUERZOS, "ESFUERZOS", W, F, BI, 0, "leyes de esfuerzos para el fichero de resultados"},
    FichaFichero{ESFUERZOSNuevo, "ESFUERZOS.tmp", W, F, BI, 0, "leyes de esfuerzos a medio escribir; se renombra a ESFUERZOS"},
    FichaFichero{TENSIONES, "TENSIONES", W, F, TX, 0, "tensiones para el fichero de resultados"},
    FichaFichero{SINGUTENSIONES, "SINGUTENSIONES", W, F, TX, 0, "tensiones singulares"},
    FichaFichero{DINAMICO, "DINAMICO", W, F, TX, 0, "modos propios"},
    FichaFichero{FCNLTXT, "FCNL.TXT", W, F, TX, 0, "flechas de nudos libres"},
    FichaFichero{PLANDXF, "PLANDXF", W, F, TX, 0, "petición de plano"},
    FichaFichero{DATOS1BBB, "DATOS1.BBB", T, F, TX, 0, "datos generales por omisión"},
    FichaFichero{CORTA1Y, "CORTA1Y", P, X, AL, 168, "envolvente de cortantes Vy"},
    FichaFichero{CORTA1Z, "CORTA1Z", P, X, AL, 168, "envolvente de cortantes Vz"},
    FichaFichero{TORSORX, "TORSORX", P, X, AL, 168, "envolvente de torsores"},
    FichaFichero{MOMEN1Y, "MOMEN1Y", P, X, AL, 168, "envolvente de momentos My"},
    FichaFichero{MOMEN1Z, "MOMEN1Z", P, X, AL, 168, "envolvente de momentos Mz"},
    FichaFichero{FUEGO, "FUEGO", P, X, TX, 0, "datos de fuego del modelo (3 enteros)"},
    FichaFichero{TENSIO0, "TENSIO0", T, F, TX, 0, "pandeo de almas de la viga carril, 32 filas de 7"},
    FichaFichero{BARPG, "BARPG", P, X, TX, 0, "barras de la entrada gráfica, cinco líneas por barra"},
    FichaFichero{ERRORESTRADPOR, plataforma::kFicheroErroresTradpor, W, F, TX, 0,
                 "hallazgos de la comprobación de datos, uno por línea; lo muestra el programa principal"},
    FichaFichero{MENSAJEINTERNET, kFicheroMensajeInternet, W, F, TX, 0, "mensajes del modo internet, uno por línea"},
    FichaFichero{AVISOSTRAMET, "AvisosTramet.txt", W, F, TX, 0, "aviso de secciones variables de la comprobación espacial"},
    FichaFichero{FNLTXT, "FNL.TXT", W, F, TX, 0, "flechas de nudos libres por combinación, para las comprobaciones"},
    FichaFichero{DATOSNUD, "DATOSNUD", W, F, TX, 0, "nudos para el programa de dibujo del alzado"},
    FichaFichero{DATOSPLA, "DATOSPLA", W, F, TX, 0, "placas para el programa de dibujo del alzado"},
    FichaFichero{DATOSZAP, "DATOSZAP", W, F, TX, 0, "zapatas para el programa de dibujo del alzado"},
    FichaFichero{TOTALA, "TOTAL.$A", W, F, TX, 0, "número de filas de zapatas del listado"},
    FichaFichero{TOTALB, "TOTAL.$B", W, F, AL, 80, "filas de zapatas del listado, 80 caracteres"},
    FichaFichero{DINAMICOD, "DINAMICOD", W, F, TX, 0, "modos propios para el listado"},
    FichaFichero{PANDEOD, "PANDEOD", W, F, TX, 0, "pandeo global para el listado"},
    FichaFichero{DINAMICODPO, "DINAMICOD.PO", W, F, TX, 0, "modos propios de la pasada de primer orden"},
    FichaFichero{PANDEODPO, "PANDEOD.PO", W, F, TX, 0, "pandeo global de la pasada de primer orden"},
    FichaFichero{MATERIALPROYECTO, "MATERIAL.DAT", P, F, TX, 0, "materiales propios del proyecto"},
    // Straight on disk.
    FichaFichero{ESTRUCTURA, "<fichero>.kse", U, FM, TX, 0, "fichero de estructura del usuario", D},
    FichaFichero{RESULTADOSRFI, "<fichero>.RFI", U, FM, TX, 0, "resultados entregados junto al fichero de estructura", D},
    FichaFichero{ENTREGARTD, "<fichero>.rtd", U, FM, TX, 0, "listado de texto entregado junto al fichero de estructura", D},
    FichaFichero{ENTREGASIM, "<fichero>.sim", U, FM, TX, 0, "listado con marcas entregado junto al fichero de estructura", D},
    FichaFichero{DXFUSUARIO, "<fichero>.DXF", U, FM, TX, 0, "dibujo DXF en la ruta que da el usuario", D},
    FichaFichero{MODELOPROYECTO, "DATOS<n>.kse", P, FM, TX, 0,
                 "copia de cálculo del fichero de estructura del pórtico n; la leen y escriben sus lectores y su exportación", D},
    FichaFichero{RESULTADOSPROYECTO, "DATOS<n>.RFI", P, FM, TX, 0, "resultados del pórtico n, antes de su entrega", D},
    FichaFichero{PRIMERORDENFFF, "PRIMERORDEN.FFF", W, F, TX, 0, "copia de primer orden de un modelo espacial", D},
    FichaFichero{COMBINACIONESKSE, "COMBINACIONES.kse", W, F, TX, 0, "copia con las combinaciones como hipótesis", D},
    FichaFichero{CALCULADOKSE, "CALCULADO.kse", W, F, TX, 0, "modelo calculado con las cargas del usuario, para la entrega", D},
    FichaFichero{ESTRUDAT, "ESTRU.DAT", W, F, TX, 0, "datos de la entrada gráfica que deja el programa de dibujo", D},
    FichaFichero{LISTADOTEXTO, "RESULTAD", R, X, TX, 0, "listado de texto del pórtico", D},
    FichaFichero{LISTADOMARCAS, "RESULT<n>.SIM", R, FM, TX, 0, "listado con marcas del pórtico n", D},
    FichaFichero{PLANOCUBIERTA, "CUBIER<n>.DXF", R, FM, TX, 0, "plano de cubierta del proyecto n", D},
    FichaFichero{PLANOCIMENTACION, "CIMENT<n>.DXF", R, FM, TX, 0, "plano de cimentación del proyecto n", D},
    FichaFichero{TABLASERIE, "TABLAF<n>", T, FM, TX, 0, "tabla de perfiles de la serie n (\"TABLAF.123\" desde la 100)", D},
    FichaFichero{TABLASERIEEXTRA, "TABLAE<n>", T, FM, TX, 0, "valores adicionales de la serie n", D},
    FichaFichero{MATERIALTABLAS, "MATERIAL.DAT", T, F, TX, 0, "tabla de materiales", D},
    FichaFichero{BRISVANCFG, "BRISVAN.CFG", T, F, TX, 0, "capas y tamaños de los planos DXF", D},
    FichaFichero{CONFIGCFG, "CONFIG.CFG", T, F, TX, 0, "posiciones de las ventanas del motor", D},
    FichaFichero{CONFIGBAK, "CONFIG.BAK", T, F, TX, 0, "copia de CONFIG.CFG", D},
    FichaFichero{TRAZEL2CFG, "TRAZEL2.CFG", T, F, TX, 0, "configuración de los listados", D},
    FichaFichero{FERRISCAERR, plataforma::kFicheroErroresMotor, R, F, TX, 0,
                 "registro de fallos del motor; lo lee el programa principal", D},
    FichaFichero{CALCULOLOG, "Calculo.log", R, F, TX, 0, "etapa en curso", D},
    FichaFichero{ERRORLOG, "Error.log", R, F, TX, 0, "errores de la importación del fichero de estructura", D},
    FichaFichero{ERRORTABLASLOG, "ErrorTablas.log", R, F, TX, 0, "claves desconocidas de la tabla de materiales", D},
    FichaFichero{FERRISCALOG, "FERRISCA.LOG", R, F, TX, 0, "registro del arranque", D},
};

// Evaluated at compile time by the assertion below: the row at position i has to describe the
// enumerator whose value is i. Two swapped rows, or one missing in the middle, give false.
constexpr bool EnOrden() {
    for (size_t i = 0; i < kCatalogo.size(); ++i)
        if (static_cast<size_t>(kCatalogo[i].fichero) != i) return false;
    return true;
}
// Ficha indexes the table with no range check, so it relies on this. The order test alone would
// accept a table cut short at its end; the size test catches that. An enumerator added after
// FERRISCALOG needs its row, and its name has to take the place of FERRISCALOG here, or the
// missing row would go unnoticed.
static_assert(EnOrden() && kCatalogo.size() == static_cast<size_t>(FERRISCALOG) + 1);

// True for one or more ASCII digits, after a single minus sign if `signo` allows it. With `signo`,
// "-1" passes and "--1" does not; without it "-1" fails too.
bool SoloCifras(std::string_view s, bool signo) {
    if (signo && !s.empty() && s[0] == '-') s.remove_prefix(1);
    // Tested after the sign has been taken off, so that a lone "-" is refused like an empty text.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The lookup of both forms: `carpeta` keeps to one folder's entries, `signo`
// lets a numbered name's number carry a sign.
std::optional<FichaFichero> Busca(std::string_view n, std::optional<Carpeta> carpeta, bool signo) {
    // The string has to outlive the views cut from it below. The numbered forms compare with plain
    // ==, so their names in the table must be in capitals; fixed names may have small letters, as
    // "AvisosTramet.txt" does, because they are compared without regard to case.
    std::string u = plataforma::AMayusculas(n);
    std::string_view s = u;
    // With no folder given every row is a candidate, and the first match in table order wins.
    // "NUDOS.3" is then the project's NUDOS; asked for within the work folder it is NUDOSNumerado.
    const auto de = [carpeta](const FichaFichero& f) { return !carpeta || f.carpeta == *carpeta; };
    // Literal names first ("ESFUE1.-1" before "ESFUE1"), then the numbered forms.
    for (const auto& f : kCatalogo)
        if (de(f) && f.nombrado == Nombrado::Fijo && plataforma::IgualSinCaso(s, f.nombre)) return f;
    // The last dot splits the name, so "NUDOS2.3" gives the base "NUDOS2" and the extension "3".
    size_t punto = s.rfind('.');
    // Without a dot only a fixed name could have matched, and those have been tried.
    if (punto == std::string_view::npos) return std::nullopt;
    std::string_view base = s.substr(0, punto), ext = s.substr(punto + 1);
    // A frame extension takes no sign, whatever `signo` says. These two rules go before the plain
    // numbered one, so where a name fits both, as "BARRAS.2" does, the row with a frame extension
    // is preferred.
    if (SoloCifras(ext, false))
        for (const auto& f : kCatalogo) {
            if (!de(f)) continue;
            // Table order matters here: "NUDOS1.3" stops at the NUDOS1 row, which stands before
            // NUDOS. Were NUDOS first, the same name would be read as NUDOS with the number 1.
            if (f.nombrado == Nombrado::ConExtension && base == f.nombre) return f;
            // What follows the row's name in the base must be nothing or all digits: "NUDOS.3" and
            // "NUDOS2.3" both belong to NUDOS, while "NUDOSA.3" does not.
            if (f.nombrado == Nombrado::NumeroYExtension && base.starts_with(f.nombre) &&
                (base.size() == f.nombre.size() || SoloCifras(base.substr(f.nombre.size()), false)))
                return f;
        }
    // Here `signo` counts: "ESFUE.-1" is the numbered ESFUE when a sign is allowed and no known
    // file when it is not.
    if (!SoloCifras(ext, signo)) return std::nullopt;
    for (const auto& f : kCatalogo)
        if (de(f) && f.nombrado == Nombrado::Numerado && base == f.nombre) return f;
    // Rows named by a pattern are not tried by any rule above, so a name such as "DATOS3.kse" ends
    // here with no row.
    return std::nullopt;
}
}  // namespace

// The view is on a table with static storage, so it stays valid for the whole run.
std::span<const FichaFichero> Catalogo() { return kCatalogo; }

// The enumerator's value is the row's position, which the assertion above guarantees. The
// reference is into the table itself and does not expire.
const FichaFichero& Ficha(FicheroTrabajo f) { return kCatalogo[static_cast<size_t>(f)]; }

// Puts `valor` in place of the bracketed part, brackets included: "DATOS<n>.kse" with "3" becomes
// "DATOS3.kse". The value goes in as given, so a caller that wants "TABLAF.123" passes ".123".
// Only the name is returned, with no folder.
std::string NombreDeForma(FicheroTrabajo f, std::string_view valor) {
    std::string nombre(Ficha(f).nombre);
    const size_t a = nombre.find('<'), b = nombre.find('>');
    // A row without a bracketed part has nothing to fill in; asking for one is a caller's error
    // and throws instead of returning the bare name.
    if (a == std::string::npos || b == std::string::npos || b < a)
        throw ErrorMotor("NombreDeForma " + nombre, CodigoError::FueraDeRango);
    return nombre.replace(a, b - a + 1, valor);
}

// Searches all folders and refuses signed numbers, so a name held by rows of two folders gives the
// earlier row: "MATERIAL.DAT" is the project's, not the one of the tables.
std::optional<FichaFichero> FichaDeNombre(std::string_view n) { return Busca(n, std::nullopt, false); }

// With the folder known, names shared between folders are told apart and a numbered name may carry
// a sign, as "ESFUE.-1" does.
std::optional<FichaFichero> FichaDeNombre(std::string_view n, Carpeta carpeta) { return Busca(n, carpeta, true); }

bool EsCopiaDeCalculo(FicheroTrabajo f) {
    // Wrapping the lists as spans gives them one type, so that a single loop can go through all
    // three whatever their lengths.
    for (const auto& lista : {std::span<const FicheroTrabajo>(kCopiasDeCalculoPlanas),
                              std::span<const FicheroTrabajo>(kEnvolventesEspaciales),
                              std::span<const FicheroTrabajo>(kLeyesResultados)})
        if (std::find(lista.begin(), lista.end(), f) != lista.end()) return true;
    return false;
}

// Works on the folders and the frame extension that `c` holds at the time of the call, since each
// path comes from its Ruta.
void BorraCopiasDeCalculoPlanas(const ContextoTrabajo& c) {
    // Only the exact value "1" keeps the copies; with the variable unset, empty or holding
    // anything else they are deleted.
    if (const char* v = std::getenv(kVariableConservaCopias); v && std::string_view(v) == "1") return;
    for (FicheroTrabajo f : kCopiasDeCalculoPlanas) {
        // A file that is not numbered has a single path, so one deletion does; a numbered one
        // needs a pass over its numbers.
        if (Ficha(f).nombrado != Nombrado::Numerado) {
            AlmacenTrabajo::Borra(c.Ruta(f));
            continue;
        }
        // Each cycle's and combination's copy, and the first-order one (ESFUE.-1).
        for (int k = -1; k < kRanurasHipotesis; ++k) AlmacenTrabajo::Borra(c.Ruta(f, k));
    }
}

namespace {
// NUDCA1 (12 load cases a node) as CARGASNUDOS of the same frame: each whole
// record converted, the slots past the twelfth empty; the old file removed.
void MigraCargasNudoAntiguas(const std::string& carpeta, const std::string& nombre) {
    // Joined with no separator, so `carpeta` must already end in one. `nombre` is the name as the
    // folder listed it, in its own case.
    const std::filesystem::path antiguo = carpeta + nombre;
    std::string viejos;
    // A folder of that name is no older file.
    if (const int err = AlmacenTrabajo::LeeEntero(antiguo, viejos); err == EISDIR) return;
    else if (err != 0) throw ErrorMotor("LeeNUDCA1", CodigoDeSistema(err, false));
    std::string nuevos;
    // The bound lets only whole records through: a file of two and a half records gives two, and
    // the rest is dropped.
    for (size_t r = 0; r + kLargoNudca1 <= viejos.size(); r += kLargoNudca1) {
        RegistroCargasNudoAntiguo viejo;
        binario::DeBytes(std::string_view(viejos).substr(r, kLargoNudca1), viejo);
        RegistroCargasNudo nuevo;
        nuevo.NUDO = viejo.NUDO;
        // Copied element by element because the two records differ in how many load cases each
        // component has; a copy of the raw bytes would put the values in the wrong slots.
        for (int j = 0; j < kComponentes; ++j)
            for (int i = 0; i < kRanurasNudca1; ++i) nuevo.CARGAS[j][i] = viejo.CARGAS[j][i];
        AnadeBytesCargasNudo(nuevos, nuevo);
    }
    // Cut by length and not by searching, so the case of the listed name does not matter:
    // "nudca1.3" gives ".3", and the new file belongs to the same frame.
    const std::string extension = nombre.substr(Ficha(FicheroTrabajo::NUDCA1).nombre.size());
    // An old file without one whole record produces no new file, yet it is still removed below.
    if (!nuevos.empty())
        EscribeBloque(carpeta + std::string(Ficha(FicheroTrabajo::CARGASNUDOS).nombre) + extension, 0, nuevos, {"LeeNUDCA1"});
    // Comes last on purpose: if the reading or the writing above throws, the old file is still
    // there and the next opening of the folder can convert it.
    AlmacenTrabajo::Borra(antiguo);
}
}  // namespace

// Throws if an old file cannot be read, and by then the folder is already set.
void ContextoTrabajo::AbreCarpetaProyecto(std::string carpeta) {
    // The argument has been moved from after this, so the lines below use the member.
    carpetaProyecto = std::move(carpeta);
    for (const std::string& nombre : AlmacenTrabajo::Nombres(carpetaProyecto))
        if (const auto f = FichaDeNombre(nombre, Carpeta::Proyecto); f && f->fichero == FicheroTrabajo::NUDCA1)
            MigraCargasNudoAntiguas(carpetaProyecto, nombre);
}

// For frame 3 the extension is ".3". Paths already resolved are not touched here: Ruta compares
// the extension on its next call for each file and drops those made for another frame.
void ContextoTrabajo::FijaExtensionPortico(int16_t n) {
    numeroPortico = n;
    extension = "." + std::to_string(n);
}

// Though const, it fills the cache in rutasHechas. Each path sits behind a shared pointer, so the
// reference returned survives the growth of the lists around it. It may not survive a later call
// for the same file after the folder or the extension has changed, which empties that file's list;
// a caller that needs it longer should copy it.
const std::filesystem::path& ContextoTrabajo::Ruta(FicheroTrabajo f, int k) const {
    const FichaFichero& ficha = Ficha(f);
    // The user's files have no folder in the context, and a pattern needs a value that `k` cannot
    // give. NombreDeForma makes those names.
    if (ficha.carpeta == Carpeta::Usuario || ficha.nombrado == Nombrado::Forma)
        throw ErrorMotor("Ruta " + std::string(ficha.nombre), CodigoError::FueraDeRango);
    // The last branch stands for the program folder alone, as the user's folder was refused above.
    // The folder strings are joined to the name as they are, so they must end in a separator.
    const std::string& carpeta = ficha.carpeta == Carpeta::Proyecto  ? carpetaProyecto
                                 : ficha.carpeta == Carpeta::Trabajo ? carpetaTrabajo
                                 : ficha.carpeta == Carpeta::Tablas  ? carpetaTablas
                                                                     : carpetaPrograma;
    const size_t i = static_cast<size_t>(f);
    // The cache grows only as far as the files asked for. It is resized before the reference below
    // is taken, since a resize can move the elements.
    if (i >= rutasHechas.size()) rutasHechas.resize(i + 1);
    RutaHecha& hecha = rutasHechas[i];
    // An entry holds only for the folder and extension it was made with. Going from ".1" to ".2"
    // starts an empty list, even for a fixed name, whose path is then simply resolved again.
    if (!hecha.hecha || hecha.carpeta != carpeta || hecha.extension != extension) hecha = {true, carpeta, extension, {}};
    // One path is kept for each number asked for. A hit does not look at the folder again, so the
    // spelling found the first time stays in use until the entry is reset.
    for (const auto& [numero, ruta] : hecha.rutas)
        if (numero == k) return *ruta;
    std::string nombre(ficha.nombre);
    switch (ficha.nombrado) {
        // With the extension ".3", DATOS1 becomes "DATOS1.3"; `k` has no effect on the name.
        case Nombrado::ConExtension: nombre += extension; break;
        case Nombrado::Fijo: break;
        // The number is written even when it is zero or negative: ESFUE with -1 is "ESFUE.-1", and
        // VCBAR1 with 0 is "VCBAR1.0".
        case Nombrado::Numerado: nombre += "." + std::to_string(k); break;
        // Here zero means no number: with the extension ".3", NUDOS gives "NUDOS.3" for 0 and
        // "NUDOS2.3" for 2. Busca accepts both forms.
        case Nombrado::NumeroYExtension: nombre += (k != 0 ? std::to_string(k) : std::string()) + extension; break;
        // Not reached, because patterns were refused at the top; it completes the switch over the
        // naming rules.
        case Nombrado::Forma: break;
    }
    // The name as the folder holds it, in whatever case, resolved here once:
    // the store then opens it as it stands, without looking for it.
    return *hecha.rutas
                .emplace_back(k, std::make_shared<const std::filesystem::path>(
                                     BuscaSinCaso(std::filesystem::path(carpeta + nombre))))
                .second;
}

// The folder set in the context takes precedence, and the platform is asked only when that is
// empty. The result can still be empty, so a caller has to allow for it.
std::string ContextoTrabajo::CarpetaProgramaODelEjecutable() const {
    if (!carpetaPrograma.empty()) return carpetaPrograma;
    try {
        return plataforma::CarpetaPrograma();
    } catch (const std::exception&) {
        // A failure to find the executable's folder is turned into an empty text, so the caller
        // sees no exception derived from std::exception.
        return {};
    }
}

}  // namespace motor

namespace motor::EXPORTA {
// Both functions return the path as a string of its own, which does not depend on how long the
// context keeps its cached paths. The names are fixed ones in the work folder, so the frame number
// does not alter them.
std::string DaFicheroDinamico(const ContextoTrabajo& c) { return c.Ruta(FicheroTrabajo::DINAMICOD).string(); }
std::string DaFicheroPandeo(const ContextoTrabajo& c) { return c.Ruta(FicheroTrabajo::PANDEOD).string(); }
}  // namespace motor::EXPORTA
