#pragma once

#include "data/datarow.h"
#include "tetra/Pixels.h"

#include <cmath>
#include <cstdint>

// A row's place on one face of the tetrahedron: its three components of that face renormalised
// to sum 1, the fourth counted as 0. The four faces differ in the component left out and in how
// the position formulas are grouped; each is evaluated exactly as written for its face.
namespace morvane::tetra {

inline void placeOnABC(datarow& row) {
    const double s = (row.RelA + row.RelB) + row.RelC;
    const double a = row.RelA / s, b = row.RelB / s, c = row.RelC / s;
    row.x = (b + c) - a;
    row.y = (a + c) - b;
    row.z = (a + b) - c;
}

inline void placeOnBCD(datarow& row) {
    const double s = (row.RelB + row.RelC) + row.RelD;
    const double b = row.RelB / s, c = row.RelC / s, d = row.RelD / s;
    row.x = (b + c) - d;
    row.y = c - (b + d);
    row.z = b - (c + d);
}

inline void placeOnACD(datarow& row) {
    const double s = (row.RelA + row.RelC) + row.RelD;
    const double a = row.RelA / s, c = row.RelC / s, d = row.RelD / s;
    row.x = c - (a + d);
    row.y = (a + c) - d;
    row.z = a - (c + d);
}

inline void placeOnABD(datarow& row) {
    const double s = (row.RelA + row.RelB) + row.RelD;
    const double a = row.RelA / s, b = row.RelB / s, d = row.RelD / s;
    row.x = b - (a + d);
    row.y = a - (b + d);
    row.z = a + (b - d);
}

using FacePlacement = void (*)(datarow&);

// The placement of face `which` (1 ABC, 2 BCD, 3 ACD, 4 ABD); none for any other value.
inline FacePlacement facePlacement(std::int32_t which) {
    switch (which) {
    case 1:
        return placeOnABC;
    case 2:
        return placeOnBCD;
    case 3:
        return placeOnACD;
    case 4:
        return placeOnABD;
    default:
        return nullptr;
    }
}

// Stores a projected position as the face projection keeps it: PunktX whole, PunktY real. A
// position without a place in any picture gets 0, 0, which draws no marker.
inline void storeProjection(datarow& row, double px, double py) {
    int whole = 0;
    if (toPixel(px, whole) && std::abs(py) < pixelLimit) {
        row.PunktX = whole;
        row.PunktY = py;
    } else {
        row.PunktX = 0; // px <= 0: no marker
        row.PunktY = 0;
    }
}

} // namespace morvane::tetra
