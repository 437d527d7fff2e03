// Menu items whose check marks show only what the program sets.
#pragma once

#include <QAction>
#include <QString>

namespace toolkit {

// A thin handle on a QAction: caption and check mark as the program's menus use them.
// A click never changes the mark by itself; the item's handler decides.
class MenuItem
{
public:
    MenuItem() = default;
    explicit MenuItem(QAction *action)
        : action_(action)
    { }

    QAction *action() const { return action_; }
    QString Caption() const { return action_->text(); }
    bool Checked() const { return action_->isChecked(); }
    // Only a checked item is checkable, so unchecked items show no empty box in any style.
    void setChecked(bool checked)
    {
        action_->setCheckable(checked);
        action_->setChecked(checked);
    }

private:
    QAction *action_ = nullptr;
};

// Connects item's click to handler(index), after undoing the toggle Qt applies to a checked item.
template<class Handler>
void onMenuClick(QObject *context, const MenuItem &item, int index, Handler handler)
{
    QAction *a = item.action();
    QObject::connect(a, &QAction::triggered, context, [a, index, handler](bool checked) {
        if (a->isCheckable())
            a->setChecked(!checked);
        handler(index);
    });
}

} // namespace toolkit
