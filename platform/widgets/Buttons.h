#pragma once
// Buttons of the window: CnPack's colour button (colour is the on/off state), the
// plain push button and the radio button.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// Colour button: Color reads back exactly what was set; Caption may hold line feeds.
// A left press and release inside raises OnMouseDown, OnClick, OnMouseUp in that order.
class TCnButton : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TCnButton(QWidget* parent = nullptr, const QString& name = QString());
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);
    // The click of the user (also the class library's public Click): raises OnClick.
    void Click();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown, OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TColor m_color = clBtnFace;
    TColor m_fontColor = clBtnText;
    QString m_caption;
    bool m_pressed = false;
};

// Push button. Without MultiLine a caption's line feeds show as blanks.
class TButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool on);
    void Click();   // raises OnClick, as a user click

    TNotifyEvent OnClick;

private:
    void showCaption();
    QString m_caption;
    bool m_multiLine = false;
};

// Radio button; siblings on the same parent exclude each other. OnClick runs when
// it becomes checked, by the user or by SetChecked (as the class library does).
class TRadioButton : public QRadioButton, public TControl {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString& t) { setText(t); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }

    TNotifyEvent OnClick;
};
