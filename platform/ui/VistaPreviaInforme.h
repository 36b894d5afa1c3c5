// The preview of a prepared report: its pages one below the other on a grey
// ground, a zoom (a factor, the page's width or the whole page), page
// navigation, search with the found line marked, and a side panel that shows
// either the outline or the page thumbnails.
#pragma once

#include "platform/ui/Informe.h"

#include <QtWidgets/QWidget>

class QListWidget;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;

namespace plataforma {

class HojasInforme;

class VistaPreviaInforme : public QWidget {
    Q_OBJECT
public:
    enum class ModoZoom { Factor, AnchoPagina, PaginaCompleta };
    static constexpr double kZoomMinimo = 0.25;
    static constexpr int kAnchoPanel = 120;
    static constexpr int kPasoRueda = 20;  // pixels a wheel step scrolls

    explicit VistaPreviaInforme(QWidget* padre = nullptr);

    // Shows a prepared report in place of the one before, at its first page.
    void Muestra(Informe informe);
    const Informe& InformeActual() const { return informe_; }
    int Paginas() const { return informe_.Paginas(); }
    // The page at the top of the view, from 1 (0 without pages).
    int PaginaActual() const { return pagina_; }
    // Keeps the number between 1 and the page count.
    void IrAPagina(int n);
    void Primera() { IrAPagina(1); }
    void Anterior() { IrAPagina(pagina_ - 1); }
    void Siguiente() { IrAPagina(pagina_ + 1); }
    void Ultima() { IrAPagina(Paginas()); }

    // A factor below kZoomMinimo is raised to it.
    void FijaZoom(double factor);
    double Zoom() const { return zoom_; }
    void FijaModoZoom(ModoZoom modo);
    ModoZoom Modo() const { return modo_; }

    void MuestraIndice(bool si);
    void MuestraMiniaturas(bool si);
    bool IndiceVisible() const;
    bool MiniaturasVisible() const;
    QTreeWidget* ArbolIndice() const { return indice_; }
    QListWidget* ListaMiniaturas() const { return miniaturas_; }
    QScrollArea* Area() const { return area_; }

    // The next place after the last one found (from the current page when
    // `desdeInicio`) whose text holds `texto`, without regard to case: shown
    // and marked; false when the report does not hold it.
    bool Busca(const std::string& texto, bool desdeInicio);
    const Encontrado& UltimoEncontrado() const { return encontrado_; }

    // Scrolls the pages vertically by a number of pixels (positive: down).
    void Desplaza(int pixeles);

signals:
    void CambioPagina(int pagina);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    friend class HojasInforme;
    Informe informe_;
    double zoom_ = 1.0;
    ModoZoom modo_ = ModoZoom::Factor;
    int pagina_ = 0;
    Encontrado encontrado_;
    bool miniaturasHechas_ = false;
    QScrollArea* area_;
    HojasInforme* hojas_;
    QStackedWidget* panel_;
    QTreeWidget* indice_;
    QListWidget* miniaturas_;

    void Recoloca();
    void SigueDesplazamiento();
    void LlenaIndice();
    void LlenaMiniaturas();
    double PixelesPorMm() const;
    int AltoHoja() const;
    int AnchoHoja() const;
    int ArribaPagina(int pagina) const;  // from 1
};

}  // namespace plataforma
