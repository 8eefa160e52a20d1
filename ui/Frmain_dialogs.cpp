// The progress and notice dialogs as the main window reaches them: made once, owned by
// the window, shown and hidden by the transfers and the dispatcher's notices.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "ui/Frmain.h"
#include "ui/dialogs/Fnote.h"
#include "ui/dialogs/Fprog.h"
#include "ui/dialogs/Fscence.h"
#include "ui/dialogs/FsaveForm.h"
#include "ui/dialogs/ScenceNoting.h"

void TFmain::CreateDialogs()
{
    Scence();
    Prog();
    SaveForm();
    Note();
}

TFProg* TFmain::Prog()
{
    if (!FProg)
        FProg = new TFProg(this);
    return FProg;
}

TFScence* TFmain::Scence()
{
    if (!FScence) {
        FScence = new TFScence(this);
        FScence->OnUpdate = [this] { RequestCurrentScene(); };
    }
    return FScence;
}

TFNote* TFmain::Note()
{
    if (!FNote)
        FNote = new TFNote(this);
    return FNote;
}

TFsaveForm* TFmain::SaveForm()
{
    if (!FsaveForm)
        FsaveForm = new TFsaveForm(this);
    return FsaveForm;
}

void TFmain::ProgressStart(int maximum) { Prog()->Start(maximum); }
void TFmain::ProgressStep(int position, int kind) { Prog()->SetProgress(position, kind); }
void TFmain::ProgressFinish() { Prog()->Finish(); }

void TFmain::FinishProgress() { Prog()->Finish(); }

void TFmain::OpenSceneNotice(int kind)
{
    TFScence* notice = Scence();
    // A second notice while one is showing leaves the first.
    if (notice->isVisible())
        return;
    notice->ShowNotice(kind);
    notice->show();
    m_lastNotice = kind;
}

void TFmain::CloseSceneNotice()
{
    if (FScence && FScence->isVisible())
        FScence->close();
    m_lastNotice = -1;
}

void TFmain::OpenSampleRateMismatch()
{
    // The frames that come while it is open are handled by its modal loop.
    if (!findChildren<TScenceNoting*>(Qt::FindDirectChildrenOnly).isEmpty())
        return;
    m_mismatchNoticeDue = true;
    m_lastNotice = 3;
    auto* notice = new TScenceNoting(this);
    Seams::RunModal(notice, [notice] { notice->exec(); });
    delete notice;
    m_mismatchNoticeDue = false;
}

void TFmain::ShowDisconnectNotice()
{
    TFNote* note = Note();
    if (note->isVisible()) {
        note->raise();
        note->activateWindow();
    } else {
        note->show();
    }
}
