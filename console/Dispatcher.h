#pragma once
// Hands each complete console frame to the parser of its command, or to the
// window's own action for it.
#include <QByteArray>

class LXover;
class LWindowSide;

class LDispatcher {
public:
    LDispatcher(LXover& model, LWindowSide& window) : m_model(model), m_window(window) {}
    void DispatchFrame(const QByteArray& frame);

private:
    LXover& m_model;
    LWindowSide& m_window;
};
