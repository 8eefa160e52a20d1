#pragma once
// The class library's check box: Checked set from code raises nothing; a toggle by
// the user raises OnClick.
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QCheckBox>

class TCheckBox : public QCheckBox, public TControl {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return text(); }
    void SetCaption(const QString& t) { setText(t); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    // Text on the right of the box (the default) or on its left.
    void SetTextOnRight(bool on) { setLayoutDirection(on ? Qt::LeftToRight : Qt::RightToLeft); }
    void UserToggle() { click(); }

    TNotifyEvent OnClick;
};
