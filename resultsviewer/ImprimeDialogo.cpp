/*
 * Shows a chart as it will print by lending it a page surface to draw on. Ajusta gives that
 * surface the proportions of the printer's page and copies its size to the source chart; FormPaint
 * then has the chart paint itself there and adds the page divisions. ImprimeConPrevisualizacion
 * points the chart's canvas at the surface before the modal run and puts the old canvas back
 * afterwards, so the chart and the dialog share drawing state for as long as the preview is open.
 */
#include "resultsviewer/ImprimeDialogo.h"

#include "resultsviewer/ImpresoraGrafico.h"

#include <QtGui/QCloseEvent>

TImprimeDialogoF::TImprimeDialogoF(QWidget* owner) : plataforma::Formulario(owner) {
    setObjectName("ImprimeDialogoF");
    FijaTitulo("Visualización preliminar");
    setStyleSheet("TImprimeDialogoF, QDialog#ImprimeDialogoF { background: navy; }");
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(fondo);
    setAutoFillBackground(true);
    Panel1 = new QWidget(this);
    Panel2 = new QWidget(this);
    Panel3 = new QWidget(this);
    Panel4 = new QWidget(this);
    for (QWidget* p : {Panel1, Panel2, Panel3, Panel4}) {
        p->setAutoFillBackground(true);
        QPalette q = p->palette();
        q.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p->setPalette(q);
    }
    ConfiguraBoton = new plataforma::Boton("C&onfigurar", Panel1);
    ImprimirBoton = new plataforma::Boton("&Imprimir", Panel1);
    CerrarBoton = new plataforma::Boton("&Cerrar", Panel1);
    UpDownBoton = new QSpinBox(Panel1);
    // One step wider at each end than the pages allowed: UpDownBotonClick turns 0 back into 1 and
    // 7 back into 6.
    UpDownBoton->setRange(0, 7);
    Label1 = new QLabel("1", Panel1);
    ConfiguraBoton->setGeometry(6, 8, 73, 25);
    ImprimirBoton->setGeometry(6, 40, 73, 25);
    CerrarBoton->setGeometry(6, 72, 73, 25);
    Label1->setGeometry(10, 112, 30, 20);
    UpDownBoton->setGeometry(40, 108, 40, 24);
    Grafico1 = new TGrafico(this);
    Grafico1->SetFuenteTexto("MS Sans Serif");
    // FormCreate: no chart to preview yet, one page per side.
    UpDownBoton->setValue(1);
    // Connected after the first setValue, so the handler does not run while the dialog is being
    // built.
    connect(UpDownBoton, &QSpinBox::valueChanged, this, [this] { UpDownBotonClick(); });
    connect(ConfiguraBoton, &plataforma::Boton::Click, this, [this] { ConfiguraBotonClick(); });
    connect(ImprimirBoton, &plataforma::Boton::Click, this, [this] { ImprimirBotonClick(); });
    connect(CerrarBoton, &plataforma::Boton::Click, this, [this] { FijaResultadoModal(plataforma::mrCancel); });
    resize(652, 430);
    ColocaPaneles();
}

void TImprimeDialogoF::ColocaPaneles() {
    const int w = width(), h = height();
    Panel2->setGeometry(0, 0, w, 27);
    Panel3->setGeometry(0, h - 38, w, 38);
    Panel4->setGeometry(0, 27, 33, h - 27 - 38);
    Panel1->setGeometry(w - 85, 27, 85, h - 27 - 38);
}

void TImprimeDialogoF::Ajusta() {
    ImpresoraGrafico& impresora = GraficoOrigen ? GraficoOrigen->Impresora() : Grafico1->Impresora();
    const int pw = impresora.AnchoPagina(), ph = impresora.AltoPagina();
    // The longer side of the page takes 297 pixels and the other follows in proportion, rounded
    // down: a page of 4960 by 7016 dots gives 209 by 297. A page height of 0 gives a square rather
    // than a division by zero.
    int ancho = 297, alto = 297;
    if (pw > ph) alto = ph * 297 / pw;
    else ancho = ph > 0 ? pw * 297 / ph : 297;
    Grafico1->resize(ancho, alto);
    const int izquierda = Panel4->width() + (Panel1->x() - Panel4->width() - ancho) / 2;
    const int arriba = Panel2->height() + (Panel3->y() - Panel2->height() - alto) / 2;
    Grafico1->move(izquierda, arriba);
    Grafico1->AsignaDimensiones();
    if (GraficoOrigen) {
        // While previewed, the chart stops following its own control and maps its world window
        // onto the page surface.
        GraficoOrigen->AjustaAlControl = false;
        GraficoOrigen->AnchoDibujo = Grafico1->AnchoDibujo;
        GraficoOrigen->AltoDibujo = Grafico1->AltoDibujo;
    }
    update();
}

void TImprimeDialogoF::FormPaint() {
    if (!GraficoOrigen) return;
    TGrafico& P = *GraficoOrigen;
    const int n = PaginasPorLado();
    P.AnchoDibujo = Grafico1->width();
    P.AltoDibujo = Grafico1->height();
    // Any pending clearing of the surface is done now; later it would wipe out what the chart is
    // about to draw.
    Grafico1->ActualizaImagen();
    plataforma::Lienzo& pagina = Grafico1->Dibujo();
    const plataforma::Pluma pluma = pagina.pluma;
    const plataforma::Brocha brocha = pagina.brocha;
    const plataforma::Fuente fuente = pagina.fuente;
    pagina.Rectangle(0, 0, Grafico1->width(), Grafico1->height());
    P.Paint();
    // The page boundaries as blue ghost lines; the chart's own colour comes back.
    const plataforma::TColor color = P.GetColorPluma();
    // Ghost mode keeps these lines out of the chart's display list, so they are not drawn again as
    // part of the chart.
    P.Fantasma = true;
    P.SetColorPluma(0xFF0000);
    for (int i = 1; i < n; ++i) {
        // Linea takes world coordinates, so the pixel position is converted back first. With 3
        // pages per side on a width of 209, the lines fall at pixels 69 and 139.
        PUNTO_GRAFBASE p{double(i * Grafico1->width() / n), 0};
        P.ConviertePantallaGeneral(p);
        P.Linea(p.x, P.MinY, p.x, P.MaxY);
    }
    for (int i = 1; i < n; ++i) {
        PUNTO_GRAFBASE p{0, double(i * Grafico1->height() / n)};
        P.ConviertePantallaGeneral(p);
        P.Linea(P.MinX, p.y, P.MaxX, p.y);
    }
    P.Fantasma = false;
    P.SetColorPluma(color);
    pagina.pluma = pluma;
    pagina.brocha = brocha;
    pagina.fuente = fuente;
    Grafico1->update();
}

void TImprimeDialogoF::UpDownBotonClick() {
    const int v = std::clamp(UpDownBoton->value(), 1, 6);
    if (v != UpDownBoton->value()) {
        // Without the blocker, correcting the value would call this handler again.
        const QSignalBlocker b(UpDownBoton);
        UpDownBoton->setValue(v);
    }
    Label1->setText(QString::number(v));
    update();
}

void TImprimeDialogoF::ImprimirBotonClick() {
    if (GraficoOrigen) GraficoOrigen->ImprimeMultiple(PaginasPorLado(), true);
}

void TImprimeDialogoF::ConfiguraBotonClick() {
    ImpresoraGrafico& impresora = GraficoOrigen ? GraficoOrigen->Impresora() : Grafico1->Impresora();
    // Another printer or orientation may change the page's proportions, so the surface is measured
    // again.
    if (impresora.Dialogo(this)) Ajusta();
}

// May run twice for one preview, from closeEvent and again after the modal run; the second time
// changes nothing.
void TImprimeDialogoF::FormClose() {
    if (GraficoOrigen) GraficoOrigen->AjustaAlControl = true;
}

void TImprimeDialogoF::resizeEvent(QResizeEvent*) {
    ColocaPaneles();
    Ajusta();
}

void TImprimeDialogoF::paintEvent(QPaintEvent* e) {
    plataforma::Formulario::paintEvent(e);
    FormPaint();
}

void TImprimeDialogoF::closeEvent(QCloseEvent* e) {
    FormClose();
    plataforma::Formulario::closeEvent(e);
}

void TGrafico::ImprimeConPrevisualizacion() {
    TImprimeDialogoF d(this);
    d.GraficoOrigen = this;
    d.Ajusta();
    plataforma::Lienzo* anterior = CanvasDibujo;
    // This canvas belongs to the local dialog, so the pointer must be put back before the function
    // ends and the dialog is destroyed.
    CanvasDibujo = &d.Grafico1->Dibujo();
    d.MuestraModal();
    d.FormClose();
    CanvasDibujo = anterior;
    Invalida();
}
