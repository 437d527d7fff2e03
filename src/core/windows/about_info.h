// What the about window says: the credits, the two web sites, and the launch failure report.
#pragma once

#include <QString>

namespace about {

// One web site of the about window: the link's text and the address it opens.
struct Site
{
    QString linkText; // the site's name, then its owner's name in parentheses
    QString address;
};

// Every text of the about window that names someone or somewhere, kept together here.
inline const QString ArtistCredit = QStringLiteral("ＣＧ　　　：sora-e");
inline const QString ProgrammerCredit = QStringLiteral("プログラム：sora-dev");
inline const QString LicenseCredit = QStringLiteral("ライセンス：MIT");
inline const Site ArtistSite {QStringLiteral("そらのアトリエ(sora-e)"),
                              QStringLiteral("https://sorano.example/atelier/")};
inline const Site ProgrammerSite {QStringLiteral("そらの工房(sora-dev)"),
                                  QStringLiteral("https://sorano.example/workshop/")};

// Number and description of a failure to open an address when the desktop's opener gives no
// reason of its own.
inline constexpr int OpenFailedNumber = 75;
QString openFailedDescription(const QString &address);

// The three lines shown when a site cannot be opened.
QString launchFailureMessage(int number, const QString &description);

} // namespace about
