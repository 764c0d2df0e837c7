// The language list of the bottom bar: a combo box that sizes itself to its
// longest entry without loading a font for every script among its entries.
//
// The entries name each language in its own script. A plain combo box
// measures every entry when it is first laid out, and measuring "中文简体"
// makes Qt look up and open a second CJK font face (besides the one the
// window's own language may need) before the window can show. Entries
// written wholly in ideographs are instead measured as one em per
// character, which is what every CJK font gives an ideograph: the box gets
// the width a measured box would have, and the face is opened only when
// the list drops down or the language is chosen.
#pragma once

#include <QComboBox>

class LanguageList : public QComboBox {
    Q_OBJECT
public:
    explicit LanguageList(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The width an entry takes in the list's font: measured, or one em per
    // character (rounded up to whole pixels) for an entry of ideographs.
    int entryWidth(const QString &text) const;
    // True when every character of text is an ideograph (Han script).
    static bool isIdeographic(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QSize computeHint() const;

    mutable QSize m_hint;
};
