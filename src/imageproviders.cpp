/*
 * Turns resource-table entries into images for QML. Both providers look up bytes by a path derived
 * from the id and return a null image when the entry is missing or unreadable. Pictures are
 * decoded and then scaled, while icons are rendered from SVG straight at the target size and
 * tinted afterwards.
 */
#include "imageproviders.h"

#include "resourcetable.h"

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>

namespace kovena {

ResourceImageProvider::ResourceImageProvider(const ResourceTable &table)
    : QQuickImageProvider(QQuickImageProvider::Image, QQuickImageProvider::ForceAsynchronousImageLoading)
    , m_table(table)
{
}

QImage ResourceImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id arrives without the leading slash that table paths carry.
    const auto bytes = m_table.read(QLatin1Char('/') + id);
    if (!bytes)
        return {};
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return {};
    // Reports the picture's own size, before any scaling.
    if (size)
        *size = image.size();
    // The request is a box to fit: a 400×200 picture asked for at 100×100 comes back as 100×50. A
    // zero width or height leaves it unscaled.
    if (requestedSize.isValid() && !requestedSize.isEmpty() && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

IconImageProvider::IconImageProvider(const ResourceTable &table)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_table(table)
{
}

QString IconImageProvider::iconPath(const QString &lucideName)
{
    QString kebab;
    for (qsizetype i = 0; i < lucideName.size(); ++i) {
        const QChar c = lucideName.at(i);
        // Only capitals start a new word, so digits stay attached: "Trash2" gives "trash2". The
        // first letter gets no hyphen.
        if (c.isUpper() && i > 0)
            kebab.append(QLatin1Char('-'));
        kebab.append(c.toLower());
    }
    return QStringLiteral("/icons/") + kebab + QStringLiteral(".svg");
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    // "Star/ff8800" splits into the name "Star" and the colour "#ff8800". An id without a slash,
    // or with an unreadable colour, is drawn in black.
    QColor colour = slash < 0 ? QColor(Qt::black) : QColor(QLatin1Char('#') + id.mid(slash + 1));
    if (!colour.isValid())
        colour = Qt::black;
    const auto svg = m_table.read(iconPath(name));
    if (!svg)
        return {};
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid())
        return {};
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : renderer.defaultSize();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // The strokes use currentColor (black here); paint the wanted colour through their shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps the alpha already drawn: an edge pixel covered by half gets the colour at
        // half strength, and empty pixels stay transparent.
        painter.fillRect(image.rect(), colour);
    }
    if (size)
        *size = target;
    return image;
}

} // namespace kovena
