/*
 * Shows a fixed notice about differing sample rates, with one button that closes it. Each show
 * goes through FormShow, which sets the text and centres the dialog on its owner.
 */
#include "ui/dialogs/ScenceNoting.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Labels.h"
#include "ui/dialogs/Placement.h"

TScenceNoting::TScenceNoting(QWidget* owner) : QDialog(owner)
{
    setObjectName("ScenceNoting");
    setWindowTitle("Scene");
    setFixedSize(483, 237);
    noteLB = new TLabel(this, "noteLB");
    noteLB->setWordWrap(true);
    noteLB->setGeometry(24, 24, 435, 120);
    noteLB->SetCaption("The sample rate of the device differs from the editor's.");
    CnButton1 = new TCnButton(this, "CnButton1");
    CnButton1->SetCaption("OK");
    CnButton1->setGeometry(180, 176, 120, 32);
    CnButton1->OnClick = [this](QObject*) { CnButton1Click(); };
}

void TScenceNoting::CnButton1Click() { close(); }

void TScenceNoting::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TScenceNoting::FormShow()
{
    // Replaces the constructor's caption on every show, so a change of wording belongs here.
    noteLB->SetCaption("Sample rate diferente,por favor cambie el valor sample rate en el equipo.");
    CentreOnOwner(this);
}
