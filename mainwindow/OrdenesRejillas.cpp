// Grid events and row commands: when typed edits reach the structure, and
// the "Añadir" and "Borrar" commands of each page.
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Cargas.h"
#include "platform/base/Notificacion.h"
#include "viewer/RizivOZU.h"

#include <algorithm>

using plataforma::Rejilla;

namespace {

// Carries typed grid edits to the structure and adds or deletes rows on each page.
// RejillasAEstructura reads the grids into the structure and EstructuraARejillas writes them back,
// and the order of the two decides which side wins. EventosRejillaActivos is switched off while
// code itself adds or removes rows, and the handlers that test it then do nothing. Add commands
// append through NuevaFila, and several raise a pending flag that a later cell edit lowers. Most
// deletions share BorraFilasSeleccionadas, while a hypothesis is removed from the structure
// itself.
int MayorNumero(const Rejilla* r) {
    // Starting at -1 makes the next number 0 in an empty grid; rows numbered 1, 2 and 5 give 6, so
    // gaps are not filled.
    int mayor = -1;
    for (int f = 1; f <= r->Filas(); ++f) mayor = std::max(mayor, TextoAEntero(r->Celda(1, f)));
    return mayor;
}

// Tells the user what to select when nothing is, so callers just return on false.
bool HaySeleccion(const Rejilla* r, const char* mensaje) {
    if (!r->FilasSeleccionadas().empty()) return true;
    plataforma::Notificacion().Muestra("", mensaje, plataforma::TipoMensaje::Informacion);
    return false;
}

}  // namespace

// To be called once per window: Qt adds a new connection each time, and a second call would run
// each handler twice.
void TFerriscaPrincipalFormulario::ConectaEventosRejillas() {
    for (Rejilla* r : {RejillaNudos, RejillaBarras, RejillaCargasNudos, RejillaCargasBarras, RejillaZapatas})
        connect(r, &Rejilla::FinEdicionFila, this, &TFerriscaPrincipalFormulario::RejillaNudosEndRowEdit);
    // A node's value typed and ended (Return) is drawn at once, not when its row is left.
    connect(RejillaNudos, &Rejilla::FinEdicionCelda, this, [this](int, int) {
        // Lowered before AplicaEdicion, so the row no longer counts as pending when the edit is
        // applied.
        NudoPendiente = false;
        AplicaEdicion();
    });
    connect(RejillaBarras, &Rejilla::FinEdicionCelda, this, &TFerriscaPrincipalFormulario::RejillaBarrasEndCellEdit);
    for (Rejilla* r : {RejillaCargasNudos, RejillaCargasBarras, RejillaEsfuerzosTransversales})
        connect(r, &Rejilla::FinEdicionCelda, this, [this, r](int c, int f) { RejillaCargasNudosEndCellEdit(r, c, f); });
    // A new table for a bar sized by tables: its size list is that table's, and no size is chosen yet.
    connect(RejillaBarras, &Rejilla::CeldaEditada, this, [this](int c, int f) {
        // Column 10 holds a table only when column 9 is "1"; otherwise it is the width typed for
        // the bar.
        if (c != 10 || RejillaBarras->Celda(9, f) != "1") return;
        const int tabla = static_cast<int>(RejillaBarras->Codigo(10, f));
        const TBarra* b = Estructura().BarraPorNumero(static_cast<int>(RejillaBarras->Codigo(1, f)));
        // The same table chosen again keeps the size already picked. A bar not found by its number
        // counts as changed.
        if (b && b->TIPO == tabla) return;
        RellenaComboTamanos(f, tabla);
        RejillaBarras->FijaCelda(11, f, "");
    });
    connect(RejillaCargasNudos, &Rejilla::DobleClicCelda, this, [this](int c, int f) {
        // The hypothesis is in column 2 for node loads and in column 3 for bar loads, hence two
        // connections.
        if (c == 2) FijaHipotesisVista(TextoAEntero(RejillaCargasNudos->Celda(2, f)));
    });
    connect(RejillaCargasBarras, &Rejilla::DobleClicCelda, this, [this](int c, int f) {
        if (c == 3) FijaHipotesisVista(TextoAEntero(RejillaCargasBarras->Celda(3, f)));
    });
    // The row in the grid is the element highlighted in the view.
    for (Rejilla* r : {RejillaNudos, RejillaBarras, RejillaCargasNudos, RejillaCargasBarras, RejillaZapatas, RejillaFlechas})
        connect(r, &Rejilla::FilaCambiada, this, [this, r](int, int fila) { RejillaNudosRowChanged(r, fila); });
    connect(RejillaBarras, &Rejilla::CabeceraPulsada, this, [this](int) { RejillaBarrasHeadingClick(); });
    // The intensity's heading follows the type of the row the user is on.
    connect(RejillaCargasBarras, &Rejilla::FilaCambiada, this, [this](int, int) { PonUnidadesCargasBarras(); });
    // Changing the type in column 5 does not change the row, so the heading has to be refreshed
    // here as well.
    connect(RejillaCargasBarras, &Rejilla::CeldaEditada, this, [this](int c, int) {
        if (c == 5) PonUnidadesCargasBarras();
    });
    // The transverse efforts' button is the view commands' (AccionesVista.cpp).
    for (Rejilla* r : {RejillaBarras, RejillaZapatas, RejillaCargasBarras})
        connect(r, &Rejilla::BotonPulsado, this, [this, r](int c, int f) { BotonRejilla(r, c, f); });
}

void TFerriscaPrincipalFormulario::RejillaNudosEndRowEdit(int) { AplicaEdicion(); }

// Decides which cell edits are applied at once. The rest wait for the end of the row, when
// RejillaNudosEndRowEdit applies them.
void TFerriscaPrincipalFormulario::RejillaBarrasEndCellEdit(int c, int f) {
    BarraPendiente = false;
    if (!EventosRejillaActivos) return;
    // These columns wait for the end of the row.
    if (c == 3 || c == 4 || c == 9) return;
    if (c == 10 || c == 11) {
        // A section given to one bar of a group goes to the whole group.
        const Rejilla* r = RejillaBarras;
        const int grupo = TextoAEntero(r->Celda(13, f));
        // A section given to a bar without a group also waits for the end of its row.
        if (grupo <= 0) return;
        const bool porTablas = r->Celda(9, f) == "1";
        const int tipo = static_cast<int>(r->Codigo(10, f)), tamano = static_cast<int>(r->Codigo(11, f));
        // Zero width and depth go with a section taken from tables; BarrasAnadirAction relies on a
        // width of 0 to recognise one. With "0" in column 9, cells "100" and "200" give a width of
        // 100 and a depth of 200.
        const double ancho = porTablas ? 0 : TextoAEntero(r->Celda(10, f));
        const double canto = porTablas ? 0 : TextoAEntero(r->Celda(11, f));
        for (const auto& b : Estructura().Barras)
            if (b->GRUPO == grupo) {
                b->TIPO = tipo;
                b->TAMANO = tamano;
                b->ANCHO = ancho;
                b->CANTO = canto;
            }
        // Structure to grids first: the other bars of the group still show their old section, and
        // reading the grids first would put it back over the new one.
        EstructuraARejillas();
        RejillasAEstructura();
        return;
    }
    AplicaEdicion();
}

// A click on any column's heading comes here, since the connection drops the column. Cancelling
// leaves the rows untouched.
void TFerriscaPrincipalFormulario::RejillaBarrasHeadingClick() {
    TPeticionAutodimensionamientoBarrasFormulario f(this);
    f.CambiaTextos("Modo definici\xF3n barras", "Todas las barras definidas por bxh",
                   "Todas las barras definidas por tablas");
    if (MuestraFormulario(f) != plataforma::mrOk) return;
    // Column 9 only: the rows reach the structure with the next row or cell event.
    const std::string porTablas = f.Opcion() == 1 ? "1" : "0";
    for (int fila = 1; fila <= RejillaBarras->Filas(); ++fila) RejillaBarras->FijaCelda(9, fila, porTablas);
}

void TFerriscaPrincipalFormulario::RejillaNudosRowChanged(Rejilla* r, int fila) {
    // Row changes caused by code, and rows outside the grid, must not move the highlight.
    if (!EventosRejillaActivos || fila < 1 || fila > r->Filas()) return;
    TTodaLaEstructura& s = Estructura();
    const int numero = TextoAEntero(r->Celda(1, fila));
    Base_Estructuras* elemento = nullptr;
    // Footings and deflections have no entity of their own to mark here, so their row highlights
    // the node with its number.
    if (r == RejillaNudos || r == RejillaZapatas || r == RejillaFlechas) {
        elemento = s.NudoPorNumero(numero);
    } else if (r == RejillaBarras) {
        elemento = s.BarraPorNumero(numero);
    } else if (r == RejillaCargasNudos) {
        // Only a load the view draws can be shown there.
        TCargaNudo* c = s.CargaNudoPorNudoEHipotesis(numero, TextoAEntero(r->Celda(2, fila)));
        if (c && c->Contorno.Dibujado) elemento = c;
    } else if (r == RejillaCargasBarras) {
        if (TBarra* b = s.BarraPorNumero(numero)) {
            // A bar load is not looked up by number: the row is turned into a temporary load and
            // compared with those of the structure. Among identical loads the first one is marked.
            TCargaBarra fila_;
            FilaACargaBarra(fila, fila_, s.ESTRUCTURAESPACIAL, b);
            for (const auto& c : s.CargasBarras)
                if (CargasBarraIguales(*c, fila_)) {
                    elemento = c.get();
                    break;
                }
        }
    }
    // Nothing found: the previous highlight stays.
    if (!elemento) return;
    // Cleared first, so that only this row's element stays marked.
    RizivOZU1->Desmarca();
    RizivOZU1->MarcaEntidad(elemento, 0);
}

void TFerriscaPrincipalFormulario::RejillaCargasNudosEndCellEdit(Rejilla* r, int c, int f) {
    ColorHipotesisCelda(r, c, f);
    // One handler serves several load grids, so both flags are lowered whichever grid was edited.
    CargaNudoPendiente = CargaBarraPendiente = false;
    if (!EventosRejillaActivos) return;
    RejillasAEstructura();
    RizivOZU1->Invalida();
}

// Stores what is typed and rewrites the grids from the structure, ready for a new row. If the
// grids cannot be read it stops before rewriting them, so the typed text stays.
void TFerriscaPrincipalFormulario::Refresca() {
    if (!RejillasAEstructura()) return;
    EstructuraARejillas();
    RizivOZU1->Invalida();
}

// ------------------------------------------------------------------- add

namespace {

// Writes a new last row with events off, then shows it.
template <class F>
void NuevaFila(TFerriscaPrincipalFormulario& v, Rejilla* r, F escribe) {
    // Events stay off until the row is written, so the handlers do not act on a half-filled one.
    // They are back on before the row is selected, because that selection may highlight its
    // element.
    v.EventosRejillaActivos = false;
    r->AnadeFila();
    escribe(r->Filas());
    v.EventosRejillaActivos = true;
    r->SeleccionaFila(r->Filas());
}

}  // namespace

void TFerriscaPrincipalFormulario::AnadirNudoAction() {
    Refresca();
    TNudo n;
    // Taken after Refresca, from the rows as they have just been rewritten.
    n.NUMERO = MayorNumero(RejillaNudos) + 1;
    NuevaFila(*this, RejillaNudos, [&](int f) { NudoAFila(f, n, Estructura().ESTRUCTURAESPACIAL); });
    NudoPendiente = true;
}

void TFerriscaPrincipalFormulario::BarrasAnadirAction() {
    Refresca();
    TTodaLaEstructura& s = Estructura();
    TBarra b;
    b.NUMERO = MayorNumero(RejillaBarras) + 1;
    b.CLASE = 2;
    // A new bar takes the section of the last one; the first bar of a structure gets 100 x 100.
    const TBarra* ultima = s.TotalBarras() > 0 ? s.Barra(s.TotalBarras() - 1) : nullptr;
    b.ANCHO = ultima ? ultima->ANCHO : 100;
    b.CANTO = ultima ? ultima->CANTO : 100;
    // Width 0 marks a section from tables, so the table and size have to be carried over too.
    if (ultima && ultima->ANCHO == 0) {
        b.TIPO = ultima->TIPO;
        b.TAMANO = ultima->TAMANO;
    }
    // The bar lives in its row (by number) until both end nodes are given.
    s.AnadeBarra(&b);
    NuevaFila(*this, RejillaBarras, [&](int f) { BarraAFila(f, b, s.ESTRUCTURAESPACIAL); });
    BarraPendiente = true;
}

void TFerriscaPrincipalFormulario::AnadirHipotesisAction() {
    Refresca();
    NuevaFila(*this, RejillaHipotesisCarga, [&](int f) {
        // A new hypothesis is numbered by its row.
        RejillaHipotesisCarga->FijaCelda(1, f, std::to_string(f));
        RejillaHipotesisCarga->FijaCeldaCodigo(3, f, 0);
        RejillaHipotesisCarga->FijaCeldaCodigo(4, f, 0);
    });
}

void TFerriscaPrincipalFormulario::AnadirCargaNudoAction() {
    Refresca();
    NuevaFila(*this, RejillaCargasNudos, [&](int f) {
        // Proposes the hypothesis now shown in the view.
        RejillaCargasNudos->FijaCelda(2, f, std::to_string(RizivOZU1->Hipotesis));
        ColorHipotesisCelda(RejillaCargasNudos, 2, f);
    });
    CargaNudoPendiente = true;
}

void TFerriscaPrincipalFormulario::AnadirCargaAction() {
    Refresca();
    TTodaLaEstructura& s = Estructura();
    NuevaFila(*this, RejillaCargasBarras, [&](int f) {
        // Without bars there is nothing to start the load from, and the row stays blank.
        if (s.TotalBarras() == 0) return;
        TCargaBarra c;
        c.Barra = s.Barra(0);
        c.HIPOTESIS = RizivOZU1->Hipotesis;
        c.PROCEDENCIA = 1;
        CargaBarraAFila(f, c, s.ESTRUCTURAESPACIAL);
        RejillaCargasBarras->CopiaFila(f - 1, f);
        // The bar's number is left for the user to type, so the new load is not tied to the bar of
        // the row it was copied from.
        RejillaCargasBarras->FijaCelda(1, f, "");
    });
    CargaBarraPendiente = true;
}

void TFerriscaPrincipalFormulario::AnadirCombinacionAction() {
    // No Refresca first, unlike the other add commands. The combination is numbered by its row.
    NuevaFila(*this, RejillaCombinaciones, [&](int f) {
        RejillaCombinaciones->FijaCelda(1, f, std::to_string(f));
        RejillaCombinaciones->FijaCelda(22, f, "0");
        RejillaCombinaciones->FijaCelda(23, f, "0");
    });
}

void TFerriscaPrincipalFormulario::AnadirZapataAction() {
    Refresca();
    NuevaFila(*this, RejillaZapatas, [](int) {});
    ZapataPendiente = true;
}

void TFerriscaPrincipalFormulario::AnadirEsfuerzoTransversalAction() {
    Refresca();
    NuevaFila(*this, RejillaEsfuerzosTransversales, [&](int f) {
        // Starts as a copy of the row above, with the hypothesis replaced by the one in the view.
        RejillaEsfuerzosTransversales->CopiaFila(f - 1, f);
        RejillaEsfuerzosTransversales->FijaCelda(2, f, std::to_string(RizivOZU1->Hipotesis));
    });
}

void TFerriscaPrincipalFormulario::AnadirFlechaAction() {
    Refresca();
    NuevaFila(*this, RejillaFlechas, [](int) {});
}

// ---------------------------------------------------------------- delete

void TFerriscaPrincipalFormulario::BorraFilasSeleccionadas(Rejilla* r, const char* sinSeleccion, const char* pregunta,
                                                          bool refrescaAntes) {
    if (!HaySeleccion(r, sinSeleccion)) return;
    // A null question deletes without asking.
    if (pregunta && !plataforma::PreguntaSiNo(pregunta, false, "")) return;
    const std::vector<int> filas = r->FilasSeleccionadas();
    // Saves pending edits before anything is removed; if they cannot be read, the deletion is
    // abandoned with the rows intact.
    if (refrescaAntes && !RejillasAEstructura()) return;
    EventosRejillaActivos = false;
    r->BorraFilas(filas);
    EventosRejillaActivos = true;
    // The rebuild drops whatever hung on the rows deleted.
    if (!RejillasAEstructura()) return;
    // Deleting nodes renumbers the bars as well, since bars may have gone with them. The grids are
    // written afterwards, so they show the new numbers.
    if (r == RejillaNudos) Estructura().RenumeraNudos();
    if (r == RejillaNudos || r == RejillaBarras) Estructura().RenumeraBarras();
    EstructuraARejillas();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::BorrarNudoAction() {
    BorraFilasSeleccionadas(RejillaNudos, "Debe seleccionar uno o varios nudos", "¿ Borrar el nudo seleccionado?", true);
}

void TFerriscaPrincipalFormulario::BarrasBorrarAction() {
    BorraFilasSeleccionadas(RejillaBarras, "Debe seleccionar una o varias barras", "¿ Borrar la barra seleccionada ?",
                            true);
}

void TFerriscaPrincipalFormulario::BorrarHipotesisAction() {
    if (!HaySeleccion(RejillaHipotesisCarga, "Debe seleccionar una hipótesis")) return;
    // Only the first selected row counts, even when several are selected.
    const int n = TextoAEntero(RejillaHipotesisCarga->Celda(1, RejillaHipotesisCarga->FilasSeleccionadas().front()));
    if (!plataforma::PreguntaSiNo("¿Seguro que desea borrar la hipótesis " + std::to_string(n) + " ?", false, "")) return;
    if (!RejillasAEstructura()) return;
    TTodaLaEstructura& s = Estructura();
    for (const auto& h : s.ListaHipotesis)
        if (h->NUMERO == n) {
            // The loop has to stop here: the list it walks has just lost an element.
            s.BorraHipotesis(h.get());
            break;
        }
    EstructuraARejillas();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::BorrarCargaNudoAction() {
    BorraFilasSeleccionadas(RejillaCargasNudos, "Debe seleccionar una o varias cargas", nullptr, true);
}

void TFerriscaPrincipalFormulario::BorrarCargaAction() {
    BorraFilasSeleccionadas(RejillaCargasBarras, "Debe seleccionar una o varias cargas", nullptr, true);
}

void TFerriscaPrincipalFormulario::BorrarCombinacion() {
    // With false the grids are not read before the deletion, only after the rows have gone.
    BorraFilasSeleccionadas(RejillaCombinaciones, "Debe seleccionar una o varias combinaciones", nullptr, false);
}

void TFerriscaPrincipalFormulario::BorrarZapataAction() {
    BorraFilasSeleccionadas(RejillaZapatas, "Debe seleccionar una o varias zapatas", nullptr, false);
}

void TFerriscaPrincipalFormulario::BorrarEsfuerzoTransversalAction() {
    BorraFilasSeleccionadas(RejillaEsfuerzosTransversales, "Debe seleccionar uno o varios esfuerzos transversales",
                            nullptr, false);
}

void TFerriscaPrincipalFormulario::BorrarFlechasAction() {
    BorraFilasSeleccionadas(RejillaFlechas, "Debe seleccionar una o varias flechas", nullptr, false);
}
