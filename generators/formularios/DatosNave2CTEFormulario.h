// "Datos de la Nave": the roof loads of a hall and the purlin choices, with
// the purlin designed again after every edit so that the user sees at once
// whether the section passes. The form edits a copy of the climatic record;
// "Aceptar" commits it, "Cancelar" and the window frame leave the record as it was.
#pragma once

#include "generators/CorreasCubierta.h"
#include "model/RegistrosDiseno.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Rejilla.h"

#include <QtWidgets/QLabel>

#include <string>
#include <vector>

class TTodaLaEstructura;
class TUnidades;

class TDatosNave2CTEFormulario : public plataforma::Formulario {
    Q_OBJECT
public:
    TDatosNave2CTEFormulario(QWidget* propietario, const TTodaLaEstructura& estructura, const TUnidades& unidades,
                             TAccionesClimaticas& acciones, std::string carpetaTablas);

    // Grid cells (column, row) of the values.
    enum : int { cValores = 2, cOpciones = 5, cResultados = 8 };
    enum : int { fPeso = 1, fMantenimiento, fNieve, fPresion, fSuccion, fConcentrada };
    enum : int { fMaterial = 1, fSeccion, fSeparacion, fPosicion, fTirantillas };
    enum : int { fTamano = 1, fIndice, fFlechaTotal, fFlechaActiva };

    plataforma::Rejilla* DatosNavestsGrid;
    QLabel* MensajeLabel;
    plataforma::Boton *AutodimensionarBoton, *ImprimirBoton, *AceptarBoton, *CancelarBoton;

    // The record as the form holds it now (committed to the caller's on "Aceptar").
    const TAccionesClimaticas& Acciones() const { return copia_; }
    const ResultadoCorreas& ResultadoCorrea() const { return resultado_; }

    // After a cell edit by the user: the grid read back and the purlin checked
    // (the size picked when that cell was edited, else searched).
    void CeldaEditada(int columna, int fila);
    // The hint of the grid cell under the mouse (columns and rows from 1).
    static std::string AyudaCelda(int columna, int fila);
    // The mouse entered a cell: the grid's hint becomes that cell's.
    void RatonSobreCelda(int columna, int fila);
    // "[...]": the purlin sized again from the first size of the series.
    void Autodimensiona();
    // The form on one page of the destination (the printer of the settings when empty).
    bool Imprime(const std::string& destino = "");

    void RegistroARejilla();
    void RejillaARegistro();

    // "Aceptar": the grid read back and the copy committed to the caller's record.
    void Acepta();

private:
    const TTodaLaEstructura& estructura_;
    const TUnidades& unidades_;
    TAccionesClimaticas& acciones_;
    TAccionesClimaticas copia_;
    std::string carpetaTablas_;
    ResultadoCorreas resultado_;
    std::vector<TamanoCorrea> serie_;
    int serieLeida_ = -1;

    void LlenaTamanos();
    void Comprueba(int tamano);
    void MuestraResultados();
    std::string Real(double v) const;
};
