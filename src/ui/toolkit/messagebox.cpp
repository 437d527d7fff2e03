/*
 * Turns msgBox's flag number into a Qt message box, or hands it to the installed handler. The icon
 * comes from the 0x70 bits and the buttons from the low four bits, and any other value raises
 * InvalidCall on both paths, so a test handler meets the same failures. showBox maps the pressed
 * standard button back to the caller's id.
 */
#include "ui/toolkit/messagebox.h"

#include "core/toolkit/errors.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

namespace toolkit {

namespace {

MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}

QMessageBox::Icon iconFor(int flags)
{
    // For example, Question + YesNo = 36: 36 & 0x70 = 32 gives the Question icon, and 36 & 0x0F =
    // 4 gives Yes and No.
    switch (flags & 0x70) {
    case 0:
        return QMessageBox::NoIcon;
    case mb::Critical:
        return QMessageBox::Critical;
    case mb::Question:
        return QMessageBox::Question;
    case mb::Exclamation:
        return QMessageBox::Warning;
    case mb::Information:
        return QMessageBox::Information;
    default:
        raiseError(err::InvalidCall);
    }
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    int id;
};

std::vector<ButtonSpec> buttonsFor(int flags)
{
    switch (flags & 0x0F) {
    case mb::Ok:
        return {{QMessageBox::Ok, id::Ok}};
    case mb::OkCancel:
        return {{QMessageBox::Ok, id::Ok}, {QMessageBox::Cancel, id::Cancel}};
    case mb::YesNoCancel:
        return {{QMessageBox::Yes, id::Yes},
                {QMessageBox::No, id::No},
                {QMessageBox::Cancel, id::Cancel}};
    case mb::YesNo:
        return {{QMessageBox::Yes, id::Yes}, {QMessageBox::No, id::No}};
    default:
        raiseError(err::InvalidCall);
    }
}

int showBox(const MessageRequest &request)
{
    const std::vector<ButtonSpec> buttons = buttonsFor(request.flags);
    QMessageBox box(iconFor(request.flags), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const ButtonSpec &b : buttons)
        box.addButton(b.button);
    // The first button is the default, so Enter answers Ok or Yes.
    box.setDefaultButton(buttons.front().button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonSpec &b : buttons) {
        if (b.button == pressed)
            return b.id;
    }
    // No button matched, as when the box is closed: a lone button answers its own id, three
    // buttons answer Cancel, and two answer No.
    return buttons.size() == 1 ? buttons.front().id : (buttons.size() == 3 ? id::Cancel : id::No);
}

} // namespace

int msgBox(const QString &text, int flags, const QString &title)
{
    const MessageRequest request {text, flags, title.isEmpty() ? DefaultTitle : title};
    if (handler()) {
        buttonsFor(flags); // the same argument checks as the real box
        iconFor(flags);
        return handler()(request);
    }
    return showBox(request);
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

void installMessageLogFromEnvironment()
{
    const QString path = qEnvironmentVariable("SORANO_MESSAGE_LOG");
    if (path.isEmpty())
        return;
    setMessageHandler([path](const MessageRequest &r) {
        QFile log(path);
        if (log.open(QIODevice::Append | QIODevice::Text)) {
            QString text = r.text;
            // Line breaks are escaped so that each box stays one tab-separated line.
            text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            log.write(QStringLiteral("%1\t%2\t%3\n").arg(r.title).arg(r.flags).arg(text).toUtf8());
        }
        // The log is opened for each box; when it cannot be opened, the line is dropped but the
        // box is still answered with its first button.
        return buttonsFor(r.flags).front().id;
    });
}

} // namespace toolkit
