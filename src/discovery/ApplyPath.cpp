#include "discovery/ApplyPath.h"

#include "discovery/daskom/DaskomFields.h"
#include "model/Addresses.h"
#include "model/CameraText.h"
#include "model/StrictNumbers.h"

namespace {

// Names are not limited by any field of these commands, but the camera
// sends its name back in every search reply, which must stay within the
// reply limits: 64 bytes leaves ample room.
constexpr int kFreeNameBytes = 64;

const FieldLimit kAddressFields[] = {
    {SetField::IP, 0}, {SetField::Mask, 0}, {SetField::Gateway, 0}, {SetField::Dns1, 0}, {SetField::Port, 0},
};

FamilyFields withAddresses(std::initializer_list<FieldLimit> more)
{
    FamilyFields f;
    for (const FieldLimit &a : kAddressFields)
        f.fields.append(a);
    for (const FieldLimit &m : more)
        f.fields.append(m);
    return f;
}

struct AddressField {
    SetField field;
    QString TDevInfo::*value;
    bool required;
};
const AddressField kAddresses[] = {
    {SetField::IP, &TDevInfo::szIP, true},
    {SetField::Mask, &TDevInfo::szSubMask, true},
    {SetField::Gateway, &TDevInfo::szGateway, false},
    {SetField::Dns1, &TDevInfo::szDnsServer, false},
    {SetField::Dns2, &TDevInfo::szDnsServer2, false},
};

bool differs(SetField field, const TDevInfo &a, const TDevInfo &b)
{
    switch (field) {
    case SetField::Name: return a.szName != b.szName;
    case SetField::Port: return a.Port != b.Port;
    case SetField::Dhcp: return a.IpAss != b.IpAss || (a.nDevType == FamilyVornir && a.nCHCount != b.nCHCount);
    case SetField::IP: return a.szIP != b.szIP;
    case SetField::Mask: return a.szSubMask != b.szSubMask;
    case SetField::Gateway: return a.szGateway != b.szGateway;
    case SetField::Dns1: return a.szDnsServer != b.szDnsServer;
    // Daskom takes one blank as "no second server".
    case SetField::Dns2: return a.szDnsServer2.trimmed() != b.szDnsServer2.trimmed();
    default: return false;
    }
}

ApplyResult refusal(ApplyCode code, SetField field, QStringList args = {})
{
    ApplyResult r{ApplyOutcome::Invalid, {}};
    r.code = code;
    r.field = field;
    r.args = std::move(args);
    // A detail for logs; what the user reads comes from the code
    // (i18n/ApplyTexts).
    r.message = QStringLiteral("refused before sending: %1").arg(setFieldOption(field));
    if (!r.args.isEmpty())
        r.message += QStringLiteral(" (%1)").arg(r.args.join(QStringLiteral(", ")));
    return r;
}

bool hasControl(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// The text's refusal under the family's text form and limit, if any.
std::optional<ApplyResult> checkText(const FamilyFields &f, SetField field, const QString &text, int maxBytes)
{
    if (f.textForm == TextForm::CommaSeparated && daskom::breaksCommaField(text))
        return refusal(ApplyCode::BreaksCommand, field);
    if ((f.textForm == TextForm::Ascii || f.textForm == TextForm::CommandLine) && hasControl(text))
        return refusal(ApplyCode::BreaksCommand, field);
    if (f.textForm == TextForm::Ascii) {
        for (QChar c : text)
            if (c.unicode() > 126)
                return refusal(ApplyCode::NotEncodable, field);
    }
    const qsizetype bytes = f.textForm == TextForm::Ascii ? text.size() : encodeCameraText(text).size();
    if (maxBytes > 0 && bytes > maxBytes)
        return refusal(ApplyCode::TooLong, field, {QString::number(bytes), QString::number(maxBytes)});
    return std::nullopt;
}

// The result as the user is to read it: a code for every outcome.
ApplyResult withCode(qint32 devType, ApplyResult r, int waitMs)
{
    if (r.code != ApplyCode::Unspecified)
        return r;
    switch (r.outcome) {
    case ApplyOutcome::Sent: r.code = ApplyCode::Sent; break;
    case ApplyOutcome::Accepted: r.code = ApplyCode::Accepted; break;
    case ApplyOutcome::Refused:
        // These two answer only to the login.
        r.code = devType == FamilyVornut || devType == FamilyDaskom ? ApplyCode::WrongPassword : ApplyCode::Refused;
        break;
    case ApplyOutcome::NotConfirmed:
        r.code = ApplyCode::NotConfirmed;
        if (r.args.isEmpty())
            r.args = {QString::number(double(waitMs) / 1000.0)};
        break;
    case ApplyOutcome::Invalid:
    case ApplyOutcome::Failed: {
        // Searchers give their failures a code of their own (sendFailure,
        // encoderRefusal); this is the last resort.
        r.code = ApplyCode::SendFailed;
        // A family that failed without saying why could not send.
        if (r.outcome == ApplyOutcome::Failed && r.reason == Reason::Unspecified)
            r.reason = Reason::NotSent;
        if (r.args.isEmpty())
            r.args = {r.message};
        break;
    }
    }
    return r;
}

} // namespace

QString setFieldOption(SetField field)
{
    switch (field) {
    case SetField::None: return {};
    case SetField::Name: return QStringLiteral("name");
    case SetField::Port: return QStringLiteral("port");
    case SetField::Dhcp: return QStringLiteral("dhcp");
    case SetField::IP: return QStringLiteral("ip");
    case SetField::Mask: return QStringLiteral("mask");
    case SetField::Gateway: return QStringLiteral("gateway");
    case SetField::Dns1: return QStringLiteral("dns1");
    case SetField::Dns2: return QStringLiteral("dns2");
    case SetField::User: return QStringLiteral("user");
    case SetField::Password: return QStringLiteral("password");
    }
    return {};
}

LoginRule loginRuleFor(qint32 devType)
{
    switch (devType) {
    case FamilyDask: return {true, false, true};
    case FamilyVornut: return {true, false, true};
    case FamilyVornir: return {true, true, false};
    case FamilyDaskom: return {true, false, false};
    case FamilyDaskir: return {true, false, false};
    case FamilyOnvif: return {true, false, false};
    default: return {false, false, false};
    }
}

const FamilyFields &familyFields(qint32 devType)
{
    static const FamilyFields none;
    // Dask: a fixed 84-byte packet with one DNS server, no name, no DHCP,
    // and 13-byte user and password fields.
    static const FamilyFields dask = [] {
        FamilyFields f = withAddresses({});
        f.userMaxBytes = 13;
        f.passwordMaxBytes = 13;
        return f;
    }();
    // Daskom: two comma-separated commands; no DHCP field.
    static const FamilyFields daskom = [] {
        FamilyFields f = withAddresses({{SetField::Dns2, 0}, {SetField::Name, kFreeNameBytes}});
        f.textForm = TextForm::CommaSeparated;
        return f;
    }();
    // Daskir: the CGI request carries no name and always a fixed address.
    static const FamilyFields daskir = [] {
        FamilyFields f = withAddresses({{SetField::Dns2, 0}});
        f.sendsOnlyChanges = true;
        return f;
    }();
    // Vornir: one command per changed group, on text lines.
    static const FamilyFields vornir = [] {
        FamilyFields f = withAddresses({{SetField::Dns2, 0}, {SetField::Dhcp, 0}, {SetField::Name, kFreeNameBytes}});
        f.textForm = TextForm::CommandLine;
        f.sendsOnlyChanges = true;
        return f;
    }();
    // Vornap: the 128-byte device block, whose name field is 24 bytes.
    static const FamilyFields vornap =
        withAddresses({{SetField::Dns2, 0}, {SetField::Dhcp, 0}, {SetField::Name, 24}});
    // Vornut: ASCII lines of the "setip" command.
    static const FamilyFields vornut = [] {
        FamilyFields f = withAddresses({{SetField::Dns2, 0}, {SetField::Dhcp, 0}, {SetField::Name, kFreeNameBytes}});
        f.textForm = TextForm::Ascii;
        return f;
    }();
    // ONVIF: the device service's calls; the name is a host name (checked
    // by the searcher), the HTTP port is not among them.
    static const FamilyFields onvifFields = [] {
        FamilyFields f;
        f.fields = {{SetField::IP, 0},   {SetField::Mask, 0}, {SetField::Gateway, 0}, {SetField::Dns1, 0},
                    {SetField::Dns2, 0}, {SetField::Dhcp, 0}, {SetField::Name, 63}};
        f.textForm = TextForm::Ascii;
        f.sendsOnlyChanges = true;
        return f;
    }();
    switch (devType) {
    case FamilyOnvif: return onvifFields;
    case FamilyDask: return dask;
    case FamilyDaskom: return daskom;
    case FamilyDaskir: return daskir;
    case FamilyVornir: return vornir;
    case FamilyVornap: return vornap;
    case FamilyVornut: return vornut;
    default: return none;
    }
}

std::optional<ApplyResult> checkChange(const TDevInfo &current, const TDevInfo &changed)
{
    // Addresses first: a typing mistake is named before anything else.
    for (const AddressField &a : kAddresses) {
        const QString &v = changed.*(a.value);
        if (!a.required && v.trimmed().isEmpty())
            continue;
        const bool asReported = v == current.*(a.value) && isDottedIPv4(v);
        if (!asReported && !isCanonicalIPv4(v))
            return refusal(ApplyCode::InvalidAddress, a.field, {v});
    }
    const FamilyFields &f = familyFields(changed.nDevType);
    bool anyChange = false;
    for (SetField field : {SetField::Name, SetField::Port, SetField::Dhcp, SetField::IP, SetField::Mask,
                           SetField::Gateway, SetField::Dns1, SetField::Dns2}) {
        if (!differs(field, current, changed))
            continue;
        const auto limit = std::find_if(f.fields.begin(), f.fields.end(),
                                        [field](const FieldLimit &l) { return l.field == field; });
        if (limit == f.fields.end())
            return refusal(ApplyCode::NotSettable, field);
        anyChange = true;
        if (field == SetField::Name) {
            if (auto r = checkText(f, field, changed.szName, limit->maxBytes))
                return r;
        }
    }
    // The comma rule holds for every text of a comma-separated command,
    // changed or not: each goes out again.
    if (f.textForm == TextForm::CommaSeparated) {
        if (daskom::breaksCommaField(changed.szName))
            return refusal(ApplyCode::BreaksCommand, SetField::Name);
        for (const AddressField &a : kAddresses)
            if (daskom::breaksCommaField(changed.*(a.value)))
                return refusal(ApplyCode::BreaksCommand, a.field);
    }
    if (!anyChange && f.sendsOnlyChanges) {
        ApplyResult r{ApplyOutcome::Invalid, QStringLiteral("nothing to change")};
        r.code = ApplyCode::NothingToChange;
        return r;
    }
    return std::nullopt;
}

std::optional<ApplyResult> checkLogin(qint32 devType, const Credentials &login)
{
    const FamilyFields &f = familyFields(devType);
    if (auto r = checkText(f, SetField::User, login.user, f.userMaxBytes))
        return r;
    // Daskom scrambles the password of its first command, but sends it in
    // the clear in the second, comma-separated one.
    if (auto r = checkText(f, SetField::Password, login.password, f.passwordMaxBytes))
        return r;
    return std::nullopt;
}

void applyDeviceSettings(Searcher &searcher, const TDevInfo &current, const TDevInfo &changed,
                         const Credentials &login, int waitMs, ApplyDone done)
{
    if (auto refused = checkChange(current, changed)) {
        done(*refused);
        return;
    }
    Credentials effective = login;
    if (loginRuleFor(changed.nDevType).trimmed) {
        effective.user = effective.user.trimmed();
        effective.password = effective.password.trimmed();
    }
    if (auto refused = checkLogin(changed.nDevType, effective)) {
        done(*refused);
        return;
    }
    searcher.setCredentials(effective);
    const qint32 family = changed.nDevType;
    searcher.applySettings(current, changed, effective, waitMs,
                           [family, waitMs, done = std::move(done)](const ApplyResult &r) {
                               done(withCode(family, r, waitMs));
                           });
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
