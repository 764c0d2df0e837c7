// The camera login prompt: collects a user name and a password (at most 13
// characters each) and checks nothing. Its texts follow the current
// language each time it is shown.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAuthInput final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 13;

    explicit TfrmAuthInput(QWidget *owner = nullptr);

    void setUser(const QString &user);
    void setPassword(const QString &password);
    // The texts as typed; callers trim them where they need to.
    QString user() const;
    QString password() const;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLanguage();

    QLabel *Label1;
    QLineEdit *edUser;
    QLabel *Label2;
    QLineEdit *edPwd;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
