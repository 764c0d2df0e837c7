// What each family's set command can carry, checked before anything is sent
// or a login is asked for; and every apply outcome as the user reads it, in
// two languages.
#include "discovery/ApplyPath.h"
#include "i18n/ApplyTexts.h"
#include "model/DevInfo.h"

#include <QtTest>

namespace {

// A camera as it reports itself, with every field filled. Each test edits a copy, so any field
// left alone keeps the reported value.
TDevInfo camera(qint32 family)
{
    TDevInfo d;
    d.nDevType = family;
    d.szMac = QStringLiteral("00:1A:2B:3C:4D:5E");
    d.szName = QStringLiteral("Hall");
    d.szIP = QStringLiteral("192.168.1.20");
    d.szSubMask = QStringLiteral("255.255.255.0");
    d.szGateway = QStringLiteral("192.168.1.1");
    d.szDnsServer = QStringLiteral("192.168.1.1");
    d.szDnsServer2 = QStringLiteral("8.8.8.8");
    d.Port = 80;
    // The Dask and Daskom families start with IpAss 2, the others with 0. The rows named dhcp
    // change it to 1.
    d.IpAss = family == FamilyDask || family == FamilyDaskom ? 2 : 0;
    return d;
}

using Edit = std::function<void(TDevInfo &)>;

} // namespace

// Lets the data table carry each row's edit as a std::function, and ApplyResult values in
// outcomeTexts.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(ApplyResult)

class TestApplyLimits : public QObject {
    Q_OBJECT
private slots:
    void checkChange_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("code"); // ApplyCode; Unspecified: may go ahead
        // The SetField that the refusal names; None when nothing is refused or no single field is
        // at fault.
        QTest::addColumn<int>("field");

        // ok and none are the column values for a change that may go ahead.
        const auto ok = int(ApplyCode::Unspecified);
        const auto none = int(SetField::None);
        // 24 and 25 bytes of ASCII sit on either side of the Vornap name limit.
        const QString name24 = QString(24, u'n');
        const QString name25 = QString(25, u'n');

        // Dask takes a new address but refuses a new name, second DNS or IpAss as NotSettable,
        // naming the field.
        QTest::newRow("dask address") << int(FamilyDask) << Edit([](TDevInfo &d) { d.szIP = "192.168.1.30"; }) << ok << none;
        QTest::newRow("dask name") << int(FamilyDask) << Edit([](TDevInfo &d) { d.szName = "Gate"; })
                                   << int(ApplyCode::NotSettable) << int(SetField::Name);
        QTest::newRow("dask dns2") << int(FamilyDask) << Edit([](TDevInfo &d) { d.szDnsServer2 = "1.1.1.1"; })
                                   << int(ApplyCode::NotSettable) << int(SetField::Dns2);
        QTest::newRow("dask dhcp") << int(FamilyDask) << Edit([](TDevInfo &d) { d.IpAss = 1; })
                                   << int(ApplyCode::NotSettable) << int(SetField::Dhcp);
        QTest::newRow("leading zero") << int(FamilyVornap) << Edit([](TDevInfo &d) { d.szIP = "01.2.3.4"; })
                                      << int(ApplyCode::InvalidAddress) << int(SetField::IP);
        // The short form 10.1 is refused for the gateway.
        QTest::newRow("short form gateway") << int(FamilyVornut) << Edit([](TDevInfo &d) { d.szGateway = "10.1"; })
                                            << int(ApplyCode::InvalidAddress) << int(SetField::Gateway);
        // Only the name changes; the other fields keep what the camera reported and pass as they
        // are.
        QTest::newRow("reported form kept") << int(FamilyVornut) << Edit([](TDevInfo &d) { d.szName = "Gate"; })
                                            << ok << none;
        // Vornap takes 24 bytes and refuses 25 as TooLong.
        QTest::newRow("vornap name 24") << int(FamilyVornap) << Edit([name24](TDevInfo &d) { d.szName = name24; }) << ok << none;
        QTest::newRow("vornap name 25") << int(FamilyVornap) << Edit([name25](TDevInfo &d) { d.szName = name25; })
                                        << int(ApplyCode::TooLong) << int(SetField::Name);
        // Twelve characters, but 36 bytes of UTF-8.
        QTest::newRow("vornap name in bytes") << int(FamilyVornap)
                                              << Edit([](TDevInfo &d) { d.szName = QString(12, QChar(0xD55C)); })
                                              << int(ApplyCode::TooLong) << int(SetField::Name);
        // 5000 characters is over Vornir's name limit.
        QTest::newRow("vornir name 5000") << int(FamilyVornir) << Edit([](TDevInfo &d) { d.szName = QString(5000, u'x'); })
                                          << int(ApplyCode::TooLong) << int(SetField::Name);
        // A line break in a Vornir name is refused as BreaksCommand instead of being sent.
        QTest::newRow("vornir name line break") << int(FamilyVornir) << Edit([](TDevInfo &d) { d.szName = "a\r\nb"; })
                                                << int(ApplyCode::BreaksCommand) << int(SetField::Name);
        // With nothing changed, Vornir and Daskir stop at NothingToChange, while Dask (further
        // down) still goes ahead.
        QTest::newRow("vornir nothing") << int(FamilyVornir) << Edit([](TDevInfo &) {})
                                        << int(ApplyCode::NothingToChange) << none;
        QTest::newRow("daskir nothing") << int(FamilyDaskir) << Edit([](TDevInfo &) {})
                                        << int(ApplyCode::NothingToChange) << none;
        // Daskir refuses both a name change and IpAss 1 as NotSettable.
        QTest::newRow("daskir name") << int(FamilyDaskir) << Edit([](TDevInfo &d) { d.szName = "Gate"; })
                                     << int(ApplyCode::NotSettable) << int(SetField::Name);
        QTest::newRow("daskir dhcp on") << int(FamilyDaskir) << Edit([](TDevInfo &d) { d.IpAss = 1; })
                                        << int(ApplyCode::NotSettable) << int(SetField::Dhcp);
        QTest::newRow("dask nothing still sends") << int(FamilyDask) << Edit([](TDevInfo &) {}) << ok << none;
        // Daskom refuses a comma in the name as BreaksCommand, and loginLimits shows the same for
        // a password.
        QTest::newRow("daskom comma") << int(FamilyDaskom) << Edit([](TDevInfo &d) { d.szName = "Hall,2"; })
                                      << int(ApplyCode::BreaksCommand) << int(SetField::Name);
        QTest::newRow("daskom dhcp") << int(FamilyDaskom) << Edit([](TDevInfo &d) { d.IpAss = 1; })
                                     << int(ApplyCode::NotSettable) << int(SetField::Dhcp);
        // A blank second DNS on Daskom is not read as an invalid address. The name change is what
        // makes the row a real change.
        QTest::newRow("daskom blank dns2") << int(FamilyDaskom) << Edit([](TDevInfo &d) {
            d.szDnsServer2 = " ";
            d.szName = "Door";
        }) << ok << none;
        // Vornut refuses non-ASCII text as NotEncodable, whereas Vornap counts its UTF-8 bytes
        // against the limit.
        QTest::newRow("vornut non-ascii name") << int(FamilyVornut) << Edit([](TDevInfo &d) { d.szName = "Café"; })
                                               << int(ApplyCode::NotEncodable) << int(SetField::Name);
        // A new port is accepted for Vornut.
        QTest::newRow("vornut port") << int(FamilyVornut) << Edit([](TDevInfo &d) { d.Port = 8080; }) << ok << none;
    }

    void checkChange()
    {
        QFETCH(int, family);
        QFETCH(Edit, edit);
        QFETCH(int, code);
        QFETCH(int, field);
        const TDevInfo current = camera(family);
        TDevInfo changed = current;
        edit(changed);
        // The leading :: reaches the free checkChange, because the bare name would find this slot.
        // It returns an empty optional when the change may be sent.
        const auto refused = ::checkChange(current, changed);
        if (code == int(ApplyCode::Unspecified)) {
            // An unexpected refusal puts its English text in the failure message.
            QVERIFY2(!refused, qPrintable(refused ? applyResultText(*refused, "ENU") : QString()));
            return;
        }
        QVERIFY(refused);
        // Every refusal made before sending has the Invalid outcome, together with a code and a
        // field.
        QCOMPARE(refused->outcome, ApplyOutcome::Invalid);
        QCOMPARE(int(refused->code), code);
        QCOMPARE(int(refused->field), field);
    }

    void loginLimits()
    {
        // Dask passwords take 13 characters and refuse 14 as TooLong on Password.
        QCOMPARE(int(checkLogin(FamilyDask, {"admin", QString(14, u'p')})->code), int(ApplyCode::TooLong));
        QCOMPARE(int(checkLogin(FamilyDask, {"admin", QString(14, u'p')})->field), int(SetField::Password));
        QVERIFY(!checkLogin(FamilyDask, {"admin", QString(13, u'p')}));
        // Daskom refuses a comma in a password and Vornut refuses a non-ASCII one, while Vornir
        // takes 40 characters.
        QCOMPARE(int(checkLogin(FamilyDaskom, {"admin", "a,b"})->code), int(ApplyCode::BreaksCommand));
        QCOMPARE(int(checkLogin(FamilyVornut, {"admin", "pässword"})->code), int(ApplyCode::NotEncodable));
        QVERIFY(!checkLogin(FamilyVornir, {"admin", QString(40, u'p')}));
    }

    void outcomeTexts_data()
    {
        QTest::addColumn<ApplyResult>("result");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // Builds an ApplyResult from outcome, code, field, arguments and reason; anything left out
        // stays at its default.
        const auto r = [](ApplyOutcome o, ApplyCode c, SetField f = SetField::None, QStringList args = {},
                          Reason why = Reason::Unspecified) {
            ApplyResult x{o, {}};
            x.code = c;
            x.field = f;
            x.args = args;
            x.reason = why;
            return x;
        };
        // Sent is the outcome for families that send without getting a confirmation.
        QTest::newRow("sent") << r(ApplyOutcome::Sent, ApplyCode::Unspecified)
                              << "The settings were sent. Cameras of this family do not confirm them."
                              << "Настройки отправлены. Камеры этого семейства не подтверждают их.";
        QTest::newRow("accepted") << r(ApplyOutcome::Accepted, ApplyCode::Accepted) << "The camera accepted the settings."
                                  << "Камера приняла настройки.";
        QTest::newRow("refused") << r(ApplyOutcome::Refused, ApplyCode::Refused) << "The camera refused the settings."
                                 << "Камера отклонила настройки.";
        QTest::newRow("wrong password") << r(ApplyOutcome::Refused, ApplyCode::WrongPassword)
                                        << "The camera refused the settings: wrong user name or password."
                                        << "Камера отклонила настройки: неверное имя пользователя или пароль.";
        // The argument fills in the number of seconds waited.
        QTest::newRow("not confirmed") << r(ApplyOutcome::NotConfirmed, ApplyCode::NotConfirmed, SetField::None, {"3"})
                                       << "The camera did not confirm the settings within 3 seconds."
                                       << "Камера не подтвердила настройки за 3 с.";
        // The system's own words stay in English; other languages say the
        // reason in their own words.
        QTest::newRow("send failed") << r(ApplyOutcome::Failed, ApplyCode::SendFailed, SetField::None,
                                          {"Network unreachable"}, Reason::NotSent)
                                     << "The settings could not be sent: Network unreachable"
                                     << "Не удалось отправить настройки: этот компьютер не смог отправить запрос";
        // The English text keeps the system's words from args, while the Russian one says
        // Reason::NoAnswerInTime in its own words.
        QTest::newRow("restart failed") << r(ApplyOutcome::Failed, ApplyCode::RestartFailed, SetField::None,
                                             {"timed out"}, Reason::NoAnswerInTime)
                                        << "The camera accepted the settings, but its restart request failed: timed out"
                                        << "Камера приняла настройки, но запрос на перезапуск не удался: камера не ответила "
                                           "вовремя";
        // With CameraAnswered, the camera's answer is quoted: in English quotes in one text and in
        // guillemets in the other.
        QTest::newRow("restart answered 500") << r(ApplyOutcome::Failed, ApplyCode::RestartFailed, SetField::None,
                                                   {"HTTP 500"}, Reason::CameraAnswered)
                                              << "The camera accepted the settings, but its restart request failed: the "
                                                 "camera answered \"HTTP 500\""
                                              << "Камера приняла настройки, но запрос на перезапуск не удался: камера "
                                                 "ответила «HTTP 500»";
        // NothingToChange also tells the user that nothing was sent.
        QTest::newRow("nothing") << r(ApplyOutcome::Invalid, ApplyCode::NothingToChange)
                                 << "Nothing to change: the values are the camera's own. Nothing was sent."
                                 << "Нечего менять: значения совпадают с текущими значениями камеры. Ничего не отправлено.";
        // InvalidAddress names the field and quotes the refused value taken from args.
        QTest::newRow("invalid address") << r(ApplyOutcome::Invalid, ApplyCode::InvalidAddress, SetField::Gateway, {"10.1"})
                                         << "Invalid gateway \"10.1\": nothing was sent."
                                         << "Недопустимое значение поля «шлюз»: \"10.1\". Ничего не отправлено.";
        QTest::newRow("not settable") << r(ApplyOutcome::Invalid, ApplyCode::NotSettable, SetField::Name)
                                      << "Cameras of this family cannot set the device name: nothing was sent."
                                      << "Камеры этого семейства не могут изменить поле «имя устройства». Ничего не отправлено.";
        // TooLong takes two arguments: the value's length in bytes first, then the family's limit.
        QTest::newRow("too long") << r(ApplyOutcome::Invalid, ApplyCode::TooLong, SetField::Name, {"30", "24"})
                                  << "The device name is 30 bytes long; cameras of this family take at most 24: nothing was sent."
                                  << "Поле «имя устройства» занимает 30 байт; камеры этого семейства принимают не более 24. "
                                     "Ничего не отправлено.";
    }

    void outcomeTexts()
    {
        QFETCH(ApplyResult, result);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // "ENU" and "Rus" select the languages of the two expected columns.
        QCOMPARE(applyResultText(result, "ENU"), english);
        QCOMPARE(applyResultText(result, "Rus"), russian);
        // Every language has its own text, none left empty or in English.
        for (const char *code : {"CHS", "CHT", "KOREA", "TKY", "portu"}) {
            // Each further language code must give non-empty text.
            const QString text = applyResultText(result, QLatin1String(code));
            QVERIFY(!text.isEmpty());
            // Text equal to the English would mean that language fell back to English.
            QVERIFY2(text != english, code);
            // A '%' left in the text would be a placeholder that the arguments did not fill.
            QVERIFY2(!text.contains(u'%'), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestApplyLimits)
#include "tst_apply_limits.moc"
