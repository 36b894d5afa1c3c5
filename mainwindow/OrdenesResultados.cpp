// The main window's result and listing commands: the note that ends a
// calculation, the results drawing window, the listing in Palmetta (as the
// engine wrote it, or as the formatted report), the listing as RTF in the
// desktop's word processor, the listing selection and the listings without
// heading.
#include "drawings/schematic/ventanas/Trazel3F.h"
#include "mainwindow/OrdenesResultados.h"

#include "mainwindow/CalculoEstructura.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/PuenteVentanaPrincipal.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Texto.h"
#include "tools/CONVERSOR_SIM_RTF.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <filesystem>

using plataforma::AQString;

namespace {

constexpr char kPalmetta[] = "palmetta";

// The information timer stops while a result window is up.
class SinTemporizador {
public:
    explicit SinTemporizador(QTimer* t) : t_(t), activo_(t && t->isActive()) {
        if (t_) t_->stop();
    }
    ~SinTemporizador() {
        if (t_ && activo_) t_->start();
    }

private:
    QTimer* t_;
    bool activo_;
};

}  // namespace

std::string FicheroListadoSinFormato(const std::string& fichero) { return ReemplazaExtension(fichero, ".sim"); }

std::string FicheroListadoConFormato(const std::string& fichero) {
    // The report's name is cut at the first dot of the whole path, folders included.
    const size_t punto = fichero.find('.');
    return (punto == std::string::npos ? fichero : fichero.substr(0, punto)) + ".sim";
}

// ---------------------------------------------------------------- the note

void TFerriscaPrincipalFormulario::MuestraFinCalculo() {
    const std::string resumen = ResumenCalculo(Estructura());
    BarraEstado->FijaTextoPanel(0, resumen);
    // A note that does not stop the user: it offers the two ways to the results.
    if (!NotaCalculo) {
        NotaCalculo = new QMessageBox(this);
        NotaCalculo->setObjectName("NotaCalculo");
        NotaCalculo->setWindowTitle(AQString("Lignova 2008"));
        NotaCalculo->setIcon(QMessageBox::Information);
        NotaCalculo->setWindowModality(Qt::NonModal);
        QPushButton* dibujo = NotaCalculo->addButton(AQString("Ver resultados"), QMessageBox::AcceptRole);
        QPushButton* listado = NotaCalculo->addButton(AQString("Ver listado"), QMessageBox::AcceptRole);
        NotaCalculo->addButton(AQString("Cerrar"), QMessageBox::RejectRole);
        dibujo->setObjectName("VerResultados");
        listado->setObjectName("VerListado");
        // Queued: the note closes first, then the window or the listing opens.
        connect(dibujo, &QPushButton::clicked, this, [this] { Accion("VisualizacionDeformadasCargasAction")->trigger(); },
                Qt::QueuedConnection);
        connect(listado, &QPushButton::clicked, this, [this] { Accion("VisualizaResultadosSinFormatoAction")->trigger(); },
                Qt::QueuedConnection);
    }
    NotaCalculo->setText(AQString(resumen));
    NotaCalculo->show();
}

// ------------------------------------------------------ the results window

void TFerriscaPrincipalFormulario::VisualizacionDeformadasCargasActionExecute() {
    SinTemporizador parado(Temporizador);
    const std::string fichero = NombreFichero();
    if (!ExisteFichero(TTrazel3Formulario::DaNombreFicheroResultados(fichero))) {
        plataforma::Notificacion().Muestra("", "No se ha encontrado el fichero de resultados",
                                           plataforma::TipoMensaje::Informacion);
        return;
    }
    TTrazel3Formulario ventana(this, fichero, unidades_.Sistema);
    ventana.setObjectName("Trazel3Formulario");
    ventana.MuestraModal();
}

// -------------------------------------------------------------- listings

void TFerriscaPrincipalFormulario::MuestraListado(const std::string& listado) {
    SinTemporizador parado(Temporizador);
    if (!ExisteFichero(listado)) {
        plataforma::Notificacion().Muestra("", "No existe fichero de resultados", plataforma::TipoMensaje::Informacion);
        return;
    }
    const std::string palmetta = BuscaPrograma(CarpetasProgramasPorDefecto(), kPalmetta);
    if (palmetta.empty()) {
        plataforma::Notificacion().Muestra(
            "", "No se encuentra el visualizador de listados Palmetta junto al programa ni en la carpeta de programas.",
            plataforma::TipoMensaje::Error);
        return;
    }
    Ficheros();
    EjecutaPrograma(*puente_, palmetta, {listado});
}

void TFerriscaPrincipalFormulario::VisualizaResultadosSinFormatoActionExecute() {
    MuestraListado(FicheroListadoSinFormato(NombreFichero()));
}

void TFerriscaPrincipalFormulario::MemoriaResultadosConFormatoActionExecute() {
    MuestraListado(FicheroListadoConFormato(NombreFichero()));
}

void TFerriscaPrincipalFormulario::PalmettaBlockActionExecute() {
    SinTemporizador parado(Temporizador);
    const std::string listado = FicheroListadoSinFormato(NombreFichero());
    if (!ExisteFichero(listado)) {
        plataforma::Notificacion().Muestra("", "No existe fichero de resultados", plataforma::TipoMensaje::Informacion);
        return;
    }
    // The listing as RTF beside it, for the desktop's word processor.
    const std::string rtf = ReemplazaExtension(NombreFichero(), ".rtf");
    try {
        CONVERSOR_SIM_RTF c;
        c.AbreFicheroSIM(listado);
        std::vector<std::string> lineas;
        c.ConvierteRTF(lineas);
        CONVERSOR_SIM_RTF::QuitaMarcasTitulo(lineas);
        if (!GrabaLineasFichero(rtf, lineas)) throw std::runtime_error("No he podido grabar " + rtf);
    } catch (const std::exception& e) {
        plataforma::Notificacion().Muestra("", e.what(), plataforma::TipoMensaje::Error);
        return;
    }
    if (!plataforma::AbreDocumento(plataforma::AUtf8(rtf)))
        plataforma::Notificacion().Muestra("", "No he podido ejecutar la aplicación Wordpad",
                                           plataforma::TipoMensaje::Error);
}

void TFerriscaPrincipalFormulario::ListadosSinCabeceraActionExecute() {
    QAction* a = Accion("ListadosSinCabeceraAction");
    ajustes_.ListadosSinCabecera = a->isChecked();
    ajustes_.Graba();
    RizivOZU1->Ajustes.Graba();
}

// ------------------------------------------------------- listing selection

TPeticionListadosFormulario::TPeticionListadosFormulario(QWidget* propietario, const std::string& seleccion,
                                                         const TTodaLaEstructura& e)
    : plataforma::Formulario(propietario), Seleccion(seleccion) {
    FijaTitulo("Selección de Listados");
    static const char* const kApartados[][2] = {
        {"- DATOS GENERALES ", nullptr},
        {"- CARACTERISTICAS DE NUDOS ", nullptr},
        {"- CARACTERISTICAS DE BARRAS", nullptr},
        {"- CARGAS EN NUDOS y MOMENTOS TRANSVERSALES", "- CARGAS EN NUDOS"},
        {"- CARGAS EN BARRAS", nullptr},
        {"- COMBINACION DE HIPOTESIS y LIMITACIONES DE FLECHAS", nullptr},
        {"- DATOS DE CALCULO DE ZAPATAS y GENERACION DE CARGAS", "- DATOS DE CALCULO DE ZAPATAS"},
        {"- DESPLAZAMIENTOS DE LOS NUDOS", nullptr},
        {"- ESFUERZOS EN LOS EXTREMOS DE BARRAS ", nullptr},
        {"- REACCIONES EN LOS APOYOS .", nullptr},
        {"- ENVOLVENTES NUMERICAS DE ESFUERZOS DE BARRAS", nullptr},
        {"- COMPROBACION DE TENSIONES Y DEFORMACIONES DE BARRAS", nullptr},
        {"- PLACAS DE ANCLAJE Y ZAPATAS", nullptr},
        {"- CALCULO DE CORREAS", nullptr},
        {"- ESQUEMA DE LA ESTRUCTURA", nullptr},
        {"- MEDICIONES", nullptr},
        {"- PANDEO", nullptr},
        {"- DINAMICO", nullptr},
    };
    const bool espacial = e.ESTRUCTURAESPACIAL;
    auto* l = new QGridLayout(this);
    int fila = 0;
    for (int i = 0; i < static_cast<int>(std::size(kApartados)); ++i) {
        auto* c = new QCheckBox(AQString(espacial && kApartados[i][1] ? kApartados[i][1] : kApartados[i][0]), this);
        c->setChecked(i < static_cast<int>(Seleccion.size()) && Seleccion[static_cast<size_t>(i)] == 'S');
        // Purlins, scheme, measurements, buckling and dynamic are not offered
        // for a spatial structure; measurements for no structure.
        c->setVisible(i != 15 && !(espacial && i >= 13));
        Casillas.push_back(c);
        if (c->isVisibleTo(this)) l->addWidget(c, fila++, 0, 1, 4);
    }
    SiTodos = new QPushButton(AQString("Sí a todos"), this);
    NoTodos = new QPushButton(AQString("No a todos"), this);
    auto* aceptar = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    auto* cancelar = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    aceptar->setDefault(true);
    l->addWidget(SiTodos, fila, 0);
    l->addWidget(NoTodos, fila, 1);
    l->addWidget(aceptar, fila, 2);
    l->addWidget(cancelar, fila, 3);
    connect(SiTodos, &QPushButton::clicked, this, [this] { SiTodosButtonClick(true); });
    connect(NoTodos, &QPushButton::clicked, this, [this] { SiTodosButtonClick(false); });
    connect(aceptar, &plataforma::Boton::Click, this, [this] { OKBtnClick(); });
}

void TPeticionListadosFormulario::SiTodosButtonClick(bool si) {
    for (QCheckBox* c : Casillas)
        if (!c->isHidden()) c->setChecked(si);
}

void TPeticionListadosFormulario::OKBtnClick() {
    // Sections not offered keep what the structure had.
    std::string s = Seleccion;
    if (s.size() < Casillas.size()) s.resize(Casillas.size(), 'N');
    for (size_t i = 0; i < Casillas.size(); ++i)
        if (!Casillas[i]->isHidden()) s[i] = Casillas[i]->isChecked() ? 'S' : 'N';
    Seleccion = s;
}

void TFerriscaPrincipalFormulario::SeleccionListadosActionExecute() {
    TPeticionListadosFormulario f(this, Estructura().ES4, Estructura());
    f.setObjectName("PeticionListadosFormulario");
    if (f.MuestraModal() != plataforma::mrOk) return;
    if (Estructura().ES4 == f.Seleccion) return;
    GuardaEstadoDeshacer();
    Estructura().ES4 = f.Seleccion;
}
