/*
 * Implements the application object that opens files into windows and decides when the program
 * ends. The constructor wires the menu handlers, the graph openers, the file-open event filter and
 * the queued check for ending without windows. start() runs Event_Open with m_starting set, so
 * files handed over meanwhile wait in m_filesDuringStartUp. Each opened file is sorted by
 * FileDecision: measurements go to a data window, tables to importTable and its ImportDialog,
 * row-less files to offerImport, and unreadable ones only to the warning output. Both quit() and
 * endWithoutWindows finish through Event_Close, which m_closed limits to one run that writes the
 * preferences loadpref read.
 */
#include "app/App.h"

#include "app/MenuTimer.h"
#include "app/PageLayoutText.h"
#include "app/PreferencesFile.h"
#include "app/SplashScreen.h"
#include "app/TextEditing.h"
#include "base/FileTypes.h"
#include "base/Mathe.h"
#include "draw/qt/BundledFonts.h"
#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/QtPictClipboard.h"
#include "tables/FileDecision.h"
#include "tables/TableFile.h"
#include "windows/common/PathText.h"
#include "windows/data/DataWindow.h"
#include "windows/graph/Ausgabe2D.h"
#include "windows/graph/Ausgabe3D.h"
#include "windows/importing/ImportDialog.h"
#include "windows/importing/SheetPreviewModel.h"
#include "windows/output/DiaWindow.h"
#include "windows/output/PictureOutput.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

namespace morvane {
namespace {

// The open dialog shows first every file it opens: measurement files and the tables it imports.
QString openFilters() {
    QStringList patterns;
    // Each measurement extension gets a leading "*" so it can stand in a Qt name filter, followed
    // by the table extensions.
    for (const std::string_view extension : FileTypes::pTextFilesTxt.extensions) {
        patterns << "*" + QString::fromUtf8(extension.data(),
                                            static_cast<qsizetype>(extension.size()));
    }
    patterns << "*.csv"
             << "*.tsv"
             << "*.tab"
             << "*.xlsx"
             << "*.ods";
    // ";;" separates Qt filters; the combined filter comes first, so the dialog starts on it, and
    // the data window's own filters follow.
    return "Measurement files and tables (" + patterns.join(' ') + ");;" +
           DataWindow::textFileFilters();
}

// Tables larger than this open with a preview while the dialog reads the whole file.
constexpr std::uintmax_t previewFromBytes = 2 << 20;

} // namespace

App::App(QObject* parent) : QObject(parent) {
    // Step 1, the file types: nothing to register with the platform here; the dialogs take
    // their filters from FileTypes. Step 2, the menu bar, is m_menu.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    registerBundledFonts(); // pictures measure and draw text in the same face everywhere
    m_menu.setApplication(this);
    addMenuHandlers();
    // Both openers capture this; the destructor clears them, so no graph opener can outlive the
    // App.
    DataWindow::setGraphOpener(DataWindow::GraphKind::Tetrahedron3D,
                               [this](std::shared_ptr<Dataset> data) {
                                   Ausgabe3D::open(std::move(data), diagramServices());
                               });
    DataWindow::setGraphOpener(DataWindow::GraphKind::Triangle2D,
                               [this](std::shared_ptr<Dataset> data) {
                                   Ausgabe2D::open(std::move(data), diagramServices());
                               });
    QCoreApplication::instance()->installEventFilter(this);
    // Queued, so endWithoutWindows runs from the event loop after the destroyed window has left,
    // not while it is still inside its destructor.
    connect(&m_menu, &Menu::windowDestroyed, this, &App::endWithoutWindows, Qt::QueuedConnection);
    // Event_Close may already have run through quit(); m_closed makes this second call return at
    // once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
    // Sets the enabled items once before any window or about screen exists.
    m_menu.evaluate();
}

App::~App() {
    // Clears the shared printer pointer before the member m_printer is destroyed after this body.
    gemeinsames::setPrinter(nullptr);
    DiaWindow::discard();
    DataWindow::setGraphOpener(DataWindow::GraphKind::Tetrahedron3D, {});
    DataWindow::setGraphOpener(DataWindow::GraphKind::Triangle2D, {});
    QCoreApplication::instance()->removeEventFilter(this);
    // Without this, deleting the windows below would queue endWithoutWindows calls to an App that
    // is going away.
    disconnect(&m_menu, nullptr, this, nullptr);
    // windows() returns a copy, so Menu removing each deleted window from its own list does not
    // disturb this loop.
    for (QMainWindow* window : m_menu.windows()) {
        delete window;
    }
}

// A handler's true means the item was served; Menu::run asks the window in front first and comes
// here only when that window did not serve it.
void App::addMenuHandlers() {
    addMenuHandler("FileNew", [this] {
        Event_NewDocument();
        return true;
    });
    addMenuHandler("FileOpen", [this] {
        openfile();
        return true;
    });
    addMenuHandler("FileImporttable", [this] {
        chooseTable();
        return true;
    });
    addMenuHandler("FilePageSetup", [this] {
        if (m_printer) {
            QPageSetupDialog dialog(m_printer.get(), nullptr);
            dialog.exec();
        }
        return true;
    });
    addMenuHandler("HelpEmailanAuthorGeologie", [] {
        QDesktopServices::openUrl(QUrl(mailGeology));
        return true;
    });
    addMenuHandler("HelpEmailanAuthorProgrammierung", [] {
        QDesktopServices::openUrl(QUrl(mailProgramming));
        return true;
    });
    addMenuHandler("ViewLinienglatten", [this] {
        // Changing the check mark also stores it in the atomic flag that smoothing() reads.
        m_menu.setChecked("ViewLinienglatten", !m_menu.isChecked("ViewLinienglatten"));
        return true;
    });
    addMenuHandler("AppleAbout", [this] {
        showAbout();
        return true;
    });
    // The platform's own items: quitting, and text editing in the focused text field.
    addMenuHandler("FileQuit", [this] {
        quit();
        return true;
    });
    for (const char* item : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        // The captured item is a pointer to a string literal, which lives as long as the program.
        addMenuHandler(item, [item] { return TextEditing::run(item); });
    }
}

// Menu::evaluate disables every item first, then calls this, then the window in front, which can
// enable more.
void App::enableMenuItems(MenuItems& items) {
    for (const char* item :
         {"FilePageSetup", "FileOpen", "FileImporttable", "HelpEmailanAuthorGeologie",
          "HelpEmailanAuthorProgrammierung", "ViewLinienglatten", "AppleAbout", "FileQuit"}) {
        items.enable(item);
    }
    // "New" opens a file only while no window is open; otherwise it would do nothing.
    if (!hasDocumentWindows()) {
        items.enable("FileNew");
    }
    TextEditing::enableMenuItems(items);
}

void App::start(const QStringList& files) {
    // Event_Open waits in the about screen's modal loop; file-open events arriving meanwhile must
    // be queued, not opened.
    m_starting = true;
    Event_Open();
    m_starting = false;
    // Command-line files open first, then those handed over during start-up.
    const QStringList documents = files + m_filesDuringStartUp;
    m_filesDuringStartUp.clear();
    if (documents.isEmpty()) {
        Event_NewDocument();
    }
    for (const QString& file : documents) {
        Event_OpenDocument(file);
    }
    m_started = true;
    // If nothing opened (the dialog was cancelled or every file failed), the program ends here
    // where windows carry their own menu bars.
    endWithoutWindows();
}

void App::Event_Open() {
    showAbout();
    Mathe::InitMathe();
    // The printer must exist before loadpref, which applies the saved page layout to it.
    m_printer = std::make_unique<QPrinter>();
    gemeinsames::setPrinter(m_printer.get());
    loadpref();
}

void App::Event_Close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    savepref();
}

DataWindow* App::Event_OpenDocument(const QString& item) {
    // Rejecting the about screen ends its modal loop, so start-up can carry on with the queued
    // file.
    closeAboutScreenInFront();
    if (m_starting) {
        // Handed over while the about screen was up: opened once start-up has finished.
        m_filesDuringStartUp.append(item);
        return nullptr;
    }
    const std::filesystem::path path = PathText::toPath(item);
    FileDecision decision = FileDecision::about(path);
    switch (decision.kind) {
    case FileDecision::Kind::Table:
        return importTable(item);
    case FileDecision::Kind::NoRows:
        // Say what the file is instead of showing an empty list.
        offerImport(item, decision.finding.reason, decision.finding.importable);
        return nullptr;
    case FileDecision::Kind::Unreadable:
        qWarning().noquote() << "morvane: cannot open" << item << "-"
                             << QString::fromStdString(decision.loaded.error);
        return nullptr;
    case FileDecision::Kind::Measurements:
        break;
    }
    auto* window = new DataWindow(); // hidden; deletes itself when closed
    window->adopt(std::move(decision.loaded.dataset),
                  PathText::windowTitle(PathText::displayName(path)));
    return showWindow(window);
}

DataWindow* App::showWindow(DataWindow* window) {
    window->show();
    window->raise();
    window->activateWindow();
    m_menu.evaluate();
    return window;
}

bool App::offerImport(const QString& item, const std::string& reason, bool importable) {
    QMessageBox box(QMessageBox::Information, "Open textfile",
                    QString::fromUtf8("„%1“ enthält keine Messdaten.")
                        .arg(PathText::displayName(PathText::toPath(item))),
                    QMessageBox::Cancel);
    box.setObjectName("NoRowsMessage");
    box.setInformativeText(QString::fromStdString(reason));
    QPushButton* import = nullptr;
    if (importable) {
        import = box.addButton("Als Tabelle importieren...", QMessageBox::AcceptRole);
        box.setDefaultButton(import);
    }
    box.button(QMessageBox::Cancel)->setText("Abbrechen");
    box.exec();
    // Without the import button, import stays null and the expression is false without asking
    // importTable; a returned window converts to true.
    return import && box.clickedButton() == import && importTable(item);
}

void App::chooseTable() {
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, "Import table", QString(),
        "Tables (*.csv *.tsv *.tab *.txt *.xlsx *.ods);;All files (*)");
    if (!chosen.isEmpty()) {
        closeAboutScreenInFront();
        importTable(chosen);
    }
}

DataWindow* App::importTable(const QString& item) {
    // A large table shows its first rows at once; the dialog reads the rest meanwhile.
    const std::filesystem::path path = PathText::toPath(item);
    // On failure file_size returns the largest uintmax_t, which passes the size test; the
    // !unknownSize checks keep such a file on the whole-file path.
    std::error_code unknownSize;
    // 2 << 20 is 2097152 bytes, so a 3000000-byte table counts as large and a 1000000-byte one
    // does not.
    const bool large = std::filesystem::file_size(path, unknownSize) > previewFromBytes;
    TableReadResult read =
        TableFile::read(path, 0, large && !unknownSize ? SheetPreviewModel::previewRows + 1 : 0);
    if (!read) {
        QMessageBox box(QMessageBox::Warning, "Import table",
                        QString::fromUtf8("Die Tabelle „%1“ kann nicht gelesen werden.")
                            .arg(PathText::displayName(PathText::toPath(item))),
                        QMessageBox::Ok);
        box.setObjectName("TableUnreadableMessage");
        box.setInformativeText(QString::fromStdString(read.error));
        box.exec();
        return nullptr;
    }
    ImportDialog dialog(std::move(read.table));
    if (large && !unknownSize) {
        dialog.readFully(path);
    }
    // An accepted dialog can still leave no data set; that case opens no window either.
    if (dialog.exec() != QDialog::Accepted || !dialog.dataset()) {
        return nullptr;
    }
    dialog.dataset()->table = path; // "Save as" proposes a name after it
    auto* window = new DataWindow();
    window->adopt(dialog.dataset(), dialog.dataTitle());
    return showWindow(window);
}

void App::Event_NewDocument() {
    if (!hasDocumentWindows()) {
        openfile();
    }
}

void App::openfile() {
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, "Open textfile", QString(), openFilters());
    if (!chosen.isEmpty()) {
        Event_OpenDocument(chosen);
    }
}

void App::showAbout() {
    SplashScreen splash;
    // m_splash is a QPointer to this stack object, so it turns null when showAbout returns and
    // closeAboutScreenInFront then does nothing.
    m_splash = &splash;
    // The menu timer starts only once the about screen has closed.
    connect(&splash, &QDialog::finished, this, &App::enablemenu);
    splash.exec();
}

void App::closeAboutScreenInFront() {
    // Only when the about screen is the modal widget in front, not when another dialog sits above
    // it.
    if (m_splash && QApplication::activeModalWidget() == m_splash) {
        m_splash->reject();
    }
}

void App::enablemenu() {
    m_menutimer = std::make_unique<MenuTimer>(m_menu);
}

bool App::quit() {
    if (m_quitting || m_closed) {
        return false;
    }
    // Set before closing windows, so endWithoutWindows, reached as each window goes, does not end
    // the program a second time.
    m_quitting = true;
    for (const QPointer<QMainWindow> window : m_menu.windows()) {
        // A window that refuses to close (a cancelled save question) stops quitting and leaves the
        // remaining windows open.
        if (window && window->isVisible() && !window->close()) {
            m_quitting = false;
            return false;
        }
    }
    Event_Close();
    QCoreApplication::quit();
    return true;
}

void App::endWithoutWindows() {
    // A global menu bar keeps the program reachable without windows, and before m_started no
    // window has opened yet.
    if (Menu::hasGlobalMenuBar() || !m_started || m_quitting || m_closed || hasDocumentWindows()) {
        return;
    }
    Event_Close();
    QCoreApplication::quit();
}

bool App::hasDocumentWindows() const {
    const QList<QMainWindow*> windows = m_menu.windows();
    // Only visible windows count, so a DataWindow created but not yet shown does not block "New"
    // or the ending.
    return std::any_of(windows.begin(), windows.end(),
                       [](const QMainWindow* window) { return window->isVisible(); });
}

void App::loadpref() {
    const PreferencesFile::Record record = PreferencesFile::read(PreferencesFile::path());
    if (record.setup && m_printer) {
        // A setup that does not parse is ignored and the printer keeps its default layout.
        if (const auto layout = PageLayoutText::parse(*record.setup)) {
            m_printer->setPageLayout(*layout);
        }
    }
    // Goes through setChecked, so the atomic flag behind smoothing() follows the preference too.
    m_menu.setChecked("ViewLinienglatten", record.smoothing);
}

void App::savepref() {
    const QByteArray setup =
        m_printer ? PageLayoutText::serialise(m_printer->pageLayout()) : QByteArray();
    PreferencesFile::write(PreferencesFile::path(),
                           PreferencesFile::encode(setup, m_menu.isChecked("ViewLinienglatten")));
}

std::function<bool()> App::smoothing() const {
    // The returned closure holds a shared pointer to the atomic flag, which is why it stays valid
    // after the App is gone.
    return m_menu.checkMarkFlag("ViewLinienglatten");
}

DiagramServices App::diagramServices() const {
    // One clipboard, made on the first call, is shared by every diagram's services.
    static const auto clipboard = std::make_shared<QtPictClipboard>();
    return qtDiagramServices(smoothing(), clipboard);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        // Returning true consumes the event, so it reaches no other handler.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace morvane
