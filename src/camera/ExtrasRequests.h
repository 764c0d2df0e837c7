// The requests of the camera extras: paths and queries of the hi3510 CGI
// (sent as camera CGI requests with Basic credentials) and the URLs of the
// Dask and Daskir UID and status pages. Pure text; every value that comes
// from a user or a camera is percent-encoded.
#pragma once

#include <QString>
#include <QStringList>

// The length of a P2P UID.
inline constexpr int kP2pUidLength = 20;

// The Vornir Get Information requests, in the order they are tried.
QString vornirP2pAttrPath();       // cmd=getp2pattr
QString vornirP2pAttrAltPath();    // cmd=gettp2pattr, the spelling older firmware takes
QString vornirObjAttrPath();       // cmd=getobjattr
QString vornirSensorAttrPath();    // cmd=getsensorattr

// "cmd=setp2pattr&-p2p_enable=1&-p2p_uid=UID&-p2p_server1=..&-p2p_server4=..&";
// servers beyond four are ignored, missing ones go out empty.
QString setP2pUidPath(const QString &uid, const QStringList &servers);

QString getModelPath(); // cmd=getsysinfo

enum class InfraredMode { Auto, On, Off };
QString infraredPath(InfraredMode mode); // cmd=setinfrared&-infraredstat=auto|open|close

// Playback choice 0 stops, 1..3 play that song in a loop.
QString playPath(int choice);
QString playListPath(); // every song in order

enum class PtzDirection { Left, Right, Up, Down };
QString ptzPath(PtzDirection direction);
// The direction of a burn-in step: left, right, up, down, left, ...
PtzDirection burnInDirection(int step);
QString ptzDirectionName(PtzDirection direction);

// "http://IP:PORT/get_p2p.cgi?user=&pwd=" (Dask), and the Daskir pages
// "gettutkinfo.cgi" and "get_status.cgi" with the login in the query.
QString daskP2pUrl(const QString &ip, quint16 port);
QString daskirTutkInfoUrl(const QString &ip, quint16 port, const QString &user, const QString &password);
QString daskirStatusUrl(const QString &ip, quint16 port, const QString &user, const QString &password);
