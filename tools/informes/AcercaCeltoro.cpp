/*
 * Reads two values from the system's memory table and shows them in a small modal box beside the
 * program's description. MemoriaKB does the reading and the constructor does the rest once: it
 * asks for the total and the available memory, works out the share in use and builds the labels
 * with it, so the figures are those of the moment the box was opened.
 */
#include "tools/informes/AcercaCeltoro.h"

#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <fstream>
#include <sstream>

long long MemoriaKB(const std::string& campo) {
    std::ifstream f("/proc/meminfo");
    std::string linea;
    // The colon is part of the match, so a field whose name merely begins with the one asked for
    // is passed over.
    while (std::getline(f, linea))
        if (linea.starts_with(campo + ":")) {
            std::istringstream s(linea.substr(campo.size() + 1));
            long long kb = -1;
            s >> kb;
            return kb;
        }
    return -1;
}

TCeltoroAbout::TCeltoroAbout(QWidget* owner) : plataforma::Formulario(owner) {
    setObjectName("CeltoroAbout");
    FijaTitulo("Acerca de ...");
    ProductName = new QLabel(plataforma::AQString("Editor de texto RTF y TXT."), this);
    ProductName->setObjectName("ProductName");
    QFont grande = ProductName->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    ProductName->setFont(grande);
    const long long total = MemoriaKB("MemTotal"), libre = MemoriaKB("MemAvailable");
    PhysMem = new QLabel(plataforma::AQString(total > 0 ? plataforma::FormateaNumeroUsuario("#,###' KB'", total) : "-"), this);
    PhysMem->setObjectName("PhysMem");
    // The memory load: the share of physical memory in use.
    const int carga = total > 0 && libre >= 0 ? static_cast<int>((total - libre) * 100 / total) : 0;
    // With 16000000 kB in all and 12000000 available this shows 25 %; the division drops the
    // remainder. It shows 0 % when either value could not be read.
    FreeRes = new QLabel(QString::number(carga) + " %", this);
    FreeRes->setObjectName("FreeRes");
    OKButton = new plataforma::Boton("OK", this, plataforma::mrOk);
    OKButton->setObjectName("OKButton");
    auto* datos = new QFormLayout;
    datos->addRow(plataforma::AQString("Memoria física:"), PhysMem);
    datos->addRow(plataforma::AQString("Memoria en uso:"), FreeRes);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(ProductName);
    capa->addLayout(datos);
    capa->addWidget(OKButton, 0, Qt::AlignHCenter);
}
