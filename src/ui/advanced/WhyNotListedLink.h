// The "Why is my camera not listed?" link under the device list. It shows
// once the list has stayed empty for a few search cycles and hides as soon
// as a camera answers; a click opens the doctor's report.
#pragma once

#include <QLabel>
#include <QPointer>

class DiscoverySession;
class DoctorDialog;

class WhyNotListedLink final : public QLabel {
    Q_OBJECT
public:
    // Cycles without any row before the link shows.
    static constexpr int kEmptyCycles = 2;

    WhyNotListedLink(DiscoverySession *session, QWidget *parent);

    // Texts of a language ("ENU", "KOREA", ...).
    void retranslate(const QString &code);
    // The report window, while it is open.
    DoctorDialog *dialog() const { return m_dialog; }
    void openReport();

private:
    void cycleDone();

    DiscoverySession *m_session;
    int m_emptyCycles = 0;
    QString m_language;
    QPointer<DoctorDialog> m_dialog;
};
