/*
 * Tests the movie palette of the 3D window: its layout, its life beside its window, the key list
 * with the estimated length, the movie size, and rendering with each codec, including cancelling,
 * signals and write errors. Each test opens an `Ausgabe3D` on forty generated rows and gets the
 * palette through the "ViewFilmen" menu handler. Keys are added by setting the window's angle
 * sliders and clicking Add. `render()` then raises modal dialogs that a `ModalAnswers` answers in
 * the order they were expected: a file choice, the compression dialog, then a progress dialog or a
 * message. The Launch handler records the finished movie's path instead of opening a viewer, and
 * `init`/`cleanup` reset the handlers and the shared run between tests.
 */
#include "windows/movie/Filmpalette.h"

#include "GraphTestSupport.h"
#include "draw/Grafik.h"
#include "support/ModalAnswers.h"
#include "support/MovieProbe.h"
#include "support/RecordingMenuItems.h"
#include "support/TestPaths.h"
#include "support/WindowTestMain.h"
#include "windows/common/Launch.h"
#include "windows/controls/ColorChooser.h"
#include "windows/controls/GraphCanvas.h"
#include "windows/graph/Ausgabe3D.h"
#include "windows/movie/Renderthread.h"
#include "windows/movie/Waitdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <csignal>

namespace morvane {
namespace {

using test::control;

// Forty rows spread over the tetrahedron.
std::string someRows() {
    // Row i gets A = i % 7 + 1, B = i % 5 + 1, C = i % 3 + 1, D = i % 11 and Farbe = i % 16. For
    // example, row 12 is 6, 3, 1, 1 with colour 12, so every colour from 0 to 15 appears.
    std::string text = "Nr\tA\tB\tC\tD\tFarbe\n";
    for (int i = 1; i <= 40; ++i) {
        text += std::to_string(i) + "\t" + std::to_string(i % 7 + 1) + "\t" +
                std::to_string(i % 5 + 1) + "\t" + std::to_string(i % 3 + 1) + "\t" +
                std::to_string(i % 11) + "\t" + std::to_string(i % 16) + "\n";
    }
    return text;
}

// Answers the compression dialog with the codec at `index` of its list.
test::ModalAnswers::Answer chooseCodec(int index) {
    // The returned answer finds the compression dialog by its "codec" combo box, picks the entry
    // and clicks the child named "ok". It fails the test if the modal is some other dialog.
    return [index](QWidget& modal) {
        auto* codec = modal.findChild<QComboBox*>("codec");
        QVERIFY2(codec, "expected the compression dialog");
        codec->setCurrentIndex(index);
        modal.findChild<QPushButton*>("ok")->click();
    };
}

} // namespace

class FilmpaletteTest : public QObject {
    Q_OBJECT

private:
    // Holds the run's folder, the windows opened in it and the beep count; `init` starts it and
    // `cleanup` finishes it.
    test::GraphTestRun m_run;
    // Paths that the Launch handler was asked to open; empty means no finished movie was handed to
    // a viewer.
    QStringList m_launched;

    // Writes the forty rows to rows.txt in the run folder and opens a 3D window on them. The
    // window is added to the run's windows so that `finish` can deal with it. If the window is
    // never exposed, `qFatal` stops the run.
    Ausgabe3D& open() {
        auto data = test::loadRows(*m_run.folder, "rows.txt", someRows());
        // The date is asked on the rendering thread too: nothing is counted.
        Ausgabe3D* window = Ausgabe3D::open(std::move(data), test::countingServices());
        m_run.windows << window;
        if (!QTest::qWaitForWindowExposed(window)) {
            qFatal("the 3D window was not shown");
        }
        return *window;
    }
    // Opens the palette through the menu only when the window has none, so repeated calls return
    // the same palette.
    static Filmpalette& palette(Ausgabe3D& window) {
        if (!window.film()) {
            window.runMenuHandler("ViewFilmen");
        }
        return *window.film();
    }
    static void setAngles(Ausgabe3D& window, int x, int y, int z) {
        window.angleSlider(0)->setValue(x);
        window.angleSlider(1)->setValue(y);
        window.angleSlider(2)->setValue(z);
    }
    // A palette with the keys taken from the window, `frames` between them, at size factor
    // `size` (0 "2:1" to 4 "1:4").
    static Filmpalette& prepared(Ausgabe3D& window, std::initializer_list<std::array<int, 3>> keys,
                                 int frames, int size) {
        // Each key is taken from the sliders at the moment Add is clicked, so the angles must be
        // set before every click. The frame count and size factor are set afterwards, since they
        // do not touch the key list.
        Filmpalette& film = palette(window);
        for (const auto& key : keys) {
            setAngles(window, key[0], key[1], key[2]);
            control<QPushButton>(film, "AddButton").click();
        }
        control<QLineEdit>(film, "frames").setText(QString::number(frames));
        control<QComboBox>(film, "PopupSize").setCurrentIndex(size);
        return film;
    }
    QString moviePath(const char* name) const {
        return QString::fromStdString((*m_run.folder / name).string());
    }

private slots:
    // The handler reports success, as if a viewer opened the movie; the no-viewer test replaces it
    // with one that returns false.
    void init() {
        m_run.start();
        m_launched.clear();
        Launch::setHandler([this](const QString& path) {
            m_launched << path;
            return true;
        });
    }

    // Both handlers are cleared before `finish`, so nothing started later calls back into this
    // test object.
    void cleanup() {
        Launch::setHandler({});
        Renderthread::setSignalEndHandler({});
        m_run.finish();
    }

    void filmenOpensThePaletteAsLaidOut() {
        Ausgabe3D& window = open();
        // The menu item must be enabled before its handler runs; `runMenuHandler` reports whether
        // it ran.
        QVERIFY(test::evaluate(window).enabled.count("ViewFilmen"));
        QVERIFY(window.runMenuHandler("ViewFilmen"));
        Filmpalette* film = window.film();
        QVERIFY(film);
        QVERIFY(film->isVisible());
        QCOMPARE(film->fenster(), static_cast<FilmedView*>(&window));
        QCOMPARE(film->windowTitle(), QString("Filmen"));
        QCOMPARE(film->size(), QSize(300, 300));
        QCOMPARE(film->minimumSize(), QSize(300, 300));
        QCOMPARE(film->maximumSize(), QSize(600, 800));
        QVERIFY(film->windowFlags().testFlag(Qt::Tool));

        const auto& tabs = control<QTabWidget>(*film, "TabPanel1");
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.tabText(0), QString("Punkte"));
        QCOMPARE(tabs.tabText(1), QString("Optionen"));
        QCOMPARE(tabs.tabText(2), QString("Legende"));
        QCOMPARE(tabs.currentIndex(), 0);
        for (const auto& [name, text] :
             {std::pair{"AddButton", "Add"}, std::pair{"RemoveButton", "Remove"},
              std::pair{"RenderButton", "Render"}}) {
            QCOMPARE(control<QPushButton>(*film, name).text(), QString(text));
        }
        const auto& liste = *film->Liste();
        QCOMPARE(liste.columnCount(), 3);
        QCOMPARE(liste.headerItem()->text(0), QString("x"));
        QCOMPARE(liste.headerItem()->text(2), QString("z"));
        QCOMPARE(liste.topLevelItemCount(), 0);

        const std::vector<std::pair<const char*, const char*>> labels{
            {"StaticText1", "gewünschte Framerate:"},
            {"StaticText2", "Frames zwischen Punkten:"},
            {"StaticText3", "Geschätzte Filmlänge:"},
            {"StaticText5", "Größenfaktor:"},
            {"StaticText6", "Filmbreite:"},
            {"StaticText7", "Filmhöhe:"},
            {"StaticText4", "Position:"},
            {"zeit", ""}};
        for (const auto& [name, text] : labels) {
            QCOMPARE(control<QLabel>(*film, name).text(), QString::fromUtf8(text));
        }
        QCOMPARE(control<QLineEdit>(*film, "fps").text(), QString("12"));
        QCOMPARE(control<QLineEdit>(*film, "frames").text(), QString("100"));
        const auto& size = control<QComboBox>(*film, "PopupSize");
        QCOMPARE(size.count(), 5);
        QCOMPARE(size.itemText(0), QString("2:1"));
        QCOMPARE(size.itemText(4), QString("1:4"));
        QCOMPARE(size.currentText(), QString("1:1"));
        // The size is shown as soon as the palette opens.
        QCOMPARE(control<QLabel>(*film, "fb").text(), QString("637"));
        QCOMPARE(control<QLabel>(*film, "fh").text(), QString("486"));

        const auto& legend = control<QCheckBox>(*film, "CheckLegende");
        QCOMPARE(legend.text(), QString("Legende anzeigen"));
        QVERIFY(!legend.isChecked());
        const auto& position = control<QComboBox>(*film, "PopupPosition");
        QCOMPARE(position.count(), 4);
        QCOMPARE(position.itemText(0), QString("rechts oben"));
        QCOMPARE(position.itemText(3), QString("links unten"));
        QCOMPARE(position.currentText(), QString("rechts unten"));
        // Colour 0 is the default `Color{}`, and the others come from `Grafik::GetFarbe`. Rows
        // stand 34 pixels apart, so entry 15 sits 510 below entry 0, with its description at the
        // same height.
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(film->Farbe(i)->farbe(), i == 0 ? Color{} : Grafik::GetFarbe(i));
            QCOMPARE(film->Farbe(i)->y(), film->Farbe(0)->y() + 34 * i);
            QCOMPARE(film->Beschreibung(i)->y(), film->Farbe(i)->y());
            QVERIFY(film->Beschreibung(i)->text().isEmpty());
        }
        QCOMPARE(film->Farbe(0)->size(), QSize(30, 22));
        QCOMPARE(film->Beschreibung(0)->size(), QSize(218, 22));
    }

    // Hiding keeps the palette and its edited fps of 25, and the menu shows that same object
    // again. Closing destroys it and the window forgets it, so a fresh palette starts at fps 12.
    // Deletion is waited for with `QTRY_VERIFY` because the `QPointer` only clears when the object
    // is really gone.
    void thePaletteIsReusedUntilClosedAndClosesWithItsWindow() {
        Ausgabe3D& window = open();
        Filmpalette& film = palette(window);
        control<QLineEdit>(film, "fps").setText("25");
        film.hide();
        QVERIFY(window.runMenuHandler("ViewFilmen"));
        QCOMPARE(window.film(), &film);
        QVERIFY(film.isVisible());

        QPointer<Filmpalette> closed(&film);
        film.close();
        QCOMPARE(window.film(), nullptr);
        QTRY_VERIFY(!closed);
        Filmpalette& fresh = palette(window);
        QCOMPARE(control<QLineEdit>(fresh, "fps").text(), QString("12"));

        QPointer<Filmpalette> second(&fresh);
        window.close();
        QTRY_VERIFY(!second);
    }

    // The estimate is (keys − 1) × frames ÷ fps, cut to whole seconds. One key gives 00:00:00.
    // Three keys give 2 × 100 ÷ 12 = 16.7 s, shown as 00:00:16.
    void keysAreAddedAndRemovedWithTheEstimatedLength() {
        Ausgabe3D& window = open();
        Filmpalette& film = palette(window);
        QTreeWidget& liste = *film.Liste();
        const QLabel& zeit = control<QLabel>(film, "zeit");
        setAngles(window, 10, 20, 30);
        control<QPushButton>(film, "AddButton").click();
        QCOMPARE(liste.topLevelItemCount(), 1);
        QCOMPARE(liste.topLevelItem(0)->text(0), QString("10"));
        QCOMPARE(liste.topLevelItem(0)->text(1), QString("20"));
        QCOMPARE(liste.topLevelItem(0)->text(2), QString("30"));
        QCOMPARE(zeit.text(), QString("00:00:00"));
        setAngles(window, 350, 0, 5);
        control<QPushButton>(film, "AddButton").click();
        control<QPushButton>(film, "AddButton").click(); // keys may repeat
        QCOMPARE(zeit.text(), QString("00:00:16"));
        QCOMPARE(film.keys(),
                 (std::vector<movie::KeyPosition>{{10, 20, 30}, {350, 0, 5}, {350, 0, 5}}));

        // An empty, zero or non-numeric frame rate leaves no estimate at all.
        for (const char* fps : {"", "0", "keine"}) {
            control<QLineEdit>(film, "fps").setText(fps);
            QVERIFY2(zeit.text().isEmpty(), fps);
        }
        control<QLineEdit>(film, "fps").setText("1");
        control<QLineEdit>(film, "frames").setText("1800");
        // 2 × 1800 frames at 1 fps is 3600 s.
        QCOMPARE(zeit.text(), QString("01:00:00"));

        liste.clearSelection();
        liste.setCurrentItem(nullptr);
        // With no current item, Remove does nothing.
        control<QPushButton>(film, "RemoveButton").click();
        QCOMPARE(liste.topLevelItemCount(), 3);
        liste.setCurrentItem(liste.topLevelItem(0));
        control<QPushButton>(film, "RemoveButton").click();
        QCOMPARE(liste.topLevelItemCount(), 2);
        QCOMPARE(liste.topLevelItem(0)->text(0), QString("350"));
        // The first key is gone, leaving one gap of 1800 s.
        QCOMPARE(zeit.text(), QString("00:30:00"));
    }

    void theMovieSizeFollowsTheFactorAndTheWindow() {
        Ausgabe3D& window = open();
        Filmpalette& film = palette(window);
        QComboBox& size = control<QComboBox>(film, "PopupSize");
        const QLabel& fb = control<QLabel>(film, "fb");
        const QLabel& fh = control<QLabel>(film, "fh");
        // At "1:1" the movie is 637 × 486. Factor 0 doubles it, and factors 2 to 4 divide by 2, 3
        // and 4. The labels show the exact quotient (637 ÷ 3 = 212.333), while `trackSize` drops
        // the fraction (212).
        const std::vector<std::tuple<int, QString, QString, QSize>> cases{
            {0, "1274", "972", {1274, 972}},
            {1, "637", "486", {637, 486}},
            {2, "318.5", "243", {318, 243}},
            {3, "212.333", "162", {212, 162}},
            {4, "159.25", "121.5", {159, 121}}};
        for (const auto& [index, width, height, track] : cases) {
            size.setCurrentIndex(index);
            QCOMPARE(fb.text(), width);
            QCOMPARE(fh.text(), height);
            QCOMPARE(film.trackSize(), track);
        }
        size.setCurrentIndex(0);
        QCOMPARE(film.pictureSize(), QSize(1274, 972)); // "2:1" draws twice as large
        size.setCurrentIndex(1);
        // At "1:1" the movie size follows the window, so 100 × 50 more becomes 737 × 536.
        // `QTRY_COMPARE` waits for the resize to be processed.
        window.resize(window.size() + QSize(100, 50));
        QTRY_COMPARE(fb.text(), QString("737"));
        QCOMPARE(fh.text(), QString("536"));
    }

    void tooFewKeysSaySoAndBeep() {
        Ausgabe3D& window = open();
        // A single key is too few: rendering shows a message and beeps once, and no movie is
        // launched.
        Filmpalette& film = prepared(window, {{0, 0, 0}}, 10, 1);
        test::ModalAnswers answers;
        QString shown;
        answers.expect(test::ModalAnswers::acknowledgeMessage(&shown));
        film.render();
        QCOMPARE(shown.trimmed(), QString("zu wenig datenzeilen"));
        QCOMPARE(m_run.beeps, 1);
        QVERIFY(m_launched.isEmpty());
    }

    void everyCodecWritesTheMovieOfTheKeys_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("codec");
        QTest::addColumn<QString>("probed");
        QTest::addColumn<QSize>("size");
        // "1:4" of 637 x 486: 159 x 121, odd sides made even where colour is halved.
        QTest::newRow("H.264") << "film.mov" << 0 << "h264" << QSize(160, 122);
        QTest::newRow("ProRes") << "film.mov" << 1 << "prores" << QSize(160, 121);
        QTest::newRow("Motion JPEG") << "film.mov" << 2 << "mjpeg" << QSize(160, 122);
        QTest::newRow("PNG") << "film.mov" << 3 << "png" << QSize(159, 121);
        QTest::newRow("Animation") << "film.mov" << 4 << "qtrle" << QSize(159, 121);
        QTest::newRow("MP4") << "film.mp4" << 0 << "h264" << QSize(160, 122);
        QTest::newRow("GIF") << "film.gif" << 0 << "gif" << QSize(159, 121);
    }

    // Three keys with 6 frames between them give 2 × 6 = 12 frames, and at the default 12 fps that
    // is 1 s. The sliders are moved to 1, 2, 3 after adding the keys, to show afterwards that
    // rendering leaves them alone.
    void everyCodecWritesTheMovieOfTheKeys() {
        QFETCH(QString, file);
        QFETCH(int, codec);
        QFETCH(QString, probed);
        QFETCH(QSize, size);
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {350, 20, 10}, {55, 45, 90}}, 6, 4);
        setAngles(window, 1, 2, 3);
        const Dataset rowsBefore = *window.data()->data;
        const QString path = moviePath(file.toUtf8().constData());
        test::ModalAnswers answers;
        // The progress dialog is left to run to its end rather than being answered.
        answers.leaveAlone("Waitdialog");
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(chooseCodec(codec));
        film.render();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join(", ")));
        // One launch of the finished path and one beep mark a completed movie.
        QCOMPARE(m_launched, QStringList{path});
        QCOMPARE(m_run.beeps, 1);
        const std::optional<test::MovieProbe> probe = test::probeMovie(path.toStdString());
        QVERIFY(probe);
        QCOMPARE(QString::fromStdString(probe->codec), probed);
        QCOMPARE(QSize(probe->width, probe->height), size);
        QCOMPARE(probe->frames, 12LL);
        if (probed == "gif") {
            // Delays in hundredths of a second: 12 fps is 8 or 9 each.
            QVERIFY(std::abs(probe->duration - 1.0) < 0.0101);
        } else {
            QCOMPARE(probe->frameRate, std::string("12/1"));
            QVERIFY(std::abs(probe->duration - 1.0) < 1e-3);
        }
        // The model stays at the last key, the angle controls where they were.
        QCOMPARE(window.data()->winkel1, 55.0);
        QCOMPARE(window.data()->winkel2, 45.0);
        QCOMPARE(window.data()->winkel3, 90.0);
        QCOMPARE(window.angleSlider(0)->value(), 1);
        QCOMPARE(window.bild()->Width(), 637);
        // The rows the windows share are as the window's own drawing left them.
        QCOMPARE(window.data()->data->anzahl(), rowsBefore.anzahl());
    }

    // Two identical keys with one frame between them make a short, still movie. Codec 3 is PNG, so
    // the extracted frame's pixels can be compared exactly.
    void theLegendIsInTheFrames() {
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {0, 0, 0}}, 1, 1);
        control<QCheckBox>(film, "CheckLegende").setChecked(true);
        control<QComboBox>(film, "PopupPosition").setCurrentIndex(2); // links oben
        film.Beschreibung(5)->setText("Granit");
        const QString path = moviePath("legend.mov");
        test::ModalAnswers answers;
        answers.leaveAlone("Waitdialog");
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(chooseCodec(3));
        film.render();
        const auto png = *m_run.folder / "legend.png";
        QVERIFY(test::extractFrame(path.toStdString(), 0, png));
        const QImage frame(QString::fromStdString(png.string()));
        // Entry 5 is the only described one; its colour disc covers (18, 18), and (10, 18) lies on
        // the disc's border in the default colour.
        QCOMPARE(test::pixel(frame, 18, 18), Grafik::GetFarbe(5)); // the disc of entry 5
        QCOMPARE(test::pixel(frame, 10, 18), Color{});             // its frame
    }

    void withoutAViewerTheFinishedMovieSaysWhereItIs() {
        // A handler that returns false means no viewer opened the movie, so a message naming the
        // file with native separators is expected instead.
        Launch::setHandler([](const QString&) { return false; });
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {90, 0, 0}}, 2, 4);
        const QString path = moviePath("fertig.mov");
        test::ModalAnswers answers;
        answers.leaveAlone("Waitdialog");
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(chooseCodec(3));
        QString shown;
        answers.expect(test::ModalAnswers::acknowledgeMessage(&shown));
        film.render();
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        QCOMPARE(shown, "Der Film ist fertig.\n" + QDir::toNativeSeparators(path));
        QVERIFY(std::filesystem::exists(path.toStdString()));
    }

    // The bare name "flug" becomes flug.mov, which already exists, so an overwrite question comes
    // next. Declining it and cancelling the following modal must leave the old bytes and launch
    // nothing.
    void aNameWithoutSuffixIsAskedAboutAsTheMovieItBecomes() {
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {90, 0, 0}}, 2, 4);
        test::writeBytes(*m_run.folder / "flug.mov", "old");
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::chooseFile(moviePath("flug")));
        QString question;
        answers.expect(test::ModalAnswers::acknowledgeMessage(&question)); // "No"
        answers.expect(test::ModalAnswers::cancel());
        film.render();
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unexpected(), QStringList());
        QVERIFY2(question.contains("flug.mov"), qPrintable(question));
        QCOMPARE(test::readBytes(*m_run.folder / "flug.mov"), std::string("old"));
        QVERIFY(m_launched.isEmpty());
    }

    // Cancelling the compression dialog ends the render before any file or ".part" file exists,
    // and without a beep.
    void aCancelledCompressionWritesNothingAndDoesNotBeep() {
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {90, 0, 0}}, 5, 4);
        const QString path = moviePath("nothing.mov");
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(test::ModalAnswers::clickButton("cancel"));
        film.render();
        QCOMPARE(m_run.beeps, 0);
        QVERIFY(m_launched.isEmpty());
        QVERIFY(!std::filesystem::exists(path.toStdString()));
        QVERIFY(!std::filesystem::exists(path.toStdString() + ".part"));
    }

    // Three keys with 2000 frames per gap make 2 × 2000 = 4000 frames, which is the bar's maximum.
    // The answer waits for the bar to move and then clicks the child named "cancel". The render
    // still beeps once, but leaves neither the movie nor its ".part" file.
    void cancellingTheRenderingLeavesNoFile() {
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {359, 0, 0}, {0, 0, 0}}, 2000, 4);
        const QString path = moviePath("cancelled.mov");
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(chooseCodec(3));
        bool barMoved = false;
        answers.expect([&barMoved](QWidget& modal) {
            auto* dialog = qobject_cast<Waitdialog*>(&modal);
            QVERIFY2(dialog, "expected the progress dialog");
            QCOMPARE(dialog->windowTitle(), QString());
            QCOMPARE(dialog->bar()->maximum(), 4000);
            QTRY_VERIFY(dialog->bar()->value() > 0);
            barMoved = true;
            dialog->findChild<QPushButton*>("cancel")->click();
        });
        film.render();
        QVERIFY(barMoved);
        QCOMPARE(m_run.beeps, 1);
        QVERIFY(m_launched.isEmpty());
        QVERIFY(!std::filesystem::exists(path.toStdString()));
        QVERIFY(!std::filesystem::exists(path.toStdString() + ".part"));
        // Stopped somewhere on the way: the model shows the last frame drawn.
        QVERIFY(window.data()->winkel1 > 0);
    }

    void aSignalOrQuittingStopsTheRenderingAndLeavesNoFile_data() {
        QTest::addColumn<int>("signal");
        // Row 0 stands for quitting the application rather than a signal.
        QTest::newRow("quit") << 0;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }

    // A quit event or a raised SIGINT/SIGTERM during rendering must stop it and remove the partial
    // file. The signal-end handler records the caught signal instead of ending the program; for
    // the quit row, 0 is expected.
    void aSignalOrQuittingStopsTheRenderingAndLeavesNoFile() {
        QFETCH(int, signal);
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {359, 0, 0}, {0, 0, 0}}, 2000, 4);
        const QString path = moviePath("stopped.mov");
        test::ModalAnswers answers;
        answers.expect(test::ModalAnswers::chooseFile(path));
        answers.expect(chooseCodec(3));
        bool stopped = false;
        answers.expect([&stopped, signal](QWidget& modal) {
            auto* dialog = qobject_cast<Waitdialog*>(&modal);
            QVERIFY2(dialog, "expected the progress dialog");
            QTRY_VERIFY(dialog->bar()->value() > 0);
            if (signal != 0) {
                QCOMPARE(::raise(signal), 0);
            } else {
                // What QCoreApplication::quit sends while the program runs.
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            }
            stopped = true;
        });
        int ended = 0;
        Renderthread::setSignalEndHandler([&ended](int caught) { ended = caught; });
        film.render();
        QVERIFY(stopped);
        // The program would end now, with 128 + the signal as its exit code.
        QTRY_COMPARE(ended, signal);
        QVERIFY(window.data()->winkel1 > 0); // stopped on the way: the last frame is at 0
        QVERIFY(m_launched.isEmpty());
        QVERIFY(!std::filesystem::exists(path.toStdString()));
        QVERIFY(!std::filesystem::exists(path.toStdString() + ".part"));
    }

    // A folder named like the ".part" file blocks writing, which gives "CreateMovie will nicht."
    // and a beep. Here the test answers just the file choice and the message.
    void anUnwritableFileIsReported() {
        Ausgabe3D& window = open();
        Filmpalette& film = prepared(window, {{0, 0, 0}, {90, 0, 0}}, 5, 4);
        test::ModalAnswers answers;
        QString shown;
        // A folder where the movie is written first: no file can be made there.
        std::filesystem::create_directory(moviePath("blocked.mov.part").toStdString());
        answers.expect(test::ModalAnswers::chooseFile(moviePath("blocked.mov")));
        answers.expect(test::ModalAnswers::acknowledgeMessage(&shown));
        film.render();
        QVERIFY2(shown.startsWith("CreateMovie will nicht."), qPrintable(shown));
        QCOMPARE(m_run.beeps, 1);

        // A frame rate of 0 makes the video track fail, a second beep follows, and neither the
        // movie nor its ".part" file remains.
        control<QLineEdit>(film, "fps").setText("0");
        answers.expect(test::ModalAnswers::chooseFile(moviePath("film.mov")));
        answers.expect(test::ModalAnswers::acknowledgeMessage(&shown));
        film.render();
        QVERIFY2(shown.startsWith("Kann keinen Videotrack anlegen!"), qPrintable(shown));
        QCOMPARE(m_run.beeps, 2);
        QVERIFY(!std::filesystem::exists(moviePath("film.mov").toStdString()));
        QVERIFY(!std::filesystem::exists(moviePath("film.mov").toStdString() + ".part"));
    }
};

} // namespace morvane

// Expands to the test program's `main`, running every private slot of `FilmpaletteTest`.
MORVANE_QTTEST_MAIN(morvane::FilmpaletteTest)
#include "FilmpaletteTest.moc"
