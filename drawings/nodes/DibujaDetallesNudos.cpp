#include "drawings/nodes/DibujaDetallesNudos.h"

#include "drawings/nodes/DetallesNudos.h"
#include "drawings/nodes/LecturaNudos.h"
#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Utilidades.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace DetallesNudos {

namespace {

// The node drawings' entities through the shared DXF entity writer. Each
// edge is written once: a line repeated on its layer (either way round) or of
// no length, both to a tenth of a millimetre, is left out. It keeps the layers it
// wrote on, for the file's layer table.
class SalidaDXF : public SalidaNudos {
public:
    explicit SalidaDXF(TFicheroDXF& f) : f_(f) {}
    void Linea(TPunto P1, TPunto P2) override { LineaCapa(P1, P2, EscritorDXF::CapaLineas); }
    void LineaCapa(TPunto P1, TPunto P2, const std::string& capa) override {
        if (!Nueva(P1, P2, capa)) return;
        EscritorDXF::EscribeLineaCapaDXF(f_, P1, P2, capa);
    }
    void Circulo(TPunto c, float r) override {
        Usa(EscritorDXF::CapaLineas);
        EscritorDXF::EscribeCirculoDXF(f_, c, r);
    }
    void Arco(TPunto c, float r, float a0, float a1) override {
        Usa(EscritorDXF::CapaLineas);
        EscritorDXF::EscribeArcoDXF(f_, c, r, a0, a1);
    }
    void Punto(TPunto P) override {
        Usa(EscritorDXF::CapaPuntos);
        EscritorDXF::EscribePuntoDXF(f_, P);
    }
    void Texto(TPunto P, float a, const std::string& t, const std::string& capa) override {
        Usa(capa);
        EscritorDXF::EscribeTextoDXF(f_, P, a, t, capa);
    }
    void TextoCentrado(TPunto P, float a, const std::string& t, const std::string& capa) override {
        Usa(capa.empty() ? EscritorDXF::CapaTextos : capa);
        EscritorDXF::EscribeTextoCentradoDXF(f_, P, a, t, capa);
    }
    const std::vector<std::string>& Capas() const { return capas_; }

private:
    void Usa(const std::string& capa) {
        if (std::find(capas_.begin(), capas_.end(), capa) == capas_.end()) capas_.push_back(capa);
    }
    // Two ends are one within a tenth of a millimetre (the same edge drawn
    // twice by two constructions differs by some hundredths). The
    // lines kept are found by the millimetre cell of their first end.
    using Celda = std::pair<long long, long long>;
    struct Tramo {
        TPunto a, b;
    };
    static Celda CeldaDe(TPunto p) { return {std::llround(p.X * 1000), std::llround(p.Y * 1000)}; }
    static bool Igual(TPunto p, TPunto q) { return std::fabs(p.X - q.X) <= 1e-4 && std::fabs(p.Y - q.Y) <= 1e-4; }
    bool Nueva(TPunto P1, TPunto P2, const std::string& capa) {
        const TPunto a = TPunto::Con(static_cast<float>(P1.X), static_cast<float>(P1.Y), 0);
        const TPunto b = TPunto::Con(static_cast<float>(P2.X), static_cast<float>(P2.Y), 0);
        if (Igual(a, b)) return false;
        for (const TPunto& p : {a, b}) {
            const Celda c = CeldaDe(p);
            for (long long i = -1; i <= 1; ++i)
                for (long long j = -1; j <= 1; ++j) {
                    const auto k = lineas_.find({capa, {c.first + i, c.second + j}});
                    if (k == lineas_.end()) continue;
                    for (const Tramo& t : k->second)
                        if ((Igual(t.a, a) && Igual(t.b, b)) || (Igual(t.a, b) && Igual(t.b, a))) return false;
                }
        }
        lineas_[{capa, CeldaDe(a)}].push_back({a, b});
        Usa(capa);
        return true;
    }
    TFicheroDXF& f_;
    std::map<std::pair<std::string, Celda>, std::vector<Tramo>> lineas_;
    std::vector<std::string> capas_;
};

std::string LeeDatos(const std::string& carpeta, const char* nombre) {
    std::string bytes;
    if (!LeeBytesFichero(carpeta + nombre, bytes))
        throw EErrorDibujoNudos("No he podido leer el fichero " + plataforma::DeUtf8(carpeta + nombre) + " del dibujo de nudos.");
    return bytes;
}

}  // namespace

ResultadoDibujoNudos DibujaDetallesNudos(const std::string& carpetaTrabajo, const std::string& carpetaTablas,
                                         const CADENAS& palabras, int nudos, int barras, const std::string& titulo,
                                         const std::vector<std::string>& notas) {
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
    // The settings' height is the least: a large structure takes the height
    // that still reads on the sheet it fits.
    FijaPuntosDeBarras(d);
    const bool tablas = std::any_of(d.placas.begin(), d.placas.end(), [&](const RegistroPlacaNudo& p) {
        return std::any_of(d.zapatas.begin(), d.zapatas.end(),
                           [&](const RegistroZapataNudo& z) { return z.Nudo == p.Nudo && z.Largo > 0; });
    });
    ajustes.AlturaTexto = AlturaTextoLegible(CalculaExtensionDibujo(d, nudos), ajustes.AlturaTexto, tablas);
    AplicaAjustesDibujo(ajustes);
    std::string nombre = resultado.NombreDibujo;
    // Only the last component's extension counts: folders may hold dots.
    if (!std::filesystem::path(nombre).has_extension()) nombre += ".DXF";

    TFicheroDXF entidades;
    SalidaDXF salida(entidades);
    ContextoNudos x{salida, {opciones.CapaTextoDibujo, opciones.CapaRayado}, d, ajustes.AlturaTexto};
    x.notas = notas;
    const VentanaNudos v = DibujaNudos(x, nudos, titulo);
    TFicheroDXF f;
    EscritorDXF::EscribeCabeceraCapasDXF(f, salida.Capas());
    f.Grupo("  0", "SECTION");
    f.Grupo("  2", "ENTITIES");
    f.Anade(entidades);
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
