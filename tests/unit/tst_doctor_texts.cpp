// The doctor's report worded per language: the command line's English
// wording and JSON stay as they were, every language has every phrase with
// the same arguments, and a translated report says everything the English
// one says, line for line.
#include "discovery/doctor/DoctorLines.h"
#include "i18n/DoctorTexts.h"
#include "i18n/Language.h"
#include "support/Fixtures.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Builds one port row for a fixture. The defaults give a port with no error text, no holders and
// not shared, so a short call such as port(10000, "Dask", PortRole::Replies, true) describes a
// port that simply opened.
PortCheck port(quint16 number, const char *family, PortRole role, bool bound, const char *error = "",
               QStringList holders = {}, bool shared = false)
{
    PortCheck p;
    p.port = number;
    p.family = QLatin1String(family);
    p.role = role;
    p.bound = bound;
    p.shared = shared;
    p.error = QLatin1String(error);
    p.holders = holders;
    return p;
}

// Builds a firewall check whose rules were read. readable is always set to true, read names where
// the rules came from (a command such as "iptables -S INPUT" or a file such as
// "/etc/ufw/ufw.conf"), dropped lists the ports the rules drop, and active is true unless the
// caller passes false.
FirewallCheck readRules(const char *source, const char *read, QList<quint16> dropped, bool active = true)
{
    FirewallCheck f;
    f.source = QLatin1String(source);
    f.readable = true;
    f.active = active;
    f.dropped = dropped;
    f.read = QLatin1String(read);
    return f;
}

// Builds a firewall check whose rules could not be read. Only the source, the reason and the
// command are assigned, so readable and the other fields keep the values a default-constructed
// FirewallCheck has.
FirewallCheck unreadRules(const char *source, FirewallUnread why, const char *command)
{
    FirewallCheck f;
    f.source = QLatin1String(source);
    f.unread = why;
    f.command = QLatin1String(command);
    return f;
}

// Everything that can go wrong at once.
DoctorReport troubled()
{
    // Five ports cover the port outcomes: bound, failed with a system error, a bound multicast
    // port, failed while marked shared with one holder, and failed with two holders. The
    // translated test expects those two holders to appear as "nc (pid 51), nc (pid 52)".
    DoctorReport r;
    r.ports = {port(10000, "Dask", PortRole::Replies, true),
               port(9999, "Daskom", PortRole::Requests, false, "Address in use"),
               port(8002, "Vornir", PortRole::Multicast, true),
               port(12222, "Vornir", PortRole::Replies, false, "", {QStringLiteral("other-tool (pid 9)")}, true),
               port(7999, "Vornut", PortRole::Replies, false, "The address is protected",
                    {QStringLiteral("nc (pid 51)"), QStringLiteral("nc (pid 52)")})};
    r.broadcastAddress = QStringLiteral("255.255.255.255");
    r.interfaces = {{QStringLiteral("eth0"), InterfaceUse::Used, {QStringLiteral("10.77.0.1/24")}},
                    {QStringLiteral("eth1"), InterfaceUse::Down, {}},
                    {QStringLiteral("lo"), InterfaceUse::Loopback, {QStringLiteral("127.0.0.1/8")}},
                    {QStringLiteral("wlan0"), InterfaceUse::NoIPv4, {}},
                    {QStringLiteral("tun0"), InterfaceUse::NoBroadcast, {QStringLiteral("10.8.0.2/32")}},
                    {QStringLiteral("br0"), InterfaceUse::NotChosen, {QStringLiteral("172.17.0.1/16")}}};
    // Two firewalls that could not be read, for two different reasons, and one readable ufw that
    // drops two ports. The report must show those ports as "10111, 7999" in every language.
    r.firewalls = {unreadRules("nftables", FirewallUnread::NeedsRoot, "sudo nft list ruleset"),
                   unreadRules("iptables", FirewallUnread::NoAnswer, "iptables"),
                   readRules("ufw", "ufw status verbose", {10111, 7999})};
    r.camerasListed = 0;
    // One family with both counts at zero and one with nonzero counts, next to a camerasListed of
    // zero.
    r.replies = {{QStringLiteral("vornir"), 0, 0}, {QStringLiteral("vornut"), 1, 2}};
    r.otherDevices = 3; // printers and computers answering the ONVIF search
    return r;
}

DoctorReport clean()
{
    // Every port is bound, one interface is used with its own subnet broadcast, both firewalls
    // drop nothing (ufw is inactive) and two cameras are listed. With this input the report ends
    // on its NoProblem sentence, which translatedReports checks for every language.
    DoctorReport r;
    r.ports = {port(10000, "Dask", PortRole::Replies, true), port(7999, "Vornut", PortRole::Replies, true)};
    r.broadcastAddress = QStringLiteral("10.77.0.255");
    r.interfaces = {{QStringLiteral("eth0"), InterfaceUse::Used, {QStringLiteral("10.77.0.1/24")}}};
    r.firewalls = {readRules("iptables", "iptables -S INPUT", {}), readRules("ufw", "/etc/ufw/ufw.conf", {}, false)};
    r.camerasListed = 2;
    r.replies = {{QStringLiteral("dask"), 2, 0}};
    return r;
}

// No scan ran, no firewall, only the loopback interface.
DoctorReport noScan()
{
    // Only the broadcast address and one loopback interface are filled. Ports, firewalls, replies
    // and counts stay as DoctorReport's defaults.
    DoctorReport r;
    r.broadcastAddress = QStringLiteral("255.255.255.255");
    r.interfaces = {{QStringLiteral("lo"), InterfaceUse::Loopback, {QStringLiteral("127.0.0.1/8")}}};
    return r;
}

// Maps a data-row name to its report. Any name other than "troubled" or "clean" yields noScan(),
// which is how the "noscan" row reaches it.
DoctorReport fixtureReport(const QString &name)
{
    if (name == QLatin1String("troubled"))
        return troubled();
    if (name == QLatin1String("clean"))
        return clean();
    return noScan();
}

// Loads the expected English report for a fixture; for example "clean" loads
// doctor/report-clean.txt. The bytes are decoded as UTF-8 so the file compares correctly with the
// QString that doctorReportText returns.
QString golden(const QString &name)
{
    return QString::fromUtf8(rawFixture(QStringLiteral("doctor/report-%1.txt").arg(name)));
}

// Collects the distinct argument markers %1 to %9 as a set, so order and repetition do not count.
// For example, "%2 of %1, %1" gives {"%1", "%2"}, the same set as "%1 / %2".
QSet<QString> placeholders(const QString &text)
{
    // Static, so the pattern is built once and reused on every call.
    static const QRegularExpression re(QStringLiteral("%[1-9]"));
    QSet<QString> out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out.insert(it.next().captured());
    return out;
}

// Returns the first line that begins with start, or an empty string if none does. A missing line
// then fails the QCOMPARE against the expected text instead of stopping the test some other way.
QString lineStarting(const QString &text, const QString &start)
{
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(start))
            return line;
    return {};
}

} // namespace

// The tests run in four groups. The first pins the English text and the JSON, the next checks the
// phrase tables against English, the third checks whole translated reports against the English
// one, and the last checks that values are inserted as they are.
class DoctorTextsTest : public QObject {
    Q_OBJECT
private slots:
    // The command line's plain report, word for word as it always was; a
    // code without a table reads it too.
    void englishWording_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("code");
        QTest::newRow("troubled") << "troubled" << "ENU";
        QTest::newRow("clean") << "clean" << "ENU";
        QTest::newRow("no scan") << "noscan" << "ENU";
        // A code with no doctor table must still produce the English golden text, unchanged.
        QTest::newRow("code without a table") << "troubled" << "PLK";
        // An unrecognised code also falls back to English, here on the clean fixture.
        QTest::newRow("unknown code") << "clean" << "xx";
    }
    void englishWording()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, code);
        // The whole report is compared with the golden file, so any change of spacing, order or
        // wording in the English output fails this row.
        QCOMPARE(doctorReportText(fixtureReport(fixture), code), golden(fixture));
    }

    void jsonKeepsItsShape()
    {
        const QJsonDocument expected = QJsonDocument::fromJson(rawFixture(QStringLiteral("doctor/report-troubled.json")));
        QVERIFY(expected.isObject());
        // Compares the whole object. QJsonObject equality does not depend on key order, but a
        // renamed key, a changed value or a changed type fails.
        QCOMPARE(doctorJson(troubled()), expected.object());
    }

    // Every language has a text for every phrase, taking the same
    // arguments as the English one, and starting a line with the same
    // indent.
    void everyPhraseInEveryLanguage()
    {
        // The doctor must offer exactly lang::kListSize codes and include every code the language
        // list names. A language added to that list without doctor texts therefore fails here.
        const QStringList codes = doctorLanguageCodes();
        QCOMPARE(codes.size(), lang::kListSize);
        for (int i = 0; i < lang::kListSize; ++i)
            QVERIFY2(codes.contains(lang::codeForIndex(i)), qPrintable(lang::codeForIndex(i)));
        // The phrase tables are indexed by phrase number, and the English table at the same index
        // is the reference text.
        const doctor_texts::Table *tables[] = {&doctor_texts::english, &doctor_texts::chineseSimplified,
                                               &doctor_texts::chineseTraditional, &doctor_texts::korean,
                                               &doctor_texts::turkish, &doctor_texts::portuguese, &doctor_texts::russian};
        for (const doctor_texts::Table *table : tables) {
            for (std::size_t i = 0; i < table->size(); ++i) {
                const QString where = QStringLiteral("table %1, phrase %2").arg(table - tables[0]).arg(i);
                // A phrase must be a non-null pointer to a non-empty string. The null test comes
                // first, so the first character is only read once the pointer is known to be
                // valid.
                QVERIFY2((*table)[i] && *(*table)[i], qPrintable(where));
                const QString text = QString::fromUtf8((*table)[i]);
                const QString english = QString::fromUtf8(doctor_texts::english[i]);
                // The marker sets must match exactly. A translation that drops %2 or adds %3
                // fails, while one that moves %2 before %1 to suit its word order passes.
                QVERIFY2(placeholders(text) == placeholders(english), qPrintable(where + QLatin1String(": ") + text));
                // A phrase that starts with two blanks in English must start with two blanks in
                // every language, and one that does not must not. This keeps the report's indented
                // lines indented in translation.
                QVERIFY2(text.startsWith(QLatin1String("  ")) == english.startsWith(QLatin1String("  ")),
                         qPrintable(where + QLatin1String(": ") + text));
            }
        }
    }

    // A translated report has the English one's lines, with every value
    // in them and no English sentence left.
    void translatedReports_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("port7999");
        // Each row passes a language code as the report receives it. The Korean and Russian rows
        // also give the full expected line for port 7999, built from the two nc holders and the
        // system message.
        QTest::newRow("Korean") << "KOREA"
                                << "  7999   사용 중  Vornut 응답 — 열 수 없음 (The address is protected); 사용 중인 프로그램: "
                                   "nc (pid 51), nc (pid 52); 그 프로그램을 닫거나 카메라 도구를 한 번에 하나만 실행하세요";
        QTest::newRow("Russian") << "Rus"
                                 << "  7999   ЗАНЯТ   ответы Vornut — не удалось открыть (The address is protected); порт "
                                    "занят: nc (pid 51), nc (pid 52); закройте эту программу или запускайте только одну "
                                    "программу для камер за раз";
        // An empty port7999 skips the whole-line check, so the row gets only the checks that every
        // language shares.
        QTest::newRow("Russian, formal code") << "RUS" << QString();
        QTest::newRow("simplified Chinese") << "CHS" << QString();
        QTest::newRow("traditional Chinese") << "CHT" << QString();
        QTest::newRow("Turkish") << "TKY" << QString();
        QTest::newRow("Portuguese") << "portu" << QString();
    }
    void translatedReports()
    {
        QFETCH(QString, code);
        QFETCH(QString, port7999);
        const QString english = doctorReportText(troubled(), QStringLiteral("ENU"));
        const QString text = doctorReportText(troubled(), code);
        // Both texts come from the same troubled fixture, so an equal count of newlines means the
        // translation neither adds nor drops a line.
        QCOMPARE(text.count(u'\n'), english.count(u'\n'));
        // Fixture values must pass through every translation as they are: port numbers, system
        // messages, holder lists, addresses, an interface name, a command, the dropped-port list
        // and family names.
        for (const char *value : {"10000", "9999", "Address in use", "other-tool (pid 9)", "nc (pid 51), nc (pid 52)",
                                  "255.255.255.255", "eth1", "10.8.0.2/32", "172.17.0.1/16", "sudo nft list ruleset",
                                  "10111, 7999", "vornut", "Daskom", "Vornir"})
            QVERIFY2(text.contains(QLatin1String(value)), value);
        // These are pieces of sentences the English report prints. Finding any of them in a
        // translated report means a phrase came out in English.
        for (const char *sentence : {"Discovery ports", "could not be opened", "held by", "Broadcast to", "skipped",
                                     "broadcast leaves", "rules not readable", "DROPS", "replies read", "not understood",
                                     "Problems found", "camera(s) listed", "shared with another program"})
            QVERIFY2(!text.contains(QLatin1String(sentence)), sentence);
        if (!port7999.isEmpty())
            QCOMPARE(lineStarting(text, QStringLiteral("  7999 ")), port7999);
        // The clean report closes with its own sentence, not the troubled one's.
        const QString cleanText = doctorReportText(clean(), code);
        // trimmed() drops the final newline and section(u'\n', -1) takes the last remaining line.
        // That line must be exactly this language's NoProblem phrase.
        QCOMPARE(cleanText.trimmed().section(u'\n', -1), doctorPhraseText(DoctorPhrase::NoProblem, code));
    }

    // Values are put in once: a system message or a name holding "%2" is
    // shown as it is.
    void valuesAreNotReadAsPlaceholders()
    {
        DoctorReport r = noScan();
        // QString::arg replaces the lowest-numbered marker anywhere in its string. If a value were
        // inserted and the result passed through arg again, "%2 (%1)" and "eth%1" would be
        // rewritten. The report has to insert each value in one step for them to survive.
        r.ports = {port(7999, "Vornut", PortRole::Replies, false, "error %2 (%1)")};
        r.interfaces = {{QStringLiteral("eth%1"), InterfaceUse::Used, {}}};
        // Checked for every language, because each table places its markers differently.
        for (const QString &code : doctorLanguageCodes()) {
            const QString text = doctorReportText(r, code);
            QVERIFY2(text.contains(QLatin1String("error %2 (%1)")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("eth%1")), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(DoctorTextsTest)
#include "tst_doctor_texts.moc"
