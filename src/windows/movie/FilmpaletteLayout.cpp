// The controls of the movie palette. Boxes are given in pixels of the 300 x 300 window, as the
// palette was drawn; on a tab page they are shifted by the page's place in the window.
#include "draw/Grafik.h"
#include "windows/controls/AnchoredPanel.h"
#include "windows/controls/ColorChooser.h"
#include "windows/controls/GraphControls.h"
#include "windows/movie/Filmpalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

using namespace GraphControls;

// The design size of the window's AnchoredPanel; it matches the palette's starting size of 300 x
// 300.
constexpr QSize windowSize{300, 300};
// The tab panel at -2, 14, 304 wide, and where its pages begin in the window: below the tabs.
constexpr QRect tabPanelBox{-2, 14, 304, 286};
// onPage() subtracts this point: onPage(20, 56, ...) puts a control at 21, 18 on the page.
constexpr QPoint pageOrigin{-1, 38};
constexpr QSize pageSize{302, 260};
// The legend page holds 16 rows 34 apart from 119 on: taller than the window, so it scrolls.
constexpr int legendRowStep = 34;
constexpr int legendTop = 119;
// The height is 627: the last row (index 15) has its top at 119 + 510 = 629 and its bottom at 651;
// 14 below that gives 665, minus the page origin of 38.
constexpr QSize legendPageSize{285, legendTop + legendRowStep * 15 + 22 + 14 - 38};

// Turns a box drawn in window coordinates into the coordinates of a tab page.
QRect onPage(int left, int top, int width, int height) {
    return {left - pageOrigin.x(), top - pageOrigin.y(), width, height};
}

QPushButton* button(AnchoredPanel& page, const char* name, const QString& text, QRect box) {
    auto* control = new QPushButton(text, &page);
    control->setObjectName(name);
    // With Anchor::None the button keeps its box when the window grows.
    page.place(control, box, Anchor::None);
    return control;
}

} // namespace

void Filmpalette::buildControls() {
    // Inside a zero-margin layout, the panel fills the palette and scales its anchored children
    // between the minimum 300 x 300 and the maximum 600 x 800.
    auto* area = new AnchoredPanel(windowSize, this);
    area->setObjectName("content");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    m_TabPanel1 = new QTabWidget(area);
    m_TabPanel1->setObjectName("TabPanel1");
    // The box reaches 2 pixels past the left and right edges so that the tab frame's borders fall
    // outside the window; anchored on all sides, it follows the palette's size.
    area->place(m_TabPanel1, tabPanelBox, Anchor::All);

    auto* punkte = new AnchoredPanel(pageSize, m_TabPanel1);
    punkte->setObjectName("Punkte");
    buildPunkte(*punkte);
    m_TabPanel1->addTab(punkte, "Punkte");

    auto* optionen = new AnchoredPanel(pageSize, m_TabPanel1);
    optionen->setObjectName("Optionen");
    buildOptionen(*optionen);
    m_TabPanel1->addTab(optionen, "Optionen");

    auto* scroller = new QScrollArea(m_TabPanel1);
    scroller->setObjectName("LegendeScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed size keeps the tall legend page from being squeezed to the visible height, so the
    // scroll area scrolls it vertically; the horizontal bar is off.
    auto* legende = new AnchoredPanel(legendPageSize, scroller);
    legende->setObjectName("Legende");
    legende->setFixedSize(legendPageSize);
    buildLegende(*legende);
    scroller->setWidget(legende);
    m_TabPanel1->addTab(scroller, "Legende");
    m_TabPanel1->setCurrentIndex(0);
}

void Filmpalette::buildPunkte(AnchoredPanel& page) {
    m_AddButton = button(page, "AddButton", "Add", onPage(20, 56, 75, 20));
    m_RemoveButton = button(page, "RemoveButton", "Remove", onPage(113, 56, 75, 20));
    m_RenderButton = button(page, "RenderButton", "Render", onPage(205, 56, 75, 20));
    m_Liste = new QTreeWidget(&page);
    m_Liste->setObjectName("Liste");
    // Three columns for x, y and z, matching the three angles that add() writes; single selection
    // matches remove(), which takes one row.
    m_Liste->setColumnCount(3);
    m_Liste->setHeaderLabels({"x", "y", "z"});
    m_Liste->setRootIsDecorated(false);
    m_Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Liste->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The list is the only control anchored on all sides, so it takes all the growth of the
    // window.
    page.place(m_Liste, onPage(0, 89, 302, 191), Anchor::All);
}

void Filmpalette::buildOptionen(AnchoredPanel& page) {
    const auto row = [&page](const char* labelName, const char* text, int top) {
        label(page, labelName, QString::fromUtf8(text), onPage(20, top, 180, 20), Anchor::None);
    };
    row("StaticText1", "gewünschte Framerate:", 56);
    // The defaults are 12 frames per second and 100 frames between keys.
    m_fps = textField(page, "fps", "12", onPage(210, 55, 70, 22));
    row("StaticText2", "Frames zwischen Punkten:", 89);
    m_frames = textField(page, "frames", "100", onPage(210, 88, 70, 22));
    row("StaticText3", "Geschätzte Filmlänge:", 122);
    m_zeit = label(page, "zeit", QString(), onPage(210, 122, 70, 20), Anchor::None);
    row("StaticText5", "Größenfaktor:", 155);
    m_PopupSize = popup(page, "PopupSize", {"2:1", "1:1", "1:2", "1:3", "1:4"},
                        onPage(210, 154, 70, 20), Anchor::None);
    // The default "1:1" gives a divisor of 1; the signals are not connected yet, so this does not
    // call updatesize().
    m_PopupSize->setCurrentIndex(1);
    row("StaticText6", "Filmbreite:", 186);
    m_fb = label(page, "fb", QString(), onPage(210, 186, 70, 20), Anchor::None);
    row("StaticText7", "Filmhöhe:", 218);
    m_fh = label(page, "fh", QString(), onPage(210, 218, 70, 20), Anchor::None);
}

void Filmpalette::buildLegende(AnchoredPanel& page) {
    m_CheckLegende = checkBox(page, "CheckLegende", "Legende anzeigen", onPage(20, 55, 200, 20));
    m_CheckLegende->setChecked(false);
    label(page, "StaticText4", "Position:", onPage(20, 87, 100, 20), Anchor::None, Qt::AlignRight);
    m_PopupPosition =
        popup(page, "PopupPosition", {"rechts oben", "rechts unten", "links oben", "links unten"},
              onPage(132, 87, 133, 20), Anchor::None);
    // The default position is "rechts unten".
    m_PopupPosition->setCurrentIndex(1);
    for (int i = 0; i < movie::legendEntries; ++i) {
        addLegendEntry(page, i);
    }
}

void Filmpalette::addLegendEntry(AnchoredPanel& page, int index) {
    // Entry 2, for example, has its top at 119 + 68 = 187 in the window, which is 149 on the page.
    const int top = legendTop + legendRowStep * index;
    auto* well = new ColorChooser(&page);
    well->setObjectName("Farbe");
    // Every entry shares one object name, so the index property tells the entries apart.
    well->setProperty("index", index);
    // Entry 0 is black, the others take their colour index's colour.
    well->setFarbe(index == 0 ? Color{} : Grafik::GetFarbe(index));
    page.place(well, onPage(20, top, 30, 22), Anchor::None);
    auto* field = textField(page, "Beschreibung", QString(), onPage(62, top, 218, 22));
    field->setProperty("index", index);
    // Stored by index so that legend() reads the colours and texts in entry order.
    m_Farbe[static_cast<std::size_t>(index)] = well;
    m_Beschreibung[static_cast<std::size_t>(index)] = field;
}

} // namespace morvane
