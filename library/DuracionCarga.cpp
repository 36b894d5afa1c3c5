/*
 * Builds a form with two drop-down lists per load case, filled from the caller's records, and
 * copies the selections back into them. A selection's position in its list is the stored value
 * itself, with no translation in between. The constructor reads the table, and the button's Click
 * runs EscribeTabla to write it. The form keeps only the pointer, so the table must outlive it.
 */
#include "library/DuracionCarga.h"

#include "library/PantallaFerrisca.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <string>

namespace ferrisca {

namespace {

// The order is part of the data: a stored 3 means "Media", so inserting or moving an entry changes
// what existing records mean.
const char* const kDuraciones[] = {"Anula", "Permanente", "Larga", "Media", "Corta", "Instantánea"};
// Same rule for `categoria`, from 0 "--" to 13 for temperature; 12 is wind.
const char* const kCategorias[] = {
    "--",
    "Permanente",
    "Categoría A: Sobrecarga de uso en Viviendas",
    "Categoría B: Sobrecarga de uso en Oficinas",
    "Categoría C: Sobrecarga de uso en Locales de Reunión",
    "Categoría D: Sobrecarga de uso en Areas Comerciales",
    "Categoría E: Areas de Almacenamiento",
    "Categoría F: Area de tráfico de vehículos. Peso <= 30 kN.",
    "Categoría G: Area de tráfico de vehículos. 30 kN. < Peso <= 160 kN. ",
    "Categoría H: Cubiertas",
    "Nieve : Altitud >= 1.000 m sobre el nivel del mar",
    "Nieve : Altitud < 1.000 m sobre el nivel del mar",
    "Viento: Cargas en edificación",
    "Temperatura (no incendio) en edificación.",
};

// N comes from the array, so the range check follows the list's length: 6 is off the durations but
// valid among the categories.
template <size_t N> QComboBox* Lista(QWidget* padre, const char* const (&textos)[N], int indice) {
    auto* c = new QComboBox(padre);
    // Filled before selecting: Qt picks the first entry added to an empty list, which the explicit
    // -1 then clears.
    for (const char* t : textos) c->addItem(plataforma::AQString(t));
    // An index off the list shows no selection.
    c->setCurrentIndex(indice >= 0 && indice < static_cast<int>(N) ? indice : -1);
    return c;
}

}  // namespace

TDuracionDeCargaF::TDuracionDeCargaF(RegistroHipotesisFerrisca* tabla, QWidget* propietario)
    : Formulario(propietario), tabla_(tabla) {
    setObjectName("TDuracionDeCargaF");
    FijaTitulo("Duración de las cargas y categoría de éstas");
    auto* rejilla = new QGridLayout;
    // Records count from 1, lists and grid rows from 0: case 9 is tabla_[9] and row 8, so the
    // table needs ten records.
    for (int k = 1; k <= kFilasDuracion; ++k) {
        const RegistroHipotesisFerrisca& r = tabla_[k];
        const size_t i = static_cast<size_t>(k - 1);
        DuracionComboBox[i] = Lista(this, kDuraciones, r.duracion);
        DuracionComboBox[i]->setObjectName(QString("DuracionComboBox%1").arg(k));
        CategoriaComboBox[i] = Lista(this, kCategorias, r.categoria);
        CategoriaComboBox[i]->setObjectName(QString("CategoriaComboBox%1").arg(k));
        rejilla->addWidget(new QLabel(plataforma::AQString("Hipótesis " + std::to_string(k)), this), k - 1, 0);
        rejilla->addWidget(DuracionComboBox[i], k - 1, 1);
        rejilla->addWidget(CategoriaComboBox[i], k - 1, 2);
    }
    AceptarBoton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    AceptarBoton->setObjectName("AceptarBoton");
    AceptarBoton->setDefault(true);
    connect(AceptarBoton, &plataforma::Boton::Click, this, [this] { EscribeTabla(); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(AceptarBoton);
    auto* l = new QVBoxLayout(this);
    // The grid was created without a parent; adding it here hands its ownership to the form's
    // layout.
    l->addLayout(rejilla);
    l->addLayout(botones);
}

// Rewrites both fields of each row, changed or not; record 0 stays untouched.
void TDuracionDeCargaF::EscribeTabla() {
    for (int k = 1; k <= kFilasDuracion; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        RegistroHipotesisFerrisca& r = tabla_[k];
        r.duracion = DuracionComboBox[i]->currentIndex();
        r.categoria = CategoriaComboBox[i]->currentIndex();
    }
}

}  // namespace ferrisca
