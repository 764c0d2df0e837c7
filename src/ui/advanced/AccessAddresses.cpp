/*
 * Builds a camera's LAN web address from its IP and port, and accepts a text for opening only if
 * it is a strict, valid http or https URL with a host.
 */
#include "ui/advanced/AccessAddresses.h"

#include <QUrl>

QString innerAccessAddress(const TDevInfo &info)
{
    QString out = QStringLiteral("http://") + info.szIP;
    if (info.Port != 80)
        out += u':' + QString::number(info.Port);
    return out;
}

bool isOpenableWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
