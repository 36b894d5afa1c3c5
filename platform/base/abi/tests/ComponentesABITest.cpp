// The ABI core's own conversions: identifiers in their braced text, texts
// across the interfaces, and the thread's error information.
#include "platform/base/abi/ComponentesABI.h"

#include <gtest/gtest.h>

#include <thread>

using namespace componentes;

TEST(Identificador, TextoYLecturaSonInversos)
{
    const Identificador id{0x0123abcd, 0x4567, 0x89ef, {0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10}};
    // The eight bytes of d4 span two groups: 0xfe and 0xdc print as FEDC, the other six as
    // BA9876543210.
    EXPECT_EQ(TextoIdentificador(id), "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    EXPECT_EQ(LeeIdentificador("{0123abcd-4567-89ef-fedc-ba9876543210}"), id);
    // Each bad text breaks one rule: empty, no braces, one digit short, third hyphen two places
    // late though the length is right, a G that is no hexadecimal digit, and a character after the
    // closing brace.
    for (const char* malo : {"", "0123ABCD-4567-89EF-FEDC-BA9876543210", "{0123ABCD-4567-89EF-FEDC-BA987654321}",
                             "{0123ABCD-4567-89EF-FEDCBA-9876543210}", "{0123ABCD-4567-89EF-FEDC-BA987654321G}",
                             "{0123ABCD-4567-89EF-FEDC-BA9876543210}x"})
        EXPECT_FALSE(LeeIdentificador(malo)) << malo;
}

TEST(TextoABI, GuardaSuLargoYAdmiteCerosDentro)
{
    // The length 4 must be given, because building from the pointer alone would stop at the inner
    // zero and leave just "a".
    const std::u16string con(u"a\0b\u00f1", 4);
    Texto t = AsignaTexto(con);
    ASSERT_TRUE(t);
    EXPECT_EQ(LargoTexto(t), 4u);
    EXPECT_EQ(VistaTexto(t), con);
    // The terminating zero sits at index 4, just past the counted characters, and LargoTexto does
    // not count it.
    EXPECT_EQ(t[4], u'\0');
    LiberaTexto(t);
    EXPECT_EQ(LargoTexto(nullptr), 0u);
    EXPECT_TRUE(VistaTexto(nullptr).empty());
    LiberaTexto(nullptr);
}

TEST(TextoABI, ConversionesEnLosBordes)
{
    // UTF-8 of the file system: a letter, a sign outside the BMP, and broken sequences.
    EXPECT_EQ(DeUtf8("P\xC3\xB3rtico \xF0\x9F\x8F\x97"), u"P\u00f3rtico \U0001F3D7");
    EXPECT_EQ(AUtf8(u"P\u00f3rtico \U0001F3D7"), "P\xC3\xB3rtico \xF0\x9F\x8F\x97");
    // The number of U+FFFD matters: a lead byte cut short gives one, while the overlong pair gives
    // two and the encoded surrogate three, one for each byte.
    const struct {
        const char* utf8;
        std::u16string esperado;
    } rotos[] = {
        {"a\xC3", u"a\uFFFD"},                // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& r : rotos) EXPECT_EQ(DeUtf8(r.utf8), r.esperado) << r.utf8;
    EXPECT_EQ(AUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // a lone surrogate
    // Code page 1252, the system's texts: the euro sign is 0x80, a letter outside it '?'.
    EXPECT_EQ(De1252("\x80 \xF1"), u"\u20ac \u00f1");
    EXPECT_EQ(A1252(u"\u20ac \u00f1 \u0416"), "\x80 \xF1 ?");
}

TEST(InfoError, EsDelHiloYSeTomaUnaVez)
{
    // The creator's reference is released right after FijaInfoError, so the thread must hold one
    // of its own for the description to be readable later.
    IInfoError* e = CreaInfoError(IID_IDespacho, u"Origen", u"Descripci\u00f3n");
    ASSERT_TRUE(e);
    FijaInfoError(e);
    e->Release();
    // Another thread sees none of it.
    std::thread([] {
        IInfoError* otro = nullptr;
        EXPECT_EQ(TomaInfoError(&otro), S_FALSE);
        EXPECT_EQ(otro, nullptr);
    }).join();
    IInfoError* tomado = nullptr;
    ASSERT_EQ(TomaInfoError(&tomado), S_OK);
    Texto d = nullptr;
    tomado->GetDescription(&d);
    EXPECT_EQ(VistaTexto(d), u"Descripci\u00f3n");
    LiberaTexto(d);
    Identificador iid;
    tomado->GetGUID(&iid);
    EXPECT_EQ(iid, IID_IDespacho);
    tomado->Release();
    EXPECT_EQ(TomaInfoError(&tomado), S_FALSE);
    EXPECT_EQ(TomaInfoError(nullptr), E_POINTER);
}

TEST(Registro, UnaClaseSinRegistrarNoSeCrea)
{
    const Identificador nada{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Starts non-null, so the null check below proves that a failed creation clears the caller's
    // pointer.
    void* o = &o;
    EXPECT_EQ(CreaInstancia(nada, nullptr, IID_IDesconocido, &o), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(o, nullptr);
    IInfoError* e = nullptr;
    ASSERT_EQ(TomaInfoError(&e), S_OK);
    e->Release();
    Identificador c;
    EXPECT_EQ(ClaseDeNombre("Nadie.Registrado", &c), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(ClaseDeNombre("..\\CLSID", &c), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CreaInstancia(nada, nullptr, IID_IDesconocido, nullptr), E_POINTER);
    // Takes whatever the failed calls left, so no error object stays in this thread for a later
    // test.
    TomaInfoError(&e);
    if (e) e->Release();
}
