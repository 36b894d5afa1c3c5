// One material record, as bars, forms and MATERIAL.DAT carry it. The
// description is a fixed 64-byte field (63 characters and the terminator);
// the eighteen numeric words follow in their stored order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TCARACTERISTICASMATERIAL {
    char DESCRIPCION[64];
    std::int32_t TIPOMATERIAL;  // 1 acero, 2 madera, 3 hormigón, 4 otro
    std::int32_t CODIGO;        // 1..99 del programa, 100 en adelante del usuario
    float MODULOELASTICIDAD;    // kp/cm² (madera: E0,medio)
    float LIMITEELASTICO;       // kp/cm²
    float TENSIONROTURA;        // kp/cm²
    float COEFICIENTEDILATACION;  // 1/°C
    float RESISTENCIACARACTERISTICAFLEXION;
    float RESISTENCIACARACTERISTICATRACCION;
    float RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR;
    float RESISTENCIACARACTERISTICACOMPRESION;
    float RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR;
    float RESISTENCIACARACTERISTICACORTANTE;
    float MODULOELASTICIDADCARACTERISTICO;  // E0,05, kp/cm²
    float DENSIDAD;                         // kg/m³
    float DENSIDADCARACTERISTICA;           // kg/m³
    std::int32_t TMA;    // 1 laminada encolada, 2 aserrada, 0 otros materiales
    std::int32_t Orden;  // posición dentro de su grupo
    std::int32_t Grupo;  // 1 predefinidos, 0 los demás

    TCARACTERISTICASMATERIAL() { Inicializa(); }

    void Inicializa() {
        for (char& c : DESCRIPCION) c = 0;
        TIPOMATERIAL = CODIGO = 0;
        MODULOELASTICIDAD = LIMITEELASTICO = TENSIONROTURA = COEFICIENTEDILATACION = 0;
        RESISTENCIACARACTERISTICAFLEXION = RESISTENCIACARACTERISTICATRACCION = 0;
        RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR = RESISTENCIACARACTERISTICACOMPRESION = 0;
        RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR = RESISTENCIACARACTERISTICACORTANTE = 0;
        MODULOELASTICIDADCARACTERISTICO = DENSIDAD = DENSIDADCARACTERISTICA = 0;
        TMA = Orden = Grupo = 0;
    }

    std::string Descripcion() const {
        std::size_t n = 0;
        while (n < sizeof DESCRIPCION && DESCRIPCION[n] != 0) ++n;
        return std::string(DESCRIPCION, n);
    }
    // Longer texts are cut at 63 characters; the field always keeps its terminator.
    void AsignaDescripcion(std::string_view texto) {
        for (char& c : DESCRIPCION) c = 0;
        const std::size_t n = texto.size() < sizeof DESCRIPCION - 1 ? texto.size() : sizeof DESCRIPCION - 1;
        for (std::size_t i = 0; i < n; ++i) DESCRIPCION[i] = texto[i];
    }
};

static_assert(sizeof(TCARACTERISTICASMATERIAL) == 64 + 18 * 4, "registro de material: 64 bytes y 18 palabras");
