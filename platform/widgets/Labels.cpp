/*
 * Turns a left press and release on a label into one OnClick and keeps the font colour in the
 * widget's palette. The press sets m_pressed; the release tests it and calls the virtual Click(),
 * which raises the event.
 */
#include "platform/widgets/Labels.h"
#include <QMouseEvent>

TLabel::TLabel(QWidget* parent, const QString& name) : QLabel(parent), TControl(this)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    applyPalette();
}

void TLabel::SetFontColor(TColor c)
{
    m_fontColor = c;
    applyPalette();
}

void TLabel::applyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(m_fontColor));
    setPalette(pal);
}

void TLabel::SetAlignment(TAlignment a)
{
    const Qt::Alignment h = a == TAlignment::taCenter ? Qt::AlignHCenter
                          : a == TAlignment::taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void TLabel::Click() { Fire(OnClick, this); }

void TLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(e);
}

void TLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // The press must have started here and the release must fall inside, so dragging off the label
    // cancels the click. It is worked out before m_pressed is cleared below.
    const bool click = e->button() == Qt::LeftButton && m_pressed && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        Click();
}

TStaticText::TStaticText(QWidget* parent, const QString& name) : TLabel(parent, name) {}

void TStaticText::SetSunken(bool on) { setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame); }
