// Texts of the two login prompts by language. A code without a row leaves a
// prompt with its design texts.
#pragma once

#include <QString>
#include <optional>

struct LoginPromptTexts {
    QString caption;
    QString userLabel;
    QString passwordLabel;
    QString ok;
    QString cancel;

    bool operator==(const LoginPromptTexts &) const = default;
};

// TfrmAuthInput: a row for every language of the list, and for PLK and RUS.
// Its design texts are the Chinese caption with the Polish labels and
// buttons.
std::optional<LoginPromptTexts> authInputTextsFor(const QString &code);
LoginPromptTexts authInputDesignTexts();

// Tfrmauthority: a row for every language of the list, and for PLK and
// RUS; its design texts are the English row.
std::optional<LoginPromptTexts> authorityTextsFor(const QString &code);
LoginPromptTexts authorityDesignTexts();
