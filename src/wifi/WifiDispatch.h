// Which Wi-Fi command set (and dialog) a camera family has, the login the
// prompt starts with, and the check that runs before a dialog opens: the
// camera must answer and take the login. Shared by the window and
// camscout-cli.
#pragma once

#include "model/DevInfo.h"
#include "wifi/WifiSession.h"

namespace wifi {

enum class DialogKind { None, Generic, Vornir, Daskom, Vornut };

DialogKind dialogFor(int nDevType);

// The password the login prompt is pre-filled with: the family default
// password for the families that ship with one, else empty.
QString promptPassword(int nDevType);

Target targetFor(const TDevInfo &record, const QString &user, const QString &password);

// Checks the login with the family's probe (for Dask and Vornap: the name
// write, with the name the camera reports). Done means the dialog may open;
// LoginRefused the login was wrong; NoAnswer/TimedOut the camera cannot be
// reached; Refused an answer that is neither.
void checkLogin(WifiSession *session, const TDevInfo &record, DoneCallback done);

} // namespace wifi
