// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifActions.h"

#include "model/AddressHints.h"
#include "model/MacText.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <memory>

namespace onvif {

namespace {

// One call of a sequence: its body and what to do with the answer (false
// when the answer lacks what the call must give).
struct Step {
    // A function rather than a text, so that a body can use values an earlier step's take has
    // stored, such as the interface token used by SetNetworkInterfaces.
    std::function<QString()> body; // built when its turn comes
    // Empty means the answer is not checked. Returning false ends the sequence as Failed with
    // NoValueInAnswer.
    std::function<bool(const soap::XmlElement &)> take;
};

// Captures the body text by value, so the step does not depend on the caller's string.
Step fixed(const QString &body, std::function<bool(const soap::XmlElement &)> take = {})
{
    return {[body] { return body; }, std::move(take)};
}

// Runs steps one after another on one device; a step may add steps behind
// it. Stops at the first call that does not succeed.
struct Sequence : std::enable_shared_from_this<Sequence> {
    // Null when the camera announced no usable service address; finish hands it to deleteLater.
    OnvifDevice *device = nullptr;
    // Consumed from the front by next; a take may append steps that run after the ones already
    // queued.
    QList<Step> steps;
    // Collects the name of each accepted call in done, and on failure the call's name, reason and
    // code.
    OnvifOutcome outcome;
    // Cleared by finish, so it runs at most once.
    std::function<void(const OnvifOutcome &)> done;

    // Starts the next queued call; once none are left, the whole sequence counts as Accepted.
    void next()
    {
        if (steps.isEmpty()) {
            outcome.outcome = CallOutcome::Accepted;
            finish();
            return;
        }
        // Taken out before the call, so the steps a take appends go behind the remaining ones and
        // not in front of them.
        const Step step = steps.takeFirst();
        // The callback holds self, which keeps the sequence alive while a call is pending even
        // after the starter's own pointer has gone.
        auto self = shared_from_this();
        const QString body = step.body();
        // The call's name, which is the response name of the body with its last eight characters
        // cut; outcome.done and failedCall record this name.
        const QString name = QString::fromLatin1(responseNameOf(body).chopped(8));
        device->call(body, true, [self, step, name](const CallResult &r) {
            // The take runs only on an accepted answer; if it finds the values missing, the call
            // still counts as failed.
            if (r.outcome == CallOutcome::Accepted && step.take && !step.take(r.response)) {
                self->outcome.outcome = CallOutcome::Failed;
                self->outcome.reason = QStringLiteral("the answer to %1 lacks its values").arg(name);
                self->outcome.why = Reason::NoValueInAnswer;
                self->outcome.failedCall = name;
                self->finish();
                return;
            }
            if (r.outcome != CallOutcome::Accepted) {
                self->outcome.outcome = r.outcome;
                self->outcome.reason = r.reason;
                self->outcome.why = r.why;
                self->outcome.failedCall = name;
                self->finish();
                return;
            }
            // Only after the call is accepted and checked is its name recorded and the next step
            // started.
            self->outcome.done.append(name);
            self->next();
        });
    }

    // Does nothing when done is already cleared. Done is moved out and cleared before it is
    // called, so a second finish reached from inside the callback does nothing.
    void finish()
    {
        if (!done)
            return;
        const auto d = std::move(done);
        done = nullptr;
        if (device)
            device->deleteLater();
        d(outcome);
    }
};

// Creates the sequence without starting it. With no service address, device stays null and the
// reason is filled in; the caller must then call finish itself. The device gets one deadline of
// waitMs from now, at least 1 ms.
std::shared_ptr<Sequence> sequenceFor(const TDevInfo &camera, const QString &user, const QString &password,
                                      int waitMs, QObject *context, std::function<void(const OnvifOutcome &)> done)
{
    auto seq = std::make_shared<Sequence>();
    seq->done = std::move(done);
    const std::optional<ServiceAddress> to = serviceAddressOf(camera);
    if (!to) {
        seq->outcome.reason = QStringLiteral("the camera announced no http device service address");
        seq->outcome.why = Reason::NoServiceAddress;
        return seq;
    }
    seq->device = new OnvifDevice(*to, user, password, QDeadlineTimer(qMax(1, waitMs)), context);
    return seq;
}

} // namespace

// Takes the first announced address that serviceAddressOf accepts, in the announced order.
std::optional<ServiceAddress> serviceAddressOf(const TDevInfo &camera)
{
    for (const QString &x : camera.onvif.xaddrs)
        if (auto a = serviceAddressOf(x))
            return a;
    return std::nullopt;
}

// Reads device information, scopes, hostname, interface, gateway and DNS in that order. The
// details object is shared by the takes and by done, so done also gets whatever was filled in
// before a failure.
void readDetails(const TDevInfo &camera, const QString &user, const QString &password, int waitMs,
                 QObject *context, std::function<void(const DetailsResult &)> done)
{
    auto details = std::make_shared<OnvifDetails>();
    auto seq = sequenceFor(camera, user, password, waitMs, context, [details, done](const OnvifOutcome &o) {
        done({o, *details});
    });
    if (!seq->device) {
        seq->finish();
        return;
    }
    const QString address = camera.szIP;
    seq->steps = {
        fixed(getDeviceInformation(),
         [details](const soap::XmlElement &e) {
             auto i = readDeviceInformation(e);
             if (i)
                 details->information = *i;
             return i.has_value();
         }),
        fixed(getScopes(),
         [details](const soap::XmlElement &e) {
             // Always returns true, so a missing scope list leaves scopes empty without failing
             // the read.
             details->scopes = readScopes(e).value_or(QStringList());
             return true;
         }),
        fixed(getHostname(),
         [details](const soap::XmlElement &e) {
             auto h = readHostname(e);
             details->hostname = h.value_or(QString());
             return h.has_value();
         }),
        fixed(getNetworkInterfaces(),
         [details, address](const soap::XmlElement &e) {
             const auto list = readNetworkInterfaces(e);
             // Fails the step when no interface of the list is chosen for the camera's address.
             const auto itf = list ? interfaceFor(*list, address) : std::nullopt;
             if (itf)
                 details->networkInterface = *itf;
             return itf.has_value();
         }),
        fixed(getNetworkDefaultGateway(),
         [details](const soap::XmlElement &e) {
             auto g = readNetworkDefaultGateway(e);
             details->gateway = g.value_or(QString());
             return g.has_value();
         }),
        fixed(getDns(),
         [details, device = QPointer<OnvifDevice>(seq->device)](const soap::XmlElement &e) {
             auto d = readDns(e);
             if (d)
                 details->dns = *d;
             if (device)
                 details->clockOffsetSeconds = device->clockOffset().value_or(0);
             return d.has_value();
         }),
    };
    seq->next();
}

// Copies the details into the record. The name, the MAC and the mask are replaced only when the
// details give a usable value, while the gateway, DNS, version and serial are always overwritten,
// even with empty text.
void fillRecord(TDevInfo &record, const OnvifDetails &d)
{
    record.szName = d.hostname.isEmpty() ? record.szName : d.hostname;
    if (isSixByteMac(d.networkInterface.hwAddress))
        record.szMac = d.networkInterface.hwAddress;
    record.IpAss = d.networkInterface.dhcp ? 1 : 0;
    if (d.networkInterface.prefixLength > 0 && d.networkInterface.prefixLength <= 32) {
        const quint32 mask = d.networkInterface.prefixLength == 0 ? 0 : ~quint32(0) << (32 - d.networkInterface.prefixLength);
        record.szSubMask = QStringLiteral("%1.%2.%3.%4")
                               .arg(mask >> 24)
                               .arg((mask >> 16) & 0xFF)
                               .arg((mask >> 8) & 0xFF)
                               .arg(mask & 0xFF);
    }
    record.szGateway = d.gateway;
    record.bDnsServerAuto = d.dns.fromDhcp;
    // value() gives an empty text when fewer servers were reported.
    record.szDnsServer = d.dns.servers.value(0);
    record.szDnsServer2 = d.dns.servers.value(1);
    record.szVersion = d.information.firmwareVersion;
    record.szSN = d.information.serialNumber;
}

// Checks each dot-separated label: 1 to 63 characters, no "-" at either end, letters only from
// ASCII. A trailing dot makes an empty last label and is refused.
bool isValidHostname(const QString &name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    for (const QString &label : name.split(u'.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (QChar c : label)
            if (!(c.isDigit() || c == u'-' || (c.unicode() < 128 && c.isLetter())))
                return false;
    }
    return true;
}

// Queues only the calls that the differences between current and changed call for, after the
// interface read. The order is hostname, gateway, DNS and then the interface itself, with a reboot
// added only when the camera asks for one. The device is made for the current record's address.
void applyNetwork(const TDevInfo &current, const TDevInfo &changed, const QString &user, const QString &password,
                  int waitMs, QObject *context, std::function<void(const OnvifOutcome &)> done)
{
    auto seq = sequenceFor(current, user, password, waitMs, context, std::move(done));
    if (!seq->device) {
        seq->finish();
        return;
    }
    const bool dhcp = changed.IpAss == 1;
    const bool dhcpChanged = (current.IpAss == 1) != dhcp;
    // The interface is read first: its token is what SetNetworkInterfaces
    // names, and the call doubles as the login check before any change.
    auto token = std::make_shared<QString>();
    auto prefix = std::make_shared<int>(0);
    const QString address = current.szIP;
    seq->steps.append(fixed(getNetworkInterfaces(), [token, prefix, address](const soap::XmlElement &e) {
        const auto list = readNetworkInterfaces(e);
        const auto itf = list ? interfaceFor(*list, address) : std::nullopt;
        if (!itf)
            return false;
        *token = itf->token;
        *prefix = itf->prefixLength;
        return true;
    }));
    if (changed.szName != current.szName)
        seq->steps.append(fixed(setHostname(changed.szName)));
    // A gateway is written only for a static address, and an empty gateway is never sent.
    if (!dhcp && changed.szGateway != current.szGateway && !changed.szGateway.isEmpty())
        seq->steps.append(fixed(setNetworkDefaultGateway(changed.szGateway)));
    QStringList servers;
    for (const QString &d : {changed.szDnsServer, changed.szDnsServer2})
        if (!d.trimmed().isEmpty())
            servers.append(d.trimmed());
    const bool dnsChanged = changed.szDnsServer != current.szDnsServer
        || changed.szDnsServer2.trimmed() != current.szDnsServer2.trimmed();
    // DNS is sent when the DHCP mode or the servers changed, but not as a static setting with no
    // servers at all.
    if ((dhcpChanged || dnsChanged) && (dhcp || !servers.isEmpty()))
        seq->steps.append(fixed(setDns(dhcp, servers)));
    const bool addressChanged = changed.szIP != current.szIP || changed.szSubMask != current.szSubMask;
    if (dhcpChanged || (!dhcp && addressChanged)) {
        // A mask that does not convert to a prefix keeps the prefix the camera reported in the
        // first step.
        const std::optional<int> wanted = prefixLengthOfMask(changed.szSubMask);
        const QString ip = changed.szIP;
        // The take below is stored in the sequence's own steps, so it holds the sequence weakly; a
        // strong pointer would keep the sequence alive through itself.
        const std::weak_ptr<Sequence> weak = seq;
        // Built only when its turn comes, after the first step has stored the token and the
        // prefix.
        seq->steps.append({[token, prefix, wanted, ip, dhcp] {
                               return setNetworkInterfaces(*token, dhcp, ip, wanted.value_or(*prefix));
                           },
                           [weak](const soap::XmlElement &e) {
                               // An answer without the reboot flag fails the step; a true flag
                               // queues SystemReboot, which marks the outcome as rebooted once
                               // that call is accepted.
                               const std::optional<bool> reboot = readRebootNeeded(e);
                               auto s = weak.lock();
                               if (s && reboot.value_or(false))
                                   s->steps.append(fixed(systemReboot(), [weak](const soap::XmlElement &) {
                                       if (auto s2 = weak.lock())
                                           s2->outcome.rebooted = true;
                                       return true;
                                   }));
                               return reboot.has_value();
                           }});
    }
    seq->next();
}

} // namespace onvif
