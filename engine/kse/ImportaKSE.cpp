// The model import: the frame's model file read section by section into the
// frame's work files, with the log of the keys it did not understand.
#include "engine/kse/EXPORTA.h"

#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/LectoresKSE.h"
#include "engine/comun/MENU1.h"
#include "engine/comun/SIMPLIF.h"
#include "model/formato/RelacionesKSE.h"

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace motor::EXPORTA {

namespace fs = std::filesystem;

namespace {

void Progreso(const ContextoTrabajo& c, const char* texto) {
    if (c.muestraProgreso) c.muestraProgreso(texto);
}

class RegistroErrores {
public:
    explicit RegistroErrores(const ContextoTrabajo& c) : ruta_(c.carpetaPrograma + FicheroRegistroErrores()) {
        std::FILE* f = std::fopen(ruta_.c_str(), "wb");
        if (!f) throw ErrorMotor("ImportaKSE", CodigoDeSistema(errno, true));
        std::fclose(f);
    }
    // An import that was refused says why in its refusal: its log, which no message names, goes.
    ~RegistroErrores() {
        std::error_code ec;
        if (!cerrado_) fs::remove(ruta_, ec);
    }
    RegistroErrores(const RegistroErrores&) = delete;
    RegistroErrores& operator=(const RegistroErrores&) = delete;
    void Anade(Quejas& q) {
        if (q.empty()) return;
        std::string texto;
        for (const std::string& l : q) texto += l + "\r\n";
        q.clear();
        std::FILE* f = std::fopen(ruta_.c_str(), "ab");
        if (!f) throw ErrorMotor("ImportaKSE", CodigoDeSistema(errno, true));
        const bool bien = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
        if (std::fclose(f) != 0 || !bien) throw ErrorMotor("ImportaKSE", CodigoError::DiscoLleno);
    }
    // The first lines of the log, for a message that must say them as well.
    std::string Resumen() const {
        std::FILE* f = std::fopen(ruta_.c_str(), "rb");
        if (!f) return {};
        std::string texto(4096, '\0');
        texto.resize(std::fread(texto.data(), 1, texto.size(), f));
        std::fclose(f);
        std::string r;
        size_t lineas = 0;
        for (size_t i = 0; i < texto.size() && lineas < 20;) {
            size_t fin = texto.find('\n', i);
            if (fin == std::string::npos) fin = texto.size();
            std::string l = texto.substr(i, fin - i);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (!l.empty()) r += "\n" + l, ++lineas;
            i = fin + 1;
        }
        return r;
    }
    // Its length after the import; an empty log is deleted.
    bool Cierra() {
        cerrado_ = true;
        std::error_code ec;
        const auto largo = fs::file_size(ruta_, ec);
        if (!ec && largo > 0) return true;
        fs::remove(ruta_, ec);
        return false;
    }

private:
    std::string ruta_;
    bool cerrado_ = false;
};

// The combination table of one pass, mode 0 (first order) or 1 (second order).
void ImportaCombinaciones(ContextoTrabajo& c, const FicheroKSE& f, Quejas& q) {
    const int16_t modo = c.generales.MODOCALCULO;
    for (int16_t pasada = 0; pasada < 2; ++pasada) {
        TablaCombinaciones t;
        c.generales.MODOCALCULO = pasada;
        Progreso(c, "Leyendo Combinaciones de esfuerzos");
        c.generales.T7 = LeeCombiCad(f, pasada, t, q);
        if (pasada == 0) {
            LeePandeoKSE(f, t, q);
            LeeDinamicoKSE(f, t, q);
        }
        COMMESUP::Grabacombi1(c, c.generales.T7, t);
    }
    c.generales.MODOCALCULO = modo;
}

// The groups of sections in their order, each behind its selector.
void ImportaSecciones(ContextoTrabajo& c, const FicheroKSE& f, const Selectores& s, RegistroErrores& log) {
    Quejas q;
    // Only a drawing of the CAD program is imported in part (GRAFPORM): its
    // general data need not name the calculation method.
    const kse::CatalogoKSE catalogo = kse::LeeCatalogoKSE(c.carpetaTablas);
    CompruebaEstructura(f, q, s != kTodasLasSecciones, &catalogo);
    log.Anade(q);
    DatosGenerales& d = c.generales;
    ModoLectura modo{c.espacial, false};

    // 1 and 2: general data and title.
    if (s[0]) {
        Progreso(c, "Procesando variables");
        const VariablesModelo v = LeeVariables(f, d, q);
        COMMESUP::GrabaDatosFuego(c, {v.FUEGO, v.DURACIONFUEGO, v.BETA0FUEGO});
        const Titulo t = LeeTituloImport(f);
        d.ES[1] = t.titulo;
        modo.ficheroEspacial = t.espacial != 0;
        // A spatial structure calculated as a plane frame would lose its third
        // dimension and be delivered as plane.
        if (modo.ficheroEspacial && !modo.motorEspacial && s == kTodasLasSecciones)
            throw ErrorFicheroKSE("Dato no válido en el fichero ", f.nombre,
                                  ", línea " + std::to_string(t.lineaEspacial) +
                                      ", registro VARIABLE, clave ESTRUCTURAESPACIAL: el fichero es de una estructura "
                                      "espacial y se ha pedido el cálculo de un pórtico plano. Calcúlelo en el espacio "
                                      "(lignova /fichero fichero.kse /3D) o, si la estructura es plana, ponga "
                                      "ESTRUCTURAESPACIAL a 0.");
        // A plane frame calculated in space would take its loads in another plane and be
        // delivered as spatial, past every check the plane road makes on its hall data.
        if (!modo.ficheroEspacial && modo.motorEspacial && s == kTodasLasSecciones)
            throw ErrorFicheroKSE("Dato no válido en el fichero ", f.nombre,
                                  (t.lineaEspacial > 0 ? ", línea " + std::to_string(t.lineaEspacial) +
                                                             ", registro VARIABLE, clave ESTRUCTURAESPACIAL"
                                                       : std::string(", registro VARIABLE, sin clave ESTRUCTURAESPACIAL")) +
                                      ": el fichero es de un pórtico plano y se ha pedido el cálculo de una estructura "
                                      "espacial (/3D). Calcúlelo como pórtico plano (lignova /fichero fichero.kse, sin "
                                      "/3D) o, si la estructura es espacial, ponga ESTRUCTURAESPACIAL a 1.");
        log.Anade(q);
        // 3: footing and price values, written as the ZAPATA work file.
        TextosDiseno diseno{};
        Progreso(c, "Procesando precios");
        LeePrecios(f, diseno, q);
        Progreso(c, "Procesando resistencias");
        LeeResistencias(f, diseno, q);
        Progreso(c, "Procesando Coeficientes");
        LeeCoeficientes(f, diseno, q);
        LeeObsoleto(f, diseno, q);
        COMMESUP::TextosZapata zapata;
        for (int i = 0; i < 20; ++i) zapata[i] = diseno[i + 1];
        COMMESUP::GrabaZapata(c, zapata);
        // 4: tolerances.
        COMMESUP::GrabaError1(c, LeeErrores(f, q));
        log.Anade(q);
    }

    // 5 to 7: nodes, restraints, the coordinate list and springs.
    std::vector<NudoImportado> nudos;
    Progreso(c, "Leyendo nudos");
    const int cuantosNudos = LeeNudosCAD(f, modo, nudos, q);
    d.N1 = static_cast<float>(cuantosNudos);
    Progreso(c, "Procesando coacciones");
    LeeCoaccionesCAD(f, cuantosNudos, nudos, q);
    log.Anade(q);
    TablasNudos tablas;
    const int porNudo = c.espacial ? 4 : 3;
    tablas.coordenadas.assign(static_cast<size_t>(porNudo) * cuantosNudos, 0.0);
    tablas.muelles.assign(static_cast<size_t>(cuantosNudos), {});
    for (int i = 0; i < cuantosNudos; ++i) {
        const NudoImportado& n = nudos[i];
        double* x = &tablas.coordenadas[static_cast<size_t>(porNudo) * i];
        if (c.espacial) {
            x[0] = n.X; x[1] = n.Y; x[2] = n.Z; x[3] = n.TIPOCOACCION;
            tablas.muelles[i] = n.muelles;
        } else {
            x[0] = n.X; x[1] = n.Y; x[2] = n.TIPOCOACCION;
            tablas.muelles[i][0] = n.muelles[0];
            tablas.muelles[i][1] = n.muelles[1];
            tablas.muelles[i][5] = n.muelles[5];
        }
    }

    // 8: node loads.
    if (s[3]) {
        std::vector<RegistroCargasNudo> cargas;
        Progreso(c, "Leyendo cargas en nudos");
        LeeCargaNudoCAD(f, cuantosNudos, nudos, cargas, q, c.hallazgosImportacion);
        log.Anade(q);
        COMMESUP::VaciaCargasNudos(c);
        cargas.resize(static_cast<size_t>(std::max(cuantosNudos, 0)));
        COMMESUP::GRABANUDCA1(c, cargas);
    }

    // 9: bars, kept for the angles of the bar loads.
    std::vector<RegistroBarra> barras;
    if (s[2]) {
        Progreso(c, "Procesando barras");
        c.pandeoTransversalPedido.clear();
        const int cuantas = LeeBarraKSE(f, modo, barras, q, &c.pandeoTransversalPedido);
        log.Anade(q);
        d.N0 = static_cast<float>(cuantas);
        AlmacenTrabajo::Borra(c.Ruta(FicheroTrabajo::BARRAS));
        COMMESUP::GrabaBarras(c, std::span<const RegistroBarra>(barras).first(static_cast<size_t>(std::max(cuantas, 0))));
    }

    // 10: the node work file.
    if (s[1]) {
        if (c.espacial) COMUNMET::Grabanudos1Doravex(c, tablas);
        else FERRISWIN::Grabanudos1(c, tablas);
    }

    // 11: bar loads and temperature.
    if (s[4]) {
        std::vector<RegistroCargaBarra> cargas;
        Progreso(c, "Leyendo cargas en barra");
        std::vector<double> longitudes;
        for (const RegistroBarra& b : barras) {
            // A bar whose nodes the file lacks (a structure without nodes too) has no length.
            const bool enNudos = b.MENOR >= 0 && b.MENOR < cuantosNudos && b.MAYOR >= 0 && b.MAYOR < cuantosNudos &&
                                 static_cast<size_t>(std::max(b.MENOR, b.MAYOR)) < nudos.size();
            if (!enNudos) {
                longitudes.push_back(0.0);
                continue;
            }
            const NudoImportado& a = nudos[b.MENOR];
            const NudoImportado& z = nudos[b.MAYOR];
            longitudes.push_back(std::hypot(double{a.X} - z.X, double{a.Y} - z.Y, double{a.Z} - z.Z));
        }
        d.N7 = LeeCargaCAD(f, cargas, q, longitudes);
        // The bars just read, rather than each read back from its work file.
        COMMESUP::GrabaCarba1(c, d.N7, cargas, barras.empty() ? nullptr : &barras);
        Progreso(c, "Leyendo Esfuerzos transversales");
        FERRISWIN::GrabaTEMPER(c, LeeImportTemperatura(f, q));
        log.Anade(q);
    }

    // 12: transverse efforts.
    if (s[7]) {
        Progreso(c, "Leyendo Esfuerzos transversales");
        const auto esfuerzos = LeeEsftranCAD(f, q);
        log.Anade(q);
        COMUNPOM::GrabaEsftranWIN(c, esfuerzos);
    }

    // 13: load cases and the two combination tables.
    if (s[5]) {
        SIMPLIF::TablaHipotesis hipotesis;
        Progreso(c, "Procesando hipótesis de carga");
        LeeHipotesisCargaKSE(f, hipotesis, q);
        SIMPLIF::GrabaHipote(c, hipotesis);
        ImportaCombinaciones(c, f, q);
        log.Anade(q);
    }

    // 14: base plates and footings.
    if (s[6]) {
        Progreso(c, "Leyendo Zapatas");
        auto zapatas = LeeZapataCAD(f, q);
        log.Anade(q);
        COMMESUP::GrabaDatosPLACAZAPATA(c, static_cast<int>(zapatas.size()), zapatas);
    }

    // 15: deflection limits of free nodes.
    if (s[8]) {
        Progreso(c, "Leyendo flechas de nudos libres");
        const auto flechas = LeeDefnupgImport(f, q);
        log.Anade(q);
        COMUNPOM::GrabaFlechasNudosLibres(c, static_cast<int>(flechas.size()), flechas);
    }

    // 16: hall, purlin coefficients and purlin generation.
    TextosNaveImport nave{};
    float pesoCubierta = 0;
    auto textosNave = [&] {
        SIMPLIF::TextosNave t;
        for (int i = 0; i < 55; ++i) t[i] = nave[i + 1];
        return t;
    };
    if (s[9]) {
        Progreso(c, "Procesando Datos de la Nave");
        LeeImportNavtip(f, nave, pesoCubierta, q);
        SIMPLIF::GrabaNAVTIP(c, pesoCubierta, textosNave());
        Progreso(c, "Procesando Datos de los coeficientes de la nave");
        SIMPLIF::GrabaCoefic(c, LeeCoeficImport(f, q));
        Progreso(c, "Procesando Coeficientes");
        DatosCorreas correas = LeecorreasImport(f, q);
        correas.VALOR13 = 0;
        SIMPLIF::GrabaCorreas(c, correas);
        log.Anade(q);
    }

    // 17: node imperfections.
    if (s[10]) {
        Progreso(c, "Leyendo defectos");
        const auto defectos = LeeDefectoNudosImport(f, cuantosNudos, q);
        log.Anade(q);
        FERRISWIN::GrabaImperfeccionesNudos(c, cuantosNudos, defectos);
    }

    // 18: crane runway; the hall data once more.
    if (s[11]) {
        TablasVigaCarril grua;
        LeeVigaCarrilKSE(f, nave, grua, q);
        log.Anade(q);
        DatosGruaCarril g;
        for (int i = 0; i < 8; ++i) g.VALORES[i] = grua.valores[0][i];
        g.PAREJA = grua.enteros[0];
        SIMPLIF::GrabaDatosGruaCarril(c, g);
        SIMPLIF::GrabaNAVTIP(c, pesoCubierta, textosNave());
    }

    // 19: purlin loads.
    const auto correas = CargasCorreasKSE(f, q);
    log.Anade(q);
    SIMPLIF::GrabaDatosCargaCorrea(c, correas);

    // 20: the general data.
    if (s[0]) COMMESUP::GrabaDatos1(c);
}

}  // namespace


std::string DaNombreFicheroKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico) {
    const int16_t numpro = FERRISWIN::Disposicion().NUMPRO, numpor = FERRISWIN::Disposicion().NUMPOR;
    const std::string carpeta = c.carpetaProyecto, extension = c.extension;
    const int16_t numero = c.numeroPortico;
    FERRISWIN::LEEDISPBBB(c);
    const std::string ruta =
        MENU1::DaCarpetaProyecto(c, proyecto) + NombreDeForma(FicheroTrabajo::MODELOPROYECTO, std::to_string(portico));
    // Reloading the layout must not move the run to another frame.
    if (FERRISWIN::Disposicion().NUMPRO != numpro || FERRISWIN::Disposicion().NUMPOR != numpor)
        FERRISWIN::FijaProyectoPortico(c, numpro, numpor);
    c.carpetaProyecto = carpeta;
    c.extension = extension;
    c.numeroPortico = numero;
    return ruta;
}

bool LeePorticoKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, AvisoPesoPropio* pesoPropio) {
    const std::string ruta = DaNombreFicheroKSE(c, proyecto, portico);
    std::error_code ec;
    if (!fs::is_regular_file(BuscaSinCaso(ruta), ec)) return false;
    try {
        ImportaKSE(c, proyecto, portico, ruta, kTodasLasSecciones, pesoPropio);
    } catch (const ErrorMotor& x) {
        if (x.modulo == "ImportaKSE") throw ErrorMotor("LeePorticoKSE", x.numero, x.linea, x.barra, x.programa).ConCausaDe(x);
        throw;
    }
    return true;
}

bool ImportaKSE(ContextoTrabajo& c, int16_t proyecto, int16_t portico, const std::string& ruta,
                const Selectores& selectores, AvisoPesoPropio* pesoPropio) {
    const int16_t numpro = FERRISWIN::Disposicion().NUMPRO, numpor = FERRISWIN::Disposicion().NUMPOR;
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::FijaProyectoPortico(c, proyecto, portico);
    const std::string carpeta = c.carpetaProyecto;

    RegistroErrores log(c);
    c.hallazgosImportacion.clear();
    c.avisoImportacion.clear();
    const std::optional<FicheroKSE> f = FicheroKSE::Lee(ruta);
    if (f) {
        // The work files are written a record at a time (a bar, a node's
        // loads): kept in memory and written once at the end, as in a calculation.
        AlmacenTrabajo::Sesion almacen({c.carpetaTrabajo, c.carpetaProyecto});
        ImportaSecciones(c, *f, selectores, log);
        almacen.Termina();
        if (pesoPropio) pesoPropio->texto = kse::AvisoCargasPesoPropio(f->lineas, pesoPropio->fichero);
    }

    if (log.Cierra())
        c.avisoImportacion = "Se han producido errores de importación. Consulte el fichero " + c.carpetaPrograma +
                             FicheroRegistroErrores() + log.Resumen();
    FERRISWIN::FijaProyectoPortico(c, numpro, numpor);
    c.carpetaProyecto = carpeta;
    c.FijaExtensionPortico(portico);
    return f.has_value();
}

}  // namespace motor::EXPORTA
