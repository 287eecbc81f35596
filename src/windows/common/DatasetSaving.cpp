/*
 * Saves a data set to its own file or to a chosen one. save puts up the Qt save dialog only when
 * no location is given, proposing the set's file or a .txt beside an imported table. It then hands
 * over to saveTo, which writes with MeasurementFile::save and shows a warning naming the file and
 * the reason on failure. Outcome tells a cancelled dialog apart from a failed write.
 */
#include "windows/common/DatasetSaving.h"

#include "base/FileTypes.h"
#include "data/Dataset.h"
#include "data/MeasurementFile.h"
#include "windows/common/PathText.h"

#include <QFileDialog>
#include <QMessageBox>

namespace morvane {

QString DatasetSaving::textFileFilters() {
    // Qt separates filters with ";;".
    return QString::fromStdString(FileTypes::pTextFilesTxt.dialogFilter()) + ";;All files (*)";
}

QString DatasetSaving::proposal(const Dataset& data) {
    if (data.file) {
        return PathText::fromPath(*data.file);
    }
    // With neither file nor table, the dialog starts without a proposed name.
    if (!data.table) {
        return {};
    }
    std::filesystem::path proposed = *data.table;
    proposed.replace_extension(".txt");
    // A table "werte.csv" proposes "werte.txt", while a table "werte.txt" yields the same path and
    // so becomes "werte (import).txt".
    if (proposed == *data.table) {
        // A tab-separated table named .txt: never propose to write over it.
        proposed.replace_filename(data.table->stem().string() + " (import).txt");
    }
    return PathText::fromPath(proposed);
}

DatasetSaving::Outcome DatasetSaving::save(QWidget* parent, Dataset& data,
                                           std::optional<std::filesystem::path> item) {
    if (!item) {
        const QString chosen =
            QFileDialog::getSaveFileName(parent, "Save as", proposal(data), textFileFilters());
        // An empty name means the dialog was cancelled.
        if (chosen.isEmpty()) {
            return Outcome::Cancelled;
        }
        item = PathText::toPath(chosen);
    }
    return saveTo(parent, data, *item) ? Outcome::Saved : Outcome::Failed;
}

bool DatasetSaving::saveTo(QWidget* parent, Dataset& data, const std::filesystem::path& item) {
    const MeasurementFile::SaveResult saved = MeasurementFile::save(data, item);
    // A SaveResult tests false on failure and carries the error text.
    if (!saved) {
        reportFailure(parent, item, saved.error);
        return false;
    }
    return true;
}

void DatasetSaving::reportFailure(QWidget* parent, const std::filesystem::path& item,
                                  const std::string& reason) {
    QMessageBox box(QMessageBox::Warning, "Sichern",
                    QString::fromUtf8("Die Datei „%1“ konnte nicht gesichert werden.")
                        .arg(PathText::displayName(item)),
                    QMessageBox::Ok, parent);
    // The object name lets tests find the box.
    box.setObjectName("SaveFailedMessage");
    box.setInformativeText(QString::fromUtf8("%1\n\n%2")
                               .arg(QString::fromStdString(reason), PathText::fromPath(item)));
    box.exec();
}

} // namespace morvane
