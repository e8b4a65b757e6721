/*
 * Derives the viewer's scale on demand, either from the view and page widths or from a stored
 * percentage. No derived value is cached, so one changed() signal serves all the notifying
 * properties. Stepping and keepPercent() go through setFixed(), which ends the fitted mode;
 * fitToWidth() returns to it and leaves the stored percentage as it was.
 */
#include "guidezoom.h"

#include "knowledgetexts.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>

namespace kovena {

namespace {
constexpr std::array<double, 15> steps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
// A fitted zoom a hair off a step still counts as that step.
constexpr double sameStep = 0.5;
constexpr double unitScale = GuideZoom::pixelsPerInch / GuideZoom::pointsPerInch;
} // namespace

GuideZoom::GuideZoom(QObject *parent)
    : QObject(parent)
{
}

void GuideZoom::setViewportWidth(double width)
{
    if (m_viewportWidth == width)
        return;
    m_viewportWidth = width;
    Q_EMIT changed();
}

void GuideZoom::setPageWidth(double points)
{
    if (m_pageWidth == points)
        return;
    m_pageWidth = points;
    Q_EMIT changed();
}

double GuideZoom::fittedScale() const
{
    // Before a page width is known the scale is that of 100 %, which also keeps the division below
    // from meeting zero.
    if (m_pageWidth <= 0)
        return unitScale;
    // Never nothing: a view squeezed to zero width still shows a sliver of page.
    return std::max(m_viewportWidth - 2 * fitMargin, 1.0) / m_pageWidth;
}

double GuideZoom::scale() const
{
    return m_fitWidth ? fittedScale() : m_percent / 100.0 * unitScale;
}

int GuideZoom::percent() const
{
    return int(std::lround(scale() / unitScale * 100.0));
}

QString GuideZoom::percentText() const
{
    return QString::fromUtf8(knowledgeText::guideZoomPercent).arg(percent());
}

bool GuideZoom::canZoomIn() const
{
    return scale() / unitScale * 100.0 < steps.back() - sameStep;
}

bool GuideZoom::canZoomOut() const
{
    return scale() / unitScale * 100.0 > steps.front() + sameStep;
}

void GuideZoom::zoomIn()
{
    const double now = scale() / unitScale * 100.0;
    // Fitted at 99.7 %, step 100 is not above 100.2, so 110 is taken. With no higher step nothing
    // changes, and a fitted zoom stays fitted.
    const auto next = std::find_if(steps.cbegin(), steps.cend(), [&](double step) { return step > now + sameStep; });
    if (next != steps.cend())
        setFixed(*next);
}

void GuideZoom::zoomOut()
{
    const double now = scale() / unitScale * 100.0;
    const auto next = std::find_if(steps.crbegin(), steps.crend(), [&](double step) { return step < now - sameStep; });
    if (next != steps.crend())
        setFixed(*next);
}

void GuideZoom::fitToWidth()
{
    if (m_fitWidth)
        return;
    m_fitWidth = true;
    Q_EMIT changed();
}

double GuideZoom::rescaledOffset(double offset, double fromScale) const
{
    // 300 pixels at scale 1.5 are 200 points, so at scale 2 the spot lies at 400.
    return offset < 0 || fromScale <= 0 ? offset : offset / fromScale * scale();
}

void GuideZoom::keepPercent(double percent)
{
    setFixed(std::clamp(percent, 25.0, 400.0));
}

void GuideZoom::setFixed(double percent)
{
    m_fitWidth = false;
    m_percent = percent;
    Q_EMIT changed();
}

} // namespace kovena
