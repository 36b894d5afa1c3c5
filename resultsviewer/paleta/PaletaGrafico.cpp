// The chart controls in Qt Designer's widget box, on the page "Grafico", so
// that a form designed there can hold them like any widget.
#include "resultsviewer/GrafBase.h"
#include "resultsviewer/graficoDurvel.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

// Describes one chart class to Designer. Grafico is the class really created and needs a
// constructor that takes the parent widget; clase and cabecera are plain text that the compiler
// does not check against it, so the three must be kept in step.
template <class Grafico>
class ComponenteGrafico : public QDesignerCustomWidgetInterface {
public:
    ComponenteGrafico(const char* clase, const char* cabecera) : clase(clase), cabecera(cabecera) {}

    QString name() const override { return QString::fromLatin1(clase); }
    QString group() const override { return QStringLiteral("Grafico"); }
    QString includeFile() const override { return QString::fromLatin1(cabecera); }
    QString toolTip() const override { return {}; }
    QString whatsThis() const override { return {}; }
    QIcon icon() const override { return {}; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* padre) override { return new Grafico(padre); }
    // Dropped on a form at the size a chart is made with, 100 by 100 pixels.
    QString domXml() const override {
        // The object's name is the class name without its first letter: "TGrafico" gives a widget
        // called "Grafico". The class attribute has to equal name().
        return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\"><property name=\"geometry\">"
                              "<rect><x>0</x><y>0</y><width>100</width><height>100</height></rect>"
                              "</property></widget></ui>")
            .arg(name(), name().mid(1));
    }

private:
    // Only the pointers are kept, so the texts must outlive this object; the string literals
    // passed below do.
    const char* clase;
    const char* cabecera;
};

}  // namespace

// The plugin's root object: the loader creates it, casts it to the collection interface, which
// Q_INTERFACES makes possible, and asks customWidgets for the descriptions. A further chart needs
// its own append in the constructor.
class TPaletaGrafico : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetCollectionInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TPaletaGrafico(QObject* padre = nullptr) : QObject(padre) {
        componentes.append(new ComponenteGrafico<TGrafico>("TGrafico", "resultsviewer/GrafBase.h"));
        componentes.append(new ComponenteGrafico<TGraficoDurvel>("TGraficoDurvel", "resultsviewer/graficoDurvel.h"));
    }
    // The descriptions have no QObject parent to delete them, so the collection does; the list
    // customWidgets returns shares these pointers, which end here.
    ~TPaletaGrafico() override { qDeleteAll(componentes); }

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return componentes; }

private:
    QList<QDesignerCustomWidgetInterface*> componentes;
};

#include "PaletaGrafico.moc"
