/*
 * The searcher's side of the Daskom protocol: it builds the search request, reads replies and
 * builds the two set commands. parseReply splits each datagram with splitFields and turns it into
 * a device row or a command-3 confirmation. buildSetCommands first runs every text it will send
 * through breaksCommaField and builds nothing if one would shift the camera's fields. portFromText
 * is shared with the camera codec.
 */
#include "discovery/daskom/DaskomCodec.h"

#include "discovery/daskom/DaskomFields.h"
#include "model/CameraText.h"

namespace daskom {

namespace {

QString noValueToEmpty(const QString &field)
{
    // Undoes the "NULL" substitution that a camera makes for an empty DDNS user or password.
    return field == QLatin1String(kNoValue) ? QString() : field;
}

// The first piece of a set command that would break its fields, as a
// message; empty when every piece is safe. The password is never echoed.
QString unsafePiece(const TDevInfo &changed, const TDevInfo &current, const QString &user, const QString &password)
{
    struct Piece {
        const QString *text;
        const char *label;
    };
    // Checked in this order; the first piece that fails names its label and its text in the
    // message. The password is checked on its own, so its text never appears in a message.
    const Piece pieces[] = {
        {&changed.szName, "device name"},  {&user, "user name"},
        {&current.szMac, "MAC text"},      {&changed.szMac, "new MAC text"},
        {&changed.szIP, "IP address"},     {&changed.szSubMask, "subnet mask"},
        {&changed.szGateway, "gateway"},   {&changed.szDnsServer, "first DNS server"},
        {&changed.szDnsServer2, "second DNS server"},
    };
    for (const Piece &p : pieces)
        if (breaksCommaField(*p.text))
            return QStringLiteral("The %1 \"%2\" contains a comma, a control character or a double quote opening a field, "
                                  "which the camera would read as another field: nothing was sent.")
                .arg(QLatin1String(p.label), *p.text);
    if (breaksCommaField(password))
        return QStringLiteral("The password contains a comma, a control character or a double quote opening a field, "
                              "which the camera would read as another field: nothing was sent.");
    return {};
}

} // namespace

QByteArray buildSearchRequest()
{
    return QByteArray(kRequestWord) + ',' + kCmdSearch;
}

quint16 portFromText(QStringView text)
{
    // More than five digits can never be 65535 or less, and the check keeps value within a uint.
    // "", "+80" and "65536" each give 0.
    if (text.isEmpty() || text.size() > 5)
        return 0;
    uint value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + uint(c.unicode() - u'0');
    }
    return value <= 65535 ? quint16(value) : 0;
}

Reply parseReply(QByteArrayView datagram, CameraCharset charset)
{
    // splitFields also splits at blanks, so a camera name with a blank shifts every later field by
    // one.
    const QStringList f = splitFields(decodeCameraText(datagram, charset));
    Reply reply;
    // value() gives an empty text for a missing index, so an empty datagram or one that is not a
    // reply becomes Other.
    if (f.value(FieldWord) != QLatin1String(kReplyWord))
        return reply;

    const QString command = f.value(FieldCommand);
    if (command == QLatin1String(kCmdName)) {
        reply.kind = ReplyKind::SetConfirmation;
        // Joining with "\r\n" means "success" must sit inside a single field. A confirmation needs
        // no minimum field count.
        reply.success = f.join(QStringLiteral("\r\n")).contains(QLatin1String(kSuccessText));
        return reply;
    }
    // A search reply needs at least 17 fields; extra fields are ignored.
    if (command != QLatin1String(kCmdSearch) || f.size() < kReplyFieldCount)
        return reply;

    TDevInfo &info = reply.info;
    info.nDevType = FamilyDaskom;
    info.nVer = 0;
    info.szMac = f[FieldMac];
    // "IP:port"; without a colon the whole field is read as the port.
    const QString &address = f[FieldAddress];
    const qsizetype colon = address.indexOf(u':');
    info.szIP = colon >= 0 ? address.first(colon) : QString();
    info.Port = portFromText(colon >= 0 ? QStringView(address).sliced(colon + 1) : QStringView(address));
    info.szSubMask = f[FieldMask];
    info.szGateway = f[FieldGateway];
    info.szName = f[FieldName];
    info.szDnsServer = f[FieldDns1];
    info.szDnsServer2 = f[FieldDns2];
    info.szDDnsServer = f[FieldDdnsServer];
    info.szDDnsUser = noValueToEmpty(f[FieldDdnsUser]);
    info.szDDnsPwd = noValueToEmpty(f[FieldDdnsPwd]);
    info.szVersion = f[FieldVersion];
    // The row starts with kLifetime, the same value that the row rules give matched, replaced and
    // new rows.
    info.nCnt = kLifetime;
    reply.kind = ReplyKind::SearchReply;
    return reply;
}

SetCommands buildSetCommands(const TDevInfo &changed, const TDevInfo &current, const QString &user,
                             const QString &password, const ScrambleKey &key, CameraCharset charset)
{
    SetCommands out;
    // Validation comes first; on an error both commands stay empty and the caller sends nothing.
    out.error = unsafePiece(changed, current, user, password);
    if (!out.error.isEmpty())
        return out;

    // The text of command 3 ends with the comma after the user, and the scrambled password bytes
    // follow. A camera reads every byte after that fifth comma as the password.
    const QString head = QLatin1String(kRequestWord) + u',';
    // Command 3: the scrambled password may hold any byte, so it is appended
    // as raw bytes after the encoded text.
    out.nameCommand = encodeCameraText(head + QLatin1String(kCmdName) + u',' + changed.szMac + u',' + changed.szName
                                           + u',' + user + u',',
                                       charset)
        + scramble(encodeCameraText(password, charset), key);

    // Fourteen fields: the current MAC text comes before the new one, "null" fills fields 8 and 9,
    // and the login is sent in plain text.
    const QStringList network = {
        QLatin1String(kRequestWord), QLatin1String(kCmdNetwork), current.szMac, changed.szMac,
        changed.szIP + u':' + QString::number(changed.Port), changed.szSubMask, changed.szGateway, changed.szName,
        QStringLiteral("null"), QStringLiteral("null"), changed.szDnsServer, changed.szDnsServer2, user, password,
    };
    // The command ends with a comma.
    out.networkCommand = encodeCameraText(network.join(u',') + u',', charset);
    return out;
}

} // namespace daskom
