#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kovena {

struct Psychotype;

/**
 * The psychotypes screen: the types for the selector and the selected one, ready to draw.
 * A new controller starts at the first type, so every visit of the screen does.
 */
class PsychotypesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /** Per type: id, name, color. */
    Q_PROPERTY(QVariantList types READ types CONSTANT)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    /**
     * The selected type: id, name, color, img (resource path), tagline, recognize, press, avoid,
     * close, glow (the colour at alpha 0x33) and closeFill (the colour at alpha 0x12).
     */
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectionChanged)

public:
    explicit PsychotypesController(QObject *parent = nullptr);

    [[nodiscard]] static QVariantList types();
    [[nodiscard]] QString selectedId() const;
    [[nodiscard]] QVariantMap selected() const;

    /** Selects the type @p id; an unknown id or the selected one changes nothing. */
    Q_INVOKABLE void select(const QString &id);

Q_SIGNALS:
    void selectionChanged();

private:
    const Psychotype *m_selected;
};

} // namespace kovena
