#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace morvane {

class Dataset;

// Saving a data set from whichever window holds it: the save dialog, the file, and the message
// that names a failed save.
class DatasetSaving {
public:
    enum class Outcome { Saved, Cancelled, Failed };

    // Without a location, first asks for one with the save dialog over `parent` (Cancelled when
    // the user declines). Failed after a message box that names the file and the reason.
    static Outcome save(QWidget* parent, Dataset& data, std::optional<std::filesystem::path> item);
    // Writes the set to `item` without asking; false after the message box on failure.
    static bool saveTo(QWidget* parent, Dataset& data, const std::filesystem::path& item);
    // What the save dialog proposes: the set's file, or for a set imported from a table
    // "<table name>.txt" beside the table.
    static QString proposal(const Dataset& data);
    // The filters of the open and save dialogs of measurement files: the text files of the file
    // type table, then all files.
    static QString textFileFilters();

private:
    static void reportFailure(QWidget* parent, const std::filesystem::path& item,
                              const std::string& reason);
};

} // namespace morvane
