// SPDX-License-Identifier: GPL-3.0-or-later
// The login for ONVIF cameras, asked the same way wherever they are set.
#pragma once

#include "model/Credentials.h"

#include <optional>

class QWidget;

// User "admin"; no password is known for these cameras, so the prompt
// starts empty. Nothing when cancelled.
std::optional<Credentials> askOnvifLogin(QWidget *parent);
