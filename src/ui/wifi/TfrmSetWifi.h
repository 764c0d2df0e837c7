// The Wi-Fi dialog of Dask and Vornap cameras (the generic CGI command
// set): reads the current settings when shown, scans for access points,
// lets the user pick one and edit SSID and security (none, WEP with four
// keys, WPA/WPA2 with a shared key), writes and restarts the camera.
// Never blocks: every exchange reports back into the dialog.
#pragma once

#include "ui/wifi/WifiDialog.h"
#include "wifi/GenericCgiWifi.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace wifi {
class GenericWifiSession;
}

class TfrmSetWifi final : public WifiDialog {
    Q_OBJECT
public:
    // Takes the session over; its variant follows the camera's family.
    TfrmSetWifi(wifi::GenericWifiSession *session, QWidget *owner);

    int Devtype() const;

    // Handlers, as the controls run them.
    void btnsearchClick();
    void lstWifiClick();
    void cbbsmodeChange();
    void btnsetClick();

private:
    void FormShow() override;
    void fill(const wifi::generic::Params &p);
    wifi::generic::Params edited() const;
    // Shows why a typed value cannot go and returns true; false when all can.
    bool refusesInput(const wifi::generic::Params &p);
    void ApplyLan(const QString &code);
    void finishSet();

    wifi::GenericWifiSession *m_session;
    QList<wifi::generic::ScanEntry> Getstr;
    QString fstrtishi, fwifis, fwifif, fusertishi;

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl10, *lbl11, *lbl12;
    QListWidget *lstWifi;
    QPushButton *btnsearch;
    QCheckBox *chkusewifi;
    QLineEdit *edtSSID;
    QComboBox *cbbnettype, *cbbsmode;
    QLineEdit *edtSPWD;
    QWidget *pnl1;
    QComboBox *cbbmode, *cbb4, *cbb5, *cbb6, *cbb7, *cbb8, *cbb9;
    QLineEdit *edtpwd1, *edtpwd2, *edtpwd3, *edtpwd4;
    QPushButton *btnset, *btncancel;
};
