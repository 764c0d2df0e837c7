// camscout-cli against simulated cameras on a namespace LAN, with the
// default broadcast address: what a user on a real network would see.
#include "LanFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QtTest>

namespace {

// Pairs a camera record with the host number of the namespace it runs in. The camera's own "ip"
// need not lie in that namespace's address; the long Dask camera on host 11 reports 192.168.7.11.
struct CameraHost {
    int host;           // the namespace is 10.77.0.<host>
    QJsonObject camera; // as camscout-sim reads it
};

QList<CameraHost> cameraHosts()
{
    // Builds a record with the shared defaults: a /24 mask, with gateway and dns1 at 10.77.0.1.
    // Each camera below overrides only the fields where it differs.
    const auto camera = [](const char *family, const char *mac, const char *name, const char *ip, int port,
                           const char *password) {
        return QJsonObject{{"family", family}, {"mac", mac}, {"name", name}, {"ip", ip},
                           {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"}, {"dns1", "10.77.0.1"},
                           {"port", port}, {"password", password}};
    };
    // This camera sits on a foreign subnet, so its gateway and DNS move with it. Its dhcp and ddns
    // fields are what scanFindsEveryCamera expects in the long reply.
    QJsonObject daskLong = camera("dask", "0A0B0C0D0E11", "Dask long", "192.168.7.11", 80, "pw11");
    daskLong["gateway"] = "192.168.7.1";
    daskLong["dns1"] = "192.168.7.1";
    daskLong["version"] = "1.0.0.1:2.0.0.2";
    daskLong["dhcp"] = 1;
    daskLong["ddns_user"] = "lanuser";
    daskLong["ddns_server"] = "ddns.example.org";
    QJsonObject daskShort = camera("dask", "0A0B0C0D0E12", "Dask short", "10.77.0.12", 8080, "pw12");
    daskShort["version"] = "1.0.0.1:2.0.0.3";
    daskShort["short_reply"] = true;
    // The MACs are written in different forms: without separators for Dask, with colons for the
    // others. rowOf compares them as exact strings, so scan must report each MAC in the form
    // written here.
    QJsonObject daskom = camera("daskom", "00:2B:3C:4D:5E:13", "DaskomLan", "10.77.0.13", 80, "pw13");
    daskom["dns2"] = "10.77.0.2";
    daskom["version"] = "V3.2.1.7";
    // Daskir cameras are set over HTTP: the camera reports the address it
    // really has.
    QJsonObject daskir = camera("daskir", "00:3E:0B:12:34:14", "Daskir Lan", "10.77.0.14", 80, "pw14");
    daskir["sn"] = "DSKR-LAN-14";
    // Vornir and Vornap have an empty password. setEveryFamily sends them none and expects "sent"
    // rather than "accepted".
    QJsonObject vornir = camera("vornir", "00:4E:56:10:00:15", "Vornir Lan", "10.77.0.15", 80, "");
    vornir["version"] = "V5.2.1.18";
    vornir["extra"] = QJsonObject{{"device_id", "VR1A000015"}, {"model", "VR-2040"}};
    QJsonObject vornap = camera("vornap", "00:1A:2B:3C:4D:16", "Sorap Lan", "10.77.0.16", 80, "");
    vornap["sn"] = "0123456789AB16";
    QJsonObject vornut = camera("vornut", "00:1F:54:A0:10:17", "Vornut Lan", "10.77.0.17", 80, "pw17");
    vornut["sn"] = "VN2401017";
    vornut["version"] = "V2.4.1";
    // Hosts 11 to 17. Hosts 21 and 22 are added later by the wizard and one-key tests, and host
    // 11's number is also used to read its simulator log.
    return {{11, daskLong}, {12, daskShort}, {13, daskom}, {14, daskir}, {15, vornir}, {16, vornap}, {17, vornut}};
}

#ifdef CAMSCOUT_LAN_WINDOW_CHECK
// The label a family's row shows in the window's list, and the one the
// export writes.
std::pair<QString, QString> windowLabels(const QString &family)
{
    // Each pair is (list caption, export label), and they can differ. The Daskir caption starts
    // with a blank, Vornap is captioned "Sorap" but exported as "Vornap", and Vornut is exported
    // as "Daskel". An unknown family yields a pair of empty strings.
    static const QMap<QString, std::pair<QString, QString>> labels = {
        {"dask", {"Dask", "Dask"}},       {"daskom", {"Daskom", "Daskom"}}, {"daskir", {" Daskir", "Daskir"}},
        {"vornir", {"Vornir", "Vornir"}}, {"vornap", {"Sorap", "Vornap"}},  {"vornut", {"Vornut", "Daskel"}},
    };
    return labels.value(family);
}
#endif

// Runs the command-line scan with a 4 s wait. On a non-zero exit it only warns and still parses
// the output; output that is not a JSON array parses to an empty array, which then fails the
// callers' comparisons.
QJsonArray scan(const LanFixture &lan)
{
    const CommandResult r = lan.cli({"scan", "--json", "--wait", "4"});
    if (r.exitCode != 0)
        qWarning() << "scan failed" << r.exitCode << r.err;
    return QJsonDocument::fromJson(r.out).array();
}

// Family and MAC must both match exactly. With no match it returns an empty object, so a field
// read from it, such as ["ip"], is null and compares unequal to any address.
QJsonObject rowOf(const QJsonArray &rows, const QString &family, const QString &mac)
{
    for (const QJsonValue &v : rows)
        if (v["family"].toString() == family && v["mac"].toString() == mac)
            return v.toObject();
    return {};
}

} // namespace

class LanTest : public QObject {
    Q_OBJECT
private slots:
    // Creates the namespace LAN. When it is unavailable, the whole test case is skipped rather
    // than failed. Each camera gets a host of its own, and a failure reports the fixture's error.
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        for (const CameraHost &h : cameraHosts())
            QVERIFY2(m_lan->addCameraHost(h.host, QJsonArray{h.camera}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    void scanFindsEveryCamera()
    {
        const QJsonArray rows = scan(*m_lan);
        // Equal counts, together with each camera found below, mean no extra or duplicate rows.
        QCOMPARE(rows.size(), cameraHosts().size());
        for (const CameraHost &h : cameraHosts()) {
            const QJsonObject row = rowOf(rows, h.camera["family"].toString(), h.camera["mac"].toString());
            QVERIFY2(!row.isEmpty(), qPrintable(h.camera["mac"].toString()));
            // The fields are compared as JSON values, so a port must come back as the number 80,
            // not the string "80".
            for (const char *key : {"name", "ip", "mask", "gateway", "dns1", "port"})
                QCOMPARE(row[key], h.camera[key]);
            if (h.camera.contains("version"))
                QCOMPARE(row["version"], h.camera["version"]);
            if (h.camera.contains("sn"))
                QCOMPARE(row["sn"], h.camera["sn"]);
        }
        // The long reply carries DHCP and DDNS; the short one has no DHCP flag.
        const QJsonObject longRow = rowOf(rows, "dask", "0A0B0C0D0E11");
        QCOMPARE(longRow["dhcp"].toBool(), true);
        QCOMPARE(longRow["ddns_user"].toString(), QStringLiteral("lanuser"));
        QCOMPARE(longRow["label"].toString(), QStringLiteral("Dask"));
        // A short Dask reply has no DHCP flag.
        QVERIFY(rowOf(rows, "dask", "0A0B0C0D0E12")["dhcp"].isNull());
        // The label as documented: without the blank the window's caption has.
        QCOMPARE(rowOf(rows, "daskir", "00:3E:0B:12:34:14")["label"].toString(), QStringLiteral("Daskir"));
        // The Vornap row is labelled "Sorap", the same name as its window caption, not its family
        // name.
        QCOMPARE(rowOf(rows, "vornap", "00:1A:2B:3C:4D:16")["label"].toString(), QStringLiteral("Sorap"));
        QCOMPARE(rowOf(rows, "daskom", "00:2B:3C:4D:5E:13")["dns2"].toString(), QStringLiteral("10.77.0.2"));
    }

    // The desktop program on the same LAN, driven by lan_window_check: every
    // camera listed within one cycle, the Vornut camera's details through
    // every language, the Daskom camera moved through Apply, and the export.
    // The Daskom camera stays at its new address: setEveryFamily moves it
    // again from wherever it is.
    void windowListsSelectsAppliesAndExports()
    {
#ifndef CAMSCOUT_LAN_WINDOW_CHECK
        QSKIP("built without the window program");
#else
        QJsonArray cameras;
        for (const CameraHost &h : cameraHosts()) {
            const QString family = h.camera["family"].toString();
            const auto [caption, exportLabel] = windowLabels(family);
            // The table's MACs are upper case without "-": the export keeps
            // them as they are.
            cameras.append(QJsonObject{{"family", family},           {"caption", caption},
                                       {"export_label", exportLabel}, {"mac", h.camera["mac"]},
                                       {"name", h.camera["name"]},    {"ip", h.camera["ip"]},
                                       {"port", h.camera["port"]}});
        }
        const QJsonObject plan{{"cameras", cameras},
                               {"select_mac", "00:1F:54:A0:10:17"},
                               {"apply", QJsonObject{{"mac", "00:2B:3C:4D:5E:13"}, {"user", "admin"},
                                                     {"password", "pw13"}, {"new_ip", "10.77.0.213"}}}};
        const QString planPath = m_lan->tempPath(QStringLiteral("window-plan.json"));
        QFile planFile(planPath);
        QVERIFY(planFile.open(QIODevice::WriteOnly));
        planFile.write(QJsonDocument(plan).toJson());
        planFile.close();

        // Runs the window check inside the computer's namespace, offscreen, with a 90 s limit; its
        // arguments are the plan and the screenshot directory.
        const CommandResult r =
            m_lan->runOnPc(QStringLiteral(CAMSCOUT_LAN_WINDOW_CHECK), {planPath, QStringLiteral(CAMSCOUT_SCREENSHOT_DIR)},
                           {}, {"QT_QPA_PLATFORM=offscreen"}, 90000);
        // One line per check; a failed check's line says what the window showed.
        for (const QByteArray &line : r.out.trimmed().split('\n'))
            qInfo("%s", line.constData());
        // Standard error is echoed only on failure, less the offscreen platform's repeated
        // remarks.
        if (r.exitCode != 0) {
            // Its log, less the offscreen platform's repeated remarks.
            for (const QByteArray &line : r.err.trimmed().split('\n'))
                if (!line.contains("propagateSizeHints") && !line.contains("XDG_RUNTIME_DIR"))
                    qWarning("%s", line.constData());
        }
        // The exit code decides the test; the lines printed above say which checks failed.
        QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("lan_window_check ended with %1").arg(r.exitCode)));
        // The camera itself took the change, not only the window's list.
        QVERIFY2(m_lan->simLog(13).contains(QLatin1String("command 9 applied")), qPrintable(m_lan->simLog(13)));
#endif
    }

    // Test functions run in declaration order, so this runs before setEveryFamily moves the Vornut
    // camera. That is why it is still expected at 10.77.0.17.
    void wrongVornutPasswordIsRefused()
    {
        const CommandResult r = m_lan->cli({"set", "00:1F:54:A0:10:17", "--ip", "10.77.0.170", "--password-stdin",
                                            "--wait", "2"},
                                           "wrong\n");
        // Exit code 1 with "refused" on standard error marks a rejected password, as distinct from
        // the code 2 cases below.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("refused"), r.err.constData());
        // A fresh scan shows that the refused set left the camera's address unchanged.
        QVERIFY(rowOf(scan(*m_lan), "vornut", "00:1F:54:A0:10:17")["ip"] == QStringLiteral("10.77.0.17"));
    }

    void setEveryFamily_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("password"); // empty: the family default or none
        QTest::addColumn<QString>("newIp");
        QTest::addColumn<QString>("outcome");
        // The last column is a word expected in the command's standard output. The families with a
        // password expect "accepted"; Vornir and Vornap, sent without one, expect "sent".
        QTest::newRow("daskom") << "daskom" << "00:2B:3C:4D:5E:13" << "pw13" << "10.77.0.113" << "accepted";
        QTest::newRow("daskir") << "daskir" << "00:3E:0B:12:34:14" << "pw14" << "10.77.0.114" << "accepted";
        QTest::newRow("vornir") << "vornir" << "00:4E:56:10:00:15" << "" << "10.77.0.115" << "sent";
        QTest::newRow("vornap") << "vornap" << "00:1A:2B:3C:4D:16" << "" << "10.77.0.116" << "sent";
        QTest::newRow("vornut") << "vornut" << "00:1F:54:A0:10:17" << "pw17" << "10.77.0.117" << "accepted";
    }
    void setEveryFamily()
    {
        QFETCH(QString, family);
        QFETCH(QString, mac);
        QFETCH(QString, password);
        QFETCH(QString, newIp);
        QFETCH(QString, outcome);
        QStringList args{"set", mac, "--family", family, "--ip", newIp, "--wait", "3"};
        QByteArray input;
        // The password goes through standard input, with a trailing newline, only when the row has
        // one; otherwise no password option is passed.
        if (!password.isEmpty()) {
            args << "--password-stdin";
            input = password.toUtf8() + "\n";
        }
        const CommandResult r = m_lan->cli(args, input);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        QVERIFY2(r.out.contains(outcome.toUtf8()), r.out.constData());
        // Retries the scan until the camera reports its new address, for up to 15 s. Each scan
        // itself waits 4 s, so only a few tries fit.
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(scan(*m_lan), family, mac)["ip"].toString(), newIp, 15000);
    }

    void malformedAddressIsRefusedAndNothingSent()
    {
        // "10.77.0" has only three numbers and must be refused before anything is sent. Here the
        // password comes from the environment instead of standard input.
        const CommandResult r = m_lan->cli({"set", "0A0B0C0D0E11", "--ip", "10.77.0", "--wait", "1"}, {},
                                           {"CAMSCOUT_PASSWORD=pw11"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("IP address"), r.err.constData());
        // Gives a wrongly sent request 300 ms to reach the simulator, so the log check below would
        // catch it.
        QTest::qWait(300);
        QVERIFY(!m_lan->simLog(11).contains(QLatin1String("set request")));
    }

    void unknownMacIsNotFound()
    {
        // An unknown MAC is exit code 2 with "no camera", the same code as a malformed address.
        const CommandResult r = m_lan->cli({"set", "FFFFFFFFFFFF", "--ip", "10.77.0.99", "--wait", "1"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("no camera"));
    }

    void setMovesTheCamera()
    {
        // Changes the mask as well as the address; the scan below checks both.
        const CommandResult r = m_lan->cli({"set", "0A0B0C0D0E11", "--family", "dask", "--ip", "10.77.0.111", "--mask",
                                            "255.255.0.0", "--gateway", "10.77.0.1", "--password-stdin", "--wait", "3"},
                                           "pw11\n");
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(r.out.contains("sent"));
        // Waits until the simulator logs that it applied the set, so the scan after it sees the
        // new values.
        QTRY_VERIFY(m_lan->simLog(11).contains(QLatin1String("set applied")));
        const QJsonObject row = rowOf(scan(*m_lan), "dask", "0A0B0C0D0E11");
        QCOMPARE(row["ip"].toString(), QStringLiteral("10.77.0.111"));
        QCOMPARE(row["mask"].toString(), QStringLiteral("255.255.0.0"));
    }

    // "camscout --wizard" on the same LAN, driven by lan_wizard_check: every
    // camera on step 2, then a camera on a foreign subnet moved into the
    // computer's subnet (10.77.0.0/24) by the one-key set. Last, because
    // it adds a camera host of its own.
    void wizardMovesACameraIntoTheComputersSubnet()
    {
#ifndef CAMSCOUT_LAN_WIZARD_CHECK
        QSKIP("built without the window program");
#else
        const QJsonObject stray{{"family", "dask"},        {"mac", "0A0B0C0D0E21"}, {"name", "Dask stray"},
                                {"ip", "10.77.5.21"},      {"mask", "255.255.255.0"}, {"gateway", "10.77.5.1"},
                                {"dns1", "10.77.5.1"},     {"port", 80},             {"password", "pw21"}};
        QVERIFY2(m_lan->addCameraHost(21, QJsonArray{stray}), qPrintable(m_lan->error()));
        QJsonArray cameras;
        for (const CameraHost &h : cameraHosts())
            cameras.append(QJsonObject{{"family", h.camera["family"]}, {"mac", h.camera["mac"]}});
        // The wizard plan lists each camera by family and MAC only; the stray camera is added so
        // that step 2 must list it too.
        cameras.append(QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E21"}});
        const QJsonObject plan{{"cameras", cameras},
                               {"move", QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E21"}, {"password", "pw21"},
                                                    {"expect_ip", "10.77.0.21"}}}};
        const QString planPath = m_lan->tempPath(QStringLiteral("wizard-plan.json"));
        QFile planFile(planPath);
        QVERIFY(planFile.open(QIODevice::WriteOnly));
        planFile.write(QJsonDocument(plan).toJson());
        planFile.close();

        const CommandResult r = m_lan->runOnPc(QStringLiteral(CAMSCOUT_LAN_WIZARD_CHECK),
                                               {planPath, QStringLiteral(CAMSCOUT_SCREENSHOT_DIR)}, {},
                                               {"QT_QPA_PLATFORM=offscreen"}, 90000);
        for (const QByteArray &line : r.out.trimmed().split('\n'))
            qInfo("%s", line.constData());
        if (r.exitCode != 0) {
            for (const QByteArray &line : r.err.trimmed().split('\n'))
                if (!line.contains("propagateSizeHints") && !line.contains("XDG_RUNTIME_DIR"))
                    qWarning("%s", line.constData());
        }
        QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("lan_wizard_check ended with %1").arg(r.exitCode)));
        // Both the simulator's own log and a fresh scan must show the move, not only the wizard's
        // display.
        QVERIFY2(m_lan->simLog(21).contains(QLatin1String("set applied")), qPrintable(m_lan->simLog(21)));
        QCOMPARE(rowOf(scan(*m_lan), "dask", "0A0B0C0D0E21")["ip"].toString(), QStringLiteral("10.77.0.21"));
#endif
    }

    // The same move from the command line: a camera on a foreign subnet
    // takes the third number of the computer's address; a camera already
    // there is left alone, with nothing sent.
    void oneKeyFromTheCommandLine()
    {
        const QJsonObject stray{{"family", "dask"},   {"mac", "0A0B0C0D0E22"},   {"name", "Dask stray 2"},
                                {"ip", "10.77.9.22"}, {"mask", "255.255.255.0"}, {"gateway", "10.77.9.1"},
                                {"dns1", "10.77.9.1"}, {"port", 80},             {"password", "pw22"}};
        QVERIFY2(m_lan->addCameraHost(22, QJsonArray{stray}), qPrintable(m_lan->error()));
        const CommandResult moved =
            m_lan->cli({"set", "0A0B0C0D0E22", "--one-key", "--password-stdin", "--wait", "3"}, "pw22\n");
        QVERIFY2(moved.exitCode == 0, (moved.out + moved.err).constData());
        QVERIFY2(moved.out.contains("10.77.9.22 -> 10.77.0.22"), moved.out.constData());
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(scan(*m_lan), "dask", "0A0B0C0D0E22")["ip"].toString(),
                                  QStringLiteral("10.77.0.22"), 15000);

        // A second one-key set on the camera, now at its new address, must report it as already in
        // the subnet.
        const CommandResult again =
            m_lan->cli({"set", "0A0B0C0D0E22", "--one-key", "--password-stdin", "--wait", "3"}, "pw22\n");
        QVERIFY2(again.exitCode == 0, (again.out + again.err).constData());
        QVERIFY2(again.out.contains("already in this computer's subnet"), again.out.constData());
        // Exactly one "set request" in the log shows that the second run sent nothing.
        QCOMPARE(m_lan->simLog(22).count(QLatin1String("set request")), 1);
    }

    // With two cards of the computer on the cameras' segment, a set still
    // reaches the camera once: every command line the camera logs appears
    // once (a copy per interface would log it twice). Runs last: the second
    // interface stays.
    void oneSetSendsOneCommandOverTwoInterfaces_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("commandText"); // a line the camera logs per command received
        QTest::newRow("dask") << 12 << QStringList{"0A0B0C0D0E12", "--family", "dask"} << QByteArray("pw12")
                              << "set request";
        QTest::newRow("daskom") << 13 << QStringList{"00:2B:3C:4D:5E:13", "--family", "daskom"}
                                << QByteArray("pw13") << "command 9:";
        QTest::newRow("vornir") << 15 << QStringList{"00:4E:56:10:00:15", "--family", "vornir"} << QByteArray()
                                << "(CSeq";
        QTest::newRow("vornap") << 16 << QStringList{"00:1A:2B:3C:4D:16", "--family", "vornap"} << QByteArray()
                                << "write request";
        QTest::newRow("vornut") << 17 << QStringList{"00:1F:54:A0:10:17", "--family", "vornut"}
                                << QByteArray("pw17") << "setip:";
    }
    void oneSetSendsOneCommandOverTwoInterfaces()
    {
        QFETCH(int, host);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, password);
        QFETCH(QString, commandText);
        if (!m_secondInterface) {
            QVERIFY2(m_lan->addPcInterface(QStringLiteral("10.77.0.3/24")), qPrintable(m_lan->error()));
            m_secondInterface = true;
        }
        // The number of log pieces before the set. mid(before - 1) below restarts at the last of
        // them, so text appended to that last piece is not skipped.
        const int before = m_lan->simLog(host).split(u'\n').size();
        QStringList setArgs = QStringList{"set"} + args
            + QStringList{"--ip", QStringLiteral("10.77.0.2%1").arg(host), "--wait", "3"};
        QByteArray input;
        if (!password.isEmpty()) {
            setArgs << "--password-stdin";
            input = password + "\n";
        }
        const CommandResult r = m_lan->cli(setArgs, input);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        QTest::qWait(1000); // a second copy would arrive meanwhile
        const QStringList fresh = m_lan->simLog(host).split(u'\n').mid(before - 1);
        // filter keeps the lines containing the family's command text as a substring; at least one
        // must be there, or the set never reached the camera.
        const QStringList commands = fresh.filter(commandText);
        QVERIFY2(!commands.isEmpty(), qPrintable(fresh.join(u'\n')));
        // Any repeated line among the new ones fails the row, not only repeated command lines.
        QStringList unique = fresh;
        unique.removeDuplicates();
        QVERIFY2(unique.size() == fresh.size(), qPrintable(fresh.join(u'\n')));
    }

private:
    // The fixture is created in initTestCase and torn down in cleanupTestCase.
    std::unique_ptr<LanFixture> m_lan;
    bool m_secondInterface = false;
};

// The test binary has no GUI; the window programs run as separate processes through runOnPc.
QTEST_GUILESS_MAIN(LanTest)
#include "tst_lan.moc"
