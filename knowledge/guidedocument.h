#pragma once

#include <QBuffer>
#include <QObject>
#include <QPdfDocument>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QString>

namespace kovena {

/**
 * The sales guide, opened from the resource table in memory (nothing is written to disk).
 * It opens when its QML declaration completes, so a screen that is built afresh opens it afresh.
 */
class GuideDocument : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /** Resource path of the document. */
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY statusChanged)
    /** The widest page, in points. */
    Q_PROPERTY(QSizeF largestPage READ largestPage NOTIFY statusChanged)
    /** Accessible title of the viewer. */
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString failureTitle READ failureTitle CONSTANT)
    /** Why the document could not be read; empty unless the status is Failed. */
    Q_PROPERTY(QString failureText READ failureText NOTIFY statusChanged)

public:
    enum class Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    explicit GuideDocument(QObject *parent = nullptr);
    ~GuideDocument() override;

    void classBegin() override { }
    void componentComplete() override;

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QSizeF largestPage() const;
    [[nodiscard]] static QString title();
    [[nodiscard]] static QString failureTitle();
    [[nodiscard]] QString failureText() const { return m_failure; }

    /** Size of @p page in points; empty for a page that does not exist. */
    [[nodiscard]] Q_INVOKABLE QSizeF pageSize(int page) const;
    /** The text of @p page, for assistive technology. */
    [[nodiscard]] Q_INVOKABLE QString pageText(int page);

    /** Opens the document at source from the built-in resource table. */
    void open();
    /** Opens @p bytes as the document. */
    void openBytes(const QByteArray &bytes);

    /** The open document, for rendering and search. */
    [[nodiscard]] QPdfDocument *pdf() { return &m_pdf; }

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    /** The document is about to go; users of pdf() must let go of it. */
    void closing();

private:
    void fail(const char *why);

    QString m_source;
    Status m_status = Status::Loading;
    QString m_failure;
    bool m_complete = false;
    // The document reads from the buffer page by page, so it outlives every page read.
    QBuffer m_buffer;
    QPdfDocument m_pdf;
};

} // namespace kovena
