// How the cost of entering one reply grows with the length of the device
// list. Lists of 20, 200 and 2000 cameras take one search cycle of replies
// after another: unchanged replies, changed ones, and the reply of the
// camera in row 0 only (the best case of a list walk). Replies are built
// before the clock starts. Each size is timed in ten runs of at least 60 ms,
// the sizes taking turns; prints the median ns per reply and the ratio of
// 2000 rows to 20 rows for each case (target: at most 1.5).
#include "discovery/DeviceListModel.h"
#include "discovery/dask/DaskSearcher.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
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

constexpr int kRuns = 11;     // the first warms caches and the allocator and is not counted
constexpr qint64 kRunNs = 60'000'000; // each run merges replies for at least this long

// One list and its replies, built before any clock starts.
struct Bench {
    DeviceListModel list{RowForm::Short};
    std::vector<TDevInfo> replies[2];
    std::vector<double> runs;

    Bench(int cameras, Case which)
    {
        const RowRules &rules = TSearchDask::rules();
        for (int i = 0; i < cameras; ++i)
            list.merge(rules, camera(i, 0));
        // Two rounds of replies that alternate, so that every changed reply
        // really changes its row.
        const int perRound = which == Case::RowZero ? 1 : cameras;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < perRound; ++i)
                replies[r].push_back(camera(i, which == Case::Changed ? r + 1 : 0));
    }

    // Nanoseconds per merged reply over one run of at least kRunNs.
    double run()
    {
        const RowRules &rules = TSearchDask::rules();
        QElapsedTimer t;
        t.start();
        qint64 merged = 0;
        for (int r = 0; t.nsecsElapsed() < kRunNs; ++r) {
            for (const TDevInfo &reply : replies[r % 2])
                list.merge(rules, reply);
            merged += qint64(replies[r % 2].size());
        }
        return double(t.nsecsElapsed()) / double(merged);
    }

    double median() const
    {
        std::vector<double> v = runs;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

} // namespace

int main()
{
    const struct {
        Case which;
        const char *name;
    } cases[] = {{Case::Unchanged, "unchanged replies"}, {Case::Changed, "changed replies  "},
                 {Case::RowZero, "match at row 0   "}};
    const int sizes[] = {20, 200, 2000};
    for (const auto &c : cases) {
        std::vector<std::unique_ptr<Bench>> benches;
        for (int n : sizes)
            benches.push_back(std::make_unique<Bench>(n, c.which));
        // The sizes take turns run by run, so that a busy moment of the
        // machine falls on all of them alike.
        for (int run = 0; run < kRuns; ++run)
            for (auto &b : benches) {
                const double ns = b->run();
                if (run > 0)
                    b->runs.push_back(ns);
            }
        std::printf("%s:", c.name);
        for (size_t i = 0; i < benches.size(); ++i)
            std::printf("%s %d rows %.0f ns/reply", i ? "," : "", sizes[i], benches[i]->median());
        std::printf("; 2000/20 ratio %.2f (target <= 1.5)\n", benches.back()->median() / benches.front()->median());
    }
    return 0;
}
