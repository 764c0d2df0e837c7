/*
 * Turns camera records into the export file. exportLine joins number, family label, name, address
 * and MAC text with tabs. exportFileContent encodes each line to the cameras' 8-bit text and adds
 * CR LF. recordsInListOrder sorts row indices with ListViewCompare so the file follows the
 * window's order.
 */
#include "camera/ExportList.h"

#include "discovery/DeviceListModel.h"
#include "model/CameraText.h"

#include <algorithm>
#include <numeric>

QString exportFamilyLabel(qint32 devType)
{
    switch (devType) {
    case FamilyVornir: return QStringLiteral("Vornir");
    case FamilyVornap: return QStringLiteral("Vornap");
    case FamilyDaskom: return QStringLiteral("Daskom");
    case FamilyDaskir: return QStringLiteral("Daskir");
    case FamilyOnvif: return QStringLiteral("ONVIF");
    // Families without a label of their own use FamilyLabel; a negative type gives an empty label.
    default: return devType < 0 ? QString() : FamilyLabel(quint32(devType));
    }
}

QString exportMacText(const QString &mac)
{
    QString out = mac;
    out.remove(u'-');
    // For example "00-1a-2b 3c" becomes "001A2B03C".
    out.replace(u' ', u'0');
    return out.toUpper();
}

QString exportLine(int number, const TDevInfo &info)
{
    return QString::number(number) + u'\t' + exportFamilyLabel(info.nDevType) + u'\t' + info.szName + u'\t' +
           info.szIP + u'\t' + exportMacText(info.szMac);
}

QByteArray exportFileContent(const QList<TDevInfo> &records)
{
    QByteArray out;
    for (int i = 0; i < records.size(); ++i) {
        out += encodeCameraText(exportLine(i + 1, records[i]));
        out += "\r\n";
    }
    return out;
}

int ListViewCompare(const QString &captionA, const QString &captionB)
{
    // Only ASCII letters fold; every other character compares by its code.
    const auto fold = [](QChar c) {
        // Subtracting 32 turns 'a'..'z' into 'A'..'Z'.
        return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    };
    const qsizetype n = std::min(captionA.size(), captionB.size());
    int ascending = 0;
    for (qsizetype i = 0; i < n && ascending == 0; ++i) {
        const char16_t a = fold(captionA[i]).unicode();
        const char16_t b = fold(captionB[i]).unicode();
        if (a != b)
            ascending = a < b ? -1 : 1;
    }
    if (ascending == 0 && captionA.size() != captionB.size())
        ascending = captionA.size() < captionB.size() ? -1 : 1;
    // Negating gives descending order: "Vornir" against "daskir" compares 'V' (0x56) with 'D'
    // (0x44), ascending is 1 and the result -1, so Vornir goes first; "Daskir" goes before its
    // prefix "Dask".
    return -ascending;
}

QList<TDevInfo> recordsInListOrder(const DeviceListModel &model)
{
    std::vector<int> rows(size_t(model.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    // Equal captions keep the order in which the rows came.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return ListViewCompare(model.text(a, 0), model.text(b, 0)) < 0; });
    QList<TDevInfo> out;
    for (int r : rows)
        if (const TDevInfo *info = model.record(r))
            out.append(*info);
    return out;
}
