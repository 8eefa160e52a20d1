#pragma once
// The numbered kinds the model's setters and commands take. Each keeps the number the
// callers and the wire have always used, so a kind can still be made from a control's
// number where a family of controls stands for the kinds.
#include <cstdint>

enum class SystemOption : int { Lcd = 0, AesSource = 1 };
enum class SystemSwitch : int { MainSolo = 0, Talkback = 1, Pfl = 2 };
enum class ChannelSwitch : int { Link = 0, Polarity = 1, Mute = 2, Solo = 3, DigitalInput = 4, Delay = 5, Phantom = 6 };
enum class ChannelLevel : int { Fader = 0, Pan = 1, DelayTime = 2 };
// Routing targets: Main, then the subgroups (the buttons subAsign0-subAsign4).
enum class Bus : int { Main = 0, Sub1 = 1, Sub2 = 2, Sub3 = 3, Sub4 = 4 };
enum class GateParam : int { Threshold = 0, Attack = 1, Release = 2, LowPass = 3, HighPass = 4 };
enum class CompParam : int { Threshold = 0, Attack = 1, Release = 2, Ratio = 3, Gain = 4 };
enum class EnhancerParam : int { Contour = 0, Process = 1, Power = 2 };

// Byte 6 of the flat command: what was set flat.
enum class FlatKind : uint8_t { Channel = 1, Geq = 2 };
// Byte 6 of the selection command and byte 7 of the console's selection frame.
enum class SelectKind : uint8_t {
    Channel = 1,     // a channel was selected
    AuxBus = 2,      // an aux-bus page
    Effect = 3,      // an effect processor and type
    Geq = 4,         // a graphic-EQ page
    Memories = 5,    // the memories and system page
    Enhancer = 6,    // the enhancer page of a channel's editor (editor only)
    TurnChannel = 12 // console only: turn the window to a channel
};

// Indexes that travel beside a channel and would be swapped with it unnoticed as plain
// ints: a setter takes them as their own type (EqBand{b}).
enum class EqBand : int {};    // 0-3
enum class GeqBand : int {};   // 0-30
constexpr int Index(EqBand b) { return int(b); }
constexpr int Index(GeqBand b) { return int(b); }
