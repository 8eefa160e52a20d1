// The memories page: the console's memories (names, save, recall, delete), preset and
// scene files on the computer, and the channel copy.
#include "console/Client.h"
#include "console/Lxover.h"
#include "console/PresetFile.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"
#include "ui/dialogs/Fprog.h"
#include <QCoreApplication>
#include <QDir>

namespace {
// One step per copied channel, so a copy to five targets keeps the progress dialog up for 5 x 150
// = 750 ms.
constexpr int kCopyStepMs = 150;
// Together with the next constant this makes a scene save last about 14 s: fourteen steps of one
// second.
constexpr int kSceneSaveSteps = 14;
constexpr int kSceneSaveStepMs = 1000;
// The recall wait gives up after five steps of 20 + 100 ms, about 0.6 s in all.
constexpr int kRecallSteps = 5;
constexpr int kRecallStepMs = 20;
constexpr int kRecallWaitMs = 100;    // one recall step's wait for the console's notice
// With a silent console the ready check runs through ten rounds of 200 + 200 ms, so the caller is
// held for about 4 s.
constexpr int kReadyRounds = 10;
constexpr int kReadyWaitMs = 200;     // one round's wait for the ready answers
constexpr int kReadyPauseMs = 200;
constexpr int kReadyNeeded = 3;       // answers a load needs to find the console free
constexpr int kOutOfReach = 1410065407;   // a connect countdown the poll timer never runs down
constexpr int kCopyTab = 1;
constexpr int kSystemTab = 2;

// Progress texts of the dialog.
constexpr int kProgressCopy = 0, kProgressRecall = 2, kProgressSave = 3;

const char* const kInfo = "Informacion";

QString AppTitle() { return QCoreApplication::applicationName(); }

// The file dialog changes nothing here, but the program's own files (name.cha) are
// found beside the program: the current folder is put back there.
void RestoreProgramFolder() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

// A missing radio button counts as not checked. The save and load handlers therefore do nothing
// when neither of the two buttons exists.
bool Checked(const TRadioButton* b) { return b && b->Checked(); }
}

void TFmain::BindMemoryHandlers()
{
    // The inner lambda copies the handler pointer because it outlives this call. A button that is
    // not on the form is passed over, so the bindings below do not depend on each other.
    auto click = [this](const char* name, void (TFmain::*handler)(QObject*)) {
        if (auto* b = Find<TButton>(name))
            b->OnClick = [this, handler](QObject* s) { (this->*handler)(s); };
    };
    click("btnLoad", &TFmain::btnLoadClick);
    click("btnSave", &TFmain::btnSaveClick);
    click("btnCopy", &TFmain::btnCopyClick);
    click("LoadB", &TFmain::loadBClick);
    click("btnsavego", &TFmain::btnsavegoClick);
    click("btnDelete", &TFmain::btnDeleteClick);
    click("btnSelectAll", &TFmain::btnSelectAllClick);
    click("copyGo", &TFmain::copyGoClick);
    if (auto* g = Find<TRadioGroup>("cngpx"))
        g->OnClick = [this](QObject* s) { cngpxClick(s); };
    // Both buttons share one handler. It reads the state of loadrd1 itself, so it does not matter
    // which of them sent the click.
    for (const char* name : {"loadrd0", "loadrd1"})
        if (auto* r = Find<TRadioButton>(name))
            r->OnClick = [this](QObject* s) { loadrd1Click(s); };
    if (auto* e = Find<TEdit>("ed_prestName"))
        e->OnKeyPress = [this](QObject* s, char& key) { ed_prestNameKeyPress(s, key); };
    if (auto* pc = Find<TPageControl>("systemPG"))
        pc->OnChange = [this](QObject* s) { systemPGChange(s); };
    if (auto* l = Find<TCheckListBox>("cbxListAll"))
        l->OnClick = [this](QObject* s) { cbxListAllClick(s); };
    if (auto* l = Find<TListBox>("lbx3"))
        l->OnClick = [this](QObject* s) { lbx3Click(s); };
    auto* kinds = Find<TRadioGroup>("cngpx");
    // The file dialogs take their filter from m_presetFilter, which cngpxClick renews on a click.
    // It is filled here so that a dialog opened before the first click has one too.
    m_presetFilter = PresetFileFilter(kinds ? kinds->ItemIndex() : PresetDsp);
}

namespace {
// The kind the radio group shows: its items are in PresetKind order; -1 without the group.
PresetKind KindOf(const TFmain& w)
{
    auto* g = w.Find<TRadioGroup>("cngpx");
    // The result can lie outside the named kinds. Code that turns a page of nbload or builds an
    // "lbx" name from it tests it with ValidKind first.
    return PresetKind(g ? g->ItemIndex() : -1);
}
bool ValidKind(int kind) { return kind >= PresetDsp && kind <= PresetScene; }
}

QString TFmain::PresetFileFilter(int kind) { return PresetFile::Filter(kind); }
QString TFmain::PresetFileExtension(int kind) { return PresetFile::Extension(kind); }

// --- the window's side of the preset files

int TFmain::ShownGeqRow() const
{
    // FindGeqPageControl picks one of two page controls by the sample rate and returns a plain
    // QObject, hence the cast. Without a model or the control the row is -1.
    auto* pc = qobject_cast<TPageControl*>(FindGeqPageControl());
    return pc ? pc->ActivePageIndex() : -1;
}

int TFmain::ShownEffectProcessor() const
{
    auto* pc = Find<TPageControl>("effectpg");
    return pc ? pc->ActivePageIndex() : -1;
}

bool TFmain::FindEffectTypeGroup(int processor, int* itemIndex) const
{
    // Processors count from 0 but the groups are named from 1: processor 0 has efgpx1. When the
    // group is missing, *itemIndex keeps its old value, so the caller must look at the result
    // first.
    auto* g = Find<TRadioGroup>(QString("efgpx%1").arg(processor + 1));
    if (!g)
        return false;
    if (itemIndex)
        *itemIndex = g->ItemIndex();
    return true;
}

void TFmain::TurnEffectFace(int processor, int type) { turn_effect_face(processor, type); }

void TFmain::ShowSelectedChannel(int ch)
{
    if (m_sync)
        m_sync->ShowSelectedChannel(ch);
}

// The value is cut to 8 bits: 256 becomes 0 and -1 becomes 255.
void TFmain::SetAcceptSystemState(int value) { m_systemAccept = uint8_t(value); }

// --- helpers

void TFmain::MarkSelectedChannelButtons(bool off)
{
    if (m_sync)
        m_sync->MarkSelectedChannelButtons(off);
}

int TFmain::SelectedMemorySlot(int kind) const
{
    // List names use the kind as it is, counted from 0. The answer -1 covers three cases alike: an
    // invalid kind, a missing list and a list with no row selected.
    auto* list = ValidKind(kind) ? Find<TListBox>(QString("lbx%1").arg(kind)) : nullptr;
    return list ? list->ItemIndex() : -1;
}

int TFmain::MemorySourceOf(int kind) const
{
    // What a save takes as its source depends on the kind: the current channel, the GEQ tab shown
    // or the effects tab shown. A scene has nothing to look up and gets a fixed 1.
    switch (kind) {
    case PresetDsp: return m_xover ? m_xover->GetCurrentChannel() : -1;
    case PresetGeq: return ShownGeqRow();
    case PresetDfx: return ShownEffectProcessor();
    case PresetScene: return 1;
    default: return -1;
    }
}

void TFmain::SetAllChecks(TCheckListBox* list, bool on)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Checked(i) != on)
            list->SetChecked(i, on);
}

void TFmain::RequestCurrentScene()
{
    if (m_xover)
        m_xover->RequestCurrentScene(m_client);
    LogEvent("found dfx load currentsece");
    // The pause follows the request, so the caller goes on 160 ms later at the earliest, even when
    // there is no model and nothing was sent.
    Seams::Sleep(160);
}

int TFmain::WaitDeviceReady()
{
    // Counting starts afresh, so answers from an earlier check cannot make this one pass. Nothing
    // in the loop raises the count itself; that happens while messages are processed.
    m_readyCount = 0;
    for (int round = 0; round < kReadyRounds; ++round) {
        // Bounded: a silent console (or none) ends the round all the same.
        Seams::WaitAndProcessMessages(kReadyWaitMs);
        // Leaving early takes a fourth answer. A run that ends with exactly three goes through all
        // the rounds and still passes the caller's test.
        if (m_readyCount > kReadyNeeded) {
            LogEvent("device isready is true");
            break;
        }
        // The ping closes the round, so its answers can be counted during the next round's wait.
        // The first round waits before any ping has gone out from here.
        if (m_xover)
            m_xover->SendPing(m_client);
        Seams::Sleep(kReadyPauseMs);
    }
    return m_readyCount;
}

void TFmain::WaitSceneRecall()
{
    TFProg* prog = Prog();
    prog->Start(kRecallSteps);
    for (int i = 0; i < kRecallSteps; ++i) {
        Seams::Sleep(kRecallStepMs);
        prog->SetProgress(i, kProgressRecall);
        Seams::WaitAndProcessMessages(kRecallWaitMs);
        // loadBClick sets this mark to 1 before the wait, and 0 means the recall is over. The bar
        // then jumps to 5 of 5. If the mark stays set, the function returns after the last step
        // all the same and the caller is not told which case it was.
        if (m_sceneLoading == 0) {
            prog->SetProgress(kRecallSteps, kProgressRecall);
            return;
        }
    }
}

// --- page buttons and page state

void TFmain::btnLoadClick(QObject*)
{
    const PresetKind kind = KindOf(*this);
    if (m_xover)
        m_xover->RequestMemoryNames(kind, m_client);
    // The pages of nbload stand in the order of the kinds, so the kind serves directly as page
    // index. An invalid kind leaves the page as it is.
    if (auto* nb = Find<TNotebook>("nbload"); nb && ValidKind(kind))
        nb->SetPageIndex(kind);
    SelectMemoryPage(0);
    MarkSelectedChannelButtons(true);
}

void TFmain::btnSaveClick(QObject*)
{
    SelectMemoryPage(0);
    MarkSelectedChannelButtons(true);
}

void TFmain::btnCopyClick(QObject*)
{
    SelectMemoryPage(kCopyTab);
    // The copy source starts out as the console's current channel; the user can pick another
    // before pressing copyGo, which reads the box again.
    if (auto* source = Find<TComboBox>("fcbx"); source && m_xover)
        source->SetItemIndex(m_xover->GetCurrentChannel());
    MarkSelectedChannelButtons(true);
}

void TFmain::cngpxClick(QObject*)
{
    const PresetKind kind = KindOf(*this);
    if (auto* nb = Find<TNotebook>("nbload"); nb && ValidKind(kind))
        nb->SetPageIndex(kind);
    // The open and save dialogs use this filter later, so it has to follow each change of kind.
    m_presetFilter = PresetFileFilter(kind);
    if (m_xover)
        m_xover->RequestMemoryNames(kind, m_client);
}

void TFmain::loadrd1Click(QObject*)
{
    // The name is read only when saving to a console memory, so the edit and its label disappear
    // when loadrd1, the file choice, is checked. If that button is missing they stay visible.
    const bool named = !Checked(Find<TRadioButton>("loadrd1"));
    if (auto* e = Find<TEdit>("ed_prestName"))
        e->SetVisible(named);
    if (auto* l = Find<TLabel>("enterPresetLabel"))
        l->SetVisible(named);
}

void TFmain::lbx3Click(QObject*)
{
    const PresetKind kind = KindOf(*this);
    if (auto* nb = Find<TNotebook>("nbload"); nb && ValidKind(kind) && nb->PageIndex() != kind)
        nb->SetPageIndex(kind);
}

void TFmain::ed_prestNameKeyPress(QObject*, char& Key)
{
    // Letters without accents, digits and backspace (8) pass. Setting Key to 0 swallows the
    // keystroke: 'A' (65) stays, a space (32) becomes 0 and does not reach the edit.
    const bool keep = (Key >= '0' && Key <= '9') || (Key >= 'a' && Key <= 'z') || (Key >= 'A' && Key <= 'Z') || Key == 8;
    if (!keep)
        Key = 0;
}

void TFmain::systemPGChange(QObject*)
{
    // While the guard is set a page change sends nothing to the console and leaves the source box
    // alone.
    if (m_systemPageGuard)
        return;
    auto* pc = Find<TPageControl>("systemPG");
    if (!pc || !m_xover)
        return;
    switch (pc->ActivePageIndex()) {
    case 0:
        m_xover->RequestMemoryNames(KindOf(*this), m_client);
        break;
    case kCopyTab:
        if (auto* source = Find<TComboBox>("fcbx"))
            source->SetItemIndex(m_xover->GetCurrentChannel());
        break;
    case kSystemTab:
        m_xover->SendChannelSelect(SelectKind::Memories, 0, m_client, 0);
        break;
    default:
        break;
    }
}

// --- save, load, delete

void TFmain::btnsavegoClick(QObject*)
{
    // The checks run from model and kind through the link, the name and the slot to the overwrite
    // question. Each one returns at once, so nothing has been sent or renamed when one of them
    // fails.
    if (Checked(Find<TRadioButton>("loadrd0"))) {
        const PresetKind kind = KindOf(*this);
        if (!m_xover || !ValidKind(kind))
            return;
        if (!m_client || !m_client->IsOpen()) {
            Seams::MessageBox("Conecte su equipo.", AppTitle());
            return;
        }
        auto* nameEdit = Find<TEdit>("ed_prestName");
        // Trimming comes before the test, so a name made of spaces alone is refused as empty.
        const QString name = nameEdit ? nameEdit->Text().trimmed() : QString();
        if (name.isEmpty()) {
            Seams::MessageBox("El nombre de la memoria no puede estar vacio.", AppTitle());
            return;
        }
        const int slot = SelectedMemorySlot(kind);
        if (slot == -1) {
            Seams::MessageBox("Elija  la posicion de memoria!", AppTitle());
            return;
        }
        // The question comes up for a used slot only; a free one is written without asking. An
        // answer other than Yes leaves the memory as it was.
        if (m_xover->IsMemorySlotUsed(kind, slot)
            && Seams::MessageBox("Desea sobrescribir la memoria?", kInfo, Seams::Buttons::YesNo) != Seams::Answer::Yes)
            return;
        LogEvent("emptyIndex is :" + QString::number(slot));
        m_xover->SetMemoryName(kind, slot, name);
        m_xover->SaveToDeviceMemory(kind, MemorySourceOf(kind), m_client, slot);
        if (kind == PresetScene) {
            // The console stores the scene meanwhile; the keep-alive polls go on.
            TFProg* prog = Prog();
            prog->Start(kSceneSaveSteps);
            // The loop runs on time alone and looks for no answer from the console. The bar gets 0
            // to 13, one step after each poll.
            for (int i = 0; i < kSceneSaveSteps; ++i) {
                Seams::Sleep(kSceneSaveStepMs);
                m_xover->SendPoll(m_client);
                prog->SetProgress(i, kProgressSave);
            }
            prog->Finish();
        }
        return;
    }
    if (Checked(Find<TRadioButton>("loadrd1")))
        SavePresetFile();
}

void TFmain::SavePresetFile()
{
    const PresetKind kind = KindOf(*this);
    if (!m_xover || !ValidKind(kind))
        return;
    const QString chosen = Seams::FileDialog(Seams::FileDialogKind::Save, m_presetFilter);
    if (!chosen.trimmed().isEmpty()) {
        const QByteArray content = PresetFile::Compose(kind, m_xover->BuildPresetData(kind));
        const QString target = PresetFile::SaveTarget(chosen, kind);
        QString error;
        // Every failure is told; the earlier file keeps its bytes wherever the folder allows.
        if (!PresetFile::Write(target, content, &error))
            Seams::MessageBox("No se pudo guardar el archivo " + QDir::toNativeSeparators(target) + ": " + error, kInfo);
    }
    RestoreProgramFolder();
}

void TFmain::loadBClick(QObject*)
{
    if (Checked(Find<TRadioButton>("loadrd0"))) {
        const PresetKind kind = KindOf(*this);
        auto* list = ValidKind(kind) ? Find<TListBox>(QString("lbx%1").arg(kind)) : nullptr;
        if (!list || !m_xover)
            return;
        // With no row selected the first memory is recalled, unlike saving and deleting, which go
        // no further without a selection.
        const int slot = list->ItemIndex() < 0 ? 0 : list->ItemIndex();
        if (kind == PresetScene) {
            // WaitSceneRecall ends early once it finds this mark at 0, so it must be set before
            // that wait starts.
            m_sceneLoading = 1;
            m_connectCountdown = kOutOfReach;
            // Gate and EQ frames of the recalled scene are applied.
            m_dragPoint = -1;
        } else if (kind == PresetDsp) {
            // The console's answer to the recall sets the mark again.
            ClearDeviceReady();
        }
        if (kind == PresetScene)
            WaitSceneRecall();
        m_xover->LoadFromDeviceMemory(kind, slot, m_client);
        return;
    }
    if (Checked(Find<TRadioButton>("loadrd1")))
        LoadPresetFile();
}

void TFmain::LoadPresetFile()
{
    if (!m_xover)
        return;
    if (m_client && m_client->IsOpen() && WaitDeviceReady() < kReadyNeeded) {
        Seams::MessageBox(QString::fromUtf8("El dispositivo está ocupado, por favor espere amoument!"), AppTitle());
        return;
    }
    const QString chosen = Seams::FileDialog(Seams::FileDialogKind::Open, m_presetFilter);
    if (!chosen.trimmed().isEmpty()) {
        const PresetKind kind = KindOf(*this);
        QByteArray buffer;
        QString error;
        switch (PresetFile::Read(chosen, kind, &buffer, &error)) {
        case PresetFile::ReadResult::CannotRead:
            Seams::MessageBox("No se puede leer el archivo " + QDir::toNativeSeparators(chosen) + ": " + error, kInfo);
            break;
        case PresetFile::ReadResult::BadLength:
            Seams::MessageBox(QString::fromUtf8("El archivo no se puede cargar como un único preset!"), kInfo);
            break;
        case PresetFile::ReadResult::WrongHeader:
        case PresetFile::ReadResult::WrongEffectType:   // no effect of this editor's kind
            Seams::MessageBox("EI archivo no puede coinicidir conel tipo de canal", kInfo);
            break;
        case PresetFile::ReadResult::Ok:
            setEnabled(false);
            ClearDeviceReady();
            EnableReceive();
            // The poll timer must not end the link while the scene goes up.
            if (kind == PresetScene)
                m_connectCountdown = kOutOfReach;
            m_xover->ApplyPresetData(kind, m_client, buffer);
            setEnabled(true);
            SetDeviceReady();
            break;
        }
    }
    RestoreProgramFolder();
}

void TFmain::btnDeleteClick(QObject*)
{
    const PresetKind kind = KindOf(*this);
    auto* list = ValidKind(kind) ? Find<TListBox>(QString("lbx%1").arg(kind)) : nullptr;
    if (!list || !m_xover)
        return;
    const int slot = list->ItemIndex();
    LogEvent("select itemindex is :" + QString::number(slot));
    // The slot is tested first, so without a selected row (-1) the user is not even asked.
    if (slot < 0 || Seams::MessageBox("Desea borrar esta memoria?", kInfo, Seams::Buttons::YesNo) != Seams::Answer::Yes)
        return;
    LogEvent("send cmd delete begin ");
    m_xover->DeleteDeviceMemory(kind, slot, m_client);
    LogEvent("send cmd delete after ");
}

// --- copy page

void TFmain::btnSelectAllClick(QObject*)
{
    auto* list = Find<TCheckListBox>("cbxListAll");
    if (!list)
        return;
    m_selectAllToggle = m_selectAllToggle ? 0 : 1;
    SetAllChecks(list, m_selectAllToggle != 0);
    if (auto* b = Find<TButton>("btnSelectAll"))
        b->SetCaption(m_selectAllToggle ? "Cancelar" : "Seleccionar todo");
    // Comes after the bulk change; the other way round, SetAllChecks could tick again what is
    // unticked here.
    if (m_sync)
        m_sync->UncheckCopyTargets();
}

void TFmain::cbxListAllClick(QObject*)
{
    if (m_sync)
        m_sync->UncheckCopyTargets();
}

void TFmain::DisSelectAllClick(QObject*) { SetAllChecks(Find<TCheckListBox>("cbxListAll"), false); }

void TFmain::copyGoClick(QObject*)
{
    auto* list = Find<TCheckListBox>("cbxListAll");
    auto* from = Find<TComboBox>("fcbx");
    auto* go = Find<TButton>("copyGo");
    // The source row is checked before anything is disabled, so this return leaves no control
    // locked. An empty box gives -1 and stops here.
    if (!list || !from || !m_xover || from->ItemIndex() < 0 || from->ItemIndex() >= kChannelCount)
        return;
    const int source = from->ItemIndex();
    // Button and window stay disabled through the question and the progress steps, so a second
    // click cannot start another copy in between.
    if (go)
        go->SetEnabled(false);
    setEnabled(false);
    if (Seams::MessageBox("Se copiaran los datos del canal a otros canales,esta seguro?", kInfo, Seams::Buttons::YesNo)
        == Seams::Answer::Yes) {
        int count = 0;
        const int items = qMin(list->Count(), kChannelCount);
        for (int i = 0; i < items; ++i) {
            // The source is skipped even when its row is ticked: it is neither copied onto itself
            // nor counted.
            if (i == source)
                continue;
            if (list->Checked(i)) {
                m_xover->MarkCopyTarget(i, true);
                m_xover->CopyChannelSettings(i, source);
                ++count;
            } else {
                // Unticked channels are unmarked explicitly, otherwise the marks of an earlier
                // copy would still stand when this one is sent.
                m_xover->MarkCopyTarget(i, false);
            }
        }
        LogEvent("need copy channel count is " + QString::number(count));
        // The call gets the source but no list of targets, so the marks in the model must be
        // complete before it.
        m_xover->SendChannelCopy(source, m_client);
        TFProg* prog = Prog();
        prog->Start(count);
        // For three targets the bar gets 0, 1, 2 and the loop takes 450 ms.
        for (int i = 0; i < count; ++i) {
            Seams::Sleep(kCopyStepMs);
            prog->SetProgress(i, kProgressCopy);
        }
        prog->Finish();
    }
    // Runs after a No as well, so window, faders, receiving and button return to their normal
    // state whatever the answer was.
    setEnabled(true);
    if (m_sync)
        m_sync->ShowSoloMuteFaders();
    EnableReceive();
    if (go)
        go->SetEnabled(true);
}
