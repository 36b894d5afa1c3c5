// The catalogue of a tables folder: the kind of each material of MATERIAL.DAT
// and the section type of each table, for the rules between a bar's material
// and its section (RelacionesKSE.cpp). Read as the engine reads those files;
// a file or a value that does not read is left out, and its own reader names it.
#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReconoceKSE.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace kse {

namespace {

std::optional<std::string> Lee(const std::filesystem::path& ruta) {
    std::ifstream e(ruta, std::ios::binary);
    if (!e) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
}

std::string Mayusculas(std::string_view t) {
    std::string m(t);
    for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return m;
}

std::optional<long long> Entero(std::string_view t) {
    const auto v = LeeNumeroEscrito(RecortaLineaKSE(t));
    if (!v || *v != static_cast<double>(static_cast<long long>(*v))) return std::nullopt;
    return static_cast<long long>(*v);
}

// The first line of a file, trimmed.
std::string PrimeraLinea(const std::string& t) { return std::string(RecortaLineaKSE(t.substr(0, t.find('\n')))); }

void LeeMateriales(const std::string& texto, CatalogoKSE& c) {
    bool dentro = false;
    long long codigo = 0;  // 0: none read
    CatalogoKSE::Material m;
    for (size_t inicio = 0; inicio < texto.size();) {
        const size_t fin = std::min(texto.find('\n', inicio), texto.size());
        const std::string_view l = RecortaLineaKSE(std::string_view(texto).substr(inicio, fin - inicio));
        inicio = fin + 1;
        const size_t coma = l.find(',');
        const std::string clave = Mayusculas(RecortaLineaKSE(l.substr(0, coma)));
        if (coma == std::string_view::npos) {
            if (clave == "MATERIAL") dentro = true, codigo = 0, m = {};
            else if (clave == "FIN" && dentro) {
                // A negative code is no material.
                if (codigo > 0) c.materiales[codigo] = m;
                dentro = false;
            }
            continue;
        }
        if (!dentro) continue;
        const std::string_view valor = l.substr(coma + 1);
        if (clave == "CODIGO") codigo = Entero(valor).value_or(0);
        else if (clave == "TIPOMATERIAL" || clave == "MATERIAL") m.tipo = static_cast<int>(Entero(valor).value_or(0));
        else if (clave == "DESCRIPCION") m.descripcion = std::string(RecortaLineaKSE(valor));
    }
}

// The section type of table n: the first line of its extra file; a table
// made of another (a pair of profiles) takes that of its base, named first in its header.
std::optional<int> TipoSeccion(const std::string& carpeta, long long n, int profundidad = 0) {
    const auto nombre = [&](const char* raiz) {
        const std::string cifras = std::to_string(n);
        return carpeta + raiz + (cifras.size() > 2 ? "." : "") + cifras;
    };
    if (const auto extra = Lee(nombre("TABLAE")))
        if (const auto tipo = Entero(PrimeraLinea(*extra))) return static_cast<int>(*tipo);
    const auto principal = Lee(nombre("TABLAF"));
    if (!principal || profundidad > 0) return std::nullopt;
    const std::string cabecera = PrimeraLinea(*principal);
    const auto base = Entero(cabecera.substr(0, cabecera.find(',')));
    if (!base || *base == n) return std::nullopt;
    return TipoSeccion(carpeta, *base, profundidad + 1);
}

}  // namespace

CatalogoKSE LeeCatalogoKSE(const std::string& carpeta) {
    CatalogoKSE c;
    if (const auto materiales = Lee(carpeta + "MATERIAL.DAT")) LeeMateriales(*materiales, c);
    std::error_code ec;
    for (std::filesystem::directory_iterator i(carpeta, ec), fin; !ec && i != fin; i.increment(ec)) {
        const std::string f = i->path().filename().string();
        if (f.rfind("TABLAF", 0) != 0) continue;
        std::string cifras = f.substr(6);
        if (!cifras.empty() && cifras.front() == '.') cifras.erase(0, 1);
        const auto n = Entero(cifras);
        if (!n || *n <= 0) continue;
        if (const auto tipo = TipoSeccion(carpeta, *n)) c.secciones[*n] = *tipo;
    }
    return c;
}

}  // namespace kse
