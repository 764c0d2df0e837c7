// Window start-up: the time from starting a process to its first window
// painted, for camscout's main window and for a bare Qt Widgets window.
// Each is started 9 times, interleaved; prints the medians and their ratio
// (target: at most 1.5). With --profile it times the steps of one start
// instead.
//
// What the bare window is: a plain QWidget of the size camscout's window
// starts with, titled and painting two lines of text in the language
// camscout starts in (the build's default, Korean unless configured
// otherwise). Any window that shows words in that language pays for finding
// a font that has its glyphs (for Korean: a CJK fallback through
// fontconfig), so that cost belongs to the floor, not to camscout. A window
// that paints nothing would leave it out and make the ratio measure the
// font lookup rather than the window; its time is still printed, with the
// ratio against it, for comparison.
//
// Besides the wall-clock medians it prints the median CPU time each
// process used up to its first paint: less disturbed when other work runs
// on the machine, though the target is on the wall-clock ratio.
//
// The window opens sockets right after its first paint (its list starts
// searching; the profile times that too): run it inside a private network
// namespace with the offscreen platform:
//   unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen build/bench/bench_startup'
#include "i18n/Language.h"
#include "i18n/MainWindowTexts.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/LanguageList.h"
#include "ui/main/TfrmDev.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
}

// Prints "painted CPU_MS WIDTHxHEIGHT" once the watched window painted for
// the first time, and ends the process's event loop. The filter sees the
// window's paint event before the window and its children paint: the mark
// is taken by a queued call, which runs once the whole window is painted.
class FirstPaint final : public QObject {
public:
    // exitAfter: end the process at the mark, else only its event loop.
    explicit FirstPaint(bool exitAfter) : m_exitAfter(exitAfter) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            auto *window = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(
                this,
                [this, window]() {
                    const QSize size = window->size();
                    std::printf("painted %.3f %dx%d\n", cpuMs(), size.width(), size.height());
                    std::fflush(stdout);
                    // Nothing after the first paint is measured: end here
                    // rather than spend the machine's time tearing down.
                    if (m_exitAfter)
                        std::_Exit(0);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_exitAfter;
    bool m_done = false;
};

// The bare window: titled, and painting two lines in the start language.
class BareWindow final : public QWidget {
public:
    explicit BareWindow(bool withText) : m_withText(withText)
    {
        if (!withText)
            return;
        const mainwin::Table *texts = mainwin::textsFor(lang::buildDefaultCode());
        const mainwin::Table &table = texts ? *texts : mainwin::designTexts();
        setWindowTitle(mainwin::textOf(table, mainwin::kCaptionTarget));
        m_lines = {mainwin::textOf(table, "Label4"), mainwin::textOf(table, "Label6")};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_withText)
            return;
        QPainter p(this);
        int y = 30;
        for (const QString &line : m_lines) {
            p.drawText(20, y, line);
            y += 2 * fontMetrics().height();
        }
    }

private:
    bool m_withText;
    QStringList m_lines;
};

int child(int argc, char **argv, const QByteArray &mode, QSize size)
{
    QApplication app(argc, argv);
    FirstPaint watch(true);
    if (mode == "camscout") {
        initSettingsIdentity();
        TfrmDev window;
        window.installEventFilter(&watch);
        window.show();
        return app.exec();
    }
    BareWindow window(mode == "bare");
    window.resize(size.isValid() ? size : QSize(800, 600));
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
    double cpu = cpuMs();
    std::printf("  %-44s %7s    %7s\n", "step", "wall", "CPU");
    const auto step = [&t, &cpu](const char *what) {
        const double now = cpuMs();
        std::printf("  %-44s %7.1f ms %7.1f ms\n", what, double(t.nsecsElapsed()) / 1e6, now - cpu);
        cpu = now;
        t.restart();
    };
    QApplication app(argc, argv);
    step("QApplication");
    initSettingsIdentity();
    {
        QFontMetrics metrics(QApplication::font());
        metrics.horizontalAdvance(mainwin::captionFor(lang::buildDefaultCode()));
    }
    step("font lookup (start language)");
    {
        LanguageList list;
        for (int i = 0; i < lang::kListSize; ++i)
            list.addItem(lang::entryText(i));
        list.sizeHint();
    }
    step("the language list's size");
    {
        QWidget host;
        TfrmDevFinder finder(&host);
    }
    step("advanced window alone (built, not shown)");
    {
        TfrmDev window;
        step("main window constructor");
        FirstPaint watch(false);
        window.installEventFilter(&watch);
        window.show();
        step("show (advanced window embedded)");
        app.exec();
        // The loop ends after the events already queued: those include the
        // adapters and the first search, which the first paint starts.
        step("to the first paint, with what it starts");
    }
    return 0;
}

struct Start {
    double wallMs = -1; // from starting the child to its "painted"; -1 on failure
    double cpuMs = -1;  // the child's CPU time up to its first paint
    QSize size;
};

Start startOnce(const QString &self, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, args);
    static const QRegularExpression line(QStringLiteral("painted ([0-9.]+) ([0-9]+)x([0-9]+)\n"));
    QByteArray out;
    QRegularExpressionMatch m;
    while (t.elapsed() < 20000) {
        m = line.match(QString::fromLatin1(out));
        if (m.hasMatch() || !p.waitForReadyRead(20000 - int(t.elapsed())))
            break;
        out += p.readAllStandardOutput();
    }
    Start s;
    if (m.hasMatch()) {
        s.wallMs = double(t.nsecsElapsed()) / 1e6;
        s.cpuMs = m.captured(1).toDouble();
        s.size = QSize(m.captured(2).toInt(), m.captured(3).toInt());
    }
    p.waitForFinished(5000);
    if (p.state() != QProcess::NotRunning)
        p.kill();
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0 && argc > 2) {
        QSize size;
        if (argc > 4)
            size = QSize(atoi(argv[3]), atoi(argv[4]));
        return child(argc, argv, argv[2], size);
    }
    if (argc > 1 && qstrcmp(argv[1], "--profile") == 0)
        return profile(argc, argv);

    QCoreApplication app(argc, argv);
    // The children keep their settings in a folder of their own: every
    // camscout start is a first start.
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const QString self = QCoreApplication::applicationFilePath();

    // One start of each first, so that all find the libraries in the cache;
    // camscout's tells the size its window starts with.
    const Start first = startOnce(self, {QStringLiteral("--child"), QStringLiteral("camscout")}, env);
    if (first.wallMs < 0) {
        std::fprintf(stderr, "bench_startup: camscout's window did not paint\n");
        return 1;
    }
    const QStringList size = {QString::number(first.size.width()), QString::number(first.size.height())};
    const QStringList bareArgs = QStringList{QStringLiteral("--child"), QStringLiteral("bare")} + size;
    const QStringList emptyArgs = QStringList{QStringLiteral("--child"), QStringLiteral("empty")} + size;
    const QStringList oursArgs = {QStringLiteral("--child"), QStringLiteral("camscout")};
    startOnce(self, bareArgs, env);
    startOnce(self, emptyArgs, env);

    std::vector<double> bare, empty, ours, bareCpu, emptyCpu, oursCpu;
    for (int i = 0; i < 9; ++i) {
        const Start b = startOnce(self, bareArgs, env);
        const Start o = startOnce(self, oursArgs, env);
        const Start e = startOnce(self, emptyArgs, env);
        bare.push_back(b.wallMs);
        ours.push_back(o.wallMs);
        empty.push_back(e.wallMs);
        bareCpu.push_back(b.cpuMs);
        oursCpu.push_back(o.cpuMs);
        emptyCpu.push_back(e.cpuMs);
        std::printf("run %d: bare %.1f ms, camscout %.1f ms, empty %.1f ms (CPU %.1f, %.1f, %.1f ms)\n", i + 1,
                    b.wallMs, o.wallMs, e.wallMs, b.cpuMs, o.cpuMs, e.cpuMs);
        std::fflush(stdout);
    }
    const double b = median(bare), o = median(ours), e = median(empty);
    const double bc = median(bareCpu), oc = median(oursCpu), ec = median(emptyCpu);
    const auto ratio = [](double x, double y) { return y > 0 && x > 0 ? x / y : -1.0; };
    std::printf("window %dx%d, start language %s\n", first.size.width(), first.size.height(),
                qPrintable(lang::buildDefaultCode()));
    std::printf("median of 9, CPU to the first paint: bare window %.1f ms, camscout %.1f ms, ratio %.2f; "
                "empty window %.1f ms, ratio %.2f\n",
                bc, oc, ratio(oc, bc), ec, ratio(oc, ec));
    std::printf("median of 9, wall clock to the first paint: empty window %.1f ms (camscout / empty %.2f)\n", e,
                ratio(o, e));
    std::printf("median of 9, wall clock to the first paint: bare window %.1f ms, camscout %.1f ms, ratio %.2f "
                "(target <= 1.5)\n",
                b, o, ratio(o, b));
    return 0;
}
