/*
 * Hands out the version number, date and desktop application id that the build configuration
 * defines, and turns an ISO date into the German long date.
 */
#include "base/Version.h"

#include "base/VersionConfig.h"

#include <array>
#include <charconv>

namespace morvane::version {
namespace {

// True only when from_chars took every character, so "2a", an empty text and a leading '+' or
// space all fail.
bool readNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string_view number() {
    return MORVANE_VERSION_NUMBER;
}

std::string_view date() {
    return MORVANE_VERSION_DATE;
}

std::string_view applicationId() {
    return MORVANE_APP_ID;
}

std::string germanDate(std::string_view isoDate) {
    static constexpr std::array<std::string_view, 12> months{
        "Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    int year = 0;
    int month = 0;
    int day = 0;
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-' ||
        !readNumber(isoDate.substr(0, 4), year) || !readNumber(isoDate.substr(5, 2), month) ||
        !readNumber(isoDate.substr(8, 2), day) || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::string(isoDate);
    }
    // Example: "2002-01-05" gives year 2002, month 1 and day 5; to_string drops the leading zero
    // and months[0] names the month, giving "5. Januar 2002".
    return std::to_string(day) + ". " + std::string(months[static_cast<std::size_t>(month - 1)]) +
           " " + std::to_string(year);
}

} // namespace morvane::version
