// Calculation copies of the plane work files and the analysis driver with its
// second-order iteration by updated geometry.
#include "engine/analysis/plane/AnalisisPlano.h"

#include "engine/shell/AccesoTrabajo.h"
#include "engine/shell/AlmacenTrabajo.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/FERRISWIN.h"
#include "engine/shell/MENU1.h"

#include <cmath>
#include <algorithm>
#include <filesystem>

namespace motor::Tradpor2 {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

namespace {

// The general-data copy carries every group of DATOS1 but the self-weight percentages.
template <class V> struct SinPesoPropioPorCombinacion {
    V& v;
    bool saltaLinea = false;
    template <class T> void operator()(std::string_view n, T&& x) { v(n, x); }
    template <class T> void Texto(std::string_view n, T& t, size_t w) {
        if (n == "COEFICIENTESCOMBINACIONESPESOPROPIO") {
            saltaLinea = true;
            return;
        }
        v.Texto(n, t, w);
    }
    void Linea() {
        if (!saltaLinea) v.Linea();
        saltaLinea = false;
    }
};

// Most nodes and bars a frame may have: the 2-byte node numbers of the records.
constexpr int kMaximoNudos = 32767;

}  // namespace

void LEEDATOS1Calculo(ContextoTrabajo& c) {
    DatosGenerales& d = c.generales;
    d.PESOPROPIO = 1;
    d.MODOCALCULO = 0;
    d.ES[1].clear();
    Etiqueta e{"M\xA2" "dulo LEEDATOS1Calculo"};
    auto l = AbreTexto(c, DATOS, e);
    // Without its copy a stage would compute a frame without bars and nodes.
    if (!l) throw ErrorMotor(c.Ruta(DATOS).string(), CodigoError::FicheroNoExiste, 0, -1, "LEEDATOS1Calculo");
    LeeCampos lector(*l, true, true);
    SinPesoPropioPorCombinacion<LeeCampos> v{lector};
    Recorre(v, d);
    if (d.VERSION < 3) d.VERSION = 3;
}

void GrabaDatos1Calculo(ContextoTrabajo& c) {
    std::string propia = "." + std::to_string(c.numeroPortico);
    if (c.extension != propia && c.extension != ".0")
        throw ErrorMotor("Grabadatos1Calculo", 111, 555, 999,
                         "Prueba Numpor-ext$ \nNumpor=" + std::to_string(c.numeroPortico) + "\nExt$=" + c.extension);
    DatosGenerales d = c.generales;
    d.CC4 = c.listadosSinCabecera ? 20000.0f : 60.0f;
    EscritorTexto t;
    EscribeCampos escritor(t, false);
    SinPesoPropioPorCombinacion<EscribeCampos> v{escritor};
    Recorre(v, d);
    GuardaTexto(c, DATOS, t, {"GrabaDatos1Calculo"});
}

int16_t LeecombiCalculo(const ContextoTrabajo& c, TablaCombinaciones& t) {
    Etiqueta e{"LeecombiCalculo"};
    auto l = AbreTexto(c, COMBI, e);
    return l ? COMMESUP::LeeGruposCombinacion(*l, "LeecombiCalculo", t) : 0;
}

void Grabacombi1Calculo(const ContextoTrabajo& c, int16_t cuantas, const TablaCombinaciones& t) {
    if (cuantas < 0 || cuantas > kRanurasHipotesis)
        throw ErrorMotor("Grabacombi1Calculo", CodigoError::FueraDeRango, 0, cuantas);
    EscritorTexto w;
    for (int k = 0; k < cuantas; ++k) {
        for (int s = 0; s < kRanurasHipotesis; ++s) w.Numero(t.COEFICIENTES[s][k]);
        w.Entero(t.DINAMICO[k]).Entero(t.PANDEO[k]).FinLinea();
    }
    GuardaTexto(c, COMBI, w, {"Grabacombi1Calculo"});
}

int32_t Leecarba1(const ContextoTrabajo& c, std::vector<RegistroCargaBarra>& cargas) {
    cargas.clear();
    Etiqueta e{"Leecarba1"};
    auto l = AbreTexto(c, CARBA, e);
    if (!l) return -1;
    LeeCampos v(*l, true);
    while (l->HayDatos()) {
        RegistroCargaBarra r;
        Recorre(v, r);
        if (v.Terminado()) break;
        if (r.INTENSIDAD == 0) r.INTENSIDAD = std::sqrt(r.CX * r.CX + r.CY * r.CY + r.CZ * r.CZ);
        if (std::fabs(r.INTENSIDAD) == 0) continue;
        cargas.push_back(r);
    }
    return static_cast<int32_t>(cargas.size()) - 1;
}

void GrabaCarba1Calculo(ContextoTrabajo& c, int32_t ultima, std::vector<RegistroCargaBarra>& cargas,
                        const std::vector<RegistroBarra>* barras) {
    EscritorTexto w;
    EscribeCampos v(w);
    for (int32_t i = 0; i <= ultima && i < static_cast<int32_t>(cargas.size()); ++i) {
        RegistroCargaBarra& q = cargas[i];
        if (q.EJE != 0) {
            q.ANGULOLOCAL = q.ANGULO;
        } else {
            RegistroBarra b;
            if (barras && q.BARRA >= 0 && q.BARRA < static_cast<int>(barras->size()))
                b = (*barras)[q.BARRA];
            else
                COMMESUP::Leebarra(c, q.BARRA, b);
            q.ANGULOLOCAL = static_cast<float>(q.ANGULO - 90 + VECPORW::AnguloBarra(b.SENO, b.COSENO));
        }
        if (q.TIPO == 0) q.DISTANCIA = q.LAP = 0;
        if (q.TIPO == 5) q.LAP = 0;
        if (q.INTENSIDAD == 0 && std::fabs(q.CX) + std::fabs(q.CY) + std::fabs(q.CZ) == 0) continue;
        if (q.HIPOTESIS > c.generales.H6) c.generales.H6 = q.HIPOTESIS;
        Recorre(v, q);
    }
    GuardaTexto(c, CARBA, w, {"GrabaCarba1Calculo"});
}

void LeeNUDCA1Calculo(const ContextoTrabajo& c, std::vector<RegistroCargasNudo>& nudos) {
    int n1 = c.generales.Nudos();
    nudos.assign(static_cast<size_t>(n1), {});
    fs::path f = c.Ruta(NUDCA);
    if (n1 == 0 || !AlmacenTrabajo::Existe(f)) return;
    Etiqueta e{"LeeNUDCA1Calculo"};
    std::string bytes = LeeBloque(f, 0, kLargoCargasNudo * static_cast<size_t>(n1), e);
    for (int n = 0; n < n1; ++n)
        analisis_plano::CargasNudoDeBytes(std::string_view(bytes).substr(kLargoCargasNudo * n, kLargoCargasNudo), nudos[n]);
}

void GRABANUDCA1Calculo(ContextoTrabajo& c, const std::vector<RegistroCargasNudo>& nudos) {
    int n1 = std::min<int>(c.generales.Nudos(), static_cast<int>(nudos.size()));
    std::string bytes;
    bytes.reserve(kLargoCargasNudo * n1);
    for (int n = 0; n < n1; ++n) {
        for (int j = 0; j < kRanurasHipotesis; ++j)
            if (COMMESUP::ExisteCargaNudo(nudos[n], j) && j + 1 > c.generales.H6) c.generales.H6 = j + 1;
        analisis_plano::AnadeBytesCargasNudo(bytes, nudos[n]);
    }
    fs::path f = c.Ruta(NUDCA);
    AlmacenTrabajo::Borra(f);
    if (!bytes.empty()) EscribeBloque(f, 0, bytes, {"GRABANUDCA1Calculo"});
}

void GrabaEsfuerzosTransversalesCalculo(ContextoTrabajo& c, const TablaEsfuerzosTransversales& t) {
    EscritorTexto w;
    int n0 = c.generales.Barras();
    for (int b = 0; b < n0; ++b)
        for (int j = 0; j < kRanurasHipotesis; ++j) {
            if (t[j].size() < 3u * b + 3) continue;
            const float* x = &t[j][3 * b];
            if (std::fabs(x[0]) + std::fabs(x[1]) + std::fabs(x[2]) <= 0) continue;
            w.Entero(b).Entero(j + 1).Numero(x[0]).Numero(x[1]).Numero(x[2]).FinLinea();
            if (j + 1 > c.generales.H6) c.generales.H6 = j + 1;
        }
    GuardaTexto(c, ESFTRAN, w, {"GrabaEsfuerzosTransversalesCalculo"});
}

void LEEESFUERZOSTRANSVERSALESCALCULO(const ContextoTrabajo& c, TablaEsfuerzosTransversales& t) {
    Etiqueta e{"LEEESFUERZOSTRANSVERSALESCALCULO"};
    if (auto l = AbreTexto(c, ESFTRAN, e)) FERRISWIN::LeeEsfuerzosTransversales(*l, e, t);
}

TablasNudos TablasNudosVacias(int nudos) {
    TablasNudos t;
    t.coordenadas.assign(3 * static_cast<size_t>(std::max(nudos, 1)), 0.0);
    t.muelles.assign(static_cast<size_t>(std::max(nudos, 1)), {});
    return t;
}

void Grabanudos1Calculo(const ContextoTrabajo& c, const TablasNudos& t, int k) {
    EscritorTexto w;
    int n1 = c.generales.Nudos();
    for (int n = 0; n < n1; ++n) {
        CompruebaIndice(3 * n + 2, static_cast<long long>(t.coordenadas.size()), {"Grabanudos1Calculo", n});
        w.Entero(n).Numero(t.coordenadas[3 * n]).Numero(t.coordenadas[3 * n + 1]).Numero(t.coordenadas[3 * n + 2]);
        w.Numero(t.muelles[n][0]).Numero(t.muelles[n][1]).Numero(t.muelles[n][5]).FinLinea();
    }
    GuardaTexto(c, NUDOSNumerado, w, {"Grabanudos1Calculo"}, k);
}

void Leenudos1Calculo(ContextoTrabajo& c, TablasNudos& t, int k) {
    if (t.muelles.empty()) t = TablasNudosVacias(1);
    if (k == -1) {
        if (t.muelles.size() < static_cast<size_t>(kMaximoNudos)) t = TablasNudosVacias(kMaximoNudos);
        FERRISWIN::Leenudos1(c, t);
        return;
    }
    Etiqueta e{"Leenudos1Calculo"};
    c.generales.N1 = 0;
    auto l = AbreTexto(c, NUDOSNumerado, e, k);
    if (!l) return;
    try {
        while (l->HayDatos()) {
            int16_t n = l->Entero16();
            double x = l->Doble(), y = l->Doble(), codigo = l->Doble();
            float kx = l->Sencillo(), ky = l->Sencillo(), kmz = l->Sencillo();
            CompruebaIndice(n, kMaximoNudos, {e.modulo, n});
            if (t.muelles.size() <= static_cast<size_t>(n)) {
                t.coordenadas.resize(3 * (static_cast<size_t>(n) + 1), 0.0);
                t.muelles.resize(static_cast<size_t>(n) + 1);
            }
            t.coordenadas[3 * n] = x;
            t.coordenadas[3 * n + 1] = y;
            t.coordenadas[3 * n + 2] = codigo;
            t.muelles[n] = {kx, ky, 0, 0, 0, kmz};
            if (n + 1 > c.generales.N1) c.generales.N1 = static_cast<float>(n + 1);
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
    }
}

void GrabaDesplazamientos1Calculo(const ContextoTrabajo& c, const TablaDesplazamientos& d, int k) {
    CompruebaIndice(k, kRanurasHipotesis, {"GrabaDesplazamientos1Calculo"});
    EscritorTexto w;
    int n1 = c.generales.Nudos();
    const auto& fila = d[k];
    for (int n = 0; n < n1 && fila.size() >= 3u * n + 3; ++n)
        w.Entero(n).Numero(fila[3 * n]).Numero(fila[3 * n + 1]).Numero(fila[3 * n + 2]).FinLinea();
    GuardaTexto(c, DESPLAZ, w, {"GrabaDesplazamientos1Calculo"}, k);
}

void LeeDesplazamiento1Calculo(ContextoTrabajo& c, TablaDesplazamientos& d, int k) {
    Etiqueta e{"LeeDesplazamiento1Calculo"};
    CompruebaIndice(k, kRanurasHipotesis, e);
    c.generales.N1 = 0;
    auto l = AbreTexto(c, DESPLAZ, e, k);
    if (!l) return;
    try {
        while (l->HayDatos()) {
            int16_t n = l->Entero16();
            float dx = l->Sencillo(), dy = l->Sencillo(), giro = l->Sencillo();
            CompruebaIndice(n, kMaximoNudos, {e.modulo, n});
            if (d[k].size() < 3u * n + 3) d[k].resize(3u * n + 3, 0.0f);
            d[k][3 * n] = dx;
            d[k][3 * n + 1] = dy;
            d[k][3 * n + 2] = giro;
            if (n + 1 > c.generales.N1) c.generales.N1 = static_cast<float>(n + 1);
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
    }
}

void AplicaImperfeccionesNudos(const ContextoTrabajo& c, TablasNudos& t) {
    std::vector<ImperfeccionNudo> imperfecciones;
    FERRISWIN::LeeImperfeccionesNudos(c, imperfecciones);
    int n1 = c.generales.Nudos();
    for (int n = 0; n < n1 && 3u * n + 1 < t.coordenadas.size(); ++n) {
        t.coordenadas[3 * n] += imperfecciones[n].DX / 100.0;  // cm to m
        t.coordenadas[3 * n + 1] += imperfecciones[n].DY / 100.0;
    }
}

void Tradpor2(ContextoTrabajo& c, int tipoCopia) {
    COMMESUP::LEEDATOS1(c);
    DatosGenerales& d = c.generales;
    TablasNudos nudos;
    Leenudos1Calculo(c, nudos, -1);
    int n0 = d.Barras(), n1 = d.Nudos();

    TablaCombinaciones combi{};
    d.T7 = COMMESUP::Leecombi(c, combi);
    const int t7 = d.T7;
    std::vector<RegistroCargasNudo> cargasNudo;
    analisis_plano::LeeCargasNudoProyecto(c, cargasNudo);
    cargasNudo.resize(static_cast<size_t>(n1));
    std::vector<RegistroCargaBarra> cargas;
    d.N7 = COMMESUP::Leecarba1(c, cargas);
    RegistroTemperatura temperatura;
    FERRISWIN::LeeTEMPER(c, temperatura);
    TablaEsfuerzosTransversales transversales;
    for (auto& fila : transversales) fila.assign(3 * static_cast<size_t>(n0), 0.0f);
    FERRISWIN::LEEESFTRNPG(c, transversales);

    auto coef = [&](int hipotesis, int l) {  // coefficient of load case `hipotesis` (1-based) in combination l
        return hipotesis >= 1 && hipotesis <= kRanurasHipotesis ? combi.COEFICIENTES[hipotesis - 1][l] : 0.0f;
    };

    std::vector<RegistroCargaBarra> cargasCopia;
    std::vector<RegistroCargasNudo> nudosCopia = cargasNudo;
    TablaEsfuerzosTransversales transversalesCopia = transversales;
    TablaCombinaciones combiCopia = combi;
    if (tipoCopia == 0) {
        cargasCopia.assign(cargas.begin(), cargas.begin() + (d.N7 + 1));
    } else {
        for (int l = 0; l < t7; ++l)
            for (int32_t i = 0; i <= d.N7; ++i) {
                float q = cargas[i].INTENSIDAD * coef(cargas[i].HIPOTESIS, l);
                if (q == 0) continue;
                RegistroCargaBarra r = cargas[i];
                r.INTENSIDAD = q;
                r.HIPOTESIS = static_cast<int16_t>(l + 1);
                cargasCopia.push_back(r);
            }
        for (int n = 0; n < n1; ++n)
            for (int comp = 0; comp < kComponentes; ++comp) {
                auto& destino = nudosCopia[n].CARGAS[comp];
                destino.fill(0);
                for (int l = 0; l < t7; ++l) {
                    double s = 0;
                    for (int j = 0; j < kRanurasHipotesis; ++j)
                        s += double(cargasNudo[n].CARGAS[comp][j]) * combi.COEFICIENTES[j][l];
                    destino[l] = static_cast<float>(s);
                }
            }
        for (auto& fila : transversalesCopia) fila.assign(fila.size(), 0.0f);
        for (size_t e = 0; e < 3u * n0; ++e)
            for (int l = 0; l < t7; ++l) {
                double s = 0;
                for (int j = 0; j < kRanurasHipotesis; ++j) s += double(transversales[j][e]) * combi.COEFICIENTES[j][l];
                transversalesCopia[l][e] = static_cast<float>(s);
            }
        combiCopia = TablaCombinaciones{};
        for (int l = 0; l < kRanurasHipotesis; ++l) combiCopia.COEFICIENTES[l][l] = 1;
    }

    d.H6 = 1;
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(BARRAS), n0, {"Tradpor2"});
    GrabaCarba1Calculo(c, static_cast<int32_t>(cargasCopia.size()) - 1, cargasCopia, &barras);
    GRABANUDCA1Calculo(c, nudosCopia);
    Grabacombi1Calculo(c, static_cast<int16_t>(t7), combiCopia);
    GrabaEsfuerzosTransversalesCalculo(c, transversalesCopia);
    FERRISWIN::GrabaTEMPER(c, temperatura);

    if (tipoCopia != 0) {
        AplicaImperfeccionesNudos(c, nudos);
        for (int l = 0; l < t7; ++l) Grabanudos1Calculo(c, nudos, l);
    }
    d.N7 = static_cast<int32_t>(cargasCopia.size()) - 1;
    GrabaDatos1Calculo(c);
}


// ---------------------------------------------------------------- driver

namespace {

constexpr int kPasadasSegundoOrden = 50;

// The files of a copy's last pass, kept until the iteration ends.
struct CopiaPendiente {
    bool hay = false, desplazada = false;  // BARRAS.k and ESFUE.k; DESPLAZ.k
    std::vector<analisis_plano::GeometriaBarra> geometria;
    std::vector<RegistroEsfuerzosBarra> esfuerzos;  // its own combination, a record a bar
    int hipotesis = 0;
};

void GrabaCiclos(const ContextoTrabajo& c, int ciclos) {
    EscritorTexto w;
    w.Entero(ciclos).FinLinea();
    GuardaTexto(c, CICLOS, w, {"GestionSegundoOrden"});
}

int LeeCiclos(const ContextoTrabajo& c) {
    auto l = AbreTexto(c, CICLOS, {"NuevasCoordenadasNudos"});
    return l && l->HayDatos() ? l->Entero32() : 0;
}

// The translations of the previous pass of copy k (DESPNUD2.<k>): node → sqrt(dx² + dy²).
std::vector<float> LeeTraslacionesAnteriores(const ContextoTrabajo& c, int k, int n1) {
    std::vector<float> t(static_cast<size_t>(n1), 0.0f);
    Etiqueta e{"NuevasCoordenadasNudos"};
    auto l = AbreTexto(c, DESPNUD2, e, k);
    if (!l) return t;
    try {
        while (l->HayDatos()) {
            int32_t n = l->Entero32();
            l->Numero();  // combination
            l->Numero(), l->Numero(), l->Numero();
            float tr = l->Sencillo();
            if (n >= 0 && n < n1) t[n] = tr;
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
    }
    return t;
}

void GrabaTraslaciones(const ContextoTrabajo& c, int k, int n1, const std::vector<float>& d) {
    EscritorTexto w;
    for (int n = 0; n < n1; ++n) {
        const double dx = d.empty() ? 0 : d[3 * n], dy = d.empty() ? 0 : d[3 * n + 1], giro = d.empty() ? 0 : d[3 * n + 2];
        w.Entero(n).Entero(k).Numero(float(dx)).Numero(float(dy)).Numero(float(giro)).Numero(std::sqrt(dx * dx + dy * dy));
        w.FinLinea();
    }
    GuardaTexto(c, DESPNUD2, w, {"NuevasCoordenadasNudos"}, k);
}

}  // namespace

// After the solution of copy k: new geometry model + imperfection + displacement,
// and whether no node translation changed by more than 1 % since the previous pass.
// `modelo`: the project's nodes with their imperfections (files that no copy changes).
bool NuevasCoordenadasNudos(ContextoTrabajo& c, int k, const std::vector<VectorHipotesis>& solucion,
                            TablaDesplazamientos& desplazamientos, const TablasNudos& modelo) {
    GrabaCiclos(c, LeeCiclos(c) + 1);
    const int n1 = c.generales.Nudos();
    std::vector<float>& d = desplazamientos[k];
    d.assign(3 * static_cast<size_t>(n1), 0.0f);
    for (int e = 0; e < 3 * n1; ++e) d[e] = solucion[e][k];

    const std::vector<float> anteriores = LeeTraslacionesAnteriores(c, k, n1);
    double error = 0;
    for (int n = 0; n < n1; ++n) {
        const double t = std::sqrt(double(d[3 * n]) * d[3 * n] + double(d[3 * n + 1]) * d[3 * n + 1]);
        const double t0 = anteriores[n];
        if (t0 == 0) {
            if (t != 0) error = 100;
        } else {
            error = std::max(error, std::fabs(100 * (t - t0) / t0));
        }
    }
    GrabaTraslaciones(c, k, n1, d);

    TablasNudos nudos;
    nudos.coordenadas.assign(modelo.coordenadas.begin(), modelo.coordenadas.begin() + 3 * static_cast<std::ptrdiff_t>(n1));
    nudos.muelles.assign(modelo.muelles.begin(), modelo.muelles.begin() + n1);
    for (int n = 0; n < n1; ++n) {
        nudos.coordenadas[3 * n] += d[3 * n];
        nudos.coordenadas[3 * n + 1] += d[3 * n + 1];
    }
    Grabanudos1Calculo(c, nudos, k);
    return error <= 1;
}

std::string GestionSegundoOrden(ContextoTrabajo& c) {
    // The copy is rebuilt from the project's general data below.
    COMMESUP::LEEDATOS1(c);
    GrabaCiclos(c, 0);
    Tradpor2(c, 0);

    VECPORW::EntradaVectores entrada = VECPORW::LeeEntradaVectores(c);
    TablasNudos nudos;
    Leenudos1Calculo(c, nudos, -1);
    VECPORW::SalidaVectores s = VECPORW::VECPORM(c, -1, entrada, nudos);
    if (!ECUPORW::ResuelveCopia(c, nudos, s.barras, s.vector, c.generales.HipotesisMaxima())) return "MENU";
    analisis_plano::GrabaCarnu1Todos(c, s.vector);
    Tradpor2::GrabaDatos1Calculo(c);
    std::string siguiente = ESFPORW::ESFPOR(c);
    if (c.generales.MODOCALCULO <= 0) return siguiente;

    Tradpor2(c, -1);
    entrada = VECPORW::LeeEntradaVectores(c);
    entrada.bytesBarras = analisis_plano::BytesBarras(entrada.barrasProyecto);
    TablasNudos modelo;
    Leenudos1Calculo(c, modelo, -1);
    AplicaImperfeccionesNudos(c, modelo);
    const int t7 = c.generales.T7, n1 = c.generales.Nudos();
    for (int j = 0; j < t7; ++j) GrabaTraslaciones(c, j, n1, {});
    const int pasadas = c.generales.MODOCALCULO == 1 ? 1 : c.generales.MODOCALCULO == 2 ? kPasadasSegundoOrden : 0;

    // A copy's bars, fixed-end values and displacements are read by no later
    // pass: each copy writes them once, as its last pass left them, when the
    // iteration ends (or stops).
    TablaDesplazamientos desplazamientos;
    std::vector<CopiaPendiente> pendientes(static_cast<size_t>(t7));
    auto grabaPendientes = [&] {
        for (int j = 0; j < t7; ++j) {
            CopiaPendiente& p = pendientes[j];
            if (p.hay) VECPORW::GrabaCopia(c, j, entrada, p.geometria, p.esfuerzos, p.hipotesis);
            if (p.desplazada) GrabaDesplazamientos1Calculo(c, desplazamientos, j);
            p = {};
        }
    };
    std::vector<RegistroCargaBarra> pesoPropio;
    std::vector<char> convergida(static_cast<size_t>(t7), 0);
    bool convergido = false;
    try {
        for (int pasada = 0; pasada < pasadas && !convergido; ++pasada) {
            for (int j = 0; j < t7; ++j) {
                TablasNudos copia;
                Leenudos1Calculo(c, copia, j);
                VECPORW::SalidaVectores sj = VECPORW::VECPORM(c, j, entrada, copia, false);
                CopiaPendiente& p = pendientes[j];
                p.hay = true;
                p.geometria = analisis_plano::Geometrias(sj.barras);
                p.esfuerzos = std::move(sj.esfuerzos);
                p.hipotesis = sj.hipotesis;
                if (!ECUPORW::ResuelveCopia(c, copia, sj.barras, sj.vector, c.generales.HipotesisMaxima(), j)) {
                    grabaPendientes();
                    return "MENU";
                }
                convergida[j] = NuevasCoordenadasNudos(c, j, sj.vector, desplazamientos, modelo);
                p.desplazada = true;
                pesoPropio = std::move(sj.pesoPropio);
            }
            convergido = std::all_of(convergida.begin(), convergida.end(), [](char x) { return x != 0; });
        }
    } catch (...) {
        grabaPendientes();
        throw;
    }
    grabaPendientes();

    // The load copy: the combinations' loads and each one's own self weight.
    std::vector<RegistroCargaBarra> cargas = entrada.cargas;
    cargas.insert(cargas.end(), pesoPropio.begin(), pesoPropio.end());
    c.generales.N7 = static_cast<int32_t>(cargas.size()) - 1;
    GrabaCarba1Calculo(c, c.generales.N7, cargas, &entrada.barrasProyecto);
    c.generales.H6 = static_cast<float>(t7);
    GrabaDatos1Calculo(c);

    if (!convergido && c.generales.MODOCALCULO == 2) {
        // Results of a pass that did not settle are no second-order results: the chain stops.
        std::string lista;
        for (int j = 0; j < t7; ++j)
            if (!convergida[j]) lista += (lista.empty() ? " " : ", ") + std::to_string(j + 1);
        analisis_plano::MuestraDatoErroneo(
            c, "No hay convergencia en el c\xA0lculo en segundo orden tras " + std::to_string(pasadas) +
                   " pasadas. Combinaciones sin converger:" + lista + ".");
        return "MENU";
    }
    return "ESFPORM2";
}

}  // namespace motor::Tradpor2
