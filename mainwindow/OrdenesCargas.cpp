// Commands on loads: scale selected or all loads, copy a pattern load onto
// nodes or bars, copy every load of a bar, sort the lists, and the loads of
// the crane runway on its two columns.
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/Notificacion.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QWidget>

#include <cmath>

namespace {

// Edits the structure's node and bar loads through interactive commands, and works out the forces
// a crane runway beam puts on its two columns. A command starts with EmpiezaOrden, which can
// refuse it, and ends with TerminaOrden. Those that need input do their work in nested callbacks:
// pick or select, ask for a value, then change the loads. A completed change calls RellenaTodo
// before TerminaOrden. The crane calculation is a free function that works only on the beam data,
// and AplicarCargasActionExecute turns its result into bar loads.
constexpr char kFactor[] = "Factor por el que se multiplican las cargas :";

void Escala(TCargaNudo& c, float f) {
    c.CX *= f, c.CY *= f, c.CZ *= f;
    c.MOMENTOX *= f, c.MOMENTOY *= f, c.MOMENTOZ *= f;
}

void Escala(TCargaBarra& c, float f) {
    c.INTENSIDAD *= f;
    c.CX *= f, c.CY *= f, c.CZ *= f;
}

void Informa(const std::string& m) { plataforma::Notificacion().Muestra("", m, plataforma::TipoMensaje::Informacion); }

}  // namespace

// Floors towards minus infinity, not towards zero: 12.349 gives 12.34, but -12.341 gives -12.35,
// so a negative value can grow in magnitude.
float RedondeaCentesimaAbajo(float v) { return static_cast<float>(std::floor(100.0f * v) * 0.01f); }

// Returns the forces for column I (V, H, M) and column J (V2, H2, M2). On unusable data it returns
// nullopt and leaves the reason in mensaje, which is not written on success. The larger wheel load
// is required, while a zero CARGAMENOR is accepted and leaves column J with only the 1.1 * r part.
std::optional<TCargasPuenteGrua> CalculaCargasPuenteGrua(const TVigaCarril& vc, std::string& mensaje) {
    // Share of the wheel load that reaches the column, by the wheel spacing over the span (tenths).
    static constexpr float T[20] = {2.03f, 2.03f, 1.97f, 1.93f, 1.87f, 1.80f, 1.71f, 1.63f, 1.52f, 1.41f,
                                    1.30f, 0,     0,     0,     0,     0,     0,     0,     0,     0};
    if (vc.CARGAMAYOR == 0) {
        mensaje = "No está definida la carga mayor en ruedas";
        return std::nullopt;
    }
    const float L = vc.LONGITUDVANO, P = vc.CARGAMAYOR, Q = vc.CARGAMENOR;
    const float fi = vc.COEFICIENTEIMPACTO, eps = vc.COEFICIENTEEMPUJE;
    // Written as a negation so that NaN is refused along with zero and negatives. It must come
    // before the divisions by L.
    if (!(L > 0)) {
        mensaje = "La longitud del vano de la viga carril debe ser mayor que cero";
        return std::nullopt;
    }
    const float razon = 10 * vc.DISTANCIARUEDAS / L;
    // A negative ratio would index before the start of T, so it stops here; NaN is caught too.
    if (!(razon >= 0)) {
        mensaje = "La distancia entre ruedas de la viga carril no puede ser negativa";
        return std::nullopt;
    }
    const float c = L / 15;
    // L cancels out of the first term, which comes to about 8.57 * P * fi, and the second is 10 *
    // L. With L = 6 and P * fi = 10, c is 0.4, d is 85.71 + 60 = 145.71, and r is about 0.70. P is
    // used for both columns, so r is the same in V and V2.
    const float d = (2 * P * fi * L / 7 * 2) / c + c * 100 * 1.5f;
    const float r = 0.8f * d * L * 0.001f;
    // Past the table the second wheel is off the span: it adds nothing.
    const int k = razon < 20 ? static_cast<int>(razon) : 20;
    // The ratio is truncated, not interpolated: wheels 3.5 apart on a span of 10 give 3.5, so k =
    // 3 and t = 1.93. The limit is tested on the float before the cast, because converting a value
    // too large for an int is undefined.
    const float t = k < 20 ? T[k] : 0;
    TCargasPuenteGrua g;
    g.V = 1.1f * r + t * P * fi;
    g.H = t * P * eps * fi;
    // The moment takes its sign against V, and the 0.01 scales the offset: V = 20 with an offset
    // of 30 gives -6.
    g.M = -g.V * vc.DESCENTRAMIENTOI * 0.01f;
    g.V2 = 1.1f * r + t * Q * fi;
    g.H2 = t * Q * eps * fi;
    g.M2 = -g.V2 * vc.DESCENTRAMIENTOJ * 0.01f;
    return g;
}

// The second argument of Selecciona goes with the type read back afterwards: here and in the other
// commands, 1 is nodes, 2 bars, 3 node loads and 4 bar loads.
void TEdicion::EscalarCargasActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione cargas en nudos", 3, [this] {
        PideValor(kFactor, "", false, [this](float f) {
            for (TCargaNudo* c : Seleccionados<TCargaNudo>()) Escala(*c, f);
            RellenaTodo();
            TerminaOrden();
        });
    });
}

void TEdicion::IgualarCargasAction1Execute() {
    if (!EmpiezaOrden()) return;
    PrimerPick("Seleccione carga patrón", 3, [this](Base_Estructuras* e) {
        if (!dynamic_cast<TCargaNudo*>(e)) return TerminaOrden();
        // The pattern pick is cleared from both the viewer's list and the stored keys, so it does
        // not count in the node selection that follows.
        visor.BorraListaSeleccion();
        clavesSeleccion_.clear();
        visor.AsignaEntidadBaseCopia(e);
        clavePatron_ = ClaveDe(e);
        Selecciona("Seleccione nudos a igualar la carga", 1, [this] {
            PideValor("Hipótesis en la que copia :", std::to_string(visor.Hipotesis), true, [this](float valor) {
                const int h = static_cast<int>(std::trunc(valor));
                // The pattern is kept as a key between steps and looked up again here, so a load
                // that is no longer found ends the command instead of leaving a stale pointer in
                // use.
                auto* patron = clavePatron_ ? dynamic_cast<TCargaNudo*>(Entidad(*clavePatron_)) : nullptr;
                if (!patron) return TerminaOrden();
                TCargaNudo p;
                p.Copia(*patron);
                for (TNudo* n : Seleccionados<TNudo>()) {
                    // A node that already has a load in case h keeps that load and only its six
                    // components are replaced; otherwise a new one is added. Repeating the command
                    // therefore does not pile up loads.
                    if (TCargaNudo* c = E().CargaNudoPorNudoEHipotesis(n->NUMERO, h)) {
                        c->CX = p.CX, c->CY = p.CY, c->CZ = p.CZ;
                        c->MOMENTOX = p.MOMENTOX, c->MOMENTOY = p.MOMENTOY, c->MOMENTOZ = p.MOMENTOZ;
                    } else {
                        TCargaNudo nueva;
                        nueva.Asigna(p);
                        nueva.Nudo = n;
                        nueva.HIPOTESIS = h;
                        E().AnadeCargaNudo(&nueva);
                    }
                }
                RellenaTodo();
                TerminaOrden();
            });
        });
    });
}

void TEdicion::OrdenarCargasActionExecute() {
    if (!EmpiezaOrden()) return;
    E().OrdenaCargasNudos();
    RellenaTodo();
    TerminaOrden();
}

void TEdicion::EscalarTodasLasCargasEnNudosActionExecute() {
    if (!EmpiezaOrden()) return;
    IniciaPeticion("", 0);
    PideValor(kFactor, "", false, [this](float f) {
        // No filter by selection or load case: the factor reaches the whole list.
        for (const auto& c : E().CargasNudos) Escala(*c, f);
        RellenaTodo();
        TerminaOrden();
    });
}

void TEdicion::EscalaCargaBarraActionExecute() {
    if (!EmpiezaOrden()) return;
    Selecciona("Seleccione cargas en barras", 4, [this] {
        PideValor(kFactor, "", false, [this](float f) {
            for (TCargaBarra* c : Seleccionados<TCargaBarra>()) Escala(*c, f);
            RellenaTodo();
            TerminaOrden();
        });
    });
}

void TEdicion::IgualaCargaBarraActionExecute() {
    if (!EmpiezaOrden()) return;
    PrimerPick("Seleccione carga patrón", 4, [this](Base_Estructuras* e) {
        if (!dynamic_cast<TCargaBarra*>(e)) return TerminaOrden();
        visor.BorraListaSeleccion();
        clavesSeleccion_.clear();
        visor.AsignaEntidadBaseCopia(e);
        clavePatron_ = ClaveDe(e);
        Selecciona("Seleccione barras a igualar la carga", 2, [this] {
            PideValor("Hipótesis en la que copia :", std::to_string(visor.Hipotesis), true, [this](float valor) {
                const int h = static_cast<int>(std::trunc(valor));
                auto* patron = clavePatron_ ? dynamic_cast<TCargaBarra*>(Entidad(*clavePatron_)) : nullptr;
                if (!patron) return TerminaOrden();
                TCargaBarra p;
                p.Copia(*patron);
                // Unlike the node version, no existing load is looked up: each selected bar gets
                // one more load in case h, so running the command twice adds two.
                for (TBarra* b : Seleccionados<TBarra>()) {
                    TCargaBarra nueva;
                    nueva.Copia(p);
                    nueva.HIPOTESIS = h;
                    nueva.Barra = b;
                    E().AnadeCargaBarra(&nueva);
                }
                RellenaTodo();
                TerminaOrden();
            });
        });
    });
}

void TEdicion::OrdenarCargasBarraActionExecute() {
    if (!EmpiezaOrden()) return;
    E().OrdenaCargasBarras();
    RellenaTodo();
    TerminaOrden();
}

void TEdicion::EscalarTodasLasCargasBarrasActionExecute() {
    if (!EmpiezaOrden()) return;
    IniciaPeticion("", 0);
    PideValor(kFactor, "", false, [this](float f) {
        // This includes the runway loads with PROCEDENCIA 4. Their scaling lasts only until
        // AplicarCargasActionExecute generates them again.
        for (const auto& c : E().CargasBarras) Escala(*c, f);
        RellenaTodo();
        TerminaOrden();
    });
}

void TEdicion::IgualarTodasCargasEnBarraActionExecute() {
    if (!EmpiezaOrden(true)) return;
    PideEntidadPatron("Seleccione la Barra patrón", "Seleccione las barras donde igualar las cargas",
                      [this](TBarra* patron) {
                          if (!patron || v.OrdenAnulada || visor.DaTotalListaSeleccion() == 0) return TerminaOrden();
                          TTodaLaEstructura& s = E();
                          for (TBarra* B : Seleccionados<TBarra>()) {
                              // The pattern bar may be among the selected ones; without this skip
                              // its own loads would be exposed to the deletion below before they
                              // are copied.
                              if (B == patron) continue;
                              s.BorraCargasProcedenciaBarra(B);
                              // Over the loads present now: the copies added for B are not visited again.
                              const size_t n = s.CargasBarras.size();
                              // Walks by index because adding loads can grow the list and
                              // invalidate iterators. Only Barra is changed on the copy, so no
                              // single load case is asked for as in IgualaCargaBarraActionExecute.
                              // A pattern with three loads and two other bars adds six.
                              for (size_t i = 0; i < n; ++i) {
                                  const TCargaBarra& c = *s.CargasBarras[i];
                                  if (c.Barra != patron) continue;
                                  TCargaBarra copia;
                                  copia.Copia(c);
                                  copia.Barra = B;
                                  s.AnadeCargaBarra(&copia);
                              }
                          }
                          RellenaTodo();
                          TerminaOrden();
                      });
}

void TEdicion::AplicarCargasActionExecute() {
    if (!EmpiezaOrden(true)) return;
    TTodaLaEstructura& s = E();
    // PROCEDENCIA 4 marks the loads this command creates. Zeroing them lets the null-load purge
    // drop them, so a new run replaces the earlier set instead of adding to it. This happens
    // before the data checks, so it also applies when the command ends with a message.
    for (const auto& c : s.CargasBarras)
        if (c->PROCEDENCIA == 4) c->INTENSIDAD = 0, c->CX = c->CY = c->CZ = 0;
    s.EliminaCargasBarrasNulas();
    std::string mensaje;
    const TVigaCarril& vc = s.VigaCarril;
    const std::optional<TCargasPuenteGrua> g = CalculaCargasPuenteGrua(vc, mensaje);
    if (!g) {
        Informa(mensaje);
        return TerminaOrden();
    }
    if (!vc.PilarI || !vc.PilarJ) {
        Informa("No están definidos los pilares de la viga carril");
        RellenaTodo();
        return TerminaOrden();
    }
    struct Carga {
        TBarra* pilar;
        float distancia;
        int tipo;
        float angulo, valor;
    };
    // Three loads per column, all at that column's distance: V at 90 degrees, H at 0, and the
    // moment as type 5.
    const Carga cargas[] = {
        {vc.PilarI, vc.DISTANCIAI, 1, 90, g->V}, {vc.PilarI, vc.DISTANCIAI, 1, 0, g->H},
        {vc.PilarI, vc.DISTANCIAI, 5, 0, g->M},  {vc.PilarJ, vc.DISTANCIAJ, 1, 90, g->V2},
        {vc.PilarJ, vc.DISTANCIAJ, 1, 0, g->H2}, {vc.PilarJ, vc.DISTANCIAJ, 5, 0, g->M2},
    };
    for (const Carga& d : cargas) {
        TCargaBarra c;
        c.Barra = d.pilar;
        c.HIPOTESIS = vc.HIPOTESISCARGAVIGACARRIL;
        c.PROCEDENCIA = 4;
        c.EJE = 0;
        c.LAP = 0;
        c.TIPO = d.tipo;
        c.DISTANCIA = d.distancia;
        c.CX = c.CY = c.CZ = 0;
        c.AsignaAngulo(d.angulo);
        c.ANGULOLOCAL = d.angulo;
        // Rounding happens only here, on the stored value; the moments were derived from the
        // unrounded V and V2.
        c.INTENSIDAD = RedondeaCentesimaAbajo(d.valor);
        s.AnadeCargaBarra(&c);
    }
    RellenaTodo();
    TerminaOrden();
}
