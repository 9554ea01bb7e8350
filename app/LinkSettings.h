#pragma once
// CLinkSettings: the dialog of the Links command. The caller fills m_color and m_width, shows the
// dialog modally and, when it ends with OK, reads them back. The width must be a whole number from
// 0 to 100: anything else is refused with a message and the dialog stays open. "Color" opens the
// colour picker at the dialog's colour; a colour picked is kept only when the dialog ends with OK.

#include "platform/Color.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace potflow {

class CLinkSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 0;
    static constexpr int kMaxWidth = 100;

    explicit CLinkSettings(QWidget* parent = nullptr);

    // The dialog's fields, in this order.
    COLORREF m_color = RGB(0, 0, 0);
    int m_width = 2;

    QLineEdit* GetWidthEdit() const { return m_widthEdit; }
    QPushButton* GetColorButton() const { return m_colorButton; }
    // The colour the dialog shows now (the one picked, before OK).
    COLORREF GetShownColor() const { return m_shownColor; }

    // Control 1102: the colour picker, starting at the shown colour.
    void OnColor();

    int exec() override;
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Puts the fields into the controls.
    void Fill();
    void ShowSwatch();

    QLineEdit* m_widthEdit = nullptr;
    QPushButton* m_colorButton = nullptr;
    COLORREF m_shownColor = RGB(0, 0, 0);
    bool m_filled = false;
};

} // namespace potflow
