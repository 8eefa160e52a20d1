#pragma once
// The dialogs open centred on the main window, as their forms ask.
#include <QWidget>

inline void CentreOnOwner(QWidget* dialog)
{
    QWidget* owner = dialog ? dialog->parentWidget() : nullptr;
    if (!owner)
        return;
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
}
