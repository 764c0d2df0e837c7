// SPDX-License-Identifier: GPL-3.0-or-later
// Every action that waits for a camera shows it, can be cancelled and ends
// within its overall limit: the Wi-Fi dialog's read, scan and set, the Set
// WIFI login check and Apply, each against a camera on loopback that takes
// the connection and then stays silent or drips. Cancel closes the
// exchange and nothing more reaches the camera; the end is told under the
// camera's name with the warning icon.
#include "discovery/vornut/VornutCodec.h"
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "i18n/WaitTexts.h"
#include "support/FakeUserDialogs.h"
#include "support/SilentCamera.h"
#include "tst_advanced_fixture.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/CameraWait.h"
#include "ui/wifi/TfrmSetWifi.h"
#include "wifi/GenericWifiSession.h"
#include "wifi/WifiDispatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace advtest;

namespace {

// The five actions that wait for a camera; the data function pairs each with one cancelled row and
// two limit rows, silent and dripping.
enum class Action { WifiRead, WifiScan, WifiSet, WifiLoginCheck, Apply };
// Cancel clicks the strip's Cancel button; Limit lets the overall limit end the wait.
enum class Ending { Cancel, Limit };

const LoginAnswer kLogin{QStringLiteral("admin"), QStringLiteral("pw")};

// The whole expected message at the end of a wait: the camera's name and address, a blank line,
// then the English end text for how it ended and the given limit.
QString endedText(CameraWait::End how, int limitMs)
{
    return QStringLiteral("quiet (127.0.0.1)\n\n") + CameraWait::endText(how, limitMs, QStringLiteral("ENU"));
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Ending)

class TstCameraWaits : public QObject {
    Q_OBJECT

    // The action, started against the camera; returns the strip that shows
    // its wait and the buttons that must come back when it ended.
    struct Started {
        CameraWait *wait = nullptr;
        QList<QWidget *> buttons;
    };

    // Used only by the login check, Apply and Vornut paths; cleanup resets it.
    std::unique_ptr<TfrmDevFinder> m_window;
    // Used only by the three Wi-Fi dialog actions; it owns the dialog built in start.
    std::unique_ptr<QDialog> m_dialog;
    qint64 m_receivedBefore = 0; // what the camera had received before the action's own request

    // Two paths. The login check and Apply run in a fresh advanced window with a single row for
    // the silent camera; the three Wi-Fi dialog actions build a session and a dialog directly.
    Started start(Action action, SilentCamera &camera, FakeUserDialogs &dialogs, int limitMs)
    {
        if (action == Action::WifiLoginCheck || action == Action::Apply) {
            m_window = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
            m_window->Timer1()->stop();
            m_window->resize(900, 560);
            m_window->show();
            // Apply works on a Daskir row and the login check on a Dask row.
            const qint32 family = action == Action::Apply ? FamilyDaskir : FamilyDask;
            TDevInfo info = advtest::camera(family, QStringLiteral("00:5A:00:00:00:09"), QStringLiteral("quiet"),
                                   QStringLiteral("127.0.0.1"));
            info.Port = camera.port();
            selectSourceRow(*m_window, addRow(*m_window, info));
            QApplication::processEvents();
            CameraWait *wait = m_window->tools()->waitStrip();
            wait->setLimitMs(limitMs);
            dialogs.logins.push_back(kLogin);
            if (action == Action::Apply) {
                // A new address, so that Apply has a change to send.
                child<QLineEdit>(*m_window, "edtip")->setText(QStringLiteral("127.0.0.2"));
                m_window->btnapplyClick();
                // Apply gives no buttons to check while it waits.
                return {wait, {}};
            }
            auto *button = child<QPushButton>(*m_window, "btnsetwifi");
            button->click();
            // The probe reaches the camera, the login is asked, then the
            // login check waits.
            if (!QTest::qWaitFor([&]() { return !dialogs.prompts.isEmpty(); }, 5000))
                qFatal("no login prompt");
            return {wait, {button}};
        }

        // A Dask Wi-Fi session to the silent camera with the same login as kLogin.
        auto *session = qobject_cast<wifi::GenericWifiSession *>(wifi::createSession(
            FamilyDask, wifi::Target{QStringLiteral("127.0.0.1"), camera.port(), QStringLiteral("admin"),
                                     QStringLiteral("pw")},
            nullptr));
        auto *dialog = new TfrmSetWifi(session, nullptr);
        m_dialog.reset(dialog);
        dialog->setCameraName(QStringLiteral("quiet"));
        CameraWait *wait = dialog->waitStrip();
        auto *search = dialog->findChild<QPushButton *>(QStringLiteral("btnsearch"));
        auto *set = dialog->findChild<QPushButton *>(QStringLiteral("btnset"));
        // Only the read gets the row's limit; for the other actions the read waits under the
        // normal limit until it is cancelled below.
        wait->setLimitMs(action == Action::WifiRead ? limitMs : CameraWait::kLimitMs);
        dialog->show(); // the read starts
        if (action != Action::WifiRead) {
            // The read is given up first; then the action itself waits.
            if (!QTest::qWaitFor([&]() { return camera.connections() > 0; }, 5000))
                qFatal("the read never reached the camera");
            wait->cancel();
            if (!QTest::qWaitFor([&]() { return camera.allClosed(); }, 5000))
                qFatal("the read's exchange stayed open");
            // The bytes of the given-up read, so the test can later see that the action's own
            // request arrived.
            m_receivedBefore = camera.received();
            // The read's cancel message is dropped, so the message count starts with the action.
            dialogs.messages.clear();
            wait->setLimitMs(limitMs);
            if (action == Action::WifiScan) {
                search->click();
            } else {
                dialog->findChild<QLineEdit *>(QStringLiteral("edtSSID"))->setText(QStringLiteral("Office"));
                set->click();
            }
        }
        return {wait, {search, set}};
    }

private slots:
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QLatin1String(lang::ENU));
        settings::CameraHttpTimeoutMs.set(5000);
        BroadcastTarget target;
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(target);
    }

    // Both windows are destroyed after every row, so the next row starts fresh.
    void cleanup()
    {
        m_receivedBefore = 0;
        m_dialog.reset();
        m_window.reset();
    }

    void waitShowsCancelsAndEnds_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("drips");
        // Five actions times three rows each gives fifteen rows.
        const std::pair<const char *, Action> actions[] = {
            {"wifi read", Action::WifiRead},          {"wifi scan", Action::WifiScan}, {"wifi set", Action::WifiSet},
            {"set wifi login check", Action::WifiLoginCheck}, {"apply", Action::Apply},
        };
        for (const auto &[name, action] : actions) {
            QTest::addRow("%s, cancelled", name) << action << Ending::Cancel << false;
            QTest::addRow("%s, silent", name) << action << Ending::Limit << false;
            QTest::addRow("%s, dripping", name) << action << Ending::Limit << true;
        }
    }

    void waitShowsCancelsAndEnds()
    {
        QFETCH(Action, action);
        QFETCH(Ending, ending);
        QFETCH(bool, drips);
        SilentCamera camera(drips);
        FakeUserDialogs dialogs;
        // Limit rows end after 700 ms; Cancel rows keep the normal limit, so only the click ends
        // them.
        const int limitMs = ending == Ending::Limit ? 700 : CameraWait::kLimitMs;
        const Started started = start(action, camera, dialogs, limitMs);
        CameraWait *wait = started.wait;

        QVERIFY(wait->isVisible());
        QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                 waitTextsFor(QStringLiteral("ENU")).waiting);
        for (QWidget *b : started.buttons)
            QVERIFY(!b->isEnabled());
        // Checked before Cancel or the limit, so the ending interrupts a request that really went
        // out.
        QTRY_VERIFY(camera.received() > m_receivedBefore); // the action's request went out
        const qsizetype messagesBefore = dialogs.messages.size();

        QElapsedTimer clock;
        clock.start();
        if (ending == Ending::Cancel) {
            QTest::mouseClick(wait->findChild<QPushButton *>(QStringLiteral("cameraWaitCancel")), Qt::LeftButton);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!wait->isWaiting(), 5000);
            // Ended by the overall limit, not by a limit per line.
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        }
        QVERIFY(!wait->isVisible());
        QCOMPARE(dialogs.messages.size(), messagesBefore + 1);
        QCOMPARE(dialogs.messages.last().text,
                 endedText(ending == Ending::Cancel ? CameraWait::End::Cancelled : CameraWait::End::TimedOut, limitMs));
        QCOMPARE(dialogs.messages.last().icon, QMessageBox::Warning);
        for (QWidget *b : started.buttons)
            QVERIFY(b->isEnabled());
        // Only the window paths have an Apply to check; for the Wi-Fi paths m_window is null.
        QVERIFY(!m_window || !m_window->applyRunning());

        // The exchange itself ended, and nothing of the action follows:
        // no new connection, no further byte, no late outcome.
        QTRY_VERIFY(camera.allClosed());
        const qsizetype connections = camera.connections();
        const qint64 received = camera.received();
        // 400 ms for any late connection, byte or message to show up.
        QTest::qWait(400);
        QCOMPARE(camera.connections(), connections);
        QCOMPARE(camera.received(), received);
        QCOMPARE(dialogs.messages.size(), messagesBefore + 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A Vornut camera's confirmation that comes after Cancel: the set was
    // given up, and nothing of it shows any more.
    void vornutConfirmationAfterCancelIsNotShown()
    {
        FakeUserDialogs dialogs;
        m_window = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        m_window->Timer1()->stop();
        m_window->show();
        TDevInfo info = advtest::camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:07"), QStringLiteral("quiet"),
                                        QStringLiteral("127.0.0.1"));
        // The Vornut row carries a serial number along with its MAC.
        info.szSN = QStringLiteral("VN0007");
        selectSourceRow(*m_window, addRow(*m_window, info));
        QApplication::processEvents();
        dialogs.logins.push_back(kLogin);
        child<QLineEdit>(*m_window, "edtip")->setText(QStringLiteral("127.0.0.2"));
        m_window->btnapplyClick();
        CameraWait *wait = m_window->tools()->waitStrip();
        QVERIFY(wait->isWaiting());
        wait->cancel();
        // The cancel message uses the strip's current limit, since this test sets none.
        QCOMPARE(dialogs.messages.last().text, endedText(CameraWait::End::Cancelled, wait->limitMs()));
        const qsizetype told = dialogs.messages.size();
        // A confirmation broadcast on the Vornut port after Cancel; it must neither add a message
        // nor leave the apply running.
        UdpEndpoint::acquire(vornut::kPort)->broadcast("CTP/1.0 200 OK\r\nCSeq: 1\r\n", vornut::kPort);
        QTest::qWait(400);
        QCOMPARE(dialogs.messages.size(), told);
        QVERIFY(!m_window->applyRunning());
    }

    // The Wi-Fi dialog and the advanced window while they wait, in four
    // languages.
    void screenshots()
    {
        QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus, lang::portu}) {
            lang::setCurrentCode(QLatin1String(code));
            SilentCamera camera(false);
            FakeUserDialogs dialogs;
            // For each language, one wait in the Wi-Fi dialog and one in the advanced window; each
            // is cancelled and torn down before the next.
            for (Action action : {Action::WifiRead, Action::Apply}) {
                const Started started = start(action, camera, dialogs, CameraWait::kLimitMs);
                QCOMPARE(started.wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                         waitTextsFor(QLatin1String(code)).waiting);
                // Apply is shot from the advanced window and the Wi-Fi read from its dialog.
                QWidget *shown = action == Action::Apply ? static_cast<QWidget *>(m_window.get()) : m_dialog.get();
                QApplication::processEvents();
                QVERIFY(shown->grab().save(screenshotPath(QStringLiteral("%1_wait_%2.png")
                                                              .arg(action == Action::Apply ? QStringLiteral("apply")
                                                                                           : QStringLiteral("wifi"),
                                                                   QLatin1String(code)))));
                started.wait->cancel();
                m_dialog.reset();
                m_window.reset();
            }
        }
        lang::setCurrentCode(QLatin1String(lang::ENU));
    }
};

QTEST_MAIN(TstCameraWaits)
#include "tst_camera_waits.moc"
