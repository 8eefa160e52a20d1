/*
 * Implements a slider the user can move and a segmented level bar that only displays. Mouse, wheel
 * and keyboard input to the slider goes through UserSetPosition, which raises
 * OnPositionChangeUser; SetPosition and the range setters change the same m_position silently, so
 * code can move the thumb without setting off the handler. Both controls keep the position between
 * the two ends of the range and skip the repaint when a setter changes nothing.
 */
#include "platform/widgets/Sliders.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int kThumb = 10;   // thumb length along the track, in pixels

// Takes the ends in either order, so a range whose minimum exceeds its maximum still bounds:
// between 10 and 0, 5 stays 5 and 12 becomes 10.
double boundTo(double v, double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    return v < lo ? lo : (v > hi ? hi : v);
}
}

TiSlider::TiSlider(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    resize(30, 150);
}

double TiSlider::clamped(double v) const { return boundTo(v, m_min, m_max); }

void TiSlider::SetPosition(double v)
{
    v = clamped(v);
    if (v == m_position)
        return;
    m_position = v;
    update();
}

void TiSlider::SetMin(double v)
{
    if (v == m_min)
        return;
    m_min = v;
    // Narrowing the range moves the position for good: 50 under a minimum raised to 60 becomes 60,
    // and stays there when the minimum is lowered again.
    m_position = clamped(m_position);
    update();
}

void TiSlider::SetMax(double v)
{
    if (v == m_max)
        return;
    m_max = v;
    m_position = clamped(m_position);
    update();
}

void TiSlider::SetOrientation(TOrientation o)
{
    if (o == m_orientation)
        return;
    m_orientation = o;
    update();
}

void TiSlider::UserSetPosition(double v)
{
    v = clamped(v);
    // Compared after bounding, so pushing on at an end raises nothing. The new position is stored
    // before the event, so the handler reads it.
    if (v == m_position)
        return;
    m_position = v;
    update();
    Fire(OnPositionChangeUser, this);
}

// Maps a point to the value that would put the thumb's centre there; thumbRect goes the other way.
// A vertical slider 150 high has a span of 140, so with a range of 0 to 100, y 75 gives 70 / 140,
// hence 50, and y 5 or less gives 100.
double TiSlider::valueAt(const QPoint& pt) const
{
    const bool vertical = m_orientation == TOrientation::Vertical;
    const int span = (vertical ? height() : width()) - kThumb;
    if (span <= 0 || m_max == m_min)
        return m_min;
    const int along = vertical ? height() - kThumb / 2 - pt.y() : pt.x() - kThumb / 2;
    const double frac = boundTo(double(along) / span, 0.0, 1.0);
    // The user moves in whole steps: the console takes integer positions.
    return std::round(m_min + frac * (m_max - m_min));
}

QRect TiSlider::thumbRect() const
{
    const bool vertical = m_orientation == TOrientation::Vertical;
    const int span = (vertical ? height() : width()) - kThumb;
    const double frac = m_max == m_min ? 0.0 : (m_position - m_min) / (m_max - m_min);
    const int off = int(frac * std::max(span, 0));
    return vertical ? QRect(0, height() - kThumb - off, width(), kThumb) : QRect(off, 0, kThumb, height());
}

void TiSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool vertical = m_orientation == TOrientation::Vertical;
    const QRect groove = vertical ? QRect(width() / 2 - 2, kThumb / 2, 4, height() - kThumb)
                                  : QRect(kThumb / 2, height() / 2 - 2, width() - kThumb, 4);
    p.fillRect(groove, ToQColor(clBlack));
    const QRect t = thumbRect();
    p.fillRect(t, ToQColor(isEnabled() ? clSilver : clBtnFace));
    p.setPen(ToQColor(clGray));
    p.drawRect(t.adjusted(0, 0, -1, -1));
}

void TiSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    UserSetPosition(valueAt(e->position().toPoint()));
}

void TiSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging)
        UserSetPosition(valueAt(e->position().toPoint()));
}

void TiSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
}

void TiSlider::wheelEvent(QWheelEvent* e)
{
    const int d = e->angleDelta().y();
    if (d != 0)
        UserSetPosition(m_position + (d > 0 ? 1 : -1));
}

void TiSlider::keyPressEvent(QKeyEvent* e)
{
    // A tenth of the range in whole steps, but at least 1: a range of 127 gives 13, while a range
    // of 4 rounds to 0 and so gives 1.
    const double page = std::max(1.0, std::round(std::abs(m_max - m_min) / 10));
    switch (e->key()) {
    case Qt::Key_Up: case Qt::Key_Right: UserSetPosition(m_position + 1); break;
    case Qt::Key_Down: case Qt::Key_Left: UserSetPosition(m_position - 1); break;
    case Qt::Key_PageUp: UserSetPosition(m_position + page); break;
    case Qt::Key_PageDown: UserSetPosition(m_position - page); break;
    case Qt::Key_Home: UserSetPosition(m_min); break;
    case Qt::Key_End: UserSetPosition(m_max); break;
    default: QWidget::keyPressEvent(e);
    }
}

TiLedBar::TiLedBar(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    // The bar paints every pixel of itself, so what lies under it is not painted again
    // each time a level moves (meters move many times a second).
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(10, 100);
}

void TiLedBar::SetPosition(double v)
{
    v = boundTo(v, m_min, m_max);
    if (v == m_position)
        return;
    m_position = v;
    update();
}

void TiLedBar::SetMin(double v)
{
    if (v == m_min)
        return;
    m_min = v;
    m_position = boundTo(m_position, m_min, m_max);
    update();
}

void TiLedBar::SetMax(double v)
{
    if (v == m_max)
        return;
    m_max = v;
    m_position = boundTo(m_position, m_min, m_max);
    update();
}

void TiLedBar::SetOrientation(TOrientation o)
{
    if (o == m_orientation)
        return;
    m_orientation = o;
    update();
}

void TiLedBar::SetSectionEnds(double end1, double end2)
{
    if (end1 == m_end1 && end2 == m_end2)
        return;
    m_end1 = end1;
    m_end2 = end2;
    update();
}

TColor TiLedBar::SectionColor(int section) const
{
    return section >= 1 && section <= 3 ? m_colors[section - 1] : clNone;
}

void TiLedBar::SetSectionColor(int section, TColor c)
{
    if (section < 1 || section > 3 || m_colors[section - 1] == c)
        return;
    m_colors[section - 1] = c;
    update();
}

void TiLedBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Comes before the early return because the opaque flag set in the constructor obliges each
    // paint to fill the whole bar. The black left between segments forms the gaps.
    p.fillRect(rect(), ToQColor(clBlack));
    const int segments = int(std::lround(std::abs(m_max - m_min)));
    if (segments <= 0)
        return;
    const bool vertical = m_orientation == TOrientation::Vertical;
    const int length = vertical ? height() : width();
    for (int i = 0; i < segments; ++i) {
        const double top = m_min + i + 1;   // the value at which segment i lights
        // The ends are values, not percentages, and belong to the lower section: with a minimum of
        // 0, m_end1 20 and m_end2 25, segment 19 (top 20) takes the first colour and segment 20
        // the second.
        const int section = top <= m_end1 ? 0 : (top <= m_end2 ? 1 : 2);
        QColor c = ToQColor(m_colors[section]);
        if (top > m_position)
            c = c.darker(400);
        // Both edges are worked out from i, so rounding does not add up and neighbours share an
        // edge: 30 segments on 100 pixels start at 0, 3, 6, 10.
        const int a = int(i * double(length) / segments), b = int((i + 1) * double(length) / segments);
        const QRect seg = vertical ? QRect(1, height() - b + 1, width() - 2, b - a - 1)
                                   : QRect(a + 1, 1, b - a - 1, height() - 2);
        p.fillRect(seg, c);
    }
}
