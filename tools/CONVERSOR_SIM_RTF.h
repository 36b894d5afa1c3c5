// The listing markup and its converter to RTF and to plain text.
//
// A listing (.sim) is a text file of lines (CR LF or LF), code page 1252 bytes.
// A line holds text runs and directives "<...>": "<LINEA>" ends a printed line,
// "<PAGINA>" a page, "<TABULA:n>" moves to tab column n (all tab directives of
// a physical line define its tab stops), "<ESTILO:n>" selects a style (0 base,
// 1 large, 2 medium, 3 small, 4 Greek: "a b s g f d" stand for alpha, beta,
// sigma, gamma, phi, delta), "<ABRE_APARTADO_n>" / "<CIERRA_APARTADO_n>" bracket
// a section; any other directive prints nothing. "###MARCATITULO###" at the
// start of a line marks a chapter title.
//
// Qt-free: the report window and the listing viewer share it.
#pragma once

#include <string>
#include <vector>

// The font of a style: name and size in points (always black). Fixed pitch,
// so that a listing's columns stand under their headings.
struct FuenteListado {
    std::string Nombre = "Courier New";
    int Tamano = 12;
};

// One style entry; its font may be stored in the configuration under the values
// named by the key followed by "NAME" and "SIZE" ("GRANDENAME", "GRANDESIZE").
class Fuentes_RTF {
public:
    // Sets the defaults, then reads the stored font of the key.
    explicit Fuentes_RTF(std::string clave = {});

    // Loads the stored name and size over the current ones; a missing value
    // leaves the current one, a size below 0 or above 100 becomes 10. Nothing
    // for an empty key.
    void Lee();
    // Stores the name and size (after the user picked a font). Nothing for an
    // empty key.
    void Graba() const;

    FuenteListado Fuente;
    std::string Familia = "modern";  // RTF font family word ("modern": fixed pitch)
    std::string Clave;              // "NADA", "GRANDE", "MEDIA", "PEQUENA", "GRIEGO"
};

class CONVERSOR_SIM_RTF {
public:
    // Style entries 0 to 4 (NADA 12, GRANDE 24, MEDIA 12, PEQUENA 8, GRIEGO 8
    // points, "Courier New") with the stored fonts over them. A line's tab
    // columns become tab stops at that many characters of its font (0.6 em
    // each, the advance of Courier New); at a tab the text already reached, a
    // value that does not begin with a blank gets one, in the RTF as in the
    // plain text, so that two columns never run together.
    CONVERSOR_SIM_RTF();

    // Loads a listing; a name without "." gets ".SIM". Returns the RTF name: the
    // file name up to its first "." with ".RTF", in the same folder. A missing
    // file gives an empty listing; a file that exists but cannot be read raises
    // std::runtime_error. A "<PAGINA>" on the first line is dropped (a listing
    // never begins with an empty page).
    std::string AbreFicheroSIM(const std::string& nombre);
    // The same from the listing's bytes, without a file (no RTF name is set).
    void CargaSIM(const std::string& bytes);

    // The whole listing as RTF, one list entry per RTF line, on A4 upright, or
    // on a page on its side wide enough for the widest table (a row never wraps).
    // The fonts shrink where the tallest listing page would not fit one printed
    // page, so that each page keeps its headings on top.
    void ConvierteRTF(std::vector<std::string>& lista);
    // One complete RTF document per page, each a single entry.
    void ConvierteRTFPorPaginas(std::vector<std::string>& lista);
    // Plain text: each entry a printed line ending with a line feed, or a lone
    // form feed after a page end. Text after the last line or page end of an
    // input line is not emitted.
    void ConvierteALista(std::vector<std::string>& lista);

    // For the listing viewer: a first line's "<PAGINA>" is kept (the listing
    // then begins with a page break), and text written in the Greek style is
    // bracketed in the plain text by MarcaGriego and FinGriego, so that the
    // viewer can show Greek letters. Set before loading.
    void ModoVisor(bool activo) { modoVisor_ = activo; }
    static constexpr char MarcaGriego = '\x0E';
    static constexpr char FinGriego = '\x0F';
    // Removes every "###MARCATITULO###" from the entries.
    static void QuitaMarcasTitulo(std::vector<std::string>& lista);

    // Style entry 0 to 4 (the caller may change its font); std::out_of_range otherwise.
    Fuentes_RTF& DaFuente(int indice);
    // Stores at the index a new entry with the template's key, family and font,
    // with the stored font of that key read over them. Returns the index.
    int PonFuente(int indice, const Fuentes_RTF& plantilla);

    // The text width of the page of the last RTF conversion (twips).
    long long AnchoTextoTwips() const { return anchoTexto_; }

    // The listing's lines as loaded.
    const std::vector<std::string>& Lineas() const { return entrada_; }

private:
    void ConvierteTodo();
    void ConvierteLinea(const std::string& linea);
    void EscribeTabulaciones(std::vector<int> columnas, int estilo);
    void ProcesaDirectiva(const std::string& directiva);
    void EmiteTexto(const std::string& texto);
    void EmitePlano();
    std::string EstiloRTF(int estilo) const;
    // The size of a style's font as written, in half-points, scaled to the page.
    int MediosPuntos(int estilo) const;
    std::string Cabecera() const;

    std::vector<std::string> entrada_;
    std::vector<std::string> piezas_;
    std::vector<Fuentes_RTF> fuentes_;
    bool modoTexto_ = false;
    bool modoVisor_ = false;
    std::string lineaTexto_;
    int estilo_ = 1;
    int columna_ = 0;  // characters written on the printed line so far
    // The page's text width and the widest table line met, in twips; the
    // width of one column of the table line being converted (0 on other lines).
    long long anchoTexto_ = 0;
    long long anchoTabla_ = 0;
    long long anchoColumna_ = 0;
    // Font scale that fits the tallest listing page on a printed page; the
    // printed line's largest font (half-points), the page's height and the
    // tallest page's (twips, at the scale of the pass); whether the line's
    // text ends in a blank; whether a tab the text reached waits for the next
    // text to put one blank before it.
    double escala_ = 1;
    int medioLinea_ = 0;
    double altoPagina_ = 0, altoMaximo_ = 0;
    bool blancoAlFinal_ = false, blancoPendiente_ = false;
    std::string nombreSalida_;
};
