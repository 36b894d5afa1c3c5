/*
 * Runs the generation of code loads for one hall, from the hall data to the merged structure file
 * and the printed summary. Hall data and purlin values pass through a forms interface, so the same
 * run works with or without a screen. The steps hand data on through working files as well as
 * through the result, and each relies on the ones before: form, wind, purlin design, confirmation,
 * frame loads, bracing, merge. Refusals leave as exceptions and the merge into the structure file
 * comes last. The summary is then built from the result, working out the code's coefficients again
 * from the same cells.
 */
#include "engine/loads/building/CargasNorma.h"

#include "model/norma/AccionesAE.h"
#include "model/norma/CargasPortico.h"
#include "model/norma/CombinacionesCTE.h"
#include "model/norma/PesoCubierta.h"
#include "model/formato/ReconoceKSE.h"
#include "engine/loads/building/CANTE1.h"
#include "engine/loads/building/CANTE2.h"
#include "engine/loads/building/FusionKSE.h"
#include "engine/loads/building/VIEPORW.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/shell/Despachador.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "library/FerriscaDLL8.h"
#include "model/Barra.h"
#include "model/Elementos.h"

namespace motor::CargasNorma {

using namespace CeldasNave;

namespace {

constexpr char kDatoErroneo[] = "Algún dato es erróneo. Compruébelo.";

// Numbers of the summary, as a person reads them with a point: lengths and loads to two decimals.
std::string N(double v) { return plataforma::FormateaNumero("0.##", v); }
std::string D(double v) { return N(v); }

// The hall data as the form accepted them, or refused; a cancel leaves `aceptado` false.
bool DatosNave(ContextoTrabajo& c, const std::string& modelo, Formularios& f, Celdas& celdas, float& peso) {
    // The number of spans is whole: a fraction would leave the end frames without roof loads.
    const float vanos = Numero(celdas, kVanos);
    if (std::floor(vanos) != vanos)
        throw ErrorArranque("El número de vanos de la nave (" + N(vanos) + ") debe ser un número entero.");
    // The cells travel as a record to the form and come back from it. On a cancel the function
    // returns before the record is applied, so cells and weight stay as they were.
    RegistroCargasNorma r = Registro(celdas, peso);
    if (f.Gecaporm(modelo, r) == 0) return false;
    // AplicaRegistro answers with the name of a choice still to be made; an empty answer means the
    // record was taken whole.
    if (const std::string campo = AplicaRegistro(r, celdas, peso); !campo.empty())
        throw ErrorArranque(std::string(kDatoErroneo) + " Falta elegir " + campo + ".");
    // A missing spacing is asked for once; a refusal to answer, 0 or a negative number ends the
    // run. The answer is stored as text, as the other cells are.
    if (!(Numero(celdas, kLuzApoyos) > 0)) {
        float s = 0;
        if (!f.PideSeparacion(s) || !(s > 0))
            throw ErrorArranque("Falta la separación entre pórticos (luz entre apoyos de las correas) en los datos "
                                "de la nave.");
        Celda(celdas, kLuzApoyos) = TextoNumero(s);
    }
    // What the purlin design divides by, and the wind and snow data, are checked before anything runs.
    CORREAS::ValidaDatos(CORREAS::LeeDatosNave(celdas));
    // This call and the next are made for their refusals and their results are dropped. The
    // slenderness of 1 only lets the check run; Cantepm2 passes the frame's own h/d later.
    VIENTO::LeeBase(celdas, 1);
    CORREAS::DaCargaNieve(CORREAS::LeeDatosNave(celdas), 0);
    // Equal heights are accepted, which is a flat roof.
    if (!(Numero(celdas, kAlturaParedes) > 0 && Numero(celdas, kAlturaCumbrera) >= Numero(celdas, kAlturaParedes)))
        throw ErrorArranque("La altura de las paredes debe ser mayor que 0 y no mayor que la altura de cumbrera.");
    // Saved only after the checks above, so a cancel or refusal leaves NAVTIP alone. Cantepm2
    // reads the hall from there, not from these cells.
    SIMPLIF::GrabaNAVTIP(c, peso, celdas);
    return true;
}

// The code loads weigh the hall's purlins: a hall whose purlins have no series
// (the main window saves TIPOSECCION 0 for one) is refused with the line that
// says so in the user's file, the hall data's or, when this road took the hall
// from the climatic actions, theirs; the same text as the main window's road.
void CompruebaSerieCorreas(const std::string& ruta, const Celdas& celdas, bool deAcciones) {
    const std::string motivo = norma::RechazoSerieCorreas(static_cast<int>(Numero(celdas, kTipoSeccion)));
    // An empty reason means the series is accepted, and the user's file is then not read at all.
    if (motivo.empty()) return;
    const std::string registro = deAcciones ? "ACCIONESCLIMATICAS" : "DATOS DE LA NAVE";
    const std::string clave = deAcciones ? "TIPOSECCIONCORREAS" : "TIPOSECCION";
    const std::string bytes = EXPORTA::LeeFicheroEntero(ruta, "CargaNorma");
    size_t linea = 0, lineaRegistro = 0, lineaClave = 0;
    bool dentro = false;
    for (size_t inicio = 0; inicio < bytes.size() && lineaClave == 0;) {
        // A last line without a line feed makes find return npos, which the minimum turns into the
        // end of the text.
        const size_t fin = std::min(bytes.find('\n', inicio), bytes.size());
        const std::string_view l = RecortaLineaKSE(std::string_view(bytes).substr(inicio, fin - inicio));
        inicio = fin + 1;
        ++linea;
        const size_t coma = l.find(',');
        // A line without a comma opens or closes a record. Only the first record with the wanted
        // name is entered, so the same key in another record is not taken for it.
        if (coma == std::string_view::npos) {
            dentro = lineaRegistro == 0 && l == registro;
            if (dentro) lineaRegistro = linea;
        } else if (dentro && RecortaLineaKSE(l.substr(0, coma)) == clave) {
            lineaClave = linea;
        }
    }
    // The place is given as closely as it was found: line of the key, else line of the record,
    // else the record's name alone.
    const std::string donde = lineaClave   ? ", línea " + std::to_string(lineaClave) + ", registro " + registro + ", clave " + clave
                              : lineaRegistro ? ", línea " + std::to_string(lineaRegistro) + ", registro " + registro
                                              : ", registro " + registro;
    throw EXPORTA::ErrorFicheroKSE("Dato no válido en el fichero ", ruta, donde + ": " + motivo + ".");
}

// The purlin-loads form on CORREAPM; the section table of cell 1 goes with the record.
DatosCorreas PancarW(ContextoTrabajo& c, const std::string& modelo, int16_t sistema, int tabla, Formularios& f) {
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    // A series of 0 leaves the table already stored in CORREAS.
    if (tabla != 0) d.VALOR13 = static_cast<int16_t>(tabla);
    const bool kN = sistema == 1;
    // The form shows forces in the user's system: with system 1 a stored 0.5 t is multiplied by 10
    // and read as 5 kN; otherwise the factor is 1.
    f.PancarFormulario(kN ? 10.0f : 1.0f, kN ? "kN" : "t", modelo, d);
    d.CARGA2 = 0;
    // The confirmed record goes back to the working file, so that the file and the returned copy
    // agree.
    SIMPLIF::GrabaCorreas(c, d);
    return d;
}

// A coefficient to three decimals.
std::string C(double v) { return plataforma::FormateaNumero("0.###", v); }

// The code's values behind the wind and snow of the frame, as the generator took them.
std::string Bases(const Resultado& r) {
    const Celdas& c = r.celdas;
    // The same quotient, and the same 5 for a frame without width, that Cantepm2 gives the
    // generator, so the coefficients printed are those of the loads.
    const double h = r.portico.altura, d = r.portico.anchura, hd = d > 0 ? h / d : 5.0;
    const VIENTO::Base b = VIENTO::LeeBase(c, hd);
    const double ce = norma::CoeficienteExposicion(b.grado, h), alfa = Numero(c, kAngulo);
    std::string t = "  Viento según el DB SE-AE: zona " + std::string(1, b.zona.letra);
    // The letter of the former code's zone is 0 when there is none, and the remark is then left
    // out.
    if (b.zona.anterior)
        t += std::string(" (la zona ") + b.zona.anterior + " de la norma anterior; compruébela en la figura D.1)";
    t += ", qb = " + C(b.zona.qb) + " kN/m2; grado de aspereza " + norma::NombreGrado(b.grado) +
         "; altura del pórtico " + N(h) + " m: ce = " + C(ce) + ", qb·ce = " +
         D(VIENTO::PresionEstatica(b, h)) + " kp/m2.\n";
    const norma::Paredes p = norma::CoeficientesParedes(hd);
    t += "    Paredes (anejo D.3, h/d = " + C(hd) + "): cpe barlovento " + C(p.barlovento) + ", sotavento " +
         C(p.sotavento) + ".\n";
    const bool unAgua = r.forma == VIENTO::Forma::UnAgua;
    const norma::ParCoeficientes H = norma::FaldonBarlovento(alfa);
    // On a monopitch roof there is no leeward slope, so the second pair is the same slope with the
    // wind on its high side.
    const norma::ParCoeficientes I = unAgua ? norma::FaldonOpuesto(alfa) : norma::FaldonSotavento(alfa);
    t += std::string("    Cubierta ") + (unAgua ? "a un agua (anejo D.5)" : "a dos aguas (anejo D.6)") + ", " +
         N(alfa) + " grados: cpe faldón de barlovento " + C(H.maximo) + " / " + C(H.minimo) +
         (unAgua ? ", con el viento por el lado alto " : ", de sotavento ") + C(I.maximo) + " / " + C(I.minimo) +
         "; presión interior (huecos " + std::string(1, b.huecos) + ") cpi " + C(b.cpi.maximo) + " / " +
         C(b.cpi.minimo) + ".\n";
    const double longitud = Numero(c, kVanos) * Numero(c, kLuzApoyos);
    // The edge strip is a tenth of the smaller of hall length and twice the height: 30 m long and
    // 7.5 m high gives min(30, 15) / 10 = 1.5 m. Without a length only the height counts.
    const double franja = (longitud > 0 ? std::min(longitud, 2 * h) : 2 * h) / 10;
    const norma::ParCoeficientes G = unAgua ? norma::BordeOpuesto(alfa) : norma::BordeBarlovento(alfa);
    const norma::ParCoeficientes J = norma::BordeSotavento(alfa);
    t += "    Franjas de e/10 = " + N(franja) + " m (media por barra): ";
    if (unAgua) t += "borde alto con el viento por ese lado, zona G " + C(G.maximo);
    else
        t += "alero de barlovento, zona G " + C(G.maximo) + " / " + C(G.minimo) + "; cumbrera a sotavento, zona J " +
             C(J.maximo) + " / " + C(J.minimo);
    t += ".\n";
    // For wind along the ridge the width takes the place of the length. With d = 20 and h = 7.5, e
    // is 15 m: wall zone A ends at 3 m, F and G at 1.5 m and H at 7.5 m.
    const double longitud90 = Numero(c, kVanos) * Numero(c, kLuzApoyos), e90 = std::min(d, 2 * h);
    const norma::Cubierta90 n = norma::CubiertaLongitudinal(alfa, unAgua);
    const bool extremo = Letra(c, kPosicion) == 'I' || Letra(c, kPosicion) == 'F';
    // The frame carries half a bay on each side. With L = 5 an end frame takes the strip from 0 to
    // 2.5 m from the gable and the next one from 2.5 to 7.5 m.
    const double L = Numero(c, kLuzApoyos);
    t += "    Viento a lo largo de la cumbrera (anejo D.3 y " + std::string(unAgua ? "D.5" : "D.6") + ", 90 grados), e = " +
         N(e90) + " m, nave de " + N(longitud90) + " m: paredes A " + C(norma::kParedA) + " hasta " + N(e90 / 5) +
         " m del hastial, B " + C(norma::kParedB) + " hasta " + N(e90) + " m, C " + C(norma::kParedC) +
         "; cubierta F " + C(n.Falto) + (unAgua ? " / " + C(n.Fbajo) : std::string()) + " y G " + C(n.G) +
         " hasta " + N(e90 / 10) + " m, H " + C(n.H) + " hasta " + N(e90 / 2) + " m, I " + C(n.I.minimo) +
         "; el pórtico " + (extremo ? "extremo" : "tipo") + " carga la franja de " + N(extremo ? 0 : L / 2) + " a " +
         N(extremo ? L / 2 : 1.5 * L) + " m del hastial (media por barra).\n";
    t += "    Hipótesis A: mayores presiones con succión interior; B: mayores succiones con presión interior.\n";
    const CORREAS::DatosNave nave = CORREAS::LeeDatosNave(c);
    // Hall data without a snow value are refused earlier in the run, which is why s is read below
    // without a test.
    const auto s = norma::NieveTerreno(nave.zonaNieve, nave.altitud);
    t += "  Nieve según el DB SE-AE: ";
    if (!s->capital.empty()) t += s->capital + " (tabla 3.8, " + N(s->altitud) + " m)";
    else t += "zona " + std::to_string(s->zona) + " a " + N(s->altitud) + " m (tabla E.2)";
    if (s->supuesta) t += ", sin zona de nieve en los datos: la mayor de la tabla a esa altitud";
    t += ": sk = " + C(s->sk) + " kN/m2; faldones de " + N(alfa) + " grados: µ = " +
         C(norma::CoeficienteForma(alfa)) + ", q = µ·sk en proyección horizontal.\n";
    return t;
}

// The rafters and top chords that carry the generated roof loads, held by the hall's purlins at
// `separacion` m (`anterior` before the hall form) as the main program's road holds them
// (ArriostraConCorreasRespetandoDatos): those whose β or lateral-torsional length changes. The
// choice of the out-of-plane buckling left to the program is a default, which the purlins answer.
// And the loaded columns without a lateral-torsional length, which get their own length
// (as the main program's road gives them).
std::vector<FusionKSE::BarraArriostrada> Arriostradas(const ContextoTrabajo& c, const std::vector<double>& xy,
                                                      const std::vector<RegistroCargaBarra>& generadas,
                                                      double separacion, double anterior) {
    // A set, because a bar usually carries several generated loads and must be treated once; it
    // also puts the bars in ascending order.
    std::set<int> cubierta;
    for (const RegistroCargaBarra& q : generadas) cubierta.insert(q.BARRA);
    std::vector<FusionKSE::BarraArriostrada> r;
    for (int i : cubierta) {
        RegistroBarra rb;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), rb);
        const auto nudos = static_cast<int>(xy.size() / 3);
        // Annulled bars, other classes and bars with an end outside the node table are passed over
        // here without an error.
        if (rb.ANULA != 0 || (rb.CLASE != 1 && rb.CLASE != 2 && rb.CLASE != 4) || rb.MENOR < 0 || rb.MAYOR < 0 ||
            rb.MENOR >= nudos || rb.MAYOR >= nudos)
            continue;
        // The bar below points to these two nodes, so they must live as long as it does; only
        // plain numbers are copied into the result.
        TNudo a, b;
        a.X = xy[3 * static_cast<size_t>(rb.MENOR)];
        a.Y = xy[3 * static_cast<size_t>(rb.MENOR) + 1];
        b.X = xy[3 * static_cast<size_t>(rb.MAYOR)];
        b.Y = xy[3 * static_cast<size_t>(rb.MAYOR) + 1];
        if (rb.CLASE == 1) {
            // A wall column without a lateral-torsional length: nothing holds it between base and knee.
            if (rb.VUELCO <= 0) r.push_back({i, rb.PEY, static_cast<float>(std::hypot(b.X - a.X, b.Y - a.Y)), true});
            continue;
        }
        TBarra jacena;
        jacena.NudoI = &a;
        jacena.NudoJ = &b;
        jacena.PEY = rb.PEY;
        jacena.ELIGEPANDEOY = rb.ELIGEPANDEOY != 0 || c.PidePandeoTransversal(i);
        jacena.VUELCO = rb.VUELCO;
        // Works on the temporary bar and tells whether it changed anything, so bars whose own data
        // stand are not reported.
        if (ArriostraConCorreasRespetandoDatos(jacena, separacion, anterior))
            r.push_back({i, jacena.PEY, jacena.VUELCO});
    }
    return r;
}

}  // namespace

// The engine's hall record is the library's, field for field.
static_assert(sizeof(RegistroCargasNorma) == sizeof(RegistroNaveFerrisca));
// Equal sizes would not reveal two fields that changed places, so offsets spread over the record
// are compared as well. Gecaporm copies the bytes straight across and depends on this layout.
static_assert(offsetof(RegistroCargasNorma, aspereza) == offsetof(RegistroNaveFerrisca, aspereza) &&
              offsetof(RegistroCargasNorma, zonaNieve) == offsetof(RegistroNaveFerrisca, zonaNieve) &&
              offsetof(RegistroCargasNorma, tirantillas) == offsetof(RegistroNaveFerrisca, tirantillas) &&
              offsetof(RegistroCargasNorma, pesoCubierta) == offsetof(RegistroNaveFerrisca, pesoCubierta) &&
              offsetof(RegistroCargasNorma, zona) == offsetof(RegistroNaveFerrisca, zona) &&
              offsetof(RegistroCargasNorma, posicion) == offsetof(RegistroNaveFerrisca, posicion));

// The record is copied back whatever the answer; on 0 the caller drops it without applying it to
// the cells.
int FormulariosFerrisca::Gecaporm(const std::string& fichero, RegistroCargasNorma& registro) {
    RegistroNaveFerrisca r;
    std::memcpy(&r, &registro, sizeof r);
    // Purlins may be of steel or timber: every material is offered.
    const int aceptado = FerriscaDLL8::Gecaporm(fichero, r, 1);
    std::memcpy(static_cast<void*>(&registro), &r, sizeof r);
    return aceptado;
}

bool FormulariosFerrisca::PideSeparacion(float& separacion) {
    return FerriscaDLL8::PideSeparacionPorticos(separacion);
}

// The two wind pairs go by slope: the PRESION fields are the windward slope and the SUCCION fields
// the leeward one, whatever the sign of the value. AplicaRegistroCorreas undoes this mapping, so a
// field added to one is needed in the other.
RegistroCorreasFerrisca RegistroCorreas(const DatosCorreas& d) {
    RegistroCorreasFerrisca r{};
    r.vientoParedes = d.CARGAVIENTOPAREDES;
    r.vientoABarlovento = d.PRESIONVIENTOABARLOVENTO;
    r.vientoASotavento = d.SUCCIONVIENTOABARLOVENTO;
    r.vientoBBarlovento = d.PRESIONVIENTOBBARLOVENTO;
    r.vientoBSotavento = d.SUCCIONVIENTOBBARLOVENTO;
    r.permanente = d.CARGA1;
    r.nieve = d.CARGA3;
    // The row is an integer in the library and a float in the record, so a fraction would be cut
    // here.
    r.filaSeccion = static_cast<int>(d.TAMANOCORREA);
    r.tabla = d.VALOR13;
    return r;
}

// The table number is not taken back, so VALOR13 keeps what PancarW put there. CARGA2 has no field
// in the library's record and is set to 0.
void AplicaRegistroCorreas(const RegistroCorreasFerrisca& r, DatosCorreas& d) {
    d.CARGAVIENTOPAREDES = r.vientoParedes;
    d.PRESIONVIENTOABARLOVENTO = r.vientoABarlovento;
    d.SUCCIONVIENTOABARLOVENTO = r.vientoASotavento;
    d.PRESIONVIENTOBBARLOVENTO = r.vientoBBarlovento;
    d.SUCCIONVIENTOBBARLOVENTO = r.vientoBSotavento;
    d.CARGA1 = r.permanente;
    d.CARGA2 = 0;
    d.CARGA3 = r.nieve;
    d.TAMANOCORREA = static_cast<float>(r.filaSeccion);
}

int FormulariosFerrisca::PancarFormulario(float factorFuerzas, const std::string& unidad, const std::string& fichero,
                                          DatosCorreas& correas) {
    RegistroCorreasFerrisca r = RegistroCorreas(correas);
    const int aceptado = FerriscaDLL8::PancarFormulario(factorFuerzas, unidad, fichero, r);
    AplicaRegistroCorreas(r, correas);
    return aceptado;
}

namespace {

// A value that overflowed or came of a division by zero (a pressure of 1e39
// typed in a form) would reach the structure file as "inf" or "nan": the run
// stops before anything is written.
void CompruebaFinitos(std::initializer_list<double> valores, const std::string& que) {
    // The fields checked are mostly floats, whose range ends near 3.4e38, so a larger entry is
    // already infinite when it arrives; isfinite rejects that and NaN alike.
    for (const double v : valores)
        if (!std::isfinite(v)) throw ErrorArranque("Verifique los valores introducidos: " + que + " no es un número válido.");
}

// Runs on the confirmed values before they are used as divisors' counterparts and factors for the
// frame loads.
void CompruebaValoresCorreas(const DatosCorreas& k) {
    CompruebaFinitos({k.CARGAVIENTOPAREDES, k.PRESIONVIENTOABARLOVENTO, k.SUCCIONVIENTOABARLOVENTO,
                      k.PRESIONVIENTOBBARLOVENTO, k.SUCCIONVIENTOBBARLOVENTO, k.CARGA1, k.CARGA2, k.CARGA3,
                      k.TAMANOCORREA},
                     "un valor de las correas");
}

// Finite inputs can still overflow when scaled and multiplied by a width, so the finished loads
// are checked again, and the message names the bar.
void CompruebaCargas(const std::vector<RegistroCargaBarra>& cargas) {
    for (const RegistroCargaBarra& q : cargas)
        CompruebaFinitos({q.INTENSIDAD, q.ANGULO, q.ANGULOLOCAL, q.DISTANCIA, q.LAP, q.CX, q.CY, q.CZ},
                         "la carga generada en la barra " + std::to_string(q.BARRA));
}

}  // namespace

// Takes one structure file through the whole generation. The working files are rewritten on the
// way, but the results reach the structure file only in GrabaFusion at the end, so a cancel or a
// refusal before it leaves that file as it was.
Resultado CargaNorma(ContextoTrabajo& c, const std::string& ruta, int16_t sistemaUnidades, Formularios& f) {
    Resultado r;
    COMMESUP::LEEDATOS1(c);
    const std::string modelo = EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, c.numeroPortico);
    SIMPLIF::LeeNAVTIP(c, r.pesoCubierta, r.celdas);
    // Hall data given only on the main program's road: this road starts from them.
    const bool deAcciones = Letra(r.celdas, kZona) == 0 && FusionKSE::CeldasDeAcciones(ruta, r.celdas, r.pesoCubierta);
    // Has to be read before the form, which may overwrite the cell; Arriostradas needs the old
    // spacing beside the new one.
    const double separacionAnterior = Numero(r.celdas, kSeparacion);
    if (!DatosNave(c, modelo, f, r.celdas, r.pesoCubierta)) {
        r.cancelado = true;
        return r;
    }
    // Placed after the form because the series may have been changed there.
    CompruebaSerieCorreas(ruta, r.celdas, deAcciones);
    if (c.generales.Barras() <= 0) throw ErrorArranque("La estructura no tiene barras: no hay pórtico que cargar.");
    TablasNudos nudos;
    // Room for each node number up to the highest one allowed, three values a node, so that a node
    // number leads straight to its coordinates at 3 times n.
    nudos.coordenadas.assign(3 * static_cast<size_t>(EXPORTA::kUltimoNudo + 1), 0.0);
    nudos.muelles.assign(EXPORTA::kUltimoNudo + 1, {});
    FERRISWIN::Leenudos1(c, nudos);

    r.portico = CANTE1::DimensionesPortico(c, nudos.coordenadas);
    r.forma = CANTE1::FormaCubierta(c, nudos.coordenadas);
    // The wind step comes before the purlin design, whose values are read straight afterwards.
    // Reading them before the form runs is what lets computed and confirmed be compared: once
    // PancarW has saved, CORREAS holds the confirmed ones.
    VIEPORW::Viepor2(c, r.forma);
    CORREAS::CalculaCorreas(c);
    SIMPLIF::LeeCORREAS(c, r.calculados);
    r.confirmados = PancarW(c, modelo, sistemaUnidades, static_cast<int>(Numero(r.celdas, kTipoSeccion)), f);
    CompruebaValoresCorreas(r.confirmados);

    // Both sets go in, since the frame loads are scaled by the ratio of confirmed to computed.
    r.generadas = CANTE2::Cantepm2(c, nudos.coordenadas, {r.calculados, r.confirmados});
    CompruebaCargas(r.generadas);

    // Follows the generation because the bars to hold are picked from those that received a load.
    r.arriostradas =
        Arriostradas(c, nudos.coordenadas, r.generadas, Numero(r.celdas, kSeparacion), separacionAnterior);

    // The merge returns the case numbers used in the structure file, which can differ from the
    // generator's 1 to 8; the summary prints those.
    r.hipotesis =
        FusionKSE::GrabaFusion(ruta, {r.generadas, r.celdas, r.pesoCubierta, r.confirmados, r.arriostradas});
    return r;
}

// Builds text only and writes nothing. It expects a result from a completed run, since a cancelled
// one has no frame or values and is answered in the first line.
std::string Resumen(const Resultado& r) {
    if (r.cancelado) return "Cargas de norma canceladas: el fichero no se ha modificado.\n";
    const Celdas& c = r.celdas;
    const DatosCorreas& k = r.confirmados;
    std::string t = "Cargas de norma de la nave:\n";
    t += "  Pórtico " + Celda(c, kPosicion) + ", luz " + N(Numero(c, kLuz)) + " m, paredes " +
         N(Numero(c, kAlturaParedes)) + " m, cumbrera " + N(Numero(c, kAlturaCumbrera)) + " m, faldones " +
         N(Numero(c, kAngulo)) + " grados, separación entre pórticos " + N(Numero(c, kLuzApoyos)) + " m, " +
         N(Numero(c, kVanos)) + " vanos.\n";
    // The roof weight is kept in t/m2, so 0.015 is shown as 15 kp/m2.
    t += "  Huecos " + Celda(c, kHuecos) + ". Cubierta " + N(1000 * r.pesoCubierta) + " kp/m2.\n";
    t += Bases(r);
    t += "  Correas: serie " + N(Numero(c, kTipoSeccion)) + ", tamaño " + N(k.TAMANOCORREA) + " de la serie, cada " +
         N(Numero(c, kSeparacion)) + " m.\n";
    const CORREAS::DatosNave nave = CORREAS::LeeDatosNave(c);
    if (nave.bordes.hay)
        t += "    Una sola correa para toda la cubierta: se dimensiona con el mayor viento de sus zonas, bordes y "
             "esquinas incluidos: presión " + D(nave.bordes.presion) + " kp/m2 (zona " + nave.bordes.zonaPresion +
             "), succión " + D(nave.bordes.succion) + " kp/m2 (zona " + nave.bordes.zonaSuccion + ").\n";
    t += "  Valores de la nave (kp/m2): permanente " + D(k.CARGA1) + ", nieve " + D(k.CARGA3) + ", viento paredes " +
         D(k.CARGAVIENTOPAREDES) + ", faldones A " + D(k.PRESIONVIENTOABARLOVENTO) + " / " +
         D(k.SUCCIONVIENTOABARLOVENTO) + ", faldones B " + D(k.PRESIONVIENTOBBARLOVENTO) + " / " +
         D(k.SUCCIONVIENTOBBARLOVENTO) + ".\n";
    {
        const double h = r.portico.altura, d = r.portico.anchura;
        // The generator's input is built again from the same cells and confirmed values, so that
        // factor and spacing match those of the loads. Only the factor is filled in p, as the text
        // needs no loads.
        const norma::DatosNavePortico n = CANTE2::DatosNave(c, k, d > 0 ? h / d : 5.0);
        norma::ResultadoPortico p;
        p.factor = norma::FactorCorreas(n.vanos, n.continuas, n.extremo);
        t += "  Cargas del pórtico por las reacciones de las correas (s = " + N(n.Separacion()) + " m): " +
             norma::TextoFactor(p, n) + "; cpe de cada zona por su área cargada.\n";
    }
    const FusionKSE::HipotesisNave& h = r.hipotesis;
    // Translates a generator case into the number it has in the file, followed by its name.
    auto caso = [&](int g, const std::string& nombre) { return std::to_string(h.Numero(g)) + " (" + nombre + ")"; };
    t += "  " + std::to_string(r.generadas.size()) + " cargas en barras en las hipótesis " +
         caso(CANTE2::kPermanente, "permanente") + ", " + caso(CANTE2::kNieve, "nieve") + ", " +
         caso(CANTE2::kVientoA, "viento A") + ", " + caso(CANTE2::kVientoB, "viento B") + ", " +
         caso(CANTE2::kViento90A, FusionKSE::kNombreViento90A) + ", " + caso(CANTE2::kViento90B, FusionKSE::kNombreViento90B);
    // The wind on the other eave exists for a monopitch roof only, so a duopitch one does not list
    // it.
    if (r.forma == VIENTO::Forma::UnAgua) t += ", " + caso(CANTE2::kVientoOpuesto, FusionKSE::kNombreVientoOpuesto);
    t += " y " + caso(CANTE2::kMantenimiento, "mantenimiento, " + N(1000 * norma::kMantenimientoCubiertaLigera) +
                                                 " kp/m2 de cubierta ligera");
    t += ", en t/m; sustituyen a las de una generación anterior.\n";
    // True when some case was added to the file and also received a load; a case that was added
    // but stayed empty is not announced.
    bool nuevas = false;
    for (int g = CANTE2::kPermanente; g <= CANTE2::kMantenimiento; ++g)
        nuevas = nuevas || (h.caso[static_cast<size_t>(g)].nuevo &&
                            std::any_of(r.generadas.begin(), r.generadas.end(),
                                        [&](const RegistroCargaBarra& q) { return q.HIPOTESIS == g; }));
    if (nuevas)
        t += "  Añadidas al fichero las hipótesis que faltaban para estas cargas.\n";
    // Appends one sentence to t for the rafters or for the columns, according to the flag, and
    // nothing when there is no such bar. Columns leave out the out-of-plane buckling because only
    // their lateral-torsional length was set.
    const auto lista = [&](bool pilares, const std::string& inicio) {
        std::string l;
        for (const FusionKSE::BarraArriostrada& a : r.arriostradas) {
            if (a.soloVuelco != pilares) continue;
            l += std::string(l.empty() ? " " : "; ") + "barra " + std::to_string(a.barra);
            if (!pilares) l += ", pandeo fuera del plano " + N(a.PEY);
            l += std::string(pilares ? ", " : " y ") + "longitud de vuelco " + N(a.VUELCO) + " m";
        }
        if (!l.empty()) t += inicio + l + ".\n";
    };
    lista(false, "  Las correas, cada " + N(Numero(c, kSeparacion)) + " m, arriostran la cubierta:");
    lista(true, "  Los pilares, sin correas laterales ni tornapuntas en el modelo, vuelcan de la base al alero:");
    // The accompanying snow factor depends on the altitude, so it is worked out here, while the
    // other factors are fixed text: 0.90 is 1.50 times the wind's simultaneity coefficient of
    // 0.60. The sentence must be kept in step with the combinations the merge writes.
    const std::string s = N(norma::NieveAcompananteNave(Numero(c, kAltitud)));
    t += "  Combinaciones: las del fichero y las que faltaban de las de la nave (s = " + s +
         " por la altitud): 1.35 permanente + 1.50 mantenimiento + " + s +
         " nieve, sola y con cada viento por 0.90; 1.35 permanente + 1.50 nieve, sola y con cada viento por 0.90; "
         "1.35 permanente + " + s + " nieve + 1.50 cada viento; 0.80 permanente + 1.50 cada viento; y las demás del "
         "DB SE 4.2.2: cada acción variable como principal (1.50), sola y con las demás por 1.50 veces su "
         "coeficiente de simultaneidad, un solo caso de viento en cada una, la permanente por 1.35, o por 0.80 si "
         "favorece.\n";
    return t;
}

// Installs the service the dispatcher calls. The function captures nothing, so it can be kept
// after this one returns, and it asks for console mode on each run, not once at registration.
void RegistraCargasNorma(ServiciosMotor& servicios) {
    servicios.cargaNorma = [](ContextoTrabajo& c, const std::string& ruta, int16_t sistemaUnidades) {
        FormulariosFerrisca conPantalla;
        FormulariosSinPantalla sinPantalla;
        const bool pantalla = !FerriscaDLL8::ModoConsola();
        // Both casts lead to the common base, since the two branches of a conditional need one
        // type. The chosen object lives until the run ends.
        const Resultado r = CargaNorma(c, ruta, sistemaUnidades, pantalla ? static_cast<Formularios&>(conPantalla)
                                                                          : static_cast<Formularios&>(sinPantalla));
        const std::string aviso = pantalla ? std::string()
                                           : "Datos de la nave y de las correas tomados del fichero tal como están: "
                                             "sin pantalla no se muestran sus formularios.\n";
        // Notice and summary are joined first and converted to UTF-8 in one go. The flush sends
        // the text out at once even when the output is a pipe.
        std::fputs(plataforma::AUtf8(aviso + Resumen(r)).c_str(), stdout);
        std::fflush(stdout);
        // A cancelled run also ends with 0, its summary saying that the file was not changed;
        // refusals leave as exceptions and print no summary.
        return 0;
    };
}

}  // namespace motor::CargasNorma
