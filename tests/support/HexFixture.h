// Byte fixtures kept as commented hex dumps under tests/data.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads tests/data/<relative>: '#' starts a comment, whitespace separates
// the hex pairs. Returns the bytes in a buffer of exactly their size.
inline QByteArray hexFixture(const QString &relative)
{
    QFile f(QStringLiteral(CAMSCOUT_TEST_DATA "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    QByteArray hex;
    for (QByteArray line : f.readAll().split('\n')) {
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        hex += line.simplified().replace(' ', "");
    }
    return QByteArray::fromHex(hex);
}
