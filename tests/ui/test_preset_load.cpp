// Preset and scene files from the memories page against the fake console: saving each kind,
// loading each kind into the console as the exact frames it receives, the acknowledged
// uploads over either link, and every refusal.
#include "MemoriesWindowTest.h"
#include "support/ConsoleFrames.h"
#include "support/FileFaults.h"
#include "platform/FileAccess.h"
#include "ui/dialogs/Fprog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Adds to the window fixture the means to cut acknowledgement waits short. A test installs the
// shorter wait when it needs it, after its setup, and afterwards reads ackBounds to check which
// bounds the product asked for.
class PresetLoadTest : public MemoriesWindowTest {
protected:
    std::vector<int> ackBounds;   // the bound of each wait for an acknowledgement
    // Held by pointer so that a test can install the hooks partway through and TearDown can drop
    // them at a chosen moment.
    std::unique_ptr<Seams::ScopedHooks> shortWaits;

    // A wait for an acknowledgement that does not come is served for capMs in place of
    // the bound the product asks (recorded); one that is answered ends as it would.
    void ShortenAckWaits(int capMs = 400)
    {
        // Starting from the hooks now in force means only waitUntil changes; the other hooks stay
        // as they were.
        Seams::Hooks h = Seams::Current();
        // The lambda holds this, so it must not outlive the fixture. A bound of 1000 is recorded
        // as 1000 but served for at most 400, while a bound below capMs is served unchanged.
        h.waitUntil = [this, capMs](const std::function<bool()>& done, int ms) {
            ackBounds.push_back(ms);
            return ConsoleFixture::waitUntil(done, std::min(ms, capMs));
        };
        shortWaits = std::make_unique<Seams::ScopedHooks>(h);
    }
    void TearDown() override
    {
        // The short wait refers to this object's members, so it goes first, before the base class
        // takes down what it set up.
        shortWaits.reset();
        MemoriesWindowTest::TearDown();
    }
    // The console's state saved as a scene file of the test's folder.
    void SaveScene(const QString& name)
    {
        // The kind is chosen first, as it decides what the save button writes, and the file name
        // is in place before the click because the dialog's answer comes from chosenFile.
        Kind(PresetScene);
        Files();
        chosenFile = Path(name);
        Click("btnsavego");
    }
};

// Turns a frame into a short label so that a whole upload can be compared as a list of strings.
// Byte 4 is the command; in a block upload byte 7 tells the kind of block and byte 8 its number,
// so 0 followed by 5 there gives "ch 5".
QString Describe(const QByteArray& f)
{
    // Read before any length check, so the caller must pass a frame of at least five bytes.
    const uint8_t cmd = uint8_t(f[4]);
    // Ten bytes are needed because the effect label reads up to byte 9. A shorter upload, or one
    // without 4 at byte 6, is labelled by its command in two hex digits.
    if (CommandOf(f) != Cmd::Upload || f.size() < 10 || uint8_t(f[6]) != 4)
        return QString("cmd %1").arg(cmd, 2, 16, QChar('0'));
    switch (uint8_t(f[7])) {
    case 0: return QString("ch %1").arg(uint8_t(f[8]));
    case 1: return QString("aux %1").arg(uint8_t(f[8]));
    case 2: return QString("fx %1/%2").arg(uint8_t(f[8])).arg(uint8_t(f[9]));
    // Takes every kind above 2, so an unexpected kind also reads as "geq" and shows up only as a
    // difference from the expected list.
    default: return QString("geq %1").arg(uint8_t(f[8]));
    }
}

TEST_F(PresetLoadTest, SavedChannelPresetLoadsIntoTheSelectedChannelAsOneUpload)
{
    Connect();
    X().SelectChannel(0);
    // 1234 splits into two different bytes, 12 and 34, so a swapped or dropped half would be
    // noticed.
    g_mixer.ch[0].delayTime = 1234;
    // A file handled as text could alter these two byte values; they must come back as plain
    // numbers.
    g_mixer.ch[0].gateThreshold = 10;   // LF and CR in the file
    g_mixer.ch[0].gateAttack = 13;
    g_mixer.ch[0].bandFreq[2] = 40;
    Kind(PresetDsp);
    Files();
    // Given without an extension; the file is then read back as vocal.dsp.
    chosenFile = Path("vocal");
    Click("btnsavego");
    EXPECT_EQ(dialogs, QStringList{"Save DSP files(*.dsp)|*.dsp"});
    const QByteArray file = ReadFile("vocal.dsp");
    ASSERT_EQ(file.size(), 55);
    // The payload starts at offset 16, after the header, and its bytes 2 and 3 hold the delay:
    // 1234 / 100 = 12 and 1234 % 100 = 34.
    EXPECT_EQ(uint8_t(file[16 + 2]), 12);
    EXPECT_EQ(uint8_t(file[16 + 3]), 34);
    EXPECT_TRUE(boxes.isEmpty());

    // Loaded while CH05 is selected: only channel index 4 changes, one upload for number 5.
    g_mixer.ch[0].delayTime = 0;
    X().SelectChannel(4);
    // Taken after the delay was zeroed, so a load that went to the saved channel instead of the
    // selected one would put 1234 back and break the comparison.
    const ChannelRecord before0 = g_mixer.ch[0];
    LoadFile(PresetDsp, "vocal.dsp");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(g_mixer.ch[4].delayTime, 1234u);
    EXPECT_EQ(g_mixer.ch[4].gateThreshold, 10);
    EXPECT_EQ(g_mixer.ch[4].gateAttack, 13);
    EXPECT_EQ(g_mixer.ch[4].bandFreq[2], 40);
    EXPECT_EQ(std::memcmp(&g_mixer.ch[0], &before0, sizeof before0), 0);
    ASSERT_TRUE(console.waitForCommand(Cmd::Upload, 2000));
    // Serving on after the awaited frame gives a surplus upload the chance to arrive before the
    // frames are counted.
    Serve(50);
    const QList<QByteArray> sent = Commands();
    ASSERT_EQ(sent.size(), 1);
    // Channels are numbered from 1 in the frame, so index 4 travels as 5.
    EXPECT_EQ(uint8_t(sent[0][8]), 5);
    EXPECT_EQ(uint8_t(sent[0][11]), 12);   // delay / 100
    EXPECT_EQ(uint8_t(sent[0][12]), 34);
    // One pause of 120 belongs to the single upload; a second would mean the block was sent twice.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 120), 1);
    // The window is enabled and the ready, receive and accept marks are all 1 once the load is
    // over.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_deviceReady, 1);
    EXPECT_EQ(w->ReceiveEnabled, 1);
    EXPECT_EQ(w->m_systemAccept, 1);
    EXPECT_TRUE(Lines("mcb").contains("device isready is true"));
}

TEST_F(PresetLoadTest, GeqPresetGoesToTheShownTabAs31BandCommands)
{
    Connect();
    g_system.sampleRate = 1;   // the 48 kHz graphic-EQ page
    QByteArray payload(31, '\0');
    // Each band holds its own number, so a shifted or swapped band shows in the frame's band byte
    // or in its value byte.
    for (int b = 0; b < 31; ++b)
        payload[b] = char(b);
    ASSERT_TRUE(WriteFile("flat.geq", PresetFile::Compose(PresetGeq, payload)));
    // The shown page decides the target: page index 6 fills geq[6], and the frames carry the row
    // counted from 1, which is 7.
    w->Find<TPageControl>("pgGEQ4")->SetActivePageIndex(6);   // Aux2
    LoadFile(PresetGeq, "flat.geq");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(g_mixer.geq[6].band[30], 30);
    // Waits for the 31st band command, not the first, since the bands go out one frame at a time
    // with a pause of 100 for each.
    ASSERT_TRUE(console.waitForCommand(Cmd::GeqBand, 3000, 31));
    Serve(50);
    const QList<QByteArray> sent = Commands();
    ASSERT_EQ(sent.size(), 31);
    for (int b = 0; b < 31; ++b) {
        EXPECT_EQ(uint8_t(sent[b][6]), 7) << "row Aux2";
        EXPECT_EQ(uint8_t(sent[b][7]), b);
        EXPECT_EQ(uint8_t(sent[b][8]), b);
    }
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 100), 31);
    EXPECT_EQ(X().m_geqUploadPending, 1);
}

TEST_F(PresetLoadTest, EffectPresetSendsTheTypeAndTurnsThePage)
{
    Connect();
    QByteArray payload(13, '\0');
    // The first payload byte is the effect type and the twelve after it are its parameters, here
    // 2, 4 and so on up to 24.
    payload[0] = 3;
    for (int p = 1; p <= 12; ++p)
        payload[p] = char(p * 2);
    ASSERT_TRUE(WriteFile("echo.dfx", PresetFile::Compose(PresetDfx, payload)));
    w->Find<TPageControl>("effectpg")->SetActivePageIndex(1);
    LoadFile(PresetDfx, "echo.dfx");
    EXPECT_TRUE(boxes.isEmpty());
    // Type 3 and the last parameter, from payload byte 12: 12 * 2 = 24. The page shown, index 1,
    // picks the processor.
    EXPECT_EQ(g_mixer.fx[1].param[3][11], 24);
    ASSERT_TRUE(console.waitForCommand(Cmd::Select, 2000));
    Serve(50);
    const QList<QByteArray> sent = Commands();
    // Two frames at least, so that the first and the last checked below are different ones; what
    // lies between them is left open.
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[0].mid(4, 4), QByteArray::fromHex("6c010204"));   // FX2, Delay, first parameter 2
    EXPECT_EQ(sent.last().mid(4, 5), QByteArray::fromHex("7301030204"));   // shown: FX2, Delay
    EXPECT_EQ(w->Find<TNotebook>("nbook")->PageIndex(), 1);
    EXPECT_EQ(w->Find<TPageControl>("effectpg")->ActivePageIndex(), 1);
    EXPECT_EQ(w->Find<TRadioGroup>("efgpx2")->ItemIndex(), 3);
}

TEST_F(PresetLoadTest, SceneGoesUpInOrderAndRepeatsAnUnansweredBlock)
{
    Connect();
    g_mixer.ch[3].fader = 30;
    SaveScene("show.sce");
    const QByteArray file = ReadFile("show.sce");
    ASSERT_EQ(file.size(), 3349);
    EXPECT_TRUE(file.startsWith("****SCENFile****"));
    EXPECT_TRUE(file.endsWith("\r\n"));

    // Cleared after the save, so the 30 expected after loading can only have come from the file.
    g_mixer.ch[3].fader = 0;
    // The third channel block's first try goes unanswered.
    auto thirdMissed = std::make_shared<std::atomic<bool>>(false);
    // Every block but "ch 3" is acknowledged at once. For that one, exchange returns the old
    // value: false at the first try, which is left unanswered, and true from then on. The flag is
    // shared because the console keeps the callback.
    console.setAckUploads([thirdMissed](const QByteArray& f, int) {
        return Describe(f) != "ch 3" || thirdMissed->exchange(true);
    });
    // Only the one missed try runs to its end, so this saves time without changing the bounds that
    // are recorded.
    ShortenAckWaits();
    LoadFile(PresetScene, "show.sce");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(g_mixer.ch[3].fader, 30);
    ASSERT_TRUE(console.waitForCommand(Cmd::System, 3000));
    Serve(50);
    QStringList expected = SceneUploadOrder();
    // Inserted at the block's own position, so the repeat must follow the missed try directly,
    // before the next block is sent.
    expected.insert(expected.indexOf("ch 3"), "ch 3");   // the unanswered try, repeated
    QStringList got;
    for (const QByteArray& f : Commands())
        got << Describe(f);
    EXPECT_EQ(got, expected);
    // A fully answered scene is 93 frames and the repeat makes 94, yet there are 93 waits: one
    // frame goes out without waiting for an acknowledgement. Each bound is the full 1000, as it is
    // recorded before being shortened.
    EXPECT_EQ(ackBounds, std::vector<int>(93, 1000));
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 64), 1);
    EXPECT_EQ(w->m_connectCountdown, 1410065407);
    EXPECT_FALSE(w->Prog()->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_deviceReady, 1);
}

TEST_F(PresetLoadTest, SceneOfTheOtherRateAsksAndYesKeepsTheConsole)
{
    Connect();
    // The scene is saved at one rate and the console then set to the other, which is what brings
    // up the question on loading.
    g_system.sampleRate = 1;
    SaveScene("s48.sce");
    g_system.sampleRate = 0;
    console.setAckUploads([](const QByteArray&, int) { return true; });

    // Yes drops the load: no frame is sent and the rate stays 0.
    answer = Seams::Answer::Yes;
    LoadFile(PresetScene, "s48.sce");
    ASSERT_EQ(Texts(), QStringList{"Informacion: Desajuste 48KHz SampleRate presets!"});
    Serve(50);
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_EQ(g_system.sampleRate, 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_deviceReady, 1);   // the loader sets it again

    boxes.clear();
    // No takes the scene with its rate, so sampleRate becomes 1 and the whole upload follows. The
    // earlier load sent nothing, so the frames collected below belong to this one alone.
    answer = Seams::Answer::No;
    LoadFile(PresetScene, "s48.sce");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(g_system.sampleRate, 1);
    ASSERT_TRUE(console.waitForCommand(Cmd::System, 3000));
    Serve(50);
    QStringList got;
    for (const QByteArray& f : Commands())
        got << Describe(f);
    EXPECT_EQ(got, SceneUploadOrder());
}

// Acknowledged uploads over either link against a console that answers each block at
// once, only at its second try, or never: a whole scene of 93 frames when every block
// is answered at once (the product's own wait), one channel block otherwise (its waits
// shortened where no answer comes).
struct AckedUploadCase {
    // Used as the test's name and in failure messages, so it must be unique and hold only
    // characters GoogleTest accepts in a test name.
    const char* name;
    ConsoleFixture::Link link;
    int answeredTry;   // 0: never
    // The expected frames as Describe labels them. The list also picks the route: the full scene
    // order loads a scene, any other list uploads a single channel block.
    QStringList frames;
    int retries;       // the 64 ms pauses after an unanswered try
};
// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct; without it a failing case prints as raw bytes.
void PrintTo(const AckedUploadCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so only the parameter interface is added to it.
class AckedUploadTest : public PresetLoadTest, public ::testing::WithParamInterface<AckedUploadCase> {};

TEST_P(AckedUploadTest, EachBlockGoesUntilItIsAnswered)
{
    const AckedUploadCase& c = GetParam();
    Connect(c.link);
    console.setAckUploadTry(c.answeredTry);
    if (c.frames == SceneUploadOrder()) {
        SaveScene("show.sce");
        LoadFile(PresetScene, "show.sce");
        EXPECT_TRUE(boxes.isEmpty());
        ASSERT_TRUE(console.waitForCommand(Cmd::System, 5000));
    } else {
        ShortenAckWaits();
        // Called directly with index 4, which the frames show as "ch 5".
        X().UploadChannelBlockAcked(4, w->m_client);
        ASSERT_TRUE(console.waitForCommand(Cmd::Upload, 2000, int(c.frames.size())));
        // An answer at try 2 means two waits; with no answer at all the upload gives up after
        // three.
        EXPECT_EQ(ackBounds, std::vector<int>(c.answeredTry ? c.answeredTry : 3, 1000));
        // The channel's mark is what tells success from giving up: it stays zero when no try was
        // answered.
        EXPECT_EQ(X().m_uploadAck[UploadMarkChannel(4)] != 0, c.answeredTry != 0);
    }
    Serve(50);
    QStringList got;
    for (const QByteArray& f : Commands())
        got << Describe(f);
    EXPECT_EQ(got, c.frames);
    // A pause follows each unanswered try, the last one included: none when answered at once, one
    // for an answer at the second try, three for no answer.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 64), c.retries);
}

const QStringList kBlockTwice = {"ch 5", "ch 5"};
const QStringList kBlockThrice = {"ch 5", "ch 5", "ch 5"};
using Link = ConsoleFixture::Link;

// Each answer pattern runs over both links with the same expected frames, since the retry rule
// must not depend on the link.
INSTANTIATE_TEST_SUITE_P(
    Links, AckedUploadTest,
    ::testing::Values(AckedUploadCase{"SerialAnsweredAtOnce", Link::Serial, 1, SceneUploadOrder(), 0},
                      AckedUploadCase{"TcpAnsweredAtOnce", Link::Tcp, 1, SceneUploadOrder(), 0},
                      AckedUploadCase{"SerialAnsweredSecondTry", Link::Serial, 2, kBlockTwice, 1},
                      AckedUploadCase{"TcpAnsweredSecondTry", Link::Tcp, 2, kBlockTwice, 1},
                      AckedUploadCase{"SerialNeverAnswered", Link::Serial, 0, kBlockThrice, 3},
                      AckedUploadCase{"TcpNeverAnswered", Link::Tcp, 0, kBlockThrice, 3}),
    [](const ::testing::TestParamInfo<AckedUploadCase>& info) { return std::string(info.param.name); });

TEST_F(PresetLoadTest, RefusedFilesApplyNothing)
{
    Connect();
    X().SelectChannel(0);
    // A graphic-EQ file under a .dsp name, padded to the 55 bytes of a channel preset, so that its
    // size cannot be what gives it away; the header must be checked.
    ASSERT_TRUE(WriteFile("geq-as.dsp", PresetFile::Compose(PresetGeq, QByteArray(31, '\x20')).leftJustified(55, '\0')));
    // The opposite case: the right header, but 16 + 100 = 116 bytes in place of 55.
    ASSERT_TRUE(WriteFile("odd.dsp", PresetFile::Header(PresetDsp) + QByteArray(100, '\x01')));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"geq-as.dsp", "Informacion: EI archivo no puede coinicidir conel tipo de canal"},
        {"odd.dsp", "Informacion: El archivo no se puede cargar como un único preset!"},
    };
    const ChannelRecord before = g_mixer.ch[0];
    for (const auto& c : cases) {
        boxes.clear();
        LoadFile(PresetDsp, c.file);
        EXPECT_EQ(Texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // Returned by the dialog but gone meanwhile.
    boxes.clear();
    LoadFile(PresetDsp, "gone.dsp");
    ASSERT_EQ(boxes.size(), 1);
    // Only the start and the file name are checked, as the rest of the message is left open.
    EXPECT_TRUE(boxes[0].text.startsWith("No se puede leer el archivo ")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("gone.dsp"));
    // Cancelled: nothing at all.
    boxes.clear();
    // An empty choice stands for a cancelled dialog, so the button is clicked directly.
    chosenFile.clear();
    Click("LoadB");
    EXPECT_TRUE(boxes.isEmpty());

    // Checked once for all the refusals above: together they sent no frame and left the channel's
    // record as it was.
    Serve(50);
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_EQ(std::memcmp(&g_mixer.ch[0], &before, sizeof before), 0);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(PresetLoadTest, SilentConsoleIsBusyAndNoDialogOpens)
{
    Connect();
    // Switched off only after the connection is made. The file named next need not exist, because
    // the busy message comes before any dialog.
    console.setAnswerProbe(false);
    LoadFile(PresetDsp, "any.dsp");
    EXPECT_EQ(Texts(), QStringList{QCoreApplication::applicationName() + ": " +
                                   QString::fromUtf8("El dispositivo está ocupado, por favor espere amoument!")});
    EXPECT_TRUE(dialogs.isEmpty());
    // Ten rounds, each bounded, one ping each.
    ASSERT_TRUE(console.waitForCommand(Cmd::Ping, 2000, 10));
    // Ten rounds each end in a pause of 200 before the message is shown.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 200), 10);
}

TEST_F(PresetLoadTest, SaveNamesTheFileOnceAndReportsAFailedWrite)
{
    // No connection is made here: saving works from the mixer's state alone.
    X().SelectChannel(0);
    Kind(PresetDsp);
    Files();
    // An existing file without an extension, to show that choosing it overwrites it instead of
    // creating kept.dsp beside it.
    ASSERT_TRUE(WriteFile("kept", "old"));
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"a.dsp", "a.dsp"}, {"b", "b.dsp"}, {"C.DSP", "C.DSP"}, {"kept", "kept"}};
    for (const auto& c : cases) {
        chosenFile = Path(c.chosen);
        Click("btnsavego");
        // For "kept" the size also proves the overwrite, as the old content was three bytes.
        EXPECT_EQ(ReadFile(c.written).size(), 55) << c.chosen;
    }
    EXPECT_FALSE(QFile::exists(Path("a.dsp.dsp")));
    EXPECT_FALSE(QFile::exists(Path("kept.dsp")));
    EXPECT_TRUE(boxes.isEmpty());

    // The folder does not exist, so the write must fail and be reported.
    chosenFile = Path("vanished/x.dsp");
    Click("btnsavego");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith("No se pudo guardar el archivo ")) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].caption, "Informacion");

    // Cancelled or blank: nothing written.
    boxes.clear();
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // A name of blanks alone counts as no choice, just like an empty one.
    for (const char* name : {"", "   "}) {
        chosenFile = name;
        Click("btnsavego");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PresetLoadTest, AFullDiskKeepsTheEarlierFileAndTellsTheFailure)
{
    X().SelectChannel(0);
    Files();
    const struct {
        int kind;
        const char* name;
        int size;
    } cases[] = {{PresetDsp, "vocal.dsp", 55}, {PresetScene, "show.sce", 3349}};
    for (const auto& c : cases) {
        Kind(c.kind);
        // As long as a real save but filled with 'o', so a file partly or wholly overwritten
        // differs in content even where its size agrees.
        const QByteArray earlier(c.size, 'o');
        ASSERT_TRUE(WriteFile(c.name, earlier));
        Seams::Hooks h = Seams::Current();
        // The header takes 16 of the 20 bytes, so the failure comes in the middle of the payload,
        // when a direct write would already have damaged the earlier file.
        h.writeToFile = DiskWithRoomFor(20);   // the header fits, the rest does not
        // Lives until the end of this pass, so the next case writes its earlier file without the
        // limit.
        Seams::ScopedHooks full(h);
        boxes.clear();
        chosenFile = Path(c.name);
        Click("btnsavego");
        EXPECT_EQ(Texts(), QStringList{"Informacion: No se pudo guardar el archivo " + QDir::toNativeSeparators(Path(c.name))
                                       + ": " + qt_error_string(ENOSPC)})
            << c.name;
        EXPECT_EQ(ReadFile(c.name), earlier) << c.name;
        // A new file is not left behind half written.
        boxes.clear();
        chosenFile = Path("fresh");
        Click("btnsavego");
        EXPECT_EQ(boxes.size(), 1) << c.name;
        // Hidden files are listed too, so a leftover temporary file would be seen as well as a
        // partial "fresh" one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.name}) << c.name;
        // Removed so that the next case's listing can again be expected to hold one name.
        QFile::remove(Path(c.name));
    }
}

// A scene under the longest name a folder takes, and one with a second hard link, is saved
// again and again with no message; the linked one stays one file under both names.
TEST_F(PresetLoadTest, ASceneUnderTheLongestNameOrWithASecondLinkIsSavedAgain)
{
    X().SelectChannel(0);
    // 251 + 4 = 255 bytes, the usual limit for a file name on Linux file systems. A temporary file
    // named by adding to this name would not fit.
    const QString longest = QString(251, 's') + ".sce";
    SaveScene("linked.sce");
    ASSERT_EQ(::link(QFile::encodeName(Path("linked.sce")).constData(), QFile::encodeName(Path("other.sce")).constData()),
              0);
    for (const QString& name : {longest, QString("linked.sce")}) {
        // For the longest name the first round creates the file and the second overwrites it; the
        // linked file exists already and is overwritten both times.
        for (int round = 0; round < 2; ++round) {
            boxes.clear();
            SaveScene(name);
            EXPECT_EQ(Texts(), QStringList()) << name.size() << " bytes, save " << round + 1;
            EXPECT_EQ(ReadFile(name).size(), 3349) << name.size() << " bytes, save " << round + 1;
        }
    }
    struct stat linked {}, other {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("linked.sce")).constData(), &linked), 0);
    ASSERT_EQ(::stat(QFile::encodeName(Path("other.sce")).constData(), &other), 0);
    // Replacing the file by a rename would give the saved name a new inode and leave the other
    // name with the old content.
    EXPECT_EQ(linked.st_ino, other.st_ino) << "the saved name was given a file of its own";
    EXPECT_EQ(linked.st_nlink, 2u);
}

// A scene saved onto what is not a regular file is refused with the reason a read gives,
// and that thing is left as it was; through a link to a file, or to nothing, the scene
// goes where the link points and the link stays.
TEST_F(PresetLoadTest, ASceneSavedOntoWhatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    X().SelectChannel(0);
    SaveScene("plain.sce");   // the scene's bytes, as a regular file takes them
    const QByteArray scene = ReadFile("plain.sce");
    ASSERT_EQ(scene.size(), 3349);
    ASSERT_TRUE(boxes.isEmpty());
    // System is needed for the listing to show pipes and links that point to nothing.
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    int row = 0;
    for (const InTheWayCase& c : InTheWayCases()) {
        // A folder for each case, so its state can be compared as a whole with nothing left from
        // the case before.
        const QString sub = QString("case%1").arg(row++);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        const QString folder = Path(sub), name = sub + "/show.sce";
        std::unique_ptr<FifoWatch> pipe;
        ASSERT_TRUE(MakeInTheWay(c.thing, folder, "show.sce", "real.sce", &pipe)) << c.what;
        // Recorded once the obstacle is in place and before the save, so that any change is the
        // save's doing.
        const std::string before = FolderState(folder);
        boxes.clear();
        SaveScene(name);
        if (pipe) {
            // Stop returning true would mean the save had opened the pipe, where it could block
            // with no one at the other end.
            EXPECT_FALSE(pipe->Stop()) << c.what << ": the save waited on the pipe";
        }
        // A reason marks the cases to be refused; an empty one marks the links, which are
        // followed.
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(Texts(), QStringList{"Informacion: No se pudo guardar el archivo "
                                           + QDir::toNativeSeparators(Path(name)) + ": " + c.reason})
                << c.what;
            EXPECT_EQ(FolderState(folder), before) << c.what;
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << c.what;
            EXPECT_TRUE(QFileInfo(Path(name)).isSymLink()) << c.what;
            // The link must still be a link to real.sce, with the scene in its target. Where the
            // target did not exist, the save creates it.
            EXPECT_EQ(QFile::symLinkTarget(Path(name)), Path(sub + "/real.sce")) << c.what;
            EXPECT_EQ(ReadFile(sub + "/real.sce"), scene) << c.what;
            EXPECT_EQ(QDir(folder).entryList(all), (QStringList{"real.sce", "show.sce"})) << c.what;
        }
    }
}

TEST_F(PresetLoadTest, EffectPresetOfATypePastTheTwelveIsRefusedBeforeAnythingMoves)
{
    Connect();
    w->Find<TPageControl>("effectpg")->SetActivePageIndex(1);
    const int shownType = w->Find<TRadioGroup>("efgpx2")->ItemIndex();
    const EffectProcessor before = g_mixer.fx[1];
    // A load that succeeds leaves this at 1, so a 0 at the end shows that the refusal came before
    // the loader touched it.
    w->m_systemAccept = 0;
    // The window and the ready mark as they stand when the refusal is told.
    QList<QPair<bool, int>> atMessage;
    Seams::Hooks h = Seams::Current();
    // tell copies the earlier hook before the assignment replaces it, so the message still reaches
    // the fixture and is recorded in boxes.
    h.messageBox = [this, &atMessage, tell = h.messageBox](const QString& t, const QString& c, Seams::Buttons b) {
        atMessage << qMakePair(w->isEnabled(), int(w->m_deviceReady));
        return tell(t, c, b);
    };
    Seams::ScopedHooks watch(h);
    // Whole files of type 12 and 255, and the header with type 12 as the file's last byte.
    QList<QByteArray> files;
    // Valid types run from 0 to 11, so 12 is the first one past the end; 255 would pass for -1 if
    // the byte were read as signed.
    for (int type : {12, 255}) {
        QByteArray payload(13, '\x05');
        payload[0] = char(type);
        files << PresetFile::Compose(PresetDfx, payload);
    }
    // 17 bytes in all: the type at offset 16 is the last, with no parameters after it.
    files << PresetFile::Header(PresetDfx) + '\x0C';
    for (const QByteArray& file : files) {
        ASSERT_TRUE(WriteFile("odd.dfx", file));
        boxes.clear();
        atMessage.clear();
        LoadFile(PresetDfx, "odd.dfx");
        EXPECT_EQ(Texts(), QStringList{"Informacion: EI archivo no puede coinicidir conel tipo de canal"})
            << file.size() << " bytes, type " << int(uint8_t(file[16]));
        // Exactly one message, shown while the window was already enabled and the ready mark was
        // 1, not restored only afterwards.
        EXPECT_EQ(atMessage, (QList<QPair<bool, int>>{{true, 1}})) << file.size() << " bytes";
    }
    Serve(50);
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_EQ(std::memcmp(&g_mixer.fx[1], &before, sizeof before), 0);
    EXPECT_EQ(w->Find<TRadioGroup>("efgpx2")->ItemIndex(), shownType);
    EXPECT_EQ(w->m_systemAccept, 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_deviceReady, 1);
}

TEST_F(PresetLoadTest, ANamedPipeChosenToOpenIsRefusedWithoutWaitingOnIt)
{
    Connect();
    X().SelectChannel(0);
    const ChannelRecord before = g_mixer.ch[0];
    // Opening a pipe for reading normally blocks until something opens it for writing, so a plain
    // open would hang the window here.
    FifoWatch pipe(Path("pipe.dsp"));
    ASSERT_TRUE(pipe.Made());
    LoadFile(PresetDsp, "pipe.dsp");
    // The watch is stopped before the checks; a true result would mean the load had opened the
    // pipe.
    EXPECT_FALSE(pipe.Stop()) << "the load waited for a writer";
    EXPECT_EQ(Texts(), QStringList{"Informacion: No se puede leer el archivo " + QDir::toNativeSeparators(Path("pipe.dsp"))
                                   + ": " + FileAccess::kNotRegularText});
    Serve(50);
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_EQ(std::memcmp(&g_mixer.ch[0], &before, sizeof before), 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_deviceReady, 1);
}

TEST_F(PresetLoadTest, KindChangeGivesBothDialogsItsFilter)
{
    X().SelectChannel(0);
    Files();
    // Indexed by the kind, so the order must match the kind numbers 0 to 3.
    const char* filters[] = {"DSP files(*.dsp)|*.dsp", "GEQ files(*.geq)|*.geq", "DFX files(*.dfx)|*.dfx",
                             "SCE files(*.sce)|*.sce"};
    // Out of numeric order, so the filter has to follow the chosen kind and not the number of
    // changes made.
    for (int kind : {3, 1, 2, 0}) {
        dialogs.clear();
        Kind(kind);
        // Both dialogs are cancelled, so they are recorded with their filters but no file is
        // written or loaded.
        chosenFile.clear();
        Click("btnsavego");
        Click("LoadB");
        EXPECT_EQ(dialogs, (QStringList{QString("Save ") + filters[kind], QString("Open ") + filters[kind]}));
        EXPECT_EQ(w->Find<TNotebook>("nbload")->PageIndex(), kind);
    }
}

}
