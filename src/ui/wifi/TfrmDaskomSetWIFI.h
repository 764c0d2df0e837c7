// The Wi-Fi dialog of Daskom cameras: operation mode, wireless standard,
// transmit rate, channel, SSID, authentication and encryption, the four
// WEP keys with the default key number and the WPA key; scans for access
// points and writes the settings (these cameras need no restart).
#pragma once

#include "ui/wifi/WifiDialog.h"
#include "wifi/DaskomWifi.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace wifi {
class DaskomWifiSession;
}

class TfrmDaskomSetWIFI final : public WifiDialog {
    Q_OBJECT
public:
    TfrmDaskomSetWIFI(wifi::DaskomWifiSession *session, QWidget *owner);

    void btnsearchClick();
    void lstWifiClick();
    void cbbauthtypeChange();
    void cbbWifitypeChange();
    void btnsetClick();

private:
    void FormShow() override;
    void fill(const wifi::daskom::Params &p);
    wifi::daskom::Params edited() const;
    void ApplyLan(const QString &code);

    wifi::DaskomWifiSession *m_session;
    wifi::daskom::Params m_read; // what the camera reported, for what the dialog does not show
    QList<wifi::daskom::ScanEntry> Fgetstr;
    QString fts, fsuccesssinfo, ferrorinfo;

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl14;
    QListWidget *lstWifi;
    QPushButton *btnsearch;
    QComboBox *cbbmode, *cbbWifitype, *cbboutput, *cbbchannel, *cbbauthtype, *cbbenctype, *cbbkeynumber;
    QLineEdit *edtssid;
    QWidget *pnl3;
    QLineEdit *edtpwd1, *edtpwd2, *edtpwd3, *edtpwd4;
    QLineEdit *edtkey;
    QPushButton *btnset, *btncancel;
};
