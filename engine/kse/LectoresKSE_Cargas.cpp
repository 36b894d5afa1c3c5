// The structure file's loads, load cases and combinations, footings,
// deflections and imperfections, and the hall, purlin and crane-runway data.
#include "engine/kse/LectoresKSE.h"
#include "engine/kse/LectoresKSE_Claves.h"

namespace motor::EXPORTA {

using namespace lectura;

// ---------------------------------------------------------------- loads

int32_t LeeCargaCAD(const FicheroKSE& f, std::vector<RegistroCargaBarra>& cargas, Quejas& q,
                    std::span<const double> longitudes) {
    // Fills `cargas` afresh and returns the index of the last load: -1 for a file without loads, 4
    // after five of them. Any refusal inside RecorreSeccion or its callbacks is thrown, so the
    // caller then gets no index and `cargas` holds just the loads stored before it.
    constexpr std::string_view et = "LeeCargaCAD";
    cargas.clear();
    int32_t ultima = -1;
    RegistroCargaBarra c;
    // The angle and the two percentage flags stay outside the record because the keys may come in
    // any order. They are applied when the record closes, once every key has been read.
    float angulo = 0;
    bool porDistancia = false, porLap = false;  // DISTANCIA, LAP in per cent of the bar's length
    // The keys by table.
    enum class Cual { Barra, Hipotesis, Tipo, Intensidad, Angulo, Distancia, Lap, Eje, Procedencia, Cx, Cy, Cz,
                      PorcentajeDistancia, PorcentajeLap, SinDato };
    // One row per accepted key. SinDato rows are keys taken without using their value: ANGULOLOCAL
    // is let through instead of being refused as unknown, and FIN is the end line that
    // RecorreSeccion also hands to the callback.
    struct ClaveCarga {
        std::string_view clave;
        Cual cual;
    };
    static constexpr ClaveCarga kClaves[] = {
        {"BARRA", Cual::Barra}, {"HIPOTESIS", Cual::Hipotesis}, {"TIPO", Cual::Tipo},
        {"INTENSIDAD", Cual::Intensidad}, {"ANGULO", Cual::Angulo}, {"DISTANCIA", Cual::Distancia},
        {"LAP", Cual::Lap}, {"EJE", Cual::Eje}, {"PROCEDENCIA", Cual::Procedencia}, {"CX", Cual::Cx},
        {"CY", Cual::Cy}, {"CZ", Cual::Cz}, {"PORCENTAJEDISTANCIA", Cual::PorcentajeDistancia},
        {"PORCENTAJELAP", Cual::PorcentajeLap}, {"ANGULOLOCAL", Cual::SinDato}, {"FIN", Cual::SinDato}};
    // Each record from its own defaults: a key it lacks never takes the previous record's value.
    RecorreSeccion(f, {"CARGA", "LeeCarga :", et}, q, [&] {
        // The negative bar number marks "not given", since 0 is a valid bar. HIPOTESIS left at 0
        // does the same for the load case, whose numbers start at 1; both are tested when the
        // record closes.
        c = {};
        c.BARRA = -9999;
        angulo = 0;
        porDistancia = porLap = false;
    },
                   [&](const LineaClave& l) {
        // The match is exact in case, because this section does not ask for upper-cased keys.
        // Returning false makes RecorreSeccion stop the import at this line, so a new key needs a
        // row in kClaves as well as a case below.
        const auto k = std::ranges::find(kClaves, l.clave, &ClaveCarga::clave);
        if (k == std::end(kClaves)) return false;
        switch (k->cual) {
            case Cual::Barra:
                c.BARRA = E16(l, et);
                // A negative number is refused here, where the line and the value can be quoted.
                // The later test on closing the record is then left with one situation, a record
                // that has no BARRA key.
                if (c.BARRA < 0) l.Rechaza("no es un número de barra (van desde 0)");
                break;
            // A load on no load case would be dropped from every combination.
            case Cual::Hipotesis: c.HIPOTESIS = static_cast<int16_t>(l.Entero(1, kHipotesis)); break;
            case Cual::Tipo: c.TIPO = E16(l, et); break;
            case Cual::Intensidad: c.INTENSIDAD = l.Numero(); break;
            case Cual::Angulo: angulo = l.Numero(); break;
            case Cual::Distancia: c.DISTANCIA = l.Numero(); break;
            case Cual::Lap: c.LAP = l.Numero(); break;
            case Cual::Eje: c.EJE = E16(l, et); break;
            case Cual::Procedencia: c.PROCEDENCIA = E16(l, et); break;
            case Cual::Cx: c.CX = l.Numero(); break;
            case Cual::Cy: c.CY = l.Numero(); break;
            case Cual::Cz: c.CZ = l.Numero(); break;
            // A switch, not a quantity: nonzero says DISTANCIA is a percentage. Nothing is
            // converted yet, as DISTANCIA or BARRA may still follow in the record.
            case Cual::PorcentajeDistancia: porDistancia = E16(l, et) != 0; break;
            case Cual::PorcentajeLap: porLap = E16(l, et) != 0; break;
            case Cual::SinDato: break;
        }
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (c.BARRA < 0) sitio.Rechaza("falta la clave BARRA de la carga");
        if (c.HIPOTESIS == 0) sitio.Rechaza("falta la clave HIPOTESIS de la carga");
        // `ultima` is the index of the last load stored, so `ultima + 1` is the index this one
        // would take. Index kUltimaCargaBarra is still accepted, which is why the message gives
        // that constant plus one as the number of loads.
        if (ultima + 1 > kUltimaCargaBarra)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kUltimaCargaBarra + 1) + " cargas en barras");
        c.ANGULO = angulo;
        constexpr double kGrado = std::numbers::pi / 180;
        // Absolute values are summed so that opposite components do not cancel: CX 5 with CY -5
        // gives 10, not 0, and counts as a load given by components. Keys left out and keys
        // written as 0 are treated alike.
        if (std::fabs(c.CX) + std::fabs(c.CY) + std::fabs(c.CZ) == 0) {
            c.CX = static_cast<float>(c.INTENSIDAD * std::sin(c.ANGULO * kGrado));
            c.CY = static_cast<float>(c.INTENSIDAD * std::cos(c.ANGULO * kGrado));
        } else {
            // Components are global, X across and Y up; the angle runs clockwise from X (90: down).
            c.INTENSIDAD = std::sqrt(c.CX * c.CX + c.CY * c.CY);
            // Intensity and angle are recomputed here, replacing whatever the record gave for
            // them. CX 3 and CY -4 give an intensity of 5 at about 53.13 degrees; CX 0 and CY -10
            // give 10 at 90.
            c.ANGULO = static_cast<float>(std::atan2(-c.CY, c.CX) / kGrado);
            // atan2 returns from -180 to 180 degrees, and this brings the negative half round to
            // the 0 to 360 range. An upward load, CX 0 and CY 10, comes out as -90 and is stored
            // as 270.
            if (c.ANGULO < 0) c.ANGULO += 360;
        }
        // The stages place a load in metres from the bar's first node.
        if (c.BARRA < static_cast<int>(longitudes.size())) {
            // The bar number indexes `longitudes` directly, so the caller must pass the lengths in
            // bar order starting at bar 0. For a bar beyond the end of that list nothing is
            // converted, and DISTANCIA and LAP stay as read.
            const double L = longitudes[static_cast<size_t>(c.BARRA)];
            // With a bar of 8 m, a DISTANCIA of 25 per cent becomes 8 * 25 / 100 = 2 m. The two
            // flags are independent, so one value may be a percentage while the other is already a
            // length.
            if (porDistancia) c.DISTANCIA = static_cast<float>(L * c.DISTANCIA / 100);
            if (porLap) c.LAP = static_cast<float>(L * c.LAP / 100);
        }
        cargas.push_back(c);
        ++ultima;
    });
    return ultima;
}

// Returns the records in file order, an empty vector when the file has none. BARRA is the one key
// a record must have; the others keep the defaults of EsfuerzoTransversal when they are missing.
std::vector<EsfuerzoTransversal> LeeEsftranCAD(const FicheroKSE& f, Quejas& q) {
    std::vector<EsfuerzoTransversal> t;
    EsfuerzoTransversal e;
    RecorreSeccion(f, {"ESFUERZOTRANSVERSAL", "LeeEsftranCAD : ", "ImportaKSE"}, q, [&] { e = {}; e.BARRA = -9999; },
                   [&](const LineaClave& l) {
        if (l.clave == "BARRA") e.BARRA = E16(l, "ImportaKSE");
        else if (l.clave == "HIPOTESIS") e.HIPOTESIS = E16(l, "ImportaKSE");
        else if (l.clave == "AXIL") e.AXIL = l.Numero();
        else if (l.clave == "MENOR") e.MENOR = l.Numero();
        else if (l.clave == "MAYOR") e.MAYOR = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (e.BARRA < 0) sitio.Rechaza("falta la clave BARRA del esfuerzo");
        // Tested before the record is added, so exactly kMaximoEsfuerzosTransversales records are
        // accepted and the next one stops the import.
        if (static_cast<int>(t.size()) >= kMaximoEsfuerzosTransversales)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoEsfuerzosTransversales) +
                          " esfuerzos transversales");
        t.push_back(e);
    });
    return t;
}

void LeeHipotesisCargaKSE(const FicheroKSE& f, SIMPLIF::TablaHipotesis& t, Quejas& q) {
    constexpr std::string_view et = "LeeHipotesisCargaKSE";
    // The whole table is reset first, so a load case with no record in the file keeps the default
    // row and nothing survives from an earlier structure. Gaps in the numbering are accepted.
    t = {};
    int numero = -1;
    NumerosUnicos numeros("el caso de carga", "NUMERO");
    RegistroHipotesis h;
    // The `true` asks RecorreSeccion to upper-case the keys before comparing them, so "Numero"
    // matches NUMERO here. `numero` returns to -1 for each record, as 0 is a valid load case.
    RecorreSeccion(f, {"HIPOTESISCARGA", "LeeHipotesisCargaKSE :", et, true}, q, [&] { numero = -1; h = {}; },
                   [&](const LineaClave& l) {
        if (l.clave == "NUMERO") numero = l.Entero(0, kUltimaHipotesis);
        else if (l.clave == "DESCRIPCION") h.DESCRIPCION = l.resto;
        else if (l.clave == "VALOR") h.VALOR = E16(l, et);
        else if (l.clave == "DURACION") h.DURACION = E16(l, et);
        else if (l.clave == "CATEGORIA") h.CATEGORIA = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del caso de carga");
        numeros.Anota(sitio, numero);
        // Brings the description to a fixed width: a short text is filled with blanks on the right
        // and a longer one is cut at kLargoDescripcionHipotesis characters.
        h.DESCRIPCION.resize(kLargoDescripcionHipotesis, ' ');
        t[numero] = h;
    });
}

// Reads one of two sections according to `modo`: 0 takes COMBINACIONHIPOTESIS, any other value
// COMBINACIONSEGUNDOORDEN. It returns the highest combination that has a nonzero factor, 0 if
// there is none. COEFICIENTES is not cleared here, so a pair the file does not name keeps the
// value the caller's table had.
int16_t LeeCombiCad(const FicheroKSE& f, int16_t modo, TablaCombinaciones& t, Quejas& q) {
    constexpr std::string_view et = "ErrLeeCombiCad";
    int16_t combinacion = 0, hipotesis = 0, mayor = 0;
    float coeficiente = 0;
    std::map<std::pair<int, int>, size_t> vistas;  // a factor given twice: the second would silently win
    RecorreSeccion(f, {modo == 0 ? "COMBINACIONHIPOTESIS" : "COMBINACIONSEGUNDOORDEN", "LeeCombiCAD : ", et}, q,
                   [&] { combinacion = hipotesis = 0; coeficiente = 0; }, [&](const LineaClave& l) {
        if (l.clave == "COMBINACION") combinacion = static_cast<int16_t>(l.Entero(1, kHipotesis));
        else if (l.clave == "HIPOTESIS") hipotesis = static_cast<int16_t>(l.Entero(1, kHipotesis));
        else if (l.clave == "COEFICIENTE") coeficiente = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (combinacion == 0) sitio.Rechaza("falta la clave COMBINACION");
        if (hipotesis == 0) sitio.Rechaza("falta la clave HIPOTESIS");
        // emplace leaves an existing entry untouched, so on a repeated pair `p->second` is still
        // the line of the first record, the one the message must point to.
        if (const auto [p, nueva] = vistas.emplace(std::pair{combinacion, hipotesis}, sitio.linea); !nueva)
            sitio.Rechaza("la combinación " + std::to_string(combinacion) + " ya da un coeficiente a la hipótesis " +
                          std::to_string(hipotesis) + " en la línea " + std::to_string(p->second));
        // The file counts from 1 and the table from 0, load case first: combination 3 with load
        // case 1 and factor 1.35 goes to COEFICIENTES[0][2]. Both numbers were held to
        // 1..kHipotesis when read, which keeps the indices inside the table.
        t.COEFICIENTES[hipotesis - 1][combinacion - 1] = coeficiente;
        // A factor of 0 is stored but does not raise the result: if combination 7 has nothing but
        // zero factors and combination 4 has a real one, 4 is returned.
        if (coeficiente != 0) mayor = std::max(mayor, combinacion);
    });
    return mayor;
}

namespace {
// Shared by the two lists of selected combinations, which differ in their keyword and in the row
// they mark. It just sets marks and never clears the row, so the caller decides what the row holds
// beforehand; naming a combination twice has no further effect.
void LeeSeleccion(const FicheroKSE& f, std::string_view palabra, std::string_view queja, std::string_view et,
                  std::array<int32_t, kRanurasHipotesis>& fila, Quejas& q) {
    int16_t combinacion = 0;
    RecorreSeccion(f, {palabra, queja, et}, q, [&] { combinacion = 0; }, [&](const LineaClave& l) {
        if (l.clave == "COMBINACION") combinacion = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        // A record with COMBINACION 0, or without the key, selects nothing and is passed over.
        // This must come before the range test, which would otherwise refuse the file for it.
        if (combinacion == 0) return;
        if (combinacion < 1 || combinacion > kHipotesis)
            sitio.Rechaza("la combinación " + std::to_string(combinacion) + " no existe: van de 1 a " +
                          std::to_string(kHipotesis));
        fila[combinacion - 1] = 1;
    });
}
}  // namespace

void LeePandeoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q) {
    LeeSeleccion(f, "COMBINACIONPANDEO", "LeePandeoKSE : ", "LeePandeoKSE", t.PANDEO, q);
}

void LeeDinamicoKSE(const FicheroKSE& f, TablaCombinaciones& t, Quejas& q) {
    LeeSeleccion(f, "COMBINACIONDINAMICO", "LeeDinamicoKSE : ", "LeeDinamicoKSE", t.DINAMICO, q);
}

// ---------------------------------------------------------------- footings, deflections, imperfections

std::vector<RegistroPlacaZapata> LeeZapataCAD(const FicheroKSE& f, Quejas& q) {
    // Most keys go through a table of pointers to the float members of RegistroPlacaZapata. NUDO
    // and DEPE are kept in locals and placed on closing, because neither goes to a member of its
    // own name through that table.
    constexpr std::string_view et = "ImportaKSE";
    std::vector<RegistroPlacaZapata> t;
    RegistroPlacaZapata p;
    int16_t nudo = -9999;
    float depe = 0;
    using P = RegistroPlacaZapata;
    struct ClaveZapata {
        std::string_view clave;
        float P::*campo;
        bool entero;
    };
    // `entero` tells how the text is checked, not how it is stored, as every member in the table
    // is a float. The key AUTODIMENSIONANULAPLACA deliberately lands in OPCIONPLACAZAPATA, so the
    // names in a row need not agree.
    static const ClaveZapata kClaves[] = {
        {"LZX", &P::LZX, false}, {"LZY", &P::LZY, false}, {"HZ", &P::HZ, false}, {"HTIERRA", &P::HTIERRA, false},
        {"DEP", &P::DEP, false}, {"P1", &P::P1, false}, {"DP1", &P::DP1, false}, {"BULON", &P::BULON, false},
        {"AUTODIMENSIONANULAPLACA", &P::OPCIONPLACAZAPATA, true},
        {"BARRAPATRON", &P::BARRAPATRON, true}, {"GRUPOPLACA", &P::GRUPOPLACA, true},
        {"POSICIONPLACA", &P::POSICIONPLACA, true}, {"GIRAEJESPLACAPILAR", &P::GIRAEJESPLACAPILAR, true},
        {"DESPLAZAPLACA", &P::DESPLAZAPLACA, true}, {"BPOPLACA", &P::BPOPLACA, true},
        {"HPOPLACA", &P::HPOPLACA, true}, {"EPOPLACA", &P::EPOPLACA, true}, {"NRAOPLACA", &P::NRAOPLACA, true},
        {"DIAMOPLACA", &P::DIAMOPLACA, true}, {"LANCOPLACA", &P::LANCOPLACA, true}, {"ECPLACA", &P::ECPLACA, true},
        {"ALTURACARTELA", &P::ALTURACARTELA, true}, {"NRTOPLACA", &P::NRTOPLACA, true},
        {"DIAMOTPLACA", &P::DIAMOTPLACA, true}, {"LANCOTPLACA", &P::LANCOTPLACA, true},
        {"ARTICULACIONPLACA", &P::ARTICULACIONPLACA, true}, {"MODELOPLACA", &P::MODELOPLACA, true},
        {"OPCIONZAPATA", &P::OPCIONZAPATA, true}, {"GRUPOZAPATA", &P::GRUPOZAPATA, true},
        {"RELACIONLARGOANCHOZAPATA", &P::RELACIONLARGOANCHOZAPATA, false},
        {"ALTURAMINIMAZAPATA", &P::ALTURAMINIMAZAPATA, false}, {"DIMENSIONYPILAR", &P::DIMENSIONYPILAR, false},
        {"DIMENSIONZPILAR", &P::DIMENSIONZPILAR, false}, {"DISTANCIAROTULA", &P::DISTANCIAROTULA, false},
        {"PESOPLACA", &P::PESOPLACA, false}, {"PESOCARTELAS", &P::PESOCARTELAS, false},
        {"PESOANCLAJESPRINCIPALES", &P::PESOANCLAJESPRINCIPALES, false},
        {"PESOANCLAJESTRANSVERSALES", &P::PESOANCLAJESTRANSVERSALES, false},
        {"AIE", &P::AIE, false}, {"ASSE", &P::ASSE, false}, {"AYIE", &P::AYIE, false}, {"AYSE", &P::AYSE, false},
        {"ESPESORCARTELASPLACABASEARTICULADA", &P::ESPESORCARTELASPLACABASEARTICULADA, false},
        {"ESPESORCARTELASPILARARTICULADO", &P::ESPESORCARTELASPILARARTICULADO, false},
        {"DIAMETROCARTELASPLACABASEARTICULADA", &P::DIAMETROCARTELASPLACABASEARTICULADA, false},
        {"DIAMETROCARTELASPILARARTICULADO", &P::DIAMETROCARTELASPILARARTICULADO, false},
        {"PROLONGACIONCARTELASPLACABASEARTICULADA", &P::PROLONGACIONCARTELASPLACABASEARTICULADA, false},
        {"PROLONGACIONCARTELASPILARARTICULADO", &P::PROLONGACIONCARTELASPILARARTICULADO, false},
    };
    // Each record from its own defaults: a key it lacks never takes the previous record's value.
    RecorreSeccion(f, {"ZAPATA", "LeeZapataCAD :", et, true}, q, [&] {
        nudo = -9999;
        p = {};
        // These two defaults are not zero and have to follow `p = {}`, which would wipe them. A
        // record without AUTODIMENSIONANULAPLACA therefore has plate option 2, and one without
        // RELACIONLARGOANCHOZAPATA has a ratio of 1.
        p.OPCIONPLACAZAPATA = 2;
        p.RELACIONLARGOANCHOZAPATA = 1;
        depe = 0;
    }, [&](const LineaClave& l) {
        if (l.clave == "NUDO") { nudo = E16(l, et); return true; }
        // Accepted without reading its value, so the line is not refused as an unknown key. The
        // field of this name is filled from `depe` when the record closes.
        if (l.clave == "DESPLAZAMIENTOPLACAZAPATA") return true;  // the field is DEPE's
        if (l.clave == "DEPE") { depe = l.Numero(); return true; }
        // Passed over: the plate option is AUTODIMENSIONANULAPLACA's; the rest, keys of older files.
        for (const char* k : {"CX", "CY", "OPCIONPLACAZAPATA", "LCPLACA", "CARTELASPLACABASEARTICULADA",
                              "PLACASSUPERIORESBASEARTICULADA", "FIN"})
            if (l.clave == k) return true;
        for (const ClaveZapata& c : kClaves)
            if (l.clave == c.clave) {
                // Whole-number keys pass through E16, which rounds to the nearest with ties to
                // even and refuses what does not fit in 16 bits: 300.5 is stored as 300, and 40000
                // stops the import. The others keep their decimals.
                p.*c.campo = c.entero ? E16(l, et) : l.Numero();
                return true;
            }
        return false;
    }, [&](const SitioRegistro& sitio) {
        if (nudo < 0) sitio.Rechaza("falta la clave NUDO de la zapata");
        if (static_cast<int>(t.size()) >= kMaximoZapatas)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoZapatas) + " zapatas");
        p.NUDO = nudo;
        p.DESPLAZAMIENTOPLACAZAPATA = depe;
        t.push_back(p);
    });
    return t;
}

// Returns one entry per record in file order, and a node may appear in several of them. The keys
// are matched in the case they are written in, as this section does not ask for upper-casing.
std::vector<FlechaNudoLibre> LeeDefnupgImport(const FicheroKSE& f, Quejas& q) {
    constexpr std::string_view et = "LeeDefnupgImport";
    std::vector<FlechaNudoLibre> t;
    FlechaNudoLibre r;
    float contraflecha = 0;
    RecorreSeccion(f, {"FLECHASNUDOS", "LeeDefnupg :", et}, q, [&] {
        r = {};
        r.NUDO = -9999;
        // Direction 3 is both the default and the result for any text other than X or Y. Texto()
        // drops what follows a second comma, so "DIRECCION,X,nota" gives 1, while a lower-case "x"
        // gives 3.
        r.DIRECCION = 3;
        contraflecha = 0;
    }, [&](const LineaClave& l) {
        if (l.clave == "NUDO") r.NUDO = E16(l, et);
        else if (l.clave == "DESPLAZAMIENTO") r.DESPLAZAMIENTO = l.Numero();
        else if (l.clave == "DESPLAZAMIENTOVARIABLE") r.DESPLAZAMIENTOVARIABLE = l.Numero();
        else if (l.clave == "DIRECCION") r.DIRECCION = l.Texto() == "X" ? 1 : l.Texto() == "Y" ? 2 : 3;
        else if (l.clave == "MENOR") r.MENOR = E16(l, et);
        else if (l.clave == "MAYOR") r.MAYOR = E16(l, et);
        else if (l.clave == "BARRA") r.BARRA = E16(l, et);
        else if (l.clave == "CONTRAFLECHA") contraflecha = l.Numero();
        else if (l.clave == "CRITERIO") r.CRITERIO = E16(l, et);
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (r.NUDO < 0) sitio.Rechaza("falta la clave NUDO del límite de flecha");
        // The camber is read as a float and turned into a 32-bit whole number only here.
        // `contraflecha` is reset with each record, so one without the key converts 0.
        r.CONTRAFLECHA = AEntero32(contraflecha, {et});
        t.push_back(r);
    });
    return t;
}

std::vector<ImperfeccionNudo> LeeDefectoNudosImport(const FicheroKSE& f, int cuantos, Quejas& q) {
    constexpr std::string_view et = "LeeDefectoNudosImport";
    // One row more than there are nodes: 10 nodes give rows 0 to 10, of which the file can fill 0
    // to 9. A negative count is taken as 0 and still gives one row.
    std::vector<ImperfeccionNudo> t(static_cast<size_t>(std::max(cuantos, 0)) + 1);
    // Every row gets its own number beforehand, so a node without a record still carries its NUDO
    // along with the default imperfection.
    for (size_t n = 0; n < t.size(); ++n) t[n].NUDO = static_cast<int16_t>(n);
    int16_t numero = -1;
    ImperfeccionNudo r;
    RecorreSeccion(f, {"IMPERFECCIONNUDO", "LeeDefectosNudos :", et, true}, q, [&] { r = {}; numero = -1; },
                   [&](const LineaClave& l) {
        if (l.clave == "NUMERO") numero = static_cast<int16_t>(l.Entero(0, kUltimoNudo));
        else if (l.clave == "X") r.DX = l.Numero();
        else if (l.clave == "Y") r.DY = l.Numero();
        else if (l.clave == "Z") r.DZ = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        if (numero < 0) sitio.Rechaza("falta la clave NUMERO del nudo");
        // Entero has held the number to the program's limit, but this structure may have fewer
        // nodes. Without this test `t[numero]` could write past the end of the vector.
        if (numero >= cuantos) sitio.Rechaza("la estructura no tiene el nudo " + std::to_string(numero));
        r.NUDO = numero;
        t[numero] = r;
    });
    return t;
}

// ---------------------------------------------------------------- hall, purlins, crane runway

void LeeImportNavtip(const FicheroKSE& f, TextosNaveImport& t, float& pesoCubierta, Quejas& q) {
    // Clears slots 1 to 50, which include those LeeVigaCarrilKSE fills (17 and 21 to 29). This
    // reader therefore has to run first, or the runway's texts are lost. Slot 54, the purlin
    // material, is outside the range and keeps its earlier text when the key is missing.
    for (int i = 1; i <= 50; ++i) t[i].clear();
    // Each key with its slot in the text table. Slots 3 and 6 are shared: LeeVigaCarrilKSE
    // overwrites them with its own span length and number of spans when the file has a runway.
    static constexpr std::pair<std::string_view, int> kNumeros[] = {
        {"TIPOSECCION", 1}, {"SEPARACION", 2}, {"LUZAPOYOS", 3}, {"FLECHACORREA", 4}, {"TIRANTILLAS", 5},
        {"VANOS", 6}, {"ALTURACUMBRERA", 7}, {"ANGULOFALDONES", 8}, {"ALTURAPAREDES", 9}, {"LUZ", 10},
        {"PESOMATERIALCUBIERTA", 11}, {"ALTITUD", 12}};
    static constexpr std::pair<std::string_view, int> kTextos[] = {
        {"ZONAEOLICA", 13}, {"SITUACION", 14}, {"HUECOS", 15}, {"POSICION", 16}, {"GRADOASPEREZA", 18},
        {"ZONANIEVE", 19}, {"MATERIALCORREA", 54}};
    RecorreSeccion(f, {"DATOS DE LA NAVE", "ImportNavtip  : ", "LeeImportNavtip", false, true}, q, {},
                   [&](const LineaClave& l) {
        if (l.clave == "FIN") return true;
        if (l.clave == "MATERIAL") {  // older files: the roof material's weight
            // Goes to the same slot and the same output as PESOMATERIALCUBIERTA. The two keys
            // differ, so they do not count as a repetition, and if a record has both the later
            // line stays.
            t[11] = TextoSencillo(l.Numero());
            pesoCubierta = l.Numero();
            return true;
        }
        // Whole numbers of the hall: a value no whole number field holds would come back as 0.
        static constexpr std::string_view kEnteros[] = {"TIPOSECCION", "FLECHACORREA", "TIRANTILLAS", "VANOS",
                                                        "ALTITUD"};
        for (const auto& [clave, i] : kNumeros)
            if (l.clave == clave) {
                // The export writes the altitude as the user's text: none given is an empty value.
                if (clave == "ALTITUD" && l.escrito.empty()) {
                    t[i].clear();
                    return true;
                }
                // Called for its check alone and its result is dropped: a VANOS of 40000 is
                // refused here because it is beyond 32767. The slot is filled from Numero() on the
                // next line.
                if (std::find(std::begin(kEnteros), std::end(kEnteros), clave) != std::end(kEnteros)) E16(l, "");
                t[i] = TextoSencillo(l.Numero());
                if (i == 11) pesoCubierta = l.Numero();
                return true;
            }
        for (const auto& [clave, i] : kTextos)
            if (l.clave == clave) {
                // Text slots take everything after the first comma, less a pair of enclosing
                // quotes, so a text that contains commas is kept whole.
                t[i] = l.resto;
                return true;
            }
        return false;
    }, {});
}

std::array<float, 8> LeeCoeficImport(const FicheroKSE& f, Quejas& q) {
    std::array<float, 21> c{};
    RecorreSeccion(f, {"COEFICIENTESCORREAS", "LeeCoeficImport  : ", "LeeCoeficImport", false, true}, q, {},
                   [&](const LineaClave& l) {
        // Nine coefficients are accepted, counted from 1. The ninth must still be a valid number,
        // although it is not among the eight returned.
        for (int i = 1; i <= 9; ++i)
            if (l.clave == Nombre("COEFICIENTE", i)) {
                c[i] = l.Numero();
                return true;
            }
        return l.clave == "FIN";
    }, {});
    std::array<float, 8> r{};
    // Moves from the file's numbering to a zero-based array: coefficient 1 goes to r[0] and
    // coefficient 8 to r[7]. A coefficient the record lacks is 0.
    for (int i = 0; i < 8; ++i) r[i] = c[i + 1];
    return r;
}

DatosCorreas LeecorreasImport(const FicheroKSE& f, Quejas& q) {
    DatosCorreas d;
    // LeeReales writes straight into the members of `d` through these pointers as each line is
    // read. A key that is missing leaves its member as DatosCorreas sets it up, and a second
    // record of this section is refused.
    LeeReales(f, {"GENERACIONDATOSNAVES", "LeecorreasImport : ", "LeecorreasImport", false, true},
              {{"CARGAVIENTOPAREDES", &d.CARGAVIENTOPAREDES}, {"PRESIONVIENTOABARLOVENTO", &d.PRESIONVIENTOABARLOVENTO},
               {"SUCCIONVIENTOABARLOVENTO", &d.SUCCIONVIENTOABARLOVENTO},
               {"PRESIONVIENTOBBARLOVENTO", &d.PRESIONVIENTOBBARLOVENTO},
               {"SUCCIONVIENTOBBARLOVENTO", &d.SUCCIONVIENTOBBARLOVENTO}, {"CARGA1", &d.CARGA1},
               {"CARGA2", &d.CARGA2}, {"CARGA3", &d.CARGA3}, {"TAMANOCORREA", &d.TAMANOCORREA},
               {"CPERMA", &d.CPERMA}, {"PVIGA", &d.PVIGA}, {"CN", &d.CN}},
              q);
    return d;
}

std::vector<CargaCorrea> CargasCorreasKSE(const FicheroKSE& f, Quejas& q) {
    constexpr std::string_view et = "CargasCorreasKSE";
    std::vector<CargaCorrea> t;
    CargaCorrea c;
    RecorreSeccion(f, {"CARGACORREA", "LeeCargasCorreasKSE :", et, true}, q, [&] { c = {}; }, [&](const LineaClave& l) {
        if (l.clave == "HIPOTESIS") c.HIPOTESIS = E16(l, et);
        else if (l.clave == "BARRA") c.BARRA = E16(l, et);
        else if (l.clave == "INTENSIDAD") c.INTENSIDAD = l.Numero();
        else if (l.clave == "ANGULO") c.ANGULO = l.Numero();
        else return l.clave == "FIN";
        return true;
    }, [&](const SitioRegistro& sitio) {
        // The size is that of the records already stored, so kMaximoCargasCorreas loads fit and
        // the following one stops the import.
        if (static_cast<int>(t.size()) >= kMaximoCargasCorreas)
            sitio.Rechaza("el programa calcula hasta " + std::to_string(kMaximoCargasCorreas) + " cargas de correas");
        t.push_back(c);
    });
    return t;
}

void LeeVigaCarrilKSE(const FicheroKSE& f, TextosNaveImport& nave, TablasVigaCarril& grua, Quejas& q) {
    constexpr std::string_view et = "LeeVigaCarrilKSE";
    // Each record from its own defaults; after every line the whole record is stored.
    int16_t numero = 0, existe = 0, vanos = 0, clase = 0, tipo = 0, calidad = 0, hipotesis = 0;
    float luz = 0, potencia = 0, longitudVano = 0, pilarI = 0, distanciaI = 0, descentramientoI = 0;
    float pilarJ = 0, distanciaJ = 0, descentramientoJ = 0;
    std::array<float, 6> valores{};  // wheel loads, distance, impact, thrust, deflection
    // Run by RecorreSeccion as each record opens. Since `guarda` stores every variable after each
    // line, a value left from a previous record would be written as if it belonged to this one.
    const auto inicia = [&] {
        numero = existe = vanos = clase = tipo = calidad = hipotesis = 0;
        luz = potencia = longitudVano = pilarI = distanciaI = descentramientoI = 0;
        pilarJ = distanciaJ = descentramientoJ = 0;
        valores = {};
    };
    // A file without a runway record has no crane: said "N", as the record the export writes back says it.
    nave[17] = "N";
    // The order here is the order of storage: position i in this list is position i in `valores`
    // and in the crane table's row. Reordering the names would move the values to other columns.
    static constexpr std::array<std::string_view, 6> kValores{"CARGAMAYOR", "CARGAMENOR", "DISTANCIARUEDAS",
                                                              "COEFICIENTEIMPACTO", "COEFICIENTEEMPUJE", "FLECHA"};
    auto guarda = [&] {
        if (numero < 0 || numero > kUltimaVigaCarril)
            throw ErrorMotor(std::string(et), CodigoError::FueraDeRango, 0, numero);
        // A structure has one runway, whatever its number: it takes the first
        // slot, which the crane stage reads and the export writes back, and
        // its number is kept to be written back as the user gave it.
        constexpr int b = 0;
        nave[kTextoNumeroVigaCarril] = TextoSencillo(numero);
        nave[17] = existe != 0 ? "S" : "N";
        nave[b + 21] = TextoSencillo(luz);
        nave[b + 22] = TextoSencillo(potencia);
        // The span length and the number of spans share slots with the hall's LUZAPOYOS and VANOS,
        // so they replace them only when there is a runway. As the whole record is stored again
        // after each line, it does not matter whether EXISTE comes before or after them.
        if (existe != 0) {
            nave[3] = TextoSencillo(longitudVano);
            nave[6] = TextoSencillo(vanos);
        }
        nave[b + 23] = TextoSencillo(pilarI);
        nave[b + 24] = TextoSencillo(distanciaI);
        nave[b + 25] = TextoSencillo(descentramientoI);
        nave[b + 26] = TextoSencillo(pilarJ);
        nave[b + 27] = TextoSencillo(distanciaJ);
        nave[b + 28] = TextoSencillo(descentramientoJ);
        // Class 2 unless 1; a runway that is not there keeps its unset class, so
        // that its record reads back as written (the calculated model is a fixed point).
        nave[b + 29] = clase == 1 ? "1" : clase == 0 && existe == 0 ? "0" : "2";
        for (size_t i = 0; i < valores.size(); ++i) grua.valores[b][i] = valores[i];
        // TIPO takes column 6, right after the six values copied above, which fill columns 0 to 5.
        grua.valores[b][6] = tipo;
        grua.enteros[b] = {calidad, hipotesis};
    };
    // No closing callback is needed, because the key callback stores the record at each line. It
    // also runs for FIN, so even a record with no keys is stored, with EXISTE 0 and therefore "N".
    RecorreSeccion(f, {"VIGACARRIL", "LeeVigaCarril :", et}, q, inicia, [&](const LineaClave& l) {
        const ClaveA<float> reales[] = {{"LUZ", &luz}, {"POTENCIA", &potencia}, {"LONGITUDVANO", &longitudVano},
                                        {"PILARI", &pilarI}, {"DISTANCIAI", &distanciaI},
                                        {"DESCENTRAMIENTOI", &descentramientoI}, {"PILARJ", &pilarJ},
                                        {"DISTANCIAJ", &distanciaJ}, {"DESCENTRAMIENTOJ", &descentramientoJ}};
        const ClaveA<int16_t> enteros[] = {{"EXISTE", &existe}, {"NUMEROVANOS", &vanos},
                                           {"CLASE", &clase}, {"TIPO", &tipo}, {"CALIDAD", &calidad},
                                           {"HIPOTESISCARGAVIGACARRIL", &hipotesis}};
        // The supports of the runway's columns are the main window's.
        bool conocida = l.clave == "FIN" || l.clave.starts_with("COACCION");
        if (l.clave == "NUMERO") {
            numero = static_cast<int16_t>(l.Entero(0, kUltimaVigaCarril));
            conocida = true;
        }
        // The keys are distinct across the three tables, so at most one row matches and the loops
        // need no early exit. `conocida` collects the outcome; if it stays false, RecorreSeccion
        // refuses the line.
        for (const auto& r : reales)
            if (l.clave == r.clave) { *r.destino = l.Numero(); conocida = true; }
        for (const auto& e : enteros)
            if (l.clave == e.clave) { *e.destino = E16(l, et); conocida = true; }
        for (size_t i = 0; i < kValores.size(); ++i)
            if (l.clave == kValores[i]) { valores[i] = l.Numero(); conocida = true; }
        guarda();
        return conocida;
    }, {});
}

}  // namespace motor::EXPORTA
