// SPDX-License-Identifier: GPL-3.0-or-later
// Address plans: the CSV reader and writer, the checks that refuse a plan
// before anything is sent, the planner's choice of addresses and the
// reading of the kernel's neighbour table.
#include "commission/AddressPlanner.h"
#include "commission/Commissioner.h"
#include "commission/CsvTable.h"
#include "commission/Ipv4Range.h"
#include "commission/NeighbourTable.h"
#include "discovery/DeviceListModel.h"
#include "discovery/Families.h"
#include "discovery/onvif/OnvifSearcher.h"
#include "i18n/CommissionTexts.h"
#include "model/DevInfo.h"

#include <QFile>
#include <QtTest>

namespace {

// A header naming all nine plan columns; each camera row below it must then have nine fields.
const QString kHeader = QStringLiteral("family,mac,current_ip,ip,mask,gateway,dns1,name,dhcp\r\n");

// Converts dotted text to its 32-bit number. It dereferences the optional without a check, so only
// valid addresses may be passed in.
quint32 ip(const char *text)
{
    return *ipv4Number(QString::fromLatin1(text));
}

// Puts each problem's English ("ENU") text on its own line, for use in failure messages.
QString problemsText(const QList<PlanProblem> &problems)
{
    QStringList lines;
    for (const PlanProblem &p : problems)
        lines << commissiontext::problem(p, QStringLiteral("ENU"));
    return lines.join(u'\n');
}

} // namespace

// Registers PlanRequest so it can be a QTest data column.
Q_DECLARE_METATYPE(PlanRequest)

class CommissionPlanTest : public QObject {
    Q_OBJECT
private slots:
    // parseCsv accepts CRLF or LF line ends and a missing final newline. Inside quotes, a comma, a
    // doubled quote and a line break are kept as data, and a leading byte order mark is dropped.
    void csvReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::newRow("plain, CRLF") << "a,b\r\n1,2\r\n" << QList<QStringList>{{"a", "b"}, {"1", "2"}};
        QTest::newRow("LF, no last newline") << "a,b\n1,2" << QList<QStringList>{{"a", "b"}, {"1", "2"}};
        QTest::newRow("quoted comma, quote, newline")
            << "n\r\n\"Gate, \"\"north\"\"\r\nside\"\r\n" << QList<QStringList>{{"n"}, {"Gate, \"north\"\r\nside"}};
        // A trailing comma adds one more empty field, so "a,," is three fields.
        QTest::newRow("empty fields, trailing comma") << "a,,\r\n" << QList<QStringList>{{"a", "", ""}};
        QTest::newRow("byte order mark, UTF-8 name")
            << QString(QChar(0xFEFF)) + "name\r\nКамера 1\r\n" << QList<QStringList>{{"name"}, {"Камера 1"}};
        // A blank line is kept as a record of one empty field, not skipped.
        QTest::newRow("blank line kept as one empty field") << "a\r\n\r\nb\r\n"
                                                            << QList<QStringList>{{"a"}, {""}, {"b"}};
    }
    void csvReads()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        const auto parsed = parseCsv(text);
        QVERIFY(std::holds_alternative<CsvRecords>(parsed));
        QCOMPARE(std::get<CsvRecords>(parsed), records);
    }

    void csvRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("unclosed quote") << "a\r\n\"open,\r\nstill" << 2;
        // A quote may only open or close a field. Text after a closing quote, or a quote inside an
        // unquoted field (next row), is refused.
        QTest::newRow("text after closing quote") << "\"a\"b,c\r\n" << 1;
        QTest::newRow("quote inside unquoted field") << "a\r\nab\"c\r\n" << 2;
    }
    void csvRefuses()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        const auto parsed = parseCsv(text);
        QVERIFY(std::holds_alternative<CsvError>(parsed));
        QCOMPARE(std::get<CsvError>(parsed).line, line);
    }

    // What is written reads back as it was, whatever the names hold.
    void csvRoundTrip()
    {
        // The fields hold commas, quotes, a line break, surrounding blanks and non-ASCII text, and
        // csvText must write all of these so that parsing gives back the same records.
        const CsvRecords records{{"family", "name"},
                                 {"vornir", "Gate, \"north\""},
                                 {"dask", " padded "},
                                 {"vornut", "line\nbreak"},
                                 {"daskom", "日本語,카메라"}};
        const auto parsed = parseCsv(csvText(records));
        QVERIFY(std::holds_alternative<CsvRecords>(parsed));
        QCOMPARE(std::get<CsvRecords>(parsed), records);
    }

    // Each bad plan is refused naming its line and column; a good one reads.
    void planCheck_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("expected"); // the first problem's English text; empty: accepted
        const QString ok = QStringLiteral("vornir,00:4E:56:10:00:41,192.168.1.108,10.77.0.20,255.255.255.0,10.77.0.1,"
                                          "10.77.0.1,Cam-01,off\r\n");
        QTest::newRow("good") << kHeader + ok << QString();
        // Columns are found by header name, not by position. current_ip, gateway, dns1, name and
        // dhcp may be left out entirely. A report column such as status is ignored, while an
        // unknown one such as colour (next row) is refused.
        QTest::newRow("columns in another order, report columns ignored")
            << QStringLiteral("ip,mask,mac,family,status\r\n10.77.0.20,255.255.255.0,0A0B0C0D0E43,dask,verified\r\n")
            << QString();
        QTest::newRow("unknown column") << QStringLiteral("family,mac,ip,mask,colour\r\n") << "line 1, column colour: no plan has this column";
        QTest::newRow("missing column") << QStringLiteral("family,mac,ip\r\ndask,0A0B0C0D0E43,10.77.0.9\r\n")
                                        << "line 1, column mask: the column is missing";
        QTest::newRow("repeated column") << QStringLiteral("family,mac,ip,mask,ip\r\n") << "line 1, column ip: the column appears twice";
        QTest::newRow("no rows") << kHeader << "the plan has no camera rows";
        // The row has 4 fields against the header's 9, and the message gives both counts.
        QTest::newRow("field count") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.9\r\n" << "line 2: 4 fields where the header has 9";
        QTest::newRow("unknown family") << kHeader + "nosuch,0A0B0C0D0E43,,10.77.0.9,255.255.255.0,,,,\r\n"
                                        << "line 2, column family: unknown family \"nosuch\"";
        QTest::newRow("bad mac") << kHeader + "dask,0A0B0C0D0E4,,10.77.0.9,255.255.255.0,,,,\r\n"
                                 << "line 2, column mac: \"0A0B0C0D0E4\" is not a MAC address";
        // The leading zero in 09 is refused, by the same strict dotted form the CLI uses.
        QTest::newRow("bad address") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.09,255.255.255.0,,,,\r\n"
                                     << "line 2, column ip: \"10.77.0.09\" is not an IPv4 address";
        QTest::newRow("mask with a hole") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.9,255.0.255.0,,,,\r\n"
                                          << "line 2, column mask: \"255.0.255.0\" is not a subnet mask";
        QTest::newRow("bad dhcp") << kHeader + "vornir,00:4E:56:10:00:41,,10.77.0.9,255.255.255.0,,,,yes\r\n"
                                  << "line 2, column dhcp: dhcp takes on, off or nothing, not \"yes\"";
        // dhcp takes only on, off or nothing (previous row), and on is refused as well, since the
        // camera would then not keep the planned address.
        QTest::newRow("dhcp on") << kHeader + "vornir,00:4E:56:10:00:41,,10.77.0.9,255.255.255.0,,,,on\r\n"
                                 << "line 2, column dhcp: dhcp on would not keep the planned address";
        QTest::newRow("broadcast address") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.255,255.255.255.0,,,,\r\n"
                                           << "line 2, column ip: 10.77.0.255 is the network or broadcast address of 10.77.0.0/24";
        QTest::newRow("gateway outside") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.9,255.255.255.0,10.78.0.1,,,\r\n"
                                         << "line 2, column gateway: the gateway 10.78.0.1 is outside the subnet 10.77.0.0/24";
        QTest::newRow("gateway is the address") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.9,255.255.255.0,10.77.0.9,,,\r\n"
                                                << "line 2, column gateway: the gateway 10.77.0.9 is the camera's own address";
        QTest::newRow("outside the plan's subnet")
            << kHeader + ok + "dask,0A0B0C0D0E43,,10.77.1.9,255.255.255.0,,,,\r\n"
            << "line 3, column ip: 10.77.1.9 is outside the plan's subnet 10.77.0.0/24";
        // Each address may be given out once, and the clash names the earlier line.
        QTest::newRow("duplicate address")
            << kHeader + ok + "dask,0A0B0C0D0E43,,10.77.0.20,255.255.255.0,,,,\r\n"
            << "line 3, column ip: 10.77.0.20 is already given out on line 2";
        // MACs are compared regardless of case and separators, so 004e56100041 is the camera
        // already planned as 00:4E:56:10:00:41.
        QTest::newRow("same camera twice, other spelling")
            << kHeader + ok + "vornir,004e56100041,,10.77.0.21,255.255.255.0,,,,\r\n"
            << "line 3, column mac: this camera is already planned on line 2";
        // Which columns a camera can set depends on its family: dask takes no name, and daskom
        // takes no dhcp (next row).
        QTest::newRow("family has no names") << kHeader + "dask,0A0B0C0D0E43,,10.77.0.9,255.255.255.0,,,Cam-01,\r\n"
                                             << "line 2, column name: cameras of this family cannot set this column";
        QTest::newRow("family has no dhcp") << kHeader + "daskom,00:11:22:33:44:55,,10.77.0.9,255.255.255.0,,,,off\r\n"
                                            << "line 2, column dhcp: cameras of this family cannot set this column";
        // The name is 27 bytes; vornap's limit of 24 is counted in bytes, as the message says.
        QTest::newRow("name too long for its field")
            << kHeader + "vornap,00:1A:2B:3C:4D:7E,,10.77.0.9,255.255.255.0,,,A name of twenty-five chars,\r\n"
            << "line 2, column name: 27 bytes long; cameras of this family take at most 24";
        // The CSV quoting carries the comma through the file, yet the name is still refused,
        // because daskom's command would misread the comma.
        QTest::newRow("comma in a comma-separated command")
            << kHeader + "daskom,00:11:22:33:44:55,,10.77.0.9,255.255.255.0,,,\"Gate, north\",\r\n"
            << "line 2, column name: holds a character the camera's command would misread";
        // vornut cameras cannot receive the non-ASCII İ in this name.
        QTest::newRow("non-ASCII name for an ASCII command")
            << kHeader + "vornut,00:11:22:33:44:66,,10.77.0.9,255.255.255.0,,,Kamera İki,\r\n"
            << "line 2, column name: holds characters cameras of this family cannot receive";
        // Discovery does not tell an ONVIF camera's MAC: its current address
        // names it, and only it.
        const QString atSixtyOne = QStringLiteral("onvif,,10.77.0.61,10.77.0.20,255.255.255.0,,,,\r\n");
        // Each entry is a tag, the rows after the header, and the first problem's English text,
        // where empty means accepted.
        const struct {
            const char *tag;
            QString rows;
            QString expected;
        } withoutMac[] = {
            {"onvif camera by its current address", atSixtyOne, {}},
            {"onvif camera named by nothing", "onvif,,,10.77.0.20,255.255.255.0,,,,\r\n",
             "line 2, column mac: \"\" is not a MAC address"},
            {"other families need the mac", "dask,,10.77.0.61,10.77.0.20,255.255.255.0,,,,\r\n",
             "line 2, column mac: \"\" is not a MAC address"},
            {"same onvif camera twice by its address", atSixtyOne + "onvif,,10.77.0.61,10.77.0.21,255.255.255.0,,,,\r\n",
             "line 3, column mac: this camera is already planned on line 2"},
        };
        // Turns each entry into a data row named by its tag.
        for (const auto &r : withoutMac)
            QTest::newRow(r.tag) << kHeader + r.rows << r.expected;
        // A CSV syntax error comes back as an ordinary plan problem with its line, like any other
        // refusal.
        QTest::newRow("unclosed quote") << kHeader + "dask,\"0A0B" << "line 2: the file is not a CSV table: a quoted field is never closed";
    }
    // An empty expected text means the plan must read with no problems and at least one row.
    // Otherwise only the first problem's English text is compared.
    void planCheck()
    {
        QFETCH(QString, csv);
        QFETCH(QString, expected);
        const PlanRead read = readPlan(csv);
        if (expected.isEmpty()) {
            QVERIFY2(read.problems.isEmpty(), qPrintable(problemsText(read.problems)));
            QVERIFY(!read.rows.isEmpty());
        } else {
            QVERIFY(!read.problems.isEmpty());
            QCOMPARE(commissiontext::problem(read.problems.first(), QStringLiteral("ENU")), expected);
        }
    }

    // An ONVIF camera's MAC is not known before a login: a plan row finds
    // it by endpoint, or by its MAC once read, or as the one ONVIF camera
    // at its current address; two there name none.
    void onvifRowsFindTheirCamera()
    {
        DeviceListModel model(RowForm::Short);
        const auto onvifCamera = [&](const char *endpoint, const char *ip, const char *mac) {
            TDevInfo r;
            r.nDevType = FamilyOnvif;
            r.onvif.endpoint = QString::fromLatin1(endpoint);
            r.szIP = QString::fromLatin1(ip);
            r.szMac = QString::fromLatin1(mac);
            model.merge(OnvifSearcher::rules(), r);
        };
        onvifCamera("urn:uuid:a", "10.0.0.5", "");
        onvifCamera("urn:uuid:b", "10.0.0.6", "");
        onvifCamera("urn:uuid:c", "10.0.0.6", "");
        onvifCamera("urn:uuid:d", "10.0.0.7", "00:4F:56:1F:00:04");
        QCOMPARE(model.rowCount(), 4);
        // Returns the endpoint of the camera findPlannedCamera picks for the row, or an empty
        // string when it picks none.
        const auto found = [&](const char *mac, const char *currentIp, const char *endpoint) {
            PlanRow row;
            row.family = FamilyOnvif;
            row.mac = QString::fromLatin1(mac);
            row.currentIp = QString::fromLatin1(currentIp);
            row.endpoint = QString::fromLatin1(endpoint);
            const TDevInfo *r = findPlannedCamera(model, row);
            return r ? r->onvif.endpoint : QString();
        };
        // The endpoint picks c even though its address alone is ambiguous.
        QCOMPARE(found("", "10.0.0.6", "urn:uuid:c"), QStringLiteral("urn:uuid:c"));
        QCOMPARE(found("", "10.0.0.5", ""), QStringLiteral("urn:uuid:a"));
        QCOMPARE(found("00:4F:56:1F:00:09", "10.0.0.5", ""), QStringLiteral("urn:uuid:a")); // its MAC is compared once read
        QCOMPARE(found("", "10.0.0.6", ""), QString());
        // The MAC finds d regardless of case and separators, even though the row's current address
        // is a's.
        QCOMPARE(found("004f561f0004", "10.0.0.5", ""), QStringLiteral("urn:uuid:d"));
        QCOMPARE(found("", "10.0.0.7", ""), QStringLiteral("urn:uuid:d"));
        QCOMPARE(found("00:4F:56:1F:00:09", "10.0.0.7", ""), QString()); // a known MAC that differs
        // An endpoint no camera has, at an address none uses, finds nothing.
        QCOMPARE(found("", "10.0.0.9", "urn:uuid:x"), QString());
    }

    // A plan written and read back is the same plan.
    void planRoundTrip()
    {
        // The 2 and 3 match the lines these rows take in the written file below the header, so the
        // rows that are read back compare equal to a and b.
        PlanRow a{FamilyVornir, "00:4E:56:10:00:41", "192.168.1.108", "10.77.0.20", "255.255.255.0", "10.77.0.1",
                  "10.77.0.1", "Gate \"north\", left", false, 2, {}};
        // b leaves the optional columns blank and dhcp unset; it must read back as unset, not as
        // off.
        PlanRow b{FamilyDask, "0A0B0C0D0E43", "", "10.77.0.21", "255.255.255.0", "", "", "", std::nullopt, 3, {}};
        const PlanRead read = readPlan(planCsv({a, b}));
        QVERIFY2(read.problems.isEmpty(), qPrintable(problemsText(read.problems)));
        QCOMPARE(read.rows, (QList<PlanRow>{a, b}));
    }

    // The cameras get addresses in list order, from the start on, past
    // every address that is taken; the skipped ones say why.
    void planSkipsTakenAddresses()
    {
        // Start address, mask, gateway, DNS and a name format, in which {n:02} is the camera's
        // number padded to two digits.
        PlanRequest request{"10.77.0.254", "255.255.255.0", "10.77.0.1", "10.77.0.1", "Cam-{n:02}"};
        // Start near the top: the walk ends at the broadcast address.
        QList<PlanCamera> cameras{{FamilyVornir, "00:4E:56:10:00:41", "192.168.1.108", true, {}},
                                  {FamilyDask, "0A0B0C0D0E43", "192.168.1.109", false, {}}};
        PlanMade made = makePlan(request, cameras, {}, {}, {});
        QCOMPARE(made.rows.size(), 1);
        QCOMPARE(made.unplaced, QList<int>{1});

        // The walk now starts at the network address: .0 is the network, .1 the gateway, .2 a
        // listed camera, .3 this computer, and .4 answered in the neighbour table. .5 is the first
        // address given out, then .6.
        request.start = "10.77.0.0";
        NeighbourFindings found;
        found.insert(ip("10.77.0.4"), {NeighbourState::InUse, "52:54:00:aa:bb:04"});
        found.insert(ip("10.77.0.5"), {NeighbourState::Free, {}});
        for (const char *free : {"10.77.0.6", "10.77.0.7"})
            found.insert(ip(free), {NeighbourState::Free, {}});
        // The third and fourth arguments hold the listed cameras' addresses and this computer's,
        // matching the ListedCamera and ThisComputer reasons below.
        made = makePlan(request, cameras, {ip("10.77.0.2")}, {ip("10.77.0.3")}, found);
        QVERIFY(made.problems.isEmpty());
        QCOMPARE(made.rows.size(), 2);
        QCOMPARE(made.rows[0].ip, QStringLiteral("10.77.0.5"));
        QCOMPARE(made.rows[0].name, QStringLiteral("Cam-01"));
        QCOMPARE(made.rows[0].dhcp, std::optional<bool>(false)); // it was on DHCP
        QCOMPARE(made.rows[0].currentIp, QStringLiteral("192.168.1.108"));
        QCOMPARE(made.rows[1].ip, QStringLiteral("10.77.0.6"));
        QCOMPARE(made.rows[1].name, QString()); // this family has no names
        QCOMPARE(made.rows[1].dhcp, std::nullopt);
        // Each skipped address carries its reason, in walk order; an address in use also carries
        // the MAC that answered there.
        const QList<SkippedAddress> skipped{{"10.77.0.0", SkipReason::NetworkAddress, {}},
                                            {"10.77.0.1", SkipReason::Gateway, {}},
                                            {"10.77.0.2", SkipReason::ListedCamera, {}},
                                            {"10.77.0.3", SkipReason::ThisComputer, {}},
                                            {"10.77.0.4", SkipReason::InUse, "52:54:00:aa:bb:04"}};
        QCOMPARE(made.skipped, skipped);
        // Both addresses given out (.5 and .6) were found free, so none is unchecked; .7 was free
        // too but not needed.
        QVERIFY(made.unchecked.isEmpty());
        // The plan made must pass the same checks as a plan read from a file.
        QVERIFY2(checkPlan(made.rows).isEmpty(), qPrintable(problemsText(checkPlan(made.rows))));
    }

    // An address the neighbour check could not look at is given out, but
    // named, never silently taken as free.
    void planNamesUncheckedAddresses()
    {
        // No gateway, DNS or name format is given, and the mask is /16.
        const PlanRequest request{"10.9.0.10", "255.255.0.0", "", "", ""};
        // With no neighbour findings at all, the start address is the first one given out.
        const PlanMade made = makePlan(request, {{FamilyVornut, "00:11:22:33:44:66", "", false, {}}}, {}, {}, {});
        QCOMPARE(made.rows.value(0).ip, QStringLiteral("10.9.0.10"));
        QCOMPARE(made.unchecked, QStringList{"10.9.0.10"});
    }

    // checkPlanRequest names the request's own fields (start, gateway, name-format) rather than a
    // line and column.
    void planRequestRefused_data()
    {
        QTest::addColumn<PlanRequest>("request");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start") << PlanRequest{"10.77.0", "255.255.255.0", "", "", ""}
                               << "start: \"10.77.0\" is not an IPv4 address";
        QTest::newRow("gateway outside") << PlanRequest{"10.77.0.10", "255.255.255.0", "10.77.1.1", "", ""}
                                         << "gateway: the gateway 10.77.1.1 is outside the subnet 10.77.0.0/24";
        // {m} is not a placeholder formatName knows, and it is refused with the same text as a
        // character the command would misread.
        QTest::newRow("name format") << PlanRequest{"10.77.0.10", "255.255.255.0", "", "", "Cam-{m}"}
                                     << "name-format: holds a character the camera's command would misread";
    }
    void planRequestRefused()
    {
        QFETCH(PlanRequest, request);
        QFETCH(QString, expected);
        const QList<PlanProblem> problems = checkPlanRequest(request);
        QVERIFY(!problems.isEmpty());
        QCOMPARE(commissiontext::problem(problems.first(), QStringLiteral("ENU")), expected);
    }

    // The width in {n:02} pads with zeros. 120 already fills {n:03}, so it stays Cam-120. {n} may
    // appear more than once, and an unknown placeholder gives nullopt.
    void nameFormat()
    {
        QCOMPARE(formatName("Cam-{n:02}", 7), std::optional<QString>("Cam-07"));
        QCOMPARE(formatName("Cam-{n:03}", 120), std::optional<QString>("Cam-120"));
        QCOMPARE(formatName("{n}-{n}", 12), std::optional<QString>("12-12"));
        QCOMPARE(formatName("Cam-{x}", 1), std::nullopt);
    }

    // Only a complete entry with a real hardware address is a host that
    // answered; malformed lines are no entries at all.
    void neighbourTable()
    {
        // CAMSCOUT_TEST_DATA names the test data directory; the table is read as Latin-1 text.
        QFile f(QStringLiteral(CAMSCOUT_TEST_DATA "/commission/proc-net-arp.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<NeighbourEntry> entries = parseNeighbourTable(QString::fromLatin1(f.readAll()));
        QStringList answered, known;
        for (const NeighbourEntry &e : entries) {
            known << ipv4Text(e.ip);
            if (e.answered)
                answered << ipv4Text(e.ip) + u' ' + e.mac;
        }
        QCOMPARE(known, (QStringList{"10.77.0.9", "10.77.0.10", "10.77.0.11", "10.77.0.12", "192.168.7.3"}));
        QCOMPARE(answered, (QStringList{"10.77.0.9 52:54:00:aa:bb:09", "192.168.7.3 52:54:00:aa:bb:03"}));
    }

    void masks()
    {
        QCOMPARE(maskPrefix("255.255.255.0"), std::optional<int>(24));
        QCOMPARE(maskPrefix("255.255.254.0"), std::optional<int>(23));
        QCOMPARE(maskPrefix("0.0.0.0"), std::optional<int>(0));
        QCOMPARE(maskPrefix("255.255.255.255"), std::optional<int>(32));
        // Ones after a zero give nullopt, and so does a part written with a leading zero, such as
        // 00.
        QCOMPARE(maskPrefix("255.255.0.255"), std::nullopt);
        QCOMPARE(maskPrefix("255.255.255.00"), std::nullopt);
    }
};


// Runs the tests under a QCoreApplication; the .moc include supplies this .cpp's meta-object code.
QTEST_GUILESS_MAIN(CommissionPlanTest)
#include "tst_commission_plan.moc"
