// Commands on nodes: rotate, restraint, move, scale, stretch, align, merge,
// bring onto a plane, copy from a reference node and delete.
#include "mainwindow/Edicion.h"
#include "mainwindow/EnlacesEdicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FormulariosOpciones.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QCheckBox>

#include <algorithm>
#include <cmath>

// Runs the commands that change the nodes picked in the viewer. Each one asks EmpiezaOrden whether
// it may start, then chains callbacks: the selection first, then any points, values or dialog, and
// the last callback edits the nodes, calls RellenaTodo and closes with TerminaOrden. A path that
// gives up midway must still reach TerminaOrden. Commands with a reference node keep its key in
// clavePatron_ between steps and look the node up again when they need it. SuprimeCoordenadaNula
// stands apart: it takes a structure directly and can turn a spatial one into a plane one.
void TEdicion::RotarActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione nudos", 1, [this] {
        PidePunto("Punto sobre el que rota", false, [this](TPunto centro) {
            // Shared last step: a spatial structure reaches it through the question for an axis, a
            // plane one directly with the axis (0, 0, 1).
            auto gira = [this, centro](TPunto eje) {
                PideValor("Angulo", "", false, [this, centro, eje](float angulo) {
                    // An axis of no length turns about nothing: the nodes stay (rather than go to NaN).
                    if (eje.X != 0 || eje.Y != 0 || eje.Z != 0)
                        for (TNudo* n : Seleccionados<TNudo>()) n->Gira(centro, eje, angulo);
                    RellenaTodo();
                    TerminaOrden();
                });
            };
            if (E().ESTRUCTURAESPACIAL) PidePunto("Eje sobre el que rota (X,Y,Z)", true, gira);
            else gira(TPunto::Con(0, 0, 1));
        });
    });
}

void TEdicion::PonCoaccionActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione nudos :", 1, [this] {
        const int codigo = PideCoaccionNudos(E(), &v);
        // A negative code means no restraint was chosen: the nodes keep theirs, but the order
        // still has to be closed below.
        if (codigo >= 0)
            for (TNudo* n : Seleccionados<TNudo>()) n->TIPOCOACCION = codigo;
        RellenaTodo();
        TerminaOrden();
    });
}

// Mode 1 asks for the displacement itself; any other mode asks for two points and moves by their
// difference. Taking (1, 2, 0) to (4, 2, 0) moves the selected nodes by (3, 0, 0).
void TEdicion::DesplazaNudosSeleccionados(int modo) {
    if (!EmpiezaOrden()) return;
    auto mueve = [this](TPunto d) {
        for (TNudo* n : Seleccionados<TNudo>()) {
            n->X += d.X;
            n->Y += d.Y;
            n->Z += d.Z;
        }
        RellenaTodo();
        TerminaOrden();
    };
    Selecciona("Seleccione nudos", 1, [this, modo, mueve] {
        if (modo == 1) return PidePunto("Traslación :", false, mueve);
        PidePunto("Llevar el punto :", false, [this, mueve](TPunto a) {
            PidePunto("a las coordenadas :", false,
                      [mueve, a](TPunto b) { mueve(TPunto::Con(b.X - a.X, b.Y - a.Y, b.Z - a.Z)); });
        });
    });
}

void TEdicion::EscalarNudosActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione nudos", 1, [this] {
        PidePunto("Punto origen de la homotecia", false, [this](TPunto o) {
            PideValor("Factor X :", "1", true, [this, o](float fx) {
                // The X factor, with at most three decimals, becomes the proposal for Y and Z, so
                // a uniform scaling needs typing once: 2 for X offers "2" for the others.
                const std::string propuesto = plataforma::FormateaNumero("0.###", fx);
                PideValor("Factor Y :", propuesto, true, [this, o, fx, propuesto](float fy) {
                    auto aplica = [this, o, fx, fy](float fz) {
                        for (TNudo* n : Seleccionados<TNudo>()) n->Escala(o, fx, fy, fz);
                        RellenaTodo();
                        TerminaOrden();
                    };
                    // A plane structure is not asked for Z; its factor is 1.
                    if (E().ESTRUCTURAESPACIAL) PideValor("Factor Z :", propuesto, true, aplica);
                    else aplica(1);
                });
            });
        });
    });
}

void TEdicion::EstirarNudosActionExecute() {
    if (!EmpiezaOrden()) return;
    PrimerPick("Seleccione nudo de referencia", 1, [this](Base_Estructuras* e) {
        // Also covers a null pick, since dynamic_cast gives null for it.
        if (!dynamic_cast<TNudo*>(e)) return TerminaOrden();
        visor.AsignaEntidadBaseCopia(e);
        // The key is kept, not the pointer: the node is looked up again once the translation is
        // known, and if it is no longer there nothing moves.
        clavePatron_ = ClaveDe(e);
        SigueSeleccionando("Seleccione nudos", [this] {
            PidePunto("Traslación :", false, [this](TPunto d) {
                auto* R = clavePatron_ ? dynamic_cast<TNudo*>(Entidad(*clavePatron_)) : nullptr;
                const auto nudos = Seleccionados<TNudo>();
                if (!R) return TerminaOrden();
                const float xr = static_cast<float>(R->X);
                float xmin = 1e20f, xmax = -1e20f;
                for (const TNudo* n : nudos) {
                    xmin = std::min(xmin, static_cast<float>(n->X));
                    xmax = std::max(xmax, static_cast<float>(n->X));
                }
                const float dx = static_cast<float>(d.X), dy = static_cast<float>(d.Y);
                // The reference node takes the whole displacement, and the others a share that
                // falls linearly with X to nothing at the outermost selected node on their side.
                // With the reference at 4 and the selection from 0 to 10, a node at 7 moves (10 -
                // 7) / 6 = 0.5 of it and one at 1 moves 1 / 4 = 0.25.
                for (TNudo* n : nudos) {
                    const float x = static_cast<float>(n->X);
                    float f = 0;
                    // Tested first, so the reference moves in full even when it is itself the
                    // outermost node and its side has no width to divide by.
                    if (n == R) {
                        f = 1;
                    } else if (x > xr) {
                        const float w = xmax - xr;
                        if (w != 0) f = (xmax - x) / w;
                    } else {
                        const float w = xr - xmin;
                        if (w != 0) f = (x - xmin) / w;
                    }
                    n->X += f * dx;
                    n->Y += f * dy;
                }
                RellenaTodo();
                TerminaOrden();
            });
        });
    });
}

// Common body of align, merge and bring onto a plane. The operation works on the viewer's own
// selection, in the order picked, and answers false with the reason in its second argument.
void TEdicion::OperacionVisor(const std::string& mensaje, bool (*operacion)(TRizivOZU&, std::string&),
                              bool renumera) {
    if (!EmpiezaOrden()) return;
    IniciaPeticion(mensaje, 1);
    // Any selection goes to the viewer, which says itself when there are too few nodes.
    Espera_(Espera::Seleccion, [this, operacion, renumera] {
        std::string m;
        if (operacion(visor, m)) {
            // Renumbering goes before RellenaTodo, so what is refilled already carries the final
            // numbers.
            if (renumera) E().RenumeraNudos();
            RellenaTodo();
        } else {
            plataforma::Notificacion().Muestra("", m, plataforma::TipoMensaje::Informacion);
        }
        TerminaOrden();
    });
}

void TEdicion::AlinearNudosActionExecute() {
    OperacionVisor("Seleccione los nudos a alinear. Primero los 2 de referencia", AlineaNudosVisor, false);
}

void TEdicion::UnirNudosActionExecute() {
    // The only one of the three that asks for renumbering afterwards.
    OperacionVisor("Seleccione los nudos a unir. Primero el de referencia", MergeNudosVisor, true);
}

void TEdicion::LlevarNudosAPlanoActionExecute() {
    OperacionVisor("Seleccione primero los 3 nudos del plano, luego los nudos a unir", LlevarNudosAPlanoVisor, false);
}

void TEdicion::IgualarNudosActionExecute() {
    if (!EmpiezaOrden()) return;
    PrimerPick("Seleccione nudo de referencia", 1, [this](Base_Estructuras* e) {
        if (!dynamic_cast<TNudo*>(e)) return TerminaOrden();
        visor.AsignaEntidadBaseCopia(e);
        clavePatron_ = ClaveDe(e);
        SigueSeleccionando("Seleccione nudos", [this] {
            auto* d = new TIgualarNudosFormulario(E(), &v);
            // Qt frees the dialog when it closes, so nothing here deletes it, and DialogoAbierto
            // must be cleared as soon as it finishes.
            d->setAttribute(Qt::WA_DeleteOnClose);
            DialogoAbierto = d;
            // open() returns at once, so the copying has to wait for this signal. It comes on
            // cancel too, which is why TerminaOrden stands outside the test for mrOk.
            connect(d, &QDialog::finished, this, [this, d](int r) {
                DialogoAbierto = nullptr;
                auto* R = clavePatron_ ? dynamic_cast<TNudo*>(Entidad(*clavePatron_)) : nullptr;
                if (r == plataforma::mrOk && R) {
                    // A Z box that is ticked but disabled does not count.
                    const bool c = d->IgualarCoaccionCheckBox->isChecked(), x = d->IgualarComponenteXCheckBox->isChecked(),
                               y = d->IgualarComponenteYCheckBox->isChecked(),
                               z = d->IgualarComponenteZCheckBox->isChecked() && d->IgualarComponenteZCheckBox->isEnabled();
                    for (TNudo* n : Seleccionados<TNudo>()) {
                        if (n == R) continue;
                        // Only the ticked parts are copied: with Y alone, a node at (3, 2) and a
                        // reference at (0, 5) gives (3, 5).
                        if (c) n->TIPOCOACCION = R->TIPOCOACCION;
                        if (x) n->X = R->X;
                        if (y) n->Y = R->Y;
                        if (z) n->Z = R->Z;
                    }
                    RellenaTodo();
                }
                TerminaOrden();
            });
            d->open();
        });
    });
}

void TEdicion::BorrarVariosNudosActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione nudos a borrar", 1, [this] {
        for (TNudo* n : Seleccionados<TNudo>()) E().BorraNudo(n);
        // One renumbering after the last deletion, nodes first and then bars.
        E().RenumeraNudos();
        E().RenumeraBarras();
        RellenaTodo();
        TerminaOrden();
    });
}

// Returns whether the structure is still spatial afterwards. One call drops at most one
// coordinate.
bool SuprimeCoordenadaNula(TTodaLaEstructura& e) {
    // Without nodes every extent is nil and there is nothing to ask about.
    if (!e.ESTRUCTURAESPACIAL || e.Nudos.empty()) return e.ESTRUCTURAESPACIAL;
    const auto pregunta = [](char eje) {
        return plataforma::Notificacion().Pregunta(
                   "", std::string(" \xBF Desea suprimir la coordenada ") + eje + " ?", plataforma::Respuesta::No) ==
               plataforma::Respuesta::Si;
    };
    // Extents in the single precision of the structure's limits.
    const float dx = e.MaxX() - e.MinX(), dy = e.MaxY() - e.MinY(), dz = e.MaxZ() - e.MinZ();
    // Which coordinates stay, as the plane's X and Y.
    double TNudo::*u = nullptr;
    // Pointers to members, so one loop serves the three cases; u left null means that no
    // coordinate is dropped.
    double TNudo::*w = nullptr;
    // A "No" passes the question on to the next nil coordinate.
    if (dx == 0 && pregunta('X')) u = &TNudo::Y, w = &TNudo::Z;
    else if (dy == 0 && pregunta('Y')) u = &TNudo::X, w = &TNudo::Z;
    else if (dz == 0 && pregunta('Z')) u = &TNudo::X, w = &TNudo::Y;
    if (!u) return true;
    for (const auto& n : e.Nudos) {
        // Nil extent means that the nodes share one value, not that it is zero. Dropping X turns
        // (7, 3, 5) into (3, 5, 0), and the 7 is lost.
        const double a = (*n).*u, b = (*n).*w;
        n->X = a;
        n->Y = b;
        n->Z = 0;
    }
    e.ESTRUCTURAESPACIAL = false;
    return false;
}
