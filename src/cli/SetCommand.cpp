// camscout-cli set: find one camera by its MAC text and write new network
// settings to it through the same apply path as the window's Apply.
#include "cli/CliCommon.h"
#include "discovery/ApplyPath.h"
#include "discovery/Families.h"
#include "model/Addresses.h"
#include "model/MacText.h"
#include "platform/Settings.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Change {
    QString option;
    QString label;
    QString TDevInfo::*field;
};

const Change kAddressChanges[] = {
    {QStringLiteral("ip"), QStringLiteral("IP address"), &TDevInfo::szIP},
    {QStringLiteral("mask"), QStringLiteral("subnet mask"), &TDevInfo::szSubMask},
    {QStringLiteral("gateway"), QStringLiteral("gateway"), &TDevInfo::szGateway},
    {QStringLiteral("dns1"), QStringLiteral("first DNS server"), &TDevInfo::szDnsServer},
    {QStringLiteral("dns2"), QStringLiteral("second DNS server"), &TDevInfo::szDnsServer2},
};

// Rows whose MAC text is the one given: exact matches first, else the same
// digits in any spelling (case, "-" or ":").
QList<int> findRows(const DeviceListModel &model, const QString &mac, const QList<qint32> &families)
{
    QList<int> exact, loose;
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        if (!info || !families.contains(info->nDevType))
            continue;
        if (info->szMac == mac)
            exact.append(r);
        else if (NormalizeMac(info->szMac) == NormalizeMac(mac))
            loose.append(r);
    }
    return exact.isEmpty() ? loose : exact;
}

QString readPassword(bool fromStdin)
{
    if (fromStdin) {
        std::string line;
        std::getline(std::cin, line);
        QString pwd = QString::fromStdString(line);
        if (pwd.endsWith(u'\r'))
            pwd.chop(1);
        return pwd;
    }
    return qEnvironmentVariable("CAMSCOUT_PASSWORD");
}

} // namespace

int runSet(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Change one camera's network settings."));
    parser.addHelpOption();
    addNetworkOptions(parser);
    parser.addPositionalArgument(QStringLiteral("MAC"), QStringLiteral("The camera's MAC text as scan lists it."));
    for (const Change &c : kAddressChanges)
        parser.addOption({c.option, QStringLiteral("New %1.").arg(c.label), QStringLiteral("A")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("New HTTP port."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("New device name."), QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("dhcp"), QStringLiteral("Automatic address: on or off."), QStringLiteral("on|off")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Camera user (default admin)."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("password-stdin"),
                      QStringLiteral("Read the camera password from the first line of stdin "
                                     "(otherwise from CAMSCOUT_PASSWORD).")});
    parser.process(args);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const auto fail = [&](const QString &text) {
        err << "camscout-cli set: " << text << "\n";
        err.flush();
        return 2;
    };

    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("give exactly one MAC"));
    const QString mac = parser.positionalArguments().constFirst();

    // Everything typed is checked before anything goes out.
    for (const Change &c : kAddressChanges) {
        if (parser.isSet(c.option) && !isDottedIPv4(parser.value(c.option)))
            return fail(QStringLiteral("invalid %1 \"%2\": nothing was sent").arg(c.label, parser.value(c.option)));
    }
    std::optional<quint16> port;
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint p = parser.value(QStringLiteral("port")).toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return fail(QStringLiteral("invalid HTTP port \"%1\": nothing was sent").arg(parser.value(QStringLiteral("port"))));
        port = quint16(p);
    }
    std::optional<bool> dhcp;
    if (parser.isSet(QStringLiteral("dhcp"))) {
        const QString v = parser.value(QStringLiteral("dhcp")).toLower();
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return fail(QStringLiteral("--dhcp takes on or off"));
        dhcp = v == QLatin1String("on");
    }

    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty())
        return fail(problem);

    const bool passwordFromStdin = parser.isSet(QStringLiteral("password-stdin"));
    const bool passwordGiven = passwordFromStdin || qEnvironmentVariableIsSet("CAMSCOUT_PASSWORD");
    const QString password = readPassword(passwordFromStdin);
    const QString user = parser.isSet(QStringLiteral("user")) ? parser.value(QStringLiteral("user")) : QStringLiteral("admin");

    DiscoverySession session(RowForm::Short, options.families);
    int exitCode = 2;
    runTimedScan(session, options.waitMs, [&]() {
        const QList<int> rows = findRows(*session.model(), mac, options.families);
        if (rows.isEmpty()) {
            err << "camscout-cli set: no camera with MAC " << mac << " answered\n";
            QCoreApplication::exit(2);
            return;
        }
        if (rows.size() > 1) {
            err << "camscout-cli set: MAC " << mac << " is ambiguous; give --family:\n";
            for (int r : rows) {
                const TDevInfo *i = session.model()->record(r);
                err << "  " << familyName(i->nDevType) << "  " << i->szMac << "  " << i->szIP << "  " << i->szName << "\n";
            }
            QCoreApplication::exit(2);
            return;
        }
        const TDevInfo current = *session.model()->record(rows.first());
        TDevInfo changed = current;
        for (const Change &c : kAddressChanges)
            if (parser.isSet(c.option))
                changed.*(c.field) = parser.value(c.option);
        if (port)
            changed.Port = *port;
        if (parser.isSet(QStringLiteral("name")))
            changed.szName = parser.value(QStringLiteral("name")).trimmed();
        if (dhcp) {
            changed.IpAss = *dhcp ? 1 : 0;
            if (changed.nDevType == FamilyVornir)
                changed.nCHCount = *dhcp ? 1 : 0;
        }

        Searcher *searcher = session.searcher(current.nDevType);
        const LoginRule rule = loginRuleFor(current.nDevType);
        Credentials login{user, password};
        if (!passwordGiven && rule.prefillDefaultPassword)
            login.password = settings::FamilyDefaultPassword.get();

        applyDeviceSettings(*searcher, current, changed, login, qMax(options.waitMs, 2000),
                            [&, current](const ApplyResult &result) {
                                exitCode = exitCodeFor(result.outcome);
                                (exitCode == 0 ? out : err)
                                    << familyName(current.nDevType) << " " << current.szMac << ": "
                                    << outcomeWord(result.outcome)
                                    << (result.message.isEmpty() || result.message == outcomeWord(result.outcome)
                                            ? QString()
                                            : QStringLiteral(" (%1)").arg(result.message))
                                    << "\n";
                                out.flush();
                                err.flush();
                                QCoreApplication::exit(exitCode);
                            });
    });
    return QCoreApplication::exec();
}
