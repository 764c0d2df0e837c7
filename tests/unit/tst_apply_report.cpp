// SPDX-License-Identifier: GPL-3.0-or-later
// The one report of an apply: exactly one of the confirmation, the failed
// send, the end of the wait and a newer apply ends it; failures travel as
// codes with the system's words as arguments, never as English sentences
// the apply path cuts apart; the Vornut confirmation is read one way.
#include "discovery/ApplyPath.h"
#include "discovery/vornut/VornutCodec.h"

#include <QObject>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(ApplyResult)

namespace {

// A searcher whose set command ends the way it is told.
class ScriptedSearcher final : public Searcher {
public:
    // A Dask-family Searcher that does no scanning and has empty row rules; only its apply is
    // used.
    explicit ScriptedSearcher(DeviceListModel *list) : Searcher(FamilyDask, list, nullptr) {}
    void ScanDev() override {}
    const RowRules &rowRules() const override { return m_rules; }
    // Ends the apply at once by passing the scripted result to done, so the callback has run
    // before applyDeviceSettings returns.
    void applySettings(const TDevInfo &, const TDevInfo &, const Credentials &, int, ApplyDone done) override
    {
        done(result);
    }
    // Set by the test before each apply.
    ApplyResult result;

private:
    RowRules m_rules;
};

// A minimal Dask camera, passed as both the current and the changed settings, since Dask still
// sends an unchanged camera.
TDevInfo daskCamera()
{
    TDevInfo i;
    i.nDevType = FamilyDask;
    i.szMac = QStringLiteral("00:11:22:33:44:55");
    i.szIP = QStringLiteral("192.168.1.20");
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.Port = 80;
    return i;
}

} // namespace

class TestApplyReport : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFirstReportGoesThrough()
    {
        QList<ApplyOutcome> seen;
        const ApplyReport report([&seen](const ApplyResult &r) { seen.append(r.outcome); });
        // A copy shares the one report: whichever copy is called first ends it, and later calls
        // through either are dropped.
        const ApplyReport copy = report;
        QVERIFY(report.pending());
        copy({ApplyOutcome::Accepted});
        report({ApplyOutcome::Refused});
        copy({ApplyOutcome::Failed});
        QCOMPARE(seen, QList<ApplyOutcome>{ApplyOutcome::Accepted});
        QVERIFY(!report.pending());
        // A default-constructed report is never pending, and calling it has no effect.
        QVERIFY(!ApplyReport().pending());
        ApplyReport()({ApplyOutcome::Sent}); // an empty report does nothing
    }

    void theWaitEndsOnlyAnApplyStillWaiting_data()
    {
        QTest::addColumn<bool>("answeredFirst");
        QTest::newRow("no answer: the wait reports") << false;
        QTest::newRow("answer first: the wait is silent") << true;
    }

    void theWaitEndsOnlyAnApplyStillWaiting()
    {
        QFETCH(bool, answeredFirst);
        QList<ApplyOutcome> seen;
        QObject context;
        const ApplyReport report([&seen](const ApplyResult &r) { seen.append(r.outcome); });
        int asked = 0;
        // After 10 ms, if the report is still pending, the lambda makes the result that ends it.
        report.endAfter(10, &context, [&asked]() {
            ++asked;
            return ApplyResult{ApplyOutcome::NotConfirmed};
        });
        if (answeredFirst)
            report({ApplyOutcome::Accepted});
        // 60 ms of event loop gives the 10 ms timer time to fire.
        QTest::qWait(60);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), answeredFirst ? ApplyOutcome::Accepted : ApplyOutcome::NotConfirmed);
        // The time-out's result is not even made when the apply ended before.
        QCOMPARE(asked, answeredFirst ? 0 : 1);
    }

    void aReportWhoseContextIsGoneStaysSilent()
    {
        int calls = 0;
        const ApplyReport report([&calls](const ApplyResult &) { ++calls; });
        {
            QObject context;
            // The wait is bound to context, which is destroyed before the zero-delay timer can
            // run.
            report.endAfter(0, &context, [] { return ApplyResult{ApplyOutcome::NotConfirmed}; });
        }
        QTest::qWait(30);
        QCOMPARE(calls, 0);
        // Nothing ended the report, so it is still pending.
        QVERIFY(report.pending());
    }

    void theCallbackMayStartTheNextApply()
    {
        // The holder of a report may be gone by the time its callback
        // returns: the next apply replaces it from inside the callback.
        auto holder = std::make_unique<ApplyReport>();
        int calls = 0;
        *holder = ApplyReport([&holder, &calls](const ApplyResult &) {
            ++calls;
            holder.reset();
        });
        // The call goes through a copy, so the shared state lives on while the callback destroys
        // the holder.
        const ApplyReport copy = *holder;
        copy({ApplyOutcome::Accepted});
        QCOMPARE(calls, 1);
        QVERIFY(!holder);
    }

    void failuresReachTheUserAsCodesWithTheSystemsWords_data()
    {
        QTest::addColumn<ApplyResult>("fromSearcher");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("args");
        // sendFailure and encoderRefusal wrap a reason the way a searcher would, and the reason
        // must come out as one whole argument.
        QTest::newRow("send failed") << sendFailure(QStringLiteral("Network is unreachable"))
                                     << int(ApplyCode::SendFailed) << QStringList{"Network is unreachable"};
        // A reason that itself reads like a prefix stays whole.
        QTest::newRow("reason with a prefix") << sendFailure(QStringLiteral("Could not send: twice"))
                                              << int(ApplyCode::SendFailed) << QStringList{"Could not send: twice"};
        // An encoder refusal also reaches the user as SendFailed, with its words kept.
        QTest::newRow("encoder refusal") << encoderRefusal(QStringLiteral("bad field")) << int(ApplyCode::SendFailed)
                                         << QStringList{"bad field"};
    }

    void failuresReachTheUserAsCodesWithTheSystemsWords()
    {
        QFETCH(ApplyResult, fromSearcher);
        QFETCH(int, code);
        QFETCH(QStringList, args);
        // The list is needed only to construct the searcher.
        DeviceListModel list(RowForm::Long);
        ScriptedSearcher searcher(&list);
        searcher.result = fromSearcher;
        std::optional<ApplyResult> got;
        // The credentials are user admin with an empty password; ScriptedSearcher ignores them.
        applyDeviceSettings(searcher, daskCamera(), daskCamera(), {QStringLiteral("admin"), QString()}, 1000,
                            [&got](const ApplyResult &r) { got = r; });
        // Already set, because the scripted searcher answers synchronously.
        QVERIFY(got);
        QCOMPARE(got->outcome, fromSearcher.outcome);
        QCOMPARE(int(got->code), code);
        QCOMPARE(got->args, args);
    }

    void vornutConfirmationIsReadOneWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("isConfirmation");
        // Only a status line with 200 or 401 is a confirmation. Any other status, or the bare word
        // alone, is not.
        QTest::newRow("accepted") << "CTP/1.0 200 OK\r\nCSeq: 1\r\n\r\n" << int(vornut::Confirmation::Accepted) << true;
        QTest::newRow("unauthorized") << "CTP/1.0 401 Unauthorized\r\n\r\n" << int(vornut::Confirmation::Unauthorized)
                                      << true;
        QTest::newRow("another error") << "CTP/1.0 500 Internal Error\r\n\r\n" << int(vornut::Confirmation::None)
                                       << false;
        QTest::newRow("the word alone") << "Unauthorized\r\n\r\n" << int(vornut::Confirmation::None) << false;
    }

    void vornutConfirmationIsReadOneWay()
    {
        QFETCH(QString, text);
        QFETCH(int, verdict);
        QFETCH(bool, isConfirmation);
        // The verdict, the accepted flag and the message kind must all agree for each text.
        QCOMPARE(int(vornut::confirmationVerdict(text)), verdict);
        QCOMPARE(vornut::confirmationAccepted(text), verdict == int(vornut::Confirmation::Accepted));
        // readMessage takes bytes, so the text is passed as Latin-1.
        const vornut::Message m = vornut::readMessage(text.toLatin1());
        QCOMPARE(m.kind == vornut::MessageKind::Confirmation, isConfirmation);
    }
};

QTEST_GUILESS_MAIN(TestApplyReport)
#include "tst_apply_report.moc"
