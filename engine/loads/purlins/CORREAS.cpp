/*
 * Sizes the roof purlins of a hall and guards the data that sizing needs. The text cells of the
 * hall become a DatosNave, PreparaCorrea validates it and brings the material and the section
 * series, and DisenaCorrea tries the sizes in turn with the shared steel or timber routine.
 * CalculaCorreas runs that path from reading to writing the purlin record, while CompruebaDatos
 * runs the same preparation without designing and then compares the stored permanent load with the
 * one the hall data give. Faulty data leave by ErrorDato as an exception with a Spanish text.
 */
#include "engine/loads/purlins/CORREAS.h"

#include "engine/checks/sections/IMTE.h"
#include "model/norma/AccionesAE.h"
#include "model/norma/PesoCubierta.h"
#include "model/norma/VigaContinua.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/shell/InformeErrores.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace motor::CORREAS {

namespace {

// Cells are numbered from 1, as the error messages name them, while the array counts from 0: cell
// 8, the roof angle, is t[7].
float Celda(const SIMPLIF::TextosNave& t, int k) {
    return static_cast<float>(MENU1::DaValorNumerico(std::string_view(t[static_cast<size_t>(k - 1)])));
}

// Rounds to the nearest integer, so 2.6 gives 3. A value that is not finite or lies beyond ±32767
// gives 0, which keeps the later casts to int16_t in range.
int CeldaEntera(const SIMPLIF::TextosNave& t, int k) {
    const float v = Celda(t, k);
    if (!std::isfinite(v) || std::abs(v) > 32767) return 0;
    return static_cast<int>(std::lround(v));
}

std::string Numero(float v) { return Recorta(TextoImpresion(v, 7)); }
// A value for a message: seven figures, a zero before the point.
std::string Cifra(float v) {
    // Seven figures with sign and exponent, as in -1.234567e-38, take 13 characters, so the
    // conversion cannot run out of room.
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, v, std::chars_format::general, 7).ptr);
}

// Being noreturn, it lets a caller go on as if the fault were excluded: DaCargaNieve dereferences
// its result right after the test.
[[noreturn]] void ErrorDato(const std::string& texto) { throw ErrorArranque("Datos de las correas: " + texto); }

// qe·(cpe − cpi) at the ridge height over the whole roof's envelope of cpe,
// each zone at the purlin's loaded area (spacing × span between frames); the
// roof's shape told from its rise: a monopitch roof rises span·tan α, a duopitch one half that.
DatosNave::VientoCubierta VientoBordes(const SIMPLIF::TextosNave& t, const DatosNave& d) {
    DatosNave::VientoCubierta v;
    const auto zona = norma::ZonaEolica(plataforma::Mayuscula(Recorta(t[12]).empty() ? ' ' : Recorta(t[12])[0]));
    const auto grado = norma::GradoAspereza(Recorta(t[17]));
    const float H = Celda(t, 7), h = Celda(t, 9);
    const std::string huecos = plataforma::AMayusculas(Recorta(t[14]));
    // Height over span, for the internal pressure: 8 m on 20 m gives 0.4. Without a span 5.0 is
    // used, which avoids a division by zero; ValidaDatos has not run yet when the cells are read.
    const double hd = d.luzNave > 0 ? H / d.luzNave : 5.0;
    const auto cpi = huecos.empty() ? std::nullopt : norma::PresionInterior(huecos[0], hd);
    if (!zona || !grado || !cpi || !(H > 0)) return v;
    const double subida = H - h, tg = std::tan(d.Alfa());
    // The shape whose theoretical rise is nearer wins. With a span of 20 m and 10° the rises are
    // 3.53 m for one slope and 1.76 m for two; a measured rise of 2 m is 1.53 from the first and
    // 0.24 from the second, so the roof is duopitch. A tie, as on a flat roof, also gives
    // duopitch.
    const bool unAgua = std::fabs(subida - d.luzNave * tg) < std::fabs(subida - d.luzNave / 2 * tg);
    const norma::VientoCorreas w =
        norma::VientoCorreasCubierta(*zona, *grado, *cpi, H, d.alfaGrados, unAgua, static_cast<double>(d.a) * d.L);
    v.hay = true;
    v.presion = static_cast<float>(w.presion);
    v.succion = static_cast<float>(w.succion);
    v.zonaPresion = w.zonaPresion;
    v.zonaSuccion = w.zonaSuccion;
    return v;
}

}  // namespace

DatosNave LeeDatosNave(const SIMPLIF::TextosNave& t) {
    DatosNave d;
    d.serie = CeldaEntera(t, 1);
    d.a = Celda(t, 2);
    d.L = Celda(t, 3);
    d.N = Celda(t, 4);
    d.tirantillas = norma::correa::TirantillasCorrea(CeldaEntera(t, 5));
    d.vanos = CeldaEntera(t, 6);
    d.alfaGrados = Celda(t, 8);
    d.luzNave = Celda(t, 10);
    d.altitud = Celda(t, 12);
    d.zonaNieve = Recorta(t[18]);
    d.puenteGrua = Recorta(t[16]) == "S";
    d.contraflecha = Celda(t, 42);
    d.material = CeldaEntera(t, 54);
    // Comes last because VientoBordes takes the spacing, the spans and the angle from the fields
    // filled above.
    d.bordes = VientoBordes(t, d);
    return d;
}

float DaCargaNieve(const DatosNave& d, float alfaGrados) {
    const auto nieve = norma::NieveTerreno(d.zonaNieve, d.altitud);
    if (!nieve)
        ErrorDato("la zona de nieve (celda 19: \"" + d.zonaNieve + "\") no es una zona de 1 a 7 con valor a " +
                  Numero(d.altitud) + " m en la tabla E.2 del DB SE-AE ni una capital de la tabla 3.8.");
    return static_cast<float>(norma::NieveFaldon(nieve->sk, alfaGrados));
}

// The wind values keep the order A pressure, A suction, B pressure, B suction, and the listing
// labels q.w[0] to q.w[3] in that same order.
CargasSuperficie CargasDeFichero(const DatosCorreas& d) {
    return {d.CARGA1, d.CARGA3,
            {d.PRESIONVIENTOABARLOVENTO, d.SUCCIONVIENTOABARLOVENTO, d.PRESIONVIENTOBBARLOVENTO,
             d.SUCCIONVIENTOBBARLOVENTO}};
}

SeccionCorrea Seccion(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int tamano) {
    // The index is held inside the arrays, not inside the sizes the series defines. Refusing a
    // stored size that the series lacks is the work of TamanoGuardado, which has to come first.
    const auto i = static_cast<size_t>(std::clamp(tamano, 0, kTamanosSerie - 1));
    return {Recorta(cp.Denominacion[i]), cp.Area[i], cp.InerciaZ[i], cp.ModuloZ[i], cp.InerciaY[i], cp.ModuloY[i],
            cp.Ancho[i], cp.Canto[i], ds.InerciaTorsionSerie[i], ds.ModuloAlabeo[i], ds.TipoSeccion};
}

void PreparaSerieCorrea(const ContextoTrabajo& c, const DatosNave& d, const RegistroMaterial& material,
                        RegistroBarra& barra, CaracteristicasPerfil& cp, DatosSeriePerfil& ds) {
    if (d.serie < 1)
        ErrorDato("el tipo de sección de las correas (celda 1) no nombra ninguna serie de perfiles.");
    barra = RegistroBarra{};
    barra.TIPO = static_cast<int16_t>(d.serie);
    barra.TAMANO = 0;
    barra.MATERIAL = material;
    // The copied record takes the code as the hall cell gives it, which may be 0 while the other
    // values came from the general material.
    barra.MATERIAL.CODIGOMATERIAL = d.material;
    // The bar needs its series and material before this call, which fills cp and ds. The number of
    // sizes it leaves in cp then tells whether the series has sections.
    IMTE::FORTAPOM(c, DatosFuego{}, barra, cp, ds);
    if (cp.NumeroTamanos <= 0)
        ErrorDato("la serie de perfiles " + std::to_string(d.serie) +
                  " de las correas no tiene secciones (falta su tabla o está vacía).");
}

// ---------------------------------------------------------------- steel

ComprobacionAcero CompruebaAcero(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                 const RegistroMaterial& acero) {
    // The shared routine knows nothing of the engine's material record, so it gets the yield
    // stress and the modulus alone.
    return norma::correa::CompruebaAcero(d, q, s, acero.LIMITEELASTICO, acero.MODULOELASTICIDAD);
}

// ---------------------------------------------------------------- design

void ValidaDatos(const DatosNave& d) {
    // The conditions are written as negated comparisons so that a NaN, which fails every
    // comparison, is refused together with zero and negative values.
    if (!(d.a > 0)) ErrorDato("la separación entre correas (celda 2) debe ser mayor que 0.");
    if (!(d.L > 0)) ErrorDato("la luz entre apoyos de las correas (celda 3) debe ser mayor que 0.");
    if (!(d.N > 0)) ErrorDato("la flecha admisible de las correas (celda 4) debe ser mayor que 0.");
    if (d.tirantillas < 0 || d.tirantillas > kSujeta)
        ErrorDato("el número de tirantillas por vano (celda 5) debe estar entre 0 y 6, y es " +
                  std::to_string(d.tirantillas) + ".");
    if (d.vanos < 1) ErrorDato("el número de vanos de las correas (celda 6) debe ser al menos 1.");
    if (!(d.alfaGrados >= 0 && d.alfaGrados < 90))
        ErrorDato("el ángulo de los faldones (celda 8) debe estar entre 0 y 90 grados, y es " + Numero(d.alfaGrados) +
                  ".");
}

float Densidad(const RegistroMaterial& m) {
    return static_cast<float>(norma::DensidadPesoPropio(m.DENSIDAD, m.TIPOMATERIAL, m.TMA));
}

float PesoPropioCorrea(const SeccionCorrea& s, const RegistroMaterial& m) {
    return static_cast<float>(norma::PesoPropioCorrea(Densidad(m), s.A));
}

float Carga1(const DatosNave& d, float cubierta, const SeccionCorrea& s, const RegistroMaterial& m) {
    const bool madera = m.TIPOMATERIAL == 2;
    // The shared rule answers with a text when purlins at this spacing do not suit the slope, and
    // an empty text accepts them. It is asked before the load is spread, with half the hall's span
    // as the slope's plan length.
    if (const std::string r = norma::RechazoCorreasFaldon(d.luzNave / 2, d.a, madera); !r.empty()) ErrorDato(r);
    return static_cast<float>(norma::PermanenteCubierta(cubierta, PesoPropioCorrea(s, m), d.a, d.luzNave / 2, madera));
}

ResultadoDiseno DisenaCorrea(const DatosNave& d, float cubierta, const DatosCorreas& leidos,
                             const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                             const RegistroMaterial& material, int16_t claseServicio, bool fuego,
                             float carbonizada) {
    // The count comes from the table, so it is capped at the length of the property arrays.
    const int n = std::min<int>(cp.NumeroTamanos, kTamanosSerie);
    if (n <= 0) ErrorDato("la serie de perfiles de las correas no tiene secciones.");
    const bool madera = material.TIPOMATERIAL == 2;
    if (madera) CompruebaTipoMadera(material);
    const float nieve = DaCargaNieve(d, d.alfaGrados);
    ResultadoDiseno r;
    r.correas = leidos;
    // The lightest size that passes (a series need not grow by weight); none: the largest.
    for (int i = 0; i < n; ++i) {
        const SeccionCorrea s = Seccion(cp, ds, i);
        CargasSuperficie sup = CargasDeFichero(leidos);
        // The permanent load depends on the size through its own weight, so it replaces the stored
        // one in each turn. Of the stored record the trial keeps the wind values.
        sup.permanente = Carga1(d, cubierta, s, material);
        sup.nieve = nieve;
        // By the routines the main program's code loads also size their purlin with.
        const bool vale = madera ? norma::correa::PruebaCorreaMadera(d, cubierta, nieve, sup.viento, s, Madera(material),
                                                                      Densidad(material), claseServicio, fuego,
                                                                      carbonizada)
                                       .r.Vale()
                                 : norma::correa::PruebaCorreaAcero(d, cubierta, nieve, sup.viento, s,
                                                                    material.LIMITEELASTICO, material.MODULOELASTICIDAD,
                                                                    Densidad(material))
                                       .r.Vale();
        // Until a size passes, each one overwrites the last, which leaves the final size of the
        // table if none does. Afterwards a size must pass and be strictly lighter. With areas 10,
        // 12 and 11 cm², the first failing and the others passing, index 0 gives way to 1 and then
        // to 2; an equal area would keep the earlier one.
        if (r.vale && !(vale && s.A < Seccion(cp, ds, r.tamano).A)) continue;
        r.tamano = i;
        r.vale = vale;
        r.correas.CARGA1 = sup.permanente;
        // Unlike CARGA1, this value is worked out from the spacing alone, without the length of
        // the slope.
        r.correas.CPERMA = static_cast<float>(norma::PermanentePorCorrea(cubierta, PesoPropioCorrea(s, material), d.a));
    }
    r.correas.CARGA3 = nieve;
    r.correas.CN = nieve;
    // The size is stored as a float holding an index from 0, the form TamanoGuardado reads back.
    r.correas.TAMANOCORREA = static_cast<float>(r.tamano);
    return r;
}

void ValidaMaterial(const RegistroMaterial& m, const std::string& lugarLimite) {
    // Whatever is not timber is judged as steel here, as in DisenaCorrea, and the yield stress is
    // the value it must have.
    if (m.TIPOMATERIAL != 2) {
        // The library's reading refuses a yield stress below 0 or past any steel's: 0 is one not given.
        if (!(m.LIMITEELASTICO > 0))
            ErrorDato("el acero de las correas, \"" + Recorta(m.DESCRIPCION) + "\" (código " +
                      std::to_string(m.CODIGOMATERIAL) + "), tiene el límite elástico (LIMITEELASTICO) " +
                      Recorta(TextoImpresion(m.LIMITEELASTICO, 7)) +
                      (lugarLimite.empty() ? std::string() : " en la " + lugarLimite) +
                      ": un acero necesita su límite elástico mayor que 0. Corrija la biblioteca de materiales o "
                      "elija otro material para las correas.");
        return;
    }
    CompruebaTipoMadera(m);
    if (!(m.MODULOELASTICIDAD > 0 && m.RESISTENCIACARACTERISTICAFLEXION > 0 && m.RESISTENCIACARACTERISTICACORTANTE > 0))
        ErrorDato("la madera \"" + Recorta(m.DESCRIPCION) + "\" (código " + std::to_string(m.CODIGOMATERIAL) +
                  ") no tiene módulo de elasticidad o resistencias características de flexión y cortante.");
}

RegistroMaterial MaterialCorrea(const ContextoTrabajo& c, const DatosNave& d, bool fuego) {
    TablaMateriales tabla;
    const int16_t cuantos = MENU1::LeeMateriales(c, fuego, tabla);
    const int16_t general = c.generales.NUMERODETABLADEMATERIALGENERAL;
    // A negative index means not found. The first search uses the hall's own code and the second
    // asks for code 0, so an unknown code falls back on the general material before an error is
    // raised.
    int16_t i = CALCULO::BuscaMaterial(static_cast<int16_t>(d.material), cuantos, tabla, general);
    if (i < 0) i = CALCULO::BuscaMaterial(0, cuantos, tabla, general);
    if (i < 0 || static_cast<size_t>(i) >= tabla.size())
        ErrorDato("no hay en la tabla de materiales ningún material con el código " +
                  std::to_string(d.material != 0 ? d.material : general) + " ni el material general.");
    return tabla[static_cast<size_t>(i)];
}

SerieCorrea PreparaCorrea(const ContextoTrabajo& c, const DatosNave& d) {
    // Runs before anything is read for the design, since the spacing, span and deflection limit
    // are divided by later on.
    ValidaDatos(d);
    SerieCorrea s;
    // The fire data the import wrote for this run, as the member checks read them.
    const DatosFuego fuego = COMMESUP::LeeDatosFuego(c);
    // The fire state must be known before the material is sought, because the materials are read
    // with it. Charring stays 0 for steel and for a run without fire.
    s.fuego = fuego.FUEGO != 0;
    s.material = MaterialCorrea(c, d, s.fuego);
    if (s.fuego && s.material.TIPOMATERIAL == 2)
        s.carbonizada = norma::correa::ProfundidadCarbonizada(fuego.DURACIONFUEGO, 0, fuego.BETA0FUEGO);
    // The place in the library is looked up just for a steel without yield stress, the case whose
    // message quotes it.
    ValidaMaterial(s.material, s.material.TIPOMATERIAL != 2 && !(s.material.LIMITEELASTICO > 0)
                                   ? MENU1::LugarEnMateriales(c, s.material.CODIGOMATERIAL, "LIMITEELASTICO")
                                   : std::string());
    RegistroBarra barra;
    // The bar record serves this call alone; the sections and the series data are what the caller
    // keeps.
    PreparaSerieCorrea(c, d, s.material, barra, s.cp, s.ds);
    return s;
}

int TamanoGuardado(const DatosCorreas& k, const DatosNave& d, const SerieCorrea& s) {
    const float tamano = k.TAMANOCORREA;
    // Sizes count from 0, so with 12 sizes 11.0 is accepted while 12.0, 3.5 and NaN are refused.
    if (!(tamano >= 0 && tamano < static_cast<float>(s.cp.NumeroTamanos)) || tamano != std::trunc(tamano))
        ErrorDato("el tamaño de correa guardado (" + Numero(tamano) + ") no es ninguno de los " +
                  std::to_string(s.cp.NumeroTamanos) + " tamaños de la serie " + std::to_string(d.serie) + ".");
    return static_cast<int>(tamano);
}

void CompruebaCargaGuardada(const DatosCorreas& k, const DatosNave& d, float cubierta, const SerieCorrea& s) {
    // None stored: the listing designs the purlins from the hall data.
    if (!(k.CARGA1 > 0)) return;
    const int tamano = TamanoGuardado(k, d, s);
    // The cladding comes in t/m² and Carga1 works in kp/m², hence the 1000: 0.015 t/m² enters as
    // 15. The tolerance absorbs rounding in the stored value: for 20 kp/m² due it is 0.02 + 0.01,
    // so anything from about 19.97 up passes.
    const float debida = Carga1(d, 1000 * cubierta, Seccion(s.cp, s.ds, tamano), s.material);
    // More than the hall data give is a load the user chose (the code loads' form lets
    // him): it errs on the safe side. Less checks the purlins and the frame for a roof
    // lighter than the one the listing states.
    if (k.CARGA1 >= debida - (0.001f * debida + 0.01f)) return;
    ErrorDato("la carga permanente guardada de las correas (GENERACIONDATOSNAVES, CARGA1 " + Cifra(k.CARGA1) +
              " kp/m²) es menor que la que dan los datos de la nave: el material de cubierta (PESOMATERIALCUBIERTA " +
              Cifra(cubierta) + " t/m²) con el peso propio de la correa guardada (tamaño " + std::to_string(tamano) +
              " de la serie " + std::to_string(d.serie) + ") da " + Cifra(debida) +
              " kp/m². Las cargas de la nave se generaron con otros datos y el cálculo comprobaría las correas y el "
              "pórtico con aquellas. Genere de nuevo las cargas de norma de la nave (lignova /carganorma) antes de "
              "calcular.");
}

void CompruebaDatos(const ContextoTrabajo& c) {
    float cubierta = 0;
    SIMPLIF::TextosNave celdas;
    SIMPLIF::LeeNAVTIP(c, cubierta, celdas);
    const DatosNave d = LeeDatosNave(celdas);
    // Series 0 means that no purlins are to be designed, so neither material nor stored load is
    // looked at.
    if (d.serie == 0) return;
    const SerieCorrea s = PreparaCorrea(c, d);
    DatosCorreas guardadas;
    SIMPLIF::LeeCORREAS(c, guardadas);
    CompruebaCargaGuardada(guardadas, d, cubierta, s);
}

void CalculaCorreas(ContextoTrabajo& c) {
    COMMESUP::LEEDATOS1(c);
    float cubierta = 0;
    SIMPLIF::TextosNave celdas;
    SIMPLIF::LeeNAVTIP(c, cubierta, celdas);
    DatosCorreas leidos;
    SIMPLIF::LeeCORREAS(c, leidos);
    const DatosNave d = LeeDatosNave(celdas);
    const SerieCorrea s = PreparaCorrea(c, d);
    const ResultadoDiseno r =
        DisenaCorrea(d, 1000 * cubierta, leidos, s.cp, s.ds, s.material, c.generales.CLASEDESERVICIO, s.fuego,
                     s.carbonizada);
    // A failed sizing is a warning and not an error: the last size of the table is stored all the
    // same, and the later listing marks it as failing.
    if (!r.vale) MENU1::MuestraAviso("El perfil seleccionado no vale. Se utilizará el mayor de la tabla");
    SIMPLIF::GrabaCorreas(c, r.correas);
}

}  // namespace motor::CORREAS
