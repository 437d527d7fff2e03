// The six built-in pictures: holders 1..12 (both wallpaper sizes) and the six thumbnails.
#pragma once

#include <QImage>

#include <array>
#include <future>

class PictureSet
{
public:
    static constexpr int HolderCount = 12;
    static constexpr int PictureCount = 6;

    // The set the program shows from; pictures are decoded on first use and then kept.
    static PictureSet &instance();

    // The holder that shows picture (1..6) at sizeMode: 7..12 hold the 1024 x 768 versions
    // (mode 3), 1..6 the 800 x 600 ones (every other mode). A picture outside 1..6 gives a
    // holder outside 1..12, which holder() refuses.
    static int holderFor(int picture, int sizeMode);

    // The picture of holder k (1..12); a missing holder is a failure (RuntimeError 340),
    // and so is a picture that cannot be decoded.
    const QImage &holder(int k);
    // The 71 x 53 thumbnail of picture p (1..6), same failures.
    const QImage &thumbnail(int p);

    // Starts decoding holder k on a worker thread, so that start-up can build its window
    // meanwhile; holder(k) then waits for it. Any other holder, or a second call, does nothing.
    void prefetch(int k);

    // Whether holder k has been decoded yet (start-up decodes only what it shows).
    bool isDecoded(int k) const;

private:
    PictureSet();
    const QImage &load(QImage &slot, const QString &resource);
    static QString holderResource(int k);

    std::array<QImage, HolderCount> holders_;
    std::array<std::future<QImage>, HolderCount> pending_;
    std::array<QImage, PictureCount> thumbnails_;
};
