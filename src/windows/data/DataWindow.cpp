/*
 * A main window that lists one shared Dataset in a table, through a DataListModel that holds a
 * snapshot as of its last rebuild. Loading a file, adopting a set, or activating the window while
 * the set has changed == 2 rebuilds the list. A changed value above 0 enables saving and makes
 * closing ask first. Menu commands are registered by name and enabled in enableMenuItems. Graph
 * windows open through a static pair of opener callbacks, one per graph kind. The window's width
 * follows the view: normalised columns and name columns raise its minimum width and, if needed,
 * its current width.
 */
#include "windows/data/DataWindow.h"

#include "base/FileTypes.h"
#include "data/DataListColumns.h"
#include "data/MeasurementFile.h"
#include "windows/common/DatasetSaving.h"
#include "windows/common/FileDrops.h"
#include "windows/common/MenuHost.h"
#include "windows/common/PathText.h"
#include "windows/common/WindowFonts.h"
#include "windows/data/DataListModel.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QTableView>
#include <array>

namespace morvane {
namespace {

constexpr QSize initialContentSize{300, 400};
constexpr int minimumContentHeight = 300;
constexpr int rawMinimumWidth = 300;
// These content minimums apply to the raw and normalised views. namesWidth is added to both when
// the set has names, so the normalised view with names needs at least 500 + 220 = 720.
constexpr int normalisedMinimumWidth = 500;
constexpr int normalisedWidth = 600;
// The class and sample name columns of a set with names need room of their own.
constexpr int namesWidth = 220;
constexpr int maximumContentSize = 32000;
// The list's border lies just outside the left, top and right edges; below it 14 pixels stay
// free (302 x 387 at -1, -1 in a 300 x 400 window).
constexpr QMargins listInsets{-1, -1, -1, 14};

// A function-local static created on first use, so openers can be set before any window exists and
// all data windows share them.
std::array<DataWindow::GraphOpener, 2>& graphOpeners() {
    static std::array<DataWindow::GraphOpener, 2> openers;
    return openers;
}

DataWindow::GraphOpener& graphOpener(DataWindow::GraphKind kind) {
    // Tetrahedron3D uses slot 0 and every other kind uses slot 1.
    return graphOpeners()[kind == DataWindow::GraphKind::Tetrahedron3D ? 0 : 1];
}

// The window's content: keeps its one child at fixed distances from all four edges.
class AnchoredArea : public QWidget {
public:
    AnchoredArea(QWidget* parent, QMargins insets) : QWidget(parent), m_insets(insets) {}

    void setChild(QWidget* child) {
        m_child = child;
        place();
    }

protected:
    // The child is placed again after every resize, so it follows all four edges.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place() {
        if (m_child) {
            m_child->setGeometry(rect().marginsRemoved(m_insets));
        }
    }

    QMargins m_insets;
    QWidget* m_child = nullptr;
};

} // namespace

// Replaces any earlier opener of that kind. An empty function leaves the matching menu item
// disabled in enableMenuItems.
void DataWindow::setGraphOpener(GraphKind kind, GraphOpener opener) {
    graphOpener(kind) = std::move(opener);
}

bool DataWindow::hasGraphOpener(GraphKind kind) {
    return static_cast<bool>(graphOpener(kind));
}

QString DataWindow::textFileFilters() {
    return DatasetSaving::textFileFilters();
}

DataWindow::DataWindow(QWidget* parent) : QMainWindow(parent) {
    // Closing deletes the window, so each accepted close ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowTitle("untitled");

    auto* area = new AnchoredArea(this, listInsets);
    area->setObjectName("content");
    // The content's minimum width is raised later by fitWidth for wider views.
    area->setMinimumSize(rawMinimumWidth, minimumContentHeight);
    area->setMaximumSize(maximumContentSize, maximumContentSize);
    setCentralWidget(area);

    m_model = new DataListModel(this);
    m_list = new QTableView(area);
    m_list->setObjectName("Liste");
    m_list->setModel(m_model);
    m_list->setFont(WindowFonts::listFont());
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setSortingEnabled(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->verticalHeader()->hide();
    // Fixed, uniform rows: the view then never measures rows, whatever their number.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the list font's line height plus 4 pixels.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_list->font()).height() + 4);
    QHeaderView* headings = m_list->horizontalHeader();
    // Stretch spreads all columns over the view's width, which is why horizontal scrolling stays
    // off.
    headings->setSectionResizeMode(QHeaderView::Stretch);
    headings->setSectionsClickable(false);
    headings->setSectionsMovable(false);
    headings->setHighlightSections(false);
    area->setChild(m_list);

    MenuHost::attachTo(*this);
    // The menu bar's height is added, so the content area and not the whole window starts at 300 x
    // 400.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(initialContentSize + QSize(0, menuHeight));

    addMenuHandlers();
    // Event_Open only names headings, which needs a set, so with none loaded yet it does nothing.
    Event_Open();
}

DataWindow::~DataWindow() = default;

QWidget* DataWindow::content() const {
    return centralWidget();
}

void DataWindow::Event_Open() {
    UpdateAlign();
}

void DataWindow::addMenuHandlers() {
    // Each handler returns true when the command was handled here, and false to pass it on.
    addMenuHandler("FileClose", [this] {
        close();
        return true;
    });
    addMenuHandler("FileSave", [this] {
        savefile(std::nullopt);
        return true;
    });
    addMenuHandler("FileSave2", [this] {
        // Saves to the set's own file path, which may be empty. Without a set the command is still
        // consumed.
        if (m_data) {
            savefile(m_data->file);
        }
        return true;
    });
    // Printing is the graph windows' business: pass the command on.
    addMenuHandler("FilePrint", [] { return false; });
    addMenuHandler("View3DGraph", [this] { return openGraph(GraphKind::Tetrahedron3D); });
    addMenuHandler("View2DGraph", [this] { return openGraph(GraphKind::Triangle2D); });
    addMenuHandler("ViewNormierteWertezeigen", [this] {
        switchView();
        return true;
    });
}

void DataWindow::enableMenuItems(MenuItems& items) {
    items.enable("FileClose");
    if (m_data) {
        items.enable("FileSave");
        // A set without a file (an import) saves through the save dialog.
        if (m_data->changed > 0) {
            items.enable("FileSave2");
        }
        m_data->setmenunames();
    }
    // The caption is set even when FileSave2 stays disabled.
    items.setCaption("FileSave2", "Save...");
    if (hasGraphOpener(GraphKind::Tetrahedron3D)) {
        items.enable("View3DGraph");
    }
    if (hasGraphOpener(GraphKind::Triangle2D)) {
        items.enable("View2DGraph");
    }
    items.enable("ViewNormierteWertezeigen");
    // The check mark is read from the model's column count, so it matches what the list shows.
    items.setChecked("ViewNormierteWertezeigen", showsNormalisedValues());
}

bool DataWindow::loadfile(const std::filesystem::path& item, std::string* error) {
    MeasurementFile::LoadResult loaded = MeasurementFile::load(item);
    // On failure the window keeps its title and its set. The error text is handed out only when a
    // string was passed.
    if (!loaded) {
        if (error) {
            *error = loaded.error;
        }
        return false;
    }
    setWindowTitle(PathText::windowTitle(PathText::displayName(item)));
    m_data = std::move(loaded.dataset);
    // The list is rebuilt before headings are named and the width is fitted, because UpdateAlign
    // and fitWidth read the model's columns and the new set's names.
    showdatainlist();
    UpdateAlign();
    fitWidth();
    return true;
}

// Takes a set that other windows may also hold; the list copies it as it is at this moment.
void DataWindow::adopt(std::shared_ptr<Dataset> data, const QString& title) {
    setWindowTitle(title);
    m_data = std::move(data);
    showdatainlist();
    UpdateAlign();
    fitWidth();
}

DataWindow::SaveOutcome DataWindow::savefile(std::optional<std::filesystem::path> item) {
    if (!m_data) {
        return SaveOutcome::Cancelled;
    }
    const SaveOutcome outcome = DatasetSaving::save(this, *m_data, std::move(item));
    if (outcome == SaveOutcome::Saved) {
        // Only a completed save retitles the window and refreshes the menus. A cancel or failure
        // leaves both as they were.
        showSavedFile();
    }
    return outcome;
}

bool DataWindow::saveinfile(const std::filesystem::path& item) {
    if (!m_data || !DatasetSaving::saveTo(this, *m_data, item)) {
        return false;
    }
    showSavedFile();
    return true;
}

void DataWindow::showSavedFile() {
    // A set still without a file keeps its current title.
    if (m_data->file) {
        setWindowTitle(PathText::windowTitle(PathText::displayName(*m_data->file)));
    }
    MenuHost::refresh();
}

void DataWindow::showdatainlist() {
    // Event_Activate rebuilds only on changed == 2. Lowering it to 1 here stops repeated rebuilds
    // while keeping the set counted as changed (> 0) for saving and closing.
    if (m_data && m_data->changed == 2) {
        m_data->changed = 1;
    }
    m_model->rebuild(m_data.get());
}

void DataWindow::UpdateAlign() {
    // Cells and headings are right-aligned by the model; here the headings get their names.
    if (!m_data) {
        return;
    }
    const int columns = m_model->numberColumns();
    // Headings 1 to 4 name the four components, and 6 to 9 their normalised values, which are
    // named only while 10 or more columns show. Columns 0, 5 and 10 keep the model's fixed
    // headings.
    for (int column = 1; column <= 4; ++column) {
        m_model->setHeading(column,
                            QString::fromStdString(DataListColumns::heading(*m_data, column)));
    }
    if (columns >= 10) {
        for (int column = 6; column <= 9; ++column) {
            m_model->setHeading(column,
                                QString::fromStdString(DataListColumns::heading(*m_data, column)));
        }
    }
}

bool DataWindow::showsNormalisedValues() const {
    // switchView sets only rawColumnCount or allColumnCount, so more than 9 columns means the
    // normalised view.
    return m_model->numberColumns() > 9;
}

void DataWindow::switchView() {
    // Toggles between the two column counts, then fits the width before naming the headings of the
    // new columns.
    m_model->setVisibleColumns(showsNormalisedValues() ? DataListColumns::rawColumnCount
                                                       : DataListColumns::allColumnCount);
    fitWidth();
    UpdateAlign();
}

void DataWindow::fitWidth() {
    const int names = m_data && m_data->hasNames() ? namesWidth : 0;
    const bool normalised = showsNormalisedValues();
    // Example: the normalised view with names gets minimum 720 and wanted width 820. The raw view
    // without names gets 300 and 300.
    setContentMinimumWidth((normalised ? normalisedMinimumWidth : rawMinimumWidth) + names);
    const int wanted = (normalised ? normalisedWidth : initialContentSize.width()) + names;
    // The window only grows here; a window already wider is left as it is.
    if (width() < wanted) {
        resize(wanted, height());
    }
}

void DataWindow::setContentMinimumWidth(int width) {
    centralWidget()->setMinimumWidth(width);
    // Apply the new limit to the window now, not when the layout request comes round.
    layout()->activate();
}

bool DataWindow::openGraph(GraphKind kind) {
    const GraphOpener& opener = graphOpener(kind);
    // Without an opener or a set the command is still reported as handled, so it goes no further.
    if (opener && m_data) {
        opener(m_data);
    }
    return true;
}

void DataWindow::Event_Activate() {
    if (m_data && m_data->changed == 2) {
        showdatainlist();
    }
}

bool DataWindow::Event_CancelClose() {
    // The list asks even while graphs still hold the set: it is where the user sees the data.
    if (!m_data || m_data->changed <= 0) {
        return false;
    }
    // The close goes ahead only when askToSave returns true.
    return !askToSave(*this, *m_data);
}

void DataWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only gaining activation, not losing it, can refresh the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Event_Activate();
    }
}

void DataWindow::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void DataWindow::dragEnterEvent(QDragEnterEvent* event) {
    FileDrops::acceptFiles(*event);
}

void DataWindow::dropEvent(QDropEvent* event) {
    FileDrops::openFiles(*event);
}

} // namespace morvane
