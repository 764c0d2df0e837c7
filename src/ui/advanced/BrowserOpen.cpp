/*
 * Opens a web address only after the http/https check, passing the trimmed text to the replacement
 * opener when one is set and to QDesktopServices otherwise.
 */
#include "ui/advanced/BrowserOpen.h"

#include "ui/advanced/AccessAddresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString &)> g_opener;
}

bool openWebAddress(const QString &address)
{
    if (!isOpenableWebAddress(address))
        return false;
    if (g_opener)
        g_opener(address.trimmed());
    else
        QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
    return true;
}

void setWebAddressOpener(std::function<void(const QString &)> opener)
{
    g_opener = std::move(opener);
}
