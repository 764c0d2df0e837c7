/*
 * Maps a device family code to its dialog kind, its prompt password and its session class, and
 * builds the connection Target from a device record. dialogFor and createSession handle the same
 * five families; any other code gives None and nullptr. checkLogin dereferences the session, so a
 * nullptr from createSession must be caught before it is called.
 */
#include "wifi/WifiDispatch.h"

#include "model/CameraText.h"
#include "platform/Settings.h"
#include "wifi/DaskomWifiSession.h"
#include "wifi/GenericWifiSession.h"
#include "wifi/VornirWifiSession.h"
#include "wifi/VornutWifiSession.h"

namespace wifi {

DialogKind dialogFor(int nDevType)
{
    switch (nDevType) {
    case FamilyDask:
    case FamilyVornap: return DialogKind::Generic;
    case FamilyVornir: return DialogKind::Vornir;
    case FamilyDaskom: return DialogKind::Daskom;
    case FamilyVornut: return DialogKind::Vornut;
    default: return DialogKind::None;
    }
}

QString promptPassword(int nDevType)
{
    // Only Vornut and Vornir start the prompt with the family default password.
    if (nDevType == FamilyVornut || nDevType == FamilyVornir)
        return settings::FamilyDefaultPassword.get();
    return {};
}

Target targetFor(const TDevInfo &record, const QString &user, const QString &password)
{
    // A port of 0 becomes 80. The user name is trimmed, while the password is used as typed.
    return Target{record.szIP, record.Port ? record.Port : quint16(80), user.trimmed(), password};
}

WifiSession *createSession(int nDevType, const Target &target, QObject *parent)
{
    switch (nDevType) {
    case FamilyDask: return new GenericWifiSession(generic::Variant::Dask, target, parent);
    case FamilyVornap: return new GenericWifiSession(generic::Variant::Vornap, target, parent);
    case FamilyVornir: return new VornirWifiSession(target, parent);
    case FamilyDaskom: return new DaskomWifiSession(target, parent);
    case FamilyVornut: return new VornutWifiSession(target, parent);
    default: return nullptr;
    }
}

void checkLogin(WifiSession *session, const TDevInfo &record, DoneCallback done)
{
    // The record goes to the session; the Vornir and Vornut sessions ignore it and run their own
    // probe.
    session->checkLogin(record, std::move(done));
}

} // namespace wifi
