/*
 * Moves a view filter between its stored form and the fields of a window, and runs the dialog that
 * edits it. The three free routines work on a bundle of field pointers, so they serve any window
 * that can supply one. The dialog edits its own copy of the view: it is built with picking already
 * started, the caller passes it nodes one at a time, and their numbers are kept as label text.
 * Only accepting turns fields and labels into filter values; until then the copied filter stays as
 * it came.
 */
#include "viewer/FiltroDinamicoF.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <cctype>
#include <cmath>
#include <utility>

#include "model/Clases.h"
#include "model/Parametros.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"

using plataforma::AQString;

namespace {

std::string DosDecimales(double v) { return plataforma::FormateaNumeroUsuario("0.00", v); }

// A label holds a picked node when it starts with its number ("---" none).
bool TieneNudo(const std::string& texto)
{
    // A minus sign counts only with a digit behind it: "-1" is a node, while "---" and "----" are
    // not. The casts are needed because isdigit is undefined for negative char values, which
    // accented letters can have.
    const std::string t = Recorta(texto);
    return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) ||
                          (t.size() > 1 && t[0] == '-' && std::isdigit(static_cast<unsigned char>(t[1]))));
}

}  // namespace

// Writes the band part of the filter only; the plane nodes are left alone. Centres and half-widths
// are stored for switched-off axes as well.
void BandasAFiltro(const TCamposBandas& c, TFiltroPuntoDeVista& f)
{
    const auto texto = [](const QLineEdit* e) { return plataforma::DeQString(e->text()); };
    // One bit per axis: X and Z checked, Y clear, gives 1 | 4 = 5.
    f.FILTROCOORDENADASXYZ = (c.FX->isChecked() ? 1 : 0) | (c.FY->isChecked() ? 2 : 0) | (c.FZ->isChecked() ? 4 : 0);
    f.PLANOX = TextoAReal(texto(c.X));
    f.DELTAPLANOX = TextoAReal(texto(c.DeltaX));
    f.PLANOY = TextoAReal(texto(c.Y));
    f.DELTAPLANOY = TextoAReal(texto(c.DeltaY));
    f.PLANOZ = TextoAReal(texto(c.Z));
    f.DELTAPLANOZ = TextoAReal(texto(c.DeltaZ));
}

void FiltroABandas(const TFiltroPuntoDeVista& f, const TCamposBandas& c)
{
    c.FX->setChecked(f.FILTROCOORDENADASXYZ & 1);
    c.FY->setChecked(f.FILTROCOORDENADASXYZ & 2);
    c.FZ->setChecked(f.FILTROCOORDENADASXYZ & 4);
    const std::pair<QLineEdit*, float> reales[] = {{c.X, f.PLANOX}, {c.DeltaX, f.DELTAPLANOX}, {c.Y, f.PLANOY},
                                                   {c.DeltaY, f.DELTAPLANOY}, {c.Z, f.PLANOZ}, {c.DeltaZ, f.DELTAPLANOZ}};
    // At most three decimals are shown, so a centre of 1.23456 appears as 1.235, and that is what
    // BandasAFiltro would read back.
    for (const auto& [e, x] : reales) e->setText(AQString(plataforma::FormateaNumeroUsuario("0.###", x)));
}

void BandasDeBarra(const TBarra& barra, const TCamposBandas& c)
{
    // The fields keep their earlier text in this case.
    if (!barra.NudoI || !barra.NudoJ) return;
    const TNudo &a = *barra.NudoI, &b = *barra.NudoJ;
    // A centimetre past each end, so that the bar's own nodes pass the filter.
    const auto banda = [](double u, double v, QLineEdit* centro, QLineEdit* delta) {
        // Rounding to two decimals can shift the centre and shorten the half-width by up to 0.005
        // each, which the extra 0.01 makes up for. Ends at 1 and 4 give 2.50 and 1.51, a band from
        // 0.99 to 4.01, whichever node comes first.
        centro->setText(AQString(DosDecimales((u + v) / 2)));
        delta->setText(AQString(DosDecimales(std::fabs(v - u) * 0.5 + 0.01)));
    };
    banda(a.X, b.X, c.X, c.DeltaX);
    banda(a.Y, b.Y, c.Y, c.DeltaY);
    banda(a.Z, b.Z, c.Z, c.DeltaZ);
}

// The list is positional and must follow the member order of TCamposBandas, where each centre is
// followed by its half-width. The pointers are valid only once the constructor has created the
// fields.
TCamposBandas TFiltroDinamicoFormulario::Bandas() const
{
    return {FXCheckBox, FYCheckBox, FZCheckBox, X1wwDBEdit, DeltaX1wwDBEdit, Y1wwDBEdit, DeltaY1wwDBEdit, Z1wwDBEdit,
            DeltaZ1wwDBEdit};
}

TFiltroDinamicoFormulario::TFiltroDinamicoFormulario(const TPUNTODEVISTA& vista, QWidget* propietario,
                                                     const TBarra* barra)
    : plataforma::Formulario(propietario), PuntoDeVista(vista)
{
    FijaTitulo("Filtro Dinámico");
    auto* l = new QGridLayout(this);

    // Columns X, Y, Z under their switches; centres in the first row, half-widths under "Delta".
    FXCheckBox = new QCheckBox(AQString("X"), this);
    FYCheckBox = new QCheckBox(AQString("Y"), this);
    FZCheckBox = new QCheckBox(AQString("Z"), this);
    const int xyz = PuntoDeVista.Filtro.FILTROCOORDENADASXYZ;
    FXCheckBox->setChecked(xyz & 1);
    FYCheckBox->setChecked(xyz & 2);
    FZCheckBox->setChecked(xyz & 4);
    const auto edit = [this] {
        auto* e = new QLineEdit(this);
        e->setFixedWidth(70);
        return e;
    };
    X1wwDBEdit = edit(), Y1wwDBEdit = edit(), Z1wwDBEdit = edit();
    DeltaX1wwDBEdit = edit(), DeltaY1wwDBEdit = edit(), DeltaZ1wwDBEdit = edit();
    l->addWidget(FXCheckBox, 0, 1);
    l->addWidget(FYCheckBox, 0, 2);
    l->addWidget(FZCheckBox, 0, 3);
    l->addWidget(X1wwDBEdit, 1, 1);
    l->addWidget(Y1wwDBEdit, 1, 2);
    l->addWidget(Z1wwDBEdit, 1, 3);
    l->addWidget(new QLabel(AQString("Delta"), this), 2, 0);
    l->addWidget(DeltaX1wwDBEdit, 2, 1);
    l->addWidget(DeltaY1wwDBEdit, 2, 2);
    l->addWidget(DeltaZ1wwDBEdit, 2, 3);

    auto* plano = new QGroupBox(AQString("Plano definido por 3 nudos"), this);
    auto* p = new QGridLayout(plano);
    Nudo1Label = new QLabel(AQString("---"), plano);
    Nudo2Label = new QLabel(AQString("----"), plano);
    Nudo3Label = new QLabel(AQString("---"), plano);
    const char* textos[] = {"Nudo 1:", "Nudo 2:", "Nudo 3:"};
    QLabel* etiquetas[] = {Nudo1Label, Nudo2Label, Nudo3Label};
    for (int i = 0; i < 3; ++i) {
        p->addWidget(new QLabel(AQString(textos[i]), plano), i, 0);
        p->addWidget(etiquetas[i], i, 1);
    }
    SelButton = new plataforma::Boton("Sel.", plano);
    SelButton->hide();
    connect(SelButton, &plataforma::Boton::Click, this, [this] { SelButtonClick(); });
    p->addWidget(SelButton, 0, 2);
    p->setColumnStretch(3, 1);
    l->addWidget(plano, 3, 0, 1, 4);

    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    CancelarButton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    connect(AceptarButton, &plataforma::Boton::Click, this, [this] { AceptarButtonClick(); });
    l->addWidget(AceptarButton, 4, 1);
    l->addWidget(CancelarButton, 4, 2);
    setSizeGripEnabled(false);

    // Has to wait until all the fields exist, since Bandas() hands out their pointers.
    if (barra) BandasDeBarra(*barra, Bandas());
    // Picking starts at once: the first node passed to AsignaNudo goes to the first label.
    SelButtonClick();
}

std::string TFiltroDinamicoFormulario::Texto(const QLineEdit* e) { return plataforma::DeQString(e->text()); }
std::string TFiltroDinamicoFormulario::Texto(const QLabel* l) { return plataforma::DeQString(l->text()); }

// Called for each node picked. The counter runs -1, 0, 1, 2, 0, so a fourth pick replaces the
// first node and a fifth the second. A null node does not use up a turn. Seleccionando is not
// checked here; that is up to the caller.
void TFiltroDinamicoFormulario::AsignaNudo(const TNudo* nudo)
{
    if (!nudo) return;
    ContadorNudos = ContadorNudos >= 2 ? 0 : ContadorNudos + 1;
    QLabel* etiquetas[] = {Nudo1Label, Nudo2Label, Nudo3Label};
    // The counter is also the index into the labels, so it must be within 0 to 2 here; the step
    // above sees to that.
    etiquetas[ContadorNudos]->setText(QString::number(nudo->NUMERO));
}

// Restarts the turn at the first node. The labels keep their old numbers until new picks overwrite
// them, so an old plane still counts on accepting.
void TFiltroDinamicoFormulario::SelButtonClick()
{
    Seleccionando = true;
    ContadorNudos = -1;
}

void TFiltroDinamicoFormulario::AceptarButtonClick()
{
    TFiltroPuntoDeVista& f = PuntoDeVista.Filtro;
    BandasAFiltro(Bandas(), f);
    const std::string n1 = Texto(Nudo1Label), n2 = Texto(Nudo2Label), n3 = Texto(Nudo3Label);
    // The numbers are stored whatever the labels hold; FILTRONUDOS tells whether they form a
    // plane. Picks 4, 7 and 4 leave it false.
    f.FILTRONUDO1 = TextoAEntero(n1);
    f.FILTRONUDO2 = TextoAEntero(n2);
    f.FILTRONUDO3 = TextoAEntero(n3);
    // Node numbers start at 0, so an unpicked "---" (read as 0) must not
    // stand for node 0: the plane needs three picked, distinct nodes.
    f.FILTRONUDOS = TieneNudo(n1) && TieneNudo(n2) && TieneNudo(n3) && f.FILTRONUDO1 != f.FILTRONUDO2 &&
                    f.FILTRONUDO1 != f.FILTRONUDO3 && f.FILTRONUDO2 != f.FILTRONUDO3;
    // Set last, when the filter is complete, because the result tells the caller that the copy can
    // be adopted.
    FijaResultadoModal(plataforma::mrOk);
}

void TFiltroDinamicoFormulario::MuestraJuntoA(int x, int y)
{
    // Changing a window flag hides a visible window in Qt, so show() has to come after it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Takes effect when the window is shown, so it is set before; the window in use keeps the
    // keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // The viewer must go on receiving clicks while the dialog is open, or no node could be picked.
    setModal(false);
    move(x + 10, y + 10);
    show();
}
