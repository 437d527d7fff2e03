/*
 * Runs the dialog that lists the user's own calendars and edits that list. showList rebuilds the
 * table from the stored sources and the shared calendars' read state, and runs again whenever a
 * read finishes or a store completes. Every edit (add, remove or days-off toggle) copies the
 * stored list into two eight-slot arrays, changes them and writes them through store. The shared
 * calendars are asked to reload only after that write succeeds. Table rows follow the stored
 * order, so a row number is also the stored index that removeCalendar and setDaysOff receive.
 */
#include "ui/settings/frmcalendars.h"

#include "core/calendar/calendar_locations.h"
#include "core/calendar/reader_client.h"
#include "core/settings/calendar_settings.h"
#include "ui/calendar/user_calendars.h"
#include "ui/forms/appinfo.h"
#include "ui/forms/modsystem.h"
#include "ui/settings/load_save.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/messagebox.h"
#include "ui/wallpaper/file_dialog.h"
#include "ui/windows/window_kit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// There is at most one dialog. The QPointer turns null when the form, deleted on close, goes away,
// so showForm then builds a new one.
QPointer<frmCalendars> &current()
{
    static QPointer<frmCalendars> form;
    return form;
}

// Where a calendar comes from, as the list shows it: a file's path, or an address's scheme and
// host only (the rest of an address may be a secret that opens the calendar to anyone).
QString shownSource(const QString &location)
{
    if (events::sourceKind(location) == events::SourceKind::File)
        return QDir::toNativeSeparators(location);
    const QUrl url(location);
    return url.scheme() + QStringLiteral("://") + url.host() + QStringLiteral("/…");
}

// An http address with a user name or password sends them unencrypted at every fetch: the user
// is told so and may still add it (a server at home may speak only http). True to go on.
bool warnedInTheClear(const QString &location)
{
    // The check is made on the address as it will be fetched, not on the typed text. It gives true
    // at once for any scheme but http, or for http without credentials; otherwise it gives true
    // only when the user answers Yes.
    const QUrl url = events::fetchUrl(location);
    if (url.scheme() != u"http" || (url.userName().isEmpty() && url.password().isEmpty()))
        return true;
    return toolkit::msgBox(QStringLiteral("このアドレスは http のため、ユーザー名とパスワードが"
                                          "暗号化されずに送られます。\r\n"
                                          "https のアドレスが使えるなら、そちらにしてください。"
                                          "\r\n\r\nこのまま追加しますか？"),
                           toolkit::mb::YesNo | toolkit::mb::Exclamation, appinfo::Title)
        == toolkit::id::Yes;
}

// A calendar's state as the list shows it: read, or why not, and when its shown copy was
// fetched.
QString stateText(const std::optional<events::Loaded> &state)
{
    // A calendar the shared calendars report no state for is shown as still loading.
    if (!state)
        return QStringLiteral("読み込み中…");
    const QString at = state->readAt.toLocalTime().toString(u"yyyy/MM/dd HH:mm");
    const bool address = events::sourceKind(state->source.location) == events::SourceKind::Address;
    QString text;
    // Traced: an address read cleanly at a valid time shows that time with "に取得", a file read
    // cleanly shows "読み込み済み", and a failed read shows the problem's reason.
    if (state->problem == events::Problem::None)
        text = address && state->readAt.isValid() ? QStringLiteral("%1 に取得").arg(at)
                                                  : QStringLiteral("読み込み済み");
    else
        text = events::problemWhy(*state);
    // A kept copy changes the wording: after a failure the copy's fetch time is appended to the
    // reason, and without a failure the whole text becomes just that time.
    if (state->problem != events::Problem::None && state->fromKeptCopy)
        text += QStringLiteral(" 前回の取得: %1").arg(at);
    else if (state->problem == events::Problem::None && state->fromKeptCopy)
        text = QStringLiteral("前回の取得: %1").arg(at);
    return text;
}

} // namespace

frmCalendars::frmCalendars(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("予定表"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Column 2 holds the days-off checkbox, and columns 1 and 3 share the spare width. No cell can
    // be edited by typing, and one whole row is selected at a time.
    lstCalendars = new QTableWidget(0, 4, this);
    lstCalendars->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("場所"),
                                             QStringLiteral("休日として表示"),
                                             QStringLiteral("状態")});
    lstCalendars->horizontalHeaderItem(2)->setToolTip(
        QStringLiteral("終日の予定の日を休日の色で表示します（時刻のある予定は下線で示します）"));
    lstCalendars->verticalHeader()->hide();
    lstCalendars->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstCalendars->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCalendars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstCalendars->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstCalendars->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    cmdAddFile = new QPushButton(QStringLiteral("ファイルを追加..."), this);
    cmdAddAddress = new QPushButton(QStringLiteral("アドレスを追加..."), this);
    cmdRemove = new QPushButton(QStringLiteral("削除"), this);
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    auto *buttons = new QHBoxLayout();
    for (QPushButton *b : {cmdAddFile, cmdAddAddress, cmdRemove})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstCalendars);
    layout->addLayout(buttons);
    resize(720, 300);
    // The shared calendars call onRead when a read finishes, so the state column refreshes while
    // the dialog is open. The hook is cleared when the form is destroyed, so it never calls into a
    // deleted form.
    usercal::UserCalendars::instance().onRead = [this] {
        showList();
    };
    connect(this, &QObject::destroyed, [] { usercal::UserCalendars::instance().onRead = nullptr; });

    connect(cmdAddFile, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdAddFile_Click(); }); });
    connect(cmdAddAddress, &QPushButton::clicked, this,
            [this] { toolkit::runHandler([this] { cmdAddAddress_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        toolkit::runHandler([this] {
            // currentRow is -1 when no row is selected, and the click then does nothing.
            if (lstCalendars->currentRow() >= 0)
                removeCalendar(lstCalendars->currentRow());
        });
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lstCalendars, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // filling_ is true while showList sets the checkboxes itself, so only a user's click in
        // column 2 stores a change.
        if (!filling_ && item->column() == 2)
            toolkit::runHandler(
                [this, item] { setDaysOff(item->row(), item->checkState() == Qt::Checked); });
    });
    showList();
}

frmCalendars &frmCalendars::showForm()
{
    // A closed dialog was deleted, so a fresh one is built, and its constructor fills the list
    // from the store.
    if (!current())
        current() = new frmCalendars();
    windowkit::bringUp(current());
    return *current();
}

frmCalendars *frmCalendars::loaded()
{
    return current();
}

void frmCalendars::showList()
{
    // Every row is rebuilt from storedSources rather than from edits in memory, so the table shows
    // what was last written.
    filling_ = true;
    const QList<events::Source> sources = usercal::UserCalendars::storedSources();
    lstCalendars->setRowCount(int(sources.size()));
    for (int row = 0; row < sources.size(); ++row) {
        const events::Source &s = sources[row];
        auto *name = new QTableWidgetItem(usercal::UserCalendars::instance().nameOf(s.location));
        auto *where = new QTableWidgetItem(shownSource(s.location));
        auto *off = new QTableWidgetItem();
        off->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        off->setCheckState(s.daysOff ? Qt::Checked : Qt::Unchecked);
        lstCalendars->setItem(row, 0, name);
        lstCalendars->setItem(row, 1, where);
        lstCalendars->setItem(row, 2, off);
        const std::optional<events::Loaded> state
            = usercal::UserCalendars::instance().stateOf(s.location);
        auto *shown = new QTableWidgetItem(stateText(state));
        if (state && state->problem != events::Problem::None)
            shown->setToolTip(events::problemMessage(*state));
        lstCalendars->setItem(row, 3, shown);
    }
    lstCalendars->resizeColumnToContents(0);
    // At CalendarCount stored calendars both add buttons are disabled, and Remove needs at least
    // one row; addCalendar still repeats the count check.
    const bool room = sources.size() < settings::CalendarCount;
    cmdAddFile->setEnabled(room);
    cmdAddAddress->setEnabled(room);
    cmdRemove->setEnabled(!sources.isEmpty());
    filling_ = false;
}

bool frmCalendars::store(const std::array<QString, 8> &locations,
                         const std::array<std::uint8_t, 8> &off)
{
    // Only the two calendar arrays change; every other setting is carried over from the settings
    // in force. Slots after the last calendar hold an empty location and 0.
    settings::CalendarSettings next = modSystem::CalendarSettings;
    next.Calendars = locations;
    next.CalendarOff = off;
    const settings::SaveResult saved = modSystem::SaveCalendars(next);
    if (!saved.ok) {
        toolkit::msgBox(
            QStringLiteral("予定表の設定を保存できませんでした。\r\n%1").arg(saved.error),
            toolkit::mb::Exclamation, appinfo::Title);
    }
    // The list is redrawn whether or not the write worked, so after a failure it still shows the
    // stored calendars.
    showList();
    return saved.ok;
}

bool frmCalendars::addCalendar(const QString &text)
{
    // The checks run in this order: room for another calendar, a recognised kind, a full read for
    // a file, and the credential warning for an address. The list is written only after all of
    // them pass.
    const QString location = text.trimmed();
    const QList<events::Source> sources = usercal::UserCalendars::storedSources();
    if (sources.size() >= settings::CalendarCount) {
        toolkit::msgBox(QStringLiteral("予定表は %1 つまでです。").arg(settings::CalendarCount),
                        toolkit::mb::Exclamation, appinfo::Title);
        return false;
    }
    const events::SourceKind kind = events::sourceKind(location);
    if (kind == events::SourceKind::None) {
        toolkit::msgBox(QStringLiteral("予定表のファイルか、http・https・webcal のアドレスを"
                                       "指定してください。"),
                        toolkit::mb::Exclamation, appinfo::Title);
        return false;
    }
    if (kind == events::SourceKind::File) {
        // A file is read at once (by the calendar reader, as every calendar is), so that one
        // that is no calendar never joins the list.
        events::ReaderRequest request;
        request.sources = {{location, false}};
        const events::ReadResult read = events::readNow(request, {});
        QString why;
        if (read.failure != events::ReaderFailure::None) {
            // Only the reader's failure text from its second line onward is used; for a three-line
            // message, the second and third lines reach the user.
            why = events::readerFailureMessage(read.failure).section(u'\n', 1);
        } else if (const events::Loaded &l = read.loaded.value(0);
                   l.problem != events::Problem::None) {
            // The reason prefers the reader's own error for a file that is not a calendar. Next
            // comes the size limit in whole megabytes (the limit divided by 1024 × 1024), and last
            // a plain "cannot read" text.
            why = l.problem == events::Problem::NotCalendar && !l.calendar.error.isEmpty()
                ? l.calendar.error
                : l.problem == events::Problem::TooLarge
                ? QStringLiteral("ファイルが大きすぎます（%1 MB を超えています）。")
                      .arg(events::CalendarSizeLimit / (1024 * 1024))
                : QStringLiteral("ファイルを読めません。");
        }
        if (!why.isEmpty()) {
            toolkit::msgBox(QStringLiteral("予定表「%1」を追加できませんでした。\r\n%2")
                                .arg(events::fallbackName(location), why),
                            toolkit::mb::Exclamation, appinfo::Title);
            return false;
        }
    }
    // An address is not read here; only the credential warning can stop it.
    if (kind == events::SourceKind::Address && !warnedInTheClear(location))
        return false;
    std::array<QString, 8> locations;
    std::array<std::uint8_t, 8> off {};
    // Example: with three stored calendars, slots 0 to 2 are copied with their days-off flags. The
    // new location then goes into slot 3, and its flag stays 0.
    for (int i = 0; i < sources.size(); ++i) {
        locations[std::size_t(i)] = sources[i].location;
        off[std::size_t(i)] = sources[i].daysOff ? 1 : 0;
    }
    locations[std::size_t(sources.size())] = location;
    // A failed write has already been reported by store, and nothing is reloaded.
    if (!store(locations, off))
        return false;
    // reload is passed true only when the added calendar is an address.
    usercal::UserCalendars::instance().reload(kind == events::SourceKind::Address);
    return true;
}

void frmCalendars::removeCalendar(int row)
{
    const QList<events::Source> sources = usercal::UserCalendars::storedSources();
    // A row outside the stored list is ignored without a message.
    if (row < 0 || row >= sources.size())
        return;
    std::array<QString, 8> locations;
    std::array<std::uint8_t, 8> off {};
    int place = 0;
    // The kept calendars close up: removing row 1 of three puts stored 0 and 2 into slots 0 and 1
    // and leaves slot 2 empty.
    for (int i = 0; i < sources.size(); ++i) {
        if (i == row)
            continue;
        locations[std::size_t(place)] = sources[i].location;
        off[std::size_t(place)] = sources[i].daysOff ? 1 : 0;
        ++place;
    }
    if (store(locations, off))
        usercal::UserCalendars::instance().reload(false);
}

void frmCalendars::setDaysOff(int row, bool daysOff)
{
    const QList<events::Source> sources = usercal::UserCalendars::storedSources();
    if (row < 0 || row >= sources.size())
        return;
    std::array<QString, 8> locations;
    std::array<std::uint8_t, 8> off {};
    // Every flag is rewritten from the store, and only row's flag takes the new value.
    for (int i = 0; i < sources.size(); ++i) {
        locations[std::size_t(i)] = sources[i].location;
        off[std::size_t(i)] = (i == row ? daysOff : sources[i].daysOff) ? 1 : 0;
    }
    if (store(locations, off))
        usercal::UserCalendars::instance().reload(false);
}

void frmCalendars::cmdAddFile_Click()
{
    // The filter is written as description and pattern pairs separated by '|': calendar files
    // first, then all files.
    QString filter = QStringLiteral("予定表(*.ics)|*.ics|すべてのファイル(*.*)|*.*");
    QString dir = QDir::homePath();
    QString title = QStringLiteral("予定表のファイル");
    const QString path
        = modSystem::ShowFileDlg(filedialog::OpenDialog, this, filter, dir, title, 3, 1, 1);
    // A failed dialog or a cancel adds nothing; a chosen path is passed on with forward slashes.
    if (path == filedialog::Failed || path == filedialog::Cancelled)
        return;
    addCalendar(QDir::fromNativeSeparators(path));
}

void frmCalendars::cmdAddAddress_Click()
{
    bool ok = false;
    const QString address = QInputDialog::getText(
        this, QStringLiteral("予定表"), QStringLiteral("予定表のアドレス (http、https、webcal):"),
        QLineEdit::Normal, QString(), &ok);
    // Cancelling or entering blank text adds nothing; addCalendar trims the text again before
    // checking it.
    if (ok && !address.trimmed().isEmpty())
        addCalendar(address);
}
