/*
 * Builds Qt mouse and key events and delivers them with sendEvent, so the widget has handled an
 * event before the helper returns. The press, release, move and click helpers all go through
 * Mouse, and Type goes through Key.
 */
#pragma once
// Input as the user gives it: mouse and key events sent straight to a widget.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <ostream>

// Readable strings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace WidgetInput {

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons held after the event: none once the button is released, while a move
    // counts as a drag with the button still down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { Mouse(w, QEvent::MouseButtonPress, at, b); }
inline void Release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { Mouse(w, QEvent::MouseButtonRelease, at, b); }
inline void Move(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
inline void Click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    Press(w, at, b);
    Release(w, at, b);
}
inline void Click(QWidget* w) { Click(w, w->rect().center()); }

inline void Key(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

// Types the text character by character.
inline void Type(QWidget* w, const QString& text)
{
    // Qt's letter key codes are the upper-case ones, so 'a' goes out as key 0x41 with the text
    // "a".
    for (QChar c : text)
        Key(w, c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), QString(c));
}

}
