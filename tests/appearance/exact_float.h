// Exact comparison of single-precision property values.
#pragma once

#include <QString>
#include <QTest>

// The property must hold exactly the float nearest the expected decimal, which is what a sum or
// product formed in double and rounded once gives (forming it in float can miss by an ulp).
#define COMPARE_EXACT(actual, expected)                                                            \
    QVERIFY2(float(actual) == float(expected),                                                     \
             qPrintable(QStringLiteral("%1 is %2, expected %3")                                    \
                            .arg(QStringLiteral(#actual))                                          \
                            .arg(double(actual), 0, 'g', 9)                                        \
                            .arg(double(float(expected)), 0, 'g', 9)))
