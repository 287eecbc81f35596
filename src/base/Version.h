#pragma once

#include <string>
#include <string_view>

// The program's version, its date and its name on the desktop, as the build defines them.
namespace morvane::version {

std::string_view number();        // "0.1"
std::string_view date();          // "2002-11-24"
std::string_view applicationId(); // the desktop entry's name without ".desktop"

// An ISO date (YYYY-MM-DD) as the German long date: "24. November 2002". Anything else comes
// back unchanged, so a wrong date shows up instead of vanishing.
std::string germanDate(std::string_view isoDate);

} // namespace morvane::version
