/*
 * Hooks Qt's clicked signal, which setChecked does not emit, to OnClick.
 */
#include "platform/widgets/CheckBox.h"
#include <QSignalBlocker>

TCheckBox::TCheckBox(QWidget* parent, const QString& name) : QCheckBox(parent), TControl(this)
{
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, [this] { Fire(OnClick, this); });
}

void TCheckBox::SetChecked(bool on)
{
    // Silences toggled too, for whoever is connected.
    const QSignalBlocker block(this);
    setChecked(on);
}
