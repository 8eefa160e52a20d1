/*
 * Implements the placement and state helpers that act on the widget behind a TControl, and
 * translates Qt mouse input into the event types of Events.h. Visible and Enabled read the
 * widget's own flags, so a parent's state does not show through. TClickTracker joins a press and a
 * release into one click for the controls that forward both to it.
 */
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QMouseEvent>
#include <QWidget>

QString TComponent::Name() const { return AsObject()->objectName(); }

// Defined here because the header only declares QWidget, and turning it into a QObject needs the
// full class.
QObject* TControl::AsObject() const { return m_self; }

bool TControl::Visible() const
{
    // isVisible() would be false for a child whose parent is hidden, so it is asked only of
    // windows.
    if (m_self->isWindow())
        return m_self->isVisible();
    // A child counts as visible unless it was hidden itself, as the class library's flag.
    return !(m_self->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
             m_self->testAttribute(Qt::WA_WState_Hidden));
}

void TControl::SetVisible(bool on) { m_self->setVisible(on); }
// Qt sets this attribute when the widget itself is disabled, so a control in a disabled panel
// still reads as enabled.
bool TControl::Enabled() const { return !m_self->testAttribute(Qt::WA_ForceDisabled); }
void TControl::SetEnabled(bool on) { m_self->setEnabled(on); }
int TControl::Left() const { return m_self->x(); }
int TControl::Top() const { return m_self->y(); }
int TControl::Width() const { return m_self->width(); }
int TControl::Height() const { return m_self->height(); }
void TControl::SetLeft(int x) { m_self->move(x, m_self->y()); }
void TControl::SetTop(int y) { m_self->move(m_self->x(), y); }
// Negative sizes become 0, here and in SetHeight and SetBounds.
void TControl::SetWidth(int w) { m_self->resize(qMax(0, w), m_self->height()); }
void TControl::SetHeight(int h) { m_self->resize(m_self->width(), qMax(0, h)); }
void TControl::SetBounds(int x, int y, int w, int h) { m_self->setGeometry(x, y, qMax(0, w), qMax(0, h)); }

TMouseButton MouseButtonOf(const QMouseEvent* e)
{
    switch (e->button()) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

TShiftState ShiftStateOf(const QInputEvent* e)
{
    TShiftState s = 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    // Key events come through here too but carry no mouse buttons. A left press with Shift held
    // gives 1 | 8 = 9.
    if (const auto* me = dynamic_cast<const QMouseEvent*>(e)) {
        const Qt::MouseButtons b = me->buttons();   // on a release the released button is gone
        if (b & Qt::LeftButton) s |= ssLeft;
        if (b & Qt::RightButton) s |= ssRight;
        if (b & Qt::MiddleButton) s |= ssMiddle;
    }
    return s;
}

// A press of another button clears the flag, so a right press while the left is held cancels the
// click.
void TClickTracker::Press(const QMouseEvent* e) { m_pressed = e->button() == Qt::LeftButton; }

bool TClickTracker::Release(const QMouseEvent* e, const QWidget* control)
{
    // The position is relative to the control, and its right and bottom limits are outside: in a
    // control 10 wide, x = 9 counts and x = 10 does not.
    const bool click = m_pressed && e->button() == Qt::LeftButton && control->rect().contains(e->position().toPoint());
    m_pressed = false;
    return click;
}
