// The mouse on the structure view: picks by the active grid page, window and
// crossing selection, nodes and bars placed by clicks, pan, zoom rectangles,
// the coordinate readout with its snap, the information window, the scroll
// bars and the wheel, and stored views.
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Geometria.h"
#include "model/Parametros.h"
#include "viewer/FiltroDinamico.h"
#include "model/geometria/Geomferrisca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/HintFormF.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <cmath>

using plataforma::AQString;
using plataforma::DeQString;
using P = TFerriscaPrincipalFormulario;

namespace {

// One format serves the node and bar numbers, coordinates and lengths of the information text.
std::string N2(double v) { return plataforma::FormateaNumero("0.##", v); }

}  // namespace

// Zero or less means no snap: the click and the coordinate readout test for a positive step before
// they round a point.
float TEdicion::PasoSnap() const { return v.ajustes_.EspaciadoRejilla; }

// The step is held twice, in the main form's settings, which PasoSnap reads, and in the viewer's
// own. Writing only one would leave the two disagreeing.
void TEdicion::FijaPasoSnap(float s) {
    v.ajustes_.EspaciadoRejilla = s;
    visor.Ajustes.EspaciadoRejilla = s;
}

// Looks for the number in the text of one column and selects the first row that has it. Rows count
// from 1. When no row matches, or the page has no such grid, the selection stays as it was.
void TEdicion::SeleccionaFilaPorNumero(int pagina, int columna, int numero) {
    plataforma::Rejilla* r = nullptr;
    switch (pagina) {
    case P::pNudos: r = v.RejillaNudos; break;
    case P::pBarras: r = v.RejillaBarras; break;
    case P::pZapatas: r = v.RejillaZapatas; break;
    case P::pFlechas: r = v.RejillaFlechas; break;
    default: return;
    }
    for (int f = 1; f <= r->Filas(); ++f)
        if (TextoAEntero(r->Celda(columna, f)) == numero) {
            // Grid events are off only around the selection made by code. They are then set to
            // true, not to their earlier value, so a caller that had switched them off finds them
            // on again.
            v.EventosRejillaActivos = false;
            r->SeleccionaFila(f);
            v.EventosRejillaActivos = true;
            return;
        }
}

// ------------------------------------------------------------------ press

bool TEdicion::CompletaFilaPendiente(plataforma::Rejilla* r, std::initializer_list<std::pair<int, std::string>> celdas) {
    // The row waiting for its pick is the last of the grid. An empty grid returns false, and the
    // callers then leave their pending flag set.
    const int f = r->Filas();
    if (f == 0) return false;
    v.EventosRejillaActivos = false;
    // The new row starts as a copy of the one before it, and only then are the given cells
    // written. With three rows, row 2 is copied to row 3, which keeps every value except those in
    // `celdas`. The opposite order would overwrite the picked number.
    if (f > 1) r->CopiaFila(f - 1, f);
    for (const auto& [c, texto] : celdas) r->FijaCelda(c, f, texto);
    v.EventosRejillaActivos = true;
    r->viewport()->update();
    return true;
}

// A press is settled in a fixed order: the zoom tool first, then a pending row of the active page,
// then a pick for the selection order or the grid. The press point is recorded before anything
// else, because RizivOZU1MouseMove measures its thresholds and starts its rectangles from it.
void TEdicion::RizivOZU1MouseDown(int teclas, int x, int y) {
    UltimaX = x;
    UltimaY = y;
    // The tool works with two clicks: the first opens the rectangle, the second closes it and
    // releases the button. Both return here, so neither picks an entity.
    if (ZoomToolButton->isChecked()) {
        if (visor.EnZoom) {
            TPunto a, b;
            visor.FinalizaZoom(a, b);
            ZoomToolButton->setChecked(false);
            visor.setToolTip({});
            visor.unsetCursor();
        } else {
            visor.IniciaZoom(true, nullptr);
            visor.setToolTip(AQString("Segundo punto para el zoom"));
            visor.setCursor(Qt::CrossCursor);
        }
        return;
    }
    TTodaLaEstructura& s = E();
    // With no nodes there is nothing to pick, but a pending node must pass, or the first node of
    // an empty structure could not be placed by a click.
    if (!s.TotalNudos() && !v.NudoPendiente) return;
    const int pagina = v.PageControl1->currentIndex();
    const int modo = visor.ModoSeleccion;
    // In mode 6 no selection order is open, so a click selects the entity's row in the grid. In
    // the other modes it adds the entity to the viewer's selection.
    const bool sinOrden = modo == 6;
    const bool ctrl = teclas & plataforma::TeclaControl;
    const bool alt = teclas & plataforma::TeclaAlt;
    // Takes the result of a pick as it comes: null, when the click hit nothing, is dropped here,
    // so the callers need no test of their own.
    auto anade = [&](Base_Estructuras* e) {
        if (!e) return;
        visor.AnadeSeleccion(e);
        AnotaSeleccion();
        // A first-pick prompt ends at its first pick.
        if (espera_ == Espera::PrimerPick && visor.DaTotalListaSeleccion() > 0) Tecla(Qt::Key_Return);
    };
    // Needs Alt without Ctrl and a window not yet shown. RizivOZU1MouseMove hides it and clears
    // the flag once the mouse moves away.
    auto informacion = [&] {
        if (alt && !ctrl && !VentanaInformacionVisible) {
            const std::string t = TextoInformacionEntidad(x, y);
            if (!t.empty()) {
                const QPoint g = visor.mapToGlobal(QPoint(x, y));
                VentanaInformacionVisible = true;
                VentanaInformacion->Muestra(g.x(), g.y(), t);
            }
        }
    };
    int posicion = 0;
    switch (pagina) {
    case P::pNudos:
        if (v.NudoPendiente) {
            TPunto p = TPunto::Con(x, y, 0);
            // Pixels become model coordinates before the rounding, since the snap step is a model
            // length and not a number of pixels.
            visor.DaCoordenadasPantalla(p);
            if (PasoSnap() > 0) {
                p.X = RedondeaAPaso(p.X, PasoSnap());
                p.Y = RedondeaAPaso(p.Y, PasoSnap());
            }
            plataforma::Rejilla* r = v.RejillaNudos;
            const int f = r->Filas();
            if (f == 0) return;
            TNudo n;
            n.X = p.X;
            n.Y = p.Y;
            n.Z = 0;
            // The number already in the pending row is kept; the click supplies only X and Y, with
            // Z at 0.
            n.NUMERO = TextoAEntero(r->Celda(1, f));
            v.EventosRejillaActivos = false;
            v.NudoAFila(f, n, s.ESTRUCTURAESPACIAL);
            v.EventosRejillaActivos = true;
            r->viewport()->update();
            v.NudoPendiente = false;
            // Shown at once: the next click may use it for a bar.
            v.RejillasAEstructura();
            visor.Invalida();
            return;
        }
        if (sinOrden) {
            TNudo* n = visor.NudoPorCoordenadas(x, y);
            if (!n) return;
            SeleccionaFilaPorNumero(pagina, 1, n->NUMERO);
            // Highlighted, it is what Ctrl+C copies.
            visor.Marca(nullptr, 0);
            visor.MarcaEntidad(n, 0);
            informacion();
        } else if (!ctrl) {
            // A press with Ctrl picks nothing, because dragging with Ctrl opens the selection
            // window.
            anade(visor.NudoPorCoordenadas(x, y));
        }
        return;
    case P::pBarras:
        if (v.BarraPendiente) {
            TNudo* n = visor.NudoPorCoordenadas(x, y);
            if (!n) return;
            plataforma::Rejilla* r = v.RejillaBarras;
            const int f = r->Filas();
            if (f == 0) return;
            // A bar takes two clicks, and -1 means that no first node is held. The row is
            // remembered too: if the last row is no longer the one where the first node was
            // picked, this click counts as a first node again.
            if (PrimerNudoBarraNueva < 0 || FilaBarraNueva != f) {
                PrimerNudoBarraNueva = n->NUMERO;
                FilaBarraNueva = f;
                visor.RatonX = x;
                visor.RatonY = y;
                visor.IniciaZoom(false, n);
                return;
            }
            // The lower number goes to column 3 whatever the order of the clicks: node 9 and then
            // node 4 are stored as 4 and 9.
            const int a = std::min(PrimerNudoBarraNueva, n->NUMERO), b = std::max(PrimerNudoBarraNueva, n->NUMERO);
            v.EventosRejillaActivos = false;
            r->FijaCelda(3, f, std::to_string(a));
            r->FijaCelda(4, f, std::to_string(b));
            v.EventosRejillaActivos = true;
            TPunto p1, p2;
            // The band was only a rubber line to the mouse, so its two points are discarded, and
            // the lock is held just for this call.
            visor.ZoomBloqueado = true;
            visor.FinalizaZoom(p1, p2);
            visor.ZoomBloqueado = false;
            PrimerNudoBarraNueva = -1;
            v.BarraPendiente = false;
            r->viewport()->update();
            v.RejillasAEstructura();
            visor.Invalida();
            return;
        }
        if (sinOrden) {
            TBarra* b = visor.BarraPorCoordenadas(x, y, posicion);
            if (!b) return;
            SeleccionaFilaPorNumero(pagina, 1, b->NUMERO);
            visor.Marca(nullptr, 0);
            visor.MarcaEntidad(b, 0);
            informacion();
        } else if (!ctrl) {
            anade(visor.BarraPorCoordenadas(x, y, posicion));
        }
        return;
    case P::pCargasNudos: {
        TNudo* n = visor.NudoPorCoordenadas(x, y);
        if (!n) return;
        plataforma::Rejilla* r = v.RejillaCargasNudos;
        if (v.CargaNudoPendiente) {
            if (!CompletaFilaPendiente(r, {{1, std::to_string(n->NUMERO)}, {2, std::to_string(visor.Hipotesis)}})) return;
            v.CargaNudoPendiente = false;
            return;
        }
        if (sinOrden) {
            // A node may have a row for each hypothesis, so both columns must match. Without a
            // load in the hypothesis on view the grid's selection stays.
            if (!s.CargaNudoPorNudoEHipotesis(n->NUMERO, visor.Hipotesis)) return;
            for (int f = 1; f <= r->Filas(); ++f)
                if (TextoAEntero(r->Celda(1, f)) == n->NUMERO && TextoAEntero(r->Celda(2, f)) == visor.Hipotesis) {
                    v.EventosRejillaActivos = false;
                    r->SeleccionaFila(f);
                    v.EventosRejillaActivos = true;
                    break;
                }
        } else if (!ctrl) {
            // An order for nodes (mode 1 or -1) takes the node itself even on this page; other
            // orders take its load in the current hypothesis, and a node without one adds nothing.
            if (std::abs(modo) == 1) anade(n);
            else anade(s.CargaNudoPorNudoEHipotesis(n->NUMERO, visor.Hipotesis));
        }
        return;
    }
    case P::pCargasBarras: {
        plataforma::Rejilla* r = v.RejillaCargasBarras;
        if (v.CargaBarraPendiente) {
            TBarra* b = visor.BarraPorCoordenadas(x, y, posicion);
            if (!b) return;
            if (!CompletaFilaPendiente(
                    r, {{1, std::to_string(b->NUMERO)}, {3, std::to_string(visor.Hipotesis)}, {13, "1"}}))
                return;
            v.CargaBarraPendiente = false;
            // The grid is read into the structure and then filled again from it, so that the rows
            // show the loads as the structure holds them.
            v.RejillasAEstructura();
            v.EstructuraARejillas();
            return;
        }
        if (sinOrden) {
            TCargaBarra* c = visor.CargaBarraEnPunto(x, y);
            if (!c) return;
            const auto& l = s.CargasBarras;
            for (size_t i = 0; i < l.size(); ++i)
                if (l[i].get() == c && static_cast<int>(i) < r->Filas()) {
                    visor.Marca(nullptr, 0);
                    visor.MarcaEntidad(c, 0);
                    v.EventosRejillaActivos = false;
                    r->SeleccionaFila(static_cast<int>(i) + 1);
                    v.EventosRejillaActivos = true;
                    break;
                }
        } else if (!ctrl) {
            if (std::abs(modo) == 2) anade(visor.BarraPorCoordenadas(x, y, posicion));
            else anade(visor.CargaBarraEnPunto(x, y));
        }
        return;
    }
    case P::pZapatas: {
        TNudo* n = visor.NudoPorCoordenadas(x, y);
        if (!n) return;
        plataforma::Rejilla* r = v.RejillaZapatas;
        if (v.ZapataPendiente) {
            if (!CompletaFilaPendiente(r, {{1, std::to_string(n->NUMERO)}})) return;
            v.ZapataPendiente = false;
            return;
        }
        // Here a click selects the row whatever the selection mode, and an order gets nothing from
        // this page.
        SeleccionaFilaPorNumero(pagina, 1, n->NUMERO);
        return;
    }
    case P::pFlechas:
        if (TNudo* n = visor.NudoPorCoordenadas(x, y)) SeleccionaFilaPorNumero(pagina, 1, n->NUMERO);
        return;
    default: return;
    }
}

// ------------------------------------------------------------------- move

void TEdicion::MarcaPuntoAjustado(const TPunto& p) {
    // A red disc of 6 pixels in not-xor: drawn again over the previous point it
    // erases it. A repaint clears the viewer's point, and the picture with it.
    plataforma::Lienzo* l = visor.LienzoFuera();
    // Without an off-screen canvas there is nothing to draw on, and the stored point stays as it
    // was.
    if (!l) return;
    const plataforma::Pluma pluma = l->pluma;
    const plataforma::Brocha brocha = l->brocha;
    l->pluma = plataforma::Pluma{0x0000FF, 1, plataforma::EstiloPluma::Solido, plataforma::ModoPluma::NoXor};
    l->brocha = plataforma::Brocha{0x0000FF, plataforma::EstiloBrocha::Solido};
    // The point is taken by value because the conversion leaves the pixel position in it, while
    // the caller's point must stay in model coordinates to be converted again later.
    auto disco = [&](TPunto q) {
        TPunto s;
        ConviertePuntoAPantalla(visor.DaLimitesZoom(), q, s, visor.DaRectanguloCliente());
        const int x = static_cast<int>(q.X), y = static_cast<int>(q.Y);
        l->Ellipse(x - 6, y - 6, x + 6, y + 6);
    };
    // An X of -9999 means that no disc is on the picture, so there is none to erase.
    if (visor.PuntoAuxiliar.X != -9999) disco(visor.PuntoAuxiliar);
    disco(p);
    visor.PuntoAuxiliar = p;
    l->pluma = pluma;
    l->brocha = brocha;
    visor.MuestraFuera();
}

// Each move first updates the information window and then the rubber line or the coordinates.
// After that at most one gesture runs, in this order: zoom tool, selection window with Ctrl, zoom
// rectangle with Shift, plain pan.
void TEdicion::RizivOZU1MouseMove(int teclas, bool izquierdo, int x, int y) {
    // The bands end at this point: the viewer's own handler, which records it, comes after this one.
    visor.RatonX = x;
    visor.RatonY = y;
    // The distance adds both axes from the last recorded point: 2 pixels across and 2 down make 4
    // and hide the window, while 3 across alone do not.
    if (VentanaInformacionVisible && std::abs(x - UltimaX) + std::abs(y - UltimaY) > 3) {
        VentanaInformacion->Oculta();
        VentanaInformacionVisible = false;
    }
    const bool lineaElastica = visor.EnZoom && !visor.ZoomRectangulo;
    if (lineaElastica) {
        if (!v.BarraPendiente) {
            // The bar row went another way: its rubber line goes with it.
            TPunto a, b;
            visor.ZoomBloqueado = true;
            visor.FinalizaZoom(a, b);
            visor.ZoomBloqueado = false;
            PrimerNudoBarraNueva = -1;
        } else {
            visor.GestionaZoom();
        }
    } else if (E().ESTRUCTURAESPACIAL) {
        // In a spatial structure a pixel does not settle three coordinates, so none are shown.
        CoordenadasLabel->clear();
    } else {
        TPunto p = TPunto::Con(x, y, 0);
        visor.DaCoordenadasPantalla(p);
        if (PasoSnap() > 0) {
            p.X = RedondeaAPaso(p.X, PasoSnap());
            p.Y = RedondeaAPaso(p.Y, PasoSnap());
            if (v.ajustes_.Arrastre) MarcaPuntoAjustado(p);
        }
        CoordenadasLabel->setText(AQString(plataforma::FormateaNumero("0.###", p.X) + "    " + plataforma::FormateaNumero("0.###", p.Y)));
    }
    const bool ctrl = teclas & plataforma::TeclaControl;
    const bool shift = teclas & plataforma::TeclaMayusculas;
    // Worked out again because the block above may just have ended the rubber line, which frees
    // the mouse for the other gestures.
    const bool elastica = visor.EnZoom && !visor.ZoomRectangulo;
    if (ZoomToolButton->isChecked()) {
        visor.GestionaZoom();
    } else if (ctrl && izquierdo && visor.ModoSeleccion != 0) {
        if (visor.EnZoom && visor.SeleccionVentana) {
            visor.GestionaZoom();
        } else if (!elastica) {
            // The rectangle has to start where the button was pressed, not where the move was
            // noticed, so the viewer's mouse point is set back for IniciaZoom and then returned to
            // the current position.
            visor.RatonX = UltimaX;
            visor.RatonY = UltimaY;
            visor.IniciaZoom(true, nullptr);
            // This mark is what makes the release select entities; the rectangle drawn with Shift
            // lacks it and only zooms.
            visor.SeleccionVentana = true;
            visor.RatonX = x;
            visor.RatonY = y;
            visor.GestionaZoom();
        }
    } else if (!elastica && shift && izquierdo) {
        if (visor.EnZoom) {
            visor.GestionaZoom();
        } else {
            visor.RatonX = UltimaX;
            visor.RatonY = UltimaY;
            visor.IniciaZoom(true, nullptr);
            visor.RatonX = x;
            visor.RatonY = y;
            visor.GestionaZoom();
        }
    } else if (!elastica && izquierdo && (std::abs(x - UltimaX) > 3 || std::abs(y - UltimaY) > 3 || ArrastreEnCurso)) {
        if (!ArrastreEnCurso) {
            visor.setCursor(Qt::ClosedHandCursor);
            ArrastreEnCurso = true;
        }
        TPunto a = TPunto::Con(x, y, 0), b = TPunto::Con(UltimaX, UltimaY, 0);
        visor.DaCoordenadasPantalla(a);
        visor.DaCoordenadasPantalla(b);
        // The shift is the reverse of the mouse's path, so that the drawing follows the hand:
        // going from model X 10 to 12 passes -2.
        visor.Arrastre(TPunto::Con(-(a.X - b.X), -(a.Y - b.Y), 0));
        visor.Invalida();
        visor.repaint();
    }
    // A pan measures from where the button was pressed until it starts.
    if (!(izquierdo && !ArrastreEnCurso && !visor.EnZoom && !ctrl && !shift && !ZoomToolButton->isChecked())) {
        // During a pan this point advances with each move, so the next shift covers only the
        // latest step and nothing is counted twice.
        UltimaX = x;
        UltimaY = y;
    }
}

// ---------------------------------------------------------------- release

void TEdicion::RizivOZU1MouseUp() {
    // Neither a bar's rubber line nor the zoom tool's rectangle ends with the release, since both
    // wait for a second click.
    const bool elastica = visor.EnZoom && !visor.ZoomRectangulo;
    if (!elastica && visor.EnZoom && !ZoomToolButton->isChecked()) {
        // Read before FinalizaZoom closes the band, so that the choice does not depend on what
        // closing does to the viewer's state.
        const bool seleccion = visor.SeleccionVentana;
        TPunto p1, p2;
        visor.FinalizaZoom(p1, p2);
        if (seleccion) SeleccionVentana(p1, p2);
    }
    if (ArrastreEnCurso) {
        // The view is stored once, when the pan ends, and not at each step of it.
        visor.AlmacenaZoom();
        visor.unsetCursor();
        ArrastreEnCurso = false;
    }
}

void TEdicion::SeleccionVentana(const TPunto& p1, const TPunto& p2) {
    TTodaLaEstructura& s = E();
    // A plain window takes bars with both ends inside; a crossing one also takes those with one
    // end inside or that only pass through it.
    const bool captura = visor.SeleccionCaptura == 1;
    // Compared in single precision, as the drawing holds them.
    const TPunto c1 = TPunto::Con(static_cast<float>(p1.X), static_cast<float>(p1.Y), 0);
    const TPunto c2 = TPunto::Con(static_cast<float>(p2.X), static_cast<float>(p2.Y), 0);
    auto proyectado = [&](const TNudo* n) {
        TPunto q;
        ProyectaNudo(n, q, visor.PuntoDeVista);
        return TPunto::Con(static_cast<float>(q.X), static_cast<float>(q.Y), 0);
    };
    auto dentro = [&](const TNudo* n) { return PuntoEnRectangulo(c1, c2, proyectado(n)); };
    // A mode and its negative select the same kind of entity: 1 nodes, 2 bars, 3 node loads.
    const int modo = std::abs(visor.ModoSeleccion);
    if (modo == 1) {
        for (const auto& n : s.Nudos)
            if (n->Activo && dentro(n.get())) visor.AnadeSeleccion(n.get());
    } else if (modo == 2) {
        // The corners go round the rectangle, so each one and the next make a side and the modulo
        // closes the last with the first. Corners (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3).
        const TPunto esquinas[4] = {c1, TPunto::Con(c2.X, c1.Y, 0), c2, TPunto::Con(c1.X, c2.Y, 0)};
        for (const auto& b : s.Barras) {
            if (!b->EsActiva() || !b->NudoI || !b->NudoJ || !b->NudoI->Activo || !b->NudoJ->Activo) continue;
            // Counts the ends inside, from 0 to 2. A bar from (-1,1) to (5,1) has none in the
            // window (0,0)-(4,3), but it cuts the side X = 4, so a crossing selection raises its
            // count to 2 and takes it.
            int cuenta = dentro(b->NudoI) + dentro(b->NudoJ);
            if (cuenta == 0 && captura) {
                const TPunto a = proyectado(b->NudoI), c = proyectado(b->NudoJ);
                for (int i = 0; i < 4; ++i) {
                    TPunto corte;
                    if (CalculaInterseccionRectas(corte, a, c, esquinas[i], esquinas[(i + 1) % 4], 1)) {
                        cuenta = 2;
                        break;
                    }
                }
            }
            if (cuenta == 2 || (cuenta == 1 && captura)) visor.AnadeSeleccion(b.get());
        }
    } else if (modo == 3) {
        // Only loads of the hypothesis on view are taken, each judged by the position of its node.
        for (const auto& c : s.CargasNudos)
            if (c->HIPOTESIS == visor.Hipotesis && c->Nudo && c->Nudo->Activo && dentro(c->Nudo))
                visor.AnadeSeleccion(c.get());
    }
    // Bar loads are not taken by a window: they are picked one by one.
    AnotaSeleccion();
    visor.Invalida();
}

// ---------------------------------------------------------- scroll bars

void TEdicion::RecuerdaVentana(float& x0, float& y0, float& x1, float& y1) const {
    x0 = visor.MinX, y0 = visor.MinY, x1 = visor.MaxX, y1 = visor.MaxY;
}

void TEdicion::DesplazaScroll(bool horizontal, int p, bool arrastre) {
    QScrollBar* barra = horizontal ? HorizontalScrollBar : VerticalScrollBar;
    // The bar rests at 50, and each unit away from it moves the window by 1% of its size. At 60, a
    // window from 0 to 20 moves by 10 * 20 * 0.01 = 2 and becomes 2 to 22.
    const int q = 50;
    if (p == q) return;
    float x0, y0, x1, y1;
    RecuerdaVentana(x0, y0, x1, y1);
    if (horizontal) {
        const float d = static_cast<float>(p - q) * (x1 - x0) * 0.01f;
        visor.MinX += d;
        visor.MaxX += d;
    } else {
        const float d = static_cast<float>(p - q) * (y1 - y0) * 0.01f;
        visor.MinY += d;
        visor.MaxY += d;
    }
    TerminaScroll(barra, x0, y0, x1, y1, arrastre);
}

void TEdicion::TerminaScroll(QScrollBar* barra, float x0, float y0, float x1, float y1, bool arrastre) {
    // Painted before the limits are put back, so that a drag shows the moved view.
    visor.Invalida();
    visor.repaint();
    if (arrastre) {
        // While the thumb is dragged the old limits return after each paint. Every position is
        // thus measured from the same window, and the shifts do not pile up.
        visor.MinX = x0, visor.MinY = y0, visor.MaxX = x1, visor.MaxY = y1;
        return;
    }
    // The limits have already changed, so the view to go back to is rebuilt with the old window
    // before it is stored.
    auto previa = std::make_unique<TPUNTODEVISTA>(visor.PuntoDeVista);
    previa->Ventana = TLIMITESZOOM{x0, y0, x1, y1, visor.Ajustes.Escala};
    visor.AlmacenaZoom(std::move(previa));
    // Centring the bar again must not be taken for another scroll, so its signals are blocked
    // until the function ends.
    const QSignalBlocker bloqueo(barra);
    barra->setValue(50);
    barra->setSliderPosition(50);
}

void TEdicion::HorizontalScrollBarScroll(int p, bool arrastre) { DesplazaScroll(true, p, arrastre); }
void TEdicion::VerticalScrollBarScroll(int p, bool arrastre) { DesplazaScroll(false, p, arrastre); }

void TEdicion::ZoomDinamicoScrollBarScroll(int p, bool arrastre) {
    const int q = 50;
    if (p == q) return;
    float x0, y0, x1, y1;
    RecuerdaVentana(x0, y0, x1, y1);
    // The window grows or shrinks about its centre, which stays fixed. At 80, k is 1 + 30/60 = 1.5
    // and a window from 0 to 20 becomes -5 to 25; at 20, k is 0.5 and it becomes 5 to 15.
    const float k = 1.0f + static_cast<float>(p - q) / 60.0f;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float ax = (x1 - x0) / 2 * k, ay = (y1 - y0) / 2 * k;
    visor.MinX = cx - ax, visor.MaxX = cx + ax, visor.MinY = cy - ay, visor.MaxY = cy + ay;
    TerminaScroll(ZoomDinamicoScrollBar, x0, y0, x1, y1, arrastre);
}

void TEdicion::FormMouseWheel(int delta) {
    if (delta == 0) return;
    // A wheel event counts as one step whatever its size. From the resting 50, a positive delta
    // gives 55 and widens the window by 5/60, about 8%; a negative one narrows it by as much.
    ZoomDinamicoScrollBarScroll(ZoomDinamicoScrollBar->value() + (delta > 0 ? 5 : -5), false);
}

// ----------------------------------------------------- information window

std::string TEdicion::TextoInformacionEntidad(int x, int y) {
    // An empty text means that there is nothing to show, and the caller then opens no window. Only
    // the node and bar pages give one.
    const int pagina = v.PageControl1->currentIndex();
    if (pagina == P::pNudos) {
        const TNudo* n = visor.NudoPorCoordenadas(x, y);
        if (!n) return {};
        return "<b>Nudo :" + N2(n->NUMERO) + "</b>\nCoacción :" + std::to_string(n->TIPOCOACCION) + "\nX:" + N2(n->X) +
               "\nY:" + N2(n->Y) + "\n";
    }
    if (pagina != P::pBarras) return {};
    int posicion = 0;
    const TBarra* b = visor.BarraPorCoordenadas(x, y, posicion);
    if (!b || !b->NudoI || !b->NudoJ) return {};
    std::string t = "<b>Barra :" + N2(b->NUMERO) + "</b>\n";
    if (TTablaPerfil* tabla = v.tablas_ ? v.tablas_->TablaPorNumero(b->TIPO) : nullptr) {
        t += "Tipo de sección :" + tabla->Datos.Descripcion + "\n";
        // The size is an index into the table's profile names, so one out of range leaves its line
        // out.
        if (b->TAMANO >= 0 && b->TAMANO < MaximoPerfilesTabla)
            t += "Tamaño :" + tabla->NombrePerfil[static_cast<size_t>(b->TAMANO)] + "\n";
    }
    auto extremo = [](const TNudo* n) {
        return N2(n->NUMERO) + "  (" + N2(n->X) + ",  " + N2(n->Y) + ",  " + N2(n->Z) + ")";
    };
    t += "Articulación :" + std::to_string(b->ARTICULACION) + "\n";
    t += "Nudo menor :" + extremo(b->NudoI) + "\n";
    t += "Nudo mayor :" + extremo(b->NudoJ) + "\n";
    t += "Longitud :" + N2(b->Longitud()) + " m.";
    if (b->CODIGOFUERANORMA != 0) {
        static const char* const causas[] = {" Tensión ", " Esbeltez ", " Flecha ", " Tensión desvío fibra ",
                                              " Tracción/Compresión perpendicular ", " Compresión perpendicular "};
        t += "\n\nFuera de norma por :";
        // Bit i of the code goes with cause i, so the order of the list must not change. Code 5
        // has bits 0 and 2 and gives Tensión and Flecha.
        for (int i = 0; i < 6; ++i)
            if (b->CODIGOFUERANORMA & (1 << i)) t += causas[i];
    }
    return t;
}

// ---------------------------------------------------------- stored views

void TEdicion::AlmacenaVistaActionExecute() {
    TTodaLaEstructura& s = E();
    if (s.TotalNudos() == 0) return;
    // Refusing to replace a view asks for a name again; only a stored view or a cancelled question
    // leaves the loop.
    for (;;) {
        const std::string propuesto = "Vista " + std::to_string(s.TotalPuntosDeVista() + 1);
        std::optional<std::string> nombre;
        // When this function is set it supplies the name in place of the dialog; no value counts
        // as a cancel.
        if (PideNombreVista) nombre = PideNombreVista(propuesto);
        else {
            bool ok = false;
            const QString t = QInputDialog::getText(&v, {}, AQString("Nombre de la vista"), QLineEdit::Normal,
                                                    AQString(propuesto), &ok);
            if (ok) nombre = DeQString(t);
        }
        if (!nombre) return;
        // Names match without regard to case, as the views manager matches them.
        auto mayusculas = [](std::string t) {
            // The cast is needed because toupper is undefined for negative values, which accented
            // letters give where char is signed.
            for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return t;
        };
        TPUNTODEVISTA* existente = nullptr;
        for (int i = 0; i < s.TotalPuntosDeVista(); ++i)
            if (mayusculas(s.PuntoDeVista(i)->DESCRIPCION) == mayusculas(*nombre)) existente = s.PuntoDeVista(i);
        if (existente && !plataforma::PreguntaSiNo("Vista existente. ¿Reemplazar?", false, "")) continue;
        TPUNTODEVISTA vista = visor.PuntoDeVista;
        vista.DESCRIPCION = *nombre;
        // The window comes from the viewer's current limits, which the scroll bars change
        // directly.
        vista.Ventana = TLIMITESZOOM{visor.MinX, visor.MinY, visor.MaxX, visor.MaxY, visor.Ajustes.Escala};
        // An existing view is overwritten in place and so keeps its position in the list.
        if (existente) *existente = vista;
        else s.AnadePuntoDeVista(&vista);
        return;
    }
}
