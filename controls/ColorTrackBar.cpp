/*
 * Paints a coloured thumb over the normal track bar drawing. On a paint the base class draws
 * first, ThumbRect gives the handle resized across the track, ColorThumbShapeFor turns that
 * rectangle into coordinates, and these are filled in the thumb colour with a black mark on top.
 * The setters store a value and pass it on to the repaint, page step or tick position that depends
 * on it.
 */
#include "controls/ColorTrackBar.h"
#include <QPainter>

ColorThumbShape ColorThumbShapeFor(int left, int top, int right, int bottom, int thumbLength)
{
    ColorThumbShape s;
    const int il = left + 1, it = top + 1, ir = right - 1;
    // The cast drops the fraction, so a bottom of 10 gives 8.5 and then 8. A thumb of 0, 0, 20, 10
    // thus has an inner rectangle from x 1 to 18 and y 1 to 7, because a QRect made from two
    // points includes both.
    const int ib = int(bottom - 1.5);
    s.inner = QRect(QPoint(il, it), QPoint(ir - 1, ib - 1));
    s.triangle[0] = QPoint(il, ib);
    s.triangle[1] = QPoint(ir - 1, ib);
    s.triangle[2] = QPoint((il + ir) / 2, bottom - 3);
    // The long mark fits the standard thumb lengths; any other gets the short one.
    if (thumbLength >= 18 && thumbLength <= 20) {
        s.lineFrom = QPoint(il, ib - 3);
        s.lineTo = QPoint(il + 18, ib - 3);
    } else {
        s.lineFrom = QPoint(il, ib - 2);
        s.lineTo = QPoint(il + 13, ib - 2);
    }
    return s;
}

TColorTrackBar::TColorTrackBar(QWidget* parent, const QString& name) : TrhTrackBar(parent, name)
{
    setOrientation(Qt::Vertical);
    m_tickMarks = TTickMark::tmBoth;
    m_thumbColor = 0x0000FF;
    m_lineLength = 10;
    m_thumbLength = 20;
    // The thumb starts in the middle of the range the control has now.
    setValue((maximum() + minimum()) / 2);
    m_tickStyle = TTickStyle::tsNone;
    applyTicks();
}

void TColorTrackBar::SetThumbColor(TColor c)
{
    if (c == m_thumbColor)
        return;
    m_thumbColor = c;
    repaint();
}

void TColorTrackBar::SetLineLength(int v)
{
    if (v == m_lineLength)
        return;
    m_lineLength = v;
    // The length sets how far a page step moves the value; it is no drawn size.
    setPageStep(v);
}

void TColorTrackBar::SetThumbLength(int v)
{
    if (v == m_thumbLength)
        return;
    m_thumbLength = v;
    update();
}

void TColorTrackBar::SetTickStyle(TTickStyle s)
{
    m_tickStyle = s;
    applyTicks();
}

void TColorTrackBar::applyTicks()
{
    // A style of none wins over the chosen sides; the other two styles differ in nothing here.
    if (m_tickStyle == TTickStyle::tsNone)
        setTickPosition(QSlider::NoTicks);
    else if (m_tickMarks == TTickMark::tmBoth)
        setTickPosition(QSlider::TicksBothSides);
    else
        setTickPosition(m_tickMarks == TTickMark::tmTopLeft ? QSlider::TicksLeft : QSlider::TicksRight);
}

QRect TColorTrackBar::ThumbRect() const
{
    QRect r = HandleRect();
    // A length of zero or less keeps the handle's own size across the track.
    const int len = m_thumbLength > 0 ? m_thumbLength : (orientation() == Qt::Vertical ? r.width() : r.height());
    if (orientation() == Qt::Vertical)
        r = QRect(r.center().x() - len / 2, r.top(), len, r.height());
    else
        r = QRect(r.left(), r.center().y() - len / 2, r.width(), len);
    return r;
}

void TColorTrackBar::paintEvent(QPaintEvent* e)
{
    TrhTrackBar::paintEvent(e);
    const QRect t = ThumbRect();
    // QRect::right() is left plus width minus 1, so the exclusive edges are computed from the
    // sizes.
    const ColorThumbShape s = ColorThumbShapeFor(t.left(), t.top(), t.left() + t.width(), t.top() + t.height(), m_thumbLength);
    QPainter p(this);
    const QColor c = ToQColor(m_thumbColor);
    // An outline would make the rectangle one pixel larger to the right and below.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (s.inner.isValid())
        p.drawRect(s.inner);
    p.setPen(c);
    p.drawPolygon(s.triangle, 3);
    // The class library's line leaves out its end point; a flat cap does the same, so the
    // mark is 18 (or 13) pixels and ends with the inner rectangle.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    p.setBackground(ToQColor(0x0000FF));
    p.drawLine(s.lineFrom, s.lineTo);
}
