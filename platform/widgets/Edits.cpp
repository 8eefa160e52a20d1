/*
 * Adds length and line caps, key and click handlers, colours and an attached label to Qt's text
 * editors. A key in the single-line field passes OnKeyDown, then OnKeyPress, then Qt's own
 * editing, and either handler can stop it by setting the key to 0. The length cap is a validator,
 * so typing and pasting meet the same test, while SetText raises a flag that lets its text
 * through. The labelled field repeats its own moves, visibility and enabled state on the label.
 * The memo checks its line count after each change of its document.
 */
#include "platform/widgets/Edits.h"
#include "platform/widgets/Labels.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QValidator>

// Refuses a user edit that makes the text longer than the cap and longer than it was;
// the text set by code passes whole.
class TEdit::LengthCap : public QValidator {
public:
    explicit LengthCap(TEdit* edit) : QValidator(edit), m_edit(edit)
    {
        // textChanged comes after validation, so during validate m_length is still the length
        // before the edit.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_length = t.size(); });
    }
    State validate(QString& input, int&) const override
    {
        // A cap of 0 means no limit. With a cap of 10 and 15 characters set by code, deleting one
        // (14) passes because the text shrinks, while typing one (16) is refused.
        const int cap = m_edit->m_maxLength;
        if (m_edit->m_settingText || cap == 0 || input.size() <= cap || input.size() <= m_length)
            return Acceptable;
        return Invalid;
    }

private:
    TEdit* m_edit;
    int m_length = 0;
};

TEdit::TEdit(QWidget* parent, const QString& name) : QLineEdit(parent), TControl(this)
{
    setObjectName(name);
    applyPalette();
    setValidator(new LengthCap(this));
}

void TEdit::SetText(const QString& t)
{
    // The validator runs inside setText, so the flag must be up before the call and down right
    // after it, or user edits would escape the cap.
    m_settingText = true;
    setText(t);
    m_settingText = false;
}

void TEdit::SetColor(TColor c)
{
    m_color = c;
    applyPalette();
}

void TEdit::SetFontColor(TColor c)
{
    m_fontColor = c;
    applyPalette();
}

void TEdit::applyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(m_color));
    pal.setColor(QPalette::Text, ToQColor(m_fontColor));
    setPalette(pal);
}

void TEdit::Click() { Fire(OnClick, this); }

namespace {

// The class library's virtual key for a Qt key; 0 for a key it has no number for here.
unsigned short VirtualKeyOf(const QKeyEvent* e)
{
    const int k = e->key();
    // Qt numbers digits and capital letters by their ASCII codes, which are the virtual key
    // numbers as well; Key_A is 65 with or without Shift.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return (unsigned short)k;
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

}   // namespace

void TEdit::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown) {
        const unsigned short pressed = VirtualKeyOf(e);
        unsigned short key = pressed;
        OnKeyDown(this, key, ShiftStateOf(e));
        // A key outside the table reaches the handler as 0 already, so only a change from non-zero
        // to 0 counts as swallowed; otherwise such keys would never reach the field.
        if (key == 0 && pressed != 0) {
            e->accept();
            return;
        }
    }
    if (!OnKeyPress)
        return QLineEdit::keyPressEvent(e);
    char key = 0;
    switch (e->key()) {
    case Qt::Key_Backspace: key = 8; break;
    case Qt::Key_Return: case Qt::Key_Enter: key = 13; break;
    case Qt::Key_Escape: key = 27; break;
    default: {
        const QString t = e->text();
        // The handler takes a single char, so only one-character text from 0x20 to 0xFF is offered
        // to it. A euro sign (U+20AC) goes straight to Qt.
        if (t.size() == 1 && t[0].unicode() < 0x100 && t[0].unicode() >= 0x20)
            key = char(t[0].unicode());
        else
            return QLineEdit::keyPressEvent(e);   // navigation and other keys are no key press
    }
    }
    const char typed = key;
    OnKeyPress(this, key);
    if (key == 0) {
        e->accept();
        return;
    }
    // An unchanged key goes on as the original event, which keeps its modifiers and Qt's own
    // handling. A replacement is carried out by hand, and insert() does not look at read-only
    // itself, hence the test there.
    if (key == typed)
        return QLineEdit::keyPressEvent(e);
    // The handler replaced the character.
    if (key == 8)
        backspace();
    else if (key >= 0x20 && !isReadOnly())
        insert(QString(QChar(uchar(key))));
    e->accept();
}

void TEdit::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    QLineEdit::mousePressEvent(e);
}

void TEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // Worked out before the flag is cleared; Click waits until Qt has finished with the release.
    const bool click = e->button() == Qt::LeftButton && m_pressed && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    QLineEdit::mouseReleaseEvent(e);
    if (click)
        Click();
}

// The label is a sibling of the field, not a child, because it lies above the field's rectangle,
// where a child would be clipped.
TLabeledEdit::TLabeledEdit(QWidget* parent, const QString& name)
    : TEdit(parent, name), m_label(new TLabel(parent))
{
    placeLabel();
}

// As a sibling the label would outlive a field that is deleted alone.
TLabeledEdit::~TLabeledEdit() { delete m_label.data(); }

void TLabeledEdit::setVisible(bool visible)
{
    TEdit::setVisible(visible);
    if (m_label)
        m_label->setVisible(visible);
}

void TLabeledEdit::moveEvent(QMoveEvent*) { placeLabel(); }
void TLabeledEdit::resizeEvent(QResizeEvent* e)
{
    TEdit::resizeEvent(e);
    placeLabel();
}

void TLabeledEdit::changeEvent(QEvent* e)
{
    TEdit::changeEvent(e);
    if (!m_label)
        return;
    if (e->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
    else if (e->type() == QEvent::ParentChange) {
        // setParent hides the widget it moves, so the label is placed again and then given back
        // the field's own Visible state.
        m_label->setParent(parentWidget());
        placeLabel();
        m_label->setVisible(Visible());
    }
}

void TLabeledEdit::placeLabel()
{
    if (!m_label)
        return;
    constexpr int spacing = 3;
    // The size must be settled first, as the height sets the position: a field at y 50 with a
    // label 13 high puts the label at 50 - 13 - 3 = 34.
    m_label->adjustSize();
    m_label->move(x(), y() - m_label->height() - spacing);
}

TMemo::TMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent), TControl(this)
{
    setObjectName(name);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { enforceCap(); });
}

void TMemo::Add(const QString& line)
{
    QString t = line;
    // Pairs go before single carriage returns, or each pair would turn into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    appendPlainText(t);
}

void TMemo::Clear() { clear(); }

// An empty QTextDocument still holds one block, so emptiness is tested before counting.
int TMemo::Count() const { return document()->isEmpty() ? 0 : document()->blockCount(); }

QStringList TMemo::Lines() const
{
    QStringList out;
    if (document()->isEmpty())
        return out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void TMemo::enforceCap()
{
    if (m_enforcing || m_maxLines == 0 || Count() <= m_maxLines)
        return;
    m_enforcing = true;
    clear();
    m_enforcing = false;
}
