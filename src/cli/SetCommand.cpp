// camscout-cli set: find one camera by its MAC text or address and write new network
// settings to it through the same apply path as the window's Apply.
#include "cli/CameraLookup.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "cli/CliOutcome.h"
#include "cli/OnvifCli.h"
#include "discovery/ApplyPath.h"
#include "discovery/Families.h"
#include "discovery/OneKeySet.h"
#include "i18n/ApplyTexts.h"
#include "i18n/Language.h"
#include "platform/Adapters.h"
#include "model/StrictNumbers.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>
#include <variant>

namespace {

// One address option of set: its option name, the label used in its help and error texts, and the
// TDevInfo field it writes through a pointer to member.
struct AddressChange {
    const char *option;
    const char *label;
    QString TDevInfo::*field;
};

// The one table that both declareSet and readChanges walk, so an entry here adds the option, its
// check and its write together; its order is also the order the options are checked in.
const AddressChange kAddressChanges[] = {
    {"ip", "IP address", &TDevInfo::szIP},
    {"mask", "subnet mask", &TDevInfo::szSubMask},
    {"gateway", "gateway", &TDevInfo::szGateway},
    {"dns1", "first DNS server", &TDevInfo::szDnsServer},
    {"dns2", "second DNS server", &TDevInfo::szDnsServer2},
};

// The changes the options ask for, checked before anything is searched or
// sent; applied to the camera's record once it answered.
struct RequestedChanges {
    // Each pair points into kAddressChanges and holds the value after it passed the check.
    QList<std::pair<const AddressChange *, QString>> addresses;
    std::optional<quint16> port;
    std::optional<QString> name;
    std::optional<bool> dhcp;

    // runSet uses this to refuse a command with no change at all, and to keep --one-key alone.
    bool empty() const { return addresses.isEmpty() && !port && !name && !dhcp; }

    // Starts from the camera's record, so every field that no option names keeps the value the
    // camera gave.
    TDevInfo appliedTo(const TDevInfo &current) const
    {
        TDevInfo changed = current;
        for (const auto &[change, value] : addresses)
            changed.*(change->field) = value;
        if (port)
            changed.Port = *port;
        if (name)
            changed.szName = *name;
        if (dhcp) {
            // DHCP on is stored as IpAss 1 and off as 0; for FamilyVornir, nCHCount takes the same
            // 1 or 0.
            changed.IpAss = *dhcp ? 1 : 0;
            if (changed.nDevType == FamilyVornir)
                changed.nCHCount = *dhcp ? 1 : 0;
        }
        return changed;
    }
};

// The requested changes, or an error text naming the option.
std::variant<RequestedChanges, QString> readChanges(const CliContext &ctx)
{
    // Stops at the first bad option and returns its text; no partial set of changes is returned.
    RequestedChanges out;
    for (const AddressChange &c : kAddressChanges) {
        if (!ctx.isSet(c.option))
            continue;
        const QString v = ctx.value(c.option);
        // Addresses must pass isCanonicalIPv4 and are kept exactly as typed.
        if (!isCanonicalIPv4(v))
            return QStringLiteral("--%1: invalid %2 \"%3\": nothing was sent").arg(QLatin1String(c.option),
                                                                                  QLatin1String(c.label), v);
        out.addresses.append({&c, v});
    }
    if (ctx.isSet("port")) {
        // parsePort gives no value for text it does not accept, which ends the command with the
        // port error.
        out.port = parsePort(ctx.value("port"));
        if (!out.port)
            return QStringLiteral("--port: invalid HTTP port \"%1\" (1 to 65535): nothing was sent").arg(ctx.value("port"));
    }
    if (ctx.isSet("name"))
        out.name = ctx.value("name").trimmed();
    if (ctx.isSet("dhcp")) {
        const QString v = ctx.value("dhcp");
        // Only the exact words on and off are accepted.
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return QStringLiteral("--dhcp takes on or off, not \"%1\"").arg(v);
        out.dhcp = v == QLatin1String("on");
    }
    return out;
}

} // namespace

void declareSet(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    addCameraArgument(parser);
    for (const AddressChange &c : kAddressChanges)
        parser.addOption({QLatin1String(c.option), QStringLiteral("New %1.").arg(QLatin1String(c.label)), QStringLiteral("A")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("New HTTP port."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("New device name."), QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("dhcp"), QStringLiteral("Automatic address: on or off."), QStringLiteral("on|off")});
    parser.addOption({QStringLiteral("one-key"),
                      QStringLiteral("Move the camera into this computer's subnet: its address takes the third "
                                     "number of this computer's address on the interface the camera answered "
                                     "through. Nothing else changes.")});
    addLoginOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the outcome as one JSON object.")});
}

int runSet(CliContext &ctx)
{
    // The first positional argument is the camera: MAC text or an address, whatever
    // parseCameraTarget accepts.
    const QString mac = ctx.arguments().constFirst();
    if (!parseCameraTarget(mac))
        return ctx.inputError(notACameraTarget(mac));

    // Everything typed is checked before anything goes out.
    const auto read = readChanges(ctx);
    if (const QString *problem = std::get_if<QString>(&read))
        return ctx.inputError(*problem);
    const RequestedChanges changes = std::get<RequestedChanges>(read);
    const bool oneKey = ctx.isSet("one-key");
    // --one-key works out the new IP itself, so it must stand alone; without it, at least one
    // change must be given.
    if (oneKey && !changes.empty())
        return ctx.inputError(QStringLiteral("--one-key changes the address itself: give no other change with it"));
    if (!oneKey && changes.empty())
        return ctx.inputError(QStringLiteral("nothing to change: give --ip, --mask, --gateway, --dns1, --dns2, "
                                             "--port, --name, --dhcp or --one-key"));

    NetworkOptions options;
    // demo holds whatever simulated host applyNetworkOptions sets up, so that host lives until
    // runSet returns.
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const std::optional<CliLogin> login = readLogin(ctx);
    if (!login)
        return ExitInvalid;

    DiscoverySession session(RowForm::Short, options.families);
    const int waitMs = options.waitMs;
    // applyTo and its callbacks capture runSet's locals by reference. This holds because runSet
    // stays in QCoreApplication::exec while they run.
    const auto applyTo = [&](const TDevInfo &current, Searcher &searcher) {
        TDevInfo changed = changes.appliedTo(current);
        if (oneKey) {
            // The adapter is the one on the way to this camera; its address and mask decide the
            // proposal.
            const std::optional<AdapterRecord> adapter = adapterTowardsCamera(readAdapters(), current);
            if (!adapter) {
                ctx.finish(ExitFailed, QStringLiteral("this computer has no network adapter with an IPv4 address"));
                return;
            }
            const OneKeyProposal proposal = proposeOneKey(current.szIP, adapter->ip, adapter->mask);
            switch (proposal.kind) {
            // No move is needed: the outcome is reported as unchanged and nothing is sent.
            case OneKeyProposal::Kind::AlreadyThere: {
                CliOutcome o;
                o.action = ctx.name();
                o.outcome = QStringLiteral("unchanged");
                o.text = QStringLiteral("already in this computer's subnet (%1 on %2 %3); nothing was sent")
                             .arg(current.szIP, adapter->description, adapter->ip);
                finishOutcome(ctx, &current, o);
                return;
            }
            // Refused with ExitFailed; the text points the user to --ip.
            case OneKeyProposal::Kind::CannotMove: {
                CliOutcome o;
                o.action = ctx.name();
                o.outcome = QStringLiteral("refused");
                o.exitCode = ExitFailed;
                o.text = QStringLiteral("%1 is not in this computer's subnet (%2 %3/%4), and the one-key set changes "
                                        "only the third number, which already agrees: give --ip instead; nothing was "
                                        "sent")
                             .arg(current.szIP, adapter->description, adapter->ip, adapter->mask);
                finishOutcome(ctx, &current, o);
                return;
            }
            case OneKeyProposal::Kind::Invalid:
                ctx.finish(ExitFailed, QStringLiteral("the camera's address \"%1\" is not an IPv4 address: nothing "
                                                      "was sent").arg(current.szIP));
                return;
            case OneKeyProposal::Kind::Move:
                changed.szIP = proposal.newIp;
                // The planned move is printed before sending, unless the output is JSON or quiet.
                if (!ctx.isSet("json") && !ctx.quiet())
                    QTextStream(stdout) << familyName(current.nDevType) << ' ' << rowKeyOf(current) << ": " << current.szIP
                                    << " -> " << proposal.newIp << " (" << adapter->description << ' '
                                    << adapter->ip << ")\n";
                break;
            }
        }
        // The apply gets at least 2 s whatever --wait says: --wait 500 gives 2000, while --wait
        // 5000 keeps 5000.
        applyDeviceSettings(searcher, current, changed, login->forFamily(current.nDevType), qMax(waitMs, 2000),
                            [&, current, changed](const ApplyResult &result) {
                                const int code = exitCodeFor(result.outcome);
                                const QString text = applyResultText(result, QString::fromLatin1(lang::ENU));
                                // Without --json, an invalid field other than the password becomes
                                // an input error that starts with its option, such as "--ip: …". A
                                // password error, or one with no field, goes through the outcome
                                // path below.
                                if (result.outcome == ApplyOutcome::Invalid && result.field != SetField::None
                                    && result.field != SetField::Password && !ctx.isSet("json")) {
                                    // An input error names the option it is about.
                                    ctx.finish(code, QStringLiteral("--%1: %2").arg(setFieldOption(result.field), text));
                                    return;
                                }
                                CliOutcome o;
                                o.action = ctx.name();
                                o.outcome = outcomeWord(result.outcome);
                                o.exitCode = code;
                                o.text = text;
                                if (result.field != SetField::None)
                                    o.extra.insert(QStringLiteral("field"), setFieldOption(result.field));
                                // new_ip is added only when the IP really changes, as with --ip or
                                // a one-key move.
                                if (changed.szIP != current.szIP)
                                    o.extra.insert(QStringLiteral("new_ip"), changed.szIP);
                                finishOutcome(ctx, &current, o);
                            });
    };
    // Both branches reach applyTo with the record to start from; for ONVIF that record comes from
    // withOnvifDetails, not from the search answer.
    findCamera(ctx, session, options, mac, [&](const TDevInfo &found, Searcher &searcher) {
        // An ONVIF camera tells its settings only after a login: they are
        // read first, so that only what the options name changes.
        if (found.nDevType == FamilyOnvif)
            withOnvifDetails(ctx, found, login->forFamily(found.nDevType), qMax(waitMs, 2000),
                             [&applyTo, &searcher](const TDevInfo &current) { applyTo(current, searcher); });
        else
            applyTo(found, searcher);
    });
    return QCoreApplication::exec();
}
