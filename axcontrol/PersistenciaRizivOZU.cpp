// The control's persistence: the viewer's published properties as
// "name=value" lines, written and read back in one order, so that a saved
// file name is loaded again before the window saved with it is set.
#include "axcontrol/RizivOZUImpl.h"
#include "viewer/RizivOZU.h"

#include <charconv>
#include <stdexcept>

namespace tamberlin {

using namespace componentes;

namespace {

// Converts the viewer's properties to one text and back. The table Publicadas drives both ways:
// Save walks it in order and joins what each row's lee returns, while Load cuts the text into
// lines, finds the row by name and runs its pon at once. The small helpers turn numbers and texts
// into characters and throw on bad input; Save and Load catch that and return an error code, so no
// exception leaves the control.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Refuses other characters instead of cutting them to a byte: U+0131 cut to its low byte would
// read as the digit 1.
std::string DeAscii(std::u16string_view s)
{
    std::string r;
    for (const char16_t c : s) {
        if (c > 0x7F) throw std::runtime_error("Valor no num\xE9rico en las propiedades guardadas");
        r += static_cast<char>(c);
    }
    return r;
}

// Writes the shortest digits that read back to the same value, with a point whatever the locale,
// so 0.1f is saved as 0.1 and returns unchanged. The buffer is ample for the integers and floats
// used here.
template <class T>
std::u16string Numero(T v)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return Ascii(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
}

// The whole text must be a number that fits T; an empty text, a trailing space or an overflow
// throws. nombre serves only the message.
template <class T>
T LeeNumero(std::u16string_view texto, const char* nombre)
{
    const std::string s = DeAscii(texto);
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw std::runtime_error(std::string("Valor no v\xE1lido de la propiedad ") + nombre + ": " + s);
    return v;
}

// Saved as 1 or 0, but any other non-zero integer also reads as true. Words such as "true" throw.
bool LeeSwitch(std::u16string_view t, const char* nombre) { return LeeNumero<int>(t, nombre) != 0; }

// A text value keeps its backslashes and line ends as escapes.
std::u16string Escapa(std::u16string_view t)
{
    // A bare line feed would end the property early in Load, and the backslash is doubled so that
    // Desescapa can tell it from an escape.
    std::u16string r;
    for (const char16_t c : t) {
        if (c == u'\\') r += u"\\\\";
        else if (c == u'\n') r += u"\\n";
        else if (c == u'\r') r += u"\\r";
        else r += c;
    }
    return r;
}

std::u16string Desescapa(std::u16string_view t)
{
    std::u16string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (t[i] != u'\\' || i + 1 == t.size()) {
            r += t[i];
            continue;
        }
        // Takes two characters for one. A backslash followed by anything but n or r gives that
        // character, which also undoes the doubled backslash.
        const char16_t c = t[++i];
        r += c == u'n' ? u'\n' : c == u'r' ? u'\r' : c;
    }
    return r;
}

// One property: its name, the function that gives its text and the one that parses and sets it.
// The last argument of pon is the name to show in errors. The functions are plain pointers, so the
// lambdas in the table cannot capture.
struct Publicada {
    const char* nombre;
    std::u16string (*lee)(TRizivOZU&);
    void (*pon)(TRizivOZU&, std::u16string_view, const char*);
};

// set is pasted in front of the parenthesised number, so "v.Hipotesis = static_cast<int>" grows
// into a full assignment. The expressions passed in must call the viewer v, as the lambdas do.
#define ENTERO(n, get, set) \
    Publicada{#n, [](TRizivOZU& v) { return Numero(get); }, [](TRizivOZU& v, std::u16string_view t, const char* nom) { set(LeeNumero<long long>(t, nom)); }}
// campo is both read and assigned, so it has to be a plain field and not a getter.
#define REAL(n, campo) \
    Publicada{#n, [](TRizivOZU& v) { return Numero(campo); }, [](TRizivOZU& v, std::u16string_view t, const char* nom) { campo = LeeNumero<float>(t, nom); }}
#define SWITCH(n, campo) \
    Publicada{#n, [](TRizivOZU& v) { return Numero(int{campo ? 1 : 0}); }, [](TRizivOZU& v, std::u16string_view t, const char* nom) { campo = LeeSwitch(t, nom); }}
// Goes through the viewer's own getter and setter, with the colour as a decimal number.
#define COLOR(n, lee, pon) \
    Publicada{#n, [](TRizivOZU& v) { return Numero(v.lee()); }, [](TRizivOZU& v, std::u16string_view t, const char* nom) { v.pon(static_cast<TColor>(LeeNumero<unsigned long>(t, nom))); }}

// The published properties of the component's viewer, in its order.
const Publicada Publicadas[] = {
    Publicada{"NombreFichero", [](TRizivOZU& v) { return Escapa(DeUtf8(v.DaNombreFichero())); },
              [](TRizivOZU& v, std::u16string_view t, const char*) {
                  // Undoes the reader above in reverse order: first the escapes, then the
                  // conversion to UTF-8 for the path.
                  v.AsignaNombreFichero(std::filesystem::path(AUtf8(Desescapa(t))));
              }},
    ENTERO(TamNudos, v.Ajustes.TamanoNudos, v.Ajustes.TamanoNudos = static_cast<int>),
    ENTERO(TamArticulacionesBarras, v.Ajustes.TamanoArticulacionesBarras, v.Ajustes.TamanoArticulacionesBarras = static_cast<int>),
    SWITCH(Escala, v.Ajustes.Escala),
    SWITCH(Rayo, v.Rayo),
    ENTERO(Hipotesis, v.Hipotesis, v.Hipotesis = static_cast<int>),
    COLOR(ColorFondo, LeeColorDeFondo, PonColorDeFondo),
    COLOR(ColorBarras, LeeColorBarras, PonColorBarras),
    COLOR(ColorArticulaciones, LeeColorArticulaciones, PonColorArticulaciones),
    COLOR(ColorNudos, LeeColorNudos, PonColorNudos),
    COLOR(ColorTextoNudos, LeeColorTextoNudos, PonColorTextoNudos),
    COLOR(ColorTextoBarras, LeeColorTextoBarras, PonColorTextoBarras),
    COLOR(ColorCoacciones, LeeColorCoacciones, PonColorCoacciones),
    REAL(MinX, v.MinX),
    REAL(MinY, v.MinY),
    REAL(MaxX, v.MaxX),
    REAL(MaxY, v.MaxY),
    REAL(RotX, v.PuntoDeVista.ROTX),
    REAL(RotY, v.PuntoDeVista.ROTY),
    REAL(RotZ, v.PuntoDeVista.ROTZ),
    REAL(Alfa, v.PuntoDeVista.ALFA),
    REAL(Reduccion, v.PuntoDeVista.REDUCCION),
    REAL(FactorCoacciones, v.Ajustes.FactorCoacciones),
    REAL(FactorCargas, v.Ajustes.FactorCargas),
    SWITCH(Caballera, v.PuntoDeVista.CABALLERA),
    SWITCH(MostrarNumeracionNudos, v.Ajustes.NumeracionNudos),
    SWITCH(MostrarNumeracionBarras, v.Ajustes.NumeracionBarras),
    SWITCH(MostrarCargasNudos, v.Ajustes.DibujaCargasNudos),
    SWITCH(MostrarCargasBarras, v.Ajustes.DibujoCargas),
    SWITCH(MostrarTextosCargasNudos, v.Ajustes.NumeracionCargasNudos),
    SWITCH(MostrarTextosCargasBarras, v.Ajustes.NumeracionCargas),
    Publicada{"Enabled", [](TRizivOZU& v) { return Numero(int{v.isEnabled() ? 1 : 0}); },
              [](TRizivOZU& v, std::u16string_view t, const char* n) { v.setEnabled(LeeSwitch(t, n)); }},
    Publicada{"Visible", [](TRizivOZU& v) { return Numero(int{v.isHidden() ? 0 : 1}); },
              [](TRizivOZU& v, std::u16string_view t, const char* n) { v.setVisible(LeeSwitch(t, n)); }},
    Publicada{"Font.Name", [](TRizivOZU& v) { return Escapa(v.font().family().toStdU16String()); },
              [](TRizivOZU& v, std::u16string_view t, const char*) {
                  // Changes a copy of the current font, so that the size set by the other font row
                  // survives, and the other way round.
                  QFont f = v.font();
                  f.setFamily(QString::fromStdU16String(Desescapa(t)));
                  v.setFont(f);
              }},
    Publicada{"Font.Size", [](TRizivOZU& v) { return Numero(static_cast<float>(v.font().pointSizeF())); },
              [](TRizivOZU& v, std::u16string_view t, const char* n) {
                  const float p = LeeNumero<float>(t, n);
                  // Written as a negation so that a NaN, which from_chars can read, is refused
                  // along with zero and negative sizes.
                  if (!(p > 0)) throw std::runtime_error("Tama\xF1o de letra no v\xE1lido en las propiedades guardadas");
                  QFont f = v.font();
                  f.setPointSizeF(p);
                  v.setFont(f);
              }},
};
#undef COLOR
#undef SWITCH
#undef REAL
#undef ENTERO

}  // namespace

Resultado TRizivOZUXImpl::Save(Texto* texto)
{
    if (!texto) return E_POINTER;
    *texto = nullptr;
    try {
        TRizivOZU& v = Visor();
        std::u16string s;
        // Each line ends in a line feed, the last one too.
        for (const Publicada& p : Publicadas) s += Ascii(p.nombre) + u'=' + p.lee(v) + u'\n';
        *texto = AsignaTexto(s);
        return *texto ? S_OK : E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        return ErrorDeExcepcion(e.what());
    } catch (...) {
        return ErrorDeExcepcion("Excepci\xF3n al guardar las propiedades");
    }
}

// Lines in any order; an unknown name or a bad value ends the load there
// (what was set before stays set).
Resultado TRizivOZUXImpl::Load(const char16_t* texto)
{
    if (!texto) return E_POINTER;
    try {
        TRizivOZU& v = Visor();
        const std::u16string_view t = VistaTexto(texto);
        std::size_t inicio = 0;
        while (inicio < t.size()) {
            std::size_t fin = t.find(u'\n', inicio);
            // The last line may lack its line feed.
            if (fin == std::u16string_view::npos) fin = t.size();
            std::u16string_view linea = t.substr(inicio, fin - inicio);
            inicio = fin + 1;
            // Allows for text whose lines end in carriage return and line feed. A carriage return
            // inside a text value was escaped by Escapa, so none is lost here.
            if (!linea.empty() && linea.back() == u'\r') linea.remove_suffix(1);
            if (linea.empty()) continue;
            // The first equals sign separates name and value, so a value may contain more:
            // "Font.Name=a=b" sets the family to "a=b".
            const std::size_t igual = linea.find(u'=');
            if (igual == std::u16string_view::npos)
                throw std::runtime_error("L\xEDnea sin \"=\" en las propiedades guardadas: " + A1252(linea));
            const std::string nombre = A1252(linea.substr(0, igual));
            const Publicada* p = nullptr;
            // Names must match exactly, including case. A name that appears twice is applied
            // twice, and the later line wins.
            for (const Publicada& q : Publicadas)
                if (nombre == q.nombre) p = &q;
            if (!p) throw std::runtime_error("Propiedad desconocida en las propiedades guardadas: " + nombre);
            p->pon(v, linea.substr(igual + 1), p->nombre);
        }
        // Many rows write plain fields, which ask for no repaint, so one is requested after the
        // last line.
        v.Invalida();
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorDeExcepcion(e.what());
    } catch (...) {
        return ErrorDeExcepcion("Excepci\xF3n al leer las propiedades");
    }
}

}  // namespace tamberlin
