/*
 * Moves the small text work files of a frame between disk and the caller's tables. A reader opens
 * its file with AbreTexto and, when there is none, leaves the caller's values or sets defaults
 * instead of failing, so callers should fill their records first. Records go through Recorre in
 * both directions, and the other files are read and written value by value in a fixed order.
 * Writers build the whole text in memory and hand it to GuardaTexto in one call.
 */
#include "engine/comun/SIMPLIF.h"

#include "engine/trabajo/AccesoTrabajo.h"

#include <limits>

namespace motor::SIMPLIF {

using enum FicheroTrabajo;

namespace {
// A record of one text work file: read when the file exists, written whole.
template <class R> bool LeeUno(const ContextoTrabajo& c, FicheroTrabajo f, R& r, std::string_view etiqueta) {
    auto l = AbreTexto(c, f, {etiqueta});
    // False leaves r as the caller filled it; the readers below drop this result, so their callers
    // cannot tell a missing file from one that was read.
    if (!l) return false;
    LeeCampos v(*l, true);
    Recorre(v, r);
    return true;
}
template <class R> void GrabaUno(const ContextoTrabajo& c, FicheroTrabajo f, const R& r, std::string_view etiqueta) {
    EscritorTexto t;
    EscribeCampos v(t, false);
    Recorre(v, r);
    GuardaTexto(c, f, t, {etiqueta});
}
}  // namespace

// ---------------------------------------------------------------- load cases

void LEEHIPOTE(const ContextoTrabajo& c, TablaHipotesis& t) {
    // In this mode the HIPOTE file is not opened, and only VALOR changes in the table.
    if (c.generales.MODOCALCULO != 0) {
        // In second order every combination is calculated as a load case.
        for (auto& h : t) h.VALOR = 0;
        // The bound keeps k inside the table when T7 is larger than kHipotesis; T7 = 6 switches on
        // cases 1 to 6.
        for (int k = 1; k <= std::min<int>(c.generales.T7, kHipotesis); ++k) t[k].VALOR = 1;
    } else if (auto l = AbreTexto(c, HIPOTE, {"LEEHIPOTE"})) {
        LeeCampos v(*l, true);
        // A short file leaves the remaining entries as they came in.
        for (int k = 1; k <= kHipotesis && !v.Terminado(); ++k) Recorre(v, t[k]);
    } else {
        // Without a file, cases 1 to 4 are on and the rest off.
        for (int k = 1; k <= kHipotesis; ++k) t[k].VALOR = k <= 4 ? 1 : 0;
    }
    // Case 1 stays on whichever branch ran, even with T7 = 0 or a file that switches it off.
    t[1].VALOR = 1;
}

void GrabaHipote(const ContextoTrabajo& c, const TablaHipotesis& t) {
    EscritorTexto w;
    EscribeCampos v(w);
    // Entry 0 is not written: the reader takes the first record as case 1.
    for (int k = 1; k <= kHipotesis; ++k) {
        Recorre(v, t[k]);
        v.Linea();
    }
    GuardaTexto(c, HIPOTE, w, {"GrabaHipote"});
}

// ---------------------------------------------------------------- building type

void LeeNAVTIP(const ContextoTrabajo& c, float& peso, TextosNave& textos) {
    auto l = AbreTexto(c, NAVTIP, {"LeeNAVTIP"});
    if (!l || !l->HayDatos()) return;
    peso = l->Sencillo();
    for (auto& texto : textos) {
        if (!l->HayDatos()) break;
        std::string t = Recorta(l->Texto());
        // A blank text keeps the caller's value but still uses up its position, so the later texts
        // do not shift.
        if (!t.empty()) texto = t;
    }
}

void GrabaNAVTIP(const ContextoTrabajo& c, float peso, const TextosNave& textos) {
    EscritorTexto t;
    t.Numero(peso).FinLinea();
    for (const auto& x : textos) t.Texto(x).FinLinea();
    GuardaTexto(c, NAVTIP, t, {"GrabaNAVTIP"});
}

// ---------------------------------------------------------------- purlins

void LeeCORREAS(const ContextoTrabajo& c, DatosCorreas& d) { LeeUno(c, CORREAPM, d, "LeeCORREAS"); }
void GrabaCorreas(const ContextoTrabajo& c, const DatosCorreas& d) { GrabaUno(c, CORREAPM, d, "GrabaCorreas"); }

void LeeCoefic(const ContextoTrabajo& c, std::array<float, 8>& k) {
    // Filled before reading, so a short file leaves 1 in the places it does not reach.
    k.fill(1);
    if (auto l = AbreTexto(c, COEFIC, {"LeeCoefic"}))
        for (auto& x : k) {
            if (!l->HayDatos()) break;
            x = l->Sencillo();
        }
}

void GrabaCoefic(const ContextoTrabajo& c, const std::array<float, 8>& k) {
    EscritorTexto t;
    for (float x : k) t.Numero(x).FinLinea();
    GuardaTexto(c, COEFIC, t, {"GrabaCoefic"});
}

std::vector<CargaCorrea> LeeDatosCargasCorreas(const ContextoTrabajo& c) {
    std::vector<CargaCorrea> r;
    auto l = AbreTexto(c, CARGACORREA, {"LeeDatosCargasCorreas"});
    if (!l) return r;
    while (l->HayDatos()) {
        // Tested before the read: 32767 loads are accepted and a further one raises the error.
        if (r.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
            throw ErrorMotor("LeeDatosCargasCorreas", CodigoError::Desbordamiento);
        CargaCorrea q;
        LeeCampos v(*l);
        Recorre(v, q);
        r.push_back(q);
    }
    return r;
}

void GrabaDatosCargaCorrea(const ContextoTrabajo& c, std::span<const CargaCorrea> cargas) {
    EscritorTexto t;
    EscribeCampos v(t);
    for (const auto& q : cargas) Recorre(v, q);
    GuardaTexto(c, CARGACORREA, t, {"GrabaDatosCargaCorrea"});
}

// ---------------------------------------------------------------- crane runway

void LeeDatosGruaCarril(const ContextoTrabajo& c, DatosGruaCarril& d) {
    // Set before opening, so the pair 2 and 5 also holds when there is no file.
    d.PAREJA = {2, 5};
    auto l = AbreTexto(c, GRUA, {"LeeDatosGruaCarril"});
    if (!l) return;
    LeeCampos v(*l, true);
    int16_t via = 0;  // only runway 0 is kept
    v("VIA", via);
    for (auto& x : d.VALORES) v("VALOR", x);
    for (auto& x : d.PAREJA) v("PAREJA", x);
    // A stored zero counts as not given and becomes 2.
    if (d.VALORES[7] == 0) d.VALORES[7] = 2;
}

void GrabaDatosGruaCarril(const ContextoTrabajo& c, const DatosGruaCarril& d) {
    EscritorTexto t;
    // Fills the runway field, which the reader takes first and drops.
    t.Entero(0);
    for (float x : d.VALORES) t.Numero(x);
    for (int16_t x : d.PAREJA) t.Entero(x);
    t.FinLinea();
    GuardaTexto(c, GRUA, t, {"GrabaDatosGruaCarril"});
}

void LEE_C_DATOS5(const ContextoTrabajo& c, DatosCDatos5& d) { LeeUno(c, CDATOS5, d, "LEE_C_DATOS5"); }
void Grabacdatos5(const ContextoTrabajo& c, const DatosCDatos5& d) { GrabaUno(c, CDATOS5, d, "Grabacdatos5"); }

// ---------------------------------------------------------------- frames and prices

void LeePorticos(const ContextoTrabajo& c, DatosPorticos& d) {
    Etiqueta e{"LeePorticos"};
    auto l = AbreTexto(c, PORTICOS, e);
    if (!l || !l->HayDatos()) return;
    int16_t primero = l->Entero16(), ultimo = l->Entero16();
    // Frames are numbered 1 to 20: a list outside them is a damaged file.
    if (primero <= ultimo) {
        CompruebaIndice(primero - 1, kPorticos, e);
        CompruebaIndice(ultimo - 1, kPorticos, e);
    }
    d.PRIMERO = primero;
    d.ULTIMO = ultimo;
    for (int p = primero; p <= ultimo && l->HayDatos(); ++p) {
        // The row's leading number is read only to step over it; the row's position gives the
        // frame.
        l->Sencillo();
        for (auto& tabla : d.VALORES) tabla[p] = l->Sencillo();
    }
}

namespace {
// Each row: four values, then three lines of two.
constexpr std::array<int, 4> kPreciosPorLinea{4, 2, 2, 2};
}  // namespace

void LeePRECIOS(const ContextoTrabajo& c, TablaPrecios& t) {
    auto l = AbreTexto(c, PRECIOS, {"LeePRECIOS"});
    if (!l) return;
    for (int f = 0; f < kFilasPrecios; ++f) {
        int tabla = 0;
        // The line lengths add up to ten tables per row: tables 0 to 3 on the first line, 4 and 5
        // on the second, and so on to 9.
        for (int n : kPreciosPorLinea)
            for (int k = 0; k < n; ++k, ++tabla) {
                if (!l->HayDatos()) return;  // a short file reads as far as it goes
                t[tabla][f] = l->Sencillo();
            }
    }
}

void GrabaPRECIOS(const ContextoTrabajo& c, const TablaPrecios& t) {
    EscritorTexto w;
    // Same nesting as LeePRECIOS; change both together or the prices land in other tables.
    for (int f = 0; f < kFilasPrecios; ++f) {
        int tabla = 0;
        for (int n : kPreciosPorLinea) {
            for (int k = 0; k < n; ++k, ++tabla) w.Numero(t[tabla][f]);
            w.FinLinea();
        }
    }
    GuardaTexto(c, PRECIOS, w, {"GrabaPRECIOS"});
}

}  // namespace motor::SIMPLIF
