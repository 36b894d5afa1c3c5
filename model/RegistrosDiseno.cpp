// The design records: their data, copies, KSE writers and the structure's
// readers of them. Each record is a table of keys (one row per key, in writing
// order) that both its writer and its reader walk.
#include "model/RegistrosDiseno.h"
#include "model/DatosNaveCTE.h"

#include <cmath>
#include <cstring>
#include <variant>

#include "model/geometria/CargasViento.h"
#include "model/Barra.h"
#include "model/Estructura.h"
#include "model/FicheroKSE.h"
#include "model/norma/AccionesAE.h"
#include "model/Parametros.h"
#include "platform/base/Texto1252.h"

// ------------------------------------------------------------ key tables

namespace {

// How an int key is written and read: %d and atol; %d and a truncated real;
// the real form and a truncated real.
enum class FormaEntero { Entero, EnteroLeidoReal, RealDeEntero };

// One row of a key table: the key's text, the member it fills, and, for int members, its form in
// the file. The pointer to member lets one table serve any instance of C, for writing as well as
// for reading.
template <class C>
struct CampoKSE {
    const char* clave;
    std::variant<int C::*, float C::*, bool C::*, std::string C::*, signed char C::*> campo;
    // Looked at only when the row points to an int; for the other member types the default has no
    // effect.
    FormaEntero forma = FormaEntero::Entero;
};

// The member type held by the variant picks the writing call. A type added to the variant needs a
// branch here and in LeeCampo, since a row with no matching branch is passed over without any
// error.
template <class C>
void GrabaCampo(const C& r, const CampoKSE<C>& c, RegistroKSE& k) {
    if (auto p = std::get_if<int C::*>(&c.campo)) {
        // EnteroLeidoReal falls into the plain integer branch: it is written like Entero and
        // differs only when read.
        if (c.forma == FormaEntero::RealDeEntero) k.RealEntero(c.clave, r.**p);
        else k.Entero(c.clave, r.**p);
    } else if (auto p = std::get_if<float C::*>(&c.campo)) {
        k.Real(c.clave, r.**p);
    } else if (auto p = std::get_if<bool C::*>(&c.campo)) {
        k.Entero(c.clave, BooleanoAEntero(r.**p));
    } else if (auto p = std::get_if<std::string C::*>(&c.campo)) {
        k.Texto(c.clave, r.**p);
    } else if (auto p = std::get_if<signed char C::*>(&c.campo)) {
        k.Entero(c.clave, r.**p);
    }
}

// Counterpart of GrabaCampo: the same row decides how the text is converted, so a table cannot
// write a key one way and expect it in another member.
template <class C>
void LeeCampo(C& r, const CampoKSE<C>& c, const std::string& valor) {
    if (auto p = std::get_if<int C::*>(&c.campo)) {
        // Both non-default forms go through a real and drop the fraction, so a text such as 3.75
        // ends as 3.
        r.**p = c.forma == FormaEntero::Entero ? TextoAEntero(valor) : TruncaAEntero(TextoAReal(valor));
    } else if (auto p = std::get_if<float C::*>(&c.campo)) {
        r.**p = TextoAReal(valor);
    } else if (auto p = std::get_if<bool C::*>(&c.campo)) {
        // Any non-zero number reads as true, not just 1.
        r.**p = TextoAEntero(valor) != 0;
    } else if (auto p = std::get_if<std::string C::*>(&c.campo)) {
        r.**p = valor;
    } else if (auto p = std::get_if<signed char C::*>(&c.campo)) {
        // The text is parsed as a full int and then narrowed, so the value has to fit in a signed
        // char.
        r.**p = static_cast<signed char>(TextoAEntero(valor));
    }
}

// Reads the key into the record when the table has it.
template <class C, std::size_t N>
bool LeeClave(C& r, const CampoKSE<C> (&tabla)[N], const std::string& clave, const std::string& valor) {
    // The first row with the key wins, so a repeated key in a table would never reach its second
    // row.
    for (const auto& c : tabla)
        if (clave == c.clave) {
            LeeCampo(r, c, valor);
            return true;
        }
    // The record is untouched here. False tells the caller that this table does not know the key,
    // which lets several tables be tried in turn with ||.
    return false;
}

// The order of the rows is the order of the keys in the file, so moving a row changes the written
// record.
template <class C, std::size_t N>
void GrabaCampos(const C& r, const CampoKSE<C> (&tabla)[N], RegistroKSE& k) {
    for (const auto& c : tabla) GrabaCampo(r, c, k);
}

// A missing node is written as NumeroSinAsignar instead of being dereferenced. The footing and
// effort readers start from the same constant and look up only numbers from 0 upwards.
int NumeroDe(const TNudo* n) { return n ? n->NUMERO : NumeroSinAsignar; }
int NumeroDe(const TBarra* b) { return b ? b->NUMERO : NumeroSinAsignar; }

// Copies `otro` with `copia` when it is of the class T.
template <class T, class F>
bool AsignaSiEs(const Base_Estructuras& otro, F copia) {
    // The cast tests the dynamic class, so a base reference to another kind of record gives null;
    // the caller's Asigna then returns false with the destination unchanged.
    const auto* o = dynamic_cast<const T*>(&otro);
    if (!o) return false;
    copia(*o);
    return true;
}

}  // namespace

// ------------------------------------------------------------- footings

namespace {

// How a footing value is stored and written: an int as an int, a float as a real, or an int in
// real form that is truncated when read back.
enum class FormaPlaca { Entero, Real, RealDeEntero };

// The footing keeps its data in a numbered array rather than in named members, so a row holds an
// index instead of a pointer to member. The form must agree with the way the rest of the code uses
// that index, because int and real share the same storage.
struct ClavePlaca {
    const char* clave;
    int indice;
    FormaPlaca forma;
};

// The ZAPATA record in writing order. DEPE and DESPLAZAMIENTOPLACAZAPATA share
// value 38; DEPE comes later, so its value is the one read.
constexpr ClavePlaca ClavesZapata[] = {
    {"LZX", 34, FormaPlaca::Real}, {"LZY", 35, FormaPlaca::Real}, {"HZ", 36, FormaPlaca::Real},
    {"HTIERRA", 37, FormaPlaca::Real}, {"DEP", 45, FormaPlaca::Real}, {"P1", 39, FormaPlaca::Real},
    {"DP1", 40, FormaPlaca::Real}, {"BARRAPATRON", 1, FormaPlaca::Entero}, {"GRUPOPLACA", 2, FormaPlaca::Entero},
    {"POSICIONPLACA", 3, FormaPlaca::Real}, {"GIRAEJESPLACAPILAR", 4, FormaPlaca::Entero},
    {"DESPLAZAPLACA", 8, FormaPlaca::RealDeEntero}, {"BPOPLACA", 10, FormaPlaca::RealDeEntero},
    {"HPOPLACA", 11, FormaPlaca::RealDeEntero}, {"EPOPLACA", 12, FormaPlaca::RealDeEntero},
    {"NRAOPLACA", 13, FormaPlaca::RealDeEntero}, {"DIAMOPLACA", 14, FormaPlaca::RealDeEntero},
    {"LANCOPLACA", 15, FormaPlaca::RealDeEntero}, {"ECPLACA", 16, FormaPlaca::RealDeEntero},
    {"ALTURACARTELA", 17, FormaPlaca::RealDeEntero}, {"NRTOPLACA", 18, FormaPlaca::RealDeEntero},
    {"DIAMOTPLACA", 19, FormaPlaca::RealDeEntero}, {"LANCOTPLACA", 20, FormaPlaca::RealDeEntero},
    {"RELACIONLARGOANCHOZAPATA", 43, FormaPlaca::Real}, {"ALTURAMINIMAZAPATA", 44, FormaPlaca::Real},
    {"ARTICULACIONPLACA", 5, FormaPlaca::RealDeEntero}, {"DIMENSIONYPILAR", 6, FormaPlaca::Real},
    {"DIMENSIONZPILAR", 7, FormaPlaca::Real}, {"AUTODIMENSIONANULAPLACA", 9, FormaPlaca::Entero},
    {"MODELOPLACA", 21, FormaPlaca::RealDeEntero}, {"DISTANCIAROTULA", 22, FormaPlaca::Real},
    {"PESOPLACA", 23, FormaPlaca::Real}, {"PESOCARTELAS", 24, FormaPlaca::Real},
    {"PESOANCLAJESPRINCIPALES", 25, FormaPlaca::Real}, {"PESOANCLAJESTRANSVERSALES", 26, FormaPlaca::Real},
    {"DESPLAZAMIENTOPLACAZAPATA", 38, FormaPlaca::Real}, {"OPCIONZAPATA", 41, FormaPlaca::RealDeEntero},
    {"GRUPOZAPATA", 42, FormaPlaca::RealDeEntero}, {"DEPE", 38, FormaPlaca::Real},
    {"AIE", 46, FormaPlaca::Real}, {"ASSE", 47, FormaPlaca::Real}, {"AYIE", 48, FormaPlaca::Real},
    {"AYSE", 49, FormaPlaca::Real}, {"OPCIONPLACAZAPATA", 9, FormaPlaca::Entero},
    {"BULON", 27, FormaPlaca::Real}, {"ESPESORCARTELASPLACABASEARTICULADA", 28, FormaPlaca::Real},
    {"ESPESORCARTELASPILARARTICULADO", 29, FormaPlaca::Real},
    {"DIAMETROCARTELASPLACABASEARTICULADA", 30, FormaPlaca::Real},
    {"DIAMETROCARTELASPILARARTICULADO", 31, FormaPlaca::Real},
    {"PROLONGACIONCARTELASPLACABASEARTICULADA", 32, FormaPlaca::Real},
    {"PROLONGACIONCARTELASPILARARTICULADO", 33, FormaPlaca::Real},
};

// Keys of older files that the footing reader accepts and passes over.
constexpr const char* ClavesZapataIgnoradas[] = {
    "OPCIONPLACAZAPATA", "CX", "CY", "LCPLACA", "CARTELASPLACABASEARTICULADA", "PLACASSUPERIORESBASEARTICULADA",
};

}  // namespace

// The array has to exist before Inicializa runs, as that writes to every one of its values.
TPlacaZapata::TPlacaZapata() : Valores(std::make_unique<std::array<TValorPlaca, ValoresPlacaZapata>>()) {
    Inicializa();
}

void TPlacaZapata::Inicializa() {
    Base_Estructuras::Inicializa();
    Nudo = nullptr;
    for (auto& v : *Valores) v.Entero = 0;  // int 0 and real 0 share their bits
    // Comes after the loop, which would otherwise set it to 0, a number the reader accepts as a
    // node's. A negative number stands for no node.
    Entero(PlacaNudo) = -1;
}

// Copies the array's contents and not its pointer, so each footing keeps its own values and later
// edits to one do not show in the other. The node is shared, and CopiaBase is not called here.
bool TPlacaZapata::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TPlacaZapata>(otro, [&](const TPlacaZapata& o) {
        Nudo = o.Nudo;
        *Valores = *o.Valores;
        Lineas = o.Lineas;
    });
}

// Not const, because saving first changes the record: the plate group takes the footing group's
// value, and only then are the keys written.
void TPlacaZapata::Graba(TListaTextos& lista) {
    Entero(PlacaGrupoPlaca) = Entero(PlacaGrupoZapata);
    RegistroKSE r("ZAPATA", Sangria());
    r.Entero("NUDO", NumeroDe(Nudo));
    // Rows that share an index write the same value twice: AUTODIMENSIONANULAPLACA and
    // OPCIONPLACAZAPATA both come from value 9, DESPLAZAMIENTOPLACAZAPATA and DEPE both from 38.
    for (const ClavePlaca& c : ClavesZapata) {
        // The form also selects which view of the shared storage is read; taking a real through
        // Entero would give its bit pattern, not its number.
        switch (c.forma) {
        case FormaPlaca::Entero: r.Entero(c.clave, Entero(c.indice)); break;
        case FormaPlaca::Real: r.Real(c.clave, Real(c.indice)); break;
        case FormaPlaca::RealDeEntero: r.RealEntero(c.clave, Entero(c.indice)); break;
        }
    }
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeePlacaZapata(const TListaTextos& lineas, TListaTextos& quejas) {
    // One scratch record serves the whole pass. The three callbacks share it by reference along
    // with nudo and depe, so all three are reset in abre, or a key absent from one record would
    // keep the value of the previous one.
    TPlacaZapata leida;
    int nudo = NumeroSinAsignar;
    float depe = 0;  // value 38 is DEPE's, whatever DESPLAZAMIENTOPLACAZAPATA said
    LectorRegistro lector;
    lector.abre = [&] {
        leida.Inicializa();
        // Set after Inicializa, which leaves 0 there; the 2 remains when the record brings no
        // value of its own.
        leida.Entero(PlacaAutodimension) = 2;
        nudo = NumeroSinAsignar;
        depe = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // Caught before the table is searched, so this key is accepted but never stored in value
        // 38.
        if (clave == "FIN" || clave == "DESPLAZAMIENTOPLACAZAPATA") return true;
        if (clave == "NUDO") {
            nudo = TextoAEntero(valor);
            return true;
        }
        if (clave == "DEPE") {
            depe = TextoAReal(valor);
            return true;
        }
        // Has to run before the table loop. OPCIONPLACAZAPATA is in both lists with index 9, and
        // reaching the table it would overwrite what AUTODIMENSIONANULAPLACA had set.
        for (const char* c : ClavesZapataIgnoradas)
            if (clave == c) return true;
        // Uses the form the writer used: a RealDeEntero text of 12.9 is parsed as a real and
        // stored as the int 12.
        for (const ClavePlaca& c : ClavesZapata) {
            if (clave != c.clave) continue;
            if (c.forma == FormaPlaca::Entero) leida.Entero(c.indice) = TextoAEntero(valor);
            else if (c.forma == FormaPlaca::Real) leida.Real(c.indice) = TextoAReal(valor);
            else leida.Entero(c.indice) = TruncaAEntero(TextoAReal(valor));
            return true;
        }
        return false;
    };
    lector.cierra = [&] {
        // A footing without a node in the structure is dropped whole. Zero counts as a possible
        // number, while negative ones are not even looked up. The nodes must therefore be in the
        // structure before the footings are read.
        TNudo* n = nudo >= 0 ? NudoPorNumero(nudo) : nullptr;
        if (!n) return;
        leida.Nudo = n;
        // The node is held twice, as pointer and as number, and both have to be set together.
        leida.Entero(PlacaNudo) = nudo;
        // Written at the end so that it settles value 38 whatever the order of the keys; a record
        // without DEPE gets 0.
        leida.Real(PlacaDesplazamiento) = depe;
        // The argument points to the local scratch record, which the next record resets, so it is
        // good only for the duration of this call.
        AnadePlacaZapata(&leida);
    };
    return RecorreRegistros(lineas, "ZAPATA", "LeePlacaZapata :", quejas, lector);
}

// ---------------------------------------------------- transverse efforts

namespace {
// BARRA is not in the table because the member is a pointer, while the file holds a number; the
// writer and the reader treat it by hand.
const CampoKSE<TEsfuerzoTransversal> ClavesEsfuerzo[] = {
    {"HIPOTESIS", &TEsfuerzoTransversal::HIPOTESIS},
    {"AXIL", &TEsfuerzoTransversal::AXIL},
    {"MENOR", &TEsfuerzoTransversal::MENOR},
    {"MAYOR", &TEsfuerzoTransversal::MAYOR},
};
}  // namespace

void TEsfuerzoTransversal::Inicializa() {
    Base_Estructuras::Inicializa();
    HIPOTESIS = 0;
    Barra = nullptr;
    AXIL = MENOR = MAYOR = 0;
}

// Copies the base data and the visibility as well as the effort. Barra is copied as a pointer, so
// both efforts refer to the same bar.
bool TEsfuerzoTransversal::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TEsfuerzoTransversal>(otro, [&](const TEsfuerzoTransversal& o) {
        CopiaBase(o);
        Visible = o.Visible;
        HIPOTESIS = o.HIPOTESIS;
        Barra = o.Barra;
        AXIL = o.AXIL;
        MENOR = o.MENOR;
        MAYOR = o.MAYOR;
    });
}

void TEsfuerzoTransversal::Graba(TListaTextos& lista) const {
    RegistroKSE r("ESFUERZOTRANSVERSAL", Sangria());
    r.Entero("BARRA", NumeroDe(Barra));
    GrabaCampos(*this, ClavesEsfuerzo, r);
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeeEsfuerzoTransversal(const TListaTextos& lineas, TListaTextos& quejas) {
    TEsfuerzoTransversal leido;
    // Kept outside the record until the end, since the record stores a bar and not its number.
    int barra = NumeroSinAsignar;
    LectorRegistro lector;
    lector.abre = [&] {
        leido.Inicializa();
        barra = NumeroSinAsignar;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "BARRA") {
            barra = TextoAEntero(valor);
            return true;
        }
        // FIN is accepted as a known key without storing anything; only a key that is neither this
        // nor in the table gives false.
        return clave == "FIN" || LeeClave(leido, ClavesEsfuerzo, clave, valor);
    };
    lector.cierra = [&] {
        // An effort whose bar is missing or not found is left out, so each one passed on to the
        // structure has a bar.
        leido.Barra = barra >= 0 ? BarraPorNumero(barra) : nullptr;
        if (leido.Barra) AnadeEsfuerzoTransversal(&leido);
    };
    return RecorreRegistros(lineas, "ESFUERZOTRANSVERSAL", "LeeEsfuerzoTransversal :", quejas, lector);
}

// ------------------------------------------------------ deflection limits

void TTipoFlecha::Inicializa() {
    Base_Estructuras::Inicializa();
    Nudo = NudoMenor = NudoMayor = nullptr;
    Barra = nullptr;
    DESPLAZAMIENTO = DESPLAZAMIENTOVARIABLE = CONTRAFLECHA = 0;
    // Direction 0 means that none has been chosen; Graba writes it as X, so it comes back from the
    // file as 1.
    CRITERIO = DIRECCION = 0;
}

bool TTipoFlecha::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TTipoFlecha>(otro, [&](const TTipoFlecha& o) {
        CopiaBase(o);
        Visible = o.Visible;
        Nudo = o.Nudo;
        DESPLAZAMIENTO = o.DESPLAZAMIENTO;
        DESPLAZAMIENTOVARIABLE = o.DESPLAZAMIENTOVARIABLE;
        CONTRAFLECHA = o.CONTRAFLECHA;
        CRITERIO = o.CRITERIO;
        DIRECCION = o.DIRECCION;
        NudoMenor = o.NudoMenor;
        NudoMayor = o.NudoMayor;
        Barra = o.Barra;
    });
}

// The result tells whether the file keeps what the limit holds, not whether a record was written.
// With everything at zero it writes nothing and returns true; with DESPLAZAMIENTO 0 and
// CONTRAFLECHA 5 it also writes nothing but returns false.
bool TTipoFlecha::Graba(TListaTextos& lista) const {
    // The record says nothing without a total limit; the reader needs all four references.
    if (DESPLAZAMIENTO == 0)
        return DESPLAZAMIENTOVARIABLE == 0 && CONTRAFLECHA == 0 && CRITERIO == 0;
    if (!Nudo || !NudoMenor || !NudoMayor || !Barra) return false;
    RegistroKSE r("FLECHASNUDOS", Sangria());
    r.Entero("NUDO", Nudo->NUMERO);
    r.Real("DESPLAZAMIENTO", DESPLAZAMIENTO);
    r.Real("DESPLAZAMIENTOVARIABLE", DESPLAZAMIENTOVARIABLE);
    // Only 2 and 3 have letters of their own; every other value is written as X.
    r.Texto("DIRECCION", DIRECCION == 2 ? "Y" : DIRECCION == 3 ? "Z" : "X");
    r.Entero("MENOR", NudoMenor->NUMERO);
    r.Entero("MAYOR", NudoMayor->NUMERO);
    r.Entero("BARRA", Barra->NUMERO);
    // These two keys are left out at zero. The reader begins each record with zeros, so an absent
    // key and a zero value read the same.
    if (CONTRAFLECHA != 0) r.Real("CONTRAFLECHA", CONTRAFLECHA);
    if (CRITERIO != 0) r.RealEntero("CRITERIO", CRITERIO);
    lista.push_back(r.Cierra());
    return true;
}

bool TTodaLaEstructura::LeeFlechasNudosLibres(const TListaTextos& lineas, TListaTextos& quejas) {
    TTipoFlecha leida;
    // Only nudo starts as unassigned and decides whether the record is considered at all; the
    // other three start at 0 and are looked up as they stand.
    int nudo = NumeroSinAsignar, menor = 0, mayor = 0, barra = 0;
    LectorRegistro lector;
    lector.abre = [&] {
        leida.Inicializa();
        nudo = NumeroSinAsignar;
        menor = mayor = barra = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // Numbers are only collected here and resolved in cierra, so the keys may come in any
        // order. CRITERIO is written in real form and is therefore truncated. A DIRECCION other
        // than X or Y becomes 3, including an empty or unexpected text.
        if (clave == "NUDO") nudo = TextoAEntero(valor);
        else if (clave == "MENOR") menor = TextoAEntero(valor);
        else if (clave == "MAYOR") mayor = TextoAEntero(valor);
        else if (clave == "BARRA") barra = TextoAEntero(valor);
        else if (clave == "DESPLAZAMIENTO") leida.DESPLAZAMIENTO = TextoAReal(valor);
        else if (clave == "DESPLAZAMIENTOVARIABLE") leida.DESPLAZAMIENTOVARIABLE = TextoAReal(valor);
        else if (clave == "CONTRAFLECHA") leida.CONTRAFLECHA = TextoAReal(valor);
        else if (clave == "CRITERIO") leida.CRITERIO = TruncaAEntero(TextoAReal(valor));
        else if (clave == "DIRECCION") leida.DIRECCION = valor == "X" ? 1 : valor == "Y" ? 2 : 3;
        else return clave == "FIN";
        return true;
    };
    lector.cierra = [&] {
        if (nudo < 0) return;
        leida.Nudo = NudoPorNumero(nudo);
        leida.NudoMenor = NudoPorNumero(menor);
        leida.NudoMayor = NudoPorNumero(mayor);
        leida.Barra = BarraPorNumero(barra);
        // All four references must be found, the same condition Graba sets for writing, or the
        // limit is dropped.
        if (leida.Nudo && leida.NudoMenor && leida.NudoMayor && leida.Barra) AnadeFlechaNudoLibre(&leida);
    };
    return RecorreRegistros(lineas, "FLECHASNUDOS", "LeeFlechasNudosLibres :", quejas, lector);
}

// ------------------------------------------------------------ temperature

bool TTemperatura::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TTemperatura>(otro, [&](const TTemperatura& o) {
        Contorno = o.Contorno;
        GRADOS = o.GRADOS;
        HIPOTESIS = o.HIPOTESIS;
    });
}

void TTemperatura::Graba(TListaTextos& lista) const {
    // The absolute value keeps the two terms from cancelling: -2 degrees with hypothesis 2 would
    // add up to 0 and be lost, whereas 2 + 2 = 4 is written.
    if (std::fabs(GRADOS) + HIPOTESIS == 0) return;
    RegistroKSE r("TEMPERATURA", Sangria());
    r.Real("GRADOS", GRADOS);
    r.Entero("HIPOTESIS", HIPOTESIS);
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeeTemperatura(const TListaTextos& lineas, TListaTextos& quejas) {
    TTemperatura leida;
    LectorRegistro lector;
    lector.abre = [&] { leida.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        if (clave == "GRADOS") leida.GRADOS = TextoAReal(valor);
        else if (clave == "HIPOTESIS") leida.HIPOTESIS = TextoAEntero(valor);
        else return clave == "FIN";
        return true;
    };
    lector.cierra = [&] {
        // A record of zero degrees changes nothing in the structure, its hypothesis included.
        if (leida.GRADOS == 0) return;
        // Only the two values from the file are copied, so the rest of the structure's
        // Temperatura, such as Contorno, stays as it was.
        Temperatura.GRADOS = leida.GRADOS;
        Temperatura.HIPOTESIS = leida.HIPOTESIS;
    };
    return RecorreRegistros(lineas, "TEMPERATURA", "LeeTemperatura :", quejas, lector);
}

// ------------------------------------------------------------ crane runway

namespace {
// The keys of VIGACARRIL other than the columns, in writing order; the columns
// go after NUMEROVANOS and after DESCENTRAMIENTOI.
const CampoKSE<TVigaCarril> ClavesVigaAntes[] = {
    {"NUMERO", &TVigaCarril::NUMERO}, {"EXISTE", &TVigaCarril::EXISTE},
    {"LUZ", &TVigaCarril::LUZ}, {"POTENCIA", &TVigaCarril::POTENCIA},
    {"LONGITUDVANO", &TVigaCarril::LONGITUDVANO}, {"NUMEROVANOS", &TVigaCarril::NUMEROVANOS},
};
// The keys are split into three tables because PILARI and PILARJ are written between them; as
// pointers to bars, they cannot be rows.
const CampoKSE<TVigaCarril> ClavesVigaI[] = {
    {"DISTANCIAI", &TVigaCarril::DISTANCIAI}, {"DESCENTRAMIENTOI", &TVigaCarril::DESCENTRAMIENTOI},
};
// The rows marked RealDeEntero are written in the real form and truncated when read back.
const CampoKSE<TVigaCarril> ClavesVigaJ[] = {
    {"DISTANCIAJ", &TVigaCarril::DISTANCIAJ}, {"DESCENTRAMIENTOJ", &TVigaCarril::DESCENTRAMIENTOJ},
    {"CLASE", &TVigaCarril::CLASE, FormaEntero::RealDeEntero},
    {"CARGAMAYOR", &TVigaCarril::CARGAMAYOR}, {"CARGAMENOR", &TVigaCarril::CARGAMENOR},
    {"DISTANCIARUEDAS", &TVigaCarril::DISTANCIARUEDAS}, {"COEFICIENTEIMPACTO", &TVigaCarril::COEFICIENTEIMPACTO},
    {"COEFICIENTEEMPUJE", &TVigaCarril::COEFICIENTEEMPUJE}, {"FLECHA", &TVigaCarril::FLECHA},
    {"TIPO", &TVigaCarril::TIPO, FormaEntero::RealDeEntero},
    {"CALIDAD", &TVigaCarril::CALIDAD, FormaEntero::RealDeEntero},
    {"HIPOTESISCARGAVIGACARRIL", &TVigaCarril::HIPOTESISCARGAVIGACARRIL},
};
}  // namespace

// These are working defaults, not zeros, and the reader relies on them: a record without
// COEFICIENTEIMPACTO keeps 1.25. The base data is not reset here.
void TVigaCarril::Inicializa() {
    NUMERO = 0;
    EXISTE = false;
    LUZ = 10;
    POTENCIA = 1;
    LONGITUDVANO = 10;
    NUMEROVANOS = 5;
    PilarI = PilarJ = nullptr;
    DISTANCIAI = DESCENTRAMIENTOI = DISTANCIAJ = DESCENTRAMIENTOJ = 0;
    CLASE = 0;
    CARGAMAYOR = CARGAMENOR = DISTANCIARUEDAS = 0;
    COEFICIENTEIMPACTO = 1.25f;
    COEFICIENTEEMPUJE = 0.1f;
    FLECHA = 750;
    TIPO = 0;
    CALIDAD = 0;
    HIPOTESISCARGAVIGACARRIL = 5;
}

// The columns are copied as pointers, so both runways refer to the same bars. A member added to
// the class has to be added here too, or copies and readings lose it, since the reader stores its
// result through this method.
bool TVigaCarril::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TVigaCarril>(otro, [&](const TVigaCarril& o) {
        CopiaBase(o);
        Visible = o.Visible;
        NUMERO = o.NUMERO;
        EXISTE = o.EXISTE;
        LUZ = o.LUZ;
        POTENCIA = o.POTENCIA;
        LONGITUDVANO = o.LONGITUDVANO;
        NUMEROVANOS = o.NUMEROVANOS;
        PilarI = o.PilarI;
        PilarJ = o.PilarJ;
        DISTANCIAI = o.DISTANCIAI;
        DESCENTRAMIENTOI = o.DESCENTRAMIENTOI;
        DISTANCIAJ = o.DISTANCIAJ;
        DESCENTRAMIENTOJ = o.DESCENTRAMIENTOJ;
        CLASE = o.CLASE;
        CARGAMAYOR = o.CARGAMAYOR;
        CARGAMENOR = o.CARGAMENOR;
        DISTANCIARUEDAS = o.DISTANCIARUEDAS;
        COEFICIENTEIMPACTO = o.COEFICIENTEIMPACTO;
        COEFICIENTEEMPUJE = o.COEFICIENTEEMPUJE;
        FLECHA = o.FLECHA;
        TIPO = o.TIPO;
        CALIDAD = o.CALIDAD;
        HIPOTESISCARGAVIGACARRIL = o.HIPOTESISCARGAVIGACARRIL;
    });
}

bool TVigaCarril::Graba(TListaTextos& lista) const {
    // Without both columns no record is written. That is a success only if the runway does not
    // exist; with EXISTE set it returns false, so the caller knows the data was not saved.
    if (!PilarI || !PilarJ) return !EXISTE;
    RegistroKSE r("VIGACARRIL", Sangria());
    GrabaCampos(*this, ClavesVigaAntes, r);
    r.Entero("PILARI", PilarI->NUMERO);
    GrabaCampos(*this, ClavesVigaI, r);
    r.Entero("PILARJ", PilarJ->NUMERO);
    GrabaCampos(*this, ClavesVigaJ, r);
    lista.push_back(r.Cierra());
    return true;
}

bool TTodaLaEstructura::LeeVigaCarril(const TListaTextos& lineas, TListaTextos& quejas) {
    TVigaCarril leida;
    LectorRegistro lector;
    lector.abre = [&] {
        leida.Inicializa();
        // Undoes the default of 10 so that cierra can tell whether the record brought a span; the
        // remaining defaults stay.
        leida.LUZ = 0;
    };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // The columns are looked up as soon as their key is read, so the bars must already be in
        // the structure.
        if (clave == "PILARI") leida.PilarI = BarraPorNumero(TextoAEntero(valor));
        else if (clave == "PILARJ") leida.PilarJ = BarraPorNumero(TextoAEntero(valor));
        else
            return clave == "FIN" || LeeClave(leida, ClavesVigaAntes, clave, valor) ||
                   LeeClave(leida, ClavesVigaI, clave, valor) || LeeClave(leida, ClavesVigaJ, clave, valor);
        return true;
    };
    lector.cierra = [&] {
        // The structure has a single runway: each record with a positive span replaces it, so the
        // last one stands, and a record without a span leaves it alone.
        if (leida.LUZ > 0) VigaCarril.Asigna(leida);
    };
    return RecorreRegistros(lineas, "VIGACARRIL", "LeeVigaCarril :", quejas, lector);
}

// ----------------------------------------------------- climatic actions

namespace {
using TAC = TAccionesClimaticas;
// One table drives both directions, so a new key needs only its row. The rows marked
// EnteroLeidoReal are written as integers but accept a text with decimals, which is truncated.
const CampoKSE<TAC> ClavesClimaticas[] = {
    {"EXISTECORREA", &TAC::EXISTECORREA},
    {"PENDIENTEFALDON", &TAC::PENDIENTEFALDON},
    {"ALTURACUMBRERA", &TAC::ALTURACUMBRERA},
    {"ALTURAPAREDES", &TAC::ALTURAPAREDES},
    {"LUZTRANSVERSAL", &TAC::LUZTRANSVERSAL},
    {"LUZLONGITUDINAL", &TAC::LUZLONGITUDINAL},
    {"NUMEROVANOSCORREA", &TAC::NUMEROVANOSCORREA},
    {"PESOMATERIALCUBIERTA", &TAC::PESOMATERIALCUBIERTA},
    {"CARGANIEVE", &TAC::CARGANIEVE},
    {"CARGAMANTENIMIENTO", &TAC::CARGAMANTENIMIENTO},
    {"MAYORPRESION", &TAC::MAYORPRESION},
    {"MAYORSUCCION", &TAC::MAYORSUCCION},
    {"CONCENTRADAMANTENIMIENTO", &TAC::CONCENTRADAMANTENIMIENTO},
    {"MATERIALCORREAS", &TAC::MATERIALCORREAS},
    {"SEPARACIONCORREAS", &TAC::SEPARACIONCORREAS},
    {"TIRANTILLASPORVANO", &TAC::TIRANTILLASPORVANO, FormaEntero::EnteroLeidoReal},
    {"FLECHATOTALCORREAS", &TAC::FLECHATOTALCORREAS, FormaEntero::EnteroLeidoReal},
    {"FLECHAACTIVACORREAS", &TAC::FLECHAACTIVACORREAS, FormaEntero::EnteroLeidoReal},
    {"TIPOSECCIONCORREAS", &TAC::TIPOSECCIONCORREAS},
    {"POSICIONCORREAS", &TAC::POSICIONCORREAS},
    {"TAMANOVALIDO", &TAC::TAMANOVALIDO},
    {"TIPOHUECOS", &TAC::TIPOHUECOS},
    {"PORCENTAJEHUECOSBARLOVENTO", &TAC::PORCENTAJEHUECOSBARLOVENTO},
    {"PORCENTAJEHUECOSSOTAVENTO", &TAC::PORCENTAJEHUECOSSOTAVENTO},
    {"PORCENTAJEHUECOSFRONTAL", &TAC::PORCENTAJEHUECOSFRONTAL},
    {"ALTITUDNIEVE", &TAC::ALTITUDNIEVE, FormaEntero::EnteroLeidoReal},
    {"ZONANIEVE", &TAC::ZONANIEVE},
    {"GRADOASPEREZA", &TAC::GRADOASPEREZA},
    {"VELOCIDADVIENTO", &TAC::VELOCIDADVIENTO},
    {"FACTOROBSTRUCCION", &TAC::FACTOROBSTRUCCION},
    {"PORTICOINICIALTIPOFINAL", &TAC::PORTICOINICIALTIPOFINAL},
};
}  // namespace

void TAccionesClimaticas::Graba(TListaTextos& lista) const {
    RegistroKSE r("ACCIONESCLIMATICAS", Sangria());
    GrabaCampos(*this, ClavesClimaticas, r);
    lista.push_back(r.Cierra());
}

// The slope is a percentage and the result is in radians: a slope of 100 gives atan(1), about
// 0.785.
float TAccionesClimaticas::AnguloFaldon() const { return static_cast<float>(std::atan(PENDIENTEFALDON * 0.01)); }

// Bay length as total length over number of bays, 24 / 4 = 6. With no bays it returns 5 rather
// than dividing by zero, and NaveDesdeAcciones takes that 5 as the bay length.
float TAccionesClimaticas::LongitudVanoCorrea() const {
    if (NUMEROVANOSCORREA == 0) return 5;
    return LUZLONGITUDINAL / static_cast<float>(NUMEROVANOSCORREA);
}

float TAccionesClimaticas::RelacionAlturaLuz() const {
    // A zero span gives a ratio of 0 in place of a division by zero.
    if (LUZTRANSVERSAL == 0) return 0;
    return ALTURACUMBRERA / LUZTRANSVERSAL;
}

// The zone number is turned into its letter, 1 into B, to find the zone's pressure. The range test
// comes first because the result of the lookup is dereferenced unchecked.
float TAccionesClimaticas::PresionBasicaViento() const {
    // Zones A, B, C are 0, 1, 2; the code's own pressures (DB SE-AE Annex D), kN/m² to t/m².
    if (VELOCIDADVIENTO >= 0 && VELOCIDADVIENTO <= 2)
        return static_cast<float>(norma::ZonaEolica(static_cast<char>('A' + VELOCIDADVIENTO))->qb * norma::kKpPorKN /
                                  1000);
    return 0.05f;  // the record's value for a zone the code does not have
}

bool TTodaLaEstructura::LeeAccionesClimaticas(const TListaTextos& lineas, TListaTextos& quejas) {
    TAccionesClimaticas leida;
    LectorRegistro lector;
    lector.abre = [&] { leida.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // Fills the same member as ALTITUDNIEVE, so if a record had both, the later one would
        // count.
        if (clave == "ALTITUD") {  // older files
            leida.ALTITUDNIEVE = TextoAEntero(valor);
            return true;
        }
        return clave == "FIN" || LeeClave(leida, ClavesClimaticas, clave, valor);
    };
    lector.cierra = [&] {
        // The form's values that no file carries stay with the structure.
        leida.ClaseServicio = AccionesClimaticas->ClaseServicio;
        leida.CodigoMaterial = AccionesClimaticas->CodigoMaterial;
        // Has to come last: the lines above take from the structure's record the values that this
        // copy would replace.
        AccionesClimaticas->Copia(leida);
    };
    return RecorreRegistros(lineas, "ACCIONESCLIMATICAS", "LeeAccionesClimaticas :", quejas, lector);
}

// ------------------------------------------------------------ building data

namespace {
// GRADOASPEREZA and ZONANIEVE are not rows because they are written only when they have text,
// whereas every row here is always written.
const CampoKSE<TDatosNaves> ClavesNave[] = {
    {"TIPOSECCION", &TDatosNaves::TIPOSECCION},
    {"SEPARACION", &TDatosNaves::SEPARACION},
    {"LUZAPOYOS", &TDatosNaves::LUZAPOYOS},
    {"FLECHACORREA", &TDatosNaves::FLECHACORREA},
    {"TIRANTILLAS", &TDatosNaves::TIRANTILLAS},
    {"VANOS", &TDatosNaves::VANOS},
    {"ALTURACUMBRERA", &TDatosNaves::ALTURACUMBRERA},
    {"ANGULOFALDONES", &TDatosNaves::ANGULOFALDONES},
    {"ALTURAPAREDES", &TDatosNaves::ALTURAPAREDES},
    {"LUZ", &TDatosNaves::LUZ},
    {"PESOMATERIALCUBIERTA", &TDatosNaves::PESOMATERIALCUBIERTA},
    {"ALTITUD", &TDatosNaves::ALTITUD},
    {"ZONAEOLICA", &TDatosNaves::ZONAEOLICA},
    {"SITUACION", &TDatosNaves::SITUACION},
    {"HUECOS", &TDatosNaves::HUECOS},
    {"POSICION", &TDatosNaves::POSICION},
    {"MATERIALCORREA", &TDatosNaves::MATERIALCORREA},
};
}  // namespace

void TDatosNaves::Inicializa() {
    TIPOSECCION = FLECHACORREA = TIRANTILLAS = VANOS = ALTITUD = MATERIALCORREA = 0;
    SEPARACION = LUZAPOYOS = ALTURACUMBRERA = ANGULOFALDONES = ALTURAPAREDES = LUZ = PESOMATERIALCUBIERTA = 0;
    // An empty wind zone is what marks the record as not filled in; see NaveRellena.
    ZONAEOLICA.clear();
    SITUACION.clear();
    HUECOS.clear();
    POSICION.clear();
    GRADOASPEREZA.clear();
    ZONANIEVE.clear();
}

// Goes member by member, so a new one must be added here and in Inicializa as well as in the key
// table; otherwise LeeDatosNaves, which stores its result through Asigna, would read it and lose
// it.
bool TDatosNaves::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TDatosNaves>(otro, [&](const TDatosNaves& o) {
        Contorno = o.Contorno;
        TIPOSECCION = o.TIPOSECCION;
        SEPARACION = o.SEPARACION;
        LUZAPOYOS = o.LUZAPOYOS;
        FLECHACORREA = o.FLECHACORREA;
        TIRANTILLAS = o.TIRANTILLAS;
        VANOS = o.VANOS;
        ALTURACUMBRERA = o.ALTURACUMBRERA;
        ANGULOFALDONES = o.ANGULOFALDONES;
        ALTURAPAREDES = o.ALTURAPAREDES;
        LUZ = o.LUZ;
        PESOMATERIALCUBIERTA = o.PESOMATERIALCUBIERTA;
        ALTITUD = o.ALTITUD;
        ZONAEOLICA = o.ZONAEOLICA;
        SITUACION = o.SITUACION;
        HUECOS = o.HUECOS;
        POSICION = o.POSICION;
        MATERIALCORREA = o.MATERIALCORREA;
        GRADOASPEREZA = o.GRADOASPEREZA;
        ZONANIEVE = o.ZONANIEVE;
    });
}

void TDatosNaves::Graba(TListaTextos& lista) const {
    RegistroKSE r("DATOS DE LA NAVE", Sangria());
    GrabaCampos(*this, ClavesNave, r);
    // With no text the key is omitted, and reading such a record leaves the member empty, as
    // Inicializa set it.
    if (!GRADOASPEREZA.empty()) r.Texto("GRADOASPEREZA", GRADOASPEREZA);
    if (!ZONANIEVE.empty()) r.Texto("ZONANIEVE", ZONANIEVE);
    lista.push_back(r.Cierra());
}

// ------------------------------------------------------- one set of hall data

namespace {
constexpr char kHuecos[] = "SPM";  // TIPOHUECOS 0, 1, 2
// The two records mark the same state of the purlins with different numbers in the field that
// otherwise counts their tie rods: 6 in the hall data, 1000 in the climatic actions. The two
// conversions below translate between them.
constexpr int kSujetaNave = 6, kSujetaAcciones = 1000;

// The wind zone's letter, older letters (W, X, Y, Z) as the code's zone.
std::optional<norma::Zona> ZonaNave(const TDatosNaves& n) {
    // Only the first letter counts, after trimming and upper-casing, so " b1" is looked up as B.
    // For an empty text, index 0 yields the string's null terminator, which is a valid read.
    return norma::ZonaEolica(plataforma::AMayusculas(Recorta(n.ZONAEOLICA))[0]);
}
}  // namespace

// The whole record is judged by its wind zone alone; the other fields may be empty or zero.
bool NaveRellena(const TDatosNaves& n) { return ZonaNave(n).has_value(); }

// Depends on the flag only, and AccionesDesdeNave does not set it, so filling the actions from the
// hall data does not by itself make this true.
bool AccionesRellenas(const TAccionesClimaticas& a) { return a.EXISTECORREA; }

// Numbers are overwritten without conditions. Fields coded as text, from the wind zone to the
// frame position, change only when the text is recognised, so otherwise the actions keep the value
// they had.
void AccionesDesdeNave(const TDatosNaves& n, TAccionesClimaticas& a) {
    a.TIPOSECCIONCORREAS = n.TIPOSECCION;
    a.MATERIALCORREAS = n.MATERIALCORREA;
    a.SEPARACIONCORREAS = n.SEPARACION;
    // The hall data has a single deflection limit, which serves as both the total and the active
    // one.
    a.FLECHATOTALCORREAS = a.FLECHAACTIVACORREAS = n.FLECHACORREA;
    // From 6 up the value is the marker and not a count: 7 becomes 1000, while 3 stays 3.
    a.TIRANTILLASPORVANO = n.TIRANTILLAS >= kSujetaNave ? kSujetaAcciones : n.TIRANTILLAS;
    a.NUMEROVANOSCORREA = n.VANOS;
    // The hall data holds the length of one bay and the actions hold the total: 4 bays of 6 give
    // 24. LongitudVanoCorrea is the way back.
    a.LUZLONGITUDINAL = n.LUZAPOYOS * static_cast<float>(n.VANOS);
    a.ALTURACUMBRERA = n.ALTURACUMBRERA;
    a.ALTURAPAREDES = n.ALTURAPAREDES;
    // Degrees to a percentage slope: 45 degrees gives 100. The inverse is in NaveDesdeAcciones.
    a.PENDIENTEFALDON = static_cast<float>(100 * std::tan(n.ANGULOFALDONES * 3.14159265358979323846 / 180));
    a.LUZTRANSVERSAL = n.LUZ;
    a.PESOMATERIALCUBIERTA = n.PESOMATERIALCUBIERTA;
    a.ALTITUDNIEVE = n.ALTITUD;
    // Takes the letter of the zone found and not the one typed, so an older letter also gives a
    // number from the current A, B, C series.
    if (const auto z = ZonaNave(n)) a.VELOCIDADVIENTO = z->letra - 'A';
    if (const auto g = norma::GradoAspereza(Recorta(n.GRADOASPEREZA))) a.GRADOASPEREZA = *g;
    const std::string nieve = Recorta(n.ZONANIEVE);
    // Accepts exactly one digit from 1 to 7; 0, 8 or 12 leave the snow zone as it was.
    if (nieve.size() == 1 && nieve[0] >= '1' && nieve[0] <= '7') a.ZONANIEVE = nieve[0] - '0';
    const std::string huecos = plataforma::AMayusculas(Recorta(n.HUECOS));
    // The position of the letter in kHuecos is the code: P is at offset 1. The empty test is
    // needed because strchr also finds the terminating null, which would give 3, a code outside
    // the list.
    if (const char* h = huecos.empty() ? nullptr : std::strchr(kHuecos, huecos[0])) a.TIPOHUECOS = static_cast<int>(h - kHuecos);
    const std::string posicion = plataforma::AMayusculas(Recorta(n.POSICION));
    if (!posicion.empty() && std::strchr("ITF", posicion[0])) a.PORTICOINICIALTIPOFINAL = posicion[0] == 'T' ? 1 : 0;
}

// The reverse of AccionesDesdeNave. A code outside its range has no text, so the hall data keeps
// what it had in that field.
void NaveDesdeAcciones(const TAccionesClimaticas& a, TDatosNaves& n) {
    n.TIPOSECCION = a.TIPOSECCIONCORREAS;
    n.MATERIALCORREA = a.MATERIALCORREAS;
    n.SEPARACION = a.SEPARACIONCORREAS;
    // Only the total limit fits in the hall data. Converting back later gives the active limit
    // this same value.
    n.FLECHACORREA = a.FLECHATOTALCORREAS;
    // Anything above 5 becomes the marker 6, not only 1000.
    n.TIRANTILLAS = a.TIRANTILLASPORVANO > 5 ? kSujetaNave : a.TIRANTILLASPORVANO;
    n.VANOS = a.NUMEROVANOSCORREA;
    n.LUZAPOYOS = a.LongitudVanoCorrea();
    n.ALTURACUMBRERA = a.ALTURACUMBRERA;
    n.ALTURAPAREDES = a.ALTURAPAREDES;
    // From percentage to degrees: 100 gives 45.
    n.ANGULOFALDONES = static_cast<float>(std::atan(a.PENDIENTEFALDON / 100.0) * 180 / 3.14159265358979323846);
    n.LUZ = a.LUZTRANSVERSAL;
    n.PESOMATERIALCUBIERTA = a.PESOMATERIALCUBIERTA;
    n.ALTITUD = a.ALTITUDNIEVE;
    if (a.VELOCIDADVIENTO >= 0 && a.VELOCIDADVIENTO <= 2) n.ZONAEOLICA = std::string(1, static_cast<char>('A' + a.VELOCIDADVIENTO));
    if (a.GRADOASPEREZA >= 1 && a.GRADOASPEREZA <= 5) n.GRADOASPEREZA = norma::NombreGrado(a.GRADOASPEREZA);
    if (a.ZONANIEVE >= 1 && a.ZONANIEVE <= 7) n.ZONANIEVE = std::to_string(a.ZONANIEVE);
    // The range test protects the index: 0, 1 and 2 are the letters, and 3 would be the
    // terminator.
    if (a.TIPOHUECOS >= 0 && a.TIPOHUECOS <= 2) n.HUECOS = std::string(1, kHuecos[a.TIPOHUECOS]);
    const std::string posicion = plataforma::AMayusculas(Recorta(n.POSICION));
    // An end frame stays the end it was (first or last).
    if (a.PORTICOINICIALTIPOFINAL != 0) n.POSICION = "T";
    else if (posicion != "I" && posicion != "F") n.POSICION = "I";
    // The actions have no counterpart for this field, so a text already there is respected and
    // only a blank one is filled.
    if (Recorta(n.SITUACION).empty()) n.SITUACION = "N";
}

bool TTodaLaEstructura::LeeDatosNaves(const TListaTextos& lineas, TListaTextos& quejas) {
    TDatosNaves leidos;
    LectorRegistro lector;
    lector.abre = [&] { leidos.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        // Goes to the same member as PESOMATERIALCUBIERTA; with both keys in a record, the later
        // one counts.
        if (clave == "MATERIAL") {  // older files
            leidos.PESOMATERIALCUBIERTA = TextoAReal(valor);
            return true;
        }
        // These two have no row in the table, so they need their own branch. They are stored
        // trimmed, unlike the table's texts, which are kept as read.
        if (clave == "GRADOASPEREZA" || clave == "ZONANIEVE") {
            (clave == "ZONANIEVE" ? leidos.ZONANIEVE : leidos.GRADOASPEREZA) = Recorta(valor);
            return true;
        }
        return clave == "FIN" || LeeClave(leidos, ClavesNave, clave, valor);
    };
    // Replaces the hall data completely with no check of its contents: keys absent from the record
    // end up zero or empty, and the last record stands.
    lector.cierra = [&] { DatosNaves.Asigna(leidos); };
    return RecorreRegistros(lineas, "DATOS DE LA NAVE", "LeeDatosNaves :", quejas, lector);
}

// ------------------------------------------------------ purlin coefficients

namespace {
// The file keys of the purlin coefficients: COEFICIENTE1..COEFICIENTE9 for values 1..9.
std::string ClaveCoeficiente(int i) { return "COEFICIENTE" + std::to_string(i); }
}  // namespace

bool TCoeficientesCorreas::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TCoeficientesCorreas>(otro, [&](const TCoeficientesCorreas& o) { Valores = o.Valores; });
}

void TCoeficientesCorreas::Graba(TListaTextos& lista) const {
    float suma = 0;
    // Adds absolute values so that coefficients of opposite sign, such as 0.8 and -0.8, do not
    // cancel and suppress the record. Index 0 takes no part in the file.
    for (int i = 1; i <= 9; ++i) suma += std::fabs(Valores[static_cast<std::size_t>(i)]);
    if (suma == 0) return;
    RegistroKSE r("COEFICIENTESCORREAS", Sangria());
    // Once one coefficient is non-zero all nine are written, zeros included.
    for (int i = 1; i <= 9; ++i) r.Real(ClaveCoeficiente(i), Valores[static_cast<std::size_t>(i)]);
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeeCoeficientesCorreas(const TListaTextos& lineas, TListaTextos& quejas) {
    TCoeficientesCorreas leidos;
    LectorRegistro lector;
    lector.abre = [&] { leidos.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        for (int i = 1; i <= 9; ++i)
            if (clave == ClaveCoeficiente(i)) {
                leidos.Valores[static_cast<std::size_t>(i)] = TextoAReal(valor);
                return true;
            }
        return clave == "FIN";
    };
    // Copies the whole set, so a coefficient missing from the record becomes 0 instead of keeping
    // the structure's previous value.
    lector.cierra = [&] { CoeficientesCorreas.Asigna(leidos); };
    return RecorreRegistros(lineas, "COEFICIENTESCORREAS", "LeeCoeficientesCorreas :", quejas, lector);
}

// ------------------------------------------------------ generation values

namespace {
using TGDN = TGeneracionDatosNaves;
// This table drives writing, reading and also copying, so a member without a row is neither saved
// nor copied.
const CampoKSE<TGDN> ClavesGeneracion[] = {
    {"CARGAVIENTOPAREDES", &TGDN::CARGAVIENTOPAREDES},
    {"PRESIONVIENTOABARLOVENTO", &TGDN::PRESIONVIENTOABARLOVENTO},
    {"SUCCIONVIENTOABARLOVENTO", &TGDN::SUCCIONVIENTOABARLOVENTO},
    {"PRESIONVIENTOBBARLOVENTO", &TGDN::PRESIONVIENTOBBARLOVENTO},
    {"SUCCIONVIENTOBBARLOVENTO", &TGDN::SUCCIONVIENTOBBARLOVENTO},
    {"CARGA1", &TGDN::CARGA1},
    {"CARGA2", &TGDN::CARGA2},
    {"CARGA3", &TGDN::CARGA3},
    {"TAMANOCORREA", &TGDN::TAMANOCORREA},
    {"CPERMA", &TGDN::CPERMA},
    {"PVIGA", &TGDN::PVIGA},
    {"CN", &TGDN::CN},
};
}  // namespace

// Lists the members by hand, apart from the table: a new one has to be added here too, or the
// reader would carry its value over from one record to the next.
void TGeneracionDatosNaves::Inicializa() {
    CARGAVIENTOPAREDES = PRESIONVIENTOABARLOVENTO = SUCCIONVIENTOABARLOVENTO = 0;
    PRESIONVIENTOBBARLOVENTO = SUCCIONVIENTOBBARLOVENTO = CARGA1 = CARGA2 = CARGA3 = 0;
    TAMANOCORREA = 0;
    CPERMA = PVIGA = CN = 0;
}

bool TGeneracionDatosNaves::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TGeneracionDatosNaves>(otro, [&](const TGeneracionDatosNaves& o) {
        // Only float and int rows are handled; a row of another type would be written and read but
        // not copied, and the reader stores its result through this copy.
        for (const auto& c : ClavesGeneracion) {
            if (auto p = std::get_if<float TGDN::*>(&c.campo)) this->**p = o.**p;
            else if (auto q = std::get_if<int TGDN::*>(&c.campo)) this->**q = o.**q;
        }
    });
}

void TGeneracionDatosNaves::Graba(TListaTextos& lista) const {
    RegistroKSE r("GENERACIONDATOSNAVES", Sangria());
    GrabaCampos(*this, ClavesGeneracion, r);
    lista.push_back(r.Cierra());
}

bool TTodaLaEstructura::LeeGeneracionDatosNaves(const TListaTextos& lineas, TListaTextos& quejas) {
    TGeneracionDatosNaves leidos;
    LectorRegistro lector;
    lector.abre = [&] { leidos.Inicializa(); };
    lector.clave = [&](const std::string& clave, const std::string& valor) {
        return clave == "FIN" || LeeClave(leidos, ClavesGeneracion, clave, valor);
    };
    lector.cierra = [&] { GeneracionDatosNaves.Asigna(leidos); };
    return RecorreRegistros(lineas, "GENERACIONDATOSNAVES", "LeeGeneracionDatosNaves :", quejas, lector);
}

// ------------------------------------------------------------ purlin loads

bool TCargasCorreas::Asigna(const Base_Estructuras& otro) {
    return AsignaSiEs<TCargasCorreas>(otro, [&](const TCargasCorreas& o) {
        CopiaBase(o);
        Visible = o.Visible;
        HIPOTESIS = o.HIPOTESIS;
        INTENSIDAD = o.INTENSIDAD;
        ANGULO = o.ANGULO;
        BARRA = o.BARRA;
    });
}

void TCargasCorreas::Graba(TListaTextos& lista) const {
    RegistroKSE r("CARGACORREA", Sangria());
    r.Entero("HIPOTESIS", HIPOTESIS);
    r.Entero("BARRA", BARRA);
    r.Real("INTENSIDAD", INTENSIDAD);
    r.Real("ANGULO", ANGULO);
    lista.push_back(r.Cierra());
}

// Gives null outside the list. The list keeps ownership, so the pointer must not be deleted and
// stops being valid once its load is removed.
TCargasCorreas* TTodasLasCargasCorreas::CargaCorrea(int i) const {
    if (i < 0 || i >= Total()) return nullptr;
    return Cargas[static_cast<std::size_t>(i)].get();
}

// Keeps one load for each pair of hypothesis and whole degree, the one of greatest intensity.
// Angles are compared by their floor: 12.2 and 12.9 count as the same, while -0.5 goes down to -1
// and is separate from 0.3.
void TTodasLasCargasCorreas::Anade(const TCargasCorreas& carga) {
    const double grado = std::floor(carga.ANGULO);
    for (const auto& c : Cargas) {
        if (c->HIPOTESIS != carga.HIPOTESIS || std::floor(c->ANGULO) != grado) continue;
        // The stored load is replaced whole, with its bar and exact angle. The new angle has the
        // same floor, so the pair stays unique. On a tie the first one remains.
        if (carga.INTENSIDAD > c->INTENSIDAD) c->Asigna(carga);
        // At most one stored load can match, so the search ends here whether or not it was
        // replaced.
        return;
    }
    auto nueva = std::make_unique<TCargasCorreas>();
    nueva->Asigna(carga);
    Cargas.push_back(std::move(nueva));
}

TTodasLasCargasCorreas& TTodasLasCargasCorreas::Copia(const TTodasLasCargasCorreas& otra) {
    // Without this test, copying a list onto itself would empty it before it was read.
    if (&otra == this) return *this;
    Vacia();
    // Passing through Anade creates separate loads instead of sharing the other list's, and
    // applies the rule of one per hypothesis and degree again.
    for (const auto& c : otra.Cargas) Anade(*c);
    return *this;
}

double DaMinimoDeTres(double a, double b, double c) { return DaMinimo(DaMinimo(a, b), c); }
double DaMaximoDeTres(double a, double b, double c) { return DaMaximo(DaMaximo(a, b), c); }
