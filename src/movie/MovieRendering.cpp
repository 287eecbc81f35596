/*
 * Renders a camera path into a movie frame by frame. For each frame index, renderFrames calls
 * renderFrame, which sets the model's three angles, has the model draw into the picture kept in
 * FrameState, adds the legend, hands the RGB32 pixels to MovieFile::AppendPicture and then tells
 * the observer. FrameState carries the picture and the legend layout from one frame to the next. A
 * failure, a cancel or a bad_alloc ends the loop with the outcome in RenderResult, and finishing
 * the movie is left to the caller.
 */
#include "movie/MovieRendering.h"

#include "draw/Picture.h"
#include "draw/qt/QtPicture.h"
#include "tetra/Daten3D.h"

#include <QImage>
#include <new>

namespace morvane::movie {
namespace {

// Only RGB32 is accepted because FramePixels is read as 32-bit 0xAARRGGBB words; a picture with no
// image or any other format gives false, not a conversion.
bool framePixels(const Picture& picture, FramePixels& pixels) {
    const QImage* image = pictureImage(picture);
    if (!image || image->format() != QImage::Format_RGB32) {
        return false;
    }
    pixels.data = image->constBits();
    pixels.bytesPerLine = static_cast<int>(image->bytesPerLine());
    pixels.width = image->width();
    pixels.height = image->height();
    return true;
}

// What one frame needs of the frames before: the picture drawn over again, the legend measured
// once.
struct FrameState {
    std::unique_ptr<Picture> frame;
    LegendLayout layout;
    bool measured = false;
};

// Draws, encodes and reports frame `index`; false, with the outcome in `result`, when the
// rendering ends there.
bool renderFrame(Daten3D& model, MovieFile& movie, const MovieJob& job, FrameObserver* observer,
                 std::int64_t index, FrameState& state, RenderResult& result) {
    const ViewAngles angles = job.path.angles(index);
    model.winkel1 = angles.x;
    model.winkel2 = angles.y;
    model.winkel3 = angles.z;
    // The previous frame's picture is handed back to makepicture each time; a null result means no
    // picture of that size could be made.
    state.frame = model.makepicture(job.pictureWidth, job.pictureHeight, std::move(state.frame));
    if (!state.frame) {
        result.outcome = RenderOutcome::NoPicture;
        result.error = "no picture of " + std::to_string(job.pictureWidth) + " x " +
                       std::to_string(job.pictureHeight) + " pixels could be made";
        return false;
    }
    if (job.legend) {
        // The legend is measured on the first frame only, and every later frame draws it with that
        // layout, since the picture size stays the same across the loop.
        if (!state.measured) {
            state.layout = CalcLegende(state.frame->graphics(), *job.legend, job.pictureWidth,
                                       job.pictureHeight);
            state.measured = true;
        }
        DrawLegende(state.frame->graphics(), *job.legend, state.layout);
    }
    FramePixels pixels;
    if (!framePixels(*state.frame, pixels)) {
        result.outcome = RenderOutcome::Failed;
        result.error = "the frame picture has no pixels to encode";
        return false;
    }
    if (!movie.AppendPicture(pixels, result.error)) {
        result.outcome = RenderOutcome::Failed;
        return false;
    }
    // The count rises only after AppendPicture succeeded, so result.frames counts the frames this
    // call put into the movie.
    ++result.frames;
    // A null observer never cancels. With 12 frames, the observer hears counters 1 to 12, each
    // with total 12.
    if (observer && !observer->frameDone(*state.frame, result.frames, job.path.frameCount())) {
        result.outcome = RenderOutcome::Cancelled;
        return false;
    }
    return true;
}

} // namespace

RenderResult renderFrames(Daten3D& model, MovieFile& movie, const MovieJob& job,
                          FrameObserver* observer) {
    RenderResult result;
    FrameState state;
    const std::int64_t total = job.path.frameCount();
    for (std::int64_t index = 0; index < total; ++index) {
        // Memory may run out anywhere in a frame: in the drawing's buffers, the legend, the
        // encoder's packets or the observer's copy of the frame.
        try {
            if (!renderFrame(model, movie, job, observer, index, state, result)) {
                return result;
            }
        } catch (const std::bad_alloc&) {
            // Dropping the picture frees its memory before the error text is built; the frame is
            // reported counted from 1.
            state.frame.reset();
            result.outcome = RenderOutcome::NoPicture;
            result.error = "not enough memory for frame " + std::to_string(index + 1);
            return result;
        }
    }
    return result;
}

std::unique_ptr<Daten3D> renderingCopy(const Daten3D& model, DiagramServices services) {
    // Only the listed settings are carried over. The data set is deep-copied into a new Dataset,
    // so the copy can be re-sorted without touching the original's rows. A model without data
    // leaves the copy's data as the constructor made it.
    auto copy = std::make_unique<Daten3D>(std::move(services));
    copy->winkel1 = model.winkel1;
    copy->winkel2 = model.winkel2;
    copy->winkel3 = model.winkel3;
    copy->which = model.which;
    copy->showdata = model.showdata;
    copy->showline = model.showline;
    copy->showtext = model.showtext;
    copy->projektionsfarbe = model.projektionsfarbe;
    copy->kreisdicke = model.kreisdicke;
    copy->fontsize = model.fontsize;
    if (model.data) {
        copy->data = std::make_shared<Dataset>(*model.data);
    }
    return copy;
}

int percentDone(std::int64_t counter, std::int64_t total) {
    // Integer division truncates: 7 of 12 frames gives 700 / 12 = 58 percent. A total of 0 or less
    // gives 0 instead of dividing by zero.
    return total > 0 ? static_cast<int>(100 * counter / total) : 0;
}

std::string remainingText(double elapsedSeconds, std::int64_t counter, std::int64_t total) {
    if (counter <= 0) {
        return {};
    }
    // The pace so far, times all frames, less the time already spent, estimates what is left,
    // truncated to whole seconds. For example, 10 s for 4 of 12 frames gives 2.5 × 12 − 10 = 20,
    // so "noch 20s.".
    const double perFrame = elapsedSeconds / static_cast<double>(counter);
    const auto remaining =
        static_cast<std::int64_t>(perFrame * static_cast<double>(total) - elapsedSeconds);
    return remaining != 0 ? "noch " + std::to_string(remaining) + "s." : std::string();
}

} // namespace morvane::movie
