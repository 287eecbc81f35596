/*
 * Sets RelA to RelD to each of a, b, c, d divided by their sum, treats two rows as unequal when x,
 * y or z differs by more than 0.01, and formats x / y / z as text.
 */
#include "data/datarow.h"

#include "data/NumberText.h"

#include <cmath>

namespace morvane {

void datarow::calc() {
    const double sum = ((a + b) + c) + d;
    RelA = a / sum;
    RelB = b / sum;
    RelC = c / sum;
    RelD = d / sum;
}

bool datarow::ungleich(const datarow& other) const {
    return std::abs(other.x - x) > 0.01 || std::abs(other.y - y) > 0.01 ||
           std::abs(other.z - z) > 0.01;
}

std::string datarow::text() const {
    using NumberText::formatPoint;
    return formatPoint(x, 12) + " / " + formatPoint(y, 12) + " / " + formatPoint(z, 12);
}

} // namespace morvane
