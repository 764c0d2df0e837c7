// The window program runs once per user: a second start is refused with
// the fixed Korean box and a non-zero exit, and a copy that crashed does
// not keep the next one out.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(CAMSCOUT_PROGRAM);

// The PID written in the lock file, or 0 while there is none.
qint64 lockOwner(const QString &lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().trimmed().toLongLong();
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void secondCopyIsRefused();
    void crashedCopyDoesNotBlock();

private:
    QProcess *start(QObject *owner);
    QTemporaryDir m_home;
    QString m_lock;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram));
    QVERIFY(m_home.isValid());
    // The lock is named for the program, not a short name any program may use.
    m_lock = m_home.filePath(QStringLiteral("camscout.lock"));
}

QProcess *TestSingleInstance::start(QObject *owner)
{
    auto *p = new QProcess(owner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The temporary directory is private (0700), as a runtime directory must be.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    p->setProcessEnvironment(env);
    p->start(kProgram, {});
    return p;
}

void TestSingleInstance::secondCopyIsRefused()
{
    QObject owner;
    QProcess *first = start(&owner);
    QVERIFY(first->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(lockOwner(m_lock), first->processId(), 20000);

    QProcess *second = start(&owner);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY(second->exitCode() != 0);
    const QString err = QString::fromUtf8(second->readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("프로그램이 현재 사용중입니다. 중복하여 사용할 수 없습니다!")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("그릇된")), qPrintable(err));

    // The running copy is untouched.
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(lockOwner(m_lock), first->processId());
    first->terminate();
    QVERIFY(first->waitForFinished(20000));
}

void TestSingleInstance::crashedCopyDoesNotBlock()
{
    QObject owner;
    QProcess *crashed = start(&owner);
    QVERIFY(crashed->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(lockOwner(m_lock), crashed->processId(), 20000);
    crashed->kill(); // SIGKILL: the lock file stays behind
    QVERIFY(crashed->waitForFinished(20000));
    QVERIFY(QFile::exists(m_lock));

    QProcess *next = start(&owner);
    QVERIFY(next->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(lockOwner(m_lock), next->processId(), 20000);
    QCOMPARE(next->state(), QProcess::Running);
    next->terminate();
    QVERIFY(next->waitForFinished(20000));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
