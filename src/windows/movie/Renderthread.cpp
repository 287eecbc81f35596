#include "windows/movie/Renderthread.h"

#include "base/StopSignals.h"
#include "draw/qt/QtPicture.h"
#include "tetra/Daten3D.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <new>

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
        return !m_cancelled.load() && StopSignals::caught() == 0;
    }

private:
    Renderthread& m_thread;
    const std::atomic<bool>& m_cancelled;
    QElapsedTimer m_clock;
    int m_shownPercent = 0;
};

// Touched on the main thread only.
std::function<void(int)> signalEndHandler;

void signalEnd(int signal) {
    if (signalEndHandler) {
        signalEndHandler(signal);
    } else {
        QCoreApplication::exit(128 + signal);
    }
}

} // namespace

void Renderthread::setSignalEndHandler(std::function<void(int signal)> handler) {
    signalEndHandler = std::move(handler);
}

Renderthread::Renderthread(std::unique_ptr<Daten3D> model, movie::MovieFile& movie,
                           movie::MovieJob job, QObject* parent)
    : QThread(parent), m_model(std::move(model)), m_movie(movie), m_job(std::move(job)) {
    setObjectName("Renderthread");
    // Quitting leaves the wait dialog's event loop at once, but the window waits for this
    // thread: it stops, and the movie given up leaves no half-written file.
    QCoreApplication::instance()->installEventFilter(this);
}

bool Renderthread::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit) {
        cancel();
    }
    return QThread::eventFilter(watched, event);
}

Renderthread::~Renderthread() {
    cancel();
    wait();
}

void Renderthread::run() {
    // SIGINT or SIGTERM stop the rendering like "Abbrechen"; the program ends once the movie
    // is given up.
    const StopSignals stopSignals;
    try {
        ProgressReport report(*this, m_cancelled);
        m_result = movie::renderFrames(*m_model, m_movie, m_job, &report);
    } catch (const std::bad_alloc&) {
        m_result.outcome = movie::RenderOutcome::NoPicture;
        m_result.error = "not enough memory for the rendering";
    }
    if (const int signal = StopSignals::caught()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [signal] { signalEnd(signal); }, Qt::QueuedConnection);
    }
}

} // namespace morvane
