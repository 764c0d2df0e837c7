// The advanced window's Tools page against simulated cameras and a
// simulated DDNS service on loopback: every control reaches the camera,
// the window stays responsive while it waits, and every outcome is told.
#include "camera/BurnInTest.h"
#include "i18n/Language.h"
#include "i18n/ToolsTexts.h"
#include "i18n/WaitTexts.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "sim/DdnsServiceSim.h"
#include "sim/SimExtrasPages.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "tst_advanced_fixture.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/CameraWait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace advtest;

namespace {

// Fixed loopback ports for the two simulated cameras; init adds the Vornir camera first and the
// Daskir camera second, so simPages(0) and simPages(1) follow this order.
constexpr quint16 kVornirPort = 18181;
constexpr quint16 kDaskirPort = 18182;

SimCameraConfig simCamera(qint32 family, const QString &mac, quint16 port)
{
    SimCameraConfig c;
    c.family = family;
    c.loopback = true;
    c.info = camera(family, mac, QStringLiteral("cam"), QStringLiteral("127.0.0.1"));
    c.info.Port = port;
    c.info.szVersion = QStringLiteral("V5.2.1.18");
    c.info.szDDnsServer = QStringLiteral("ddns.example.net");
    c.info.szDDnsUser = QStringLiteral("door01");
    c.info.szDDnsPwd = QStringLiteral("door-secret");
    c.user = QStringLiteral("admin");
    c.password = QStringLiteral("pw");
    return c;
}

// The answer queued for the fake login prompt before each action that logs in; a queued
// admin/wrong answer is what makes a call fail in the tests below.
const LoginAnswer kLogin{QStringLiteral("admin"), QStringLiteral("pw")};

// A camera of the family at 127.0.0.1:port, for a listener of the test.
TDevInfo camera_(qint32 family, const QString &mac, quint16 port)
{
    TDevInfo i = camera(family, mac, QStringLiteral("quiet"), QStringLiteral("127.0.0.1"));
    // The port points the row at a listener the test opens itself, such as the silent QTcpServer
    // in silentCameraWaitEndsAndCancels.
    i.Port = port;
    return i;
}

} // namespace

class TstCameraTools : public QObject {
    Q_OBJECT
    std::unique_ptr<SimHost> m_host;
    // Lines logged by the simulators and the DDNS service; cleanup prints them only when the test
    // failed.
    QStringList m_log;
    // The advanced window, built anew by init for every test and destroyed first in cleanup.
    std::unique_ptr<TfrmDevFinder> m_w;
    // Created in init and deleted in cleanup only after the window is reset; each test reads
    // prompts and messages from it.
    FakeUserDialogs *m_dialogs = nullptr;
    // Source rows of the Vornir, Daskir and Daskom cameras, filled by init; -1 until then.
    int m_vornirRow = -1, m_daskirRow = -1, m_daskomRow = -1;

    // Looked up by object name on every call, so it always refers to the page of the current
    // window.
    CameraToolsPage *page() { return child<CameraToolsPage>(*m_w, "ToolsTabSheet"); }
    SimExtrasPages *simPages(int i) { return m_host->cameras().at(i)->findChild<SimExtrasPages *>(); }
    // A real mouse event rather than click(), so a disabled button ignores it just as it would for
    // a user.
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(*m_w, name), Qt::LeftButton); }
    // The QTRY macro runs the event loop while it polls, so the camera's replies can arrive; it
    // fails the test if the page still counts running exchanges after 30 seconds.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(page()->busyCount(), 0, 30000); }
    // The last message without the line that names the camera it is about.
    QString told() const
    {
        const QString t = m_dialogs->messages.last().text;
        const qsizetype cut = t.indexOf(QStringLiteral("\n\n"));
        return cut >= 0 ? t.mid(cut + 2) : t;
    }
    // Selects a row and lets the window and the page follow it.
    void select(int row)
    {
        selectSourceRow(*m_w, row);
        QApplication::processEvents();
    }

private slots:
    // Runs once for the whole program: test settings, the camera charset, broadcasts aimed at the
    // loopback network, and a 5-second HTTP timeout per camera request.
    void initTestCase()
    {
        initTestSettings();
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget target;
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(target);
        settings::CameraHttpTimeoutMs.set(5000);
    }

    void init()
    {
        // Every test starts in English, since most expected texts below are English.
        lang::setCurrentCode(QLatin1String(lang::ENU));
        m_log.clear();
        // The simulators report into m_log through this callback.
        m_host = std::make_unique<SimHost>([this](const QString &l) { m_log.append(l); });
        m_host->add(simCamera(FamilyVornir, QStringLiteral("00:4E:56:20:00:01"), kVornirPort));
        m_host->add(simCamera(FamilyDaskir, QStringLiteral("00:5A:00:00:00:01"), kDaskirPort));
        m_dialogs = new FakeUserDialogs;
        m_w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        m_w->Timer1()->stop(); // rows are put in by hand
        m_w->resize(900, 560);
        m_w->show();
        m_vornirRow = addRow(*m_w, m_host->cameras().at(0)->config().info);
        m_daskirRow = addRow(*m_w, m_host->cameras().at(1)->config().info);
        // No simulator listens on the Daskom row's port 18199; the row serves only the checks of
        // which controls the family allows.
        TDevInfo daskom = camera(FamilyDaskom, QStringLiteral("00:2B:3C:4D:5E:01"), QStringLiteral("d"),
                                 QStringLiteral("127.0.0.1"));
        daskom.Port = 18199;
        m_daskomRow = addRow(*m_w, daskom);
    }

    // Teardown order: the window first, then the fake dialogs, then the simulators. The
    // application proxy set by outerAccessCheck is cleared so no later test goes through it.
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qInfo().noquote() << m_log.join(u'\n');
        m_w.reset();
        delete m_dialogs;
        m_host.reset();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void familyGatesControls()
    {
        // On the Daskom row the three Vornir-only buttons are disabled, each with a tooltip that
        // says why; Play stays enabled while GetParamBtn is disabled.
        select(m_daskomRow);
        for (const char *name : {"GetModelBtn", "SetModelBtn", "InfraRedBtn"}) {
            QVERIFY(!child<QPushButton>(*m_w, name)->isEnabled());
            QCOMPARE(child<QPushButton>(*m_w, name)->toolTip(), QStringLiteral("Only Vornir cameras take this command."));
        }
        QVERIFY(child<QPushButton>(*m_w, "Playbtn")->isEnabled());
        QVERIFY(!child<QPushButton>(*m_w, "GetParamBtn")->isEnabled());
        select(m_vornirRow);
        for (const char *name : {"GetModelBtn", "SetModelBtn", "InfraRedBtn", "GetParamBtn", "SetUiDBtn"})
            QVERIFY2(child<QPushButton>(*m_w, name)->isEnabled(), name);
        // Shown in this window, although the original layout hides them.
        QVERIFY(!child<QPushButton>(*m_w, "SetUiDBtn")->isHidden());
        QVERIFY(!child<QPushButton>(*m_w, "btncheckout")->isHidden());
    }

    void getInformationAndUid()
    {
        select(m_vornirRow);
        // Each action that logs in takes one queued answer, and the fake dialogs record each
        // prompt they show, so the prompt count tells whether a login was asked.
        m_dialogs->logins.push_back(kLogin);
        click("GetParamBtn");
        QVERIFY(!child<QPushButton>(*m_w, "GetParamBtn")->isEnabled()); // busy while it waits
        waitIdle();
        QCOMPARE(child<QLineEdit>(*m_w, "UIDEdit")->text(), QStringLiteral("SIM004E56200001ABCDE"));
        // The label counts the characters of the UID shown: 20 for the UID just read.
        QCOMPARE(child<QLabel>(*m_w, "LbUIDLen")->text(), QStringLiteral("20"));
        QVERIFY(!child<QLabel>(*m_w, "LbUIDLen")->isHidden()); // hidden only until there is a count
        QCOMPARE(child<QLineEdit>(*m_w, "temperaEdt")->text(), QStringLiteral("23.5"));
        // The UID read from the camera is also written into the selected row's record.
        QCOMPARE(m_w->selectedRecord()->Uid, QStringLiteral("SIM004E56200001ABCDE"));

        // A UID of 19 characters is refused before any prompt.
        child<QLineEdit>(*m_w, "UIDEdit")->setText(QString(19, u'A'));
        // The prompt count before the refused attempts; if it stays the same, no login was asked.
        const int prompts = m_dialogs->prompts.size();
        click("SetUiDBtn");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        // Nineteen characters fall short of the fixed length of 20, and the check comes before any
        // camera call.
        QCOMPARE(told(), QStringLiteral("Please Enter 20 length chars"));
        QCOMPARE(m_dialogs->messages.last().caption, QStringLiteral("Notify"));

        // Twenty characters, but one of them a blank: refused, naming the
        // rule, before any prompt.
        child<QLineEdit>(*m_w, "UIDEdit")->setText(QStringLiteral("NEWUID0123 456789ABC"));
        click("SetUiDBtn");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        QVERIFY2(m_dialogs->messages.last().text.startsWith(QStringLiteral("UID: A UID is exactly 20 letters")),
                 qPrintable(m_dialogs->messages.last().text));

        // No P2P servers set: nothing made up goes into the camera.
        settings::P2pServers.set({});
        // Blanks around the 20 characters are trimmed, as the later set shows by storing the text
        // without them; here the empty server list alone refuses it.
        child<QLineEdit>(*m_w, "UIDEdit")->setText(QStringLiteral(" NEWUID0123456789ABCD "));
        click("SetUiDBtn");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        QVERIFY2(m_dialogs->messages.last().text.contains(QStringLiteral("P2pServers")),
                 qPrintable(m_dialogs->messages.last().text));
        // The refused set left the camera with the UID read earlier.
        QCOMPARE(simPages(0)->p2pUid, QStringLiteral("SIM004E56200001ABCDE"));

        // Two addresses and two host names; the camera must receive this list unchanged and in
        // this order.
        const QStringList servers{QStringLiteral("10.1.2.3"), QStringLiteral("10.1.2.4"), QStringLiteral("p2p-a.test"),
                                  QStringLiteral("p2p-b.test")};
        settings::P2pServers.set(servers);
        m_dialogs->logins.push_back(kLogin);
        click("SetUiDBtn");
        waitIdle();
        // The success text starts with a blank as the page words it; told() keeps it.
        QCOMPARE(told(), QStringLiteral(" Set OK"));
        // An outcome names the camera it went to.
        QVERIFY2(m_dialogs->messages.last().text.startsWith(m_w->selectedRecord()->szName + QStringLiteral(" (") +
                                                            m_w->selectedRecord()->szIP + QStringLiteral(")\n\n")),
                 qPrintable(m_dialogs->messages.last().text));
        QCOMPARE(simPages(0)->p2pUid, QStringLiteral("NEWUID0123456789ABCD"));
        QCOMPARE(simPages(0)->p2pServers, servers);

        // A wrong password makes the same set fail, and the failure is told as an error.
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("wrong")});
        click("SetUiDBtn");
        waitIdle();
        QVERIFY(told().startsWith(QStringLiteral(" Set error")));
    }

    void modelInfraredAudio()
    {
        select(m_vornirRow);
        child<QLineEdit>(*m_w, "ModelEdt")->setText(QStringLiteral("VR-3120W"));
        m_dialogs->logins.push_back(kLogin);
        click("SetModelBtn");
        waitIdle();
        QCOMPARE(told(), QStringLiteral("Model number set."));
        // Cleared, so the value read back can only have come from the camera.
        child<QLineEdit>(*m_w, "ModelEdt")->clear();
        m_dialogs->logins.push_back(kLogin);
        click("GetModelBtn");
        waitIdle();
        QCOMPARE(child<QLineEdit>(*m_w, "ModelEdt")->text(), QStringLiteral("VR-3120W"));

        // No infrared entry chosen: nothing happens.
        const int prompts = m_dialogs->prompts.size();
        click("InfraRedBtn");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        // Index 2 of the infrared box, which the camera records as "close" once the command goes
        // through.
        child<QComboBox>(*m_w, "RedCBox")->setCurrentIndex(2);
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("wrong")});
        click("InfraRedBtn");
        waitIdle();
        QVERIFY2(told().startsWith(QStringLiteral("The camera did not accept the command")),
                 qPrintable(told()));
        // The refused command did not change the camera's mode; it is still "auto".
        QCOMPARE(simPages(0)->infrared, QStringLiteral("auto"));
        m_dialogs->logins.push_back(kLogin);
        click("InfraRedBtn");
        waitIdle();
        QCOMPARE(simPages(0)->infrared, QStringLiteral("close"));

        // Index 2 of the play box reaches the camera as "1/2"; QTRY_COMPARE gives the camera's
        // record time to update after the page is idle.
        child<QComboBox>(*m_w, "PlayCombox")->setCurrentIndex(2);
        m_dialogs->logins.push_back(kLogin);
        click("Playbtn");
        waitIdle();
        QTRY_COMPARE(simPages(0)->playMode, QStringLiteral("1/2"));
    }

    void burnInTest()
    {
        select(m_vornirRow);
        // A 100 ms interval lets at least two PTZ commands reach the camera well within the
        // 20-second wait below.
        page()->burnInTest()->setIntervalMs(100);
        m_dialogs->logins.push_back(kLogin);
        click("ptzBtn");
        QCOMPARE(m_dialogs->prompts.last().password, QString()); // the burn-in prompt starts empty
        // While the burn-in runs, the same button reads Stop, and a second click stops it.
        QCOMPARE(child<QPushButton>(*m_w, "ptzBtn")->text(), QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(simPages(0)->ptzLog.size() >= 2, 20000);
        QVERIFY(child<QLabel>(*m_w, "lblPtzLast")->text().startsWith(QStringLiteral("Last sent: ")));
        click("ptzBtn");
        QCOMPARE(child<QPushButton>(*m_w, "ptzBtn")->text(), QStringLiteral("Start"));
    }

    void firmwareUpgrade()
    {
        select(m_daskirRow);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fw.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A 2 MiB file of one repeated byte; the camera must then count more than 2 MiB received
        // for the upload.
        f.write(QByteArray(2 * 1024 * 1024, 'z'));
        f.close();
        child<QLineEdit>(*m_w, "edtSFireware")->setText(path);
        m_dialogs->logins.push_back(kLogin);
        click("btnUpgrade");
        waitIdle();
        QVERIFY2(told().startsWith(QStringLiteral("The camera accepted the firmware")),
                 qPrintable(told()));
        // After a finished upload the bar stands at 1000.
        QCOMPARE(child<QProgressBar>(*m_w, "ProBarUpgrade")->value(), 1000);
        QVERIFY(simPages(1)->lastUploadBytes > 2 * 1024 * 1024);
        // The outcome under the bar is told again in a newly chosen language.
        lang::setCurrentCode(QLatin1String(lang::KOREA));
        m_w->TransFerLan(QLatin1String(lang::KOREA));
        // The state label is rebuilt from the Korean texts, with the camera's HTTP status line as
        // its argument.
        QCOMPARE(child<QLabel>(*m_w, "lblUpgradeState")->text(),
                 toolsTextsFor(QLatin1String(lang::KOREA)).upgradeDone.arg(QStringLiteral("HTTP/1.1 200 OK")));
        // Back to English so that later checks and tests compare against English texts.
        lang::setCurrentCode(QLatin1String(lang::ENU));
        m_w->TransFerLan(QLatin1String(lang::ENU));

        // A path in the temporary directory that was never written; the upload is refused before
        // any login prompt.
        child<QLineEdit>(*m_w, "edtSFireware")->setText(dir.filePath(QStringLiteral("missing.bin")));
        const int prompts = m_dialogs->prompts.size();
        click("btnUpgrade");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        QVERIFY(told().startsWith(QStringLiteral("There is no firmware file")));
    }

    void outerAccessCheck()
    {
        DdnsServiceSim service([this](const QString &l) { m_log.append(l); });
        // One account, matching the camera's DDNS user and password, with all three flags false.
        service.setAccounts({{QStringLiteral("door01"), QStringLiteral("door-secret"), false, false, false}});
        // Listening on port 808 must succeed, so the test needs that port free on localhost.
        QVERIFY(service.listen(QHostAddress::LocalHost, 808));
        // From here on, every HTTP request of the application goes through the DDNS simulator as
        // its proxy; cleanup clears this.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 808));
        lang::setCurrentCode(QLatin1String(lang::ENU));
        m_w->TransFerLan(QLatin1String(lang::ENU));
        select(m_vornirRow);
        // The outer address shown for the Vornir row follows from its DDNS user and server, door01
        // and ddns.example.net.
        QCOMPARE(child<QLineEdit>(*m_w, "edtnetout")->text(), QStringLiteral("http://door01.example.net"));
        click("btncheckout");
        waitIdle();
        QVERIFY2(told().startsWith(
                     QStringLiteral("Error: DDNS account and password is correct, but have not log in DNS server.")),
                 qPrintable(told()));
        // The DDNS simulator must have logged exactly two lines marked "ddns:".
        QCOMPARE(m_log.filter(QStringLiteral("ddns:")).size(), 2);
    }

    // A camera that takes the connection and then says nothing more, or
    // drips a byte now and then: the wait shows with Cancel, ends at its
    // overall limit with "stopped answering", and a failure is a warning.
    void silentCameraWaitEndsAndCancels_data()
    {
        QTest::addColumn<bool>("drips");
        QTest::newRow("silent") << false;
        QTest::newRow("dripping") << true;
    }

    void silentCameraWaitEndsAndCancels()
    {
        QFETCH(bool, drips);
        // A plain listener on a free port: it accepts connections and keeps them, but never
        // answers anything.
        QTcpServer camera;
        QVERIFY(camera.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        // QPointer, so that a socket deleted after its peer closes reads as null instead of
        // dangling.
        QList<QPointer<QTcpSocket>> peers;
        connect(&camera, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *s = camera.nextPendingConnection())
                peers.append(s);
        });
        // Every 100 ms in the dripping case, each live peer gets one byte, so the line never falls
        // quiet but no answer is ever completed.
        QTimer drip;
        connect(&drip, &QTimer::timeout, this, [&]() {
            for (QTcpSocket *s : peers)
                if (s && drips)
                    s->write("H");
        });
        drip.start(100);
        TDevInfo info = camera_(FamilyVornir, QStringLiteral("00:4E:56:20:00:09"), camera.serverPort());
        const int row = addRow(*m_w, info);
        select(row);
        CameraWait *wait = page()->waitStrip();
        // A 600 ms overall limit for this wait; the message states it as "1 seconds".
        wait->setLimitMs(600);

        m_dialogs->logins.push_back(kLogin);
        click("GetModelBtn");
        QVERIFY(wait->isVisible());
        QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                 QStringLiteral("Waiting for the camera…"));
        waitIdle();
        QVERIFY(!wait->isVisible());
        // The end of a wait names the camera it was for.
        QCOMPARE(m_dialogs->messages.last().text, QStringLiteral("quiet (127.0.0.1)\n\nThe camera stopped answering: "
                                                                 "nothing came back within 1 seconds."));
        QCOMPARE(m_dialogs->messages.last().icon, QMessageBox::Warning);
        QVERIFY(child<QPushButton>(*m_w, "GetModelBtn")->isEnabled());

        // Cancel ends the exchange itself: the camera sees the connection close.
        wait->setLimitMs(CameraWait::kLimitMs);
        m_dialogs->logins.push_back(kLogin);
        const qsizetype before = peers.size();
        click("GetParamBtn");
        // The new connection shows that the request went out before Cancel is clicked.
        QTRY_COMPARE(peers.size(), before + 1);
        QVERIFY(!child<QPushButton>(*m_w, "GetModelBtn")->isEnabled()); // one wait at a time
        QTest::mouseClick(wait->findChild<QPushButton *>(QStringLiteral("cameraWaitCancel")), Qt::LeftButton);
        // Cancel ends the wait at once, before any further event is processed.
        QCOMPARE(page()->busyCount(), 0);
        QCOMPARE(told(), QStringLiteral("Cancelled: the camera's answer is no longer awaited."));
        // The peer counts as closed if its socket is gone or is no longer connected.
        QTRY_VERIFY(!peers.last() || peers.last()->state() != QAbstractSocket::ConnectedState);
        QVERIFY(child<QPushButton>(*m_w, "GetParamBtn")->isEnabled());
        // No busy cursor is left behind after a cancelled wait.
        QVERIFY(!QApplication::overrideCursor());

        // The wait as it shows, in three languages.
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            lang::setCurrentCode(QLatin1String(code));
            m_w->TransFerLan(QLatin1String(code));
            m_dialogs->logins.push_back(kLogin);
            click("GetModelBtn");
            QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                     waitTextsFor(QLatin1String(code)).waiting);
            QApplication::processEvents();
            QVERIFY(m_w->grab().save(screenshotPath(QStringLiteral("waiting_%1.png").arg(QLatin1String(code)))));
            // Cancelled directly, so each language's wait ends before the next click.
            wait->cancel();
        }
        lang::setCurrentCode(QLatin1String(lang::ENU));
        m_w->TransFerLan(QLatin1String(lang::ENU));
    }

    void infraredWithoutModeSaysSo()
    {
        select(m_vornirRow);
        // Index -1 leaves the box with nothing chosen.
        child<QComboBox>(*m_w, "RedCBox")->setCurrentIndex(-1);
        const int prompts = m_dialogs->prompts.size();
        click("InfraRedBtn");
        QCOMPARE(m_dialogs->prompts.size(), prompts);
        QCOMPARE(m_dialogs->messages.last().text, QStringLiteral("Choose an infrared mode first."));
        QCOMPARE(m_dialogs->messages.last().icon, QMessageBox::Warning);
    }

    void uidLengthBelongsToTheUidShown()
    {
        select(m_vornirRow);
        auto *uid = child<QLineEdit>(*m_w, "UIDEdit");
        auto *length = child<QLabel>(*m_w, "LbUIDLen");
        // Setting the text updates the count without any camera call.
        uid->setText(QStringLiteral("SIM004E56200001ABCDE"));
        QCOMPARE(length->text(), QStringLiteral("20"));
        QVERIFY(!length->isHidden());
        // Another camera without a UID: no count under its empty UID.
        select(m_daskirRow);
        QVERIFY(uid->text().isEmpty());
        QVERIFY(length->isHidden());
    }

    void screenshots()
    {
        select(m_vornirRow);
        auto *tabs = child<QTabWidget>(*m_w, "PageControl1");
        tabs->setCurrentWidget(page());
        // Seven languages, each applied to the window before its screenshot.
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus, lang::TKY, lang::portu, lang::CHS, lang::CHT}) {
            lang::setCurrentCode(QLatin1String(code));
            m_w->TransFerLan(QLatin1String(code));
            // The tab title must come from that language's own texts.
            QCOMPARE(tabs->tabText(tabs->indexOf(page())), toolsTextsFor(QLatin1String(code)).control("ToolsTabSheet"));
            QApplication::processEvents();
            // Nothing on the page is cut: every button is as wide as its text needs.
            for (QPushButton *b : page()->findChildren<QPushButton *>())
                QVERIFY2(b->width() >= b->sizeHint().width() - 2,
                         qPrintable(QStringLiteral("%1 clipped in %2").arg(b->objectName(), QLatin1String(code))));
            QVERIFY(m_w->grab().save(screenshotPath(QStringLiteral("tools_%1.png").arg(QLatin1String(code)))));
        }
    }
};

QTEST_MAIN(TstCameraTools)
#include "tst_camera_tools.moc"
