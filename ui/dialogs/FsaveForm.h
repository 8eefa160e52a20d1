#pragma once
// The save-progress window: created with the other dialogs; nothing shows it.
#include <QDialog>

class TAdvProgress;

class TFsaveForm : public QDialog {
    Q_OBJECT
public:
    explicit TFsaveForm(QWidget* owner);
    TAdvProgress* svbar;
};
