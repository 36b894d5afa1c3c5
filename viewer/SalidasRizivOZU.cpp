// The viewer's outputs: each picture output is one paint into another
// target (a bitmap, a printed page, DXF text, a metafile) with its mode on,
// then the screen picture again; the structure itself goes to and from the
// clipboard as KSE text.
#include "viewer/RizivOZU.h"

#include "model/RutinasAuxiliares2002.h"
#include "model/Utilidades.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/LienzoMetaarchivo.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Portapapeles.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Bytes are compared as unsigned, so an accented letter above 127 is not taken for a blank, as it
// would be with a negative char. Control characters such as tabs and line ends go too, and a text
// of nothing but blanks gives "".
std::string SinBlancos(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// The extension of the last path component, in lower case ("" when none).
std::string Extension(const std::string& nombre)
{
    // A name that is just a dot and a word, like ".dxf", counts as having no extension.
    std::string e = std::filesystem::path(nombre).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

}  // namespace

// Paints one picture into l with modo raised for the length of the paint. The flag is lowered
// before Invalida, so that the screen repaint asked for there does not run in the output's mode. A
// failure in Pinta goes on to the caller after the same clean-up.
void TRizivOZU::PintaEn(plataforma::Lienzo& l, int ancho, int alto, bool& modo)
{
    modo = true;
    try {
        Pinta(l, ancho, alto);
    } catch (...) {
        modo = false;
        Invalida();
        throw;
    }
    modo = false;
    Invalida();
}

void TRizivOZU::CopiarPortapapeles()
{
    // A control of zero width or height still gets a picture of one pixel.
    plataforma::LienzoImagen imagen(std::max(1, width()), std::max(1, height()), LeeColorDeFondo());
    // The clipboard picture has no mode of its own; this flag is there just to be handed to
    // PintaEn.
    bool ninguno = false;
    PintaEn(imagen, imagen.Ancho(), imagen.Alto(), ninguno);
    plataforma::PonImagenPortapapeles(imagen.Imagen());
}

bool TRizivOZU::CopiarPrinter()
{
    plataforma::ImpresoraPrograma& impresora = plataforma::ImpresoraActual();
    const plataforma::OrientacionPapel guardada = impresora.orientacion;
    // A window wider than tall goes on a landscape page; the printer keeps
    // its own orientation for what comes after.
    if (MaxY - MinY < MaxX - MinX) impresora.orientacion = plataforma::OrientacionPapel::Horizontal;
    bool bien = false;
    std::string error;
    {
        const char* titulo = Variante == VarianteVisor::Control ? "RizivOZU 2004" : "RizivOZU 2008";
        // The document lives in its own block, so it is gone before the orientation is put back
        // and any message appears.
        plataforma::DocumentoImpresion doc(impresora.destino, titulo, impresora.orientacion);
        if (doc.Abierto()) {
            PintaEn(doc.Pagina(), doc.Ancho(), doc.Alto(), ModoImpresora);
            bien = doc.Termina();
            if (!bien) error = "No se ha podido terminar la impresión.";
        } else {
            error = doc.Error();
        }
    }
    impresora.orientacion = guardada;
    if (!bien) plataforma::MuestraMensaje(error);
    return bien;
}

// " planta " becomes "planta.dxf", while "planta.txt" and "planta.v2" already have an extension
// and keep it.
std::string TRizivOZU::NombreDXF(const std::string& nombre)
{
    const std::string n = SinBlancos(nombre);
    return Extension(n).empty() ? n + ".dxf" : n;
}

// The extension also settles the format: "a.WMF" sets wmf, "a" becomes "a.emf", and a name with
// another extension is kept and written as EMF.
std::string TRizivOZU::NombreMetaarchivo(const std::string& nombre, bool& wmf)
{
    const std::string n = SinBlancos(nombre);
    const std::string e = Extension(n);
    wmf = e == ".wmf";
    return e.empty() ? n + ".emf" : n;
}

// With ModoDXF on, the primitives add their entities to LineasDXF instead of drawing, so one
// ordinary paint between the section's header and its end yields the whole file. The result comes
// back as a bool with the text in error; no message is shown here.
bool TRizivOZU::EscribeDXF(const std::string& nombre, std::string& error)
{
    const std::string ruta = NombreDXF(nombre);
    ModoDXF = true;
    // DXF goes in pairs of lines, a group code and then its value, so lines must be added two by
    // two.
    LineasDXF = {"  0", "SECTION", "  2", "ENTITIES"};
    bool bien = false;
    try {
        // Arcs and pixel texts have no DXF form and still draw: on a scratch picture.
        plataforma::LienzoImagen borrador(std::max(1, width()), std::max(1, height()), LeeColorDeFondo());
        Pinta(borrador, borrador.Ancho(), borrador.Alto());
        LineasDXF.insert(LineasDXF.end(), {"  0", "ENDSEC", "  0", "EOF"});
        bien = GrabaLineasFichero(ruta, LineasDXF);
    } catch (const std::exception&) {
        bien = false;
    }
    if (!bien) error = "No he podido escribir el fichero DXF " + plataforma::DeUtf8(ruta);
    LineasDXF.clear();
    ModoDXF = false;
    Invalida();
    return bien;
}

// False means cancelled or failed; a message is shown just for the failure.
bool TRizivOZU::CopiarDXF()
{
    plataforma::DialogoFichero d(plataforma::DialogoFichero::Tipo::Guardar, this);
    d.FijaFiltro("Archivos DXF (*.dxf)|*.DXF|Todos los Archivos (*.*)|*.*");
    d.ConfirmaSobreescribir(true);
    if (!d.Ejecuta()) return false;
    std::string error;
    if (EscribeDXF(d.Fichero(), error)) return true;
    plataforma::MuestraMensaje(error);
    return false;
}

bool TRizivOZU::EscribeMetaarchivo(const std::string& nombre, std::string& error)
{
    bool wmf = false;
    // This call also sets wmf, so it must come before the canvas is made.
    const std::string ruta = NombreMetaarchivo(nombre, wmf);
    bool bien = false;
    try {
        plataforma::LienzoMetaarchivo meta(wmf ? plataforma::FormatoMetaarchivo::WMF : plataforma::FormatoMetaarchivo::EMF,
                                           std::max(1, width()), std::max(1, height()));
        meta.TextoOpaco = true;
        PintaEn(meta, std::max(1, width()), std::max(1, height()), ModoMetaarchivo);
        // The bytes are taken once the paint has ended; if PintaEn throws, this step is skipped
        // and no file is written.
        bien = GrabaFicheroSeguro(ruta, meta.Bytes());
    } catch (const std::exception&) {
        bien = false;
    }
    ModoMetaarchivo = false;
    if (!bien) error = "No he podido escribir el metaarchivo " + plataforma::DeUtf8(ruta);
    return bien;
}

// The filter picked in the dialog is not consulted: EscribeMetaarchivo chooses the format from the
// extension of the name.
bool TRizivOZU::CopiarMetaFile()
{
    plataforma::DialogoFichero d(plataforma::DialogoFichero::Tipo::Guardar, this);
    d.FijaFiltro("Archivos EMF (*.emf)|*.EMF|Archivos WMF (*.wmf)|*.WMF");
    d.ConfirmaSobreescribir(true);
    if (!d.Ejecuta()) return false;
    std::string error;
    if (EscribeMetaarchivo(d.Fichero(), error)) return true;
    plataforma::MuestraMensaje(error);
    return false;
}

void TRizivOZU::CopiarKSEPortapapeles()
{
    // Without a structure the clipboard keeps what it had.
    if (!estructura) return;
    TListaTextos lineas;
    estructura->GrabaEnLista(lineas);
    std::string texto;
    for (const std::string& l : lineas) texto += l + "\r\n";
    plataforma::PonTextoPortapapeles(texto);
}

// The text is read into a separate structure first, so the one on show stays untouched until the
// reading has succeeded and found nodes. True is returned just when the copy has been made.
bool TRizivOZU::PegarKSEPortapapeles()
{
    const std::optional<std::string> texto = plataforma::TextoPortapapeles();
    if (!texto || !estructura) return false;
    TTodaLaEstructura leida;
    TListaTextos quejas;
    try {
        // Damaged text is refused as a damaged file is, and said where; text
        // that is no structure at all pastes nothing.
        if (leida.LeeLineas(LineasDeTexto(*texto), quejas) == 2) {
            // Just the first complaint is shown, and not when it begins with kTextoPegado.
            if (!quejas.empty() && quejas.front().find(TTodaLaEstructura::kTextoPegado) != 0)
                plataforma::Notificacion().Muestra("", quejas.front() + " No se ha pegado nada.",
                                                   plataforma::TipoMensaje::Aviso);
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    if (leida.TotalNudos() == 0) return false;
    // The old elements go with the copy: nothing may keep pointing at them.
    BorraListaSeleccion();
    // The last mark finds its entity by number, and in the pasted structure that number may belong
    // to another one.
    UltimaMarca = TEntidadAnterior();
    EntidadMarcada = nullptr;
    EntidadCopia = nullptr;
    EnCopia = false;
    estructura->Copia(leida);
    ZoomLimites(false);
    return true;
}
