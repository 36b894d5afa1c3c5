// The structure generators from the main window: the typology generator, the
// structure composer, the timber constructive models, and the copy of a
// structure file opened under a new name.
#include "generators/formularios/Compositorprincipal.h"
#include "generators/formularios/Generadormodelosconstructivosf.h"
#include "generators/formularios/Tipologiagenerador.h"
#include "mainwindow/DialogosFichero.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesGeneradores.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QAction>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// "Punto de inserción de la nueva estructura :" — three coordinates in m.
class TPuntoInsercionFormulario : public plataforma::Formulario {
public:
    explicit TPuntoInsercionFormulario(QWidget* propietario) : Formulario(propietario) {
        setObjectName("TPuntoInsercionFormulario");
        FijaTitulo("Generador de Tipologías");
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(plataforma::AQString("Punto de inserción de la nueva estructura :"), this));
        auto* f = new QFormLayout;
        // The loop goes through the addresses of the members because it creates the edits they
        // point to. Each starts at "0", so accepting the dialog untouched inserts at the origin.
        for (QLineEdit** e : {&X, &Y, &Z}) {
            *e = new QLineEdit("0", this);
            (*e)->setMaximumWidth(90);
        }
        X->setObjectName("XEdit");
        Y->setObjectName("YEdit");
        Z->setObjectName("ZEdit");
        f->addRow("X (m.)", X);
        f->addRow("Y (m.)", Y);
        f->addRow("Z (m.)", Z);
        l->addLayout(f);
        auto* ok = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
        ok->setDefault(true);
        l->addWidget(ok, 0, Qt::AlignRight);
    }
    float Valor(const QLineEdit* e) const { return TextoARealLocal(plataforma::DeQString(e->text())); }
    QLineEdit *X, *Y, *Z;
};

// The name of the copy: "_Copia" added unless the name has it, then the first
// number 1, 2, … that names no existing file, before the extension.
std::string NombreCopia(const std::string& ruta) {
    // For "Nave.abc" the candidates are "Nave_Copia1.abc", "Nave_Copia2.abc" and so on.
    // "Nave_copia1.abc" already holds the mark, so its digit stays in the base and the first
    // candidate is "Nave_copia11.abc".
    const std::filesystem::path p(ruta);
    std::string base = (p.parent_path() / p.stem()).string();
    std::string minusculas = p.stem().string();
    // Only this lowered copy is searched, so the new name keeps the case of the old one. The
    // lambda takes unsigned char because tolower is undefined for negative values, which accented
    // letters can give.
    std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (minusculas.find("_copia") == std::string::npos) base += "_Copia";
    const std::string extension = p.extension().string();
    for (int i = 1;; ++i) {
        const std::string nombre = base + std::to_string(i) + extension;
        // With an error code exists does not throw; a check that fails counts as a free name.
        std::error_code ec;
        if (!std::filesystem::exists(nombre, ec)) return nombre;
    }
}

// The structure on screen goes only when the user says so.
bool PuedeSustituir(TFerriscaPrincipalFormulario& v) {
    // An empty structure is replaced without asking.
    return v.Estructura().TotalNudos() == 0 || plataforma::PreguntaSiNo("¿Borrar la estructura en pantalla?", true, "");
}

}  // namespace

void ConectaOrdenesGeneradores(TFerriscaPrincipalFormulario& v) {
    using Orden = void (*)(TFerriscaPrincipalFormulario&);
    const std::pair<const char*, Orden> ordenes[] = {
        {"GeneradorTipologiasAction", &GeneradorTipologiasActionExecute},
        {"CompositorEstructurasAction", &CompositorEstructurasActionExecute},
        {"GeneradorModelosConstructivosAction", &GeneradorModelosConstructivosActionExecute},
        {"AbrirCopiaFicheroAction", &AbrirCopiaFicheroActionExecute},
    };
    // The command pointer is captured by value because the table is gone when the action fires.
    // The window is the context object, so the connection ends with it.
    for (const auto& [nombre, orden] : ordenes)
        QObject::connect(v.Accion(nombre), &QAction::triggered, &v, [&v, orden = orden] { orden(v); });
}

void GeneradorTipologiasActionExecute(TFerriscaPrincipalFormulario& v) {
    if (v.OrdenEnCurso || !v.RejillasAEstructura()) return;
    // The generator fills a structure of its own, so cancelling or generating no nodes leaves the
    // one on screen as it was.
    TTodaLaEstructura generada;
    generada.Inicializa();
    TTodasLasTablas tablas(v.CarpetaTablas());
    tablas.BuscaTablas();
    TGeneradorTipologias f(generada, &v, v.RizivOZU1, tablas);
    const int r = v.MuestraFormulario(f);
    if (r != plataforma::mrOk || generada.TotalNudos() == 0) return;
    // Each generation starts from an empty structure: the mode is set on what it gave.
    generada.MODOCALCULO = kModoCalculoNuevas;
    // Answering no does not cancel here, as it does in the other generators: it leads to the merge
    // below.
    if (PuedeSustituir(v)) {
        if (!v.PermiteSustituirEstructura()) return;
        v.Estructura().Inicializa();
        v.Estructura().Copia(generada);
    } else {
        TPuntoInsercionFormulario p(&v);
        if (v.MuestraFormulario(p) != plataforma::mrOk) return;
        // A plane structure merged into a spatial one takes the spatial support codes.
        if (v.Estructura().ESTRUCTURAESPACIAL && !generada.ESTRUCTURAESPACIAL) generada.ConvierteAEspacial();
        // The opposite case: the structure on screen becomes spatial before it receives a spatial
        // one, so both sides of the merge are of the same kind.
        if (generada.ESTRUCTURAESPACIAL && !v.Estructura().ESTRUCTURAESPACIAL) v.Estructura().ConvierteAEspacial();
        // Merged bars of the general material keep the one they were generated in.
        const int material = generada.NUMERODETABLADEMATERIALGENERAL;
        // Code 0 stands for the general material of the structure that holds the bar. If the
        // generated general material is 3 and the one on screen is 5, bars with 0 are set to 3,
        // while a bar with its own 7 keeps it. This must come before the merge, after which 0
        // would mean 5.
        if (material != 0 && material != v.Estructura().NUMERODETABLADEMATERIALGENERAL)
            for (const auto& b : generada.Barras)
                if (b->Material.CODIGO == 0) b->Material.CODIGO = material;
        v.Estructura().FusionaEstructura(generada, p.Valor(p.X), p.Valor(p.Y), p.Valor(p.Z));
    }
    // Both paths end here. The grids are set up for a plane or spatial structure before they are
    // filled, since either path may have changed the kind.
    v.AjustaRejillasPlanoEspacial();
    v.EstructuraARejillas();
    v.RizivOZU1->ZoomLimites(true);
    v.RizivOZU1->Invalida();
}

void CompositorEstructurasActionExecute(TFerriscaPrincipalFormulario& v) {
    if (v.OrdenEnCurso || !v.RejillasAEstructura()) return;
    TCompositorPrincipalFormulario f(&v, 0, &v.RizivOZU1->Ajustes);
    // The composer has its own result code for copying and leaving; any other way out keeps the
    // structure on screen. The tests run in order, so the user is asked about replacing only after
    // choosing to copy.
    if (v.MuestraFormulario(f) != TCompositorPrincipalFormulario::mrCopiarSalir || !PuedeSustituir(v) ||
        !v.PermiteSustituirEstructura())
        return;
    v.Estructura().Inicializa();
    v.Estructura().Copia(f.Estructura());
    // Set after Copia so that this mode stands whatever the copied structure held.
    v.Estructura().MODOCALCULO = kModoCalculoNuevas;
    v.AjustaRejillasPlanoEspacial();
    v.EstructuraARejillas();
    v.RizivOZU1->ZoomLimites(true);
    v.RizivOZU1->Invalida();
}

void GeneradorModelosConstructivosActionExecute(TFerriscaPrincipalFormulario& v) {
    if (v.OrdenEnCurso || !v.RejillasAEstructura()) return;
    TGeneradorModelosConstructivosFormulario f(&v, "", v.Unidades(), v.CarpetaTablas());
    // Only a finished wizard replaces the structure: closing it early keeps the user's work.
    if (v.MuestraFormulario(f) != plataforma::mrOk || !PuedeSustituir(v) ||
        !v.PermiteSustituirEstructura())
        return;
    v.Estructura().Inicializa();
    v.Estructura().Copia(f.Estructura());
    v.Estructura().MODOCALCULO = kModoCalculoNuevas;
    // The grids are emptied before they are adjusted and refilled, so no row of the previous
    // structure remains.
    v.VaciaRejillas();
    v.AjustaRejillasPlanoEspacial();
    v.EstructuraARejillas();
    v.RizivOZU1->ZoomLimites(true);
    v.RizivOZU1->Invalida();
}

void AbrirCopiaFicheroActionExecute(TFerriscaPrincipalFormulario& v) {
    if (v.OrdenEnCurso) return;
    const std::string ruta = PideEstructuraAbrir(&v, v.NombreFichero());
    // The original is loaded into the window first, and the copy is then written from that loaded
    // structure, not by duplicating the file.
    if (ruta.empty() || !v.AbreFichero(ruta)) return;
    const std::string copia = NombreCopia(ruta);
    // GrabaFichero returns 0 on success. On failure the command leaves before the window takes the
    // name of the copy, so that name never stands for a file that could not be written.
    if (v.Estructura().GrabaFichero(copia) != 0) {
        plataforma::Notificacion().Muestra("", "No he podido grabar el fichero " + copia,
                                          plataforma::TipoMensaje::Aviso);
        return;
    }
    // From here on the window works on the copy, and the original file stays as it was read. The
    // structure has just been written under this name, so it is marked as saved.
    v.PonNombreFichero(copia);
    v.AnadeFicheroReciente(copia);
    v.MarcaGuardada();
}
