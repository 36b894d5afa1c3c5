// The timber purlin check of the engine: the shared routine (model/norma/CorreaMadera.h)
// on the engine's material record.
#include "engine/loads/purlins/CORREAS.h"

#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"

namespace motor::CORREAS {

// Called both when the material is validated and right before a check, so that a record which
// skipped ValidaMaterial is still refused.
void CompruebaTipoMadera(const RegistroMaterial& m) {
    if (m.TMA != 1 && m.TMA != 2)
        throw ErrorArranque("Datos de las correas: la madera \"" + Recorta(m.DESCRIPCION) +
                            "\" (código " + std::to_string(m.CODIGOMATERIAL) +
                            ") no dice si es laminada encolada (TMA 1) o aserrada (TMA 2).");
}

// The values go in by position: kind, modulus, bending strength and shear strength, in the order
// of the shared structure's members.
MaderaCorrea Madera(const RegistroMaterial& m) {
    return {m.TMA, m.MODULOELASTICIDAD, m.RESISTENCIACARACTERISTICAFLEXION, m.RESISTENCIACARACTERISTICACORTANTE};
}

ComprobacionMadera CompruebaMadera(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                   const RegistroMaterial& m, int16_t claseServicio, bool fuego) {
    // The kind is tested first because it goes to the shared check inside Madera(m).
    CompruebaTipoMadera(m);
    return norma::correa::CompruebaMadera(d, q, s, Madera(m), claseServicio, fuego);
}

}  // namespace motor::CORREAS
