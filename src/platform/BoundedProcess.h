// Runs a system tool (ss, nft, iptables, ufw) without blocking: the result
// comes through a callback, at the latest at the deadline, and the output
// kept is cut at a byte cap. A tool that is not installed reports
// started == false.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray output; // stdout and stderr together, at most the cap
};

class BoundedProcess final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const ProcessResult &)>;

    // Starts program; done runs once, on this thread. The object deletes
    // itself after reporting.
    static void run(const QString &program, const QStringList &args, int deadlineMs, qsizetype byteCap, Done done,
                    QObject *context);

private:
    BoundedProcess(qsizetype byteCap, Done done, QObject *parent);
    void finish();

    qsizetype m_cap;
    Done m_done;
    ProcessResult m_result;
    bool m_finished = false;
};
