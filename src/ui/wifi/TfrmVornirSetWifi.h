// The Wi-Fi dialog of Vornir cameras: shows whether wireless is on, the
// SSID, link mode, security type and keys; scans for access points; writes
// SSID, security, key and cipher and then restarts the camera.
#pragma once

#include "ui/wifi/WifiDialog.h"
#include "wifi/VornirWifi.h"

#include <QList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QFormLayout;

namespace wifi {
class VornirWifiSession;
}

class TfrmVornirSetWifi final : public WifiDialog {
    Q_OBJECT
public:
    TfrmVornirSetWifi(wifi::VornirWifiSession *session, QWidget *owner);

    void btnsearchClick();
    void GetAP();
    void lstwifiClick();
    void cbbsafemodeChange();
    void cbbselectChange();
    void btn1Click();

private:
    void FormShow() override;
    void fill(const wifi::vornir::Params &p);
    void ApplyLan(const QString &code);
    void setRow(QLabel *label, QWidget *field, bool shown);

    wifi::VornirWifiSession *m_session;
    QList<wifi::vornir::ScanEntry> getstr;
    std::array<QString, 4> pwd; // pwd1-pwd4
    QString fts, fsuccesssinfo, ferrorinfo;

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl10;
    QRadioButton *rbopen, *rbclose;
    QListWidget *lstwifi;
    QPushButton *btnsearch;
    QLineEdit *edtssid;
    QComboBox *cbblinkmode, *cbbsafemode, *cbbpwdformat, *cbbkeytype, *cbbselect;
    QLineEdit *edtpwd1, *edtpwd2;
    QPushButton *btn1, *btncancel;
    QFormLayout *m_form = nullptr;
};
