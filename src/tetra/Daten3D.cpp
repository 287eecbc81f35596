/*
 * Draws the rotated tetrahedron with its data rows on a raster Graphics. draw holds m_drawing
 * while it derives the centre and scale from the target size, builds mm from the three angles and
 * passes the four corners through matrixm. It then draws every edge thin and grey with the corner
 * labels, the points, the visible edges again in thick black, the credit line and the file and
 * date lines. Corner positions are kept relative to the centre and shifted by CenterX and CenterY
 * when drawn, whereas projectRows stores absolute positions in the rows. Hidden edges are found
 * from edge crossings in x and z and from the corners' extremes.
 */
#include "tetra/Daten3D.h"

#include "base/Mathe.h"
#include "draw/Grafik.h"
#include "draw/Graphics.h"
#include "draw/RGBSurface.h"
#include "draw/gemeinsames.h"
#include "tetra/FacePlacement.h"
#include "tetra/Pixels.h"

#include <algorithm>
#include <cmath>

namespace morvane {

using tetra::toPixel;

namespace {

// Places every row on a face from its renormalised shares, rotates it and stores its absolute
// picture position.
void projectRows(Daten3D& model, tetra::FacePlacement place) {
    // Without a data set there are no rows to place, and nothing else is touched.
    if (!model.data) {
        return;
    }
    for (std::int32_t i = 1; i <= model.data->anzahl(); ++i) {
        datarow& row = model.data->row(i);
        // place runs before matrixm, so the face position is what gets transformed; CenterX,
        // CenterY and ScaleFactor come from the last setupFrame.
        place(row);
        model.matrixm(row);
        tetra::storeProjection(row, model.CenterX + row.x * model.ScaleFactor,
                               model.CenterY + row.z * model.ScaleFactor);
    }
}

} // namespace

Daten3D::Daten3D(DiagramServices services) : m_services(std::move(services)) {}

// Only stores the angles, in degrees; they take effect when rotationsmatrix next runs, which draw
// does on every call.
void Daten3D::WinkelPosition(std::int32_t w1, std::int32_t w2, std::int32_t w3) {
    winkel1 = w1;
    winkel2 = w2;
    winkel3 = w3;
}

void Daten3D::setupFrame(int width, int height) {
    // Example: 800 x 600 gives the centre (400, 300) and a ScaleFactor of 150, so a corner at
    // distance √3 stays within about 260 px of the centre, inside the 300 px half-height.
    CenterX = width / 2.0;
    CenterY = height / 2.0;
    ScaleFactor = std::min(CenterX / 2, CenterY / 2);
}

void Daten3D::rotationsmatrix() {
    // Degrees to radians; with all three angles 0 every cosine is 1 and every sine 0, so mm comes
    // out as the identity.
    const double a = winkel1 * Mathe::pi / 180;
    const double b = winkel2 * Mathe::pi / 180;
    const double c = winkel3 * Mathe::pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    mm(1, 1) = cb * cc;
    mm(1, 2) = ca * sc + sa * sb * cc;
    mm(1, 3) = sa * sc - ca * sb * cc;
    mm(2, 1) = -cb * sc;
    mm(2, 2) = ca * cc - sa * sb * sc;
    mm(2, 3) = sa * cc + ca * sb * sc;
    mm(3, 1) = sb;
    mm(3, 2) = -sa * cb;
    mm(3, 3) = ca * cb;
}

void Daten3D::tetraederberechnung() {
    // Four alternate corners of the ±1 cube, so each pair differs in two coordinates and all six
    // edges have length 2√2. They are rebuilt on every call, so rotations never accumulate.
    tet = {datarow(-1, -1, -1), datarow(1, 1, -1), datarow(1, -1, 1), datarow(-1, 1, 1)};
    for (datarow& corner : tet) {
        matrixm(corner);
        int whole = 0;
        // PunktX is whole pixels and falls back to 0 when out of range, while PunktY stays real;
        // both are relative to the centre.
        corner.PunktX = toPixel(corner.x * ScaleFactor, whole) ? whole : 0;
        corner.PunktY = corner.z * ScaleFactor;
    }
}

void Daten3D::abcflaeche() {
    projectRows(*this, tetra::placeOnABC);
}

void Daten3D::bcdflaeche() {
    projectRows(*this, tetra::placeOnBCD);
}

void Daten3D::acdflaeche() {
    projectRows(*this, tetra::placeOnACD);
}

void Daten3D::ABDFLAECHE() {
    projectRows(*this, tetra::placeOnABD);
}

std::unique_ptr<Picture> Daten3D::makepicture(int width, int height,
                                              std::unique_ptr<Picture> previous) {
    if (!data) {
        return nullptr;
    }
    return drawnPicture(*this, m_services.pictures, width, height, std::move(previous), 1);
}

void Daten3D::draw(RGBSurface* surface, Graphics& g, int /*mode*/) {
    if (!data) {
        return;
    }
    // draw rewrites CenterX, CenterY, ScaleFactor, mm and tet before reading them, so the lock
    // keeps two drawings from mixing each other's frame.
    const std::lock_guard lock(m_drawing);
    setupFrame(g.Width(), g.Height());
    rotationsmatrix();
    tetraederberechnung();
    // Thin grey edges and labels come first, the points over them, then the visible edges in thick
    // black over the points, so hidden edges stay grey and behind the dots.
    Tetraederkanten(surface, g);
    drawPoints(g, true); // with the face projection, in the same pass over the rows
    NochmalTetraeder(surface, g);
    g.setForeColor(black);
    g.setTextSize(fontsize);
    int creditX = 0;
    int creditY = 0;
    if (toPixel((g.Width() - g.StringWidth(creditLine)) / 2, creditX) &&
        toPixel(CenterY * 1.6, creditY)) {
        g.DrawString(creditLine, creditX, creditY);
    }
    printdatum(g);
}

void Daten3D::Tetraederkanten(RGBSurface* surface, Graphics& g) {
    const datarow& d = tet[cornerD];
    const datarow& c = tet[cornerC];
    const datarow& b = tet[cornerB];
    const datarow& a = tet[cornerA];
    // All six edges, hidden or not, are drawn grey here; NochmalTetraeder later covers the visible
    // ones.
    if (showline) {
        g.setForeColor(edgeGrey);
        drawline(surface, g, d, c);
        drawline(surface, g, d, b);
        drawline(surface, g, d, a);
        drawline(surface, g, a, c);
        drawline(surface, g, c, b);
        drawline(surface, g, b, a);
        g.setForeColor(black);
    }
    if (showtext && data) {
        g.setTextSize(fontsize * 1.5);
        g.setBold(true);
        const auto labels = cornerLabels();
        // labels[i] belongs to tet[i], so cornerLabels has to list the names in tet's index order.
        for (std::size_t corner = 0; corner < tet.size(); ++corner) {
            int x = tet[corner].PunktX;
            int y = 0;
            toPixel(tet[corner].PunktY, y);
            // moveout works on centre-relative coordinates, so the centre is added only afterwards
            // for drawing.
            moveout(g, x, y, *labels[corner]);
            int left = 0;
            int baseline = 0;
            if (toPixel(x + CenterX, left) && toPixel(y + CenterY, baseline)) {
                gemeinsames::drawstring(g, *labels[corner], left, baseline);
            }
        }
        g.setBold(false);
    }
}

void Daten3D::moveout(Graphics& g, int& x, int& y, std::string_view label) {
    moveOutward(x, y, g.StringWidth(label), g.TextHeight());
}

std::array<const std::string*, 4> Daten3D::cornerLabels() const {
    return {&data->d, &data->c, &data->b, &data->a};
}

void Daten3D::moveOutward(int& x, int& y, double width, double drop) {
    // The direction is scaled by the sum of absolute values, not the Euclidean length: x 100 and y
    // -50 give u 0.67 and v -0.33, so the label moves right and up by those fractions of
    // labelDistance.
    const double s = std::abs(static_cast<double>(x)) + std::abs(static_cast<double>(y));
    // A corner on the centre has no outward direction; its label starts at the corner.
    const double u = s == 0 ? 0 : x / s;
    const double v = s == 0 ? 0 : y / s;
    // Labels left of the centre shift by their width so they end at the corner; labels below it (y
    // grows downwards) drop by the text height so they hang below.
    const double dx = u < 0 ? -width : 0;
    const double dy = v > 0 ? drop : 0;
    toPixel(u * labelDistance + x + dx, x);
    toPixel(v * labelDistance + y + dy, y);
}

Daten3D::DiscSizes Daten3D::discSizes() const {
    // Computed in 64 bits so that kreisdicke near the int minimum cannot overflow: 12 gives a 10
    // px fill in a 12 px frame, 1 gives no fill and a 1 px frame, and 0 or less gives nothing.
    const std::int64_t fill = std::int64_t{kreisdicke} - 2;
    return {fill > 0 ? static_cast<int>(fill) : 0, kreisdicke > 0 ? kreisdicke : 0};
}

bool Daten3D::drawnAgain(Linie& segment) {
    // An edge is hidden if it or either of its end corners is marked; the mark is then copied onto
    // the segment itself.
    if (segment.verdeckt || segment.start->verdeckt || segment.ende->verdeckt) {
        segment.verdeckt = true;
        return false;
    }
    return true;
}

void Daten3D::drawline(RGBSurface* surface, Graphics& g, const datarow& first,
                       const datarow& second) {
    // tet positions are centre-relative, so the centre is added back. Without smoothing the ends
    // are truncated, and a line with any end out of range is skipped.
    const double x1 = first.PunktX + CenterX;
    const double y1 = first.PunktY + CenterY;
    const double x2 = second.PunktX + CenterX;
    const double y2 = second.PunktY + CenterY;
    if (surface && m_services.smoothingOn()) {
        Grafik::drawfineline(g, *surface, x1, y1, x2, y2);
        return;
    }
    int ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    if (toPixel(x1, ix1) && toPixel(y1, iy1) && toPixel(x2, ix2) && toPixel(y2, iy2)) {
        g.DrawLine(ix1, iy1, ix2, iy2);
    }
}

std::array<Linie, 6> Daten3D::findHiddenEdges() {
    datarow& d = tet[cornerD];
    datarow& c = tet[cornerC];
    datarow& b = tet[cornerB];
    datarow& a = tet[cornerA];
    std::array<Linie, 6> edges = {Linie(d, c), Linie(d, b), Linie(d, a),
                                  Linie(c, b), Linie(b, a), Linie(a, c)};
    // Each unordered pair of edges is tried once. At the first pair whose x-z projections cross,
    // the edge SchnittXZ returns stays and the other is hidden, and the search stops, so exactly
    // one edge is hidden in this case.
    for (std::size_t j = 0; j + 1 < edges.size(); ++j) {
        for (std::size_t k = j + 1; k < edges.size(); ++k) {
            if (const Linie* front = edges[j].SchnittXZ(edges[k])) {
                (front == &edges[j] ? edges[k] : edges[j]).verdeckt = true;
                return edges;
            }
        }
    }
    // No crossing: the outline is a triangle. A corner that is neither in front nor extreme in
    // x or z lies inside it or on its border, behind the body.
    const datarow* frontmost = &d;
    const datarow* rightmost = &d;
    const datarow* leftmost = &d;
    const datarow* topmost = &d;
    const datarow* bottommost = &d;
    for (const datarow* corner : {&c, &b, &a}) {
        // Ties go to the later corner (c, b, a after d) because of >= and <=, so exactly one
        // corner is chosen for each extreme.
        if (corner->y >= frontmost->y) {
            frontmost = corner;
        }
        if (corner->x >= rightmost->x) {
            rightmost = corner;
        }
        if (corner->x <= leftmost->x) {
            leftmost = corner;
        }
        if (corner->z <= topmost->z) {
            topmost = corner;
        }
        if (corner->z >= bottommost->z) {
            bottommost = corner;
        }
    }
    // Every corner left over has all of its edges marked hidden.
    for (const datarow* corner : {&d, &c, &b, &a}) {
        if (corner == frontmost || corner == rightmost || corner == leftmost || corner == topmost ||
            corner == bottommost) {
            continue;
        }
        for (Linie& edge : edges) {
            if (edge.start == corner || edge.ende == corner) {
                edge.verdeckt = true;
            }
        }
    }
    return edges;
}

void Daten3D::NochmalTetraeder(RGBSurface* surface, Graphics& g) {
    std::array<Linie, 6> edges = findHiddenEdges();
    if (!showline) {
        return;
    }
    // The visible edges are drawn 2 px wide in black over the grey edges and the points; the pen
    // goes back to 1 x 1 for the text that follows.
    g.setPenWidth(2);
    g.setPenHeight(2);
    g.setForeColor(black);
    for (Linie& edge : edges) {
        drawlinie(surface, g, edge);
    }
    g.setPenWidth(1);
    g.setPenHeight(1);
}

void Daten3D::drawlinie(RGBSurface* surface, Graphics& g, Linie& segment) {
    if (drawnAgain(segment)) {
        drawline(surface, g, *segment.start, *segment.ende);
    }
}

void Daten3D::printdatum(Graphics& g) {
    gemeinsames::printdatum(g, data.get(), m_services, fontsize);
}

} // namespace morvane
