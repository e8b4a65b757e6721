#include "sessionfigures.h"

#include <QJSValue>
#include <QLocale>
#include <QMetaProperty>
#include <QObject>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kovena {

namespace {

std::optional<double> number(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double n = value.toDouble();
        return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString text(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

SessionFields readSession(const QVariant &record)
{
    QVariant plain = record;
    if (plain.canConvert<QJSValue>() && plain.typeId() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();

    const auto field = [&plain](const char *name) -> QVariant {
        // The frame hands over its session record as a value type with these properties.
        if (plain.metaType().flags().testFlag(QMetaType::IsGadget)) {
            const QMetaObject *meta = plain.metaType().metaObject();
            const int index = meta ? meta->indexOfProperty(name) : -1;
            return index < 0 ? QVariant() : meta->property(index).readOnGadget(plain.constData());
        }
        if (QObject *object = plain.value<QObject *>())
            return object->property(name);
        return plain.toMap().value(QString::fromLatin1(name));
    };
    return {text(field("name")), text(field("company")), number(field("used")), number(field("limit"))};
}

QuotaFigures quotaFigures(const SessionFields &session)
{
    QuotaFigures figures;
    figures.used = session.used.value_or(0);
    figures.limit = session.limit.value_or(0);
    if (figures.limit != 0) {
        // used × 100 ÷ limit keeps an exact half exact (12.5 stays 12.5), so it rounds up as it should.
        figures.percent = static_cast<int>(std::min(100.0, std::floor(figures.used * 100 / figures.limit + 0.5)));
    }
    figures.segments = figures.limit >= 1 && figures.limit <= 20 ? static_cast<int>(figures.limit) : 20;
    const double filled = std::min(figures.used, double(figures.segments));
    figures.filled = std::clamp(static_cast<int>(std::ceil(filled)), 0, figures.segments);
    return figures;
}

LevelFigures levelFigures(const SessionFields &session)
{
    LevelFigures figures;
    figures.used = session.used.value_or(0);
    figures.limit = session.limit.value_or(20);
    figures.level = static_cast<int>(std::trunc(figures.used / 5)) + 1;
    figures.step = std::fmod(figures.used, 5.0);
    return figures;
}

QString figureText(double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace kovena
