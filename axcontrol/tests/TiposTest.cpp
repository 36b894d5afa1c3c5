// The control's type description as a host reads it: every member found by
// name with its dispid, read-only and hidden members marked, the events as
// the class's default source, and the dispatch side closed until the type
// library is registered.
#include "axcontrol/tests/Host.h"

#include <map>
#include <set>

using namespace host;

namespace {

// Checks one control through two routes, late-bound dispatch by name and dispid and the direct
// calls of its interface, and expects them to agree. The fixture registers first and then creates
// the control, so every test starts with a registered type library and a live object. The tests
// walk the member descriptions, pass values through Invoke, and read the class's interface list.
// The last one edits the registration store itself and creates a second control to see which calls
// still answer.
struct Tipos : ::testing::Test {
    void SetUp() override
    {
        RegistraTamberlin();
        c = CreaControl();
        ASSERT_TRUE(c);
    }
    Ref<IRizivOZUX> c;
};

}  // namespace

TEST_F(Tipos, CadaMiembroSeEncuentraPorSuNombre)
{
    Ref<IInfoTipos> info;
    ASSERT_EQ(c->GetTypeInfo(0, info.Direccion()), S_OK);
    ASSERT_EQ(info->MemberCount(), 66u);
    // One name can have several entries, one per kind of call, so the kinds are gathered in a set
    // under the name.
    std::map<std::string, std::set<std::uint16_t>> llamadas;
    for (std::uint32_t i = 0; i < info->MemberCount(); ++i) {
        const DescripcionMiembro* m = nullptr;
        ASSERT_EQ(info->GetMember(i, &m), S_OK);
        // Slots are consecutive from 7, because the three IUnknown and four IDispatch methods take
        // 0 to 6; member 0 is in slot 7 and member 65 in slot 72.
        EXPECT_EQ(m->ranura, 7 + i) << m->nombre;
        std::int32_t dispid = 0;
        const char* nombre = m->nombre;
        EXPECT_EQ(c->GetIDsOfNames(&nombre, 1, &dispid), S_OK) << nombre;
        EXPECT_EQ(dispid, m->dispid) << nombre;
        llamadas[nombre].insert(m->llamada);
        const bool oculto = m->dispid >= 29 && m->dispid <= 31;
        EXPECT_EQ(m->oculto, oculto) << nombre;
    }
    // The 66 entries fold into 40 names, since a property's get, put and putref share one.
    EXPECT_EQ(llamadas.size(), 40u);
    EXPECT_EQ(llamadas["Version"], (std::set<std::uint16_t>{DISPATCH_PROPERTYGET}));
    EXPECT_EQ(llamadas["Font"], (std::set<std::uint16_t>{DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}));

    // Case does not matter; an unknown name gives −1.
    const char* nombres[] = {"nombrefichero", "NoExiste"};
    std::int32_t dispids[2] = {};
    // One unknown name fails the whole call, yet the known name beside it still gets its dispid.
    EXPECT_EQ(c->GetIDsOfNames(nombres, 2, dispids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispids[0], 6);
    EXPECT_EQ(dispids[1], -1);
}

TEST_F(Tipos, InvokeLeeYEscribeComoLaTablaDeFunciones)
{
    Variante v;
    v.tipo = VT_R4;
    v.real = 2.5f;
    ParametrosDespacho uno{&v, 1};
    ASSERT_EQ(c->Invoke(15, DISPATCH_PROPERTYPUT, &uno, nullptr, nullptr), S_OK);
    float x = 0;
    // Reading back through the interface shows that dispid 15 and get_MinX reach the same value.
    c->get_MinX(&x);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Variante r;
    // Get and method flags arrive together, as late-bound callers send them when they cannot tell
    // a property from a function.
    ASSERT_EQ(c->Invoke(18, DISPATCH_PROPERTYGET | DISPATCH_METHOD, nullptr, &r, nullptr), S_OK);
    EXPECT_EQ(r.tipo, VT_R4);
    EXPECT_FLOAT_EQ(r.real, 1.19f);
    // Version cannot be written; a missing dispid is no member.
    EXPECT_EQ(c->Invoke(18, DISPATCH_PROPERTYPUT, &uno, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(c->Invoke(32, DISPATCH_METHOD, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    // A switch takes any non-zero value as true and comes back as −1.
    Variante dos;
    dos.tipo = VT_I4;
    dos.entero = 2;
    ParametrosDespacho p{&dos, 1};
    ASSERT_EQ(c->Invoke(26, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr), S_OK);
    ASSERT_EQ(c->Invoke(26, DISPATCH_PROPERTYGET, nullptr, &r, nullptr), S_OK);
    EXPECT_EQ(r.tipo, VT_BOOL);
    EXPECT_EQ(r.booleano, VERDADERO);
    EXPECT_EQ(c->Invoke(15, DISPATCH_PROPERTYPUT, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
}

TEST_F(Tipos, LaClaseTieneLosEventosComoFuentePorDefecto)
{
    auto clase = Pide<IInfoClase>(c.get(), IID_IInfoClase);
    ASSERT_TRUE(clase);
    Identificador fuente;
    ASSERT_EQ(clase->GetDefaultSource(&fuente), S_OK);
    EXPECT_EQ(fuente, tamberlin::DIID_IRizivOZUXEvents);
    Ref<IInfoTipos> info;
    ASSERT_EQ(clase->GetClassInfo(info.Direccion()), S_OK);
    Identificador id;
    info->GetGUID(&id);
    EXPECT_EQ(id, tamberlin::CLSID_RizivOZUX);
    // Entry 0 is the interface the class implements and entry 1 the events it fires; both are
    // defaults, and only the source flag tells them apart.
    ASSERT_EQ(info->ImplementedCount(), 2u);
    std::int32_t marcas = 0;
    ASSERT_EQ(info->GetImplemented(1, &id, &marcas), S_OK);
    EXPECT_EQ(id, tamberlin::DIID_IRizivOZUXEvents);
    EXPECT_EQ(marcas, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    info->GetImplemented(0, &id, &marcas);
    EXPECT_EQ(id, tamberlin::IID_IRizivOZUX);
    EXPECT_EQ(marcas, IMPLTYPEFLAG_FDEFAULT);
}

TEST_F(Tipos, SinBibliotecaDeTiposRegistradaSoloFuncionaLaTabla)
{
    // A store where only the class is known (the type library's keys taken away).
    const std::string almacen = std::getenv("FERRISCA_REGISTRO");
    std::string texto = pruebas::LeeBytes(almacen);
    const std::string libid = TextoIdentificador(tamberlin::LIBID_Tamberlin);
    std::string limpio;
    bool fuera = false;
    for (std::size_t i = 0; i < texto.size();) {
        std::size_t fin = texto.find('\n', i);
        // The newline stays with its line; a last line without one runs to the end of the text, as
        // npos + 1 would wrap to 0 and the loop would never finish.
        fin = fin == std::string::npos ? texto.size() : fin + 1;
        const std::string linea = texto.substr(i, fin - i);
        // Only a "K " line changes the state, so the lines after a dropped key go with it until
        // the next key; subkeys match too, as the path is searched anywhere in the line.
        if (linea.rfind("K ", 0) == 0) fuera = linea.find("TypeLib\\" + libid) != std::string::npos;
        if (!fuera) limpio += linea;
        i = fin;
    }
    pruebas::EscribeBytes(almacen, limpio);
    ASSERT_FALSE(BibliotecaTiposRegistrada(tamberlin::LIBID_Tamberlin, "1.0"));

    Ref<IRizivOZUX> nuevo = CreaControl();
    ASSERT_TRUE(nuevo);
    const char* nombre = "MinX";
    std::int32_t dispid = 0;
    EXPECT_EQ(nuevo->GetIDsOfNames(&nombre, 1, &dispid), TYPE_E_LIBNOTREGISTERED);
    Variante r;
    EXPECT_EQ(nuevo->Invoke(18, DISPATCH_PROPERTYGET, nullptr, &r, nullptr), TYPE_E_LIBNOTREGISTERED);
    Ref<IInfoTipos> info;
    EXPECT_EQ(nuevo->GetTypeInfo(0, info.Direccion()), TYPE_E_LIBNOTREGISTERED);
    float version = 0;
    // The direct call needs no type description, so it still answers 1.19 where Invoke of 18 was
    // refused.
    EXPECT_EQ(nuevo->get_Version(&version), S_OK);
    EXPECT_FLOAT_EQ(version, 1.19f);
    TomaError();
}
