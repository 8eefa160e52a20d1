#pragma once
// The plot control's table of 15 markers, in plot units, and their painting: small
// squares and circles, numbered circles and rounded squares, and a numbered tab that
// hangs from the top of the data area with a dotted line down.
#include "platform/widgets/Colors.h"
#include <QPointF>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

struct TFFtBlock {
    double x = 0.0;            // plot units
    double y = 0.0;
    TColor fillColor = 0;      // first colour
    TColor penColor = 0;       // second colour
    TColor textColor = 0;      // third colour, for the number
    uint8_t shape = 0;         // 0 square, 1 circle, 2 numbered circle, 3 numbered rounded square, 4 numbered tab;
                               // any other value draws nothing
    uint8_t hidden = 0;        // non-zero: not painted

    bool operator==(const TFFtBlock& o) const
    {
        return x == o.x && y == o.y && fillColor == o.fillColor && penColor == o.penColor &&
               textColor == o.textColor && shape == o.shape && hidden == o.hidden;
    }
};

class LFFtMarkers {
public:
    static constexpr int kCount = 15;
    static bool ValidNumber(int n) { return n >= 0 && n < kCount; }

    // Everything the painting needs of the plot: the pixel of a point in plot units on
    // the plot page, the pixel row of YMax, the control's client height and the brush
    // the page holds (shapes 0 and 1 are filled with it).
    struct Frame {
        std::function<QPointF(double x, double y)> toPixel;
        double topPixel = 0.0;
        int clientHeight = 0;
        TColor pageBrush = 0;
    };

    TFFtBlock& operator[](int n) { return m_blocks[size_t(n)]; }
    const TFFtBlock& operator[](int n) const { return m_blocks[size_t(n)]; }
    void Clear() { m_blocks = {}; }
    bool operator==(const LFFtMarkers& o) const { return m_blocks == o.m_blocks; }

    // One marker as it is placed (DrawBlock draws it before repainting all of them).
    void PaintOne(QPainter& p, const Frame& frame, int n) const;
    // Every shown marker, 0 to 14.
    void PaintAll(QPainter& p, const Frame& frame) const;

private:
    std::array<TFFtBlock, kCount> m_blocks{};
};
