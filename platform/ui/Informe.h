// The report layer's page model: a report is a design (paper, margins, page
// header and footer) and one band per record; preparing it lays the bands out
// on pages, splits a rich-text band that does not fit, starts pages where a
// band asks for it, collects the outline and, once the page count is known,
// fills "[Page]" and "[TotalPages]" in the page bands. The prepared report is
// painted on any QPainter (preview, printer, PDF) and exported as text.
//
// Lengths are millimetres in the design; the prepared pages are drawn in
// hundredths of a millimetre, so that one paint serves every device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFont;
class QPageLayout;
class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;
class QTextLine;

namespace plataforma {

// Drawing units of a prepared page per millimetre.
constexpr double kUnidadesInformePorMm = 100.0;

struct FuenteInforme {
    std::string Nombre = "Courier New";
    double Puntos = 10;
    bool Negrita = false;
};

enum class AlineacionInforme { Izquierda, Centro, Derecha };

// A text box, placed in millimetres from the top left of its band (of the
// paper, once prepared). Text in code page 1252, one line.
struct MemoInforme {
    std::string Nombre;
    double X = 0, Y = 0, Ancho = 0, Alto = 0;
    std::string Texto;
    FuenteInforme Fuente;
    AlineacionInforme Alineacion = AlineacionInforme::Izquierda;
    bool ConFondo = false;
    std::uint32_t Fondo = 0xFFFFFF;  // RGB
};

// What the data callback gives for one record.
struct BandaInforme {
    double Alto = 4.2;
    std::vector<MemoInforme> Memos;
    // Rich text placed at (DocX, DocY) DocAncho wide: the band grows to hold
    // it and the text continues on the next page when the page ends first.
    std::shared_ptr<QTextDocument> Documento;
    double DocX = 0, DocY = 0, DocAncho = 190;
    // Outline entry pointing at the band; none when empty.
    std::string Indice;
    bool SaltoAntes = false;    // starts a page unless the page is still empty
    bool SaltoDespues = false;  // the next band starts a page
};

struct DisenoInforme {
    std::string Titulo;
    double AnchoPapel = 210, AltoPapel = 297;  // A4 portrait
    double MargenIzquierdo = 10, MargenSuperior = 10, MargenDerecho = 10, MargenInferior = 10;
    double AltoCabecera = 0;
    std::vector<MemoInforme> Cabecera;  // on every page, at the top of the printable area
    double AltoPie = 0;
    std::vector<MemoInforme> Pie;  // on every page, at the bottom of the printable area
};

// Something drawn on a prepared page, placed in millimetres on the paper.
struct ObjetoPagina {
    MemoInforme Memo;
    // A slice of a rich-text band: its document from Desde to Hasta (document
    // units, hundredths of a millimetre), drawn with its top at Memo.Y.
    std::shared_ptr<QTextDocument> Documento;
    double Desde = 0, Hasta = 0;
};

struct EntradaIndice {
    std::string Texto;
    int Pagina = 0;  // from 0
    double Y = 0;    // millimetres from the paper's top
};

struct Encontrado {
    int Pagina = -1;  // -1: not found
    double Y = 0;
    int Objeto = -1;
};

class Informe {
public:
    // Lays out `registros` bands given by `banda` (record numbers from 0).
    static Informe Prepara(const DisenoInforme& diseno, int registros,
                           const std::function<BandaInforme(int)>& banda);

    const DisenoInforme& Diseno() const { return diseno_; }
    int Paginas() const { return static_cast<int>(paginas_.size()); }
    const std::vector<ObjetoPagina>& Pagina(int i) const { return paginas_.at(static_cast<std::size_t>(i)); }
    const std::vector<EntradaIndice>& Indice() const { return indice_; }

    // The texts of a page, one entry a printed line from top to bottom (boxes
    // on one line joined left to right with a blank between them).
    std::vector<std::string> LineasPagina(int pagina) const;
    // The first object at or after (pagina, objeto + 1) whose text holds
    // `texto`, without regard to case; searches the whole report once round.
    Encontrado Busca(const std::string& texto, int pagina, int objeto) const;

private:
    DisenoInforme diseno_;
    std::vector<std::vector<ObjetoPagina>> paginas_;
    std::vector<EntradaIndice> indice_;
};

// The report's paper as a page layout with no margins (the report keeps its own):
// a size wider than tall is the portrait size turned.
QPageLayout PaginaPapel(const DisenoInforme& diseno);

// The font of a box as the report draws it: the family (through the
// metric-compatible free fonts for the usual Windows names), its size in
// drawing units.
QFont FuenteQt(const FuenteInforme& f);
// Installs the substitutes of the usual Windows font names (once).
void SustitutosFuentes();
// A document laid out in drawing units (hundredths of a millimetre) at a width in millimetres.
void PreparaDocumentoInforme(QTextDocument& documento, double anchoMm);
// Each line of a document whose top lies in [desde, hasta) (document units),
// with that top, its block and the line itself.
void RecorreLineasDocumento(const QTextDocument& documento, double desde, double hasta,
                            const std::function<void(double arriba, const QTextBlock&, const QTextLine&)>& hacer);
// Their texts, tabs as blanks, Greek letters as the Latin letters that stand for them.
std::vector<std::string> LineasDocumento(const QTextDocument& documento, double desde, double hasta);
std::string TextoLinea(const QTextBlock& bloque, const QTextLine& linea);

// Paints a page of the report into `destino` (device coordinates), white paper included.
void PintaPaginaInforme(QPainter& pintor, const Informe& informe, int pagina, const QRectF& destino);

}  // namespace plataforma
