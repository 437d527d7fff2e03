// The slide show's rules: its states, the interval table and the order of its steps.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace slideshow {

// The interval list as the bar shows it, and the timer interval of each list position.
inline const std::array<QString, 3> IntervalCaptions {
    QStringLiteral("　３秒"), QStringLiteral("　５秒"), QStringLiteral("１０秒")};
inline constexpr std::array<int, 3> IntervalsMs {3000, 5000, 10000};
// The list position chosen when the bar is loaded ("　５秒").
inline constexpr int InitialInterval = 1;

inline const QString PressStopMessage = QStringLiteral("停止を押してね。");
inline const QString FinishedMessage = QStringLiteral("全てのＣＧを表示しました。");

// The interval of a list position; nullopt for a position outside the table (none chosen).
std::optional<int> intervalFor(int listPosition);

// Added to a picture number (1..6) to pick the picture of the size mode: 6 in mode 3, else 0.
int pictureOffset(int sizeMode);

// idle: autoRun false and the timer stopped (interval 0); running: autoRun true and ticking.
struct State
{
    int slideMonth = 0; // 1..12, the month last shown; 0 before the first step
    bool autoRun = false;
    int intervalMs = 0; // the timer's interval; 0 = not ticking

    bool operator==(const State &) const = default;
};

// What the bar does after an event has changed the state.
enum class Outcome {
    Nothing, // no visible change
    ShowMonth, // show month slideMonth in the main window
    ShowJanuaryPicture, // only the picture of January, the rest stays until the first tick
    PressStop, // the run goes on; the user is told to stop it first
    Finished, // the run is over; the user is told so
};

// "＞": the next month, December wrapping to January; refused while running.
Outcome forward(State &s);
// "＜": the previous month, January wrapping to December; refused while running.
Outcome back(State &s);
// "自動": a run from January at the interval of listPosition (any other position keeps the
// interval in use, or takes the initial one when the timer is stopped); pressed during a run,
// it starts over.
Outcome start(State &s, int listPosition);
// A timer tick: the next month up to December; the tick after December ends the run.
Outcome tick(State &s);
// "停止" and "キャンセル": idle, the month stays as it is.
Outcome stop(State &s);

} // namespace slideshow
