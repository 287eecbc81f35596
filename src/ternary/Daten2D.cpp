/*
 * Draws the triangle diagram of one tetrahedron face on a raster Graphics. erzeugebild lays the
 * triangle out from g's size, then draws the file and date lines, the triangle, the points and the
 * corner labels, in that order. Pen, colour and font carry over from one step to the next: Dreieck
 * leaves the pen at 1 x 1 and black, and drawPoints ends on black. The local helpers truncate real
 * coordinates through wholePixel and leave out any text or line that does not fit in pixels.
 */
#include "ternary/Daten2D.h"

#include "data/Dataset.h"
#include "draw/Grafik.h"
#include "draw/gemeinsames.h"

#include <optional>

namespace morvane {

using ternary::Corner;
using ternary::wholePixel;

namespace {

// Text with its left end at x and baseline at y, both truncated; nothing if they do not fit.
void drawText(Graphics& g, std::string_view text, double x, double y) {
    const std::optional<int> left = wholePixel(x);
    const std::optional<int> baseline = wholePixel(y);
    if (left && baseline) {
        g.DrawString(text, *left, *baseline);
    }
}

// Same fit rule as drawText, but drawn through gemeinsames::drawstring; the vector twin draws
// corner labels as plain whole strings instead, because its recorder has no subscripts.
void drawLabel(Graphics& g, std::string_view label, double x, double y) {
    const std::optional<int> left = wholePixel(x);
    const std::optional<int> baseline = wholePixel(y);
    if (left && baseline) {
        gemeinsames::drawstring(g, label, *left, *baseline);
    }
}

} // namespace

Daten2D::Daten2D(DiagramServices services) : m_services(std::move(services)) {}

std::unique_ptr<Picture> Daten2D::makepicture(int width, int height,
                                              std::unique_ptr<Picture> previous) {
    // No data set means no picture at all, not even an empty triangle; the passed-in previous
    // picture is then released.
    if (!data) {
        return nullptr;
    }
    return drawnPicture(*this, m_services.pictures, width, height, std::move(previous), which);
}

void Daten2D::draw(RGBSurface* surface, Graphics& g, int mode) {
    if (data) {
        erzeugebild(surface, g, mode, which);
    }
}

void Daten2D::erzeugebild(RGBSurface* surface, Graphics& g, int /*mode*/, std::int32_t face) {
    if (!data) {
        return;
    }
    // The layout follows g's own size, so a saved or printed picture of another size gets its own
    // triangle.
    const ternary::TriangleLayout layout = ternary::triangleLayout(g.Width(), g.Height());
    // printdatum sets the font first, so the tick labels and credit line drawn in Dreieck inherit
    // it.
    printdatum(g);
    Dreieck(surface, g, layout.x0, layout.yb, layout.s);
    // Points come after the grid and border so the dots cover the lines, and before the corner
    // labels.
    if (showdata) {
        drawPoints(g, face, layout);
    }
    if (showtext) {
        drawCornerLabels(g, face, layout);
    }
}

void Daten2D::Dreieck(RGBSurface* surface, Graphics& g, double x0, double yb, double s) {
    if (showraster) {
        g.setForeColor(gridGrey);
        // The grey grid and the plain ticks exclude each other: with the grid on, no ticks are
        // drawn even when showrand is set.
        for (const ternary::Segment& line : ternary::gridLines(x0, yb, s)) {
            drawline(surface, g, line.x1, line.y1, line.x2, line.y2);
        }
    } else if (showrand) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.setForeColor(black);
        for (const ternary::Segment& tick : ternary::tickStrokes(x0, yb, s)) {
            drawline(surface, g, tick.x1, tick.y1, tick.x2, tick.y2);
        }
    }
    // Reset here because the grid branch leaves the colour grey, while the border, tick labels and
    // credit line need black.
    g.setForeColor(black);
    if (showrand) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        for (const ternary::Segment& side : ternary::borderLines(x0, yb, s)) {
            drawline(surface, g, side.x1, side.y1, side.x2, side.y2);
        }
    }
    g.setPenWidth(1);
    g.setPenHeight(1);
    if (showtext) {
        g.setTextSize(fontsize);
        g.setBold(false);
        // k starts at 1, so the first entry of tickLabels is placed at tick 1, not at the corner.
        int k = 1;
        for (const std::string_view label : ternary::tickLabels) {
            drawText(g, label, ternary::tickLabelX(x0, s, k++), yb + 20);
        }
    }
    g.setForeColor(black);
    g.setTextSize(fontsize);
    // Centred on g's full width, not on the triangle: at width 600 a 200 px line starts at x 200,
    // 35 px below the base line. It is drawn even when showtext is off.
    drawText(g, creditLine, (g.Width() - g.StringWidth(creditLine)) / 2, yb + 35);
}

void Daten2D::drawline(RGBSurface* surface, Graphics& g, double x1, double y1, double x2,
                       double y2) {
    if (surface && m_services.smoothingOn()) {
        Grafik::drawfineline(g, *surface, x1, y1, x2, y2);
        return;
    }
    const std::optional<int> ix1 = wholePixel(x1);
    const std::optional<int> iy1 = wholePixel(y1);
    const std::optional<int> ix2 = wholePixel(x2);
    const std::optional<int> iy2 = wholePixel(y2);
    // All or nothing: if any of the four ends is out of pixel range, the whole line is dropped
    // rather than clipped.
    if (ix1 && iy1 && ix2 && iy2) {
        g.DrawLine(*ix1, *iy1, *ix2, *iy2);
    }
}

void Daten2D::printdatum(Graphics& g) {
    gemeinsames::printdatum(g, data.get(), m_services, fontsize);
}

void Daten2D::drawPoints(Graphics& g, std::int32_t face, const ternary::TriangleLayout& layout) {
    // Rows are numbered from 1 to anzahl() inclusive. The colour is set before the placement test,
    // so a row that is skipped still changes the current colour.
    for (std::int32_t i = 1; i <= data->anzahl(); ++i) {
        datarow& row = data->drawn(i);
        g.setForeColor(Grafik::GetFarbe(row.farbe));
        const ternary::FacePoint point = ternary::facePoint(row, face, layout);
        if (!point.placeable) {
            continue;
        }
        const std::optional<ternary::DotBoxes> boxes =
            ternary::dotBoxes(point.px, point.py, kreisdicke);
        if (!boxes) {
            continue;
        }
        if (boxes->fillSize > 0) {
            g.FillOval(boxes->fillX, boxes->fillY, boxes->fillSize, boxes->fillSize);
        }
        // The frame is always black and is drawn over the coloured fill.
        g.setForeColor(black);
        if (boxes->frameSize > 0) {
            g.DrawOval(boxes->frameX, boxes->frameY, boxes->frameSize, boxes->frameSize);
        }
        // Written only once both boxes exist, so a row that was skipped above keeps its position
        // from an earlier drawing.
        row.PunktX = boxes->punktX;
        row.PunktY = point.py;
    }
    // A last row that was not drawn would otherwise leave its colour to the corner labels.
    g.setForeColor(black);
}

void Daten2D::drawCornerLabels(Graphics& g, std::int32_t face,
                               const ternary::TriangleLayout& layout) {
    // Faces that validFace rejects get no corner labels, while the triangle has already been
    // drawn.
    if (!ternary::validFace(face)) {
        return;
    }
    const std::string& top = ternary::cornerName(*data, face, Corner::Top);
    const std::string& left = ternary::cornerName(*data, face, Corner::Left);
    const std::string& right = ternary::cornerName(*data, face, Corner::Right);
    // For example, fontsize 12 gives 18 for all three labels; the top label is centred on g's
    // width, 15 px above yt.
    g.setTextSize(1.5 * fontsize);
    drawLabel(g, top, (g.Width() - g.StringWidth(top)) / 2, layout.yt - 15);
    // Measured in the size the top label's last character left behind (10 after a digit).
    drawLabel(g, left, layout.x0 - 15 - g.StringWidth(left), layout.yb + 10);
    // The right label starts 15 px past the right corner at x0 + s, mirroring the left label,
    // which ends 15 px before x0.
    drawLabel(g, right, layout.x0 + layout.s + 15, layout.yb + 10);
}

} // namespace morvane
