#include "engine/kse/LectoresKSE.h"
#include "engine/kse/LectoresKSE_Claves.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/kse/EXPORTA.h"
#include "engine/comun/MENU1.h"
#include "model/ReconoceKSE.h"
#include "model/formato/CompruebaKSE.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

namespace motor::EXPORTA {

using namespace lectura;

// ---------------------------------------------------------------- lines and keys

FicheroKSE FicheroKSE::DeTexto(std::string_view b) { return DeBytes(std::string(b)); }

FicheroKSE FicheroKSE::DeBytes(std::string&& texto) {
    FicheroKSE f;
    f.texto_ = std::make_shared<const std::string>(std::move(texto));
    const std::string_view b = *f.texto_;
    f.bytes = b;
    size_t inicio = 0;
    while (inicio < b.size()) {
        size_t fin = b.find('\n', inicio);
        if (fin == std::string_view::npos) fin = b.size();
        const std::string_view l = RecortaLineaKSE(b.substr(inicio, fin - inicio));
        if (!l.empty() && l.find(',') == std::string_view::npos) f.aperturas[l].push_back(f.lineas.size());
        f.lineas.push_back(l);
        inicio = fin + 1;
    }
    return f;
}

namespace {

// Records of a kind beyond what one import can hold: the file is refused
// when the count passes, before the rest of a huge file is read.
struct LimiteRegistros {
    std::string_view registro;
    int maximo;
    const char* nombre;
};
constexpr LimiteRegistros kLimites[] = {{"NUDO", kUltimoNudo + 1, "nudos"}, {"BARRA", kUltimaBarra + 1, "barras"}};

class CuentaRegistros {
public:
    explicit CuentaRegistros(std::string nombre) : nombre_(std::move(nombre)) {}
    void Linea(std::string_view l) {
        ++linea_;
        while (!l.empty() && static_cast<unsigned char>(l.back()) <= ' ') l.remove_suffix(1);
        while (!l.empty() && static_cast<unsigned char>(l.front()) <= ' ') l.remove_prefix(1);
        for (size_t k = 0; k < std::size(kLimites); ++k)
            if (l == kLimites[k].registro && ++cuenta_[k] > kLimites[k].maximo)
                throw ErrorFicheroKSE("El fichero ", nombre_,
                                      " tiene más de " + std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre +
                                          " (el registro " + std::string(kLimites[k].registro) + " de la línea " +
                                          std::to_string(linea_) + "): el programa calcula estructuras de hasta " +
                                          std::to_string(kLimites[k].maximo) + " " + kLimites[k].nombre + ".");
    }

private:
    std::string nombre_;
    size_t linea_ = 0;
    std::array<int, std::size(kLimites)> cuenta_{};
};

}  // namespace

std::optional<FicheroKSE> FicheroKSE::Lee(const std::filesystem::path& ruta) {
    std::error_code ec;
    const std::filesystem::path real = BuscaSinCaso(ruta);
    if (!std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    std::FILE* a = std::fopen(real.c_str(), "rb");
    if (!a) throw ErrorMotor("ImportaKSE", CodigoDeSistema(errno, false));
    std::string bytes;
    CuentaRegistros cuenta(real.string());
    char bloque[65536];
    try {
        size_t inicio = 0;
        for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, a)) > 0;) {
            bytes.append(bloque, n);
            for (size_t fin; (fin = bytes.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
                cuenta.Linea(std::string_view(bytes).substr(inicio, fin - inicio));
        }
    } catch (...) {
        std::fclose(a);
        throw;
    }
    const bool bien = !std::ferror(a);
    std::fclose(a);
    if (!bien) throw ErrorMotor("ImportaKSE", CodigoError::ErrorAcceso);
    FicheroKSE f = DeBytes(std::move(bytes));
    f.nombre = real.string();
    return f;
}

void CompruebaEstructura(const FicheroKSE& f, Quejas&, bool dibujo) {
    if (const auto r = kse::CompruebaKSE(f.bytes, {dibujo})) throw ErrorFicheroKSE(r->antes, f.nombre, r->despues);
}

std::string RegistrosAjenos(std::string_view b) {
    std::string r;
    size_t abierto = std::string_view::npos;  // where the record being passed began, if within one
    bool ajeno = false;
    for (size_t inicio = 0; inicio < b.size();) {
        size_t fin = b.find('\n', inicio);
        fin = fin == std::string_view::npos ? b.size() : fin + 1;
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
