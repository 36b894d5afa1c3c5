/*
 * Names the stages of the plane analysis for the stage table, and carries bar, force and load-case
 * records between the work files, the run's memory and plain vectors. A bar travels either as its
 * whole record or as a short copy with its geometry, area, inertia and elastic modulus. A numbered
 * copy of the bars may wait in the run's BarrasCopias, so its reader looks there first and falls
 * back to the file. In memory and on file alike, such a copy is the model's bytes with four
 * geometry fields laid over them.
 */
#include "engine/analysis/plane/AnalisisPlano.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/shell/InformeErrores.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace motor {

namespace {
std::string EtapaESFPORM(ContextoTrabajo& c) { return ESFPORW::ESFPOR(c); }
// MATPOR takes a second argument; this wrapper fixes it at 0 so that the table gets a function of
// the context alone.
std::string EtapaMATPORM(ContextoTrabajo& c) { return MATPORW::MATPOR(c, 0); }
}  // namespace

void RegistraEtapasAnalisisPlano(TablaEtapas& tabla) {
    tabla.Registra("VECPORM", Tradpor2::GestionSegundoOrden);
    tabla.Registra("MATPORM", EtapaMATPORM);
    tabla.Registra("ECUPORM", ECUPORW::Ecuporm);
    tabla.Registra("ESFPORM", EtapaESFPORM);
    tabla.Registra("ESFPORM2", ESFPORW2::ESFPOR2);
    tabla.Registra("ENVOPORM", ENVOPORW::ENVOPORM);
}

namespace analisis_plano {

namespace {
// One callback for the whole process, not one per context. Being local to the function, it is
// built on first use, whichever file's start-up code asks for it.
AvisoDatoErroneo& Aviso() {
    static AvisoDatoErroneo aviso;
    return aviso;
}
}  // namespace

// An empty callback is allowed: it brings back the MENU1 route.
void FijaAvisoDatoErroneo(AvisoDatoErroneo aviso) { Aviso() = std::move(aviso); }

void MuestraDatoErroneo(const ContextoTrabajo& c, const std::string& texto) {
    if (Aviso()) {
        Aviso()(c, texto);
        return;
    }
    // Reached only with no callback set, so a text is not shown twice. Exceptions not derived from
    // std::exception still pass to the caller.
    try {
        MENU1::MuestraDatoErroneo(c, texto);
    } catch (const std::exception&) {
        // Without the library (batch runs) the text still reaches the user.
        std::fwrite(texto.data(), 1, texto.size(), stderr);
        std::fputc('\n', stderr);
    }
}

// Progress is optional: without a callback the text is dropped, with no fallback to stderr.
void MuestraProgreso(const ContextoTrabajo& c, const std::string& texto) {
    if (c.muestraProgreso) c.muestraProgreso(texto);
}

std::vector<RegistroBarra> LeeBarras(const std::filesystem::path& f, int n0, Etiqueta e) {
    // A negative count becomes 0 before the cast; -1 as a size_t would ask for an enormous number
    // of bars. The motor:: below picks the outer reader instead of this overload.
    const size_t n = static_cast<size_t>(std::max(n0, 0));
    return Completos(motor::LeeBarras(f, n, e), n, e);
}

std::vector<RegistroBarra> LeeBarras(const ContextoTrabajo& c, FicheroTrabajo f, int n0, Etiqueta e, int k) {
    const size_t n = static_cast<size_t>(std::max(n0, 0));
    return Completos(motor::LeeBarras(c, f, n, e, k), n, e);
}

std::string BytesBarras(const std::vector<RegistroBarra>& b) {
    // Bar i starts at kLargoRanuraBarra * i; bytes of a slot that the encoded record does not
    // reach stay zero.
    std::string bytes(kLargoRanuraBarra * b.size(), '\0');
    for (size_t i = 0; i < b.size(); ++i) binario::CodificaEn(bytes.data() + kLargoRanuraBarra * i, b[i]);
    return bytes;
}

void GrabaBarras(const std::filesystem::path& f, const std::vector<RegistroBarra>& b, Etiqueta e) {
    // With no bars the file is left as it is, not emptied or created.
    if (b.empty()) return;
    EscribeBloque(f, posicion::Barra(0, e), BytesBarras(b), e);
}

// A work file written whole from its first byte: handed to the store at once
// when it keeps the file (no zero fill before the copy).
void GrabaEntero(const std::filesystem::path& f, std::string&& bytes, Etiqueta e) { GuardaBytes(f, std::move(bytes), e); }

namespace {
// Offsets in the bar record of the fields that a copy's geometry changes.
struct CamposGeometria {
    size_t anula = 0, longitud = 0, coseno = 0, seno = 0;
};
const CamposGeometria& Geometria() {
    // The offsets come from walking the record's own layout, once, so they follow a change in its
    // fields. A renamed field throws here at the first use.
    static const CamposGeometria g = [] {
        binario::Disposicion d;
        RegistroBarra r;
        Recorre(d, r);
        auto busca = [&](std::string_view nombre) {
            for (const auto& f : d.campos)
                if (f.nombre == nombre) return f.desplazamiento;
            throw ErrorMotor("CamposGeometria", CodigoError::FueraDeRango);
        };
        return CamposGeometria{busca("ANULA"), busca("LONGITUD"), busca("COSENO"), busca("SENO")};
    }();
    return g;
}
// The type of v sets how many bytes are overwritten, so it must be the type of the field in the
// record. memcpy also allows a position that is not aligned.
template <class T> void Pon(std::string& bytes, size_t pos, T v) { std::memcpy(bytes.data() + pos, &v, sizeof v); }

}  // namespace


namespace {
std::vector<BarraCopia> BarrasCopiaDe(const std::vector<RegistroBarra>& barras) {
    std::vector<BarraCopia> b(barras.size());
    for (size_t i = 0; i < b.size(); ++i) {
        const RegistroBarra& r = barras[i];
        // Filled by position: this order must match the members' declaration, and PonBarraCopia
        // must put back the same seven fields.
        b[i] = {{r.ANULA, r.LONGITUD, r.COSENO, r.SENO}, r.AREA, r.INERCIA, r.MATERIAL.MODULOELASTICIDAD};
    }
    return b;
}
}  // namespace

std::vector<BarraCopia> LeeBarrasCopia(const std::filesystem::path& f, int n0, Etiqueta e) {
    return BarrasCopiaDe(LeeBarras(f, n0, e));
}

std::optional<std::vector<RegistroBarra>> BarrasEntregadas(const ContextoTrabajo& c, int k, int n) {
    BarrasCopias& h = c.memoria->De<BarrasCopias>();
    if (k < 0 || k >= static_cast<int>(h.copias.size()) || !h.copias[k].hay) return std::nullopt;
    const std::vector<GeometriaBarra>& g = h.copias[k].geometria;
    if (g.size() != static_cast<size_t>(std::max(n, 0))) {
        // Another count than the one asked for: with 12 bars held and n = 10, the 12 go to the
        // numbered file, the slot is cleared and the caller reads the file. The write comes first
        // because g refers into the slot. The literal is split so that the "d" is not taken as a
        // hex digit of \xA2.
        GrabaGeometriaBarras(c.Ruta(FicheroTrabajo::BARRASNumerado, k), h.modelo, g, {"M\xA2" "dulo GrababarraCalculo"});
        h.copias[k] = {};
        return std::nullopt;
    }
    // Each slot as the file holds it: the project's bar with the copy's geometry.
    std::vector<RegistroBarra> r(g.size());
    for (size_t i = 0; i < r.size(); ++i) {
        // Decodes the record's length only, not the whole slot; h.modelo must hold a slot for each
        // bar of g.
        binario::DeBytes(std::string_view(h.modelo).substr(kLargoRanuraBarra * i, kLargoRegistroBarra), r[i]);
        r[i].ANULA = g[i].ANULA;
        r[i].LONGITUD = g[i].LONGITUD;
        r[i].COSENO = g[i].COSENO;
        r[i].SENO = g[i].SENO;
    }
    return r;
}

std::vector<BarraCopia> LeeBarrasCopia(const ContextoTrabajo& c, int k, int n0, Etiqueta e) {
    // The copy handed over in the run's memory (one of another count goes to
    // its file there), else its file.
    if (auto b = BarrasEntregadas(c, k, n0)) return BarrasCopiaDe(*b);
    return LeeBarrasCopia(c.Ruta(FicheroTrabajo::BARRASNumerado, k), n0, e);
}

// The other fields of b keep their values, so b must already hold the bar's full record.
void PonBarraCopia(const BarraCopia& copia, RegistroBarra& b) {
    b.ANULA = copia.geometria.ANULA;
    b.LONGITUD = copia.geometria.LONGITUD;
    b.COSENO = copia.geometria.COSENO;
    b.SENO = copia.geometria.SENO;
    b.AREA = copia.AREA;
    b.INERCIA = copia.INERCIA;
    b.MATERIAL.MODULOELASTICIDAD = copia.MODULOELASTICIDAD;
}

std::vector<GeometriaBarra> Geometrias(const std::vector<RegistroBarra>& b) {
    std::vector<GeometriaBarra> g(b.size());
    for (size_t i = 0; i < b.size(); ++i) g[i] = {b[i].ANULA, b[i].LONGITUD, b[i].COSENO, b[i].SENO};
    return g;
}

void GrabaGeometriaBarras(const std::filesystem::path& f, const std::string& modelo, const std::vector<GeometriaBarra>& b,
                          Etiqueta e) {
    if (b.empty()) return;
    // The model needs exactly one slot per bar; a mismatch throws before anything is written.
    if (modelo.size() != kLargoRanuraBarra * b.size()) throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango);
    // The file as a new one holds it: zeros before the first bar's slot.
    const size_t inicio = posicion::Barra(0, e);
    std::string bytes;
    bytes.reserve(inicio + modelo.size());
    bytes.append(inicio, '\0').append(modelo);
    const CamposGeometria& g = Geometria();
    for (size_t i = 0; i < b.size(); ++i) {
        // Positions count from the start of the file: the third bar's ANULA is at inicio + 2 *
        // kLargoRanuraBarra + g.anula. The same string thus serves a new file whole, and an
        // existing one from inicio on.
        const size_t r = inicio + kLargoRanuraBarra * i;
        Pon(bytes, r + g.anula, b[i].ANULA);
        Pon(bytes, r + g.longitud, b[i].LONGITUD);
        Pon(bytes, r + g.coseno, b[i].COSENO);
        Pon(bytes, r + g.seno, b[i].SENO);
    }
    // A file that is there keeps whatever lies outside the bars' slots.
    if (AlmacenTrabajo::Existe(f))
        EscribeBloque(f, inicio, std::string_view(bytes).substr(inicio), e);
    else
        GrabaEntero(f, std::move(bytes), e);
}

// The work files hold Intel-order singles, as this machine does in memory.
static_assert(std::endian::native == std::endian::little);

std::vector<RegistroEsfuerzosBarra> LeeEsfuerzosTodos(const std::filesystem::path& f, size_t n, Etiqueta e) {
    return Completos(LeeEsfuerzosBarra(f, n, e), n, e);
}

std::vector<RegistroEsfuerzosBarra> LeeEsfuerzosTodos(const ContextoTrabajo& c, FicheroTrabajo f, size_t n, Etiqueta e) {
    return Completos(LeeEsfuerzosBarra(c, f, n, e), n, e);
}

void GrabaEsfuerzosTodos(const std::filesystem::path& f, const std::vector<RegistroEsfuerzosBarra>& r, Etiqueta e) {
    // The vector's memory goes out as it stands, so a RegistroEsfuerzosBarra must take exactly
    // kLargoEsfuerzos bytes. Unlike GrabaBarras, an empty vector is still handed on, as zero
    // bytes.
    GuardaBytes(f, std::string_view(reinterpret_cast<const char*>(r.data()), kLargoEsfuerzos * r.size()), e);
}

std::vector<VectorHipotesis> LeeCarnu1Todos(const ContextoTrabajo& c, int n) {
    const Etiqueta e{"LeeCarnu1"};
    const size_t filas = static_cast<size_t>(std::max(n, 0));
    return Completos(LeeVectoresHipotesis(c, FicheroTrabajo::CARNU1, filas, e), filas, e);
}

void GrabaCarnu1Todos(const ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas) {
    Etiqueta e{"GrabaCarnu1"};
    std::string bytes(posicion::Vector(1, 0, e), '\0');  // the bytes before record 1 carry nothing
    // Records count from 1, rows from 0: filas[0] becomes record 1 and filas[2] record 3. The file
    // is written whole, so filas must bring all its rows, not just the changed ones.
    bytes.append(reinterpret_cast<const char*>(filas.data()), kLargoVector * filas.size());
    GrabaEntero(c.Ruta(FicheroTrabajo::CARNU1), std::move(bytes), e);
}

}  // namespace analisis_plano
}  // namespace motor
