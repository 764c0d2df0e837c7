// How the cost of entering one reply grows with the length of the device
// list: a full search cycle's replies merged into lists of 10, 100 and 1000
// cameras, unchanged replies and changed ones, as ratios to the short list.
#include "discovery/DeviceListModel.h"
#include "discovery/dask/DaskSearcher.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

TDevInfo camera(int i, int round)
{
    TDevInfo c;
    c.nDevType = FamilyDask;
    c.szMac = QStringLiteral("00AA%1").arg(i, 8, 10, QLatin1Char('0'));
    c.szName = QStringLiteral("cam %1").arg(i);
    c.szIP = QStringLiteral("10.%1.%2.%3").arg(round % 200).arg(i / 250).arg(i % 250);
    c.szSubMask = QStringLiteral("255.0.0.0");
    c.Port = 80;
    return c;
}

// Nanoseconds per merged reply, one cycle of replies from every camera.
double nsPerReply(int cameras, bool changing)
{
    DeviceListModel list(RowForm::Short);
    const RowRules &rules = TSearchDask::rules();
    for (int i = 0; i < cameras; ++i)
        list.merge(rules, camera(i, 0));
    const int rounds = qMax(3, 20000 / cameras);
    QElapsedTimer t;
    t.start();
    for (int r = 1; r <= rounds; ++r)
        for (int i = 0; i < cameras; ++i)
            list.merge(rules, camera(i, changing ? r : 0));
    return double(t.nsecsElapsed()) / (double(rounds) * cameras);
}

} // namespace

int main()
{
    for (bool changing : {false, true}) {
        const double base = nsPerReply(10, changing);
        std::printf("%s replies: 10 rows %.0f ns/reply", changing ? "changed  " : "unchanged", base);
        for (int n : {100, 1000}) {
            const double ns = nsPerReply(n, changing);
            std::printf(", %d rows %.0f ns/reply (x%.1f)", n, ns, ns / base);
        }
        std::printf("\n");
    }
    return 0;
}
