#pragma once
// Vertical track bar that paints its thumb in a colour of its own over the standard drawing.
#include "controls/RHTrack.h"
#include "platform/widgets/Colors.h"
#include <QPoint>
#include <QRect>

// Where the coloured thumb goes, for a thumb rectangle (right and bottom exclusive).
struct ColorThumbShape {
    QRect inner;             // filled in the thumb colour (right and bottom exclusive)
    QPoint triangle[3];      // the filled point under the inner rectangle
    QPoint lineFrom, lineTo; // the black mark across the thumb
};
ColorThumbShape ColorThumbShapeFor(int left, int top, int right, int bottom, int thumbLength);

enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TColorTrackBar : public TrhTrackBar {
    Q_OBJECT
public:
    explicit TColorTrackBar(QWidget* parent = nullptr, const QString& name = QString());

    TColor ThumbColor() const { return m_thumbColor; }
    void SetThumbColor(TColor c);
    int LineLength() const { return m_lineLength; }
    void SetLineLength(int v);
    int ThumbLength() const { return m_thumbLength; }
    void SetThumbLength(int v);
    TTickMark TickMarks() const { return m_tickMarks; }
    TTickStyle TickStyle() const { return m_tickStyle; }
    void SetTickStyle(TTickStyle s);

    // The thumb as the control draws it: the standard handle, ThumbLength across the track.
    QRect ThumbRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void applyTicks();
    TColor m_thumbColor = 0;
    int m_lineLength = 0;
    int m_thumbLength = 0;
    TTickMark m_tickMarks = TTickMark::tmBoth;
    TTickStyle m_tickStyle = TTickStyle::tsNone;
};
