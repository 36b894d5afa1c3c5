#include "engine/kse/LectoresKSE.h"
#include "engine/kse/LectoresKSE_Claves.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/kse/EXPORTA.h"
#include "engine/comun/MENU1.h"
#include "model/formato/ReconoceKSE.h"
#include "model/formato/CompruebaKSE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

namespace motor::EXPORTA {

using namespace lectura;

// ---------------------------------------------------------------- lines and keys

namespace {

// Records of a kind beyond what one import can hold: the file is refused
// when the count passes, before the rest of a huge file is read.
struct LimiteRegistros {
    std::string_view registro;
    int maximo;
    const char* nombre;
};
constexpr LimiteRegistros kLimites[] = {{"NUDO", kUltimoNudo + 1, "nudos"}, {"BARRA", kUltimaBarra + 1, "barras"}};

// The bytes cut into trimmed lines as they come, in one pass: the lines that
// stand alone (no comma) are noted for the readers and, when the file has a
// name, counted against the limits. Cutting, counting and noting in three
// passes took 8.5 million instructions of the bench hall's run (1.0 %), in
// one 6.0 million.
class Cortador {
public:
    explicit Cortador(const std::string* nombre) : nombre_(nombre) {}

    // The lines of `b` from where the last call stopped: those a '\n' ends
    // and, at the end of the file, the last one without it.
    void Corta(std::string_view b, bool alFinal) {
        while (inicio_ < b.size()) {
            const void* salto = std::memchr(b.data() + inicio_, '\n', b.size() - inicio_);
            if (!salto && !alFinal) return;
            const size_t fin = salto ? static_cast<size_t>(static_cast<const char*>(salto) - b.data()) : b.size();
            size_t a = inicio_, z = fin;
            while (z > a && static_cast<unsigned char>(b[z - 1]) <= ' ') --z;
            while (a < z && static_cast<unsigned char>(b[a]) <= ' ') ++a;
            const void* coma = a < z ? std::memchr(b.data() + a, ',', z - a) : nullptr;
            if (a < z && !coma) {
                // A line left without its end is not counted: the limits count whole lines.
                if (nombre_ && salto) Cuenta(b.substr(a, z - a));
                solas_.push_back(tramos_.size());
            }
            tramos_.push_back({a, z - a, coma ? static_cast<size_t>(static_cast<const char*>(coma) - (b.data() + a))
                                              : std::string_view::npos});
            inicio_ = fin + 1;
        }
    }

    // The lines as views of `b`, the text the bytes ended in.
    void Entrega(std::string_view b, FicheroKSE& f) const {
        f.lineas.reserve(tramos_.size());
        f.comas.reserve(tramos_.size());
        for (const Tramo& t : tramos_) {
            f.lineas.push_back(b.substr(t.inicio, t.largo));
            f.comas.push_back(t.coma);
        }
        // Most lines that stand alone are a record's FIN, which no reader looks for.
        decltype(f.aperturas)::iterator ultima = f.aperturas.end();
        for (const size_t i : solas_) {
            const std::string_view l = f.lineas[i];
            if (l == "FIN") continue;
            if (ultima == f.aperturas.end() || ultima->first != l) ultima = f.aperturas.try_emplace(l).first;
            ultima->second.push_back(i);
        }
    }

private:
    void Cuenta(std::string_view l) {
        for (size_t k = 0; k < std::size(kLimites); ++k)
            if (l == kLimites[k].registro && ++cuenta_[k] > kLimites[k].maximo)
                throw ErrorFicheroKSE("El fichero ", *nombre_,
                                      " tiene más de " + std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre +
                                          " (el registro " + std::string(kLimites[k].registro) + " de la línea " +
                                          std::to_string(tramos_.size() + 1) + "): el programa calcula estructuras de hasta " +
                                          std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre + ".");
    }

    struct Tramo {
        size_t inicio, largo, coma;
    };
    const std::string* nombre_;
    size_t inicio_ = 0;
    std::vector<Tramo> tramos_;
    std::vector<size_t> solas_;
    std::array<int, std::size(kLimites)> cuenta_{};
};

}  // namespace

FicheroKSE FicheroKSE::DeTexto(std::string_view b) {
    FicheroKSE f;
    f.texto_ = std::make_shared<const std::string>(b);
    f.bytes = *f.texto_;
    Cortador c(nullptr);
    c.Corta(f.bytes, true);
    c.Entrega(f.bytes, f);
    return f;
}

std::optional<FicheroKSE> FicheroKSE::Lee(const std::filesystem::path& ruta) {
    std::error_code ec;
    const std::filesystem::path real = BuscaSinCaso(ruta);
    if (!std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    std::FILE* a = std::fopen(real.c_str(), "rb");
    if (!a) throw ErrorMotor("ImportaKSE", CodigoDeSistema(errno, false));
    const std::string nombre = real.string();
    auto bytes = std::make_shared<std::string>();
    Cortador cortador(&nombre);
    char bloque[65536];
    try {
        for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, a)) > 0;) {
            bytes->append(bloque, n);
            cortador.Corta(*bytes, false);
        }
    } catch (...) {
        std::fclose(a);
        throw;
    }
    const bool bien = !std::ferror(a);
    std::fclose(a);
    if (!bien) throw ErrorMotor("ImportaKSE", CodigoError::ErrorAcceso);
    cortador.Corta(*bytes, true);
    FicheroKSE f;
    f.texto_ = std::move(bytes);
    f.bytes = *f.texto_;
    cortador.Entrega(f.bytes, f);
    f.nombre = nombre;
    return f;
}

void CompruebaEstructura(const FicheroKSE& f, Quejas&, bool dibujo, const kse::CatalogoKSE* catalogo) {
    f.cifras.assign(f.lineas.size(), std::numeric_limits<double>::quiet_NaN());
    if (const auto r = kse::CompruebaKSE(f.bytes, f.lineas, {.dibujo = dibujo, .catalogo = catalogo}, f.comas, f.cifras)) {
        f.cifras.clear();
        throw ErrorFicheroKSE(r->antes, f.nombre, r->despues);
    }
}

std::string RegistrosAjenos(std::string_view b) {
    std::string r;
    size_t abierto = std::string_view::npos;  // where the record being passed began, if within one
    bool ajeno = false;
    for (size_t inicio = 0; inicio < b.size();) {
        const void* salto = std::memchr(b.data() + inicio, '\n', b.size() - inicio);
        const size_t fin = salto ? static_cast<size_t>(static_cast<const char*>(salto) - b.data()) + 1 : b.size();
        std::string_view t = b.substr(inicio, fin - inicio);
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
        if (abierto != std::string_view::npos) {
            if (EsFin(t.substr(0, t.find(',')))) {
                if (ajeno) r.append(b.substr(abierto, fin - abierto));
                abierto = std::string_view::npos;
            }
        } else if (!t.empty() && t.find(',') == std::string_view::npos && !EsFin(t)) {
            abierto = inicio;
            ajeno = std::find(std::begin(kRegistrosAjenos), std::end(kRegistrosAjenos), t) != std::end(kRegistrosAjenos);
        }
        inicio = fin;
    }
    return r;
}

}  // namespace motor::EXPORTA
