#include "engine/listings/BRISVANW_Alzado.h"

#include "engine/checks/sections/IMTE_Series.h"
#include "engine/listings/BRISVANW_Configuracion.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/DatosDibujo.h"
#include "platform/base/Ejecutor.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <utility>

namespace motor::BRISVANW {

namespace fs = std::filesystem;

namespace {

void Reemplaza(std::string& t, const std::string& de, const std::string& a) {
    for (size_t p = 0; (p = t.find(de, p)) != std::string::npos; p += a.size()) t.replace(p, de.size(), a);
}

// Comma form of a number: shortest text, point, no blanks.
std::string N(double v) { return EXPORTA::FormateaReal(static_cast<float>(v)); }
std::string D(double v) { return TextoFichero(v); }

// Print form of a 16-bit integer: a blank (or "-") in front and one behind.
std::string Impreso(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }


// The folder settings handed to the drawing programs.
std::string ArgumentoDisposicion(const ContextoTrabajo& c) { return "DISPBBB=" + c.carpetaPrograma + "DISP.BBB"; }

// The drawing program's data files are work files: through the store, which
// writes them out before the program starts (Suspension).
void Graba(const ContextoTrabajo& c, FicheroTrabajo f, std::string texto) {
    if (const int err = AlmacenTrabajo::Guarda(c.Ruta(f), std::move(texto)))
        throw ErrorMotor("BrisvanmAlzado", CodigoDeSistema(err, true));
}

}  // namespace

std::string LimpiaLinea(std::string t) {
    Reemplaza(t, "-.", "-0.");
    Reemplaza(t, " .", " 0.");
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    for (char& ch : t)
        if (ch == 'x') ch = ' ';
    std::string r;
    for (char ch : t)
        if (ch != ' ' || r.empty() || r.back() != ' ') r += ch;
    for (char& ch : r) {
        if (ch == ' ') ch = ',';
        else if (ch == '\xFF') ch = ' ';
    }
    return r;
}

namespace {

// What the four files need of the nodes: the drawing coordinates (x and
// height of a plane frame, the folded plane of a spatial one), whether a node
// lies on the drawing plane, and the pinned flag of its support.
struct NudosDibujo {
    std::vector<PuntoDibujo> puntos;
    std::vector<double> codigos;        // plane: the restraint code; spatial: 0
    std::vector<double> distancias;     // from the drawing plane (0 for a plane frame)
    std::vector<bool> articulados;
    bool espacial = false;
};

void EscribeFicheros(ContextoTrabajo& c, const NudosDibujo& n) {
    const int nudos = static_cast<int>(n.puntos.size()), barras = c.generales.Barras();
    const auto& P = n.puntos;

    std::string datosnud;
    for (int i = 0; i < nudos; ++i) {
        if (!n.espacial) {
            datosnud += std::to_string(i) + "," + D(P[i].x) + "," + D(P[i].y) + "," + D(n.codigos[i]) + "\r\n";
        } else {
            // Off the drawing plane: far away, so the drawing program leaves it out.
            const bool fuera = n.distancias[i] > 0.001;
            datosnud += std::to_string(i) + "," + N(fuera ? 1e20 : P[i].x) + "," + N(fuera ? 1e20 : P[i].y) + ",0\r\n";
        }
    }
    Graba(c, FicheroTrabajo::DATOSNUD, std::move(datosnud));

    std::string datos;
    auto mm = [](double v) { return std::trunc(v * 1000) / 1000; };
    for (int i = 0; i < barras; ++i) {
        if (c.muestraProgreso) c.muestraProgreso("Preparando barra :" + std::to_string(i));
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        if (b.ANULA != 0) continue;
        if (b.MENOR < 0 || b.MENOR >= nudos || b.MAYOR < 0 || b.MAYOR >= nudos)
            throw ErrorMotor("BrisvanmAlzado", CodigoError::FueraDeRango, 0, static_cast<int16_t>(i));
        if (n.espacial && (n.distancias[b.MENOR] > 0.001 || n.distancias[b.MAYOR] > 0.002)) continue;
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        RegistroBarra copia = b;
        IMTE::FORTAPOM(c, DatosFuego{}, copia, cp, ds);
        const int k = b.TAMANO >= 0 && b.TAMANO < kTamanosSerie ? b.TAMANO : 0;
        std::string seccion = Recorta(ds.Descripcion) + " " + Recorta(cp.Denominacion[k]);
        for (char& ch : seccion)
            if (ch == ' ') ch = '\xFF';
        const float canto = cp.Canto[k];
        // The drawings read the flange thickness here, as the main window writes it.
        const float ala = ds.EspesorAla[k];
        auto positivo = [](int16_t v) { return v < 0 ? 0 : v; };
        const std::string linea =
            std::to_string(i) + " " + std::to_string(b.MENOR) + " " + std::to_string(b.MAYOR) + " " +
            N(mm(P[b.MENOR].x)) + " " + N(mm(P[b.MENOR].y)) + " " + N(mm(P[b.MAYOR].x)) + " " +
            N(mm(P[b.MAYOR].y)) + " \"" + seccion + "\" " + N(canto) + " " + std::to_string(b.LPLATABI) + "x" +
            std::to_string(b.APLATABI) + "x" + std::to_string(b.EPLATABI) + "x" + std::to_string(b.LPLATABD) + "x" +
            std::to_string(b.APLATABD) + "x" + std::to_string(b.EPLATABD) + "x" +
            std::to_string(positivo(b.LARGOPRESILLA)) + "x" + std::to_string(positivo(b.ALTOPRESILLA)) + "x" +
            std::to_string(positivo(b.ESPESORPRESILLA)) + "x" + N(b.SEPPRES / 1000.0) + " " + std::to_string(b.TIREFI) +
            " " + std::to_string(b.TIREFD) + " " + N(ala) + " 0 " + std::to_string(b.CLASE) + " " +
            std::to_string(b.SEPPERF) + " " + N(canto);
        const std::string limpia = LimpiaLinea(linea);
        if (!limpia.empty()) datos += limpia + "\r\n";
    }
    Graba(c, FicheroTrabajo::DATOS, std::move(datos));

    const std::vector<RegistroPlacaZapata> placas = COMMESUP::LeeDatosPlacaZapata(c);
    std::string datospla, datoszap;
    for (const RegistroPlacaZapata& p : placas) {
        const int nudo = static_cast<int>(p.NUDO);
        const bool articulado = nudo >= 0 && nudo < nudos && n.articulados[nudo];
        const std::array<int, 16> items = ElementosPlacaDibujo(
            {p.BPOPLACA, p.HPOPLACA, p.EPOPLACA, p.ALTURACARTELA, p.ECPLACA, p.ESPESORCARTELASPILARARTICULADO, p.BULON,
             p.ESPESORCARTELASPLACABASEARTICULADA, p.NRAOPLACA, p.NRTOPLACA, p.DIAMOPLACA, p.LANCOPLACA, p.DIAMOTPLACA,
             p.LANCOTPLACA},
            articulado);
        std::string l = Impreso(nudo) + "," + Impreso(articulado ? 1 : 0);
        for (int v : items) l += "," + Impreso(static_cast<int16_t>(v));
        datospla += l + "\r\n";
        datoszap += std::to_string(nudo) + "," + N(p.LZX) + "," + N(p.LZY) + "," + N(p.HZ) + "," +
                    N(p.DESPLAZAMIENTOPLACAZAPATA) + "," + N(p.AIE) + "," + N(p.ASSE) + "," + N(p.AYIE) + "," +
                    N(p.AYSE) + "\r\n";
    }
    Graba(c, FicheroTrabajo::DATOSPLA, std::move(datospla));
    Graba(c, FicheroTrabajo::DATOSZAP, std::move(datoszap));
}

// A pinned support of a spatial frame: the three displacements held, no rotation.
bool ArticuladoEspacial(double codigo) {
    const long long k = std::llround(codigo);
    return k / 1000 == 111 && k % 1000 == 0;
}

std::function<bool(int, NudosPlano&)>& Pregunta() {
    static std::function<bool(int, NudosPlano&)> f;
    return f;
}

}  // namespace

void FijaPideNudosPlano(std::function<bool(int ultimo, NudosPlano& nudos)> pregunta) { Pregunta() = std::move(pregunta); }

int PideNudosPlano(int ultimo, NudosPlano& nudos) {
    if (Pregunta()) return Pregunta()(ultimo, nudos) ? 0 : -1;
    if (FerriscaDLL8::ModoConsola()) {
        // The engine in batch has nobody to ask.
        MENU1::MuestraAviso("Para el alzado de una estructura espacial hacen falta los tres nudos del plano de dibujo.");
        return -1;
    }
    return FerriscaDLL8::PideNudosPlano(ultimo, nudos.a, nudos.b, nudos.c) ? 0 : -1;
}

bool CoordenadasPlanoDibujo(const std::vector<Punto3>& nudos, const NudosPlano& tres, std::vector<PuntoDibujo>& dibujo,
                            std::vector<double>& distancias) {
    const int n = static_cast<int>(nudos.size());
    for (int k : {tres.a, tres.b, tres.c})
        if (k < 0 || k >= n) return false;
    Plano pl;
    if (!Plano3Puntos(nudos[tres.a], nudos[tres.b], nudos[tres.c], pl)) return false;
    const double norma = std::sqrt(pl.A * pl.A + pl.B * pl.B + pl.C * pl.C);
    dibujo.assign(static_cast<size_t>(n), {});
    distancias.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        distancias[i] = std::fabs(pl.A * nudos[i].x + pl.B * nudos[i].y + pl.C * nudos[i].z + pl.D) / norma;
    // A horizontal plane is drawn in plan.
    if (std::fabs(pl.B) / norma > 0.99) {
        for (int i = 0; i < n; ++i) dibujo[i] = {nudos[i].x, nudos[i].z};
        return true;
    }
    // Otherwise it is folded about its trace on the height 0 onto the plan (x, z).
    const auto signo = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
    const PuntoDibujo P1{1, std::fabs(pl.C) <= 0.001 ? -1e20 * signo(pl.D + pl.A) : -(pl.D + pl.A) / pl.C};
    const PuntoDibujo P2{std::fabs(pl.A) <= 0.001 ? -1e20 * signo(pl.D + pl.C) : -(pl.D + pl.C) / pl.A, 1};
    // The trace runs from P1 towards P2; the fold turns to its left (θ + 90°).
    const double theta = std::atan2(P2.y - P1.y, P2.x - P1.x);
    const double nx = std::cos(theta + std::numbers::pi / 2), ny = std::sin(theta + std::numbers::pi / 2);
    const double ux = std::cos(theta), uy = std::sin(theta);
    // Measured from the trace's point nearest the origin, not from P1, which
    // may lie 1E+20 away and would swallow the node's coordinates.
    const double h2 = pl.A * pl.A + pl.C * pl.C;
    const double ox = -pl.D * pl.A / h2, oz = -pl.D * pl.C / h2;
    for (int i = 0; i < n; ++i) {
        // F: the foot of the normal from Q = (x, z) on the trace.
        const double qx = nudos[i].x, qz = nudos[i].z;
        const double t = (qx - ox) * ux + (qz - oz) * uy;
        const double fx = ox + t * ux, fz = oz + t * uy;
        const double r = std::sqrt(nudos[i].y * nudos[i].y + (qx - fx) * (qx - fx) + (qz - fz) * (qz - fz));
        dibujo[i] = {fx + r * nx, fz + r * ny};
    }
    // What the turning leaves of a zero (1E-16 and the like) is zero.
    for (PuntoDibujo& d : dibujo)
        for (double* v : {&d.x, &d.y})
            if (std::fabs(*v) < 1e-9) *v = 0;
    return true;
}

void EscribeDatosDibujo(ContextoTrabajo& c) {
    const int nudos = c.generales.Nudos();
    TablasNudos t;
    t.coordenadas.assign(3 * static_cast<size_t>(nudos), 0);
    t.muelles.assign(static_cast<size_t>(nudos), {});
    const float n1 = c.generales.N1;
    FERRISWIN::Leenudos1(c, t);
    c.generales.N1 = n1;
    NudosDibujo n;
    for (int i = 0; i < nudos; ++i) {
        n.puntos.push_back({t.coordenadas[3 * i], t.coordenadas[3 * i + 1]});
        const double codigo = t.coordenadas[3 * i + 2];
        n.codigos.push_back(codigo);
        n.distancias.push_back(0);
        n.articulados.push_back(ApoyoArticuladoDibujo(static_cast<int>(codigo)));
    }
    EscribeFicheros(c, n);
}

bool EscribeDatosDibujoEspacial(ContextoTrabajo& c, const NudosPlano& tres) {
    const int nudos = c.generales.Nudos();
    TablasNudos t;
    t.coordenadas.assign(4 * static_cast<size_t>(nudos), 0);
    t.muelles.assign(static_cast<size_t>(nudos), {});
    const float n1 = c.generales.N1;
    COMUNMET::Leenudos1Doravex(c, t);
    c.generales.N1 = n1;
    std::vector<Punto3> p(static_cast<size_t>(nudos));
    double menor = 0;
    for (int i = 0; i < nudos; ++i) {
        p[i] = {t.coordenadas[4 * i], t.coordenadas[4 * i + 1], t.coordenadas[4 * i + 2]};
        menor = i == 0 ? p[i].y : std::min(menor, p[i].y);
    }
    // The lowest node stands at height 0.
    if (menor < 1e-20)
        for (Punto3& q : p) q.y += std::fabs(menor);
    NudosDibujo n;
    n.espacial = true;
    if (!CoordenadasPlanoDibujo(p, tres, n.puntos, n.distancias)) {
        MENU1::MuestraAviso("Los puntos están alineados. No forman un plano");
        return false;
    }
    for (int i = 0; i < nudos; ++i) {
        n.codigos.push_back(0);
        n.articulados.push_back(ArticuladoEspacial(t.coordenadas[4 * i + 3]));
    }
    EscribeFicheros(c, n);
    return true;
}

std::string MomenDXF(ContextoTrabajo& c) {
    try {
        LeeBrisvanCFG(c);
        FERRISWIN::LEEDISPBBB(c);
        const int16_t proyecto = FERRISWIN::Disposicion().NUMPRO, portico = FERRISWIN::Disposicion().NUMPOR;
        return " DXF IC  NPDM" + std::to_string(portico) + "-" + std::to_string(proyecto) + "  " + ArgumentoDisposicion(c) +
               "  NOMBREKSE=\"" + EXPORTA::DaNombreFicheroKSE(c, proyecto, portico) + "\"";
    } catch (ErrorMotor& x) {
        if (x.modulo.empty()) x.modulo = "MomenDXF";
        throw;
    }
}

bool BrisvanmAlzado(ContextoTrabajo& c) {
    try {
        FERRISWIN::LEEDISPBBB(c);
        const int16_t proyecto = FERRISWIN::Disposicion().NUMPRO, portico = FERRISWIN::Disposicion().NUMPOR;
        EXPORTA::LeePorticoKSE(c, proyecto, portico);
        MENU1::MuestraAvisoImportacion(c);
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(portico);
        COMMESUP::LEEDATOS1(c);
        if (c.espacial) {
            NudosPlano tres{1, 2, 3};
            if (PideNudosPlano(c.generales.Nudos(), tres) != 0) return false;
            // The dialog counts nodes from 1, the work files from 0.
            --tres.a;
            --tres.b;
            --tres.c;
            if (!EscribeDatosDibujoEspacial(c, tres)) return false;
        } else {
            EscribeDatosDibujo(c);
        }
        // The drawing program is looked up in the program folder only and started
        // with an argument vector: no path reaches a shell.
        std::string programa = c.carpetaPrograma + "BRISVANW";
        if (!fs::exists(programa)) programa = c.carpetaPrograma + "VIZODEDAD";
        if (!fs::exists(programa)) {
            MENU1::MuestraAviso("Fichero " + programa + " no existente");
            return false;
        }
        // The drawing program reads the work files from disk.
        const AlmacenTrabajo::Suspension enDisco;
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta(
            {programa, EXPORTA::DaNombreFicheroKSE(c, proyecto, portico), ArgumentoDisposicion(c)});
        // The drawing program may have changed the settings.
        FerriscaDLL8::OlvidaRegistro();
        if (!r.iniciado)
            MENU1::MuestraAviso("No se ha podido ejecutar " + programa +
                                ". Verifique que el camino y nombre de ficheros son correctos");
        return r.iniciado;
    } catch (ErrorMotor& x) {
        if (x.modulo.empty()) x.modulo = "BrisvanmAlzado";
        throw;
    }
}

}  // namespace motor::BRISVANW
