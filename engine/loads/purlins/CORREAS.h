// Roof purlins of an industrial hall: the loads on one purlin, the check of
// one size in steel (DB SE-A) and in timber (DB SE-M), the sizing over the
// purlin series and the purlin data file CORREAPM. The design of the code-loads
// road and the purlin chapter of every plane calculation use the same checks,
// so that the chapter never disagrees with the size the design stored.
//
// Units: kp and metres (surface loads kp/m², line loads kp/m), section values
// in cm, moments kp·m, stresses kp/cm².
#pragma once

#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/SIMPLIF.h"
#include "engine/comun/SeccionesPerfil.h"
#include "model/norma/CorreaAcero.h"
#include "model/norma/CorreaMadera.h"

#include <array>
#include <cstdint>
#include <string>

namespace motor::CORREAS {

// The hall's purlin data, the loads on a purlin and the steel check are the
// shared routine's (model/norma/CorreaAcero.h), which the main program's code
// loads call too.
using norma::correa::kSujeta;
using norma::correa::DatosNave;
using norma::correa::CoeficientesVanos;
using norma::correa::DaCoeficientesVanos;
using norma::correa::CargasSuperficie;
using norma::correa::CargasLinea;
using norma::correa::CargasEnCorrea;
using norma::correa::SeccionCorrea;
using norma::correa::kGammaM0;
using norma::correa::kGammaM1;
using norma::correa::kGammaGDesfavorable;
using norma::correa::kGammaGFavorable;
using norma::correa::kGammaQ;
using norma::correa::Psi0Correa;
using norma::correa::CoeficientesAcompanamiento;
using norma::correa::ComprobacionAcero;
using norma::correa::CombinacionAcero;

// The hall's purlin data, from the building data cells 1 to 6, 8, 10, 12, 17,
// 19, 42 and 54; the roof's wind from cells 7 to 10, 13, 15 and 18.
DatosNave LeeDatosNave(const SIMPLIF::TextosNave& celdas);

// Snow per m² of roof slope (kp/m²), DB SE-AE: μ(α)·sk·cos α, sk by the snow
// zone and altitude (without a zone the largest zone's value there). A zone
// without a value at that altitude, or an unknown zone, is refused (ErrorArranque).
float DaCargaNieve(const DatosNave& d, float alfaGrados);

// The surface loads of CORREAPM: permanent (CARGA1), snow (CARGA3) and its four roof wind values.
CargasSuperficie CargasDeFichero(const DatosCorreas& d);

// One size of the series as the purlin check takes it.
SeccionCorrea Seccion(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int tamano);

// Purlin series and properties of cells 1 and 54 (size 0): the bar record
// carries the series and material. A series without sections, or none at all,
// is refused (ErrorArranque).
void PreparaSerieCorrea(const ContextoTrabajo& c, const DatosNave& d, const RegistroMaterial& material,
                        RegistroBarra& barra, CaracteristicasPerfil& cp, DatosSeriePerfil& ds);

// ---------------------------------------------------------------- steel

// norma::correa::CompruebaAcero with the steel's fy and E.
ComprobacionAcero CompruebaAcero(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                 const RegistroMaterial& acero);

// ---------------------------------------------------------------- timber

using norma::correa::kCombinacionesMadera;
using norma::correa::CombinacionMadera;
using norma::correa::CombinacionesMadera;
using norma::correa::IndicesMadera;
using norma::correa::ComprobacionMadera;
using norma::correa::MaderaCorrea;

// Timber material kind other than glued laminated (1) or sawn (2): ErrorArranque.
void CompruebaTipoMadera(const RegistroMaterial& madera);

// What the timber check takes of a material record.
MaderaCorrea Madera(const RegistroMaterial& m);

// The timber check of one size (norma::correa::CompruebaMadera), after the
// material's kind is checked: the instantaneous, active and quasi-permanent
// deflections (characteristic loads, E0,mean, creep by kdef and ψ2), bending
// about both axes with km 0.7 and shear, per combination with its kmod, kh and
// γM (DB SE-M 2.2, 6.1.6, 6.1.8; DB SE 4.3.3).
ComprobacionMadera CompruebaMadera(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                   const RegistroMaterial& madera, int16_t claseServicio, bool fuego);

// ---------------------------------------------------------------- design

// Validates the hall data the design divides by; a fault raises ErrorArranque
// with a Spanish text naming the cell.
void ValidaDatos(const DatosNave& d);

// CARGA1 of a size: the cladding plus the purlins' own weight spread over the
// slope (kp/m²); steel counts m purlins on m − 1 spacings of each slope.
// The density of the purlins' own weight (norma::DensidadPesoPropio), kg/m³.
float Densidad(const RegistroMaterial& m);
float PesoPropioCorrea(const SeccionCorrea& s, const RegistroMaterial& m);  // kg/m
float Carga1(const DatosNave& d, float cubierta, const SeccionCorrea& s, const RegistroMaterial& m);

struct ResultadoDiseno {
    int tamano = 0;
    bool vale = false;  // false: no size passed, the largest is stored
    DatosCorreas correas;
};
// Walks the defined sizes of the series and takes the lightest that passes the
// check of its material (the first of equal weight); none: the largest.
// In fire a timber size is checked on what is left after charring `carbonizada` mm off its faces.
ResultadoDiseno DisenaCorrea(const DatosNave& d, float cubierta, const DatosCorreas& leidos,
                             const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                             const RegistroMaterial& material, int16_t claseServicio, bool fuego,
                             float carbonizada = 0);

// The purlins' material and series for the hall data `d`, after the data the
// design divides by are checked; a fault raises ErrorArranque.
struct SerieCorrea {
    bool fuego = false;
    float carbonizada = 0;  // mm off each face of a timber purlin in fire
    RegistroMaterial material;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
};
SerieCorrea PreparaCorrea(const ContextoTrabajo& c, const DatosNave& d);
// The purlin size stored in CORREAPM, one of the series' sizes; another raises ErrorArranque.
int TamanoGuardado(const DatosCorreas& k, const DatosNave& d, const SerieCorrea& s);
// The stored permanent load of the purlins (CARGA1) against what the hall data
// give for the stored size (cladding `cubierta` in t/m² and the purlin's own
// weight): less raises ErrorArranque naming both and asking for the code loads again.
void CompruebaCargaGuardada(const DatosCorreas& k, const DatosNave& d, float cubierta, const SerieCorrea& s);
// Part of the data check of every road: where the hall's purlins are designed
// (TIPOSECCION not 0), what their design and check need is there; a fault
// raises ErrorArranque before any stage, with the text the design would give.
void CompruebaDatos(const ContextoTrabajo& c);

// The purlin design of the code-loads road: reads the hall data, CORREAPM and
// the materials, sizes the purlin and writes CORREAPM.
void CalculaCorreas(ContextoTrabajo& c);

// A steel without yield strength, or a timber without its kind, modulus or
// strengths: ErrorArranque. `lugarLimite`: where the steel's yield strength
// stands in its library ("línea 23 de la biblioteca de materiales F"), for the message.
void ValidaMaterial(const RegistroMaterial& m, const std::string& lugarLimite = {});

// The material of the purlins: code of cell 54 (0 the general one); an unknown
// code takes the general material. None: ErrorArranque.
RegistroMaterial MaterialCorrea(const ContextoTrabajo& c, const DatosNave& d, bool fuego);

}  // namespace motor::CORREAS
