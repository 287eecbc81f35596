// Movies: frames per second rendered by the model, legend drawn, and encoded into a movie file,
// at the 3D window's canvas size 637 x 486, for the example file and for 100,000 rows. Each
// iteration makes a whole movie of 48 frames (two key positions) and finishes it; the frame rate
// is items_per_second.

#include "RandomCompositions.h"
#include "data/MeasurementFile.h"
#include "draw/qt/BundledFonts.h"
#include "draw/qt/QtDiagramServices.h"
#include "movie/MovieRendering.h"
#include "tetra/Daten3D.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace morvane;

// Each iteration renders this many frames along the camera path, and the same count feeds
// SetItemsProcessed, so items_per_second is frames per second: 48 frames per iteration at 0.5 s
// each give 96 frames/s.
constexpr int framesPerMovie = 48;

std::shared_ptr<Dataset> exampleRows() {
    // Loaded once, on the first call. When the load result tests false, an empty data set takes
    // its place, so the example benchmarks still run.
    static const std::shared_ptr<Dataset> rows = [] {
        MeasurementFile::LoadResult loaded =
            MeasurementFile::load(fs::path(MORVANE_SOURCE_DIR) / "examples" / "gesteine.txt");
        return loaded ? std::move(loaded.dataset) : std::make_shared<Dataset>();
    }();
    return rows;
}

std::shared_ptr<Dataset> manyRows() {
    // Made once and shared by every benchmark that asks for it. The fixed seed in
    // randomCompositions gives the same 100,000 rows on every run.
    static const std::shared_ptr<Dataset> rows = bench::randomCompositions(100'000);
    return rows;
}

void renderMovie(benchmark::State& state, const std::shared_ptr<Dataset>& rows, movie::Codec codec,
                 const char* extension, bool legend) {
    Daten3D model(qtDiagramServices([] { return false; }));
    // The model gets its own copy of the rows, so whatever the drawing does to their order stays
    // out of the shared static rows.
    model.data = std::make_shared<Dataset>(*rows);
    movie::MovieJob job;
    // The movie moves from the key position 0, 0, 0 to 55, 45, 90 over framesPerMovie frames.
    job.path = movie::CameraPath({{0, 0, 0}, {55, 45, 90}}, framesPerMovie);
    job.pictureWidth = 637;
    job.pictureHeight = 486;
    if (legend) {
        movie::Legend entries;
        // Legend text is set for indices 1 and 5; only entry 5 gets its own colour.
        entries.Beschreibung[1] = "Basalt";
        entries.Beschreibung[5] = "Granit";
        entries.Farbe[5] = RGB(0, 160, 0);
        job.legend = entries;
    }
    const fs::path file =
        fs::temp_directory_path() / (std::string("morvane-bench-movie") + extension);
    // The movie file is created, filled and finished inside the loop, so opening the track and
    // finishing the file are timed with the frames.
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<movie::MovieFile> movie = movie::MovieFile::CreateMovie(file, error);
        if (!movie || !movie->NewVideoTrack(637, 486, 12, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        movie->setCompression({codec, 75});
        const movie::RenderResult result = movie::renderFrames(model, *movie, job, nullptr);
        // finish runs only when rendering reached Finished. Either error text may be empty, so
        // their concatenation reports whichever step failed.
        if (result.outcome != movie::RenderOutcome::Finished || !movie->finish(error)) {
            state.SkipWithError((result.error + error).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * framesPerMovie);
    // Every iteration overwrote the same file, so one removal cleans up after the loop.
    fs::remove(file);
}

void BM_MovieExampleH264(benchmark::State& state) {
    renderMovie(state, exampleRows(), movie::Codec::H264, ".mov", true);
}
void BM_MovieExampleMp4(benchmark::State& state) {
    renderMovie(state, exampleRows(), movie::Codec::H264, ".mp4", false);
}
void BM_MovieExamplePng(benchmark::State& state) {
    renderMovie(state, exampleRows(), movie::Codec::Png, ".mov", false);
}
void BM_MovieExampleProRes(benchmark::State& state) {
    renderMovie(state, exampleRows(), movie::Codec::ProRes, ".mov", false);
}
void BM_Movie100kRowsH264(benchmark::State& state) {
    renderMovie(state, manyRows(), movie::Codec::H264, ".mov", true);
}

BENCHMARK(BM_MovieExampleH264)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovieExampleMp4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovieExamplePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovieExampleProRes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Movie100kRowsH264)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // An offscreen platform is chosen only when none is set, so a caller's choice stands.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The application object must exist before the bundled fonts are registered and any picture is
    // drawn.
    QGuiApplication application(argc, argv);
    registerBundledFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
