#pragma once
// Non-visual components: the class library's timer and image list.
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QList>
#include <QObject>
#include <QPixmap>

class QTimer;

// Timer: ticks while Enabled and Interval is above 0; each tick raises OnTimer.
// Tick() is one tick for tests: it raises OnTimer only when the timer runs, and
// returns whether it did.
class TTimer : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner = nullptr, const QString& name = QString());
    QObject* AsObject() const override { return const_cast<TTimer*>(this); }
    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool Running() const;
    bool Tick();

    TNotifyEvent OnTimer;

private:
    void update();
    QTimer* m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
};

// Image list: pictures of one size, by index.
class TImageList : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TImageList(QObject* owner = nullptr, const QString& name = QString(), int width = 16, int height = 16);
    QObject* AsObject() const override { return const_cast<TImageList*>(this); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Adds a picture, scaled to the list's size; returns its index.
    int Add(const QPixmap& picture);
    int Count() const { return m_images.size(); }
    // Outside the list: a null pixmap.
    QPixmap Image(int index) const;
    void Clear() { m_images.clear(); }

private:
    int m_width, m_height;
    QList<QPixmap> m_images;
};
