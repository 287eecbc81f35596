// A million rows drawn the fast way (order recorded, not moved; covered discs and markers left
// out; work on two threads) and the straightforward way must give the same pictures, the same
// rows in the same order and the same row fields, drawing after drawing.
#include "data/Dataset.h"
#include "data/ExchangeSortOrder.h"
#include "draw/qt/BundledFonts.h"
#include "draw/qt/QtPicture.h"
#include "tetra/Daten3D.h"

#include <QImage>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace morvane {
namespace {

constexpr int width = 637;
constexpr int height = 486;

// Forwards every call to a picture's surface and counts the discs; `exact` decides whether the
// model may leave out covered shapes (the picture's own answer) or must draw every one.
class CountingGraphics : public Graphics {
public:
    CountingGraphics(Graphics& inner, bool exact) : m_inner(inner), m_exact(exact) {}

    int discs = 0;

    Color ForeColor() const override { return m_inner.ForeColor(); }
    void setForeColor(Color color) override { m_inner.setForeColor(color); }
    int Width() const override { return m_inner.Width(); }
    int Height() const override { return m_inner.Height(); }
    void setTextFont(std::string_view name) override { m_inner.setTextFont(name); }
    void setTextSize(double points) override { m_inner.setTextSize(points); }
    void setBold(bool bold) override { m_inner.setBold(bold); }
    void setPenWidth(int pixels) override { m_inner.setPenWidth(pixels); }
    void setPenHeight(int pixels) override { m_inner.setPenHeight(pixels); }
    int TextHeight() const override { return m_inner.TextHeight(); }
    void DrawLine(int x1, int y1, int x2, int y2) override { m_inner.DrawLine(x1, y1, x2, y2); }
    void DrawOval(int x, int y, int w, int h) override { m_inner.DrawOval(x, y, w, h); }
    void FillOval(int x, int y, int w, int h) override {
        ++discs;
        m_inner.FillOval(x, y, w, h);
    }
    void DrawRect(int x, int y, int w, int h) override { m_inner.DrawRect(x, y, w, h); }
    void FillRect(int x, int y, int w, int h) override { m_inner.FillRect(x, y, w, h); }
    void ClearRect(int x, int y, int w, int h) override { m_inner.ClearRect(x, y, w, h); }
    void DrawString(std::string_view text, int x, int y) override {
        m_inner.DrawString(text, x, y);
    }
    double StringWidth(std::string_view text) const override { return m_inner.StringWidth(text); }
    void DrawPicture(const Picture& picture, int x, int y) override {
        m_inner.DrawPicture(picture, x, y);
    }
    void setPixel(int x, int y, Color color) override { m_inner.setPixel(x, y, color); }
    void DrawCautionIcon(int x, int y) override { m_inner.DrawCautionIcon(x, y); }
    std::optional<PixelPen> exactPixelPen() const override {
        return m_exact ? m_inner.exactPixelPen() : std::nullopt;
    }

private:
    Graphics& m_inner;
    bool m_exact;
};

// Small whole components, so that very many rows share a depth at every angle, and copies of
// earlier rows in other colours.
std::shared_ptr<Dataset> millionRowsWithTies() {
    auto data = std::make_shared<Dataset>();
    data->reihen().reserve(1'000'001);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> component(0, 4);
    std::uniform_int_distribution<int> colour(0, 15);
    for (int anr = 1; anr <= 1'000'000; ++anr) {
        datarow row;
        if (anr > 1 && anr % 4 == 0) {
            row = data->row(std::uniform_int_distribution<int>(1, anr - 1)(random));
        } else {
            row.a = component(random);
            row.b = component(random);
            row.c = component(random);
            row.d = component(random) + 1;
        }
        row.anr = anr;
        row.farbe = colour(random);
        data->addrow(row);
    }
    return data;
}

struct Drawing {
    QImage image;
    int discs = 0;
};

Drawing drawn(Daten3D& model, bool exact) {
    QtPictureFactory pictures;
    std::unique_ptr<Picture> picture = pictures.NewPicture(width, height, 32);
    CountingGraphics g(picture->graphics(), exact);
    model.draw(&picture->rgbSurface(), g, 1);
    return {*pictureImage(*picture), g.discs};
}

} // namespace

TEST(LargeDrawing, AMillionRowsComeOutAsTheStraightforwardDrawingAtSeveralAngles) {
    registerBundledFonts();
    Daten3D fast;
    Daten3D plain;
    fast.data = millionRowsWithTies();
    plain.data = std::make_shared<Dataset>(*fast.data);
    for (Daten3D* model : {&fast, &plain}) {
        model->which = 1;
        model->kreisdicke = 9;
    }
    plain.keepsBuffers = false; // a fresh start for every drawing, as a single picture has
    // A first drawing, a preset, the same again (rows already in order), a slider step.
    const std::array<std::array<int, 3>, 4> views{
        {{0, 0, 0}, {55, 45, 90}, {55, 45, 90}, {56, 45, 90}}};
    for (const auto& view : views) {
        SCOPED_TRACE(::testing::Message()
                     << "angles " << view[0] << "," << view[1] << "," << view[2]);
        // The order the exchange sort leaves, from the rows' order before this drawing.
        std::vector<std::int32_t> before;
        for (std::int32_t i = 1; i <= plain.data->anzahl(); ++i) {
            before.push_back(plain.data->drawn(i).anr);
        }
        for (Daten3D* model : {&fast, &plain}) {
            model->WinkelPosition(view[0], view[1], view[2]);
        }
        const Drawing fastDrawing = drawn(fast, true);
        const Drawing plainDrawing = drawn(plain, false);

        EXPECT_TRUE(fastDrawing.image == plainDrawing.image);
        EXPECT_EQ(plainDrawing.discs, plain.data->anzahl());
        EXPECT_LT(fastDrawing.discs, plain.data->anzahl() / 20); // most discs are covered

        std::vector<double> depths(before.size());
        std::vector<std::int32_t> byNumber(before.size() + 1);
        for (std::int32_t i = 1; i <= plain.data->anzahl(); ++i) {
            byNumber[static_cast<std::size_t>(plain.data->drawn(i).anr)] = i;
        }
        for (std::size_t p = 0; p < before.size(); ++p) {
            depths[p] = plain.data->drawn(byNumber[static_cast<std::size_t>(before[p])]).y;
        }
        const std::vector<std::uint32_t> order = exchangeSortOrder(depths);
        std::size_t ties = 0;
        for (std::size_t p = 0; p < order.size(); ++p) {
            const datarow& expected =
                plain.data->drawn(byNumber[static_cast<std::size_t>(before[order[p]])]);
            const auto position = static_cast<std::int32_t>(p + 1);
            const datarow& fastRow = fast.data->drawn(position);
            const datarow& plainRow = plain.data->drawn(position);
            ASSERT_EQ(plainRow.anr, expected.anr) << "position " << position;
            ASSERT_EQ(fastRow.anr, expected.anr) << "position " << position;
            ASSERT_EQ(fastRow.farbe, plainRow.farbe);
            ASSERT_EQ(fastRow.x, plainRow.x);
            ASSERT_EQ(fastRow.y, plainRow.y);
            ASSERT_EQ(fastRow.z, plainRow.z);
            ASSERT_EQ(fastRow.PunktX, plainRow.PunktX);
            ASSERT_EQ(fastRow.PunktY, plainRow.PunktY);
            ties += p > 0 && plainRow.y == plain.data->drawn(position - 1).y;
        }
        EXPECT_GT(ties, 900'000u); // the case is about equal depths
    }
}

} // namespace morvane
