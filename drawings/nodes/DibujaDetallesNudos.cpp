#include "drawings/nodes/DibujaDetallesNudos.h"

#include "drawings/nodes/DetallesNudos.h"
#include "drawings/nodes/LecturaNudos.h"
#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Utilidades.h"
#include "platform/base/Texto1252.h"

namespace DetallesNudos {

namespace {

// The node drawings' entities through the shared DXF entity writer.
class SalidaDXF : public SalidaNudos {
public:
    explicit SalidaDXF(TFicheroDXF& f) : f_(f) {}
    void Linea(TPunto P1, TPunto P2) override { EscritorDXF::EscribeLineaDXF(f_, P1, P2); }
    void LineaCapa(TPunto P1, TPunto P2, const std::string& capa) override {
        EscritorDXF::EscribeLineaCapaDXF(f_, P1, P2, capa);
    }
    void Circulo(TPunto c, float r) override { EscritorDXF::EscribeCirculoDXF(f_, c, r); }
    void Arco(TPunto c, float r, float a0, float a1) override { EscritorDXF::EscribeArcoDXF(f_, c, r, a0, a1); }
    void Punto(TPunto P) override { EscritorDXF::EscribePuntoDXF(f_, P); }
    void Texto(TPunto P, float a, const std::string& t, const std::string& capa) override {
        EscritorDXF::EscribeTextoDXF(f_, P, a, t, capa);
    }
    void TextoCentrado(TPunto P, float a, const std::string& t, const std::string& capa) override {
        EscritorDXF::EscribeTextoCentradoDXF(f_, P, a, t, capa);
    }

private:
    TFicheroDXF& f_;
};

std::string LeeDatos(const std::string& carpeta, const char* nombre) {
    std::string bytes;
    if (!LeeBytesFichero(carpeta + nombre, bytes))
        throw EErrorDibujoNudos("No he podido leer el fichero " + plataforma::DeUtf8(carpeta + nombre) + " del dibujo de nudos.");
    return bytes;
}

}  // namespace

ResultadoDibujoNudos DibujaDetallesNudos(const std::string& carpetaTrabajo, const std::string& carpetaTablas,
                                         const CADENAS& palabras, int nudos, int barras, const std::string& titulo) {
    DatosNudos d;
    d.barras.Vacia(barras);
    LECTURA_2(LeeDatos(carpetaTrabajo, "DATOSNUD"), d);
    LECTURA4(LeeDatos(carpetaTrabajo, "DATOS"), LeeDatos(carpetaTrabajo, "DATOSPLA"),
             LeeDatos(carpetaTrabajo, "DATOSZAP"), d);

    // The node drawings' own defaults, then the settings file and the words.
    AjustesDibujo ajustes;
    ajustes.AlturaTexto = 0.15f;
    ResultadoParametros resultado;
    resultado.NombreDibujo = "H.DXF";
    ParametrosEstructura opciones;
    LeeParametrosDibujo(carpetaTablas, palabras, 0, resultado, ajustes, opciones);
    AplicaAjustesDibujo(ajustes);
    std::string nombre = resultado.NombreDibujo;
    // Only the last component's extension counts: folders may hold dots.
    if (!std::filesystem::path(nombre).has_extension()) nombre += ".DXF";

    TFicheroDXF f;
    f.Grupo("  0", "SECTION");
    f.Grupo("  2", "ENTITIES");
    SalidaDXF salida(f);
    ContextoNudos x{salida, {opciones.CapaTextoDibujo, opciones.CapaRayado}, d, ajustes.AlturaTexto};
    const VentanaNudos v = DibujaNudos(x, nudos, titulo);
    EscritorDXF::XMinimo = v.XMinimo;
    EscritorDXF::YMinimo = v.YMinimo;
    EscritorDXF::XMaximo = v.XMaximo;
    EscritorDXF::YMaximo = v.YMaximo;
    f.Grupo(" 0", "ENDSEC");
    f.Grupo(" 0", "EOF");
    if (!f.Graba(nombre)) throw EErrorDibujoNudos("No he podido grabar el dibujo de nudos " + plataforma::DeUtf8(nombre) + ".");
    return {nombre, std::move(x.avisos)};
}

ResultadoDibujoNudos DibujaDetallesNudos(const CADENAS& palabras, const TTodaLaEstructura& e) {
    DISPBBB disposicion;
    return DibujaDetallesNudos(disposicion.DirectorioTrabajo(), disposicion.DirectorioTablas(), palabras,
                               e.TotalNudos(), e.TotalBarras(), e.Descripcion());
}

}  // namespace DetallesNudos
