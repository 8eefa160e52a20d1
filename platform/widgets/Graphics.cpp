/*
 * Draws a geometric shape, a box whose content is left to a handler, and a pixmap. Setters store a
 * value and call update(), so painting happens later, when Qt delivers the paint event, and reads
 * the fields as they stand then. The box and the image also keep Qt's opaque-paint flag in step
 * with their fields, since that flag decides whether Qt first paints what lies beneath. For those
 * two, mouse events become handler calls.
 */
#include "platform/widgets/Graphics.h"
#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    resize(65, 65);
}

void TShape::SetShape(TShapeType s)
{
    m_shape = s;
    update();
}

void TShape::SetBrushColor(TColor c)
{
    m_brush = c;
    update();
}

void TShape::SetPenColor(TColor c)
{
    m_pen = c;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(m_pen));
    p.setBrush(ToQColor(m_brush));
    // A one-pixel outline reaches one pixel past a QRect's width and height, so the rect is
    // shrunk: a 65 by 65 shape uses 64 by 64 and its right and bottom edges stay visible.
    QRect r = rect().adjusted(0, 0, -1, -1);
    const bool square = m_shape == TShapeType::stSquare || m_shape == TShapeType::stRoundSquare ||
                        m_shape == TShapeType::stCircle;
    // The equal-sided forms take the shorter side and sit in the middle: a 100 by 40 shape has r
    // 99 by 39, so side is 39 and x is 30.
    if (square) {
        const int side = std::min(r.width(), r.height());
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    const int round = std::min(r.width(), r.height()) / 4;
    switch (m_shape) {
    case TShapeType::stRectangle: case TShapeType::stSquare: p.drawRect(r); break;
    case TShapeType::stRoundRect: case TShapeType::stRoundSquare: p.drawRoundedRect(r, round, round); break;
    case TShapeType::stEllipse: case TShapeType::stCircle: p.drawEllipse(r); break;
    }
}

TPaintBox::TPaintBox(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    // The class library reports moves without a button held too.
    setMouseTracking(true);
}

void TPaintBox::SetColor(TColor c)
{
    if (m_color == c)
        return;
    m_color = c;
    // A coloured box fills itself whole before OnPaint draws, so what lies beneath need
    // not be painted first: a fader over a scale then repaints the scale alone.
    setAttribute(Qt::WA_OpaquePaintEvent, m_color != clNone);
    update();
}

void TPaintBox::SetFontColor(TColor c)
{
    if (m_fontColor == c)
        return;
    m_fontColor = c;
    update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_color != clNone) {
        p.fillRect(rect(), ToQColor(m_color));
        p.setBrush(ToQColor(m_color));
    }
    if (!OnPaint)
        return;
    p.setFont(font());
    p.setPen(ToQColor(m_fontColor));
    OnPaint(this, p);
}

void TPaintBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    const QPoint pt = e->position().toPoint();
    Fire(OnMouseDown, this, MouseButtonOf(e), ShiftStateOf(e), pt.x(), pt.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    Fire(OnMouseMove, this, ShiftStateOf(e), pt.x(), pt.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // Qt keeps sending the mouse to the pressed widget after the pointer leaves it, so a
        // release can land outside and must not count as a click.
        if (rect().contains(pt))
            Fire(OnClick, this);
    }
    Fire(OnMouseUp, this, MouseButtonOf(e), ShiftStateOf(e), pt.x(), pt.y());
}

TImage::TImage(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
}

void TImage::SetPicture(const QPixmap& p)
{
    m_picture = p;
    UpdateOpaque();
    update();
}

void TImage::SetStretch(bool on)
{
    m_stretch = on;
    UpdateOpaque();
    update();
}

void TImage::SetCenter(bool on)
{
    m_center = on;
    UpdateOpaque();
    update();
}

// A picture without transparency that covers the whole image hides what lies beneath, so
// a new picture repaints the image alone, not the panels and pages behind it.
void TImage::UpdateOpaque()
{
    bool covers = !m_picture.isNull() && !m_picture.hasAlphaChannel();
    if (covers && !m_stretch) {
        // Centred, a 120 by 110 picture in a 100 by 100 image starts at (-10, -5) and covers it;
        // an 80 by 110 one leaves strips at the sides, so the flag must be off.
        const QPoint at = m_center ? QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2)
                                   : QPoint(0, 0);
        covers = QRect(at, m_picture.size()).contains(rect());
    }
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Growing can uncover edges that the picture hid before, so the flag is worked out again at
    // each new size.
    UpdateOpaque();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        p.drawPixmap(rect(), m_picture);
        return;
    }
    // Must match the placing in UpdateOpaque, or the flag could claim pixels that are not drawn
    // here.
    const QPoint at = m_center ? QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2)
                               : QPoint(0, 0);
    p.drawPixmap(at, m_picture);
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    m_click.Press(e);
    QWidget::mousePressEvent(e);
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = m_click.Release(e, this);
    QWidget::mouseReleaseEvent(e);
    if (click)
        Fire(OnClick, this);
}
