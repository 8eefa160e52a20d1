// The progress and notice dialogs: the progress texts by kind and position, and the
// notices the console's frames open (reset, scene, sample rate, mismatch) and close
// (the full state), the disconnect warning.
#include "SyncWindowFixture.h"
#include "support/ConsoleFrames.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/Fnote.h"
#include "ui/dialogs/Fprog.h"
#include "ui/dialogs/Fscence.h"
#include "ui/dialogs/FsaveForm.h"
#include "ui/dialogs/ScenceNoting.h"

namespace {

class DialogTest : public WindowTest {
protected:
    // Only the full state needs a real payload; the other notices are sent with an empty one.
    // Drain runs the work the frame queued, so the dialogs are in their final state when this
    // returns.
    void Frame(Cmd cmd)
    {
        w->DispatchFrame(cmd == Cmd::FullState ? MakeFullState() : MakeConsoleFrame(cmd, QByteArray()));
        Drain();
    }
    TFScence* Notice() { return w->Scence(); }
    QString NoticeText() { return Notice()->notlb->Caption(); }
};

TEST_F(DialogTest, ProgressTextFollowsTheKindAndTheBarsPosition)
{
    TFProg* prog = w->Prog();
    // The kind picks the set of texts and the position picks one within it: start, under way or
    // finished. The position is held to the range first, so 20 of 14 gives bar 14 with the
    // finished text, and -4 gives bar 0 with the starting text.
    const struct {
        int max, position, kind, bar;
        const char* text;
    } cases[] = {
        {14, 0, 3, 0, "Iniciando ....."},
        {14, 5, 3, 5, "Guardar scene actual dispositivo ..."},
        {14, 14, 3, 14, "Acabado Guardar datos"},
        {14, 20, 3, 14, "Acabado Guardar datos"},
        {14, -4, 3, 0, "Iniciando ....."},
        {2, 1, 0, 1, "Copiando,por favor espere..."},
        {2, 2, 0, 2, "Copia acabado Channel"},
        {60, 0, 1, 0, "Carga Listo ahora ....."},
        {60, 30, 1, 30, "carga ahora, espera por favor ..."},
        {60, 60, 1, 60, "Acabado datos Cargando"},
        {5, 3, 2, 3, "cargar preestablecido desde el dispositivo, por favor ..."},
        {5, 5, 2, 5, "Acabado de los datos de carga"},
    };
    for (const auto& c : cases) {
        // The maximum is set before the position, since both the limit on the bar and the choice
        // of the finished text depend on it.
        prog->SetMax(c.max);
        prog->SetProgress(c.position, c.kind);
        EXPECT_EQ(prog->Position(), c.bar) << c.position << " of " << c.max;
        EXPECT_EQ(prog->StatusText(), c.text) << c.position << " of " << c.max << ", kind " << c.kind;
    }
    // Another kind moves the bar and leaves the text.
    prog->SetProgress(0, 7);
    EXPECT_EQ(prog->Position(), 0);
    EXPECT_EQ(prog->StatusText(), "Acabado de los datos de carga");
}

TEST_F(DialogTest, ProgressStartShowsAndFinishLeavesTheMaximumAt100Closed)
{
    TFProg* prog = w->Prog();
    // Start sets the maximum, puts the bar back to 0 and restores the opening text. Calling it on
    // a dialog that still shows must do the same, so a second job does not begin at the position
    // where the first one stood.
    prog->Start(14);
    EXPECT_TRUE(prog->isVisible());
    EXPECT_EQ(prog->Max(), 14);
    EXPECT_EQ(prog->windowTitle(), "procesando");
    EXPECT_EQ(prog->StatusText(), "Copia Listo ahora.....");
    prog->SetProgress(9, 3);
    prog->Start(5);   // a dialog still showing is shown afresh
    EXPECT_TRUE(prog->isVisible());
    EXPECT_EQ(prog->Position(), 0);
    prog->Finish();
    EXPECT_FALSE(prog->isVisible());
    EXPECT_EQ(prog->Max(), 100);
    EXPECT_EQ(prog->StatusText(), "Copia Listo ahora.....");
    // A second Finish on a closed dialog must change nothing, as more than one event can end the
    // same job.
    prog->Finish();
    EXPECT_EQ(prog->Max(), 100);
}

TEST_F(DialogTest, NoticeFramesOpenTheirNoticeOnlyWhenNoneIsShowing)
{
    Frame(Cmd::SceneChanged);
    ASSERT_TRUE(Notice()->isVisible());
    EXPECT_EQ(NoticeText(), "La scene del equipo cambio,por favor de click en  actualizar.");
    EXPECT_EQ(Notice()->windowTitle(), "Scene");
    EXPECT_EQ(Notice()->noteLb->Caption(), "Advertencia");
    EXPECT_TRUE(Notice()->btnupdate->isVisible());
    EXPECT_TRUE(Notice()->btnExit->isVisible());
    EXPECT_FALSE(Notice()->btnOK->isVisible());

    // A reset while the scene notice shows: the first notice stays.
    Frame(Cmd::ConsoleReset);
    EXPECT_EQ(NoticeText(), "La scene del equipo cambio,por favor de click en  actualizar.");
    // The notice has to be closed before the next frame, because a frame that arrives while one is
    // showing leaves the old text in place.
    Notice()->btnExit->Click();
    EXPECT_FALSE(Notice()->isVisible());

    Frame(Cmd::SampleRateChanged);
    EXPECT_EQ(NoticeText(), "Sample rate se modifico,seleccione actualizar y por favor espere un momento...");
    EXPECT_EQ(Notice()->windowTitle(), "Sample Rate");
    Notice()->btnExit->Click();

    // After a sample-rate notice the reset notice keeps the Spanish captions.
    Frame(Cmd::ConsoleReset);
    EXPECT_EQ(NoticeText(), "Device had been reseted to default,Please click update button to update the Data,"
                            "Please Wait a moment");
    EXPECT_EQ(Notice()->windowTitle(), "Device");
    // The button captions are left over from the notice before: the reset sets its own text and
    // title but not the captions. What the user reads on the buttons therefore depends on which
    // notices came earlier.
    EXPECT_EQ(Notice()->btnupdate->Caption(), "Actualizar");
    EXPECT_EQ(Notice()->btnExit->Caption(), "Salir");
}

TEST_F(DialogTest, FirstResetNoticeKeepsTheFormsCaptions)
{
    // No other notice has been opened in this window, so the captions are still those stored with
    // the form. This is the counterpart of the Spanish captions checked in the test above.
    Frame(Cmd::ConsoleReset);
    ASSERT_TRUE(Notice()->isVisible());
    EXPECT_EQ(Notice()->btnupdate->Caption(), "Update");
    EXPECT_EQ(Notice()->btnExit->Caption(), "Exit");
    // With false the notice changes over to a single OK button, which closes it as the exit button
    // does.
    Notice()->ShowUpdateButtons(false);
    EXPECT_TRUE(Notice()->btnOK->isVisible());
    Notice()->btnOK->Click();
    EXPECT_FALSE(Notice()->isVisible());
}

TEST_F(DialogTest, UpdateAsksForTheStateAndTheFullStateClosesTheNotice)
{
    GoOnline();
    Frame(Cmd::SceneChanged);
    ASSERT_TRUE(Notice()->isVisible());
    // Going online and receiving the scene frame may leave writes and waits behind. Clearing both
    // records lets the checks below count only what the update click causes.
    client.clear();
    sleeps.clear();
    Notice()->btnupdate->Click();
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.writes[0], QByteArray::fromHex("012003099401000040"));
    EXPECT_TRUE(w->Find<TMemo>("mcb")->Lines().contains("found dfx load currentsece"));
    EXPECT_EQ(sleeps, std::vector<int>{160});
    // The click only sends the request. The notice stays up until the answer has come in, so the
    // user is not told too early that the data is current.
    EXPECT_TRUE(Notice()->isVisible());

    Frame(Cmd::FullState);
    EXPECT_FALSE(Notice()->isVisible());
}

TEST_F(DialogTest, SceneAndRateNoticesFinishTheProgress)
{
    for (Cmd cmd : {Cmd::SampleRateChanged, Cmd::SceneChanged}) {
        w->Prog()->Start(5);
        w->Prog()->SetProgress(3, 2);
        Frame(cmd);
        EXPECT_FALSE(w->Prog()->isVisible()) << int(WireByte(cmd));
        EXPECT_EQ(w->Prog()->Max(), 100);
        // Without this the second round would start with the first notice still open, and its own
        // would not appear.
        Notice()->btnExit->Click();
    }
}

TEST_F(DialogTest, RateMismatchIsAModalNoticeOpenedAfterTheHandler)
{
    QStringList seen;
    // It starts as true, so the final check fails if the hook never runs.
    bool openAfterOk = true;
    Seams::Hooks h = Seams::Current();
    h.modal = [&](QObject* window) {
        auto* notice = qobject_cast<TScenceNoting*>(window);
        ASSERT_NE(notice, nullptr);
        // The hook stands in for the modal run, so the window has to be shown by hand. Otherwise
        // it would already be invisible before the click, and the check after it would prove
        // nothing.
        notice->show();
        seen << notice->windowTitle() << notice->noteLB->Caption();
        notice->CnButton1->Click();
        openAfterOk = notice->isVisible();
    };
    Seams::ScopedHooks keep(h);
    // Both states are set to the opposite of what is expected, so the checks below show that the
    // handler itself cleared the loading flag and closed the progress.
    w->m_sceneLoading = 1;
    w->Prog()->Start(5);
    // The frame is dispatched directly and not through Frame, which would drain the loop and hide
    // the moment between the handler and the notice.
    w->DispatchFrame(MakeConsoleFrame(Cmd::SampleRateMismatch, QByteArray()));
    // Inside the receive handler only the state changes; the notice waits for the loop.
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(w->m_sceneLoading, 0);
    EXPECT_EQ(w->m_deviceReady, 1);
    EXPECT_FALSE(w->Prog()->isVisible());
    Drain();
    EXPECT_EQ(seen, (QStringList{"Scene", "Sample rate diferente,por favor cambie el valor sample rate en el equipo."}));
    EXPECT_FALSE(openAfterOk);
    // The notice is made for one showing and must be gone afterwards, so repeated mismatches do
    // not pile up windows under the main one.
    EXPECT_TRUE(w->findChildren<TScenceNoting*>().isEmpty());
}

TEST_F(DialogTest, DisconnectWarningIsOneWindowBroughtToTheFront)
{
    w->ShowDisconnectNotice();
    TFNote* note = w->Note();
    ASSERT_TRUE(note->isVisible());
    EXPECT_TRUE(note->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(note->size(), QSize(419, 179));
    EXPECT_EQ(note->Label1->Caption(),
              "The  System disconnnected with Halvor Device,\r\ncase of :\r\n"
              "     1:shutdown device  manualy or without power supply\r\n     2:restart the device\r\n"
              "     3: save scence manualy       \r\n  you should  reconnect it or restart the system !");
    // A second warning reuses the window that is already open, so repeated disconnects leave the
    // user only one to close.
    w->ShowDisconnectNotice();
    EXPECT_EQ(w->findChildren<TFNote*>().size(), 1);
    EXPECT_TRUE(note->isVisible());
    note->Button1->Click();
    EXPECT_FALSE(note->isVisible());
}

TEST_F(DialogTest, DialogsAreMadeOnceInTheirStartUpOrderAndSaveFormStaysHidden)
{
    w->CreateDialogs();
    TFProg* prog = w->Prog();
    // Calling it again must keep the dialogs that exist. New ones would leave pointers held
    // elsewhere aimed at the old windows and add a second set of children.
    w->CreateDialogs();
    EXPECT_EQ(w->Prog(), prog);
    EXPECT_EQ(w->findChildren<TFProg*>().size(), 1);
    EXPECT_EQ(w->SaveForm()->windowTitle(), "Saving  Current Scence now please wait");
    EXPECT_EQ(w->SaveForm()->svbar->Max(), 200);
    EXPECT_FALSE(w->SaveForm()->isVisible());
    EXPECT_EQ(prog->size(), QSize(499, 50));
    EXPECT_EQ(w->Scence()->size(), QSize(359, 169));
}

TEST(FileDialogSeam, FiltersReadAsQtsAndNoWindowSystemMeansCancelled)
{
    // The input is pairs of text and pattern split by bars. A text that already holds its pattern
    // in brackets stays as it is; otherwise the pattern is added in brackets, and the pairs are
    // joined by two semicolons, as Qt expects.
    EXPECT_EQ(QtFileFilter("DSP files(*.dsp)|*.dsp"), "DSP files(*.dsp)");
    EXPECT_EQ(QtFileFilter("Text|*.txt|All|*"), "Text (*.txt);;All (*)");
    EXPECT_EQ(QtFileFilter(""), "");
    // Without a hook (and so without the product's dialogs) nobody chooses a file.
    Seams::Hooks none = Seams::Current();
    none.fileDialog = nullptr;
    none.modal = nullptr;
    Seams::ScopedHooks keep(none);
    EXPECT_TRUE(Seams::FileDialog(Seams::FileDialogKind::Save, "SCE files(*.sce)|*.sce").isEmpty());
    bool ran = false;
    // With no hook the function passed in still has to run, and a null window must be accepted.
    Seams::RunModal(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

}
