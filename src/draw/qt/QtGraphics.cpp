/*
 * Implements Graphics on a Qt paint device in one of two modes. An unscaled QImage that
 * ImagePixels accepts is written directly through m_pixels, with no painter. Any other device gets
 * a QPainter, either owned or borrowed, and a flag saying whether that painter keeps shapes as
 * vectors. On pixel targets, lines, frames and ovals are broken by PixelShapes into rectangles and
 * runs cut to pixelClip. On vector or non-integer-translated painters, lines and ovals become
 * filled polygons and paths instead. Text always goes through a QPainter: PainterScope borrows the
 * existing painter or opens a short-lived one on the image. Text is measured with a font sized so
 * that one point equals one surface pixel.
 */
#include "draw/qt/QtGraphics.h"

#include "draw/qt/BundledFonts.h"
#include "draw/qt/ImagePixels.h"
#include "draw/qt/QtPicture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace morvane {
namespace {

// The colour is copied as red, green and blue only, so the QColor is fully opaque.
QColor toQColor(Color color) {
    return QColor(color.red(), color.green(), color.blue());
}

// Sets the top byte of the 32-bit pixel, so pixels written through ImagePixels are opaque.
QRgb toQRgb(Color color) {
    return 0xFF000000u | color.rgb;
}

// The rectangle x, y, w, h cut to the clip, in 64 bits so that absurd sizes cannot overflow.
bool clipRect(const PixelClip& clip, int& x, int& y, int& w, int& h) {
    // Example: x = -5 and w = 20 against a clip of 0..10 gives left 0 and right min(15, 10) = 10,
    // so x = 0 and w = 10.
    const long long left = std::max<long long>(x, clip.left);
    const long long top = std::max<long long>(y, clip.top);
    const long long right =
        std::min(static_cast<long long>(x) + w, static_cast<long long>(clip.right));
    const long long bottom =
        std::min(static_cast<long long>(y) + h, static_cast<long long>(clip.bottom));
    // A rectangle with a negative or zero size, or one wholly outside the clip, yields false and
    // is not drawn.
    if (left >= right || top >= bottom) {
        return false;
    }
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    w = static_cast<int>(right - left);
    h = static_cast<int>(bottom - top);
    return true;
}

// Devices that keep shapes as shapes (a PDF, an SVG, a printer): pixel runs would turn every
// line and disc into a heap of tiny rectangles there.
bool drawsVectors(const QPainter& painter) {
    // There is no engine when the painter is not active, and that case counts as a pixel device.
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr) {
        return false;
    }
    switch (engine->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::SVG:
    case QPaintEngine::Picture:
    case QPaintEngine::MacPrinter:
    case QPaintEngine::Windows:
        return true;
    default:
        return false;
    }
}

} // namespace

// Gives DrawString and DrawCautionIcon a painter in either mode. A borrowed painter is saved and
// later restored, so font, pen and brush changes do not leak into later drawing. In pixel mode a
// painter is opened on the image and ended when the scope goes, which flushes its strokes into the
// image. Shape antialiasing is turned off and text antialiasing turned on.
class QtGraphics::PainterScope {
public:
    explicit PainterScope(QtGraphics& graphics) {
        if (graphics.m_painter != nullptr) {
            m_painter = graphics.m_painter;
            m_painter->save();
        } else if (graphics.m_image != nullptr) {
            // In pixel mode the constructor returned before making any painter, so text needs this
            // one on the image.
            m_own.emplace(graphics.m_image);
            m_painter = &*m_own;
        }
        if (m_painter != nullptr) {
            m_painter->setRenderHint(QPainter::Antialiasing, false);
            m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        }
    }
    ~PainterScope() {
        if (m_own) {
            m_own->end();
        } else if (m_painter != nullptr) {
            m_painter->restore();
        }
    }
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

    // False when there is no painter, or when it could not begin on its device.
    explicit operator bool() const { return m_painter != nullptr && m_painter->isActive(); }
    QPainter* operator->() const { return m_painter; }

private:
    std::optional<QPainter> m_own;
    QPainter* m_painter = nullptr;
};

QtGraphics::QtGraphics(QPaintDevice& device, double scale) {
    // Only an unscaled image in a format ImagePixels accepts gets direct pixel writes. Every other
    // device goes through a painter.
    if (scale == 1.0 && device.devType() == QInternal::Image) {
        auto& image = static_cast<QImage&>(device);
        if (ImagePixels::suits(image)) {
            m_image = &image;
            m_pixels = std::make_unique<ImagePixels>(image);
            m_width = image.width();
            m_height = image.height();
            return;
        }
    }
    // Zero, negative, NaN and infinite scales all fall back to 1.
    if (!(scale > 0) || !std::isfinite(scale)) {
        scale = 1.0;
    }
    // The surface size is the device size divided by the scale, then truncated. For example, a
    // device 1201 pixels wide at scale 2 gives 600.
    m_width = static_cast<int>(device.width() / scale);
    m_height = static_cast<int>(device.height() / scale);
    m_ownPainter = std::make_unique<QPainter>();
    // If begin fails, m_painter stays null, and every drawing call below does nothing.
    if (m_ownPainter->begin(&device)) {
        m_painter = m_ownPainter.get();
        m_vector = drawsVectors(*m_painter);
        m_painter->scale(scale, scale);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
}

// The painter is borrowed, not owned. An inactive one is treated as absent, and the size is taken
// as given instead of read from the device.
QtGraphics::QtGraphics(QPainter& painter, int width, int height)
    : m_painter(painter.isActive() ? &painter : nullptr),
      m_vector(painter.isActive() && drawsVectors(painter)), m_width(width), m_height(height) {}

QtGraphics::~QtGraphics() = default;

// Only the direct pixel mode promises exact pixels, and it reports the current pen size.
std::optional<PixelPen> QtGraphics::exactPixelPen() const {
    if (!m_pixels) {
        return std::nullopt;
    }
    return PixelPen{m_penWidth, m_penHeight};
}

// Painter drawing counts as pixels only under a whole-pixel translation. translate(10, 5)
// qualifies, while translate(0.5, 0) or any scale falls back to smooth shapes.
bool QtGraphics::drawsPixels() const {
    if (m_pixels) {
        return true;
    }
    if (m_painter == nullptr || m_vector) {
        return false;
    }
    const QTransform& transform = m_painter->transform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy());
}

// The device rectangle is mapped back through the inverse transform and widened by one pixel each
// way. Example: scale 2 on a 1200 × 800 device gives -1, -1, 601, 401.
PixelClip QtGraphics::pixelClip() const {
    if (m_pixels) {
        return m_pixels->clip();
    }
    if (m_painter == nullptr) {
        // An empty clip makes every clipped fill draw nothing.
        return {0, 0, 0, 0};
    }
    // The device's area in this surface's coordinates, with a pixel to spare where the painter
    // scales.
    const QRectF area = m_painter->transform().inverted().mapRect(
        QRectF(0, 0, m_painter->device()->width(), m_painter->device()->height()));
    return {static_cast<int>(std::floor(area.left())) - 1,
            static_cast<int>(std::floor(area.top())) - 1,
            static_cast<int>(std::ceil(area.right())) + 1,
            static_cast<int>(std::ceil(area.bottom())) + 1};
}

void QtGraphics::fillPixelRect(int x, int y, int w, int h, Color color) {
    if (m_pixels) {
        m_pixels->fillRect(x, y, w, h, toQRgb(color));
    } else if (m_painter != nullptr && clipRect(pixelClip(), x, y, w, h)) {
        m_painter->fillRect(x, y, w, h, toQColor(color));
    }
}

void QtGraphics::fillPixelRuns(int x, int y, const std::vector<PixelRun>& runs, Color color) {
    if (m_pixels) {
        m_pixels->fillRuns(x, y, runs, toQRgb(color));
        return;
    }
    if (m_painter == nullptr) {
        return;
    }
    // One painter call for the whole shape: per-run calls cost more than the pixels.
    const PixelClip clip = pixelClip();
    // Up to 64 rectangles stay on the stack; larger shapes spill to the heap.
    QVarLengthArray<QRect, 64> rects;
    for (const PixelRun& run : runs) {
        // Positions are summed in 64 bits, so offsets near the int limits cannot wrap.
        const long long row = static_cast<long long>(y) + run.y;
        const long long left = std::max<long long>(static_cast<long long>(x) + run.left, clip.left);
        const long long right =
            std::min<long long>(static_cast<long long>(x) + run.right, clip.right);
        // Runs on rows outside the clip, and runs left empty after clipping, are dropped.
        if (row >= clip.top && row < clip.bottom && left < right) {
            rects.append(QRect(static_cast<int>(left), static_cast<int>(row),
                               static_cast<int>(right - left), 1));
        }
    }
    // With no pen, each rectangle fills exactly its pixels, with no outline adding a pixel.
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(toQColor(color));
    m_painter->drawRects(rects.constData(), static_cast<int>(rects.size()));
}

void QtGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    // A pen with zero or negative width or height draws no line at all.
    if (m_penWidth < 1 || m_penHeight < 1) {
        return;
    }
    if (drawsPixels()) {
        PixelShapes::lineRects(
            x1, y1, x2, y2, m_penWidth, m_penHeight, pixelClip(),
            [&](int x, int y, int w, int h) { fillPixelRect(x, y, w, h, m_foreColor); });
        return;
    }
    if (m_painter == nullptr) {
        return;
    }
    // penSweep outlines the pen rectangle swept from one end of the line to the other, and that
    // outline is filled as one polygon.
    QPolygonF outline;
    for (const auto& [x, y] : PixelShapes::penSweep(x1, y1, x2, y2, m_penWidth, m_penHeight)) {
        outline << QPointF(x, y);
    }
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(toQColor(m_foreColor));
    m_painter->drawPolygon(outline);
}

// Used for ovals too large for the run cache. Rows are computed one at a time, and only rows
// inside the clip are visited. For example, y = -100 with clip.top = 0 starts at row 100. A
// negative penWidth means a filled oval.
void QtGraphics::fillLargeOval(int x, int y, int w, int h, int penWidth, int penHeight) {
    const PixelClip clip = pixelClip();
    const long long first = std::max(0LL, static_cast<long long>(clip.top) - y);
    const long long last =
        std::min(static_cast<long long>(h), static_cast<long long>(clip.bottom) - y);
    PixelRun runs[2];
    for (long long j = first; j < last; ++j) {
        int count = 0;
        if (penWidth < 0) {
            const auto [left, right] = PixelShapes::ovalRow(w, h, static_cast<int>(j));
            runs[0] = {static_cast<int>(j), left, right};
            // A row whose left end is not before its right end yields no run.
            count = left < right ? 1 : 0;
        } else {
            count =
                PixelShapes::framedOvalRow(w, h, penWidth, penHeight, static_cast<int>(j), runs);
        }
        for (int i = 0; i < count; ++i) {
            const long long left =
                std::max<long long>(static_cast<long long>(x) + runs[i].left, clip.left);
            const long long right =
                std::min<long long>(static_cast<long long>(x) + runs[i].right, clip.right);
            if (left < right) {
                fillPixelRect(static_cast<int>(left), static_cast<int>(y + j),
                              static_cast<int>(right - left), 1, m_foreColor);
            }
        }
    }
}

void QtGraphics::fillSmoothOval(int x, int y, int w, int h, int penWidth, int penHeight) {
    if (m_painter == nullptr) {
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QRectF(x, y, w, h));
    // The inner ellipse is added only when the ring leaves a hole, and odd-even filling turns it
    // into that hole. Example: w = 20 with penWidth 3 gives an inner ellipse 14 wide. A pen too
    // thick for a hole fills the whole oval.
    if (penWidth >= 1 && 2 * penWidth < w && 2 * penHeight < h) {
        path.addEllipse(QRectF(x + penWidth, y + penHeight, w - 2 * penWidth, h - 2 * penHeight));
    }
    m_painter->fillPath(path, toQColor(m_foreColor));
}

void QtGraphics::DrawOval(int x, int y, int w, int h) {
    if (w < 1 || h < 1 || m_penWidth < 1 || m_penHeight < 1) {
        return;
    }
    // Three routes: a smooth path on vector or scaled painters, cached runs for ovals up to
    // largeOval on each side, and row-by-row runs for larger ones.
    if (!drawsPixels()) {
        fillSmoothOval(x, y, w, h, m_penWidth, m_penHeight);
    } else if (w <= OvalShapeCache::largeOval && h <= OvalShapeCache::largeOval) {
        fillPixelRuns(x, y, m_ovals.framed(w, h, m_penWidth, m_penHeight), m_foreColor);
    } else {
        fillLargeOval(x, y, w, h, m_penWidth, m_penHeight);
    }
}

void QtGraphics::FillOval(int x, int y, int w, int h) {
    if (w < 1 || h < 1) {
        return;
    }
    if (!drawsPixels()) {
        fillSmoothOval(x, y, w, h, -1, -1);
    } else if (w <= OvalShapeCache::largeOval && h <= OvalShapeCache::largeOval) {
        fillPixelRuns(x, y, m_ovals.filled(w, h), m_foreColor);
    } else {
        fillLargeOval(x, y, w, h, -1, -1);
    }
}

void QtGraphics::DrawRect(int x, int y, int w, int h) {
    // Pen size checks are left to frameRects. Each piece of the frame it reports is filled in the
    // foreground colour through the clipped fill.
    PixelShapes::frameRects(x, y, w, h, m_penWidth, m_penHeight,
                            [&](int left, int top, int width, int height) {
                                fillPixelRect(left, top, width, height, m_foreColor);
                            });
}

void QtGraphics::FillRect(int x, int y, int w, int h) {
    if (w >= 1 && h >= 1) {
        fillPixelRect(x, y, w, h, m_foreColor);
    }
}

void QtGraphics::ClearRect(int x, int y, int w, int h) {
    if (w >= 1 && h >= 1) {
        // Clearing paints opaque white; it does not make pixels transparent.
        fillPixelRect(x, y, w, h, RGB(255, 255, 255));
    }
}

// In pixel mode one pixel is written directly. Otherwise it becomes a clipped 1 × 1 rectangle.
void QtGraphics::setPixel(int x, int y, Color color) {
    if (m_pixels) {
        m_pixels->setPixel(x, y, toQRgb(color));
    } else {
        fillPixelRect(x, y, 1, 1, color);
    }
}

// Text is measured on the image, else on the painter's device, else on a 1 × 1 image at 2835 dots
// per metre, about 72 dpi (2835 × 0.0254 ≈ 72.0).
const QPaintDevice& QtGraphics::measuringDevice() const {
    if (m_image != nullptr) {
        return *m_image;
    }
    if (m_painter != nullptr) {
        return *m_painter->device();
    }
    // A detached surface still measures text, at the resolution of a fresh picture.
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return reference;
}

QFont QtGraphics::font(const QPaintDevice& device) const {
    QFont result(resolveFontFamily(m_fontName));
    // A text size of zero or below falls back to defaultTextSize.
    const double pixels = m_textSize > 0 ? m_textSize : defaultTextSize;
    // Qt turns points into pixels at the device's resolution; undo that so one point is one
    // pixel of this surface.
    result.setPointSizeF(pixels * 72.0 / std::max(device.logicalDpiY(), 1));
    result.setBold(m_bold);
    // Unhinted outlines keep advances linear in the size: the same widths on every machine.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

int QtGraphics::TextHeight() const {
    const QPaintDevice& device = measuringDevice();
    // The line spacing comes back fractional and is rounded to the nearest whole pixel.
    return static_cast<int>(std::lround(QFontMetricsF(font(device), &device).lineSpacing()));
}

double QtGraphics::StringWidth(std::string_view text) const {
    const QPaintDevice& device = measuringDevice();
    // Widths stay fractional, and callers such as gemeinsames::drawstring truncate after adding
    // them.
    return QFontMetricsF(font(device), &device)
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtGraphics::DrawString(std::string_view text, int x, int y) {
    // Empty text returns before any painter is opened on the image.
    if (text.empty()) {
        return;
    }
    PainterScope painter(*this);
    if (!painter) {
        return;
    }
    // The font is sized for the device actually painted, which is the same device measuringDevice
    // uses, so drawn widths match measured ones.
    painter->setFont(font(*painter->device()));
    painter->setPen(toQColor(m_foreColor));
    // The point is the left end of the text's baseline.
    painter->drawText(QPointF(x, y),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtGraphics::DrawPicture(const Picture& picture, int x, int y) {
    // A QImage-backed picture is copied whole, by direct pixel copy or by the painter.
    if (const QImage* image = pictureImage(picture)) {
        if (m_pixels) {
            m_pixels->copyImage(*image, x, y);
        } else if (m_painter != nullptr) {
            m_painter->drawImage(QPoint(x, y), *image);
        }
        return;
    }
    // Another kind of picture: copied through its pixel surface, which reading leaves unchanged.
    RGBSurface& source = const_cast<Picture&>(picture).rgbSurface();
    // Any other picture is copied one pixel at a time through setPixel, so each pixel is clipped
    // like any other fill.
    for (int row = 0; row < source.Height(); ++row) {
        for (int column = 0; column < source.Width(); ++column) {
            setPixel(x + column, y + row, source.Pixel(column, row));
        }
    }
}

void QtGraphics::DrawCautionIcon(int x, int y) {
    PainterScope painter(*this);
    if (!painter) {
        return;
    }
    // The triangle is 32 pixels wide, with its tip on rows 1 and 2. It has a black outline and a
    // yellow fill, both drawn with the scope's antialiasing off.
    const QPolygon triangle{QPoint(x + 15, y + 1),  QPoint(x + 16, y + 1), QPoint(x + 31, y + 29),
                            QPoint(x + 31, y + 30), QPoint(x + 0, y + 30), QPoint(x + 0, y + 29)};
    painter->setPen(QColor(0, 0, 0));
    painter->setBrush(QColor(255, 204, 0));
    painter->drawPolygon(triangle);
    // Black bar of 4 × 12 pixels from y + 9, then a 4 × 4 dot from y + 24, both centred on the
    // tip.
    painter->fillRect(x + 14, y + 9, 4, 12, QColor(0, 0, 0));
    painter->fillRect(x + 14, y + 24, 4, 4, QColor(0, 0, 0));
}

} // namespace morvane
