#include "engine/loads/building/CargasNorma.h"

#include "engine/loads/building/CANTE1.h"
#include "engine/loads/building/CANTE2.h"
#include "engine/loads/building/FusionKSE.h"
#include "engine/loads/building/VIEPORW.h"
#include "engine/loads/purlins/CORREAS.h"
#include "engine/shell/Arranque.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/Despachador.h"
#include "engine/shell/EXPORTA.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/LectoresKSE.h"
#include "engine/shell/TextoTrabajo.h"
#include "platform/base/Texto1252.h"

#include <cmath>
#include <cstdio>

namespace motor::CargasNorma {

using namespace CeldasNave;

namespace {

constexpr char kDatoErroneo[] = "Algún dato es erróneo. Compruébelo.";

std::string N(float v) { return Recorta(TextoImpresion(v, 7)); }
// Loads of the summary to two decimals.
std::string D(float v) {
    const double r = std::nearbyint(100.0 * v) / 100;
    return N(static_cast<float>(r));
}

// The hall data as the form accepted them, or refused; a cancel leaves `aceptado` false.
bool DatosNave(ContextoTrabajo& c, const std::string& modelo, Formularios& f, Celdas& celdas, float& peso) {
    // The number of spans is whole: a fraction would leave the end frames without roof loads.
    const float vanos = Numero(celdas, kVanos);
    if (std::floor(vanos) != vanos)
        throw ErrorArranque("El número de vanos de la nave (" + N(vanos) + ") debe ser un número entero.");
    RegistroCargasNorma r = Registro(celdas, peso);
    if (f.Gecaporm(modelo, r) == 0) return false;
    if (!AplicaRegistro(r, celdas, peso)) throw ErrorArranque(kDatoErroneo);
    if (!(Numero(celdas, kLuzApoyos) > 0)) {
        float s = 0;
        if (!f.PideSeparacion(s) || !(s > 0))
            throw ErrorArranque("Falta la separación entre pórticos (luz entre apoyos de las correas) en los datos "
                                "de la nave.");
        Celda(celdas, kLuzApoyos) = TextoNumero(s);
    }
    // What the purlin design divides by is checked before anything runs.
    CORREAS::ValidaDatos(CORREAS::LeeDatosNave(celdas));
    if (!(Numero(celdas, kAlturaParedes) > 0 && Numero(celdas, kAlturaCumbrera) >= Numero(celdas, kAlturaParedes)))
        throw ErrorArranque("La altura de las paredes debe ser mayor que 0 y no mayor que la altura de cumbrera.");
    SIMPLIF::GrabaNAVTIP(c, peso, celdas);
    return true;
}

// The purlin-loads form on CORREAPM; the section table of cell 1 goes with the record.
DatosCorreas PancarW(ContextoTrabajo& c, const std::string& modelo, int16_t sistema, int tabla, Formularios& f) {
    DatosCorreas d;
    SIMPLIF::LeeCORREAS(c, d);
    if (tabla != 0) d.VALOR13 = static_cast<int16_t>(tabla);
    const bool kN = sistema == 1;
    f.PancarFormulario(kN ? 10.0f : 1.0f, kN ? "kN" : "t", modelo, d);
    d.CARGA2 = 0;
    SIMPLIF::GrabaCorreas(c, d);
    return d;
}

}  // namespace

Resultado CargaNorma(ContextoTrabajo& c, const std::string& ruta, int16_t sistemaUnidades, Formularios& f) {
    Resultado r;
    COMMESUP::LEEDATOS1(c);
    const std::string modelo = EXPORTA::DaNombreFicheroKSE(c, kProyectoLineaOrdenes, c.numeroPortico);
    SIMPLIF::LeeNAVTIP(c, r.pesoCubierta, r.celdas);
    if (!DatosNave(c, modelo, f, r.celdas, r.pesoCubierta)) {
        r.cancelado = true;
        return r;
    }
    if (c.generales.Barras() <= 0) throw ErrorArranque("La estructura no tiene barras: no hay pórtico que cargar.");
    TablasNudos nudos;
    nudos.coordenadas.assign(3 * static_cast<size_t>(EXPORTA::kUltimoNudo + 1), 0.0);
    nudos.muelles.assign(EXPORTA::kUltimoNudo + 1, {});
    FERRISWIN::Leenudos1(c, nudos);

    VIEPORW::Viepor2(c);
    CORREAS::CalculaCorreas(c);
    SIMPLIF::LeeCORREAS(c, r.calculados);
    r.confirmados = PancarW(c, modelo, sistemaUnidades, static_cast<int>(Numero(r.celdas, kTipoSeccion)), f);

    CANTE1::Factores factores;
    factores.fill(1);
    CANTE1::Cante1(c, nudos.coordenadas, factores);
    r.generadas = CANTE2::Cantepm2(c, nudos.coordenadas, {r.calculados, r.confirmados});

    FusionKSE::GrabaFusion(ruta, {r.generadas, r.celdas, r.pesoCubierta, r.confirmados});
    return r;
}

std::string Resumen(const Resultado& r) {
    if (r.cancelado) return "Cargas de norma canceladas: el fichero no se ha modificado.\n";
    const Celdas& c = r.celdas;
    const DatosCorreas& k = r.confirmados;
    std::string t = "Cargas de norma de la nave:\n";
    t += "  Pórtico " + Celda(c, kPosicion) + ", luz " + N(Numero(c, kLuz)) + " m, paredes " +
         N(Numero(c, kAlturaParedes)) + " m, cumbrera " + N(Numero(c, kAlturaCumbrera)) + " m, faldones " +
         N(Numero(c, kAngulo)) + " grados, separación entre pórticos " + N(Numero(c, kLuzApoyos)) + " m, " +
         N(Numero(c, kVanos)) + " vanos.\n";
    t += "  Viento: zona " + Celda(c, kZona) + ", situación " + Celda(c, kSituacion) + ", huecos " +
         Celda(c, kHuecos) + ". Nieve: altitud " + N(Numero(c, kAltitud)) + " m. Cubierta " +
         N(1000 * r.pesoCubierta) + " kp/m2.\n";
    t += "  Correas: serie " + N(Numero(c, kTipoSeccion)) + ", tamaño " + N(k.TAMANOCORREA) + " de la serie, cada " +
         N(Numero(c, kSeparacion)) + " m.\n";
    t += "  Valores de la nave (kp/m2): permanente " + D(k.CARGA1) + ", nieve " + D(k.CARGA3) + ", viento paredes " +
         D(k.CARGAVIENTOPAREDES) + ", faldones A " + D(k.PRESIONVIENTOABARLOVENTO) + " / " +
         D(k.SUCCIONVIENTOABARLOVENTO) + ", faldones B " + D(k.PRESIONVIENTOBBARLOVENTO) + " / " +
         D(k.SUCCIONVIENTOBBARLOVENTO) + ".\n";
    t += "  " + std::to_string(r.generadas.size()) +
         " cargas en barras en las hipótesis 1 (permanente), 2 (nieve), 3 (viento A) y 4 (viento B), en t/m; "
         "sustituyen a las de una generación anterior.\n";
    t += "  Viento y nieve según las tablas de la norma anterior al CTE (NBE-AE-88): compruebe los valores con el "
         "DB SE-AE antes de calcular.\n";
    return t;
}

void RegistraCargasNorma(ServiciosMotor& servicios) {
    servicios.cargaNorma = [](ContextoTrabajo& c, const std::string& ruta, int16_t sistemaUnidades) {
        FormulariosSinPantalla f;
        const Resultado r = CargaNorma(c, ruta, sistemaUnidades, f);
        const std::string aviso = "Datos de la nave y de las correas tomados del fichero tal como están: esta versión "
                                  "no muestra sus formularios.\n";
        std::fputs(plataforma::AUtf8(aviso + Resumen(r)).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    };
}

}  // namespace motor::CargasNorma
