// A copy of a wallpaper under a name its desktop has not shown before.
#pragma once

#include <QString>

#include <vector>

namespace wallpaper::desktop {

// Some desktops (Plasma, XFCE) keep showing the picture they loaded when asked to show the
// same path again, even though the file was rewritten in between (kabe.bmp is rewritten on
// every use). Pointing them at a copy with a new name each time makes them load it; the copies
// live in a folder of our own, and only the one in use is kept.
class FreshCopy
{
public:
    FreshCopy() = default;
    FreshCopy(const FreshCopy &) = delete;
    FreshCopy &operator=(const FreshCopy &) = delete;
    // Removes the copy unless keep() was called.
    ~FreshCopy();

    // Copies source into the copies' folder. False, with the reason in failure, when the
    // folder or the copy cannot be made.
    bool make(const QString &source, QString *failure);
    // The copy's absolute path.
    QString path() const { return m_path; }
    // The desktop now shows this copy: keep it and remove the earlier ones.
    void keep();
    // The desktop now shows these copies (one per screen): keep them all, remove the others.
    static void keepAll(const std::vector<FreshCopy *> &copies);

    // The folder that holds the copies (in the per-user data folder).
    static QString folder();

private:
    QString m_path;
    bool m_keep = false;
};

} // namespace wallpaper::desktop
