// Text work files: one writer (fields separated by commas, texts in double
// quotes, numbers with a decimal point whatever the locale, CR LF) and one
// reader that takes the fields in order whatever the line breaks. Also the
// engine's print form of numbers (" 5", "-.5", " 1.234568E+07").
#pragma once

#include "engine/trabajo/Binario.h"
#include "engine/trabajo/ErrorMotor.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// Reads a number from the start of a text: blanks, tabs and line feeds are
// skipped wherever they stand; sign, digits, one point, exponent ("E" or "D").
// Reading stops at the first other character; no number reads 0. A number
// beyond the range of a double reads as ±infinity (the callers report it).
double LeeNumero(std::string_view texto);
// The same by the general road alone (the text cleaned, then from_chars): the
// road for the odd forms, and the reference the plain form's road is checked against.
double LeeNumeroGeneral(std::string_view texto);

// The print form of a number, with `digitos` significant digits (7 for singles,
// 15 for doubles): a blank or "-" in front, no "0" before a leading point,
// exponent form from 10^digitos up and below 10^-4 ("1E+07", "1.5E-05").
std::string TextoImpresion(double valor, int digitos);
// The same followed by a blank, as the engine prints numbers into its text files.
inline std::string FormaImpresion(double valor, int digitos) { return TextoImpresion(valor, digitos) + " "; }
// Both appended to a text (files of millions of numbers build no temporaries).
void AnadeImpresion(std::string& texto, double valor, int digitos);
inline void AnadeFormaImpresion(std::string& texto, double valor, int digitos) {
    AnadeImpresion(texto, valor, digitos);
    texto += ' ';
}

// Plain decimal text of the work files: "." as decimal mark, 7 or 15 significant digits.
std::string TextoFichero(float v);
std::string TextoFichero(double v);

// Whole number of a value read from a text: the nearest, halves to the even one.
// Out of range of the target type: error 6 under the label.
int16_t AEntero16(double v, Etiqueta e);
int32_t AEntero32(double v, Etiqueta e);
[[noreturn]] void FallaDesbordamiento(Etiqueta e);
inline float ASencillo(double v, Etiqueta e) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) FallaDesbordamiento(e);
    return static_cast<float>(v);
}

class EscritorTexto {
public:
    EscritorTexto& Entero(long long v);
    EscritorTexto& Numero(float v) { return Campo(TextoFichero(v)); }
    EscritorTexto& Numero(double v) { return Campo(TextoFichero(v)); }
    // A double quote inside a text would end the field early; it is written as a single quote.
    EscritorTexto& Texto(std::string_view t);
    EscritorTexto& FinLinea();
    // Replaces the whole file (written beside it and renamed over it). The
    // writer's last use may hand its text over to the store instead of a copy.
    void Guarda(const std::filesystem::path& fichero, Etiqueta e) const&;
    void Guarda(const std::filesystem::path& fichero, Etiqueta e) &&;
    const std::string& Contenido() const { return texto_; }
    // Room for a text of about that many bytes, for a large file built at once.
    void Reserva(size_t bytes) { texto_.reserve(bytes); }
    // A writer holding whole lines made elsewhere (each ended with CR LF), taken over as they stand.
    static EscritorTexto DeLineas(std::string lineas) {
        EscritorTexto e;
        e.texto_ = std::move(lineas);
        return e;
    }
    // The whole lines of another writer, as they stand, after the lines of this one.
    EscritorTexto& Lineas(const EscritorTexto& otro) {
        if (enLinea_) FinLinea();
        texto_ += otro.texto_;
        enLinea_ = otro.enLinea_;
        return *this;
    }

private:
    EscritorTexto& Campo(std::string_view t);
    std::string texto_;
    bool enLinea_ = false;
};

// A large text file replaced whole and written as it is made, a batch at a
// time: the store keeps it when it would keep the whole text foreseen (see
// AlmacenTrabajo::Preve); otherwise each batch goes to the disk as it fills,
// into a file beside the place that Termina renames over it, as
// EscritorTexto::Guarda leaves it. Unfinished (an error on the way), the file
// stays as it was.
class EscritorEnTandas {
public:
    EscritorEnTandas(std::filesystem::path fichero, uint64_t previsto, Etiqueta e, size_t tanda = size_t{1} << 20);
    ~EscritorEnTandas();
    EscritorEnTandas(const EscritorEnTandas&) = delete;
    EscritorEnTandas& operator=(const EscritorEnTandas&) = delete;
    // Room for `n` bytes after the text so far; Avanza(fin) once they are written up to `fin`.
    char* Espacio(size_t n) {
        if (tanda_.size() - usado_ < n) Vacia(n);
        return tanda_.data() + usado_;
    }
    void Avanza(const char* fin) { usado_ = static_cast<size_t>(fin - tanda_.data()); }
    // The file complete: handed to the store, or renamed into its place.
    void Termina();

private:
    void Vacia(size_t n);  // the batch written out; room for n bytes after
    std::filesystem::path ruta_;
    Etiqueta e_;
    std::string tanda_;
    size_t usado_ = 0;
    std::string texto_;                 // the whole text, when the store keeps it
    AlmacenTrabajo::FicheroNuevo nuevo_;  // the file beside the place, when it goes to disk
};

class LectorCampos {
public:
    LectorCampos(std::string bytes, Etiqueta e)
        : dueno_(std::make_shared<const std::string>(std::move(bytes))), b_(*dueno_), e_(e) {}
    // The bytes of a view, without a copy.
    LectorCampos(AlmacenTrabajo::Vista v, Etiqueta e) : dueno_(std::move(v.dueno)), b_(v.bytes), e_(e) {}
    // The reader of an existing file; nothing when the file does not exist.
    static std::optional<LectorCampos> Abre(const std::filesystem::path& fichero, Etiqueta e);

    // True while another field follows (blanks and line ends before it passed over).
    bool HayDatos() {
        while (pos_ < b_.size() && (b_[pos_] == ' ' || b_[pos_] == '\t' || b_[pos_] == '\r' || b_[pos_] == '\n'))
            ++pos_;
        // A DOS end-of-file mark ends the data.
        return pos_ < b_.size() && b_[pos_] != '\x1A';
    }
    // The next field as text: a quoted text without its quotes, otherwise the
    // field up to the next comma or line end, trimmed. Past the end: error 62.
    std::string Texto();
    double Numero();
    // Up to `n` numbers, one after another, into `v`: as many as follow, as
    // many calls of Numero() while HayDatos() would read; how many.
    size_t Numeros(double* v, size_t n);
    int16_t Entero16() { return AEntero16(Numero(), e_); }
    int32_t Entero32() { return AEntero32(Numero(), e_); }
    float Sencillo() { return ASencillo(Numero(), e_); }
    double Doble() { return Numero(); }
    // Passes over what is left of the line of the last field read.
    void SaltaLinea();
    Etiqueta& EtiquetaError() { return e_; }

private:
    // The plain number that starts at `i` (blanks passed over), read and passed over.
    bool Llano(size_t i, double& v);
    // The next field as Texto() gives it, as a view of the bytes; whether it was quoted.
    std::string_view Campo(bool& entreComillas);
    // Past the comma or the line end that ends a field.
    void PasaFinCampo() {
        const size_t n = b_.size();
        if (pos_ < n && b_[pos_] == ',') {
            ++pos_;
            finLinea_ = false;
        } else {
            if (pos_ < n && b_[pos_] == '\r') ++pos_;
            if (pos_ < n && b_[pos_] == '\n') ++pos_;
            finLinea_ = true;
        }
    }
    std::shared_ptr<const std::string> dueno_;  // the bytes that b_ views
    std::string_view b_;
    size_t pos_ = 0;
    bool finLinea_ = true;  // the last field ended its line
    Etiqueta e_;
};

// Field visitors: a record described by Recorre(v, r) written as text or read back.
class EscribeCampos {
public:
    explicit EscribeCampos(EscritorTexto& e, bool recorta = true) : e_(e), recorta_(recorta) {}
    void operator()(std::string_view, int16_t v) { e_.Entero(v); }
    void operator()(std::string_view, int32_t v) { e_.Entero(v); }
    void operator()(std::string_view, float v) { e_.Numero(v); }
    void operator()(std::string_view, double v) { e_.Numero(v); }
    void Texto(std::string_view, const std::string& t, size_t);
    void Linea() { e_.FinLinea(); }

private:
    EscritorTexto& e_;
    bool recorta_;
};

class LeeCampos {
public:
    // `paraEnElFinal`: the end of the file ends the reading quietly (Terminado()).
    // `saltaDesbordamiento`: a value that does not fit passes over the rest of its line.
    explicit LeeCampos(LectorCampos& l, bool paraEnElFinal = false, bool saltaDesbordamiento = false)
        : l_(l), paraEnElFinal_(paraEnElFinal), salta_(saltaDesbordamiento) {}
    void operator()(std::string_view, int16_t& v) { Toma(v, [&] { return l_.Entero16(); }); }
    void operator()(std::string_view, int32_t& v) { Toma(v, [&] { return l_.Entero32(); }); }
    void operator()(std::string_view, float& v) { Toma(v, [&] { return l_.Sencillo(); }); }
    void operator()(std::string_view, double& v) { Toma(v, [&] { return l_.Doble(); }); }
    // Fixed-width texts (width > 0) are trimmed and kept padded to their width.
    void Texto(std::string_view, std::string& t, size_t caracteres);
    void Linea() { saltando_ = false; }
    bool Terminado() const { return terminado_; }

private:
    template <class T, class F> void Toma(T& v, F lee) {
        if (terminado_ || saltando_) return;
        if (paraEnElFinal_ && !l_.HayDatos()) {
            terminado_ = true;
            return;
        }
        try {
            v = lee();
        } catch (const ErrorMotor& x) {
            if (!salta_ || !x.Es(CodigoError::Desbordamiento)) throw;
            l_.SaltaLinea();
            saltando_ = true;
        }
    }
    LectorCampos& l_;
    bool paraEnElFinal_, salta_;
    bool terminado_ = false, saltando_ = false;
};

// Trims blanks on both sides.
std::string Recorta(std::string_view t);

}  // namespace motor
