// The structure viewer control: projection, zoom, painting and symbols.
#include "viewer/RizivOZU.h"
#include "viewer/RizivOZU_Ayudas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "model/Geometria.h"
#include "model/Configuracion.h"
#include "model/FicheroKSE.h"
#include "model/geometria/CargasViento.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/FiltroDinamicoF.h"

using plataforma::PuntoPixel;

using namespace ayudas_rizivozu;

TRizivOZU::TRizivOZU(QWidget* padre, VarianteVisor variante)
    : plataforma::ControlLienzo(padre),
      Variante(variante),
      Ajustes(variante == VarianteVisor::Control ? TTrazelRizivOZU(TTrazelRizivOZU::SinRegistro{}) : TTrazelRizivOZU())
{
    CreaMenu();
    if (Variante == VarianteVisor::Programa) {
        Limites();
        return;
    }
    // The control's build starts from fixed settings and an empty window.
    Ajustes.TamanoNudos = 4;
    Ajustes.TamanoArticulacionesBarras = 4;
    Ajustes.Colores[0].Color1 = 16777215;
    Ajustes.Colores[10] = {16711680, 0};
    Ajustes.Colores[11] = {255, 0};
    Ajustes.Colores[13].Color1 = 0;
    Ajustes.Colores[14].Color1 = 255;
    Ajustes.FactorCoacciones = 1;
    Ajustes.FactorCargas = 5;
}

TRizivOZU::~TRizivOZU()
{
    // An open filter form goes with the control, without reporting back to it.
    if (FiltroDinamico) {
        FiltroDinamico->disconnect(this);
        delete FiltroDinamico;
    }
}

// ---------------------------------------------------------------- structure

void TRizivOZU::AsignaEstructura(TTodaLaEstructura* e)
{
    // Null lets go of the owner's structure (its windows do so before they
    // free it): an empty structure of the viewer's own takes its place, so
    // that nothing freed is ever drawn. The previous views stay.
    if (!e) {
        if (propia) return;
        propia = std::make_unique<TTodaLaEstructura>();
        estructura = propia.get();
        Limites();
        Invalida();
        return;
    }
    propia.reset();
    estructura = e;
    Limites();
    Invalida();
}

namespace {

// A results name ("obra.RFI", the extension in any case) stands for the
// structure file beside it, read with its results.
bool EsNombreResultados(const std::filesystem::path& nombre)
{
    return plataforma::AMayusculas(nombre.extension().string()) == ".RFI";
}

}  // namespace

int TRizivOZU::AsignaNombreFichero(const std::filesystem::path& nombre)
{
    // A name that names no file changes nothing; nor does a results file
    // without its structure beside it.
    std::error_code ec;
    if (!nombre.empty() && !std::filesystem::is_regular_file(nombre, ec)) return 1;
    const bool resultados = !nombre.empty() && EsNombreResultados(nombre);
    const std::filesystem::path fichero = resultados ? FicheroConExtension(nombre, ".kse") : nombre;
    if (resultados && fichero.empty()) return 1;
    if (!nombre.empty()) NombreFichero = fichero.string();
    auto nueva = std::make_unique<TTodaLaEstructura>();
    nueva->SoloGeometria = SoloGeometria;
    // The control's build reads a structure name alone; the program's reads
    // the results beside it too.
    const bool conResultados = resultados || Variante == VarianteVisor::Programa;
    const int r = fichero.empty() ? 0 : conResultados ? nueva->LeeResultados(fichero) : nueva->LeeFichero(fichero);
    nueva->SoloGeometria = false;
    estructura = nueva.get();
    propia = std::move(nueva);
    InicializaZooms();
    Limites();
    Invalida();
    return r;
}

bool TRizivOZU::LoadFromFile(const std::string& nombre)
{
    SoloGeometria = true;
    bool conNudos = false;
    try {
        AsignaNombreFichero(std::filesystem::path(nombre));
        // A results name keeps the structure name it stood for.
        if (!EsNombreResultados(std::filesystem::path(nombre))) NombreFichero = nombre;
        conNudos = estructura && estructura->TotalNudos() > 0;
    } catch (...) {
        conNudos = false;
    }
    SoloGeometria = false;
    return conNudos;
}

// ---------------------------------------------------------------- projection

void TRizivOZU::Limites()
{
    double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
    const auto amplia = [&](const TPunto& p) {
        x1 = std::min(x1, p.X);
        y1 = std::min(y1, p.Y);
        x2 = std::max(x2, p.X);
        y2 = std::max(y2, p.Y);
    };
    TTodaLaEstructura* E = estructura;
    // The control's build fits every node and no graphic entity.
    const bool control = Variante == VarianteVisor::Control;
    if (E && MostrarEntidadesGraficas && !control)
        for (const auto& l : E->EntidadesGraficas) {
            amplia(Proy(l->Inicio));
            amplia(Proy(l->Fin));
        }
    if (!E || E->TotalNudos() == 0) {
        x1 = -1, y1 = -1, x2 = 50, y2 = 20;
    } else {
        for (const auto& n : E->Nudos) n->Activo = 0;
        for (const auto& b : E->Barras)
            if (b->ANULA == 0) {
                if (b->NudoI) b->NudoI->Activo = 1;
                if (b->NudoJ) b->NudoJ->Activo = 1;
            }
        const bool hayActivo = std::any_of(E->Nudos.begin(), E->Nudos.end(), [](const auto& n) { return n->Activo; });
        for (const auto& n : E->Nudos)
            if (n->Activo || !hayActivo || control) {
                const TPunto p = Proy(*n);
                amplia(p);
                // A footing is drawn 1 deep under its support, up to 1.55 to either side.
                if ((n->TIPOCOACCION == 111 || n->TIPOCOACCION == 110) && ZapataDe(*n)) {
                    amplia(Polar(Polar(p, 270, 1), 180, 1.55));
                    amplia(Polar(p, 0, 1.55));
                } else if (n->TIPOCOACCION != 0) {
                    // Any other support symbol reaches up to 0.6 F from its node, whichever way it turns.
                    const double r = 0.6 * Ajustes.FactorCoacciones;
                    amplia(Polar(Polar(p, 270, r), 180, r));
                    amplia(Polar(Polar(p, 90, r), 0, r));
                }
            }
    }
    const double dx = (x2 - x1) * 0.1, dy = (y2 - y1) * 0.1;
    MinX = static_cast<float>(x1 - dx);
    MinY = static_cast<float>(y1 - dy);
    MaxX = static_cast<float>(x2 + dx);
    MaxY = static_cast<float>(y2 + dy);
}

TLIMITESZOOM& TRizivOZU::AjustaEscala(TLIMITESZOOM& w, int reservado) const
{
    const TRectanguloPantalla r = DaRectanguloCliente();
    const double W = r.Right - r.Left, H = r.Bottom - r.Top - reservado;
    double a = w.MAXX - w.MINX;
    if (a == 0.0) a = 1.0;
    double c = w.MAXY - w.MINY;
    if (c == 0.0) c = 1.0;
    double sx = W / a, sy = H / c;
    if (sx == 0.0) sx = 1.0;
    if (sy == 0.0) sy = 1.0;
    const double s = std::min(sx, sy);
    const double cx = (w.MINX + w.MAXX) / 2.0, cy = (w.MINY + w.MAXY) / 2.0;
    const double medioAlto = (sy * c / s) / 2.0, medioAncho = (sx * a / s) / 2.0;
    w.MINY = static_cast<float>(cy - medioAlto);
    w.MAXY = static_cast<float>(cy + medioAlto);
    w.MINX = static_cast<float>(cx - medioAncho);
    w.MAXX = static_cast<float>(cx + medioAncho);
    return w;
}

TLIMITESZOOM TRizivOZU::VentanaBajoTitulo(int& reservado) const
{
    TLIMITESZOOM w{MinX, MinY, MaxX, MaxY, Ajustes.Escala};
    const TRectanguloPantalla r = DaRectanguloCliente();
    const int alto = r.Bottom - r.Top, titulo = AltoTitulo();
    reservado = titulo > 0 && titulo < alto ? titulo : 0;
    if (Ajustes.Escala) AjustaEscala(w, reservado);
    // A structure with no extent one way (one horizontal bar, a bar seen end
    // on) is centred that way, not laid on the window's edge.
    if (w.MINX == w.MAXX) w.MINX -= 0.5f, w.MAXX += 0.5f;
    if (w.MINY == w.MAXY) w.MINY -= 0.5f, w.MAXY += 0.5f;
    return w;
}

TLIMITESZOOM TRizivOZU::DaLimitesZoom() const
{
    // The header is written over the top of the view: the window goes below
    // its band, so that no bar, diagram or value lies under it.
    int reservado = 0;
    TLIMITESZOOM w = VentanaBajoTitulo(reservado);
    const TRectanguloPantalla r = DaRectanguloCliente();
    const int alto = r.Bottom - r.Top;
    if (reservado > 0) w.MAXY += static_cast<float>((w.MAXY - w.MINY) * reservado / (alto - reservado));
    return w;
}

void TRizivOZU::AlmacenaZoom(std::unique_ptr<TPUNTODEVISTA> v)
{
    if (!v) {
        v = std::make_unique<TPUNTODEVISTA>(PuntoDeVista);
        v->Ventana = TLIMITESZOOM{MinX, MinY, MaxX, MaxY, Ajustes.Escala};
    }
    ListaZooms.push_back(std::move(v));
}

void TRizivOZU::ZoomAnterior()
{
    if (ListaZooms.empty()) return;
    PuntoDeVista = *ListaZooms.back();
    MinX = PuntoDeVista.Ventana.MINX;
    MinY = PuntoDeVista.Ventana.MINY;
    MaxX = PuntoDeVista.Ventana.MAXX;
    MaxY = PuntoDeVista.Ventana.MAXY;
    ListaZooms.pop_back();
    Invalida();
}

void TRizivOZU::ZoomLimites(bool almacena)
{
    if (almacena) AlmacenaZoom();
    Limites();
    Invalida();
}

void TRizivOZU::ZoomX(float factor)
{
    if (factor == 0.0f) return;
    AlmacenaZoom();
    const float cx = (MinX + MaxX) / 2, cy = (MinY + MaxY) / 2;
    const float medioAncho = (MaxX - MinX) / factor / 2, medioAlto = (MaxY - MinY) / factor / 2;
    MinX = cx - medioAncho;
    MaxX = cx + medioAncho;
    MinY = cy - medioAlto;
    MaxY = cy + medioAlto;
    Invalida();
}

void TRizivOZU::Arrastre(TPunto d)
{
    MinX += static_cast<float>(d.X);
    MaxX += static_cast<float>(d.X);
    MinY += static_cast<float>(d.Y);
    MaxY += static_cast<float>(d.Y);
}

TPunto& TRizivOZU::DaCoordenadasPantalla(TPunto& p) const
{
    TPunto s;
    ConviertePantallaAPunto(DaLimitesZoom(), p, &PuntoDeVista, s, DaRectanguloCliente());
    return p;
}

TRectanguloPantalla TRizivOZU::DaRectanguloCliente() const
{
    if (lienzo) return {0, 0, anchoDibujo, altoDibujo};
    return {0, 0, width(), height()};
}

// ---------------------------------------------------------------- mouse

void TRizivOZU::RatonPulsado(plataforma::BotonRaton boton, int teclas, int x, int y)
{
    RatonX = x;
    RatonY = y;
    const int ctrlAlt = plataforma::TeclaControl | plataforma::TeclaAlt;
    if (estructura && estructura->TotalNudos() > 0 && estructura->ESTRUCTURAESPACIAL && (teclas & ctrlAlt) == ctrlAlt) {
        InicioGiroX = x;
        InicioGiroY = y;
        Girando = true;
        RotXInicial = PuntoDeVista.ROTX;
        RotYInicial = PuntoDeVista.ROTY;
        RotZInicial = PuntoDeVista.ROTZ;
    }
    if (!FiltroDinamico) {
        if (OnMouseDown) OnMouseDown(*this, boton, teclas, x, y);
        return;
    }
    // While the filter form is open the presses pick its plane nodes.
    if (FiltroDinamico->Seleccionando)
        if (TNudo* n = NudoPorCoordenadas(x, y)) FiltroDinamico->AsignaNudo(n);
}

void TRizivOZU::DobleClic()
{
    if (Variante == VarianteVisor::Control || !estructura || estructura->TotalNudos() == 0 ||
        !estructura->ESTRUCTURAESPACIAL) {
        if (OnDblClick) OnDblClick(*this);
        return;
    }
    if (FiltroDinamico) return;
    int posicion = 0;
    const TBarra* barra = BarraPorCoordenadas(RatonX, RatonY, posicion);
    if (!barra) return;
    // No nested loop waits for the form: its end calls TerminaFiltro, so the
    // control may be closed or destroyed while the form is open.
    FiltroDinamico = new TFiltroDinamicoFormulario(PuntoDeVista, this, barra);
    connect(FiltroDinamico, &QDialog::finished, this, [this](int r) { TerminaFiltro(r); });
    connect(FiltroDinamico, &QObject::destroyed, this, [this](QObject* f) {
        if (f == FiltroDinamico) FiltroDinamico = nullptr;
    });
    const QPoint cursor = mapToGlobal(QPoint(RatonX, RatonY));
    FiltroDinamico->MuestraJuntoA(cursor.x(), cursor.y());
}

void TRizivOZU::TerminaFiltro(int resultado)
{
    TFiltroDinamicoFormulario* f = FiltroDinamico;
    if (!f) return;
    FiltroDinamico = nullptr;
    // Only the filter is the form's: a turn or zoom made meanwhile stays.
    if (resultado == plataforma::mrOk) {
        PuntoDeVista.Filtro = f->PuntoDeVista.Filtro;
        Invalida();
    }
    // The form is still inside its button's click: it goes once that returns.
    f->disconnect(this);
    f->deleteLater();
}

void TRizivOZU::RatonMovido(int, int x, int y)
{
    RatonX = x;
    RatonY = y;
    if (Girando) {
        // One degree per pixel.
        PuntoDeVista.ROTX = RotXInicial - static_cast<float>(y - InicioGiroY);
        PuntoDeVista.ROTY = RotYInicial + static_cast<float>(x - InicioGiroX);
        PuntoDeVista.ROTZ = RotZInicial;
        PuntoDeVista.CABALLERA = false;
        ZoomLimites(false);
        return;
    }
    // The wheel reaches only the control that has the focus.
    if (ConZoomDinamico && !TieneFoco()) TomaFoco();
}

void TRizivOZU::RatonSoltado(plataforma::BotonRaton boton, int, int x, int y)
{
    if (boton == plataforma::BotonRaton::Izquierdo && x >= 0 && y >= 0 && x < width() && y < height() && OnClick)
        OnClick(*this);
    if (!Girando) return;
    Girando = false;
    Invalida();
}

bool TRizivOZU::Rueda(int, int delta)
{
    if (!ConZoomDinamico) return false;
    if (!estructura || estructura->TotalNudos() == 0 || delta == 0) return true;
    // One step per wheel message, whatever its size.
    ZoomX(delta > 0 ? 1.1f : 1.0f / 1.1f);
    Invalida();
    return true;
}

// ---------------------------------------------------------------- settings

void TRizivOZU::PonFactorCoacciones(float v)
{
    if (!(v > 0)) {
        plataforma::Pitido();
        return;
    }
    Ajustes.FactorCoacciones = v;
    Invalida();
}

void TRizivOZU::PonFactorCargas(float v)
{
    if (Ajustes.FactorCargas == v) return;
    Ajustes.FactorCargas = v;
    Desmarca();
}

void TRizivOZU::AnulaMostrarTodo()
{
    MostrarDeformaciones = MostrarTensiones = MostrarEnvolventes = MostrarEsfuerzos = false;
    MostrarPandeo = MostrarDinamico = MostrarTensionesTexto = false;
}

void TRizivOZU::CambiaModo(bool& modo, bool v)
{
    if (modo == v) return;
    AnulaMostrarTodo();
    modo = v;
    Invalida();
}

void TRizivOZU::AlmacenaHipotesisActual(int h)
{
    Hipotesis = h;
    Desmarca();
}
