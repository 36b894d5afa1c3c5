// Settings kept between runs, in the registry store.
#include "model/Registro.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "model/Parametros.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/FechaHora.h"

namespace {

// Appended to a setting's name to form the name of its size value: "Titulo" has its size in
// "TituloTamano".
constexpr char SufijoTamano[] = "Tamano";

std::string ClaveTextos() { return ClaveConfiguraciones() + "\\Textos"; }

// One number of a date-time text; false when `s` does not start with one.
bool LeeCampoFecha(std::string_view& s, int& valor)
{
    // from_chars skips no blanks and takes no plus sign, so the number must start right at the
    // front. On success the digits are cut off: "05/03/2020" gives 5 and leaves "/03/2020". On
    // failure, a number too large for int included, the text is not advanced.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), valor);
    if (r.ec != std::errc() || r.ptr == s.data()) return false;
    s.remove_prefix(static_cast<size_t>(r.ptr - s.data()));
    return true;
}

// Consumes the character only when it is there; a mismatch leaves the text whole, which lets the
// caller treat a separator as optional.
bool TomaSeparador(std::string_view& s, char c)
{
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// "dd/mm/aaaa", optionally followed by blanks and "hh:mm" or "hh:mm:ss".
plataforma::FechaHora TextoAFechaHora(const std::string& texto)
{
    // Built before parsing so that the message quotes the whole text, while s shrinks as fields
    // are taken.
    const std::invalid_argument error("'" + texto + "' no es una fecha válida");
    std::string_view s(texto);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int dia = 0, mes = 0, anio = 0;
    // The short-circuit chain fixes the order day, month, year, and each step starts where the one
    // before stopped.
    if (!LeeCampoFecha(s, dia) || !TomaSeparador(s, '/') || !LeeCampoFecha(s, mes) || !TomaSeparador(s, '/')
        || !LeeCampoFecha(s, anio))
        throw error;
    plataforma::FechaHora fecha = 0;
    // The fields are only known to be numbers here; a day, month or year that CodificaFecha
    // refuses raises the same error.
    if (!plataforma::CodificaFecha(anio, mes, dia, fecha)) throw error;
    if (s.empty()) return fecha;
    // At least one blank must part date and time, so "05/03/2020x" is refused.
    if (s.front() != ' ') throw error;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int hora = 0, minuto = 0, segundo = 0;
    if (!LeeCampoFecha(s, hora) || !TomaSeparador(s, ':') || !LeeCampoFecha(s, minuto)) throw error;
    // Without a second colon the seconds stay 0; once the colon is present, a number must follow
    // it.
    if (TomaSeparador(s, ':') && !LeeCampoFecha(s, segundo)) throw error;
    // The time becomes a fraction of a day, 06:00 being 0.25. On day -1 it is subtracted, giving
    // -1.25; adding it would give -0.75, which belongs to another day.
    plataforma::FechaHora fraccion = 0;
    // Text left over after the time makes the whole value invalid.
    if (!s.empty() || !plataforma::CodificaHora(hora, minuto, segundo, 0, fraccion)) throw error;
    // Before 1899 the integer part counts back while the time still runs forward.
    return fecha < 0 ? fecha - fraccion : fecha + fraccion;
}

// The date value: 8 bytes, the double in little-endian order.
std::string BytesFecha(plataforma::FechaHora fh)
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(fh);
    std::string bytes(8, '\0');
    // Shifting fixes the byte order whatever the machine's own: 1.0 is 0x3FF0000000000000 and
    // gives six zero bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

bool FechaDeBytes(const std::string& bytes, plataforma::FechaHora& fh)
{
    // Any other length is not a date written by BytesFecha; fh then keeps its value.
    if (bytes.size() != 8) return false;
    std::uint64_t bits = 0;
    // Goes from the last byte to the first, undoing BytesFecha. The cast to unsigned char matters:
    // a negative char would be sign-extended and overwrite the higher bits.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    fh = std::bit_cast<double>(bits);
    return true;
}

// Runs one operation on a fresh accessor of the store; a store error
// (missing store, value of another kind, write refused) gives 1.
template <class Operacion>
int EnElAlmacen(Operacion&& operacion)
{
    // The accessor lives only inside this block, so it is destroyed on success and on error alike.
    // Only ErrorRegistro becomes 1; exceptions of unrelated types pass through to the caller.
    try {
        plataforma::AlmacenRegistro almacen;
        return operacion(almacen);
    } catch (const plataforma::ErrorRegistro&) {
        return 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- low level

int GrabaValorRegistro(const std::string& clave, const std::string& nombre, const std::string& valor, TipoValor tipo)
{
    // A date that cannot be read is the caller's error, not the store's: it is raised.
    const std::string bytesFecha = tipo == TipoValor::Fecha ? BytesFecha(TextoAFechaHora(valor)) : std::string();
    // The date bytes are ready before the store is opened, so an unreadable date leaves the stored
    // value as it was.
    return EnElAlmacen([&](plataforma::AlmacenRegistro& almacen) {
        if (tipo == TipoValor::Fecha)
            almacen.EscribeBinario(clave, nombre, bytesFecha);
        else
            almacen.EscribeTexto(clave, nombre, valor);
        return 0;
    });
}

int GrabaEnteroRegistro(const std::string& clave, const std::string& nombre, std::int32_t valor)
{
    return EnElAlmacen([&](plataforma::AlmacenRegistro& almacen) {
        almacen.EscribeEntero(clave, nombre, valor);
        return 0;
    });
}

int LeeValorRegistro(const std::string& clave, const std::string& nombre, std::string& valor, TipoValor tipo)
{
    // Cleared before the store is opened, so a missing value or a store error leaves no stale text
    // behind.
    valor.clear();
    return EnElAlmacen([&](plataforma::AlmacenRegistro& almacen) {
        if (tipo == TipoValor::Fecha) {
            const auto bytes = almacen.LeeBinario(clave, nombre);
            plataforma::FechaHora fh = 0;
            // A missing value and one that is not 8 bytes long both count as failure.
            if (!bytes || !FechaDeBytes(*bytes, fh)) return 1;
            valor = plataforma::TextoFecha(fh);
            // A date that yields no text is reported as failure, so success with kind Fecha means
            // a non-empty text.
            return valor.empty() ? 1 : 0;
        }
        const auto texto = almacen.LeeTexto(clave, nombre);
        // Only the absence of a value fails here; a text that was read counts as success even when
        // empty.
        if (!texto) return 1;
        valor = *texto;
        return 0;
    });
}

int LeeEnteroRegistro(const std::string& clave, const std::string& nombre, std::int32_t& valor)
{
    // After a failure the value is 0, the same as a stored 0; only the result tells them apart.
    valor = 0;
    return EnElAlmacen([&](plataforma::AlmacenRegistro& almacen) {
        const auto leido = almacen.LeeEntero(clave, nombre);
        if (!leido) return 1;
        valor = *leido;
        return 0;
    });
}

// ---------------------------------------------------------------- fixed keys

std::string ClaveConfiguraciones() { return std::string(ClaveFerrisca) + "\\Configuraciones"; }

int GrabaCadenaRegistro(const std::string& nombre, const std::string& texto)
{
    // The kind is left at its default, Texto, so no date parsing takes place and
    // std::invalid_argument is not raised for the content.
    return GrabaValorRegistro(ClaveFerrisca, nombre, texto);
}

int LeeCadenaRegistro(const std::string& nombre, std::string& texto)
{
    return LeeValorRegistro(ClaveFerrisca, nombre, texto);
}

int GrabaConfiguracion(const std::string& nombre, const std::string& texto)
{
    return GrabaValorRegistro(ClaveConfiguraciones(), nombre, texto);
}

int LeeConfiguracion(const std::string& nombre, std::string& texto)
{
    return LeeValorRegistro(ClaveConfiguraciones(), nombre, texto);
}

int GrabaValorEnteroConfiguracion(const std::string& nombre, std::int32_t valor)
{
    return GrabaEnteroRegistro(ClaveConfiguraciones(), nombre, valor);
}

int LeeValorEnteroConfiguracion(const std::string& nombre, std::int32_t& valor)
{
    return LeeEnteroRegistro(ClaveConfiguraciones(), nombre, valor);
}

// ------------------------------------------------------------- text settings

int GrabaConfiguracionTextoRegistro(const std::string& nombre, const std::string& texto, int tamano)
{
    const int resultado = GrabaValorRegistro(ClaveTextos(), nombre, texto);
    // The size is written only once the text has been stored; a failure at the text leaves the old
    // size in place.
    if (resultado != 0) return resultado;
    // The size is kept as decimal text, not as an integer value, so it must be read back through
    // LeeValorRegistro.
    return GrabaValorRegistro(ClaveTextos(), nombre + SufijoTamano, std::to_string(tamano));
}

int LeeConfiguracionTextoRegistro(const std::string& nombre, std::string& texto, int& tamano)
{
    // Returns before tamano is touched, so a default set by the caller survives a missing text.
    if (LeeValorRegistro(ClaveTextos(), nombre, texto) != 0) return 1;
    std::string valorTamano;
    const int resultado = LeeValorRegistro(ClaveTextos(), nombre + SufijoTamano, valorTamano);
    // Conversion runs even when the size could not be read: the text is then empty and
    // TextoAEntero gives 0. Text without a leading number also gives 0, but with result 0.
    tamano = TextoAEntero(valorTamano);
    return resultado;
}

int DaVersionFerriscaDLL() { return 81; }
