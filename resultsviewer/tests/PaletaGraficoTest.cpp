// The chart controls as Qt Designer finds them: the plugin in bin/designer/
// loaded by its path, as Designer loads it.
#include <QtCore/QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(PaletaGrafico, LosGraficosEstanEnLaPaginaGrafico) {
    QPluginLoader cargador(QString::fromUtf8(PALETA_GRAFICO_SO));
    QObject* instancia = cargador.instance();
    ASSERT_NE(instancia, nullptr) << cargador.errorString().toStdString();
    auto* coleccion = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instancia);
    ASSERT_NE(coleccion, nullptr);

    const std::map<std::string, std::string> esperados = {{"TGrafico", "resultsviewer/GrafBase.h"},
                                                          {"TGraficoDurvel", "resultsviewer/graficoDurvel.h"}};
    std::map<std::string, std::string> hallados;
    for (QDesignerCustomWidgetInterface* c : coleccion->customWidgets()) {
        const std::string clase = c->name().toStdString();
        hallados[clase] = c->includeFile().toStdString();
        EXPECT_EQ(c->group().toStdString(), "Grafico") << clase;
        EXPECT_FALSE(c->isContainer()) << clase;
        EXPECT_NE(c->domXml().indexOf("<width>100</width><height>100</height>"), -1) << clase;
        // What a form dropped from the page holds: the chart itself, owned by the form.
        QWidget forma;
        QWidget* grafico = c->createWidget(&forma);
        ASSERT_NE(grafico, nullptr) << clase;
        EXPECT_EQ(grafico->metaObject()->className(), clase);
        EXPECT_EQ(grafico->parentWidget(), &forma);
    }
    EXPECT_EQ(hallados, esperados);
}
