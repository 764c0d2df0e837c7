// MAC address texts.
#pragma once

#include <QByteArrayView>
#include <QString>

// Six bytes as upper-case hex pairs joined by ":" (00:1A:2B:3C:4D:5E).
// Missing bytes read as zero.
QString MacToText(QByteArrayView sixBytes);

// Removes "-" and ":", turns blanks into "0" and upper-cases the rest.
QString NormalizeMac(const QString &mac);

// The bytes whose upper-case hex digits make up the text, two digits a byte,
// anything that is not a hex digit skipped; count bytes, zero-filled.
QByteArray hexDigitsToBytes(const QString &text, int count);

// True for a MAC address of six bytes: twelve hex digits, either plain or
// as six pairs separated by ":" or "-" (00:1A:2B:3C:4D:5E, 001A2B3C4D5E).
bool isSixByteMac(const QString &mac);
