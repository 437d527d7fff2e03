// The yardstick for start-up: a plain Qt window that shows one 800 x 600 JPEG, nothing else.
#include "toolkit/first_frame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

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
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window <picture.jpg>\n");
        return 2;
    }
    PictureWindow window(QString::fromLocal8Bit(argv[1]));
    toolkit::exitAfterFirstFrameIfAsked(&window);
    window.show();
    return QApplication::exec();
}
