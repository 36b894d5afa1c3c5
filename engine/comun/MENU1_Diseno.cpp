/*
 * Reads the materials library, gives the timber and fire factors of the load combinations and
 * works out the orientation angle of a spatial bar. LeeMateriales picks the file with
 * DaFicheroMateriales, has LeeMaterialesKSE parse it into the slots from 1 up and then copies the
 * general material into slot 0; BuscaMaterial searches the slots from 1. LugarEnMateriales parses
 * the same file again to tell a message where a value stands. Tables, counts and factors live with
 * the caller.
 */
#include "engine/comun/MENU1_Diseno.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReglasTablas.h"
#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/FactoresMadera.h"
#include "platform/base/Texto1252.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace motor {

namespace {

// The keys of a MATERIAL.DAT entry and the field each one fills.
struct ClaveMaterial {
    std::string_view clave;
    float RegistroMaterial::*real = nullptr;
    int32_t RegistroMaterial::*entero = nullptr;
};
// TIPOMATERIAL and MATERIAL fill the same field, so the later of the two lines in an entry stands.
// DESCRIPCION is text and is taken before this table is searched.
constexpr ClaveMaterial kClaves[] = {
    {"TIPOMATERIAL", nullptr, &RegistroMaterial::TIPOMATERIAL},
    {"MATERIAL", nullptr, &RegistroMaterial::TIPOMATERIAL},
    {"CODIGO", nullptr, &RegistroMaterial::CODIGOMATERIAL},
    {"MODULOELASTICIDAD", &RegistroMaterial::MODULOELASTICIDAD},
    {"LIMITEELASTICO", &RegistroMaterial::LIMITEELASTICO},
    {"TENSIONROTURA", &RegistroMaterial::TENSIONROTURA},
    {"COEFICIENTEDILATACION", &RegistroMaterial::COEFICIENTEDILATACION},
    {"RESISTENCIACARACTERISTICAFLEXION", &RegistroMaterial::RESISTENCIACARACTERISTICAFLEXION},
    {"RESISTENCIACARACTERISTICATRACCION", &RegistroMaterial::RESISTENCIACARACTERISTICATRACCION},
    {"RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR", &RegistroMaterial::RESISTENCIACARACTERISTICATRACCIONPERPENDICULAR},
    {"RESISTENCIACARACTERISTICACOMPRESION", &RegistroMaterial::RESISTENCIACARACTERISTICACOMPRESION},
    {"RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR", &RegistroMaterial::RESISTENCIACARACTERISTICACOMPRESIONPERPENDICULAR},
    {"RESISTENCIACARACTERISTICACORTANTE", &RegistroMaterial::RESISTENCIACARACTERISTICACORTANTE},
    {"MODULOELASTICIDADCARACTERISTICO", &RegistroMaterial::MODULOELASTICIDADCARACTERISTICO},
    {"DENSIDAD", &RegistroMaterial::DENSIDAD},
    {"DENSIDADCARACTERISTICA", &RegistroMaterial::DENSIDADCARACTERISTICA},
    {"TMA", nullptr, &RegistroMaterial::TMA},
};

std::string Relleno(std::string t, size_t largo) {
    t.resize(std::max(t.size(), largo), ' ');
    return t.substr(0, largo);
}

// Whole value of a 16-bit field read from text: nearest, halves to even.
int32_t Entero(double v) {
    // By default nearbyint takes 2.5 to 2 and 3.5 to 4. Beyond 16 bits the value stops at the
    // limit: 40000 gives 32767.
    const double r = std::nearbyint(v);
    return r > 32767 ? 32767 : r < -32768 ? -32768 : static_cast<int32_t>(r);
}

}  // namespace

namespace MENU1 {

// Outside an entry, whatever is not a MATERIAL line is skipped; inside one, each line is a key and
// value until FIN stores the entry. cuantos goes on from the caller's value, so a second file adds
// after the first. An entry still open when the bytes end is not stored.
std::string LeeMaterialesTexto(std::string_view bytes, int16_t& cuantos, TablaMateriales& tabla,
                               const std::string& fichero, std::vector<SitioMaterial>* sitios) {
    std::string registro;
    RegistroMaterial m;
    SitioMaterial sitio;
    bool dentro = false;
    if (tabla.size() < kMaximoMateriales + 1) tabla.resize(kMaximoMateriales + 1);
    const std::string nombre = plataforma::DeUtf8(fichero);  // for a refusal
    for (size_t numero = 1; !bytes.empty(); ++numero) {
        const size_t fin = bytes.find('\n');
        std::string_view linea = bytes.substr(0, fin);
        bytes.remove_prefix(fin == std::string_view::npos ? bytes.size() : fin + 1);
        // With the CR of a CR LF file left on, the exact comparisons with MATERIAL and FIN would
        // fail.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (!dentro) {
            if (linea == "MATERIAL") {
                m = RegistroMaterial{};
                m.DESCRIPCION = Relleno({}, kLargoDescripcionMaterial);
                sitio = {numero, {}};
                dentro = true;
            }
            continue;
        }
        if (linea == "FIN") {
            dentro = false;
            // An entry with a negative code, or one past slot 1000, is left out without counting,
            // so the slots filled have no gaps.
            if (m.CODIGOMATERIAL >= 0 && cuantos < kMaximoMateriales) {
                tabla[static_cast<size_t>(++cuantos)] = m;
                if (sitios) {
                    sitios->resize(static_cast<size_t>(cuantos) + 1);
                    (*sitios)[static_cast<size_t>(cuantos)] = std::move(sitio);
                }
            }
            continue;
        }
        const size_t coma = linea.find(',');
        const std::string clave = plataforma::AMayusculas(Recorta(linea.substr(0, coma)));
        std::string valor = coma == std::string::npos ? std::string() : Recorta(linea.substr(coma + 1));
        // A value outside its key's rule is never taken: the library is refused where it stands.
        if (coma != std::string::npos && kse::ReglaMaterial(clave)) {
            if (const std::string m = kse::ValorMaterialNoValido(nombre, numero, clave, valor); !m.empty())
                throw ErrorArranque(m);
            // A repeated key overwrites its line number just as its value overwrites the field
            // below, so both belong to the last one.
            if (sitios) sitio.claves[clave] = numero;
        }
        if (clave == "DESCRIPCION") {
            // Taken from the line as it stands after the first comma, without Recorta: leading
            // blanks and further commas stay in the text.
            m.DESCRIPCION = Relleno(coma == std::string::npos ? std::string() : std::string(linea.substr(coma + 1)),
                                    kLargoDescripcionMaterial);
            continue;
        }
        const double v = ConvierteANumero(valor);
        bool conocida = false;
        for (const ClaveMaterial& k : kClaves) {
            if (k.clave != clave) continue;
            if (k.real) m.*k.real = static_cast<float>(v);
            else m.*k.entero = Entero(v);
            conocida = true;
            break;
        }
        if (!conocida) registro += "LeeMaterialesKSE :" + clave + "\r\n";
    }
    return registro;
}

// When the file cannot be read this returns at once, with cuantos and tabla untouched and no log
// written; LeeMateriales turns a count of 0 into a refusal.
void LeeMaterialesKSE(const ContextoTrabajo& c, const std::string& ruta, int16_t& cuantos, TablaMateriales& tabla) {
    std::string bytes;
    if (AlmacenTrabajo::LeeEntero(ruta, bytes) != 0) return;
    try {
        const std::string registro = LeeMaterialesTexto(bytes, cuantos, tabla, ruta);
        // A log beside the program: straight to disk.
        const std::string destino =
            c.CarpetaProgramaODelEjecutable() + std::string(Ficha(FicheroTrabajo::ERRORTABLASLOG).nombre);
        // Mode wb replaces the log at each reading, so it tells of the last library parsed and is
        // empty when its keys were all known. A log that cannot be opened does not stop the run.
        if (std::FILE* log = std::fopen(destino.c_str(), "wb")) {
            std::fwrite(registro.data(), 1, registro.size(), log);
            std::fclose(log);
        }
    } catch (const ErrorMotor& x) {
        throw ErrorMotor("ErrLeeMateriales", x.numero).ConCausaDe(x);
    }
}

std::string LugarEnMateriales(const ContextoTrabajo& c, int codigo, std::string_view clave) {
    const std::string ruta = DaFicheroMateriales(c);
    std::string bytes;
    if (AlmacenTrabajo::LeeEntero(ruta, bytes) != 0) return {};
    TablaMateriales tabla;
    std::vector<SitioMaterial> sitios;
    int16_t cuantos = 0;
    LeeMaterialesTexto(bytes, cuantos, tabla, ruta, &sitios);
    // The entry BuscaMaterial finds: the first with the code.
    for (int i = 1; i <= cuantos && static_cast<size_t>(i) < sitios.size(); ++i) {
        if (tabla[static_cast<size_t>(i)].CODIGOMATERIAL != codigo) continue;
        const SitioMaterial& s = sitios[static_cast<size_t>(i)];
        const std::string biblioteca = " de la biblioteca de materiales " + plataforma::DeUtf8(ruta);
        // Keys are stored as AMayusculas leaves them and the look-up is exact, so clave must come
        // in that form.
        if (const auto k = s.claves.find(std::string(clave)); k != s.claves.end())
            return "línea " + std::to_string(k->second) + biblioteca;
        return "registro MATERIAL de la línea " + std::to_string(s.linea) + biblioteca +
               (clave.empty() ? std::string() : ", que no tiene la clave " + std::string(clave));
    }
    return {};
}

std::string DaFicheroMateriales(const ContextoTrabajo& c) {
    if (!c.carpetaProyecto.empty()) {
        const std::string propio = c.Ruta(FicheroTrabajo::MATERIALPROYECTO).string();
        if (AlmacenTrabajo::Existe(propio)) return propio;
    }
    return c.Ruta(FicheroTrabajo::MATERIALTABLAS).string();
}

// The order matters: the table is cleared, filled from slot 1 and raised for fire, and slot 0 is
// copied last, so the general material carries the fire factor once, like its library entry. With
// no match for its code, slot 0 stays a default record.
int16_t LeeMateriales(const ContextoTrabajo& c, bool fuego, TablaMateriales& tabla) {
    tabla.assign(kMaximoMateriales + 1, RegistroMaterial{});
    int16_t cuantos = 0;
    const std::string ruta = DaFicheroMateriales(c);
    LeeMaterialesKSE(c, ruta, cuantos, tabla);
    if (cuantos == 0)
        throw ErrorArranque("Error en la lectura de la tabla de materiales. Fichero :" + plataforma::DeUtf8(ruta));
    if (fuego) {
        for (int i = 0; i <= cuantos; ++i) {
            RegistroMaterial& m = tabla[static_cast<size_t>(i)];
            if (m.TIPOMATERIAL != 2) continue;
            // Strengths in fire: the 20 % fractile, kfi = 1.15 glued laminated, 1.25 solid timber.
            const float kfi = m.TMA == 1 ? 1.15f : 1.25f;
            // With TMA 1 a strength of 24 becomes 27.6, otherwise 30. The table was cleared above,
            // so repeated calls do not pile up the factor.
            for (float* v : {&m.MODULOELASTICIDADCARACTERISTICO, &m.RESISTENCIACARACTERISTICAFLEXION,
                             &m.RESISTENCIACARACTERISTICACOMPRESION, &m.RESISTENCIACARACTERISTICATRACCION,
                             &m.RESISTENCIACARACTERISTICACORTANTE})
                *v *= kfi;
        }
    }
    const int16_t general = c.generales.NUMERODETABLADEMATERIALGENERAL;
    for (int i = 1; i <= cuantos; ++i)
        if (tabla[static_cast<size_t>(i)].CODIGOMATERIAL == general) {
            tabla[0] = tabla[static_cast<size_t>(i)];
            break;
        }
    return cuantos;
}

// Load case h of COEFICIENTES is slot h + 1 of cargas, which is why nh stops one short of the
// slots. The vectors grow but do not shrink, and a longer one keeps its further values.
void CalculaCoeficientesMadera(int16_t combinaciones, int16_t hipotesis, int16_t claseServicio, bool fuego,
                               const std::array<RegistroHipotesis, kRanurasHipotesis>& cargas,
                               const TablaCombinaciones& tabla, FactoresMadera& f) {
    const int nc = std::clamp<int>(combinaciones, 0, kRanurasHipotesis);
    const int nh = std::clamp<int>(hipotesis, 0, kRanurasHipotesis - 1);
    if (f.kmod.size() < static_cast<size_t>(nc)) f.kmod.resize(static_cast<size_t>(nc), 0);
    // Without a service class there is no creep: factor 1, never 0.
    if (f.fluencia.size() < static_cast<size_t>(nh)) f.fluencia.resize(static_cast<size_t>(nh), 1);
    for (int c = 0; c < nc; ++c) {
        // The highest DURACION among the cases with a nonzero factor decides kmod: cases of 1 and
        // 4 together take 4.
        int duracion = 0;
        for (int h = 0; h < nh; ++h)
            if (tabla.COEFICIENTES[static_cast<size_t>(h)][static_cast<size_t>(c)] != 0)
                duracion = std::max<int>(duracion, cargas[static_cast<size_t>(h + 1)].DURACION);
        float& kmod = f.kmod[static_cast<size_t>(c)];
        // Out of fire, a duration outside 1 to 5 or a service class outside 1 to 3 leaves kmod as
        // it was, 0 in a new slot.
        if (fuego) kmod = 1;
        else if (duracion >= 1 && duracion <= 5 && claseServicio >= 1 && claseServicio <= 3)
            kmod = norma::Kmod(claseServicio, duracion);
    }
    for (int h = 0; h < nh; ++h) {
        float psi0 = 0, psi1 = 0, psi2 = 0;
        DaCoeficientesSimultaneidadCTE(cargas[static_cast<size_t>(h + 1)].CATEGORIA, psi0, psi1, psi2);
        f.fluencia[static_cast<size_t>(h)] =
            claseServicio >= 1 && claseServicio <= 3 ? 1 + norma::Kdef(claseServicio) * psi2 : 1;
    }
}

// Rewrites the table in place, so it must run once on each table: a second pass would choose Q1
// among factors already mapped.
void CombinacionesFuego(int T7, int H6, const std::array<RegistroHipotesis, kRanurasHipotesis>& cargas,
                        TablaCombinaciones& tabla) {
    // The accidental combination of DB SE 4.2.2: G + ψ1·Q1 + Σ ψ2·Qi, every
    // factor mapped whatever it was (1.35 or 0.8 on G, 1.5 or 1.5·ψ0 on Q).
    // Q1 is the variable case with the largest factor; the permanent category's
    // factors are 1. A category without factors keeps its coefficient.
    constexpr int kPermanente = 1;
    const int nh = std::clamp(H6, 0, kRanurasHipotesis - 1);
    for (int c = 0; c < T7 && c < kRanurasHipotesis; ++c) {
        const auto g = [&](int h) -> float& { return tabla.COEFICIENTES[static_cast<size_t>(h)][static_cast<size_t>(c)]; };
        const auto categoria = [&](int h) { return cargas[static_cast<size_t>(h + 1)].CATEGORIA; };
        // Found before any factor of the combination is changed, since it compares the original
        // sizes. On a tie the lower index stands.
        int principal = -1;
        for (int h = 0; h < nh; ++h)
            if (g(h) != 0 && categoria(h) != kPermanente && (principal < 0 || std::fabs(g(h)) > std::fabs(g(principal))))
                principal = h;
        for (int h = 0; h < nh; ++h) {
            if (g(h) == 0) continue;
            // The −1 tells a category without factors from one whose ψ is truly 0.
            float psi0 = -1, psi1 = -1, psi2 = -1;
            DaCoeficientesSimultaneidadCTE(categoria(h), psi0, psi1, psi2);
            if (psi0 < 0) continue;
            // The sign of the old factor is kept: −1.5 on the leading case with ψ1 = 0.5 gives
            // −0.5.
            g(h) = std::copysign(h == principal ? psi1 : psi2, g(h));
        }
    }
}

float DaLimiteElasticoReducido(const CalculaLFLibreria& lf, int16_t tipo, int16_t tabla, int16_t indice, float valor) {
    return lf(tipo, tabla, indice, valor);
}

}  // namespace MENU1

namespace CALCULO {

// Code 0 is replaced by the general code and looked up from slot 1, not taken from slot 0. n is
// held to the table's size, so a count too large reads nothing outside it and an empty table gives
// −1.
int16_t BuscaMaterial(int16_t codigo, int16_t cuantos, const TablaMateriales& tabla, int16_t codigoGeneral) {
    if (codigo == 0) codigo = codigoGeneral;
    const int n = std::min<int>(cuantos, static_cast<int>(tabla.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (tabla[static_cast<size_t>(i)].CODIGOMATERIAL == codigo) return static_cast<int16_t>(i);
    return -1;
}

void CompruebaMaterialesBarras(const ContextoTrabajo& c, bool fuego, int16_t& contador) {
    TablaMateriales propia;
    MENU1::LeeMateriales(c, fuego, propia);
    ++contador;
}

float DaGammaMaterialMadera(const RegistroBarra& b, bool fuego) {
    if (fuego) return 1;
    return b.MATERIAL.TMA == 1 ? 1.25f : 1.3f;
}

// Finds the angle G between a reference vector a and a normal n, both square to the bar, and takes
// it from the user's angle. Bars along Z and columns return earlier, and the divisions further
// down rely on that.
float CalculaBetaBarra(PuntoEspacial p1, PuntoEspacial p2, float betaGrados) {
    constexpr float pi = 3.141592654f;
    // After the swap p1 is the lower end, so cy is never positive. Two ends at the same height
    // keep the caller's order, and it matters: from (0, 0, 0) to (1, 0, 0) G is π, the other way
    // round 0.
    if (p1.y > p2.y) std::swap(p1, p2);
    const float b0 = betaGrados * pi / 180;
    const float dx = p1.x - p2.x, dy = p1.y - p2.y, dz = p1.z - p2.z;
    const float L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (L == 0) throw ErrorMotor("CalculaBetaBarra", CodigoError::Desbordamiento);
    const float cx = dx / L, cy = dy / L, cz = dz / L;
    // Along Z the analysis takes the bar itself as its reference: the user's angle stands.
    if (std::fabs(cx) <= kToleranciaParaleloZ && std::fabs(cy) <= kToleranciaParaleloZ) return b0;
    // Reference vector a, horizontal and normal to the bar's plan projection.
    float ax = 0, ay = 1, az = 0;
    if (cx != 0 || cy != 0) {
        // a = (−cy, cx, 0) / m is square to the bar, as −cy·cx + cx·cy = 0. An exactly vertical
        // bar has c = (0, −1, 0) and a = (1, 0, 0).
        const float m = std::sqrt(cx * cx + cy * cy);
        ax = -cy / m;
        ay = cx / m;
    }
    // A column's reference is global X square to the bar, the same as an exactly
    // vertical bar's: the angle from a, itself within the lean of X, is that small.
    if (std::hypot(cx, cz) <= std::sin(static_cast<float>(kGradosColumnaVertical) * pi / 180)) {
        const float nx = 1 - cx * cx, ny = -cx * cy, nz = -cx * cz;
        // n is global X less its part along the bar, and s = a × n runs along the bar. So s·c and
        // a·n are the sine and cosine of the angle, both times the length of n, which cancels in
        // atan2. For an exactly vertical bar a = n and b0 returns unchanged.
        const float sx = ay * nz - az * ny, sy = az * nx - ax * nz, sz = ax * ny - ay * nx;
        return b0 - std::atan2(sx * cx + sy * cy + sz * cz, ax * nx + ay * ny + az * nz);
    }
    float nx = 0, ny = 1, nz = 0;
    if (cy != 0) {
        if (cx != 0) {
            // n = (1, −q, r) / A, with q chosen so that n·c = 0. For c = (0.6, −0.8, 0), q = −0.75
            // and A = 1.25 give n = (0.8, 0.6, 0).
            const float q = (cx * cx + cz * cz) / (cy * cx), r = cz / cx;
            const float A = std::sqrt(1 + q * q + r * r);
            nx = 1 / A;
            nz = nx * cz / cx;
            ny = -nx * q;
        } else {
            // cz cannot be 0 here: a bar with cx and cz both 0 is vertical and has returned as a
            // column.
            ny = 1 / std::sqrt(1 + (cy / cz) * (cy / cz));
            nz = -ny * cy / cz;
            nx = 0;
        }
    }
    if (ny < 0) {
        nx = -nx;
        ny = -ny;
        nz = -nz;
    }
    const float cosG = (ax * nx + ay * ny + az * nz) /
                       (std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(nx * nx + ny * ny + nz * nz));
    float G = 0, F = 0;
    if (cosG == 0) G = 1.5707964f;
    else if (cosG == 1) G = 0;
    else if (cosG == -1) G = 3.1415927f;
    else {
        // F is the tangent, negative for an obtuse angle. The max keeps a cosine that rounding
        // took just past 1 from giving the root of a negative number.
        F = std::sqrt(std::max(0.0f, 1 - cosG * cosG)) / cosG;
        G = std::atan(F);
    }
    // (H, K, J) is n × a, parallel to the bar; whether it runs with c or against it gives G its
    // sign.
    const float H = -nz * ay, J = nx * ay - ny * ax, K = nz * ax;
    auto signo = [&](float s) { G = s < 0 ? -std::fabs(G) : std::fabs(G); };
    if (cx != 0 && H != 0) signo(cx / H);
    if (cy != 0 && K != 0) signo(cy / K);
    if (cz != 0 && J != 0) signo(cz / J);
    // For an obtuse angle θ the size of G is so far π − θ: a positive G becomes θ, a negative one
    // 2π − θ, the same direction as −θ. The exact cases left F at 0 and are not touched.
    if (cosG < 0 && F < 0) G = pi - G;
    return b0 - G;
}

}  // namespace CALCULO
}  // namespace motor
