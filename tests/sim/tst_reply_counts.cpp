// What doctor reports of the last scan: replies read per family, and
// datagrams on a family's port that were no reply it could read. The echo
// of the computer's own requests is neither. Vornir's port is shared by two
// searchers with Client-IDs of their own (the advanced window's and the
// wizard's), and Vornut's by two searchers as well: a message of the
// protocol meant for the other one, or another program's request, is no
// unreadable reply either.
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "discovery/doctor/DoctorRun.h"
#include "discovery/vornir/VornirCodec.h"
#include "discovery/vornir/VornirSearcher.h"
#include "discovery/vornut/VornutCodec.h"
#include "discovery/vornut/VornutSearcher.h"
#include "i18n/DoctorTexts.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUdpSocket>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// The first two are given to the two sessions in initTestCase; the third belongs to neither and
// stands for another program.
const QString kAdvancedId = QStringLiteral("AAAAAAAA-0000-4000-8000-00000000000A");
const QString kWizardId = QStringLiteral("BBBBBBBB-0000-4000-8000-00000000000B");
const QString kThirdId = QStringLiteral("CCCCCCCC-0000-4000-8000-00000000000C");

// One record is used for answers and commands of both families, so only the family differs.
TDevInfo camera(qint32 family)
{
    TDevInfo i;
    i.nDevType = family;
    i.szMultiIP = QStringLiteral("VR1A000041");
    i.szSN = QStringLiteral("VT0001");
    i.szName = QStringLiteral("Hall");
    i.szIP = QStringLiteral("192.168.1.41");
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.szGateway = QStringLiteral("192.168.1.1");
    i.szMac = QStringLiteral("00:4E:56:10:00:01");
    i.Port = 8091;
    return i;
}

// The same record without an IP, used to check that a reply with no address counts as unreadable.
TDevInfo withoutAddress(qint32 family)
{
    TDevInfo i = camera(family);
    i.szIP.clear();
    return i;
}

// Unread and read counts of one family's searcher in the two sessions.
struct Counts {
    // Unreadable datagrams counted by the advanced window's searcher.
    int advancedUnread;
    // Unreadable datagrams counted by the wizard's searcher.
    int wizardUnread;
    // Replies read, tracked for the advanced window only.
    int advancedRead;
};

} // namespace

class ReplyCountsTest : public QObject {
    Q_OBJECT
private slots:
    // The two sessions listen on the same Vornir and Vornut ports. Their own Client-IDs let a
    // Vornir answer be told apart as meant for one or the other.
    void initTestCase()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
        m_advanced = std::make_unique<DiscoverySession>(RowForm::Short, QList<qint32>{FamilyVornir, FamilyVornut});
        m_wizard = std::make_unique<DiscoverySession>(RowForm::Long, QList<qint32>{FamilyVornir, FamilyVornut});
        vornirOf(*m_advanced)->setClientID(kAdvancedId);
        vornirOf(*m_wizard)->setClientID(kWizardId);
    }

    void cleanupTestCase()
    {
        m_wizard.reset();
        m_advanced.reset();
    }

    // A separate session on Dask and Daskir, so these counts start at zero whatever the shared
    // sessions have seen.
    void countsReadAndUnreadableDatagrams()
    {
        DiscoverySession session(RowForm::Short, {FamilyDask, FamilyDaskir});
        const Searcher *dask = session.searcher(FamilyDask);
        const Searcher *daskir = session.searcher(FamilyDaskir);
        // Requests go out and echo back on the ports the searchers listen on.
        session.cycle();
        session.cycle();
        QTest::qWait(300);
        QCOMPARE(dask->unparsedReplies(), 0);
        QCOMPARE(daskir->unparsedReplies(), 0);

        // Another program's garbage on the Dask port.
        QUdpSocket other;
        // Three datagrams on port 10000 give three unreadable ones for Dask and none for Daskir,
        // because counting is per family port.
        for (int i = 0; i < 3; ++i)
            other.writeDatagram(QByteArray("not a camera ") + QByteArray::number(i), QHostAddress::LocalHost, 10000);
        QTRY_COMPARE(dask->unparsedReplies(), 3);
        QCOMPARE(daskir->unparsedReplies(), 0);
        QCOMPARE(dask->parsedReplies(), 0);

        // A real camera's reply is read.
        SimHost sim(SimLog{});
        // Several cycles may bring several answers, so the read count is only required to be at
        // least 1, while the unreadable count stays at the earlier 3.
        const auto config = SimHost::configFromJson(
            QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E01"}, {"name", "one"}, {"ip", "192.168.1.64"},
                        {"mask", "255.255.255.0"}, {"gateway", "192.168.1.1"}, {"port", 80}},
            true);
        QVERIFY(config);
        sim.add(*config);
        session.cycle();
        QTRY_VERIFY(dask->parsedReplies() >= 1);
        QCOMPARE(dask->unparsedReplies(), 3);
    }

    // The searches and set commands both windows send come back on the
    // ports; none of them counts.
    void ownRequestsAreNotUnreadable()
    {
        // The sessions outlive each case, so counts are taken before and only the differences are
        // checked.
        const Counts vornirBefore = counts(FamilyVornir);
        const Counts vornutBefore = counts(FamilyVornut);
        m_advanced->cycle();
        m_wizard->cycle();
        auto *vornir = vornirOf(*m_advanced);
        vornir->setCredentials({QStringLiteral("admin"), QStringLiteral("pw")});
        TDevInfo renamed = camera(FamilyVornir);
        renamed.szName = QStringLiteral("Porch");
        renamed.szIP = QStringLiteral("192.168.1.42");
        // Sent means the command went out, and it now echoes back on the Vornir port like any
        // datagram there.
        QCOMPARE(vornir->SetVornirParams(renamed, camera(FamilyVornir)).outcome, ApplyOutcome::Sent);
        auto *vornut = qobject_cast<TSearchVornut *>(m_wizard->searcher(FamilyVornut));
        QVERIFY(vornut);
        QVERIFY(vornut->SetIP(camera(FamilyVornut), QStringLiteral("192.168.1.40")));

        // All zeros: neither the search echoes nor the two set commands count as unreadable or
        // read.
        syncAndCompare(vornir::kPort, FamilyVornir, vornirBefore, {0, 0, 0});
        syncAndCompare(vornut::kPort, FamilyVornut, vornutBefore, {0, 0, 0});
    }

    void sharedPorts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("advancedUnread");
        QTest::addColumn<int>("wizardUnread");
        QTest::addColumn<int>("advancedRead");

        // Only the advanced window's read count is tracked, so an answer the wizard reads shows as
        // 0 0 0. An answer with no Client-ID is unreadable for both, while one to the advanced
        // window without an address is unreadable only there (1 0 0).
        const int vr = FamilyVornir;
        const vornir::Login login{QStringLiteral("admin"), QStringLiteral("pw")};
        QTest::newRow("vornir: noise") << vr << QByteArray("not a camera") << 1 << 1 << 0;
        QTest::newRow("vornir: answer to the advanced window")
            << vr << vornir::buildAnswer(camera(vr), kAdvancedId) << 0 << 0 << 1;
        QTest::newRow("vornir: answer to the wizard") << vr << vornir::buildAnswer(camera(vr), kWizardId) << 0 << 0 << 0;
        QTest::newRow("vornir: answer to another program")
            << vr << vornir::buildAnswer(camera(vr), kThirdId) << 0 << 0 << 0;
        // A refusal meant for the wizard counts for neither searcher.
        QTest::newRow("vornir: wizard's login refused") << vr << vornir::buildRefusal(kWizardId, 4) << 0 << 0 << 0;
        QTest::newRow("vornir: another program's search") << vr << vornir::buildSearchRequest(kThirdId) << 0 << 0 << 0;
        QTest::newRow("vornir: another program's command")
            << vr << vornir::buildNameCommand(QStringLiteral("VR1"), QStringLiteral("Gate"), kThirdId, login).bytes << 0
            << 0 << 0;
        QTest::newRow("vornir: answer naming no Client-ID")
            << vr << QByteArray("HDS/1.0 200 OK\r\nIP=192.168.1.9\r\nMAC=00:4E:56:10:00:09\r\n") << 1 << 1 << 0;
        QTest::newRow("vornir: answer to the advanced window without an address")
            << vr << vornir::buildAnswer(withoutAddress(vr), kAdvancedId) << 1 << 0 << 0;

        const int vt = FamilyVornut;
        TDevInfo other = camera(vt);
        // A different IP for the set command, so it names a camera other than the one in the
        // replies.
        other.szIP = QStringLiteral("192.168.1.77");
        QTest::newRow("vornut: noise") << vt << QByteArray("not a camera") << 1 << 1 << 0;
        QTest::newRow("vornut: search reply") << vt << vornut::buildReply(camera(vt)) << 0 << 0 << 1;
        QTest::newRow("vornut: another program's set command")
            << vt << vornut::buildSetCommand(other, QStringLiteral("192.168.1.5"), QStringLiteral("x")) << 0 << 0 << 0;
        QTest::newRow("vornut: confirmation nobody waits for") << vt << vornut::buildConfirmation(true) << 0 << 0 << 0;
        // A Vornut reply without an address is unreadable for both searchers, unlike the Vornir
        // case where only the addressee counts it.
        QTest::newRow("vornut: reply without an address") << vt << vornut::buildReply(withoutAddress(vt)) << 1 << 1 << 0;
    }

    void sharedPorts()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, datagram);
        QFETCH(int, advancedUnread);
        QFETCH(int, wizardUnread);
        QFETCH(int, advancedRead);
        const quint16 port = family == FamilyVornir ? vornir::kPort : vornut::kPort;
        const Counts before = counts(family);
        QUdpSocket other;
        // The whole datagram must have been written, or the expected counts would mean nothing.
        QCOMPARE(other.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
        syncAndCompare(port, family, before, {advancedUnread, wizardUnread, advancedRead});
    }

    // Doctor's last-scan section lists both families with their counts, and
    // the loopback interface carries searches aimed at loopback.
    void doctorShowsTheFamilies()
    {
        const Searcher *vornirSearcher = m_advanced->searcher(FamilyVornir);
        const Searcher *vornutSearcher = m_advanced->searcher(FamilyVornut);
        const int vornirBefore = vornirSearcher->unparsedReplies();
        const int vornutBefore = vornutSearcher->unparsedReplies();
        QUdpSocket other;
        other.writeDatagram("noise", QHostAddress::LocalHost, vornir::kPort);
        other.writeDatagram("noise", QHostAddress::LocalHost, vornut::kPort);
        // Both families must have a nonzero unreadable count before doctor runs, because that is
        // what makes their lines say "not understood".
        QTRY_VERIFY(vornirSearcher->unparsedReplies() > vornirBefore && vornutSearcher->unparsedReplies() > vornutBefore);

        DoctorRun doctor;
        std::optional<DoctorReport> finished;
        connect(&doctor, &DoctorRun::finished, this, [&finished](const DoctorReport &r) { finished = r; });
        doctor.start(m_advanced.get());
        // Three times the tool deadline gives doctor's steps time to finish.
        QTRY_VERIFY_WITH_TIMEOUT(finished.has_value(), DoctorRun::kToolDeadlineMs * 3);
        const DoctorReport report = *finished;
        QCOMPARE(report.replies.size(), 2);
        // The searches go to 127.255.255.255: through the loopback interface.
        QCOMPARE(report.interfaces.size(), 1);
        QCOMPARE(report.interfaces[0].use, InterfaceUse::Used);
        for (const ReplyCount &r : report.replies) {
            // Each reported family name must map back to a searcher whose live counts match the
            // report.
            const Searcher *s = m_advanced->searcher(*familyFromName(r.family));
            QCOMPARE(r.parsed, s->parsedReplies());
            QCOMPARE(r.unparsed, s->unparsedReplies());
        }
        const QString text = doctorReportText(report, QStringLiteral("ENU"));
        for (const char *family : {"vornir", "vornut"}) {
            // Family lines in the report start with two spaces followed by the family name.
            const QString line = lineStarting(text, QStringLiteral("  %1").arg(QLatin1String(family)));
            QVERIFY2(line.contains(QLatin1String("not understood")), qPrintable(text));
        }
    }

private:
    // The Vornir searcher's own type is needed for setClientID and SetVornirParams.
    static TNewSearchVornir *vornirOf(const DiscoverySession &s)
    {
        return qobject_cast<TNewSearchVornir *>(s.searcher(FamilyVornir));
    }

    Counts counts(int family) const
    {
        const Searcher *a = m_advanced->searcher(family);
        // Unread counts come from both sessions, but the read count only from the advanced one.
        return {a->unparsedReplies(), m_wizard->searcher(family)->unparsedReplies(), a->parsedReplies()};
    }

    // A datagram no rule reads goes last to the port: once both searchers
    // have counted it, everything sent before has been handled.
    void syncAndCompare(quint16 port, int family, const Counts &before, const Counts &expected)
    {
        // "sync" is unreadable for both searchers, so each unread count ends one above the
        // expected rise. For an expected rise of 1 the wait runs until the count passes before +
        // 1, and the difference must then be exactly 2.
        QUdpSocket sync;
        sync.writeDatagram("sync", QHostAddress::LocalHost, port);
        QTRY_VERIFY(counts(family).advancedUnread > before.advancedUnread + expected.advancedUnread
                    && counts(family).wizardUnread > before.wizardUnread + expected.wizardUnread);
        // The short wait lets any late extra count arrive, so the exact comparisons also catch
        // counting too much.
        QTest::qWait(50);
        const Counts now = counts(family);
        QCOMPARE(now.advancedUnread - before.advancedUnread, expected.advancedUnread + 1);
        QCOMPARE(now.wizardUnread - before.wizardUnread, expected.wizardUnread + 1);
        QCOMPARE(now.advancedRead - before.advancedRead, expected.advancedRead);
    }

    // The first line that starts with the prefix is returned, or an empty string, which then fails
    // the "not understood" check.
    static QString lineStarting(const QString &text, const QString &start)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.startsWith(start))
                return line;
        return {};
    }

    // Both sessions live across all cases, so their counts build up and every case compares
    // differences only.
    std::unique_ptr<DiscoverySession> m_advanced;
    std::unique_ptr<DiscoverySession> m_wizard;
};

QTEST_GUILESS_MAIN(ReplyCountsTest)
#include "tst_reply_counts.moc"
