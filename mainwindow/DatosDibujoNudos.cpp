/*
 * Prepares and launches the drawing of the node details. The model is turned into four texts with
 * one comma-separated line per item (nodes, bars, base plates, footings), which are written to the
 * working folder and then read from there by the drawing routine. Before that, the results of the
 * calculation are turned into notes that go onto the drawing, and a structure that fails is drawn
 * only if the user agrees. The files must therefore be complete before DibujaDetallesNudos is
 * called.
 */
#include "mainwindow/DatosDibujoNudos.h"

#include "drawings/nodes/DibujaDetallesNudos.h"
#include "drawings/nodes/TrabajoNudos.h"
#include "model/Configuracion.h"
#include "model/DatosDibujo.h"
#include "model/Estructura.h"
#include "model/ResumenCalculo.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// C's "%g": six significant digits, a point, the exponent form when due.
std::string G(double v) {
    char b[64];
    // For example 0.25 stays 0.25 and 1234567 becomes 1.23457e+06. The text ends at the returned
    // pointer, as to_chars adds no terminating zero.
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 6);
    return std::string(b, r.ptr);
}
std::string D(int v) { return std::to_string(v); }

// Coordinates of the bar file, to the nearest thousandth: a ridge stored as
// 7.0999999 is drawn at 7.1.
double Milesimas(double v) { return std::round(v * 1000) / 1000 + 0.0; }  // + 0.0: no "-0"

// The batten spacing goes in metres, as the engine's writer gives it and the
// drawing reads it.
std::string LineaBarra(const TBarra& b, TTodasLasTablas& tablas) {
    TTablaPerfil* t = tablas.TablaPorNumero(b.TIPO);
    // The table may be missing and the size may lie outside it, so both are checked before
    // anything is indexed. Otherwise the bar is described by its own width and depth.
    const bool conTabla = t && b.TAMANO >= 0 && b.TAMANO < t->NumeroPerfiles;
    std::string seccion;
    double canto = 0, extra = 0;
    if (conTabla) {
        const size_t k = static_cast<size_t>(b.TAMANO);
        seccion = t->Datos.Descripcion + " " + t->NombrePerfil[k];
        canto = t->Valor(vpCanto, b.TAMANO);
        extra = t->Datos.Dimensiones[3][k];  // third value of the size's extra line
    } else {
        // Rounded to whole numbers for the name only: 99.6 by 200 reads 100x200, while the depth
        // field below keeps its decimals.
        seccion = "Secc. Rectangular " + D(static_cast<int>(std::lround(b.ANCHO))) + "x" +
                  D(static_cast<int>(std::lround(b.CANTO)));
        canto = b.CANTO;
    }
    // Neither pointer is tested here; the caller passes only bars that have both nodes.
    const TNudo& i = *b.NudoI;
    const TNudo& j = *b.NudoJ;
    // The fields have no names, so their order is the file format and must not be altered on this
    // side alone. The depth appears twice, after the section name and as the last field. SEPPRES
    // is divided by 1000, so 450 is written as 0.45.
    return D(b.NUMERO) + "," + D(i.NUMERO) + "," + D(j.NUMERO) + "," + G(Milesimas(i.X)) + "," + G(Milesimas(i.Y)) +
           "," + G(Milesimas(j.X)) + "," + G(Milesimas(j.Y)) + ",\"" + seccion + "\"," + G(canto) + "," +
           D(b.LPLATABI) + "," + D(b.APLATABI) + "," + D(b.EPLATABI) + "," + D(b.LPLATABD) + "," + D(b.APLATABD) +
           "," + D(b.EPLATABD) + "," + D(b.LARGOPRESILLA) + "," + D(b.ALTOPRESILLA) + "," + D(b.ESPESORPRESILLA) + "," +
           G(b.SEPPRES / 1000.0) + "," + D(b.TIREFI) + "," + D(b.TIREFD) + "," + G(extra) + ",0," + D(b.CLASE) + "," +
           G(b.SEPPERF) + "," + G(canto);
}

// Indices of the footing block (KSE keys of the ZAPATA record).
enum : int {
    // The values are positions in the stored record, not a free numbering, and the gaps are
    // entries that are not used here. Each has to be read with the accessor of its kind, Entero or
    // Real.
    kOpcionPlaca = 9, kBPO = 10, kHPO = 11, kEPO = 12, kNRAO = 13, kDIAMO = 14, kLANCO = 15, kEC = 16,
    kAlturaCartela = 17, kNRTO = 18, kDIAMOT = 19, kLANCOT = 20, kBulon = 27, kCartelasPlaca = 28,
    kCartelasPilar = 29, kLZX = 34, kLZY = 35, kHZ = 36, kDEPE = 38, kAIE = 46, kASSE = 47, kAYIE = 48, kAYSE = 49,
};

std::string LineaPlaca(const TPlacaZapata& p) {
    auto f = [&](int i) { return static_cast<float>(p.Entero(i)); };
    // The structure is filled by position, so this order must follow its members and not the order
    // of the record: kAlturaCartela comes before kEC here. Three of the values are read as reals,
    // the rest as integers converted to float.
    const PlacaDibujo d{f(kBPO),       f(kHPO),          f(kEPO),          f(kAlturaCartela), f(kEC),
                        p.Real(kCartelasPilar), p.Real(kBulon), p.Real(kCartelasPlaca), f(kNRAO), f(kNRTO),
                        f(kDIAMO),     f(kLANCO),        f(kDIAMOT),       f(kLANCOT)};
    // The node is dereferenced without a test, which holds because the caller checks it before
    // asking for this line.
    const bool articulado = ApoyoArticuladoDibujo(p.Nudo->TIPOCOACCION);
    std::string l = D(p.Nudo->NUMERO) + "," + D(articulado ? 1 : 0);
    for (int v : ElementosPlacaDibujo(d, articulado)) l += "," + D(v);
    return l;
}

}  // namespace

DatosDibujoNudos TextosDatosDibujoNudos(const TTodaLaEstructura& e, TTodasLasTablas& tablas) {
    DatosDibujoNudos d;
    for (const auto& n : e.Nudos)
        d.DATOSNUD += D(n->NUMERO) + "," + G(n->X) + "," + G(n->Y) + "," + D(n->TIPOCOACCION) + "\r\n";
    // Annulled bars and bars that lack an end node are left out.
    for (const auto& b : e.Barras)
        if (b->ANULA == 0 && b->NudoI && b->NudoJ) d.DATOS += LineaBarra(*b, tablas) + "\r\n";
    for (const auto& p : e.PlacasZapatas) {
        // A plate line needs a node, the plate option and three dimensions other than 0. The
        // footing line below is written for each record regardless, so DATOSZAP can have more
        // lines than DATOSPLA.
        if (p->Nudo && p->Entero(kOpcionPlaca) != 0 && p->Entero(kBPO) != 0 && p->Entero(kHPO) != 0 &&
            p->Entero(kEPO) != 0)
            d.DATOSPLA += LineaPlaca(*p) + "\r\n";
        // A record that is not linked to a node still carries a node number of its own, which is
        // used instead.
        const int nudo = p->Nudo ? p->Nudo->NUMERO : p->Entero(PlacaNudo);
        d.DATOSZAP += D(nudo) + "," + G(p->Real(kLZX)) + "," + G(p->Real(kLZY)) + "," + G(p->Real(kHZ)) + "," +
                      G(p->Real(kDEPE)) + "," + G(p->Real(kAIE)) + "," + G(p->Real(kASSE)) + "," + G(p->Real(kAYIE)) +
                      "," + G(p->Real(kAYSE)) + "\r\n";
    }
    return d;
}

std::vector<std::string> NotasDibujoNudos(const TTodaLaEstructura& e, TTodosLosMateriales* materiales) {
    std::vector<std::string> notas;
    const Resumen r = ResumenCalculo(e, materiales);
    // Either sign of failure is enough, and the two details are added independently. With two
    // failing bars and a highest use of 130 in bar 7, the note names both the 2 bars and the 130
    // %; a negative r.mayor leaves the second part out.
    if (r.fallan > 0 || r.mayorNoCumple) {
        std::string t = "ATENCI\xD3N: la estructura no cumple";
        if (r.fallan > 0) t += std::string(": ") + (r.fallan == 1 ? "1 barra no cumple" : std::to_string(r.fallan) + " barras no cumplen");
        if (r.mayor >= 0) t += ". Mayor aprovechamiento: " + std::to_string(r.mayor) + " % en la barra " + std::to_string(r.barra);
        notas.push_back(t + ". Las secciones dibujadas no son v\xE1lidas.");
    }
    // Supports of a column whose footing the drawing cannot draw: none sized
    // (a truss resting on its supports has no footing to draw).
    std::string sinZapata;
    for (const auto& n : e.Nudos) {
        // Code 0 is a node without support, which needs no footing.
        if (n->TIPOCOACCION == 0) continue;
        // Any active bar of class 1 that touches the node with either end makes it the support of
        // a column.
        const bool pilar = std::any_of(e.Barras.begin(), e.Barras.end(), [&](const auto& b) {
            return b->ANULA == 0 && b->CLASE == 1 && (b->NudoI == n.get() || b->NudoJ == n.get());
        });
        if (!pilar) continue;
        // A record with a zero length or height counts as no footing, so a footing that exists but
        // has not been sized is still reported.
        const bool conZapata = std::any_of(e.PlacasZapatas.begin(), e.PlacasZapatas.end(), [&](const auto& p) {
            return p->Nudo == n.get() && p->Real(kLZX) > 0 && p->Real(kHZ) > 0;
        });
        if (!conZapata) sinZapata += (sinZapata.empty() ? "" : ", ") + D(n->NUMERO);
    }
    // A comma in the list shows that there is more than one node: "4" gives "el nudo 4" and "4, 9"
    // gives "los nudos 4, 9". The reason given depends on whether the soil has an admissible
    // stress above 0.
    if (!sinZapata.empty())
        notas.push_back("Sin zapata en " + std::string(sinZapata.find(',') == std::string::npos ? "el nudo " : "los nudos ") +
                        sinZapata + ": " +
                        (e.ValoresCalculoPrecio.Resistencias.TERRENO <= 0
                             ? "no hay datos del terreno (tensi\xF3n admisible 0)."
                             : "la cimentaci\xF3n no se ha calculado."));
    return notas;
}

std::string TextoFicheroDispbbb() {
    std::string carpeta;
    // If the program folder cannot be found, the text is built with an empty folder and the error
    // goes no further.
    try {
        carpeta = plataforma::CarpetaPrograma();
    } catch (const std::exception&) {
    }
    return "DISPBBB=\"" + carpeta + "\"DISP.BBB";
}

std::vector<std::string> OpcionesDibujoNudos(const std::string& dibujo) { return {" NP" + dibujo, TextoFicheroDispbbb()}; }

bool GeneraDatosDibujoNudos(const std::string& fichero, const TTodaLaEstructura& e, TTodasLasTablas& tablas,
                            const std::string& carpetaTrabajo, std::string& dibujo, TTodosLosMateriales* materiales) {
    // A drawing of what cannot be built is made only when the user wants it,
    // and says so; what it lacks (footings) it says in any case.
    const std::vector<std::string> notas = NotasDibujoNudos(e, materiales);
    const Resumen r = ResumenCalculo(e, materiales);
    // The same condition as in NotasDibujoNudos, so the question contains the warning about the
    // failure. A refusal returns false before any file is written and without a further message.
    if (r.fallan > 0 || r.mayorNoCumple) {
        std::string t;
        for (const std::string& n : notas) t += n + "\n";
        if (!plataforma::PreguntaSiNo(t + "\n\xBFHacer el dibujo de todos modos? Lo dir\xE1 bajo su t\xEDtulo.", true))
            return false;
    }
    const DatosDibujoNudos d = TextosDatosDibujoNudos(e, tablas);
    const std::pair<const char*, const std::string*> ficheros[] = {
        {"DATOSNUD", &d.DATOSNUD}, {"DATOS", &d.DATOS}, {"DATOSPLA", &d.DATOSPLA}, {"DATOSZAP", &d.DATOSZAP}};
    // The file name is appended directly, so carpetaTrabajo must end in a separator. The first
    // failure stops the loop, and files already written stay in the folder.
    for (const auto& [nombre, texto] : ficheros)
        if (!GrabaFicheroSeguro(carpetaTrabajo + nombre, *texto)) {
            plataforma::Notificacion().Muestra("", "No he podido grabar el fichero " + plataforma::DeUtf8(carpetaTrabajo + nombre),
                                               plataforma::TipoMensaje::Error);
            return false;
        }
    // Set before the drawing is attempted, so the caller receives the name even if the drawing
    // then fails; the earlier returns leave it untouched.
    dibujo = ReemplazaExtension(fichero, ".dxf");
    CADENAS palabras;
    for (const std::string& p : OpcionesDibujoNudos(dibujo)) palabras.Anade(p);
    // Warnings are shown and the result is still true. Only the drawing's own error type is
    // caught, so any other exception reaches the caller.
    try {
        const DetallesNudos::ResultadoDibujoNudos r = DetallesNudos::DibujaDetallesNudos(
            carpetaTrabajo, DISPBBB().DirectorioTablas(), palabras, e.TotalNudos(), e.TotalBarras(), e.Descripcion(), notas);
        for (const std::string& aviso : r.avisos)
            plataforma::Notificacion().Muestra("", aviso, plataforma::TipoMensaje::Aviso);
    } catch (const DetallesNudos::EErrorDibujoNudos& x) {
        // The drawing is dropped; the program goes on.
        plataforma::Notificacion().Muestra("", std::string("No se ha podido hacer el dibujo de detalles de nudos.\n") + x.what(),
                                           plataforma::TipoMensaje::Error);
        return false;
    }
    return true;
}
