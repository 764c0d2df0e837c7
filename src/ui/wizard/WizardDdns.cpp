// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's DDNS step: the account check at the DDNS service and the
// dialog that changes the account. Both go through the DDNS client and
// never wait for it: the answer comes back through a callback.
#include "ui/wizard/SetupWizard.h"

#include "i18n/Language.h"
#include "ui/common/CameraWait.h"
#include "ui/wizard/TfrmDNSSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#if __has_include("ddns/DdnsClient.h")
#include "ddns/DdnsClient.h"
#include "ddns/DdnsReasons.h"
#define CAMSCOUT_HAVE_DDNS 1
#endif

void SetupWizard::btn1Click()
{
    // The check starts once the click has been handled; a second click
    // before then or while it runs starts nothing more.
    if (!m_ddnsRunning)
        tmr2->start();
}

void SetupWizard::tmr2Timer()
{
    if (m_ddnsRunning)
        return;
    m_ddnsRunning = true;
    // The memo says what is being asked while the answer is awaited.
    mmo1->setPlainText(m_messages.strcheckdns1);
    btn1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<SetupWizard> self(this);
    QObject *context = m_ddnsWait->start([self](CameraWait::End how) {
        if (!self)
            return;
        const MainWindowMessages &m = self->m_messages;
        self->mmo1->setPlainText(m.strcheckdns1 + m.strsb);
        self->mmo1->appendPlainText(m.strcheckdns3 + u':'
                                    + CameraWait::endText(how, self->m_ddnsWait->limitMs(), self->m_language));
        self->btn1->setEnabled(true);
        self->m_ddnsRunning = false;
        QApplication::restoreOverrideCursor();
    });
    CheckDDNS(edtserver->text().trimmed(), edtmachineno->text().trimmed(), olddata.szDDnsPwd, context,
              [self](bool ok) {
                  if (!self)
                      return;
                  self->m_ddnsWait->finish();
                  const MainWindowMessages &m = self->m_messages;
                  QPlainTextEdit *memo = self->mmo1;
                  memo->clear();
                  if (ok) {
                      memo->appendPlainText(m.strcheckdns1 + m.strcg);
                      memo->appendPlainText(m.strcheckdns2);
                  } else {
                      memo->appendPlainText(m.strcheckdns1 + m.strsb);
                      memo->appendPlainText(m.strcheckdns3 + u':' + self->strsbreason);
                  }
                  self->btn1->setEnabled(true);
                  self->m_ddnsRunning = false;
                  QApplication::restoreOverrideCursor();
              });
}

#ifdef CAMSCOUT_HAVE_DDNS

QNetworkAccessManager *SetupWizard::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

DdnsClient *SetupWizard::ddnsClient()
{
    if (!m_ddns)
        m_ddns = new DdnsClient(network(), this);
    return m_ddns;
}

void SetupWizard::CheckDDNS(const QString &server, const QString &machineNo, const QString &password,
                            QObject *context, std::function<void(bool)> done)
{
    QPointer<SetupWizard> self(this);
    // A client of its own under context: deleting the context ends the
    // check's exchange.
    auto *client = new DdnsClient(network(), context);
    client->checkDdns(server, machineNo, password, [self, done](const DdnsCheckResult &r) {
        if (!self)
            return;
        if (!r.ok) {
            // A refusal names its reason; no answer at all says so too,
            // rather than repeating the reason of an earlier check.
            self->strsbreason = r.reason ? ddnsReasonText(*r.reason, lang::currentCode())
                                         : wizardNavTextsFor(lang::currentCode()).ddnsUnreachable;
        }
        done(r.ok);
    });
}

void SetupWizard::btnmodifyClick()
{
    QPointer<DdnsClient> client(ddnsClient());
    auto registrar = [client](const QString &server, const QString &machineNo, const QString &password,
                              TfrmDNSSet::Done done) {
        if (!client) {
            done(TfrmDNSSet::Outcome::Unreachable);
            return;
        }
        client->registerAccount(server, machineNo, password, EmptyPassword::AsEmpty,
                                [done](const DdnsRegistrationResult &r) {
                                    if (!r.answered)
                                        done(TfrmDNSSet::Outcome::Unreachable);
                                    else
                                        done(r.reading.exactUpdateOk ? TfrmDNSSet::Outcome::Accepted
                                                                     : TfrmDNSSet::Outcome::Refused);
                                });
    };
    auto *dialog = new TfrmDNSSet(registrar, m_frame);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetValue(olddata, edtserver->text(), edtmachineno->text());
    dialog->open();
}

#else

void SetupWizard::CheckDDNS(const QString &, const QString &, const QString &, QObject *,
                            std::function<void(bool)> done)
{
    strsbreason = wizardNavTextsFor(lang::currentCode()).ddnsUnreachable;
    done(false);
}

void SetupWizard::btnmodifyClick()
{
}

#endif
