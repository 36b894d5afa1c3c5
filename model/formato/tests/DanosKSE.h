// Damaged copies of a sound structure file, one per kind of damage that used
// to be read as another structure: each with the words its refusal must hold
// and the line it must name. The check of the format, the engine and the main
// window all run this one table, so that they refuse the same files alike.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pruebas_kse {

// Where the refusal stands.
enum class Sitio {
    Cambio,    // the line changed
    Siguiente, // the line after it
    Registro,  // the keyword line of the record changed
    Ninguno,   // no line (the file as a whole)
};

struct Dano {
    const char* que;
    std::function<size_t(std::string&)> aplica;  // damages the text; returns the offset of the change
    std::string fragmento;                        // words the message holds
    Sitio sitio = Sitio::Cambio;
    // The refusal stands at the first line from the change on that starts with
    // this text (lines of a record may follow), in place of `sitio`.
    std::string en{};
    const char* ejemplo = "nave_acero.kse";  // the sound structure of examples/ it damages
    bool alCalcular = false;  // refused when calculated; opened to be edited (a drawing half done)
};

// The 1-based line of an offset.
inline size_t LineaDe(const std::string& t, size_t p) {
    size_t n = 1;
    for (size_t i = 0; i < p && i < t.size(); ++i) n += t[i] == '\n';
    return n;
}

// The line that opens the record holding offset p: the last line before it
// with no comma that is not FIN.
inline size_t LineaRegistro(const std::string& t, size_t p) {
    size_t linea = LineaDe(t, p), inicio = t.rfind('\n', p == 0 ? 0 : p - 1);
    while (inicio != std::string::npos && inicio > 0) {
        const size_t antes = t.rfind('\n', inicio - 1);
        const size_t desde = antes == std::string::npos ? 0 : antes + 1;
        const std::string l = t.substr(desde, inicio - desde);
        --linea;
        if (!l.empty() && l.find(',') == std::string::npos && l.find("FIN") == std::string::npos) return linea;
        inicio = antes;
    }
    return 1;
}

namespace detalle {
// The offset of the first line `clave,...` inside the first record `registro`.
inline size_t ClaveEn(const std::string& t, const std::string& registro, const std::string& clave) {
    const size_t r = t.find("\n" + registro + "\n");
    if (r == std::string::npos) return std::string::npos;
    const size_t fin = t.find("\nFIN\n", r + 1);
    const size_t k = t.find("\n   " + clave + ",", r + 1);
    return k == std::string::npos || k > fin ? std::string::npos : k + 1;
}
}  // namespace detalle

// The line of `clave` taken out of the first `registro`.
inline std::function<size_t(std::string&)> Quita(std::string registro, std::string clave) {
    return [=](std::string& t) {
        const size_t k = detalle::ClaveEn(t, registro, clave);
        if (k == std::string::npos) return k;
        t.erase(k, t.find('\n', k) - k + 1);
        return k;
    };
}
// `clave` of the first `registro` set to `valor` (added after the keyword when the record lacks it).
inline std::function<size_t(std::string&)> Pon(std::string registro, std::string clave, std::string valor) {
    return [=](std::string& t) {
        size_t k = detalle::ClaveEn(t, registro, clave);
        if (k == std::string::npos) {
            const size_t r = t.find("\n" + registro + "\n");
            if (r == std::string::npos) return r;
            k = r + registro.size() + 2;
            t.insert(k, "   " + clave + "," + valor + "\n");
            return k;
        }
        const size_t coma = t.find(',', k);
        t.replace(coma + 1, t.find('\n', k) - coma - 1, valor);
        return k;
    };
}
// The first whole lines `de` replaced by `a`.
inline std::function<size_t(std::string&)> Cambia(std::string de, std::string a) {
    return [=](std::string& t) {
        const size_t p = t.find("\n" + de);
        if (p == std::string::npos) return p;
        t.replace(p + 1, de.size(), a);
        return p + 1;
    };
}
// Several damages in turn; the offset of the last.
inline std::function<size_t(std::string&)> Y(std::vector<std::function<size_t(std::string&)>> pasos) {
    return [=](std::string& t) {
        size_t p = 0;
        for (const auto& paso : pasos)
            if ((p = paso(t)) == std::string::npos) return p;
        return p;
    };
}
// The file cut after the FIN of the k-th (from 1) record `registro`.
inline std::function<size_t(std::string&)> CortaTras(std::string registro, int k) {
    return [=](std::string& t) {
        size_t r = 0;
        for (int i = 0; i < k; ++i)
            if ((r = t.find("\n" + registro + "\n", r + 1)) == std::string::npos) return r;
        t.resize(t.find("\nFIN\n", r) + 5);
        return size_t{0};
    };
}

// Every kind of record given twice for one element. Node loads add up (the
// model adds them) and bar loads and views are lists; any other is refused at
// the second with the line of the first, as one of the two would be lost.
struct RegistroDosVeces {
    const char* palabra;
    const char* nuevo;  // the record, for a kind the hall lacks (put before its load cases)
    bool lista;
};
inline constexpr RegistroDosVeces kRegistrosDosVeces[] = {
    {"TITULO", "", false},
    {"VARIABLE", "", false},
    {"ERRORES", "", false},
    {"RESISTENCIAS", "", false},
    {"COEFICIENTES", "", false},
    {"PRECIOS", "", false},
    {"NUDO", "", false},
    {"BARRA", "", false},
    {"HIPOTESISCARGA", "", false},
    {"COMBINACIONHIPOTESIS", "", false},
    {"CARGA", "", true},
    {"ZAPATA", "", false},
    {"DATOS DE LA NAVE", "", false},
    {"ACCIONESCLIMATICAS", "", false},
    {"CARGANUDO", "CARGANUDO\n   NUDO,1\n   HIPOTESIS,0\n   CX,0.5\nFIN\n", true},
    {"TEMPERATURA", "TEMPERATURA\n   GRADOS,20\n   HIPOTESIS,1\nFIN\n", false},
    {"VIGACARRIL", "VIGACARRIL\n   NUMERO,0\nFIN\n", false},
    {"COACCION", "COACCION\n   TIPO,111\n   X,10\n   Y,7.5\nFIN\n", false},
    {"VISTA", "VISTA\n   DESCRIPCION,Alzado\nFIN\n", true},
};
// The record of `r` (added when the hall lacks it) given twice: a copy right
// after the first. The offset of the copy.
inline std::function<size_t(std::string&)> DosVeces(const RegistroDosVeces& r) {
    return [=](std::string& t) {
        const std::string registro = "\n" + std::string(r.palabra) + "\n";
        if (*r.nuevo) t.insert(t.find("\nHIPOTESISCARGA\n") + 1, r.nuevo);
        const size_t p = t.find(registro);
        if (p == std::string::npos) return p;
        const size_t fin = t.find("\nFIN\n", p + 1) + 5;
        t.insert(fin, t.substr(p + 1, fin - p - 1));
        return fin;
    };
}

// The 1-based line the refusal of damage `d`, made at offset p of t, must name.
inline size_t LineaEsperada(const Dano& d, const std::string& t, size_t p) {
    if (!d.en.empty()) {
        const size_t q = t.compare(p, d.en.size(), d.en) == 0 ? p : t.find("\n" + d.en, p);
        return q == std::string::npos ? 0 : LineaDe(t, q == p ? p : q + 1);
    }
    switch (d.sitio) {
        case Sitio::Cambio: return LineaDe(t, p);
        case Sitio::Siguiente: return LineaDe(t, p) + 1;
        case Sitio::Registro: return LineaRegistro(t, p);
        case Sitio::Ninguno: break;
    }
    return 0;
}

// Every damage, on the steel hall of examples/ (LF line ends).
inline std::vector<Dano> Danos() {
    using S = Sitio;
    std::vector<Dano> danos = {
        // A key the record cannot do without.
        {"barra sin MENOR", Quita("BARRA", "MENOR"), "registro BARRA: falta la clave MENOR", S::Registro},
        {"barra sin MAYOR", Quita("BARRA", "MAYOR"), "registro BARRA: falta la clave MAYOR", S::Registro},
        {"nudo sin X", Quita("NUDO", "X"), "registro NUDO: falta la clave X", S::Registro},
        {"nudo sin Y", Quita("NUDO", "Y"), "registro NUDO: falta la clave Y", S::Registro},
        {"barra sin TAMANO", Quita("BARRA", "TAMANO"), "registro BARRA: falta la clave TAMANO", S::Registro},
        {"carga sin INTENSIDAD", Quita("CARGA", "INTENSIDAD"), "registro CARGA: falta la clave INTENSIDAD (o CX)",
         S::Registro},
        {"combinación sin COEFICIENTE", Quita("COMBINACIONHIPOTESIS", "COEFICIENTE"),
         "registro COMBINACIONHIPOTESIS: falta la clave COEFICIENTE", S::Registro},
        {"carga sin ANGULO", Quita("CARGA", "ANGULO"), "registro CARGA: falta la clave ANGULO (o CX)", S::Registro},
        {"sin MODOCALCULO", Quita("VARIABLE", "MODOCALCULO"),
         "registro VARIABLE: falta la clave MODOCALCULO (o SEGUNDOORDEN)", S::Registro},
        {"nave sin ZONAEOLICA", Quita("DATOS DE LA NAVE", "ZONAEOLICA"),
         "registro DATOS DE LA NAVE: falta la clave ZONAEOLICA", S::Registro},
        {"nudo sin NUMERO", Quita("NUDO", "NUMERO"), "registro NUDO: falta la clave NUMERO", S::Registro},
        // A record keyword with something after it.
        {"CARGA,", Cambia("CARGA\n", "CARGA,\n"), "registro CARGA: la línea \"CARGA,\" lleva algo tras el nombre"},
        {"BARRA,", Cambia("BARRA\n", "BARRA,\n"), "registro BARRA: la línea \"BARRA,\" lleva algo tras el nombre"},
        {"COMBINACIONHIPOTESIS,", Cambia("COMBINACIONHIPOTESIS\n", "COMBINACIONHIPOTESIS,\n"),
         "registro COMBINACIONHIPOTESIS: la línea \"COMBINACIONHIPOTESIS,\" lleva algo tras el nombre"},
        // A record renamed as one whose keys are read by a table of their own.
        {"carga como VISTA", Cambia("CARGA\n", "VISTA\n"), "registro VISTA, clave BARRA: el programa no conoce", S::Siguiente},
        {"carga como ACCIONESCLIMATICAS", Cambia("CARGA\n", "ACCIONESCLIMATICAS\n"),
         "registro ACCIONESCLIMATICAS, clave BARRA: el programa no conoce", S::Siguiente},
        // Values outside their range or code list.
        {"ángulo 1e30", Pon("CARGA", "ANGULO", "1e30"),
         "registro CARGA, clave ANGULO: el valor \"1e30\" está fuera de los límites admisibles (de -720 a 720)"},
        {"coeficiente 1e30", Pon("COMBINACIONHIPOTESIS", "COEFICIENTE", "1e30"),
         "clave COEFICIENTE: el valor \"1e30\" está fuera de los límites admisibles (de -100 a 100)"},
        {"coeficiente -1e30", Pon("COMBINACIONHIPOTESIS", "COEFICIENTE", "-1e30"),
         "clave COEFICIENTE: el valor \"-1e30\" está fuera de los límites admisibles"},
        {"ARTICULACION,7", Pon("BARRA", "ARTICULACION", "7"),
         "registro BARRA, clave ARTICULACION: el valor \"7\" no es un código de articulación"},
        {"EJE,9", Pon("CARGA", "EJE", "9"), "clave EJE: el valor \"9\" no es uno de los códigos admitidos (0, 1)"},
        {"TIPO,99", Pon("CARGA", "TIPO", "99"),
         "clave TIPO: el valor \"99\" no es uno de los códigos admitidos (0, 1, 2, 3, 4, 5)"},
        {"DURACION,9", Pon("HIPOTESISCARGA", "DURACION", "9"),
         "registro HIPOTESISCARGA, clave DURACION: el valor \"9\" no es uno de los códigos admitidos"},
        {"CLASEDESERVICIO,9", Pon("VARIABLE", "CLASEDESERVICIO", "9"),
         "clave CLASEDESERVICIO: el valor \"9\" no es uno de los códigos admitidos (0, 1, 2, 3)"},
        {"tolerancia negativa", Pon("ERRORES", "X", "-0.01"),
         "registro ERRORES, clave X: el valor \"-0.01\" está fuera de los límites admisibles (de 0 a 1000)"},
        {"CC6,-1", Pon("VARIABLE", "CC6", "-1"), "clave CC6: el valor \"-1\" no es uno de los códigos admitidos"},
        {"terreno 1e38", Pon("RESISTENCIAS", "TERRENO", "1e38"),
         "registro RESISTENCIAS, clave TERRENO: el valor \"1e38\" está fuera de los límites admisibles (de 0 a 10000)"},
        {"intensidad 3.0e38", Pon("CARGA", "INTENSIDAD", "3.0e38"),
         "clave INTENSIDAD: el valor \"3.0e38\" está fuera de los límites admisibles (de -100000 a 100000)"},
        {"carga de 1e20", Pon("CARGA", "INTENSIDAD", "1e20"), "clave INTENSIDAD: el valor \"1e20\" está fuera"},
        // A fraction in a whole-number key.
        {"TAMANO,12.5", Pon("BARRA", "TAMANO", "12.5"),
         "registro BARRA, clave TAMANO: el valor \"12.5\" no es un número entero"},
        {"hipótesis 1.4", Pon("CARGA", "HIPOTESIS", "1.4"),
         "registro CARGA, clave HIPOTESIS: el valor \"1.4\" no es un número entero"},
        // A file cut right after a record's FIN.
        {"cortado tras un FIN", CortaTras("BARRA", 3),
         "registro VARIABLE, clave N0: dice 4 barras y el fichero tiene 3 registros BARRA", S::Ninguno},
        // Cut after the bars: the window's writer signs its files and always
        // writes its climatic record after everything the calculation reads.
        {"cortado entre las cargas", CortaTras("CARGA", 2),
         " está incompleto, quizá cortado: lo grabó Lignova 2008 Rev.1 (línea 4, registro TITULO, clave PROGRAMA), que "
         "siempre graba el registro ACCIONESCLIMATICAS",
         S::Ninguno},
        {"cortado tras las combinaciones", CortaTras("COMBINACIONHIPOTESIS", 1), " está incompleto, quizá cortado",
         S::Ninguno},
        {"cortado entre las zapatas", CortaTras("ZAPATA", 1), " está incompleto, quizá cortado", S::Ninguno},
        {"cortado tras los datos de la nave", CortaTras("DATOS DE LA NAVE", 1), " está incompleto, quizá cortado",
         S::Ninguno},
        // Damage that the main window must refuse as the engine does.
        {"coordenada NaN", Pon("NUDO", "X", "nan"), "registro NUDO, clave X: el valor \"nan\" no es un número"},
        {"nudo repetido", Cambia("   NUMERO,1\n   X,0\n", "   NUMERO,0\n   X,0\n"),
         "registro NUDO: el nudo 0 ya está en el registro de la línea", S::Registro},
        {"X,0x0A", Pon("NUDO", "X", "0x0A"), "clave X: el valor \"0x0A\" no es un número"},
        {"X,infinity", Pon("NUDO", "X", "infinity"), "clave X: el valor \"infinity\" no es un número"},
        {"INTENSIDAD,0x0.2e", Pon("CARGA", "INTENSIDAD", "0x0.2e"), "clave INTENSIDAD: el valor \"0x0.2e\" no es un número"},
        {"decimal con coma", Pon("CARGA", "INTENSIDAD", "0,18"), "clave INTENSIDAD: el valor \"0,18\" no es un número"},
        // A factor given twice, a support on no node: the second would win, the support would vanish.
        {"combinación dada dos veces", Cambia("   COMBINACION,1\n   HIPOTESIS,2\n", "   COMBINACION,1\n   HIPOTESIS,1\n"),
         "registro COMBINACIONHIPOTESIS: la combinación 1 ya da un coeficiente a la hipótesis 1 en la línea 217",
         S::Registro},
        {"apoyo sin nudo", Cambia("HIPOTESISCARGA\n", "COACCION\n   TIPO,111\n   X,9\n   Y,9\nFIN\nHIPOTESISCARGA\n"),
         "registro COACCION: no hay ningún nudo en el punto (9, 9, 0) de la coacción."},
        // Hall data out of their codes, or that no hall can have: the purlins
        // would be checked without the wind at the roof's edges.
        {"GRADOASPEREZA,VI", Pon("DATOS DE LA NAVE", "GRADOASPEREZA", "VI"),
         "registro DATOS DE LA NAVE, clave GRADOASPEREZA: el valor \"VI\" no es un grado de aspereza del entorno I, II, "
         "III, IV o V"},
        {"nave con correas sin GRADOASPEREZA", Quita("DATOS DE LA NAVE", "GRADOASPEREZA"),
         "registro DATOS DE LA NAVE: falta la clave GRADOASPEREZA, un grado de aspereza del entorno I, II, III, IV o V, "
         "que las correas necesitan (TIPOSECCION 12 pide su cálculo",
         S::Registro},
        {"ZONAEOLICA,Q", Pon("DATOS DE LA NAVE", "ZONAEOLICA", "Q"),
         "clave ZONAEOLICA: el valor \"Q\" no es una zona eólica A, B o C"},
        {"ZONAEOLICA vacía", Pon("DATOS DE LA NAVE", "ZONAEOLICA", ""),
         "registro DATOS DE LA NAVE, clave ZONAEOLICA: está vacía y debe dar una zona eólica A, B o C"},
        {"HUECOS vacío", Pon("DATOS DE LA NAVE", "HUECOS", ""),
         "registro DATOS DE LA NAVE, clave HUECOS: está vacía y debe dar un código de huecos S (sin huecos)"},
        {"SITUACION,Q", Pon("DATOS DE LA NAVE", "SITUACION", "Q"),
         "clave SITUACION: el valor \"Q\" no es una situación topográfica N (normal) o E (expuesta)"},
        {"POSICION,X", Pon("DATOS DE LA NAVE", "POSICION", "X"),
         "clave POSICION: el valor \"X\" no es una posición del pórtico I (inicial), T (tipo) o F (final)"},
        {"ZONANIEVE,Atlantida", Pon("DATOS DE LA NAVE", "ZONANIEVE", "Atlantida"),
         "clave ZONANIEVE: el valor \"Atlantida\" no es una zona de nieve de 1 a 7 o una capital de provincia"},
        {"cumbrera bajo el alero", Pon("DATOS DE LA NAVE", "ALTURACUMBRERA", "5"),
         "registro DATOS DE LA NAVE, clave ALTURACUMBRERA: la cumbrera (5 m) está por debajo de las paredes "
         "(ALTURAPAREDES 6.00000000E+000 m)"},
        {"VANOS,0 con correas", Pon("DATOS DE LA NAVE", "VANOS", "0"),
         "registro DATOS DE LA NAVE, clave VANOS: el valor \"0\" está fuera de los límites de 1 a 1000, que las correas "
         "necesitan"},
        // A count above 5 is a purlin held by the cladding (6 on the engine's form, 1000 on the main program's).
        {"TIRANTILLAS,-1 con correas", Pon("DATOS DE LA NAVE", "TIRANTILLAS", "-1"),
         "clave TIRANTILLAS: el valor \"-1\" está fuera de los límites de 0 a 1000, que las correas necesitan"},
        {"nieve fuera de la tabla", [](std::string& t) {
             Pon("DATOS DE LA NAVE", "ALTITUD", "2500")(t);
             return Pon("DATOS DE LA NAVE", "ZONANIEVE", "1")(t);
         },
         "no da valor para la zona 1 a 2500 m de altitud (ALTITUD), que las correas necesitan"},
        {"acciones climáticas con GRADOASPEREZA,6", Pon("ACCIONESCLIMATICAS", "GRADOASPEREZA", "6"),
         "registro ACCIONESCLIMATICAS, clave GRADOASPEREZA: el valor \"6\" no es uno de los códigos admitidos (1, 2, 3, "
         "4, 5)"},
        {"acciones climáticas con cumbrera bajo el alero", Pon("ACCIONESCLIMATICAS", "ALTURACUMBRERA", "4"),
         "registro ACCIONESCLIMATICAS, clave ALTURACUMBRERA: la cumbrera (4 m) está por debajo de las paredes"},
        // Geometry the analysis cannot take.
        {"barra de un solo nudo", Cambia("   MENOR,0\n   MAYOR,1\n", "   MENOR,0\n   MAYOR,0\n"),
         "registro BARRA: la barra 0 empieza y termina en el nudo 0 y su longitud es nula", S::Registro},
        {"nudo suelto sobre otro", [](std::string& t) {
             Cambia("   N1, 5\n", "   N1, 6\n")(t);
             return Cambia("BARRA\n", "NUDO\n   NUMERO,5\n   X,0\n   Y,0\nFIN\nBARRA\n")(t);
         },
         "registro NUDO: el nudo 5 está en el mismo punto que el nudo 0 (línea 54); dos nudos no pueden coincidir"},
        {"dos zapatas en un nudo", Cambia("ZAPATA\n   NUDO,4\n", "ZAPATA\n   NUDO,0\n"),
         "registro ZAPATA: la zapata del nudo 0 ya está en el registro de la línea 565 (NUDO repetido)"},
        // A note between records that a rewrite would drop.
        {"nota entre registros", Cambia("BARRA\n", "NOTA,revisar el pilar\nBARRA\n"),
         ": \"NOTA,revisar el pilar\" no pertenece a ningún registro"},
        // Saved as UTF-8.
        {"UTF-8", Cambia("DESCRIPCION,Nave de acero 20 x 6 m, p\xF3rtico interior\n",
                         "DESCRIPCION,Nave de acero 20 x 6 m, p\xC3\xB3rtico interior\n"),
         " está guardado en UTF-8 (línea 3)", S::Ninguno},
        {"UTF-8 con marca", [](std::string& t) { t.insert(0, "\xEF\xBB\xBF"); return size_t{0}; },
         " está guardado en UTF-8 con marca de orden de bytes", S::Ninguno},

        // What a value means for the rest of the structure. A plane file holds nothing out of its plane.
        {"carga plana con CZ", Pon("CARGA", "CZ", "5"),
         "registro CARGA, clave CZ: la carga de la barra 1 tiene una componente fuera del plano (CZ 5) en una estructura "
         "plana (ESTRUCTURAESPACIAL 0)"},
        {"nudo plano con Z", Pon("NUDO", "Z", "1"),
         "registro NUDO, clave Z: el nudo 0 está en Z = 1 en una estructura plana", S::Cambio, {}, "nave_acero.kse", true},
        {"carga en nudo plana con MOMENTOX", Cambia("HIPOTESISCARGA\n", "CARGANUDO\n   NUDO,1\n   HIPOTESIS,0\n   "
                                                                        "MOMENTOX,2\nFIN\nHIPOTESISCARGA\n"),
         "registro CARGANUDO, clave MOMENTOX: la carga en nudo tiene MOMENTOX 2, fuera del plano", S::Cambio,
         "   MOMENTOX"},
        {"carga por intensidad y por componentes",
         Cambia("   INTENSIDAD,1.80000007E-001\n", "   INTENSIDAD,1.80000007E-001\n   CX,0.1\n"),
         "registro CARGA, clave INTENSIDAD: la carga de la barra 1 se da a la vez por su intensidad y ángulo y por sus "
         "componentes"},
        // A load on its bar, within it, in metres or per cent of it.
        {"carga en una barra que no hay", Pon("CARGA", "BARRA", "9"),
         "registro CARGA, clave BARRA: la carga está en la barra 9, que la estructura no tiene"},
        {"carga puntual a 50 m de una barra de 10.1 m", Y({Pon("CARGA", "TIPO", "1"), Pon("CARGA", "DISTANCIA", "50")}),
         "registro CARGA, clave DISTANCIA: la carga puntual empieza a 50 m del inicio de la barra 1, que mide 10.112 m: "
         "queda fuera de la barra", S::Cambio, {}, "nave_acero.kse", true},
        {"carga puntual al 150 %",
         Y({Pon("CARGA", "TIPO", "1"), Pon("CARGA", "PORCENTAJEDISTANCIA", "1"), Pon("CARGA", "DISTANCIA", "150")}),
         "clave DISTANCIA: la carga puntual empieza a 150 % (PORCENTAJEDISTANCIA 1) del inicio de la barra 1", S::Cambio, {}, "nave_acero.kse", true},
        {"carga parcial de 40 m", Y({Pon("CARGA", "TIPO", "2"), Pon("CARGA", "DISTANCIA", "5"), Pon("CARGA", "LAP", "40")}),
         "registro CARGA, clave LAP: la carga parcial empieza a 5 m y se extiende 40 m (LAP 40), hasta 45 m del inicio de "
         "la barra 1, que mide 10.112 m: pasa de su final", S::Cambio, {}, "nave_acero.kse", true},
        {"carga parcial del 150 %", Y({Pon("CARGA", "TIPO", "2"), Pon("CARGA", "PORCENTAJELAP", "1"), Pon("CARGA", "LAP", "150")}),
         "clave LAP: la carga parcial empieza a 0 m y se extiende 15.168 m (LAP 150 %)", S::Cambio, {}, "nave_acero.kse", true},
        {"carga parcial de longitud nula", Y({Pon("CARGA", "TIPO", "2"), Pon("CARGA", "LAP", "0")}),
         "registro CARGA, clave LAP: la carga parcial de la barra 1, que mide 10.112 m, tiene una longitud de aplicación "
         "nula (LAP 0)", S::Cambio, {}, "nave_acero.kse", true},
        {"momento a 40 m", Y({Pon("CARGA", "TIPO", "5"), Pon("CARGA", "DISTANCIA", "40")}),
         "clave DISTANCIA: el momento empieza a 40 m del inicio de la barra 1", S::Cambio, {}, "nave_acero.kse", true},
        // A load in a combination, on a load case there is.
        {"caso de carga sin combinación",
         Y({Cambia("COMBINACIONHIPOTESIS\n", "HIPOTESISCARGA\n   NUMERO,5\n   DESCRIPCION,Olvidada\nFIN\n"
                                             "COMBINACIONHIPOTESIS\n"),
            Pon("CARGA", "HIPOTESIS", "5")}),
         "registro CARGA, clave HIPOTESIS: el caso de carga 5 tiene cargas y ninguna combinación lo usa", S::Cambio, {}, "nave_acero.kse", true},
        {"temperatura en un caso que no hay",
         Cambia("ZAPATA\n", "TEMPERATURA\n   GRADOS,20\n   HIPOTESIS,9\nFIN\nZAPATA\n"),
         "registro TEMPERATURA, clave HIPOTESIS: la temperatura está en el caso de carga 9, que la estructura no tiene",
         S::Cambio, "   HIPOTESIS,9", "nave_acero.kse", true},
        // Every node on a bar, one support a node, one bar between two nodes.
        {"nudo sin barra", Y({Cambia("   N1, 5\n", "   N1, 6\n"),
                             Cambia("BARRA\n", "NUDO\n   NUMERO,5\n   X,30\n   Y,30\nFIN\nBARRA\n")}),
         "registro NUDO: el nudo 5 no está en ninguna barra", S::Cambio, {}, "nave_acero.kse", true},
        // A node whose only bar is annulled would be taken for a fixed support, its load lost in it.
        {"nudo sólo en una barra anulada",
         Y({Cambia("   N0, 4\n", "   N0, 5\n"), Cambia("   N1, 5\n", "   N1, 6\n"),
            Cambia("HIPOTESISCARGA\n", "BARRA\n   NUMERO,4\n   MENOR,1\n   MAYOR,5\n   ANULA,1\n   TIPO,12\n   TAMANO,10\nFIN\n"
                                       "HIPOTESISCARGA\n"),
            Cambia("BARRA\n", "NUDO\n   NUMERO,5\n   X,30\n   Y,30\nFIN\nBARRA\n")}),
         "registro NUDO: el nudo 5 sólo está en barras anuladas (ANULA 1)", S::Cambio, {}, "nave_acero.kse", true},
        {"apoyo y muelle en una dirección", Cambia("   TIPOCOACCION,111\n", "   TIPOCOACCION,111\n   COACCIONX,1000\n"),
         "registro NUDO, clave COACCIONX: el nudo 0 tiene impedido el desplazamiento X (TIPOCOACCION 111) y a la vez un "
         "muelle en esa dirección (COACCIONX 1000)", S::Cambio, "   COACCIONX", "nave_acero.kse", true},
        {"dos coacciones en un nudo", Cambia("HIPOTESISCARGA\n", "COACCION\n   TIPO,100\n   X,0\n   Y,0\nFIN\nHIPOTESISCARGA\n"),
         "registro COACCION: el nudo 0 ya tiene su coacción en el registro NUDO de la línea 54"},
        {"dos barras en los mismos nudos",
         Y({Cambia("   N0, 4\n", "   N0, 5\n"),
            Cambia("HIPOTESISCARGA\n", "BARRA\n   NUMERO,4\n   MENOR,1\n   MAYOR,0\n   TIPO,12\n   TAMANO,10\nFIN\n"
                                       "HIPOTESISCARGA\n")}),
         "registro BARRA: la barra 4 une los nudos 1 y 0, como la barra 0 (línea 89)", S::Cambio, {}, "nave_acero.kse", true},
        {"barra de 0.1 mm", Cambia("   NUMERO,4\n   X,2.00000000E+001\n   Y,0\n", "   NUMERO,4\n   X,2.00000000E+001\n   Y,5.9999\n"),
         "registro BARRA: la barra 3 mide 0.1 mm (del nudo 3 al 4), menos de 1 mm", S::Cambio, "BARRA\n   NUMERO,3\n", "nave_acero.kse", true},
        {"PEX 0", Pon("BARRA", "PEX", "0"),
         "registro BARRA, clave PEX: el coeficiente de pandeo en el plano de la estructura del pilar 0 es 0 y el pilar "
         "se comprobaría sin pandeo", S::Cambio, {}, "nave_acero.kse", true},
        // A runway on columns of the structure, within their height; one a structure.
        {"viga carril en pilares que no hay",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,1\n   EXISTE,1\n   LUZ,18\n   POTENCIA,5\n   PILARI,77\n"
                                        "   DISTANCIAI,5\n   PILARJ,78\n   DISTANCIAJ,5\nFIN\nACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL, clave PILARI: la viga carril apoya en el pilar izquierdo 77, y la estructura no tiene esa "
         "barra",
         S::Cambio, "   PILARI"},
        {"viga carril a 40 m en pilares de 6 m",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,2\n   EXISTE,1\n   LUZ,18\n   POTENCIA,5\n   PILARI,0\n"
                                        "   DISTANCIAI,40\n   PILARJ,3\n   DISTANCIAJ,5\nFIN\nACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL, clave DISTANCIAI: la viga carril está a 40 m del nudo menor del pilar izquierdo 0, que "
         "mide 6 m: queda fuera del pilar",
         S::Cambio, "   DISTANCIAI", "nave_acero.kse", true},
        {"viga carril con un solo pilar",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,1\n   EXISTE,1\n   LUZ,18\n   POTENCIA,5\n   PILARI,3\n"
                                        "   DISTANCIAI,5\n   PILARJ,3\n   DISTANCIAJ,5\nFIN\nACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL, clave PILARJ: la viga carril apoya en la barra 3 como pilar izquierdo y como pilar derecho",
         S::Cambio, "   PILARJ", "nave_acero.kse", true},
        {"viga carril en los dinteles",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,1\n   EXISTE,1\n   LUZ,18\n   POTENCIA,5\n   PILARI,1\n"
                                        "   DISTANCIAI,5\n   PILARJ,2\n   DISTANCIAJ,5\nFIN\nACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL, clave PILARI: el pilar izquierdo de la viga carril es la barra 1, que no es un pilar: está "
         "inclinada 8.531 grados sobre la horizontal",
         S::Cambio, "   PILARI", "nave_acero.kse", true},
        {"viga carril de 30 m en un pórtico de 20 m",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,1\n   EXISTE,1\n   LUZ,30\n   POTENCIA,5\n   PILARI,0\n"
                                        "   DISTANCIAI,5\n   DESCENTRAMIENTOI,40\n   PILARJ,3\n   DISTANCIAJ,5\nFIN\n"
                                        "ACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL, clave LUZ: la luz del puente grúa es 30 m y sus pilares 0 y 3 distan 20 m (0.4 m más con "
         "sus descentramientos): el puente no cabe entre ellos",
         S::Cambio, "   LUZ", "nave_acero.kse", true},
        {"dos vigas carril",
         Cambia("ACCIONESCLIMATICAS\n", "VIGACARRIL\n   NUMERO,0\nFIN\nVIGACARRIL\n   NUMERO,1\nFIN\nACCIONESCLIMATICAS\n"),
         "registro VIGACARRIL: el fichero ya tiene este registro en la línea", S::Cambio, "VIGACARRIL\n   NUMERO,1"},
        // A profile of a table with the keys of a timber rectangle: two sections in one bar.
        {"perfil con canto de madera", Pon("BARRA", "CANTOMAYORMADERA", "600"),
         "registro BARRA, clave CANTOMAYORMADERA: la barra 0 es un perfil de la tabla de perfiles 12 y tiene "
         "CANTOMAYORMADERA 600, que es de una pieza rectangular de madera (TIPO 0)"},
        {"perfil con canto y ancho", Y({Pon("BARRA", "ANCHO", "300"), Pon("BARRA", "CANTO", "600")}),
         "registro BARRA, clave CANTO: la barra 0 es un perfil de la tabla de perfiles 12 y tiene CANTO 600", S::Cambio,
         "   CANTO,"},
        {"perfil con tipo de canto de madera", Pon("BARRA", "TIPOCANTOMADERA", "1"),
         "registro BARRA, clave TIPOCANTOMADERA: la barra 0 es un perfil de la tabla de perfiles 12 y tiene "
         "TIPOCANTOMADERA 1"},
        // A bar's material of the kind its section is made of (codes of the program's
        // library: 1 a steel, 24 the glulam GL24h; table 12 the IPE). Refused when calculated.
        {"perfil de acero con material de madera", Pon("BARRA", "CODIGOMATERIAL", "24"),
         "registro BARRA, clave CODIGOMATERIAL: la barra 0 es un perfil de acero de la tabla de perfiles 12 y su material "
         "GL24h (código 24) es de madera", S::Cambio, {}, "nave_acero.kse", true},
        {"perfiles con el material general de madera",
         Y({Quita("BARRA", "CODIGOMATERIAL"), Pon("VARIABLE", "NUMERODETABLADEMATERIALGENERAL", "24")}),
         "registro VARIABLE, clave NUMERODETABLADEMATERIALGENERAL: la barra 0 es un perfil de acero de la tabla de "
         "perfiles 12 y su material GL24h (código 24, el general de la estructura) es de madera",
         S::Cambio, {}, "nave_acero.kse", true},
        {"pieza de madera con material de acero", Pon("BARRA", "CODIGOMATERIAL", "1"),
         "registro BARRA, clave CODIGOMATERIAL: la barra 0 es una pieza rectangular de madera (TIPO 0, b×h) y su "
         "material ", S::Cambio, {}, "portico_madera.kse", true},
        {"espacial: perfil de acero con material de madera", Pon("BARRA", "CODIGOMATERIAL", "24"),
         "registro BARRA, clave CODIGOMATERIAL: la barra 0 es un perfil de acero de la tabla de perfiles 13 y su material "
         "GL24h (código 24) es de madera", S::Cambio, {}, "edificio_3d.kse", true},
        // A footing under a support, its column a bar of its node.
        {"zapata en un nudo sin apoyo", Cambia("ZAPATA\n   NUDO,4\n", "ZAPATA\n   NUDO,2\n"),
         "registro ZAPATA, clave NUDO: la zapata está en el nudo 2, que no tiene coacción (ningún apoyo)", S::Siguiente, {},
         "nave_acero.kse", true},
        {"zapata bajo un apoyo deslizante", Cambia("   TIPOCOACCION,111\n", "   TIPOCOACCION,010\n"),
         "registro ZAPATA, clave NUDO: la zapata está en el nudo 0, cuya coacción 010 no impide los desplazamientos X e Y",
         S::Cambio, "   NUDO,0", "nave_acero.kse", true},
        {"zapata con la barra patrón de otro nudo", Cambia("   BARRAPATRON,3\n", "   BARRAPATRON,1\n"),
         "registro ZAPATA, clave BARRAPATRON: la barra patrón de la zapata del nudo 4 es la barra 1, que no llega a ese "
         "nudo (une los nudos 1 y 2)",
         S::Cambio, {}, "nave_acero.kse", true},
        // A node load on a node there is.
        {"carga en un nudo que no hay",
         Cambia("HIPOTESISCARGA\n", "CARGANUDO\n   NUDO,9\n   HIPOTESIS,0\n   CY,-1\nFIN\nHIPOTESISCARGA\n"),
         "registro CARGANUDO, clave NUDO: la carga está en el nudo 9, que la estructura no tiene", S::Cambio, "   NUDO,9"},
        // A bar load in a load case the analysis keeps bar loads of.
        {"carga en barra en el caso 21", Pon("CARGA", "HIPOTESIS", "21"),
         "registro CARGA, clave HIPOTESIS: la carga de la barra 1 está en el caso de carga 21, y las cargas en barra sólo "
         "pueden estar en los casos 1 a 20",
         S::Cambio, {}, "nave_acero.kse", true},
        // A combination of something.
        {"combinación de coeficientes nulos",
         Y({Cambia("   COMBINACION,6\n   HIPOTESIS,3\n   COEFICIENTE,1.50000000E+000\n",
                   "   COMBINACION,6\n   HIPOTESIS,3\n   COEFICIENTE,0\n"),
            Cambia("   COMBINACION,6\n   HIPOTESIS,1\n   COEFICIENTE,8.00000012E-001\n",
                   "   COMBINACION,6\n   HIPOTESIS,1\n   COEFICIENTE,0\n")}),
         "registro COMBINACIONHIPOTESIS: la combinación 6 tiene nulos todos sus coeficientes", S::Registro, {},
         "nave_acero.kse", true},
        // Hall data that are not those of the frame: the code loads and the purlins would be another hall's.
        {"faldones a 45 grados", Pon("DATOS DE LA NAVE", "ANGULOFALDONES", "45"),
         "registro DATOS DE LA NAVE, clave ANGULOFALDONES: los faldones tienen 45 grados y los del pórtico 8.531", S::Cambio, {}, "nave_acero.kse", true},
        {"faldones a 89.99 grados", Pon("DATOS DE LA NAVE", "ANGULOFALDONES", "89.99"),
         "clave ANGULOFALDONES: los faldones tienen 89.99 grados y los del pórtico 8.531", S::Cambio, {}, "nave_acero.kse", true},
        {"luz de 1000 m", Pon("DATOS DE LA NAVE", "LUZ", "1000"),
         "registro DATOS DE LA NAVE, clave LUZ: LUZ es 1000 m y el pórtico tiene 20 m de luz", S::Cambio, {}, "nave_acero.kse", true},
        {"luz 0", Pon("DATOS DE LA NAVE", "LUZ", "0"), "clave LUZ: LUZ es 0 m y el pórtico tiene 20 m de luz", S::Cambio, {}, "nave_acero.kse", true},
        {"cumbrera a 1000 m", Pon("DATOS DE LA NAVE", "ALTURACUMBRERA", "1000"),
         "clave ALTURACUMBRERA: ALTURACUMBRERA es 1000 m y el pórtico tiene 7.5 m de altura de cumbrera", S::Cambio, {}, "nave_acero.kse", true},
        {"paredes de 0 m", Pon("DATOS DE LA NAVE", "ALTURAPAREDES", "0"),
         "clave ALTURAPAREDES: ALTURAPAREDES es 0 m y el pórtico tiene 6 m de altura de paredes", S::Cambio, {}, "nave_acero.kse", true},
        {"correas a 50 m", Pon("DATOS DE LA NAVE", "SEPARACION", "50"),
         "clave SEPARACION: la separación entre correas es 50 m, mayor que la media luz del pórtico (10 m)", S::Cambio, {}, "nave_acero.kse", true},

        // A spatial structure: the same rules on its road; a support code of six digits.
        {"espacial: carga puntual a 50 m", Y({Pon("CARGA", "TIPO", "1"), Pon("CARGA", "DISTANCIA", "50")}),
         "registro CARGA, clave DISTANCIA: la carga puntual empieza a 50 m del inicio de la barra 8, que mide 6 m",
         S::Cambio, {}, "edificio_3d.kse", true},
        {"espacial: carga parcial de longitud nula", Y({Pon("CARGA", "TIPO", "2"), Pon("CARGA", "LAP", "0")}),
         "registro CARGA, clave LAP: la carga parcial de la barra 8, que mide 6 m, tiene una longitud de aplicación nula",
         S::Cambio, {}, "edificio_3d.kse", true},
        {"espacial: carga en una barra que no hay", Pon("CARGA", "BARRA", "99"),
         "registro CARGA, clave BARRA: la carga está en la barra 99", S::Cambio, {}, "edificio_3d.kse"},
        {"espacial: zapata en un nudo sin apoyo",
         Cambia("DATOS DE LA NAVE\n", "ZAPATA\n   NUDO,4\nFIN\nDATOS DE LA NAVE\n"),
         "registro ZAPATA, clave NUDO: la zapata está en el nudo 4, que no tiene coacción (ningún apoyo)", S::Siguiente,
         {}, "edificio_3d.kse", true},
        {"espacial: carga en un nudo que no hay",
         Cambia("DATOS DE LA NAVE\n", "CARGANUDO\n   NUDO,12\n   HIPOTESIS,0\n   CX,1\nFIN\nDATOS DE LA NAVE\n"),
         "registro CARGANUDO, clave NUDO: la carga está en el nudo 12, que la estructura no tiene", S::Siguiente, {},
         "edificio_3d.kse"},
        {"espacial: código de coacción plano", Pon("NUDO", "TIPOCOACCION", "111"),
         "registro NUDO, clave TIPOCOACCION: el código de coacción 111 tiene las cifras de un pórtico plano, y en una "
         "estructura espacial se lee con seis, 000111: sólo los giros impedidos. Escriba las seis cifras (desplazamientos "
         "X, Y, Z y giros X, Y, Z): quizá quiso decir 111000",
         S::Cambio, {}, "edificio_3d.kse"},
    };
    for (const RegistroDosVeces& r : kRegistrosDosVeces)
        if (!r.lista)
            danos.push_back({r.palabra, DosVeces(r), "registro " + std::string(r.palabra) + ": ", S::Cambio});
    return danos;
}

}  // namespace pruebas_kse
