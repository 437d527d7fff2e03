// The dialog of the user's own calendars ("予定表..."): each calendar's name, where it comes from
// and whether its days are days off; calendars added from a file or an address, or removed.
#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

class frmCalendars : public QWidget
{
public:
    explicit frmCalendars(QWidget *parent = nullptr);

    // The option's command: shows the dialog, loading it on first use.
    static frmCalendars &showForm();
    // The dialog while it is loaded, else nullptr.
    static frmCalendars *loaded();

    QTableWidget *lstCalendars = nullptr; // name, source, "休日として表示"
    QPushButton *cmdAddFile = nullptr;
    QPushButton *cmdAddAddress = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdClose = nullptr;

    // Adds the calendar at location (a file's path or an address) and stores the list; a file
    // that is not a calendar, a text that is no address, or a ninth calendar is refused with a
    // message. Returns whether it was added.
    bool addCalendar(const QString &location);
    // Removes the calendar of row and stores the list.
    void removeCalendar(int row);
    // Marks row's calendar as days off or not and stores the list.
    void setDaysOff(int row, bool off);

    void cmdAddFile_Click();
    void cmdAddAddress_Click();

private:
    // Shows the stored calendars.
    void showList();
    // Stores what the list would be with calendars in place of the stored ones; false (and
    // the reason told) when the file could not be written.
    bool store(const std::array<QString, 8> &locations, const std::array<std::uint8_t, 8> &off);
    bool filling_ = false;
};
