// Qt's own texts in the user's language: the test runs with a Japanese locale (see CMakeLists).
#include "ui/toolkit/qt_translations.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardButtonsSpeakJapanese()
    {
        // Qt reads the locale from LANG and friends itself, whether or not the C library has
        // the locale generated.
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QMessageBox before(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                           QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(before.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

        QVERIFY2(toolkit::loadQtTranslations(*qApp),
                 "no Qt translations for Japanese (package qt6-translations-l10n)");
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
