// The hall data cells, the record of the hall-data form and that of the purlin-load form.
#include "engine/loads/building/CeldasNave.h"

#include "engine/loads/building/CargasNorma.h"
#include "library/FerriscaDLL8.h"

#include <cstddef>

#include <gtest/gtest.h>

namespace {

using namespace motor::CeldasNave;

Celdas Nave() {
    Celdas c;
    const char* valores[] = {"12", "1,5", "5", "250", "0", "6", "8", "11.31", "6", "20", "10", "700", "x", "n", "Pocos",
                             "Tipo"};
    for (int k = 1; k <= 16; ++k) Celda(c, k) = valores[k - 1];
    Celda(c, kAspereza) = "iii";
    Celda(c, kZonaNieve) = "4";
    Celda(c, kMaterial) = "1";
    return c;
}

TEST(CeldasNave, RegistroIdaYVuelta) {
    Celdas c = Nave();
    const RegistroCargasNorma r = Registro(c, 0.01f);
    EXPECT_EQ(r.tipoSeccion, 12);
    EXPECT_FLOAT_EQ(r.separacion, 1.5f);  // "1,5": the comma is the point
    EXPECT_EQ(r.flecha, 250);
    EXPECT_FLOAT_EQ(r.angulo, 11.31f);
    EXPECT_EQ(r.altitud, 700);
    // Letters in any case, words by their first letter.
    EXPECT_EQ(r.zona, 2);
    EXPECT_EQ(r.situacion, 1);
    EXPECT_EQ(r.huecos, 2);
    EXPECT_EQ(r.posicion, 2);
    EXPECT_EQ(r.aspereza, 3);
    EXPECT_EQ(r.zonaNieve, 4);
    float peso = 0;
    ASSERT_EQ(AplicaRegistro(r, c, peso), "");
    EXPECT_FLOAT_EQ(peso, 0.01f);
    EXPECT_EQ(Celda(c, kZona), "X");
    EXPECT_EQ(Celda(c, kHuecos), "P");
    EXPECT_EQ(Celda(c, kPosicion), "T");
    EXPECT_EQ(Celda(c, kSeparacion), " 1.5");
    EXPECT_FLOAT_EQ(Numero(c, kPesoCubierta), 0.01f);
    EXPECT_FLOAT_EQ(Numero(c, kAngulo), 11.31f);
    EXPECT_EQ(Celda(c, kAspereza), "III");
    EXPECT_EQ(Celda(c, kZonaNieve), "4");
}

// The code's letters and numbers: zones A to C after the older four; a snow
// capital and a missing roughness travel as 0 and leave their cells alone.
TEST(CeldasNave, ZonaDelCodigoYNieveDeCapital) {
    Celdas c = Nave();
    Celda(c, kZona) = "b";
    Celda(c, kZonaNieve) = "León";
    Celda(c, kAspereza) = "";
    RegistroCargasNorma r = Registro(c, 0);
    EXPECT_EQ(r.zona, 6);
    EXPECT_EQ(r.zonaNieve, 0);
    EXPECT_EQ(r.aspereza, 0);
    float peso = 0;
    ASSERT_EQ(AplicaRegistro(r, c, peso), "");
    EXPECT_EQ(Celda(c, kZona), "B");
    EXPECT_EQ(Celda(c, kZonaNieve), "León");
    EXPECT_EQ(Celda(c, kAspereza), "");
    r.aspereza = 5;
    r.zonaNieve = 7;
    ASSERT_EQ(AplicaRegistro(r, c, peso), "");
    EXPECT_EQ(Celda(c, kAspereza), "V");
    EXPECT_EQ(Celda(c, kZonaNieve), "7");
}

TEST(CeldasNave, CodigoSinEleccionRechaza) {
    Celdas c = Nave();
    const std::pair<int32_t RegistroCargasNorma::*, std::string> campos[] = {
        {&RegistroCargasNorma::zona, "la zona e\xF3lica (ZONAEOLICA)"},
        {&RegistroCargasNorma::huecos, "los huecos de la nave (HUECOS)"},
        {&RegistroCargasNorma::posicion, "la posici\xF3n del p\xF3rtico"},
    };
    for (const auto& [campo, nombre] : campos) {
        RegistroCargasNorma r = Registro(c, 0);
        r.*campo = 0;
        float peso = 0;
        Celdas copia = c;
        EXPECT_EQ(AplicaRegistro(r, copia, peso), nombre);
        r.*campo = campo == &RegistroCargasNorma::zona ? 8 : 5;
        EXPECT_EQ(AplicaRegistro(r, copia, peso), nombre);
    }
}

// The topographic situation is carried, not asked: an empty cell (code 0) or a code
// the form cannot give leaves the cell as it was and refuses nothing.
TEST(CeldasNave, SituacionSinCodigoSeConserva) {
    for (const char* celda : {"", "E"}) {
        Celdas c = Nave();
        Celda(c, kSituacion) = celda;
        RegistroCargasNorma r = Registro(c, 0);
        float peso = 0;
        for (int32_t codigo : {0, 3}) {
            r.situacion = codigo;
            ASSERT_EQ(AplicaRegistro(r, c, peso), "") << celda << " " << codigo;
            EXPECT_EQ(Celda(c, kSituacion), celda);
        }
        r.situacion = 1;
        ASSERT_EQ(AplicaRegistro(r, c, peso), "");
        EXPECT_EQ(Celda(c, kSituacion), "N");
    }
}

}  // namespace

// ---------------------------------------------------------------- the purlin-load form's record

TEST(RegistroCorreasFormulario, CamposEnSuSitioYVuelta) {
    // The library reads the record by its byte offsets.
    static_assert(offsetof(RegistroCorreasFerrisca, permanente) == 20 && offsetof(RegistroCorreasFerrisca, marca) == 24 &&
                  offsetof(RegistroCorreasFerrisca, nieve) == 28 && offsetof(RegistroCorreasFerrisca, filaSeccion) == 32 &&
                  offsetof(RegistroCorreasFerrisca, tabla) == 48);
    motor::DatosCorreas d;
    d.CARGAVIENTOPAREDES = 40;
    d.PRESIONVIENTOABARLOVENTO = 10;
    d.SUCCIONVIENTOABARLOVENTO = -30;
    d.PRESIONVIENTOBBARLOVENTO = -20;
    d.SUCCIONVIENTOBBARLOVENTO = -50;
    d.CARGA1 = 25;
    d.CARGA2 = 3;
    d.CARGA3 = 60;
    d.TAMANOCORREA = 4;  // fifth size of the series
    d.CPERMA = 7;
    d.VALOR13 = 101;
    RegistroCorreasFerrisca r = motor::CargasNorma::RegistroCorreas(d);
    EXPECT_EQ(r.filaSeccion, 4);
    EXPECT_EQ(r.tabla, 101);
    EXPECT_FLOAT_EQ(r.vientoBSotavento, -50);
    r.permanente = 30;
    r.filaSeccion = 2;
    r.marca = 0;
    motor::CargasNorma::AplicaRegistroCorreas(r, d);
    EXPECT_FLOAT_EQ(d.CARGA1, 30);
    EXPECT_FLOAT_EQ(d.CARGA2, 0);
    EXPECT_FLOAT_EQ(d.CARGA3, 60);
    EXPECT_FLOAT_EQ(d.TAMANOCORREA, 2);
    EXPECT_FLOAT_EQ(d.CPERMA, 7);  // what the form does not show is kept
    EXPECT_EQ(d.VALOR13, 101);
}
