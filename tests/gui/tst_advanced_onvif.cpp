// SPDX-License-Identifier: GPL-3.0-or-later
// ONVIF rows in the advanced window against the simulated ONVIF cameras on
// loopback: Get Information after a login fills the row and the pages of
// the camera still selected, a refused login fills nothing, Apply reads the
// details first and sends only what the user changed, a refused login
// sends nothing, and the web page opens at the device service's host.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "ui/common/CameraWait.h"
#include "ui/advanced/BrowserOpen.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTabWidget>
#include <QtTest>

using namespace advtest;

namespace {

// Runs the advanced window against simulated ONVIF cameras that a SimHost serves on loopback; all
// asserted addresses are 127.0.0.x. init builds a new simulator, cameras and window for every
// test, and cleanup tears them down in reverse order. The simulator's log lines go into m_log,
// from which setCalls picks the Set requests the cameras handled. Logins are queued in
// FakeUserDialogs before each click and used in order, one per prompt. Waits on camera answers use
// kWaitMs as their limit, and selectCamera waits for discovery before selecting.
constexpr int kWaitMs = 8000;
// Endpoints of the two simulated cameras the tests select. Messages name them Lobby and
// Loading-Bay.
const QString kLobby = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0001");
const QString kBay = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0002");

int rowOf(TfrmDevFinder &w, const QString &endpoint)
{
    // Gives -1 both when the endpoint has no row and when it has more than one, so a duplicated
    // row makes the waits time out rather than pick one.
    const QList<int> rows = w.session()->model()->rowsOf(FamilyOnvif, endpoint);
    return rows.size() == 1 ? rows.first() : -1;
}

} // namespace

class TstAdvancedOnvif : public QObject {
    Q_OBJECT

    QStringList m_log;
    std::unique_ptr<SimHost> m_sim;
    std::unique_ptr<TfrmDevFinder> m_w;
    std::unique_ptr<FakeUserDialogs> m_dialogs;

    QStringList setCalls() const
    {
        QStringList out;
        for (const QString &l : m_log)
            if (l.contains(QLatin1String(" Set")) && !l.contains(QLatin1String("refused")))
                out.append(l);
        return out;
    }

    const SimCamera &simCamera(const QString &name) const
    {
        for (const SimCamera *c : m_sim->cameras())
            if (std::as_const(*c).info().szName == name)
                return *c;
        // qFatal ends the test run, so control never falls off the end of this function.
        qFatal("no simulated camera %s", qPrintable(name));
    }

    // Selects a camera's row once the list shows it.
    bool selectCamera(const QString &endpoint)
    {
        // Discovery runs on the window's own searches, so the row may take up to kWaitMs to
        // appear.
        if (!QTest::qWaitFor([&]() { return rowOf(*m_w, endpoint) >= 0; }, kWaitMs))
            return false;
        selectSourceRow(*m_w, rowOf(*m_w, endpoint));
        QApplication::processEvents(); // the Tools page follows the selection queued
        // True only if the selection really landed on this camera's record.
        return m_w->selectedRecord() && m_w->selectedRecord()->onvif.endpoint == endpoint;
    }

    QString text(const char *name) { return child<QLineEdit>(*m_w, name)->text(); }

    // Get Information, answered with this login; waits until the button is
    // free again.
    void getInformation(const QString &password)
    {
        auto *button = child<QPushButton>(*m_w, "GetParamBtn");
        QVERIFY(button->isEnabled());
        // The login is queued before the click because the prompt is answered while the click is
        // being handled.
        m_dialogs->logins.push_back({QStringLiteral("admin"), password});
        button->click();
        QVERIFY(!button->isEnabled()); // busy while it reads
        // The button is enabled again once the read has finished, whether the login was accepted
        // or refused.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    }

private slots:
    void initTestCase()
    {
        initTestSettings();
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void init()
    {
        // The language is reset before every test because some tests switch the window to Rus,
        // KOREA or other languages.
        lang::setCurrentCode(QStringLiteral("ENU"));
        m_log.clear();
        m_sim = std::make_unique<SimHost>([this](const QString &line) { m_log.append(line); });
        for (const QJsonValue &v : QJsonDocument::fromJson(onvifDemoCameras()).array())
            m_sim->add(*SimHost::configFromJson(v.toObject(), true));
        m_w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        m_w->Timer1()->stop();
        m_w->TransFerLan(QStringLiteral("ENU"));
        m_w->show();
        // The dialog fake is created after the window and destroyed first in cleanup.
        m_dialogs = std::make_unique<FakeUserDialogs>();
    }

    void cleanup()
    {
        m_dialogs.reset();
        m_w.reset();
        m_sim.reset();
        // One test installs an opener that captures a local list by reference, so the opener must
        // be reset before that list goes out of scope.
        setWebAddressOpener({});
    }

    void getInformationAfterALogin()
    {
        QVERIFY(selectCamera(kLobby));
        QVERIFY(text("edtnetmask").isEmpty()); // discovery does not tell it
        auto *box = child<QGroupBox>(*m_w, "OnvifInfoBox");
        QVERIFY(!box->isHidden());

        // A wrong password: one message naming the camera, nothing filled.
        getInformation(QStringLiteral("guess"));
        QCOMPARE(m_dialogs->prompts.size(), 1);
        QCOMPARE(m_dialogs->prompts[0].user, QStringLiteral("admin"));
        // The prompt is offered with user admin and an empty password. The wrong password comes
        // only from the queued login.
        QVERIFY(m_dialogs->prompts[0].password.isEmpty()); // no built-in password
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text,
                 QStringLiteral("Camera Lobby (127.0.0.1) refused the user name or password; nothing was filled in "
                                "or sent."));
        QVERIFY(text("edtnetmask").isEmpty());
        QVERIFY(text("lblMac").isEmpty());
        QVERIFY(text("edOnvifModel").isEmpty());
        QVERIFY(m_w->selectedRecord()->szSubMask.isEmpty());

        // The right one fills the pages and the row's record.
        getInformation(QStringLiteral("onvif-lobby"));
        // Still one message: an accepted read adds none.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(text("edtnetmask"), QStringLiteral("255.255.255.0"));
        QCOMPARE(text("edtgateway"), QStringLiteral("192.168.1.1"));
        QCOMPARE(text("edtmaindnsserver"), QStringLiteral("192.168.1.1"));
        QCOMPARE(text("lblMac"), QStringLiteral("00:4F:56:1F:00:01"));
        QCOMPARE(text("edtip"), QStringLiteral("127.0.0.1")); // the address stays as found
        QCOMPARE(text("edOnvifManufacturer"), QStringLiteral("Camscout Simulated"));
        QCOMPARE(text("edOnvifModel"), QStringLiteral("SIM-DOME-2"));
        QCOMPARE(text("edOnvifFirmware"), QStringLiteral("2.8.0"));
        QCOMPARE(text("edOnvifHardwareId"), QStringLiteral("SIM-DOME-2"));
        QVERIFY(!text("edOnvifSerial").isEmpty());
        const TDevInfo *row = m_w->session()->model()->record(rowOf(*m_w, kLobby));
        QCOMPARE(row->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(row->szMac, QStringLiteral("00:4F:56:1F:00:01"));
        QCOMPARE(row->szIP, QStringLiteral("127.0.0.1"));

        // The next search keeps the row's details; selecting it again shows them.
        m_w->btnsearchClick();
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(*m_w, kLobby) >= 0, kWaitMs);
        QVERIFY(selectCamera(kBay));
        QVERIFY(text("edtnetmask").isEmpty());
        QVERIFY(text("edOnvifModel").isEmpty());
        QVERIFY(selectCamera(kLobby));
        QCOMPARE(text("edtnetmask"), QStringLiteral("255.255.255.0"));
        QCOMPARE(text("edOnvifModel"), QStringLiteral("SIM-DOME-2"));

        // The refusal in the window's language.
        lang::setCurrentCode(QStringLiteral("Rus"));
        m_w->TransFerLan(QStringLiteral("Rus"));
        QVERIFY(selectCamera(kBay));
        getInformation(QStringLiteral("guess"));
        QCOMPARE(m_dialogs->messages.last().text,
                 QStringLiteral("Камера Loading-Bay (127.0.0.1) отклонила имя пользователя или пароль; ничего не "
                                "заполнено и не отправлено."));
    }

    void detailsOfACameraNoLongerSelectedStayOffThePages()
    {
        QVERIFY(selectCamera(kBay));
        QVERIFY(selectCamera(kLobby));
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-lobby")});
        // The login is queued and the read started, but the test does not wait for the button.
        child<QPushButton>(*m_w, "GetParamBtn")->click();
        // The user moves on before the camera answered.
        selectSourceRow(*m_w, rowOf(*m_w, kBay));
        // The answer still lands in Lobby's record even though Bay is now selected.
        QTRY_VERIFY_WITH_TIMEOUT(!m_w->session()->model()->record(rowOf(*m_w, kLobby))->szSubMask.isEmpty(),
                                 kWaitMs);
        // Lets any queued page update run before the pages are checked.
        QApplication::processEvents();
        QCOMPARE(m_w->selectedRecord()->onvif.endpoint, kBay);
        QVERIFY(text("edtnetmask").isEmpty());
        QVERIFY(text("edOnvifModel").isEmpty());
        QVERIFY(text("lblMac").isEmpty());
    }

    void applyReadsTheDetailsFirstAndMovesTheCamera()
    {
        QVERIFY(selectCamera(kLobby));
        child<QLineEdit>(*m_w, "edtip")->setText(QStringLiteral("127.0.0.2"));

        // A refused login: nothing at all is sent.
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("guess")});
        // Apply first prompts for the login and reads the details. On refusal it sends no Set
        // request at all.
        m_w->btnapplyClick();
        QTRY_VERIFY_WITH_TIMEOUT(!m_w->applyRunning(), kWaitMs);
        QCOMPARE(m_dialogs->prompts.size(), 1);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages[0].text.contains(QLatin1String("refused the user name or password")),
                 qPrintable(m_dialogs->messages[0].text));
        QVERIFY2(setCalls().isEmpty(), qPrintable(setCalls().join(u'\n')));
        QCOMPARE(std::as_const(simCamera(QStringLiteral("Lobby"))).info().szIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(m_w->selectedRecord()->onvif.endpoint, kLobby);

        // The right one: one prompt, the details read, then only the
        // address goes out; the mask and gateway stay the camera's.
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-lobby")});
        m_w->btnapplyClick();
        QVERIFY(m_w->applyRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!m_w->applyRunning(), kWaitMs);
        QCOMPARE(m_dialogs->prompts.size(), 2);
        QCOMPARE(m_dialogs->messages.size(), 2);
        // Under the camera it went to.
        QCOMPARE(m_dialogs->messages[1].text,
                 QStringLiteral("Lobby (127.0.0.1)\n\nThe camera accepted the settings and restarts to use them."));
        QCOMPARE(m_dialogs->messages[1].icon, QMessageBox::Information);
        QVERIFY2(setCalls().size() == 1 && setCalls()[0].contains(QLatin1String("SetNetworkInterfaces")),
                 qPrintable(setCalls().join(u'\n')));
        const TDevInfo moved = std::as_const(simCamera(QStringLiteral("Lobby"))).info();
        QCOMPARE(moved.szIP, QStringLiteral("127.0.0.2"));
        QCOMPARE(moved.szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(moved.szGateway, QStringLiteral("192.168.1.1"));

        // The list finds it there.
        m_w->btnsearchClick();
        const auto shownAt = [this]() {
            const int row = rowOf(*m_w, kLobby);
            return row < 0 ? QString() : m_w->session()->model()->record(row)->szIP;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(), QStringLiteral("127.0.0.2"), kWaitMs);
    }

    void applyShowsItsWaitAndCancelSendsNothing()
    {
        QVERIFY(selectCamera(kLobby));
        child<QLineEdit>(*m_w, "edtip")->setText(QStringLiteral("127.0.0.2"));
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-lobby")});
        m_w->btnapplyClick();
        // The wait shows while Apply reads the details, before any Set is sent.
        auto *wait = m_w->findChild<CameraWait *>();
        QVERIFY(wait);
        QVERIFY(wait->isWaiting());
        QVERIFY(wait->isVisible());

        // Cancelled while the details are read: the apply ends, the camera
        // is told nothing, and no later answer or message follows.
        wait->cancel();
        QVERIFY(!m_w->applyRunning());
        // Gives any late camera answer 1.5 seconds to arrive, so that a stray Set or message would
        // be caught.
        QTest::qWait(1500);
        QVERIFY2(setCalls().isEmpty(), qPrintable(setCalls().join(u'\n')));
        QCOMPARE(std::as_const(simCamera(QStringLiteral("Lobby"))).info().szIP, QStringLiteral("127.0.0.1"));
        // The one message from the cancel, headed by the camera's name and address.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages[0].text.startsWith(QLatin1String("Lobby (127.0.0.1)")),
                 qPrintable(m_dialogs->messages[0].text));

        // Apply again runs to its end and the wait goes with it.
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-lobby")});
        m_w->btnapplyClick();
        QVERIFY(wait->isWaiting());
        QTRY_VERIFY_WITH_TIMEOUT(!m_w->applyRunning(), kWaitMs);
        // The same wait object stops waiting when the second Apply ends.
        QVERIFY(!wait->isWaiting());
        QCOMPARE(m_dialogs->messages.size(), 2);
        QCOMPARE(std::as_const(simCamera(QStringLiteral("Lobby"))).info().szIP, QStringLiteral("127.0.0.2"));
    }

    void applyOnACameraReadBeforeSendsItsEdits()
    {
        QVERIFY(selectCamera(kBay));
        // The details are read first, so Apply compares the edits against the camera's known
        // values.
        getInformation(QStringLiteral("onvif-bay"));
        child<QLineEdit>(*m_w, "edtgateway")->setText(QStringLiteral("192.168.1.254"));
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-bay")});
        m_w->btnapplyClick();
        QTRY_VERIFY_WITH_TIMEOUT(!m_w->applyRunning(), kWaitMs);
        QCOMPARE(m_dialogs->prompts.size(), 2); // one for the read, one for Apply
        // This result has no restart sentence, unlike the address change, which reported a
        // restart.
        QCOMPARE(m_dialogs->messages.last().text,
                 QStringLiteral("Loading-Bay (127.0.0.1)\n\nThe camera accepted the settings."));
        // Only the gateway changed, so SetNetworkDefaultGateway is the one Set request.
        QVERIFY2(setCalls().size() == 1 && setCalls()[0].contains(QLatin1String("SetNetworkDefaultGateway")),
                 qPrintable(setCalls().join(u'\n')));
        QCOMPARE(m_w->selectedRecord()->onvif.endpoint, kBay);
        // The camera tells its new gateway.
        getInformation(QStringLiteral("onvif-bay"));
        QCOMPARE(text("edtgateway"), QStringLiteral("192.168.1.254"));
    }

    void openWebPageAtTheServiceHost()
    {
        QStringList opened;
        setWebAddressOpener([&opened](const QString &a) { opened.append(a); });
        QVERIFY(selectCamera(kBay));
        // The inside address uses the host and port of the device service, not port 80.
        QCOMPARE(text("edtnetin"), QStringLiteral("http://127.0.0.1:18072"));
        child<QPushButton>(*m_w, "btnopenin")->click();
        QCOMPARE(opened, QStringList{QStringLiteral("http://127.0.0.1:18072")});
    }

    void screenshots()
    {
        QVERIFY(selectCamera(kLobby));
        getInformation(QStringLiteral("onvif-lobby"));
        m_w->resize(1000, 600);
        auto *tabs = child<QTabWidget>(*m_w, "PageControl1");
        // Three languages and both pages, one screenshot each.
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            lang::setCurrentCode(QLatin1String(code));
            m_w->TransFerLan(QLatin1String(code));
            for (int page : {0, 1}) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                // Every caption of the device information fits.
                for (QLabel *l : page == 0 ? QList<QLabel *>{}
                                           : child<QGroupBox>(*m_w, "OnvifInfoBox")->findChildren<QLabel *>())
                    QVERIFY2(l->width() >= l->sizeHint().width(),
                             qPrintable(QStringLiteral("%1 cut in %2").arg(l->objectName(), QLatin1String(code))));
                QVERIFY(m_w->grab().save(
                    screenshotPath(QStringLiteral("onvif_%1_%2.png").arg(QLatin1String(code)).arg(page))));
            }
        }
    }
};

// QtTest calls init and cleanup around each private slot in turn.
QTEST_MAIN(TstAdvancedOnvif)
#include "tst_advanced_onvif.moc"
