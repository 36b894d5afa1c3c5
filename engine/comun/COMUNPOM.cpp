/*
 * Reads and writes result tables: free-node displacements, REFUE values, transverse forces and bar
 * end forces, and supplies the fixed plate-measuring tables. Transverse forces pass between a list
 * of loaded bars and a full table by load case and bar, which FERRISWIN reads and writes. End
 * forces are fixed-length records, and the single-record methods differ only in the file and error
 * label they hand to LeeEsfuerzos and GrabaEsfuerzos.
 */
#include "engine/comun/COMUNPOM.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/comun/FERRISWIN.h"

#include <limits>

namespace motor::COMUNPOM {

using enum FicheroTrabajo;

int16_t LeeFlechasNudosLibres(const ContextoTrabajo& c, std::vector<FlechaNudoLibre>& t) {
    auto l = AbreTexto(c, DEFNUPG, {"LeeFlechasNudosLibres"});
    if (!l) return 0;
    int cuenta = 0;
    while (l->HayDatos()) {
        // The count is 16-bit: a longer file is damaged, not a reason to grow for ever.
        if (cuenta == std::numeric_limits<int16_t>::max())
            throw ErrorMotor("LeeFlechasNudosLibres", CodigoError::Desbordamiento, 0, cuenta);
        // Grows ten entries at a time, so the table may be longer than the data; callers must go
        // by the count returned.
        if (static_cast<size_t>(cuenta) >= t.size()) t.resize(static_cast<size_t>(cuenta) + 10);
        LeeCampos v(*l);
        Recorre(v, t[cuenta]);
        ++cuenta;
    }
    return static_cast<int16_t>(cuenta);
}

void GrabaFlechasNudosLibres(const ContextoTrabajo& c, int cuantas, const std::vector<FlechaNudoLibre>& t) {
    Etiqueta e{"GrabaFlechasNudosLibres"};
    EscritorTexto w;
    EscribeCampos v(w);
    for (int k = 0; k < cuantas; ++k) {
        // Checked before each entry, and the file is saved only at the end, so a count beyond the
        // table leaves the file unchanged.
        CompruebaIndice(k, static_cast<long long>(t.size()), e);
        // Entries without displacement are left out, so those after them move up when the file is
        // read back.
        if (t[k].DESPLAZAMIENTO != 0) Recorre(v, t[k]);
    }
    GuardaTexto(c, DEFNUPG, w, e);
}

void LeeREFUE(const ContextoTrabajo& c, std::vector<std::array<float, 3>>& g1, std::vector<std::array<float, 3>>& g2) {
    auto l = AbreTexto(c, REFUE, {"LeeREFUE"});
    if (!l) return;
    size_t n0 = static_cast<size_t>(c.generales.Barras());
    // The tables only grow, and a missing file leaves both untouched.
    if (g1.size() < n0) g1.resize(n0);
    if (g2.size() < n0) g2.resize(n0);
    // Six numbers per bar, three for g1 and then three for g2. The end of the data is looked for
    // only between bars.
    for (size_t b = 0; b < n0 && l->HayDatos(); ++b) {
        for (float& x : g1[b]) x = l->Sencillo();
        for (float& x : g2[b]) x = l->Sencillo();
    }
}

namespace {
TablaEsfuerzosTransversales TablaVacia(int n0) {
    TablaEsfuerzosTransversales t;
    // Three values per bar plus one, so each load case has an element even in a frame without
    // bars.
    for (auto& s : t) s.assign(3 * static_cast<size_t>(n0) + 1, 0.0f);
    return t;
}
}  // namespace

void GrabaEsftranWIN(ContextoTrabajo& c, std::span<const EsfuerzoTransversal> lista) {
    int n0 = c.generales.Barras();
    TablaEsfuerzosTransversales t = TablaVacia(n0);
    for (size_t k = 0; k < lista.size(); ++k) {
        const EsfuerzoTransversal& x = lista[k];
        // Skipped before the checks, so an all-zero entry may carry any bar or load case.
        if (x.AXIL == 0 && x.MENOR == 0 && x.MAYOR == 0) continue;
        Etiqueta e{"GrabaEsftranWIN", static_cast<int32_t>(k + 1)};
        CompruebaIndice(x.BARRA, n0, e);
        CompruebaIndice(x.HIPOTESIS - 1, kRanurasHipotesis, e);
        // Bar 2 in load case 3 goes to t[2][6] to t[2][8]. A later entry for the same bar and case
        // replaces the earlier one.
        float* v = &t[x.HIPOTESIS - 1][3 * x.BARRA];
        v[0] = x.AXIL;
        v[1] = x.MENOR;
        v[2] = x.MAYOR;
        if (x.HIPOTESIS > c.generales.H6) c.generales.H6 = x.HIPOTESIS;
    }
    // The table goes over whole, with zeros for bars that are not in the list.
    FERRISWIN::GrabaESFTRNPG(c, t);
}

std::vector<EsfuerzoTransversal> Leeesftranwin(const ContextoTrabajo& c) {
    std::vector<EsfuerzoTransversal> lista;
    // A spatial frame gets an empty list without the file being read.
    if (c.espacial) return lista;
    int n0 = c.generales.Barras();
    TablaEsfuerzosTransversales t = TablaVacia(n0);
    FERRISWIN::LEEESFTRNPG(c, t);
    // The list comes out by load case and then by bar, whatever order it was written in; bars with
    // three zeros are left out.
    for (int h = 1; h <= kRanurasHipotesis; ++h)
        for (int b = 0; b < n0; ++b) {
            const float* v = &t[h - 1][3 * b];
            if (v[0] != 0 || v[1] != 0 || v[2] != 0)
                lista.push_back({static_cast<int16_t>(b), static_cast<int16_t>(h), v[0], v[1], v[2]});
        }
    return lista;
}

void LeeEsfuerzos(const std::filesystem::path& f, int32_t r, RegistroEsfuerzosBarra& x, Etiqueta e) {
    LeeReales(f, posicion::Registro(r, kLargoEsfuerzos, e), x, e);
}

void GrabaEsfuerzos(const std::filesystem::path& f, int32_t r, const RegistroEsfuerzosBarra& x, Etiqueta e) {
    GrabaReales(f, posicion::Registro(r, kLargoEsfuerzos, e), x, e);
}

void LeeEsfue1(const ContextoTrabajo& c, int32_t r, RegistroEsfuerzosBarra& x, std::string_view fichero) {
    // A name given by the caller is used as the path as it stands; an empty one means ESFUE1 of
    // this frame.
    LeeEsfuerzos(fichero.empty() ? c.Ruta(ESFUE1) : std::filesystem::path(fichero), r, x, {"LeeEsfue1", r});
}

void LeeEsfue1Seguidos(const ContextoTrabajo& c, int32_t primero, std::span<RegistroEsfuerzosBarra> r,
                       std::string_view fichero) {
    // Leaves before a block of zero length is asked for.
    if (r.empty()) return;
    const std::filesystem::path f = fichero.empty() ? c.Ruta(ESFUE1) : std::filesystem::path(fichero);
    const Etiqueta e{"LeeEsfue1", primero};
    AlmacenTrabajo::Vista b;
    try {
        // One read covers all the records, which lie one after another in the file.
        b = VeBloque(f, posicion::Registro(primero, kLargoEsfuerzos, e), kLargoEsfuerzos * r.size(), e);
    } catch (const ErrorMotor&) {
        // Record by record, so that the failure names the record that is missing.
        for (size_t k = 0; k < r.size(); ++k) LeeEsfue1(c, primero + static_cast<int32_t>(k), r[k], fichero);
        return;
    }
    // Slice k is record primero + k: with primero = 5, r[2] takes record 7.
    for (size_t k = 0; k < r.size(); ++k) RealesDeBytes(b.bytes.substr(kLargoEsfuerzos * k, kLargoEsfuerzos), r[k]);
}

void GrabaEsfue1(const ContextoTrabajo& c, int32_t r, const RegistroEsfuerzosBarra& x) {
    GrabaEsfuerzos(c.Ruta(ESFUE1), r, x, {"GrabaEsfue1", r});
}

void LeeEsfueNumerado(const ContextoTrabajo& c, int32_t r, RegistroEsfuerzosBarra& x, int k) {
    LeeEsfuerzos(c.Ruta(ESFUENumerado, k), r, x, {"LeeEsfueNumerado", r});
}

TablasPlacas DaTablasMedicionPlacas() {
    // 16 and 15 match the last index of the first list, with 17 values, and of the other two, with
    // 16 each; keep them in step when a list changes.
    return {16, 15,
            {0.7f, 0.8f, 1, 1.2f, 1.5f, 1.8f, 2, 2.2f, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 7},
            {1, 1.2f, 1.6f, 2, 2.4f, 2.7f, 3, 3.6f, 4.2f, 4.8f, 5.6f, 6.4f, 7.2f, 8, 9, 10},
            {0.58f, 0.843f, 1.57f, 2.45f, 3.53f, 4.19f, 5.61f, 8.17f, 11.2f, 14.7f, 20.3f, 26.8f, 34.6f, 43.4f, 55.9f,
             69.9f}};
}

}  // namespace motor::COMUNPOM
