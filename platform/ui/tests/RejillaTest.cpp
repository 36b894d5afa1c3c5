/*
 * Exercises the editable grid through its own calls and through the Qt model, delegate and headers
 * below it, then checks texts, codes, colours and signals. The grid's calls take column before row
 * and count from 1, while the model takes row before column and counts from 0: Celda(4, 1) is
 * index(0, 3). Prepara gives most tests the same five columns, one per kind of editor, so column
 * numbers in the tests refer to its list.
 */
#include "platform/ui/Rejilla.h"

#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>

using plataforma::ColumnaRejilla;
using plataforma::EditorColumna;
using plataforma::Rejilla;

namespace {

// Number, a restraint pick list, a check box, a value list, and a button.
void Prepara(Rejilla& r, int filas) {
    r.FijaColumnas({{"Nudo", EditorColumna::SoloLectura},
                    {"Coacción", EditorColumna::Lista, "", {{0, "Libre"}, {111, "Empotramiento"}, {110, "Articulación"}}},
                    {"Anula", EditorColumna::Casilla},
                    {"Coef.", EditorColumna::ListaValores, R"(-?\d{0,3}([.,]\d{0,2})?)", {{0, "1.35", "Permanente"}}},
                    {"...", EditorColumna::Boton}});
    r.FijaColumnasFijas(1);
    r.FijaFilas(filas);
}

}  // namespace

TEST(Rejilla, LasListasGuardanElCodigoDeLoQueSeEligeOEscribe) {
    Rejilla r;
    Prepara(r, 2);
    r.FijaCeldaCodigo(2, 1, 110);
    EXPECT_EQ(r.Celda(2, 1), "Articulación");
    // A code that no entry has: empty text, the code kept.
    r.FijaCeldaCodigo(2, 2, 7);
    EXPECT_EQ(r.Celda(2, 2), "");
    EXPECT_EQ(r.Codigo(2, 2), 7);

    QSignalSpy editadas(&r, &Rejilla::CeldaEditada), cerradas(&r, &Rejilla::ListaCerrada),
        fin(&r, &Rejilla::FinEdicionCelda);
    r.EditaCelda(2, 1, "Empotramiento");
    EXPECT_EQ(r.Codigo(2, 1), 111);
    r.EditaCelda(2, 1, "Otra cosa");
    EXPECT_EQ(r.Codigo(2, 1), 111) << "un texto que no está en la lista deja el código";
    // The rejected text counts too: both edits raise all three signals, although the second left
    // code 111 in place.
    EXPECT_EQ(editadas.count(), 2);
    EXPECT_EQ(cerradas.count(), 2);
    EXPECT_EQ(fin.count(), 2);

    // A cell's own list wins over the column's.
    r.FijaListaCelda(2, 2, {{5, "Propia"}});
    r.EditaCelda(2, 2, "Propia");
    EXPECT_EQ(r.Codigo(2, 2), 5);
    // The list given to row 2 stays with that cell; row 1 still offers the column's three entries.
    EXPECT_EQ(r.ListaDe(2, 1).size(), 3u);
}

TEST(Rejilla, ElEditorDeListaDaElValorYRespetaElPatron) {
    Rejilla r;
    Prepara(r, 1);
    const QModelIndex i = r.model()->index(0, 3);
    // The test calls the delegate itself, so it owns the editor. Being declared after the grid,
    // the pointer deletes the editor first, and the viewport, its parent, has nothing left to
    // delete.
    std::unique_ptr<QWidget> editor(r.itemDelegate()->createEditor(r.viewport(), {}, i));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    // The entry shows its description; picking it gives the value alone.
    EXPECT_EQ(plataforma::DeQString(combo->itemText(0)), "1.35   Permanente");
    combo->setCurrentIndex(0);
    r.itemDelegate()->setModelData(combo, r.model(), i);
    EXPECT_EQ(r.Celda(4, 1), "1.35");
    // The pattern refuses what cannot become a number.
    QString t = "1x";
    int pos = 0;
    // Invalid, not Intermediate: no further typing could turn "1x" into a match. "-1,5" passes
    // because the sign is optional and a comma serves as well as a point.
    EXPECT_EQ(combo->validator()->validate(t, pos), QValidator::Invalid);
    t = "-1,5";
    EXPECT_EQ(combo->validator()->validate(t, pos), QValidator::Acceptable);
}

TEST(Rejilla, ColumnasFijasCasillasYBotones) {
    Rejilla r;
    Prepara(r, 1);
    auto flags = [&](int c) { return r.model()->flags(r.model()->index(0, c - 1)); };
    EXPECT_FALSE(flags(1) & Qt::ItemIsEditable);
    EXPECT_EQ(r.model()->data(r.model()->index(0, 0), Qt::BackgroundRole).value<QColor>(), r.ColorFijas);
    EXPECT_TRUE(flags(2) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(3) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(flags(5) & Qt::ItemIsEditable);
    r.model()->setData(r.model()->index(0, 2), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(r.Celda(3, 1), "1");
    QSignalSpy botones(&r, &Rejilla::BotonPulsado);
    // Emitting the signal by hand stands in for the mouse click. Model column 4 must be reported
    // as grid column 5.
    emit r.clicked(r.model()->index(0, 4));
    ASSERT_EQ(botones.count(), 1);
    EXPECT_EQ(botones.at(0).at(0).toInt(), 5);
}

TEST(Rejilla, BorrarFilasSubeLoQueTenianLasDeDebajo) {
    Rejilla r;
    Prepara(r, 4);
    for (int f = 1; f <= 4; ++f) r.FijaCelda(1, f, std::to_string(f));
    r.FijaListaCelda(2, 4, {{9, "Cuarta"}});
    r.FijaColorCelda(2, 3, QColor(1, 2, 3));
    // The rows come unsorted and with 2 repeated, yet each is removed once: four rows leave two,
    // and old rows 3 and 4 become 1 and 2.
    r.BorraFilas({2, 1, 2});
    ASSERT_EQ(r.Filas(), 2);
    EXPECT_EQ(r.Celda(1, 1), "3");
    EXPECT_EQ(r.Celda(1, 2), "4");
    // Colours and own lists must move with the text: row 3's colour is now in row 1 and row 4's
    // list in row 2. The last check shows that no colour spread to a row that had none.
    EXPECT_EQ(r.ColorCelda(2, 1), QColor(1, 2, 3));
    EXPECT_EQ(r.ListaDe(2, 2).front().Texto, "Cuarta");
    EXPECT_FALSE(r.ColorCelda(2, 2).isValid());
}

TEST(Rejilla, DejarUnaFilaEditadaTerminaSuEdicion) {
    Rejilla r;
    Prepara(r, 3);
    QSignalSpy finFila(&r, &Rejilla::FinEdicionFila), cambio(&r, &Rejilla::FilaCambiada);
    r.SeleccionaFila(1);
    r.SeleccionaFila(2);
    EXPECT_EQ(finFila.count(), 0) << "sin edición no hay fin de fila";
    r.EditaCelda(2, 2, "Libre");
    // Leaving row 2 after an edit ends that row, so the signal carries 2, the row left, not 3, the
    // row entered.
    r.SeleccionaFila(3);
    ASSERT_EQ(finFila.count(), 1);
    EXPECT_EQ(finFila.at(0).at(0).toInt(), 2);
    EXPECT_EQ(cambio.count(), 3);
    // Refilling the grid raises no row events and keeps the current row.
    r.IniciaActualizacion();
    r.FijaFilas(0);
    r.FijaFilas(3);
    r.FinActualizacion();
    EXPECT_EQ(cambio.count(), 3);
    EXPECT_EQ(r.FilaActual(), 3);
}

TEST(Rejilla, LasFilasArrastradasGuardanSuOrden) {
    Rejilla r;
    Prepara(r, 3);
    r.PermiteMoverFilas(true);
    EXPECT_EQ(r.FilaAlmacenada(1), 1);
    // The header moves the third row to the top on screen only. FilaAlmacenada turns a shown
    // position into the stored row, so positions 1, 2, 3 give 3, 1, 2.
    r.verticalHeader()->moveSection(2, 0);
    EXPECT_EQ(r.FilaAlmacenada(1), 3);
    EXPECT_EQ(r.FilaAlmacenada(2), 1);
    EXPECT_EQ(r.FilaAlmacenada(3), 2);
}

TEST(Rejilla, LaDisposicionVaYVuelveSoloALaMismaRejilla) {
    Rejilla a;
    Prepara(a, 1);
    a.setColumnWidth(1, 211);
    // Moves the fourth column to second place. Widths go by the column's own index and not its
    // place, so column 1 keeps its 211 wherever it is shown.
    a.horizontalHeader()->moveSection(3, 1);
    const std::string bytes = a.GuardaDisposicion();
    Rejilla b;
    Prepara(b, 1);
    ASSERT_TRUE(b.RestauraDisposicion(bytes));
    EXPECT_EQ(b.columnWidth(1), 211);
    EXPECT_EQ(b.horizontalHeader()->visualIndex(3), 1);
    // Another grid's layout, or damaged bytes, change nothing.
    Rejilla otra;
    otra.FijaColumnas({{"A"}, {"B"}});
    // Two columns against the five in the saved layout, so it is refused.
    EXPECT_FALSE(otra.RestauraDisposicion(bytes));
    EXPECT_FALSE(b.RestauraDisposicion(bytes.substr(0, bytes.size() / 2)));
    EXPECT_FALSE(b.RestauraDisposicion("basura"));
    // The width restored earlier is still there, so the failed attempts left no half-applied
    // layout.
    EXPECT_EQ(b.columnWidth(1), 211);
}
