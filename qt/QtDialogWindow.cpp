/*
 * Builds a modeless Qt dialog from a template and lets the dialog's logic read and set its
 * controls by numeric id. The constructor converts template units to pixels, creates the widgets
 * and records them under their ids, where the later text, check, radio and visibility calls find
 * them. User actions go the other way: a click, Enter, Escape or the close box reaches the inner
 * QDialog, whose owner pointer leads to the handler's OnButton or OnClose. The handler may destroy
 * the window during such a call, so the widgets outlive it until the event loop deletes them.
 */
#include "qt/QtDialogWindow.h"

#include "qt/QtSurface.h"
#include "qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace potflow {

namespace {

// A static text shows "&&" as "&" and drops a single "&" (it only marks a mnemonic).
QString StaticText(const std::string& text)
{
    const QString raw = ToQString(text);
    QString shown;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&') {
            if (i + 1 < raw.size() && raw[i + 1] == u'&') {
                shown += u'&';
                // Steps over the second half of the pair, so the next ampersand is judged by
                // itself: "A&&&B" shows as "A&B".
                ++i;
            }
            continue;
        }
        shown += raw[i];
    }
    return shown;
}

// Turns CR LF and lone CR into LF. The pair has to go first: replacing CR alone beforehand would
// make two line breaks out of each CR LF.
QString ToEditLines(const std::string& text)
{
    QString s = ToQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

// Expects bare LF, which is what toPlainText returns; text already holding CR LF would come out as
// CR CR LF. Together with ToEditLines this means a text set with lone LF or CR reads back with CR
// LF.
std::string FromEditLines(const QString& text)
{
    QString s = text;
    s.replace(u'\n', QStringLiteral("\r\n"));
    return ToStdString(s);
}

} // namespace

// The actual Qt window. Its owner pointer becomes null when the CQtDialogWindow is destroyed,
// which can happen while an event of this dialog is still being handled, so each use tests it
// first.
class CQtDialogWindow::CDialog : public QDialog {
public:
    CDialog(CQtDialogWindow* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    CQtDialogWindow* m_owner;

    // Typing goes into the first text field, its text selected so that it can be typed over; a
    // dialog without one leaves the focus where Qt puts it.
    void FocusFirstControl(QWidget* firstTextField)
    {
        if (!firstTextField) {
            if (!focusWidget()) focusNextChild();
            return;
        }
        firstTextField->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(firstTextField)) edit->selectAll();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The Enter key of the numeric pad carries KeypadModifier, so that flag is masked out;
        // with Shift, Ctrl or Alt held the key goes to QDialog instead.
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (m_owner) m_owner->OnEnter();
            return;
        }
        if (plain && event->key() == Qt::Key_Escape) {
            // QDialog would answer Escape by rejecting and hiding itself. Here the handler gets
            // IDCANCEL and decides whether the dialog goes away.
            if (m_owner) m_owner->Forward(IDCANCEL);
            return;
        }
        QDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The close box only hides: the dialog's logic keeps its window for the next time.
        if (m_owner) m_owner->OnClose();
        // The base closeEvent is not called, so no reject() runs. Accepting hides the widget
        // without deleting it, as WA_DeleteOnClose is not set here.
        event->accept();
    }
};

CQtDialogWindow::CQtDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler, QWidget* parent)
    : m_handler(handler), m_dialog(new CDialog(this, parent))
{
    // Not modal: Show returns at once, and the user's choices arrive later through the handler.
    m_dialog->setModal(false);
    m_dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Build(dialogTemplate);
}

CQtDialogWindow::~CQtDialogWindow()
{
    if (!m_dialog) return;
    // The logic may drop its window from inside one of the window's own button clicks: let Qt
    // finish that click before the widgets go.
    m_dialog->m_owner = nullptr;
    // Hiding takes effect now, while deleteLater waits for the event loop. Clicks and keys that
    // still arrive in between find a null owner and do nothing.
    m_dialog->hide();
    m_dialog->deleteLater();
}

QFont CQtDialogWindow::DialogFont(const CDialogTemplate& dialogTemplate)
{
    QFont font(CQtSurface::ResolveFamily(dialogTemplate.fontName));
    font.setStyleHint(QFont::SansSerif);
    // A template size of zero or less falls back to 8 points.
    font.setPointSize(dialogTemplate.fontSize > 0 ? dialogTemplate.fontSize : 8);
    return font;
}

// Converts template units to pixels: a horizontal unit is a quarter of the average letter width, a
// vertical one an eighth of the font height, both rounded to nearest. If the 52 letters measure
// 312 pixels, unitX is (312 / 26 + 1) / 2 = 6, and a width of 50 gives (300 + 2) / 4 = 75. With a
// font height of 13, a height of 14 gives (182 + 4) / 8 = 23. The product is formed in 64 bits so
// that it cannot overflow.
QRect CQtDialogWindow::MapDialogRect(const QFont& font, int x, int y, int cx, int cy)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int unitX = std::max(1, (letters / 26 + 1) / 2);
    const int unitY = std::max(1, fm.height());
    auto mx = [&](int v) { return int((int64_t(v) * unitX + 2) / 4); };
    auto my = [&](int v) { return int((int64_t(v) * unitY + 4) / 8); };
    return QRect(mx(x), my(y), mx(cx), my(cy));
}

void CQtDialogWindow::Build(const CDialogTemplate& t)
{
    CDialog* dialog = m_dialog;
    const QFont font = DialogFont(t);
    // Set before the children exist, so that they inherit it and the size hints read below are
    // measured in the same font as the template units.
    dialog->setFont(font);
    dialog->setWindowTitle(ToQString(t.caption));
    dialog->setFixedSize(MapDialogRect(font, 0, 0, t.cx, t.cy).size());
    const int lineHeight = QFontMetrics(font).height();

    // Points into m_radioGroups, whose push_back may move the elements; it is therefore taken
    // afresh after each push_back.
    RadioGroup* openGroup = nullptr;
    bool previousWasRadio = false;
    for (const CDialogControl& c : t.controls) {
        QRect geometry = MapDialogRect(font, c.x, c.y, c.cx, c.cy);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(StaticText(c.text), dialog);
            // The default format guesses, and would render a text that looks like HTML as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A one-line label keeps its text on one line: the free faces run a little wider than
            // the ones the templates were laid out with, so it may reach past its box a few pixels.
            const bool oneLine = geometry.height() < 2 * lineHeight && c.text.find('\n') == std::string::npos;
            label->setWordWrap(!oneLine);
            if (oneLine) geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
            geometry.setHeight(std::max(geometry.height(), lineHeight));
            // Keeps the text with its ampersands, which the label itself no longer has, for
            // GetText. An id of -1 marks a control that cannot be looked up.
            if (c.id != -1) m_staticTexts[c.id] = c.text;
            widget = label;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(ToQString(c.text), dialog);
            widget = edit;
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(ToEditLines(c.text), dialog);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // Tab moves on to the next control instead of inserting a tab character.
            edit->setTabChangesFocus(true);
            widget = edit;
            break;
        }
        case ControlKind::Button:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(ToQString(c.text), dialog);
            if (c.kind == ControlKind::DefaultButton) {
                button->setDefault(true);
                m_defaultId = c.id;
            }
            const int id = c.id;
            // Captures the dialog and not this, because the dialog lives on until deleteLater
            // takes effect and its owner pointer tells whether the CQtDialogWindow still exists.
            // The id is copied since the template need not outlive Build.
            QObject::connect(button, &QPushButton::clicked, dialog, [dialog, id] {
                if (dialog->m_owner) dialog->m_owner->Forward(id);
            });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(ToQString(c.text), dialog);
            const int id = c.id;
            // clicked fires for the user's clicks but not for setChecked, so SetCheck does not
            // call back into the handler. The radio buttons below depend on the same rule.
            QObject::connect(box, &QCheckBox::clicked, dialog, [dialog, id] {
                if (dialog->m_owner) dialog->m_owner->Forward(id);
            });
            geometry.setWidth(std::max(geometry.width(), box->sizeHint().width()));
            geometry.setHeight(std::max(geometry.height(), box->sizeHint().height()));
            widget = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(ToQString(c.text), dialog);
            // A group runs from a button marked as its start over the radio buttons that follow it.
            if (c.groupStart || !previousWasRadio || !openGroup) {
                m_radioGroups.push_back(RadioGroup{c.id, {}, new QButtonGroup(dialog)});
                openGroup = &m_radioGroups.back();
            }
            openGroup->buttons.push_back(radio);
            // All radio buttons share the dialog as parent, and Qt would treat them as one
            // exclusive set; the QButtonGroup limits that to this group.
            openGroup->group->addButton(radio);
            const int id = c.id;
            QObject::connect(radio, &QRadioButton::clicked, dialog, [dialog, id] {
                if (dialog->m_owner) dialog->m_owner->Forward(id);
            });
            geometry.setWidth(std::max(geometry.width(), radio->sizeHint().width()));
            geometry.setHeight(std::max(geometry.height(), radio->sizeHint().height()));
            widget = radio;
            break;
        }
        case ControlKind::GroupBox: {
            auto* box = new QGroupBox(ToQString(c.text), dialog);
            // A template's group box has its frame line through the middle of its title; Qt puts
            // the title above the frame. Raising the box by half a line keeps the frame where the
            // template wants it, clear of the buttons inside.
            const int half = box->fontMetrics().height() / 2;
            // Only the top edge moves: with a font height of 13 the box starts 6 pixels higher,
            // grows by 6 and keeps its bottom edge.
            geometry.adjust(0, -half, 0, 0);
            widget = box;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(dialog);
            combo->setEditable(true);
            // Pressing Enter in the combo box must not add the typed text to its list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setEditText(ToQString(c.text));
            // The template's height includes the dropped-down list; the closed box is one line.
            geometry.setHeight(combo->sizeHint().height());
            widget = combo;
            break;
        }
        }
        previousWasRadio = c.kind == ControlKind::RadioButton;
        if (!widget) continue;
        const bool textField =
            c.kind == ControlKind::Edit || c.kind == ControlKind::MultiLineEdit || c.kind == ControlKind::ComboBox;
        if (textField && !m_firstTextField) m_firstTextField = widget;
        // A zero width or height in the template means the widget's natural size in that
        // direction.
        if (c.cx == 0 || c.cy == 0) {
            const QSize hint = widget->sizeHint();
            if (c.cx == 0) geometry.setWidth(hint.width());
            if (c.cy == 0) geometry.setHeight(hint.height());
        }
        widget->setGeometry(geometry);
        // The group box is a sibling of the controls it frames. At the bottom of the stack it
        // cannot cover those created before it or take their mouse clicks.
        if (c.kind == ControlKind::GroupBox) widget->lower();
        if (c.id != -1) {
            // If two controls share an id, the later one in the template is the one found.
            m_controls[c.id] = widget;
            m_kinds[c.id] = c.kind;
        }
    }
    // Radio groups cannot be rebuilt, so the pointers into the vector stay valid from here on.
}

void CQtDialogWindow::Forward(int id)
{
    if (id == -1) return;
    // The handler may delete this object during the call, so no member may be used after it.
    m_handler.OnButton(id);
}

void CQtDialogWindow::OnEnter()
{
    // Enter on a focused push button presses that button; elsewhere it is the default button.
    if (m_dialog) {
        if (auto* button = qobject_cast<QPushButton*>(m_dialog->focusWidget()); button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    // With no default button id recorded as other than -1, Enter counts as IDOK.
    Forward(m_defaultId == -1 ? IDOK : m_defaultId);
}

// The close box has its own handler call, whereas Escape arrives as an ordinary IDCANCEL button.
void CQtDialogWindow::OnClose() { m_handler.OnClose(); }

// A group is known only by the id of its first button; the id of a later member yields null.
const CQtDialogWindow::RadioGroup* CQtDialogWindow::FindGroup(int firstId) const
{
    for (const auto& group : m_radioGroups)
        if (group.firstId == firstId) return &group;
    return nullptr;
}

QDialog* CQtDialogWindow::Dialog() const { return m_dialog; }

QWidget* CQtDialogWindow::Control(int id) const
{
    // The dialog owns the widgets, so once it is gone the pointers in the map must not be handed
    // out.
    if (!m_dialog) return nullptr;
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CQtDialogWindow::Show(bool show)
{
    if (!m_dialog) return;
    if (show) {
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
        // Comes last, once the window is shown and active. Calling Show(true) on a visible dialog
        // also brings it forward and selects the first field's text again.
        m_dialog->FocusFirstControl(m_firstTextField);
    } else {
        m_dialog->hide();
    }
}

bool CQtDialogWindow::IsVisible() const { return m_dialog && m_dialog->isVisible(); }

void CQtDialogWindow::SetFocus()
{
    if (!m_dialog) return;
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->FocusFirstControl(m_firstTextField);
}

void CQtDialogWindow::SetCaption(const std::string& caption)
{
    if (m_dialog) m_dialog->setWindowTitle(ToQString(caption));
}

std::string CQtDialogWindow::GetCaption() const
{
    return m_dialog ? ToStdString(m_dialog->windowTitle()) : std::string();
}

// An unknown id gives an empty string, just like an empty control.
std::string CQtDialogWindow::GetText(int id) const
{
    QWidget* widget = Control(id);
    if (!widget) return {};
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToStdString(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return FromEditLines(edit->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return ToStdString(combo->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToStdString(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return ToStdString(box->title());
    if (qobject_cast<QLabel*>(widget)) {
        // The label shows "Name:" for "&Name:"; the stored copy returns the text as it was set.
        auto it = m_staticTexts.find(id);
        return it == m_staticTexts.end() ? std::string() : it->second;
    }
    return {};
}

void CQtDialogWindow::SetText(int id, const std::string& text)
{
    QWidget* widget = Control(id);
    if (!widget) return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(ToQString(text));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(ToEditLines(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(ToQString(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQString(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        m_staticTexts[id] = text;
        // No layout is at work, so the label keeps the size and wrapping that Build chose for the
        // earlier text.
        label->setText(StaticText(text));
    }
}

bool CQtDialogWindow::GetCheck(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    // Push buttons are not checkable and read as false, as does an unknown id.
    return button && button->isCheckable() && button->isChecked();
}

void CQtDialogWindow::SetCheck(int id, bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button || !button->isCheckable()) return;
    if (!checked && button->group() && button->group()->exclusive()) {
        // An exclusive group refuses to uncheck its checked button directly.
        QButtonGroup* group = button->group();
        group->setExclusive(false);
        button->setChecked(false);
        // Turning exclusivity back on does not check a button by itself, so the group stays empty
        // until the next choice.
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

// Returns the position within the group, not a control id: with buttons 10, 11 and 12 and the last
// one checked, GetRadio(10) is 2. The result is -1 if none is checked or the group is unknown.
int CQtDialogWindow::GetRadio(int firstId) const
{
    const RadioGroup* group = m_dialog ? FindGroup(firstId) : nullptr;
    if (!group) return -1;
    for (std::size_t i = 0; i < group->buttons.size(); ++i)
        if (group->buttons[i]->isChecked()) return int(i);
    return -1;
}

void CQtDialogWindow::SetRadio(int firstId, int index)
{
    const RadioGroup* group = m_dialog ? FindGroup(firstId) : nullptr;
    if (!group) return;
    // The -1 that GetRadio reports for an empty group falls through to the clearing below, so a
    // value read can be written back unchanged.
    if (index >= 0 && std::size_t(index) < group->buttons.size()) {
        group->buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // Any other index leaves no button of the group checked.
    group->group->setExclusive(false);
    for (QRadioButton* button : group->buttons) button->setChecked(false);
    group->group->setExclusive(true);
}

void CQtDialogWindow::ShowControl(int id, bool show)
{
    if (QWidget* widget = Control(id)) widget->setVisible(show);
}

bool CQtDialogWindow::IsControlShown(int id) const
{
    QWidget* widget = Control(id);
    // isHidden reflects the control's own state; isVisible would also be false whenever the whole
    // dialog is hidden.
    return widget && !widget->isHidden();
}

void CQtDialogWindow::EnableControl(int id, bool enable)
{
    if (QWidget* widget = Control(id)) widget->setEnabled(enable);
}

} // namespace potflow
