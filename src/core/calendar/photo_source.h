// The user's own photo for a month: read from its file, turned upright, cut to cover the picture.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <utility>

namespace photo {

// The part of a source of size source that, scaled to target, covers it without distortion: the
// largest centred rectangle with target's proportions. Empty for an empty size.
QRect coverCrop(QSize source, QSize target);

// A photo scaled to a size, or why it could not be read (Japanese, for the user).
struct Picture
{
    QImage image; // Format_RGB32 at the asked size; null on failure
    QString error;
};

// Holds one photo: decoded once when asked for a path other than the last, and scaled once per
// size. A large photo is decoded at a reduced size (just enough to cover the largest size asked
// for, at least 1024 x 768), so an 8000 x 6000 JPEG never sits in memory whole; a larger size
// asked for later decodes it again from the file. Its EXIF orientation is honoured.
class PhotoSource
{
public:
    // The photos the program shows from.
    static PhotoSource &instance();

    // The photo at path covering size (coverCrop, smooth scaling, transparency over black). A
    // missing file, a file that is no image Qt can read, or a failed decode gives a null image
    // and the reason; it is tried again at the next call.
    Picture cover(const QString &path, QSize size);

    // Forgets the photo held.
    void clear();

    // How often a file was decoded and an image scaled since the start (for tests).
    int decodes() const { return decodes_; }
    int scales() const { return scales_; }

private:
    bool decode(const QString &path);

    QString path_;
    QImage decoded_;
    QSize full_; // the photo's upright size in its file
    QSize covering_; // what the decoded image is large enough to cover
    std::map<std::pair<int, int>, QImage> scaled_;
    QString error_;
    int decodes_ = 0;
    int scales_ = 0;
};

} // namespace photo
