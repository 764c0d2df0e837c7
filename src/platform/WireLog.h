// SPDX-License-Identifier: GPL-3.0-or-later
// What went to cameras and services and what came back, one line each, for
// a user who asks to see it (camscout-cli -v). Off unless the logging
// category "camscout.wire" is enabled. Never a secret: datagrams are told
// by size only, and passwords and keys in a request line are masked.
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcWire)

// A request or status line with its secrets masked: the values of query
// and form fields whose name says password, key or token, a user:password@
// in a URL, and the credentials of an Authorization header.
QString maskSecrets(const QString &line);

// The first line of an HTTP or text exchange, masked and cut to 200
// characters; "(N bytes)" when it holds no text.
QString wireFirstLine(const QByteArray &bytes);
