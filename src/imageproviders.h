#pragma once

#include <QQuickImageProvider>

namespace kovena {

class ResourceTable;

/** Serves "image://res/<path>": pictures of the resource table, decoded off the GUI thread. */
class ResourceImageProvider : public QQuickImageProvider
{
public:
    static constexpr char id[] = "res";
    explicit ResourceImageProvider(const ResourceTable &table);
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    const ResourceTable &m_table;
};

/**
 * Serves "image://icon/<LucideName>/<colour>": a Lucide icon drawn from its SVG at the requested
 * size in one colour (colour as hexadecimal RRGGBB or AARRGGBB), so it stays crisp at any size.
 */
class IconImageProvider : public QQuickImageProvider
{
public:
    static constexpr char id[] = "icon";
    explicit IconImageProvider(const ResourceTable &table);
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** "MessageSquareQuote" → "/icons/message-square-quote.svg". */
    [[nodiscard]] static QString iconPath(const QString &lucideName);

private:
    const ResourceTable &m_table;
};

} // namespace kovena
