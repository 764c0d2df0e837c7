// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WireLog.h"

#include <QRegularExpression>

// With QtWarningMsg as the default, the debug lines logged under this category stay silent until
// the category is enabled.
Q_LOGGING_CATEGORY(lcWire, "camscout.wire", QtWarningMsg)

QString maskSecrets(const QString &line)
{
    // A field name counts when it contains one of the words and starts at the line start or after
    // ?, &, ;, whitespace or -; "?user=a&pwd=x1" becomes "?user=a&pwd=***".
    static const QRegularExpression field(QStringLiteral(
        "([?&;\\s-]|^)([A-Za-z_.-]*(?:pass|pwd|psk|key|secret|token|auth)[A-Za-z0-9_.-]*)=([^&;\\s]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userinfo(QStringLiteral("(://[^/:@\\s]*):[^@/\\s]*@"));
    // The scheme word is kept and only the next token masked: "Authorization: Basic abc" becomes
    // "Authorization: Basic ***".
    static const QRegularExpression authorization(QStringLiteral("(Authorization:\\s*\\S+)\\s+\\S+"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString out = line;
    out.replace(field, QStringLiteral("\\1\\2=***"));
    out.replace(userinfo, QStringLiteral("\\1:***@"));
    out.replace(authorization, QStringLiteral("\\1 ***"));
    return out;
}

QString wireFirstLine(const QByteArray &bytes)
{
    qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        end = bytes.size();
    QByteArray first = bytes.left(qMin<qsizetype>(end, 200));
    if (first.endsWith('\r'))
        first.chop(1);
    // Any control byte other than a tab marks the data as binary, so only its size is shown.
    for (char c : first)
        if (uchar(c) < 0x20 && c != '\t')
            return QStringLiteral("(%1 bytes)").arg(bytes.size());
    if (first.isEmpty())
        return QStringLiteral("(%1 bytes)").arg(bytes.size());
    return maskSecrets(QString::fromLatin1(first));
}
