// Fixtures under tests/data: files read as they are, and byte fixtures kept
// as commented hex dumps.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of tests/data/<relative>, exactly as stored.
inline QByteArray rawFixture(const QString &relative)
{
    QFile f(QStringLiteral(CAMSCOUT_TEST_DATA "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return f.readAll();
}

// Reads tests/data/<relative>: '#' starts a comment, whitespace separates
// the hex pairs. Returns the bytes in a buffer of exactly their size.
inline QByteArray hexFixture(const QString &relative)
{
    QByteArray hex;
    for (QByteArray line : rawFixture(relative).split('\n')) {
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        hex += line.simplified().replace(' ', "");
    }
    return QByteArray::fromHex(hex);
}
