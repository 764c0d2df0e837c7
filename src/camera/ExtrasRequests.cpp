/*
 * Assembles the extras' request texts. param prefixes the hi3510 CGI script to a fixed query, and
 * the set-UID path appends encoded values. pageUrl builds the Daskir page URLs with the login
 * encoded into the query.
 */
#include "camera/ExtrasRequests.h"

#include "camera/CgiRequest.h"

namespace {

QString param(const char *query)
{
    return QLatin1String(kCameraParamCgi) + QLatin1Char('?') + QLatin1String(query);
}

QString pageUrl(const QString &ip, quint16 port, const char *page, const QString &user, const QString &password)
{
    return QStringLiteral("http://%1:%2/%3?user=%4&pwd=%5")
        .arg(ip)
        .arg(port)
        .arg(QLatin1String(page), cgiQueryValue(user), cgiQueryValue(password));
}

} // namespace

QString vornirP2pAttrPath()
{
    return param("cmd=getp2pattr");
}

QString vornirP2pAttrAltPath()
{
    return param("cmd=gettp2pattr");
}

QString vornirObjAttrPath()
{
    return param("cmd=getobjattr");
}

QString vornirSensorAttrPath()
{
    return param("cmd=getsensorattr");
}

QString setP2pUidPath(const QString &uid, const QStringList &servers)
{
    QString path = param("cmd=setp2pattr&-p2p_enable=1&-p2p_uid=") + cgiQueryValue(uid);
    // Exactly four server slots are written: with servers {"a","b"} the path ends
    // "&-p2p_server1=a&-p2p_server2=b&-p2p_server3=&-p2p_server4=&".
    for (int i = 0; i < 4; ++i)
        path += QStringLiteral("&-p2p_server%1=").arg(i + 1) + cgiQueryValue(servers.value(i));
    return path + QLatin1Char('&');
}

QString getModelPath()
{
    return param("cmd=getsysinfo");
}

QString infraredPath(InfraredMode mode)
{
    const char *word = mode == InfraredMode::Auto ? "auto" : mode == InfraredMode::On ? "open" : "close";
    return param("cmd=setinfrared&-infraredstat=") + QLatin1String(word);
}

QString playPath(int choice)
{
    // Zero and any negative choice stop playback; a positive choice goes out as the file index
    // without a range check.
    if (choice <= 0)
        return param("cmd=setplaymode&-mode=0");
    return param("cmd=setplaymode&-mode=1&-loop=1&-fileindex=") + QString::number(choice);
}

QString playListPath()
{
    return param("cmd=setplaymode&-mode=2&-loop=1");
}

PtzDirection burnInDirection(int step)
{
    static const PtzDirection order[] = {PtzDirection::Left, PtzDirection::Right, PtzDirection::Up, PtzDirection::Down};
    // Adding 4 before the second modulo keeps negative steps in 0..3: step -1 gives -1 % 4 = -1,
    // then 3, so Down; step 5 gives Right.
    return order[((step % 4) + 4) % 4];
}

QString ptzDirectionName(PtzDirection direction)
{
    switch (direction) {
    case PtzDirection::Left:
        return QStringLiteral("left");
    case PtzDirection::Right:
        return QStringLiteral("right");
    case PtzDirection::Up:
        return QStringLiteral("up");
    case PtzDirection::Down:
        return QStringLiteral("down");
    }
    // Reached only by a value outside the four enumerators; ptzPath then sends an empty "-act=".
    return {};
}

QString ptzPath(PtzDirection direction)
{
    return QStringLiteral("/cgi-bin/hi3510/ptzctrl.cgi?-step=0&-act=") + ptzDirectionName(direction)
        + QStringLiteral("&-speed=45");
}

QString daskP2pUrl(const QString &ip, quint16 port)
{
    return QStringLiteral("http://%1:%2/get_p2p.cgi?user=&pwd=").arg(ip).arg(port);
}

QString daskirTutkInfoUrl(const QString &ip, quint16 port, const QString &user, const QString &password)
{
    return pageUrl(ip, port, "gettutkinfo.cgi", user, password);
}

QString daskirStatusUrl(const QString &ip, quint16 port, const QString &user, const QString &password)
{
    return pageUrl(ip, port, "get_status.cgi", user, password);
}
