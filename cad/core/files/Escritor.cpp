// The drawing file writer: the header, the four tables, the block definitions
// and every entity's records, built as one text in memory and put in place of
// the file only when whole.
#include "cad/core/files/Ficheros.h"

#include "platform/base/FicheroTemporal.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_set>
#include <vector>

namespace cad {

namespace fs = std::filesystem;

// ---- Values -------------------------------------------------------------------

std::string TextoFijo(double x) {
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? std::string(b, r.ptr) : std::string("0.000000");
}

std::string TextoExacto(double x) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

std::string TextoExacto32(float x) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

std::string TextoCalculado(double x) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 12);
    return std::string(b, r.ptr);
}

namespace {

// One group: its code line as the format writes it, then the value line.
void G(std::string& s, const char* codigo, std::string_view valor) {
    s += codigo;
    s += "\r\n";
    s += valor;
    s += "\r\n";
}

// A value that must stay on its own line: line breaks inside become blanks.
std::string UnaLinea(std::string t) {
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return t;
}

// Every handle of a file once. The drawing's own handles are written as they
// stand; a record whose handle is 0 or already written in this file (the end
// vertex of an open polyline, a segment copied with its polyline) gets the
// next one above every handle the drawing gave. The drawing is not changed:
// saving twice gives the same bytes.
class HandlesDelFichero {
public:
    explicit HandlesDelFichero(int ultimoDado) : ultimo_(ultimoDado) {}
    int Unico(int h) {
        if (h > 0 && h <= ultimo_ && escritos_.insert(h).second) return h;
        while (!escritos_.insert(++ultimo_).second) {
        }
        return ultimo_;
    }
    // The last handle in the file: $HANDSEED is the one after it.
    int Ultimo() const { return ultimo_; }

private:
    int ultimo_;
    std::unordered_set<int> escritos_;
};

// The file being written (TextoDibujo); without one, handles go as they stand.
HandlesDelFichero* handlesFichero = nullptr;

int HandleEscrito(int h) { return handlesFichero ? handlesFichero->Unico(h) : h; }

// The records every entity opens with: type, handle and layer.
void Abre(std::string& s, const BASE_ENTIDAD& e, const char* tipo) {
    G(s, "  0", tipo);
    G(s, "  5", FormatoX(HandleEscrito(e.Handle)));
    G(s, "  8", CAPAS().DaNombre(e.Capa));
}

// QXF only: the phase, its duration and the phase duration.
void Fases(std::string& s, const BASE_ENTIDAD& e, int propio) {
    if (propio != 1) return;
    G(s, "510", " " + std::to_string(e.Fase));
    G(s, "514", " " + std::to_string(e.Duracion));
    G(s, "515", " " + std::to_string(e.DuracionFase));
}

void GrupoPunto(std::string& s, const char* x, const char* y, const PUNTO_PLANO& p) {
    G(s, x, TextoFijo(p.X));
    G(s, y, TextoFijo(p.Y));
}

struct TipoLineaDXF {
    const char* nombre;
    const char* descripcion;
    const char* longitud;
    std::vector<const char*> elementos;
};

// The fixed linetype table every file carries.
const std::vector<TipoLineaDXF>& TiposLinea() {
    static const std::vector<TipoLineaDXF> t = {
        {"CONTINUOUS", "Solid Line", "0.0", {}},
        {"MORSE_G", "__ __ . __ __ . __ __ . __ __ . __ __ . __ __ .", "1.75", {"0.5", "-0.25", "0.5", "-0.25", "0.0", "-0.25"}},
        {"MORSE_G2", "__.__.__.__.__.__.__.__.__.__.__.__.__.__.__.__", "0.875", {"0.25", "-0.125", "0.25", "-0.125", "0.0", "-0.125"}},
        {"MORSE_2", "____  ____  .  ____  ____  .  ____  ____  .  __", "3.5", {"1.0", "-0.5", "1.0", "-0.5", "0.0", "-0.5"}},
        {"CENTRO", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____ ", "2.0", {"1.25", "-0.25", "0.25", "-0.25"}},
        {"CENTRO2", "___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _", "1.125", {"0.75", "-0.125", "0.125", "-0.125"}},
        {"CENTROX2", "________  __  ________  __  ________  __  _____", "4.0", {"2.5", "-0.5", "0.5", "-0.5"}},
        {"TRAZO_Y_PUNTO", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "1.0", {"0.5", "-0.25", "0.0", "-0.25"}},
        {"TRAZO_Y_PUNTO2", "_._._._._._._._._._._._._._._._._._._._._._._._", "0.5", {"0.25", "-0.125", "0.0", "-0.125"}},
        {"TRAZO_Y_PUNTOX2", "____  .  ____  .  ____  .  ____  .  ____  .  __", "2.0", {"1.0", "-0.5", "0.0", "-0.5"}},
        {"TRAZOS", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.75", {"0.5", "-0.25"}},
        {"TRAZOS2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "0.375", {"0.25", "-0.125"}},
        {"TRAZOSX2", "____  ____  ____  ____  ____  ____  ____  ____ ", "1.5", {"1.0", "-0.5"}},
        {"MORSE_D", "____ . . ____ . . ____ . . ____ . . ____ . . __", "1.25", {"0.5", "-0.25", "0.0", "-0.25", "0.0", "-0.25"}},
        {"MORSE_D2", "__..__..__..__..__..__..__..__..__..__..__..__.", "0.625", {"0.25", "-0.125", "0.0", "-0.125", "0.0", "-0.125"}},
        {"MORSE_DX2", "________  .  .  ________  .  .  ________  .  . ", "2.5", {"1.0", "-0.5", "0.0", "-0.5", "0.0", "-0.5"}},
        {"PUNTOS", ". . . . . . . . . . . . . . . . . . . . . . . .", "0.25", {"0.0", "-0.25"}},
        {"PUNTOS2", "...............................................", "0.125", {"0.0", "-0.125"}},
        {"PUNTOSX2", ".  .  .  .  .  .  .  .  .  .  .  .  .  .  .  . ", "0.5", {"0.0", "-0.5"}},
        {"RAYITAS", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.375", {"0.25", "-0.125"}},
        {"RAYITAS2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "0.1875", {"0.125", "-0.0625"}},
        {"RAYITASX2", "____ ____ ____ ____ ____ ____ ____ ____ ____ __", "0.75", {"0.5", "-0.25"}},
        {"VALS", "______  __  __  ______  __  __  ______  __  __ ", "2.5", {"1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"}},
        {"VALS2", "___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _", "1.25", {"0.625", "-0.125", "0.125", "-0.125", "0.125", "-0.125"}},
        {"VALSX2", "____________    ____    ____    ____________   ", "5.0", {"2.5", "-0.5", "0.5", "-0.5", "0.5", "-0.5"}},
    };
    return t;
}

std::string Derecha(int valor, int ancho) {
    std::string t = std::to_string(valor);
    return t.size() < static_cast<size_t>(ancho) ? std::string(static_cast<size_t>(ancho) - t.size(), ' ') + t : t;
}

const char* NombreTipoLinea(int codigo) { return codigo == 2 ? "TRAZOS" : codigo == 3 ? "TRAZO_Y_PUNTO" : "CONTINUOUS"; }

void Cabecera(std::string& s, const DIBUJO& d) {
    G(s, "  0", "SECTION");
    G(s, "  2", "HEADER");
    G(s, "  9", "$ACADVER");
    G(s, "  1", "AC1009");
    G(s, "  9", "$INSBASE");
    G(s, " 10", "0.0");
    G(s, " 20", "0.0");
    G(s, " 30", "0.0");
    G(s, "  9", "$EXTMIN");
    G(s, " 10", TextoExacto32(d.VentanaMundo.XMIN));
    G(s, " 20", TextoExacto32(d.VentanaMundo.YMIN));
    G(s, "  9", "$EXTMAX");
    G(s, " 10", TextoExacto32(d.VentanaMundo.XMAX));
    G(s, " 20", TextoExacto32(d.VentanaMundo.YMAX));
    G(s, "  9", "$PDMODE");
    G(s, " 70", FormatoG(d.EstiloPunto));
    G(s, "  9", "$PDSIZE");
    G(s, " 40", FormatoG(d.MedidaPunto));
    G(s, "    9", "$OSMODE");
    G(s, "   70", std::to_string(d.MODO_REFERENCIA));
    G(s, "    9", "$TEXTSIZE");
    G(s, "   40", TextoExacto32(d.ALTURA_TEXTO));
    // The format's seed is the next free handle, above every handle in the file.
    G(s, "  9", "$HANDSEED");
    G(s, "  5", FormatoX(d.CONTADOR_HANDLES + 1));
    G(s, "  9", "$PDMODEIMPRESORA");
    G(s, " 70", FormatoG(d.MODO_PUNTO_IMPRESORA));
    G(s, "  9", "$PDSIZEIMPRESORA");
    G(s, " 40", FormatoG(d.TAMANO_PUNTO_IMPRESORA));
    G(s, "  9", "$TAMANODASH");
    G(s, " 40", std::to_string(d.TamanoTrazo));
    G(s, "  0", "ENDSEC");
}

void Tablas(std::string& s, const DIBUJO& d, int propio) {
    G(s, "  0", "SECTION");
    G(s, "  2", "TABLES");
    G(s, "  0", "TABLE");
    G(s, "  2", "LTYPE");
    G(s, " 70", "    25");
    for (const auto& t : TiposLinea()) {
        G(s, "  0", "LTYPE");
        G(s, "  2", t.nombre);
        G(s, " 70", "    64");
        G(s, "  3", t.descripcion);
        G(s, " 72", "    65");
        G(s, " 73", Derecha(static_cast<int>(t.elementos.size()), 6));
        G(s, " 40", t.longitud);
        for (const char* e : t.elementos) G(s, " 49", e);
    }
    G(s, "  0", "ENDTAB");

    const TCAPAS& capas = d.CAPAS;
    G(s, "  0", "TABLE");
    G(s, "  2", "LAYER");
    G(s, " 70", FormatoG(capas.NumeroCapas()));
    for (int i = 0; i < capas.NumeroCapas(); ++i) {
        // DXF knows colours by index; QXF keeps the RGB value. Off is negative.
        const int color = propio == 1 ? capas.DaColor(i) : IndiceDeColor(static_cast<std::uint32_t>(capas.DaColor(i)));
        G(s, "  0", "LAYER");
        G(s, "  2", capas.DaNombre(i));
        G(s, " 70", "    64");
        G(s, " 62", std::to_string(capas.EstaApagada(i) ? -color : color));
        G(s, "  6", NombreTipoLinea(capas.DaTipoLinea(i)));
        if (propio == 1) {
            G(s, "511", std::to_string(capas.DaGrosor(i)));
            G(s, "512", std::to_string(capas.DaGrosorImpresion(i)));
        }
    }
    G(s, "  0", "ENDTAB");

    const TESTILOS& estilos = d.ESTILOS;
    G(s, "  0", "TABLE");
    G(s, "  2", "STYLE");
    G(s, " 70", FormatoG(estilos.NumeroEstilos()));
    for (int i = 0; i < estilos.NumeroEstilos(); ++i) {
        G(s, "  0", "STYLE");
        G(s, "  2", estilos.DaNombre(i));
        G(s, " 70", "     0");
        G(s, " 40", "0.0");
        G(s, " 41", "1.0");
        G(s, " 50", "0.0");
        G(s, " 71", "     0");
        G(s, " 42", "3.5");
        G(s, "  3", i == 1 ? std::string("txt") : estilos.DaFuente(i));
        G(s, "  4", "");
    }
    G(s, "  0", "ENDTAB");

    // QXF keeps its own view groups (centre x, centre y, half height, half
    // width); DXF gets the standard view, which other programs read.
    const TVISTAS& vistas = d.VISTAS;
    G(s, "  0", "TABLE");
    G(s, "  2", "VIEW");
    G(s, " 70", FormatoG(vistas.NumeroVistas()));
    for (int i = 0; i < vistas.NumeroVistas(); ++i) {
        const VISTA_BASICA& v = *vistas.DaVista(i);
        G(s, "  0", "VIEW");
        G(s, "  2", v.Nombre);
        if (propio == 1) {
            G(s, "  70", "0");
            G(s, "  10", TextoExacto32(v.CentroX));
            G(s, "  11", TextoExacto32(v.CentroY));
            G(s, "  40", TextoExacto32(v.MitadAlto));
            G(s, "  41", TextoExacto32(v.MitadAncho));
        } else {
            G(s, " 70", "0");
            G(s, " 40", TextoExacto(2.0 * v.MitadAlto));
            G(s, " 10", TextoExacto32(v.CentroX));
            G(s, " 20", TextoExacto32(v.CentroY));
            G(s, " 41", TextoExacto(2.0 * v.MitadAncho));
            G(s, " 11", "0.0");
            G(s, " 21", "0.0");
            G(s, " 31", "1.0");
            G(s, " 12", "0.0");
            G(s, " 22", "0.0");
            G(s, " 32", "0.0");
        }
    }
    G(s, "  0", "ENDTAB");
    G(s, "  0", "ENDSEC");
}

}  // namespace

void GRABA_CABECERA_DXF(int formatoPropio, std::string& salida, DIBUJO& d) {
    Cabecera(salida, d);
    Tablas(salida, d, formatoPropio);
    G(salida, "  0", "SECTION");
    G(salida, "  2", "BLOCKS");
    for (int i = 0; i < d.BLOQUES.NumeroBloques(); ++i) {
        G(salida, "  0", "BLOCK");
        G(salida, "  8", "0");
        G(salida, "  2", d.BLOQUES.DaNombre(i));
        G(salida, " 70", "    64");
        G(salida, " 10", TextoExacto(d.BLOQUES.DaPuntoBase(i).X));
        G(salida, " 20", TextoExacto(d.BLOQUES.DaPuntoBase(i).Y));
        // Only live members: a deleted one would come back from the file.
        for (int k : d.MiembrosBloque(i))
            if (BASE_ENTIDAD* e = d[k]; e && e->Viva == 1) e->GRABA_DXF(formatoPropio, salida);
        G(salida, "  0", "ENDBLK");
        G(salida, "  8", "0");
    }
    G(salida, "  0", "ENDSEC");
}

std::string TextoDibujo(int formatoPropio) {
    // Entities find their layer and block names through the current drawing.
    DIBUJO& d = DibujoActual();
    std::string s;
    s.reserve(static_cast<size_t>(d.NUMERO_ENTIDADES()) * 120 + 8192);
    HandlesDelFichero handles(std::max(d.CONTADOR_HANDLES, 0));
    struct Activo {
        explicit Activo(HandlesDelFichero& h) { handlesFichero = &h; }
        ~Activo() { handlesFichero = nullptr; }
    } activo(handles);
    GRABA_CABECERA_DXF(formatoPropio, s, d);
    G(s, "  0", "SECTION");
    G(s, "  2", "ENTITIES");
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD* e = d[i];
        if (e->Viva == 1 && e->Bloque == ESPACIO_MODELO) e->GRABA_DXF(formatoPropio, s);
    }
    G(s, " 0", "ENDSEC");
    G(s, " 0", "EOF");
    // Handles given while writing move the seed written in the header.
    if (handles.Ultimo() > d.CONTADOR_HANDLES) {
        const std::string semilla = "$HANDSEED\r\n  5\r\n";
        const size_t p = s.find(semilla);
        const size_t valor = p + semilla.size(), fin = s.find("\r\n", valor);
        if (p != std::string::npos && fin != std::string::npos)
            s.replace(valor, fin - valor, FormatoX(handles.Ultimo() + 1));
    }
    return s;
}

std::string NombreGrabacion(const std::string& nombre) {
    const fs::path p(nombre);
    return p.filename().string().find('.') == std::string::npos ? nombre + ".QXF" : nombre;
}

bool EsNombreQXF(const std::string& nombre) {
    return plataforma::AMayusculas(fs::path(nombre).filename().string()).find(".QXF") != std::string::npos;
}

bool GrabaFicheroPorPartes(const std::string& fichero, const std::function<bool(const EscritorPartes&)>& produce,
                           int* error) {
    int fallo = EISDIR;
    bool detenido = false;  // the producer stopped: no system error to report
    if (!fs::path(fichero).filename().empty()) {
        fallo = plataforma::GrabaSeguro(fichero, [&](int fd) {
            // Parts are small: they reach the system in blocks.
            constexpr size_t kBloque = 65536;
            std::string pendiente;
            int escritura = 0;
            const auto vacia = [&] {
                escritura = plataforma::EscribeTodo(fd, pendiente);
                pendiente.clear();
                return escritura == 0;
            };
            const bool entero = produce([&](std::string_view parte) {
                pendiente.append(parte);
                return pendiente.size() < kBloque || vacia();
            }) && vacia();
            detenido = !entero && escritura == 0;
            return entero ? 0 : detenido ? EIO : escritura;
        });
    }
    if (error) *error = detenido ? 0 : fallo;
    return fallo == 0;
}

bool GrabaFicheroEntero(const std::string& fichero, const std::string& bytes, int* error) {
    return GrabaFicheroPorPartes(fichero, [&](const EscritorPartes& escribe) { return escribe(bytes); }, error);
}

std::string MotivoFalloEscritura(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "no hay permiso para escribir en su carpeta";
        case EROFS: return "su carpeta es de solo lectura";
        case ENOENT:
        case ENOTDIR: return "su carpeta no existe";
        case ENOSPC:
        case EDQUOT: return "no queda espacio en el disco";
        case EISDIR: return "hay una carpeta con ese nombre";
        case ENAMETOOLONG: return "el nombre es demasiado largo";
        case 0: return "no se pudo escribir";
        default: return "error del sistema " + std::to_string(error);
    }
}

int SALVA_DIBUJO(const std::string& nombre) {
    const std::string fichero = NombreGrabacion(nombre);
    int error = 0;
    if (!GrabaFicheroEntero(fichero, TextoDibujo(EsNombreQXF(fichero) ? 1 : 0), &error)) {
        plataforma::Notificacion().Muestra(TITULO_QUILLAR,
                                           "El fichero " + fichero + " no pudo guardarse: " + MotivoFalloEscritura(error),
                                           plataforma::TipoMensaje::Aviso);
        return 0;
    }
    return 1;
}

// ---- The entities' records ----------------------------------------------------------

// Degenerate entities are left out as they will be read back: a length or a
// radius that rounds to nothing in the file's six decimals is nothing, or a
// second save would differ from the first.
bool NuloEscrito(double v) { return !(v > 0.0) || TextoFijo(v) == TextoFijo(0.0); }
bool MismoPuntoEscrito(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    return TextoFijo(a.X) == TextoFijo(b.X) && TextoFijo(a.Y) == TextoFijo(b.Y);
}

// A height as written; one that rounds to nothing is 0 and is not written,
// so that a second save gives the same bytes.
std::string CotaEscrita(double z) {
    const std::string t = TextoFijo(z);
    return t == TextoFijo(-0.0) ? TextoFijo(0.0) : t;
}

void LINEAD::GRABA_DXF(int propio, std::string& s) {
    // A line of a 3-D drawing keeps its heights, a vertical one included.
    const std::string z1 = CotaEscrita(Z1), z2 = CotaEscrita(Z2), cero = TextoFijo(0.0);
    const bool conZ = z1 != cero || z2 != cero;
    if (MismoPuntoEscrito(Punto1, Punto2) && z1 == z2) return;
    Abre(s, *this, "LINE");
    GrupoPunto(s, " 10", " 20", Punto1);
    if (conZ) G(s, " 30", z1);
    GrupoPunto(s, " 11", " 21", Punto2);
    if (conZ) G(s, " 31", z2);
    Fases(s, *this, propio);
}

void ARCOD::GRABA_DXF(int propio, std::string& s) {
    if (NuloEscrito(Radio) || TextoFijo(AnguloInicial) == TextoFijo(AnguloFinal)) return;
    float a = static_cast<float>(AnguloInicial), e = static_cast<float>(AnguloFinal);
    if (!Antihorario) std::swap(a, e);
    Abre(s, *this, "ARC");
    GrupoPunto(s, " 10", " 20", Centro);
    G(s, " 40", TextoFijo(Radio));
    G(s, " 50", TextoFijo(a));
    G(s, " 51", TextoFijo(e));
    Fases(s, *this, propio);
}

void CIRCULOD::GRABA_DXF(int propio, std::string& s) {
    if (NuloEscrito(Radio)) return;
    Abre(s, *this, "CIRCLE");
    GrupoPunto(s, " 10", " 20", Centro);
    G(s, " 40", TextoFijo(Radio));
    Fases(s, *this, propio);
}

void PUNTOD::GRABA_DXF(int propio, std::string& s) {
    Abre(s, *this, "POINT");
    GrupoPunto(s, " 10", " 20", Posicion);
    if (CotaEscrita(Z) != TextoFijo(0.0)) G(s, " 30", CotaEscrita(Z));
    Fases(s, *this, propio);
}

void SOLIDOD::GRABA_DXF(int propio, std::string& s) {
    if (MismoPuntoEscrito(Esquinas[0], Esquinas[1])) return;
    Abre(s, *this, "SOLID");
    // DXF crosses the last two corners of the outline.
    GrupoPunto(s, " 10", " 20", Esquinas[0]);
    GrupoPunto(s, " 11", " 21", Esquinas[1]);
    GrupoPunto(s, " 12", " 22", Esquinas[3]);
    GrupoPunto(s, " 13", " 23", Esquinas[2]);
    Fases(s, *this, propio);
}

void TEXTOD::GRABA_DXF(int propio, std::string& s) {
    if (NuloEscrito(Altura)) return;
    // The diameter sign goes back to the "%%c" it was read from.
    std::string mensaje;
    for (int c : Codigos()) {
        if (c == 258) mensaje += "%%c";
        else mensaje += c > 0 && c < 256 && c != '\r' && c != '\n' ? static_cast<char>(c) : (c == '\r' || c == '\n' ? ' ' : '?');
    }
    Abre(s, *this, "TEXT");
    GrupoPunto(s, " 10", " 20", Insercion);
    G(s, " 40", TextoFijo(Altura));
    G(s, " 50", TextoFijo(Angulo));
    G(s, "  1", mensaje);
    if (Estilo > 0 && Estilo < ESTILOS().NumeroEstilos()) G(s, "  7", ESTILOS().DaNombre(Estilo));
    if (FactorAncho != 1.0f) G(s, "  41", TextoExacto32(FactorAncho));
    Fases(s, *this, propio);
}

void INSERTD::GRABA_DXF(int propio, std::string& s) {
    // An insert of no block has no name to write; other programs would refuse it.
    if (!Resuelto()) return;
    Abre(s, *this, "INSERT");
    G(s, "  2", BLOQUES().DaNombre(BloqueInsertado));
    GrupoPunto(s, " 10", " 20", PuntoInsercion);
    G(s, " 41", TextoFijo(EscalaX));
    G(s, " 42", TextoFijo(EscalaY));
    G(s, " 50", TextoFijo(Rotacion));
    Fases(s, *this, propio);
}

void MEDIO_EN_PUNTO::GRABA_DXF(int propio, std::string& s) {
    Abre(s, *this, TIPO() == 12 ? "PRESENTACION" : "IMAGEN");
    GrupoPunto(s, " 10", " 20", MEDIO_EN_PUNTO::Punto);
    G(s, "  1", UnaLinea(Fichero));
    G(s, " 40", std::to_string(Indice));
    Fases(s, *this, propio);
}

namespace {

// A coordinate computed on an arc of that scale (the largest of its centre's
// coordinates and its radius), rounded to twelve digits of the scale, so that
// the rounding noise of the arc's ends never reaches the file.
double Redondeado(double x, double escala) {
    if (!(escala > 0.0)) return x;
    const double q = std::pow(10.0, std::floor(std::log10(escala)) - 11.0);
    const double r = std::round(x / q) * q;
    return r == 0.0 ? 0.0 : r;
}

// A vertex; 'escala' > 0 marks a point computed on an arc.
void Vertice(std::string& s, const std::string& capa, const PUNTO_PLANO& p, int handle, double curvatura,
             double escala) {
    G(s, "  0", "VERTEX");
    G(s, "  5", FormatoX(HandleEscrito(handle)));
    G(s, "  8", capa);
    G(s, " 10", escala > 0.0 ? TextoCalculado(Redondeado(p.X, escala)) : TextoExacto(p.X));
    G(s, " 20", escala > 0.0 ? TextoCalculado(Redondeado(p.Y, escala)) : TextoExacto(p.Y));
    if (curvatura != 0.0) G(s, " 42", TextoCalculado(curvatura));
}

// The bulge of an arc segment run from its counter-clockwise start (positive)
// or from its other end (negative): tan(sweep/4).
double Curvatura(const ARCOD& a, bool desdeInicioAntihorario) {
    const double desde = a.Antihorario ? a.AnguloInicial : a.AnguloFinal;
    const double hasta = a.Antihorario ? a.AnguloFinal : a.AnguloInicial;
    double barrido = std::fmod(hasta - desde, 360.0);
    if (barrido <= 0.0) barrido += 360.0;
    const double b = std::tan(barrido * 0.25 * 3.14159265358979323846 / 180.0);
    return desdeInicioAntihorario ? b : -b;
}

// The point of an arc at an angle, with π to full precision, so that the ends
// read back from a file are written again with the same digits.
PUNTO_PLANO PuntoExacto(const ARCOD& a, double grados) {
    const double r = grados * 3.14159265358979323846 / 180.0;
    return {a.Centro.X + a.Radio * std::cos(r), a.Centro.Y + a.Radio * std::sin(r)};
}

}  // namespace

void POLILINEAD::GRABA_DXF(int propio, std::string& s) {
    const int n = NumeroSegmentos();
    auto Distancia = [](const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
        return MINIMO_REAL(static_cast<float>(DISTANCIA_PUNTOS(p, a)), static_cast<float>(DISTANCIA_PUNTOS(p, b)));
    };
    // The chain is walked from its first segment: the first vertex is the end
    // of segment 0 away from segment 1 (its first end on a tie); each later
    // segment starts at its end nearer where the one before ended.
    std::vector<char> desdePrimero(n);  // segment q runs from its first end
    // Ends nearer than the arcs' rounding noise are a tie, which the segment's
    // own direction settles (a line keeps the order it was read in): a chain
    // that runs back over itself touches the next segment with both ends.
    auto Empate = [](double da, double db, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
        const double escala = std::max({1.0, std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
        return std::fabs(da - db) <= 1e-6 * escala;
    };
    PUNTO_PLANO inicio, finAnterior;
    for (int q = 0; q < n; ++q) {
        PUNTO_PLANO a, b;
        DaExtremosSegmento(q, a, b);
        bool primero;
        if (q == 0) {
            primero = true;
            if (n >= 2) {
                PUNTO_PLANO fa, fb;
                DaExtremosSegmento(1, fa, fb);
                const double da = Distancia(a, fa, fb), db = Distancia(b, fa, fb);
                primero = Empate(da, db, a, b) || db < da;
            }
            inicio = primero ? a : b;
        } else {
            const double da = DISTANCIA_PUNTOS(a, finAnterior), db = DISTANCIA_PUNTOS(b, finAnterior);
            primero = Empate(da, db, a, b) || da < db;
        }
        desdePrimero[q] = primero;
        finAnterior = primero ? b : a;
    }
    // Closed when the walk ends where it began; the polyline's own ends are
    // no guide when its segments touch each other elsewhere (a chain that
    // runs back over itself has no free end).
    if (n >= 2 && DISTANCIA_PUNTOS(inicio, finAnterior) == 0.0) Cerrada = 1;
    const std::string& capa = CAPAS().DaNombre(Capa);
    Abre(s, *this, "POLYLINE");
    G(s, "  66", "1");
    G(s, "  70", Cerrada == 1 ? "1" : "0");
    G(s, "  10", "0.0");
    G(s, "  20", "0.0");
    G(s, "  30", "0.0");
    Fases(s, *this, propio);
    for (int q = 0; q < n; ++q) {
        PUNTO_PLANO a, b;
        DaExtremosSegmento(q, a, b);
        const bool primero = desdePrimero[q];
        const BASE_ENTIDAD& seg = DaSegmento(q);
        const auto* arco = dynamic_cast<const ARCOD*>(&seg);
        // The arc's first end is its start angle's point: counter-clockwise
        // start when the arc runs that way.
        const double curvatura = arco ? Curvatura(*arco, primero == arco->Antihorario) : 0.0;
        double escala = 0.0;
        if (arco) {
            a = PuntoExacto(*arco, arco->AnguloInicial), b = PuntoExacto(*arco, arco->AnguloFinal);
            escala = std::max({std::fabs(arco->Centro.X), std::fabs(arco->Centro.Y), arco->Radio});
        }
        Vertice(s, capa, primero ? a : b, seg.Handle, curvatura, escala);
        // The end vertex is no segment's: it has a handle of its own.
        if (q == n - 1 && Cerrada != 1) Vertice(s, capa, primero ? b : a, HandleFinal, 0.0, escala);
    }
    G(s, "  0", "SEQEND");
    G(s, "  8", capa);
}

}  // namespace cad
