#include "mainwindow/ResaltaAlPasar.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>

namespace {

class Resaltador final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        auto* c = qobject_cast<QAbstractButton*>(objeto);
        if (c && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
            const bool dentro = e->type() == QEvent::Enter;
            QFont f = c->font();
            f.setUnderline(dentro);
            c->setFont(f);
            // Leaving clears the sheet: the palette's window text comes back.
            c->setStyleSheet(dentro ? "color: blue" : "");
        }
        return false;
    }
};

}  // namespace

void ResaltaAlPasar(QAbstractButton* casilla) {
    // Owned by the box: it goes with it.
    casilla->installEventFilter(new Resaltador(casilla));
}
