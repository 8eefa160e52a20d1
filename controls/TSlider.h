#pragma once
// The vertical fader of one graphic-equaliser band: a thin track line with a picture as
// its thumb. It only draws; the owner handles its mouse events, hit-tests the thumb
// rectangle the last paint stored and moves the thumb with SetPos.
#include "platform/widgets/Graphics.h"
#include <QPixmap>

class TSlider : public TPaintBox {
    Q_OBJECT
public:
    explicit TSlider(QWidget* owner = nullptr, const QString& name = QString());

    // Position 0 is at the top; SetPos clamps into Min..Max.
    int Position() const { return m_position; }
    void SetPos(int value);
    // A copy of the picture is kept (shared until one side changes); the caller keeps its own.
    const QPixmap& ThumbImage() const { return m_thumb; }
    void SetImage(const QPixmap& picture);
    // Neither moves Position back into the range: a thumb past the new end stays
    // where it is until the next SetPos.
    int Max() const { return m_max; }
    void SetMax(int value);
    int Min() const { return m_min; }
    void SetMin(int value);
    // Pixels per position step.
    double Ratio() const { return m_ratio; }
    void SetRatio(double value);

    // The thumb rectangle in control pixels, as the last paint placed it.
    int ThumbLeft() const { return m_thumbLeft; }
    int ThumbRight() const { return m_thumbRight; }
    int ThumbTop() const { return m_thumbTop; }
    int ThumbBottom() const { return m_thumbBottom; }

    // Places the thumb for the current values and has the control redrawn.
    void Paint();

    // Published for the owner; the control itself never raises it.
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void PlaceThumb();

    int m_thumbLeft = 0, m_thumbRight = 0, m_thumbTop = 0, m_thumbBottom = 0;
    int m_position = 10;
    QPixmap m_thumb;
    int m_max = 150;
    int m_min = 0;
    double m_ratio = 1.5;
};
