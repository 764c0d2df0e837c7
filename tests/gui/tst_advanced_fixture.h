// What the advanced-window tests share: test settings, a computer with one
// adapter, rows put straight into the window's list, and selecting them.
#pragma once

#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "model/DevInfo.h"
#include "platform/Adapters.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTreeView>
#include <memory>

namespace advtest {

// Settings go to the test location, and the DDNS suffix is a known value.
inline void initTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    initSettingsIdentity();
    QSettings().clear();
    settings::DdnsDomainSuffix.set(QStringLiteral(".ddns.test"));
}

inline QList<AdapterRecord> oneAdapter()
{
    return {AdapterRecord{QStringLiteral("eth0"), QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.20"),
                          QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.2"),
                          QStringLiteral("8.8.8.8")}};
}

inline QString shortCaption(qint32 family)
{
    switch (family) {
    case FamilyDask: return QStringLiteral("Dask");
    case FamilyDaskom: return QStringLiteral("Daskom");
    case FamilyDaskir: return QStringLiteral(" Daskir");
    case FamilyVornir: return QStringLiteral("Vornir");
    case FamilyVornap: return QStringLiteral("Sorap");
    case FamilyVornut: return QStringLiteral("Vornut");
    default: return QString();
    }
}

inline TDevInfo camera(qint32 family, const QString &mac, const QString &name, const QString &ip)
{
    TDevInfo i;
    i.nDevType = family;
    i.szMac = mac;
    i.szName = name;
    i.szIP = ip;
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.szGateway = QStringLiteral("192.168.1.1");
    i.szDnsServer = QStringLiteral("192.168.1.1");
    i.szDnsServer2 = QStringLiteral("8.8.8.8");
    i.Port = 80;
    i.nCnt = 5;
    return i;
}

// Appends a row as the family's searcher would; returns its source row.
inline int addRow(TfrmDevFinder &w, const TDevInfo &info)
{
    DeviceListModel *model = w.session()->model();
    return model->appendRow(shortCaption(info.nDevType), DeviceListModel::subItemsFor(info, RowForm::Short),
                            std::make_unique<TDevInfo>(info));
}

inline QModelIndex viewIndexOf(TfrmDevFinder &w, int sourceRow)
{
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(w.listView()->model());
    return proxy->mapFromSource(w.session()->model()->index(sourceRow, 0));
}

inline void selectSourceRow(TfrmDevFinder &w, int sourceRow)
{
    w.listView()->selectionModel()->select(viewIndexOf(w, sourceRow),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

inline void clearSelection(TfrmDevFinder &w)
{
    w.listView()->selectionModel()->clearSelection();
}

// The row's caption in the order the list shows them.
inline QStringList shownCaptions(TfrmDevFinder &w)
{
    QStringList out;
    QAbstractItemModel *m = w.listView()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out.append(m->index(r, 0).data().toString());
    return out;
}

// A file under tests/data. (Not found from __FILE__: a compiler cache may
// make that path relative to the build directory.)
inline QString testDataPath(const QString &relative)
{
    return QStringLiteral(CAMSCOUT_TEST_DATA "/") + relative;
}

inline QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
    return QStringLiteral(CAMSCOUT_SCREENSHOT_DIR "/") + name;
}

// A control of the window by its object name; a missing one ends the test.
template <class W>
W *child(TfrmDevFinder &w, const char *name)
{
    W *c = w.findChild<W *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace advtest
