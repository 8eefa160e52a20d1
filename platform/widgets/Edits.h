#pragma once
// Text controls: the class library's edit, labelled edit and memo.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Labels.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

// One-line edit. MaxLength limits what the user types or pastes, not what SetText
// sets (0: no limit). OnKeyDown sees every key pressed first, typed or not (Delete, Ctrl+X,
// Ctrl+V), and may drop it; OnKeyPress then sees each typed character (Backspace 8, Enter 13)
// and may drop it.
class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const { return text(); }
    void SetText(const QString& t);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int n) { m_maxLength = n > 0 ? n : 0; }
    void Click();   // raises OnClick, as a user click

    TNotifyEvent OnClick;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    class LengthCap;
    void applyPalette();
    TColor m_color = clWindow;
    TColor m_fontColor = clWindowText;
    int m_maxLength = 0;
    bool m_settingText = false;
    bool m_pressed = false;
};

// Edit with a caption label above it, on the same parent; the label follows the
// edit's place, visibility and enabled state.
class TLabeledEdit : public TEdit {
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent = nullptr, const QString& name = QString());
    ~TLabeledEdit() override;
    TLabel* EditLabel() const { return m_label; }
    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void placeLabel();
    QPointer<TLabel> m_label;
};

// Memo of lines. With a line cap above 0, any change that leaves it with more lines
// than the cap empties it.
class TMemo : public QPlainTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr, const QString& name = QString());
    int MaxLines() const { return m_maxLines; }
    void SetMaxLines(int cap) { m_maxLines = cap > 0 ? cap : 0; enforceCap(); }
    // Adds one line (a text with line breaks adds several).
    void Add(const QString& line);
    void Clear();
    int Count() const;
    QStringList Lines() const;
    QString Text() const { return toPlainText(); }
    void SetText(const QString& t) { setPlainText(t); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

private:
    void enforceCap();
    int m_maxLines = 0;
    bool m_enforcing = false;
};
