// SPDX-License-Identifier: GPL-3.0-or-later
// Why an exchange failed, as a reason code read from what the exchange
// recorded (connected, sent, timed out, cut at the cap), never from its
// English error text. Unspecified for an exchange that did not fail.
#pragma once

#include "model/Reason.h"
#include "platform/HttpGet.h"
#include "platform/RawHttpExchange.h"
#include "platform/TcpExchange.h"

Reason reasonOf(const TcpExchangeResult &r);
Reason reasonOf(const RawExchangeResult &r);
Reason reasonOf(const HttpGetResult &r);
