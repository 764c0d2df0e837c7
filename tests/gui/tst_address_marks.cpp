// The advanced window explains its list: rows outside this computer's
// subnet or at an address used twice carry an icon and a tooltip, Apply
// warns before giving a camera an address someone uses, and a list that
// stays empty offers "Why is my camera not listed?" with doctor's report,
// which counts the devices that answered the ONVIF search without being
// cameras.
#include "support/FakeUserDialogs.h"
#include "tst_advanced_fixture.h"

#include "discovery/DiscoverySession.h"
#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "discovery/onvif/OnvifSearcher.h"
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "ui/advanced/DoctorDialog.h"
#include "ui/advanced/WhyNotListedLink.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace advtest;

namespace {

// Column 2 is the address column, where the marks put their icon.
bool hasIcon(TfrmDevFinder &w, int sourceRow)
{
    return !viewIndexOf(w, sourceRow).siblingAtColumn(2).data(Qt::DecorationRole).value<QIcon>().isNull();
}

// Column 0 by default; a mark's tooltip covers every column of the row.
QString tooltip(TfrmDevFinder &w, int sourceRow, int column = 0)
{
    return viewIndexOf(w, sourceRow).siblingAtColumn(column).data(Qt::ToolTipRole).toString();
}

} // namespace

class TestAddressMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestSettings(); }
    // Each test starts in English, since earlier tests may leave the window in another language.
    void init() { lang::setCurrentCode(QString::fromLatin1(lang::ENU)); }

    // The computer is eth0 at 192.168.1.20/24 (oneAdapter).
    void rowsAreMarked()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        // Timer1 is stopped so that its ticks come only when a test calls Timer1Timer itself.
        w.Timer1()->stop();
        w.TransFerLan(QString::fromLatin1(lang::ENU));
        const int foreign = addRow(w, camera(FamilyDask, QStringLiteral("0A0B0C0D0E01"), QStringLiteral("factory"), QStringLiteral("192.168.0.64")));
        const int twinA = addRow(w, camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:02"), QStringLiteral("twin A"), QStringLiteral("192.168.1.30")));
        const int twinB = addRow(w, camera(FamilyVornut, QStringLiteral("00:1F:54:A0:10:03"), QStringLiteral("twin B"), QStringLiteral("192.168.1.30")));
        const int atComputer = addRow(w, camera(FamilyDaskom, QStringLiteral("00:2B:3C:4D:5E:04"), QStringLiteral("squatter"), QStringLiteral("192.168.1.20")));
        const int fine = addRow(w, camera(FamilyDaskir, QStringLiteral("00:3E:0B:12:34:05"), QStringLiteral("fine"), QStringLiteral("192.168.1.40")));
        // QTRY waits for the marks to appear instead of checking only once.
        QTRY_VERIFY(hasIcon(w, foreign));

        QCOMPARE(tooltip(w, foreign),
                 QStringLiteral("not in this computer's subnet 192.168.1.0/24 — use One-key set or set its address"));
        QCOMPARE(tooltip(w, foreign, 2), tooltip(w, foreign)); // the whole row
        QVERIFY(viewIndexOf(w, foreign).data(Qt::DecorationRole).isNull()); // the icon stands by the address only
        QVERIFY(hasIcon(w, twinA) && hasIcon(w, twinB) && hasIcon(w, atComputer));
        QCOMPARE(tooltip(w, twinA), QStringLiteral("192.168.1.30 is also used by the camera 00:1F:54:A0:10:03"));
        QCOMPARE(tooltip(w, twinB), QStringLiteral("192.168.1.30 is also used by the camera 00:4E:56:10:00:02"));
        QCOMPARE(tooltip(w, atComputer), QStringLiteral("192.168.1.20 is this computer's own address (eth0)"));
        QVERIFY(!hasIcon(w, fine));
        // An unmarked row keeps the list's own tooltip, which is the cell text.
        QCOMPARE(tooltip(w, fine), viewIndexOf(w, fine).data().toString()); // the list's own tooltip: the cell text

        w.resize(900, 480);
        w.show();
        // Switching language retranslates the marks; the loop ends on Rus, so the next tooltip
        // check is Russian.
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            w.TransFerLan(QString::fromLatin1(code));
            QVERIFY(w.grab().save(screenshotPath(QStringLiteral("address_marks_%1.png").arg(QString::fromLatin1(code).toLower()))));
        }
        QCOMPARE(tooltip(w, foreign), QStringLiteral("не в подсети этого компьютера 192.168.1.0/24 — используйте "
                                                     "настройку одной кнопкой или задайте адрес"));

        // Moving one twin away clears both marks.
        w.session()->model()->record(twinB)->szIP = QStringLiteral("192.168.1.31");
        w.session()->model()->notifyRecordChanged(twinB);
        QTRY_VERIFY(!hasIcon(w, twinA));
        QVERIFY(!hasIcon(w, twinB));
    }

    void applyWarnsAboutAnAddressInUse()
    {
        FakeUserDialogs dialogs;
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.TransFerLan(QString::fromLatin1(lang::ENU));
        addRow(w, camera(FamilyDask, QStringLiteral("0A0B0C0D0E01"), QStringLiteral("other"), QStringLiteral("192.168.1.30")));
        const int mine = addRow(w, camera(FamilyDask, QStringLiteral("0A0B0C0D0E02"), QStringLiteral("mine"), QStringLiteral("192.168.1.40")));
        selectSourceRow(w, mine);
        auto *edtip = child<QLineEdit>(w, "edtip");

        // Another camera's address, refused at the warning: no login, nothing sent.
        dialogs.answerYes = false;
        // Refused at the warning, so no login prompt follows and nothing is sent.
        edtip->setText(QStringLiteral("192.168.1.30"));
        w.btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("The address 192.168.1.30 is already used by the camera "
                                                          "0A0B0C0D0E01.\nGive the camera this address anyway?"));
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Warning);
        QVERIFY(dialogs.prompts.isEmpty());

        // The computer's own address; going on anyway reaches the login.
        dialogs.answerYes = true;
        // The computer's own address also warns; answering Yes goes on to the login prompt, which
        // is cancelled because logins is empty.
        edtip->setText(QStringLiteral("192.168.1.20"));
        w.btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY2(dialogs.messages[1].text.contains(QLatin1String("this computer (eth0)")), qPrintable(dialogs.messages[1].text));
        QCOMPARE(dialogs.prompts.size(), 1);

        // A free address, or the one it has: no warning.
        edtip->setText(QStringLiteral("192.168.1.41"));
        // Neither a free address nor the camera's current one warns; each Apply still asks for a
        // login, so prompts grows to 3.
        w.btnapplyClick();
        edtip->setText(QStringLiteral("192.168.1.40"));
        w.btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.prompts.size(), 3);
        // Enter never gives a camera an address in use: No is the default.
        QCOMPARE(dialogs.defaults, (QList<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::No}));
    }

    void emptyListOffersTheReport()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.TransFerLan(QString::fromLatin1(lang::KOREA));
        w.resize(900, 480);
        w.show();
        auto *link = w.findChild<WhyNotListedLink *>(QStringLiteral("lblWhyNotListed"));
        QVERIFY(link);
        QVERIFY(!link->isVisible());
        // kEmptyCycles ticks with no camera in the list make the link show.
        for (int i = 0; i < WhyNotListedLink::kEmptyCycles; ++i)
            w.Timer1Timer();
        QVERIFY(link->isVisible());
        QVERIFY(link->text().contains(QStringLiteral("카메라가 목록에 없는 이유는?")));
        QVERIFY(w.grab().save(screenshotPath(QStringLiteral("why_not_listed_link_korea.png"))));

        w.TransFerLan(QString::fromLatin1(lang::ENU));
        QVERIFY(link->text().contains(QLatin1String("Why is my camera not listed?")));
        link->openReport();
        QVERIFY(link->dialog());
        QSignalSpy shown(link->dialog(), &DoctorDialog::reportShown);
        // The report is built asynchronously, so the test waits up to 15 seconds for reportShown.
        QVERIFY(shown.wait(15000));
        const QString report = link->dialog()->report()->toPlainText();
        QVERIFY2(report.contains(QLatin1String("Discovery ports")) && report.contains(QLatin1String("10000")), qPrintable(report));
        // Only loopback carries the search here, so the report says no interface can.
        QVERIFY2(report.contains(QLatin1String("No interface can carry the search")), qPrintable(report)); // only lo here
        QCOMPARE(link->dialog()->windowTitle(), QStringLiteral("Why is my camera not listed?"));
        QVERIFY(link->dialog()->grab().save(screenshotPath(QStringLiteral("why_not_listed_report.png"))));

        // A language switch rewords the open report, body included.
        const struct {
            const char *code;
            const char *title;
            const char *heading;
            const char *loopback;
            const char *png;
        } languages[] = {
            {lang::KOREA, "카메라가 목록에 없는 이유는?", "검색 포트 (UDP", "건너뜀: 루프백", "why_not_listed_report_korea.png"},
            {lang::Rus, "Почему моей камеры нет в списке?", "Порты поиска (UDP", "пропущен: петлевой интерфейс",
             "why_not_listed_report_rus.png"},
        };
        // Each language must reword the body as well: it starts with the translated heading, and
        // no English heading remains.
        for (const auto &l : languages) {
            w.TransFerLan(QString::fromLatin1(l.code));
            const QString translated = link->dialog()->report()->toPlainText();
            QCOMPARE(link->dialog()->windowTitle(), QString::fromUtf8(l.title));
            QVERIFY2(translated.startsWith(QString::fromUtf8(l.heading)), qPrintable(translated));
            QVERIFY2(translated.contains(QString::fromUtf8(l.loopback)), qPrintable(translated));
            QVERIFY2(!translated.contains(QLatin1String("Discovery ports")), qPrintable(translated));
            QVERIFY(link->dialog()->grab().save(screenshotPath(QLatin1String(l.png))));
        }
        w.TransFerLan(QString::fromLatin1(lang::ENU));
        QVERIFY(link->dialog()->report()->toPlainText().startsWith(QLatin1String("Discovery ports")));
        link->dialog()->close();

        // A camera answers: the link goes.
        addRow(w, camera(FamilyDask, QStringLiteral("0A0B0C0D0E01"), QStringLiteral("late"), QStringLiteral("192.168.1.30")));
        // Any row in the list hides the link again.
        QVERIFY(!link->isVisible());
    }

    // Two printers answer the window's ONVIF probes as devices-profile
    // Devices: no row, and the report says so in the window's language.
    void reportCountsDevicesThatAreNoCamera()
    {
        // Broadcasts go to the loopback broadcast address, so the window's probes stay on this
        // machine.
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.TransFerLan(QString::fromLatin1(lang::ENU));
        w.show();
        w.session()->search();
        // The ONVIF searcher's recent probes supply the message the fake answers reply to.
        const auto *searcher = qobject_cast<const OnvifSearcher *>(w.session()->searcher(FamilyOnvif));
        QVERIFY(searcher);
        QVERIFY(!searcher->recentProbes().isEmpty());
        // The matches are sent to the port of the endpoint that acquire(0) returns, on localhost.
        const quint16 probePort = UdpEndpoint::acquire(0)->boundPort();
        for (const char *endpoint : {"urn:uuid:printer-1", "urn:uuid:printer-2"}) {
            onvif::DiscoveryMatch printer;
            printer.endpoint = QString::fromLatin1(endpoint);
            // A devices-profile Device type matches no camera, so the searcher counts it as
            // another device and adds no row.
            printer.types = {{QStringLiteral("http://schemas.xmlsoap.org/ws/2006/02/devprof"), QStringLiteral("Device")}};
            printer.xaddrs = {QStringLiteral("http://127.0.0.8/printer")};
            // Each match answers the last probe and goes out from the discovery port, as a real
            // device's reply would.
            UdpEndpoint::acquire(onvif::kDiscoveryPort)
                ->sendTo(onvif::buildProbeMatches(onvif::newMessageId(), searcher->recentProbes().last(), printer),
                         QHostAddress::LocalHost, probePort);
        }
        // Both printers are counted, yet the model stays empty.
        QTRY_COMPARE_WITH_TIMEOUT(searcher->otherDevices(), 2, 5000);
        QCOMPARE(w.session()->model()->rowCount(), 0);

        auto *dialog = new DoctorDialog(w.session(), QString::fromLatin1(lang::ENU), &w);
        QSignalSpy shown(dialog, &DoctorDialog::reportShown);
        dialog->show();
        QVERIFY(shown.wait(15000));
        const struct {
            const char *code;
            const char *line;
        } languages[] = {
            {lang::ENU, "  2 other WS-Discovery device(s) answered (computers, printers): not cameras, so not listed"},
            {lang::KOREA, "  WS-Discovery 장치 2대가 더 응답함 (컴퓨터, 프린터): 카메라가 아니므로 목록에 없음"},
            {lang::Rus, "  ответили другие устройства WS-Discovery (компьютеры, принтеры): 2; это не камеры, в список не внесены"},
        };
        for (const auto &l : languages) {
            // retranslate rebuilds the report in each language; the count line must appear whole,
            // as one line.
            dialog->retranslate(QString::fromLatin1(l.code));
            const QStringList lines = dialog->report()->toPlainText().split(u'\n');
            QVERIFY2(lines.contains(QString::fromUtf8(l.line)), qPrintable(lines.join(u'\n')));
            // The line is in view: the report ends a few lines below it.
            dialog->report()->moveCursor(QTextCursor::End);
            QVERIFY(dialog->grab().save(screenshotPath(
                QStringLiteral("doctor_other_devices_%1.png").arg(QString::fromLatin1(l.code).toLower()))));
        }
        dialog->close();
        BroadcastTarget::setOverride(std::nullopt);
    }
};

QTEST_MAIN(TestAddressMarks)
#include "tst_address_marks.moc"
