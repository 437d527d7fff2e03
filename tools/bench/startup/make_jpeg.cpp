// Writes an 800 x 600 JPEG with some detail, for the start-up yardstick when no artwork exists.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 800, 600);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(240, 200, 150));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 200; ++i)
        painter.fillRect((i * 37) % 800, (i * 91) % 600, 20, 20, QColor::fromHsv(i % 360, 120, 220));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "JPEG", 90) ? 0 : 1;
}
