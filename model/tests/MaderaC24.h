// Test fixture: C24 sawn softwood as the code gives it (CTE DB SE-M table E.1,
// the EN 338 class): fm,k 24, ft,0,k 14, fc,0,k 21, fv,k 2.5, E0,mean 11 000,
// E0,05 7 400 N/mm²; ρk 350, ρmean 420 kg/m³. The later EN 338 editions
// raise fv,k to 4.0 (and ft,0,k to 14.5 in 2016); the code's table keeps 2.5.
// In a material record the stresses are kp/cm², N/mm² × 10 as the program
// stores its timber classes, and the densities kg/m³.
#pragma once

namespace pruebas {

struct ClaseMadera {
    double fmk, ft0k, fc0k, fvk, E0medio, E005;  // N/mm²
    double rhok, rhoMedia;                      // kg/m³
};
inline constexpr ClaseMadera kC24{24, 14, 21, 2.5, 11000, 7400, 350, 420};
// N/mm² to the records' kp/cm².
inline constexpr double kKpCm2PorNmm2 = 10;

// A sawn-timber material record (the engine's RegistroMaterial or the model's
// TCARACTERISTICASMATERIAL) with C24's values.
template <class Material> Material MaterialC24() {
    Material m;
    m.TIPOMATERIAL = 2;
    m.TMA = 2;
    m.MODULOELASTICIDAD = static_cast<float>(kC24.E0medio * kKpCm2PorNmm2);
    m.MODULOELASTICIDADCARACTERISTICO = static_cast<float>(kC24.E005 * kKpCm2PorNmm2);
    m.RESISTENCIACARACTERISTICAFLEXION = static_cast<float>(kC24.fmk * kKpCm2PorNmm2);
    m.RESISTENCIACARACTERISTICATRACCION = static_cast<float>(kC24.ft0k * kKpCm2PorNmm2);
    m.RESISTENCIACARACTERISTICACOMPRESION = static_cast<float>(kC24.fc0k * kKpCm2PorNmm2);
    m.RESISTENCIACARACTERISTICACORTANTE = static_cast<float>(kC24.fvk * kKpCm2PorNmm2);
    m.DENSIDAD = static_cast<float>(kC24.rhoMedia);
    m.DENSIDADCARACTERISTICA = static_cast<float>(kC24.rhok);
    return m;
}

}  // namespace pruebas
