// SPDX-License-Identifier: GPL-3.0-or-later
// The manual address dialog and Auto Config never offer this computer's own
// resolver (a loopback address) as a camera's name server; screenshots of
// the dialog in the four languages looked at most.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "model/Addresses.h"
#include "platform/BroadcastTarget.h"
#include "support/FakeUserDialogs.h"
#include "ui/wizard/TfrmManualSetIP.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace advtest;

namespace {

// A computer whose resolver is systemd-resolved's stub, or a local one.
AdapterRecord stubResolver(const char *dns1, const char *dns2 = "")
{
    return AdapterRecord{QStringLiteral("eth0"), QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.20"),
                         QStringLiteral("255.255.255.0"), QLatin1String(dns1), QLatin1String(dns2)};
}

bool loopback(const QString &address)
{
    const auto b = IPToBytes(address);
    return b && (*b)[0] == 127;
}

} // namespace

class TestManualDns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initTestSettings();
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }
    void cleanup() { lang::setCurrentCode(QStringLiteral("ENU")); }

    void manualDialogSuggestsNoLoopback_data()
    {
        QTest::addColumn<QString>("dns1");
        QTest::newRow("resolved stub") << "127.0.0.53";
        QTest::newRow("local resolver") << "127.0.0.1";
    }

    void manualDialogSuggestsNoLoopback()
    {
        // What stands in depends on this machine's resolver files: the
        // servers behind the stub, else the gateway; never the stub.
        QFETCH(QString, dns1);
        TDevInfo cam = camera(FamilyDask, QStringLiteral("001122334455"), QStringLiteral("Door"),
                              QStringLiteral("192.168.1.77"));
        TfrmManualSetIP dialog(cam, stubResolver(qPrintable(dns1)));
        const QString offered = dialog.findChild<QLineEdit *>(QStringLiteral("edt8"))->text();
        QVERIFY2(!offered.isEmpty() && !loopback(offered) && isDottedIPv4(offered), qPrintable(offered));
        dialog.btn4Click();
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtdnsserver"))->text(), offered);
    }

    void autoConfigSendsNoLoopback()
    {
        auto w = std::make_unique<TfrmDevFinder>(QList<AdapterRecord>{stubResolver("127.0.0.53", "127.0.0.1")},
                                                 nullptr);
        w->Timer1()->stop();
        w->show();
        TDevInfo cam = camera(FamilyDaskir, QStringLiteral("00:3E:0B:12:34:01"), QStringLiteral("Hall"),
                              QStringLiteral("192.168.1.31"));
        selectSourceRow(*w, addRow(*w, cam));
        QVERIFY(child<QRadioButton>(*w, "rbfix")->isChecked());
        FakeUserDialogs dialogs;
        // Auto Config fills the fields after "Yes"; the login that follows is
        // cancelled, so nothing is sent.
        dialogs.answerYes = true;
        w->btnFillClick();
        for (const char *name : {"edtmaindnsserver", "edtseconddnsserver"}) {
            const QString dns = child<QLineEdit>(*w, name)->text();
            QVERIFY2(!loopback(dns) && isDottedIPv4(dns), qPrintable(QLatin1String(name) + QLatin1Char(' ') + dns));
        }
        // The second stands in with the gateway.
        QCOMPARE(child<QLineEdit>(*w, "edtseconddnsserver")->text(), QStringLiteral("192.168.1.1"));
        QVERIFY(!w->applyRunning());
    }

    void screenshots()
    {
        QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
        for (const char *code : {"ENU", "KOREA", "Rus", "portu"}) {
            lang::setCurrentCode(QLatin1String(code));
            TfrmManualSetIP dialog(camera(FamilyDask, QStringLiteral("001122334455"), QStringLiteral("Door"),
                                          QStringLiteral("192.168.1.77")),
                                   stubResolver("127.0.0.53"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.grab().save(screenshotPath(QStringLiteral("manual-ip-%1.png").arg(QLatin1String(code)))));
        }
    }
};

QTEST_MAIN(TestManualDns)
#include "tst_manual_dns.moc"
