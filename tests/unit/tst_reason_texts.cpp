// SPDX-License-Identifier: GPL-3.0-or-later
// Every reason a failure can give has its phrase in every language of the
// list, none left in English or written in another language's script, and
// the exchanges' reasons are read from what they recorded.
#include "i18n/Language.h"
#include "i18n/ReasonTexts.h"
#include "platform/ExchangeReasons.h"
#include "support/ScriptCheck.h"

#include <QtTest>

class TestReasonTexts : public QObject {
    Q_OBJECT
private slots:
    void everyReasonInEveryLanguage()
    {
        // reasonTableComplete must hold before each language is checked one by one.
        QVERIFY(reasonTableComplete());
        // Walks CameraAnswered up to one below Count; Unspecified, whose text is empty, has to lie
        // outside this span for the loop to pass.
        for (int v = int(Reason::CameraAnswered); v < int(Reason::Count); ++v) {
            const Reason reason = Reason(v);
            // "HTTP 500" stands in the camera's-words slot, so CameraAnswered has something to
            // quote.
            const QString english = reasonText(reason, QStringLiteral("ENU"), QStringLiteral("HTTP 500"));
            QVERIFY2(!english.isEmpty(), qPrintable(QString::number(v)));
            // Index 0 is skipped, since each other language's text is required to differ from the
            // ENU text.
            for (int i = 1; i < lang::kListSize; ++i) {
                const QString code = lang::codeForIndex(i);
                const QString text = reasonText(reason, code, QStringLiteral("HTTP 500"));
                const QString where = code + QLatin1Char(' ') + QString::number(v) + QStringLiteral(": ") + text;
                QVERIFY2(!text.isEmpty() && text != english, qPrintable(where));
                // No letters from another script may appear in the text of this code's language.
                QVERIFY2(scriptcheck::foreignLetters(text, code).isEmpty(), qPrintable(where));
                // No percent sign may remain, so no placeholder is left unfilled.
                QVERIFY2(!text.contains(u'%'), qPrintable(where));
            }
        }
        // The camera's own words are quoted as they came.
        QCOMPARE(reasonText(Reason::CameraAnswered, QStringLiteral("Rus"), QStringLiteral(" HTTP/1.1 403 Forbidden ")),
                 QStringLiteral("камера ответила «HTTP/1.1 403 Forbidden»"));
        // "RUS" reads Russian, unknown codes English; Unspecified says nothing.
        QCOMPARE(reasonText(Reason::TookTooLong, QStringLiteral("RUS")), reasonText(Reason::TookTooLong, QStringLiteral("Rus")));
        // An unknown code such as "xx" gives the English text.
        QCOMPARE(reasonText(Reason::TookTooLong, QStringLiteral("xx")), QStringLiteral("the camera stopped answering"));
        // Unspecified is empty, even for a code no language uses.
        QVERIFY(reasonText(Reason::Unspecified, QStringLiteral("KOREA")).isEmpty());
    }

    void exchangeReasonsFromTheirRecord()
    {
        // Each flag is set on top of the previous ones, so the order shows precedence: capped over
        // timedOut over connected over error; with nothing set the reason is Unspecified.
        TcpExchangeResult tcp;
        QCOMPARE(reasonOf(tcp), Reason::Unspecified);
        tcp.error = QStringLiteral("x");
        QCOMPARE(reasonOf(tcp), Reason::NoConnection);
        tcp.connected = true;
        QCOMPARE(reasonOf(tcp), Reason::ConnectionClosed);
        tcp.timedOut = true;
        QCOMPARE(reasonOf(tcp), Reason::NoAnswerInTime);
        tcp.capped = true;
        QCOMPARE(reasonOf(tcp), Reason::AnswerTooLong);

        RawExchangeResult raw;
        raw.error = QStringLiteral("x");
        raw.timedOut = true;
        // A timeout without a connection is NoConnection: whether it connected is decided first.
        QCOMPARE(reasonOf(raw), Reason::NoConnection);
        raw.connected = true;
        QCOMPARE(reasonOf(raw), Reason::NoAnswerInTime);

        HttpGetResult get;
        // A default result is not ok and reads as ConnectionClosed; notHttp, timedOut and
        // notConnected then override one another in that order.
        QCOMPARE(reasonOf(get), Reason::ConnectionClosed);
        get.notHttp = true;
        QCOMPARE(reasonOf(get), Reason::NotHttp);
        get.timedOut = true;
        QCOMPARE(reasonOf(get), Reason::NoAnswerInTime);
        get.notConnected = true;
        QCOMPARE(reasonOf(get), Reason::NoConnection);
        // A reset ok 200 gives no reason, but truncated still gives AnswerTooLong even though the
        // result is ok.
        get = {};
        get.ok = true;
        get.httpStatus = 200;
        QCOMPARE(reasonOf(get), Reason::Unspecified);
        get.truncated = true;
        QCOMPARE(reasonOf(get), Reason::AnswerTooLong);
    }
};

QTEST_GUILESS_MAIN(TestReasonTexts)
#include "tst_reason_texts.moc"
