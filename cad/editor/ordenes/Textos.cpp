// Drawing commands: texts, block definitions, inserts, and the presentation
// and picture entities that the step-by-step replay plays.
#include "cad/editor/dialogos/EdPresentacionF.h"
#include "cad/editor/dialogos/ListBloq.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

namespace cad {

// Returns a reference to the one stored function, so assigning to it replaces how the dialogs of
// ORDEN_INSERT and ORDEN_PRESENTACION are run. The replacement must return a modal result, since
// both compare it with mrOk.
std::function<int(plataforma::Formulario&)>& MuestraDialogoOrden() {
    static std::function<int(plataforma::Formulario&)> muestra = [](plataforma::Formulario& f) {
        return f.MuestraModal();
    };
    return muestra;
}

// Gives null when there is no window or when it is not a QWidget; the dialogs are then built
// without an owner.
QWidget* PropietarioDialogos() { return dynamic_cast<QWidget*>(QUILLAR().Ventana); }

int ORDEN_TEXTO() {
    PUNTO_PLANO origen;
    if (PIDE_PUNTO("Origen :", origen, nullptr, 1) != 1) return 0;
    DIBUJO& d = DibujoActual();
    VALORES_ORDENES& v = ValoresOrdenes();
    const std::string preguntaAltura = "Altura :";
    float altura = d.ALTURA_TEXTO;
    if (PIDE_DISTANCIA_ANGULO(altura, &origen, 1, d.ALTURA_TEXTO, &preguntaAltura)) return 0;
    // Kept as soon as it is answered, so it is the default for the next text even if the angle
    // prompt is then cancelled.
    d.ALTURA_TEXTO = altura;
    float angulo = v.AnguloTexto;
    if (PIDE_DISTANCIA_ANGULO(angulo, &origen, 2, v.AnguloTexto, nullptr)) return 0;
    v.AnguloTexto = angulo;
    std::string mensaje;
    PIDE_TEXTO(mensaje, "Texto :", 1);
    TEXTOD t;
    t.Insercion = origen;
    t.Altura = altura;
    t.Angulo = angulo;
    // Longer messages are cut to their first 300 bytes; shorter ones, the empty one included, pass
    // whole.
    t.AsignaMensaje(mensaje.substr(0, 300));
    t.Estilo = d.ESTILO_ACTUAL;
    AlmacenaNueva(t);
    return 1;
}

int ORDEN_BLOQUE() {
    PUNTO_PLANO base;
    if (PIDE_PUNTO("Punto de inserci\xF3n del bloque :", base, nullptr, 1) != 1) return 0;
    std::string nombre;
    PIDE_TEXTO(nombre, "Nombre del bloque :", 0);
    DIBUJO& d = DibujoActual();
    const int existente = d.BLOQUES.BuscaBloque(nombre);
    // "No" ends the command: asking the same question again would hold the user for ever.
    if (existente >= 0 &&
        plataforma::Notificacion().Pregunta("", "El bloque existe. \xBFRedefinir?", plataforma::Respuesta::No) !=
            plataforma::Respuesta::Si)
        return 0;
    if (SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0) < 1) return 0;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        const BASE_ENTIDAD& e = *d[i];
        if (e.TIPO() != 9) continue;
        const int b = e.BLOQUE();
        // The index is checked against the table before DaNombre uses it. For a new block no name
        // can match, so the loop only matters when redefining.
        if (b >= 0 && b < d.BLOQUES.NumeroBloques() && d.BLOQUES.DaNombre(b) == nombre) {
            plataforma::MuestraMensaje("El bloque no puede hacer referencias recursivas", "Quillar");
            return 0;
        }
    }
    int indice = existente;
    if (existente < 0) {
        indice = d.BLOQUES.AnadeBloque(base, nombre, d.CAPA_ACTUAL);
    } else {
        d.BLOQUES.DaPuntoBase(existente) = base;
        // The old members become erased entities of model space; otherwise the redefined block
        // would hold them beside the new ones. This has to come before the selected entities get
        // the same index, or they would be erased too.
        for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
            if (d[i]->Bloque == existente) d[i]->Bloque = ESPACIO_MODELO, d[i]->Viva = 0;
    }
    // Relies on the flags set by SELECCIONA_ENTIDADES above. The entities themselves move into the
    // block, with no copy left in model space, so later selections pass over them.
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada == 1) d[i]->Bloque = indice;
    d.BloquesCambiados();
    REDIBUJA_DIBUJO(0);
    return 1;
}

int ORDEN_INSERT() {
    DIBUJO& d = DibujoActual();
    std::string nombre;
    {
        // The inner scope destroys the dialog before the insertion point is asked for on the
        // drawing.
        TBloqueF f(PropietarioDialogos());
        for (int i = 0; i < d.BLOQUES.NumeroBloques(); ++i)
            f.ListBox1->addItem(plataforma::AQString(d.BLOQUES.DaNombre(i)));
        if (MuestraDialogoOrden()(f) == plataforma::mrOk) nombre = f.NombreElegido();
    }
    if (nombre.empty()) return 0;
    PUNTO_PLANO p;
    if (PIDE_PUNTO("Punto de inserci\xF3n :", p, nullptr, 1) != 1) return 0;
    const std::string pregunta = "Factor de escala :";
    float factor = 0.0f;
    // A factor of zero is asked for again; only a cancelled prompt leaves without an insert.
    while (factor == 0.0f)
        if (PIDE_DISTANCIA_ANGULO(factor, &p, 1, 1.0f, &pregunta)) return 0;
    INSERTD ins;
    ins.Bloque = ESPACIO_MODELO;
    ins.PuntoInsercion = p;
    ins.BloqueInsertado = d.BLOQUES.BuscaBloque(nombre);
    ins.EscalaX = ins.EscalaY = factor;
    ins.Rotacion = 0.0f;
    AlmacenaNueva(ins);
    return 1;
}

// The point entity stored first stays as the marker of the new entity, so the
// drawing has changed whenever a point was given: that is what is reported.
int ORDEN_PRESENTACION(int clase) {
    DIBUJO& d = DibujoActual();
    if (ORDEN_PUNTO() != 1) return 0;
    // The cast holds only while the point just stored is the last entity, so the marker must be
    // read before anything else is added.
    const PUNTOD& marca = static_cast<const PUNTOD&>(*d[d.NUMERO_ENTIDADES()]);
    TEditaPresentacionF f(PropietarioDialogos());
    PRESENTACIOND nueva;
    nueva.Viva = 1;
    nueva.Capa = d.CAPA_ACTUAL;
    nueva.Punto = marca.Posicion;
    nueva.Fase = d.FASE_ACTUAL;
    nueva.Indice = 1;
    // The form edits its own Presentacion, filled from these starting values; what is stored below
    // is taken from the form and not from nueva.
    f.Presentacion.ASIGNA(nueva);
    if (MuestraDialogoOrden()(f) != plataforma::mrOk) return 1;
    if (clase == 1) {
        ALMACENA_ENTIDAD(f.Presentacion);
    } else {
        // Any class other than 1 is stored as a picture, built from the same data the form edited.
        IMAGEND imagen;
        imagen.ASIGNA(f.Presentacion);
        ALMACENA_ENTIDAD(imagen);
    }
    return 1;
}

}  // namespace cad
