/*
 * Builds the Wi-Fi dialog for the generic session and moves settings between its widgets and a
 * wifi::generic::Params record. FormShow asks the session for the camera's settings and fill shows
 * them; a scan stores its entries in Getstr, whose order matches the list rows that lstWifiClick
 * reads. cbbsmodeChange switches between the WEP panel and the shared key field according to the
 * security index. btnsetClick builds a fresh record with edited, lets refusesInput veto it, writes
 * it and, on success, sends a restart without waiting for it.
 */
#include "ui/wifi/TfrmSetWifi.h"

#include "i18n/Language.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/GenericWifiSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using wifiui::make;

TfrmSetWifi::TfrmSetWifi(wifi::GenericWifiSession *session, QWidget *owner) : WifiDialog(session, owner), m_session(session)
{
    setObjectName(QStringLiteral("frmSetWifi"));
    // The session becomes a Qt child of the dialog and is deleted with it.
    m_session->setParent(this);

    lbl1 = make<QLabel>("lbl1", this);
    lstWifi = make<QListWidget>("lstWifi", this);
    btnsearch = make<QPushButton>("btnsearch", this);
    chkusewifi = make<QCheckBox>("chkusewifi", this);
    lbl2 = make<QLabel>("lbl2", this);
    edtSSID = make<QLineEdit>("edtSSID", this);
    lbl3 = make<QLabel>("lbl3", this);
    cbbnettype = make<QComboBox>("cbbnettype", this);
    cbbnettype->addItems({QStringLiteral("infra"), QStringLiteral("adhoc")});
    lbl4 = make<QLabel>("lbl4", this);
    cbbsmode = make<QComboBox>("cbbsmode", this);
    // The security index is the camera's encrypt value: 0 none, 1 WEP, and 2 and above the WPA
    // kinds that use the shared key.
    cbbsmode->addItems({QStringLiteral("None"), QStringLiteral("WEP"), QStringLiteral("WPA-PSA Personal(AES)"),
                        QStringLiteral("WPA-PSA Personal(TKIP)"), QStringLiteral("WPA2-PSA Personal(AES)"),
                        QStringLiteral("WPA2-PSA Personal(TKIP)")});
    lbl5 = make<QLabel>("lbl5", this);
    edtSPWD = make<QLineEdit>("edtSPWD", this);
    edtSPWD->setEchoMode(QLineEdit::Password);

    pnl1 = make<QWidget>("pnl1", this);
    lbl6 = make<QLabel>("lbl6", pnl1);
    cbbmode = make<QComboBox>("cbbmode", pnl1);
    cbbmode->addItems({QStringLiteral("Open System"), QStringLiteral("Share PassWord")});
    lbl7 = make<QLabel>("lbl7", pnl1);
    cbb4 = make<QComboBox>("cbb4", pnl1);
    cbb4->addItems({QStringLiteral("HEX"), QStringLiteral("ASCII")});
    lbl8 = make<QLabel>("lbl8", pnl1);
    cbb5 = make<QComboBox>("cbb5", pnl1);
    cbb5->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    lbl9 = make<QLabel>("lbl9", pnl1);
    lbl11 = make<QLabel>("lbl11", pnl1);
    lbl10 = make<QLabel>("lbl10", pnl1);
    lbl12 = make<QLabel>("lbl12", pnl1);
    // Key labels are not in name order: key 2 is labelled by lbl11 and key 3 by lbl10.
    // refusesInput lists them in the same order, so both lists must change together.
    QLabel *keyLabels[] = {lbl9, lbl11, lbl10, lbl12};
    QLineEdit **keys[] = {&edtpwd1, &edtpwd2, &edtpwd3, &edtpwd4};
    QComboBox **bits[] = {&cbb6, &cbb7, &cbb8, &cbb9};
    // Rows 0 to 2 hold authentication, key format and default key; rows 3 to 6 each hold a key's
    // label, editor and bit-length combo.
    auto *wep = new QGridLayout(pnl1);
    wep->setContentsMargins(0, 0, 0, 0);
    wep->addWidget(lbl6, 0, 0);
    wep->addWidget(cbbmode, 0, 1, 1, 2);
    wep->addWidget(lbl7, 1, 0);
    wep->addWidget(cbb4, 1, 1, 1, 2);
    wep->addWidget(lbl8, 2, 0);
    wep->addWidget(cbb5, 2, 1, 1, 2);
    for (int i = 0; i < 4; ++i) {
        *keys[i] = make<QLineEdit>(QStringLiteral("edtpwd%1").arg(i + 1).toLatin1().constData(), pnl1);
        (*keys[i])->setEchoMode(QLineEdit::Password);
        *bits[i] = make<QComboBox>(QStringLiteral("cbb%1").arg(i + 6).toLatin1().constData(), pnl1);
        (*bits[i])->addItems({QStringLiteral("64 bits"), QStringLiteral("128 bits")});
        wep->addWidget(keyLabels[i], 3 + i, 0);
        wep->addWidget(*keys[i], 3 + i, 1);
        wep->addWidget(*bits[i], 3 + i, 2);
    }

    btnset = make<QPushButton>("btnset", this);
    btncancel = make<QPushButton>("btncancel", this);

    auto *form = new QFormLayout;
    form->addRow(chkusewifi);
    form->addRow(lbl2, edtSSID);
    form->addRow(lbl3, cbbnettype);
    form->addRow(lbl4, cbbsmode);
    form->addRow(lbl5, edtSPWD);
    form->addRow(pnl1);
    arrange(lbl1, lstWifi, btnsearch, form, btnset, btncancel);
    resize(640, 440);

    connect(btnsearch, &QPushButton::clicked, this, &TfrmSetWifi::btnsearchClick);
    connect(lstWifi, &QListWidget::itemClicked, this, &TfrmSetWifi::lstWifiClick);
    connect(cbbsmode, &QComboBox::currentIndexChanged, this, &TfrmSetWifi::cbbsmodeChange);
    connect(btnset, &QPushButton::clicked, this, &TfrmSetWifi::btnsetClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyLan(lang::currentCode());
}

int TfrmSetWifi::Devtype() const
{
    // Returns 7 for the Vornap variant and 2 for any other.
    return m_session->variant() == wifi::generic::Variant::Vornap ? 7 : 2;
}

void TfrmSetWifi::ApplyLan(const QString &code)
{
    wifiui::applyTexts(this, WifiTextTable::Generic, code);
    // fstrtishi goes with every message and refusal; fusertishi is shown when the camera refuses
    // the login.
    fstrtishi = wifiText(WifiTextTable::Generic, "fstrtishi", code);
    fwifis = wifiText(WifiTextTable::Generic, "fwifis", code);
    fwifif = wifiText(WifiTextTable::Generic, "fwifif", code);
    fusertishi = wifiText(WifiTextTable::Generic, "fusertishi", code);
}

void TfrmSetWifi::FormShow()
{
    m_session->readParams(whileAsking({btnsearch, btnset}, [this](const wifi::Outcome &o, const wifi::generic::Params &p) {
        // A refused login skips fill, disables search and set, and shows the login text instead of
        // the general read warning.
        if (o.status == wifi::Status::LoginRefused) {
            btnsearch->setEnabled(false);
            btnset->setEnabled(false);
            emit loaded();
            tellOutcome(fusertishi, fstrtishi, QMessageBox::Warning);
            return;
        }
        if (o.ok())
            fill(p);
        emit loaded();
        if (!o.ok())
            warnReadFailed(o, fstrtishi);
    }));
}

void TfrmSetWifi::fill(const wifi::generic::Params &p)
{
    // Optional fields that are absent leave their control as it was.
    if (p.encrypt)
        wifiui::selectIndex(cbbsmode, *p.encrypt);
    edtSPWD->setText(p.wpaPsk);
    // Mode 0 shows infra; any other value shows adhoc.
    cbbnettype->setCurrentIndex(p.mode == 0 ? 0 : 1);
    // Wi-Fi use is only ever switched on here, never off.
    if (p.enable == true)
        chkusewifi->setChecked(true);
    edtSSID->setText(p.ssid);
    // A WEP setting (encrypt 1) shows the key panel and hides the shared key; an absent encrypt
    // compares unequal to 1 and hides the panel.
    if (p.encrypt == 1) {
        pnl1->show();
        edtSPWD->hide();
        lbl5->hide();
        if (p.authtype)
            wifiui::selectIndex(cbbmode, *p.authtype);
        if (p.keyformat)
            wifiui::selectIndex(cbb4, *p.keyformat);
        if (p.defkey)
            wifiui::selectIndex(cbb5, *p.defkey);
        QLineEdit *keys[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
        QComboBox *bits[] = {cbb6, cbb7, cbb8, cbb9};
        for (int i = 0; i < 4; ++i) {
            keys[i]->setText(p.keys[size_t(i)]);
            if (p.keyBits[size_t(i)])
                wifiui::selectIndex(bits[i], *p.keyBits[size_t(i)]);
        }
    } else {
        pnl1->hide();
    }
}

void TfrmSetWifi::btnsearchClick()
{
    // The list is emptied at once and rebuilt from Getstr on any answer.
    lstWifi->clear();
    m_session->scanEntries(whileAsking({btnsearch, btnset}, [this](const wifi::Outcome &o,
                                                                   const QList<wifi::generic::ScanEntry> &entries) {
        // A scan that fails keeps the previous result.
        if (o.ok())
            Getstr = entries;
        for (const auto &e : Getstr)
            lstWifi->addItem(e.shown);
        emit scanned();
        if (!o.ok())
            warnScanFailed(o, fstrtishi);
    }));
}

void TfrmSetWifi::lstWifiClick()
{
    const int i = lstWifi->currentRow();
    if (i < 0 || i >= Getstr.size())
        return;
    const wifi::generic::ScanEntry &e = Getstr.at(i);
    // An entry with no SSID leaves the SSID field and the Wi-Fi checkbox alone.
    if (!e.ssid.isEmpty()) {
        edtSSID->setText(e.ssid);
        chkusewifi->setChecked(true);
    }
    // Modes other than 0 and 1 clear the network type selection with index -1.
    cbbnettype->setCurrentIndex(e.mode == 0 ? 0 : e.mode == 1 ? 1 : -1);
    wifiui::selectIndex(cbbsmode, e.security);
    // Called directly because an unchanged security index emits no signal.
    cbbsmodeChange();
}

void TfrmSetWifi::cbbsmodeChange()
{
    const int mode = cbbsmode->currentIndex();
    // Index 1 (WEP) shows the key panel and 0 (none) hides both; 2 and above, or no selection,
    // show the shared key. For example, WPA2-PSA Personal(AES) at index 4 shows only the shared
    // key.
    pnl1->setVisible(mode == 1);
    const bool shared = mode < 0 || mode >= 2;
    edtSPWD->setVisible(shared);
    lbl5->setVisible(shared);
}

wifi::generic::Params TfrmSetWifi::edited() const
{
    // A fresh record: nothing read from the camera is carried over, and every WEP field goes out
    // whatever the security.
    wifi::generic::Params p;
    p.enable = true;
    p.ssid = edtSSID->text();
    // Clamped so that no selection sends 0, no security.
    p.encrypt = qMax(0, cbbsmode->currentIndex());
    p.mode = 0;
    p.wpaPsk = edtSPWD->text();
    p.authtype = cbbmode->currentIndex();
    p.keyformat = cbb4->currentIndex();
    p.defkey = cbb5->currentIndex();
    const QLineEdit *keys[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
    const QComboBox *bits[] = {cbb6, cbb7, cbb8, cbb9};
    for (int i = 0; i < 4; ++i) {
        p.keys[size_t(i)] = keys[i]->text();
        p.keyBits[size_t(i)] = bits[i]->currentIndex();
    }
    return p;
}

bool TfrmSetWifi::refusesInput(const wifi::generic::Params &p)
{
    if (refuseInput(checkSsid(p.ssid), lbl2, edtSSID, fstrtishi))
        return true;
    // The WPA kinds check only the shared key; none (0) needs nothing more.
    if (p.encrypt >= 2)
        return refuseInput(checkWpaKey(p.wpaPsk), lbl5, edtSPWD, fstrtishi);
    if (p.encrypt != 1)
        return false;
    // WEP: the default key must be there; every key given must fit its own
    // length and the format the camera is told.
    QLabel *labels[] = {lbl9, lbl11, lbl10, lbl12};
    QLineEdit *keys[] = {edtpwd1, edtpwd2, edtpwd3, edtpwd4};
    const WepKeyForm form = p.keyformat == 1 ? WepKeyForm::Ascii : WepKeyForm::Hex;
    for (int i = 0; i < 4; ++i) {
        const QString &key = p.keys[size_t(i)];
        // Empty keys are skipped unless they are the default one: with defkey 2 and an empty third
        // key the check still runs, and its verdict shows at lbl10 and edtpwd3.
        if (key.isEmpty() && i != p.defkey)
            continue;
        // Bit-length index 1 means 128 bits and any other 64; key format 1 means ASCII and any
        // other hex.
        const int bits = p.keyBits[size_t(i)] == 1 ? 128 : 64;
        if (refuseInput(checkWepKey(key, bits, form), labels[i], keys[i], fstrtishi))
            return true;
    }
    return false;
}

void TfrmSetWifi::btnsetClick()
{
    const wifi::generic::Params p = edited();
    if (refusesInput(p))
        return;
    // Cancel is handed to whileAsking as well during the write.
    m_session->writeParams(p, whileAsking({btnsearch, btnset, btncancel}, [this](const wifi::Outcome &o) {
        if (o.ok()) {
            tellOutcome(fwifis, fstrtishi, QMessageBox::NoIcon);
            // The restart goes out on its own; the dialog does not wait for it.
            restartDetached(m_session);
        } else if (o.status == wifi::Status::LoginRefused || o.status == wifi::Status::Refused) {
            tellOutcome(fwifif, fstrtishi, QMessageBox::Warning);
        } else {
            tellOutcome(wifiui::outcomeText(o, lang::currentCode()), fstrtishi,
                                           QMessageBox::Warning);
        }
        // The dialog closes after every outcome, failures included.
        finishSet();
    }));
}

void TfrmSetWifi::finishSet()
{
    accept();
}
