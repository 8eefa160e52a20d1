/*
 * Keeps a visible lamp shape on a panel and recolours it on request. Setters do nothing once the
 * lamp is gone.
 */
#include "controls/LMyLed.h"

// With a panel, create this object with new: it deletes itself when the panel is destroyed.
LMyLed::LMyLed(QWidget* panel, TColor onColor, TColor offColor)
    : TShape(nullptr), m_onColor(onColor), m_offColor(offColor), m_lamp(new TShape(panel))
{
    m_lamp->SetBounds(0, 1, 30, 20);
    m_lamp->SetShape(TShapeType::stEllipse);
    m_lamp->SetBrushColor(offColor);
    if (panel) {
        m_lamp->show();
        // Owned by the panel without being its child widget (it is never shown).
        connect(panel, &QObject::destroyed, this, [this] { delete this; });
    }
}

// The guarded pointer is null if the lamp went first, which makes this delete harmless.
LMyLed::~LMyLed() { delete m_lamp.data(); }

void LMyLed::SetLedWidth(int w)
{
    if (m_lamp)
        m_lamp->SetWidth(w);
}

void LMyLed::SetLedHeight(int h)
{
    if (m_lamp)
        m_lamp->SetHeight(h);
}

void LMyLed::SetLedTop(int top)
{
    if (m_lamp)
        m_lamp->SetTop(top);
}

void LMyLed::SetLedShape(TShapeType shape)
{
    if (m_lamp)
        m_lamp->SetShape(shape);
}

void LMyLed::SetState(bool on)
{
    if (m_lamp)
        m_lamp->SetBrushColor(on ? m_onColor : m_offColor);
}
