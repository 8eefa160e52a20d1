/*
 * Implements a timer on top of QTimer and a list of equally sized pixmaps. The timer's setters
 * store their value and go through update(), and timeouts arrive at Tick().
 */
#include "platform/widgets/Components.h"
#include <QTimer>

TTimer::TTimer(QObject* owner, const QString& name) : QObject(owner), m_timer(new QTimer(this))
{
    setObjectName(name);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

void TTimer::SetInterval(int ms)
{
    m_interval = ms;
    update();
}

void TTimer::SetEnabled(bool on)
{
    m_enabled = on;
    update();
}

bool TTimer::Running() const { return m_enabled && m_interval > 0; }

void TTimer::update()
{
    // Changing Enabled or Interval restarts the count, as the class library does.
    m_timer->stop();
    // An interval of 0 or below leaves the timer stopped even when enabled.
    if (Running())
        m_timer->start(m_interval);
}

bool TTimer::Tick()
{
    if (!Running() || !OnTimer)
        return false;
    OnTimer(this);
    return true;
}

TImageList::TImageList(QObject* owner, const QString& name, int width, int height)
    : QObject(owner), m_width(width), m_height(height)
{
    setObjectName(name);
}

int TImageList::Add(const QPixmap& picture)
{
    // Other sizes are stretched without keeping proportions: in a 16x16 list a 32x16 picture is
    // squeezed to half its width.
    m_images << (picture.size() == QSize(m_width, m_height)
                     ? picture
                     : picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return m_images.size() - 1;
}

QPixmap TImageList::Image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images[index] : QPixmap();
}
