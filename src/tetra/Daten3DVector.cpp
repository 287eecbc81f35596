// The vector twins of the tetrahedron drawing: the same pipeline into a VectorRecorder. They
// differ from the raster steps only where the recorder does: whole-pixel text widths, no bold,
// no smoothing, rings only for the projection markers.
#include "draw/Grafik.h"
#include "draw/VectorRecorder.h"
#include "draw/gemeinsames.h"
#include "tetra/Daten3D.h"
#include "tetra/Pixels.h"

namespace morvane {

using tetra::toPixel;

// Asks the service factory for a recorder and reports the error text of code -1 without drawing
// when there is no factory or it returns none. Otherwise it records at the requested size and
// copies the picture. An empty string means success, and any nonzero code from CopyPicture becomes
// its message.
std::string Daten3D::CopyVectorImage(std::int32_t width, std::int32_t height) {
    std::unique_ptr<VectorRecorder> p = m_services.newRecorder ? m_services.newRecorder() : nullptr;
    if (!p) {
        return vectorImageErrorMessage(-1);
    }
    p->CreatePicture(width, height);
    drawV(*p, 1);
    const int err = p->CopyPicture();
    return err == 0 ? std::string() : vectorImageErrorMessage(err);
}

void Daten3D::drawV(VectorRecorder& p, int /*mode*/) {
    // Without a data set nothing is recorded, and the picture stays empty at the requested size.
    if (!data) {
        return;
    }
    // Held for the whole pass, so another drawing pass guarded by m_drawing cannot interleave with
    // the shared frame and corner computations.
    const std::lock_guard lock(m_drawing);
    // Frame, rotation and corner positions are computed before the edges, which read the corner
    // positions in tet.
    setupFrame(p.Width(), p.Height());
    rotationsmatrix();
    tetraederberechnung();
    TetraederKantenV(p);
    recordPoints(p, true); // with the face projection, in the same pass over the rows
    // Comes after the points, so the thicker black edges it redraws lie over the markers.
    NochmalTetraederV(p);
    p.setForeColor(black);
    p.setTextSize(fontsize);
    int creditX = 0;
    int creditY = 0;
    // Centres the credit line, with x = (width − text width) / 2 and y at 1.6 × CenterY; a 600
    // wide picture with a 200 wide text puts it at x 200. The line is skipped when either position
    // fails to convert.
    if (toPixel((static_cast<double>(p.Width()) - p.StringWidth(creditLine)) / 2, creditX) &&
        toPixel(CenterY * 1.6, creditY)) {
        p.DrawString(creditLine, creditX, creditY);
    }
    printdatumV(p);
}

void Daten3D::TetraederKantenV(VectorRecorder& p) {
    const datarow& d = tet[cornerD];
    const datarow& c = tet[cornerC];
    const datarow& b = tet[cornerB];
    const datarow& a = tet[cornerA];
    // Edges go in grey first, and the pen is set back to black for the labels that follow.
    if (showline) {
        p.setForeColor(edgeGrey);
        drawlineV(p, d, c);
        drawlineV(p, d, b);
        drawlineV(p, d, a);
        drawlineV(p, a, c);
        drawlineV(p, c, b);
        drawlineV(p, b, a);
        p.setForeColor(black);
    }
    if (showtext && data) {
        int labelSize = 0;
        // Labels are 1.5 × fontsize, so 12 gives 18; when that value fails to convert, 18 is used.
        p.setTextSize(toPixel(fontsize * 1.5, labelSize) ? labelSize : 18);
        const auto labels = cornerLabels();
        for (std::size_t corner = 0; corner < tet.size(); ++corner) {
            // PunktX is already whole; PunktY is real and is converted, staying 0 if that fails.
            int x = tet[corner].PunktX;
            int y = 0;
            toPixel(tet[corner].PunktY, y);
            // Shifts the label outward by its own width and text size while the position is still
            // relative to the centre.
            moveoutv(p, x, y, *labels[corner]);
            int left = 0;
            int baseline = 0;
            // The label is drawn only when both shifted positions, offset by the centre, convert
            // to pixels.
            if (toPixel(x + CenterX, left) && toPixel(y + CenterY, baseline)) {
                gemeinsames::drawstringV(p, *labels[corner], left, baseline);
            }
        }
    }
}

void Daten3D::drawlineV(VectorRecorder& p, const datarow& first, const datarow& second) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Corner positions are relative to the centre; a line with any end that fails to convert is
    // left out entirely.
    if (toPixel(first.PunktX + CenterX, x1) && toPixel(first.PunktY + CenterY, y1) &&
        toPixel(second.PunktX + CenterX, x2) && toPixel(second.PunktY + CenterY, y2)) {
        p.Drawline(x1, y1, x2, y2);
    }
}

void Daten3D::moveoutv(VectorRecorder& p, int& x, int& y, std::string_view label) {
    moveOutward(x, y, p.StringWidth(label), p.TextSize());
}

void Daten3D::NochmalTetraederV(VectorRecorder& p) {
    std::array<Linie, 6> edges = findHiddenEdges();
    if (!showline) {
        return;
    }
    // A 2×2 pen for the redrawn edges; it is reset to 1×1 afterwards so the credit line and date
    // are recorded with the thin pen.
    p.setPenWidth(2);
    p.setPenHeight(2);
    p.setForeColor(black);
    for (Linie& edge : edges) {
        drawliniev(p, edge);
    }
    p.setPenWidth(1);
    p.setPenHeight(1);
}

void Daten3D::drawliniev(VectorRecorder& p, Linie& segment) {
    // Only segments that drawnAgain accepts are recorded again.
    if (drawnAgain(segment)) {
        drawlineV(p, *segment.start, *segment.ende);
    }
}

void Daten3D::printdatumV(VectorRecorder& p) {
    gemeinsames::printdatumV(p, data.get(), m_services, fontsize);
}

} // namespace morvane
