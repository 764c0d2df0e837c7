// The reasons a DDNS registration was refused, in the user's language, as
// the wizard shows them after "The device has been checked failedly!:".
#pragma once

#include "ddns/DdnsQueries.h"

#include <QString>

// The reason for a language code; the English reasons start with a blank
// because they follow a colon. Codes without their own texts read English.
QString ddnsReasonText(DdnsErrorKey key, const QString &languageCode);
