/*
 * Tests renderFrames, which turns a Daten3D model through the keys of a camera path, draws a
 * picture for each frame and reports each frame to an optional FrameObserver. The observer can
 * stop the run by returning false. A picture that cannot be made, or memory running out, ends the
 * run with NoPicture. A movie left unfinished after a cancelled or failed run leaves no file.
 * Further tests check renderingCopy and the progress and remaining-time helpers.
 */
#include "movie/MovieRendering.h"

#include "draw/qt/QtDiagramServices.h"
#include "draw/qt/QtPicture.h"
#include "support/MovieProbe.h"
#include "support/TestPaths.h"
#include "tetra/Daten3D.h"

#include <QImage>
#include <gtest/gtest.h>
#include <new>

namespace morvane::movie {
namespace {

// 40 rows whose coordinates and colour indices cycle with different periods, so the points spread
// over several values.
std::shared_ptr<Dataset> someRows() {
    auto data = std::make_shared<Dataset>();
    for (int i = 1; i <= 40; ++i) {
        datarow row;
        row.anr = i;
        row.a = i % 7 + 1;
        row.b = i % 5 + 1;
        row.c = i % 3 + 1;
        row.d = i % 11;
        row.farbe = i % 16;
        data->addrow(row);
    }
    return data;
}

// Qt picture services built with a callback that always answers false.
DiagramServices services() {
    return qtDiagramServices([] { return false; });
}

// Stops after `stopAfter` frames and remembers what it was told.
struct CountingObserver : FrameObserver {
    // -1 never matches, because frame counters start at 1.
    std::int64_t stopAfter = -1;
    std::vector<std::int64_t> counters;
    std::int64_t total = 0;

    bool frameDone(const Picture&, std::int64_t counter, std::int64_t all) override {
        counters.push_back(counter);
        total = all;
        // Returning false asks the rendering to stop after this frame.
        return counter != stopAfter;
    }
};

MovieJob jobOf(std::vector<KeyPosition> keys, int frames, int width, int height) {
    MovieJob job;
    // `frames` counts per segment between neighbouring keys: three keys with 3 frames give 2 x 3 =
    // 6 frames.
    job.path = CameraPath(std::move(keys), frames);
    job.pictureWidth = width;
    job.pictureHeight = height;
    return job;
}

TEST(MovieRendering, EveryFrameGoesIntoTheMovieAndTheFrameOnAKeyIsThatKeysDrawing) {
    const test::TemporaryFolder folder;
    const auto path = folder / "keys.mov";
    Daten3D model(services());
    model.data = someRows();
    model.which = 2;
    std::string error;
    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(path, error);
    ASSERT_TRUE(movie && movie->NewVideoTrack(161, 121, 12, error)) << error;
    movie->setCompression({Codec::Png, 100});
    CountingObserver observer;
    const RenderResult result = renderFrames(
        model, *movie, jobOf({{0, 0, 0}, {350, 20, 10}, {55, 45, 90}}, 3, 161, 121), &observer);
    EXPECT_EQ(result.outcome, RenderOutcome::Finished);
    EXPECT_EQ(result.frames, 6);
    // Counters run from 1 to the total, and `all` is that total on each call.
    EXPECT_EQ(observer.counters, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(observer.total, 6);
    // The model is left at the last key.
    EXPECT_DOUBLE_EQ(model.winkel1, 55);
    EXPECT_DOUBLE_EQ(model.winkel2, 45);
    EXPECT_DOUBLE_EQ(model.winkel3, 90);
    ASSERT_TRUE(movie->finish(error)) << error;

    // A separate model placed at the second key draws the reference picture.
    Daten3D still(services());
    still.data = someRows();
    still.which = 2;
    still.WinkelPosition(350, 20, 10);
    const std::unique_ptr<Picture> expected = still.makepicture(161, 121, nullptr);
    // Frame index 2 is the third frame of the first segment. Frames end on their segment's key
    // rather than start on it, so this frame shows the second key exactly.
    ASSERT_TRUE(test::extractFrame(path, 2, folder / "key.png"));
    const QImage frame = QImage(QString::fromStdString((folder / "key.png").string()))
                             .convertToFormat(QImage::Format_RGB32);
    // PNG compression is lossless, so the frame must equal the picture pixel for pixel.
    EXPECT_EQ(frame, *pictureImage(*expected));
}

TEST(MovieRendering, TheLegendIsDrawnOnEveryFrame) {
    const test::TemporaryFolder folder;
    const auto path = folder / "legend.mov";
    Daten3D model(services());
    model.data = someRows();
    std::string error;
    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(path, error);
    ASSERT_TRUE(movie && movie->NewVideoTrack(200, 150, 12, error)) << error;
    movie->setCompression({Codec::Png, 100});
    // Two equal keys give two identical frames, and both must carry the legend.
    MovieJob job = jobOf({{10, 10, 10}, {10, 10, 10}}, 2, 200, 150);
    Legend legend;
    legend.Beschreibung[5] = "Tuff";
    legend.Farbe[5] = RGB(0, 200, 0);
    legend.position = LegendPosition::LinksOben;
    job.legend = legend;
    ASSERT_EQ(renderFrames(model, *movie, job, nullptr).outcome, RenderOutcome::Finished);
    ASSERT_TRUE(movie->finish(error)) << error;
    // With LinksOben, the only entry's disc covers 10 to 26 in both directions. (18, 18) lies in
    // its fill and (10, 18) on its black outline.
    for (int index : {0, 1}) {
        ASSERT_TRUE(test::extractFrame(path, index, folder / "frame.png"));
        const QImage frame(QString::fromStdString((folder / "frame.png").string()));
        EXPECT_EQ(frame.pixel(18, 18) & 0xFFFFFFu, 0x00C800u) << index; // inside the disc
        EXPECT_EQ(frame.pixel(10, 18) & 0xFFFFFFu, 0u) << index;        // its black frame
    }
}

TEST(MovieRendering, CancellingStopsAfterTheCurrentFrameAndTheFileIsGone) {
    const test::TemporaryFolder folder;
    Daten3D model(services());
    model.data = someRows();
    std::string error;
    {
        std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(folder / "gone.mov", error);
        ASSERT_TRUE(movie && movie->NewVideoTrack(80, 60, 12, error)) << error;
        CountingObserver observer;
        // Stopping at counter 2 of 10 frames cancels the run after the second frame.
        observer.stopAfter = 2;
        const RenderResult result =
            renderFrames(model, *movie, jobOf({{0, 0, 0}, {90, 0, 0}}, 10, 80, 60), &observer);
        EXPECT_EQ(result.outcome, RenderOutcome::Cancelled);
        EXPECT_EQ(result.frames, 2);
    }
    // The unfinished movie was dropped at the closing brace, so the folder is empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MovieRendering, AFrameThatCannotBeMadeEndsTheRendering) {
    const test::TemporaryFolder folder;
    Daten3D model(services());
    model.data = someRows();
    std::string error;
    std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(folder / "big.mov", error);
    ASSERT_TRUE(movie && movie->NewVideoTrack(80, 60, 12, error)) << error;
    // Wider than any picture can be.
    const RenderResult tooLarge =
        renderFrames(model, *movie, jobOf({{0, 0, 0}, {90, 0, 0}}, 3, 40000, 60), nullptr);
    // The failure comes before any frame is appended, so no frames count.
    EXPECT_EQ(tooLarge.outcome, RenderOutcome::NoPicture);
    EXPECT_EQ(tooLarge.frames, 0);

    // With default-constructed services no picture can be made either.
    Daten3D withoutPictures(DiagramServices{});
    withoutPictures.data = someRows();
    EXPECT_EQ(
        renderFrames(withoutPictures, *movie, jobOf({{0, 0, 0}, {9, 0, 0}}, 3, 80, 60), nullptr)
            .outcome,
        RenderOutcome::NoPicture);
}

// Runs out of memory when told of frame `failAt`, as a copy of the frame for a preview may.
struct ExhaustedObserver : FrameObserver {
    // Counters start at 1, so the default of 0 never throws.
    std::int64_t failAt = 0;
    bool frameDone(const Picture&, std::int64_t counter, std::int64_t) override {
        if (counter == failAt) {
            throw std::bad_alloc();
        }
        return true;
    }
};

// Memory may run out anywhere in a frame, not only for its picture: in the drawing (here when a
// line asks for the smoothing check mark in the third frame) or in what the observer does with
// the frame. The rendering ends as one without a picture, and the unfinished movie leaves no
// file.
TEST(MovieRendering, RunningOutOfMemoryAnywhereInAFrameEndsTheRendering) {
    const test::TemporaryFolder folder;
    // Points at the model being drawn, so the callback can read its angle. It is cleared before
    // that model goes out of scope.
    const Daten3D* drawing = nullptr;
    DiagramServices exhausting = services();
    // The frames turn by 90 / 5 = 18 degrees. Frames at 18 and 36 pass, and the third frame at 54
    // throws after two frames were written.
    exhausting.smoothing = [&drawing] {
        if (drawing != nullptr && drawing->winkel1 > 40) { // the frames turn by 18 degrees
            throw std::bad_alloc();
        }
        return false;
    };
    ExhaustedObserver observer;
    // The observer throws when told of frame 2, which has already been counted, so both cases end
    // with two frames.
    observer.failAt = 2;
    struct Case {
        const char* where;
        DiagramServices services;
        FrameObserver* observer;
    };
    const Case cases[] = {{"drawing", exhausting, nullptr}, {"observer", services(), &observer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Daten3D model(c.services);
        model.data = someRows();
        drawing = &model;
        std::string error;
        {
            std::unique_ptr<MovieFile> movie = MovieFile::CreateMovie(folder / "short.mov", error);
            ASSERT_TRUE(movie && movie->NewVideoTrack(80, 60, 12, error)) << error;
            RenderResult result;
            // renderFrames has to catch bad_alloc itself and report it in `error`.
            EXPECT_NO_THROW(result = renderFrames(model, *movie,
                                                  jobOf({{0, 0, 0}, {90, 0, 0}}, 5, 80, 60),
                                                  c.observer));
            EXPECT_EQ(result.outcome, RenderOutcome::NoPicture);
            EXPECT_EQ(result.frames, 2);
            EXPECT_NE(result.error.find("memory"), std::string::npos) << result.error;
        }
        drawing = nullptr;
        // Each unfinished movie is gone once it is dropped.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST(MovieRendering, TheCopyDrawsTheSameWithoutTouchingTheOriginalRows) {
    Daten3D model(services());
    model.data = someRows();
    model.WinkelPosition(73, 15, 56);
    model.which = 3;
    model.projektionsfarbe = RGB(200, 0, 0);
    model.kreisdicke = 7;
    model.showtext = false;
    // A snapshot of the rows, for comparison after drawing from the copy.
    const Dataset before = *model.data;

    // The copy holds a Dataset of its own. Drawing from it leaves the model's row numbers and x
    // values as they were.
    const std::unique_ptr<Daten3D> copy = renderingCopy(model, services());
    ASSERT_NE(copy->data, model.data);
    const std::unique_ptr<Picture> fromCopy = copy->makepicture(120, 90, nullptr);
    for (std::int32_t i = 1; i <= before.anzahl(); ++i) {
        EXPECT_EQ(model.data->row(i).anr, before.row(i).anr);
        EXPECT_EQ(model.data->row(i).x, before.row(i).x);
    }
    const std::unique_ptr<Picture> fromModel = model.makepicture(120, 90, nullptr);
    // The same angles, view, colour, thickness and text setting must give the same image.
    EXPECT_EQ(*pictureImage(*fromCopy), *pictureImage(*fromModel));
}

TEST(MovieRendering, ProgressAndTheTimeStillToGo) {
    // 3 of 200 is 1.5 percent, reported as 1, and a total of 0 gives 0 rather than a division.
    EXPECT_EQ(percentDone(0, 200), 0);
    EXPECT_EQ(percentDone(3, 200), 1);
    EXPECT_EQ(percentDone(200, 200), 100);
    EXPECT_EQ(percentDone(0, 0), 0);
    // 2 s for 10 of 100 frames is 0.2 s each, so the 90 frames left take 18 s. The text stays
    // empty when all frames are done, when the estimate is under a second, or before any frame is
    // done.
    EXPECT_EQ(remainingText(2.0, 10, 100), "noch 18s.");
    EXPECT_EQ(remainingText(2.0, 100, 100), "");
    EXPECT_EQ(remainingText(0.5, 99, 100), "");
    EXPECT_EQ(remainingText(0, 0, 100), "");
}

} // namespace
} // namespace morvane::movie
