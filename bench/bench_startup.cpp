// Window start-up: the time from starting a process to its first window
// painted, for camscout's main window and for a bare Qt Widgets window of
// the same size. Each is started 9 times, interleaved; prints the medians
// and their ratio (target: at most 1.5). With --profile it times the
// steps of one start instead.
//
// The window opens no sockets before its first cycle, but it may search:
// run it inside a private network namespace with the offscreen platform:
//   unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen build/bench/bench_startup'
#include "platform/Adapters.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/main/TfrmDev.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Prints "painted" once the watched window painted for the first time.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_done = false;
};

int child(int argc, char **argv, bool camscout)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    if (camscout) {
        initSettingsIdentity();
        TfrmDev window;
        window.installEventFilter(&watch);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.resize(800, 600);
    window.installEventFilter(&watch);
    window.show();
    return app.exec();
}

// Where the window's start-up time goes, each step timed on its own in
// this order (later steps profit from what earlier ones loaded).
int profile(int argc, char **argv)
{
    QElapsedTimer t;
    t.start();
    const auto step = [&t](const char *what) {
        std::printf("  %-44s %7.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
        t.restart();
    };
    QApplication app(argc, argv);
    step("QApplication");
    initSettingsIdentity();
    {
        QFontMetrics metrics(QApplication::font());
        metrics.horizontalAdvance(QString::fromUtf8("검색 设置 Поиск Search"));
    }
    step("font lookup (Latin, CJK, Cyrillic text)");
    readAdapters();
    step("readAdapters");
    {
        QWidget host;
        TfrmDevFinder finder(&host);
    }
    step("advanced window alone (built, not shown)");
    {
        TfrmDev window;
        step("main window constructor");
        FirstPaint watch;
        window.installEventFilter(&watch);
        window.show();
        step("show (advanced window embedded)");
        app.exec();
        step("to the first paint");
    }
    return 0;
}

// Milliseconds from starting the child to its "painted"; -1 on failure.
double startOnce(const QString &self, const QString &mode, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {mode});
    QByteArray out;
    while (!out.contains("painted") && t.elapsed() < 20000) {
        if (!p.waitForReadyRead(20000 - int(t.elapsed())))
            break;
        out += p.readAllStandardOutput();
    }
    const double ms = out.contains("painted") ? double(t.nsecsElapsed()) / 1e6 : -1;
    p.waitForFinished(5000);
    if (p.state() != QProcess::NotRunning)
        p.kill();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child-camscout") == 0)
        return child(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--child-bare") == 0)
        return child(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--profile") == 0)
        return profile(argc, argv);

    QCoreApplication app(argc, argv);
    // The children keep their settings in a folder of their own.
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const QString self = QCoreApplication::applicationFilePath();

    // One start of each first, so that both find the libraries in the cache.
    startOnce(self, QStringLiteral("--child-bare"), env);
    startOnce(self, QStringLiteral("--child-camscout"), env);
    std::vector<double> bare, ours;
    for (int i = 0; i < 9; ++i) {
        bare.push_back(startOnce(self, QStringLiteral("--child-bare"), env));
        ours.push_back(startOnce(self, QStringLiteral("--child-camscout"), env));
        std::printf("run %d: bare %.1f ms, camscout %.1f ms\n", i + 1, bare.back(), ours.back());
        std::fflush(stdout);
    }
    const double b = median(bare), o = median(ours);
    std::printf("median of 9 to the first paint: bare window %.1f ms, camscout %.1f ms, ratio %.2f (target <= 1.5)\n", b,
                o, b > 0 ? o / b : -1.0);
    return 0;
}
