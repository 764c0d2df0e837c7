// Fixtures under tests/data: files read as they are, and byte fixtures kept
// as commented hex dumps.
#pragma once

#include "support/FixtureFormats.h"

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

// Reads tests/data/<relative>, a commented hex dump. Returns the bytes in a
// buffer of exactly their size.
inline QByteArray hexFixture(const QString &relative)
{
    return decodeHexDump(rawFixture(relative));
}

// Reads tests/data/vornut/<name>, escaped text (see FixtureFormats.h).
inline QByteArray escapedFixture(const QString &relative)
{
    return decodeEscapedText(rawFixture(relative));
}
