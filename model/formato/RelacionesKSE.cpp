#include "model/formato/RelacionesKSE.h"

#include "model/formato/ReconoceKSE.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace kse {

namespace {
size_t Indice(const RegistroLeido& x, std::string_view clave) {
    const Regla* g = BuscaRegla(*x.r, clave);
    return g ? static_cast<size_t>(g - x.r->claves.data()) : x.valores.size();
}
}  // namespace

bool RegistroLeido::Dado(std::string_view clave) const {
    const size_t k = Indice(*this, clave);
    return k < lineas.size() && lineas[k] != 0;
}
std::string_view RegistroLeido::Escrito(std::string_view clave) const {
    const size_t k = Indice(*this, clave);
    return k < valores.size() ? valores[k] : std::string_view();
}
double RegistroLeido::Valor(std::string_view clave) const {
    const size_t k = Indice(*this, clave);
    return k < cifras.size() ? cifras[k] : 0;
}
size_t RegistroLeido::Linea(std::string_view clave) const {
    const size_t k = Indice(*this, clave);
    return k < lineas.size() && lineas[k] != 0 ? lineas[k] : linea;
}

bool EntraEnRelaciones(std::string_view p) {
    static constexpr std::string_view kPalabras[] = {"VARIABLE", "NUDO", "COACCION", "BARRA", "CARGA", "CARGANUDO",
                                                     "HIPOTESISCARGA", "COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN",
                                                     "TEMPERATURA", "DATOS DE LA NAVE", "VIGACARRIL", "ZAPATA"};
    return std::find(std::begin(kPalabras), std::end(kPalabras), p) != std::end(kPalabras);
}

namespace {

// A length or an angle for a message: at most three decimals, no trailing zeros.
std::string Cifra(double v) {
    char b[48];
    const auto r = std::to_chars(b, b + sizeof b, std::round(v * 1000) / 1000, std::chars_format::fixed, 3);
    std::string t(b, r.ptr);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t == "-0" ? "0" : t;
}

using Punto = std::array<double, 3>;

struct Barra {
    const RegistroLeido* x;
    long long numero, menor, mayor;
    double L;  // from its nodes; -1 when a node is missing
};

class Relaciones {
public:
    Relaciones(std::span<const RegistroLeido> registros, bool edicion, const CatalogoKSE* catalogo)
        : edicion_(edicion), catalogo_(catalogo) {
        for (const RegistroLeido& x : registros) por_[x.r->palabra].push_back(&x);
        for (const RegistroLeido* v : De("VARIABLE")) espacial_ = v->Valor("ESTRUCTURAESPACIAL") != 0;
        for (const RegistroLeido* n : De("NUDO"))
            nudos_.emplace(std::llround(n->Valor("NUMERO")), std::pair{Punto{n->Valor("X"), n->Valor("Y"), n->Valor("Z")}, n});
        for (const RegistroLeido* b : De("BARRA")) {
            Barra barra{b, std::llround(b->Valor("NUMERO")), std::llround(b->Valor("MENOR")), std::llround(b->Valor("MAYOR")), -1};
            const auto a = nudos_.find(barra.menor), z = nudos_.find(barra.mayor);
            if (a != nudos_.end() && z != nudos_.end()) barra.L = Distancia(a->second.first, z->second.first);
            barras_.emplace(barra.numero, barra);
        }
    }

    std::optional<Rechazo> Ejecuta() {
        // What a reader would drop or read as something else is refused even
        // when the file is opened to be edited; what the main window reads as
        // written and its own edits can bring about (geometry, load cases)
        // stops the calculation only.
        Plano();
        Apoyos();
        Cargas();
        VigaCarril();
        Secciones();
        if (edicion_) return Primero();
        Nudos();
        Barras();
        Materiales();
        for (const RegistroLeido* q : De("CARGA"))
            if (const Barra* b = BarraDe(q->Valor("BARRA"))) Posicion(*q, *b);
        Hipotesis();
        Combinaciones();
        Distancias();
        Zapatas();
        Nave();
        return Primero();
    }

    std::optional<Rechazo> Primero() const {
        if (hallazgos_.empty()) return std::nullopt;
        return *std::min_element(hallazgos_.begin(), hallazgos_.end(),
                                 [](const Rechazo& a, const Rechazo& b) { return a.linea < b.linea; });
    }

private:
    const std::vector<const RegistroLeido*>& De(std::string_view palabra) const {
        static const std::vector<const RegistroLeido*> kNinguno;
        const auto p = por_.find(palabra);
        return p == por_.end() ? kNinguno : p->second;
    }
    static double Distancia(const Punto& a, const Punto& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    void EnClave(const RegistroLeido& x, std::string_view clave, const std::string& motivo) {
        const size_t l = x.Linea(clave);
        hallazgos_.push_back({"Dato no válido en el fichero ", ", línea " + std::to_string(l) + ", registro " +
                                                                  std::string(x.r->palabra) + ", clave " + std::string(clave) +
                                                                  ": " + motivo + ".",
                              l});
    }
    void EnRegistro(const RegistroLeido& x, const std::string& motivo) {
        hallazgos_.push_back({"Registro no válido en el fichero ", ", línea " + std::to_string(x.linea) + ", registro " +
                                                                       std::string(x.r->palabra) + ": " + motivo + ".",
                              x.linea});
    }
    const Barra* BarraDe(double numero) const {
        const auto b = barras_.find(std::llround(numero));
        return b == barras_.end() ? nullptr : &b->second;
    }
    std::string Escrito(const RegistroLeido& x, std::string_view clave) const { return std::string(x.Escrito(clave)); }

    // A plane structure is calculated in the XY plane: what lies out of it would be dropped.
    void Plano() {
        if (espacial_) return;
        const std::string porque = " en una estructura plana (ESTRUCTURAESPACIAL 0), que se calcula en el plano XY y no "
                                   "lo tendría en cuenta; quítelo o declare la estructura espacial (ESTRUCTURAESPACIAL 1)";
        // The main window keeps a node's Z; the plane calculation would drop it.
        if (!edicion_)
            for (const RegistroLeido* n : De("NUDO"))
                if (n->Valor("Z") != 0)
                    EnClave(*n, "Z", "el nudo " + Escrito(*n, "NUMERO") + " está en Z = " + Escrito(*n, "Z") + porque);
        for (const RegistroLeido* q : De("CARGA"))
            if (q->Valor("CZ") != 0)
                EnClave(*q, "CZ", "la carga de la barra " + Escrito(*q, "BARRA") + " tiene una componente fuera del plano (CZ " +
                                      Escrito(*q, "CZ") + ")" + porque);
        for (const RegistroLeido* q : De("CARGANUDO"))
            for (const char* c : {"Z", "CZ", "MOMENTOX", "MOMENTOY"})
                if (q->Valor(c) != 0) {
                    EnClave(*q, c, std::string("la carga en nudo tiene ") + c + " " + Escrito(*q, c) + ", fuera del plano" + porque);
                    break;
                }
    }

    // Every node on a bar: a loose one would be taken for a support and its loads would vanish into it.
    void Nudos() {
        if (barras_.empty()) return;
        std::set<long long> enBarra, enActiva;
        for (const auto& [numero, b] : barras_) {
            enBarra.insert({b.menor, b.mayor});
            if (b.x->Valor("ANULA") == 0) enActiva.insert({b.menor, b.mayor});
        }
        for (const auto& [numero, n] : nudos_)
            if (!enBarra.count(numero))
                EnRegistro(*n.second, "el nudo " + Escrito(*n.second, "NUMERO") +
                                          " no está en ninguna barra: el cálculo lo tomaría por un apoyo y sus cargas irían "
                                          "a él. Únalo a una barra o bórrelo");
            else if (!enActiva.empty() && !enActiva.count(numero))  // with none active, that is said alone
                EnRegistro(*n.second, "el nudo " + Escrito(*n.second, "NUMERO") +
                                          " sólo está en barras anuladas (ANULA 1): el cálculo lo tomaría por un apoyo y sus "
                                          "cargas irían a él. Únalo a una barra activa, quite la anulación o bórrelo");
    }

    void Barras() {
        std::map<std::pair<long long, long long>, const Barra*> pares;
        for (const auto& [numero, b] : barras_) {
            if (b.menor != b.mayor)
                if (const std::string corta = BarraCorta(b.L, Escrito(*b.x, "MENOR"), Escrito(*b.x, "MAYOR")); !corta.empty())
                    EnRegistro(*b.x, "la barra " + Escrito(*b.x, "NUMERO") + " " + corta);
            if (b.x->Valor("ANULA") == 0) {
                const auto [p, nueva] = pares.emplace(std::minmax(b.menor, b.mayor), &b);
                if (!nueva && b.menor != b.mayor)
                    EnRegistro(*b.x, "la barra " + Escrito(*b.x, "NUMERO") + " une los nudos " + Escrito(*b.x, "MENOR") + " y " +
                                         Escrito(*b.x, "MAYOR") + ", como la barra " + Escrito(*p->second->x, "NUMERO") +
                                         " (línea " + std::to_string(p->second->x->linea) +
                                         "): dos barras entre los mismos nudos se calcularían como una sola pieza de "
                                         "doble sección. Borre una o anúlela (ANULA 1)");
            }
            // A column's factor the program does not choose itself: 0 would check it
            // without buckling (a beam's 0 leaves the choice to the program).
            for (const auto& [clave, elige, plano] : {std::tuple{"PEX", "ELIGEPANDEOZ", "en el plano de la estructura"},
                                                      std::tuple{"PEY", "ELIGEPANDEOY", "fuera del plano"}})
                if (b.x->Valor("CLASE") == 1 && b.x->Dado(clave) && b.x->Valor(clave) == 0 && b.x->Valor(elige) == 0)
                    EnClave(*b.x, clave, "el coeficiente de pandeo " + std::string(plano) + " del pilar " +
                                             Escrito(*b.x, "NUMERO") + " es 0 y el pilar se comprobaría sin pandeo "
                                             "(longitud de pandeo nula); dé su coeficiente (1 entre dos articulaciones) o "
                                             "que el programa lo elija (" + elige + " 1)");
        }
    }

    // A bar's material is of the kind its section is made of. A profile of a
    // steel series (double T, hollow, box, U, angle, tube, T) with a timber
    // material would be analysed with the timber's E and checked by the timber
    // rules, which are those of a solid rectangle (the size factor of its
    // depth, lateral buckling of a b×h piece, shear 1.5·V/A over the whole
    // area): an IPE 400 of GL24h comes out 7 to 17 times over, all meaningless.
    // A b×h piece (TIPO 0) with a steel material would be checked by the steel
    // rules without a plastic modulus, which such a piece has not: its moment
    // drops out of the check and the bar passes at any load. A table of solid
    // rectangles takes either: its plastic modulus is in the table, and timber
    // and steel are checked on it as the solid section it is. The main window
    // reads both as written and its grid can give either: the calculation refuses them.
    void Materiales() {
        if (!catalogo_) return;
        const RegistroLeido* variable = De("VARIABLE").empty() ? nullptr : De("VARIABLE").front();
        const char* claveGeneral = nullptr;
        for (const char* k : {"NUMERODETABLADEMATERIALGENERAL", "NumeroDeTablaDeMaterialGeneral"})
            if (variable && variable->Dado(k)) claveGeneral = k;
        const long long general = claveGeneral ? std::llround(variable->Valor(claveGeneral)) : 0;
        for (const auto& [numero, b] : barras_) {
            if (b.x->Valor("ANULA") != 0) continue;
            const bool propio = b.x->Valor("CODIGOMATERIAL") != 0;
            const long long codigo = propio ? std::llround(b.x->Valor("CODIGOMATERIAL")) : general;
            const auto m = catalogo_->materiales.find(codigo);
            if (m == catalogo_->materiales.end()) continue;  // the data check names a material the library lacks
            const CatalogoKSE::Material& material = m->second;
            const std::string cual = "su material " + material.descripcion + " (código " + std::to_string(codigo) +
                                     (propio ? "" : ", el general de la estructura") + ")";
            const long long tabla = std::llround(b.x->Valor("TIPO"));
            std::string motivo;
            if (tabla == 0 && material.tipo == kAcero) {
                motivo = "la barra " + Escrito(*b.x, "NUMERO") + " es una pieza rectangular de madera (TIPO 0, b×h) y " +
                         cual + " es de acero: la comprobación de acero la haría sin módulo plástico y no tendría en "
                         "cuenta su flexión. Dé a la barra un material de madera, o un perfil de una tabla si es de acero";
            } else if (tabla != 0 && material.tipo == kMadera) {
                const auto s = catalogo_->secciones.find(tabla);
                if (s == catalogo_->secciones.end() || !EsPerfilDeAcero(s->second)) continue;
                motivo = "la barra " + Escrito(*b.x, "NUMERO") + " es un perfil de acero de la tabla de perfiles " +
                         Escrito(*b.x, "TIPO") + " y " + cual +
                         " es de madera: la comprobación de madera lo tomaría por una pieza maciza y sus resultados "
                         "no tendrían sentido. Dé a la barra un material de acero, o una pieza de madera (TIPO 0, o una "
                         "tabla de secciones rectangulares macizas)";
            }
            if (motivo.empty()) continue;
            if (propio) EnClave(*b.x, "CODIGOMATERIAL", motivo);
            else if (claveGeneral) EnClave(*variable, claveGeneral, motivo);
            else EnRegistro(*b.x, motivo);
        }
    }
    static constexpr int kAcero = 1, kMadera = 2;
    // The section types of the shapes rolled, welded or formed only in steel.
    static bool EsPerfilDeAcero(int tipoSeccion) {
        return (tipoSeccion >= 1 && tipoSeccion <= 8) || tipoSeccion == 10 || tipoSeccion == 11;
    }

    // A bar's section is a profile of a table (TIPO not 0) or a timber
    // rectangle (CANTO and ANCHO): the keys of the other kind would be taken by
    // one reader and not by another (the main window reads CANTO and ANCHO as a
    // rectangle, the analysis takes the timber depths), so the bar would be two sections.
    void Secciones() {
        static constexpr const char* kDeRectangulo[] = {"CANTO", "ANCHO", "TIPOCANTOMADERA", "CANTOMAYORMADERA",
                                                        "CANTOMENORMADERA"};
        for (const auto& [numero, b] : barras_) {
            if (b.x->Valor("TIPO") == 0) continue;
            for (const char* clave : kDeRectangulo)
                if (b.x->Valor(clave) != 0) {
                    EnClave(*b.x, clave, "la barra " + Escrito(*b.x, "NUMERO") + " es un perfil de la tabla de perfiles " +
                                             Escrito(*b.x, "TIPO") + " y tiene " +
                                             clave + " " + Escrito(*b.x, clave) +
                                             ", que es de una pieza rectangular de madera (TIPO 0): la barra sería dos "
                                             "secciones distintas. Quite la clave o dé la barra como pieza rectangular");
                    break;
                }
        }
    }

    // One support a node: of two, the later would silently replace the other.
    void Apoyos() {
        std::map<long long, const RegistroLeido*> apoyados;
        for (const auto& [numero, n] : nudos_)
            if (n.second->Valor("TIPOCOACCION") != 0) apoyados.emplace(numero, n.second);
        for (const RegistroLeido* a : De("COACCION")) {
            const Punto p{a->Valor("X"), a->Valor("Y"), a->Valor("Z")};
            for (const auto& [numero, n] : nudos_) {
                if (Distancia(n.first, p) >= 1e-5) continue;
                const auto [q, nuevo] = apoyados.emplace(numero, a);
                if (!nuevo && !(q->second->r->palabra == "NUDO" && q->second->Valor("TIPOCOACCION") == a->Valor("TIPO")))
                    EnRegistro(*a, "el nudo " + Escrito(*n.second, "NUMERO") + " ya tiene su coacción en el registro " +
                                       std::string(q->second->r->palabra) + " de la línea " +
                                       std::to_string(q->second->linea) + " y un nudo tiene una sola; deje una de las dos");
                break;
            }
        }
        // A spring in a direction the node's code already fixes: the calculation would take the
        // spring for the support, and the node would move where the user fixed it. The main
        // window reads both as written: the calculation refuses them.
        static constexpr const char* kMuelles[] = {"COACCIONX", "COACCIONY", "COACCIONZ",
                                                   "COACCIONMX", "COACCIONMY", "COACCIONMZ"};
        static constexpr const char* kDirecciones[] = {"el desplazamiento X", "el desplazamiento Y", "el desplazamiento Z",
                                                       "el giro X", "el giro Y", "el giro Z"};
        for (const auto& [numero, n] : nudos_) {
            if (edicion_) break;
            std::string codigo(n.second->Escrito("TIPOCOACCION"));
            while (!codigo.empty() && (codigo.front() == '+' || codigo.front() == ' ')) codigo.erase(0, 1);
            const size_t cifras = espacial_ ? 6 : 3;
            if (codigo.empty() || codigo.size() > cifras) continue;
            const std::string seis = std::string(cifras - codigo.size(), '0') + codigo;
            for (size_t k = 0; k < cifras; ++k) {
                // A plane code's digits: X, Y and the turn about Z.
                const size_t m = espacial_ || k < 2 ? k : 5;
                if (seis[k] != '1' || n.second->Valor(kMuelles[m]) == 0) continue;
                EnClave(*n.second, kMuelles[m],
                        "el nudo " + Escrito(*n.second, "NUMERO") + " tiene impedido " + kDirecciones[m] +
                            " (TIPOCOACCION " + codigo + ") y a la vez un muelle en esa dirección (" + kMuelles[m] + " " +
                            Escrito(*n.second, kMuelles[m]) + "): el cálculo tomaría el muelle por el apoyo. Deje uno de los dos");
                break;
            }
        }
        // A plane code in a spatial file: its three digits read as the last three of six, the rotations.
        if (!espacial_) return;
        auto tresCifras = [](std::string_view t) {
            while (!t.empty() && (t.front() == '+' || t.front() == ' ')) t.remove_prefix(1);
            return !t.empty() && t.size() <= 3 && t.find_first_not_of('0') != std::string_view::npos;
        };
        const auto aviso = [&](const RegistroLeido& x, std::string_view clave) {
            std::string t(x.Escrito(clave));
            while (!t.empty() && (t.front() == '+' || t.front() == ' ')) t.erase(0, 1);
            const std::string tres = std::string(3 - t.size(), '0') + t;
            EnClave(x, clave, "el código de coacción " + t + " tiene las cifras de un pórtico plano, y en una estructura "
                              "espacial se lee con seis, 000" + tres + ": sólo los giros impedidos. Escriba las seis cifras "
                              "(desplazamientos X, Y, Z y giros X, Y, Z): quizá quiso decir " + tres +
                              "000; si quiere impedir sólo los giros, escriba 000" + tres +
                              ". Si la estructura es plana, ponga ESTRUCTURAESPACIAL a 0");
        };
        for (const auto& [numero, n] : nudos_)
            if (tresCifras(n.second->Escrito("TIPOCOACCION"))) aviso(*n.second, "TIPOCOACCION");
        for (const RegistroLeido* a : De("COACCION"))
            if (tresCifras(a->Escrito("TIPO"))) aviso(*a, "TIPO");
    }

    // A bar load on a bar of the structure and within it, in metres or per cent
    // of its length; a plane load in one form.
    void Cargas() {
        for (const RegistroLeido* q : De("CARGA")) {
            const Barra* b = BarraDe(q->Valor("BARRA"));
            if (!b) {
                // A structure with no bars at all is told so by the data check.
                if (!barras_.empty())
                    EnClave(*q, "BARRA", "la carga está en la barra " + Escrito(*q, "BARRA") + ", que la estructura no tiene");
                continue;
            }
            if (q->Valor("INTENSIDAD") != 0 && (q->Valor("CX") != 0 || q->Valor("CY") != 0 || q->Valor("CZ") != 0))
                EnClave(*q, "INTENSIDAD", "la carga de la barra " + Escrito(*q, "BARRA") +
                                              " se da a la vez por su intensidad y ángulo y por sus componentes CX, CY, CZ, "
                                              "que pueden no ser la misma carga; dé una sola de las dos formas");
        }
        // A node load on a node there is (older files name it by its point).
        for (const RegistroLeido* q : De("CARGANUDO")) {
            if (nudos_.empty()) break;  // a structure with no nodes is told so by the data check
            if (q->Dado("NUDO")) {
                if (!nudos_.count(std::llround(q->Valor("NUDO"))))
                    EnClave(*q, "NUDO", "la carga está en el nudo " + Escrito(*q, "NUDO") + ", que la estructura no tiene");
                continue;
            }
            const Punto p{q->Valor("X"), q->Valor("Y"), q->Valor("Z")};
            if (std::none_of(nudos_.begin(), nudos_.end(), [&](const auto& n) { return Distancia(n.second.first, p) < 1e-5; }))
                EnClave(*q, "X", "no hay ningún nudo en el punto (" + Escrito(*q, "X") + ", " + Escrito(*q, "Y") + ", " +
                                     (q->Dado("Z") ? Escrito(*q, "Z") : std::string("0")) + ") de la carga en nudo");
        }
    }

    void Posicion(const RegistroLeido& q, const Barra& b) {
        const int tipo = static_cast<int>(q.Valor("TIPO"));
        if (tipo == 0 || b.L < 0) return;
        const bool pd = q.Valor("PORCENTAJEDISTANCIA") != 0, pl = q.Valor("PORCENTAJELAP") != 0;
        const double d = q.Valor("DISTANCIA") * (pd ? b.L / 100 : 1), lap = q.Valor("LAP") * (pl ? b.L / 100 : 1);
        const double holgura = 1e-5 * b.L + 1e-4;
        const std::string barra = " de la barra " + Escrito(*b.x, "NUMERO") + ", que mide " + Cifra(b.L) + " m";
        auto dondeD = [&] {
            return pd ? Escrito(q, "DISTANCIA") + " % (PORCENTAJEDISTANCIA " + Escrito(q, "PORCENTAJEDISTANCIA") + ")"
                      : Escrito(q, "DISTANCIA") + " m";
        };
        const bool parcial = tipo >= 2 && tipo <= 4;
        if (d > b.L + holgura) {
            EnClave(q, "DISTANCIA", std::string(tipo == 5 ? "el momento" : parcial ? "la carga parcial" : "la carga puntual") +
                                        " empieza a " + dondeD() + " del inicio" + barra + ": queda fuera de la barra");
            return;
        }
        if (!parcial) return;
        if (!(lap > 0)) {
            EnClave(q, "LAP", "la carga parcial" + barra + ", tiene una longitud de aplicación nula (LAP " + Escrito(q, "LAP") +
                                  ") y no cargaría nada; dé la longitud cargada");
            return;
        }
        if (d + lap > b.L + holgura)
            EnClave(q, "LAP", "la carga parcial empieza a " + Cifra(d) + " m y se extiende " + Cifra(lap) + " m (LAP " +
                                  Escrito(q, "LAP") + (pl ? " %" : "") + "), hasta " + Cifra(d + lap) + " m del inicio" +
                                  barra + ": pasa de su final");
    }

    // Load cases: each one carrying loads is in some combination, when the
    // file gives combinations, and a temperature is on a load case there is.
    void Hipotesis() {
        std::set<long long> casos, combinados;
        for (const RegistroLeido* h : De("HIPOTESISCARGA")) casos.insert(std::llround(h->Valor("NUMERO")));
        for (const char* r : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
            for (const RegistroLeido* c : De(r)) combinados.insert(std::llround(c->Valor("HIPOTESIS")));
        // The analysis keeps bar loads of twenty load cases: one past them would be lost.
        for (const RegistroLeido* q : De("CARGA"))
            if (q->Valor("HIPOTESIS") > kUltimaHipotesisCargaBarra && q->Valor("PROCEDENCIA") != 2 &&
                (q->Valor("INTENSIDAD") != 0 || q->Valor("CX") != 0 || q->Valor("CY") != 0 || q->Valor("CZ") != 0))
                EnClave(*q, "HIPOTESIS", "la carga de la barra " + Escrito(*q, "BARRA") + " está en el caso de carga " +
                                             Escrito(*q, "HIPOTESIS") + ", y las cargas en barra sólo pueden estar en los "
                                             "casos 1 a " + std::to_string(kUltimaHipotesisCargaBarra) +
                                             ". Pásela a uno de ellos");
        for (const RegistroLeido* t : De("TEMPERATURA"))
            if (t->Valor("GRADOS") != 0 && !casos.count(std::llround(t->Valor("HIPOTESIS"))))
                EnClave(*t, "HIPOTESIS", "la temperatura está en el caso de carga " + Escrito(*t, "HIPOTESIS") +
                                             ", que la estructura no tiene (ningún registro HIPOTESISCARGA con ese NUMERO)");
        if (combinados.empty()) return;
        std::map<long long, const RegistroLeido*> cargados;  // the first load of each case
        for (const RegistroLeido* q : De("CARGA")) cargados.emplace(std::llround(q->Valor("HIPOTESIS")), q);
        // A node load counts its load case from 0.
        for (const RegistroLeido* q : De("CARGANUDO")) cargados.emplace(std::llround(q->Valor("HIPOTESIS")) + 1, q);
        for (const RegistroLeido* t : De("TEMPERATURA"))
            if (t->Valor("GRADOS") != 0) cargados.emplace(std::llround(t->Valor("HIPOTESIS")), t);
        for (const auto& [caso, q] : cargados)
            if (casos.count(caso) && !combinados.count(caso))
                EnClave(*q, "HIPOTESIS", "el caso de carga " + std::to_string(caso) +
                                             " tiene cargas y ninguna combinación lo usa (COMBINACIONHIPOTESIS): sus cargas no "
                                             "se tendrían en cuenta. Añádalo a las combinaciones o borre sus cargas");
    }

    // A combination combines something: one whose every factor is 0 has null results.
    void Combinaciones() {
        for (const char* r : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"}) {
            std::map<long long, std::pair<const RegistroLeido*, bool>> combinaciones;  // its first record, a factor not 0
            for (const RegistroLeido* c : De(r)) {
                auto& [primero, alguno] = combinaciones.try_emplace(std::llround(c->Valor("COMBINACION")), c, false).first->second;
                alguno = alguno || c->Valor("COEFICIENTE") != 0;
            }
            for (const auto& [numero, c] : combinaciones)
                if (!c.second)
                    EnRegistro(*c.first, "la combinación " + std::to_string(numero) +
                                             " tiene nulos todos sus coeficientes (COEFICIENTE 0): no combina ninguna carga "
                                             "y sus resultados serían nulos. Dé sus coeficientes o bórrela");
        }
    }

    // The support a node has: its code as written (NUDO's TIPOCOACCION or a COACCION at its point), its springs.
    struct Apoyo {
        std::string codigo;
        bool muelles = false;
    };
    Apoyo ApoyoDe(long long numero) const {
        const auto n = nudos_.find(numero);
        if (n == nudos_.end()) return {};
        Apoyo a{Escrito(*n->second.second, "TIPOCOACCION"), false};
        for (const char* m : {"COACCIONX", "COACCIONY", "COACCIONZ", "COACCIONMX", "COACCIONMY", "COACCIONMZ"})
            a.muelles = a.muelles || n->second.second->Valor(m) != 0;
        if (n->second.second->Valor("TIPOCOACCION") != 0) return a;
        for (const RegistroLeido* c : De("COACCION"))
            if (Distancia(n->second.first, {c->Valor("X"), c->Valor("Y"), c->Valor("Z")}) < 1e-5) a.codigo = Escrito(*c, "TIPO");
        return a;
    }

    // A footing takes the reactions of a support, through the column that stands on it.
    void Zapatas() {
        for (const RegistroLeido* z : De("ZAPATA")) {
            const long long n = std::llround(z->Valor("NUDO"));
            if (!nudos_.count(n)) continue;  // the engine's data check names the nodes there are
            const Apoyo a = ApoyoDe(n);
            const double codigo = LeeNumeroEscrito(a.codigo).value_or(0);
            const std::string nudo = "la zapata está en el nudo " + Escrito(*z, "NUDO");
            if (codigo == 0 && !a.muelles)
                EnClave(*z, "NUDO", nudo + ", que no tiene coacción (ningún apoyo): no recibiría ninguna reacción. Dé al "
                                           "nudo su coacción (TIPOCOACCION) o borre la zapata");
            else if (!espacial_ && codigo != 110 && codigo != 111)
                EnClave(*z, "NUDO", nudo + ", cuya coacción " + (a.codigo.empty() ? std::string("0") : a.codigo) +
                                        " no impide los desplazamientos X e Y: una zapata está bajo un apoyo empotrado "
                                        "(111) o articulado (110). Corrija la coacción del nudo o borre la zapata");
            // The column the base plate is drawn for: a bar of the node. The
            // program chooses it where the node has one bar; one named is kept.
            if (!z->Dado("BARRAPATRON") || z->Valor("BARRAPATRON") == 0) continue;
            const Barra* b = BarraDe(z->Valor("BARRAPATRON"));
            if (!b || (b->menor != n && b->mayor != n))
                EnClave(*z, "BARRAPATRON", "la barra patrón de la zapata del nudo " + Escrito(*z, "NUDO") + " es la barra " +
                                               Escrito(*z, "BARRAPATRON") +
                                               (b ? ", que no llega a ese nudo (une los nudos " + Escrito(*b->x, "MENOR") +
                                                        " y " + Escrito(*b->x, "MAYOR") + ")"
                                                  : std::string(", que la estructura no tiene")) +
                                               ". Dé una barra del nudo, o 0 para que la elija el programa");
        }
    }

    // A runway on two columns of the structure, within their height.
    static constexpr std::tuple<const char*, const char*, const char*> kPilares[] = {
        {"PILARI", "DISTANCIAI", "izquierdo"}, {"PILARJ", "DISTANCIAJ", "derecho"}};
    void VigaCarril() {
        for (const RegistroLeido* v : De("VIGACARRIL")) {
            if (!(v->Valor("LUZ") > 0)) continue;  // no runway: every reader passes it over
            for (const auto& [pilar, distancia, lado] : kPilares)
                if (!BarraDe(v->Valor(pilar)))
                    EnClave(*v, pilar, "la viga carril apoya en el pilar " + std::string(lado) + " " + Escrito(*v, pilar) +
                                           ", y la estructura no tiene esa barra");
        }
    }
    void Distancias() {
        for (const RegistroLeido* v : De("VIGACARRIL")) {
            if (!(v->Valor("LUZ") > 0)) continue;
            Columnas(*v);
            for (const auto& [pilar, distancia, lado] : kPilares) {
                const Barra* b = BarraDe(v->Valor(pilar));
                if (!b) continue;
                const double d = v->Valor(distancia);
                if (b->L >= 0 && (d < 0 || d > b->L + 1e-4))
                    EnClave(*v, distancia, "la viga carril está a " + Escrito(*v, distancia) + " m del nudo menor del pilar " +
                                               std::string(lado) + " " + Escrito(*v, pilar) + ", que mide " + Cifra(b->L) +
                                               " m: queda fuera del pilar");
            }
        }
    }

    // The runway's two columns: two bars, each a column (steeper than 45 degrees in
    // the frame's plane), as far apart as the crane's span, give or take the
    // rails' offsets from their axes (DESCENTRAMIENTO, cm) and the hall's tolerance.
    void Columnas(const RegistroLeido& v) {
        // A runway that names no columns (none given, or both 0 as the engine writes that
        // back) goes on bar 0 as it always did.
        if (v.Valor("PILARI") == 0 && v.Valor("PILARJ") == 0) return;
        const Barra *i = BarraDe(v.Valor("PILARI")), *j = BarraDe(v.Valor("PILARJ"));
        if (!i || !j) return;
        if (i == j) {
            EnClave(v, "PILARJ", "la viga carril apoya en la barra " + Escrito(v, "PILARI") +
                                     " como pilar izquierdo y como pilar derecho: sus dos pilares son la misma barra. Dé "
                                     "los dos pilares del pórtico en que apoya");
            return;
        }
        if (espacial_) return;  // the runway is a plane hall's
        double x[2];
        for (int k = 0; k < 2; ++k) {
            const auto& [pilar, distancia, lado] = kPilares[k];
            const Barra& b = *(k == 0 ? i : j);
            const auto a = nudos_.find(b.menor), z = nudos_.find(b.mayor);
            if (a == nudos_.end() || z == nudos_.end()) return;
            const Punto &pa = a->second.first, &pz = z->second.first;
            const double dx = std::fabs(pz[0] - pa[0]), dy = std::fabs(pz[1] - pa[1]);
            if (dx > dy) {
                EnClave(v, pilar, "el pilar " + std::string(lado) + " de la viga carril es la barra " + Escrito(v, pilar) +
                                      ", que no es un pilar: está inclinada " +
                                      Cifra(std::atan2(dy, dx) * 180 / std::numbers::pi) +
                                      " grados sobre la horizontal. Dé los pilares del pórtico en que apoya");
                return;
            }
            x[k] = (pa[0] + pz[0]) / 2;
        }
        const double d = std::fabs(x[1] - x[0]), luz = v.Valor("LUZ");
        const double descentramientos = (std::fabs(v.Valor("DESCENTRAMIENTOI")) + std::fabs(v.Valor("DESCENTRAMIENTOJ"))) / 100;
        if (luz > d + descentramientos + kToleranciaNaveRelativa * d + kToleranciaNaveMetros)
            EnClave(v, "LUZ", "la luz del puente grúa es " + Escrito(v, "LUZ") + " m y sus pilares " + Escrito(v, "PILARI") +
                                  " y " + Escrito(v, "PILARJ") + " distan " + Cifra(d) + " m" +
                                  (descentramientos > 0 ? " (" + Cifra(descentramientos) + " m más con sus descentramientos)"
                                                        : std::string()) +
                                  ": el puente no cabe entre ellos (tolerancia 2 % y 5 cm). Corrija la luz o los pilares");
    }

    // The hall data of a plane frame are those of the frame: the code loads
    // and the purlins take them for its geometry.
    void Nave() {
        if (espacial_ || barras_.empty()) return;
        for (const RegistroLeido* n : De("DATOS DE LA NAVE")) {
            const bool describe = n->Valor("TIPOSECCION") != 0 || n->Valor("LUZ") != 0 || n->Valor("ALTURAPAREDES") != 0 ||
                                  n->Valor("ALTURACUMBRERA") != 0 || n->Valor("ANGULOFALDONES") != 0;
            if (!describe) continue;  // a structure that is no hall writes them all 0
            // The frame is what its bars join: a loose node is told by its own rule.
            std::set<long long> enBarra;
            for (const auto& [numero, b] : barras_) enBarra.insert({b.menor, b.mayor});
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const auto& [numero, p] : nudos_) {
                if (!enBarra.count(numero)) continue;
                x0 = std::min(x0, p.first[0]), x1 = std::max(x1, p.first[0]);
                y0 = std::min(y0, p.first[1]), y1 = std::max(y1, p.first[1]);
            }
            // The eaves: the tops of the outer columns, the lower of the two. A column
            // is a bar within kAnguloPilarGrados of the vertical standing at the
            // frame's edge (within kToleranciaNaveMetros): a lean no one would see
            // (1 mm in 6 m) leaves it the hall's column.
            double izquierda = y0, derecha = y0;
            for (const auto& [numero, p] : nudos_) {
                if (!enBarra.count(numero)) continue;
                if (std::fabs(p.first[0] - x0) < 1e-3) izquierda = std::max(izquierda, p.first[1]);
                if (std::fabs(p.first[0] - x1) < 1e-3) derecha = std::max(derecha, p.first[1]);
            }
            const double inclinacion = std::tan(kAnguloPilarGrados * std::numbers::pi / 180);
            for (const auto& [numero, b] : barras_) {
                const auto a = nudos_.find(b.menor), z = nudos_.find(b.mayor);
                if (a == nudos_.end() || z == nudos_.end()) continue;
                const Punto &pa = a->second.first, &pz = z->second.first;
                const double dx = std::fabs(pz[0] - pa[0]), dy = std::fabs(pz[1] - pa[1]);
                if (!(dy > 0) || dx > inclinacion * dy) continue;
                const double alto = std::max(pa[1], pz[1]);
                const auto enBorde = [&](double x) {
                    return std::fabs(pa[0] - x) <= kToleranciaNaveMetros || std::fabs(pz[0] - x) <= kToleranciaNaveMetros;
                };
                if (enBorde(x0)) izquierda = std::max(izquierda, alto);
                if (enBorde(x1)) derecha = std::max(derecha, alto);
            }
            const double luz = x1 - x0, cumbrera = y1 - y0, paredes = std::min(izquierda, derecha) - y0;
            if (!(luz > 0)) continue;
            const std::string marco = " (de la luz y las alturas de sus nudos; tolerancia 2 % y 5 cm): los datos de la nave "
                                      "deben ser los de su pórtico, del que salen las cargas de la norma y las correas. "
                                      "Corríjalos o vuelva a generar la nave";
            auto difiere = [](double a, double b) {
                return std::fabs(a - b) > kToleranciaNaveRelativa * std::fabs(b) + kToleranciaNaveMetros;
            };
            for (const auto& [clave, valor, que] : {std::tuple{"LUZ", luz, "de luz"}, std::tuple{"ALTURAPAREDES", paredes, "de altura de paredes (alero)"},
                                                    std::tuple{"ALTURACUMBRERA", cumbrera, "de altura de cumbrera"}})
                if (difiere(n->Valor(clave), valor))
                    EnClave(*n, clave, std::string(clave) + " es " + Escrito(*n, clave) + " m y el pórtico tiene " + Cifra(valor) +
                                           " m " + que + marco);
            // Two slopes or one.
            const double dos = std::atan2(cumbrera - paredes, luz / 2) * 180 / std::numbers::pi;
            const double una = std::atan2(cumbrera - paredes, luz) * 180 / std::numbers::pi;
            const double a = n->Valor("ANGULOFALDONES");
            if (std::fabs(a - dos) > kToleranciaNaveGrados && std::fabs(a - una) > kToleranciaNaveGrados)
                EnClave(*n, "ANGULOFALDONES", "los faldones tienen " + Escrito(*n, "ANGULOFALDONES") +
                                                  " grados y los del pórtico " + Cifra(dos) + " (a dos aguas; " + Cifra(una) +
                                                  " a un agua; tolerancia medio grado): los datos de la nave deben ser los de "
                                                  "su pórtico, del que salen las cargas de la norma y las correas. Corríjalos o "
                                                  "vuelva a generar la nave");
            if (n->Valor("TIPOSECCION") != 0 && n->Valor("SEPARACION") > luz / 2 + 1e-4)
                EnClave(*n, "SEPARACION", "la separación entre correas es " + Escrito(*n, "SEPARACION") +
                                              " m, mayor que la media luz del pórtico (" + Cifra(luz / 2) +
                                              " m): cada faldón necesita al menos dos correas");
        }
    }

    std::map<std::string_view, std::vector<const RegistroLeido*>> por_;
    bool edicion_;
    const CatalogoKSE* catalogo_;
    bool espacial_ = false;
    std::map<long long, std::pair<Punto, const RegistroLeido*>> nudos_;
    std::map<long long, Barra> barras_;
    std::vector<Rechazo> hallazgos_;
};

}  // namespace

std::optional<Rechazo> CompruebaRelaciones(std::span<const RegistroLeido> registros, bool edicion,
                                           const CatalogoKSE* catalogo) {
    return Relaciones(registros, edicion, catalogo).Ejecuta();
}

std::string BarraCorta(double L, std::string_view menor, std::string_view mayor) {
    if (!(L >= 0 && L < kBarraMinima)) return {};
    return "mide " + Cifra(L * 1000) + " mm (del nudo " + std::string(menor) + " al " + std::string(mayor) +
           "), menos de 1 mm: sus nudos quedarían sin rigidez y el cálculo no podría resolverla. Una sus barras en un "
           "solo nudo o separe los nudos";
}

std::string AvisoCargasPesoPropio(std::string_view bytes, std::string_view fichero) {
    std::vector<std::string_view> lineas;
    while (!bytes.empty()) {
        const size_t fin = bytes.find('\n');
        lineas.push_back(RecortaLineaKSE(bytes.substr(0, fin)));
        bytes.remove_prefix(fin == std::string_view::npos ? bytes.size() : fin + 1);
    }
    return AvisoCargasPesoPropio(lineas, fichero);
}

std::string AvisoCargasPesoPropio(std::span<const std::string_view> lineas, std::string_view fichero) {
    constexpr size_t kNombradas = 10;
    std::string donde;
    size_t cuantas = 0, linea = 0, inicio = 0;
    bool enCarga = false, propia = false;
    std::string barra;
    for (const std::string_view l : lineas) {
        ++linea;
        if (!enCarga) {
            if (l == "CARGA") enCarga = true, propia = false, barra.clear(), inicio = linea;
            continue;
        }
        if (l == "FIN") {
            enCarga = false;
            if (propia && ++cuantas <= kNombradas)
                donde += std::string(cuantas > 1 ? "; " : "") + "línea " + std::to_string(inicio) +
                         (barra.empty() ? std::string() : ", barra " + barra);
            continue;
        }
        const size_t coma = l.find(',');
        if (coma == std::string_view::npos) continue;
        const std::string_view clave = RecortaLineaKSE(l.substr(0, coma)), valor = RecortaLineaKSE(l.substr(coma + 1));
        if (clave == "PROCEDENCIA") propia = LeeNumeroEscrito(valor) == 2.0;
        else if (clave == "BARRA") barra = std::string(valor);
    }
    if (cuantas == 0) return {};
    const bool una = cuantas == 1;
    return "El fichero " + std::string(fichero) + " tiene " + std::to_string(cuantas) +
           (una ? " carga en barra" : " cargas en barra") + " con PROCEDENCIA 2 (" + donde +
           (cuantas > kNombradas ? "; …" : "") +
           "), la marca del peso propio que el programa genera en cada cálculo: el cálculo " +
           (una ? "no la toma ni la lista" : "no las toma ni las lista") +
           ". Si es una carga suya, póngale PROCEDENCIA 1; si es el peso propio de un cálculo anterior, bórrela: "
           "el cálculo lo genera de nuevo cuando la estructura tiene PESOPROPIO 1.";
}

}  // namespace kse
