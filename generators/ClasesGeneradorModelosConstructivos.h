// Six common timber building elements, each a complete calculation model
// built from a few dimensions: floor joist, rafter, duo-pitch glulam beam,
// curved glulam beam, Spanish king-post truss and roof purlin. Each builds
// nodes, supports, bars with timber data, bar loads, the ultimate
// combinations and, for the beams and the truss, deflection limits of the
// mid node. Lengths in mm unless marked; loads in t/m². No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TBarra;
class TTodaLaEstructura;
class TAccionesClimaticas;

constexpr int MaximoCargasGenerador = 20;

// The general data and load rows of one model; rows are used from index 1.
struct TDatosGeneralesGenerador {
    std::int32_t CodigoMaterial = 10;
    std::int32_t ClaseServicio = 1;  // 1..3
    float PandeoPlano = 0, PandeoTransversal = 0;
    float LongitudVuelco = 0;  // m
    std::int32_t FlechaActiva = 300, FlechaPermanente = 300;  // span divisors
    std::int32_t NumeroCargas = 0;
    std::array<std::string, MaximoCargasGenerador> Descripciones{};
    std::array<float, MaximoCargasGenerador> Intensidades{};
    std::array<std::int32_t, MaximoCargasGenerador> Duraciones{};   // 1 permanent .. 5 instantaneous
    std::array<std::int32_t, MaximoCargasGenerador> Categorias{};   // action categories 1..14

    // The 13 rows of a roof: permanent, maintenance, snow, wind pressure F..J, wind suction F..J.
    void AsignaCargasPorDefecto();
};

// The roof rows by number.
enum FilaCubierta : int {
    fPermanente = 1, fMantenimiento = 2, fNieve = 3,
    fPresionF = 4, fPresionG, fPresionH, fPresionI, fPresionJ,
    fSuccionF = 9, fSuccionG, fSuccionH, fSuccionI, fSuccionJ,
};

// The surface loads R1..R13 of the rows (t/m²); index 0 unused.
using TCargasModelo = std::array<float, 14>;

class TClaseBasicaModelosConstructivos {
public:
    // The climatic record is shared by all the models of a wizard; not owned.
    // Its LUZTRANSVERSAL is the span (m) and PENDIENTEFALDON the roof angle in degrees.
    explicit TClaseBasicaModelosConstructivos(TAccionesClimaticas& acciones) : acciones_(acciones) {}
    virtual ~TClaseBasicaModelosConstructivos() = default;

    TDatosGeneralesGenerador Datos;

    virtual void AsignaValoresPorDefecto() = 0;
    // What makes the data unbuildable, naming the field as the wizard labels
    // it ("Luz (m.)"); empty when the model can be built.
    virtual std::string Comprueba() const = 0;
    // Writes the model into the structure, which is empty but for its load
    // cases. False (nothing written) when Comprueba complains.
    bool GeneraEstructura(TTodaLaEstructura& estructura, const TCargasModelo& R);
    // A model read from text: none of the six has one.
    virtual void Lee(const std::string&) {}

    float Luz() const;
    float Angulo() const;  // degrees

protected:
    TAccionesClimaticas& acciones_;
    virtual void Genera(TTodaLaEstructura& estructura, const TCargasModelo& R) = 0;
    // Material, service class and the 8 roof combinations.
    void AsignaGenerales(TTodaLaEstructura& e, const std::string& nombre) const;
    void AsignaCombinacionesCubierta(TTodaLaEstructura& e) const;
    // A piece's section and the buckling and lateral-torsional lengths of the data.
    void AsignaPieza(TBarra& b, double canto, double ancho) const;
    // The deflection limits of the data.
    void AsignaFlechas(TBarra& b) const;
    // Edge strips of the roof zones: across e/10 with e = min(2·ridge, span), and along.
    float BordePresion() const;
    float BordeSuccion() const;
};

class TForjado : public TClaseBasicaModelosConstructivos {
public:
    explicit TForjado(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float Separacion = 0, Canto = 0, Ancho = 0;
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};

class TParecillo : public TClaseBasicaModelosConstructivos {
public:
    explicit TParecillo(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float Separacion = 0, Canto = 0, Ancho = 0;
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};

class TVigaADosAguas : public TClaseBasicaModelosConstructivos {
public:
    explicit TVigaADosAguas(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float CantoMenor = 0, CantoMayor = 0, Ancho = 0, Separacion = 0;
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;
    // The slope of the top edge, atan((h2 − h1)/(L/2)), degrees.
    double AnguloVertice() const;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};

class TVigaCurva : public TClaseBasicaModelosConstructivos {
public:
    explicit TVigaCurva(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float Canto = 0, Ancho = 0, Separacion = 0;
    float LuzRecta = 0;  // m, each straight end
    float EspesorLamina = 0;
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;
    // Radius of the curved middle, (L/2 − Lr)/sin α, m.
    double Radio() const;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};

class TCerchaEspanola : public TClaseBasicaModelosConstructivos {
public:
    explicit TCerchaEspanola(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float CantoTirante = 0, AnchoTirante = 0, CantoPar = 0, AnchoPar = 0, CantoPendolon = 0, AnchoPendolon = 0,
          CantoTornapunta = 0, AnchoTornapunta = 0, Separacion = 0;
    float AlturaNudoPendolon = 0, AlturaNudoPar = 0, LongitudArriostramiento = 0;  // m
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};

class TCorrea : public TClaseBasicaModelosConstructivos {
public:
    explicit TCorrea(TAccionesClimaticas& a) : TClaseBasicaModelosConstructivos(a) { AsignaValoresPorDefecto(); }
    float Separacion = 0, Canto = 0, Ancho = 0;
    std::uint8_t Posicion = 0;  // 0 normal to the roof, 1 vertical
    std::int32_t Tirantillas = 0;
    void AsignaValoresPorDefecto() override;
    std::string Comprueba() const override;

protected:
    void Genera(TTodaLaEstructura& e, const TCargasModelo& R) override;
};
