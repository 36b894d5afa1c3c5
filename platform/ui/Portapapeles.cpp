/*
 * Moves pictures and text between the program and the system clipboard, converting plain text on
 * the way; without a clipboard the writers do nothing and the reader returns none.
 */
#include "platform/ui/Portapapeles.h"

#include "platform/ui/Texto.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace plataforma {

void PonImagenPortapapeles(const QImage& imagen)
{
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(imagen);
}

void PonTextoPortapapeles(const std::string& texto)
{
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(AQString(texto));
}

void PonSvgPortapapeles(const std::string& documento)
{
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return;
    auto* datos = new QMimeData;
    // QByteArray copies the bytes, so documento need not outlive the call.
    datos->setData("image/svg+xml", QByteArray(documento.data(), static_cast<qsizetype>(documento.size())));
    // The clipboard takes ownership of datos, so it is not deleted here.
    c->setMimeData(datos);
}

std::optional<std::string> TextoPortapapeles()
{
    QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* m = c ? c->mimeData() : nullptr;
    if (!m || !m->hasText()) return std::nullopt;
    return DeQString(m->text());
}

}  // namespace plataforma
