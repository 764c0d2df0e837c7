#include "discovery/ApplyPath.h"

#include "model/Addresses.h"

LoginRule loginRuleFor(qint32 devType)
{
    switch (devType) {
    case FamilyDask: return {true, false, true};
    case FamilyVornut: return {true, false, true};
    case FamilyVornir: return {true, true, false};
    case FamilyDaskom: return {true, false, false};
    case FamilyDaskir: return {true, false, false};
    default: return {false, false, false};
    }
}

QString checkAddresses(const TDevInfo &changed)
{
    struct Field {
        const QString *value;
        const char *label;
        bool required;
    };
    const Field fields[] = {
        {&changed.szIP, "IP address", true},
        {&changed.szSubMask, "subnet mask", true},
        {&changed.szGateway, "gateway", false},
        {&changed.szDnsServer, "first DNS server", false},
        {&changed.szDnsServer2, "second DNS server", false},
    };
    for (const Field &f : fields) {
        const QString v = *f.value;
        if (!f.required && v.trimmed().isEmpty())
            continue;
        if (!isDottedIPv4(v))
            return QStringLiteral("Invalid %1 \"%2\": nothing was sent.").arg(QLatin1String(f.label), v);
    }
    return {};
}

void applyDeviceSettings(Searcher &searcher, const TDevInfo &current, const TDevInfo &changed,
                         const Credentials &login, int waitMs, ApplyDone done)
{
    const QString problem = checkAddresses(changed);
    if (!problem.isEmpty()) {
        done({ApplyOutcome::Invalid, problem});
        return;
    }
    Credentials effective = login;
    if (loginRuleFor(changed.nDevType).trimmed) {
        effective.user = effective.user.trimmed();
        effective.password = effective.password.trimmed();
    }
    searcher.setCredentials(effective);
    searcher.applySettings(current, changed, effective, waitMs, std::move(done));
}

int exitCodeFor(ApplyOutcome outcome)
{
    switch (outcome) {
    case ApplyOutcome::Sent:
    case ApplyOutcome::Accepted: return 0;
    case ApplyOutcome::Refused:
    case ApplyOutcome::NotConfirmed:
    case ApplyOutcome::Failed: return 1;
    case ApplyOutcome::Invalid: return 2;
    }
    return 1;
}

QString outcomeWord(ApplyOutcome outcome)
{
    switch (outcome) {
    case ApplyOutcome::Sent: return QStringLiteral("sent");
    case ApplyOutcome::Accepted: return QStringLiteral("accepted");
    case ApplyOutcome::Refused: return QStringLiteral("refused");
    case ApplyOutcome::NotConfirmed: return QStringLiteral("not confirmed");
    case ApplyOutcome::Invalid: return QStringLiteral("invalid");
    case ApplyOutcome::Failed: return QStringLiteral("failed");
    }
    return {};
}
