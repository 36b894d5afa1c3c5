/*
 * Rebuilds two sections of an existing .sim calculation listing from the model and splices them
 * into the file. CompletaListado drives the work: it reads the file into lines, picks up the
 * project title, has ListadoDatosGenerales and, for CTE modes, ListadoCorreas fill a line builder,
 * and passes the result to ReemplazaApartado before writing everything back. The purlin section
 * runs its check again here, and ListaCorreas only formats that result. The title and file name
 * kept in the object feed CabeceraListado, so they must be set before a section with headings is
 * built.
 */
#include "generators/ListadosNave.h"

#include "model/TituloProyecto.h"

#include "generators/CorreasCubierta.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Unidades.h"
#include "model/Utilidades.h"
#include "model/norma/CorreaAcero.h"
#include "platform/base/FormatoNumero.h"
#include "tools/ClaseListado.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

namespace {

// Used for the figures of the check; the data lines of the purlin block go through Real instead,
// which has its own formatter and one more decimal.
std::string N2(double v) { return plataforma::FormateaNumero("0.##", v); }

// A data line of the purlin block: small style, label, tab 35, value and unit.
void Dato(TClaseListado& l, const std::string& etiqueta, const std::string& valor, const std::string& unidad) {
    l.EstiloPequeno();
    l.Tabula(0);
    l.Escribe(etiqueta);
    l.Tabula(35);
    l.Escribe(valor + unidad);
    l.NuevaLinea();
}

std::string Real(double v) { return plataforma::FormateaNumeroUsuario("0.###", v); }

// The description is a fixed-size field that may be filled to its last byte with no terminator, so
// the length is bounded by the field size.
std::string Descripcion(const TCARACTERISTICASMATERIAL& m) {
    return std::string(m.DESCRIPCION, strnlen(m.DESCRIPCION, sizeof m.DESCRIPCION));
}

}  // namespace

void ListaCorreas(TClaseListado& l, const TAccionesClimaticas& a, const TCARACTERISTICASMATERIAL& m,
                  const std::string& serie, const TamanoCorrea* t, const ResultadoCorreas& r, const TUnidades& u) {
    // Surface loads are kept in t/m², hence the 1000 to reach kg/m² before the unit factor; forces
    // go to their factor directly in t.
    const double sup = 1000.0 * u.Factor(6), fuerza = u.Factor(1);
    const std::string s = " " + u.UnidadCargaSuperficial, f = " " + u.UnidadFuerza;
    // The slope is a percentage, so 100 % gives 45°.
    const double alfa = std::atan(a.PENDIENTEFALDON / 100.0) * 180 / 3.14159265358979323846;
    // Maintenance load counts in full up to 20° and falls linearly to nothing at 40°: a 30° roof
    // keeps 1 - 0.05 x 10 = 0.5 of it.
    const double muM = alfa <= 20 ? 1 : (alfa >= 40 ? 0 : 1 - 0.05 * (alfa - 20));
    // Snow stays whole up to 30° and vanishes at 60°, so 45° gives (60 - 45) / 30 = 0.5. The snow
    // line below therefore prints the load on the roof, not the ground value held in CARGANIEVE.
    const double muS = alfa <= 30 ? 1 : (alfa >= 60 ? 0 : (60 - alfa) / 30);
    Dato(l, "CARGA PERMANENTE", Real(a.PESOMATERIALCUBIERTA * sup), s + "/Cubierta");
    Dato(l, "CARGA MANTENIMIENTO", Real(muM * a.CARGAMANTENIMIENTO * sup), s + "/Proy. horizontal");
    Dato(l, "CARGA NIEVE", Real(muS * a.CARGANIEVE * sup), s + "/Proy. horizontal");
    Dato(l, "VIENTO PRESION MAYOR", Real(a.MAYORPRESION * sup), s + "/Cubierta");
    Dato(l, "VIENTO SUCCION MAYOR", Real(a.MAYORSUCCION * sup), s + "/Cubierta");
    Dato(l, "CARGA CONCENTRADA MANTENIMIENTO", Real(a.CONCENTRADAMANTENIMIENTO * fuerza), f);
    l.NuevaLinea();
    Dato(l, "MATERIAL CORREAS", Descripcion(m), "");
    Dato(l, "SECCION", serie + " " + (t ? Recorta(t->nombre) : std::string("-")), "");
    Dato(l, "PENDIENTE FALDON", Real(a.PENDIENTEFALDON), " %");
    Dato(l, "SEPARACION CORREAS ", Real(a.SEPARACIONCORREAS), " m.");
    Dato(l, "POSICION CORREAS ", a.POSICIONCORREAS == 1 ? "VERTICAL" : "NORMAL", "");
    // As the hall form showed the choice.
    Dato(l, "NUMERO TIRANTILLAS POR VANO", norma::correa::TextoTirantillas(a.TIRANTILLASPORVANO), "");
    l.NuevaLinea();
    Dato(l, "LUZ DEL VANO ", Real(a.LongitudVanoCorrea()), " m.");
    Dato(l, "NUMERO DE VANOS", std::to_string(a.NUMEROVANOSCORREA), "");
    l.NuevaLinea();
    l.NuevaLinea();
    // Without a size there are no check figures to print: the hall data above stay, the reason
    // follows, and the page is closed here because the normal end is not reached.
    if (!t) {
        l.Escribe("*** Atención : " + r.mensaje);
        l.NuevaLinea();
        l.NuevaPagina();
        return;
    }
    // 1e5 turns t·m into kg·cm, which over a modulus in cm³ gives a stress in kg/cm²; each factor
    // then converts to the units shown.
    const double momento = 1e5 * u.Factor(3), modulo = u.Factor(5), tension = u.Factor(2);
    const std::string c = std::to_string(r.combinacion);
    // Material type 1 is listed as a stress sum against the elastic limit over 1.05; every other
    // type takes the timber form, with kmod and kh. The total stress is read from the result, not
    // added up from the rounded terms printed.
    if (m.TIPOMATERIAL == 1) {
        l.Escribe("Tension(" + c + ") = " + N2(std::fabs(r.My) * momento) + " / " + N2(r.Wy * modulo) + " + " +
                  N2(std::fabs(r.Mz) * momento) + " / " + N2(r.Wz * modulo) + " = " + N2(r.tension * tension) + " " +
                  u.UnidadTension);
        l.NuevaLinea();
        l.Escribe("indice = (" + N2(r.tension * tension) + " / (" + N2(m.LIMITEELASTICO * tension) + " / 1.05)) = " +
                  N2(r.resistencia > 0 ? r.tension / r.resistencia : 0));
    } else {
        // Each axis's share of σ/fd. The moments shown are the design ones, before
        // kmod and kh, which the divisor then names (My and Mz of the result carry them).
        const auto termino = [&](const std::string& rotulo, bool reducido, double M, double W, double kh) {
            // The index leaves out kmod and kh because the printed line has them both above and
            // below, where they cancel. With M = 0.2 t·m, W = 250 cm³ and a resistance of 100
            // kg/cm² it is 0.2 x 1e5 / 250 / 100 = 0.8, or 0.56 on the reduced axis. A zero
            // resistance prints 0 instead of dividing by it.
            const double f = reducido ? 0.7 : 1;
            const double indice = r.resistencia > 0 ? f * std::fabs(M) * 1e5 / W / r.resistencia : 0;
            return rotulo + (reducido ? "0.7 x " : "") + N2(std::fabs(M) * r.kmod * kh * momento) + " / (" +
                   N2(W * modulo) + " x " + N2(kh) + " x " + N2(r.resistencia * tension) + " x " + N2(r.kmod) + " ) " +
                   " = " + N2(indice);
        };
        // The flag is passed as it is to one term and negated to the other, so exactly one of the
        // two carries the 0.7.
        l.Escribe(termino("indice z(" + c + ") = ", r.debilReducido, r.My, r.Wy, r.khy) + "\n" +
                  termino("indice y = ", !r.debilReducido, r.Mz, r.Wz, r.khz));
        l.NuevaLinea();
        l.Escribe("Indice total = " + N2(r.indiceTension));
    }
    l.NuevaLinea();
    l.NuevaLinea();
    // The timber's maintenance load: 1 kN at mid-span.
    if (r.mantenimiento) {
        l.Escribe("Este índice se corresponde con  :Carga concentrada mantenimiento " + N2(0.1 * fuerza) + f);
        l.NuevaLinea();
    }
    l.NuevaLinea();
    // Deflections are held in metres and always shown in millimetres, whatever unit system is
    // chosen.
    l.Escribe("Flecha total vano = " + N2(r.flechaTotal * 1000) + " mm." + " Admisible = " +
              N2(r.flechaTotalAdmisible * 1000) + " mm.");
    l.NuevaLinea();
    l.NuevaLinea();
    l.Escribe("Flecha activa vano = " + N2(r.flechaActiva * 1000) + " mm." + " Admisible = " +
              N2(r.flechaActivaAdmisible * 1000) + " mm.");
    for (int i = 0; i < 3; ++i) l.NuevaLinea();
    // The limits are tested one by one, so a purlin can collect several warnings; an index of
    // exactly 1 still passes.
    if (r.indiceTension > 1) {
        l.Escribe("*** Atención : La correa no vale por tensión");
        l.NuevaLinea();
    }
    // An allowable deflection of zero means there is no limit to compare with, so no warning is
    // given; the active deflection follows the same rule.
    if (r.flechaTotalAdmisible > 0 && r.flechaTotal > r.flechaTotalAdmisible) {
        l.Escribe("*** Atención : La correa no vale por flecha total");
        l.NuevaLinea();
    }
    if (r.flechaActivaAdmisible > 0 && r.flechaActiva > r.flechaActivaAdmisible) {
        l.Escribe("*** Atención : La correa no vale por flecha activa");
        l.NuevaLinea();
    }
    // A message that comes with a valid purlin is not printed.
    if (!r.mensaje.empty() && !r.vale) {
        l.Escribe("*** Atención : " + r.mensaje);
        l.NuevaLinea();
    }
    l.NuevaPagina();
}

// ---------------------------------------------------------------- sections

TListados::TListados(const TTodaLaEstructura& estructura, TTodosLosMateriales& materiales, const TUnidades& unidades,
                     std::string carpetaTablas)
    : estructura_(estructura), materiales_(materiales), unidades_(unidades), carpetaTablas_(std::move(carpetaTablas)) {}

std::string TListados::LineaDato(const std::string& etiqueta, const std::string& valor, const std::string& final) {
    std::string l = etiqueta;
    // A label of 50 or more is kept whole and gets no points. "Material " has 9 characters and
    // takes 41; with the ": " that follows, the text ends at 52, where the value's tab stands.
    if (l.size() < 50) l.append(50 - l.size(), '.');
    return l + ": <TABULA:52>" + valor + final;
}

void TListados::CabeceraListado(TClaseListado& l, const std::string& numeral) {
    l.Escribe("<ESTILO:2><TABULA:70>" + numeral + " - 1");
    l.NuevaLinea();
    l.NuevaLinea();
    // The project as the engine's pages of the same listing name it, so that
    // every page agrees; without one, the calculation project's title.
    l.Escribe("<ESTILO:3><TABULA:11>Proyecto :" + (proyectoListado_.empty() ? TituloProyecto(nombre_) : proyectoListado_));
    l.NuevaLinea();
    // The structure's date as the engine's page headings write it: day-month-year,
    // no leading zeros, the whole year.
    const TFechaCalculo& f = estructura_.Fecha;
    // Years before 1900 count as no date, and the heading then ends after "Fecha :".
    std::string fecha;
    if (f.FECHAANO >= 1900)
        fecha = std::to_string(f.FECHADIA) + "-" + std::to_string(f.FECHAMES) + "-" + std::to_string(f.FECHAANO);
    l.Escribe("Estructura :" + estructura_.Descripcion() + "   Fecha :" + fecha);
    l.NuevaLinea();
}

void TListados::ListadoDatosGenerales(TClaseListado& l) {
    // CompletaListado uses one builder for both sections, so whatever it held before has to be
    // dropped.
    l = TClaseListado();
    // The section brings its own brackets because ReemplazaApartado removes the old ones with the
    // text; without them the next run would not find the section.
    l.Lineas().push_back("<ABRE_APARTADO_1>");
    if (ConCabeceras) CabeceraListado(l, "I");
    for (int i = 0; i < 3; ++i) l.NuevaLinea();
    l.Escribe("<ESTILO:1><TABULA:12>DATOS GENERALES");
    l.NuevaLinea();
    l.NuevaLinea();
    l.NuevaLinea();
    l.Escribe("<ESTILO:2>");
    l.NuevaLinea();
    const TTodaLaEstructura& e = estructura_;
    const TCARACTERISTICASMATERIAL* general = materiales_.MaterialPorCodigo(e.NUMERODETABLADEMATERIALGENERAL);
    static const char* const kModos[] = {"EA-95", "C.T.E. en Primer Orden", "C.T.E. en Segundo Orden"};
    // The mode indexes kModos; a value outside 0 to 2 is printed as a number in brackets instead
    // of reading past the table.
    const int modo = e.DaModoCalculo();
    auto dato = [&](const char* etiqueta, const std::string& valor) {
        l.Escribe(LineaDato(etiqueta, valor, ""));
        l.NuevaLinea();
    };
    dato("Número de nudos ", std::to_string(e.TotalNudos()));
    dato("Número de barras ", std::to_string(e.TotalBarras()));
    dato("Número de hipótesis de carga ", std::to_string(e.TotalHipotesis()));
    dato("Número de combinación de hipótesis ", std::to_string(e.TotalCombinaciones()));
    // A general material missing from the library is named by its code.
    dato("Material ", general ? Descripcion(*general)
                              : "(código " + std::to_string(e.NUMERODETABLADEMATERIALGENERAL) + ", no está en la biblioteca)");
    dato("Se incluye el peso propio de la estructura", e.PESOPROPIO ? "Sí" : "No");
    dato("Método de cálculo", modo >= 0 && modo <= 2 ? kModos[modo] : "(" + std::to_string(modo) + ")");
    // The buckling settings are listed for plane structures only; a code of 0 or out of range
    // leaves the value blank.
    if (!e.ESTRUCTURAESPACIAL) {
        static const char* const kPandeo[] = {"", "Translacional", "Intranslacional"};
        auto pandeo = [&](int k) { return k >= 0 && k <= 2 ? std::string(kPandeo[k]) : std::string(); };
        l.Escribe("PANDEO DE PILARES");
        l.NuevaLinea();
        dato("En el plano", pandeo(e.Y24));
        dato("En sentido transversal", pandeo(e.Y29));
    }
    for (int i = 0; i < 3; ++i) l.NuevaLinea();
    l.Escribe("\t  HIPOTESIS BASICAS DE CARGA");
    l.NuevaLinea();
    l.NuevaLinea();
    for (int i = 0; i < e.TotalHipotesis(); ++i) {
        const THipotesisCarga* h = e.Hipotesis(i);
        l.Escribe("Hipótesis -  " + std::to_string(h->NUMERO) + "  :" + h->DESCRIPCION);
        l.NuevaLinea();
    }
    l.NuevaPagina();
    l.Lineas().push_back("<CIERRA_APARTADO_1>");
}

void TListados::ListadoCorreas(TClaseListado& l) {
    l = TClaseListado();
    const TAccionesClimaticas& acciones = *estructura_.AccionesClimaticas;
    // The builder is left without even its brackets, so ReemplazaApartado puts nothing in place of
    // the old section.
    if (!acciones.EXISTECORREA) return;
    TClaseListado cuerpo;
    // The check and the listing work on this copy, so the figures printed are those the check used
    // and the structure's own record is not touched.
    TAccionesClimaticas a = acciones;
    const SeriePerfilBarra leida = SerieCorreas(carpetaTablas_, a.TIPOSECCIONCORREAS);
    const std::vector<TamanoCorrea>& serie = leida.tamanos;
    const TCARACTERISTICASMATERIAL* m = materiales_.MaterialPorCodigo(a.MATERIALCORREAS);
    ResultadoCorreas r;
    // The stored size may not fit the series just read: with 3 sizes, 0 to 2 are kept and 3
    // becomes -1.
    const int tamano = a.TAMANOVALIDO >= 0 && a.TAMANOVALIDO < static_cast<int>(serie.size()) ? a.TAMANOVALIDO : -1;
    CompruebaCorreas(estructura_, a, serie, m, tamano, r);
    // The size that counts from here on is the one in the result, tested again because it indexes
    // the series.
    const bool hay = r.tamano >= 0 && r.tamano < static_cast<int>(serie.size());
    if (m) {
        ListaCorreas(cuerpo, a, *m, leida.nombre, hay ? &serie[static_cast<size_t>(r.tamano)] : nullptr,
                     r, unidades_);
    } else {
        cuerpo.Escribe("*** Atención : " + r.mensaje);
        cuerpo.NuevaLinea();
    }
    // Replacement goes by this bracket number alone; the numeral in the page heading is
    // independent of it.
    l.Lineas().push_back("<ABRE_APARTADO_14>");
    if (ConCabeceras) CabeceraListado(l, "XV");
    l.NuevaLinea();
    l.NuevaLinea();
    l.Escribe("<ESTILO:1><TABULA:12>CORREAS");
    l.NuevaLinea();
    l.NuevaLinea();
    l.NuevaLinea();
    for (const std::string& linea : cuerpo.Lineas()) l.Lineas().push_back(linea);
    l.Lineas().push_back("<CIERRA_APARTADO_14>");
}

bool TListados::ReemplazaApartado(int n, std::vector<std::string>& lineas, const TClaseListado& listado,
                                  std::string* aviso) {
    // The closing ">" is part of the text searched for, so section 1 does not match the bracket of
    // section 14.
    const std::string abre = "<ABRE_APARTADO_" + std::to_string(n) + ">";
    const std::string cierra = "<CIERRA_APARTADO_" + std::to_string(n) + ">";
    size_t i = 0;
    while (i < lineas.size() && lineas[i].find(abre) == std::string::npos) ++i;
    // A section that is not in the listing is no cause for a warning, so `aviso` stays as it was.
    if (i == lineas.size()) return false;
    // The close is looked for from the line after the opening one, so two brackets on the same
    // line would count as not closed.
    size_t j = i + 1;
    while (j < lineas.size() && lineas[j].find(cierra) == std::string::npos) ++j;
    // An open bracket that never closes would take the rest of the listing with it.
    if (j == lineas.size()) {
        if (aviso)
            *aviso += "El apartado " + std::to_string(n) +
                      " del listado no está cerrado: se ha dejado como estaba.\n";
        return false;
    }
    // Lines before i, the new section, then lines after j: with 8 lines, i = 2, j = 5 and 10 new
    // lines, the result has 2 + 10 + 2 = 14. Anything else on the two bracket lines goes with
    // them.
    std::vector<std::string> nuevas(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(i));
    nuevas.insert(nuevas.end(), listado.Lineas().begin(), listado.Lineas().end());
    nuevas.insert(nuevas.end(), lineas.begin() + static_cast<std::ptrdiff_t>(j) + 1, lineas.end());
    lineas = std::move(nuevas);
    return true;
}

std::string TListados::CompletaListado(const std::string& fichero) {
    // Kept for CabeceraListado, which derives the title from it when the listing gives none.
    nombre_ = fichero;
    const std::string ruta = ReemplazaExtension(fichero, ".sim");
    std::string bytes;
    // A listing that cannot be read ends the work with no warning.
    if (!LeeBytesFichero(ruta, bytes)) return {};
    std::vector<std::string> lineas = LineasDeTexto(bytes);
    constexpr std::string_view kProyecto = "Proyecto :", kFinLinea = "<LINEA>";
    // The title must be taken before section 1 is replaced, since the new heading needs it. Empty
    // titles are passed over until one with text appears.
    for (const std::string& linea : lineas)
        if (const size_t p = linea.find(kProyecto); p != std::string::npos) {
            // The title runs up to the "<LINEA>" tag; when the tag is missing the count becomes
            // huge and substr stops at the end of the line.
            const size_t desde = p + kProyecto.size();
            proyectoListado_ = linea.substr(desde, linea.find(kFinLinea, desde) - desde);
            if (!proyectoListado_.empty()) break;
        }
    ConCabeceras = true;
    std::string aviso;
    TClaseListado l;
    ListadoDatosGenerales(l);
    ReemplazaApartado(1, lineas, l, &aviso);
    // Mode 0 is EA-95, where section 14 stays as the file has it.
    if (estructura_.DaModoCalculo() > 0) {
        ListadoCorreas(l);
        ReemplazaApartado(14, lineas, l, &aviso);
    }
    // Each line gets a CR LF, the last one included, and the file is written again even when no
    // section was replaced.
    std::string texto;
    for (const std::string& linea : lineas) texto += linea + "\r\n";
    if (!GrabaFicheroSeguro(ruta, texto)) aviso += "No se ha podido grabar el listado " + ruta + ".\n";
    return aviso;
}
