#pragma once
// Captions: the class library's label and static text, and RX's label.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QLabel>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Label: Caption (shown as plain text), font colour, alignment. A left click raises
// OnClick through Click(), which subclasses extend.
class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString& t) { setText(t); }
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);
    void SetAlignment(TAlignment a);
    // The click step; raises OnClick.
    virtual void Click();

    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void applyPalette();

private:
    TColor m_fontColor = clWindowText;
    bool m_pressed = false;
};

// RX's label: a label as far as the window uses it.
class TRxLabel : public TLabel {
    Q_OBJECT
public:
    using TLabel::TLabel;
};

// Static text: a label with a sunken frame, as the status text and the value captions.
class TStaticText : public TLabel {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr, const QString& name = QString());
    void SetSunken(bool on);
};
