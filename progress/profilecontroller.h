#pragma once

#include "progressmodels.h"
#include "sessionfigures.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace kovena {

/** The profile screen's figures and texts, derived from the session record it is handed. */
class ProfileController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kovena::SessionInfo session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY sessionChanged)
    Q_PROPERTY(QString company READ company NOTIFY sessionChanged)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY sessionChanged)
    Q_PROPERTY(double used READ used NOTIFY sessionChanged)
    Q_PROPERTY(double limit READ limit NOTIFY sessionChanged)
    Q_PROPERTY(int percent READ percent NOTIFY sessionChanged)
    Q_PROPERTY(int segments READ segments NOTIFY sessionChanged)
    Q_PROPERTY(int filled READ filled NOTIFY sessionChanged)
    Q_PROPERTY(QList<bool> litSegments READ litSegments NOTIFY sessionChanged)
    Q_PROPERTY(QString usedText READ usedText NOTIFY sessionChanged)
    Q_PROPERTY(QString limitText READ limitText NOTIFY sessionChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY sessionChanged)
    Q_PROPERTY(QString tip READ tip CONSTANT)

public:
    explicit ProfileController(QObject *parent = nullptr);

    [[nodiscard]] SessionInfo session() const { return m_session; }
    void setSession(const SessionInfo &session);

    /** "Привет, {name}", or the neutral title when there is no name. */
    [[nodiscard]] QString greeting() const;
    /** The company line; empty when there is none, and then the line is not shown. */
    [[nodiscard]] QString company() const { return m_fields.company; }
    [[nodiscard]] bool hasCompany() const { return !m_fields.company.isEmpty(); }
    [[nodiscard]] double used() const { return m_figures.used; }
    [[nodiscard]] double limit() const { return m_figures.limit; }
    [[nodiscard]] int percent() const { return m_figures.percent; }
    [[nodiscard]] int segments() const { return m_figures.segments; }
    [[nodiscard]] int filled() const { return m_figures.filled; }
    /** The segment bar from the left: lit or not, one entry a segment. */
    [[nodiscard]] QList<bool> litSegments() const;
    [[nodiscard]] QString usedText() const { return figureText(m_figures.used); }
    /** The quota after the figure: the limit, or "∞" when there is none. */
    [[nodiscard]] QString limitText() const;
    [[nodiscard]] QString percentText() const;
    /** The tip of the day as one text, as assistive technology reads it. */
    [[nodiscard]] static QString tip();
    /** The tip as styled text: its middle phrase in @p marked, the rest in the text's own colour. */
    [[nodiscard]] Q_INVOKABLE static QString styledTip(const QColor &marked);

Q_SIGNALS:
    void sessionChanged();

private:
    SessionInfo m_session;
    SessionFields m_fields;
    QuotaFigures m_figures;
};

} // namespace kovena
