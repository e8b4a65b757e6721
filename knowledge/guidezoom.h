#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/**
 * The zoom of the guide viewer: fitted to the view's width, or one of the fixed steps that
 * zooming in and out walk through. Scale is in pixels per point; 100 % is 96 dpi.
 */
class GuideZoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The viewer's controller owns its zoom.")
    /** Width of the view the pages are fitted into, in pixels. */
    Q_PROPERTY(double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY changed)
    /** Width of the widest page, in points. */
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY changed)
    Q_PROPERTY(bool fitWidth READ fitWidth NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    /** The zoom in percent of 96 dpi, rounded. */
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    /** The percentage as the toolbar shows it: "75 %". */
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY changed)
    Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY changed)
    /** Space left and right of a fitted page, in pixels. */
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    static constexpr double pointsPerInch = 72.0;
    static constexpr double pixelsPerInch = 96.0;
    static constexpr double fitMargin = 16.0;

    explicit GuideZoom(QObject *parent = nullptr);

    [[nodiscard]] double viewportWidth() const { return m_viewportWidth; }
    void setViewportWidth(double width);
    [[nodiscard]] double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double points);
    [[nodiscard]] bool fitWidth() const { return m_fitWidth; }
    [[nodiscard]] double scale() const;
    [[nodiscard]] int percent() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] bool canZoomIn() const;
    [[nodiscard]] bool canZoomOut() const;
    [[nodiscard]] static double margin() { return fitMargin; }

    /** The next step above the current zoom; leaves the fitted mode. */
    Q_INVOKABLE void zoomIn();
    /** The next step below the current zoom; leaves the fitted mode. */
    Q_INVOKABLE void zoomOut();
    /** Back to fitting the page to the view's width. */
    Q_INVOKABLE void fitToWidth();
    /** A fixed zoom of @p percent, within the steps' range: the zoom a reader left, taken up again. */
    Q_INVOKABLE void keepPercent(double percent);

    /**
     * Where a spot that lay @p offset pixels below a page's top at @p fromScale lies at the current
     * scale, so a zoom keeps the place being read: a spot on the page moves with the page, while
     * one in the gap or margin above it (a negative offset) keeps its distance, as gaps do not scale.
     */
    [[nodiscard]] Q_INVOKABLE double rescaledOffset(double offset, double fromScale) const;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] double fittedScale() const;
    void setFixed(double percent);

    double m_viewportWidth = 0;
    double m_pageWidth = 0;
    bool m_fitWidth = true;
    double m_percent = 100;
};

} // namespace kovena
