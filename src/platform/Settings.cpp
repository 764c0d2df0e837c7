/*
 * Gives QSettings its organisation and application names; settings read before this call use other
 * storage.
 */
#include "platform/Settings.h"

#include <QCoreApplication>

void initSettingsIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvel"));
    QCoreApplication::setApplicationName(QStringLiteral("camscout"));
}
