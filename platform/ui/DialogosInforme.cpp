/*
 * Lets the user print or export a report, and shows one in a preview window. Both dialog functions
 * take the same course: ask where the output goes, return false if the user backs out, write it,
 * and show the error text that the writer hands back. The window builds its toolbar and page view
 * in the constructor and connects the buttons to those two functions or straight to the view,
 * whose current report is what gets printed or exported. Labels are looked up in the global report
 * text table, which the window fills when it is still empty.
 */
#include "platform/ui/DialogosInforme.h"

#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/ExportaInforme.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Rutinasfastreport3.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VistaPreviaInforme.h"

#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>

namespace plataforma {

namespace {

std::string Texto(const char* clave) { return TextosGlobalesInforme().Texto(clave); }
std::string Texto(int clave) { return TextosGlobalesInforme().Texto(clave); }

// Only the first "%s" is replaced, and a text without one comes back unchanged. The inserted
// string is not scanned again, so a file name that itself contains "%s" appears as it is.
std::string Rellena(std::string formato, const std::string& s) {
    if (const auto p = formato.find("%s"); p != std::string::npos) formato.replace(p, 2, s);
    return formato;
}

// The error_code overload makes a failed lookup count as "does not exist" instead of throwing.
bool Existe(const std::string& fichero) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(AUtf8(fichero)), ec);
}

}  // namespace

bool ImprimeInformeConDialogo(QWidget* duenio, const Informe& informe, std::string destino) {
    // `destino` is this function's own copy: the dialog overwrites it with the printer chosen and
    // the caller's string stays as it was. Cancelling returns without a message.
    if (!EligeImpresora(duenio, destino)) return false;
    std::string error;
    if (ImprimeInforme(informe, destino, error)) return true;
    Notificacion().Muestra(Texto("mbError"), error, TipoMensaje::Error);
    return false;
}

bool ExportaInformeConDialogo(QWidget* duenio, const Informe& informe, int filtro, const std::string& nombre) {
    const auto& filtros = FiltrosExportacion();
    if (filtro < 0 || filtro >= static_cast<int>(filtros.size())) return false;
    const FiltroExportacion& f = filtros[static_cast<std::size_t>(filtro)];
    DialogoFichero d(DialogoFichero::Tipo::Guardar, duenio);
    d.FijaTitulo(f.Leyenda);
    d.FijaFiltro(f.Filtro);
    d.setDefaultSuffix(f.Extension);
    // The question is asked below, whoever chose the file (a script too).
    d.ConfirmaSobreescribir(false);
    // With the PDF filter, "informes/ventas.txt" opens the folder "informes" and proposes
    // "ventas.pdf".
    if (!nombre.empty()) {
        const std::filesystem::path base(nombre);
        d.FijaCarpeta(base.parent_path().string());
        d.FijaNombre(base.stem().string() + "." + f.Extension);
    }
    if (!d.Ejecuta()) return false;
    std::string fichero = d.Fichero();
    // A name without an extension gets the filter's; one that has another extension keeps it. This
    // must come before the existence check, so that the question is about the file that will
    // really be written.
    if (std::filesystem::path(fichero).filename().extension().empty()) fichero += std::string(".") + f.Extension;
    if (Existe(fichero) &&
        Notificacion().Pregunta(Texto("mbConfirm"), Rellena(Texto("clOverwrite"), fichero), Respuesta::No) != Respuesta::Si)
        return false;
    // The owner takes no input while the file is written. It is enabled again on success and on
    // failure, before any error is shown.
    if (duenio) duenio->setEnabled(false);
    std::string error;
    const bool bien = f.Exporta(informe, fichero, error);
    if (duenio) duenio->setEnabled(true);
    if (!bien) Notificacion().Muestra(Texto("mbError"), error, TipoMensaje::Error);
    return bien;
}

VentanaVistaPreviaInforme::VentanaVistaPreviaInforme(QWidget* propietario, Informe informe, std::string destinoImpresion,
                                                     std::string nombreExportacion)
    : Formulario(propietario), destino_(std::move(destinoImpresion)), nombre_(std::move(nombreExportacion)) {
    setObjectName("VentanaVistaPreviaInforme");
    // This has to run before the first label is looked up, which is the title just below.
    if (TextosGlobalesInforme().Tamano() == 0) {
        std::vector<std::string> lineas;
        CargaTextosInforme(lineas);
        TextosGlobalesInforme().Carga(lineas);
    }
    // A report titled "Ventas" gives text 100 followed by " - Ventas"; an untitled one gives text
    // 100 alone.
    FijaTitulo(Texto(100) + (informe.Diseno().Titulo.empty() ? "" : " - " + informe.Diseno().Titulo));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 720);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Barra = new QToolBar(this);
    Barra->setObjectName("Barra");
    l->addWidget(Barra);
    // `titulo` and `pista` are keys of the text table, and a `pista` of 0 means no tooltip. The
    // toolbar is the parent, so Qt deletes the buttons with it.
    auto boton = [this](const char* nombre, int titulo, int pista) {
        auto* b = new QToolButton(Barra);
        b->setObjectName(nombre);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setText(AQString(Texto(titulo)));
        if (pista) b->setToolTip(AQString(Texto(pista)));
        Barra->addWidget(b);
        return b;
    };
    PrintB = boton("PrintB", 101, 102);
    ExportB = boton("ExportB", 107, 108);
    PdfB = boton("PdfB", 151, 151);
    // Replaces the caption taken from text 151, which stays as the tooltip.
    PdfB->setText("PDF");
    FindB = boton("FindB", 109, 110);
    Barra->addSeparator();
    ZoomPageWidthB = boton("ZoomPageWidthB", 113, 114);
    Zoom100B = boton("Zoom100B", 115, 116);
    ZoomWholePageB = boton("ZoomWholePageB", 111, 112);
    ZoomToolB = boton("ZoomToolB", 124, 125);
    HandToolB = boton("HandToolB", 126, 127);
    Barra->addSeparator();
    FirstB = boton("FirstB", 134, 135);
    PriorB = boton("PriorB", 136, 137);
    NextB = boton("NextB", 138, 139);
    LastB = boton("LastB", 140, 141);
    Barra->addSeparator();
    CancelB = boton("CancelB", 20, 0);
    Contador = new QLabel(this);
    Contador->setObjectName("Contador");
    Contador->setContentsMargins(8, 0, 8, 0);
    Barra->addWidget(Contador);
    ExportPopup = new QMenu(this);
    const auto& filtros = FiltrosExportacion();
    // The index is captured by value and is the same one ExportaInformeConDialogo takes, so entry
    // and filter cannot drift apart. Vista is created further down; the handler reads it only when
    // an entry is chosen.
    for (std::size_t i = 0; i < filtros.size(); ++i)
        connect(ExportPopup->addAction(AQString(std::string(filtros[i].Leyenda) + "...")), &QAction::triggered, this,
                [this, i] { ExportaInformeConDialogo(this, Vista->InformeActual(), static_cast<int>(i), nombre_); });
    ExportB->setMenu(ExportPopup);
    ExportB->setPopupMode(QToolButton::InstantPopup);
    Vista = new VistaPreviaInforme(this);
    l->addWidget(Vista, 1);
    using Modo = VistaPreviaInforme::ModoZoom;
    connect(PrintB, &QToolButton::clicked, this, [this] { ImprimeInformeConDialogo(this, Vista->InformeActual(), destino_); });
    // 0 is the place of PDF in FiltrosExportacion, so reordering that list changes what this
    // button does.
    connect(PdfB, &QToolButton::clicked, this, [this] { ExportaInformeConDialogo(this, Vista->InformeActual(), 0, nombre_); });
    connect(FindB, &QToolButton::clicked, this, [this] {
        bool aceptado = false;
        const QString t = QInputDialog::getText(this, AQString(Texto(300)), AQString(Texto(301)), QLineEdit::Normal, {}, &aceptado);
        if (aceptado && !t.isEmpty()) Busca(DeQString(t));
    });
    connect(ZoomPageWidthB, &QToolButton::clicked, this, [this] { Vista->FijaModoZoom(Modo::AnchoPagina); });
    connect(ZoomWholePageB, &QToolButton::clicked, this, [this] { Vista->FijaModoZoom(Modo::PaginaCompleta); });
    connect(Zoom100B, &QToolButton::clicked, this, [this] { Vista->FijaZoom(1.0); });
    // This button and the next step the zoom by a quarter: from 1.0 they lead to 1.25 and 0.75.
    connect(ZoomToolB, &QToolButton::clicked, this, [this] { Vista->FijaZoom(Vista->Zoom() + 0.25); });
    connect(HandToolB, &QToolButton::clicked, this, [this] { Vista->FijaZoom(Vista->Zoom() - 0.25); });
    connect(FirstB, &QToolButton::clicked, this, [this] { Vista->Primera(); });
    connect(PriorB, &QToolButton::clicked, this, [this] { Vista->Anterior(); });
    connect(NextB, &QToolButton::clicked, this, [this] { Vista->Siguiente(); });
    connect(LastB, &QToolButton::clicked, this, [this] { Vista->Ultima(); });
    connect(CancelB, &QToolButton::clicked, this, [this] { FijaResultadoModal(mrCancel); });
    // Connected before the report is handed to the view, so that a page change signalled while it
    // loads already reaches the counter. Each pass fills the first "%d" still left: on page 3 of
    // 12, "%d de %d" would become "3 de 12".
    connect(Vista, &VistaPreviaInforme::CambioPagina, this, [this](int n) {
        std::string t = Texto("clPageOf");
        for (int v : {n, Vista->Paginas()})
            if (const auto p = t.find("%d"); p != std::string::npos) t.replace(p, 2, std::to_string(v));
        Contador->setText(AQString(t));
    });
    // The report is moved into the view here, so nothing after this line may read `informe`.
    Vista->Muestra(std::move(informe));
    Vista->FijaModoZoom(Modo::AnchoPagina);
}

void VentanaVistaPreviaInforme::Busca(const std::string& texto) {
    if (!Vista->Busca(texto, false))
        Notificacion().Muestra(Texto("mbInfo"), Rellena(Texto("clNotFound"), "\"" + texto + "\""), TipoMensaje::Informacion);
}

}  // namespace plataforma
