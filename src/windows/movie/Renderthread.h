#pragma once

#include "movie/MovieRendering.h"

#include <QImage>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace morvane {

class Daten3D;

// The worker of a movie rendering. It owns its model, with its own copy of the data set, so
// that nothing the windows show is touched while it runs; the movie file is the caller's and is
// used only by this thread until it has finished. Every whole percent it reports the frame
// counter, the time still to go and a copy of the frame for the window's preview. Quitting the
// program or SIGINT, SIGTERM and SIGHUP stop it after the frame being drawn; after a signal the
// program ends, with 128 + the signal as its exit code, once the movie has been given up.
class Renderthread : public QThread {
    Q_OBJECT

public:
    Renderthread(std::unique_ptr<Daten3D> model, movie::MovieFile& movie, movie::MovieJob job,
                 QObject* parent = nullptr);
    ~Renderthread() override;

    // What ends the program once a rendering stopped for SIGINT, SIGTERM or SIGHUP, on the main
    // thread after the worker has finished: QCoreApplication::exit(128 + signal) unless a
    // handler is set (tests); an empty one restores that.
    static void setSignalEndHandler(std::function<void(int signal)> handler);

    // Stops after the frame being drawn; safe from any thread.
    void cancel() { m_cancelled.store(true); }
    // Valid once the thread has finished.
    const movie::RenderResult& result() const { return m_result; }
    Daten3D& model() const { return *m_model; }

signals:
    void progress(qint64 counter, qint64 total, const QString& remaining, const QImage& frame);

protected:
    void run() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Daten3D> m_model;
    movie::MovieFile& m_movie;
    movie::MovieJob m_job;
    std::atomic<bool> m_cancelled{false};
    movie::RenderResult m_result;
};

} // namespace morvane
