#pragma once

#include <QPointer>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace kovena {

/** A failure of a screen: its kind, its message and where it happened. */
struct ScreenFailure {
    QString kind;
    QString message;
    QStringList trace; // innermost first

    /** Kind, ": ", message, then at most five lines of the trace, each on its own line. */
    [[nodiscard]] QString report() const;
    /** Everything, for the diagnostic output. */
    [[nodiscard]] QString fullText() const;

    [[nodiscard]] static ScreenFailure fromQmlErrors(const QList<QQmlError> &errors);
};

/**
 * Builds one screen from its QML file inside itself, hands it the inputs it declares, and keeps
 * watching it: a file that does not load, a required input that is missing, a script error while
 * it is built, and any error the engine reports later from one of the screen's objects (its
 * bindings, its delegates, the shared components inside it) replace the screen by the failure
 * that the view around it (ScreenErrorBoundary) shows. Errors raised while an input event is
 * delivered belong to the screen's own event handling and leave it in place.
 */
class ScreenLoader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    /** Offered to the screen; it receives those it declares as properties. */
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

Q_SIGNALS:
    void sourceChanged();
    void inputsChanged();
    void screenChanged();
    void failureChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void dropScreen();
    void engineWarnings(const QList<QQmlError> &warnings);
    [[nodiscard]] bool belongsToScreen(const QObject *object) const;
    void fail(ScreenFailure failure);
    void watchInput(QQuickWindow *window);
    [[nodiscard]] QStringList elementTrace() const;

    QUrl m_source;
    QVariantMap m_inputs;
    QPointer<QQuickItem> m_screen;
    QPointer<QQmlContext> m_context;
    QPointer<QQuickWindow> m_window;
    std::optional<ScreenFailure> m_failure;
    bool m_building = false;
    QList<QQmlError> m_buildErrors;
    bool m_deliveringInput = false;
};

} // namespace kovena
