#pragma once

#include <memory>

class QWidget;

namespace morvane {

class Dataset;

// A window that shows a data set shared with other windows. Whichever of them closes last while
// the set has unsaved changes asks the save question, so that no recolouring is lost to the
// order in which windows close.
class DatasetHolder {
public:
    virtual const Dataset* heldDataset() const = 0;

    // Whether `window` may close now: yes when its set is unchanged or another visible window
    // still holds it; otherwise asks "Sichern?" and saves when the user says so. "Nicht sichern"
    // lets the changes go: no later window asks about them again.
    static bool mayClose(QWidget& window, Dataset* data);
    // True when a visible top-level window other than `window` holds `data`.
    static bool heldElsewhere(const QWidget& window, const Dataset* data);
    // Asks "Sichern?" over `window` for the changed set: true when it may be let go.
    static bool askToSave(QWidget& window, Dataset& data);

protected:
    DatasetHolder() = default;
    DatasetHolder(const DatasetHolder&) = default;
    DatasetHolder& operator=(const DatasetHolder&) = default;
    ~DatasetHolder() = default;
};

} // namespace morvane
