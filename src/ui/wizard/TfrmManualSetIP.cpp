/*
 * Lets the user type a camera's address, port, subnet mask, gateway and name server. Each field
 * sits beside a read-only suggestion taken from the computer's adapter towards the camera. The
 * single-arrow buttons copy one suggestion into its field, the double arrow copies all four, and
 * OK checks the typed addresses before storing them. pdata and newdata both start as the given
 * record, and only a successful OK replaces newdata, so after a cancel newdata still equals the
 * record passed in. Texts follow the language that is current at construction.
 */
#include "ui/wizard/TfrmManualSetIP.h"

#include "discovery/ApplyPath.h"
#include "i18n/AdvancedTexts.h"
#include "i18n/Language.h"
#include "model/Addresses.h"
#include "ui/common/FieldName.h"
#include "ui/common/NamedWidget.h"
#include "ui/common/UserDialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using ui::make;

// Not auto-default, so focusing a copy button does not take Enter away from OK, which stays the
// default button.
QPushButton *copyButton(const char *name, const char *text, QWidget *parent)
{
    auto *b = make<QPushButton>(name, parent);
    b->setText(QLatin1String(text));
    b->setAutoDefault(false);
    b->setFixedWidth(36);
    return b;
}

QLineEdit *suggestion(const char *name, const QString &text, QWidget *parent)
{
    auto *e = make<QLineEdit>(name, parent);
    e->setReadOnly(true);
    e->setText(text);
    return e;
}

} // namespace

TfrmManualSetIP::TfrmManualSetIP(const TDevInfo &current, const AdapterRecord &adapter, QWidget *parent)
    : QDialog(parent), pdata(current), newdata(current)
{
    setObjectName(QStringLiteral("frmManualSetIP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lbl1 = make<QLabel>("lbl1", this);
    QFont bold = lbl1->font();
    bold.setBold(true);
    lbl1->setFont(bold);
    lbl2 = make<QLabel>("lbl2", this);
    lbl3 = make<QLabel>("lbl3", this);
    lbl4 = make<QLabel>("lbl4", this);
    lbl5 = make<QLabel>("lbl5", this);
    lbl6 = make<QLabel>("lbl6", this);
    lbl7 = make<QLabel>("lbl7", this);
    lbl8 = make<QLabel>("lbl8", this);
    lbl9 = make<QLabel>("lbl9", this);
    lbl10 = make<QLabel>("lbl10", this);

    edtip = make<QLineEdit>("edtip", this);
    edtsubmask = make<QLineEdit>("edtsubmask", this);
    edtgateway = make<QLineEdit>("edtgateway", this);
    edtdnsserver = make<QLineEdit>("edtdnsserver", this);
    seport = make<QSpinBox>("seport", this);
    // The full port range, which is also what the quint16 conversion in btnokClick can hold.
    seport->setRange(0, 65535);

    // Suggestions from the computer's adapter towards the camera.
    edt2 = suggestion("edt2", adapter.ip, this);
    edt4 = suggestion("edt4", adapter.mask, this);
    edt6 = suggestion("edt6", adapter.gateway, this);
    // Never this computer's own resolver (127.0.0.53): a camera cannot ask it.
    edt8 = suggestion("edt8", cameraNameServer(adapter), this);

    btn1 = copyButton("btn1", "<", this);
    btn2 = copyButton("btn2", "<", this);
    btn3 = copyButton("btn3", "<", this);
    btn4 = copyButton("btn4", "<", this);
    btn5 = copyButton("btn5", "<<", this);
    btnok = make<QPushButton>("btnok", this);
    btncancel = make<QPushButton>("btncancel", this);
    btnok->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(lbl1, 0, 0, 1, 2);
    // Each row puts its label and edit in columns 0 and 1, then the copy button, the suggestion
    // label and the suggestion in columns 2 to 4. The port row has no suggestion, so its null
    // entries leave those cells empty.
    const struct {
        QLabel *label;
        QWidget *edit;
        QPushButton *copy;
        QLabel *valueLabel;
        QLineEdit *value;
    } rows[] = {
        {lbl2, edtip, btn1, lbl3, edt2},          {lbl4, seport, nullptr, nullptr, nullptr},
        {lbl5, edtsubmask, btn2, lbl8, edt4},     {lbl6, edtgateway, btn3, lbl9, edt6},
        {lbl7, edtdnsserver, btn4, lbl10, edt8},
    };
    // Row 0 holds the heading across two columns, so the fields start at row 1.
    int r = 1;
    for (const auto &row : rows) {
        grid->addWidget(row.label, r, 0);
        grid->addWidget(row.edit, r, 1);
        if (row.copy) {
            grid->addWidget(row.copy, r, 2);
            grid->addWidget(row.valueLabel, r, 3);
            grid->addWidget(row.value, r, 4);
        }
        ++r;
    }
    // After the five rows r is 6, which puts the copy-all button under the single copy buttons.
    grid->addWidget(btn5, r, 2);
    // Extra width is shared between the editable column and the suggestion column.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addWidget(line);
    root->addLayout(buttons);

    applyTexts(manualSetIpTextsFor(lang::currentCode()));

    // The camera's current values.
    edtip->setText(pdata.szIP);
    edtsubmask->setText(pdata.szSubMask);
    edtgateway->setText(pdata.szGateway);
    edtdnsserver->setText(pdata.szDnsServer);
    seport->setValue(pdata.Port);
    // Runs after the values are set, so the cursor moves to the start of the text each field
    // already holds.
    showAddressesWhole();

    // Tab runs through what the user fills in, then the buttons, and only
    // then through the computer's values beside them, which are read-only.
    QWidget *const tabOrder[] = {edtip, seport, edtsubmask, edtgateway, edtdnsserver, btn1, btn2, btn3,
                                 btn4,  btn5,   btnok,      btncancel,  edt2,         edt4, edt6, edt8};
    // Each pass links one widget to the next, so the sixteen entries give fifteen links in the
    // listed order.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(btn1, &QPushButton::clicked, this, &TfrmManualSetIP::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmManualSetIP::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TfrmManualSetIP::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TfrmManualSetIP::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &TfrmManualSetIP::btn5Click);
    connect(btnok, &QPushButton::clicked, this, &TfrmManualSetIP::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(QSize(479, 241).expandedTo(minimumSizeHint()));
}

void TfrmManualSetIP::showAddressesWhole()
{
    // Every address field holds the longest address, whatever room the
    // language's labels take, and shows an address from its start.
    const int whole = fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")) + 2 * 8;
    // The suggestions get the same width, so both columns of addresses line up.
    for (QLineEdit *e : {edtip, edtsubmask, edtgateway, edtdnsserver, edt2, edt4, edt6, edt8}) {
        e->setMinimumWidth(whole);
        e->setCursorPosition(0);
    }
}

void TfrmManualSetIP::applyTexts(const ManualSetIpTexts &t)
{
    setWindowTitle(t.caption);
    lbl1->setText(t.lbl1);
    lbl2->setText(t.lbl2);
    lbl3->setText(t.lbl3);
    lbl4->setText(t.lbl4);
    lbl5->setText(t.lbl5);
    lbl6->setText(t.lbl6);
    lbl7->setText(t.lbl7);
    lbl8->setText(t.lbl8);
    lbl9->setText(t.lbl9);
    lbl10->setText(t.lbl10);
    btnok->setText(t.ok);
    btncancel->setText(t.cancel);
}

void TfrmManualSetIP::btn1Click()
{
    // Only the third number comes from the computer: the camera keeps its
    // own host number.
    edtip->setText(ReplaceThirdOctet(edtip->text(), ThirdOctet(edt2->text())));
}

void TfrmManualSetIP::btn2Click()
{
    edtsubmask->setText(edt4->text());
}

void TfrmManualSetIP::btn3Click()
{
    edtgateway->setText(edt6->text());
}

void TfrmManualSetIP::btn4Click()
{
    edtdnsserver->setText(edt8->text());
}

void TfrmManualSetIP::btn5Click()
{
    // Each copy reads its suggestion as it stands, and btn1Click still keeps the typed host number
    // instead of copying the computer's whole address.
    btn1Click();
    btn2Click();
    btn3Click();
    btn4Click();
}

void TfrmManualSetIP::btnokClick()
{
    // Starting from pdata keeps every field that the dialog does not show at the camera's values.
    TDevInfo edited = pdata;
    edited.szIP = edtip->text().trimmed();
    edited.Port = quint16(seport->value());
    edited.szSubMask = edtsubmask->text().trimmed();
    edited.szGateway = edtgateway->text().trimmed();
    edited.szDnsServer = edtdnsserver->text().trimmed();

    // A malformed address goes no further: the dialog stays open on it.
    struct Field {
        const QString &value;
        QLabel *label;
        QLineEdit *edit;
        bool required;
    };
    const Field fields[] = {
        {edited.szIP, lbl2, edtip, true},
        {edited.szSubMask, lbl5, edtsubmask, true},
        {edited.szGateway, lbl6, edtgateway, false},
        {edited.szDnsServer, lbl7, edtdnsserver, false},
    };
    // Fields are checked in the listed order, and the first bad one stops the loop, so a later
    // field is reported only once the earlier ones pass. Gateway and name server pass when empty,
    // while IP and mask always go through isDottedIPv4, even when empty.
    for (const Field &f : fields) {
        if ((!f.required && f.value.isEmpty()) || isDottedIPv4(f.value))
            continue;
        const AdvancedTexts *texts = advancedTextsFor(lang::currentCode());
        // When there are no texts for the language, the fallback shows the field's name followed
        // by the value in quotes.
        const QString pattern = texts ? texts->invalidAddress : QStringLiteral("%1 \"%2\"");
        UserDialogs::current().showMsg(this, pattern.arg(fieldName(f.label), f.value), windowTitle(),
                                       QMessageBox::Warning);
        // Focus goes to the offending field, so the user can correct it at once.
        f.edit->setFocus();
        return;
    }
    // newdata changes only here, after every check has passed.
    newdata = edited;
    accept();
}
