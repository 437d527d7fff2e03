// The yardsticks for start-up: a plain Qt window that shows one 800 x 600 JPEG, nothing else;
// with --text, the same window with one line of Japanese text over the picture, in the
// calendar's Japanese face (fonts set up, as any window with text must).
#include "ui/toolkit/first_frame.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class PictureWindow : public QWidget
{
public:
    explicit PictureWindow(const QString &path)
        : picture_(path)
    {
        setWindowFlag(Qt::FramelessWindowHint);
        resize(800, 600);
        move(0, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), picture_);
    }

private:
    QImage picture_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    if (argc < 2 + (text ? 1 : 0)) {
        std::fprintf(stderr, "usage: bare_window [--text] <picture.jpg>\n");
        return 2;
    }
    PictureWindow window(QString::fromLocal8Bit(argv[text ? 2 : 1]));
    if (text) {
        auto *label = new QLabel(QStringLiteral("2026 年 12 月"), &window);
        QFont f = label->font();
        f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        f.setPixelSize(15);
        label->setFont(f);
        label->move(600, 350);
    }
    toolkit::exitAfterFirstFrameIfAsked(&window);
    window.show();
    return QApplication::exec();
}
