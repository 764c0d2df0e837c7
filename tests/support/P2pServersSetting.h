// SPDX-License-Identifier: GPL-3.0-or-later
// Gives the programs a test starts the P2P servers Set UID needs: written
// into the settings file under the XDG_CONFIG_HOME they are started with.
#pragma once

#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>

inline const QStringList kTestP2pServers{QStringLiteral("10.77.0.250"), QStringLiteral("10.77.0.251"),
                                         QStringLiteral("p2p-a.test"), QStringLiteral("p2p-b.test")};

inline void writeP2pServers(const QString &configHome, const QStringList &servers = kTestP2pServers)
{
    QDir().mkpath(configHome + QStringLiteral("/Orvel"));
    QSettings file(configHome + QStringLiteral("/Orvel/camscout.conf"), QSettings::IniFormat);
    file.setValue(QStringLiteral("P2pServers"), servers);
    file.sync();
}
