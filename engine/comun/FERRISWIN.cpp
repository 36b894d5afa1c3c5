/*
 * Reads and writes the text and binary work files of a plane frame, moving values between them and
 * tables that the caller holds. Two functions also change the general data: the node reader sets
 * N1 from what it finds, and GrabaTEMPER can raise H6. In the node, imperfection and
 * transverse-effort readers, data that end in the middle of a line end the reading without an
 * error, and the lines before it count.
 */
#include "engine/comun/FERRISWIN.h"

#include "engine/trabajo/AccesoTrabajo.h"

#include <algorithm>
#include <array>

namespace motor::FERRISWIN {

using enum FicheroTrabajo;

// When AbreTexto returns nothing, `t` keeps the values it came with.
void LeeTEMPER(const ContextoTrabajo& c, RegistroTemperatura& t) {
    auto l = AbreTexto(c, TEMPER, {"LeeTEMPER"});
    if (!l) return;
    LeeCampos v(*l, true);
    v("VALOR", t.VALOR);
    v("HIPOTESIS", t.HIPOTESIS);
}

void GrabaTEMPER(ContextoTrabajo& c, const RegistroTemperatura& t) {
    EscritorTexto w;
    w.Numero(t.VALOR).Entero(t.HIPOTESIS).FinLinea();
    GuardaTexto(c, TEMPER, w, {"GrabaTEMPER"});
    // H6 can only grow here: clearing a temperature writes the file but leaves H6 as it is.
    if (t.VALOR != 0 && t.HIPOTESIS > c.generales.H6) c.generales.H6 = t.HIPOTESIS;
}

void LeeLineasNudosPlanos(ContextoTrabajo& c, FicheroTrabajo f, int k, TablasNudos& t, int tope, Etiqueta e) {
    auto l = AbreTexto(c, f, e, k);
    // Set before the file is known to be open, so a missing one leaves N1 at 0.
    c.generales.N1 = 0;
    if (!l) return;
    try {
        // A line's seven numbers.
        std::array<double, 7> v;
        const Etiqueta& ev = l->EtiquetaError();
        while (l->HayDatos()) {
            size_t leidos = 0;
            while (leidos < v.size() && l->HayDatos()) v[leidos++] = l->Numero();
            // The conversions come before the test for a short line, so a number they refuse is an
            // error even there; the results for the springs are dropped and made again below.
            int16_t n = AEntero16(v[0], ev);
            for (size_t j = 4; j < leidos; ++j) ASencillo(v[j], ev);
            if (leidos < v.size()) return;  // a line cut short ends the file
            const double x = v[1], y = v[2], codigo = v[3];
            const float kx = static_cast<float>(v[4]), ky = static_cast<float>(v[5]), kmz = static_cast<float>(v[6]);
            // Node 7 with 4 nodes in the tables grows them to 24 coordinates and 8 rows of
            // springs. A negative node, or one past the tables and not below `tope`, skips this
            // and fails the index checks.
            if (n >= 0 && n < tope && static_cast<size_t>(n) >= t.muelles.size()) {
                t.coordenadas.resize(std::max(t.coordenadas.size(), 3 * (static_cast<size_t>(n) + 1)), 0.0);
                t.muelles.resize(static_cast<size_t>(n) + 1);
            }
            CompruebaIndice(3 * n + 2, static_cast<long long>(t.coordenadas.size()), {e.modulo, n});
            CompruebaIndice(n, static_cast<long long>(t.muelles.size()), {e.modulo, n});
            t.coordenadas[3 * n] = x;
            t.coordenadas[3 * n + 1] = y;
            t.coordenadas[3 * n + 2] = codigo;
            // Places 0, 1 and 5 of the six are the plane springs x, y and mz; the others keep what
            // they had.
            t.muelles[n][0] = kx;
            t.muelles[n][1] = ky;
            t.muelles[n][5] = kmz;
            if (n + 1 > c.generales.N1) c.generales.N1 = static_cast<float>(n + 1);
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;  // a line cut short ends the file
    }
}

void Leenudos1(ContextoTrabajo& c, TablasNudos& t, int tope) {
    LeeLineasNudosPlanos(c, NUDOS1, 0, t, tope, {"Leenudos1"});
}

TablasNudos LeeNudosPlanos(ContextoTrabajo& c, int tope) {
    // Taken before Leenudos1 runs, which sets N1 to 0 before it counts again.
    const size_t n1 = static_cast<size_t>(c.generales.Nudos());
    TablasNudos t;
    t.coordenadas.assign(3 * n1, 0.0);
    t.muelles.assign(n1, {});
    Leenudos1(c, t, tope);
    return t;
}

void Grabanudos1(const ContextoTrabajo& c, const TablasNudos& t) {
    EscritorTexto w;
    // Writes the fields in the order in which LeeLineasNudosPlanos takes them: the two have to
    // change together.
    for (int n = 0; n < c.generales.Nudos(); ++n) {
        Etiqueta e{"Grabanudos1", n};
        CompruebaIndice(3 * n + 2, static_cast<long long>(t.coordenadas.size()), e);
        CompruebaIndice(n, static_cast<long long>(t.muelles.size()), e);
        w.Entero(n).Numero(t.coordenadas[3 * n]).Numero(t.coordenadas[3 * n + 1]).Numero(t.coordenadas[3 * n + 2]);
        w.Numero(t.muelles[n][0]).Numero(t.muelles[n][1]).Numero(t.muelles[n][5]).FinLinea();
    }
    GuardaTexto(c, NUDOS1, w, {"Grabanudos1"});
}

void LeeImperfeccionesNudos(const ContextoTrabajo& c, std::vector<ImperfeccionNudo>& t) {
    int n1 = c.generales.Nudos();
    // One entry more than there are nodes; the last keeps its default values, as lines for a node
    // from N1 up are passed over.
    t.assign(static_cast<size_t>(n1) + 1, {});
    for (int n = 0; n <= n1; ++n) t[n].NUDO = static_cast<int16_t>(n);
    auto l = AbreTexto(c, DEFECNU, {"LeeImperfeccionesNudos"});
    if (!l) return;
    try {
        while (l->HayDatos()) {
            ImperfeccionNudo r;
            r.NUDO = l->Entero16();
            r.DX = l->Sencillo();
            r.DY = l->Sencillo();
            r.DZ = l->Sencillo();
            // Stored once its four values are in, so a line cut short changes nothing.
            if (r.NUDO >= 0 && r.NUDO < n1) t[r.NUDO] = r;
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
    }
}

void GrabaImperfeccionesNudos(const ContextoTrabajo& c, int cuantas, const std::vector<ImperfeccionNudo>& t) {
    EscritorTexto w;
    for (int k = 0; k < cuantas && static_cast<size_t>(k) < t.size(); ++k)
        w.Entero(t[k].NUDO).Numero(t[k].DX).Numero(t[k].DY).Numero(t[k].DZ).FinLinea();
    GuardaTexto(c, DEFECNU, w, {"GrabaImperfeccionesNudos"});
}

void LeeCarnu1(const ContextoTrabajo& c, int32_t registro, VectorHipotesis& v) {
    Etiqueta e{"LeeCarnu1", registro};
    // Slot 40 would be load case 41, which does not exist.
    LeeReales(c.Ruta(CARNU1), posicion::Vector(registro, 0, e), std::span<float>(v.data(), kHipotesis), e);
}

void GrabaCarnu1(const ContextoTrabajo& c, int32_t registro, const VectorHipotesis& v) {
    Etiqueta e{"GrabaCarnu1", registro};
    GrabaReales(c.Ruta(CARNU1), posicion::Vector(registro, 0, e), v, e);
}

void GrabaESFTRNPG(const ContextoTrabajo& c, const TablaEsfuerzosTransversales& t) {
    std::string etiqueta = "P\xA2rtico" + c.extension;
    int n0 = c.generales.Barras();
    EscritorTexto w;
    for (int b = 0; b < n0; ++b)
        for (int s = 0; s < kRanurasHipotesis; ++s) {
            CompruebaIndice(3 * b + 2, static_cast<long long>(t[s].size()), {etiqueta, b});
            const float* x = &t[s][3 * b];
            // Rows of three zeros are left out, so a reader has to start from a zeroed table to
            // get the same values back.
            if (x[0] == 0 && x[1] == 0 && x[2] == 0) continue;
            w.Entero(b).Entero(s + 1).Numero(x[0]).Numero(x[1]).Numero(x[2]).FinLinea();
        }
    GuardaTexto(c, ESFTRNPG, w, {etiqueta});
}

void LeeEsfuerzosTransversales(LectorCampos& l, const Etiqueta& e, TablaEsfuerzosTransversales& t) {
    try {
        while (l.HayDatos()) {
            int16_t b = l.Entero16(), h = l.Entero16();
            float a = l.Sencillo(), m1 = l.Sencillo(), m2 = l.Sencillo();
            // The line has been read whole by now, so skipping it leaves the reading at the next
            // one. Load case h goes to slot h - 1, the reverse of the writer's s + 1.
            if (h <= 0) continue;
            CompruebaIndice(h - 1, kRanurasHipotesis, {e.modulo, b});
            CompruebaIndice(3 * b + 2, static_cast<long long>(t[h - 1].size()), {e.modulo, b});
            CompruebaIndice(b, 32768, {e.modulo, b});
            t[h - 1][3 * b] = a;
            t[h - 1][3 * b + 1] = m1;
            t[h - 1][3 * b + 2] = m2;
        }
    } catch (const ErrorMotor& x) {
        if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
    }
}

void LEEESFTRNPG(const ContextoTrabajo& c, TablaEsfuerzosTransversales& t) {
    Etiqueta e{"LEEESFTRNPG"};
    if (auto l = AbreTexto(c, ESFTRNPG, e)) LeeEsfuerzosTransversales(*l, e, t);
}

}  // namespace motor::FERRISWIN
