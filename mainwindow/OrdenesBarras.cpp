// Commands on bars: copy chosen data from a pattern bar, divide into equal
// parts, extend bars to a given bar and put nodes where bars cross it.
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FormulariosOpciones.h"
#include "model/geometria/Geomferrisca.h"
#include "platform/base/Notificacion.h"
#include "viewer/RizivOZU.h"

#include <algorithm>
#include <cmath>

namespace {

// Returns a copy, so the coordinates stay as they were when a bar is later given other end nodes.
TPunto Pos(const TNudo* n) { return TPunto::Con(n->X, n->Y, n->Z); }

// Copies from the pattern the data groups whose bits are set (bit 0: hinges … bit 11: group).
void IgualaBarra(TBarra& b, const TBarra& p, int mascara, const TTodaLaEstructura& s) {
    // Tags count from 1 and bits from 0: a mask of 5 (binary 101) copies groups 1 and 3, the
    // hinges and the section size.
    auto bit = [mascara](int tag) { return (mascara >> (tag - 1)) & 1; };
    if (bit(1)) b.ARTICULACION = p.ARTICULACION;
    if (bit(2)) b.CLASE = p.CLASE;
    if (bit(3)) {
        b.BARRATAMANOFIJO = p.BARRATAMANOFIJO;
        b.TIPO = p.TIPO;
        b.TAMANO = p.TAMANO;
        b.ANCHO = p.ANCHO;
        b.CANTO = p.CANTO;
    }
    if (bit(4)) {
        b.TIPOCANTOMADERA = p.TIPOCANTOMADERA;
        b.CANTOMAYORMADERA = p.CANTOMAYORMADERA;
        b.CANTOMENORMADERA = p.CANTOMENORMADERA;
        b.BORDETRACCIONADOMADERA = p.BORDETRACCIONADOMADERA;
        b.TIPOVERTICEMADERA = p.TIPOVERTICEMADERA;
        b.RADIOINTERIORMADERA = p.RADIOINTERIORMADERA;
        b.ESPESORLAMINAMADERA = p.ESPESORLAMINAMADERA;
        b.ANGULOVERTICEMADERA = p.ANGULOVERTICEMADERA;
        b.VOLUMENVERTICEMADERA = p.VOLUMENVERTICEMADERA;
        b.CLASECURVATURAMADERA = p.CLASECURVATURAMADERA;
        b.RELACIONHMAXHMIN = p.RELACIONHMAXHMIN;
        // The apex is the bar's own end: the first when the pattern's apex is its first end.
        const TNudo* apice = s.NudoPorNumero(p.NUDOVERTICEMADERA);
        if (b.NudoI && b.NudoJ) b.NUDOVERTICEMADERA = apice == b.NudoI ? b.NudoI->NUMERO : b.NudoJ->NUMERO;
    }
    if (bit(5)) {
        b.PFLECHATOTAL = p.PFLECHATOTAL;
        b.PFLECHAVARIABLE = p.PFLECHAVARIABLE;
        b.PCONTRAFLECHA = p.PCONTRAFLECHA;
    }
    if (bit(6)) {
        b.SEPPERF = p.SEPPERF;
        b.SEPPRES = p.SEPPRES;
        b.PIEZADOBLEMADERA = p.PIEZADOBLEMADERA;
        b.TIPOCONECTORMADERA = p.TIPOCONECTORMADERA;
        b.UNIONCONECTORESMADERA = p.UNIONCONECTORESMADERA;
        b.LONGITUDCONECTORESMADERA = p.LONGITUDCONECTORESMADERA;
        b.ALTURACONECTORESMADERA = p.ALTURACONECTORESMADERA;
        b.ESPESORCONECTORESMADERA = p.ESPESORCONECTORESMADERA;
    }
    if (bit(7)) {
        b.PEX = p.PEX;
        b.PEY = p.PEY;
        b.ELIGEPANDEOY = p.ELIGEPANDEOY;
        b.ELIGEPANDEOZ = p.ELIGEPANDEOZ;
    }
    if (bit(8)) b.Material = p.Material;
    if (bit(9)) b.VUELCO = p.VUELCO;
    if (bit(10)) b.BETA = p.BETA;
    if (bit(11)) {
        b.CARASAFECTADASFUEGO = p.CARASAFECTADASFUEGO;
        b.DURACIONRECUBRIMIENTOFUEGO = p.DURACIONRECUBRIMIENTOFUEGO;
    }
    if (bit(12)) b.GRUPO = p.GRUPO;
}

// The point X of the base line AC nearest to the line PQ; nothing when the
// bars are parallel, either has no length, or the point cannot be found.
std::optional<TPunto> PuntoSobreBase(const TPunto& A, const TPunto& C, const TPunto& P, const TPunto& Q) {
    // Both tests come before the distance calculation because a bar without length has no
    // direction, and parallel lines have no single nearest point.
    if (DistanciaEntrePuntos(A, C) == 0 || DistanciaEntrePuntos(P, Q) == 0) return std::nullopt;
    if (CompruebaRectasParalelas(A, C, P, Q)) return std::nullopt;
    TPunto enQ, enP;
    // A distance of 1e20 or more is taken as "no result"; the points are then not used.
    if (CalculaDistanciaEntreRectas(A, C, P, Q, enQ, enP) >= 1e20f) return std::nullopt;
    return enP;
}

// B laid from L[0] to L[1], and full copies of B (live, new numbers) along the rest of L.
void TiendeBase(TTodaLaEstructura& s, TBarra* B, std::vector<TNudo*> L) {
    // L needs at least two nodes, which the callers ensure by starting it with both ends of B. The
    // first end is kept here because B's own ends are replaced below, while the sort still
    // measures from it.
    const TNudo* A = B->NudoI;
    // Farthest from A first; A last.
    std::stable_sort(L.begin(), L.end(), [A](const TNudo* a, const TNudo* b) {
        return a->Distancia(*A) > b->Distancia(*A);
    });
    // With A at 0, the other end at 10 and crossings at 4 and 7, L is 10, 7, 4, 0: B becomes 10 to
    // 7 and the copies 7 to 4 and 4 to 0.
    B->NudoI = L[0];
    B->NudoJ = L[1];
    // Starts at 1 because B already covers the first pair. With only two nodes in L no copy is
    // made.
    for (size_t i = 1; i + 1 < L.size(); ++i) {
        TBarra copia;
        copia.Copia(*B);
        copia.ANULA = 0;
        // Bars are numbered from 0, so the count before adding is the next number.
        copia.NUMERO = s.TotalBarras();
        copia.NudoI = L[i];
        copia.NudoJ = L[i + 1];
        s.AnadeBarra(&copia);
    }
}

}  // namespace

// Moves one end of each other selected bar onto the line of B, then splits B at the new nodes. B's
// end positions are read once at the start, so every bar is measured against the same base line.
// Bars for which PuntoSobreBase finds no point are left as they are.
void UneBarrasABarra(TBarra* B, TRizivOZU& visor) {
    TTodaLaEstructura* s = visor.Estructura();
    if (!B || !s || !B->NudoI || !B->NudoJ) return;
    const TPunto A = Pos(B->NudoI), C = Pos(B->NudoJ);
    std::vector<TNudo*> L{B->NudoI, B->NudoJ};
    std::vector<TBarra*> barras;
    // The bars are gathered before anything is changed, leaving out B itself, other entities and
    // bars that lack an end node.
    for (int i = 0; i < visor.DaTotalListaSeleccion(); ++i)
        if (auto* S = dynamic_cast<TBarra*>(visor.EntidadSeleccionada(i)); S && S != B && S->NudoI && S->NudoJ)
            barras.push_back(S);
    for (TBarra* S : barras) {
        const TPunto P = Pos(S->NudoI), Q = Pos(S->NudoJ);
        const std::optional<TPunto> X = PuntoSobreBase(A, C, P, Q);
        if (!X) continue;
        TNudo plantilla;
        plantilla.X = X->X;
        plantilla.Y = X->Y;
        plantilla.Z = X->Z;
        plantilla.NUMERO = -1;
        TNudo* nuevo = s->AnadeNudo(&plantilla);
        // The count already includes the new node, hence the minus one.
        nuevo->NUMERO = s->TotalNudos() - 1;
        const float d1 = static_cast<float>(DistanciaEntrePuntos(P, *X));
        const float d2 = static_cast<float>(DistanciaEntrePuntos(Q, *X));
        // The end nearer to the crossing is the one that moves: with P at 8 and Q at 2 from X,
        // NudoJ goes. Equal distances also move NudoJ. It is a reference to the bar's own pointer,
        // so assigning to it below reconnects the bar.
        TNudo*& extremo = d1 >= d2 ? S->NudoJ : S->NudoI;
        TNudo* E = extremo;
        std::vector<TBarra*> suyas;
        // Counted while S still hangs from E; after the next assignment S would be missing from
        // the count.
        const bool solo = s->BarrasDelNudo(E, suyas) == 1;
        extremo = nuevo;
        if (solo) {
            // When S was the only bar on the old node, the new one takes over its number before it
            // is deleted, so no gap is left in the numbering. A node shared with other bars stays
            // for them.
            nuevo->NUMERO = E->NUMERO;
            s->BorraNudo(E);
        }
        L.push_back(nuevo);
    }
    TiendeBase(*s, B, L);
}

// Here the crossing bars keep their ends and are split at the crossing, where UneBarrasABarra
// moves them. B is split at all the nodes found.
void PonNudosCruceBarras(TBarra* B, TRizivOZU& visor) {
    TTodaLaEstructura* s = visor.Estructura();
    if (!B || !s || !B->NudoI || !B->NudoJ) return;
    const TPunto A = Pos(B->NudoI), C = Pos(B->NudoJ);
    std::vector<TNudo*> L{B->NudoI, B->NudoJ};
    std::vector<TBarra*> barras;
    for (int i = 0; i < visor.DaTotalListaSeleccion(); ++i)
        if (auto* S = dynamic_cast<TBarra*>(visor.EntidadSeleccionada(i)); S && S != B && S->NudoI && S->NudoJ)
            barras.push_back(S);
    for (TBarra* S : barras) {
        const std::optional<TPunto> X = PuntoSobreBase(A, C, Pos(S->NudoI), Pos(S->NudoJ));
        if (!X) continue;
        TNudo* N = nullptr;
        // A node within 0.1 of the crossing is used instead of creating one, including nodes made
        // for earlier bars in this same loop. If several qualify, the last in the list is taken.
        for (const auto& n : s->Nudos)
            if (DistanciaEntrePuntos(Pos(n.get()), *X) <= 0.1) N = n.get();
        const bool nuevo = !N;
        if (nuevo) {
            TNudo plantilla;
            plantilla.X = X->X;
            plantilla.Y = X->Y;
            plantilla.Z = X->Z;
            plantilla.NUMERO = s->TotalNudos();
            N = s->AnadeNudo(&plantilla);
        }
        L.push_back(N);
        // Done before copying, so that both halves share a group; a bar that already has one keeps
        // it.
        if (S->GRUPO == 0) S->GRUPO = s->MayorGrupo() + 1;
        // S is split only at a node created here; when an existing node is used, S stays whole and
        // only B gets the node.
        if (nuevo) {
            TBarra copia;
            copia.Copia(*S);
            copia.ANULA = 0;
            copia.NUMERO = s->TotalBarras();
            copia.NudoI = N;
            // The copy takes the far end before S is shortened to N; in the other order that end
            // would be lost.
            copia.NudoJ = S->NudoJ;
            s->AnadeBarra(&copia);
            S->NudoJ = N;
        }
    }
    // B needs its group before TiendeBase, since the pieces are copies of it.
    if (B->GRUPO == 0) B->GRUPO = s->MayorGrupo() + 1;
    TiendeBase(*s, B, L);
    s->UneNudosCoincidentes(0.1f);
}

// ------------------------------------------------------------ commands

void TEdicion::IGualaBarraActionExecute() {
    if (!EmpiezaOrden(true)) return;
    PideEntidadPatron("Seleccione la Barra patrón", "Seleccione las barras a igualar", [this](TBarra* patron) {
        // Each early exit has to go through TerminaOrden, or the next command would be refused as
        // if this one were still running.
        if (!patron || v.OrdenAnulada || visor.DaTotalListaSeleccion() == 0) return TerminaOrden();
        auto* d = new TIgualaBarraLignovaFormulario(&v);
        d->setAttribute(Qt::WA_DeleteOnClose);
        // Recorded so that AnulaOrdenEnCurso can close the dialog. open() returns at once, so the
        // command really ends in the finished handler.
        DialogoAbierto = d;
        connect(d, &QDialog::finished, this, [this, d](int r) {
            DialogoAbierto = nullptr;
            // The pattern is looked up again by key and not captured as a pointer, since the
            // dialog may have stayed open across a rebuild. If it is gone, or the dialog was not
            // accepted, nothing is copied.
            auto* p = clavePatron_ ? dynamic_cast<TBarra*>(Entidad(*clavePatron_)) : nullptr;
            if (r == plataforma::mrOk && p) {
                const int mascara = d->Mascara();
                for (TBarra* b : Seleccionados<TBarra>()) IgualaBarra(*b, *p, mascara, E());
                RellenaTodo();
            }
            TerminaOrden();
        });
        d->open();
    });
}

void TEdicion::DividirBarrasActionExecute() {
    if (!EmpiezaOrden(true)) return;
    Selecciona("Seleccione las barras  a dividir", 2, [this] {
        PideValor("Número de veces que se divide cada barra :", "", false, [this](float valor) {
            // Decimals are cut, not rounded: 3.9 divides by 3. A result of 1 or less changes
            // nothing and just ends the command.
            const int n = static_cast<int>(std::trunc(valor));
            if (n > 1) {
                for (TBarra* b : Seleccionados<TBarra>()) E().DivideBarra(b, n);
                // The selection is emptied before the refill because the divided bars are no
                // longer what the user picked.
                visor.BorraListaSeleccion();
                RellenaTodo();
            }
            TerminaOrden();
        });
    });
}

// Shared frame for operations that take a base bar and a selection; operacion runs only if both
// exist and nothing was cancelled.
void TEdicion::OrdenSobreBarraBase(const char* peticionBase, void (*operacion)(TBarra*, TRizivOZU&)) {
    if (v.OrdenEnCurso || !v.RejillasAEstructura()) return;
    if (!EmpiezaOrden()) return;
    // Set only after EmpiezaOrden succeeds, because its failure path runs TerminaOrden, which
    // would use it up. From here on the refill happens on every ending, Escape included.
    alTerminar_ = [this] { RellenaTodo(); };
    PideEntidadPatron(peticionBase, "Seleccione barras", [this, operacion](TBarra* base) {
        if (base && !v.OrdenAnulada && visor.DaTotalListaSeleccion() > 0) operacion(base, visor);
        visor.BorraListaSeleccion();
        TerminaOrden();
    });
}

// Lets other code ask for one bar. False means the command could not start and siguiente will not
// be called; Escape also drops the call, since Tecla discards the continuation.
bool TEdicion::PideBarra(const std::string& mensaje, std::function<void(TBarra*)> siguiente) {
    if (!EmpiezaOrden()) return false;
    PrimerPick(mensaje, 2, [this, siguiente = std::move(siguiente)](Base_Estructuras* e) {
        TBarra* b = v.OrdenAnulada ? nullptr : dynamic_cast<TBarra*>(e);
        visor.BorraListaSeleccion();
        // The command ends before siguiente is called, so siguiente can start a command of its
        // own. The bar is null when the pick was empty or something else.
        TerminaOrden();
        siguiente(b);
    });
    return true;
}

void TEdicion::UneBarrasActionExecute() { OrdenSobreBarraBase("Barra a alcanzar", UneBarrasABarra); }

void TEdicion::PonerNudosCruceBarrasActionExecute() {
    OrdenSobreBarraBase("Barra a utilizar como intersección", PonNudosCruceBarras);
}
