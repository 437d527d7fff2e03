#include "toolkit/controls.h"

#include <QLineEdit>
#include <QPainter>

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
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::setRightAligned(bool right)
{
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

ComboBox::ComboBox(QWidget *parent)
    : UnitControl<QComboBox>(parent)
{
    setEditable(true);
    // Typed text is only text: it must never become a list entry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
}

void ComboBox::setForeColor(const QColor &color)
{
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

} // namespace toolkit
