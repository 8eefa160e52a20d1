/*
 * Edits one channel's name on behalf of the main window, which holds the names and saves them.
 * SetChannel picks the channel, and showing the dialog loads its current name, selected, into the
 * edit. Typed keys pass edInputKeyPress, while a second filter on the edit's text catches pasted
 * input. Enter stores the typed name, the button restores the default one, and both save the names
 * and close.
 */
#include "ui/dialogs/XChangeNoteForm.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include <QApplication>
#include <QFrame>
#include <QShowEvent>

TXChangeNote* XChangeNote = nullptr;

namespace {

// Sized in pixels, not points, because the controls are placed at fixed pixel positions.
QFont PixelFont(const QString& family, int pixels)
{
    QFont f = MakeFont(family);
    f.setPixelSize(pixels);
    return f;
}

// Besides letters and digits, backspace (8) and Enter (13) must pass: one for correcting, the
// other for edInputKeyPress to act on.
bool AllowedKey(char key)
{
    const unsigned char k = static_cast<unsigned char>(key);
    return k == 8 || k == 13 || (k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z');
}

// Compares plain ASCII ranges, so an accented letter such as é is refused, which QChar's own
// letter test would accept.
bool AllowedCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

constexpr int kInputLength = 9;

}

// Parent and name source are the same window. If neither main nor Fmain is set, m_main is null,
// hence the checks before each use.
TXChangeNote::TXChangeNote(TFmain* main) : QDialog(main ? main : Fmain), m_main(main ? main : Fmain)
{
    setObjectName("XChangeNote");
    setWindowTitle("ChangeName:");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(234, 192);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(pal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(3, 6, 230, 187);

    titleLB = new TLabel(this, "titleLB");
    titleLB->setFont(PixelFont("Arial", 16));
    titleLB->SetCaption("Channel");
    titleLB->SetBounds(80, 12, 57, 18);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel2->setGeometry(9, 33, 217, 7);

    titleName = new TLabel(this, "titleName");
    titleName->setFont(PixelFont("Arial", 16));
    titleName->SetCaption("Name:");
    titleName->SetBounds(10, 59, 60, 18);

    edInput = new TEdit(this, "edInput");
    edInput->setFont(PixelFont("MS Sans Serif", 27));
    edInput->SetMaxLength(kInputLength);
    edInput->SetBounds(72, 48, 145, 40);
    edInput->OnKeyPress = [this](QObject* s, char& k) { edInputKeyPress(s, k); };
    // Paste and input methods bypass the key filter: what they bring is filtered the same way.
    connect(edInput, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // For example, a pasted "Vox-1 é" becomes "Vox1".
        QString kept;
        for (QChar c : typed)
            if (AllowedCharacter(c))
                kept += c;
        kept.truncate(kInputLength);
        // Rewritten only when something was dropped, since setting the text moves the cursor to
        // the end and would disturb typing in the middle.
        if (kept != typed)
            edInput->SetText(kept);
    });

    btnDefault = new TButton(this, "btnDefault");
    btnDefault->setFont(PixelFont("Arial", 16));
    btnDefault->SetCaption("Default Name");
    btnDefault->SetBounds(23, 112, 193, 65);
    // Enter belongs to the edit: the button must not take it as the dialog's default.
    btnDefault->setAutoDefault(false);
    btnDefault->setDefault(false);
    btnDefault->OnClick = [this](QObject* s) { btnDefaultClick(s); };

    setTabOrder(edInput, btnDefault);
    FormCreate();
}

TXChangeNote::~TXChangeNote()
{
    // Clears the global pointer only if it refers to this instance, so destroying another dialog
    // leaves it valid.
    if (XChangeNote == this)
        XChangeNote = nullptr;
}

void TXChangeNote::FormCreate()
{
    setWindowIcon(QApplication::windowIcon());
}

void TXChangeNote::SetChannel(int n)
{
    const bool changed = n != m_channel;
    m_channel = n;
    // A hidden dialog needs no refresh, as FormShow loads the name on the next show. Setting the
    // same channel again keeps what the user has typed.
    if (changed && isVisible())
        ShowChannelText();
}

void TXChangeNote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Restoring a minimised dialog is no new rename.
    if (!e->spontaneous())
        FormShow();
}

void TXChangeNote::ShowChannelText()
{
    // Without a main window the edit starts empty.
    edInput->SetText(m_main ? m_main->GetChannelName(m_channel).trimmed() : QString());
    // As the class library's edit on entry: the whole name selected, so typing replaces it.
    edInput->selectAll();
}

void TXChangeNote::FormShow()
{
    ShowChannelText();
    titleLB->SetCaption("CH");
    titleName->SetCaption("Nombre:");
    setWindowTitle("Editar nombre");
    btnDefault->SetCaption("Predeterminado");
    edInput->setFocus();
}

void TXChangeNote::edInputKeyPress(QObject*, char& Key)
{
    if (!AllowedKey(Key)) {
        // A zero key tells the edit to drop the keystroke.
        Key = 0;
        return;
    }
    if (Key != 13)
        return;
    // The edit takes the Enter, so it reaches neither the edit's own handling nor the dialog.
    Key = 0;
    if (m_main) {
        // The name must be set before saving, or the old one would be written. An emptied edit is
        // passed on as an empty name.
        m_main->SetChannelName(edInput->Text().trimmed(), m_channel);
        m_main->SaveChannelNames();
    }
    close();
}

void TXChangeNote::btnDefaultClick(QObject*)
{
    if (m_main) {
        m_main->ResetChannelName(m_channel);
        m_main->SaveChannelNames();
    }
    close();
}
