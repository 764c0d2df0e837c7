// The login prompt of the Wi-Fi action: a user name and a password of any
// length. Enter in the edits moves on to the next control instead of
// closing; its texts follow the language current when it is created.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmauthority final : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmauthority(QWidget *owner = nullptr);

    void setUser(const QString &user);
    void setPassword(const QString &password);
    QString user() const;
    QString password() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ApplyLan(const QString &code);

    QLabel *lbl1;
    QLineEdit *edtuser;
    QLabel *lbl2;
    QLineEdit *edtpwd;
    QPushButton *btnok;
    QPushButton *btncancel;
};
