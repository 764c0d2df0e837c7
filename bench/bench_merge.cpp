// How the cost of entering one reply grows with the length of the device
// list. Lists of 20, 200 and 2000 cameras take one search cycle of replies
// after another: unchanged replies, changed ones, and the reply of the
// camera in row 0 only (the best case of a list walk). Replies are built
// before the clock starts. Prints ns per reply and the ratio of 2000 rows
// to 20 rows for each case (target: at most 1.5).
#include "discovery/DeviceListModel.h"
#include "discovery/dask/DaskSearcher.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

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

enum class Case { Unchanged, Changed, RowZero };

// Nanoseconds per merged reply: the median of five runs of about 40000
// replies each.
double nsPerReply(int cameras, Case which)
{
    DeviceListModel list(RowForm::Short);
    const RowRules &rules = TSearchDask::rules();
    for (int i = 0; i < cameras; ++i)
        list.merge(rules, camera(i, 0));

    // Two rounds of replies that alternate, so that every changed reply
    // really changes its row.
    const int perRound = which == Case::RowZero ? 1 : cameras;
    std::vector<TDevInfo> replies[2];
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < perRound; ++i)
            replies[r].push_back(camera(i, which == Case::Changed ? r + 1 : 0));
    const int rounds = qMax(4, 40000 / perRound);

    std::vector<double> runs;
    // The first run warms caches and the allocator and is not counted.
    for (int run = 0; run < 6; ++run) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rounds; ++r)
            for (const TDevInfo &reply : replies[r % 2])
                list.merge(rules, reply);
        if (run > 0)
            runs.push_back(double(t.nsecsElapsed()) / (double(rounds) * perRound));
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main()
{
    const struct {
        Case which;
        const char *name;
    } cases[] = {{Case::Unchanged, "unchanged replies"}, {Case::Changed, "changed replies  "},
                 {Case::RowZero, "match at row 0   "}};
    for (const auto &c : cases) {
        const double base = nsPerReply(20, c.which);
        std::printf("%s: 20 rows %.0f ns/reply", c.name, base);
        double last = base;
        for (int n : {200, 2000}) {
            last = nsPerReply(n, c.which);
            std::printf(", %d rows %.0f ns/reply", n, last);
        }
        std::printf("; 2000/20 ratio %.2f\n", last / base);
    }
    return 0;
}
