#include "model/RegistrosDiseno.h"

// Copies `otro` into `destino` with `copia` when it is of the class T.
template <class T, class F>
static bool AsignaSiEs(const Base_Estructuras& otro, F copia) {
    const auto* o = dynamic_cast<const T*>(&otro);
    if (!o) return false;
    copia(*o);
    return true;
}

bool TPlacaZapata::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TPlacaZapata>(otro, [&](const TPlacaZapata& o) {
        CopiaBase(o);
        Nudo = o.Nudo;
        Lineas = o.Lineas;
    });
}

bool TEsfuerzoTransversal::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TEsfuerzoTransversal>(otro, [&](const TEsfuerzoTransversal& o) {
        CopiaBase(o);
        Visible = o.Visible;
        HIPOTESIS = o.HIPOTESIS;
        Barra = o.Barra;
        AXIL = o.AXIL;
        MENOR = o.MENOR;
        MAYOR = o.MAYOR;
    });
}

bool TTipoFlecha::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TTipoFlecha>(otro, [&](const TTipoFlecha& o) {
        CopiaBase(o);
        Visible = o.Visible;
        Nudo = o.Nudo;
        DESPLAZAMIENTO = o.DESPLAZAMIENTO;
        DESPLAZAMIENTOVARIABLE = o.DESPLAZAMIENTOVARIABLE;
        CONTRAFLECHA = o.CONTRAFLECHA;
        CRITERIO = o.CRITERIO;
        DIRECCION = o.DIRECCION;
        NudoMenor = o.NudoMenor;
        NudoMayor = o.NudoMayor;
        Barra = o.Barra;
    });
}

bool TTemperatura::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TTemperatura>(otro, [&](const TTemperatura& o) {
        Contorno = o.Contorno;
        GRADOS = o.GRADOS;
        HIPOTESIS = o.HIPOTESIS;
    });
}

void TVigaCarril::Inicializa() {
    NUMERO = 0;
    EXISTE = false;
    LUZ = 10;
    POTENCIA = 1;
    LONGITUDVANO = 10;
    NUMEROVANOS = 5;
    PilarI = PilarJ = nullptr;
    DISTANCIAI = DESCENTRAMIENTOI = DISTANCIAJ = DESCENTRAMIENTOJ = 0;
    CLASE = 0;
    CARGAMAYOR = CARGAMENOR = DISTANCIARUEDAS = 0;
    COEFICIENTEIMPACTO = 1.25f;
    COEFICIENTEEMPUJE = 0.1f;
    FLECHA = 750;
    TIPO = 0;
    CALIDAD = 0;
    HIPOTESISCARGAVIGACARRIL = 5;
}

bool TVigaCarril::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TVigaCarril>(otro, [&](const TVigaCarril& o) {
        CopiaBase(o);
        Visible = o.Visible;
        NUMERO = o.NUMERO;
        EXISTE = o.EXISTE;
        LUZ = o.LUZ;
        POTENCIA = o.POTENCIA;
        LONGITUDVANO = o.LONGITUDVANO;
        NUMEROVANOS = o.NUMEROVANOS;
        PilarI = o.PilarI;
        PilarJ = o.PilarJ;
        DISTANCIAI = o.DISTANCIAI;
        DESCENTRAMIENTOI = o.DESCENTRAMIENTOI;
        DISTANCIAJ = o.DISTANCIAJ;
        DESCENTRAMIENTOJ = o.DESCENTRAMIENTOJ;
        CLASE = o.CLASE;
        CARGAMAYOR = o.CARGAMAYOR;
        CARGAMENOR = o.CARGAMENOR;
        DISTANCIARUEDAS = o.DISTANCIARUEDAS;
        COEFICIENTEIMPACTO = o.COEFICIENTEIMPACTO;
        COEFICIENTEEMPUJE = o.COEFICIENTEEMPUJE;
        FLECHA = o.FLECHA;
        TIPO = o.TIPO;
        CALIDAD = o.CALIDAD;
        HIPOTESISCARGAVIGACARRIL = o.HIPOTESISCARGAVIGACARRIL;
    });
}

bool TDatosNaves::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TDatosNaves>(otro, [&](const TDatosNaves& o) {
        LUZAPOYOS = o.LUZAPOYOS;
        VANOS = o.VANOS;
    });
}

bool TCoeficientesCorreas::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TCoeficientesCorreas>(otro, [](const TCoeficientesCorreas&) {});
}

bool TGeneracionDatosNaves::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TGeneracionDatosNaves>(otro, [](const TGeneracionDatosNaves&) {});
}

bool TAccionesClimaticas::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TAccionesClimaticas>(otro, [](const TAccionesClimaticas&) {});
}
