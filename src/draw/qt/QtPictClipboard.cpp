#include "draw/qt/QtPictClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

namespace morvane {

QByteArray QtPictClipboard::pdfFromSvg(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator("Morvane");
        writer.setResolution(72);
        const QPageSize page(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return bytes;
}

int QtPictClipboard::putPicture(const std::string& pict, const std::string& svg) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return PictError::noClipboard;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return PictError::noClipboard;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(pictMimeType, QByteArray(pict.data(), static_cast<qsizetype>(pict.size())));
    if (!svg.empty()) {
        const QByteArray document(svg.data(), static_cast<qsizetype>(svg.size()));
        data->setData(svgMimeType, document);
        const QByteArray pdf = pdfFromSvg(document);
        if (!pdf.isEmpty()) {
            data->setData(pdfMimeType, pdf);
        }
    }
    clipboard->setMimeData(data.release()); // the clipboard owns it from here
    return 0;
}

} // namespace morvane
