// Message boxes and login prompts go through this one interface, so that
// tests can answer them without a person.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

// Which of the two login prompts to show.
enum class LoginPromptKind {
    AuthInput, // TfrmAuthInput: the set commands and most camera actions
    Authority, // Tfrmauthority: the Wi-Fi action
};

struct LoginAnswer {
    QString user;
    QString password;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message box; returns the button pressed.
    virtual QMessageBox::StandardButton showMsg(QWidget *owner, const QString &text, const QString &caption,
                                                QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok) = 0;

    // A question answered Yes or No, with defaultButton taken by Enter;
    // returns the button pressed.
    virtual QMessageBox::StandardButton askYesNo(QWidget *owner, const QString &text, const QString &caption,
                                                 QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton)
    {
        Q_UNUSED(defaultButton);
        return showMsg(owner, text, caption, icon, QMessageBox::Yes | QMessageBox::No);
    }

    // A login prompt pre-filled with user and password; nothing when the
    // user cancelled. The texts come back as typed (callers trim).
    virtual std::optional<LoginAnswer> askLogin(QWidget *owner, LoginPromptKind kind, const QString &user,
                                                const QString &password) = 0;

    // The dialogs in use: the real ones unless a test installed others.
    static UserDialogs &current();
    static void setCurrent(UserDialogs *dialogs); // nullptr restores the real ones
};

// Turns the "#10#13" and "$n" sequences of translated texts into line breaks.
QString withLineBreaks(QString text);
