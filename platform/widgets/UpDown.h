#pragma once
// The class library's up-down and AlphaControls' spin edit.
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Sliders.h"
#include <QWidget>

class QLineEdit;
class QToolButton;

// Up-down: integer Position within Min..Max. A user step raises OnChangingEx with the
// proposed value (AllowChange false cancels it); when the position then changes,
// OnClick follows. A step at a limit changes nothing and raises no OnClick.
// SetPosition and the range setters raise nothing.
class TUpDown : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr, const QString& name = QString());
    int Position() const { return m_position; }
    void SetPosition(int v);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetMin(int v);
    void SetMax(int v);
    int Increment() const { return m_increment; }
    void SetIncrement(int v) { m_increment = v > 0 ? v : 1; }
    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation o);
    // A press of one of the two arrows by the user.
    void UserClick(TUDBtnType button);

    TUDClickEvent OnClick;
    TUDChangingEventEx OnChangingEx;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void makeButtons();
    void place();
    int clamped(int v) const;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_position = 0, m_min = 0, m_max = 100, m_increment = 1;
    TOrientation m_orientation = TOrientation::Vertical;
};

// Spin edit whose own value is unused: a text box with up and down buttons that
// raise OnUpClick and OnDownClick.
class TsSpinEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TsSpinEdit(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const;
    void SetText(const QString& t);
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    void UserClickUp();
    void UserClickDown();

    TNotifyEvent OnUpClick, OnDownClick;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
};
