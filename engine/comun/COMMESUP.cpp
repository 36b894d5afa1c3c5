/*
 * Moves a frame's general data, combinations, tolerances, bars, loads and footings between memory
 * and its work files. Most are text, read field by field through LectorCampos and written in one
 * go by GuardaTexto; bars and node loads are binary records placed by their number. The general
 * data in the context must be loaded first, since its calculation mode picks the combination file
 * and its node and bar counts bound the load tables. Writing loads raises H6 there to the highest
 * load case met and never lowers it.
 */
#include "engine/comun/COMMESUP.h"
#include "engine/comun/AnguloCarga.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/MENU1.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace motor::COMMESUP {

namespace fs = std::filesystem;
using enum FicheroTrabajo;

// ---------------------------------------------------------------- general data

namespace {
constexpr std::string_view kLeeDatos1 = "M\xA2" "dulo LEEDATOS1";

// The tables' defaults: lines 1 to 5, then service class and date while there is data.
void LeeDatosPorOmision(ContextoTrabajo& c, LectorCampos& l) {
    DatosGenerales& d = c.generales;
    // Y28 outlives the defaults: whatever the read puts there is replaced by the value memory held
    // before.
    float y28 = d.Y28;
    LeeCampos v(l, true, true);
    RecorreLineas1a5(v, d);
    v("CLASEDESERVICIO", d.CLASEDESERVICIO);
    v("FECHADIA", d.FECHADIA);
    v("FECHAMES", d.FECHAMES);
    v("FECHAANO", d.FECHAANO);
    d.ES[1].clear();
    d.Y28 = y28;
    // Zeroed after the read, so counts found in the defaults do not carry over.
    d.N0 = d.N1 = 0;
}
}  // namespace

// Values set before the file is opened hold wherever no file supplies them. Without DATOS1 the
// defaults are read instead, and if those are missing too the rest of the general data stays as it
// was.
void LEEDATOS1(ContextoTrabajo& c) {
    DatosGenerales& d = c.generales;
    d.PESOPROPIO = 1;
    d.ES[1].clear();
    Etiqueta e{kLeeDatos1};
    fs::path ruta = c.Ruta(DATOS1);
    std::optional<LectorCampos> l = LectorCampos::Abre(ruta, e);
    if (!l) {
        // A missing file in an existing folder takes the defaults, but a missing folder is an
        // error. With the error code passed in, a folder that cannot be examined counts as missing
        // instead of raising a filesystem exception.
        std::error_code ec;
        if (!fs::is_directory(ruta.parent_path(), ec))
            throw ErrorMotor(ruta.string(), CodigoError::RutaNoEncontrada);
        if (auto bbb = AbreTexto(c, DATOS1BBB, e)) LeeDatosPorOmision(c, *bbb);
        d.CC4 = 60;
        return;
    }
    int32_t n7 = d.N7;  // the bar-load index in memory is not the file's
    LeeCampos v(*l, true, true);
    Recorre(v, d);
    d.N7 = n7;
    // Older versions are raised to 3 in memory; a higher one is kept.
    if (d.VERSION < 3) d.VERSION = 3;
    if (d.CXZ == 2) d.CXZ = 1;
    // Set after the read because GrabaDatos1 may have stored 20000 in the file; memory goes back
    // to 60 either way.
    d.CC4 = 60;
}

void GrabaDatos1(ContextoTrabajo& c) {
    std::string propia = "." + std::to_string(c.numeroPortico);
    // For frame number 3 the extension becomes ".3", unless it is already that or ".0". It has to
    // be settled before GuardaTexto saves the file for this context.
    if (c.extension != propia && c.extension != ".0") c.extension = propia;
    c.generales.VERSION = 3;
    // Only this copy takes the CC4 meant for the file, so the value in memory is not disturbed.
    DatosGenerales d = c.generales;
    d.CC4 = c.listadosSinCabecera ? 20000.0f : 60.0f;
    EscritorTexto t;
    EscribeCampos v(t, false);
    Recorre(v, d);
    GuardaTexto(c, DATOS1, t, {"GrabaDatos1"});
}

// ---------------------------------------------------------------- combinations

int16_t LeeGruposCombinacion(LectorCampos& l, const char* etiqueta, TablaCombinaciones& t) {
    int16_t cuantas = 0;
    while (l.HayDatos()) {
        // Tested before a group is read, so a file with exactly 41 groups passes and data left
        // after them raises the error with 42 as its number.
        if (cuantas == kRanurasHipotesis) throw ErrorMotor(etiqueta, CodigoError::FueraDeRango, 0, cuantas + 1);
        // The group is gathered in locals first, so one cut short by the end leaves its column of
        // the table untouched.
        std::array<float, kRanurasHipotesis> coef{};
        int32_t dinamico = 0, pandeo = 0;
        try {
            for (auto& x : coef) x = l.Sencillo();
            dinamico = l.Entero32();
            pandeo = l.Entero32();
        } catch (const ErrorMotor& x) {
            if (!x.Es(CodigoError::LecturaTrasElFinal)) throw;
            break;  // a group cut short by the end is not counted
        }
        // The file runs combination by combination while the table is indexed by slot first, so
        // each group is spread down one column.
        for (int s = 0; s < kRanurasHipotesis; ++s) t.COEFICIENTES[s][cuantas] = coef[s];
        t.DINAMICO[cuantas] = dinamico;
        t.PANDEO[cuantas] = pandeo;
        ++cuantas;
    }
    return cuantas;
}

int16_t Leecombi(const ContextoTrabajo& c, TablaCombinaciones& t) {
    // Cleared before the file is opened, so a missing file gives zero combinations and no
    // coefficients or flags from an earlier read.
    for (auto& fila : t.COEFICIENTES) fila.fill(0);
    t.PANDEO.fill(0);
    t.DINAMICO.fill(0);
    Etiqueta e{"Leecombi"};
    auto l = AbreTexto(c, c.generales.MODOCALCULO == 0 ? COMBI1 : COMBI1E, e);
    if (!l) return 0;
    const int16_t cuantas = LeeGruposCombinacion(*l, "Leecombi", t);
    DaHipotesisDominante(cuantas, c.generales.HipotesisMaxima(), t);
    return cuantas;
}

void Grabacombi1(const ContextoTrabajo& c, int16_t cuantas, const TablaCombinaciones& t) {
    Etiqueta e{"Grabacombi1"};
    // Checked before any text is built, so a bad count leaves the existing file as it is.
    if (cuantas < 0 || cuantas > kRanurasHipotesis) throw ErrorMotor("Grabacombi1", CodigoError::FueraDeRango, 0, cuantas);
    EscritorTexto w;
    for (int k = 0; k < cuantas; ++k) {
        // One value per line, the factors, then the dynamic flag and the buckling flag: the order
        // LeeGruposCombinacion expects back.
        for (int s = 0; s < kRanurasHipotesis; ++s) w.Numero(t.COEFICIENTES[s][k]).FinLinea();
        w.Entero(t.DINAMICO[k]).FinLinea();
        w.Entero(t.PANDEO[k]).FinLinea();
    }
    GuardaTexto(c, c.generales.MODOCALCULO == 0 ? COMBI1 : COMBI1E, w, e);
}

// The dominant case is the largest |coefficient| among load cases 2 to h;
// load case 1 (slot 0) is never compared, ties keep the lower case; -1 when
// no variable case takes part.
int HipotesisDominante(const TablaCombinaciones& t, int k, int h) {
    // A combination outside the table gives -1, the same answer as one without a variable case; h
    // is then cut to the slots there are.
    if (k < 0 || k >= kRanurasHipotesis) return -1;
    h = std::min(h, kRanurasHipotesis);
    float maximo = 0;
    int dominante = -1;
    // With coefficients 1.35, 1.5, -1.5 and 0.9 and h = 4, slots 1 to 3 are compared: slot 1 sets
    // the maximum at 1.5, slot 2 only equals it, and the result is 1.
    for (int s = 1; s <= h - 1; ++s)
        if (std::fabs(t.COEFICIENTES[s][k]) > maximo) {
            maximo = std::fabs(t.COEFICIENTES[s][k]);
            dominante = s;
        }
    return dominante;
}

// Writes an entry only when a dominant case is found; for the other combinations DOMINANTE keeps
// its previous value.
void DaHipotesisDominante(int n, int h, TablaCombinaciones& t) {
    n = std::min(n, kRanurasHipotesis);
    for (int k = 0; k < n; ++k)
        if (const int s = HipotesisDominante(t, k, h); s >= 0) t.DOMINANTE[k] = s;
}

// ---------------------------------------------------------------- tolerances

void LEE_ERROR1(const ContextoTrabajo& c, std::array<float, 3>& tol) {
    // A missing or short file leaves the remaining tolerances as the caller passed them.
    if (auto l = AbreTexto(c, ERROR1, {"LEE_ERROR1"}))
        for (auto& x : tol) {
            if (!l->HayDatos()) break;
            x = l->Sencillo();
        }
    // Runs with or without a file: a zero, read or passed in, becomes 0.01.
    for (auto& x : tol)
        if (x == 0) x = 0.01f;
}

void GrabaError1(const ContextoTrabajo& c, const std::array<float, 3>& tol) {
    EscritorTexto t;
    for (float x : tol) t.Numero(x);
    t.FinLinea();
    GuardaTexto(c, ERROR1, t, {"GrabaError1"});
}

DatosFuego LeeDatosFuego(const ContextoTrabajo& c) {
    DatosFuego f;
    if (auto l = AbreTexto(c, FUEGO, {"LeeDatosFuego"})) {
        // This order must match the one GrabaDatosFuego writes, since the values are told apart by
        // position alone. A short file leaves the later fields as a new DatosFuego holds them.
        int16_t* campos[] = {&f.FUEGO, &f.DURACIONFUEGO, &f.BETA0FUEGO};
        for (int16_t* x : campos) {
            if (!l->HayDatos()) break;
            *x = l->Entero16();
        }
    }
    return f;
}

void GrabaDatosFuego(const ContextoTrabajo& c, const DatosFuego& f) {
    EscritorTexto t;
    t.Entero(f.FUEGO).Entero(f.DURACIONFUEGO).Entero(f.BETA0FUEGO);
    t.FinLinea();
    GuardaTexto(c, FUEGO, t, {"GrabaDatosFuego"});
}

// ---------------------------------------------------------------- bars

void Leebarra(const ContextoTrabajo& c, int16_t barra, RegistroBarra& r, bool progreso) {
    Etiqueta e{"Leebarra", barra};
    if (progreso && c.muestraProgreso)
        c.muestraProgreso(" Procesando caracter¡sticas de la barra:" + TextoImpresion(barra, 7));
    LeeRegistro(c.Ruta(BARRAS), posicion::Barra(barra, e), kLargoRegistroBarra, r, e);
}

void Grababarra(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& r, bool) {
    Etiqueta e{"M\xA2" "dulo Grababarra", barra};
    // Its fields, then two zero bytes.
    std::array<char, kLargoRanuraBarra> ranura;
    binario::CodificaEn(ranura.data(), r);
    // The buffer starts uninitialised; without these zeros two arbitrary bytes would go into the
    // file after the fields.
    ranura[kLargoRegistroBarra] = ranura[kLargoRegistroBarra + 1] = '\0';
    EscribeBloque(c.Ruta(BARRAS), posicion::Barra(barra, e), std::string_view(ranura.data(), ranura.size()), e);
}

void GrabaBarras(const ContextoTrabajo& c, std::span<const RegistroBarra> barras) {
    // The position in the span is the bar number, cut to 16 bits, so the last index must not pass
    // 32767.
    for (size_t b = 0; b < barras.size(); ++b) Grababarra(c, static_cast<int16_t>(b), barras[b]);
}

// ---------------------------------------------------------------- node loads

void VaciaCargasNudos(const ContextoTrabajo& c) { EscritorTexto().Guarda(c.Ruta(CARGASNUDOS), {"VaciaCargasNudos"}); }

bool ExisteCargaNudo(const RegistroCargasNudo& r, int s) {
    // A slot outside the record counts as unloaded rather than as an error.
    if (s < 0 || s >= kRanurasCargasNudo) return false;
    for (const auto& comp : r.CARGAS)
        if (comp[s] != 0) return true;
    return false;
}

std::array<bool, kRanurasCargasNudo> RanurasConCarga(const RegistroCargasNudo& r) {
    // As ExisteCargaNudo for every slot, the components taken in the order they lie.
    std::array<bool, kRanurasCargasNudo> hay{};
    for (const auto& comp : r.CARGAS)
        for (int s = 0; s < kRanurasCargasNudo; ++s) hay[static_cast<size_t>(s)] |= comp[s] != 0;
    return hay;
}

void GRABANUDCA1(ContextoTrabajo& c, const std::vector<RegistroCargasNudo>& nudos) {
    int n1 = c.generales.Nudos();
    const std::filesystem::path ruta = c.Ruta(CARGASNUDOS);
    for (int n = 0; n < n1; ++n) {
        Etiqueta e{"GRABANUDCA1", n};
        // The table must reach the node count of the general data. The check comes node by node,
        // so the records before a missing one have already been written.
        CompruebaIndice(n, static_cast<long long>(nudos.size()), e);
        const RegistroCargasNudo& r = nudos[n];
        // Slot s holds load case s + 1: a load in slot 4 raises H6 to 5 if it was lower. Slots
        // from kHipotesis on do not count towards H6.
        for (int s = 0; s < kHipotesis; ++s)
            if (ExisteCargaNudo(r, s) && s + 1 > c.generales.H6) c.generales.H6 = static_cast<float>(s + 1);
        std::string bytes;
        AnadeBytesCargasNudo(bytes, r);
        // The place comes from the record's own NUDO, not from its index in the table, so NUDO
        // must be set before the call. The sum is done in 64 bits.
        EscribeBloque(ruta, posicion::Registro(int64_t{r.NUDO} + 1, kLargoCargasNudo, e), bytes, e);
    }
}

void LeeNUDCA1(const ContextoTrabajo& c, std::vector<RegistroCargasNudo>& nudos) {
    const size_t n1 = static_cast<size_t>(c.generales.Nudos());
    const Etiqueta e{"LeeNUDCA1"};
    // Read into a table of its own, so a failed read leaves the caller's nodes as they were.
    std::vector<RegistroCargasNudo> leidas = Completos(LeeCargasNudo(c, CARGASNUDOS, n1, e), n1, e);
    // A longer table keeps its records past the frame's nodes.
    if (nudos.size() > n1) std::copy(leidas.begin(), leidas.end(), nudos.begin());
    else nudos = std::move(leidas);
}

std::vector<TablaComponentes> LeeCargasNudoComponentes(const ContextoTrabajo& c, size_t n) {
    const auto leidas = LeeCargasNudo(c, CARGASNUDOS, n, {"LeeCargasNudoComponentes"});
    // May be shorter than n, as the file may hold fewer nodes; callers must go by the size
    // returned.
    std::vector<TablaComponentes> t(leidas ? leidas->size() : 0);
    for (size_t i = 0; i < t.size(); ++i)
        for (int j = 0; j < kComponentes; ++j)
            for (int s = 0; s < kRanurasHipotesis; ++s) t[i][j][s] = (*leidas)[i].CARGAS[j][s];
    return t;
}

// ---------------------------------------------------------------- bar loads

namespace {
// The loads of the bar-load file as its last parse left them, while the store
// holds those bytes unchanged: the stages of a run read the file some ten
// times, and the later reads take the loads without parsing the text again
// (the bench hall: 12.6 M instructions less of its 0.628 G run, 2.0 %).
struct CargasBarraLeidas {
    // Ties the kept loads to one state of the file: checked before they are reused, set after a
    // full parse.
    MarcaVersion leida;
    std::vector<RegistroCargaBarra> ranuras;  // each slot the parse wrote, as it left it
    // Loads that count. It is one less than the slots kept when the last load parsed was dropped.
    size_t cuenta = 0;
};

// The index is 32-bit: the table never grows past it.
void AmpliaCargas(std::vector<RegistroCargaBarra>& cargas, size_t hasta) {
    // Leaves room for the 1001 slots added below, so the new size still fits a 32-bit index.
    constexpr size_t kMaximo = static_cast<size_t>(std::numeric_limits<int32_t>::max()) - 1001;
    if (hasta < cargas.size()) return;
    if (hasta >= kMaximo) throw ErrorMotor("Leecarba1", CodigoError::Desbordamiento);
    // Growing by a block spares a resize for each load: an empty table asked for slot 0 gets 1001
    // slots, and the next growth comes at slot 1001.
    cargas.resize(hasta + 1001);
}
}  // namespace

// Takes the loads from the store or from the text, with the same slots written and the same index
// returned either way. Slots past those written keep what they held, so callers must go by the
// index and not by the table size.
int32_t Leecarba1(const ContextoTrabajo& c, std::vector<RegistroCargaBarra>& cargas) {
    Etiqueta e{"Leecarba1"};
    const fs::path ruta = c.Ruta(CARBA1);
    CargasBarraLeidas& u = c.memoria->De<CargasBarraLeidas>();
    if (u.leida.Vigente(ruta)) {
        // The table grows and its slots are written as the parse did.
        for (size_t k = 0; k < u.ranuras.size(); ++k) {
            AmpliaCargas(cargas, k);
            cargas[k] = u.ranuras[k];
        }
        return static_cast<int32_t>(u.cuenta) - 1;
    }
    auto l = LectorCampos::Abre(ruta, e);
    if (!l) return -1;
    size_t cuenta = 0, escritas = 0;
    while (l->HayDatos()) {
        AmpliaCargas(cargas, cuenta);
        RegistroCargaBarra& r = cargas[cuenta];
        LeeCampos v(*l);
        Recorre(v, r);
        // An intensity of zero is worked out from the components: CX = 3, CY = 0 and CZ = -4 give
        // 5.
        if (r.INTENSIDAD == 0) r.INTENSIDAD = std::sqrt(r.CX * r.CX + r.CY * r.CY + r.CZ * r.CZ);
        // Must follow the line above, which would otherwise fill the intensity in again. Load case
        // 0 thus drops the load.
        if (r.HIPOTESIS == 0) r.INTENSIDAD = 0;
        escritas = cuenta + 1;
        // A dropped load does not advance the count, so the next one overwrites its slot.
        // Intensities 5, 0, 7 end as 5 and 7 in slots 0 and 1, and the result is 1.
        if (r.INTENSIDAD != 0) ++cuenta;
    }
    // Kept only once the whole file is read: a parse that failed leaves no mark.
    if (u.leida.Marca(ruta)) {
        // Includes a dropped load left in the last slot, so a later read from the store fills the
        // table exactly as the parse did.
        u.ranuras.assign(cargas.begin(), cargas.begin() + static_cast<std::ptrdiff_t>(escritas));
        u.cuenta = cuenta;
    }
    return static_cast<int32_t>(cuenta) - 1;
}

namespace {
// Angle of a bar from its sine and cosine, by quadrant, in degrees.
float AnguloBarra(double s, double co) {
    // A tiny value in place of zero avoids dividing by zero and puts the bar in one definite
    // quadrant.
    if (s == 0) s = 1e-18;
    if (co == 0) co = 1e-18;
    double theta = std::atan(s / co) * 180.0 / 3.141592654;
    double b = 0;
    // The result is the bar's direction plus 180, from 0 to 360. Sine 0 and cosine 1 give 180;
    // sine 1 and cosine 0 give 90 + 180 = 270; sine -1 and cosine 0 give -90 + 180 = 90.
    if (s >= 0 && co >= 0) b = 180 + theta;
    if (s >= 0 && co <= 0) b = 360 + theta;
    if (s <= 0 && co <= 0) b = theta;
    if (s <= 0 && co >= 0) b = 180 + theta;
    return static_cast<float>(b);
}
}  // namespace

float AnguloLocalCarga(const RegistroCargaBarra& r, const RegistroBarra& b) {
    if (r.EJE != 0) return r.ANGULO;
    // Not brought back into one turn: ANGULO 270 on a bar with sine 1 and cosine 0 gives 270 - 90
    // + 270 = 450.
    return r.ANGULO - 90 + AnguloBarra(b.SENO, b.COSENO);
}


void GrabaCarba1(ContextoTrabajo& c, int32_t ultima, std::vector<RegistroCargaBarra>& cargas,
                 const std::vector<RegistroBarra>* barras) {
    // An index of -1 passes and writes a file without loads.
    if (ultima >= static_cast<int64_t>(cargas.size()))
        throw ErrorMotor("GrabaCarba1", CodigoError::FueraDeRango, 0, ultima);
    EscritorTexto t;
    const int32_t cuantas = barras ? static_cast<int32_t>(barras->size()) : c.generales.Barras();
    // A frame without bars has no bar file either.
    const bool sinBarras = cuantas <= 0 && !barras && !AlmacenTrabajo::Existe(c.Ruta(BARRAS));
    for (int32_t k = 0; k <= ultima; ++k) {
        RegistroCargaBarra& r = cargas[k];
        // A load on a bar the frame does not have keeps its angle: the data check reports it.
        const bool sinBarra = sinBarras || r.BARRA < 0 || (cuantas > 0 && r.BARRA >= cuantas);
        if (r.EJE != 0 || sinBarra) {
            r.ANGULOLOCAL = r.ANGULO;
        } else {
            RegistroBarra b;
            // Bars handed in are taken from memory; without them, or with an empty list, the
            // record comes from BARRAS.
            if (barras && r.BARRA >= 0 && static_cast<size_t>(r.BARRA) < barras->size())
                b = (*barras)[static_cast<size_t>(r.BARRA)];
            else
                Leebarra(c, r.BARRA, b);
            r.ANGULOLOCAL = AnguloLocalCarga(r, b);
        }
        // These resets, like the local angle, change the caller's table too, even for loads that
        // are not written.
        if (r.TIPO == 0) r.DISTANCIA = r.LAP = 0;
        if (r.TIPO == 5) r.LAP = 0;
        // Absolute values keep opposite components from cancelling: CX = 5 and CY = -5 still make
        // a load.
        bool conCarga = r.INTENSIDAD != 0 || std::fabs(r.CX) + std::fabs(r.CY) + std::fabs(r.CZ) != 0;
        // Loads without a positive load case are left out of the file and do not raise H6.
        if (conCarga && r.HIPOTESIS > 0) {
            EscribeCampos v(t);
            Recorre(v, r);
            if (r.HIPOTESIS > c.generales.H6) c.generales.H6 = r.HIPOTESIS;
        }
    }
    GuardaTexto(c, CARBA1, t, {"GrabaCarba1"});
}

// ---------------------------------------------------------------- footings

void LeeZapata(const ContextoTrabajo& c, TextosZapata& textos) {
    std::optional<LectorCampos> l;
    try {
        l = AbreTexto(c, ZAPATA, {"LeeZapata"});
    } catch (const ErrorMotor&) {
        return;  // this reader reports nothing but a missing file
    }
    if (!l) {
        // Only the first nine texts have a default; the other eleven keep what the caller had in
        // them.
        static const std::array<const char*, 9> kPorOmision{"250", "1.5", "4100", "1.15", "2.5", "0.5", "1.6", "1.5", "1.5"};
        for (size_t i = 0; i < kPorOmision.size(); ++i) textos[i] = kPorOmision[i];
        return;
    }
    // Repeated once the file runs out: a file with just 250 and 1.5 gives "250" and then "1.5" in
    // all the others. An empty file gives zeros.
    double ultimo = 0;
    for (auto& texto : textos) {
        if (l->HayDatos()) ultimo = l->Doble();
        double v = ultimo;
        // Cut, not rounded, to three decimals: 1.23456 becomes 1234 / 1000 = 1.234. Whole numbers
        // skip this step.
        if (v != std::trunc(v)) v = std::trunc(1000 * v) / 1000;
        texto = TextoImpresion(v, 15);
    }
}

void GrabaZapata(const ContextoTrabajo& c, const TextosZapata& textos) {
    EscritorTexto t;
    for (const auto& x : textos) {
        // The conversion takes a string it may change, so it works on a copy and the caller's
        // texts stay as typed.
        std::string copia = x;
        t.Numero(MENU1::ConvierteANumero(copia)).FinLinea();
    }
    GuardaTexto(c, ZAPATA, t, {"GrabaZapata"});
}

std::vector<RegistroPlacaZapata> LeeDatosPlacaZapata(const ContextoTrabajo& c) {
    std::vector<RegistroPlacaZapata> r;
    auto l = AbreTexto(c, DATPLAC1, {"LeeDatosPlacaZapata"});
    if (!l) return r;
    while (l->HayDatos()) {
        // The number the record will have if it is kept; dropped records use up none.
        int32_t numero = static_cast<int32_t>(r.size()) + 1;
        if (numero > std::numeric_limits<int16_t>::max())
            throw ErrorMotor("LeeDatosPlacaZapata", CodigoError::Desbordamiento, 0, numero);
        // Puts the record number in the reader's error label, so a failure in the fields below
        // tells which record it was in.
        l->EtiquetaError().barra = numero;
        RegistroPlacaZapata p;
        LeeCampos v(*l);
        Recorre(v, p);
        if (p.OPCIONPLACAZAPATA != 0) r.push_back(p);
    }
    return r;
}

void GrabaDatosPLACAZAPATA(const ContextoTrabajo& c, int cuantos, std::vector<RegistroPlacaZapata>& registros) {
    if (cuantos < 0 || static_cast<size_t>(cuantos) > registros.size())
        throw ErrorMotor("GrabaDatosPLACAZAPATA ", CodigoError::FueraDeRango, 0, cuantos);
    EscritorTexto t;
    for (int k = 0; k < cuantos; ++k) {
        RegistroPlacaZapata& p = registros[k];
        // Done before the skip, so records that are not written also have both options equal in
        // memory.
        p.OPCIONZAPATA = p.OPCIONPLACAZAPATA;
        // Skipped records close up the file: options 1, 0, 2 are read back as two records, in [0]
        // and [1].
        if (p.OPCIONPLACAZAPATA == 0) continue;
        EscribeCampos v(t);
        Recorre(v, p);
    }
    GuardaTexto(c, DATPLAC1, t, {"GrabaDatosPLACAZAPATA "});
}

}  // namespace motor::COMMESUP
