/*
 * Keeps the tables of spatial runs: nodes and envelope flags as text, node-load vectors and bar
 * end forces as binary records. Reading the nodes sets N1 in the shared general data, while the
 * node writer and the flag reader take their node and bar counts from there, so that data must be
 * current before they run. End forces are passed on to COMUNPOM, which knows the record layout.
 */
#include "engine/comun/COMUNMET.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/COMUNPOM.h"

#include <algorithm>

namespace motor::COMUNMET {

using enum FicheroTrabajo;

void Leenudos1Doravex(ContextoTrabajo& c, TablasNudos& t, int k) {
    Etiqueta e{"Leenudos1Doravex"};
    // Set before opening, so a missing file leaves a frame without nodes.
    c.generales.N1 = 0;
    auto abierto = AbreTexto(c, NUDOS, e, k);
    if (!abierto) return;
    // Node numbers are 16-bit, so the tables grow a bounded number of times.
    for (;;) {
        // Each pass works on a fresh copy of the opened reader and so starts again from the first
        // node.
        LectorCampos l = *abierto;
        c.generales.N1 = 0;
        bool crecio = false;
        try {
            while (l.HayDatos()) {
                int16_t n = l.Entero16();
                // Braces fix the order of the four reads from left to right. The whole node is
                // read before anything is stored, so one cut short by the end leaves no trace.
                std::array<double, 4> xyz{l.Doble(), l.Doble(), l.Doble(), l.Doble()};
                std::array<float, 6> muelle{};
                for (float& m : muelle) m = l.Sencillo();
                if (n < 0) throw ErrorMotor("Leenudos1Doravex", CodigoError::FueraDeRango, 0, n);
                // Coordinates lie flat, four per node: node 5 takes elements 20 to 23.
                if (4 * static_cast<size_t>(n) + 3 >= t.coordenadas.size() || static_cast<size_t>(n) >= t.muelles.size()) {
                    // Grown at least twofold: a file read node by node is read again a few times, not once per node.
                    const size_t nudos = std::max(static_cast<size_t>(n) + 1, 2 * t.muelles.size());
                    // Clearing loses the nodes stored so far, hence the new pass. Tables for 10
                    // nodes that meet node 10 grow to max(11, 20) = 20.
                    t.coordenadas.assign(4 * nudos, 0.0);
                    t.muelles.assign(nudos, {});
                    crecio = true;
                    break;
                }
                for (int i = 0; i < 4; ++i) t.coordenadas[4 * n + i] = xyz[i];
                t.muelles[n] = muelle;
                // The highest number plus one, not a count: nodes 0, 1 and 7 give 8.
                if (n + 1 > c.generales.N1) c.generales.N1 = static_cast<float>(n + 1);
            }
        } catch (const ErrorMotor& x) {
            // Running out of data inside a node ends the read quietly; other errors go on to the
            // caller.
            if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
        }
        if (!crecio) return;
    }
}

void Grabanudos1Doravex(const ContextoTrabajo& c, const TablasNudos& t, int k) {
    EscritorTexto w;
    for (int n = 0; n < c.generales.Nudos(); ++n) {
        Etiqueta e{"Grabanudos1Doravex", n};
        // The text is saved only after the loop, so a table that is too short raises the error
        // before the file is touched.
        CompruebaIndice(4 * n + 3, static_cast<long long>(t.coordenadas.size()), e);
        CompruebaIndice(n, static_cast<long long>(t.muelles.size()), e);
        w.Entero(n);
        for (int i = 0; i < 4; ++i) w.Numero(t.coordenadas[4 * n + i]);
        for (float m : t.muelles[n]) w.Numero(m);
        w.FinLinea();
    }
    GuardaTexto(c, NUDOS, w, {"Grabanudos1Doravex"}, k);
}

int LeeBarraEnvolventesDoravex(const ContextoTrabajo& c, std::vector<int16_t>& marcas, int ultima) {
    auto l = AbreTexto(c, BARRA2, {"LeeBarraEnvolventesDoravex"});
    if (!l) return ultima;
    int n0 = c.generales.Barras();
    // Grows only. Flags past the end of a short file keep their earlier values.
    if (marcas.size() < static_cast<size_t>(n0)) marcas.resize(static_cast<size_t>(n0));
    for (int b = 0; b < n0 && l->HayDatos(); ++b) {
        marcas[b] = l->Entero16();
        // Flags 0, 1, 0, 1, 0 return 3.
        if (marcas[b] != 0) ultima = b;
    }
    return ultima;
}

// The record position in 64 bits: records above 798 lie beyond 16-bit arithmetic.
void LeeCarnu2(const ContextoTrabajo& c, int32_t registro, VectorHipotesis& v) {
    Etiqueta e{"LeeCarnu2", registro};
    LeeReales(c.Ruta(CARNU2), posicion::Vector(registro, 0, e), v, e);
}

void GrabaCarnu2(const ContextoTrabajo& c, int32_t registro, const VectorHipotesis& v) {
    Etiqueta e{"GrabaCarnu2", registro};
    GrabaReales(c.Ruta(CARNU2), posicion::Vector(registro, 0, e), v, e);
}

// The label passed along makes an error name this method and record rather than the shared reader.
void LeeEsfue1Doravex(const ContextoTrabajo& c, int32_t r, RegistroEsfuerzosBarra& x) {
    COMUNPOM::LeeEsfuerzos(c.Ruta(ESFUE1), r, x, {"LeeEsfue1Doravex", r});
}
void GrabaEsfue1Doravex(const ContextoTrabajo& c, int32_t r, const RegistroEsfuerzosBarra& x) {
    COMUNPOM::GrabaEsfuerzos(c.Ruta(ESFUE1), r, x, {"GrabaEsfue1Doravex", r});
}
void LeeEsfue2Doravex(const ContextoTrabajo& c, int32_t r, RegistroEsfuerzosBarra& x) {
    COMUNPOM::LeeEsfuerzos(c.Ruta(ESFUE2), r, x, {"LeeEsfue2Doravex", r});
}
void GrabaEsfue2Doravex(const ContextoTrabajo& c, int32_t r, const RegistroEsfuerzosBarra& x) {
    COMUNPOM::GrabaEsfuerzos(c.Ruta(ESFUE2), r, x, {"GrabaEsfue2Doravex ", r});
}

}  // namespace motor::COMUNMET
