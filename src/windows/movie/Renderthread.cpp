#include "windows/movie/Renderthread.h"

#include "draw/qt/QtPicture.h"
#include "tetra/Daten3D.h"

#include <QElapsedTimer>

namespace morvane {
namespace {

class ProgressReport : public movie::FrameObserver {
public:
    ProgressReport(Renderthread& thread, const std::atomic<bool>& cancelled)
        : m_thread(thread), m_cancelled(cancelled) {
        m_clock.start();
    }

    bool frameDone(const Picture& frame, std::int64_t counter, std::int64_t total) override {
        const int percent = movie::percentDone(counter, total);
        if (percent != m_shownPercent) {
            m_shownPercent = percent;
            const double elapsed = static_cast<double>(m_clock.elapsed()) / 1000.0;
            const QImage* image = pictureImage(frame);
            // The frame picture is drawn over by the next frame: the preview gets a copy.
            emit m_thread.progress(
                counter, total,
                QString::fromStdString(movie::remainingText(elapsed, counter, total)),
                image ? image->copy() : QImage());
        }
        return !m_cancelled.load();
    }

private:
    Renderthread& m_thread;
    const std::atomic<bool>& m_cancelled;
    QElapsedTimer m_clock;
    int m_shownPercent = 0;
};

} // namespace

Renderthread::Renderthread(std::unique_ptr<Daten3D> model, movie::MovieFile& movie,
                           movie::MovieJob job, QObject* parent)
    : QThread(parent), m_model(std::move(model)), m_movie(movie), m_job(std::move(job)) {
    setObjectName("Renderthread");
}

Renderthread::~Renderthread() {
    cancel();
    wait();
}

void Renderthread::run() {
    ProgressReport report(*this, m_cancelled);
    m_result = movie::renderFrames(*m_model, m_movie, m_job, &report);
}

} // namespace morvane
