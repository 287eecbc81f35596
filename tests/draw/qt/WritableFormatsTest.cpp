#include "draw/qt/WritableFormats.h"

#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace morvane {
namespace {

bool offers(const std::vector<PictureFormat>& formats, PictureFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

} // namespace

// First, before anything has loaded an image plugin: a machine without Qt's image format plugins
// cannot write TIFF, says why, and still offers the formats that need no plugin.
TEST(WritableFormats, WithoutTheImagePluginsTiffIsRefusedWithItsReason) {
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    std::string reason;
    const bool tiff = WritableFormats::canWrite(PictureFormat::Tiff, &reason);
    const std::vector<PictureFormat> formats = WritableFormats::formats();
    QCoreApplication::setLibraryPaths(paths);

    EXPECT_FALSE(tiff);
    EXPECT_NE(reason.find("TIFF pictures cannot be written"), std::string::npos) << reason;
    EXPECT_NE(reason.find("qt6-image-formats-plugins"), std::string::npos) << reason;
    EXPECT_FALSE(offers(formats, PictureFormat::Tiff));
    for (PictureFormat builtIn : {PictureFormat::Png, PictureFormat::Bmp, PictureFormat::Svg,
                                  PictureFormat::Pdf, PictureFormat::Pict}) {
        EXPECT_TRUE(offers(formats, builtIn)) << formatInfo(builtIn).name;
    }
}

// A machine set up by tools/setup.sh writes every format.
TEST(WritableFormats, TheSetUpMachineWritesEveryFormat) {
    for (const PictureFormatInfo& info : pictureFormats()) {
        std::string reason;
        EXPECT_TRUE(WritableFormats::canWrite(info.format, &reason)) << info.name << ": " << reason;
    }
    EXPECT_EQ(WritableFormats::formats().size(), pictureFormats().size());
}

} // namespace morvane
