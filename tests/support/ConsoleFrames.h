#pragma once
// Builds what the console sends: section frames and the full-state frame, byte for
// byte as the editor's framer and parsers expect them.
#include "console/Commands.h"
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>

constexpr uint8_t kFrameKindBulk = 1;
constexpr uint8_t kFrameKindSingle = 0xAA;

// Bytes from small ints: Bytes({0x10, 2, 0x30}).
QByteArray Bytes(std::initializer_list<int> values);

// 10 02 30 04, LEN, kind, cmd, payload. LEN is the total length. A command of
// fixed length is padded with zeros to that length (its LEN byte then holds the
// length's low byte, which the framer ignores).
QByteArray MakeConsoleFrame(Cmd cmd, const QByteArray& payload, uint8_t kind = kFrameKindBulk);
QByteArray MakeConsoleFrame(Cmd cmd, std::initializer_list<int> payload, uint8_t kind = kFrameKindBulk);

// gtest prints a command as its wire byte.
void PrintTo(Cmd cmd, std::ostream* os);

// The command of a frame the editor wrote (its fifth byte); 0 when the frame is shorter.
Cmd CommandOf(const QByteArray& commandFrame);

// The 3261-byte full state of the current g_mixer and g_system, through the wire
// block writers; the 10 unread bytes at the end hold `tail`.
QByteArray MakeFullState(uint8_t tail = 0);

// A scene's upload as the console receives it, one entry per frame: "ch 1" .. "ch 45",
// "aux 1" .. "aux 10", "fx 1/1" .. "fx 2/12", "geq 1" .. "geq 13", then the system
// command "cmd 6e".
QStringList SceneUploadOrder();
