// The channel names (the name edits, name.cha, the rename dialog and where it opens),
// the edition's branding on the window and the About box.
#include "console/Channels.h"
#include "console/Lxover.h"
#include "console/NameFile.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Lcopyright.h"
#include "ui/dialogs/FAbout.h"
#include "ui/dialogs/XChangeNoteForm.h"
#include <QDir>
#include <QPointer>

namespace {

const char kCaption[] = "Informacion";
// The two checks of the file keep their messages as the users know them.
const char kWrongLengthText[] = "EI archivo no puede coinicidir conel tipo de canal";
const char kWrongHeaderText[] = "El archivo no puede coincidir con el tipo de canal";
const char kUnreadableText[] = "No se puede leer el archivo de nombres de canal:";
const char kUnwritableText[] = "No se puede guardar el archivo de nombres de canal:";

// Counted after trimming: "B " has one character left and is refused, "Bo" is accepted.
constexpr int kMinNameLength = 2;
constexpr qint64 kLongPressMs = 1000;

// Where the rename dialog opens, below the window's top and right of the strip's left edge.
struct PopupOffset {
    int down, right;
};
PopupOffset RenamePopupOffset(int n)
{
    switch (KindOfChannel(n)) {
    case ChannelKind::Input: return {236, 16};
    case ChannelKind::Subgroup: case ChannelKind::Main: return {250, 500};
    default: return {10, 578};   // the aux strips, returns, tape, talkback and effects
    }
}

}

void TFmain::BindNameHandlers()
{
    // Button names count from 1 while channels count from 0, so btnch1 belongs to channel 0. All
    // buttons share the same two handlers, which tell them apart by the sender.
    for (int n = 1; n <= kChannelCount; ++n)
        if (auto* b = Find<TCnButton>(QString("btnch%1").arg(n))) {
            b->OnMouseDown = [this](QObject* s, TMouseButton bt, TShiftState sh, int x, int y) {
                btnch1MouseDown(s, bt, sh, x, y);
            };
            b->OnMouseUp = [this](QObject* s, TMouseButton bt, TShiftState sh, int x, int y) {
                btnch1MouseUp(s, bt, sh, x, y);
            };
        }
    if (auto* item = Find<TMenuItem>("AboutSaronel1"))
        item->OnClick = [this](QObject* s) { AboutSaronel1Click(s); };
    // ShowBranding hands this list to the edition, so it must be made and filled before that runs.
    // Adding it to Components registers it in the window's name index.
    logimglist = new TImageList(this, "logimglist", Edition::kLogoSize, Edition::kLogoSize);
    Edition::FillLogoList(*logimglist);
    Components().Add(logimglist);
}

// --- the names

QString TFmain::GetChannelName(int n) const
{
    return m_xover ? m_xover->GetChannelName(n) : QString();
}

void TFmain::SetChannelName(const QString& text, int n)
{
    // A name that is too short, a channel out of range or a missing model ends the call without a
    // message, and both the model and the edit keep the old name.
    const QString name = text.trimmed();
    if (!m_xover || !ValidChannel(n) || name.size() < kMinNameLength)
        return;
    m_xover->SetChannelName(name, n);
    // The edit shows what was typed; the model keeps the first 8 characters.
    if (auto* e = Find<TEdit>(QString("sEdit%1").arg(n + 1)))
        e->SetText(name);
}

void TFmain::ResetChannelName(int n)
{
    if (!m_xover)
        return;
    m_xover->ResetChannelName(n);
    // The edit is filled from the model, so this has to come after the reset or it would show the
    // old name again.
    ShowChannelName(n);
}

void TFmain::ShowChannelName(int n)
{
    if (!m_xover)
        return;
    if (auto* e = Find<TEdit>(QString("sEdit%1").arg(n + 1)))
        e->SetText(m_xover->GetChannelName(n));
}

void TFmain::ShowChannelNames()
{
    // The file is read before the edits are filled. If it is missing or refused, the loop shows
    // whatever names the model holds already.
    LoadChannelNames();
    for (int n = 0; n < kChannelCount; ++n)
        ShowChannelName(n);
}

QString TFmain::ChannelNamesPath()
{
    return NameFile::PathIn(Seams::ProgramFolder());
}

void TFmain::LoadChannelNames()
{
    if (!m_xover)
        return;
    const QString path = ChannelNamesPath();
    const NameFile::ReadResult file = NameFile::Read(path);
    switch (file.status) {
    case NameFile::Status::Missing:
        // No rename yet: the defaults stay, and nothing is said.
        return;
    case NameFile::Status::WrongLength:
        // The names it holds may still be wanted: it is moved aside, not deleted.
        Seams::MessageBox(kWrongLengthText, kCaption);
        NameFile::MoveAside(path);
        return;
    case NameFile::Status::Unreadable:
        Seams::MessageBox(QString(kUnreadableText) + "\n" + QDir::toNativeSeparators(path) + "\n" + file.error,
                          kCaption);
        break;
    case NameFile::Status::WrongHeader:
        Seams::MessageBox(kWrongHeaderText, kCaption);
        setEnabled(true);
        break;
    case NameFile::Status::Ok:
        setEnabled(false);
        m_xover->ParseChannelNamesFile(file.names);
        setEnabled(true);
        break;
    }
    QDir::setCurrent(Seams::ProgramFolder());
}

bool TFmain::SaveChannelNames()
{
    // False has two meanings for the caller: there is no model and nothing was said, or the write
    // failed and the user has seen the path and the reason.
    if (!m_xover)
        return false;
    const QString path = ChannelNamesPath();
    QString error;
    if (NameFile::Write(path, m_xover->BuildChannelNamesText(), &error))
        return true;
    Seams::MessageBox(QString(kUnwritableText) + "\n" + QDir::toNativeSeparators(path) + "\n" + error, kCaption);
    return false;
}

void TFmain::PrepareChannelNameEdits()
{
    for (int n = 1; n <= kChannelCount; ++n)
        if (auto* e = Find<TEdit>(QString("sEdit%1").arg(n))) {
            // Read-only keeps the user from typing in the edit, but it must stay enabled, since a
            // disabled Qt widget gets no mouse clicks and the click is what opens the rename
            // dialog.
            e->SetReadOnly(true);
            e->SetEnabled(true);
            e->OnClick = [this](QObject* s) { sEdit1Click(s); };
        }
}

// --- opening the rename dialog

void TFmain::ShowRenamePopup(int n)
{
    // The dialog is placed by the strip that holds the button, so a button without a parent opens
    // nothing.
    auto* button = Find<TCnButton>(QString("btnch%1").arg(n + 1));
    if (!button || !button->parentWidget())
        return;
    // Made on first use and then kept; later calls only move it and give it another channel.
    if (!XChangeNote)
        XChangeNote = new TXChangeNote(this);
    const PopupOffset at = RenamePopupOffset(n);
    const QPoint window = pos();
    // For an input with the window at (100, 50) and its strip at x = 200, the dialog goes to 100 +
    // 200 + 16 = 316 across and 50 + 236 = 286 down.
    XChangeNote->move(window.x() + button->parentWidget()->x() + at.right, window.y() + at.down);
    // Set on every call, so a dialog that is already open switches to the channel clicked last.
    XChangeNote->SetChannel(n);
    if (!XChangeNote->isVisible())
        XChangeNote->show();
    XChangeNote->raise();
    XChangeNote->activateWindow();
}

void TFmain::btnch1MouseDown(QObject*, TMouseButton, TShiftState, int, int)
{
    m_btnDownTime = Seams::NowMs();
}

void TFmain::btnch1MouseUp(QObject* Sender, TMouseButton, TShiftState, int, int)
{
    m_btnUpTime = Seams::NowMs();
    const qint64 down = m_btnDownTime;
    // The press is used up here: -1 means none is pending, so a release that had no press before
    // it is dropped by the next test.
    m_btnDownTime = -1;
    if (down < 0)
        return;
    // Whole seconds held, the fraction dropped: 1.0 s or more opens the dialog.
    if (qAbs(m_btnUpTime - down) / kLongPressMs < 1)
        return;
    // A hold of 999 ms divides to 0 and has been dropped above; 1500 ms gives 1 and gets here. Tag
    // must hold the channel counted from 0, as ShowRenamePopup adds the 1 for the name.
    if (auto* b = dynamic_cast<TCnButton*>(Sender))
        ShowRenamePopup(b->Tag());
}

void TFmain::sEdit1Click(QObject* Sender)
{
    if (auto* e = dynamic_cast<TEdit*>(Sender))
        ShowRenamePopup(e->Tag());
}

// --- branding and the About box

void TFmain::ShowBranding()
{
    LCopyRight edition(Edition::kBuildRow);
    if (auto* rd = Find<TRadioButton>("loadrd0"))
        rd->SetCaption(Edition::BuildModel());
    // Uses the list filled in BindNameHandlers, so the handlers must be bound before the branding
    // is shown.
    edition.Load(logimglist, Find<TImage>("sysImge"));
    const QString title = edition.ProductTitle() + edition.Version();
    setWindowTitle(title);
    const struct {
        const char* name;
        QString text;
    } labels[] = {
        {"prodNameLabel", title},
        {"compLabel", edition.Company()},
        {"compTelLabel", edition.Telephone()},
        {"netAddrLabel", edition.WebAddress()},
    };
    for (const auto& l : labels)
        if (auto* label = Find<TLabel>(l.name))
            label->SetCaption(l.text);
}

void TFmain::AboutSaronel1Click(QObject*)
{
    // The guarded pointer turns null if the box is destroyed while it runs, for instance together
    // with its parent window. The lambda then skips exec and the delete below acts on null, which
    // does nothing.
    QPointer<TfmAbout> box = new TfmAbout(this);
    Seams::RunModal(box, [box] {
        if (box)
            box->exec();
    });
    delete box.data();
}
