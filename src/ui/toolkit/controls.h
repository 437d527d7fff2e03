// Calendar controls that keep their geometry in window units and their font size in points.
#pragma once

#include "core/toolkit/units.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace toolkit {

// Left, Top, Width, Height in window units and FontSize in points, kept as the single-precision
// values that were assigned; the widget shows them rounded to pixels.
template<class Base> class UnitControl : public Base
{
public:
    using Base::Base;

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    float FontSize() const { return fontSize_; }
    bool FontBold() const { return Base::font().bold(); }
    // The Visible property: false while hidden, whether or not the window is on screen.
    bool Visible() const { return !Base::isHidden(); }

    void setLeft(float v) { left_ = v, relayout(); }
    void setTop(float v) { top_ = v, relayout(); }
    void setWidth(float v) { width_ = v, relayout(); }
    void setHeight(float v) { height_ = v, relayout(); }
    void setUnitGeometry(float left, float top, float width, float height)
    {
        left_ = left, top_ = top, width_ = width, height_ = height;
        relayout();
    }
    // The design-time FontSize: the font keeps the size the window gives its controls, which
    // is this size at 96 dpi unless the window starts at its stored size's font.
    void setDesignFontSize(float points)
    {
        fontSize_ = points;
        relayout();
    }
    // The font setters leave a font that would not change alone: a refresh assigns the same
    // values again and again, and each setFont costs a font resolution and a repaint.
    void setFontSize(float points)
    {
        fontSize_ = points;
        const int pixels = std::max(1, units::pointsToPixels(points));
        if (Base::font().pixelSize() != pixels) {
            QFont f = Base::font();
            f.setPixelSize(pixels);
            Base::setFont(f);
        }
        relayout();
    }
    void setFontBold(bool bold)
    {
        if (Base::font().bold() == bold)
            return;
        QFont f = Base::font();
        f.setBold(bold);
        Base::setFont(f);
    }
    void setFontName(const QString &family)
    {
        if (Base::font().families() != QStringList {family}) {
            QFont f = Base::font();
            f.setFamilies({family});
            Base::setFont(f);
        }
        relayout();
    }
    void setVisible(bool visible) override { Base::setVisible(visible); }

protected:
    // Pixel height when the control decides it itself (a drop-down list follows its font).
    virtual int naturalHeight() const { return units::unitsToPixelsY(height_); }

    void relayout()
    {
        Base::setGeometry(units::unitsToPixelsX(left_), units::unitsToPixelsY(top_),
                          units::unitsToPixelsX(width_), naturalHeight());
    }

private:
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    float fontSize_ = 9;
};

// A label with a transparent background, text at the top, clipped to its box.
class Label : public UnitControl<QLabel>
{
public:
    explicit Label(QWidget *parent, const QString &caption = QString());

    QString Caption() const { return text(); }
    void setCaption(const QString &caption)
    {
        if (caption != text())
            setText(caption);
    }
    QColor ForeColor() const;
    void setForeColor(const QColor &color);
    // Left or right alignment of the caption inside the box.
    void setRightAligned(bool right);
    // A caption wider than its box is drawn in a smaller font until it fits, instead of being
    // cut off; the box and FontSize stay as assigned.
    void setShrinkToFit(bool shrink) { shrinkToFit_ = shrink, update(); }
    // The pixel size the caption is drawn at.
    int drawnPixelSize() const;
    // A mark behind the caption, inside the box: a rounded fill of colour fill with a thin ring
    // in the caption's colour; an invalid colour is none. The box, the caption and its colour
    // stay as they are.
    void setMark(const QColor &fill);
    QColor Mark() const { return mark_; }
    // Where the mark is drawn, in the label's own pixels; empty without a mark or caption.
    QRect markRect() const;
    // A short bar under the caption in the caption's own colour (a day with events); the
    // caption's pixels stay exactly as they are.
    void setEventBar(bool shown);
    bool EventBar() const { return eventBar_; }
    // Where the bar is drawn, in the label's own pixels; empty without a bar or caption.
    QRect eventBarRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont drawnFont() const;

    bool shrinkToFit_ = false;
    QColor mark_;
    bool eventBar_ = false;
};

// An editable drop-down list. Only choosing an entry from the list (with the mouse or the
// arrow keys) is a click; typed text stays text, even when it matches an entry.
class ComboBox : public UnitControl<QComboBox>
{
public:
    explicit ComboBox(QWidget *parent);

    // Called on every click, with nothing else going on in the control.
    void setClickHandler(std::function<void()> handler) { click_ = std::move(handler); }

    QString Text() const { return currentText(); }
    // Sets the edit text without raising a click; the list's current entry is the one with
    // that text, or none.
    void setText(const QString &text);
    void setForeColor(const QColor &color);
    void showPopup() override;

protected:
    int naturalHeight() const override { return minimumSizeHint().height(); }

private:
    std::function<void()> click_;
    bool finishingEdit_ = false;
    friend class SelectorEdit;
};

// A picture stretched to the control's size; with no picture it paints the placeholder colour.
class PictureBox : public UnitControl<QWidget>
{
public:
    explicit PictureBox(QWidget *parent);

    const QImage &Picture() const { return picture_; }
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};

} // namespace toolkit
