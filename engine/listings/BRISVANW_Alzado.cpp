#include "engine/listings/BRISVANW_Alzado.h"

#include "engine/checks/sections/IMTE_Series.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/DisposicionCarpetas.h"
#include "engine/shell/EXPORTA.h"
#include "engine/shell/ErrorMotor.h"
#include "engine/shell/FERRISWIN.h"
#include "engine/shell/InformeErrores.h"
#include "engine/shell/TextoTrabajo.h"
#include "model/DatosDibujo.h"
#include "platform/base/Ejecutor.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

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

int16_t E(float v) { return static_cast<int16_t>(std::trunc(v)); }

void Graba(const ContextoTrabajo& c, const char* nombre, const std::string& texto) {
    const fs::path p = fs::path(c.carpetaTrabajo) / nombre;
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    if (!o) throw ErrorMotor("BrisvanmAlzado", CodigoDeSistema(errno, true));
    o << texto;
    if (!o) throw ErrorMotor("BrisvanmAlzado", CodigoError::DiscoLleno);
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

void EscribeDatosDibujo(ContextoTrabajo& c) {
    const int nudos = c.generales.Nudos(), barras = c.generales.Barras();
    TablasNudos t;
    t.coordenadas.assign(3 * static_cast<size_t>(nudos), 0);
    t.muelles.assign(static_cast<size_t>(nudos), {});
    const float n1 = c.generales.N1;
    FERRISWIN::Leenudos1(c, t);
    c.generales.N1 = n1;
    const auto& xy = t.coordenadas;

    std::string datosnud;
    for (int i = 0; i < nudos; ++i)
        datosnud += std::to_string(i) + "," + D(xy[3 * i]) + "," + D(xy[3 * i + 1]) + "," + D(xy[3 * i + 2]) + "\r\n";
    Graba(c, "DATOSNUD", datosnud);

    std::string datos;
    auto mm = [](double v) { return std::trunc(v * 1000) / 1000; };
    for (int i = 0; i < barras; ++i) {
        if (c.muestraProgreso) c.muestraProgreso("Preparando barra :" + std::to_string(i));
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        if (b.ANULA != 0) continue;
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        RegistroBarra copia = b;
        IMTE::FORTAPOM(c, DatosFuego{}, copia, cp, ds);
        const int k = b.TAMANO >= 0 && b.TAMANO < kTamanosSerie ? b.TAMANO : 0;
        std::string seccion = Recorta(ds.Descripcion) + " " + Recorta(cp.Denominacion[k]);
        for (char& ch : seccion)
            if (ch == ' ') ch = '\xFF';
        const float canto = cp.Canto[k];
        const float ala = ds.AnchoAla[k] != 0 ? ds.AnchoAla[k] : cp.Ancho[k];
        auto positivo = [](int16_t v) { return v < 0 ? 0 : v; };
        const std::string linea =
            std::to_string(i) + " " + std::to_string(b.MENOR) + " " + std::to_string(b.MAYOR) + " " +
            N(mm(xy[3 * b.MENOR])) + " " + N(mm(xy[3 * b.MENOR + 1])) + " " + N(mm(xy[3 * b.MAYOR])) + " " +
            N(mm(xy[3 * b.MAYOR + 1])) + " \"" + seccion + "\" " + N(canto) + " " + std::to_string(b.LPLATABI) + "x" +
            std::to_string(b.APLATABI) + "x" + std::to_string(b.EPLATABI) + "x" + std::to_string(b.LPLATABD) + "x" +
            std::to_string(b.APLATABD) + "x" + std::to_string(b.EPLATABD) + "x" +
            std::to_string(positivo(b.LARGOPRESILLA)) + "x" + std::to_string(positivo(b.ALTOPRESILLA)) + "x" +
            std::to_string(positivo(b.ESPESORPRESILLA)) + "x" + N(b.SEPPRES / 1000.0) + " " + std::to_string(b.TIREFI) +
            " " + std::to_string(b.TIREFD) + " " + N(ala) + " 0 " + std::to_string(b.CLASE) + " " +
            std::to_string(b.SEPPERF) + " " + N(canto);
        const std::string limpia = LimpiaLinea(linea);
        if (!limpia.empty()) datos += limpia + "\r\n";
    }
    Graba(c, "DATOS", datos);

    const std::vector<RegistroPlacaZapata> placas = COMMESUP::LeeDatosPlacaZapata(c);
    std::string datospla, datoszap;
    for (const RegistroPlacaZapata& p : placas) {
        const int nudo = static_cast<int>(p.NUDO);
        const int codigo = nudo >= 0 && nudo < nudos ? static_cast<int>(xy[3 * nudo + 2]) : 0;
        const bool articulado = ApoyoArticuladoDibujo(codigo);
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
    Graba(c, "DATOSPLA", datospla);
    Graba(c, "DATOSZAP", datoszap);
}

void BrisvanmAlzado(ContextoTrabajo& c) {
    try {
        FERRISWIN::LEEDISPBBB(c);
        const int16_t proyecto = FERRISWIN::Disposicion().NUMPRO, portico = FERRISWIN::Disposicion().NUMPOR;
        EXPORTA::LeePorticoKSE(c, proyecto, portico);
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(portico);
        COMMESUP::LEEDATOS1(c);
        if (c.espacial) {
            MENU1::MuestraAviso("El alzado de estructuras espaciales todavía no está disponible en esta versión del "
                                "motor de cálculo.");
            return;
        }
        EscribeDatosDibujo(c);
        // The drawing program is looked up in the program folder only and started
        // with an argument vector: no path reaches a shell.
        std::string programa = c.carpetaPrograma + "BRISVANW";
        if (!fs::exists(programa)) programa = c.carpetaPrograma + "VIZODEDAD";
        if (!fs::exists(programa)) {
            MENU1::MuestraAviso("Fichero " + programa + " no existente");
            return;
        }
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta(
            {programa, EXPORTA::DaNombreFicheroKSE(c, proyecto, portico), "DISPBBB=" + c.carpetaPrograma + "DISP.BBB"});
        if (!r.iniciado)
            MENU1::MuestraAviso("No se ha podido ejecutar " + programa +
                                ". Verifique que el camino y nombre de ficheros son correctos");
    } catch (ErrorMotor& x) {
        if (x.modulo.empty()) x.modulo = "BrisvanmAlzado";
        throw;
    }
}

}  // namespace motor::BRISVANW
