// The wizard's manual IP dialog: the camera's current address, port, mask,
// gateway and DNS server, each beside the value taken from the computer's
// adapter towards the camera, with buttons that copy the suggestions over.
#pragma once

#include "i18n/WizardTexts.h"
#include "model/DevInfo.h"
#include "platform/Adapters.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmManualSetIP final : public QDialog {
    Q_OBJECT
public:
    // current is the camera being set up (the main window's olddata),
    // adapter the computer's adapter the suggestions come from.
    TfrmManualSetIP(const TDevInfo &current, const AdapterRecord &adapter, QWidget *parent = nullptr);

    // The values handed back on OK: the camera's record with the edited
    // address, port, mask, gateway and DNS server.
    const TDevInfo &NData() const { return newdata; }

    // Copy buttons, as a click runs them: btn1 takes only the third number
    // of the computer's address, btn2 to btn4 copy their suggestion, btn5
    // does all four.
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();
    void btn5Click();
    void btnokClick();

private:
    void showAddressesWhole();
    void applyTexts(const ManualSetIpTexts &texts);

    TDevInfo pdata;
    TDevInfo newdata;

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl10;
    QLineEdit *edtip, *edtsubmask, *edtgateway, *edtdnsserver;
    QLineEdit *edt2, *edt4, *edt6, *edt8;
    QSpinBox *seport;
    QPushButton *btn1, *btn2, *btn3, *btn4, *btn5, *btnok, *btncancel;
};
