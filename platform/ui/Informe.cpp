/*
 * Lays a report's bands out on pages, then reads, searches and paints the result. Prepara takes
 * the records once in order, moving a pen down the page in millimetres, and turns each band into
 * ObjetoPagina entries; a second pass adds header and footer. The slices of one rich text share a
 * QTextDocument and differ in Desde and Hasta, so that document must not be laid out at another
 * width afterwards. RecorreLineasDocumento is the one walk over laid-out lines, shared by the page
 * cutting, the text export and the search.
 */
#include "platform/ui/Informe.h"

#include "platform/base/Texto1252.h"
#include "platform/ui/LectorRTF.h"
#include "platform/ui/Texto.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace plataforma {

namespace {

constexpr double kU = kUnidadesInformePorMm;

// The device whose resolution lays documents out in drawing units: 100 units
// a millimetre is 100000 dots a metre.
QPaintDevice* DispositivoInforme() {
    // Static because document layouts keep a pointer to this device and use it again whenever they
    // lay out.
    static QImage imagen = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(100000);
        i.setDotsPerMeterY(100000);
        return i;
    }();
    return &imagen;
}

std::string Reemplaza(std::string s, const std::string& que, const std::string& por) {
    for (auto p = s.find(que); p != std::string::npos; p = s.find(que, p + por.size())) s.replace(p, que.size(), por);
    return s;
}

// Where the slice of a document that starts at `desde` must end to fill at
// most `maximo` units: the bottom of the last whole line that fits, or the
// full height when no line fits (a line taller than a page is cut).
double CorteDocumento(const QTextDocument& d, double desde, double maximo) {
    double corte = desde;
    bool lleno = false;
    RecorreLineasDocumento(d, desde, 1e300, [&](double arriba, const QTextBlock&, const QTextLine& linea) {
        const double abajo = arriba + linea.height();
        if (lleno || abajo > desde + maximo) lleno = true;
        else corte = abajo;
    });
    // With `maximo` 0 and no line that fits this gives back `desde`, which Prepara reads as
    // nothing placed on this page.
    return corte > desde ? corte : desde + maximo;
}

}  // namespace

void SustitutosFuentes() {
    static const bool hecho = [] {
        // The metric-compatible free fonts keep the listings' columns and page breaks.
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        QFont::insertSubstitution("Courier", "Liberation Mono");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        // Text in the symbol font is read as Greek letters: any font with them.
        QFont::insertSubstitution("Symbol", "Liberation Serif");
        return true;
    }();
    (void)hecho;
}

QPageLayout PaginaPapel(const DisenoInforme& d) {
    const bool apaisado = d.AnchoPapel > d.AltoPapel;
    // QPageLayout turns the size itself for Landscape, so it must get the upright one: paper of
    // 297 by 210 goes in as 210 by 297.
    const QSizeF vertical(std::min(d.AnchoPapel, d.AltoPapel), std::max(d.AnchoPapel, d.AltoPapel));
    return QPageLayout(QPageSize(vertical, QPageSize::Millimeter), apaisado ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QFont FuenteQt(const FuenteInforme& f) {
    SustitutosFuentes();
    QFont q(AQString(f.Nombre));
    // Points become drawing units: 10 points are 10 * 25.4 / 72 * 100 = 352.8, rounded to 353. The
    // floor of 1 is there because Qt refuses a pixel size of zero or less.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Puntos * 25.4 / 72.0 * kU))));
    q.setBold(f.Negrita);
    return q;
}

void PreparaDocumentoInforme(QTextDocument& documento, double anchoMm) {
    SustitutosFuentes();
    // Line heights and wrapping depend on this device, so it is set before the width. Qt's default
    // margin would shift the lines from the positions the pages reckon with.
    documento.documentLayout()->setPaintDevice(DispositivoInforme());
    documento.setDocumentMargin(0);
    documento.setTextWidth(anchoMm * kU);
}

void RecorreLineasDocumento(const QTextDocument& d, double desde, double hasta,
                            const std::function<void(double, const QTextBlock&, const QTextLine&)>& hacer) {
    const auto* disposicion = d.documentLayout();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QRectF caja = disposicion->blockBoundingRect(b);
        const QTextLayout* l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const QTextLine linea = l->lineAt(i);
            const double arriba = caja.top() + linea.y();
            // The lower bound is included and the upper one is not, give or take rounding: a line
            // that starts exactly at a cut belongs to the slice after it and is not given twice.
            if (arriba + 1e-6 < desde || arriba >= hasta - 1e-6) continue;
            hacer(arriba, b, linea);
        }
    }
}

std::string TextoLinea(const QTextBlock& bloque, const QTextLine& linea) {
    QString t = bloque.text().mid(linea.textStart(), linea.textLength());
    std::string r;
    for (QChar c : t) {
        if (c == '\t' || c == QChar(0x2028)) r += ' ';
        else r += LetraLatina(c.unicode());
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

std::vector<std::string> LineasDocumento(const QTextDocument& d, double desde, double hasta) {
    std::vector<std::string> lineas;
    RecorreLineasDocumento(d, desde, hasta,
                           [&](double, const QTextBlock& b, const QTextLine& l) { lineas.push_back(TextoLinea(b, l)); });
    return lineas;
}

Informe Informe::Prepara(const DisenoInforme& diseno, int registros, const std::function<BandaInforme(int)>& banda) {
    Informe inf;
    inf.diseno_ = diseno;
    const double arriba = diseno.MargenSuperior + diseno.AltoCabecera;
    const double abajo = diseno.AltoPapel - diseno.MargenInferior - diseno.AltoPie;
    const double izquierda = diseno.MargenIzquierdo;

    double y = arriba;
    bool vacia = true;
    bool saltoPendiente = false;
    auto nueva = [&] {
        inf.paginas_.emplace_back();
        y = arriba;
        vacia = true;
    };
    auto coloca = [&](const std::vector<MemoInforme>& memos, double x0, double y0) {
        for (MemoInforme m : memos) {
            m.X += x0;
            m.Y += y0;
            inf.paginas_.back().push_back({std::move(m), nullptr, 0, 0});
        }
    };
    nueva();
    for (int r = 0; r < registros; ++r) {
        BandaInforme b = banda(r);
        // Both requests meet in one test, so SaltoDespues followed by SaltoAntes starts one page,
        // not two; a SaltoDespues on the last record starts none.
        if ((b.SaltoAntes || saltoPendiente) && !vacia) nueva();
        saltoPendiente = b.SaltoDespues;
        if (!b.Documento) {
            // A band without rich text is not split: one taller than the body stays on its fresh
            // page and runs past the bottom. In a body from 20 to 282 mm, 62 bands of 4.2 end at
            // 280.4 and the next one moves on.
            if (y + b.Alto > abajo + 1e-9 && !vacia) nueva();
            if (!b.Indice.empty()) inf.indice_.push_back({b.Indice, static_cast<int>(inf.paginas_.size()) - 1, y});
            coloca(b.Memos, izquierda, y);
            y += b.Alto;
            vacia = false;
            continue;
        }
        QTextDocument& d = *b.Documento;
        PreparaDocumentoInforme(d, b.DocAncho);
        const double alto = d.size().height();  // units
        const double altoBanda = std::max(b.Alto, b.DocY + alto / kU);
        // A band that fits on a fresh page is not split.
        if (y + altoBanda > abajo + 1e-9 && !vacia && altoBanda <= abajo - arriba) nueva();
        if (!b.Indice.empty()) inf.indice_.push_back({b.Indice, static_cast<int>(inf.paginas_.size()) - 1, y});
        coloca(b.Memos, izquierda, y);
        const double inicio = y;
        double top = y + b.DocY;
        double desde = 0;
        bool partida = false;
        // Each turn handles one page. Take 150 lines of 400 units from the top of a 262 mm body
        // (26200 units): 65 lines reach 26000, 65 more reach 52000, and the last 8000 units end 80
        // mm down the third page. The body height must be above zero: a fresh page then takes a
        // slice and the loop ends.
        for (;;) {
            const double disponible = (abajo - top) * kU;
            MemoInforme caja;
            caja.X = izquierda + b.DocX;
            caja.Y = top;
            caja.Ancho = b.DocAncho;
            if (alto - desde <= disponible + 1e-6) {
                caja.Alto = (alto - desde) / kU;
                inf.paginas_.back().push_back({caja, b.Documento, desde, alto});
                y = top + caja.Alto;
                // A split band ends on a later page, where `inicio` means nothing, so the minimum
                // height applies to unsplit ones.
                if (!partida) y = std::max(y, inicio + b.Alto);
                break;
            }
            // DocY can put the text's top below the body's end; the room is then taken as 0, no
            // slice is stored and the text starts on the next page.
            const double corte = CorteDocumento(d, desde, std::max(disponible, 0.0));
            if (corte > desde) {
                caja.Alto = (corte - desde) / kU;
                inf.paginas_.back().push_back({caja, b.Documento, desde, corte});
                desde = corte;
            }
            nueva();
            partida = true;
            top = arriba;
        }
        vacia = false;
    }

    // Second pass: the page count is known, the page bands are filled.
    const std::string total = std::to_string(inf.paginas_.size());
    for (std::size_t p = 0; p < inf.paginas_.size(); ++p) {
        // The boxes are taken by value because their texts are filled in for this page, while the
        // design keeps its placeholders. Added after the bands' objects, they paint on top and
        // have the highest object numbers.
        auto rellena = [&](std::vector<MemoInforme> memos, double y0) {
            for (MemoInforme& m : memos) {
                m.Texto = Reemplaza(Reemplaza(m.Texto, "[Page]", std::to_string(p + 1)), "[TotalPages]", total);
                m.X += izquierda;
                m.Y += y0;
                inf.paginas_[p].push_back({std::move(m), nullptr, 0, 0});
            }
        };
        rellena(diseno.Cabecera, diseno.MargenSuperior);
        rellena(diseno.Pie, abajo);
    }
    return inf;
}

std::vector<std::string> Informe::LineasPagina(int pagina) const {
    // Keyed by the line's top in tenths of a millimetre, then by x.
    std::map<long, std::map<long, std::string>> filas;
    for (const ObjetoPagina& o : Pagina(pagina)) {
        const long x = std::lround(o.Memo.X * 10);
        if (o.Documento) {
            RecorreLineasDocumento(*o.Documento, o.Desde, o.Hasta, [&](double a, const QTextBlock& b, const QTextLine& l) {
                // In a slice at Y 20 with Desde 26000, the line at 26400 stands at 20 + 400 / 100
                // = 24 mm, key 240.
                filas[std::lround((o.Memo.Y + (a - o.Desde) / kU) * 10)][x] = TextoLinea(b, l);
            });
        } else if (!o.Memo.Texto.empty()) {
            std::string& t = filas[std::lround(o.Memo.Y * 10)][x];
            t += o.Memo.Texto;
        }
    }
    std::vector<std::string> lineas;
    for (auto& [yy, fila] : filas) {
        std::string l;
        for (auto& [xx, t] : fila) l += (l.empty() ? "" : " ") + t;
        lineas.push_back(std::move(l));
    }
    return lineas;
}

Encontrado Informe::Busca(const std::string& texto, int pagina, int objeto) const {
    if (texto.empty() || paginas_.empty()) return {};
    const std::string buscado = AMinusculas(texto);
    const int n = Paginas();
    // An earlier result can be passed back to go on from it; a not-found one (-1, -1) starts at
    // the first object of the report.
    pagina = std::clamp(pagina, 0, n - 1);
    // Once round: from the object after the given one to the end, then from the start.
    for (int vuelta = 0; vuelta <= n; ++vuelta) {
        // With 3 pages, starting after object 4 of page 1: page 1 from object 5, pages 2 and 0,
        // then page 1 up to object 4, so a single match is found again.
        const int p = (pagina + vuelta) % n;
        const auto& objetos = paginas_[static_cast<std::size_t>(p)];
        const int desde = vuelta == 0 ? objeto + 1 : 0;
        const int hasta = vuelta == n ? std::min(objeto + 1, static_cast<int>(objetos.size())) : static_cast<int>(objetos.size());
        for (int i = std::max(desde, 0); i < hasta; ++i) {
            const ObjetoPagina& o = objetos[static_cast<std::size_t>(i)];
            if (o.Documento) {
                const auto lineas = LineasDocumento(*o.Documento, o.Desde, o.Hasta);
                for (std::size_t k = 0; k < lineas.size(); ++k)
                    if (AMinusculas(lineas[k]).find(buscado) != std::string::npos) return {p, o.Memo.Y, i};
            } else if (AMinusculas(o.Memo.Texto).find(buscado) != std::string::npos) {
                return {p, o.Memo.Y, i};
            }
        }
    }
    return {};
}

void PintaPaginaInforme(QPainter& pintor, const Informe& informe, int pagina, const QRectF& destino) {
    const DisenoInforme& d = informe.Diseno();
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.fillRect(destino, Qt::white);
    pintor.translate(destino.topLeft());
    // Paper 210 mm wide is 21000 units, so on 2100 dots the scale is 0.1. The width alone sets it:
    // `destino` should have the paper's proportions.
    const double k = destino.width() / (d.AnchoPapel * kU);
    pintor.scale(k, k);
    pintor.setClipRect(QRectF(0, 0, d.AnchoPapel * kU, d.AltoPapel * kU));
    for (const ObjetoPagina& o : informe.Pagina(pagina)) {
        const MemoInforme& m = o.Memo;
        if (o.Documento) {
            pintor.save();
            // Shifting the document up by Desde brings the slice's start to the box's top; the
            // clip hides the lines of the neighbouring slices.
            pintor.translate(m.X * kU, m.Y * kU - o.Desde);
            const QRectF recorte(0, o.Desde, m.Ancho * kU, o.Hasta - o.Desde);
            pintor.setClipRect(recorte, Qt::IntersectClip);
            QAbstractTextDocumentLayout::PaintContext contexto;
            contexto.clip = recorte;
            // Without this, text with no colour of its own would take the application palette's,
            // which a dark theme makes light on white paper.
            contexto.palette.setColor(QPalette::Text, Qt::black);
            o.Documento->documentLayout()->draw(&pintor, contexto);
            pintor.restore();
            continue;
        }
        const QRectF caja(m.X * kU, m.Y * kU, m.Ancho * kU, m.Alto * kU);
        // Painted before the test for empty text, so a box without text can serve as a coloured
        // bar.
        if (m.ConFondo) pintor.fillRect(caja, QColor::fromRgb(m.Fondo));
        if (m.Texto.empty()) continue;
        pintor.setPen(Qt::black);
        pintor.setFont(FuenteQt(m.Fuente));
        int alinea = Qt::AlignTop | Qt::TextDontClip;
        alinea |= m.Alineacion == AlineacionInforme::Derecha ? Qt::AlignRight
                  : m.Alineacion == AlineacionInforme::Centro ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
        pintor.drawText(caja, alinea, AQString(m.Texto));
    }
    pintor.restore();
}

}  // namespace plataforma
