// Channel names on the real window: name.cha beside the program (here a temporary folder),
// the rename dialog with its keys, Enter and Default, and where and when it opens.
#include "../platform/WidgetInput.h"
#include "SyncWindowFixture.h"
#include "console/NameFile.h"
#include "console/NameTables.h"
#include "platform/FileAccess.h"
#include "support/FileFaults.h"
#include "ui/dialogs/XChangeNoteForm.h"
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace {

// The tests compare this text and the next one exactly: this one answers a file of the wrong
// length, the next one a file of the right length with another header.
const char kWrongLength[] = "EI archivo no puede coinicidir conel tipo de canal";
const char kWrongHeader[] = "El archivo no puede coincidir con el tipo de canal";

// Joins the table names in channel order, each padded to a field of 8 bytes. Padding does not cut,
// so a table name longer than 8 would shift every field after it. The 45 fields make 360 bytes.
QByteArray DefaultNames()
{
    QByteArray out;
    for (int n = 0; n < kChannelCount; ++n)
        out += ChannelNameTable.At(n).toLatin1().leftJustified(8, ' ');
    return out;
}

// Overwrites field n, counted from 0, and leaves the caller's bytes alone because names is a copy.
// The name is padded or cut to exactly 8, so the total length cannot change: n = 5 replaces bytes
// 40 to 47.
QByteArray WithName(QByteArray names, int n, const QByteArray& name)
{
    names.replace(n * 8, 8, name.leftJustified(8, ' ', true));
    return names;
}

// The expected name.cha byte for byte: a 16-byte header, 45 fields of 8 and a line end, so 16 +
// 360 + 2 = 378. Field n therefore starts at byte 16 + 8 * n.
QByteArray WholeFile(const QByteArray& names)
{
    return QByteArray("***ALLCHANNEL***") + names + "\r\n";
}

// Runs the real window against a temporary folder, a clock moved by hand and a message box that
// only records. Tests act through the dialog or the window, then compare three places that can
// differ: the model (Stored), the name edit (Edit) and the file (FileBytes).
class NamesTest : public WindowTest {
protected:
    QTemporaryDir dir;
    // The programFolder hook reads this at each call, so a test can move the program folder midway
    // by assigning it.
    QString folder;
    // Milliseconds. Time stands still unless a test adds to it, so the length of a press is exact.
    qint64 clockMs = 100000;
    std::vector<std::pair<QString, QString>> messages;   // text, caption
    std::unique_ptr<Seams::ScopedHooks> nameHooks;
    QString savedCwd;

    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        savedCwd = QDir::currentPath();
        // Starts from the hooks already in force and replaces three of them, so whatever else the
        // base fixture set up stays.
        Seams::Hooks h = Seams::Current();
        h.programFolder = [this] { return folder; };
        h.now = [this] { return clockMs; };
        // Answers at once, so a message never holds up the test, and keeps each text in order for
        // checking.
        h.messageBox = [this](const QString& text, const QString& caption, Seams::Buttons) {
            messages.emplace_back(text, caption);
            return Seams::Answer::Ok;
        };
        nameHooks = std::make_unique<Seams::ScopedHooks>(h);
        StartWindow();
    }

    // The window goes first, while the hooks still point at the temporary folder and at this
    // fixture's members. Only then are the hooks dropped, because their lambdas capture this.
    void TearDown() override
    {
        w->m_client = nullptr;
        w.reset();
        nameHooks.reset();
        QDir::setCurrent(savedCwd);
        WindowTest::TearDown();
    }

    // Readies the name edits without the whole FormCreate and puts the window at a known place,
    // since the dialog's position is checked relative to it.
    void StartWindow()
    {
        w->PrepareChannelNameEdits();
        w->move(120, 70);
    }

    // A new run of the program: a fresh model and window that read the file again.
    void Restart()
    {
        // The old window is destroyed before the globals are reset, so it never sees the fresh
        // model. The hooks and the recorded messages carry over, so message counts after a restart
        // include earlier ones.
        w->m_client = nullptr;
        w.reset();
        g_mixer = MixerModel{};
        g_system = SystemSettings{};
        w = std::make_unique<TFmain>();
        StartWindow();
        w->ShowChannelNames();
    }

    QString Path() const { return NameFile::PathIn(folder); }
    void PutFile(const QByteArray& bytes)
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A missing file gives a marker text instead of empty bytes, so a comparison can tell it from
    // a file that exists but is empty.
    QByteArray FileBytes()
    {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    // A fatal assertion cannot be used in a function that returns a value, so a missing dialog is
    // recorded as a failure and null is returned.
    TXChangeNote* Dialog()
    {
        EXPECT_NE(XChangeNote, nullptr);
        return XChangeNote;
    }
    bool DialogShowing() { return XChangeNote && XChangeNote->isVisible(); }
    void Type(const QString& text) { WidgetInput::Type(Dialog()->edInput, text); }
    void Enter() { WidgetInput::Key(Dialog()->edInput, Qt::Key_Return, "\r"); }
    // Goes the user's way: open, clear, type key by key, Enter. Typing passes the edit's character
    // and length limits, so what is stored can be shorter than typed. The channel n counts from 0.
    void Rename(int n, const QString& typed)
    {
        w->ShowRenamePopup(n);
        ASSERT_TRUE(DialogShowing());
        Dialog()->edInput->SetText(QString());
        Type(typed);
        Enter();
    }
    // The edits are numbered from 1 and the channels from 0: channel 5 shows in sEdit6.
    QString Edit(int n) { return Text(QString("sEdit%1").arg(n + 1)); }
    QString Stored(int n) { return X().GetChannelName(n); }
};

TEST_F(NamesTest, WithoutAFileTheDefaultsShowAndNothingIsSaid)
{
    w->ShowChannelNames();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFile::exists(Path()));
    // The first and last input channels, the first sub, the main and the last channel, so an
    // offset error in any stretch of the table would show.
    for (int n : {0, 23, 24, 36, 44}) {
        EXPECT_EQ(Edit(n), Stored(n)) << n;   // the stored name, its trailing spaces included
        EXPECT_EQ(Edit(n).trimmed(), ChannelNameTable.At(n)) << n;
    }
    EXPECT_EQ(Edit(0), "CH01    ");
    // The edits only show: typing goes through the rename dialog.
    EXPECT_TRUE(C<TEdit>("sEdit1")->ReadOnly());
    // A disabled widget gets no mouse clicks, and a click on the edit is what opens the dialog.
    EXPECT_TRUE(C<TEdit>("sEdit1")->isEnabled());
}

// Covers the real start path, FormCreate and FormShow, which the other tests replace with
// StartWindow and ShowChannelNames.
TEST_F(NamesTest, StartUpReadsTheFileAndReadiesTheNameEdits)
{
    PutFile(WholeFile(WithName(DefaultNames(), 12, "Vox")));
    // A fresh window as the program entry makes it: the edits are bound at create.
    w->m_client = nullptr;
    w.reset();
    w = std::make_unique<TFmain>();
    w->FormCreate();
    w->FormShow();
    EXPECT_EQ(Edit(12), "Vox     ");
    EXPECT_TRUE(messages.empty());
    WidgetInput::Click(C<TEdit>("sEdit13"));
    ASSERT_TRUE(DialogShowing());
    // The dialog drops the padding: the edit on the window shows eight characters, the dialog
    // three.
    EXPECT_EQ(Dialog()->edInput->Text(), "Vox");
    w->FormClose();
}

TEST_F(NamesTest, RenamingIndexFiveWritesTheExact378Bytes)
{
    Rename(5, "Kik");
    EXPECT_FALSE(DialogShowing());
    const QByteArray file = FileBytes();
    ASSERT_EQ(file.size(), 378);
    // Field 5 starts at 16 + 5 * 8 = 56.
    EXPECT_EQ(file.mid(56, 8), QByteArray("Kik     "));
    EXPECT_EQ(file, WholeFile(WithName(DefaultNames(), 5, "Kik")));
    // After a rename the edit shows the text as typed, unpadded. After a read of the file it shows
    // the padded eight characters.
    EXPECT_EQ(Edit(5), "Kik");
    EXPECT_TRUE(messages.empty());

    // Each change rewrites the whole file.
    Rename(44, "Verb2");
    EXPECT_EQ(FileBytes(), WholeFile(WithName(WithName(DefaultNames(), 5, "Kik"), 44, "Verb2")));
}

// The dialog takes one character more than a field holds. The ninth stays visible in the name edit
// until the next start, but reaches neither the model nor the file.
TEST_F(NamesTest, NineCharactersAreTypedEightStoredAndTheNextStartShowsEight)
{
    w->ShowRenamePopup(2);
    Dialog()->edInput->SetText(QString());
    Type("ABCDEFGHIJ");   // the tenth is refused
    EXPECT_EQ(Dialog()->edInput->Text(), "ABCDEFGHI");
    Enter();
    EXPECT_EQ(Stored(2), "ABCDEFGH");
    EXPECT_EQ(Edit(2), "ABCDEFGHI");
    // The header's 16 bytes plus two fields of 8 put channel 2 at byte 32.
    EXPECT_EQ(FileBytes().mid(16 + 16, 8), QByteArray("ABCDEFGH"));

    Restart();
    EXPECT_EQ(Edit(2), "ABCDEFGH");
    // The ninth character did not spill into the next channel's field.
    EXPECT_EQ(Edit(3), "CH04    ");
    EXPECT_TRUE(messages.empty());
}

TEST_F(NamesTest, OnlyLettersDigitsBackspaceAndEnterReachTheEdit)
{
    w->ShowRenamePopup(0);
    auto* edit = Dialog()->edInput;
    const struct {
        const char* what;
        QString typed;
    } refused[] = {
        {"space", " "},       {"dash", "-"},        {"dot", "."},          {"underscore", "_"},
        {"Latin-1 letter", QString::fromLatin1("\xE9")}, {"letter past Latin-1", QString(QChar(0x142))},
        {"tab-like control", QString(QChar(0x7F))},
    };
    for (const auto& r : refused) {
        edit->SetText("Ab1");
        // With the cursor at the end, a character wrongly accepted would be appended and change
        // the text.
        edit->setCursorPosition(3);
        // The key code is 0, so only the text of the key can decide whether it is refused.
        WidgetInput::Key(edit, 0, r.typed);
        EXPECT_EQ(edit->Text(), "Ab1") << r.what;
    }
    // A paste is held to the same characters.
    edit->SetText(QString());
    // A paste is filtered character by character, not refused whole: the space and the exclamation
    // mark drop out and the rest goes in.
    QApplication::clipboard()->setText("Kick Dr!");
    edit->paste();
    EXPECT_EQ(edit->Text(), "KickDr");

    edit->SetText("Ab1");
    edit->setCursorPosition(3);
    // Backspace takes the 1 away, then z and 9 are added: Ab1 becomes Ab, then Abz9.
    WidgetInput::Key(edit, Qt::Key_Backspace, "\b");
    Type("z9");
    EXPECT_EQ(edit->Text(), "Abz9");
}

TEST_F(NamesTest, AFileOfAnotherLengthIsToldOnceAndMovedAside)
{
    // One byte short of 378, with a valid header, so only the length can be the reason for the
    // refusal.
    PutFile(WholeFile(WithName(DefaultNames(), 1, "Snare")).left(377));
    // A .bad file is already there, and a plain QFile rename refuses an existing target. The move
    // must replace the older file.
    QFile older(Path() + ".bad");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older bad file");
    older.close();

    w->ShowChannelNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, kWrongLength);
    EXPECT_EQ(messages[0].second, "Informacion");
    EXPECT_FALSE(QFile::exists(Path()));
    // The names it held are not lost: the whole file waits beside it.
    QFile aside(Path() + ".bad");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), WholeFile(WithName(DefaultNames(), 1, "Snare")).left(377));
    EXPECT_EQ(Edit(1), "CH02    ");

    // The next rename writes a new file.
    Rename(0, "Kick");
    EXPECT_EQ(FileBytes(), WholeFile(WithName(DefaultNames(), 0, "Kick")));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NamesTest, AFileWithAnotherHeaderIsToldAndLeftOnDisk)
{
    QByteArray file = WholeFile(WithName(DefaultNames(), 1, "Snare"));
    // The new header is also 16 bytes long, so the file keeps its 378 bytes, passes the length
    // check and fails on the header alone.
    file.replace(0, 16, "****DSPFile*****");
    PutFile(file);
    w->ShowChannelNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, kWrongHeader);
    EXPECT_EQ(messages[0].second, "Informacion");
    // Unlike a file of the wrong length, this one is neither moved nor changed.
    EXPECT_EQ(FileBytes(), file);
    EXPECT_EQ(Edit(1), "CH02    ");
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(NamesTest, AFileThatCannotBeOpenedIsToldAndTheNamesStay)
{
    // A name that is not the default shows that a failed read leaves the model alone instead of
    // resetting it.
    X().SetChannelName("Keep", 4);
    // A folder under the file's name makes the open fail whatever the user's rights are.
    ASSERT_TRUE(QDir(folder).mkdir("name.cha"));
    w->ShowChannelNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].first.contains("No se puede leer")) << messages[0].first.toStdString();
    EXPECT_TRUE(messages[0].first.contains("name.cha"));
    EXPECT_EQ(Stored(4), "Keep    ");
    EXPECT_EQ(Edit(4), "Keep    ");
}

TEST_F(NamesTest, AFailedWriteIsToldAndTheDialogStillCloses)
{
    folder = dir.filePath("gone");   // a program folder that is not there
    Rename(7, "Tom");
    EXPECT_FALSE(DialogShowing());
    EXPECT_EQ(Stored(7), "Tom     ");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].first.contains("No se puede guardar")) << messages[0].first.toStdString();
    EXPECT_EQ(messages[0].second, "Informacion");
    // The failure also comes back as the return value, besides the message.
    EXPECT_FALSE(w->SaveChannelNames());
    // A save does not create the missing program folder.
    EXPECT_FALSE(QDir(folder).exists());
}

// Opening a pipe for reading normally blocks until someone opens it for writing, so a start that
// simply opened name.cha would hang here.
TEST_F(NamesTest, ANamedPipeAsTheNameFileDoesNotHoldUpTheStartAndTheDefaultsStay)
{
    FifoWatch pipe(Path());
    ASSERT_TRUE(pipe.Made());
    Restart();
    EXPECT_FALSE(pipe.Stop()) << "the start waited for a writer";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "No se puede leer el archivo de nombres de canal:\n" + QDir::toNativeSeparators(Path())
                                     + "\n" + FileAccess::kNotRegularText);
    EXPECT_EQ(messages[0].second, "Informacion");
    EXPECT_EQ(Edit(0), "CH01    ");
    EXPECT_EQ(Edit(44), "FX2     ");
    // Not a file of the wrong length: it stays where it is, nothing is moved aside.
    EXPECT_TRUE(QFileInfo::exists(Path()));
    EXPECT_FALSE(QFileInfo::exists(Path() + ".bad"));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(NamesTest, AFullDiskKeepsTheEarlierNameFileAndTellsTheFailure)
{
    const QByteArray earlier = WholeFile(WithName(DefaultNames(), 1, "Snare"));
    PutFile(earlier);
    w->ShowChannelNames();
    {
        Seams::Hooks h = Seams::Current();
        // Room for 100 bytes is less than the 378 of the file, so the write fails partway. The
        // hook covers only this block; the restart below runs without it.
        h.writeToFile = DiskWithRoomFor(100);
        Seams::ScopedHooks full(h);
        Rename(7, "Tom");
    }
    EXPECT_FALSE(DialogShowing());
    EXPECT_EQ(Stored(7), "Tom     ");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "No se puede guardar el archivo de nombres de canal:\n"
                                     + QDir::toNativeSeparators(Path()) + "\n" + qt_error_string(ENOSPC));
    EXPECT_EQ(messages[0].second, "Informacion");
    EXPECT_EQ(FileBytes(), earlier);
    // Hidden files are listed too, so a partly written temporary file left behind would be
    // noticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"name.cha"});

    // The next start finds the names the file kept; nothing is told or moved aside.
    Restart();
    EXPECT_EQ(Edit(1), "Snare   ");
    // The rename lived only in the model, since the save failed, so the restart brings the default
    // back.
    EXPECT_EQ(Edit(7), "CH08    ");
    EXPECT_EQ(messages.size(), 1u);
}

// A name.cha that is not a regular file is refused at every save, as it is at the start:
// told with the reason a read gives, and left as it was. Through a link to a file, or to
// nothing, the names go where the link points and the link stays.
TEST_F(NamesTest, ANameFileThatIsNotARegularFileIsRefusedAtASaveAndLeftAsItWas)
{
    // System entries are included because QDir otherwise leaves out pipes and links that point to
    // nothing.
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QByteArray names = WholeFile(WithName(DefaultNames(), 7, "Tom"));
    int row = 0;
    for (const InTheWayCase& c : InTheWayCases()) {
        // Each case gets its own folder, so nothing placed for one case can affect the next. The
        // window and model are shared: from the second case on, channel 7 is already Tom and the
        // save must still be tried.
        folder = dir.filePath(QString("case%1").arg(row++));   // the program's folder for this case
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString real = QDir(folder).filePath("real.cha");
        std::unique_ptr<FifoWatch> pipe;
        ASSERT_TRUE(MakeInTheWay(c.thing, folder, "name.cha", "real.cha", &pipe)) << c.what;
        // Taken after the obstacle is in place and before the rename, so an equal state later
        // proves the refused save touched nothing.
        const std::string before = FolderState(folder);
        messages.clear();
        Rename(7, "Tom");
        if (pipe) {
            EXPECT_FALSE(pipe->Stop()) << c.what << ": the save waited on the pipe";
        }
        EXPECT_FALSE(DialogShowing()) << c.what;
        EXPECT_EQ(Stored(7), "Tom     ") << c.what;
        // A case with a reason must be refused with exactly that reason. An empty reason marks the
        // links, where the save must succeed.
        if (!c.reason.isEmpty()) {
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].first, "No se puede guardar el archivo de nombres de canal:\n"
                                             + QDir::toNativeSeparators(Path()) + "\n" + c.reason)
                << c.what;
            EXPECT_EQ(messages[0].second, "Informacion") << c.what;
            EXPECT_EQ(FolderState(folder), before) << c.what;
        } else {
            EXPECT_TRUE(messages.empty()) << c.what;
            EXPECT_TRUE(QFileInfo(Path()).isSymLink()) << c.what;
            EXPECT_EQ(QFile::symLinkTarget(Path()), real) << c.what;
            EXPECT_EQ(FileBytes(), names) << c.what;
            // Only the link and its target may remain, so no temporary file is left beside them.
            EXPECT_EQ(QDir(folder).entryList(all), (QStringList{"name.cha", "real.cha"})) << c.what;
        }
    }
}

TEST_F(NamesTest, NameBytesAreLatin1BothWays)
{
    // Eight bytes with a control character and two bytes above 0x7F, none of which can be typed in
    // the dialog. The length is given so the field is exactly full.
    const QByteArray odd("\xC5sa\x01\xFF   ", 8);
    PutFile(WholeFile(WithName(DefaultNames(), 2, odd)));
    w->ShowChannelNames();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Edit(2), QString::fromLatin1(odd));
    Rename(3, "Hat");
    // Renaming another channel rewrites every field, so the odd bytes must survive being read into
    // text and written back.
    EXPECT_EQ(FileBytes(), WholeFile(WithName(WithName(DefaultNames(), 2, odd), 3, "Hat")));
}

// A name needs at least two characters to be taken. With fewer, Enter keeps the old name but still
// saves and closes.
TEST_F(NamesTest, ShortNamesChangeNothingButTheFileIsWrittenAndTheDialogCloses)
{
    const struct {
        const char* what;
        QString typed;
    } cases[] = {{"empty", ""}, {"one character", "Q"}};
    for (const auto& c : cases) {
        // Removed before each case, so the file found afterwards was written by this rename.
        QFile::remove(Path());
        Rename(9, c.typed);
        EXPECT_FALSE(DialogShowing()) << c.what;
        EXPECT_EQ(Stored(9), "CH10    ") << c.what;
        EXPECT_EQ(FileBytes(), WholeFile(DefaultNames())) << c.what;
    }
    // Spaces around a name are not part of it.
    w->SetChannelName("  Ld  ", 9);
    EXPECT_EQ(Stored(9), "Ld      ");
    EXPECT_EQ(Edit(9), "Ld");
    w->SetChannelName("Nowhere", 45);   // outside the channels: nothing happens
    // The model's text is the header and the 45 fields, 16 + 360 = 376 bytes, without the line end
    // that the file adds.
    EXPECT_EQ(X().BuildChannelNamesText().toLatin1(), WholeFile(WithName(DefaultNames(), 9, "Ld")).left(376));
}

TEST_F(NamesTest, DefaultRestoresTheTableNameInModelAndEditAndWritesTheFile)
{
    Rename(27, "Drums");
    ASSERT_EQ(Stored(27), "Drums   ");
    w->ShowRenamePopup(27);
    Dialog()->btnDefault->Click();
    EXPECT_FALSE(DialogShowing());
    EXPECT_EQ(Stored(27), "SUB4    ");
    // Default puts the padded table name in the edit, while a typed name shows there without
    // padding.
    EXPECT_EQ(Edit(27), "SUB4    ");
    EXPECT_EQ(FileBytes(), WholeFile(DefaultNames()));
}

TEST_F(NamesTest, TheDialogShowsTheChannelsNameAndItsTexts)
{
    w->ShowRenamePopup(0);
    TXChangeNote* d = Dialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->edInput->Text(), "CH01");
    EXPECT_EQ(d->windowTitle(), "Editar nombre");
    EXPECT_EQ(d->titleLB->Caption(), "CH");
    EXPECT_EQ(d->titleName->Caption(), "Nombre:");
    EXPECT_EQ(d->btnDefault->Caption(), "Predeterminado");
    EXPECT_EQ(d->size(), QSize(234, 192));

    // Closed with the title-bar button: nothing stored, nothing written; the next show
    // starts from the channel's name again.
    Type("Zz");
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Stored(0), "CH01    ");
    EXPECT_FALSE(QFile::exists(Path()));
    w->ShowRenamePopup(0);
    EXPECT_EQ(Dialog(), d);   // created once, shown again
    EXPECT_EQ(d->edInput->Text(), "CH01");
}

TEST_F(NamesTest, OpeningForAnotherChannelWhileShowingEditsThatChannel)
{
    w->ShowRenamePopup(0);
    Type("Bass");   // the name shows selected: typing replaces it
    ASSERT_EQ(Dialog()->edInput->Text(), "Bass");
    w->ShowRenamePopup(0);   // the same channel again keeps what is typed
    EXPECT_EQ(Dialog()->edInput->Text(), "Bass");

    w->ShowRenamePopup(3);
    ASSERT_TRUE(DialogShowing());
    EXPECT_EQ(Dialog()->Channel(), 3);
    EXPECT_EQ(Dialog()->edInput->Text(), "CH04");
    // Enter with nothing typed stores the name shown for channel 3. The Bass typed for channel 0
    // was dropped when the dialog changed channel.
    Enter();
    EXPECT_EQ(Stored(3), "CH04    ");
    EXPECT_EQ(Stored(0), "CH01    ");

    // The same switch with new text on both sides: only the channel showing at Enter is renamed.
    w->ShowRenamePopup(0);
    Type("Bass");
    w->ShowRenamePopup(3);
    Type("Tom");
    Enter();
    EXPECT_EQ(Stored(3), "Tom     ");
    EXPECT_EQ(Stored(0), "CH01    ");
}

TEST_F(NamesTest, ALongPressOfOneSecondOpensTheDialogBelowTheStrip)
{
    auto* button = Btn("btnch3");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    const TNotifyEvent select = button->OnClick;
    // Wraps the button's own handler to count clicks and still passes them on, so selecting the
    // channel works as usual.
    button->OnClick = [&](QObject* s) {
        ++clicks;
        select(s);
    };
    // The limit itself counts as a long press: 999 ms opens nothing, 1000 ms opens the dialog.
    // Either mouse button will do.
    const struct {
        qint64 heldMs;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        {900, Qt::LeftButton, false}, {999, Qt::LeftButton, false}, {1000, Qt::LeftButton, true},
        {1200, Qt::LeftButton, true}, {1200, Qt::RightButton, true}, {2500, Qt::LeftButton, true},
    };
    for (const auto& c : cases) {
        // The dialog is created on first use, so it may not exist yet. Hiding it keeps an earlier
        // case from passing for this one.
        if (XChangeNote)
            XChangeNote->hide();
        const int clicksBefore = clicks;
        WidgetInput::Press(button, button->rect().center(), c.button);
        // The clock moves between press and release, so no real time is spent waiting.
        clockMs += c.heldMs;
        WidgetInput::Release(button, button->rect().center(), c.button);
        EXPECT_EQ(DialogShowing(), c.opens) << c.heldMs << " ms";
        // The press is a click all the same (the left button selects the channel).
        EXPECT_EQ(clicks - clicksBefore, c.button == Qt::LeftButton ? 1 : 0) << c.heldMs << " ms";
        if (c.opens) {
            EXPECT_EQ(Dialog()->Channel(), 2);
            // The button is numbered from 1, so btnch3 is channel 2. Its strip starts at 2 + 2 *
            // 68 = 138, and the dialog opens 16 further right and 236 down: 154, 236 from the
            // window's corner.
            EXPECT_EQ(Dialog()->pos(), w->pos() + QPoint(2 + 2 * 68 + 16, 236));
        }
    }
    // A release with no press before it opens nothing.
    XChangeNote->hide();
    // If the last press were still remembered, this release would look five seconds long and open
    // the dialog.
    clockMs += 5000;
    WidgetInput::Release(button, button->rect().center());
    EXPECT_FALSE(DialogShowing());
    Drain();
}

TEST_F(NamesTest, TheDialogOpensBesideTheStripOfEachKind)
{
    const struct {
        int ch;
        int stripLeft;   // the strip's left edge on its page
        QPoint offset;   // right, down
    } cases[] = {
        {0, 2, {16, 236}},          {5, 2 + 5 * 68, {16, 236}},   {23, 2 + 7 * 68, {16, 236}},
        {24, 2, {500, 250}},        {27, 2 + 3 * 68, {500, 250}}, {36, 2 + 4 * 68, {500, 250}},
        {28, 2, {578, 10}},         {31, 2 + 3 * 68, {578, 10}},  {37, 2, {578, 10}},
        {42, 2 + 3 * 68, {578, 10}}, {44, 2 + 68, {578, 10}},
    };
    for (const auto& c : cases) {
        w->ShowRenamePopup(c.ch);
        ASSERT_TRUE(DialogShowing()) << c.ch;
        EXPECT_EQ(Dialog()->Channel(), c.ch);
        EXPECT_EQ(Dialog()->pos(), w->pos() + QPoint(c.stripLeft + c.offset.x(), c.offset.y())) << c.ch;
    }
    // The window moved: the dialog follows it.
    w->move(300, 200);
    w->ShowRenamePopup(24);
    // The expected point is worked out from the new window position, giving 802, 450.
    EXPECT_EQ(Dialog()->pos(), QPoint(300 + 2 + 500, 200 + 250));

    // The two positions without a strip open nothing.
    XChangeNote->hide();
    // Besides 39 and 40, the values just outside the range 0 to 44 must be ignored as well.
    for (int ch : {39, 40, -1, 45})
        w->ShowRenamePopup(ch);
    EXPECT_FALSE(DialogShowing());
}

TEST_F(NamesTest, AClickOnANameEditOpensTheDialogForItsChannel)
{
    WidgetInput::Click(C<TEdit>("sEdit10"));
    ASSERT_TRUE(DialogShowing());
    EXPECT_EQ(Dialog()->Channel(), 9);
    EXPECT_EQ(Dialog()->edInput->Text(), "CH10");
    // Channel 9 is the second strip of the second page of eight, so the dialog opens at 2 + 68 +
    // 16 = 86 from the window's left edge.
    EXPECT_EQ(Dialog()->pos(), w->pos() + QPoint(2 + 68 + 16, 236));   // second strip of its page
}

}
