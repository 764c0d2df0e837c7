// A second start asks the running copy to come to the front: only the
// "raise" line does it, and without a running copy the ask ends quickly.
#include "platform/InstanceBeacon.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Tests the single-instance beacon by pointing XDG_RUNTIME_DIR at a private temporary directory,
// where a beacon named n listens on n.sock. With no listener, an ask given 1000 ms must fail well
// within 5 seconds. A listening beacon emits raiseRequested once when a second copy asks, and any
// other line written to its socket, here quit, leaves the signal unsent after 300 ms.
class TestInstanceBeacon : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // The directory is limited to its owner, as a runtime directory is expected to be.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void askWithoutARunningCopyEndsQuickly()
    {
        QElapsedTimer t;
        t.start();
        QVERIFY(!InstanceBeacon::askRunningCopy(QStringLiteral("nobody"), 1000));
        QVERIFY(t.elapsed() < 5000);
    }

    void secondStartRaisesTheRunningCopy()
    {
        InstanceBeacon running(QStringLiteral("beacon-test"));
        QVERIFY(running.listen());
        QSignalSpy raised(&running, &InstanceBeacon::raiseRequested);
        QVERIFY(InstanceBeacon::askRunningCopy(QStringLiteral("beacon-test")));
        QTRY_COMPARE(raised.size(), 1);
    }

    void otherWordsAreIgnored()
    {
        InstanceBeacon running(QStringLiteral("beacon-other"));
        QVERIFY(running.listen());
        QSignalSpy raised(&running, &InstanceBeacon::raiseRequested);
        QLocalSocket peer;
        peer.connectToServer(m_runtime.filePath(QStringLiteral("beacon-other.sock")));
        QVERIFY(peer.waitForConnected(2000));
        peer.write("quit\n");
        QVERIFY(peer.waitForBytesWritten(2000));
        // No signal can be awaited here, so the test waits a fixed 300 ms before it counts.
        QTest::qWait(300);
        QCOMPARE(raised.size(), 0);
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_GUILESS_MAIN(TestInstanceBeacon)
#include "tst_instance_beacon.moc"
