// SPDX-License-Identifier: GPL-3.0-or-later
// A camera login: what every family's set command, the extras and the
// Wi-Fi sessions send with their requests.
#pragma once

#include <QString>

struct Credentials {
    QString user;
    QString password;
};
