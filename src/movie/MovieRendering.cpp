#include "movie/MovieRendering.h"

#include "draw/Picture.h"
#include "draw/qt/QtPicture.h"
#include "tetra/Daten3D.h"

#include <QImage>

namespace morvane::movie {
namespace {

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

} // namespace

RenderResult renderFrames(Daten3D& model, MovieFile& movie, const MovieJob& job,
                          FrameObserver* observer) {
    RenderResult result;
    const std::int64_t total = job.path.frameCount();
    std::unique_ptr<Picture> frame;
    LegendLayout layout;
    bool measured = false;
    for (std::int64_t index = 0; index < total; ++index) {
        const ViewAngles angles = job.path.angles(index);
        model.winkel1 = angles.x;
        model.winkel2 = angles.y;
        model.winkel3 = angles.z;
        frame = model.makepicture(job.pictureWidth, job.pictureHeight, std::move(frame));
        if (!frame) {
            result.outcome = RenderOutcome::NoPicture;
            result.error = "no picture of " + std::to_string(job.pictureWidth) + " x " +
                           std::to_string(job.pictureHeight) + " pixels could be made";
            return result;
        }
        if (job.legend) {
            if (!measured) {
                layout = CalcLegende(frame->graphics(), *job.legend, job.pictureWidth,
                                     job.pictureHeight);
                measured = true;
            }
            DrawLegende(frame->graphics(), *job.legend, layout);
        }
        FramePixels pixels;
        if (!framePixels(*frame, pixels)) {
            result.outcome = RenderOutcome::Failed;
            result.error = "the frame picture has no pixels to encode";
            return result;
        }
        if (!movie.AppendPicture(pixels, result.error)) {
            result.outcome = RenderOutcome::Failed;
            return result;
        }
        ++result.frames;
        if (observer && !observer->frameDone(*frame, result.frames, total)) {
            result.outcome = RenderOutcome::Cancelled;
            return result;
        }
    }
    return result;
}

std::unique_ptr<Daten3D> renderingCopy(const Daten3D& model, DiagramServices services) {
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
    return total > 0 ? static_cast<int>(100 * counter / total) : 0;
}

std::string remainingText(double elapsedSeconds, std::int64_t counter, std::int64_t total) {
    if (counter <= 0) {
        return {};
    }
    const double perFrame = elapsedSeconds / static_cast<double>(counter);
    const auto remaining =
        static_cast<std::int64_t>(perFrame * static_cast<double>(total) - elapsedSeconds);
    return remaining != 0 ? "noch " + std::to_string(remaining) + "s." : std::string();
}

} // namespace morvane::movie
