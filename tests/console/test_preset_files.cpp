// Preset and scene files: the payload layouts byte for byte, the whole files, the checks
// a file must pass before it is loaded, the save target's name and the atomic write.
#include "ModelFixture.h"
#include "console/PresetFile.h"
#include "console/WireBlocks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// A file that cannot be opened reads as empty, so compare the result with content or a size that
// is not empty.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts bytes on disk without going through PresetFile, so a test can lay down files with any
// length or header. True means every byte was accepted. An existing file is truncated.
bool WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The cast matters where char is signed: a byte of 200 would otherwise compare as -56.
uint8_t At(const QByteArray& a, int i) { return uint8_t(a.at(i)); }

// One channel record whose fields all differ, so a byte in the wrong place shows.
ChannelRecord DistinctChannel()
{
    // Fields not set below, such as linkChanged, stay zero.
    ChannelRecord r{};
    r.phantom = 101;
    r.link = 102;
    r.digitalInput = 103;
    r.polarity = 104;
    r.fader = 105;
    r.mute = 106;
    r.pan = 107;
    // The payload splits the delay into hundreds and rest, so 1234 is expected as the two bytes 12
    // and 34.
    r.delayTime = 1234;
    r.delayBypass = 108;
    r.solo = 109;
    r.gateThreshold = 11;
    r.gateAttack = 12;
    r.gateRelease = 13;
    r.lowPass = 14;
    r.highPass = 15;
    r.gateBypass = 110;
    for (int b = 0; b < 4; ++b) {
        // The outer bands get types of their own, 4 and 5, and the two middle bands share type 1.
        // The other band values are a base plus the band index, so band 4 has frequency 23, Q 5
        // and gain 33.
        r.bandType[b] = uint8_t(b == 0 ? 4 : b == 3 ? 5 : 1);
        r.bandFreq[b] = uint8_t(20 + b);
        r.bandQ[b] = uint8_t(2 + b);
        r.bandGain[b] = uint8_t(30 + b);
    }
    r.eqBypass = 111;
    r.compThreshold = 40;
    r.compAttack = 16;
    r.compRelease = 17;
    r.compRatio = 18;
    r.compGain = 19;
    r.compBypass = 112;
    r.main = 113;
    for (int k = 0; k < 4; ++k)
        r.sub[k] = uint8_t(114 + k);
    r.enhProcess = 7;
    r.enhContour = 8;
    r.enhPower = 9;
    // Neither table of expected bytes below lists 200.
    r.consoleByte = 200;
    return r;
}

// The offset counts from the start of the payload, not of the file, which has 16 header bytes in
// front.
struct ByteCase {
    int offset;
    int value;
};

}

class PresetPayload : public ModelFixture {};

// The 37 bytes are 5 for polarity, pan and delay, 6 for gate and filters, 4 x 4 for the bands, 7
// for EQ bypass and compressor, and 3 for the enhancer. Band b, counted from 0, starts at 11 + 4 *
// b, so band 4 starts at byte 23.
TEST_F(PresetPayload, ChannelPresetHoldsTheSelectedChannelFieldByField)
{
    g_mixer.ch[4] = DistinctChannel();
    // The payload is built from the selected channel, so the selection has to be made before the
    // build.
    model->SelectChannel(4);
    const QByteArray p = model->BuildPresetData(PresetDsp);
    ASSERT_EQ(p.size(), 37);
    const ByteCase cases[] = {
        {0, 104}, {1, 107}, {2, 12}, {3, 34}, {4, 108},                      // polarity, pan, delay, delay bypass
        {5, 11},  {6, 12},  {7, 13}, {8, 14}, {9, 15}, {10, 110},            // gate and filters
        {11, 4},  {12, 20}, {13, 2}, {14, 30},                               // band 1
        {15, 1},  {16, 21}, {17, 3}, {18, 31},                               // band 2
        {23, 5},  {24, 23}, {25, 5}, {26, 33},                               // band 4
        {27, 111}, {28, 40}, {29, 16}, {30, 17}, {31, 18}, {32, 19}, {33, 112},   // EQ bypass, compressor
        {34, 7},  {35, 8},  {36, 9},                                         // enhancer process, contour, power
    };
    for (const ByteCase& c : cases)
        EXPECT_EQ(At(p, c.offset), c.value) << "byte " << c.offset;

    // Read back, the delay comes together again and nothing outside the preset moves.
    ChannelRecord back{};
    // A channel preset does not carry the fader. Its value must survive, which shows that the
    // reader fills in single fields and does not replace the record.
    back.fader = 77;
    // No length is passed, so the caller has to make sure that all 37 bytes are there.
    PresetFile::ReadChannelPreset(reinterpret_cast<const uint8_t*>(p.constData()), back);
    EXPECT_EQ(back.delayTime, 1234u);
    EXPECT_EQ(back.bandGain[3], 33);
    EXPECT_EQ(back.enhPower, 9);
    EXPECT_EQ(back.fader, 77);
}

TEST_F(PresetPayload, WithoutASelectedChannelEveryKindIsTheTextZero)
{
    // An all-zero selection array means that no channel is selected.
    std::memset(model->m_selection, 0, sizeof model->m_selection);
    // The answer is the character 0, not a zero byte and not an empty array. It does not depend on
    // the kind: a scene, which covers the whole console, is refused too, and so is the number 7.
    for (int kind : {0, 1, 2, 3, 7})
        EXPECT_EQ(model->BuildPresetData(kind), QByteArray("0")) << "kind " << kind;
}

TEST_F(PresetPayload, GeqPresetIsTheShownRowsBandsWithoutTheAssignByte)
{
    // Any channel will do, but without a selection the payload would be the text "0".
    model->SelectChannel(0);
    // Band b holds b + 1, so a payload shifted by one place would not match.
    for (int b = 0; b < kGeqBandCount; ++b)
        g_mixer.geq[5].band[b] = uint8_t(b + 1);
    // In the row the assign byte follows the 31 bands. The size of 31 and the band values together
    // show that it is left out.
    g_mixer.geq[5].assign = 99;
    window.geqRow = 5;
    const QByteArray p = model->BuildPresetData(PresetGeq);
    ASSERT_EQ(p.size(), 31);
    for (int b = 0; b < kGeqBandCount; ++b)
        EXPECT_EQ(At(p, b), b + 1);
    // With -1 as the row the result is empty, unlike the "0" for a missing selection, so a caller
    // has two failure values to tell apart.
    window.geqRow = -1;
    EXPECT_TRUE(model->BuildPresetData(PresetGeq).isEmpty());
}

TEST_F(PresetPayload, EffectPresetTakesTheTypeFromTheShownGroupAndStoresIt)
{
    model->SelectChannel(0);
    // Each effect type has its own 12 parameters. Only those of type 7 are filled, so the values
    // expected below also prove which type's set was taken.
    for (int p = 0; p < kEffectParamCount; ++p)
        g_mixer.fx[1].param[7][p] = uint8_t(50 + p);
    // The stored type differs from the one the window shows, so the test can tell which of the two
    // wins.
    g_mixer.fx[1].type = 2;
    window.effectProcessor = 1;
    window.effectTypeIndex = 7;   // "Chorus" on FX2
    const QByteArray p = model->BuildPresetData(PresetDfx);
    ASSERT_EQ(p.size(), 13);
    // Byte 0 is the type and byte 1 + p is parameter p, so the last byte, 12, is parameter 11 with
    // 50 + 11 = 61.
    EXPECT_EQ(At(p, 0), 7);
    EXPECT_EQ(At(p, 1), 50);
    EXPECT_EQ(At(p, 12), 61);
    // Building the payload is not a pure read: it writes the shown type into the mixer state.
    EXPECT_EQ(g_mixer.fx[1].type, 7);

    // A group with nothing checked leaves the stored type; no group, no payload.
    window.effectTypeIndex = -1;
    // The 7 is what the build above stored; the type was 2 before that.
    EXPECT_EQ(At(model->BuildPresetData(PresetDfx), 0), 7);
    window.effectGroupExists = false;
    EXPECT_TRUE(model->BuildPresetData(PresetDfx).isEmpty());
}

// The blocks follow one another without gaps: 5 system bytes, 45 channels of 48 bytes up to 2165,
// 10 aux rows of 46 up to 2625, 2 effect blocks of 145 up to 2915, and 13 GEQ rows of 32 up to
// 3331. A change to one block's size moves all blocks behind it.
TEST_F(PresetPayload, ScenePayloadLaysOutTheWholeConsole)
{
    model->SelectChannel(0);
    g_system.sampleRate = 1;
    g_system.mainSolo = 2;
    g_system.pfl = 3;
    g_system.aesSource = 4;
    g_system.lcd = 5;
    g_system.talkback = 66;   // not in a scene
    g_mixer.ch[0] = DistinctChannel();
    g_mixer.ch[44] = DistinctChannel();
    // Channels 0 and 44 hold the same record otherwise. The different fader proves that the last
    // record was written from its own channel.
    g_mixer.ch[44].fader = 42;
    g_mixer.aux[0].post = 1;
    g_mixer.aux[0].level[0] = 21;
    g_mixer.aux[9].level[44] = 22;
    g_mixer.fx[0].type = 3;
    g_mixer.fx[1].type = 11;
    // The last parameter of the last type ends the effect blocks at byte 2914, right before the
    // first GEQ band.
    g_mixer.fx[1].param[11][11] = 77;
    g_mixer.geq[0].band[0] = 41;
    // This is byte 3330, the last of the payload. A scene keeps the assign byte that a GEQ preset
    // drops.
    g_mixer.geq[12].assign = 9;

    const QByteArray p = model->BuildPresetData(PresetScene);
    ASSERT_EQ(p.size(), 3331);
    // The AES source comes before the LCD byte here, while the full-state frame has them the other
    // way round. The channel records differ as well: 48 bytes here against 46 in the frame.
    const ByteCase cases[] = {
        {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},                       // rate, main solo, PFL, AES, LCD
        {5 + 0, 101}, {5 + 1, 102}, {5 + 2, 103}, {5 + 3, 104},       // phantom, link, digital, polarity
        {5 + 4, 105}, {5 + 5, 106}, {5 + 6, 107},                     // fader, mute, pan
        {5 + 7, 12}, {5 + 8, 34}, {5 + 9, 108}, {5 + 10, 109},        // delay, delay bypass, solo
        {5 + 11, 11}, {5 + 16, 110},                                  // gate threshold .. gate bypass
        {5 + 17, 4}, {5 + 32, 33},                                    // band 1 type .. band 4 gain
        {5 + 33, 111}, {5 + 34, 40}, {5 + 39, 112},                   // EQ bypass, compressor
        {5 + 40, 113}, {5 + 41, 114}, {5 + 44, 117},                  // Main, Sub1 .. Sub4
        {5 + 45, 7}, {5 + 46, 8}, {5 + 47, 9},                        // enhancer
        {5 + 44 * 48 + 4, 42},                                        // the last channel's fader
        {2165, 1}, {2166, 21}, {2165 + 9 * 46 + 45, 22},              // aux rows: post, levels
        {2625, 3}, {2625 + 145, 11}, {2625 + 145 + 1 + 11 * 12 + 11, 77},   // effect blocks
        {2915, 41}, {2915 + 12 * 32 + 31, 9},                         // GEQ rows: band, assign
    };
    for (const ByteCase& c : cases)
        EXPECT_EQ(At(p, c.offset), c.value) << "byte " << c.offset;
}

// Each size is the payload plus 16 header bytes and 2 for CR LF: 37 gives 55, 31 gives 49, 13
// gives 31 and 3331 gives 3349.
TEST(PresetFileLayout, WholeFilesAreHeaderPayloadAndCrLf)
{
    const struct {
        int kind;
        const char* header;
        int size;
        const char* extension;
        const char* filter;
    } kinds[] = {
        {PresetDsp, "****DSPFile*****", 55, ".dsp", "DSP files(*.dsp)|*.dsp"},
        {PresetGeq, "****GEQFile*****", 49, ".geq", "GEQ files(*.geq)|*.geq"},
        {PresetDfx, "****DFXFile*****", 31, ".dfx", "DFX files(*.dfx)|*.dfx"},
        {PresetScene, "****SCENFile****", 3349, ".sce", "SCE files(*.sce)|*.sce"},
    };
    for (const auto& k : kinds) {
        // The payload is all line feeds, so turning them into CR LF pairs would show as a wrong
        // size.
        const QByteArray file = PresetFile::Compose(k.kind, QByteArray(PresetFile::PayloadSize(k.kind), '\x0A'));
        EXPECT_EQ(file.size(), k.size);
        EXPECT_EQ(PresetFile::FileSize(k.kind), k.size);
        EXPECT_TRUE(file.startsWith(k.header));
        EXPECT_TRUE(file.endsWith("\r\n"));
        EXPECT_EQ(PresetFile::Extension(k.kind), k.extension);
        EXPECT_EQ(PresetFile::Filter(k.kind), k.filter);
    }
    // A kind past the four known ones gives an empty header, so Header can be asked without a
    // range check first.
    EXPECT_TRUE(PresetFile::Header(4).isEmpty());
}

// GoogleTest builds a new fixture object for each test, so each test starts with an empty folder,
// which is removed when the object goes.
class PresetFileOnDisk : public ::testing::Test {
protected:
    // Creating the folder can fail without an exception, which is why the tests assert isValid()
    // before they use a path.
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Drops the error text and overwrites the caller's buffer even when the file is refused. Tests
    // that check the error or an untouched buffer therefore call PresetFile::Read themselves.
    PresetFile::ReadResult ReadBack(const QString& name, int kind, QByteArray* buffer = nullptr)
    {
        QByteArray b;
        QString error;
        const auto r = PresetFile::Read(Path(name), kind, &b, &error);
        if (buffer)
            *buffer = b;
        return r;
    }
};

TEST_F(PresetFileOnDisk, BinaryPayloadBytesComeBackAsWritten)
{
    ASSERT_TRUE(dir.isValid());
    QByteArray payload(37, '\0');
    // Line feed, carriage return and zero in turn: the bytes that text mode or C string handling
    // would change or stop at.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i % 3 == 0 ? 0x0A : i % 3 == 1 ? 0x0D : 0x00);
    QString error;
    ASSERT_TRUE(PresetFile::Write(Path("a.dsp"), PresetFile::Compose(PresetDsp, payload), &error));
    EXPECT_EQ(ReadAll(Path("a.dsp")).size(), 55);

    QByteArray buffer;
    ASSERT_EQ(ReadBack("a.dsp", PresetDsp, &buffer), PresetFile::ReadResult::Ok);
    // The buffer has a fixed size whatever the file's length. It starts at the payload, so the
    // 55-byte file fills 37 + 2 = 39 bytes and zeros fill the rest.
    ASSERT_EQ(buffer.size(), PresetFile::BufferSize);
    EXPECT_EQ(buffer.left(37), payload);
    EXPECT_EQ(buffer.mid(37, 2), QByteArray("\r\n"));
    EXPECT_EQ(buffer.mid(39), QByteArray(PresetFile::BufferSize - 39, '\0'));
}

// Lengths up to 60 and from 3100 to 3349 pass, both ends included. The kind plays no part, so a
// channel preset as long as a scene passes this check.
TEST_F(PresetFileOnDisk, LengthRuleIsTheSameForEveryKind)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        int size;
        bool allowed;
    } cases[] = {{16, true}, {55, true}, {60, true}, {61, false}, {3099, false},
                 {3100, true}, {3349, true}, {3350, false}};
    for (int kind : {PresetDsp, PresetScene})
        for (const auto& c : cases) {
            QByteArray bytes = PresetFile::Header(kind);
            // The header already takes 16 bytes, so the first case appends nothing. A size below
            // 16 in the table would still produce a 16-byte file.
            bytes.append(QByteArray(c.size - bytes.size(), '\x01'));
            ASSERT_TRUE(WriteRaw(Path("len"), bytes));
            // Only the length verdict is compared. An allowed length may still end in another
            // result without failing here.
            EXPECT_EQ(ReadBack("len", kind) == PresetFile::ReadResult::BadLength, !c.allowed)
                << "kind " << kind << ", " << c.size << " bytes";
        }
}

TEST_F(PresetFileOnDisk, HeaderMustBeTheSelectedKinds)
{
    ASSERT_TRUE(dir.isValid());
    // The 49-byte GEQ file is padded to 55, the length of a DSP file, so the header alone can give
    // it away. Read as GEQ it still passes, so extra bytes behind the line end do no harm.
    ASSERT_TRUE(WriteRaw(Path("geq"), PresetFile::Compose(PresetGeq, QByteArray(31, '\x18')).leftJustified(55, 'x')));
    EXPECT_EQ(ReadBack("geq", PresetDsp), PresetFile::ReadResult::WrongHeader);
    EXPECT_EQ(ReadBack("geq", PresetGeq), PresetFile::ReadResult::Ok);
    // These 14 bytes are too few for a header. Files this short, the empty one included, are
    // reported as WrongHeader and not as BadLength.
    ASSERT_TRUE(WriteRaw(Path("short"), QByteArray("****DSPFile***")));
    EXPECT_EQ(ReadBack("short", PresetDsp), PresetFile::ReadResult::WrongHeader);
    ASSERT_TRUE(WriteRaw(Path("empty"), QByteArray()));
    EXPECT_EQ(ReadBack("empty", PresetDsp), PresetFile::ReadResult::WrongHeader);
}

// The type is the first payload byte, at file offset 16, and runs from 0 to 11. 0xFF has to be
// compared as unsigned: as a signed char it is -1 and would pass a test for an upper limit alone.
TEST(PresetFileCheck, EffectTypeByteMustNameOneOfTheTwelveTypes)
{
    const QByteArray params(12, '\x07');
    const struct {
        const char* what;
        QByteArray file;
        int kind;
        PresetFile::ReadResult result;
    } cases[] = {
        {"first type", PresetFile::Compose(PresetDfx, '\x00' + params), PresetDfx, PresetFile::ReadResult::Ok},
        {"last type", PresetFile::Compose(PresetDfx, '\x0B' + params), PresetDfx, PresetFile::ReadResult::Ok},
        {"one past", PresetFile::Compose(PresetDfx, '\x0C' + params), PresetDfx, PresetFile::ReadResult::WrongEffectType},
        {"far past", PresetFile::Compose(PresetDfx, '\xFF' + params), PresetDfx, PresetFile::ReadResult::WrongEffectType},
        {"header only: reads as type 0", PresetFile::Header(PresetDfx), PresetDfx, PresetFile::ReadResult::Ok},
        // The header and the type byte, nothing after it (no line end): the type is there.
        {"type byte last, one past", PresetFile::Header(PresetDfx) + '\x0C', PresetDfx,
         PresetFile::ReadResult::WrongEffectType},
        {"type byte last, the last type", PresetFile::Header(PresetDfx) + '\x0B', PresetDfx,
         PresetFile::ReadResult::Ok},
        {"a channel preset has no type byte", PresetFile::Compose(PresetDsp, QByteArray(37, '\xFF')), PresetDsp,
         PresetFile::ReadResult::Ok},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a refused file can be seen to leave the caller's buffer as it
        // was.
        QByteArray buffer("untouched");
        EXPECT_EQ(PresetFile::Check(c.file, c.kind, &buffer), c.result) << c.what;
        if (c.result != PresetFile::ReadResult::Ok) {
            EXPECT_EQ(buffer, QByteArray("untouched")) << c.what;
        }
    }
}

TEST_F(PresetFileOnDisk, LongDspFilePassesAndOnlyItsFirstBytesMatter)
{
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes = PresetFile::Header(PresetDsp);
    // Fills up to 3200 bytes, inside the upper range of allowed lengths, with a running count from
    // 0 to 127. The count makes a payload taken from the wrong offset visible.
    for (int i = 0; bytes.size() < 3200; ++i)
        bytes.append(char(i & 0x7F));
    ASSERT_TRUE(WriteRaw(Path("long.dsp"), bytes));
    QByteArray buffer;
    ASSERT_EQ(ReadBack("long.dsp", PresetDsp, &buffer), PresetFile::ReadResult::Ok);
    // The payload starts right behind the 16 header bytes, as in a file of normal length.
    EXPECT_EQ(buffer.left(37), bytes.mid(16, 37));
    EXPECT_EQ(buffer.size(), PresetFile::BufferSize);
}

TEST_F(PresetFileOnDisk, MissingOrUnreadableFileIsReported)
{
    ASSERT_TRUE(dir.isValid());
    // Both Read calls below are made directly, since ReadBack would replace this text.
    QByteArray buffer("untouched");
    QString error;
    EXPECT_EQ(PresetFile::Read(Path("gone.dsp"), PresetDsp, &buffer, &error), PresetFile::ReadResult::CannotRead);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(buffer, QByteArray("untouched"));
    // A folder is no file either.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dsp"));
    EXPECT_EQ(PresetFile::Read(Path("folder.dsp"), PresetDsp, &buffer, &error), PresetFile::ReadResult::CannotRead);
}

// An existing file is kept as the target exactly as chosen. For a new name the extension is
// compared without regard to case, and only the selected kind's own counts: "new.dsp" saved as GEQ
// becomes "new.dsp.geq".
TEST_F(PresetFileOnDisk, SaveTargetAddsTheExtensionOnlyToANewNameWithoutIt)
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteRaw(Path("kept"), "old"));
    // With both files present, adding the extension to "kept" would overwrite a different file
    // from the one chosen.
    ASSERT_TRUE(WriteRaw(Path("kept.dsp"), "old"));
    const struct {
        const char* chosen;
        int kind;
        const char* target;
    } cases[] = {
        {"new", PresetDsp, "new.dsp"},
        {"new.dsp", PresetDsp, "new.dsp"},
        {"NEW.DSP", PresetDsp, "NEW.DSP"},
        {"new.dsp", PresetGeq, "new.dsp.geq"},
        {"kept", PresetDsp, "kept"},
        {"kept.dsp", PresetDsp, "kept.dsp"},
        {"scene", PresetScene, "scene.sce"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetFile::SaveTarget(Path(c.chosen), c.kind), Path(c.target)) << c.chosen;
}

TEST_F(PresetFileOnDisk, FailedWriteIsReportedAndLeavesTheEarlierFile)
{
    ASSERT_TRUE(dir.isValid());
    QString error;
    // The folder "vanished" was never made, and Write does not create it.
    EXPECT_FALSE(PresetFile::Write(Path("vanished/x.dsp"), "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("vanished/x.dsp")));

    ASSERT_TRUE(WriteRaw(Path("good.dsp"), "good content"));
    // The new text is shorter than the old, so any remainder of the old content would show in the
    // comparison below.
    ASSERT_TRUE(PresetFile::Write(Path("good.dsp"), "new", &error));
    EXPECT_EQ(ReadAll(Path("good.dsp")), QByteArray("new"));
    // A folder in the way: nothing is written, nothing left behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir("busy.dsp"));
    EXPECT_FALSE(PresetFile::Write(Path("busy.dsp"), "data", &error));
    // The filter lists files but no folders, so busy.dsp does not appear, while a visible
    // temporary file left by the failed write would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"good.dsp"});
}
