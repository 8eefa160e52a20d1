#pragma once
// iOComp's fader (TiSlider) and LED level bar (TiLedBar).
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QWidget>

enum class TOrientation { Horizontal, Vertical };

// Fader with a double position kept within Min..Max. Only the user's moves (mouse,
// wheel, keys: whole steps; UserSetPosition) raise OnPositionChangeUser, once per
// change; SetPosition and the range setters raise nothing.
class TiSlider : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TiSlider(QWidget* parent = nullptr, const QString& name = QString());
    double Position() const { return m_position; }
    void SetPosition(double v);
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    void SetMin(double v);
    void SetMax(double v);
    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation o);
    // A move made by the user: sets the position and, when it changed, raises OnPositionChangeUser.
    void UserSetPosition(double v);

    TNotifyEvent OnPositionChangeUser;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    double clamped(double v) const;
    double valueAt(const QPoint& pt) const;
    QRect thumbRect() const;
    double m_position = 0, m_min = 0, m_max = 100;
    TOrientation m_orientation = TOrientation::Vertical;
    bool m_dragging = false;
};

// LED bar: Position within Min..Max lights the segments; three colour sections end
// at SectionEnd1, SectionEnd2 and Max.
class TiLedBar : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TiLedBar(QWidget* parent = nullptr, const QString& name = QString());
    double Position() const { return m_position; }
    void SetPosition(double v);
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    void SetMin(double v);
    void SetMax(double v);
    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation o);
    double SectionEnd1() const { return m_end1; }
    double SectionEnd2() const { return m_end2; }
    void SetSectionEnds(double end1, double end2);
    TColor SectionColor(int section) const;   // section 1-3
    void SetSectionColor(int section, TColor c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_position = 0, m_min = 0, m_max = 100, m_end1 = 50, m_end2 = 75;
    TColor m_colors[3] = {clLime, clYellow, clRed};
    TOrientation m_orientation = TOrientation::Vertical;
};
