// The real message boxes and prompts. The login prompts are shown by the
// dialogs in ui/dialogs once they exist; until then a plain box asks.
#include "ui/common/UserDialogs.h"

#include <QInputDialog>

namespace {

class RealUserDialogs final : public UserDialogs {
public:
    QMessageBox::StandardButton showMsg(QWidget *owner, const QString &text, const QString &caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) override
    {
        QMessageBox box(icon, caption, text, buttons, owner);
        return QMessageBox::StandardButton(box.exec());
    }

    std::optional<LoginAnswer> askLogin(QWidget *owner, LoginPromptKind, const QString &user,
                                        const QString &password) override
    {
        bool ok = false;
        const QString pwd = QInputDialog::getText(owner, QStringLiteral("Validate Authentication"),
                                                  QStringLiteral("Password:"), QLineEdit::Password, password, &ok);
        if (!ok)
            return std::nullopt;
        return LoginAnswer{user, pwd};
    }
};

} // namespace

UserDialogs &realUserDialogs()
{
    static RealUserDialogs dialogs;
    return dialogs;
}
