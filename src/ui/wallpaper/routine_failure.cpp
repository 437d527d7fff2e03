/*
 * Turns a failure into an error number and text and shows them in one exclamation box:
 * RuntimeError gives both, bad_alloc 7 with its own text, any other standard exception its what()
 * text.
 */
#include "ui/wallpaper/routine_failure.h"

#include "core/toolkit/errors.h"
#include "ui/toolkit/messagebox.h"

#include <new>

namespace wallpaper {

QString routineFailureText(int number, const QString &description)
{
    return QStringLiteral("エラーNo:%1内容%2").arg(number).arg(description);
}

void showRoutineFailure(const std::exception_ptr &failure, const QString &title)
{
    int number = toolkit::err::Internal;
    QString description;
    try {
        std::rethrow_exception(failure);
    } catch (const toolkit::RuntimeError &e) {
        number = e.number();
        description = QString::fromStdString(e.what());
    } catch (const std::bad_alloc &) {
        number = 7;
        description = QStringLiteral("メモリが不足しています。");
    } catch (const std::exception &e) {
        description = QString::fromStdString(e.what());
    } catch (...) {
        // An exception of no known type keeps the Internal number and takes that number's stock
        // description.
        description = QString::fromStdString(toolkit::describeError(number));
    }
    toolkit::msgBox(routineFailureText(number, description), toolkit::mb::Exclamation, title);
}

} // namespace wallpaper
