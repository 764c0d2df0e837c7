// SPDX-License-Identifier: GPL-3.0-or-later
// The four Wi-Fi dialogs refuse a network name or key a camera cannot take,
// naming the field by its caption, before anything is sent: the dialog
// stays open with what was typed, and the simulated camera logs no write.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "support/WifiDialogFixture.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace advtest;
using namespace wifitest;

namespace {

// One access point, "Office" with WPA2 and AES, is enough: each row picks it and then types its
// own name and key over it.
const char kWifiSettings[] = R"({"wifi":{"ssid":"Old Net","security":"wpa2","cipher":"aes","key":"old-key-1",
        "enabled":true,"access_points":[{"ssid":"Office","security":"wpa2","cipher":"aes","signal":82,"channel":6}]}})";

SimCameraConfig simCamera(int family, quint16 port)
{
    // Built with 1 as the fixture's third argument, where the dialog tests pass 0.
    return wifitest::simCamera(family, port, 1, kWifiSettings);
}

struct Controls {
    const char *ssid, *key, *set;
};

Controls controlsOf(int family)
{
    switch (family) {
    case FamilyDask:
    // Dask and Vornap share their control names, so they share a branch.
    case FamilyVornap: return {"edtSSID", "edtSPWD", "btnset"};
    case FamilyVornir: return {"edtssid", "edtpwd1", "btn1"};
    case FamilyDaskom: return {"edtssid", "edtkey", "btnset"};
    default: return {"edtssid", "edtpwd", "btnsave"};
    }
}

} // namespace

class TestWifiRefusals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
    }
    void cleanup() { lang::setCurrentCode(QStringLiteral("ENU")); }

    void refused_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        // Eleven copies of one Hangul syllable; each takes three bytes in UTF-8, so the name is 33
        // bytes, one more than fits.
        const QString hangul11(11, QChar(0xD55C));
        const QList<std::pair<int, const char *>> families = {{FamilyDask, "dask"},     {FamilyVornap, "vornap"},
                                                              {FamilyVornir, "vornir"}, {FamilyDaskom, "daskom"},
                                                              {FamilyVornut, "vornut"}};
        for (const auto &[family, tag] : families) {
            // The key field's caption differs by family, and the message names the field by it;
            // Dask and Vornap use "Share Password".
            const QString keyCaption = family == FamilyDaskom ? QStringLiteral("WPAPSK Key")
                : family == FamilyVornir                      ? QStringLiteral("Key")
                : family == FamilyVornut                      ? QStringLiteral("Password")
                                                              : QStringLiteral("Share Password");
            QTest::newRow(qPrintable(QStringLiteral("%1: SSID of 33 bytes").arg(QLatin1String(tag))))
                << family << hangul11 << QStringLiteral("good-key-123") << QStringLiteral("ENU")
                << QStringLiteral("SSID: It is 33 bytes long; at most 32 bytes fit. Nothing was sent.");
            // "short" has 5 characters, under the 8 a WPA key needs.
            QTest::newRow(qPrintable(QStringLiteral("%1: WPA key of 5").arg(QLatin1String(tag))))
                << family << QStringLiteral("Office") << QStringLiteral("short") << QStringLiteral("ENU")
                << keyCaption + QStringLiteral(": A WPA key takes 8 to 63 printable ASCII characters, or 64 hex digits. "
                                               "Nothing was sent.");
        }
        // One row in Korean checks that the refusal follows the current language; the SSID holds a
        // line break.
        QTest::newRow("dask: SSID with a line end, in Korean")
            << int(FamilyDask) << QStringLiteral("Lab\nNet") << QStringLiteral("good-key-123") << QStringLiteral("KOREA")
            << QStringLiteral("SSID: 줄바꿈, 탭 또는 기타 제어 문자가 있습니다. 아무것도 보내지 않았습니다.");
    }

    void refused()
    {
        QFETCH(int, family);
        QFETCH(QString, ssid);
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, message);
        lang::setCurrentCode(language);
        FakeUserDialogs dialogs;
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        // Ports from 18560 up, apart from those of the dialog tests.
        const quint16 port = quint16(18560 + family);
        host.add(simCamera(family, port));
        std::unique_ptr<QDialog> d(openDialog(family, port));
        QSignalSpy loaded(d.get(), SIGNAL(loaded()));
        d->show();
        QVERIFY(loaded.wait(15000));
        // Vornut writes only after a scan; pick the network, WPA2.
        QSignalSpy scanned(d.get(), SIGNAL(scanned()));
        QTest::mouseClick(named<QPushButton>(d.get(), "btnsearch"), Qt::LeftButton);
        QVERIFY(scanned.wait(15000));
        const char *listName = family == FamilyVornir || family == FamilyVornut ? "lstwifi" : "lstWifi";
        auto *list = named<QListWidget>(d.get(), listName);
        list->setCurrentRow(0);
        // Emitted by hand, since setCurrentRow() does not send itemClicked; the fields it fills
        // are then overwritten below.
        emit list->itemClicked(list->item(0));
        const Controls c = controlsOf(family);
        named<QLineEdit>(d.get(), c.ssid)->setText(ssid);
        named<QLineEdit>(d.get(), c.key)->setText(key);
        // Only log lines after this point count, so lines from loading and scanning are left out.
        const qsizetype before = log.size();
        QTest::mouseClick(named<QPushButton>(d.get(), c.set), Qt::LeftButton);
        // The message is checked right after the click, without waiting, so the refusal must come
        // before anything is sent.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, message);
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Warning);
        // Still open, with what was typed; nothing reached the camera.
        QVERIFY(d->isVisible());
        QCOMPARE(named<QLineEdit>(d.get(), c.ssid)->text(), ssid);
        // Gives any request that had been sent 200 ms to reach the host's log before the log is
        // checked for new lines.
        QTest::qWait(200);
        QCOMPARE(log.mid(before), QStringList());
    }
};

QTEST_MAIN(TestWifiRefusals)
#include "tst_wifi_refusals.moc"
