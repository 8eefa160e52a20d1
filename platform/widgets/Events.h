#pragma once
// Event types of the stand-ins. Every event is a std::function field that the
// window assigns at construction; the first argument is always the sender.
#include <QtGlobal>
#include <functional>
#include <utility>

class QObject;
class QMouseEvent;
class QInputEvent;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state flags, as the class library's set.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

enum class TUDBtnType { btNext, btPrev };          // up-down button: next is up
enum class TUpDownDirection { updNone, updUp, updDown };

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
// Key is the typed character; setting it to 0 drops the key.
using TKeyPressEvent = std::function<void(QObject* Sender, char& Key)>;
// Key is the virtual key of any key pressed (13 for Enter, 46 for Delete, letters and digits
// as their upper-case characters); setting it to 0 drops the key.
using TKeyEvent = std::function<void(QObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TUDClickEvent = std::function<void(QObject* Sender, TUDBtnType Button)>;
using TUDChangingEventEx =
    std::function<void(QObject* Sender, bool& AllowChange, int NewValue, TUpDownDirection Direction)>;

class QWidget;

// A click as the class library counts one: a left press, then its release inside the control.
class TClickTracker {
public:
    void Press(const QMouseEvent* e);
    // True when this release ends a click.
    bool Release(const QMouseEvent* e, const QWidget* control);

private:
    bool m_pressed = false;
};

// The class-library view of a Qt mouse event.
TMouseButton MouseButtonOf(const QMouseEvent* e);
TShiftState ShiftStateOf(const QInputEvent* e);

// Runs a handler when one is assigned.
template <class F, class... A>
inline void Fire(const F& handler, A&&... args)
{
    if (handler)
        handler(std::forward<A>(args)...);
}
