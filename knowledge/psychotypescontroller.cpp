/*
 * Feeds the psychotypes screen from the static table. The whole state is one pointer to the
 * selected row: select() moves it and emits selectionChanged(), after which bindings read
 * selectedId() and selected() again, while types() does not depend on it.
 */
#include "psychotypescontroller.h"

#include "psychotypes.h"

#include <QColor>

namespace kovena {

namespace {
QColor withAlpha(const QString &colour, int alpha)
{
    QColor result(colour);
    result.setAlpha(alpha);
    return result;
}
} // namespace

// The pointer starts at the first row and is never null, so the getters dereference it unchecked.
PsychotypesController::PsychotypesController(QObject *parent)
    : QObject(parent)
    , m_selected(&psychotypeTable().first())
{
}

QVariantList PsychotypesController::types()
{
    QVariantList list;
    for (const Psychotype &type : psychotypeTable())
        list.append(QVariantMap{{QStringLiteral("id"), type.id}, {QStringLiteral("name"), type.name},
            {QStringLiteral("color"), QColor(type.color)}});
    return list;
}

QString PsychotypesController::selectedId() const
{
    return m_selected->id;
}

QVariantMap PsychotypesController::selected() const
{
    const Psychotype &type = *m_selected;
    return {
        {QStringLiteral("id"), type.id},
        {QStringLiteral("name"), type.name},
        {QStringLiteral("color"), QColor(type.color)},
        {QStringLiteral("img"), type.img},
        {QStringLiteral("tagline"), type.tagline},
        {QStringLiteral("recognize"), type.recognize},
        {QStringLiteral("press"), type.press},
        {QStringLiteral("avoid"), type.avoid},
        {QStringLiteral("close"), type.close},
        {QStringLiteral("glow"), withAlpha(type.color, 0x33)},
        {QStringLiteral("closeFill"), withAlpha(type.color, 0x12)},
    };
}

void PsychotypesController::select(const QString &id)
{
    const Psychotype *type = findPsychotype(id);
    // Comparing addresses suffices, since both pointers lead into the same table. An unknown id
    // keeps the current selection.
    if (!type || type == m_selected)
        return;
    m_selected = type;
    Q_EMIT selectionChanged();
}

} // namespace kovena
