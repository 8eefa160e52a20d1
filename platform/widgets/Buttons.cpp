/*
 * Draws the colour button by hand and turns mouse input and Qt signals into the handler members of
 * three button classes. The colour button's setters store a value and ask for a repaint;
 * paintEvent reads the stored colours, caption and pressed flag later. Its press and release
 * events share that flag, which decides both the look and whether a release counts as a click. The
 * push and radio buttons leave the drawing to Qt.
 */
#include "platform/widgets/Buttons.h"
#include <QMouseEvent>
#include <QPainter>

TCnButton::TCnButton(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    // The button fills itself whole, so a change of colour repaints the button alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(75, 25);
}

void TCnButton::SetColor(TColor c)
{
    if (m_color == c)
        return;
    m_color = c;
    // clNone paints nothing solid, so the opaque promise has to go with it; otherwise Qt would
    // skip what lies beneath and stale pixels would show.
    setAttribute(Qt::WA_OpaquePaintEvent, m_color != clNone);
    update();
}

void TCnButton::SetCaption(const QString& text)
{
    if (m_caption == text)
        return;
    m_caption = text;
    update();
}

void TCnButton::SetFontColor(TColor c)
{
    if (m_fontColor == c)
        return;
    m_fontColor = c;
    update();
}

void TCnButton::Click() { Fire(OnClick, this); }

void TCnButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), ToQColor(m_color));
    // Light edges above and left with dark ones below and right look raised; swapping the two pens
    // while pressed makes the same lines look sunken.
    p.setPen(m_pressed ? QColor(0x60, 0x60, 0x60) : QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(m_pressed ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x60, 0x60, 0x60));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(isEnabled() ? ToQColor(m_fontColor) : ToQColor(clGrayText));
    QString text = m_caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.drawText(rect().translated(m_pressed ? 1 : 0, m_pressed ? 1 : 0), Qt::AlignCenter, text);
}

void TCnButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    const QPoint pt = e->position().toPoint();
    Fire(OnMouseDown, this, MouseButtonOf(e), ShiftStateOf(e), pt.x(), pt.y());
}

void TCnButton::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // A click needs a press that began here. The flag drops first, so OnClick already finds the
    // button up, and a release outside just cancels.
    if (e->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        update();
        if (rect().contains(pt))
            Click();
    }
    Fire(OnMouseUp, this, MouseButtonOf(e), ShiftStateOf(e), pt.x(), pt.y());
}

TButton::TButton(QWidget* parent, const QString& name) : QPushButton(parent), TControl(this)
{
    setObjectName(name);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::SetCaption(const QString& text)
{
    m_caption = text;
    showCaption();
}

void TButton::SetMultiLine(bool on)
{
    m_multiLine = on;
    showCaption();
}

void TButton::showCaption()
{
    QString shown = m_caption;
    // The pair is reduced first, so "A\r\nB" gives one blank, "A B", and not a stray carriage
    // return. m_caption keeps the original breaks for a later SetMultiLine(true).
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!m_multiLine)
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(shown);
}

void TButton::Click() { Fire(OnClick, this); }

TRadioButton::TRadioButton(QWidget* parent, const QString& name) : QRadioButton(parent), TControl(this)
{
    setObjectName(name);
    // toggled also comes from the button that loses its check; the test on the new state keeps
    // that one silent.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Fire(OnClick, this);
    });
}
