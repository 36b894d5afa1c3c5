/*
 * Turns the texts of the four data files into the records of a DatosNudos. Each non-blank line is
 * one record, and its fields are consumed from left to right, so the order of the reading calls is
 * the file format itself and a call cannot be moved or removed alone. Every number is checked as
 * it is taken, and a bad one raises EErrorDibujoNudos with file, line and field. Records stored
 * before the error remain in the structure, so a caller should drop it after a failure.
 */
#include "drawings/nodes/LecturaNudos.h"

#include "model/Utilidades.h"

#include <charconv>
#include <cmath>

namespace DetallesNudos {

namespace {

// Reals beyond this are refused; the engine writes 1E+20 for nodes off the
// drawing plane of a spatial frame, which must pass.
constexpr double kRealMaximo = 1e25;

// The fields of one line, taken from the left, each checked as it is taken.
class Campos {
public:
    Campos(const char* fichero, int linea, std::string texto)
        : fichero_(fichero), linea_(linea), resto_(std::move(texto)) {}

    // The field number rises before the field is taken, so an error names the field taken last.
    std::string Texto() {
        ++campo_;
        return ExtraeCampo(resto_);
    }

    // An empty (or missing) field is 0.
    double Real() {
        std::string t = Texto();
        LimpiaLinea(t, 0);
        if (t.empty()) return 0;
        const char* a = t.data();
        const char* z = t.data() + t.size();
        // std::from_chars accepts a minus sign but not a leading plus, so the plus is skipped by
        // hand.
        if (*a == '+') ++a;
        double v = 0;
        const auto r = std::from_chars(a, z, v);
        // The whole field must be used up: "12x" is refused and not read as 12.
        if (r.ec != std::errc() || r.ptr != z) Error("\"" + t + "\" no es un número");
        // from_chars also accepts "inf" and "nan"; a NaN would slip through the size comparison,
        // hence the separate test.
        if (!std::isfinite(v) || std::fabs(v) > kRealMaximo) Error("el valor " + t + " está fuera de los límites");
        return v;
    }

    // Truncated toward zero, within [lo, hi].
    int Entero(int lo, int hi) {
        // The range is checked while the value is still a double, so the conversion to int cannot
        // overflow. Truncation comes first: −0.5 counts as 0 and passes a lower limit of 0.
        const double v = std::trunc(Real());
        if (v < lo || v > hi) Error("el número " + std::to_string(static_cast<long long>(v)) + " no es válido");
        return static_cast<int>(v);
    }

    [[noreturn]] void Error(const std::string& que) const {
        throw EErrorDibujoNudos("Fichero " + std::string(fichero_) + ", línea " + std::to_string(linea_) +
                                ", campo " + std::to_string(campo_) + ": " + que + ".");
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the readers here pass string
    // literals.
    const char* fichero_;
    int linea_;
    std::string resto_;
    int campo_ = 0;
};

// Calls `lee` for every line that holds something; blank lines carry no record.
template <class F>
void PorLinea(const char* fichero, const std::string& texto, F&& lee) {
    // Blank lines are counted before they are skipped, so the line number in an error matches the
    // file.
    int n = 0;
    for (const std::string& l : LineasDeTexto(texto)) {
        ++n;
        if (l.find_first_not_of(" \t") == std::string::npos) continue;
        Campos c(fichero, n, l);
        lee(c);
    }
}

float Milimetros(double v) { return static_cast<float>(v * 0.001); }

}  // namespace

void LECTURA_2(const std::string& texto, DatosNudos& d) {
    PorLinea("DATOSNUD", texto, [&](Campos& c) {
        const int n = c.Entero(0, kNumeroMaximo);
        // Separate declarators are evaluated in order, so x takes its field before y; as arguments
        // of one call the order would not be fixed.
        const double x = c.Real(), y = c.Real();
        d.FijaPunto(n, TPunto::Con(x, y, 0));
    });
}

void LeeBarrasNudos(const std::string& texto, DatosNudos& d) {
    PorLinea("DATOS", texto, [&](Campos& c) {
        RegistroBarraNudo r;
        const int b = c.Entero(0, kNumeroMaximo);
        d.BMax = std::max(d.BMax, b);
        r.NudoI = c.Entero(0, kNumeroMaximo);
        r.NudoJ = c.Entero(0, kNumeroMaximo);
        r.Extremo[1].X = c.Real();
        r.Extremo[1].Y = c.Real();
        r.Extremo[2].X = c.Real();
        r.Extremo[2].Y = c.Real();
        r.Seccion = c.Texto();
        // The depth stays in whole millimetres, a fraction being cut off, while most other lengths
        // of the record are turned into metres.
        r.CantoMm = c.Entero(-kNumeroMaximo, kNumeroMaximo);
        for (int k = 1; k <= 2; ++k) {
            r.LPLATAB[k] = Milimetros(c.Real());
            r.APLATAB[k] = Milimetros(c.Real());
            r.EPLATAB[k] = Milimetros(c.Real());
        }
        // These four are stored unscaled; EscribeTextosBarras relies on that, printing the sizes
        // as they are and the spacing times 1000.
        r.LARGOPRESILLA = static_cast<float>(c.Real());
        r.ALTOPRESILLA = static_cast<float>(c.Real());
        r.ESPESORPRESILLA = static_cast<float>(c.Real());
        r.SEPPRES = static_cast<float>(c.Real());
        r.TIREF[1] = c.Entero(-9, 9);
        r.TIREF[2] = c.Entero(-9, 9);
        r.EspesorAla = Milimetros(c.Real());
        c.Real();  // overall depth of an older form: the last field gives it
        r.Clase = ClaseDibujoBarra(c.Entero(-1000, 1000));
        r.SEPPERF = Milimetros(c.Real());
        // Needs SEPPERF from the field before: a depth of 300 mm with a gap of 20 mm gives 0.32 m.
        r.CantoTotal = Milimetros(c.Real()) + r.SEPPERF;
        d.barras.Graba(b, r);
    });
}

void LeePlacasNudos(const std::string& texto, DatosNudos& d) {
    // A line keeps the previous line's values where its rules store nothing.
    RegistroPlacaNudo p;
    PorLinea("DATOSPLA", texto, [&](Campos& c) {
        p.Nudo = c.Entero(0, kNumeroMaximo);
        p.Articulada = c.Entero(-1000, 1000);
        p.Ancho = Milimetros(c.Real());
        p.Largo = Milimetros(c.Real());
        p.Espesor = Milimetros(c.Real());
        // A pinned plate packs height·100 + lug thickness (mm) in field 6 and
        // pin diameter·100 + lug thickness in field 7.
        auto Cientos = [](double v) { return std::trunc(v * 0.01); };
        // For a pinned plate 15012 splits into 150 and 12: a height of 0.150 m and a thickness of
        // 12 mm. With Articulada = 0 the whole field is a length in millimetres.
        const double f6 = c.Real();
        if (p.Articulada == 0) {
            p.Cartela1 = Milimetros(f6);
        } else {
            p.Cartela1 = Milimetros(Cientos(f6));
            p.EspesorCartelasPilarMm = static_cast<int>(std::trunc(f6 - 100 * Cientos(f6)));
        }
        // The field is taken in every case to keep the later ones in step; when Articulada is
        // neither 0 nor 1, its value is dropped and the previous line's stays.
        const double f7 = c.Real();
        if (p.Articulada == 0) {
            p.Cartela2 = Milimetros(f7);
        } else if (p.Articulada == 1) {
            p.Cartela2 = Milimetros(Cientos(f7));
            p.EspesorCartelasPlacaMm = static_cast<int>(std::trunc(f7 - 100 * Cientos(f7)));
        }
        // Two counts in one number: 402 means 4 main and 2 transverse anchors.
        const double f8 = c.Real();
        p.AnclajesPrincipales = static_cast<float>(Cientos(f8));
        p.AnclajesTransversales = static_cast<float>(f8 - 100 * Cientos(f8));
        const double f9 = c.Real();
        // The last digit is a code and the rest the diameter in millimetres: 202 gives 0.020 m and
        // code 2. The 0.0005 added below keeps a digit that comes out slightly low from being cut
        // to the one before.
        const double decenas = std::trunc(f9 * 0.1);
        p.DiametroPrincipal = Milimetros(decenas);
        p.CodigoPrincipal = static_cast<std::uint8_t>(static_cast<int>(std::trunc(f9 - 10 * decenas + 0.0005)) & 0xFF);
        p.LargoPrincipal = Milimetros(c.Real());
        p.DiametroTransversal = Milimetros(c.Real());
        p.LargoTransversal = Milimetros(c.Real());
        if (p.AnclajesPrincipales < 0 || p.AnclajesTransversales < 0 || p.AnclajesTransversales > 1000)
            c.Error("el número de anclajes " + std::to_string(static_cast<long long>(f8)) + " no es válido");
        // A copy is stored, and p lives on outside the loop to carry its values to the next line.
        d.placas.push_back(p);
    });
}

void LeeZapatasNudos(const std::string& texto, DatosNudos& d) {
    PorLinea("DATOSZAP", texto, [&](Campos& c) {
        RegistroZapataNudo z;
        z.Nudo = c.Entero(0, kNumeroMaximo);
        // The order of these pointers is the order of the fields in the file; the values are
        // stored as read, without the millimetre conversion used for bars and plates.
        float* v[] = {&z.Largo, &z.Ancho, &z.Canto, &z.Descentramiento, &z.AInfLon, &z.ASupLon, &z.AInfTrn, &z.ASupTrn};
        for (float* p : v) *p = static_cast<float>(c.Real());
        d.zapatas.push_back(z);
    });
}

// The node file is not read here but by LECTURA_2. An error in one text stops the reading, so the
// texts after it are not looked at.
void LECTURA4(const std::string& datos, const std::string& datospla, const std::string& datoszap, DatosNudos& d) {
    LeeBarrasNudos(datos, d);
    LeePlacasNudos(datospla, d);
    LeeZapatasNudos(datoszap, d);
}

}  // namespace DetallesNudos
