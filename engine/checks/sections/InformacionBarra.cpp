#include "engine/checks/sections/InformacionBarra.h"

#include "engine/shell/TextoTrabajo.h"
#include "engine/shell/AccesoTrabajo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace motor::COMPSEC2 {

namespace {

// The engine's short number text: a blank before a number that is not negative.
std::string TextoNumero(float v) { return TextoImpresion(v, 7); }

// The nearest integer, halves to the even one (the engine's whole-number conversion).
int16_t Entero16(double x) { return static_cast<int16_t>(std::nearbyint(x)); }

// Batten length lb and chord distance h0 (cm) by series, before the bar's own sizes.
struct Geometria {
    float lb = 0, h0 = 0;
};

Geometria GeometriaPorSerie(const RegistroBarra& b, const SeccionPresillas& s) {
    const float sep = b.SEPPERF / 10.0f, e = s.PosicionEjeY;
    const bool viga = b.CLASE == 2;
    switch (b.TIPO) {
    case 1:
    case 3:
    case 20: return {sep - 2, sep - 2 * e};
    case 2: return viga ? Geometria{} : Geometria{(s.Ancho - 20) / 10, sep + 2 * e};
    case 4: return viga ? Geometria{} : Geometria{(b.SEPPERF + 2 * s.AnchoAla) / 10 - 2, sep + 2 * e};
    case 5:
    case 7: return viga ? Geometria{} : Geometria{s.Ancho / 10 - 2, sep + s.AnchoAla / 10};
    case 6:
    case 8: return viga ? Geometria{} : Geometria{sep + 2 * s.AnchoAla / 10 - 2, sep + s.AnchoAla / 10};
    case 19: return {s.Ancho / 10 - 2, sep + 2 * e};
    default: break;
    }
    if (b.TIPO >= 28) {
        const float d = s.PosicionPresillas == 'Y' ? s.Ancho : s.Canto;
        Geometria g{d / 10 - 2, 0};
        if (s.PosicionPresillas == 'E') g.h0 = d / 10 - 2 * e;
        else if (s.PosicionPresillas == 'A') g.h0 = d / 10 + 2 * e;
        else if (s.PosicionPresillas == 'S') g.h0 = sep;
        return g;
    }
    return {};
}

std::string Omitida(int16_t barra, const std::string& causa) {
    return "Barra " + std::to_string(barra) + ": no se comprueban las presillas (" + causa + ").";
}

}  // namespace

ResultadoPresillas CalculoPresillas(int16_t barra, RegistroBarra& b, const SeccionPresillas& s, float menorAxil,
                                    const std::vector<std::array<float, 2>>& cortantes,
                                    const std::vector<std::array<float, 2>>& axiles, float fy,
                                    const UnidadesListado& u) {
    ResultadoPresillas r;
    const double L = b.LONGITUD, i1 = s.RadioGiroMinimo;
    if (!(i1 > 0) || !(L > 0)) {
        r.aviso = Omitida(barra, "radio de giro o longitud nulos");
        return r;
    }
    const bool comprimida = menorAxil < -0.0001f;
    double Vmax = 0;
    for (size_t c = 0; c < cortantes.size() && c < axiles.size(); ++c)
        if (axiles[c][0] < 0 || axiles[c][1] < 0)
            Vmax = std::max({Vmax, std::fabs(double(cortantes[c][0])), std::fabs(double(cortantes[c][1]))});

    double a0 = comprimida ? 50 * i1 : 100 * i1;
    if (100 * L / a0 < 3) a0 = 100 * L / 3;
    r.a0 = static_cast<float>(a0);
    r.n = static_cast<int>(std::nearbyint(100 * L / a0 + 1));
    double sp = b.SEPPRES / 10.0;

    const Geometria g = GeometriaPorSerie(b, s);
    double lb = std::nearbyint(g.lb), h0 = g.h0;
    if (h0 == 0) h0 = 0.8 * lb;
    // A zero chord distance would divide the batten shear by zero: the battens
    // cannot be checked with the bar's data, so the check is skipped and said.
    if (!(std::fabs(h0) > 0)) {
        r.aviso = Omitida(barra, "distancia nula entre los ejes de los perfiles; revise SEPPERF");
        return r;
    }
    double hb = std::max(std::floor(lb / 2), 7.0);
    lb = std::max(lb, 7.0);
    const double rho = std::max(h0 / (20 * i1), 1.0);
    const double f = comprimida ? rho * s.Area * fy / 80 + 1000 * Vmax : 0;
    double t = (b.TIPO == 19 && b.SEPPERF < 12) ? b.SEPPERF / 10.0 : 0.7;
    if (b.ALTOPRESILLA != 0) hb = b.ALTOPRESILLA / 10.0;
    if (b.LARGOPRESILLA != 0) lb = b.LARGOPRESILLA / 10.0;
    if (b.ESPESORPRESILLA != 0) t = b.ESPESORPRESILLA / 10.0;
    if (b.SEPPRES != 0) sp = b.SEPPRES / 10.0;
    if (!(t > 0) || !(hb > 0)) {
        r.aviso = Omitida(barra, "espesor o altura de presilla nulos");
        return r;
    }
    // Batten shear T = s·f/(2·h0), end moment M = T·lb/2.
    const double T = sp * f / (2 * h0);
    const double M = T * lb / 2;
    const double Vp = std::floor(f + 0.5);
    const double tau = std::floor(std::fabs(1.5 * T / (t * hb)));
    const double sigma = std::fabs(std::trunc(M / (t * hb * hb / 6)));

    b.SEPPRES = Entero16(10 * sp);
    r.dimensiones = {static_cast<int16_t>(std::floor(10 * lb)), static_cast<int16_t>(std::floor(10 * hb)),
                     Entero16(10 * t)};
    r.h0 = static_cast<float>(h0);
    r.s = static_cast<float>(sp);
    r.lb = static_cast<float>(lb);
    r.calculada = true;

    const auto N = [](double x) { return TextoNumero(static_cast<float>(x)); };
    const auto& d = r.dimensiones;
    if (comprimida) {
        r.textos[0] = "   Presillas = " + N(d[0]) + " x" + N(d[1]) + " x" + N(d[2]) + "  cada:" + N(b.SEPPRES) +
                      " mm. (" + Recorta(std::string(1, s.PosicionPresillas)) + ")";
        r.textos[1] = "         C\xA0lc. Pres: Cort.pilar=" + N(u.kF * Vp / 1000) + " " + u.uF + "  Cort.pres.= " +
                      Recorta(N(u.kF * std::trunc(T) / 1000)) + " " + u.uF + "  Flec.pres.= " +
                      N(u.kF * std::trunc(M) / 1000) + " " + u.uF + ".cm. ";
        r.textos[2] = "         \xE7 = " + N(u.kS * tau) + " " + u.uS + ";  \xE5 = " + Recorta(N(u.kS * sigma)) + " " + u.uS;
    } else {
        r.textos[0] = "   Presillas=" + N(d[0]) + " x" + N(d[1]) + " x" + N(d[2]) + "  cada:" + N(b.SEPPRES);
    }
    return r;
}

namespace {

// The texts of a record that the steel checks of a plane frame neither read
// nor write: the free-node lines beyond the bar's own count (the count is
// set, and its lines written, by every check), the timber lines, the spare
// lines and the final ones. Their bytes stay as they were read.
bool AjenoAlAcero(const InfoBarra& r, const std::string& t, int lineasNudo) {
    const auto dentro = [&t](const auto& tabla) { return &t >= tabla.data() && &t < tabla.data() + tabla.size(); };
    if (dentro(r.LineasFlechasNudos)) {
        const auto k = &t - r.LineasFlechasNudos.data();
        return k == 0 || k > lineasNudo;
    }
    return dentro(r.LineasMadera) || dentro(r.LineasLibres) || dentro(r.LineasFinales);
}

// The steel check's fields of a record read from its bytes (numbers in
// Intel order, texts whole), as the record's decoder reads them.
class DecodificaAcero {
public:
    DecodificaAcero(std::string_view b, const InfoBarra& r) : b_(b), r_(r) {}
    template <class T> void operator()(std::string_view, T& v) { std::memcpy(&v, Sitio(sizeof v), sizeof v); }
    void Texto(std::string_view, std::string& t, size_t caracteres) {
        const char* p = Sitio(caracteres);
        // Not one free-node line is read: the check writes those it lists.
        if (!AjenoAlAcero(r_, t, -1)) t.assign(p, caracteres);
    }
    void Linea() {}

private:
    const char* Sitio(size_t n) {
        if (n > b_.size() - pos_) throw ErrorMotor("Decodifica", CodigoError::LecturaTrasElFinal);
        const char* p = b_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::string_view b_;
    const InfoBarra& r_;
    size_t pos_ = 0;
};

// Walks a record's description over its bytes and writes each field whose
// bytes differ from the value's (texts cut or padded with blanks, numbers in
// Intel order, as the record's encoder writes them).
// With `soloAcero`, only the steel check's fields.
class ActualizaBytes {
public:
    explicit ActualizaBytes(std::string& b, const InfoBarra* soloAcero = nullptr) : b_(b), acero_(soloAcero) {}
    void operator()(std::string_view, int16_t v) { Pon(&v, sizeof v); }
    void operator()(std::string_view, int32_t v) { Pon(&v, sizeof v); }
    void operator()(std::string_view, float v) { Pon(&v, sizeof v); }
    void operator()(std::string_view, double v) { Pon(&v, sizeof v); }
    void Texto(std::string_view, const std::string& t, size_t caracteres) {
        char* p = Sitio(caracteres);
        if (acero_ && AjenoAlAcero(*acero_, t, acero_->NumeroLineasFlechasNudos)) return;
        const size_t n = std::min(t.size(), caracteres);
        const bool igual = std::memcmp(p, t.data(), n) == 0 && Blancos(p + n, caracteres - n);
        if (!igual) {
            std::memcpy(p, t.data(), n);
            std::memset(p + n, ' ', caracteres - n);
        }
    }
    void Linea() {}

private:
    char* Sitio(size_t n) {
        if (n > b_.size() - pos_) throw ErrorMotor("Grabainfobarra", CodigoError::LecturaTrasElFinal);
        char* p = b_.data() + pos_;
        pos_ += n;
        return p;
    }
    void Pon(const void* v, size_t n) { std::memcpy(Sitio(n), v, n); }
    // n blanks from p, compared a block at a time.
    static bool Blancos(const char* p, size_t n) {
        static constexpr std::string_view kBlancos = "                                                                ";
        for (; n > kBlancos.size(); n -= kBlancos.size(), p += kBlancos.size())
            if (std::memcmp(p, kBlancos.data(), kBlancos.size()) != 0) return false;
        return std::memcmp(p, kBlancos.data(), n) == 0;
    }
    std::string& b_;
    const InfoBarra* acero_;  // the record walked, when only the steel check's fields are written
    size_t pos_ = 0;
};

}  // namespace

void ActualizaBytesInfoBarra(const InfoBarra& r, std::string& leido) {
    if (leido.size() != kLargoInfoBarra) throw ErrorMotor("Grabainfobarra", CodigoError::LecturaTrasElFinal);
    ActualizaBytes v(leido);
    Recorre(v, r);
}

namespace {
const std::string& BytesVacios() {
    static const std::string vacio = binario::Bytes(InfoBarra{});
    return vacio;
}

// The bytes of the record to write: the fields of `r` over those read.
void PreparaBytes(const InfoBarra& r, std::string& leido) {
    // Numbers are copied as they lie in memory: only on an Intel-order host.
    if constexpr (std::endian::native != std::endian::little) {
        leido = binario::Bytes(r);
    } else {
        // No record read: the fields over those of an empty record.
        if (leido.size() != kLargoInfoBarra) leido = BytesVacios();
        ActualizaBytesInfoBarra(r, leido);
    }
}
}  // namespace

void LeeInfoBarra(const ContextoTrabajo& c, int16_t barra, InfoBarra& r, std::string& leido) {
    const Etiqueta e{"LeeInfoBarra", barra};
    leido = LeeBloque(c.Ruta(FicheroTrabajo::INFOBAR), posicion::InfoBarra(barra, e), kLargoInfoBarra, e);
    binario::DeBytes(leido, r);
}

void LeeInfoBarra(FicheroEnBloques& f, int16_t barra, InfoBarra& r, std::string& leido) {
    const Etiqueta e{"LeeInfoBarra", barra};
    leido = f.Lee(posicion::InfoBarra(barra, e), kLargoInfoBarra, e);
    binario::DeBytes(leido, r);
}

void Grabainfobarra(const ContextoTrabajo& c, int16_t barra, const InfoBarra& r, std::string& leido) {
    const Etiqueta e{"Grabainfobarra", barra};
    PreparaBytes(r, leido);
    EscribeBloque(c.Ruta(FicheroTrabajo::INFOBAR), posicion::InfoBarra(barra, e), leido, e);
}

void Grabainfobarra(FicheroEnBloques& f, int16_t barra, const InfoBarra& r, std::string& leido) {
    const Etiqueta e{"Grabainfobarra", barra};
    PreparaBytes(r, leido);
    f.Escribe(posicion::InfoBarra(barra, e), leido, e);
}

void LeeInfoBarraAcero(FicheroEnBloques& f, int16_t barra, InfoBarra& r, std::string& leido) {
    if constexpr (std::endian::native != std::endian::little) return LeeInfoBarra(f, barra, r, leido);
    const Etiqueta e{"LeeInfoBarra", barra};
    leido = f.Lee(posicion::InfoBarra(barra, e), kLargoInfoBarra, e);
    DecodificaAcero d(leido, r);
    Recorre(d, r);
}

void GrabainfobarraAcero(FicheroEnBloques& f, int16_t barra, const InfoBarra& r, std::string& leido) {
    if constexpr (std::endian::native != std::endian::little) return Grabainfobarra(f, barra, r, leido);
    const Etiqueta e{"Grabainfobarra", barra};
    // No record read: the fields over those of an empty record.
    if (leido.size() != kLargoInfoBarra) leido = BytesVacios();
    ActualizaBytes v(leido, &r);
    Recorre(v, r);
    f.Escribe(posicion::InfoBarra(barra, e), leido, e);
}

void Grabainfobarra(const ContextoTrabajo& c, int16_t barra, const InfoBarra& r) {
    const Etiqueta e{"Grabainfobarra", barra};
    GrabaRegistro(c.Ruta(FicheroTrabajo::INFOBAR), posicion::InfoBarra(barra, e), r, e);
}

void LeeInfoBarra(const ContextoTrabajo& c, int16_t barra, InfoBarra& r) {
    const Etiqueta e{"LeeInfoBarra", barra};
    LeeRegistro(c.Ruta(FicheroTrabajo::INFOBAR), posicion::InfoBarra(barra, e), kLargoInfoBarra, r, e);
}

}  // namespace motor::COMPSEC2
