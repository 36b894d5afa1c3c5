#include "tools/ImportaEstructuraDXF.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/geometria/Geometria.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"

namespace {

std::string SinBlancosIniciales(const std::string& s)
{
    const std::size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : s.substr(i);
}

// The C library's reading of a value: its leading number, 0 when none.
double Valor(const std::string& s) { return PrefijoNumero(s).value_or(0.0); }

// Bar ends of the drawing: the class shown as "Viga" and series 12.
constexpr int ClaseViga = 2;
constexpr int SerieImportada = 12;

// Points filed by cells larger than the tolerance, so that every point within
// it lies in the cell of the point looked for or in one of its neighbours.
class TRejillaPuntos {
public:
    explicit TRejillaPuntos(double lado = 0.01) : lado_(lado) {}
    void Anade(const TPunto& p, int i) { celdas_[Clave(Celda(p.X), Celda(p.Y), Celda(p.Z))].push_back(i); }
    // Calls f with the index of every point filed near p.
    template <class F>
    void Recorre(const TPunto& p, F&& f) const
    {
        const long long x = Celda(p.X), y = Celda(p.Y), z = Celda(p.Z);
        for (long long i = x - 1; i <= x + 1; ++i)
            for (long long j = y - 1; j <= y + 1; ++j)
                for (long long k = z - 1; k <= z + 1; ++k)
                    if (const auto c = celdas_.find(Clave(i, j, k)); c != celdas_.end())
                        for (int n : c->second) f(n);
    }

private:
    double lado_;
    long long Celda(double v) const { return static_cast<long long>(std::floor(v / lado_)); }
    static std::tuple<long long, long long, long long> Clave(long long i, long long j, long long k) { return {i, j, k}; }
    std::map<std::tuple<long long, long long, long long>, std::vector<int>> celdas_;
};

}  // namespace

bool LeeLineasDXF(const std::string& fichero, std::vector<TLineaDXF>& lineas, TLecturaDXF* lectura)
{
    lineas.clear();
    std::string bytes;
    {
        std::ifstream f(fichero, std::ios::binary);
        if (!f) return false;
        bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (f.bad()) return false;
    }
    TLecturaDXF propia;
    TLecturaDXF& l = lectura ? *lectura : propia;
    l = TLecturaDXF();
    l.clase = cad::ClaseFicheroDXF(bytes);
    if (l.clase != cad::ClaseDXF::Texto) return false;
    l.cortado = !cad::TerminaEnEOF(bytes);
    std::vector<std::string> texto;
    for (std::size_t p = 0; p < bytes.size();) {
        std::size_t fin = bytes.find('\n', p);
        if (fin == std::string::npos) fin = bytes.size();
        std::string linea = bytes.substr(p, fin - p);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        texto.push_back(std::move(linea));
        p = fin + 1;
    }
    std::size_t i = 0;
    while (i < texto.size() && texto[i] != "ENTITIES") ++i;
    bool recoge = false;
    // Pairs of a group code line and a value line after the section's name.
    for (++i; i + 1 < texto.size(); i += 2) {
        const std::string codigo = SinBlancosIniciales(texto[i]);
        const std::string valor = SinBlancosIniciales(texto[i + 1]);
        if (valor == "ENDSEC") break;
        if (codigo == "0") {
            recoge = valor == "LINE";
            if (recoge) lineas.emplace_back();
            else if (!cad::EsRegistroDeEstructura(valor)) l.omitidos.Anade(valor);
            continue;
        }
        if (!recoge) continue;
        TLineaDXF& linea = lineas.back();
        // The drawing's Y goes to the model's Z and its Z to the model's Y.
        switch (TextoAEntero(codigo)) {
            case 10: linea.P1.X = Valor(valor); break;
            case 20: linea.P1.Z = Valor(valor); break;
            case 30: linea.P1.Y = Valor(valor); break;
            case 11: linea.P2.X = Valor(valor); break;
            case 21: linea.P2.Z = Valor(valor); break;
            case 31: linea.P2.Y = Valor(valor); break;
            default: break;
        }
    }
    return true;
}

bool PuntoPrecede(const TPunto& P, const TPunto& Q)
{
    if (Q.Y != P.Y) return Q.Y < P.Y;
    if (Q.Z != P.Z) return Q.Z < P.Z;
    return Q.X < P.X;
}

int ImportaEstructuraDXF(const std::string& nombre, TTodaLaEstructura& s, std::string* motivo)
{
    std::string ruta = nombre;
    // Folders may hold dots: only the file's own name decides.
    const std::size_t barra = ruta.find_last_of('/');
    if (ruta.find('.', barra == std::string::npos ? 0 : barra + 1) == std::string::npos) ruta += ".dxf";
    std::vector<TLineaDXF> lineas;
    TLecturaDXF lectura;
    if (!LeeLineasDXF(ruta, lineas, &lectura)) {
        if (motivo) *motivo = cad::TextoClase(lectura.clase);
        return -1;
    }

    bool plana = std::all_of(lineas.begin(), lineas.end(),
                             [](const TLineaDXF& l) { return l.P1.Y == 0 && l.P2.Y == 0; });
    // A flat drawing lies in the model's X-Y plane: its Y is the model's Y.
    if (plana)
        for (TLineaDXF& l : lineas) {
            l.P1 = TPunto::Con(l.P1.X, l.P1.Z, 0);
            l.P2 = TPunto::Con(l.P2.X, l.P2.Z, 0);
        }
    // Each bar runs from its lower end to its higher one.
    for (TLineaDXF& l : lineas)
        if (PuntoPrecede(l.P1, l.P2)) std::swap(l.P1, l.P2);
    // A line whose two ends fall on one node gives no bar (a bar of no length
    // has no stiffness) and no node of its own: it is counted and said.
    std::size_t sinNudos = std::erase_if(
        lineas, [](const TLineaDXF& l) { return DistanciaEntrePuntos(l.P1, l.P2) <= ToleranciaNudosDXF; });

    std::vector<TPunto> nudos;
    {
        TRejillaPuntos previos;
        for (const TLineaDXF& l : lineas)
            for (const TPunto* p : {&l.P1, &l.P2}) {
                bool existe = false;
                previos.Recorre(*p, [&](int i) {
                    if (DistanciaEntrePuntos(nudos[static_cast<std::size_t>(i)], *p) <= ToleranciaNudosDXF) existe = true;
                });
                if (existe) continue;
                previos.Anade(*p, static_cast<int>(nudos.size()));
                nudos.push_back(*p);
            }
    }
    std::stable_sort(nudos.begin(), nudos.end(), [](const TPunto& a, const TPunto& b) { return PuntoPrecede(b, a); });
    const bool todosEnY0 = std::all_of(nudos.begin(), nudos.end(), [](const TPunto& n) { return n.Y == 0; });
    if (todosEnY0) plana = true;

    TRejillaPuntos ordenados;
    for (std::size_t i = 0; i < nudos.size(); ++i) ordenados.Anade(nudos[i], static_cast<int>(i));
    // The nearest node of an end (one lies within the tolerance); among equal distances the last one.
    const auto masCercano = [&](const TPunto& p) {
        int k = -1;
        float mejor = 0;
        ordenados.Recorre(p, [&](int i) {
            const float d = DistanciaEntrePuntos(nudos[static_cast<std::size_t>(i)], p);
            if (k < 0 || d < mejor || (d == mejor && i > k)) {
                k = i;
                mejor = d;
            }
        });
        return k;
    };

    s.Inicializa();
    std::vector<TNudo*> creados;
    creados.reserve(nudos.size());
    for (std::size_t i = 0; i < nudos.size(); ++i) {
        TNudo plantilla;
        plantilla.NUMERO = static_cast<int>(i);
        TNudo* n = s.AnadeNudo(&plantilla);
        creados.push_back(n);
        const TPunto& p = nudos[i];
        n->X = p.X;
        n->Y = todosEnY0 ? p.Z : p.Y;
        n->Z = todosEnY0 ? p.Y : p.Z;
        n->TIPOCOACCION = 0;
    }
    int numero = 0;
    std::set<std::pair<int, int>> unidos;  // the two ends of one line
    for (const TLineaDXF& l : lineas) {
        const int ka = masCercano(l.P1), kb = masCercano(l.P2);
        TNudo* a = ka < 0 ? nullptr : creados[static_cast<std::size_t>(ka)];
        TNudo* b = kb < 0 ? nullptr : creados[static_cast<std::size_t>(kb)];
        if (!a || !b || a == b) {
            ++sinNudos;
            continue;
        }
        unidos.insert({std::min(ka, kb), std::max(ka, kb)});
        TBarra plantilla;
        plantilla.NUMERO = numero++;
        TBarra* barra = s.AnadeBarra(&plantilla);
        barra->NudoI = a;
        barra->NudoJ = b;
        barra->ARTICULACION = 0;
        barra->GRUPO = 0;
        barra->CLASE = ClaseViga;
        barra->TIPO = SerieImportada;
        barra->BETA = 0;
    }

    // Nodes nearer than 0.1 m that no line joins may be meant as one: each
    // pair is named, so that the user finds it.
    std::vector<std::pair<int, int>> cercanos;
    {
        TRejillaPuntos rejilla(DistanciaExtremosCercanosDXF);
        for (std::size_t i = 0; i < nudos.size(); ++i) rejilla.Anade(nudos[i], static_cast<int>(i));
        for (std::size_t i = 0; i < nudos.size(); ++i)
            rejilla.Recorre(nudos[i], [&](int j) {
                if (j <= static_cast<int>(i) || unidos.count({static_cast<int>(i), j})) return;
                if (DistanciaEntrePuntos(nudos[i], nudos[static_cast<std::size_t>(j)]) < DistanciaExtremosCercanosDXF)
                    cercanos.emplace_back(static_cast<int>(i), j);
            });
    }
    std::sort(cercanos.begin(), cercanos.end());
    std::vector<std::string> notas;
    if (lectura.cortado) notas.push_back(cad::TEXTO_CORTADO);
    if (sinNudos > 0)
        notas.push_back("Error asignando nudos: " +
                        (sinNudos == 1 ? std::string("1 línea tiene sus dos extremos en un mismo nudo y no se ha importado")
                                       : std::to_string(sinNudos) +
                                             " líneas tienen sus dos extremos en un mismo nudo y no se han importado"));
    if (!lectura.omitidos.Vacio()) notas.push_back(cad::TextoOmitidos(lectura.omitidos));
    if (!cercanos.empty()) {
        const std::size_t n = cercanos.size();
        std::string nota = std::to_string(n) +
                           (n == 1 ? " par de extremos de líneas queda" : " pares de extremos de líneas quedan") +
                           " a menos de 0,1 m sin unirse: pueden ser un mismo nudo";
        const auto Nudo = [&](int k) {
            const TNudo& x = *creados[static_cast<std::size_t>(k)];
            const auto c = [](double v) { return plataforma::FormateaNumeroUsuario("0.####", v); };
            return std::to_string(k) + " (" + c(x.X) + "; " + c(x.Y) + "; " + c(x.Z) + ")";
        };
        constexpr std::size_t kNombrados = 10;
        for (std::size_t k = 0; k < n && k < kNombrados; ++k) {
            const auto [a, b] = cercanos[k];
            const double d = DistanciaEntrePuntos(nudos[static_cast<std::size_t>(a)], nudos[static_cast<std::size_t>(b)]);
            nota += "\n  nudos " + Nudo(a) + " y " + Nudo(b) + ", a " + plataforma::FormateaNumeroUsuario("0.####", d) + " m";
        }
        if (n > kNombrados) nota += "\n  … y " + std::to_string(n - kNombrados) + " más";
        notas.push_back(nota);
    }
    if (!notas.empty()) {
        std::string texto = "En el fichero " + ruta + ":";
        for (const std::string& n : notas) texto += "\n" + n;
        plataforma::Notificacion().Muestra("Importar DXF", texto, plataforma::TipoMensaje::Aviso);
    }
    return plana ? 1 : 0;
}
