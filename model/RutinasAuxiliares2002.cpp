// Section tables and their files.
#include "model/RutinasAuxiliares2002.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <system_error>

#include "model/Elementos.h"
#include "model/Parametros.h"
#include "model/formato/ReglasTablas.h"
#include "platform/base/Notificacion.h"
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

namespace fs = std::filesystem;

namespace {

// Lines longer than these are cut: the header is read up to 299 characters,
// a size line up to 1999.
constexpr size_t LargoCabecera = 299;
constexpr size_t LargoLinea = 1999;

// File names are the file system's bytes as given: code page 1252 is for the contents.
fs::path RutaSistema(const std::string& ruta) { return fs::path(ruta); }

// A real of a field, 0 when it is not a finite number.
float RealCampo(const TParametros& p, int i)
{
    const float v = p.ParametroReal(i);
    return std::isfinite(v) ? v : 0.0f;
}

// A real truncated toward zero, kept inside the range of int.
int Trunca(float v)
{
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(static_cast<double>(v));
    // The limits are compared in double because float cannot hold the largest int exactly, and
    // converting a value outside the range is undefined. So 3e9 gives 2147483647 and -2.7 gives
    // -2.
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// Texts inside a table file: no line breaks, and no comma, which would cut
// the line into other fields (a decimal comma in a size name becomes a point).
std::string TextoCampo(const std::string& s)
{
    std::string t;
    t.reserve(s.size());
    for (char c : s) {
        if (c == '\r' || c == '\n') continue;
        t.push_back(c == ',' ? '.' : c);
    }
    return t;
}

std::string Entrecomillado(const std::string& s) { return "\"" + TextoCampo(s) + "\""; }

// Pads a file's lines to the minimum by repeating the last one.
void Rellena(std::vector<std::string>& lineas)
{
    while (!lineas.empty() && static_cast<int>(lineas.size()) < LineasMinimasTabla) lineas.push_back(lineas.back());
}

// Reads the digits at the start and stops at the first other character; text without leading
// digits gives 0, which BuscaTablas takes as no table. Once the value reaches 100000000 further
// digits are passed over, so the result is at most 999999999 and fits an int.
int LeeEnteroInicial(const std::string& s)
{
    long long v = 0;
    size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (v < 100000000) v = v * 10 + (s[i] - '0');
        ++i;
    }
    return static_cast<int>(v);
}

bool EmpiezaSinCaso(const std::string& s, const std::string& prefijo)
{
    return s.size() >= prefijo.size() && plataforma::IgualSinCaso(s.substr(0, prefijo.size()), prefijo);
}

std::string Etiqueta(const std::string& ruta)
{
    const size_t p = ruta.find_last_of('/');
    return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

// A size's name without the double quotes a table may give it.
std::string SinComillas(std::string s)
{
    s = Recorta(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = Recorta(s.substr(1, s.size() - 2));
    return s;
}

// The line number counts from 1, so callers that hold a zero-based index pass k + 1.
std::string Ubicacion(const std::string& fichero, size_t linea)
{
    return fichero + ", línea " + EnteroATexto(static_cast<long long>(linea)) + ": ";
}

// Order of the eighteen values of an extra-file line: the index of d1..d16
// (from 0), or -1, -2, -3 for the three section classes.
constexpr int OrdenExtra[18] = {0, 1, 3, 6, 5, 7, 9, 10, -1, -2, -3, 2, 4, 11, 13, 12, 8, 15};

}  // namespace

// ---------------------------------------------------------------- files

bool ExisteFichero(const std::string& ruta)
{
    // The error_code form turns a file system error into false instead of an exception. A folder
    // of that name is also false.
    std::error_code ec;
    return fs::is_regular_file(RutaSistema(ruta), ec);
}

bool LeeLineasFichero(const std::string& ruta, std::vector<std::string>& lineas)
{
    lineas.clear();
    const int fd = plataforma::AbreDescriptor(ruta, plataforma::apertura::Lectura);
    if (fd < 0) return false;
    std::string bytes;
    char bloque[65536];
    for (;;) {
        const auto n = plataforma::LeeDescriptor(fd, bloque, sizeof bloque);
        if (n < 0) {
            // A signal can interrupt the read before any byte arrives; that is not a failure, so
            // the read is repeated. Any other error closes the descriptor and leaves the list
            // empty.
            if (errno == EINTR) continue;
            plataforma::CierraDescriptor(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(bloque, static_cast<size_t>(n));
    }
    plataforma::CierraDescriptor(fd);
    size_t inicio = 0;
    // Takes both LF and CR LF endings. A last line without a line break is kept, and a final line
    // break adds no empty line: "a\r\n\r\nb" gives "a", "" and "b". Blank lines must stay in the
    // list because the complaints quote positions in the file.
    while (inicio < bytes.size()) {
        size_t fin = bytes.find('\n', inicio);
        if (fin == std::string::npos) fin = bytes.size();
        std::string linea = bytes.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        lineas.push_back(std::move(linea));
        inicio = fin + 1;
    }
    return true;
}

bool GrabaLineasFichero(const std::string& ruta, const std::vector<std::string>& lineas)
{
    std::string bytes;
    for (const std::string& l : lineas) bytes += l + "\r\n";
    return plataforma::GrabaSeguro(ruta, bytes) == 0;
}

std::string NombreFicheroTabla(const std::string& carpetaTablas, int numero, TipoFicheroTabla tipo)
{
    // The folder is joined as it is, so it must already end in its separator; an empty one means
    // the current folder. Numbers of one or two digits follow the prefix directly and longer ones
    // go after a point: 12 gives TABLAF12 and 105 gives TABLAF.105. BuscaTablas undoes this rule
    // when it reads names, so the two must change together.
    std::string nombre = carpetaTablas;
    if (tipo == TipoFicheroTabla::Principal) nombre += "TABLAF";
    else if (tipo == TipoFicheroTabla::Extra) nombre += "TABLAE";
    const std::string cifras = EnteroATexto(numero);
    if (cifras.size() > 2) nombre += ".";
    return nombre + cifras;
}

std::string TextoTipoSeccion(int tipo)
{
    static const struct { int codigo; const char* texto; } tipos[] = {
        {1, "Doble T Laminada"}, {2, "Doble T Soldada"}, {3, "Sección Hueca Laminada"},
        {4, "Sección Hueca Conformada"}, {5, "Sección en cajón soldada"}, {6, "Sección U"},
        {7, "Sección ángulo"}, {8, "Sección circular"}, {9, "Sección Rectangular Maciza"},
        {10, "Sección en T"}, {11, "Sección [ ] en cajón"}, {99, "Otras secciones"},
    };
    for (const auto& t : tipos)
        if (t.codigo == tipo) return t.texto;
    // An unknown code gives an empty text.
    return {};
}

// ---------------------------------------------------------------- TTablaPerfil

TTablaPerfil::TTablaPerfil(std::string carpetaTablas) : carpeta_(std::move(carpetaTablas)) {}

// Loads the table from its main file, replacing what the object held. A derived table's own file
// is one line that names a base table, and its sizes are then read from the base's file. Mode 1
// also reads the extra file; other modes leave that for later. Returns 0 only when the table's own
// file is absent or cannot be read; damaged values still give 1, with the reasons in Quejas.
int TTablaPerfil::Lee(int numero, int modo)
{
    Datos.Inicializa();
    Datos.NumeroTabla = numero;
    Quejas.clear();

    const std::string propio = NombreFicheroTabla(carpeta_, numero, TipoFicheroTabla::Principal);
    std::vector<std::string> lineas;
    if (!ExisteFichero(propio)) return 0;
    if (!LeeLineasFichero(propio, lineas)) {
        Quejas.push_back(Etiqueta(propio) + ": no se puede leer el fichero");
        return 0;
    }

    TParametros p;
    std::string descripcionDerivada;
    int fuente = numero;
    p.Separa(lineas.empty() ? std::string() : lineas[0].substr(0, LargoCabecera), ",");
    // The number of fields alone tells the two kinds apart: eight for a derived table, while Graba
    // writes three in the header of an ordinary one. TextoCampo keeps commas out of the texts, so
    // a description cannot change that count.
    if (p.Total() == 8) {
        Datos.Derivada = true;
        Datos.TablaBase = Trunca(RealCampo(p, 1));
        Datos.Giro = Trunca(RealCampo(p, 2));
        Datos.NumeroPiezas = Trunca(RealCampo(p, 3));
        Datos.DatoReal1 = RealCampo(p, 4);
        Datos.DatoReal2 = RealCampo(p, 5);
        Datos.Presillas = p.Parametro(6);
        Datos.Disposicion = p.Parametro(7);
        descripcionDerivada = p.Parametro(8);
        fuente = Datos.TablaBase;
    } else {
        // An ordinary table is its own base, made of one piece.
        Datos.TablaBase = numero;
        Datos.NumeroPiezas = 1;
    }

    // Sizes of the source table; positions beyond those read are cleared so
    // that the first zero area marks the end (the sort by area relies on it).
    for (int i = 0; i < MaximoPerfilesTabla; ++i) {
        NombrePerfil[static_cast<size_t>(i)].clear();
        for (auto& v : Valores) v[static_cast<size_t>(i)] = 0;
    }
    NumeroPerfiles = 0;

    const std::string principal = NombreFicheroTabla(carpeta_, fuente, TipoFicheroTabla::Principal);
    // An ordinary table goes on with the lines already read. If the base of a derived table cannot
    // be read, the table ends up with no sizes, but Lee still returns 1 with the data of the
    // derived header.
    if (fuente != numero && !LeeLineasFichero(principal, lineas)) lineas.clear();
    const std::string etiqueta = Etiqueta(principal);
    if (!lineas.empty()) {
        p.Separa(lineas[0].substr(0, LargoCabecera), ",");
        std::string d = p.Parametro(1);
        std::replace(d.begin(), d.end(), '"', ' ');
        Datos.Descripcion = Recorta(d);
        Datos.Grupo = Trunca(RealCampo(p, 3));
    }
    // Must come after the source header is read, since that has just put the base's description
    // here. The group still comes from the base.
    if (!descripcionDerivada.empty()) Datos.Descripcion = descripcionDerivada;

    const std::string nombreFichero = plataforma::DeUtf8(principal);  // for a refusal
    int n = 0;
    for (size_t k = 1; k < lineas.size(); ++k) {
        const std::string linea = lineas[k].substr(0, LargoLinea);
        if (Recorta(linea).empty()) continue;
        p.Separa(linea, ",");
        const std::string nombre = p.Parametro(1);
        // Padding repeats the last line: a name equal to the one before ends
        // the sizes, as the calculation engine reads them. (An equal area is
        // no sign of padding: it would drop a size and shift every extra line.)
        if (n > 0 && nombre == NombrePerfil[static_cast<size_t>(n - 1)]) break;
        // Tested after the repeated name, so a table that is exactly full and then padded ends
        // quietly; only one more distinct size brings the notice.
        if (n == MaximoPerfilesTabla) {
            plataforma::Notificacion().Muestra(
                "", "Tabla " + EnteroATexto(numero) + " con demasiados elementos. Revísela",
                plataforma::TipoMensaje::Informacion);
            break;
        }
        // An empty table is its header line repeated: one size named after it.
        const bool cabeceraRepetida = linea == lineas[0];
        // A full line holds the name plus NumeroValoresPerfil values. The repeated header of an
        // empty table is naturally shorter, so it is not reported.
        if (!cabeceraRepetida && p.Total() < 1 + NumeroValoresPerfil)
            Quejas.push_back(Ubicacion(etiqueta, k + 1) + "faltan valores del perfil " + nombre);
        NombrePerfil[static_cast<size_t>(n)] = nombre;
        const std::span<const kse::Regla> columnas = kse::ColumnasTablaPerfiles();
        // The size is named by its zero-based position and its name, so the first size of a table
        // might read "0 (IPE 80)".
        const std::string tamano = EnteroATexto(n) + " (" + SinComillas(nombre) + ")";
        for (int v = 0; v < NumeroValoresPerfil; ++v) {
            // Each value within its column's rule, refused in the engine's words; never taken.
            const std::string motivo =
                cabeceraRepetida || v + 2 > p.Total() || static_cast<size_t>(v) >= columnas.size()
                    ? std::string()
                    : kse::ValorTablaNoValido(nombreFichero, k + 1, tamano, v + 2, columnas[static_cast<size_t>(v)],
                                              p.Parametro(v + 2));
            if (!motivo.empty()) Quejas.push_back(motivo);
            // Fields count from 1 and the first is the name, so value v is field v + 2: value 0
            // comes from field 2. A value refused by its rule is stored as 0 and the reading goes
            // on, which lets one pass gather all the complaints of the file.
            Valores[static_cast<size_t>(v)][static_cast<size_t>(n)] = motivo.empty() ? RealCampo(p, v + 2) : 0.0f;
        }
        ++n;
    }
    NumeroPerfiles = n;

    if (modo == 1) {
        Completa = true;
        // Needs NumeroPerfiles already set, because LeeExtra stops at that count. It is given the
        // source number, so a derived table takes the section type, classes and dimensions of its
        // base.
        LeeExtra(fuente);
    }
    return 1;
}

// Reads everything again from disk, so unsaved changes in this object are lost. The complaints of
// both files are joined into a single notice, and the result tells only whether the main file
// could be read, not whether it was undamaged.
bool TTablaPerfil::LeeCompleta(int numero)
{
    const bool leida = Lee(numero, 1) != 0;
    if (!Quejas.empty()) {
        std::string texto = "La tabla de perfiles " + EnteroATexto(numero) + " está dañada:";
        for (const std::string& q : Quejas) texto += "\n" + q;
        plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Aviso);
    }
    return leida;
}

void TTablaPerfil::LeeExtra(int fuente)
{
    const std::string ruta = NombreFicheroTabla(carpeta_, fuente, TipoFicheroTabla::Extra);
    // A table may do without an extra file: this is no complaint, and the section type, classes
    // and dimensions stay as Inicializa left them.
    if (!ExisteFichero(ruta)) return;
    std::vector<std::string> lineas;
    const std::string etiqueta = Etiqueta(ruta);
    if (!LeeLineasFichero(ruta, lineas)) {
        Quejas.push_back(etiqueta + ": no se puede leer el fichero");
        return;
    }
    TParametros p;
    if (!lineas.empty()) {
        p.Separa(lineas[0], ",");
        Datos.TipoSeccion = Trunca(RealCampo(p, 1));
    }
    const std::string nombreFichero = plataforma::DeUtf8(ruta);  // for a refusal
    for (size_t k = 1; k < lineas.size(); ++k) {
        // Extra lines carry no name and are matched by position: line k describes size k - 1.
        // Lines past the last size are padding and are not read.
        const int s = static_cast<int>(k) - 1;
        if (s >= NumeroPerfiles) break;
        // An empty table's extra file is its first line repeated.
        if (lineas[k] == lineas[0]) break;
        p.Separa(lineas[k].substr(0, LargoLinea), ",");
        if (p.Total() < 18) Quejas.push_back(Ubicacion(etiqueta, k + 1) + "faltan valores del perfil " + NombrePerfil[static_cast<size_t>(s)]);
        const std::span<const kse::Regla> columnas = kse::ColumnasTablaExtra();
        const std::string tamano = EnteroATexto(s);
        for (int c = 0; c < 18; ++c) {
            const std::string motivo =
                c + 1 > p.Total() || static_cast<size_t>(c) >= columnas.size()
                    ? std::string()
                    : kse::ValorTablaNoValido(nombreFichero, k + 1, tamano, c + 1, columnas[static_cast<size_t>(c)],
                                              p.Parametro(c + 1));
            if (!motivo.empty()) Quejas.push_back(motivo);
            const float v = motivo.empty() ? RealCampo(p, c + 1) : 0.0f;
            const size_t i = static_cast<size_t>(s);
            // OrdenExtra sends each field to its place. Field 1 goes to index 0, field 9 to the
            // compression class, and field 12 to index 2. Index 14 is not in the list, so that
            // dimension is neither read here nor written by Graba.
            switch (OrdenExtra[c]) {
            case -1: Datos.ClaseCompresion[i] = Trunca(v); break;
            case -2: Datos.ClaseFlexionZ[i] = Trunca(v); break;
            case -3: Datos.ClaseFlexionY[i] = Trunca(v); break;
            default: Datos.Dimensiones[static_cast<size_t>(OrdenExtra[c])][i] = v;
            }
        }
    }
}

bool TTablaPerfil::Graba(int numero) const
{
    const std::string principal = NombreFicheroTabla(carpeta_, numero, TipoFicheroTabla::Principal);
    std::vector<std::string> lineas;
    // A derived table is saved as its single header line of eight fields, in the order Lee takes
    // them, without padding or an extra file, since its sizes belong to the base.
    if (Datos.Derivada) {
        lineas.push_back(RealATexto(static_cast<float>(Datos.TablaBase)) + "," +
                         RealATexto(static_cast<float>(Datos.Giro)) + "," +
                         RealATexto(static_cast<float>(Datos.NumeroPiezas)) + "," + RealATexto(Datos.DatoReal1) +
                         "," + RealATexto(Datos.DatoReal2) + "," + Entrecomillado(Datos.Presillas) + "," +
                         Entrecomillado(Datos.Disposicion) + "," + Entrecomillado(Datos.Descripcion));
        return GrabaLineasFichero(principal, lineas);
    }

    const int n = std::clamp(NumeroPerfiles, 0, MaximoPerfilesTabla);
    // Three fields, so that Lee recognises an ordinary table; it takes the description from the
    // first and the group from the third.
    lineas.push_back(Entrecomillado(Datos.Descripcion) + "," + Entrecomillado(Datos.Presillas) + "," +
                     EnteroATexto(Datos.Grupo));
    for (int s = 0; s < n; ++s) {
        std::string l = Entrecomillado(NombrePerfil[static_cast<size_t>(s)]);
        for (int v = 0; v < NumeroValoresPerfil; ++v)
            l += "," + RealATexto(Valores[static_cast<size_t>(v)][static_cast<size_t>(s)]);
        lineas.push_back(std::move(l));
    }
    // The repeated last line is what Lee takes as the end of the sizes. With no sizes the header
    // itself is repeated, which Lee also recognises.
    Rellena(lineas);
    if (!GrabaLineasFichero(principal, lineas)) return false;

    // The extra file opens with the section type alone and then has one line per size in the same
    // order as the main file, because LeeExtra matches them by position. It is written second, so
    // a false result can come after the main file has already been replaced.
    std::vector<std::string> extra{EnteroATexto(Datos.TipoSeccion)};
    for (int s = 0; s < n; ++s) {
        const size_t i = static_cast<size_t>(s);
        std::string l;
        for (int c = 0; c < 18; ++c) {
            float v = 0;
            // The inverse of the switch in LeeExtra, driven by the same OrdenExtra; a change to
            // one must be made in the other or saved tables will read back with their values
            // moved.
            switch (OrdenExtra[c]) {
            case -1: v = static_cast<float>(Datos.ClaseCompresion[i]); break;
            case -2: v = static_cast<float>(Datos.ClaseFlexionZ[i]); break;
            case -3: v = static_cast<float>(Datos.ClaseFlexionY[i]); break;
            default: v = Datos.Dimensiones[static_cast<size_t>(OrdenExtra[c])][i];
            }
            if (c > 0) l += ",";
            l += RealATexto(v);
        }
        extra.push_back(std::move(l));
    }
    Rellena(extra);
    return GrabaLineasFichero(NombreFicheroTabla(carpeta_, numero, TipoFicheroTabla::Extra), extra);
}

int TTablaPerfil::Borra(int numero) const
{
    bool bien = true;
    for (TipoFicheroTabla t : {TipoFicheroTabla::Principal, TipoFicheroTabla::Extra}) {
        std::error_code ec;
        // Removing a file that is not there sets no error, so a table without an extra file still
        // counts as deleted. Both files are tried even when the first fails.
        fs::remove(RutaSistema(NombreFicheroTabla(carpeta_, numero, t)), ec);
        if (ec) bien = false;
    }
    return bien ? 1 : 0;
}

// Swaps everything stored per size, so name, values, classes and dimensions stay together. An
// array added per size must be swapped here too, or sorting would leave its values with the wrong
// sizes. The positions are not checked and must lie within MaximoPerfilesTabla.
void TTablaPerfil::IntercambiaPerfiles(int a, int b)
{
    const size_t i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    std::swap(NombrePerfil[i], NombrePerfil[j]);
    for (auto& v : Valores) std::swap(v[i], v[j]);
    std::swap(Datos.ClaseCompresion[i], Datos.ClaseCompresion[j]);
    std::swap(Datos.ClaseFlexionZ[i], Datos.ClaseFlexionZ[j]);
    std::swap(Datos.ClaseFlexionY[i], Datos.ClaseFlexionY[j]);
    for (auto& d : Datos.Dimensiones) std::swap(d[i], d[j]);
}

void TTablaPerfil::OrdenaPorArea()
{
    const auto& area = Valores[vpArea];
    int fin = -1;
    // Finds the last size before the first zero area. Areas 30, 10, 20, 0 give fin = 2; a zero in
    // the first place gives -1, and there is nothing to sort.
    for (int i = 0; i < MaximoPerfilesTabla; ++i)
        if (area[static_cast<size_t>(i)] == 0) {
            fin = i - 1;
            break;
        }
    if (fin < 0) return;
    // Exchange sort into ascending area: 30, 10, 20 becomes 10, 30, 20 and then 10, 20, 30. It
    // moves the sizes only in memory; the files change when Graba is called.
    for (int j = 0; j <= fin; ++j)
        for (int k = j + 1; k <= fin; ++k)
            if (area[static_cast<size_t>(k)] < area[static_cast<size_t>(j)]) IntercambiaPerfiles(j, k);
}

// ---------------------------------------------------------------- TTodasLasTablas

TTodasLasTablas::TTodasLasTablas(std::string carpetaTablas) : carpeta_(std::move(carpetaTablas))
{
    BuscaTablas();
}

// Rebuilds the set from the folder: collects numbers from the file names, sorts them, drops
// repeats and reads each table in mode 0. The extra files wait until TablaPorNumero asks for a
// table, and all complaints go into one notice. A folder that cannot be opened gives an empty set.
int TTodasLasTablas::BuscaTablas()
{
    Vacia();
    Quejas.clear();
    std::vector<int> numeros;
    std::error_code ec;
    const std::string carpeta = Recorta(carpeta_);
    for (fs::directory_iterator it(RutaSistema(carpeta.empty() ? std::string(".") : carpeta), ec), fin;
         !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string nombre = it->path().filename().string();
        if (nombre.empty() || nombre[0] == '.' || !EmpiezaSinCaso(nombre, "TABLAF")) continue;
        const size_t punto = nombre.find('.');
        // With a point in the name the number is what follows it, otherwise what follows the six
        // letters: TABLAF.105 gives 105 and TABLAF12 gives 12. TABLAF12.BAK gives 0 and is passed
        // over.
        const int numero = LeeEnteroInicial(punto != std::string::npos ? nombre.substr(punto + 1) : nombre.substr(6));
        if (numero > 0) numeros.push_back(numero);
    }
    std::sort(numeros.begin(), numeros.end());
    // Two names can give the same number, such as TABLAF12 and TABLAF.12; the set holds each
    // number once.
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    for (int numero : numeros) {
        auto t = std::make_unique<TTablaPerfil>(carpeta);
        // A file whose name gives a number but is not that table's file
        // (TABLAF105 for table 105) holds no table of the set.
        if (t->Lee(numero, 0) == 0) continue;
        Quejas.insert(Quejas.end(), t->Quejas.begin(), t->Quejas.end());
        Lista.push_back(std::move(t));
    }
    if (!Quejas.empty()) {
        std::string texto = "Hay tablas de perfiles dañadas; se han leído hasta donde es posible:";
        for (const std::string& q : Quejas) texto += "\n" + q;
        plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Aviso);
    }
    return TotalTablas();
}

TTablaPerfil* TTodasLasTablas::TablaPorNumero(int numero)
{
    for (auto& t : Lista)
        if (t->Datos.NumeroTabla == numero) {
            // The first request for a table reads it again with its extra file. Later ones return
            // it as it stands, because Completa is then set.
            if (!t->Completa) {
                t->LeeCompleta(numero);
                Quejas.insert(Quejas.end(), t->Quejas.begin(), t->Quejas.end());
            }
            return t.get();
        }
    return nullptr;
}

TTablaPerfil* TTodasLasTablas::Tabla(int i)
{
    if (i < 0 || i >= TotalTablas()) return nullptr;
    return Lista[static_cast<size_t>(i)].get();
}

TTablaPerfil* TTodasLasTablas::TablaNueva(int numero)
{
    if (TTablaPerfil* t = TablaPorNumero(numero)) return t;
    auto t = std::make_unique<TTablaPerfil>(Recorta(carpeta_));
    t->Datos.NumeroTabla = numero;
    Lista.push_back(std::move(t));
    // The list holds pointers to the tables, so the address returned is not disturbed when later
    // additions make the list grow. Nothing is written to disk here.
    return Lista.back().get();
}

// Returns the table in whatever state it is, without reading its extra file as TablaPorNumero
// would. That is enough for the depth and width below, which come from the main file and are
// loaded in mode 0.
const TTablaPerfil* TTodasLasTablas::Completada(int numero) const
{
    for (const auto& t : Lista)
        if (t->Datos.NumeroTabla == numero) return t.get();
    return nullptr;
}

bool TTodasLasTablas::ExisteTabla(int tipo) const { return Completada(tipo) != nullptr; }

std::optional<float> TTodasLasTablas::CantoPerfil(int tipo, int tamano) const
{
    const TTablaPerfil* t = Completada(tipo);
    // An unknown table or a size outside it gives no value, which callers can tell apart from a
    // stored 0.
    if (!t || tamano < 0 || tamano >= t->NumeroPerfiles) return std::nullopt;
    return t->Valor(vpCanto, tamano);
}

std::optional<float> TTodasLasTablas::AnchoPerfil(int tipo, int tamano) const
{
    const TTablaPerfil* t = Completada(tipo);
    if (!t || tamano < 0 || tamano >= t->NumeroPerfiles) return std::nullopt;
    return t->Valor(vpAncho, tamano);
}

// ---------------------------------------------------------------- seeding

int SiembraCarpetaTablas(const std::string& carpetaInstalada, const std::string& carpetaUsuario)
{
    // Returns the number of files copied, or -1 on the first failure. Files copied before a
    // failure stay in place, and a later call skips them and goes on with the rest.
    std::error_code ec;
    const fs::path destino = RutaSistema(carpetaUsuario);
    fs::create_directories(destino, ec);
    if (ec || !fs::is_directory(destino, ec)) return -1;
    int copiados = 0;
    for (fs::directory_iterator it(RutaSistema(carpetaInstalada), ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string nombre = it->path().filename().string();
        // Section tables, and the runway girders' web buckling tables (TENSIO0).
        const bool esTabla =
            EmpiezaSinCaso(nombre, "TABLAF") || EmpiezaSinCaso(nombre, "TABLAE") || EmpiezaSinCaso(nombre, "TENSIO");
        bool esDato = false;
        for (const char* dato : {"MATERIAL.DAT", "TRAZEL2.CFG", "TRAZEL3.CFG", "BRISVAN.CFG"})
            esDato = esDato || plataforma::IgualSinCaso(nombre, dato);
        if (!esTabla && !esDato) continue;
        const fs::path final = destino / it->path().filename();
        // A file already in the user's folder is kept, so seeding again does not overwrite edited
        // tables.
        if (fs::exists(final, e2)) continue;
        // Copied under a temporary name and renamed, so that a failed copy
        // never leaves a half table that would be taken for the real one.
        const fs::path temporal = destino / (it->path().filename().string() + ".~siembra");
        // A temporary file left by an interrupted run is overwritten. BuscaTablas does not load
        // one as a table: TABLAF12.~siembra gives no number, and TABLAF.105.~siembra gives 105,
        // whose own file is the one looked for.
        fs::copy_file(it->path(), temporal, fs::copy_options::overwrite_existing, e2);
        // The copy can inherit read-only permissions from the installed file, so the owner's
        // rights are added for the tables to be saved later. Each step runs only if e2 is still
        // clear from the one before.
        if (!e2)
            fs::permissions(temporal, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, e2);
        if (!e2) fs::rename(temporal, final, e2);
        if (e2) {
            fs::remove(temporal, e2);
            return -1;
        }
        ++copiados;
    }
    return ec ? -1 : copiados;
}

// ---------------------------------------------------------------- small routines

void MueveNudo(TNudo& nudo, bool relativo, double x, double y, double z, double xr, double yr, double zr)
{
    if (relativo) {
        // Moves the node by the difference between the point and its reference: with X = 2, x = 5
        // and xr = 3 the node ends at X = 4. The absolute form ignores the reference.
        nudo.X += x - xr;
        nudo.Y += y - yr;
        nudo.Z += z - zr;
    } else {
        nudo.X = x;
        nudo.Y = y;
        nudo.Z = z;
    }
}

int SeleccionaCodigoEnCombo(const std::vector<std::string>& elementos, int codigo)
{
    for (size_t i = 0; i < elementos.size(); ++i) {
        const std::string& e = elementos[i];
        const size_t tab = e.find('\t');
        // The code is read after the first tab, or from the start of an entry without one, so
        // "Acero\t12" has code 12. The first match wins. An entry with no digits there reads as 0.
        if (LeeEnteroInicial(tab == std::string::npos ? e : e.substr(tab + 1)) == codigo) return static_cast<int>(i);
    }
    return -1;
}
