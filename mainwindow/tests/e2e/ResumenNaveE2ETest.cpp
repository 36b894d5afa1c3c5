// The generated halls of the typology generator, 20 × 40 m, frames every 5 m,
// eaves 6 m, roof at 10° (17.63 %), 900 m: made from the generator window,
// given the code loads from "Generar cargas de norma", calculated by
// "Calcular", and what the window says read against the listing the engine
// wrote: the end-of-run line, the stress colours, the steel check's lines and
// the deflection drawing.
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/ComboValores.h"
#include "generators/formularios/DatosNave2CTEFormulario.h"
#include "generators/formularios/Tipologiagenerador.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FicherosEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "mainwindow/tests/e2e/InstalacionPrueba.h"
#include "mainwindow/tests/e2e/ListadoNave.h"
#include "model/Estructura.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

// The hall of the task, in the material given, calculated from the window:
// its listing (.rtd, plain text) and the window's end-of-run line.
struct NaveCalculada {
    std::string listado, nota;
    fs::path fichero;
};

NaveCalculada CalculaNave(const InstalacionPrueba& instalacion, const char* material, const char* nombre) {
    NaveCalculada r;
    Guion g;
    TFerriscaPrincipalFormulario w;
    w.MuestraFormulario = [&](plataforma::Formulario& f) {
        auto& t = dynamic_cast<TGeneradorTipologias&>(f);
        t.PageControl->setCurrentIndex(TGeneradorTipologias::pPorticos);
        t.MaterialPorticoComboBox->setCurrentText(plataforma::AQString(material));
        t.PorticosGrid->FijaCelda(2, 1, "20");
        t.PorticosGrid->FijaCelda(2, 2, "6");
        t.PorticosGrid->FijaCelda(2, 3, "17.63");
        t.Genera();
        return static_cast<int>(plataforma::mrOk);
    };
    w.Accion("GeneradorTipologiasAction")->trigger();
    w.MuestraFormulario = [&](plataforma::Formulario& f) {
        if (auto* c = dynamic_cast<TAccionesClimaticasFormulario*>(&f)) {
            c->LuzTransversalEdit->setText("20");
            c->LuzLongitudinalEdit->setText("40");
            c->AlturaParedEdit->setText("6");
            c->AlturaCumbreraEdit->setText("7.763");
            c->PendienteFaldonEdit->setText("17.63");
            c->AltitudNieveEdit->setText("900");
            c->NumeroVanoswwDBComboBox->setCurrentIndex(7);  // 8 bays of 5 m
            // The purlins, weighed on the permanent load: glulam on a timber hall, IPE of S275 on a steel one.
            const bool madera = std::string(material).find("GL24h") != std::string::npos;
            c->TipoSeccionwwDBComboBox->FijaValor(madera ? "27" : "12");
            c->MaterialwwDBComboBox->FijaValor(madera ? "24" : "6");
            c->AceptarButton->click();
            return c->Resultado();
        }
        if (auto* n = dynamic_cast<TDatosNave2CTEFormulario*>(&f)) {
            n->AceptarBoton->click();
            return n->Resultado();
        }
        ADD_FAILURE() << "formulario inesperado";
        return static_cast<int>(plataforma::mrCancel);
    };
    w.ActualizaAcciones();
    w.Accion("CargasNormaAction")->trigger();
    w.EstructuraARejillas();
    r.fichero = instalacion.usuario / (std::string(nombre) + ".kse");
    plataforma::DialogoFichero::Responde({r.fichero.string()});
    w.Accion("GuardarComoAction")->trigger();
    w.CalcularActionExecute();
    if (!w.NotaCalculo) {
        ADD_FAILURE() << g.Todo();
        return r;
    }
    r.nota = plataforma::DeQString(w.NotaCalculo->text());
    r.listado = pruebas::LeeBytes(fs::path(r.fichero).replace_extension(".rtd"));
    return r;
}

// GL24h with its rafters held by the purlins: whatever the listing finds
// (failing bars or none), the window's line says the same, and the stress
// colours of each bar reach its listed index, not more.
TEST(ResumenNave, LaNaveDeMaderaDiceLoQueDiceSuListado) {
    const InstalacionPrueba instalacion("usuario", "nave_gl24h");
    const NaveCalculada n = CalculaNave(instalacion, "Madera laminada GL24h", "nave_gl24h");
    ASSERT_FALSE(n.listado.empty()) << n.nota;
    const std::map<int, double> indices = IndicesMadera(n.listado);
    ASSERT_EQ(indices.size(), 4u) << n.listado;
    const auto mayor = std::max_element(indices.begin(), indices.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    const int fallan = FueraDeNorma(n.listado);
    // A bar fails where its index passes 1, and only there.
    EXPECT_EQ(fallan > 0, mayor->second > 1) << n.listado;
    // In whole per cent, a failing index rounded up: never 100 % or less.
    const MayorListado listado = MayorDelListado(n.listado, true);
    EXPECT_EQ(listado.barra, mayor->first);
    EXPECT_EQ(listado.porcentaje, static_cast<long long>(mayor->second > 1 ? std::ceil(100 * mayor->second - 1e-6)
                                                                           : std::floor(100 * mayor->second + 1e-6)));
    const std::string esperado = NotaDelListado(n.listado, true);
    EXPECT_EQ(n.nota, esperado) << n.listado.substr(n.listado.find("COMPROBACION DE BARRAS"));

    // The colours: each bar's largest station ratio is its listed index. The stations keep the ratio
    // itself, the listing three decimals of it: cut at or below 1, rounded up above 1 (a column at
    // 1.0442 lists 1.045), so the ratio lies within the thousandth the listed figure stands for.
    TRizivOZU visor;
    visor.AsignaNombreFichero(n.fichero.string());
    for (const auto& [barra, indice] : indices) {
        const TBarra* b = visor.Estructura()->BarraPorNumero(barra);
        ASSERT_NE(b, nullptr);
        const auto v = TRizivOZU::IndicesTension(*b);
        const double mayorEstacion = *std::max_element(v.begin(), v.end());
        SCOPED_TRACE("barra " + std::to_string(barra));
        EXPECT_EQ(mayorEstacion > 1, indice > 1);
        if (indice > 1) {
            EXPECT_GT(mayorEstacion, indice - 1e-3 + 1e-6);
            EXPECT_LE(mayorEstacion, indice + 1e-6);
        } else {
            EXPECT_GE(mayorEstacion, indice - 1e-6);
            EXPECT_LT(mayorEstacion, indice + 1e-3 - 1e-6);
        }
    }
}

// "Flecha total c. casi permanente" draws the quasi-permanent combination the
// listing checks, not the factored one: in GL24h, service class 1, the apex
// goes down by (1 + kdef)·δG = 1.6 δG (kdef = 0.6, EN 1995-1-1 Table 3.2; ψ2 = 0
// for the roof's maintenance, the snow below 1000 m and the wind), δG the
// listing's displacement of the apex under load case 1 (the permanent loads).
TEST(ResumenNave, LaFlechaCasiPermanenteEsLaQueSeDibuja) {
    const InstalacionPrueba instalacion("usuario", "flecha_gl24h");
    const NaveCalculada n = CalculaNave(instalacion, "Madera laminada GL24h", "flecha_gl24h");
    ASSERT_FALSE(n.listado.empty()) << n.nota;
    // "DESPLAZAMIENTOS DE NUDOS" of load case 1: the apex is node 3, the second on its line.
    const std::vector<std::string> lineas = Lineas(n.listado);
    const auto capitulo = std::find_if(lineas.begin(), lineas.end(), [](const std::string& l) {
        return l.find("DESPLAZAMIENTOS DE NUDOS.") != std::string::npos;
    });
    ASSERT_NE(capitulo, lineas.end());
    double dG = 0;
    const std::regex fila(R"(^\s+2\s+\S+\s+\S+\s+\S+\s+3\s+\S+\s+(-?\d*\.\d+)\s)");
    for (auto l = capitulo; l != lineas.end(); ++l) {
        std::smatch m;
        if (std::regex_search(*l, m, fila)) {
            dG = RealListado(m[1]) / 100;  // cm to m
            break;
        }
    }
    ASSERT_LT(dG, -0.001) << "el cumbrero baja bajo el peso propio";

    TRizivOZU visor;
    visor.AsignaNombreFichero(n.fichero.string());
    const TNudo* cumbrera = visor.Estructura()->NudoPorNumero(3);
    ASSERT_NE(cumbrera, nullptr);
    for (int combinacion = 1; combinacion <= visor.Estructura()->TotalCombinaciones(); ++combinacion) {
        const TPunto* d = cumbrera->DaDesplazamiento(combinacion, 0);
        ASSERT_NE(d, nullptr) << combinacion;
        // The listing's 0.001 cm of δG, times 1.6.
        EXPECT_NEAR(d->Y, 1.6 * dG, 2e-5) << "combinación " << combinacion;
    }
}

// S-275 with the generator's first sizes (IPN 80 columns, IPE 80 rafters):
// every bar far out of code. The rafter's resistance line divides by the
// IPE 80's own plastic modulus, 23.2 cm³ of the section table (class 1 by
// EN 1993-1-1 Table 5.2), with the bending–shear reduction where it names one; each
// bar's Aprovechamiento is the largest ratio of its lines; the window's line
// names the listing's count and its largest Aprovechamiento, after the
// warning that the first-order analysis does not stand (αcr far below 10).
TEST(ResumenNave, LaNaveDeAceroConSusPrimerosPerfiles) {
    const InstalacionPrueba instalacion("usuario", "nave_s275");
    const NaveCalculada n = CalculaNave(instalacion, "Acero S-275", "nave_s275");
    ASSERT_FALSE(n.listado.empty()) << n.nota;
    const std::vector<std::string> lineas = Lineas(n.listado);
    std::map<int, long long> aprovechamiento;
    std::map<int, double> mayorLinea;
    int barra = -1;
    double fy = 0;
    const std::regex cabecera(R"(Barra=(\d+) .* fy=(\d+) kp/cm2)"), sigma(R"(\xE5 = .* =\s*(\d+) kp/cm2)"),
        uso(R"(Aprovechamiento : (\d+)%)"), resistencia(R"(\xE5 = 1\.05x\(\d+/[\d.]+ \+ \d+/(?:\((\d+)(?:x|-)(0\.\d+)(?:x\d+)?\)|(\d+))\) =)");
    int modulos = 0;
    for (const std::string& l : lineas) {
        std::smatch m;
        if (std::regex_search(l, m, cabecera)) {
            barra = std::stoi(m[1]);
            fy = RealListado(m[2]);
        } else if (barra >= 0 && std::regex_search(l, m, uso)) {
            aprovechamiento[barra] = std::stoll(m[1]);
        } else if (barra >= 0 && std::regex_search(l, m, sigma)) {
            mayorLinea[barra] = std::max(mayorLinea[barra], RealListado(m[1]) / fy);
            std::smatch w;
            if ((barra == 2 || barra == 3) && std::regex_search(l, w, resistencia)) {
                ++modulos;
                EXPECT_EQ(w[1].matched ? w[1].str() : w[3].str(), "23") << l;
                if (w[2].matched) EXPECT_GT(RealListado(w[2]), 0) << l;
            }
        }
    }
    ASSERT_EQ(aprovechamiento.size(), 4u) << n.listado;
    // W, W·(1 − ρ), or a plastic section's W − ρ·Aw²/(4tw) where the shear reduces it:
    // only its shear area loses strength, so the governing station may carry none.
    EXPECT_EQ(modulos, 2) << "las jácenas de IPE 80 con su módulo";
    // Cut to whole per cent, or rounded up above 1: a failing bar never reads 100 % or less.
    for (const auto& [b, a] : aprovechamiento)
        EXPECT_EQ(a, static_cast<long long>(mayorLinea[b] > 1 ? std::ceil(100 * mayorLinea[b] - 1e-6)
                                                              : std::trunc(100 * mayorLinea[b])))
            << "barra " << b;
    const auto mayor = std::max_element(aprovechamiento.begin(), aprovechamiento.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    const MayorListado listado = MayorDelListado(n.listado, false);
    EXPECT_EQ(listado.barra, mayor->first);
    EXPECT_EQ(listado.porcentaje, mayor->second);
    EXPECT_EQ(FueraDeNorma(n.listado), 4) << n.listado;
    // Columns of IPN 80 sway at far below 10 times the design loads: that warning comes first.
    const size_t aviso = n.nota.find("Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 (");
    ASSERT_NE(aviso, std::string::npos) << n.nota;
    const size_t fin = n.nota.find("traslacional. ", aviso);
    ASSERT_NE(fin, std::string::npos) << n.nota;
    EXPECT_EQ(n.nota.substr(0, aviso) + n.nota.substr(fin + 14), NotaDelListado(n.listado, false));
}

}  // namespace
