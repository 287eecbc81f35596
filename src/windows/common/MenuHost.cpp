/*
 * Keeps a pointer to the current MenuHost, to which the static helpers forward and which they skip
 * while none exists. Constructing a host makes it current and replaces any earlier one.
 */
#include "windows/common/MenuHost.h"

namespace morvane {
namespace {

MenuHost* currentHost = nullptr;

} // namespace

MenuHost::MenuHost() {
    currentHost = this;
}

MenuHost::~MenuHost() {
    // Clears the pointer only for the current host, so destroying an older, replaced host leaves
    // the newer one in place.
    if (currentHost == this) {
        currentHost = nullptr;
    }
}

MenuHost* MenuHost::current() {
    return currentHost;
}

void MenuHost::attachTo(QMainWindow& window) {
    if (currentHost) {
        currentHost->attach(window);
    }
}

void MenuHost::refresh() {
    if (currentHost) {
        currentHost->evaluate();
    }
}

} // namespace morvane
