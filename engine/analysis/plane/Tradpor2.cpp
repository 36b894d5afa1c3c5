// Calculation copies of the plane work files and the analysis driver with its
// second-order iteration by updated geometry.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/CombinacionesFuego.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/SIMPLIF.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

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

int HipotesisCalculo(const ContextoTrabajo& c) {
    ContextoTrabajo copia = c;
    LEEDATOS1Calculo(copia);
    return copia.generales.HipotesisMaxima();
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

namespace {

// A load as Leecarba1 keeps it: the intensity from the components when it has
// none; false when it still has none (the load is passed over).
bool TomaCarga(RegistroCargaBarra& r) {
    if (r.INTENSIDAD == 0) r.INTENSIDAD = std::sqrt(r.CX * r.CX + r.CY * r.CY + r.CZ * r.CZ);
    return std::fabs(r.INTENSIDAD) != 0;
}

// The last bar-load copy written: its bytes and the loads Leecarba1 takes from
// them. Second order writes and reads hundreds of thousands of loads several
// times: the first read after a copy is written, when it finds the same bytes,
// takes the loads without parsing the text, and the text is freed; the later
// readers (the envelopes, both member checks) take them again while the store
// holds those bytes unchanged. With the deferred text below, the hall 10 × 25
// takes 39 M instructions less (4.4 % of its run), the 20 × 100 frame 319 M
// (5.0 %).
// The second-order driver writes the copy twice (the combinations' loads, then
// with each one's self weight) and only it reads the first between: that one's
// text is put off, its loads kept as printed, and written only when the run
// stops before the second.
struct CargasLeidas {
    EscritorTexto texto;  // the bytes, as saved
    std::vector<RegistroCargaBarra> cargas;
    MarcaVersion leida;                        // the bytes the loads stand for, after the first read
    fs::path aplazada;                         // the copy whose text is put off (empty: none)
    std::vector<RegistroCargaBarra> impresas;  // its loads as the text prints them
};
// The run's: kept in its context.
CargasLeidas& UltimasCargas(const ContextoTrabajo& c) { return c.memoria->De<CargasLeidas>(); }

// Values as a reader takes them back from their printed text. The loads and
// nodes of a frame repeat a few values (angles, distances, restraint codes,
// zeros): a value with the bits of one met before takes its result again
// from a small table by bits (the bench hall: 14.8 M instructions less of its
// 0.587 G run, 2.5 %).
class ComoLeidos {
public:
    explicit ComoLeidos(Etiqueta e) : e_(e) {}
    float Sencillo(float v) {
        const uint32_t bits = std::bit_cast<uint32_t>(v);
        Leido<uint32_t, float>& l = sencillos_[Ranura(bits)];
        if (!l.hay || l.bits != bits) l = {bits, ASencillo(ImpresionNumeros::LeidoSencillo(v), e_), true};
        return l.valor;
    }
    double Doble(double v) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        Leido<uint64_t, double>& l = dobles_[Ranura(bits ^ (bits >> 32))];
        if (!l.hay || l.bits != bits) l = {bits, ImpresionNumeros::LeidoDoble(v), true};
        return l.valor;
    }

private:
    template <class B, class V> struct Leido {
        B bits = 0;
        V valor = 0;
        bool hay = false;
    };
    static size_t Ranura(uint64_t bits) { return (bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24)) & 0xFF; }
    Etiqueta e_;
    std::array<Leido<uint32_t, float>, 256> sencillos_{};
    std::array<Leido<uint64_t, double>, 256> dobles_{};
};

// A record's fields as LeeCampos takes them back from that text.
struct LeeComoTexto {
    ComoLeidos leidos;
    void operator()(std::string_view, int16_t&) {}
    void operator()(std::string_view, int32_t&) {}
    void operator()(std::string_view, float& v) { v = leidos.Sencillo(v); }
    void Linea() {}
};

}  // namespace

int32_t Leecarba1(const ContextoTrabajo& c, std::vector<RegistroCargaBarra>& cargas) {
    cargas.clear();
    Etiqueta e{"Leecarba1"};
    const fs::path f = c.Ruta(CARBA);
    CargasLeidas& u = UltimasCargas(c);
    if (!u.aplazada.empty() && u.aplazada == f) {
        // Read once: its text is still to be written, the loads stay for it.
        cargas = std::move(u.cargas);
        u.cargas.clear();
        return static_cast<int32_t>(cargas.size()) - 1;
    }
    if (u.leida.Vigente(f)) {
        cargas = u.cargas;
        return static_cast<int32_t>(cargas.size()) - 1;
    }
    if (!u.leida.Ruta().empty()) u = {};  // the file changed since: the loads stand for nothing
    const std::optional<uint64_t> tamano = AlmacenTrabajo::Tamano(f);
    if (!tamano) return -1;
    AlmacenTrabajo::Vista bytes = VeBloque(f, 0, static_cast<size_t>(*tamano), e);
    if (u.aplazada.empty() && bytes.bytes == u.texto.Contenido()) {
        cargas = u.cargas;
        u.texto = {};
        if (!u.leida.Marca(f)) u = {};
        return static_cast<int32_t>(cargas.size()) - 1;
    }
    LectorCampos l(std::move(bytes), e);
    LeeCampos v(l, true);
    while (l.HayDatos()) {
        RegistroCargaBarra r;
        Recorre(v, r);
        if (v.Terminado()) break;
        if (TomaCarga(r)) cargas.push_back(r);
    }
    return static_cast<int32_t>(cargas.size()) - 1;
}

namespace {
struct TablaCargas {
    std::unique_ptr<ImpresionNumeros::TablaSencillos> sencillos =
        ImpresionNumeros::TablaSencillos::Crea(ImpresionNumeros::FormaSencillo::Fichero, ",", "");
};

// Lines of fields as ImpresionNumeros::Lineas prints them (at most 16 fields a
// line), each line built in a buffer of its own and added to the text whole;
// the singles' texts after their comma come from the run's table (the loads
// repeat a few angles, distances and zeros, the nodes' springs are zeros).
// The bench hall: the loads' text 6 M instructions less of 0.65 G, the copies'
// nodes, translations and displacements 2.4 M.
class LineasRapidas {
public:
    LineasRapidas(const ContextoTrabajo& c, size_t reserva) : sencillos_(*c.memoria->De<TablaCargas>().sencillos) {
        t_.reserve(reserva);
    }
    LineasRapidas& Entero(long long v) {
        *p_++ = ',';
        p_ = std::to_chars(p_, p_ + 24, v).ptr;
        return *this;
    }
    LineasRapidas& Numero(float v) {
        p_ = sencillos_.Imprime(p_, v);
        return *this;
    }
    LineasRapidas& Numero(double v) {
        *p_++ = ',';
        p_ = ImpresionNumeros::ImprimeDoble(p_, v);
        return *this;
    }
    LineasRapidas& FinLinea() {
        // Past the first field's comma.
        const char* inicio = p_ == linea_ ? linea_ : linea_ + 1;
        *p_++ = '\r';
        *p_++ = '\n';
        t_.append(inicio, static_cast<size_t>(p_ - inicio));
        p_ = linea_;
        return *this;
    }
    EscritorTexto Toma() && { return EscritorTexto::DeLineas(std::move(t_)); }

private:
    ImpresionNumeros::TablaSencillos& sencillos_;
    std::string t_;
    // A field: its comma and at most a double's room.
    char linea_[16 * (1 + ImpresionNumeros::kLargoDoble) + 2];
    char* p_ = linea_;
};

// A record's fields as EscribeCampos writes them, into those lines.
struct ImprimeLinea {
    LineasRapidas& w;
    void operator()(std::string_view, int16_t v) { w.Entero(v); }
    void operator()(std::string_view, int32_t v) { w.Entero(v); }
    void operator()(std::string_view, float v) { w.Numero(v); }
    void Linea() { w.FinLinea(); }
};

// The text of the loads as printed.
EscritorTexto TextoCargas(const ContextoTrabajo& c, const std::vector<RegistroCargaBarra>& impresas) {
    LineasRapidas w(c, impresas.size() * 64);
    ImprimeLinea v{w};
    for (const RegistroCargaBarra& q : impresas) Recorre(v, q);
    return std::move(w).Toma();
}
}  // namespace

void GrabaCarbaAplazada(ContextoTrabajo& c) {
    CargasLeidas& u = UltimasCargas(c);
    if (u.aplazada.empty() || u.aplazada != c.Ruta(CARBA)) return;
    const std::vector<RegistroCargaBarra> impresas = std::move(u.impresas);
    // Its loads went to the driver's reading: a later reader parses the text.
    u = {};
    GuardaTexto(c, CARBA, TextoCargas(c, impresas), {"GrabaCarba1Calculo"});
}

void GrabaCarba1Calculo(ContextoTrabajo& c, int32_t ultima, std::vector<RegistroCargaBarra>& cargas,
                        const std::vector<RegistroBarra>* barras, bool aplazaTexto) {
    // The loads as printed, and what Leecarba1 will take from their text, kept with it.
    std::vector<RegistroCargaBarra> impresas;
    impresas.reserve(static_cast<size_t>(std::max(ultima + 1, 0)));
    std::vector<RegistroCargaBarra> leidas;
    leidas.reserve(static_cast<size_t>(std::max(ultima + 1, 0)));
    LeeComoTexto comoLeida{ComoLeidos({"Leecarba1"})};
    for (int32_t i = 0; i <= ultima && i < static_cast<int32_t>(cargas.size()); ++i) {
        RegistroCargaBarra& q = cargas[i];
        if (q.EJE != 0) {
            q.ANGULOLOCAL = q.ANGULO;
        } else {
            // The bar's direction only: the project's bar itself when given (a copy holds two texts).
            double direccion = 0;
            if (barras && q.BARRA >= 0 && q.BARRA < static_cast<int>(barras->size())) {
                const RegistroBarra& b = (*barras)[q.BARRA];
                direccion = VECPORW::AnguloBarra(b.SENO, b.COSENO);
            } else {
                RegistroBarra leida;
                COMMESUP::Leebarra(c, q.BARRA, leida);
                direccion = VECPORW::AnguloBarra(leida.SENO, leida.COSENO);
            }
            q.ANGULOLOCAL = static_cast<float>(q.ANGULO - 90 + direccion);
        }
        if (q.TIPO == 0) q.DISTANCIA = q.LAP = 0;
        if (q.TIPO == 5) q.LAP = 0;
        if (q.INTENSIDAD == 0 && std::fabs(q.CX) + std::fabs(q.CY) + std::fabs(q.CZ) == 0) continue;
        if (q.HIPOTESIS > c.generales.H6) c.generales.H6 = q.HIPOTESIS;
        impresas.push_back(q);
        RegistroCargaBarra r = q;
        Recorre(comoLeida, r);
        if (TomaCarga(r)) leidas.push_back(r);
    }
    CargasLeidas& u = UltimasCargas(c);
    u = {};
    u.cargas = std::move(leidas);
    if (aplazaTexto) {
        u.aplazada = c.Ruta(CARBA);
        u.impresas = std::move(impresas);
        return;
    }
    u.texto = TextoCargas(c, impresas);
    GuardaTexto(c, CARBA, u.texto, {"GrabaCarba1Calculo"});
}

void LeeNUDCA1Calculo(const ContextoTrabajo& c, std::vector<RegistroCargasNudo>& nudos) {
    const size_t n1 = static_cast<size_t>(c.generales.Nudos());
    const Etiqueta e{"LeeNUDCA1Calculo"};
    // A copy without node loads has no file: its nodes carry none.
    std::optional<std::vector<RegistroCargasNudo>> leidas;
    if (n1 > 0) leidas = LeeCargasNudo(c, NUDCA, n1, e);
    nudos = leidas ? Completos(std::move(leidas), n1, e) : std::vector<RegistroCargasNudo>(n1);
}

void GRABANUDCA1Calculo(ContextoTrabajo& c, const std::vector<RegistroCargasNudo>& nudos) {
    int n1 = std::min<int>(c.generales.Nudos(), static_cast<int>(nudos.size()));
    std::string bytes;
    bytes.reserve(kLargoCargasNudo * n1);
    for (int n = 0; n < n1; ++n) {
        // Only a higher slot can raise H6: the others are not looked at.
        for (int j = 0; j < kRanurasHipotesis; ++j)
            if (j + 1 > c.generales.H6 && COMMESUP::ExisteCargaNudo(nudos[n], j)) c.generales.H6 = j + 1;
        AnadeBytesCargasNudo(bytes, nudos[n]);
    }
    fs::path f = c.Ruta(NUDCA);
    AlmacenTrabajo::Borra(f);
    if (!bytes.empty()) analisis_plano::GrabaEntero(f, std::move(bytes), {"GRABANUDCA1Calculo"});
}

void GrabaEsfuerzosTransversalesCalculo(ContextoTrabajo& c, const TablaEsfuerzosTransversales& t) {
    EscritorTexto w;
    int n0 = c.generales.Barras();
    // A load case whose table holds only zeros writes no line: only the others are gone through.
    std::vector<int> conValor;
    for (int j = 0; j < kRanurasHipotesis; ++j)
        if (std::any_of(t[j].begin(), t[j].end(), [](float v) { return v != 0; })) conValor.push_back(j);
    for (int b = 0; b < n0; ++b)
        for (int j : conValor) {
            if (t[j].size() < 3u * b + 3) continue;
            const float* x = &t[j][3 * b];
            if (std::fabs(x[0]) + std::fabs(x[1]) + std::fabs(x[2]) <= 0) continue;
            analisis_plano::MuestraProgreso(c, "Grabando esfuerzos transversales de la barra :" + std::to_string(b));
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

namespace {
// NUDOS.k of the first n1 nodes of t: number, x, y, restraint code, three springs.
void GrabaNudosCopia(const ContextoTrabajo& c, const TablasNudos& t, int n1, int k) {
    LineasRapidas w(c, static_cast<size_t>(std::max(n1, 0)) * 96);
    for (int n = 0; n < n1; ++n) {
        CompruebaIndice(3 * n + 2, static_cast<long long>(t.coordenadas.size()), {"Grabanudos1Calculo", n});
        w.Entero(n).Numero(t.coordenadas[3 * n]).Numero(t.coordenadas[3 * n + 1]).Numero(t.coordenadas[3 * n + 2]);
        w.Numero(t.muelles[n][0]).Numero(t.muelles[n][1]).Numero(t.muelles[n][5]).FinLinea();
    }
    GuardaTexto(c, NUDOSNumerado, std::move(w).Toma(), {"Grabanudos1Calculo"}, k);
}
}  // namespace

void Grabanudos1Calculo(const ContextoTrabajo& c, const TablasNudos& t, int k) {
    GrabaNudosCopia(c, t, c.generales.Nudos(), k);
}

TablasNudos NudosComoLeidos(ContextoTrabajo& c, const TablasNudos& t, int n1) {
    // Leenudos1Calculo on a fresh table: one node at least, every line read as
    // its printed text gives it back (doubles with 15 digits, singles with 7).
    TablasNudos r = TablasNudosVacias(n1);
    ComoLeidos leidos({"Leenudos1Calculo"});
    for (int n = 0; n < n1; ++n) {
        for (int i = 0; i < 3; ++i) r.coordenadas[3 * n + i] = leidos.Doble(t.coordenadas[3 * n + i]);
        r.muelles[n] = {leidos.Sencillo(t.muelles[n][0]), leidos.Sencillo(t.muelles[n][1]), 0, 0, 0,
                        leidos.Sencillo(t.muelles[n][5])};
    }
    c.generales.N1 = static_cast<float>(std::max(n1, 0));
    return r;
}

void Leenudos1Calculo(ContextoTrabajo& c, TablasNudos& t, int k) {
    if (k == -1) {
        // New tables of the frame's nodes (one at least): every reader of
        // them stops at N1 as read here.
        t = TablasNudosVacias(c.generales.Nudos());
        FERRISWIN::Leenudos1(c, t, kMaximoNudos);
        return;
    }
    if (t.muelles.empty()) t = TablasNudosVacias(1);
    FERRISWIN::LeeLineasNudosPlanos(c, NUDOSNumerado, k, t, kMaximoNudos, {"Leenudos1Calculo"});
}

void GrabaDesplazamientos1Calculo(const ContextoTrabajo& c, const TablaDesplazamientos& d, int k) {
    CompruebaIndice(k, kRanurasHipotesis, {"GrabaDesplazamientos1Calculo"});
    int n1 = c.generales.Nudos();
    LineasRapidas w(c, static_cast<size_t>(std::max(n1, 0)) * 48);
    const auto& fila = d[k];
    for (int n = 0; n < n1 && fila.size() >= 3u * n + 3; ++n)
        w.Entero(n).Numero(fila[3 * n]).Numero(fila[3 * n + 1]).Numero(fila[3 * n + 2]).FinLinea();
    GuardaTexto(c, DESPLAZ, std::move(w).Toma(), {"GrabaDesplazamientos1Calculo"}, k);
}

void LeeDesplazamiento1Calculo(ContextoTrabajo& c, TablaDesplazamientos& d, int k) {
    Etiqueta e{"LeeDesplazamiento1Calculo"};
    CompruebaIndice(k, kRanurasHipotesis, e);
    c.generales.N1 = 0;
    auto leido = AbreTexto(c, DESPLAZ, e, k);
    if (!leido) return;
    LectorCampos& l = *leido;
    try {
        // A line's four numbers at once.
        std::array<double, 4> v;
        const Etiqueta& ev = l.EtiquetaError();
        while (l.HayDatos()) {
            const size_t leidos = l.Numeros(v.data(), v.size());
            int16_t n = AEntero16(v[0], ev);
            for (size_t j = 1; j < leidos; ++j) ASencillo(v[j], ev);
            if (leidos < v.size()) return;  // a line cut short ends the file
            const float dx = static_cast<float>(v[1]), dy = static_cast<float>(v[2]), giro = static_cast<float>(v[3]);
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

bool CopiasDeFuego(const DatosGenerales& generales, const DatosFuego& fuego) {
    return fuego.FUEGO != 0 && generales.MODOCALCULO >= 1;
}

int AnadeCombinacionesFuego(const ContextoTrabajo& c, TablaCombinaciones& combi, int t7) {
    // Without room for the twins the driver refuses the run before any copy.
    if (t7 < 0 || 2 * t7 > kRanurasHipotesis || !CopiasDeFuego(c.generales, COMMESUP::LeeDatosFuego(c))) return t7;
    // The load cases as the user gave them (their use categories): read as in the first-order mode.
    SIMPLIF::TablaHipotesis hipotesis{};
    ContextoTrabajo lectura = c;
    lectura.generales.MODOCALCULO = 0;
    SIMPLIF::LEEHIPOTE(lectura, hipotesis);
    TablaCombinaciones fuego = combi;
    // Every load case: one without a coefficient in the combination is passed over.
    MENU1::CombinacionesFuego(t7, kRanurasHipotesis, hipotesis, fuego);
    for (int l = 0; l < t7; ++l)
        for (int h = 0; h < kRanurasHipotesis; ++h) combi.COEFICIENTES[h][t7 + l] = fuego.COEFICIENTES[h][l];
    return 2 * t7;
}

int CopiasCalculo(const ContextoTrabajo& c) {
    const int t7 = c.generales.T7;
    return t7 >= 0 && 2 * t7 <= kRanurasHipotesis && CopiasDeFuego(c.generales, COMMESUP::LeeDatosFuego(c)) ? 2 * t7 : t7;
}

std::string FicheroEsfuerzosIncendio(const ContextoTrabajo& c) { return c.Ruta(ESFUENumerado, -2).string(); }

bool TablaGemelasFuego(const ContextoTrabajo& c, const DatosFuego& fuego, int t7, TablaCombinaciones& tabla) {
    if (!CopiasDeFuego(c.generales, fuego)) return false;
    if (t7 < 0 || 2 * t7 > kRanurasHipotesis) throw ErrorMotor("TablaGemelasFuego", CodigoError::FueraDeRango, 0, t7);
    tabla = TablaCombinaciones{};
    for (int l = 0; l < t7; ++l) tabla.COEFICIENTES[t7 + l][l] = 1;
    return true;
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

void Tradpor2(ContextoTrabajo& c, int tipoCopia, NudosCopias* nudosCopias, CopiaEscrita* escrita) {
    COMMESUP::LEEDATOS1(c);
    DatosGenerales& d = c.generales;
    TablasNudos nudos;
    Leenudos1Calculo(c, nudos, -1);
    int n0 = d.Barras(), n1 = d.Nudos();

    TablaCombinaciones combi{};
    d.T7 = COMMESUP::Leecombi(c, combi);
    const int t7 = d.T7;
    // Second order also solves each combination's fire twin, when the run has them.
    const int copias = tipoCopia == 0 ? t7 : AnadeCombinacionesFuego(c, combi, t7);
    std::vector<RegistroCargasNudo> cargasNudo;
    COMMESUP::LeeNUDCA1(c, cargasNudo);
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

    // First order copies the project's loads as they are: only second order builds tables of its own.
    std::vector<RegistroCargaBarra> cargasCopia;
    std::vector<RegistroCargasNudo> nudosCombinados;
    TablaEsfuerzosTransversales transversalesCombinados;
    TablaCombinaciones combiCopia = combi;
    std::vector<RegistroCargasNudo>& nudosCopia = tipoCopia == 0 ? cargasNudo : nudosCombinados;
    const TablaEsfuerzosTransversales& transversalesCopia = tipoCopia == 0 ? transversales : transversalesCombinados;
    if (tipoCopia == 0) {
        cargasCopia.assign(cargas.begin(), cargas.begin() + (d.N7 + 1));
    } else {
        nudosCombinados = cargasNudo;
        transversalesCombinados = transversales;
        for (int l = 0; l < copias; ++l)
            for (int32_t i = 0; i <= d.N7; ++i) {
                float q = cargas[i].INTENSIDAD * coef(cargas[i].HIPOTESIS, l);
                if (q == 0) continue;
                RegistroCargaBarra r = cargas[i];
                r.INTENSIDAD = q;
                r.HIPOTESIS = static_cast<int16_t>(l + 1);
                cargasCopia.push_back(r);
            }
        // Σ_j value_j · coefficient(j, l) over the load cases in order. With finite
        // coefficients a zero value adds ±0 to a sum that starts at +0 and so is
        // never -0: it changes nothing and is left out (most nodes carry no load).
        bool finitos = true;
        for (int j = 0; j < kRanurasHipotesis; ++j)
            for (int l = 0; l < copias; ++l) finitos = finitos && std::isfinite(combi.COEFICIENTES[j][l]);
        std::vector<int> conValor;
        conValor.reserve(kRanurasHipotesis);
        auto combina = [&](auto valor, auto&& guarda) {
            conValor.clear();
            for (int j = 0; j < kRanurasHipotesis; ++j)
                if (!finitos || valor(j) != 0) conValor.push_back(j);
            for (int l = 0; l < copias; ++l) {
                double s = 0;
                for (int j : conValor) s += double(valor(j)) * combi.COEFICIENTES[j][l];
                guarda(l, static_cast<float>(s));
            }
        };
        for (int n = 0; n < n1; ++n)
            for (int comp = 0; comp < kComponentes; ++comp) {
                auto& destino = nudosCombinados[n].CARGAS[comp];
                destino.fill(0);
                combina([&](int j) { return cargasNudo[n].CARGAS[comp][j]; }, [&](int l, float v) { destino[l] = v; });
            }
        for (auto& fila : transversalesCombinados) fila.assign(fila.size(), 0.0f);
        for (size_t e = 0; e < 3u * n0; ++e)
            combina([&](int j) { return transversales[j][e]; }, [&](int l, float v) { transversalesCombinados[l][e] = v; });
        combiCopia = TablaCombinaciones{};
        for (int l = 0; l < kRanurasHipotesis; ++l) combiCopia.COEFICIENTES[l][l] = 1;
    }

    d.H6 = 1;
    const Etiqueta e{"Tradpor2"};
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c, BARRAS, n0, e);
    GrabaCarba1Calculo(c, static_cast<int32_t>(cargasCopia.size()) - 1, cargasCopia, &barras,
                       nudosCopias != nullptr || escrita != nullptr);
    GRABANUDCA1Calculo(c, nudosCopia);
    Grabacombi1Calculo(c, static_cast<int16_t>(t7), combiCopia);
    GrabaEsfuerzosTransversalesCalculo(c, transversalesCopia);
    FERRISWIN::GrabaTEMPER(c, temperatura);

    if (tipoCopia != 0) {
        AplicaImperfeccionesNudos(c, nudos);
        if (nudosCopias) {
            // Only the nodes the copies have (the table is sized for the largest frame).
            nudos.coordenadas.resize(3 * static_cast<size_t>(std::max(n1, 1)));
            nudos.muelles.resize(static_cast<size_t>(std::max(n1, 1)));
            nudosCopias->nudos = std::move(nudos);
            nudosCopias->cuantos = n1;
            nudosCopias->combinaciones = copias;
        } else {
            for (int l = 0; l < copias; ++l) Grabanudos1Calculo(c, nudos, l);
        }
    }
    d.N7 = static_cast<int32_t>(cargasCopia.size()) - 1;
    GrabaDatos1Calculo(c);
    if (escrita) {
        // NUDCA holds the records of the node loads whole: its reading gives them back bit for bit.
        escrita->hay = true;
        escrita->barras = std::move(barras);
        escrita->cargasNudo = std::move(nudosCopia);
    }
}


// ---------------------------------------------------------------- driver

namespace {

constexpr int kPasadasSegundoOrden = 50;

// The files of a copy's last pass, kept until the iteration ends. NUDOS.k and
// DESPNUD2.k are read by the copy's next pass: that pass takes the values their
// text gives back (ImpresionNumeros) without printing and reading it.
struct CopiaPendiente {
    bool hay = false, desplazada = false;  // BARRAS.k and ESFUE.k; DESPLAZ.k
    std::vector<analisis_plano::GeometriaBarra> geometria;
    std::vector<RegistroEsfuerzosBarra> esfuerzos;  // its own combination, a record a bar
    int hipotesis = 0;
    NudosCopias nudos;                // NUDOS.k: the nodes it is printed from
    std::vector<float> traslaciones;  // DESPNUD2.k: the displacements it is printed from (none: zeros)
    int nudosTraslaciones = 0;
    std::vector<double> compresiones;  // each bar's after the last pass, for the bending of the next
};

// The compression of each bar of copy k under its solution.
std::vector<double> Compresiones(const std::vector<RegistroBarra>& barras, const std::vector<VectorHipotesis>& solucion,
                                 int k, const std::vector<RegistroEsfuerzosBarra>& fijos) {
    std::vector<double> N(barras.size(), 0.0);
    for (size_t i = 0; i < barras.size() && i < fijos.size(); ++i) {
        const RegistroBarra& b = barras[i];
        if (b.ANULA != 0 || b.LONGITUD <= 0) continue;
        auto u = [&](int n, int d) { return double(solucion[3 * static_cast<size_t>(n) + d][k]); };
        const std::array<double, 6> ud{u(b.MENOR, 0), u(b.MENOR, 1), u(b.MENOR, 2), u(b.MAYOR, 0), u(b.MAYOR, 1), u(b.MAYOR, 2)};
        // The axial force alone: it does not depend on the bending factors.
        const RegistroEsfuerzosBarra r = ESFPORW::EsfuerzosExtremos(b, MATPORW::DaFactores(b), b.ARTICULACION, ud, fijos[i]);
        N[i] = ESFPORW::Compresion(r);
    }
    return N;
}

void GrabaCiclos(const ContextoTrabajo& c, int ciclos) {
    EscritorTexto w;
    w.Entero(ciclos).FinLinea();
    GuardaTexto(c, CICLOS, w, {"GestionSegundoOrden"});
}

int LeeCiclos(const ContextoTrabajo& c) {
    auto l = AbreTexto(c, CICLOS, {"NuevasCoordenadasNudos"});
    return l && l->HayDatos() ? l->Entero32() : 0;
}

// The translation of a node, sqrt(dx² + dy²), from its displacements (none: zeros).
double Traslacion(const std::vector<float>& d, int n) {
    const double dx = d.empty() ? 0 : d[3 * n], dy = d.empty() ? 0 : d[3 * n + 1];
    return std::sqrt(dx * dx + dy * dy);
}

// The translations of the previous pass of copy k as DESPNUD2.k gives them
// back (its lines printed from `d` for `escritos` nodes): node → translation.
std::vector<float> TraslacionesAnteriores(const std::vector<float>& d, int escritos, int n1) {
    std::vector<float> t(static_cast<size_t>(std::max(n1, 0)), 0.0f);
    const Etiqueta e{"NuevasCoordenadasNudos"};
    ComoLeidos leidos(e);
    for (int n = 0; n < escritos; ++n) {
        const float tr = ASencillo(leidos.Doble(Traslacion(d, n)), e);
        if (n < n1) t[n] = tr;
    }
    return t;
}

void GrabaTraslaciones(const ContextoTrabajo& c, int k, int n1, const std::vector<float>& d) {
    LineasRapidas w(c, static_cast<size_t>(std::max(n1, 0)) * 64);
    for (int n = 0; n < n1; ++n) {
        const double dx = d.empty() ? 0 : d[3 * n], dy = d.empty() ? 0 : d[3 * n + 1], giro = d.empty() ? 0 : d[3 * n + 2];
        w.Entero(n).Entero(k).Numero(float(dx)).Numero(float(dy)).Numero(float(giro)).Numero(Traslacion(d, n));
        w.FinLinea();
    }
    GuardaTexto(c, DESPNUD2, std::move(w).Toma(), {"NuevasCoordenadasNudos"}, k);
}

}  // namespace

// After the solution of copy k: new geometry model + imperfection + displacement,
// and whether no node translation changed by more than 0.1 % since the previous pass
// (the passes close on the fixed point by about 1/α_cr a pass: at α_cr = 1.5 a 1 %
// change still left the sway 2 % short).
// `modelo`: the project's nodes with their imperfections (files that no copy changes).
// The copy's DESPNUD2.k and NUDOS.k are left in `p`, written when the iteration ends.
bool NuevasCoordenadasNudos(ContextoTrabajo& c, int k, const std::vector<VectorHipotesis>& solucion,
                            TablaDesplazamientos& desplazamientos, const TablasNudos& modelo, CopiaPendiente& p) {
    GrabaCiclos(c, LeeCiclos(c) + 1);
    const int n1 = c.generales.Nudos();
    std::vector<float>& d = desplazamientos[k];
    d.assign(3 * static_cast<size_t>(n1), 0.0f);
    for (int e = 0; e < 3 * n1; ++e) d[e] = solucion[e][k];

    const std::vector<float> anteriores = TraslacionesAnteriores(p.traslaciones, p.nudosTraslaciones, n1);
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
    p.traslaciones = d;
    p.nudosTraslaciones = n1;

    TablasNudos& nudos = p.nudos.nudos;
    nudos.coordenadas.assign(modelo.coordenadas.begin(), modelo.coordenadas.begin() + 3 * static_cast<std::ptrdiff_t>(n1));
    nudos.muelles.assign(modelo.muelles.begin(), modelo.muelles.begin() + n1);
    for (int n = 0; n < n1; ++n) {
        nudos.coordenadas[3 * n] += d[3 * n];
        nudos.coordenadas[3 * n + 1] += d[3 * n + 1];
    }
    p.nudos.cuantos = n1;
    return error <= 0.1;
}

std::string GestionSegundoOrden(ContextoTrabajo& c) {
    // The copy is rebuilt from the project's general data below.
    COMMESUP::LEEDATOS1(c);
    GrabaCiclos(c, 0);
    // This driver hands both on to the end-force stage (ESFPORM2): what an
    // earlier pass of the run left there is not this pass's.
    c.memoria->De<EsfuerzosCopias>() = {};
    c.memoria->De<analisis_plano::BarrasCopias>() = {};
    // The bar-load copy's text is written again below with the self weight
    // (VECPORM): the first one is written only if the run stops before that.
    // What waits is written when the driver leaves, unless it was handed on.
    struct AlSalir {
        std::function<void()> graba;
        bool entregado = false;
        ~AlSalir() {
            if (entregado) return;
            try {
                graba();
            } catch (...) {
                // An error is on its way already: this one is not reported over it.
            }
        }
    };
    CopiaEscrita escrita;
    VECPORW::SalidaVectores s;
    VECPORW::EntradaVectores entrada;
    TablasNudos nudos;
    // In second order the combinations' copy replaces the first-order one in its
    // turn (the bench hall, 1.4 M instructions less of 0.83 G): each text waits until the
    // run stops before its replacement.
    AlSalir carbaAplazada{[&c] { GrabaCarbaAplazada(c); }};
    Tradpor2(c, 0, nullptr, &escrita);
    entrada = VECPORW::LeeEntradaVectores(c, &escrita);
    Leenudos1Calculo(c, nudos, -1);
    s = VECPORW::VECPORM(c, -1, entrada, nudos, true, true, nullptr, c.generales.MODOCALCULO > 0);
    if (!ECUPORW::ResuelveCopia(c, nudos, s.barras, s.vector, c.generales.HipotesisMaxima())) return "MENU";
    analisis_plano::GrabaCarnu1Todos(c, s.vector);
    Tradpor2::GrabaDatos1Calculo(c);
    // Second order writes the project's DESPNUDO again (ESFPOR2): the first-order
    // one is printed only if the chain stops before that (the bench hall, 3.4 M
    // instructions less of 0.83 G, 0.4 %).
    AlSalir despnudo{[&c] { ESFPORW::GrabaDesplazamientosAplazados(c); }};
    std::string siguiente = ESFPORW::ESFPOR(c, c.generales.MODOCALCULO > 0, &entrada.barrasProyecto);
    if (c.generales.MODOCALCULO <= 0) return siguiente;
    if (CopiasDeFuego(c.generales, COMMESUP::LeeDatosFuego(c)) && 2 * c.generales.T7 > kRanurasHipotesis) {
        analisis_plano::MuestraDatoErroneo(
            c, "La comprobaci\xA2n a fuego calcula cada combinaci\xA2n tambi\x82n en situaci\xA2n de incendio: caben " +
                   std::to_string(kRanurasHipotesis / 2) + " combinaciones como m\xA0ximo y la estructura tiene " +
                   std::to_string(c.generales.T7) + ".");
        return "MENU";
    }

    // The combinations' bar-load copy is written again below with each one's self
    // weight: its first text is written only if the run stops before that.
    NudosCopias iniciales;
    Tradpor2(c, -1, &iniciales, &escrita);
    TablasNudos modelo;
    try {
        entrada = VECPORW::LeeEntradaVectores(c, &escrita);
        entrada.bytesBarras = analisis_plano::BytesBarras(entrada.barrasProyecto);
        Leenudos1Calculo(c, modelo, -1);
        AplicaImperfeccionesNudos(c, modelo);
    } catch (...) {
        for (int l = 0; l < iniciales.combinaciones; ++l) GrabaNudosCopia(c, iniciales.nudos, iniciales.cuantos, l);
        throw;
    }
    // The combinations, then their fire twins when the run has them.
    const int t7 = iniciales.combinaciones, n1 = c.generales.Nudos();
    const int pasadas = c.generales.MODOCALCULO == 1 ? 1 : c.generales.MODOCALCULO == 2 ? kPasadasSegundoOrden : 0;

    // A copy's bars, fixed-end values, displacements, nodes and translations are
    // read by no later pass: each copy keeps them as its last pass left them,
    // and they are written (its bars and fixed-end values handed on) when the
    // iteration ends (or stops).
    std::vector<CopiaPendiente> pendientes(static_cast<size_t>(std::max({t7, iniciales.combinaciones, 0})));
    for (CopiaPendiente& p : pendientes) p.nudos = iniciales, p.nudosTraslaciones = n1;
    TablaDesplazamientos desplazamientos;
    // `entrega`: the copies' BARRAS.k and ESFUE.k go there, for the stages after, instead of to their files.
    struct Entrega {
        EsfuerzosCopias esfuerzos;
        analisis_plano::BarrasCopias barras;
        // What was handed on, written to the files after all.
        void Graba(const ContextoTrabajo& c) {
            for (int j = 0; j < static_cast<int>(esfuerzos.copias.size()); ++j) GrabaEsfuerzosCopia(c, j, esfuerzos.copias[j]);
            for (int j = 0; j < static_cast<int>(barras.copias.size()); ++j)
                if (barras.copias[j].hay)
                    analisis_plano::GrabaGeometriaBarras(c.Ruta(BARRASNumerado, j), barras.modelo, barras.copias[j].geometria,
                                                         {"M\xA2" "dulo GrababarraCalculo"});
        }
    };
    auto grabaPendientes = [&](Entrega* entrega = nullptr) {
        std::vector<RegistroEsfuerzosBarra> espacio;
        if (entrega) {
            entrega->esfuerzos.copias.resize(pendientes.size());
            entrega->barras.copias.resize(pendientes.size());
            entrega->barras.modelo = entrada.bytesBarras.empty() ? analisis_plano::BytesBarras(entrada.barrasProyecto)
                                                                 : entrada.bytesBarras;
        }
        for (int j = 0; j < static_cast<int>(pendientes.size()); ++j) {
            CopiaPendiente& p = pendientes[j];
            if (p.hay) {
                // A model that does not fit the bars fails as the file's writing would.
                if (entrega && entrega->barras.modelo.size() == kLargoRanuraBarra * p.geometria.size())
                    entrega->barras.copias[j] = {true, std::move(p.geometria)};
                else
                    VECPORW::GrabaBarrasCopia(c, j, entrada, p.geometria);
                if (entrega)
                    entrega->esfuerzos.copias[j] = {true, p.hipotesis, std::move(p.esfuerzos)};
                else
                    VECPORW::GrabaEsfuerzosCopia(c, j, p.esfuerzos, p.hipotesis, &espacio);
            }
            if (p.desplazada) GrabaDesplazamientos1Calculo(c, desplazamientos, j);
            if (j < t7) GrabaTraslaciones(c, j, p.nudosTraslaciones, p.traslaciones);
            if (j < iniciales.combinaciones || p.desplazada) GrabaNudosCopia(c, p.nudos.nudos, p.nudos.cuantos, j);
            p = {};
        }
    };
    std::vector<RegistroCargaBarra> pesoPropio;
    std::vector<char> convergida(static_cast<size_t>(std::max(t7, 0)), 0);
    bool convergido = false;
    // Copies on the same nodes (all of them in the first pass) share one factor of K.
    ECUPORW::FactorCompartido factor;
    // The bars of the last copy, handed to the next one (only their geometry is its own).
    std::vector<RegistroBarra> barrasCopia;
    try {
        for (int pasada = 0; pasada < pasadas && !convergido; ++pasada) {
            for (int j = 0; j < t7; ++j) {
                TablasNudos copia = NudosComoLeidos(c, pendientes[j].nudos.nudos, pendientes[j].nudos.cuantos);
                // The final load copy takes the self weight of the pass's last copy.
                CopiaPendiente& p = pendientes[j];
                // From the second pass on, the span loads of each compressed bar are held as a beam-column's
                // under its last compression, as its bending below.
                VECPORW::SalidaVectores sj = VECPORW::VECPORM(c, j, entrada, copia, false, j == t7 - 1, &barrasCopia, false,
                                                              p.compresiones.empty() ? nullptr : &p.compresiones);
                p.hay = true;
                p.geometria = analisis_plano::Geometrias(sj.barras);
                p.esfuerzos = std::move(sj.esfuerzos);
                p.hipotesis = sj.hipotesis;
                // From the second pass on, each compressed bar bends as a beam-column under its last compression.
                if (!ECUPORW::ResuelveCopia(c, copia, sj.barras, sj.vector, c.generales.HipotesisMaxima(), j, &factor,
                                            p.compresiones.empty() ? nullptr : &p.compresiones)) {
                    grabaPendientes();
                    GrabaCarbaAplazada(c);
                    return "MENU";
                }
                if (pasadas > 1) p.compresiones = Compresiones(sj.barras, sj.vector, j, p.esfuerzos);
                convergida[j] = NuevasCoordenadasNudos(c, j, sj.vector, desplazamientos, modelo, p);
                p.desplazada = true;
                pesoPropio = std::move(sj.pesoPropio);
                barrasCopia = std::move(sj.barras);
            }
            convergido = std::all_of(convergida.begin(), convergida.end(), [](char x) { return x != 0; });
        }
    } catch (...) {
        grabaPendientes();
        throw;
    }
    // The end-force stage follows only when the iteration settled (or had not to):
    // then the copies' BARRAS.k and ESFUE.k, read by that stage and the
    // reactions' alone, are handed on in memory.
    const bool siguen = convergido || c.generales.MODOCALCULO != 2;
    Entrega entrega;
    grabaPendientes(siguen ? &entrega : nullptr);
    factor = {};

    try {
        // The load copy: the combinations' loads and each one's own self weight.
        std::vector<RegistroCargaBarra> cargas = entrada.cargas;
        cargas.insert(cargas.end(), pesoPropio.begin(), pesoPropio.end());
        c.generales.N7 = static_cast<int32_t>(cargas.size()) - 1;
        GrabaCarba1Calculo(c, c.generales.N7, cargas, &entrada.barrasProyecto);
        // One load case a combination: the fire twins' forces go to a file of their own (ESFPOR2).
        c.generales.H6 = static_cast<float>(c.generales.T7);
        GrabaDatos1Calculo(c);
    } catch (...) {
        entrega.Graba(c);
        throw;
    }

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
    c.memoria->De<EsfuerzosCopias>() = std::move(entrega.esfuerzos);
    c.memoria->De<analisis_plano::BarrasCopias>() = std::move(entrega.barras);
    despnudo.entregado = true;
    return "ESFPORM2";
}

void GrabaEsfuerzosCopia(const ContextoTrabajo& c, int k, const EsfuerzosCopia& e) {
    if (e.hay) VECPORW::GrabaEsfuerzosCopia(c, k, e.propios, e.hipotesis);
}

}  // namespace motor::Tradpor2
