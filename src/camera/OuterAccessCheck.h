// Whether a camera can be reached from outside: asks the DDNS service that
// serves the camera's outer address whether the camera is online and, when
// it is not, whether its account and password are right.
#pragma once

#include "ddns/DdnsQueries.h"
#include "model/DevInfo.h"

#include <QString>
#include <functional>

class DdnsClient;
struct AdvancedMessageTexts;

struct OuterAccessResult {
    OuterAccessVerdict verdict = OuterAccessVerdict::NotChecked;
    QString serviceHost; // where the queries went; empty when nothing was sent
    QByteArray answer;   // the last answer read
};

// The camera's address from outside: "http://" + its DDNS user + the DDNS
// server from its first dot on, or + domainSuffix when the server has no
// dot. Empty unless both the server and the user are set.
QString outerAccessAddressOf(const TDevInfo &camera, const QString &domainSuffix);

// outerAddress is the window's outer access address ("http://" + account
// + domain); account and password are the camera's DDNS login. Reports
// once through done; with no service host in the address nothing is sent
// and the verdict is NotChecked.
void checkOuterAccess(DdnsClient *client, const QString &outerAddress, const QString &account,
                      const QString &password, std::function<void(const OuterAccessResult &)> done);

// The shared message text of a verdict; empty for NotChecked.
QString outerAccessMessage(OuterAccessVerdict verdict, const AdvancedMessageTexts &texts);
