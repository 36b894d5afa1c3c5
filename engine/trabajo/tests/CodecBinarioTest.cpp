// Byte layouts of the binary and random work files: field offsets as the
// file layout gives them, positions of records, and round trips through files.
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/Binario.h"
#include "engine/trabajo/tests/ContextoPrueba.h"
#include "engine/comun/COMMESUP.h"
#include "engine/comun/COMUNMET.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/PROVIS.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <bit>

#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace motor;
namespace fs = std::filesystem;

namespace {
template <class R> std::map<std::string, size_t> Desplazamientos(bool ancho = false) {
    binario::Disposicion d(ancho);
    R r{};
    Recorre(d, r);
    std::map<std::string, size_t> m;
    for (const auto& c : d.campos) m[c.nombre] = c.desplazamiento;
    return m;
}

ContextoTrabajo Contexto(const std::string& nombre) { return pruebas_trabajo::Contexto(nombre, 3); }

float Sencillo(const std::string& b, size_t pos) {
    float f;
    std::memcpy(&f, b.data() + pos, 4);
    return f;
}
}  // namespace

TEST(DisposicionBinaria, RegistroBarraTieneLosDesplazamientosDeLaRanura) {
    auto m = Desplazamientos<RegistroBarra>();
    const std::pair<const char*, size_t> kTabla[] = {
        {"NUMERO", 0}, {"MENOR", 2}, {"MAYOR", 4}, {"TRABAJO6", 6}, {"ARTICULACION", 10}, {"ANULA", 14},
        {"CLASE", 18}, {"LONGITUD", 20}, {"COSENO", 28}, {"SENO", 36}, {"TRABAJO44", 44}, {"TIPO", 52},
        {"SEPPRES", 64}, {"PEX", 66}, {"PEY", 70}, {"PREFI", 74}, {"TRABAJO78_1", 78}, {"PFLECHAVARIABLE", 90},
        {"PCONTRAFLECHA", 94}, {"TRABAJO96", 96}, {"TRABAJO98", 98}, {"BETA", 102}, {"TRABAJO106", 106},
        {"ATADOI", 108}, {"INERCIA", 120}, {"TRABAJO124", 124}, {"TIREFI", 132}, {"EPLATABD", 146},
        {"RELACIONHMAXHMIN", 148}, {"ELIGEPANDEOY", 152}, {"ANCHO", 158}, {"CANTO", 162}, {"TRABAJO166", 166},
        {"ARRIOSTRAMIENTO", 174}, {"COEFICIENTEC1VUELCO", 182}, {"PIEZADOBLEMADERA", 186}, {"TIPOCANTOMADERA", 210},
        {"CANTOMAYORMADERA", 214}, {"BORDETRACCIONADOMADERA", 222}, {"RADIOINTERIORMADERA", 230},
        {"TRABAJO234", 234}, {"ESPESORLAMINAMADERA", 238}, {"NUDOVERTICEMADERA", 246},
        {"VOLUMENVERTICEMADERA", 250}, {"CLASECURVATURAMADERA", 254}, {"DURACIONRECUBRIMIENTOFUEGO", 262},
        {"DESCRIPCION", 266}, {"TIPOMATERIAL", 330}, {"CODIGOMATERIAL", 334}, {"MODULOELASTICIDAD", 338},
        {"TMA", 390}, {"RESERVA", 394}, {"CODIGOFUERANORMA", 402}, {"LUMBRIX", 404},
    };
    for (auto [nombre, desp] : kTabla) EXPECT_EQ(m.at(nombre), desp) << nombre;
    EXPECT_EQ(LargoBinario<RegistroBarra>(), 504u);
}

TEST(DisposicionBinaria, MaterialEHipotesisTienenDosCodificaciones) {
    auto estrecho = Desplazamientos<RegistroMaterial>(false), ancho = Desplazamientos<RegistroMaterial>(true);
    EXPECT_EQ(estrecho.at("TIPOMATERIAL"), 64u);
    EXPECT_EQ(ancho.at("TIPOMATERIAL"), 128u);
    EXPECT_EQ(ancho.at("TMA"), 188u);
    auto h = Desplazamientos<RegistroHipotesis>(true);
    EXPECT_EQ(h.at("DURACION"), 4u);  // the offsets the load duration form uses
    EXPECT_EQ(h.at("CATEGORIA"), 8u);
    EXPECT_EQ(h.at("DESCRIPCION"), 12u);

    RegistroMaterial m;
    m.DESCRIPCION = "Acero S275 ñ";
    m.CODIGOMATERIAL = 7;
    m.LIMITEELASTICO = 2803.3f;
    std::string w = binario::Bytes(m, true), e = binario::Bytes(m, false);
    ASSERT_EQ(w.size(), kLargoMaterialLibreria);
    ASSERT_EQ(e.size(), kLargoMaterialBarra);
    EXPECT_EQ(w.substr(22, 2), std::string("\xF1\x00", 2));  // ñ as UTF-16: F1 00
    EXPECT_EQ(w.substr(24, 2), std::string(" \0", 2));       // padded with wide blanks
    EXPECT_EQ(e.substr(0, 13), "Acero S275 \xF1 ");
    RegistroMaterial dw, de;
    binario::DeBytes(w, dw, true);
    binario::DeBytes(e, de, false);
    EXPECT_EQ(dw.DESCRIPCION, de.DESCRIPCION);
    EXPECT_EQ(Recorta(dw.DESCRIPCION), "Acero S275 \xF1");
    EXPECT_EQ(dw.LIMITEELASTICO, 2803.3f);
}

TEST(DisposicionBinaria, PosicionesDeRegistros) {
    struct Caso {
        const char* que;
        uint64_t obtenido, esperado;
    };
    const Caso kCasos[] = {
        {"barra 0", posicion::Barra(0), 505},
        {"barra 1", posicion::Barra(1), 1011},
        {"CARNU1 registro 1", posicion::Vector(1, 0), 163},
        {"CARNU2 registro 1000, caso 41", posicion::Vector(1000, 40), 164000 + 160 - 1},
        {"reacción nudo 0, componente 2, caso 1", posicion::Componentes(1, 2, 0), 328},
        {"CARNU11 registro 2", posicion::Componentes(2, 0, 0), 984},
        {"CARGASNUDOS nudo 3", posicion::Registro(4, kLargoCargasNudo), 3 * 2426},
    };
    for (const auto& c : kCasos) EXPECT_EQ(c.obtenido, c.esperado) << c.que;
    EXPECT_THROW(posicion::Registro(0, 24), ErrorMotor);
    EXPECT_THROW(posicion::Barra(-1), ErrorMotor);
}

TEST(FicherosBinarios, BarraEscritaMasAllaDelFinalDejaCeros) {
    ContextoTrabajo c = Contexto("barras");
    RegistroBarra b;
    b.NUMERO = 10;
    b.LONGITUD = 5.25;
    b.BETA = 90;
    b.MATERIAL.DESCRIPCION = "Madera GL24h";
    b.MATERIAL.TMA = 1;
    b.LUMBRIX = "pieza";
    COMMESUP::Grababarra(c, 10, b);
    std::string bytes = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::BARRAS));
    ASSERT_EQ(bytes.size(), 505u + 11 * 506);
    EXPECT_EQ(bytes.substr(0, 505 + 10 * 506), std::string(505 + 10 * 506, '\0'));
    size_t ranura = 505 + 10 * 506;
    double largo;
    std::memcpy(&largo, bytes.data() + ranura + 20, 8);
    EXPECT_EQ(largo, 5.25);
    EXPECT_EQ(Sencillo(bytes, ranura + 102), 90.0f);
    RegistroBarra leida;
    COMMESUP::Leebarra(c, 10, leida);
    EXPECT_EQ(leida.NUMERO, 10);
    EXPECT_EQ(leida.MATERIAL.TMA, 1);
    EXPECT_EQ(Recorta(leida.LUMBRIX), "pieza");
    RegistroBarra cero;
    COMMESUP::Leebarra(c, 4, cero);
    EXPECT_EQ(cero.LONGITUD, 0.0);
}

TEST(FicherosBinarios, FicheroQueFaltaOCortoDaElInformeDeLaRutina) {
    ContextoTrabajo c = Contexto("faltan");
    RegistroBarra b;
    try {
        COMMESUP::Leebarra(c, 7, b);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "Leebarra");
        EXPECT_EQ(e.numero, 53);
        EXPECT_EQ(e.barra, 7);
    }
    COMMESUP::Grababarra(c, 0, b);
    try {
        COMMESUP::Leebarra(c, 3, b);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.numero, 62);
    }
    RegistroEsfuerzosBarra x{};
    EXPECT_THROW(COMUNPOM::LeeEsfue1(c, 1, x), ErrorMotor);
}

// A file read once answers as the file itself: the same records, and the same
// failure (routine, error, record) for a record beyond the end or a missing file.
TEST(FicherosBinarios, LecturaDeUnaVezComoRegistroARegistro) {
    ContextoTrabajo c = Contexto("unavez");
    for (int32_t r = 1; r <= 5; ++r) {
        RegistroEsfuerzosBarra x{};
        for (size_t k = 0; k < x.size(); ++k) x[k] = static_cast<float>(10 * r + static_cast<int>(k));
        COMUNPOM::GrabaEsfue1(c, r, x);
    }
    // Records 2..4 side by side, and past the end: the one-by-one failure at record 6.
    std::vector<RegistroEsfuerzosBarra> tres(3);
    COMUNPOM::LeeEsfue1Seguidos(c, 2, tres);
    EXPECT_EQ(tres[0][0], 20.0f);
    EXPECT_EQ(tres[2][5], 45.0f);
    std::vector<RegistroEsfuerzosBarra> largos(3);
    try {
        COMUNPOM::LeeEsfue1Seguidos(c, 4, largos);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "LeeEsfue1");
        EXPECT_EQ(e.numero, 62);
        EXPECT_EQ(e.barra, 6);
    }

    const FicheroLeido f(c.Ruta(FicheroTrabajo::ESFUE1));
    RegistroEsfuerzosBarra x{};
    LeeReales(f, posicion::Registro(5, kLargoEsfuerzos), x, {"LeeEsfue1", 5});
    EXPECT_EQ(x[1], 51.0f);
    struct Caso {
        const char* fichero;
        int32_t registro;
        int numero;
    };
    for (const Caso& k : {Caso{"ESFUE1", 6, 62}, Caso{"NOEXISTE", 1, 53}}) {
        const FicheroLeido g(fs::path(c.carpetaTrabajo) / k.fichero);
        try {
            LeeReales(g, posicion::Registro(k.registro, kLargoEsfuerzos), x, {"LeeEsfue1", k.registro});
            FAIL() << k.fichero;
        } catch (const ErrorMotor& e) {
            EXPECT_EQ(e.modulo, "LeeEsfue1");
            EXPECT_EQ(e.numero, k.numero);
            EXPECT_EQ(e.barra, k.registro);
        }
    }
}

TEST(FicherosBinarios, RealesDeUnBloqueComoElDecodificador) {
    // Values with every byte different, a negative zero and a NaN's payload: the bits pass as they are.
    const float dados[] = {1.5f, -0.0f, 3.0e-39f, std::bit_cast<float>(0x7FC01234u), -1234567.0f};
    binario::Codifica cod;
    for (float x : dados) cod("", x);
    std::array<float, 5> v{};
    RealesDeBytes(cod.bytes, v);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(std::bit_cast<uint32_t>(v[i]), std::bit_cast<uint32_t>(dados[i])) << i;
    // A short block: the whole values it holds are taken, then the decoder's failure.
    std::array<float, 3> corto{};
    try {
        RealesDeBytes(std::string_view(cod.bytes).substr(0, 10), corto);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "Decodifica");
        EXPECT_TRUE(e.Es(CodigoError::LecturaTrasElFinal));
    }
    EXPECT_EQ(corto[0], 1.5f);
    EXPECT_EQ(std::bit_cast<uint32_t>(corto[1]), 0x80000000u);
    EXPECT_EQ(corto[2], 0.0f);
}

// A record decoded from bytes that hold it whole, and from bytes one short of
// it: its last field (the text at the end) is missing, which fails as a read
// past the end rather than reading what lies beyond.
TEST(FicherosBinarios, RegistroEnteroOCorto) {
    RegistroBarra b;
    b.NUMERO = 3;
    b.SENO = -1;
    b.MATERIAL.DESCRIPCION = "Acero S275";
    b.MATERIAL.RESERVA[7] = 9;
    b.CODIGOFUERANORMA = 12;
    b.LUMBRIX = "pieza";
    const std::string bytes = binario::Bytes(b);
    ASSERT_EQ(bytes.size(), kLargoRegistroBarra);
    RegistroBarra leida;
    binario::DeBytes(bytes + "resto", leida);
    EXPECT_EQ(leida.NUMERO, 3);
    EXPECT_EQ(leida.SENO, -1.0);
    EXPECT_EQ(Recorta(leida.MATERIAL.DESCRIPCION), "Acero S275");
    EXPECT_EQ(leida.MATERIAL.RESERVA[7], 9);
    EXPECT_EQ(leida.CODIGOFUERANORMA, 12);
    EXPECT_EQ(leida.LUMBRIX, b.LUMBRIX + std::string(95, ' '));
    try {
        binario::DeBytes(std::string_view(bytes).substr(0, bytes.size() - 1), leida);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "Decodifica");
        EXPECT_TRUE(e.Es(CodigoError::LecturaTrasElFinal));
    }
}

// A record the stages leave as they read it is not written again, so two
// records are the same only when they encode alike: a copy (a NaN included)
// is, and any field that changes the bytes tells them apart, a zero's sign and
// a NaN's payload too.
TEST(DisposicionBinaria, MismosBytesSoloCuandoSeGrabanIgual) {
    RegistroBarra escrita;
    escrita.NUMERO = 3;
    escrita.SENO = -1;
    escrita.TRABAJO98 = std::bit_cast<float>(0x7fc00001u);
    escrita.MATERIAL.DESCRIPCION = "Acero S275";
    escrita.LUMBRIX = "pieza";
    RegistroBarra leida;
    binario::DeBytes(binario::Bytes(escrita), leida);
    RegistroBarra copia = leida;
    EXPECT_TRUE(binario::MismosBytes(leida, copia));
    const std::vector<std::function<void(RegistroBarra&)>> cambios = {
        [](RegistroBarra& b) { b.NUMERO = 4; },
        [](RegistroBarra& b) { b.PEX = -0.0f; },
        [](RegistroBarra& b) { b.COSENO = -0.0; },
        [](RegistroBarra& b) { b.TRABAJO98 = std::bit_cast<float>(0x7fc00002u); },
        [](RegistroBarra& b) { b.TRABAJO78[5] = 1; },
        [](RegistroBarra& b) { b.PIEZADOBLEMADERA = 1; },
        [](RegistroBarra& b) { b.LARGOPRESILLA = 250; },
        [](RegistroBarra& b) { b.MATERIAL.DESCRIPCION[3] = 'X'; },
        [](RegistroBarra& b) { b.MATERIAL.LIMITEELASTICO = 2750; },
        [](RegistroBarra& b) { b.MATERIAL.RESERVA[7] = 1; },
        [](RegistroBarra& b) { b.CODIGOFUERANORMA = 4; },
        [](RegistroBarra& b) { b.LUMBRIX[99] = 'x'; },
    };
    for (size_t k = 0; k < cambios.size(); ++k) {
        RegistroBarra otra = leida;
        cambios[k](otra);
        EXPECT_NE(binario::Bytes(otra), binario::Bytes(leida)) << k;
        EXPECT_FALSE(binario::MismosBytes(leida, otra)) << k;
        EXPECT_FALSE(binario::MismosBytes(otra, leida)) << k;
    }
}

// Leebarra gives each bar into a record that held another bar (texts cut,
// padded or of another length) as into a new one, and fails past the file's
// end or without a file.
TEST(FicherosBinarios, LeebarraLeeCadaBarraTambienEnUnRegistroUsado) {
    for (const bool almacen : {false, true}) {
        SCOPED_TRACE(almacen ? "almacén" : "disco");
        ContextoTrabajo c = Contexto(almacen ? "lector_almacen" : "lector_disco");
        std::optional<AlmacenTrabajo::Sesion> sesion;
        if (almacen) sesion.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        RegistroBarra r;
        try {
            COMMESUP::Leebarra(c, 0, r);
            FAIL();
        } catch (const ErrorMotor& e) {
            EXPECT_EQ(e.modulo, "Leebarra");
            EXPECT_EQ(e.numero, 53);
        }
        std::vector<RegistroBarra> barras(3);
        barras[0].MATERIAL.DESCRIPCION = std::string(80, 'x');
        barras[0].LUMBRIX = "PIEZA;3;160;600";
        barras[1].NUMERO = 1;
        barras[1].LONGITUD = 4.5;
        barras[1].MATERIAL.DESCRIPCION = "S275";
        barras[2].NUMERO = 2;
        barras[2].BETA = 90;
        barras[2].LUMBRIX = std::string(100, 'L');
        COMMESUP::GrabaBarras(c, barras);
        r.LUMBRIX = "otro texto";
        for (const int16_t i : {0, 2, 1, 0}) {
            SCOPED_TRACE(i);
            COMMESUP::Leebarra(c, i, r);
            RegistroBarra sola;
            COMMESUP::Leebarra(c, i, sola);
            EXPECT_EQ(binario::Bytes(r), binario::Bytes(sola));
            EXPECT_EQ(r.MATERIAL.DESCRIPCION, sola.MATERIAL.DESCRIPCION);
            EXPECT_EQ(r.LUMBRIX, sola.LUMBRIX);
            EXPECT_EQ(r.NUMERO, i);
        }
        EXPECT_EQ(r.MATERIAL.DESCRIPCION, std::string(64, 'x'));
        EXPECT_EQ(r.LUMBRIX, "PIEZA;3;160;600" + std::string(85, ' '));
        try {
            COMMESUP::Leebarra(c, 3, r);
            FAIL();
        } catch (const ErrorMotor& e) {
            EXPECT_EQ(e.modulo, "Leebarra");
            EXPECT_EQ(e.numero, 62);
            EXPECT_EQ(e.barra, 3);
        }
    }
}

// The whole-file road gives the records that the record-at-a-time writers
// left, in the store or on disk: the first n when the file holds more, the
// whole ones it holds when it holds fewer (a cut record is not one), nothing
// when the file does not exist.
TEST(FicherosBinarios, RegistrosDeUnFicheroEnteroComoEscritosUnoAUno) {
    using enum FicheroTrabajo;
    for (const bool almacen : {false, true}) {
        SCOPED_TRACE(almacen ? "almacén" : "disco");
        ContextoTrabajo c = Contexto(almacen ? "entero_almacen" : "entero_disco");
        std::optional<AlmacenTrabajo::Sesion> sesion;
        if (almacen) sesion.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        const Etiqueta e{"prueba"};
        EXPECT_FALSE(LeeCargasNudo(c, CARGASNUDOS, 2, e));
        EXPECT_FALSE(LeeBarras(c, BARRAS, 2, e));
        EXPECT_FALSE(LeeEsfuerzosBarra(c, ESFUE1, 2, e));
        EXPECT_FALSE(LeeVectoresHipotesis(c, CARNU1, 2, e));

        c.generales.N1 = 3;
        std::vector<RegistroCargasNudo> nudos(3);
        for (int16_t n = 0; n < 3; ++n) {
            nudos[n].NUDO = n;
            nudos[n].CARGAS[n][40 + n] = -1.25f * (n + 1);
        }
        COMMESUP::GRABANUDCA1(c, nudos);
        for (int16_t i = 0; i < 3; ++i) {
            RegistroBarra b;
            b.NUMERO = i;
            b.LONGITUD = 2.5 * (i + 1);
            b.MATERIAL.DESCRIPCION = "S" + std::to_string(235 + 40 * i);
            b.LUMBRIX = "IPE " + std::to_string(100 + 20 * i);
            COMMESUP::Grababarra(c, i, b);
            RegistroEsfuerzosBarra x{};
            x[static_cast<size_t>(i)] = 10.0f + i;
            COMUNPOM::GrabaEsfue1(c, i + 1, x);
            VectorHipotesis v{};
            v[static_cast<size_t>(39 - i)] = 0.5f + i;
            FERRISWIN::GrabaCarnu1(c, i + 1, v);
        }
        // Each record as its own reader gives it.
        auto bytesDe = [](const auto& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); };
        for (const size_t pedidos : {size_t{0}, size_t{2}, size_t{3}, size_t{5}}) {
            SCOPED_TRACE(pedidos);
            const size_t dados = std::min<size_t>(pedidos, 3);
            const auto n = LeeCargasNudo(c, CARGASNUDOS, pedidos, e);
            const auto b = LeeBarras(c, BARRAS, pedidos, e);
            const auto x = LeeEsfuerzosBarra(c, ESFUE1, pedidos, e);
            const auto v = LeeVectoresHipotesis(c, CARNU1, pedidos, e);
            ASSERT_TRUE(n && b && x && v);
            ASSERT_EQ(n->size(), dados);
            ASSERT_EQ(b->size(), dados);
            ASSERT_EQ(x->size(), dados);
            ASSERT_EQ(v->size(), dados);
            for (int16_t i = 0; i < static_cast<int16_t>(dados); ++i) {
                EXPECT_EQ(binario::Bytes((*n)[i]), binario::Bytes(nudos[i]));
                RegistroBarra barra;
                COMMESUP::Leebarra(c, i, barra);
                EXPECT_EQ(binario::Bytes((*b)[i]), binario::Bytes(barra));
                RegistroEsfuerzosBarra esfuerzos{};
                COMUNPOM::LeeEsfue1(c, i + 1, esfuerzos);
                EXPECT_EQ(bytesDe((*x)[i]), bytesDe(esfuerzos));
                EXPECT_EQ((*v)[i][static_cast<size_t>(39 - i)], 0.5f + i);
            }
        }
        // The last bar's slot cut by one byte: two bars.
        const fs::path barras = c.Ruta(BARRAS);
        const std::string todo = LeeBloque(barras, 0, *AlmacenTrabajo::Tamano(barras), e);
        GuardaBytes(barras, std::string_view(todo).substr(0, posicion::Barra(2) + kLargoRegistroBarra - 1), e);
        EXPECT_EQ(LeeBarras(c, BARRAS, 3, e)->size(), 2u);
    }
}

// Every record asked for, or the failure a reading record by record meets
// first: a missing file at record 0 (none when none is asked for), a short one
// at the first record it lacks.
TEST(FicherosBinarios, RegistrosCompletosOElErrorDelPrimeroQueFalta) {
    struct Caso {
        std::optional<size_t> hay;  // records the file holds (none: no file)
        size_t pedidos;
        int numero;  // 0: no error
        int32_t registro;
    };
    for (const Caso& k : {Caso{std::nullopt, 0, 0, 0}, Caso{std::nullopt, 2, 53, 0}, Caso{3, 3, 0, 0},
                          Caso{3, 5, 62, 3}, Caso{0, 1, 62, 0}}) {
        std::optional<std::vector<RegistroEsfuerzosBarra>> leidos;
        if (k.hay) leidos.emplace(*k.hay);
        try {
            const std::vector<RegistroEsfuerzosBarra> r = Completos(std::move(leidos), k.pedidos, {"LeeEsfue1"});
            EXPECT_EQ(k.numero, 0) << k.pedidos;
            EXPECT_EQ(r.size(), k.hay.value_or(0));
        } catch (const ErrorMotor& x) {
            EXPECT_EQ(x.modulo, "LeeEsfue1");
            EXPECT_EQ(x.numero, k.numero) << k.pedidos;
            EXPECT_EQ(x.barra, k.registro);
        }
    }
}

TEST(FicherosBinarios, VectoresYReaccionesEnSuPosicion) {
    ContextoTrabajo c = Contexto("vectores");
    VectorHipotesis v{};
    for (int i = 0; i < 41; ++i) v[i] = static_cast<float>(i + 1);
    FERRISWIN::GrabaCarnu1(c, 1, v);
    std::string b = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::CARNU1));
    EXPECT_EQ(Sencillo(b, 163), 1.0f);  // load case 1 is the first single of record 1
    VectorHipotesis leido{};
    leido[40] = -7;
    FERRISWIN::LeeCarnu1(c, 1, leido);
    EXPECT_EQ(leido[39], 40.0f);
    EXPECT_EQ(leido[40], -7.0f);  // the reader takes load cases 1 to 40 only

    // Records above 798 lie beyond 16-bit offsets.
    COMUNMET::GrabaCarnu2(c, 2000, v);
    VectorHipotesis v2{};
    COMUNMET::LeeCarnu2(c, 2000, v2);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(fs::file_size(c.Ruta(FicheroTrabajo::CARNU2)), 2000u * 164 + 164 - 1);

    TablaComponentes t{};
    t[2][0] = 12.5f;
    PROVIS::GrabaFuapo1(c, 1, t);
    EXPECT_EQ(Sencillo(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FUAPO1)), 328), 12.5f);
    PROVIS::CopiaFuapo1(c);
    t[2][0] = 99;
    PROVIS::GrabaFuapo1(c, 1, t);
    TablaComponentes z{};
    PROVIS::LeeFuapo1(c, 1, z, "Z");
    EXPECT_EQ(z[2][0], 12.5f);  // the saved copy in plane runs
    c.espacial = true;
    PROVIS::LeeFuapo1(c, 1, z, "Z");
    EXPECT_EQ(z[2][0], 99.0f);  // the current file in spatial runs
    EXPECT_EQ(c.Ruta(FicheroTrabajo::FUAPO1).filename(), "FUAPO1.3");

    FicheroAbierto cerrado;
    try {
        PROVIS::LeeCarnu1Doravex(cerrado, 1, t);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "LeeCarnu1Doravex");
        EXPECT_EQ(e.numero, 23);
    }
    FicheroAbierto f = PROVIS::AbreCarnu11(c);
    PROVIS::GrabaCarnu1Doravex(f, 3, t);
    TablaComponentes t3{};
    PROVIS::LeeCarnu1Doravex(f, 3, t3);
    EXPECT_EQ(t3, t);
}

// Each node's loads go to its node's place whatever the order of the table,
// and a place given twice keeps the later record.
TEST(FicherosBinarios, CargasDeNudosEnElSitioDeSuNudo) {
    ContextoTrabajo c = Contexto("cargasdesordenadas");
    c.generales.N1 = 4;
    std::vector<RegistroCargasNudo> nudos(4);
    const int16_t kNudo[] = {0, 2, 1, 2};
    for (int n = 0; n < 4; ++n) {
        nudos[n].NUDO = kNudo[n];
        nudos[n].CARGAS[1][0] = static_cast<float>(10 + n);
    }
    COMMESUP::VaciaCargasNudos(c);
    COMMESUP::GRABANUDCA1(c, nudos);
    c.generales.N1 = 3;
    std::vector<RegistroCargasNudo> leidos;
    COMMESUP::LeeNUDCA1(c, leidos);
    ASSERT_EQ(leidos.size(), 3u);
    EXPECT_EQ(leidos[0].CARGAS[1][0], 10.0f);
    EXPECT_EQ(leidos[1].CARGAS[1][0], 12.0f);
    EXPECT_EQ(leidos[2].CARGAS[1][0], 13.0f);
    for (int16_t n = 0; n < 3; ++n) EXPECT_EQ(leidos[n].NUDO, n);
}

TEST(FicherosBinarios, CargasDeNudosYConversionDelFicheroAntiguo) {
    ContextoTrabajo c = Contexto("cargasnudos");
    c.generales.N1 = 2;
    c.generales.H6 = 5;
    std::vector<RegistroCargasNudo> nudos(2);
    nudos[0].NUDO = 0;
    nudos[1].NUDO = 1;
    nudos[1].CARGAS[5][7] = -3;  // only load case 8
    COMMESUP::VaciaCargasNudos(c);
    COMMESUP::GRABANUDCA1(c, nudos);
    EXPECT_EQ(c.generales.H6, 8.0f);
    EXPECT_EQ(fs::file_size(c.Ruta(FicheroTrabajo::CARGASNUDOS)), 2u * 2426);

    // An older NUDCA1 of each frame (this one and frame 5, in another case) is
    // converted into CARGASNUDOS and deleted when the project folder is opened.
    RegistroCargasNudoAntiguo viejo;
    viejo.NUDO = 1;
    viejo.CARGAS[1][11] = 4.5f;
    EscribeBloque(c.Ruta(FicheroTrabajo::NUDCA1), 0, binario::Bytes(RegistroCargasNudoAntiguo{}), {});
    EscribeBloque(c.Ruta(FicheroTrabajo::NUDCA1), kLargoNudca1, binario::Bytes(viejo), {});
    viejo.CARGAS[0][0] = -1;
    EscribeBloque(c.carpetaProyecto + "nudca1.5", 0, binario::Bytes(viejo), {});
    c.AbreCarpetaProyecto(c.carpetaProyecto);
    EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::NUDCA1)));
    EXPECT_FALSE(fs::exists(c.carpetaProyecto + "nudca1.5"));
    std::vector<RegistroCargasNudo> leidos;
    COMMESUP::LeeNUDCA1(c, leidos);
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[1].NUDO, 1);
    EXPECT_EQ(leidos[1].CARGAS[1][11], 4.5f);
    EXPECT_EQ(leidos[1].CARGAS[5][7], 0.0f);
    c.FijaExtensionPortico(5);
    EXPECT_EQ(fs::file_size(c.Ruta(FicheroTrabajo::CARGASNUDOS)), 2426u);
    c.generales.N1 = 1;
    std::vector<RegistroCargasNudo> otro;
    COMMESUP::LeeNUDCA1(c, otro);
    ASSERT_EQ(otro.size(), 1u);
    EXPECT_EQ(otro[0].CARGAS[0][0], -1.0f);
    EXPECT_EQ(otro[0].CARGAS[1][11], 4.5f);
    // The load-case slots of each node the file holds, and no more: a node
    // past its end, or a frame without the file, has no record.
    const std::vector<TablaComponentes> slots = COMMESUP::LeeCargasNudoComponentes(c, 2);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0][0][0], -1.0f);
    EXPECT_EQ(slots[0][1][11], 4.5f);
    c.FijaExtensionPortico(6);
    EXPECT_TRUE(COMMESUP::LeeCargasNudoComponentes(c, 2).empty());

    // A read leaves the older file to the opening of the folder.
    c.FijaExtensionPortico(3);
    c.generales.N1 = 2;
    EscribeBloque(c.Ruta(FicheroTrabajo::NUDCA1), 0, binario::Bytes(RegistroCargasNudoAntiguo{}), {});
    COMMESUP::LeeNUDCA1(c, leidos);
    EXPECT_TRUE(fs::exists(c.Ruta(FicheroTrabajo::NUDCA1)));
    EXPECT_EQ(leidos[1].CARGAS[1][11], 4.5f);
}

// The catalogue gives a work file under the name its folder holds, in any
// case, and each number of a numbered name under its own name; what it gives
// is read and written as it stands, and a file it names anew is made under the
// catalogue's spelling.
TEST(FicherosBinarios, ElCatalogoDaCadaFicheroComoLoNombraLaCarpeta) {
    ContextoTrabajo c = Contexto("catalogo");
    std::ofstream(c.carpetaProyecto + "datos1.3") << "1,2\r\n";
    const fs::path datos = c.Ruta(FicheroTrabajo::DATOS1);
    EXPECT_EQ(datos, fs::path(c.carpetaProyecto + "datos1.3"));
    auto l = AbreTexto(c, FicheroTrabajo::DATOS1, {"prueba"});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Entero16(), 1);
    for (int k : {1, 2, 1, -1, 2})
        EXPECT_EQ(c.Ruta(FicheroTrabajo::ESFUENumerado, k), fs::path(c.carpetaTrabajo + "ESFUE." + std::to_string(k))) << k;
    c.FijaExtensionPortico(4);
    EXPECT_EQ(c.Ruta(FicheroTrabajo::DATOS1), fs::path(c.carpetaProyecto + "DATOS1.4"));
    EscribeBloque(c.Ruta(FicheroTrabajo::DATOS1), 0, "x", {});
    EXPECT_EQ(pruebas::LeeBytes(c.carpetaProyecto + "DATOS1.4"), "x");
}

// A name asked in another case is found in its folder, and what the folder
// holds now decides, whether the folder changed long ago or just now.
TEST(FicherosBinarios, BusquedaSinCasoSigueLosCambiosDeLaCarpeta) {
    const fs::path c = pruebas::CarpetaTemporal() / "sincaso";
    fs::remove_all(c);
    fs::create_directories(c);
    auto crea = [&c](const char* nombre) { std::ofstream(c / nombre) << "x"; };
    crea("Datos.TXT");
    EXPECT_EQ(BuscaSinCaso(c / "Datos.TXT"), c / "Datos.TXT");
    EXPECT_EQ(BuscaSinCaso(c / "DATOS.txt"), c / "Datos.TXT");
    EXPECT_EQ(BuscaSinCaso(c / "FALTA"), c / "FALTA");
    EXPECT_EQ(BuscaSinCaso(c / "SUB" / "FALTA"), c / "SUB" / "FALTA");  // no such folder

    // Changed in the same instant as the last question, and changed well after it.
    for (const bool antiguo : {false, true}) {
        SCOPED_TRACE(antiguo ? "carpeta antigua" : "carpeta recien cambiada");
        if (antiguo) fs::last_write_time(c, fs::file_time_type::clock::now() - std::chrono::hours(1));
        EXPECT_EQ(BuscaSinCaso(c / "nuevo.dat"), c / "nuevo.dat");
        crea("NUEVO.DAT");
        EXPECT_EQ(BuscaSinCaso(c / "nuevo.dat"), c / "NUEVO.DAT");
        fs::rename(c / "NUEVO.DAT", c / "Otro.Dat");
        EXPECT_EQ(BuscaSinCaso(c / "nuevo.dat"), c / "nuevo.dat");
        EXPECT_EQ(BuscaSinCaso(c / "OTRO.DAT"), c / "Otro.Dat");
        fs::remove(c / "Otro.Dat");
        EXPECT_EQ(BuscaSinCaso(c / "OTRO.DAT"), c / "OTRO.DAT");
        EXPECT_EQ(BuscaSinCaso(c / "datos.txt"), c / "Datos.TXT");
    }
    // The name asked for, when the folder holds it beside another case of it.
    crea("datos.txt");
    EXPECT_EQ(BuscaSinCaso(c / "datos.txt"), c / "datos.txt");
    EXPECT_EQ(BuscaSinCaso(c / "Datos.TXT"), c / "Datos.TXT");
    // A folder's own name (no file name) is answered as it stands.
    EXPECT_EQ(BuscaSinCaso(c / ""), c / "");
    fs::remove_all(c);
}
