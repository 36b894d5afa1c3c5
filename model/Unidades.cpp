/*
 * Holds the unit systems in which values are shown, and writes and reads the saved points of view
 * as VISTA records. AsignaSistema copies one table row into the object, and TextoValor formats a
 * number for the user. Graba writes a view key by key, and LeePuntosDeVista fills it again through
 * three callbacks that share one local view: opening a record resets it, a key sets a field,
 * closing adds the view to the structure. A key written by one side needs its entry on the other.
 */
#include "model/Unidades.h"

#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "platform/base/FormatoNumero.h"

// Factors and labels of each unit system: 0 technical (the model's units), 1 international.
struct SistemaUnidades {
    // Held from index 0 while TUnidades::Factor counts from 1: Factor(2) is factores[1], 0.1 in
    // the international row.
    std::array<float, 6> factores;
    const char* tension;
    const char* fuerza;
    const char* cargaSuperficial;
};

// The position of a row is the number of its system, so the rows cannot be reordered.
static const SistemaUnidades Sistemas[] = {
    {{1, 1, 1, 1, 1, 1}, "kp/cm²", "t", "kg/m²"},
    {{10, 0.1f, 100, 100, 1000, 0.01f}, "N/mm²", "kN", "kN/m²"},
};

TUnidades::TUnidades(int sistema) { AsignaSistema(sistema); }

void TUnidades::AsignaSistema(int sistema) {
    Sistema = sistema;
    // Keeps the index inside the two rows. An object built with another number stays with factors
    // of 1 and empty labels.
    if (sistema != 0 && sistema != 1) return;
    const SistemaUnidades& s = Sistemas[sistema];
    Factores = s.factores;
    UnidadTension = s.tension;
    UnidadFuerza = s.fuerza;
    UnidadCargaSuperficial = s.cargaSuperficial;
}

std::string TUnidades::TextoValor(float valor) {
    // The "0.##" mask: halves away from zero (0.125 shows as 0.13), not to even.
    return plataforma::FormateaNumeroUsuario("0.##", valor);
}

void TPUNTODEVISTA::Inicializa() {
    ROTX = ROTY = ROTZ = 0;
    ALFA = 45;
    REDUCCION = 0.75f;
    CABALLERA = false;
    DESCRIPCION.clear();
    Filtro.Inicializa();
}

// Ventana.EscalaIgual is not written either, so a view read back has it false.
void TPUNTODEVISTA::Graba(TListaTextos& lista) const {
    RegistroKSE r("VISTA", Sangria());
    r.Texto("DESCRIPCION", DESCRIPCION);
    r.Real("ROTX", ROTX);
    r.Real("ROTY", ROTY);
    r.Real("ROTZ", ROTZ);
    r.Real("ALFA", ALFA);
    r.Real("REDUCCION", REDUCCION);
    r.Entero("CABALLERA", BooleanoAEntero(CABALLERA));
    r.Real("MINX", Ventana.MINX);
    r.Real("MINY", Ventana.MINY);
    r.Real("MAXX", Ventana.MAXX);
    r.Real("MAXY", Ventana.MAXY);
    r.Entero("FILTRONUDO1", Filtro.FILTRONUDO1);
    r.Entero("FILTRONUDO2", Filtro.FILTRONUDO2);
    r.Entero("FILTRONUDO3", Filtro.FILTRONUDO3);
    r.Entero("FILTRONUDOS", BooleanoAEntero(Filtro.FILTRONUDOS));
    r.Entero("FILTROCOORDENADASXYZ", Filtro.FILTROCOORDENADASXYZ);
    r.Real("PLANOX", Filtro.PLANOX);
    r.Real("DELTAPLANOX", Filtro.DELTAPLANOX);
    r.Real("PLANOY", Filtro.PLANOY);
    r.Real("DELTAPLANOY", Filtro.DELTAPLANOY);
    r.Real("PLANOZ", Filtro.PLANOZ);
    r.Real("DELTAPLANOZ", Filtro.DELTAPLANOZ);
    r.Entero("FILTROBARRASSEMEJANTES", BooleanoAEntero(Filtro.FILTROBARRASSEMEJANTES));
    r.Entero("BARRASEMEJANTE", Filtro.BARRASEMEJANTE);
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeePuntosDeVista(const TListaTextos& lineas, TListaTextos& quejas) {
    // The tables below hold addresses of this view's fields, so one object serves all the records
    // in turn.
    TPUNTODEVISTA v;
    const struct { const char* clave; float* campo; } reales[] = {
        {"ROTX", &v.ROTX}, {"ROTY", &v.ROTY}, {"ROTZ", &v.ROTZ}, {"ALFA", &v.ALFA},
        {"REDUCCION", &v.REDUCCION}, {"MINX", &v.Ventana.MINX}, {"MINY", &v.Ventana.MINY},
        {"MAXX", &v.Ventana.MAXX}, {"MAXY", &v.Ventana.MAXY}, {"PLANOX", &v.Filtro.PLANOX},
        {"PLANOY", &v.Filtro.PLANOY}, {"PLANOZ", &v.Filtro.PLANOZ},
        {"DELTAPLANOX", &v.Filtro.DELTAPLANOX}, {"DELTAPLANOY", &v.Filtro.DELTAPLANOY},
        {"DELTAPLANOZ", &v.Filtro.DELTAPLANOZ},
    };
    const struct { const char* clave; bool* campo; } booleanos[] = {
        {"CABALLERA", &v.CABALLERA}, {"FILTRONUDOS", &v.Filtro.FILTRONUDOS},
        {"FILTROBARRASSEMEJANTES", &v.Filtro.FILTROBARRASSEMEJANTES},
    };
    const struct { const char* clave; int* campo; } enteros[] = {
        {"FILTRONUDO1", &v.Filtro.FILTRONUDO1}, {"FILTRONUDO2", &v.Filtro.FILTRONUDO2},
        {"FILTRONUDO3", &v.Filtro.FILTRONUDO3}, {"FILTROCOORDENADASXYZ", &v.Filtro.FILTROCOORDENADASXYZ},
        {"BARRASEMEJANTE", &v.Filtro.BARRASEMEJANTE},
    };
    LectorRegistro lector;
    // Inicializa leaves the window alone, hence its own reset: without it a record lacking MINX
    // would keep the previous record's value.
    lector.abre = [&] {
        v.Inicializa();
        v.Ventana = TLIMITESZOOM{};
    };
    // Keys are compared exactly, case included. False tells the caller that the key is unknown;
    // FIN is accepted and stores nothing.
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "DESCRIPCION") { v.DESCRIPCION = valor; return true; }
        for (const auto& c : reales)
            if (clave == c.clave) { *c.campo = TextoAReal(valor); return true; }
        for (const auto& c : booleanos)
            if (clave == c.clave) { *c.campo = TextoABooleano(valor); return true; }
        for (const auto& c : enteros)
            if (clave == c.clave) { *c.campo = TextoAEntero(valor); return true; }
        return clave == "FIN";
    };
    // The address is that of the shared view, whose contents last only until the next record
    // opens.
    lector.cierra = [&] { AnadePuntoDeVista(&v); };
    return RecorreRegistros(lineas, "VISTA", "LeePuntosDeVista :", quejas, lector);
}
