// Small text routines shared by the protocols and the windows.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Standard Base64 cut into lines of 76 characters joined by CR LF, with no
// line end after the last line.
QString EncodeBase64(QByteArrayView bytes);

// The value of an "Authorization: Basic" header for user and password.
// Always one line, whatever the length, so no header can be split.
QByteArray basicCredentials(const QString &user, const QString &password);

// Appends the pieces of text between delimiters, empty ones included; an
// empty text adds one empty string.
void SplitText(const QString &text, const QString &delimiter, QStringList &list);

// Compares dotted numbers part by part (192.168.1.9 < 192.168.1.10); texts
// with different part counts compare as case-insensitive text.
int CompareDotted(const QString &a, const QString &b);

// A 128-byte field of UTF-16LE ASCII text: the first string only, or every
// non-zero byte of the field.
QString WideFieldToText(QByteArrayView field);
QString WideFieldToTextAll(QByteArrayView field);
