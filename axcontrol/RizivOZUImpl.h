// The control object: one structure viewer (the component's 1.19 build)
// behind IRizivOZUX. It negotiates every property write with the host's
// property-notification sinks, reports failures as error information, raises
// the viewer's clicks to up to five event sinks, persists the viewer's
// published properties as text, and lives in a host's QWidget.
#pragma once

#include "axcontrol/TamberlinABI.h"

#include <QtCore/QPointer>

#include <array>
#include <atomic>
#include <string>
#include <vector>

class TRizivOZU;

namespace tamberlin {

// Live control objects and class-factory locks of the library.
void SumaBloqueo();
void RestaBloqueo();
int Bloqueos();

// Error information for the control's class (source: its ProgID) and DISP_E_EXCEPTION.
Resultado ErrorDeExcepcion(const std::string& mensaje1252);

class FuenteVisor;

class TRizivOZUXImpl final : public IRizivOZUX,
                             public componentes::IContenedorPuntosConexion,
                             public componentes::ISoporteInfoError,
                             public componentes::IInfoClase,
                             public componentes::IPersistenciaTexto,
                             public componentes::IControlEnLinea {
public:
    // A new control asked for `iid`; DISP_E_EXCEPTION with error
    // information when no viewer can be made (no application object on this
    // thread). With an outer object the control is aggregated in it: `iid`
    // must be IID_IDesconocido (else CLASS_E_NOAGGREGATION) and the object
    // handed out is the control's inner identity, which the outer object
    // keeps and releases last; every other interface answers for the outer
    // object, which the control does not count.
    static Resultado Crea(componentes::IDesconocido* exterior, const Identificador& iid, void** objeto);

    // IDesconocido: the control's own, or, aggregated, the outer object's
    Resultado QueryInterface(const Identificador& iid, void** objeto) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IDespacho
    Resultado GetTypeInfoCount(std::uint32_t* cuantos) override;
    Resultado GetTypeInfo(std::uint32_t indice, componentes::IInfoTipos** info) override;
    Resultado GetIDsOfNames(const char* const* nombres, std::uint32_t cuantos, std::int32_t* dispids) override;
    Resultado Invoke(std::int32_t dispid, std::uint16_t llamada, componentes::ParametrosDespacho* parametros,
                     componentes::Variante* resultado, componentes::InfoExcepcion* excepcion) override;

    // IRizivOZUX
    Resultado Limites() override;
    Resultado IniciaZoom() override;
    Resultado GestionaZoom() override;
    Resultado FinalizaZoom() override;
    Resultado LoadFromFile(Texto* Nombre, Booleano* Value) override;
    Resultado get_NombreFichero(Texto* Value) override;
    Resultado put_NombreFichero(const char16_t* Value) override;
    Resultado get_TamNudos(std::int32_t* Value) override;
    Resultado put_TamNudos(std::int32_t Value) override;
    Resultado get_Escala(Booleano* Value) override;
    Resultado put_Escala(Booleano Value) override;
    Resultado get_ColorFondo(Color* Value) override;
    Resultado put_ColorFondo(Color Value) override;
    Resultado get_ColorBarras(Color* Value) override;
    Resultado put_ColorBarras(Color Value) override;
    Resultado get_ColorArticulaciones(Color* Value) override;
    Resultado put_ColorArticulaciones(Color Value) override;
    Resultado get_ColorNudos(Color* Value) override;
    Resultado put_ColorNudos(Color Value) override;
    Resultado get_ColorTextoNudos(Color* Value) override;
    Resultado put_ColorTextoNudos(Color Value) override;
    Resultado get_ColorTextoBarras(Color* Value) override;
    Resultado put_ColorTextoBarras(Color Value) override;
    Resultado get_MinX(float* Value) override;
    Resultado put_MinX(float Value) override;
    Resultado get_MinY(float* Value) override;
    Resultado put_MinY(float Value) override;
    Resultado get_MaxX(float* Value) override;
    Resultado put_MaxX(float Value) override;
    Resultado get_Version(float* Value) override;
    Resultado get_MaxY(float* Value) override;
    Resultado put_MaxY(float Value) override;
    Resultado get_RotX(float* Value) override;
    Resultado put_RotX(float Value) override;
    Resultado get_RotY(float* Value) override;
    Resultado put_RotY(float Value) override;
    Resultado get_RotZ(float* Value) override;
    Resultado put_RotZ(float Value) override;
    Resultado get_Alfa(float* Value) override;
    Resultado put_Alfa(float Value) override;
    Resultado get_Reduccion(float* Value) override;
    Resultado put_Reduccion(float Value) override;
    Resultado get_Caballera(Booleano* Value) override;
    Resultado put_Caballera(Booleano Value) override;
    Resultado get_MostrarNumeracionNudos(Booleano* Value) override;
    Resultado put_MostrarNumeracionNudos(Booleano Value) override;
    Resultado get_MostrarNumeracionBarras(Booleano* Value) override;
    Resultado put_MostrarNumeracionBarras(Booleano Value) override;
    Resultado get_Enabled(Booleano* Value) override;
    Resultado put_Enabled(Booleano Value) override;
    Resultado get_Font(componentes::IFuente** Value) override;
    Resultado put_Font(componentes::IFuente* Value) override;
    Resultado putref_Font(componentes::IFuente** Value) override;
    Resultado get_Visible(Booleano* Value) override;
    Resultado put_Visible(Booleano Value) override;
    Resultado get_DoubleBuffered(Booleano* Value) override;
    Resultado put_DoubleBuffered(Booleano Value) override;
    Resultado get_AlignDisabled(Booleano* Value) override;
    Resultado get_VisibleDockClientCount(std::int32_t* Value) override;
    Resultado DrawTextBiDiModeFlagsReadingOnly(std::int32_t* Value) override;
    Resultado InitiateAction() override;
    Resultado IsRightToLeft(Booleano* Value) override;
    Resultado UseRightToLeftReading(Booleano* Value) override;
    Resultado UseRightToLeftScrollBar(Booleano* Value) override;
    Resultado SetSubComponent(Booleano IsSubComponent) override;
    Resultado AboutBox() override;

    // IContenedorPuntosConexion
    Resultado FindConnectionPoint(const Identificador& iid, componentes::IPuntoConexion** punto) override;
    // ISoporteInfoError
    Resultado InterfaceSupportsErrorInfo(const Identificador& iid) override;
    // IInfoClase
    Resultado GetClassInfo(componentes::IInfoTipos** info) override;
    Resultado GetDefaultSource(Identificador* iid) override;
    // IPersistenciaTexto
    Resultado Save(Texto* texto) override;
    Resultado Load(const char16_t* texto) override;
    // IControlEnLinea
    Resultado SetSite(componentes::ISitioControl* sitio) override;
    Resultado OnAmbientPropertyChange(std::int32_t dispid) override;
    Resultado Attach(void* padre, const componentes::Rectangulo& r) override;
    Resultado SetRect(const componentes::Rectangulo& r) override;
    Resultado Draw(void* pintor, const componentes::Rectangulo& r) override;

    // The connection points' work, for their small objects.
    Resultado Conecta(bool eventos, componentes::IDesconocido* receptor, std::uint32_t* cookie);
    Resultado Desconecta(bool eventos, std::uint32_t cookie);

    static constexpr std::size_t MaximoEventos = 5;

private:
    // The inner identity: the control's own interfaces and count, whether
    // or not it is aggregated.
    class Interior final : public componentes::IDesconocido {
    public:
        explicit Interior(TRizivOZUXImpl& c) : control_(c) {}
        Resultado QueryInterface(const Identificador& iid, void** objeto) override { return control_.InterfazPropia(iid, objeto); }
        std::uint32_t AddRef() override { return control_.SumaReferencia(); }
        std::uint32_t Release() override { return control_.RestaReferencia(); }

    private:
        TRizivOZUXImpl& control_;
    };

    explicit TRizivOZUXImpl(componentes::IDesconocido* exterior);
    ~TRizivOZUXImpl();
    Resultado InterfazPropia(const Identificador& iid, void** objeto);
    std::uint32_t SumaReferencia();
    std::uint32_t RestaReferencia();
    TRizivOZU& Visor() const;
    void Dispara(std::int32_t dispid);
    // Algorithms of a write: ask every sink, set, tell every sink.
    Resultado PideEdicion(std::int32_t dispid);
    void AvisaCambio(std::int32_t dispid);
    template <class F>
    Resultado Escribe(std::int32_t dispid, F&& pon);
    template <class T, class F>
    Resultado Lee(T* destino, F&& valor);
    bool TiposRegistrados();
    void CopiaFuente(componentes::IFuente& origen);

    std::atomic<std::uint32_t> referencias_{1};
    // Not counted: the outer object holds the control, not the other way.
    componentes::IDesconocido* exterior_ = nullptr;
    Interior interior_;
    QPointer<TRizivOZU> visor_;
    struct Notificacion {
        std::uint32_t cookie;
        componentes::IDesconocido* receptor;
    };
    std::vector<Notificacion> notificaciones_;
    std::uint32_t siguienteCookie_ = 1;
    std::array<componentes::IDespacho*, MaximoEventos> eventos_{};
    componentes::IPuntoConexion* puntoNotificaciones_ = nullptr;
    componentes::IPuntoConexion* puntoEventos_ = nullptr;
    FuenteVisor* fuente_ = nullptr;
    componentes::ISitioControl* sitio_ = nullptr;
    bool subcomponente_ = false;
    bool dobleBuffer_ = true;
    bool tiposRegistrados_ = false;
};

}  // namespace tamberlin
