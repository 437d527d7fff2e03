// Qt's own texts in Japanese whatever the locale: the test runs under a Japanese locale and under
// C (see CMakeLists).
#include "ui/toolkit/qt_translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardButtonsSpeakJapanese()
    {
        QMessageBox before(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                           QMessageBox::Yes | QMessageBox::No);
        // Before loading, Qt's button reads in English, so the later checks show that the load
        // changed it.
        QCOMPARE(before.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

        // A false result means Japanese Qt catalogues were not found, and the message names the
        // package that ships them.
        QVERIFY2(toolkit::loadQtTranslations(*qApp),
                 "no Qt translations for Japanese (package qt6-translations-l10n)");
        // A new box is built after the load, and its buttons must carry the Japanese texts.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
