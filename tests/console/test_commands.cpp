// Command frames: every frame the editor sends, byte for byte, with what the window sees
// around the write (log lines, the receive flag, the ready mark); the send guard; a
// failing write; indexes outside their tables; and the acknowledged block uploads.
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include "platform/Seams.h"
#include "ModelFixture.h"
#include "support/FakeClient.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// fromHex skips characters that are not hex digits, so the frames can be written with spaces
// between the bytes.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray Seq(int first, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += char(first + i);
    return out;
}

// Every field of the record gets a value of its own: 100 + its byte in the channel
// block, so a field sent from the wrong place shows at once.
void FillDistinct(ChannelRecord& r)
{
    r.polarity = 100;
    r.fader = 101;
    r.mute = 102;
    // The delay is one number in the record but two bytes in the block: 10304 / 100 = 103 for byte
    // 3 and 10304 % 100 = 4 for byte 4.
    r.delayTime = 103 * 100 + 4;   // the low part is below 100 by nature
    r.delayBypass = 105;
    r.gateThreshold = 106;
    r.gateAttack = 107;
    r.gateRelease = 108;
    r.lowPass = 109;
    r.highPass = 110;
    r.gateBypass = 111;
    for (int b = 0; b < 4; ++b) {
        r.bandType[b] = uint8_t(112 + 4 * b);
        r.bandFreq[b] = uint8_t(113 + 4 * b);
        r.bandQ[b] = uint8_t(114 + 4 * b);
        r.bandGain[b] = uint8_t(115 + 4 * b);
    }
    r.eqBypass = 128;
    r.compThreshold = 129;
    r.compAttack = 130;
    r.compRelease = 131;
    r.compRatio = 132;
    r.compGain = 133;
    r.compBypass = 134;
    r.pan = 135;
    r.solo = 136;
    r.main = 137;
    for (int k = 0; k < 4; ++k)
        r.sub[k] = uint8_t(138 + k);
    r.link = 142;
    r.digitalInput = 143;
    r.phantom = 144;
    r.consoleByte = 145;
    r.enhContour = 146;
    r.enhProcess = 147;
    r.enhPower = 148;
}

// The channel block of a FillDistinct record.
QByteArray DistinctBlock()
{
    // Values 100 to 145, one for each of the 46 block bytes. The enhancer fields (146-148) are not
    // part of the block and travel in a frame of their own. Byte 4 is patched because it holds the
    // delay remainder, which is 4 and not 104.
    QByteArray b = Seq(100, 46);
    b[4] = 4;
    return b;
}

// The effect sender logs its frame in this same form, upper case with spaces, and the
// EffectGivenType case builds its expected log line here. A change of format breaks that trace as
// well as the failure messages.
QString SpacedHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

using Setup = std::function<void(LXover&)>;
using Send = std::function<void(LXover&, Client*)>;

// One command as data. setup puts values into the global state or the model, and send issues the
// command on whatever client it is given, so the tests below can run the same case with a working,
// null, closed, offline or throwing connection.
struct FrameCase {
    const char* name;
    Setup setup;
    Send send;
    QByteArray frame;
    // What the window saw before the write, "|", and after it: its calls, and the
    // event-log lines as "log:...".
    QString trace;
};

// Cases show by name in failure messages, not as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

void Nothing(LXover&) {}

// The expected frames share one shape: 01 20 03, then the length of the whole frame, the command
// byte, 01, the payload and a closing 40. Poll is the shortest, with 07 for its seven bytes. A
// case whose payload grows needs a new length byte too. Channels, rows, processors and effect
// types mostly travel counted from 1, with exceptions noted at their cases.
std::vector<FrameCase> FrameCases()
{
    std::vector<FrameCase> c;
    // The default trace "|" means that the window sees neither a call nor a log line before or
    // after the write.
    auto add = [&](const char* name, Setup setup, Send send, QByteArray frame, QString trace = "|") {
        c.push_back({name, std::move(setup), std::move(send), std::move(frame), std::move(trace)});
    };
    // The channel is captured by value because the setup runs long after this function, and the
    // loops below, have ended.
    auto distinct = [](int ch) { return [ch](LXover&) { FillDistinct(g_mixer.ch[ch]); }; };

    // Complete frames without payload from the model.
    add("Ping", Nothing, [](LXover& m, Client* t) { m.SendPing(t); }, Hex("01 20 03 08 81 01 01 40"));
    add("Poll", Nothing, [](LXover& m, Client* t) { m.SendPoll(t); }, Hex("01 20 03 07 86 01 40"));
    add("FactoryReset", Nothing, [](LXover& m, Client* t) { m.SendFactoryReset(t); }, Hex("01 20 03 07 75 01 40"));
    add("SoloClear", Nothing, [](LXover& m, Client* t) { m.SendSoloClear(t); }, Hex("01 20 03 09 6F 01 00 00 40"));

    // Channel strip: the record's link and solo bytes never travel, only the requests.
    auto strip = [](uint32_t delay) {
        // The delay is replaced after FillDistinct, which would otherwise overwrite it. 1234
        // travels as 0C 22, that is 12 hundreds and 34.
        return [delay](LXover&) { FillDistinct(g_mixer.ch[0]); g_mixer.ch[0].delayTime = delay; };
    };
    add("ChannelStrip", strip(1234), [](LXover& m, Client* t) { m.SendChannelStrip(0, t); },
        Hex("01 20 03 12 65 01 01 00 64 65 66 87 00 8F 0C 22 69 40"));
    // The solo request is the 01 after the pan byte 87. In the link frame below, the request is
    // the 01 after the channel number instead. Apart from these two bytes the three frames are
    // equal, and the stored solo (88) and link (8E) values show up in none of them.
    add("ChannelSolo", strip(1234), [](LXover& m, Client* t) { m.SendChannelSolo(0, t); },
        Hex("01 20 03 12 65 01 01 00 64 65 66 87 01 8F 0C 22 69 40"));
    add("ChannelLink", strip(1234), [](LXover& m, Client* t) { m.SendChannelLink(0, t); },
        Hex("01 20 03 12 65 01 01 01 64 65 66 87 00 8F 0C 22 69 40"));
    // 70000 / 100 = 700: only its low byte (0xBC) travels.
    add("ChannelStripLongDelay", strip(70000), [](LXover& m, Client* t) { m.SendChannelStrip(0, t); },
        Hex("01 20 03 12 65 01 01 00 64 65 66 87 00 8F BC 00 69 40"));

    // The wire order differs from the record: process (93) goes before contour (92), then power
    // (94).
    add("Enhancer", distinct(4), [](LXover& m, Client* t) { m.SendEnhancer(4, t); },
        Hex("01 20 03 0B 64 01 05 93 92 94 40"));
    add("Phantom", distinct(5), [](LXover& m, Client* t) { m.SendPhantomPower(5, t); },
        Hex("01 20 03 09 70 01 06 90 40"));

    // Routing: SUB1-SUB4 (24-27) send Main only, Aux1-Aux8 and MAIN (28-36) nothing.
    struct Route { const char* name; int ch; const char* frame; };
    // The channels sit at the edges of the ranges: 23 is the last input, 24 and 27 the ends of the
    // subgroups, 28 and 36 the ends of the silent range, 37 the first return. Each record is
    // filled with 137-141 (89-8D), so a 00 in a frame proves that the sender left the stored value
    // out.
    for (Route r : {Route{"Routing23", 23, "01 20 03 0D 66 01 18 89 8A 8B 8C 8D 40"},
                    Route{"Routing24Sub1", 24, "01 20 03 0D 66 01 19 89 00 00 00 00 40"},
                    Route{"Routing27", 27, "01 20 03 0D 66 01 1C 89 00 00 00 00 40"},
                    Route{"Routing28", 28, "01 20 03 0D 66 01 1D 00 00 00 00 00 40"},
                    Route{"Routing30Aux3", 30, "01 20 03 0D 66 01 1F 00 00 00 00 00 40"},
                    Route{"Routing36", 36, "01 20 03 0D 66 01 25 00 00 00 00 00 40"},
                    Route{"Routing37Rtn1", 37, "01 20 03 0D 66 01 26 89 8A 8B 8C 8D 40"}}) {
        const int ch = r.ch;
        add(r.name, distinct(ch), [ch](LXover& m, Client* t) { m.SendRouting(ch, t); }, Hex(r.frame),
            "| EnableReceive()");
    }

    add("Gate", distinct(2), [](LXover& m, Client* t) { m.SendGate(2, t); },
        Hex("01 20 03 0E 67 01 03 6A 6B 6C 6D 6E 6F 40"), "| EnableReceive()");
    // The log gives the stored threshold in decimal, 129, and comes before the write; the frame
    // carries the same value as 81.
    add("Compressor", distinct(44), [](LXover& m, Client* t) { m.SendCompressor(44, t); },
        Hex("01 20 03 0E 68 01 2D 81 82 83 84 85 86 40"), "log:send threshold is : 129 |");
    // The band number on the wire is the index plus 2, so band 0 goes as 02 and band 3 as 05. The
    // four band values follow, 112-115 (70-73) for band 0 and 124-127 (7C-7F) for band 3, then the
    // bypass 80, which the channel's bands share.
    add("EqBand0", distinct(1), [](LXover& m, Client* t) { m.SendEqBand(1, EqBand{0}, t); },
        Hex("01 20 03 0E 69 01 02 02 70 71 72 73 80 40"));
    add("EqBand3", distinct(1), [](LXover& m, Client* t) { m.SendEqBand(1, EqBand{3}, t); },
        Hex("01 20 03 0E 69 01 02 05 7C 7D 7E 7F 80 40"));

    // Row 8 holds a different value, so a sender that is off by one row would send 05 in place of
    // 01.
    add("AuxPost", [](LXover&) { g_mixer.aux[9].post = 1; g_mixer.aux[8].post = 5; },
        [](LXover& m, Client* t) { m.SendAuxPost(9, t); }, Hex("01 20 03 09 6A 01 0A 01 40"), "| EnableReceive()");
    add("ChannelAuxSends",
        [](LXover&) {
            for (int row = 0; row < kAuxRowCount; ++row) {
                // Other channels are filled with 99, so reading the wrong column shows up. Channel
                // 3 gets 10 plus the row, which also proves the order of the ten rows.
                std::memset(g_mixer.aux[row].level, 0x99, sizeof g_mixer.aux[row].level);
                g_mixer.aux[row].level[3] = uint8_t(0x10 + row);
            }
        },
        [](LXover& m, Client* t) { m.SendChannelAuxSends(3, t); },
        Hex("01 20 03 12 6B 01 04 10 11 12 13 14 15 16 17 18 19 40"), "| EnableReceive()");

    // Effects: parameter p of type t is 16 t + p; processor 2 has type 5 selected and
    // type 3 is sent.
    auto effects = [](LXover&) {
        for (int t = 0; t < kEffectTypeCount; ++t)
            for (int p = 0; p < kEffectParamCount; ++p)
                g_mixer.fx[1].param[t][p] = uint8_t(16 * t + p);
        g_mixer.fx[1].type = 5;
    };
    // Type 3 goes as 04 and its parameters start at 16 * 3 = 48, hex 30. Sending the selected type
    // 5 by mistake would give 06 and parameters from 50 on.
    const QByteArray dfx = Hex("01 20 03 15 6C 01 02 04 30 31 32 33 34 35 36 37 38 39 3A 3B 40");
    add("EffectGivenType", effects, [](LXover& m, Client* t) { m.SendEffect(1, 3, t); }, dfx,
        "log:send dfx : " + SpacedHex(dfx) + " | EnableReceive()");

    // Graphic EQ: the assign byte travels only at 96 kHz and not for row 0.
    auto geq = [](int rate) {
        // Rate 0 is the 96 kHz setting in these cases and rate 1 the 48 kHz one. Where the stored
        // assign value does not travel, the frame has 01 in its place: row 0 holds 7 and still
        // sends 01.
        return [rate](LXover&) {
            g_system.sampleRate = uint8_t(rate);
            g_mixer.geq[0].assign = 7;
            g_mixer.geq[2].assign = 3;
            g_mixer.geq[2].band[30] = 0x4D;
        };
    };
    // The row goes as 03, counted from 1, but the band goes as 1E, which is 30 unchanged. The
    // value 4D is the stored one, while the GeqBandValue cases below send the 30 they are given.
    add("GeqBandStored", geq(0), [](LXover& m, Client* t) { m.SendGeqBand(2, GeqBand{30}, t); },
        Hex("01 20 03 0B 6D 01 03 1E 4D 03 40"));
    add("GeqValueRow2At96k", geq(0), [](LXover& m, Client* t) { m.SendGeqBandValue(2, GeqBand{5}, t, 30); },
        Hex("01 20 03 0B 6D 01 03 05 1E 03 40"));
    add("GeqValueRow0At96k", geq(0), [](LXover& m, Client* t) { m.SendGeqBandValue(0, GeqBand{5}, t, 30); },
        Hex("01 20 03 0B 6D 01 01 05 1E 01 40"));
    add("GeqValueRow2At48k", geq(1), [](LXover& m, Client* t) { m.SendGeqBandValue(2, GeqBand{5}, t, 30); },
        Hex("01 20 03 0B 6D 01 03 05 1E 01 40"));

    // System: LCD (A7) before AES (A6); the reserved switch (A2) is never sent.
    add("SystemSettings",
        [](LXover&) {
            g_system.mainSolo = 0xA1;
            g_system.reservedSwitch = 0xA2;
            g_system.talkback = 0xA3;
            g_system.pfl = 0xA4;
            g_system.sampleRate = 0xA5;
            g_system.aesSource = 0xA6;
            g_system.lcd = 0xA7;
            g_system.faderEnable = 0xA8;
            for (int i = 0; i < 7; ++i)
                g_system.inputOptions[i] = uint8_t(0xB1 + i);
        },
        [](LXover& m, Client* t) { m.SendSystemSettings(t); },
        Hex("01 20 03 16 6E 01 A1 00 A3 A4 A5 A7 A6 A8 B1 B2 B3 B4 B5 B6 B7 40"));

    add("FlatCommand", Nothing, [](LXover& m, Client* t) { m.SendFlatCommand(FlatKind::Geq, 12, t); },
        Hex("01 20 03 0A 72 01 02 0D 00 40"));
    // The log line has the index as passed, 1, while the frame has it as 02; the last argument 11
    // goes as 0C.
    add("ChannelSelect", Nothing, [](LXover& m, Client* t) { m.SendChannelSelect(SelectKind::Effect, 1, t, 11); },
        Hex("01 20 03 0A 73 01 03 02 0C 40"), "log:cmd turn id is: 1 |");

    // Memory commands.
    add("RequestCurrentScene", Nothing, [](LXover& m, Client* t) { m.RequestCurrentScene(t); },
        Hex("01 20 03 09 94 01 00 00 40"), "| log:send current scence over");
    struct Names { const char* name; PresetKind kind; const char* frame; };
    for (Names n : {Names{"NamesDsp", PresetDsp, "01 20 03 09 79 01 00 00 40"}, Names{"NamesGeq", PresetGeq, "01 20 03 09 7B 01 00 00 40"},
                    Names{"NamesDfx", PresetDfx, "01 20 03 09 7A 01 00 00 40"}, Names{"NamesScene", PresetScene, "01 20 03 09 78 01 00 00 40"}}) {
        const PresetKind kind = n.kind;
        add(n.name, Nothing, [kind](LXover& m, Client* t) { m.RequestMemoryNames(kind, t); }, Hex(n.frame));
    }
    struct Recall { const char* name; PresetKind kind; int slot; const char* frame; };
    // A recall sends the slot as it is, counted from 0: 47 goes as 2F and 63 as 3F.
    for (Recall r : {Recall{"RecallScene0", PresetScene, 0, "01 20 03 09 82 01 00 00 40"},
                     Recall{"RecallDsp47", PresetDsp, 47, "01 20 03 09 83 01 2F 00 40"},
                     Recall{"RecallGeq5", PresetGeq, 5, "01 20 03 09 85 01 05 00 40"},
                     Recall{"RecallDfx63", PresetDfx, 63, "01 20 03 09 84 01 3F 00 40"}}) {
        const PresetKind kind = r.kind;
        const int slot = r.slot;
        add(r.name, Nothing, [kind, slot](LXover& m, Client* t) { m.LoadFromDeviceMemory(kind, slot, t); }, Hex(r.frame));
    }
    // The first number passed is the channel and goes counted from 1 (02), while slot 14 goes
    // unchanged (0E). The name field is 16 bytes wide, so the 20 letters lose QRST; the next case
    // fills "Kick" up with 12 spaces.
    add("SaveSceneCutsName", [](LXover& m) { m.SetMemoryName(PresetScene, 14, "ABCDEFGHIJKLMNOPQRST"); },
        [](LXover& m, Client* t) { m.SaveToDeviceMemory(PresetScene, 1, t, 14); },
        Hex("01 20 03 1A 71 01 04 02 0E") + "ABCDEFGHIJKLMNOP" + Hex("40"));
    add("SaveDspPadsName", [](LXover& m) { m.SetMemoryName(PresetDsp, 47, "Kick"); },
        [](LXover& m, Client* t) { m.SaveToDeviceMemory(PresetDsp, 7, t, 47); },
        Hex("01 20 03 1A 71 01 01 08 2F") + "Kick            " + Hex("40"));
    // Unlike recall and save, a delete counts the slot from 1: slot 0 goes as 01 and slot 63 as
    // 40. The second frame therefore ends in 40 40, the slot and then the closing byte, with no
    // escaping.
    add("DeleteDsp0", Nothing, [](LXover& m, Client* t) { m.DeleteDeviceMemory(PresetDsp, 0, t); },
        Hex("01 20 03 09 76 01 01 01 40"), "log:send cmd delete :012003097601010140 |");
    add("DeleteDfx63", Nothing, [](LXover& m, Client* t) { m.DeleteDeviceMemory(PresetDfx, 63, t); },
        Hex("01 20 03 09 76 01 03 40 40"), "log:send cmd delete :012003097601034040 |");
    // The source channel goes from 0 here, followed by 45 flag bytes, one for each target: 3
    // zeros, the 01 of channel 3, 40 zeros and the 01 of channel 44. Receiving is switched off
    // before the write and on again after it.
    add("ChannelCopy", [](LXover& m) { m.m_copyTargets[3] = 1; m.m_copyTargets[44] = 1; },
        [](LXover& m, Client* t) { m.SendChannelCopy(0, t); },
        Hex("01 20 03 35 7F 01 00") + QByteArray(3, 0) + Hex("01") + QByteArray(40, 0) + Hex("01 40"),
        "DisableReceive() | EnableReceive()");

    // Uploads.
    add("UploadChannelPreset", distinct(2), [](LXover& m, Client* t) { m.UploadChannelPreset(2, t); },
        Hex("01 20 03 2D 7E 01 01 01 03 01") + DistinctBlock().left(1) + DistinctBlock().mid(3, 33) + Hex("40"),
        "ClearDeviceReady() |");
    add("UploadChannelBlock", distinct(44), [](LXover& m, Client* t) { m.UploadChannelBlock(44, t); },
        Hex("01 20 03 39 7E 01 04 00 2D 00") + DistinctBlock() + Hex("40"));
    // The post byte 07 comes first, then the 45 channel levels from 20 to 4C.
    add("UploadAuxBlock",
        [](LXover&) {
            g_mixer.aux[9].post = 7;
            for (int ch = 0; ch < kChannelCount; ++ch)
                g_mixer.aux[9].level[ch] = uint8_t(0x20 + ch);
        },
        [](LXover& m, Client* t) { m.UploadAuxBlock(9, t); },
        Hex("01 20 03 39 7E 01 04 01 0A 00 07") + Seq(0x20, 45) + Hex("40"));
    // Three numbers counted from 1 come before the parameters: processor 02, the uploaded type 04
    // and the selected type 06.
    add("UploadEffectBlock", effects, [](LXover& m, Client* t) { m.UploadEffectBlock(1, 3, t); },
        Hex("01 20 03 18 7E 01 04 02 02 04 06") + Seq(0x30, 12) + Hex("40"));
    // The 31 bands, 40 to 5E, come before the assign byte, the reverse of the aux block, where the
    // single byte leads.
    add("UploadGeqBlock",
        [](LXover&) {
            for (int b = 0; b < kGeqBandCount; ++b)
                g_mixer.geq[12].band[b] = uint8_t(0x40 + b);
            g_mixer.geq[12].assign = 4;
        },
        [](LXover& m, Client* t) { m.UploadGeqBlock(12, t); },
        Hex("01 20 03 2B 7E 01 04 03 0D 00") + Seq(0x40, 31) + Hex("04 40"));
    return c;
}

class CommandTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Notes how long the window's lists are when the client is written to, so that Trace can
        // cut them there. Clearing the window between the send and Trace would leave these
        // positions pointing past the lists.
        client.onWrite = [this](const QByteArray&) {
            beforeCalls = window.calls.size();
            beforeEvents = window.events.size();
        };
    }

    // The window's calls and log lines, split at the last write.
    QString Trace() const
    {
        // On each side the calls are listed first and the log lines after them, so a trace does
        // not show how the two kinds were interleaved.
        auto side = [this](int calls0, int calls1, int events0, int events1) {
            QStringList items = window.calls.mid(calls0, calls1 - calls0);
            for (const QString& e : window.events.mid(events0, events1 - events0))
                items << "log:" + e;
            return items.join("; ");
        };
        const int nc = int(window.calls.size()), ne = int(window.events.size());
        // -1 means that no write happened; everything then counts as before the bar.
        const int bc = beforeCalls < 0 ? nc : beforeCalls, be = beforeEvents < 0 ? ne : beforeEvents;
        return (side(0, bc, 0, be) + " | " + side(bc, nc, be, ne)).trimmed();
    }

    FakeClient client;
    int beforeCalls = -1, beforeEvents = -1;
};

class FrameTable : public CommandTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTable, WritesTheFrameInOnePieceWithItsLogAndReceiveSteps)
{
    const FrameCase& c = GetParam();
    c.setup(*model);
    // Drops whatever the setup itself made the window record, so the trace holds the command's
    // steps alone.
    window.clear();
    c.send(*model, &client);
    // ASSERT rather than EXPECT, because the next check reads writes[0].
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(SpacedHex(client.writes[0]), SpacedHex(c.frame));
    EXPECT_EQ(Trace(), c.trace);
}

// Tries the three reasons not to send one at a time: no client, a closed client, and a model that
// is offline. The client is opened again before the last, so that m_online alone has to stop it.
// The log lines and receive switches must be held back as well, not just the bytes.
TEST_P(FrameTable, GuardSendsNothingAndLeavesTheWindowAlone)
{
    const FrameCase& c = GetParam();
    c.setup(*model);
    window.clear();

    c.send(*model, nullptr);
    client.open = false;
    c.send(*model, &client);
    client.open = true;
    model->m_online = 0;
    c.send(*model, &client);

    EXPECT_EQ(client.writeAttempts, 0);
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join("; ").toStdString();
    EXPECT_TRUE(window.events.isEmpty()) << window.events.join("; ").toStdString();
}

// The trace must equal that of a good write. For ChannelCopy this means that EnableReceive() still
// follows a failed write; if the exception skipped it, receiving would stay off. The single
// attempt shows that the sender does not retry by itself.
TEST_P(FrameTable, ThrowingWriteIsDroppedOnceAndTheStepsAroundItStay)
{
    const FrameCase& c = GetParam();
    c.setup(*model);
    window.clear();
    client.throwOnWrite = true;
    EXPECT_NO_THROW(c.send(*model, &client));
    EXPECT_EQ(client.writeAttempts, 1);
    EXPECT_EQ(Trace(), c.trace);
}

// GoogleTest wants unique names of letters and digits here, so a new case must not reuse a name or
// put spaces in it. The list is built before any fixture exists, which is why cases keep their
// setup as functions to run later.
INSTANTIATE_TEST_SUITE_P(Commands, FrameTable, ::testing::ValuesIn(FrameCases()),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(CommandTest, IndexOutsideItsTableSendsNothing)
{
    // Each call has an index of -1 or the first one past its table, such as channel 45, aux row
    // 10, processor 2, effect type 12, GEQ row 13, band 31 or scene slot 15. The highest valid
    // values appear in the frame cases above, so the two together pin the limits.
    std::vector<std::pair<const char*, Send>> calls = {
        {"SendEnhancer(-1)", [](LXover& m, Client* t) { m.SendEnhancer(-1, t); }},
        {"SendChannelStrip(45)", [](LXover& m, Client* t) { m.SendChannelStrip(45, t); }},
        {"SendChannelSolo(45)", [](LXover& m, Client* t) { m.SendChannelSolo(45, t); }},
        {"SendChannelLink(-1)", [](LXover& m, Client* t) { m.SendChannelLink(-1, t); }},
        {"SendRouting(45)", [](LXover& m, Client* t) { m.SendRouting(45, t); }},
        {"SendGate(45)", [](LXover& m, Client* t) { m.SendGate(45, t); }},
        {"SendCompressor(-1)", [](LXover& m, Client* t) { m.SendCompressor(-1, t); }},
        {"SendEqBand(0, EqBand{4})", [](LXover& m, Client* t) { m.SendEqBand(0, EqBand{4}, t); }},
        {"SendEqBand(45, EqBand{0})", [](LXover& m, Client* t) { m.SendEqBand(45, EqBand{0}, t); }},
        {"SendAuxPost(10)", [](LXover& m, Client* t) { m.SendAuxPost(10, t); }},
        {"SendChannelAuxSends(45)", [](LXover& m, Client* t) { m.SendChannelAuxSends(45, t); }},
        {"SendEffect(2,0)", [](LXover& m, Client* t) { m.SendEffect(2, 0, t); }},
        {"SendEffect(0,12)", [](LXover& m, Client* t) { m.SendEffect(0, 12, t); }},
        {"SendGeqBand(13, GeqBand{0})", [](LXover& m, Client* t) { m.SendGeqBand(13, GeqBand{0}, t); }},
        {"SendGeqBand(0, GeqBand{31})", [](LXover& m, Client* t) { m.SendGeqBand(0, GeqBand{31}, t); }},
        {"SendGeqBandValue(-1, GeqBand{0})", [](LXover& m, Client* t) { m.SendGeqBandValue(-1, GeqBand{0}, t, 24); }},
        {"SendPhantomPower(45)", [](LXover& m, Client* t) { m.SendPhantomPower(45, t); }},
        {"RequestMemoryNames(4)", [](LXover& m, Client* t) { m.RequestMemoryNames(PresetKind(4), t); }},
        {"LoadFromDeviceMemory(3,15)", [](LXover& m, Client* t) { m.LoadFromDeviceMemory(PresetScene, 15, t); }},
        {"LoadFromDeviceMemory(-1,0)", [](LXover& m, Client* t) { m.LoadFromDeviceMemory(PresetKind(-1), 0, t); }},
        {"SaveToDeviceMemory(0,..,48)", [](LXover& m, Client* t) { m.SaveToDeviceMemory(PresetDsp, 0, t, 48); }},
        {"SaveToDeviceMemory(4,..,0)", [](LXover& m, Client* t) { m.SaveToDeviceMemory(PresetKind(4), 0, t, 0); }},
        {"DeleteDeviceMemory(2,64)", [](LXover& m, Client* t) { m.DeleteDeviceMemory(PresetDfx, 64, t); }},
        {"SendChannelCopy(45)", [](LXover& m, Client* t) { m.SendChannelCopy(45, t); }},
        {"SendChannelCopy(-1)", [](LXover& m, Client* t) { m.SendChannelCopy(-1, t); }},
        {"UploadChannelPreset(45)", [](LXover& m, Client* t) { m.UploadChannelPreset(45, t); }},
        {"UploadChannelBlock(-1)", [](LXover& m, Client* t) { m.UploadChannelBlock(-1, t); }},
        {"UploadAuxBlock(10)", [](LXover& m, Client* t) { m.UploadAuxBlock(10, t); }},
        {"UploadEffectBlock(1,12)", [](LXover& m, Client* t) { m.UploadEffectBlock(1, 12, t); }},
        {"UploadGeqBlock(13)", [](LXover& m, Client* t) { m.UploadGeqBlock(13, t); }},
        {"UploadChannelBlockAcked(45)", [](LXover& m, Client* t) { m.UploadChannelBlockAcked(45, t); }},
        {"UploadAuxBlockAcked(-1)", [](LXover& m, Client* t) { m.UploadAuxBlockAcked(-1, t); }},
        {"UploadEffectBlockAcked(2,0)", [](LXover& m, Client* t) { m.UploadEffectBlockAcked(2, 0, t); }},
        {"UploadGeqBlockAcked(13)", [](LXover& m, Client* t) { m.UploadGeqBlockAcked(13, t); }},
    };
    // Counts sleeps and waits. A refused acknowledged upload must return at once and not go
    // through its tries with nothing to send. The wait hook answers false, so an upload that did
    // start would run on and be counted, without taking real time.
    int seams = 0;
    Seams::Hooks h = Seams::Current();
    h.sleep = [&](int) { ++seams; };
    h.waitAndProcess = [&](int) { ++seams; };
    h.waitUntil = [&](const std::function<bool()>&, int) { return ++seams, false; };
    Seams::ScopedHooks keep(h);

    for (auto& [name, send] : calls) {
        SCOPED_TRACE(name);
        window.clear();
        client.clear();
        seams = 0;
        send(*model, &client);
        EXPECT_EQ(client.writeAttempts, 0);
        EXPECT_TRUE(window.calls.isEmpty() && window.events.isEmpty());
        EXPECT_EQ(seams, 0);
    }
}

// Without a window there is nobody to log to or to switch receiving, yet the frame must go out.
// The five senders cover each kind of step around a write: EnableReceive, DisableReceive, the
// ready mark and the log.
TEST_F(CommandTest, SendersWithoutAWindowStillWrite)
{
    LXover bare(nullptr);
    bare.SendRouting(0, &client);
    bare.SendEffect(0, 0, &client);
    bare.SendChannelCopy(0, &client);
    bare.UploadChannelPreset(0, &client);
    bare.DeleteDeviceMemory(PresetDsp, 0, &client);
    EXPECT_EQ(client.writes.size(), 5);
}

// --- acknowledged uploads

struct AckedCase {
    // mark is the index in m_uploadAck at which the model looks for the answer to this block.
    // plain sends the same block once without waiting and serves as the reference for the bytes.
    const char* name;
    int mark;
    Send acked;
    Send plain;
};

std::vector<AckedCase> AckedCases()
{
    return {
        {"Channel", UploadMarkChannel(44), [](LXover& m, Client* t) { m.UploadChannelBlockAcked(44, t); },
         [](LXover& m, Client* t) { m.UploadChannelBlock(44, t); }},
        {"Aux", UploadMarkAux(9), [](LXover& m, Client* t) { m.UploadAuxBlockAcked(9, t); },
         [](LXover& m, Client* t) { m.UploadAuxBlock(9, t); }},
        {"Effect", UploadMarkEffect(1, 11), [](LXover& m, Client* t) { m.UploadEffectBlockAcked(1, 11, t); },
         [](LXover& m, Client* t) { m.UploadEffectBlock(1, 11, t); }},
        {"Geq", UploadMarkGeq(12), [](LXover& m, Client* t) { m.UploadGeqBlockAcked(12, t); },
         [](LXover& m, Client* t) { m.UploadGeqBlock(12, t); }},
    };
}

class AckedUpload : public CommandTest {
protected:
    // Records writes, waits and sleeps in one sequence; the wait numbered ackAtWait
    // (1-based, 0 = never) delivers the acknowledgement.
    void Run(const AckedCase& c, int ackAtWait)
    {
        steps.clear();
        int waits = 0;
        // This replaces the callback set in SetUp, so Trace has no split point in these tests;
        // steps takes its place.
        client.onWrite = [this](const QByteArray&) { steps << "write"; };
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { steps << QString("sleep %1").arg(ms); };
        h.waitUntil = [&, mark = c.mark](const std::function<bool()>& done, int ms) {
            steps << QString("wait %1").arg(ms);
            // The mark is set before done() is asked, as if the answer had arrived during the
            // wait. waits starts at 1 after the increment, so ackAtWait 0 never matches.
            if (++waits == ackAtWait)
                model->m_uploadAck[mark] = 1;
            return done();
        };
        Seams::ScopedHooks keep(h);
        c.acked(*model, &client);
    }
    QStringList steps;
};

TEST_F(AckedUpload, AckAtTheFirstWaitSendsOneFrame)
{
    for (const AckedCase& c : AckedCases()) {
        SCOPED_TRACE(c.name);
        client.clear();
        model->m_uploadAck[c.mark] = 0;
        Run(c, 1);
        EXPECT_EQ(steps, QStringList({"write", "wait 1000"}));
        // The expected bytes come from the plain upload, whose frame the table above checks, so
        // this test needs just the retry steps and equality.
        FakeClient reference;
        c.plain(*model, &reference);
        ASSERT_EQ(client.writes.size(), 1);
        EXPECT_EQ(client.writes[0], reference.writes.value(0));
    }
}

TEST_F(AckedUpload, NoAckSendsThreeFramesAPauseAndOneBoundedWaitApart)
{
    for (const AckedCase& c : AckedCases()) {
        SCOPED_TRACE(c.name);
        client.clear();
        // A mark left over from an earlier load must not count as this upload's answer.
        model->m_uploadAck[c.mark] = 1;
        // The upload has to clear the mark itself before it waits; otherwise the old 1 would end
        // it after one frame. The pause follows the last try too, so giving up takes up to 3 *
        // (1000 + 64) = 3192 ms.
        Run(c, 0);
        EXPECT_EQ(steps, QStringList({"write", "wait 1000", "sleep 64", "write", "wait 1000", "sleep 64",
                                      "write", "wait 1000", "sleep 64"}));
        EXPECT_EQ(client.writes.size(), 3);
        EXPECT_EQ(model->m_uploadAck[c.mark], 0);
    }
}

TEST_F(AckedUpload, AckAtTheSecondWaitStopsThere)
{
    // The pause belongs to a try that failed: there is one after the first wait and none after the
    // second, which was answered.
    Run(AckedCases()[0], 2);
    EXPECT_EQ(steps, QStringList({"write", "wait 1000", "sleep 64", "write", "wait 1000"}));
}

// The send guard stops each write, but the retry loop does not look at the connection and still
// goes through its three waits and pauses.
TEST_F(AckedUpload, OfflineTriesThreeTimesInVain)
{
    model->m_online = 0;
    Run(AckedCases()[1], 0);
    EXPECT_EQ(steps, QStringList({"wait 1000", "sleep 64", "wait 1000", "sleep 64", "wait 1000", "sleep 64"}));
    EXPECT_EQ(client.writeAttempts, 0);
}

// The wait lasts until the console's acknowledgement frame has been parsed, and the
// frame and the upload agree on where an effect type's mark lives: processor 2, type 12
// acknowledged as 02 0C. Another block's acknowledgement does not end it.
TEST_F(AckedUpload, ConsoleAckFrameEndsTheWait)
{
    // Case 2 is processor index 1 with type index 11, counted from 1 in the frame. Run is not used
    // here because it sets the mark directly, and this test needs the mark to come from the
    // parser.
    const AckedCase c = AckedCases()[2];
    steps.clear();
    client.onWrite = [this](const QByteArray&) { steps << "write"; };
    Seams::Hooks h = Seams::Current();
    h.sleep = [this](int ms) { steps << QString("sleep %1").arg(ms); };
    h.waitUntil = [this](const std::function<bool()>& done, int ms) {
        steps << QString("wait %1").arg(ms);
        // Type byte 0B belongs to the neighbouring type index 10, so it sets another mark and the
        // wait must go on. The next frame has 0C and ends it, which leaves one write and one wait
        // in steps.
        model->OnUploadAckFrame(Hex("10 02 30 04 0C 01 7E 00 02 02 0B 00"));
        EXPECT_FALSE(done());
        model->OnUploadAckFrame(Hex("10 02 30 04 0C 01 7E 00 02 02 0C 00"));
        return done();
    };
    Seams::ScopedHooks keep(h);
    c.acked(*model, &client);
    EXPECT_EQ(steps, QStringList({"write", "wait 1000"}));
}

} // namespace
