#pragma once

#include "movie/MovieFile.h"
#include "movie/MovieRendering.h"

#include <QSize>
#include <array>

namespace morvane {

class Filmpalette;

// What the movie palette needs of the 3D window it films. The window implements it, so that the
// palette knows no graph window and the graph windows may open the palette.
class FilmedView {
public:
    // The three slider angles: the key position "Hinzufügen" takes.
    virtual std::array<int, 3> filmAngles() const = 0;
    // The canvas size and the zoom in percent, from which frame sizes follow.
    virtual QSize filmCanvasSize() const = 0;
    virtual int filmZoom() const = 0;
    // Renders every frame of `job` into `track`.
    virtual movie::RenderResult render(movie::MovieFile& track, const movie::MovieJob& job) = 0;
    // The palette closes: the next "Filmen" makes a new one.
    virtual void forgetFilm(const Filmpalette* palette) = 0;

protected:
    FilmedView() = default;
    FilmedView(const FilmedView&) = default;
    FilmedView& operator=(const FilmedView&) = default;
    ~FilmedView() = default;
};

} // namespace morvane
