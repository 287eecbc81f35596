/*
 * Puts a picture on the system clipboard as one entry that carries PICT bytes, the SVG document
 * when there is one, and a PDF made from that SVG. The entry is a QMimeData subclass that
 * advertises the PDF at once but renders it the first time a program asks for it, and then keeps
 * the result. pdfFromSvg draws the SVG with QSvgRenderer onto a QPdfWriter page the size of the
 * SVG.
 */
#include "draw/qt/QtPictClipboard.h"

#include "draw/qt/PictureFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <optional>

namespace morvane {
namespace {

// The clipboard entry of a vector picture. Its PDF is rendered only when a program asks for it:
// for 100,000 samples that takes seconds, which a copy should not wait for.
class VectorPictureData : public QMimeData {
public:
    // An empty SVG makes the entry offer no PDF at all: both formats() and retrieveData check for
    // it.
    explicit VectorPictureData(QByteArray svg) : m_svg(std::move(svg)) {}

    // The PDF is listed next to the types stored with setData, so a pasting program sees it before
    // any of it has been rendered.
    QStringList formats() const override {
        QStringList list = QMimeData::formats();
        if (!m_svg.isEmpty()) {
            list << QtPictClipboard::pdfMimeType;
        }
        return list;
    }

protected:
    // Qt calls this when a program actually reads a type. The PDF is rendered on the first request
    // and cached in the mutable m_pdf, because the override is const. Every other type falls
    // through to the bytes stored with setData.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == QLatin1String(QtPictClipboard::pdfMimeType) && !m_svg.isEmpty()) {
            if (!m_pdf) {
                // A failed rendering is cached too, as an empty array, so it is not tried again on
                // later requests.
                m_pdf = QtPictClipboard::pdfFromSvg(m_svg);
            }
            return *m_pdf;
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QByteArray m_svg;
    mutable std::optional<QByteArray> m_pdf;
};

} // namespace

QByteArray QtPictClipboard::pdfFromSvg(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    // An unreadable document, or one of zero width or height, gives an empty array.
    if (!renderer.isValid() || size.isEmpty()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPdfPage(writer, QSizeF(size), 72);
        QPainter painter(&writer);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return bytes;
}

int QtPictClipboard::putPicture(const std::string& pict, const std::string& svg) {
    // qobject_cast gives null for a plain QCoreApplication as well as for no application at all;
    // either way there is no clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return PictError::noClipboard;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return PictError::noClipboard;
    }
    const QByteArray document(svg.data(), static_cast<qsizetype>(svg.size()));
    auto data = std::make_unique<VectorPictureData>(document);
    data->setData(pictMimeType, QByteArray(pict.data(), static_cast<qsizetype>(pict.size())));
    // The PICT bytes are always stored, but the SVG only when it is non-empty.
    if (!document.isEmpty()) {
        data->setData(svgMimeType, document);
    }
    clipboard->setMimeData(data.release()); // the clipboard owns it from here
    return 0;
}

} // namespace morvane
