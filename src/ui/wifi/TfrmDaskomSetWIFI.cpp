/*
 * Builds the Daskom Wi-Fi dialog and moves its values between the widgets and a
 * wifi::daskom::Params record. FormShow asks the session for the camera's settings, and fill
 * copies them into the controls while keeping the whole record in m_read. A scan fills Fgetstr,
 * whose entries line up with the list rows that lstWifiClick reads back. cbbauthtypeChange
 * rebuilds the encryption list for each authentication type, so fill and lstWifiClick call it
 * before they choose an encryption entry. edited starts from m_read and lays the controls over it,
 * and btnsetClick checks that record before handing it to the session to write.
 */
#include "ui/wifi/TfrmDaskomSetWIFI.h"

#include "i18n/Language.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/DaskomWifiSession.h"
#include "wifi/ReplyText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using wifiui::make;

namespace {

// Rate labels in the order of the camera's rate numbers: the stored rate is an index into this
// list, with "Auto" at 0. cbbWifitypeChange builds the shown list from the entries after "Auto",
// so for 802.11b only the first four rates remain.
const QStringList kRatesDesign = {QStringLiteral("Auto"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5.5"),
                                  QStringLiteral("11"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("12"),
                                  QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"),
                                  QStringLiteral("54")};

// Every field read this way is a small index; a number far outside one
// (a camera's "-2147483648") reads as the fallback, so that nothing
// computed from it overflows.
int numberOr(const QString &text, int fallback)
{
    // readNumber gets the bounds 0 to 9999, and value_or puts the fallback in place whenever it
    // yields no value; in fill an unreadable key number therefore falls back to 1 and selects the
    // first entry.
    return wifi::readNumber(text, 0, 9999).value_or(fallback);
}

} // namespace

TfrmDaskomSetWIFI::TfrmDaskomSetWIFI(wifi::DaskomWifiSession *session, QWidget *owner) : WifiDialog(session, owner), m_session(session)
{
    setObjectName(QStringLiteral("frmDaskomSetWIFI"));
    // The session becomes a Qt child of the dialog and is deleted with it.
    m_session->setParent(this);

    lbl1 = make<QLabel>("lbl1", this);
    lstWifi = make<QListWidget>("lstWifi", this);
    btnsearch = make<QPushButton>("btnsearch", this);
    lbl2 = make<QLabel>("lbl2", this);
    // The entries of each combo stand in the order of the numbers that fill reads and edited
    // writes, so inserting or reordering entries changes what is sent.
    cbbmode = make<QComboBox>("cbbmode", this);
    cbbmode->addItems({QStringLiteral("Infra"), QStringLiteral("Ad-hoc")});
    lbl3 = make<QLabel>("lbl3", this);
    cbbWifitype = make<QComboBox>("cbbWifitype", this);
    cbbWifitype->addItems({QStringLiteral("802.11b/g/n mixed mode"), QStringLiteral("802.11b only")});
    lbl4 = make<QLabel>("lbl4", this);
    cbboutput = make<QComboBox>("cbboutput", this);
    cbboutput->addItems(kRatesDesign);
    lbl14 = make<QLabel>("lbl14", this);
    cbbchannel = make<QComboBox>("cbbchannel", this);
    // Channels 1 to 13: fill selects channel n at index n - 1, and edited sends the shown text, so
    // "6" goes out as "6".
    for (int c = 1; c <= 13; ++c)
        cbbchannel->addItem(QString::number(c));
    lbl5 = make<QLabel>("lbl5", this);
    edtssid = make<QLineEdit>("edtssid", this);
    lbl6 = make<QLabel>("lbl6", this);
    cbbauthtype = make<QComboBox>("cbbauthtype", this);
    cbbauthtype->addItems({QStringLiteral("Open System"), QStringLiteral("Wep"), QStringLiteral("WPA-PSK"), QStringLiteral("WPA2-PSK")});
    lbl7 = make<QLabel>("lbl7", this);
    cbbenctype = make<QComboBox>("cbbenctype", this);
    cbbenctype->addItems({QStringLiteral("None"), QStringLiteral("Wep"), QStringLiteral("TKIP"), QStringLiteral("AES")});
    lbl9 = make<QLabel>("lbl9", this);
    cbbkeynumber = make<QComboBox>("cbbkeynumber", this);
    cbbkeynumber->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    pnl3 = make<QWidget>("pnl3", this);
    auto *keys = new QFormLayout(pnl3);
    keys->setContentsMargins(0, 0, 0, 0);
    QLineEdit **edits[] = {&edtpwd1, &edtpwd2, &edtpwd3, &edtpwd4};
    // Editors and labels are named edtpwd1 to edtpwd4 and lblkey1 to lblkey4; btnsetClick looks
    // each key's label up by that name, so the names must stay in step.
    for (int i = 0; i < 4; ++i) {
        *edits[i] = make<QLineEdit>(QStringLiteral("edtpwd%1").arg(i + 1).toLatin1().constData(), pnl3);
        (*edits[i])->setEchoMode(QLineEdit::Password);
        auto *label = make<QLabel>(QStringLiteral("lblkey%1").arg(i + 1).toLatin1().constData(), pnl3);
        label->setText(QStringLiteral("Key ID %1").arg(i + 1));
        keys->addRow(label, *edits[i]);
    }
    lbl8 = make<QLabel>("lbl8", this);
    edtkey = make<QLineEdit>("edtkey", this);
    edtkey->setEchoMode(QLineEdit::Password);
    btnset = make<QPushButton>("btnset", this);
    btncancel = make<QPushButton>("btncancel", this);

    auto *form = new QFormLayout;
    form->addRow(lbl2, cbbmode);
    form->addRow(lbl3, cbbWifitype);
    form->addRow(lbl4, cbboutput);
    form->addRow(lbl14, cbbchannel);
    form->addRow(lbl5, edtssid);
    form->addRow(lbl6, cbbauthtype);
    form->addRow(lbl7, cbbenctype);
    form->addRow(lbl9, cbbkeynumber);
    // The WPA key row takes the default key row's place when shown.
    form->addRow(lbl8, edtkey);
    form->addRow(pnl3);
    arrange(lbl1, lstWifi, btnsearch, form, btnset, btncancel);
    resize(680, 520);

    ApplyLan(lang::currentCode());

    connect(btnsearch, &QPushButton::clicked, this, &TfrmDaskomSetWIFI::btnsearchClick);
    connect(lstWifi, &QListWidget::itemClicked, this, &TfrmDaskomSetWIFI::lstWifiClick);
    connect(cbbauthtype, &QComboBox::currentIndexChanged, this, &TfrmDaskomSetWIFI::cbbauthtypeChange);
    connect(cbbWifitype, &QComboBox::currentIndexChanged, this, &TfrmDaskomSetWIFI::cbbWifitypeChange);
    connect(btnset, &QPushButton::clicked, this, &TfrmDaskomSetWIFI::btnsetClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once by hand because the index change caused by adding items happened before the signal
    // was connected; with Open System first, this hides encryption, key number, WEP keys and WPA
    // key.
    cbbauthtypeChange();
}

void TfrmDaskomSetWIFI::ApplyLan(const QString &code)
{
    wifiui::applyTexts(this, WifiTextTable::Daskom, code);
    // fts goes with every warning and result this dialog shows; the other two texts report the
    // write.
    fts = wifiText(WifiTextTable::Daskom, "fts", code);
    fsuccesssinfo = wifiText(WifiTextTable::Daskom, "fsuccesssinfo", code);
    ferrorinfo = wifiText(WifiTextTable::Daskom, "ferrorinfo", code);
}

void TfrmDaskomSetWIFI::FormShow()
{
    // Search and set are handed to whileAsking along with the callback. loaded is emitted whether
    // the read worked or not, and before any warning; on failure the controls keep what they held.
    m_session->readParams(whileAsking({btnsearch, btnset}, [this](const wifi::Outcome &o, const wifi::daskom::Params &p) {
        if (o.ok())
            fill(p);
        emit loaded();
        if (!o.ok())
            warnReadFailed(o, fts);
    }));
}

void TfrmDaskomSetWIFI::fill(const wifi::daskom::Params &p)
{
    // m_read keeps the full record so that edited can send back the fields the dialog has no
    // control for.
    m_read = p;
    // Keeps cbbWifitypeChange from running while the standard is set: it would rebuild the rate
    // list and reset it to Auto, and the rate chosen two lines down would then index a different
    // list.
    const QSignalBlocker blockType(cbbWifitype);
    wifiui::selectIndex(cbbmode, numberOr(p.network, 0));
    wifiui::selectIndex(cbbWifitype, numberOr(p.mode, 0));
    wifiui::selectIndex(cbboutput, numberOr(p.rate, 0));
    // Camera channel "6" selects index 5, the entry "6".
    wifiui::selectIndex(cbbchannel, numberOr(p.channel, 0) - 1);
    edtssid->setText(p.ssid);
    // The camera's auth "5" selects the fourth entry, WPA2-PSK; any other value is used directly
    // as the index, so "2" selects WPA-PSK.
    const bool wpa2 = p.auth.trimmed() == QLatin1String("5");
    wifiui::selectIndex(cbbauthtype, wpa2 ? 3 : numberOr(p.auth, 0));
    // Called directly because setting an unchanged index emits no signal, and the encryption list
    // must match the type before encry is picked from it.
    cbbauthtypeChange();
    const QString auth = p.auth.trimmed();
    // The encry numbering depends on auth: for WPA-PSK ("2") the list holds only TKIP and AES, so
    // the camera's "3" selects index 1, AES, and edited adds the 2 back. For Open System the
    // encryption is left untouched.
    if (auth == QLatin1String("5"))
        wifiui::selectIndex(cbbenctype, numberOr(p.encry, 0));
    else if (auth == QLatin1String("2"))
        wifiui::selectIndex(cbbenctype, numberOr(p.encry, 2) - 2);
    else if (auth == QLatin1String("1"))
        wifiui::selectIndex(cbbenctype, numberOr(p.encry, 0));
    wifiui::selectIndex(cbbkeynumber, numberOr(p.webid, 1) - 1);
    QLineEdit *edits[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(p.webkeys[size_t(i)]);
    edtkey->setText(p.wpakey);
}

void TfrmDaskomSetWIFI::btnsearchClick()
{
    // The list and Fgetstr are replaced only on success, so a failed scan leaves the previous
    // result in place; scanned is still emitted, before the warning.
    m_session->scanEntries(whileAsking({btnsearch, btnset}, [this](const wifi::Outcome &o,
                                                                   const QList<wifi::daskom::ScanEntry> &entries) {
        if (o.ok()) {
            Fgetstr = entries;
            lstWifi->clear();
            for (const auto &e : entries)
                lstWifi->addItem(e.ssid);
        }
        emit scanned();
        if (!o.ok())
            warnScanFailed(o, fts);
    }));
}

void TfrmDaskomSetWIFI::lstWifiClick()
{
    // Rows are added in Fgetstr order, so a row number indexes Fgetstr directly; the check also
    // covers no selection, which is -1.
    const int i = lstWifi->currentRow();
    if (i < 0 || i >= Fgetstr.size())
        return;
    const wifi::daskom::ScanEntry &e = Fgetstr.at(i);
    edtssid->setText(e.ssid);
    // Channel and authentication are matched by the text the scan reports, not by index.
    wifiui::selectText(cbbchannel, e.channel);
    wifiui::selectText(cbbauthtype, e.auth);
    // Rebuilds the encryption list for the chosen type before its text is matched, as in fill.
    cbbauthtypeChange();
    // An encryption field that ends the line says nothing.
    if (e.fields.size() > 4 && !e.encry.isEmpty())
        wifiui::selectText(cbbenctype, e.encry);
    else
        cbbenctype->setCurrentIndex(0);
}

void TfrmDaskomSetWIFI::cbbauthtypeChange()
{
    const int type = cbbauthtype->currentIndex();
    if (type < 0)
        return;
    // The encryption combo's signals stay blocked while its items are swapped.
    const QSignalBlocker block(cbbenctype);
    const bool open = type == 0;
    const bool wep = type == 1;
    lbl7->setVisible(!open);
    cbbenctype->setVisible(!open);
    lbl9->setVisible(wep);
    cbbkeynumber->setVisible(wep);
    pnl3->setVisible(wep);
    // WPA-PSK (2) and WPA2-PSK (3) share the single WPA key field.
    lbl8->setVisible(type >= 2);
    edtkey->setVisible(type >= 2);
    // Each type gets its own encryption list, whose indexes edited converts back: None/Wep for
    // WEP, TKIP/AES for WPA-PSK, and all four for WPA2-PSK with TKIP preselected. Open System
    // keeps its previous list, hidden.
    if (wep) {
        cbbenctype->clear();
        cbbenctype->addItems({QStringLiteral("None"), QStringLiteral("Wep")});
        cbbenctype->setCurrentIndex(0);
    } else if (type == 2) {
        cbbenctype->clear();
        cbbenctype->addItems({QStringLiteral("TKIP"), QStringLiteral("AES")});
        cbbenctype->setCurrentIndex(0);
    } else if (type == 3) {
        cbbenctype->clear();
        cbbenctype->addItems({QStringLiteral("NONE"), QStringLiteral("WEP"), QStringLiteral("TKIP"), QStringLiteral("AES")});
        cbbenctype->setCurrentIndex(2);
    }
}

void TfrmDaskomSetWIFI::cbbWifitypeChange()
{
    const int type = cbbWifitype->currentIndex();
    if (type < 0)
        return;
    QStringList rates{QStringLiteral("Auto")};
    const QStringList all = kRatesDesign.mid(1);
    // Mixed mode offers Auto plus every rate, while 802.11b only keeps Auto plus the first four, 1
    // to 11 Mbps. Index 3 is 5.5 Mbps in both lists, so the rate number means the same either way.
    for (const QString &r : type == 0 ? all : all.mid(0, 4))
        rates << r + QStringLiteral(" Mbps");
    cbboutput->clear();
    cbboutput->addItems(rates);
    // Any change of standard resets the rate to Auto.
    cbboutput->setCurrentIndex(0);
}

wifi::daskom::Params TfrmDaskomSetWIFI::edited() const
{
    // Starting from m_read keeps the key number and every other field this method does not set as
    // the camera reported them.
    wifi::daskom::Params p = m_read;
    p.network = QString::number(cbbmode->currentIndex());
    p.mode = QString::number(cbbWifitype->currentIndex());
    p.country = QStringLiteral("2");
    // With no channel selected an empty channel is sent; otherwise the shown number itself.
    p.channel = cbbchannel->currentIndex() < 0 ? QString() : cbbchannel->currentText();
    p.rate = QString::number(cbboutput->currentIndex());
    p.ssid = edtssid->text().trimmed();
    const int auth = cbbauthtype->currentIndex();
    const int enc = cbbenctype->currentIndex();
    // Reverses fill's mapping: WPA2-PSK goes out as auth "5", WPA-PSK adds 2 to the encryption
    // index (AES at index 1 becomes "3"), and Open System or no selection sends "0" with an
    // encryption index no lower than 0.
    switch (auth) {
    case 1: p.auth = QStringLiteral("1"); p.encry = QString::number(enc); break;
    case 2: p.auth = QStringLiteral("2"); p.encry = QString::number(enc + 2); break;
    case 3: p.auth = QStringLiteral("5"); p.encry = QString::number(enc); break;
    default: p.auth = QStringLiteral("0"); p.encry = QString::number(qMax(0, enc)); break;
    }
    const QLineEdit *edits[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
    for (int i = 0; i < 4; ++i)
        p.webkeys[size_t(i)] = edits[i]->text();
    p.wpakey = edtkey->text();
    return p;
}

void TfrmDaskomSetWIFI::btnsetClick()
{
    const wifi::daskom::Params p = edited();
    // The checks run in order, and the first one refused ends the method before anything is
    // written.
    if (refuseInput(checkSsid(p.ssid), lbl5, edtssid, fts))
        return;
    if (p.auth == QLatin1String("2") || p.auth == QLatin1String("5")) {
        if (refuseInput(checkWpaKey(p.wpakey), lbl8, edtkey, fts))
            return;
    } else if (p.auth == QLatin1String("1")) {
        // The set carries no default key number: every key given must fit.
        QLineEdit *edits[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            const QString &key = p.webkeys[size_t(i)];
            if (key.isEmpty())
                continue;
            any = true;
            // Labels are looked up by the names the constructor gave them.
            const auto *label = findChild<QLabel *>(QStringLiteral("lblkey%1").arg(i + 1));
            if (refuseInput(checkWepKey(key), label, edits[i], fts))
                return;
        }
        // With no key typed at all, the check runs on an empty key so that its verdict lands on
        // key 1.
        if (!any && refuseInput(checkWepKey(QString()), findChild<QLabel *>(QStringLiteral("lblkey1")), edtpwd1, fts))
            return;
    }
    // Cancel is handed to whileAsking as well as search and set, unlike in FormShow and
    // btnsearchClick.
    m_session->writeParams(p, whileAsking({btnsearch, btnset, btncancel}, [this](const wifi::Outcome &o) {
        if (o.ok())
            tellOutcome(fsuccesssinfo, fts, QMessageBox::NoIcon);
        else if (o.status == wifi::Status::LoginRefused || o.status == wifi::Status::Refused)
            tellOutcome(ferrorinfo, fts, QMessageBox::Warning);
        else
            tellOutcome(wifiui::outcomeText(o, lang::currentCode()), fts,
                                           QMessageBox::Warning);
        // The dialog closes as accepted after every outcome, failures included; no restart is sent
        // here.
        accept();
    }));
}
