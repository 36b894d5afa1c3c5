// The drawing file reader: the file's (code, value) pairs in one pass, into a
// new drawing that replaces the current one only when the file proved to be a
// drawing. Numbers are checked as they are read: an entity with a value that
// is no number, not finite or beyond ±1e12 is passed over and reported with
// its line. The drawing is plan: entities of other programs are placed by
// their object coordinate system, and what it cannot hold (types it does not
// draw, heights and tilted planes) is counted and told in the file's one message.
#include "cad/core/files/Ficheros.h"

#include "cad/core/dxf/EntradaDXF.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace cad {

namespace fs = std::filesystem;

namespace {

// A line longer than this is no drawing file's.
constexpr size_t MAXIMO_LINEA = 65536;

struct Par {
    int codigo = 0;
    std::string_view valor;
    long linea = 0;  // of the code line, from 1
};

class FicheroDanado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file as pairs: a code line (an integer, blanks around it allowed) and
// the value line that follows, without its line end.
class Pares {
public:
    explicit Pares(std::string_view texto) : t_(texto) {}
    bool Siguiente(Par& p) {
        std::string_view codigo;
        if (!Linea(codigo)) return false;
        p.linea = linea_;
        const std::string_view c = Recorta(codigo);
        if (c.empty() && pos_ >= t_.size()) return false;  // blank lines at the end
        int v = 0;
        const char* ini = c.data();
        if (!c.empty() && c[0] == '+') ++ini;
        const auto r = std::from_chars(ini, c.data() + c.size(), v);
        if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size())
            throw FicheroDanado("la línea " + std::to_string(linea_) + " no es un código de grupo");
        p.codigo = v;
        if (!Linea(p.valor)) p.valor = {};
        return true;
    }
    static std::string_view Recorta(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }

private:
    bool Linea(std::string_view& l) {
        if (pos_ >= t_.size()) return false;
        size_t fin = t_.find('\n', pos_);
        if (fin == std::string_view::npos) fin = t_.size();
        l = t_.substr(pos_, fin - pos_);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.size() > MAXIMO_LINEA) throw FicheroDanado("la línea " + std::to_string(linea_ + 1) + " es demasiado larga");
        pos_ = fin + 1;
        ++linea_;
        return true;
    }
    std::string_view t_;
    size_t pos_ = 0;
    long linea_ = 0;
};

// A record: its type and groups up to the next code 0.
struct Registro {
    std::string_view tipo;
    long linea = 0;
    std::vector<Par> grupos;
    const Par* Busca(int codigo) const {
        for (const Par& p : grupos)
            if (p.codigo == codigo) return &p;
        return nullptr;
    }
};

class ValorNoValido : public std::runtime_error {
public:
    ValorNoValido(const Par& p)
        : std::runtime_error("valor no válido \"" + std::string(p.valor.substr(0, 40)) + "\" en la línea " +
                             std::to_string(p.linea + 1)) {}
};

// The value as a finite number, whatever its size.
bool Numero(const Par& p, double& x) {
    std::string t(Pares::Recorta(p.valor));
    for (char& c : t)
        if (c == ',') c = '.';  // a decimal comma some writers leave
    const char* ini = t.data();
    if (!t.empty() && t[0] == '+') ++ini;
    x = 0.0;
    const auto r = std::from_chars(ini, t.data() + t.size(), x);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(x);
}

double Real(const Par& p) {
    double x = 0.0;
    if (!Numero(p, x) || std::fabs(x) > MAXIMO_COORDENADA) throw ValorNoValido(p);
    return x;
}

int Entero(const Par& p, int minimo, int maximo) {
    const double x = std::trunc(Real(p));
    if (x < minimo || x > maximo) throw ValorNoValido(p);
    return static_cast<int>(x);
}

// A handle: hexadecimal; 0 (a new one on storing) when it is none.
int Handle(const Par& p) {
    const std::string_view t = Pares::Recorta(p.valor);
    unsigned long long h = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), h, 16);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && h > 0 && h <= 0x7FFFFFFFull ? static_cast<int>(h) : 0;
}

bool Es(std::string_view valor, std::string_view nombre) { return Pares::Recorta(valor) == nombre; }

constexpr double PI = 3.14159265358979323846;

struct V3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
V3 operator*(double k, const V3& v) { return {k * v.x, k * v.y, k * v.z}; }
V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Vectorial(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Unitario(const V3& v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// The object coordinate system of a planar entity from its extrusion
// direction N (groups 210, 220, 230) by the arbitrary-axis rule: Ax = Wy × N
// when N lies within 1/64 of the world Z axis, else Wz × N; Ay = N × Ax.
struct Ejes {
    V3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
    // N along world Z, up or down: the entity stays an arc, circle … in plan.
    bool Planta() const { return az.x == 0.0 && az.y == 0.0; }
    // N = (0, 0, −1): the plan is the object's plane seen from below, mirrored in x.
    bool Espejo() const { return Planta() && az.z < 0.0; }
    V3 Mundo(double x, double y, double z) const { return x * ax + y * ay + z * az; }
    PUNTO_PLANO Plano(double x, double y, double z) const {
        const V3 w = Mundo(x, y, z);
        return {w.x, w.y};
    }
    // The plan direction, in degrees, of the object's direction at angle a.
    double AnguloPlano(double grados) const {
        const double r = grados * PI / 180.0;
        const V3 d = std::cos(r) * ax + std::sin(r) * ay;
        return std::hypot(d.x, d.y) < 1e-12 ? 0.0 : std::atan2(d.y, d.x) * 180.0 / PI;
    }
};

Ejes EjesDe(const Registro& r) {
    const Par *x = r.Busca(210), *y = r.Busca(220), *z = r.Busca(230);
    V3 n{x ? Real(*x) : 0.0, y ? Real(*y) : 0.0, z ? Real(*z) : 1.0};
    const double largo = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    Ejes e;
    if (!(largo > 1e-12)) return e;  // no direction: the world's
    n = (1.0 / largo) * n;
    if (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12) n = {0.0, 0.0, n.z < 0.0 ? -1.0 : 1.0};
    const bool cercaDeZ = std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0;
    e.az = n;
    e.ax = Unitario(Vectorial(cercaDeZ ? V3{0, 1, 0} : V3{0, 0, 1}, n));
    e.ay = Unitario(Vectorial(n, e.ax));
    return e;
}

class Lector {
public:
    Lector(std::string_view texto, bool dxf, DIBUJO& d) : pares_(texto), dxf_(dxf), d_(d) { InicializaColores(colores_); }

    void Lee() {
        Par p;
        bool hay = pares_.Siguiente(p);
        while (hay) {
            if (p.codigo != 0) {
                hay = pares_.Siguiente(p);
            } else if (Es(p.valor, "SECTION")) {
                hay = pares_.Siguiente(p);
                if (!hay) break;
                std::string nombre = p.codigo == 2 ? std::string(Pares::Recorta(p.valor)) : std::string();
                hay = pares_.Siguiente(p);
                if (nombre == "HEADER") hay = Cabecera(p, hay);
                else if (nombre == "TABLES") hay = Tablas(p, hay);
                else if (nombre == "BLOCKS" || nombre == "ENTITIES") hay = Entidades(p, hay, nombre == "BLOCKS");
                else hay = HastaFinSeccion(p, hay);
            } else if (Es(p.valor, "EOF")) {
                break;
            } else {
                // Records outside any section (hand-made files): entities.
                hay = Entidades(p, hay, false, true);
            }
        }
        Termina();
    }

    std::vector<std::string> avisos;
    // Entity types passed over, and entities whose height or tilted plane the
    // plan drawing cannot keep.
    RecuentoTipos omitidos, proyectados;

private:
    Pares pares_;
    bool dxf_;
    DIBUJO& d_;
    TablaColores colores_;
    int semilla_ = 0;
    int mayorHandle_ = 0;
    struct Pendiente {
        int entidad;
        std::string bloque;
    };
    std::vector<Pendiente> inserciones_;

    // Reads the record that the current pair (code 0) opens; the pair after it
    // is left in p.
    bool LeeRegistro(Par& p, Registro& r) {
        r.tipo = Pares::Recorta(p.valor);
        r.linea = p.linea;
        r.grupos.clear();
        bool hay;
        while ((hay = pares_.Siguiente(p)) && p.codigo != 0) r.grupos.push_back(p);
        return hay;
    }

    bool HastaFinSeccion(Par& p, bool hay) {
        while (hay && !(p.codigo == 0 && (Es(p.valor, "ENDSEC") || Es(p.valor, "EOF")))) hay = pares_.Siguiente(p);
        if (hay && Es(p.valor, "ENDSEC")) hay = pares_.Siguiente(p);
        return hay;
    }

    void Aviso(const std::string& que, long linea, const std::string& por) {
        avisos.push_back(que + " de la línea " + std::to_string(linea) + " pasada por alto: " + por);
    }

    // ---- HEADER ----
    bool Cabecera(Par& p, bool hay) {
        while (hay && !(p.codigo == 0)) {
            if (p.codigo != 9) {
                hay = pares_.Siguiente(p);
                continue;
            }
            const std::string nombre(Pares::Recorta(p.valor));
            const long linea = p.linea;
            std::vector<Par> grupos;
            while ((hay = pares_.Siguiente(p)) && p.codigo != 9 && p.codigo != 0) grupos.push_back(p);
            try {
                Variable(nombre, grupos);
            } catch (const ValorNoValido& e) {
                avisos.push_back("Variable " + nombre + " de la línea " + std::to_string(linea) +
                                 " pasada por alto: " + e.what());
            }
        }
        if (hay && Es(p.valor, "ENDSEC")) hay = pares_.Siguiente(p);
        return hay;
    }

    void Variable(const std::string& nombre, const std::vector<Par>& grupos) {
        auto Grupo = [&](int codigo) -> const Par* {
            for (const Par& g : grupos)
                if (g.codigo == codigo) return &g;
            return nullptr;
        };
        auto Entera = [&](int codigo, int& destino) {
            if (const Par* g = Grupo(codigo)) destino = Entero(*g, -1000000, 1000000);
        };
        VENTANA_MUNDO& v = d_.VentanaMundo;
        if (nombre == "$EXTMIN" || nombre == "$EXTMAX") {
            // ±1e20 is how other programs say that a drawing has no extents.
            for (const int c : {10, 20}) {
                double x = 0.0;
                if (const Par* g = Grupo(c); g && Numero(*g, x) && std::fabs(x) >= 1e19) return;
            }
            const Par *x = Grupo(10), *y = Grupo(20);
            const float fx = x ? static_cast<float>(Real(*x)) : 0.0f, fy = y ? static_cast<float>(Real(*y)) : 0.0f;
            if (nombre == "$EXTMIN") v.XMIN = fx, v.YMIN = fy;
            else v.XMAX = fx, v.YMAX = fy;
        } else if (nombre == "$PDMODE") Entera(70, d_.EstiloPunto);
        else if (nombre == "$PDSIZE") Entera(40, d_.MedidaPunto);
        else if (nombre == "$TEXTSIZE") {
            if (const Par* g = Grupo(40)) d_.ALTURA_TEXTO = static_cast<float>(Real(*g));
        } else if (nombre == "$HANDSEED") {
            // The format's seed is the next free handle; the drawing counts the last one given.
            if (const Par* g = Grupo(5)) semilla_ = std::max(Handle(*g) - 1, 0);
        } else if (nombre == "$PDMODEIMPRESORA") Entera(70, d_.MODO_PUNTO_IMPRESORA);
        else if (nombre == "$PDSIZEIMPRESORA") Entera(40, d_.TAMANO_PUNTO_IMPRESORA);
        else if (nombre == "$OSMODE") Entera(70, d_.MODO_REFERENCIA);
        else if (nombre == "$TAMANODASH") Entera(40, d_.TamanoTrazo);
    }

    // ---- TABLES ----
    bool Tablas(Par& p, bool hay) {
        Registro r;
        while (hay && !(p.codigo == 0 && (Es(p.valor, "ENDSEC") || Es(p.valor, "EOF")))) {
            if (p.codigo != 0) {
                hay = pares_.Siguiente(p);
                continue;
            }
            hay = LeeRegistro(p, r);
            try {
                if (r.tipo == "LAYER") Capa(r);
                else if (r.tipo == "STYLE") Estilo(r);
                else if (r.tipo == "VIEW") Vista(r);
            } catch (const ValorNoValido& e) {
                Aviso("Entrada " + std::string(r.tipo), r.linea, e.what());
            }
        }
        if (hay && Es(p.valor, "ENDSEC")) hay = pares_.Siguiente(p);
        return hay;
    }

    static std::string Texto(const Registro& r, int codigo) {
        const Par* g = r.Busca(codigo);
        return g ? std::string(g->valor) : std::string();
    }

    void Capa(const Registro& r) {
        const std::string nombre(Pares::Recorta(Texto(r, 2)));
        if (nombre.empty()) return;
        int tipo = 1, grosor = 1, impresion = 1, color = 0;
        if (const Par* g = r.Busca(6)) {
            const std::string t = plataforma::AMayusculas(std::string(Pares::Recorta(g->valor)));
            if (t.find("CONTINUOUS") != std::string::npos) tipo = 1;
            if (t.find("TRAZOS") != std::string::npos || t.find("RAYITAS") != std::string::npos) tipo = 2;
            if (t.find("TRAZO_Y_PUNTO") != std::string::npos) tipo = 3;
        }
        if (const Par* g = r.Busca(62)) {
            if (dxf_) {
                const int indice = Entero(*g, -256, 256);
                const int rgb = static_cast<int>(DaColorIndice(colores_, indice < 0 ? -indice : indice));
                color = indice < 0 ? -rgb : rgb;
                // An off layer of colour 0 would read as on: keep it off in white's place.
                if (indice < 0 && rgb == 0) color = -static_cast<int>(DaColorIndice(colores_, 7));
            } else {
                color = Entero(*g, -0xFFFFFF, 0xFFFFFF);
            }
        }
        if (const Par* g = r.Busca(511)) grosor = Entero(*g, 0, 1000);
        if (const Par* g = r.Busca(512)) impresion = Entero(*g, 0, 1000);
        d_.CAPAS.AnadeCapa(nombre, color, tipo, grosor, impresion);
    }

    void Estilo(const Registro& r) {
        const std::string nombre(Pares::Recorta(Texto(r, 2)));
        if (nombre.empty()) return;
        d_.ESTILOS.AnadeEstilo(nombre, std::string(Pares::Recorta(Texto(r, 3))));
    }

    void Vista(const Registro& r) {
        VISTA_BASICA v;
        v.Nombre = std::string(Pares::Recorta(Texto(r, 2)));
        if (v.Nombre.empty()) return;
        auto Valor = [&](int codigo) { const Par* g = r.Busca(codigo); return g ? Real(*g) : 0.0; };
        if (dxf_) {
            // The standard view: centre, height and width.
            v.CentroX = static_cast<float>(Valor(10)), v.CentroY = static_cast<float>(Valor(20));
            v.MitadAlto = static_cast<float>(Valor(40) * 0.5), v.MitadAncho = static_cast<float>(Valor(41) * 0.5);
        } else {
            v.CentroX = static_cast<float>(Valor(10)), v.CentroY = static_cast<float>(Valor(11));
            v.MitadAlto = static_cast<float>(Valor(40)), v.MitadAncho = static_cast<float>(Valor(41));
        }
        d_.VISTAS.AnadeVista(v);
    }

    // ---- BLOCKS and ENTITIES ----
    bool Entidades(Par& p, bool hay, bool bloques, bool sueltas = false) {
        int bloque = ESPACIO_MODELO;
        Registro r;
        while (hay && !(p.codigo == 0 && (Es(p.valor, "ENDSEC") || Es(p.valor, "EOF") || (sueltas && Es(p.valor, "SECTION"))))) {
            if (p.codigo != 0) {
                hay = pares_.Siguiente(p);
                continue;
            }
            hay = LeeRegistro(p, r);
            if (r.tipo == "BLOCK" && bloques) {
                try {
                    const Par *x = r.Busca(10), *y = r.Busca(20);
                    const PUNTO_PLANO base{x ? Real(*x) : 0.0, y ? Real(*y) : 0.0};
                    bloque = d_.BLOQUES.AnadeBloque(base, std::string(Pares::Recorta(Texto(r, 2))), CapaDe(r));
                    d_.BloquesCambiados();
                } catch (const ValorNoValido& e) {
                    Aviso("Bloque", r.linea, e.what());
                    bloque = d_.BLOQUES.AnadeBloque({}, std::string(Pares::Recorta(Texto(r, 2))), 0);
                }
                continue;
            }
            if (r.tipo == "ENDBLK") {
                bloque = ESPACIO_MODELO;  // what follows is the drawing's own again
                continue;
            }
            if (r.tipo == "POLYLINE") {
                std::vector<Registro> vertices;
                while (hay && p.codigo == 0 && Es(p.valor, "VERTEX")) {
                    vertices.emplace_back();
                    hay = LeeRegistro(p, vertices.back());
                }
                if (hay && p.codigo == 0 && Es(p.valor, "SEQEND")) {
                    Registro fin;
                    hay = LeeRegistro(p, fin);
                }
                Guarda(r, bloque, &vertices);
                continue;
            }
            Guarda(r, bloque, nullptr);
        }
        if (hay && Es(p.valor, "ENDSEC")) hay = pares_.Siguiente(p);
        return hay;
    }

    int CapaDe(const Registro& r) {
        const Par* g = r.Busca(8);
        const std::string nombre = g ? std::string(Pares::Recorta(g->valor)) : std::string();
        if (nombre.empty()) return 0;
        const int i = d_.CAPAS.BuscaOAnadeCapa(nombre, 1);
        return i < 0 ? 0 : i;
    }

    void Base(const Registro& r, int bloque, BASE_ENTIDAD& e) {
        e.Capa = CapaDe(r);
        e.Bloque = bloque;
        e.Viva = 1;
        e.Fase = 1, e.Duracion = 0, e.DuracionFase = 0;
        if (const Par* g = r.Busca(510)) e.Fase = Entero(*g, -1000000000, 1000000000);
        if (const Par* g = r.Busca(514)) e.Duracion = Entero(*g, 0, 1000000000);
        if (const Par* g = r.Busca(515)) e.DuracionFase = Entero(*g, 0, 1000000000);
        const Par* h = r.Busca(5);
        e.Handle = h ? Handle(*h) : 0;
    }

    static PUNTO_PLANO Punto(const Registro& r, int cx, int cy) {
        const Par *x = r.Busca(cx), *y = r.Busca(cy);
        return {x ? Real(*x) : 0.0, y ? Real(*y) : 0.0};
    }
    static double Valor(const Registro& r, int codigo, double porDefecto) {
        const Par* g = r.Busca(codigo);
        return g ? Real(*g) : porDefecto;
    }

    int Almacena(BASE_ENTIDAD& e) {
        const int i = ALMACENA_ENTIDAD(e, d_);
        mayorHandle_ = std::max(mayorHandle_, d_[i]->Handle);
        return i;
    }

    void Guarda(const Registro& r, int bloque, std::vector<Registro>* vertices) {
        try {
            Construye(r, bloque, vertices);
        } catch (const ValorNoValido& e) {
            Aviso("Entidad " + std::string(r.tipo), r.linea, e.what());
        }
    }

    // Counts an entity whose plane is tilted or lies off Z = 0: the drawing holds its plan.
    void Proyectada(std::string_view tipo, const Ejes& e, double zMundo) {
        if (!e.Planta() || std::fabs(zMundo) > 0.0) proyectados.Anade(tipo);
    }

    void Construye(const Registro& r, int bloque, std::vector<Registro>* vertices) {
        const std::string_view t = r.tipo;
        if (t == "LINE") {
            LINEAD l(Punto(r, 10, 20), Punto(r, 11, 21));
            l.Z1 = Valor(r, 30, 0.0), l.Z2 = Valor(r, 31, 0.0);
            Base(r, bloque, l);
            Almacena(l);
        } else if (t == "POINT") {
            PUNTOD e;
            e.Posicion = Punto(r, 10, 20);
            e.Z = Valor(r, 30, 0.0);
            Base(r, bloque, e);
            Almacena(e);
        } else if (t == "CIRCLE" || t == "ARC") {
            Circular(r, bloque, t == "CIRCLE");
        } else if (t == "SOLID" || t == "TRACE") {
            const Ejes e = EjesDe(r);
            const double z = Valor(r, 30, 0.0);
            auto Esquina = [&](int cx, int cy) {
                const PUNTO_PLANO p = Punto(r, cx, cy);
                return e.Plano(p.X, p.Y, z);
            };
            const PUNTO_PLANO c3 = Esquina(12, 22);
            const PUNTO_PLANO c4 = r.Busca(13) || r.Busca(23) ? Esquina(13, 23) : c3;
            // The format lists the corners crosswise: the outline runs 1, 2, 4, 3.
            SOLIDOD s(Esquina(10, 20), Esquina(11, 21), c4, c3);
            Base(r, bloque, s);
            Almacena(s);
            Proyectada(t, e, e.Mundo(0.0, 0.0, z).z);
        } else if (t == "TEXT") {
            const Ejes ejes = EjesDe(r);
            const PUNTO_PLANO p = Punto(r, 10, 20);
            const double z = Valor(r, 30, 0.0);
            TEXTOD x;
            x.Insercion = x.SegundoPunto = ejes.Plano(p.X, p.Y, z);
            x.Altura = static_cast<float>(Valor(r, 40, 0.0));
            const double angulo = Valor(r, 50, 0.0);
            x.Angulo = static_cast<float>(ejes.Planta() && !ejes.Espejo() ? angulo : ejes.AnguloPlano(angulo));
            x.FactorAncho = static_cast<float>(Valor(r, 41, 1.0));
            const Par* e = r.Busca(7);
            x.Estilo = e ? std::max(0, d_.ESTILOS.BuscaOAnadeEstilo(std::string(Pares::Recorta(e->valor)), 1)) : 0;
            const Par* m = r.Busca(1);
            x.AsignaMensaje(CodigosTexto(m ? m->valor : std::string_view()));
            Base(r, bloque, x);
            Almacena(x);
            Proyectada(t, ejes, ejes.Mundo(p.X, p.Y, z).z);
        } else if (t == "INSERT" || t == "DIMENSION") {
            Insercion(r, bloque, t == "DIMENSION");
        } else if (t == "PRESENTACION" || t == "IMAGEN") {
            std::unique_ptr<MEDIO_EN_PUNTO> m;
            if (t == "PRESENTACION") m = std::make_unique<PRESENTACIOND>();
            else m = std::make_unique<IMAGEND>();
            m->Punto = Punto(r, 10, 20);
            m->Fichero = Texto(r, 1);
            m->Indice = r.Busca(40) ? Entero(*r.Busca(40), -1000000000, 1000000000) : 0;
            Base(r, bloque, *m);
            Almacena(*m);
        } else if (t == "POLYLINE" && vertices) {
            Polilinea(r, bloque, *vertices);
        } else if (t == "LWPOLYLINE") {
            PolilineaLigera(r, bloque);
        } else if (t == "ATTRIB" || t == "ATTDEF") {
            // Only attributes that show are lost: not an invisible one (bit 1),
            // nor a definition inside a block unless constant (bit 2), since
            // an insert shows its own attributes in its place.
            const Par* f = r.Busca(70);
            const int bits = f ? Entero(*f, -1000000, 1000000) : 0;
            if (!(bits & 1) && (t == "ATTRIB" || bloque == ESPACIO_MODELO || (bits & 2))) omitidos.Anade(t);
        } else if (!EsRegistroDeEstructura(t)) {
            omitidos.Anade(t);
        }
    }

    // An arc or circle in its object plane: in plan an arc or circle when the
    // plane is horizontal (mirrored when seen from below), else the polyline
    // of its projected points (an ellipse's arc).
    void Circular(const Registro& r, int bloque, bool circulo) {
        const Ejes e = EjesDe(r);
        const PUNTO_PLANO c = Punto(r, 10, 20);
        const double z = Valor(r, 30, 0.0), R = Valor(r, 40, 0.0);
        const double a = circulo ? 0.0 : Valor(r, 50, 0.0), f = circulo ? 360.0 : Valor(r, 51, 0.0);
        Proyectada(r.tipo, e, e.Mundo(c.X, c.Y, z).z);
        if (e.Planta()) {
            const PUNTO_PLANO centro = e.Plano(c.X, c.Y, z);
            if (circulo) {
                CIRCULOD ci;
                ci.Centro = centro, ci.Radio = R;
                Base(r, bloque, ci);
                Almacena(ci);
                return;
            }
            ARCOD arco;
            arco.Centro = centro, arco.Radio = R, arco.Antihorario = true;
            // Counter-clockwise about −Z is clockwise in plan: the angle θ shows
            // at 180° − θ and the ends change places.
            arco.AnguloInicial = static_cast<float>(e.Espejo() ? 180.0 - f : a);
            arco.AnguloFinal = static_cast<float>(e.Espejo() ? 180.0 - a : f);
            Base(r, bloque, arco);
            Almacena(arco);
            return;
        }
        double barrido = std::fmod(f - a, 360.0);
        if (barrido <= 0.0) barrido += 360.0;
        const int n = std::max(2, static_cast<int>(std::ceil(barrido / 5.0)));
        std::vector<VerticeLeido> v;
        for (int k = 0; k <= n; ++k) {
            if (circulo && k == n) break;  // closed below
            const double t = (a + barrido * k / n) * PI / 180.0;
            v.push_back({e.Plano(c.X + R * std::cos(t), c.Y + R * std::sin(t), z), 0.0, 0});
        }
        POLILINEAD pl;
        Base(r, bloque, pl);
        Cadena(pl, v, circulo);
    }

    // An insert, a dimension's block, and every copy of an insert with columns
    // and rows. A dimension draws its block as it stands: at the origin, unit
    // scale, no rotation (its groups 41, 42 and 50 mean other things).
    void Insercion(const Registro& r, int bloque, bool cota) {
        const Ejes e = EjesDe(r);
        const PUNTO_PLANO p = cota ? PUNTO_PLANO{0.0, 0.0} : Punto(r, 10, 20);
        const double z = cota ? 0.0 : Valor(r, 30, 0.0);
        const double sx = cota ? 1.0 : Valor(r, 41, 1.0), sy = cota ? 1.0 : Valor(r, 42, 1.0);
        const double rotacion = cota ? 0.0 : Valor(r, 50, 0.0);
        const int columnas = cota || !r.Busca(70) ? 1 : Entero(*r.Busca(70), 0, 32767);
        const int filas = cota || !r.Busca(71) ? 1 : Entero(*r.Busca(71), 0, 32767);
        const double dc = Valor(r, 44, 0.0), df = Valor(r, 45, 0.0);
        if (static_cast<long long>(columnas) * filas > MAXIMO_ENTIDADES) {
            Aviso("Entidad INSERT", r.linea, std::to_string(columnas) + " x " + std::to_string(filas) + " copias");
            return;
        }
        const double rr = rotacion * PI / 180.0;
        Proyectada(r.tipo, e, e.Mundo(p.X, p.Y, z).z);
        for (int j = 0; j < std::max(filas, 1); ++j)
            for (int i = 0; i < std::max(columnas, 1); ++i) {
                // The copy's place in the object plane: the array turns with the insert.
                const double ox = i * dc, oy = j * df;
                const double x = p.X + ox * std::cos(rr) - oy * std::sin(rr);
                const double y = p.Y + ox * std::sin(rr) + oy * std::cos(rr);
                INSERTD ins;
                ins.PuntoInsercion = e.Plano(x, y, z);
                ins.EscalaX = static_cast<float>(e.Espejo() ? -sx : sx);
                ins.EscalaY = static_cast<float>(sy);
                ins.Rotacion = static_cast<float>(e.Planta() ? (e.Espejo() ? -rotacion : rotacion) : e.AnguloPlano(rotacion));
                ins.TipoOrigen = cota ? 10 : 9;
                ins.BloqueInsertado = -1;  // resolved once every block is known
                Base(r, bloque, ins);
                if (i > 0 || j > 0) ins.Handle = 0;  // the copies get handles of their own
                const int k = Almacena(ins);
                inserciones_.push_back({k, std::string(Pares::Recorta(Texto(r, 2)))});
            }
    }

    // A text's character codes: the control codes %%d, %%p and %%c (either
    // case) become the degree sign, the plus-minus sign and the fonts'
    // diameter sign, %%% a percent sign.
    static std::vector<int> CodigosTexto(std::string_view v) {
        std::vector<int> c;
        c.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '%' && i + 2 < v.size() && v[i + 1] == '%') {
                const int codigo = CodigoDeControl(v[i + 2]);
                if (codigo > 0) {
                    c.push_back(codigo);
                    i += 2;
                    continue;
                }
            }
            if (v[i] != 0) c.push_back(static_cast<unsigned char>(v[i]));
        }
        return c;
    }
    static int CodigoDeControl(char letra) {
        switch (letra) {
        case 'd': case 'D': return 0xB0;  // °
        case 'p': case 'P': return 0xB1;  // ±
        case 'c': case 'C': return 258;   // the diameter sign of the fonts
        case '%': return '%';
        default: return 0;
        }
    }

    struct VerticeLeido {
        PUNTO_PLANO p;
        double curvatura = 0.0;
        int handle = 0;
    };

    // A segment from P to Q: a line, or the arc of bulge b = tan(θ/4),
    // counter-clockwise when b > 0; it takes the handle of its first vertex.
    void Tramo(POLILINEAD& pl, const VerticeLeido& P, const PUNTO_PLANO& Q) {
        if (P.curvatura == 0.0) {
            LINEAD l(P.p, Q);
            l.Capa = pl.Capa, l.Bloque = pl.Bloque, l.Fase = pl.Fase;
            l.Handle = d_.ReservaHandle(P.handle);
            mayorHandle_ = std::max(mayorHandle_, l.Handle);
            pl.AnadeSegmento(l);
            return;
        }
        // Radius R = (c/2)/|sin(θ/2)|; centre on the chord's normal at
        // h = R·cos(θ/2), to the left of P→Q for a counter-clockwise arc.
        const double theta = 4.0 * std::atan(P.curvatura);
        const double c = DISTANCIA_PUNTOS(P.p, Q);
        const double R = c * 0.5 / std::fabs(std::sin(theta * 0.5));
        const double h = R * std::cos(theta * 0.5);  // signed: beyond a half circle the centre crosses the chord
        const double ux = (Q.X - P.p.X) / c, uy = (Q.Y - P.p.Y) / c;
        const double sgn = P.curvatura > 0.0 ? 1.0 : -1.0;
        const PUNTO_PLANO m{(P.p.X + Q.X) * 0.5, (P.p.Y + Q.Y) * 0.5};
        const PUNTO_PLANO C{m.X - uy * h * sgn, m.Y + ux * h * sgn};
        ARCOD a;
        a.Centro = C, a.Radio = R, a.Antihorario = true;
        const double grados = 180.0 / 3.14159265358979323846;
        double ia = std::atan2(P.p.Y - C.Y, P.p.X - C.X) * grados, ie = std::atan2(Q.Y - C.Y, Q.X - C.X) * grados;
        if (P.curvatura < 0.0) std::swap(ia, ie);
        if (ia < 0.0) ia += 360.0;
        if (ie < 0.0) ie += 360.0;
        while (ie < ia) ie += 360.0;
        a.AnguloInicial = ia, a.AnguloFinal = ie;
        a.Capa = pl.Capa, a.Bloque = pl.Bloque, a.Fase = pl.Fase;
        a.Handle = d_.ReservaHandle(P.handle);
        mayorHandle_ = std::max(mayorHandle_, a.Handle);
        pl.AnadeSegmento(a);
    }

    void Cadena(POLILINEAD& pl, const std::vector<VerticeLeido>& v, bool cerrada) {
        pl.BorraSegmentos();
        pl.Cerrada = cerrada ? 1 : 0;
        for (size_t k = 1; k < v.size(); ++k)
            if (DISTANCIA_PUNTOS(v[k - 1].p, v[k].p) > 0.0) Tramo(pl, v[k - 1], v[k].p);
        if (cerrada && v.size() >= 2 && DISTANCIA_PUNTOS(v.back().p, v.front().p) > 0.0) Tramo(pl, v.back(), v.front().p);
        pl.CalculaExtremos();
        Almacena(pl);
    }

    // The vertices of a polyline in its object plane (elevation z) as plan
    // vertices: mirrored with their bulges reversed when seen from below; in
    // a tilted plane every bulge's arc becomes chords through projected points.
    std::vector<VerticeLeido> EnPlanta(const std::vector<VerticeLeido>& v, bool cerrada, const Ejes& e, double z) {
        std::vector<VerticeLeido> w;
        if (e.Planta()) {
            for (VerticeLeido x : v) {
                x.p = e.Plano(x.p.X, x.p.Y, z);
                if (e.Espejo()) x.curvatura = -x.curvatura;
                w.push_back(x);
            }
            return w;
        }
        for (size_t k = 0; k < v.size(); ++k) {
            const VerticeLeido& P = v[k];
            w.push_back({e.Plano(P.p.X, P.p.Y, z), 0.0, P.handle});
            const bool ultimo = k + 1 == v.size();
            if (P.curvatura == 0.0 || (ultimo && !cerrada)) continue;
            const PUNTO_PLANO& Q = v[ultimo ? 0 : k + 1].p;
            // Arc of included angle θ = 4·atan(b) from P to Q: centre on the
            // chord's normal at h = (c/2)/tan(θ/2), to the left for b > 0.
            const double theta = 4.0 * std::atan(P.curvatura);
            const double c = DISTANCIA_PUNTOS(P.p, Q);
            if (!(c > 0.0)) continue;
            const double h = c * 0.5 / std::tan(theta * 0.5);
            const double ux = (Q.X - P.p.X) / c, uy = (Q.Y - P.p.Y) / c;
            const PUNTO_PLANO C{(P.p.X + Q.X) * 0.5 - uy * h, (P.p.Y + Q.Y) * 0.5 + ux * h};
            const double a0 = std::atan2(P.p.Y - C.Y, P.p.X - C.X), R = DISTANCIA_PUNTOS(P.p, C);
            const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(theta) * 180.0 / PI / 5.0)));
            for (int i = 1; i < n; ++i) {
                const double t = a0 + theta * i / n;
                w.push_back({e.Plano(C.X + R * std::cos(t), C.Y + R * std::sin(t), z), 0.0, 0});
            }
        }
        return w;
    }

    void Polilinea(const Registro& r, int bloque, const std::vector<Registro>& vertices) {
        const Par* f = r.Busca(70);
        const int bits = f ? Entero(*f, -1000000, 1000000) : 0;
        if (bits & (16 | 64)) {
            Caras(r, bloque, vertices, bits);
            return;
        }
        POLILINEAD pl;
        Base(r, bloque, pl);
        const bool cerrada = bits & 1;
        const bool tresD = bits & 8;
        std::vector<VerticeLeido> v;
        double zMaxima = 0.0;
        for (const Registro& x : vertices) {
            VerticeLeido vl;
            vl.p = Punto(x, 10, 20);
            vl.curvatura = Valor(x, 42, 0.0);
            if (const Par* h = x.Busca(5)) vl.handle = Handle(*h);
            if (tresD) zMaxima = std::max(zMaxima, std::fabs(Valor(x, 30, 0.0)));
            v.push_back(vl);
        }
        // An open polyline's end vertex begins no segment: its handle is kept apart.
        if (!cerrada && !v.empty() && v.back().handle > 0) {
            pl.HandleFinal = d_.ReservaHandle(v.back().handle);
            mayorHandle_ = std::max(mayorHandle_, pl.HandleFinal);
        }
        if (tresD) {
            // World coordinates: the plan drops their Z.
            if (zMaxima > 0.0) proyectados.Anade("POLYLINE");
            Cadena(pl, v, cerrada);
            return;
        }
        // The header's 30 is the elevation of the object plane.
        const Ejes e = EjesDe(r);
        const double z = Valor(r, 30, 0.0);
        Proyectada("POLYLINE", e, e.Mundo(0.0, 0.0, z).z);
        Cadena(pl, EnPlanta(v, cerrada, e, z), cerrada);
    }

    // A polyface (bit 64) or polygon mesh (bit 16): its visible edges, each
    // once, as lines that keep their Z.
    void Caras(const Registro& r, int bloque, const std::vector<Registro>& vertices, int bits) {
        struct P3 {
            double x, y, z;
        };
        std::vector<P3> p;
        std::vector<std::array<int, 4>> caras;
        for (const Registro& x : vertices) {
            const Par* fv = x.Busca(70);
            const int b = fv ? Entero(*fv, -1000000, 1000000) : 0;
            if ((bits & 64) && (b & 128) && !(b & 64)) {
                // A face record: up to four 1-based vertex numbers, negative before an invisible edge.
                std::array<int, 4> c{0, 0, 0, 0};
                for (int k = 0; k < 4; ++k)
                    if (const Par* g = x.Busca(71 + k)) c[static_cast<size_t>(k)] = Entero(*g, -32767, 32767);
                caras.push_back(c);
            } else {
                const PUNTO_PLANO q = Punto(x, 10, 20);
                p.push_back({q.X, q.Y, Valor(x, 30, 0.0)});
            }
        }
        std::set<std::pair<int, int>> hechas;
        auto Arista = [&](int i, int j) {
            if (i == j || i < 0 || j < 0 || static_cast<size_t>(i) >= p.size() || static_cast<size_t>(j) >= p.size()) return;
            if (!hechas.insert({std::min(i, j), std::max(i, j)}).second) return;
            const P3 &a = p[static_cast<size_t>(i)], &b = p[static_cast<size_t>(j)];
            LINEAD l({a.x, a.y}, {b.x, b.y});
            l.Z1 = a.z, l.Z2 = b.z;
            Base(r, bloque, l);
            l.Handle = 0;
            Almacena(l);
        };
        if (bits & 64) {
            for (const auto& c : caras) {
                int n = 0;
                while (n < 4 && c[static_cast<size_t>(n)] != 0) ++n;
                for (int k = 0; k < n; ++k) {
                    const int desde = c[static_cast<size_t>(k)], hasta = c[static_cast<size_t>((k + 1) % n)];
                    if (desde > 0) Arista(desde - 1, std::abs(hasta) - 1);
                }
            }
            return;
        }
        const Par *gm = r.Busca(71), *gn = r.Busca(72);
        const int M = gm ? Entero(*gm, 0, 32767) : 0, N = gn ? Entero(*gn, 0, 32767) : 0;
        if (static_cast<long long>(M) * N > static_cast<long long>(p.size())) {
            Aviso("Entidad POLYLINE", r.linea, "la malla de " + std::to_string(M) + " x " + std::to_string(N) + " tiene " +
                                                   std::to_string(p.size()) + " vértices");
            return;
        }
        const bool cerradaM = bits & 1, cerradaN = bits & 32;
        for (int m = 0; m < M; ++m)
            for (int n = 0; n < N; ++n) {
                const int i = m * N + n;
                if (n + 1 < N) Arista(i, i + 1);
                else if (cerradaN && N > 2) Arista(i, m * N);
                if (m + 1 < M) Arista(i, i + N);
                else if (cerradaM && M > 2) Arista(i, n);
            }
    }

    void PolilineaLigera(const Registro& r, int bloque) {
        POLILINEAD pl;
        Base(r, bloque, pl);
        const Par* f = r.Busca(70);
        const bool cerrada = f && (Entero(*f, -1000000, 1000000) & 1);
        std::vector<VerticeLeido> v;
        for (const Par& g : r.grupos) {
            if (g.codigo == 10) v.push_back({{Real(g), 0.0}, 0.0, 0});
            else if (g.codigo == 20 && !v.empty()) v.back().p.Y = Real(g);
            else if (g.codigo == 42 && !v.empty()) v.back().curvatura = Real(g);
        }
        const Ejes e = EjesDe(r);
        const double z = Valor(r, 38, 0.0);
        Proyectada("LWPOLYLINE", e, e.Mundo(0.0, 0.0, z).z);
        Cadena(pl, EnPlanta(v, cerrada, e, z), cerrada);
    }

    void Termina() {
        // Blocks may be defined after the inserts that name them.
        for (const Pendiente& p : inserciones_)
            if (auto* ins = dynamic_cast<INSERTD*>(d_[p.entidad])) ins->BloqueInsertado = d_.BLOQUES.BuscaBloque(p.bloque);
        d_.BloquesCambiados();
        // The counter ends above every handle, whatever $HANDSEED said.
        d_.CONTADOR_HANDLES = std::max(semilla_, mayorHandle_);
    }
};

// The characters of a UTF-8 text that code page 1252 lacks, each once as
// U+XXXX in the order met, with how many there are; empty when none.
std::string CaracteresFuera1252(std::string_view utf8) {
    std::vector<char32_t> distintos;
    long total = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (n == 1 || i + n > utf8.size()) {
            ++i;
            continue;
        }
        const std::string_view secuencia = utf8.substr(i, n);
        i += n;
        if (plataforma::DeUtf8(secuencia) != "?") continue;
        char32_t u = c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(secuencia[k]) & 0x3F);
        ++total;
        if (std::find(distintos.begin(), distintos.end(), u) == distintos.end()) distintos.push_back(u);
    }
    if (distintos.empty()) return {};
    std::string texto;
    for (size_t k = 0; k < distintos.size() && k < 10; ++k) {
        char cifras[16];
        std::snprintf(cifras, sizeof cifras, "U+%04X", static_cast<unsigned>(distintos[k]));
        texto += (k ? ", " : "") + std::string(cifras);
    }
    if (distintos.size() > 10) texto += "…";
    return texto + " (" + std::to_string(total) + (total == 1 ? " vez)" : " veces)");
}

bool LeeFichero(const std::string& nombre, std::string& contenido) {
    std::ifstream f(nombre, std::ios::binary);
    if (!f) return false;
    // In blocks into room taken once for the file's size: a character at a
    // time into a growing text took 40 % of opening a 100,000-entity drawing
    // (every growth copies the text into freshly faulted memory).
    contenido.clear();
    std::error_code ec;
    if (const auto tamano = fs::file_size(nombre, ec); !ec) contenido.reserve(static_cast<size_t>(tamano));
    char bloque[1 << 16];
    while (f.read(bloque, sizeof bloque) || f.gcount() > 0) contenido.append(bloque, static_cast<size_t>(f.gcount()));
    return !f.bad();
}

}  // namespace

int LEE_DIBUJO_TEXTO(std::string_view contenido, bool dxf, const std::string& nombreMensajes) {
    const ClaseDXF clase = ClaseFicheroDXF(contenido);
    if (clase == ClaseDXF::Binario) {
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, "El fichero " + nombreMensajes + " " + TextoClase(clase) + ".",
                                           plataforma::TipoMensaje::Aviso);
        return 0;
    }
    // Files of R2007 and later hold their texts in UTF-8; the drawing in code
    // page 1252, where a character outside it shows as "?": said once.
    std::string convertido, fueraDeCodigo;
    if (TextosEnUtf8(VersionDXF(contenido))) {
        convertido = plataforma::DeUtf8(contenido);
        fueraDeCodigo = CaracteresFuera1252(contenido);
        contenido = convertido;
    }
    // The new drawing is the current one while it is read (entities take
    // their handles and tables from it); the old one comes back on failure.
    std::unique_ptr<DIBUJO> anterior = CambiaDibujo(std::make_unique<DIBUJO>());
    DIBUJO& nuevo = DibujoActual();
    nuevo.CarpetaFuentes = anterior->CarpetaFuentes;
    std::string error;
    std::vector<std::string> notas, avisos;
    try {
        Lector lector(contenido, dxf, nuevo);
        lector.Lee();
        avisos = std::move(lector.avisos);
        if (!lector.omitidos.Vacio()) notas.push_back(TextoOmitidos(lector.omitidos));
        if (!lector.proyectados.Vacio())
            notas.push_back("Se han dibujado en planta, sin su cota Z o inclinación: " + lector.proyectados.Texto());
    } catch (const FicheroDanado& e) {
        error = e.what();
    } catch (const DibujoLleno&) {
        error = "tiene más de " + std::to_string(MAXIMO_ENTIDADES) + " entidades";
    }
    if (!error.empty()) {
        CambiaDibujo(std::move(anterior));
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, "El fichero " + nombreMensajes + " no es un dibujo válido: " + error,
                                           plataforma::TipoMensaje::Aviso);
        return 0;
    }
    // What was read is shown; a file cut short or empty says so first.
    if (clase == ClaseDXF::Vacio) {
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, "El fichero " + nombreMensajes + " " + TextoClase(clase) + ".",
                                           plataforma::TipoMensaje::Aviso);
        return 1;
    }
    if (!TerminaEnEOF(contenido)) notas.insert(notas.begin(), TEXTO_CORTADO);
    if (!fueraDeCodigo.empty())
        notas.push_back("Caracteres que el dibujo no puede mostrar (se ven como \"?\"): " + fueraDeCodigo);
    if (!notas.empty() || !avisos.empty()) {
        std::string texto = "En el fichero " + nombreMensajes + ":";
        for (const std::string& n : notas) texto += "\n" + n;
        for (size_t i = 0; i < avisos.size() && i < 10; ++i) texto += "\n" + avisos[i];
        if (avisos.size() > 10) texto += "\n… y " + std::to_string(avisos.size() - 10) + " más";
        plataforma::Notificacion().Muestra(TITULO_QUILLAR, texto, plataforma::TipoMensaje::Aviso);
    }
    return 1;
}

int LEE_DIBUJO(std::string& nombre) {
    if (nombre.empty()) return 0;
    if (fs::path(nombre).filename().string().find('.') == std::string::npos) nombre += ".dxf";
    const std::string extension = plataforma::AMayusculas(fs::path(nombre).extension().string());
    std::string contenido;
    std::error_code ec;
    if (!fs::is_regular_file(nombre, ec) || !LeeFichero(nombre, contenido)) {
        QuitaDeUltimos(UltimosFicheros(), nombre);
        MENSAJE_ORDEN("Fichero no existente", 0);
        return 0;
    }
    AnadeAUltimos(UltimosFicheros(), nombre);
    return LEE_DIBUJO_TEXTO(contenido, extension == ".DXF", nombre);
}

}  // namespace cad
