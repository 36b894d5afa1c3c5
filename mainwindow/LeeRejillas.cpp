// Grids to structure: the structure rebuilt from the grids and general controls.
#include "mainwindow/ColumnasRejillas.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <optional>
#include <unordered_map>

using plataforma::DeQString;
using plataforma::Rejilla;

// Elements of the rebuilt structure by number: every row names its node or bar by number.
struct TFerriscaPrincipalFormulario::Indices {
    // Both maps are filled as rows are added and hold the pointers the structure handed back, so
    // they are good just for the rebuilt structure. Lookups work on elements already added: nodes
    // have to be read before bars, and bars before the loads, forces, deflections and footings
    // that name them.
    std::unordered_map<int, TNudo*> nudos;
    std::unordered_map<int, TBarra*> barras;
    TNudo* Nudo(int n) const {
        // An unknown number gives null, which the row loops take as a sign to skip the row.
        auto i = nudos.find(n);
        return i == nudos.end() ? nullptr : i->second;
    }
    TBarra* Barra(int n) const {
        auto i = barras.find(n);
        return i == barras.end() ? nullptr : i->second;
    }
};

namespace {

// The column comes before the row in these helpers and in the grid's own calls; swapping them
// compiles without complaint.
int EnteroCelda(const Rejilla* r, int c, int f) { return TextoAEntero(r->Celda(c, f)); }
// A cell the program wrote and the user left as it was gives back the exact
// value behind its rounded text; an edited one is read as typed.
float RealCelda(const Rejilla* r, int c, int f, float factor = 1) {
    if (const std::optional<double> v = r->ValorCelda(c, f, factor)) return static_cast<float>(*v);
    // Typed text is in the units shown, so it is divided by the factor to get the stored value:
    // with a factor of 10, "25" becomes 2.5.
    return TextoAReal(r->Celda(c, f)) / factor;
}
int CodigoCelda(const Rejilla* r, int c, int f) { return static_cast<int>(r->Codigo(c, f)); }

// With nothing selected the index is -1 and the result is 0. Otherwise the code is the data
// attached to the item, not its position in the list.
int CodigoCombo(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// Splits at each ";" in turn; the last field is the rest of the text.
std::vector<std::string> Campos(const std::string& t, size_t n) {
    // The result has exactly n fields, so callers can index it without checking. "a;b" with n = 4
    // gives "a", "b", "", ""; "a;b;c;d" with n = 3 gives "a", "b", "c;d".
    std::vector<std::string> campos;
    size_t desde = 0;
    while (campos.size() + 1 < n) {
        const size_t p = t.find(';', desde);
        if (p == std::string::npos) break;
        campos.push_back(t.substr(desde, p - desde));
        desde = p + 1;
    }
    campos.push_back(t.substr(desde));
    campos.resize(n);
    return campos;
}

// "150x10x8": three whole numbers; a missing one is 0.
void LeeRefuerzo(std::string t, int& l, int& a, int& e) {
    // The text arrives by value, so turning each x into a comma leaves the caller's cell alone,
    // and "150,10,8" reads the same as "150x10x8".
    for (char& c : t)
        if (c == 'x' || c == 'X') c = ',';
    int* destino[3] = {&l, &a, &e};
    size_t desde = 0;
    for (int k = 0; k < 3; ++k) {
        // For "150x10" the first pass stores 150, the second finds no further comma and stores 10,
        // and the third number is set to 0. In "150x10x8x5" the fourth piece is ignored.
        const size_t p = t.find(',', desde);
        const std::string campo = t.substr(desde, p == std::string::npos ? std::string::npos : p - desde);
        *destino[k] = static_cast<int>(std::lround(TextoAReal(campo)));
        if (p == std::string::npos) {
            for (int m = k + 1; m < 3; ++m) *destino[m] = 0;
            break;
        }
        desde = p + 1;
    }
}

// The element's record as a save writes it.
template <class T>
TListaTextos Registro(const T& e) {
    // The record is taken from a copy, so the element passed in stays as it was.
    T copia;
    copia.Asigna(e);
    TListaTextos l;
    copia.Graba(l);
    return l;
}

// The element `antes` was, read again from its row by `lee` over a copy of
// itself: when that gives back its record unchanged, the row changed nothing
// and `leido` becomes that copy, keeping what no column shows (what the
// engine gave it: areas, inertias, plate weights, footing values). An element
// the user changed keeps only what its row says: the engine's values were for the old one.
template <class T, class Lee>
void ConservaSiNoCambio(const T* antes, T& leido, Lee lee) {
    // With no former element to compare, `leido` stays as its row gave it.
    if (!antes) return;
    T sobreAntes;
    sobreAntes.Asigna(*antes);
    // `lee` overwrites what the columns hold and leaves the other fields as `antes` had them. It
    // also replaces pointers to the old nodes with those of the rebuilt structure, which is why
    // the copy can be kept afterwards.
    lee(sobreAntes);
    // The comparison is of the saved records, so one differing field is enough to keep `leido`; a
    // field the record does not carry cannot be noticed here.
    if (Registro(sobreAntes) == Registro(*antes)) leido.Asigna(sobreAntes);
}

}  // namespace

// Copies aside what the grids cannot give, empties the live structure and fills it again in order
// of dependence: general data, nodes, bars, then what refers to them. Returns false, with the
// structure untouched, when there are too many combinations.
bool TFerriscaPrincipalFormulario::RejillasAEstructura() {
    // Everything that could refuse the grids is checked before the structure is emptied.
    if (RejillaCombinaciones->Filas() > MaximoCombinaciones) {
        plataforma::MuestraMensaje("No puede haber más de " + std::to_string(MaximoCombinaciones) +
                                       " combinaciones. Borre las que sobran antes de continuar.",
                                   "");
        return false;
    }
    TTodaLaEstructura& s = Estructura();

    // What no grid shows travels across the rebuild: the structure's own
    // records below, and each element's through `anterior`.
    TTodaLaEstructura anterior;
    // This full copy has to be taken before Inicializa: bars, footings and combination factors are
    // later compared with it or completed from it.
    anterior.Copia(s);
    TTodaLaEstructura guardada;
    // `guardada` receives just the parts that are put back whole, unlike `anterior`, which is
    // consulted element by element.
    guardada.CopiaPuntosDeVista(s);
    guardada.CopiaEntidadesGraficas(s);
    guardada.DatosNaves.Asigna(s.DatosNaves);
    guardada.Temperatura.Asigna(s.Temperatura);
    *guardada.AccionesClimaticas = *s.AccionesClimaticas;
    guardada.CargasCorreas.Copia(s.CargasCorreas);
    guardada.CoeficientesCorreas.Asigna(s.CoeficientesCorreas);
    guardada.GeneracionDatosNaves.Asigna(s.GeneracionDatosNaves);
    guardada.VigaCarril.Asigna(s.VigaCarril);
    // The pillars are kept as numbers because their pointers lead to bars of the structure about
    // to be emptied. Number 7 is looked up again at the end and gives the new bar 7.
    const int pilarI = s.VigaCarril.PilarI ? s.VigaCarril.PilarI->NUMERO : NumeroSinAsignar;
    const int pilarJ = s.VigaCarril.PilarJ ? s.VigaCarril.PilarJ->NUMERO : NumeroSinAsignar;
    // These are copies, not references, since Inicializa comes before they are written back.
    const std::string programa = s.PROGRAMA, coeficientesPesoPropio = s.COEFICIENTESCOMBINACIONESPESOPROPIO, es4 = s.ES4;
    const int y29 = s.Y29;

    s.Inicializa();
    s.PROGRAMA = programa;
    s.COEFICIENTESCOMBINACIONESPESOPROPIO = coeficientesPesoPropio;
    s.Y29 = y29;
    s.ES4 = es4;
    // This has to come after Inicializa and before the grids: the spatial flag it sets decides
    // which columns are read below.
    LeeGenerales();

    const bool espacial = s.ESTRUCTURAESPACIAL;
    const float ff = unidades_.Factor(1);
    Indices ind;

    // Nodes: every row gives one; numbers are taken as typed.
    {
        TNudo n;
        const Rejilla* r = RejillaNudos;
        for (int f = 1; f <= r->Filas(); ++f) {
            // One object serves for the whole loop, so it is reset on each pass to keep values of
            // the previous row from leaking into this one.
            n.Inicializa();
            n.NUMERO = EnteroCelda(r, 1, f);
            n.X = RealCelda(r, 2, f);
            n.Y = RealCelda(r, 3, f);
            n.Z = RealCelda(r, 4, f);
            // Flat and spatial structures have their restraint codes in separate columns, 5 and 6,
            // and just the one for the current kind is read.
            n.TIPOCOACCION = CodigoCelda(r, espacial ? 6 : 5, f);
            n.COACCIONX = RealCelda(r, 7, f, ff);
            n.COACCIONY = RealCelda(r, 8, f, ff);
            n.COACCIONZ = RealCelda(r, 9, f, ff);
            n.COACCIONMX = RealCelda(r, 10, f, ff);
            n.COACCIONMY = RealCelda(r, 11, f, ff);
            n.COACCIONMZ = RealCelda(r, 12, f, ff);
            n.ImperfeccionX = RealCelda(r, 13, f);
            n.ImperfeccionY = RealCelda(r, 14, f);
            n.ImperfeccionZ = RealCelda(r, 15, f);
            TNudo* nuevo = s.AnadeNudo(&n);
            // try_emplace keeps the first entry: if two rows carry number 4, both nodes are added
            // to the structure, but bars and loads naming node 4 go to the first.
            ind.nudos.try_emplace(nuevo->NUMERO, nuevo);
        }
    }
    // Bars: only rows whose two end nodes exist.
    for (int f = 1; f <= RejillaBarras->Filas(); ++f) {
        TBarra b;
        FilaABarra(f, b, espacial, ind);
        if (!b.NudoI || !b.NudoJ) continue;
        // The former bar is found by the number now in the row. A renumbered bar is therefore
        // compared with whichever bar had that number before, or with none, and does not recover
        // its own hidden values.
        ConservaSiNoCambio(anterior.BarraPorNumero(b.NUMERO), b,
                           [&](TBarra& sobre) { FilaABarra(f, sobre, espacial, ind); });
        TBarra* nueva = s.AnadeBarra(&b);
        ind.barras.try_emplace(nueva->NUMERO, nueva);
    }
    {
        THipotesisCarga h;
        const Rejilla* r = RejillaHipotesisCarga;
        for (int f = 1; f <= r->Filas(); ++f) {
            h.Inicializa();
            h.NUMERO = EnteroCelda(r, 1, f);
            std::string d = Recorta(r->Celda(2, f));
            // The limit is 50 bytes, counted after Recorta.
            if (d.size() > 50) d.resize(50);
            h.DESCRIPCION = d;
            h.DURACION = CodigoCelda(r, 3, f);
            h.CATEGORIA = CodigoCelda(r, 4, f);
            s.AnadeHipotesis(&h);
        }
    }
    {
        TCargaNudo c;
        const Rejilla* r = RejillaCargasNudos;
        for (int f = 1; f <= r->Filas(); ++f) {
            TNudo* nudo = ind.Nudo(EnteroCelda(r, 1, f));
            // A load whose node is not in the rebuilt structure is dropped without a message.
            if (!nudo) continue;
            c.Inicializa();
            c.Nudo = nudo;
            c.HIPOTESIS = EnteroCelda(r, 2, f);
            c.CX = RealCelda(r, 3, f, ff);
            c.CY = RealCelda(r, 4, f, ff);
            c.CZ = RealCelda(r, 5, f, ff);
            c.MOMENTOX = RealCelda(r, 6, f, ff);
            c.MOMENTOY = RealCelda(r, 7, f, ff);
            c.MOMENTOZ = RealCelda(r, 8, f, ff);
            s.AnadeCargaNudo(&c);
        }
    }
    {
        TCargaBarra c;
        const Rejilla* r = RejillaCargasBarras;
        for (int f = 1; f <= r->Filas(); ++f) {
            // The bar is resolved here because FilaACargaBarra needs a real one: it asks for its
            // length.
            TBarra* barra = ind.Barra(EnteroCelda(r, 1, f));
            if (!barra) continue;
            FilaACargaBarra(f, c, espacial, barra);
            s.AnadeCargaBarra(&c);
        }
    }
    {
        const Rejilla* r = RejillaCombinaciones;
        TCombinacionHipotesisBasica& t = s.Combinaciones.Tabla;
        // The table is sized before its factors are written. The check at the top of the method
        // keeps this count within MaximoCombinaciones.
        t.AsignaNumeroCombinaciones(r->Filas());
        // Row q as shown goes to combination q, whatever row it was stored in.
        for (int q = 1; q <= r->Filas(); ++q) {
            // If the row stored fifth is shown first, q = 1 gives f = 5 and combination 1 takes
            // the values of stored row 5.
            const int f = r->FilaAlmacenada(q);
            t.SeleccionPandeo[q] = EnteroCelda(r, 22, f);
            t.SeleccionDinamico[q] = EnteroCelda(r, 23, f);
            // Factor j sits in column j + 1, so factors 1 to 20 fill columns 2 to 21, just before
            // the two selections in 22 and 23.
            for (int j = 1; j <= 20; ++j) t.Coeficiente(q, j) = RealCelda(r, j + 1, f);
            // The load cases past the grid's twenty columns keep the factors the combination had.
            const TCombinacionHipotesisBasica& a = anterior.Combinaciones.Tabla;
            // The former table is indexed by the stored row f, not by q. A row past its end has no
            // former factors to take.
            if (f <= a.NumeroCombinaciones)
                for (int j = 21; j <= MaximoHipotesis; ++j) t.Coeficiente(q, j) = a.Coeficiente(f, j);
        }
    }
    {
        TEsfuerzoTransversal e;
        const Rejilla* r = RejillaEsfuerzosTransversales;
        for (int f = 1; f <= r->Filas(); ++f) {
            TBarra* barra = ind.Barra(EnteroCelda(r, 1, f));
            if (!barra) continue;
            e.Inicializa();
            e.Barra = barra;
            e.HIPOTESIS = EnteroCelda(r, 2, f);
            e.AXIL = RealCelda(r, 3, f, ff);
            e.MENOR = RealCelda(r, 4, f, ff);
            e.MAYOR = RealCelda(r, 5, f, ff);
            s.AnadeEsfuerzoTransversal(&e);
        }
    }
    auto& precios = s.ValoresCalculoPrecio.Precios;
    // The order of this list is the order of the grid's rows: row 1 goes to EXCAVACION and row 6
    // to VIGACARRIL.
    float* destinoPrecios[6] = {&precios.EXCAVACION, &precios.HORMIGON, &precios.ACERO,
                                &precios.PORTICO,    &precios.CORREAS,  &precios.VIGACARRIL};
    for (int f = 1; f <= 6; ++f) *destinoPrecios[f - 1] = RealCelda(RejillaPrecios, 2, f);
    {
        TTipoFlecha fl;
        const Rejilla* r = RejillaFlechas;
        for (int f = 1; f <= r->Filas(); ++f) {
            fl.Inicializa();
            fl.Nudo = ind.Nudo(EnteroCelda(r, 1, f));
            fl.NudoMenor = ind.Nudo(EnteroCelda(r, 8, f));
            fl.NudoMayor = ind.Nudo(EnteroCelda(r, 9, f));
            fl.Barra = ind.Barra(EnteroCelda(r, 10, f));
            // A deflection needs its three nodes and its bar; if one of the four is not found, the
            // row is left out.
            if (!fl.Nudo || !fl.NudoMenor || !fl.NudoMayor || !fl.Barra) continue;
            fl.DESPLAZAMIENTO = RealCelda(r, 2, f);
            fl.DESPLAZAMIENTOVARIABLE = RealCelda(r, 3, f);
            fl.CONTRAFLECHA = RealCelda(r, 4, f);
            fl.CRITERIO = CodigoCelda(r, 5, f);
            fl.DIRECCION = CodigoCelda(r, espacial ? 7 : 6, f);
            s.AnadeFlechaNudoLibre(&fl);
        }
    }

    // These records go back before the purlin controls are read further down. Restoring
    // AccionesClimaticas after that would overwrite what the user has just set.
    s.DatosNaves.Asigna(guardada.DatosNaves);
    s.Temperatura.Asigna(guardada.Temperatura);
    *s.AccionesClimaticas = *guardada.AccionesClimaticas;
    s.CargasCorreas.Copia(guardada.CargasCorreas);
    s.CoeficientesCorreas.Asigna(guardada.CoeficientesCorreas);
    s.GeneracionDatosNaves.Asigna(guardada.GeneracionDatosNaves);

    {
        TPlacaZapata z;
        for (int f = 1; f <= RejillaZapatas->Filas(); ++f) {
            z.Inicializa();
            if (!FilaAZapata(f, z, ind)) continue;
            // The former footing is matched by the number of its node. Comparing node pointers
            // would not work, since z.Nudo belongs to the rebuilt structure and the former footing
            // points to a node of the old one.
            const TPlacaZapata* antes = nullptr;
            for (const auto& p : anterior.PlacasZapatas)
                if (p->Nudo && p->Nudo->NUMERO == z.Nudo->NUMERO) {
                    antes = p.get();
                    break;
                }
            ConservaSiNoCambio(antes, z, [&](TPlacaZapata& sobre) { FilaAZapata(f, sobre, ind); });
            s.AnadePlacaZapata(&z);
        }
    }
    {
        auto& v = s.ValoresCalculoPrecio;
        // The second factor applies to the three resistances, in rows 1, 3 and 5; the coefficients
        // are read as they stand.
        const float fs = unidades_.Factor(2);
        const Rejilla* r = RejillaValoresCalculo;
        v.Resistencias.HORMIGON = RealCelda(r, 2, 1, fs);
        v.Coeficientes.HORMIGON = RealCelda(r, 2, 2);
        v.Resistencias.ACERO = RealCelda(r, 2, 3, fs);
        v.Coeficientes.ACERO = RealCelda(r, 2, 4);
        v.Resistencias.TERRENO = RealCelda(r, 2, 5, fs);
        v.Coeficientes.ROZAMIENTO = RealCelda(r, 2, 6);
        v.Coeficientes.ACCIONES = RealCelda(r, 2, 7);
        v.Coeficientes.VUELCO = RealCelda(r, 2, 8);
        v.Coeficientes.DESLIZAMIENTO = RealCelda(r, 2, 9);
    }
    // The crane runway has no page in this version: its data go back with their columns
    // found again by number, and it is never left active.
    s.VigaCarril.Asigna(guardada.VigaCarril);
    // A pillar that was deleted or renumbered is not found under its old number and arrives here
    // as null.
    FilasAVigaCarril(ind.Barra(pilarI), ind.Barra(pilarJ));
    {
        TAccionesClimaticas& a = *s.AccionesClimaticas;
        a.EXISTECORREA = HayCorreaswwCheckBox->isChecked();
        // With the box cleared just the flag changes; the other purlin values stay as restored
        // from the former structure.
        if (a.EXISTECORREA) {
            a.FLECHATOTALCORREAS = TextoAEntero(DeQString(FlechaTotalCorreawwDBComboBox->currentText()));
            a.FLECHAACTIVACORREAS = TextoAEntero(DeQString(FlechaActivaCorreawwDBComboBox->currentText()));
            a.NUMEROVANOSCORREA = TextoAEntero(DeQString(NumeroVanosCorreawwDBComboBox->currentText()));
            a.LUZLONGITUDINAL = TextoAReal(DeQString(LuzLongitudinalEdit->text()));
            a.PENDIENTEFALDON = TextoAReal(DeQString(PendienteFaldonEdit->text()));
            a.PORTICOINICIALTIPOFINAL = static_cast<signed char>(CodigoCombo(PosicionPorticoCorreawwDBComboBox));
        }
    }
    s.CopiaPuntosDeVista(guardada);
    s.CopiaEntidadesGraficas(guardada);
    // The limits are calculated once the elements and the graphic entities are back in place.
    s.CalculaLimites();

    // The undo state is stored after the rebuild is complete, so it holds the new structure, and
    // the panel's count is read after that.
    GuardaEstadoDeshacer();
    RefrescaVentanaHipotesis();
    DeshacerPanel->setText(QString::number(ListaDeshacer.Total()));
    return true;
}

// Writes the window's general controls straight into the live structure, which the caller has
// already emptied; fields without a control here are not touched.
void TFerriscaPrincipalFormulario::LeeGenerales() {
    TTodaLaEstructura& s = Estructura();
    s.AsignaDescripcion(DeQString(TituloEdit->text()));
    const QDate d = FechaDateTimePicker->date();
    s.Fecha.FECHADIA = d.day();
    s.Fecha.FECHAMES = d.month();
    s.Fecha.FECHAANO = d.year();
    s.ESTRUCTURAESPACIAL = EspacialwwCheckBox->isChecked();
    s.PESOPROPIO = PesoPropioCheckBox->isChecked();
    s.API = APICheckBox->isChecked();
    s.MODOCALCULO = CodigoCombo(ModoCalculowwDBComboBox);
    // A calculation mode above 0 forces 1 whatever the radio buttons say. Otherwise it is the
    // checked id plus one: id 2 gives 3, and no button checked (-1) counts as id 0 and gives 1.
    s.CC6 = s.MODOCALCULO > 0 ? 1 : std::max(OpcionRadioGroup->checkedId(), 0) + 1;
    s.NUMERODETABLADEMATERIALGENERAL = CodigoCombo(MaterialwwDBComboBox);
    s.DURACIONFUEGO = CodigoCombo(TiempoFuegowwDBComboBox);
    s.BETA0FUEGO = CodigoCombo(Beta0wwDBComboBox);
    s.Y24 = std::max(PandeoPlanoRadioGroup->checkedId(), 0) + 1;
    s.FUEGO = std::max(NormalFuegoRadioGroup->checkedId(), 0);
    // No lower bound is applied here, unlike the groups above: with no button checked the id is -1
    // and the result is 0.
    s.CLASEDESERVICIO = ClaseDeServicioRadioGroup->checkedId() + 1;
}

// Writes over `b` without resetting it, so the same code serves a new bar and a copy of the former
// one. Fields skipped by the conditions below keep what `b` brought, which is what
// ConservaSiNoCambio relies on.
void TFerriscaPrincipalFormulario::FilaABarra(int f, TBarra& b, bool espacial, const Indices& ind) {
    const Rejilla* r = RejillaBarras;
    b.NUMERO = EnteroCelda(r, 1, f);
    b.NudoI = ind.Nudo(EnteroCelda(r, 3, f));
    b.NudoJ = ind.Nudo(EnteroCelda(r, 4, f));
    // An empty end cell names no node (not node 0).
    if (Recorta(r->Celda(3, f)).empty()) b.NudoI = nullptr;
    if (Recorta(r->Celda(4, f)).empty()) b.NudoJ = nullptr;
    // Without both ends the remaining columns are not read; the caller makes the same test and
    // discards the row.
    if (!b.NudoI || !b.NudoJ) return;
    b.ANULA = EnteroCelda(r, 5, f);
    b.ARTICULACION = CodigoCelda(r, espacial ? 7 : 6, f);
    b.CLASE = CodigoCelda(r, 8, f);
    const bool porTablas = EnteroCelda(r, 9, f) != 0;
    // A bar by b×h is of fixed size once its box is changed; untouched it keeps its own flag.
    const std::optional<double> fijo = r->ValorCelda(9, f, 1);
    // An untouched cell gives back the flag stored behind it. An edited one is decided by its
    // number: 0 means not by tables, hence fixed size.
    b.BARRATAMANOFIJO = fijo ? *fijo != 0 : !porTablas;
    b.TIPO = CodigoCelda(r, 10, f);
    b.TAMANO = CodigoCelda(r, 11, f);
    b.ANCHO = b.CANTO = 0;
    // Columns 10 and 11 have two readings: codes for TIPO and TAMANO, or plain measures. Without
    // tables, "30" and "50" give ANCHO 30 and CANTO 50; with tables both stay at 0.
    if (!porTablas) {
        b.ANCHO = EnteroCelda(r, 10, f);
        b.CANTO = EnteroCelda(r, 11, f);
    }
    const int modelo = CodigoCelda(r, 12, f);
    // The range protects the index into ParesModelo. A code outside 0 to 10 leaves the pair of
    // ties as `b` had it.
    if (modelo >= 0 && modelo <= 10) {
        b.TIREFI = columnas::ParesModelo[modelo].I;
        b.TIREFD = columnas::ParesModelo[modelo].D;
    }
    b.GRUPO = EnteroCelda(r, 13, f);
    // A cell holding exactly "?" sets the flag; the same two cells are then read as numbers for
    // PEX and PEY.
    b.ELIGEPANDEOZ = r->Celda(14, f) == "?";
    b.ELIGEPANDEOY = r->Celda(15, f) == "?";
    b.PEX = RealCelda(r, 14, f);
    b.PEY = RealCelda(r, 15, f);
    b.PFLECHAVARIABLE = EnteroCelda(r, 16, f);
    b.PFLECHATOTAL = EnteroCelda(r, 17, f);
    b.PCONTRAFLECHA = EnteroCelda(r, 19, f);
    b.SEPPERF = EnteroCelda(r, 20, f);
    LeeRefuerzo(r->Celda(21, f), b.LPLATABI, b.APLATABI, b.EPLATABI);
    LeeRefuerzo(r->Celda(22, f), b.LPLATABD, b.APLATABD, b.EPLATABD);
    b.RELACIONHMAXHMIN = RealCelda(r, 23, f);
    {
        std::string t = r->Celda(24, f);
        // The cast matters: toupper is undefined for negative values, which a plain char can hold
        // for accented letters.
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // "200x100x8-50" gives length 200, height 100, thickness 8 and separation 50. Each call
        // receives the text from its number to the end, so this counts on TextoAEntero stopping at
        // the first character that is not part of the number.
        const size_t x1 = t.find('X');
        const size_t x2 = x1 == std::string::npos ? std::string::npos : t.find('X', x1 + 1);
        // The dash is looked for from the second X onwards when there is one, and from the start
        // otherwise, so "200-50" still gives a separation.
        const size_t guion = t.find('-', x2 == std::string::npos ? 0 : x2);
        b.LARGOPRESILLA = TextoAEntero(t);
        b.ALTOPRESILLA = x1 == std::string::npos ? 0 : TextoAEntero(t.substr(x1 + 1));
        b.ESPESORPRESILLA = x2 == std::string::npos ? 0 : TextoAEntero(t.substr(x2 + 1));
        b.SEPPRES = guion == std::string::npos ? 0 : TextoAEntero(t.substr(guion + 1));
    }
    // As the file reader does: the bar keeps the material's code.
    b.Material.CODIGO = CodigoCelda(r, 25, f);
    b.BETA = RealCelda(r, 26, f);
    b.VUELCO = RealCelda(r, 27, f);
    b.COEFICIENTEC1VUELCO = RealCelda(r, 37, f);
    // These timber cells pack several values separated by ";". A cell without one leaves its whole
    // group as `b` had it, instead of setting it to zero.
    if (const std::string& t = r->Celda(32, f); t.find(';') != std::string::npos) {
        const auto c = Campos(t, 6);
        b.PIEZADOBLEMADERA = TextoAEntero(c[0]);
        b.TIPOCONECTORMADERA = TextoAEntero(c[1]);
        b.UNIONCONECTORESMADERA = TextoAEntero(c[2]);
        b.LONGITUDCONECTORESMADERA = TextoAEntero(c[3]);
        b.ALTURACONECTORESMADERA = TextoAEntero(c[4]);
        b.ESPESORCONECTORESMADERA = TextoAEntero(c[5]);
    }
    if (const std::string& t = r->Celda(33, f); t.find(';') != std::string::npos) {
        const auto c = Campos(t, 4);
        b.TIPOCANTOMADERA = TextoAEntero(c[0]);
        b.CANTOMAYORMADERA = TextoAReal(c[1]);
        b.CANTOMENORMADERA = TextoAReal(c[2]);
        b.BORDETRACCIONADOMADERA = TextoAEntero(c[3]);
    }
    if (const std::string& t = r->Celda(34, f); t.find(';') != std::string::npos) {
        // Position decides the field here, and whole and real numbers are mixed, so the order must
        // match whatever writes the cell.
        const auto c = Campos(t, 8);
        b.TIPOVERTICEMADERA = TextoAEntero(c[0]);
        b.RADIOINTERIORMADERA = TextoAReal(c[1]);
        b.RealInternoVertice = TextoAReal(c[2]);
        b.ESPESORLAMINAMADERA = TextoAReal(c[3]);
        b.ANGULOVERTICEMADERA = TextoAReal(c[4]);
        b.NUDOVERTICEMADERA = TextoAEntero(c[5]);
        b.VOLUMENVERTICEMADERA = TextoAReal(c[6]);
        b.CLASECURVATURAMADERA = TextoAEntero(c[7]);
    }
    if (const std::string& t = r->Celda(35, f); t.find(';') != std::string::npos) {
        const auto c = Campos(t, 2);
        b.CARASAFECTADASFUEGO = TextoAEntero(c[0]);
        b.DURACIONRECUBRIMIENTOFUEGO = TextoAEntero(c[1]);
    }
    b.LUMBRIX = r->Celda(36, f);
    b.CODIGOFUERANORMA = EnteroCelda(r, 38, f);
}

// Unlike FilaABarra, this resets the load itself, so the caller can reuse one object for all rows.
// `barra` must not be null.
void TFerriscaPrincipalFormulario::FilaACargaBarra(int f, TCargaBarra& c, bool espacial, TBarra* barra) {
    const Rejilla* r = RejillaCargasBarras;
    const float ff = unidades_.Factor(1);
    c.Inicializa();
    c.Barra = barra;
    c.HIPOTESIS = EnteroCelda(r, 3, f);
    c.EJE = CodigoCelda(r, 4, f);
    c.TIPO = CodigoCelda(r, 5, f);
    // A spatial load is read as three components; a flat one as an intensity and an angle, from
    // other columns.
    if (espacial) {
        c.CX = RealCelda(r, 7, f, ff);
        c.CY = RealCelda(r, 8, f, ff);
        c.CZ = RealCelda(r, 9, f, ff);
    } else {
        c.INTENSIDAD = RealCelda(r, 6, f, ff);
        c.AsignaAngulo(RealCelda(r, 10, f));
    }
    // "25%" sets the mark to 1 and the value to 25; "2.5" sets the mark to 0 and the value to 2.5.
    // The text is cut at the sign before it is converted.
    auto porcentaje = [&](int columna, int& marca, float& valor) {
        std::string t = r->Celda(columna, f);
        const size_t p = t.find('%');
        marca = p != std::string::npos ? 1 : 0;
        if (p != std::string::npos) t.resize(p);
        valor = TextoAReal(t);
    };
    porcentaje(11, c.PORCENTAJEDISTANCIA, c.DISTANCIA);
    porcentaje(12, c.PORCENTAJELAP, c.LAP);
    const float largo = static_cast<float>(barra->Longitud());
    // For types 2 to 4, a length of zero or one reaching the bar's end becomes just short of the
    // whole bar: on a bar of 6, both 0 and 8 give 5.99, while 4 stays. Percentages are left as
    // typed.
    if (c.PORCENTAJELAP == 0 && (c.LAP == 0 || c.LAP >= largo) && c.TIPO >= 2 && c.TIPO <= 4) c.LAP = largo - 0.01f;
    c.PROCEDENCIA = EnteroCelda(r, 13, f);
}

// Returns false when the row names no existing node, and the caller then drops it. Like FilaABarra
// it does not reset `z`, so it can also be run over a copy of the former footing.
bool TFerriscaPrincipalFormulario::FilaAZapata(int f, TPlacaZapata& z, const Indices& ind) {
    const Rejilla* r = RejillaZapatas;
    z.Entero(PlacaNudo) = EnteroCelda(r, 1, f);
    // An empty cell is told apart first, so that it does not pass for a node numbered 0.
    z.Nudo = Recorta(r->Celda(1, f)).empty() ? nullptr : ind.Nudo(EnteroCelda(r, 1, f));
    if (!z.Nudo) return false;
    z.Entero(PlacaAutodimension) = CodigoCelda(r, 3, f);
    z.Entero(1) = EnteroCelda(r, 4, f);
    z.Entero(PlacaGrupoZapata) = EnteroCelda(r, 5, f);
    int columna = 6;
    // Columns 6 to 10 go to these indices in the order listed, which is not ascending: column 9
    // fills 44 and column 10 fills 37.
    for (int indice : {34, 35, 36, 44, 37}) z.Real(indice) = RealCelda(r, columna++, f);
    const int desplaza = CodigoCelda(r, 13, f);
    z.Entero(8) = desplaza;
    // Column 13 serves as code and as measure. With code 2 the displacement is the number in the
    // cell; with another code it is the code itself, so 1 is stored as 1.0.
    z.Real(PlacaDesplazamiento) = desplaza == 2 ? RealCelda(r, 13, f) : static_cast<float>(desplaza);
    z.Real(43) = RealCelda(r, 14, f);
    z.Real(39) = RealCelda(r, 15, f, unidades_.Factor(1));
    z.Real(40) = RealCelda(r, 16, f);
    // Columns 17 to 27 fill the whole numbers 10 to 20, one to one; column 28 follows with its own
    // code.
    for (int k = 0; k < 11; ++k) z.Entero(10 + k) = EnteroCelda(r, 17 + k, f);
    z.Entero(4) = CodigoCelda(r, 28, f);
    return true;
}
