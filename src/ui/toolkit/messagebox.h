// Modal message boxes in the program's style, with the flag and answer numbers callers use.
#pragma once

#include <QString>

#include <functional>

namespace toolkit {

namespace mb {
// Buttons (low bits) and icon (0x70 bits); add one of each.
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace mb

namespace id {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace id

// The title shown when a caller gives none.
inline const QString DefaultTitle = QStringLiteral("Sorano");

struct MessageRequest
{
    QString text;
    int flags = 0;
    QString title;
};

// Shows the box and waits while window events go on; returns the id of the button pressed.
// Closing a box without pressing a button answers Cancel, or No when there is no Cancel.
// Unknown button or icon flags are a failure (RuntimeError 5).
int msgBox(const QString &text, int flags = mb::Ok, const QString &title = QString());

// Replaces the window with a handler that sees each request (title already defaulted) and
// answers it; an empty handler restores the window. For tests.
using MessageHandler = std::function<int(const MessageRequest &)>;
void setMessageHandler(MessageHandler handler);

// When SORANO_MESSAGE_LOG names a file, every box is appended to it as
// "title<TAB>flags<TAB>text" (line breaks as \n) and answered with its first button instead of
// being shown, so tests of the real program can read what it would have said.
void installMessageLogFromEnvironment();

} // namespace toolkit
