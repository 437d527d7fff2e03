#include "ui/toolkit/controls.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

#include <cstdlib>

namespace toolkit {

Label::Label(QWidget *parent, const QString &caption)
    : UnitControl<QLabel>(caption, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Transparent: the picture behind shows between the letters.
    setAutoFillBackground(false);
    // Mouse presses go through to the window, which opens the command menu.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor Label::ForeColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setForeColor(const QColor &color)
{
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::setRightAligned(bool right)
{
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

int Label::drawnPixelSize() const
{
    QFont f = font();
    int size = f.pixelSize();
    const QString caption = text();
    const int room = contentsRect().width();
    if (!shrinkToFit_ || caption.isEmpty() || size <= 1)
        return size;
    while (size > 1 && QFontMetrics(f).horizontalAdvance(caption) > room) {
        --size;
        f.setPixelSize(size);
    }
    return size;
}

void Label::setMark(const QColor &fill)
{
    if (fill == mark_ || (!fill.isValid() && !mark_.isValid()))
        return;
    mark_ = fill;
    update();
}

QFont Label::drawnFont() const
{
    QFont f = font();
    f.setPixelSize(drawnPixelSize());
    return f;
}

QRect Label::markRect() const
{
    if (!mark_.isValid() || text().isEmpty())
        return {};
    // The caption as it is laid out, a little wider than its letters, cut to the box: the box is
    // hardly wider than two digits, so the mark fills most of it.
    const QRect caption
        = QFontMetrics(drawnFont()).boundingRect(contentsRect(), int(alignment()), text());
    return caption.adjusted(-3, 0, 3, 0) & rect();
}

void Label::setEventBar(bool shown)
{
    if (shown == eventBar_)
        return;
    eventBar_ = shown;
    update();
}

QRect Label::eventBarRect() const
{
    if (!eventBar_ || text().isEmpty())
        return {};
    // Under the digits, in the font's descent, which digits never reach: the number is left as
    // it is. Two thirds of its width, centred, and thicker as the text grows.
    const QFontMetrics fm(drawnFont());
    const QRect caption = fm.boundingRect(contentsRect(), int(alignment()), text());
    const int thickness = std::max(1, fm.height() / 10);
    const int top = std::min(caption.top() + fm.ascent() + std::max(2, fm.descent() / 2),
                             height() - thickness);
    const int width = std::max(2, caption.width() * 3 / 5);
    return QRect(caption.center().x() - width / 2 + 1, top, width, thickness) & rect();
}

void Label::paintEvent(QPaintEvent *event)
{
    if (const QRect r = markRect(); !r.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A fill that sets the number apart from the picture, and a thin ring in the number's
        // own colour that shows where the fill is close to the picture's colours.
        QColor ring = palette().color(QPalette::WindowText);
        ring.setAlpha(200);
        painter.setPen(QPen(ring, 1.0));
        painter.setBrush(mark_);
        const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = std::min(box.width(), box.height()) / 3.0;
        painter.drawRoundedRect(box, radius, radius);
    }
    const int size = drawnPixelSize();
    if (size == font().pixelSize()) {
        QLabel::paintEvent(event);
    } else {
        QFont f = font();
        f.setPixelSize(size);
        QPainter painter(this);
        painter.setFont(f);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), int(alignment()), text());
    }
    if (const QRect bar = eventBarRect(); !bar.isEmpty())
        QPainter(this).fillRect(bar, palette().color(QPalette::WindowText));
}

// The edit field of a ComboBox. Qt picks the matching list entry and reports it as activated
// when typing ends (Return or leaving the field); that is not a choice from the list, so the
// combo is told to let it pass without a click.
class SelectorEdit : public QLineEdit
{
public:
    explicit SelectorEdit(ComboBox *combo)
        : QLineEdit(combo)
        , combo_(combo)
    { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool finishes = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QScopedValueRollback guard(combo_->finishingEdit_,
                                         finishes || combo_->finishingEdit_);
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        const QScopedValueRollback guard(combo_->finishingEdit_, true);
        QLineEdit::focusOutEvent(event);
    }

private:
    ComboBox *combo_;
};

ComboBox::ComboBox(QWidget *parent)
    : UnitControl<QComboBox>(parent)
{
    // Editable through our own edit field (setLineEdit makes the box editable).
    setLineEdit(new SelectorEdit(this));
    // Typed text is only text: Qt's inline completion would turn "200" into "2001" on Tab.
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, [this] {
        if (!finishingEdit_ && click_)
            click_();
    });
    // Typed text is only text: it must never become a list entry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    // With a minimum length Qt's minimum size hint no longer measures the text of every entry;
    // its height is the size hint's, and the height is all the box takes from either.
    setMinimumContentsLength(1);
}

void ComboBox::setText(const QString &text)
{
    // The list's current entry follows the text, so the open list shows it; no click arises,
    // since only activated() is one.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void ComboBox::showPopup()
{
    // Text typed since: the open list still shows the entry the box's text names.
    const int entry = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 && entry != currentIndex()) {
        const QString text = currentText();
        setCurrentIndex(entry);
        setEditText(text);
    }
    QComboBox::showPopup();
    // No entry has the text: none is shown as chosen (the view would keep its first row).
    if (entry < 0)
        view()->setCurrentIndex(QModelIndex());
}

void ComboBox::setForeColor(const QColor &color)
{
    if (palette().color(QPalette::Text) == color && palette().color(QPalette::ButtonText) == color)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    setPalette(p);
}

PictureBox::PictureBox(QWidget *parent)
    : UnitControl<QWidget>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (picture_.isNull()) {
        // Until a picture is set: a calm sky-blue fill, never garbage.
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(0x9c, 0xc9, 0xe8));
        sky.setColorAt(1, QColor(0xe9, 0xf3, 0xfa));
        painter.fillRect(rect(), sky);
        return;
    }
    // A picture made for this size is drawn pixel for pixel: the box comes out a pixel or two
    // wider than its picture only because window units are rounded to pixels (1024 units are
    // 1026 pixels), and resampling the whole picture for that costs most of a month pick and
    // softens every pixel of the wallpaper.
    const QSize off = size() - picture_.size();
    if (std::abs(off.width()) <= 2 && std::abs(off.height()) <= 2) {
        painter.drawImage(QPoint(0, 0), picture_);
        // The sliver past the picture, if any, in the colour of its last pixel.
        const QColor edge = picture_.pixelColor(picture_.width() - 1, picture_.height() - 1);
        if (off.width() > 0)
            painter.fillRect(QRect(picture_.width(), 0, off.width(), height()), edge);
        if (off.height() > 0)
            painter.fillRect(QRect(0, picture_.height(), width(), off.height()), edge);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

} // namespace toolkit
