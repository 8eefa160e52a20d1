// The memories page against the fake console: the name lists, saving into a memory,
// recalling and deleting one, the scene save, the channel copy and the page state,
// each as the exact frames the console receives.
#include "MemoriesWindowTest.h"
#include "support/ConsoleFrames.h"
#include "ui/dialogs/Fprog.h"
#include "ui/dialogs/Fscence.h"
#include <QCoreApplication>

namespace {

using MemoriesTest = MemoriesWindowTest;

// Builds the payload of a name list reply: 20-byte records laid end to end with no separator or
// count. The last argument of leftJustified cuts longer names as well as padding short ones, so
// record i starts at byte 20 * i; 48 names make 960 bytes.
QByteArray Names(int count, const std::function<QString(int)>& name)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += name(i).toLatin1().leftJustified(20, ' ', true);
    return out;
}

// Builds the save frame expected from the window. The fourth header byte, 0x1a, is the length of
// the whole frame: 6 header bytes, kind, source, slot, 16 name bytes and the closing 0x40 make 26.
// A change to the name width must therefore change that byte too. The name field is 16 wide here,
// although stored names are padded to 20.
QByteArray SaveFrame(int kindByte, int sourceByte, int slot, const char* name)
{
    QByteArray f = QByteArray::fromHex("0120031a7101");
    f += char(kindByte);
    f += char(sourceByte);
    f += char(slot);
    f += QByteArray(name).leftJustified(16, ' ', true);
    f += char(0x40);
    return f;
}

TEST_F(MemoriesTest, LoadButtonAsksForTheKindsNamesAndListsThem)
{
    Connect();
    Kind(PresetGeq);
    // Choosing the kind already asks for its names. That request has to arrive before the clear,
    // or it could be taken for the one the button sends.
    ASSERT_TRUE(console.waitForCommand(Cmd::GeqPresetNames, 2000));
    console.clearReceived();
    Click("btnLoad");
    ASSERT_TRUE(console.waitForCommand(Cmd::GeqPresetNames, 2000));
    EXPECT_EQ(console.frames(Cmd::GeqPresetNames).first(), QByteArray::fromHex("012003097b01000040"));
    EXPECT_EQ(w->Find<TNotebook>("nbook")->PageIndex(), 5);
    EXPECT_EQ(w->Find<TPageControl>("systemPG")->ActivePageIndex(), 0);
    EXPECT_EQ(w->Find<TNotebook>("nbload")->PageIndex(), 1);

    console.sendSerial(MakeConsoleFrame(Cmd::GeqPresetNames, Names(48, [](int i) {
        return i == 2 ? QString("Hall EQ") : QString("------Empty------");
    })));
    auto* list = w->Find<TListBox>("lbx1");
    // The text is awaited along with the count, since 48 rows alone would not show that the names
    // came from this reply. A row is the slot number plus one in two digits, a dot and the full
    // 20-character record, so index 2 reads "03." and index 47 "48.".
    ASSERT_TRUE(WaitUntil([&] { return list->Count() == 48 && list->Item(2).startsWith("03.Hall"); }));
    EXPECT_EQ(list->Item(2), "03.Hall EQ             ");
    EXPECT_EQ(list->Item(47).left(3), "48.");
}

TEST_F(MemoriesTest, DeviceSaveOfAUsedSlotAsksAndSendsTheStoredName)
{
    Connect();
    X().SelectChannel(4);
    X().SetMemoryName(PresetDsp, 3, "Old voice");
    // Dashes make slot 5 a free one, while slot 3 holds a real name; the two saves below differ in
    // nothing else.
    X().SetMemoryName(PresetDsp, 5, "--------------------");
    Kind(PresetDsp);
    Device();
    EXPECT_TRUE(w->Find<TEdit>("ed_prestName")->Visible());
    EXPECT_TRUE(w->Find<TLabel>("enterPresetLabel")->Visible());
    // The blanks around the name are there to be trimmed: it is stored and sent as "abc" with
    // padding behind it.
    w->Find<TEdit>("ed_prestName")->SetText(" abc ");
    w->Find<TListBox>("lbx0")->SetItemIndex(3);
    console.clearReceived();

    answer = Seams::Answer::No;
    Click("btnsavego");
    EXPECT_EQ(Texts(), QStringList{"Informacion: Desea sobrescribir la memoria?"});
    EXPECT_EQ(X().GetMemoryName(PresetDsp, 3), "Old voice           ");

    boxes.clear();
    answer = Seams::Answer::Yes;
    Click("btnsavego");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(X().GetMemoryName(PresetDsp, 3), "abc                 ");
    EXPECT_TRUE(Lines("mcb").contains("emptyIndex is :3"));

    // A free slot ("--" anywhere in its name) is saved without a question.
    boxes.clear();
    w->Find<TListBox>("lbx0")->SetItemIndex(5);
    Click("btnsavego");
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_TRUE(console.waitForCommand(Cmd::SaveMemory, 2000, 2));
    // Comparing the whole list also proves that the declined click sent nothing: three clicks, two
    // frames. The source byte is 5 with channel 4 selected.
    EXPECT_EQ(console.frames(Cmd::SaveMemory), (QList<QByteArray>{SaveFrame(1, 5, 3, "abc"), SaveFrame(1, 5, 5, "abc")}));
    EXPECT_TRUE(Pauses().empty());
}

// The checks run in a fixed order: link, then name, then slot. Each step below mends just the
// condition reported before it, so the next message shows which check comes next.
TEST_F(MemoriesTest, DeviceSaveRefusesWithoutLinkNameOrSlot)
{
    Kind(PresetDsp);
    Device();
    const QString title = QCoreApplication::applicationName() + ": ";
    Click("btnsavego");
    EXPECT_EQ(Texts(), QStringList{title + "Conecte su equipo."});

    Connect();
    boxes.clear();
    Click("btnsavego");
    EXPECT_EQ(Texts(), QStringList{title + "El nombre de la memoria no puede estar vacio."});
    boxes.clear();
    w->Find<TEdit>("ed_prestName")->SetText("x");
    Click("btnsavego");
    EXPECT_EQ(Texts(), QStringList{title + "Elija  la posicion de memoria!"});
    // Events are served for a moment before counting, so that a frame sent by mistake has time to
    // show up.
    Serve(50);
    EXPECT_EQ(console.count(Cmd::SaveMemory), 0);
}

TEST_F(MemoriesTest, SceneSaveSendsFourteenPollsASecondApart)
{
    Connect();
    Kind(PresetScene);
    Device();
    w->Find<TEdit>("ed_prestName")->SetText("Show1");
    w->Find<TListBox>("lbx3")->SetItemIndex(0);
    // A free slot keeps the overwrite question out of this save.
    X().SetMemoryName(PresetScene, 0, "--");
    console.clearReceived();
    QStringList texts;
    Seams::Hooks h = Seams::Current();
    // The hook in place is kept and called first, so Pauses() still sees the sleeps while the
    // wrapper adds its own reading. Both inner and texts are captured by reference and must
    // outlive the installed hook; they are declared before keep for that reason.
    auto inner = h.sleep;
    h.sleep = [&](int ms) {
        inner(ms);
        // The status text is read during each one-second pause, so texts[i] is what the progress
        // window shows in pause i.
        if (ms == 1000)
            texts << w->Prog()->StatusText();
    };
    Seams::ScopedHooks keep(h);
    Click("btnsavego");
    EXPECT_EQ(Pauses(), std::vector<int>(14, 1000));
    ASSERT_TRUE(console.waitForCommand(Cmd::Poll, 3000, 14));
    QList<Cmd> sent;
    // Pings are left out because they are not part of the save; what remains must be one save
    // followed by fourteen polls, in that order.
    for (Cmd c : console.commands())
        if (c != Cmd::Ping)
            sent << c;
    QList<Cmd> expected{Cmd::SaveMemory};
    for (int i = 0; i < 14; ++i)
        expected << Cmd::Poll;
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(console.frames(Cmd::SaveMemory).first(), SaveFrame(4, 2, 0, "Show1"));
    EXPECT_EQ(texts.first(), "Copia Listo ahora.....");
    EXPECT_EQ(texts[1], "Iniciando .....");
    EXPECT_EQ(texts[2], "Guardar scene actual dispositivo ...");
    EXPECT_FALSE(w->Prog()->isVisible());
}

TEST_F(MemoriesTest, RecallTakesSlotZeroWhenNoneIsSelected)
{
    Connect();
    Kind(PresetDfx);
    Device();
    console.clearReceived();
    // No effect memory is selected, so the slot byte goes out as 00. The second recall has index 7
    // selected and carries 07 in the same place.
    Click("LoadB");
    Kind(PresetDsp);
    w->Find<TListBox>("lbx0")->SetItemIndex(7);
    Click("LoadB");
    EXPECT_EQ(w->m_deviceReady, 0);   // until the console answers the recall
    ASSERT_TRUE(console.waitForCommand(Cmd::RecallChannelPreset, 2000));
    EXPECT_EQ(console.frames(Cmd::RecallEffectPreset).first(), QByteArray::fromHex("012003098401000040"));
    EXPECT_EQ(console.frames(Cmd::RecallChannelPreset).first(), QByteArray::fromHex("012003098301070040"));
    console.sendSerial(MakeConsoleFrame(Cmd::ChannelPresetRecalled, QByteArray()));
    EXPECT_TRUE(WaitUntil([&] { return w->m_deviceReady == 1; }));
}

TEST_F(MemoriesTest, SceneRecallWatchesForTheConsolesSceneNotice)
{
    Connect();
    Kind(PresetScene);
    Device();
    // A value other than -1, so that the check after the recall can tell that it was reset.
    w->m_dragPoint = 2;
    w->Find<TListBox>("lbx3")->SetItemIndex(4);
    // The console's notice is already on its way: the recall's progress ends at once.
    console.sendSerial(MakeConsoleFrame(Cmd::SceneChanged, QByteArray()));
    ASSERT_TRUE(console.waitSent(2000, false));
    console.clearReceived();
    Click("LoadB");
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_sceneLoading, 0);
    EXPECT_EQ(w->m_connectCountdown, 1410065407);
    // One pause of 20 instead of five: the notice is handled during the first step and stops the
    // progress there.
    EXPECT_EQ(Pauses(), std::vector<int>{20});
    ASSERT_TRUE(console.waitForCommand(Cmd::RecallScene, 2000));
    EXPECT_EQ(console.frames(Cmd::RecallScene).first(), QByteArray::fromHex("012003098201040040"));
    // The notice asks for the channel shown and offers the update.
    EXPECT_TRUE(console.waitForCommand(Cmd::Select, 2000));
    EXPECT_TRUE(WaitUntil([&] { return w->Scence()->isVisible(); }));

    // With no answer the recall's progress runs its five steps.
    w->Scence()->btnExitClick();
    // Drops the pause of the first recall, which would otherwise make six.
    sleeps.clear();
    Click("LoadB");
    EXPECT_EQ(Pauses(), std::vector<int>(5, 20));
    // Without a notice the flag stays set after the progress has run out; in the first recall it
    // was back at 0.
    EXPECT_EQ(w->m_sceneLoading, 1);
    EXPECT_EQ(w->Prog()->StatusText(), "cargar preestablecido desde el dispositivo, por favor ...");
}

TEST_F(MemoriesTest, DeleteAsksAndSendsTheSlotPlusOne)
{
    Connect();
    Kind(PresetGeq);
    console.clearReceived();
    Click("btnDelete");
    // With nothing selected the index is -1: the click is logged, but neither question nor frame
    // may follow.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(Lines("mcb").contains("select itemindex is :-1"));

    w->Find<TListBox>("lbx1")->SetItemIndex(2);
    answer = Seams::Answer::No;
    Click("btnDelete");
    answer = Seams::Answer::Yes;
    Click("btnDelete");
    EXPECT_EQ(Texts(), (QStringList{"Informacion: Desea borrar esta memoria?", "Informacion: Desea borrar esta memoria?"}));
    ASSERT_TRUE(console.waitForCommand(Cmd::DeleteMemory, 2000));
    Serve(50);
    // The byte before the closing 40 is index 2 plus one. A single frame after two questions shows
    // that the first answer, No, sent nothing.
    EXPECT_EQ(console.frames(Cmd::DeleteMemory), QList<QByteArray>{QByteArray::fromHex("012003097601020340")});
    const QStringList log = Lines("mcb");
    const int begin = int(log.indexOf("send cmd delete begin "));
    ASSERT_GE(begin, 0);
    EXPECT_EQ(log[begin + 1], "send cmd delete :012003097601020340");
    EXPECT_EQ(log[begin + 2], "send cmd delete after ");
}

TEST_F(MemoriesTest, CopyMarksTheTargetsCopiesAndPacesTheProgress)
{
    Connect();
    // A marker value in the source channel, looked for in the targets after the copy.
    g_mixer.ch[0].gateThreshold = 9;
    X().SelectChannel(0);
    Click("btnCopy");
    EXPECT_EQ(w->Find<TPageControl>("systemPG")->ActivePageIndex(), 1);
    EXPECT_EQ(w->Find<TComboBox>("fcbx")->ItemIndex(), 0);
    auto* targets = w->Find<TCheckListBox>("cbxListAll");
    targets->SetChecked(0, true);   // the source's own mark is not a target
    targets->SetChecked(1, true);
    targets->SetChecked(2, true);
    X().m_copyTargets[0] = 1;
    console.clearReceived();
    // Starts as true so that the test also fails if the question is never asked.
    bool enabledDuringQuestion = true;
    Seams::Hooks h = Seams::Current();
    auto inner = h.messageBox;
    h.messageBox = [&](const QString& t, const QString& c, Seams::Buttons b) {
        // Read while the question is open, the one moment when the window and the button must both
        // be disabled.
        enabledDuringQuestion = w->isEnabled() || w->Find<TButton>("copyGo")->isEnabled();
        return inner(t, c, b);
    };
    Seams::ScopedHooks keep(h);
    Click("copyGo");
    EXPECT_FALSE(enabledDuringQuestion);
    EXPECT_EQ(Texts(), QStringList{"Informacion: Se copiaran los datos del canal a otros canales,esta seguro?"});
    EXPECT_TRUE(Lines("mcb").contains("need copy channel count is 2"));
    // One pause of 150 for each of the two real targets; the source's mark adds neither to the
    // count nor to the pauses.
    EXPECT_EQ(Pauses(), (std::vector<int>{150, 150}));
    EXPECT_EQ(g_mixer.ch[1].gateThreshold, 9);
    EXPECT_EQ(g_mixer.ch[2].gateThreshold, 9);
    EXPECT_NE(g_mixer.ch[3].gateThreshold, 9);
    ASSERT_TRUE(console.waitForCommand(Cmd::ChannelCopy, 2000));
    // The length byte 0x35 is 53: these 7 bytes, 45 marks and the closing 0x40.
    QByteArray expected = QByteArray::fromHex("012003357f0100");
    QByteArray marks(45, '\0');
    marks[0] = 1;   // kept as it was
    marks[1] = 1;
    marks[2] = 1;
    expected += marks;
    expected += char(0x40);
    EXPECT_EQ(console.frames(Cmd::ChannelCopy).first(), expected);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->Find<TButton>("copyGo")->isEnabled());
    EXPECT_EQ(w->ReceiveEnabled, 1);

    // Declined: nothing copied or sent, the page usable again.
    boxes.clear();
    answer = Seams::Answer::No;
    console.clearReceived();
    Click("copyGo");
    Serve(50);
    EXPECT_EQ(console.count(Cmd::ChannelCopy), 0);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MemoriesTest, SelectAllTogglesAndKeepsTheSourceAndTheEmptyPlacesOut)
{
    X().SelectChannel(3);
    Click("btnCopy");
    auto* targets = w->Find<TCheckListBox>("cbxListAll");
    Click("btnSelectAll");
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(targets->Checked(i), i != 3 && i != 39 && i != 40) << i;
    EXPECT_EQ(w->Find<TButton>("btnSelectAll")->Caption(), "Cancelar");
    Click("btnSelectAll");
    for (int i = 0; i < 45; ++i)
        EXPECT_FALSE(targets->Checked(i)) << i;
    EXPECT_EQ(w->Find<TButton>("btnSelectAll")->Caption(), "Seleccionar todo");
    // An empty place refuses a click by the user as well, not just the select-all button.
    targets->UserToggle(39);
    EXPECT_FALSE(targets->Checked(39));
}

TEST_F(MemoriesTest, FilesButtonReadsLocalPcAndTheNameEditBelongsToTheConsole)
{
    auto* files = w->Find<TRadioButton>("loadrd1");
    auto* name = w->Find<TEdit>("ed_prestName");
    auto* label = w->Find<TLabel>("enterPresetLabel");
    EXPECT_EQ(files->Caption(), QString("Local PC"));
    EXPECT_TRUE(files->Checked());
    EXPECT_FALSE(name->Visible());
    Device();
    EXPECT_TRUE(name->Visible());
    EXPECT_TRUE(label->Visible());
    Files();
    EXPECT_FALSE(name->Visible());
    EXPECT_FALSE(label->Visible());
}

TEST_F(MemoriesTest, NameEditTakesOnlyLettersDigitsAndBackspace)
{
    const struct {
        char key;
        bool kept;
    } cases[] = {{'a', true}, {'Z', true}, {'7', true}, {8, true},  {'-', false},
                 {' ', false}, {13, false}, {'_', false}, {'.', false}};
    for (const auto& c : cases) {
        // The handler takes the key by reference and sets it to 0 to swallow it, so it needs a
        // copy that can be changed.
        char key = c.key;
        w->ed_prestNameKeyPress(nullptr, key);
        EXPECT_EQ(key != 0, c.kept) << int(c.key);
    }
}

TEST_F(MemoriesTest, SystemTabsAskTheConsoleUnlessTheSystemButtonTurnedThem)
{
    Connect();
    X().SelectChannel(6);
    auto* pg = w->Find<TPageControl>("systemPG");
    Kind(PresetDfx);
    // Lets the request made by choosing the kind arrive before the clear, so the later wait on
    // page 0 sees the tab's own request.
    ASSERT_TRUE(console.waitForCommand(Cmd::EffectPresetNames, 2000));
    console.clearReceived();
    pg->UserSelectPage(2);
    ASSERT_TRUE(console.waitForCommand(Cmd::Select, 2000));
    EXPECT_EQ(console.frames(Cmd::Select).first(), QByteArray::fromHex("0120030a730105010140"));
    pg->UserSelectPage(1);
    EXPECT_EQ(w->Find<TComboBox>("fcbx")->ItemIndex(), 6);
    pg->UserSelectPage(0);
    ASSERT_TRUE(console.waitForCommand(Cmd::EffectPresetNames, 2000));

    console.clearReceived();
    // While the guard is set, the same page changes that sent frames above must send nothing.
    w->m_systemPageGuard = 1;
    pg->UserSelectPage(2);
    pg->UserSelectPage(0);
    Serve(50);
    EXPECT_TRUE(console.received().isEmpty());
    w->m_systemPageGuard = 0;
}

}
