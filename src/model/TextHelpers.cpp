/*
 * Small conversions for the protocols: Base64 split into lines and a one-line Basic credential,
 * splitting and comparing dotted texts, and reading fixed 128-byte wide-character fields into a
 * QString.
 */
#include "model/TextHelpers.h"

QString EncodeBase64(QByteArrayView bytes)
{
    const QByteArray flat = QByteArray(bytes.data(), bytes.size()).toBase64();
    QString out;
    // Reserves room for the text plus two characters of CR LF per full line. For example, 100
    // bytes give 136 Base64 characters, written as one line of 76 and one of 60.
    out.reserve(flat.size() + flat.size() / 76 * 2);
    for (qsizetype i = 0; i < flat.size(); i += 76) {
        if (i)
            out += QLatin1String("\r\n");
        out += QLatin1String(flat.mid(i, 76));
    }
    return out;
}

QByteArray basicCredentials(const QString &user, const QString &password)
{
    return (user + u':' + password).toUtf8().toBase64();
}

void SplitText(const QString &text, const QString &delimiter, QStringList &list)
{
    // An empty delimiter also gives back the whole text as a single piece.
    if (text.isEmpty() || delimiter.isEmpty()) {
        list.append(text);
        return;
    }
    list.append(text.split(delimiter));
}

int CompareDotted(const QString &a, const QString &b)
{
    QStringList pa, pb;
    SplitText(a, QStringLiteral("."), pa);
    SplitText(b, QStringLiteral("."), pb);
    // The text comparison is clamped to -1, 0 or 1 to match the numeric branch below.
    if (pa.size() != pb.size()) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    for (qsizetype i = 0; i < pa.size(); ++i) {
        bool ok = false;
        // A part that is not a number counts as 0, so "1.a" compares equal to "1.0".
        qlonglong x = pa[i].toLongLong(&ok);
        if (!ok)
            x = 0;
        qlonglong y = pb[i].toLongLong(&ok);
        if (!ok)
            y = 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString WideFieldToText(QByteArrayView field)
{
    QString out;
    const qsizetype end = qMin<qsizetype>(127, field.size());
    for (qsizetype i = 0; i < end; ++i) {
        // A pair of zero bytes ends the first string. Single zeros, which are the high bytes of
        // ASCII characters, are dropped, and every other byte becomes one Latin-1 character.
        if (field[i] == '\0' && i + 1 < end && field[i + 1] == '\0')
            break;
        if (field[i] != '\0')
            out += QLatin1Char(field[i]);
    }
    return out;
}

QString WideFieldToTextAll(QByteArrayView field)
{
    QString out;
    const qsizetype end = qMin<qsizetype>(128, field.size());
    // Zero bytes are skipped wherever they are, so any later strings in the field are joined onto
    // the first.
    for (qsizetype i = 0; i < end; ++i)
        if (field[i] != '\0')
            out += QLatin1Char(field[i]);
    return out;
}
