#pragma once
// The console model: the editor's copy of every console setting (g_mixer, g_system),
// the names, selection, meters and marks, and every command frame built from it.
#include "console/MixerModel.h"
#include "console/Selectors.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class Client;
class LWindowSide;

// 0 DSP (one channel), 1 GEQ, 2 DFX (one effect processor), 3 scene
// A kind travels beside a slot number: as its own type the two cannot be swapped unnoticed.
enum PresetKind : int { PresetDsp = 0, PresetGeq = 1, PresetDfx = 2, PresetScene = 3 };

constexpr int kMemoryNameLength = 20;
constexpr int kChannelNameLength = 8;
constexpr int kSceneSlots = 15;
constexpr int kDspSlots = 48;
constexpr int kDfxSlots = 64;
constexpr int kGeqSlots = 48;
constexpr int kPresetKindCount = 4;
// The console's memory slots by PresetKind.
constexpr int kMemorySlots[kPresetKindCount] = {kDspSlots, kGeqSlots, kDfxSlots, kSceneSlots};
constexpr int kUploadMarkCount = 92;
constexpr int kMeterCount = 48;
constexpr int kMeterBlocks = 6;

// Upload acknowledgement mark indexes.
constexpr int UploadMarkChannel(int ch) { return ch; }
constexpr int UploadMarkAux(int row) { return 45 + row; }
constexpr int UploadMarkEffect(int proc, int type) { return 55 + 12 * proc + type; }
constexpr int UploadMarkGeq(int row) { return 79 + row; }

// Texts go into the console's byte fields one byte per character (Latin-1,
// anything else becomes '?'), cut by bytes and padded with spaces.
void StoreLatin1Field(const QString& text, char* field, int width);
QString LoadLatin1Field(const char* field, int width);

class LXover {
public:
    explicit LXover(LWindowSide* window);
    ~LXover();
    LXover(const LXover&) = delete;
    LXover& operator=(const LXover&) = delete;

    LWindowSide* Window() const { return m_window; }

    // --- console model
    void LoadDefaults();
    void ResetEffects();
    uint8_t GetDeviceVersion() const;
    int GetSampleRateKHz() const;
    void SetSampleRate(uint8_t value);
    void SetSystemOption(SystemOption kind, uint8_t value);
    void SetSystemSwitch(SystemSwitch kind, bool flag);
    void SetChannelSwitch(int ch, bool flag, ChannelSwitch kind);
    void SetChannelLevel(int ch, uint32_t value, ChannelLevel kind);
    void SetLinkFlag(int ch, uint8_t value);
    uint8_t GetLinkFlag(int ch) const;
    void SetRouting(int ch, Bus kind, bool flag);
    void SetGateParam(int ch, uint8_t value, GateParam kind);
    void SetHighPassFreq(uint8_t value, int ch);
    void SetLowPassFreq(uint8_t value, int ch);
    void SetGateEnabled(bool flag, int ch);
    void SetCompParam(int ch, uint8_t value, CompParam kind);
    void SetCompEnabled(bool flag, int ch);
    void SetEqEnabled(bool flag, int ch);
    uint8_t GetCompThresholdIndex(int ch) const;
    void SetEqBandType(uint8_t value, EqBand band, int ch);
    void SetEqBandFreq(uint8_t value, EqBand band, int ch);
    void SetEqBandQ(uint8_t value, EqBand band, int ch);
    void SetEqBandGain(uint8_t value, EqBand band, int ch);
    void SetEnhancerParam(EnhancerParam kind, uint8_t value, int ch);
    void SetAuxSend(int row, int ch, uint8_t value);
    void SetAuxSendLevel(int row, int ch, uint8_t value);
    void SetAuxPost(int row, bool flag);
    uint8_t GetEffectType(int proc) const;
    void SetEffectType(int proc, uint8_t type);
    void SetEffectParam(int proc, int type, uint8_t value, int param);
    // A band value runs 0..GetGeqBandTop() (48 on the fine scale, else 24; the centre is
    // 0 dB); SetGeqBand and the graphic-EQ parsers store a value above it as the top.
    int GetGeqBandTop() const;
    uint8_t ClampGeqBand(int value) const;
    void SetGeqBand(int row, GeqBand band, uint8_t value);
    void SetGeqAssign(int row, uint8_t value);
    uint8_t GetGeqAssign(int row) const;
    int StepGeqAssign(int current, bool down, int maximum) const;
    QString GetChannelName(int ch) const;
    void SetChannelName(const QString& text, int ch);
    void ResetChannelName(int ch);
    void ResetChannelNames();
    // The name file's text: its header and the 45 x 8 stored name bytes (376 characters).
    QString BuildChannelNamesText() const;
    // Takes the 360 name bytes of the file as the names of channel indexes 0-44.
    void ParseChannelNamesFile(const QByteArray& names);
    void SetMemoryName(PresetKind kind, int slot, const QString& text);
    QString GetMemoryName(PresetKind kind, int slot) const;   // the 20 stored bytes; empty outside the table
    int MemorySlotCount(PresetKind kind) const;               // 48, 48, 64, 15; 0 for other kinds

    // --- links, selection, copy
    int GetLinkPartner(int ch) const;
    int GetLinkMaster(int ch) const;
    int ResolveLinkedChannel(int ch) const;
    int GetLinkedLeftChannel(int ch) const;
    int IsLinkPairActive(int ch) const;
    void SelectChannel(int ch);
    int GetSelectedChannel() const;
    int GetCurrentChannel() const;
    int GetCurrentLinkedChannel() const;
    void MarkCopyTarget(int ch, bool flag);
    void CopyChannelSettings(int target, int source);

    // --- console frames (each takes the complete frame)
    void OnFullDumpFrame(const QByteArray& frame);
    void OnChannelStripFrame(const QByteArray& frame);
    void OnRoutingFrame(const QByteArray& frame);
    void OnGateFrame(const QByteArray& frame);
    void OnCompressorFrame(const QByteArray& frame);
    void OnEqBandFrame(const QByteArray& frame);
    void OnEffectFrame(const QByteArray& frame);
    void OnGeqFrame(const QByteArray& frame);
    void OnSystemFrame(const QByteArray& frame);
    void OnPhantomFrame(const QByteArray& frame);
    void OnDeviceSelectFrame(const QByteArray& frame);
    void OnMemoryNamesFrame(const QByteArray& frame);
    void OnMeterFrame(const QByteArray& frame);
    void OnUploadAckFrame(const QByteArray& frame);
    void OnAuxBlockFrame(const QByteArray& frame);
    void OnVersionFrame(const QByteArray& frame);
    void OnEnhancerFrame(const QByteArray& frame);

    // --- edit commands
    static void BeginFrame(uint8_t* frame);
    void SendEnhancer(int ch, Client* t);
    void SendChannelStrip(int ch, Client* t);
    void SendChannelSolo(int ch, Client* t);
    void SendChannelLink(int ch, Client* t);
    void SendRouting(int ch, Client* t);
    void SendGate(int ch, Client* t);
    void SendCompressor(int ch, Client* t);
    void SendEqBand(int ch, EqBand band, Client* t);
    void SendAuxPost(int row, Client* t);
    void SendChannelAuxSends(int ch, Client* t);
    void SendEffect(int proc, int type, Client* t);
    void SendGeqBand(int row, GeqBand band, Client* t);
    void SendGeqBandValue(int row, GeqBand band, Client* t, uint8_t value);
    void SendSystemSettings(Client* t);
    void SendSoloClear(Client* t);
    void SendPhantomPower(int ch, Client* t);
    void SendFlatCommand(FlatKind kind, int number, Client* t);
    void SendChannelSelect(SelectKind kind, int first, Client* t, int second);
    void SendFactoryReset(Client* t);
    void SendPing(Client* t);
    void SendPoll(Client* t);

    // --- memory, upload and copy commands
    void RequestCurrentScene(Client* t);
    void RequestMemoryNames(PresetKind kind, Client* t);
    void LoadFromDeviceMemory(PresetKind kind, int slot, Client* t);
    void SaveToDeviceMemory(PresetKind kind, int source, Client* t, int slot);
    void DeleteDeviceMemory(PresetKind kind, int slot, Client* t);
    void SendChannelCopy(int source, Client* t);
    void UploadChannelPreset(int ch, Client* t);
    void UploadChannelBlock(int ch, Client* t);
    void UploadAuxBlock(int row, Client* t);
    void UploadEffectBlock(int proc, int type, Client* t);
    void UploadGeqBlock(int row, Client* t);
    void UploadChannelBlockAcked(int ch, Client* t);
    void UploadAuxBlockAcked(int row, Client* t);
    void UploadEffectBlockAcked(int proc, int type, Client* t);
    void UploadGeqBlockAcked(int row, Client* t);

    // --- preset and scene files (Lxover_presets.cpp)
    // The payload of a file of the kind from the current model ("0" with no channel selected).
    QByteArray BuildPresetData(int kind);
    // Stores a checked file's payload (PresetFile::BufferSize bytes, zero after the file's
    // own) into the model, sends it to the console and brings the window up to date.
    void ApplyPresetData(int kind, Client* t, const QByteArray& payload);
    // False only for a slot of its table whose name holds "--" (the console's empty memory).
    bool IsMemorySlotUsed(int kind, int slot) const;

    // --- object state (public: the window and the parsers read and write it directly)
    uint8_t m_geqUploadPending = 0;
    uint8_t m_online = 1;
    uint8_t m_copyTargets[kChannelCount] = {};
    uint8_t m_meters[kMeterCount] = {};
    uint8_t m_gateActivity[kMeterBlocks] = {};
    uint8_t m_compActivity[kMeterBlocks] = {};
    char m_sceneNames[kSceneSlots][kMemoryNameLength] = {};
    char m_dspNames[kDspSlots][kMemoryNameLength] = {};
    char m_dfxNames[kDfxSlots][kMemoryNameLength] = {};
    char m_geqNames[kGeqSlots][kMemoryNameLength] = {};
    int32_t m_selection[kChannelCount] = {};
    uint8_t m_uploadAck[kUploadMarkCount] = {};
    uint8_t m_soloSelectionMark = 0;
    char m_channelNames[kChannelCount][kChannelNameLength] = {};
    bool m_hasCurves = false;   // the plots were found and the curves created

private:
    char* MemoryNameSlot(PresetKind kind, int slot);
    // Guard, one write, exception dropped: the common pattern of every send.
    bool CanSend(Client* t) const;
    void WriteFrame(Client* t, const uint8_t* frame, int len);
    void UploadAcked(int mark, const std::function<void()>& upload);

    LWindowSide* m_window;
};
