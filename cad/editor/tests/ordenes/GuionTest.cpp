// One small plan drawn and edited with every entity command from an input
// script, saved as a QXF compared with its reference; then REVOCA walks the
// undo snapshots back through the states the commands left.
#include "cad/editor/dialogos/ListBloq.h"
#include "cad/editor/tests/ordenes/Plano.h"

#include <cstdio>
#include <set>


using namespace cad;
using namespace pruebas;

namespace {

// The live entities' kind, layer, block and extents (to 0.001, as a file keeps
// them), sorted: what a state of the drawing is, whatever the order the reader
// stores them in, the way it writes an arc's angles or the handles it renews.
std::string Estado() {
    std::multiset<std::string> entidades;
    for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD& e = *ENTIDADES()[i];
        if (e.Viva != 1) continue;
        PUNTO_PLANO a, b;
        e.LIMITES(a, b);
        char t[160];
        std::snprintf(t, sizeof t, "%d %d %d %.3f %.3f %.3f %.3f\n", e.TIPO(), e.Capa, e.Bloque, a.X, a.Y, b.X, b.Y);
        entidades.insert(t);
    }
    std::string r;
    for (const std::string& t : entidades) r += t;
    return r;
}

// The file with its handles (group 5 and $HANDSEED) blanked: arcs made from
// points take the handle of the core's arc template, which depends on what
// ran before in the process, and the writer renews a repeated one.
std::string SinHandles(const std::string& qxf) {
    std::string r;
    size_t desde = 0;
    bool handle = false;
    while (desde < qxf.size()) {
        size_t fin = qxf.find("\r\n", desde);
        if (fin == std::string::npos) fin = qxf.size();
        const std::string linea = qxf.substr(desde, fin - desde);
        r += handle ? std::string("*") : linea;
        r += "\r\n";
        handle = linea == "  5" || linea == "$HANDSEED";
        desde = fin + 2;
    }
    return r;
}

}  // namespace

TEST(GuionOrdenes, PlanoCompletoQxfYRevoca) {
    Plano a;
    MuestraDialogoOrden() = [](plataforma::Formulario& f) {
        if (auto* b = dynamic_cast<TBloqueF*>(&f)) {
            b->ListBox1->setCurrentRow(0);
            b->ListBox1DblClick();
            return b->Resultado();
        }
        return static_cast<int>(plataforma::mrOk);
    };
    CAPAS().AnadeCapa("MUROS", 1, 1, 1, 1);
    std::vector<std::string> estados;  // the state after each command that changed the drawing
    int ordenes = 0;
    auto Orden = [&](const std::string& palabra, int informa) {
        SCOPED_TRACE(palabra + " (orden " + std::to_string(++ordenes) + ")");
        EXPECT_EQ(a.Ejecuta(palabra), informa);
        if (informa) estados.push_back(Estado());
    };
    DibujoActual().CAPA_ACTUAL = 1;
    a.T({"10,10 ", "50,10 ", "50,40 ", "10,40 ", "10,10 ", "\r"});
    Orden("LINEA", 1);
    DibujoActual().CAPA_ACTUAL = 0;
    a.P(30, 10).P(50, 25).T({"3 "});
    Orden("EMPALME", 1);
    a.T({"30,25 ", "5 "});
    Orden("CIRCULO", 1);
    a.T({"70,25 ", "5 ", "0 ", "180 "});
    Orden("ARCO", 1);
    a.P(30, 30).P(70, 30);
    Orden("DT", 1);
    a.T({"80,60 ", "80,63 ", "6 "});
    Orden("POLIGONO", 1);
    a.T({"20,50 ", "30,50 ", "30,55 ", "\r"});
    Orden("POL", 1);
    a.T({"12,42 ", "16,42 ", "16,46 ", "\r"});
    Orden("SOLIDO", 1);
    a.T({"40,60 ", "50,60 ", "2 "});
    Orden("FLECHA", 1);
    a.T({"90,5 "});
    Orden("PUNTO", 1);
    a.T({"60,50 ", "62,52 ", "64,50 "});
    Orden("C3P", 1);
    a.T({"66,50 ", "68,52 ", "70,50 "});
    Orden("A3P", 1);
    a.T({"12,62 ", "2 ", "0 ", "Planta baja\r"});
    Orden("TEXTO", 1);
    a.T({"12,68 ", "1 ", "0 ", "Cotas\r"});
    Orden("TEXTO", 1);
    a.T({"20,25 ", "45,25 ", "\r"});
    Orden("LINEA", 1);
    // The line through the circle, trimmed right of it.
    a.P(33.5355, 28.5355).T({"\r"}).P(40, 25).T({"\r"});
    Orden("RECORTA", 1);
    a.T({"55,35 ", "60,35 ", "\r"});
    Orden("LINEA", 1);
    a.P(50, 37).T({"\r"}).P(56, 35).T({"\r"});
    Orden("ALARGA", 1);
    a.T({"2 "}).P(30, 10).T({"30,12 "}).T({"\r"});
    Orden("PARALELA", 1);
    a.P(10, 20).T({"4 "});
    Orden("DIVIDE", 1);
    a.P(14, 63).T({"\r", "12,62 ", "10 "});
    Orden("GIRA", 1);
    a.P(16, 44).T({"\r", "12,42 ", "0.5 "});
    Orden("ESCALA", 1);
    a.P(90, 5).T({"\r", "0,0 ", "0,5 "});
    Orden("DESPLAZA", 1);
    a.P(62, 52).T({"\r", "0,0 ", "0,10 "});
    Orden("COPIA", 1);
    a.P(90, 10).T({"\r", "80,10 ", "180 ", "3 "});
    Orden("MATRIZ", 1);
    a.P(90, 10).T({"\r", "0,0 ", "3,3 ", "2 ", "2 "});
    Orden("MATRIZR", 1);
    a.P(68, 52).T({"\r", "75,0 ", "75,10 ", "N "});
    Orden("SIMETRIA", 1);
    a.P(25, 50).T({"\r", "20,45 ", "30,45 ", "25,50 ", "25,52 "});
    Orden("AFIN", 1);
    a.T({"48,38 ", "52,42 ", "0,0 ", "2,0 "});
    Orden("ESTIRA", 1);
    a.P(15, 40).T({"20,40 ", "25,40 "});
    Orden("PARTE", 1);
    a.T({"80,60 ", "hex ", "C ", "76,56 ", "84,64 ", "\r"});
    Orden("BLOQUE", 1);
    a.T({"90,60 ", "\r"});
    Orden("INSERT", 1);
    a.T({"C ", "11,41 ", "17,47 ", "\r"}).P(10, 20);
    Orden("CC", 1);
    ENTIDADES()[17]->Fase = 2;
    a.P(13, 68.5).T({"\r"}).P(14, 63.3);
    Orden("CTEX", 1);
    a.P(13, 68.5).T({"\r"}).P(14, 63.3);
    Orden("CEST", 1);
    a.P(30, 12).T({"\r"}).P(13, 68.5);
    Orden("IGUALAFASE", 1);
    a.P(20, 50).T({"\r"});
    Orden("DESCOMP", 1);
    a.P(60, 20).T({"\r"});
    Orden("BORRA", 1);
    a.P(12, 62).T({"\r"});
    Orden("LIST", 0);
    MuestraDialogoOrden() = [](plataforma::Formulario& f) { return f.MuestraModal(); };

    // The plan as saved, against its reference (LIGNOVA_REGENERA=1 writes it,
    // to be reviewed by hand).
    const fs::path salida = a.carpeta / "plano_ordenes.qxf";
    ASSERT_EQ(SALVA_DIBUJO(salida.string()), 1);
    const fs::path referencia = DatosPrueba("plano_ordenes.qxf");
    if (std::getenv("LIGNOVA_REGENERA")) EscribeBytes(referencia, LeeBytes(salida));
    EXPECT_EQ(SinHandles(LeeBytes(salida)), SinHandles(LeeBytes(referencia)));

    // REVOCA walks back through the states the last ten commands left.
    ASSERT_EQ(QUILLAR().NivelRevoca, 10);
    ASSERT_GE(estados.size(), 10u);
    for (int n = 9; n >= 1; --n) {
        a.Orden("REVOCA");
        ASSERT_EQ(QUILLAR().NivelRevoca, n);
        EXPECT_EQ(Estado(), estados[estados.size() - 1 - static_cast<size_t>(10 - n)]) << "nivel " << n;
    }
    a.Orden("REVOCA");
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
}
