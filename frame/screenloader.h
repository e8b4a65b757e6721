#pragma once

#include <QPointer>
#include <QQmlError>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <exception>

namespace kovena {

/** A failure caught while a screen was built: its kind, its message and where it happened. */
struct ScreenFailure {
    QString kind;
    QString message;
    QStringList trace; // innermost first

    /** Kind, ": ", message, then at most five lines of the trace, each on its own line. */
    [[nodiscard]] QString report() const;
    /** Everything, for the diagnostic output. */
    [[nodiscard]] QString fullText() const;

    [[nodiscard]] static ScreenFailure fromQmlErrors(const QList<QQmlError> &errors);
    [[nodiscard]] static ScreenFailure fromException(const std::exception &error);
};

/**
 * Builds one screen from its QML file inside itself and catches what goes wrong while it is
 * built: a file that does not load, a script error or a binding that throws during creation, a
 * C++ exception out of a controller. The caught failure replaces the screen; the view around it
 * (ScreenErrorBoundary) shows the card.
 */
class ScreenLoader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QVariantMap inputs READ inputs WRITE setInputs NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool failed READ hasFailure NOTIFY failureChanged)
    Q_PROPERTY(QString report READ report NOTIFY failureChanged)

public:
    explicit ScreenLoader(QQuickItem *parent = nullptr);
    ~ScreenLoader() override;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] QVariantMap inputs() const { return m_inputs; }
    void setInputs(const QVariantMap &inputs);
    [[nodiscard]] QQuickItem *screen() const { return m_screen; }
    [[nodiscard]] bool hasFailure() const { return m_failure.has_value(); }
    [[nodiscard]] QString report() const { return m_failure ? m_failure->report() : QString(); }

    /** Drops the held failure and builds the screen afresh. */
    Q_INVOKABLE void retry();
    /** Puts the failure report on the clipboard; a clipboard that refuses is ignored. */
    Q_INVOKABLE void copyReport() const;

    /**
     * Lets a controller built as part of a screen report a failure it caught itself: an exception
     * must never travel through the QML engine. Outside a build it is only logged.
     */
    static void reportBuildFailure(const QObject *origin, const std::exception &error);

    /** Runs a controller's building step; an exception it throws becomes the screen's failure. */
    template<typename Step>
    static void guard(const QObject *origin, Step &&step)
    {
        try {
            step();
        } catch (const std::exception &error) {
            reportBuildFailure(origin, error);
        }
    }

Q_SIGNALS:
    void sourceChanged();
    void inputsChanged();
    void screenChanged();
    void failureChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void build();
    void dropScreen();
    void watchFirstFrame();
    void stopWatching();
    void fail(ScreenFailure failure);
    [[nodiscard]] QStringList elementTrace(const QUrl &screenUrl) const;

    QUrl m_source;
    QVariantMap m_inputs;
    QPointer<QQuickItem> m_screen;
    QPointer<QObject> m_watch;
    std::optional<ScreenFailure> m_failure;
    std::optional<ScreenFailure> m_reported; // filled by reportBuildFailure during a build
};

} // namespace kovena
