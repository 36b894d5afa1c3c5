// Picking and selection of the viewer: which node, bar or bar load lies
// under a pixel, the exclusive-or highlight of one entity, and the selection
// list that the host windows fill one entity at a time.
//
// A highlight asked for outside a paint (by a host's mouse handler) is drawn
// at once on the picture the control shows, in not-xor mode, so that the
// same call again takes it away; the next repaint redraws the picture and,
// from UltimaMarca and the selection list, the highlights that still hold.
#include <algorithm>
#include <cmath>

#include "model/Geometria.h"
#include "viewer/RizivOZU.h"

// Runs dibujo with lienzo set, whether or not a paint is under way. Outside a paint it borrows the
// canvas of the shown picture, opens and closes a drawing on it and then shows the result.
template <class F>
void TRizivOZU::DibujaFuera(F&& dibujo)
{
    if (lienzo) {
        dibujo();
        return;
    }
    plataforma::Lienzo* l = LienzoFuera();
    // With no picture to draw on, dibujo does not run at all, so the state that callers change
    // inside it stays as it was.
    if (!l) return;
    EmpiezaDibujo(*l, width(), height());
    dibujo();
    AcabaDibujo();
    MuestraFuera();
}

// Returns the active node nearest to the pixel, however far away it is; null means that no active
// node was found. Distances are in pixels: from (100, 100), a node shown at (103, 104) is 5 away
// and beats one at (110, 100). On a tie the earlier node in the list stays.
TNudo* TRizivOZU::NudoPorCoordenadas(int x, int y)
{
    const TMapaPantalla m(DaLimitesZoom(), DaRectanguloCliente());
    double mejor = 1e20;
    TNudo* elegido = nullptr;
    for (const auto& n : estructura->Nudos) {
        if (!n->Activo) continue;
        const TPunto p = Proy(*n);
        double px, py;
        m.APantalla(p.X, p.Y, px, py);
        const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
        if (d < mejor) {
            mejor = d;
            elegido = n.get();
        }
    }
    return elegido;
}

// Picks the active bar with the nearest perpendicular foot inside its length, with no limit on the
// distance. posicion, the place along the bar in twentieths from NudoI, has a meaning just when a
// bar is returned.
TBarra* TRizivOZU::BarraPorCoordenadas(int x, int y, int& posicion)
{
    TPunto P = TPunto::Con(x, y, 0);
    DaCoordenadasPantalla(P);
    double mejor = 1e20;
    TBarra* elegida = nullptr;
    for (const auto& b : estructura->Barras) {
        if (!b->EsActiva()) continue;
        posicion = -1;
        const TPunto A = Proy(*b->NudoI), B = Proy(*b->NudoJ);
        const double a = B.Y - A.Y, bb = B.X - A.X, c = a * a + bb * bb;
        // Foot of the perpendicular from P; a bar seen end on is never picked.
        TPunto F = TPunto::Con(1e10, 1e10, 0);
        if (c != 0) {
            // F solves two equations: it lies on the line A–B, and its projection along the bar
            // equals that of P. With A (0, 0), B (4, 0) and P (1, 2), a is 0, bb is 4 and c is 16,
            // which gives F (1, 0) and g 4.
            F.X = (a * (A.X * a - A.Y * bb) + bb * (a * P.Y + bb * P.X)) / c;
            F.Y = (a * (a * P.Y + bb * P.X) - bb * (A.X * a - A.Y * bb)) / c;
        }
        const double g = (P.X - F.X) * (P.X - F.X) + (P.Y - F.Y) * (P.Y - F.Y);
        const double L = std::sqrt(c);
        const double dB = std::hypot(B.X - F.X, B.Y - F.Y), dA = std::hypot(A.X - F.X, A.Y - F.Y);
        // Both distances within L mean that the foot falls between the ends. A foot exactly on A
        // fails the strict test on dB, while one exactly on B passes. A bar of zero projected
        // length has L 0 and fails too, which keeps the division by c below sound.
        if (g < mejor && dB < L && dA <= L) {
            mejor = g;
            elegida = b.get();
        }
    }
    if (!elegida) return nullptr;
    const TPunto A = Proy(*elegida->NudoI), B = Proy(*elegida->NudoJ);
    const double c = (B.X - A.X) * (B.X - A.X) + (B.Y - A.Y) * (B.Y - A.Y);
    const double t = ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / c;
    const double v = 20 * t;
    // Rounds to the nearest twentieth, with an exact half going down: t 0.33 gives 6.6 and then 7,
    // t 0.125 gives 2.5 and then 2.
    int k = static_cast<int>(std::floor(v));
    if (v - std::floor(v) > 0.5) ++k;
    posicion = std::clamp(k, 0, 20);
    return elegida;
}

// Outlines of type 0 are already in the drawing plane and are copied as they stand; the others are
// projected here. Type 1 holds a segment in its first two vertices and leaves as a four-cornered
// band.
void TRizivOZU::TransformaPuntosCuad(const TCuadrilatero& origen, TCuadrilatero& destino) const
{
    destino = origen;
    if (origen.Tipo != 0)
        for (int i = 1; i <= 4; ++i) destino.Vertices[i] = Proy(origen.Vertices[i]);
    if (origen.Tipo != 1) return;
    // A segment drawn as a band an eighth of its length wide on each side.
    const TPunto C1 = destino.Vertices[1], C2 = destino.Vertices[2];
    const double L = DistanciaEntrePuntos(C1, C2);
    const float a = AnguloVector(C1, C2);
    // The corners go round the band in order, as the outline drawn by Marca needs. For a segment
    // from (0, 0) to (8, 0) they are (0, 1), (8, 1), (8, -1) and (0, -1).
    destino.Vertices[1] = PuntoPolar(C1, L / 8, a + 90);
    destino.Vertices[2] = PuntoPolar(C2, L / 8, a + 90);
    destino.Vertices[3] = PuntoPolar(C2, L / 8, a - 90);
    destino.Vertices[4] = PuntoPolar(C1, L / 8, a - 90);
}

// Where outlines overlap, the load that comes first in CargasBarras wins, not the nearest one.
TCargaBarra* TRizivOZU::CargaBarraEnPunto(int x, int y)
{
    TPunto P = TPunto::Con(x, y, 0);
    DaCoordenadasPantalla(P);
    for (const auto& c : estructura->CargasBarras) {
        TCuadrilatero q;
        TransformaPuntosCuad(c->Contorno, q);
        if (PuntoEnCuadrilatero(q, P)) return c.get();
    }
    return nullptr;
}

// Clears just the flag: Marca without an entity then draws nothing, and the repaint takes the
// highlight off the picture.
void TRizivOZU::Desmarca()
{
    UltimaMarca.Marcada = 0;
    Invalida();
}

// Draws the highlight of e, or of UltimaMarca when e is null, and leaves in EntidadMarcada the
// object found for it. Since the drawing is not-xor, a second call with the same entity and extra
// outside a paint removes the highlight.
void TRizivOZU::Marca(const TEntidadAnterior* e, int extra)
{
    EntidadMarcada = nullptr;
    const int w = 5 + extra;
    const TEntidadAnterior* r = e ? e : &UltimaMarca;
    if (r->Marcada != 1) return;
    const TEntidadAnterior copia = *r;  // e may be the shared record
    DibujaFuera([&] {
        // Mode and width are put back after the drawing, so that later lines are not drawn in
        // not-xor.
        const plataforma::ModoPluma modo = lienzo->pluma.modo;
        const int ancho = lienzo->pluma.ancho;
        lienzo->pluma.modo = plataforma::ModoPluma::NoXor;
        const auto contorno = [&](const TCuadrilatero& q, TColor color) {
            TCuadrilatero d;
            TransformaPuntosCuad(q, d);
            for (int i = 1; i <= 4; ++i) Linea(d.Vertices[i], d.Vertices[i % 4 + 1], color, w);
        };
        switch (copia.Tipo) {
        case 1:
            if (TNudo* n = estructura->NudoPorNumero(copia.Numero)) {
                // The disc must stick out from under the node: with a node size of 6 and no extra,
                // its radius is 3 + 5 = 8 pixels.
                CirculoEnPixels(Proy(*n), LeeTamNudos() / 2 + w, Color(11), true);
                EntidadMarcada = n;
            }
            break;
        case 2:
            if (TBarra* b = estructura->BarraPorNumero(copia.Numero); b && b->NudoI && b->NudoJ) {
                Linea(Proy(*b->NudoI), Proy(*b->NudoJ), Color(10), w);
                EntidadMarcada = b;
            }
            break;
        case 3:
            if (TCargaNudo* c = estructura->CargaNudoPorNudoEHipotesis(copia.Numero, copia.Hipotesis)) {
                contorno(c->Contorno, Color(TransformaColorHipotesis(Hipotesis)));
                EntidadMarcada = c;
            }
            break;
        // A bar load is known by its outline alone, so no object is looked up and EntidadMarcada
        // stays null.
        case 4: contorno(copia.Contorno, Color(TransformaColorHipotesis(Hipotesis))); break;
        default: break;
        }
        lienzo->pluma.modo = modo;
        lienzo->pluma.ancho = ancho;
    });
    // Kept for the next repaint, even if the entity was not found or there was no picture to draw
    // on.
    if (e) UltimaMarca = copia;
}

// The record returned is a single static one that the next call overwrites, so callers must copy
// what they want to keep. Marcada stays 0 for null or another kind of object. Fields that the kind
// does not use keep values from earlier calls, so they must be read according to Tipo.
TEntidadAnterior* TRizivOZU::ObjetoToEntidad(Base_Estructuras* e)
{
    static TEntidadAnterior compartida;
    compartida.Marcada = 0;
    if (auto* n = dynamic_cast<TNudo*>(e)) {
        compartida.Marcada = 1, compartida.Tipo = 1, compartida.Numero = n->NUMERO;
    } else if (auto* b = dynamic_cast<TBarra*>(e)) {
        compartida.Marcada = 1, compartida.Tipo = 2, compartida.Numero = b->NUMERO;
    } else if (auto* cn = dynamic_cast<TCargaNudo*>(e)) {
        compartida.Marcada = 1, compartida.Tipo = 3;
        compartida.Numero = cn->Nudo ? cn->Nudo->NUMERO : -1;
        compartida.Hipotesis = cn->HIPOTESIS;
    } else if (auto* cb = dynamic_cast<TCargaBarra*>(e)) {
        compartida.Marcada = 1, compartida.Tipo = 4, compartida.Contorno = cb->Contorno;
    }
    return &compartida;
}

void TRizivOZU::MarcaEntidad(Base_Estructuras* e, int extra)
{
    const TEntidadAnterior copia = *ObjetoToEntidad(e);
    Marca(&copia, extra);
}

// Mode 6 leaves the last mark in place; the others drop it and repaint. The selection list itself
// is not emptied here.
void TRizivOZU::InicializaSeleccion(int modo)
{
    ModoSeleccion = modo;
    if (modo == 6) return;
    Desmarca();
}

// The sign of ModoSeleccion decides: 1 to 4 add e to the list, larger values do nothing, and zero
// or a negative value takes e out.
void TRizivOZU::AnadeSeleccion(Base_Estructuras* e)
{
    const int m = std::abs(ModoSeleccion);
    const auto esta = std::find(ListaSeleccion.begin(), ListaSeleccion.end(), e);
    if (ModoSeleccion > 0) {
        // An entity already listed must not be marked again: the second not-xor drawing would
        // erase its highlight while it stayed selected.
        if (m < 1 || m > 4 || esta != ListaSeleccion.end()) return;
        ListaSeleccion.push_back(e);
        MarcaEntidad(e, 0);
        return;
    }
    if (esta == ListaSeleccion.end()) return;
    MarcaEntidad(e, 0);  // drawn again, the xor highlight is gone
    // The iterator was found before MarcaEntidad ran, so nothing called from there may change the
    // list.
    ListaSeleccion.erase(esta);
}

Base_Estructuras* TRizivOZU::EntidadSeleccionada(int i) const
{
    if (i < 0 || i >= DaTotalListaSeleccion()) return nullptr;
    return ListaSeleccion[static_cast<std::size_t>(i)];
}

// Drops the pointers without deleting the entities, which the structure owns. Mode 6 then keeps
// AnadeSeleccion from adding until a new mode is set. No repaint is asked for here.
void TRizivOZU::BorraListaSeleccion()
{
    ListaSeleccion.clear();
    EntidadBaseCopia = nullptr;
    ModoSeleccion = 6;
}

// ---------------------------------------------------------------- rubber band
//
// The band is drawn in not-xor on the shown picture, outside any paint, and
// erased by drawing it again with the very pen it was drawn with.

namespace {
// The pen style of the last window-selection band, shared by all viewers.
plataforma::EstiloPluma estiloSeleccion = plataforma::EstiloPluma::Solido;
}  // namespace

void TRizivOZU::IniciaZoom(bool rectangulo, const TNudo* nudo)
{
    EnZoom = true;
    ZoomRectangulo = rectangulo;
    InicioBanda = TPunto::Con(RatonX, RatonY, 0);
    if (nudo) {
        TPunto p = Proy(*nudo), s;
        ConviertePuntoAPantalla(DaLimitesZoom(), p, s, DaRectanguloCliente());
        InicioBanda = p;
    }
    // No band is on the picture yet, so the first GestionaZoom must not try to erase one.
    PrimerTrazo = true;
}

// Draws or erases, depending on whether the band is already there. Erasing works just while
// InicioBanda, FinBanda and plumaBanda are as they were at the drawing. It needs lienzo set, hence
// the calls from inside DibujaFuera.
void TRizivOZU::TrazaBanda()
{
    lienzo->pluma = plumaBanda;
    const auto t = [](double v) { return Trunca(v); };
    const int x1 = t(InicioBanda.X), y1 = t(InicioBanda.Y), x2 = t(FinBanda.X), y2 = t(FinBanda.Y);
    if (ZoomRectangulo) {
        // A polyline does not close itself, so the first corner is repeated.
        const plataforma::PuntoPixel r[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        lienzo->Polyline(r);
    } else {
        const plataforma::PuntoPixel l[] = {{x1, y1}, {x2, y2}};
        lienzo->Polyline(l);
    }
}

void TRizivOZU::GestionaZoom()
{
    if (!EnZoom) return;
    DibujaFuera([&] {
        const plataforma::Pluma guardada = lienzo->pluma;
        // The old band goes first, while FinBanda and plumaBanda still describe it; both change
        // just below.
        if (!PrimerTrazo) TrazaBanda();
        PrimerTrazo = false;
        FinBanda = TPunto::Con(RatonX, RatonY, 0);
        const TColor fondo = Color(0);
        // Not-xor turns this pen into 0xFF0000 over the plain background, whatever its colour: on
        // white the pen is 0xFF0000, its xor with 0xFFFFFF is 0x00FFFF, and the inverse is
        // 0xFF0000 again.
        plumaBanda = plataforma::Pluma{fondo ^ 0x00FFFFu, 1,
                                       SeleccionVentana ? estiloSeleccion : plataforma::EstiloPluma::Rayas,
                                       plataforma::ModoPluma::NoXor};
        std::string rotulo;
        if (ZoomRectangulo && SeleccionVentana) {
            // Dragging to the right selects by window, to the left by capture: from x 100, an end
            // at 140 is a window, while 60 or 100 itself is a capture.
            const bool ventana = FinBanda.X > InicioBanda.X;
            SeleccionCaptura = ventana ? 0 : 1;
            rotulo = ventana ? "   Ventana   " : "   Captura   ";
            plumaBanda.estilo = ventana ? plataforma::EstiloPluma::Rayas : plataforma::EstiloPluma::RayaPuntoPunto;
            // On white, a not-xor pen shows in its own colour, so it can be chosen directly.
            if (fondo == 0xFFFFFF) plumaBanda.color = ventana ? 0xFF0000 : 0x008000;
            estiloSeleccion = plumaBanda.estilo;
        }
        TrazaBanda();
        if (!rotulo.empty()) {
            lienzo->brocha = plataforma::Brocha{fondo, plataforma::EstiloBrocha::Solido};
            lienzo->fuente.color = 0x000000;
            lienzo->TextOut((DaRectanguloCliente().Right - lienzo->TextWidth(rotulo)) / 2, 0, rotulo);
        }
        lienzo->pluma = guardada;
    });
}

// Erases the band, gives its corners in drawing coordinates and, unless it was a selection, makes
// them the new view. If neither a zoom nor a window selection is on, p1 and p2 are left untouched.
void TRizivOZU::FinalizaZoom(TPunto& p1, TPunto& p2)
{
    if (!EnZoom && !SeleccionVentana) return;
    if (EnZoom && !PrimerTrazo)
        DibujaFuera([&] {
            const plataforma::Pluma guardada = lienzo->pluma;
            TrazaBanda();
            lienzo->pluma = guardada;
        });
    EnZoom = false;
    p1 = TPunto::Con(std::min(InicioBanda.X, FinBanda.X), std::min(InicioBanda.Y, FinBanda.Y), 0);
    p2 = TPunto::Con(std::max(InicioBanda.X, FinBanda.X), std::max(InicioBanda.Y, FinBanda.Y), 0);
    DaCoordenadasPantalla(p1);
    DaCoordenadasPantalla(p2);
    // The control's build keeps the window only in its line mode.
    const bool control = Variante == VarianteVisor::Control;
    if (SeleccionVentana && !control) {
        SeleccionVentana = false;
    } else if (control ? !Rayo : !ZoomBloqueado) {
        // Must come before the limits are overwritten, while they still hold the view being left.
        AlmacenaZoom();
        // The corners were sorted in pixels, where y grows downwards, so after the conversion they
        // have to be sorted again.
        MinX = static_cast<float>(std::min(p1.X, p2.X));
        MinY = static_cast<float>(std::min(p1.Y, p2.Y));
        MaxX = static_cast<float>(std::max(p1.X, p2.X));
        MaxY = static_cast<float>(std::max(p1.Y, p2.Y));
    }
    Invalida();
}
