/*
 * Draws a slider with a selection band over its groove. SetEnableRange goes through RecreateWnd,
 * which rebuilds the style word with CreateParams, counts a generation and requests a repaint.
 * paintEvent tests the bit in that word, not m_enableRange, so a changed flag shows only after
 * RecreateWnd.
 */
#include "controls/RHTrack.h"
#include "platform/widgets/Colors.h"
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

TrhTrackBar::TrhTrackBar(QWidget* parent, const QString& name) : QSlider(Qt::Horizontal, parent), TControl(this)
{
    setObjectName(name);
    // The class library's track bar starts at 0..10 with a page of 2.
    setRange(0, 10);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    RecreateWnd();
}

void TrhTrackBar::SetEnableRange(bool on)
{
    if (on == m_enableRange)
        return;
    m_enableRange = on;
    RecreateWnd();
}

unsigned TrhTrackBar::CreateParams(unsigned style) const
{
    return m_enableRange ? (style | TBS_ENABLESELRANGE) : (style & ~TBS_ENABLESELRANGE);
}

void TrhTrackBar::RecreateWnd()
{
    m_style = CreateParams(m_style);
    ++m_generation;
    update();
}

QRect TrhTrackBar::GrooveRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
}

QRect TrhTrackBar::HandleRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

void TrhTrackBar::paintEvent(QPaintEvent* e)
{
    QSlider::paintEvent(e);
    // Equal limits would make span zero and the divisions below meaningless, so only the plain
    // slider is drawn.
    if (!(m_style & TBS_ENABLESELRANGE) || maximum() == minimum())
        return;
    // The selection band lies on the groove between the two positions.
    const int lo = std::clamp(std::min(m_selStart, m_selEnd), minimum(), maximum());
    // The stored ends may lie outside the range or be swapped; they are put right only for
    // drawing.
    const int hi = std::clamp(std::max(m_selStart, m_selEnd), minimum(), maximum());
    const QRect g = GrooveRect();
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(clHighlight));
    const double span = maximum() - minimum();
    if (orientation() == Qt::Horizontal) {
        // With limits 0 and 10 and a groove at left 5, width 100, ends 2 and 5 give x0 = 25 and x1
        // = 55.
        const int x0 = g.left() + int((lo - minimum()) / span * g.width());
        const int x1 = g.left() + int((hi - minimum()) / span * g.width());
        p.drawRect(QRect(x0, g.center().y() - 1, std::max(1, x1 - x0), 3));
    } else {
        const int y0 = g.top() + int((lo - minimum()) / span * g.height());
        const int y1 = g.top() + int((hi - minimum()) / span * g.height());
        p.drawRect(QRect(g.center().x() - 1, y0, 3, std::max(1, y1 - y0)));
    }
}
