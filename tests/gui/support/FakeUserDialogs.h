// Answers message boxes and login prompts in widget tests and records what
// was asked.
#pragma once

#include "ui/common/UserDialogs.h"

#include <QList>
#include <QStringList>
#include <deque>

class FakeUserDialogs final : public UserDialogs {
public:
    struct Shown {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
    };
    struct Asked {
        LoginPromptKind kind;
        QString user;
        QString password;
    };

    // Registers itself through UserDialogs::setCurrent and clears that on destruction, so the fake
    // answers only while it lives.
    FakeUserDialogs() { UserDialogs::setCurrent(this); }
    ~FakeUserDialogs() override { UserDialogs::setCurrent(nullptr); }

    QMessageBox::StandardButton showMsg(QWidget *, const QString &text, const QString &caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) override
    {
        messages.append({text, caption, icon});
        // A question offering Yes gets answerYes; every other box gets Ok.
        if (buttons & QMessageBox::Yes)
            return answerYes ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Ok;
    }

    QMessageBox::StandardButton askYesNo(QWidget *owner, const QString &text, const QString &caption,
                                         QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) override
    {
        // Records the default and then goes through showMsg, so each Yes/No question also lands in
        // messages.
        defaults.append(defaultButton);
        return showMsg(owner, text, caption, icon, QMessageBox::Yes | QMessageBox::No);
    }

    std::optional<LoginAnswer> askLogin(QWidget *, LoginPromptKind kind, const QString &user,
                                        const QString &password) override
    {
        prompts.append({kind, user, password});
        // Queued answers are used in order, one per prompt; once logins is empty, every prompt
        // reads as cancelled.
        if (logins.empty())
            return std::nullopt; // cancelled
        LoginAnswer a = logins.front();
        logins.pop_front();
        return a;
    }

    QList<Shown> messages;
    QList<Asked> prompts;
    QList<QMessageBox::StandardButton> defaults; // the default button of each Yes/No question
    std::deque<LoginAnswer> logins; // answers to the next prompts; empty: cancel
    bool answerYes = true;
};
