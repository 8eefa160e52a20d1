/*
 * Lays out a frameless window with a single progress bar that runs from 0 to 200.
 */
#include "ui/dialogs/FsaveForm.h"
#include "platform/widgets/Progress.h"

TFsaveForm::TFsaveForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FsaveForm");
    setWindowTitle("Saving  Current Scence now please wait");
    // A teal border of 3 around the bar.
    setStyleSheet("QDialog#FsaveForm { border: 3px solid #008080; }");
    // Adds the border's 3 on each side, so the bar at (3, 3) does not cover it.
    setFixedSize(577 + 6, 28 + 6);
    svbar = new TAdvProgress(this, "svbar");
    svbar->setGeometry(3, 3, 577, 28);
    svbar->SetMin(0);
    svbar->SetMax(200);
}
