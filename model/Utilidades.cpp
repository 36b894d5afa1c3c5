// Shared routines of the readers, writers and windows.
#include "model/Utilidades.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "model/Parametros.h"
#include "platform/base/Notificacion.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Texto1252.h"

namespace {

constexpr char TituloErrorAplicacion[] = "Error en la aplicación";
constexpr char NombreFicheroTitulo[] = "TITULO";


// Takes the first field of an ExtraeReal line off it.
std::string TomaCampoReal(std::string& linea)
{
    // Gives the last field an end to cut at: "12.5" becomes "12.5\n", the field is "12.5" and the
    // line is left empty. From "3,4" the field is "3" and "4\n" stays for the next call.
    if (linea.find('\n') == std::string::npos) linea += '\n';
    size_t fin = linea.find(',');
    if (fin == std::string::npos) fin = linea.find('\n');
    std::string campo = linea.substr(0, fin);
    linea.erase(0, fin + 1);
    return campo;
}

}  // namespace

// ------------------------------------------------------------ fatal errors

std::string MensajeErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina)
{
    return rutina + "  Error : " + std::to_string(codigo) + "\nCausa : " + causa;
}

// The base class keeps the whole message for what(), while the three parts stay apart for a
// handler that needs them.
EErrorAplicacion::EErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina)
    : std::runtime_error(MensajeErrorAplicacion(codigo, causa, rutina)), Codigo(codigo), Causa(causa), Rutina(rutina)
{
}

void ErrorAplicacion(int codigo, const std::string& causa, const std::string& rutina)
{
    throw EErrorAplicacion(codigo, causa, rutina);
}

int InformaErrorAplicacion(const EErrorAplicacion& e)
{
    plataforma::Notificacion().Muestra(TituloErrorAplicacion, e.what(), plataforma::TipoMensaje::Error);
    return 1;
}

// ------------------------------------------------------ text lines in place

int PosicionCadena(const std::string& cadena, const std::string& texto)
{
    const size_t p = cadena.find(texto);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void Delete_Cadena(std::string& cadena, int inicio, int cuenta)
{
    // A negative start is fatal even with nothing to delete, but a count of zero or less returns
    // before the end is looked at.
    if (inicio < 0) ErrorAplicacion(2, "Puntero indefinido", "Delete_Cadena");
    if (cuenta <= 0) return;
    // Added as long long, since the sum of two large ints could overflow. With 5 characters, start
    // 3 and count 3 give 6 and fail.
    if (static_cast<long long>(inicio) + cuenta > static_cast<long long>(cadena.size()))
        ErrorAplicacion(2, "Indice fuera de rango", "Delete_Cadena");
    cadena.erase(static_cast<size_t>(inicio), static_cast<size_t>(cuenta));
}

int InsertaBlancos(std::string& cadena, int inicio, int cuenta)
{
    // A start equal to the length is allowed and appends the blanks.
    if (inicio < 0 || static_cast<size_t>(inicio) > cadena.size())
        ErrorAplicacion(2, "Indice fuera de rango", "InsertaBlancos");
    if (cuenta > 0) cadena.insert(static_cast<size_t>(inicio), static_cast<size_t>(cuenta), ' ');
    // The position of the last blank inserted. With a count of 0 nothing goes in and the result is
    // inicio - 1.
    return inicio + cuenta - 1;
}

void ReemplazaCadena(std::string& cadena, const std::string& viejo, const std::string& nuevo)
{
    const int p = PosicionCadena(cadena, viejo);
    // An empty text is found at position 0, so it has to be turned away here or `nuevo` would be
    // put in front.
    if (p < 0 || viejo.empty()) return;
    // The gap is first made as wide as the new text and then overwritten. Replacing X by 123 in
    // "abXcd" inserts two blanks at 2 and writes three characters there: "ab123cd".
    const int diferencia = static_cast<int>(nuevo.size()) - static_cast<int>(viejo.size());
    if (diferencia > 0)
        InsertaBlancos(cadena, p, diferencia);
    else
        Delete_Cadena(cadena, p, -diferencia);
    cadena.replace(static_cast<size_t>(p), nuevo.size(), nuevo);
}

void CONCAT(std::string& destino, std::initializer_list<std::string_view> textos)
{
    // Joined apart first: the destination may be one of the texts.
    std::string unidos;
    for (std::string_view t : textos) {
        if (t.empty()) break;
        unidos += t;
    }
    destino = std::move(unidos);
}

// The order matters: tabs become blanks before the trim, so they go too, but the line feed comes
// off after it, so "a \n" ends as "a " with its blank.
void LimpiaLinea(std::string& linea, int modo)
{
    for (char& c : linea)
        if (c == '\t') c = ' ';
    const size_t i = linea.find_first_not_of(' ');
    if (i == std::string::npos)
        linea.clear();
    else
        linea = linea.substr(i, linea.find_last_not_of(' ') - i + 1);
    if (!linea.empty() && linea.back() == '\n') linea.pop_back();
    if (modo == 1)
        for (char& c : linea)
            if (c == '"') c = '\'';
}

// From the line "a, b",c with its quotes, the field is a, b and the line is left as c: the quote
// shields the inner comma, and the comma after the closing quote is taken off too.
std::string ExtraeCampo(std::string& linea)
{
    LimpiaLinea(linea, 0);
    size_t fin;
    if (!linea.empty() && linea.front() == '"') {
        linea.erase(0, 1);
        fin = linea.find('"');  // an unclosed quote takes the rest of the line
    } else {
        fin = linea.find(',');
        if (fin == std::string::npos) {
            // Gives the last field a comma to end at, which is then removed with it.
            linea += ',';
            fin = linea.size() - 1;
        }
    }
    std::string campo = linea.substr(0, fin);
    // For an unclosed quote fin is npos, and npos + 1 would wrap to 0 and erase nothing, so that
    // case is told apart.
    linea.erase(0, fin == std::string::npos ? std::string::npos : fin + 1);
    LimpiaLinea(linea, 0);
    if (!linea.empty() && linea.front() == ',') linea.erase(0, 1);

    const size_t comilla = campo.find('"');
    if (comilla != std::string::npos) campo.erase(0, comilla + 1);
    campo = campo.substr(0, campo.find('"'));
    campo = campo.substr(0, campo.find('\n'));
    return campo;
}

double ExtraeReal(std::string& linea)
{
    return PrefijoNumero(TomaCampoReal(linea)).value_or(0.0);
}

std::optional<double> ExtraeRealSiHay(std::string& linea)
{
    // Has to come before TomaCampoReal, which adds a line feed and cuts the line even when it is
    // blank.
    if (Recorta(linea).empty()) return std::nullopt;
    return PrefijoNumero(TomaCampoReal(linea));
}

// --------------------------------------------------------------------- texts

void ReemplazaTodo(std::string& texto, const std::string& viejo, const std::string& nuevo)
{
    // An empty text matches at every position, so either loop below would never end.
    if (viejo.empty()) return;
    if (nuevo.find(viejo) != std::string::npos) {
        // Searching again from the start would find the replacement itself
        // for ever: replace each occurrence once, from left to right.
        std::string resultado;
        size_t desde = 0, p;
        while ((p = texto.find(viejo, desde)) != std::string::npos) {
            resultado.append(texto, desde, p - desde);
            resultado += nuevo;
            desde = p + viejo.size();
        }
        resultado.append(texto, desde, std::string::npos);
        texto = std::move(resultado);
        return;
    }
    // Searching from the start also catches matches that a replacement creates: with two blanks
    // replaced by one, "a   b" passes through "a  b" to "a b".
    size_t p;
    while ((p = texto.find(viejo)) != std::string::npos) texto.replace(p, viejo.size(), nuevo);
}

int DivideEnPalabras(const std::string& texto, std::vector<std::string>& palabras)
{
    // Blanks inside double quotes belong to the word; the quotes themselves
    // are dropped. An unclosed quote runs to the end of the text.
    palabras.clear();
    const std::string t = Recorta(texto);
    std::string palabra;
    bool hayPalabra = false, entreComillas = false;
    for (char c : t) {
        if (c == '"') {
            entreComillas = !entreComillas;
            // Marks a word even with nothing between the quotes, so "" gives an empty word, while
            // a run of blanks gives none.
            hayPalabra = true;
        } else if (c == ' ' && !entreComillas) {
            if (hayPalabra) palabras.push_back(palabra);
            palabra.clear();
            hayPalabra = false;
        } else {
            palabra += c;
            hayPalabra = true;
        }
    }
    if (hayPalabra) palabras.push_back(palabra);
    return static_cast<int>(palabras.size());
}

void QuitaBlancosLista(std::vector<std::string>& lineas)
{
    for (std::string& l : lineas) {
        l = Recorta(l);
        // Only blanks are erased, so a tab inside the line stays.
        std::erase(l, ' ');
    }
}

std::string ReemplazaExtension(const std::string& fichero, const std::string& extension)
{
    const size_t barra = fichero.find_last_of('/');
    // A dot before this position belongs to a folder: "/a.b/caso" with ".txt" gives
    // "/a.b/caso.txt", not "/a.txt".
    const size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
    const size_t punto = fichero.find_last_of('.');
    if (punto == std::string::npos || punto < inicioNombre) return fichero + extension;
    return fichero.substr(0, punto) + extension;
}

std::string LeeTituloProyecto(const std::string& fichero)
{
    const size_t barra = fichero.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? std::string() : fichero.substr(0, barra + 1);
    std::string bytes;
    if (!LeeBytesFichero(carpeta + NombreFicheroTitulo, bytes)) return {};
    // The first line with its line feed (a CR LF end read as a line feed).
    std::string titulo = bytes.substr(0, bytes.find('\n'));
    // The title is shorter than the bytes only when a line feed was found.
    const bool conSalto = titulo.size() < bytes.size();
    if (conSalto && !titulo.empty() && titulo.back() == '\r') titulo.pop_back();
    if (conSalto) titulo += '\n';
    if (!titulo.empty() && titulo.front() == '"') {
        titulo.erase(0, 1);
        const size_t ultima = titulo.find_last_of('"');
        // Takes off the closing quote and the character after it, normally the line feed. A quoted
        // title thus comes back without its line feed, and an unquoted one keeps it.
        if (ultima != std::string::npos) titulo.erase(ultima, 2);
    }
    return titulo;
}

int Signo(double x)
{
    if (x > 0) return 1;
    if (x == 0) return 0;
    // A NaN fails both comparisons and ends here as well.
    return -1;
}

// ------------------------------------------------------------ grid values

double RedondeaEnteroArriba(double valor) { return std::ceil(valor); }

double RedondeaMilesimasArriba(double valor)
{
    // v·1000 carries the binary error of v (0.007·1000 = 7.000000000000001):
    // a value within that error of a whole number of thousandths stays on it.
    const double milesimas = valor * 1000.0;
    const double cercana = std::round(milesimas);
    // Relative to the size of the number, and at least 1e-9. For 0.0071 the product 7.1 is 0.1
    // away from 7, well beyond it, so it goes up to 8 and gives 0.008.
    const double tolerancia = 1e-9 * std::max(1.0, std::fabs(milesimas));
    const double arriba = std::fabs(milesimas - cercana) <= tolerancia ? cercana : std::ceil(milesimas);
    return arriba * 0.001;
}

// ---------------------------------------------------------------- files

bool LeeBytesFichero(const std::string& ruta, std::string& bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return false;
    char bloque[8192];
    size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0) bytes.append(bloque, n);
    // A read that returns 0 may be the end or an error; the stream has to be asked before it is
    // closed. On an error `bytes` keeps what was read so far.
    const bool error = std::ferror(f) != 0;
    std::fclose(f);
    return !error;
}

// Empty lines are kept, but a final line feed adds none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> LineasDeTexto(const std::string& bytes)
{
    std::vector<std::string> lineas;
    size_t desde = 0;
    while (desde < bytes.size()) {
        size_t fin = bytes.find('\n', desde);
        if (fin == std::string::npos) fin = bytes.size();
        size_t corte = fin;
        // Takes one carriage return at most, and the comparison with `desde` keeps an empty line
        // from looking at the byte before it.
        if (corte > desde && bytes[corte - 1] == '\r') --corte;
        lineas.push_back(bytes.substr(desde, corte - desde));
        desde = fin + 1;
    }
    return lineas;
}

bool GrabaFicheroSeguro(const std::string& ruta, const std::string& contenido)
{
    return plataforma::GrabaSeguro(ruta, contenido) == 0;
}
