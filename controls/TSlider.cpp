#include "controls/TSlider.h"
#include <QPainter>

TSlider::TSlider(QWidget* owner, const QString& name) : TPaintBox(owner, name)
{
    // Every paint covers the whole control, so what lies beneath is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSlider::SetPos(int value)
{
    m_position = value > m_max ? m_max : value < m_min ? m_min : value;
    Paint();
}

void TSlider::SetImage(const QPixmap& picture)
{
    // Shared until either side paints on its picture: the 527 faders of the window hold
    // one thumb between them, and the caller's picture stays its own.
    m_thumb = picture;
    Paint();
}

void TSlider::SetMax(int value)
{
    m_max = value;
    Paint();
}

void TSlider::SetMin(int value)
{
    m_min = value;
    Paint();
}

void TSlider::SetRatio(double value)
{
    m_ratio = value;
    Paint();
}

void TSlider::PlaceThumb()
{
    const int w = width(), tw = m_thumb.width(), th = m_thumb.height();
    const int offset = int(m_position * m_ratio);
    m_thumbLeft = w / 2 - tw / 2;
    m_thumbRight = w / 2 + tw - tw / 2;
    m_thumbTop = offset;
    m_thumbBottom = th + offset;
}

void TSlider::Paint()
{
    // The rectangle is valid at once for a hit-test; the picture follows with the next
    // paint event, which only the changed control gets.
    PlaceThumb();
    update();
}

void TSlider::paintEvent(QPaintEvent*)
{
    PlaceThumb();
    const int w = width(), th = m_thumb.height();
    // Drawn whole off-screen, then copied to the control in one block.
    QPixmap picture(size());
    picture.fill(palette().color(backgroundRole()));
    {
        QPainter p(&picture);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(ToQColor(clBtnFace));
        p.drawLine(w / 2, th / 2, w / 2, th / 2 + int(m_max * m_ratio));
        if (!m_thumb.isNull())
            p.drawPixmap(m_thumbLeft, m_thumbTop, m_thumb);
    }
    QPainter canvas(this);
    canvas.drawPixmap(0, 0, picture);
    if (OnPaint)
        OnPaint(this, canvas);
}
