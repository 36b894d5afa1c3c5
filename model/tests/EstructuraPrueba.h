// A structure that holds every kind of record that the model reads back from
// a KSE file, for the file and copy tests. (Purlin loads are written for the
// calculation only and never read: they are not here.)
#pragma once

#include "model/Clases.h"

namespace pruebas {

// Nodes go in first, then bars, cases, loads and design records, because later records take
// pointers found by number that are used without a null check. The structure must start empty: the
// numbers 1 to 5 are fixed here and the tests ask for exact totals. Records are locals passed by
// address, so later changes go through the pointer that the Anade call returns. The written result
// is compared byte for byte with rica.kse, so a value changed here needs the same change there and
// in LoLeidoEsLoGrabado.
inline void LlenaEstructuraRica(TTodaLaEstructura& e) {
    e.DESCRIPCION = "Nave de prueba con acentos: pórtico ñ";
    e.ESTRUCTURAESPACIAL = false;
    e.MODOCALCULO = 2;
    e.NUMERODETABLADEMATERIALGENERAL = 3;
    e.CLASEDESERVICIO = 2;
    e.Y24 = 2;
    e.Y29 = 1;
    e.PESOPROPIO = true;
    e.API = true;
    e.Fecha = {15, 6, 2008};
    e.ES4 = "NSNNNNNNNNNNNNNNNS";
    e.FUEGO = 1;
    e.DURACIONFUEGO = 60;
    e.BETA0FUEGO = 7;
    e.COEFICIENTESCOMBINACIONESPESOPROPIO = "1;1;0;";
    e.ValoresCalculoPrecio.Resistencias = {250, 5100, 2};
    e.ValoresCalculoPrecio.Coeficientes = {1.5f, 1.15f, 0.5f, 1.6f, 1.5f, 1.5f};
    e.ValoresCalculoPrecio.Precios = {12, 90, 1.1f, 0.8f, 0.9f, 1.2f};

    // A frame 21 wide: nodes 1 and 5 at the feet, 2 and 4 at height 6, 3 at the ridge. The
    // fractions 10.5 and 7.25 are exact in binary, so they pass through float and text without
    // rounding.
    const struct { int numero; float x, y; int coaccion; } nudos[] = {
        {1, 0, 0, 111}, {2, 0, 6, 0}, {3, 10.5f, 7.25f, 0}, {4, 21, 6, 0}, {5, 21, 0, 110},
    };
    for (const auto& d : nudos) {
        TNudo n;
        n.NUMERO = d.numero;
        n.X = d.x;
        n.Y = d.y;
        n.TIPOCOACCION = d.coaccion;
        e.AnadeNudo(&n);
    }
    e.NudoPorNumero(5)->COACCIONMZ = 2.5f;
    // Read back from a record of its own, not from the NUDO record, so a geometry-only read leaves
    // it at 0.
    e.NudoPorNumero(3)->ImperfeccionZ = 0.002f;

    // Gives the bar the section values shared by the five bars and returns what AnadeBarra
    // returns. The local b ends with the call, so further fields are set through that pointer.
    // Both end nodes must already be in e.
    auto barra = [&](int numero, int i, int j) {
        TBarra b;
        b.NUMERO = numero;
        b.NudoI = e.NudoPorNumero(i);
        b.NudoJ = e.NudoPorNumero(j);
        b.TIPO = 4;
        b.TAMANO = 12;
        b.AREA = 53.8;
        b.INERCIA = 5790;
        return e.AnadeBarra(&b);
    };
    TBarra* pilar = barra(1, 1, 2);
    pilar->PEX = 2;
    pilar->PEY = 0.7;
    pilar->ARTICULACION = 10;
    pilar->PREFI = 12;
    pilar->TIREFI = 2;
    pilar->LPLATABI = 150;
    pilar->APLATABI = 120;
    pilar->EPLATABI = 10;
    pilar->SEPPERF = 100;
    pilar->SEPPRES = 800;
    pilar->LARGOPRESILLA = 200;
    pilar->ALTOPRESILLA = 150;
    pilar->ESPESORPRESILLA = 8;
    pilar->ELIGEPANDEOY = true;
    pilar->ATADOI = 1.5;
    pilar->Material.CODIGO = 2;
    TBarra* dintel = barra(2, 2, 3);
    dintel->PFLECHATOTAL = 250;
    dintel->PFLECHAVARIABLE = 300;
    dintel->PCONTRAFLECHA = 10;
    dintel->BETA = 90;
    dintel->VUELCO = 5.25f;
    dintel->COEFICIENTEC1VUELCO = 1.13f;
    dintel->ARRIOSTRAMIENTO = 2.5f;
    dintel->ELIGEPANDEOZ = true;
    dintel->BARRATAMANOFIJO = true;
    dintel->GRUPO = 3;
    // This bar is described by ANCHO and CANTO. The TIPO 4 given by the lambda does not survive
    // the file: the read test expects 0.
    TBarra* madera = barra(3, 3, 4);
    madera->ANCHO = 160;
    madera->CANTO = 600;
    madera->CLASE = 2;
    madera->Material.CODIGO = 110;
    madera->PIEZADOBLEMADERA = 1;
    madera->TIPOCONECTORMADERA = 2;
    madera->UNIONCONECTORESMADERA = 1;
    madera->LONGITUDCONECTORESMADERA = 100;
    madera->ALTURACONECTORESMADERA = 60;
    madera->ESPESORCONECTORESMADERA = 5;
    madera->TIPOCANTOMADERA = 1;
    // The fractions show that the file keeps these two as reals and does not cut them to whole
    // numbers.
    madera->CANTOMAYORMADERA = 600.5f;
    madera->CANTOMENORMADERA = 400.25f;
    madera->BORDETRACCIONADOMADERA = 1;
    madera->TIPOVERTICEMADERA = 2;
    madera->RADIOINTERIORMADERA = 12.5f;
    madera->ESPESORLAMINAMADERA = 40;
    madera->ANGULOVERTICEMADERA = 15;
    madera->NUDOVERTICEMADERA = 3;
    madera->CLASECURVATURAMADERA = 1;
    madera->VOLUMENVERTICEMADERA = 0.75f;
    madera->CARASAFECTADASFUEGO = 3;
    madera->DURACIONRECUBRIMIENTOFUEGO = 30;
    madera->RELACIONHMAXHMIN = 1.5;
    // The semicolons belong to the value and must come back as written; in the file it is the
    // comma that parts key from value.
    madera->LUMBRIX = "PIEZA;3;160;600";
    TBarra* derecha = barra(4, 4, 5);
    derecha->PREFD = 8;
    derecha->TIREFD = 1;
    derecha->LPLATABD = 100;
    derecha->APLATABD = 80;
    derecha->EPLATABD = 12;
    derecha->CODIGOFUERANORMA = 4;
    derecha->ATADOD = 0.5;
    TBarra* anulada = barra(5, 1, 5);
    anulada->ANULA = 1;

    const struct { int numero; const char* texto; int duracion, categoria; } hipotesis[] = {
        {1, "Peso propio", 1, 1}, {2, "Sobrecarga de nieve", 4, 11}, {3, "Viento lateral", 5, 12},
    };
    for (const auto& d : hipotesis) {
        THipotesisCarga h;
        h.NUMERO = d.numero;
        h.DESCRIPCION = d.texto;
        h.DURACION = d.duracion;
        h.CATEGORIA = d.categoria;
        e.AnadeHipotesis(&h);
    }
    // A reference, so the entries land in e. Coeficiente takes the combination first and the case
    // second: (1, 2) is 1.5 and (2, 1) is 0.8, so swapped indices would show.
    auto& tabla = e.Combinaciones.Tabla;
    tabla.Coeficiente(1, 1) = 1.35f;
    tabla.Coeficiente(1, 2) = 1.5f;
    tabla.Coeficiente(2, 1) = 0.8f;
    tabla.Coeficiente(2, 3) = 1.5f;
    tabla.AsignaNumeroCombinaciones(2);
    // Indexed by the combination number itself: combination 1 is entry 1, not entry 0. The two
    // arrays mark different combinations, so one cannot pass for the other.
    tabla.SeleccionPandeo[1] = 1;
    tabla.SeleccionDinamico[2] = 1;

    TCargaNudo cn;
    cn.Nudo = e.NudoPorNumero(2);
    cn.HIPOTESIS = 3;
    cn.CX = 1.2;
    cn.MOMENTOZ = -0.4;
    e.AnadeCargaNudo(&cn);

    TCargaBarra cb;
    cb.Barra = e.BarraPorNumero(2);
    cb.HIPOTESIS = 2;
    cb.TIPO = 0;
    cb.INTENSIDAD = 0.35f;
    cb.AsignaAngulo(270);
    e.AnadeCargaBarra(&cb);
    TCargaBarra puntual;
    puntual.Barra = e.BarraPorNumero(3);
    puntual.HIPOTESIS = 1;
    puntual.TIPO = 1;
    puntual.INTENSIDAD = 2;
    puntual.AsignaAngulo(180);
    puntual.DISTANCIA = 40;
    puntual.PORCENTAJEDISTANCIA = 1;
    puntual.EJE = 1;
    puntual.PROCEDENCIA = 3;
    puntual.ANGULOLOCAL = 5;
    puntual.LAP = 1.5f;
    puntual.PORCENTAJELAP = 1;
    e.AnadeCargaBarra(&puntual);
    TCargaBarra enAnulada;  // on the annulled bar: kept for the day the bar is used again
    enAnulada.Barra = e.BarraPorNumero(5);
    enAnulada.HIPOTESIS = 1;
    enAnulada.INTENSIDAD = 1;
    e.AnadeCargaBarra(&enAnulada);

    // Design records: a footing under each support, a transverse effort, a
    // deflection limit, temperature, runway, building and climatic data.
    for (int nudo : {1, 5}) {
        // The fields are reached by number, 1 to 49, with Entero for whole numbers and Real for
        // fractions.
        TPlacaZapata p;
        p.Nudo = e.NudoPorNumero(nudo);
        p.Entero(1) = 1;         // BARRAPATRON
        p.Entero(2) = 1;         // GRUPOPLACA, made equal to GRUPOZAPATA on writing
        p.Real(3) = 0.5f;        // POSICIONPLACA
        p.Entero(4) = nudo == 5;  // GIRAEJESPLACAPILAR
        p.Entero(5) = 1;         // ARTICULACIONPLACA
        p.Real(6) = 0.3f;
        p.Real(7) = 0.2f;
        p.Entero(8) = 2;
        p.Entero(9) = 1;         // AUTODIMENSIONANULAPLACA
        // Neighbouring fields get different values, so a shift by one shows: field 10 is 201 for
        // node 1 and 205 for node 5.
        for (int i = 10; i <= 21; ++i) p.Entero(i) = 100 + 10 * i + nudo;  // plate, anchors, stiffeners (mm)
        // Steps of a quarter stay exact in a float: field 22 is 6.5 for node 1 and field 40 is 15
        // for node 5.
        for (int i = 22; i <= 40; ++i) p.Real(i) = 0.25f * static_cast<float>(i) + static_cast<float>(nudo);
        p.Entero(41) = 3;        // OPCIONZAPATA
        p.Entero(42) = 12;       // GRUPOZAPATA
        for (int i = 43; i <= 49; ++i) p.Real(i) = 0.125f * static_cast<float>(i);
        p.Lineas = {"no va al fichero"};
        e.AnadePlacaZapata(&p);
    }
    TEsfuerzoTransversal et;
    et.Barra = e.BarraPorNumero(2);
    et.HIPOTESIS = 3;
    et.AXIL = 1.5f;
    et.MENOR = -0.75f;
    et.MAYOR = 2.25f;
    e.AnadeEsfuerzoTransversal(&et);
    TTipoFlecha f;
    f.Nudo = e.NudoPorNumero(3);
    f.NudoMenor = e.NudoPorNumero(2);
    f.NudoMayor = e.NudoPorNumero(4);
    f.Barra = e.BarraPorNumero(2);
    f.DESPLAZAMIENTO = 35;
    f.DESPLAZAMIENTOVARIABLE = 20;
    f.CONTRAFLECHA = 5;
    f.CRITERIO = 2;
    f.DIRECCION = 2;
    e.AnadeFlechaNudoLibre(&f);
    e.Temperatura.GRADOS = -15;
    e.Temperatura.HIPOTESIS = 3;
    auto& viga = e.VigaCarril;
    viga.NUMERO = 1;
    viga.EXISTE = true;
    viga.LUZ = 18;
    viga.POTENCIA = 5;
    // A read also puts this value in DatosNaves.LUZAPOYOS, which is left unset below.
    viga.LONGITUDVANO = 6;
    viga.NUMEROVANOS = 4;
    viga.PilarI = e.BarraPorNumero(1);
    viga.PilarJ = e.BarraPorNumero(4);
    viga.DISTANCIAI = 4.5f;
    viga.DESCENTRAMIENTOI = 25;
    viga.DISTANCIAJ = 4.75f;
    viga.DESCENTRAMIENTOJ = 30;
    viga.CLASE = 2;
    viga.CARGAMAYOR = 3.5f;
    viga.CARGAMENOR = 1.25f;
    viga.DISTANCIARUEDAS = 3;
    viga.FLECHA = 1000;
    viga.TIPO = 3;
    viga.CALIDAD = 2;
    viga.HIPOTESISCARGAVIGACARRIL = 2;
    auto& nave = e.DatosNaves;
    nave.TIPOSECCION = 60;
    nave.SEPARACION = 1.5f;
    nave.FLECHACORREA = 250;
    nave.TIRANTILLAS = 1;
    nave.VANOS = 4;
    nave.ALTURACUMBRERA = 7.25f;
    nave.ANGULOFALDONES = 6.5f;
    nave.ALTURAPAREDES = 6;
    nave.LUZ = 21;
    nave.PESOMATERIALCUBIERTA = 0.25f;
    nave.ALTITUD = 900;
    nave.ZONAEOLICA = "X";
    nave.SITUACION = "Normal";
    nave.HUECOS = "Sin huecos";
    nave.POSICION = "Interior";
    nave.GRADOASPEREZA = "IV";
    nave.MATERIALCORREA = 24;
    // Fills the whole array although the file holds only part of it: entry 9 (4.5) is read back,
    // while entry 10 (5) comes back as 0.
    for (int i = 0; i < ValoresCoeficientesCorreas; ++i) e.CoeficientesCorreas.Valores[i] = 0.5f * static_cast<float>(i);
    auto& g = e.GeneracionDatosNaves;
    g.CARGAVIENTOPAREDES = 0.05f;
    g.PRESIONVIENTOABARLOVENTO = 0.02f;
    g.SUCCIONVIENTOABARLOVENTO = -0.03f;
    g.PRESIONVIENTOBBARLOVENTO = 0.04f;
    g.SUCCIONVIENTOBBARLOVENTO = -0.05f;
    g.CARGA1 = 1;
    g.CARGA2 = 2;
    g.CARGA3 = 3;
    g.TAMANOCORREA = 7;
    g.CPERMA = 0.1f;
    g.PVIGA = 0.2f;
    g.CN = 0.3f;
    // A pointer member, unlike the records above: the object must already exist, and the values go
    // straight into it.
    auto& a = *e.AccionesClimaticas;
    a.EXISTECORREA = true;
    a.LUZTRANSVERSAL = 21;
    a.LUZLONGITUDINAL = 24;
    a.ALTURAPAREDES = 6;
    a.ALTURACUMBRERA = 7.25f;
    a.PENDIENTEFALDON = 12;
    a.NUMEROVANOSCORREA = 4;
    // A new structure has 1 here, so a 0 after reading proves that the key was read.
    a.PORTICOINICIALTIPOFINAL = 0;
    a.TIPOHUECOS = 1;
    a.PORCENTAJEHUECOSBARLOVENTO = 10;
    a.PORCENTAJEHUECOSSOTAVENTO = 5;
    a.PORCENTAJEHUECOSFRONTAL = 2.5f;
    a.FACTOROBSTRUCCION = 0.5f;
    a.CARGANIEVE = 0.08f;
    a.MATERIALCORREAS = 25;
    a.SEPARACIONCORREAS = 1.5f;
    a.TIRANTILLASPORVANO = 2;
    a.FLECHATOTALCORREAS = 250;
    a.FLECHAACTIVACORREAS = 200;
    a.TIPOSECCIONCORREAS = 61;
    a.POSICIONCORREAS = 1;
    a.ZONANIEVE = 3;
    a.ALTITUDNIEVE = 900;
    a.GRADOASPEREZA = 2;
    a.VELOCIDADVIENTO = 2;
    a.TAMANOVALIDO = 1;

    TPUNTODEVISTA v;
    v.DESCRIPCION = "Alzado";
    v.ROTX = 10;
    v.ROTY = -20;
    v.ROTZ = 5;
    v.ALFA = 30;
    v.REDUCCION = 0.5f;
    v.CABALLERA = true;
    // The last value, EscalaIgual, is kept by Copia but not by the file, after which it is false.
    v.Ventana = {-1, -2, 25, 12, true};
    v.Filtro.FILTRONUDO1 = 1;
    v.Filtro.FILTRONUDO2 = 2;
    v.Filtro.FILTRONUDO3 = 3;
    v.Filtro.FILTRONUDOS = true;
    v.Filtro.FILTROCOORDENADASXYZ = 5;
    v.Filtro.PLANOX = 10.5f;
    v.Filtro.DELTAPLANOX = 0.1f;
    v.Filtro.PLANOY = 3;
    v.Filtro.DELTAPLANOY = 0.2f;
    v.Filtro.PLANOZ = -4;
    v.Filtro.DELTAPLANOZ = 0.3f;
    v.Filtro.FILTROBARRASSEMEJANTES = true;
    v.Filtro.BARRASEMEJANTE = 2;
    e.AnadePuntoDeVista(&v);
    TPUNTODEVISTA otra;
    // The other fields keep their starting values, so this view tests the defaults: ALFA comes
    // back as 45.
    otra.DESCRIPCION = "Planta";
    e.AnadePuntoDeVista(&otra);
}

}  // namespace pruebas
