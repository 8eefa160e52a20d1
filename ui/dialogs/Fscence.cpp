/*
 * Tells the user that the console's state has changed and offers to fetch it again. ShowNotice
 * sets the text, title and buttons for one kind of change but does not show the dialog; the caller
 * does that. Showing it sets the heading and centres it, Update runs the OnUpdate callback, and
 * Exit or OK just closes.
 */
#include "ui/dialogs/Fscence.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Labels.h"
#include "ui/dialogs/Placement.h"

TFScence::TFScence(QWidget* owner) : QDialog(owner)
{
    setObjectName("FScence");
    setWindowTitle("Scence Change Noting");
    setFixedSize(359, 169);

    noteLb = new TLabel(this, "noteLb");
    noteLb->SetCaption("Warning:");
    noteLb->setGeometry(16, 12, 320, 16);
    notlb = new TLabel(this, "notlb");
    notlb->setWordWrap(true);
    notlb->setGeometry(16, 40, 321, 42);
    notlb->SetCaption("The scene of the device has changed, please click the update button to update the data.");

    btnupdate = new TButton(this, "btnupdate");
    btnupdate->SetCaption("Update");
    btnupdate->setGeometry(56, 112, 100, 28);
    btnExit = new TButton(this, "btnExit");
    btnExit->SetCaption("Exit");
    btnExit->setGeometry(200, 112, 100, 28);
    // Sits between the other two and overlaps both: it spans x 128 to 228, Update 56 to 156 and
    // Exit 200 to 300. It therefore starts hidden.
    btnOK = new TButton(this, "btnOK");
    btnOK->SetCaption("OK");
    btnOK->setGeometry(128, 112, 100, 28);
    btnOK->setVisible(false);

    btnupdate->OnClick = [this](QObject*) { btnupdateClick(); };
    btnExit->OnClick = [this](QObject*) { btnExitClick(); };
    btnOK->OnClick = [this](QObject*) { btnExitClick(); };
}

void TFScence::ShowNotice(int kind)
{
    switch (kind) {
    case 0:
        notlb->SetCaption("Device had been reseted to default,Please click update button to update the Data,"
                          "Please Wait a moment");
        setWindowTitle("Device");
        break;
    case 1:
        notlb->SetCaption("La scene del equipo cambio,por favor de click en  actualizar.");
        setWindowTitle("Scene");
        btnupdate->SetCaption("Actualizar");
        btnExit->SetCaption("Salir");
        break;
    case 2:
        notlb->SetCaption("Sample rate se modifico,seleccione actualizar y por favor espere un momento...");
        setWindowTitle("Sample Rate");
        btnupdate->SetCaption("Actualizar");
        btnExit->SetCaption("Salir");
        break;
    default:
        // An unknown kind leaves the texts and the choice of buttons as they were.
        return;
    }
    ShowUpdateButtons(true);
}

// Shows either the Update and Exit pair or OK alone, never both, because they share the same
// space.
void TFScence::ShowUpdateButtons(bool visible)
{
    btnupdate->setVisible(visible);
    btnExit->setVisible(visible);
    btnOK->setVisible(!visible);
}

void TFScence::btnupdateClick()
{
    // Calling an empty std::function throws, so without a callback the button does nothing. The
    // dialog is not closed here; that is left to the callback or the user.
    if (OnUpdate)
        OnUpdate();
}

void TFScence::btnExitClick() { close(); }

void TFScence::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFScence::FormShow()
{
    noteLb->SetCaption("Advertencia");
    CentreOnOwner(this);
}
