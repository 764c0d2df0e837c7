// One translated text of a window: the control, column or message field it
// belongs to, and the text in UTF-8.
#pragma once

struct TextRow {
    const char *target;
    const char *text;
};
