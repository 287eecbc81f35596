/*
 * Sounds the QApplication beep and then calls the listener if one is set. The listener lives in a
 * function-local static shared by sound and setListener.
 */
#include "windows/common/SystemBeep.h"

#include <QApplication>

namespace morvane::SystemBeep {
namespace {

std::function<void()>& listener() {
    static std::function<void()> current;
    return current;
}

} // namespace

void sound() {
    QApplication::beep();
    if (listener()) {
        listener()();
    }
}

std::function<void()> setListener(std::function<void()> newListener) {
    // Installs the new listener and returns the old one in one step.
    return std::exchange(listener(), std::move(newListener));
}

} // namespace morvane::SystemBeep
