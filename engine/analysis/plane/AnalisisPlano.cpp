#include "engine/analysis/plane/AnalisisPlano.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/shell/InformeErrores.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

namespace motor {

namespace {
std::string EtapaESFPORM(ContextoTrabajo& c) { return ESFPORW::ESFPOR(c); }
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
AvisoDatoErroneo& Aviso() {
    static AvisoDatoErroneo aviso;
    return aviso;
}
}  // namespace

void FijaAvisoDatoErroneo(AvisoDatoErroneo aviso) { Aviso() = std::move(aviso); }

void MuestraDatoErroneo(const ContextoTrabajo& c, const std::string& texto) {
    if (Aviso()) {
        Aviso()(c, texto);
        return;
    }
    try {
        MENU1::MuestraDatoErroneo(c, texto);
    } catch (const std::exception&) {
        // Without the library (batch runs) the text still reaches the user.
        std::cerr << texto << '\n';
    }
}

void MuestraProgreso(const ContextoTrabajo& c, const std::string& texto) {
    if (c.muestraProgreso) c.muestraProgreso(texto);
}

namespace {
// The bars last decoded and their bytes: the stages of one analysis read the
// same BARRAS several times, and decoding a record field by field costs far
// more than comparing its bytes. Equal bytes decode to equal bars. While the
// store holds the file unchanged since (the same version), its bytes are not
// even read again.
struct BarrasLeidas {
    std::string bytes;
    std::vector<RegistroBarra> barras;
    MarcaVersion marca;
};
BarrasLeidas& UltimasBarras() {
    static BarrasLeidas u;
    return u;
}

std::vector<RegistroBarra> LeeBarras(const std::filesystem::path& f, int n0, Etiqueta e, bool recuerda) {
    if (n0 <= 0) return std::vector<RegistroBarra>(static_cast<size_t>(std::max(n0, 0)));
    BarrasLeidas& u = UltimasBarras();
    const size_t largo = kLargoRanuraBarra * static_cast<size_t>(n0);
    if (recuerda && u.barras.size() == static_cast<size_t>(n0) && u.bytes.size() == largo && u.marca.Vigente(f))
        return u.barras;
    std::string bytes = LeeBloque(f, posicion::Barra(0, e), largo, e);
    if (recuerda && bytes == u.bytes && u.barras.size() == static_cast<size_t>(n0)) {
        u.marca.Marca(f);
        return u.barras;
    }
    std::vector<RegistroBarra> b(static_cast<size_t>(n0));
    for (int i = 0; i < n0; ++i)
        binario::DeBytes(std::string_view(bytes).substr(kLargoRanuraBarra * i, kLargoRegistroBarra), b[i]);
    if (recuerda) {
        u.bytes = std::move(bytes);
        u.barras = b;
        u.marca.Marca(f);
    }
    return b;
}
}  // namespace

std::vector<RegistroBarra> LeeBarras(const std::filesystem::path& f, int n0, Etiqueta e) {
    return LeeBarras(f, n0, e, false);
}

std::vector<RegistroBarra> LeeBarrasRecordadas(const std::filesystem::path& f, int n0, Etiqueta e) {
    return LeeBarras(f, n0, e, true);
}

void OlvidaBarrasLeidas() { UltimasBarras() = {}; }

std::string BytesBarras(const std::vector<RegistroBarra>& b) {
    std::string bytes(kLargoRanuraBarra * b.size(), '\0');
    for (size_t i = 0; i < b.size(); ++i) {
        std::string r = binario::Bytes(b[i]);
        bytes.replace(kLargoRanuraBarra * i, r.size(), r);
    }
    return bytes;
}

void GrabaBarras(const std::filesystem::path& f, const std::vector<RegistroBarra>& b, Etiqueta e) {
    if (b.empty()) return;
    EscribeBloque(f, posicion::Barra(0, e), BytesBarras(b), e);
}

// A work file written whole from its first byte: handed to the store at once
// when it keeps the file (no zero fill before the copy).
void GrabaEntero(const std::filesystem::path& f, std::string&& bytes, Etiqueta e) { GuardaBytes(f, std::move(bytes), e); }

namespace {
// Offsets in the bar record of the fields that a copy's geometry changes.
// Offsets in the bar record of the fields that a copy's geometry changes, and
// of the section and modulus that its end forces read.
struct CamposGeometria {
    size_t anula = 0, longitud = 0, coseno = 0, seno = 0, area = 0, inercia = 0, modulo = 0;
};
const CamposGeometria& Geometria() {
    static const CamposGeometria g = [] {
        binario::Disposicion d;
        RegistroBarra r;
        Recorre(d, r);
        auto busca = [&](std::string_view nombre) {
            for (const auto& f : d.campos)
                if (f.nombre == nombre) return f.desplazamiento;
            throw ErrorMotor("CamposGeometria", CodigoError::FueraDeRango);
        };
        return CamposGeometria{busca("ANULA"),   busca("LONGITUD"), busca("COSENO"),           busca("SENO"),
                               busca("AREA"),    busca("INERCIA"),  busca("MODULOELASTICIDAD")};
    }();
    return g;
}
template <class T> void Pon(std::string& bytes, size_t pos, T v) { std::memcpy(bytes.data() + pos, &v, sizeof v); }

void GrabaEntero(const std::filesystem::path& f, std::string_view bytes, Etiqueta e) { GuardaBytes(f, bytes, e); }
template <class T> void Toma(std::string_view bytes, size_t pos, T& v) { std::memcpy(&v, bytes.data() + pos, sizeof v); }
}  // namespace

std::vector<BarraCopia> LeeBarrasCopia(const std::filesystem::path& f, int n0, Etiqueta e) {
    std::vector<BarraCopia> b(static_cast<size_t>(std::max(n0, 0)));
    if (n0 <= 0) return b;
    const std::string bytes = LeeBloque(f, posicion::Barra(0, e), kLargoRanuraBarra * static_cast<size_t>(n0), e);
    const CamposGeometria& g = Geometria();
    for (size_t i = 0; i < b.size(); ++i) {
        const std::string_view r = std::string_view(bytes).substr(kLargoRanuraBarra * i, kLargoRegistroBarra);
        Toma(r, g.anula, b[i].geometria.ANULA);
        Toma(r, g.longitud, b[i].geometria.LONGITUD);
        Toma(r, g.coseno, b[i].geometria.COSENO);
        Toma(r, g.seno, b[i].geometria.SENO);
        Toma(r, g.area, b[i].AREA);
        Toma(r, g.inercia, b[i].INERCIA);
        Toma(r, g.modulo, b[i].MODULOELASTICIDAD);
    }
    return b;
}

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
    if (modelo.size() != kLargoRanuraBarra * b.size()) throw ErrorMotor(std::string(e.modulo), CodigoError::FueraDeRango);
    // The file as a new one holds it: zeros before the first bar's slot.
    const size_t inicio = posicion::Barra(0, e);
    std::string bytes;
    bytes.reserve(inicio + modelo.size());
    bytes.append(inicio, '\0').append(modelo);
    const CamposGeometria& g = Geometria();
    for (size_t i = 0; i < b.size(); ++i) {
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

namespace {
// The records a stage last wrote whole and handed on (the load vectors' ESFUE1,
// read next by the end forces), with the store's version of the file: the
// next reader takes them while the file is unchanged, once.
struct EsfuerzosEscritos {
    MarcaVersion marca;
    std::vector<RegistroEsfuerzosBarra> registros;
};
EsfuerzosEscritos& UltimosEsfuerzos() {
    static EsfuerzosEscritos u;
    return u;
}
}  // namespace

std::vector<RegistroEsfuerzosBarra> LeeEsfuerzosTodos(const std::filesystem::path& f, size_t n, Etiqueta e) {
    EsfuerzosEscritos& u = UltimosEsfuerzos();
    if (n > 0 && u.registros.size() == n && u.marca.Vigente(f)) {
        std::vector<RegistroEsfuerzosBarra> r = std::move(u.registros);
        u = {};
        return r;
    }
    std::vector<RegistroEsfuerzosBarra> r(n);
    if (n == 0) return r;
    std::string bytes = LeeBloque(f, 0, kLargoEsfuerzos * n, e);
    std::memcpy(r.data(), bytes.data(), bytes.size());
    return r;
}

void GrabaEsfuerzosTodos(const std::filesystem::path& f, const std::vector<RegistroEsfuerzosBarra>& r, Etiqueta e) {
    if (UltimosEsfuerzos().marca.Ruta() == f) UltimosEsfuerzos() = {};
    GrabaEntero(f, std::string_view(reinterpret_cast<const char*>(r.data()), kLargoEsfuerzos * r.size()), e);
}

void GrabaEsfuerzosTodos(const std::filesystem::path& f, std::vector<RegistroEsfuerzosBarra>&& r, Etiqueta e) {
    GrabaEsfuerzosTodos(f, std::as_const(r), e);
    EsfuerzosEscritos& u = UltimosEsfuerzos();
    u = {};
    if (u.marca.Marca(f)) u.registros = std::move(r);
}

std::vector<VectorHipotesis> LeeCarnu1Todos(const ContextoTrabajo& c, int n) {
    Etiqueta e{"LeeCarnu1"};
    std::vector<VectorHipotesis> filas(static_cast<size_t>(std::max(n, 0)));
    if (n <= 0) return filas;
    std::string bytes = LeeBloque(c.Ruta(FicheroTrabajo::CARNU1), posicion::Vector(1, 0, e), kLargoVector * n, e);
    std::memcpy(filas.data(), bytes.data(), bytes.size());
    return filas;
}

void GrabaCarnu1Todos(const ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas) {
    Etiqueta e{"GrabaCarnu1"};
    std::string bytes(posicion::Vector(1, 0, e), '\0');  // the bytes before record 1 carry nothing
    bytes.append(reinterpret_cast<const char*>(filas.data()), kLargoVector * filas.size());
    GrabaEntero(c.Ruta(FicheroTrabajo::CARNU1), std::move(bytes), e);
}

}  // namespace analisis_plano
}  // namespace motor
