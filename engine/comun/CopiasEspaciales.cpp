/*
 * Rewrites the text of a structure file: Lee splits it into records, the public functions change,
 * drop or add some of them, and Escribe joins them again. Fields that nobody touched keep their
 * wording, while blank lines go and indents and line ends become uniform. CopiaPrimerOrdenKSE
 * edits fields in place; CopiaCombinacionesKSE multiplies each load by the factors of the
 * combinations that use it and makes every combination a load case; ConCargasDeUsuario puts the
 * user's own load records back. Both copies first run DistanciasComoLongitudes over the bar loads
 * before writing or multiplying them.
 */
#include "engine/comun/CopiasEspaciales.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace motor::MENU1 {

namespace {

// A structure file as records: a keyword line, "KEY,value" lines, FIN; lines
// outside a record (REVISION) kept as they are.
struct Campo {
    std::string clave, valor;
    std::string linea;  // as read (empty once changed): written back as it was
};
struct Registro {
    std::string nombre;  // empty: a line outside any record, in `campos[0].linea`
    std::vector<Campo> campos;

    // Returns the first field with the key, or null when there is none. Pon may move `campos`
    // elsewhere, so the pointer must not be used after it.
    const std::string* Valor(std::string_view clave) const {
        for (const Campo& c : campos)
            if (c.clave == clave) return &c.valor;
        return nullptr;
    }
    // A missing key, or a text that does not begin with a number, gives 0. from_chars ignores the
    // locale, so the decimal mark is the point, and it stops at the first character that does not
    // fit.
    double Numero(std::string_view clave) const {
        const std::string* v = Valor(clave);
        double x = 0;
        if (v) std::from_chars(v->data(), v->data() + v->size(), x);
        return x;
    }
    int Entero(std::string_view clave) const { return static_cast<int>(std::lround(Numero(clave))); }
    // Replaces the value in place, so the field keeps its position, or adds the field at the end.
    // Clearing `linea` is what makes Escribe use the new value.
    void Pon(std::string_view clave, std::string valor) {
        for (Campo& c : campos)
            if (c.clave == clave) {
                c.valor = std::move(valor);
                c.linea.clear();
                return;
            }
        campos.push_back({std::string(clave), std::move(valor), {}});
    }
};

// Compares as unsigned: letters above 127 would be negative in a signed char and be cut off with
// the blanks.
std::string Recorta(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    return std::string(t);
}

// Outside a record, a line without a comma opens one and a line with a comma stays loose. Inside,
// the text splits at its first comma, so later commas belong to the value, and a line without one
// is a key with an empty value.
std::vector<Registro> Lee(std::string_view texto) {
    std::vector<Registro> r;
    std::optional<Registro> abierto;
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t fin = texto.find('\n', inicio);
        fin = fin == std::string_view::npos ? texto.size() : fin + 1;
        const std::string linea = Recorta(texto.substr(inicio, fin - inicio));
        inicio = fin;
        if (linea.empty()) continue;
        const size_t coma = linea.find(',');
        if (abierto) {
            if (linea == "FIN") {
                r.push_back(std::move(*abierto));
                abierto.reset();
            } else {
                abierto->campos.push_back({Recorta(linea.substr(0, coma)),
                                           coma == std::string::npos ? std::string() : Recorta(linea.substr(coma + 1)),
                                           linea});
            }
        } else if (coma == std::string::npos) {
            abierto = Registro{linea, {}};
        } else {
            r.push_back(Registro{{}, {Campo{{}, {}, linea}}});
        }
    }
    if (abierto) r.push_back(std::move(*abierto));  // the reader refuses such a file with its own message
    return r;
}

std::string Escribe(const std::vector<Registro>& registros) {
    std::string t;
    for (const Registro& r : registros) {
        if (r.nombre.empty()) {
            t += r.campos.empty() ? std::string() : r.campos[0].linea;
            t += "\r\n";
            continue;
        }
        t += r.nombre + "\r\n";
        for (const Campo& c : r.campos) t += "   " + (c.linea.empty() ? c.clave + "," + c.valor : c.linea) + "\r\n";
        t += "FIN\r\n";
    }
    return t;
}

// Goes through single precision so that the rounding noise of a product drops out: 0.1 × 3 is
// 0.30000000000000004 as a double and is written 0.3.
std::string Texto(double x) {
    char b[32];
    const auto fin = std::to_chars(b, b + sizeof b, static_cast<float>(x)).ptr;
    return std::string(b, fin);
}

// Per-cent distances of bar loads as lengths, the bar's length from its nodes.
void DistanciasComoLongitudes(std::vector<Registro>& m) {
    // Nodes and bars are gathered in passes of their own, so the order of the records in the file
    // does not matter.
    std::map<int, std::array<double, 3>> nudos;
    std::map<int, double> longitudes;
    for (const Registro& r : m)
        if (r.nombre == "NUDO") nudos[r.Entero("NUMERO")] = {r.Numero("X"), r.Numero("Y"), r.Numero("Z")};
    for (const Registro& r : m) {
        if (r.nombre != "BARRA") continue;
        const auto a = nudos.find(r.Entero("MENOR")), b = nudos.find(r.Entero("MAYOR"));
        // A bar that names an absent node gets no length, and its loads keep their distances as
        // given.
        if (a == nudos.end() || b == nudos.end()) continue;
        const double dx = a->second[0] - b->second[0], dy = a->second[1] - b->second[1], dz = a->second[2] - b->second[2];
        longitudes[r.Entero("NUMERO")] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    for (Registro& r : m) {
        if (r.nombre != "CARGA") continue;
        const auto L = longitudes.find(r.Entero("BARRA"));
        if (L == longitudes.end()) continue;
        // On a bar 5 long, a DISTANCIA of 40 becomes 5 × 0.01 × 40 = 2. The per-cent mark itself
        // stays set, so a second pass over the same records would scale again.
        for (const auto& [porcentaje, campo] : {std::pair{"PORCENTAJEDISTANCIA", "DISTANCIA"}, std::pair{"PORCENTAJELAP", "LAP"}})
            if (r.Numero(porcentaje) != 0) r.Pon(campo, Texto(L->second * 0.01 * r.Numero(campo)));
    }
}

Registro* Variables(std::vector<Registro>& m) {
    for (Registro& r : m)
        if (r.nombre == "VARIABLE") return &r;
    return nullptr;
}

bool EsDeCargas(const std::string& nombre) {
    static constexpr std::string_view kCargas[] = {"HIPOTESISCARGA", "CARGANUDO", "CARGA", "COMBINACIONHIPOTESIS",
                                                   "COMBINACIONSEGUNDOORDEN", "COMBINACIONPANDEO", "COMBINACIONDINAMICO"};
    return std::find(std::begin(kCargas), std::end(kCargas), nombre) != std::end(kCargas);
}

}  // namespace

std::string CopiaPrimerOrdenKSE(std::string_view modelo) {
    std::vector<Registro> m = Lee(modelo);
    if (Registro* v = Variables(m)) v->Pon("MODOCALCULO", "0");
    for (Registro& r : m)
        if (r.nombre == "BARRA") r.Pon("BARRATAMANOFIJO", "1");
    DistanciasComoLongitudes(m);
    return Escribe(m);
}

std::string CopiaCombinacionesKSE(std::string_view modelo) {
    std::vector<Registro> m = Lee(modelo);
    DistanciasComoLongitudes(m);
    // The combination table: [combination][load case], both from 1.
    std::map<int, std::map<int, double>> tabla;
    // N is the highest combination number, not their count: a gap in the numbering still gets its
    // load case, without loads.
    int N = 0;
    for (const Registro& r : m)
        if (r.nombre == "COMBINACIONHIPOTESIS") {
            const int c = r.Entero("COMBINACION");
            if (c < 1) continue;
            // A repeated pair keeps its last factor.
            tabla[c][r.Entero("HIPOTESIS")] = r.Numero("COEFICIENTE");
            N = std::max(N, c);
        }
    const auto coeficiente = [&](int c, int h) {
        const auto f = tabla.find(c);
        if (f == tabla.end()) return 0.0;
        const auto k = f->second.find(h);
        return k == f->second.end() ? 0.0 : k->second;
    };
    const auto escala = [](Registro& r, std::initializer_list<std::string_view> claves, double k) {
        for (std::string_view clave : claves)
            if (r.Valor(clave)) r.Pon(clave, Texto(r.Numero(clave) * k));
    };

    std::vector<Registro> resto, nudos, barras;
    for (Registro& r : m) {
        if (r.nombre == "CARGANUDO") {
            // A node load names its load case from 0.
            const int h = r.Entero("HIPOTESIS") + 1;
            // One copy for each combination whose factor is not 0: a load of 10 in a load case
            // with factors 1.35 and 0 leaves a single copy, of 13.5, under combination 1.
            for (int c = 1; c <= N; ++c)
                if (const double k = coeficiente(c, h); k != 0) {
                    Registro copia = r;
                    copia.Pon("HIPOTESIS", std::to_string(c - 1));
                    escala(copia, {"CX", "CY", "CZ", "MOMENTOX", "MOMENTOY", "MOMENTOZ", "INTENSIDAD", "MOMENTO"}, k);
                    nudos.push_back(std::move(copia));
                }
        } else if (r.nombre == "CARGA") {
            const int h = r.Entero("HIPOTESIS");
            for (int c = 1; c <= N; ++c)
                if (const double k = coeficiente(c, h); k != 0) {
                    Registro copia = r;
                    copia.Pon("HIPOTESIS", std::to_string(c));
                    escala(copia, {"CX", "CY", "CZ", "INTENSIDAD"}, k);
                    barras.push_back(std::move(copia));
                }
        } else if (!EsDeCargas(r.nombre)) {
            resto.push_back(std::move(r));
        }
    }
    // `v` points into `resto`, so it has to be used before the load cases are appended: push_back
    // can move the records elsewhere.
    if (Registro* v = Variables(resto)) {
        // The self weight of each combination, in per cent: the factor of load case 1.
        std::string pesoPropio;
        // Factors 1.35 and 0.9 give "135;90;": the product is rounded in single precision before
        // it is cut to a whole number.
        for (int c = 1; c <= N; ++c) pesoPropio += std::to_string(static_cast<long long>(std::trunc(static_cast<float>(coeficiente(c, 1)) * 100.0f))) + ";";
        v->Pon("COEFICIENTESCOMBINACIONESPESOPROPIO", pesoPropio);
        if (v->Valor("H6")) v->Pon("H6", std::to_string(N));
    }
    for (int c = 1; c <= N; ++c)
        {
        Registro h{"HIPOTESISCARGA", {}};
        h.Pon("NUMERO", std::to_string(c));
        h.Pon("DESCRIPCION", "Valor " + std::to_string(c));
        h.Pon("VALOR", "1");
        h.Pon("DURACION", "1");
        h.Pon("CATEGORIA", "1");
        resto.push_back(std::move(h));
    }
    // Combination c takes load case c with factor 1, because the factors are already in the loads.
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (int c = 1; c <= N; ++c)
        {
            Registro k{bloque, {}};
            k.Pon("COMBINACION", std::to_string(c));
            k.Pon("HIPOTESIS", std::to_string(c));
            k.Pon("COEFICIENTE", "1");
            resto.push_back(std::move(k));
        }
    resto.insert(resto.end(), std::make_move_iterator(nudos.begin()), std::make_move_iterator(nudos.end()));
    resto.insert(resto.end(), std::make_move_iterator(barras.begin()), std::make_move_iterator(barras.end()));
    return Escribe(resto);
}

std::string ConCargasDeUsuario(std::string_view calculado, std::string_view usuario) {
    std::vector<Registro> c = Lee(calculado);
    std::vector<Registro> u = Lee(usuario);
    std::vector<Registro> r;
    for (Registro& x : c)
        if (!EsDeCargas(x.nombre)) r.push_back(std::move(x));
    if (Registro* v = Variables(r)) {
        const Registro* w = Variables(u);
        const std::string* peso = w ? w->Valor("COEFICIENTESCOMBINACIONESPESOPROPIO") : nullptr;
        // The combination copy put its own per-cent list here; the user's comes back, or an empty
        // one when the user's file has none.
        v->Pon("COEFICIENTESCOMBINACIONESPESOPROPIO", peso ? *peso : std::string());
    }
    for (Registro& x : u)
        if (EsDeCargas(x.nombre)) r.push_back(std::move(x));
    return Escribe(r);
}

}  // namespace motor::MENU1
