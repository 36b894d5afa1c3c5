// The main window's "&Fichero" menu: a new drawing, opening or importing one,
// saving, the recent files, the clipboard copies, and the tool bars' places
// kept with the other settings.
#include "cad/editor/Principal.h"

#include "cad/core/files/Ficheros.h"
#include "cad/core/import/Importa.h"
#include "cad/editor/dialogos/Impresor.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/LienzoSvg.h"
#include "platform/ui/Portapapeles.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QMenu>

#include <filesystem>

namespace cad {

using plataforma::AQString;
using plataforma::Notificacion;
using plataforma::Respuesta;

namespace {

constexpr const char* kFiltroAbre =
    "Dibujo|*.QXF|DXF|*.DXF|Ficheros PLT|*.PLT|Ficheros PCX|*.PCX|Ficheros BMP|*.BMP|Todos los archivos|*.*";
constexpr const char* kFiltroGuarda = "Dibujo|*.QXF|DXF|*.DXF|Todos los archivos|*.*";
constexpr const char* kValorBarras = "PosicionBarras";

// The extension of the last path component, upper-cased: folders may hold dots.
std::string Extension(const std::string& nombre) {
    return plataforma::AMayusculas(std::filesystem::path(nombre).extension().string());
}

// The bare file name: no folder, no extension.
std::string NombreDesnudo(const std::string& nombre) { return std::filesystem::path(nombre).stem().string(); }

}  // namespace

void TPrincipal1::CreaMenuFichero(QMenu* fichero) {
    auto Item = [&](QAction*& a, const char* nombre, const char* texto, auto manejador) {
        a = Accion(nombre, texto, "");
        connect(a, &QAction::triggered, this, manejador);
        fichero->addAction(a);
    };
    Item(Nuevo1, "Nuevo1", "&Nuevo", [this] { Nuevo1Click(); });
    Item(Abre1, "Abre1", "&Abre", [this] { Abre1Click(); });
    Item(Salva1, "Salva1", "&Salva", [this] { SalvaComo1Click(Salva1); });
    Item(SalvaComo1, "SalvaComo1", "Salva &como ...", [this] { SalvaComo1Click(SalvaComo1); });
    fichero->addSeparator();
    Item(Copiaralportapapeles1, "Copiaralportapapeles1", "Copiar al &portapapeles",
         [this] { Copiaralportapapeles1Click(Copiaralportapapeles1); });
    Item(GenerarWMF1, "GenerarWMF1", "Copiar Vectores", [this] { Copiaralportapapeles1Click(GenerarWMF1); });
    fichero->addSeparator();
    Item(Imprimir1, "Imprimir1", "&Imprimir", [this] { Imprimir1Click(); });
    Separador = fichero->addSeparator();
    for (int i = 0; i < ULTIMOS_GRABADOS; ++i) {
        const std::string nombre = "Ultimo" + std::to_string(i + 1);
        Item(Ultimo[i], nombre.c_str(), nombre.c_str(), [this, i] { UltimosClick(i + 1); });
        Ultimo[i]->setVisible(false);
    }
    Separador->setVisible(false);
    fichero->addSeparator();
    Item(Fin1, "Fin1", "&Fin", [this] { Fin1Click(); });
}

void TPrincipal1::LeeBarras() {
    try {
        const auto estado = plataforma::AlmacenRegistro().LeeBinario(CLAVE_QUILLAR, kValorBarras);
        if (estado) restoreState(QByteArray(estado->data(), static_cast<qsizetype>(estado->size())));
    } catch (const plataforma::ErrorRegistro&) {
        plataforma::Pitido();
    }
}

void TPrincipal1::GrabaBarras() {
    try {
        const QByteArray estado = saveState();
        plataforma::AlmacenRegistro().EscribeBinario(CLAVE_QUILLAR, kValorBarras,
                                                      std::string(estado.constData(), static_cast<size_t>(estado.size())));
    } catch (const plataforma::ErrorRegistro&) {
        plataforma::Pitido();
    }
}

void TPrincipal1::AjustaMenu() {
    if (auto a = Acciones.find("Pasoapaso1"); a != Acciones.end()) a->second->setChecked(EDITOR().DibujoPasoAPaso);
    const ULTIMAS lista = UltimosFicheros();
    Separador->setVisible(lista.Numero() > 0);
    for (int i = 0; i < ULTIMOS_GRABADOS; ++i) {
        Ultimo[i]->setVisible(i < lista.Numero());
        if (i < lista.Numero()) Ultimo[i]->setText(AQString(NombreDesnudo(DaUltimo(lista, i + 1))));
    }
}

void TPrincipal1::MuestraDibujoLeido() {
    LlenaListaCapas();
    PintaColorCapa(CAPAS().DaColor(DibujoActual().CAPA_ACTUAL));
    ZOOM_LIMITES(1);
}

void TPrincipal1::Nuevo1Click() {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        if (q.NivelRevoca > 0 &&
            Notificacion().Pregunta("Quillar", "\xBF Desea guardar los cambios ?", Respuesta::No) == Respuesta::Si)
            SalvaComo1Click();
        q.NombreDibujo.clear();
        PonTitulo(q.NombreDibujo);
        BORRA_DIBUJO();
        LlenaListaCapas();
        REDIBUJA_DIBUJO(0);
    });
}

void TPrincipal1::Abre1Click() {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        OCULTA_CURSOR(q.CursorDibujo);
        plataforma::DialogoFichero dialogo(plataforma::DialogoFichero::Tipo::Abrir, this);
        dialogo.FijaTitulo("Leer  dibujo");
        dialogo.FijaFiltro(kFiltroAbre);
        dialogo.setDefaultSuffix("QXF");
        if (dialogo.Ejecuta()) {
            if (q.NivelRevoca > 0 &&
                Notificacion().Pregunta("Quillar", "\xBF Desea guardar los cambios ?", Respuesta::No) == Respuesta::Si)
                SalvaComo1Click();
            q.DibujoLibre = false;
            const std::string anterior = q.NombreDibujo;
            std::string nombre = dialogo.Fichero();
            const std::string extension = Extension(nombre);
            int leido = 0;
            // Plots and pictures are imported: the drawing they give is untitled.
            if (extension == ".PLT") leido = IMPORTA_PLT(nombre), q.NombreDibujo.clear();
            else if (extension == ".PCX") leido = IMPORTA_PCX(nombre), q.NombreDibujo.clear();
            else if (extension == ".BMP") leido = IMPORTA_BMP(nombre), q.NombreDibujo.clear();
            else leido = LEE_DIBUJO(nombre), q.NombreDibujo = dialogo.Fichero();
            // The drawing on screen keeps its own name when the file was not
            // read: a later "&Salva" must not write it over the other file.
            if (!leido) q.NombreDibujo = anterior;
            AjustaMenu();
            PonTitulo(q.NombreDibujo);
            LlenaListaCapas();
            PintaColorCapa(CAPAS().DaColor(DibujoActual().CAPA_ACTUAL));
        }
        BOMBEA(false);
        ZOOM_LIMITES(1);
        q.DibujoLibre = true;
    });
}

void TPrincipal1::SalvaComo1Click(QAction* emisor) {
    Entrada([&] { QUILLAR().NombreDibujo = GuardaDibujo(emisor, QUILLAR().NombreDibujo); });
}

std::string TPrincipal1::GuardaDibujo(QAction* emisor, const std::string& nombre) {
    ESTADO_QUILLAR& q = QUILLAR();
    OCULTA_CURSOR(q.CursorDibujo);
    std::string destino = nombre;
    if (destino.empty() || emisor == SalvaComo1) {
        plataforma::DialogoFichero dialogo(plataforma::DialogoFichero::Tipo::Guardar, this);
        dialogo.FijaTitulo("Guardar dibujo");
        dialogo.FijaFiltro(kFiltroGuarda);
        dialogo.setDefaultSuffix("QXF");
        dialogo.ConfirmaSobreescribir(true);
        if (!destino.empty()) dialogo.FijaNombre(destino);
        if (!dialogo.Ejecuta()) {
            MUESTRA_CURSOR(q.CursorDibujo);
            return nombre;
        }
        // The name the file gets (".QXF" when it has no extension), so that
        // the recent files and the next save name the file written.
        destino = NombreGrabacion(dialogo.Fichero());
        PonTitulo(destino);
    }
    if (!destino.empty()) {
        // Only a save that wrote the file counts: after a failure the changes
        // are still unsaved and the file is no recent drawing.
        // A failed save has said which file and why.
        if (SALVA_DIBUJO(destino)) {
            AnadeAUltimos(UltimosFicheros(), destino);
            AjustaMenu();
            q.NivelRevoca = 0;
        }
    }
    MUESTRA_CURSOR(q.CursorDibujo);
    return destino;
}

void TPrincipal1::UltimosClick(int k) {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        // The entry is taken first: a save below puts its own name first.
        const std::string nombre = DaUltimo(UltimosFicheros(), k);
        if (nombre.empty()) return;
        if (q.NivelRevoca > 0) {
            const Respuesta r =
                Notificacion().PreguntaSiNoCancela("Quillar", "Desea guardar los cambios", Respuesta::Cancelar);
            if (r == Respuesta::Cancelar) return;
            if (r == Respuesta::Si) {
                // An untitled drawing is named in the save dialog; a cancelled
                // dialog or a failed write keeps the drawing on screen.
                if (q.NombreDibujo.empty()) {
                    q.NombreDibujo = GuardaDibujo(nullptr, q.NombreDibujo);
                    if (q.NivelRevoca > 0) return;
                } else if (!SALVA_DIBUJO(q.NombreDibujo)) {
                    return;
                }
            }
        }
        std::string lectura = nombre;
        if (LEE_DIBUJO(lectura)) {
            q.NombreDibujo = nombre;
            MuestraDibujoLeido();
            PonTitulo(q.NombreDibujo);
        } else {
            QuitaDeUltimos(UltimosFicheros(), nombre);
        }
        AjustaMenu();
    });
}

void TPrincipal1::Imprimir1Click() {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        DIBUJO& d = DibujoActual();
        // The preview works on the view state: all of it comes back afterwards.
        struct Vista {
            TPrincipal1& v;
            int rejilla = QUILLAR().RejillaActiva;
            plataforma::Lienzo* lienzo = EDITOR().Lienzo;
            VENTANA_MUNDO ventana = DibujoActual().VentanaMundo;
            AREA_DIBUJO area = EDITOR().Area;
            int estilo = DibujoActual().EstiloPunto, medida = DibujoActual().MedidaPunto;
            ~Vista() {
                DIBUJO& d = DibujoActual();
                d.VentanaMundo = ventana;
                EDITOR().Area = area;
                d.EstiloPunto = estilo, d.MedidaPunto = medida;
                EDITOR().Lienzo = lienzo;
                QUILLAR().RejillaActiva = rejilla;
                v.Creada = true;
                v.PideArea();
            }
        } vista{*this};
        // No rebuild of the main view while the preview has the view state.
        Creada = false;
        q.RejillaActiva = 0;
        OCULTA_CURSOR(q.CursorDibujo);
        AREA_DIBUJO& a = EDITOR().Area;
        a.margenIzquierdo = a.margenSuperior = a.margenDerecho = a.margenInferior = 0;
        d.EstiloPunto = d.MODO_PUNTO_IMPRESORA;
        d.MedidaPunto = d.TAMANO_PUNTO_IMPRESORA;
        TImpresoraForma preliminar(this);
        preliminar.MuestraModal();
    });
}

void TPrincipal1::Copiaralportapapeles1Click(QAction* emisor) {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        OCULTA_CURSOR(q.CursorDibujo);
        const int ancho = AreaDibujo->Ancho(), alto = AreaDibujo->Alto();
        struct Restaura {
            plataforma::Lienzo* lienzo = EDITOR().Lienzo;
            ~Restaura() { EDITOR().Lienzo = lienzo; }
        } restaura;
        if (emisor == GenerarWMF1) {
            plataforma::LienzoSvg svg(ancho, alto);
            EDITOR().Lienzo = &svg;
            REDIBUJA_DIBUJO(0);
            plataforma::PonSvgPortapapeles(svg.Documento());
        } else {
            plataforma::LienzoImagen imagen(ancho, alto);
            EDITOR().Lienzo = &imagen;
            REDIBUJA_DIBUJO(0);
            plataforma::PonImagenPortapapeles(imagen.Imagen());
        }
        EDITOR().Lienzo = restaura.lienzo;
        MUESTRA_CURSOR(q.CursorDibujo);
    });
}

}  // namespace cad
