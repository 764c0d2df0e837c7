/*
 * Builds the DDNS request URLs and reads the service's answers into verdicts, as text work only.
 * Every value placed in a query string is percent-encoded. The registration URL and the host
 * derived from an outer address are checked with isDdnsServiceHost, while the online and account
 * URL builders take the host as given. Each answer reader matches a leading character and then the
 * remainder, either exactly or as a substring.
 */
#include "ddns/DdnsQueries.h"

#include "model/InputRules.h"

#include <QUrl>

namespace {

constexpr char kFixedRegistrationTail[] = "&dtype=0&tcpport=81&lanip=192.168.1.126";

QString encoded(const QString &value)
{
    // Everything but the unreserved characters is escaped as UTF-8, so "&", "=" or a blank in a
    // value cannot start or split a parameter; the result is pure ASCII, so reading it as Latin-1
    // loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString serviceBase(const QString &host)
{
    return QStringLiteral("http://") + host + QLatin1Char(':') + QString::number(kDdnsServicePort);
}

} // namespace

QByteArray ddnsErrorKeyText(DdnsErrorKey key)
{
    switch (key) {
    case DdnsErrorKey::Expired:
        return "ERRIDS_SERVER_OVER";
    case DdnsErrorKey::NoAuth:
        return "ERRIDS_SERVER_NOAUTH";
    case DdnsErrorKey::NoId:
        return "ERRIDS_SERVER_NOID";
    case DdnsErrorKey::Disabled:
        return "ERRIDS_SERVER_ERR_IDDISABLE";
    }
    // Reached only for a value outside the enum, which gives an empty key text.
    return {};
}

bool isDdnsServiceHost(const QString &host)
{
    // A name with a trailing dot is refused here: the query URL takes the
    // name as the service knows it.
    return !host.endsWith(QLatin1Char('.')) && checkServerName(host).ok();
}

QString ddnsRegistrationUrl(const QString &server, const QString &machineNo, const QString &password,
                            EmptyPassword emptyPassword, int languageNumber, int versionNumber)
{
    if (!isDdnsServiceHost(server))
        return {};
    // With AsBlank an empty password becomes " ", which goes out as "userpwd=%20"; with AsEmpty it
    // is "userpwd=" followed by nothing.
    const QString pwd = password.isEmpty() && emptyPassword == EmptyPassword::AsBlank ? QStringLiteral(" ") : password;
    return serviceBase(server) + QStringLiteral("/api/userip.aspx?username=") + encoded(machineNo)
        + QStringLiteral("&userpwd=") + encoded(pwd) + QStringLiteral("&vertype=") + QString::number(versionNumber)
        + QStringLiteral("&language=") + QString::number(languageNumber) + QLatin1String(kFixedRegistrationTail);
}

DdnsRegistrationAnswer readDdnsRegistrationAnswer(const QByteArray &answer)
{
    DdnsRegistrationAnswer out;
    // A whole-answer comparison: "Update-OK" followed by a line end is false.
    out.exactUpdateOk = answer == "Update-OK";
    // The keys overlap ("ERRIDS_SERVER_NOID" never contains another key, but
    // the order is the service's): the first key of the list that occurs wins.
    for (DdnsErrorKey key : {DdnsErrorKey::Expired, DdnsErrorKey::NoAuth, DdnsErrorKey::NoId, DdnsErrorKey::Disabled}) {
        // A substring search, so a key found anywhere counts: "xERRIDS_SERVER_NOAUTHy" reads as
        // NoAuth.
        if (answer.contains(ddnsErrorKeyText(key))) {
            out.error = key;
            break;
        }
    }
    return out;
}

QString ddnsQueryHostFromOuterAddress(const QString &outerAddress)
{
    const qsizetype dot = outerAddress.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString host = QStringLiteral("user") + outerAddress.mid(dot);
    return isDdnsServiceHost(host) ? host : QString();
}

QString ddnsOnlineCheckUrl(const QString &host, const QString &account)
{
    return serviceBase(host) + QStringLiteral("/api/getremote.aspx?id=") + encoded(account);
}

QString ddnsAccountCheckUrl(const QString &host, const QString &account, const QString &password)
{
    return serviceBase(host) + QStringLiteral("/api/checkauth.aspx?id=") + encoded(account) + QStringLiteral("&pwd=")
        + encoded(password);
}

DdnsOnlineAnswer readDdnsOnlineAnswer(const QByteArray &answer)
{
    // An empty answer matches neither prefix and reads as Unknown.
    if (answer.startsWith('1'))
        return DdnsOnlineAnswer::Online;
    if (!answer.startsWith('0'))
        return DdnsOnlineAnswer::Unknown;
    // The rest is compared whole: a line end after the key is not the key.
    const QByteArray rest = answer.mid(1);
    if (rest == "IDS_SERVER_NOID")
        return DdnsOnlineAnswer::NoAccount;
    if (rest == "IDS_SERVER_OFFLINE")
        return DdnsOnlineAnswer::Offline;
    return DdnsOnlineAnswer::Unknown;
}

DdnsAccountAnswer readDdnsAccountAnswer(const QByteArray &answer)
{
    // The first character is not checked: "XERRIDS_SERVER_NOID" reads as NoAccount just as
    // "0ERRIDS_SERVER_NOID" does, and an empty answer leaves an empty remainder and reads as
    // Unknown.
    if (answer.startsWith('1'))
        return DdnsAccountAnswer::Correct;
    // Any first character other than "1" is followed by the key.
    const QByteArray rest = answer.mid(1);
    if (rest == "ERRIDS_SERVER_NOID")
        return DdnsAccountAnswer::NoAccount;
    if (rest == "ERRIDS_SERVER_NOAUTH")
        return DdnsAccountAnswer::WrongPassword;
    return DdnsAccountAnswer::Unknown;
}
