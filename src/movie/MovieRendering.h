#pragma once

#include "draw/DiagramServices.h"
#include "movie/CameraPath.h"
#include "movie/Legend.h"
#include "movie/MovieFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace morvane {
class Daten3D;
class Picture;
} // namespace morvane

namespace morvane::movie {

// What a movie is made of besides the model and the file: the camera path, the size the model
// draws each frame at (it may differ from the track's: see MovieFile), and the legend if one is
// shown.
struct MovieJob {
    CameraPath path{{}, 0};
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::optional<Legend> legend;
};

// Hears of every frame, on the thread that renders, after the frame went into the movie.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // `frame` is valid only during the call. False stops the rendering after this frame.
    virtual bool frameDone(const Picture& frame, std::int64_t counter, std::int64_t total) = 0;
};

enum class RenderOutcome {
    Finished,  // every frame is in the movie
    Cancelled, // the observer stopped it
    NoPicture, // memory ran out for a frame (its picture, encoding or report)
    Failed,    // encoding or writing failed; `error` says why
};

struct RenderResult {
    RenderOutcome outcome = RenderOutcome::Finished;
    std::string error;
    std::int64_t frames = 0; // frames appended
};

// Draws every frame of the path with `model` (whose angles it sets; they stay at the last frame
// drawn), puts the legend on it and appends it to the movie. Does not finish the movie.
RenderResult renderFrames(Daten3D& model, MovieFile& movie, const MovieJob& job,
                          FrameObserver* observer);

// A model of its own for a rendering thread: the same settings and a copy of the data set, so
// that the rows the windows show are never re-sorted behind their back; services as given.
std::unique_ptr<Daten3D> renderingCopy(const Daten3D& model, DiagramServices services);

// Whole percent of the frames done.
int percentDone(std::int64_t counter, std::int64_t total);
// "noch Ns." with the whole seconds still to go at the pace so far, or empty when that is 0.
std::string remainingText(double elapsedSeconds, std::int64_t counter, std::int64_t total);

} // namespace morvane::movie
