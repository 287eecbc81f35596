// Every text of every window fits its box, in the font the control really uses.
//
// The table `windows()` holds one line per window or dialog of the program, each making the
// window as the user sees it, with the widest texts it can show. A new window joins the check
// with one more line there.
#include "app/SplashScreen.h"
#include "data/MeasurementFile.h"
#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/QtPicture.h"
#include "support/TestPaths.h"
#include "support/WindowTestMain.h"
#include "tables/TableFile.h"
#include "windows/common/SaveQuestionDialog.h"
#include "windows/controls/ColorChooser.h"
#include "windows/data/DataWindow.h"
#include "windows/graph/Ausgabe2D.h"
#include "windows/graph/Ausgabe3D.h"
#include "windows/importing/ImportDialog.h"
#include "windows/movie/CompressionDialog.h"
#include "windows/movie/Filmpalette.h"
#include "windows/movie/Waitdialog.h"
#include "windows/output/DiaWindow.h"
#include "windows/output/PictureExportDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

namespace morvane {
namespace {

// A window to check, made as the user sees it; it is deleted when the check ends.
using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

struct WindowCase {
    const char* name;
    WindowMaker make;
};

std::shared_ptr<Dataset> example() {
    MeasurementFile::LoadResult loaded =
        MeasurementFile::load(test::examplesDir() / "gesteine.txt");
    if (!loaded) {
        qFatal("cannot read the example: %s", loaded.error.c_str());
    }
    return loaded.dataset;
}

std::unique_ptr<QWidget> dataWindow(bool normalised) {
    auto window = std::make_unique<DataWindow>();
    window->loadfile(test::examplesDir() / "gesteine.txt");
    if (normalised) {
        window->switchView();
    }
    return window;
}

// The widest texts the graph windows' labels take: three-digit angles, the largest zoom and the
// longest sample number.
void showWidestValues(QWidget& window) {
    for (QSlider* slider : window.findChildren<QSlider*>()) {
        slider->setValue(slider->maximum());
    }
    window.findChild<QLabel*>("punktname")->setText("2147483647");
}

std::unique_ptr<QWidget> graph3D() {
    std::unique_ptr<QWidget> window(Ausgabe3D::open(example(), qtDiagramServices({})));
    showWidestValues(*window);
    return window;
}

std::unique_ptr<QWidget> graph2D() {
    std::unique_ptr<QWidget> window(Ausgabe2D::open(example(), qtDiagramServices({})));
    showWidestValues(*window);
    return window;
}

// The movie palette of a 3D window on one of its tabs, with two keys and the longest sizes
// ("1:3"); the window is checked with it.
std::unique_ptr<QWidget> moviePalette(int tab) {
    std::unique_ptr<QWidget> window = graph3D();
    auto& graph = static_cast<Ausgabe3D&>(*window);
    graph._ViewFilmen_Action();
    Filmpalette& film = *graph.film();
    film.findChild<QPushButton*>("AddButton")->click();
    film.findChild<QPushButton*>("AddButton")->click();
    film.findChild<QComboBox*>("PopupSize")->setCurrentIndex(3);
    film.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(tab);
    return window;
}

// The progress dialog with the longest time it shows.
std::unique_ptr<QWidget> progressDialog() {
    auto dialog = std::make_unique<Waitdialog>();
    dialog->bar()->setRange(0, 100);
    dialog->bar()->setValue(50);
    dialog->zeit()->setText("noch 99999s.");
    return dialog;
}

// The colour chooser's picker. The chooser makes it as its own child; the check takes it over.
std::unique_ptr<QWidget> colourPicker() {
    ColorChooser chooser;
    std::unique_ptr<QWidget> picker(chooser.makePicker());
    picker->setParent(nullptr, picker->windowFlags());
    return picker;
}

// The slide of a graph on the main screen. The window is the shared one; the check deletes it,
// and the next slide would make it anew.
std::unique_ptr<QWidget> slide() {
    QScreen& screen = *QGuiApplication::primaryScreen();
    Ausgabe3D graph(qtDiagramServices({}));
    graph.data()->data = example();
    const QSize size = screen.geometry().size();
    DiaWindow& window = DiaWindow::shared();
    window.zeige(graph.data()->makepicture(size.width(), size.height(), nullptr), screen);
    return std::unique_ptr<QWidget>(&window);
}

// The import dialog with its longest texts: a summary with skipped rows of two kinds, and the
// note about more classes than colours.
std::unique_ptr<QWidget> importDialog() {
    TableReadResult read = TableFile::read(test::fixturesDir() / "tables" / "rocks.ods");
    auto dialog = std::make_unique<ImportDialog>(std::move(read.table));
    dialog->colourSource()->setCurrentIndex(2);
    dialog->colourColumn()->setCurrentText("Rock type");
    dialog->evaluateNow();
    return dialog;
}

const std::vector<WindowCase>& windows() {
    static const std::vector<WindowCase> table = {
        {"data window",
         [] {
             return dataWindow(false);
         }},
        {"data window, normalised values",
         [] {
             return dataWindow(true);
         }},
        {"save question",
         [] {
             return std::make_unique<SaveQuestionDialog>();
         }},
        {"about screen",
         [] {
             return std::make_unique<SplashScreen>();
         }},
        {"3D graph window", graph3D},
        {"2D graph window", graph2D},
        {"colour picker", colourPicker},
        {"picture export dialog",
         [] {
             return std::make_unique<PictureExportDialog>();
         }},
        {"slide", slide},
        {"import dialog", importDialog},
        {"movie palette, Punkte",
         [] {
             return moviePalette(0);
         }},
        {"movie palette, Optionen",
         [] {
             return moviePalette(1);
         }},
        {"movie palette, Legende",
         [] {
             return moviePalette(2);
         }},
        {"movie progress", progressDialog},
        {"compression of a QuickTime movie",
         [] {
             return std::make_unique<CompressionDialog>(nullptr, movie::Container::QuickTime,
                                                        movie::CompressionSettings{});
         }},
    };
    return table;
}

// The text a control shows for its caption: "&" marks the mnemonic, "&&" stands for "&".
QString shownText(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        text += caption[i];
    }
    return text;
}

// What a text needs in the widget's font: laid out in the box's width when it wraps, else as
// it stands (lines separated by "\n").
QSize neededSize(const QWidget& widget, const QString& text, int width, bool wrap) {
    const QFontMetrics metrics(widget.font());
    const int flags = wrap ? Qt::TextWordWrap : 0;
    return metrics.boundingRect(QRect(0, 0, wrap ? width : 100000, 100000), flags, text).size();
}

// The box the text of a control is drawn in, and the text; an empty box for other widgets.
struct TextBox {
    QRect box;
    QString text;
    bool wrap = false;
};

TextBox textBox(QWidget& widget) {
    QStyleOptionButton option;
    option.initFrom(&widget);
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (!label->pixmap().isNull() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            return {};
        }
        const int margin = label->margin();
        const int indent = std::max(label->indent(), 0);
        QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        box.setWidth(box.width() - indent);
        // With a buddy, "&" marks the mnemonic as on buttons.
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        return {box, text, label->wordWrap()};
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        option.text = button->text();
        if (button->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        if (button->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        QRect box = widget.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &widget);
        if (!button->icon().isNull()) {
            // The icon sits before the text, with a small gap.
            box.setLeft(box.left() + button->iconSize().width() + 4);
        }
        return {box, shownText(button->text())};
    }
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        option.text = box->text();
        return {widget.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &widget),
                shownText(box->text())};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
        option.text = radio->text();
        return {widget.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &widget),
                shownText(radio->text())};
    }
    return {};
}

// One line for every text that does not fit: window, control, text, what it needs and has.
QStringList textsThatDoNotFit(QWidget& window) {
    QStringList faults;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible()) {
            continue;
        }
        const TextBox found = textBox(*widget);
        if (found.text.isEmpty()) {
            continue;
        }
        const QSize needed = neededSize(*widget, found.text, found.box.width(), found.wrap);
        if (needed.width() > found.box.width() || needed.height() > found.box.height()) {
            faults << QString("%1 \"%2\" (%3, %4 px): needs %5 x %6, has %7 x %8")
                          .arg(widget->objectName(), found.text, QFontInfo(widget->font()).family())
                          .arg(QFontInfo(widget->font()).pixelSize())
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(found.box.width())
                          .arg(found.box.height());
        }
    }
    return faults;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextFitsItsBox_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < windows().size(); ++i) {
            QTest::newRow(windows()[i].name) << static_cast<int>(i);
        }
    }

    void everyTextFitsItsBox() {
        QFETCH(int, index);
        const std::unique_ptr<QWidget> window = windows()[static_cast<std::size_t>(index)].make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList faults = textsThatDoNotFit(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void theCheckFindsACutText() {
        QLabel label("Sie haben die Daten geändert.");
        label.setObjectName("tooNarrow");
        label.setGeometry(0, 0, 60, 40);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QCOMPARE(textsThatDoNotFit(label).size(), 1);
        label.setWordWrap(true);
        QCOMPARE(textsThatDoNotFit(label).size(), 1); // three lines need more than 40 pixels
        label.resize(200, 40);
        QCOMPARE(textsThatDoNotFit(label), QStringList());
    }
};

} // namespace morvane

MORVANE_QTTEST_MAIN(morvane::TextFitTest)
#include "TextFitTest.moc"
