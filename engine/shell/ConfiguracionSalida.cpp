/*
 * Loads the output settings from a text file of 32 lines, lets registry values override some of
 * them, and turns the settings back into the same text. Reading goes in stages: the file's lines
 * in order, then the registry, then switches brought to 0 or -1 and the scale to its working
 * value, and last the defaults for values still unset. The reader and the writer share one field
 * order, so a field added to one must be added at the same place in the other.
 */
#include "engine/shell/ConfiguracionSalida.h"

#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <cmath>

namespace motor::MENU1 {

namespace {

struct SistemaDeUnidades {
    std::array<float, 5> factores;
    const char* tension;
    const char* fuerza;
};
// Unit system 0 (kp-based) and 1 (SI); any other value keeps the factors of 0.
constexpr SistemaDeUnidades kSistemas[] = {
    {{1, 1, 1, 1, 1}, "kp/cm2", "t"},
    {{10, 0.1f, 100, 100, 1000}, "N/mm2", "kN"},
};

// Registry names of the three text styles; the order matches the settings' styles and the default
// sizes below, as one index serves all three.
constexpr const char* kEstilos[] = {"Grande", "Mediana", "Pequena"};
constexpr float kTamanosPorDefecto[] = {16, 12, 8};
constexpr char kGriego[] = "Griego";
constexpr char kPrograma[] = "Inicio";

// Any value other than 0 becomes -1, so a 1 from the file and a -1 end up the same.
int16_t Conmutador(int16_t v) { return v != 0 ? int16_t{-1} : int16_t{0}; }

// A missing or unreadable value gives `porDefecto`; callers pass the value read from the file,
// which then stands.
double NumeroRegistro(const std::string& nombre, double porDefecto) {
    const auto t = FerriscaDLL8::LeeCadenaRegistro(nombre);
    if (!t) return porDefecto;
    std::string copia = *t;
    return ConvierteANumero(copia);
}

// Lines 1 to 32 in file order; a file that ends early leaves the rest as it was.
void LeeLineas(LectorCampos& l, ConfiguracionSalida& s) {
    for (auto& par : s.colores) {
        par[0] = l.Entero32();
        par[1] = l.Entero32();
    }
    s.texto18 = l.Texto();
    s.valor18 = l.Entero32();
    s.conmutador19a = l.Entero16();
    s.conmutador19b = l.Entero16();
    s.entero19 = l.Entero32();
    s.conmutador19d = l.Entero16();
    s.valor20 = l.Entero16();
    l.Numero();  // the fixed 2 in front of line 21
    s.valor21 = l.Entero16();
    for (EstiloTexto& e : s.estilos) {
        e.fuente = l.Texto();
        e.tamano = l.Sencillo();
    }
    s.fuenteGriega = l.Texto();
    s.SalidaPorImpresora = l.Entero16();
    s.SalidaPorFichero = l.Entero16();
    for (int16_t& v : s.conmutadores27) v = l.Entero16();
    s.conmutador27e = l.Entero32();
    for (int16_t& v : s.conmutadores27f) v = l.Entero16();
    s.real27 = l.Sencillo();
    l.Entero16();  // the spatial flag stays as the command line set it
    for (int16_t& v : s.valores29) v = l.Entero16();
    s.SistemaUnidades = l.Entero16();
    // Still the file's whole number here; LeeTrazelCFG divides it by 10000 afterwards.
    s.escala = static_cast<float>(l.Entero32());
    for (int16_t& v : s.valores32) v = l.Entero16();
}

}  // namespace

// Sets the number, factors and unit names together. LeeTrazelCFG stores the number alone, so the
// factors follow it only once this is called. The number is kept as given: 7 stays 7 but takes the
// factors of 0.
void AplicaSistemaUnidades(ConfiguracionSalida& s, int16_t sistema) {
    s.SistemaUnidades = sistema;
    const SistemaDeUnidades& u = kSistemas[sistema == 1 ? 1 : 0];
    s.FactoresUnidades = u.factores;
    s.UnidadTension = u.tension;
    s.UnidadFuerza = u.fuerza;
}

// A missing file is not an error: the user gets a warning, the registry is not consulted, and only
// the defaults at the end are applied to what `s` already held.
void LeeTrazelCFG(const ContextoTrabajo& c, ConfiguracionSalida& s) {
    const Etiqueta etiqueta{"LetrazelCFG"};
    bool falta = false;
    try {
        auto lector = LectorCampos::Abre(BuscaSinCaso(c.carpetaTablas + FicheroTrazel2()), etiqueta);
        if (!lector) {
            falta = true;
        } else {
            // Cleared so that a file ending before the scale's line leaves 0, which is replaced
            // below, and not a scale from an earlier load that would be divided again.
            s.escala = 0;
            try {
                LeeLineas(*lector, s);
            } catch (const ErrorMotor& x) {
                // A file that ends early is accepted with the fields read so far; any other error
                // goes on to the outer handler.
                if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
            }
        }
    } catch (const ErrorMotor& x) {
        // Raised again with the program name added, keeping the error's number, line and bar and
        // the first error as its cause.
        throw ErrorMotor(x.modulo, x.numero, x.linea, x.barra, kPrograma).ConCausaDe(x);
    }
    if (falta) {
        FerriscaDLL8::MuestraMensaje("Por favor configure los textos y colores para un correcto funcionamiento del programa",
                                     "El programa está sin configurar", FerriscaDLL8::Icono::Aviso);
    } else {
        for (size_t i = 0; i < s.estilos.size(); ++i) {
            std::string fuente;
            int tamano = 0;
            // The registry's font and size replace the file's as a pair; without an entry the
            // file's stay.
            if (FerriscaDLL8::LeeConfiguracionTextoRegistro(kEstilos[i], fuente, tamano)) {
                s.estilos[i].fuente = fuente;
                s.estilos[i].tamano = static_cast<float>(tamano);
            }
        }
        std::string griega;
        int tamanoGriega = 0;
        // The call needs a size, but only the font is kept, as this style has no size in the
        // settings.
        if (FerriscaDLL8::LeeConfiguracionTextoRegistro(kGriego, griega, tamanoGriega)) s.fuenteGriega = griega;
        s.SistemaUnidades = static_cast<int16_t>(std::nearbyint(NumeroRegistro("SistemaUnidades", s.SistemaUnidades)));
        s.SalidaPorImpresora = Conmutador(NumeroRegistro("SalidaPorImpresora", s.SalidaPorImpresora) != 0);
        // The comparison gives 0 or 1 here; Conmutador below turns the 1 into -1.
        s.SalidaPorFichero = static_cast<int16_t>(NumeroRegistro("SalidaporFichero", s.SalidaPorFichero) != 0);

        // The zero test must come before the division: a scale of 0 counts as 1000 and ends as
        // 0.1, while 5000 in the file ends as 0.5.
        if (s.escala == 0) s.escala = 1000;
        s.escala /= 10000;
        s.SalidaPorFichero = Conmutador(s.SalidaPorFichero);
        s.conmutador19a = Conmutador(s.conmutador19a);
        s.conmutador19b = Conmutador(s.conmutador19b);
        s.conmutador19d = Conmutador(s.conmutador19d);
        for (int16_t& v : s.conmutadores27) v = Conmutador(v);
        s.conmutador27e = s.conmutador27e != 0 ? -1 : 0;
        for (int16_t& v : s.conmutadores27f) v = Conmutador(v);
    }
    if (s.valor20 == 0) s.valor20 = 5;
    // Zero is possible here only when the file was missing, since the branch above always leaves a
    // scale other than 0.
    if (s.escala == 0) s.escala = 5;
    // Sizes of zero or below, from the file or the registry, fall back by style to 16, 12 and 8.
    for (size_t i = 0; i < s.estilos.size(); ++i)
        if (s.estilos[i].tamano <= 0) s.estilos[i].tamano = kTamanosPorDefecto[i];
}

namespace {

// Lines 1 to 32 from memory.
EscritorTexto LineasTrazel(const ConfiguracionSalida& s) {
    EscritorTexto t;
    for (const auto& par : s.colores) t.Entero(par[0]).Entero(par[1]).FinLinea();
    t.Texto(s.texto18).Entero(s.valor18).FinLinea();
    t.Entero(s.conmutador19a).Entero(s.conmutador19b).Entero(s.entero19).Entero(s.conmutador19d).FinLinea();
    t.Entero(s.valor20).FinLinea();
    // The fixed 2 is the number LeeLineas reads and drops; without it the fields after it would
    // shift.
    t.Entero(2).Entero(s.valor21).FinLinea();
    for (const EstiloTexto& e : s.estilos) t.Texto(e.fuente).Numero(e.tamano).FinLinea();
    t.Texto(s.fuenteGriega).FinLinea();
    t.Entero(s.SalidaPorImpresora).Entero(s.SalidaPorFichero).FinLinea();
    for (int16_t v : s.conmutadores27) t.Entero(v);
    t.Entero(s.conmutador27e);
    for (int16_t v : s.conmutadores27f) t.Entero(v);
    t.Numero(s.real27).FinLinea();
    // Written from memory to keep the line in place, though LeeLineas ignores its value.
    t.Entero(s.Espacial).FinLinea();
    for (int16_t v : s.valores29) t.Entero(v);
    t.FinLinea();
    t.Entero(s.SistemaUnidades).FinLinea();
    t.Entero(static_cast<long long>(std::trunc(static_cast<double>(s.escala) * 10000))).FinLinea();
    for (int16_t v : s.valores32) t.Entero(v);
    t.FinLinea();
    return t;
}

}  // namespace

// Only builds the text; saving it is left to the caller.
std::string TextoTrazelCFG(const ConfiguracionSalida& s) { return LineasTrazel(s).Contenido(); }

}  // namespace motor::MENU1
