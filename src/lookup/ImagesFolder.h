#pragma once

#include <QString>

/// A path from a setting or a column, which Windows programs share: "\" also separates, letter case is that of the
/// existing file, and a relative one lies under the program folder.
QString absolutePathOf(const QString& stored);

/// Where the articles' pictures and their thumbnails lie, and what they are called.
class ImagesFolder {
public:
    /// An absolute `setting` is taken as it is, any other under the program folder.
    explicit ImagesFolder(const QString& setting);
    /// The folder of the setting "RutaImagenes".
    static ImagesFolder configured();

    /// Ends in "/".
    QString path() const;
    /// A file of this folder as the database records it: relative when the setting is, so that it holds on every
    /// workstation.
    QString recordedPath(const QString& fileName) const { return m_setting + fileName; }
    /// The folder of the thumbnails of one size, "0" to "4". Ends in "/".
    QString thumbnails(const QString& size) const;

    /// `number` tells an article's further pictures from its first.
    static QString pictureName(const QString& articleCode, const QString& extension, int number = 0);
    static QString thumbnailName(const QString& articleCode) { return pictureName(articleCode, "bmp"); }

private:
    /// Empty, or ending in "/".
    QString m_setting;
};
