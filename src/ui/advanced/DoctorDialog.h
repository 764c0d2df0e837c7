// "Why is my camera not listed?": a window that runs the same checks as
// camscout-cli doctor (ports, interfaces, firewall, unread replies) on the
// window's own discovery session and shows the report. The checks run in
// the background; the dialog never waits for them.
#pragma once

#include <QDialog>

class DiscoverySession;
class QPlainTextEdit;
class QPushButton;
struct DoctorReport;

class DoctorDialog final : public QDialog {
    Q_OBJECT
public:
    // language: the code of the window's texts ("ENU", "KOREA", ...).
    DoctorDialog(const DiscoverySession *session, const QString &language, QWidget *parent);

    QPlainTextEdit *report() const { return mmoDoctor; }

signals:
    void reportShown();

private:
    void showReport(const DoctorReport &report);

    QPlainTextEdit *mmoDoctor;
    QPushButton *btnDoctorClose;
};
