/*
 * Converts between std::filesystem paths and QString through the path's bytes and Qt's file name
 * encoding.
 */
#include "windows/common/PathText.h"

#include <QFile>

namespace morvane::PathText {

QString fromPath(const std::filesystem::path& path) {
    // Decodes the path's native bytes with Qt's file name encoding.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path toPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString displayName(const std::filesystem::path& path) {
    return fromPath(path.filename());
}

QString windowTitle(const QString& text) {
    QString title = text;
    // "Werte [*]" becomes "Werte [*][*]", which the title bar shows as "Werte [*]".
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace morvane::PathText
