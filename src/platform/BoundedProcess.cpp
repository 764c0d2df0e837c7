/*
 * Runs a program without blocking through a self-deleting object parented to the caller's context.
 * run() resolves the path, wires the QProcess signals and arms a deadline timer. Whichever of a
 * missing program, a failed start, the process's end or the deadline comes first calls finish(),
 * which reports once and schedules deletion. Output gathers in m_result up to m_cap; a chunk that
 * goes past it kills the process.
 */
#include "platform/BoundedProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

BoundedProcess::BoundedProcess(qsizetype byteCap, Done done, QObject *parent)
    : QObject(parent), m_cap(byteCap), m_done(std::move(done))
{
}

void BoundedProcess::run(const QString &program, const QStringList &args, int deadlineMs, qsizetype byteCap, Done done,
                         QObject *context)
{
    // self is a child of context, so destroying context also destroys self and its QProcess, and
    // done is never called.
    auto *self = new BoundedProcess(byteCap, std::move(done), context);
    // Tools in sbin are looked for there too: a user's PATH often lacks it.
    QString path = QStandardPaths::findExecutable(program);
    // A program on PATH is used first; only when none is found are the two sbin directories
    // searched.
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (path.isEmpty()) {
        // The report is queued rather than made here, so done never runs before run() returns;
        // started stays false.
        QTimer::singleShot(0, self, &BoundedProcess::finish);
        return;
    }
    auto *proc = new QProcess(self);
    // Merged channels make output hold stdout and stderr interleaved, under one cap.
    proc->setProcessChannelMode(QProcess::MergedChannels);
    // The C locale keeps the tools' words (Status: active, policy drop) in English.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    proc->setProcessEnvironment(env);
    connect(proc, &QProcess::readyRead, self, [self, proc]() {
        const QByteArray chunk = proc->readAll();
        // Example: cap 100, 90 bytes kept, a 30-byte chunk: 10 are kept and the process is killed.
        // A chunk that exactly fills the room keeps the process running.
        const qsizetype room = self->m_cap - self->m_result.output.size();
        self->m_result.output += chunk.left(qMax<qsizetype>(0, room));
        if (chunk.size() > room)
            proc->kill();
    });
    connect(proc, &QProcess::started, self, [self]() { self->m_result.started = true; });
    connect(proc, &QProcess::errorOccurred, self, [self](QProcess::ProcessError e) {
        // Only a failed start ends the run here; other errors are left to finished or the
        // deadline.
        if (e == QProcess::FailedToStart)
            self->finish();
    });
    connect(proc, &QProcess::finished, self, [self, proc](int code, QProcess::ExitStatus status) {
        // The bytes still buffered at the end count against the same cap.
        self->m_result.output += proc->readAll().left(qMax<qsizetype>(0, self->m_cap - self->m_result.output.size()));
        // A crash or a kill, including the one at the cap, gives -1 rather than a code.
        self->m_result.exitCode = status == QProcess::NormalExit ? code : -1;
        self->finish();
    });
    QTimer::singleShot(deadlineMs, self, [self, proc]() {
        // After a report the timer still fires if the object has not been deleted yet; the flag
        // makes it do nothing.
        if (self->m_finished)
            return;
        self->m_result.timedOut = true;
        proc->kill();
        self->finish();
    });
    // ReadOnly opens no write channel, so the tool gets no input from here.
    proc->start(path, args, QIODevice::ReadOnly);
}

void BoundedProcess::finish()
{
    // finished may still arrive after a deadline kill or a failed start; this guard keeps done to
    // one call.
    if (m_finished)
        return;
    m_finished = true;
    // The result and callback are taken out first, so done does not depend on this object's
    // members.
    const ProcessResult result = m_result;
    const Done done = std::move(m_done);
    // deleteLater only queues the deletion, so the object still exists while done runs.
    deleteLater();
    done(result);
}
