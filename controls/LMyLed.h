#pragma once
// On/off lamp. The object itself is a shape that is never shown; the lamp that shows
// is an inner shape on the panel. The panel owns both: when it goes, they go.
#include "platform/widgets/Graphics.h"
#include <QPointer>

class LMyLed : public TShape {
    Q_OBJECT
public:
    // An ellipse of 30 x 20 at left 0, top 1 on the panel, showing the off colour.
    LMyLed(QWidget* panel, TColor onColor, TColor offColor);
    ~LMyLed() override;

    void SetLedWidth(int w);
    void SetLedHeight(int h);
    void SetLedTop(int top);
    void SetLedShape(TShapeType shape);
    void SetState(bool on);

    TColor OnColor() const { return m_onColor; }
    TColor OffColor() const { return m_offColor; }
    // The visible lamp; null once the panel has gone.
    TShape* Lamp() const { return m_lamp.data(); }

private:
    TColor m_onColor, m_offColor;
    QPointer<TShape> m_lamp;
};
