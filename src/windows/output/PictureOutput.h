#pragma once

#include <QSize>
#include <string>

class QPrinter;
class QWidget;

namespace morvane {

class Picture;
class daten;

// Picture output shared by both graph windows: saving and printing a diagram through the model
// interface `daten`, and the bitmap copy of a window's picture. Each saves or prints a fresh
// drawing at the output's own size; none of them touches a window's picture or hit test.
namespace gemeinsames {

// Pixels per inch of saved pictures: at 144 dpi a saved picture measures the printable area.
inline constexpr double savedResolution = 144;

// The application's page setup (App.printer), which saving and printing use; none (the
// default) prints with a fresh printer and saves at 1200 x 1600. The printer must outlive its
// registration.
void setPrinter(QPrinter* printer);
QPrinter* printer();

// Twice the printable area in points (whole points, truncated) of `printer`; 1200 x 1600 when
// either side is below 100 points or there is no printer.
QSize savedPictureSize(const QPrinter* printer);

// "Save graphic...": draws the diagram into a new picture of savedPictureSize(printer()) at
// 144 dpi. With Shift held, a save dialog for PICT files (name "graph") writes its pixels as a
// PICT; otherwise the export dialog asks for name, place and format and the picture is written
// as PNG, JPEG, TIFF or BMP, or drawn again at the same size as SVG, PDF or a PICT recording,
// then "Grafik gespeichert" confirms. A file that cannot be written is reported with its name
// and the reason, and an old file of that name stays as it was. Nothing without a model, when
// a dialog is cancelled or when no picture can be made.
void savepicture(daten* d);

// "Print...": the print dialog on printer() (its page setup, its printer or PDF file), then one
// page with the diagram drawn to fill the printable area, without a pixel surface (never
// smoothed). A job that cannot start is reported. Nothing without a model or when cancelled.
void printgraph(daten* d);

// "Copy bitmap image": the picture's pixels on the clipboard, exactly as they are. Nothing for
// none.
void copyBitmap(const Picture* picture);

// Shows `text` ("Error -108 on creating the images. ...") when it is not empty.
void reportVectorCopy(QWidget* parent, const std::string& text);

} // namespace gemeinsames
} // namespace morvane
