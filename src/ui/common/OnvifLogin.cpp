// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/OnvifLogin.h"

#include "ui/common/UserDialogs.h"

std::optional<Credentials> askOnvifLogin(QWidget *parent)
{
    // Prompts through the current UserDialogs with user admin preset and an empty password; a
    // cancelled prompt yields no credentials.
    const std::optional<LoginAnswer> answer =
        UserDialogs::current().askLogin(parent, LoginPromptKind::AuthInput, QStringLiteral("admin"), QString());
    if (!answer)
        return std::nullopt;
    return Credentials{answer->user, answer->password};
}
