// Folder layout and configuration files.
#include "model/Configuracion.h"
#include "model/CarpetaProgramaGuardada.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "model/Parametros.h"
#include "model/Registro.h"
#include "model/Utilidades.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/CarpetasUsuario.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

namespace {

constexpr char SeparadorCarpeta = '/';
constexpr char CarpetaProyectos[] = "PROYEC20/";
constexpr char BaseProyectos[] = "PROYEC";
constexpr char FinLinea[] = "\r\n";

void AvisaNoAbierto(const std::string& ruta)
{
    plataforma::Notificacion().Muestra("", "No he podido abrir el fichero " + plataforma::DeUtf8(ruta), plataforma::TipoMensaje::Aviso);
}

// A file the user edits is replaced only once written whole.
bool GrabaConfiguracionFichero(const std::string& ruta, const std::string& contenido)
{
    if (GrabaFicheroSeguro(ruta, contenido)) return true;
    AvisaNoAbierto(ruta);
    return false;
}

void TerminaEnSeparador(std::string& carpeta)
{
    // An empty folder stays empty: a lone "/" would name the root.
    if (!carpeta.empty() && carpeta.back() != SeparadorCarpeta) carpeta += SeparadorCarpeta;
}

// ------------------------------------------------- fields of the .CFG lines
// A field that is missing or not a finite number leaves the member as it is.

std::optional<double> Numero(std::string& linea)
{
    const auto v = ExtraeRealSiHay(linea);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

void LeeEntero(std::string& linea, int& m)
{
    if (const auto v = Numero(linea)) {
        constexpr double minimo = std::numeric_limits<int>::min(), maximo = std::numeric_limits<int>::max();
        m = static_cast<int>(std::trunc(std::clamp(*v, minimo, maximo)));
    }
}

void LeeColor(std::string& linea, TColor& m)
{
    // Written as a signed 32-bit integer: 0xEDEDEDED reads back from -303174163.
    int valor = static_cast<int>(m);
    LeeEntero(linea, valor);
    m = static_cast<TColor>(valor);
}

void LeeByte(std::string& linea, std::uint8_t& m)
{
    if (const auto v = Numero(linea)) m = *v != 0 ? 1 : 0;
}

void LeeBooleano(std::string& linea, bool& m)
{
    if (const auto v = Numero(linea)) m = *v != 0;
}

void LeeReal(std::string& linea, float& m)
{
    // Beyond the single's range the value would become infinite.
    if (const auto v = Numero(linea); v && std::abs(*v) <= std::numeric_limits<float>::max())
        m = static_cast<float>(*v);
}

void LeeTextoCampo(std::string& linea, std::string& m)
{
    if (linea.find_first_not_of(" \t") != std::string::npos) m = ExtraeCampo(linea);
}

// "%g": the shortest form that reads back to the same single.
std::string G(float v)
{
    char texto[32];
    const auto r = std::to_chars(texto, texto + sizeof texto, v);
    return std::string(texto, r.ptr);
}

std::string D(long long v) { return std::to_string(v); }
// Colours as the signed 32-bit integers they are stored as.
std::string C(TColor c) { return std::to_string(static_cast<std::int32_t>(c)); }
std::string Comillas(const std::string& t) { return "\"" + t + "\""; }

}  // namespace

// ------------------------------------------------------------------- DISPBBB

namespace {

struct CarpetaGuardada {
    const char* nombre;
    std::string DISPBBB::*miembro;
};

// In the order DISPBBB::Graba stores them.
constexpr CarpetaGuardada Carpetas[] = {
    {"SUBPRO", &DISPBBB::SUBPRO}, {"SUBTAB", &DISPBBB::SUBTAB}, {"SUBDIR", &DISPBBB::SUBDIR},
    {"SUBPOM", &DISPBBB::SUBPOM}, {"SUBNUM", &DISPBBB::SUBNUM},
};

}  // namespace

DISPBBB::DISPBBB()
{
    for (const CarpetaGuardada& c : Carpetas) LeeCadenaRegistro(c.nombre, this->*c.miembro);
    std::string numero;
    LeeCadenaRegistro("NUMPOR", numero);
    NUMPOR = TextoAEntero(numero);
}

const std::string& DISPBBB::DirectorioPrograma()
{
    // Folders are the file system's names, as the engine keeps them in the
    // layout. None stored: the folder rule's choice (the executable's folder
    // when it may take the user's files, else the user's data folder).
    if (SUBPRO.empty()) {
        try {
            SUBPRO = plataforma::EligeCarpetaPrograma("").carpeta;
        } catch (const std::runtime_error&) {
            // Neither HOME nor the program's folder tells it: the program's
            // folder as before, which Graba then refuses to store when unwritable.
            SUBPRO = plataforma::CarpetaPrograma();
        }
    }
    return SUBPRO;
}

std::string AjustaCarpetaPrograma(DISPBBB& d)
{
    if (d.SUBPRO.empty()) return {};
    plataforma::CarpetaProgramaElegida e;
    try {
        e = plataforma::EligeCarpetaPrograma(d.SUBPRO);
    } catch (const std::runtime_error& x) {
        return plataforma::DeUtf8(x.what());
    }
    if (e.reemplazada.empty()) return {};
    d.SUBPRO = e.carpeta;
    for (std::string* m : {&d.SUBTAB, &d.SUBDIR, &d.SUBPOM, &d.SUBNUM}) *m = plataforma::TrasladaCarpeta(*m, e);
    return plataforma::AvisoCarpetaReemplazada(e);
}

const std::string& DISPBBB::DirectorioProyectos()
{
    if (SUBPOM.empty()) SUBPOM = DirectorioPrograma() + CarpetaProyectos;
    return SUBPOM;
}

const std::string& DISPBBB::BaseNombreProyecto()
{
    if (SUBNUM.empty()) SUBNUM = DirectorioPrograma() + BaseProyectos;
    return SUBNUM;
}

void DISPBBB::Graba()
{
    TerminaEnSeparador(SUBTAB);
    TerminaEnSeparador(SUBDIR);
    // A program folder that cannot take the user's files is never stored.
    AjustaCarpetaPrograma(*this);
    DirectorioPrograma();
    DirectorioProyectos();
    BaseNombreProyecto();
    for (const CarpetaGuardada& c : Carpetas) GrabaCadenaRegistro(c.nombre, this->*c.miembro);
}

// ------------------------------------------------------------- TConfiguraDXF

TConfiguraDXF::TConfiguraDXF()
{
    std::string bytes;
    if (!LeeBytesFichero(DISPBBB().DirectorioTablas() + FicheroConfiguracionDXF, bytes)) return;
    const std::vector<std::string> lineas = LineasDeTexto(bytes);
    if (!lineas.empty()) LeeLinea(lineas.front());
}

std::string TConfiguraDXF::Linea() const
{
    // Built with ";" between fields and names in single quotes, then turned
    // into the file's form: "," to ".", ";" to ",", "'" to a double quote.
    std::string linea;
    for (float v : {AlturaTexto, FactorCargas, FactorNudos, FactorCoacciones, FactorArticulaciones, FactorDeformaciones})
        linea += plataforma::FormateaNumero("0.##", v, '.') + ";";
    bool primera = true;
    for (const std::string* capa : {&CapaDibujo, &CapaRayado, &CapaTexto, &CapaTextoNudos, &CapaTextoBarras,
                                    &CapaAcotacion, &CapaNudos}) {
        // The reader ends a name at its first quote, so a quote in a name would
        // shift every field after it: names are written without quotes. Commas
        // and semicolons, which no DXF layer name holds, become points, so that
        // a name read back writes the same again.
        std::string nombre = *capa;
        std::erase(nombre, '\'');
        std::erase(nombre, '"');
        std::replace(nombre.begin(), nombre.end(), ',', '.');
        std::replace(nombre.begin(), nombre.end(), ';', '.');
        linea += (primera ? "'" : ";'") + nombre + "'";
        primera = false;
    }
    for (char& c : linea)
        if (c == ',') c = '.';
    for (char& c : linea)
        if (c == ';') c = ',';
    for (char& c : linea)
        if (c == '\'') c = '"';
    return linea;
}

void TConfiguraDXF::LeeLinea(std::string linea)
{
    for (float* v : {&AlturaTexto, &FactorCargas, &FactorNudos, &FactorCoacciones, &FactorArticulaciones,
                     &FactorDeformaciones})
        LeeReal(linea, *v);
    for (std::string* capa : {&CapaDibujo, &CapaRayado, &CapaTexto, &CapaTextoNudos, &CapaTextoBarras,
                              &CapaAcotacion, &CapaNudos})
        LeeTextoCampo(linea, *capa);
}

bool TConfiguraDXF::Graba() const
{
    return GrabaConfiguracionFichero(DISPBBB().DirectorioTablas() + FicheroConfiguracionDXF, Linea() + FinLinea);
}

// ---------------------------------------------------------------- TTrazelCFG

namespace {

struct SwitchGuardado {
    const char* nombre;
    bool TTrazelCFG::*miembro;
};

// Stored after SistemaUnidades, in this order.
constexpr SwitchGuardado Switches[] = {
    {"SalidaPorImpresora", &TTrazelCFG::SalidaPorImpresora},
    {"SalidaporFichero", &TTrazelCFG::SalidaporFichero},
    {"RollOnDinamico", &TTrazelCFG::RollOnDinamico},
    {"ListadosSinCabecera", &TTrazelCFG::ListadosSinCabecera},
};
constexpr char ValorSistemaUnidades[] = "SistemaUnidades";
constexpr int LineasTrazel = 33;

}  // namespace

TTrazelCFG::TTrazelCFG() { Colores[0].Color1 = 0xFFFFFF; }

std::string TTrazelCFG::Texto() const
{
    std::string t;
    auto linea = [&t](const std::string& s) { t += s + FinLinea; };
    for (const TParColores& par : Colores) linea(C(par.Color1) + "," + C(par.Color2));
    linea(Comillas(FuenteTexto) + "," + D(FuenteTamano));
    linea(D(Conmutador1) + "," + D(MostrarRejilla) + "," + G(EspaciadoRejilla) + "," + D(Arrastre));
    linea(D(Entero1));
    linea(D(Entero2) + "," + D(Entero3));
    for (const TFuente& f : Fuentes) linea(Comillas(f.Nombre) + "," + D(f.Tamano));
    linea(Comillas(FuenteTexto2));
    linea(D(SalidaPorImpresora) + "," + D(SalidaporFichero));
    std::string l27;
    for (std::uint8_t c : Conmutadores7) l27 += G(c != 0 ? 1.0f : 0.0f) + ",";
    linea(l27 + G(Real1));
    linea(D(MarcaCalculo));
    linea(D(Conmutadores3[0]) + "," + D(Conmutadores3[1]) + "," + D(Conmutadores3[2]));
    linea(D(SistemaUnidades));
    linea(D(static_cast<long long>(Porcentaje) * 100));
    linea("0,0");
    linea(D(Conmutador2));
    return t;
}

void TTrazelCFG::LeeTexto(const std::string& bytes)
{
    // A short file gives empty lines, which leave the members as they are.
    std::vector<std::string> lineas = LineasDeTexto(bytes);
    lineas.resize(LineasTrazel);

    auto l = lineas.begin();
    for (TParColores& par : Colores) {
        LeeColor(*l, par.Color1);
        LeeColor(*l, par.Color2);
        ++l;
    }
    LeeTextoCampo(*l, FuenteTexto);
    LeeEntero(*l, FuenteTamano);
    ++l;
    LeeByte(*l, Conmutador1);
    LeeBooleano(*l, MostrarRejilla);
    LeeReal(*l, EspaciadoRejilla);
    LeeBooleano(*l, Arrastre);
    ++l;
    LeeEntero(*l++, Entero1);
    LeeEntero(*l, Entero2);
    LeeEntero(*l, Entero3);
    ++l;
    for (TFuente& f : Fuentes) {
        LeeTextoCampo(*l, f.Nombre);
        LeeEntero(*l, f.Tamano);
        ++l;
    }
    LeeTextoCampo(*l++, FuenteTexto2);
    LeeBooleano(*l, SalidaPorImpresora);
    LeeBooleano(*l, SalidaporFichero);
    ++l;
    for (std::uint8_t& c : Conmutadores7) LeeByte(*l, c);
    LeeReal(*l++, Real1);
    LeeByte(*l++, MarcaCalculo);
    for (std::uint8_t& c : Conmutadores3) LeeByte(*l, c);
    ++l;
    LeeEntero(*l++, SistemaUnidades);
    LeeEntero(*l++, Porcentaje);
    ++l;  // two zeros, not used
    LeeByte(*l, Conmutador2);
}

void TTrazelCFG::Lee()
{
    std::string bytes;
    if (LeeBytesFichero(DISPBBB().DirectorioTablas() + FicheroConfiguracionTrazel, bytes)) LeeTexto(bytes);

    // The stored values win over the file; a missing one leaves what the file
    // or the defaults gave.
    std::string valor;
    if (LeeCadenaRegistro(ValorSistemaUnidades, valor) == 0) SistemaUnidades = TextoAEntero(valor);
    for (const SwitchGuardado& s : Switches)
        if (LeeCadenaRegistro(s.nombre, valor) == 0) this->*s.miembro = TextoAEntero(valor) != 0;

    if (!(Real1 > 0)) Real1 = 1;
    if (Porcentaje == 0) Porcentaje = 100;
    Porcentaje /= 100;
    if (Entero1 == 0) Entero1 = 5;
    constexpr int TamanosFuente[] = {16, 12, 8};
    for (size_t i = 0; i < Fuentes.size(); ++i)
        if (Fuentes[i].Tamano < 1) Fuentes[i].Tamano = TamanosFuente[i];
}

bool TTrazelCFG::Graba() const
{
    const bool escrito =
        GrabaConfiguracionFichero(DISPBBB().DirectorioTablas() + FicheroConfiguracionTrazel, Texto());
    GrabaCadenaRegistro(ValorSistemaUnidades, std::to_string(SistemaUnidades));
    for (const SwitchGuardado& s : Switches) GrabaCadenaRegistro(s.nombre, this->*s.miembro ? "1" : "0");
    return escrito;
}
