// The picture a month shows: the user's own photo when one is set and readable, else the month's
// built-in picture.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace modSystem {

// The picture of month (1..12) at sizeMode as CalendarSettings has it. With a photo (Photos), the
// photo cut to cover the size mode's picture (800 x 600 or 1024 x 768, appearance::modeSize),
// decoded once per photo and scaled once per size (photo::PhotoSource). Without one, or when
// the photo cannot be read, the built-in picture of the month's Picture number
// (PictureSet::holderFor): a photo that cannot be shown is told the first time in the run, with
// its path and the reason, and the settings stay as they are.
// Failures: a month outside 1..12 (9); the built-in picture's own (340, 481).
QImage MonthPicture(int month, int sizeMode);

// The photo of month (1..12) cut to cover pixels, for a picture of any size; a null image when
// the month has none or it cannot be read (told once, as above). A month outside 1..12 fails (9).
QImage MonthPhoto(int month, QSize pixels);

// Forgets which photos have been told about (a new run, for tests).
void forgetPhotoMessages();

// Who is told about a photo that cannot be shown: given its path and the reason. Empty (the
// default) shows the program's message box; the command line, which must never wait on a
// window, says it in a line instead.
using PhotoProblemHandler = std::function<void(const QString &path, const QString &reason)>;
void setPhotoProblemHandler(PhotoProblemHandler handler);

} // namespace modSystem
