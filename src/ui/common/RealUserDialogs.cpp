// The real message boxes and login prompts, shown modally over their owner.
#include "ui/common/UserDialogs.h"
#include "ui/dialogs/TfrmAuthInput.h"
#include "ui/dialogs/Tfrmauthority.h"

namespace {

// Works for any prompt with an owner constructor, setUser, setPassword, exec, user and password.
// Any result other than Accepted counts as a cancel, and the texts come back untrimmed.
template <class Prompt>
std::optional<LoginAnswer> askWith(QWidget *owner, const QString &user, const QString &password)
{
    Prompt prompt(owner);
    prompt.setUser(user);
    prompt.setPassword(password);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return LoginAnswer{prompt.user(), prompt.password()};
}

// Each box is built on the stack and run with exec, so a call blocks in a nested event loop until
// the user answers, and the box is gone when the call returns.
class RealUserDialogs final : public UserDialogs {
public:
    QMessageBox::StandardButton showMsg(QWidget *owner, const QString &text, const QString &caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) override
    {
        QMessageBox box(icon, caption, text, buttons, owner);
        // exec gives the pressed standard button as an int, which is turned back into the enum.
        return QMessageBox::StandardButton(box.exec());
    }

    QMessageBox::StandardButton askYesNo(QWidget *owner, const QString &text, const QString &caption,
                                         QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        // Unlike the interface's default, which ignores defaultButton, this box makes it the
        // button Enter presses.
        box.setDefaultButton(defaultButton);
        return QMessageBox::StandardButton(box.exec());
    }

    std::optional<LoginAnswer> askLogin(QWidget *owner, LoginPromptKind kind, const QString &user,
                                        const QString &password) override
    {
        switch (kind) {
        case LoginPromptKind::AuthInput:
            return askWith<TfrmAuthInput>(owner, user, password);
        case LoginPromptKind::Authority:
            return askWith<Tfrmauthority>(owner, user, password);
        }
        // Reached only when kind holds a value outside the two enumerators; it is answered like a
        // cancel.
        return std::nullopt;
    }
};

} // namespace

UserDialogs &realUserDialogs()
{
    // A function-local static is built on first use and is then shared by every caller for the
    // rest of the program.
    static RealUserDialogs dialogs;
    return dialogs;
}
