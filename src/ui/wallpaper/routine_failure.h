// The error box of the general routines (capture, file dialog): failure number and text.
#pragma once

#include <QString>

#include <exception>

namespace wallpaper {

// "エラーNo:" number "内容" description, run together as the routines have always shown it.
QString routineFailureText(int number, const QString &description);

// Shows the box for failure (OK button, exclamation icon) titled with the routine's name.
void showRoutineFailure(const std::exception_ptr &failure, const QString &title);

} // namespace wallpaper
