// What the details pages show for the selected row, and the two small
// rules that tie the network type, the DNS choice and the address fields
// together.
#include "ui/advanced/TfrmDevFinder.h"

#include "camera/OuterAccessCheck.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornap/VornapSearcher.h"
#include "i18n/CameraGoneTexts.h"
#include "platform/Settings.h"
#include "ui/advanced/AccessAddresses.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The control's own visibility, as the layout and the code set it, whether
// or not its window is on screen yet.
bool shownFlag(const QWidget *w)
{
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

} // namespace

void TfrmDevFinder::ListViewSelectItem()
{
    const PTDevInfo record = selectedRecord();
    const bool selected = record != nullptr;
    // The camera shown left the list: its details stay as the user left
    // them until another row is chosen.
    if (!selected && m_cameraGone)
        return;
    // The same camera chosen again once it is back: the values the user
    // typed stay in place of the camera's.
    QList<std::pair<QLineEdit *, QString>> typed;
    int typedPort = -1;
    if (m_cameraGone && selected && m_goneCamera == std::pair(record->nDevType, record->szMac)) {
        for (QLineEdit *e : {edtname, edtip, edtnetmask, edtgateway, edtmaindnsserver, edtseconddnsserver})
            typed.append({e, e->text()});
        typedPort = httpport->value();
    }
    m_cameraGone = false;
    m_detailsShown = selected;
    showDetailsTitle();

    enableDetails(selected);
    btnFill->setEnabled(selected && !edCurIP->text().isEmpty());
    edtname->setReadOnly(false);

    if (selected)
        showRecord(withOnvifDetails(*record));
    else
        clearDetails();
    for (const auto &[edit, text] : typed)
        edit->setText(text);
    if (typedPort >= 0)
        httpport->setValue(typedPort);
}

void TfrmDevFinder::enableDetails(bool enabled)
{
    btnapply->setEnabled(enabled);
    // Every control of the three pages, at every depth (the tabs stay
    // usable).
    for (QWidget *page : {TabSheet1, TabSheet2, ComputerTabSheet}) {
        page->setEnabled(enabled);
        for (QWidget *w : page->findChildren<QWidget *>())
            w->setEnabled(enabled);
    }
}

void TfrmDevFinder::selectedCameraLeft()
{
    // Nothing else becomes selected (the list sees to that); the pages keep
    // what they show, edits included, greyed, and say why. One of several
    // selected rows leaving only narrows the selection: no details showed.
    const PTDevInfo record = selectedRecord();
    if (!record)
        return;
    m_goneCamera = {record->nDevType, record->szMac};
    m_cameraGone = true;
    m_detailsShown = false;
    enableDetails(false);
    btnFill->setEnabled(false);
    showDetailsTitle();
}

void TfrmDevFinder::showDetailsTitle()
{
    GroupBox1->setTitle(m_cameraGone ? cameraGoneTextsFor(m_textCode).banner : m_detailsCaption);
}

void TfrmDevFinder::showRecord(const TDevInfo &info)
{
    const qint32 family = info.nDevType;
    const bool dask = family == FamilyDask;
    const bool daskom = family == FamilyDaskom;
    const bool vornap = family == FamilyVornap;

    SetUiDBtn->setEnabled(false);
    if (vornap) {
        // Other parameters and both versions; the answers come later as
        // deviceRecordChanged.
        if (auto *searcher = qobject_cast<TMYSearchVornap *>(m_session->searcher(FamilyVornap)))
            searcher->requestDetails(info);
    }
    lbl1->setVisible(vornap);
    edtwebversion->setVisible(vornap);
    edtname->setEnabled(!vornap);

    // A Dask camera's name cannot be changed through its set command.
    edtname->setReadOnly(dask);
    QPalette namePalette = edtname->palette();
    namePalette.setColor(QPalette::Base, dask ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    edtname->setPalette(namePalette);

    edtname->setText(info.szName);
    httpport->setValue(info.Port);

    if (info.IpAss == 0)
        cbbnettype->setCurrentIndex(2);
    else if (info.IpAss == 1)
        cbbnettype->setCurrentIndex(1);
    if (!daskom && shownFlag(cbbnettype))
        cbbnettypeChange();

    if (daskom) {
        rbauto->hide();
        rbfix->hide();
        Label4->hide();
        cbbnettype->hide();
    } else {
        rbauto->show();
        rbfix->show();
    }

    edtip->setText(info.szIP);
    edtnetmask->setText(info.szSubMask);
    edtgateway->setText(info.szGateway);
    lblMac->setText(QString(info.szMac).replace(u' ', u'0'));
    edDDnsPwd->setText(info.szDDnsPwd);
    edVersion->setText(info.szVersion);
    UIDEdit->setText(info.DeviceID);
    edwifi->setText(info.szWifiMac);

    if (shownFlag(rbfix))
        rbfixClick();
    edtmaindnsserver->setText(info.szDnsServer);
    edtseconddnsserver->setText(info.szDnsServer2);

    edtnetin->setText(innerAccessAddress(info));
    edtnetin->setCursorPosition(0);
    const bool outer = composeOuterAddress(info);

    if (dask) {
        rbfix->hide();
        rbauto->hide();
    }
    cbbnettype->setVisible(!dask && !daskom);
    Label4->setVisible(!dask && !daskom);
    Label13->setEnabled(!dask);
    edtseconddnsserver->setEnabled(!dask);
    btnopenout->setEnabled(outer);
    btncheckout->setEnabled(outer);
    Label6->setEnabled(edtnetmask->isEnabledTo(this));

    if (vornap && !info.szPPPoeUser.isEmpty()) {
        // The camera's DHCP flag, carried as one character.
        const char16_t flag = info.szPPPoeUser.front().unicode();
        if (flag == 1) {
            rbauto->setChecked(true);
            rbfix->setEnabled(false);
        } else if (flag == 0) {
            rbfix->setEnabled(true);
            rbfix->setChecked(true);
            rbauto->setEnabled(false);
        }
    }
    if (family == FamilyVornir) {
        if (info.nCHCount != 1) {
            rbfix->setEnabled(true);
            rbfix->setChecked(true);
        } else {
            rbauto->setEnabled(true);
            rbauto->setChecked(true);
        }
        SetUiDBtn->setEnabled(true);
        UIDEdit->setEnabled(true);
    }
    showOnvifRow(info);
}

void TfrmDevFinder::clearDetails()
{
    for (QLineEdit *e : {edtname, edtnetin, edtnetout, lblMac, edDDnsPwd, edVersion})
        e->clear();
    for (QLineEdit *e : {edtip, edtnetmask, edtgateway, edtmaindnsserver, edtseconddnsserver})
        e->setText(QStringLiteral("0.0.0.0"));
    showOnvifRow({});
}

bool TfrmDevFinder::composeOuterAddress(const TDevInfo &info)
{
    const QString outer = outerAccessAddressOf(info, settings::DdnsDomainSuffix.get());
    edtnetout->setText(outer);
    edtnetout->setCursorPosition(0);
    return !outer.isEmpty();
}

void TfrmDevFinder::cbbnettypeChange()
{
    const int entry = cbbnettype->currentIndex();
    if (entry < 0)
        return;
    const bool fixedIp = entry == 2;
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(edtip), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(edtnetmask), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(edtgateway)})
        w->show();
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(edtip), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(edtnetmask), static_cast<QWidget *>(edtgateway)})
        w->setEnabled(fixedIp);

    if (entry == 1) {
        rbauto->setEnabled(true);
        rbauto->setChecked(true);
        rbfix->setEnabled(false);
    } else if (entry == 2) {
        rbauto->setEnabled(false);
        rbfix->setChecked(true);
        rbfix->setEnabled(true);
    }
    if (shownFlag(rbfix))
        rbfixClick();
}

void TfrmDevFinder::rbfixClick()
{
    const bool custom = rbfix->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label11), static_cast<QWidget *>(Label13),
                       static_cast<QWidget *>(edtmaindnsserver), static_cast<QWidget *>(edtseconddnsserver)})
        w->setEnabled(custom);
}

void TfrmDevFinder::deviceRecordChanged(PTDevInfo record)
{
    // Only the selected camera's answers belong on its pages: a late answer
    // about a row selected before must not show under another camera.
    if (!record || record != selectedRecord())
        return;
    edVersion->setText(record->szVersion);
    edDDnsPwd->setText(record->szDDnsPwd);
    edtwebversion->setText(record->szPwd); // the web interface version
    if (!record->szDDnsServer.isEmpty() && !record->szDDnsUser.isEmpty()) {
        composeOuterAddress(*record);
        btnopenout->setEnabled(true);
        btncheckout->setEnabled(true);
    }
}
