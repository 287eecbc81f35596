#pragma once

#include "tables/TableImport.h"

#include <QString>
#include <QStringList>

// What the import dialog says about the rows before OK, in the words of the user interface.
namespace morvane::ImportSummary {

// "4 Zeilen werden importiert, 2 übersprungen:" and one line per reason, e.g.
// "1 Zeile mit leerer Zelle in „Na2O“ (zuerst Zeile 4)"; the error when the settings are
// unusable.
QString rows(const TableImport::Result& result);

// About the class colours, e.g. "17 Klassen, aber nur 15 Farben: 2 Klassen erhalten Farbe 0
// (Shoshonite, Nephelinite)."; empty without classes beyond the fifteenth.
QString classes(const TableImport::Result& result);

} // namespace morvane::ImportSummary
