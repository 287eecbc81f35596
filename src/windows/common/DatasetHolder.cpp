/*
 * Decides whether a window showing a data set may close. mayClose lets it go when there is no set,
 * the set is unchanged, or another visible top-level DatasetHolder still shows it. Only otherwise
 * does askToSave put up the save question.
 */
#include "windows/common/DatasetHolder.h"

#include "data/Dataset.h"
#include "windows/common/DatasetSaving.h"
#include "windows/common/SaveQuestionDialog.h"

#include <QApplication>
#include <QWidget>

namespace morvane {

bool DatasetHolder::heldElsewhere(const QWidget& window, const Dataset* data) {
    // Hidden windows and the closing window itself do not count, so a set that only hidden windows
    // hold still gets the question.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible()) {
            continue;
        }
        const auto* holder = dynamic_cast<const DatasetHolder*>(other);
        if (holder && holder->heldDataset() == data) {
            return true;
        }
    }
    return false;
}

bool DatasetHolder::askToSave(QWidget& window, Dataset& data) {
    SaveQuestionDialog question(&window);
    switch (question.exec()) {
    case SaveQuestionDialog::Save:
        // A failed or declined save keeps the window, and with it the changes.
        return DatasetSaving::save(&window, data, data.file) == DatasetSaving::Outcome::Saved;
    case SaveQuestionDialog::DontSave:
        // Setting changed to 0 lets the other holders of the set close later without asking.
        data.changed = 0;
        return true;
    // Cancel, or any other result, keeps the window open.
    default:
        return false;
    }
}

bool DatasetHolder::mayClose(QWidget& window, Dataset* data) {
    // A changed count of 0 or less counts as unchanged.
    if (!data || data->changed <= 0 || heldElsewhere(window, data)) {
        return true;
    }
    return askToSave(window, *data);
}

} // namespace morvane
