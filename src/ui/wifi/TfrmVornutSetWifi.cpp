/*
 * Runs the Wi-Fi settings dialog over a VornutWifiSession. FormShow reads the configuration into
 * m_config and the form. A scan fills FAPList and the list, and clicking a row stores that access
 * point in FAPInfo and copies its SSID. btnsaveClick starts from m_config, overlays the form and
 * the security derived from FAPInfo, checks the values, sends them, and restarts the camera on
 * success. The DHCP and fixed radios enable or disable the address fields through rbautoClick.
 */
#include "ui/wifi/TfrmVornutSetWifi.h"

#include "i18n/Language.h"
#include "model/Addresses.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/VornutWifiSession.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using wifiui::make;

TfrmVornutSetWifi::TfrmVornutSetWifi(wifi::VornutWifiSession *session, QWidget *owner) : WifiDialog(session, owner), m_session(session)
{
    setObjectName(QStringLiteral("frmVornutSetWifi"));
    // Owned by the dialog until restartDetached clears the parent.
    m_session->setParent(this);

    lbl1 = make<QLabel>("lbl1", this);
    lstwifi = make<QListWidget>("lstwifi", this);
    btnsearch = make<QPushButton>("btnsearch", this);
    chkusewifi = make<QCheckBox>("chkusewifi", this);
    lbl2 = make<QLabel>("lbl2", this);
    edtssid = make<QLineEdit>("edtssid", this);
    lbl3 = make<QLabel>("lbl3", this);
    edtpwd = make<QLineEdit>("edtpwd", this);
    edtpwd->setEchoMode(QLineEdit::Password);
    rbauto = make<QRadioButton>("rbauto", this);
    rbfix = make<QRadioButton>("rbfix", this);
    lbl4 = make<QLabel>("lbl4", this);
    edtIp = make<QLineEdit>("edtIp", this);
    lbl5 = make<QLabel>("lbl5", this);
    edtnetmask = make<QLineEdit>("edtnetmask", this);
    lbl6 = make<QLabel>("lbl6", this);
    edtgateway = make<QLineEdit>("edtgateway", this);
    btnsave = make<QPushButton>("btnsave", this);
    btncancel = make<QPushButton>("btncancel", this);

    auto *radios = new QHBoxLayout;
    radios->addWidget(rbauto);
    radios->addWidget(rbfix);
    radios->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(chkusewifi);
    form->addRow(lbl2, edtssid);
    form->addRow(lbl3, edtpwd);
    form->addRow(radios);
    form->addRow(lbl4, edtIp);
    form->addRow(lbl5, edtnetmask);
    form->addRow(lbl6, edtgateway);
    arrange(lbl1, lstwifi, btnsearch, form, btnsave, btncancel);
    resize(620, 400);

    ApplyLan(lang::currentCode());

    connect(btnsearch, &QPushButton::clicked, this, &TfrmVornutSetWifi::btnsearchClick);
    connect(lstwifi, &QListWidget::itemClicked, this, &TfrmVornutSetWifi::lstwifiClick);
    // toggled fires on both radios when the choice moves; rbautoClick only reads the current
    // state, so running it twice does no harm.
    connect(rbauto, &QRadioButton::toggled, this, &TfrmVornutSetWifi::rbautoClick);
    connect(rbfix, &QRadioButton::toggled, this, &TfrmVornutSetWifi::rbautoClick);
    connect(btnsave, &QPushButton::clicked, this, &TfrmVornutSetWifi::btnsaveClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVornutSetWifi::ApplyLan(const QString &code)
{
    wifiui::applyTexts(this, WifiTextTable::Vornut, code);
    strresult = wifiText(WifiTextTable::Vornut, "strresult", code);
    strmsg = wifiText(WifiTextTable::Vornut, "strmsg", code);
    strfailed = wifiText(WifiTextTable::Vornut, "strfailed", code);
    fts = wifiText(WifiTextTable::Vornut, "fts", code);
}

void TfrmVornutSetWifi::FormShow()
{
    // The whole configuration is kept so that fields the form does not show are sent back
    // unchanged.
    m_session->readConfig(whileAsking({btnsearch, btnsave}, [this](const wifi::Outcome &o, const wifi::vornut::Config &c) {
        if (o.ok()) {
            m_config = c;
            edtssid->setText(c.ssid);
            edtpwd->setText(c.key);
            // Only "1" after trimming counts as on: " 1 " is on, while "true" or "" is off.
            chkusewifi->setChecked(c.enable.trimmed() == QLatin1String("1"));
            (c.dhcpen.trimmed() == QLatin1String("1") ? rbauto : rbfix)->setChecked(true);
            edtIp->setText(c.svrip);
            edtnetmask->setText(c.netmask);
            edtgateway->setText(c.gateway);
            // Called by hand because setChecked on a radio that is already checked emits no
            // toggled.
            rbautoClick();
        }
        emit loaded();
        if (!o.ok())
            warnReadFailed(o, fts);
    }));
}

void TfrmVornutSetWifi::btnsearchClick()
{
    // Search and save are both disabled while scanning. A failed scan keeps the previous list.
    m_session->scanEntries(whileAsking({btnsearch, btnsave}, [this](const wifi::Outcome &o,
                                                                    const QList<wifi::vornut::APInfo> &list) {
        if (o.ok()) {
            // FAPInfo is not reset here: a pick from an earlier list still sets the security on
            // save.
            FAPList = list;
            lstwifi->clear();
            for (const auto &ap : list)
                lstwifi->addItem(ap.ssid);
        }
        emit scanned();
        if (!o.ok())
            warnScanFailed(o, fts);
    }));
}

void TfrmVornutSetWifi::lstwifiClick()
{
    const int i = lstwifi->currentRow();
    // Guards against no current row (-1) and against a row outside FAPList.
    if (i < 0 || i >= FAPList.size())
        return;
    // A copy, so it stays valid when a later scan replaces FAPList.
    FAPInfo = FAPList.at(i);
    edtssid->setText(FAPInfo->ssid);
}

void TfrmVornutSetWifi::rbautoClick()
{
    const bool fixed = !rbauto->isChecked();
    edtIp->setEnabled(fixed);
    edtnetmask->setEnabled(fixed);
    edtgateway->setEnabled(fixed);
}

void TfrmVornutSetWifi::btnsaveClick()
{
    // Saving needs at least one listed access point, that is, a scan that succeeded.
    if (lstwifi->count() == 0) {
        // Kept open, so that what was typed stays for after the search.
        UserDialogs::current().showMsg(this, strmsg, fts, QMessageBox::NoIcon);
        return;
    }
    // Addresses are checked only for a fixed setup. With DHCP, whatever is typed is still sent,
    // trimmed.
    if (rbfix->isChecked()) {
        // The first field that fails gets the focus, and its text is appended to the message.
        for (QLineEdit *e : {edtIp, edtnetmask, edtgateway}) {
            if (!isDottedIPv4(e->text().trimmed())) {
                e->setFocus();
                UserDialogs::current().showMsg(this, wifiText(WifiTextTable::Common, "badAddress", lang::currentCode())
                                                         + e->text(),
                                               fts, QMessageBox::Warning);
                return;
            }
        }
    }
    wifi::vornut::Config c = m_config;
    // Without a pick the security stays what the camera has.
    if (FAPInfo) {
        // Both the mode and the encryption come from the picked access point, never from typed
        // input.
        c.authmode = wifi::vornut::authmodeFor(*FAPInfo);
        c.encryptype = wifi::vornut::encryptypeFor(*FAPInfo);
    }
    c.enable = chkusewifi->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    c.ssid = edtssid->text();
    c.key = edtpwd->text();
    // The SSID is checked for every security mode.
    if (refuseInput(checkSsid(c.ssid), lbl2, edtssid, fts))
        return;
    // The mode is compared case-insensitively after trimming, so "wpa2psk" matches. Any other mode
    // gets no key check.
    const QString auth = c.authmode.trimmed().toUpper();
    if (auth == QLatin1String("WEP") && refuseInput(checkWepKey(c.key), lbl3, edtpwd, fts))
        return;
    if ((auth == QLatin1String("WPAPSK") || auth == QLatin1String("WPA2PSK"))
        && refuseInput(checkWpaKey(c.key), lbl3, edtpwd, fts))
        return;
    // Address values are written into c only once every check has passed.
    c.dhcpen = rbauto->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    c.svrip = edtIp->text().trimmed();
    c.netmask = edtnetmask->text().trimmed();
    c.gateway = edtgateway->text().trimmed();

    m_session->save(c, whileAsking({btnsearch, btnsave, btncancel}, [this](const wifi::Outcome &o) {
        if (o.ok()) {
            tellOutcome(strresult, fts, QMessageBox::NoIcon);
            restartDetached(m_session);
        } else {
            // The failure text is strfailed, followed on the next line by the worded outcome.
            tellOutcome(strfailed + QLatin1Char('\n') + wifiui::outcomeText(o, lang::currentCode()),
                                           fts, QMessageBox::Warning);
        }
        // Closes after any answer, success or failure.
        accept();
    }));
}
