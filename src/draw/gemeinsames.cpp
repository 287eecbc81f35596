#include "draw/gemeinsames.h"

#include "data/Dataset.h"
#include "draw/DiagramServices.h"
#include "draw/Graphics.h"
#include "draw/VectorRecorder.h"

#include <exception>
#include <limits>

namespace morvane::gemeinsames {
namespace {

constexpr int digitSize = 10;
constexpr int letterSize = 18;
constexpr int digitDrop = 2;
constexpr int chargeRise = 7;

// How a character of a label sits: letters on the baseline, the digits of a formula lowered
// ("Al2O3"), a charge raised ("Fe3+").
enum class Placement { Letter, Lowered, Raised };

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the charge (digits, then + or -) that starts at `at` right after an element
// ("Fe3+", "Na+"), 0 when there is none. A sign followed by a letter or digit joins two terms
// ("SiO2+Al2O3"), so it is no charge.
std::size_t chargeAt(std::string_view label, std::size_t at) {
    if (at == 0 || !isLetterOrDigit(label[at - 1]) || isDigit(label[at - 1])) {
        return 0;
    }
    std::size_t sign = at;
    while (sign < label.size() && isDigit(label[sign])) {
        ++sign;
    }
    const bool isSign = sign < label.size() && (label[sign] == '+' || label[sign] == '-');
    if (!isSign || (sign + 1 < label.size() && isLetterOrDigit(label[sign + 1]))) {
        return 0;
    }
    return sign + 1 - at;
}

// Calls `draw(character, placement)` for every UTF-8 character of the label while it returns
// true.
template <typename Draw>
void forEachCharacter(std::string_view label, Draw&& draw) {
    std::size_t start = 0;
    std::size_t chargeEnd = 0;
    while (start < label.size()) {
        if (start >= chargeEnd) {
            chargeEnd = start + chargeAt(label, start);
        }
        std::size_t end = start + 1;
        while (end < label.size() && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) {
            ++end;
        }
        const std::string_view character = label.substr(start, end - start);
        const Placement placement = start < chargeEnd ? Placement::Raised
                                    : character.size() == 1 && isDigit(character[0])
                                        ? Placement::Lowered
                                        : Placement::Letter;
        if (!draw(character, placement)) {
            return;
        }
        start = end;
    }
}

int sizeOf(Placement placement) {
    return placement == Placement::Letter ? letterSize : digitSize;
}

// The baseline of a character: formula digits hang below y, charges rise above it. At the very
// ends of the int range they stay on the last whole pixel, which no surface reaches anyway.
int baselineOf(int y, Placement placement) {
    switch (placement) {
    case Placement::Lowered:
        return y > std::numeric_limits<int>::max() - digitDrop ? std::numeric_limits<int>::max()
                                                               : y + digitDrop;
    case Placement::Raised:
        return y < std::numeric_limits<int>::min() + chargeRise ? std::numeric_limits<int>::min()
                                                                : y - chargeRise;
    case Placement::Letter:
        break;
    }
    return y;
}

// x advanced by a character's width, truncated; false when that leaves the int range, where no
// surface reaches: the rest of the label is not drawn.
bool advance(int& x, double width) {
    const double next = x + width;
    if (!(next > std::numeric_limits<int>::min() - 1.0 &&
          next < std::numeric_limits<int>::max() + 1.0)) {
        return false;
    }
    x = static_cast<int>(next);
    return true;
}

// Draws the two lines through `drawLine(text, y)` after `prepare()`; see printdatum.
template <typename Prepare, typename DrawLine>
void fileAndDateLines(const Dataset* data, const DiagramServices& services, Prepare&& prepare,
                      DrawLine&& drawLine) {
    try {
        // The date is taken first, as a clock reading at the start of the lines.
        const std::string date = services.longDate ? services.longDate() : std::string();
        prepare();
        if (data == nullptr || !data->file) {
            return;
        }
        drawLine(fullPathText(*data->file), 20);
        if (!date.empty()) {
            drawLine(date, 40);
        }
    } catch (const std::exception&) {
        // The file and date lines are a courtesy: a failure only ends them.
    }
}

} // namespace

std::string fullPathText(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    return (error ? file : full.lexically_normal()).string();
}

void printdatum(Graphics& g, const Dataset* data, const DiagramServices& services, int fontsize) {
    fileAndDateLines(
        data, services,
        [&] {
            g.setTextFont("helvetica");
            g.setTextSize(fontsize);
        },
        [&](const std::string& text, int baseline) { g.DrawString(text, 10, baseline); });
}

void printdatumV(VectorRecorder& p, const Dataset* data, const DiagramServices& services,
                 int fontsize) {
    fileAndDateLines(
        data, services, [&] { p.setTextSize(fontsize); },
        [&](const std::string& text, int baseline) { p.DrawString(text, 10, baseline); });
}

void drawstring(Graphics& g, std::string_view label, int x, int y) {
    g.setTextFont("Helvetica");
    forEachCharacter(label, [&](std::string_view character, Placement placement) {
        g.setTextSize(sizeOf(placement));
        g.DrawString(character, x, baselineOf(y, placement));
        return advance(x, g.StringWidth(character));
    });
}

void drawstringV(VectorRecorder& p, std::string_view label, int x, int y) {
    forEachCharacter(label, [&](std::string_view character, Placement placement) {
        p.setTextSize(sizeOf(placement));
        p.DrawString(character, x, baselineOf(y, placement));
        return advance(x, p.StringWidth(character));
    });
}

} // namespace morvane::gemeinsames
