// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a typed value meets before it goes to a camera: a table of
// values per rule, each with the fault it must give, and the sentence
// every fault reads as in each language.
#include "i18n/InputTexts.h"
#include "model/CameraText.h"
#include "model/InputRules.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs every input rule against a table of values, each row naming the rule, the value and the
// InputFault the check must return, then checks byte counting, the P2P server list, firmware file
// content and the fault sentences for each language code. apply maps the local Rule enum onto the
// real check functions, so one data-driven slot covers them all. initTestCase fixes the camera
// charset before any row runs. The text tests go through inputFaultText and inputRefusalText,
// which read the count and limit that a check stores in its InputCheck.
Q_DECLARE_METATYPE(InputFault)

namespace {

// One value per check variant under test; the WEP entries differ only in the bit size and key form
// handed to checkWepKey, so a single rule column can cover them.
enum class Rule { Ssid, Wpa, WepAny, Wep64, Wep128Hex, Wep64Ascii, Uid, Model, Server };

// Dispatches a rule to its check with fixed arguments: Wep64 passes 64 bits with no form,
// Wep128Hex passes 128 bits in hex form, and Model passes a limit of 64, which the model 64 and 65
// rows depend on. The return after the switch is reached only for a value outside the enumerators.
InputCheck apply(Rule rule, const QString &v)
{
    switch (rule) {
    case Rule::Ssid: return checkSsid(v);
    case Rule::Wpa: return checkWpaKey(v);
    case Rule::WepAny: return checkWepKey(v);
    case Rule::Wep64: return checkWepKey(v, 64);
    case Rule::Wep128Hex: return checkWepKey(v, 128, WepKeyForm::Hex);
    case Rule::Wep64Ascii: return checkWepKey(v, 64, WepKeyForm::Ascii);
    case Rule::Uid: return checkP2pUid(v);
    case Rule::Model: return checkModelNumber(v, 64);
    case Rule::Server: return checkServerName(v);
    }
    return {};
}

// Eleven copies of one character that UTF-8 encodes in three bytes, so 11 × 3 = 33, one byte over
// the 32-byte SSID limit; the table, the byte-count test and the text tests all share it.
const QString kHangul11 = QString(11, QChar(0xD55C)); // 33 bytes in UTF-8

} // namespace

// Lets QTest::addColumn<Rule> and QFETCH carry the local enum in the data rows, just as the
// declaration of InputFault does for the fault column.
Q_DECLARE_METATYPE(Rule)

class TestInputRules : public QObject {
    Q_OBJECT
private slots:
    // The Hangul rows count three UTF-8 bytes per character, so they rely on this charset: for
    // example, 10 characters make 30 bytes and pass.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // The row lambda only wraps QTest::newRow, so each case fits on one line as name, rule, value
    // and expected fault.
    void rules_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("value");
        QTest::addColumn<InputFault>("fault");
        const auto ok = InputFault::None;
        const auto row = [](const char *name, Rule r, const QString &v, InputFault f) {
            QTest::newRow(name) << r << v << f;
        };
        // SSID: bytes after encoding, not characters.
        row("ssid plain", Rule::Ssid, "Office", ok);
        // 32 bytes is the largest SSID that passes; one more byte gives TooManyBytes.
        row("ssid 32 bytes", Rule::Ssid, QString(32, u'x'), ok);
        row("ssid 33 bytes", Rule::Ssid, QString(33, u'x'), InputFault::TooManyBytes);
        row("ssid 10 Hangul, 30 bytes", Rule::Ssid, QString(10, QChar(0xD55C)), ok);
        row("ssid 11 Hangul, 33 bytes", Rule::Ssid, kHangul11, InputFault::TooManyBytes);
        // An empty SSID reports Empty rather than a byte or character fault.
        row("ssid empty", Rule::Ssid, "", InputFault::Empty);
        // Tab, CR LF and the C1 character U+0085 all count as control characters.
        row("ssid tab", Rule::Ssid, "a\tb", InputFault::ControlCharacter);
        row("ssid CR LF", Rule::Ssid, "a\r\nb", InputFault::ControlCharacter);
        row("ssid C1 control", Rule::Ssid, QString::fromUtf8("a\u0085b"), InputFault::ControlCharacter);
        // Leading and trailing blanks are part of the SSID and are not trimmed away.
        row("ssid blanks kept", Rule::Ssid, " My Home ", ok);
        // WPA: 8-63 printable ASCII or 64 hex.
        row("wpa 7", Rule::Wpa, "1234567", InputFault::WpaKeyForm);
        row("wpa 8", Rule::Wpa, "12345678", ok);
        row("wpa 63", Rule::Wpa, QString(63, u'k'), ok);
        // At 64 characters the key must be all hex: 64 'a' pass and 64 'k' fail, so length 64
        // switches the rule from passphrase to hex key.
        row("wpa 64 hex", Rule::Wpa, QString(64, u'a'), ok);
        row("wpa 64 not hex", Rule::Wpa, QString(64, u'k'), InputFault::WpaKeyForm);
        // Non-ASCII letters and line ends give WpaKeyForm here, not ControlCharacter as in the
        // SSID rows.
        row("wpa non-ASCII", Rule::Wpa, QString::fromUtf8("pässwort1"), InputFault::WpaKeyForm);
        row("wpa line end", Rule::Wpa, "secret\nkey", InputFault::WpaKeyForm);
        // A WPA key may hold blanks and & = # ;, which the model number refuses.
        row("wpa symbols", Rule::Wpa, "s3cret &key=#;", ok);
        row("wpa empty", Rule::Wpa, "", InputFault::Empty);
        // WEP: 5/13 ASCII or 10/26 hex, narrowed by what the camera is told.
        row("wep 5 ascii", Rule::WepAny, "abcde", ok);
        row("wep 13 ascii", Rule::WepAny, "abcdefghijklm", ok);
        row("wep 10 hex", Rule::WepAny, "0123456789", ok);
        row("wep 26 hex", Rule::WepAny, QString(26, u'F'), ok);
        row("wep 6", Rule::WepAny, "abcdef", InputFault::WepKeyForm);
        // Ten characters count only as hex digits, so the letters g to j make this key fail.
        row("wep 10 not hex", Rule::WepAny, "abcdefghij", InputFault::WepKeyForm);
        row("wep 5 with control", Rule::WepAny, "ab\tde", InputFault::WepKeyForm);
        // Naming 64 bits narrows the lengths: a 13-character key fails, while 10 hex digits still
        // pass.
        row("wep 64-bit takes no 13", Rule::Wep64, "abcdefghijklm", InputFault::WepKeyForm);
        row("wep 64-bit 10 hex", Rule::Wep64, "0123456789", ok);
        // The form narrows further. A 128-bit hex key refuses 13 ASCII characters, and a 64-bit
        // ASCII key refuses 10 hex digits.
        row("wep 128-bit hex takes no ASCII", Rule::Wep128Hex, "abcdefghijklm", InputFault::WepKeyForm);
        row("wep 128-bit hex 26", Rule::Wep128Hex, QString(26, u'0'), ok);
        row("wep 64-bit ASCII takes no hex", Rule::Wep64Ascii, "0123456789", InputFault::WepKeyForm);
        // UID: exactly 20 letters and digits.
        row("uid", Rule::Uid, "ABCDEFGHIJ0123456789", ok);
        row("uid 19", Rule::Uid, "ABCDEFGHIJ012345678", InputFault::UidForm);
        row("uid ampersand", Rule::Uid, "ABCDEFGHIJ012345678&", InputFault::UidForm);
        row("uid hash", Rule::Uid, "ABCDEFGHIJ012345678#", InputFault::UidForm);
        row("uid blank", Rule::Uid, "ABCDEFGHIJ 012345678", InputFault::UidForm);
        row("uid CR LF", Rule::Uid, "ABCDEFGHIJ0123456\r\nX", InputFault::UidForm);
        row("uid non-ASCII letter", Rule::Uid, QString::fromUtf8("ABCDEFGHIJ012345678É"), InputFault::UidForm);
        // Model: printable ASCII up to the family's length, no & = #.
        row("model", Rule::Model, "VR-9 \"x\"", ok);
        row("model 64", Rule::Model, QString(64, u'M'), ok);
        row("model 65", Rule::Model, QString(65, u'M'), InputFault::ModelForm);
        // Values shaped like an added key=value pair, or after CR LF like a header line, give
        // ModelForm, as does a non-ASCII letter.
        row("model ampersand", Rule::Model, "VR&-p2p_uid=X", InputFault::ModelForm);
        row("model equals", Rule::Model, "a=b", InputFault::ModelForm);
        row("model CR LF", Rule::Model, "VR\r\nHost: x", InputFault::ModelForm);
        row("model non-ASCII", Rule::Model, QString::fromUtf8("VRé"), InputFault::ModelForm);
        row("model empty", Rule::Model, "", InputFault::Empty);
        // Server: a host name or all four numbers of an address.
        row("server name", Rule::Server, "ddns.example.net", ok);
        row("server address", Rule::Server, "192.168.1.20", ok);
        row("server root dot", Rule::Server, "example.com.", ok);
        // Numeric forms that are not four numbers, and a number with a leading zero, give
        // HostForm.
        row("server short address", Rule::Server, "127.1", InputFault::HostForm);
        row("server number", Rule::Server, "12", InputFault::HostForm);
        row("server leading zero", Rule::Server, "01.2.3.4", InputFault::HostForm);
        // A leading dash, a slash, a port suffix and an empty label each give HostForm.
        row("server option-like", Rule::Server, "-x", InputFault::HostForm);
        row("server path", Rule::Server, "a/b", InputFault::HostForm);
        row("server port", Rule::Server, "host:80", InputFault::HostForm);
        row("server empty label", Rule::Server, "a..b", InputFault::HostForm);
        // Names the URL parser reads as an address: hex, binary.
        row("server hex labels", Rule::Server, "0x7f.1", InputFault::HostForm);
        row("server binary", Rule::Server, "0B0", InputFault::HostForm);
        row("server binary labels", Rule::Server, "0b1.0b1", InputFault::HostForm);
        // The 0x and 0b rows above are refused, yet 0bad.example passes, so a 0b start alone does
        // not decide.
        row("server name starting like a number", Rule::Server, "0bad.example", ok);
        row("server empty", Rule::Server, "", InputFault::Empty);
    }

    // Compares the fault as int, then requires ok() to be true exactly when the expected fault is
    // None, so ok and fault cannot disagree.
    void rules()
    {
        QFETCH(Rule, rule);
        QFETCH(QString, value);
        QFETCH(InputFault, fault);
        const InputCheck c = apply(rule, value);
        QCOMPARE(int(c.fault), int(fault));
        QCOMPARE(c.ok(), fault == InputFault::None);
    }

    void ssidCountsBytes()
    {
        // The check records 33 as the count and 32 as the limit; inputRefusalText puts the field
        // name and a colon before the ENU sentence, which carries both numbers.
        const InputCheck c = checkSsid(kHangul11);
        QCOMPARE(c.count, 33);
        QCOMPARE(c.limit, 32);
        QCOMPARE(inputRefusalText(QStringLiteral("--ssid"), c, QStringLiteral("ENU")),
                 QStringLiteral("--ssid: It is 33 bytes long; at most 32 bytes fit. Nothing was sent."));
    }

    void p2pServersMustBeSet()
    {
        // An empty list gives NotConfigured, and its text names the setting passed in. A list of
        // only empty or blank entries also fails, while one address is enough to pass.
        const InputCheck none = checkP2pServers({}, QStringLiteral("P2pServers"));
        QCOMPARE(int(none.fault), int(InputFault::NotConfigured));
        QVERIFY(inputFaultText(none, QStringLiteral("ENU")).contains(QStringLiteral("P2pServers")));
        QVERIFY(!checkP2pServers({QStringLiteral(""), QStringLiteral(" ")}, QStringLiteral("P2pServers")).ok());
        QVERIFY(checkP2pServers({QStringLiteral("10.0.0.1")}, QStringLiteral("P2pServers")).ok());
    }

    void firmwareContent()
    {
        // The files live in a temporary directory that is removed with the test. Zero bytes give
        // Empty, a path that does not exist gives Unreadable, and eight bytes pass.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString empty = dir.filePath(QStringLiteral("empty.bin"));
        QFile e(empty);
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.close();
        QCOMPARE(int(checkFirmwareContent(empty).fault), int(InputFault::Empty));
        QCOMPARE(int(checkFirmwareContent(dir.filePath(QStringLiteral("missing.bin"))).fault),
                 int(InputFault::Unreadable));
        const QString full = dir.filePath(QStringLiteral("full.bin"));
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("firmware");
        f.close();
        QVERIFY(checkFirmwareContent(full).ok());
    }

    // Every fault has its sentence in every language, with its numbers.
    void everyFaultHasItsText()
    {
        // Both Rus and RUS are listed, so each spelling must produce every sentence.
        const char *const codes[] = {"ENU", "CHS", "CHT", "KOREA", "TKY", "portu", "Rus", "RUS"};
        // Faults without numbers are built bare, and faults with counts come from real checks so
        // that their count and limit are filled: 6 bare plus 7 checked makes 13 entries.
        QList<InputCheck> checks;
        for (InputFault f : {InputFault::Empty, InputFault::ControlCharacter, InputFault::WpaKeyForm,
                             InputFault::UidForm, InputFault::HostForm, InputFault::Unreadable}) {
            InputCheck c;
            c.fault = f;
            checks << c;
        }
        // The four WEP checks differ only in size and form, and the uniqueness check below makes
        // each give its own sentence.
        checks << checkSsid(kHangul11) << checkModelNumber(QStringLiteral("a&b"), 64)
               << checkP2pServers({}, QStringLiteral("P2pServers")) << checkWepKey(QStringLiteral("x"))
               << checkWepKey(QStringLiteral("x"), 128) << checkWepKey(QStringLiteral("x"), 64, WepKeyForm::Hex)
               << checkWepKey(QStringLiteral("x"), 64, WepKeyForm::Ascii);
        // For each code, every sentence must be non-empty and keep no '%' from an unfilled
        // placeholder. The set of texts must be as large as the list, so no two checks share a
        // sentence.
        for (const char *code : codes) {
            QSet<QString> seen;
            for (const InputCheck &c : checks) {
                const QString text = inputFaultText(c, QLatin1String(code));
                QVERIFY2(!text.isEmpty() && !text.contains(u'%'), qPrintable(QLatin1String(code) + u' ' + text));
                seen.insert(text);
            }
            QCOMPARE(seen.size(), checks.size());
            // The numbers must appear in every language: 33 for the SSID bytes and 26 for the
            // digits of a 128-bit hex WEP key.
            QVERIFY(inputFaultText(checkSsid(kHangul11), QLatin1String(code)).contains(QStringLiteral("33")));
            QVERIFY(inputFaultText(checkWepKey(QStringLiteral("x"), 128, WepKeyForm::Hex), QLatin1String(code))
                        .contains(QStringLiteral("26")));
        }
        // A default InputCheck carries no fault and so has no sentence.
        QVERIFY(inputFaultText(InputCheck{}, QStringLiteral("ENU")).isEmpty());
        // The field's caption loses its colon and accelerator mark.
        QVERIFY(inputRefusalText(QStringLiteral("&Key:"), checkWpaKey(QString()), QStringLiteral("ENU"))
                    .startsWith(QStringLiteral("Key: It is empty.")));
    }
};

QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_input_rules.moc"
