/*
 * Runs the Wi-Fi settings dialog over a VornirWifiSession. The constructor builds, lays out and
 * connects the controls, and FormShow reads the camera's parameters into them through fill. A scan
 * fills the list, and clicking a row copies that access point's SSID and security into the form.
 * btn1Click checks what was typed, sends SSID, security, key and cipher, and restarts the camera
 * on success. The four-slot array pwd holds the keys read from the camera and is what the slot
 * combo shows. cbbsafemodeChange sets which rows are visible from the security index, and is rerun
 * by hand after each step that moves that index.
 */
#include "ui/wifi/TfrmVornirSetWifi.h"

#include "i18n/Language.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/VornirWifiSession.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using wifiui::make;

TfrmVornirSetWifi::TfrmVornirSetWifi(wifi::VornirWifiSession *session, QWidget *owner) : WifiDialog(session, owner), m_session(session)
{
    setObjectName(QStringLiteral("frmVornirSetWifi"));
    // The dialog owns the session, so the session is deleted with it; restartDetached clears this
    // parent again so the restart can outlive the dialog.
    m_session->setParent(this);

    lbl1 = make<QLabel>("lbl1", this);
    lstwifi = make<QListWidget>("lstwifi", this);
    btnsearch = make<QPushButton>("btnsearch", this);
    lbl2 = make<QLabel>("lbl2", this);
    rbopen = make<QRadioButton>("rbopen", this);
    rbclose = make<QRadioButton>("rbclose", this);
    // Display only: the camera says whether wireless is on.
    rbopen->setEnabled(false);
    rbclose->setEnabled(false);
    lbl9 = make<QLabel>("lbl9", this);
    edtssid = make<QLineEdit>("edtssid", this);
    lbl3 = make<QLabel>("lbl3", this);
    cbblinkmode = make<QComboBox>("cbblinkmode", this);
    lbl4 = make<QLabel>("lbl4", this);
    cbbsafemode = make<QComboBox>("cbbsafemode", this);
    lbl5 = make<QLabel>("lbl5", this);
    cbbpwdformat = make<QComboBox>("cbbpwdformat", this);
    // Fixed, untranslated items: index 0 is TKIP and 1 is AES, the mapping both fill and btn1Click
    // use.
    cbbpwdformat->addItems({QStringLiteral("TKIP"), QStringLiteral("AES")});
    lbl10 = make<QLabel>("lbl10", this);
    cbbkeytype = make<QComboBox>("cbbkeytype", this);
    lbl8 = make<QLabel>("lbl8", this);
    cbbselect = make<QComboBox>("cbbselect", this);
    // Items "1" to "4" sit at indexes 0 to 3, which are the indexes of pwd.
    cbbselect->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    lbl6 = make<QLabel>("lbl6", this);
    edtpwd1 = make<QLineEdit>("edtpwd1", this);
    edtpwd1->setEchoMode(QLineEdit::Password);
    lbl7 = make<QLabel>("lbl7", this);
    edtpwd2 = make<QLineEdit>("edtpwd2", this);
    edtpwd2->setEchoMode(QLineEdit::Password);
    btn1 = make<QPushButton>("btn1", this);
    btncancel = make<QPushButton>("btncancel", this);

    auto *radios = new QHBoxLayout;
    radios->addWidget(rbopen);
    radios->addWidget(rbclose);
    radios->addStretch(1);
    m_form = new QFormLayout;
    m_form->addRow(lbl2, radios);
    m_form->addRow(lbl9, edtssid);
    m_form->addRow(lbl3, cbblinkmode);
    m_form->addRow(lbl4, cbbsafemode);
    m_form->addRow(lbl10, cbbkeytype);
    m_form->addRow(lbl8, cbbselect);
    m_form->addRow(lbl5, cbbpwdformat);
    m_form->addRow(lbl6, edtpwd1);
    m_form->addRow(lbl7, edtpwd2);
    arrange(lbl1, lstwifi, btnsearch, m_form, btn1, btncancel);
    resize(640, 420);

    // Must come before the defaults below: until ApplyLan fills the combos they are empty, and
    // setCurrentIndex on an empty combo leaves no selection.
    ApplyLan(lang::currentCode());
    // Index 1 is the item fill uses for an ad-hoc link.
    cbblinkmode->setCurrentIndex(1);
    // Index 0 is neither a WEP nor a WPA type, so cbbsafemodeChange hides every key row.
    cbbsafemode->setCurrentIndex(0);

    // Connected only after the defaults are set, so setting them ran no handler; the call at the
    // end applies the row visibility once by hand.
    connect(btnsearch, &QPushButton::clicked, this, &TfrmVornirSetWifi::btnsearchClick);
    connect(lstwifi, &QListWidget::itemClicked, this, &TfrmVornirSetWifi::lstwifiClick);
    connect(cbbsafemode, &QComboBox::currentIndexChanged, this, &TfrmVornirSetWifi::cbbsafemodeChange);
    connect(cbbselect, &QComboBox::currentIndexChanged, this, &TfrmVornirSetWifi::cbbselectChange);
    connect(btn1, &QPushButton::clicked, this, &TfrmVornirSetWifi::btn1Click);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    cbbsafemodeChange();
}

// Sets the captions and window title from the Vornir table and refills the three translated
// combos. setItems keeps their selection and blocks their signals, so cbbsafemodeChange does not
// run here. fts is the caption of every message this dialog shows.
void TfrmVornirSetWifi::ApplyLan(const QString &code)
{
    wifiui::applyTexts(this, WifiTextTable::Vornir, code);
    wifiui::setItems(cbblinkmode, wifiItems(WifiTextTable::Vornir, "items:cbblinkmode", code));
    wifiui::setItems(cbbsafemode, wifiItems(WifiTextTable::Vornir, "items:cbbsafemode", code));
    wifiui::setItems(cbbkeytype, wifiItems(WifiTextTable::Vornir, "items:cbbkeytype", code));
    fts = wifiText(WifiTextTable::Vornir, "fts", code);
    fsuccesssinfo = wifiText(WifiTextTable::Vornir, "fsuccesssinfo", code);
    ferrorinfo = wifiText(WifiTextTable::Vornir, "ferrorinfo", code);
}

void TfrmVornirSetWifi::FormShow()
{
    // Search and set are disabled while reading. On failure the form keeps its defaults, and
    // loaded is emitted before any warning, on success and failure alike.
    m_session->readParams(whileAsking({btnsearch, btn1}, [this](const wifi::Outcome &o, const wifi::vornir::Params &p) {
        if (o.ok())
            fill(p);
        emit loaded();
        if (!o.ok())
            warnReadFailed(o, fts);
    }));
}

void TfrmVornirSetWifi::fill(const wifi::vornir::Params &p)
{
    // Absent means the camera did not say, and neither radio gets checked.
    if (p.enabled)
        (*p.enabled ? rbopen : rbclose)->setChecked(true);
    // Copied before the slot is chosen, because cbbselectChange reads pwd.
    pwd = p.keys;
    edtssid->setText(p.ssid);
    cbblinkmode->setCurrentIndex(p.adhoc ? 1 : 0);
    // The explicit call fills the key fields even when the index does not change, since no
    // currentIndexChanged fires then. For example, wepSlot 2 shows pwd[2] in both fields.
    if (p.wepSlot >= 0) {
        cbbselect->setCurrentIndex(p.wepSlot);
        cbbselectChange();
    } else {
        // Without a slot no key was read: the key fields stay as they are.
        cbbselect->setCurrentIndex(-1);
    }
    cbbpwdformat->setCurrentIndex(p.aes ? 1 : 0);
    // The camera's value is used as the index directly; when it selects no item, btn1Click refuses
    // to send.
    cbbsafemode->setCurrentIndex(p.safeMode);
    // Rerun because the index may not have changed, and then no signal fires.
    cbbsafemodeChange();
    cbbkeytype->setCurrentIndex(p.asciiKey ? 1 : 0);
}

void TfrmVornirSetWifi::btnsearchClick()
{
    // Only the search button is disabled here. A failed scan keeps the previous list and getstr.
    m_session->scanEntries(whileAsking({btnsearch}, [this](const wifi::Outcome &o,
                                                           const QList<wifi::vornir::ScanEntry> &entries) {
        if (o.ok()) {
            getstr = entries;
            GetAP();
        }
        emit scanned();
        if (!o.ok())
            warnScanFailed(o, fts);
    }));
}

// Rows are added in getstr's order, so row i is getstr[i], which lstwifiClick relies on.
void TfrmVornirSetWifi::GetAP()
{
    lstwifi->clear();
    for (const auto &e : getstr)
        lstwifi->addItem(e.ssid);
}

void TfrmVornirSetWifi::lstwifiClick()
{
    const int i = lstwifi->currentRow();
    // currentRow is -1 when no row is current; the size check keeps the index within getstr.
    if (i < 0 || i >= getstr.size())
        return;
    const wifi::vornir::ScanEntry &e = getstr.at(i);
    edtssid->setText(e.ssid);
    // Either field may be absent from a scan entry; the combo then keeps its current choice.
    if (e.aes)
        cbbpwdformat->setCurrentIndex(*e.aes ? 1 : 0);
    if (e.safeMode)
        cbbsafemode->setCurrentIndex(*e.safeMode);
    // Called unconditionally so the rows match even when the security index did not change.
    cbbsafemodeChange();
}

// Hides only the label and field; the form row itself stays in the layout.
void TfrmVornirSetWifi::setRow(QLabel *label, QWidget *field, bool shown)
{
    label->setVisible(shown);
    field->setVisible(shown);
}

void TfrmVornirSetWifi::cbbsafemodeChange()
{
    // Types 1 and 2 show key type, slot and both password rows. Types 3 and 4 show the cipher and
    // password rows. Type 0, or any index above 4, hides all of them. For example, type 3 shows
    // cipher and passwords and hides key type and slot. With no selection (-1) the rows stay as
    // they were.
    const int type = cbbsafemode->currentIndex();
    if (type < 0)
        return;
    const bool wep = type == 1 || type == 2;
    const bool wpa = type == 3 || type == 4;
    setRow(lbl10, cbbkeytype, wep);
    setRow(lbl8, cbbselect, wep);
    setRow(lbl5, cbbpwdformat, wpa);
    setRow(lbl6, edtpwd1, wep || wpa);
    setRow(lbl7, edtpwd2, wep || wpa);
}

void TfrmVornirSetWifi::cbbselectChange()
{
    const int slot = cbbselect->currentIndex();
    // -1 when no slot is selected, as after fill with no slot; the fields are left alone.
    if (slot < 0 || slot > 3)
        return;
    edtpwd1->setText(pwd[size_t(slot)]);
    edtpwd2->setText(pwd[size_t(slot)]);
}

void TfrmVornirSetWifi::btn1Click()
{
    const int type = cbbsafemode->currentIndex();
    // -1 here means fill got a security value with no item.
    if (type < 0) {
        // The camera's type was not one we know; "none" would open the network.
        UserDialogs::current().showMsg(this, wifiText(WifiTextTable::Common, "chooseSecurity", lang::currentCode()), fts,
                                       QMessageBox::Warning);
        return;
    }
    // For WEP, the typed key is stored back into the selected slot so pwd matches what is sent.
    if ((type == 1 || type == 2) && cbbselect->currentIndex() >= 0)
        pwd[size_t(cbbselect->currentIndex())] = edtpwd1->text();
    // Link mode, key type and slot are not part of what is sent.
    wifi::vornir::Apply a;
    a.ssid = edtssid->text();
    a.safeMode = type;
    a.key = edtpwd1->text();
    // Set from the cipher combo whatever the security type.
    a.aes = cbbpwdformat->currentIndex() == 1;
    // Security "none" joins the factory network: nothing typed goes then.
    if (a.safeMode != wifi::vornir::SafeNone && refuseInput(checkSsid(a.ssid), lbl9, edtssid, fts))
        return;
    // The key rule depends on the type: SafeWep64 is checked against 64, SafeWep128 against 128.
    if ((a.safeMode == wifi::vornir::SafeWep64 || a.safeMode == wifi::vornir::SafeWep128)
        && refuseInput(checkWepKey(a.key, a.safeMode == wifi::vornir::SafeWep64 ? 64 : 128), lbl6, edtpwd1, fts))
        return;
    if ((a.safeMode == wifi::vornir::SafeWpaPsk || a.safeMode == wifi::vornir::SafeWpa2Psk)
        && refuseInput(checkWpaKey(a.key), lbl6, edtpwd1, fts))
        return;
    // Cancel is disabled too while the settings are written.
    m_session->apply(a, whileAsking({btnsearch, btn1, btncancel}, [this](const wifi::Outcome &o) {
        if (o.ok()) {
            tellOutcome(fsuccesssinfo, fts, QMessageBox::NoIcon);
            restartDetached(m_session);
        } else if (o.status == wifi::Status::LoginRefused || o.status == wifi::Status::Refused) {
            tellOutcome(ferrorinfo, fts, QMessageBox::Warning);
        } else {
            tellOutcome(wifiui::outcomeText(o, lang::currentCode()), fts,
                                           QMessageBox::Warning);
        }
        // The dialog closes after any answer, whether it failed or succeeded.
        accept();
    }));
}
