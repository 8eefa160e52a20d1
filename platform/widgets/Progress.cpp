/*
 * Two painted bars over a base that keeps the position inside the range and hands it to paintEvent
 * as a fraction of the width. Setters store the value and call update(), so Qt repaints later, not
 * inside the call.
 */
#include "platform/widgets/Progress.h"
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

TProgressBase::TProgressBase(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
}

void TProgressBase::SetMin(int v)
{
    m_min = v;
    SetPosition(m_position);
    update();
}

void TProgressBase::SetMax(int v)
{
    m_max = v;
    // Clamps the old position again: 80 becomes 50 when Max drops to 50, and raising Max later
    // does not bring 80 back.
    SetPosition(m_position);
    update();
}

void TProgressBase::SetPosition(int v)
{
    // Min may lie above Max, while std::clamp needs its bounds in order.
    m_position = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    update();
}

double TProgressBase::fraction() const
{
    // A reversed range works too: Min 100, Max 0 and Position 75 give -25 / -100 = 0.25.
    return m_max == m_min ? 0.0 : double(m_position - m_min) / double(m_max - m_min);
}

TAdvProgress::TAdvProgress(QWidget* parent, const QString& name) : TProgressBase(parent, name) {}

void TAdvProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(Color()));
    p.fillRect(QRect(0, 0, int(width() * fraction()), height()), ToQColor(BarColor()));
}

TAdvProgressBar::TAdvProgressBar(QWidget* parent, const QString& name) : TProgressBase(parent, name) {}

void TAdvProgressBar::SetLevelColor(int level, TColor c)
{
    if (level < 0 || level > 3)
        return;
    m_levels[level] = c;
    update();
}

void TAdvProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double f = fraction();
    // The higher level is tested first. With the starts at 70 and 90, a fraction of 0.75 gives
    // level 1 and 0.95 gives level 2.
    const int level = f * 100 >= m_perc2 ? 2 : (f * 100 >= m_perc1 ? 1 : 0);
    p.fillRect(rect(), ToQColor(level == 2 ? m_back2 : clWindow));
    const QRect bar(0, 0, int(width() * f), height());
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, ToQColor(m_levels[level]));
    g.setColorAt(1, ToQColor(level == 0 ? m_end0 : m_levels[level]));
    p.fillRect(bar, g);
    if (m_border) {
        p.setPen(ToQColor(clGray));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
