/*
 * Tests version::germanDate: a valid ISO date becomes the day without a leading zero, a dot, the
 * German month name and the year, while a month outside 1 to 12 or any other shape comes back
 * unchanged.
 */
#include "base/Version.h"

#include <gtest/gtest.h>

namespace morvane {

TEST(Version, GermanDateSpellsTheMonthAndDropsLeadingZeros) {
    const struct {
        const char* iso;
        const char* german;
    } cases[] = {
        {"2002-11-24", "24. November 2002"},
        {"2026-03-05", "5. M\u00e4rz 2026"},
        {"1999-01-01", "1. Januar 1999"},
        {"2010-12-31", "31. Dezember 2010"},
        // Not a date: shown as it is rather than as a wrong date.
        {"2002-13-01", "2002-13-01"},
        {"2002-00-10", "2002-00-10"},
        {"24.11.2002", "24.11.2002"},
        {"2002-1-240", "2002-1-240"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(version::germanDate(c.iso), c.german) << c.iso;
    }
}

TEST(Version, TheBuiltDateIsADate) {
    // Unreadable dates come back unchanged, so a different result shows that version::date() holds
    // a well-formed ISO date.
    EXPECT_NE(version::germanDate(version::date()), version::date());
}

} // namespace morvane
