/*
 * The camera's side of the Daskom protocol, used by the simulated cameras. requestKind reads a
 * request's first two comma pieces, and each parser checks that kind before it reads any field.
 * The parsers split at commas only, through commaPieces, so blanks and double quotes stay inside a
 * piece; the searcher's splitter splits at those as well. The two builders write the search reply
 * and the answer to a command 3, which the searcher's parseReply then reads.
 */
#include "discovery/daskom/DaskomCameraCodec.h"

#include "discovery/daskom/DaskomCodec.h"
#include "model/CameraText.h"

#include <QList>
#include <QStringList>

namespace daskom {

namespace {

// The comma-separated pieces of a request; with maxPieces set, the last
// piece keeps the rest of the datagram, commas and all.
QList<QByteArrayView> commaPieces(QByteArrayView datagram, int maxPieces = -1)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    while (true) {
        // Once maxPieces - 1 pieces are taken, everything left becomes the last piece. For
        // example, maxPieces 3 on "TORVANQUERY,3,a,b" gives "TORVANQUERY", "3" and "a,b". A
        // maxPieces of 0 or below never stops the split early.
        if (maxPieces > 0 && pieces.size() == maxPieces - 1) {
            pieces.append(datagram.sliced(start));
            break;
        }
        const qsizetype comma = datagram.indexOf(',', start);
        // Without another comma the rest becomes the last piece, even when it is empty. So "a,"
        // gives "a" and "", and an empty datagram gives one empty piece.
        if (comma < 0) {
            pieces.append(datagram.sliced(start));
            break;
        }
        pieces.append(datagram.sliced(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

QString pieceText(QByteArrayView piece, CameraCharset charset)
{
    // Trimming lets " 3 " still match command "3", and it strips blanks from the ends of names and
    // addresses.
    return decodeCameraText(piece, charset).trimmed();
}

} // namespace

RequestKind requestKind(QByteArrayView datagram, CameraCharset charset)
{
    // Three pieces are enough to read the word and the command; the third keeps the rest unsplit.
    // A datagram without a comma gives one piece and is Other.
    const QList<QByteArrayView> head = commaPieces(datagram, 3);
    if (head.size() < 2 || pieceText(head[0], charset) != QLatin1String(kRequestWord))
        return RequestKind::Other;
    const QString command = pieceText(head[1], charset);
    if (command == QLatin1String(kCmdSearch))
        return RequestKind::Search;
    if (command == QLatin1String(kCmdName))
        return RequestKind::NameCommand;
    if (command == QLatin1String(kCmdNetwork))
        return RequestKind::NetworkCommand;
    return RequestKind::Other;
}

std::optional<NameCommand> parseNameCommand(QByteArrayView datagram, CameraCharset charset)
{
    if (requestKind(datagram, charset) != RequestKind::NameCommand)
        return std::nullopt;
    // Six pieces make p[5] hold every byte after the fifth comma, commas included, since the
    // scrambled password can contain any byte value.
    const QList<QByteArrayView> p = commaPieces(datagram, 6);
    if (p.size() < 6)
        return std::nullopt;
    NameCommand c;
    c.mac = pieceText(p[2], charset);
    c.name = pieceText(p[3], charset);
    c.user = pieceText(p[4], charset);
    // Kept as raw bytes: it is neither decoded nor trimmed, so scrambled bytes that look like
    // blanks or commas survive.
    c.scrambledPassword = p[5].toByteArray();
    return c;
}

std::optional<NetworkCommand> parseNetworkCommand(QByteArrayView datagram, CameraCharset charset)
{
    if (requestKind(datagram, charset) != RequestKind::NetworkCommand)
        return std::nullopt;
    // No limit here, because command 9 is plain text. Pieces past index 13, such as the empty one
    // after the trailing comma that buildSetCommands writes, are ignored.
    const QList<QByteArrayView> p = commaPieces(datagram);
    if (p.size() < 14)
        return std::nullopt;
    NetworkCommand c;
    c.oldMac = pieceText(p[2], charset);
    c.newMac = pieceText(p[3], charset);
    const QString address = pieceText(p[4], charset);
    const qsizetype colon = address.indexOf(u':');
    c.ip = colon >= 0 ? address.first(colon) : address;
    c.port = colon >= 0 ? portFromText(QStringView(address).sliced(colon + 1)) : 0;
    c.mask = pieceText(p[5], charset);
    c.gateway = pieceText(p[6], charset);
    c.name = pieceText(p[7], charset);
    // Pieces 8 and 9, the two "null" placeholders that buildSetCommands writes, are skipped.
    c.dns1 = pieceText(p[10], charset);
    c.dns2 = pieceText(p[11], charset);
    c.user = pieceText(p[12], charset);
    // Decoded but not trimmed, so blanks at either end of the password are kept.
    c.password = decodeCameraText(p[13], charset);
    return c;
}

QByteArray buildSearchReply(const TDevInfo &info, CameraCharset charset)
{
    // Empty texts go out as kNoValue, and parseReply turns kNoValue back into an empty text.
    const auto orNoValue = [](const QString &s) { return s.isEmpty() ? QString::fromLatin1(kNoValue) : s; };
    const QString zero = QStringLiteral("0");
    // Seventeen fields in the order of the ReplyField indices, which is kReplyFieldCount, with IP
    // and port joined into one field.
    const QStringList fields = {
        QLatin1String(kReplyWord),
        QLatin1String(kCmdSearch),
        info.szMac,
        info.szIP + u':' + QString::number(info.Port),
        info.szSubMask,
        info.szGateway,
        info.szName,
        zero, // fields 7 and 8: not read by the searcher
        zero,
        info.szDnsServer,
        info.szDnsServer2,
        zero, // field 11: not read
        info.szDDnsServer,
        zero, // field 13: not read
        orNoValue(info.szDDnsUser),
        orNoValue(info.szDDnsPwd),
        info.szVersion,
    };
    return encodeCameraText(fields.join(u','), charset);
}

QByteArray buildSetConfirmation(const QString &mac, bool success, CameraCharset charset)
{
    // The searcher's parseReply only checks whether "success" appears, so "failed" reads as a
    // refusal.
    return encodeCameraText(QLatin1String(kReplyWord) + u',' + QLatin1String(kCmdName) + u',' + mac + u','
                                + (success ? QLatin1String(kSuccessText) : QLatin1String("failed")),
                            charset);
}

} // namespace daskom
