// The Wi-Fi dialog of Vornut cameras: SSID and key of the network to join
// (its security taken from the access point picked in the scan list), and
// the wireless interface's own address (DHCP or fixed). Save writes the
// configuration and restarts the camera software.
#pragma once

#include "ui/wifi/WifiDialog.h"
#include "wifi/VornutWifi.h"

#include <QList>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace wifi {
class VornutWifiSession;
}

class TfrmVornutSetWifi final : public WifiDialog {
    Q_OBJECT
public:
    TfrmVornutSetWifi(wifi::VornutWifiSession *session, QWidget *owner);

    void btnsearchClick();
    void lstwifiClick();
    void rbautoClick();
    void btnsaveClick();

private:
    void FormShow() override;
    void ApplyLan(const QString &code);

    wifi::VornutWifiSession *m_session;
    wifi::vornut::Config m_config;             // as read on show
    std::optional<wifi::vornut::APInfo> FAPInfo; // the access point last clicked
    QList<wifi::vornut::APInfo> FAPList;
    QString strresult, strmsg, strfailed, fts;

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6;
    QListWidget *lstwifi;
    QPushButton *btnsearch;
    QCheckBox *chkusewifi;
    QLineEdit *edtssid, *edtpwd;
    QRadioButton *rbauto, *rbfix;
    QLineEdit *edtIp, *edtnetmask, *edtgateway;
    QPushButton *btnsave, *btncancel;
};
