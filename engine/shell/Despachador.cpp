#include "engine/shell/Despachador.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/MotivoSistema.h"
#include "engine/comun/PROVIS.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace motor::CALCULO {

namespace {

namespace fs = std::filesystem;

// What the dispatcher does with a name besides running its stage.
enum class Trato {
    Etapa,         // run the registered stage of `clave`
    EtapaCero,     // run the combination stage of `clave` with combination 0
    FinCadena,     // the chain ends here
    AMenu,         // not run in this chain: the next name becomes "MENU"
    AImprcor,      // no stage: the next name becomes "IMPRCOR"
    TrasPlaca,     // afterwards "ZAPAPORM" unless the stage left "IMPRCOR"
    TrasEcuacion,  // afterwards "ESFUMET" unless the stage left "MENU"
};

struct EntradaCadena {
    std::string_view nombre;
    Trato trato;
    std::string_view clave = {};  // registered stage; the name itself when empty
};

constexpr EntradaCadena kCadenaPlana[] = {
    {"LISPORM1", Trato::Etapa}, {"LISPORM2", Trato::Etapa}, {"LISPORM3", Trato::Etapa}, {"LISPORM4", Trato::Etapa},
    {"VECPORM", Trato::Etapa},  {"MATPORM", Trato::Etapa},  {"ECUPORM", Trato::Etapa},  {"ESFPORM", Trato::Etapa},
    {"ESFPORM2", Trato::Etapa}, {"ELSEPORM", Trato::Etapa}, {"ENVOPORM", Trato::Etapa}, {"COMPSEC", Trato::Etapa},
    {"COMPSEC2", Trato::Etapa}, {"SINGUMAD", Trato::Etapa}, {"IMPRPORM", Trato::Etapa}, {"FUAPORM", Trato::Etapa},
    {"IMPENVOL", Trato::Etapa}, {"PLACPORM", Trato::TrasPlaca, "PLACMET"}, {"ZAPAPORM", Trato::Etapa, "ZAPAMET"},
    {"EMPALMET", Trato::AImprcor}, {"IMPRCOR", Trato::Etapa}, {"ESQPORM", Trato::Etapa}, {"MEDIPORM", Trato::Etapa},
    {"GENCARVC", Trato::Etapa}, {"VECVC", Trato::Etapa}, {"TIPVC13", Trato::Etapa}, {"TIPVC45", Trato::Etapa},
    {"TIPVC6", Trato::Etapa}, {"VALOPTIM", Trato::Etapa}, {"PANDEO", Trato::Etapa}, {"DINAMICO", Trato::Etapa},
    {"RODPORM", Trato::FinCadena}, {"MENU", Trato::FinCadena},
    // The graphic input reads a drawn frame into the work files and names
    // "MODPORM2": the frame is then whole, and its calculation (data check
    // and this chain) is the caller's next step.
    {"GRAFPORM", Trato::Etapa}, {"MODPORM2", Trato::FinCadena},
    // The cost valuation may name the plans, which are a road of their own:
    // the chain ends so that the model and its results are still written.
    {"PLANDXF", Trato::FinCadena},
};

constexpr EntradaCadena kCadenaEspacial[] = {
    {"LISMET1", Trato::Etapa},   {"LISMET2", Trato::Etapa},  {"VECTMET", Trato::Etapa},  {"ARTICU", Trato::Etapa},
    {"MATRMET2", Trato::Etapa},  {"MATRMET", Trato::Etapa},  {"ECUAMET2", Trato::Etapa},
    {"ECUAMET", Trato::TrasEcuacion}, {"ESFUMET", Trato::Etapa}, {"ELSEMET", Trato::Etapa},
    {"ENVOLMET", Trato::Etapa},  {"IMPMET1", Trato::Etapa},  {"IMPMET2", Trato::Etapa},  {"IMPMET3", Trato::Etapa},
    {"IMPMET4", Trato::Etapa},   {"COSMET", Trato::Etapa},   {"COSMET2", Trato::Etapa},  {"PLACMET", Trato::Etapa},
    {"ZAPAMET", Trato::Etapa},   {"EMPALMET", Trato::Etapa, "ESQPORM"}, {"ESQSUP", Trato::Etapa, "ESQPORM"},
    {"MEDIPORM", Trato::AMenu},  {"PANDEO", Trato::Etapa, "PANDEOMET"}, {"DINAMICO", Trato::AMenu},
};

constexpr EntradaCadena kCadenaSegundoOrden[] = {
    {"LISMET1", Trato::Etapa},   {"LISMET2", Trato::Etapa},
    {"VECTMET", Trato::EtapaCero, "VECTMETSEGUNDOORDEN"}, {"ARTICU", Trato::Etapa},
    {"MATRMET2", Trato::Etapa},  {"MATRMET", Trato::EtapaCero}, {"ECUAMET2", Trato::Etapa},
    {"ECUAMET", Trato::TrasEcuacion}, {"ESFUMET", Trato::Etapa, "ESFUMETSEGUNDOORDEN"}, {"ELSEMET", Trato::Etapa},
    {"ENVOLMET", Trato::Etapa},  {"IMPMET1", Trato::Etapa},  {"IMPMET2", Trato::Etapa},  {"IMPMET3", Trato::Etapa},
    {"IMPMET4", Trato::Etapa},   {"COSMET", Trato::Etapa, "COSMETSEGUNDOORDEN"}, {"COSMET2", Trato::Etapa},
    {"PLACMET", Trato::Etapa},   {"PLACPORM", Trato::Etapa, "PLACMET"}, {"ZAPAMET", Trato::Etapa},
    {"EMPALMET", Trato::Etapa, "ESQPORM"}, {"ESQSUP", Trato::Etapa, "ESQPORM"},
    {"MEDIPORM", Trato::AMenu},  {"PANDEO", Trato::Etapa, "PANDEOMET"}, {"DINAMICO", Trato::AMenu},
};

template <size_t N> const EntradaCadena* Busca(const EntradaCadena (&cadena)[N], const std::string& nombre) {
    for (const EntradaCadena& e : cadena)
        if (e.nombre == nombre) return &e;
    return nullptr;
}

std::string Clave(const EntradaCadena& e) { return std::string(e.clave.empty() ? e.nombre : e.clave); }

std::string TextoNoDisponible(const std::string& que) {
    return "La etapa " + que + " todavía no está disponible en esta versión del motor de cálculo.";
}

// The outcome of one round of a chain.
// Rechazo: a stage said why it could not go on (a mechanism, no convergence)
// and ended the chain: the run delivers nothing.
enum class Paso { Sigue, Fin, Desconocida, NoDisponible, Rechazo };

struct Ronda {
    Paso paso = Paso::Sigue;
    std::string falta;  // the stage that this build lacks
};

// A stage that showed a data error and sent the chain to its end refused the solution.
bool Rechazada(const std::string& siguiente, int avisosAntes) {
    return siguiente == "MENU" && MENU1::AvisosDatoErroneo() != avisosAntes;
}

FinCadena Rechazo(PresentacionDespacho& p, const std::string& nombre) {
    p.CierraListados();
    return {kSalidaConError, 0, nombre};
}

// Runs the stage of `siguiente` from a chain table; leaves the next name in `siguiente`.
template <size_t N>
Ronda EjecutaNombre(const EntradaCadena (&cadena)[N], ContextoTrabajo& c, const ServiciosMotor& s,
                    std::string& siguiente) {
    const CronometroEtapa cronometro(siguiente);
    const EntradaCadena* e = Busca(cadena, siguiente);
    if (!e) return {Paso::Desconocida, {}};
    switch (e->trato) {
        case Trato::FinCadena: return {Paso::Fin, {}};
        case Trato::AMenu: siguiente = "MENU"; return {};
        case Trato::AImprcor: siguiente = "IMPRCOR"; return {};
        case Trato::EtapaCero: {
            const auto i = s.etapasCombinacion.find(Clave(*e));
            if (i == s.etapasCombinacion.end() || !i->second) return {Paso::NoDisponible, Clave(*e)};
            const int avisos = MENU1::AvisosDatoErroneo();
            siguiente = i->second(c, 0);
            return {Rechazada(siguiente, avisos) ? Paso::Rechazo : Paso::Sigue, {}};
        }
        default: break;
    }
    ProcedimientoEtapa etapa = s.etapas.Busca(Clave(*e));
    if (!etapa) return {Paso::NoDisponible, Clave(*e)};
    const int avisos = MENU1::AvisosDatoErroneo();
    siguiente = etapa(c);
    if (Rechazada(siguiente, avisos)) return {Paso::Rechazo, {}};
    if (e->trato == Trato::TrasPlaca && siguiente != "IMPRCOR") siguiente = "ZAPAPORM";
    if (e->trato == Trato::TrasEcuacion && siguiente != "MENU") siguiente = "ESFUMET";
    return {};
}

FinCadena Desconocida(PresentacionDespacho& p, const std::string& nombre) {
    p.Aviso("Rutina " + nombre + " no existe", true);
    return {kSalidaConError, 0, nombre};
}

FinCadena NoDisponible(PresentacionDespacho& p, const std::string& nombre) {
    p.EtapaNoDisponible(nombre);
    return {kSalidaNoDisponible, 0, nombre};
}

// A data check that this build lacks ends the run as a missing stage.
std::optional<FinCadena> Comprueba(ComprobacionDatos comprobacion, const char* nombre, ContextoTrabajo& c,
                                   const ServiciosMotor& s, PresentacionDespacho& p, std::string& siguiente,
                                   int16_t& estado) {
    if (!comprobacion) return NoDisponible(p, nombre);
    estado = comprobacion(c, s.comprobacion, siguiente);
    return std::nullopt;
}

// The spatial chains' end: listings closed, the model exported, then "MENU" ends and any other name is unknown.
template <size_t N>
std::optional<FinCadena> RondaEspacial(const EntradaCadena (&cadena)[N], ContextoTrabajo& c, const ServiciosMotor& s,
                                       PresentacionDespacho& p, std::string& siguiente) {
    const Ronda r = siguiente == "MENU" ? Ronda{Paso::Fin, {}} : EjecutaNombre(cadena, c, s, siguiente);
    if (r.paso == Paso::Sigue) return std::nullopt;
    if (r.paso == Paso::Rechazo) return Rechazo(p, siguiente);
    if (r.paso == Paso::NoDisponible) {
        p.CierraListados();
        return NoDisponible(p, r.falta);
    }
    p.CierraListados();
    p.ExportaModelo(c);
    if (r.paso == Paso::Fin) return FinCadena{kSalidaCorrecta, 0, siguiente};
    return Desconocida(p, siguiente);
}

// A spatial chain from 'siguiente' to its end, the progress two points a
// stage; a cancel sends the next round to "MENU".
template <size_t N>
FinCadena CadenaEspacial(const EntradaCadena (&cadena)[N], ContextoTrabajo& c, EstadoCalculo& e,
                         const ServiciosMotor& s, PresentacionDespacho& p, std::string& siguiente) {
    for (int16_t progreso = 0;;) {
        if (e.Cancelar == -1) {
            p.Progreso(100, "Finalizando");
            siguiente = "MENU";
        }
        progreso = static_cast<int16_t>(progreso + 2);
        p.Progreso(progreso, siguiente);
        if (auto fin = RondaEspacial(cadena, c, s, p, siguiente)) return *fin;
    }
}

}  // namespace

FinCadena Dispatch(ContextoTrabajo& c, EstadoCalculo& e, const ServiciosMotor& s, PresentacionDespacho& p,
                   std::string_view primera) {
    try {
        p.AbreProgreso();
        e.Cancelar = 0;
        std::string siguiente(primera);
        int16_t estado = 0;
        if (!primera.empty()) {
            // A chain that starts at a named stage has no data to check yet.
        } else if (c.espacial) {
            if (auto fin = Comprueba(s.TRAMET, "TRAMET", c, s, p, siguiente, estado)) return *fin;
            if (estado == 0)
                if (auto fin = Comprueba(s.TRAMET2, "TRAMET2", c, s, p, siguiente, estado)) return *fin;
        } else {
            if (s.datosCorreas) s.datosCorreas(c);
            if (auto fin = Comprueba(s.TRADPORM, "TRADPORM", c, s, p, siguiente, estado)) return *fin;
        }
        int16_t progreso = 0;
        if (estado != -1 && (!c.espacial || !primera.empty())) {
            for (;;) {
                if (e.Cancelar == -1) siguiente = "MENU";
                CalculoLog(c, siguiente);
                progreso = static_cast<int16_t>(progreso + 2);
                p.Progreso(progreso, siguiente);
                const Ronda r = EjecutaNombre(kCadenaPlana, c, s, siguiente);
                if (r.paso == Paso::Fin) {
                    p.Progreso(100, "Finalizando");
                    break;
                }
                if (r.paso == Paso::NoDisponible) {
                    p.CierraListados();
                    return NoDisponible(p, r.falta);
                }
                if (r.paso == Paso::Rechazo) return Rechazo(p, siguiente);
                if (r.paso == Paso::Desconocida) {
                    p.CierraListados();
                    return Desconocida(p, siguiente);
                }
            }
        } else if (estado != -1) {
            const FinCadena fin = CadenaEspacial(kCadenaEspacial, c, e, s, p, siguiente);
            if (fin.salida != kSalidaCorrecta) return fin;
        }
        p.CierraListados();
        p.OcultaProgreso();
        return {kSalidaCorrecta, estado, siguiente};
    } catch (const ErrorMotor& x) {
        if (!x.modulo.empty()) throw;
        throw ErrorMotor("Dispatch", x.numero, x.linea, x.barra).ConCausaDe(x);
    }
}

namespace {

// The last displacement of every node in every combination: [combination 1..40][node][0..5].
using EstadoSegundoOrden = std::vector<std::array<std::array<float, 6>, kHipotesis + 1>>;

// Replaces a small text file of the work folder whole.
void GuardaEntero(const fs::path& f, const std::string& texto) {
    GuardaBytes(f, std::string_view(texto), {"DispatchSegundoOrdenEspacial"});
}

float Longitud(const std::array<float, 6>& d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }

void NudosDeCombinacion(ContextoTrabajo& c, int16_t k, const EstadoSegundoOrden& ultimo) {
    TablasNudos t;
    ContextoTrabajo lectura = c;  // the node reader recounts N1; the run keeps its own count
    COMUNMET::Leenudos1Doravex(lectura, t, 0);
    std::vector<ImperfeccionNudo> imperfecciones;
    FERRISWIN::LeeImperfeccionesNudos(c, imperfecciones);
    const size_t nudos = t.coordenadas.size() / 4;
    for (size_t n = 0; n < nudos && n < ultimo.size(); ++n) {
        const auto& d = ultimo[n][static_cast<size_t>(k)];
        const ImperfeccionNudo im = n < imperfecciones.size() ? imperfecciones[n] : ImperfeccionNudo{};
        const float offset[3] = {im.DX, im.DY, im.DZ};
        for (int j = 0; j < 3; ++j) t.coordenadas[4 * n + static_cast<size_t>(j)] += d[static_cast<size_t>(j)] + offset[j] / 100;
    }
    COMUNMET::Grabanudos1Doravex(c, t, k);
}

struct Iteracion {
    bool converge = true;
    bool faltaEtapa = false;
    std::string falta;
    bool mecanismo = false;  // the equations stage refused the solution
};

Iteracion Itera(ContextoTrabajo& c, const ServiciosMotor& s, EstadoSegundoOrden& ultimo) {
    const fs::path ciclos = c.Ruta(FicheroTrabajo::CICLOSTXT);
    std::string lineasCiclos;
    GuardaEntero(ciclos, lineasCiclos);
    const int16_t modo = c.generales.MODOCALCULO;
    const int permitidos = modo == 1 ? 1 : modo == 2 ? 50 : 0;
    const int nudos = std::min<int>(c.generales.Nudos(), static_cast<int>(ultimo.size()));
    const int combinaciones = std::clamp<int>(c.generales.T7, 0, kHipotesis);
    const char* nombres[3] = {"VECTMETSEGUNDOORDEN", "MATRMET", "ECUAMET"};
    Iteracion it;
    for (int16_t k = 1; k <= combinaciones; ++k) {
        bool convergido = false;
        int ciclo = 0;
        while (!convergido && ciclo < permitidos) {
            for (int i = 0; i < 2; ++i) {
                const auto e = s.etapasCombinacion.find(nombres[i]);
                if (e == s.etapasCombinacion.end() || !e->second) return {false, true, nombres[i]};
                e->second(c, k);
            }
            ProcedimientoEtapa ecuaciones = s.etapas.Busca(nombres[2]);
            if (!ecuaciones) return {false, true, nombres[2]};
            const bool sinSolucion = ecuaciones(c) == "MENU";
            if (sinSolucion) {
                it.mecanismo = true;
                return it;
            }

            FicheroAbierto f = PROVIS::AbreCarnu11(c);
            ++ciclo;
            convergido = true;
            float mayor = 0;
            int nudoMayor = 0;
            std::array<float, 3> dMayor{};
            for (int j = 0; j < nudos; ++j) {
                TablaComponentes t{};
                PROVIS::LeeCarnu1Doravex(f, j + 1, t);
                std::array<float, 6> d{};
                for (size_t m = 0; m < 6; ++m) d[m] = t[m][static_cast<size_t>(k - 1)];
                auto& previo = ultimo[static_cast<size_t>(j)][static_cast<size_t>(k)];
                const float antes = Longitud(previo), ahora = Longitud(d);
                if (ciclo == 1) {
                    convergido = false;
                } else if (antes > 0) {
                    // Only growth holds the iteration back, against the previous cycle.
                    const float cambio = (ahora - antes) / antes;
                    if (cambio > kCrecimientoAdmisible) convergido = false;
                    if (cambio > mayor) {
                        mayor = cambio;
                        nudoMayor = j;
                        dMayor = {d[0], d[1], d[2]};
                    }
                }
                previo = d;
            }
            if (!convergido && modo == 2) {
                lineasCiclos += std::to_string(ciclo) + "," + std::to_string(nudoMayor) + "," + TextoFichero(mayor) +
                                "," + TextoFichero(dMayor[0]) + "," + TextoFichero(dMayor[1]) + "," +
                                TextoFichero(dMayor[2]) + "\r\n";
                GuardaEntero(ciclos, lineasCiclos);
                NudosDeCombinacion(c, k, ultimo);
            }
        }
        if (!convergido) it.converge = false;
    }
    return it;
}

void GrabaDesplazamientosFinales(ContextoTrabajo& c, const EstadoSegundoOrden& ultimo) {
    FicheroAbierto f = PROVIS::AbreCarnu11(c);
    const int nudos = std::min<int>(c.generales.Nudos(), static_cast<int>(ultimo.size()));
    const int combinaciones = std::clamp<int>(c.generales.T7, 0, kHipotesis);
    for (int i = 0; i < nudos; ++i) {
        TablaComponentes t{};
        for (int k = 1; k <= combinaciones; ++k)
            for (size_t m = 0; m < 6; ++m)
                t[m][static_cast<size_t>(k - 1)] = ultimo[static_cast<size_t>(i)][static_cast<size_t>(k)][m];
        PROVIS::GrabaCarnu1Doravex(f, i + 1, t);
    }
}

// Frame 20's listings start as the copy's data listings, the marked one and
// the plain one alike: the second-order chain runs no listing stage that
// would start them anew, so an earlier run's listing must not stay behind.
void CopiaListadoPrimerOrden(const ContextoTrabajo& c) {
    const fs::path programa(c.carpetaPrograma);
    const std::string texto(Ficha(FicheroTrabajo::LISTADOTEXTO).nombre);
    for (const auto& [de, a] : {std::pair{NombreDeForma(FicheroTrabajo::LISTADOMARCAS, "19"),
                                          NombreDeForma(FicheroTrabajo::LISTADOMARCAS, "20")},
                                {texto + ".19", texto + ".20"}}) {
        std::error_code ec;
        fs::remove(BuscaSinCaso(programa / a), ec);
        const fs::path origen = BuscaSinCaso(programa / de);
        if (!fs::exists(origen, ec)) continue;
        // A listing that could not be copied would be delivered without the first pass.
        fs::copy_file(origen, programa / a, fs::copy_options::overwrite_existing, ec);
        if (ec)
            throw ErrorArranque(FalloEnFichero("copiar el listado de primer orden " + origen.string() + " a",
                                               (programa / a).string(), ec.value()));
    }
}

// In fire the member checks build the accidental combinations from the
// first-order copy's load cases: its end forces, still in ESFUE1 when this
// pass begins, are kept aside before the pass writes its own. Nothing is kept
// from a copy that stopped before them, so the checks refuse rather than read
// an earlier run's.
void GuardaEsfuerzosPrimerOrden(const ContextoTrabajo& c) {
    const fs::path copia = c.Ruta(FicheroTrabajo::ESFUE1Base);
    AlmacenTrabajo::Borra(copia);
    if (COMMESUP::LeeDatosFuego(c).FUEGO == 0) return;
    if (const int error = AlmacenTrabajo::Copia(c.Ruta(FicheroTrabajo::ESFUE1), copia); error != 0 && error != ENOENT)
        throw ErrorMotor("DispatchSegundoOrdenEspacial", CodigoDeSistema(error, true));
}

}  // namespace

FinCadena DispatchSegundoOrdenEspacial(ContextoTrabajo& c, EstadoCalculo& e, const ServiciosMotor& s,
                                       PresentacionDespacho& p) {
    try {
        EstadoSegundoOrden ultimo(2501);
        p.AbreProgreso();
        e.Cancelar = 0;
        const int16_t portico = c.numeroPortico;

        // The first-order copy's data listings: its frame number is stored, for
        // the listing stages reload the current frame from the layout.
        FERRISWIN::FijaPortico(c, 19);
        for (const char* listado : {"LISMET1", "LISMET2"}) {
            std::string nombre = listado;
            const Ronda r = EjecutaNombre(kCadenaSegundoOrden, c, s, nombre);
            if (r.paso == Paso::NoDisponible) return NoDisponible(p, r.falta);
        }
        CopiaListadoPrimerOrden(c);

        FERRISWIN::FijaPortico(c, portico);
        COMMESUP::LEEDATOS1(c);
        GuardaEsfuerzosPrimerOrden(c);
        std::string siguiente;
        int16_t estado = 0;
        if (auto fin = Comprueba(s.TRAMET, "TRAMET", c, s, p, siguiente, estado)) return *fin;
        if (estado == 0)
            if (auto fin = Comprueba(s.TRAMET2, "TRAMET2", c, s, p, siguiente, estado)) return *fin;
        if (estado != -1) {
            COMMESUP::LEEDATOS1(c);
            const Iteracion it = Itera(c, s, ultimo);
            if (it.faltaEtapa) return NoDisponible(p, it.falta);
            if (it.mecanismo) return Rechazo(p, "ECUAMET");
            GrabaDesplazamientosFinales(c, ultimo);
            if (!it.converge && c.generales.MODOCALCULO == 2) {
                p.Aviso("La estructura no converge en segundo orden", true);
                estado = -1;
            }
        }
        if (estado != -1) {
            siguiente = "ESFUMET";
            const FinCadena fin = CadenaEspacial(kCadenaSegundoOrden, c, e, s, p, siguiente);
            if (fin.salida != kSalidaCorrecta) return fin;
        }
        p.CierraListados();
        p.OcultaProgreso();
        return {kSalidaCorrecta, estado, siguiente};
    } catch (const ErrorMotor& x) {
        if (x.Es(CodigoError::Desbordamiento)) {
            p.Aviso("No hay convergencia. Aumente la secciones de las barras", true);
            return {kSalidaConError, 0, {}};
        }
        if (!x.modulo.empty()) throw;
        throw ErrorMotor("DispatchSegundoOrdenEspacial", x.numero, x.linea, x.barra).ConCausaDe(x);
    }
}

}  // namespace motor::CALCULO

namespace motor {

void PresentacionDespacho::EtapaNoDisponible(const std::string& nombre) {
    Aviso(CALCULO::TextoNoDisponible(nombre), true);
}

}  // namespace motor
