// A structure that holds every kind of record of the model's own units, for
// the file and copy tests.
#pragma once

#include "model/Clases.h"

namespace pruebas {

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
    e.NudoPorNumero(3)->ImperfeccionZ = 0.002f;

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
    auto& tabla = e.Combinaciones.Tabla;
    tabla.Coeficiente(1, 1) = 1.35f;
    tabla.Coeficiente(1, 2) = 1.5f;
    tabla.Coeficiente(2, 1) = 0.8f;
    tabla.Coeficiente(2, 3) = 1.5f;
    tabla.AsignaNumeroCombinaciones(2);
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
    TCargaBarra enAnulada;  // on the annulled bar: not written
    enAnulada.Barra = e.BarraPorNumero(5);
    enAnulada.INTENSIDAD = 1;
    e.AnadeCargaBarra(&enAnulada);

    TPUNTODEVISTA v;
    v.DESCRIPCION = "Alzado";
    v.ROTX = 10;
    v.ROTY = -20;
    v.ROTZ = 5;
    v.ALFA = 30;
    v.REDUCCION = 0.5f;
    v.CABALLERA = true;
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
    otra.DESCRIPCION = "Planta";
    e.AnadePuntoDeVista(&otra);
}

}  // namespace pruebas
